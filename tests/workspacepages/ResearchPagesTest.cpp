/*
 * Checks the logic behind a history of saved analysis runs, a list of preprocessing runs and the
 * folding of safety notices. The history tests follow one path: runs are scoped to a recording and
 * sorted, the scoped list is searched, and the selection is taken from what remains, so the later
 * steps inherit the order set by the first. The preprocessing tests filter and select in the same
 * way, then hand runs to report writers passed in as functions, which lets a failure be staged. A
 * state object carries drafts, open rows and the last export result between calls.
 */
#include <set>

#include <gtest/gtest.h>

#include "workspacepages/WorkspacePagesFixture.h"
#include "workspacepages/research/AnalysisHistory.h"
#include "workspacepages/research/PreprocessingRunsPage.h"
#include "workspacepages/research/SafetyNoticeFold.h"

namespace nevo::workspacepages {
namespace {

using nevo::testing::fixedId;
using nevo::testing::sealedSpectrumRun;
using nevo::testing::sectionRecording;

// Reduces runs to their titles, so one comparison checks both which runs are present and their
// order.
std::vector<std::string> titles(const std::vector<AnalysisRunRecord>& runs) {
    std::vector<std::string> out;
    for (const auto& r : runs) out.push_back(r.title);
    return out;
}

TEST(AnalysisHistory, ScopeOrderSearchAndSelection) {
    const Recording a = sectionRecording(1, "A", 600, 0), b = sectionRecording(2, "B", 600, 0);
    std::vector<AnalysisRunRecord> runs;
    // The rows are deliberately not in time order, and First and Third share the time 10 with
    // another run between them, so a sort that reorders equal times would be noticed.
    const std::vector<std::tuple<const Recording*, std::string, std::string, std::int64_t>> rows{
        {&a, "First", "ALPHA peak", 10},
        {&b, "Second", "beta", 20},
        {&a, "Third", "theta", 10},
        {&a, "Power Spectral Analysis", "delta", 5}};
    // The rising number keeps the runs' ids apart, which the selection by id further down depends
    // on.
    int n = 0;
    for (const auto& [rec, title, summary, savedAt] : rows) {
        auto run = sealedSpectrumRun(*rec, {0}, ++n);
        run.title = title;
        run.summary = summary;
        run.savedAt = Timestamp::fromUnixSeconds(savedAt);
        runs.push_back(run);
    }
    // Newest first; equal times keep the order of saving.
    EXPECT_EQ(titles(scopedRuns(runs, std::nullopt)),
              (std::vector<std::string>{"Second", "First", "Third", "Power Spectral Analysis"}));
    const auto ofA = scopedRuns(runs, a.id);
    EXPECT_EQ(titles(ofA), (std::vector<std::string>{"First", "Third", "Power Spectral Analysis"}));

    struct Case {
        std::string search;
        std::vector<std::string> expected;
    };
    // A search of spaces trims to nothing and filters nothing out. Where several runs remain they
    // keep the scoped order, because the search takes the already sorted list.
    const std::vector<Case> cases{
        {"   ", {"First", "Third", "Power Spectral Analysis"}},
        {"  alpha ", {"First"}},  // case ignored, trimmed, summary searched
        {"thi", {"Third"}},       // title searched
        {"QVR", {}},              // the anonymised id is not searched
        {"Spectral", {"Power Spectral Analysis"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titles(searchedRuns(ofA, c.search, "en_US")), c.expected) << c.search;
    // Ignoring case also works for letters outside ASCII, here an accented e in both cases.
    EXPECT_TRUE(localizedContains("Caf\u00E9 run", "CAF\u00C9", "en_US"));
    EXPECT_FALSE(localizedContains("Cafe run", "caf\u00E9", "en_US"));  // accents still count
    EXPECT_EQ(noMatchNote("  alpha "), "No saved runs match \"alpha\".");

    // "th" occurs in "Third" and "theta" but in neither text of First, so the run whose id is
    // asked for next is missing from this list and the first remaining one is returned instead.
    const auto searched = searchedRuns(ofA, "th", "en_US");
    EXPECT_EQ(historySelectedRun(searched, runs[0].id)->title, "Third");  // the chosen one is filtered out
    // First heads this list, so getting Third shows that a present id wins over the fallback. An
    // empty list has nothing to fall back to and gives no run.
    EXPECT_EQ(historySelectedRun(ofA, runs[2].id)->title, "Third");
    EXPECT_FALSE(historySelectedRun({}, runs[0].id));

    // The results match 32 percent of the given width held between 320 and 440: 1100 gives 352,
    // 900 would give 288 and is raised to 320, and 1600 would give 512 and is cut to 440.
    EXPECT_EQ(listDetailWidth(0), 320);
    EXPECT_EQ(listDetailWidth(900), 320);
    EXPECT_EQ(listDetailWidth(1100), 352);
    EXPECT_EQ(listDetailWidth(1600), 440);
    // Starting an analysis from here needs a recording in the library and no recording filter;
    // either condition failing turns it off.
    EXPECT_TRUE(historyCanStartAnalysis({a}, std::nullopt));
    EXPECT_FALSE(historyCanStartAnalysis({a}, a.id));
    EXPECT_FALSE(historyCanStartAnalysis({}, std::nullopt));
    EXPECT_EQ(deleteRunConfirmationTitle(runs[0]), "Delete \u201CFirst\u201D?");
}

// The list form: rows with the date alone, the runs a swipe names, the clear button's rule.
TEST(AnalysisHistory, TheListFormsRowsAndSwipes) {
    const Recording a = sectionRecording(1, "A", 600, 0);
    auto older = sealedSpectrumRun(a, {0}, 1), newer = sealedSpectrumRun(a, {0}, 2);
    older.title = "Alpha";
    older.savedAt = Timestamp::fromUnixSeconds(1'764'934'020);  // 2025-12-05 11:27 UTC
    newer.title = "Beta";
    newer.summary = "beta summary";
    newer.savedAt = Timestamp::fromUnixSeconds(1'767'000'000);  // 2025-12-29 09:20 UTC
    const auto scoped = scopedRuns({older, newer}, std::nullopt);
    const DateContext dates{Timestamp::fromUnixSeconds(1'767'000'000), "UTC", "en_US"};
    const auto rows = compactHistoryRows(scoped, dates);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              (CompactHistoryRow{newer.id, "Beta", "beta summary", "Dec 29, 2025", "AnalysisRun-Beta"}));
    // The day is taken in the time zone of the date context. 11:27 UTC is still December 5 here,
    // while 13 hours later on the clock it is 00:27 on December 6.
    EXPECT_EQ(rows[1].savedDate, "Dec 5, 2025");
    // In Auckland (13 hours ahead) the older run was saved on the next day.
    EXPECT_EQ(compactHistoryRows({older}, {dates.now, "Pacific/Auckland", "en_US"})[0].savedDate,
              "Dec 6, 2025");

    // Positions refer to the sorted list, where 0 is the newer run. The ids come back in the order
    // of the positions given, and 7 lies past the end and is skipped, not treated as an error.
    EXPECT_EQ(runIdsAtPositions(scoped, {1, 0, 7}), (std::vector<Uuid>{older.id, newer.id}));
    EXPECT_TRUE(runIdsAtPositions({}, {0}).empty());
    // The clear button needs both a recording filter and at least one run in scope.
    EXPECT_TRUE(historyShowsClearRecording(scoped, a.id));
    EXPECT_FALSE(historyShowsClearRecording(scoped, std::nullopt));
    EXPECT_FALSE(historyShowsClearRecording({}, a.id));
}

// Builds a run tied to the recording by its id. The run's own id is left at the record's default,
// and the lookups by id in these tests need that default to differ from run to run.
PreprocessingRun preprocessingRun(const Recording& recording, std::string name, std::int64_t createdAt) {
    PreprocessingRun run;
    run.recordingId = recording.id;
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.name = std::move(name);
    run.createdAt = Timestamp::fromUnixSeconds(createdAt);
    run.inputContract = PreprocessingInputContract{};
    return run;
}

TEST(PreprocessingRunsPage, ListSelectionAndDrafts) {
    const Recording a = sectionRecording(1, "A", 600, 0), b = sectionRecording(2, "B", 600, 0);
    const std::vector<PreprocessingRun> runs{
        preprocessingRun(a, "Older", 10), preprocessingRun(b, "Other", 30), preprocessingRun(a, "Newer", 20),
        preprocessingRun(a, "Same", 20)};
    // Creation times 30, 20, 20 and 10 give Other, Newer, Same, Older: newest first, with equal
    // times kept in input order.
    const auto all = visiblePreprocessingRuns(runs, std::nullopt, std::nullopt);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].name, "Other");
    EXPECT_EQ(all[1].name, "Newer");
    EXPECT_EQ(all[2].name, "Same");
    EXPECT_EQ(visiblePreprocessingRuns(runs, a.id, std::nullopt).size(), 3u);
    EXPECT_TRUE(visiblePreprocessingRuns(runs, std::nullopt, fixedId(99)).empty());  // a gone highlighted run
    // The choice is off when an id is given, even though the library holds a recording, and also
    // when the library is empty.
    EXPECT_FALSE(canChooseRecordingToPreprocess({a}, fixedId(99)));
    EXPECT_FALSE(canChooseRecordingToPreprocess({}, std::nullopt));

    EXPECT_EQ(selectedPreprocessingRun(all, runs[3].id)->name, "Same");
    // The fallback is the first run of the visible list, here the newest.
    EXPECT_EQ(selectedPreprocessingRun(all, fixedId(98))->name, "Other");  // a deleted choice falls back

    // The table drops Steps, then Recording, then Bad channels, then Warnings; Run stays.
    const auto shownAt = [](double width) {
        std::vector<std::string> ids;
        for (const auto& c : kit::visibleColumns(preprocessingRunColumns(), 0, width)) ids.push_back(c.id);
        return ids;
    };
    using V = std::vector<std::string>;
    // Width 0 hides nothing, so it is not handled as a very narrow table. At 700 the column widths
    // and spacing add up exactly; one less drops the first column in line.
    EXPECT_EQ(shownAt(0), (V{"run", "steps", "recording", "badChannels", "warnings"}));
    EXPECT_EQ(shownAt(700),
              (V{"run", "steps", "recording", "badChannels", "warnings"}));  // 150+180+104+116+86+64
    EXPECT_EQ(shownAt(699), (V{"run", "recording", "badChannels", "warnings"}));
    EXPECT_EQ(shownAt(509), (V{"run", "badChannels", "warnings"}));
    EXPECT_EQ(shownAt(395), (V{"run", "warnings"}));
    EXPECT_EQ(shownAt(269), (V{"run"}));

    // The list form's open rows: the highlighted run starts open.
    EXPECT_TRUE(PreprocessingRunsState::starting(std::nullopt).expandedRunIds.empty());
    PreprocessingRunsState opened = PreprocessingRunsState::starting(runs[2].id);
    EXPECT_TRUE(opened.isExpanded(runs[2].id));
    opened.setExpanded(runs[0].id, true);
    // Closing the same run twice is harmless, since the open rows are a set of ids. Run 0 stays
    // open throughout, so several rows can be open at once.
    opened.setExpanded(runs[2].id, false);
    opened.setExpanded(runs[2].id, false);
    EXPECT_EQ(opened.expandedRunIds, (std::set<Uuid>{runs[0].id}));

    PreprocessingRunsState state;
    // Without a stored draft the run's own name is used, so the field never starts out empty for a
    // named run.
    EXPECT_EQ(state.draftName(runs[0]), "Older");
    state.draftNames[runs[0].id] = "  Spaced  ";
    EXPECT_EQ(state.renameText(runs[0]), "  Spaced  ");  // passed untrimmed; the model decides

    auto marked = runs[0];
    EXPECT_EQ(badChannelsCell(marked), "None");
    // The labels are joined in stored order, so T4 comes before Fp2 although its number, 3, is the
    // higher one.
    marked.badChannels = {{fixedId(1), 3, "T4", "", {}, true}, {fixedId(2), 1, "Fp2", "", {}, false}};
    EXPECT_EQ(badChannelsCell(marked), "T4, Fp2");
    // Two bad channels are marked, yet the warnings stay at 0: the two are counted separately.
    EXPECT_EQ(preprocessingRunFacts(marked)[4], (PreprocessingFact{"Warnings", "0", false}));
    EXPECT_EQ(deletePreprocessingRunTitle(marked), "Delete \u201COlder\u201D?");

    // A dash holds the place of a part that is not set, here among others the time range and the
    // channels, so the parts keep their positions in the key.
    const auto handoff = preprocessingHandoffRequest(a, runs[0]);
    EXPECT_EQ(handoff.key, "handoff|" + a.id.text() + "|" + runs[0].id.text() + "|-|-|-|-|live");
}

// The state remembers which run its result belongs to. A report for another run first drops the
// old result, while a repeat for the same run keeps the earlier file until a new one replaces it.
TEST(PreprocessingRunsPage, ReportOfAnotherRunClearsTheShownResult) {
    const Recording a = sectionRecording(1, "A", 600, 0);
    const auto runA = preprocessingRun(a, "A run", 10), runB = preprocessingRun(a, "B run", 20);
    // Its recording, number 9, is never passed to the export calls, so looking it up by id must
    // fail.
    auto orphan = preprocessingRun(sectionRecording(9, "Gone", 60, 0), "Orphan", 5);
    std::vector<std::string> written;
    // Makes one fake writer per format. The title is captured by value because the returned
    // function outlives this call's parameter, while the list is shared by reference to collect
    // what was written. The PNG of run B throws before it is recorded.
    const auto writer = [&](std::string title) {
        return [&written, title](const Recording&, const PreprocessingRun& run) {
            if (run.name == "B run" && title == "Preprocessing Report PNG")
                throw std::runtime_error("The figure could not be written.");
            written.push_back(title + ":" + run.name);
            return ResearchExportArtifact::make(title, "/tmp/" + run.name);
        };
    };
    const ReportWriters writers{writer("Preprocessing Report CSV"), writer("Preprocessing Report JSON"),
                                writer("Preprocessing Report PNG"), writer("Complete Preprocessing Report")};
    PreprocessingRunsState state;
    startPreprocessingReport(runA, PreprocessingReportFormat::csv, {a}, writers, state);
    EXPECT_EQ(state.result.status, "Generated preprocessing report.");
    EXPECT_EQ(state.exportedRunID, runA.id);

    // The writer throws here, so the missing artifact shows that the result of run A was cleared
    // rather than merely overwritten. The text of the exception becomes the status.
    startPreprocessingReport(runB, PreprocessingReportFormat::png, {a}, writers, state);
    EXPECT_EQ(state.exportedRunID, runB.id);
    EXPECT_FALSE(state.result.artifact);  // A's file is not shown under B
    EXPECT_EQ(state.result.status, "The figure could not be written.");

    startPreprocessingReport(runB, PreprocessingReportFormat::complete, {a}, writers, state);
    EXPECT_EQ(state.result.artifact->title, "Complete Preprocessing Report");
    startPreprocessingReport(runB, PreprocessingReportFormat::png, {a}, writers, state);
    EXPECT_TRUE(state.result.artifact);  // a failure keeps the same run's earlier file

    // This form takes a bare result state and no page state, so there is no run id to compare.
    ExportResultState compact;
    exportPreprocessingReport(orphan, PreprocessingReportFormat::json, {a}, writers, compact);
    EXPECT_EQ(compact.status, "Recording unavailable for report export.");
    // The two entries are the CSV of run A and the complete report of run B. Both PNG attempts
    // threw before being added, and the orphan was turned away before a writer was called.
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(reportButtonTitle(PreprocessingReportFormat::complete), "All Results");
}

TEST(SafetyNoticeFold, ThreeShownThenTheMoreText) {
    // The number sits inside the sentence and not before a colon, so these texts stay separate
    // notices when folded.
    const auto fold = [](std::size_t n) {
        std::vector<std::string> s;
        for (std::size_t i = 0; i < n; ++i) s.push_back("Notice number " + std::to_string(i) + " applies.");
        return foldSafetyNotices(s);
    };
    // Up to three notices are shown and the rest are counted: 4 leaves 1 hidden and 5 leaves 2,
    // where the wording turns plural. With nothing hidden the text is empty.
    EXPECT_EQ(fold(0).shown.size(), 0u);
    EXPECT_EQ(fold(3).moreText, "");
    EXPECT_EQ(fold(4).moreText, "1 more notice");
    EXPECT_EQ(fold(5).moreText, "2 more notices");
    EXPECT_EQ(fold(5).hidden.size(), 2u);
    // Texts that differ only by their channel are one notice; repeats count once.
    std::vector<std::string> channels;
    for (const std::string c : {"Fp1", "Fp2", "F3", "F4", "C3", "C4", "P3", "P4"})
        channels.push_back(c + ": flat segment.");
    // The ninth entry repeats the first exactly, so merging by channel and dropping repeats are
    // both covered by the single notice expected below.
    channels.push_back(channels[0]);
    const auto merged = foldSafetyNotices(channels);
    EXPECT_EQ(merged.shown.size(), 1u);
    EXPECT_EQ(merged.moreText, "");
    // The merged notice is keyed by the first text that went into it.
    EXPECT_EQ(safetyNoticeKey(merged.shown[0]), "Fp1: flat segment.");
}

}  // namespace
}  // namespace nevo::workspacepages
