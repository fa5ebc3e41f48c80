/*
 * Checks the arithmetic and texts behind two measuring aids drawn over signal traces: a reference
 * ruler that can be dragged, and a caliper with two cursors. The ruler tests follow a stored
 * position, given as fractions of the free room, to an offset in the plot and back to fractions
 * when a drag ends. The caliper tests turn cursor fractions into sample times through
 * measureCaliper, whose optional result feeds the range, the handle values and the readout.
 * Expected values are worked out by hand, so a change of rounding, clamping or wording shows up
 * here.
 */
#include "viewer/tools/MeasuringTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// With the defaults, sample i stands at 10 + i / 256 seconds. The tests address the result as
// "channel-" plus the channel number, not by the label set here.
SignalTrace trace(int channel, std::string unit, std::vector<double> samples, double rate = 256,
                  double start = 10) {
    SignalTrace t;
    t.channelIndex = channel;
    t.label = "Ch" + std::to_string(channel);
    t.unit = std::move(unit);
    t.samples = std::move(samples);
    t.sampleRate = rate;
    t.startTime = start;
    return t;
}

// The time bar's length is its share of the window times the plot width: 5 s of 30 s over 900
// points gives 150. The first two rows straddle a step: a 10 s window gets a 1 s bar, 10.5 s
// already a 2 s bar.
TEST(ReferenceRulerTest, ArmsAndLabels) {
    struct Case {
        double window, plotWidth;
        double value, length;
        std::string half, full;
    };
    const std::vector<Case> cases = {
        {10, 1000, 1, 100, "500 ms", "1 s"},
        {10.5, 1000, 2, 2 / 10.5 * 1000, "1 s", "2 s"},
        {30, 900, 5, 150, "2.5 s", "5 s"},
        {2, 600, 0.5, 150, "250 ms", "500 ms"},
    };
    for (const Case& c : cases) {
        const auto g =
            referenceRulerGeometry(WaveformAmplitudeScale::microvolts100, 1, 60, 1, c.window, c.plotWidth);
        EXPECT_DOUBLE_EQ(g.time.value, c.value) << c.window;
        EXPECT_NEAR(g.time.length, c.length, 1e-9) << c.window;
        EXPECT_EQ(g.halfTimeLabel, c.half) << c.window;
        EXPECT_EQ(g.timeLabel, c.full) << c.window;
        // The box adds a fixed 90 to the bar, so a 100 point bar makes the 190 wide box used in
        // the placement test.
        EXPECT_DOUBLE_EQ(g.boxWidth, c.length + 90) << c.window;
    }
    const auto g = referenceRulerGeometry(WaveformAmplitudeScale::microvolts100, 2, 60, 0.42, 10, 1000);
    // The arm is the product of the three numbers after the scale, 2 * 60 * 0.42 = 50.4, and the
    // box adds 42 to it. The scale itself only shows in the label.
    EXPECT_NEAR(g.amplitudeLength, 50.4, 1e-12);
    EXPECT_NEAR(g.boxHeight, 92.4, 1e-12);
    // The escapes are the UTF-8 bytes of the micro sign. A hex escape runs on through every hex
    // digit, so it ends here only because V is not one.
    EXPECT_EQ(g.amplitudeLabel, "100 \xC2\xB5V");
    EXPECT_EQ(g.accessibilityValue, "Amplitude 100 \xC2\xB5V; time 1 s");
    const auto flat = referenceRulerGeometry(WaveformAmplitudeScale::millivolts1, 0, 60, 1, 10, 1000);
    EXPECT_EQ(flat.amplitudeLength, 0);
    EXPECT_EQ(flat.boxHeight, 42);
    EXPECT_EQ(flat.amplitudeLabel, "1 mV");
    // A negative factor still gives a positive length: 1.5 * 40 = 60.
    EXPECT_EQ(
        referenceRulerGeometry(WaveformAmplitudeScale::microvolts50, -1.5, 40, 1, 10, 1000).amplitudeLength,
        60);
}

