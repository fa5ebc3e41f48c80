/*
 * Keeps the viewer's row selection as plain functions over a ViewerRowSelection that the caller
 * owns; nothing is remembered here between calls. Taps and the selection commands edit the id set,
 * and `selectedDisplayedRows` turns that set back into rows, which `selectedChannelIndexes`
 * reduces to channels. The set is sorted by id, so display order comes from walking the displayed
 * rows, not the set. An id can stay selected after its row leaves the display, until
 * `pruneSelection` or a command that rebuilds the set removes it.
 */
#include "viewer/ViewerRowSelection.h"

#include <algorithm>

namespace nevo {

std::optional<std::vector<std::string>> rowIDsBetween(std::string_view anchorID, std::string_view targetID,
                                                      const std::vector<std::string>& displayedIDs) {
    // A linear search gives list positions, so the order of the ids as text plays no part. The
    // target may lie before the anchor: in A, B, C, D the anchor D and target B give B, C, D,
    // because `minmax` puts the earlier position first. Equal ids give a single element.
    const auto anchor = std::find(displayedIDs.begin(), displayedIDs.end(), anchorID);
    if (anchor == displayedIDs.end()) return std::nullopt;
    const auto target = std::find(displayedIDs.begin(), displayedIDs.end(), targetID);
    if (target == displayedIDs.end()) return std::nullopt;
    const auto [first, last] = std::minmax(anchor, target);
    return std::vector<std::string>(first, last + 1);
}

void tapRowLabel(ViewerRowSelection& selection, const std::string& rowID, bool isShiftKeyHeld,
                 const std::vector<ViewerDisplayedRow>& displayed) {
    // Shift without an anchor, or with an anchor or row that is no longer displayed, falls through
    // to the plain toggle below, so a stale anchor needs no cleanup elsewhere.
    if (isShiftKeyHeld && selection.selectionAnchorID) {
        std::vector<std::string> ids;
        ids.reserve(displayed.size());
        for (const ViewerDisplayedRow& row : displayed) ids.push_back(row.id);
        if (const auto range = rowIDsBetween(*selection.selectionAnchorID, rowID, ids)) {
            // A union: with anchor B, Shift-tapping D adds B, C, D; Shift-tapping A next adds A
            // and keeps C and D. Returning here keeps B as the anchor for both.
            selection.selectedTraceIDs.insert(range->begin(), range->end());
            return;
        }
    }
    // `erase` returns how many ids it removed, so 0 means the row was not selected and is added.
    // The row becomes the anchor even when this tap deselected it.
    if (!selection.selectedTraceIDs.erase(rowID)) selection.selectedTraceIDs.insert(rowID);
    selection.selectionAnchorID = rowID;
}

void doubleTapRow(ViewerRowSelection& selection, std::int64_t channelIndex, bool isDrawing) {
    if (isDrawing) return;
    // Focus is compared by channel, not by row id, so displayed rows that share a channel are
    // focused and unfocused together.
    if (selection.focusedChannel == channelIndex)
        selection.focusedChannel.reset();
    else
        selection.focusedChannel = channelIndex;
}

// Checking the id on hide makes the order of events between rows harmless: if B shows its reason
// before A's hide arrives, B's tip stays.
void requestBadReason(ViewerRowSelection& selection, const std::string& rowID, bool show) {
    if (show)
        selection.badReasonTraceID = rowID;
    else if (selection.badReasonTraceID == rowID)
        selection.badReasonTraceID.reset();
}

void selectAllRows(ViewerRowSelection& selection, const std::vector<ViewerDisplayedRow>& displayed) {
    // Clearing first also drops ids of rows that are not displayed. The anchor is left as it was.
    selection.selectedTraceIDs.clear();
    for (const ViewerDisplayedRow& row : displayed) selection.selectedTraceIDs.insert(row.id);
}

void selectRows(ViewerRowSelection& selection, const std::vector<std::int64_t>& positions,
                const std::vector<ViewerDisplayedRow>& displayed) {
    selection.selectedTraceIDs.clear();
    // Positions index `displayed`, not channels. With five rows, the positions 2, 2, -1, 9 select
    // just the third row: the set absorbs the duplicate and the range test drops the rest.
    for (std::int64_t position : positions)
        if (position >= 0 && static_cast<std::uint64_t>(position) < displayed.size())
            selection.selectedTraceIDs.insert(displayed[static_cast<std::size_t>(position)].id);
}

void deselectRows(ViewerRowSelection& selection) {
    selection.selectedTraceIDs.clear();
}

void pruneSelection(ViewerRowSelection& selection, const std::vector<ViewerDisplayedRow>& displayed) {
    std::set<std::string> kept;
    // Building from the displayed rows drops the other ids. Anchor, focus and the bad-reason row
    // are not pruned with them.
    for (const ViewerDisplayedRow& row : displayed)
        if (selection.selectedTraceIDs.count(row.id)) kept.insert(row.id);
    selection.selectedTraceIDs = std::move(kept);
}

std::vector<ViewerDisplayedRow> selectedDisplayedRows(const ViewerRowSelection& selection,
                                                      const std::vector<ViewerDisplayedRow>& displayed) {
    std::vector<ViewerDisplayedRow> rows;
    for (const ViewerDisplayedRow& row : displayed)
        if (selection.selectedTraceIDs.count(row.id)) rows.push_back(row);
    return rows;
}

std::optional<std::vector<std::int64_t>> selectedChannelIndexes(
    const ViewerRowSelection& selection, const std::vector<ViewerDisplayedRow>& displayed) {
    std::vector<std::int64_t> channels;
    // One entry per selected row, so a channel shown in two selected rows appears twice. Callers
    // get either a non-empty list or none, never an empty list.
    for (const ViewerDisplayedRow& row : selectedDisplayedRows(selection, displayed))
        channels.push_back(row.channelIndex);
    if (channels.empty()) return std::nullopt;
    return channels;
}

bool rowHasSelectionMenu(const ViewerRowSelection& selection, const std::string& rowID, bool isWorkspaceTab) {
    return isWorkspaceTab && selection.selectedTraceIDs.count(rowID) > 0;
}

namespace {

// Returns an owned string because the text is assembled at run time; the other menu texts are
// views of literals.
std::string analysisHint(std::string_view moduleTitle) {
    return "Open " + std::string(moduleTitle) + " for selected channels and the current visible window";
}

}  // namespace

// Seven entries are unconditional and the list order is the menu order. One selected row in the
// toolbar gives 7 entries; two in the context menu give 9, with "Deselect Rows" last and the only
// one with a divider before it.
std::vector<SelectedRowMenuEntry> selectedRowMenuEntries(std::size_t selectedDisplayedRowCount,
                                                         bool isContextMenu) {
    std::vector<SelectedRowMenuEntry> entries = {
        {SelectedRowAction::analyzeSpectrum, "Analyze Spectrum", "chart.xyaxis.line",
         "SelectedChannelAnalyzeSpectrum", analysisHint("Power Spectral Analysis"), false},
        {SelectedRowAction::analyzeTimeDomain, "Analyze Time-Domain Metrics", "waveform.path",
         "SelectedChannelAnalyzeTimeDomain", analysisHint("Time-Domain Signal Metrics"), false},
        {SelectedRowAction::analyzeBandPowerTimeline, "Analyze Band Power Timeline",
         "chart.line.uptrend.xyaxis", "SelectedChannelAnalyzeBandPowerTimeline",
         analysisHint("Band Power Timeline"), false},
        {SelectedRowAction::analyzeTimeFrequency, "Analyze Time-Frequency", "square.grid.3x3",
         "SelectedChannelAnalyzeTimeFrequency", analysisHint("Time-Frequency Analysis"), false},
        {SelectedRowAction::openRecordingOverview, "Open Recording Overview", "square.grid.4x3.fill",
         "SelectedChannelRecordingOverview", analysisHint("Recording Overview"), false},
        {SelectedRowAction::changeSignalColor, "", "", "SelectedChannelChangeSignalColor", "", false},
        {SelectedRowAction::rowSize, "", "", "SelectedChannelRowSize", "", false},
    };
    if (selectedDisplayedRowCount >= 2)
        entries.push_back({SelectedRowAction::openSelectedViewer, "Open Selected Viewer", "rectangle.stack",
                           "SelectedChannelOpenSelectedViewer", "", false});
    if (isContextMenu)
        entries.push_back({SelectedRowAction::deselectRows, "Deselect Rows", "xmark.circle", "", "", true});
    return entries;
}

}  // namespace nevo
