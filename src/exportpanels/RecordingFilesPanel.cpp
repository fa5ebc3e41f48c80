/*
 * Takes an export of a whole recording from the chosen tile to the stored copy on offer, and
 * supplies the tile texts and the opening values for a segment export. generate fixes the inputs,
 * hands the writing to run_ and, in the outcome callback, saves the file and looks it up again.
 * While the panel exists, that chain ends in finish, which clears active and so turns the tiles on
 * again. lifetime_ tells the late save callback whether the panel is still there.
 */
#include "exportpanels/RecordingFilesPanel.h"

#include <algorithm>

namespace nevo::exportpanels {

namespace {

// Looked up by position: recordingFileTile uses the enum value as the index, so the rows must
// stand in the order of RecordingFileExport's values, and a new kind needs its row at the matching
// place.
const RecordingFileTile tiles[] = {
    {RecordingFileExport::selectedChannelsCSV, "Selected Channels CSV", "Full recording",
     "tablecells.badge.ellipsis", "green", "Export Selected Channels Full Recording CSV"},
    {RecordingFileExport::metadataJSON, "Metadata JSON", "Header and channel details", "curlybraces", "gray",
     "Export Metadata JSON"},
    {RecordingFileExport::annotationCSV, "Annotation CSV", "Every annotation as a table", "tag", "orange",
     "Export Annotation CSV"},
    {RecordingFileExport::anonymisedEDFCopy, "De-identified EDF Copy", "Anonymous header fields",
     "doc.on.doc", "blue", "Export De-identified EDF Copy"},
    {RecordingFileExport::annotatedEDFCopy, "Annotated EDF+ Copy", "Your edits included", "doc.badge.plus",
     "purple", "Export Annotated EDF+ Copy"},
    {RecordingFileExport::annotationEventsTSV, "Annotations events.tsv", "With annotation types",
     "list.bullet.rectangle", "teal", "Export Annotations events.tsv"},
};

}  // namespace

const RecordingFileTile& recordingFileTile(RecordingFileExport kind) {
    return tiles[static_cast<std::size_t>(kind)];
}

std::string_view segmentFormatName(const Recording& recording) {
    return isBDF(recording.format) ? "BDF+" : "EDF+";
}

std::string segmentEntryTitle(const Recording& recording) {
    return "Export Segment as " + std::string(segmentFormatName(recording)) + "…";
}

std::string segmentSectionFootnote(const Recording& recording) {
    return "A time range of the channels you choose, at the original or a lower sample rate, as a "
           "de-identified " +
           std::string(segmentFormatName(recording)) + " file to send to a collaborator.";
}

SegmentPanelOpening segmentOpeningFromRecordingFiles(const Recording& recording) {
    // A 6 s recording opens with 0 to 6, one of 3600 s with 0 to 10.
    return {recording.selectedSignalChannelIndexes(), 0, std::min(recording.durationSeconds, 10.0)};
}

SegmentPanelOpening segmentOpeningFromRun(const Recording& recording, const PreprocessingRun* run) {
    std::vector<std::int64_t> channels;
    if (run && run->inputContract) channels = run->inputContract->outputChannelIndexes;
    return {std::move(channels), 0, recording.durationSeconds};
}

RecordingFilesPanel::RecordingFilesPanel(ExportPanelContext context, Recording recording)
    : context_(std::move(context)), recording_(std::move(recording)) {}

void RecordingFilesPanel::generate(RecordingFileExport kind) {
    active = kind;
    status = std::string(texts::generatingRecordingFile);
    // The inputs as they are now: a later change of the switch reaches the next export only.
    RecordingFileInput input{recording_, {}, std::nullopt, removeAllAnnotationText};
    // Stays empty for a kind that needs no header; the worker takes that as the sign to write at
    // once.
    std::function<EDFHeader()> readHeader;
    // Both calls may throw before a run exists, so the catch ends the export through finish;
    // otherwise active would stay set and the tiles off.
    try {
        if (needsStoredFile(kind)) input.storedFile = context_.model->recordingFile(recording_);
        if (needsHeader(kind)) readHeader = context_.model->headerRead(recording_);
    } catch (const std::exception& e) {
        finish(std::string(e.what()), false);
        return;
    }
    run_.start<ResearchExportArtifact>(
        context_.executor, lifetime_,
        [writers = context_.writers ? context_.writers : researchExportWriters(), kind,
         input = std::move(input), readHeader = std::move(readHeader)](const CancellationToken& cancel) {
            if (!readHeader) return writers->recordingFile(kind, input, cancel);
            // A copy, because the lambda is not mutable and its captured input is const.
            RecordingFileInput withHeader = input;
            withHeader.header = readHeader();
            cancel.throwIfCancelled();
            return writers->recordingFile(kind, withHeader, cancel);
        },
        [this](ExportOutcome<ResearchExportArtifact> outcome) {
            if (!outcome.result) return finish(errorText(outcome.error), outcome.cancelled());
            const ResearchExportArtifact written = *outcome.result;
            const LocalExportRecord record = exportRecordFor(written, recording_.id, context_.now());
            // The save ends after this callback has returned, so the next lambda carries a weak
            // reference and its own model pointer instead of relying on the panel.
            const std::weak_ptr<char> alive = lifetime_;
            const auto model = context_.model;
            model->saveExportRecordInBackground(
                record, run_.token(), [this, alive, model, written, id = record.id](bool saved) {
                    // Committed, the file was copied into the store; not committed, it is of no use.
                    removeExportFiles(exportFiles(written));
                    // The removal above needs no panel and runs even when it is gone; everything
                    // below uses members.
                    if (!alive.lock()) return;
                    std::optional<LocalExportRecord> stored;
                    std::optional<std::filesystem::path> location;
                    if (saved) stored = model->exportRecord(id);
                    if (stored) location = model->savedExportURL(*stored);
                    // Empty when the save failed, the record was not found again or it has no
                    // location; one message serves all three.
                    if (!location)
                        return finish(model->activeError().value_or(std::string(texts::notSaved)), false);
                    savedExport = *stored;
                    // Id and location are the stored record's, since the files behind written have
                    // just been removed.
                    artifact = ResearchExportArtifact{stored->id, written.title, *location};
                    status = std::string(texts::savedLocally);
                    if (!context_.usesWorkspacePanels && sharePhoneExport) sharePhoneExport(*stored);
                    finish(std::nullopt, false);
                });
        });
}

void RecordingFilesPanel::finish(const std::optional<std::string>& failure, bool isCancellation) {
    if (failure) {
        status = *failure;
        if (!context_.usesWorkspacePanels && !isCancellation) phoneError = *failure;
    }
    // Cleared before onChange, so a listener that asks tilesEnabled gets true.
    active.reset();
    if (context_.onChange) context_.onChange();
}

// Leaves active set: the tiles stay off until the run's outcome reaches finish.
void RecordingFilesPanel::cancelExport() {
    status = std::string(texts::cancelling);
    run_.cancel();
}

}  // namespace nevo::exportpanels
