// The Batch Handoff page end to end over the application model: two imported recordings (the
// probe's import), 30 s segments at 50 % overlap skipping Excluded Windows, raw data and common
// channels; complete handoffs generated, cancelled after the first child, retried (the first
// children reused) and finished (partial: the skipped windows stay skipped); the job panel lists every child,
// each handoff verifies and the batch's checksum index matches its files; after a relaunch the draft and the
// job are back.

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/AppModel.h"
#include "base/Files.h"
#include "base/json/Json.h"
#include "base/Settings.h"
#include "export/handoff/BatchFolder.h"
#include "export/handoff/HandoffIntegrity.h"
#include "exportpanels/ExportPanelAppModelAdapter.h"
#include "exportpanels/batch/BatchHandoffModelAdapter.h"
#include "exportpanels/ui/BatchHandoffViewModel.h"
#include "import/AnonymizationService.h"
#include "model/research/ResearchHandoffRecords.h"
#include "store/RecordingLibrary.h"
#include "support/TestExecutors.h"

namespace fs = std::filesystem;
namespace bh = nevo::exportpanels::batch;

namespace {

// The shared folder comes from NEVOSCAN_SHARED_DIR. If that is unset or empty, the path falls back
// to ../shared, relative to the working directory, as in
// ../shared/testdata/external/test_generator.edf. Existence is not checked here; init() does that.
fs::path externalFile(const char* name) {
    const char* shared = std::getenv("NEVOSCAN_SHARED_DIR");
    return fs::path(shared && *shared ? shared : "../shared") / "testdata" / "external" / name;
}

// As `nevoscan-probe import FILE ROOT` does it.
void importInto(const fs::path& file, const fs::path& root) {
    const nevo::AnonymizationService service{root};
    const nevo::store::RecordingLibrary library{root};
    // The order matters: the draft is staged and committed, then the library that lists it is
    // saved, and the completion journal goes last. If an earlier step throws, the journal is left
    // in place.
    nevo::PendingRecordingDraft draft = service.stageImport(file);
    service.commitDraft(draft, draft.recording);
    // The list already on disk is loaded and extended, so the second import in init() keeps the
    // first recording.
    std::vector<nevo::Recording> recordings = library.load();
    recordings.push_back(draft.recording);
    library.save(recordings);
    service.removeCompletionJournal();
}

// Counts only items whose status is generated; skipped or cancelled ones add nothing. The signed
// count is cast because QCOMPARE wants both sides of the same type.
std::size_t generated(const nevo::BatchHandoffJob& job) {
    return static_cast<std::size_t>(std::count_if(job.items.begin(), job.items.end(), [](const auto& i) {
        return i.status == nevo::BatchHandoffItemStatus::generated;
    }));
}

}  // namespace

