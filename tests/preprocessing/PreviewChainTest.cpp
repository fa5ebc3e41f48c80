// The preview chain of signal preparation (detrend, high-pass, notch, re-reference), its
// before/after comparison and the pairing of raw and processed scalp maps. SciPy judges the
// notch and the detrend on real recordings in tests/tools/test_preview_chain_scipy.py.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "preprocessing/PreviewChain.h"
#include "preprocessing/PreviewComparison.h"

using namespace nevo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The start time is fixed at 2 s and the rate defaults to 100 Hz. The time checks in
// tracePreviewPoints further down rest on both: sample i lies at 2 + i / 100 s.
SignalTrace trace(int index, const std::string& label, std::vector<double> samples, double rate = 100) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = label;
    t.sampleRate = rate;
    t.startTime = 2;
    t.unit = "uV";
    t.samples = std::move(samples);
    return t;
}

// The amplitude is fixed at 10, and the offset adds a constant level. Sample i is taken at i /
// rate seconds, so sines made with the same rate line up sample by sample and can be added.
std::vector<double> sine(std::size_t n, double hz, double rate, double offset = 0) {
    std::vector<double> s(n);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = offset + 10 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate);
    return s;
}

// An unset cutoff or notch leaves that filter out. A cutoff of 0.0 is a set value and not the same
// as unset: the case table below expects a warning for it, though the samples stay as they are.
DriftDetrendSettings drift(DetrendMethod method, std::optional<double> hp = std::nullopt,
                           std::optional<double> notch = std::nullopt) {
    DriftDetrendSettings d;
    d.method = method;
    d.highPassCutoffHz = hp;
    d.notchHz = notch;
    return d;
}

TEST(PreviewChain, StageOneWarningsAndWhatRuns) {
    const std::vector<SignalTrace> one = {trace(0, "Fz", sine(400, 7, 100, 5))};
    struct Case {
        DriftDetrendSettings settings;
        bool changed;
        std::vector<std::string> warnings;
    };
    const std::string notch50 =
        "The 50 Hz notch was not applied to Fz: it needs a sample rate above twice its frequency and no "
        "missing "
        "samples.";
    // The two notch cases stand on either side of the limit for traces at 100 Hz. A notch at 50 Hz
    // is exactly half the rate and is refused with a warning, while 49.9 Hz runs silently. The
    // linear detrend changes the samples and also brings the infraslow warning.
    const std::vector<Case> cases = {
        {drift(DetrendMethod::none), false, {}},
        {drift(DetrendMethod::none, 0.0), false, {std::string(previewTexts::infraslow)}},
        {drift(DetrendMethod::linear), true, {std::string(previewTexts::infraslow)}},
        {drift(DetrendMethod::none, std::nullopt, 50.0), false, {notch50}},  // w0 = 1
        {drift(DetrendMethod::none, std::nullopt, 49.9), true, {}},
    };
    for (const Case& c : cases) {
        const auto r = applyDetrendAndFilters(one, c.settings);
        ASSERT_EQ(r.afterTraces.size(), 1u);
        // The comparison is exact, so a stage that did not run must hand the samples on untouched.
        // It works because the input has no NaN; a NaN is unequal to itself and would count as a
        // change.
        EXPECT_EQ(r.afterTraces[0].samples != one[0].samples, c.changed);
        EXPECT_EQ(r.warnings, c.warnings);
        EXPECT_EQ(r.beforeTraces, one);
    }
    EXPECT_TRUE(applyDetrendAndFilters({}, drift(DetrendMethod::linear)).afterTraces.empty());
    // The infraslow warning follows from the settings, so it appears even when there are no
    // traces.
    EXPECT_EQ(applyDetrendAndFilters({}, drift(DetrendMethod::linear)).warnings.size(), 1u);

    // Nine labels exceed what the text lists by name: the first six are written out and the other
    // 9 - 6 = 3 are given as a count. The frequency keeps its decimal in 59.5 but is written as a
    // plain 50 above.
    std::vector<std::string> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back("C" + std::to_string(i));
    EXPECT_EQ(
        notchNotAppliedWarning(nine, 59.5),
        "The 59.5 Hz notch was not applied to C1, C2, C3, C4, C5, C6 and 3 more: it needs a sample rate "
        "above twice its frequency and no missing samples.");
    // A missing sample keeps the notch from running on that trace only.
    std::vector<double> gap = sine(400, 7, 100);
    gap[10] = kNaN;
    std::vector<std::string> skipped;
    // The labels of the traces the notch could not run on come back through the last argument.
    // 49.9 Hz is allowed at 100 Hz, as shown above, so the gap in Fz is the sole reason for the
    // skip, and Cz must not be listed.
    detrendAndFilter({trace(0, "Fz", gap), trace(1, "Cz", sine(400, 7, 100))},
                     drift(DetrendMethod::none, {}, 49.9), skipped);
    EXPECT_EQ(skipped, std::vector<std::string>{"Fz"});
}

