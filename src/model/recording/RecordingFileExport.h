/*
 * Names the kinds of export a single recording can have and ties each to a fixed text, from which
 * the constexpr list of raw values is derived.
 */
#pragma once

// The single-file exports of one recording. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

#include "base/EnumTable.h"

namespace nevo {

enum class RecordingFileExport {
    selectedChannelsCSV,
    metadataJSON,
    annotationCSV,
    anonymisedEDFCopy,
    annotatedEDFCopy,
    annotationEventsTSV,
};

// The text is the stored form, so a changed text here would no longer match values that were
// stored or hashed earlier.
NEVO_ENUM_TEXTS(RecordingFileExport, {RecordingFileExport::selectedChannelsCSV, "selectedChannelsCSV"},
                {RecordingFileExport::metadataJSON, "metadataJSON"},
                {RecordingFileExport::annotationCSV, "annotationCSV"},
                {RecordingFileExport::anonymisedEDFCopy, "anonymisedEDFCopy"},
                {RecordingFileExport::annotatedEDFCopy, "annotatedEDFCopy"},
                {RecordingFileExport::annotationEventsTSV, "annotationEventsTSV"});
inline constexpr auto kRecordingFileExportRawValues = enums::rawPairs<RecordingFileExport>();

}  // namespace nevo
