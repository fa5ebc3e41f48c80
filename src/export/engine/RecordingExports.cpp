/*
 * Turns one Recording into three small text files: a metadata JSON, an annotation CSV and an
 * events.tsv. Both annotation tables start from mergedAnnotations, pass each text through the
 * identifying-text screen and differ in their columns and in how a missing duration is shown. The
 * text builders take the recording and, where a time is written, the time as an argument, so they
 * touch no clock or file; the export functions supply the time, choose a file name, write the text
 * and build the artifact last.
 */
#include "export/engine/RecordingExports.h"

#include "analysis/AnalysisDataSources.h"
#include "base/json/JsonFields.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"

namespace nevo::ResearchExportEngine {

namespace {

// One table drives both toJson and fromJson, so the keys written and read cannot drift apart. A
// new member of MetadataExport needs an entry here and an assignment in MetadataExport::of, or the
// JSON leaves it out or carries its default.
constexpr auto kMetadataFields =
    json::fields(json::required("product", &MetadataExport::product),
                 json::required("exportType", &MetadataExport::exportType),
                 json::required("exportedAt", &MetadataExport::exportedAt),
                 json::required("disclaimer", &MetadataExport::disclaimer),
                 json::required("displayName", &MetadataExport::displayName),
                 json::required("anonymizedRecordingId", &MetadataExport::anonymizedRecordingId),
                 json::required("format", &MetadataExport::format),
                 json::required("durationSeconds", &MetadataExport::durationSeconds),
                 json::required("channelCount", &MetadataExport::channelCount),
                 json::required("annotationCount", &MetadataExport::annotationCount),
                 json::required("anonymizationStatus", &MetadataExport::anonymizationStatus),
                 json::required("relativeStartTimeOnly", &MetadataExport::relativeStartTimeOnly),
                 json::required("selectedChannelLabels", &MetadataExport::selectedChannelLabels));

// The caller picks the word for a missing value because the formats differ: an empty cell in the
// CSV, "n/a" in the TSV. A duration of 0 is present and is written as a number.
std::string optionalSeconds(const std::optional<double>& seconds, std::string_view missing) {
    return seconds ? secondsText(*seconds) : std::string(missing);
}

}  // namespace

// The counts and the duration are copied from the recording's own fields; annotationCount is not
// recounted from mergedAnnotations.
MetadataExport MetadataExport::of(const Recording& recording, Timestamp at) {
    MetadataExport m;
    m.product = std::string(productName);
    m.exportType = "Metadata JSON";
    m.exportedAt = at;
    m.disclaimer = std::string(researchDisclaimer);
    m.displayName = recordingAnalysisLabel(recording);
    m.anonymizedRecordingId = recording.anonymizedRecordingId;
    m.format = recording.format;
    m.durationSeconds = recording.durationSeconds;
    m.channelCount = recording.channelCount;
    m.annotationCount = recording.annotationCount;
    m.anonymizationStatus = recording.anonymizationStatus;
    m.relativeStartTimeOnly = recording.relativeStartTimeOnly;
    for (const EDFChannel& c : recording.selectedSignalChannels()) m.selectedChannelLabels.push_back(c.label);
    return m;
}

void toJson(json::Json& out, const MetadataExport& value) {
    out = json::writeFields(value, kMetadataFields);
}

void fromJson(const json::Json& in, MetadataExport& value) {
    json::readFields(in, value, kMetadataFields);
}

// Both annotation tables take their rows from here, so they list the same annotations in the same
// order.
std::vector<ReviewAnnotation> mergedAnnotations(const Recording& recording) {
    return recording.reviewAnnotations();
}

std::string exportedAnnotationText(const std::string& text) {
    return screenedUserText(text);
}

std::string annotationSourceText(const ReviewAnnotation& a) {
    // Origin is tested before the file source, so a local note gives "Local" whatever fileSource
    // holds. An edited file annotation still names its file's format, and one without a recorded
    // source counts as EDF+.
    if (a.origin == ReviewAnnotation::Origin::added) return "Local";
    return std::string(toRaw(a.fileSource.value_or(AnnotationSource::edfPlus)));
}

std::string annotationOriginText(ReviewAnnotation::Origin origin) {
    switch (origin) {
        case ReviewAnnotation::Origin::file:
            return "file";
        case ReviewAnnotation::Origin::fileEdited:
            return "edited";
        case ReviewAnnotation::Origin::added:
            return "added";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler that checks switches can report an origin added later.
    return "file";
}

std::string annotationKindWord(AnnotationKind kind) {
    std::string word(toRaw(kind));
    // Changes ASCII letters by arithmetic, 'N' - 'A' + 'a' giving 'n', so the result does not
    // depend on the locale.
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word;
}

std::string metadataJSONText(const Recording& recording, Timestamp at) {
    return json::serialize(json::encode(MetadataExport::of(recording, at)), json::Style::pretty);
}

std::string annotationCSVText(const Recording& recording, Timestamp at) {
    std::vector<std::string> lines = csvPreamble(recording, "Annotation CSV", at);
    lines.push_back("onset_seconds,duration_seconds,source,text,type,status");
    // The cells must keep the order of the column line above. The status column holds the origin
    // word, while source holds the format name or "Local".
    for (const ReviewAnnotation& a : mergedAnnotations(recording))
        lines.push_back(csvLine({secondsText(a.onsetSeconds), optionalSeconds(a.durationSeconds, ""),
                                 annotationSourceText(a), exportedAnnotationText(a.text),
                                 std::string(toRaw(a.kind)), annotationOriginText(a.origin)}));
    return joinedLines(lines, false);
}

// Has no preamble, so the column names are the first line and no export time appears in the text.
// Here the source column holds the origin word ("file", "edited", "added"), not the format name
// that the CSV has under the same heading.
std::string annotationEventsTSVText(const Recording& recording) {
    std::vector<std::string> lines{"onset\tduration\ttrial_type\tvalue\tsource"};
    for (const ReviewAnnotation& a : mergedAnnotations(recording))
        lines.push_back(tsvLine({secondsText(a.onsetSeconds), optionalSeconds(a.durationSeconds, "n/a"),
                                 annotationKindWord(a.kind), exportedAnnotationText(a.text),
                                 annotationOriginText(a.origin)}));
    return joinedLines(lines, true);
}

ResearchExportArtifact exportMetadataJSON(const Recording& recording) {
    // The text is complete before a file name is made, so an encoding error leaves no file. The
    // time inside the JSON and the stamp in the file name come from separate clock readings and
    // can differ slightly.
    const std::string text = metadataJSONText(recording, Timestamp::now());
    const auto url = exportFileURL(recording, "metadata", "json");
    writeTextFile(url, text);
    return ResearchExportArtifact::make("Metadata JSON", url);
}

ResearchExportArtifact exportAnnotationCSV(const Recording& recording) {
    const std::string text = annotationCSVText(recording, Timestamp::now());
    const auto url = exportFileURL(recording, "annotations", "csv");
    writeTextFile(url, text);
    return ResearchExportArtifact::make("Annotation CSV", url);
}

ResearchExportArtifact exportAnnotationEventsTSV(const Recording& recording) {
    const std::string text = annotationEventsTSVText(recording);
    const auto url = exportFileURL(recording, "events", "tsv");
    writeTextFile(url, text);
    return ResearchExportArtifact::make("Annotations events.tsv", url);
}

}  // namespace nevo::ResearchExportEngine
