// The compact module page shell's rules: the state matrix against the saved run shown, the save
// controls, the header and scope texts, the notices, the More menu, the export rows, and the
// labels the module contents share.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compact/analysis/PhoneModuleShell.h"
#include "model/research/CompletedAnalysisSnapshot.h"

using namespace nevo;
namespace shell = nevo::compact::module_shell;

namespace {

// The three UTF-8 bytes of U+2212, the typographic minus sign. It is a different character from
// the ASCII hyphen, so an expected label typed with "-" would not match.
const std::string kMinus = "\xE2\x88\x92";

// Dereferences the result of fromCivil without checking it, so callers must pass a valid civil
// date and time. Seconds are fixed at zero.
Timestamp at(int y, int mo, int d, int h, int mi) {
    return *Timestamp::fromCivil(y, mo, d, h, mi, 0);
}

// Builds a saved run around a result computed at the given time. Each call draws a new random id,
// so two runs with equal times are still different runs. The saved time is fixed at 09:41 and does
// not follow computedAt, which lets a test tell the two times apart.
AnalysisRunRecord runAt(Timestamp computedAt, std::string title = "Time-Domain Signal Metrics") {
    TimeDomainAnalysis result;
    result.computedAt = computedAt;
    AnalysisRunRecord run;
    run.id = Uuid::random();
    run.title = std::move(title);
    run.analysisModule = ResearchAnalysisKind::timeDomain;
    run.savedAt = at(2025, 3, 12, 9, 41);
    run.completedSnapshot = CompletedAnalysisSnapshot{result};
    return run;
}

}  // namespace

// Each row: the module's state, whether the page shows a saved run (and whether it holds the
// result on screen), and what the frame then shows.
TEST(PhoneModuleShell, StateMatrixFollowsTheRunShownAndTheCycle) {
    // The row with a new result pairs t2 for the page's result with t1 for the run. That
    // difference in result time is all that separates it from the unchanged saved run.
    const Timestamp t1 = at(2025, 3, 12, 9, 40);
    const Timestamp t2 = at(2025, 3, 12, 9, 50);
    struct Case {
        const char* name;
        bool computing, dirty, hasResult;
        std::optional<Timestamp> resultTime;
        std::optional<Timestamp> runTime;  // the saved run's result time; none: no run shown
        shell::ResultState state;
        bool isSavedRun, canSave, canExport;
        const char* saveTitle;
    };
    // Computing outranks the other states and blocks both save and export. Otherwise a result can
    // be exported, and it can be saved unless the shown run already holds it, meaning both carry
    // the same time. Changed settings alone do not make a result saveable again: with t1 on both
    // sides canSave stays false, while the same dirty flag without a run leaves it true. The save
    // title depends only on whether a run is shown.
    const Case cases[] = {
        {"fresh page, no result yet", false, false, false, std::nullopt, std::nullopt,
         shell::ResultState::none, false, false, false, "Save Run"},
        {"computing the first result", true, false, false, std::nullopt, std::nullopt,
         shell::ResultState::computing, false, false, false, "Save Run"},
        {"unsaved result", false, false, true, t1, std::nullopt, shell::ResultState::none, false, true, true,
         "Save Run"},
        {"unsaved result, settings changed", false, true, true, t1, std::nullopt, shell::ResultState::changed,
         false, true, true, "Save Run"},
        {"saved run unchanged", false, false, true, t1, t1, shell::ResultState::upToDate, true, false, true,
         "Save as New Run"},
        {"saved run, settings changed", false, true, true, t1, t1, shell::ResultState::changed, false, false,
         true, "Save as New Run"},
        {"saved run, new result", false, false, true, t2, t1, shell::ResultState::changed, false, true, true,
         "Save as New Run"},
        {"saved run, recomputing", true, false, true, t1, t1, shell::ResultState::computing, false, false,
         false, "Save as New Run"},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure message, since the expectations below have the same
        // line numbers for every row.
        SCOPED_TRACE(c.name);
        shell::ShellState state;
        state.moduleTitle = "Time-Domain Signal Metrics";
        state.isComputing = c.computing;
        state.isDirty = c.dirty;
        state.hasResult = c.hasResult;
        state.resultTime = c.resultTime;
        if (c.runTime) state.savedRun = runAt(*c.runTime);
        // The model's list of runs is empty here, so the run shown is the copy held in the state,
        // or none when the row has no run time.
        const auto shown = shell::shownRun(state, {});
        EXPECT_EQ(shell::resultState(state, shown), c.state);
        const auto save = shell::saveControls(state, shown);
        EXPECT_EQ(save.isSavedRun, c.isSavedRun);
        EXPECT_EQ(save.canSave, c.canSave);
        EXPECT_EQ(save.canExport, c.canExport);
        EXPECT_EQ(save.saveTitle, c.saveTitle);
    }
}

