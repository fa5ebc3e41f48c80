// The application model first: a header behind it names a member "signals", which Qt's keyword
// macro would otherwise rewrite.
#include "app/AppModel.h"
#include "workspace/WorkspaceLibraryAdapter.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "base/Executor.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "kit/ui/QtConversions.h"
#include "store/RecordingLibrary.h"
#include "workspace/ui/WorkspaceTabBarModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "support/QtTestMain.h"

namespace fs = std::filesystem;
using nevo::workspace::WorkspaceOneShotTimer;

namespace {

// The note's wait, fired by the test.
struct TestTimer final : WorkspaceOneShotTimer {
    // Both pointers refer to fixture members, fire_ and delay_, which the timer does not own. They
    // stay valid because cleanup() destroys the window before the fixture itself goes.
    std::function<void()>* slot;
    std::chrono::milliseconds* delay;
    TestTimer(std::function<void()>* s, std::chrono::milliseconds* d) : slot(s), delay(d) {}
    // Nothing is scheduled here: the callback is parked in the slot until a test calls it. A
    // second start overwrites the first callback, so a test that needs the older one must copy it
    // beforehand.
    void start(std::chrono::milliseconds d, std::function<void()> fire) override {
        *delay = d;
        *slot = std::move(fire);
    }
    // Emptying the function makes the slot test false, so a test can tell an armed wait from a
    // stopped one.
    void stop() override { *slot = nullptr; }
};

// Each call draws a new random id, so two recordings with the same name still differ. The relative
// path is derived from that id, but no file is created for it.
nevo::Recording storedRecording(const std::string& name, std::int64_t importedAt) {
    nevo::Recording r;
    r.id = nevo::Uuid::random();
    r.storageSchemaVersion = 2;
    r.displayName = name;
    r.anonymizedRecordingId = "ANON-" + name;
    r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
    r.durationSeconds = 60;
    r.channelCount = 1;
    r.importedAt = nevo::Timestamp::fromUnixSeconds(importedAt);
    return r;
}

// Text form of the id, as it appears in tab keys such as "recording:" followed by the id and in
// the window's string properties. Calls that take a QUuid use uid() instead.
QString id(const nevo::Recording& r) {
    return QString::fromStdString(r.id.text());
}

QUuid uid(const nevo::Recording& r) {
    return nevo::qt::quuid(r.id);
}

// Reads one role from top to bottom, so a single comparison checks the row order and the values
// together.
QStringList column(const QAbstractItemModel& model, const QByteArray& role) {
    // The explicit -1 matters: without it an unknown role name would give 0, which is
    // Qt::DisplayRole, and a misspelt name could read real data.
    const int roleId = model.roleNames().key(role, -1);
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.data(model.index(row, 0), roleId).toString();
    return values;
}

}  // namespace