TEST(PreviewChain, DetrendsAgreeWithTheirDefinitions) {
    // The signal is a quadratic trend plus a sine of the sample index. Its time axis runs at 10
    // Hz, matching the rate handed to the detrends, so sample 20 has t = 2 and a trend of 3 + 4 +
    // 2 = 9.
    std::vector<double> s(50);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / 10;
        s[i] = 3 + 2 * t + 0.5 * t * t + std::sin(static_cast<double>(i));
    }
    s[7] = kNaN;
    // These vectors are compared exactly, not within a tolerance. Degree 1 must therefore
    // reproduce the linear detrend, and a request for degree 3 must give what degree 2 gives. A
    // NaN left at index 7 would fail both lines, since NaN is unequal to itself.
    EXPECT_EQ(polynomialDetrend(s, 1, 10), linearDetrend(s, 10));
    EXPECT_EQ(polynomialDetrend(s, 3, 10), polynomialDetrend(s, 2, 10));
    const auto quadratic = polynomialDetrend(s, 2, 10);
    EXPECT_EQ(quadratic[7], 0);  // a missing sample becomes 0 where a trend is removed
    // The residuals of a least-squares fit with a constant term sum to zero over the fitted
    // samples. Index 7 was missing and took no part, so the mean is over 49 values and not 50.
    double mean = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != 7) mean += quadratic[i];
    EXPECT_NEAR(mean / 49, 0, 1e-9);                                        // only the sine is left
    const auto onePoint = linearDetrend(std::vector<double>{kNaN, 4}, 10);  // fewer than 2 points: unchanged
    // No trend was removed here, so the missing sample stays NaN instead of becoming 0 as in the
    // quadratic case. It needs isnan because an equality check against NaN always fails.
    EXPECT_TRUE(std::isnan(onePoint[0]));
    EXPECT_EQ(onePoint[1], 4);

    // The running median against a direct one, with gaps, across window sizes (0 s gives h = 1).
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-50, 50);
    std::vector<double> x(301);
    for (auto& v : x) v = u(rng);
    // Infinite values count as missing, just as NaN does. One sits at the very start, where the
    // window is already cut short, and two sit side by side. With h = 1 the window around sample
    // 149 then holds two finite values, so the median of an even count is covered too.
    x[0] = x[150] = x[151] = std::numeric_limits<double>::infinity();
    for (const double w : {0.0, 0.04, 0.3, 1.0, 10.0}) {
        const double fs = 100;
        // The half width in samples is round(100 * w / 2), with 1 as its floor. The widths give h
        // = 1, 2, 15, 50 and 500; the last exceeds the 301 samples, so each window then spans the
        // whole trace.
        auto h = static_cast<std::int64_t>(std::round(fs * w / 2));
        if (h < 2) h = 1;
        const auto got = movingMedianDetrend(x, fs, w);
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(x.size()); ++i) {
            // The window is clamped at both ends instead of padded, and hi is inclusive, hence the
            // + 1 when the range is copied. For i = 0 and h = 15 it covers samples 0 to 15, which
            // makes 16 values.
            const auto lo = static_cast<std::size_t>(std::max<std::int64_t>(0, i - h));
            const auto hi = static_cast<std::size_t>(std::min<std::int64_t>(300, i + h));
            const double expected =
                std::isfinite(x[static_cast<std::size_t>(i)])
                    ? x[static_cast<std::size_t>(i)] -
                          finiteMedian(std::vector<double>(x.begin() + static_cast<std::ptrdiff_t>(lo),
                                                           x.begin() + static_cast<std::ptrdiff_t>(hi) + 1))
                    : 0;
            // Stops at the first difference and names the width and sample, as a wrong running
            // median would otherwise report hundreds of failures.
            ASSERT_DOUBLE_EQ(got[static_cast<std::size_t>(i)], expected) << "w " << w << " i " << i;
        }
    }
}

