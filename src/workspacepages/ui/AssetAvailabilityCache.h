#pragma once

// Whether the files of saved exports are present, asked of the store on the background side
// once per change of the records and kept for the views in between: nothing asks the file
// system on the GUI thread or in a binding. A record not checked yet counts as present until its
// answer arrives; a record with an availability reason never counts as present. GUI thread only.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "model/research/LocalExportRecord.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"

namespace nevo::workspacepages {

class AssetAvailabilityCache : public std::enable_shared_from_this<AssetAvailabilityCache> {
public:
    static std::shared_ptr<AssetAvailabilityCache> make(std::shared_ptr<WorkspaceAssetsAppModel> model,
                                                        std::shared_ptr<Executor> executor);

    // Checks `records` again in the background; `updated` runs on the main thread afterwards.
    void refresh(std::vector<LocalExportRecord> records);
    bool available(const LocalExportRecord& record) const;
    std::function<void()> updated;

private:
    AssetAvailabilityCache(std::shared_ptr<WorkspaceAssetsAppModel> model, std::shared_ptr<Executor> executor)
        : model_(std::move(model)), executor_(std::move(executor)) {}

    std::shared_ptr<WorkspaceAssetsAppModel> model_;
    std::shared_ptr<Executor> executor_;
    std::unordered_map<Uuid, bool> present_;
    std::unique_ptr<BackgroundTask> task_;
};

}  // namespace nevo::workspacepages
