/*
 * Checks the Research Handoff panel from choosing a source, range and channels to the saved folder
 * and the texts shown about it. A Harness joins a fake model and a fake engine with the real
 * export service, and opens panels through the same start computation for all tests. Pressing
 * Generate first checks the choices, then loads, writes and saves through the service, and the
 * fakes record what reached them. With the default synchronous executor a run ends inside
 * generate(); a queued executor or deferred saves hold it open for cancelling or closing in
 * between.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "ExportPanelsFakes.h"
#include "exportpanels/ResearchHandoffPanel.h"
#include "support/TestExecutors.h"

namespace nevo::exportpanels {
namespace {

using testing::FakeExportApp;
using testing::FakeHandoffEngine;
namespace fs = std::filesystem;

// Builds what the viewer would pass on, with one trace per channel. The indexes are used unchecked
// and must exist in the recording. The labels come from the recording, but the rate is fixed at
// 256 whatever the channel says.
ExportWindowContext viewerWindow(const Recording& recording, double start, double duration,
                                 std::vector<std::int64_t> channels) {
    ExportWindowContext context;
    context.startTime = start;
    context.duration = duration;
    for (std::int64_t index : channels) {
        SignalTrace trace;
        trace.channelIndex = static_cast<int>(index);
        trace.label = recording.channels[static_cast<std::size_t>(index)].label;
        trace.sampleRate = 256;
        context.traces.push_back(trace);
    }
    return context;
}

// A German-style number format for streams (decimal comma, grouped thousands), installed beside
// the process locale: a text formatted through either would show it.
struct GermanNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, so 1234.5 would come out as
    // 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

// Panels hold on to the model, engine and service kept here, so a Harness is declared before its
// panels and outlives them. Pass a queued executor to act between the press and the work; with the
// default one, generate() returns after the run has ended unless saves are deferred.
struct Harness {
    explicit Harness(std::shared_ptr<Executor> executor = std::make_shared<SynchronousExecutor>())
        : service(ExportService::make(std::move(executor))) {}

    std::unique_ptr<ResearchHandoffPanel> open(ResearchHandoffPanelInputs in) {
        in.recording = recording;
        workspace::ResearchHandoffPageInputs page;
        page.recording = recording;
        page.viewerContext = in.viewerContext;
        page.preferredPreprocessingRunID = in.preferredPreprocessingRunID;
        page.frozenPreprocessingRun = in.frozenPreprocessingRun;
        page.sourceIsFrozen = in.sourceIsFrozen;
        // The start is computed from the page before the inputs are moved into the panel. Page and
        // panel get the same viewer context and run, so they cannot disagree.
        auto start = workspace::researchHandoffPageStart({recording}, page);
        auto panel = std::make_unique<ResearchHandoffPanel>(app, service, engine, std::move(in), start);
        panel->appear();
        return panel;
    }
    // Hands the range on unchecked, so a test can also open a panel on an impossible one, such as
    // 10 to 5.
    std::unique_ptr<ResearchHandoffPanel> openCustom(double start, double end,
                                                     std::set<std::int64_t> channels) {
        auto panel = open({});
        panel->setScopeKind(ResearchScopeKind::customSegment);
        panel->setCustomRange(start, end);
        panel->setChannels(std::move(channels));
        return panel;
    }

    // Copied into a panel by open(). A later change reaches only panels opened after it.
    Recording recording = testing::handoffRecording();
    FakeExportApp app;
    std::shared_ptr<FakeHandoffEngine> engine = std::make_shared<FakeHandoffEngine>();
    // Declared last and so destroyed first, while the model and engine still exist.
    std::shared_ptr<ExportService> service;
};

TEST(ResearchHandoffPanelTest, DataSourceRules) {
    Harness h;
    // The three runs differ in the channels they offer: two EEG channels, only the Status channel
    // (index 3), and no list at all.
    const auto existing = testing::savedRun(h.recording, "ICA cleaned", std::vector<std::int64_t>{1, 2});
    const auto statusOnly = testing::savedRun(h.recording, "Status only", std::vector<std::int64_t>{3});
    const auto noOutputs = testing::savedRun(h.recording, "Legacy", std::nullopt);
    h.app.runs = {existing, statusOnly, noOutputs};

    struct Case {
        const char* name;
        std::string source;
        bool frozen;
        std::optional<std::string> run;  // the name of the run found
        bool unavailable;
        // Empty when the source gives no channel list, as with raw data, a run without outputs or
        // a run that was not found.
        std::optional<std::set<std::int64_t>> offered;
        std::set<std::int64_t> channelsAfter;  // from {0, 1}
        std::string sourceText;
    };
    // Choosing a run narrows the chosen channels to those it offers: {0, 1} against {1, 2} leaves
    // {1}. Where that would leave nothing usable, as with {3}, the selection stays as it was
    // instead of becoming empty.
    const std::vector<Case> cases = {
        {"raw",
         "raw",
         false,
         std::nullopt,
         false,
         std::nullopt,
         {0, 1},
         "Raw | Original Recording Data (default)"},
        {"not a UUID", "ICA", false, std::nullopt, true, std::nullopt, {0, 1}, "Unavailable run"},
        {"deleted run",
         Uuid::random().text(),
         false,
         std::nullopt,
         true,
         std::nullopt,
         {0, 1},
         "Unavailable run"},
        {"run keeps the chosen it offers",
         existing.id.text(),
         false,
         "ICA cleaned",
         false,
         std::set<std::int64_t>{1, 2},
         {1},
         "Saved Preprocessing Run | ICA cleaned"},
        {"only ineligible offered: selection stays",
         statusOnly.id.text(),
         false,
         "Status only",
         false,
         std::set<std::int64_t>{3},
         {0, 1},
         "Saved Preprocessing Run | Status only"},
        {"run without outputs",
         noOutputs.id.text(),
         false,
         "Legacy",
         false,
         std::nullopt,
         {0, 1},
         "Saved Preprocessing Run | Legacy"},
        {"frozen to another run",
         existing.id.text(),
         true,
         std::nullopt,
         true,
         std::nullopt,
         {0, 1},
         "Unavailable run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResearchHandoffPanelInputs in;
        in.sourceIsFrozen = c.frozen;
        // The panel is frozen to the run without outputs while the source names another one. That
        // other run exists in the model, but a frozen panel must not find it.
        if (c.frozen) in.frozenPreprocessingRun = noOutputs;
        auto panel = h.open(in);
        // Set before the source, because choosing the source is what narrows the channels.
        panel->setChannels({0, 1});
        // A frozen panel takes no other source: set the state as an opener would have.
        if (c.frozen) {
            workspace::ResearchHandoffPageStart start;
            start.recording = h.recording;
            start.dataSourceID = c.source;
            start.channelIndexes = {0, 1};
            start.sourceIsFrozen = true;
            panel = std::make_unique<ResearchHandoffPanel>(h.app, h.service, h.engine, in, start);
            panel->appear();
        } else {
            panel->setDataSourceID(c.source);
        }
        const auto run = panel->selectedPreprocessingRun();
        EXPECT_EQ(run ? std::optional(run->name) : std::nullopt, c.run);
        EXPECT_EQ(panel->isSelectedRunUnavailable(), c.unavailable);
        EXPECT_EQ(panel->availableChannelIndexes(), c.offered);
        EXPECT_EQ(panel->state().channelIndexes, c.channelsAfter);
        EXPECT_EQ(panel->sourceSummaryText(), c.sourceText);
        EXPECT_EQ(panel->showsUnavailableRunNote(), c.unavailable);
        // The fact line exists exactly when a run was found, so raw data has none.
        EXPECT_EQ(panel->selectedSourceFact().has_value(), run.has_value());
        if (c.unavailable) {
            EXPECT_FALSE(panel->footer().generateEnabled);
            // Called although the button is off: generate() must itself refuse an unavailable run,
            // and nothing may reach the loader.
            panel->generate();
            EXPECT_FALSE(panel->state().isGenerating);
            EXPECT_TRUE(h.engine->loads.empty());
        }
    }
}

TEST(ResearchHandoffPanelTest, PickerListsTheFrozenRunAlone) {
    Harness h;
    const auto a = testing::savedRun(h.recording, "A", std::nullopt);
    const auto b = testing::savedRun(h.recording, "B", std::nullopt);
    h.app.runs = {a, b};
    auto open = h.open({});
    EXPECT_EQ(open->sourceChoices(),
              (std::vector<HandoffSourceChoice>{{"Raw | Original Recording Data (default)", "raw"},
                                                {"Saved Preprocessing Run | A", a.id.text()},
                                                {"Saved Preprocessing Run | B", b.id.text()}}));
    EXPECT_TRUE(open->sourcePickerEnabled());
    EXPECT_FALSE(open->showsFrozenFootnote());

    ResearchHandoffPanelInputs in;
    in.frozenPreprocessingRun = b;
    in.sourceIsFrozen = true;
    auto frozen = h.open(in);
    EXPECT_EQ(frozen->state().dataSourceID, b.id.text());
    // Raw data and the frozen run; the model's other run, A, is not listed.
    EXPECT_EQ(frozen->sourceChoices().size(), 2u);
    EXPECT_EQ(frozen->sourceChoices()[1].title, "Saved Preprocessing Run | B");
    EXPECT_FALSE(frozen->sourcePickerEnabled());
    EXPECT_TRUE(frozen->showsFrozenFootnote());
    // The setter is ignored on a frozen panel, so disabling the picker is not the only guard.
    frozen->setDataSourceID("raw");
    EXPECT_EQ(frozen->state().dataSourceID, b.id.text());
    EXPECT_EQ(frozen->selectedSourceFact()->value, "Saved Preprocessing Run | B | " + b.id.text());
}

TEST(ResearchHandoffPanelTest, RangeAndChannelRules) {
    Harness h;
    // The BDF's Status channel never comes in with the viewer's traces.
    ResearchHandoffPanelInputs fromViewer;
    fromViewer.viewerContext = viewerWindow(h.recording, 20, 10, {0, 1, 3});
    EXPECT_EQ(h.open(fromViewer)->state().channelIndexes, (std::set<std::int64_t>{0, 1}));
    // With no viewer context the panel starts with the eligible channels, again without index 3.
    EXPECT_EQ(h.open({})->state().channelIndexes, (std::set<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(h.open({})->eligibleChannelIndexes(), (std::vector<std::int64_t>{0, 1, 2}));

    struct Case {
        const char* name;
        double start, end;
        std::set<std::int64_t> channels;
        // One flag for three things that must agree: the summary, the Generate button and whether
        // generate() starts a run.
        bool resolved;
        std::string text;
    };
    // The third range ends at 130 s in a recording of 120 s. It is refused as a whole rather than
    // cut to 100-120 s.
    const std::vector<Case> cases = {
        {"custom segment",
         12.5,
         22.25,
         {0, 1, 2},
         true,
         "Create a Research Handoff for 12.50-22.25 s using Raw | Original Recording Data from 3 channels."},
        {"no channels", 0, 10, {}, false, "Select at least one valid signal channel."},
        {"past the end",
         100,
         130,
         {0},
         false,
         "The selected range is outside this recording. EEG Nevoscan does not silently shorten or adjust "
         "it."},
        {"end before start",
         10,
         5,
         {0},
         false,
         "Start must be 0 or later and end must be greater than start."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = h.openCustom(c.start, c.end, c.channels);
        const auto summary = panel->rangeSummary();
        EXPECT_EQ(summary.resolved, c.resolved);
        EXPECT_EQ(summary.text, c.text);
        EXPECT_EQ(panel->footer().generateEnabled, c.resolved);
        panel->generate();
        // The run is normally over when generate() returns, so an artifact counts as a started run
        // just as isGenerating does.
        EXPECT_EQ(panel->state().isGenerating || panel->state().artifact, c.resolved);
        if (c.resolved) {
            EXPECT_EQ(summary.title, "Selected Data Range: Custom Segment | 12.50-22.25 s");
        }
    }
    // The four cases share one engine, so a single load means that the three refused ranges never
    // got as far as loading.
    EXPECT_EQ(h.engine->loads.size(), 1u);

    // The viewer window needs a viewer; a full recording warns that it is large and is never cut.
    auto panel = h.open({});
    // A saved window that is gone says so, whatever channels were chosen.
    panel->setRangeChoice({ResearchScopeKind::savedWindow, 0, 10, Uuid::random(), {0}});
    EXPECT_EQ(panel->rangeSummary().text, "The selected Saved Window is unavailable. Choose another range.");
    // An unusable choice stays selected; the panel does not move to another range by itself.
    EXPECT_EQ(panel->rangeChoice().kind, ResearchScopeKind::savedWindow);
    // This panel was opened without a viewer context, so there is no window to take.
    panel->setScopeKind(ResearchScopeKind::currentViewerWindow);
    EXPECT_EQ(panel->rangeSummary().text,
              "Current Viewer Window is available only when this workflow was opened from Viewer.");
    panel->setScopeKind(ResearchScopeKind::fullRecording);
    const auto full = panel->rangeSummary();
    EXPECT_EQ(full.title, "Selected Data Range: Full Recording | 0.00-120.00 s");
    ASSERT_EQ(full.warnings.size(), 1u);
    EXPECT_EQ(full.warnings[0], kLongResearchScopeWarning);
}

TEST(ResearchHandoffPanelTest, MixedRatesAreRefusedBeforeAnyWork) {
    Harness h;
    // Only Fp2 differs, at 128 Hz against 256 Hz. The sentence has to list both rates so that the
    // user can see which channel to drop.
    h.recording.channels[1].sampleRate = 128;
    auto panel = h.openCustom(0, 10, {0, 1, 3});
    panel->generate();
    EXPECT_EQ(panel->state().status,
              "Research Handoff requires a common sample rate for loader scripts. Selected channels use "
              "incompatible rates: Fp1=256.000 Hz, Fp2=128.000 Hz.");
    EXPECT_FALSE(panel->state().isGenerating);
    EXPECT_TRUE(h.engine->loads.empty());
    // The refusal comes before a run is registered with the service, so there is nothing to cancel
    // or clean up.
    EXPECT_TRUE(h.service->runningRuns().empty());
    // The Status channel's own rate is no reason to refuse: the loader leaves it out.
    h.recording.channels[1].sampleRate = 256;
    h.recording.channels[3].sampleRate = 2048;
    // A new panel is needed, since the first one keeps its own copy of the recording with the old
    // rates.
    auto withStatus = h.openCustom(0, 10, {0, 1, 3});
    // An empty result means no objection. It is asked for directly, so this part needs no run.
    EXPECT_FALSE(withStatus->channelRefusal(withStatus->resolvedScope()));
}

TEST(ResearchHandoffPanelTest, GeneratesSavesAndShowsTheHandoff) {
    // Each pass formats the same numbers under another locale, and both must give the same text
    // with decimal points.
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // Copied into a string because the C library may overwrite the returned text at the next
        // setlocale call.
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        // A default-constructed locale is a copy of the current global one, kept for restoring it
        // below.
        const std::locale savedGlobal;
        // If the system lacks this locale, the call changes nothing. The number format installed
        // below still puts a decimal comma into C++ streams, and the locale object owns and
        // deletes it.
        std::setlocale(LC_ALL, locale);
        if (std::string_view(locale).starts_with("de"))
            std::locale::global(std::locale(std::locale::classic(), new GermanNumbers));
        Harness h;
        auto panel = h.openCustom(12.5, 22.25, {0, 1, 2});
        const std::string summary = panel->rangeSummary().text;
        panel->generate();
        // Restored before the expectations, so that a failed one cannot leave later tests with
        // German numbers. The C locale comes second because setting a named global C++ locale also
        // sets the C one.
        std::locale::global(savedGlobal);
        std::setlocale(LC_ALL, saved.c_str());
        EXPECT_EQ(summary,
                  "Create a Research Handoff for 12.50-22.25 s using Raw | Original Recording Data from 3 "
                  "channels.");

        const auto& s = panel->state();
        EXPECT_FALSE(s.isGenerating);
        // The run's id is dropped once the run has ended; what remains is the artifact and the
        // saved record.
        EXPECT_FALSE(s.generationRun);
        EXPECT_EQ(s.status, "Generated locally from Custom Segment, 12.50-22.25 s.");
        ASSERT_EQ(h.app.records.size(), 1u);
        const auto& record = h.app.records[0];
        EXPECT_EQ(record.exportType, "Research Handoff");
        EXPECT_EQ(record.recordingId, h.recording.id);
        EXPECT_EQ(record.title, "Research Handoff");
        ASSERT_TRUE(s.artifact);
        EXPECT_EQ(s.artifact->id, record.id);
        // The artifact points to the place the model reports for the saved record, not to the
        // folder the writer produced.
        EXPECT_EQ(s.artifact->url, *h.app.savedExportURL(record));
        EXPECT_EQ(s.savedExport, record);
        EXPECT_EQ(s.generatedScopeSummary, "Custom Segment | 12.50-22.25 s | 3 channels");
        EXPECT_EQ(s.generatedSourceSummary, "Raw | Original Recording Data");
        EXPECT_EQ(s.generatedFileCount, 3);
        EXPECT_EQ(panel->generatedFacts().back(), (HandoffFact{"Files", "3 completed files"}));
        EXPECT_EQ(panel->generatedFacts().front(), (HandoffFact{"Folder", "research-handoff"}));
        // Only the label is compared, since the value depends on the time of the run.
        EXPECT_EQ(panel->generatedFacts()[1].label, "Generated");

        // What the writer was given: the complete range, unfiltered, every fixed part on.
        ASSERT_EQ(h.engine->loads.size(), 1u);
        EXPECT_EQ(h.engine->loads[0].start, 12.5);
        // The loader takes a start and a length: 22.25 - 12.5 = 9.75.
        EXPECT_EQ(h.engine->loads[0].duration, 9.75);
        EXPECT_EQ(h.engine->loads[0].filter, FilterSettings::defaults);
        const auto& window = h.engine->windows.at(0);
        EXPECT_EQ(window.polarity, WaveformPolarity::negativeUp);
        EXPECT_EQ(window.traces.size(), 3u);
        const auto& options = h.engine->writes.at(0).options;
        EXPECT_TRUE(options.includeSignalCSV && options.includeMNELoader && options.includeEEGLABLoader);
        EXPECT_TRUE(options.includePSDAnalysis);
        EXPECT_FALSE(options.includeAnonymisedEDFCopy);
        // No source file is passed on unless the de-identified copy was asked for.
        EXPECT_FALSE(h.engine->writes.at(0).deidentifiedSource);
        EXPECT_TRUE(options.additionalWarnings.empty());
        EXPECT_EQ(panel->footer().generateTitle, "Generate Research Handoff");
    }
}

TEST(ResearchHandoffPanelTest, GeneratedDateInTheUsersLocale) {
    const Timestamp at = Timestamp::fromUnixSeconds(1'798'414'521);  // 2026-12-27 23:35:21 UTC
    // The character before PM is a narrow no-break space, written as an escape because it looks
    // like a plain one.
    EXPECT_EQ(generatedDateText(at, "en_US", "UTC"), "Dec 27, 2026, 11:35:21\u202FPM");
    // Berlin is an hour ahead of UTC in December, so 23:35 on the 27th becomes 00:35 on the 28th.
    // The zone has to apply to the date as well as the time.
    EXPECT_EQ(generatedDateText(at, "de_DE", "Europe/Berlin"), "28.12.2026, 00:35:21");
}

TEST(ResearchHandoffPanelTest, PolarityFilterWarningAndCopySource) {
    struct Case {
        std::optional<std::string> polarity;
        WaveformPolarity expected;
    };
    // The stored setting is matched with its exact case. "PositiveUp" is not recognised and falls
    // back to negative up, as a missing setting does.
    for (const auto& c : std::vector<Case>{{std::nullopt, WaveformPolarity::negativeUp},
                                           {"positiveUp", WaveformPolarity::positiveUp},
                                           {"PositiveUp", WaveformPolarity::negativeUp},
                                           {"negativeUp", WaveformPolarity::negativeUp}}) {
        Harness h;
        h.app.polarity = c.polarity;
        ResearchHandoffPanelInputs in;
        in.viewerContext = viewerWindow(h.recording, 0, 10, {0, 1});
        // One change from the default display filter is enough for the note and the extra warning.
        // The data itself must still be loaded with the default settings, as the last check shows.
        in.viewerContext->filterSettings.downsample = DownsampleOption::hz128;
        auto panel = h.open(in);
        EXPECT_TRUE(panel->showsDisplayFilterNote());
        panel->setIncludeAnonymisedEDF(true);
        h.engine->loaderWarnings = {"loader warning"};
        panel->generate();
        ASSERT_EQ(h.engine->windows.size(), 1u);
        EXPECT_EQ(h.engine->windows[0].polarity, c.expected);
        // The order counts: the loader's warnings come first, then the panel's own about the
        // ignored filter.
        EXPECT_EQ(
            h.engine->writes[0].options.additionalWarnings,
            (std::vector<std::string>{"loader warning", std::string(handoff_texts::filterIgnoredWarning)}));
        EXPECT_EQ(h.engine->writes[0].deidentifiedSource, fs::path("/nowhere/recording.edf"));
        EXPECT_EQ(h.engine->loads[0].filter, FilterSettings::defaults);
    }
}

TEST(ResearchHandoffPanelTest, FailuresReportInTheStatusLineAndRecordNothing) {
    struct Case {
        const char* name;
        std::function<void(Harness&)> arrange;
        std::string status;
    };
    // The failures come from different places: the state of the workspace, an empty load, a loader
    // error and the stored header. In each case the status shows a plain sentence and the panel is
    // ready for another try.
    const std::vector<Case> cases = {
        {"workspace in recovery", [](Harness& h) { h.app.recoveryRequired = true; },
         "Recover the workspace before saving exports."},
        {"no traces", [](Harness& h) { h.engine->noTraces = true; },
         "The selected data range contains no loaded traces."},
        {"the loader's budget", [](Harness& h) { h.engine->loadError = "The window is too large to load."; },
         "The window is too large to load."},
        {"header unreadable", [](Harness& h) { h.app.headerError = "The stored file is missing."; },
         "The stored file is missing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Arranged before the panel opens, so the failure is in place for the whole life of the
        // panel.
        c.arrange(h);
        auto panel = h.openCustom(0, 10, {0, 1});
        panel->generate();
        EXPECT_EQ(panel->state().status, c.status);
        EXPECT_FALSE(panel->state().isGenerating);
        EXPECT_FALSE(panel->state().artifact);
        EXPECT_FALSE(panel->state().generatedScopeSummary);
        EXPECT_TRUE(h.app.records.empty());
        // A failed run must also end in the service; one left running there would still look
        // active after the panel gave up.
        EXPECT_TRUE(h.service->runningRuns().empty());
    }
}

TEST(ResearchHandoffPanelTest, CancellingRemovesTheFolderAndRecordsNothing) {
    // While loading: nothing reaches the loader.
    {
        // With this executor nothing runs until the test asks, so the cancel below arrives before
        // the background work has begun.
        auto executor = std::make_shared<testing::QueuedExecutor>();
        Harness h(executor);
        auto panel = h.openCustom(0, 10, {0});
        panel->generate();
        EXPECT_EQ(panel->footer().showsCancelGeneration, true);
        EXPECT_EQ(panel->footer().generateTitle, "Generating Research Handoff\u2026");
        panel->cancelGeneration();
        // Cancelling only asks. The final sentence appears after the background work has noticed
        // it and the main queue has delivered the result.
        EXPECT_EQ(panel->state().status, "Cancelling\u2026");
        executor->runBackground();
        executor->runMain();
        EXPECT_EQ(panel->state().status,
                  "Generation cancelled. No incomplete Research Handoff was recorded.");
        EXPECT_FALSE(panel->state().isGenerating);
        EXPECT_TRUE(h.engine->loads.empty());
        EXPECT_TRUE(h.app.records.empty());
    }
    // After the writer finished: the folder goes.
    {
        Harness h;
        auto panel = h.openCustom(0, 10, {0});
        // The cancel arrives while the writer works (the runs of a synchronous executor end inside
        // generate(), so it goes to the service by the run's id).
        h.engine->duringWrite = [&] {
            for (const ExportRunID id : h.service->runningRuns()) h.service->cancel(id);
        };
        panel->generate();
        EXPECT_EQ(panel->state().status,
                  "Generation cancelled. No incomplete Research Handoff was recorded.");
        EXPECT_FALSE(fs::exists(h.engine->folder.path() / "research-handoff-1"));
        EXPECT_TRUE(h.app.records.empty());
        EXPECT_FALSE(panel->state().artifact);
    }
    // While saving: the model's save answers that it did not save, with its text.
    {
        Harness h;
        // Holds the save until runSaves(), so that the cancel falls between the finished folder
        // and the kept record.
        h.app.deferSaves = true;
        auto panel = h.openCustom(0, 10, {0});
        panel->generate();
        ASSERT_EQ(h.app.pendingSaves.size(), 1u);
        // Only the save is still open here, so the final status is the one for a failed save and
        // not the one for cancelled generation.
        panel->cancelGeneration();
        h.app.runSaves();
        EXPECT_EQ(panel->state().status, "Export was not saved: The operation was cancelled.");
        EXPECT_TRUE(h.app.records.empty());
    }
}

TEST(ResearchHandoffPanelTest, ClosingThePanelMidRunStillRecordsTheHandoff) {
    auto executor = std::make_shared<testing::QueuedExecutor>();
    Harness h(executor);
    auto panel = h.openCustom(0, 10, {0, 1});
    panel->setIncludeAnonymisedEDF(true);
    panel->generate();
    // Read now because the panel and its state are destroyed below; the service still finds the
    // run by this id.
    const ExportRunID id = *panel->state().generationRun;
    // The choices were taken when Generate was pressed: a later change does not reach the run.
    panel->setIncludeAnonymisedEDF(false);
    panel->setIncludePSD(false);
    // The work is still queued at this point and starts only with the next lines, so it must own
    // whatever it needs and not refer back to the panel.
    panel.reset();  // the panel closes while the writer runs
    executor->runBackground();
    executor->runMain();
    ASSERT_EQ(h.app.records.size(), 1u);
    // A finished run stays available from the service, with its status and outcome, for whoever
    // asks after the panel is gone.
    const ExportRunState* run = h.service->run(id);
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->running);
    EXPECT_EQ(run->status, "Generated locally from Custom Segment, 0.00-10.00 s.");
    // The pointer form gives null for another type instead of throwing, so a wrong outcome fails
    // the assertion below.
    const auto* generated = std::any_cast<HandoffGenerated>(&run->outcome);
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->savedExport.id, h.app.records[0].id);
    ASSERT_EQ(h.engine->writes.size(), 1u);
    // Still true, although the panel was switched to false after Generate was pressed.
    EXPECT_TRUE(h.engine->writes[0].options.includeAnonymisedEDFCopy);
    EXPECT_TRUE(h.engine->writes[0].options.includePSDAnalysis);
    EXPECT_TRUE(h.engine->writes[0].deidentifiedSource);
}

TEST(ResearchHandoffPanelTest, AWindowClosedDuringTheSaveHearsNothing) {
    Harness h;
    h.app.deferSaves = true;
    auto panel = h.openCustom(0, 10, {0});
    panel->generate();
    ASSERT_EQ(h.app.pendingSaves.size(), 1u);
    panel.reset();
    // The panel is already gone, and this lets go of the harness's hold on the service too. The
    // waiting save still has its callback, which must manage without either of them.
    h.service.reset();  // the window and its export service close
    h.app.runSaves();   // the model's save still ends and keeps its record
    EXPECT_EQ(h.app.records.size(), 1u);
}

TEST(ResearchHandoffPanelTest, FooterMenuAndAnalysisResults) {
    Harness h;
    ResearchHandoffPanelInputs in;
    // Gives the footer a close button. It reads "Cancel" until a handoff exists and "Done"
    // afterwards, when closing no longer abandons anything.
    in.hasPanelClose = true;
    auto panel = h.open(in);
    EXPECT_EQ(panel->footer().closeTitle, "Cancel");
    EXPECT_EQ(panel->individualExports(), (std::vector{ResearchHandoffIndividualExport::analysisResults,
                                                       ResearchHandoffIndividualExport::recordingFiles}));
    // Not among the choices without a viewer context, so choosing it has to leave the state
    // unchanged.
    panel->chooseIndividualExport(ResearchHandoffIndividualExport::currentViewerWindow);
    EXPECT_FALSE(panel->state().individualExport);
    panel->generate();
    EXPECT_EQ(panel->footer().closeTitle, "Done");
    // The close button also depends on the panel being presented; hasPanelClose is still true here
    // and is not enough.
    in.isPresented = false;
    EXPECT_FALSE(h.open(in)->footer().closeTitle);
    in.viewerContext = viewerWindow(h.recording, 0, 10, {0});
    EXPECT_EQ(h.open(in)->individualExports().front(), ResearchHandoffIndividualExport::currentViewerWindow);
    EXPECT_EQ(individualExportFromRaw("recordingFiles"), ResearchHandoffIndividualExport::recordingFiles);
    // The raw name is matched with its exact case, as a changed first letter shows.
    EXPECT_FALSE(individualExportFromRaw("RecordingFiles"));

    // The visible length follows the recording up to 300 s: 45 stays 45 and 1200 becomes 300. A
    // recording with no duration gets 10 s, so the analysis never opens on an empty range.
    for (const auto& [duration, visible] :
         std::vector<std::pair<double, double>>{{0, 10}, {1200, 300}, {45, 45}}) {
        // Set before open(), which copies the recording into the new panel.
        h.recording.durationSeconds = duration;
        const auto context = h.open({})->analysisResultsContext();
        EXPECT_EQ(context.visibleDuration, visible);
        EXPECT_EQ(context.origin, AnalysisLaunchOrigin::analysisTab);
        EXPECT_EQ(context.initialChannelIndexes, (std::vector<std::int64_t>{0, 1, 2}));
    }
}

}  // namespace
}  // namespace nevo::exportpanels
