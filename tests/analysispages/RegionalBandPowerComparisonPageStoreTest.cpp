// The channel group page over the application model, its stores and the real engines: a window
// outside the recording enters the comparison without traces while the others compute, the
// groups are saved as a preset, the run is saved and reopened, and the plot export is kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "app/AppModelTestSupport.h"
#include "support/EdfTestFile.h"

namespace nevo::analysispages {
namespace {

using app::testing::AppModelFolder;
namespace cg = channelgroup;

// Puts a signal file and a library entry for it on disk, then lets each test launch the
// application model over them. Pages built here reach the model through its adapter and compute
// with the page's standard engines.
class RegionalBandPowerComparisonPageStoreTest : public AppModelFolder {
protected:
    std::unique_ptr<app::AppModel> model;
    Recording recording;

    void SetUp() override {
        AppModelFolder::SetUp();
        nevo::testing::EdfTestFile file;
        file.records = 20;
        file.channels.clear();
        for (const char* label : {"Fp1", "Fp2", "Cz", "Pz"}) {
            nevo::testing::EdfTestSignal s;
            s.label = label;
            s.samplesPerRecord = 128;
            // The frequency follows from how many channels are already in the list, giving 6, 8,
            // 10 and 12 Hz for Fp1, Fp2, Cz and Pz. It must be worked out before the push below,
            // and the lambda copies it because it runs after this iteration has ended.
            const double f = 6.0 + 2.0 * static_cast<double>(file.channels.size());
            s.digital = [f](std::int64_t i) {
                return static_cast<std::int64_t>(
                    std::lround(300 * std::sin(2 * std::numbers::pi * f * i / 128.0)));
            };
            file.channels.push_back(s);
        }
        recording = store::testing::sampleRecording("Night");
        // The channels come from the header of the file being written, so that the library entry
        // and the file describe the same signals. The 20 records give the 20 s set below.
        recording.channels = file.header().channels;
        recording.channelCount = 4;
        recording.durationSeconds = 20;
        recording.selectedChannelIndexes = {0, 1, 2, 3};
        // The folder must exist before the file can be written into it, and the library entry must
        // be on disk before a test launches the model.
        std::filesystem::create_directories((docs / recording.sandboxRelativePath).parent_path());
        file.write(docs / recording.sandboxRelativePath);
        writeLibrary({recording});
    }

