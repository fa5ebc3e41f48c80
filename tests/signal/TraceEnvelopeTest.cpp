#include "signal/TraceEnvelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nevo {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

SignalTrace flatTrace(double rate, std::size_t count, double start = 0, double value = 0) {
    SignalTrace t;
    t.label = "Fz";
    t.unit = "uV";
    t.sampleRate = rate;
    t.startTime = start;
    t.samples.assign(count, value);
    return t;
}

// Two recorded pieces of one trace: [0, 4) s and [6, 10) s at `rate`.
SignalTrace gappedTrace(double rate) {
    SignalTrace t = flatTrace(rate, static_cast<std::size_t>(8 * rate));
    t.pieces = std::vector<SignalTracePiece>{{0, 0, 0}, {static_cast<std::int64_t>(4 * rate), 6, 0}};
    return t;
}

TEST(TraceEnvelopeTest, OneSampleSpikeSurvivesIntoItsColumn) {
    // 10 s at 2 kHz over 940 columns: about 21 samples per column. Thinning to two points per
    // column would step over the spike at sample 12345; the envelope keeps it.
    SignalTrace t = flatTrace(2000, 20000);
    t.samples[12345] = 480;
    t.samples[19999] = -300;  // the last sample of the window lands in the last column
    TraceEnvelopeBuilder builder;
    const TraceEnvelope& e = builder.build(t, 0, 10, 940);
    ASSERT_EQ(e.form, TraceEnvelope::Form::columns);
    ASSERT_EQ(e.runCount(), 1u);
    ASSERT_EQ(e.columns.size(), 940u);
    const int spikeColumn = static_cast<int>(12345.0 / 20000 * 940);
    for (const TraceEnvelopeColumn& c : e.columns) {
        EXPECT_EQ(c.maximum, c.column == spikeColumn ? 480 : 0) << c.column;
        EXPECT_EQ(c.minimum, c.column == 939 ? -300 : 0) << c.column;
    }
    EXPECT_EQ(e.columns[939].last, -300);

    // Drawn at 100 uV per 30 points negative up in a 120-point canvas: the spike's column
    // reaches the bottom clamp, its neighbours stay on the mid line.
    TraceVerticalScale::Row row;
    row.calibratedHalfHeightPoints = 30;
    row.canvasHeight = 120;
    const TraceVerticalScale scale = TraceVerticalScale::forRow(t, row);
    std::vector<TracePathPoint> points;
    std::vector<std::size_t> runs;
    tracePath(e, scale, 1.0, points, runs);
    ASSERT_EQ(points.size(), 4 * 940u);
    double lowest = 0;
    for (const TracePathPoint& p : points) lowest = std::max(lowest, p.y);
    EXPECT_EQ(lowest, 119);
    EXPECT_EQ(points[4 * spikeColumn + 2].y, 119);
    EXPECT_EQ(points[4 * spikeColumn + 2].x, spikeColumn + 0.5);
    EXPECT_EQ(points[4 * (spikeColumn + 1)].y, 60);
}

TEST(TraceEnvelopeTest, ColumnsKeepFirstLastAndRangeInSampleOrder) {
    SignalTrace t = flatTrace(10, 10);
    t.samples = {5, -2, 7, 1, 0, 0, 0, 0, 3, 4};
    TraceEnvelopeBuilder builder;
    const TraceEnvelope& e = builder.build(t, 0, 1, 2);  // five samples per column
    ASSERT_EQ(e.columns.size(), 2u);
    EXPECT_EQ(e.columns[0], (TraceEnvelopeColumn{0, 5, -2, 7, 0}));
    EXPECT_EQ(e.columns[1], (TraceEnvelopeColumn{1, 0, 0, 4, 4}));
}

