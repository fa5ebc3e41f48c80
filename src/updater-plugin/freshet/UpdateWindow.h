#pragma once

// The update layer's window: a Qt Quick window of its own engine (the application is a
// QGuiApplication, so no widget may appear) that shows the updater's sentence and, when a newer
// version exists, "Open Download Page". Made on first show.

#include <QObject>
#include <QString>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace freshet {

class Updater;

class UpdateWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool showsDownload READ showsDownload NOTIFY changed)

public:
    explicit UpdateWindow(Updater& updater, QObject* parent = nullptr);
    ~UpdateWindow() override;

    QString message() const;
    bool showsDownload() const;
    // The window, once shown (tests look at it).
    QQuickWindow* window() const { return window_; }
    void show();

    Q_INVOKABLE void openDownloadPage();
    Q_INVOKABLE void close();
    // The window and its engine go (before the application object, which they need).
    Q_INVOKABLE void release();

signals:
    void changed();

private:
    Updater& updater_;
    std::unique_ptr<QQmlEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace freshet