TEST(ReferenceRulerTest, PlacementAndDrag) {
    // The free room is the plot less the box, 1000 - 190 = 810 by 600 - 92 = 508, and the position
    // is a fraction of it.
    EXPECT_EQ(referenceRulerOffset({1, 1}, 1000, 600, 190, 92), (RulerPoint{810, 508}));
    EXPECT_EQ(referenceRulerOffset({0.5, 0.5}, 100, 600, 190, 92), (RulerPoint{0, 254}));  // no room sideways
    // A position that is not a number falls back to 0, while 7 is held at 1 and so lands on the
    // bottom edge.
    EXPECT_EQ(referenceRulerOffset({nan, 7}, 1000, 600, 190, 92), (RulerPoint{0, 508}));

    ReferenceRulerDrag drag;
    EXPECT_FALSE(drag.isActive());
    EXPECT_TRUE(drag.begin({405, 254}));
    EXPECT_FALSE(drag.begin({0, 0}));  // later changes keep the start
    drag.move(1000, -40, 810, 508);    // past the right edge
    // The start plus the movement, held within the free room: 405 + 1000 stops at 810, and 254 -
    // 40 gives 214.
    EXPECT_EQ(*drag.origin(), (RulerPoint{810, 214}));
    drag.move(-900, 600, 810, 508);  // past the left and bottom edges
    EXPECT_EQ(*drag.origin(), (RulerPoint{0, 508}));
    // Once the drag has moved, its own origin is stored and the offset passed in is ignored: 0 /
    // 810 and 508 / 508.
    EXPECT_EQ(drag.end({1, 1}, 810, 508), (WaveformReferenceRulerPosition{0, 1}));
    EXPECT_FALSE(drag.isActive());
    EXPECT_FALSE(drag.origin());

    // A plot narrower than the ruler: it cannot move sideways and stores x 0.
    drag.begin({0, 100});
    drag.move(50, 50, 0, 508);
    // The free width is 0 here, so x cannot come from a division; y is (100 + 50) / 508.
    EXPECT_EQ(drag.end({0, 0}, 0, 508), (WaveformReferenceRulerPosition{0, 150.0 / 508}));
    // A drag that never moved stores the current offset.
    drag.begin({405, 254});
    EXPECT_EQ(drag.end({405, 254}, 810, 508), (WaveformReferenceRulerPosition{0.5, 0.5}));
}

// The first flag must be set, the second clear, and the list must hold voltage units only: a
// single mmHg trace hides the ruler, as does an empty list.
TEST(ReferenceRulerTest, ShownOnlyOverCalibratedVoltages) {
    EXPECT_TRUE(referenceRulerShown(true, false, {"uV", "mV", "µV"}));
    EXPECT_FALSE(referenceRulerShown(false, false, {"uV"}));
    EXPECT_FALSE(referenceRulerShown(true, true, {"uV"}));
    EXPECT_FALSE(referenceRulerShown(true, false, {}));
    EXPECT_FALSE(referenceRulerShown(true, false, {"uV", "mmHg"}));
}

TEST(CaliperTest, MeasuredTraceChoice) {
    const std::vector<SignalTrace> traces = {trace(3, "uV", {0}), trace(5, "uV", {0}), trace(7, "uV", {0})};
    EXPECT_EQ(caliperMeasuredTraceID(std::string("channel-7"), traces, 5), "channel-7");
    EXPECT_EQ(caliperMeasuredTraceID(std::string("channel-9"), traces, 5),
              "channel-5");  // no longer displayed
    // Channel 8 is not among the traces either, so the last resort is the first trace.
    EXPECT_EQ(caliperMeasuredTraceID(std::nullopt, traces, 8), "channel-3");
    EXPECT_FALSE(caliperMeasuredTraceID(std::string("channel-3"), {}, 3));
    // This lookup returns an index and knows no preferred channel: an unknown ID goes straight to
    // the first trace.
    EXPECT_EQ(caliperMeasuredTrace(std::string("channel-7"), traces), 2u);
    EXPECT_EQ(caliperMeasuredTrace(std::string("F3-C3"), traces), 0u);
    EXPECT_FALSE(caliperMeasuredTrace(std::nullopt, {}));
}

