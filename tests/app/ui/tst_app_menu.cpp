// The window's menu bar over the command table, driven through the real application window
// offscreen: its menus, the keys it owns (each registered once), the tab keys against the tabs
// that exist, and the viewer's plain keys that stay with the viewer's focus scope.

#include <QDir>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <memory>
#include <utility>

#include "app/ImportMenuHandlers.h"
#include "app/ui/AppCommandsModel.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/RootViewModel.h"
#include "base/Files.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "support/OffscreenScreen.h"
#include "support/QtTestMain.h"

namespace fs = std::filesystem;
namespace ws = nevo::workspace;

namespace {

template <class Predicate>
void processEventsUntil(Predicate done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

void settle(int turns = 20) {
    for (int i = 0; i < turns; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void saveShot(QQuickWindow* window, const QString& name) {
    const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QVERIFY(window->grabWindow().save(dir + QLatin1Char('/') + name));
}

}  // namespace

class AppMenuTest : public QObject {
    Q_OBJECT

public:
    // A desktop's screen, where the window's first frame is the wide layout's (the platform's own
    // 800 x 600 screen would give a compact window).
    static void initMain() { nevo::testing::useOffscreenScreen({1440, 900}); }

private:
    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    std::shared_ptr<AppSettings> settings_;
    std::unique_ptr<EEG_NevoscanApp> app_;
    QQuickWindow* window_ = nullptr;

    WorkspaceWindowModel& workspace() { return *app_->rootModel()->workspaceModel(); }

    void launch() {
        EEG_NevoscanApp::Options options;
        options.documents = temp_->path() / "Documents";
        fs::create_directories(*options.documents);
        options.settings = settings_;
        options.arguments = QStringList{QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")};
        app_ = std::make_unique<EEG_NevoscanApp>(options);
        QVERIFY(app_->load());
        window_ = qobject_cast<QQuickWindow*>(app_->engine().rootObjects().value(0));
        QVERIFY(window_);
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        // The menus' items are made once the first frame is on screen.
        QTRY_VERIFY(evaluate(QStringLiteral("menuBar.itemsMade")).toBool());
    }

    // A JavaScript expression evaluated with the window as its scope.
    QVariant evaluate(const QString& expression) {
        QQmlExpression e(qmlContext(window_), window_, expression);
        const QVariant value = e.evaluate();
        if (e.hasError()) qWarning() << e.error().toString();
        return value;
    }

    static QQuickItem* visibleNamed(QQuickItem* item, const QString& name) {
        if (!item || !item->isVisible()) return nullptr;
        if (item->objectName() == name) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = visibleNamed(child, name)) return found;
        return nullptr;
    }

    // A property of a menu's title in the menu bar.
    QVariant titleValue(const QString& menu, const QString& expression) {
        return evaluate(
            QStringLiteral("(function(){ for (let i = 0; i < menuBar.contentItem.children.length; ++i) {"
                           " const t = menuBar.contentItem.children[i];"
                           " if (t.text === '%1') return %2 } })()")
                .arg(menu, expression));
    }
    // A click on a menu's title, the pointer moved onto it first as a mouse moves.
    void clickTitle(const QString& menu) {
        const QRectF title =
            titleValue(menu, QStringLiteral("t.mapToItem(null, 0, 0, t.width, t.height)")).toRectF();
        QVERIFY2(title.isValid(), qPrintable(menu));
        QTest::mouseMove(window_, title.center().toPoint());
        settle();
        QTest::mouseClick(window_, Qt::LeftButton, {}, title.center().toPoint());
    }
    bool menuOpen(const QString& menu) {
        return evaluate(QStringLiteral(
                            "(function(){ for (let i = 0; i < menuBar.count; ++i)"
                            " if (menuBar.menuAt(i).title === '%1') return menuBar.menuAt(i).opened })()")
                            .arg(menu))
            .toBool();
    }

    // Clicks a menu's title in the menu bar, then its item of that objectName.
    void choose(const QString& menu, const QString& itemName) {
        clickTitle(menu);
        if (QTest::currentTestFailed()) return;
        QQuickItem* item = nullptr;
        processEventsUntil([&] {
            item = visibleNamed(window_->contentItem(), itemName);
            return item && item->isEnabled() && item->height() > 0;
        });
        // The menu's list lays its items out once the opening transition has run.
        QTest::qWait(300);
        QTest::mouseClick(window_, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        settle();
    }

    // The sample recording in a tab of its own, its viewer in front.
    ViewerModel* openSample() {
        app_->appModel()->openSampleRecording();
        processEventsUntil([&] { return workspace().tabCount() >= 2 && workspace().menuViewer(); });
        ViewerModel* viewer = nullptr;
        processEventsUntil([&] {
            for (auto* v : window_->findChildren<ViewerModel*>())
                if (v->hasAppeared() && !v->paging()->isLoading()) viewer = v;
            return viewer != nullptr;
        });
        settle();
        return viewer;
    }

private slots:
    // Hover as on a desktop (the offscreen platform turns it off), so a title under the pointer
    // is hovered as it is under a mouse.
    void initTestCase() { qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1"); }

    void init() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("app-menu");
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
    }

    void cleanup() {
        app_.reset();
        window_ = nullptr;
        settings_.reset();
        temp_.reset();
    }

    // File, View, Go, Viewer and Help; File from Import… to Quit, Help ending with Check for
    // Updates…, which is on even with nothing to check with and does nothing.
    void theMenuBarShowsTheTablesMenus() {
        launch();
        QCOMPARE(evaluate(QStringLiteral("menuBar.count")).toInt(), 5);
        QStringList titles;
        for (int i = 0; i < 5; ++i)
            titles.append(evaluate(QStringLiteral("menuBar.menuAt(%1).title").arg(i)).toString());
        QCOMPARE(titles, (QStringList{"File", "View", "Go", "Viewer", "Help"}));
        const auto menuTitles = [&](int menu) {
            QStringList out;
            const int count = evaluate(QStringLiteral("menuBar.menuAt(%1).count").arg(menu)).toInt();
            for (int i = 0; i < count; ++i)
                out.append(evaluate(QStringLiteral("menuBar.menuAt(%1).itemAt(%2).text").arg(menu).arg(i))
                               .toString());
            return out;
        };
        const QStringList file = menuTitles(0);
        QCOMPARE(file.first(), QStringLiteral("Import…"));
        QCOMPARE(file.mid(file.size() - 2), (QStringList{"Settings…", "Quit"}));
        QCOMPARE(menuTitles(4).last(), QStringLiteral("Check for Updates…"));
        QVERIFY(menuTitles(1).contains(QStringLiteral("Compare Side by Side")));
        QCOMPARE(menuTitles(3).size(), 42);
        // At Home with no tab: Tab 2 is off, Home on; the Viewer menu is off as a whole.
        QCOMPARE(evaluate(QStringLiteral("menuBar.menuAt(2).itemAt(1).enabled")).toBool(), false);
        QCOMPARE(evaluate(QStringLiteral("menuBar.menuAt(2).itemAt(0).enabled")).toBool(), true);
        QCOMPARE(evaluate(QStringLiteral("menuBar.menuAt(3).itemAt(0).enabled")).toBool(), false);
        const QString updates = QStringLiteral("menuBar.menuAt(4).itemAt(menuBar.menuAt(4).count - 1)");
        QVERIFY(evaluate(updates + QStringLiteral(".enabled")).toBool());
        const QString before = workspace().selectedTabKey();
        evaluate(updates + QStringLiteral(".action.trigger()"));
        QCOMPARE(workspace().selectedTabKey(), before);

        // Each menu open, for the reader of the test run.
        const QString dark = app_->rootModel()->dark() ? QStringLiteral("dark") : QStringLiteral("light");
        for (int i = 0; i < 5; ++i) {
            evaluate(QStringLiteral("menuBar.menuAt(%1).open()").arg(i));
            settle();
            saveShot(window_, QStringLiteral("menu-%1-%2.png").arg(titles[i].toLower(), dark));
            evaluate(QStringLiteral("menuBar.menuAt(%1).close()").arg(i));
            settle();
        }
    }

    // A menu closed with Escape, the pointer still on its title, leaves the bar as it was: the
    // title is lit no longer once the pointer leaves, and the next click on another title opens
    // that menu (a click on the same title opens it again).
    void escapeLeavesTheBarReadyForTheNextTitle() {
        launch();
        for (const auto& [first, next] : {std::pair{"File", "View"}, std::pair{"Help", "Help"}}) {
            clickTitle(QString::fromLatin1(first));
            QTRY_VERIFY(menuOpen(QString::fromLatin1(first)));
            QTest::qWait(300);
            QTest::keyClick(window_, Qt::Key_Escape);
            QTRY_VERIFY(!menuOpen(QString::fromLatin1(first)));
            settle();
            QTest::mouseMove(window_, QPoint(window_->width() / 2, window_->height() / 2));
            settle();
            QVERIFY2(!titleValue(QString::fromLatin1(first), QStringLiteral("t.highlighted")).toBool(),
                     first);
            QVERIFY(!menuOpen(QString::fromLatin1(first)));
            clickTitle(QString::fromLatin1(next));
            QTRY_VERIFY2(menuOpen(QString::fromLatin1(next)), next);
            QTest::qWait(300);
            QTest::keyClick(window_, Qt::Key_Escape);
            QTRY_VERIFY(!menuOpen(QString::fromLatin1(next)));
            settle();
        }
    }

    // Ctrl+O reaches the importer once: the menu's Action is the only owner of the key. Ctrl+/
    // opens the card, and the User Guide's Ctrl+? arrives as Qt delivers it from a keyboard on
    // which "?" needs Shift.
    void theMenusKeysReachTheirCommandsOnce() {
        launch();
        int imports = 0;
        const auto previous = nevo::app::ImportMenuHandlers::workspace();
        nevo::app::ImportMenuHandlers::workspace() = [&] { ++imports; };
        QTest::keyClick(window_, Qt::Key_O, Qt::ControlModifier);
        nevo::app::ImportMenuHandlers::workspace() = previous;
        QCOMPARE(imports, 1);
        QVERIFY(!workspace().isImporterPresented());

        QTest::keyClick(window_, Qt::Key_Slash, Qt::ControlModifier);
        QTRY_VERIFY(workspace().isShowingShortcuts());
        workspace().setShowingShortcuts(false);
        settle();
        workspace().setHomeSection(QStringLiteral("Library"));
        QTest::keyClick(window_, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(workspace().homeSection(), QStringLiteral("User Guide"));
        QTest::keyClick(window_, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(workspace().homeSection(), QStringLiteral("Library"));
        // X's key mapper offers Shift+Ctrl+? to shortcuts with the Shift taken by the "?".
        QTest::keyClick(window_, Qt::Key_Question, Qt::ControlModifier);
        QCOMPARE(workspace().homeSection(), QStringLiteral("User Guide"));
        QTest::keyClick(window_, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(workspace().homeSection(), QStringLiteral("Library"));

        // The open card holds the menu's keys back; its own Ctrl+O makes way for the importer.
        workspace().setShowingShortcuts(true);
        settle();
        QTest::keyClick(window_, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(workspace().isImporterPresented());
        QTRY_VERIFY(!workspace().isShowingShortcuts());
    }

    // Ctrl+2 … Ctrl+9 select the tabs that exist (Home is Ctrl+1); past the last tab they do
    // nothing. Ctrl+W closes the selected tab through the workspace.
    void ctrlDigitsSelectTheTabsThatExist() {
        launch();
        QVERIFY(openSample());
        const QString sample = workspace().selectedTabKey();
        QVERIFY(workspace().openPageKey(QStringLiteral("batch")));
        processEventsUntil([&] { return workspace().tabCount() == 3; });
        settle();
        const auto tabs = workspace().core().visibleTabs();
        QCOMPARE(tabs.size(), std::size_t(3));

        QTest::keyClick(window_, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(workspace().core().selectedTab(), ws::WorkspaceTab::home());
        QTest::keyClick(window_, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(workspace().core().selectedTab(), tabs[1]);
        QCOMPARE(workspace().selectedTabKey(), sample);
        QTest::keyClick(window_, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(workspace().core().selectedTab(), tabs[2]);
        for (const auto key : {Qt::Key_4, Qt::Key_9}) {
            QTest::keyClick(window_, key, Qt::ControlModifier);
            QCOMPARE(workspace().core().selectedTab(), tabs[2]);
        }
        settle();
        QTest::keyClick(window_, Qt::Key_W, Qt::ControlModifier);
        processEventsUntil([&] { return workspace().tabCount() == 2; });

        // By the pointer: File › Close Tab closes the sample's tab, Help › Keyboard Shortcuts
        // opens the card.
        QTest::keyClick(window_, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(workspace().selectedTabKey(), sample);
        settle();
        choose(QStringLiteral("File"), QStringLiteral("AppMenuItem-Close Tab"));
        processEventsUntil([&] { return workspace().tabCount() == 1; });
        choose(QStringLiteral("Help"), QStringLiteral("AppMenuItem-Keyboard Shortcuts"));
        QTRY_VERIFY(workspace().isShowingShortcuts());
    }

    // An item reads its table when chosen: once the viewer's tab is closed, a Viewer item does
    // nothing, even through an entry read while the viewer was in front.
    void anItemWhoseTableVanishedDoesNothing() {
        launch();
        ViewerModel* viewer = openSample();
        QVERIFY(viewer);
        auto* commands = window_->findChild<AppCommandsModel*>();
        QVERIFY(commands);
        int zoomIn = -1;
        const QVariantList items = commands->items();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].toMap()["title"] == QStringLiteral("Zoom In")) zoomIn = i;
        QVERIFY(zoomIn >= 0);
        QVERIFY(items[zoomIn].toMap()["isEnabled"].toBool());
        const double window = viewer->paging()->windowDuration();
        QVERIFY(commands->trigger(zoomIn));
        QVERIFY(viewer->paging()->windowDuration() != window);
        workspace().closeSelectedTab();
        processEventsUntil([&] { return workspace().menuViewer() == nullptr; });
        QVERIFY(!commands->trigger(zoomIn));
        QVERIFY(!commands->items()[zoomIn].toMap()["isEnabled"].toBool());
    }

    // Space in a text field types a space: the viewer's paging key stays in the viewer's focus
    // scope, where it starts automatic paging.
    void spaceInATextFieldDoesNotPage() {
        launch();
        ViewerModel* viewer = openSample();
        QVERIFY(viewer);
        QVERIFY(!viewer->paging()->isAutoPaging());

        QTest::keyClick(window_, Qt::Key_J, Qt::ControlModifier);  // Go to Time or Annotation…
        QQuickItem* field = nullptr;
        processEventsUntil([&] {
            field = window_->activeFocusItem();
            return field && field->objectName() == QLatin1String("ViewerGoToField");
        });
        QTest::keyClick(window_, Qt::Key_Space);
        QVERIFY(field->property("text").toString().contains(QLatin1Char(' ')));
        QVERIFY(!viewer->paging()->isAutoPaging());

        QTest::keyClick(window_, Qt::Key_Escape);
        processEventsUntil([&] { return !field->isVisible() || !field->hasActiveFocus(); });
        settle();
        processEventsUntil([&] { return viewer->keyboardActive(); });
        QTest::keyClick(window_, Qt::Key_Space);
        QVERIFY(viewer->paging()->isAutoPaging());
        viewer->paging()->toggleAutoPaging();
    }
};

NEVOSCAN_QTEST_MAIN(AppMenuTest)
#include "tst_app_menu.moc"
