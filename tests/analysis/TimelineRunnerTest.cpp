/*
 * Checks how a window is cut into bins and how each bin becomes a band-power estimate. planBins
 * sets one bin length and the start of each bin, addBin turns the samples of one bin into an entry
 * of a ChannelAccumulator, and compute does this for a list of loaded traces. Two equalities carry
 * most of the weight: a bin must match PowerSpectrumRunner on the same samples, and a timeline
 * streamed from disk in chunks must match the one computed from the whole loaded window.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/AnalysisFixtures.h"
#include "analysis/AnalysisSignalLoader.h"
#include "analysis/AnalysisStreamingDrivers.h"
#include "analysis/PowerSpectrumRunner.h"
#include "analysis/TimelineRunner.h"

namespace nevo {
namespace {

namespace tl = TimelineRunner;

TEST(TimelineRunner, BinPlans) {
    // The expected length is the duration divided by k, held between 1 s and 30 s. At 256 Hz, 120
    // s / 12 is 10 s or 2560 samples; 600 s / 12 is 50 s, cut to 30 s or 7680; 10 s / 12 is 0.83
    // s, raised to 1 s or 256. With k = 1 the 120 s are cut to 30 s as well.
    struct Case {
        double rate;
        double duration;
        std::int64_t k;
        std::int64_t length;
    };
    for (const Case& c : std::vector<Case>{{256, 120, 12, 2560},
                                           {256, 600, 12, 7680},
                                           {256, 10, 12, 256},
                                           {500, 60, 10, 3000},
                                           {256, 120, 1, 7680}}) {
        const auto n = static_cast<std::int64_t>(c.rate * c.duration);
        const tl::BinPlan plan = tl::planBins(c.rate, c.duration, c.k, n, PowerSpectrumOverlapOption::fifty);
        EXPECT_EQ(plan.segmentLength, c.length) << c.rate << " " << c.duration;
        EXPECT_EQ(plan.overlap, c.length / 2);
        ASSERT_FALSE(plan.starts.empty());
        EXPECT_EQ(plan.starts.back() + plan.segmentLength, n);  // the last bin ends on the last sample
    }
    // The arguments are sample count, window length and step. Ten samples fit windows of 4 at 0, 3
    // and 6 exactly. With eleven, the window at 6 ends one sample short, so another is added at 11
    // - 4 = 7, overlapping more than the rest. A step of 9 would skip samples, so it is held to
    // the length of 4, and the last start moves back from 8 to 6.
    EXPECT_EQ(tl::analysisWindowStarts(10, 4, 3), (std::vector<std::int64_t>{0, 3, 6}));
    EXPECT_EQ(tl::analysisWindowStarts(11, 4, 3), (std::vector<std::int64_t>{0, 3, 6, 7}));
    EXPECT_EQ(tl::analysisWindowStarts(10, 4, 9), (std::vector<std::int64_t>{0, 4, 6}));
    // A window longer than the samples gives no start at all, not a shortened window.
    EXPECT_TRUE(tl::analysisWindowStarts(3, 4, 1).empty());
    // Fewer samples than the window asks for: the bins follow the samples present.
    const tl::BinPlan few = tl::planBins(256, 10, 12, 1000, PowerSpectrumOverlapOption::zero);
    // The duration asks for 2560 samples but only 1000 exist, and no bin may reach beyond them.
    EXPECT_EQ(few.starts.back() + few.segmentLength, 1000);
    EXPECT_TRUE(tl::planBins(256, 10, 12, 15, PowerSpectrumOverlapOption::zero).starts.empty());
    // Here all 100 samples of the 100 s are present, so it is the rate of 1 Hz and not a lack of
    // data that leaves the plan empty.
    EXPECT_TRUE(tl::planBins(1, 100, 12, 100, PowerSpectrumOverlapOption::zero).allStarts.empty());
}

// The sine advances 0.9 radians per sample, whatever the rate. At the default 64 Hz that is 0.9 *
// 64 / 2π, about 9.2 Hz; at 200 Hz the same samples stand for about 28.6 Hz. The label is fixed,
// so warnings from several of these traces carry the same name.
SignalTrace trace(std::int64_t n, double rate = 64) {
    SignalTrace t;
    t.label = "Fp1";
    t.sampleRate = rate;
    t.unit = "uV";
    t.firstSampleIndex = 0;
    for (std::int64_t i = 0; i < n; ++i) t.samples.push_back(10 * std::sin(0.9 * static_cast<double>(i)));
    return t;
}

// Fixes the request at twelve bins, half overlap and a start of 0, leaving the traces and the
// duration to each test.
BandPowerTimelineAnalysis run(const std::vector<SignalTrace>& traces, double duration) {
    return tl::compute(testing::minimalRecording(), traces, std::nullopt, FilterSettings::defaults, 12,
                       PowerSpectrumOverlapOption::fifty, AnalysisDataSourceSnapshot::raw(), 0, duration);
}

TEST(TimelineRunner, ChannelsWithoutBinsSayWhy) {
    const BandPowerTimelineAnalysis ok = run({trace(64 * 30)}, 30);
    ASSERT_EQ(ok.channelResults.size(), 1U);
    const auto& bins = ok.channelResults[0].bins;
    ASSERT_FALSE(bins.empty());
    // The last bin has to end on sample 1920, the end of the window, so no tail goes unanalysed.
    EXPECT_EQ(bins.back().startSampleIndex.value() + bins.back().sampleCount.value(), 64 * 30);
    EXPECT_EQ(ok.parameters.coverageMode, "complete integer-sample windows");
    EXPECT_EQ(ok.channelResults[0].signalMetadata->algorithmVersion, "timeline-integrity-2; psd-integrity-2");

    // The first trace has an adequate rate but only 15 samples, the second has 100 samples at 1
    // Hz. Each meets a different check, and the warnings follow the order of the traces.
    const BandPowerTimelineAnalysis none = run({trace(15), trace(100, 1)}, 30);
    EXPECT_TRUE(none.channelResults.empty());
    EXPECT_EQ(none.parameters.coverageMode, "unavailable");
    EXPECT_EQ(none.parameters.coverageDescription, "No valid analyzed intervals; inspect warnings.");
    EXPECT_EQ(none.warnings, (std::vector<std::string>{
                                 "Fp1: Selected window is too short for band-power timeline calculation.",
                                 "Fp1: Sample rate is insufficient for band-power timeline calculation."}));
    EXPECT_EQ(run({}, 30).warnings,
              std::vector<std::string>{"No samples are available in the selected window."});
}

// The resolution summary keeps the digits of the bins' spacing: 200 Hz over 256-point spectra is
// 0.78125 Hz, not 0.781.
TEST(TimelineRunner, ResolutionSummaryStatesTheSpacingOfTheBinSpectra) {
    // 30 s in twelve parts is 2.5 s, or 500 samples at 200 Hz. The two summaries therefore speak
    // of different lengths: the segment length is that of the bin, while the resolution is 200 /
    // 256 from the shorter spectra taken inside it.
    const BandPowerTimelineAnalysis a = run({trace(200 * 30, 200)}, 30);
    ASSERT_EQ(a.channelResults.size(), 1U);
    EXPECT_EQ(a.parameters.segmentLengthSummary, "500 samples");
    EXPECT_EQ(a.parameters.frequencyResolutionSummary, "0.781250000 Hz");
}

// Every bin is the spectrum runner's estimate of a trace holding just that bin's samples: its band
// powers, peak and warnings (in first-seen order), also around a NaN sample, which leaves the bins
// over it out, and for each overlap.
TEST(TimelineRunner, EveryBinIsTheSpectrumOfItsOwnSamples) {
    for (const PowerSpectrumOverlapOption overlap :
         {PowerSpectrumOverlapOption::fifty, PowerSpectrumOverlapOption::zero}) {
        SignalTrace clean = trace(64 * 120);
        // The added term jumps about without a random generator, so each run sees the same data,
        // and the offset of 40 gives the bins a mean well away from zero.
        for (std::size_t i = 0; i < clean.samples.size(); ++i)
            clean.samples[i] += 3 * std::cos(0.05 * static_cast<double>(i * i % 977)) + 40;
        SignalTrace holed = clean;
        holed.label = "Fp2";
        // The NaN is sample 3904. Bins are 640 samples long, so without overlap only the bin at
        // 3840 covers it; with half overlap the one at 3520 does too.
        holed.samples[64 * 61] = std::nan("");
        for (std::size_t c = 0; c < 2; ++c) {
            const SignalTrace& source = c == 0 ? clean : holed;
            const tl::BinPlan plan =
                tl::planBins(64, 120, 12, static_cast<std::int64_t>(source.samples.size()), overlap);
            tl::ChannelAccumulator acc;
            // The accumulator gets the trace's label, unit and rate but none of its samples, so
            // addBin has to work from the span it is handed and the start index alone.
            acc.trace = source;
            acc.trace.samples.clear();
            for (const std::int64_t s : plan.starts)
                tl::addBin(
                    acc,
                    std::span<const double>(source.samples)
                        .subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(plan.segmentLength)),
                    s, testing::minimalRecording(), std::nullopt, FilterSettings::defaults, overlap,
                    AnalysisDataSourceSnapshot::raw());
            std::vector<std::string> expectedWarnings;
            std::size_t next = 0;
            for (const std::int64_t s : plan.starts) {
                // The reference copies just the bin's samples into a trace of its own and moves
                // the start time along, so the spectrum runner cannot see anything outside the
                // bin.
                SignalTrace bin = source;
                bin.samples.assign(source.samples.begin() + s,
                                   source.samples.begin() + s + plan.segmentLength);
                bin.startTime = static_cast<double>(s) / 64;
                const PowerSpectrumAnalysis spectrum = PowerSpectrumRunner::compute(
                    testing::minimalRecording(), {bin}, std::nullopt, FilterSettings::defaults,
                    PowerSpectrumAlgorithm::welch, overlap, PowerSpectrumSegmentStrategy::balanced,
                    AnalysisDataSourceSnapshot::raw(), bin.startTime, 30);
                // A warning shared by several bins is kept once, at the place where it first
                // appeared, which is the order binWarnings is compared in.
                for (const auto& w : spectrum.warnings)
                    if (std::find(expectedWarnings.begin(), expectedWarnings.end(), w) ==
                        expectedWarnings.end())
                        expectedWarnings.push_back(w);
                // A bin over the NaN has no entry in the accumulator. Its warnings are already
                // collected above, and next must stay put so that the following bin is compared
                // with the right entry.
                if (spectrum.channelResults.empty()) continue;
                ASSERT_LT(next, acc.bins.size());
                const BandPowerTimelineBin& got = acc.bins[next++];
                EXPECT_EQ(got.startSampleIndex, s);
                EXPECT_EQ(got.bandPowers, spectrum.channelResults[0].bandPowers) << source.label << " " << s;
                EXPECT_EQ(got.peakFrequency, spectrum.channelResults[0].peakFrequency);
            }
            // Catches entries in the accumulator beyond those the reference produced, which the
            // loop would not notice.
            EXPECT_EQ(next, acc.bins.size());
            if (c == 0) {
                EXPECT_EQ(acc.bins.size(), plan.starts.size());
            } else {
                EXPECT_LT(acc.bins.size(), plan.starts.size());
            }
            EXPECT_EQ(acc.binWarnings, expectedWarnings) << source.label;
        }
    }
}

TEST(TimelineStreaming, ChunkedTimelineEqualsTheWholeWindow) {
    files::ScopedTempDirectory dir{"timeline"};
    const testing::WrittenRecording rec = testing::writeRecording(dir, testing::analysisEdf(60));
    const double start = 0.5;
    const double duration = 50;
    // About 300 samples per chunk and channel: bins of 266 samples straddle chunk ends.
    const std::int64_t budget = 48 * 667 + 47;
    const auto streamed = AnalysisStreaming::streamBandPowerTimeline(
        rec.header, {0, 1}, start, duration, 12, PowerSpectrumOverlapOption::fifty, std::nullopt, budget,
        rec.recording, rec.file, {0, 1}, FilterSettings::defaults);
    // An empty result means the request cannot be streamed. The last call of this test provokes
    // that with a budget of 48 * 200, under a third of this one: about 90 samples per chunk and
    // channel, where a bin needs 266.
    ASSERT_TRUE(streamed);
    // Without several chunks no bin would straddle a boundary, and the comparison below would
    // prove little.
    EXPECT_GT(streamed->chunkCount, 5);
    const auto loaded = AnalysisSignalLoader::loadWindow(rec.recording, rec.file, rec.header, {0, 1}, start,
                                                         duration, std::nullopt, FilterSettings::defaults,
                                                         AnalysisDataSourceSnapshot::raw(), nullptr);
    const BandPowerTimelineAnalysis whole =
        tl::compute(rec.recording, loaded.traces, std::nullopt, FilterSettings::defaults, 12,
                    PowerSpectrumOverlapOption::fifty, AnalysisDataSourceSnapshot::raw(), start, duration);
    // Two empty results would also compare equal, so the channels are counted first. The
    // comparisons after it are exact, with no tolerance, and take in parameters and warnings too.
    ASSERT_EQ(whole.channelResults.size(), 2U);
    EXPECT_EQ(streamed->analysis.channelResults, whole.channelResults);
    EXPECT_EQ(streamed->analysis.parameters, whole.parameters);
    EXPECT_EQ(streamed->analysis.warnings, whole.warnings);

    // Chunks of many bins: each channel's bins of a chunk are split among the workers.
    const auto wide = AnalysisStreaming::streamBandPowerTimeline(
        rec.header, {0, 1}, start, duration, 40, PowerSpectrumOverlapOption::fifty, std::nullopt,
        std::int64_t{64} << 20, rec.recording, rec.file, {0, 1}, FilterSettings::defaults);
    // The window is the same as before, so the traces loaded above serve again as the reference;
    // only the bin count and the budget differ.
    ASSERT_TRUE(wide);
    const BandPowerTimelineAnalysis wholeWide =
        tl::compute(rec.recording, loaded.traces, std::nullopt, FilterSettings::defaults, 40,
                    PowerSpectrumOverlapOption::fifty, AnalysisDataSourceSnapshot::raw(), start, duration);
    ASSERT_EQ(wholeWide.channelResults.size(), 2U);
    // Half overlap gives more bins than the 40 asked for, since k sets the length of a bin and not
    // how many there are.
    EXPECT_GT(wholeWide.channelResults[0].bins.size(), 40U);
    EXPECT_EQ(wide->analysis.channelResults, wholeWide.channelResults);
    EXPECT_EQ(wide->analysis.warnings, wholeWide.warnings);

    // A long recording in many chunks of the reader's piece.
    const testing::WrittenRecording longRec =
        testing::writeRecording(dir, testing::analysisEdf(1000), "long.edf");
    const auto ahead = AnalysisStreaming::streamBandPowerTimeline(
        longRec.header, {0, 1}, 3, 990, 90, PowerSpectrumOverlapOption::fifty, std::nullopt,
        std::int64_t{64} << 20, longRec.recording, longRec.file, {0, 1}, FilterSettings::defaults);
    ASSERT_TRUE(ahead);
    // Keeps the test honest about its purpose: if the budget ever held the whole 990 s in fewer
    // chunks, this would fail before the equality could pass for the wrong reason.
    EXPECT_GE(ahead->chunkCount, 4);
    const auto longLoaded = AnalysisSignalLoader::loadWindow(
        longRec.recording, longRec.file, longRec.header, {0, 1}, 3, 990, std::nullopt,
        FilterSettings::defaults, AnalysisDataSourceSnapshot::raw(), nullptr);
    const BandPowerTimelineAnalysis longWhole =
        tl::compute(longRec.recording, longLoaded.traces, std::nullopt, FilterSettings::defaults, 90,
                    PowerSpectrumOverlapOption::fifty, AnalysisDataSourceSnapshot::raw(), 3, 990);
    ASSERT_EQ(longWhole.channelResults.size(), 2U);
    EXPECT_EQ(ahead->analysis.channelResults, longWhole.channelResults);
    EXPECT_EQ(ahead->analysis.warnings, longWhole.warnings);

    // A bin longer than a chunk can hold makes the request unstreamable.
    EXPECT_FALSE(AnalysisStreaming::streamBandPowerTimeline(
        rec.header, {0, 1}, start, duration, 12, PowerSpectrumOverlapOption::fifty, std::nullopt, 48 * 200,
        rec.recording, rec.file, {0, 1}, FilterSettings::defaults));
}

}  // namespace
}  // namespace nevo
