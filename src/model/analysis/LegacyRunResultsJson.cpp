/*
 * Converts the results of ASR and ICA runs, and the ICA settings, to and from JSON. Every key is
 * spelled once in the writer and once in the matching reader, so a renamed or added key has to be
 * changed in both. The readers fill a fresh local record and move it into the caller's only after
 * the last field was read. The random seed takes a path of its own through readSeed, because it
 * may use the full unsigned 64-bit range.
 */
#include <cmath>

#include "model/analysis/LegacyRunResults.h"

namespace nevo {

using json::Json;

// The last three keys put here are the ones fromJson reads as optional; the six before them are
// required there.
void toJson(Json& out, const ASRRunResult& value) {
    out = json::ObjectWriter()
              .put("settings", value.settings)
              .put("calibrationSegment", value.calibrationSegment)
              .put("affectedWindows", value.affectedWindows)
              .put("reconstructedComponentCounts", value.reconstructedComponentCounts)
              .put("beforeAfterSummary", value.beforeAfterSummary)
              .put("warnings", value.warnings)
              .put("calibrationQuality", value.calibrationQuality)
              .put("rankEstimate", value.rankEstimate)
              .put("overlapAggregationMethod", value.overlapAggregationMethod)
              .take();
}

void fromJson(const Json& in, ASRRunResult& value) {
    const json::ObjectReader reader(in);
    // Reading into a local keeps `value` as it was if a read throws halfway, and lets nothing that
    // `value` held before survive a read that succeeds.
    ASRRunResult v;
    reader.required("settings", v.settings);
    reader.required("calibrationSegment", v.calibrationSegment);
    reader.required("affectedWindows", v.affectedWindows);
    reader.required("reconstructedComponentCounts", v.reconstructedComponentCounts);
    reader.required("beforeAfterSummary", v.beforeAfterSummary);
    reader.required("warnings", v.warnings);
    reader.optional("calibrationQuality", v.calibrationQuality);
    reader.optional("rankEstimate", v.rankEstimate);
    reader.optional("overlapAggregationMethod", v.overlapAggregationMethod);
    value = std::move(v);
}

namespace {

// A whole number from 0 to the largest unsigned 64-bit value (the shared integer reader stops
// at the signed range).
std::uint64_t readSeed(const json::ObjectReader& reader, std::string_view key) {
    // The callback gets a null pointer when the key is absent and a JSON null when it is present
    // without a value; the two raise different error kinds, keyMissing and valueMissing. Each
    // remaining branch either returns a seed or reports a type mismatch.
    return reader.nested(key, [&](const Json* v) -> std::uint64_t {
        if (!v)
            throw json::DecodeError(json::DecodeError::Kind::keyMissing,
                                    "No value associated with key \"" + std::string(key) + "\".");
        // Tested before the signed branch, so a seed above the signed 64-bit maximum, such as
        // 9223372036854775808, is never fetched as an int64_t.
        if (v->is_number_unsigned()) return v->get<std::uint64_t>();
        if (v->is_number_integer()) {
            const auto i = v->get<std::int64_t>();
            // Without this check the cast below would wrap: -1 would become 18446744073709551615.
            if (i < 0) json::typeMismatch("a whole number from 0");
            return static_cast<std::uint64_t>(i);
        }
        // A whole number may also be written as a floating-point value: 42.0 gives 42, while 42.5
        // is refused.
        if (v->is_number_float()) {
            const double d = v->get<double>();
            // The bound is 2^64, excluded with >= because the largest unsigned value, 2^64 - 1,
            // has no exact double. NaN fails the comparison with its own floor, and infinity fails
            // the bound. All this must come before the cast, which is undefined for a value out of
            // range.
            if (!(d == std::floor(d)) || d < 0 || d >= 18446744073709551616.0)
                json::typeMismatch("a whole number from 0");
            return static_cast<std::uint64_t>(d);
        }
        if (v->is_null())
            throw json::DecodeError(
                json::DecodeError::Kind::valueMissing,
                "Expected a value for key \"" + std::string(key) + "\" but found null instead.");
        // Reached by strings, booleans, arrays and objects. The lambda has no return after this
        // call, so typeMismatch must not come back.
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
    // Has to follow the assignment above, which replaces the whole of `out` and would drop a seed
    // stored earlier. The value goes in directly as a number, under the key that readSeed looks
    // up.
    out["randomSeed"] = Json(value.randomSeed);
}

void fromJson(const Json& in, ICASettings& value) {
    const json::ObjectReader reader(in);
    ICASettings v;
    reader.required("fitStart", v.fitStart);
    reader.required("fitDuration", v.fitDuration);
    reader.required("selectedChannelLabels", v.selectedChannelLabels);
    reader.required("componentCount", v.componentCount);
    reader.required("algorithmName", v.algorithmName);
    // Not reader.required, whose integer range ends at the signed maximum; a larger seed written
    // by toJson would not be read back.
    v.randomSeed = readSeed(reader, "randomSeed");
    reader.required("maxIterations", v.maxIterations);
    reader.required("tolerance", v.tolerance);
    // The only optional key of the settings; the seed and the rest are required.
    reader.optional("rankReductionMode", v.rankReductionMode);
    value = std::move(v);
}

void toJson(Json& out, const ICAComponentResult& value) {
    out = json::ObjectWriter()
              .put("componentIndex", value.componentIndex)
              .put("varianceExplained", value.varianceExplained)
              .put("spectrumPeakHz", value.spectrumPeakHz)
              .put("timeSeriesPreview", value.timeSeriesPreview)
              .put("spectrumFrequencies", value.spectrumFrequencies)
              .put("spectrumPower", value.spectrumPower)
              .put("scalpTopography", value.scalpTopography)
              .put("excludedByUser", value.excludedByUser)
              .put("warnings", value.warnings)
              .take();
}

// Only spectrumPeakHz may be absent. The preview, spectrum and topography keys are required, and
// no check is made here that spectrumFrequencies and spectrumPower have the same length.
void fromJson(const Json& in, ICAComponentResult& value) {
    const json::ObjectReader reader(in);
    ICAComponentResult v;
    reader.required("componentIndex", v.componentIndex);
    reader.required("varianceExplained", v.varianceExplained);
    reader.optional("spectrumPeakHz", v.spectrumPeakHz);
    reader.required("timeSeriesPreview", v.timeSeriesPreview);
    reader.required("spectrumFrequencies", v.spectrumFrequencies);
    reader.required("spectrumPower", v.spectrumPower);
    reader.required("scalpTopography", v.scalpTopography);
    reader.required("excludedByUser", v.excludedByUser);
    reader.required("warnings", v.warnings);
    value = std::move(v);
}

// Puts the seven keys that fromJson requires first, then the four it takes as optional, from
// rankEstimate to componentSignOrderCaveat.
void toJson(Json& out, const ICARunResult& value) {
    out = json::ObjectWriter()
              .put("settings", value.settings)
              .put("convergenceStatus", value.convergenceStatus)
              .put("iterations", value.iterations)
              .put("components", value.components)
              .put("excludedComponents", value.excludedComponents)
              .put("beforeAfterSummary", value.beforeAfterSummary)
              .put("warnings", value.warnings)
              .put("rankEstimate", value.rankEstimate)
              .put("whitenedDimension", value.whitenedDimension)
              .put("finalConvergenceDelta", value.finalConvergenceDelta)
              .put("componentSignOrderCaveat", value.componentSignOrderCaveat)
              .take();
}

// Keys are looked up by name, so their order in the document doesn't matter. The
// excludedComponents list and the excludedByUser flag of a component are read independently;
// nothing here compares them.
void fromJson(const Json& in, ICARunResult& value) {
    const json::ObjectReader reader(in);
    ICARunResult v;
    reader.required("settings", v.settings);
    reader.required("convergenceStatus", v.convergenceStatus);
    reader.required("iterations", v.iterations);
    reader.required("components", v.components);
    reader.required("excludedComponents", v.excludedComponents);
    reader.required("beforeAfterSummary", v.beforeAfterSummary);
    reader.required("warnings", v.warnings);
    reader.optional("rankEstimate", v.rankEstimate);
    reader.optional("whitenedDimension", v.whitenedDimension);
    reader.optional("finalConvergenceDelta", v.finalConvergenceDelta);
    reader.optional("componentSignOrderCaveat", v.componentSignOrderCaveat);
    // The one place where the caller's record changes, after all eleven keys have been read.
    value = std::move(v);
}

}  // namespace nevo
