#pragma once

// What the Setup controls of the analysis pages show and write, without Qt: the data-source
// choice, the window group's texts, the channel chooser (the channels it offers, the restriction
// of the page's selection to what the source provides, its counts and identifiers), the
// parameter preset rows, the channel notes, the axis summary of a figure and the result table's
// cells in its plain and turned layouts.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysispages/AnalysisLaunch.h"
#include "kit/KitInfoNotes.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/AnalysisResultTable.h"
#include "model/analysis/AnalysisWindowPreset.h"
#include "model/common/ModelTexts.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"

namespace nevo::analysispages {

// ---- data source ----

// "Saved Preprocessing Run | <label>" or "Raw | Original Recording Data".
std::string dataSourceTitle(const AnalysisDataSourceSnapshot& source);

struct DataSourceOption {
    std::string id;
    std::string title;
    bool isProcessed = false;
    bool isSelected = false;  // the binding names this choice
    std::string identifier;   // "AnalysisProcessedDataSourceOption", "AnalysisRawDataSourceOption"
    std::string systemImage;  // "slider.horizontal.3", "waveform.path.ecg"

    bool operator==(const DataSourceOption&) const = default;
};

struct DataSourceControl {
    std::vector<AnalysisDataSourceSnapshot> choices;  // Raw first, then the runs newest first
    AnalysisDataSourceSnapshot current;               // the named choice, else Raw (the id is kept)
    std::string currentTitle;
    std::vector<DataSourceOption> options;  // shown only with two choices or more
    std::vector<std::string> chips;         // the current processed choice's chips
    std::vector<std::string> warnings;      // the current choice's first two warnings

    bool showsOptions() const { return choices.size() >= 2; }
};
DataSourceControl dataSourceControl(const Recording& recording, const std::vector<PreprocessingRun>& runs,
                                    std::string_view selectedID);

// ---- window ----

// The six entries of the Window menu: "Selected Range / Viewer Window", ..., "Full Recording".
std::string_view windowPresetMenuTitle(AnalysisWindowPreset preset);
// "01:30 to 02:00 | 30 s".
std::string windowRangeText(const AnalysisWindowRange& range);
// "Window: 90.0s - 120.0s, Duration 30 s".
std::string windowRangeAccessibilityLabel(const AnalysisWindowRange& range);

// ---- channels ----

struct ChannelChooser {
    std::vector<EDFChannel> shown;  // the calibrated channels the source provides, in file order
    std::optional<std::string> commonSampleRate;
    std::vector<std::string> chipDetails;  // per shown channel: its rate when the rates differ

    // "3 of 19"; its spoken form "3/19 selected"; counts every selected index.
    std::string countText(const std::set<std::int64_t>& selection) const;
    std::string countAccessibilityLabel(const std::set<std::int64_t>& selection) const;
    bool allEnabled(const std::set<std::int64_t>& selection) const;
    static bool noneEnabled(const std::set<std::int64_t>& selection) { return !selection.empty(); }
    // "Sample rate of every channel: 256 Hz", when the rates agree.
    std::optional<std::string> sampleRateFootnote() const;
};
ChannelChooser channelChooser(const Recording& recording,
                              const std::optional<std::set<std::int64_t>>& available);
// "AnalysisChannel-12".
std::string channelChipIdentifier(std::int64_t index);
// The selection fitted to the source: unchanged without a limit or when the limit offers no
// calibrated channel; else its part inside the offer, or the whole offer when none of it is.
std::set<std::int64_t> restrictSelection(const std::set<std::int64_t>& selection,
                                         const std::optional<std::set<std::int64_t>>& available,
                                         const Recording& recording);
// A chip press: off when on, on when off; the last channel may be turned off.
std::set<std::int64_t> toggledSelection(std::set<std::int64_t> selection, std::int64_t index);

// ---- parameter presets ----

// The first preset whose id is the selection.
const AnalysisParameterPreset* chosenPreset(const std::vector<AnalysisParameterPreset>& presets,
                                            const std::optional<Uuid>& selection);
// Its name, or "None".
std::string presetSelectorValue(const std::vector<AnalysisParameterPreset>& presets,
                                const std::optional<Uuid>& selection);

// ---- notes ----

// "Not analyzed: Status (no unit). Analyses use only ..."; absent when every calibrated channel
// is analysed.
std::optional<std::string> nonVoltageChannelsNote(
    const Recording& recording, const std::optional<std::string>& recordingPrefix = std::nullopt);
inline constexpr std::string_view kNonVoltageNoteIdentifier = "AnalysisNonVoltageChannelsNote";
// Why nothing can be analysed.
std::string noAnalyzableChannelsNote(const Recording& recording);
inline constexpr std::string_view kNoEligibleChannelsIdentifier = "AnalysisNoEligibleChannelsNote";

// A figure's axes in the wide layout: the card's caption "x (unit) | y (unit)" and the notes the
// legend and the extra lines hand up.
std::string axisSummaryCaption(const ChartAxisSummary& summary);
std::vector<kit::KitInfoNote> axisSummaryNotes(const ChartAxisSummary& summary);

// ---- result tables ----

struct TableHeading {
    std::string title;
    std::optional<std::string> detail;
    bool isText = false;
    bool isLeading = false;  // its column's alignment

    bool operator==(const TableHeading&) const = default;
};
struct TableLine {
    std::string name;
    std::optional<std::string> detail;
    std::optional<std::string> note;
    std::vector<std::string> values;

    bool operator==(const TableLine&) const = default;
};
struct TableGrid {
    std::vector<TableHeading> headings;
    std::vector<TableLine> lines;
};
// The plain grid: the row-name column, then one per column; a row keeps as many cells as values.
TableGrid plainTableGrid(const AnalysisResultTable& table);
// The turned grid: one column per row (its note as the heading's detail), one line per column,
// an empty cell for a row without that value; only the first column is leading.
TableGrid turnedTableGrid(const AnalysisResultTable& table);

enum class TableValueTone { primary, secondary, caution };
// Caution for a listed text (an exact match), secondary for "Unavailable", else primary.
TableValueTone tableValueTone(const AnalysisResultTable& table, std::string_view value);

// One cell of a grid laid out row by row: the heading row is row 0; line i has its full-width
// rule on row 2i + 1 and its cells on row 2i + 2 (the name in column 0, then the values).
struct TableCell {
    enum class Kind { heading, rule, name, value };
    Kind kind = Kind::value;
    int row = 0;
    int column = 0;
    int columnSpan = 1;
    std::string text;
    std::optional<std::string> detail;
    std::optional<std::string> note;  // names only
    bool isLeading = false;           // its grid column's alignment
    TableValueTone tone = TableValueTone::primary;

    bool operator==(const TableCell&) const = default;
};
// The cells of a grid in reading order; a value's tone follows the table's cautions.
std::vector<TableCell> tableGridCells(const TableGrid& grid, const AnalysisResultTable& table);

}  // namespace nevo::analysispages
