#pragma once

// The two recording pickers of the Analysis section without their views: the table's column sets
// and rows (with their identifiers), the pages' titles and texts, what picking a row opens (the
// module's page, the Start Analysis panel with its first choices, or the Research Handoff page
// with its request), and the compact lists' texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exportpanels/StartAnalysisLauncher.h"
#include "workspace/WorkspacePages.h"

namespace nevo::exportpanels {

enum class RecordingPicker { analysis, researchHandoff };

// The table is wide from this width on (inclusive).
inline constexpr double kRecordingTableWideFrom = 520;
bool isWideRecordingTable(double width);

struct RecordingTableColumn {
    std::string title;            // upper case, shown as it is
    std::optional<double> width;  // none: flexible
    bool operator==(const RecordingTableColumn&) const = default;
};
// Wide: NAME, ANONYMISED ID, DURATION (76), CHANNELS (70); narrow: NAME, DURATION, CHANNELS.
std::vector<RecordingTableColumn> recordingTableColumns(bool wide);

struct RecordingPickerRow {
    Uuid id;
    std::string title;         // the analysis title
    std::string anonymisedID;  // the wide layout's second cell
    std::string detail;        // the narrow layout's "Anonymised ID: …"
    std::string duration;      // clock text
    std::string channels;      // the channel count
    std::string identifier;    // prefix, "-", the analysis title
    bool isLast = false;
    bool operator==(const RecordingPickerRow&) const = default;
};
std::vector<RecordingPickerRow> recordingPickerRows(const std::vector<Recording>& recordings,
                                                    std::string_view identifierPrefix);

struct RecordingPickerPage {
    std::string title;
    std::string info;
    std::string backTitle;  // "Back"
    std::string rowPrefix;  // "AnalysisRecording", "AnalysisExportRecording"
    std::string identifier;
    bool operator==(const RecordingPickerPage&) const = default;
};
// The analysis picker is titled by its module, or "Start Analysis" without one.
RecordingPickerPage recordingPickerPage(RecordingPicker picker,
                                        std::optional<ResearchAnalysisModule> module = std::nullopt);

namespace texts {
inline constexpr std::string_view noImportedRecordings = "No imported recordings";
inline constexpr std::string_view noImportedRecordingsSymbol = "doc.badge.plus";
inline constexpr std::string_view importInLibrary = "Import a recording in the Library.";
inline constexpr std::string_view recordingsHeader = "Recordings";
inline constexpr std::string_view anonymisedIDPrefix = "Anonymised ID: ";
}  // namespace texts

// A row of the analysis picker opened with a module: that module's page over the first
// min(duration, 300) s of the recording, as the Analysis tab opens it.
workspace::WorkspacePageRequest pickedModuleRequest(const Recording& recording,
                                                    ResearchAnalysisModule module);
// A row of the handoff picker in a window: the live Research Handoff page of the whole recording
// ("handoff|<ID>|-|-|-|-|-|live").
workspace::WorkspacePageRequest pickedHandoffRequest(const Recording& recording);
// The Research Handoff panel pushed for a picked recording: a custom segment over the first
// min(duration, 30) s, its analysable selected channels, Raw.
workspace::ResearchHandoffPageStart pickedHandoffStart(const std::vector<Recording>& library,
                                                       const Recording& recording);

// The Start Analysis panel a picker row (or the module picker) opens: no viewer window, no page
// anchor, the dismiss as close only when it stands alone.
LauncherOpener pickedLauncherOpener(const Recording& recording, bool standsAlone);
// The module picker of a launch context in the wide layout: the same panel for the context's
// recording; the context's own range, channels and source are not used, so the panel starts from
// its defaults or the remembered choices like a picked row.
LauncherOpener modulePickerLauncherOpener(const AnalysisLaunchContext& context, bool standsAlone);

}  // namespace nevo::exportpanels
