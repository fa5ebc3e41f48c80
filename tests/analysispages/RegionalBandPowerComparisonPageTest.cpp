/*
 * Drives the channel group page against an in-memory application model and engines that record
 * their input, so a test can check both the page's state and what reached the engines. Work waits
 * in a queue until the test runs it, background part first and main part second, which makes the
 * states between an edit, a start and an outcome visible. Model, queue and log are shared by the
 * pages of one test, so counts add up across recomputes. The plot test at the end uses the
 * standard engines instead and reads the size from the written file.
 */
#include "analysispages/RegionalBandPowerComparisonPage.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <fstream>

#include "base/Text.h"
#include "model/trace/ScientificSignalError.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::analysispages {
namespace {

namespace cg = channelgroup;
using nevo::testing::channel;
using nevo::testing::fixedId;
using B = PowerSpectrumFrequencyBand;

// The application model as the page sees it, in memory; its region presets are saved as the
// application saves them (a name matching a stored one ignoring case takes that one's id).
class FakeModel final : public AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    std::vector<ExcludedAnalysisWindow> excluded;
    std::vector<AnalysisRunRecord> savedRuns;
    std::vector<LocalExportRecord> exports;
    std::vector<RegionPreset> presets;
    // When set, saving a preset fails before the stored list is touched.
    bool refusesPresets = false;

    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    // An empty header and a path to no real file are enough, because the fake engines read
    // neither.
    EDFHeader header(const Recording&) override { return {}; }
    std::filesystem::path recordingFile(const Recording&) const override { return "/stored/recording.edf"; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return excluded; }
    bool saveAnalysisRun(const AnalysisRunRecord& run) override {
        savedRuns.push_back(run);
        return true;
    }
    bool saveExportRecord(const LocalExportRecord& record) override {
        exports.push_back(record);
        return true;
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& r : exports)
            if (r.id == id) return r;
        return std::nullopt;
    }
    // The stored path is built from the record's id, so a test can tell it from the temporary path
    // an engine returned.
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return "/docs/" + record.id.text();
    }
    const std::vector<RegionPreset>& regionPresets() const override { return presets; }
    bool saveRegionPreset(const RegionPreset& preset) override {
        if (refusesPresets) return false;
        RegionPreset kept = preset;
        for (const auto& p : presets)
            if (p.id != kept.id &&
                text::unicode(p.name).caseCompare(text::unicode(kept.name), U_FOLD_CASE_DEFAULT) == 0) {
                // Taking over the stored id makes the erase below remove the old entry, so the
                // save replaces it instead of adding a second preset under the same name. The
                // creation time goes along with the id.
                kept.id = p.id;
                kept.createdAt = p.createdAt;
            }
        // Erasing before inserting keeps ids unique in the list, and inserting at the front puts
        // the latest save first.
        std::erase_if(presets, [&](const RegionPreset& p) { return p.id == kept.id; });
        presets.insert(presets.begin(), kept);
        return true;
    }
};

// What the engines were asked, and how they answer.
struct EngineLog {
    // Counts attempts, including those that end in the too-large error.
    int loads = 0;
    int streams = 0;
    std::vector<std::pair<double, double>> loadedRanges;
    // What the comparison engine received last; a later compute overwrites these fields, while the
    // counters and the loaded ranges accumulate.
    std::vector<RegionalWindowSpectrum> spectra;
    std::vector<RegionDefinition> groups;
    std::vector<B> bands;
    std::optional<RegionPreset> preset;
    std::vector<PairedObservationDesign> designs;
    FilterSettings spectrumFilter;
    // Makes each load throw the resource limit error, the condition under which the page may turn
    // to streaming.
    bool loadTooLarge = false;
    std::optional<PowerSpectrumDisplayMode> pngMode;
};

