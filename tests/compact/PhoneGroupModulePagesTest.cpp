// The compact pages of the channel-group comparison, the two band power timeline modules and the
// Recording Overview over real page cores made for the compact layout: the registry gives each its
// content, the setting rows drive the core, the channel-group page hides the channel picker, and
// a page with no result yet offers no figures, files or history.

#include <gtest/gtest.h>

#include "analysispages/BandPowerTimelinePage.h"
#include "analysispages/RecordingOverviewPage.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "compact/analysis/PhoneModulePage.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::compact {
namespace {

namespace ap = analysispages;
using Module = ap::ResearchAnalysisModule;

// Runs real page cores against a model that stores nothing and an executor whose queues the tests
// leave undrained, so the pages stay as they are before a first result. Pages builds the context
// and the core for a module, and makeModuleContent puts the compact content over that core. The
// tests then look from both ends: page() for what the layout is given, and the core's controls()
// for what setSetting changed.
class FakeModel final : public ap::AnalysisPageAppModel {
public:
    std::vector<PreprocessingRun> runs;
    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return runs; }
    EDFHeader header(const Recording&) override { return {}; }
    std::filesystem::path recordingFile(const Recording&) const override { return "/missing/recording.edf"; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return {}; }
    // Saves report success without keeping anything, so exportRecord has nothing to find
    // afterwards.
    bool saveAnalysisRun(const AnalysisRunRecord&) override { return true; }
    bool saveExportRecord(const LocalExportRecord&) override { return true; }
    std::optional<LocalExportRecord> exportRecord(const Uuid&) const override { return std::nullopt; }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord&) override {
        return std::nullopt;
    }
};

struct Pages {
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();

    // The computes the cores queued and never ran hold the cores, which hold the executor: let
    // them go with the test.
    ~Pages() {
        // Both queues are moved out before anything is released. The locals are destroyed when the
        // body ends, with the executor still held by its member, so a core that reaches for the
        // queues on its way out finds them empty and valid.
        auto background = std::move(executor->background);
        auto main = std::move(executor->main);
        // A moved-from container is valid but may still hold elements, hence the clears.
        executor->background.clear();
        executor->main.clear();
    }

    AnalysisLaunchContext context() const {
        AnalysisLaunchContext c;
        c.recording = nevo::testing::minimalRecording();
        c.recording.channels = {nevo::testing::channel(0, "Fp1"), nevo::testing::channel(1, "Fp2"),
                                nevo::testing::channel(2, "O1")};
        c.recording.durationSeconds = 600;
        c.visibleStart = 10;
        c.visibleDuration = 30;
        // Indexes into the three channels above: 0 and 2 pick Fp1 and O1 and pass over Fp2, which
        // the channel labels in the settings test depend on.
        c.initialChannelIndexes = {0, 2};
        return c;
    }
    // Filled by position, so a field added in the middle of AnalysisPageContext would shift these
    // values.
    ap::AnalysisPageContext host() const { return {model, executor, {}, false, {}}; }

    // Each call makes a new core on the shared model and executor, so settings made on one core
    // don't carry over to the next.
    std::shared_ptr<ap::AnalysisModuleSetup> core(Module module) const {
        switch (module) {
            case Module::regionalBandPower:
                return ap::RegionalBandPowerComparisonPage::make(context(), {}, host());
            // Both timeline modules use one page class and differ here in the kind passed to make.
            case Module::bandPowerTimeline:
            case Module::timeFrequency:
                return ap::BandPowerTimelinePage::make(context(), ap::researchAnalysisKind(module), {},
                                                       host());
            case Module::recordingOverview:
                return ap::RecordingOverviewPage::make(context(), {}, host());
            // A module without a case gives null, so one added to the tests needs a case here
            // first.
            default:
                return nullptr;
        }
    }
};

// Keeps the order of the rows, so comparing with a list checks their order as well as their names.
std::vector<std::string> identifiers(const ModulePage& page) {
    std::vector<std::string> out;
    for (const auto& row : page.settings) out.push_back(row.shownIdentifier());
    return out;
}

