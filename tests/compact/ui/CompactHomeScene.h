#pragma once

// The scene of the compact Home tab's QML tests (tst_compact_home, tst_compact_recording_page,
// tst_compact_start_analysis): a window of 390 x 844 offscreen, an engine whose warnings are
// collected, a fake application behind a Home model with a fixed clock, and the helpers that show
// QML in the window, find its items and press, tap and drag on them. A test class derives from
// QObject and this, and calls startScene, startCase, endCase and endScene from its QtTest slots.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <memory>

#include "compact/FakeHomeApp.h"
#include "compact/ui/home/PhoneHomeModel.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/TestExecutors.h"

namespace nevo::compact::testing {

inline const nevo::Timestamp kNow = *nevo::Timestamp::fromCivil(2025, 3, 12, 14, 0, 0);

inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

inline QObject* findObject(QObject* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QObject* child : root->children())
        if (QObject* found = findObject(child, name)) return found;
    return nullptr;
}

inline QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

class CompactHomeScene {
protected:
    using FakeHomeApp = nevo::compact::testing::FakeHomeApp;
    using PhoneHomeChange = nevo::compact::PhoneHomeChange;

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QObject> root_;
    QList<QQmlError> warnings_;
    std::shared_ptr<FakeHomeApp> app_;
    std::shared_ptr<nevo::testing::PoolExecutor> executor_;
    std::unique_ptr<PhoneHomeModel> home_;

    void makeHome() {
        root_.reset();
        home_ = std::make_unique<PhoneHomeModel>(app_);
        home_->setPageContext(executor_, {}, nullptr);
        home_->setClock([] { return kNow; }, nevo::kit::PhoneCalendar{"UTC"});
    }
    // Makes `qml` (its imports added) inside the window with `home` as the Home model.
    QQuickItem* show(const QByteArray& qml, const QVariantMap& properties = {}) {
        warnings_.clear();
        root_.reset();
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Nevoscan.Compact\n" + qml,
                          QUrl(QStringLiteral("qrc:/test/CompactHome.qml")));
        if (!component.isReady()) {
            qWarning() << component.errors();
            return nullptr;
        }
        QVariantMap given = properties;
        given.insert(QStringLiteral("home"), QVariant::fromValue(home_.get()));
        root_.reset(component.createWithInitialProperties(given));
        if (!root_) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        item->setParentItem(window_->contentItem());
        item->setSize(window_->size());
        QCoreApplication::processEvents();
        for (const auto& w : warnings_) qWarning().noquote() << w.toString();
        return item;
    }
    QQuickItem* showHome() { return show("PhoneHomeView {}"); }
    QQuickItem* item(const QString& name) {
        QQuickItem* found = findItem(window_->contentItem(), name);
        if (!found && window_->contentItem()->parentItem())
            found = findItem(window_->contentItem()->parentItem(), name);  // popups' items
        return found;
    }
    void settle() {
        for (int i = 0; i < 20; ++i) {
            executor_->runMainPending();
            QTest::qWait(5);
        }
    }
    void press(QPoint at) { QTest::mousePress(window_.get(), Qt::LeftButton, {}, at); }
    void tap(QQuickItem* target) {
        // Apart from the previous click by more than the double-click interval.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centreOf(target));
        QCoreApplication::processEvents();
    }
    // A slow drag that stops before it lets go: no flick.
    void drag(QPoint from, int dx, int dy, int steps = 16) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mouseMove(window_.get(), from);
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window_.get(), from + QPoint(dx * i / steps, dy * i / steps), 16);
        QTest::qWait(120);
        QTest::mouseMove(window_.get(), from + QPoint(dx, dy), 16);
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, from + QPoint(dx, dy), 16);
        QCoreApplication::processEvents();
    }
    // Until no stack of the view is in a transition.
    void waitForStacks() {
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                for (QQuickItem* stack : window_->contentItem()->findChildren<QQuickItem*>())
                    if (stack->inherits("QQuickStackView") && stack->property("busy").toBool()) return false;
                return true;
            }(),
            3000);
    }
    QString textOf(const QString& name) {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    void library(int count) {
        app_->recordingList.clear();
        for (int i = 0; i < count; ++i) {
            auto r = recordingNamed(i + 1, "Night " + std::to_string(i + 1), 1'741'780'000 + i);
            r.durationSeconds = 600 + i;
            app_->recordingList.push_back(r);
        }
        app_->notify(PhoneHomeChange::recordings);
    }

    // ---- the slots' bodies ----
    bool startScene() {
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        QObject::connect(&engine_, &QQmlEngine::warnings, &engine_,
                         [this](const QList<QQmlError>& w) { warnings_ << w; });
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(390, 844);
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get())) return false;
        executor_ = std::make_shared<nevo::testing::PoolExecutor>(2);
        return true;
    }
    void startCase() {
        window_->resize(390, 844);
        app_ = std::make_shared<FakeHomeApp>();
        makeHome();
    }
    void endCase() {
        root_.reset();
        home_.reset();
    }
    void endScene() { window_.reset(); }
};

}  // namespace nevo::compact::testing
