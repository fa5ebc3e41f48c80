#pragma once

// The single-file exports of one recording. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

namespace nevo {

enum class RecordingFileExport {
    selectedChannelsCSV,
    metadataJSON,
    annotationCSV,
    anonymisedEDFCopy,
    annotatedEDFCopy,
    annotationEventsTSV,
};

inline constexpr std::array<std::pair<RecordingFileExport, std::string_view>, 6>
    kRecordingFileExportRawValues = {{
        {RecordingFileExport::selectedChannelsCSV, "selectedChannelsCSV"},
        {RecordingFileExport::metadataJSON, "metadataJSON"},
        {RecordingFileExport::annotationCSV, "annotationCSV"},
        {RecordingFileExport::anonymisedEDFCopy, "anonymisedEDFCopy"},
        {RecordingFileExport::annotatedEDFCopy, "annotatedEDFCopy"},
        {RecordingFileExport::annotationEventsTSV, "annotationEventsTSV"},
    }};

inline std::string_view toRaw(RecordingFileExport value) {
    for (const auto& [c, raw] : kRecordingFileExportRawValues)
        if (c == value) return raw;
    return kRecordingFileExportRawValues.front().second;
}

inline bool fromRaw(std::string_view raw, RecordingFileExport& value) {
    for (const auto& [c, text] : kRecordingFileExportRawValues) {
        if (text == raw) {
            value = c;
            return true;
        }
    }
    return false;
}

}  // namespace nevo
