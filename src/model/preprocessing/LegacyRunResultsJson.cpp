/*
 * Reads and writes the stored ASR and ICA results. Three of the four records are each described by
 * one field table that serves both directions, so a key is tied to its member in a single place.
 * ICASettings is converted by hand instead, because its random seed can exceed the signed range
 * that the shared integer reader handles. An ICA run holds such settings and a list of components,
 * so its table builds on their conversions.
 */
#include <cmath>

#include "model/preprocessing/LegacyRunResults.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;

namespace {
// One table drives both writing and reading, so an edit here changes the stored form and what is
// accepted. Turning an optional entry into a required one would refuse runs stored without that
// key.
constexpr auto kASRRunResultFields =
    json::fields(json::required("settings", &ASRRunResult::settings),
                 json::required("calibrationSegment", &ASRRunResult::calibrationSegment),
                 json::required("affectedWindows", &ASRRunResult::affectedWindows),
                 json::required("reconstructedComponentCounts", &ASRRunResult::reconstructedComponentCounts),
                 json::required("beforeAfterSummary", &ASRRunResult::beforeAfterSummary),
                 json::required("warnings", &ASRRunResult::warnings),
                 json::optional("calibrationQuality", &ASRRunResult::calibrationQuality),
                 json::optional("rankEstimate", &ASRRunResult::rankEstimate),
                 json::optional("overlapAggregationMethod", &ASRRunResult::overlapAggregationMethod));
}  // namespace

void toJson(Json& out, const ASRRunResult& value) {
    out = json::writeFields(value, kASRRunResultFields);
}

void fromJson(const Json& in, ASRRunResult& value) {
    json::readFields(in, value, kASRRunResultFields);
}

namespace {

// A whole number from 0 to the largest unsigned 64-bit value (the shared integer reader stops
// at the signed range).
std::uint64_t readSeed(const json::ObjectReader& reader, std::string_view key) {
    // The lambda gets a null pointer when the key is missing and a JSON null when the key is there
    // without a value; the two cases raise different errors.
    return reader.nested(key, [&](const Json* v) -> std::uint64_t {
        if (!v)
            throw json::DecodeError(json::DecodeError::Kind::keyMissing,
                                    "No value associated with key \"" + std::string(key) + "\".");
        // This test must come first, because is_number_integer is also true for unsigned numbers.
        // In the signed branch, 18446744073709551615 would turn into -1 and be refused.
        if (v->is_number_unsigned()) return v->get<std::uint64_t>();
        if (v->is_number_integer()) {
            // Parsed text gives signed numbers only for negatives, but a Json built in memory from
            // a signed integer can hold, say, 7 here, which is accepted.
            const auto i = v->get<std::int64_t>();
            if (i < 0) json::typeMismatch("a whole number from 0");
            return static_cast<std::uint64_t>(i);
        }
        if (v->is_number_float()) {
            const double d = v->get<double>();
            // Accepts 42.0 and refuses 1.5 and -1.0. NaN fails the comparison with its own floor,
            // and infinity is caught by the upper bound. That bound is 2^64, one above the largest
            // seed, and is itself excluded because converting it to the unsigned type would be
            // undefined.
            if (!(d == std::floor(d)) || d < 0 || d >= 18446744073709551616.0)
                json::typeMismatch("a whole number from 0");
            return static_cast<std::uint64_t>(d);
        }
        if (v->is_null())
            throw json::DecodeError(
                json::DecodeError::Kind::valueMissing,
                "Expected a value for key \"" + std::string(key) + "\" but found null instead.");
        // Strings, booleans, arrays and objects end up here. The lambda has no value to return at
        // this point, so typeMismatch must throw; the casts above also count on that.
        json::typeMismatch("a whole number from 0");
    });
}

}  // namespace

void toJson(Json& out, const ICASettings& value) {
    out = json::ObjectWriter()
              .put("fitStart", value.fitStart)
              .put("fitDuration", value.fitDuration)
              .put("selectedChannelLabels", value.selectedChannelLabels)
              .put("componentCount", value.componentCount)
              .put("algorithmName", value.algorithmName)
              .put("maxIterations", value.maxIterations)
              .put("tolerance", value.tolerance)
              .put("rankReductionMode", value.rankReductionMode)
              .take();
    // Added to the finished object directly, as an unsigned JSON number, so seeds above the signed
    // range keep their exact value and return through the unsigned branch of readSeed.
    out["randomSeed"] = Json(value.randomSeed);
}

// Reads into a local record and moves it into value only at the end, so settings that fail to
// decode leave the caller's record untouched.
void fromJson(const Json& in, ICASettings& value) {
    const json::ObjectReader reader(in);
    ICASettings v;
    reader.required("fitStart", v.fitStart);
    reader.required("fitDuration", v.fitDuration);
    reader.required("selectedChannelLabels", v.selectedChannelLabels);
    reader.required("componentCount", v.componentCount);
    reader.required("algorithmName", v.algorithmName);
    v.randomSeed = readSeed(reader, "randomSeed");
    reader.required("maxIterations", v.maxIterations);
    reader.required("tolerance", v.tolerance);
    reader.optional("rankReductionMode", v.rankReductionMode);
    value = std::move(v);
}

namespace {
// Only the spectrum peak may be absent; the preview, spectrum and topography lists are required
// even when they have no entries.
constexpr auto kICAComponentResultFields =
    json::fields(json::required("componentIndex", &ICAComponentResult::componentIndex),
                 json::required("varianceExplained", &ICAComponentResult::varianceExplained),
                 json::optional("spectrumPeakHz", &ICAComponentResult::spectrumPeakHz),
                 json::required("timeSeriesPreview", &ICAComponentResult::timeSeriesPreview),
                 json::required("spectrumFrequencies", &ICAComponentResult::spectrumFrequencies),
                 json::required("spectrumPower", &ICAComponentResult::spectrumPower),
                 json::required("scalpTopography", &ICAComponentResult::scalpTopography),
                 json::required("excludedByUser", &ICAComponentResult::excludedByUser),
                 json::required("warnings", &ICAComponentResult::warnings));
}  // namespace

void toJson(Json& out, const ICAComponentResult& value) {
    out = json::writeFields(value, kICAComponentResultFields);
}

void fromJson(const Json& in, ICAComponentResult& value) {
    json::readFields(in, value, kICAComponentResultFields);
}

namespace {
// The last four entries are optional, so runs stored without these diagnostics still read. The
// excluded list and the components are separate entries, and no step here brings them into
// agreement.
constexpr auto kICARunResultFields =
    json::fields(json::required("settings", &ICARunResult::settings),
                 json::required("convergenceStatus", &ICARunResult::convergenceStatus),
                 json::required("iterations", &ICARunResult::iterations),
                 json::required("components", &ICARunResult::components),
                 json::required("excludedComponents", &ICARunResult::excludedComponents),
                 json::required("beforeAfterSummary", &ICARunResult::beforeAfterSummary),
                 json::required("warnings", &ICARunResult::warnings),
                 json::optional("rankEstimate", &ICARunResult::rankEstimate),
                 json::optional("whitenedDimension", &ICARunResult::whitenedDimension),
                 json::optional("finalConvergenceDelta", &ICARunResult::finalConvergenceDelta),
                 json::optional("componentSignOrderCaveat", &ICARunResult::componentSignOrderCaveat));
}  // namespace

void toJson(Json& out, const ICARunResult& value) {
    out = json::writeFields(value, kICARunResultFields);
}

void fromJson(const Json& in, ICARunResult& value) {
    json::readFields(in, value, kICARunResultFields);
}

}  // namespace nevo
