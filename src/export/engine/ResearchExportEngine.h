#pragma once

// The frame every research export writer shares: the product name and short disclaimer, the one
// naming rule of export files and folders, the private temporary folder they are written into,
// and small operations several writers use.
//
// Every writer names its output through exportFileURL or exportFolderURL, writes it (text, JSON
// and PNG files through the atomic writer, see ExportTextTables.h) and only then builds its
// ResearchExportArtifact.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis/PowerSpectrumRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view productName = "EEG Nevoscan";
// The short research-only disclaimer (106 characters) of JSON records, CSV preambles and figures.
inline constexpr std::string_view researchDisclaimer =
    "EEG Nevoscan is for research, education, and signal inspection only. It is not a clinical "
    "diagnostic tool.";
// The word used where a cleaned file-name component would be empty.
inline constexpr std::string_view fileNameFallback = "DUVEvozezur";

// The status of one channel as the handoff's channel sidecar reports it.
struct ChannelStatus {
    std::string status;
    std::string description;

    bool operator==(const ChannelStatus&) const = default;
};

// The folder every export is written into: "exports" under the user's private temporary root
// (0700), created when missing. Throws files::FileError when it cannot be made.
std::filesystem::path temporaryDirectory();

// Each maximal run of characters outside [A-Za-z0-9_.-] becomes one "-", "-" is trimmed from both
// ends, and an empty result is "DUVEvozezur"; so is a result of dots only ("." or ".."), which
// would name a folder itself or its parent.
std::string sanitizedFileComponent(std::string_view text);
// The file-name label: recordingAnalysisLabel with runs outside [A-Za-z0-9_-] (dots included)
// turned into "-", trimmed of "-", "DUVEvozezur" when nothing is left.
std::string fileLabel(const Recording& recording);
// The folder-name label: the anonymised id exactly as stored (not trimmed), else the UUID text,
// through sanitizedFileComponent (dots survive).
std::string folderLabel(const Recording& recording);
// "2026-12-20T00-31-03.123Z": ISO 8601 UTC with milliseconds, ":" turned into "-".
std::string fileTimeStamp(std::chrono::system_clock::time_point when);

// label-kind-stamp-UUID.extension in temporaryDirectory(); creates nothing (the folder itself
// excepted) and never fails over a name: the UUID makes it unique.
std::filesystem::path exportFileURL(const Recording& recording, std::string_view kind,
                                    std::string_view extension);
// label-kind-stamp-UUID in temporaryDirectory(), created at once (0700). Throws files::FileError.
std::filesystem::path exportFolderURL(const Recording& recording, std::string_view kind);
// "DUVEvozezur-<kind>-<stamp>-<UUID>" in the temporary export folder, created (0700). Throws
// files::FileError.
std::filesystem::path makeBatchFolder(std::string_view kind);

// Copies `source` to folder/name, removing what is there first; returns the destination.
// Throws files::FileError when the removal or the copy fails.
std::filesystem::path copyReplacingItem(const std::filesystem::path& source,
                                        const std::filesystem::path& folder, std::string_view name);
// The same for a file an export made only to place it in a folder of results: it is moved there
// (copied and removed where a move is not possible), so none is left behind.
std::filesystem::path moveReplacingItem(const std::filesystem::path& source,
                                        const std::filesystem::path& folder, std::string_view name);

// Removes everything in temporaryDirectory(): what exports wrote there has been saved or given
// up once the application starts again (a killed export leaves its half-made files). Best effort;
// while another running instance uses the folder, it is left alone.
void removeTemporaryExports() noexcept;

// A user's text as exports write it: "[redacted]" when it looks identifying (patient words, a
// numeric date, a long digit group, a name with a date), else unchanged.
std::string screenedUserText(const std::string& text);

// The distinct bands in the order they first occur.
std::vector<PowerSpectrumFrequencyBand> uniquedBands(const std::vector<PowerSpectrumFrequencyBand>& bands);

}  // namespace nevo::ResearchExportEngine