// Each engine that records holds its own share of the log, so the log stays valid as long as a
// page can still call it. The answers are fixed and small, which lets the tests predict sample
// counts and warnings exactly.
RegionalBandPowerComparisonPageEngines fakeEngines(std::shared_ptr<EngineLog> log) {
    RegionalBandPowerComparisonPageEngines e;
    e.loadWindow = [log](const Recording&, const std::filesystem::path&, const EDFHeader&,
                         const std::vector<std::int64_t>& channels, double start, double duration,
                         const std::optional<MontagePreset>&, const FilterSettings&,
                         const AnalysisDataSourceSnapshot& source, const PreprocessingRun*,
                         const CancellationToken&) {
        ++log->loads;
        log->loadedRanges.emplace_back(start, duration);
        // The second figure is the same limit that the stream engine below expects as its budget,
        // so both paths are tied to one bound.
        if (log->loadTooLarge) throw ScientificSignalError::resourceLimit(2'000'000'000, 201'326'592);
        AnalysisSignalLoader::LoadedWindow w;
        for (const auto index : channels) {
            SignalTrace t;
            t.channelIndex = index;
            t.unit = "uV";
            // One of the four samples is not a number, so three count as valid per trace and two
            // channels give 6.
            t.samples = {1, 2, std::numeric_limits<double>::quiet_NaN(), 4};
            w.traces.push_back(t);
        }
        w.dataSource = source;
        w.warnings = {"loader warning"};
        return w;
    };
    e.stream = [log](const Recording&, const std::filesystem::path&, const EDFHeader&,
                     const std::vector<std::int64_t>& channels, const std::set<std::int64_t>&, double, double,
                     const std::optional<MontagePreset>&, const FilterSettings&, PowerSpectrumOverlapOption,
                     std::int64_t budget,
                     const CancellationToken&) -> std::optional<PowerSpectrumStreaming::Result> {
        ++log->streams;
        EXPECT_EQ(budget, 201'326'592);
        PowerSpectrumStreaming::Result r;
        for (const auto index : channels) {
            SignalTrace t;
            t.channelIndex = index;
            r.traces.push_back(t);
        }
        // The streamed traces carry no samples, so a count of valid samples has to come from this
        // field: 1000 for each of two traces gives 2000.
        r.samplesPerChannel = 1000;
        r.warnings = {"streamed"};
        return r;
    };
    e.spectrum = [log](const Recording&, const std::vector<SignalTrace>& traces,
                       const std::optional<MontagePreset>&, const FilterSettings& filter,
                       PowerSpectrumOverlapOption, const AnalysisDataSourceSnapshot&, double start,
                       double duration, const CancellationToken&) {
        log->spectrumFilter = filter;
        PowerSpectrumAnalysis a;
        a.parameters.startTime = start;
        a.parameters.duration = duration;
        // Without traces the answer carries this sentence, by which a test recognises that an
        // invalid window did reach the spectrum engine.
        if (traces.empty()) a.warnings = {"No samples are available in the selected window."};
        return a;
    };
    e.compare = [log](const Recording&, const std::vector<RegionalWindowSpectrum>& spectra,
                      const std::vector<RegionDefinition>& groups, const std::vector<B>& bands,
                      const FilterSettings&, PowerSpectrumOverlapOption, const RegionPreset& preset,
                      const AnalysisDataSourceSnapshot&, const std::vector<PairedObservationDesign>& designs,
                      const CancellationToken&) {
        log->spectra = spectra;
        log->groups = groups;
        log->bands = bands;
        log->preset = preset;
        log->designs = designs;
        RegionalBandPowerAnalysis a;
        // A fresh id for each result lets a test tell a kept result from a recomputed one.
        a.id = Uuid::random();
        a.parameters.selectedBands = bands;
        for (const auto& g : groups) a.parameters.regionNames.push_back(g.name);
        a.warnings = {"engine warning"};
        return a;
    };
    // Makes an artifact with a title and a path but writes no file, so tests on these engines can
    // compare paths and must not open them.
    const auto artifact = [](const std::string& title) {
        return ResearchExportArtifact::make(title, "/private/tmp/" + title + ".out");
    };
    e.exportCSV = [artifact](const Recording&, const RegionalBandPowerAnalysis&) { return artifact("CSV"); };
    e.exportJSON = [artifact](const Recording&, const RegionalBandPowerAnalysis&, const AnalysisProvenance&) {
        return artifact("JSON");
    };
    e.exportPNG = [artifact, log](const Recording&, const RegionalBandPowerAnalysis&,
                                  PowerSpectrumDisplayMode mode, bool) {
        // Recorded so that a test can see which display mode the page handed over at the time of
        // the export.
        log->pngMode = mode;
        return artifact(std::string(cg::kPlotTitle));
    };
    e.exportAllResults = [artifact](const Recording&, const RegionalBandPowerAnalysis&,
                                    const AnalysisProvenance&, PowerSpectrumDisplayMode,
                                    bool) { return artifact("All"); };
    return e;
}

// Two pairs over four channels: 0 with 1 and 2 with 3. The pair ids stand in for channel ids in a
// group, and the first channel of a pair, 0 or 2, is the index that represents it.
MontagePreset bipolarMontage() {
    MontagePreset m;
    m.id = fixedId(60);
    m.name = "Bipolar";
    m.mode = MontageMode::bipolar;
    m.bipolarPairs = {{fixedId(61), 0, 1, "Fp1-Fp2", 0}, {fixedId(62), 2, 3, "Cz-Pz", 1}};
    return m;
}

// Holds one recording of 600 s with four channels, two of them selected. The page is built from a
// copy, so a test that alters the recording has to do so before it asks for a context.
class RegionalBandPowerComparisonPageTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    std::shared_ptr<nevo::testing::QueuedExecutor> queue = std::make_shared<nevo::testing::QueuedExecutor>();
    std::shared_ptr<EngineLog> log = std::make_shared<EngineLog>();
    Recording recording;

    void SetUp() override {
        recording = nevo::testing::minimalRecording();
        recording.displayName = "Sleep 01";
        recording.durationSeconds = 600;
        recording.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz"), channel(3, "Pz")};
        recording.selectedChannelIndexes = {0, 1};
    }

    // The launch range of 30 to 90 s becomes window A; window B follows it at 90 s.
    AnalysisLaunchContext context(std::vector<std::int64_t> channels = {0, 1}) const {
        AnalysisLaunchContext c;
        c.recording = recording;
        c.origin = AnalysisLaunchOrigin::viewer;
        c.visibleStart = 30;
        c.visibleDuration = 60;
        c.initialChannelIndexes = std::move(channels);
        return c;
    }
    // The wide flag decides what an edit does: a wide page only marks a draft and waits for a
    // recompute, a compact one recomputes at once.
    std::shared_ptr<RegionalBandPowerComparisonPage> page(AnalysisLaunchContext c, bool wide = true,
                                                          std::optional<AnalysisRunRecord> saved = {}) {
        AnalysisPageContext host;
        host.model = model;
        host.executor = queue;
        host.clock = [] { return Timestamp::fromUnixSeconds(1'750'000'000); };
        host.usesWorkspacePanels = wide;
        return RegionalBandPowerComparisonPage::make(std::move(c), std::move(saved), host, fakeEngines(log));
    }
    std::shared_ptr<RegionalBandPowerComparisonPage> page(bool wide = true) { return page(context(), wide); }
    // Repeats until both queues are empty, since work on one side may put more on the other; a
    // single pass could stop halfway through a compute.
    void run() {
        while (!queue->background.empty() || !queue->main.empty()) {
            queue->runBackground();
            queue->runMain();
        }
    }
    // The checked access throws when the group is missing, so a wrong index shows up as a failure
    // instead of undefined behaviour.
    static Uuid groupID(const RegionalBandPowerComparisonPage& p, std::size_t i) {
        return p.controls().regionPreset.regions.at(i).id;
    }
};

// ---- construction and restore ----

TEST_F(RegionalBandPowerComparisonPageTest, WindowsFollowTheOriginAndStayInsideTheRecording) {
    struct Case {
        AnalysisLaunchOrigin origin;
        double start, duration, recordingDuration;
        double aStart, bStart, length;
    };
    // From the analysis tab the visible start of 40 is ignored and the length of 0.5 is raised to
    // 1 s, so B starts at 0 + 1. From the viewer A keeps its start of 98, while B is pulled back
    // to 100 - 10 = 90. In the last case 20 - 30 would be negative, so B is held at 0.
    const Case cases[] = {
        {AnalysisLaunchOrigin::analysisTab, 40, 0.5, 100, 0, 1, 1},
        {AnalysisLaunchOrigin::viewer, 98, 10, 100, 98, 90, 10},
        {AnalysisLaunchOrigin::viewer, 0, 30, 20, 0, 0, 30},  // shorter than the window
    };
    for (const auto& c : cases) {
        recording.durationSeconds = c.recordingDuration;
        auto ctx = context();
        ctx.origin = c.origin;
        ctx.visibleStart = c.start;
        ctx.visibleDuration = c.duration;
        const auto p = page(ctx);
        const auto& w = p->controls().windows;
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].label, "Window A");
        EXPECT_EQ(w[1].label, "Window B");
        EXPECT_DOUBLE_EQ(w[0].startTime, c.aStart) << c.start;
        EXPECT_DOUBLE_EQ(w[1].startTime, c.bStart) << c.start;
        EXPECT_DOUBLE_EQ(w[0].duration, c.length);
        EXPECT_DOUBLE_EQ(w[1].duration, c.length);
        EXPECT_EQ(w[1].sampleRateSummary, "Pending");
    }
}

