/*
 * Checks that time-domain metrics computed chunk by chunk equal those of a single whole-window
 * load, and that streaming stops with an error when chunks do not fit together. The fixture writes
 * a small recording to a temporary directory and offers two routes over it: the streaming driver
 * under a byte budget, and the loader followed by the metrics as the reference. The budget decides
 * the chunk size, so tests choose a size and convert it to bytes. Some tests wrap the real reader
 * in a sample source that counts loads or damages a chunk. The remaining tests cover a long
 * recording, the grid check alone and a recording with a time gap.
 */
#include <gtest/gtest.h>

#include "analysis/AnalysisFixtures.h"
#include "analysis/AnalysisSignalLoader.h"
#include "analysis/AnalysisStreamingDrivers.h"
#include "analysis/TimeDomainMetrics.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo {
namespace {

namespace as = AnalysisStreaming;

// Budget for chunks of `samples` samples per channel over `channels` read channels.
std::int64_t budgetFor(std::int64_t samples, std::int64_t channels) {
    // This inverts maximumChunkSamples, which spends 48 bytes per sample on 0.9 of the budget. For
    // 100 samples of 2 channels, 200 / 0.9 = 222.2 is rounded up to 223, giving 223 * 48 + 47 =
    // 10751 bytes. Rounding down would leave 222 * 0.9 = 199.8, just short of 200. The extra 47
    // bytes are less than one more sample costs, so they must not change the chunk size.
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(samples * channels) / 0.9)) * 48 + 47;
}

class StreamingDriverTest : public ::testing::Test {
protected:
    // Must be declared before rec: members are initialised in declaration order, and rec is
    // written into this directory.
    files::ScopedTempDirectory dir{"streaming"};
    testing::WrittenRecording rec = testing::writeRecording(dir, testing::analysisEdf());

    // Passes every requested channel as the selection too, so the selection filters nothing here.
    // An empty result means that nothing could be streamed, while errors and cancellation arrive
    // as exceptions.
    std::optional<as::Result<TimeDomainAnalysis>> stream(const std::vector<std::int64_t>& channels,
                                                         double start, double duration, std::int64_t budget,
                                                         const CancellationToken& cancel = {},
                                                         const WaveformSampleSource& source = {}) {
        return as::streamTimeDomain(rec.header, channels, start, duration, std::nullopt, budget,
                                    rec.recording, rec.file,
                                    std::set<std::int64_t>(channels.begin(), channels.end()),
                                    FilterSettings::defaults, cancel, source);
    }

    // Reference route: loads the window in one piece and computes the metrics directly, with the
    // same default filters and no montage, so that chunking is the one difference from stream().
    TimeDomainAnalysis whole(const std::vector<std::int64_t>& channels, double start, double duration) {
        const auto loaded = AnalysisSignalLoader::loadWindow(
            rec.recording, rec.file, rec.header, channels, start, duration, std::nullopt,
            FilterSettings::defaults, AnalysisDataSourceSnapshot::raw(), nullptr);
        return TimeDomainMetrics::compute(rec.recording, loaded.traces, std::nullopt,
                                          FilterSettings::defaults, AnalysisDataSourceSnapshot::raw(), start,
                                          duration);
    }
};

