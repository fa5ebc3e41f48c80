#pragma once

// The update plug-in's one class, the object the application reaches by name: it owns one
// standard updater controller, made not started and without delegates, and forwards start,
// check now and the automatic-check setting to it.
//
// The plug-in (cmake/UpdaterPlugin.cmake) is outside the layers and links Qt only, as the core
// libraries are static and not position-independent. freshet/ is the update layer it owns (the
// feed check and its transfer over kit/ui/SingleHttpExchange, compiled into it once more, the
// automatic-check setting in its own INI file, the schedule, its own Qt Quick window and engine),
// a static library linked only by the plug-in and its tests. The build puts the plug-in at
// lib/eeg-nevoscan/plugins/FreshetUpdater.so beside bin/, where WebsiteUpdater looks for it; the
// stand-ins its loader is tested with are built from tests/updater-plugin/ui/fakes.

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