// Two initial windows plus 25 make 27. The letter follows the position and stops at Z, so the last
// two share a label; their ids still tell them apart. The start grows by 60 s a window until it
// reaches 600 - 60 = 540.
TEST_F(RegionalBandPowerComparisonPageTest, AddedWindowsFollowTheLastAndTheTwentySixthIsZ) {
    const auto p = page();
    for (int i = 0; i < 25; ++i) p->addWindow();
    const auto& w = p->controls().windows;
    ASSERT_EQ(w.size(), 27u);
    EXPECT_EQ(w[2].label, "Window C");
    EXPECT_DOUBLE_EQ(w[2].startTime, 150);  // B at 90 + 60
    EXPECT_EQ(w[24].label, "Window Y");
    EXPECT_EQ(w[25].label, "Window Z");
    EXPECT_EQ(w[26].label, "Window Z");
    EXPECT_DOUBLE_EQ(w[26].startTime, 540);  // held so that it ends inside the recording
}

TEST_F(RegionalBandPowerComparisonPageTest, OneGroupOfTheGivenChannelsWithPairIdsUnderABipolarMontage) {
    // The channels are passed out of order to show that the group keeps the order given and does
    // not sort it.
    const auto plain = page(context({2, 0}));
    const auto& preset = plain->controls().regionPreset;
    EXPECT_EQ(preset.name, "Selected Channel Groups");
    EXPECT_EQ(preset.recordingId, recording.id);
    ASSERT_EQ(preset.regions.size(), 1u);
    EXPECT_EQ(preset.regions[0].name, "Selected Channels");
    EXPECT_EQ(preset.regions[0].channelIndexes, (std::vector<std::int64_t>{2, 0}));
    EXPECT_FALSE(preset.regions[0].channelIDs);

    recording.montagePreset = bipolarMontage();
    // Channel 2 is the first channel of the Cz-Pz pair, so the group receives that pair's id next
    // to the index.
    const auto bipolar = page(context({2}));
    EXPECT_EQ(bipolar->controls().regionPreset.regions[0].channelIDs,
              (std::vector<std::string>{fixedId(62).text()}));
    auto processed = context({2});
    // Starting from a processed data source switches pair mode off, so the same montage yields no
    // pair ids.
    processed.initialDataSourceID = fixedId(70).text();
    EXPECT_FALSE(page(processed)->controls().regionPreset.regions[0].channelIDs);

    // With neither selected channels nor any channels in the recording there is nothing to group,
    // and the preset falls back to its default name.
    recording.selectedChannelIndexes.clear();
    recording.channels.clear();
    EXPECT_EQ(page(context({}))->controls().regionPreset.name, "Default Channel Groups");
}