TEST(PreviewChain, ZeroPhaseNotchEdges) {
    const auto [b, a] = notchDesign(50, 30, 250);
    // A single sample leaves no room for padding, so it must come back unchanged although a pad of
    // 100 is asked for.
    EXPECT_EQ(zeroPhaseFilter(std::vector<double>{4}, b, a, 100), std::vector<double>{4});
    EXPECT_EQ(zeroPhaseFilter(std::vector<double>{1, 2}, b, a, 100).size(), 2u);  // pad cut to 1
    // A 50 Hz line on a 10 Hz signal: the notch removes the line and leaves the signal in phase.
    std::vector<double> clean = sine(5000, 10, 250);
    std::vector<double> noisy = clean;
    const auto line = sine(5000, 50, 250);
    for (std::size_t i = 0; i < noisy.size(); ++i) noisy[i] += line[i];
    const auto out = zeroPhaseFilter(noisy, b, a, impulseSettlingLength(b, a, 100000));
    // The first and last 500 samples, 2 s at 250 Hz, are left out so that edge effects do not
    // count. The tolerance also tests the phase: a 10 Hz sine of amplitude 10 moves by up to about
    // 2.5 between neighbouring samples, so a shift of one sample would far exceed 0.05.
    for (std::size_t i = 500; i < 4500; ++i) ASSERT_NEAR(out[i], clean[i], 0.05) << i;
    EXPECT_EQ(impulseSettlingLength({1, 0, 0}, {1, 0, 0}, 100000), 0);  // a pure gain settles at once
}

// The excluded indexes are set to an empty list, which means that nothing is excluded. Leaving
// them unset would be different: the exclusion labels would then decide, as the legacy case below
// shows.
PreprocessingReferenceSettings reference(PreprocessingReferenceMethod method,
                                         std::vector<std::int64_t> channels = {}) {
    PreprocessingReferenceSettings s;
    s.method = method;
    s.referenceChannelIndexes = std::move(channels);
    s.excludedChannelIndexes = std::vector<std::int64_t>{};
    return s;
}

