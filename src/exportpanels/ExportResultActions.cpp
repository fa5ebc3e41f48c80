/*
 * Saves a copy of an export to a chosen place and shows a stored export in its folder. Saving
 * stages the full copy beside the destination and then renames it into place without replacing; a
 * confirmed replacement first moves the old item aside and deletes it last. Showing asks the model
 * for a verified location and opens its folder, with a shared counter and a cancellation token
 * making sure that only the latest request is answered.
 */
#include "exportpanels/ExportResultActions.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "app/AppModel.h"
#include "kit/DesktopOpenTexts.h"
#include "base/Files.h"
#include "base/Uuid.h"

namespace nevo::exportpanels {

namespace fs = std::filesystem;

namespace {

// For "report.csv" and the role "copy" this gives ".report.csv.copy-" and a random id. Staying in
// the same folder keeps the later renames within one file system, where no data has to be copied.
fs::path siblingTemp(const fs::path& destination, std::string_view role) {
    return destination.parent_path() /
           ("." + destination.filename().string() + "." + std::string(role) + "-" + Uuid::random().text());
}

// Errors are dropped so that cleaning up cannot hide the outcome being reported.
void removeQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

SaveAsOutcome failed(std::string message) {
    return {SaveAsOutcome::Kind::failed, std::move(message)};
}

}  // namespace

SaveAsOutcome saveExportCopy(const fs::path& source, const fs::path& destination, bool replaceConfirmed) {
    std::error_code ec;
    if (!fs::exists(source, ec)) return failed("The exported item is no longer available.");
    // symlink_status does not follow links, so even a link whose target is gone counts as an
    // existing item and needs a yes.
    if (fs::exists(fs::symlink_status(destination, ec)) && !replaceConfirmed)
        return {SaveAsOutcome::Kind::needsConfirmation, {}};
    // The destination already is the source, so there is nothing to copy.
    if (fs::equivalent(source, destination, ec)) return {SaveAsOutcome::Kind::saved, {}};

    // The whole copy first, beside the destination, so that only a complete item ever appears.
    const fs::path staged = siblingTemp(destination, "copy");
    fs::copy(source, staged, fs::copy_options::recursive, ec);
    if (ec) {
        removeQuietly(staged);
        return failed(ec.message());
    }
    files::makePrivate(staged);  // a copy takes its source's modes
    if (files::systemRename(staged, destination, /*noReplace=*/true) == 0)
        return {SaveAsOutcome::Kind::saved, {}};
    // Kept at once, since the cleanup below may change errno.
    const int error = errno;
    // Only a taken name leads on to replacement; other errors end here with the destination
    // untouched.
    if (error != EEXIST && error != ENOTEMPTY) {
        removeQuietly(staged);
        return failed(std::strerror(error));
    }
    if (!replaceConfirmed) {
        // Taken since the check above: still never replaced without a yes.
        removeQuietly(staged);
        return {SaveAsOutcome::Kind::needsConfirmation, {}};
    }
    // Confirmed: the old item steps aside, the copy takes its place, the old item goes.
    const fs::path aside = siblingTemp(destination, "replaced");
    if (files::systemRename(destination, aside, /*noReplace=*/true) != 0) {
        const int asideError = errno;
        removeQuietly(staged);
        return failed(std::strerror(asideError));
    }
    if (files::systemRename(staged, destination, /*noReplace=*/true) != 0) {
        // Saved before the old item is moved back, as that rename may overwrite errno.
        const int placeError = errno;
        (void)files::systemRename(aside, destination, /*noReplace=*/true);
        removeQuietly(staged);
        return failed(std::strerror(placeError));
    }
    // The old item is deleted only once the copy is in place; a failure here still counts as
    // saved.
    removeQuietly(aside);
    return {SaveAsOutcome::Kind::saved, {}};
}

void showSavedExportInFolder(ExportPanelAppModel& app, const LocalExportRecord& record,
                             const CancellationToken& cancel,
                             std::function<void(std::optional<fs::path>)> reveal) {
    app.verifiedExportURL(record, cancel, [reveal = std::move(reveal)](std::optional<fs::path> url) {
        if (reveal) reveal(std::move(url));
    });
}

SavedExportReveal::SavedExportReveal(Open open) : open_(std::move(open)) {}

// Cancels a running check; the counter dies with this object, so a late answer stops before it
// uses a member.
SavedExportReveal::~SavedExportReveal() {
    check_.cancel();
}

void SavedExportReveal::reveal(ExportPanelAppModel& app, const LocalExportRecord& record,
                               std::function<void(const std::string&)> refused) {
    check_.cancel();
    check_ = CancellationSource();
    // If the counter goes from 4 to 5 here and a second call makes it 6, the answer to request 5
    // no longer matches and is dropped.
    const std::uint64_t request = ++*latest_;
    const CancellationToken token = check_.token();
    std::weak_ptr<std::uint64_t> latest = latest_;
    showSavedExportInFolder(
        app, record, token,
        [this, &app, latest, request, token, refused = std::move(refused)](std::optional<fs::path> url) {
            // `latest` lives as long as this object: gone, or moved on to a later request, the
            // answer is nobody's.
            const auto current = latest.lock();
            if (!current || *current != request || token.isCancelled()) return;
            if (!url) {
                if (refused)
                    refused(app.activeError().value_or(std::string(app::messages::savedAssetUnavailable)));
                return;
            }
            // Opens the folder holding the export, not the export itself. Without an opener
            // nothing happens and no refusal is reported.
            if (open_ && !open_(url->parent_path()) && refused)
                refused(std::string(nevo::kit::folderNotShown));
        });
}

}  // namespace nevo::exportpanels
