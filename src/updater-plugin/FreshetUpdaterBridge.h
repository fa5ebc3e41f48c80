#pragma once

// The update plug-in's one class, the object the application reaches by name: it owns one
// standard updater controller, made not started and without delegates, and forwards start,
// check now and the automatic-check setting to it.

#include <QObject>
#include <QString>
#include <QtPlugin>
#include <memory>

namespace freshet {
class StandardUpdaterController;
}

class EEGFreshetUpdaterBridge : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "EEGNevoscan.FreshetUpdaterBridge/1")
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates WRITE
                   setAutomaticallyChecksForUpdates)
    // The sentence of the last check (empty before one); for test tools, the application never
    // reads it.
    Q_PROPERTY(QString statusMessage READ statusMessage)

public:
    EEGFreshetUpdaterBridge();
    ~EEGFreshetUpdaterBridge() override;

    Q_INVOKABLE void startUpdater();
    Q_INVOKABLE void checkForUpdates();
    bool canCheckForUpdates() const;
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);
    QString statusMessage() const;

private:
    std::unique_ptr<freshet::StandardUpdaterController> controller_;
};
