#pragma once

// The exports that describe one stored recording without its samples: the metadata JSON, the
// annotation CSV and the annotations events.tsv, and the merged annotation list they (and the
// recording copies) write.
//
// Annotation texts pass the identifying-text screen on the way out: a text that looks identifying
// is written as "[redacted]", as the de-identified copies redact it.

#include <string>
#include <vector>

#include "base/Timestamp.h"
#include "base/json/JsonFwd.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

// The record of the metadata JSON. `displayName` is the analysis label, never the user's name.
struct MetadataExport {
    std::string product;
    std::string exportType;
    Timestamp exportedAt;
    std::string disclaimer;
    std::string displayName;
    std::string anonymizedRecordingId;
    RecordingFormat format = RecordingFormat::edf;
    double durationSeconds = 0;
    std::int64_t channelCount = 0;
    std::int64_t annotationCount = 0;
    AnonymizationStatus anonymizationStatus = AnonymizationStatus::anonymized;
    bool relativeStartTimeOnly = true;
    std::vector<std::string> selectedChannelLabels;

    bool operator==(const MetadataExport&) const = default;

    // The record of a recording exported at `at`.
    static MetadataExport of(const Recording& recording, Timestamp at);
};

void toJson(json::Json& out, const MetadataExport& value);
void fromJson(const json::Json& in, MetadataExport& value);

// File annotations (edits applied, deleted ones out) then local notes, by onset, then by text.
std::vector<ReviewAnnotation> mergedAnnotations(const Recording& recording);
// The text an export writes for an annotation: "[redacted]" when it looks identifying.
std::string exportedAnnotationText(const std::string& text);

// "EDF+", "BDF+", "BDF Status" or "Local" for the source column; "Local" for notes.
std::string annotationSourceText(const ReviewAnnotation& annotation);
// "file", "edited" or "added".
std::string annotationOriginText(ReviewAnnotation::Origin origin);
// The lower-case kind word: "note", "event", "artifact", "stimulus", "other".
std::string annotationKindWord(AnnotationKind kind);

// The file texts, exactly as the writers below write them.
std::string metadataJSONText(const Recording& recording, Timestamp at);
std::string annotationCSVText(const Recording& recording, Timestamp at);
std::string annotationEventsTSVText(const Recording& recording);

// "metadata" / "json" / "Metadata JSON"; "annotations" / "csv" / "Annotation CSV";
// "events" / "tsv" / "Annotations events.tsv". Throw the encoder's or the file layer's error.
ResearchExportArtifact exportMetadataJSON(const Recording& recording);
ResearchExportArtifact exportAnnotationCSV(const Recording& recording);
ResearchExportArtifact exportAnnotationEventsTSV(const Recording& recording);

}  // namespace nevo::ResearchExportEngine