TEST(PreviewChain, ReferenceRefusalsAndResults) {
    const std::vector<SignalTrace> three = {trace(0, "Fz", {1, 2, 3}), trace(1, "Cz", {3, 4, 5}),
                                            trace(2, "Pz", {5, 6, 10})};
    // The average is taken sample by sample. Over the three channels it is 3, 4 and 6, so Pz
    // becomes 5 - 3, 6 - 4 and 10 - 6, that is 2, 2 and 4.
    const auto car = previewRereference(three, reference(PreprocessingReferenceMethod::commonAverage));
    ASSERT_EQ(car.afterTraces.size(), 3u);
    EXPECT_EQ(car.afterTraces[0].label, "Fz-Avg");
    EXPECT_EQ(car.afterTraces[2].samples, (std::vector<double>{2, 2, 4}));
    EXPECT_EQ(car.warnings, std::vector<std::string>{std::string(previewTexts::rereferenced)});

    // The average of one channel is the channel itself, and subtracting it would leave zeros. The
    // result is therefore no traces, with the same single warning as the successful run; a caller
    // has to look at the traces to tell the two apart.
    const auto lone = previewRereference({three[0]}, reference(PreprocessingReferenceMethod::commonAverage));
    EXPECT_TRUE(lone.afterTraces.empty());
    EXPECT_EQ(lone.warnings, std::vector<std::string>{std::string(previewTexts::rereferenced)});

    // Channel 1 is still available as a reference, but the request also names the excluded channel
    // 2. The whole request is refused rather than carried out with the remaining half of the
    // reference.
    auto excludedRef = reference(PreprocessingReferenceMethod::selectedChannels, {1, 2});
    excludedRef.excludedChannelIndexes = std::vector<std::int64_t>{2};
    const auto missing = previewRereference(three, excludedRef);
    EXPECT_TRUE(missing.afterTraces.empty());
    EXPECT_EQ(missing.warnings, std::vector<std::string>{std::string(previewTexts::referenceChannelMissing)});
    // The reference is the mean of Fz and Cz, 2, 3 and 4, which leaves 3, 3 and 6 for Pz.
    const auto mastoid =
        previewRereference(three, reference(PreprocessingReferenceMethod::linkedMastoids, {0, 1}));
    EXPECT_EQ(mastoid.afterTraces[2].label, "Pz-Ref");
    EXPECT_EQ(mastoid.afterTraces[2].samples, (std::vector<double>{3, 3, 6}));

    auto broken = three;
    // The gap is in Cz while the reference handed over is Fz, which is complete. One missing
    // sample among the traces is still enough to refuse the preview, for each method in the list.
    broken[1].samples[1] = kNaN;
    for (auto method : allPreprocessingReferenceMethods) {
        const auto r = previewRereference(broken, reference(method, {0}));
        EXPECT_TRUE(r.afterTraces.empty());
        EXPECT_EQ(r.warnings, std::vector<std::string>{std::string(previewTexts::referenceUnavailable)});
    }

    auto legacy = reference(PreprocessingReferenceMethod::commonAverage);
    // With the index list unset, the labels are used instead. They match without regard to case,
    // so FZ removes Fz and two traces remain.
    legacy.excludedChannelIndexes.reset();
    legacy.excludedChannelLabels = {"FZ"};
    EXPECT_EQ(previewRereference(three, legacy).afterTraces.size(), 2u);
    auto twins = three;
    // Now Fz and fz both match the label FZ. It cannot be told which one was meant, so nothing is
    // re-referenced and the warning says why.
    twins[1].label = "fz";
    const auto ambiguous = previewRereference(twins, legacy);
    EXPECT_TRUE(ambiguous.afterTraces.empty());
    EXPECT_EQ(ambiguous.warnings, std::vector<std::string>{std::string(previewTexts::ambiguousExclusions)});
}

TEST(PreviewChain, RebuiltChannelsReceiveButDoNotFormTheReference) {
    const std::vector<SignalTrace> traces = {trace(0, "Fz", {1, 2, 3}), trace(1, "Cz", {3, 4, 5}),
                                             trace(2, "Pz", {100, 200, 300})};
    // The third argument holds the indexes of rebuilt channels. Pz is left out of the mean, which
    // is 2, 3 and 4, but that mean is still subtracted from it: 100 - 2 = 98. With Pz included the
    // first mean would be about 34.7.
    const auto r = previewRereference(traces, reference(PreprocessingReferenceMethod::commonAverage), {2});
    ASSERT_EQ(r.afterTraces.size(), 3u);
    EXPECT_EQ(r.afterTraces[0].label, "Fz-Avg");
    EXPECT_EQ(r.afterTraces[0].samples, (std::vector<double>{-1, -1, -1}));  // mean of Fz and Cz only
    // A rebuilt channel keeps its plain label, while Fz gains the suffix.
    EXPECT_EQ(r.afterTraces[2].label, "Pz");
    EXPECT_EQ(r.afterTraces[2].samples, (std::vector<double>{98, 197, 296}));
    // Keeping the current reference ignores the set.
    const auto keep = previewRereference(traces, reference(PreprocessingReferenceMethod::keepCurrent), {2});
    EXPECT_EQ(keep.afterTraces.size(), 3u);
    EXPECT_TRUE(keep.warnings.empty());
}

