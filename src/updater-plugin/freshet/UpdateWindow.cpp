#include "updater-plugin/freshet/UpdateWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include "updater-plugin/freshet/FreshetUpdater.h"

namespace freshet {

namespace {

// The windows shown so far. The plug-in's objects may outlive the application object (a loaded
// plug-in is never unloaded, and its root object goes with the process); their windows must go
// while the GUI still stands, which post routines guarantee.
QList<UpdateWindow*>& liveWindows() {
    static QList<UpdateWindow*> windows;
    return windows;
}

void releaseLiveWindows() {
    for (UpdateWindow* window : liveWindows())
        QMetaObject::invokeMethod(window, "release", Qt::DirectConnection);
}

}  // namespace

UpdateWindow::UpdateWindow(Updater& updater, QObject* parent) : QObject(parent), updater_(updater) {
    connect(&updater_, &Updater::stateChanged, this, &UpdateWindow::changed);
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &UpdateWindow::release);
}

void UpdateWindow::release() {
    delete window_;
    window_ = nullptr;
    engine_.reset();
}

UpdateWindow::~UpdateWindow() {
    liveWindows().removeAll(this);
    release();
}

QString UpdateWindow::message() const {
    return updater_.message();
}

bool UpdateWindow::showsDownload() const {
    return updater_.state() == Updater::State::newer;
}

void UpdateWindow::show() {
    if (!window_) {
        if (liveWindows().isEmpty()) qAddPostRoutine(releaseLiveWindows);
        if (!liveWindows().contains(this)) liveWindows().append(this);
        engine_ = std::make_unique<QQmlEngine>();
        engine_->rootContext()->setContextProperty(QStringLiteral("updateWindow"), this);
        QQmlComponent component(engine_.get(), QUrl(QStringLiteral("qrc:/freshet/UpdateWindow.qml")));
        window_ = qobject_cast<QQuickWindow*>(component.create());
        if (!window_) return;
    }
    window_->show();
    window_->requestActivate();
}

void UpdateWindow::openDownloadPage() {
    if (showsDownload()) QDesktopServices::openUrl(updater_.downloadPage());
}

void UpdateWindow::close() {
    if (window_) window_->close();
}

}  // namespace freshet

#include "moc_UpdateWindow.cpp"
