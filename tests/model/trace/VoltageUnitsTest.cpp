/*
 * Pins the unit-to-microvolt lookup, the conversion of whole traces, the check that traces share
 * one sampling grid, and the rounding of a duration to a sample count. The tests build small
 * traces with traceIn and pass the failing calls to caught, which turns a thrown
 * ScientificSignalError into a value. The comparison then covers the error's content, such as the
 * channel label, and not just its type.
 */
#include "model/trace/VoltageUnits.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/trace/ScientificSignalError.h"

namespace nevo {
namespace {

// The unit fills two fields, so it is copied where label and samples are moved. A test that needs
// a trace with no recorded original unit has to reset originalUnit itself.
SignalTrace traceIn(std::string unit, std::vector<double> samples, std::string label = "Fz") {
    SignalTrace t;
    t.channelIndex = 2;
    t.label = std::move(label);
    t.sampleRate = 256;
    t.samples = std::move(samples);
    t.unit = unit;
    t.originalUnit = unit;
    return t;
}

// If f throws nothing, the failure is recorded and a legacyRecipe error is returned just to have a
// value, so the caller's comparison still runs. An exception of another type is not caught here.
template <class F>
ScientificSignalError caught(F&& f) {
    try {
        f();
    } catch (const ScientificSignalError& e) {
        return e;
    }
    ADD_FAILURE() << "no ScientificSignalError thrown";
    return ScientificSignalError::legacyRecipe();
}

TEST(VoltageUnitsTest, UnitTable) {
    // Surrounding blanks and letter case are ignored, so "MV" means millivolts and gives 1000.
    // Both UTF-8 spellings of the micro prefix count. A unit with a suffix such as "uV/m" must
    // match nothing, hence no match by prefix.
    const struct {
        const char* unit;
        std::optional<double> factor;
    } cases[] = {
        {"uV", 1.0},
        {"  \xC2\xB5V \t", 1.0},
        {"\xCE\xBCV", 1.0},
        {"UV", 1.0},
        {"microvolts", 1.0},
        {"uvolt", 1.0},
        {"microV", 1.0},
        {"mV", 1e3},
        {"MV", 1e3},
        {"Millivolt", 1e3},
        {"V", 1e6},
        {"volts", 1e6},
        {"nV", 1e-3},
        {"nanovolt", 1e-3},
        {"", std::nullopt},
        {"%", std::nullopt},
        {"uV/m", std::nullopt},
        {"counts", std::nullopt},
        {"mV/m", std::nullopt},
        {"bpm", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(microvoltScale(c.unit), c.factor) << '"' << c.unit << '"';
}

TEST(VoltageUnitsTest, ConversionKeepsTheFirstUnitAndFactor) {
    SignalTrace t = traceIn("mV", {0.5, -1});
    // With no original unit recorded, the conversion has to store the incoming "mV" itself.
    t.originalUnit.reset();
    const auto once = normalizeTracesToMicrovolts({t});
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0].samples, (std::vector<double>{500, -1000}));
    EXPECT_EQ(once[0].unit, "uV");
    EXPECT_EQ(once[0].originalUnit, "mV");
    EXPECT_EQ(once[0].unitScaleToMicrovolts, 1000);
    EXPECT_EQ(once[0].label, t.label);
    // A second pass sees "uV" and must not replace the recorded "mV" and 1000 with "uV" and 1.
    EXPECT_EQ(normalizeTracesToMicrovolts(once), once);
}

TEST(VoltageUnitsTest, ConversionRefusals) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(caught([&] {
                  // 1e303 V times 1e6 is 1e309, above the largest double (about 1.8e308), so a
                  // finite sample can still fail.
                  normalizeTracesToMicrovolts({traceIn("V", {1.0, 1e303}, "C3")});
              }),
              ScientificSignalError::invalidGrid("voltage conversion overflow in C3"));
    EXPECT_EQ(caught([&] {
                  normalizeTracesToMicrovolts({traceIn("uV", {1.0, nan}, "C4")});
              }),
              ScientificSignalError::invalidGrid("non-finite sample in C4"));
    // The unit is judged before any sample.
    const ScientificSignalError unit = caught([&] {
        normalizeTracesToMicrovolts({traceIn("uV", {1}), traceIn("%", {nan}, "SpO2")});
    });
    EXPECT_EQ(unit, ScientificSignalError::unsupportedUnit("SpO2", "%"));
    EXPECT_EQ(std::string(unit.what()),
              "Channel SpO2 has unknown or unsupported voltage unit '%'. Quantitative analysis and reference "
              "require calibrated voltage units; inspect the EDF metadata.");
}

TEST(VoltageUnitsTest, CommonGrid) {
    SignalTrace a = traceIn("uV", std::vector<double>(2560, 0.0), "A");
    SignalTrace b = traceIn("uV", std::vector<double>(2559, 0.0), "B");
    EXPECT_NO_THROW(requireCommonGrid({a, a}));
    EXPECT_EQ(
        caught([&] {
            requireCommonGrid({a, b});
        }),
        ScientificSignalError::invalidGrid("B differs in rate, origin or length; mixed-rate referencing is "
                                           "unsupported"));
    SignalTrace shifted = a;
    // The start times are compared without tolerance: even 1e-12 s counts as another grid.
    shifted.startTime = 1e-12;
    EXPECT_THROW(requireCommonGrid({a, shifted}), ScientificSignalError);
    // A single trace has nothing to differ from, yet its rate is still checked.
    SignalTrace zero = a;
    zero.sampleRate = 0;
    EXPECT_EQ(caught([&] { requireCommonGrid({zero}); }),
              ScientificSignalError::invalidGrid("empty input or invalid sample rate"));
    EXPECT_EQ(caught([&] { requireCommonGrid({}); }),
              ScientificSignalError::invalidGrid("empty input or invalid sample rate"));
}

// A product of seconds and rate that is not nearly whole goes up: 0.2 × 2 = 0.4 gives 1, and
// 1.0001 × 1000 = 1000.1 gives 1001. Negative durations are not clamped to zero.
TEST(VoltageUnitsTest, SampleCountRoundsOnlyNearWholeNumbers) {
    EXPECT_EQ(sampleCount(10, 256), 2560);
    EXPECT_EQ(sampleCount(0.7, 10), 7);  // 7.000000000000001
    EXPECT_EQ(sampleCount(0.5, 3), 2);
    EXPECT_EQ(sampleCount(0.1, 2), 1);
    EXPECT_EQ(sampleCount(0.2, 2), 1);
    EXPECT_EQ(sampleCount(0, 256), 0);
    EXPECT_EQ(sampleCount(-1.5, 2), -3);
    EXPECT_EQ(sampleCount(1.0001, 1000), 1001);
}

}  // namespace
}  // namespace nevo
