/*
 * Runs the scans for bad channels and bad stretches over small EDF recordings that the tests write
 * to a temporary directory. A recording is described by record counts and a function giving its
 * digital samples, written out, and then read back by the scan along with its header. The results
 * are checked against a single pass over the same samples or against counts that follow from the
 * layout. Other tests cover segments with gaps, units, progress, cancellation and the refusals
 * that come before or after reading.
 */
#include "preprocessing/RecordingScans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "base/Errors.h"
#include "base/Files.h"
#include "preprocessing/BadChannelScanAccumulator.h"
#include "preprocessing/BadStretchAccumulator.h"
#include "support/EdfTestFile.h"
#include "model/trace/ScientificSignalError.h"
#include "signal/SignalDataReader.h"

using namespace nevo;
using nevo::testing::EdfTestFile;
using nevo::testing::EdfTestSignal;

namespace {

// Deterministic noisy digital samples, different per channel.
std::function<std::int64_t(std::int64_t)> noisy(int channel) {
    // The value depends on nothing but the sample index and the channel, so reading the same range
    // twice, in chunks or at once, gives the same samples. The hash yields -1000 to 1000 and the
    // slow sine adds up to 300 either way.
    return [channel](std::int64_t i) {
        const auto h =
            static_cast<std::uint64_t>(i * 2654435761LL + channel * 97531LL) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::int64_t>((h >> 40) % 2001) - 1000 +
               static_cast<std::int64_t>(300 * std::sin(0.06 * static_cast<double>(i)));
    };
}

// The sample rate is not passed in but follows from samplesPerRecord / recordDuration: 201 samples
// in 2 s give 100.5 Hz.
EdfTestFile recording(int channels, std::int64_t samplesPerRecord, double recordDuration,
                      std::int64_t records) {
    EdfTestFile f;
    f.recordDuration = recordDuration;
    f.records = records;
    for (int c = 0; c < channels; ++c) {
        EdfTestSignal channel;
        channel.label = "E" + std::to_string(c + 1);
        channel.samplesPerRecord = samplesPerRecord;
        channel.digital = noisy(c);
        f.channels.push_back(channel);
    }
    return f;
}

std::vector<std::int64_t> allChannels(const EdfTestFile& f) {
    std::vector<std::int64_t> out;
    for (std::size_t c = 0; c < f.channels.size(); ++c) out.push_back(static_cast<std::int64_t>(c));
    return out;
}

// Returns the detail text of the expected error, so a test can compare the wording. Another error
// code is reported as a failure, other exception types pass through, and a call that does not
// throw gives "no error", which then fails the comparison.
template <class F>
std::string missingInputText(F&& f) {
    try {
        f();
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.code(), ScientificSignalError::Code::missingInput);
        return e.detail();
    }
    return "no error";
}

class RecordingScansTest : public ::testing::Test {
protected:
    files::ScopedTempDirectory dir{"scans"};
    // The file name is fixed, so a second call in the same test writes to the same path. A path
    // from an earlier call then refers to the later recording.
    std::filesystem::path written(const EdfTestFile& f) {
        const auto path = dir.path() / "rec.edf";
        f.write(path);
        return path;
    }
};

}  // namespace

TEST(ScanChunk, ThirtyTwoMebibytesAtMostSixtySecondsAtLeastOne) {
    struct Case {
        double rate;
        std::size_t channels;
        double seconds;
    };
    // The length is 32 MiB / (rate * channels * 8 bytes), rounded down and held between 1 and 60
    // s. For 1000 Hz and 100 channels that is 33554432 / 800000 = 41.9, so 41. The first case
    // would allow 512 s and is cut to 60; the second would allow half a second and is raised to 1.
    for (const Case c : {Case{256, 32, 60}, Case{16384, 512, 1}, Case{1000, 100, 41}, Case{2048, 256, 8}})
        EXPECT_EQ(scanChunkSeconds(c.rate, c.channels), c.seconds) << c.rate << " Hz x " << c.channels;
}