TEST(PhoneModuleShell, ShownRunPrefersTheRunSavedHereAndTheModelsCurrentCopy) {
    const Timestamp t1 = at(2025, 3, 12, 9, 40);
    AnalysisRunRecord opened = runAt(t1);
    // The copy keeps the id of the opened run, which is how the lookup recognises it as the same
    // run under a new title.
    AnalysisRunRecord renamed = opened;
    renamed.title = "Night run";
    // A second call to runAt gives this run an id of its own, although its time and title equal
    // those of the opened run.
    const AnalysisRunRecord savedHere = runAt(t1);
    shell::ShellState state;
    state.savedRun = opened;
    EXPECT_EQ(shell::shownRun(state, {renamed})->title, "Night run");  // the stored form
    EXPECT_EQ(shell::shownRun(state, {})->title, opened.title);        // gone from the model: the value
    // From here on the run saved on this page takes precedence over the opened one, provided the
    // model's list contains it.
    state.savedHereID = savedHere.id;
    EXPECT_EQ(shell::shownRun(state, {renamed, savedHere})->id, savedHere.id);
    // A run saved here that the model no longer holds falls back to the opened one.
    EXPECT_EQ(shell::shownRun(state, {renamed})->id, opened.id);
    // A run in the model's list is not shown merely because it exists; the state has to refer to
    // it.
    EXPECT_FALSE(shell::shownRun(shell::ShellState{}, {renamed}));
}

TEST(PhoneModuleShell, SubtitleNamesTheRunAndWhenItWasSaved) {
    // The calendar is passed in with a fixed zone, so the expected day and clock texts do not
    // depend on the machine running the test.
    const kit::PhoneCalendar utc{"UTC"};
    const std::string module = "Time-Domain Signal Metrics";
    // The result is computed at 09:00 but the run is saved at 09:41, so the expected 09:41 proves
    // that the subtitle reads the saved time.
    auto run = runAt(at(2025, 3, 12, 9, 0));
    EXPECT_EQ(shell::subtitle(std::nullopt, module, at(2025, 3, 12, 14, 0), utc), "");
    // The run's title equals the module's title here and is left out. The same calendar day gives
    // "today"; eight days later the date takes its place.
    EXPECT_EQ(shell::subtitle(run, module, at(2025, 3, 12, 14, 0), utc), "Saved today, 09:41");
    EXPECT_EQ(shell::subtitle(run, module, at(2025, 3, 20, 14, 0), utc), "Saved Mar 12, 09:41");
    // A title that differs from the module's goes in front, and "saved" then continues the
    // sentence in lower case.
    run.title = "Night run";
    EXPECT_EQ(shell::subtitle(run, module, at(2025, 3, 20, 14, 0), utc), "Night run, saved Mar 12, 09:41");
}

