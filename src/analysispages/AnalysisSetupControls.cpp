/*
 * Turns recordings, saved runs, channel selections and result tables into the texts and plain
 * values a setup or result view shows. The functions keep no state: the caller holds the selection
 * and passes it in, and a changed selection comes back as a new set. Tables take two steps:
 * plainTableGrid or turnedTableGrid first settles what is a heading and what is a line, then
 * tableGridCells gives every piece its place and tone, the same way for both orientations.
 */
#include "analysispages/AnalysisSetupControls.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "kit/RangeStrip.h"

namespace nevo::analysispages {

std::string dataSourceTitle(const AnalysisDataSourceSnapshot& source) {
    if (source.kind == AnalysisDataSourceKind::processed) return "Saved Preprocessing Run | " + source.label;
    return "Raw | Original Recording Data";
}

DataSourceControl dataSourceControl(const Recording& recording, const std::vector<PreprocessingRun>& runs,
                                    std::string_view selectedID) {
    DataSourceControl control;
    control.choices = analysisDataSourceChoices(recording, runs);
    // Raw stands unless a choice's id matches, so an id whose run is gone shows the original data.
    control.current = AnalysisDataSourceSnapshot::raw();
    for (const auto& choice : control.choices) {
        if (choice.id() == selectedID) {
            control.current = choice;
            break;
        }
    }
    control.currentTitle = dataSourceTitle(control.current);
    if (control.showsOptions()) {
        for (const auto& choice : control.choices) {
            const bool processed = choice.kind == AnalysisDataSourceKind::processed;
            control.options.push_back(
                {choice.id(), dataSourceTitle(choice), processed, choice.id() == selectedID,
                 processed ? "AnalysisProcessedDataSourceOption" : "AnalysisRawDataSourceOption",
                 processed ? "slider.horizontal.3" : "waveform.path.ecg"});
        }
    }
    if (control.current.kind == AnalysisDataSourceKind::processed) control.chips = control.current.chips;
    const auto& warnings = control.current.preprocessingWarnings;
    // The list is cut to its first two warnings; the min keeps the end iterator inside a shorter
    // list, so one warning gives one and none gives none.
    control.warnings.assign(warnings.begin(), warnings.begin() + std::min<std::size_t>(warnings.size(), 2));
    return control;
}

std::string_view windowPresetMenuTitle(AnalysisWindowPreset preset) {
    switch (preset) {
        case AnalysisWindowPreset::currentVisible:
            return "Selected Range / Viewer Window";
        case AnalysisWindowPreset::custom:
            return "Custom Segment";
        // Any other preset shows its raw text, so a newly added one appears under that text
        // without a compiler hint here.
        default:
            return toRaw(preset);
    }
}

std::string windowRangeText(const AnalysisWindowRange& range) {
    // The range stores no end, so it is derived: start 10 and duration 20 are shown as 10 to 30,
    // followed by the duration.
    return kit::stripTimeText(range.start) + " to " + kit::stripTimeText(range.start + range.duration) +
           " | " + durationSummaryText(range.duration);
}

std::string windowRangeAccessibilityLabel(const AnalysisWindowRange& range) {
    return "Window: " + numbers::fixed(range.start, 1) + "s - " +
           numbers::fixed(range.start + range.duration, 1) + "s, Duration " +
           durationSummaryText(range.duration);
}

std::string ChannelChooser::countText(const std::set<std::int64_t>& selection) const {
    // The selection is counted as it stands, without checking it against `shown`; the text makes
    // sense only for a selection already restricted to the shown channels.
    return std::to_string(selection.size()) + " of " + std::to_string(shown.size());
}

std::string ChannelChooser::countAccessibilityLabel(const std::set<std::int64_t>& selection) const {
    return std::to_string(selection.size()) + "/" + std::to_string(shown.size()) + " selected";
}

bool ChannelChooser::allEnabled(const std::set<std::int64_t>& selection) const {
    // Compares sizes only, which again relies on the selection lying within `shown`. With 8 shown,
    // 3 selected enables it and 8 selected does not; with none shown it stays off.
    return !shown.empty() && selection.size() != shown.size();
}

std::optional<std::string> ChannelChooser::sampleRateFootnote() const {
    if (!commonSampleRate) return std::nullopt;
    return "Sample rate of every channel: " + *commonSampleRate;
}

ChannelChooser channelChooser(const Recording& recording,
                              const std::optional<std::set<std::int64_t>>& available) {
    ChannelChooser chooser;
    // No `available` set means no restriction, whereas an empty set lets no channel through.
    for (const auto& channel : calibratedSignalChannels(recording))
        if (!available || available->contains(channel.index)) chooser.shown.push_back(channel);
    // The set folds equal labels together, so size 1 means all shown channels share one. Labels
    // are compared, not numeric rates: two channels labelled alike give a common rate, a third
    // with another label removes it, and no channels give none.
    std::set<std::string> rates;
    for (const auto& channel : chooser.shown) rates.insert(channel.sampleRateLabel());
    if (rates.size() == 1) chooser.commonSampleRate = *rates.begin();
    // One entry is added per shown channel, even an empty one, so chipDetails and `shown` can be
    // read by the same index.
    for (const auto& channel : chooser.shown)
        chooser.chipDetails.push_back(chooser.commonSampleRate ? std::string() : channel.sampleRateLabel());
    return chooser;
}

std::string channelChipIdentifier(std::int64_t index) {
    return "AnalysisChannel-" + std::to_string(index);
}

std::set<std::int64_t> restrictSelection(const std::set<std::int64_t>& selection,
                                         const std::optional<std::set<std::int64_t>>& available,
                                         const Recording& recording) {
    const auto calibrated = calibratedChannelIndexSet(recording);
    return restrictChannelSelection(selection, available,
                                    std::vector<std::int64_t>(calibrated.begin(), calibrated.end()));
}

std::set<std::int64_t> toggledSelection(std::set<std::int64_t> selection, std::int64_t index) {
    // erase returns how many elements it removed, so 0 means the index was absent and is added.
    // From {1, 3}, toggling 3 gives {1} and toggling 2 gives {1, 2, 3}. The last channel can be
    // removed too, leaving an empty set.
    if (!selection.erase(index)) selection.insert(index);
    return selection;
}

// The returned pointer refers into `presets` and is valid only until that vector changes or goes
// away. Null covers both no selection and an id that is no longer in the list.
const AnalysisParameterPreset* chosenPreset(const std::vector<AnalysisParameterPreset>& presets,
                                            const std::optional<Uuid>& selection) {
    if (!selection) return nullptr;
    for (const auto& preset : presets)
        if (preset.id == *selection) return &preset;
    return nullptr;
}

std::string presetSelectorValue(const std::vector<AnalysisParameterPreset>& presets,
                                const std::optional<Uuid>& selection) {
    const auto* preset = chosenPreset(presets, selection);
    return preset ? preset->name : "None";
}

std::optional<std::string> nonVoltageChannelsNote(const Recording& recording,
                                                  const std::optional<std::string>& recordingPrefix) {
    const auto left = notAnalyzedSignalChannels(recording);
    if (left.empty()) return std::nullopt;
    std::string note = recordingPrefix ? *recordingPrefix + ": " : std::string();
    // \xC2\xB5 is the micro sign in UTF-8. The escape ends there because V is not a hex digit; a
    // following letter from A to F would be read as part of it.
    note +=
        "Not analyzed: " + channelUnitList(left) +
        ". Analyses use only channels measured in V, mV or \xC2\xB5V; the Viewer still shows these channels "
        "as recorded.";
    return note;
}

std::string noAnalyzableChannelsNote(const Recording& recording) {
    const auto left = notAnalyzedSignalChannels(recording);
    if (left.empty()) return "No eligible signal channels are available.";
    // That nothing can be analyzed is the caller's finding; only the channels left out are looked
    // up here, to name them in the explanation.
    return "This recording has no channel measured in V, mV or \xC2\xB5V, so there is nothing to analyze. " +
           channelUnitList(left) + " are shown in the Viewer as recorded.";
}

std::string axisSummaryCaption(const ChartAxisSummary& summary) {
    return summary.xTitle + " (" + summary.xUnit + ") | " + summary.yTitle + " (" + summary.yUnit + ")";
}

namespace {

bool blank(std::string_view text) {
    return text::trimmedWhitespace(text).empty();
}

// axisSummaryNotes recognises this line by its whole text, so the wording must stay identical to
// what the summaries carry; otherwise the note gets a numbered identifier instead of its fixed
// one.
constexpr std::string_view kPSDUnitNote =
    "Quantitative voltage analysis normalizes compatible EDF units to uV and preserves original calibration. "
    "Unknown or non-voltage units are unavailable; legacy sample-unit results require review.";

}  // namespace

std::vector<kit::KitInfoNote> axisSummaryNotes(const ChartAxisSummary& summary) {
    std::vector<kit::KitInfoNote> notes;
    if (summary.legend && !blank(*summary.legend))
        notes.push_back({summary.accessibilityPrefix + "LegendSummary", "Legend: " + *summary.legend});
    for (std::size_t j = 0; j < summary.additionalLines.size(); ++j) {
        const auto& line = summary.additionalLines[j];
        if (blank(line)) continue;
        // The number comes from the position in additionalLines, counting skipped blanks, so a
        // line's identifier does not shift when an earlier one is empty: a blank followed by "x"
        // gives only AxisSummaryLine4.
        const std::string id = line == kPSDUnitNote
                                   ? std::string("PSDUnitNote")
                                   : summary.accessibilityPrefix + "AxisSummaryLine" + std::to_string(j + 3);
        notes.push_back({id, line});
    }
    return notes;
}

TableGrid plainTableGrid(const AnalysisResultTable& table) {
    TableGrid grid;
    grid.headings.push_back({table.rowTitle, std::nullopt, true, true});
    for (const auto& column : table.columns) {
        grid.headings.push_back({column.title, column.detail, column.isText, column.isText});
    }
    // Values are copied at their own length; tableGridCells later ignores those beyond the
    // headings.
    for (const auto& row : table.rows) grid.lines.push_back({row.name, std::nullopt, row.note, row.values});
    return grid;
}

// Swaps rows and columns: 2 rows by 3 columns become a corner heading plus 2 headings, and 3 lines
// of 2 values. A row's note moves into its heading's detail.
TableGrid turnedTableGrid(const AnalysisResultTable& table) {
    TableGrid grid;
    grid.headings.push_back({table.turnedTitle.value_or(std::string()), std::nullopt, true, true});
    for (const auto& row : table.rows) grid.headings.push_back({row.name, row.note, false, false});
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        TableLine line{table.columns[c].title, table.columns[c].detail, std::nullopt, {}};
        // A row too short for this column gives an empty string; skipping it would slide the
        // values of later rows under the wrong heading.
        for (const auto& row : table.rows)
            line.values.push_back(c < row.values.size() ? row.values[c] : std::string());
        grid.lines.push_back(std::move(line));
    }
    return grid;
}

