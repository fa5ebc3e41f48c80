/*
 * Checks the functions and the page state behind the workspace overview with records built in
 * memory. Lists of runs, exports, windows and projects become counts, tiles and boxes, while
 * recentActivity merges runs and handoffs into one ordered list of lines. OverviewPageState then
 * holds which line, destination or item page is open, and its methods take the current list so
 * that a selection can be checked against it. No files are read: whether a handoff's files are
 * present is answered by a function the test passes in.
 */
#include <gtest/gtest.h>

#include "workspacepages/WorkspacePagesFixture.h"
#include "workspacepages/overview/OverviewPage.h"
#include "workspacepages/research/WorkspaceActivity.h"

namespace nevo::workspacepages {
namespace {

using nevo::testing::fixedId;
using nevo::testing::sealedSpectrumRun;
using nevo::testing::sectionRecording;

// Ids here count from 100, those of preprocessing runs from 300 and those of sealed runs from 200,
// so one small n can be used for each kind. The type can be overridden to build exports that are
// not handoffs.
LocalExportRecord handoff(int n, std::string path, std::optional<Uuid> recording, std::int64_t at,
                          std::string type = "Research Handoff") {
    LocalExportRecord r;
    r.id = fixedId(100 + n);
    r.recordingId = recording;
    r.title = "Handoff " + std::to_string(n);
    r.exportType = std::move(type);
    r.localPath = std::move(path);
    r.createdAt = Timestamp::fromUnixSeconds(at);
    return r;
}

PreprocessingRun preprocessingRun(int n, const Uuid& recording, std::int64_t updatedAt,
                                  std::size_t badChannels = 0) {
    PreprocessingRun run;
    run.id = fixedId(300 + n);
    run.recordingId = recording;
    run.recordingAnonymizedId = "ANON-" + std::to_string(n);
    run.name = "Run " + std::to_string(n);
    run.createdAt = Timestamp::fromUnixSeconds(updatedAt);
    run.updatedAt = Timestamp::fromUnixSeconds(updatedAt);
    run.inputContract = PreprocessingInputContract{};
    // Adds one mark per requested channel, labelled "C0", "C1" and so on; the default of 0 leaves
    // the run without bad channels.
    for (std::size_t i = 0; i < badChannels; ++i) {
        BadChannelMark m;
        m.channelLabel = "C" + std::to_string(i);
        run.badChannels.push_back(m);
    }
    return run;
}

TEST(WorkspaceDestinations, TextsRawValuesAndCounts) {
    EXPECT_EQ(kAllWorkspaceDestinations.size(), 11u);
    EXPECT_EQ(destinationEntryIdentifier(WorkspaceDestination::researchHandoffs), "HandoffBundlesEntry");
    EXPECT_EQ(destinationEntryIdentifier(WorkspaceDestination::channelGroupPresets), "RegionPresetsEntry");
    // Two kinds of preset share one symbol, so a symbol cannot identify a destination; the entry
    // identifier has to.
    EXPECT_EQ(destinationSymbol(WorkspaceDestination::analysisParameterPresets),
              destinationSymbol(WorkspaceDestination::preprocessingPresets));
    EXPECT_EQ(parseDestination("savedWindows"), WorkspaceDestination::savedWindows);
    // Raw values are matched by exact case, and an unknown name gives no destination instead of a
    // default one.
    EXPECT_FALSE(parseDestination("SavedWindows"));
    EXPECT_FALSE(parseDestination("batch"));

    const Uuid rec = fixedId(1);
    const std::vector<PreprocessingRun> runs{preprocessingRun(1, rec, 10, 2), preprocessingRun(2, rec, 20, 3),
                                             preprocessingRun(3, rec, 30)};
    const std::vector<LocalExportRecord> exports{handoff(1, "A", rec, 1), handoff(2, "A", std::nullopt, 2),
                                                 handoff(3, "B", rec, 3),
                                                 handoff(4, "C", rec, 4, "Figure PNG")};
    WorkspaceLists lists;
    // The lists are held as pointers, so the vectors must outlive this object. Pointing it at
    // another vector is enough to change the counts.
    lists.preprocessingRuns = &runs;
    lists.exportRecords = &exports;
    // Counts the marks, not the runs: 2 + 3 + 0 = 5.
    EXPECT_EQ(destinationItemCount(WorkspaceDestination::badChannelDecisions, lists), 5);
    EXPECT_EQ(destinationItemCount(WorkspaceDestination::researchHandoffs, lists), 2);  // once per folder
    EXPECT_EQ(destinationItemCount(WorkspaceDestination::preprocessingRuns, lists), 3);
    // No count at all, unlike the 0 below, which belongs to a destination whose list is there but
    // empty.
    EXPECT_FALSE(destinationItemCount(WorkspaceDestination::batchHandoff, lists));
    const std::vector<PreprocessingRun> none;
    lists.preprocessingRuns = &none;
    EXPECT_EQ(destinationItemCount(WorkspaceDestination::badChannelDecisions, lists), 0);
}

TEST(WorkspaceActivity, HandoffRecordsOnePerFolder) {
    const Uuid rec = fixedId(1);
    // Folder A: the record without a recording wins over newer ones. Folder B: the latest, the
    // earlier of two equally late. Case or a trailing space of the type is not a handoff.
    const std::vector<LocalExportRecord> records{handoff(1, "A", rec, 50),
                                                 handoff(2, "A", std::nullopt, 10),
                                                 handoff(3, "A", std::nullopt, 60),
                                                 handoff(4, "B", rec, 5),
                                                 handoff(5, "B", rec, 9),
                                                 handoff(6, "B", rec, 9),
                                                 handoff(7, "C", rec, 1, "research handoff"),
                                                 handoff(8, "D", rec, 1, "Research Handoff ")};
    // In folder A, record 2 is kept at 10 s although record 3, also without a recording, is at 60
    // s, so lateness does not decide between those. In folder B, records 5 and 6 tie at 9 s and 5
    // stays.
    const auto chosen = handoffExportRecords(records);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].id, records[1].id);
    EXPECT_EQ(chosen[1].id, records[4].id);
}

