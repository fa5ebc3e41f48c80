#include <QGuiApplication>

#include "app/ui/EEG_NevoscanApp.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QString::fromUtf8(EEG_NevoscanApp::windowTitle));
    QGuiApplication::setOrganizationName(QStringLiteral("EEG Nevoscan"));
    EEG_NevoscanApp app;
    if (!app.load()) return 1;
    return QGuiApplication::exec();
}
