#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/AnalysisFixtures.h"
#include "analysis/PowerSpectrumStreaming.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo {
namespace {

namespace pss = PowerSpectrumStreaming;

constexpr auto kFifty = PowerSpectrumOverlapOption::fifty;
constexpr auto kBalanced = PowerSpectrumSegmentStrategy::balanced;

// A budget that gives chunks of `samples` samples per channel over `channels` loaded channels.
std::int64_t budgetFor(std::int64_t samples, std::int64_t channels) {
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(samples * channels) / 0.9)) * 48 + 47;
}

// The file's samples, with a hook that sees (and may change) every read.
struct ReadLog {
    int reads = 0;
    std::function<void(int read, std::vector<SignalTrace>&)> change;

    WaveformSampleSource source() {
        return [this](const std::filesystem::path& file, const EDFHeader& header,
                      const std::vector<std::int64_t>& channels, double start, double duration,
                      const CancellationToken& cancel) {
            auto traces = signalDataReaderSource()(file, header, channels, start, duration, cancel);
            ++reads;
            if (change) change(reads, traces);
            return traces;
        };
    }
};

class PowerSpectrumStreamingTest : public ::testing::Test {
protected:
    files::ScopedTempDirectory dir{"psd-streaming"};
    testing::WrittenRecording rec = testing::writeRecording(dir, testing::analysisEdf());
    ReadLog log;

    std::optional<pss::Result> stream(const std::vector<std::int64_t>& channels,
                                      const std::set<std::int64_t>& analysed, double start, double duration,
                                      std::int64_t budget, PowerSpectrumOverlapOption overlap = kFifty,
                                      PowerSpectrumSegmentStrategy strategy = kBalanced,
                                      const std::optional<MontagePreset>& montage = std::nullopt,
                                      const CancellationToken& cancel = {}) {
        return pss::compute(rec.recording, rec.file, rec.header, channels, analysed, start, duration, montage,
                            FilterSettings::defaults, overlap, strategy, budget, cancel, log.source());
    }
};

TEST_F(PowerSpectrumStreamingTest, ChunksGiveTheWholeWindowResultToTheBit) {
    // 64 Hz: balanced segments of 128 samples. From 1.3 s for 30.5 s: 1952 samples, so a tail
    // follows the last segment whenever the hop does not divide what the segments leave.
    struct Case {
        PowerSpectrumOverlapOption overlap;
        PowerSpectrumSegmentStrategy strategy;
        std::int64_t chunkSamples;
        std::int64_t chunks;
        int reads;  // chunks and the tail
    };
    const std::vector<Case> cases = {
        {kFifty, kBalanced, 600, 4, 5},  // 29 segments, 8 a chunk; the last ends at 1920
        {PowerSpectrumOverlapOption::zero, kBalanced, 300, 8, 9},  // chunks touch; 15 segments end at 1920
        {PowerSpectrumOverlapOption::seventyFive, kBalanced, 400, 7, 7},  // 58 segments end at 1952
        // Maximum resolution: 1024-sample segments, one a chunk, 416 samples of tail.
        {kFifty, PowerSpectrumSegmentStrategy::maximumFrequencyResolution, 1100, 2, 3},
    };
    for (const Case& c : cases) {
        log.reads = 0;
        const auto streamed =
            stream({0, 1, 2}, {0, 1}, 1.3, 30.5, budgetFor(c.chunkSamples, 3), c.overlap, c.strategy);
        ASSERT_TRUE(streamed);
        EXPECT_EQ(streamed->chunkCount, c.chunks);
        EXPECT_EQ(log.reads, c.reads);
        EXPECT_EQ(streamed->samplesPerChannel, 1952);
        ASSERT_EQ(streamed->traces.size(), 2u);
        EXPECT_EQ(streamed->traces[1].label, "ECG");
        EXPECT_TRUE(streamed->traces[1].samples.empty());
        ASSERT_EQ(streamed->warnings.size(), 1u);  // the loader's, once
        EXPECT_EQ(streamed->warnings[0].rfind("Not analyzed: Pleth (%)", 0), 0u);

        const pss::WindowResult whole =
            pss::computeWindow(rec.recording, rec.file, rec.header, {0, 1, 2}, {0, 1}, 1.3, 30.5,
                               std::nullopt, FilterSettings::defaults, PowerSpectrumAlgorithm::welch,
                               c.overlap, c.strategy, AnalysisDataSourceSnapshot::raw(), nullptr);
        EXPECT_FALSE(whole.streamed);
        EXPECT_EQ(whole.loaderWarnings, streamed->warnings);
        ASSERT_EQ(whole.analysis.channelResults.size(), 2u);
        EXPECT_EQ(streamed->analysis.channelResults, whole.analysis.channelResults);
        EXPECT_EQ(streamed->analysis.parameters, whole.analysis.parameters);
        EXPECT_EQ(streamed->analysis.warnings, whole.analysis.warnings);
    }
    // The request is recorded as asked; the clipped window is what is read.
    const auto early = stream({0}, {0}, -5, 10, budgetFor(200, 1));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->analysis.parameters.startTime, -5);
    EXPECT_EQ(early->analysis.parameters.duration, 10);
    EXPECT_EQ(early->samplesPerChannel, 320);
    EXPECT_EQ(early->analysis.channelResults.at(0).sampleCount, 320);
}

