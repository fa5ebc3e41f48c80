/*
 * Exercises the time-domain metrics from their accumulators up to the whole analysis. Samples go
 * through two passes: Moments takes them in order, in one or more chunks, and Deviations::start
 * then opens a second pass over the same samples, so it has to wait until the moments are
 * complete. td::metrics joins both into one channel's values or warnings, and td::compute does
 * this for a list of traces once they are in microvolts. The last test holds compute to a plain
 * sequential reference, bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "analysis/TimeDomainMetrics.h"
#include "base/Errors.h"
#include "model/trace/VoltageUnits.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace td = TimeDomainMetrics;

// Feeds the whole vector as a single chunk, which makes the result the reference for tests that
// split the same samples over several add calls.
td::Moments moments(std::vector<double> x) {
    td::Moments m;
    m.add(x);
    return m;
}

// The default rate of 4 Hz makes four samples last exactly one second, so a crossing count over
// four samples is also the rate per second.
SignalTrace trace(std::string label, std::vector<double> samples, double rate = 4, std::string unit = "uV") {
    SignalTrace t;
    t.label = std::move(label);
    t.sampleRate = rate;
    t.unit = std::move(unit);
    t.samples = std::move(samples);
    t.firstSampleIndex = 0;
    return t;
}

TEST(TimeDomainMetrics, ZeroCrossingsNeedANonZeroPreviousSample) {
    // A zero neither counts as a crossing nor replaces the sign before it: in {-2, 0, 0, 3} the 3
    // is compared with the -2, giving one crossing, while in {0, 1} there is no earlier non-zero
    // sample and the count stays 0.
    struct Case {
        std::vector<double> x;
        std::int64_t crossings;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 0, -1}, 1}, {{0, 1}, 0}, {{1, -1}, 1}, {{-2, 0, 0, 3}, 1}, {{-1, 1, -1, 1}, 3}})
        EXPECT_EQ(moments(c.x).zeroCrossings, c.crossings) << c.x.size();
    // Across a chunk boundary the previous chunk's last sample counts.
    td::Moments split = moments({2, 1});
    // The only sign change, from 1 to -1, falls between the two chunks. Comparing the whole
    // Moments also catches any other field that depends on where the samples were split.
    split.add(std::vector<double>{-1, -2});
    EXPECT_EQ(split, moments({2, 1, -1, -2}));
}

TEST(TimeDomainMetrics, NonFiniteSamplesFreezeTheMoments) {
    // The NaN comes first, so nothing is accumulated: the finite 1 and 2 after it are not counted,
    // and last stays empty.
    const td::Moments first = moments({std::nan(""), 1, 2});
    EXPECT_EQ(first.count, 0);
    EXPECT_FALSE(first.last);
    EXPECT_TRUE(first.hasNonFiniteSamples);
    // Accumulation stops at the infinity, keeping the two samples before it. The 5 behind it in
    // the same chunk and the 7 of the next add both leave the count at 2.
    td::Moments later = moments({1, -1, INFINITY, 5});
    EXPECT_EQ(later.count, 2);
    EXPECT_EQ(later.last, -1.0);
    later.add(std::vector<double>{7});
    EXPECT_EQ(later.count, 2);
    // Frozen moments describe only part of the signal, so no second pass can start from them. The
    // metrics call below therefore gets no deviations and has to answer with the warning alone.
    EXPECT_FALSE(td::Deviations::start(later));
    const td::ChannelOutcome out = td::metrics(trace("A", {}), 4, later, std::nullopt);
    EXPECT_FALSE(out.metrics);
    EXPECT_EQ(out.warnings,
              std::vector<std::string>{"Time-domain metrics unavailable: non-finite samples cannot "
                                       "be removed without changing the sample grid."});
}

TEST(TimeDomainMetrics, ValuesAndIndicators) {
    // The squares 1 + 1 + 9 + 9 sum to 20, and 20 / 4 = 5. With a mean of 0, this is both the
    // variance, which divides by the count and not by the count less one, and the square of the
    // RMS.
    const std::vector<double> x{1, -1, 3, -3};
    const td::Moments m = moments(x);
    std::optional<td::Deviations> d = td::Deviations::start(m);
    ASSERT_TRUE(d);
    d->add(x);
    const td::ChannelOutcome out = td::metrics(trace("A", x), 4, m, d);
    ASSERT_TRUE(out.metrics);
    const TimeDomainChannelMetrics& r = *out.metrics;
    EXPECT_EQ(r.meanAmplitude, 0.0);
    EXPECT_EQ(r.peakToPeakAmplitude, 6.0);
    EXPECT_EQ(r.rmsAmplitude, std::sqrt(5.0));
    EXPECT_EQ(r.variance, 5.0);
    EXPECT_EQ(r.zeroCrossingRate, 3.0);  // 3 crossings in 1 s
    EXPECT_FALSE(r.isFlatlineLikely);
    EXPECT_FALSE(r.isClippingLikely);  // fewer than 16 samples
    EXPECT_EQ(r.signalMetadata->algorithmVersion, "time-domain-integrity-2");
    EXPECT_EQ(r.signalMetadata->sampleCount, 4);

    // A constant signal: the tolerance floor, every sample near both extremes, flat, not clipped.
    const std::vector<double> flat(20, 7.0);
    const td::Moments fm = moments(flat);
    std::optional<td::Deviations> fd = td::Deviations::start(fm);
    fd->add(flat);
    EXPECT_EQ(fd->clippingTolerance, 0.000000001);
    // Minimum and maximum are both 7, so each of the twenty samples is tallied twice, once for
    // either extreme.
    EXPECT_EQ(fd->nearMinimum, 20);
    EXPECT_EQ(fd->nearMaximum, 20);
    const auto flatOut = td::metrics(trace("F", flat), 20, fm, fd);
    EXPECT_TRUE(flatOut.metrics->isFlatlineLikely);
    // Twenty samples pass the minimum of 16 and all sit on an extreme, so it is the flatness that
    // keeps the clipping flag off.
    EXPECT_FALSE(flatOut.metrics->isClippingLikely);

    // Clipped: a fifth of the samples sit on the maximum.
    std::vector<double> clipped;
    // Indices 0, 5, 10 and 15 become 100, which is 4 of 20 samples. The others keep their index as
    // value, so the signal is not flat.
    for (int i = 0; i < 20; ++i) clipped.push_back(i % 5 == 0 ? 100.0 : i);
    const td::Moments cm = moments(clipped);
    std::optional<td::Deviations> cd = td::Deviations::start(cm);
    cd->add(clipped);
    EXPECT_TRUE(td::metrics(trace("C", clipped), 20, cm, cd).metrics->isClippingLikely);
}

TEST(TimeDomainMetrics, ComputeTurnsEveryFailureIntoALabelledWarning) {
    Recording recording = testing::minimalRecording();
    // A blank id cannot serve as a label, which makes the recording label fall back to the text of
    // the recording's own id.
    recording.anonymizedRecordingId = "  ";
    const TimeDomainAnalysis a =
        td::compute(recording, {trace("Good", {1, -1, 2, -2}), trace("Empty", {}), trace("Slow", {1}, 0)},
                    std::nullopt, FilterSettings::defaults, AnalysisDataSourceSnapshot::raw(), -5, 10);
    // A channel that fails drops out of the results but stays in the selected labels, so the
    // parameters still say what was asked for. The rates 4, 4 and 0 are summarised without the
    // repeat, in ascending order.
    ASSERT_EQ(a.channelResults.size(), 1U);
    EXPECT_EQ(a.channelResults[0].channelLabel, "Good");
    EXPECT_EQ(a.parameters.selectedChannelLabels, (std::vector<std::string>{"Good", "Empty", "Slow"}));
    EXPECT_EQ(a.parameters.recordingLabel, "Recording " + recording.id.text());
    EXPECT_EQ(a.parameters.startTime, -5);
    EXPECT_EQ(a.parameters.sampleRateSummary, "Mixed: 0 Hz, 4 Hz");
    EXPECT_EQ(a.parameters.montageReferenceState, "Original / no reference transform");
    EXPECT_EQ(a.parameters.filterDownsampleState, FilterSettings::defaults.provenanceDescription());
    EXPECT_EQ(a.disclaimer,
              "EEG Nevoscan is for research, education, and signal inspection only. It is not a "
              "clinical diagnostic tool.");
    ASSERT_EQ(a.warnings.size(), 2U);
    EXPECT_EQ(a.warnings[0], "Empty: No samples are available in the selected window.");
    EXPECT_EQ(a.warnings[1], "Slow: Sample rate is unavailable or too low for time-domain metrics.");

    // The unit conversion refuses a non-voltage trace and a non-finite sample for the whole window.
    const TimeDomainAnalysis none =
        td::compute(recording, {trace("G", {1, NAN}), trace("P", {1, 2}, 4, "%")}, std::nullopt,
                    FilterSettings::defaults, AnalysisDataSourceSnapshot::raw(), 0, 1);
    // Unlike the empty and slow channels above, a failed conversion costs every channel its
    // result: the first warning carries the conversion's error and the second the general one.
    ASSERT_EQ(none.warnings.size(), 2U);
    EXPECT_EQ(none.warnings[1], "No samples are available in the selected window.");
    EXPECT_TRUE(none.channelResults.empty());
}

TEST(TimeDomainMetrics, ComputeOfManySamplesMatchesConvertingThenSummingInOrder) {
    // Enough samples for the channels to be shared out among the helper threads.
    const auto wave = [](double scale, std::size_t bad = 0) {
        std::vector<double> x(40000);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = scale * std::sin(0.01 * static_cast<double>(i)) + 0.3;
        // An index of 0 means no bad sample, so this helper cannot place a NaN on the first one.
        if (bad) x[bad] = NAN;
        return x;
    };
    const Recording recording = testing::minimalRecording();
    const auto computed = [&](const std::vector<SignalTrace>& traces) {
        return td::compute(recording, traces, std::nullopt, FilterSettings::defaults,
                           AnalysisDataSourceSnapshot::raw(), 0, 10000);
    };
    // The reference: every trace converted first, then each one's passes in order.
    const auto expected = [&](const std::vector<SignalTrace>& traces) {
        std::vector<SignalTrace> converted;
        try {
            converted = normalizeTracesToMicrovolts(traces);
        } catch (const UserFacingError& e) {
            // A failed conversion yields just its message, the same shape that got returns from
            // the first warning, so failing cases compare like successful ones.
            return std::vector<std::string>{e.what()};
        }
        std::vector<std::string> out;
        for (const SignalTrace& t : converted) {
            td::Moments m;
            m.add(t.samples);
            std::optional<td::Deviations> d = td::Deviations::start(m);
            // Dereferencing without a check relies on the conversion above having thrown for any
            // trace that is not finite.
            d->add(t.samples);
            const auto r = *td::metrics(t, static_cast<std::int64_t>(t.samples.size()), m, d).metrics;
            out.push_back(t.label + " " + t.unit + " " +
                          std::to_string(*r.signalMetadata->unitScaleToMicrovolts));
            // The bit patterns go into the text because std::to_string on a double keeps six
            // decimals and would hide small differences, such as those from summing in another
            // order.
            for (double v :
                 {r.meanAmplitude, r.rmsAmplitude, r.variance, r.minimumAmplitude, r.zeroCrossingRate})
                out.push_back(std::to_string(std::bit_cast<std::uint64_t>(v)));
        }
        return out;
    };
    const auto got = [&](const std::vector<SignalTrace>& traces) {
        const TimeDomainAnalysis a = computed(traces);
        if (a.channelResults.empty()) return std::vector<std::string>{a.warnings.at(0)};
        std::vector<std::string> out;
        for (const auto& r : a.channelResults) {
            out.push_back(r.channelLabel + " " + r.signalMetadata->normalizedAmplitudeUnit.value_or("") +
                          " " + std::to_string(*r.signalMetadata->unitScaleToMicrovolts));
            for (double v :
                 {r.meanAmplitude, r.rmsAmplitude, r.variance, r.minimumAmplitude, r.zeroCrossingRate})
                out.push_back(std::to_string(std::bit_cast<std::uint64_t>(v)));
        }
        return out;
    };
    // In the last case the samples are finite as given, but 2e305 mV times 1000 is 2e308, beyond
    // the largest double of about 1.8e308, so the failure arises only during the conversion.
    const std::vector<std::vector<SignalTrace>> cases{
        {trace("A", wave(50)), trace("B", wave(0.05), 4, "mV"), trace("C", wave(80))},
        // The first failing trace names the failure, whichever check fails.
        {trace("A", wave(50)), trace("B", wave(50, 123)), trace("C", wave(5), 4, "%")},
        {trace("A", wave(50)), trace("B", wave(5), 4, "%"), trace("C", wave(50, 7))},
        {trace("A", wave(50)), trace("B", wave(50), 4, "mV"), trace("C", wave(2e305), 4, "mV")},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(got(cases[i]), expected(cases[i])) << "case " << i;
    EXPECT_EQ(computed(cases[1]).warnings.back(), "No samples are available in the selected window.");
}

}  // namespace
}  // namespace nevo
