#pragma once

// The share sheet's presenter chain for QML (`PhoneShareChain` of Nevoscan.Compact): asked to
// share files, it waits while a compact sheet or cover of its window is opening or closing and
// then asks its view to show the window's share popup; when that closes, or when the chain gives
// up or finds no window, the completion runs once with {activity, completed}. It also opens the
// folder of a shared file for the popup's "Show in Folder".

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <functional>

#include "compact/kit/PhoneShare.h"

class PhoneShareChainObject : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhoneShareChain)
    // The window to present in; none: every share completes at once, not completed.
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    // True from a request until its completion ran.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit PhoneShareChainObject(QObject* parent = nullptr);
    ~PhoneShareChainObject() override;

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    bool busy() const { return static_cast<bool>(done_) || waiting_; }

    // Shares `urls` with up to `tries` tries (12 when not given); `completion` may be undefined.
    Q_INVOKABLE void share(const QVariantList& urls, const QJSValue& completion, int tries = 12);
    // The view's share popup closed after `activity` ("saveCopy", "showInFolder", or "" for Done).
    Q_INVOKABLE void sheetClosed(const QString& activity);
    // Opens the folder that holds `url` (a file or a folder) in the desktop's file manager: empty,
    // or the sentence saying that nothing here shows folders.
    Q_INVOKABLE QString showInFolder(const QUrl& url) const;

signals:
    void windowChanged();
    void busyChanged();
    // The view shows its share popup for these files now.
    void presentRequested(const QVariantList& urls);

private:
    QPointer<QQuickWindow> window_;
    std::function<void(nevo::compact::PhoneShareOutcome)> done_;
    bool waiting_ = false;
};