TEST_F(PowerSpectrumStreamingTest, WindowsThatCannotBeStreamedGiveNothingBeforeAnyRead) {
    const std::int64_t budget = budgetFor(600, 3);
    EXPECT_FALSE(stream({2}, {2}, 0, 30, budget));                   // not a voltage
    EXPECT_FALSE(stream({3}, {3}, 0, 30, budget));                   // the annotation signal
    EXPECT_FALSE(stream({0, 1}, {0, 1}, 40, 10, budget));            // starts at the recorded end
    EXPECT_FALSE(stream({0, 1}, {0, 1}, 0, 12.0 / 64, budget));      // 12 samples: L = 8 < 16
    EXPECT_FALSE(stream({0, 1, 2}, {0}, 0, 30, budgetFor(100, 3)));  // 100 samples a chunk < L
    EXPECT_EQ(log.reads, 0);

    // Voltage channels of two rates.
    files::ScopedTempDirectory other{"psd-streaming-rates"};
    testing::EdfTestFile f = testing::analysisEdf();
    f.channels[1].samplesPerRecord = 128;
    const testing::WrittenRecording mixed = testing::writeRecording(other, f);
    const auto run = [&](const std::vector<std::int64_t>& channels) {
        return pss::compute(mixed.recording, mixed.file, mixed.header, channels, {0, 1}, 0, 30, std::nullopt,
                            FilterSettings::defaults, kFifty, kBalanced, budget, {}, log.source());
    };
    EXPECT_FALSE(run({0, 1}));
    EXPECT_EQ(log.reads, 0);
    EXPECT_TRUE(run({0}));
}

TEST_F(PowerSpectrumStreamingTest, ARangeAcrossARecordingGapIsRefusedBeforeAnyRead) {
    testing::EdfTestFile f = testing::analysisEdf(6);
    f.reserved = "EDF+D";
    f.channels[3] = testing::annotationSignal(30, false, {"+0", "+1", "+2", "+10", "+11", "+12"});
    rec = testing::writeRecording(dir, f, "gap.edf");
    ASSERT_TRUE(rec.header.discontinuousSegments);
    try {
        stream({0}, {0}, 1, 11, budgetFor(200, 1));
        ADD_FAILURE() << "streamed across the gap";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.code(), ScientificSignalError::Code::crossesRecordingGap);
    }
    EXPECT_EQ(log.reads, 0);
    // Inside the second segment: 192 samples in chunks of 160 and a tail.
    const auto inside = stream({0}, {0}, 10, 3, budgetFor(160, 1));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->chunkCount, 2);
    EXPECT_EQ(inside->analysis.channelResults.at(0).sampleCount, 192);
}

TEST_F(PowerSpectrumStreamingTest, ReadsThatDoNotFitThePlanEndTheRun) {
    // The tail read (the fifth) one sample short.
    log.change = [](int read, std::vector<SignalTrace>& traces) {
        if (read == 5) traces.front().samples.pop_back();
    };
    try {
        stream({0, 1}, {0, 1}, 1.3, 30.5, budgetFor(600, 2));
        ADD_FAILURE() << "a short tail passed";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.code(), ScientificSignalError::Code::invalidGrid);
        EXPECT_EQ(e.detail(), "the last 32 samples of Fp1 have 31 samples");
    }
    // A chunk one sample short.
    log.reads = 0;
    log.change = [](int read, std::vector<SignalTrace>& traces) {
        if (read == 2) traces.back().samples.pop_back();
    };
    try {
        stream({0, 1}, {0, 1}, 1.3, 30.5, budgetFor(600, 2));
        ADD_FAILURE() << "a short chunk passed";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.detail(), "chunk 2 of ECG has 575 samples, expected 576");
    }
}

