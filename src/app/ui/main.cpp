#include <malloc.h>

#include <QGuiApplication>

#include "app/ui/EEG_NevoscanApp.h"

int main(int argc, char* argv[]) {
    // Viewer windows are many-megabyte sample arrays made and dropped page after page. With
    // glibc's defaults each one is a fresh mmap that the kernel zero-fills and takes back at once,
    // which costs more than reading the samples; keep such blocks on the heap instead.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QString::fromUtf8(EEG_NevoscanApp::windowTitle));
    QGuiApplication::setOrganizationName(QStringLiteral("EEG Nevoscan"));
    EEG_NevoscanApp app;
    if (!app.load()) return 1;
    return QGuiApplication::exec();
}
