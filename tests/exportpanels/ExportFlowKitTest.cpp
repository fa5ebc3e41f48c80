/*
 * Checks the layout and state rules of the export flow's header, footer, action rows, choice rows
 * and tiles through plain function calls. Sizes go in as numbers, as small subviews or through a
 * fixed-width text measure, so the expected frames can be worked out by hand without a font or a
 * window. Size functions and placement functions are tested on the same input, because a container
 * is first measured and then filled. The tests share no state and can run in any order.
 */
#include "exportpanels/ExportFlowKit.h"

#include <gtest/gtest.h>

#include <limits>

using namespace nevo::exportpanels;

namespace {

// Every character 7 points wide at 13 pt, 6 at the detail size.
double measure(std::string_view text, const Font& font) {
    // The size is in bytes, so the width per character holds for plain ASCII text only.
    return static_cast<double>(text.size()) * (font.size >= 13 ? 7.0 : 6.0);
}

// Without a height function the subview keeps its given height at whatever width it gets.
LayoutSubview view(double width, double height, std::function<double(double)> heightForWidth = {}) {
    return {{width, height}, std::move(heightForWidth)};
}

}  // namespace

TEST(ExportFlowHeader, BackAndCloseControlsFollowThePlace) {
    struct Case {
        const char* place;
        // In order: whether the panel is presented, the title of the column it stands in, whether
        // the tab can be closed, and whether it has its own onClose.
        ExportFlowPlace in;
        HeaderLeading leading;
        HeaderTrailing trailing;
    };
    // Being presented decides first, then the column, then onClose, then the tab. In a column,
    // onClose takes away the tab's close control without adding one of its own; outside a column
    // it takes that control's place.
    const Case cases[] = {
        {"presented, no onClose",
         {true, std::nullopt, false, false},
         HeaderLeading::back,
         HeaderTrailing::none},
        {"presented, onClose", {true, std::nullopt, false, true}, HeaderLeading::none, HeaderTrailing::close},
        // A presented panel ignores the column's back action and the tab's close action.
        {"presented in a column", {true, "Files", true, false}, HeaderLeading::back, HeaderTrailing::none},
        {"column, no onClose, tab close",
         {false, "Files", true, false},
         HeaderLeading::columnBack,
         HeaderTrailing::closeTab},
        {"column, no onClose, no tab",
         {false, "Files", false, false},
         HeaderLeading::columnBack,
         HeaderTrailing::none},
        {"column, onClose", {false, "Files", true, true}, HeaderLeading::columnBack, HeaderTrailing::none},
        {"elsewhere, onClose", {false, std::nullopt, true, true}, HeaderLeading::none, HeaderTrailing::close},
        {"tab, no onClose",
         {false, std::nullopt, true, false},
         HeaderLeading::none,
         HeaderTrailing::closeTab},
        {"elsewhere, nothing",
         {false, std::nullopt, false, false},
         HeaderLeading::none,
         HeaderTrailing::none},
    };
    for (const Case& c : cases) {
        const auto controls = headerControls(c.in, "ExportPanel");
        EXPECT_EQ(controls.leading, c.leading) << c.place;
        EXPECT_EQ(controls.trailing, c.trailing) << c.place;
        // Both identifiers are the given prefix plus a fixed ending, and are filled in even when
        // the control is not shown.
        EXPECT_EQ(controls.backIdentifier, "ExportPanelBack");
        EXPECT_EQ(controls.closeIdentifier, "ExportPanelClose");
    }
    EXPECT_EQ(headerControls({false, "Recording Files", false, false}, "X").columnBackTitle,
              "Recording Files");
    // An empty subtitle is treated like a missing one.
    EXPECT_FALSE(showsSubtitle(std::string()));
    EXPECT_FALSE(showsSubtitle(std::nullopt));
    EXPECT_TRUE(showsSubtitle(std::string("EDF+")));
}

TEST(ExportFlowFooterLayout, NoteBesideActionsWhileTheyFitElseStacked) {
    // Note 200 wide, 20 high (40 when wrapped to 300); actions 150 wide, 28 high (28 at any width).
    const std::vector<LayoutSubview> footer = {view(200, 20, [](double w) { return w < 200 ? 40.0 : 20.0; }),
                                               view(150, 28)};
    // Side by side needs 200 + 8 + 150 = 358 points. Exactly 358 still fits, 300 does not and
    // stacks, and with no width proposed the footer takes its natural 358.
    EXPECT_EQ(footerSize(footer, kFooterSpacing, 400), (Size{400, 28}));
    EXPECT_EQ(footerSize(footer, kFooterSpacing, 358), (Size{358, 28}));
    EXPECT_EQ(footerSize(footer, kFooterSpacing, 300), (Size{300, 20 + 8 + 28}));
    EXPECT_EQ(footerSize(footer, kFooterSpacing, std::nullopt), (Size{358, 28}));
    // The note's height function wraps it only below 200 points: at 190 it is 40 high, for a total
    // of 40 + 8 + 28 = 76.
    EXPECT_EQ(footerSize(footer, kFooterSpacing, 190), (Size{190, 40 + 8 + 28}));

    // Side by side: the note on the leading edge, the actions on the trailing one, both centred.
    const auto wide = footerPlacements(footer, kFooterSpacing, {0, 0, 400, 40});
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[0].frame, (Rect{0, 10, 200, 20}));
    EXPECT_EQ(wide[1].frame, (Rect{250, 6, 150, 28}));
    // Stacked: the note on top at full width, the actions at the bottom, given the full width.
    const auto narrow = footerPlacements(footer, kFooterSpacing, {16, 9, 300, 56});
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_EQ(narrow[0].frame, (Rect{16, 9, 300, 20}));
    EXPECT_EQ(narrow[1].frame, (Rect{16, 9 + 56 - 28, 300, 28}));
}