// The saved result is the source for windows, bands, overlap and groups. Groups are rebuilt from
// the channel values, so their id, name and channel order come from there and not from the launch
// context.
TEST_F(RegionalBandPowerComparisonPageTest, ASavedRunRestoresItsResultGroupsAndFigureSettings) {
    RegionalBandPowerAnalysis result;
    result.parameters.selectedBands = {B::alpha, B::delta};
    result.parameters.windows = {{fixedId(10), "Rest", 5, 20, "256 Hz", 5120, {"w"}}};
    result.parameters.regionNames = {"Frontal", "Empty"};
    result.parameters.regionPresetName = "Lab groups";
    // The overlap option has to be recognised from the text of the summary, here with further
    // words after the percentage.
    result.parameters.overlapSummary = "75% (Welch)";
    RegionalBandPowerChannelValue v;
    v.regionName = "Frontal";
    v.regionID = fixedId(20);
    v.channelIndex = 1;
    v.channelID = "channel-1";
    // The same channel value is entered twice, as happens when a channel has several results. The
    // group must list it once, in order of first appearance, which gives 1 and then 0.
    result.channelValues = {v, v};
    v.channelIndex = 0;
    v.channelID = "channel-0";
    result.channelValues.push_back(v);
    result.warnings = {"result warning"};

    struct Case {
        std::optional<std::map<std::string, std::string>> settings;
        PowerSpectrumDisplayMode mode;
        bool log;
    };
    using Map = std::map<std::string, std::string>;
    // Missing settings give absolute power on a log scale. The stored words are matched exactly,
    // so "relative" and "FALSE" in the wrong letter case are not recognised and fall back to the
    // same defaults.
    const Case cases[] = {
        {std::nullopt, PowerSpectrumDisplayMode::absolute, true},
        {Map{{"displayMode", "Relative"}, {"logScale", "false"}}, PowerSpectrumDisplayMode::relative, false},
        {Map{{"displayMode", "relative"}, {"logScale", "FALSE"}}, PowerSpectrumDisplayMode::absolute, true},
    };
    for (const auto& c : cases) {
        AnalysisRunRecord run;
        run.savedAt = Timestamp::fromUnixSeconds(1'740'000'000);
        run.completedSnapshot = CompletedAnalysisSnapshot{result};
        run.completedFigureSettings = c.settings;
        // One of these sentences is also in the result itself. Only the other may remain among the
        // completed warnings, or the page would show the same text twice.
        run.warnings = {"came with it", "result warning"};
        const auto p = page(context(), true, run);
        EXPECT_EQ(p->controls().displayMode, c.mode);
        EXPECT_EQ(p->controls().logScale, c.log);
        EXPECT_EQ(p->controls().windows, result.parameters.windows);
        EXPECT_EQ(p->controls().selectedBands, (std::set<B>{B::delta, B::alpha}));
        EXPECT_EQ(p->controls().overlap, PowerSpectrumOverlapOption::seventyFive);
        const auto& preset = p->controls().regionPreset;
        EXPECT_EQ(preset.name, "Lab groups");
        EXPECT_EQ(preset.createdAt, run.savedAt);
        ASSERT_EQ(preset.regions.size(), 1u);  // "Empty" has no channel value
        EXPECT_EQ(preset.regions[0].id, fixedId(20));
        EXPECT_EQ(preset.regions[0].channelIndexes, (std::vector<std::int64_t>{1, 0}));
        EXPECT_FALSE(preset.regions[0].channelIDs);  // only the indexes' own ids
        EXPECT_EQ(p->cycle().completedWarnings, (std::vector<std::string>{"came with it"}));
        p->appear();
        EXPECT_EQ(log->loads, 0);  // a saved run is shown, not recomputed
    }

    // Without channel values no group can be rebuilt, so the page takes the groups of the launch
    // context.
    result.channelValues.clear();
    AnalysisRunRecord bare;
    bare.completedSnapshot = CompletedAnalysisSnapshot{result};
    EXPECT_EQ(page(context(), true, bare)->controls().regionPreset.name, "Selected Channel Groups");
}

// ---- membership ----

TEST_F(RegionalBandPowerComparisonPageTest, MembershipMovesOrSharesAChannelAsTheFlagSays) {
    // Runs the same steps with and without shared membership. Without it, adding channel 1 to the
    // second group takes it out of the first; with it, the channel stays in both.
    for (const bool multiple : {false, true}) {
        const auto p = page(context({0, 1}));
        p->setAllowsMultipleMembership(multiple);
        p->addChannelGroup();
        const Uuid a = groupID(*p, 0);
        const Uuid b = groupID(*p, 1);
        EXPECT_EQ(p->controls().regionPreset.regions[1].name, "Channel Group 2");
        p->setChannelMembership(b, 1, true);
        EXPECT_EQ(p->channelMembership(a, 1), multiple);
        EXPECT_TRUE(p->channelMembership(b, 1));
        // Counts distinct channels, so channel 1 counts once even when both groups hold it.
        EXPECT_EQ(p->selectedChannelCount(), 2);
        p->setChannelMembership(b, 1, false);
        EXPECT_FALSE(p->channelMembership(b, 1));
        p->setChannelMembership(fixedId(99), 3, true);  // a group that is gone
        EXPECT_FALSE(p->channelMembership(fixedId(99), 3));
    }
}

// The group starts with bare indexes in the order 5, 2. Switching one channel gives ids to the
// whole group and sorts the indexes, so the two lists line up as 2, 5, 9.
TEST_F(RegionalBandPowerComparisonPageTest, IndexOnlyGroupsGainIdsWhenSwitched) {
    const auto p = page(context({5, 2}));
    const Uuid a = groupID(*p, 0);
    EXPECT_TRUE(p->channelMembership(a, 2));
    p->setChannelMembership(a, 9, true);
    const auto& g = p->controls().regionPreset.regions[0];
    EXPECT_EQ(g.channelIndexes, (std::vector<std::int64_t>{2, 5, 9}));
    EXPECT_EQ(g.channelIDs, (std::vector<std::string>{"channel-2", "channel-5", "channel-9"}));
}

TEST_F(RegionalBandPowerComparisonPageTest, PairsSwitchByTheirIdsAndLeaveOlderChannelIds) {
    recording.montagePreset = bipolarMontage();
    const auto p = page(context({0}));
    ASSERT_TRUE(p->isBipolarMode());
    const auto pairs = p->bipolarPairs();
    RegionPreset preset = p->controls().regionPreset;
    // Mixes a plain channel id with a pair id, as a group can hold after the montage has changed.
    // Moving pairs must leave the plain id where it is.
    preset.regions[0].channelIDs = std::vector<std::string>{"channel-3", pairs[0].id.text()};
    p->setRegionPreset(preset);
    p->addChannelGroup();
    const Uuid a = groupID(*p, 0);
    const Uuid b = groupID(*p, 1);
    // The pair leaves the first group, since shared membership is off. That empties the group's
    // indexes, while the second group ends up with 0 and 2, the first channel of each pair.
    p->setPairMembership(b, pairs[0], true);
    p->setPairMembership(b, pairs[1], true);
    EXPECT_FALSE(p->pairMembership(a, pairs[0]));
    EXPECT_TRUE(p->pairMembership(b, pairs[0]));
    const auto& regions = p->controls().regionPreset.regions;
    EXPECT_EQ(regions[0].channelIDs, (std::vector<std::string>{"channel-3"}));
    EXPECT_TRUE(regions[0].channelIndexes.empty());
    EXPECT_EQ(regions[1].channelIndexes, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(p->selectedChannelCount(), 3);  // two pairs and the older channel id
    p->setDataSourceID(fixedId(70).text());
    EXPECT_FALSE(p->isBipolarMode());  // a processed source has no pairs
}

TEST_F(RegionalBandPowerComparisonPageTest, SelectAllFillsTheFirstGroupAndClearKeepsTheGroups) {
    const auto p = page(context({0}));
    p->addChannelGroup();
    p->addChannelGroup();
    p->setChannelMembership(groupID(*p, 2), 3, true);
    p->selectAllChannels();
    // Refers into the page's own controls, so the checks after clearing see the new state without
    // fetching the groups again.
    const auto& r = p->controls().regionPreset.regions;
    // Select all gathers the four channels in the first group and takes channel 3 out of the
    // third, so no channel is in two groups.
    EXPECT_EQ(r[0].channelIndexes, (std::vector<std::int64_t>{0, 1, 2, 3}));
    EXPECT_TRUE(r[1].channelIndexes.empty());
    EXPECT_TRUE(r[2].channelIndexes.empty());
    p->clearAllChannels();
    EXPECT_EQ(r.size(), 3u);
    for (const auto& g : r) {
        EXPECT_TRUE(g.channelIndexes.empty());
        // After clearing, the id list is present but empty, which is not the same as having no id
        // list at all.
        EXPECT_EQ(g.channelIDs, std::vector<std::string>{});
    }

    // With no group left, adding one starts the numbering at 1 again, and selecting all creates a
    // group of its own to hold the channels.
    RegionPreset none = p->controls().regionPreset;
    none.regions.clear();
    p->setRegionPreset(none);
    p->addChannelGroup();
    EXPECT_EQ(p->controls().regionPreset.regions[0].name, "Channel Group 1");
    p->setRegionPreset(none);
    p->selectAllChannels();
    EXPECT_EQ(p->controls().regionPreset.regions[0].name, "All Selected Channels");
}

// ---- drafts ----

TEST_F(RegionalBandPowerComparisonPageTest, WideEditsOnlyMarkADraftAndDisplaySettingsTouchNothing) {
    const auto p = page();
    p->appear();
    run();
    ASSERT_FALSE(p->cycle().isAnalysisDirty);
    // Two loads, one for each of the two initial windows.
    ASSERT_EQ(log->loads, 2);

    // None of these settings goes into the computation: they change the display, the phone editor
    // or a text not yet imported. The shown result therefore still matches the controls, and no
    // draft may appear.
    p->setDisplayMode(PowerSpectrumDisplayMode::relative);
    p->setComparisonMetric(WindowComparisonMetric::decibel);
    p->setLogScale(false);
    p->setPhoneBand(B::beta);
    p->setPhoneEditsGroups(true);
    p->setMappingCSV("channel,channel_group\nFp1,Frontal\n");
    // The preset is replaced as a whole, yet only its update time differs. The comparison for a
    // draft must look past that time, or merely opening and closing an editor would count as a
    // change.
    RegionPreset touched = p->controls().regionPreset;
    touched.updatedAt = Timestamp::fromUnixSeconds(1);
    p->setRegionPreset(touched);  // only a timestamp
    EXPECT_FALSE(p->cycle().isAnalysisDirty);

    // Each entry changes one input of the computation, so each must mark a draft on its own.
    const std::function<void()> edits[] = {
        [&] { p->setBandSelected(B::gamma, false); },
        [&] { p->setOverlap(PowerSpectrumOverlapOption::zero); },
        [&] { p->addWindow(); },
        [&] { p->renameGroup(groupID(*p, 0), "Frontal"); },
        [&] { p->setInferenceSeed(7); },
        [&] { p->setDataSourceID("RAW"); },
    };
    for (const auto& edit : edits) {
        // Clears the draft left by the edit before, so that the check after the next edit is about
        // that edit alone.
        p->recompute();
        run();
        ASSERT_FALSE(p->cycle().isAnalysisDirty);
        edit();
        EXPECT_TRUE(p->cycle().isAnalysisDirty);
        EXPECT_FALSE(p->cycle().isComputing);
        EXPECT_EQ(p->cycle().actionStatus, std::string(cg::kDraftChanged));
        EXPECT_TRUE(queue->background.empty());  // nothing started
        // Goes back to the raw source. "RAW" in capitals counts as a different id that names no
        // run, and a recompute after it would be refused.
        p->setDataSourceID("raw");
    }
}

TEST_F(RegionalBandPowerComparisonPageTest, CompactEditsRecomputeAtOnce) {
    const auto p = page(false);
    // No call to recompute follows: on a compact page the edit itself starts the compute. The
    // engine then receives the remaining bands in their fixed order, from the lowest up.
    p->setBandSelected(B::gamma, false);
    EXPECT_TRUE(p->cycle().isComputing);
    run();
    EXPECT_EQ(log->bands, (std::vector<B>{B::infraslow, B::delta, B::theta, B::alpha, B::beta}));
}

// ---- presets and mapping ----

TEST_F(RegionalBandPowerComparisonPageTest, PresetsSaveUnderTheirNameAndLoadWithTheirLine) {
    const auto p = page();
    p->appear();
    run();
    p->saveChannelGroupPreset();
    EXPECT_EQ(p->cycle().actionStatus, std::string(cg::kPresetSaved));
    ASSERT_EQ(model->presets.size(), 1u);
    // Kept for comparison, because the page's preset takes a new id as soon as it is saved under
    // another name.
    const Uuid first = model->presets[0].id;

    // A changed name is a new preset; the old one stays.
    RegionPreset renamed = p->controls().regionPreset;
    renamed.name = "Frontal set";
    p->setRegionPreset(renamed);
    p->saveChannelGroupPreset();
    ASSERT_EQ(model->presets.size(), 2u);
    EXPECT_NE(p->controls().regionPreset.id, first);

    // A name differing only in letter case reuses the stored preset's id.
    renamed = p->controls().regionPreset;
    // A random id rules out a match by id, so only the name can lead to the stored preset.
    renamed.id = Uuid::random();
    renamed.name = "FRONTAL SET";
    p->setRegionPreset(renamed);
    p->saveChannelGroupPreset();
    EXPECT_EQ(model->presets.size(), 2u);
    EXPECT_EQ(p->controls().regionPreset.id, model->presets[0].id);

    // From here the model turns the save down, and the page has to report that instead of success.
    model->refusesPresets = true;
    p->saveChannelGroupPreset();
    EXPECT_EQ(p->cycle().actionStatus, std::string(cg::kPresetSaveFailed));

    const auto offered = p->availableRegionPresets();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].preset.name, "FRONTAL SET");  // newest first
    // Computing first removes the draft that the new names left, so the draft seen after loading
    // comes from the loaded groups.
    p->recompute();
    run();
    // The second entry is the older preset. Its summary and the advice to recompute form one
    // status line, because loading changes the groups but not the shown result.
    p->applyLoadedPreset(offered[1]);
    EXPECT_EQ(p->cycle().actionStatus, offered[1].summary() + " Recompute to apply the groups.");
    EXPECT_TRUE(p->cycle().isAnalysisDirty);
}