TEST(PreviewComparison, WhichChannelsArePreviewed) {
    EXPECT_EQ(previewComparison({trace(0, "Fz", sine(64, 5, 100))}, {}), PreprocessingComparisonSummary{});
    std::vector<SignalTrace> before;
    std::vector<SignalTrace> after;
    for (int i = 0; i < 5; ++i) {
        before.push_back(trace(i, "C" + std::to_string(i), sine(1000, 5 + i, 100)));
        after.push_back(before.back());
    }
    after[0].channelIndex = 9;  // no raw trace
    auto s = previewComparison(before, after);
    // The first processed trace has no raw partner, which leaves four pairs, C1 to C4. The trace
    // preview takes three of them at 160 points each, and the band changes take two with six bands
    // each.
    EXPECT_EQ(s.beforeTracePreview.size(), 3u * 160u);
    EXPECT_EQ(s.bandPowerChanges.size(), 2u * 6u);
    EXPECT_EQ(s.afterPSD.front().channelLabel, "C1");
    EXPECT_EQ(s.afterPSD.front().unit, "uV²/Hz");
    for (const auto& c : s.bandPowerChanges) EXPECT_EQ(c.validity->algorithmVersion, "research-integrity-2");

    // C3 is not among the two channels that get spectra, yet its gap empties the whole summary and
    // not just its own part.
    before[3].samples[5] = kNaN;  // the whole before list fails its conversion
    EXPECT_EQ(previewComparison(before, after), PreprocessingComparisonSummary{});

    const auto points = tracePreviewPoints(trace(0, "Fz", sine(1000, 5, 100)));
    ASSERT_EQ(points.size(), 160u);
    EXPECT_DOUBLE_EQ(points.front().timeSeconds, 2);
    // Thinning 1000 samples to 160 points keeps both ends: the last point is sample 999, at 2 +
    // 999 / 100 s.
    EXPECT_DOUBLE_EQ(points.back().timeSeconds, 2 + 9.99);
    EXPECT_EQ(points.front().channelID, "channel-0");
    EXPECT_EQ(tracePreviewPoints(trace(0, "Fz", {7})).size(), 1u);

    // Seven samples are too few for a spectrum. The band changes are still listed, 2 channels
    // times 6 bands, with power 0 and a reason, so a reader must check the validity before
    // trusting a 0.
    const std::vector<SignalTrace> shortOnes = {trace(0, "A", sine(7, 5, 100)),
                                                trace(1, "B", sine(7, 5, 100))};
    s = previewComparison(shortOnes, shortOnes);
    EXPECT_TRUE(s.beforePSD.empty());
    ASSERT_EQ(s.bandPowerChanges.size(), 12u);
    for (const auto& c : s.bandPowerChanges) {
        EXPECT_EQ(c.beforePower, 0);
        EXPECT_EQ(c.validity->reason, "No spectrum");
    }
}

TEST(PreviewComparison, BandChangeValidity) {
    const AnalysisResultValidity valid{"valid", std::nullopt, "x"};
    const AnalysisResultValidity gone{"unavailable", "Band above Nyquist.", "x"};
    const auto alpha = PowerSpectrumFrequencyBand::alpha;
    // A power of 0 before leaves no base for a percentage. The change stays valid and the
    // percentage is unset, so it must be tested before it is read. From 4 to 5 it is (5 - 4) / 4,
    // or 25 %.
    auto c = bandPowerChange(alpha, {{alpha, 0, 0, valid, valid}}, {{alpha, 5, 0, valid, valid}}, "Fz",
                             "channel-0");
    EXPECT_EQ(c.validity->status, "valid");
    EXPECT_FALSE(c.percentChange);
    c = bandPowerChange(alpha, {{alpha, 4, 0, valid, valid}}, {{alpha, 5, 0, valid, valid}}, "Fz",
                        "channel-0");
    EXPECT_DOUBLE_EQ(*c.percentChange, 25);
    // An unavailable side makes the change unavailable and hands on its reason, but the measured
    // power of 4 is still reported.
    c = bandPowerChange(alpha, {{alpha, 4, 0, gone, valid}}, {{alpha, 5, 0, valid, valid}}, "Fz",
                        "channel-0");
    EXPECT_EQ(c.validity->status, "unavailable");
    EXPECT_EQ(c.validity->reason, "Band above Nyquist.");
    EXPECT_EQ(c.beforePower, 4);
    EXPECT_EQ(c.unit, "uV²");
}

