#include "model/research/ResearchHandoffRecords.h"

namespace nevo {

using json::Json;

const std::string_view kResearchHandoffDisclaimer =
    "Research Handoff, Research Handoff Package, Ultimate Research Handoff Package, De-identified EDF Copy, "
    "Python scripts, MATLAB/EEGLAB scripts, machine-readable file/settings records, file integrity checks, "
    "data "
    "and processing history files, CSV/JSON/PNG outputs, README files, disclaimer files, and warnings are "
    "provided for research/education only and research workflow handoff only. They are not diagnosis, not "
    "seizure detection, not clinical reports, not diagnostic outputs, not automatic artifact diagnosis, not "
    "medical advice, and not medical decision support. Where the app suggests bad channels, bad stretches or "
    "ICA "
    "components, the suggestions are rules of thumb for research review; nothing is applied until the user "
    "confirms it, and no suggestion is a clinical judgement. Users are responsible for validating exported "
    "files "
    "and downstream use in MNE, EEGLAB, Python, MATLAB, or other tools. De-identified EDF Copy replaces "
    "identifying EDF/EDF+ header fields and channel labels or annotation text that look identifying; users "
    "should review the annotation list and their own names and notes before external sharing.";

void toJson(Json& out, const ResearchHandoffFile& value) {
    out = json::ObjectWriter()
              .put("path", value.path)
              .put("role", value.role)
              .put("mediaType", value.mediaType)
              .put("sha256", value.sha256)
              .put("byteCount", value.byteCount)
              .put("required", value.required)
              .put("description", value.description)
              .take();
}

void fromJson(const Json& in, ResearchHandoffFile& value) {
    const json::ObjectReader reader(in);
    ResearchHandoffFile v;
    reader.required("path", v.path);
    reader.required("role", v.role);
    reader.required("mediaType", v.mediaType);
    reader.required("sha256", v.sha256);
    reader.required("byteCount", v.byteCount);
    reader.required("required", v.required);
    reader.required("description", v.description);
    value = std::move(v);
}

void toJson(Json& out, const ResearchHandoffManifest& value) {
    out = json::ObjectWriter()
              .put("schemaVersion", value.schemaVersion)
              .put("createdAt", value.createdAt)
              .put("product", value.product)
              .put("appVersion", value.appVersion)
              .put("recordingAnonymizedId", value.recordingAnonymizedId)
              .put("recordingDisplayLabel", value.recordingDisplayLabel)
              .put("recordingFormat", value.recordingFormat)
              .put("windowStartSeconds", value.windowStartSeconds)
              .put("windowDurationSeconds", value.windowDurationSeconds)
              .put("selectedChannels", value.selectedChannels)
              .put("channelOrder", value.channelOrder)
              .put("channelSampleRatesHz", value.channelSampleRatesHz)
              .put("sampleRateHz", value.sampleRateHz)
              .put("sampleCountPerChannel", value.sampleCountPerChannel)
              .put("signalUnit", value.signalUnit)
              .put("signalUnitsByChannel", value.signalUnitsByChannel)
              .put("dataSource", value.dataSource)
              .put("montageReferenceState", value.montageReferenceState)
              .put("filterDownsampleState", value.filterDownsampleState)
              .put("annotationOverlayState", value.annotationOverlayState)
              .put("analysisModules", value.analysisModules)
              .put("preprocessingRunId", value.preprocessingRunId)
              .put("preprocessingRunName", value.preprocessingRunName)
              .put("preprocessingSteps", value.preprocessingSteps)
              .put("warnings", value.warnings)
              .put("nonClinicalDisclaimer", value.nonClinicalDisclaimer)
              .put("files", value.files)
              .take();
}

void fromJson(const Json& in, ResearchHandoffManifest& value) {
    const json::ObjectReader reader(in);
    ResearchHandoffManifest v;
    reader.required("schemaVersion", v.schemaVersion);
    reader.required("createdAt", v.createdAt);
    reader.required("product", v.product);
    reader.required("appVersion", v.appVersion);
    reader.required("recordingAnonymizedId", v.recordingAnonymizedId);
    reader.required("recordingDisplayLabel", v.recordingDisplayLabel);
    reader.required("recordingFormat", v.recordingFormat);
    reader.required("windowStartSeconds", v.windowStartSeconds);
    reader.required("windowDurationSeconds", v.windowDurationSeconds);
    reader.required("selectedChannels", v.selectedChannels);
    reader.required("channelOrder", v.channelOrder);
    reader.required("channelSampleRatesHz", v.channelSampleRatesHz);
    reader.required("sampleRateHz", v.sampleRateHz);
    reader.required("sampleCountPerChannel", v.sampleCountPerChannel);
    reader.required("signalUnit", v.signalUnit);
    reader.required("signalUnitsByChannel", v.signalUnitsByChannel);
    reader.required("dataSource", v.dataSource);
    reader.required("montageReferenceState", v.montageReferenceState);
    reader.required("filterDownsampleState", v.filterDownsampleState);
    reader.required("annotationOverlayState", v.annotationOverlayState);
    reader.required("analysisModules", v.analysisModules);
    reader.optional("preprocessingRunId", v.preprocessingRunId);
    reader.optional("preprocessingRunName", v.preprocessingRunName);
    reader.required("preprocessingSteps", v.preprocessingSteps);
    reader.required("warnings", v.warnings);
    reader.required("nonClinicalDisclaimer", v.nonClinicalDisclaimer);
    reader.required("files", v.files);
    value = std::move(v);
}

void toJson(Json& out, const ResearchHandoffChecksumEntry& value) {
    out = json::ObjectWriter()
              .put("path", value.path)
              .put("sha256", value.sha256)
              .put("byteCount", value.byteCount)
              .take();
}

void fromJson(const Json& in, ResearchHandoffChecksumEntry& value) {
    const json::ObjectReader reader(in);
    ResearchHandoffChecksumEntry v;
    reader.required("path", v.path);
    reader.required("sha256", v.sha256);
    reader.required("byteCount", v.byteCount);
    value = std::move(v);
}

void toJson(Json& out, const ResearchHandoffChecksumIndex& value) {
    out = json::ObjectWriter()
              .put("createdAt", value.createdAt)
              .put("algorithm", value.algorithm)
              .put("note", value.note)
              .put("files", value.files)
              .take();
}

void fromJson(const Json& in, ResearchHandoffChecksumIndex& value) {
    const json::ObjectReader reader(in);
    ResearchHandoffChecksumIndex v;
    reader.required("createdAt", v.createdAt);
    reader.required("algorithm", v.algorithm);
    reader.required("note", v.note);
    reader.required("files", v.files);
    value = std::move(v);
}

void toJson(Json& out, const ResearchHandoffBundleOptions& value) {
    out = json::ObjectWriter()
              .put("includeSignalCSV", value.includeSignalCSV)
              .put("includeWaveformPNG", value.includeWaveformPNG)
              .put("includePSDAnalysis", value.includePSDAnalysis)
              .put("includePreprocessingReport", value.includePreprocessingReport)
              .put("includeAnnotationsEvents", value.includeAnnotationsEvents)
              .put("includeMNELoader", value.includeMNELoader)
              .put("includeEEGLABLoader", value.includeEEGLABLoader)
              .put("includeRequirements", value.includeRequirements)
              .put("includeAnonymisedEDFCopy", value.includeAnonymisedEDFCopy)
              .put("additionalWarnings", value.additionalWarnings)
              .take();
}

void fromJson(const Json& in, ResearchHandoffBundleOptions& value) {
    const json::ObjectReader reader(in);
    ResearchHandoffBundleOptions v;
    reader.required("includeSignalCSV", v.includeSignalCSV);
    reader.required("includeWaveformPNG", v.includeWaveformPNG);
    reader.required("includePSDAnalysis", v.includePSDAnalysis);
    reader.required("includePreprocessingReport", v.includePreprocessingReport);
    reader.required("includeAnnotationsEvents", v.includeAnnotationsEvents);
    reader.required("includeMNELoader", v.includeMNELoader);
    reader.required("includeEEGLABLoader", v.includeEEGLABLoader);
    reader.required("includeRequirements", v.includeRequirements);
    reader.required("includeAnonymisedEDFCopy", v.includeAnonymisedEDFCopy);
    reader.required("additionalWarnings", v.additionalWarnings);
    value = std::move(v);
}

}  // namespace nevo
