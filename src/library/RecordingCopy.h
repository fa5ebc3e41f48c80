#pragma once

// Save As for a stored recording: a copy of its de-identified file at a place the user picks.

#include <filesystem>
#include <string>

#include "model/recording/Recording.h"

namespace nevo::library {

// The name Save As proposes: the anonymised id with the stored file's extension.
std::string suggestedCopyName(const Recording& recording);

// Streams `source` into `target` through the atomic writer, so a failed copy leaves no partial
// file. False when the source can't be read or the target can't be written.
bool saveRecordingCopy(const std::filesystem::path& source, const std::filesystem::path& target);

inline constexpr const char* kRecordingCopyFailed = "The copy of the recording could not be saved.";

}  // namespace nevo::library
