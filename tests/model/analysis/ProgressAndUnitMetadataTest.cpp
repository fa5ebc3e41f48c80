/*
 * Pins down the progress report of a running analysis and the unit description of a power
 * spectrum: their texts, raw enum values and JSON forms. The progress tests mostly share one
 * sample record and erase or alter one key of its encoded form to show which fields may be
 * missing. The unit tests build traces with chosen current and original units and check how
 * fromTraces turns them into a list of dimensions, a label and a source. Texts are compared
 * exactly, so a change of wording fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/json/Json.h"
#include "model/analysis/AnalysisOperationProgress.h"
#include "model/trace/PSDUnitMetadata.h"

namespace nevo {
namespace {

using json::Json;

// The fraction 0.125 and the elapsed 3.5 are exact in binary, so JsonForm can compare them as
// short decimal text. The optional fraction is set here, which lets that test remove it
// afterwards.
AnalysisOperationProgress sampleProgress() {
    AnalysisOperationProgress p;
    p.id = *Uuid::parse("0A1B2C3D-4E5F-4071-8899-AABBCCDDEEFF");
    p.kind = AnalysisOperationKind::icaDecomposition;
    p.phase = "Fitting";
    p.message = "Iteration 12 of 200";
    p.fractionCompleted = 0.125;
    p.elapsedSeconds = 3.5;
    p.isIndeterminate = false;
    p.isCancelable = true;
    p.startedAt = *Timestamp::parse("2026-03-01T10:20:30Z");
    p.warningCount = 2;
    return p;
}

TEST(AnalysisOperationProgressTest, PercentText) {
    const double inf = std::numeric_limits<double>::infinity();
    // Finite fractions are clamped to 0..1 and halves round up: 0.125 is 12.5 percent and gives
    // 13%, where rounding half to even would give 12%. Infinities must yield no text, so they have
    // to be caught before the clamp, which would turn them into 0% or 100%.
    const std::vector<std::pair<std::optional<double>, std::optional<std::string>>> cases = {
        {0.004, "0%"},
        {0.125, "13%"},
        {0.996, "100%"},
        {1.7, "100%"},
        {-0.2, "0%"},
        {0.5, "50%"},
        {0.005, "1%"},
        {std::nullopt, {}},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& [fraction, text] : cases) {
        AnalysisOperationProgress p;
        p.fractionCompleted = fraction;
        EXPECT_EQ(p.percentText(), text) << (fraction ? std::to_string(*fraction) : "absent");
    }
}

TEST(AnalysisOperationProgressTest, KindRawValuesInOrder) {
    const std::vector<std::string> expected = {"Load preview",
                                               "Bad channel suggestions",
                                               "Bad stretches before ICA",
                                               "Drift scoring",
                                               "Detrend / high-pass preview",
                                               "Re-reference preview",
                                               "ASR preview",
                                               "ICA decomposition",
                                               "ICA reconstruction preview",
                                               "Topomap computation",
                                               "PSD / band power computation",
                                               "Export generation",
                                               "Analysis recompute"};
    // Fatal on a mismatch, because the loop below indexes both lists by the length of expected.
    ASSERT_EQ(kAllAnalysisOperationKinds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(toRaw(kAllAnalysisOperationKinds[i]), expected[i]);
        // fromRaw reports success through its return value and writes the kind into its second
        // argument, so both are checked.
        AnalysisOperationKind back{};
        ASSERT_TRUE(fromRaw(expected[i], back));
        EXPECT_EQ(back, kAllAnalysisOperationKinds[i]);
    }
    AnalysisOperationKind k{};
    // Differs from a listed text only in the case of its first letter: matching is case-sensitive.
    EXPECT_FALSE(fromRaw("load preview", k));
}

TEST(AnalysisOperationProgressTest, JsonForm) {
    const AnalysisOperationProgress p = sampleProgress();
    // Keys come out in alphabetical order, not in the order in which the fields are set, and
    // compact style adds no spaces.
    EXPECT_EQ(
        json::serialize(json::encode(p), json::Style::compact),
        "{\"elapsedSeconds\":3.5,\"fractionCompleted\":0.125,\"id\":\"0A1B2C3D-4E5F-4071-8899-AABBCCDDEEFF\","
        "\"isCancelable\":true,\"isIndeterminate\":false,\"kind\":\"ICA decomposition\",\"message\":"
        "\"Iteration 12 of 200\",\"phase\":\"Fitting\",\"startedAt\":\"2026-03-01T10:20:30Z\","
        "\"warningCount\":2}");
    EXPECT_EQ(json::decode<AnalysisOperationProgress>(json::encode(p)), p);

    // The fraction is optional in both directions: a missing key decodes to an empty optional, and
    // an empty optional leaves the key out instead of writing null.
    Json withoutFraction = json::encode(p);
    withoutFraction.erase("fractionCompleted");
    EXPECT_EQ(json::decode<AnalysisOperationProgress>(withoutFraction).fractionCompleted, std::nullopt);

    AnalysisOperationProgress unknown = p;
    unknown.fractionCompleted.reset();
    EXPECT_FALSE(json::encode(unknown).contains("fractionCompleted"));

    // The warning count has no default when decoding; a missing key is an error, not a count of
    // zero.
    Json withoutWarnings = json::encode(p);
    withoutWarnings.erase("warningCount");
    EXPECT_THROW(json::decode<AnalysisOperationProgress>(withoutWarnings), json::DecodeError);

    Json badKind = json::encode(p);
    // A fragment of a listed text is not matched to the nearest kind.
    badKind["kind"] = "ICA";
    EXPECT_THROW(json::decode<AnalysisOperationProgress>(badKind), json::DecodeError);
}

TEST(PSDUnitMetadataTest, LegacyFallback) {
    const PSDUnitMetadata& fallback = PSDUnitMetadata::legacyFallback();
    EXPECT_TRUE(fallback.originalPhysicalDimensions.empty());
    EXPECT_EQ(fallback.normalizedUnitLabel, "sample units\xC2\xB2/Hz");
    EXPECT_EQ(fallback.unitSource, PSDUnitSource::fallbackSampleUnits);
    EXPECT_EQ(toRaw(fallback.unitSource), "fallback_sample_units");
    EXPECT_EQ(fallback.explanation,
              "Quantitative voltage analysis normalizes compatible EDF units to uV and preserves original "
              "calibration. Unknown or non-voltage units are unavailable; legacy sample-unit results require "
              "review.");
}

TEST(PSDUnitMetadataTest, JsonForm) {
    PSDUnitMetadata m{{"mV", "uV"}, "uV\xC2\xB2/Hz", PSDUnitSource::edfPhysicalDimension, "Why."};
    // The slash in the label is written in its escaped form, which JSON allows; a parser reads it
    // back as a plain slash.
    EXPECT_EQ(json::serialize(json::encode(m), json::Style::compact),
              "{\"explanation\":\"Why.\",\"normalizedUnitLabel\":\"uV\xC2\xB2\\/"
              "Hz\",\"originalPhysicalDimensions\":"
              "[\"mV\",\"uV\"],\"unitSource\":\"edf_physical_dimension\"}");
    EXPECT_EQ(json::decode<PSDUnitMetadata>(json::encode(m)), m);
    for (const char* key :
         {"originalPhysicalDimensions", "normalizedUnitLabel", "unitSource", "explanation"}) {
        // Starts from a fresh encoding each time, so exactly one key is missing per pass.
        Json missing = json::encode(m);
        missing.erase(key);
        EXPECT_THROW(json::decode<PSDUnitMetadata>(missing), json::DecodeError) << key;
    }
    Json unknown = json::encode(m);
    unknown["unitSource"] = "edf";
    EXPECT_THROW(json::decode<PSDUnitMetadata>(unknown), json::DecodeError);
}

// With no original given, originalUnit stays empty and fromTraces lists the current unit as the
// dimension instead.
SignalTrace trace(std::string unit, std::optional<std::string> original = std::nullopt) {
    SignalTrace t;
    t.unit = std::move(unit);
    t.originalUnit = std::move(original);
    return t;
}

TEST(PSDUnitMetadataTest, FromTraces) {
    struct Case {
        std::vector<SignalTrace> traces;
        std::vector<std::string> dimensions;
        bool voltage;
    };
    // The dimensions are the distinct original units, untrimmed and sorted by byte: a leading
    // space (20) comes before "u" (75), and that before the micro sign (C2). Voltage is decided by
    // the current unit, so "uV" converted from "mV" counts. That check ignores outer spaces and
    // accepts u, the micro sign and the Greek mu; one trace in another unit makes the whole set
    // fall back.
    const std::vector<Case> cases = {
        {{trace("uV", "mV"), trace("uV", "uV"), trace("uV", "mV")}, {"mV", "uV"}, true},
        {{trace("\xC2\xB5V"), trace("uV"), trace(" \xCE\xBCV ")}, {" \xCE\xBCV ", "uV", "\xC2\xB5V"}, true},
        {{trace("\xC2\xB5V"), trace("mV")}, {"mV", "\xC2\xB5V"}, false},  // values still in mV
        {{trace("uV"), trace("mmHg")}, {"mmHg", "uV"}, false},
        {{trace("")}, {""}, false},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        const PSDUnitMetadata m = PSDUnitMetadata::fromTraces(c.traces);
        EXPECT_EQ(m.originalPhysicalDimensions, c.dimensions);
        EXPECT_EQ(m.normalizedUnitLabel, c.voltage ? "uV\xC2\xB2/Hz" : "sample units\xC2\xB2/Hz");
        EXPECT_EQ(m.unitSource,
                  c.voltage ? PSDUnitSource::edfPhysicalDimension : PSDUnitSource::fallbackSampleUnits);
        // The explanation is the same for both sources, so it cannot be used to tell them apart.
        EXPECT_EQ(m.explanation, PSDUnitMetadata::legacyFallback().explanation);
    }
}

}  // namespace
}  // namespace nevo
