#pragma once

// The application in a compact window for the compact layout's Qt tests: launched over fresh
// Documents and settings of its own, offscreen, resized to 390 x 844 (or another size), with
// lookups of visible items by name through the whole item tree (popups included) and clicks.
// `prepare` may store settings and change the launch options before the application is made.

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "base/Files.h"

namespace compact_fixture {

inline QQuickItem* shown(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shown(child, name)) return found;
    return nullptr;
}

inline QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

class CompactApp {
public:
    explicit CompactApp(QStringList arguments = {QStringLiteral("eeg-nevoscan"),
                                                 QStringLiteral("--ui-testing")},
                        QSize size = {390, 844},
                        const std::function<void(EEG_NevoscanApp::Options&)>& prepare = {})
        : temp_(std::make_unique<nevo::files::ScopedTempDirectory>("compact-app")) {
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
        EEG_NevoscanApp::Options options;
        options.documents = temp_->path() / "Documents";
        std::filesystem::create_directories(*options.documents);
        options.settings = settings_;
        options.arguments = arguments;
        if (prepare) prepare(options);
        app_ = std::make_unique<EEG_NevoscanApp>(options);
        if (!app_->load()) return;
        window_ = qobject_cast<QQuickWindow*>(app_->engine().rootObjects().value(0));
        if (!window_) return;
        window_->resize(size);
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_)) window_ = nullptr;
        settle();
    }

    EEG_NevoscanApp& app() { return *app_; }
    QQuickWindow* window() const { return window_; }
    const std::filesystem::path& folder() const { return temp_->path(); }
    std::shared_ptr<AppSettings> settings() const { return settings_; }

    QQuickItem* root() const {
        return window_->contentItem()->parentItem() ? window_->contentItem()->parentItem()
                                                    : window_->contentItem();
    }
    QQuickItem* item(const QString& name) const { return shown(root(), name); }
    // A popup (sheet, alert) by name is on screen.
    bool popupShown(const QString& name) const {
        QObject* popup = window_->findChild<QObject*>(name);
        return popup && popup->property("visible").toBool();
    }
    void settle(int ms = 150) const { QTest::qWait(ms); }
    bool click(const QString& name) const {
        QQuickItem* target = item(name);
        if (!target) return false;
        QTest::mouseClick(window_, Qt::LeftButton, {}, centreOf(target));
        settle();
        return true;
    }
    void resize(QSize size) const {
        window_->resize(size);
        settle(300);
    }

private:
    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    std::shared_ptr<AppSettings> settings_;
    std::unique_ptr<EEG_NevoscanApp> app_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace compact_fixture
