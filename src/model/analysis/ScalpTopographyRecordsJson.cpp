/*
 * Converts electrode positions, layout recognition results, topography values, maps and the
 * preprocessing sample window to and from JSON. Most records use one key table for both
 * directions. The recognition result is handled by hand, because its reader fills missing lists
 * from others it has already read, which makes the order of its steps matter. Maps contain
 * topography values and a paired map contains up to three maps, so the smaller records' keys also
 * shape the larger ones.
 */
#include <algorithm>

#include "model/analysis/ScalpTopographyRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;

namespace {
// `id()` is just the label, so no separate identity key is stored.
constexpr auto kScalpElectrodePositionFields = json::fields(
    json::required("label", &ScalpElectrodePosition::label), json::required("x", &ScalpElectrodePosition::x),
    json::required("y", &ScalpElectrodePosition::y),
    json::required("system", &ScalpElectrodePosition::system),
    json::required("isRecognized", &ScalpElectrodePosition::isRecognized));
}  // namespace

void toJson(Json& out, const ScalpElectrodePosition& value) {
    out = json::writeFields(value, kScalpElectrodePositionFields);
}

void fromJson(const Json& in, ScalpElectrodePosition& value) {
    json::readFields(in, value, kScalpElectrodePositionFields);
}

// Writes the derived lists as well as the ones they come from, so a reader can take them as saved
// instead of rebuilding them.
void toJson(Json& out, const ScalpLayoutRecognitionResult& value) {
    out = json::ObjectWriter()
              .put("recognizedPositions", value.recognizedPositions)
              .put("unknownLabels", value.unknownLabels)
              .put("skippedLabels", value.skippedLabels)
              .put("ambiguousLabels", value.ambiguousLabels)
              .put("recognizedLabelExamples", value.recognizedLabelExamples)
              .put("skippedLabelExamples", value.skippedLabelExamples)
              .put("normalizationRuleSummary", value.normalizationRuleSummary)
              .put("warnings", value.warnings)
              .take();
}

// Accepts documents that lack some or all keys. The source lists are read first, then the combined
// list, then the examples cut from it; moving a step ahead of its source would derive from an
// empty list.
void fromJson(const Json& in, ScalpLayoutRecognitionResult& value) {
    using Texts = std::vector<std::string>;
    const json::ObjectReader reader(in);
    // Filled apart from `value` and moved over at the end, so an exception during reading leaves
    // the caller's record as it was, and a completed read leaves nothing of its old contents.
    ScalpLayoutRecognitionResult v;
    v.recognizedPositions = reader.withDefault("recognizedPositions", std::vector<ScalpElectrodePosition>{});
    v.unknownLabels = reader.withDefault("unknownLabels", Texts{});
    v.ambiguousLabels = reader.withDefault("ambiguousLabels", Texts{});
    // A saved list wins even if it differs from the two source lists. Without one, unknown labels
    // come first and ambiguous ones after: unknown {"Q1", "Q2"} and ambiguous {"T"} give {"Q1",
    // "Q2", "T"}.
    if (auto skipped = reader.optional<Texts>("skippedLabels")) {
        v.skippedLabels = std::move(*skipped);
    } else {
        v.skippedLabels = v.unknownLabels;
        v.skippedLabels.insert(v.skippedLabels.end(), v.ambiguousLabels.begin(), v.ambiguousLabels.end());
    }
    if (auto examples = reader.optional<Texts>("recognizedLabelExamples")) {
        v.recognizedLabelExamples = std::move(*examples);
    } else {
        // At most eight labels, in the order of the positions: ten positions give the first eight,
        // three give all three, none gives an empty list.
        const std::size_t n = std::min<std::size_t>(8, v.recognizedPositions.size());
        for (std::size_t i = 0; i < n; ++i)
            v.recognizedLabelExamples.push_back(v.recognizedPositions[i].label);
    }
    if (auto examples = reader.optional<Texts>("skippedLabelExamples")) {
        v.skippedLabelExamples = std::move(*examples);
    } else {
        // Uses `skippedLabels` as settled above, whether saved or derived. The minimum also keeps
        // the end iterator inside a list shorter than eight.
        const std::size_t n = std::min<std::size_t>(8, v.skippedLabels.size());
        v.skippedLabelExamples.assign(v.skippedLabels.begin(),
                                      v.skippedLabels.begin() + static_cast<long>(n));
    }
    // A document without its own rules gets the present sentences, which need not be the wording
    // in use when it was saved.
    v.normalizationRuleSummary =
        reader.withDefault("normalizationRuleSummary", scalpNormalizationRuleSummary());
    v.warnings = reader.withDefault("warnings", Texts{});
    value = std::move(v);
}

