#pragma once

// The Workspace section's asset pages without Qt: the three preset pages (texts, the new and
// renamed parameter preset, the custom preprocessing preset, the chosen channel-group preset and
// its channel texts), saved and excluded windows (counts, summaries, availability, the two
// editors with their bounds), bad-channel decisions, projects (counts, members, the new project,
// the project record's export) and the Research Handoffs list; deletes by the offsets of a list
// as shown; and the widths of their detail panes.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/ChannelGroups.h"
#include "model/preprocessing/PreprocessingPresets.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchProject.h"
#include "model/research/ResearchScope.h"
#include "workspacepages/research/WorkspaceActivity.h"

namespace nevo::workspacepages {

// 380 before measuring, else max(360, W - 46 - clamp(0.3 W, 240, 330)): the windows pages.
double windowsDetailWidth(double pageWidth);
// The windows editors stand beside their list from this width.
inline constexpr double kWindowEditorSideBySideWidth = 600;

// The items at `offsets` of `shown` (taken once, before anything is removed), ascending and each
// once; offsets outside the list are skipped.
template <typename T>
std::vector<Uuid> idsAtOffsets(const std::vector<T>& shown, std::vector<std::size_t> offsets) {
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    std::vector<Uuid> ids;
    for (const auto o : offsets)
        if (o < shown.size()) ids.push_back(shown[o].id);
    return ids;
}

// ---- presets -----------------------------------------------------------------------------------

inline constexpr std::string_view kNewParameterPresetName = "Research Welch 50%";
// "Overlap 50%, Welch PSD, 5 minutes".
std::string parameterPresetSummary(const AnalysisParameterPreset& preset);
// The default preset dated `now`, named with the trimmed text or "Research Welch 50%".
AnalysisParameterPreset newParameterPreset(std::string_view typedName, Timestamp now);
// The preset with " Updated" appended and `updatedAt` now.
AnalysisParameterPreset renamedParameterPreset(AnalysisParameterPreset preset, Timestamp now);

// The steps' labels in stored order, joined with ", ".
std::string presetStepsText(const PreprocessingPreset& preset);
// The page's custom preset: the name as typed unless blank ("Custom preprocessing preset").
PreprocessingPreset customPreprocessingPreset(std::string_view typedName, Timestamp now);

// "1 group", "0 groups".
std::string groupCountText(const RegionPreset& preset);
// Labels of the preset's recording ("Fp1, O2, #40"), or "2 channels" without it.
std::string regionChannelText(const RegionDefinition& group, const RegionPreset& preset,
                              const std::vector<Recording>& recordings);
// The preset of that id, else the first; none for an empty list. The same rule picks the chosen
// run, recording and project of the other list pages.
template <typename T>
const T* chosenOrFirst(const std::vector<T>& list, const std::optional<Uuid>& chosen) {
    if (chosen)
        for (const auto& item : list)
            if (item.id == *chosen) return &item;
    return list.empty() ? nullptr : &list.front();
}
std::string presetDeletionTitle(std::string_view name);  // "Delete “name”?"

// ---- saved windows -----------------------------------------------------------------------------

// "1 saved window", "0 saved windows".
std::string savedWindowCountText(std::size_t count);
// "12.50-42.50 s | 30 s | 4 channels".
std::string savedWindowSummary(const SavedResearchWindow& window);
// The recording's channels a window can choose: no annotation channel, a valid calibration.
std::vector<EDFChannel> windowSignalChannels(const Recording& recording);
namespace window_texts {
inline constexpr std::string_view boundsProblem = "Window bounds no longer match the recording.";
inline constexpr std::string_view channelsProblem = "One or more saved channels are unavailable.";
inline constexpr std::string_view refused =
    "Start/end must remain inside the recording and at least one signal channel is required.";
inline constexpr std::string_view unavailableLabel = "Unavailable for this recording";
}  // namespace window_texts
// The bounds text (checked first), the channels text, or none.
std::optional<std::string> savedWindowProblem(const SavedResearchWindow& window, const Recording& recording);

// The saved window editor of one recording.
struct SavedWindowEditor {
    Recording recording;
    double initialStart = 0;
    double initialDuration = 10;
    std::optional<std::vector<std::int64_t>> initialChannelIndexes;

    std::optional<Uuid> editingID;
    std::string label = "Saved Window";
    double start = 0;
    double end = 10;
    std::set<std::int64_t> channelIndexes;
    std::optional<std::string> validationMessage;

    // The state a new view starts in (its end not limited to the recording).
    static SavedWindowEditor opened(Recording recording, double initialStart = 0, double initialDuration = 10,
                                    std::optional<std::vector<std::int64_t>> initialChannels = std::nullopt);
    void startNewWindow();  // the end limited to the recording's length
    void edit(const SavedResearchWindow& window);
    // Start at least 0 and finite, end after it, at most 1e-6 s past the recording, a channel.
    bool canSave() const;
    // The window to save (`existing` the stored one being edited, if it still is); none with the
    // refusal in validationMessage when canSave fails.
    std::optional<SavedResearchWindow> windowToSave(const std::optional<SavedResearchWindow>& existing,
                                                    Timestamp now);
    void saveFailed(const std::string& activeError) { validationMessage = activeError; }
    void selectAllChannels();
    void selectNoChannels() { channelIndexes.clear(); }
    void toggleChannel(std::int64_t index);
    std::string durationText() const;  // of max(end - start, 0)
};

// ---- excluded windows --------------------------------------------------------------------------

// "1 manual excluded window", "0 manual excluded windows".
std::string excludedWindowCountText(std::size_t count);
std::string excludedWindowRangeText(const ExcludedAnalysisWindow& window);  // "12.50-17.75 s"

struct ExcludedWindowEditor {
    Uuid recordingId;
    double initialStart = 0;
    double initialDuration = 10;