TEST(CaliperTest, CursorsDragsAndAdjusting) {
    struct Drag {
        double x, width, position;
    };
    // The position is x / width held to 0 ... 1. Width 0 counts as 1, so 0.5 stays 0.5, and an
    // infinite x goes to the middle like nan instead of being held at 1.
    const std::vector<Drag> drags = {{250, 1000, 0.25}, {-40, 1000, 0},   {1300, 1000, 1},
                                     {0.5, 0, 0.5},     {nan, 1000, 0.5}, {inf, 1000, 0.5}};
    for (const Drag& d : drags)
        EXPECT_EQ(caliperDragPosition(d.x, d.width), d.position) << d.x << " " << d.width;
    EXPECT_EQ(caliperCursorX(0.6, 0), 0.6);  // a plot of width 0 counts as 1 point
    EXPECT_EQ(caliperCursorX(0.6, 500), 300);
    // One step is 0.01, and the result is held to 0 ... 1.
    EXPECT_EQ(caliperAdjusted(0.995, +1), 1);
    EXPECT_EQ(caliperAdjusted(0.004, -1), 0);
    EXPECT_NEAR(caliperAdjusted(0.5, +1), 0.51, 1e-12);
    EXPECT_EQ(caliperAdjusted(nan, +1), 0.5);
}

// 1024 samples at 256 Hz from 10 s, window 10 ... 14 s: a cursor at 0.5 stands on sample 512,
// halfway to the next sample it takes the later one, at 1 the last.
TEST(CaliperTest, MeasurementAndReadout) {
    std::vector<double> samples(1024);
    // A ramp of 0.1 per sample, so each value tells which sample was read.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<double>(i) * 0.1;
    const SignalTrace t = trace(0, "uV", samples);
    // 0.50048828125 is exactly 1025 / 2048, which puts the second cursor at sample 512.5 without
    // rounding error; the tie goes up to 513.
    const auto halfway = measureCaliper(t, 10, 4, 0.5, 0.50048828125);
    ASSERT_TRUE(halfway);
    EXPECT_DOUBLE_EQ(halfway->startSampleTime, 12);
    EXPECT_DOUBLE_EQ(halfway->endSampleTime, 10 + 513.0 / 256);
    const auto wide = measureCaliper(t, 10, 4, 1, 0.5);  // B left of A
    ASSERT_TRUE(wide);
    // Position 1 would be sample 1024, one past the end, so it is held at 1023. The measurement
    // keeps the cursors' order, A later than B, and caliperRange sorts them.
    EXPECT_DOUBLE_EQ(wide->startSampleTime, 10 + 1023.0 / 256);
    EXPECT_EQ(caliperRange(*wide), (CaliperRange{12, 10 + 1023.0 / 256}));
    EXPECT_EQ(caliperHandleValue(wide, true), "13.996 seconds");
    EXPECT_EQ(caliperHandleValue(wide, false), "12.000 seconds");
    EXPECT_EQ(caliperHandleValue(std::nullopt, true), "");

    // A quarter second between the cursors: 64 samples.
    const auto quarter = measureCaliper(t, 10, 4, 0.5, 0.5625);
    ASSERT_TRUE(quarter);
    const auto texts = caliperReadoutTexts(quarter, true);
    ASSERT_EQ(texts.cells.size(), 4u);
    EXPECT_EQ(texts.cells[0], (CaliperReadoutTexts::Cell{"\xCE\x94t", "250.0 ms"}));
    EXPECT_EQ(texts.cells[1], (CaliperReadoutTexts::Cell{"1/\xCE\x94t", "4.00 Hz"}));
    EXPECT_EQ(texts.cells[2], (CaliperReadoutTexts::Cell{"\xCE\x94V", "6.4 \xC2\xB5V"}));
    EXPECT_EQ(texts.cells[3], (CaliperReadoutTexts::Cell{"p-p", "6.4 \xC2\xB5V"}));
    EXPECT_EQ(texts.samples,
              (std::vector<std::string>{"A 51.2 \xC2\xB5V", "B 57.6 \xC2\xB5V", "Displayed samples"}));
    EXPECT_TRUE(texts.showsRangeMenu);
    EXPECT_TRUE(texts.placeholder.empty());
    EXPECT_FALSE(caliperReadoutTexts(quarter, false).showsRangeMenu);

    // Both cursors on one sample: no frequency and no range menu.
    const auto same = caliperReadoutTexts(measureCaliper(t, 10, 4, 0.5, 0.5), true);
    EXPECT_EQ(same.cells[0].value, "0.0 ms");
    // With no time between the cursors 1/Δt has no value, so a dash stands in its place.
    EXPECT_EQ(same.cells[1].value, "\xE2\x80\x94");
    EXPECT_EQ(same.cells[3].value, "0.0 \xC2\xB5V");
    EXPECT_FALSE(same.showsRangeMenu);

    // A channel of no voltage unit, and no measurement at all.
    const auto pressure =
        caliperReadoutTexts(measureCaliper(trace(1, " mmHg ", samples), 10, 4, 0.5, 0.5625), false);
    // The spaces around the unit are trimmed before it is shown.
    EXPECT_EQ(pressure.cells[3].value, "6.4 mmHg");
    const auto none = caliperReadoutTexts(std::nullopt, true);
    EXPECT_TRUE(none.cells.empty());
    EXPECT_EQ(none.placeholder, "Move the cursors over the signal.");
    EXPECT_FALSE(none.showsRangeMenu);
}

