/*
 * Exercises the research asset pages: presets, saved and excluded windows, channel decisions,
 * projects, handoffs and the project record export. Most functions under test take their data and
 * the current time as arguments and return a value, so the checks are direct comparisons. The two
 * window editors hold state instead: a window is loaded or started, fields are changed, and
 * windowToSave yields a record or nothing. The export runs through a set of replaceable service
 * functions, whose answers the test switches between calls to reach each failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "workspacepages/WorkspacePagesFixture.h"
#include "workspacepages/research/AssetPages.h"

namespace nevo::workspacepages {
namespace {

using nevo::testing::fixedId;
using nevo::testing::sectionRecording;

// One fixed time passed as "now", so a record that is stamped anew can be told from one that keeps
// its own creation time.
const Timestamp kNow = Timestamp::fromUnixSeconds(1'767'000'000);

TEST(AssetPages, DetailWidthsAndOffsets) {
    // A width of 0 is a case of its own: it gives 380, more than the 360 at a width of 600. From
    // 800 up the rest of the page keeps 286, 346 and 376.
    for (const auto& [w, expected] :
         std::vector<std::pair<double, double>>{{0, 380}, {600, 360}, {800, 514}, {1000, 654}, {2000, 1624}})
        EXPECT_DOUBLE_EQ(windowsDetailWidth(w), expected) << w;

    struct Row {
        Uuid id;
    };
    const std::vector<Row> shown{{fixedId(1)}, {fixedId(2)}, {fixedId(3)}};
    // The repeated 2 counts once, the 7 past the end is skipped, and the ids come back in list
    // order.
    EXPECT_EQ(idsAtOffsets(shown, {2, 0, 2, 7}), (std::vector<Uuid>{fixedId(1), fixedId(3)}));
}

TEST(AssetPages, Presets) {
    // Parameter presets trim the typed name, so "  Alpha " is stored as "Alpha". Preprocessing
    // presets and projects further down keep outer spaces and replace only an entirely blank name.
    const auto blank = newParameterPreset(" \n\t", kNow);
    EXPECT_EQ(blank.name, "Research Welch 50%");
    EXPECT_EQ(parameterPresetSummary(blank), "Overlap 50%, Welch PSD, 5 minutes");
    const auto typed = newParameterPreset("  Alpha ", kNow);
    EXPECT_EQ(typed.name, "Alpha");
    EXPECT_NE(typed.id, blank.id);
    // Renaming appends a word to the current name each time and keeps the id, so the result still
    // refers to the same preset.
    auto twice = renamedParameterPreset(renamedParameterPreset(typed, kNow), kNow);
    EXPECT_EQ(twice.name, "Alpha Updated Updated");
    EXPECT_EQ(twice.id, typed.id);
    twice.algorithm = PowerSpectrumAlgorithm::fft;
    twice.overlap = PowerSpectrumOverlapOption::zero;
    twice.windowPresetName = "";
    EXPECT_EQ(parameterPresetSummary(twice), "Overlap 0%, FFT, ");

    const auto custom = customPreprocessingPreset(" Mine ", kNow);
    EXPECT_EQ(custom.name, " Mine ");
    EXPECT_EQ(presetStepsText(custom), "Manual bad channels, High-pass preview, Re-reference");
    EXPECT_EQ(custom.settings.at("createdFrom"), "Workspace");
    EXPECT_EQ(customPreprocessingPreset("  ", kNow).name, "Custom preprocessing preset");

    Recording rec = sectionRecording(1, "A", 60, 0);
    // Index 5 belongs to the second of two channels, so labels must be found by channel index and
    // not by position. Index 40 has no channel and is shown as "#40".
    rec.channels = {nevo::testing::channel(0, "Fp1"), nevo::testing::channel(5, "O2")};
    RegionPreset preset;
    preset.recordingId = rec.id;
    RegionDefinition group;
    group.channelIndexes = {0, 5, 40};
    preset.regions = {group};
    EXPECT_EQ(groupCountText(preset), "1 group");
    EXPECT_EQ(regionChannelText(group, preset, {rec}), "Fp1, O2, #40");
    EXPECT_EQ(regionChannelText(group, preset, {}), "3 channels");  // the recording has gone
    // Without a linked recording the text falls back to a count, even though a recording with
    // channels is passed in.
    preset.recordingId.reset();
    group.channelIndexes = {7};
    EXPECT_EQ(regionChannelText(group, preset, {rec}), "1 channel");
    preset.regions.clear();
    EXPECT_EQ(groupCountText(preset), "0 groups");
    EXPECT_EQ(presetDeletionTitle("Alpha"), "Delete \u201CAlpha\u201D?");

    std::vector<RegionPreset> list(2);
    list[0].id = fixedId(1);
    list[1].id = fixedId(2);
    // The result points into the list itself, so it is valid only as long as that list is alive
    // and unchanged. An empty list gives a null pointer.
    EXPECT_EQ(chosenOrFirst(list, fixedId(2)), &list[1]);
    EXPECT_EQ(chosenOrFirst(list, fixedId(9)), &list[0]);  // a vanished choice falls back
    EXPECT_EQ(chosenOrFirst(std::vector<RegionPreset>{}, fixedId(1)), nullptr);
}

TEST(AssetPages, SavedWindowTextsAndProblems) {
    const Recording rec = sectionRecording(1, "A", 100, 0);
    SavedResearchWindow w;
    w.start = 12.5;
    w.duration = 30;
    w.channelIndexes = {0, 1, 2, 3};
    EXPECT_EQ(savedWindowSummary(w), "12.50-42.50 s | 30 s | 4 channels");
    // 90 s reads as "1 min" because minutes are cut to whole numbers, while 5400 s keeps its
    // decimal as "1.5 h".
    w.duration = 90;
    EXPECT_NE(savedWindowSummary(w).find("| 1 min |"), std::string::npos);
    w.duration = 5400;
    EXPECT_NE(savedWindowSummary(w).find("| 1.5 h |"), std::string::npos);
    EXPECT_EQ(savedWindowCountText(1), "1 saved window");
    EXPECT_EQ(savedWindowCountText(0), "0 saved windows");

    // Turns "no problem" into an empty string, so each check below compares plain text.
    const auto problem = [&](double start, double duration, std::vector<std::int64_t> channels) {
        SavedResearchWindow x;
        x.start = start;
        x.duration = duration;
        x.channelIndexes = std::move(channels);
        return savedWindowProblem(x, rec).value_or("");
    };
    const std::string bounds(window_texts::boundsProblem), channels(window_texts::channelsProblem);
    // The end may pass the recording's 100 s by up to 1e-6 s: 100.0000005 is accepted and
    // 100.000002 is not. This leaves room for rounding in start + duration.
    EXPECT_EQ(problem(90, 10.0000005, {0}), "");
    EXPECT_EQ(problem(90, 10.000002, {0}), bounds);
    EXPECT_EQ(problem(10, 0, {0}), bounds);
    EXPECT_EQ(problem(-1, 5, {}), bounds);  // bounds first
    EXPECT_EQ(problem(0, 5, {}), channels);
    EXPECT_EQ(problem(0, 5, {4}), channels);  // the annotation channel
    EXPECT_EQ(problem(0, 5, {9}), channels);
}

TEST(AssetPages, SavedWindowEditor) {
    Recording shortRec = sectionRecording(1, "A", 8, 0);
    // The recording lasts 8 s, but opening sets the end to 10, so nothing can be saved at first.
    // Only startNewWindow limits the end to the length and clears the message left by the refused
    // save.
    auto e = SavedWindowEditor::opened(shortRec);
    EXPECT_EQ(e.end, 10);  // not limited when opened
    EXPECT_FALSE(e.canSave());
    EXPECT_EQ(e.channelIndexes, (std::set<std::int64_t>{0, 1, 2, 3}));
    EXPECT_FALSE(e.windowToSave(std::nullopt, kNow));
    EXPECT_EQ(e.validationMessage, std::string(window_texts::refused));
    e.startNewWindow();
    EXPECT_EQ(e.end, 8);
    EXPECT_FALSE(e.validationMessage);
    EXPECT_TRUE(e.canSave());

    // The bounds: 1e-6 s past the end may be saved, more may not; start >= 0 and finite.
    struct Case {
        double start, end;
        bool ok;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // NaN fails any ordered comparison, so the editor has to refuse it explicitly or by how the
    // test is phrased. Infinities are refused at either end.
    for (const auto& c : std::vector<Case>{{0, 8.000001, true},
                                           {0, 8.0000011, false},
                                           {3, 3, false},
                                           {-0.1, 2, false},
                                           {nan, 2, false},
                                           {0, nan, false},
                                           {-inf, 2, false},
                                           {0, inf, false},
                                           {7.9, 8, true}}) {
        e.start = c.start;
        e.end = c.end;
        EXPECT_EQ(e.canSave(), c.ok) << c.start << " " << c.end;
    }

    e.start = 1;
    e.end = 3.5;
    e.label = "\tCalm\nstretch";
    // The set starts with channels 0 to 3, so these two calls remove channels and leave 0 and 2.
    e.toggleChannel(3);
    e.toggleChannel(1);
    const auto fresh = e.windowToSave(std::nullopt, kNow);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->channelIndexes, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(fresh->duration, 2.5);
    EXPECT_EQ(fresh->label, sanitizedWindowLabel("\tCalm\nstretch"));
    EXPECT_EQ(e.durationText(), "2.5 s");

    SavedResearchWindow stored = *fresh;
    // A creation time other than kNow shows that updating keeps the stored one. Index 9 does not
    // exist in the recording, which makes edit report the channel problem at once.
    stored.createdAt = Timestamp::fromUnixSeconds(5);
    stored.channelIndexes = {0, 9};
    e.edit(stored);
    EXPECT_EQ(e.validationMessage, std::string(window_texts::channelsProblem));
    const auto updated = e.windowToSave(stored, kNow);
    EXPECT_EQ(updated->id, stored.id);
    EXPECT_EQ(updated->createdAt, stored.createdAt);
    EXPECT_EQ(updated->channelIndexes, (std::vector<std::int64_t>{0, 9}));  // kept as loaded
    e.selectAllChannels();
    EXPECT_EQ(e.channelIndexes, (std::set<std::int64_t>{0, 1, 2, 3}));  // 9 is dropped
    // The end now lies before the start of 1, and the negative length is shown as 0.
    e.end = 0;
    EXPECT_EQ(e.durationText(), "0 s");
}

TEST(AssetPages, ExcludedWindowEditorBounds) {
    // This editor is given only a recording's id, not its length, so it has no upper bound to
    // check: a start of 500 s is accepted below.
    auto e = ExcludedWindowEditor::opened(fixedId(1));
    EXPECT_EQ(e.title, "Manual excluded window");
    EXPECT_EQ(e.endText(), "10.00 s");
    struct Case {
        double start, duration;
        bool ok;
        double savedStart, savedDuration;
        std::string end;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // A negative start is cut to 0 while the end stays put: -5 + 10 = 5 is saved as start 0,
    // duration 5. If the end is at or before 0, nothing is left to save. An empty end text marks
    // rows with non-finite input, where the text is not compared.
    for (const auto& c : std::vector<Case>{{12.5, 5.25, true, 12.5, 5.25, "17.75 s"},
                                           {-5, 10, true, 0, 5, "5.00 s"},  // the end is kept
                                           {-5, 5, false, 0, 0, "0.00 s"},  // ends at 0 s: nothing
                                           {-5, 2, false, 0, 0, "0.00 s"},
                                           {3, 0, false, 0, 0, "3.00 s"},
                                           {3, 0.01, true, 3, 0.01, "3.01 s"},
                                           {nan, 10, false, 0, 0, ""},
                                           {0, inf, false, 0, 0, ""},
                                           {500, 10, true, 500, 10, "510.00 s"}}) {
        e.startTime = c.start;
        e.duration = c.duration;
        EXPECT_EQ(e.canSave(), c.ok) << c.start << " " << c.duration;
        const auto w = e.windowToSave(std::nullopt, kNow);
        // canSave and windowToSave must agree for each row, or an enabled save could produce
        // nothing.
        EXPECT_EQ(w.has_value(), c.ok);
        if (w) {
            EXPECT_DOUBLE_EQ(w->startTime, c.savedStart);
            EXPECT_DOUBLE_EQ(w->duration, c.savedDuration);
        }
        if (!c.end.empty()) {
            EXPECT_EQ(e.endText(), c.end) << c.start << " " << c.duration;
        }
    }
    e.startTime = 1;
    e.duration = 2;
    e.title = "   ";
    EXPECT_EQ(e.windowToSave(std::nullopt, kNow)->title, "Manual excluded window");
    e.title = " Blink ";
    EXPECT_EQ(e.windowToSave(std::nullopt, kNow)->title, " Blink ");
    ExcludedAnalysisWindow stored = *e.windowToSave(std::nullopt, kNow);
    stored.createdAt = Timestamp::fromUnixSeconds(3);
    e.edit(stored);
    EXPECT_EQ(e.windowToSave(stored, kNow)->createdAt, stored.createdAt);
    e.startNewWindow();
    EXPECT_FALSE(e.editingID);
    EXPECT_EQ(excludedWindowCountText(1), "1 manual excluded window");
    EXPECT_EQ(excludedWindowRangeText(stored), "1.00-3.00 s");
}

TEST(AssetPages, DecisionsProjectsAndHandoffs) {
    std::vector<PreprocessingRun> runs(3);
    runs[0].name = "old";
    runs[0].createdAt = Timestamp::fromUnixSeconds(1);
    runs[0].badChannels = {BadChannelMark{}};
    runs[0].badChannels[0].channelLabel = "Fp1";
    // Suggested bad channels alone do not make a decision, so this run is left out. The other two
    // are returned newest first.
    runs[1].name = "suggested only";
    runs[1].suggestedBadChannels.resize(1);
    runs[2].name = "new";
    runs[2].createdAt = Timestamp::fromUnixSeconds(2);
    runs[2].badChannels.resize(2);
    runs[2].badChannels[0].channelLabel = "Fp1";
    runs[2].badChannels[1].channelLabel = "O2";
    const auto decisions = decisionRuns(runs);
    ASSERT_EQ(decisions.size(), 2u);
    EXPECT_EQ(decisions[0].name, "new");
    EXPECT_EQ(decisionChannelList(decisions[0]), "Fp1, O2");
    EXPECT_EQ(decisionCountText(decisions[0]), "2 manual decisions");
    EXPECT_EQ(decisionCountText(decisions[1]), "1 manual decision");

    auto project = newResearchProject("  ", "note", kNow);
    EXPECT_EQ(project.name, "Research Project");
    EXPECT_EQ(newResearchProject(" Lab ", "", kNow).name, " Lab ");
    const Recording a = sectionRecording(1, "A", 10, 0), b = sectionRecording(2, "B", 10, 0);
    // One id is repeated and one is not in the library. The summary counts the stored ids as they
    // are and gives 4, while the member list finds only the 2 real recordings.
    project.recordingIds = {b.id, fixedId(50), a.id, a.id};
    EXPECT_EQ(projectCountSummary(project), "4 recordings, 0 runs, 0 exports");
    const std::vector<Recording> library{a, b};
    // The members are reached through pointers, so the lists are named variables that outlive the
    // result instead of temporaries.
    const std::vector<AnalysisRunRecord> noRuns;
    const std::vector<LocalExportRecord> noExports;
    const auto members = projectMembers(project, library, noRuns, noExports);
    ASSERT_EQ(members.recordings.size(), 2u);  // library order, once each, missing skipped
    EXPECT_EQ(members.recordings[0]->id, a.id);
    EXPECT_EQ(currentProject(project, {}).name, project.name);

    LocalExportRecord h1, h2, other;
    h1.id = fixedId(1);
    h1.exportType = "Research Handoff";
    h1.localPath = "P";
    h1.recordingId = a.id;
    h1.createdAt = Timestamp::fromUnixSeconds(1);
    h2 = h1;
    h2.id = fixedId(2);
    h2.createdAt = Timestamp::fromUnixSeconds(2);
    other = h1;
    other.id = fixedId(3);
    other.exportType = "Figure PNG";
    const std::vector<LocalExportRecord> records{h1, h2, other};
    // Both handoffs share the path "P", so the unfiltered list shows one entry for the folder. The
    // third record has another export type and does not appear.
    EXPECT_EQ(listedHandoffs(records, std::nullopt, std::nullopt).size(), 1u);
    EXPECT_EQ(listedHandoffs(records, a.id, std::nullopt).size(), 2u);  // filtered: both of the folder
    EXPECT_EQ(listedHandoffs(records, a.id, std::nullopt)[0].id, h2.id);
    EXPECT_EQ(listedHandoffs(records, std::nullopt, h1.id).size(), 1u);
    EXPECT_TRUE(listedHandoffs(records, b.id, std::nullopt).empty());
    EXPECT_EQ(handoffRecordingLabel(h1, {a}), "QVR-1");
    EXPECT_EQ(handoffRecordingLabel(h1, {}), "Recording unavailable");
    h1.recordingId.reset();
    EXPECT_EQ(handoffRecordingLabel(h1, {a}), "No recording linked");
    // Creating a handoff needs at least one recording and no id in the second argument.
    EXPECT_FALSE(canCreateHandoff({}, std::nullopt));
    EXPECT_FALSE(canCreateHandoff({a}, h1.id));
    EXPECT_TRUE(canCreateHandoff({a}, std::nullopt));
}

TEST(AssetPages, ProjectRecordExport) {
    ResearchProject project = newResearchProject("P", "", kNow);
    std::vector<LocalExportRecord> stored;
    std::string error;
    bool saves = true;
    std::optional<std::filesystem::path> storedURL = "/docs/ResearchExports/X/project-manifest.json";
    // The lambdas capture the locals above by reference, so changing saves, storedURL or error
    // alters the next export without rebuilding the services.
    ProjectRecordServices services;
    services.write = [](const ResearchProject&) {
        return ResearchExportArtifact{Uuid::random(), "Project Record JSON", "/tmp/x/project-manifest.json"};
    };
    services.saveExportRecord = [&](const LocalExportRecord& r) {
        if (!saves) {
            error = "Recover the workspace before saving exports.";
            return false;
        }
        stored.insert(stored.begin(), r);
        return true;
    };
    // The trailing return type matters: without it the lambda would return a copy of the list
    // instead of a reference to it.
    services.exportRecords = [&]() -> const std::vector<LocalExportRecord>& { return stored; };
    services.savedExportURL = [&](const LocalExportRecord&) { return storedURL; };
    services.activeError = [&] { return error; };

    ExportOutcome outcome;
    exportProjectRecord(project, services, kNow, outcome);
    ASSERT_TRUE(outcome.artifact);
    // The outcome carries the stored location, not the temporary path that write returned. So the
    // artifact is replaced only after the record was saved and its file found.
    EXPECT_EQ(outcome.artifact->url, *storedURL);
    EXPECT_EQ(outcome.status, std::string(project_texts::verified));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].exportType, "Project Record");
    EXPECT_EQ(stored[0].projectId, project.id);
    EXPECT_FALSE(stored[0].recordingId);
    // The export record points to the project through projectId; the project passed in is not
    // changed.
    EXPECT_TRUE(project.exportRecordIds.empty());

    // A failed write keeps the earlier artifact; a refused save clears it.
    const auto earlier = outcome.artifact;
    // The return type is spelled out because a body that only throws would otherwise deduce void
    // and not fit the service.
    services.write = [](const ResearchProject&) -> ResearchExportArtifact {
        throw std::runtime_error("disk full");
    };
    exportProjectRecord(project, services, kNow, outcome);
    EXPECT_EQ(outcome.artifact, earlier);
    EXPECT_EQ(outcome.status, "disk full");
    services.write = [](const ResearchProject&) {
        return ResearchExportArtifact{Uuid::random(), "Project Record JSON", "/tmp/y"};
    };
    saves = false;
    exportProjectRecord(project, services, kNow, outcome);
    EXPECT_FALSE(outcome.artifact);
    EXPECT_EQ(outcome.status, error);
    // Here the record is saved but its file cannot be located. That also clears the artifact, and
    // the status comes from activeError.
    saves = true;
    storedURL.reset();
    error = "Saved asset is missing or unavailable.";
    exportProjectRecord(project, services, kNow, outcome);
    EXPECT_FALSE(outcome.artifact);
    EXPECT_EQ(outcome.status, error);
}

}  // namespace
}  // namespace nevo::workspacepages
