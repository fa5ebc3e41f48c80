#pragma once

// The one document that holds every research record of the workspace (research_workspace.json).
// Reading is tolerant of older documents and refuses versions this program does not know.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/json/JsonFwd.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/BatchHandoffRecords.h"
#include "model/analysis/ChannelGroups.h"
#include "model/research/LocalExportRecord.h"
#include "model/preprocessing/PreprocessingPresets.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/research/ResearchProject.h"
#include "model/research/ResearchScope.h"
#include "model/research/BatchHandoffJob.h"

namespace nevo {

inline constexpr std::int64_t kResearchWorkspaceSchemaVersion = 2;
inline constexpr std::string_view kWorkspaceSchemaNewer =
    "Workspace schema is newer than this app; preserve it and update the app.";
inline constexpr std::string_view kUnsupportedBatchJobSchema =
    "Unsupported Batch job schema; preserve it for a compatible app.";
inline constexpr std::string_view kUnsupportedSavedAssetSchema =
    "Unsupported saved asset schema; preserve it for a compatible app.";

struct ResearchWorkspaceState {
    std::int64_t schemaVersion = kResearchWorkspaceSchemaVersion;  // 1 is still read and kept
    std::vector<BatchHandoffJob> batchJobs;
    std::vector<AnalysisRunRecord> analysisRuns;
    std::vector<AnalysisParameterPreset> parameterPresets;
    std::vector<RegionPreset> regionPresets;
    std::vector<PreprocessingRun> preprocessingRuns;
    std::vector<PreprocessingPreset> preprocessingPresets;
    std::vector<ExcludedAnalysisWindow> excludedWindows;
    std::vector<ResearchProject> projects;
    std::vector<LocalExportRecord> exportRecords;
    std::vector<SavedResearchWindow> savedWindows;
    std::optional<BatchHandoffDraft> batchHandoffDraft;

    // Version 2, the default Welch preset and the built-in preprocessing presets made at `now`.
    static ResearchWorkspaceState newDocument(Timestamp now);

    bool operator==(const ResearchWorkspaceState&) const = default;
};

void toJson(json::Json& out, const ResearchWorkspaceState& value);
// Defaults made with the current time; use readResearchWorkspace to fix the time.
void fromJson(const json::Json& in, ResearchWorkspaceState& value);
ResearchWorkspaceState readResearchWorkspace(const json::Json& in, Timestamp now);

}  // namespace nevo
