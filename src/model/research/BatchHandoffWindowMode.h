#pragma once

// How the batch handoff chooses the windows of each recording. Stored, hashed and compared as the raw text.

#include <array>
#include <string_view>
#include <utility>

#include "base/EnumTable.h"

namespace nevo {

enum class BatchHandoffWindowMode {
    fixed,
    perRecording,
    fullRecordingSegments,
    reviewedWindows,
    savedWindows,
    manualList,
};

NEVO_ENUM_TEXTS(BatchHandoffWindowMode, {BatchHandoffWindowMode::fixed, "Fixed window for all recordings"},
                {BatchHandoffWindowMode::perRecording, "Per-recording windows"},
                {BatchHandoffWindowMode::fullRecordingSegments, "Full recording segments"},
                {BatchHandoffWindowMode::reviewedWindows, "Reviewed windows"},
                {BatchHandoffWindowMode::savedWindows, "Saved Windows"},
                {BatchHandoffWindowMode::manualList, "Manual window list"});
inline constexpr auto kBatchHandoffWindowModeRawValues = enums::rawPairs<BatchHandoffWindowMode>();

}  // namespace nevo
