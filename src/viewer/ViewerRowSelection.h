#pragma once

// Row selection in the trace area without Qt: label taps with a Shift range from the anchor,
// focus by double tap, the bad-reason tip's row, the selection commands and the entries of the
// selected-row menu. Every operation considers the displayed rows only, in display order.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace nevo {

struct ViewerDisplayedRow {
    std::string id;  // the row identifier
    std::int64_t channelIndex = 0;

    bool operator==(const ViewerDisplayedRow&) const = default;
};

struct ViewerRowSelection {
    std::set<std::string> selectedTraceIDs;
    std::optional<std::string> selectionAnchorID;  // where a Shift-tap extends from
    std::optional<std::int64_t> focusedChannel;    // the focused row's channel, drawn taller
    std::optional<std::string> badReasonTraceID;   // the row whose bad-mark reason shows

    bool operator==(const ViewerRowSelection&) const = default;
};

// The ids from the anchor to the target, both included, in list order; none when either is not
// in the list.
std::optional<std::vector<std::string>> rowIDsBetween(std::string_view anchorID, std::string_view targetID,
                                                      const std::vector<std::string>& displayedIDs);

// A tap on a row's label. With Shift held and an anchor that, like the row, is displayed, the
// range between them joins the selection (nothing is removed, the anchor stays); otherwise the
// row toggles and becomes the anchor.
void tapRowLabel(ViewerRowSelection& selection, const std::string& rowID, bool isShiftKeyHeld,
                 const std::vector<ViewerDisplayedRow>& displayed);
// A double tap focuses the row's channel or, on the focused one, unfocuses; ignored while drawing.
void doubleTapRow(ViewerRowSelection& selection, std::int64_t channelIndex, bool isDrawing);
// A row's bad mark asks to show (true) or hide its reason; hiding another row's tip does nothing.
void requestBadReason(ViewerRowSelection& selection, const std::string& rowID, bool show);

void selectAllRows(ViewerRowSelection& selection, const std::vector<ViewerDisplayedRow>& displayed);
// Positions outside the displayed rows are dropped.
void selectRows(ViewerRowSelection& selection, const std::vector<std::int64_t>& positions,
                const std::vector<ViewerDisplayedRow>& displayed);
// Clears the selection; anchor and focus stay.
void deselectRows(ViewerRowSelection& selection);
// Keeps only the ids still displayed (after the displayed rows changed).
void pruneSelection(ViewerRowSelection& selection, const std::vector<ViewerDisplayedRow>& displayed);

// The displayed rows that are selected, in display order.
std::vector<ViewerDisplayedRow> selectedDisplayedRows(const ViewerRowSelection& selection,
                                                      const std::vector<ViewerDisplayedRow>& displayed);
// Their channels for a module opened on the selection; none when no displayed row is selected.
std::optional<std::vector<std::int64_t>> selectedChannelIndexes(
    const ViewerRowSelection& selection, const std::vector<ViewerDisplayedRow>& displayed);

// The selected-row menu.
enum class SelectedRowAction {
    analyzeSpectrum,
    analyzeTimeDomain,
    analyzeBandPowerTimeline,
    analyzeTimeFrequency,
    openRecordingOverview,
    changeSignalColor,
    rowSize,
    openSelectedViewer,
    deselectRows,
};

struct SelectedRowMenuEntry {
    SelectedRowAction action;
    std::string_view title;         // empty for the two submenus (their own menus label them)
    std::string_view systemImage;   // empty when none
    std::string_view identifier;    // empty when none
    std::string accessibilityHint;  // the analysis entries only
    bool dividerBefore = false;

    bool operator==(const SelectedRowMenuEntry&) const = default;
};

// Whether a row carries the selected-row context menu: selected, in a workspace tab.
bool rowHasSelectionMenu(const ViewerRowSelection& selection, const std::string& rowID, bool isWorkspaceTab);
// The entries, in order: the toolbar's menu without the closing divider and "Deselect Rows";
// "Open Selected Viewer" only with at least two selected displayed rows.
std::vector<SelectedRowMenuEntry> selectedRowMenuEntries(std::size_t selectedDisplayedRowCount,
                                                         bool isContextMenu);

}  // namespace nevo