// QtTest runs init() and cleanup() around every test slot on one fixture object. Each test calls
// launch() first, because the three models do not exist until then.
class WorkspaceModelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    fs::path documents_;
    std::unique_ptr<nevo::app::AppModel> app_;
    std::unique_ptr<WorkspaceWindowModel> window_;
    // The tab bar's rows over the window (no application model: the window's library names them).
    std::unique_ptr<WorkspaceTabBarModel> tabs_;
    std::function<void()> fire_;
    std::chrono::milliseconds delay_{0};
    // Recordings in creation order, so index i is "Rec i". Later renames and deletions in the
    // application do not change this copy, which lets tests go on using the id of a deleted
    // recording.
    std::vector<nevo::Recording> stored_;

    // The application model on the standard stores, over a library of `count` recordings.
    void launch(int count) {
        // Builds from the bottom up: library on disk, application model, window over an adapter to
        // that model, then tab bar over the window. Each later object holds on to the one before
        // it.
        stored_.clear();
        // Import times are one second apart, from 1700000000 for "Rec 0" to 1700000012 for "Rec
        // 12", so no two recordings tie when ordered by import time.
        for (int i = 0; i < count; ++i)
            stored_.push_back(storedRecording("Rec " + std::to_string(i), 1'700'000'000 + i));
        // The library has to be on disk before the application model is built over the same
        // folder, or the model would have no recordings to load.
        nevo::store::RecordingLibrary(documents_).save(stored_);
        // Settings live in memory and are new for each launch, so nothing carries over between
        // tests. The tests check results straight after each call without running an event loop,
        // which relies on the executor finishing work inline.
        auto services =
            nevo::app::AppModelServices::standard(documents_, std::make_shared<nevo::InMemorySettings>(),
                                                  std::make_shared<nevo::SynchronousExecutor>());
        services.clearCSVWorkingFolder = [] {};
        app_ = std::make_unique<nevo::app::AppModel>(std::move(services));
        window_ = std::make_unique<WorkspaceWindowModel>(
            std::make_shared<nevo::workspace::WorkspaceLibraryAdapter>(*app_),
            std::make_unique<TestTimer>(&fire_, &delay_));
        tabs_ = std::make_unique<WorkspaceTabBarModel>(*window_);
    }

    WorkspaceTabBarModel* tabs() { return tabs_.get(); }

private slots:
    void init() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("workspace-model");
        documents_ = temp_->path() / "Documents";
        fs::create_directories(documents_);
    }

    // QtTest calls this even when a check fails and the test returns early, so teardown belongs
    // here and not at the end of a test. The order is the reverse of launch(): the tab bar refers
    // to the window, the window's adapter refers to the application model, and the folder goes
    // last.
    void cleanup() {
        tabs_.reset();
        window_.reset();
        app_.reset();
        temp_.reset();
    }

    void aNewWindowShowsOnlyHome() {
        launch(2);
        // The tester listens to the model's signals and reports broken row bookkeeping as a test
        // failure. As a local it is gone before cleanup() destroys the tab model it watches.
        QAbstractItemModelTester tester(tabs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(tabs()->rowCount(), 0);  // Home is the bar's own button, not a row
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("home"));
        QCOMPARE(window_->homeSection(), QStringLiteral("Library"));
        QCOMPARE(window_->librarySortColumn(), QStringLiteral("imported"));
        QVERIFY(!window_->librarySortAscending());
        QVERIFY(window_->isSidebarVisible());
        QVERIFY(window_->isInspectorVisible());
    }

    void thirteenRecordingsShowTheLimitNoteWhichClearsAfterSevenSeconds() {
        launch(13);
        QAbstractItemModelTester tester(tabs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy notices(window_.get(), &WorkspaceWindowModel::tabLimitNoticeChanged);
        QSignalSpy announced(window_.get(), &WorkspaceWindowModel::announced);
        for (int i = 0; i < 12; ++i)
            QVERIFY(window_->openRecordingTab(uid(stored_[static_cast<std::size_t>(i)])));
        QCOMPARE(tabs()->rowCount(), 12);
        QVERIFY(!window_->openRecordingTab(uid(stored_[12])));
        // The refused thirteenth recording leaves the selection on the last one that opened, index
        // 11.
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("recording:") + id(stored_[11]));
        QVERIFY(window_->hasTabLimitNotice());
        QCOMPARE(window_->tabLimitMessage(),
                 QStringLiteral("You can have up to 12 recordings open. Close one to open another."));
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toString(),
                 QStringLiteral("Tab limit reached. ") + window_->tabLimitMessage());
        QCOMPARE(delay_, std::chrono::milliseconds(7000));

        // A second refusal is a new notice with its own wait.
        const auto first = window_->tabLimitNoticeId();
        // A copy is needed because the next refusal starts the timer again and overwrites fire_.
        auto firstWait = fire_;
        QVERIFY(!window_->openRecordingTab(uid(stored_[12])));
        QVERIFY(window_->tabLimitNoticeId() != first);
        firstWait();  // the replaced wait does not clear the newer notice
        QVERIFY(window_->hasTabLimitNotice());
        // The stale callback must leave the newer wait armed as well as its notice visible.
        QVERIFY(fire_);
        fire_();
        QVERIFY(!window_->hasTabLimitNotice());
        // The three changes are the first refusal, the second refusal and the final clearing. The
        // stale callback adds none.
        QCOMPARE(notices.count(), 3);
    }

    void tabRowsFollowMovesAndPinsAndKeepTheirIdentity() {
        launch(3);
        QAbstractItemModelTester tester(tabs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const auto& r : stored_) window_->openRecordingTab(uid(r));
        const auto key = [&](int i) {
            return QStringLiteral("recording:") + id(stored_[static_cast<std::size_t>(i)]);
        };
        // The spies are attached after the tabs are opened, so they count only what the move and
        // the pin cause.
        QSignalSpy moved(tabs(), &QAbstractItemModel::rowsMoved);
        QSignalSpy reset(tabs(), &QAbstractItemModel::modelReset);
        // Moving the third tab by -2 takes the order 0, 1, 2 to 2, 0, 1. It has to arrive as one
        // row move, not one per step and not a reset, so that views can keep their delegates.
        window_->moveTabBy(key(2), -2);
        QCOMPARE(column(*tabs(), "tabKey"), (QStringList{key(2), key(0), key(1)}));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(column(*tabs(), "title"), (QStringList{"Rec 2", "Rec 0", "Rec 1"}));

        // Pinning takes the tab from the last row to the front: 2, 0, 1 becomes 1, 2, 0, again as
        // a single move.
        window_->togglePin(key(1));
        QVERIFY(window_->isPinned(key(1)));
        QCOMPARE(column(*tabs(), "tabKey"), (QStringList{key(1), key(2), key(0)}));
        QCOMPARE(moved.count(), 2);
        QCOMPARE(reset.count(), 0);
        const auto pinnedRole = tabs()->roleNames().key("isPinned");
        QVERIFY(tabs()->data(tabs()->index(0), pinnedRole).toBool());
        QCOMPARE(tabs()->pinnedCount(), 1);
        QCOMPARE(tabs()->unpinnedCount(), 2);
        // The order is now pinned 1, then unpinned 2 and 0. Tab 1 is already first, tab 2 may not
        // cross into the pinned group, and tab 2 can still move right past tab 0.
        QVERIFY(!window_->canMoveTab(key(1), -1));
        QVERIFY(!window_->canMoveTab(key(2), -1));
        QVERIFY(window_->canMoveTab(key(2), 1));

        // Next from the last tab wraps to Home.
        window_->selectTab(key(0));
        window_->selectAdjacentTab(true);
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("home"));
        window_->selectTabAt(window_->tabCount());  // past the end: nothing
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("home"));
        // Positions here count Home ahead of the rows, so position 3 is row 2 of the tab bar
        // model.
        window_->selectTabAt(3);
        QCOMPARE(window_->selectedTabKey(), key(0));
        const auto selectedRole = tabs()->roleNames().key("isSelected");
        QVERIFY(tabs()->data(tabs()->index(2), selectedRole).toBool());
        QCOMPARE(tabs()->selectedKey(), key(0));
    }

    void aDeletedRecordingClosesItsTabsAndARenamedOneRetitles() {
        launch(2);
        QAbstractItemModelTester tester(tabs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        window_->openRecordingTab(uid(stored_[0]));
        window_->openRecordingTab(uid(stored_[1]));
        // The returned text is the part of the tab key after "compare:", which is used below to
        // select this tab.
        const auto compare = window_->openComparisonTab(uid(stored_[1]), uid(stored_[0]), id(stored_[1]));
        QVERIFY(!compare.isEmpty());
        // Although opened last, the page takes its place directly behind the tab of "Rec 0" and
        // not at the end of the bar.
        window_->openPreprocessPage(uid(stored_[0]), uid(stored_[0]));
        QCOMPARE(window_->pageTabs()->rowCount(), 1);
        QCOMPARE(column(*window_->pageTabs(), "identifier"), QStringList{"WorkspacePageTab-Preprocess"});
        QCOMPARE(column(*tabs(), "identifier"),
                 (QStringList{"WorkspaceTab-Rec 0", "WorkspaceTab-Page-Preprocess", "WorkspaceTab-Rec 1",
                              "WorkspaceTab-Compare-0"}));
        QCOMPARE(column(*tabs(), "title")[1], QStringLiteral("Preprocess | Rec 0"));
        QCOMPARE(column(*tabs(), "suffix")[3], QStringLiteral("| Rec 0"));

        // The window hears of the rename from its library.
        QSignalSpy retitled(tabs(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(tabs(), &QAbstractItemModel::modelReset);
        QVERIFY(app_->renameRecording(stored_[1].id, "Night 2"));
        QVERIFY(retitled.count() > 0);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(column(*tabs(), "title")[2], QStringLiteral("Night 2"));
        QCOMPARE(tabs()->rowCount(), 4);

        // The comparison is selected first so that the deletion also removes the selected tab and
        // the selection has to move.
        window_->selectTab(QStringLiteral("compare:") + compare);
        // Three of the four tabs depend on "Rec 0": its own, its Preprocess page and the
        // comparison that includes it. Only the tab of "Rec 1" remains.
        app_->deleteRecording(stored_[0].id);
        QCOMPARE(app_->recordings().size(), 1u);
        QCOMPARE(column(*tabs(), "tabKey"), (QStringList{QStringLiteral("recording:") + id(stored_[1])}));
        QCOMPARE(window_->pageTabs()->rowCount(), 0);
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("home"));
    }

    // The window follows its library's notices: a recording that leaves closes its tab, and a
    // recording the application asks to present is highlighted in the library and opened in its
    // tab (and the request answered); past the tab limit it stays highlighted at Home.
    void theLibrarysNoticesPruneTabsAndPresentRecordings() {
        launch(2);
        window_->openRecordingTab(uid(stored_[0]));
        window_->openRecordingTab(uid(stored_[1]));
        // The deleted recording holds the selected tab, since it was opened last, so the selection
        // has to fall back to the one still open.
        app_->deleteRecording(stored_[1].id);
        QCOMPARE(window_->openRecordingIds(), QStringList{id(stored_[0])});
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("recording:") + id(stored_[0]));
        // Leaving both the Library section and the recording's tab first makes the checks below
        // prove a change and not a leftover state.
        window_->setHomeSection(QStringLiteral("Analysis"));
        window_->selectTab(QStringLiteral("home"));
        app_->setRecordingToPresent(stored_[0].id);
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("recording:") + id(stored_[0]));
        QCOMPARE(window_->homeSection(), QStringLiteral("Library"));
        QCOMPARE(window_->selectedRecordingId(), id(stored_[0]));
        QVERIFY(!app_->recordingToPresent().has_value());
        // The tab was already open, so presenting the recording selects it again and adds no
        // second one.
        QCOMPARE(window_->openRecordingCount(), 1);
    }

    void aPresentedRecordingPastTheTabLimitStaysHighlightedAtHome() {
        launch(13);
        for (int i = 0; i < 12; ++i)
            QVERIFY(window_->openRecordingTab(uid(stored_[static_cast<std::size_t>(i)])));
        // The twelfth recording's tab is selected at this point, so ending at Home is a real
        // change of selection.
        app_->setRecordingToPresent(stored_[12].id);
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("home"));
        QCOMPARE(window_->homeSection(), QStringLiteral("Library"));
        QCOMPARE(window_->selectedRecordingId(), id(stored_[12]));
        QCOMPARE(window_->openRecordingCount(), 12);
        // The request is cleared even though no tab could be opened, so it does not stay pending.
        QVERIFY(!app_->recordingToPresent().has_value());
    }

    void presentingARecordingHighlightsItInTheLibrary() {
        launch(1);
        window_->openRecordingTab(uid(stored_[0]));
        window_->setHomeSection(QStringLiteral("Analysis"));
        // Calling the window directly differs from a request through the application model: it
        // stops at the highlighted row in Home, even though the recording already has an open tab.
        window_->presentRecording(uid(stored_[0]));
        QCOMPARE(window_->selectedTabKey(), QStringLiteral("home"));
        QCOMPARE(window_->homeSection(), QStringLiteral("Library"));
        QCOMPARE(window_->selectedRecordingId(), id(stored_[0]));
        QCOMPARE(window_->openRecordingCount(), 1);
    }

    void sectionReturnsAndPageRequestsReachQml() {
        launch(1);
        QSignalSpy returns(window_.get(), &WorkspaceWindowModel::homeSectionReturnsChanged);
        QSignalSpy panels(window_.get(), &WorkspaceWindowModel::closePanelsPosted);
        // Library is already the current section of a new window, yet asking for it still counts
        // as a return. The lower-case name that follows is ignored, so the count stays at 1.
        window_->showHomeSection(QStringLiteral("Library"));
        window_->showHomeSection(QStringLiteral("library"));  // not a section
        QCOMPARE(window_->homeSectionReturns().value(QStringLiteral("Library")).toInt(), 1);
        QCOMPARE(returns.count(), 1);

        window_->openBatchHandoffPage();
        // The second request reuses the existing page tab but still asks for panels to close,
        // which gives one row and two signals.
        window_->openBatchHandoffPage();
        QCOMPARE(window_->pageTabs()->rowCount(), 1);
        QCOMPARE(panels.count(), 2);
        const auto shownRole = window_->pageTabs()->roleNames().key("isShown");
        QVERIFY(window_->pageTabs()->data(window_->pageTabs()->index(0), shownRole).toBool());
        // The page's row stays when another tab is selected; only its isShown role turns false.
        window_->selectTab(QStringLiteral("home"));
        QVERIFY(!window_->pageTabs()->data(window_->pageTabs()->index(0), shownRole).toBool());
        // The batch page is the only open tab, so the last key in the bar is its key.
        window_->closeTab(column(*tabs(), "tabKey").last());
        QCOMPARE(window_->pageTabs()->rowCount(), 0);
    }

    void pagesOpenFromTheirKeysAlone() {
        launch(1);
        // This local hides the id() helper for the rest of the test, so the conversion is written
        // out.
        const QString id = QString::fromStdString(stored_[0].id.text());
        struct Case {
            QString key;
            bool opens;
        };
        // A key is either "batch" alone or a kind, a bar and a recording's UUID. Refused forms
        // include a missing id, an extra part, an unknown kind, a UUID that is not in the library
        // and a kind in the wrong case.
        const std::vector<Case> cases{
            {"batch", true},         {"preprocess|" + id, true},
            {"handoff|" + id, true}, {"handoff|" + id.toLower(), true},  // UUIDs read in any case
            {"preprocess", false},   {"preprocess|" + id + "|x", false},
            {"module|" + id, false}, {"preprocess|6F9619FF-8B86-D011-B42D-00C04FC964FF", false},
            {"Batch", false},        {"", false},
        };
        // Four keys open, but the two handoff keys differ only in the case of the UUID and lead to
        // the same page.
        for (const auto& c : cases) QCOMPARE(window_->openPageKey(c.key), c.opens);
        // The same key again reselects its tab: three pages, however often they were asked for.
        QCOMPARE(window_->pageTabs()->rowCount(), 3);
    }

    // QML asks the window model for its tab bar, which lives as long as the asking object.
    void qmlHasTheWindowModelMakeItsTabBar() {
        launch(1);
        // The engine is declared before the component and the object so that it is destroyed after
        // both.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQml\nimport Nevoscan.Workspace\n"
            "QtObject {\n"
            "  id: root\n"
            "  required property WorkspaceWindowModel window\n"
            "  readonly property WorkspaceTabBarModel bar: window.makeTabBar(root)\n"
            "  property int rows: bar.count\n"
            "  property string selected: bar.selectedKey\n"
            "  property int pages: window.pageTabs.count\n"
            "}",
            QUrl());
        // The window property is marked required, so it must be supplied during creation; setting
        // it afterwards would be too late.
        std::unique_ptr<QObject> object(
            component.createWithInitialProperties({{"window", QVariant::fromValue(window_.get())}}));
        // Creation returns null on a QML error, and the component's error string then says why.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("rows").toInt(), 0);
        QCOMPARE(object->property("selected").toString(), QStringLiteral("home"));
        QCOMPARE(object->property("pages").toInt(), 0);
        // Opening a tab from C++ must reach the QML binding on bar.count through the model's
        // change signal.
        window_->openRecordingTab(uid(stored_[0]));
        QCOMPARE(object->property("rows").toInt(), 1);
        // QPointer turns null when its object is destroyed, so the last check can detect that
        // without touching freed memory.
        QPointer<QObject> bar = object->property("bar").value<QObject*>();
        QVERIFY(bar);
        QCOMPARE(bar->parent(), object.get());
        // The bar was created with the QML root as its parent, and a QObject deletes its children,
        // so destroying the root must take the bar with it.
        object.reset();
        QVERIFY(!bar);
    }
};

// The fixture class is declared in a .cpp file, so the moc output has to be included at the end
// for its Q_OBJECT code to be compiled.
NEVOSCAN_QTEST_MAIN(WorkspaceModelTest)
#include "tst_workspace_model.moc"
