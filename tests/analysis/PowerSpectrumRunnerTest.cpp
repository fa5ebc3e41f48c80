/*
 * Runs synthetic traces through psd::compute and checks the spectra, the recorded parameters and
 * the exact warning texts. The run helper fixes every setting except the traces, the algorithm and
 * the progress callback. The last test takes a second route to the same result: it makes a Welch
 * plan, adds up the trace chunk by chunk with accumulateWelchChunk and hands the sums to
 * fromStreamedWelchSums, which must agree with the in-memory run. On both routes a refused channel
 * shows up as a warning, not as an exception.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/PowerSpectrumRunner.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace psd = PowerSpectrumRunner;

// The 10 Hz tone follows the sample rate, while the small cosine advances 0.37 rad per sample
// whatever the rate, which is about 15 Hz at 256 Hz.
SignalTrace sine(std::string label, double rate, std::int64_t n, int index = 0) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = rate;
    t.unit = "uV";
    t.firstSampleIndex = 0;
    for (std::int64_t i = 0; i < n; ++i)
        t.samples.push_back(20 * std::sin(2 * M_PI * 10 * static_cast<double>(i) / rate) +
                            0.5 * std::cos(0.37 * i));
    return t;
}

// The 1 and 10 are the start and duration as requested, not measured from the traces: 512 samples
// at 256 Hz last only 2 s.
PowerSpectrumAnalysis run(const std::vector<SignalTrace>& traces, PowerSpectrumAlgorithm algorithm,
                          const psd::Progress& progress = {}) {
    return psd::compute(testing::minimalRecording(), traces, std::nullopt, FilterSettings::defaults,
                        algorithm, PowerSpectrumOverlapOption::fifty, PowerSpectrumSegmentStrategy::balanced,
                        AnalysisDataSourceSnapshot::raw(), 1, 10, progress);
}

TEST(PowerSpectrumRunner, FailedChannelsLeaveOnlyTheirLabelledWarning) {
    std::vector<std::int64_t> progress;
    const PowerSpectrumAnalysis a =
        run({sine("Fp1", 256, 2560), sine("Tiny", 256, 4, 1), sine("Slow", 1, 100, 2)},
            PowerSpectrumAlgorithm::welch, [&](std::int64_t n) { progress.push_back(n); });
    ASSERT_EQ(a.channelResults.size(), 1U);
    // One call for three channels: the failed ones report no progress.
    EXPECT_EQ(progress, std::vector<std::int64_t>{1});
    EXPECT_EQ(a.parameters.selectedChannelLabels, (std::vector<std::string>{"Fp1", "Tiny", "Slow"}));
    EXPECT_EQ(a.parameters.segmentStrategy, PowerSpectrumSegmentStrategy::balanced);
    EXPECT_NE(std::find(a.warnings.begin(), a.warnings.end(),
                        "Tiny: Selected window is too short for PSD calculation."),
              a.warnings.end());
    EXPECT_NE(std::find(a.warnings.begin(), a.warnings.end(),
                        "Slow: Sample rate is insufficient for PSD calculation."),
              a.warnings.end());
    EXPECT_EQ(a.parameters.windowTaperSummary, "Hann");
    // With position 0, rfind can match only at the start, so this is a prefix test that leaves the
    // text after the bracket open.
    EXPECT_EQ(a.parameters.overlapSummary.rfind("50% (", 0), 0U);
    EXPECT_EQ(a.disclaimer, std::string(psd::kDisclaimer));
    EXPECT_EQ(a.parameters.startTime, 1);
}

TEST(PowerSpectrumRunner, FftHasNoStrategyNorOverlapPercentage) {
    const PowerSpectrumAnalysis a = run({sine("Fp1", 256, 512)}, PowerSpectrumAlgorithm::fft);
    ASSERT_EQ(a.channelResults.size(), 1U);
    // The run helper passes balanced here too; an FFT must leave it out of the parameters.
    EXPECT_FALSE(a.parameters.segmentStrategy);
    EXPECT_EQ(a.parameters.welchSegmentLengthSummary, "N/A for FFT");
    EXPECT_EQ(a.parameters.overlapSummary, "0 samples");
    // Without traces the FFT text stays the same, but Welch has no segment length to state and
    // says so.
    EXPECT_EQ(run({}, PowerSpectrumAlgorithm::fft).parameters.welchSegmentLengthSummary, "N/A for FFT");
    EXPECT_EQ(run({}, PowerSpectrumAlgorithm::welch).parameters.welchSegmentLengthSummary, "Unavailable");
}

TEST(PowerSpectrumRunner, WarningsCollapseOnlyWhenTheWholeLineRepeats) {
    // The label is part of the line, so A's repeat collapses while B's otherwise identical
    // sentence stays.
    const PowerSpectrumAnalysis a =
        run({sine("A", 256, 4), sine("A", 256, 4), sine("B", 256, 4)}, PowerSpectrumAlgorithm::welch);
    EXPECT_EQ(a.warnings, (std::vector<std::string>{"A: Selected window is too short for PSD calculation.",
                                                    "B: Selected window is too short for PSD calculation."}));
    // A single channel whose unit is not a voltage refuses the whole run, so Fp1 gets no result
    // either.
    SignalTrace pressure = sine("P", 256, 512);
    pressure.unit = "mmHg";
    const PowerSpectrumAnalysis refused =
        run({sine("Fp1", 256, 512), pressure}, PowerSpectrumAlgorithm::welch);
    ASSERT_EQ(refused.warnings.size(), 2U);
    EXPECT_EQ(refused.warnings[1], "No samples are available in the selected window.");
    EXPECT_TRUE(refused.channelResults.empty());
}

TEST(PowerSpectrumRunner, StreamedSumsGiveTheInMemorySpectrum) {
    const SignalTrace trace = sine("Fp1", 256, 256 * 40);
    const PowerSpectrumAnalysis whole = run({trace}, PowerSpectrumAlgorithm::welch);
    const auto plan = makeStreamingWelchPlan(256, 256 * 40, 1, 48 * 4000, PowerSpectrumOverlapOption::fifty,
                                             PowerSpectrumSegmentStrategy::balanced);
    ASSERT_TRUE(plan);
    // With a single chunk the comparison below would not test summing across chunks.
    ASSERT_GT(plan->chunkCount(), 1);
    std::map<std::string, StreamingWelchChannel> sums;
    std::vector<std::string> order;
    for (std::int64_t c = 0; c < plan->chunkCount(); ++c) {
        const auto [begin, end] = plan->chunkRange(c);
        SignalTrace chunk = trace;
        // The range is half-open, and firstSampleIndex has to move with it so that the chunk keeps
        // its position within the whole trace.
        chunk.samples.assign(trace.samples.begin() + begin, trace.samples.begin() + end);
        chunk.firstSampleIndex = begin;
        accumulateWelchChunk(*plan, c, {chunk}, sums, order);
    }
    std::vector<StreamingWelchChannel> channels{sums.at(order.at(0))};
    auto streamed = [&](const std::vector<StreamingWelchChannel>& ch) {
        return psd::fromStreamedWelchSums(testing::minimalRecording(), *plan, ch, std::nullopt,
                                          FilterSettings::defaults, PowerSpectrumOverlapOption::fifty,
                                          PowerSpectrumSegmentStrategy::balanced,
                                          AnalysisDataSourceSnapshot::raw(), 1, 10);
    };
    const PowerSpectrumAnalysis s = streamed(channels);
    ASSERT_EQ(s.channelResults.size(), 1U);
    const auto& a = whole.channelResults[0].powerSpectralDensity;
    const auto& b = s.channelResults[0].powerSpectralDensity;
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(b[i], a[i], 1e-9 * std::max(1.0, std::fabs(a[i]))) << i;
    EXPECT_EQ(s.parameters.welchSegmentLengthSummary, whole.parameters.welchSegmentLengthSummary);
    EXPECT_EQ(s.parameters.overlapSummary, whole.parameters.overlapSummary);

    EXPECT_EQ(streamed({}).warnings,
              std::vector<std::string>{"No samples are available in the selected window."});
    // One segment fewer than the plan expects refuses the channel instead of averaging over what
    // is there.
    channels[0].segments -= 1;
    EXPECT_EQ(streamed(channels).warnings,
              std::vector<std::string>{"Fp1: Selected window is too short for Welch PSD calculation."});
    // The segment count is still one short from the step above, so the non-finite warning must win
    // and stand alone.
    channels[0].hasNonFiniteSamples = true;
    EXPECT_EQ(
        streamed(channels).warnings,
        std::vector<std::string>{
            "Fp1: Non-finite samples: PSD unavailable; invalid samples are never replaced with zeros."});
    EXPECT_EQ(streamed(channels).parameters.selectedChannelLabels, std::vector<std::string>{"Fp1"});
}

}  // namespace
}  // namespace nevo
