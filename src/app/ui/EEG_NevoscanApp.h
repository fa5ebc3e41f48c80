#pragma once

#include <QObject>
#include <QQmlApplicationEngine>
#include <QUrl>

// The application object: owns the QML engine and the one main window.
class EEG_NevoscanApp : public QObject {
    Q_OBJECT
public:
    explicit EEG_NevoscanApp(QObject* parent = nullptr);

    // Loads the root window; false when it could not be created.
    bool load();
    QQmlApplicationEngine& engine() { return engine_; }

    static QUrl rootUrl();
    static constexpr const char* windowTitle = "EEG Nevoscan";

private:
    QQmlApplicationEngine engine_;
};
