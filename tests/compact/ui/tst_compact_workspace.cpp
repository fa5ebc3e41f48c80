// The compact Workspace tab in the compact window at 390 x 844: its home (tiles, Continue Working,
// More rows) pushing its pages, the analysis history (chips, groups, search, delete), the
// preprocessing runs page (its menu, the cleaned signal of a recording that is gone, the report's
// outcomes with a fake writer), a verified saved run opened from each way in (its module page,
// never "Analysis Run Unavailable"), a saved run deleted while its page is open, and a run deleted
// from its own page closing the page (from the Analysis tab too).
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <fstream>
#include <QJSValue>
#include <QQmlProperty>
#include <QTest>
#include <memory>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "compact/ui/CompactAppFixture.h"
#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/workspace/PhoneAnalysisHistoryModel.h"
#include "compact/ui/workspace/PhonePreprocessingRunsModel.h"
#include "compact/ui/workspace/PhoneWorkspaceHomeModel.h"
#include "compact/ui/workspace/PhoneWorkspaceSources.h"
#include "compact/workspace/PhoneWorkspaceRecords.h"
#include "store/PreparedExportShare.h"
#include "kit/ui/QtConversions.h"
#include "support/QtTestMain.h"
#include "workspacepages/WorkspacePagesFixture.h"

using compact_fixture::CompactApp;

namespace {

// Builds a timestamp with zero seconds and unwraps the result of fromCivil without a check, so
// each caller has to pass a date and time that exist on the calendar.
nevo::Timestamp at(int y, int mo, int d, int h, int mi = 0) {
    return *nevo::Timestamp::fromCivil(y, mo, d, h, mi, 0);
}

// The fixed "now" of these tests: Thursday 14 March 2024, 10:00 UTC.
const nevo::Timestamp kNow = at(2024, 3, 14, 10);

// Makes a record with fresh random ids on each call, so two runs never share an id and the
// recording it names is not one the library holds. It carries no computed result; tests that open
// a result page use sealedSpectrumRun instead. The default label starts with an accented letter
// because the history search is tested with the plain spelling "emile".
nevo::AnalysisRunRecord savedRun(const std::string& title, nevo::Timestamp savedAt,
                                 nevo::ResearchAnalysisKind kind = nevo::ResearchAnalysisKind::powerSpectrum,
                                 const std::string& label = "Émile Session") {
    nevo::AnalysisRunRecord run;
    run.id = nevo::Uuid::random();
    run.recordingId = nevo::Uuid::random();
    run.recordingDisplayLabel = label;
    run.analysisModule = kind;
    run.title = title;
    run.savedAt = savedAt;
    run.provenance.startTime = 10;
    run.provenance.duration = 30;
    run.provenance.selectedChannels = {"Fp1"};
    return run;
}

// Gives the run equal creation and update times, so a test orders its runs with the one timestamp
// it passes. Each call draws a new recordingId, which puts two runs under different recordings; a
// test that wants them in one section, or tied to a real recording, overwrites that field
// afterwards.
nevo::PreprocessingRun prepRun(const std::string& name, nevo::Timestamp createdAt) {
    nevo::PreprocessingRun run;
    run.id = nevo::Uuid::random();
    run.recordingId = nevo::Uuid::random();  // a recording the library does not hold
    run.recordingAnonymizedId = "ANON-7";
    run.name = name;
    run.createdAt = run.updatedAt = createdAt;
    return run;
}

// The Workspace sections' view of the application for the report flow: a save keeps the record
// (as the store would, under its own path), fails with the model's error, or reports success and
// keeps nothing.
class ReportApp final : public nevo::workspacepages::WorkspacePagesAppModel {
public:
    // Chooses what the next saveExportRecord call does. A test changes it between exports on the
    // same page model, so one instance goes through the different outcomes.
    enum class Save { keeps, fails, drops } save = Save::keeps;
    std::vector<nevo::Recording> recordingList;
    std::vector<nevo::AnalysisRunRecord> runs;
    std::vector<nevo::PreprocessingRun> preprocessing;
    std::vector<nevo::LocalExportRecord> exports;
    std::string error;
    // The last record passed to saveExportRecord, kept whatever the outcome, so a test can compare
    // the id the page made with the id that ended up in exports.
    nevo::LocalExportRecord handed;

    const std::vector<nevo::Recording>& recordings() const override { return recordingList; }
    const std::vector<nevo::AnalysisRunRecord>& analysisRuns() const override { return runs; }
    const std::vector<nevo::PreprocessingRun>& preprocessingRuns() const override { return preprocessing; }
    const std::vector<nevo::LocalExportRecord>& exportRecords() const override { return exports; }
    std::string activeError() const override { return error; }
    // The run-editing calls from here to deletePreprocessingRun refuse with false and leave the
    // lists untouched. The report flow needs none of them, and a test that does has to use the
    // real model through WorkspaceScene.
    bool deleteAnalysisRun(const nevo::Uuid&) override { return false; }
    bool clearAnalysisRuns(const nevo::Uuid&) override { return false; }
    bool renameAnalysisRun(const nevo::Uuid&, std::string_view) override { return false; }
    bool duplicateAnalysisRun(const nevo::Uuid&) override { return false; }
    bool renamePreprocessingRun(const nevo::Uuid&, std::string_view) override { return false; }
    bool duplicatePreprocessingRun(const nevo::Uuid&) override { return false; }
    bool deletePreprocessingRun(const nevo::Uuid&) override { return false; }
    // The record is noted before the outcome is chosen, so handed is filled even when the save
    // fails. With keeps, a copy goes to the front of exports under the same id, so exports.front()
    // is the latest one. With drops, true is returned while exports stays as it was, which is how
    // a caller can be told "saved" and still not find its record.
    bool saveExportRecord(const nevo::LocalExportRecord& record) override {
        handed = record;
        if (save == Save::fails) return false;
        if (save == Save::keeps) {
            auto stored = record;
            stored.assetSchemaVersion = 2;
            exports.insert(exports.begin(), stored);
        }
        return true;
    }
    // Offers no stored file. In the report test the path to share comes from the verify service,
    // which hands back the record's own localPath.
    std::optional<std::filesystem::path> savedExportURL(const nevo::LocalExportRecord&) override {
        return std::nullopt;
    }
    nevo::Subscription subscribe(std::function<void()> listener) override {
        listener_ = std::move(listener);
        return {};
    }
    void publish() {
        if (listener_) listener_();
    }

private:
    std::function<void()> listener_;
};

// Runs the whole compact application for one test and reads it the way a user meets it: through
// named QML items, clicks and the page stack of the Workspace tab. It owns the application;
// compact_ is a borrowed pointer taken from the main view, so it must not outlive app_. Tests call
// ready() first, then openTab(), and call settlesAt() after each push or pop before they look at
// the page on top.
class WorkspaceScene {
public:
    // Starts the application and takes the window model from the main view once that view exists.
    // The constructor cannot return a failure: with no window, or when the view does not appear
    // within five seconds, it ends early with compact_ still null, and ready() then says false.
    WorkspaceScene() : app_(std::make_unique<CompactApp>()) {
        if (!app_->window()) return;
        QTRY_VERIFY_WITH_TIMEOUT(app_->item(QStringLiteral("MainTabView")), 5000);
        QQuickItem* layout = app_->item(QStringLiteral("MainTabView"));
        if (layout)
            compact_ = qobject_cast<CompactWindowModel*>(layout->property("compact").value<QObject*>());
        if (compact_) {
            // The clock and calendar are pinned before any test opens the Workspace tab, so
            // headings such as "Today" and "This week" follow from kNow and not from the day, time
            // zone or locale of the machine running the tests.
            compact_->setWorkspaceClock([] { return kNow; });
            nevo::compact::PhoneHistoryCalendar calendar;
            calendar.calendar.timeZone = "UTC";
            calendar.locale = "en_GB";
            calendar.firstWeekday = 2;
            compact_->setWorkspaceCalendar(calendar);
        }
    }

