/*
 * Writes synthetic EDF files and runs the overview over them from end to end, either streamed from
 * disk in chunks or from traces already loaded. The EDF helpers describe the signals, request
 * describes what to read and analyse, and the memory budget in it sets how many chunks a streamed
 * run takes. The main rule checked is that chunking changes nothing in the result. The remaining
 * tests cover gaps, clipping of the range, refused channels and budgets, short reads and
 * cancellation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/AnalysisSignalLoader.h"
#include "analysis/overview/RecordingOverviewComputation.h"
#include "analysis/overview/RecordingOverviewPlan.h"
#include "base/Files.h"
#include "model/trace/ScientificSignalError.h"
#include "analysis/AnalysisFixtures.h"

namespace nevo {
namespace {

namespace ov = RecordingOverviewComputation;
using testing::EdfTestFile;
using testing::EdfTestSignal;

// The rate equals the samples per record, which holds only for 1 s records. The signal is a steady
// sine, a sweep whose frequency rises with time, and a repeatable scatter between -200 and 200, so
// separate reads of a file see the same data while its windows differ. The sum stays within ±4000,
// well inside 16-bit samples.
EdfTestSignal voltage(std::string label, double hz, std::int64_t samplesPerRecord = 256) {
    EdfTestSignal s;
    s.label = std::move(label);
    s.samplesPerRecord = samplesPerRecord;
    const double rate = static_cast<double>(samplesPerRecord);
    s.digital = [hz, rate](std::int64_t i) {
        const double t = static_cast<double>(i) / rate;
        return static_cast<std::int64_t>(std::lround(3000 * std::sin(2 * M_PI * hz * t) +
                                                     800 * std::sin(2 * M_PI * 0.9 * hz * t * t / 60) +
                                                     static_cast<double>((i * 7919) % 401) - 200));
    };
    return s;
}

// Four scalp-free labels at 256 Hz, 1 s records, and the annotation signal.
EdfTestFile fourChannels(std::int64_t records = 120) {
    EdfTestFile f;
    f.reserved = "EDF+C";
    f.records = records;
    f.channels = {voltage("A", 6), voltage("B", 10), voltage("C", 13), voltage("D", 21),
                  testing::annotationSignal(30)};
    return f;
}

// Reads and analyses the same channels over a 0.5 to 30 Hz band. The budget keeps its default
// unless a test lowers it to force chunking.
ov::StreamedRequest request(std::vector<std::int64_t> channels, double start, double duration) {
    ov::StreamedRequest r;
    r.readChannelIndexes = channels;
    r.analysedChannelIndexes = {channels.begin(), channels.end()};
    r.filterSettings = FilterSettings::defaults;
    r.startTime = start;
    r.duration = duration;
    r.lowFrequencyHz = 0.5;
    r.highFrequencyHz = 30;
    return r;
}

class RecordingOverviewComputationTest : public ::testing::Test {
protected:
    files::ScopedTempDirectory dir{"overview"};
};

TEST_F(RecordingOverviewComputationTest, StreamedInManyChunksEqualsTheLoadedTraces) {
    const auto rec = testing::writeRecording(dir, fourChannels());
    ov::StreamedRequest r = request({0, 1, 2, 3}, 0, 120);
    // The grid (5 rows × 60 columns × 60 bins at 16 bytes) plus chunks of about 2000 samples.
    r.memoryBudgetBytes = 16 * 5 * 60 * 60 + 2000 * 4 * 48 * 10 / 9;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
    const auto streamed = ov::computeStreamed(rec.header, rec.recording, rec.file, r,
                                              [&](auto a, auto b) { progress.emplace_back(a, b); });
    // The 120 s hold 30,720 samples, more than ten chunks of about 2000 can cover.
    EXPECT_GT(streamed.chunkCount, 10);
    EXPECT_EQ(streamed.analysis.parameters.chunkCount, streamed.chunkCount);
    ASSERT_FALSE(progress.empty());
    // Progress counts windows, not chunks, and is reported once before any are done. 30,720
    // samples give (30,720 - 512) / 256 + 1 = 119 windows.
    EXPECT_EQ(progress.front(), (std::pair<std::int64_t, std::int64_t>{0, 119}));
    EXPECT_EQ(progress.back(), (std::pair<std::int64_t, std::int64_t>{119, 119}));

    // The same range is loaded in one piece with the same filter settings, so chunking is the one
    // difference left between the two results.
    const auto loaded = AnalysisSignalLoader::loadWindow(rec.recording, rec.file, rec.header, {0, 1, 2, 3}, 0,
                                                         120, std::nullopt, FilterSettings::defaults,
                                                         AnalysisDataSourceSnapshot::raw(), nullptr);
    const RecordingOverviewAnalysis whole = ov::computeLoaded(
        rec.recording, loaded.traces, std::nullopt, AnalysisDataSourceSnapshot::raw(), {}, 0, 120, 0.5, 30);
    EXPECT_EQ(whole.parameters.chunkCount, 1);
    // No tolerance is given: chunk borders may not change filtering, window placement or the
    // rounding of the sums.
    EXPECT_EQ(streamed.analysis.power, whole.power);
    EXPECT_EQ(streamed.analysis.rows, whole.rows);
    EXPECT_EQ(streamed.analysis.columns, whole.columns);
    EXPECT_EQ(streamed.analysis.rows.size(), 5U);
    EXPECT_EQ(streamed.analysis.rows[0].id, "average");
}

TEST_F(RecordingOverviewComputationTest, DiscontinuousRecordingReadsEachSegmentInItsOwnNumbering) {
    EdfTestFile f = fourChannels(40);
    f.reserved = "EDF+D";
    std::vector<std::string> onsets;
    // Records 0 to 19 start at 0 to 19 s and records 20 to 39 at 35 to 54 s, which leaves 15 s
    // without data from 20 s on.
    for (int k = 0; k < 40; ++k) onsets.push_back("+" + std::to_string(k < 20 ? k : k + 15));
    f.channels[4] = testing::annotationSignal(30, false, onsets);
    const auto rec = testing::writeRecording(dir, f);
    ASSERT_TRUE(rec.header.discontinuousSegments);
    ASSERT_EQ(rec.header.discontinuousSegments->size(), 2U);
    Recording recording = rec.recording;
    recording.recordedSegments = rec.header.discontinuousSegments;
    // The duration is clock time: 40 s of data plus the 15 s gap.
    recording.durationSeconds = 55;
    ov::StreamedRequest r = request({0, 1}, 0, 55);
    // Two channels and their average make 3 rows, and 55 s in 2 s columns make 28, the last one
    // cut short.
    r.memoryBudgetBytes = 16 * 3 * 28 * 60 + 1500 * 2 * 48 * 10 / 9;
    const auto result = ov::computeStreamed(rec.header, recording, rec.file, r);
    const RecordingOverviewAnalysis& a = result.analysis;
    ASSERT_EQ(a.gaps.size(), 1U);
    EXPECT_DOUBLE_EQ(a.gaps[0].startSeconds, 20);
    EXPECT_DOUBLE_EQ(a.gaps[0].durationSeconds, 15);
    EXPECT_DOUBLE_EQ(a.parameters.recordedSeconds, 40);
    EXPECT_DOUBLE_EQ(a.parameters.noDataSeconds, 15);
    // Each 20 s segment has 5120 samples and (5120 - 512) / 256 + 1 = 19 windows. Joined into 40 s
    // they would give 39, so 38 shows that no window spans the gap.
    EXPECT_EQ(a.parameters.windowCount, 19 + 19);
    for (const auto& c : a.columns)
        if (c.startSeconds >= 20 && c.endSeconds <= 35) {
            EXPECT_EQ(c.windowCount, 0) << c.startSeconds;
        }
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(a.warnings.at(0).rfind("This range has 1 gap (15 s without data).", 0), 0U) << a.warnings.at(0);

    // An empty segment list holds no recorded data.
    EDFHeader empty = rec.header;
    // Present but empty differs from absent. The recording still lists its segments, so the
    // refusal follows from the header's list.
    empty.discontinuousSegments = std::vector<RecordedSegment>{};
    try {
        ov::computeStreamed(empty, recording, rec.file, r);
        FAIL() << "computed";
    } catch (const RecordingOverviewError& e) {
        EXPECT_STREQ(e.what(), "The Analysis Range holds no recorded data.");
    }
}

TEST_F(RecordingOverviewComputationTest, RangeIsClippedToTheRecording) {
    const auto rec = testing::writeRecording(dir, fourChannels(60));
    // The range runs from -10 to 60 s; the part before 0 is cut off, so the duration shrinks from
    // 70 to 60.
    const auto result = ov::computeStreamed(rec.header, rec.recording, rec.file, request({0}, -10, 70));
    EXPECT_DOUBLE_EQ(result.analysis.parameters.startTime, 0);
    EXPECT_DOUBLE_EQ(result.analysis.parameters.duration, 60);
    // A single channel gets no average row, which would only repeat it.
    EXPECT_EQ(result.analysis.rows.size(), 1U);
    try {
        ov::computeStreamed(rec.header, rec.recording, rec.file, request({0}, 4000, 10));
        FAIL() << "computed";
    } catch (const RecordingOverviewError& e) {
        EXPECT_EQ(e.code(), RecordingOverviewError::Code::tooShort);
        EXPECT_STREQ(e.what(), "The Analysis Range is outside this recording.");
    }
}

TEST_F(RecordingOverviewComputationTest, ChannelRefusals) {
    EdfTestFile f = testing::analysisEdf(20);  // Fp1 uV, ECG mV, Pleth %, annotations; 64 Hz
    // Inserted before the annotations, so Fast becomes channel 3 and the annotations move to
    // channel 4.
    f.channels.insert(f.channels.begin() + 3, voltage("Fast", 5, 128));
    const auto rec = testing::writeRecording(dir, f);
    try {
        // Pleth is in percent and channel 4 holds annotations, so no voltage channel is left to
        // analyse.
        ov::computeStreamed(rec.header, rec.recording, rec.file, request({2, 4}, 0, 20));
        FAIL() << "computed";
    } catch (const RecordingOverviewError& e) {
        EXPECT_EQ(e.code(), RecordingOverviewError::Code::noChannels);
    }
    try {
        // Both are voltage channels, so they pass the unit check and are refused for their rates
        // of 64 and 128 Hz.
        ov::computeStreamed(rec.header, rec.recording, rec.file, request({0, 3}, 0, 20));
        FAIL() << "computed";
    } catch (const RecordingOverviewError& e) {
        EXPECT_EQ(e.code(), RecordingOverviewError::Code::mixedSampleRates);
        EXPECT_EQ(e.payload(), "64 Hz and 128 Hz");
    }
}

TEST_F(RecordingOverviewComputationTest, BudgetTooSmallForTheGrid) {
    const auto rec = testing::writeRecording(dir, fourChannels(60));
    ov::StreamedRequest r = request({0, 1}, 0, 60);
    // The grid alone needs 86,400 bytes and would fit. One window of both channels adds 49,152,
    // for 135,552 in total, which is over the budget.
    r.memoryBudgetBytes = 100'000;
    try {
        ov::computeStreamed(rec.header, rec.recording, rec.file, r);
        FAIL() << "computed";
    } catch (const ScientificSignalError& e) {
        // 3 rows × 30 columns × 60 bins × 16 bytes plus one window of both channels at 48 bytes.
        const std::int64_t needed = 16 * 3 * 30 * 60 + 512 * 2 * 48;
        EXPECT_EQ(e.what(), ScientificSignalError::resourceLimit(needed, 100'000).sentence());
    }
}

TEST_F(RecordingOverviewComputationTest, AShortReadIsRefused) {
    const auto rec = testing::writeRecording(dir, fourChannels(60));
    const WaveformSampleSource file = signalDataReaderSource();
    int reads = 0;
    // Wraps the real reader and drops one sample per trace from the second read, leaving the first
    // intact. The second read is the one named in the message: it starts at sample 0 and should
    // hold 60 × 256 = 15,360 samples.
    const WaveformSampleSource shortSecondRead = [&](const auto& path, const auto& header,
                                                     const auto& channels, double start, double duration,
                                                     const auto& cancel) {
        auto traces = file(path, header, channels, start, duration, cancel);
        if (++reads == 2)
            for (auto& t : traces) t.samples.pop_back();
        return traces;
    };
    ov::StreamedRequest r = request({0}, 0, 60);
    try {
        ov::computeStreamed(rec.header, rec.recording, rec.file, r, {}, {}, shortSecondRead);
        FAIL() << "computed";
    } catch (const ScientificSignalError& e) {
        EXPECT_NE(std::string(e.what()).find("the read at sample 0 of A has 15359 samples, expected 15360"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(RecordingOverviewComputationTest, CancellingBetweenChunks) {
    const auto rec = testing::writeRecording(dir, fourChannels(120));
    ov::StreamedRequest r = request({0, 1}, 0, 120);
    // The small budget splits the work into chunks of about 2000 samples, so progress would go on
    // past the third call if nothing stopped it.
    r.memoryBudgetBytes = 16 * 3 * 60 * 60 + 2000 * 2 * 48 * 10 / 9;
    CancellationSource source;
    int calls = 0;
    int callsAfterCancel = 0;
    EXPECT_THROW(ov::computeStreamed(
                     rec.header, rec.recording, rec.file, r,
                     [&](std::int64_t done, std::int64_t) {
                         // Checked before the cancel below, so the third call, which does the
                         // cancelling, is not counted as a late one.
                         if (source.token().isCancelled()) ++callsAfterCancel;
                         if (++calls == 3) source.cancel();
                         (void)done;
                     },
                     source.token()),
                 CancelledError);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(callsAfterCancel, 0);
}

TEST_F(RecordingOverviewComputationTest, LoadedTraces) {
    SignalTrace a;
    a.channelIndex = 0;
    a.label = "A";
    a.sampleRate = 256;
    a.unit = "uV";
    a.startTime = 12.5;
    a.samples.assign(256 * 10, 0.0);
    for (std::size_t i = 0; i < a.samples.size(); ++i) a.samples[i] = std::sin(0.3 * double(i));
    SignalTrace b = a;
    b.channelIndex = 1;
    b.label = "B";
    // One sample short of a, which is enough for the two traces to be refused together.
    b.samples.pop_back();
    const Recording recording = testing::minimalRecording();
    try {
        ov::computeLoaded(recording, {a, b}, std::nullopt, AnalysisDataSourceSnapshot::raw(), {}, 12.5, 10,
                          0.5, 30);
        FAIL() << "computed";
    } catch (const ScientificSignalError& e) {
        EXPECT_NE(std::string(e.what()).find("the outputs differ in length"), std::string::npos);
    }
    EXPECT_THROW(
        ov::computeLoaded(recording, {}, std::nullopt, AnalysisDataSourceSnapshot::raw(), {}, 0, 10, 0.5, 30),
        RecordingOverviewError);
    // Without a first sample index the stretch starts at the start time's sample: 3200. A window
    // centred at 13.5 s falls in the first 2 s column of the range.
    const RecordingOverviewAnalysis one = ov::computeLoaded(
        recording, {a}, std::nullopt, AnalysisDataSourceSnapshot::raw(), {"w"}, 12.5, 10, 0.5, 30);
    EXPECT_EQ(one.columns.size(), 5U);
    // The next window is centred at 14.5 s, exactly 2 s into the range, and so belongs to column
    // 1.
    EXPECT_EQ(one.columns[0].windowCount, 1);
    // 2560 samples give (2560 - 512) / 256 + 1 = 9 windows.
    EXPECT_EQ(one.parameters.windowCount, 9);
    EXPECT_EQ(one.warnings.front(), "w");
}

}  // namespace
}  // namespace nevo
