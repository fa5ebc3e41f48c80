#include <algorithm>

#include "model/analysis/ScalpTopographyRecords.h"

namespace nevo {

using json::Json;

void toJson(Json& out, const ScalpElectrodePosition& value) {
    out = json::ObjectWriter()
              .put("label", value.label)
              .put("x", value.x)
              .put("y", value.y)
              .put("system", value.system)
              .put("isRecognized", value.isRecognized)
              .take();
}

void fromJson(const Json& in, ScalpElectrodePosition& value) {
    const json::ObjectReader reader(in);
    ScalpElectrodePosition v;
    reader.required("label", v.label);
    reader.required("x", v.x);
    reader.required("y", v.y);
    reader.required("system", v.system);
    reader.required("isRecognized", v.isRecognized);
    value = std::move(v);
}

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

void fromJson(const Json& in, ScalpLayoutRecognitionResult& value) {
    using Texts = std::vector<std::string>;
    const json::ObjectReader reader(in);
    ScalpLayoutRecognitionResult v;
    v.recognizedPositions = reader.withDefault("recognizedPositions", std::vector<ScalpElectrodePosition>{});
    v.unknownLabels = reader.withDefault("unknownLabels", Texts{});
    v.ambiguousLabels = reader.withDefault("ambiguousLabels", Texts{});
    if (auto skipped = reader.optional<Texts>("skippedLabels")) {
        v.skippedLabels = std::move(*skipped);
    } else {
        v.skippedLabels = v.unknownLabels;
        v.skippedLabels.insert(v.skippedLabels.end(), v.ambiguousLabels.begin(), v.ambiguousLabels.end());
    }
    if (auto examples = reader.optional<Texts>("recognizedLabelExamples")) {
        v.recognizedLabelExamples = std::move(*examples);
    } else {
        const std::size_t n = std::min<std::size_t>(8, v.recognizedPositions.size());
        for (std::size_t i = 0; i < n; ++i)
            v.recognizedLabelExamples.push_back(v.recognizedPositions[i].label);
    }
    if (auto examples = reader.optional<Texts>("skippedLabelExamples")) {
        v.skippedLabelExamples = std::move(*examples);
    } else {
        const std::size_t n = std::min<std::size_t>(8, v.skippedLabels.size());
        v.skippedLabelExamples.assign(v.skippedLabels.begin(),
                                      v.skippedLabels.begin() + static_cast<long>(n));
    }
    v.normalizationRuleSummary =
        reader.withDefault("normalizationRuleSummary", scalpNormalizationRuleSummary());
    v.warnings = reader.withDefault("warnings", Texts{});
    value = std::move(v);
}

void toJson(Json& out, const ScalpTopographyValue& value) {
    out = json::ObjectWriter()
              .put("channelLabel", value.channelLabel)
              .put("x", value.x)
              .put("y", value.y)
              .put("value", value.value)
              .put("channelIndex", value.channelIndex)
              .take();
}

void fromJson(const Json& in, ScalpTopographyValue& value) {
    const json::ObjectReader reader(in);
    ScalpTopographyValue v;
    reader.required("channelLabel", v.channelLabel);
    reader.required("x", v.x);
    reader.required("y", v.y);
    reader.required("value", v.value);
    reader.optional("channelIndex", v.channelIndex);
    value = std::move(v);
}

void toJson(Json& out, const ScalpBandPowerTopomap& value) {
    out = json::ObjectWriter()
              .put("band", value.band)
              .put("dataSourceLabel", value.dataSourceLabel)
              .put("unit", value.unit)
              .put("interpolationMethod", value.interpolationMethod)
              .put("recognizedLabels", value.recognizedLabels)
              .put("skippedLabels", value.skippedLabels)
              .put("points", value.points)
              .put("warnings", value.warnings)
              .take();
}

void fromJson(const Json& in, ScalpBandPowerTopomap& value) {
    const json::ObjectReader reader(in);
    ScalpBandPowerTopomap v;
    reader.required("band", v.band);
    reader.required("dataSourceLabel", v.dataSourceLabel);
    reader.required("unit", v.unit);
    reader.required("interpolationMethod", v.interpolationMethod);
    reader.required("recognizedLabels", v.recognizedLabels);
    reader.required("skippedLabels", v.skippedLabels);
    reader.required("points", v.points);
    reader.required("warnings", v.warnings);
    value = std::move(v);
}

void toJson(Json& out, const ScalpBandPowerPairedTopomap& value) {
    out = json::ObjectWriter()
              .put("band", value.band)
              .put("rawMap", value.rawMap)
              .put("processedMap", value.processedMap)
              .put("differenceMap", value.differenceMap)
              .put("provenanceSummary", value.provenanceSummary)
              .take();
}

void fromJson(const Json& in, ScalpBandPowerPairedTopomap& value) {
    const json::ObjectReader reader(in);
    ScalpBandPowerPairedTopomap v;
    reader.required("band", v.band);
    reader.required("rawMap", v.rawMap);
    reader.optional("processedMap", v.processedMap);
    reader.optional("differenceMap", v.differenceMap);
    reader.required("provenanceSummary", v.provenanceSummary);
    value = std::move(v);
}

void toJson(Json& out, const PreprocessingSampleCache& value) {
    out = json::ObjectWriter()
              .put("startTime", value.startTime)
              .put("duration", value.duration)
              .put("channelLabels", value.channelLabels)
              .put("sampleRateSummary", value.sampleRateSummary)
              .put("cachedTraceCount", value.cachedTraceCount)
              .put("sampleCountPerTrace", value.sampleCountPerTrace)
              .take();
}

void fromJson(const Json& in, PreprocessingSampleCache& value) {
    const json::ObjectReader reader(in);
    PreprocessingSampleCache v;
    reader.required("startTime", v.startTime);
    reader.required("duration", v.duration);
    reader.required("channelLabels", v.channelLabels);
    reader.required("sampleRateSummary", v.sampleRateSummary);
    reader.required("cachedTraceCount", v.cachedTraceCount);
    reader.required("sampleCountPerTrace", v.sampleCountPerTrace);
    value = std::move(v);
}

}  // namespace nevo
