#pragma once

// The application's side of the update plug-in: loads FreshetUpdater from the one folder beside
// the program, starts it once, and forwards the two user actions (check now; automatic checks on
// or off) through the plug-in's declared methods and property. Anything amiss with the file or
// the object leaves the feature unavailable, silently: no message, no log.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>
#include <QtQml/qqmlregistration.h>

class QPluginLoader;

class WebsiteUpdater : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY changed)
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically NOTIFY changed)

public:
    static constexpr const char* pluginIid = "EEGNevoscan.FreshetUpdaterBridge/1";
    static constexpr const char* bridgeClassName = "EEGFreshetUpdaterBridge";
    static constexpr const char* pluginFileName = "FreshetUpdater.so";

    // The plug-in file at `pluginPath` (tests and the test tool); the application uses `shared()`.
    explicit WebsiteUpdater(QString pluginPath, QObject* parent = nullptr);
    ~WebsiteUpdater() override;

    // The one updater of the process, over `defaultPluginPath()`.
    static WebsiteUpdater& shared();
    // ../lib/eeg-nevoscan/plugins/FreshetUpdater.so from the folder of the running program.
    static QString defaultPluginPath();

    bool isAvailable() const { return isAvailable_; }
    bool checksAutomatically() const { return checksAutomatically_; }
    QObject* bridge() const { return bridge_; }

    // Loads and starts the plug-in unless that was done; a failed attempt may be repeated.
    Q_INVOKABLE void start();
    Q_INVOKABLE void refreshAutomaticChecks();
    Q_INVOKABLE void setAutomaticallyChecksForUpdates(bool on);
    Q_INVOKABLE void checkForUpdates();

signals:
    void changed();

private:
    // The bridge object of a plug-in that passes every check, or nothing.
    QObject* loadBridge();
    void publish(bool available, bool automatic);

    QString pluginPath_;
    QPointer<QObject> bridge_;
    // Loaders are kept, never unloaded: the bridge's code lives in the library they opened.
    std::vector<std::unique_ptr<QPluginLoader>> loaders_;
    bool isAvailable_ = false;
    bool checksAutomatically_ = false;
};
