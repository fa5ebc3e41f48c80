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
#include "workspacepages/WorkspaceAssetsAppModelAdapter.h"
#include "base/Numbers.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "workspacepages/research/AssetPages.h"
#include "workspacepages/research/WorkspaceActivity.h"

namespace probe {

int runWorkspaceOverview(const std::vector<std::string>& args) {
    if (args.size() != 1) return exitUsage;
    namespace wp = nevo::workspacepages;
    auto services = nevo::app::AppModelServices::standard(args[0], std::make_shared<nevo::InMemorySettings>(),
                                                          std::make_shared<nevo::SynchronousExecutor>());
    nevo::app::AppModel model(std::move(services));
    const wp::WorkspaceAssetsAppModelAdapter assets(model);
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

// nevoscan-probe window-bounds DURATION START END [START END ...]: the saved window editor's
// verdict on each range of a recording DURATION seconds long with four signal channels:
// [{"canSave", "problem"}], the problem being the availability text of a stored window over
// that range (null when it is available).
//
// nevoscan-probe project-record ROOT: exports the record of the first project of ROOT (one is
// made when there is none) as the projects page does: written, kept in the export store and
// found again; prints {"status", "path", "stored"} (the stored copy's path).
namespace {

int windowBounds(const std::vector<std::string>& args) {
    if (args.size() < 3 || args.size() % 2 == 0) return probe::exitUsage;
    const auto duration = nevo::numbers::parseDouble(args[0]);
    if (!duration) return probe::exitUsage;
    nevo::Recording recording;
    recording.id = nevo::Uuid::random();
    recording.durationSeconds = *duration;
    for (int i = 0; i < 4; ++i) {
        nevo::EDFChannel c;
        c.index = i;
        c.label = "C" + std::to_string(i);
        c.physicalMin = -100;
        c.physicalMax = 100;
        c.digitalMin = -32768;
        c.digitalMax = 32767;
        recording.channels.push_back(c);
    }
    recording.selectedChannelIndexes = {0, 1, 2, 3};
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        const auto start = nevo::numbers::parseDouble(args[i]);
        const auto end = nevo::numbers::parseDouble(args[i + 1]);
        if (!start || !end) return probe::exitUsage;
        auto editor = nevo::workspacepages::SavedWindowEditor::opened(recording);
        editor.start = *start;
        editor.end = *end;
        nevo::SavedResearchWindow stored;
        stored.start = *start;
        stored.duration = *end - *start;
        stored.channelIndexes = {0, 1};
        const auto problem = nevo::workspacepages::savedWindowProblem(stored, recording);
        out.push_back({{"canSave", editor.canSave()},
                       {"problem", problem ? nlohmann::ordered_json(*problem) : nlohmann::ordered_json()}});
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

int projectRecord(const std::vector<std::string>& args) {
    if (args.size() != 1) return probe::exitUsage;
    auto services = nevo::app::AppModelServices::standard(args[0], std::make_shared<nevo::InMemorySettings>(),
                                                          std::make_shared<nevo::SynchronousExecutor>());
    nevo::app::AppModel model(std::move(services));
    nevo::workspacepages::WorkspaceAssetsAppModelAdapter assets(model);
    if (assets.projects().empty()) {
        auto project = nevo::workspacepages::newResearchProject("Probe project", "", nevo::Timestamp::now());
        for (const auto& r : assets.recordings()) project.recordingIds.push_back(r.id);
        if (!assets.saveProject(project)) return probe::printImportError(assets.activeError());
    }
    const auto project = assets.projects().front();
    std::string written;
    nevo::workspacepages::ProjectRecordServices s;
    s.write = [&](const nevo::ResearchProject& p) {
        auto artifact = nevo::ResearchExportEngine::exportProjectRecord(
            p, assets.recordings(), assets.analysisRuns(), assets.exportRecords());
        written = artifact.url.string();
        return artifact;
    };
    s.saveExportRecord = [&](const nevo::LocalExportRecord& r) { return assets.saveExportRecord(r); };
    s.exportRecords = [&]() -> const std::vector<nevo::LocalExportRecord>& { return assets.exportRecords(); };
    s.savedExportURL = [&](const nevo::LocalExportRecord& r) { return assets.savedExportURL(r); };
    s.activeError = [&] { return assets.activeError(); };
    nevo::workspacepages::ExportOutcome outcome;
    nevo::workspacepages::exportProjectRecord(project, s, nevo::Timestamp::now(), outcome);
    std::cout << nlohmann::ordered_json{{"status", outcome.status.value_or("")},
                                        {"path", written},
                                        {"stored", outcome.artifact ? outcome.artifact->url.string() : ""}}
                     .dump(2)
              << "\n";
    return 0;
}

const probe::Registration bounds("window-bounds", windowBounds,
                                 "window-bounds DURATION START END [START END ...]");
const probe::Registration record("project-record", projectRecord, "project-record ROOT");

}  // namespace
