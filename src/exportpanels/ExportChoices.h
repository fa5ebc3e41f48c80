#pragma once

// The export choices the panels offer and the inputs their writers take.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "export/EDFSegmentPlan.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"

namespace nevo::exportpanels {

// The quick exports of the current viewer window, in the order offered.
enum class ViewerQuickExport { waveformPNG, displayedWindowCSV, figurePNG, figurePDF };
inline constexpr ViewerQuickExport kViewerQuickExports[] = {
    ViewerQuickExport::waveformPNG, ViewerQuickExport::displayedWindowCSV, ViewerQuickExport::figurePNG,
    ViewerQuickExport::figurePDF};

// The whole-recording files, in the order offered.
enum class RecordingFileExport {
    selectedChannelsCSV,
    metadataJSON,
    annotationCSV,
    anonymisedEDFCopy,
    annotatedEDFCopy,
    annotationEventsTSV
};
inline constexpr RecordingFileExport kRecordingFileExports[] = {
    RecordingFileExport::selectedChannelsCSV, RecordingFileExport::metadataJSON,
    RecordingFileExport::annotationCSV,       RecordingFileExport::anonymisedEDFCopy,
    RecordingFileExport::annotatedEDFCopy,    RecordingFileExport::annotationEventsTSV};

// The case name ("metadataJSON"), and the case of a name; none for any other text.
std::string_view rawValue(RecordingFileExport kind);
std::optional<RecordingFileExport> recordingFileExport(std::string_view raw);
// "RecordingFiles-" and the case name.
std::string accessibilityIdentifier(RecordingFileExport kind);
// Whether the writer needs the stored file, and the parsed header.
bool needsStoredFile(RecordingFileExport kind);
bool needsHeader(RecordingFileExport kind);

// What one whole-recording writer is given, read when its run starts.
struct RecordingFileInput {
    Recording recording;
    std::filesystem::path storedFile;  // empty for the kinds that need none
    std::optional<EDFHeader> header;   // the selected-channels CSV only
    bool removeAllAnnotationText = false;
};

// What one segment writer is given, read when its run starts.
struct SegmentExportInput {
    Recording recording;
    std::filesystem::path storedFile;
    EDFSegmentRequest request;
    std::optional<PreprocessingRun> run;  // none: the raw recording
    bool includeAnnotations = true;
    bool writesEventsTSV = false;
};

}  // namespace nevo::exportpanels