// Drives the page's view model without any QML. init() prepares a documents folder with two
// recordings, launch() builds the application model and the page over it, and runUntil() moves
// background work forward between the checks. The documents folder is what carries state from one
// launch to the next.
class BatchHandoffRunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    fs::path docs_;
    std::shared_ptr<nevo::testing::PoolExecutor> pool_;
    // Declared before batch_, whose adapters are built over *app_. Members are destroyed in
    // reverse order, so the page goes before the model it refers to.
    std::unique_ptr<nevo::app::AppModel> app_;
    std::unique_ptr<BatchHandoffViewModel> batch_;

    // Each launch gets new in-memory settings, so whatever the second launch finds must come from
    // docs_. Reset batch_ and then app_ before calling it again; otherwise the old model would be
    // replaced while the old page is still attached to it.
    void launch() {
        auto services =
            nevo::app::AppModelServices::standard(docs_, std::make_shared<nevo::InMemorySettings>(), pool_);
        services.clearCSVWorkingFolder = [] {};
        app_ = std::make_unique<nevo::app::AppModel>(std::move(services));
        batch_ = std::make_unique<BatchHandoffViewModel>();
        batch_->setOpensFolders(false);
        batch_->setApplication(std::make_shared<bh::BatchHandoffModelAdapter>(*app_),
                               std::make_shared<nevo::exportpanels::ExportPanelAppModelAdapter>(*app_),
                               std::make_shared<nevo::SynchronousExecutor>());
    }
    // Needs at least one job, since front() of an empty list is undefined. The job is looked up on
    // each call, so the checks read its current state.
    const nevo::BatchHandoffJob& job() const { return app_->batchJobs().front(); }
    // Runs the model's main-thread work (and the page's queued repaints) until `done`.
    void runUntil(const std::function<bool()>& done) {
        // Qt events are processed before each test of the condition, so the page's queued updates
        // are delivered while the pool's work goes on.
        pool_->runMainUntil([&] {
            QCoreApplication::processEvents();
            return done();
        });
        // One more pass delivers what the last piece of work posted, before the caller reads the
        // page.
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        if (!fs::exists(externalFile("test_generator.edf"))) QSKIP("the shared test recordings are absent");
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("batch-run");
        docs_ = temp_->path() / "Documents";
        fs::create_directories(docs_);
        // The same file twice gives two recordings with identical channels and length, so both
        // have the same common channels and the same number of segments.
        importInto(externalFile("test_generator.edf"), docs_);
        importInto(externalFile("test_generator.edf"), docs_);
        pool_ = std::make_shared<nevo::testing::PoolExecutor>(2);
    }
    void cleanup() {
        // The page goes before the model it refers to, and the folder is removed last, after
        // everything that could still use it. pool_ is null if init() skipped before creating it.
        batch_.reset();
        app_.reset();
        if (pool_) nevo::testing::PoolExecutor::release(pool_);
        temp_.reset();
    }

    void generateCancelRetryFinishAndRelaunch() {
        launch();
        QCOMPARE(app_->recordings().size(), std::size_t(2));
        // Everything after 90 s is excluded: five segments a recording stay, the rest is skipped.
        for (const auto& r : app_->recordings()) {
            nevo::ExcludedAnalysisWindow excluded;
            excluded.id = nevo::Uuid::random();
            excluded.recordingId = r.id;
            excluded.title = "Artifact";
            excluded.startTime = 90;
            // The window runs from 90 s to the recording's end, so the file must be longer than 90
            // s.
            excluded.duration = r.durationSeconds - 90;
            QVERIFY(app_->saveExcludedWindow(excluded));
        }
        // The condition holds at once, so this waits for no result and only lets pending work
        // through before the page is set up.
        runUntil([] { return true; });

        batch_->output()->setOutputMode(QStringLiteral("ultimatePackage"));
        batch_->windows()->setWindowMode(QStringLiteral("Full recording segments"));
        batch_->windows()->setSegmentLength(30);
        // At 50 % overlap, 30 s segments start every 15 s: 0, 15, 30, 45 and 60. The last of these
        // ends at 90 s, while the next, 75 to 105 s, runs into the excluded window. Five segments
        // in each of two recordings make the 10 expected below.
        batch_->windows()->setOverlapPercent(50);
        batch_->sources()->setSourceMode(QStringLiteral("Raw"));
        batch_->sources()->setChannelMode(QStringLiteral("Common channels"));
        QVERIFY(batch_->sources()->commonChannelsText().contains(QStringLiteral("sine 8 Hz")));
        for (int n = 2; n <= 6; ++n) batch_->steps()->goToStep(n);
        // Step 6 was asked for last, yet the page stays at 5 before anything is generated.
        QCOMPARE(batch_->steps()->step(), 5);
        const auto& facts = batch_->check()->checkFactRows();
        QCOMPARE(facts[0].value, QStringLiteral("10"));  // ready
        QVERIFY(facts[3].value.toInt() > 0);             // skipped by exclusion
        // Only the start is compared, because the number skipped depends on the length of the
        // recording file.
        QVERIFY(batch_->footer()->generateTitle().startsWith(
            QStringLiteral("Generate 10 Complete Handoffs | Skip ")));
        QVERIFY(batch_->footer()->generateEnabled());

        batch_->footer()->generate();
        QVERIFY(batch_->job()->hasJob());
        QVERIFY(app_->isAnyBatchWorkerRunning());
        // Copied now to show later that cancelling, retrying and relaunching all keep this same
        // job.
        const nevo::Uuid id = job().id;
        // Cancelling waits for one finished child, so that the retry has something to reuse.
        runUntil([&] { return generated(job()) >= 1; });
        QCOMPARE(batch_->job()->jobAction().toMap()["kind"].toString(), QStringLiteral("cancel"));
        batch_->footer()->cancelGeneration();
        // Cancelling is only a request; the items are read once no worker can change them any
        // more.
        runUntil([&] { return !app_->isAnyBatchWorkerRunning(); });
        QCOMPARE(job().id, id);
        QVERIFY2(job().status == nevo::BatchJobStatus::partial, nevo::enums::toRaw(job().status).data());
        const std::size_t first = generated(job());
        // A range, since more children may finish before the cancel takes effect. Ten would mean
        // that it stopped nothing.
        QVERIFY2(first >= 1 && first < 10, std::to_string(first).c_str());
        // Copies, because the retry may change the job's own items.
        std::vector<nevo::BatchResearchHandoffItem> before;
        for (const auto& item : job().items)
            if (item.status == nevo::BatchHandoffItemStatus::generated) before.push_back(item);

        QCOMPARE(batch_->job()->jobAction().toMap()["kind"].toString(), QStringLiteral("retry"));
        batch_->job()->runJobAction();
        runUntil([&] { return !app_->isAnyBatchWorkerRunning(); });
        // Every window the plan did not skip is generated; the skipped ones keep the job partial.
        QVERIFY2(job().status == nevo::BatchJobStatus::partial, nevo::enums::toRaw(job().status).data());
        QVERIFY2(!job().failure, job().failure.value_or("").c_str());
        QCOMPARE(generated(job()), std::size_t(10));
        for (const auto& reused : before) {
            // Children are matched by recording and window, not by position. An equal checksum and
            // path are the sign that the child was kept.
            const auto again = std::find_if(job().items.begin(), job().items.end(), [&](const auto& i) {
                return i.recordingId == reused.recordingId && i.windowId == reused.windowId;
            });
            QVERIFY(again != job().items.end());
            QCOMPARE(again->checksum, reused.checksum);
            QCOMPARE(again->bundleRelativePath, reused.bundleRelativePath);
        }

        // The panel lists the frozen children, each generated.
        QCOMPARE(batch_->job()->childCount(), static_cast<int>(job().request.windowDefinitions.size()));
        QCOMPARE(batch_->job()->childResults()->count(), batch_->job()->childCount());
        QVERIFY2(batch_->job()->jobStatusLine().contains(QStringLiteral("Partial | 10/")),
                 qPrintable(batch_->job()->jobStatusLine()));
        QVERIFY(batch_->check()->hasResult());

        // Every handoff verifies, and the batch's checksum index lists exactly its files.
        const fs::path root = docs_ / job().outputRelativePath;
        for (const auto& item : job().items) {
            if (item.status != nevo::BatchHandoffItemStatus::generated) continue;
            QVERIFY(item.bundleRelativePath);
            QVERIFY2(nevo::ResearchExportEngine::verifyHandoffIntegrity(root / *item.bundleRelativePath),
                     item.bundleRelativePath->c_str());
        }
        const auto text = nevo::files::readWholeFile(root / "batch-checksums.json");
        QVERIFY(text);
        auto listed = nevo::json::decode<nevo::ResearchHandoffChecksumIndex>(nevo::json::parse(*text)).files;
        auto actual = nevo::ResearchExportEngine::batchChecksumEntries(root);
        // Both lists are sorted by path so that their order does not matter; the comparison then
        // covers whole entries. The check for an empty list keeps two empty lists from passing as
        // equal.
        const auto byPath = [](const auto& a, const auto& b) { return a.path < b.path; };
        std::sort(listed.begin(), listed.end(), byPath);
        std::sort(actual.begin(), actual.end(), byPath);
        QVERIFY(!listed.empty());
        QVERIFY(listed == actual);

        // A relaunch brings back the draft and the job.
        const auto draft = app_->batchHandoffDraft();
        QVERIFY(draft);
        batch_.reset();
        app_.reset();
        launch();
        QCOMPARE(app_->batchHandoffDraft()->windowDefinitions.size(), draft->windowDefinitions.size());
        QCOMPARE(batch_->output()->outputMode(), QStringLiteral("ultimatePackage"));
        QCOMPARE(batch_->windows()->windowMode(), QStringLiteral("Full recording segments"));
        QCOMPARE(batch_->windows()->overlapPercent(), 50.0);
        QCOMPARE(batch_->sources()->channelMode(), QStringLiteral("Common channels"));
        QCOMPARE(batch_->job()->jobId(), QString::fromStdString(id.text()));
        QCOMPARE(batch_->job()->childCount(), static_cast<int>(draft->windowDefinitions.size()));
    }
};

// The test class is declared in this source file, so moc's output has to be included after it.
QTEST_MAIN(BatchHandoffRunTest)
#include "tst_batch_handoff_run.moc"
