/*
 * Verifies an export record, prepares a temporary snapshot of its files and holds the result as an
 * artifact until the share is closed. Control runs from start through the verify callback to a
 * background preparation, and finish ends the run on each path. Callbacks hold the flow weakly, so
 * a late answer does not keep it alive. Snapshot folders are removed on close, on a late cancel
 * and on destruction.
 */
#include "workspacepages/research/VerifiedShare.h"

#include <stdexcept>
#include <system_error>

#include "base/Uuid.h"
#include "store/DurableExportStore.h"

namespace fs = std::filesystem;

namespace nevo::workspacepages {

// Deletes only a direct child of the snapshots folder and throws for anything else. With a
// snapshots folder S, S/a passes, while S itself and S/a/b are refused because their parent is not
// S.
void removeShareSnapshot(const fs::path& folder, const fs::path& temporaryRoot) {
    std::error_code ec;
    const fs::path snapshots = fs::weakly_canonical(temporaryRoot / store::kShareSnapshotsFolderName, ec);
    // Asked of the path as given, since weakly_canonical follows links and its result would no
    // longer show that the folder was one.
    const bool isLink = fs::is_symlink(fs::symlink_status(folder, ec));
    const fs::path resolved = fs::weakly_canonical(folder, ec);
    if (ec || isLink || snapshots.empty() || resolved.parent_path() != snapshots ||
        resolved.filename() != folder.lexically_normal().filename() || resolved.filename().empty())
        throw std::runtime_error(std::string(share_texts::notSnapshot));
    fs::remove_all(resolved);  // throws fs::filesystem_error on failure
}

std::function<store::PreparedExportShare(const fs::path&, const CancellationToken&)> storeSharePreparer(
    fs::path temporaryRoot) {
    return
        [temporaryRoot = std::move(temporaryRoot)](const fs::path& asset, const CancellationToken& cancel) {
            return store::DurableExportStore::makeShareSnapshot(asset, cancel, temporaryRoot);
        };
}

std::shared_ptr<VerifiedShareFlow> VerifiedShareFlow::make(ShareServices services) {
    return std::shared_ptr<VerifiedShareFlow>(new VerifiedShareFlow(std::move(services)));
}

// The background step captures copies of the paths instead of this, which is gone by then. Its
// errors are swallowed because no flow is left to report them.
VerifiedShareFlow::~VerifiedShareFlow() {
    if (run_) run_->cancel();
    // A share still shown when its owner goes: its snapshot folder goes too, off this thread.
    if (temporaryShareDirectory_ && services_.executor)
        services_.executor->runInBackground(
            [dir = *temporaryShareDirectory_, root = services_.temporaryRoot] {
                try {
                    removeShareSnapshot(dir, root);
                } catch (...) {
                }
            });
}

// A second start during a run is ignored; each accepted one gets a fresh token, so an earlier
// cancel does not carry over.
void VerifiedShareFlow::start(const LocalExportRecord& record) {
    if (verifying_) return;
    verifying_ = true;
    run_.emplace();
    changed();
    std::weak_ptr<VerifiedShareFlow> weak = weak_from_this();
    services_.verify(record, run_->token(), [weak, record](std::optional<fs::path> url) {
        if (const auto self = weak.lock()) self->verified(record, std::move(url));
    });
}

void VerifiedShareFlow::verified(const LocalExportRecord& record, std::optional<fs::path> url) {
    if (!run_) return;
    if (!url || run_->token().isCancelled()) return finish();
    task_ = std::make_unique<BackgroundTask>(run_->token());
    const auto run = run_->token();
    task_->start<store::PreparedExportShare>(
        services_.executor, std::weak_ptr<const void>(weak_from_this()),
        [prepare = services_.prepare, url = *url](const CancellationToken& cancel) {
            return prepare(url, cancel);
        },
        [this, record, run](TaskOutcome<store::PreparedExportShare> outcome) {
            if (outcome.result && (outcome.cancelled || run.isCancelled())) {
                // Made while a cancel was pending: the snapshot is removed, never shown.
                if (const auto dir = outcome.result->temporaryDirectory)
                    removeSnapshot(*dir, share_texts::prepareFailed);
                return finish();
            }
            if (outcome.result) {
                temporaryShareDirectory_ = outcome.result->temporaryDirectory;
                artifact_ = ResearchExportArtifact{Uuid::random(), record.title, outcome.result->url};
                return finish();
            }
            // A stopped task ends quietly; only a real failure sets the active error.
            if (!outcome.stopped() && services_.setActiveError)
                services_.setActiveError(std::string(share_texts::prepareFailed) + errorText(outcome.error));
            finish();
        });
}

// Both fields are reset together: verifying_ lets the next start in, and an empty run_ makes a
// stray verify callback return early.
void VerifiedShareFlow::finish() {
    verifying_ = false;
    run_.reset();
    changed();
}

// Only requests the stop; verifying_ stays true until the running step answers and reaches finish.
void VerifiedShareFlow::cancel() {
    if (run_) run_->cancel();
}

void VerifiedShareFlow::closeShare() {
    artifact_.reset();
    // Copied and cleared before the removal starts, so the destructor does not schedule the same
    // folder again.
    const auto dir = temporaryShareDirectory_;
    temporaryShareDirectory_.reset();
    if (dir) removeSnapshot(*dir, share_texts::cleanupFailed);
    changed();
}

// `failure` is a view read when the task completes, so its text must outlive the task; the callers
// pass share_texts constants.
void VerifiedShareFlow::removeSnapshot(const fs::path& dir, std::string_view failure) {
    cleanup_ = std::make_unique<BackgroundTask>();
    cleanup_->start<bool>(
        services_.executor, std::weak_ptr<const void>(weak_from_this()),
        [dir, root = services_.temporaryRoot](const CancellationToken&) {
            removeShareSnapshot(dir, root);
            // The value only marks success: a throw from the removal leaves the result empty,
            // which the completion step reports.
            return true;
        },
        [this, failure](TaskOutcome<bool> removal) {
            if (!removal.result && services_.setActiveError)
                services_.setActiveError(std::string(failure) + errorText(removal.error));
            changed();
        });
}

}  // namespace nevo::workspacepages