TEST(ExportFlowFooterLayout, EmptyNoteAddsNoSpacingAndOtherCountsGiveNothing) {
    // The 500 points of actions force stacking at 300. An empty note must not bring its gap along,
    // so the height is 28 and not 36, and the width stays at the proposed 300.
    const std::vector<LayoutSubview> emptyNote = {view(0, 0), view(500, 28)};
    EXPECT_EQ(footerSize(emptyNote, kFooterSpacing, 300), (Size{300, 28}));
    // The layout is defined for exactly two subviews, a note and the actions. One, three or none
    // give a zero size and no placements instead of a partial layout.
    for (const auto& subviews :
         {std::vector<LayoutSubview>{view(100, 20)},
          std::vector<LayoutSubview>{view(10, 1), view(10, 1), view(10, 1)}, std::vector<LayoutSubview>{}}) {
        EXPECT_EQ(footerSize(subviews, kFooterSpacing, 400), (Size{}));
        EXPECT_TRUE(footerPlacements(subviews, kFooterSpacing, {0, 0, 400, 50}).empty());
    }
}

TEST(ExportFlowActionsLayout, RowsWrapRightAlignedAndCentred) {
    // The first two take 80 + 8 + 90 = 178 of 200 points; the third would need 286 and wraps. Two
    // rows of 24 with a line gap of 6 make the height 54.
    const std::vector<Size> actions = {{80, 24}, {90, 24}, {100, 24}};
    const auto rows = actionRows(actions, kActionsSpacing, 200);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(rows[1].size(), 1u);
    // The index is the action's position in the input, not in its row.
    EXPECT_EQ(rows[1][0].index, 2u);
    EXPECT_EQ(actionsSize(actions, kActionsSpacing, kActionsLineSpacing, 200), (Size{178, 54}));

    // Each row ends at the right edge: the first starts at 200 - 178 = 22 and its second action at
    // 22 + 80 + 8 = 110, while the lone third starts at 200 - 100 = 100. The second row begins at
    // 24 + 6 = 30, so its middle is 42.
    const auto placed = actionsPlacements(actions, kActionsSpacing, kActionsLineSpacing, {0, 0, 200, 54});
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].frame.x, 22);
    EXPECT_EQ(placed[1].frame.x, 110);
    EXPECT_EQ(placed[0].frame.midY(), 12);
    EXPECT_EQ(placed[1].frame.midY(), 12);
    EXPECT_EQ(placed[2].frame.x, 100);
    EXPECT_EQ(placed[2].frame.midY(), 42);

    // Unbounded: one row. Mixed heights: each action centred in its row.
    EXPECT_EQ(actionsSize(actions, kActionsSpacing, kActionsLineSpacing, std::nullopt), (Size{286, 24}));
    // The row is 50 + 8 + 60 = 118 wide and starts at 300 - 118 = 182. The shorter action is moved
    // down by (30 - 20) / 2 = 5.
    const auto mixed = actionsPlacements({{50, 20}, {60, 30}}, 8, 6, {0, 0, 300, 30});
    EXPECT_EQ(mixed[0].frame, (Rect{182, 5, 50, 20}));
    EXPECT_EQ(mixed[1].frame, (Rect{240, 0, 60, 30}));
}

TEST(ExportFlowActionsLayout, OversizedActionStandsAloneAndNoActionsGiveZero) {
    const std::vector<Size> actions = {{250, 24}, {40, 24}};
    const auto rows = actionRows(actions, kActionsSpacing, 200);
    ASSERT_EQ(rows.size(), 2u);
    // An action wider than the proposal keeps its width, so the reported 250 goes beyond the 200
    // on offer.
    EXPECT_EQ(actionsSize(actions, kActionsSpacing, kActionsLineSpacing, 200), (Size{250, 54}));
    // The first action is never pushed to a row of its own after an empty one.
    EXPECT_EQ(actionRows({{250, 24}}, kActionsSpacing, 200).size(), 1u);
    // With no rows there is no line gap to count, so the size is zero.
    EXPECT_EQ(actionsSize({}, kActionsSpacing, kActionsLineSpacing, 200), (Size{}));
    EXPECT_TRUE(actionsPlacements({}, kActionsSpacing, kActionsLineSpacing, {0, 0, 200, 0}).empty());
}

