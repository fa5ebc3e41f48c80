// Saved exports: committing a produced export into the durable store and recording it, opening a
// saved export after checking it, and the availability marks on every record sharing its files.

#include <algorithm>

#include "app/AppModel.h"
#include "base/BackgroundTask.h"
#include "base/Files.h"
#include "export/engine/ResearchExportEngine.h"
#include "store/DurableExportStore.h"

namespace nevo::app {

namespace fs = std::filesystem;

namespace {

bool sharesFiles(const LocalExportRecord& a, const LocalExportRecord& b) {
    return a.localPath == b.localPath && a.assetSchemaVersion == b.assetSchemaVersion;
}

// Where a fresh record's asset lies when an export engine has just written it: an absolute path
// inside the engines' private temporary export folder, still inside it once symbolic links are
// resolved. The path is returned as written, so the store refuses a link as the asset itself.
std::optional<fs::path> producedAsset(const LocalExportRecord& record) {
    if (record.assetSchemaVersion || record.localPath.empty() || record.localPath.front() != '/')
        return std::nullopt;
    const fs::path asset = fs::path(record.localPath).lexically_normal();
    const fs::path root = ResearchExportEngine::temporaryDirectory().lexically_normal();
    const std::string relative = asset.lexically_relative(root).generic_string();
    if (relative.empty() || !files::resolveConfined(root, relative)) return std::nullopt;
    return asset;
}

// Commits a record's asset: from the engines' temporary folder for what they just produced, else
// wherever the record's own path leads (the Documents folder, or a durable record's own files).
LocalExportRecord commitExport(const fs::path& documents, const LocalExportRecord& record,
                               const CancellationToken& cancel = {}) {
    const store::DurableExportStore exports(documents);
    if (const std::optional<fs::path> produced = producedAsset(record))
        return exports.saveProduced(record, *produced, cancel);
    return exports.save(record, cancel);
}

}  // namespace

void AppModel::insertExportRecord(const LocalExportRecord& record, ResearchWorkspaceState& d) {
    std::erase_if(d.exportRecords, [&](const LocalExportRecord& r) { return r.id == record.id; });
    d.exportRecords.insert(d.exportRecords.begin(), record);
}

void AppModel::markExportUnavailable(const LocalExportRecord& record, const std::string& reason,
                                     ResearchWorkspaceState& d) {
    applyVerificationOutcome(d.exportRecords, record, reason);
}

void AppModel::clearExportUnavailable(const LocalExportRecord& record, ResearchWorkspaceState& d) {
    applyVerificationOutcome(d.exportRecords, record, std::nullopt);
}

bool AppModel::saveExportRecord(const LocalExportRecord& record) {
    return keepExport(
        [&](const store::DurableExportStore&) { return commitExport(services_.documents, record); });
}

bool AppModel::saveProducedExport(const LocalExportRecord& record, const fs::path& asset) {
    return keepExport(
        [&](const store::DurableExportStore& store) { return store.saveProduced(record, asset); });
}

bool AppModel::keepExport(const std::function<LocalExportRecord(const store::DurableExportStore&)>& commit) {
    if (workspaceRecoveryRequired_) {
        setActiveError(std::string(messages::recoverBeforeExport));
        return false;
    }
    LocalExportRecord durable;
    try {
        durable = commit(store::DurableExportStore(services_.documents));
    } catch (const std::exception& e) {
        setActiveError(std::string(messages::exportGeneratedNotSaved) + e.what());
        return false;
    }
    // A record the document's write does not keep leaves no folder behind.
    return updateWorkspace([&](ResearchWorkspaceState& d) { insertExportRecord(durable, d); },
                           [this, durable](bool saved) {
                               if (!saved) discardUncommittedExport(durable);
                           });
}

void AppModel::saveExportRecordInBackground(const LocalExportRecord& record, const CancellationToken& cancel,
                                            std::function<void(bool)> done) {
    if (workspaceRecoveryRequired_) {
        setActiveError(std::string(messages::recoverBeforeExport));
        if (done) done(false);
        return;
    }
    // The caller's cancellation reaches the store's copy through a task made from its token.
    BackgroundTask save(cancel);
    save.start<LocalExportRecord>(
        services_.executor, lifetime_,
        [record, documents = services_.documents](const CancellationToken& token) {
            return commitExport(documents, record, token);
        },
        [this, done](TaskOutcome<LocalExportRecord> outcome) {
            if (!outcome.result) {
                setActiveError(std::string(messages::exportNotSavedPrefix) + errorText(outcome.error));
                if (done) done(false);
                return;
            }
            const auto& durable = *outcome.result;
            if (outcome.cancelled) {
                setActiveError(std::string(messages::exportNotSavedPrefix) + CancelledError().what());
                discardUncommittedExport(durable);
                if (done) done(false);
                return;
            }
            // The workspace document is written on the background side too: its two durable writes
            // would hold the main thread for frames.
            updateWorkspaceInBackground(
                [durable](ResearchWorkspaceState& d) { insertExportRecord(durable, d); },
                [this, durable, done](bool saved) {
                    if (!saved) discardUncommittedExport(durable);
                    if (done) done(saved);
                });
        });
}

void AppModel::discardUncommittedExport(const LocalExportRecord& durable) {
    if (std::any_of(exportRecords_.begin(), exportRecords_.end(),
                    [&](const LocalExportRecord& r) { return sharesFiles(r, durable); }))
        return;
    try {
        store::DurableExportStore(services_.documents).deleteFolder(durable);
    } catch (const std::exception& e) {
        const std::string head = activeError_.value_or(std::string(messages::exportNotSaved));
        setActiveError(head + std::string(messages::uncommittedCleanup) + e.what());
    }
}

std::optional<fs::path> AppModel::savedExportURL(const LocalExportRecord& record) {
    const store::DurableExportStore exports(services_.documents);
    if (!record.availabilityReason && exports.isAssetAvailable(record)) {
        try {
            return exports.resolveAssetURL(record);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    setActiveError(std::string(messages::savedAssetUnavailable));
    return std::nullopt;
}

void AppModel::verifiedExportURL(const LocalExportRecord& record, const CancellationToken& cancel,
                                 std::function<void(std::optional<fs::path>)> done) {
    BackgroundTask verify(cancel);
    verify.start<fs::path>(
        services_.executor, lifetime_,
        [record, documents = services_.documents](const CancellationToken& token) {
            return store::DurableExportStore(documents).verify(record, token);
        },
        [this, record, done](TaskOutcome<fs::path> outcome) {
            const auto finish = [&](const std::optional<fs::path>& url) {
                if (done) done(url);
            };
            if (!outcome.result) {
                if (isCancellation(outcome.error)) return finish(std::nullopt);
                const std::string description = errorText(outcome.error);
                (void)updateWorkspace(
                    [&](ResearchWorkspaceState& d) { markExportUnavailable(record, description, d); });
                setActiveError(description);
                return finish(std::nullopt);
            }
            if (outcome.cancelled) return finish(std::nullopt);
            if (record.availabilityReason)
                (void)updateWorkspace([&](ResearchWorkspaceState& d) { clearExportUnavailable(record, d); });
            finish(*outcome.result);
        });
}

}  // namespace nevo::app
