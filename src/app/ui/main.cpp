#include <sys/stat.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include "app/ui/AppModelObject.h"
#include "base/AllocatorSettings.h"
#include "base/AppVersion.h"
#include "kit/ui/QtConversions.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/LaunchSplashWindow.h"
#include "app/ui/RootViewModel.h"
#include "kit/ui/QmlEngineStack.h"

int main(int argc, char* argv[]) {
    // What the program writes is the user's alone (files 0600, folders 0700), also where a library
    // or Qt makes a file or folder with the umask's mode.
    ::umask(077);
    nevo::applyAllocatorSettings();
    nevo::qt::prepareQmlEngineStack();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QString::fromUtf8(EEG_NevoscanApp::windowTitle));
    QGuiApplication::setOrganizationName(QStringLiteral("EEG Nevoscan"));
    QGuiApplication::setApplicationVersion(nevo::qt::text(nevo::appShortVersion()));
    EEG_NevoscanApp app;
    // The splash is on screen before the launch steps keep the main thread busy.
    LaunchSplashWindow splash;
    if (LaunchSplashWindow::shouldShow(QGuiApplication::arguments()))
        splash.show(app.engine(), RootViewModel::launchVersionLine(), [&app] { app.startCompiling(); });
    if (!app.load()) return 1;
    // Files opened with the application: each one is handed to the import on its own.
    const QStringList arguments = QGuiApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QFileInfo file(arguments.at(i));
        if (arguments.at(i).startsWith(QLatin1Char('-')) || !file.isFile()) continue;
        app.appModel()->importRecordings({QUrl::fromLocalFile(file.absoluteFilePath())});
    }
    return QGuiApplication::exec();
}
