/*
 * Checks the batch export wizard from its first choices to the finished job list, against a fake
 * model that keeps library, runs, windows, jobs and draft in memory. The wizard state holds the
 * choices; planning turns them into window definitions for each selected recording, and evaluating
 * adds the preflight that gates steps and generation. An evaluation is a snapshot, so the tests
 * evaluate again after changing the state and before asking anything that depends on the plan.
 * Drafts carry the state through JSON and back, and generation saves the draft before it starts a
 * job.
 */
#include <gtest/gtest.h>

#include "FakeBatchModel.h"
#include "base/json/Json.h"
#include "exportpanels/batch/BatchHandoffWizard.h"

namespace nevo::exportpanels::batch {
namespace {

using testing::FakeBatchModel;
using testing::recordingWith;
using testing::recordingWithLabels;
using testing::voltageChannel;

// Selects by id in manual mode, so a test can drop one recording or add recordings to the library
// without changing who is selected.
BatchHandoffState manualState(const std::vector<Recording>& recordings) {
    BatchHandoffState s;
    s.recordingMode = BatchRecordingSelection::manual;
    for (const auto& r : recordings) s.selectedRecordingIDs.insert(r.id);
    return s;
}

ExcludedAnalysisWindow excludedAt(const Recording& r, double start, double duration) {
    ExcludedAnalysisWindow x;
    x.id = Uuid::random();
    x.recordingId = r.id;
    x.startTime = start;
    x.duration = duration;
    return x;
}

TEST(BatchChannels, ValidVoltageChannelsAndCommonLabels) {
    // The sample width decides the digital limits; trigger channels and non-voltage units never count.
    struct Case {
        const char* name;
        EDFChannel channel;
        bool valid;
    };
    // The limits are those of a 24-bit sample, -2^23 to 2^23 - 1. The copy with three bytes is
    // made before anything else changes, so the two channels differ in sample width alone: the
    // same limits are valid with 3 bytes and refused with 2.
    EDFChannel bdf = voltageChannel(0, "Cz");
    bdf.digitalMin = -8388608;
    bdf.digitalMax = 8388607;
    EDFChannel bdf3 = bdf;
    bdf3.bytesPerSample = 3;
    EDFChannel millivolt = voltageChannel(0, "Cz", "mV");
    EDFChannel percent = voltageChannel(0, "Cz", "%");
    EDFChannel trigger = voltageChannel(0, "Cz");
    trigger.isTriggerStatusChannel = true;
    EDFChannel flat = voltageChannel(0, "Cz");
    flat.physicalMax = flat.physicalMin;
    const Case cases[] = {{"3-byte limits, 3 bytes", bdf3, true},
                          {"3-byte limits, 2 bytes", bdf, false},
                          {"millivolts", millivolt, true},
                          {"percent", percent, false},
                          {"trigger", trigger, false},
                          {"equal physical limits", flat, false}};
    for (const auto& c : cases) {
        // A channel counts as valid if its label is found among the unique voltage labels, so one
        // recording with one channel isolates the rule under test.
        const Recording r = recordingWith("A", 60, {c.channel});
        EXPECT_EQ(uniqueVoltageLabels(r).count("Cz") == 1, c.valid) << c.name;
    }

    // Duplicates drop a label from its recording only; case matters and sorts by code point.
    const Recording a = recordingWithLabels("A", 60, {"O1", "Fz", "Cz", "Fp1", "FP1", "T3", "T3"});
    const Recording b = recordingWithLabels("B", 60, {"Cz", "Fz", "O1", "FP1", "Fp1", "T3"});
    EXPECT_EQ(commonChannels({a, b}), (std::vector<std::string>{"Cz", "FP1", "Fp1", "Fz", "O1"}));
    EXPECT_EQ(commonChannels({a}), (std::vector<std::string>{"Cz", "FP1", "Fp1", "Fz", "O1"}));
    EXPECT_TRUE(commonChannels({}).empty());

    // Indexes in label order for the common mode; an index is the channel's own number.
    Recording shifted = recordingWithLabels("C", 60, {"O1", "Fz", "Cz"});
    // Moves the channel numbers to 10, 11 and 12, so that a position in the list can no longer
    // pass for an index. Asking for Cz, Fz and O1 then gives 12, 11 and 10, in the order of the
    // labels.
    for (auto& c : shifted.channels) c.index += 10;
    BatchHandoffState s;
    s.channelMode = BatchHandoffChannelMode::commonChannels;
    EXPECT_EQ(channelIndexes(s, shifted, {"Cz", "Fz", "O1"}), (std::vector<std::int64_t>{12, 11, 10}));
    // Per recording: channel order, both duplicates choosable, a missing entry falls back to the selection.
    s.channelMode = BatchHandoffChannelMode::perRecordingSelection;
    // Channels 5 and 6 of A both carry the label T3. Choosing by index allows both, which a choice
    // by label could not express.
    s.perRecordingChannels[a.id] = {6, 0, 5};
    EXPECT_EQ(channelIndexes(s, a, {}), (std::vector<std::int64_t>{0, 5, 6}));
    EXPECT_EQ(channelIndexes(s, b, {}), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
    // Number 99 belongs to no channel and is passed over without a gap, while the order asked for
    // is kept.
    EXPECT_EQ(channelLabels({12, 99, 10}, shifted), (std::vector<std::string>{"Cz", "O1"}));
}

TEST(BatchChannels, SeedingNeverRefillsAnEmptiedSet) {
    FakeBatchModel model;
    model.library = {recordingWithLabels("A", 60, {"Fz", "Cz"}), recordingWithLabels("B", 60, {"O1"})};
    BatchHandoffState s;
    // Ticking and unticking leaves an entry that exists but is empty. Seeding fills only
    // recordings without an entry, so A stays empty and B gets its channel 0; otherwise a choice
    // the user had cleared would come back.
    setChannelSelected(s, model.library[0].id, 0, true);
    setChannelSelected(s, model.library[0].id, 0, false);
    seedPerRecordingChannels(s, model);
    EXPECT_TRUE(s.perRecordingChannels.at(model.library[0].id).empty());
    EXPECT_EQ(s.perRecordingChannels.at(model.library[1].id), (std::set<std::int64_t>{0}));
    // Asking about a recording without an entry answers false instead of failing.
    EXPECT_FALSE(isChannelSelected(s, Uuid::random(), 0));
}

TEST(BatchRecordings, SelectionByMode) {
    FakeBatchModel model;
    model.library = {recordingWithLabels("A", 60, {"Cz"}), recordingWithLabels("B", 60, {"Cz"}),
                     recordingWithLabels("C", 60, {"Cz"})};
    ResearchProject project;
    // The project names C before A, plus an id that is not in the library. The result follows the
    // library's order, A then C, and leaves the unknown id out.
    project.recordingIds = {model.library[2].id, Uuid::random(), model.library[0].id};
    model.projects = {project};
    BatchHandoffState s;
    EXPECT_EQ(selectedRecordings(s, model).size(), 3u);
    s.recordingMode = BatchRecordingSelection::project;
    // Project mode with no project chosen, or with one that no longer exists, selects nothing; it
    // must not fall back to the whole library.
    EXPECT_TRUE(selectedRecordings(s, model).empty());
    s.selectedProjectID = Uuid::random();
    EXPECT_TRUE(selectedRecordings(s, model).empty());
    s.selectedProjectID = project.id;
    const auto inProject = selectedRecordings(s, model);
    ASSERT_EQ(inProject.size(), 2u);  // library order, the deleted one dropped
    EXPECT_EQ(inProject[0].anonymizedRecordingId, "A");
    EXPECT_EQ(inProject[1].anonymizedRecordingId, "C");
    s.recordingMode = BatchRecordingSelection::manual;
    // A chosen id whose recording is gone stays in the set but does not count, so the number of
    // recordings can be smaller than the number of ids.
    s.selectedRecordingIDs = {model.library[1].id, Uuid::random()};
    EXPECT_EQ(selectedRecordings(s, model).size(), 1u);
    Recording spaces = model.library[0];
    // A name made of white space counts as no name, so the label comes from the anonymized id.
    spaces.displayName = "  \n ";
    EXPECT_EQ(batchRecordingLabel(spaces), "A");
}

TEST(BatchPlan, SixWindowModes) {
    FakeBatchModel model;
    // The lengths are picked for segments of 30 s: 95 s gives three whole segments and a 5 s tail,
    // while 20 s is shorter than one segment and becomes a tail on its own.
    const Recording a = recordingWithLabels("A", 95, {"Cz"});
    const Recording b = recordingWithLabels("B", 20, {"Cz"});
    model.library = {a, b};
    SavedResearchWindow saved;
    // Written in capitals on purpose: the plan puts a saved window's id into the definition in
    // lower case, and the check below compares the text.
    saved.id = Uuid::parse("0A1B2C3D-0000-4000-8000-00000000ABCD").value();
    saved.recordingId = a.id;
    saved.label = "Eyes closed";
    saved.start = 5;
    saved.duration = 10;
    model.saved[a.id] = {saved};
    BatchHandoffState s = manualState(model.library);
    // Plans from the state as it is at each call, so every block below only changes the fields of
    // its own mode and plans again.
    const auto plan = [&] { return planWindows(s, selectedRecordings(s, model), model); };
    const auto ids = [](const BatchWindowPlan& p) {
        std::vector<std::string> out;
        for (const auto& w : p.windows) out.push_back(w.windowId);
        return out;
    };

    s.windowMode = BatchHandoffWindowMode::fixed;
    s.fixedStart = 2;
    s.fixedEnd = 12;
    auto p = plan();
    // A positional id holds the recording's place among the selected ones and the window's place
    // within that recording, both counted from 1.
    EXPECT_EQ(ids(p), (std::vector<std::string>{"r001-w0001", "r002-w0001"}));
    EXPECT_EQ(p.windows[0].windowLabel, "Fixed window");
    EXPECT_DOUBLE_EQ(p.windows[1].durationSeconds, 10);

    s.windowMode = BatchHandoffWindowMode::perRecording;
    // The end is set before the start and lies below it: 5 - 8 gives -3. Planning keeps the
    // negative duration instead of correcting it, so that the preflight can block the window.
    s.perRecordingEnd[b.id] = 5;
    s.perRecordingStart[b.id] = 8;
    p = plan();
    EXPECT_DOUBLE_EQ(p.windows[0].durationSeconds, 30);  // 95 s recording, no entry: 0 to 30
    EXPECT_DOUBLE_EQ(p.windows[1].durationSeconds, -3);  // left for the preflight

    s.windowMode = BatchHandoffWindowMode::fullRecordingSegments;
    p = plan();
    ASSERT_EQ(p.windows.size(), 5u);  // 0, 30, 60, 90 (5 s tail); the 20 s recording: one 20 s tail
    EXPECT_DOUBLE_EQ(p.windows[3].startSeconds, 90);
    EXPECT_DOUBLE_EQ(p.windows[3].durationSeconds, 5);
    EXPECT_EQ(p.windows[3].windowLabel, "Segment 4");
    EXPECT_EQ(p.windows[3].warnings,
              (std::vector<std::string>{"Shorter final tail segment; direct comparability may be reduced."}));
    EXPECT_EQ(p.shortTailCount, 2);
    EXPECT_EQ(tailNote(p.shortTailCount), "2 shorter final segments will show a comparison warning.");
    EXPECT_EQ(tailNote(1), "1 shorter final segment will show a comparison warning.");
    EXPECT_EQ(ids(p)[4], "r002-w0001");

    // B has no saved window. It still gets a placeholder with a positional id, duration 0 and a
    // warning, so a selected recording does not drop out of the plan unnoticed.
    s.windowMode = BatchHandoffWindowMode::savedWindows;
    p = plan();
    ASSERT_EQ(p.windows.size(), 2u);
    EXPECT_EQ(p.windows[0].windowId, "0a1b2c3d-0000-4000-8000-00000000abcd");
    EXPECT_EQ(p.windows[0].savedWindowId, saved.id);
    EXPECT_EQ(p.windows[1].windowLabel, "Missing Saved Window");
    EXPECT_EQ(p.windows[1].windowId, "r002-w0001");
    EXPECT_DOUBLE_EQ(p.windows[1].durationSeconds, 0);
    EXPECT_EQ(p.windows[1].warnings.size(), 1u);

    s.windowMode = BatchHandoffWindowMode::manualList;
    // B's window is added first and A's second, which puts the list order against the recording
    // order. The plan goes by recording, so its first window is the second entry of the list.
    s.manualRecordingID = b.id;
    s.manualStart = 1;
    s.manualEnd = 4;
    const auto selected = selectedRecordings(s, model);
    addManualWindow(s, selected, {}, model);
    s.manualRecordingID = a.id;
    // The tab becomes a space when the window is added, so the label stays on one line. Adding
    // also puts the label field back to its default text for the next entry.
    s.manualLabel = "Second\tline";
    addManualWindow(s, selected, {}, model);
    EXPECT_EQ(s.manualLabel, "Manual Window");
    p = plan();
    ASSERT_EQ(p.windows.size(), 2u);  // recording by recording, not list order
    EXPECT_EQ(p.windows[0].recordingId, a.id);
    EXPECT_EQ(p.windows[0].windowLabel, "Second line");
    EXPECT_EQ(p.windows[0].windowId, s.manualWindows[1].windowId);

    // Reviewed windows come from a restored draft. Nothing was restored here, so there is nothing
    // to plan, whatever the other modes' fields contain.
    s.windowMode = BatchHandoffWindowMode::reviewedWindows;
    EXPECT_TRUE(plan().windows.empty());
}

TEST(BatchPlan, SegmentsRenumberingAndTheBound) {
    FakeBatchModel model;
    model.library = {recordingWithLabels("A", 60, {"Cz"}), recordingWithLabels("B", 95, {"Cz"}),
                     recordingWithLabels("C", 95, {"Cz"})};
    BatchHandoffState s = manualState(model.library);
    s.windowMode = BatchHandoffWindowMode::fullRecordingSegments;
    auto plan = planWindows(s, selectedRecordings(s, model), model);
    // 60 s divides evenly into two segments of 30 s, and each 95 s recording gives three segments
    // and a tail, so the two tails come from B and C.
    EXPECT_EQ(plan.windows.size(), 2u + 4u + 4u);
    EXPECT_EQ(plan.shortTailCount, 2);  // exactly 60 s has none
    EXPECT_EQ(plan.windows[2].windowId, "r002-w0001");
    // Without A, B moves from r002 to r001. Positional ids number the current selection, not the
    // library, so they can change whenever the selection does and do not identify a window for
    // good.
    s.selectedRecordingIDs.erase(model.library[0].id);
    plan = planWindows(s, selectedRecordings(s, model), model);
    EXPECT_EQ(plan.windows[0].windowId, "r001-w0001");
    EXPECT_EQ(plan.windows[4].windowId, "r002-w0001");

    // Half of 30 s overlaps, so each segment starts 15 s after the one before.
    s.overlapPercent = 50;
    plan = planWindows(s, selectedRecordings(s, model), model);
    EXPECT_DOUBLE_EQ(plan.windows[1].startSeconds, 15);
    // At 100 percent the step between segments is zero and at 150 percent it is negative, so
    // stepping would never reach the end. Such a setting must give an empty plan and not a loop
    // that does not finish; a segment length of 0 below is the same case.
    for (double overlap : {100.0, 150.0}) {
        s.overlapPercent = overlap;
        EXPECT_TRUE(planWindows(s, selectedRecordings(s, model), model).windows.empty());
    }
    s.overlapPercent = 0;
    s.segmentLength = 0;
    EXPECT_TRUE(planWindows(s, selectedRecordings(s, model), model).windows.empty());

    // More than 100,000 windows is refused before anything is built.
    Recording day = recordingWithLabels("D", 86400, {"Cz"});
    model.library = {day, day, day};
    // The copies share one id, and the selection is a set of ids. Without new ids three recordings
    // would collapse into one, and the plan would stay under the bound.
    model.library[1].id = Uuid::random();
    model.library[2].id = Uuid::random();
    s = manualState(model.library);
    s.windowMode = BatchHandoffWindowMode::fullRecordingSegments;
    // 86,400 / 2.5 is 34,560, and three recordings make 103,680 windows, which is over the bound.
    s.segmentLength = 2.5;  // 34,560 a recording: 103,680
    // The fake's counter is compared before and after the plan. An unchanged value shows that the
    // count was worked out in advance and no definition was begun.
    const std::uint64_t idsBefore = model.counter;
    plan = planWindows(s, selectedRecordings(s, model), model);
    EXPECT_TRUE(plan.tooLarge);
    EXPECT_TRUE(plan.windows.empty());
    EXPECT_EQ(model.counter, idsBefore);
    // 86,400 / 2.6 is about 33,230.8, so the tail makes 33,231 windows a recording and 99,693 in
    // total, just under the bound.
    s.segmentLength = 2.6;  // 33,231 each: 99,693 windows
    plan = planWindows(s, selectedRecordings(s, model), model);
    EXPECT_FALSE(plan.tooLarge);
    EXPECT_EQ(plan.windows.size(), 99693u);
    // A segment length entered by hand is raised to at least 1 s. The tests above write the field
    // directly, which is how they get past that limit.
    commitSegmentLength(s, 0.5);
    EXPECT_DOUBLE_EQ(s.segmentLength, 1);
}

// The window runs from 10 to 20 s and each excluded stretch lasts 5 s. A stretch from 20 to 25 or
// from 5 to 10 only touches the window and does not count, while one starting at 19.9 overlaps by
// 0.1 s. With skipping off, the overlapping window stays ready but carries the warning.
TEST(BatchPlan, ExcludedWindowsAndTheirDispositions) {
    FakeBatchModel model;
    const Recording r = recordingWithLabels("A", 60, {"Cz"});
    model.library = {r};
    BatchHandoffState s = manualState(model.library);
    s.fixedStart = 10;
    s.fixedEnd = 20;
    struct Case {
        double excludedStart;
        bool skip;
        BatchHandoffItemStatus status;
        const char* disposition;
        std::size_t warnings;
    };
    const Case cases[] = {
        {20.0, true, BatchHandoffItemStatus::ready, "no-overlap", 0},
        {19.9, true, BatchHandoffItemStatus::skipped, "skipped-overlap", 1},
        {19.9, false, BatchHandoffItemStatus::ready, "generated-with-overlap-warning", 1},
        {5.0, true, BatchHandoffItemStatus::ready, "no-overlap", 0}};  // 5 to 10 only touches
    for (const auto& c : cases) {
        model.excluded[r.id] = {excludedAt(r, c.excludedStart, 5)};
        s.skipExcludedWindows = c.skip;
        const auto plan = planWindows(s, {r}, model);
        ASSERT_EQ(plan.windows.size(), 1u);
        EXPECT_EQ(plan.windows[0].status, c.status) << c.excludedStart;
        EXPECT_EQ(plan.windows[0].exclusionDisposition, c.disposition) << c.excludedStart;
        EXPECT_EQ(plan.windows[0].warnings.size(), c.warnings);
        // Only windows really left out are counted, so an overlap that merely warns keeps the
        // count at 0.
        EXPECT_EQ(plan.skippedCount, c.status == BatchHandoffItemStatus::skipped ? 1 : 0);
    }
}

// Excluded Windows out of order, nested, empty and reaching past others: every segment is
// skipped exactly when the strict test holds for one of them.
TEST(BatchPlan, ManyExcludedWindowsInAnyOrder) {
    FakeBatchModel model;
    const Recording r = recordingWithLabels("A", 200, {"Cz"});
    model.library = {r};
    BatchHandoffState s = manualState(model.library);
    s.windowMode = BatchHandoffWindowMode::fullRecordingSegments;
    // Segments of 10 s with half overlapping start every 5 s. The last one starts at 190 and ends
    // exactly at 200, which makes 190 / 5 + 1 = 39 windows and no tail.
    s.segmentLength = 10;
    s.overlapPercent = 50;
    // The list mixes the hard cases: 130 to 131 lies inside 120 to 160, the stretch at 57 has no
    // length, one ends before the recording starts, and one runs past its end. A search that
    // trusts the order of the list, or looks only at the nearest stretch, would miss some
    // overlaps.
    for (const auto& [start, duration] : std::vector<std::pair<double, double>>{
             {130, 1}, {120, 40}, {57, 0}, {20, 5}, {-10, 5}, {199.5, 10}, {95, 2}, {10, 60}, {90, 0.5}})
        model.excluded[r.id].push_back(excludedAt(r, start, duration));
    const auto plan = planWindows(s, {r}, model);
    ASSERT_EQ(plan.windows.size(), 39u);
    std::int64_t skipped = 0;
    for (const auto& w : plan.windows) {
        // Works out the expected answer the slow way, testing the window against each stretch in
        // turn, so it does not depend on any order or shortcut the plan may use.
        const bool overlaps = std::any_of(
            model.excluded[r.id].begin(), model.excluded[r.id].end(),
            [&](const auto& x) { return overlapsExcludedWindow(w.startSeconds, w.durationSeconds, x); });
        skipped += overlaps;
        EXPECT_EQ(w.status, overlaps ? BatchHandoffItemStatus::skipped : BatchHandoffItemStatus::ready)
            << w.startSeconds;
        EXPECT_EQ(w.exclusionDisposition, overlaps ? "skipped-overlap" : "no-overlap") << w.startSeconds;
    }
    EXPECT_EQ(plan.skippedCount, skipped);
    // The stretch from 10 to 70 catches the starts 5 to 65, which is 13 windows; 90 to 90.5 and 95
    // to 97 catch 85, 90 and 95; 120 to 160 catches 115 to 155, which is 9; and 199.5 catches 190.
    // Together that is 13 + 3 + 9 + 1 = 26.
    EXPECT_EQ(skipped, 26);  // from 5 to 65, 85 to 95 and 115 to 155, and the last one
}

// With two saved runs on each recording, "latest" takes each recording's newest run (the first it
// lists) and "specific" the one chosen for that recording, whichever place it has.
TEST(BatchPlan, TheLatestOrTheChosenRunOfEachRecording) {
    FakeBatchModel model;
    const Recording a = recordingWithLabels("A", 20, {"Cz"});
    const Recording b = recordingWithLabels("B", 20, {"Cz"});
    model.library = {a, b};
    // Keyed by a readable name, so the random ids can be turned back into names such as "A newer"
    // in the expected lists.
    std::map<std::string, PreprocessingRun> runs;
    for (const auto* r : {&a, &b})
        for (const char* age : {"newer", "older"}) {
            PreprocessingRun run;
            run.id = Uuid::random();
            run.recordingId = r->id;
            run.name = r->anonymizedRecordingId + " " + age;
            runs[run.name] = run;
            // The newer run is added first, because the model's order is what decides which run is
            // the latest; these runs are given no dates to sort by.
            model.runs[r->id].push_back(run);
        }
    const auto runNames = [&](const BatchHandoffState& s) {
        std::vector<std::string> names;
        for (const auto& w : planWindows(s, model.library, model).windows) {
            // Finds the name by the id stored in the window. A window without a run, or with an
            // unknown one, reads "none" instead of failing the lookup.
            const auto run = std::find_if(runs.begin(), runs.end(),
                                          [&](const auto& r) { return w.preprocessingRunId == r.second.id; });
            names.push_back(run == runs.end() ? "none" : run->first);
        }
        return names;
    };
    BatchHandoffState s = manualState(model.library);
    s.fixedStart = 0;
    s.fixedEnd = 10;
    s.sourceMode = BatchHandoffSourceMode::latestPreparedRun;
    EXPECT_EQ(runNames(s), (std::vector<std::string>{"A newer", "B newer"}));
    EXPECT_EQ(preprocessingRun(s, b, model)->id, runs["B newer"].id);
    s.sourceMode = BatchHandoffSourceMode::specificPreparedRun;
    s.specificRunIDs = {{a.id, runs["A older"].id}, {b.id, runs["B newer"].id}};
    EXPECT_EQ(runNames(s), (std::vector<std::string>{"A older", "B newer"}));
    // The id is a real one in the library but belongs to A. The plan leaves B without a run
    // instead of using data of another recording.
    s.specificRunIDs[b.id] = runs["A older"].id;  // another recording's run is none of B's
    EXPECT_EQ(runNames(s), (std::vector<std::string>{"A older", "none"}));
}

// The gates are met in a fixed order: nothing to generate, a worker already running, the draft not
// saved, the draft in need of review, and last the start of the job. Each part below clears one
// gate to reach the next.
TEST(BatchGenerate, TitlesAndGatesInOrder) {
    FakeBatchModel model;
    const Recording r = recordingWithLabels("A", 20, {"Cz"});
    model.library = {r};
    BatchHandoffState s = manualState(model.library);
    s.fixedStart = 30;  // past the recording: blocked
    s.fixedEnd = 40;
    auto e = evaluate(s, model);
    ASSERT_EQ(e.preflight.blockedCount, 1);
    // A batch setup counts every planned window and may be exported even if they are blocked.
    // Complete handoffs count only those that can be made, so the same evaluation gives 0 and
    // disables the button.
    EXPECT_EQ(generateButtonTitle(s, e), "Export Batch Setup for 1 Windows");
    EXPECT_TRUE(canGenerate(s, e));
    s.outputMode = BatchHandoffWorkspaceMode::ultimatePackage;
    EXPECT_EQ(generateButtonTitle(s, e), "Generate 0 Complete Handoffs | Skip 1");
    EXPECT_FALSE(canGenerate(s, e));
    {  // Windows skipped for an excluded stretch count with the blocked ones.
        BatchHandoffState segments = s;
        segments.windowMode = BatchHandoffWindowMode::fullRecordingSegments;
        // 20 / 4 makes five segments. The excluded stretch from 5 to 9 cuts 4-8 and 8-12, so two
        // are skipped and three remain, although the preflight blocks none.
        segments.segmentLength = 4;  // 0-4, 4-8, 8-12, 12-16, 16-20
        model.excluded[r.id] = {excludedAt(r, 5, 4)};
        const auto skipping = evaluate(segments, model);
        ASSERT_EQ(skipping.plan.skippedCount, 2);
        EXPECT_EQ(skipping.preflight.blockedCount, 0);
        EXPECT_EQ(generateButtonTitle(segments, skipping), "Generate 3 Complete Handoffs | Skip 2");
        model.excluded.clear();
    }
    // The refusal has to come before the draft is written, which the untouched write count
    // confirms.
    EXPECT_EQ(generate(s, e, model), GenerateOutcome::cannotGenerate);
    EXPECT_EQ(model.draftWrites, 0);

    s.fixedStart = 0;
    s.fixedEnd = 10;
    e = evaluate(s, model);
    // Any running worker holds back a new job, even though the choices are valid now and the
    // evaluation was renewed.
    model.runningWorker = Uuid::random();
    EXPECT_EQ(generate(s, e, model), GenerateOutcome::workerRunning);
    model.runningWorker.reset();
    model.refuseWrites = true;
    EXPECT_EQ(generate(s, e, model), GenerateOutcome::draftNotSaved);
    model.refuseWrites = false;
    s.outputMode = BatchHandoffWorkspaceMode::package;           // its windows are blocked without a run
    s.sourceMode = BatchHandoffSourceMode::specificPreparedRun;  // no run chosen: the draft needs review
    e = evaluate(s, model);
    EXPECT_EQ(generate(s, e, model), GenerateOutcome::needsReview);
    EXPECT_EQ(s.draftStatus, std::string(kDraftNeedsReviewText));
    // A draft that needs review has been saved by now but must not start anything; the count of
    // starts proves that the gate comes before the model is asked.
    EXPECT_EQ(model.starts, 0);
    s.sourceMode = BatchHandoffSourceMode::raw;
    e = evaluate(s, model);
    model.nextJobId = Uuid::random();
    EXPECT_EQ(generate(s, e, model), GenerateOutcome::started);
    EXPECT_EQ(s.selectedJobID, model.nextJobId);
    // With no next id the fake declines to start. The job selected by the earlier success has to
    // be cleared, or the page would present the old job as the result of this attempt.
    model.nextJobId.reset();
    EXPECT_EQ(generate(s, e, model), GenerateOutcome::notStarted);
    EXPECT_FALSE(s.selectedJobID);

    // No recording is selected, so the recordings step stays incomplete and generation is off,
    // even in the mode that tolerates blocked windows.
    BatchHandoffState none;
    none.recordingMode = BatchRecordingSelection::manual;
    e = evaluate(none, model);
    EXPECT_FALSE(isStepComplete(BatchHandoffStep::recordings, none, e));
    EXPECT_FALSE(canGenerate(none, e));
}

TEST(BatchSteps, FurthestStepJumpsAndRows) {
    FakeBatchModel model;
    model.library = {recordingWithLabels("A", 60, {"Cz"}), recordingWithLabels("B", 60, {"Fz"})};
    BatchHandoffState s = manualState(model.library);
    auto e = evaluate(s, model);
    auto rows = stepRows(s, e);
    EXPECT_EQ(rows[0].identifier, "BatchHandoffStep-1");
    EXPECT_EQ(rows[1].summary, "Not set yet");
    EXPECT_EQ(rows[5].summary, "Ready, warnings and blocked windows");
    EXPECT_EQ(rows[0].accessibilityValue, "Current step, Export Batch Setup");

    // Moving forward saves the draft, by a single step or by a jump, so the count goes to 1 and
    // then 2. Going back saves nothing and does not lower the furthest step reached.
    stepForward(s, e, model);
    EXPECT_EQ(model.draftWrites, 1);
    goToStep(s, BatchHandoffStep::sourceChannels, e, model);  // a forward jump saves
    EXPECT_EQ(model.draftWrites, 2);
    EXPECT_EQ(s.furthestStep, BatchHandoffStep::sourceChannels);
    goToStep(s, BatchHandoffStep::recordings, e, model);
    stepBack(s);
    EXPECT_EQ(model.draftWrites, 2);  // going back never saves
    EXPECT_EQ(s.furthestStep, BatchHandoffStep::sourceChannels);
    // This is the first step, so a further step back stays where it is.
    stepBack(s);
    EXPECT_EQ(s.step, BatchHandoffStep::output);

    // No common channel: steps past the channel step are out of reach.
    s.channelMode = BatchHandoffChannelMode::commonChannels;
    s.step = BatchHandoffStep::recordings;
    e = evaluate(s, model);
    EXPECT_EQ(firstIncompleteStep(s, e), BatchHandoffStep::sourceChannels);
    rows = stepRows(s, e);
    EXPECT_TRUE(rows[0].done);
    EXPECT_TRUE(rows[2].done);
    EXPECT_FALSE(rows[3].done);  // the limit itself
    EXPECT_TRUE(rows[3].enabled);
    EXPECT_FALSE(rows[4].enabled);
    EXPECT_EQ(rows[2].summary, "Same Range for Every Recording");
    // The jump aims past the first incomplete step. It is ignored as a whole and does not stop
    // halfway at the channel step.
    goToStep(s, BatchHandoffStep::options, e, model);
    EXPECT_EQ(s.step, BatchHandoffStep::recordings);
    EXPECT_EQ(stepIndicatorLabel(s), "Step 2 of 6, Choose Recordings");
    model.refuseWrites = true;  // a refused save still moves on
    stepForward(s, e, model);
    EXPECT_EQ(s.step, BatchHandoffStep::windows);

    // Both limits belong to the wider arrangement: 880 still gives three columns and 600 still
    // gives two, while slightly less falls to the next one.
    EXPECT_EQ(wideArrangement(880), BatchWideArrangement::threeColumns);
    EXPECT_EQ(wideArrangement(879.5), BatchWideArrangement::twoColumns);
    EXPECT_EQ(wideArrangement(600), BatchWideArrangement::twoColumns);
    EXPECT_EQ(wideArrangement(599.9), BatchWideArrangement::singleColumn);
    EXPECT_EQ(windowModeIdentifier(BatchHandoffWindowMode::fixed),
              "BatchWindowMode-Fixed window for all recordings");
}

TEST(BatchDraft, RoundTripOfEveryWindowMode) {
    FakeBatchModel model;
    const Recording a = recordingWithLabels("A", 95, {"Fz", "Cz"});
    const Recording b = recordingWithLabels("B", 95, {"Cz"});
    model.library = {a, b};
    // Runs through each window mode with the fields of the other modes filled as well, so a draft
    // that stored or restored the wrong mode's range would show up in the windows compared at the
    // end.
    for (const auto mode : kAllBatchHandoffWindowModes) {
        BatchHandoffState s = manualState({a});
        s.windowMode = mode;
        s.outputMode = BatchHandoffWorkspaceMode::ultimatePackage;
        s.fixedStart = 3;
        s.fixedEnd = 9;
        s.perRecordingStart[a.id] = 4;
        s.perRecordingEnd[a.id] = 14;
        s.segmentLength = 20;
        s.overlapPercent = 25;
        s.manualRecordingID = a.id;
        addManualWindow(s, {a}, {}, model);
        s.channelMode = BatchHandoffChannelMode::perRecordingSelection;
        // Index 1 is Cz in A. The draft stores the label and not the index, and restoring has to
        // turn it back into index 1.
        s.perRecordingChannels[a.id] = {1};
        s.includePSD = false;
        const BatchHandoffDraft draft = buildDraft(s, evaluate(s, model), model);
        // Through its JSON, as the workspace keeps it.
        model.draft = json::decode<BatchHandoffDraft>(json::parse(json::serialize(json::encode(draft))));
        // B is not selected and has no channel entry, yet the draft lists it with no labels. Its
        // empty list is told apart from A's chosen Cz.
        EXPECT_EQ(model.draft->perRecordingChannelLabels.at(b.id), std::vector<std::string>{});
        EXPECT_EQ(model.draft->perRecordingChannelLabels.at(a.id), std::vector<std::string>{"Cz"});
        EXPECT_EQ(model.draft->updatedAt, model.clock);

        // Starts from defaults, so whatever matches afterwards must have come from the draft.
        BatchHandoffState back;
        prepareOnAppear(back, model);
        const auto label = std::string(enums::toRaw(mode));
        EXPECT_EQ(back.recordingMode, BatchRecordingSelection::manual) << label;
        EXPECT_EQ(back.selectedRecordingIDs, s.selectedRecordingIDs) << label;
        EXPECT_EQ(back.outputMode, s.outputMode) << label;
        EXPECT_EQ(back.includePSD, false) << label;
        EXPECT_EQ(back.perRecordingChannels.at(a.id), s.perRecordingChannels.at(a.id)) << label;
        // Reviewed windows are the one mode that comes back with a status text; the others must
        // restore without any notice.
        const bool review = mode == BatchHandoffWindowMode::reviewedWindows;
        EXPECT_EQ(back.windowMode, mode) << label;
        EXPECT_EQ(back.draftStatus.has_value(), review) << label;
        // The plan comes back window for window (fresh definition ids aside).
        auto before = evaluate(s, model).plan.windows;
        auto after = evaluate(back, model).plan.windows;
        ASSERT_EQ(before.size(), after.size()) << label;
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Definition ids are drawn anew for each plan. Copying them over lets the comparison
            // cover the remaining fields at once instead of naming them one by one.
            after[i].id = before[i].id;
            EXPECT_EQ(before[i], after[i]) << label << " " << i;
        }
    }
}

TEST(BatchDraft, LegacyDraftsAndTheLastTextWinning) {
    FakeBatchModel model;
    // Cz occurs twice here, so a draft that stores labels cannot say which of the two was meant.
    const Recording a = recordingWithLabels("A", 60, {"Cz", "Cz", "Fz"});
    const Recording b = recordingWithLabels("B", 60, {"Cz", "Fz"});
    model.library = {a, b};
    BatchHandoffDraft legacy;
    legacy.selectedRecordingIds = {a.id, b.id};
    legacy.perRecordingChannelLabels[a.id] = {"Fz", "Cz"};
    legacy.perRecordingChannelLabels[b.id] = {"Fz", "O2", "Cz"};
    legacy.windowMode = BatchHandoffWindowMode::perRecording;
    BatchHandoffWindowDefinition w;
    w.recordingId = a.id;
    w.startSeconds = 1;
    w.durationSeconds = 2;
    legacy.windowDefinitions = {w};
    // An output mode that is not recognised must not stop the draft from loading; it falls back to
    // the batch setup.
    legacy.outputMode = "something else";
    model.draft = legacy;

    BatchHandoffState s;
    restoreDraft(s, model);
    // One label that cannot be resolved empties the whole entry of that recording. Fz and Cz alone
    // would still be found in B, but a selection with O2 silently missing could pass for the
    // user's own choice.
    EXPECT_TRUE(s.perRecordingChannels.at(a.id).empty());  // "Cz" is ambiguous there
    EXPECT_TRUE(s.perRecordingChannels.at(b.id).empty());  // "O2" is missing there
    EXPECT_EQ(s.draftStatus, std::string(kLegacyChannelsText));
    EXPECT_EQ(s.outputMode, BatchHandoffWorkspaceMode::package);
    EXPECT_EQ(s.windowMode, BatchHandoffWindowMode::perRecording);
    // The draft holds start and duration, the state start and end: 1 + 2 gives 3.
    EXPECT_DOUBLE_EQ(s.perRecordingEnd.at(a.id), 3);

    // The per-recording mode has room for one start and one end per recording. Two ranges for A
    // cannot be held there, so both are kept as reviewed windows instead of losing one.
    model.draft->windowDefinitions.push_back(w);  // two ranges for one recording
    s = {};
    restoreDraft(s, model);
    EXPECT_EQ(s.windowMode, BatchHandoffWindowMode::reviewedWindows);
    EXPECT_EQ(s.draftStatus, std::string(kLegacyRangesText));

    // All three reasons for a notice now apply at once: the unresolved labels, the double range
    // and the review flag. There is one status text, and the one about the review is set last and
    // stays.
    model.draft->needsReview = true;
    s = {};
    restoreDraft(s, model);
    EXPECT_EQ(s.draftStatus, std::string(kDraftNeedsReviewText));

    // No draft: defaults, every recording ticked, the first recording preset.
    model.draft.reset();
    s = {};
    prepareOnAppear(s, model);
    EXPECT_EQ(s.recordingMode, BatchRecordingSelection::allRecent);
    EXPECT_EQ(s.selectedRecordingIDs.size(), 2u);
    EXPECT_EQ(s.manualRecordingID, a.id);
    EXPECT_EQ(s.perRecordingChannels.size(), 2u);
}

TEST(BatchManualList, EditorRules) {
    FakeBatchModel model;
    const Recording a = recordingWithLabels("A", 60, {"Cz"});
    BatchHandoffState s;
    EXPECT_EQ(manualRecordingLabel(s, {a}), "Choose a recording");
    EXPECT_FALSE(canAddManualWindow(s));
    s.manualRecordingID = a.id;
    // A start below 0 and a range of no length are refused. There is no further minimum, so 0.01 s
    // is accepted.
    const std::tuple<double, double, bool> ranges[] = {{-0.5, 30, false}, {10, 10, false}, {0, 0.01, true}};
    for (const auto& [start, end, ok] : ranges) {
        s.manualStart = start;
        s.manualEnd = end;
        EXPECT_EQ(canAddManualWindow(s), ok) << start << " " << end;
    }
    // The chosen recording is still in the state but not in the selection passed in, and the
    // window must belong to a selected one.
    addManualWindow(s, {}, {}, model);  // chosen recording no longer selected: nothing
    EXPECT_TRUE(s.manualWindows.empty());
    for (const char* label : {"one", "two", "three"}) {
        s.manualLabel = label;
        addManualWindow(s, {a}, {}, model);
    }
    // Positions count from 0, so moving entry 1 down swaps "two" and "three". Moving entry 0 up
    // has nowhere to go and leaves the list alone.
    moveManualWindowDown(s, 1);
    moveManualWindowUp(s, 0);  // impossible
    std::vector<std::string> order;
    for (const auto& w : s.manualWindows) order.push_back(w.windowLabel);
    EXPECT_EQ(order, (std::vector<std::string>{"one", "three", "two"}));
    deleteManualWindow(s, 0);
    EXPECT_EQ(s.manualWindows.front().windowLabel, "three");
    s.manualWindows.front().startSeconds = 12;
    s.manualWindows.front().durationSeconds = 30;
    // The text shows start and end, so the duration has to be added: 12 + 30 gives 42.
    EXPECT_EQ(manualWindowDetail(s.manualWindows.front()), "A | 12.00-42.00 s");
    EXPECT_EQ(savedWindowRowText(a, 1), "A: 1 Saved Window");
    EXPECT_EQ(savedWindowRowText(a, 0), "A: 0 Saved Windows");
}

TEST(BatchJobs, ActionTableOverTaskStatusAndOutput) {
    using S = BatchJobStatus;
    using A = BatchJobAction;
    struct Case {
        // Tells whether this job's own worker is running; the next field tells whether any job has
        // one. The two differ when another job holds the worker.
        bool worker;
        bool anyWorker;
        S status;
        bool missing;
        BatchJobActionChoice wide;
        BatchJobActionChoice compact;
    };
    // The stored status alone does not decide. A job marked running without a worker was left
    // behind and may be retried. The wide layout offers Cancel while its worker runs, disabled
    // once cancelling, where the compact one offers nothing. An action that needs the worker is
    // shown but disabled while another job has it. A completed job gets an action only if its
    // output is missing.
    const Case cases[] = {
        {true, true, S::running, false, {A::cancel, true}, {A::none, false}},
        {true, true, S::cancelling, false, {A::cancel, false}, {A::none, false}},
        {false, false, S::running, false, {A::retry, true}, {A::retry, true}},  // left by a process that
                                                                                // ended
        {false, false, S::queued, false, {A::retry, true}, {A::retry, true}},
        {false, false, S::partial, false, {A::retry, true}, {A::retry, true}},
        {false, true, S::failed, false, {A::retry, false}, {A::retry, false}},  // another job runs
        {false, false, S::completed, false, {A::none, false}, {A::none, false}},
        {false, false, S::completed, true, {A::rebuild, true}, {A::rebuild, true}},
        {false, true, S::completed, true, {A::rebuild, false}, {A::rebuild, false}},
    };
    for (const auto& c : cases) {
        const auto label = std::string(enums::toRaw(c.status)) + (c.worker ? " with worker" : "");
        EXPECT_EQ(jobAction(BatchJobLayout::wide, c.worker, c.anyWorker, c.status, c.missing), c.wide)
            << label;
        EXPECT_EQ(jobAction(BatchJobLayout::compact, c.worker, c.anyWorker, c.status, c.missing), c.compact)
            << label;
    }
}

TEST(BatchJobs, TextsSelectionAndCancelGeneration) {
    FakeBatchModel model;
    BatchHandoffState s;
    EXPECT_FALSE(jobStatusText(s, model));
    s.draftStatus = "legacy";
    EXPECT_EQ(jobStatusText(s, model), "legacy");

    BatchHandoffJob older, newer;
    older.id = Uuid::parse("1A2B3C4D-0000-4000-8000-000000000001").value();
    older.createdAt = Timestamp::fromUnixSeconds(100);
    older.status = BatchJobStatus::partial;
    // Ten windows are requested. The first seven items are generated, the next two failed, and the
    // tenth window has no item, as if the job had stopped before it. Successes are therefore 7 of
    // 10, while progress counts handled windows: 9 / 10 is 0.9.
    for (int i = 0; i < 10; ++i) {
        BatchHandoffWindowDefinition w;
        w.windowId = positionalWindowId(1, i + 1);
        w.startSeconds = 1.5 * i;
        w.durationSeconds = 30;
        older.request.windowDefinitions.push_back(w);
        BatchResearchHandoffItem item;
        item.windowId = w.windowId;
        item.status = i < 7 ? BatchHandoffItemStatus::generated : BatchHandoffItemStatus::failed;
        if (i < 9) older.items.push_back(item);
    }
    newer.id = Uuid::random();
    newer.createdAt = Timestamp::fromUnixSeconds(200);
    // The older job comes first in the list, so picking the newest must go by the creation time,
    // 200 against 100, and not by position.
    model.jobs = {older, newer};
    EXPECT_EQ(selectedJob(s, model)->id, newer.id);  // the latest when nothing is picked
    s.selectedJobID = older.id;
    EXPECT_EQ(jobStatusText(s, model),
              "Job 1A2B3C4D: Partial | 7/10 successful children. Frozen request; edits below affect only the "
              "next job.");
    // A failure recorded for the job replaces the whole status sentence, counts included.
    model.runtimeFailures[older.id] = "could not save";
    EXPECT_EQ(jobStatusText(s, model), "Job 1A2B3C4D: could not save");
    EXPECT_EQ(jobSummary(older), (BatchJobSummary{7, 0, 2, 0}));
    EXPECT_DOUBLE_EQ(jobProgress(older), 0.9);
    EXPECT_EQ(childStatusText(older, older.request.windowDefinitions[0]), "Generated");
    EXPECT_EQ(childStatusText(older, older.request.windowDefinitions[9]), "Pending / not checkpointed");
    // The second window starts at 1.5 and lasts 30, which gives 31.5 as its end.
    EXPECT_EQ(childRangeText(older.request.windowDefinitions[1]), "1.500\u201331.500 s | r001-w0002");
    // The windows and items above never had a recording set, so a default id matches all ten of
    // them.
    EXPECT_EQ(compactRecordingProgress(older, Uuid()), "7 of 10");

    // Cancel Generation stops the job whose worker runs, not the one on show; the id it hands over
    // stays the job's while the model rewrites its list.
    model.runningWorker = newer.id;
    // Makes the fake rebuild its job list during an action. An id passed by reference into that
    // list would no longer be valid, so the calls recorded below prove that it was copied first.
    model.actionsRewriteJobs = true;
    cancelGeneration(model);
    EXPECT_EQ(model.calls, std::vector<std::string>{"cancel " + newer.id.text()});
    model.runningWorker.reset();
    // The job passed in is itself an element of the list being rewritten, which is the hardest
    // form of the same case.
    runJobAction(BatchJobAction::retry, model.jobs.front(), model);
    EXPECT_EQ(model.calls.back(), "retry " + older.id.text());
    // A picked id that matches no job is not an error; the selection falls back to the newest one.
    s.selectedJobID = Uuid::random();  // gone: the latest again
    EXPECT_EQ(selectedJob(s, model)->id, newer.id);

    std::vector<BatchHandoffJob> jobs = {older, newer};
    sortNewestFirst(jobs);
    EXPECT_EQ(jobs.front().id, newer.id);
    EXPECT_NE(std::string(leavingPageNote()).find("The system may suspend work"), std::string::npos);
}

TEST(BatchCompact, ClampsNotesAndNavigation) {
    BatchHandoffState s;
    // The end stands at its default of 30, and start and end are kept at least 0.1 s apart: 50 is
    // cut to 29.9. In the same way an end of 0 is raised to 10.1 when the start is 10, and a
    // negative start becomes 0.
    commitFixedStart(s, 50);
    EXPECT_DOUBLE_EQ(s.fixedStart, 29.9);
    s.fixedStart = 10;
    commitFixedEnd(s, 0);
    EXPECT_DOUBLE_EQ(s.fixedEnd, 10.1);
    commitFixedStart(s, -3);
    EXPECT_DOUBLE_EQ(s.fixedStart, 0);
    const Recording r = recordingWithLabels("A", 20, {"Cz"});
    // The recording lasts 20 s, so an end of 45 is cut to 20. The end is given first, with no
    // start stored yet.
    commitRecordingEnd(s, r, 45);
    commitRecordingStart(s, r.id, -1);
    EXPECT_DOUBLE_EQ(s.perRecordingEnd.at(r.id), 20);
    EXPECT_DOUBLE_EQ(s.perRecordingStart.at(r.id), 0);
    // Both values go to the nearest multiple of 5: 97 to 95 and 43 to 45.
    EXPECT_DOUBLE_EQ(wideOverlapValue(97), 95);
    EXPECT_DOUBLE_EQ(wideOverlapValue(43), 45);

    FakeBatchModel model;
    model.library = {recordingWithLabels("B", 60, {"Cz"})};
    const Recording& b = model.library[0];
    s = {};
    // The compact flow presets complete handoffs and manual selection, so it starts with no
    // recording ticked and cannot go on until one is.
    openPhoneNewJob(s);
    EXPECT_EQ(s.outputMode, BatchHandoffWorkspaceMode::ultimatePackage);
    EXPECT_EQ(s.recordingMode, BatchRecordingSelection::manual);
    auto e = evaluate(s, model);
    EXPECT_EQ(phoneBarNote(s, e), "0 recordings");
    EXPECT_FALSE(phoneCanContinue(s, e));
    s.selectedRecordingIDs.insert(b.id);
    // The bar's note and the continue rule take an evaluation as well as the state, so it has to
    // be renewed after the selection changes.
    e = evaluate(s, model);
    EXPECT_EQ(phoneBarNote(s, e), "1 recording");
    phoneContinue(s, e, model);
    EXPECT_EQ(s.phoneStep, PhoneBatchStep::windows);
    EXPECT_EQ(phoneSubtitle(PhoneBatchStep::source), "Step 3 of 6: Data source");
    s.phoneStep = PhoneBatchStep::source;
    s.sourceMode = BatchHandoffSourceMode::specificPreparedRun;
    EXPECT_FALSE(phoneCanContinue(s, e));
    // Going on asks only that each selected recording has a run id. This random id belongs to no
    // run, and the step still counts as answered; here the evaluation is the one from before.
    s.specificRunIDs[b.id] = Uuid::random();
    EXPECT_TRUE(phoneCanContinue(s, e));
    s.phoneStep = PhoneBatchStep::confirm;
    EXPECT_EQ(phoneBarNote(s, e), "1 handoff");
    s.sourceMode = BatchHandoffSourceMode::raw;
    e = evaluate(s, model);
    model.nextJobId = Uuid::random();
    // A successful start closes the new-job page but keeps the step, so the page must be reset on
    // opening and not on closing.
    phoneGenerate(s, e, model);
    EXPECT_FALSE(s.phoneNewJob);
    EXPECT_EQ(s.phoneStep, PhoneBatchStep::confirm);  // closing does not reset it
    s.phoneStep = PhoneBatchStep::recordings;
    s.phoneNewJob = true;
    // Going back from the first step has no earlier step to show, so it closes the page.
    phoneGoBack(s);
    EXPECT_FALSE(s.phoneNewJob);
}

TEST(BatchEvaluation, OnePlanPerRevision) {
    FakeBatchModel model;
    model.library = {recordingWithLabels("A", 95, {"Cz"})};
    BatchHandoffState s;
    s.windowMode = BatchHandoffWindowMode::fullRecordingSegments;
    BatchEvaluationCache cache;
    // Five reads with the same revision number must share one evaluation, since each costs a plan
    // and a preflight. The model's own preflight count confirms that no work is hidden behind the
    // cache.
    for (int read = 0; read < 5; ++read) EXPECT_EQ(cache.get(1, s, model).plan.windows.size(), 4u);
    EXPECT_EQ(cache.evaluations(), 1);
    EXPECT_EQ(model.preflights, 1);
    s.overlapPercent = 50;
    // The revision goes up along with the change of state. With a step of 15 s the starts are 0,
    // 15, 30, 45, 60 and 75; the last would end at 105, so it is cut at 95 and lasts 20 s. No
    // segment starts at 90, as the end has been reached.
    EXPECT_EQ(cache.get(2, s, model).plan.windows.size(), 6u);  // 0 to 75 s, the last 20 s
    EXPECT_EQ(cache.evaluations(), 2);
    EXPECT_EQ(model.preflights, 2);
}

}  // namespace
}  // namespace nevo::exportpanels::batch

