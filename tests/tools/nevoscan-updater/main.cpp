// nevoscan-updater DIR [--set true|false] [--check]
//
// Loads the update plug-in from DIR/FreshetUpdater.so as the application loads it (every loading
// check included), starts it, then, in this order, writes the automatic-check setting (--set) and
// runs a check as the user would (--check, waiting for its outcome), and prints one JSON line:
// {"isAvailable": bool, "checksAutomatically": bool, "message": the plug-in's sentence or ""}.
// The settings are the application's (organisation "EEG Nevoscan"), the version the project's.
// Exit 0 after printing, 2 with a usage line on bad arguments. Runs offscreen unless
// QT_QPA_PLATFORM says otherwise.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <iostream>
#include <optional>

#include "settings/ui/WebsiteUpdater.h"
#include "base/AppVersion.h"
#include "kit/ui/QtConversions.h"

namespace {

QString statusOf(const QObject* bridge) {
    if (!bridge) return {};
    const int index = bridge->metaObject()->indexOfProperty("statusMessage");
    return index < 0 ? QString() : bridge->metaObject()->property(index).read(bridge).toString();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("EEG Nevoscan"));
    QGuiApplication::setOrganizationName(QStringLiteral("EEG Nevoscan"));
    QGuiApplication::setApplicationVersion(nevo::qt::text(nevo::appShortVersion()));
    const QStringList arguments = QGuiApplication::arguments();
    constexpr const char* usage = "usage: nevoscan-updater DIR [--set true|false] [--check]";
    if (arguments.size() < 2) {
        std::cerr << usage << '\n';
        return 2;
    }
    std::optional<bool> set;
    bool check = false;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--check")) {
            check = true;
        } else if (arguments[i] == QLatin1String("--set") && i + 1 < arguments.size() &&
                   (arguments[i + 1] == QLatin1String("true") ||
                    arguments[i + 1] == QLatin1String("false"))) {
            set = arguments[++i] == QLatin1String("true");
        } else {
            std::cerr << usage << '\n';
            return 2;
        }
    }
    WebsiteUpdater updater(
        QDir(arguments[1]).absoluteFilePath(QLatin1String(WebsiteUpdater::pluginFileName)));
    updater.start();
    if (set) updater.setAutomaticallyChecksForUpdates(*set);
    if (check && updater.bridge()) {
        updater.checkForUpdates();
        // The check ends with the plug-in's own time-out at the latest.
        while (statusOf(updater.bridge()) == QStringLiteral("Checking for updates…"))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    const QJsonObject out{{QStringLiteral("isAvailable"), updater.isAvailable()},
                          {QStringLiteral("checksAutomatically"), updater.checksAutomatically()},
                          {QStringLiteral("message"), statusOf(updater.bridge())}};
    std::cout << QJsonDocument(out).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    // Quitting through the event loop lets the plug-in close its window while the application
    // still exists.
    QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    return QGuiApplication::exec();
}
