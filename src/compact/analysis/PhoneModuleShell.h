#pragma once

// The rules of the one compact page frame every analysis module other than the power spectrum is
// shown in: what the scope card, the header, the save controls, the More menu and the export sheet
// say for a module's current state and the saved run the page shows, and the small labels the
// module contents share (decibels, peaks, decimals, time ticks, the heat map's colour stops, the
// channel picker's rules). Everything is a pure function of its arguments; the page's view-model
// (compact/ui/analysis/PhoneModulePageModel) feeds them the module's page core and the model's runs.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Timestamp.h"
#include "compact/charts/PhoneChartSurface.h"
#include "exportpanels/StartAnalysisLauncher.h"
#include "kit/PhoneTimeTexts.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"

namespace nevo::compact::module_shell {

// The status word of the scope card.
enum class ResultState { none, upToDate, changed, computing };
std::string_view resultStateKey(ResultState state);   // "none", "upToDate", "changed", "computing"
std::string_view resultStateWord(ResultState state);  // "", "Up to date", "Settings changed", "Computing"

// The computedAt time of a saved run's result; none without a snapshot.
std::optional<Timestamp> snapshotTime(const AnalysisRunRecord& run);

// What the frame is told of the module's state.
struct ShellState {
    std::string moduleTitle;
    bool isComputing = false;
    bool isDirty = false;
    bool hasResult = false;
    bool offersSaving = true;                   // the module offers saving at all
    std::optional<Timestamp> resultTime;        // the shown result's computedAt
    std::optional<AnalysisRunRecord> savedRun;  // the run the page was opened with
    std::optional<Uuid> savedHereID;            // the run saved from this page
};

// The saved run the page shows: the one saved here while the model holds it, else the model's
// current form of the run it opened with (that value itself when the model no longer holds it).
std::optional<AnalysisRunRecord> shownRun(const ShellState& state,
                                          const std::vector<AnalysisRunRecord>& runs);
bool isShowingSavedRun(const ShellState& state, const std::optional<AnalysisRunRecord>& shown);
ResultState resultState(const ShellState& state, const std::optional<AnalysisRunRecord>& shown);

struct SaveControls {
    bool isSavedRun = false;
    bool canSave = false;
    bool canExport = false;
    std::string saveTitle;  // "Save Run" or "Save as New Run"
    bool operator==(const SaveControls&) const = default;
};
SaveControls saveControls(const ShellState& state, const std::optional<AnalysisRunRecord>& shown);

// The header's subtitle for a shown run: "Saved today, 09:41", "Saved Mar 4, 09:41", "Night run,
// saved today, 09:41"; empty without a run.
std::string subtitle(const std::optional<AnalysisRunRecord>& shown, const std::string& moduleTitle,
                     Timestamp now, const kit::PhoneCalendar& calendar = {});

// ---- the scope card ----
// Starts within 0.5 s of the start and ends within 0.5 s of the end of a recording longer than 0 s.
bool coversWholeRecording(double start, double duration, double recordingDuration);
std::string rangeText(double start, double duration, double recordingDuration);
std::string lengthText(double duration);
// "Fp1, Fp2" for one to three labels, else "12 channels" ("0 channels").
std::string channelText(const std::vector<std::string>& labels);
// The source's label when it names a preprocessing run of the recording (its id compared in upper
// case), else "Original".
std::string sourceText(const Recording& recording, const std::vector<PreprocessingRun>& runs,
                       std::string_view sourceID);
// "<name> | <channels> | <source>". The screen passes the display name; files and prints pass
// recordingAnalysisLabel.
std::string scopeLine(std::string_view recordingName, const std::vector<std::string>& labels,
                      std::string_view source);
// The range marked on the recording strip: none for the whole recording or an empty range.
struct Stretch {
    double lower = 0;
    double upper = 0;
    bool operator==(const Stretch&) const = default;
};
std::vector<Stretch> stretches(double start, double duration, double recordingDuration);
// The module's notices without the success sentences ("Saved ", "Generated ", "Applied preset ",
// "Imported channel-to-group mapping.").
std::vector<std::string> shownNotices(const std::vector<std::string>& notices);
// Each text once, at its first place.
std::vector<std::string> distinctNotices(const std::vector<std::string>& notices);

// ---- the More menu ----
struct MenuState {
    bool hasShownRun = false;
    bool hasHistory = false;  // the module gives a history page
    bool hasHandoff = false;  // the module gives a Research Handoff page
    bool isShowingSavedRun = false;
    bool hasResult = false;
    bool isDirty = false;
    std::vector<std::string> safetyNotices;
};
struct MenuEntry {
    std::string key;  // "rename", "duplicate", "delete", "viewer", "change", "history", "handoff", "notices"
    std::string title;       // "Rename…", "Safety Notices (2)"
    std::string icon;        // the symbol name
    std::string identifier;  // accessibility identifier; empty when the entry has none
    bool isEnabled = true;
    int section = 0;                 // 0 saved run, 1 page, 2 handoff, 3 safety notices
    std::vector<std::string> items;  // the safety notices' submenu
    bool operator==(const MenuEntry&) const = default;
};
std::vector<MenuEntry> moreMenu(const MenuState& state);

// ---- the export sheet ----
struct ModuleFile {
    std::string icon;
    std::string title;
    std::optional<std::string> line;
    bool isEnabled = true;
    std::string identifier;  // also the row's identity
    std::string exportKey;   // the page core's export key ("csv", "json", "allResults", ...)
    bool operator==(const ModuleFile&) const = default;
};
struct ExportRow {
    std::string section;  // "figures", "data", "print"
    std::string icon;
    std::string title;
    std::optional<std::string> line;
    bool isEnabled = true;
    std::string identifier;
    std::string action;  // "png", "pdf", "svg", a file's export key, "print"
    bool operator==(const ExportRow&) const = default;
};
// The figure rows (when there are figures), the data rows (when there are files) and the print row
// (enabled when there are figures or tables).
std::vector<ExportRow> exportRows(bool hasFigures, bool hasTables, const std::vector<ModuleFile>& files);
// The stem of a figure file: fileStem(anonymised id + " " + module title).
std::string figureFileStem(const Recording& recording, std::string_view moduleTitle);
// "<module> figures PNG".
std::string figureExportTitle(std::string_view moduleTitle, std::string_view kind);
inline constexpr std::string_view kFigureExportFailed =
    "Export could not be saved. Previous saved assets remain intact; resolve storage and retry.";

// ---- labels the module contents share ----
// "%.0f dB" with a leading hyphen-minus written U+2212 (−0.4 reads "−0 dB").
std::string decibelLabel(double decibels);
// The middle of a colour scale: "%.0f" with U+2212.
std::string minusSignText(double value, int digits = 0);
// "alpha 10.2 Hz" for a frequency in a half-open band (delta 0.5 to gamma 80), else "85.0 Hz".
std::string peakLabel(double frequency);
// "%.<digits>f"; "Unavailable" for a value that is not finite.
std::string decimalText(double value, int digits);
// The nine stops of the heat maps' colour scale from `from` through `through` by `step`.
std::vector<charts::PhoneGradientStop> heatmapGradientStops(double from = 0, double through = 1,
                                                            double step = 0.125);
// The labels of the channels of the set that the recording holds, in ascending index order.
std::vector<std::string> channelLabels(const std::set<std::int64_t>& indexes, const Recording& recording);
// The time axis ticks from a to b: (fraction, label) pairs.
std::vector<std::pair<double, std::string>> timeTicks(double a, double b);
// "1.0-45.0" and back; a key that does not hold exactly two numbers is none.
std::string frequencyRangeKey(double low, double high);
std::optional<std::pair<double, double>> frequencyRange(std::string_view key);
// "1 to 45 Hz".
std::string frequencyRangeTitle(double low, double high);

// ---- the channel picker ----
// Not an annotation, usable calibration, not a trigger/status channel, a voltage unit, and
// offered by the source when it restricts the channels.
bool isOffered(const EDFChannel& channel, const std::optional<std::set<std::int64_t>>& available);
std::vector<const EDFChannel*> offeredChannels(const Recording& recording,
                                               const std::optional<std::set<std::int64_t>>& available);
// "3 of 8".
std::string channelCountText(std::size_t selected, std::size_t offered);

// ---- the change sheet ----
// What the page's "Analyze Another Segment…" launcher opens with: the page's recording, its range
// as the viewer window (from the start to the end, or to the start itself when the end lies before
// it), the page's own module and data source. The launcher then reads the recording's remembered
// choices only for the original data; otherwise it starts from this range and source.
exportpanels::LauncherOpener changeSheetOpener(const Recording& recording,
                                               analysispages::ResearchAnalysisModule module, double start,
                                               double duration, std::string_view sourceID);

}  // namespace nevo::compact::module_shell
