#pragma once

// Exports of recording files: a de-identified copy of the stored recording, a copy with the
// merged annotations as its annotation signal, and segments (a time range of chosen channels,
// optionally resampled) of the raw recording or of a saved preprocessing run's output, each with
// an optional events.tsv. Every file written is de-identified in place right after it is written;
// a failure or a cancellation removes the file the call created before the error is passed on.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "export/EDFDeidentifier.h"
#include "export/EDFSegmentPlan.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"

namespace nevo {

struct EDFSegmentExportResult {
    EDFSegmentPlan plan;
    std::vector<ResearchExportArtifact> artifacts;  // the segment, then its events.tsv when written
    std::int64_t annotationCount = 0;               // segment annotations written into the file
    std::int64_t cutAnnotationCount = 0;
    std::int64_t clippedSamples = 0;

    bool operator==(const EDFSegmentExportResult&) const = default;
};

namespace ResearchExportEngine {

// "deidentified-copy" (redactFlagged) or "deidentified-no-annotation-text" (removeAll), "edf" or
// "bdf" by format; "De-identified EDF Copy" / "De-identified BDF Copy".
ResearchExportArtifact exportDeidentifiedCopy(const Recording& recording,
                                              const std::filesystem::path& storedFile,
                                              EDFDeidentifier::AnnotationTextPolicy policy,
                                              const CancellationToken& cancel = {});
// "annotated-copy"; "Annotated EDF+ Copy" / "Annotated BDF+ Copy".
ResearchExportArtifact exportAnnotatedCopy(const Recording& recording,
                                           const std::filesystem::path& storedFile,
                                           const CancellationToken& cancel = {});
// "segment" (or "segment-<rate>Hz" when resampled), "bdf" for 3-byte sources else "edf";
// "EDF+ Segment" / "BDF+ Segment". An events.tsv is written only with annotations included.
EDFSegmentExportResult exportSegment(const Recording& recording, const std::filesystem::path& storedFile,
                                     const EDFSegmentRequest& request, bool includeAnnotations,
                                     bool includeEventsTSV, const CancellationToken& cancel = {});
// "preprocessed" or "ica-cleaned" (each + "-<rate>Hz" when resampled), always "bdf"; "BDF+ Segment,
// Preprocessed" / "BDF+ Segment, ICA Cleaned". The file's first annotation, at 0 s, names the run.
EDFSegmentExportResult exportProcessedSegment(const Recording& recording,
                                              const std::filesystem::path& storedFile,
                                              const EDFSegmentRequest& request, const PreprocessingRun& run,
                                              bool includeAnnotations, bool includeEventsTSV,
                                              const CancellationToken& cancel = {});

// The segment events table: onset (from the segment's start), duration, trial_type, value
// ("[redacted]" for an identifying text), source (origin), original_onset, original_duration.
std::string segmentEventsTSVText(const std::vector<EDFSegmentAnnotation>& annotations);
// "segment-events" / "tsv" / "Segment events.tsv".
ResearchExportArtifact exportSegmentEventsTSV(const Recording& recording,
                                              const std::vector<EDFSegmentAnnotation>& annotations);

// The kind word of a raw or processed segment.
std::string segmentKindWord(const EDFSegmentPlan& plan);
std::string processedSegmentKindWord(const EDFSegmentPlan& plan, const PreprocessingRun& run);

}  // namespace ResearchExportEngine

}  // namespace nevo
