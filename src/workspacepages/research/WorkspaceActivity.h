#pragma once

// The Workspace section's destinations and its recent activity, without Qt: the eleven
// destinations with their titles, symbols, entry identifiers and saved-item counts; the lines of
// recent work (saved analysis runs, preprocessing runs and Research Handoffs), newest first; the
// handoff exports shown once per stored folder; the label a recording is listed under.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/ChannelGroups.h"
#include "model/preprocessing/PreprocessingPresets.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchProject.h"
#include "model/research/ResearchScope.h"

namespace nevo::workspacepages {

enum class WorkspaceDestination {
    analysisHistory,
    preprocessingRuns,
    researchHandoffs,
    analysisParameterPresets,
    preprocessingPresets,
    channelGroupPresets,
    savedWindows,
    excludedWindows,
    badChannelDecisions,
    projectWorkspace,
    batchHandoff,
};
NEVO_ENUM_TEXTS(WorkspaceDestination, {WorkspaceDestination::analysisHistory, "analysisHistory"},
                {WorkspaceDestination::preprocessingRuns, "preprocessingRuns"},
                {WorkspaceDestination::researchHandoffs, "researchHandoffs"},
                {WorkspaceDestination::analysisParameterPresets, "analysisParameterPresets"},
                {WorkspaceDestination::preprocessingPresets, "preprocessingPresets"},
                {WorkspaceDestination::channelGroupPresets, "channelGroupPresets"},
                {WorkspaceDestination::savedWindows, "savedWindows"},
                {WorkspaceDestination::excludedWindows, "excludedWindows"},
                {WorkspaceDestination::badChannelDecisions, "badChannelDecisions"},
                {WorkspaceDestination::projectWorkspace, "projectWorkspace"},
                {WorkspaceDestination::batchHandoff, "batchHandoff"});
inline constexpr auto kAllWorkspaceDestinations = enums::allCases<WorkspaceDestination>();

std::string_view destinationTitle(WorkspaceDestination d);            // "Analysis History", ...
std::string_view destinationSymbol(WorkspaceDestination d);           // "clock.arrow.circlepath", ...
std::string_view destinationEntryIdentifier(WorkspaceDestination d);  // "AnalysisHistoryEntry", ...
// Exactly the eleven raw values.
std::optional<WorkspaceDestination> parseDestination(std::string_view raw);

// The lists the counts read, as the application holds them.
struct WorkspaceLists {
    const std::vector<AnalysisRunRecord>* analysisRuns = nullptr;
    const std::vector<PreprocessingRun>* preprocessingRuns = nullptr;
    const std::vector<LocalExportRecord>* exportRecords = nullptr;
    const std::vector<AnalysisParameterPreset>* parameterPresets = nullptr;
    const std::vector<PreprocessingPreset>* preprocessingPresets = nullptr;
    const std::vector<RegionPreset>* regionPresets = nullptr;
    const std::vector<SavedResearchWindow>* savedWindows = nullptr;
    const std::vector<ExcludedAnalysisWindow>* excludedWindows = nullptr;
    const std::vector<ResearchProject>* projects = nullptr;
};
// The number of saved items behind a destination: handoffs once per stored folder, bad-channel
// decisions summed over the preprocessing runs; none for the batch handoff (and for a list not
// given).
std::optional<std::int64_t> destinationItemCount(WorkspaceDestination d, const WorkspaceLists& lists);

// ---- activity ---------------------------------------------------------------------------------

enum class WorkspaceActivityKind { analysis, preprocessing, handoff };
NEVO_ENUM_TEXTS(WorkspaceActivityKind, {WorkspaceActivityKind::analysis, "analysis"},
                {WorkspaceActivityKind::preprocessing, "preprocessing"},
                {WorkspaceActivityKind::handoff, "handoff"});
// "Analysis", "Preprocessing", "Research Handoff".
std::string_view activityKindName(WorkspaceActivityKind kind);

struct WorkspaceActivityItem {
    std::string id;  // "analysis-", "preprocessing-" or "handoff-" + the upper-case UUID
    Uuid sourceID;
    std::optional<Uuid> recordingID;
    WorkspaceActivityKind kind = WorkspaceActivityKind::analysis;
    std::string title;
    std::string recordingLabel;
    Timestamp updatedAt;
    std::string status;

    bool operator==(const WorkspaceActivityItem&) const = default;
};

// Whether a saved export's files are present (existence only, no hashing).
using AssetAvailability = std::function<bool(const LocalExportRecord&)>;
// Recording id to its label: the display name trimmed, else the anonymised id.
using RecordingLabels = std::unordered_map<Uuid, std::string>;
RecordingLabels recordingLabelMap(const std::vector<Recording>& recordings);

// "Saved", "Saved | 1 warning", "Saved | 3 warnings".
std::string savedStatusText(std::int64_t warnings);
WorkspaceActivityItem analysisLine(const AnalysisRunRecord& run, const RecordingLabels& labels);
WorkspaceActivityItem preprocessingLine(const PreprocessingRun& run, const RecordingLabels& labels);
// "Saved locally" when the record carries no availability reason and `available` holds for it,
// else "Missing / Unavailable"; `available` is not asked for a record with a reason.
WorkspaceActivityItem handoffLine(const LocalExportRecord& record, const RecordingLabels& labels,
                                  const AssetAvailability& available);

// One of "Research Handoff", "Research Handoff Bundle", "Research Handoff Package" and
// "Ultimate Research Handoff Package", exactly.
bool isHandoffExportType(std::string_view exportType);
// The handoff exports, one per `localPath`: the first of a folder without a recording, else the
// latest created (the earliest of equally late ones). Groups in the order their first record
// appears.
std::vector<LocalExportRecord> handoffExportRecords(const std::vector<LocalExportRecord>& records);

// The lines of every run and handoff export, newest first, equal times by id ascending, at most
// `limit` (none for 0 or less). Only the lines returned are built, and only their handoffs are
// asked for their files.
std::vector<WorkspaceActivityItem> recentActivity(const std::vector<AnalysisRunRecord>& analysisRuns,
                                                  const std::vector<PreprocessingRun>& preprocessingRuns,
                                                  const std::vector<LocalExportRecord>& exportRecords,
                                                  const std::vector<Recording>& recordings, int limit,
                                                  const AssetAvailability& available);

// The display name as stored when it holds more than white space, else the anonymised id.
std::string recordingDisplayLabel(const Recording& recording);

}  // namespace nevo::workspacepages