TEST_F(PowerSpectrumStreamingTest, AChannelFirstMetInALaterChunkIsReportedNotEstimated) {
    log.change = [](int read, std::vector<SignalTrace>& traces) {
        if (read == 1) traces.pop_back();  // ECG is missing from the first chunk
    };
    const auto streamed = stream({0, 1}, {0, 1}, 0, 30, budgetFor(600, 2));
    ASSERT_TRUE(streamed);
    ASSERT_EQ(streamed->traces.size(), 2u);
    EXPECT_EQ(streamed->traces[1].label, "ECG");
    ASSERT_EQ(streamed->analysis.channelResults.size(), 1u);
    EXPECT_EQ(streamed->analysis.channelResults[0].channelLabel, "Fp1");
    const auto& w = streamed->analysis.warnings;
    EXPECT_NE(std::find(w.begin(), w.end(), "ECG: Selected window is too short for Welch PSD calculation."),
              w.end());
}

TEST_F(PowerSpectrumStreamingTest, CancellationEndsTheRunWithNoResult) {
    CancellationSource before;
    before.cancel();
    EXPECT_THROW(stream({0}, {0}, 0, 30, budgetFor(600, 1), kFifty, kBalanced, std::nullopt, before.token()),
                 CancelledError);
    EXPECT_EQ(log.reads, 0);
    // Cancelled while the second chunk is read: the run ends before a third.
    CancellationSource between;
    log.change = [&](int read, std::vector<SignalTrace>&) {
        if (read == 2) between.cancel();
    };
    EXPECT_THROW(stream({0}, {0}, 0, 30, budgetFor(600, 1), kFifty, kBalanced, std::nullopt, between.token()),
                 CancelledError);
    EXPECT_EQ(log.reads, 2);
}

TEST_F(PowerSpectrumStreamingTest, ABipolarMontageWithMorePairsThanChannelsSizesTheChunks) {
    MontagePreset bipolar;
    bipolar.mode = MontageMode::bipolar;
    for (int i = 0; i < 4; ++i) {
        BipolarPair pair;
        pair.firstChannelIndex = i % 2;
        pair.secondChannelIndex = 1 - i % 2;
        pair.outputLabel = i % 2 ? "ECG-Fp1" : "Fp1-ECG";
        pair.order = i;
        bipolar.bipolarPairs.push_back(pair);
    }
    // 4 pairs over 2 loaded channels: the budget for 2 x 1200 samples gives chunks of 600.
    const auto plain = stream({0, 1}, {0, 1}, 0, 30, budgetFor(1200, 2));
    const auto paired = stream({0, 1}, {0, 1}, 0, 30, budgetFor(1200, 2), kFifty, kBalanced, bipolar);
    ASSERT_TRUE(plain && paired);
    EXPECT_EQ(plain->chunkCount, 2);   // 29 segments, 17 a chunk
    EXPECT_EQ(paired->chunkCount, 4);  // 8 a chunk
}

