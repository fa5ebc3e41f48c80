/*
 * Maps the whole-recording export kinds to their names and back, and tells which inputs a kind's
 * writer needs. The names also form the accessibility identifiers, so renaming one changes both.
 */
#include "exportpanels/ExportChoices.h"

namespace nevo::exportpanels {

std::string_view rawValue(RecordingFileExport kind) {
    switch (kind) {
        case RecordingFileExport::selectedChannelsCSV:
            return "selectedChannelsCSV";
        case RecordingFileExport::metadataJSON:
            return "metadataJSON";
        case RecordingFileExport::annotationCSV:
            return "annotationCSV";
        case RecordingFileExport::anonymisedEDFCopy:
            return "anonymisedEDFCopy";
        case RecordingFileExport::annotatedEDFCopy:
            return "annotatedEDFCopy";
        case RecordingFileExport::annotationEventsTSV:
            return "annotationEventsTSV";
    }
    // Reached only with a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new kind has no name.
    return {};
}

std::optional<RecordingFileExport> recordingFileExport(std::string_view raw) {
    // Compares against rawValue, so both directions share one spelling. A kind missing from
    // kRecordingFileExports would not be found. The match is exact, including case.
    for (const RecordingFileExport kind : kRecordingFileExports)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

std::string accessibilityIdentifier(RecordingFileExport kind) {
    return "RecordingFiles-" + std::string(rawValue(kind));
}

bool needsStoredFile(RecordingFileExport kind) {
    return kind == RecordingFileExport::selectedChannelsCSV ||
           kind == RecordingFileExport::anonymisedEDFCopy || kind == RecordingFileExport::annotatedEDFCopy;
}

// A narrower condition than needsStoredFile: the kind that needs the header needs the stored file
// too, but the two EDF copies need only the file.
bool needsHeader(RecordingFileExport kind) {
    return kind == RecordingFileExport::selectedChannelsCSV;
}

}  // namespace nevo::exportpanels
