/*
 * Exercises loadBatchWindowInput, which turns one window of a batch job into the recording,
 * optional run and viewer context for an export. The fixture writes a real EDF file and a job
 * holding copies of the recording and one run. services() connects the loader to them through
 * hooks that count header reads and supply the polarity setting. The tests cover what is loaded,
 * what is refused instead of being replaced, and when a cancellation is noticed.
 */
#include "app/BatchWindowInput.h"

#include <gtest/gtest.h>

#include "app/BatchJobTestSupport.h"
#include "base/Files.h"
#include "export/engine/ExportGenerationError.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"
#include "store/IntegrityStorageError.h"

namespace nevo::app {
namespace {

namespace fs = std::filesystem;
using testing::batchWindow;
using testing::storedEdfRecording;

// Member order matters: docs needs temp, and building `recording` already writes its EDF file
// below docs.
class BatchWindowInputTest : public ::testing::Test {
protected:
    files::ScopedTempDirectory temp{"batch-input"};
    fs::path docs = temp.path() / "Documents";
    Recording recording = storedEdfRecording(docs, 1);
    BatchHandoffJob job;
    // A count still at 0 shows that the loader gave up before it read the file's header.
    int headerReads = 0;
    std::optional<std::string> polarity;

    void SetUp() override {
        job.recordings = {recording};
        PreprocessingRun run;
        // The job's only run has id 50; a test that needs an unknown run uses 51.
        run.id = nevo::testing::fixedId(50);
        run.recordingId = recording.id;
        run.name = "Frozen run";
        job.preprocessingRuns = {run};
    }