// Compares with EXPECT_EQ rather than a tolerance, because state carried from chunk to chunk must
// give exactly the same doubles. The start of 1.3 s is 83.2 samples at 64 Hz, so the window does
// not begin on a sample boundary.
TEST_F(StreamingDriverTest, ChunkedResultIsBitIdenticalToTheWholeWindow) {
    EXPECT_EQ(as::maximumChunkSamples(2, std::nullopt, budgetFor(100, 2)), 100);
    const auto streamed = stream({0, 1}, 1.3, 30, budgetFor(100, 2));
    ASSERT_TRUE(streamed);
    // 30 s at 64 Hz are 1920 samples: 19 full chunks and a last one of 20 samples.
    EXPECT_EQ(streamed->chunkCount, 20);  // 1920 samples in chunks of 100
    const TimeDomainAnalysis reference = whole({0, 1}, 1.3, 30);
    EXPECT_EQ(streamed->analysis.channelResults, reference.channelResults);
    EXPECT_EQ(streamed->analysis.parameters, reference.parameters);
    EXPECT_EQ(streamed->analysis.warnings, reference.warnings);
    // Guards against a hollow match in which both routes report no zero crossings at all.
    EXPECT_GT(streamed->analysis.channelResults[0].zeroCrossingRate, 0);

    // From -5 s: the stretch from 0 is streamed, the request is recorded as asked.
    const auto early = stream({0}, -5, 10, budgetFor(64, 1));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->analysis.parameters.startTime, -5);
    EXPECT_EQ(early->analysis.parameters.duration, 10);
    // Only 0 to 5 s of the requested -5 to 5 s exists, and 5 * 64 = 320 samples.
    EXPECT_EQ(early->analysis.channelResults.at(0).sampleCount, 320);

    EXPECT_FALSE(stream({2}, 0, 10, budgetFor(64, 1)));  // no analysable channel
    EXPECT_FALSE(stream({0}, 0, 10, 47));                // no sample fits the budget
}

// Both calls request channels 0 and 1 and differ only in the selection. Selecting 1 leaves just
// ECG, while 99 matches no trace and falls back to all of them instead of giving an empty
// analysis.
TEST_F(StreamingDriverTest, TheSelectionPicksTheAnalysedTracesOrAllWhenItMatchesNone) {
    auto analysed = [&](std::set<std::int64_t> selected) {
        const auto r = as::streamTimeDomain(rec.header, {0, 1}, 0, 4, std::nullopt, budgetFor(64, 2),
                                            rec.recording, rec.file, selected, FilterSettings::defaults);
        // The "none" label keeps a missing result distinguishable from a result with no labels.
        return r ? r->analysis.parameters.selectedChannelLabels : std::vector<std::string>{"none"};
    };
    EXPECT_EQ(analysed({1}), std::vector<std::string>{"ECG"});
    EXPECT_EQ(analysed({99}), (std::vector<std::string>{"Fp1", "ECG"}));
}

// Channel 2 cannot be analysed, so the loader warns about it. Four seconds at 64 Hz are 256
// samples, more than one chunk holds, and a single warning shows that later loads do not repeat
// it. It lands in the driver's own warnings and not in those of the analysis.
TEST_F(StreamingDriverTest, LoaderWarningsComeFromTheFirstChunkOnly) {
    const auto streamed = stream({0, 2}, 0, 4, budgetFor(64, 2));
    ASSERT_TRUE(streamed);
    ASSERT_EQ(streamed->warnings.size(), 1U);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(streamed->warnings[0].rfind("Not analyzed: Pleth (%)", 0), 0U);
    EXPECT_TRUE(streamed->analysis.warnings.empty());
}

// The sources below return real samples with one defect each. The try blocks are used instead of
// EXPECT_THROW because the detail text is checked too; ADD_FAILURE is reached only if nothing was
// thrown.
TEST_F(StreamingDriverTest, ChunksThatChangeChannelsOrGridEndTheRun) {
    // Lives outside the lambda and is captured by reference, so the count survives when the
    // callable is copied into a WaveformSampleSource.
    int calls = 0;
    const WaveformSampleSource dropping = [&](const std::filesystem::path& file, const EDFHeader& header,
                                              const std::vector<std::int64_t>& channels, double start,
                                              double duration, const CancellationToken& cancel) {
        auto traces = signalDataReaderSource()(file, header, channels, start, duration, cancel);
        // 10 s give 640 samples, hence 7 chunks of up to 100, so a third load does take place. The
        // first two keep both traces and set what the third is compared with.
        if (++calls == 3) traces.pop_back();
        return traces;
    };
    try {
        stream({0, 1}, 0, 10, budgetFor(100, 2), {}, dropping);
        ADD_FAILURE();
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.detail(), "the analyzed channels changed between chunks");
    }

    const WaveformSampleSource shortChunk = [&](const std::filesystem::path& file, const EDFHeader& header,
                                                const std::vector<std::int64_t>& channels, double start,
                                                double duration, const CancellationToken& cancel) {
        auto traces = signalDataReaderSource()(file, header, channels, start, duration, cancel);
        // Every chunk comes back one sample short, so the first one already fails. That is why the
        // message names sample 0 and 99 samples instead of 100.
        for (auto& t : traces) t.samples.resize(t.samples.size() - 1);
        return traces;
    };
    try {
        stream({0}, 0, 10, budgetFor(100, 1), {}, shortChunk);
        ADD_FAILURE();
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.detail(), "chunk at sample 0 of Fp1 has 99 samples, expected 100");
    }

    // The token is cancelled before the call, and this must surface as CancelledError, not as an
    // empty result that would look like an unstreamable window.
    CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_THROW(stream({0}, 0, 10, budgetFor(100, 1), cancelled.token()), CancelledError);
}

