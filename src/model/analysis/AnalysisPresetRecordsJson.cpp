/*
 * Converts analysis kinds, parameter presets and excluded windows to and from JSON. The kind has a
 * hand-written pair because reading must accept titles that its enum table does not hold, while
 * the two records each use one field table for both directions.
 */
#include "model/analysis/AnalysisPresetRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;
using json::ObjectReader;
using json::ObjectWriter;

void toJson(Json& out, const ResearchAnalysisKind& value) {
    out = Json(std::string(toRaw(value)));
}

void fromJson(const Json& in, ResearchAnalysisKind& value) {
    // The type is checked first so that a number or null is reported as a type mismatch; get_ref
    // on a value that is not a string would raise the JSON library's own error instead.
    if (!in.is_string()) json::typeMismatch("a text");
    const auto& text = in.get_ref<const std::string&>();
    // The older titles must be matched here, since parseResearchAnalysisKind knows only the
    // current ones and would send them to the error below. Records saved under either title depend
    // on this branch.
    if (text == "Structural Band Power Comparison" || text == "Regional Band Power Comparison") {
        value = ResearchAnalysisKind::regionalBandPower;
        return;
    }
    const auto kind = parseResearchAnalysisKind(text);
    // This call must not return, because the next line dereferences kind. The caller's value is
    // assigned only once a kind has been found.
    if (!kind) json::dataCorrupted("Unknown research analysis kind " + text);
    value = *kind;
}

namespace {
// The two sample lengths are optional because absence means automatic. windowPresetName and
// displayMode are plain strings, so an unfamiliar text in them is read as it stands, unlike an
// unknown analysis kind.
constexpr auto kAnalysisParameterPresetFields = json::fields(
    json::required("id", &AnalysisParameterPreset::id),
    json::required("name", &AnalysisParameterPreset::name),
    json::required("supportedAnalysisKinds", &AnalysisParameterPreset::supportedAnalysisKinds),
    json::required("algorithm", &AnalysisParameterPreset::algorithm),
    json::required("overlap", &AnalysisParameterPreset::overlap),
    json::required("windowPresetName", &AnalysisParameterPreset::windowPresetName),
    json::required("displayMode", &AnalysisParameterPreset::displayMode),
    json::optional("welchSegmentLengthSamples", &AnalysisParameterPreset::welchSegmentLengthSamples),
    json::optional("fftLengthSamples", &AnalysisParameterPreset::fftLengthSamples),
    json::required("windowTaper", &AnalysisParameterPreset::windowTaper),
    json::required("selectedBandNames", &AnalysisParameterPreset::selectedBandNames),
    json::required("chartPreference", &AnalysisParameterPreset::chartPreference),
    json::required("createdAt", &AnalysisParameterPreset::createdAt),
    json::required("updatedAt", &AnalysisParameterPreset::updatedAt));
}  // namespace

void toJson(Json& out, const AnalysisParameterPreset& value) {
    out = json::writeFields(value, kAnalysisParameterPresetFields);
}

void fromJson(const Json& in, AnalysisParameterPreset& value) {
    json::readFields(in, value, kAnalysisParameterPresetFields);
}

namespace {
// The note may be empty, but its key is still required.
constexpr auto kExcludedAnalysisWindowFields =
    json::fields(json::required("id", &ExcludedAnalysisWindow::id),
                 json::required("recordingId", &ExcludedAnalysisWindow::recordingId),
                 json::required("title", &ExcludedAnalysisWindow::title),
                 json::required("note", &ExcludedAnalysisWindow::note),
                 json::required("startTime", &ExcludedAnalysisWindow::startTime),
                 json::required("duration", &ExcludedAnalysisWindow::duration),
                 json::required("createdAt", &ExcludedAnalysisWindow::createdAt),
                 json::required("updatedAt", &ExcludedAnalysisWindow::updatedAt));
}  // namespace

void toJson(Json& out, const ExcludedAnalysisWindow& value) {
    out = json::writeFields(value, kExcludedAnalysisWindowFields);
}

void fromJson(const Json& in, ExcludedAnalysisWindow& value) {
    json::readFields(in, value, kExcludedAnalysisWindowFields);
}

}  // namespace nevo