namespace nevo::exportpanels::batch {
namespace {

// An unnamed namespace reopened in the same translation unit is the same namespace, so the helpers
// defined near the top can be used here.
TEST(BatchEvaluation, ReusedDefinitionsEqualFreshOnes) {
    // An earlier plan with every optional field set, overwritten by plans of fewer and more windows.
    FakeBatchModel model;
    const Recording a = testing::recordingWithLabels("A", 95, {"Cz", "Fz"});
    model.library = {a};
    PreprocessingRun run;
    run.id = Uuid::random();
    run.name = "Run";
    model.runs[a.id] = {run};
    SavedResearchWindow saved;
    saved.id = Uuid::random();
    saved.recordingId = a.id;
    saved.label = "Saved";
    saved.start = 0;
    saved.duration = 50;
    // The same window six times is enough, as only the number of definitions and their filled
    // fields matter for the reuse.
    model.saved[a.id] = {saved, saved, saved, saved, saved, saved};
    model.excluded[a.id] = {excludedAt(a, 10, 2)};
    BatchHandoffState first = manualState(model.library);
    first.windowMode = BatchHandoffWindowMode::savedWindows;
    first.sourceMode = BatchHandoffSourceMode::latestPreparedRun;
    auto earlier = planWindows(first, model.library, model).windows;
    // Fills the three text fields that belong to written output, so a value left over from the
    // earlier plan would show in the comparison.
    for (auto& w : earlier) {
        w.bundleRelativePath = "x";
        w.manifestRelativePath = "y";
        w.checksum = "z";
    }
    // Fixed gives one window, fewer than the six before, and segments give ten: nine of 10 s and a
    // tail of 5 s. So both cutting the old list and growing it are covered.
    for (const auto mode : {BatchHandoffWindowMode::fixed, BatchHandoffWindowMode::fullRecordingSegments}) {
        BatchHandoffState next = manualState(model.library);
        next.windowMode = mode;
        next.skipExcludedWindows = false;
        next.segmentLength = 10;  // ten windows, more than the six before
        auto fresh = planWindows(next, model.library, model).windows;
        auto reused = planWindows(next, model.library, model, earlier).windows;
        ASSERT_EQ(fresh.size(), reused.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            // Ids are new in each plan and would differ in any case; they are evened out so that
            // the rest can be compared as a whole.
            reused[i].id = fresh[i].id;
            EXPECT_EQ(reused[i], fresh[i]) << i;
        }
    }
}

// The compact job list: active by status or worker, titles by output and distinct recordings,
// the summary's status words, the window summaries, the progress text and a recording's state.
TEST(BatchCompact, JobListTexts) {
    const Recording a = recordingWithLabels("ANON-A", 120, {"Cz"});
    const Recording b = recordingWithLabels("ANON-B", 120, {"Cz"});
    BatchHandoffJob job;
    job.recordings = {a, b};
    job.request.outputMode = "ultimatePackage";
    job.request.windowMode = BatchHandoffWindowMode::fixed;
    // A appears twice, so there are three windows but two recordings, and the title must count the
    // recordings.
    for (const auto* r : {&a, &a, &b}) {
        BatchHandoffWindowDefinition w;
        w.recordingId = r->id;
        // The size is read before the window is added, so the ids run w0, w1, w2.
        w.windowId = "w" + std::to_string(job.request.windowDefinitions.size());
        w.startSeconds = 90;
        w.durationSeconds = 30;
        job.request.windowDefinitions.push_back(w);
    }
    job.status = BatchJobStatus::completed;
    EXPECT_FALSE(isBatchJobActive(job, false));
    EXPECT_TRUE(isBatchJobActive(job, true));  // a completed job whose worker is still there
    for (const auto status : {BatchJobStatus::queued, BatchJobStatus::running, BatchJobStatus::cancelling}) {
        job.status = status;
        EXPECT_TRUE(isBatchJobActive(job, false));
    }
    EXPECT_EQ(batchJobTitle(job), "Research Handoffs for 2 recordings");
    job.request.outputMode = "package";
    // Removes B's only window. B is still listed in the job, but the title now says one recording,
    // so the count is taken from the windows.
    job.request.windowDefinitions.pop_back();
    EXPECT_EQ(batchJobTitle(job), "Batch setup for 1 recording");
    // Start 90 and duration 30 are shown as clock times: 01:30 to 02:00.
    EXPECT_EQ(batchWindowModeSummary(job), "Same range for each: 01:30 to 02:00");

    struct Summary {
        BatchHandoffWindowMode mode;
        std::string text;
    };
    job.request.segmentLengthSeconds = 30;
    for (const auto& [mode, text] : std::vector<Summary>{
             {BatchHandoffWindowMode::perRecording, "A range for each recording"},
             {BatchHandoffWindowMode::fullRecordingSegments, "Whole recordings in 30 s segments"},
             {BatchHandoffWindowMode::savedWindows, "The saved windows of each"},
             {BatchHandoffWindowMode::manualList, "2 windows"},
             {BatchHandoffWindowMode::reviewedWindows, "2 windows"}}) {
        job.request.windowMode = mode;
        EXPECT_EQ(batchWindowModeSummary(job), text);
    }

    BatchResearchHandoffItem generated;
    generated.recordingId = a.id;
    generated.status = BatchHandoffItemStatus::generated;
    // One item against two requested windows: the summary counts the handoff made, the progress
    // text compares 1 with 2.
    job.items = {generated};
    job.status = BatchJobStatus::partial;
    EXPECT_EQ(batchJobSummaryLine(job, "Dec 15"), "1 handoff | Dec 15 | Partly done");
    job.status = BatchJobStatus::running;
    EXPECT_EQ(batchJobProgressText(job), "1 of 2 done");
    job.status = BatchJobStatus::cancelling;
    EXPECT_EQ(batchJobProgressText(job), "Cancelling\u2026");

    // A runs (first with fewer items than windows) while the worker is there; B waits.
    EXPECT_EQ(batchRecordingState(job, a.id, true), BatchRecordingState::running);
    EXPECT_EQ(batchRecordingState(job, b.id, true), BatchRecordingState::waiting);
    // Without a worker nothing can be in progress, so a recording that is only partly handled
    // shows as waiting.
    EXPECT_EQ(batchRecordingState(job, a.id, false), BatchRecordingState::waiting);
    // A now has two items for its two windows, which makes it done while the job itself is still
    // cancelling.
    job.items.push_back(generated);
    EXPECT_EQ(batchRecordingState(job, a.id, true), BatchRecordingState::done);
    BatchResearchHandoffItem failed = generated;
    failed.status = BatchHandoffItemStatus::failed;
    // A failed item outweighs the generated ones, so the recording shows as failed even though it
    // has items for all its windows.
    job.items.push_back(failed);
    EXPECT_EQ(batchRecordingState(job, a.id, true), BatchRecordingState::failed);
    EXPECT_EQ(batchRecordingStateText(BatchRecordingState::failed), "Failed");
}

}  // namespace
}  // namespace nevo::exportpanels::batch