namespace {
// Only the index may be absent; id() then identifies the value by "legacy-" and its label, so
// `channelLabel` has to stay required.
constexpr auto kScalpTopographyValueFields =
    json::fields(json::required("channelLabel", &ScalpTopographyValue::channelLabel),
                 json::required("x", &ScalpTopographyValue::x), json::required("y", &ScalpTopographyValue::y),
                 json::required("value", &ScalpTopographyValue::value),
                 json::optional("channelIndex", &ScalpTopographyValue::channelIndex));
}  // namespace

void toJson(Json& out, const ScalpTopographyValue& value) {
    out = json::writeFields(value, kScalpTopographyValueFields);
}

void fromJson(const Json& in, ScalpTopographyValue& value) {
    json::readFields(in, value, kScalpTopographyValueFields);
}

namespace {
// The band and the source label are both required because together they form the map's id().
// `points` holds whole topography values, each with the keys of the table above.
constexpr auto kScalpBandPowerTopomapFields =
    json::fields(json::required("band", &ScalpBandPowerTopomap::band),
                 json::required("dataSourceLabel", &ScalpBandPowerTopomap::dataSourceLabel),
                 json::required("unit", &ScalpBandPowerTopomap::unit),
                 json::required("interpolationMethod", &ScalpBandPowerTopomap::interpolationMethod),
                 json::required("recognizedLabels", &ScalpBandPowerTopomap::recognizedLabels),
                 json::required("skippedLabels", &ScalpBandPowerTopomap::skippedLabels),
                 json::required("points", &ScalpBandPowerTopomap::points),
                 json::required("warnings", &ScalpBandPowerTopomap::warnings));
}  // namespace

void toJson(Json& out, const ScalpBandPowerTopomap& value) {
    out = json::writeFields(value, kScalpBandPowerTopomapFields);
}

void fromJson(const Json& in, ScalpBandPowerTopomap& value) {
    json::readFields(in, value, kScalpBandPowerTopomapFields);
}

namespace {
// The raw map must be present, while the processed and difference maps may be absent, so a
// recording with raw data only still makes a complete pair. The pair's own `band` is stored
// besides the one in each map, and its id() uses the pair's.
constexpr auto kScalpBandPowerPairedTopomapFields =
    json::fields(json::required("band", &ScalpBandPowerPairedTopomap::band),
                 json::required("rawMap", &ScalpBandPowerPairedTopomap::rawMap),
                 json::optional("processedMap", &ScalpBandPowerPairedTopomap::processedMap),
                 json::optional("differenceMap", &ScalpBandPowerPairedTopomap::differenceMap),
                 json::required("provenanceSummary", &ScalpBandPowerPairedTopomap::provenanceSummary));
}  // namespace

void toJson(Json& out, const ScalpBandPowerPairedTopomap& value) {
    out = json::writeFields(value, kScalpBandPowerPairedTopomapFields);
}

void fromJson(const Json& in, ScalpBandPowerPairedTopomap& value) {
    json::readFields(in, value, kScalpBandPowerPairedTopomapFields);
}

namespace {
// Describes the kept window by its extent, labels and counts; the samples themselves have no key
// here.
constexpr auto kPreprocessingSampleCacheFields =
    json::fields(json::required("startTime", &PreprocessingSampleCache::startTime),
                 json::required("duration", &PreprocessingSampleCache::duration),
                 json::required("channelLabels", &PreprocessingSampleCache::channelLabels),
                 json::required("sampleRateSummary", &PreprocessingSampleCache::sampleRateSummary),
                 json::required("cachedTraceCount", &PreprocessingSampleCache::cachedTraceCount),
                 json::required("sampleCountPerTrace", &PreprocessingSampleCache::sampleCountPerTrace));
}  // namespace

void toJson(Json& out, const PreprocessingSampleCache& value) {
    out = json::writeFields(value, kPreprocessingSampleCacheFields);
}

void fromJson(const Json& in, PreprocessingSampleCache& value) {
    json::readFields(in, value, kPreprocessingSampleCacheFields);
}

}  // namespace nevo
