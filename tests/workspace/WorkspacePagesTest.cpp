/*
 * Checks how page requests turn into identifying strings and how handoff and preprocess pages pick
 * their starting state. Small builders make a launch context and channels, and a splitter cuts a
 * key at its bars so that single fields can be compared. The key tests pin exact text, then change
 * one input at a time to see whether the key moves. The last tests pass page inputs and a list of
 * recordings to the start functions and check which recording, time range, channels and data
 * source come out.
 */
#include "workspace/WorkspacePages.h"

#include <gtest/gtest.h>

#include "base/Text.h"

namespace nevo::workspace {
namespace {

// Empty pieces are kept, so a blank field still holds its position and later indexes stay valid.
// An empty key gives one empty field.
std::vector<std::string> fields(const std::string& key) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto bar = key.find('|', start);
        // On the last piece bar is npos, so the count is far larger than what remains, and substr
        // stops at the end of the string.
        out.push_back(key.substr(start, bar - start));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

// The values are chosen to show normalisation: a lower-case id, a start with more than three
// decimals and channels out of order. Tests that compare exact key text depend on them.
AnalysisLaunchContext context() {
    AnalysisLaunchContext c;
    c.recording.id = *Uuid::parse("0a1b2c3d-0000-4000-8000-00000000abcd");
    c.visibleStart = 12.34567;
    c.visibleDuration = 10;
    c.initialChannelIndexes = {3, 1, 2};
    c.scopeKind = ResearchScopeKind::currentViewerWindow;
    return c;
}

EDFChannel channel(std::int64_t index, std::string dimension, bool trigger = false) {
    EDFChannel c;
    c.index = index;
    c.physicalDimension = std::move(dimension);
    c.physicalMin = -100;
    c.physicalMax = 100;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    // Without the flag the field keeps its default rather than being set to false.
    if (trigger) c.isTriggerStatusChannel = true;
    return c;
}

TEST(WorkspacePagesTest, KindTextsFollowTheirTable) {
    struct Row {
        WorkspacePageKind kind;
        std::string_view shortTitle, title, image, key;
    };
    // The views in each row point at string literals, which outlive the table.
    const std::vector<Row> rows{
        {WorkspacePageKind::analysisModule(ResearchAnalysisKind::timeDomain), "Time-Domain Metrics",
         "Time-Domain Signal Metrics", "waveform.path", "TimeDomainMetrics"},
        {WorkspacePageKind::analysisModule(ResearchAnalysisKind::aperiodicSpectralSlope),
         "Aperiodic Spectral Slope", "Aperiodic / Spectral Slope Analysis", "function",
         "AperiodicSpectralSlope"},
        {WorkspacePageKind::researchHandoff(), "Research Handoff", "Research Handoff", "shippingbox",
         "ResearchHandoff"},
        {WorkspacePageKind::preprocess(), "Preprocess", "Preprocess Signal", "slider.horizontal.3",
         "Preprocess"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.kind.shortTitle(), r.shortTitle);
        EXPECT_EQ(r.kind.title(), r.title);
        EXPECT_EQ(r.kind.systemImage(), r.image);
        EXPECT_EQ(r.kind.identifierKey(), r.key);
    }
    // Module titles are the modules' own names; keys are the short titles without blanks or hyphens.
    for (const auto module : kAllResearchAnalysisKinds) {
        const auto kind = WorkspacePageKind::analysisModule(module);
        EXPECT_EQ(kind.title(), toRaw(module));
        std::string squeezed;
        // For example, "Time-Domain Metrics" becomes "TimeDomainMetrics".
        for (const char c : kind.shortTitle())
            if (c != ' ' && c != '-') squeezed += c;
        EXPECT_EQ(kind.identifierKey(), squeezed);
    }
    // Two module kinds must differ by the module they carry, while two separately built batch
    // kinds must compare equal.
    EXPECT_NE(WorkspacePageKind::analysisModule(ResearchAnalysisKind::spectrogram),
              WorkspacePageKind::analysisModule(ResearchAnalysisKind::timeDomain));
    EXPECT_EQ(WorkspacePageKind::batchHandoff(), WorkspacePageKind::batchHandoff());
}

TEST(WorkspacePagesTest, AModuleKeyHasItsTenFields) {
    auto c = context();
    bool called = false;
    // The callback is set so that the check on the stored context proves the request drops it, and
    // the flag shows that building the request doesn't run it.
    c.openViewerAt = [&](double) { called = true; };
    const auto request = WorkspacePageRequest::module(ResearchAnalysisKind::powerSpectrum, c);
    const auto f = fields(request.key);
    // This must be an ASSERT: the lines below index the vector, and a shorter one would be read
    // out of bounds.
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f[0], "module");
    EXPECT_EQ(f[1], "Power Spectral Analysis");
    EXPECT_EQ(f[2], "0A1B2C3D-0000-4000-8000-00000000ABCD");
    // 12.34567 is rounded to three decimals, not cut off, which would give 12.345.
    EXPECT_EQ(f[3], "12.346");
    EXPECT_EQ(f[4], "10.000");
    // The context lists 3, 1, 2; the key sorts them so that selection order doesn't matter.
    EXPECT_EQ(f[5], "1,2,3");
    EXPECT_EQ(f[6], "raw");
    EXPECT_EQ(f[7], "viewer");
    EXPECT_EQ(f[8], "currentViewerWindow");
    EXPECT_EQ(request.recordingID, c.recording.id);
    EXPECT_FALSE(std::get<ModulePageInputs>(request.content).context.openViewerAt);
    EXPECT_FALSE(called);
}

TEST(WorkspacePagesTest, ModuleKeysAreEqualExactlyWhenThePageIsTheSame) {
    const auto base = WorkspacePageRequest::module(ResearchAnalysisKind::powerSpectrum, context()).key;
    using Change = std::function<void(AnalysisLaunchContext&)>;
    struct Case {
        const char* what;
        Change change;
        bool same;
    };
    // Each case makes one change to the shared context and says whether the key should stay the
    // same. A start of 12.3458 still gives 12.346, as 12.34567 does, so it counts as the same
    // page; 13 doesn't.
    const std::vector<Case> cases{
        {"channel order",
         [](auto& c) {
             c.initialChannelIndexes = {1, 2, 3};
         },
         true},
        {"start below the third decimal", [](auto& c) { c.visibleStart = 12.3458; }, true},
        {"an added channel", [](auto& c) { c.initialChannelIndexes.push_back(4); }, false},
        {"the start", [](auto& c) { c.visibleStart = 13; }, false},
        {"the data source", [](auto& c) { c.initialDataSourceID = Uuid::random().text(); }, false},
        {"the origin", [](auto& c) { c.origin = AnalysisLaunchOrigin::analysisTab; }, false},
        {"the scope", [](auto& c) { c.scopeKind = ResearchScopeKind::fullRecording; }, false},
        {"the notch", [](auto& c) { c.filterSettings.setNotchHz(50); }, false},
        {"the low-pass cut-off", [](auto& c) { c.filterSettings.lowPassHz = 40; }, false},
        {"the downsampling", [](auto& c) { c.filterSettings.downsample = DownsampleOption::hz256; }, false},
    };
    for (const auto& c : cases) {
        // A fresh context for each case keeps one change from leaking into the next.
        auto changed = context();
        c.change(changed);
        EXPECT_EQ(WorkspacePageRequest::module(ResearchAnalysisKind::powerSpectrum, changed).key == base,
                  c.same)
            << c.what;
    }
    EXPECT_NE(WorkspacePageRequest::module(ResearchAnalysisKind::spectrogram, context()).key, base);

    // An empty channel list leaves its field blank, whereas an absent scope is written as a dash.
    auto bare = context();
    bare.initialChannelIndexes.clear();
    bare.scopeKind.reset();
    const auto f = fields(WorkspacePageRequest::module(ResearchAnalysisKind::spectrogram, bare).key);
    EXPECT_EQ(f[5], "");
    EXPECT_EQ(f[8], "-");
}

TEST(WorkspacePagesTest, FixedPageKeys) {
    Recording r;
    r.id = Uuid::random();
    const auto id = r.id.text();
    // With no window, a single dash stands for both the time range and the channels, so this key
    // has eight fields.
    EXPECT_EQ(WorkspacePageRequest::researchHandoff(r).key, "handoff|" + id + "|-|-|-|-|-|live");
    EXPECT_EQ(WorkspacePageRequest::preprocess(r).key, "preprocess|" + id);
    const auto batch = WorkspacePageRequest::batchHandoff();
    EXPECT_EQ(batch.key, "batch");
    EXPECT_FALSE(batch.recordingID);
    EXPECT_FALSE(batch.anchorRecordingID);

    // A window puts start+duration and the sorted channels in place of that one dash, which makes
    // nine fields. The traces are added as 5, 2 and come out as 2,5.
    ExportWindowContext window{4.5, 10, {}};
    for (const int channel : {5, 2}) {
        SignalTrace t;
        t.channelIndex = channel;
        window.traces.push_back(t);
    }
    PreprocessingRun frozen;
    const auto preferred = Uuid::random();
    EXPECT_EQ(WorkspacePageRequest::researchHandoff(r, window, preferred).key,
              "handoff|" + id + "|" + preferred.text() + "|4.500+10.000|2,5|-|-|-|live");
    // When a frozen run and a preferred run are both given, the frozen run's id goes into the key.
    EXPECT_EQ(WorkspacePageRequest::researchHandoff(r, std::nullopt, preferred, frozen).key,
              "handoff|" + id + "|" + frozen.id.text() + "|-|-|-|-|live");
}

TEST(WorkspacePagesTest, AHandoffPageStartsOnTheRecordingsFirstSecondsWithoutAViewer) {
    struct Case {
        double duration, end;
    };
    // The segment ends at 30 seconds or at the recording's end, whichever comes first: 7200 gives
    // 30, while 12 and 0.4 stay as they are.
    for (const auto& c : {Case{0.4, 0.4}, Case{7200, 30}, Case{12, 12}}) {
        ResearchHandoffPageInputs inputs;
        inputs.recording.durationSeconds = c.duration;
        const auto start = researchHandoffPageStart({}, inputs);
        EXPECT_EQ(start.scopeKind, ResearchScopeKind::customSegment);
        EXPECT_EQ(start.customStart, 0);
        EXPECT_DOUBLE_EQ(start.customEnd, c.end) << c.duration;
        EXPECT_EQ(start.dataSourceID, "raw");
        EXPECT_TRUE(start.includePSD);
        EXPECT_FALSE(start.includeAnonymisedEDF);
    }
}

TEST(WorkspacePagesTest, AHandoffPageStartsOnTheViewersWindowAndItsAnalysableChannels) {
    Recording captured;
    captured.id = Uuid::random();
    captured.durationSeconds = 60;
    captured.channels = {channel(0, "uV"), channel(1, "uV"), channel(2, "bpm"), channel(3, "uV", true)};
    // Same id, different name: the name shows which of the two copies the page took.
    auto library = captured;
    library.displayName = "Renamed in the library";

    ResearchHandoffPageInputs inputs;
    inputs.recording = captured;
    inputs.viewerContext = ExportWindowContext{50, 20, {}};
    // All four channels are on view, but channel 2 is in bpm and channel 3 is a trigger channel,
    // so only 0 and 1 should remain.
    for (const int index : {3, 2, 1, 0}) {
        SignalTrace t;
        t.channelIndex = index;
        inputs.viewerContext->traces.push_back(t);
    }
    const auto run = Uuid::random();
    inputs.preferredPreprocessingRunID = run;
    const auto start = researchHandoffPageStart({library}, inputs);
    EXPECT_EQ(start.recording.displayName, "Renamed in the library");
    EXPECT_EQ(start.scopeKind, ResearchScopeKind::currentViewerWindow);
    EXPECT_EQ(start.customStart, 50);
    EXPECT_EQ(start.customEnd, 60);  // 50 + 20, clamped to the recording
    EXPECT_EQ(start.channelIndexes, (std::set<std::int64_t>{0, 1}));
    EXPECT_EQ(start.dataSourceID, run.text());

    // A frozen source keeps the captured recording even though the library holds a newer copy with
    // the same id.
    inputs.sourceIsFrozen = true;
    EXPECT_EQ(researchHandoffPageStart({library}, inputs).recording, captured);
}

TEST(WorkspacePagesTest, APreprocessPageWithoutItsRecordingIsUnavailable) {
    Recording r;
    r.id = Uuid::random();
    // The page finds its recording by id in the list it is given, and an id that isn't there
    // yields an empty result.
    EXPECT_EQ(preprocessPageRecording({r}, {r.id}), r);
    EXPECT_FALSE(preprocessPageRecording({r}, {Uuid::random()}));
}

}  // namespace
}  // namespace nevo::workspace