TEST(PhoneModuleShell, ScopeTexts) {
    // Within half a second of both ends reads as the whole recording, with no stretch.
    EXPECT_EQ(shell::rangeText(0.4, 599.3, 600), "Full recording");
    // The arguments are start, length and recording length. The range ends at 0.4 + 599.3 = 599.7,
    // which is 0.3 s short of 600, so both ends are within the half second.
    EXPECT_TRUE(shell::stretches(0.4, 599.3, 600).empty());
    // The end is again 599.7, but a start of 0.6 is past the half second, so the range is written
    // out. Both ends round to whole seconds: 0.6 gives 00:01 and 599.7 gives 10:00.
    EXPECT_EQ(shell::rangeText(0.6, 599.1, 600), "00:01 to 10:00");
    EXPECT_EQ(shell::stretches(0.6, 599.1, 600).size(), 1u);
    // A range without length yields no stretch, even though it does not cover the recording.
    EXPECT_TRUE(shell::stretches(10, 0, 600).empty());
    // The second number is a length, not an end: 65 + 30 = 95 s, which reads 01:35.
    EXPECT_EQ(shell::rangeText(65, 30, 600), "01:05 to 01:35");
    EXPECT_EQ(shell::lengthText(30), "30 s");
    EXPECT_EQ(shell::lengthText(3600), "1:00:00");
    EXPECT_EQ(shell::channelText({}), "0 channels");
    EXPECT_EQ(shell::channelText({"Fp1"}), "Fp1");
    EXPECT_EQ(shell::channelText({"Fp1", "Fp2", "C3"}), "Fp1, Fp2, C3");
    // Up to three labels are listed by name; a fourth turns the whole text into a count.
    EXPECT_EQ(shell::channelText({"Fp1", "Fp2", "C3", "C4"}), "4 channels");
    EXPECT_EQ(shell::scopeLine("Night 1", {"Fp1", "Fp2"}, "Original"), "Night 1 | Fp1, Fp2 | Original");
}

TEST(PhoneModuleShell, SourceTextNamesARunOnlyByItsUpperCaseId) {
    Recording recording;
    recording.id = Uuid::random();
    PreprocessingRun run;
    run.id = Uuid::random();
    run.recordingId = recording.id;
    run.name = "Cleaned";
    std::string upper = run.id.text();
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and plain char may be signed.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string label = shell::sourceText(recording, {run}, upper);
    // Getting anything but "Original" shows that the upper-case id found the run; the exact label
    // is not pinned here.
    EXPECT_NE(label, "Original");
    // The run is in the list, yet the id "raw" still means the recording's own data.
    EXPECT_EQ(shell::sourceText(recording, {run}, "raw"), "Original");
    EXPECT_EQ(shell::sourceText(recording, {}, upper), "Original");  // a deleted run
}

TEST(PhoneModuleShell, NoticesDropSuccessSentencesAndSafetyNoticesCountOnce) {
    // The success sentences go, whatever their position, and the remaining notices keep their
    // order.
    EXPECT_EQ(shell::shownNotices({"Saved immutable completed result.", "Range too short.",
                                   "Generated CSV export.", "Applied preset A",
                                   "Imported channel-to-group mapping.", "Save failed. Retry."}),
              (std::vector<std::string>{"Range too short.", "Save failed. Retry."}));
    // Duplicates collapse onto their first occurrence without sorting, so "b" stays ahead of "a".
    EXPECT_EQ(shell::distinctNotices({"b", "a", "b", "c", "a"}), (std::vector<std::string>{"b", "a", "c"}));
    shell::MenuState state;
    // Three notices with one repeat: the title must count two, matching the two items listed under
    // it.
    state.safetyNotices = {"Clipping", "Clipping", "Flat"};
    const auto menu = shell::moreMenu(state);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.back().title, "Safety Notices (2)");
    EXPECT_EQ(menu.back().items, (std::vector<std::string>{"Clipping", "Flat"}));
}