TEST(WorkspaceActivity, LinesOrderLimitAndLabels) {
    // One name has spaces around its text and the other is only white space, to tell trimming
    // apart from falling back to the anonymised id.
    Recording named = sectionRecording(1, "  Sleep A  ", 600, 0);
    Recording blank = sectionRecording(2, " \n ", 600, 0);
    auto run = sealedSpectrumRun(named, {0}, 1);
    run.title = "My own title";
    run.warnings = {"w"};
    run.savedAt = Timestamp::fromUnixSeconds(100);
    auto orphan = sealedSpectrumRun(named, {0}, 2);
    // Points the run at a recording that is not passed to recentActivity, so the label stored in
    // the run is the only one left to show.
    orphan.recordingId = fixedId(99);
    orphan.savedAt = Timestamp::fromUnixSeconds(100);
    const std::vector<AnalysisRunRecord> runs{run, orphan};
    std::vector<PreprocessingRun> prep{preprocessingRun(1, blank.id, 100),
                                       preprocessingRun(2, fixedId(98), 50)};
    prep[0].warnings = {"a", "b", "c"};
    const std::vector<LocalExportRecord> exports{
        handoff(1, "A", named.id, 100), handoff(2, "B", std::nullopt, 200), handoff(3, "C", named.id, 10)};
    // A separate copy, because the later calls with a limit use the list without a reason.
    auto exportsWithReason = exports;
    exportsWithReason[2].availabilityReason = "checksum differs";

    int asked = 0;
    // Says yes to every record and counts the questions, so the test can also tell which records
    // were never asked about.
    const AssetAvailability present = [&](const LocalExportRecord&) {
        ++asked;
        return true;
    };
    const auto lines = recentActivity(runs, prep, exportsWithReason, {named, blank}, 100, present);
    // Two analysis runs, two preprocessing runs and three handoffs, each from a folder of its own,
    // make seven lines.
    ASSERT_EQ(lines.size(), 7u);
    // Newest first; at 100 s the ids in text order: analysis, analysis, handoff, preprocessing.
    EXPECT_EQ(lines[0].id, "handoff-" + fixedId(102).text());
    EXPECT_EQ(lines[1].id.substr(0, 9), "analysis-");
    EXPECT_EQ(lines[2].id.substr(0, 9), "analysis-");
    EXPECT_LT(lines[1].id, lines[2].id);
    EXPECT_EQ(lines[3].id, "handoff-" + fixedId(101).text());
    EXPECT_EQ(lines[4].id, "preprocessing-" + fixedId(301).text());

    // The two analysis lines are ordered by the text of their ids, so the test finds each by its
    // source id instead of assuming which comes first.
    const auto& a = lines[1].sourceID == run.id ? lines[1] : lines[2];
    const auto& o = lines[1].sourceID == run.id ? lines[2] : lines[1];
    EXPECT_EQ(a.title, "Power Spectral Analysis");  // the module's title, not the run's own
    EXPECT_EQ(a.recordingLabel, "Sleep A");         // the trimmed display name
    EXPECT_EQ(a.status, "Saved | 1 warning");
    EXPECT_EQ(o.recordingLabel, "Stored label");  // the recording left the library
    EXPECT_EQ(lines[4].recordingLabel, "QVR-2");  // blank name: the anonymised id
    EXPECT_EQ(lines[4].status, "Saved | 3 warnings");
    EXPECT_EQ(lines[5].recordingLabel, "ANON-2");
    EXPECT_EQ(lines[0].recordingLabel, "Recording unavailable");
    EXPECT_FALSE(lines[0].recordingID);
    EXPECT_EQ(lines[0].status, "Saved locally");
    // The availability function would have said yes here; the reason on the record takes
    // precedence.
    EXPECT_EQ(lines[6].status, "Missing / Unavailable");  // its reason holds whatever the files say
    // Must stay ahead of the calls below, which use the same function and would raise the number.
    EXPECT_EQ(asked, 2);                                  // the record with a reason is not asked

    // A limit of zero or less gives an empty list instead of meaning no limit.
    EXPECT_TRUE(recentActivity(runs, prep, exports, {}, 0, present).empty());
    EXPECT_TRUE(recentActivity(runs, prep, exports, {}, -3, present).empty());
    EXPECT_EQ(recentActivity(runs, prep, exports, {}, 2, present).size(), 2u);

    // This function returns the name with its spaces; the trimming seen in the line above belongs
    // to recentActivity. A name of white space alone is replaced by the anonymised id in both.
    EXPECT_EQ(recordingDisplayLabel(named), "  Sleep A  ");
    EXPECT_EQ(recordingDisplayLabel(blank), "QVR-2");
    EXPECT_EQ(savedStatusText(0), "Saved");
}