TEST_F(RegionalBandPowerComparisonPageTest, AMappingWithWarningsStillReplacesTheGroups) {
    const auto p = page();
    // Xx9 is no channel of the recording. It costs a warning that names it, while the other two
    // lines still make the groups Frontal and Central.
    p->setMappingCSV("channel,channel_group\nFp1,Frontal\nXx9,Frontal\nCz,Central\n");
    EXPECT_EQ(p->controls().regionPreset.name, "Selected Channel Groups");  // not until imported
    p->importChannelGroupMapping();
    // The text is read on the background side: nothing changes until its outcome arrives.
    EXPECT_EQ(p->controls().regionPreset.name, "Selected Channel Groups");
    EXPECT_FALSE(queue->background.empty());
    run();
    const auto& preset = p->controls().regionPreset;
    EXPECT_EQ(preset.name, "Imported Channel Group Mapping");
    ASSERT_EQ(preset.regions.size(), 2u);
    EXPECT_EQ(p->cycle().actionStatus, std::string(cg::kMappingImportedWithWarnings));
    ASSERT_EQ(p->cycle().inlineWarnings.size(), 1u);
    EXPECT_NE(p->cycle().inlineWarnings[0].find("Xx9"), std::string::npos);

    p->setMappingCSV("channel,channel_group\nFp1,Frontal\n");
    p->importChannelGroupMapping();
    run();
    EXPECT_EQ(p->cycle().actionStatus, std::string(cg::kMappingImported));
    EXPECT_TRUE(p->cycle().inlineWarnings.empty());

    // A mapping over the bounds is refused with its sentence and leaves the groups as they are.
    const auto before = p->controls().regionPreset;
    // The shift gives 2,097,152 characters, twice the permitted 1 MiB, so the text is refused for
    // its size before its content matters.
    p->setMappingCSV("channel,channel_group\n" + std::string(2 << 20, 'x'));
    p->importChannelGroupMapping();
    run();
    EXPECT_EQ(p->controls().regionPreset, before);
    EXPECT_EQ(p->cycle().actionStatus, "CSV mapping is too large: at most 1 MiB of text can be imported.");
    EXPECT_TRUE(p->cycle().inlineWarnings.empty());

    // Only the last of two imports in a row is applied.
    p->setMappingCSV("channel,channel_group\nFp1,First\n");
    p->importChannelGroupMapping();
    p->setMappingCSV("channel,channel_group\nFp2,Second\n");
    p->importChannelGroupMapping();
    run();
    ASSERT_EQ(p->controls().regionPreset.regions.size(), 1u);
    EXPECT_EQ(p->controls().regionPreset.regions[0].name, "Second");

    // A typed name is kept as typed, without its control characters and within the bound.
    p->renameGroup(groupID(*p, 0), std::string("Left\u202E ") + std::string(200, 'n'));
    EXPECT_EQ(p->controls().regionPreset.regions[0].name, "Left  " + std::string(74, 'n'));
}