TEST_F(RecordingScansTest, ChunksAndCarriedSamplesGiveTheSummaryOfOnePass) {
    // 100.5 Hz: windows of 100 samples, chunks of 60 s = 6030 samples, so every chunk carries a rest.
    const EdfTestFile f = recording(8, 201, 2, 65);
    const auto path = written(f);
    std::vector<double> progress;
    // The request starts with channel 7 to show that its order does not carry into the summary.
    // Positions are given for channels 2 and 3 alone, which is why exactly one pair is expected.
    const auto summary = scanBadChannels(
        path, f.header(), {7, 0, 1, 2, 3, 4, 5, 6}, {{2, {0, 0, 1}}, {3, {0, 0.1, std::sqrt(0.99)}}},
        {"X: a note"}, [&](double p) { progress.push_back(p); }, 0, 130);

    const auto traces = SignalDataReader(path, f.header()).read(allChannels(f), 0, 130);
    std::vector<BadChannelScanChannel> channels;
    for (const auto& channel : f.header().channels)
        channels.push_back(
            {channel.index, channel.label, channel.physicalMin, channel.physicalMax, std::nullopt});
    channels[2].position = {0, 0, 1};
    channels[3].position = {0, 0.1, std::sqrt(0.99)};
    BadChannelScanAccumulator onePass(channels, 100.5);
    onePass.breakRuns();
    // The spans point into the traces and copy nothing, so the traces must stay alive and
    // unchanged during the pass.
    std::vector<std::span<const double>> window(8);
    // The 130 s hold 13065 samples, which makes 130 full windows; the last 65 samples are dropped.
    // A chunk of 6030 samples leaves 30 over, and losing or repeating those would make the
    // summaries differ.
    for (std::size_t pos = 0; pos + 100 <= traces[0].samples.size(); pos += 100) {
        for (std::size_t c = 0; c < 8; ++c) window[c] = std::span(traces[c].samples).subspan(pos, 100);
        onePass.add(window);
    }
    EXPECT_EQ(summary, onePass.finish({"X: a note"}, 0, 130));
    EXPECT_EQ(summary.windowCount, 130);
    ASSERT_EQ(summary.pairs.size(), 1u);
    EXPECT_EQ(summary.channels[0].label, "E1");  // header order, whatever the request's order
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_DOUBLE_EQ(progress.back(), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(RecordingScansTest, PartialWindowsAtTheEndAreNotMeasured) {
    // 10.7 s at 100 Hz gives 10 windows.
    const EdfTestFile f = recording(3, 10, 0.1, 107);
    const auto summary = scanBadChannels(written(f), f.header(), allChannels(f), {}, {}, {}, 0, 10.7);
    EXPECT_EQ(summary.windowCount, 10);
    // The reported duration is the requested range, not the 10 s that were measured.
    EXPECT_EQ(summary.rangeDuration, 10.7);

    // A range of length 0 measures nothing and reports finite progress.
    std::vector<double> progress;
    const auto empty = scanBadChannels(
        written(f), f.header(), allChannels(f), {}, {}, [&](double p) { progress.push_back(p); }, 2, 0);
    EXPECT_EQ(empty.windowCount, 0);
    // With no samples to read, the progress callback is not called at all, so a caller cannot rely
    // on a final 1.
    EXPECT_TRUE(progress.empty());
}

TEST_F(RecordingScansTest, SegmentsAreWalkedApartAndShortOnesSkipped) {
    // Flat channels in three segments: 10 s at 0 s, 10 s at 15 s, 0.5 s at 30 s.
    EdfTestFile f = recording(2, 50, 0.5, 41);
    for (auto& channel : f.channels) channel.digital = [](std::int64_t) { return 5; };
    // A segment lists its first record, record count, start and duration in seconds. With records
    // of 0.5 s, 20 of them make 10 s. The last segment holds one record, too short for a window of
    // one second.
    f.segments = std::vector<RecordedSegment>{{0, 20, 0, 10}, {20, 20, 15, 10}, {40, 1, 30, 0.5}};
    std::vector<double> progress;
    const auto summary = scanBadChannels(
        written(f), f.header(), allChannels(f), {}, {}, [&](double p) { progress.push_back(p); }, 0, 40);
    EXPECT_EQ(summary.windowCount, 20);
    // A flat run is counted in steps between equal samples: 1000 samples make 999 steps, or 9.99 s
    // at 100 Hz. Joining the two segments would give a longer run.
    EXPECT_DOUBLE_EQ(summary.channels[0].flatSeconds, 999 / 100.0);  // no run across the gap
    // Progress is measured against the requested 40 s: 10 / 40 and then 20 / 40. It ends at 0.5
    // because the gaps hold no samples.
    EXPECT_EQ(progress, (std::vector<double>{0.25, 0.5}));

    // A range inside the second segment.
    const auto part = scanBadChannels(written(f), f.header(), allChannels(f), {}, {}, {}, 17, 5);
    EXPECT_EQ(part.windowCount, 5);
    EXPECT_EQ(part.rangeStart, 17);

    // An empty segment list means that nothing was recorded, so no window is measured although the
    // file has records.
    f.segments = std::vector<RecordedSegment>{};
    EXPECT_EQ(scanBadChannels(written(f), f.header(), allChannels(f), {}, {}, {}, 0, 40).windowCount, 0);
}

TEST_F(RecordingScansTest, SamplesAndRangesAreInMicrovolts) {
    EdfTestFile f = recording(2, 64, 1, 4);
    f.channels[0].unit = "mV";
    f.channels[0].physicalMin = -3.2768;
    f.channels[0].physicalMax = 3.2767;
    // One sample in eight sits at the top of the range, 3.2767 mV, and the others stay far below
    // it. The share of 1/8 comes out only if samples and limits are in the same unit when they are
    // compared.
    f.channels[0].digital = [](std::int64_t i) {
        return i % 8 == 0 ? 32767 : static_cast<std::int64_t>(i % 8) * 1000;
    };
    const auto summary = scanBadChannels(written(f), f.header(), allChannels(f), {}, {}, {}, 0, 4);
    EXPECT_DOUBLE_EQ(summary.channels[0].clippedShare, 1.0 / 8);
    EXPECT_EQ(summary.channels[1].clippedShare, 0);
}

TEST_F(RecordingScansTest, FailuresOfTheBadChannelScan) {
    const EdfTestFile f = recording(3, 10, 0.1, 30);
    const auto path = written(f);
    // Index 9 does not exist among the three channels, so the selection ends up empty and the scan
    // refuses it.
    EXPECT_EQ(missingInputText([&] { scanBadChannels(path, f.header(), {9}, {}, {}, {}, 0, 3); }),
              "no channels to check");

    CancellationSource source;
    source.cancel();
    EXPECT_THROW(scanBadChannels(path, f.header(), allChannels(f), {}, {}, {}, 0, 3, source.token()),
                 CancelledError);
    EXPECT_THROW(scanBadChannels(dir.path() / "absent.edf", f.header(), allChannels(f), {}, {}, {}, 0, 3),
                 std::exception);
}

TEST_F(RecordingScansTest, BadStretchScanNeedsEightChannelsAndTwentyWindows) {
    const EdfTestFile eight = recording(8, 50, 0.2, 125);  // 250 Hz, 25 s
    // The path names no file. Both refusals must therefore come from the header and the arguments
    // before anything is opened, or a read error would replace the expected text.
    const auto absent = dir.path() / "never-read.edf";
    EXPECT_EQ(missingInputText(
                  [&] { scanBadStretches(absent, eight.header(), allChannels(eight), {}, {}, 0, 19.9); }),
              "Finding bad stretches needs at least 20 s of recording.");
    EXPECT_EQ(missingInputText([&] {
                  scanBadStretches(absent, eight.header(), {0, 1, 2, 3, 4, 5, 6}, {}, {}, 0, 25);
              }),
              "Finding bad stretches needs at least 8 good scalp channels.");

    // Two segments of 9.2 s: 9 windows each (the 0.2 s rests are dropped), read and then refused.
    EdfTestFile split = recording(8, 50, 0.2, 92);
    // The requested 24.2 s pass the check on the length, but the gap leaves 9 + 9 = 18 windows,
    // below the 20 needed. This is known only after reading, and the recorded progress shows that
    // reading took place.
    split.segments = std::vector<RecordedSegment>{{0, 46, 0, 9.2}, {46, 46, 15, 9.2}};
    std::vector<double> progress;
    EXPECT_EQ(missingInputText([&] {
                  scanBadStretches(
                      written(split), split.header(), allChannels(split), {},
                      [&](double p) { progress.push_back(p); }, 0, 24.2);
              }),
              "Finding bad stretches needs at least 20 s of recording.");
    EXPECT_FALSE(progress.empty());

    CancellationSource source;
    source.cancel();
    EXPECT_THROW(
        scanBadStretches(written(eight), eight.header(), allChannels(eight), {}, {}, 0, 25, source.token()),
        CancelledError);
}

TEST_F(RecordingScansTest, BadStretchScanOverARecording) {
    EdfTestFile f = recording(10, 50, 0.2, 150);  // 250 Hz, 30 s
    for (int c = 0; c < 4; ++c) {
        const auto base = f.channels[c].digital;
        // The old function is captured by value, as the assignment replaces the one stored in the
        // channel. The burst covers samples 3000 to 3499, which is 12 to 14 s at 250 Hz, on 4 of
        // 10 channels; hence the expected share of 0.4.
        f.channels[c].digital = [base, c](std::int64_t i) {
            const bool burst = i >= 250 * 12 && i < 250 * 14;
            return base(i) +
                   (burst ? static_cast<std::int64_t>(20000 * std::sin(0.7 * static_cast<double>(i) + c))
                          : 0);
        };
    }
    // Channels are requested in descending order and come back ascending, while the left-out list
    // is returned in the order given.
    const auto summary =
        scanBadStretches(written(f), f.header(), {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {12, 11}, {}, 0, 30);
    EXPECT_EQ(summary.windowCount, 30);
    EXPECT_EQ(summary.channelIndexes, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(summary.leftOut, (std::vector<std::int64_t>{12, 11}));
    EXPECT_EQ(summary.sampleRate, 250);
    const auto stretches = badStretches(summary, BadChannelSensitivity::standard);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_NEAR(stretches[0].start, 12, 1e-9);
    EXPECT_NEAR(stretches[0].duration, 2, 1e-9);
    EXPECT_DOUBLE_EQ(stretches[0].channelShare, 0.4);
}