TEST(PhoneModuleShell, MoreMenuSections) {
    // Reduces the menu to key and enabled pairs, so one comparison covers which entries appear,
    // their order and whether they can be used.
    const auto keys = [](const shell::MenuState& s) {
        std::vector<std::pair<std::string, bool>> out;
        for (const auto& e : shell::moreMenu(s)) out.emplace_back(e.key, e.isEnabled);
        return out;
    };
    using Keys = std::vector<std::pair<std::string, bool>>;
    shell::MenuState live;
    EXPECT_EQ(keys(live), (Keys{{"viewer", true}, {"change", true}}));  // no history, no handoff
    live.hasHistory = true;
    live.hasHandoff = true;
    // Without a result the history and handoff entries are already listed, but disabled; the flags
    // for having them control presence, not use.
    EXPECT_EQ(keys(live), (Keys{{"viewer", true}, {"change", true}, {"history", false}, {"handoff", false}}));
    live.hasResult = true;
    live.isDirty = true;  // a changed setting turns the handoff off until the new result
    // The history needs only a result, so it stays on while the changed setting holds the handoff
    // back.
    EXPECT_EQ(keys(live), (Keys{{"viewer", true}, {"change", true}, {"history", true}, {"handoff", false}}));
    shell::MenuState saved;
    saved.hasShownRun = true;
    saved.isShowingSavedRun = true;
    saved.hasResult = true;
    // A shown saved run puts rename, duplicate and delete first, in that order. The history comes
    // last although hasHistory was never set.
    const auto entries = shell::moreMenu(saved);
    EXPECT_EQ(entries[0].identifier, "SavedRunRename");
    EXPECT_EQ(entries[1].identifier, "SavedRunDuplicate");
    EXPECT_EQ(entries[2].identifier, "PhoneMenuDelete");
    EXPECT_EQ(entries.back().key, "history");  // the saved run's own history
}

TEST(PhoneModuleShell, ExportRowsAndPrintEnabling) {
    // The fourth field tells whether the file can be exported. The second entry sets it to false,
    // and its row is expected to remain in the list, switched off.
    const std::vector<shell::ModuleFile> files = {
        {"tablecells", "Tables as CSV", "Every metric", true, "X-csv", "csv"},
        {"folder", "All Results", std::nullopt, false, "X-all", "allResults"}};
    const auto ids = [](const std::vector<shell::ExportRow>& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r.identifier + (r.isEnabled ? "" : " (off)"));
        return out;
    };
    // The first flag adds the three figure rows ahead of the module's files, and the second
    // enables printing.
    EXPECT_EQ(
        ids(shell::exportRows(true, true, files)),
        (std::vector<std::string>{"ModuleExport-figure-png", "ModuleExport-figure-pdf",
                                  "ModuleExport-figure-svg", "X-csv", "X-all (off)", "ModuleExport-print"}));
    EXPECT_EQ(ids(shell::exportRows(false, true, files)),
              (std::vector<std::string>{"X-csv", "X-all (off)", "ModuleExport-print"}));
    // The print row is present even when there is nothing else to export; only its enabled state
    // changes.
    EXPECT_EQ(ids(shell::exportRows(false, false, {})),
              (std::vector<std::string>{"ModuleExport-print (off)"}));
    Recording recording;
    // Underscores, dots, slashes and spaces become hyphens, and a run of them becomes a single
    // one: ".." gives one "-", and so does " / " in the module title.
    recording.anonymizedRecordingId = "QVR_7K2M..x";
    EXPECT_EQ(shell::figureFileStem(recording, "Aperiodic / Spectral Slope Analysis"),
              "QVR-7K2M-x-Aperiodic-Spectral-Slope-Analysis");
    EXPECT_EQ(shell::figureExportTitle("Spectrogram", "svg"), "Spectrogram figures SVG");
}

