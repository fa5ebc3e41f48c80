#pragma once

// Verify-then-share of one saved export, without Qt: the application verifies the stored files
// against their checksums (marking the record when they fail), the store makes a share snapshot
// (a folder is zipped into the private temporary folder) in the background, and the shown share
// offers the snapshot until it is closed, when the snapshot folder is removed. A cancel before
// or after the snapshot leaves no folder and no message. Removal is confined to the snapshot
// folders of the temporary root: any other path is refused and nothing is deleted.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/BackgroundTask.h"
#include "base/Cancellation.h"
#include "base/Executor.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/research/LocalExportRecord.h"
#include "store/PreparedExportShare.h"

namespace nevo::workspacepages {

namespace share_texts {
inline constexpr std::string_view verify = "Verify & Share Saved Files";
inline constexpr std::string_view verifying = "Verifying saved files\u2026";
inline constexpr std::string_view cancel = "Cancel Verification";
inline constexpr std::string_view prepareFailed = "Saved files could not be prepared for sharing: ";
inline constexpr std::string_view cleanupFailed = "Temporary share cleanup needs retry: ";
inline constexpr std::string_view notSnapshot = "the folder is not a share snapshot of this app";
}  // namespace share_texts

// Removes `folder` with everything in it when it is one folder directly inside
// "<temporaryRoot>/VerifiedShareSnapshots" (after resolving symbolic links, and not itself a
// link). Throws std::runtime_error with notSnapshot for any other path, removing nothing, and
// the file system's error when the removal fails.
void removeShareSnapshot(const std::filesystem::path& folder, const std::filesystem::path& temporaryRoot);

// What the flow uses of the application and the store.
struct ShareServices {
    using Verified = std::function<void(std::optional<std::filesystem::path>)>;
    // The application's check against the record's integrity index; `done` on the main thread
    // with the verified location, or nothing (failure reported by the application, or cancelled).
    std::function<void(const LocalExportRecord&, const CancellationToken&, Verified)> verify;
    // The snapshot, on the background side; throws the store's error or CancelledError.
    std::function<store::PreparedExportShare(const std::filesystem::path&, const CancellationToken&)> prepare;
    std::function<void(const std::string&)> setActiveError;
    std::shared_ptr<Executor> executor;
    std::filesystem::path temporaryRoot;  // where VerifiedShareSnapshots lies
};

// The store's own: a snapshot under `temporaryRoot`, made on the background thread it runs on.
std::function<store::PreparedExportShare(const std::filesystem::path&, const CancellationToken&)>
storeSharePreparer(std::filesystem::path temporaryRoot);

class VerifiedShareFlow : public std::enable_shared_from_this<VerifiedShareFlow> {
public:
    static std::shared_ptr<VerifiedShareFlow> make(ShareServices services);
    ~VerifiedShareFlow();

    bool verifying() const { return verifying_; }
    // The shown share: set while the share is offered.
    const std::optional<ResearchExportArtifact>& artifact() const { return artifact_; }
    const std::optional<std::filesystem::path>& temporaryShareDirectory() const {
        return temporaryShareDirectory_;
    }

    // Does nothing while a run is under way.
    void start(const LocalExportRecord& record);
    // Stops the run; it ends through its own path (no message, no folder left).
    void cancel();
    // The share was closed: the snapshot folder goes (in the background); a failed removal sets
    // the active error, and the folder is forgotten either way.
    void closeShare();

    // Called on the main thread after any change of the state above.
    std::function<void()> onChange;

private:
    explicit VerifiedShareFlow(ShareServices services) : services_(std::move(services)) {}
    void verified(const LocalExportRecord& record, std::optional<std::filesystem::path> url);
    void finish();
    // Removes a share snapshot on the background side; a failure is reported after `failure`.
    void removeSnapshot(const std::filesystem::path& dir, std::string_view failure);
    void changed() const {
        if (onChange) onChange();
    }

    ShareServices services_;
    bool verifying_ = false;
    std::optional<CancellationSource> run_;
    std::unique_ptr<BackgroundTask> task_;
    std::optional<ResearchExportArtifact> artifact_;
    std::optional<std::filesystem::path> temporaryShareDirectory_;
    std::unique_ptr<BackgroundTask> cleanup_;
};

}  // namespace nevo::workspacepages
