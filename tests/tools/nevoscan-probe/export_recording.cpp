// The recording and window kinds of `nevoscan-probe export`: metadata, annotation tables, the
// de-identified and annotated copies, the segment (every signal channel over the window, with its
// annotations and events.tsv), the signal CSVs and the waveform PNG.
#include "ExportKinds.h"
#include "export/engine/RecordingCopies.h"
#include "export/engine/RecordingExports.h"
#include "export/engine/SignalCsvExports.h"
#include "export/engine/WaveformExport.h"

namespace {

namespace engine = nevo::ResearchExportEngine;
using Artifacts = std::vector<nevo::ResearchExportArtifact>;

Artifacts metadata(const probe::ExportInput& in) {
    return {engine::exportMetadataJSON(in.recording)};
}
Artifacts annotations(const probe::ExportInput& in) {
    return {engine::exportAnnotationCSV(in.recording)};
}
Artifacts events(const probe::ExportInput& in) {
    return {engine::exportAnnotationEventsTSV(in.recording)};
}
// Works from the stored file as well as the recording. It differs from deidentifiedNoText only in
// the annotation policy, so a change to one call usually belongs in the other too.
Artifacts deidentifiedCopy(const probe::ExportInput& in) {
    return {engine::exportDeidentifiedCopy(
        in.recording, in.storedFile, nevo::EDFDeidentifier::AnnotationTextPolicy::redactFlagged, in.cancel)};
}
Artifacts deidentifiedNoText(const probe::ExportInput& in) {
    return {engine::exportDeidentifiedCopy(
        in.recording, in.storedFile, nevo::EDFDeidentifier::AnnotationTextPolicy::removeAll, in.cancel)};
}
Artifacts annotatedCopy(const probe::ExportInput& in) {
    return {engine::exportAnnotatedCopy(in.recording, in.storedFile, in.cancel)};
}
// The request wants an end time, not a length: a start of 10 s and a duration of 20 s give 10 to
// 30. Channels are named by their own index field, not by their position in the loop. The exporter
// returns a structure that already holds a list of artifacts, so no braces wrap it here.
Artifacts segment(const probe::ExportInput& in) {
    nevo::EDFSegmentRequest request;
    request.startSeconds = in.start;
    request.endSeconds = in.start + in.duration;
    for (const nevo::EDFChannel& c : in.header.signalChannels()) request.channelIndexes.push_back(c.index);
    return engine::exportSegment(in.recording, in.storedFile, request, true, true, in.cancel).artifacts;
}
// The input is const, so the selection is replaced in a local copy. Clearing the list first
// matters: appending to the stored selection would list channels twice and keep its old order in
// front.
Artifacts selectedChannels(const probe::ExportInput& in) {
    nevo::Recording recording = in.recording;
    recording.selectedChannelIndexes.clear();
    for (const nevo::EDFChannel& c : in.header.signalChannels())
        recording.selectedChannelIndexes.push_back(c.index);
    return {engine::exportSelectedChannelsCSV(recording, in.storedFile, in.header, in.start, in.duration,
                                              in.cancel)};
}
// Passes the recording with its stored channel selection untouched, unlike selectedChannels, and
// takes the window from windowContext() instead of separate start and duration values.
Artifacts displayedWindow(const probe::ExportInput& in) {
    return {engine::exportDisplayedWindowCSV(in.recording, in.windowContext(), in.cancel)};
}
Artifacts waveform(const probe::ExportInput& in) {
    return {engine::exportWaveformPNG(in.recording, in.windowContext())};
}

// One table holds all kinds of this group. A new kind needs a writer that takes the input and
// returns Artifacts, plus a row here; without the row the writer is unreachable, as it has
// internal linkage.
const probe::ExportKindRow rows[] = {
    {"metadata", metadata},
    {"annotations", annotations},
    {"events", events},
    {"deidentified-copy", deidentifiedCopy},
    {"deidentified-no-annotation-text", deidentifiedNoText},
    {"annotated-copy", annotatedCopy},
    {"segment", segment},
    {"selected-channels", selectedChannels},
    {"displayed-window", displayedWindow},
    {"waveform-window", waveform},
};

}  // namespace
