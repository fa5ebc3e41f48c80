/*
 * Checks the JSON form of the smaller preprocessing records: enum texts, drift and reference
 * settings, and ASR windows, calibration quality and settings. Two templates do most of the work.
 * One sends a value through JSON and back, the other damages a copy of a valid document and checks
 * where decoding stops. Stored documents kept as literal text are decoded, encoded and compared
 * with their own parsed form, so a change in key names or in the handling of optionals shows up
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/json/Json.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"

using namespace nevo;
using json::Json;

namespace {

// Compares twice: by value, and by serialized text. The text comparison also catches a field that
// the type's own equality might leave out. A value holding NaN cannot be used here, since it never
// equals itself.
template <class T>
void expectRoundTrip(const T& value) {
    const Json j = json::encode(value);
    const T back = json::decode<T>(j);
    EXPECT_EQ(back, value);
    EXPECT_EQ(json::serialize(json::encode(back)), json::serialize(j));
}

// Takes the document by value, so the damage stays in this copy and callers can reuse theirs. T
// cannot be deduced and must be named, and the damage function must be a lambda without captures
// because it is passed as a plain function pointer.
template <class T>
void expectFailureAt(Json j, const std::string& path, void (*damage)(Json&)) {
    damage(j);
    try {
        json::decode<T>(j);
        ADD_FAILURE() << path << " decoded";
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), path);
    }
}

// Older saved runs, exactly as they were written.
constexpr const char* legacyWindow = R"({
  "affectedChannelLabels": ["Fp1", "Fp2"],
  "duration": 0.5,
  "id": "5D1C4B3A-2F1E-4D0C-9B8A-7F6E5D4C3B2A",
  "reconstructedComponentCount": 2,
  "startTime": 12.25,
  "varianceRatioMax": 7.75
})";

constexpr const char* legacyQuality = R"({
  "channelCount": 19,
  "durationSeconds": 60,
  "finiteSampleRatio": 1,
  "lineNoiseSummary": "50 Hz line noise present",
  "rankEstimate": 18,
  "score": 0.8125,
  "varianceStability": 0.5,
  "warnings": ["Calibration shorter than recommended"]
})";

}  // namespace

TEST(PreprocessingSettingsRecords, RawTextsRoundTripExactly) {
    const std::pair<DetrendMethod, const char*> detrend[] = {
        {DetrendMethod::none, "None"},
        {DetrendMethod::linear, "Linear"},
        {DetrendMethod::polynomial, "Polynomial"},
        {DetrendMethod::movingMedian, "Robust moving median"}};
    // Both directions are checked against the same text, so the writing and the reading side
    // cannot drift apart.
    for (const auto& [m, raw] : detrend) {
        EXPECT_EQ(json::encode(m), raw);
        EXPECT_EQ(json::decode<DetrendMethod>(Json(raw)), m);
    }
    const std::pair<PreprocessingReferenceMethod, const char*> reference[] = {
        {PreprocessingReferenceMethod::keepCurrent, "Keep current reference"},
        {PreprocessingReferenceMethod::commonAverage, "Common average reference"},
        {PreprocessingReferenceMethod::selectedChannels, "Selected reference channel(s)"},
        {PreprocessingReferenceMethod::linkedMastoids, "Linked mastoids / custom pair"}};
    for (const auto& [m, raw] : reference) {
        EXPECT_EQ(json::encode(m), raw);
        EXPECT_EQ(json::decode<PreprocessingReferenceMethod>(Json(raw)), m);
    }
    // Enumerator names, other capitals and a trailing space are all refused: the text is neither
    // trimmed nor folded to one case.
    for (const char* wrong : {"movingMedian", "robust moving median", "Linear ", "none"})
        EXPECT_THROW(json::decode<DetrendMethod>(Json(wrong)), json::DecodeError) << wrong;
    EXPECT_THROW(json::decode<ASRSeverityBucket>(Json("High")), json::DecodeError);
    EXPECT_EQ(json::decode<ASRSeverityBucket>(Json("medium")), ASRSeverityBucket::medium);
}

TEST(DriftDetrendSettingsJson, OptionalNotchAndCutOff) {
    DriftDetrendSettings full{DetrendMethod::movingMedian, 2, 5, 0.5, {"Fp1", "Cz"}, 50.0, 30.0};
    expectRoundTrip(full);
    EXPECT_EQ(json::encode(full)["method"], "Robust moving median");

    // One optional key is null and the other two are missing; all three must read as empty. Five
    // keys go in and four come out, because the null notchHz is not written back.
    const Json minimal = json::parse(R"({"method":"Linear","polynomialOrder":1,
        "movingMedianWindowSeconds":5,"appliedChannelLabels":[],"notchHz":null})");
    const auto decoded = json::decode<DriftDetrendSettings>(minimal);
    EXPECT_EQ(decoded.notchHz, std::nullopt);
    EXPECT_EQ(decoded.notchQ, std::nullopt);
    EXPECT_EQ(decoded.highPassCutoffHz, std::nullopt);
    EXPECT_EQ(json::encode(decoded).size(), 4u);

    // A notch frequency without a Q value is a valid document. The reader leaves notchQ empty and
    // does not put in a default.
    Json notchOnly = json::encode(full);
    notchOnly.erase("notchQ");
    const auto n = json::decode<DriftDetrendSettings>(notchOnly);
    EXPECT_EQ(n.notchHz, 50.0);
    EXPECT_EQ(n.notchQ, std::nullopt);

    // Only the three optional numbers may be missing; even the label list has to be present,
    // though it may be empty.
    for (const char* key :
         {"method", "polynomialOrder", "movingMedianWindowSeconds", "appliedChannelLabels"}) {
        Json j = json::encode(full);
        j.erase(key);
        EXPECT_THROW(json::decode<DriftDetrendSettings>(j), json::DecodeError) << key;
    }
    expectFailureAt<DriftDetrendSettings>(json::encode(full), "method",
                                          [](Json& j) { j["method"] = "movingMedian"; });
    // Replaces "Cz" with a number, and the path must point at the element, not just at the list.
    expectFailureAt<DriftDetrendSettings>(json::encode(full), "appliedChannelLabels[1]",
                                          [](Json& j) { j["appliedChannelLabels"][1] = 3; });

    // Numbers are compared by floating-point rules, under which NaN differs from itself, so
    // settings with a NaN window differ even from themselves. A bytewise comparison would break
    // this.
    DriftDetrendSettings nan = full;
    nan.movingMedianWindowSeconds = std::nan("");
    EXPECT_NE(nan, nan);
}

TEST(PreprocessingReferenceSettingsJson, ExcludedIndexesStayAbsentWhenMissing) {
    const PreprocessingReferenceSettings selected{PreprocessingReferenceMethod::selectedChannels,
                                                  {3, 7},
                                                  {"A1", "A2"},
                                                  {"ECG"},
                                                  std::vector<std::int64_t>{12},
                                                  "Raw recording",
                                                  "Selected reference channel(s)"};
    expectRoundTrip(selected);

    // A document without this key must stay without it after a rewrite. Filling in an empty list
    // would turn "not recorded" into "none excluded".
    Json older = json::encode(selected);
    older.erase("excludedChannelIndexes");
    const auto decoded = json::decode<PreprocessingReferenceSettings>(older);
    EXPECT_EQ(decoded.excludedChannelIndexes, std::nullopt);
    EXPECT_FALSE(json::encode(decoded).contains("excludedChannelIndexes"));

    // An empty list is a value of its own and is written back.
    PreprocessingReferenceSettings empty = selected;
    empty.excludedChannelIndexes = std::vector<std::int64_t>{};
    EXPECT_NE(empty, decoded);
    EXPECT_EQ(json::encode(empty)["excludedChannelIndexes"], Json::array());
    expectRoundTrip(empty);

    expectFailureAt<PreprocessingReferenceSettings>(json::encode(selected), "outputState",
                                                    [](Json& j) { j.erase("outputState"); });
    // A fractional channel index is refused and not cut down to 1.
    expectFailureAt<PreprocessingReferenceSettings>(json::encode(selected), "referenceChannelIndexes[0]",
                                                    [](Json& j) { j["referenceChannelIndexes"][0] = 1.5; });
    expectFailureAt<PreprocessingReferenceSettings>(json::encode(selected), "method",
                                                    [](Json& j) { j["method"] = "Average"; });
}

TEST(LegacyASRRecordsJson, ReadBackUnchanged) {
    const auto window = json::decode<ASRWindowResult>(json::parse(legacyWindow));
    EXPECT_EQ(window.severityScore, std::nullopt);
    EXPECT_EQ(window.severityBucket, std::nullopt);
    // Compared with the original document, so a rewrite may not add severity keys that the stored
    // window never had.
    EXPECT_EQ(json::encode(window), json::parse(legacyWindow));
    expectRoundTrip(window);

    ASRWindowResult scored = window;
    scored.severityScore = 0.75;
    scored.severityBucket = ASRSeverityBucket::high;
    EXPECT_EQ(json::encode(scored)["severityBucket"], "high");
    expectRoundTrip(scored);

    const auto quality = json::decode<ASRCalibrationQuality>(json::parse(legacyQuality));
    EXPECT_EQ(json::encode(quality), json::parse(legacyQuality));
    // The line noise text is the one key removed here without an error; a damaged rankEstimate in
    // the same record is refused further down.
    Json noSummary = json::parse(legacyQuality);
    noSummary.erase("lineNoiseSummary");
    EXPECT_EQ(json::decode<ASRCalibrationQuality>(noSummary).lineNoiseSummary, std::nullopt);

    // The nullopt stands for maxReconstructedDimensions, which then has no key in the JSON; the
    // copy below sets it to 4 to cover the filled case.
    const ASRSettings settings{10, 60, 0.5, 0.25, 20, std::nullopt, {"Fp1", "Fp2", "Cz"}};
    expectRoundTrip(settings);
    EXPECT_FALSE(json::encode(settings).contains("maxReconstructedDimensions"));
    ASRSettings limited = settings;
    limited.maxReconstructedDimensions = 4;
    expectRoundTrip(limited);

    expectFailureAt<ASRWindowResult>(json::parse(legacyWindow), "reconstructedComponentCount",
                                     [](Json& j) { j.erase("reconstructedComponentCount"); });
    expectFailureAt<ASRWindowResult>(json::parse(legacyWindow), "severityBucket",
                                     [](Json& j) { j["severityBucket"] = "severe"; });
    // 18.5 has a fraction, so the integer rankEstimate refuses it instead of rounding to 18 or 19.
    expectFailureAt<ASRCalibrationQuality>(json::parse(legacyQuality), "rankEstimate",
                                           [](Json& j) { j["rankEstimate"] = 18.5; });
    expectFailureAt<ASRSettings>(json::encode(settings), "threshold", [](Json& j) { j.erase("threshold"); });
}