// ---- recompute ----

TEST_F(RegionalBandPowerComparisonPageTest, RefusalsLeaveThePageNotComputingWithTheirSentence) {
    struct Case {
        std::function<void(RegionalBandPowerComparisonPage&)> setUp;
        std::string warning;
    };
    // The inference case picks gamma for the test and then deselects it, so the design points to a
    // band that is not computed. The last case fails while the data source is being resolved, and
    // its sentence goes on with the reason.
    const Case cases[] = {
        {[](RegionalBandPowerComparisonPage& p) {
             for (const auto b : kAllPowerSpectrumFrequencyBands) p.setBandSelected(b, false);
         },
         std::string(cg::kSelectBand)},
        {[](RegionalBandPowerComparisonPage& p) { p.clearAllChannels(); }, std::string(cg::kCreateGroup)},
        {[](RegionalBandPowerComparisonPage& p) {
             p.setInferenceEnabled(true);
             p.setInferenceBaseline(p.controls().windows[0].id);
             p.setInferenceComparison(p.controls().windows[1].id);
             p.setInferenceGroup(p.controls().regionPreset.regions[0].id);
             p.setInferenceBand(B::gamma);
             p.setBandSelected(B::gamma, false);
         },
         std::string(cg::kChooseInference)},
        {[](RegionalBandPowerComparisonPage& p) { p.setDataSourceID("RAW"); },  // names no run
         "Recompute failed; previous completed result retained. "},
    };
    for (const auto& c : cases) {
        const auto p = page();
        p->appear();
        // Lets a first compute finish, so that there is a result whose survival can be checked
        // after the refusal.
        run();
        c.setUp(*p);
        // The queue is not run after this call: the refusal happens at once, before any work is
        // handed over.
        p->recompute();
        EXPECT_FALSE(p->cycle().isComputing);
        EXPECT_TRUE(p->cycle().isAnalysisDirty);
        EXPECT_TRUE(p->analysis());  // kept
        ASSERT_EQ(p->cycle().inlineWarnings.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check. It leaves room for the reason that follows the sentence in the last case.
        EXPECT_EQ(p->cycle().inlineWarnings[0].rfind(c.warning, 0), 0u) << p->cycle().inlineWarnings[0];
    }
}

// The first compute is queued but has not run when the second request is refused. The refusal must
// also invalidate the first one, or its late result would replace the warning and show groups that
// no longer exist.
TEST_F(RegionalBandPowerComparisonPageTest, ARefusalOvertakesARunningComputeWhichThenWritesNothing) {
    const auto p = page();
    p->recompute();
    ASSERT_TRUE(p->cycle().isComputing);
    RegionPreset none = p->controls().regionPreset;
    // Empties the only group, which is what turns the second recompute into a refusal.
    none.regions[0].channelIndexes.clear();
    p->setRegionPreset(none);
    p->recompute();
    EXPECT_FALSE(p->cycle().isComputing);
    run();
    EXPECT_FALSE(p->analysis());
    EXPECT_EQ(p->cycle().inlineWarnings, (std::vector<std::string>{std::string(cg::kCreateGroup)}));
}

TEST_F(RegionalBandPowerComparisonPageTest, GroupsAreNormalisedAndEmptyOnesDropped) {
    const auto p = page();
    RegionPreset preset = p->controls().regionPreset;
    // The first group repeats channel 3 and carries a label, which is dropped. The second has no
    // channels and is left out. The third gets its indexes sorted to 2, 5, while its id list is
    // passed on as it is.
    preset.regions = {{fixedId(30), "Repeats", {3, 3}, std::nullopt, std::vector<std::string>{"x"}},
                      {fixedId(31), "Empty", {}, std::nullopt, std::nullopt},
                      {fixedId(32), "Reversed", {5, 2}, std::vector<std::string>{"channel-5"}, std::nullopt}};
    p->setRegionPreset(preset);
    p->recompute();
    run();
    ASSERT_EQ(log->groups.size(), 2u);
    EXPECT_EQ(log->groups[0].channelIndexes, (std::vector<std::int64_t>{3}));
    EXPECT_FALSE(log->groups[0].channelLabels);
    EXPECT_EQ(log->groups[1].channelIndexes, (std::vector<std::int64_t>{2, 5}));
    EXPECT_EQ(log->groups[1].channelIDs, (std::vector<std::string>{"channel-5"}));
    // The preset handed over holds the cleaned groups but keeps its own id, so the result
    // describes what was computed and can still be traced to its preset.
    EXPECT_EQ(log->preset->regions, log->groups);
    EXPECT_EQ(log->preset->id, preset.id);
    EXPECT_EQ(log->bands.size(), 6u);
    EXPECT_EQ(log->spectrumFilter, FilterSettings::defaults);  // unfiltered
    EXPECT_EQ(p->cycle().completedRecipe->filterSettings, FilterSettings::defaults);
}

TEST_F(RegionalBandPowerComparisonPageTest, AnInvalidWindowEntersWithoutTracesAndTheComputeRunsOn) {
    const auto p = page();
    const auto w = p->controls().windows;
    struct Case {
        std::string label;
        double start, duration;
        double checkedStart, checkedDuration;
        bool invalid;
    };
    // 595 + 10 = 605 exceeds 600, so the length becomes 0. The negative start is raised to 0 as
    // well. The third ends at 600.0000005, which passes as rounding, and its values reach the
    // engine unclipped.
    const Case cases[] = {
        {"", 595, 10, 595, 0, true},                      // past the end: keeps its start
        {"Task", -2, 5, 0, 0, true},                      // negative start
        {"  ", 590, 10.0000005, 590, 10.0000005, false},  // within a microsecond of the end
    };
    // The page starts with two windows, so only the cases from the third on need one added.
    for (std::size_t i = 2; i < std::size(cases); ++i) p->addWindow();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Uuid id = p->controls().windows[i].id;
        p->setWindowLabel(id, cases[i].label);
        p->setWindowStart(id, cases[i].start);
        p->setWindowDuration(id, cases[i].duration);
    }
    p->recompute();
    run();
    ASSERT_EQ(log->spectra.size(), 3u);
    EXPECT_EQ(log->loads, 1);  // only the valid window is read
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_DOUBLE_EQ(log->spectra[i].startTime, cases[i].checkedStart) << i;
        EXPECT_DOUBLE_EQ(log->spectra[i].duration, cases[i].checkedDuration) << i;
    }
    // An empty label, or one of spaces only, is replaced by the window's position counted from 1;
    // a typed label stays.
    EXPECT_EQ(log->spectra[0].label, "Window 1");
    EXPECT_EQ(log->spectra[1].label, "Task");
    EXPECT_EQ(log->spectra[2].label, "Window 3");
    EXPECT_EQ(log->spectra[0].validSampleCount, 0);
    EXPECT_EQ(log->spectra[0].analysis.warnings,
              (std::vector<std::string>{"No samples are available in the selected window."}));
    EXPECT_EQ(log->spectra[2].validSampleCount, 6);  // two traces, three finite samples each
    ASSERT_TRUE(p->analysis());
    const std::string invalid(cg::kInvalidWindow);
    // The two invalid windows are reported first, then the loader's warning for the valid one. The
    // spectrum engine's sentence about missing samples stays in that window's analysis and is not
    // repeated here.
    EXPECT_EQ(p->cycle().inlineWarnings, (std::vector<std::string>{invalid, invalid, "loader warning"}));
}

