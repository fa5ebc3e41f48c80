/*
 * Checks the rules that keep the viewer's modes from overlapping. ViewerModeState is a plain value
 * that toggleDrawingMode, toggleAnnotationMode and viewerEscape edit in place: starting drawing or
 * annotating ends the other and disarms the zoom area, and Escape undoes one mode per press. Two
 * helpers for selected rows, a label and a scroll request, are checked at the end.
 */
#include "viewer/tools/ViewerModes.h"

#include <gtest/gtest.h>

namespace nevo {
namespace {

TEST(ViewerModesTest, DrawingAndAnnotatingExcludeEachOther) {
    ViewerModeState s;
    // Whatever drawing must clear is set first; on a fresh state the checks below could pass
    // without anything being cleared.
    s.isAnnotating = true;
    s.hasQuickAnnotation = true;
    s.isZoomAreaArmed = true;
    s.hasHover = true;
    s.showsDrawings = false;
    EXPECT_TRUE(toggleDrawingMode(s, true));
    EXPECT_TRUE(s.isDrawing);
    EXPECT_FALSE(s.isAnnotating);
    EXPECT_FALSE(s.hasQuickAnnotation);
    EXPECT_FALSE(s.isZoomAreaArmed);
    EXPECT_FALSE(s.hasHover);
    EXPECT_TRUE(s.showsDrawings);  // what is drawn can be seen
    EXPECT_EQ(s.keyboardRequestToken, 0);

    s.inspectorShown = true;
    s.isZoomAreaArmed = true;
    EXPECT_TRUE(toggleAnnotationMode(s));  // drawing ends
    EXPECT_FALSE(s.isDrawing);
    EXPECT_TRUE(s.isAnnotating);
    EXPECT_FALSE(s.isZoomAreaArmed);
    EXPECT_TRUE(s.inspectorOnAnnotations);
    EXPECT_EQ(s.keyboardRequestToken, 1);

    s.hasQuickAnnotation = true;
    EXPECT_FALSE(toggleAnnotationMode(s));
    EXPECT_FALSE(s.isAnnotating);
    EXPECT_FALSE(s.hasQuickAnnotation);

    // Outside a workspace tab drawing mode does not switch.
    ViewerModeState compact;
    EXPECT_FALSE(toggleDrawingMode(compact, false));
    // Compares the whole state, so a refused switch may not change even one field.
    EXPECT_EQ(compact, ViewerModeState{});
}

TEST(ViewerModesTest, EscapeEndsAnnotatingThenDrawingThenZoomArea) {
    ViewerModeState s;
    s.isDrawing = true;
    s.isZoomAreaArmed = true;
    s.isAnnotating = true;  // both on can only come from outside the rules; annotating goes first
    EXPECT_EQ(viewerEscape(s, true), ViewerEscapeEffect::endedAnnotating);
    EXPECT_EQ(viewerEscape(s, true), ViewerEscapeEffect::endedDrawing);
    // The token started at 0 and has gone up once over the two presses together.
    EXPECT_EQ(s.keyboardRequestToken, 1);
    EXPECT_EQ(viewerEscape(s, true), ViewerEscapeEffect::disarmedZoomArea);
    EXPECT_EQ(viewerEscape(s, true), ViewerEscapeEffect::none);
}

TEST(ViewerModesTest, SelectedRowsLabelAndRowScroll) {
    EXPECT_FALSE(selectedRowsAccessibilityLabel(0));
    EXPECT_EQ(selectedRowsAccessibilityLabel(1), "1 Channel");
    EXPECT_EQ(selectedRowsAccessibilityLabel(2), "2 Channels");
    EXPECT_EQ(selectedRowsAccessibilityLabel(64), "64 Channels");

    const std::vector<std::string> shown = {"channel-0", "channel-3", "F3-C3"};
    // The row displayed first wins, not the one named first: channel-3 stands before F3-C3 in
    // `shown`.
    EXPECT_EQ(viewerRowScrollRequest(shown, {"F3-C3", "channel-3"}, 7),
              (ViewerRowScrollRequest{"channel-3", false, 7}));
    EXPECT_FALSE(viewerRowScrollRequest(shown, {"channel-9"}, 8));  // not displayed: no scroll
    // The number passed last is part of the request, so asking twice for the same row gives two
    // unequal values.
    EXPECT_NE(viewerRowScrollRequest(shown, {"F3-C3"}, 9), viewerRowScrollRequest(shown, {"F3-C3"}, 10));
}

}  // namespace
}  // namespace nevo