TEST(ExportFlowChoiceRow, TrailingDetailMovesUnderTheTitleWhenTheLineIsFull) {
    ExportFlowChoiceRow row{
        "Selected Channels CSV", std::nullopt, "12 channels", std::nullopt, false, false, "Row", false};
    // Title 21 x 7 = 147, spacing 10, detail 11 x 6 = 66: 223 points of text.
    // Fixed parts: 2 x 11 padding + 16 mark + 9 spacing = 47.
    EXPECT_EQ(choiceTextWidth(row, 270), 223);
    // The 223 points of text fit exactly in 270 - 47 = 223, which still counts as wide; one point
    // less does not.
    EXPECT_EQ(choiceTextArrangement(row, 270, measure), ChoiceTextArrangement::wide);
    EXPECT_EQ(choiceTextArrangement(row, 269, measure), ChoiceTextArrangement::narrow);
    row.systemImage = "tablecells";  // the symbol takes 20 + 9 more
    EXPECT_EQ(choiceTextArrangement(row, 270, measure), ChoiceTextArrangement::narrow);
    // The symbol raises the needed width from 270 to 270 + 29 = 299, again with the exact fit
    // counted as wide.
    EXPECT_EQ(choiceTextArrangement(row, 299, measure), ChoiceTextArrangement::wide);
    EXPECT_EQ(choiceRowVerticalPadding(row), 4);
    // With no trailing detail there is nothing to set beside the title, so the row is stacked, not
    // narrow.
    row.trailingDetail.reset();
    EXPECT_EQ(choiceTextArrangement(row, 100, measure), ChoiceTextArrangement::stacked);
}

TEST(ExportFlowChoiceRow, DetailPaddingAndAccessibility) {
    ExportFlowChoiceRow row{"Raw", std::string(), std::nullopt, std::nullopt,
                            true,  true,          "Source-raw", false};
    // A present but empty detail: no detail line, 4 points, and the label still takes ", ".
    EXPECT_FALSE(choiceRowShowsDetail(row));
    EXPECT_EQ(choiceRowVerticalPadding(row), 4);
    EXPECT_EQ(choiceRowAccessibilityLabel(row), "Raw, ");
    row.detail = "Original Recording Data";
    EXPECT_TRUE(choiceRowShowsDetail(row));
    EXPECT_EQ(choiceRowVerticalPadding(row), 7);
    EXPECT_EQ(choiceRowAccessibilityLabel(row), "Raw, Original Recording Data");
    // Only a missing detail drops the separator from the label; an empty one keeps it.
    row.detail.reset();
    EXPECT_EQ(choiceRowAccessibilityLabel(row), "Raw");
    EXPECT_EQ(choiceRowAccessibilityValue(true), "Selected");
    EXPECT_EQ(choiceRowAccessibilityValue(false), "Not selected");
    EXPECT_FALSE(choiceRowHighlights(true));
    EXPECT_TRUE(choiceRowHighlights(false));
}

TEST(ExportFlowMarks, RadioTileAndLinkLooks) {
    EXPECT_EQ(radioMarkSymbol(true), "largecircle.fill.circle");
    EXPECT_EQ(radioMarkSymbol(false), "circle");
    ExportFlowTileLabel tile{"PNG", "Current view", "photo", false};
    EXPECT_EQ(tileTitleLine(tile), "PNG");
    // While busy the tile shows a progress text in place of its title, and the title itself stays
    // unchanged in the struct.
    tile.isBusy = true;
    EXPECT_EQ(tileTitleLine(tile), "Generating\xE2\x80\xA6");
    EXPECT_EQ(tileSquareOpacity(true), 0.06);
    EXPECT_EQ(tileSquareOpacity(false), 1);
    // The arguments are enabled, then pressed. Disabled wins, so a press changes the opacity only
    // while the link is enabled.
    EXPECT_EQ(linkStyleOpacity(false, true), 0.4);
    EXPECT_EQ(linkStyleOpacity(false, false), 0.4);
    EXPECT_EQ(linkStyleOpacity(true, true), 0.55);
    EXPECT_EQ(linkStyleOpacity(true, false), 1);
}

TEST(ExportFlowFooterLayout, FooterFrameAroundTheLayout) {
    // The height is the content plus 18, with a minimum of 52: 28 would give 46 and is raised, 34
    // lands exactly on 52, and 56 gives 74.
    EXPECT_EQ(footerHeight(28), 52);
    EXPECT_EQ(footerHeight(34), 52);
    EXPECT_EQ(footerHeight(56), 74);
    // The side padding takes 32 points. At 20 that would leave -12, which is held at zero.
    EXPECT_EQ(footerLayoutWidth(432), 400);
    EXPECT_EQ(footerLayoutWidth(20), 0);
}
