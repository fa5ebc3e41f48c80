// The compact Analysis tab in QML, offscreen at 390 x 844 over a fake application: the empty
// state of an empty library, the current recording's fall-back and the picker's choice, at most
// two Continue rows, a module row's route with its exact context, the picker's Recent list,
// groups and search, names too long or right-to-left for one line, and the module pages that the
// recording page, a saved run and Prepare Signal's launch push instead of placeholders.

#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

#include "support/QtTestMain.h"
#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/recording/PhoneRecordingPage.h"
#include "compact/ui/CompactHomeScene.h"
#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/analysis/PhoneAnalysisTabModel.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "compact/ui/recording/PhoneRecordingPageModel.h"
#include "kit/ui/QtConversions.h"
#include "workspacepages/WorkspacePagesFixture.h"

using nevo::analysispages::ResearchAnalysisModule;
using nevo::compact::testing::CompactHomeScene;
using nevo::compact::testing::kNow;
using nevo::compact::testing::recordingNamed;
using nevo::compact::testing::subjectNamed;

namespace {

// The parts of a window model whose Home view is `home`.
CompactAppParts partsOver(std::shared_ptr<nevo::compact::PhoneHomeAppModel> home) {
    // Only the Home view is set. The other parts keep their defaults, so what the window model
    // knows in these cases comes from the fake application alone.
    CompactAppParts parts;
    parts.home = std::move(home);
    return parts;
}

// Makes a spectrogram run over the whole of `recording`, from second 0 for its full duration, on
// Fp1. `n` goes into the fixed id (70 + n), so two runs in one case need different values of `n`.
// `hour` is an hour of one fixed day and is what puts the runs in order of age.
nevo::AnalysisRunRecord runOf(int n, const nevo::Recording& recording, int hour) {
    nevo::AnalysisRunRecord r;
    r.id = nevo::testing::fixedId(70 + n);
    r.recordingId = recording.id;
    r.analysisModule = nevo::ResearchAnalysisKind::spectrogram;
    r.savedAt = *nevo::Timestamp::fromCivil(2025, 3, 12, hour, 0, 0);
    r.provenance.startTime = 0;
    r.provenance.duration = recording.durationSeconds;
    r.provenance.selectedChannels = {"Fp1"};
    return r;
}

}  // namespace

// A case first fills the fake application `app_` from the base scene, then calls showTab(), then
// finds items by object name and taps them. Edits made directly to `app_` after that reach the tab
// through notify(), which names the kind of change. The window model is owned here and rebuilt by
// each case that shows something, so routes do not carry over from one case to the next.
class CompactAnalysisTabTest : public QObject, protected CompactHomeScene {
    Q_OBJECT

    std::unique_ptr<CompactWindowModel> compact_;

