#pragma once

// Saved exports kept inside the application's own storage under "ResearchExports/": an asset (a
// file or a whole folder) is copied through a ".staging-<ID>" folder, every file of it is
// fingerprinted with SHA-256, and only then is it moved to "ResearchExports/<ID>/<name>". The
// fingerprints (the integrity index) live in the export's LocalExportRecord, and every later
// open or share verifies the asset against them.
//
// Paths read from records are confined to the base folder: a relative path holds no empty, "."
// or ".." segment, an older record's absolute path must lie below the base folder, and both must
// still lie inside it after symbolic links are resolved. Symbolic links are refused everywhere
// in saved exports (as the asset, inside an asset folder, on the way to the asset), so nothing
// outside the base folder is ever read, moved or deleted.
//
// The store keeps no state beyond its base folder and takes no lock: every operation is a plain
// blocking file routine. Copies and hashes check the caller's cancellation token before every
// 1 MiB chunk and copies before every item; a cancelled operation throws CancelledError.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Cancellation.h"
#include "model/research/LocalExportRecord.h"
#include "store/PreparedExportShare.h"

namespace nevo::store {

inline constexpr std::string_view kResearchExportsFolderName = "ResearchExports";
inline constexpr std::string_view kExportStagingPrefix = ".staging-";
inline constexpr std::size_t kExportChunkBytes = 1 << 20;

// Relative path ("/" between components; the file's own name for a single file) to its SHA-256
// as 64 lower-case hexadecimal characters.
using IntegrityIndex = std::map<std::string, std::string>;

// The texts of the store's own failures (IntegrityStorageError unavailable).
namespace exportfailure {
inline constexpr std::string_view unsupportedSchema = "unsupported saved asset schema; use a compatible app";
inline constexpr std::string_view pathEscapes = "path escapes the local asset directory";
inline constexpr std::string_view absolutePathInSchema2 = "invalid absolute path in schema 2";
inline constexpr std::string_view symbolicLink = "symbolic links are not supported";
inline constexpr std::string_view cannotEnumerate = "cannot enumerate asset";
inline constexpr std::string_view emptyFolder = "empty asset folder";
inline constexpr std::string_view missingSuffix = " is missing";
inline constexpr std::string_view sourceChanged = "source changed while saving";
inline constexpr std::string_view earlierSaveDiffers =
    "an earlier save with this export ID has different content; preserve it and create a new export";
inline constexpr std::string_view missingAsset =
    "Missing file or folder. Rebuild explicitly from the recorded source; the original export is not "
    "replaced.";
inline constexpr std::string_view checksumDiffers =
    "file set or SHA-256 checksum differs from the saved asset";
inline constexpr std::string_view missingIndex = "missing saved integrity index";
}  // namespace exportfailure

// The file's SHA-256 in lower-case hex, read in 1 MiB chunks without following a symbolic link.
// Throws std::filesystem::filesystem_error when the file cannot be opened or read.
std::string sha256FileHex(const std::filesystem::path& file, const CancellationToken& cancel = {});

class DurableExportStore {
public:
    // `directory` is the base folder (the application's Documents folder); "ResearchExports"
    // lies directly in it.
    explicit DurableExportStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

    const std::filesystem::path& rootDirectory() const { return directory_; }
    std::filesystem::path exportsFolder() const { return directory_ / kResearchExportsFolderName; }

    // Copies the record's asset into "ResearchExports/<ID>/<name>" and returns the durable
    // record: schema 2, the new relative path, the staged copy's index, no availability reason.
    // A durable record is only verified and returned unchanged. An earlier final folder with the
    // same ID is reused when it holds the same content and is never replaced. The staging folder
    // is gone when this returns or throws; the source is never changed. The copy, its folders and
    // the rename into "ResearchExports" are flushed to disk before this returns.
    LocalExportRecord save(const LocalExportRecord& record, const CancellationToken& cancel = {}) const;
    // The same for an asset the program has just produced (under the private temporary folder,
    // say) at `asset`, a location given by the producer rather than read from a record; the
    // record's own path is not used. The asset is copied, indexed and moved as by save.
    LocalExportRecord saveProduced(const LocalExportRecord& record, const std::filesystem::path& asset,
                                   const CancellationToken& cancel = {}) const;
    // The location of the asset after checking that it exists, is no symbolic link (nor reached
    // through one) and matches the record's integrity index.
    std::filesystem::path verify(const LocalExportRecord& record, const CancellationToken& cancel = {}) const;
    // Where the record's asset lies (its existence is not tested).
    std::filesystem::path resolveAssetURL(const LocalExportRecord& record) const;
    // A cheap presence check without hashing; never throws.
    bool isAssetAvailable(const LocalExportRecord& record) const noexcept;
    // Removes "ResearchExports/<ID>" of a durable record; any other record, or an asset lying in a
    // folder not named after the record's ID, is left alone.
    void deleteFolder(const LocalExportRecord& record) const;
    // Removes every UUID-named folder of "ResearchExports" that no durable record names; staging
    // folders and other names are never touched.
    void removeUnreferencedFolders(const std::vector<LocalExportRecord>& records) const;

    // Prepares the share of an asset already verified by verify (it is not hashed again). The
    // snapshot is made on the caller's thread (a background one), and a cancellation noticed once
    // it is made removes the snapshot folder and throws CancelledError. `temporaryRoot` is where
    // "VerifiedShareSnapshots" lies (the private temporary folder when absent).
    static PreparedExportShare prepareShare(
        const std::filesystem::path& asset, const CancellationToken& cancel = {},
        const std::optional<std::filesystem::path>& temporaryRoot = std::nullopt);
    // The work itself, on the caller's thread. A symbolic link as the asset (or inside an asset
    // folder) fails with "symbolic links are not supported"; an archive that did not appear
    // fails with "Could not prepare the saved folder for sharing"; file and archive errors pass
    // on. The archive holds the folder under its own name ("<name>/..."). Cancellation is
    // checked before the work, before every 1 MiB read of a file and at the end.
    static PreparedExportShare makeShareSnapshot(const std::filesystem::path& asset,
                                                 const CancellationToken& cancel,
                                                 const std::filesystem::path& temporaryRoot);

    // The integrity index of a file or folder; a symbolic link as the item or anywhere inside
    // the folder fails, so does a folder without any regular file. A folder inside that cannot be
    // opened or listed to its end is passed over: the walk goes on with the rest.
    static IntegrityIndex integrityIndex(const std::filesystem::path& location,
                                         const CancellationToken& cancel = {});
    // Copies a file or folder tree (refusing symbolic links); files and folders are flushed to disk.
    static void copyTree(const std::filesystem::path& source, const std::filesystem::path& destination,
                         const CancellationToken& cancel = {});
    // Removes the folder and everything in it; a failure is ignored.
    static void removeStaging(const std::filesystem::path& folder) noexcept;

private:
    LocalExportRecord commit(const LocalExportRecord& record, const std::filesystem::path& source,
                             const CancellationToken& cancel) const;
    std::filesystem::path directory_;
};

}  // namespace nevo::store
