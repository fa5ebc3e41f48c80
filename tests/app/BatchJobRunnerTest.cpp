#include <gtest/gtest.h>

#include <deque>

#include "app/AppModelTestSupport.h"
#include "app/BatchJobTestSupport.h"
#include "base/Files.h"
#include "export/handoff/BatchPreflight.h"
#include "store/ResearchWorkspaceStore.h"

namespace nevo::app::testing {
namespace {

// Holds every job until the test runs them.
struct QueuedExecutor : Executor {
    std::deque<std::function<void()>> jobs;
    void postToMain(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    void runInBackground(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    void drain() {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
    }
};

class BatchJobRunnerTest : public AppModelFolder {
protected:
    Recording rec1 = storedEdfRecording(docs, 1);
    Recording rec2 = storedEdfRecording(docs, 2);

    void SetUp() override {
        AppModelFolder::SetUp();
        writeLibrary({rec1, rec2});
    }

    std::vector<BatchHandoffWindowDefinition> windows() const {
        // The last window runs past the end of its recording: the check blocks it.
        return {batchWindow(rec1, "w1", 0), batchWindow(rec1, "w2", 2), batchWindow(rec2, "w1", 9, 3)};
    }
    BatchHandoffPreflightResult check(const std::vector<BatchHandoffWindowDefinition>& w) const {
        return ResearchExportEngine::batchHandoffPreflight({rec1, rec2}, w, Timestamp::fromUnixSeconds(kNow));
    }
    static const BatchHandoffJob& job(const AppModel& model, const Uuid& id) {
        for (const auto& j : model.batchJobs())
            if (j.id == id) return j;
        throw std::runtime_error("no such job");
    }
    static std::size_t generated(const BatchHandoffJob& j) {
        return static_cast<std::size_t>(std::count_if(j.items.begin(), j.items.end(), [](const auto& i) {
            return i.status == BatchHandoffItemStatus::generated;
        }));
    }
};

// A setup-only run: the job folder with its id file, the package stored durably and listed once,
// the job completed with the planned items; a missing export is offered for a rebuild under a new id.
TEST_F(BatchJobRunnerTest, SetupOnlyPackageCompletesAndCanBeRebuiltWhenItsExportGoesMissing) {
    auto model = launch();
    const auto w = windows();
    const std::optional<Uuid> id = model->startBatchHandoffJob(batchDraft(w), {rec1, rec2}, check(w));
    ASSERT_TRUE(id);
    EXPECT_FALSE(model->isAnyBatchWorkerRunning());
    const BatchHandoffJob& done = job(*model, *id);
    EXPECT_EQ(model->batchJobs().front().id, *id);
    EXPECT_EQ(done.status, BatchJobStatus::completed) << done.failure.value_or("");
    EXPECT_EQ(done.outputRelativePath, "BatchJobs/" + id->text());
    EXPECT_EQ(*files::readWholeFile(docs / done.outputRelativePath / "batch-job-id.txt"),
              "EEG Nevoscan Batch Job " + id->text() + "\n");
    ASSERT_EQ(done.items.size(), 3u);
    EXPECT_EQ(done.items[2].status, BatchHandoffItemStatus::blocked);
    ASSERT_EQ(model->exportRecords().size(), 1u);
    const LocalExportRecord& record = model->exportRecords().front();
    EXPECT_EQ(done.exportRecordId, record.id);
    EXPECT_EQ(record.title, "Research Handoff Package");
    EXPECT_EQ(record.exportType, "Research Handoff Package");
    EXPECT_EQ(record.batchJobId, *id);
    EXPECT_FALSE(record.recordingId);
    EXPECT_EQ(record.assetSchemaVersion, 2);
    EXPECT_FALSE(model->isCompletedBatchOutputMissing(done));
    // What was written is what is published.
    const auto stored = store::ResearchWorkspaceStore(docs).load();
    ASSERT_EQ(stored.batchJobs.size(), 1u);
    EXPECT_EQ(stored.batchJobs[0], done);

    // Retry is never offered for a completed job; the rebuild is, once the export is gone.
    const Uuid firstExport = record.id;
    model->retryBatchJob(*id);
    EXPECT_EQ(job(*model, *id).exportRecordId, firstExport);
    ASSERT_TRUE(model->updateWorkspace([&](ResearchWorkspaceState& d) { d.exportRecords.clear(); }));
    EXPECT_TRUE(model->isCompletedBatchOutputMissing(job(*model, *id)));
    model->rebuildMissingBatchExport(*id);
    EXPECT_EQ(job(*model, *id).status, BatchJobStatus::completed);
    ASSERT_TRUE(job(*model, *id).exportRecordId);
    EXPECT_NE(*job(*model, *id).exportRecordId, firstExport);
    EXPECT_FALSE(model->isCompletedBatchOutputMissing(job(*model, *id)));
}

// One job at a time: a start while a job is active returns that job; a cancelled setup-only run
// ends cancelled; cancelling a job without a worker changes nothing.
TEST_F(BatchJobRunnerTest, OneActiveJobAndCancellation) {
    auto executor = std::make_shared<QueuedExecutor>();
    AppModelServices services = standardServices();
    services.executor = executor;
    auto model = launch(std::move(services));
    executor->drain();
    const auto w = windows();
    const std::optional<Uuid> id = model->startBatchHandoffJob(batchDraft(w), {rec1, rec2}, check(w));
    ASSERT_TRUE(id);
    EXPECT_EQ(job(*model, *id).status, BatchJobStatus::running);
    EXPECT_TRUE(model->isBatchWorkerRunning(*id));
    EXPECT_EQ(model->startBatchHandoffJob(batchDraft({}), {rec1}, check({})), id);
    EXPECT_EQ(model->batchJobs().size(), 1u);

    // Whoever hears of the job's last state hears of a job without a worker (a job page then
    // offers Retry), not of one whose worker still runs: nothing is published after that.
    std::vector<std::pair<BatchJobStatus, bool>> heard;
    const Subscription listening = model->subscribe(
        [&](Published) { heard.emplace_back(job(*model, *id).status, model->isBatchWorkerRunning(*id)); });
    model->cancelBatchJob(*id);
    EXPECT_EQ(job(*model, *id).status, BatchJobStatus::cancelling);
    executor->drain();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), std::make_pair(BatchJobStatus::cancelled, false));
    EXPECT_FALSE(model->isAnyBatchWorkerRunning());
    EXPECT_EQ(job(*model, *id).status, BatchJobStatus::cancelled);
    EXPECT_EQ(job(*model, *id).failure, "The operation was cancelled.");
    EXPECT_TRUE(model->exportRecords().empty());