TEST_F(RegionalBandPowerComparisonPageTest, OnlyARawWindowTooLargeToLoadIsStreamed) {
    log->loadTooLarge = true;
    const auto p = page();
    p->recompute();
    run();
    // Each of the two windows fails to load and is then streamed once.
    EXPECT_EQ(log->streams, 2);
    ASSERT_EQ(log->spectra.size(), 2u);
    EXPECT_EQ(log->spectra[0].validSampleCount, 2000);  // two traces of 1000 samples
    ASSERT_TRUE(log->spectra[0].unitTraces);
    EXPECT_EQ(p->cycle().inlineWarnings, (std::vector<std::string>{"streamed", "streamed"}));

    // Adds a processed run of this recording as a data source. The fallback to streaming is for
    // raw data, so here the load error ends the compute and the stream count must stay at 2.
    model->runs.push_back({});
    model->runs[0].id = fixedId(70);
    model->runs[0].recordingId = recording.id;
    model->runs[0].name = "Cleaned";
    p->setDataSourceID(fixedId(70).text());
    p->recompute();
    run();
    EXPECT_EQ(log->streams, 2);
    ASSERT_EQ(p->cycle().inlineWarnings.size(), 1u);
    // The check stops at the fixed first part, because the text of the error follows it.
    EXPECT_EQ(p->cycle().inlineWarnings[0].rfind("Recompute failed; previous completed result retained. ", 0),
              0u);
}

TEST_F(RegionalBandPowerComparisonPageTest, CancelKeepsTheResultAsADraft) {
    const auto p = page();
    p->appear();
    run();
    // The id is copied before the second compute; since the engine gives each result a new id, an
    // equal id later proves that the result was not replaced.
    const Uuid shown = p->analysis()->id;
    p->recompute();
    p->cancelCompute();
    // The cancelled work is still in the queue and gets run here, to show that its outcome is
    // thrown away.
    run();
    EXPECT_EQ(p->analysis()->id, shown);
    EXPECT_TRUE(p->cycle().isAnalysisDirty);
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::cancelled));
}