// Sets just the ids, "analysis-0" onwards, because the page remembers a selection by id. The first
// item stands for the newest.
std::vector<WorkspaceActivityItem> items(int n) {
    std::vector<WorkspaceActivityItem> out;
    for (int i = 0; i < n; ++i) {
        WorkspaceActivityItem item;
        item.id = "analysis-" + std::to_string(i);
        out.push_back(item);
    }
    return out;
}

TEST(OverviewPage, Widths) {
    OverviewPageState page;
    EXPECT_EQ(page.detailColumnWidth(), 372);
    // Before the page has been measured there is no width, and the layout functions then choose
    // their widest form: three boxes, four summary columns, one name line and the KIND column.
    EXPECT_FALSE(page.pageWidth());
    EXPECT_EQ(boxesPerRow(page.pageWidth()), 3);
    EXPECT_EQ(summaryColumns(page.pageWidth()), 4);
    EXPECT_EQ(tileNameLines(page.pageWidth()), 1);
    EXPECT_TRUE(recentTableColumns(page.pageWidth(), 92).showsKind);

    for (const auto& [w, detail] :
         std::vector<std::pair<double, double>>{{600, 300}, {700, 322}, {1000, 372}}) {
        page.width = w;
        EXPECT_DOUBLE_EQ(page.detailColumnWidth(), detail) << w;
    }
    page.width = 1000;
    EXPECT_EQ(page.pageWidth(), 1000);
    EXPECT_EQ(boxesPerRow(page.pageWidth()), 3);
    // A selection opens the detail column, which takes its 372 from the page; of 1000, 627 is
    // left, and the boxes drop from three in a row to two.
    page.selectRecentItem(items(1)[0]);
    EXPECT_EQ(page.pageWidth(), 627);
    EXPECT_EQ(boxesPerRow(627.0), 2);
    EXPECT_EQ(boxesPerRow(500.0), 1);
    EXPECT_EQ(boxesPerRow(543.0), 1);  // exactly 2 wide needs 544
    EXPECT_EQ(boxesPerRow(544.0), 2);

    // At 620 four tiles share the row with three gaps of 12 and are 138 wide, so names need two
    // lines. One unit less gives two columns with a single gap, (619 - 32 - 12) / 2 = 287.5, and
    // one line is enough again.
    EXPECT_EQ(summaryColumns(620.0), 4);
    EXPECT_EQ(tileNameLines(620.0), 2);  // (620 - 32 - 36) / 4 = 138
    EXPECT_EQ(summaryColumns(619.0), 2);
    EXPECT_EQ(tileNameLines(619.0), 1);  // 287.5

    const auto wide = recentTableColumns(800.0, 92);
    EXPECT_TRUE(wide.showsKind);  // 270.5
    EXPECT_EQ(wide.titles, (std::vector<std::string>{"ITEM", "RECORDING", "KIND", "SAVED"}));
    // Dropping KIND removes its title and keeps the order of the rest. SAVED stays last with the
    // fixed width passed in, here 92.
    const auto narrow = recentTableColumns(600.0, 92);  // 161.5
    EXPECT_FALSE(narrow.showsKind);
    EXPECT_EQ(narrow.titles, (std::vector<std::string>{"ITEM", "RECORDING", "SAVED"}));
    EXPECT_EQ(narrow.columns.back(), GridColumn::fixed(92));
}