TEST(PhoneModuleShell, Labels) {
    EXPECT_EQ(shell::decibelLabel(-12.4), kMinus + "12 dB");
    EXPECT_EQ(shell::decibelLabel(3), "3 dB");
    // The sign is taken before rounding, so -0.4 keeps its minus although its digits round to 0.
    EXPECT_EQ(shell::decibelLabel(-0.4), kMinus + "0 dB");
    // The midpoint is 17.8 / 2 = 8.9, which rounds to 9; the next line halves -20 to get a
    // negative value.
    EXPECT_EQ(shell::minusSignText((-12.4 + 30.2) / 2), "9");
    EXPECT_EQ(shell::minusSignText((-30 + 10) / 2.0), kMinus + "10");
    EXPECT_EQ(shell::peakLabel(10.2), "alpha 10.2 Hz");
    // The beta band begins at 13 Hz, so a peak exactly there is no longer alpha.
    EXPECT_EQ(shell::peakLabel(13), "beta 13.0 Hz");
    // The band is chosen from the unrounded value: 7.96 is still theta, although it prints as 8.0.
    EXPECT_EQ(shell::peakLabel(7.96), "theta 8.0 Hz");
    // Frequencies outside the named bands, here below and above them, get no band name.
    EXPECT_EQ(shell::peakLabel(0.3), "0.3 Hz");
    EXPECT_EQ(shell::peakLabel(80), "80.0 Hz");
    // Infinity and NaN have no digits to show and get a word instead of a number.
    EXPECT_EQ(shell::decimalText(std::numeric_limits<double>::infinity(), 2), "Unavailable");
    EXPECT_EQ(shell::decimalText(std::nan(""), 1), "Unavailable");
    EXPECT_EQ(shell::decimalText(2.345, 1), "2.3");
    // This text keeps the ASCII hyphen, unlike decibelLabel and minusSignText, which write kMinus.
    EXPECT_EQ(shell::decimalText(-250.4, 0), "-250");
    EXPECT_EQ(shell::frequencyRangeKey(1, 45), "1.0-45.0");
    EXPECT_EQ(shell::frequencyRangeKey(0.5, 30), "0.5-30.0");
    // Parsing the key gives back the pair it was made from, so the one-decimal format of
    // frequencyRangeKey and this parser must change together.
    EXPECT_EQ(shell::frequencyRange("0.5-30.0"), (std::pair{0.5, 30.0}));
    // A key needs exactly two numbers; one part or three parts give no range rather than a partial
    // one.
    EXPECT_FALSE(shell::frequencyRange("30"));
    EXPECT_FALSE(shell::frequencyRange("1-2-3"));
    EXPECT_EQ(shell::frequencyRangeTitle(2, 40), "2 to 40 Hz");
}

TEST(PhoneModuleShell, GradientStopsAndTimeTicks) {
    // A step of 0.125 fits 8 times between 0 and 1, which makes 9 stops. The step is exact in
    // binary, so the last location can be compared with 1.0 for equality.
    const auto nine = shell::heatmapGradientStops(0, 1, 0.125);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine.back().location, 1.0);
    // The step does not divide the range, so the stops are 0, 0.3, 0.6 and 0.9. None is added at
    // 1, and the last one stays short of the end.
    const auto four = shell::heatmapGradientStops(0, 1, 0.3);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_DOUBLE_EQ(four.back().location, 3 * 0.3);

    using Ticks = std::vector<std::pair<double, std::string>>;
    // The arguments are the start and end in seconds. Both ends get a full clock label at
    // positions 0 and 1, while the quarter minutes between them are shortened to seconds.
    const Ticks minute = shell::timeTicks(1, 59);
    ASSERT_EQ(minute.size(), 5u);
    EXPECT_EQ(minute.front(), (std::pair<double, std::string>{0, "00:01"}));
    EXPECT_EQ(minute[1].second, ":15");
    EXPECT_EQ(minute[2].second, ":30");
    EXPECT_EQ(minute[3].second, ":45");
    EXPECT_EQ(minute.back(), (std::pair<double, std::string>{1, "00:59"}));
    // Over this 840 s span the inner ticks fall on multiples of five minutes. 900 s also lies
    // inside the range, but 15:00 is left out, being only 40 s before the end label 15:40.
    const Ticks longer = shell::timeTicks(100, 940);
    std::vector<std::string> labels;
    for (const auto& [p, l] : longer) labels.push_back(l);
    EXPECT_EQ(labels, (std::vector<std::string>{"01:40", "05:00", "10:00", "15:40"}));
    // A range without length has no ticks, not even the two end labels.
    EXPECT_TRUE(shell::timeTicks(0, 0).empty());
}