// ---- saving and exports ----

TEST_F(RegionalBandPowerComparisonPageTest, TheRunStoresTheShownResultWithTheSettingsOfTheMoment) {
    // A name of white space only counts as no name, so the saved run is labelled with the
    // anonymised recording id. It has to be set before the context copies the recording.
    recording.displayName = "  \n";
    const auto p = page(context());
    p->renameGroup(groupID(*p, 0), "Frontal");
    p->addChannelGroup();
    p->renameGroup(groupID(*p, 1), "Parietal");
    p->setChannelMembership(groupID(*p, 1), 3, true);
    // Leaves delta and alpha, the two bands that the summary of the run has to name.
    for (const auto b : {B::infraslow, B::theta, B::beta, B::gamma}) p->setBandSelected(b, false);
    p->recompute();
    run();
    // Changed after the compute, so theta must not appear in the summary: that text comes from the
    // result and not from the controls. The display mode set next is stored as it stands when
    // saving.
    p->setBandSelected(B::theta, true);  // a draft now
    p->setDisplayMode(PowerSpectrumDisplayMode::relative);
    p->saveCompletedRun();
    ASSERT_EQ(model->savedRuns.size(), 1u);
    const auto& run = model->savedRuns[0];
    EXPECT_EQ(run.summary, "Frontal, Parietal - Delta, Alpha");
    EXPECT_EQ(run.recordingDisplayLabel, recording.anonymizedRecordingId);
    EXPECT_EQ(run.analysisModule, ResearchAnalysisKind::regionalBandPower);
    EXPECT_EQ(run.title, "Channel Group Band Power Comparison");
    EXPECT_EQ(run.completedFigureSettings,
              (std::map<std::string, std::string>{{"displayMode", "Relative"}, {"logScale", "true"}}));
    // The loader's warning appears twice because each of the two windows was loaded, and the
    // comparison engine's warning comes after them.
    EXPECT_EQ(run.warnings, (std::vector<std::string>{"loader warning", "loader warning", "engine warning"}));
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::savedRun));

    // With a draft pending the link is expected to be disabled, yet it is still filled in: its
    // channels are the union of both groups, 0 and 1 with 3.
    const auto link = p->handoffLink();
    EXPECT_TRUE(link.isDisabled);
    EXPECT_EQ(link.channelIndexes, (std::vector<std::int64_t>{0, 1, 3}));
    EXPECT_DOUBLE_EQ(link.startSeconds, 30);
    EXPECT_DOUBLE_EQ(link.endSeconds, 90);
}

TEST_F(RegionalBandPowerComparisonPageTest, ExportsAreKeptWithTheirTypesAndThePlotTakesTheDisplayMode) {
    const auto p = page();
    p->appear();
    run();
    p->setDisplayMode(PowerSpectrumDisplayMode::relative);
    // Running the queue after each start lets one export finish before the next begins, so the
    // records lie in the order of the kinds.
    for (const auto kind : cg::kExportKinds) {
        p->startExport(kind);
        run();
    }
    ASSERT_EQ(model->exports.size(), 4u);
    EXPECT_EQ(model->exports[0].exportType, "Channel Group Band Power CSV");
    EXPECT_EQ(model->exports[1].exportType, "Channel Group Band Power JSON");
    EXPECT_TRUE(model->exports[1].provenanceId);
    EXPECT_EQ(model->exports[2].exportType, "Channel Group Band Power PNG");
    // The plot is recorded without provenance, whereas the JSON engine is handed one and its
    // record refers to it.
    EXPECT_FALSE(model->exports[2].provenanceId);
    EXPECT_EQ(model->exports[3].exportType, "Channel Group Band Power All Results");
    EXPECT_EQ(log->pngMode, PowerSpectrumDisplayMode::relative);
    ASSERT_TRUE(p->cycle().exportArtifact);
    // The page must show the stored copy under its record id, not the temporary path that the
    // engine returned.
    EXPECT_EQ(p->cycle().exportArtifact->url, "/docs/" + model->exports[3].id.text());
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::savedExport));
}

// The PNG's size in pixels, read from its header.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The array starts as zeros, so a file that cannot be read gives a size of 0 by 0 and fails
    // the comparison instead of reading stray memory.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores its numbers with the highest byte first, so they are put together byte by byte,
    // whatever the byte order of the machine.
    auto be = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    // The signature takes 8 bytes, the length and the type of the first chunk 4 each, so the width
    // begins at byte 16 and the height at byte 20.
    return {be(16), be(20)};
}

TEST(ChannelGroupPlot, ThePngIsHighEnoughForEachBandOnce) {
    struct Case {
        std::vector<B> bands;
        std::uint32_t height;
    };
    // The heights fit 340 plus 510 for each different band. Alpha, beta and alpha again are two
    // bands, giving 1360; six give 3400. An empty list is sized like one band, 850, so the plot
    // never shrinks to its margins.
    const Case cases[] = {
        {{B::alpha, B::beta, B::alpha}, 1360},
        {{}, 850},
        {{B::infraslow, B::delta, B::theta, B::alpha, B::beta, B::gamma}, 3400},
    };
    const Recording recording = nevo::testing::minimalRecording();
    const auto engines = RegionalBandPowerComparisonPageEngines::standard();
    for (const auto& c : cases) {
        RegionalBandPowerAnalysis analysis;
        analysis.parameters.selectedBands = c.bands;
        // The computed size and the size in the written file are checked separately, as the
        // drawing could depart from the plan.
        EXPECT_EQ(cg::plotSize(analysis), (cg::PixelSize{1800, double(c.height)}));
        const auto artifact =
            engines.exportPNG(recording, analysis, PowerSpectrumDisplayMode::absolute, true);
        EXPECT_EQ(artifact.title, "Channel Group Band Power Plot PNG");
        EXPECT_EQ(pngSize(artifact.url), (std::pair<std::uint32_t, std::uint32_t>{1800, c.height}));
        // The standard engine writes a real file, which is removed here so that repeated runs
        // leave nothing behind.
        std::filesystem::remove(artifact.url);
    }
}

}  // namespace
}  // namespace nevo::analysispages