TEST(PhoneGroupModulePages, EveryModuleHasItsContentAndSettings) {
    struct Case {
        Module module;
        std::vector<std::string> settings;
        bool picker;
        std::string extraFigures, extraParameters;
    };
    const std::vector<Case> cases = {
        {Module::regionalBandPower,
         {"GroupBand", "GroupPower", "GroupOverlap"},
         false,
         "",
         "PhoneChannelGroupParameters.qml"},
        {Module::bandPowerTimeline,
         {"TimelinePower", "TimelineOverlap"},
         true,
         "",
         "PhoneTimelineParameters.qml"},
        {Module::timeFrequency,
         {"TimelinePower", "TimelineOverlap"},
         true,
         "",
         "PhoneTimelineParameters.qml"},
        {Module::recordingOverview,
         {"OverviewFrequency", "OverviewScale"},
         true,
         "PhoneOverviewMapTaps.qml",
         "PhoneOverviewParameters.qml"},
    };
    Pages pages;
    for (const auto& c : cases) {
        // The four modules share the expectations below, so the trace is what tells which one
        // failed.
        SCOPED_TRACE(std::string(toRaw(c.module)));
        auto content = makeModuleContent(c.module, pages.core(c.module), std::nullopt);
        ASSERT_TRUE(content);
        EXPECT_EQ(content->module(), c.module);
        const ModulePage page = content->page();
        EXPECT_EQ(identifiers(page), c.settings);
        EXPECT_EQ(page.showsChannelPicker, c.picker);
        EXPECT_EQ(page.extraFigures, c.extraFigures);
        EXPECT_EQ(page.extraParameters, c.extraParameters);
        // No result yet: nothing to show, export or hand on but the channel-group page's handoff.
        EXPECT_TRUE(page.figures.empty());
        EXPECT_TRUE(page.tables.empty());
        EXPECT_TRUE(page.files.empty());
        EXPECT_FALSE(page.hasHistory);
        // The title has to be there without a result, since it is wanted while one is still being
        // computed.
        EXPECT_FALSE(page.computingTitle.empty());
    }
    // Another core for the module gives no content.
    EXPECT_FALSE(
        makeModuleContent(Module::regionalBandPower, pages.core(Module::recordingOverview), std::nullopt));
}

TEST(PhoneGroupModulePages, SettingRowsDriveTheCore) {
    Pages pages;
    auto groupsCore = pages.core(Module::regionalBandPower);
    auto groups = makeModuleContent(Module::regionalBandPower, groupsCore, std::nullopt);
    // The cast is to a reference, so a core of another class throws std::bad_cast and fails the
    // test here, with no null to follow later.
    auto& groupPage = dynamic_cast<ap::RegionalBandPowerComparisonPage&>(*groupsCore);
    groups->setSetting("GroupBand", "beta");
    groups->setSetting("GroupPower", "Relative");
    groups->setSetting("GroupOverlap", "25%");
    groups->setSetting("GroupOverlap", "33%");  // no such option: unchanged
    EXPECT_EQ(groupPage.controls().phoneBand, PowerSpectrumFrequencyBand::beta);
    EXPECT_EQ(groupPage.controls().displayMode, PowerSpectrumDisplayMode::relative);
    // The 25% set first has to survive the unknown 33%; a fallback to another option would show
    // here.
    EXPECT_EQ(groupPage.controls().overlap, PowerSpectrumOverlapOption::twentyFive);
    // This copy holds the settings made so far and wouldn't follow later ones, so it is taken
    // after the last change.
    const auto page = groups->page();
    EXPECT_EQ(page.settings[0].chosenTitle(), "Beta");
    EXPECT_EQ(page.settings[0].options.size(), 5u);  // infraslow is never offered
    EXPECT_EQ(page.settings[1].selection, "Relative");

    auto overviewCore = pages.core(Module::recordingOverview);
    auto overview = makeModuleContent(Module::recordingOverview, overviewCore, std::nullopt);
    auto& overviewPage = dynamic_cast<ap::RecordingOverviewPage&>(*overviewCore);
    // The selection before any change. An identifier is the low and the high frequency joined by a
    // dash, so 1.0-70.0 below becomes 1 and 70 in the controls and "1 to 70 Hz" as the title.
    EXPECT_EQ(overview->page().settings[0].selection, "0.5-30.0");
    overview->setSetting("OverviewFrequency", "1.0-70.0");
    overview->setSetting("OverviewScale", "perRow");
    EXPECT_EQ(overviewPage.controls().lowFrequency, 1);
    EXPECT_EQ(overviewPage.controls().highFrequency, 70);
    EXPECT_TRUE(overviewPage.controls().perRowScale);
    EXPECT_EQ(overview->page().settings[0].chosenTitle(), "1 to 70 Hz");
    overview->setSetting("OverviewFrequency", "12");  // not two numbers: unchanged
    // 70 is left from the last accepted choice, so the single number wasn't taken as a new upper
    // limit.
    EXPECT_EQ(overviewPage.controls().highFrequency, 70);

    // One timeline module is enough here, as core() builds both from the same class.
    auto timelineCore = pages.core(Module::timeFrequency);
    auto timeline = makeModuleContent(Module::timeFrequency, timelineCore, std::nullopt);
    timeline->setSetting("TimelinePower", "Relative");
    timeline->setSetting("TimelineOverlap", "75%");
    auto& timelinePage = dynamic_cast<ap::BandPowerTimelinePage&>(*timelineCore);
    EXPECT_EQ(timelinePage.controls().displayMode, PowerSpectrumDisplayMode::relative);
    EXPECT_EQ(timelinePage.controls().overlap, PowerSpectrumOverlapOption::seventyFive);
    EXPECT_EQ(timeline->page().channelLabels, (std::vector<std::string>{"Fp1", "O1"}));
}

}  // namespace
}  // namespace nevo::compact
