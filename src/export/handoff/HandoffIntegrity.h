#pragma once

// File hashing and the integrity records of a Research Handoff: SHA-256 and size of a file, a
// file's path relative to the handoff root, the checksum entries, copying a finished handoff into
// place, and the verification a batch runs on an earlier child before it reuses it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/Cancellation.h"
#include "model/research/ResearchHandoffRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::size_t kHashBlockBytes = 1024 * 1024;

// The five paths every handoff's checksum index lists.
extern const std::vector<std::string> kRequiredHandoffPaths;

// Lower-case hexadecimal SHA-256 of the file, read in 1 MiB blocks with a cancellation check
// before the first block and after each. Throws files::FileError when the file cannot be opened
// or read, CancelledError when `cancel` fires.
std::string sha256HexOfFile(const std::filesystem::path& file, const CancellationToken& cancel = {});
// The file's size in bytes. Throws files::FileError when its attributes cannot be read.
std::int64_t fileByteCount(const std::filesystem::path& file);
// The file's path relative to the root ("metadata/events.tsv"), both made lexically normal; the
// file's last path component when it does not lie below the root.
std::string relativeBundlePath(const std::filesystem::path& file, const std::filesystem::path& root);

// The entry of root/relative: its SHA-256 and size; the entry's path is `relative` as given.
ResearchHandoffChecksumEntry checksumEntry(const std::string& relative, const std::filesystem::path& root,
                                           const CancellationToken& cancel = {});
// Sorted ascending by path (plain byte order), equal paths keeping their order.
std::vector<ResearchHandoffChecksumEntry> sortedChecksumEntries(
    std::vector<ResearchHandoffChecksumEntry> entries);
std::vector<std::string> handoffFilePaths(const std::vector<ResearchHandoffFile>& files);
// (stable identity, sample count) and (stable identity, unit) per trace, in trace order.
std::vector<std::pair<std::string, std::int64_t>> channelSampleCounts(const std::vector<SignalTrace>& traces);
std::vector<std::pair<std::string, std::string>> channelUnits(const std::vector<SignalTrace>& traces);

// Removes whatever is at `destination` (a failed removal is thrown and nothing is copied), then
// copies the file or folder `source` there. Throws files::FileError.
void copyItemReplacing(const std::filesystem::path& source, const std::filesystem::path& destination);

// Whether the handoff folder at `root` is complete and untouched: its checksum index and manifest
// decode, the index uses SHA-256 and lists at least one file, the schema is "2.0", every listed
// path is relative, listed once, resolves inside the folder and matches its size and digest, the
// five required paths are listed, and the manifest's files plus its own path are exactly the
// listed paths with the same digests. Never throws: every failure is false.
bool verifyHandoffIntegrity(const std::filesystem::path& root, const CancellationToken& cancel = {});

}  // namespace nevo::ResearchExportEngine
