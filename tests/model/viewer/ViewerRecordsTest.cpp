/*
 * Pins how the viewer's small records turn into text, into stored settings and into JSON, and how
 * a caliper position turns into a sample index. The settings tests plant values in an
 * InMemorySettings, including wrong types and non-finite numbers, and then call load; the save
 * tests go the other way round. The JSON tests encode a record, decode it again and damage it, and
 * check that the DecodeError names the path of the bad field. Doubles are compared exactly
 * throughout, so a change in rounding or clamping shows up at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "base/Settings.h"
#include "base/json/Json.h"
#include "model/viewer/ViewerRecords.h"
#include "model/trace/SignalTrace.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

namespace keys = viewerSettingsKeys;

TEST(ViewerRowDisplay, GainTextAndSummaryLabel) {
    // A gain of one over a whole number is shown as a fraction, so 0.125 gives ×1/8, while 0.3 and
    // 0.75 stay decimal.
    const std::pair<double, const char*> gains[] = {
        {2, "×2"},       {10, "×10"},   {1, "×1"},     {8, "×8"},       {0.5, "×1/2"}, {0.25, "×1/4"},
        {0.125, "×1/8"}, {0.3, "×0.3"}, {1.5, "×1.5"}, {0.75, "×0.75"}, {2.5, "×2.5"},
    };
    for (const auto& [g, text] : gains) EXPECT_EQ(ViewerRowDisplay::gainText(g), text) << g;

    // Gain 1 without inversion leaves nothing to report, which is a missing label and not an empty
    // string. Gain 1 is also dropped from the text when the row is inverted.
    EXPECT_EQ(ViewerRowDisplay::summaryLabel(false, 1), std::nullopt);
    EXPECT_EQ(ViewerRowDisplay::summaryLabel(true, 1), "inverted");
    EXPECT_EQ(ViewerRowDisplay::summaryLabel(false, 2), "×2");
    EXPECT_EQ(ViewerRowDisplay::summaryLabel(true, 2), "×2 | inverted");
    EXPECT_EQ(ViewerRowDisplay::summaryLabel(true, 0.25), "×1/4 | inverted");
}

TEST(WaveformAmplitudeScale, ValuesLabelsAndMenu) {
    EXPECT_EQ(waveformAmplitudeMenuCases.size(), 7u);
    // The 200 µV scale is kept out of the menu but still parses below, so a stored "200uV" keeps
    // its meaning. Removing the enumerator because the menu lacks it would break that.
    for (const auto s : waveformAmplitudeMenuCases) EXPECT_NE(s, WaveformAmplitudeScale::microvolts200);

    WaveformAmplitudeScale stored{};
    ASSERT_TRUE(fromRaw("200uV", stored));
    EXPECT_EQ(microvolts(stored), 200);
    // Raw values are matched exactly. "1 mV" with a space is the display label, not the raw value
    // "1mV", and case counts too.
    EXPECT_FALSE(fromRaw("1 mV", stored));
    EXPECT_FALSE(fromRaw("1MV", stored));

    const std::tuple<WaveformAmplitudeScale, const char*, double, const char*> table[] = {
        {WaveformAmplitudeScale::microvolts50, "50uV", 50, "50 µV"},
        {WaveformAmplitudeScale::microvolts100, "100uV", 100, "100 µV"},
        {WaveformAmplitudeScale::microvolts250, "250uV", 250, "250 µV"},
        {WaveformAmplitudeScale::microvolts500, "500uV", 500, "500 µV"},
        {WaveformAmplitudeScale::millivolts1, "1mV", 1000, "1 mV"},
        {WaveformAmplitudeScale::millivolts5, "5mV", 5000, "5 mV"},
        {WaveformAmplitudeScale::millivolts10, "10mV", 10000, "10 mV"},
    };
    for (const auto& [scale, raw, uv, shown] : table) {
        EXPECT_EQ(toRaw(scale), raw);
        EXPECT_EQ(microvolts(scale), uv);
        EXPECT_EQ(displayLabel(scale), shown);
    }
    // label spells the unit with a plain u, displayLabel with the µ sign, so the two are not
    // interchangeable.
    EXPECT_EQ(label(WaveformAmplitudeScale::microvolts50), "50 uV");

    WaveformPolarity p{};
    ASSERT_TRUE(fromRaw("positiveUp", p));
    EXPECT_EQ(p, WaveformPolarity::positiveUp);
    EXPECT_EQ(toRaw(WaveformPolarity::negativeUp), "negativeUp");
    EXPECT_FALSE(fromRaw("PositiveUp", p));
}

TEST(ViewerSettingsLoad, EmptyStore) {
    const InMemorySettings empty;
    // With nothing stored, the ruler's visibility comes from the first argument of load. The
    // caliper takes no such argument and starts hidden.
    EXPECT_EQ(WaveformReferenceRulerState::load(true, empty), (WaveformReferenceRulerState{true, {0, 0}}));
    EXPECT_EQ(WaveformReferenceRulerState::load(false, empty).isVisible, false);
    EXPECT_EQ(WaveformCaliperState::load(empty), (WaveformCaliperState{false, 0.4, 0.6}));
}

TEST(ViewerSettingsLoad, RulerClampsAndHonoursStoredVisibility) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Settings::Value x;
        double expected;
    };
    // Positions are held to 0 ... 1, so 1.7 becomes 1 and each infinity goes to the end on its
    // side. NaN and text that is no number fall back to 0. An integer is accepted and then clamped
    // (2 gives 1), and numeric text such as "0.5" is read as a number.
    const Case cases[] = {{1.7, 1},
                          {0.25, 0.25},
                          {-0.2, 0},
                          {0.0, 0},
                          {1.0, 1},
                          {inf, 1},
                          {-inf, 0},
                          {std::nan(""), 0},
                          {2LL, 1},
                          {std::string("0.5"), 0.5},
                          {std::string("left"), 0}};
    for (const Case& c : cases) {
        InMemorySettings s;
        // The stored false is set against the true passed to load below, so the expected result
        // shows that the stored value wins over the argument.
        s.setValue(keys::referenceRulerVisible, false);
        s.setValue(keys::referenceRulerNormalizedX, c.x);
        s.setValue(keys::referenceRulerNormalizedY, 0.75);
        const auto state = WaveformReferenceRulerState::load(true, s);
        EXPECT_FALSE(state.isVisible);
        EXPECT_EQ(state.normalizedPosition.x, c.expected);
        EXPECT_EQ(state.normalizedPosition.y, 0.75);
    }
}

TEST(ViewerSettingsLoad, Caliper) {
    // Without a stored visibility the whole state is the default: the lines at 0.1 and 0.9 are
    // ignored in favour of 0.4 and 0.6, not merged with a default visibility.
    InMemorySettings hiddenKeyMissing;
    hiddenKeyMissing.setValue(keys::caliperNormalizedA, 0.1);
    hiddenKeyMissing.setValue(keys::caliperNormalizedB, 0.9);
    EXPECT_EQ(WaveformCaliperState::load(hiddenKeyMissing), (WaveformCaliperState{false, 0.4, 0.6}));

    InMemorySettings s;
    s.setValue(keys::caliperVisible, true);
    s.setValue(keys::caliperNormalizedA, -0.2);
    // The caliper treats non-finite values differently from the ruler: NaN and infinity on this
    // line both give the middle, 0.5, where the ruler gives 0 and 1. Finite values are still
    // clamped, as -0.2 to 0 here and 1.4 to 1 below.
    s.setValue(keys::caliperNormalizedB, std::nan(""));
    EXPECT_EQ(WaveformCaliperState::load(s), (WaveformCaliperState{true, 0, 0.5}));
    s.setValue(keys::caliperNormalizedA, 0.3);
    s.setValue(keys::caliperNormalizedB, std::numeric_limits<double>::infinity());
    EXPECT_EQ(WaveformCaliperState::load(s), (WaveformCaliperState{true, 0.3, 0.5}));
    s.setValue(keys::caliperVisible, false);
    s.setValue(keys::caliperNormalizedB, 1.4);
    EXPECT_EQ(WaveformCaliperState::load(s), (WaveformCaliperState{false, 0.3, 1}));
}

TEST(ViewerSettingsLoad, SavedStatesLoadBack) {
    InMemorySettings s;
    // The ruler is saved hidden and loaded with true as the argument, so the comparison fails if
    // save leaves the visibility out.
    const WaveformReferenceRulerState ruler{false, {0.3, 0.9}};
    ruler.save(s);
    EXPECT_EQ(WaveformReferenceRulerState::load(true, s), ruler);
    EXPECT_EQ(s.boolValue(keys::referenceRulerVisible), false);

    const WaveformCaliperState hidden{false, 0.2, 0.7};
    hidden.save(s);
    // A stored visibility, even false, makes the stored lines count.
    EXPECT_EQ(WaveformCaliperState::load(s), hidden);
    // Line A lies right of line B here. The pair must come back in that order, so neither save nor
    // load may sort it.
    const WaveformCaliperState shown{true, 0.8, 0.1};
    shown.save(s);
    EXPECT_EQ(WaveformCaliperState::load(s), shown);
}

TEST(WaveformCaliperMeasurement, Labels) {
    WaveformCaliperMeasurement m;
    // The unit changes at exactly one second: 1 reads "1.000 s", while shorter intervals are given
    // in milliseconds with one decimal, so 0.0039 s reads "3.9 ms".
    const std::pair<double, const char*> intervals[] = {
        {0.25, "250.0 ms"}, {1.5, "1.500 s"}, {0, "0.0 ms"}, {1, "1.000 s"}, {0.0039, "3.9 ms"}};
    for (const auto& [seconds, text] : intervals) {
        m.intervalSeconds = seconds;
        EXPECT_EQ(m.intervalLabel(), text);
    }
    // The number of decimals depends on the size: 4 Hz gets two and 12.5 Hz gets one. A missing
    // frequency is shown as a dash, not as zero.
    m.frequencyHz = 4;
    EXPECT_EQ(m.frequencyLabel(), "4.00 Hz");
    m.frequencyHz = 12.5;
    EXPECT_EQ(m.frequencyLabel(), "12.5 Hz");
    m.frequencyHz.reset();
    EXPECT_EQ(m.frequencyLabel(), "—");

    m.unit = "µV";
    // Calibrated voltages have one fixed decimal, so -0.04 rounds to zero but keeps its minus
    // sign. Other units get four significant digits instead, which drops trailing zeros and
    // changes to an exponent for large values: 123456 becomes 1.235e+05.
    m.isCalibratedVoltage = true;
    EXPECT_EQ(m.valueLabel(12.3456), "12.3 µV");
    EXPECT_EQ(m.valueLabel(-0.04), "-0.0 µV");
    m.unit = "mmHg";
    m.isCalibratedVoltage = false;
    EXPECT_EQ(m.valueLabel(12.3456), "12.35 mmHg");
    EXPECT_EQ(m.valueLabel(123456), "1.235e+05 mmHg");
    EXPECT_EQ(m.valueLabel(0.5), "0.5 mmHg");
}

TEST(WaveformCaliperMeasurement, UncalibratedValuesFollowPrintfGeneralForm) {
    // The test process runs in the C locale, where printf is the reference for "%.4g".
    WaveformCaliperMeasurement m;
    m.unit = "units";
    // The values sit where the general form changes shape. 9.99949 gives 9.999 but 9.99951 rounds
    // up to 10; 0.0001 is still written in fixed form while 1e-5 needs an exponent; negative zero
    // keeps its sign.
    for (const double v : {0.0, -0.0, 1.0, 9.99949, 9.99951, 12345.0, 123456789.0, 1e-5, 0.00012345, -3.14159,
                           1e21, 5e-324, 99995.0, 0.0001}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.4g units", v);
        EXPECT_EQ(m.valueLabel(v), expected) << v;
    }
    // These gains have no fraction form and are cut to two significant digits. 0.125001 is very
    // near 1/8 but must read ×0.13, so the test for a reciprocal may not be loose.
    for (const double g : {0.3, 0.35, 0.125001, 1.25, 2.75, 3.3333}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "×%.2g", g);
        EXPECT_EQ(ViewerRowDisplay::gainText(g), expected) << g;
    }
}

TEST(WaveformCaliperMeasurement, SampleIndexWithoutPieces) {
    SignalTrace trace;
    trace.sampleRate = 10;
    trace.startTime = 2;
    trace.samples.assign(50, 0.0);  // 2 s ... 6.9 s
    struct Case {
        double p;
        std::optional<std::size_t> expected;
    };
    const double nan = std::nan("");
    // The index is the time since the trace start times the rate: (4.5 - 2) × 10 = 25. Positions
    // outside 0 ... 1 are clamped first, and a NaN position counts as the middle of the window.
    const Case cases[] = {
        {0.5, 25},                         // window 2 ... 7 s: 4.5 s
        {0, 0},    {-3, 0},   {1, 49},     // 7 s lies past the last sample
        {7, 49},   {nan, 25}, {0.51, 26},  // 4.55 s rounds away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaveformCaliperMeasurement::sampleIndex(c.p, 2, 5, false, trace), c.expected) << c.p;

    // The target, 0.5 s, lies before the trace starts at 2 s. The raw index (0.5 - 2) × 10 = -15
    // must be raised to 0 before it becomes an unsigned number.
    EXPECT_EQ(WaveformCaliperMeasurement::sampleIndex(0.5, 0, 1, false, trace), 0u);
    // A NaN window start yields no index at all, unlike a NaN position, which has a fallback.
    EXPECT_EQ(WaveformCaliperMeasurement::sampleIndex(0.5, nan, 1, false, trace), std::nullopt);
    SignalTrace empty;
    empty.sampleRate = 10;
    EXPECT_EQ(WaveformCaliperMeasurement::sampleIndex(0.5, 0, 1, false, empty), std::nullopt);
    EXPECT_EQ(WaveformCaliperMeasurement::sampleIndex(0.5, 0, 1, true, empty), std::nullopt);
}

TEST(WaveformCaliperMeasurement, SampleIndexAcrossPieces) {
    // Two pieces at 4 Hz: 0 ... 0.75 s (4 samples) and 2.75 ... 3.75 s (5 samples).
    SignalTrace trace;
    trace.sampleRate = 4;
    trace.startTime = 0;
    trace.samples.assign(9, 0.0);
    // Each piece gives its first sample index and its start time. Samples 0 to 3 belong to the
    // first and 4 to 8 to the second, so neighbouring indices 3 and 4 are two seconds apart.
    trace.pieces = std::vector<SignalTracePiece>{{0, 0.0, std::nullopt}, {4, 2.75, std::nullopt}};
    struct Case {
        double seconds;  // target in a window 0 ... 8 s
        std::size_t expected;
    };
    // Inside a piece the index counts from that piece: 3.25 s gives 4 + (3.25 - 2.75) × 4 = 6.
    // These times stay exact in binary even after the division by 8, so 1.75 s is a true tie, 1 s
    // from either side.
    const Case cases[] = {
        {0.5, 2},   // inside the first piece
        {1.5, 3},   // the first piece's end (0.75 s) is nearer than 2.75 s
        {1.75, 3},  // exactly between the two: the earlier piece wins
        {2.0, 4},   // the second piece's start is nearer
        {3.25, 6},  // inside the second piece
        {8.0, 8},   // past the end: the last sample
    };
    for (const Case& c : cases)
        EXPECT_EQ(WaveformCaliperMeasurement::sampleIndex(c.seconds / 8, 0, 8, true, trace), c.expected)
            << c.seconds;
    // Without the per-piece search the index counts from the trace start.
    EXPECT_EQ(WaveformCaliperMeasurement::sampleIndex(3.25 / 8, 0, 8, false, trace), 8u);
}

TEST(ViewerRecordsJson, RowDisplay) {
    const ViewerRowDisplay row{0.25, true, "Teal"};
    const Json j = json::encode(row);
    EXPECT_EQ(json::serialize(j, json::Style::compact),
              R"({"colorName":"Teal","gainFactor":0.25,"inverted":true})");
    nevo::testing::expectRecordContract<ViewerRowDisplay>(
        {.sample = row,
         .required = {"gainFactor", "inverted"},
         .optional = {"colorName"},
         .minimal = ViewerRowDisplay{2, false, std::nullopt}});

    const auto noColour = json::decode<ViewerRowDisplay>(json::parse(R"({"gainFactor":2,"inverted":false})"));
    EXPECT_EQ(noColour, (ViewerRowDisplay{2, false, std::nullopt}));
    // A missing colour leaves the key out and does not write null.
    EXPECT_FALSE(json::encode(noColour).contains("colorName"));

    // A missing "inverted" is an error; it does not default to false.
    try {
        json::decode<ViewerRowDisplay>(json::parse(R"({"gainFactor":2,"colorName":"Red"})"));
        FAIL() << "a row without inverted decoded";
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "inverted");
        EXPECT_EQ(e.kind(), json::DecodeError::Kind::keyMissing);
    }

    // The recording stores rows keyed by trace identity key.
    const std::map<std::string, ViewerRowDisplay> rows{{"channel-3", row}, {"bipolar-F3-C3", {2, false, {}}}};
    const Json map = json::encode(rows);
    EXPECT_TRUE(map.is_object());
    EXPECT_EQ((json::decode<std::map<std::string, ViewerRowDisplay>>(map)), rows);
}

TEST(ViewerRecordsJson, DrawingStroke) {
    TraceDrawingStroke stroke;
    stroke.id = *Uuid::parse("A1B2C3D4-E5F6-4711-8899-AABBCCDDEEFF");
    stroke.tool = TraceDrawingStroke::Tool::highlighter;
    stroke.color = "yellow";
    stroke.width = 2.5;
    stroke.anchorTraceID = "channel-0";
    stroke.points = {{1.25, 0.5}, {1.5, 0.125}};
    stroke.createdAt = *Timestamp::parse("2025-06-07T08:09:10Z");
    const Json j = json::encode(stroke);
    EXPECT_EQ(j["tool"], "highlighter");
    // A new field on the stroke changes this count and also belongs in the list of required or
    // optional keys below.
    EXPECT_EQ(j.size(), 7u);
    nevo::testing::expectRecordContract<TraceDrawingStroke>(
        {.sample = stroke,
         .required = {"id", "tool", "color", "width", "anchorTraceID", "points", "createdAt"},
         .optional = {}});

    // Each entry pairs the expected error path with an edit that causes it. The path must lead
    // into arrays by index, as in "points[1].t". Wrong types fail like missing keys: y as the text
    // "0.5" is refused here, although the settings loader accepts such text. A creation time with
    // fractional seconds is refused too.
    for (const auto& [path, damage] : std::vector<std::pair<std::string, void (*)(Json&)>>{
             {"tool", [](Json& k) { k["tool"] = "marker"; }},
             {"anchorTraceID", [](Json& k) { k.erase("anchorTraceID"); }},
             {"points[1].t", [](Json& k) { k["points"][1].erase("t"); }},
             {"points[0].y", [](Json& k) { k["points"][0]["y"] = "0.5"; }},
             {"createdAt", [](Json& k) { k["createdAt"] = "2025-06-07T08:09:10.5Z"; }},
         }) {
        // A fresh copy for each case keeps one damage from hiding the next.
        Json k = j;
        damage(k);
        try {
            json::decode<TraceDrawingStroke>(k);
            ADD_FAILURE() << path << " decoded";
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), path);
        }
    }
}

TEST(ViewerRecordsJson, RulerAndCaliperStates) {
    const WaveformReferenceRulerState ruler{true, {0.25, 1}};
    const Json r = json::encode(ruler);
    // The whole number 1 is written as 1.0, so the position keeps its floating-point form in the
    // file.
    EXPECT_EQ(json::serialize(r, json::Style::compact),
              R"({"isVisible":true,"normalizedPosition":{"x":0.25,"y":1.0}})");
    EXPECT_EQ(json::decode<WaveformReferenceRulerState>(r), ruler);

    const WaveformCaliperState caliper{true, 0.1, 0.9};
    EXPECT_EQ(json::decode<WaveformCaliperState>(json::encode(caliper)), caliper);

    try {
        json::decode<WaveformReferenceRulerState>(
            json::parse(R"({"isVisible":true,"normalizedPosition":{"x":0.5}})"));
        FAIL();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "normalizedPosition.y");
    }
    // A caliper record without its second line is refused; the 0.6 used for empty settings does
    // not apply to JSON.
    EXPECT_THROW(json::decode<WaveformCaliperState>(json::parse(R"({"isVisible":true,"normalizedA":0.5})")),
                 json::DecodeError);

    // NaN differs from itself, so a measurement holding one is unequal even to itself. Code that
    // compares measurements to detect a change would see one each time.
    WaveformCaliperMeasurement a;
    a.frequencyHz = std::nan("");
    EXPECT_NE(a, a);
}
