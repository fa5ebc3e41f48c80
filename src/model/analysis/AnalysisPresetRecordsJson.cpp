#include "model/analysis/AnalysisPresetRecords.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const ResearchAnalysisKind& value) {
    out = Json(std::string(toRaw(value)));
}

void fromJson(const Json& in, ResearchAnalysisKind& value) {
    if (!in.is_string()) json::typeMismatch("a text");
    const auto& text = in.get_ref<const std::string&>();
    if (text == "Structural Band Power Comparison" || text == "Regional Band Power Comparison") {
        value = ResearchAnalysisKind::regionalBandPower;
        return;
    }
    const auto kind = parseResearchAnalysisKind(text);
    if (!kind) json::dataCorrupted("Unknown research analysis kind " + text);
    value = *kind;
}

void toJson(Json& out, const AnalysisParameterPreset& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("name", value.name)
              .put("supportedAnalysisKinds", value.supportedAnalysisKinds)
              .put("algorithm", value.algorithm)
              .put("overlap", value.overlap)
              .put("windowPresetName", value.windowPresetName)
              .put("displayMode", value.displayMode)
              .put("welchSegmentLengthSamples", value.welchSegmentLengthSamples)
              .put("fftLengthSamples", value.fftLengthSamples)
              .put("windowTaper", value.windowTaper)
              .put("selectedBandNames", value.selectedBandNames)
              .put("chartPreference", value.chartPreference)
              .put("createdAt", value.createdAt)
              .put("updatedAt", value.updatedAt)
              .take();
}

void fromJson(const Json& in, AnalysisParameterPreset& value) {
    const ObjectReader o(in);
    AnalysisParameterPreset v;
    o.required("id", v.id);
    o.required("name", v.name);
    o.required("supportedAnalysisKinds", v.supportedAnalysisKinds);
    o.required("algorithm", v.algorithm);
    o.required("overlap", v.overlap);
    o.required("windowPresetName", v.windowPresetName);
    o.required("displayMode", v.displayMode);
    o.optional("welchSegmentLengthSamples", v.welchSegmentLengthSamples);
    o.optional("fftLengthSamples", v.fftLengthSamples);
    o.required("windowTaper", v.windowTaper);
    o.required("selectedBandNames", v.selectedBandNames);
    o.required("chartPreference", v.chartPreference);
    o.required("createdAt", v.createdAt);
    o.required("updatedAt", v.updatedAt);
    value = std::move(v);
}

void toJson(Json& out, const ExcludedAnalysisWindow& value) {
    out = ObjectWriter()
              .put("id", value.id)
              .put("recordingId", value.recordingId)
              .put("title", value.title)
              .put("note", value.note)
              .put("startTime", value.startTime)
              .put("duration", value.duration)
              .put("createdAt", value.createdAt)
              .put("updatedAt", value.updatedAt)
              .take();
}

void fromJson(const Json& in, ExcludedAnalysisWindow& value) {
    const ObjectReader o(in);
    ExcludedAnalysisWindow v;
    o.required("id", v.id);
    o.required("recordingId", v.recordingId);
    o.required("title", v.title);
    o.required("note", v.note);
    o.required("startTime", v.startTime);
    o.required("duration", v.duration);
    o.required("createdAt", v.createdAt);
    o.required("updatedAt", v.updatedAt);
    value = std::move(v);
}

}  // namespace nevo
