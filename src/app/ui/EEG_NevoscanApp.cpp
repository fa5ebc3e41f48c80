#include "app/ui/EEG_NevoscanApp.h"

EEG_NevoscanApp::EEG_NevoscanApp(QObject* parent) : QObject(parent) {}

QUrl EEG_NevoscanApp::rootUrl() {
    return QUrl(QStringLiteral("qrc:/app/ui/qml/Main.qml"));
}

bool EEG_NevoscanApp::load() {
    engine_.load(rootUrl());
    return !engine_.rootObjects().isEmpty();
}