TEST(OverviewPage, NavigationBackAndReselect) {
    const auto recent = items(3);
    OverviewPageState page;
    // With nothing chosen yet, the first item of the list is selected.
    page.selectFirstRecentItem(recent);
    EXPECT_EQ(page.detail, OverviewDetail::item("analysis-0"));
    page.selectRecentItem(recent[1]);
    page.selectRecentItem(recent[1]);  // choosing it again keeps it
    EXPECT_EQ(page.selectedItem(recent)->id, "analysis-1");

    // A destination keeps the item behind it; back restores it.
    EXPECT_FALSE(page.openDestination(WorkspaceDestination::savedWindows));
    EXPECT_EQ(page.shown(), OverviewShown::destination);
    // No item counts as selected while a destination is shown, although the page still remembers
    // one for the way back.
    EXPECT_FALSE(page.selectedItem(recent));
    page.goBack(recent);
    EXPECT_EQ(page.shown(), OverviewShown::overview);
    EXPECT_EQ(page.detail, OverviewDetail::item("analysis-1"));

    // The batch handoff leaves the page as it is.
    const auto before = page.detail;
    EXPECT_TRUE(page.openDestination(WorkspaceDestination::batchHandoff));
    EXPECT_EQ(page.detail, before);

    // Choosing the section again: nothing on the overview, back from a page.
    page.sectionChosenAgain(recent);
    EXPECT_EQ(page.detail, before);
    page.openItemPage(recent[1]);
    EXPECT_EQ(page.shown(), OverviewShown::itemPage);
    page.sectionChosenAgain(recent);
    EXPECT_EQ(page.shown(), OverviewShown::overview);
    EXPECT_EQ(page.detail, OverviewDetail::item("analysis-1"));

    // An item page whose item left the recent items: the selection clears, then the newest.
    page.openItemPage(recent[2]);
    // The list as it is after "analysis-2" has gone. Going back with it cannot restore the
    // selection and falls to the first item that remains.
    const std::vector<WorkspaceActivityItem> rest{recent[0], recent[1]};
    page.selectRecentItem(recent[2]);
    page.goBack(rest);
    EXPECT_EQ(page.detail, OverviewDetail::item("analysis-0"));

    // A destination opened with nothing selected: back leaves nothing, then the newest.
    OverviewPageState fresh;
    fresh.openDestination(WorkspaceDestination::excludedWindows);
    // With an empty list there is nothing to fall back on, so the selection stays empty. The
    // destination is then opened a second time because this call has already left it.
    fresh.goBack({});
    EXPECT_FALSE(fresh.detail);
    fresh.openDestination(WorkspaceDestination::excludedWindows);
    fresh.goBack(recent);
    EXPECT_EQ(fresh.detail, OverviewDetail::item("analysis-0"));
}