    // The window model has to exist before the scene, because the QML receives it as its `compact`
    // property on creation. The result is whatever show() returned, so a scene that could not be
    // made fails the caller's QVERIFY(showTab()).
    QQuickItem* showTab() {
        compact_ = std::make_unique<CompactWindowModel>(WorkspaceWindowContext{}, partsOver(app_));
        // The frame takes the place of the main window: its `homeRequests` counter goes up with
        // each homeRequested signal, so a case can tell that the tab asked for Home without a Home
        // tab being there.
        QQuickItem* shown = show(R"(
            Item {
                id: frame
                property var home
                property CompactWindowModel compact
                property int homeRequests: 0
                PhoneAnalysisTab {
                    objectName: "TabUnderTest"
                    anchors.fill: parent
                    compact: frame.compact
                    onHomeRequested: frame.homeRequests += 1
                }
            })",
                                 {{QStringLiteral("compact"), QVariant::fromValue(compact_.get())}});
        // Tests read the stack's current page right after this function, so the stacks have to be
        // at rest before it returns.
        waitForStacks();
        return shown;
    }
    // Null when the tab is not in the scene or its `model` is of another type. Callers use the
    // result unchecked, so it belongs after a successful showTab().
    PhoneAnalysisTabModel* tabModel() {
        QQuickItem* tab = item("TabUnderTest");
        return tab ? tab->property("model").value<PhoneAnalysisTabModel*>() : nullptr;
    }
    // The page now on top of the stack that the named item exposes as `stack`. A missing item,
    // stack or page gives null. While a push or pop is still running the answer can be the wrong
    // page, so waitForStacks() comes first.
    QQuickItem* stackTop(const QString& tabName = QStringLiteral("TabUnderTest")) {
        QQuickItem* tab = item(tabName);
        auto* stack = tab ? tab->property("stack").value<QQuickItem*>() : nullptr;
        return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
    }
    // A popup (a sheet) by its name: it is an object, not an item of the window's tree.
    QObject* popup(const QString& name) { return nevo::compact::testing::findObject(root_.get(), name); }
    // `opened` is true only when a popup is visible and its enter and exit transitions are over. A
    // sheet on its way in or out therefore counts as not shown, and callers poll with QTRY_VERIFY.
    bool sheetShown(const QString& name) {
        QObject* found = popup(name);
        return found && found->property("opened").toBool();
    }
    // Goes back without a tap, by evaluating the stack's own pop() as a QML expression with the
    // stack as scope. The owner must be in the scene, since neither it nor its stack is checked.
    // The wait lets stackTop() see the page below afterwards.
    void pop(const QString& owner) {
        auto* stack = item(owner)->property("stack").value<QQuickItem*>();
        QQmlExpression back(qmlContext(stack), stack, QStringLiteral("pop()"));
        back.evaluate();
        waitForStacks();
    }
    // isVisible() also takes the ancestors into account. A missing item counts as not shown, so
    // `!shown(x)` holds both for a hidden item and for one that was not made; a case that needs
    // the second meaning asks `!item(x)`.
    bool shown(const QString& name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }

private slots:
    // When this check fails, Qt Test runs none of the cases, so they need not check the scene
    // again.
    void initTestCase() { QVERIFY(startScene()); }
    void init() { startCase(); }
    // The scene's QML holds the window model as a plain pointer, so the model is released after
    // endCase(), not before.
    void cleanup() {
        endCase();
        compact_.reset();
    }
    void cleanupTestCase() { endScene(); }

    void anEmptyLibraryShowsTheEmptyStateAndGoesHome() {
        library(0);
        QVERIFY(showTab());
        QVERIFY(shown("AnalysisEmptyState"));
        QCOMPARE(item("AnalysisEmptyState")->property("title").toString(),
                 QStringLiteral("No recordings yet"));
        QCOMPARE(item("AnalysisEmptyState")->property("line").toString(),
                 QStringLiteral("Import a recording on Home, then analyze it here."));
        QVERIFY(!shown("StartAnalysisButton"));
        QVERIFY(!shown("AnalysisRecordingCard"));
        QVERIFY(!shown("AnalysisModule-Spectrogram"));
        tap(item("AnalysisOpenHomeToImportButton"));
        QTRY_COMPARE(root_->property("homeRequests").toInt(), 1);

        // A recording imported while the tab is up: the card and the catalogue replace the state.
        library(1);
        // Only this first check polls. Once the card is up the rest of the change is expected to
        // be in place, so the following ones look at once.
        QTRY_VERIFY(shown("AnalysisRecordingCard"));
        QVERIFY(!shown("AnalysisEmptyState"));
        QVERIFY(shown("StartAnalysisButton"));
        // The object name keeps the category's "&", while the title on screen spells out "and".
        // The two checks hold the identifier and the displayed text apart.
        QVERIFY(shown("AnalysisCategory-Signal & Change Over Time"));
        QCOMPARE(item("AnalysisCategory-Signal & Change Over Time")->property("title").toString(),
                 QStringLiteral("Signal and Change Over Time"));
    }

    // None opened: the newest import; then the latest opened; a pick in the picker stays current
    // when another is opened later, and falls back once it is deleted.
    void theCurrentRecordingFallsBackAndThePickerChoosesIt() {
        library(3);  // Night 3 is the newest import
        QVERIFY(showTab());
        QCOMPARE(textOf("AnalysisRecordingCardName"), QStringLiteral("Night 3"));
        QCOMPARE(textOf("AnalysisRecordingCardLine"), QStringLiteral("10:02 | 1 channel"));
        // Night 1 is the oldest import, yet one opening puts it ahead of the newer Night 3, which
        // has not been opened. The list is edited in place, so the tab learns of it through the
        // notify() that follows.
        app_->recordingList[0].lastOpenedAt = kNow;
        app_->notify(PhoneHomeChange::recordings);
        QTRY_COMPARE(textOf("AnalysisRecordingCardName"), QStringLiteral("Night 1"));

        tap(item("AnalysisRecordingCard"));
        QTRY_VERIFY(shown("AnalysisRecordingPicker"));
        // The row is awaited separately, because the picker being visible does not yet mean that
        // its rows have been made.
        QTRY_VERIFY(item("AnalysisRecording-Night 2") != nullptr);
        tap(item("AnalysisRecording-Night 2"));
        QTRY_COMPARE(textOf("AnalysisRecordingCardName"), QStringLiteral("Night 2"));
        QTRY_VERIFY(!shown("AnalysisRecordingPicker"));

        // Night 3 now has the latest opening, one minute after Night 1, and would win the
        // fall-back. The explicit choice of Night 2 has to hold against it.
        app_->recordingList[2].lastOpenedAt = kNow.addingSeconds(60);
        app_->notify(PhoneHomeChange::recordings);
        // This checks that nothing changes. A polling check would pass at once on the old name, so
        // the change is first given time to arrive.
        QTest::qWait(20);
        QCOMPARE(textOf("AnalysisRecordingCardName"), QStringLiteral("Night 2"));

        // With the chosen recording gone the fall-back decides again: Night 3 was opened at kNow +
        // 60 s and Night 1 at kNow, so Night 3 is next.
        std::erase_if(app_->recordingList,
                      [](const nevo::Recording& r) { return r.displayName == "Night 2"; });
        app_->notify(PhoneHomeChange::recordings);
        QTRY_COMPARE(textOf("AnalysisRecordingCardName"), QStringLiteral("Night 3"));
    }

    // Night 2 is current, with runs at 10, 12 and 11 o'clock, so the rows are 12 and then 11. The
    // run at 13 o'clock is the latest of the four but belongs to Night 1, which shows that the
    // runs are narrowed to the current recording before the two latest are taken.
    void continueShowsTheTwoLatestRuns() {
        library(2);
        const nevo::Recording current = app_->recordingList[1];
        app_->runs = {runOf(1, current, 10), runOf(2, current, 12), runOf(3, current, 11),
                      runOf(4, app_->recordingList[0], 13)};
        QVERIFY(showTab());
        QVERIFY(shown("AnalysisContinueHeader"));
        // The ids are taken by position in `runs`: index 1 is the 12 o'clock run and index 2 the
        // 11 o'clock one.
        const QString first = QStringLiteral("ContinueAnalysisRun-") + nevo::qt::idText(app_->runs[1].id);
        const QString second = QStringLiteral("ContinueAnalysisRun-") + nevo::qt::idText(app_->runs[2].id);
        QVERIFY(shown(first));
        QVERIFY(shown(second));
        // Both positions are mapped to the scene, so the comparison does not depend on the two
        // rows sharing a parent.
        QVERIFY(item(first)->mapToScene({0, 0}).y() < item(second)->mapToScene({0, 0}).y());
        QVERIFY(!item(QStringLiteral("ContinueAnalysisRun-") + nevo::qt::idText(app_->runs[0].id)));
        QVERIFY(!item(QStringLiteral("ContinueAnalysisRun-") + nevo::qt::idText(app_->runs[3].id)));

        // A recording with no saved run: no header and no card.
        app_->runs.resize(0);
        // Saved runs are announced as workspaceRecords, not as recordings as in the other cases.
        app_->notify(PhoneHomeChange::workspaceRecords);
        QTRY_VERIFY(!shown("AnalysisContinueHeader"));
        QVERIFY(!shown("AnalysisContinueCard"));
    }

    // A module row keeps a route for the current recording with the tab's context, exactly, and
    // pushes the module's page with its id; the power spectrum has its own page.
    void aModuleRowPushesItsPageWithTheExactContext() {
        library(1);
        // `r` refers into the fake's list and is read again near the end, so no recording may be
        // added or removed in between.
        nevo::Recording& r = app_->recordingList[0];
        // These values force a clamp: a 30 s window at 95 s would run to 125 s in a recording of
        // 100 s. The expected start is therefore 100 - 30 = 70 s, with the full 30 s kept.
        r.durationSeconds = 100;
        r.viewerWindowSeconds = 30;
        r.lastViewedSeconds = 95;
        r.channels = {nevo::testing::channel(0, "Fp1"), nevo::testing::channel(1, "Fp2"),
                      nevo::testing::channel(2, "Status")};
        // Channel 2 carries trigger codes, so although it is selected it must not be analyzed: the
        // selection {0, 2, 1} has to arrive as {0, 1}.
        r.channels[2].isTriggerStatusChannel = true;
        r.channelCount = 3;
        r.selectedChannelIndexes = {0, 2, 1};
        app_->notify(PhoneHomeChange::recordings);
        QVERIFY(showTab());

        tap(item("AnalysisModule-Spectrogram"));
        waitForStacks();
        QQuickItem* top = stackTop();
        QVERIFY(top);
        // The class name of a type defined in QML carries a generated suffix, so only its
        // beginning can be compared.
        QVERIFY(QString::fromUtf8(top->metaObject()->className()).startsWith("PhoneModuleShellPage"));
        const QString routeId = top->property("routeId").toString();
        QVERIFY(!routeId.isEmpty());
        // A fresh launch has no saved run behind it, hence the empty id;
        // aSavedRunOpensItsModulePage() covers the other case.
        QCOMPARE(top->property("runId").toString(), QString());
        const nevo::compact::PhoneAnalysisRoute* route = compact_->route(routeId);
        QVERIFY(route);
        QCOMPARE(route->module, ResearchAnalysisModule::spectrogram);
        QCOMPARE(compact_->routeModule(routeId), QStringLiteral("Spectrogram"));
        const nevo::AnalysisLaunchContext& c = route->context;
        QCOMPARE(c.recording.id, r.id);
        QCOMPARE(c.origin, nevo::AnalysisLaunchOrigin::viewer);
        QCOMPARE(c.visibleStart, 70.0);
        QCOMPARE(c.visibleDuration, 30.0);
        QVERIFY(c.filterSettings == nevo::FilterSettings::standard);
        QCOMPARE(c.initialChannelIndexes, (std::vector<std::int64_t>{0, 1}));
        QVERIFY(c.scopeKind == nevo::ResearchScopeKind::currentViewerWindow);
        QCOMPARE(c.initialDataSourceID, std::string("raw"));
        QVERIFY(!c.openViewerAt);

        // Back, and the power spectrum: its own page, another route.
        pop(QStringLiteral("TabUnderTest"));
        tap(item("AnalysisModule-Power Spectral Analysis"));
        waitForStacks();
        const QString spectrumId = stackTop()->property("routeId").toString();
        // Each launch gets a route of its own, even for the same recording. A reused id would
        // change the context under a page that was opened earlier.
        QVERIFY(spectrumId != routeId);
        QVERIFY(compact_->routeShowsPowerSpectrum(spectrumId));
        QCOMPARE(
            QString::fromUtf8(stackTop()->metaObject()->className()).startsWith("PhonePowerSpectrumPage"),
            true);
        // The first route is kept as it was.
        QCOMPARE(compact_->route(routeId)->context.visibleStart, 70.0);
    }

    // The Start sheet's launch closes the sheet and pushes the launched module's page.
    void theStartSheetLaunchPushesItsModule() {
        library(1);
        QVERIFY(showTab());
        tap(item("StartAnalysisButton"));
        QTRY_VERIFY(sheetShown("PhoneStartAnalysisSheet"));
        // The sheet's model is driven directly from here on. What is tested is the way from a
        // finished launch to the pushed page, not the sheet's controls.
        auto* launcher =
            popup("PhoneStartAnalysisSheet")->property("launcher").value<PhoneStartAnalysisModel*>();
        QVERIFY(launcher);
        launcher->chooseModule(QStringLiteral("Time-Domain Signal Metrics"));
        QVERIFY(launcher->analyze());
        waitForStacks();
        QTRY_VERIFY(!tabModel()->showsStart());
        const QString routeId = stackTop()->property("routeId").toString();
        QVERIFY(compact_->route(routeId));
        QCOMPARE(compact_->route(routeId)->module, ResearchAnalysisModule::timeDomain);
    }

    // Five recordings give each list something to leave out: three of the five are recent, the
    // groups hold two, one and two, and one name does not match the search.
    void thePickerListsRecentGroupsAndResults() {
        auto subject = subjectNamed(1, "Subject A");
        auto other = subjectNamed(2, "Subject B");
        app_->patientList = {subject, other};
        library(5);
        // The openings run from 300 s before kNow for index 0 to 60 s before it for index 4. The
        // three latest are therefore indexes 4, 3 and 2, in that order.
        for (int i = 0; i < 5; ++i) app_->recordingList[i].lastOpenedAt = kNow.addingSeconds(-60 * (5 - i));
        // Indexes 0 and 1 go to Subject A and index 2 to Subject B. Indexes 3 and 4 keep no
        // subject, which is the count of 2 expected for the group "none".
        app_->recordingList[0].patientID = subject.id;
        app_->recordingList[1].patientID = subject.id;
        app_->recordingList[2].patientID = other.id;
        app_->recordingList[4].displayName = "Day clinic";
        app_->notify(PhoneHomeChange::recordings);
        QVERIFY(showTab());
        tabModel()->choose(nevo::qt::quuid(app_->recordingList[1].id));  // Night 2, Subject A
        tap(item("AnalysisRecordingCard"));
        QTRY_VERIFY(shown("AnalysisRecordingPicker"));
        QObject* sheet = popup("PhoneAnalysisRecordingPickerSheet");
        QVERIFY(sheet);
        auto* picker = sheet->property("picker").value<PhoneAnalysisPickerModel*>();
        QVERIFY(picker);
        // Recent: the three latest opened.
        const QVariantList recent = picker->recent();
        QCOMPARE(recent.size(), 3);
        QCOMPARE(recent[0].toMap()["name"].toString(), QStringLiteral("Day clinic"));
        QCOMPARE(recent[2].toMap()["name"].toString(), QStringLiteral("Night 3"));
        QVERIFY(shown("AnalysisRecordingRecentHeader"));
        // The chosen one's group open, the others closed; "No Subject" last.
        const QVariantList groups = picker->groups();
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].toMap()["title"].toString(), QStringLiteral("Subject A"));
        QCOMPARE(groups[0].toMap()["isOpen"].toBool(), true);
        QCOMPARE(groups[1].toMap()["isOpen"].toBool(), false);
        QCOMPARE(groups[2].toMap()["key"].toString(), QStringLiteral("none"));
        QCOMPARE(groups[2].toMap()["count"].toInt(), 2);
        QVERIFY(item("AnalysisRecording-Night 1") != nullptr);  // in the open group only
        // Opening another group on screen.
        tap(item(QStringLiteral("AnalysisRecordingGroup-none")));
        QTRY_VERIFY(picker->openGroups().contains("none"));
        // A search: the results in place of the browse lists.
        picker->setSearchText(QStringLiteral("  NIGHT "));
        QTRY_VERIFY(shown("AnalysisRecordingResultsHeader"));
        QVERIFY(!shown("AnalysisRecordingRecentHeader"));
        // The search ignores case and outer spaces: "  NIGHT " matches Night 1 to Night 4 and
        // leaves out "Day clinic".
        QCOMPARE(item("AnalysisRecordingResultsHeader")->property("count").toString(), QStringLiteral("4"));
        picker->setSearchText(QStringLiteral("zzz"));
        QTRY_COMPARE(item("AnalysisRecordingResultsHeader")->property("count").toString(),
                     QStringLiteral("0"));
        // A text of spaces only counts as no search and brings the browse lists back, unlike
        // "zzz", which keeps the results header with a count of 0.
        picker->setSearchText(QStringLiteral("   "));
        QTRY_VERIFY(shown("AnalysisRecordingRecentHeader"));
        QVERIFY(!shown("AnalysisRecordingResultsHeader"));
    }

    // A 10,000-character name and a right-to-left one stay on one line, cut, in the card and in
    // the picker; the card's line keeps its 17-point box.
    void longAndRightToLeftNamesStayOnOneLine() {
        library(2);
        app_->recordingList[1].displayName = std::string(10'000, 'W');
        app_->recordingList[0].displayName =
            "\u05D4\u05E7\u05DC\u05D8\u05D4 \u05E9\u05DC \u05DC\u05D9\u05DC\u05D4 "
            "\u05D0\u05E8\u05D5\u05DB\u05D4 \u05DE\u05D0\u05D5\u05D3 "
            "\u05D1\u05DE\u05D9\u05D5\u05D7\u05D3 \u05D5\u05E2\u05D5\u05D3 "
            "\u05D9\u05D5\u05EA\u05E8 \u05D0\u05E8\u05D5\u05DB\u05D4";
        app_->notify(PhoneHomeChange::recordings);
        QVERIFY(showTab());
        // The first pass measures the card with the 10,000-character name, which is current as the
        // newest import. It then chooses the right-to-left name, and the second pass repeats the
        // same measurements on that.
        for (int pass = 0; pass < 2; ++pass) {
            QQuickItem* name = item("AnalysisRecordingCardName");
            QQuickItem* card = item("AnalysisRecordingCard");
            QVERIFY(name && card);
            QCOMPARE(name->property("lineCount").toInt(), 1);
            QVERIFY(name->width() <= card->width());
            // The name's box is 70 / 3, about 23.33 points, high. The tolerance allows for the
            // fraction, while a second line of text would fail the check.
            QVERIFY(qAbs(name->height() - 70.0 / 3.0) < 0.01);
            QVERIFY(qAbs(item("AnalysisRecordingCardLine")->height() - 17.0) < 0.01);
            if (pass == 0) {
                QVERIFY(name->property("truncated").toBool());
                tabModel()->choose(nevo::qt::quuid(app_->recordingList[0].id));
                // U+05D4 is the first character of the right-to-left name. Waiting for it keeps
                // the second pass from measuring the old name again.
                QTRY_VERIFY(textOf("AnalysisRecordingCardName").startsWith(QChar(0x05D4)));
            }
        }
        QVERIFY(item("AnalysisRecordingCardName")->property("truncated").toBool());
        tap(item("AnalysisRecordingCard"));
        QTRY_VERIFY(shown("AnalysisRecordingPicker"));
        // The row's object name is built from the whole recording name, so finding it also shows
        // that the cut is made in drawing and not in the model's text.
        QQuickItem* longRow = item(QStringLiteral("AnalysisRecording-") + QString(10'000, QChar('W')));
        QVERIFY(longRow);
        for (QQuickItem* text : longRow->findChildren<QQuickItem*>())
            if (text->objectName() == QLatin1String("AnalysisRecordingName")) {
                QCOMPARE(text->property("lineCount").toInt(), 1);
                QVERIFY(text->property("truncated").toBool());
                QVERIFY(text->width() < longRow->width());
            }
    }

    // The recording page's Recording Overview and Start Analysis launch push module pages for
    // routes the window keeps, not placeholders.
    void theRecordingPageLaunchesModulePages() {
        library(1);
        app_->recordingList[0].durationSeconds = 600;
        // showTab() is not used, because the scene here is the Home view; the window model is made
        // in the same way.
        compact_ = std::make_unique<CompactWindowModel>(WorkspaceWindowContext{}, partsOver(app_));
        // Set before the scene is made, so that the Home view already finds a recording to present
        // when it appears.
        app_->setRecordingToPresent(app_->recordingList[0].id);
        QVERIFY(show(R"(
            PhoneHomeView {
                objectName: "HomeUnderTest"
            })",
                     {{QStringLiteral("compact"), QVariant::fromValue(compact_.get())}}));
        QTRY_VERIFY(item("PhoneRecordingPageHost") != nullptr);
        waitForStacks();
        auto* page = item("PhoneRecordingPageHost")->property("model").value<PhoneRecordingPageModel*>();
        QVERIFY(page);

        page->openOverview();
        waitForStacks();
        QQuickItem* top = stackTop(QStringLiteral("HomeUnderTest"));
        QVERIFY(top);
        QVERIFY(!QString::fromUtf8(top->metaObject()->className()).startsWith("PhonePlaceholderPage"));
        const QString overviewId = top->property("routeId").toString();
        const nevo::compact::PhoneAnalysisRoute* overview = compact_->route(overviewId);
        QVERIFY(overview);
        QCOMPARE(overview->module, ResearchAnalysisModule::recordingOverview);
        // The expected context comes from the shared overviewContext(), so the test follows that
        // function's rules and checks that the route carries its result unchanged.
        const auto expected = nevo::compact::overviewContext(app_->recordingList[0]);
        QCOMPARE(overview->context.visibleDuration, expected.visibleDuration);
        QCOMPARE(overview->context.initialChannelIndexes, expected.initialChannelIndexes);
        QVERIFY(overview->context.scopeKind == expected.scopeKind);

        pop(QStringLiteral("HomeUnderTest"));
        // Going back has to leave the page model's pending push empty before the second launch is
        // tried; otherwise the old request would still be standing.
        QTRY_COMPARE(page->push().value(QStringLiteral("kind")).toString(), QString());

        page->startAnalysis();
        QTRY_VERIFY(sheetShown("PhoneStartAnalysisSheet"));
        auto* launcher =
            popup("PhoneStartAnalysisSheet")->property("launcher").value<PhoneStartAnalysisModel*>();
        QVERIFY(launcher);
        launcher->chooseModule(QStringLiteral("Band Power Timeline"));
        QVERIFY(launcher->analyze());
        waitForStacks();
        top = stackTop(QStringLiteral("HomeUnderTest"));
        const QString launchedId = top->property("routeId").toString();
        QVERIFY(compact_->route(launchedId));
        QCOMPARE(compact_->route(launchedId)->module, ResearchAnalysisModule::bandPowerTimeline);
        // The route's id is the page's own launch, kept as it was made.
        QCOMPARE(nevo::qt::idText(page->pushedRoute()->id), launchedId);
    }

    // A verified saved run opens its module's page with the run's id.
    void aSavedRunOpensItsModulePage() {
        // The run is made from this very recording with channels 0 and 1. Both have to be in the
        // fake application, since the page is given nothing but the run's id.
        const auto recording = nevo::testing::sectionRecording(1, "Night", 120, 1'700'000'000);
        app_->recordingList = {recording};
        const auto run = nevo::testing::sealedSpectrumRun(recording, {0, 1});
        app_->runs = {run};
        compact_ = std::make_unique<CompactWindowModel>(WorkspaceWindowContext{}, partsOver(app_));
        QVERIFY(
            show("PhoneSavedRunPage {}", {{QStringLiteral("runId"), nevo::qt::idText(run.id)},
                                          {QStringLiteral("compact"), QVariant::fromValue(compact_.get())}}));
        // Opening the run takes an unknown number of event-loop turns, so it gets up to 400 of
        // them and the check below reports a page that did not come.
        for (int i = 0; i < 400 && !item("SavedRunResultPage"); ++i) settle();
        QQuickItem* result = item("SavedRunResultPage");
        QVERIFY(result);
        // The named item is a holder; the module's page itself is in its `item` property.
        auto* page = result->property("item").value<QQuickItem*>();
        QVERIFY(page);
        QCOMPARE(page->property("runId").toString(), nevo::qt::idText(run.id));
        const auto* route = compact_->route(page->property("routeId").toString());
        QVERIFY(route);
        QCOMPARE(route->module, ResearchAnalysisModule::powerSpectrum);
        QCOMPARE(route->context.recording.id, recording.id);
    }
};

// The test class is declared in this source file, so the moc output has to be included here, after
// the class.
NEVOSCAN_QTEST_MAIN(CompactAnalysisTabTest)
#include "tst_compact_analysis_tab.moc"