    const BatchHandoffJob before = job(*model, *id);
    clockSeconds += 10;
    model->cancelBatchJob(*id);
    EXPECT_EQ(job(*model, *id), before);
}

// The complete package over two recordings: every settled window is checkpointed, the run ends
// partial, and the export is listed for the batch and for the one fully generated recording. A
// retry reuses the generated children; a retry after a source file went missing names it and
// changes nothing.
TEST_F(BatchJobRunnerTest, UltimatePackageCheckpointsEndsPartialAndRetriesFromItsGeneratedChildren) {
    auto model = launch();
    const auto w = windows();
    const std::optional<Uuid> id =
        model->startBatchHandoffJob(batchDraft(w, "ultimatePackage"), {rec1, rec2}, check(w));
    ASSERT_TRUE(id);
    const BatchHandoffJob first = job(*model, *id);
    EXPECT_EQ(first.status, BatchJobStatus::partial) << first.failure.value_or("");
    ASSERT_EQ(first.items.size(), 3u);
    EXPECT_EQ(generated(first), 2u);
    EXPECT_TRUE(fs::is_regular_file(docs / first.outputRelativePath / "batch-checksums.json"));
    ASSERT_EQ(model->exportRecords().size(), 2u);
    EXPECT_EQ(model->exportRecords()[0].recordingId, rec1.id);
    EXPECT_FALSE(model->exportRecords()[1].recordingId);
    EXPECT_EQ(model->exportRecords()[1].title, "Ultimate Research Handoff Package");
    EXPECT_EQ(model->exportRecords()[1].id, first.exportRecordId);
    EXPECT_NE(model->exportRecords()[0].id, model->exportRecords()[1].id);

    model->retryBatchJob(*id);
    const BatchHandoffJob second = job(*model, *id);
    EXPECT_EQ(second.status, BatchJobStatus::partial);
    EXPECT_EQ(generated(second), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(second.items[i].bundleRelativePath, first.items[i].bundleRelativePath);
        EXPECT_EQ(second.items[i].checksum, first.items[i].checksum);
    }
    EXPECT_NE(second.exportRecordId, first.exportRecordId);

    fs::remove(docs / rec2.sandboxRelativePath);
    model->setActiveError(std::nullopt);
    model->retryBatchJob(*id);
    EXPECT_EQ(
        model->activeError(),
        "Cannot retry this frozen job. Restore the original recording(s) before retrying: QVR-REC2. The job "
        "has not switched to another source.");
    EXPECT_EQ(job(*model, *id), second);
}

// Storage failures: a job that cannot be saved is not created; when neither the completion nor
// the final state can be saved, the job keeps its running state in the document and the reason
// is shown, and the job may be retried.
TEST_F(BatchJobRunnerTest, StorageFailuresNeverReportSuccess) {
    auto model = launch(faultyServices());
    const auto w = windows();
    faults->failAt = faults->count + 1;
    EXPECT_FALSE(model->startBatchHandoffJob(batchDraft(w), {rec1, rec2}, check(w)));
    EXPECT_TRUE(model->batchJobs().empty());

    // The new job and its start are saved, the completion and the final state are not.
    faults->failAt = faults->count + 3;
    faults->sticky = true;
    const std::optional<Uuid> id = model->startBatchHandoffJob(batchDraft(w), {rec1, rec2}, check(w));
    ASSERT_TRUE(id);
    EXPECT_FALSE(model->isAnyBatchWorkerRunning());
    EXPECT_EQ(job(*model, *id).status, BatchJobStatus::running);
    EXPECT_EQ(
        model->batchRuntimeFailures().at(*id),
        "Worker stopped. Final checkpoint was not saved: Saved asset unavailable: batch output exists but "
        "completion metadata could not be saved; retry this job. Free storage and retry the frozen job.");
    EXPECT_TRUE(model->exportRecords().empty());

    faults->failAt = 0;
    faults->sticky = false;
    model->retryBatchJob(*id);
    EXPECT_EQ(job(*model, *id).status, BatchJobStatus::completed);
    EXPECT_FALSE(model->batchRuntimeFailures().count(*id));
}

// Each settled window is written before the next one starts: when the second checkpoint cannot
// be saved, the batch stops there and the job keeps the first window's generated item.
TEST_F(BatchJobRunnerTest, AFailedCheckpointStopsTheBatchWithWhatWasSaved) {
    auto model = launch(faultyServices());
    const auto w = windows();
    faults->failAt = faults->count + 4;  // the new job, its start, the first checkpoint, then this
    const std::optional<Uuid> id =
        model->startBatchHandoffJob(batchDraft(w, "ultimatePackage"), {rec1, rec2}, check(w));
    ASSERT_TRUE(id);
    const BatchHandoffJob& stopped = job(*model, *id);
    EXPECT_EQ(stopped.status, BatchJobStatus::partial);
    EXPECT_EQ(stopped.failure, "Saved asset unavailable: could not save batch checkpoint");
    ASSERT_EQ(stopped.items.size(), 1u);
    EXPECT_EQ(stopped.items[0].windowId, "w1");
    EXPECT_EQ(stopped.items[0].status, BatchHandoffItemStatus::generated);
    EXPECT_FALSE(stopped.exportRecordId);
    EXPECT_TRUE(model->exportRecords().empty());
    EXPECT_FALSE(model->isAnyBatchWorkerRunning());
}

}  // namespace
}  // namespace nevo::app::testing