// Chunks are kept for the second pass when the window fits half the budget, and no chunk is longer
// than the reader reads in one piece (300 s), so each chunk is one load.
TEST(StreamingLongWindow, ChunksAreKeptForTheSecondPassWhenTheyFitHalfTheBudget) {
    // 600 s at 256 Hz: chunks large enough to be shared out among the helper threads, the ECG in mV.
    files::ScopedTempDirectory dir{"streaming-long"};
    testing::EdfTestFile file = testing::analysisEdf(600);
    // Both channels need the same rate, because a window with mixed rates is not streamable.
    file.channels[0].samplesPerRecord = file.channels[1].samplesPerRecord = 256;
    const testing::WrittenRecording rec = testing::writeRecording(dir, file);
    const std::vector<std::int64_t> channels{0, 1};
    const auto loaded = AnalysisSignalLoader::loadWindow(rec.recording, rec.file, rec.header, channels, 0,
                                                         600, std::nullopt, FilterSettings::defaults,
                                                         AnalysisDataSourceSnapshot::raw(), nullptr);
    const TimeDomainAnalysis whole =
        TimeDomainMetrics::compute(rec.recording, loaded.traces, std::nullopt, FilterSettings::defaults,
                                   AnalysisDataSourceSnapshot::raw(), 0, 600);
    // Makes sure that the reference covers both channels, so the later comparisons cannot pass on
    // empty results.
    ASSERT_EQ(whole.channelResults.size(), 2U);

    // Bytes needed to keep the whole window: 600 * 256 = 153600 doubles of 8 bytes for 2 channels,
    // 2457600 in all.
    const std::int64_t windowBytes = 8 * 153600 * 2;
    struct Case {
        std::int64_t budget;
        std::int64_t chunks;
        int passes;  // that read the file
    };
    // The first budget is 4266719 bytes; half of it is below the 2457600 of the window, so the
    // file is read twice. Adding the window's bytes lifts half the budget to 3362159, and one pass
    // is enough. That whole budget would allow 63040 samples and 3 chunks, so the expected 4 shows
    // that the kept window is set aside before chunks are sized. The third budget could hold all
    // 153600 samples in one chunk, but the 300 s limit of 76800 samples makes it two.
    for (const Case& c : {Case{budgetFor(40000, 2), 4, 2}, Case{budgetFor(40000, 2) + windowBytes, 4, 1},
                          Case{budgetFor(200000, 2), 2, 1}}) {
        int passes = 0;
        int loads = 0;
        const WaveformSampleSource counting = [&](const std::filesystem::path& file, const EDFHeader& header,
                                                  const std::vector<std::int64_t>& read, double start,
                                                  double duration, const CancellationToken& cancel) {
            // The window begins at 0, so a load that starts there marks the beginning of a new
            // pass.
            if (start == 0) ++passes;
            ++loads;
            return signalDataReaderSource()(file, header, read, start, duration, cancel);
        };
        const auto streamed =
            as::streamTimeDomain(rec.header, channels, 0, 600, std::nullopt, c.budget, rec.recording,
                                 rec.file, {0, 1}, FilterSettings::defaults, {}, counting);
        ASSERT_TRUE(streamed);
        EXPECT_EQ(streamed->chunkCount, c.chunks) << c.budget;
        EXPECT_EQ(passes, c.passes) << c.budget;
        // Ties the two counters together: 4 * 2 = 8 loads, then 4, then 2. A chunk split into
        // several loads or read again would break the product.
        EXPECT_EQ(loads, c.chunks * c.passes) << c.budget;
        EXPECT_EQ(streamed->analysis.channelResults, whole.channelResults) << c.budget;
    }
}