TEST(TraceEnvelopeTest, GapsBreakTheRunInBothForms) {
    TraceEnvelopeBuilder builder;
    // Dense: 100 Hz over 100 columns; sparse: 5 Hz, 50 samples in 200 columns.
    for (const auto& [rate, columns, form] : {std::tuple{100.0, 100, TraceEnvelope::Form::columns},
                                              std::tuple{5.0, 200, TraceEnvelope::Form::polyline}}) {
        const TraceEnvelope& e = builder.build(gappedTrace(rate), 0, 10, columns);
        ASSERT_EQ(e.form, form);
        ASSERT_EQ(e.runCount(), 2u) << rate;
        const double gapFrom = 0.4 * columns, gapTo = 0.6 * columns;
        if (form == TraceEnvelope::Form::columns) {
            EXPECT_EQ(e.columns[e.runEnd(0) - 1].column, 39);
            EXPECT_EQ(e.columns[e.runStarts[1]].column, 60);
            for (const TraceEnvelopeColumn& c : e.columns)
                EXPECT_FALSE(c.column >= gapFrom && c.column < gapTo) << c.column;
        } else {
            EXPECT_EQ(e.samples[e.runStarts[1]].x, 120);
            for (const TraceEnvelopeSample& s : e.samples) EXPECT_FALSE(s.x >= gapFrom && s.x < gapTo) << s.x;
        }
    }
}

TEST(TraceEnvelopeTest, NonFiniteSamplesBreakTheRunAndNeverReachTheBounds) {
    struct Case {
        const char* name;
        std::vector<double> samples;
        std::size_t runs;
    };
    const std::vector<Case> cases = {
        {"NaN inside a column", {1, 2, nan, 3, 4, 5, 6, 7}, 2},
        {"infinity", {1, inf, -inf, 3, 4, 5, 6, 7}, 2},
        {"leading NaN", {nan, nan, 1, 2, 3, 4, 5, 6}, 1},
        {"trailing NaN", {1, 2, 3, 4, 5, 6, nan, nan}, 1},
        {"all NaN", {nan, nan, nan, nan, nan, nan, nan, nan}, 0},
    };
    TraceEnvelopeBuilder builder;
    for (const Case& c : cases) {
        SignalTrace t = flatTrace(8, 0);
        t.samples = c.samples;
        for (int columns : {2, 16}) {  // four samples per column, and a polyline
            const TraceEnvelope& e = builder.build(t, 0, 1, columns);
            EXPECT_EQ(e.runCount(), c.runs) << c.name << " " << columns;
            for (const TraceEnvelopeColumn& col : e.columns)
                for (double v : {col.first, col.minimum, col.maximum, col.last})
                    EXPECT_TRUE(std::isfinite(v)) << c.name;
            for (const TraceEnvelopeSample& s : e.samples) EXPECT_TRUE(std::isfinite(s.value)) << c.name;
        }
    }
    // The NaN splits its column into two: the values on either side stay apart.
    SignalTrace t = flatTrace(8, 0);
    t.samples = cases[0].samples;
    const TraceEnvelope& e = builder.build(t, 0, 1, 2);
    ASSERT_EQ(e.columns.size(), 3u);
    EXPECT_EQ(e.columns[0], (TraceEnvelopeColumn{0, 1, 1, 2, 2}));
    EXPECT_EQ(e.columns[1], (TraceEnvelopeColumn{0, 3, 3, 3, 3}));
}