    std::optional<Uuid> editingID;
    std::string title = "Manual excluded window";
    std::string note;
    double startTime = 0;
    double duration = 10;

    static ExcludedWindowEditor opened(const Uuid& recordingId, double initialStart = 0,
                                       double initialDuration = 10);
    void startNewWindow();
    void edit(const ExcludedAnalysisWindow& window);
    // A finite start and a finite duration above 0 whose window ends after 0 s.
    bool canSave() const;
    std::string endText() const;  // "%.2f s" of max(start, 0) + max(duration, 0)
    // The window to save: a negative start clipped to 0 keeping the end; none when canSave fails.
    std::optional<ExcludedAnalysisWindow> windowToSave(const std::optional<ExcludedAnalysisWindow>& existing,
                                                       Timestamp now) const;
};

// ---- bad-channel decisions ---------------------------------------------------------------------

// The runs with manual bad channels, newest created first, equal times in document order.
std::vector<PreprocessingRun> decisionRuns(const std::vector<PreprocessingRun>& runs);
std::string decisionChannelList(const PreprocessingRun& run);  // "Fp1, O2"
std::string decisionCountText(const PreprocessingRun& run);    // "1 manual decision", "4 manual decisions"

// ---- projects ----------------------------------------------------------------------------------

// "3 recordings, 0 runs, 1 exports" (always plural, of the stored ids).
std::string projectCountSummary(const ResearchProject& project);
// The name as typed unless blank ("Research Project"), the note as typed, empty lists.
ResearchProject newResearchProject(std::string_view typedName, std::string_view note, Timestamp now);
// The stored project of that id, else the given value.
ResearchProject currentProject(const ResearchProject& project, const std::vector<ResearchProject>& stored);
struct ProjectMembers {
    std::vector<const Recording*> recordings;  // library order
    std::vector<const AnalysisRunRecord*> runs;
    std::vector<const LocalExportRecord*> exports;
};
ProjectMembers projectMembers(const ResearchProject& project, const std::vector<Recording>& recordings,
                              const std::vector<AnalysisRunRecord>& runs,
                              const std::vector<LocalExportRecord>& exports);

// What the project record's export uses of the application.
struct ProjectRecordServices {
    std::function<ResearchExportArtifact(const ResearchProject&)> write;  // throws its sentence
    std::function<bool(const LocalExportRecord&)> saveExportRecord;
    std::function<const std::vector<LocalExportRecord>&()> exportRecords;
    std::function<std::optional<std::filesystem::path>(const LocalExportRecord&)> savedExportURL;
    std::function<std::string()> activeError;
};
struct ExportOutcome {
    std::optional<ResearchExportArtifact> artifact;
    std::optional<std::string> status;
    bool operator==(const ExportOutcome&) const = default;
};
namespace project_texts {
inline constexpr std::string_view generated = "Generated the local project record.";
inline constexpr std::string_view verified = "Saved locally and verified.";
inline constexpr std::string_view defaultName = "Research Project";
}  // namespace project_texts
// Writes the record, keeps it durably (its id stays out of the project's exports) and shows the
// stored copy; `outcome` keeps its artifact when the write itself fails.
void exportProjectRecord(const ResearchProject& project, const ProjectRecordServices& services, Timestamp now,
                         ExportOutcome& outcome);

// ---- Research Handoffs -------------------------------------------------------------------------

// The handoffs of the page: of one recording, or the highlighted one; without either once per
// folder; newest first.
std::vector<LocalExportRecord> listedHandoffs(const std::vector<LocalExportRecord>& records,
                                              const std::optional<Uuid>& recordingId,
                                              const std::optional<Uuid>& highlightedRecordId);
// "No recording linked", the library's anonymised id, or "Recording unavailable".
std::string handoffRecordingLabel(const LocalExportRecord& record, const std::vector<Recording>& recordings);
bool canCreateHandoff(const std::vector<Recording>& recordings,
                      const std::optional<Uuid>& highlightedRecordId);
std::string exportDeletionTitle(const LocalExportRecord& record);  // "Delete “title”?"
namespace handoff_texts {
inline constexpr std::string_view intro =
    "Research Handoffs are local folders containing selected signal data, channel and event details, "
    "data-source "
    "history, file integrity checks, warnings, figures, and local MNE / EEGLAB loader files.";
inline constexpr std::string_view deleteMessage =
    "The handoff and its files are removed from this device. Copies you shared or saved elsewhere are not "
    "touched.";
inline constexpr std::string_view filesAvailable = "Files available | checksum verification before sharing";
inline constexpr std::string_view missing = "Missing / Unavailable";
}  // namespace handoff_texts

}  // namespace nevo::workspacepages