TEST(PreviewComparison, RebasedOnTheRawWindowMatchesByIdentity) {
    const std::vector<SignalTrace> raw = {trace(0, "Fz", sine(200, 5, 100)),
                                          trace(1, "Cz", sine(200, 6, 100)),
                                          trace(2, "Pleth", sine(200, 1, 100))};
    PreprocessingPreviewResult stage =
        previewRereference({raw[0], raw[1]}, reference(PreprocessingReferenceMethod::commonAverage));
    // The copy keeps channel index 0, so matching by index alone would pair it with Fz. The
    // derived ID is what sets it apart.
    SignalTrace derived = raw[0];
    derived.derivedChannelID = "FZ-CZ";
    stage.afterTraces.push_back(derived);
    const auto r = rebasedOnRaw(stage, raw);
    // The before list becomes the full raw window, including Pleth, which the stage did not
    // receive.
    EXPECT_EQ(r.beforeTraces, raw);
    EXPECT_EQ(r.afterTraces, stage.afterTraces);
    EXPECT_EQ(r.warnings, stage.warnings);
    // Fz-Avg and Cz-Avg find their raw traces; the derived one matches nothing.
    EXPECT_EQ(r.comparison.beforeTracePreview.size(), 2u * 160u);
    EXPECT_EQ(r.comparison.afterTracePreview.front().channelLabel, "Fz-Avg");
    PreprocessingPreviewResult empty;
    empty.warnings = {"w"};
    const auto none = rebasedOnRaw(empty, raw);
    EXPECT_EQ(none.beforeTraces, raw);
    EXPECT_TRUE(none.afterTraces.empty());
    EXPECT_EQ(none.comparison, PreprocessingComparisonSummary{});
}

TEST(PreviewComparison, PairedTopomaps) {
    ScalpBandPowerTopomap raw;
    raw.band = PowerSpectrumFrequencyBand::alpha;
    raw.unit = "uV²";
    raw.recognizedLabels = {"Fz", "Cz"};
    raw.skippedLabels = {"X2"};
    raw.warnings = {"a", "b"};
    raw.points = {{"Fz", 0, 0.5, 4, 0}, {"Cz", 0, 0, 6, 1}, {"Old", 1, 1, 2, std::nullopt}};
    ScalpBandPowerTopomap processed = raw;
    processed.skippedLabels = {"X1", "X2"};
    processed.warnings = {"b", "c"};
    // Fz has no processed point, and Cz has two, of which the first counts. The differences are
    // processed minus raw: 9 - 6 = 3 for Cz and 1 - 2 = -1 for Old, which pairs up even without a
    // channel index.
    processed.points = {{"Cz", 0, 0, 9, 1}, {"Old", 1, 1, 1, std::nullopt}, {"Cz", 0, 0, 100, 1}};
    ScalpBandPowerTopomap beta = processed;
    beta.band = PowerSpectrumFrequencyBand::beta;

    // Beta comes first in the list, so the partner has to be found by its band and not by its
    // place.
    const auto p = pairTopomaps(raw, {beta, processed}, "Run 1");
    ASSERT_TRUE(p.processedMap);
    EXPECT_EQ(p.processedMap->band, PowerSpectrumFrequencyBand::alpha);
    const auto& d = *p.differenceMap;
    EXPECT_EQ(d.dataSourceLabel, "Processed - Raw");
    // Skipped labels and warnings are merged from both maps without duplicates: X2 and b occur in
    // both but are listed once.
    EXPECT_EQ(d.skippedLabels, (std::vector<std::string>{"X1", "X2"}));
    EXPECT_EQ(d.warnings, (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_EQ(d.points.size(), 2u);
    EXPECT_EQ(d.points[0].value, 3);  // the first processed point of a key
    EXPECT_EQ(d.points[1].value, -1);
    EXPECT_EQ(p.provenanceSummary,
              (std::vector<std::string>{"recognized=Fz", "recognized=Cz", "processedLabel=Run 1"}));

    // Without a processed map of the same band the difference map still exists, with no points in
    // it, so callers must not take its presence as a sign of data.
    const auto alone = pairTopomaps(raw, {beta}, "Run 1");
    EXPECT_FALSE(alone.processedMap);
    ASSERT_TRUE(alone.differenceMap);
    EXPECT_TRUE(alone.differenceMap->points.empty());
}

}  // namespace