    // Must hold before anything else is used: compact() is null when the start-up failed.
    bool ready() const { return app_->window() && compact_; }
    CompactApp& app() { return *app_; }
    CompactWindowModel* compact() const { return compact_; }
    // The live model behind the running window, so what a test writes here is what the pages show,
    // and what a page deletes or renames can be read back here.
    nevo::app::AppModel& model() { return app_->app().appModel()->model(); }

    // Edits the workspace through the model's own update call, then lets the window settle so the
    // pages have had time to follow before the next check. The result is that of the update, and
    // the wait happens whether it succeeded or not, so callers check the returned value.
    bool change(const nevo::app::AppModel::WorkspaceChange& change) {
        const bool saved = model().updateWorkspace(change);
        app_->settle(100);
        return saved;
    }

    bool openTab() { return app_->click(QStringLiteral("MainTab-workspace")); }
    QQuickItem* tab() const { return app_->item(QStringLiteral("MainTabPage-workspace")); }
    QQuickItem* stack() const { return tab() ? tab()->property("stack").value<QQuickItem*>() : nullptr; }
    // Counts the home as one page, so a page pushed from it makes two. Zero means the tab or its
    // stack is not there yet, which lets settlesAt() keep waiting without touching a null item.
    int depth() const { return stack() ? stack()->property("depth").toInt() : 0; }
    QQuickItem* top() const {
        return stack() ? stack()->property("currentItem").value<QQuickItem*>() : nullptr;
    }
    // The QML type of the page on top ("PhoneAnalysisHistoryPage").
    QString topType() const {
        QQuickItem* page = top();
        if (!page) return {};
        const QString name = QString::fromLatin1(page->metaObject()->className());
        // The QML engine adds a suffix starting with "_QML" to the class name of a type written in
        // QML, and its number can differ between runs. Cutting there leaves the bare type name; a
        // name without the suffix gives an index of -1, for which left() returns the whole string.
        return name.left(name.indexOf(QLatin1String("_QML")));
    }
    // Waits until the stack holds `depth` pages and the last push or pop has slid in.
    bool settlesAt(int wanted) const {
        // Both conditions are needed: the depth changes as soon as a push or pop begins, while
        // busy stays true until the slide has ended, and a click during the slide could miss its
        // target. The qWait calls run the event loop, so the animation can advance while this
        // polls. After five seconds it gives up with false and does not fail the test itself, so
        // callers wrap it in QVERIFY.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            if (depth() == wanted && stack() && !stack()->property("busy").toBool()) {
                QTest::qWait(100);
                return true;
            }
            QTest::qWait(20);
        }
        return false;
    }
    // Pushes a page by calling the tab's QML open function by name, without going through a tile
    // or row. The result tells that the call was made, not that a page arrived, so settlesAt() has
    // to follow. An empty id stands for a page that needs none.
    bool open(const QString& page, const QString& id = {}) {
        return QMetaObject::invokeMethod(tab(), "open", Q_ARG(QVariant, page), Q_ARG(QVariant, id));
    }
    // The depth is read before the click, since the click itself starts the pop; read afterwards,
    // the expected value could be one too low. Succeeds when exactly one page has left and the
    // slide is over.
    bool back() {
        const int was = depth();
        return app_->click(QStringLiteral("PhoneBack")) && settlesAt(was - 1);
    }
    // An item that is not found gives an empty string, the same as an item with no text. Comparing
    // with a non-empty text therefore checks that the item exists too, while comparing with an
    // empty one would not.
    QString text(const QString& name) const {
        QQuickItem* item = app_->item(name);
        return item ? item->property("text").toString() : QString();
    }

private:
    std::unique_ptr<CompactApp> app_;
    CompactWindowModel* compact_ = nullptr;
};