TEST(TraceEnvelopeTest, FewerSamplesThanColumnsDrawAPolylineThroughEachSample) {
    SignalTrace t = flatTrace(10, 10);
    for (int i = 0; i < 10; ++i) t.samples[i] = i;
    TraceEnvelopeBuilder builder;
    const TraceEnvelope& e = builder.build(t, 0, 1, 100);
    ASSERT_EQ(e.form, TraceEnvelope::Form::polyline);
    ASSERT_EQ(e.samples.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(e.samples[i], (TraceEnvelopeSample{i * 10.0, double(i)}));
    // Exactly as many samples as columns is dense.
    EXPECT_EQ(builder.build(t, 0, 1, 10).form, TraceEnvelope::Form::columns);
}

TEST(TraceEnvelopeTest, OnlySamplesInsideTheWindowAreBinned) {
    SignalTrace t = flatTrace(10, 30, 9);  // 9 ... 11.9 s
    for (int i = 0; i < 30; ++i) t.samples[i] = i;
    TraceEnvelopeBuilder builder;
    const TraceEnvelope& e = builder.build(t, 10, 1, 5);  // [10, 11): samples 10 ... 19
    ASSERT_EQ(e.columns.size(), 5u);
    EXPECT_EQ(e.columns.front().first, 10);
    EXPECT_EQ(e.columns.back().last, 19);

    struct Bad {
        const char* name;
        double rate, start, duration;
        int columns;
    };
    for (const Bad& b : {Bad{"zero rate", 0, 10, 1, 5}, Bad{"NaN rate", nan, 10, 1, 5},
                         Bad{"NaN start", 10, nan, 1, 5}, Bad{"zero length", 10, 10, 0, 5},
                         Bad{"infinite length", 10, 10, inf, 5}, Bad{"no columns", 10, 10, 1, 0}}) {
        SignalTrace bad = t;
        bad.sampleRate = b.rate;
        EXPECT_EQ(builder.build(bad, b.start, b.duration, b.columns).runCount(), 0u) << b.name;
    }
}

TEST(TraceEnvelopeTest, RebuildingAWindowReusesTheBuffers) {
    SignalTrace t = flatTrace(2000, 20000);
    TraceEnvelopeBuilder builder;
    const TraceEnvelopeColumn* first = builder.build(t, 0, 10, 1280).columns.data();
    t.samples[7] = 9;
    const TraceEnvelope& e = builder.build(t, 0, 10, 1280);
    EXPECT_EQ(e.columns.data(), first);
    EXPECT_EQ(e.columns[0].maximum, 9);
}

// The binning written the plain way, sample by sample: each finite visible sample goes to the
// column of its x; a sample outside the window or not finite ends the run.
std::vector<TraceEnvelopeColumn> binnedSampleBySample(const SignalTrace& trace, double start, double duration,
                                                      int columns, std::vector<std::size_t>& runStarts) {
    std::vector<TraceEnvelopeColumn> out;
    const double perSecond = columns / duration;
    const double perSample = perSecond / trace.sampleRate;
    for (const SignalTracePieceSpan& span : trace.pieceSpans()) {
        bool open = false;
        TraceEnvelopeColumn current;
        const double x0 = (span.startTime - start) * perSecond;
        for (std::size_t k = 0; k < span.end - span.begin; ++k) {
            const double x = x0 + static_cast<double>(k) * perSample;
            const double v = trace.samples[span.begin + k];
            if (!(x >= 0 && x < columns) || !std::isfinite(v)) {
                if (open) out.push_back(current);
                open = false;
                continue;
            }
            const int column = std::min(static_cast<int>(x), columns - 1);
            if (open && current.column == column) {
                current.minimum = std::min(current.minimum, v);
                current.maximum = std::max(current.maximum, v);
                current.last = v;
                continue;
            }
            if (open)
                out.push_back(current);
            else
                runStarts.push_back(out.size());
            open = true;
            current = {column, v, v, v, v};
        }
        if (open) out.push_back(current);
    }
    return out;
}

TEST(TraceEnvelopeTest, ColumnRangesMatchBinningSampleBySample) {
    // Rates that put a fractional number of samples in a column, windows that start between
    // samples and pieces that begin before, inside and after the window, with NaN and infinite
    // samples scattered through them.
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    TraceEnvelopeBuilder builder;
    for (int round = 0; round < 200; ++round) {
        SignalTrace t;
        t.unit = "uV";
        t.sampleRate = std::vector<double>{256, 500, 512, 1000.5, 2048, 37}[next() % 6];
        const std::size_t count = 200 + next() % 20000;
        t.samples.resize(count);
        for (double& v : t.samples) v = static_cast<double>(next() % 2001) - 1000.0;
        for (std::size_t bad = next() % 4; bad > 0; --bad)
            t.samples[next() % count] = bad % 2 ? nan : (bad == 2 ? inf : -inf);
        t.startTime = static_cast<double>(next() % 1000) / 100.0 - 3;
        if (round % 3 == 0)
            t.pieces = std::vector<SignalTracePiece>{
                {0, t.startTime, 0}, {static_cast<std::int64_t>(count / 2), t.startTime + 40.25, 0}};
        const double start = static_cast<double>(next() % 3000) / 97.0;
        const double duration = std::vector<double>{1, 5, 10, 30, 60}[next() % 5];
        const int columns = 64 + static_cast<int>(next() % 1400);
        const TraceEnvelope& e = builder.build(t, start, duration, columns);
        if (e.form != TraceEnvelope::Form::columns) continue;
        std::vector<std::size_t> runs;
        const auto expected = binnedSampleBySample(t, start, duration, columns, runs);
        ASSERT_EQ(e.columns, expected) << "round " << round;
        ASSERT_EQ(e.runStarts, runs) << "round " << round;
    }
}

TEST(TraceVerticalScaleTest, FollowsTheRowAmplitudeRules) {
    SignalTrace t = flatTrace(10, 3);
    t.samples = {100, -100, 0};
    TraceVerticalScale::Row row;
    row.calibratedHalfHeightPoints = 30;
    row.canvasHeight = 200;
    TraceVerticalScale s = TraceVerticalScale::forRow(t, row);
    EXPECT_DOUBLE_EQ(s.y(100), 130);  // negative up: +100 uV 30 points below the mid line
    EXPECT_DOUBLE_EQ(s.y(-100), 70);
    row.rowDisplay.inverted = true;
    s = TraceVerticalScale::forRow(t, row);
    EXPECT_DOUBLE_EQ(s.y(100), 70);
    EXPECT_DOUBLE_EQ(s.y(1e6), 1);  // held 1 point inside the canvas
    EXPECT_DOUBLE_EQ(s.y(-1e6), 199);
    EXPECT_DOUBLE_EQ(s.y(nan), 100);

    // Fitted: the peak reaches 0.42 of the band at 100 uV, twice that at 50 uV; a NaN sample
    // does not become the peak.
    row = {};
    row.autoFit = true;
    row.canvasHeight = 140;
    row.inset = 20;
    t.samples = {nan, 50, -25};
    s = TraceVerticalScale::forRow(t, row);
    EXPECT_DOUBLE_EQ(s.y(50), 70 + 0.42 * 100);
    row.amplitudeScale = WaveformAmplitudeScale::microvolts50;
    EXPECT_DOUBLE_EQ(TraceVerticalScale::forRow(t, row).y(50), 139);

    // A DC offset many times the swing: the swing is centred and fills the band (negative up).
    row.amplitudeScale = WaveformAmplitudeScale::microvolts100;
    t.samples = {-530, -430, -480};
    s = TraceVerticalScale::forRow(t, row);
    EXPECT_DOUBLE_EQ(s.y(-480), 70);
    EXPECT_DOUBLE_EQ(s.y(-530), 70 - 0.42 * 100);
    EXPECT_DOUBLE_EQ(s.y(-430), 70 + 0.42 * 100);
    std::vector<TracePathPoint> points;
    std::vector<std::size_t> runs;
    TraceEnvelopeBuilder builder;
    tracePath(builder.build(t, 0, 0.3, 3), s, 1, points, runs);
    ASSERT_FALSE(points.empty());
    EXPECT_DOUBLE_EQ(points.front().y, 70 - 0.42 * 100);

    // All zero under auto-fit: flat on the mid line. A unit that is not a voltage is fitted.
    t.samples = {0, 0, 0};
    EXPECT_DOUBLE_EQ(TraceVerticalScale::forRow(t, row).y(0), 70);
    row = {};
    row.calibratedHalfHeightPoints = 30;
    row.canvasHeight = 100;
    t.unit = "mmHg";
    t.samples = {8, -4};
    EXPECT_DOUBLE_EQ(TraceVerticalScale::forRow(t, row).y(8), 50 + 0.42 * 100);
}

}  // namespace
}  // namespace nevo
