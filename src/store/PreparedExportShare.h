#pragma once

// Share snapshots of verified saved exports. A file is shared in place; a folder is packed into
// one zip archive "<name>.zip" inside a fresh folder "VerifiedShareSnapshots/<UUID>" under the
// private temporary folder, never inside the store, so sharing never writes the durable store.
// Every failure and a late cancellation remove the snapshot folder again; after a successful
// preparation it belongs to the caller.

#include <filesystem>
#include <optional>
#include <string_view>

#include "base/Cancellation.h"

namespace nevo::store {

inline constexpr std::string_view kShareSnapshotsFolderName = "VerifiedShareSnapshots";
inline constexpr std::string_view kSharePreparationFailed = "Could not prepare the saved folder for sharing";

struct PreparedExportShare {
    std::filesystem::path url;                               // the file itself, or the zip archive
    std::optional<std::filesystem::path> temporaryDirectory;  // the snapshot folder of a zip archive

    bool operator==(const PreparedExportShare&) const = default;
};

// Prepares the share of an asset already verified by DurableExportStore::verify (it is not
// hashed again). The snapshot is made on a thread of its own while the caller waits; the
// caller's cancellation is forwarded to it, and a cancellation noticed when the result arrives
// removes the snapshot folder and throws CancelledError. `temporaryRoot` is where
// "VerifiedShareSnapshots" lies (the private temporary folder when absent).
PreparedExportShare prepareShare(const std::filesystem::path& asset, const CancellationToken& cancel = {},
                                 const std::optional<std::filesystem::path>& temporaryRoot = std::nullopt);

// The work itself, on the caller's thread. A symbolic link as the asset (or inside an asset
// folder) fails with IntegrityStorageError unavailable "symbolic links are not supported"; an
// archive that did not appear fails with "Could not prepare the saved folder for sharing"; file
// and archive errors pass on. The archive holds the folder under its own name ("<name>/...").
// Cancellation is checked before the work, before every 1 MiB read of a file and at the end.
PreparedExportShare makeShareSnapshot(const std::filesystem::path& asset, const CancellationToken& cancel,
                                      const std::filesystem::path& temporaryRoot);

}  // namespace nevo::store
