// nevoscan-probe overview ROOT: the Workspace section's overview of the application root ROOT
// as the page builds it: {"counts": {destination raw value: saved items, or null for the batch
// handoff}, "recent": [the eight newest lines: {"id", "kind", "title", "recordingLabel",
// "updatedAt", "status"}]}; handoff files are checked in ROOT's export store.
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "app/AppModel.h"
#include "base/Settings.h"
#include "workspacepages/AppModelWorkspaceAssets.h"
#include "workspacepages/research/WorkspaceActivity.h"

namespace probe {

int runWorkspaceOverview(const std::vector<std::string>& args) {
    if (args.size() != 1) return exitUsage;
    namespace wp = nevo::workspacepages;
    auto services = nevo::app::AppModelServices::standard(args[0], std::make_shared<nevo::InMemorySettings>(),
                                                          std::make_shared<nevo::SynchronousExecutor>());
    nevo::app::AppModel model(std::move(services));
    const wp::AppModelWorkspaceAssets assets(model);
    wp::WorkspaceLists lists{
        &assets.analysisRuns(),     &assets.preprocessingRuns(),    &assets.exportRecords(),
        &assets.parameterPresets(), &assets.preprocessingPresets(), &assets.regionPresets(),
        &assets.savedWindows(),     &assets.excludedWindows(),      &assets.projects()};
    nlohmann::ordered_json counts = nlohmann::ordered_json::object();
    for (const auto d : wp::kAllWorkspaceDestinations) {
        const auto n = wp::destinationItemCount(d, lists);
        counts[std::string(nevo::enums::toRaw(d))] =
            n ? nlohmann::ordered_json(*n) : nlohmann::ordered_json();
    }
    nlohmann::ordered_json recent = nlohmann::ordered_json::array();
    for (const auto& item : wp::recentActivity(
             assets.analysisRuns(), assets.preprocessingRuns(), assets.exportRecords(), assets.recordings(),
             8, [&](const nevo::LocalExportRecord& r) { return assets.isAssetAvailable(r); }))
        recent.push_back({{"id", item.id},
                          {"kind", std::string(nevo::enums::toRaw(item.kind))},
                          {"title", item.title},
                          {"recordingLabel", item.recordingLabel},
                          {"updatedAt", item.updatedAt.text()},
                          {"status", item.status}});
    std::cout << nlohmann::ordered_json{{"counts", counts}, {"recent", recent}}.dump(2) << "\n";
    return 0;
}

}  // namespace probe