TableValueTone tableValueTone(const AnalysisResultTable& table, std::string_view value) {
    // Checked first, so a table that lists "Unavailable" among its caution values gets the caution
    // tone for it.
    if (table.cautionValues.contains(std::string(value))) return TableValueTone::caution;
    if (value == "Unavailable") return TableValueTone::secondary;
    return TableValueTone::primary;
}

std::vector<TableCell> tableGridCells(const TableGrid& grid, const AnalysisResultTable& table) {
    std::vector<TableCell> cells;
    const int columns = static_cast<int>(grid.headings.size());
    std::vector<bool> leading;
    for (int c = 0; c < columns; ++c) {
        const auto& heading = grid.headings[static_cast<std::size_t>(c)];
        // The first column holds the line names and is leading whatever its heading says; the
        // flags are kept so that values align with their headings.
        leading.push_back(heading.isLeading || c == 0);
        TableCell cell;
        cell.kind = TableCell::Kind::heading;
        cell.column = c;
        cell.text = heading.title;
        cell.detail = heading.detail;
        cell.isLeading = leading.back();
        cells.push_back(std::move(cell));
    }
    for (std::size_t i = 0; i < grid.lines.size(); ++i) {
        const auto& line = grid.lines[i];
        const int row = static_cast<int>(2 * i + 2);
        TableCell rule;
        rule.kind = TableCell::Kind::rule;
        rule.row = row - 1;
        // The span stays at least 1 even for a grid without headings.
        rule.columnSpan = std::max(columns, 1);
        cells.push_back(std::move(rule));
        TableCell name;
        name.kind = TableCell::Kind::name;
        name.row = row;
        name.text = line.name;
        name.detail = line.detail;
        name.note = line.note;
        name.isLeading = true;
        cells.push_back(std::move(name));
        // Column 0 belongs to the name, so value v goes to column v + 1: three headings leave room
        // for two values and further ones are dropped. Adding 1 on the left avoids subtracting
        // from an unsigned size, which would wrap around when there are no headings.
        for (std::size_t v = 0; v < line.values.size() && v + 1 < leading.size(); ++v) {
            TableCell value;
            value.kind = TableCell::Kind::value;
            value.row = row;
            value.column = static_cast<int>(v + 1);
            value.text = line.values[v];
            value.isLeading = leading[v + 1];
            value.tone = tableValueTone(table, value.text);
            cells.push_back(std::move(value));
        }
    }
    return cells;
}

}  // namespace nevo::analysispages