    BatchWindowInputServices services() {
        // The hooks refer to the fixture, so a polarity set later still takes effect. The sample
        // source keeps its default here, and only the cancellation test replaces it.
        BatchWindowInputServices s;
        s.fileURLs = std::make_shared<SandboxRecordingFileURLResolver>(docs);
        s.headerParser = [this](const fs::path& file) {
            ++headerReads;
            return EDFParser::parseHeader(file);
        };
        s.polarityDefault = [this] { return polarity; };
        return s;
    }
};

// The context of a batch window: the window's own range, the fixed viewer state, the loaded traces,
// the loader's warnings after the window's own, the frozen recording.
TEST_F(BatchWindowInputTest, LoadsTheWindowFromTheFrozenRecording) {
    // Starts at 2 s and lasts 3 s, so it ends at 5 s, inside the 10-s recording. At 128 Hz each
    // trace then has 3 * 128 = 384 samples.
    BatchHandoffWindowDefinition window = batchWindow(recording, "w1", 2, 3);
    window.warnings = {"own warning"};
    const auto input = loadBatchWindowInput(job, window, services());
    EXPECT_EQ(input.recording, recording);
    EXPECT_FALSE(input.preprocessingRun);
    EXPECT_EQ(input.context.startTime, 2);
    EXPECT_EQ(input.context.duration, 3);
    EXPECT_EQ(input.context.gain, 1);
    EXPECT_EQ(input.context.amplitudeScale, WaveformAmplitudeScale::microvolts100);
    EXPECT_FALSE(input.context.autoFit);
    EXPECT_TRUE(input.context.drawings.empty());
    ASSERT_EQ(input.context.traces.size(), 2u);
    EXPECT_EQ(input.context.traces[0].label, "Fp1");
    EXPECT_EQ(input.context.traces[0].samples.size(), 3u * 128u);
    ASSERT_FALSE(input.window.warnings.empty());
    EXPECT_EQ(input.window.warnings.front(), "own warning");
}

// Only the exact text "positiveUp" turns the figure's polarity; no default, or any other text,
// keeps negative up.
TEST_F(BatchWindowInputTest, PolarityFollowsTheUserDefaultExactly) {
    // The third text differs from the accepted one only in the case of a letter, which is enough
    // to keep negative up.
    const std::vector<std::pair<std::optional<std::string>, WaveformPolarity>> cases = {
        {std::nullopt, WaveformPolarity::negativeUp},
        {"positiveUp", WaveformPolarity::positiveUp},
        {"positiveup", WaveformPolarity::negativeUp},
        {"negativeUp", WaveformPolarity::negativeUp},
    };
    for (const auto& [text, expected] : cases) {
        polarity = text;
        SCOPED_TRACE(text.value_or("<none>"));
        EXPECT_EQ(loadBatchWindowInput(job, batchWindow(recording, "w1", 0), services()).context.polarity,
                  expected);
    }
}

// A Raw window reads the recording even when it names a run the job froze; a window whose source
// is a run never falls back to Raw when the job has no such run.
TEST_F(BatchWindowInputTest, RawWindowsNeverLoadARunAndRunWindowsNeverLoadRaw) {
    BatchHandoffWindowDefinition stale = batchWindow(recording, "w1", 0);
    stale.sourceMode = BatchHandoffSourceMode::raw;
    // This id does exist in the job, so only the raw source mode keeps the run from being used.
    stale.preprocessingRunId = job.preprocessingRuns[0].id;
    const auto raw = loadBatchWindowInput(job, stale, services());
    EXPECT_FALSE(raw.preprocessingRun);
    EXPECT_EQ(raw.context.traces.size(), 2u);

    struct Case {
        BatchHandoffSourceMode mode;
        std::optional<Uuid> run;
    };
    // The first case carries no run id: although the job holds a run, the loader does not pick one
    // by itself. The second names run 51, which the job lacks.
    for (const Case& c : {Case{BatchHandoffSourceMode::latestPreparedRun, std::nullopt},
                          Case{BatchHandoffSourceMode::specificPreparedRun, nevo::testing::fixedId(51)}}) {
        BatchHandoffWindowDefinition window = batchWindow(recording, "w1", 0);
        window.sourceMode = c.mode;
        window.preprocessingRunId = c.run;
        // Caught by hand because both the code and the message are checked. A load that succeeds
        // reaches ADD_FAILURE.
        try {
            (void)loadBatchWindowInput(job, window, services());
            ADD_FAILURE() << "loaded without its run";
        } catch (const ExportGenerationError& e) {
            EXPECT_EQ(e.code(), ExportGenerationError::Code::missingPreprocessingRun);
            EXPECT_STREQ(e.what(), "The exact preprocessing run is unavailable. Raw was not substituted.");
        }
    }
}

TEST_F(BatchWindowInputTest, RefusesWhatTheJobDidNotFreezeOrCannotUse) {
    // A recording of the library that the job did not freeze.
    const Recording other = storedEdfRecording(docs, 2);
    try {
        (void)loadBatchWindowInput(job, batchWindow(other, "w1", 0), services());
        ADD_FAILURE();
    } catch (const ExportGenerationError& e) {
        EXPECT_STREQ(e.what(), "The selected data range contains no loaded traces.");
    }
    EXPECT_EQ(headerReads, 0);

    // No usable channel.
    BatchHandoffWindowDefinition window = batchWindow(recording, "w1", 0);
    // The recording has two channels, Fp1 and Cz, so index 7 selects nothing.
    window.selectedChannelIndexes = std::vector<std::int64_t>{7};
    EXPECT_THROW((void)loadBatchWindowInput(job, window, services()), store::IntegrityStorageError);

    // The stored file is gone.
    fs::remove(docs / recording.sandboxRelativePath);
    // Comes last because the checks above share the file removed here. The kind of error is left
    // open.
    EXPECT_ANY_THROW((void)loadBatchWindowInput(job, batchWindow(recording, "w1", 0), services()));
}

TEST_F(BatchWindowInputTest, CancellationIsNoticedBeforeReadingAndRightAfterTheLoad) {
    CancellationSource before;
    before.cancel();
    EXPECT_THROW((void)loadBatchWindowInput(job, batchWindow(recording, "w1", 0), services(), before.token()),
                 CancelledError);
    // A token cancelled beforehand stops the load before even the header is read.
    EXPECT_EQ(headerReads, 0);

    // The cancellation arrives while the samples are read, and the read itself completes.
    CancellationSource during;
    BatchWindowInputServices s = services();
    int reads = 0;
    // Cancels the token but ignores the one passed in, so the read returns its samples in full.
    // The CancelledError must therefore come from a check after the read.
    s.sampleSource = [&](const fs::path& file, const EDFHeader& header,
                         const std::vector<std::int64_t>& channels, double start, double duration,
                         const CancellationToken&) {
        ++reads;
        during.cancel();
        return SignalDataReader(file, header).read(channels, start, duration);
    };
    EXPECT_THROW((void)loadBatchWindowInput(job, batchWindow(recording, "w1", 0), s, during.token()),
                 CancelledError);
    // One read proves that the load got as far as the samples and was not stopped earlier.
    EXPECT_EQ(reads, 1);
}

}  // namespace
}  // namespace nevo::app
