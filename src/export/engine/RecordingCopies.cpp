/*
 * Writes copies of a recording's EDF or BDF file: the whole file de-identified, the whole file
 * with merged annotations, or a cut segment, either as recorded or after preprocessing. The stored
 * file serves as the source; each signal copy is written to its own export URL and then
 * de-identified there, and an artifact is made after both steps succeed. Those steps run inside a
 * wrapper that deletes the output on failure or cancellation by exception, so a copy that was
 * written but not yet de-identified is not left behind. Segment exports can add a table of their
 * events as the last step, and a failure there takes the segment file with it.
 */
#include "export/engine/RecordingCopies.h"

#include <system_error>

#include "base/Files.h"
#include "export/EDFAnnotatedCopyWriter.h"
#include "export/EDFWriteFormat.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/RecordingExports.h"
#include "export/engine/ResearchExportEngine.h"
#include "model/quality/ChannelReviews.h"
#include "signal/EDFParser.h"

namespace nevo::ResearchExportEngine {

namespace fs = std::filesystem;

namespace {

// The error_code overload reports a failed delete through `ignored` instead of throwing, so it
// cannot replace the export error that the caller is about to pass on.
void removeQuietly(const fs::path& path) noexcept {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Runs `step`; on any failure removes `output` and passes the error on.
template <class F>
auto cleaningUp(const fs::path& output, F&& step) {
    try {
        // Also valid for a step that returns nothing, as the de-identified and annotated copies
        // use it; the segment exports get their clipped sample count back this way.
        return step();
    } catch (...) {
        removeQuietly(output);
        // Rethrows the original exception with its type intact, so callers can still tell a
        // cancellation from a write failure.
        throw;
    }
}

// Takes one path and works on that file. Callers pass the export just written, not the stored
// recording.
void deidentify(const fs::path& file, EDFDeidentifier::AnnotationTextPolicy policy,
                const CancellationToken& cancel) {
    EDFDeidentifier deidentifier;
    deidentifier.annotationPolicy = policy;
    deidentifier.deidentify(file, std::nullopt, cancel);
}

// Carries over onset, duration and text. Kind, origin and the original times have no place in the
// entry and appear in the events table instead.
std::vector<EDFAnnotatedCopyWriter::Entry> entriesOf(const std::vector<EDFSegmentAnnotation>& annotations) {
    std::vector<EDFAnnotatedCopyWriter::Entry> entries;
    entries.reserve(annotations.size());
    for (const EDFSegmentAnnotation& a : annotations)
        entries.push_back({a.onsetSeconds, a.durationSeconds, a.text});
    return entries;
}

// Empty when the plan has no filter, so a file name mentions a rate exactly when the plan sets a
// target rate.
std::string rateSuffix(const EDFSegmentPlan& plan) {
    return plan.filter ? "-" + compactDecimal(plan.filter->targetSampleRate) + "Hz" : std::string();
}

// The events.tsv of a segment as the last step: a failure removes the segment file too.
void finishSegment(const Recording& recording, const fs::path& segment, bool includeAnnotations,
                   bool includeEventsTSV, EDFSegmentExportResult& result,
                   const std::vector<EDFSegmentAnnotation>& annotations) {
    // Needs both flags: without annotations the list was left empty on purpose, and a table would
    // wrongly suggest a segment without events. With both set, a segment that has no events still
    // gets a table holding just the header row.
    if (!includeAnnotations || !includeEventsTSV) return;
    // The segment's own artifact is already in `result` at this point, but the exception leaves
    // the export function, so the caller does not receive a result naming the deleted file.
    result.artifacts.push_back(
        cleaningUp(segment, [&] { return exportSegmentEventsTSV(recording, annotations); }));
}

}  // namespace

ResearchExportArtifact exportDeidentifiedCopy(const Recording& recording, const fs::path& storedFile,
                                              EDFDeidentifier::AnnotationTextPolicy policy,
                                              const CancellationToken& cancel) {
    const bool bdf = isBDF(recording.format);
    const bool removeAll = policy == EDFDeidentifier::AnnotationTextPolicy::removeAll;
    const fs::path url = exportFileURL(
        recording, removeAll ? "deidentified-no-annotation-text" : "deidentified-copy", bdf ? "bdf" : "edf");
    // The copy must exist at `url` first, because de-identification then works on that file and
    // not on the stored one.
    copyReplacingItem(storedFile, url.parent_path(), url.filename().string());
    cleaningUp(url, [&] { deidentify(url, policy, cancel); });
    return ResearchExportArtifact::make(bdf ? "De-identified BDF Copy" : "De-identified EDF Copy", url);
}

ResearchExportArtifact exportAnnotatedCopy(const Recording& recording, const fs::path& storedFile,
                                           const CancellationToken& cancel) {
    const bool bdf = isBDF(recording.format);
    const fs::path url = exportFileURL(recording, "annotated-copy", bdf ? "bdf" : "edf");
    // Parsed before the output is started, so an unreadable source fails without touching the
    // export file.
    const EDFHeader header = EDFParser::parseHeader(storedFile, cancel);
    std::vector<EDFAnnotatedCopyWriter::Entry> entries;
    for (const ReviewAnnotation& a : mergedAnnotations(recording))
        entries.push_back({a.onsetSeconds, a.durationSeconds, a.text});
    cleaningUp(url, [&] {
        EDFAnnotatedCopyWriter::write(storedFile, header, entries, url, cancel);
        // Has to follow the write: the merged annotation texts enter the file there, and this pass
        // applies the redaction policy to them as well.
        deidentify(url, EDFDeidentifier::AnnotationTextPolicy::redactFlagged, cancel);
    });
    return ResearchExportArtifact::make(bdf ? "Annotated BDF+ Copy" : "Annotated EDF+ Copy", url);
}

std::string segmentKindWord(const EDFSegmentPlan& plan) {
    return "segment" + rateSuffix(plan);
}

// ICA removal takes precedence in the name: a run that has it is called "ica-cleaned" whatever
// else it did, and other runs are "preprocessed".
std::string processedSegmentKindWord(const EDFSegmentPlan& plan, const PreprocessingRun& run) {
    return (run.icaRemoval ? "ica-cleaned" : "preprocessed") + rateSuffix(plan);
}

// The plan is made from the request and the parsed header first; annotations, file name and
// written samples then all derive from that one plan, so they describe the same window.
EDFSegmentExportResult exportSegment(const Recording& recording, const fs::path& storedFile,
                                     const EDFSegmentRequest& request, bool includeAnnotations,
                                     bool includeEventsTSV, const CancellationToken& cancel) {
    const EDFHeader header = EDFParser::parseHeader(storedFile, cancel);
    EDFSegmentExportResult result;
    result.plan = EDFSegmentPlan::make(request, header);
    const std::vector<EDFSegmentAnnotation> annotations =
        includeAnnotations ? result.plan.segmentAnnotations(mergedAnnotations(recording))
                           : std::vector<EDFSegmentAnnotation>{};
    // BDF stores samples in three bytes and EDF in two. The choice follows the header of the
    // stored file, so the extension matches the sample width that was read.
    const bool bdf = header.bytesPerSample == 3;
    const fs::path url = exportFileURL(recording, segmentKindWord(result.plan), bdf ? "bdf" : "edf");
    result.clippedSamples = cleaningUp(url, [&] {
        const std::int64_t clipped =
            result.plan.writeSegment(storedFile, header, entriesOf(annotations), url, cancel);
        // Inside the same step as the write, so an error here removes the segment too. The clipped
        // count is kept aside and returned once both have succeeded.
        deidentify(url, EDFDeidentifier::AnnotationTextPolicy::redactFlagged, cancel);
        return clipped;
    });
    result.annotationCount = static_cast<std::int64_t>(annotations.size());
    for (const EDFSegmentAnnotation& a : annotations) result.cutAnnotationCount += a.isCut ? 1 : 0;
    result.artifacts.push_back(ResearchExportArtifact::make(bdf ? "BDF+ Segment" : "EDF+ Segment", url));
    finishSegment(recording, url, includeAnnotations, includeEventsTSV, result, annotations);
    return result;
}

EDFSegmentExportResult exportProcessedSegment(const Recording& recording, const fs::path& storedFile,
                                              const EDFSegmentRequest& request, const PreprocessingRun& run,
                                              bool includeAnnotations, bool includeEventsTSV,
                                              const CancellationToken& cancel) {
    const EDFHeader header = EDFParser::parseHeader(storedFile, cancel);
    EDFSegmentExportResult result;
    result.plan = EDFSegmentPlan::make(request, header);
    const std::vector<EDFSegmentAnnotation> annotations =
        includeAnnotations ? result.plan.segmentAnnotations(mergedAnnotations(recording))
                           : std::vector<EDFSegmentAnnotation>{};
    // The note on the cleaning goes in first, at onset 0 without a duration, even when annotations
    // are switched off. It is not part of annotationCount: three annotations in the window give
    // four entries and a count of 3.
    std::vector<EDFAnnotatedCopyWriter::Entry> entries{
        {0, std::nullopt, EDFAnnotatedCopyWriter::cleaningAnnotationText(run)}};
    for (const auto& e : entriesOf(annotations)) entries.push_back(e);
    // Processed data is written with the "bdf" extension whatever the stored format, unlike the
    // plain segment, which keeps the format of its source.
    const fs::path url = exportFileURL(recording, processedSegmentKindWord(result.plan, run), "bdf");
    result.clippedSamples = cleaningUp(url, [&] {
        const auto written = EDFAnnotatedCopyWriter::writeCleanedCopy(result.plan, recording, run, storedFile,
                                                                      header, entries, url, cancel);
        deidentify(url, EDFDeidentifier::AnnotationTextPolicy::redactFlagged, cancel);
        return written.clippedSamples;
    });
    result.annotationCount = static_cast<std::int64_t>(annotations.size());
    for (const EDFSegmentAnnotation& a : annotations) result.cutAnnotationCount += a.isCut ? 1 : 0;
    result.artifacts.push_back(ResearchExportArtifact::make(
        run.icaRemoval ? "BDF+ Segment, ICA Cleaned" : "BDF+ Segment, Preprocessed", url));
    finishSegment(recording, url, includeAnnotations, includeEventsTSV, result, annotations);
    return result;
}

// Each row gives the times within the segment and, in the last two columns, those of the original
// annotation, so a cut event can be traced back. A missing duration is written as "n/a", not as
// zero, which would read as a momentary event.
std::string segmentEventsTSVText(const std::vector<EDFSegmentAnnotation>& annotations) {
    std::vector<std::string> lines{
        "onset\tduration\ttrial_type\tvalue\tsource\toriginal_onset\toriginal_duration"};
    for (const EDFSegmentAnnotation& a : annotations)
        lines.push_back(tsvLine(
            {secondsText(a.onsetSeconds),
             a.durationSeconds ? secondsText(*a.durationSeconds) : std::string("n/a"),
             annotationKindWord(a.kind),
             EDFDeidentifier::textLooksIdentifying(a.text) ? std::string("[redacted]") : a.text, a.origin,
             secondsText(a.originalOnsetSeconds),
             a.originalDurationSeconds ? secondsText(*a.originalDurationSeconds) : std::string("n/a")}));
    return joinedLines(lines, true);
}

ResearchExportArtifact exportSegmentEventsTSV(const Recording& recording,
                                              const std::vector<EDFSegmentAnnotation>& annotations) {
    // The whole text is built before the file is written, so an error while forming a row leaves
    // no partial table.
    const std::string text = segmentEventsTSVText(annotations);
    const fs::path url = exportFileURL(recording, "segment-events", "tsv");
    writeTextFile(url, text);
    return ResearchExportArtifact::make("Segment events.tsv", url);
}

}  // namespace nevo::ResearchExportEngine
