#pragma once

// How the batch handoff chooses the windows of each recording. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

namespace nevo {

enum class BatchHandoffWindowMode {
    fixed,
    perRecording,
    fullRecordingSegments,
    reviewedWindows,
    savedWindows,
    manualList,
};

inline constexpr std::array<std::pair<BatchHandoffWindowMode, std::string_view>, 6>
    kBatchHandoffWindowModeRawValues = {{
        {BatchHandoffWindowMode::fixed, "Fixed window for all recordings"},
        {BatchHandoffWindowMode::perRecording, "Per-recording windows"},
        {BatchHandoffWindowMode::fullRecordingSegments, "Full recording segments"},
        {BatchHandoffWindowMode::reviewedWindows, "Reviewed windows"},
        {BatchHandoffWindowMode::savedWindows, "Saved Windows"},
        {BatchHandoffWindowMode::manualList, "Manual window list"},
    }};

inline std::string_view toRaw(BatchHandoffWindowMode value) {
    for (const auto& [c, raw] : kBatchHandoffWindowModeRawValues)
        if (c == value) return raw;
    return kBatchHandoffWindowModeRawValues.front().second;
}

inline bool fromRaw(std::string_view raw, BatchHandoffWindowMode& value) {
    for (const auto& [c, text] : kBatchHandoffWindowModeRawValues) {
        if (text == raw) {
            value = c;
            return true;
        }
    }
    return false;
}

}  // namespace nevo
