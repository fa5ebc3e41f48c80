// The time-domain page over the application model, its stores and the real engines: a stored
// recording computed, saved twice and exported in all four kinds into the durable store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/TimeDomainMetricsPage.h"
#include "base/json/Json.h"
#include "app/AppModelTestSupport.h"
#include "support/EdfTestFile.h"

namespace nevo::analysispages {
namespace {

using app::testing::AppModelFolder;

// Puts a recording file and a library naming it on disc, then runs the page without handing it any
// engines, so loading, computing and exporting use the page's own. SetUp leaves model null: a test
// has to assign it from launch() before it calls page(), which dereferences it.
class TimeDomainMetricsPageStoreTest : public AppModelFolder {
protected:
    std::unique_ptr<app::AppModel> model;
    Recording recording;

    void SetUp() override {
        AppModelFolder::SetUp();
        nevo::testing::EdfTestFile file;
        file.records = 20;
        file.channels.clear();
        for (const char* label : {"Fp1", "Fp2", "Cz"}) {
            nevo::testing::EdfTestSignal s;
            s.label = label;
            s.samplesPerRecord = 128;
            // The size before the push sets the frequency: Fp1 gets 2 cycles per 128 samples, Fp2
            // gets 3 and Cz gets 4, so the three signals differ. The generator captures f by value
            // because it outlives this pass of the loop.
            const double f = 2.0 + static_cast<double>(file.channels.size());
            s.digital = [f](std::int64_t i) {
                return static_cast<std::int64_t>(
                    std::lround(300 * std::sin(2 * std::numbers::pi * f * i / 128.0)));
            };
            file.channels.push_back(s);
        }
        recording = store::testing::sampleRecording("Night");
        recording.channels = file.header().channels;
        recording.channelCount = 3;
        recording.durationSeconds = 20;
        recording.selectedChannelIndexes = {0, 1, 2};
        // Opening an output stream does not create missing parent folders, so they are made before
        // the file is written.
        std::filesystem::create_directories((docs / recording.sandboxRelativePath).parent_path());
        file.write(docs / recording.sandboxRelativePath);
        // Comes before any launch, so the model a test starts finds the recording in its library
        // and page() can take the front one.
        writeLibrary({recording});
    }

    std::shared_ptr<TimeDomainMetricsPage> page() {
        AnalysisLaunchContext context;
        context.recording = model->recordings().front();
        context.origin = AnalysisLaunchOrigin::analysisTab;
        // Seconds 2 to 12 lie inside the 20-second recording, and the test reads the 2 back as the
        // start of the computed window.
        context.visibleStart = 2;
        context.visibleDuration = 10;
        context.scopeKind = ResearchScopeKind::customSegment;
        AnalysisPageContext host;
        host.model = std::make_shared<AnalysisPageAppModelAdapter>(*model);
        // Work is done within the call that submits it, so the test checks results straight after
        // appear() and startExport() with no queue to drain.
        host.executor = std::make_shared<SynchronousExecutor>();
        // The clock captures the fixture, so the page must not outlive it.
        host.clock = [this] { return Timestamp::fromUnixSeconds(clockSeconds); };
        return TimeDomainMetricsPage::make(context, std::nullopt, host);
    }
};

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(TimeDomainMetricsPageStoreTest, SavesSealedRunsAndKeepsEveryExportInTheDurableStore) {
    model = launch(faultyServices());
    const auto p = page();
    p->appear();
    ASSERT_TRUE(p->analysis());
    EXPECT_EQ(p->analysis()->channelResults.size(), 3U);
    EXPECT_EQ(p->analysis()->parameters.startTime, 2);
    EXPECT_EQ(p->status(), AnalysisWorkspaceStatus::upToDate());

    p->saveCompletedRun();
    p->saveCompletedRun();
    // The completed result is the same both times, yet the second save adds a run instead of
    // replacing the first.
    ASSERT_EQ(model->analysisRuns().size(), 2U);
    for (const auto& run : model->analysisRuns()) {
        EXPECT_TRUE(run.completedSnapshotSHA256);
        EXPECT_NO_THROW(completed_snapshot_integrity::verify(run));
    }

    using timedomain::TimeDomainExportKind;
    for (const auto kind : timedomain::kExportKinds) {
        p->startExport(kind);
        const auto& texts = timedomain::exportKindTexts(kind);
        EXPECT_EQ(p->cycle().actionStatus, std::string(texts.status)) << model->activeError().value_or("");
        ASSERT_TRUE(p->cycle().exportArtifact);
        const auto url = p->cycle().exportArtifact->url;
        const auto found =
            std::find_if(model->exportRecords().begin(), model->exportRecords().end(),
                         [&](const LocalExportRecord& r) { return docs / r.localPath == url; });
        ASSERT_NE(found, model->exportRecords().end()) << url;  // the artifact is the stored copy
        const LocalExportRecord& stored = *found;
        EXPECT_EQ(stored.exportType, texts.exportType);
        EXPECT_EQ(stored.assetSchemaVersion, kCommittedExportAssetSchemaVersion);
        // Compares presence with presence: a kind that carries provenance must store an id, and
        // one that does not must store none.
        EXPECT_EQ(stored.provenanceId.has_value(), texts.carriesProvenance);
        EXPECT_TRUE(std::filesystem::exists(url)) << url;
        if (kind == TimeDomainExportKind::json) {
            const auto document = json::parse(contents(url));
            EXPECT_EQ(document.at("provenance").at("id"), stored.provenanceId->text());
            EXPECT_EQ(document.at("recordingDisplayName"), recording.anonymizedRecordingId);
        }
    }
    EXPECT_EQ(model->exportRecords().size(), 4U);

    // A commit the workspace refuses: the storage sentence, the last export still offered.
    const auto kept = p->cycle().exportArtifact;
    // With 40 operations counted so far, the 41st is the one set to fail. Arming this after the
    // loop leaves the four stored exports untouched and hits the commit of the fifth.
    faults->failAt = faults->count + 1;
    faults->sticky = true;
    p->startExport(TimeDomainExportKind::csv);
    EXPECT_EQ(p->cycle().actionStatus, std::string(texts::exportNotSaved));
    EXPECT_EQ(p->cycle().exportArtifact, kept);
    EXPECT_EQ(model->exportRecords().size(), 4U);
    EXPECT_TRUE(std::filesystem::exists(kept->url));
}

}  // namespace
}  // namespace nevo::analysispages