    // Needs a launched model, since it takes the model's first recording. The executor finishes
    // its work within the call, so a test can check results straight after an action. The clock
    // holds a pointer to the fixture, so a page must not outlive its test.
    std::shared_ptr<RegionalBandPowerComparisonPage> page(std::optional<AnalysisRunRecord> saved = {}) {
        AnalysisLaunchContext context;
        context.recording = model->recordings().front();
        context.origin = AnalysisLaunchOrigin::analysisTab;
        context.visibleDuration = 8;
        AnalysisPageContext host;
        host.model = std::make_shared<AnalysisPageAppModelAdapter>(*model);
        host.executor = std::make_shared<SynchronousExecutor>();
        host.clock = [this] { return Timestamp::fromUnixSeconds(clockSeconds); };
        return RegionalBandPowerComparisonPage::make(context, std::move(saved), host);
    }
};

TEST_F(RegionalBandPowerComparisonPageStoreTest,
       AnInvalidWindowLeavesItsSummariesUnavailableAndTheRestComputes) {
    model = launch(faultyServices());
    const auto p = page();
    p->addWindow();  // Window C
    const Uuid c = p->controls().windows[2].id;
    p->setWindowStart(c, 15);
    // 15 + 10 = 25 s lies beyond the 20 s recording, which makes the window invalid without
    // touching windows A and B.
    p->setWindowDuration(c, 10);  // past the end of 20 s
    p->appear();
    ASSERT_TRUE(p->analysis()) << (p->cycle().inlineWarnings.empty() ? "" : p->cycle().inlineWarnings[0]);
    ASSERT_FALSE(p->cycle().inlineWarnings.empty());
    EXPECT_EQ(p->cycle().inlineWarnings[0], std::string(cg::kInvalidWindow));
    const auto& a = *p->analysis();
    ASSERT_EQ(a.parameters.windows.size(), 3u);
    EXPECT_DOUBLE_EQ(a.parameters.windows[2].startTime, 15);
    // The result keeps the start of the invalid window but sets its length to 0, so nothing
    // downstream takes the typed 10 s as analysed.
    EXPECT_DOUBLE_EQ(a.parameters.windows[2].duration, 0);
    // Both counts must be above zero: one shows that window C has summaries at all, the other that
    // its failure did not spread to the other windows.
    int valid = 0, unavailable = 0;
    for (const auto& s : a.regionSummaries) {
        const auto cells = cg::summaryCells(s);
        if (s.windowLabel == "Window C") {
            EXPECT_EQ(cells[0].value, "Unavailable");
            ++unavailable;
        } else if (cells[0].value != "Unavailable") {
            ++valid;
        }
    }
    EXPECT_GT(unavailable, 0);
    EXPECT_GT(valid, 0);

    p->saveChannelGroupPreset();
    EXPECT_EQ(p->cycle().actionStatus, std::string(cg::kPresetSaved));
    ASSERT_EQ(model->regionPresets().size(), 1u);
    EXPECT_EQ(p->availableRegionPresets().size(), 1u);

    // Both display settings change after the compute and differ from what a run without settings
    // restores, so the reopened page can have them only from the saved run.
    p->setDisplayMode(PowerSpectrumDisplayMode::relative);
    p->setLogScale(false);
    p->saveCompletedRun();
    ASSERT_EQ(model->analysisRuns().size(), 1u);
    const auto reopened = page(model->analysisRuns().front());
    EXPECT_EQ(reopened->analysis(), p->analysis());
    EXPECT_EQ(reopened->controls().displayMode, PowerSpectrumDisplayMode::relative);
    EXPECT_FALSE(reopened->controls().logScale);
    // The windows are restored from the result and not from the edited controls, so window C comes
    // back with length 0.
    EXPECT_EQ(reopened->controls().windows, a.parameters.windows);
    ASSERT_EQ(reopened->controls().regionPreset.regions.size(), 1u);
    EXPECT_EQ(reopened->controls().regionPreset.regions[0].channelIndexes,
              (std::vector<std::int64_t>{0, 1, 2, 3}));

    p->startExport(cg::ExportKind::png);
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::savedExport)) << model->activeError().value_or("");
    ASSERT_TRUE(p->cycle().exportArtifact);
    // The artifact must point at a file that exists once the export has been recorded, not just
    // carry a path.
    EXPECT_TRUE(std::filesystem::exists(p->cycle().exportArtifact->url));
    EXPECT_EQ(model->exportRecords().front().exportType, "Channel Group Band Power PNG");
}

TEST_F(RegionalBandPowerComparisonPageStoreTest, APairedDesignWhoseWindowIsGoneSaysSoAndTheRestComputes) {
    model = launch(faultyServices());
    const auto p = page();
    p->appear();
    // A copy, so that the id of the second window is still at hand after that window has been
    // removed.
    const auto windows = p->controls().windows;
    p->setInferenceEnabled(true);
    // Four subjects with one pair of values each. The two confirmations below belong to the design
    // and are set along with its windows, group and source before the recompute.
    p->setInferenceCSV("pair_id,baseline,comparison\ns1,1,2\ns2,2,3.5\ns3,1.5,2.25\ns4,3,3.5\n");
    p->setInferenceSource("external table");
    p->setInferenceBaseline(windows[0].id);
    p->setInferenceComparison(windows[1].id);
    p->setInferenceGroup(p->controls().regionPreset.regions[0].id);
    p->setInferenceIndependentSubjects(true);
    p->setInferenceExchangeability(true);
    p->recompute();
    ASSERT_TRUE(p->analysis());
    // Results that come from a paired design carry its id, which tells them from the other
    // exploratory statistics.
    const auto designed =
        std::count_if(p->analysis()->exploratoryStats.begin(), p->analysis()->exploratoryStats.end(),
                      [](const ExploratoryStatsResult& r) { return r.inferenceDesignID.has_value(); });
    EXPECT_EQ(designed, 1);

    // A third window goes in first, so that two windows still remain after the removal. The design
    // then names a comparison window that no longer exists, which must end in a warning and not in
    // a failed compute.
    p->addWindow();
    p->removeWindow(windows[1].id);
    p->recompute();
    ASSERT_TRUE(p->analysis());
    const auto& warnings = p->analysis()->warnings;
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), std::string(kPairedDesignUnlinkedWarning)),
              warnings.end());
    EXPECT_FALSE(p->analysis()->regionSummaries.empty());
}

}  // namespace
}  // namespace nevo::analysispages
