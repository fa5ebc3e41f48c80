#pragma once

// Share snapshots of verified saved exports. A file is shared in place; a folder is packed into
// one zip archive "<name>.zip" inside a fresh folder "VerifiedShareSnapshots/<UUID>" under the
// private temporary folder, never inside the store, so sharing never writes the durable store.
// Every failure and a late cancellation remove the snapshot folder again; after a successful
// preparation it belongs to the caller.

#include <filesystem>
#include <optional>
#include <string_view>

namespace nevo::store {

inline constexpr std::string_view kShareSnapshotsFolderName = "VerifiedShareSnapshots";
inline constexpr std::string_view kSharePreparationFailed = "Could not prepare the saved folder for sharing";

struct PreparedExportShare {
    std::filesystem::path url;                                // the file itself, or the zip archive
    std::optional<std::filesystem::path> temporaryDirectory;  // the snapshot folder of a zip archive

    bool operator==(const PreparedExportShare&) const = default;
};

// The operations themselves are DurableExportStore::prepareShare and
// DurableExportStore::makeShareSnapshot (store/DurableExportStore.h).

}  // namespace nevo::store
