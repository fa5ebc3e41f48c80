#pragma once

// The window's compact presentations as the share sheet's presenter sees them (singleton
// `PhonePresentations` of Nevoscan.Compact): sheets and covers report while they open and close,
// and the light status-bar words count their requests (they show nothing on this platform).

#include <QHash>
#include <QObject>
#include <QtQml/qqml.h>

#include "compact/kit/PhoneLaunch.h"
#include "compact/kit/PhoneShare.h"

class QJSEngine;
class QQmlEngine;

class PhonePresentations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Presentations opening or closing now, each counted once.
    Q_PROPERTY(int transitions READ transitions NOTIFY changed)
    Q_PROPERTY(bool showsLightStatusBarWords READ showsLightStatusBarWords NOTIFY changed)

public:
    // Not default-constructible: QML takes the shared instance through create().
    explicit PhonePresentations(QObject* parent);
    static PhonePresentations* instance();
    static PhonePresentations* create(QQmlEngine*, QJSEngine*);

    int transitions() const { return static_cast<int>(moving_.size()); }
    // `presentation` (a sheet or cover) starts (true) or ends (false) opening or closing. It counts
    // once however its reports overlap (a close during the opening), and no longer once it is
    // destroyed: a presentation deleted while it slides (its page popped) never reports the end.
    Q_INVOKABLE void transitionChanged(QObject* presentation, bool running);
    // What the share chain finds: none without a window, in transition while one is running.
    nevo::compact::PhoneSharePresenter presenter(bool hasWindow) const;

    bool showsLightStatusBarWords() const { return words_.showsLightWords(); }
    Q_INVOKABLE void requestLightStatusBarWords(bool on);

signals:
    void changed();

private:
    // The presentations in transition, each with its connection to its own destruction.
    QHash<QObject*, QMetaObject::Connection> moving_;
    nevo::compact::PhoneStatusBarWords words_;
};