TEST(PhoneModuleShell, ChannelPickerOffersOnlyUsableVoltageChannels) {
    Recording recording;
    // Makes a channel with a usable calibration, so a test channel is refused only for its unit, a
    // flag set later or a calibration changed later.
    const auto channel = [](std::int64_t index, std::string label, std::string unit) {
        EDFChannel c;
        c.index = index;
        c.label = std::move(label);
        c.physicalDimension = std::move(unit);
        c.physicalMin = -3200;
        c.physicalMax = 3200;
        c.digitalMin = -32768;
        c.digitalMax = 32767;
        return c;
    };
    recording.channels = {channel(0, "Fp1", "uV"),    channel(1, "SpO2", "%"),
                          channel(2, "Status", "uV"), channel(3, "EDF Annotations", ""),
                          channel(4, "C3", "uV"),     channel(5, "Bad", "uV")};
    // This channel is measured in uV and calibrated, so only the flag can keep it out of the list.
    recording.channels[2].isTriggerStatusChannel = true;
    recording.channels[3].isAnnotationChannel = true;
    // Equal physical limits leave no span to scale the digital values onto.
    recording.channels[5].physicalMax = recording.channels[5].physicalMin;  // unusable calibration
    std::vector<std::string> offered;
    for (const auto* c : shell::offeredChannels(recording, std::nullopt)) offered.push_back(c->label);
    EXPECT_EQ(offered, (std::vector<std::string>{"Fp1", "C3"}));
    // The set limits the choice but does not override the usability rules: channel 4 is offered,
    // while channel 1 is still refused for its "%" unit.
    EXPECT_EQ(shell::offeredChannels(recording, std::set<std::int64_t>{4, 1}).size(), 1u);
    EXPECT_EQ(shell::channelCountText(3, 0), "3 of 0");
    // The labels come in channel order, not in the order given, and index 99 is skipped because no
    // such channel exists. Unusable channels are named here too.
    EXPECT_EQ(shell::channelLabels({5, 1, 99}, recording), (std::vector<std::string>{"SpO2", "Bad"}));
}

