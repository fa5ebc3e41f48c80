/*
 * Defines the disclaimer text and the JSON form of the five handoff record types. Each type has a
 * table pairing keys with members, followed by a toJson and a fromJson that both pass that table
 * to the shared field helpers, so the tables are the whole format. Values go through as they are
 * held: no schema version, algorithm name, hash or path is checked here, and a caller that depends
 * on one must check it after reading. Renaming a key breaks the reading of packages already
 * written.
 */
#include "model/research/ResearchHandoffRecords.h"

#include "base/json/JsonFields.h"

namespace nevo {

using json::Json;

// A const at namespace scope would normally be private to its source file; the extern declaration
// in the included header gives this one external linkage, so that include must stay. The adjacent
// literals join into one string without line breaks, which is why each piece but the last ends in
// a space. Changing the wording affects new manifests only, since a stored manifest keeps the text
// it was written with.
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

namespace {
// The key "required" is an ordinary field of the file entry and has nothing to do with
// json::required, which says that the key itself must be present. All seven keys must be there,
// even where the member has a default.
constexpr auto kResearchHandoffFileFields = json::fields(
    json::required("path", &ResearchHandoffFile::path), json::required("role", &ResearchHandoffFile::role),
    json::required("mediaType", &ResearchHandoffFile::mediaType),
    json::required("sha256", &ResearchHandoffFile::sha256),
    json::required("byteCount", &ResearchHandoffFile::byteCount),
    json::required("required", &ResearchHandoffFile::required),
    json::required("description", &ResearchHandoffFile::description));
}  // namespace

void toJson(Json& out, const ResearchHandoffFile& value) {
    out = json::writeFields(value, kResearchHandoffFileFields);
}

// The members' initial values do not stand in for absent keys, because the table marks every key
// as required.
void fromJson(const Json& in, ResearchHandoffFile& value) {
    json::readFields(in, value, kResearchHandoffFileFields);
}

namespace {
// Only the preprocessing run's id and name may be absent, matching the two std::optional members.
// The list of preprocessing steps is required even when there was no run, and is then simply
// empty. All 27 members have an entry; one left out would still be compared by == but lost in the
// file, so a manifest read back could differ from the one written.
constexpr auto kResearchHandoffManifestFields =
    json::fields(json::required("schemaVersion", &ResearchHandoffManifest::schemaVersion),
                 json::required("createdAt", &ResearchHandoffManifest::createdAt),
                 json::required("product", &ResearchHandoffManifest::product),
                 json::required("appVersion", &ResearchHandoffManifest::appVersion),
                 json::required("recordingAnonymizedId", &ResearchHandoffManifest::recordingAnonymizedId),
                 json::required("recordingDisplayLabel", &ResearchHandoffManifest::recordingDisplayLabel),
                 json::required("recordingFormat", &ResearchHandoffManifest::recordingFormat),
                 json::required("windowStartSeconds", &ResearchHandoffManifest::windowStartSeconds),
                 json::required("windowDurationSeconds", &ResearchHandoffManifest::windowDurationSeconds),
                 json::required("selectedChannels", &ResearchHandoffManifest::selectedChannels),
                 json::required("channelOrder", &ResearchHandoffManifest::channelOrder),
                 json::required("channelSampleRatesHz", &ResearchHandoffManifest::channelSampleRatesHz),
                 json::required("sampleRateHz", &ResearchHandoffManifest::sampleRateHz),
                 json::required("sampleCountPerChannel", &ResearchHandoffManifest::sampleCountPerChannel),
                 json::required("signalUnit", &ResearchHandoffManifest::signalUnit),
                 json::required("signalUnitsByChannel", &ResearchHandoffManifest::signalUnitsByChannel),
                 json::required("dataSource", &ResearchHandoffManifest::dataSource),
                 json::required("montageReferenceState", &ResearchHandoffManifest::montageReferenceState),
                 json::required("filterDownsampleState", &ResearchHandoffManifest::filterDownsampleState),
                 json::required("annotationOverlayState", &ResearchHandoffManifest::annotationOverlayState),
                 json::required("analysisModules", &ResearchHandoffManifest::analysisModules),
                 json::optional("preprocessingRunId", &ResearchHandoffManifest::preprocessingRunId),
                 json::optional("preprocessingRunName", &ResearchHandoffManifest::preprocessingRunName),
                 json::required("preprocessingSteps", &ResearchHandoffManifest::preprocessingSteps),
                 json::required("warnings", &ResearchHandoffManifest::warnings),
                 json::required("nonClinicalDisclaimer", &ResearchHandoffManifest::nonClinicalDisclaimer),
                 json::required("files", &ResearchHandoffManifest::files));
}  // namespace

// Writes the members as they stand; filling in the file inventory, hashes and sizes has to be
// finished before this call.
void toJson(Json& out, const ResearchHandoffManifest& value) {
    out = json::writeFields(value, kResearchHandoffManifestFields);
}

// Accepts a manifest whatever its schemaVersion or product says, as long as the fields can be
// read. Code that supports only "2.0" has to compare the version itself.
void fromJson(const Json& in, ResearchHandoffManifest& value) {
    json::readFields(in, value, kResearchHandoffManifestFields);
}

namespace {
// The same three keys, with the same spelling, also appear in the manifest's file entries, so a
// path, hash and size can be compared directly between the two documents.
constexpr auto kResearchHandoffChecksumEntryFields =
    json::fields(json::required("path", &ResearchHandoffChecksumEntry::path),
                 json::required("sha256", &ResearchHandoffChecksumEntry::sha256),
                 json::required("byteCount", &ResearchHandoffChecksumEntry::byteCount));
}  // namespace

void toJson(Json& out, const ResearchHandoffChecksumEntry& value) {
    out = json::writeFields(value, kResearchHandoffChecksumEntryFields);
}

void fromJson(const Json& in, ResearchHandoffChecksumEntry& value) {
    json::readFields(in, value, kResearchHandoffChecksumEntryFields);
}

namespace {
// "algorithm" and "note" are stored with each index rather than implied, so a reader can tell how
// the hashes were made from the file alone.
constexpr auto kResearchHandoffChecksumIndexFields =
    json::fields(json::required("createdAt", &ResearchHandoffChecksumIndex::createdAt),
                 json::required("algorithm", &ResearchHandoffChecksumIndex::algorithm),
                 json::required("note", &ResearchHandoffChecksumIndex::note),
                 json::required("files", &ResearchHandoffChecksumIndex::files));
}  // namespace

void toJson(Json& out, const ResearchHandoffChecksumIndex& value) {
    out = json::writeFields(value, kResearchHandoffChecksumIndexFields);
}

// The algorithm is read as plain text and not compared with "SHA-256"; do that before checking any
// file against the hashes.
void fromJson(const Json& in, ResearchHandoffChecksumIndex& value) {
    json::readFields(in, value, kResearchHandoffChecksumIndexFields);
}

namespace {
// A switch that is off must still be stored as false, since leaving its key out is not the same as
// false. A further switch added as required would make options stored without it unreadable. Keep
// the spelling "Anonymised" here although the manifest's key is "recordingAnonymizedId": both are
// part of the stored form.
constexpr auto kResearchHandoffBundleOptionsFields = json::fields(
    json::required("includeSignalCSV", &ResearchHandoffBundleOptions::includeSignalCSV),
    json::required("includeWaveformPNG", &ResearchHandoffBundleOptions::includeWaveformPNG),
    json::required("includePSDAnalysis", &ResearchHandoffBundleOptions::includePSDAnalysis),
    json::required("includePreprocessingReport", &ResearchHandoffBundleOptions::includePreprocessingReport),
    json::required("includeAnnotationsEvents", &ResearchHandoffBundleOptions::includeAnnotationsEvents),
    json::required("includeMNELoader", &ResearchHandoffBundleOptions::includeMNELoader),
    json::required("includeEEGLABLoader", &ResearchHandoffBundleOptions::includeEEGLABLoader),
    json::required("includeRequirements", &ResearchHandoffBundleOptions::includeRequirements),
    json::required("includeAnonymisedEDFCopy", &ResearchHandoffBundleOptions::includeAnonymisedEDFCopy),
    json::required("additionalWarnings", &ResearchHandoffBundleOptions::additionalWarnings));
}  // namespace

void toJson(Json& out, const ResearchHandoffBundleOptions& value) {
    out = json::writeFields(value, kResearchHandoffBundleOptionsFields);
}

// Replaces the defaults of the options with the stored choices, so a later change of a default
// does not alter options already saved.
void fromJson(const Json& in, ResearchHandoffBundleOptions& value) {
    json::readFields(in, value, kResearchHandoffBundleOptionsFields);
}

}  // namespace nevo
