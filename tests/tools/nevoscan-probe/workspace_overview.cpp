// nevoscan-probe overview ROOT: the Workspace section's overview of the application root ROOT
// as the page builds it: {"counts": {destination raw value: saved items, or null for the batch
// handoff}, "recent": [the eight newest lines: {"id", "kind", "title", "recordingLabel",
// "updatedAt", "status"}]}; handoff files are checked in ROOT's export store.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "app/AppModel.h"
#include "base/Files.h"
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

// nevoscan-probe seed-workspace ROOT: saves, for the newest recording of ROOT, one saved
// preprocessing run with two manual bad channels, a Research Handoff folder kept in the export
// store, a saved window, an excluded window, a channel-group preset and a project holding the
// recording, then prints their ids (fixtures for screenshots, not computations).
namespace {

int seedWorkspace(const std::vector<std::string>& args) {
    if (args.size() != 1) return probe::exitUsage;
    auto services = nevo::app::AppModelServices::standard(args[0], std::make_shared<nevo::InMemorySettings>(),
                                                          std::make_shared<nevo::SynchronousExecutor>());
    nevo::app::AppModel model(std::move(services));
    if (model.recordings().empty()) return probe::printImportError("The root holds no recording.");
    nevo::Recording recording = model.recordings().front();
    for (const auto& r : model.recordings())
        if (r.importedAt > recording.importedAt) recording = r;
    const auto now = nevo::Timestamp::now();
    nlohmann::ordered_json out;

    nevo::PreprocessingRun run;
    run.recordingId = recording.id;
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.name = "Eyes-closed cleanup";
    run.createdAt = run.updatedAt = now.addingSeconds(-60);
    for (std::size_t i = 0; i < 2 && i < recording.channels.size(); ++i) {
        nevo::BadChannelMark mark;
        mark.id = nevo::Uuid::random();
        mark.channelIndex = recording.channels[i].index;
        mark.channelLabel = recording.channels[i].label;
        mark.markedAt = now;
        run.badChannels.push_back(mark);
    }
    // Kept as a stored document holds it (the fixture has no recipe to freeze).
    if (!model.updateWorkspace([&](nevo::ResearchWorkspaceState& d) {
            d.preprocessingRuns.insert(d.preprocessingRuns.begin(), run);
        }))
        return probe::printImportError(model.activeError().value_or(""));
    out["preprocessingRun"] = run.id.text();

    const auto folder = nevo::files::makePrivateTempDirectory("seed-handoff") / "handoff";
    std::filesystem::create_directories(folder / "metadata");
    std::ofstream(folder / "metadata" / "manifest.json") << "{}\n";
    std::ofstream(folder / "signal.csv") << "time,value\n0,1\n";
    nevo::LocalExportRecord handoff;
    handoff.id = nevo::Uuid::random();
    handoff.recordingId = recording.id;
    handoff.title = "Research Handoff";
    handoff.exportType = "Research Handoff";
    handoff.localPath = folder.string();
    handoff.createdAt = now;
    if (!model.saveProducedExport(handoff, folder))
        return probe::printImportError(model.activeError().value_or(""));
    out["handoff"] = model.exportRecords().front().id.text();

    nevo::SavedResearchWindow window;
    window.id = nevo::Uuid::random();
    window.recordingId = recording.id;
    window.label = "Quiet stretch";
    window.start = 0;
    window.duration = std::min(recording.durationSeconds, 30.0);
    window.channelIndexes = recording.selectedSignalChannelIndexes();
    window.createdAt = window.updatedAt = now;
    model.saveResearchWindow(window);
    nevo::ExcludedAnalysisWindow excluded;
    excluded.id = nevo::Uuid::random();
    excluded.recordingId = recording.id;
    excluded.title = "Movement";
    excluded.startTime = 5;
    excluded.duration = 2.5;
    excluded.createdAt = excluded.updatedAt = now;
    model.saveExcludedWindow(excluded);

    nevo::RegionPreset preset;
    preset.id = nevo::Uuid::random();
    preset.name = "Frontal and occipital";
    preset.recordingId = recording.id;
    nevo::RegionDefinition group;
    group.id = nevo::Uuid::random();
    group.name = "Frontal";
    group.channelIndexes = {0, 1};
    preset.regions = {group};
    preset.createdAt = preset.updatedAt = now;
    model.saveRegionPreset(preset);

    nevo::ResearchProject project;
    project.name = "Sleep study";
    project.note = "Pilot recordings";
    project.recordingIds = {recording.id};
    project.createdAt = project.updatedAt = now;
    model.saveProject(project);
    out["project"] = project.id.text();
    std::cout << out.dump(2) << "\n";
    return 0;
}

const probe::Registration seed("seed-workspace", seedWorkspace, "seed-workspace ROOT");

}  // namespace
