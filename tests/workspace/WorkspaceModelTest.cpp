/*
 * Drives a WorkspaceModel through its public calls and reads back tabs, selection, sessions and
 * notices. Opening a new tab checks the limit of its kind, adds a record and selects it; selection
 * and comparison tabs also get viewer sessions, seeded from a source session if one is passed.
 * Closing gives up what belonged to the tab and picks another tab if it was the selected one. The
 * visible order is Home, the pinned tabs, then the rest, which follows a stored order once a move
 * or an unpin has written one. Tests that watch callbacks pass in a Recorder's hooks.
 */
#include "workspace/WorkspaceModel.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "model/quality/ChannelReviews.h"

namespace nevo::workspace {
namespace {

using Tab = WorkspaceTab;

// Collects what the model reports through its hooks. The lambdas hold `this`, so a Recorder must
// stay in place and outlive the model's use of them; the tests declare it before the model for
// that reason.
struct Recorder {
    std::vector<std::string> announcements;
    int closePanels = 0;
    std::vector<WorkspacePublished> changes;

    WorkspaceModelHooks hooks() {
        return {[this](WorkspacePublished p) { changes.push_back(p); },
                [this](const std::string& text) { announcements.push_back(text); },
                [this] { ++closePanels; }};
    }
};

// Random identifiers, so the recordings made from them are distinct and each one takes a tab of
// its own.
std::vector<Uuid> ids(int n) {
    std::vector<Uuid> out;
    for (int i = 0; i < n; ++i) out.push_back(Uuid::random());
    return out;
}

// Builds on the batch handoff request and replaces its key and recordings. The key decides whether
// a request opens a tab or selects an open one. `recordingID` ties the page to a recording for
// pruning, while `anchor` does not.
WorkspacePageRequest pageRequest(const std::string& key, std::optional<Uuid> recordingID = std::nullopt,
                                 std::optional<Uuid> anchor = std::nullopt) {
    auto request = WorkspacePageRequest::batchHandoff();
    request.key = key;
    request.recordingID = recordingID;
    request.anchorRecordingID = anchor;
    return request;
}

// The contract's output channels become the traces of a cleaned-run tab, and the presence of
// `icaRemoval` decides its title. A default PreprocessingRun has no contract, a case that is
// tested separately.
PreprocessingRun runWithOutputs(std::vector<std::int64_t> channels, bool ica) {
    PreprocessingRun run;
    run.inputContract = PreprocessingInputContract{};
    run.inputContract->outputChannelIndexes = std::move(channels);
    if (ica) run.icaRemoval = PreprocessingICARemoval{};
    return run;
}

Recording recordingWith(const Uuid& id) {
    Recording r;
    r.id = id;
    return r;
}

// ---- records and the state at creation -------------------------------------------------------

TEST(WorkspaceModelTest, NewWindowShowsHomeWithLibraryAndPanelsAndNoTabs) {
    WorkspaceModel model;
    EXPECT_EQ(model.selectedTab(), Tab::home());
    EXPECT_EQ(model.homeSection(), HomeSection::library);
    EXPECT_TRUE(model.isSidebarVisible());
    EXPECT_TRUE(model.isInspectorVisible());
    EXPECT_FALSE(model.isShowingShortcuts());
    EXPECT_FALSE(model.isImporterPresented());
    EXPECT_TRUE(model.searchText().empty());
    EXPECT_EQ(model.librarySort(), (LibrarySort{LibrarySort::Column::imported, false}));
    EXPECT_EQ(model.visibleTabs(), std::vector<Tab>{Tab::home()});
    EXPECT_FALSE(model.tabLimitNotice());
    EXPECT_FALSE(model.movedOrder());
    EXPECT_TRUE(model.sessions().empty());
}

TEST(WorkspaceModelTest, TabsAreEqualByCaseAndIdentifierAndHashAsKeys) {
    const auto id = Uuid::random();
    EXPECT_EQ(Tab::home(), Tab::home());
    EXPECT_NE(Tab::recording(id), Tab::selection(id));
    // Four entries with one duplicate make three: the recording and selection tabs share an
    // identifier but differ in kind, so neither replaces the other.
    const std::unordered_set<Tab> set{Tab::recording(id), Tab::selection(id), Tab::home(),
                                      Tab::recording(id)};
    EXPECT_EQ(set.size(), 3u);
    for (const auto& tab : {Tab::home(), Tab::recording(id), Tab::page(id)})
        EXPECT_EQ(Tab::fromKey(tab.key()), tab) << tab.key();
    // A known kind with a bad identifier and an unknown kind with a good one both give an empty
    // result, so a key must be right in both halves.
    EXPECT_FALSE(Tab::fromKey("recording:not-a-uuid"));
    EXPECT_FALSE(Tab::fromKey("window:" + id.text()));
}

TEST(WorkspaceModelTest, HomeSectionsComeOnlyFromTheirExactRawValues) {
    EXPECT_EQ(homeSectionFromRaw("User Guide"), HomeSection::userGuide);
    EXPECT_EQ(homeSectionFromRaw("Library"), HomeSection::library);
    // Near misses in case, inner space, trailing space and length: the lookup neither trims nor
    // folds its input.
    for (const auto* text : {"user guide", "UserGuide", "", "Library ", "library"})
        EXPECT_FALSE(homeSectionFromRaw(text)) << text;
}

// ---- tab limits ------------------------------------------------------------------------------

struct LimitCase {
    WorkspaceTabKind kind;
    int limit;
    // The visible text without the "Tab limit reached. " that the announcement puts in front of
    // it.
    std::string message;
};

class TabLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Opens one more tab of the kind; true when it opened.
bool openOne(WorkspaceModel& model, WorkspaceTabKind kind, const Uuid& recording) {
    // Each call must ask for a tab that is not open yet, or the model would select the old one and
    // the count would stand still. Random recordings, trace names and page keys see to that. A
    // comparison needs no such care, because the same pair opens a new tab each time.
    switch (kind) {
        case WorkspaceTabKind::recording:
            return model.openRecordingTab(Uuid::random());
        case WorkspaceTabKind::temporary:
            return model.openSelectionTab(recording, {Uuid::random().text()}, {1}).has_value();
        case WorkspaceTabKind::comparison:
            return model.openComparisonTab(recording, recording).has_value();
        case WorkspaceTabKind::page: {
            // The result of openPage is not used here, so success is read from the growth of the
            // page list: a refused request leaves the count as it was.
            const auto before = model.pageTabs().size();
            model.openPage(pageRequest(Uuid::random().text()));
            return model.pageTabs().size() > before;
        }
    }
    // Reached only for a value outside the four kinds; it gives the function a result on that path
    // too.
    return false;
}

// Fills one kind to its limit, then asks twice more. For comparisons that is three that open, a
// fourth refused with the first notice and a fifth refused with the second.
TEST_P(TabLimitTest, RefusesTheTabPastTheLimitWithANewNoticeEachTime) {
    const auto& c = GetParam();
    Recorder recorder;
    WorkspaceModel model(recorder.hooks());
    const auto recording = Uuid::random();
    for (int i = 0; i < c.limit; ++i) ASSERT_TRUE(openOne(model, c.kind, recording)) << i;
    EXPECT_FALSE(model.tabLimitNotice());

    const auto selected = model.selectedTab();
    EXPECT_FALSE(openOne(model, c.kind, recording));
    // A refused open must leave the user on the tab they were on.
    EXPECT_EQ(model.selectedTab(), selected);
    ASSERT_TRUE(model.tabLimitNotice());
    EXPECT_EQ(model.tabLimitNotice()->kind, c.kind);
    EXPECT_EQ(tabLimitMessage(*model.tabLimitNotice()), c.message);
    ASSERT_EQ(recorder.announcements.size(), 1u);
    EXPECT_EQ(recorder.announcements[0], "Tab limit reached. " + c.message);

    // The text is the same for both refusals, so the identifier is what tells a second notice from
    // the first one still standing.
    const auto first = model.tabLimitNotice()->id;
    EXPECT_FALSE(openOne(model, c.kind, recording));
    EXPECT_NE(model.tabLimitNotice()->id, first);
    EXPECT_EQ(recorder.announcements.size(), 2u);

    // The other kinds are counted apart.
    for (const auto other : allWorkspaceTabKinds) {
        if (other != c.kind) {
            // None of the other kinds has a tab open here, so each must still have room although
            // this kind is full.
            EXPECT_TRUE(model.checkTabLimit(other));
        }
    }
}

// One entry per kind. The number in `message` repeats `limit` as text, so a changed limit has to
// be changed in both places.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TabLimitTest,
    ::testing::Values(LimitCase{WorkspaceTabKind::recording, 12,
                                "You can have up to 12 recordings open. Close one to open another."},
                      LimitCase{WorkspaceTabKind::temporary, 6,
                                "You can have up to 6 temporary tabs open. Close one to open another."},
                      LimitCase{WorkspaceTabKind::comparison, 3,
                                "You can have up to 3 comparisons open. Close one to open another."},
                      LimitCase{WorkspaceTabKind::page, 8,
                                "You can have up to 8 page tabs open. Close one to open another."}));

TEST(WorkspaceModelTest, AnOpenRecordingIsSelectedAgainEvenAtTheLimitAndMovesToAStartTime) {
    WorkspaceModel model;
    const auto recordings = ids(12);
    for (const auto& id : recordings) ASSERT_TRUE(model.openRecordingTab(id));
    // Twelve are open already, which is the limit. Finding the open tab has to come before the
    // limit check, or this call would be refused and raise a notice.
    EXPECT_TRUE(model.openRecordingTab(recordings[3]));
    EXPECT_EQ(model.selectedTab(), Tab::recording(recordings[3]));
    EXPECT_EQ(model.openRecordingIDs().size(), 12u);
    EXPECT_FALSE(model.tabLimitNotice());
    EXPECT_FALSE(model.sessions().contains(recordings[3]));  // no start time, no session

    // A start time is written into the recording's session even though its tab is already open.
    // The later call without one must not reset 42.5 to 0.
    EXPECT_TRUE(model.openRecordingTab(recordings[5], 42.5));
    EXPECT_EQ(model.session(recordings[5])->currentTime, 42.5);
    EXPECT_TRUE(model.openRecordingTab(recordings[5]));
    EXPECT_EQ(model.session(recordings[5])->currentTime, 42.5);  // kept without a start time
}

TEST(WorkspaceModelTest, SelectingATabWithoutRecordChangesNothing) {
    WorkspaceModel model;
    const auto a = Uuid::random();
    model.openRecordingTab(a);
    // Three of these four reuse the identifier of the open recording under another kind, so a
    // lookup by identifier alone would wrongly accept them.
    for (const auto& tab :
         {Tab::recording(Uuid::random()), Tab::selection(a), Tab::compare(a), Tab::page(a)}) {
        model.selectTab(tab);
        EXPECT_EQ(model.selectedTab(), Tab::recording(a));
    }
    model.selectTab(Tab::home());
    EXPECT_EQ(model.selectedTab(), Tab::home());
}

TEST(WorkspaceModelTest, AnEqualPageKeyReselectsItsTabEvenWithEightOpen) {
    Recorder recorder;
    WorkspaceModel model(recorder.hooks());
    for (int i = 0; i < 8; ++i) model.openPage(pageRequest("page-" + std::to_string(i)));
    ASSERT_EQ(model.pageTabs().size(), 8u);
    const auto third = model.pageTabs()[2];
    // The key matches the third page, so its tab is selected at the limit without a notice.
    // "page-8" below is a new key and is refused.
    model.openPage(pageRequest("page-2"));
    EXPECT_EQ(model.selectedTab(), Tab::page(third.id));
    EXPECT_EQ(model.pageTabs().size(), 8u);
    EXPECT_FALSE(model.tabLimitNotice());

    model.openPage(pageRequest("page-8"));
    EXPECT_EQ(model.pageTabs().size(), 8u);
    ASSERT_TRUE(model.tabLimitNotice());
    EXPECT_EQ(model.tabLimitNotice()->kind, WorkspaceTabKind::page);
    // Every request closes the open panels first, refused or not.
    EXPECT_EQ(recorder.closePanels, 10);
}

// The origin is the tab selected at the moment of the request, and closing the page returns to it.
// It has to be recorded before the new page takes the selection.
TEST(WorkspaceModelTest, APageRemembersTheTabItWasOpenedFrom) {
    WorkspaceModel model;
    model.openPage(pageRequest("from-home"));
    EXPECT_EQ(model.pageTabs()[0].origin, Tab::home());
    const auto a = Uuid::random();
    model.openRecordingTab(a);
    model.openPage(pageRequest("from-a"));
    EXPECT_EQ(model.pageTabs()[1].origin, Tab::recording(a));
    EXPECT_EQ(model.selectedTab(), Tab::page(model.pageTabs()[1].id));
}

// ---- closing ---------------------------------------------------------------------------------

struct ThreeRecordings {
    WorkspaceModel model;
    Uuid a = Uuid::random(), b = Uuid::random(), c = Uuid::random();
    // Opened in the order A, B, C, which is also their visible order. Each open selects its tab,
    // so C is selected when a test starts.
    ThreeRecordings() {
        for (const auto& id : {a, b, c}) model.openRecordingTab(id);
    }
};

// B closes to C on its right. C is then last, so it closes to A on its left, and with A gone only
// Home remains. The step to A is the one that shows the fallback from next to previous.
TEST(WorkspaceModelTest, ClosingTheSelectedRecordingSelectsTheNextThenThePreviousThenHome) {
    ThreeRecordings w;
    w.model.selectTab(Tab::recording(w.b));
    w.model.closeRecordingTab(w.b);
    EXPECT_EQ(w.model.selectedTab(), Tab::recording(w.c));
    w.model.closeRecordingTab(w.c);
    EXPECT_EQ(w.model.selectedTab(), Tab::recording(w.a));
    w.model.closeRecordingTab(w.a);
    EXPECT_EQ(w.model.selectedTab(), Tab::home());
}

TEST(WorkspaceModelTest, ClosingATabThatIsNotSelectedKeepsTheSelection) {
    ThreeRecordings w;
    // The comma runs openPage first and then reads the identifier of the page it added, which lets
    // the result be const.
    const auto page = (w.model.openPage(pageRequest("p")), w.model.pageTabs()[0].id);
    w.model.selectTab(Tab::recording(w.a));
    w.model.closeRecordingTab(w.c);
    w.model.closePageTab(page);
    EXPECT_EQ(w.model.selectedTab(), Tab::recording(w.a));
}

TEST(WorkspaceModelTest, ClosingARecordingSelectsItsSelectionTabWhichStaysOpen) {
    ThreeRecordings w;
    // The new tab stands in A's group and takes the selection, so A has to be selected again
    // before closing it can show where the selection goes.
    const auto selection = *w.model.openSelectionTab(w.a, {"channel-1"}, {1});
    w.model.selectTab(Tab::recording(w.a));
    w.model.closeRecordingTab(w.a);
    EXPECT_EQ(w.model.selectedTab(), Tab::selection(selection));
    EXPECT_TRUE(w.model.selectionTab(selection));
}

// The parent recording is preferred while its tab is open, even if another tab stands nearer. The
// second half removes the parent first to reach the fallback.
TEST(WorkspaceModelTest, ClosingASelectionTabReturnsToItsRecordingElseItsLeftNeighbour) {
    ThreeRecordings w;
    const auto ofA = *w.model.openSelectionTab(w.a, {"channel-1"}, {1});
    w.model.closeSelectionTab(ofA);
    EXPECT_EQ(w.model.selectedTab(), Tab::recording(w.a));

    // Its recording closed: the tab on its left, B (the tab stands after all recording groups).
    const auto ofC = *w.model.openSelectionTab(w.c, {"channel-2"}, {2});
    // The selection tab is selected at this point, so closing its recording moves nothing. The
    // order is now Home, A, B, tab, which makes B the left neighbour.
    w.model.closeRecordingTab(w.c);
    ASSERT_EQ(w.model.selectedTab(), Tab::selection(ofC));
    w.model.closeSelectionTab(ofC);
    EXPECT_EQ(w.model.selectedTab(), Tab::recording(w.b));
    // The session is stored under the tab's identifier and must go with the tab, or it would stay
    // in the map without an owner.
    EXPECT_FALSE(w.model.sessions().contains(ofC));
}

TEST(WorkspaceModelTest, ClosingAPageReturnsToItsOriginElseItsLeftNeighbourElseHome) {
    ThreeRecordings w;
    // Makes A the origin of p1. Closing p1 selects A again, so p2 further down gets A as its
    // origin as well.
    w.model.selectTab(Tab::recording(w.a));
    w.model.openPage(pageRequest("p1"));
    const auto p1 = w.model.pageTabs()[0].id;
    w.model.closePageTab(p1);
    EXPECT_EQ(w.model.selectedTab(), Tab::recording(w.a));

    // Origin A closed meanwhile: the tab on the page's left (C, the last recording).
    w.model.openPage(pageRequest("p2"));
    // Index 0 is p2, since p1 has been closed and taken out of the list.
    const auto p2 = w.model.pageTabs()[0].id;
    w.model.closeRecordingTab(w.a);
    w.model.closePageTab(p2);
    EXPECT_EQ(w.model.selectedTab(), Tab::recording(w.c));

    // First after Home with its origin gone: Home.
    WorkspaceModel single;
    const auto r = Uuid::random();
    single.openRecordingTab(r);
    single.openPage(pageRequest("p3"));
    // Position 0 is the first place after Home, because Home itself is not counted. The page then
    // has no other tab on its left once its origin is closed.
    single.moveTabTo(Tab::page(single.pageTabs()[0].id), 0);
    single.closeRecordingTab(r);
    single.closePageTab(single.pageTabs()[0].id);
    EXPECT_EQ(single.selectedTab(), Tab::home());
}

TEST(WorkspaceModelTest, ClosingAComparisonOpensItsLeftRecordingWhereItsLeftSideWas) {
    WorkspaceModel model;
    const auto left = Uuid::random(), right = Uuid::random();
    const auto compare = *model.openComparisonTab(left, right);
    // Moves the left side's own session, not that of the recording. Neither recording has a tab
    // yet, so closing must open the left one and carry the time 73 over to it.
    model.session(model.compareTab(compare)->leftSessionID)->currentTime = 73.0;
    model.closeComparison(compare);
    EXPECT_EQ(model.selectedTab(), Tab::recording(left));
    EXPECT_EQ(model.session(left)->currentTime, 73.0);
    EXPECT_TRUE(model.compareTabs().empty());
    // The one that remains belongs to the reopened left recording.
    EXPECT_EQ(model.sessions().size(), 1u);  // both sides' sessions went
}

TEST(WorkspaceModelTest, ClosingAComparisonWithTwelveRecordingsOpenGoesHomeWithoutNotice) {
    WorkspaceModel model;
    for (const auto& id : ids(12)) model.openRecordingTab(id);
    // The left recording is a fresh one and not among the twelve, so reopening it on close would
    // need a thirteenth tab. The close must go through all the same, ending at Home without a
    // message about a limit the user did not run into.
    const auto compare = *model.openComparisonTab(Uuid::random(), Uuid::random());
    model.closeComparison(compare);
    EXPECT_EQ(model.selectedTab(), Tab::home());
    EXPECT_FALSE(model.tabLimitNotice());
    EXPECT_EQ(model.openRecordingIDs().size(), 12u);
}

// closeSelectedTab skips pinned tabs and Home. The close functions for one kind ignore the pin and
// remove it, so a caller that wants pins respected has to go through the command.
TEST(WorkspaceModelTest, TheCloseCommandLeavesPinnedTabsAndHomeButClosingByKindUnpins) {
    ThreeRecordings w;
    w.model.closeSelectedTab();  // C is selected
    EXPECT_EQ(w.model.openRecordingIDs().size(), 2u);
    // A and B are left after C was closed. Pinning B makes the command below do nothing, so the
    // count stays at 2.
    w.model.pinTab(Tab::recording(w.b));
    w.model.selectTab(Tab::recording(w.b));
    w.model.closeSelectedTab();
    EXPECT_EQ(w.model.openRecordingIDs().size(), 2u);
    w.model.selectTab(Tab::home());
    w.model.closeSelectedTab();
    EXPECT_EQ(w.model.selectedTab(), Tab::home());

    w.model.closeRecordingTab(w.b);
    EXPECT_TRUE(w.model.pinnedTabs().empty());
}

TEST(WorkspaceModelTest, ClosingAnyTabClearsTheLimitNotice) {
    WorkspaceModel model;
    const auto r = Uuid::random();
    model.openRecordingTab(r);
    // Both sides show the recording that is already open, so closing this comparison later selects
    // that tab and does not need another one from the full set.
    const auto compare = *model.openComparisonTab(r, r);
    model.openPage(pageRequest("p"));
    const auto selection = *model.openSelectionTab(r, {"channel-0"}, {0});
    // The recording comes last because the selection tab and the comparison both refer to it. The
    // page identifier is looked up when its closer runs, not when the list is built.
    const std::vector<std::function<void()>> closers{
        [&] { model.closeSelectionTab(selection); }, [&] { model.closePageTab(model.pageTabs()[0].id); },
        [&] { model.closeComparison(compare); }, [&] { model.closeRecordingTab(r); }};
    for (std::size_t i = 0; i < closers.size(); ++i) {
        model.checkTabLimit(WorkspaceTabKind::recording);
        // Raises the notice again for each closer. In the first round one recording is open, so
        // eleven more fit and the twelfth attempt is refused, which ends the loop. If a notice
        // already stands, the loop does not run.
        for (int k = 0; k < 12 && !model.tabLimitNotice(); ++k) model.openRecordingTab(Uuid::random());
        model.openRecordingTab(Uuid::random());
        ASSERT_TRUE(model.tabLimitNotice()) << i;
        closers[i]();
        EXPECT_FALSE(model.tabLimitNotice()) << i;
    }
}

// ---- selection, cleaned-run and comparison tabs ----------------------------------------------

TEST(WorkspaceModelTest, TheSameTracesInAnyOrderSelectTheOpenTabWithoutConsultingTheLimit) {
    WorkspaceModel model;
    const auto r = Uuid::random();
    const auto first = *model.openSelectionTab(r, {"channel-1", "channel-2"}, {1, 2});
    // With the first tab these five make six, the limit for temporary tabs, so the next call
    // succeeds only if it finds the open tab.
    for (int i = 0; i < 5; ++i) model.openSelectionTab(r, {"channel-" + std::to_string(10 + i)}, {10 + i});
    ASSERT_EQ(model.selectionTabs().size(), 6u);
    // Order, the repeated "channel-2" and the empty channel list make no difference: tabs are
    // matched by recording and set of traces.
    EXPECT_EQ(model.openSelectionTab(r, {"channel-2", "channel-1", "channel-2"}, {}), first);
    EXPECT_EQ(model.selectedTab(), Tab::selection(first));
    EXPECT_FALSE(model.tabLimitNotice());
    // Without traces there is nothing to show, so no tab opens even though a channel index is
    // given.
    EXPECT_FALSE(model.openSelectionTab(r, {}, {1}));
    // A new set of traces, and so a seventh tab, which is refused with a notice.
    EXPECT_FALSE(model.openSelectionTab(r, {"channel-99"}, {99}));
    EXPECT_TRUE(model.tabLimitNotice());
}

// A selection tab starts from the viewing state of its source, then gets a row filter for its own
// traces. The source's selected traces and rows per screen are set here to show that they stay
// behind.
TEST(WorkspaceModelTest, ASelectionTabSeedsItsSessionFromTheSourceAndFiltersItsRows) {
    WorkspaceModel model;
    const auto r = Uuid::random();
    ViewerSession source;
    source.currentTime = 12;
    source.gain = 2;
    source.selectedTraceIDs = {"channel-1"};
    source.rowsPerScreen = 4;
    const auto id = *model.openSelectionTab(r, {"channel-3", "channel-1"}, {3, 1}, &source);
    const auto& session = *model.sessions().at(id);
    EXPECT_EQ(session.currentTime, 12);
    EXPECT_EQ(session.gain, 2);
    // The source did not have this flag set; seeding the session turns it on.
    EXPECT_TRUE(session.didApplyOpeningFilter);
    EXPECT_TRUE(session.selectedTraceIDs.empty());
    EXPECT_FALSE(session.rowsPerScreen);
    EXPECT_EQ(session.rowFilter, (ViewerRowFilter{{"channel-1", "channel-3"}, {1, 3}}));
    // The record keeps the traces in the order the caller gave, 3 before 1, while the filter above
    // compares equal to the ascending form.
    EXPECT_EQ(model.selectionTab(id)->traceIDs, (std::vector<std::string>{"channel-3", "channel-1"}));
}

// The tab's traces are derived from the run's output channels, each index n giving "channel-n".
// The run's identifier is what finds an open tab again, so the recording passed the second time
// has no effect.
TEST(WorkspaceModelTest, CleanedRunTabsTakeTheRunsOutputChannelsAndTitle) {
    WorkspaceModel model;
    const auto r = Uuid::random();
    const auto ica = runWithOutputs({0, 2, 5}, true);
    const auto id = *model.openCleanedRunTab(r, ica);
    const auto* tab = model.selectionTab(id);
    EXPECT_EQ(tab->traceIDs, (std::vector<std::string>{"channel-0", "channel-2", "channel-5"}));
    EXPECT_EQ(tab->cleanedTitle, "ICA cleaned");
    EXPECT_EQ(tab->cleanedRunID, ica.id);
    EXPECT_EQ(model.sessions().at(id)->rowFilter,
              (ViewerRowFilter{{"channel-0", "channel-2", "channel-5"}, {0, 2, 5}}));
    EXPECT_EQ(model.sessions().at(id)->cleanedRunID, ica.id);

    // The same run again selects its tab, whatever recording is passed.
    model.selectTab(Tab::home());
    EXPECT_EQ(model.openCleanedRunTab(Uuid::random(), ica), id);
    EXPECT_EQ(model.selectedTab(), Tab::selection(id));

    // A second run has its own identifier and gets its own tab. Without ICA removal the title is
    // "Preprocessed".
    EXPECT_EQ(model.selectionTab(*model.openCleanedRunTab(r, runWithOutputs({1}, false)))->cleanedTitle,
              "Preprocessed");
    // A run without an input contract and one with no output channels both name no traces, so
    // neither opens a tab. These refusals are not about the limit and raise no notice.
    PreprocessingRun noContract;
    EXPECT_FALSE(model.openCleanedRunTab(r, noContract));
    EXPECT_FALSE(model.openCleanedRunTab(r, runWithOutputs({}, false)));
    EXPECT_FALSE(model.tabLimitNotice());
    EXPECT_EQ(model.selectionTabs().size(), 2u);
}

TEST(WorkspaceModelTest, ComparisonSidesAreSeededFromTheSource) {
    WorkspaceModel model;
    const auto a = Uuid::random(), b = Uuid::random();
    ViewerSession source;
    source.currentTime = 30;
    source.windowDuration = 20;
    source.gain = 1.5;
    source.filterSettings = FilterSettings::opening(1.0);

    // With the same recording on both sides, both sessions take the whole viewing state, the time
    // 30 and the filter included.
    const auto same = *model.openComparisonTab(a, a, &source);
    const auto* sameTab = model.compareTab(same);
    EXPECT_EQ(*model.session(sameTab->leftSessionID), *model.session(sameTab->rightSessionID));
    EXPECT_EQ(model.session(sameTab->rightSessionID)->currentTime, 30);

    // With two recordings the right side takes the window of 20 and the gain of 1.5, but starts at
    // time 0 without the source's filter and with the opening filter not yet applied.
    const auto two = *model.openComparisonTab(a, b, &source);
    const auto* twoTab = model.compareTab(two);
    // The side has a session identifier of its own, so moving in the comparison does not move the
    // recording's own tab.
    EXPECT_NE(twoTab->leftSessionID, a);
    const auto right = model.session(twoTab->rightSessionID);
    EXPECT_EQ(right->currentTime, 0);
    EXPECT_EQ(right->windowDuration, 20);
    EXPECT_EQ(right->gain, 1.5);
    EXPECT_FALSE(right->filterSettings);
    EXPECT_FALSE(right->didApplyOpeningFilter);

    // The same pair again is a new tab; the fourth is refused.
    EXPECT_TRUE(model.openComparisonTab(a, b));
    // The tabs opened as `same` and `two` and the repeated pair make three, the limit for
    // comparisons.
    EXPECT_FALSE(model.openComparisonTab(a, b));
    EXPECT_EQ(model.compareTabs().size(), 3u);
}

TEST(WorkspaceModelTest, ReplacingASideGivesItAFreshSessionAndKeepsTheLink) {
    WorkspaceModel model;
    const auto a = Uuid::random(), b = Uuid::random(), c = Uuid::random();
    const auto id = *model.openComparisonTab(a, b);
    // A copy of the record, not a pointer to it, so it still holds the old state after the side is
    // replaced.
    const auto before = *model.compareTab(id);
    // The left side gets values that differ from those of a new session, so what the replaced
    // right side takes over can be told from defaults.
    auto left = model.session(before.leftSessionID);
    left->windowDuration = 15;
    left->gain = 3;
    left->currentTime = 40;
    const auto link = model.compareLink(id);
    // Sync is switched off before the swap, and the link itself is compared afterwards: the tab
    // must keep the same link object and so the user's choice.
    link->isSyncOn = false;

    model.replaceComparisonSide(id, true, b);  // already shown: nothing
    EXPECT_EQ(*model.compareTab(id), before);

    // `true` names the right side. It drops its old session and gets a new one with window 15 and
    // gain 3 from the left side, but at time 0 and not at the left side's 40.
    model.replaceComparisonSide(id, true, c);
    const auto after = *model.compareTab(id);
    EXPECT_EQ(after.rightRecordingID, c);
    EXPECT_NE(after.rightSessionID, before.rightSessionID);
    EXPECT_FALSE(model.sessions().contains(before.rightSessionID));
    const auto right = model.sessions().at(after.rightSessionID);
    EXPECT_EQ(right->currentTime, 0);
    EXPECT_EQ(right->windowDuration, 15);
    EXPECT_EQ(right->gain, 3);
    // Compares the pointers: the untouched side keeps its session object, so whoever holds it goes
    // on seeing live state.
    EXPECT_EQ(model.session(after.leftSessionID), left);
    EXPECT_EQ(model.compareLink(id), link);
    EXPECT_EQ(model.compareTabs()[0].id, id);

    model.replaceComparisonSide(Uuid::random(), false, c);  // unknown tab: nothing
    EXPECT_EQ(*model.compareTab(id), after);
}

TEST(WorkspaceModelTest, ReleasingAComparisonDropsItsSessionsLinkPinsAndNotice) {
    WorkspaceModel model;
    const auto id = *model.openComparisonTab(Uuid::random(), Uuid::random());
    // Copied because the release below takes the record itself, and its session identifiers are
    // needed afterwards to look for leftovers.
    const auto tab = *model.compareTab(id);
    // Asks for the link before the release, as the check below is about the link being gone from
    // the map.
    model.compareLink(id);
    model.pinTab(Tab::compare(id));
    // One comparison is open, two more reach the limit of three and the last is refused, which
    // raises the notice that the release has to clear.
    for (int i = 0; i < 3; ++i) model.openComparisonTab(tab.leftRecordingID, tab.rightRecordingID);
    ASSERT_TRUE(model.tabLimitNotice());
    model.releaseComparisonState(tab);
    EXPECT_FALSE(model.sessions().contains(tab.leftSessionID));
    EXPECT_FALSE(model.sessions().contains(tab.rightSessionID));
    EXPECT_FALSE(model.compareLinks().contains(id));
    EXPECT_TRUE(model.pinnedTabs().empty());
    EXPECT_FALSE(model.tabLimitNotice());
    EXPECT_TRUE(model.compareTab(id));  // the record is the caller's to remove
}

// ---- order, pinning and moving ---------------------------------------------------------------

TEST(WorkspaceModelTest, TemporaryTabsStandInTheirRecordingsGroup) {
    WorkspaceModel model;
    const auto a = Uuid::random(), b = Uuid::random();
    model.openRecordingTab(a);
    model.openRecordingTab(b);
    // B is on the left, and the left recording is the parent of a comparison. The tab therefore
    // stands behind B although it was opened before A's selection tab, which is listed ahead of
    // it.
    const auto compare = *model.openComparisonTab(b, a);
    const auto selection = *model.openSelectionTab(a, {"channel-1"}, {1});
    model.openPage(pageRequest("free"));
    const auto page = model.pageTabs()[0].id;
    EXPECT_EQ(model.visibleTabs(),
              (std::vector<Tab>{Tab::home(), Tab::recording(a), Tab::selection(selection), Tab::recording(b),
                                Tab::compare(compare), Tab::page(page)}));
    EXPECT_EQ(model.parentRecordingTab(Tab::compare(compare)), Tab::recording(b));
    // A free page has no parent and stands after the recording groups; a recording is the head of
    // a group and has no parent either.
    EXPECT_FALSE(model.parentRecordingTab(Tab::page(page)));
    EXPECT_FALSE(model.parentRecordingTab(Tab::recording(a)));
}

TEST(WorkspaceModelTest, PinningAndUnpinningReturnsATabToItsPlace) {
    WorkspaceModel model;
    const auto a = Uuid::random(), b = Uuid::random();
    model.openRecordingTab(a);
    model.openRecordingTab(b);
    const auto selection = Tab::selection(*model.openSelectionTab(a, {"channel-1"}, {1}));
    // A pinned tab leaves its group and stands right after Home. Pinning alone writes no moved
    // order; the unpin below does, with the tab back behind A.
    model.pinTab(selection);
    EXPECT_EQ(model.visibleTabs(),
              (std::vector<Tab>{Tab::home(), selection, Tab::recording(a), Tab::recording(b)}));
    EXPECT_FALSE(model.movedOrder());
    model.unpinTab(selection);
    EXPECT_EQ(model.visibleTabs(),
              (std::vector<Tab>{Tab::home(), Tab::recording(a), selection, Tab::recording(b)}));
    ASSERT_TRUE(model.movedOrder());
    EXPECT_EQ(*model.movedOrder(), (std::vector<Tab>{Tab::recording(a), selection, Tab::recording(b)}));

    // Home and a tab that is not open cannot be pinned; both calls are ignored.
    model.pinTab(Tab::home());
    model.pinTab(Tab::recording(Uuid::random()));
    EXPECT_TRUE(model.pinnedTabs().empty());
}

TEST(WorkspaceModelTest, MovesStayInsideTheTabsGroup) {
    ThreeRecordings w;
    const auto A = Tab::recording(w.a), B = Tab::recording(w.b), C = Tab::recording(w.c);
    w.model.pinTab(A);
    w.model.pinTab(B);
    w.model.moveTabTo(B, 0);
    EXPECT_EQ(w.model.pinnedTabs(), (std::vector<Tab>{B, A}));
    // A position past the end is clamped: 7 in a group of two puts B last. Moves among pinned tabs
    // do not touch the stored order of the others.
    w.model.moveTabTo(B, 7);
    EXPECT_EQ(w.model.pinnedTabs(), (std::vector<Tab>{A, B}));
    EXPECT_FALSE(w.model.movedOrder());

    // The only unpinned tab: a move to the pinned side is clamped, yet the order is frozen.
    w.model.moveTabBy(C, -1);
    EXPECT_EQ(w.model.visibleTabs(), (std::vector<Tab>{Tab::home(), A, B, C}));
    EXPECT_EQ(w.model.movedOrder(), std::vector<Tab>{C});

    struct Case {
        Tab tab;
        int offset;
        bool can;
    };
    // Limits are those of the tab's own group. B cannot go right although C stands there, because
    // C is not pinned, and Home cannot move at all.
    for (const auto& c : {Case{A, -1, false}, Case{A, 1, true}, Case{B, 1, false}, Case{C, -1, false},
                          Case{C, 1, false}, Case{Tab::home(), 1, false}})
        EXPECT_EQ(w.model.canMoveTab(c.tab, c.offset), c.can) << c.tab.key() << " by " << c.offset;
}

TEST(WorkspaceModelTest, ANewTemporaryTabJoinsItsMovedRecordingsGroup) {
    WorkspaceModel model;
    const auto a = Uuid::random(), b = Uuid::random();
    model.openRecordingTab(a);
    model.openRecordingTab(b);
    const auto first = Tab::selection(*model.openSelectionTab(a, {"channel-1"}, {1}));
    // Moving B writes the order B, A, first. The next tab of A has to be placed into that stored
    // order, behind `first`, the last tab of its group.
    model.moveTabTo(Tab::recording(b), 0);  // B, A, A's selection
    const auto second = Tab::selection(*model.openSelectionTab(a, {"channel-2"}, {2}));
    EXPECT_EQ(model.visibleTabs(),
              (std::vector<Tab>{Tab::home(), Tab::recording(b), Tab::recording(a), first, second}));

    // A temporary tab whose recording is pinned goes to the end.
    model.pinTab(Tab::recording(a));
    const auto third = Tab::selection(*model.openSelectionTab(a, {"channel-3"}, {3}));
    EXPECT_EQ(model.visibleTabs().back(), third);
}

TEST(WorkspaceModelTest, AReopenedRecordingTakesItsMovedPlace) {
    ThreeRecordings w;
    // Stores the order C, A, B. A's place in it outlives the close, so A comes back between C and
    // B and not at the end.
    w.model.moveTabTo(Tab::recording(w.c), 0);
    w.model.closeRecordingTab(w.a);
    w.model.openRecordingTab(w.a);
    EXPECT_EQ(w.model.visibleTabs(),
              (std::vector<Tab>{Tab::home(), Tab::recording(w.c), Tab::recording(w.a), Tab::recording(w.b)}));
    // Opening without a start time creates no session, and that holds for a reopened tab too.
    EXPECT_FALSE(w.model.sessions().contains(w.a));
}

TEST(WorkspaceModelTest, NextAndPreviousWrapThroughHome) {
    ThreeRecordings w;
    struct Step {
        bool forward;
        Tab expected;
    };
    w.model.selectTab(Tab::recording(w.c));
    // Home is part of the ring: forward from C, the last tab, leads to Home and then to A, and
    // backward from Home leads to C again.
    for (const auto& step :
         {Step{true, Tab::home()}, Step{true, Tab::recording(w.a)}, Step{false, Tab::home()},
          Step{false, Tab::recording(w.c)}, Step{false, Tab::recording(w.b)}}) {
        w.model.selectAdjacentTab(step.forward);
        EXPECT_EQ(w.model.selectedTab(), step.expected);
    }
    WorkspaceModel empty;
    // With Home as the only tab, a step in either direction must end where it began.
    empty.selectAdjacentTab(true);
    empty.selectAdjacentTab(false);
    EXPECT_EQ(empty.selectedTab(), Tab::home());
}

// ---- clean-up and home sections --------------------------------------------------------------

TEST(WorkspaceModelTest, PruningClosesEveryTabOfADeletedRecording) {
    WorkspaceModel model;
    const auto gone = Uuid::random(), kept = Uuid::random(), other = Uuid::random();
    model.openRecordingTab(gone);
    model.openRecordingTab(kept);
    model.openSelectionTab(gone, {"channel-1"}, {1});
    model.openCleanedRunTab(gone, runWithOutputs({1, 2}, false));
    // This page has the deleted recording as its anchor but no recording of its own, so it stays.
    // The next one is bound to the deleted recording and closes.
    model.openPage(pageRequest("anchored-only", std::nullopt, gone));
    model.openPage(pageRequest("on-gone", gone));
    const auto compare = *model.openComparisonTab(kept, gone);
    // Still in the library passed below, so the first pruning must leave it; the second, with an
    // empty library, clears it.
    model.setSelectedRecordingID(other);

    model.pruneTabs({recordingWith(kept), recordingWith(other)});
    EXPECT_EQ(model.openRecordingIDs(), std::vector<Uuid>{kept});
    EXPECT_TRUE(model.selectionTabs().empty());
    EXPECT_TRUE(model.compareTabs().empty());
    ASSERT_EQ(model.pageTabs().size(), 1u);
    EXPECT_EQ(model.pageTabs()[0].key, "anchored-only");
    EXPECT_EQ(model.visibleTabs().back(), Tab::page(model.pageTabs()[0].id));
    // Unlike closeComparison, pruning does not go to the left recording, even though that one is
    // still there.
    EXPECT_EQ(model.selectedTab(), Tab::home());  // the comparison was selected
    EXPECT_FALSE(model.compareLinks().contains(compare));
    EXPECT_EQ(model.selectedRecordingID(), other);

    model.pruneTabs({});
    EXPECT_TRUE(model.openRecordingIDs().empty());
    EXPECT_FALSE(model.selectedRecordingID());
    EXPECT_EQ(model.pageTabs().size(), 1u);
}

TEST(WorkspaceModelTest, PruningWithTheWholeLibraryChangesNothing) {
    Recorder recorder;
    WorkspaceModel model(recorder.hooks());
    const auto a = Uuid::random();
    model.openRecordingTab(a);
    model.openComparisonTab(a, a);
    // Drops what the setup published, so that anything left in the list comes from pruning. A
    // change published here would tell listeners of an update that did not happen.
    recorder.changes.clear();
    model.pruneTabs({recordingWith(a)});
    EXPECT_TRUE(recorder.changes.empty());
}

TEST(WorkspaceModelTest, ChoosingTheShownSectionAgainCountsAReturn) {
    WorkspaceModel model;
    // A new model already shows the library, so this first call counts as a return.
    model.showHomeSection(HomeSection::library);
    EXPECT_EQ(model.homeSectionReturnCount(HomeSection::library), 1);
    model.showHomeSection(HomeSection::library);
    EXPECT_EQ(model.homeSectionReturnCount(HomeSection::library), 2);
    // A real change of section counts for neither side: the library keeps its 2 and analysis
    // starts at 0.
    model.showHomeSection(HomeSection::analysis);
    EXPECT_EQ(model.homeSection(), HomeSection::analysis);
    EXPECT_EQ(model.homeSectionReturnCount(HomeSection::library), 2);
    EXPECT_EQ(model.homeSectionReturnCount(HomeSection::analysis), 0);
    model.setHomeSection(HomeSection::analysis);  // set directly: no return
    EXPECT_EQ(model.homeSectionReturnCount(HomeSection::analysis), 0);
}

TEST(WorkspaceModelTest, ClosingAPinnedPageUnpinsItAndClearsTheNotice) {
    WorkspaceModel model;
    // Eight pages fit and the ninth request is refused, which sets the notice needed below.
    for (int i = 0; i < 9; ++i) model.openPage(pageRequest("p" + std::to_string(i)));
    const auto page = model.pageTabs()[0].id;
    model.pinTab(Tab::page(page));
    ASSERT_TRUE(model.tabLimitNotice());
    model.closePageTab(page);
    EXPECT_TRUE(model.pinnedTabs().empty());
    EXPECT_FALSE(model.tabLimitNotice());
    // The close freed both a place and the key "p0", so this opens a new tab and brings the count
    // from seven back to eight.
    model.openPage(pageRequest("p0"));
    model.releasePageTabState(Uuid::random());  // unknown: only the notice
    EXPECT_EQ(model.pageTabs().size(), 8u);
}

}  // namespace
}  // namespace nevo::workspace