// "Analyze Another Segment…" opens the launcher on the page's range and source: the recording's
// remembered choices only for the original data, the page's module whatever was remembered.
TEST(PhoneModuleShell, ChangeSheetStartsFromThePagesRangeAndSource) {
    namespace ep = nevo::exportpanels;
    using Module = nevo::analysispages::ResearchAnalysisModule;
    Recording recording;
    recording.id = Uuid::random();
    // The length matters for the row that starts at 119.5, where the end is held at 120.
    recording.durationSeconds = 120;
    for (std::int64_t i = 0; i < 4; ++i) {
        EDFChannel c;
        c.index = i;
        c.label = "C" + std::to_string(i);
        c.physicalDimension = "uV";
        c.physicalMin = -3200;
        c.physicalMax = 3200;
        c.digitalMin = -32768;
        c.digitalMax = 32767;
        recording.channels.push_back(c);
    }
    // The channels expected wherever the remembered choices do not apply.
    recording.selectedChannelIndexes = {1, 3};
    const std::string runID = Uuid::random().text();
    // The remembered range, channels and module all differ from the page's, so the result shows
    // which side each value came from.
    ep::LauncherChoices remembered;
    remembered.range.kind = ResearchScopeKind::customSegment;
    remembered.range.customStart = 5;
    remembered.range.customEnd = 9;
    remembered.range.channelIndexes = {0};
    remembered.module = Module::spectrogram;
    ep::AnalysisScopeLauncherMemory memory;
    ep::AnalysisScopeLauncherMemory withEntry;
    // The entry is stored under the recording's id. The memory declared before it stays empty and
    // serves the rows where nothing is remembered.
    withEntry.remember(recording.id, remembered);

    struct Case {
        const char* name;
        double start, duration;
        std::string source;
        const ep::AnalysisScopeLauncherMemory* memory;
        ResearchScopeKind kind;
        double customStart, customEnd;
        std::set<std::int64_t> channels;
        std::string dataSource;
    };
    // The one-second minimum applies before the limit of the recording: 30 + 0.25 becomes 31,
    // while 119.5 + 0.2 would become 120.5 and is held at 120. An empty source is normalised to
    // "raw".
    const Case cases[] = {
        {"original data, nothing remembered",
         30,
         20,
         "raw",
         &memory,
         ResearchScopeKind::currentViewerWindow,
         30,
         50,
         {1, 3},
         "raw"},
        {"a range under a second ends a second on",
         30,
         0.25,
         "raw",
         &memory,
         ResearchScopeKind::currentViewerWindow,
         30,
         31,
         {1, 3},
         "raw"},
        {"the end stays inside the recording",
         119.5,
         0.2,
         "raw",
         &memory,
         ResearchScopeKind::currentViewerWindow,
         119.5,
         120,
         {1, 3},
         "raw"},
        {"an empty source is the original data",
         10,
         5,
         "",
         &memory,
         ResearchScopeKind::currentViewerWindow,
         10,
         15,
         {1, 3},
         "raw"},
        {"original data, remembered choices win",
         30,
         20,
         "raw",
         &withEntry,
         ResearchScopeKind::customSegment,
         5,
         9,
         {0},
         "raw"},
        {"a saved run's data ignores the memory",
         30,
         20,
         runID,
         &withEntry,
         ResearchScopeKind::currentViewerWindow,
         30,
         50,
         {1, 3},
         runID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opener =
            shell::changeSheetOpener(recording, Module::timeDomain, c.start, c.duration, c.source);
        EXPECT_FALSE(opener.viewerContext.has_value());
        EXPECT_FALSE(opener.pageAnchorRecordingID.has_value());
        EXPECT_FALSE(opener.hasPanelClose);
        EXPECT_TRUE(opener.hasPhoneLaunch);
        ASSERT_TRUE(opener.phoneViewerWindow.has_value());
        EXPECT_DOUBLE_EQ(opener.phoneViewerWindow->first, c.start);
        // The opener passes on the plain end, such as 30.25 or 119.7. The minimum length and the
        // limit of the recording take effect only in startAnalysisInitialState.
        EXPECT_DOUBLE_EQ(opener.phoneViewerWindow->second, c.start + c.duration);
        const auto state = ep::startAnalysisInitialState(opener, *c.memory);
        // Holds even in the row where the remembered range wins, although the memory names the
        // spectrogram module.
        EXPECT_EQ(state.choices.module, Module::timeDomain);
        EXPECT_EQ(state.choices.range.kind, c.kind);
        EXPECT_DOUBLE_EQ(state.choices.range.customStart, c.customStart);
        EXPECT_DOUBLE_EQ(state.choices.range.customEnd, c.customEnd);
        EXPECT_EQ(state.choices.range.channelIndexes, c.channels);
        EXPECT_EQ(state.choices.dataSourceID, c.dataSource);
        EXPECT_FALSE(state.isChannelSelectionExpanded);
    }
    // An end before the start: the window is the start itself.
    const auto backwards = shell::changeSheetOpener(recording, Module::timeDomain, 40, -3, "raw");
    // 40 - 3 would end at 37, before the start, so the end is raised to 40.
    EXPECT_EQ(backwards.phoneViewerWindow, std::make_pair(40.0, 40.0));
}