// checkChunkGrid compares sample count, first sample index and sample rate, and reports a mismatch
// in any of them with the same sentence. The counts in the message can therefore agree when the
// index or the rate is what differs.
TEST(StreamingChunkGrid, DetailNamesOffsetLabelAndCounts) {
    SignalTrace t;
    t.label = "Fp1";
    t.sampleRate = 256;
    t.samples.assign(1000, 0.0);
    // The window starts at sample 10 of the recording, while chunk ranges count from the window
    // start. The chunk covers 5296 - 4096 = 1200 samples.
    const as::SampleWindow window{256, 10, 10000};
    const as::Chunk chunk{{4096, 5296}, {0, 0}};
    auto detail = [&](const SignalTrace& trace) {
        try {
            as::checkChunkGrid({trace}, window, chunk);
        } catch (const ScientificSignalError& e) {
            return e.detail();
        }
        return std::string("passed");
    };
    EXPECT_EQ(detail(t), "chunk at sample 4096 of Fp1 has 1000 samples, expected 1200");
    t.samples.assign(1200, 0.0);
    EXPECT_EQ(detail(t), "passed");
    // 10 + 4096 = 4106 is the chunk's place in the recording, so this index passes and 4107 is one
    // too far.
    t.firstSampleIndex = 4106;
    EXPECT_EQ(detail(t), "passed");
    t.firstSampleIndex = 4107;
    EXPECT_EQ(detail(t), "chunk at sample 4096 of Fp1 has 1200 samples, expected 1200");
    // Without an index the position is not checked, which leaves the sample rate as the sole
    // mismatch.
    t.firstSampleIndex.reset();
    t.sampleRate = 512;
    EXPECT_EQ(detail(t), "chunk at sample 4096 of Fp1 has 1200 samples, expected 1200");
}

TEST(StreamingDiscontinuous, AChunkNeverCrossesAGap) {
    files::ScopedTempDirectory dir{"streaming-gap"};
    testing::EdfTestFile f = testing::analysisEdf(6);
    f.reserved = "EDF+D";
    // Six one-second records with a hole in time: 0 to 3 s and 10 to 13 s are recorded, with
    // nothing from 3 to 10 s.
    f.channels[3] = testing::annotationSignal(30, false, {"+0", "+1", "+2", "+10", "+11", "+12"});
    const testing::WrittenRecording rec = testing::writeRecording(dir, f);
    // If the header carried no segments, the rest would exercise a continuous recording and show
    // nothing about gaps.
    ASSERT_TRUE(rec.header.discontinuousSegments);
    auto stream = [&](double start, double duration, std::int64_t chunk) {
        return as::streamTimeDomain(rec.header, {0}, start, duration, std::nullopt, budgetFor(chunk, 1),
                                    rec.recording, rec.file, {0}, FilterSettings::defaults);
    };
    // The sample numbering follows the time axis: 13 s at 64 Hz.
    EXPECT_EQ(as::streamableWindow(rec.header, {0}, 0, 100), (as::SampleWindow{64, 0, 13 * 64}));
    try {
        // The window itself is accepted by streamableWindow; the gap shows up as an exception
        // while streaming.
        stream(0, 13, 64);
        ADD_FAILURE() << "streamed across the gap";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.code(), ScientificSignalError::Code::crossesRecordingGap);
    }
    // Lies wholly in the second segment: 3 * 64 = 192 samples, which take more than one chunk of
    // 50.
    const auto inside = stream(10, 3, 50);
    ASSERT_TRUE(inside);
    EXPECT_GT(inside->chunkCount, 1);
    EXPECT_EQ(inside->analysis.channelResults.at(0).sampleCount, 192);
}

}  // namespace
}  // namespace nevo
