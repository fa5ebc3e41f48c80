/*
 * Checks how taps and commands change the viewer's row selection, and which menu the selected rows
 * get. The state holds selected row IDs, an anchor for Shift ranges, a focused channel and the row
 * whose bad-reason tip is open. Functions change it in place against the list of displayed rows,
 * whose order decides ranges and results. Selected IDs can outlive their rows, so several cases
 * use an ID that is not displayed.
 */
#include "viewer/ViewerRowSelection.h"

#include <gtest/gtest.h>

namespace nevo {
namespace {

// Channel numbers differ from list positions, so code that confuses the two fails these tests.
const std::vector<ViewerDisplayedRow> rows = {{"A", 10}, {"B", 11}, {"C", 12}, {"D", 13}};

using Ids = std::set<std::string>;

TEST(ViewerRowSelectionTest, RowRangeRunsInListOrder) {
    const std::vector<std::string> ids = {"A", "B", "C", "D"};
    using List = std::vector<std::string>;
    EXPECT_EQ(rowIDsBetween("A", "C", ids), (List{"A", "B", "C"}));
    // The ends may come in either order, but the result keeps list order. If either end is not in
    // the list there is no range at all, not a partial one.
    EXPECT_EQ(rowIDsBetween("D", "B", ids), (List{"B", "C", "D"}));
    EXPECT_EQ(rowIDsBetween("B", "B", ids), (List{"B"}));
    EXPECT_EQ(rowIDsBetween("A", "X", ids), std::nullopt);
    EXPECT_EQ(rowIDsBetween("X", "A", ids), std::nullopt);
}

TEST(ViewerRowSelectionTest, LabelTapsToggleAndShiftExtendsFromTheAnchor) {
    ViewerRowSelection s;
    tapRowLabel(s, "A", false, rows);
    // Shift adds all rows from the anchor to the tapped one and leaves the anchor at A, so a later
    // Shift tap measures from the same row.
    tapRowLabel(s, "D", true, rows);
    EXPECT_EQ(s.selectedTraceIDs, (Ids{"A", "B", "C", "D"}));
    EXPECT_EQ(s.selectionAnchorID, "A");
    tapRowLabel(s, "B", true, rows);  // nothing new, nothing removed
    EXPECT_EQ(s.selectedTraceIDs, (Ids{"A", "B", "C", "D"}));
    tapRowLabel(s, "C", false, rows);  // a plain tap on a selected row deselects it and moves the anchor
    EXPECT_EQ(s.selectedTraceIDs, (Ids{"A", "B", "D"}));
    EXPECT_EQ(s.selectionAnchorID, "C");

    ViewerRowSelection fresh;
    tapRowLabel(fresh, "B", true, rows);  // Shift without an anchor is a plain tap
    EXPECT_EQ(fresh.selectedTraceIDs, (Ids{"B"}));
    EXPECT_EQ(fresh.selectionAnchorID, "B");

    ViewerRowSelection hidden;
    hidden.selectionAnchorID = "gone";  // an anchor no longer displayed
    // No range can be built from an undisplayed anchor, so the tap acts as a plain one and makes C
    // the new anchor.
    tapRowLabel(hidden, "C", true, rows);
    EXPECT_EQ(hidden.selectedTraceIDs, (Ids{"C"}));
    EXPECT_EQ(hidden.selectionAnchorID, "C");
}

TEST(ViewerRowSelectionTest, FocusAndBadReasonRequests) {
    ViewerRowSelection s;
    doubleTapRow(s, 12, false);
    EXPECT_EQ(s.focusedChannel, 12);
    doubleTapRow(s, 11, true);  // ignored while drawing
    EXPECT_EQ(s.focusedChannel, 12);
    // A double tap on another row moves the focus straight there; only a second one on the focused
    // row clears it.
    doubleTapRow(s, 11, false);
    EXPECT_EQ(s.focusedChannel, 11);
    doubleTapRow(s, 11, false);
    EXPECT_EQ(s.focusedChannel, std::nullopt);

    requestBadReason(s, "A", true);
    requestBadReason(s, "B", false);  // another row's hide leaves A's tip
    EXPECT_EQ(s.badReasonTraceID, "A");
    requestBadReason(s, "B", true);
    EXPECT_EQ(s.badReasonTraceID, "B");
    requestBadReason(s, "B", false);
    EXPECT_EQ(s.badReasonTraceID, std::nullopt);
}

TEST(ViewerRowSelectionTest, SelectionCommandsWorkOnDisplayedRows) {
    ViewerRowSelection s;
    s.selectedTraceIDs = {"gone", "C"};
    s.selectionAnchorID = "C";
    s.focusedChannel = 12;
    // The ID that is not displayed is skipped here even before pruning removes it from the set.
    EXPECT_EQ(selectedChannelIndexes(s, rows), (std::vector<std::int64_t>{12}));
    pruneSelection(s, rows);
    EXPECT_EQ(s.selectedTraceIDs, (Ids{"C"}));

    // The numbers are positions in the given rows, not channels. Of three rows only position 0
    // exists; 5 and -1 are ignored, and A replaces the earlier selection.
    selectRows(s, {0, 5, -1}, {rows.begin(), rows.begin() + 3});
    EXPECT_EQ(s.selectedTraceIDs, (Ids{"A"}));
    selectAllRows(s, rows);
    EXPECT_EQ(s.selectedTraceIDs, (Ids{"A", "B", "C", "D"}));
    s.selectedTraceIDs = {"D", "A"};
    EXPECT_EQ(selectedDisplayedRows(s, rows), (std::vector<ViewerDisplayedRow>{{"A", 10}, {"D", 13}}));
    EXPECT_EQ(selectedChannelIndexes(s, rows), (std::vector<std::int64_t>{10, 13}));  // display order
    // Clears the selected IDs only; the anchor and the focus stay as they were.
    deselectRows(s);
    EXPECT_TRUE(s.selectedTraceIDs.empty());
    EXPECT_EQ(s.selectionAnchorID, "C");
    EXPECT_EQ(s.focusedChannel, 12);
    // With nothing selected the result is nullopt, not an empty list.
    EXPECT_EQ(selectedChannelIndexes(s, rows), std::nullopt);
}

TEST(ViewerRowSelectionTest, SelectedRowMenu) {
    ViewerRowSelection s;
    s.selectedTraceIDs = {"A"};
    // The menu needs both a selected row and a true flag; the next two lines each take one of them
    // away.
    EXPECT_TRUE(rowHasSelectionMenu(s, "A", true));
    EXPECT_FALSE(rowHasSelectionMenu(s, "A", false));
    EXPECT_FALSE(rowHasSelectionMenu(s, "B", true));

    auto actions = [](const std::vector<SelectedRowMenuEntry>& entries) {
        std::vector<SelectedRowAction> out;
        for (const auto& e : entries) out.push_back(e.action);
        return out;
    };
    using A = SelectedRowAction;
    const std::vector<A> toolbarOne = {A::analyzeSpectrum,
                                       A::analyzeTimeDomain,
                                       A::analyzeBandPowerTimeline,
                                       A::analyzeTimeFrequency,
                                       A::openRecordingOverview,
                                       A::changeSignalColor,
                                       A::rowSize};
    // Compares whole lists, so the order of the entries matters as well as their presence.
    EXPECT_EQ(actions(selectedRowMenuEntries(1, false)), toolbarOne);
    std::vector<A> contextTwo = toolbarOne;
    contextTwo.push_back(A::openSelectedViewer);
    contextTwo.push_back(A::deselectRows);
    const auto entries = selectedRowMenuEntries(2, true);
    EXPECT_EQ(actions(entries), contextTwo);
    EXPECT_EQ(entries.front().accessibilityHint,
              "Open Power Spectral Analysis for selected channels and the current visible window");
    // The seven shared entries take indexes 0 to 6, so the first added one is at 7.
    EXPECT_EQ(entries[7].identifier, "SelectedChannelOpenSelectedViewer");
    EXPECT_TRUE(entries.back().dividerBefore);
    EXPECT_EQ(entries.back().title, "Deselect Rows");
}

}  // namespace
}  // namespace nevo