TEST(PowerSpectrumStreaming, ChunksOfManyChannelsAreReadBesideTheSumsInOrder) {
    // Twenty channels at 64 Hz for 40 s in chunks of 576 samples: each chunk is summed by whole
    // channels on the helper threads while the next is read. The reads still come one at a time in
    // order, the estimate is the whole window's to the bit, a chunk's failure is the one reported,
    // and a cancellation during a read ends the run before another.
    files::ScopedTempDirectory dir{"psd-streaming-many"};
    testing::EdfTestFile f = testing::analysisEdf();
    const testing::EdfTestSignal fp1 = f.channels[0];
    f.channels.clear();
    std::vector<std::int64_t> channels;
    for (int c = 0; c < 20; ++c) {
        testing::EdfTestSignal s = fp1;
        s.label = "E" + std::to_string(c);
        s.digital = [c](std::int64_t i) { return (i * (31 + 2 * c)) % 2001 - 1000 + 40 * c; };
        f.channels.push_back(s);
        channels.push_back(c);
    }
    const testing::WrittenRecording rec = testing::writeRecording(dir, f);
    const std::set<std::int64_t> analysed(channels.begin(), channels.end());
    ReadLog log;
    std::vector<int> order;
    log.change = [&](int read, std::vector<SignalTrace>&) { order.push_back(read); };
    const auto stream = [&](const CancellationToken& cancel = {}) {
        return pss::compute(rec.recording, rec.file, rec.header, channels, analysed, 0, 40, std::nullopt,
                            FilterSettings::defaults, kFifty, kBalanced, budgetFor(600, 20), cancel,
                            log.source());
    };
    const auto streamed = stream();
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->chunkCount, 5);  // 39 segments, 8 a chunk, no tail
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    const pss::WindowResult whole =
        pss::computeWindow(rec.recording, rec.file, rec.header, channels, analysed, 0, 40, std::nullopt,
                           FilterSettings::defaults, PowerSpectrumAlgorithm::welch, kFifty, kBalanced,
                           AnalysisDataSourceSnapshot::raw(), nullptr);
    EXPECT_FALSE(whole.streamed);
    ASSERT_EQ(whole.analysis.channelResults.size(), 20u);
    EXPECT_EQ(streamed->analysis.channelResults, whole.analysis.channelResults);

    // The third chunk one sample short: reported as the third's, whatever was read after it.
    log.reads = 0;
    log.change = [](int read, std::vector<SignalTrace>& traces) {
        if (read == 3) traces[7].samples.pop_back();
    };
    try {
        stream();
        ADD_FAILURE() << "a short chunk passed";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.detail(), "chunk 3 of E7 has 575 samples, expected 576");
    }
    // A sample of the third chunk not finite: the window is refused, as a whole read refuses it,
    // before the fourth chunk is read.
    log.reads = 0;
    log.change = [](int read, std::vector<SignalTrace>& traces) {
        if (read == 3) traces[7].samples[100] = std::numeric_limits<double>::quiet_NaN();
    };
    try {
        stream();
        ADD_FAILURE() << "a non-finite sample passed";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.detail(), "non-finite sample in E7");
    }
    EXPECT_EQ(log.reads, 3);
    CancellationSource between;
    log.reads = 0;
    log.change = [&](int read, std::vector<SignalTrace>&) {
        if (read == 2) between.cancel();
    };
    EXPECT_THROW(stream(between.token()), CancelledError);
    EXPECT_EQ(log.reads, 2);
}

TEST(PowerSpectrumWindow, AWindowTooLargeToLoadIsStreamedWhenItsEstimateCanBe) {
    // One channel at 64 Hz for 19.5 h: 4.49 million samples need more than the loader's 192 MiB.
    files::ScopedTempDirectory dir{"psd-window"};
    testing::EdfTestFile f = testing::analysisEdf(70200);
    f.reserved = "";
    f.channels = {f.channels[0]};
    const testing::WrittenRecording rec = testing::writeRecording(dir, f);
    const auto window = [&](PowerSpectrumAlgorithm algorithm, const AnalysisDataSourceSnapshot& source) {
        return pss::computeWindow(rec.recording, rec.file, rec.header, {0}, {0}, 0, 70200, std::nullopt,
                                  FilterSettings::defaults, algorithm, kFifty, kBalanced, source, nullptr);
    };
    const pss::WindowResult streamed =
        window(PowerSpectrumAlgorithm::welch, AnalysisDataSourceSnapshot::raw());
    EXPECT_TRUE(streamed.streamed);
    EXPECT_EQ(streamed.chunkCount, 2);
    ASSERT_EQ(streamed.analysis.channelResults.size(), 1u);
    EXPECT_EQ(streamed.analysis.channelResults[0].sampleCount, 70200 * 64);
    const auto direct = pss::compute(rec.recording, rec.file, rec.header, {0}, {0}, 0, 70200, std::nullopt,
                                     FilterSettings::defaults, kFifty, kBalanced);
    ASSERT_TRUE(direct);
    EXPECT_EQ(streamed.analysis.channelResults, direct->analysis.channelResults);

    // The single FFT cannot be streamed: the loader's refusal stands.
    try {
        window(PowerSpectrumAlgorithm::fft, AnalysisDataSourceSnapshot::raw());
        ADD_FAILURE() << "no refusal";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.code(), ScientificSignalError::Code::resourceLimit);
    }
}

}  // namespace
}  // namespace nevo