TEST(OverviewPage, TilesAndBoxes) {
    // Default records are enough, as tiles and boxes use only the sizes of the lists. The sizes 3,
    // 1 and 0 differ so that a count taken from the wrong list shows.
    const std::vector<AnalysisRunRecord> runs(3);
    const std::vector<ResearchProject> projects(1);
    const std::vector<SavedResearchWindow> noWindows;
    WorkspaceLists lists;
    lists.analysisRuns = &runs;
    lists.projects = &projects;
    lists.savedWindows = &noWindows;
    const auto tiles = overviewTiles(lists, WorkspaceActivityKind::handoff);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0].title, "Analysis Runs");
    EXPECT_EQ(tiles[0].label, "Analysis History");
    EXPECT_EQ(tiles[0].identifier, "AnalysisHistoryEntry");
    EXPECT_EQ(tiles[0].count, 3);
    EXPECT_EQ(tiles[1].count, 0);  // a list not given counts 0
    // The kind passed in marks the handoff tile alone; without a kind, no tile is marked.
    EXPECT_TRUE(tiles[2].isChosen);
    EXPECT_FALSE(tiles[3].isChosen);
    EXPECT_EQ(tiles[3].title, "Projects");
    for (const auto& t : overviewTiles(lists, std::nullopt)) EXPECT_FALSE(t.isChosen);

    const auto boxes = overviewBoxes(lists);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].title, "Review Decisions");
    EXPECT_EQ(boxes[1].rows[0].identifier, "Card-SavedWindowsEntry");
    // A tile shows its 0 as a number, but a box row leaves the value out, though both read the
    // same list.
    EXPECT_FALSE(boxes[1].rows[0].value);  // 0 shows no value
    EXPECT_FALSE(boxes[1].rows[1].isLast);
    EXPECT_TRUE(boxes[1].rows[2].isLast);
    EXPECT_TRUE(boxes[2].hasBatchEntry);
    EXPECT_FALSE(boxes[2].rows[0].isLast);
    EXPECT_EQ(boxes[2].rows[0].value, 1);
}

TEST(OverviewPage, ItemColumns) {
    auto run = preprocessingRun(1, fixedId(1), 5);
    const auto facts = overviewPreprocessingFacts(run);
    // Fatal, so that a short list stops the test before the fixed positions below are read. The
    // last fact is reached through back(), because the number of facts is not fixed here.
    ASSERT_GE(facts.size(), 4u);
    EXPECT_EQ(facts[0].label, "Steps");
    EXPECT_EQ(facts[0].value, "None");
    EXPECT_TRUE(facts[0].stacked);
    EXPECT_EQ(facts[2].value, "None");  // no bad channels
    EXPECT_TRUE(facts.back().isLast);
    EXPECT_EQ(facts.back().label, "Warnings");

    auto record = handoff(1, "ResearchExports/X/h", fixedId(1), 5);
    const AssetAvailability present = [](const LocalExportRecord&) { return true; };
    EXPECT_TRUE(handoffFilesAvailable(record, present));
    // A reason on the record overrules the function that reports the files as present.
    record.availabilityReason = "gone";
    EXPECT_FALSE(handoffFilesAvailable(record, present));
    EXPECT_EQ(overviewHandoffFacts(record, false)[2].value, "Missing / Unavailable");
    // The record still carries its reason here, yet the text says the files are available: the
    // facts follow the flag passed in, so callers must work it out with handoffFilesAvailable
    // first.
    EXPECT_EQ(overviewHandoffFacts(record, true)[2].value,
              "Files available | checksum verification before sharing");
    EXPECT_EQ(unavailableItemTitle(WorkspaceActivityKind::handoff), "Research Handoff Unavailable");
}

}  // namespace
}  // namespace nevo::workspacepages