// Both menus must offer the same actions in the same order and differ only in their titles, so the
// kinds checked on the wide menu below hold for the compact one too.
TEST(CaliperTest, RangeMenus) {
    using C = CaliperRangeAction::Case;
    const auto& wide = caliperRangeMenu();
    const auto& compact = caliperCompactRangeMenu();
    // The sizes are asserted, not just expected, because the loops below index the entries
    // directly.
    ASSERT_EQ(wide.size(), 7u);
    ASSERT_EQ(compact.size(), 7u);
    const std::vector<std::string> wideTitles = {"Annotate A to B…",
                                                 "Power Spectrum",
                                                 "Time-Domain Metrics",
                                                 "Spectrogram",
                                                 "Export A to B as a Segment…",
                                                 "Save A to B as a Window…",
                                                 "Exclude A to B…"};
    const std::vector<std::string> compactTitles = {"Annotate…",   "Analyze Spectrum", "Time-Domain Metrics",
                                                    "Spectrogram", "Export Segment…",  "Save Window…",
                                                    "Exclude…"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(wide[i].title, wideTitles[i]);
        EXPECT_EQ(compact[i].title, compactTitles[i]);
        EXPECT_EQ(wide[i].action, compact[i].action) << i;
    }
    EXPECT_EQ(wide[0].action.kind, C::annotate);
    const std::vector<ResearchAnalysisKind> modules = {ResearchAnalysisKind::powerSpectrum,
                                                       ResearchAnalysisKind::timeDomain,
                                                       ResearchAnalysisKind::spectrogram};
    // The analyses occupy entries 1 to 3, after the annotate entry, hence the offset of 1.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(wide[1 + i].action.kind, C::analyse);
        EXPECT_EQ(wide[1 + i].action.module, modules[i]);
        EXPECT_EQ(wide[1 + i].submenu, "Analyse A to B");
    }
    EXPECT_EQ(wide[4].action.kind, C::exportSegment);
    EXPECT_EQ(wide[5].action.kind, C::saveWindow);
    EXPECT_EQ(wide[6].action.kind, C::exclude);
    EXPECT_EQ(wide[6].symbol, "nosign");
}

}  // namespace
}  // namespace nevo
