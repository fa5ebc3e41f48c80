#pragma once

// How files come into a window: a drop (the dropped files themselves, or copies of dropped data
// placed in the Inbox folder) or the file picker. Dropped files are sorted into those the import
// takes and the others; a left-out file that is an Inbox copy is removed, any other stays where
// it is, and the user is told how many were left out.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "library/IntakeAppModel.h"
#include "library/LibraryPage.h"

namespace nevo::library {

namespace intake_messages {
inline constexpr std::string_view noFileAccepted = "Only EDF, BDF and CSV files can be imported.";
inline constexpr std::string_view leftOutSuffix =
    " of the dropped files were left out: only EDF, BDF and CSV files can be imported.";
}  // namespace intake_messages

// The lower-case extensions a drop lets through: edf, bdf, rec, csv, tsv, txt.
const std::set<std::string>& droppableFileExtensions();
// The file's extension, lower-cased, is one of them (a file without extension is not).
bool isDroppableFile(const std::filesystem::path& file);

// Whether a drag with these formats (MIME types) is a file drop: it offers file locations or
// other data (copied into the Inbox), and carries none of the application's own drag types (a
// recording row, kRecordingReferenceMimeType, or a tab). Wider than dropIsFileImport, which
// asks for file locations.
bool acceptsFileDrag(const std::vector<std::string>& formats);

// The name of an Inbox copy: the suggested name trimmed; the fallback when that is empty; the
// fallback's extension added when the suggested name has none and the fallback has one.
std::string copiedFileName(std::optional<std::string_view> suggestedName, std::string_view fallbackName);

// Copies dropped data into the Inbox folder under copiedFileName(); when that name is taken,
// under the first 8 characters of a new UUID, "-" and the name (tried once). Nothing on any
// failure (no folder, folder or copy failure); the folder is made when missing.
std::optional<std::filesystem::path> copyIntoInbox(std::string_view bytes,
                                                   std::optional<std::string_view> suggestedName,
                                                   std::string_view fallbackName,
                                                   const std::optional<std::filesystem::path>& inbox);

struct DropResolution {
    std::vector<std::filesystem::path> accepted;  // in drop order
    std::vector<std::filesystem::path> rejected;  // in drop order
    // The message to show; absent when every file was accepted (none at all is none accepted).
    std::optional<std::string> message;
    bool operator==(const DropResolution&) const = default;
};
DropResolution resolveDrop(const std::vector<std::filesystem::path>& files);
// "<count> of the dropped files were left out: only EDF, BDF and CSV files can be imported."
std::string leftOutMessage(std::size_t count);

// The files the items of one drop gave (an item that gave none is simply not there): the
// rejected Inbox copies removed (a failed removal ignored, other files never touched), the
// accepted files handed to the import, then the message shown, replacing one the import
// showed. No file at all is "nothing accepted".
void importDroppedFiles(const std::vector<std::filesystem::path>& files, IntakeAppModel& app);

}  // namespace nevo::library
