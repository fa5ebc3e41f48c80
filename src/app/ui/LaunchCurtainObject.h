#pragma once

// The launch curtain for QML (singleton `LaunchCurtain` of Nevoscan.App): asks the process-wide
// curtain to finish when a root view first appears, takes a finishing curtain window away once
// its least showing time has passed, and hands the content curtain its intro.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class LaunchCurtainObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LaunchCurtain)
    QML_SINGLETON
    Q_PROPERTY(bool isShowing READ isShowing NOTIFY changed)
    Q_PROPERTY(bool isFinishing READ isFinishing NOTIFY changed)

public:
    // No default constructor: Qt 6.4 would make the QML singleton with it instead of create().
    explicit LaunchCurtainObject(QObject* parent);
    static LaunchCurtainObject* instance();
    // The QML singleton: this one object for every engine, which never owns it.
    static LaunchCurtainObject* create(QQmlEngine*, QJSEngine*);

    bool isShowing() const;
    bool isFinishing() const;

    // A curtain window was put on screen.
    void shown();
    // Only the first call after a curtain was shown does anything.
    Q_INVOKABLE void finish();
    // [{value, to, startMs, durationMs, easing}] of the content curtain's intro, or of a tap.
    Q_INVOKABLE QVariantList intro(bool reduceMotion) const;
    Q_INVOKABLE QVariantList skip() const;

signals:
    void changed();
    // The finishing curtain window is to go now.
    void takeAway();
};
