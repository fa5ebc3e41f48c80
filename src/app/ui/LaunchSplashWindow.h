#pragma once

// The launch splash: a small frameless, translucent window that floats over everything while the
// application starts. Its card is drawn once into a bitmap, at the pixel density of the screen it
// opens on; only the progress fill and the fade move, on the timeline of
// `nevo::app::LaunchSplashTimeline`. It tells the launch curtain that it is on screen, and goes
// once the curtain is taken away (the root view asks for that when it first appears). main.cpp
// shows it before the application loads; the window manager draws no shadow under a translucent
// frameless window.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "app/LaunchSplash.h"

class LaunchSplashWindow : public QObject {
    Q_OBJECT
public:
    using Clock = nevo::app::LaunchSplashTimeline::Clock;
    static constexpr int cardWidth = 660;
    static constexpr int cardHeight = 400;

    // `clock` gives the time the timeline runs on (the continuous clock unless injected).
    explicit LaunchSplashWindow(std::function<Clock::time_point()> clock = {}, QObject* parent = nullptr);
    ~LaunchSplashWindow() override;

    // Whether this launch shows a splash: not with the automation arguments or the test
    // runner's variable.
    static bool shouldShow(const QStringList& arguments);

    // Puts the splash on screen, centred on the primary screen, and waits (at most half a second)
    // for its first frame, so that it shows while the launch keeps the main thread busy. False
    // when the window could not be made. `whileWaiting` runs once the window is made, before the
    // wait: work that goes on elsewhere (another thread) while the frame is drawn.
    bool show(QQmlEngine& engine, const QString& versionText, const std::function<void()>& whileWaiting = {});

    // The window while it is on screen (null once it has gone).
    QQuickWindow* window() const { return window_; }
    bool hasGone() const { return gone_; }

    // The card as the window shows it, at `scale` device pixels per point.
    static QImage drawCard(const QString& versionText, qreal scale);

signals:
    // The first frame of the splash was drawn.
    void firstFrame();
    // The window has faded out and closed.
    void gone();

private:
    void tick();
    void takeAway();

    std::function<Clock::time_point()> clock_;
    std::optional<nevo::app::LaunchSplashTimeline> timeline_;
    QPointer<QQuickWindow> window_;
    // The engine holding the card's image provider, which goes with the window.
    QPointer<QQmlEngine> engine_;
    QTimer ticker_;
    bool gone_ = false;
};
