/*
 * Bundles what a sheet needs to share an export: a verify step through the application, a prepare
 * step that copies the asset under the phone share folder, and the executor.
 */
#include "compact/ui/sheets/PhoneSheetShares.h"

#include "kit/PhoneTemporaryFolders.h"
#include "store/DurableExportStore.h"

namespace nevo::compact {

PhoneShareServices phoneSheetShareServices(std::shared_ptr<exportpanels::ExportPanelAppModel> app,
                                           std::shared_ptr<Executor> executor) {
    PhoneShareServices services;
    const std::filesystem::path root = kit::phoneShareFolder();
    services.verify = [app](const LocalExportRecord& record, const CancellationToken& cancel,
                            PhoneShareServices::Verified done) {
        // Without an application the callback is still answered, with no result, so the caller is
        // not left waiting.
        if (!app) return done(std::nullopt);
        app->verifiedExportURL(record, cancel, std::move(done));
    };
    services.prepare = [root](const std::filesystem::path& asset, const CancellationToken& cancel) {
        return store::DurableExportStore::prepareShare(asset, cancel, root);
    };
    services.executor = std::move(executor);
    services.temporaryRoot = root;
    return services;
}

}  // namespace nevo::compact