// Gets the C++ model a QML page exposes under the given property name. The result is null when the
// page is missing, the property does not exist or the object is of another type, so callers verify
// it before use. The page's side keeps the object, and the pointer should not be used once the
// page has been popped.
template <class T>
T* pageModel(QQuickItem* page, const char* property) {
    return page ? qobject_cast<T*>(page->property(property).value<QObject*>()) : nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a failed check returns from the slot at
// once. Each slot builds its own scene or fake, so no test relies on the state another one left.
// Where a change may arrive after an event or a background save, the QTRY forms poll for it; plain
// checks follow steps that have already settled.
class CompactWorkspaceTest : public QObject {
    Q_OBJECT

private slots:
    // ---- the Workspace tab: home, history and preprocessing runs ----

    void anEmptyWorkspaceShowsZerosAndEachEmptyText() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        QVERIFY(scene.openTab());
        // One page on the stack is the home alone. Waiting for it first matters because the tiles
        // checked below belong to that page.
        QVERIFY(scene.settlesAt(1));
        QCOMPARE(scene.top()->objectName(), QStringLiteral("PhoneWorkspaceHome"));
        for (const char* tile : {"WorkspaceTile-Analysis", "WorkspaceTile-Preprocessing",
                                 "WorkspaceTile-Handoffs", "WorkspaceTile-Windows"})
            QCOMPARE(scene.text(QString::fromLatin1(tile) + "-Count"), QStringLiteral("0"));
        QVERIFY(!scene.app().item(QStringLiteral("WorkspaceContinueAll")));
        auto* home =
            qobject_cast<PhoneWorkspaceHomeModel*>(scene.tab()->property("workspace").value<QObject*>());
        QVERIFY(home);
        const QVariantList more = home->moreRows();
        QCOMPARE(more.size(), 5);
        // Rows 0, 2 and 3 are plain counts of saved items and start at zero. Row 1 is checked
        // against the model below because it is not zero in a new workspace, and row 4 shows no
        // value at all.
        for (int i : {0, 2, 3}) QCOMPARE(more.at(i).toMap().value("value").toString(), QStringLiteral("0"));
        // The presets count every list, the built-in ones a new workspace starts with included.
        const auto& m = scene.model();
        QCOMPARE(more.at(1).toMap().value("value").toString(),
                 QString::number(m.analysisParameterPresets().size() + m.preprocessingPresets().size() +
                                 m.regionPresets().size()));
        QCOMPARE(more.at(4).toMap().value("value").toString(), QString());

        QVERIFY(scene.app().click(QStringLiteral("WorkspaceTile-Analysis")));
        QVERIFY(scene.settlesAt(2));
        auto* history = pageModel<PhoneAnalysisHistoryModel>(scene.top(), "history");
        QVERIFY(history);
        // The history offers its search button when there is something to search, so an empty list
        // has neither runs nor button.
        QVERIFY(!history->hasRuns());
        QVERIFY(!scene.app().item(QStringLiteral("WorkspaceHistorySearch")));
        // The tiles are on the home, so the history has to be left before the next one can be
        // clicked.
        QVERIFY(scene.back());
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceTile-Preprocessing")));
        QVERIFY(scene.settlesAt(2));
        auto* runs = pageModel<PhonePreprocessingRunsModel>(scene.top(), "runs");
        QVERIFY(runs);
        QVERIFY(runs->isEmpty());
    }

    // At 320 x 568 a tile's title too long for it even shrunk wraps whole onto two lines, and the
    // tiles stay one height.
    void theTilesKeepTheirTitlesWholeAtTheLeastWindow() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        QVERIFY(scene.openTab());
        QVERIFY(scene.settlesAt(1));
        // The window shrinks after the home is already laid out, so this also covers the tiles
        // adapting to a new size, not just their first layout.
        scene.app().resize({320, 568});
        QList<qreal> heights;
        for (const char* tile : {"WorkspaceTile-Analysis", "WorkspaceTile-Preprocessing",
                                 "WorkspaceTile-Handoffs", "WorkspaceTile-Windows"}) {
            QQuickItem* title = scene.app().item(QString::fromLatin1(tile) + "-Title");
            QVERIFY2(title, tile);
            // Two separate ways to lose text are checked: truncated tells of a title cut short,
            // and contentHeight tells of lines that run out of the item's box. The extra 1 leaves
            // room for rounding in the text's measured height.
            QVERIFY2(!title->property("truncated").toBool(), qPrintable(title->property("text").toString()));
            QVERIFY(title->property("contentHeight").toReal() <= title->height() + 1);
            heights << scene.app().item(QString::fromLatin1(tile))->height();
        }
        // Comparing each height with the first is enough for all to be equal: a tile that grew
        // because its title wrapped must have made the others grow with it.
        for (const qreal h : heights) QCOMPARE(h, heights.front());
    }

    void everyTileAndMoreRowPushesItsPage() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        QVERIFY(scene.openTab());
        QVERIFY(scene.settlesAt(1));
        // Each entry pairs the control to click with the QML type of the page it must push.
        // PhoneWorkspaceWindowsPage appears twice, for the windows tile and for the excluded
        // windows row, so the type alone does not tell these two apart; the excluded property
        // checked in the loop does.
        const std::pair<const char*, const char*> pushes[] = {
            {"WorkspaceTile-Analysis", "PhoneAnalysisHistoryPage"},
            {"WorkspaceTile-Preprocessing", "PhonePreprocessingRunsPage"},
            {"WorkspaceTile-Handoffs", "PhoneWorkspaceHandoffsPage"},
            {"WorkspaceTile-Windows", "PhoneWorkspaceWindowsPage"},
            {"WorkspaceProjects", "PhoneWorkspaceProjectsPage"},
            {"WorkspacePresets", "PhoneWorkspacePresetsPage"},
            {"WorkspaceExcludedWindows", "PhoneWorkspaceWindowsPage"},
            {"WorkspaceBadChannelDecisions", "PhoneWorkspaceDecisionsPage"},
            {"WorkspaceBatchHandoff", "PhoneBatchHandoffPage"},
        };
        // Each round starts at the home with depth 1, expects depth 2 after the click, and goes
        // back at the end. Without that return the next control would be on a page covered by
        // another.
        for (const auto& [control, page] : pushes) {
            QVERIFY2(scene.app().click(QString::fromLatin1(control)), control);
            QVERIFY2(scene.settlesAt(2), control);
            QCOMPARE(scene.topType(), QString::fromLatin1(page));
            if (QString::fromLatin1(control) == QLatin1String("WorkspaceExcludedWindows"))
                QVERIFY(scene.top()->property("excluded").toBool());
            if (QString::fromLatin1(control) == QLatin1String("WorkspaceTile-Windows"))
                QVERIFY(!scene.top()->property("excluded").toBool());
            QVERIFY2(scene.back(), control);
        }
        // The tab bar goes while a page is pushed and comes back on the home.
        QVERIFY(scene.app().item(QStringLiteral("MainTabBar")));
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceTile-Analysis")));
        QVERIFY(scene.settlesAt(2));
        QVERIFY(!scene.app().item(QStringLiteral("MainTabBar")));
        // The User Guide opens the compact guide.
        QVERIFY(scene.back());
        // The guide opens as a popup over the tab, not as a page on its stack, which is why it is
        // looked for with popupShown() and not with settlesAt().
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceUserGuide")));
        QVERIFY(scene.app().popupShown(QStringLiteral("WorkspaceGuideCover")));
    }

    void continueRowsRouteByKindAndAllOpensTheHistory() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        // The four items get times one hour apart, 9:00 for the run down to 6:00 for the handoff,
        // and they are expected newest first. That order fixes which row is which:
        // WorkspaceContinue-0 is the run, 1 the preprocessing run, 2 the window and 3 the handoff.
        // Changing one of these times can move a row and break the table below.
        const auto run = savedRun("Alpha PSD", at(2024, 3, 14, 9));
        auto prep = prepRun("Cleanup", at(2024, 3, 14, 8));
        nevo::SuggestedBadChannel suggested;
        // The index is part of the key under which a decision is hidden: the run's id, a dash and
        // the channel index, here ending in "-3". The phoneHideDecision call below has to use the
        // same number.
        suggested.channelIndex = 3;
        suggested.channelLabel = "C3";
        prep.suggestedBadChannels = {suggested};
        nevo::SavedResearchWindow window;
        window.id = nevo::Uuid::random();
        window.recordingId = nevo::Uuid::random();
        window.label = "Quiet";
        window.start = 125;
        window.duration = 10;
        window.createdAt = window.updatedAt = at(2024, 3, 14, 7);
        nevo::LocalExportRecord handoff;
        handoff.id = nevo::Uuid::random();
        handoff.title = "Research Handoff";
        handoff.exportType = "Research Handoff";
        // The test writes no file at this path. The tile's count of 1 and the row in Continue
        // Working come from the record alone.
        handoff.localPath = "ResearchExports/none";
        handoff.assetSchemaVersion = 2;
        handoff.createdAt = at(2024, 3, 14, 6);
        QVERIFY(scene.change([&](nevo::ResearchWorkspaceState& d) {
            d.analysisRuns = {run};
            d.preprocessingRuns = {prep};
            d.savedWindows = {window};
            d.exportRecords = {handoff};
        }));
        QVERIFY(scene.openTab());
        QVERIFY(scene.settlesAt(1));
        QCOMPARE(scene.text(QStringLiteral("WorkspaceTile-Handoffs-Count")), QStringLiteral("1"));
        // The decisions' count leaves out the ones hidden in the settings, read when the home is shown.
        auto* home =
            qobject_cast<PhoneWorkspaceHomeModel*>(scene.tab()->property("workspace").value<QObject*>());
        QVERIFY(home);
        QCOMPARE(home->moreRows().at(3).toMap().value("value").toString(), QStringLiteral("1"));
        // Hiding a decision writes to the settings and leaves the workspace as it is, so the
        // suggested channel is still stored in the run. The home is told to refresh explicitly,
        // and its count then goes from 1 to 0.
        nevo::compact::phoneHideDecision(*scene.app().settings(), prep.id.text() + "-3");
        home->refresh();
        QCOMPARE(home->moreRows().at(3).toMap().value("value").toString(), QStringLiteral("0"));
        const std::pair<const char*, const char*> rows[] = {
            {"WorkspaceContinue-0", "PhoneSavedRunPage"},
            {"WorkspaceContinue-1", "PhonePreprocessingRunsPage"},
            {"WorkspaceContinue-2", "PhoneWorkspaceWindowsPage"},
            {"WorkspaceContinue-3", "PhoneWorkspaceHandoffsPage"},
            {"WorkspaceContinueAll", "PhoneAnalysisHistoryPage"},
        };
        for (const auto& [row, page] : rows) {
            QVERIFY2(scene.app().click(QString::fromLatin1(row)), row);
            QVERIFY2(scene.settlesAt(2), row);
            QCOMPARE(scene.topType(), QString::fromLatin1(page));
            // The page type proves the routing by kind; the run's id proves that the row passed on
            // its own item and not merely opened some saved run.
            if (QString::fromLatin1(row) == QLatin1String("WorkspaceContinue-0"))
                QCOMPARE(scene.top()->property("runId").toString(), nevo::qt::idText(run.id));
            if (QString::fromLatin1(row) == QLatin1String("WorkspaceContinue-2"))
                QVERIFY(!scene.top()->property("excluded").toBool());
            QVERIFY2(scene.back(), row);
        }
    }

    void aRunDeletedWhileItsPageIsOpenShowsTheUnavailablePage() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        const auto run = savedRun("Doomed", at(2024, 3, 14, 9));
        QVERIFY(scene.change([&](nevo::ResearchWorkspaceState& d) { d.analysisRuns = {run}; }));
        QVERIFY(scene.openTab());
        QVERIFY(scene.settlesAt(1));
        // Opened directly by id because the way in does not matter here; the ways in have a test
        // of their own.
        QVERIFY(scene.open(QStringLiteral("run"), nevo::qt::idText(run.id)));
        QVERIFY(scene.settlesAt(2));
        QCOMPARE(scene.topType(), QStringLiteral("PhoneSavedRunPage"));
        QVERIFY(!scene.app().item(QStringLiteral("PhoneUnavailablePage")));
        // The run is removed from the workspace behind the page's back, as when it is deleted
        // elsewhere. The page then stays on the stack and changes its content, unlike a delete
        // confirmed on the page itself, which closes it.
        QVERIFY(scene.change([&](nevo::ResearchWorkspaceState& d) { d.analysisRuns.clear(); }));
        QTRY_VERIFY(scene.app().item(QStringLiteral("PhoneUnavailablePage")));
        // The page on top is still the same saved run page; it marks the change by the
        // "-unavailable" ending of its object name. The test that deletes a run from its own page
        // listens for this name change.
        QCOMPARE(scene.top()->objectName(), QStringLiteral("PhoneSavedRunPage-unavailable"));
        QCOMPARE(scene.depth(), 2);  // nothing left the stack
    }

    // A verified run opens its saved result (its module page) from each way the tab has into it:
    // a Continue Working row, a row of the analysis history and a row of a project's runs.
    void aVerifiedRunOpensItsResultFromEveryWayIn() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        const auto recording = nevo::testing::sectionRecording(1, "Night", 120, 1'700'000'000);
        // The recording goes into the library before the run is added, and the run is made from
        // that same recording, so the saved result can be matched with the recording it came from.
        // A run from savedRun() names a recording that is not there and would not do here.
        QVERIFY(scene.model().upsertRecording(recording));
        const auto run = nevo::testing::sealedSpectrumRun(recording, {0, 1});
        nevo::ResearchProject project;
        project.id = nevo::Uuid::random();
        project.name = "Sleep";
        // The project refers to its run by id, so the run and the project are stored in one change
        // and the reference is never seen without its target.
        project.analysisRunIds = {run.id};
        QVERIFY(scene.change([&](nevo::ResearchWorkspaceState& d) {
            d.analysisRuns = {run};
            d.projects = {project};
        }));
        QVERIFY(scene.openTab());
        QVERIFY(scene.settlesAt(1));
        const QString row = QStringLiteral("WorkspaceRun-") + nevo::qt::idText(run.id);
        // Each way lists the controls to click from the home, in order, with the run's own row
        // last. The same row name serves the history and the project, since it is built from the
        // run's id.
        const struct {
            const char* way;
            QStringList clicks;
        } ways[] = {
            {"Continue Working", {QStringLiteral("WorkspaceContinue-0")}},
            {"analysis history", {QStringLiteral("WorkspaceTile-Analysis"), row}},
            {"project",
             {QStringLiteral("WorkspaceProjects"),
              QStringLiteral("WorkspaceProject-") + nevo::qt::idText(project.id), row}},
        };
        for (const auto& w : ways) {
            for (int i = 0; i < w.clicks.size(); ++i) {
                // The row may be created a little after its page, so it is waited for before the
                // click.
                QTRY_VERIFY2(scene.app().item(w.clicks[i]), qPrintable(w.clicks[i]));
                QVERIFY2(scene.app().click(w.clicks[i]), w.way);
                // Click i pushes page i + 2, since the home is page 1. For the project way this
                // gives depth 2 for the projects, 3 for the project and 4 for the run.
                QVERIFY2(scene.settlesAt(i + 2), w.way);
            }
            QCOMPARE(scene.topType(), QStringLiteral("PhoneSavedRunPage"));
            // The saved run page can be on the stack before its result has been checked and
            // loaded, so the result is waited for separately from the push.
            QTRY_VERIFY2(scene.app().item(QStringLiteral("SavedRunResultPage")), w.way);
            QVERIFY2(!scene.app().item(QStringLiteral("PhoneUnavailablePage")), w.way);
            auto* result = scene.app().item(QStringLiteral("SavedRunResultPage"));
            // SavedRunResultPage holds the module's page in its item property. Checking the inner
            // page's name and runId shows that the power spectrum of this very run was opened, not
            // just that some holder appeared.
            auto* shown = result->property("item").value<QQuickItem*>();
            QVERIFY2(shown, w.way);
            QCOMPARE(shown->objectName(), QStringLiteral("PhonePowerSpectrumPage"));
            QCOMPARE(shown->property("runId").toString(), nevo::qt::idText(run.id));
            // Its own Back leaves it.
            const int depth = scene.depth();
            QVERIFY2(scene.app().click(QStringLiteral("PhoneBack")), w.way);
            QVERIFY2(scene.settlesAt(depth - 1), w.way);
            while (scene.depth() > 1) QVERIFY2(scene.back(), w.way);
        }
    }

    // "Delete Run…" on a saved run's page closes the page once the run is gone, opened from the
    // Analysis tab's Continue and its history as from the Workspace tab's analysis history.
    void deletingTheShownRunClosesItsPage() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        const auto recording = nevo::testing::sectionRecording(1, "Night", 120, 1'700'000'000);
        QVERIFY(scene.model().upsertRecording(recording));
        auto first = nevo::testing::sealedSpectrumRun(recording, {0, 1}, 1);
        first.savedAt = first.savedAt.addingSeconds(60);  // the newest: in Continue
        const auto second = nevo::testing::sealedSpectrumRun(recording, {0}, 2);
        const auto third = nevo::testing::sealedSpectrumRun(recording, {1}, 3);
        // Three runs are stored because each way deletes the one it opens; a shared run would be
        // gone after the first round. The last argument given to sealedSpectrumRun differs for
        // each of them.
        QVERIFY(scene.change([&](nevo::ResearchWorkspaceState& d) {
            d.analysisRuns = {first, second, third};
        }));
        // stackOwner names the item whose stack property holds the pages, and it differs by tab:
        // the Analysis tab keeps its stack in PhoneAnalysisTab, the Workspace tab in its
        // MainTabPage item. The steps below can then be the same for both.
        const struct {
            const char* way;
            const char* tab;
            const char* stackOwner;
            nevo::AnalysisRunRecord run;
            QStringList clicks;
        } ways[] = {
            {"Analysis tab's Continue",
             "analysis",
             "PhoneAnalysisTab",
             first,
             {QStringLiteral("ContinueAnalysisRun-") + nevo::qt::idText(first.id)}},
            {"analysis history",
             "workspace",
             "MainTabPage-workspace",
             second,
             {QStringLiteral("WorkspaceTile-Analysis"),
              QStringLiteral("WorkspaceRun-") + nevo::qt::idText(second.id)}},
            {"Analysis tab's history",
             "analysis",
             "PhoneAnalysisTab",
             third,
             {QStringLiteral("ViewAllAnalysisHistory"),
              QStringLiteral("WorkspaceRun-") + nevo::qt::idText(third.id)}},
        };
        for (const auto& w : ways) {
            QQuickItem* tab = nullptr;
            QVERIFY(scene.app().click(QStringLiteral("MainTab-") + QString::fromLatin1(w.tab)));
            // The assignment inside the check is intended: the lookup is repeated on each poll
            // until the tab's item exists, and the pointer found last is kept for the lines below.
            QTRY_VERIFY(tab = scene.app().item(QString::fromLatin1(w.stackOwner)));
            auto* stack = tab->property("stack").value<QQuickItem*>();
            QVERIFY(stack);
            for (const QString& control : w.clicks) {
                QTRY_VERIFY2(scene.app().item(control), qPrintable(control));
                QVERIFY2(scene.app().click(control), w.way);
                QTRY_VERIFY(!stack->property("busy").toBool());
            }
            QTRY_VERIFY2(scene.app().item(QStringLiteral("SavedRunResultPage")), w.way);
            // Taken while the run's page is on top, since the ways reach it at different depths: 2
            // from Continue, 3 through a history. After the delete exactly one page must be gone,
            // which returns a history way to its list.
            const int depth = stack->property("depth").toInt();
            auto* page =
                scene.app().item(QStringLiteral("SavedRunResultPage"))->property("item").value<QQuickItem*>();
            QVERIFY2(page, w.way);
            // The run's page leaves with its result: it never turns into "Analysis Run Unavailable".
            QStringList shown;
            // A look after the pop would miss a page that showed the unavailable state for a
            // moment while closing. Recording each change of the object name catches it, because
            // that state renames the page. The connection has to be made before the delete starts,
            // and the list must still be empty at the end.
            connect(stack->property("currentItem").value<QQuickItem*>(), &QObject::objectNameChanged, this,
                    [&](const QString& name) { shown << name; });
            // Sets the property that asks for confirmation instead of going through the page's
            // menu; the confirm button is then clicked like a user would.
            QVERIFY(page->setProperty("confirmsRunDelete", true));
            QTRY_VERIFY2(scene.app().item(QStringLiteral("PhoneConfirmDelete")), w.way);
            QVERIFY(scene.app().click(QStringLiteral("PhoneConfirmDelete")));
            QTRY_COMPARE(stack->property("depth").toInt(), depth - 1);
            QTRY_VERIFY(!stack->property("busy").toBool());
            QVERIFY2(!scene.app().item(QStringLiteral("PhoneUnavailablePage")), w.way);
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(' ')));
            // The page closing is not proof of a delete, so the model is asked as well: no run
            // with this id may remain.
            const auto& runs = scene.model().analysisRuns();
            QVERIFY2(std::none_of(runs.begin(), runs.end(), [&](const auto& r) { return r.id == w.run.id; }),
                     w.way);
            while (stack->property("depth").toInt() > 1) {  // back to the tab's root, its bar shown
                QVERIFY(scene.app().click(QStringLiteral("PhoneBack")));
                QTRY_VERIFY(!stack->property("busy").toBool());
            }
        }
    }

    void historyChipsGroupsSearchAndDelete() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        using K = nevo::ResearchAnalysisKind;
        // With the clock at Thursday 14 March 2024, the dates fall in three groups: the 14th is
        // today, Tuesday the 12th is this week, and 3 February gets its month's name. The first
        // run alone keeps the accented default label, so a search for it has exactly one match.
        const std::vector<nevo::AnalysisRunRecord> runs{
            savedRun("Morning PSD", at(2024, 3, 14, 9)),
            savedRun("Overview one", at(2024, 3, 12, 9), K::recordingOverview, "Beta"),
            savedRun("Old spectrogram", at(2024, 2, 3, 9), K::spectrogram, "Beta"),
        };
        QVERIFY(scene.change([&](nevo::ResearchWorkspaceState& d) { d.analysisRuns = runs; }));
        QVERIFY(scene.openTab());
        QVERIFY(scene.settlesAt(1));
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceTile-Analysis")));
        QVERIFY(scene.settlesAt(2));
        auto* history = pageModel<PhoneAnalysisHistoryModel>(scene.top(), "history");
        QVERIFY(history);
        // Flattens the list into one string per group, such as "Today: Morning PSD", so order,
        // headings and membership are compared at once. A group row starts a new string and any
        // other row is added to the last one, so the list must begin with a group row; an empty
        // list gives an empty result.
        auto groups = [&] {
            QStringList out;
            auto* rows = history->rows();
            for (int i = 0; i < rows->count(); ++i) {
                const QModelIndex index = rows->index(i);
                const auto roles = rows->roleNames();
                // Roles are found by their names, as QML does, so the test does not depend on the
                // numbers the model gives them.
                const int kind = roles.key("kind");
                const int title = roles.key("title");
                if (rows->data(index, kind).toString() == QLatin1String("group"))
                    out << rows->data(index, title).toString() + ":";
                else
                    out.last() += " " + rows->data(index, title).toString();
            }
            return out;
        };
        QCOMPARE(groups(), (QStringList{"Today: Morning PSD", "This week: Overview one",
                                        "February 2024: Old spectrogram"}));
        QVERIFY(scene.app().item(QStringLiteral("WorkspaceFilter-All")));
        QVERIFY(scene.app().item(QStringLiteral("WorkspaceRun-") + nevo::qt::idText(runs[0].id)));
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceFilter-Overview")));
        // A group without a matching run loses its heading too, so one string is left and not
        // three.
        QCOMPARE(groups(), QStringList{"This week: Overview one"});
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceFilter-All")));
        // The search: opened, folded ("emile" finds the accented recording), closed and cleared.
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceHistorySearch")));
        QVERIFY(scene.app().item(QStringLiteral("WorkspaceHistorySearchField")));
        // The spaces around the query are ignored, and "emile" matches "Émile Session" through the
        // run's recording label; its title holds no such word.
        history->setQuery(QStringLiteral("  emile "));
        QCOMPARE(groups(), QStringList{"Today: Morning PSD"});
        history->setQuery(QStringLiteral("nothing"));
        QVERIFY(!history->hasMatches());
        QCOMPARE(history->noMatchLine(), QStringLiteral("No saved run matches “nothing”."));
        // The same button closes the search, and closing also clears the query. If "nothing"
        // stayed in force with the field gone, the list would be empty with no visible reason.
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceHistorySearch")));
        QCOMPARE(history->query(), QString());
        QVERIFY(!scene.app().item(QStringLiteral("WorkspaceHistorySearchField")));
        QCOMPARE(groups().size(), 3);
        // Duplicate, rename, then a delete confirmed with curly quotes; the kind filter outlives its run.
        history->duplicate(nevo::qt::idText(runs[0].id));
        QTRY_COMPARE(scene.model().analysisRuns().size(), std::size_t{4});
        // The copy goes to the front of the list under a new title, while the original keeps its
        // id, so runs[0].id below still means the original.
        QCOMPARE(scene.model().analysisRuns().front().title, std::string("Morning PSD Copy"));
        // The stored title is the trimmed one, without the two spaces on either side.
        history->rename(nevo::qt::idText(runs[0].id), QStringLiteral("  Renamed  "));
        QTRY_COMPARE(history->runTitle(nevo::qt::idText(runs[0].id)), QStringLiteral("Renamed"));
        history->setModule(QStringLiteral("Recording Overview"));
        // Deleting takes two steps: requestDelete remembers the run and raises the question with
        // its title, and confirmDelete removes it. Nothing is lost before the second call.
        history->requestDelete(nevo::qt::idText(runs[1].id));
        QCOMPARE(history->deletingTitle(), QStringLiteral("Delete “Overview one”?"));
        QTRY_VERIFY(scene.app().popupShown(QStringLiteral("WorkspaceHistoryDelete")));
        history->confirmDelete();
        // Three runs plus the copy made four, so one delete leaves three.
        QTRY_COMPARE(scene.model().analysisRuns().size(), std::size_t{3});
        QCOMPARE(history->module(), QStringLiteral("Recording Overview"));
        QVERIFY(!history->hasMatches());
        // The filter is still on a kind that has no run left, so nothing matches although no
        // search is active. The line then quotes the empty query, and the kind's chip is gone even
        // while its filter applies.
        QCOMPARE(history->noMatchLine(), QStringLiteral("No saved run matches “”."));
        QVERIFY(!scene.app().item(QStringLiteral("WorkspaceFilter-Overview")));
    }

    void preprocessingMenuAndTheReportOutcomes() {
        WorkspaceScene scene;
        QVERIFY(scene.ready());
        // The writer stands in for the report engine: it fails, or writes a small folder.
        bool fails = false;
        const auto folder = scene.app().folder() / "report";
        scene.compact()->setPreprocessingReportWriter(
            [&](const nevo::Recording&, const nevo::PreprocessingRun&) {
                if (fails) throw std::runtime_error("The report writer failed.");
                std::filesystem::create_directories(folder);
                std::ofstream(folder / "preprocessing-report.csv") << "a,b\n1,2\n";
                return nevo::ResearchExportArtifact::make("Complete Preprocessing Report", folder);
            });
        const auto older = prepRun("Older", at(2024, 3, 13, 9));
        auto newer = prepRun("Newer", at(2024, 3, 14, 9));
        // Both runs are given one recording so that they share a section. They are stored with the
        // older first, while the list is expected to show the newer first, so the order seen comes
        // from the model's sorting.
        newer.recordingId = older.recordingId;
        QVERIFY(scene.change([&](nevo::ResearchWorkspaceState& d) { d.preprocessingRuns = {older, newer}; }));
        QVERIFY(scene.openTab());
        QVERIFY(scene.settlesAt(1));
        QVERIFY(scene.app().click(QStringLiteral("WorkspaceTile-Preprocessing")));
        QVERIFY(scene.settlesAt(2));
        auto* runs = pageModel<PhonePreprocessingRunsModel>(scene.top(), "runs");
        QVERIFY(runs);
        QCOMPARE(runs->rows()->count(),
                 3);  // the section (its recording gone: the anonymised id) and two rows
        const auto roles = runs->rows()->roleNames();
        // Row 0 is the section's heading. No recording in the library can give it a name, so it
        // shows the anonymised id kept in the run.
        QCOMPARE(runs->rows()->data(runs->rows()->index(0), roles.key("title")).toString(),
                 QStringLiteral("ANON-7"));
        QCOMPARE(runs->rows()->data(runs->rows()->index(1), roles.key("title")).toString(),
                 QStringLiteral("Newer"));
        QCOMPARE(runs->rows()->data(runs->rows()->index(1), roles.key("line")).toString(),
                 QStringLiteral("No changes"));

        // The recording is gone: the cover holds the unavailable page and its Close.
        const QString id = nevo::qt::idText(newer.id);
        QVERIFY(scene.app().click(QStringLiteral("WorkspacePreprocessingRun-") + id));
        QTRY_VERIFY(scene.app().popupShown(QStringLiteral("WorkspaceCleanedSignalCover")));
        QTRY_VERIFY(scene.app().item(QStringLiteral("PhoneUnavailablePage")));
        QVERIFY(!scene.app().item(QStringLiteral("PhoneViewerHost")));
        // The Close button is looked up under the unavailable page, so that the one clicked is
        // certain to be that page's own and not another control of the same name. The click is a
        // real mouse event at its centre.
        QQuickItem* close = compact_fixture::shown(scene.app().item(QStringLiteral("PhoneUnavailablePage")),
                                                   QStringLiteral("PhoneClose"));
        QVERIFY(close);
        QTest::mouseClick(scene.app().window(), Qt::LeftButton, {}, compact_fixture::centreOf(close));
        QTRY_VERIFY(!scene.app().popupShown(QStringLiteral("WorkspaceCleanedSignalCover")));
        // The cover was a popup above the runs page and not a push, so closing it leaves the stack
        // at the same two pages.
        QCOMPARE(scene.depth(), 2);
        // Use in Analysis and the report need the recording: nothing happens without it.
        QCOMPARE(runs->useInAnalysis(id), QString());
        QVERIFY(runs->cleanedExport(id).isEmpty());
        // An export that cannot start leaves the status empty, with neither an error nor a report.
        runs->exportReport(id);
        QCOMPARE(runs->reportStatus(), QString());

        // Rename, duplicate and delete through the model.
        runs->rename(id, QStringLiteral("Renamed run"));
        QTRY_COMPARE(runs->runName(id), QStringLiteral("Renamed run"));
        runs->duplicate(id);
        // Two runs and the copy make three; the delete of the older one below brings the count
        // back to two.
        QTRY_COMPARE(scene.model().preprocessingRuns().size(), std::size_t{3});
        runs->requestDelete(nevo::qt::idText(older.id));
        QCOMPARE(runs->deletingTitle(), QStringLiteral("Delete “Older”?"));
        QTRY_VERIFY(scene.app().popupShown(QStringLiteral("WorkspacePreprocessingDelete")));
        runs->confirmDelete();
        QTRY_COMPARE(scene.model().preprocessingRuns().size(), std::size_t{2});
    }

    void useInAnalysisAndTheReportsFourOutcomes() {
        // This test drives the page model directly, with a fake application and no main window, so
        // that each outcome of a save can be forced. The real model offers no simple way to report
        // success and keep nothing.
        auto app = std::make_shared<ReportApp>();
        nevo::Recording recording;
        recording.id = nevo::Uuid::random();
        recording.displayName = "Library recording";
        recording.durationSeconds = 100;
        // These values are chosen so the derived ones can be told apart. A 10 second window
        // centred on the last viewed second, 50, starts at 50 - 10 / 2 = 45, which is what the
        // route must carry, while the cleaned signal opens with a start of 50.
        recording.lastViewedSeconds = 50;
        recording.viewerWindowSeconds = 10;
        recording.viewerFilter = nevo::FilterSettings{};
        // A filter that differs from the default, so that the check on the route's filter can
        // fail: it would if the recording's own viewer filter were carried over to the cleaned
        // signal.
        recording.viewerFilter->highPassHz = 3;
        // The list takes a copy, so the recording has to be complete by this point; later edits to
        // the local variable would not reach the page. The same goes for the run stored below.
        app->recordingList = {recording};
        auto run = prepRun("Report me", at(2024, 3, 14, 9));
        run.recordingId = recording.id;
        app->preprocessing = {run};
        QTemporaryDir temp;
        const std::filesystem::path root = temp.path().toStdString();
        enum class Writes { fails, folder } writes = Writes::folder;
        CompactWindowModel window(WorkspaceWindowContext{});
        PhoneWorkspaceSources sources;
        sources.pages = app;
        // Work runs inside the call that submits it, so exportReport has finished when it returns
        // and its status can be compared at once, without waiting.
        sources.executor = std::make_shared<nevo::SynchronousExecutor>();
        sources.clock = [] { return kNow; };
        // The page hands its route to the window and gets back a key. Keeping the routes in a real
        // window model lets the test look the key up again and inspect what was stored under it.
        sources.keepRoute = [&](nevo::compact::PhoneAnalysisRoute route) {
            return window.keepRoute(std::move(route));
        };
        // Captures writes by reference, so the test switches between failing and writing without
        // building a new page. The exception's text is what the page is expected to show as its
        // status.
        sources.writeReport = [&](const nevo::Recording&, const nevo::PreprocessingRun&) {
            if (writes == Writes::fails) throw std::runtime_error("The report writer failed.");
            std::filesystem::create_directories(root / "report");
            std::ofstream(root / "report" / "preprocessing-report.csv") << "a,b\n1,2\n";
            return nevo::ResearchExportArtifact::make("Complete Preprocessing Report", root / "report");
        };
        sources.shares.executor = sources.executor;
        sources.shares.temporaryRoot = root / "shares";
        // Verification and preparation hand the record's own path straight through, without
        // copying or checking a file. The URL shared at the end must therefore equal the stored
        // record's localPath.
        sources.shares.verify = [](const nevo::LocalExportRecord& record, const nevo::CancellationToken&,
                                   nevo::compact::PhoneShareServices::Verified done) {
            done(std::filesystem::path(record.localPath));
        };
        sources.shares.prepare = [](const std::filesystem::path& asset, const nevo::CancellationToken&) {
            return nevo::store::PreparedExportShare{asset, std::nullopt};
        };
        // The first optional id limits the list to one recording and the second names a run to
        // bring into view; the short-lived models near the end try each of them.
        PhonePreprocessingRunsModel page(sources, std::nullopt, std::nullopt);
        const QString id = nevo::qt::idText(run.id);

        // Use in Analysis: the power spectrum of the cleaned signal, with the default filter.
        const QString route = page.useInAnalysis(id);
        QVERIFY(!route.isEmpty());
        QVERIFY(window.routeShowsPowerSpectrum(route));
        const auto* kept = window.route(route);
        QVERIFY(kept);
        // The data source is the preprocessing run's id and not the recording's, which is what
        // makes the analysis read the cleaned signal.
        QCOMPARE(kept->context.initialDataSourceID, run.id.text());
        QVERIFY(kept->context.filterSettings == nevo::FilterSettings{});
        QCOMPARE(kept->context.visibleStart, 45.0);
        const QVariantMap cleaned = page.cleanedSignal(id);
        QVERIFY(cleaned.value("available").toBool());
        QCOMPARE(cleaned.value("start").toDouble(), 50.0);
        const QVariantMap segment = page.cleanedExport(id);
        QCOMPARE(segment.value("end").toDouble(), 30.0);
        QCOMPARE(segment.value("runId").toString(), id);

        // Connected before the first export, so that the count also proves the failed outcomes
        // shared nothing: it must be 0 after the first three and 1 after the fourth.
        QSignalSpy shares(&page, &PhonePreprocessingRunsModel::shareReady);
        // 1. The writer fails: its own text.
        writes = Writes::fails;
        page.exportReport(id);
        QCOMPARE(page.reportStatus(), QStringLiteral("The report writer failed."));
        writes = Writes::folder;
        // 2. The save fails: the model's error.
        app->save = ReportApp::Save::fails;
        app->error = "Export was not saved: the disk is full";
        page.exportReport(id);
        QCOMPARE(page.reportStatus(), QStringLiteral("Export was not saved: the disk is full"));
        // 3. Reported saved, but the record is not kept: the fixed line.
        app->save = ReportApp::Save::drops;
        // The previous outcome left an error text in the fake. It is cleared so that the fixed
        // line has to come from the page noticing that its record is missing, not from an error
        // the model reported.
        app->error.clear();
        page.exportReport(id);
        QCOMPARE(page.reportStatus(), QStringLiteral("The report was made but could not be saved."));
        QCOMPARE(shares.count(), 0);
        // 4. Kept under the id the page made: no status, and the stored copy is shared.
        app->save = ReportApp::Save::keeps;
        page.exportReport(id);
        // The status is empty again although the export before it failed, so a success also
        // removes the old message.
        QCOMPARE(page.reportStatus(), QString());
        QCOMPARE(shares.count(), 1);
        QCOMPARE(app->exports.size(), std::size_t{1});
        // The page recognises its report by id: the record it handed over and the one kept in the
        // list must agree, or a good save would look like a dropped one.
        QCOMPARE(app->exports.front().id, app->handed.id);
        QCOMPARE(app->handed.exportType, std::string("Complete Preprocessing Report"));
        QCOMPARE(shares.at(0).at(0).toUrl().toLocalFile().toStdString(), app->exports.front().localPath);
        page.shareClosed();

        // The run to bring into view: its row under its section's heading; an id not listed: none.
        QCOMPARE(PhonePreprocessingRunsModel(sources, std::nullopt, run.id).highlightedRow(), 1);
        QCOMPARE(PhonePreprocessingRunsModel(sources, std::nullopt, nevo::Uuid::random()).highlightedRow(),
                 -1);
        QVERIFY(PhonePreprocessingRunsModel(sources, nevo::Uuid::random(), std::nullopt).isEmpty());

        // The recording gone: nothing to analyse, export or report, and the cover is unavailable.
        app->recordingList.clear();
        app->publish();
        // The run itself is still listed; what has gone is the recording it was made from, and
        // these three calls need both.
        QCOMPARE(page.useInAnalysis(id), QString());
        QVERIFY(!page.cleanedSignal(id).value("available").toBool());
        QVERIFY(page.cleanedExport(id).isEmpty());
    }
};

// The test class is declared in this source file with Q_OBJECT, so the generated moc code has to
// be included at the end, after the class is complete; without it the meta-object would be
// undefined when linking.
NEVOSCAN_QTEST_MAIN(CompactWorkspaceTest)
#include "tst_compact_workspace.moc"
