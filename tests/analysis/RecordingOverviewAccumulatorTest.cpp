/*
 * Feeds small synthetic traces through a plan and checks the spectral sums that build up window by
 * window, then the finished analysis made from them. The helpers supply traces and plans,
 * referenceDensity gives an independent answer for one window, and filled drives an accumulator
 * through a plan's pieces. An accumulator is built from a plan and traces, fed by accumulate with
 * a window range and the chunk's sample offset, and then read through sums, windowCounts or
 * makeAnalysis. The sums are laid out as trace, then column, then bin, and the index arithmetic in
 * the tests relies on that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "spectral/SpectrumCore.h"
#include "analysis/overview/RecordingOverviewAccumulator.h"
#include "model/trace/ScientificSignalError.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

// Already in microvolts with a scale of 1, so expected powers can be computed from the samples as
// they stand.
SignalTrace trace(int index, std::string label, std::vector<double> samples, double rate = 256) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = rate;
    t.samples = std::move(samples);
    t.unit = "uV";
    t.originalUnit = "uV";
    t.unitScaleToMicrovolts = 1;
    return t;
}

// The constant 3 gives the signal a mean that has to be removed before windowing; left in, it
// would leak into the lowest bins. Sample i depends only on i, so a shorter call yields a prefix
// of a longer one.
std::vector<double> sine(std::int64_t n, double hz, double rate = 256, double amplitude = 10) {
    std::vector<double> x(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        x[static_cast<std::size_t>(i)] =
            amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate) + 3;
    return x;
}

// Plans one unbroken stretch from sample 0 whose range is exactly its length. The row count covers
// output rows, so 19 channels with an average need 20.
RecordingOverviewPlan planOf(std::int64_t samples, std::int64_t rows, double low = 0.5, double high = 30,
                             double rate = 256) {
    const double seconds = static_cast<double>(samples) / rate;
    return RecordingOverviewPlan::make({{0, samples, seconds}}, rows, kRecordingOverviewColumnCap,
                                       kRecordingOverviewValueLimit, rate, 0, seconds, low, high);
}

// The one-sided density of one window straight from the definition: mean removed, symmetric
// Hann, |X_k|² doubled except at DC and Nyquist, over Σw² × fs.
std::vector<double> referenceDensity(std::span<const double> x, double rate) {
    const auto n = static_cast<std::int64_t>(x.size());
    const std::vector<double> w = hannWindow(n);
    double mean = 0;
    for (const double v : x) mean += v;
    mean /= static_cast<double>(n);
    std::vector<double> y(x.size());
    double u = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        y[i] = (x[i] - mean) * w[i];
        // The sum of squared weights is the power the window lets through; dividing by it and the
        // rate turns the periodogram into a density.
        u += w[i] * w[i];
    }
    std::vector<double> p = directPeriodogram(y);
    for (std::size_t k = 0; k < p.size(); ++k) {
        p[k] /= u * rate;
        // Doubling folds in the negative frequencies. DC and Nyquist have no mirror bin: for 512
        // samples, bins 1 to 255 are doubled and bins 0 and 256 are not.
        if (k > 0 && static_cast<std::int64_t>(k) < n / 2) p[k] *= 2;
    }
    return p;
}

TEST(RecordingOverviewPeriodogram, RefusesImpossibleSetups) {
    // The arguments are window length, lowest bin, highest bin and rate, with the highest bin
    // included. A 512-sample window ends at bin 256, so 257 is refused below while 256 is
    // accepted.
    EXPECT_EQ(RecordingOverviewPeriodogram::make(2, 0, 1, 256), nullptr);
    EXPECT_EQ(RecordingOverviewPeriodogram::make(48, 0, 10, 256), nullptr);
    EXPECT_EQ(RecordingOverviewPeriodogram::make(512, 0, 257, 256), nullptr);
    EXPECT_EQ(RecordingOverviewPeriodogram::make(512, -1, 10, 256), nullptr);
    EXPECT_NE(RecordingOverviewPeriodogram::make(512, 0, 256, 256), nullptr);
    RecordingOverviewPlan plan = planOf(2048, 1);
    // The plan is made valid and then altered, so the refusal has to come from the accumulator's
    // constructor and not from the planner.
    plan.windowSamples = 48;
    try {
        RecordingOverviewAccumulator(plan, {trace(0, "Cz", {})});
        FAIL() << "made";
    } catch (const ScientificSignalError& e) {
        EXPECT_NE(std::string(e.what()).find("no FFT for 48-sample windows"), std::string::npos) << e.what();
    }
}

TEST(RecordingOverviewPeriodogram, MatchesTheDefinitionIncludingDCAndNyquist) {
    // Bins are 0.5 Hz apart, so 37.25 Hz falls at 74.5, halfway between two bins. The power
    // spreads over neighbouring bins, which gives the comparison more than a single peak to match.
    const std::vector<double> x = sine(512, 37.25);
    const std::vector<double> expected = referenceDensity(x, 256);
    auto whole = RecordingOverviewPeriodogram::make(512, 0, 256, 256);
    // Bins 0 to 256 make 257 values. They start at zero because add accumulates into the buffer it
    // is given.
    std::vector<double> sums(257, 0.0);
    whole->add(x, sums);
    // The tolerance grows with the expected value but never drops below 1e-9, so bins with almost
    // no power do not demand a tiny absolute error.
    for (std::size_t k = 0; k < sums.size(); ++k)
        EXPECT_NEAR(sums[k], expected[k], 1e-9 * (1 + expected[k])) << k;
    // Only the plan's bins are kept.
    auto band = RecordingOverviewPeriodogram::make(512, 1, 60, 256);
    std::vector<double> kept(60, 0.0);
    band->add(x, kept);
    // The band starts at bin 1, so kept[k] holds bin k + 1 of the whole spectrum.
    for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_DOUBLE_EQ(kept[k], sums[k + 1]);
}

TEST(RecordingOverviewAccumulator, ConstantAddsNothingAndASinePeaksAtItsBin) {
    const std::int64_t n = 256 * 8;
    const RecordingOverviewPlan plan = planOf(n, 2);
    // 7.5 and its sum over a window are exact in binary, so removing the mean leaves zeros rather
    // than rounding residue.
    const std::vector<SignalTrace> traces{trace(0, "flat", std::vector<double>(n, 7.5)),
                                          trace(1, "sine", sine(n, 5))};
    RecordingOverviewAccumulator acc(plan, traces);
    // The accumulator keeps the trace descriptions without their samples; accumulate is handed the
    // samples again on each call.
    EXPECT_TRUE(acc.traces()[0].samples.empty());
    const auto& piece = plan.pieces[0];
    // The window range is half open, and the last argument is the piece sample at which the
    // traces' first sample lies, here 0.
    acc.accumulate(traces, piece, 0, std::int64_t(piece.windowStarts.size()), 0);
    const auto C = static_cast<std::size_t>(plan.columnCount);
    const auto F = static_cast<std::size_t>(plan.binCount());
    // The flat trace is row 0, so its columns and bins fill the first C * F sums.
    for (std::size_t i = 0; i < C * F; ++i) EXPECT_NEAR(acc.sums()[i], 0, 1e-20);
    // 5 Hz is bin 10, stored at k = 9.
    const auto first = acc.sums().begin() + static_cast<std::ptrdiff_t>(C * F);
    // Searches column 0 of the second trace. The plan's lowest bin is 1, hence index 9 for bin 10.
    EXPECT_EQ(std::max_element(first, first + static_cast<std::ptrdiff_t>(F)) - first, 9);
    // A window counts once, not once per trace: two traces are fed here, yet the total equals the
    // number of window starts.
    EXPECT_EQ(acc.completedWindows(), std::int64_t(piece.windowStarts.size()));
    std::int64_t counted = 0;
    for (const auto c : acc.windowCounts()) counted += c;
    EXPECT_EQ(counted, acc.completedWindows());
}

TEST(RecordingOverviewAccumulator, AWindowATraceDoesNotHoldIsSkippedButCounted) {
    const std::int64_t n = 256 * 4;
    const RecordingOverviewPlan plan = planOf(n, 1);
    const auto& piece = plan.pieces[0];  // windows at 0, 256, 512
    ASSERT_EQ(piece.windowStarts.size(), 3U);
    const std::vector<SignalTrace> full{trace(0, "Cz", sine(n, 10))};
    // The window at 512 needs samples up to 1023. With 1023 samples the last index is 1022, so
    // that window alone does not fit.
    const std::vector<SignalTrace> short1{trace(0, "Cz", sine(n - 1, 10))};
    RecordingOverviewAccumulator a(plan, full), b(plan, full);
    a.accumulate(full, piece, 0, 2, 0);
    b.accumulate(short1, piece, 0, 3, 0);
    // Feeding two windows in full or three with the last one skipped must give the same sums; the
    // skipped window adds no partial power.
    EXPECT_EQ(a.sums(), b.sums());
    EXPECT_EQ(b.completedWindows(), 3);
    // The 4 s range has two 2 s columns. The window centres are 1, 2 and 3 s, so the first column
    // gets one window and the second two, the skipped one included.
    EXPECT_EQ(b.windowCounts(), (std::vector<std::int64_t>{1, 2}));
    // A chunk that starts later holds the window at its offset.
    RecordingOverviewAccumulator c(plan, full);
    const std::vector<SignalTrace> tail{
        trace(0, "Cz", std::vector<double>(full[0].samples.begin() + 256, full[0].samples.end()))};
    // The tail begins at piece sample 256, so windows 1 and 2, which start at 256 and 512, are
    // read at indexes 0 and 256 of the chunk.
    c.accumulate(tail, piece, 1, 3, 256);
    RecordingOverviewAccumulator d(plan, full);
    d.accumulate(full, piece, 1, 3, 0);
    EXPECT_EQ(c.sums(), d.sums());
}

TEST(RecordingOverviewAccumulator, CancellationKeepsCountsUnchanged) {
    const std::int64_t n = 256 * 4;
    const RecordingOverviewPlan plan = planOf(n, 2);
    const std::vector<SignalTrace> traces{trace(0, "A", sine(n, 10)), trace(1, "B", sine(n, 12))};
    RecordingOverviewAccumulator acc(plan, traces);
    CancellationSource source;
    // Cancelled before the call, so accumulate must notice the token before it records any window.
    source.cancel();
    EXPECT_THROW(acc.accumulate(traces, plan.pieces[0], 0, 3, 0, source.token()), CancelledError);
    EXPECT_EQ(acc.completedWindows(), 0);
    EXPECT_EQ(acc.windowCounts(), (std::vector<std::int64_t>{0, 0}));
}

// Runs a whole plan through a new accumulator, one call per piece. Window starts count from the
// piece's first sample, so each trace is cut to the piece and passed with offset 0. Every trace
// must reach to the end of the last piece that has windows, or the cut would run past its samples.
RecordingOverviewAccumulator filled(const std::vector<SignalTrace>& traces,
                                    const RecordingOverviewPlan& plan) {
    RecordingOverviewAccumulator acc(plan, traces);
    for (const auto& piece : plan.pieces)
        if (!piece.windowStarts.empty()) {
            std::vector<SignalTrace> slice;
            for (const auto& t : traces) {
                // The whole trace is copied first so the slice keeps its label, index, rate and
                // units; only the samples are replaced.
                SignalTrace s = t;
                const auto from = static_cast<std::ptrdiff_t>(piece.firstSample);
                s.samples.assign(t.samples.begin() + from, t.samples.begin() + from + piece.sampleCount);
                slice.push_back(std::move(s));
            }
            acc.accumulate(slice, piece, 0, std::int64_t(piece.windowStarts.size()), 0);
        }
    return acc;
}

TEST(RecordingOverviewAccumulator, AssemblyOfGridRowsAndBounds) {
    const std::int64_t n = 256 * 60;
    std::vector<SignalTrace> traces;
    for (int i = 0; i < 19; ++i)
        traces.push_back(trace(i, "X" + std::to_string(i), sine(n, 3 + i, 256, 5 + i)));
    traces[0].samples.assign(static_cast<std::size_t>(n), 2.0);  // flat
    traces[7].channelIndex = 7;
    // A derived ID takes the place of the index-based row ID, as the checks on rows 4 and 8 show.
    traces[3].derivedChannelID = "bipolar-3";
    const RecordingOverviewPlan plan = planOf(n, 20);
    const RecordingOverviewAccumulator acc = filled(traces, plan);
    Recording recording = testing::minimalRecording();
    recording.durationSeconds = 60;
    // The final 3 is the chunk count to report. It is passed through to the parameters, although
    // filled made a single accumulate call.
    const RecordingOverviewAnalysis a = acc.makeAnalysis(
        recording, traces, std::nullopt, AnalysisDataSourceSnapshot::raw(), {"loader note"}, 3);

    ASSERT_EQ(a.rows.size(), 20U);
    EXPECT_EQ(a.rows[0].id, "average");
    EXPECT_EQ(a.rows[0].label, "Average of 19 channels");
    EXPECT_EQ(a.rows[0].kind, RecordingOverviewRowKind::average);
    EXPECT_EQ(a.rows[0].memberLabels->size(), 19U);
    EXPECT_FALSE(a.rows[1].groupID);
    // The average is row 0, so trace t becomes row t + 1: trace 7 is row 8.
    EXPECT_EQ(a.rows[8].id, "channel-7");
    EXPECT_EQ(a.rows[4].id, "bipolar-3");
    EXPECT_EQ(a.rows[4].derivedChannelID, "bipolar-3");
    EXPECT_EQ(a.rows[1].originalUnit, "uV");
    ASSERT_TRUE(a.hasCompleteGrid());
    const std::size_t C = a.columns.size(), F = a.frequencies.size();
    EXPECT_EQ(C, 30U);
    for (std::size_t c = 0; c < C; ++c)
        for (std::size_t k = 0; k < F; ++k) {
            double mean = 0;
            for (std::size_t t = 0; t < 19; ++t) {
                // Sums become mean power on division by the column's window count. The sums have
                // no average row, so trace t here matches output row 1 + t.
                const double channel = acc.sums()[(t * C + c) * F + k] / double(a.columns[c].windowCount);
                // Exact equality holds because both sides divide in double and round to float
                // once.
                EXPECT_EQ(a.power.values[((1 + t) * C + c) * F + k], static_cast<float>(channel));
                mean += channel;
            }
            // The mean is taken over power in double before rounding; averaging decibels would
            // give another value.
            EXPECT_FLOAT_EQ(a.power.values[c * F + k], static_cast<float>(mean / 19));
        }
    // The flat channel: -180 dB everywhere, both bounds -180, one warning after the loader's.
    EXPECT_EQ(a.rows[1].lowerDB, -180);
    EXPECT_EQ(a.rows[1].upperDB, -180);
    ASSERT_GE(a.warnings.size(), 2U);
    EXPECT_EQ(a.warnings[0], "loader note");
    EXPECT_EQ(
        a.warnings[1],
        "X0: no power between 0.5 and 30 Hz (a flat signal); it is drawn at the bottom of the colour scale.");
    // The flat channel has equal bounds, but the scale shared by all rows must still have a
    // nonzero span.
    EXPECT_TRUE(a.sharedLowerDB && a.sharedUpperDB && *a.sharedLowerDB < *a.sharedUpperDB);

    const RecordingOverviewParameters& p = a.parameters;
    EXPECT_EQ(p.grouping, "none");
    EXPECT_EQ(p.chunkCount, 3);
    EXPECT_EQ(p.windowCount, plan.windowCount());
    EXPECT_EQ(p.windowSamples, 512);
    EXPECT_EQ(p.fftLength, 512);
    EXPECT_DOUBLE_EQ(p.frequencyResolution, 0.5);
    EXPECT_DOUBLE_EQ(p.recordedSeconds, 60);
    EXPECT_DOUBLE_EQ(p.noDataSeconds, 0);
    EXPECT_EQ(p.montageReferenceState, "Original / no reference transform");
    EXPECT_EQ(p.analyzedChannelLabels.size(), 19U);
    EXPECT_TRUE(p.psdUnitMetadata);
    EXPECT_EQ(
        p.summaryRowsDefinition,
        "The mean of every channel's power at each time and frequency (power averaged, then shown in dB); "
        "then each channel");
}

TEST(RecordingOverviewAccumulator, EmptyColumnsStayZeroAndMoveNoPercentile) {
    // Two stretches with 20 s of gap between them; the gap's columns have no window.
    const double rate = 256;
    // The sine runs on through the gap, so a window that strayed into it would show up as power.
    std::vector<double> x = sine(256 * 60, 6);
    // The three numbers are first sample, sample count and end time: the second stretch starts at
    // sample 10240 (40 s), lasts 20 s and ends at 60 s.
    const std::vector<RecordingOverviewStretch> stretches{{0, 256 * 20, 20}, {256 * 40, 256 * 20, 60}};
    const RecordingOverviewPlan plan = RecordingOverviewPlan::make(
        stretches, 1, kRecordingOverviewColumnCap, kRecordingOverviewValueLimit, rate, 0, 60, 0.5, 30);
    const RecordingOverviewAccumulator acc = filled({trace(0, "Cz", x)}, plan);
    Recording recording = testing::minimalRecording();
    recording.durationSeconds = 60;
    recording.recordedSegments = std::vector<RecordedSegment>{{0, 20, 0, 20}, {20, 20, 40, 20}};
    const RecordingOverviewAnalysis a =
        acc.makeAnalysis(recording, {}, std::nullopt, AnalysisDataSourceSnapshot::raw(), {}, 2);
    const std::size_t F = a.frequencies.size();
    std::vector<float> filledDB;
    for (std::size_t c = 0; c < a.columns.size(); ++c) {
        const bool inGap = a.columns[c].startSeconds >= 20 && a.columns[c].endSeconds <= 40;
        if (inGap) {
            EXPECT_EQ(a.columns[c].windowCount, 0) << c;
        }
        for (std::size_t k = 0; k < F; ++k) {
            const float v = a.power.values[c * F + k];
            if (a.columns[c].windowCount == 0) {
                EXPECT_EQ(v, 0.0F);
            } else {
                // Empty columns are left out on purpose. Ten of the 30 columns lie in the gap, and
                // their zeros at the -180 dB floor would pull the 5th percentile down to it.
                filledDB.push_back(static_cast<float>(recordingOverviewDecibels(v)));
            }
        }
    }
    // sortedPercentile needs ascending input.
    std::sort(filledDB.begin(), filledDB.end());
    // With a single row, the row's own bounds and the shared bounds come from the same values, so
    // one can be checked against each percentile.
    EXPECT_DOUBLE_EQ(*a.rows[0].lowerDB, *sortedPercentile(filledDB, 5));
    EXPECT_DOUBLE_EQ(*a.sharedUpperDB, *sortedPercentile(filledDB, 95));
    ASSERT_EQ(a.gaps.size(), 1U);
    EXPECT_EQ(a.gaps[0], (RecordingGap{20, 20}));
    EXPECT_EQ(a.parameters.grouping, "none");
    EXPECT_EQ(a.parameters.summaryRowsDefinition, "One channel: its own row");
    EXPECT_EQ(
        a.warnings.at(0),
        "This range has 1 gap (20 s without data). Their columns are blank and marked No data; nothing is "
        "interpolated and no window crosses a gap.");
}

TEST(RecordingOverviewAccumulator, Percentiles) {
    const std::vector<float> five{1, 2, 3, 4, 5};
    // The position is the fraction times n - 1, with linear interpolation: 0.05 × 4 = 0.2 gives
    // 1.2, and 0.95 × 4 = 3.8 gives 4.8. One value answers for any percentile, and an empty list
    // gives nullopt.
    EXPECT_DOUBLE_EQ(*sortedPercentile(five, 5), 1.2);
    EXPECT_DOUBLE_EQ(*sortedPercentile(five, 95), 4.8);
    const std::vector<float> one{-7};
    EXPECT_DOUBLE_EQ(*sortedPercentile(one, 5), -7);
    EXPECT_DOUBLE_EQ(*sortedPercentile(one, 95), -7);
    EXPECT_EQ(sortedPercentile({}, 5), std::nullopt);
}

}  // namespace
}  // namespace nevo
