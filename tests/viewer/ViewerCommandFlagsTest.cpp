/*
 * Checks how the state of a viewer is turned into the flags that menu commands read. A context
 * describes placement, open modals, selection, zoom and modes; viewerCommandFlags turns it into an
 * optional set of flags, empty when the viewer should offer no commands. Titles and enabled states
 * are then derived from that optional, so each also needs an answer for the empty case. Most tests
 * start from a plain workspace tab and change only the fields under test.
 */
#include "viewer/ViewerCommandFlags.h"

#include <gtest/gtest.h>

#include <vector>

namespace nevo {
namespace {

// The smallest context that both publishes flags and allows comparison, so a test that changes one
// field can put the difference down to that field.
ViewerCommandContext workspaceTab() {
    ViewerCommandContext c;
    c.isWorkspaceTab = true;
    c.hasWorkspaceActions = true;
    return c;
}

TEST(ViewerCommandFlagsTest, EveryModalWithdrawsTheTable) {
    // Pointers to members let one loop raise each modal field in turn. A new modal field has to be
    // added here by hand, as the loop cannot notice one that is missing.
    std::vector<bool ViewerModalState::*> fields = {
        &ViewerModalState::showChannels,
        &ViewerModalState::showMontage,
        &ViewerModalState::electrodeMapSheetShown,
        &ViewerModalState::showFilters,
        &ViewerModalState::showPrepareSignal,
        &ViewerModalState::showSpectrum,
        &ViewerModalState::hasSelectedAnalysisModule,
        &ViewerModalState::showMetadata,
        &ViewerModalState::showReview,
        &ViewerModalState::showExport,
        &ViewerModalState::showSaveWindow,
        &ViewerModalState::showExcludedWindows,
        &ViewerModalState::hasAnnotationEditor,
        &ViewerModalState::showSelectedTraceViewer,
        &ViewerModalState::showGoTo,
        &ViewerModalState::hasSegmentExportRange,
        &ViewerModalState::showPhoneHandoff,
        &ViewerModalState::hasPendingDraft,
        &ViewerModalState::hasPendingCSVImport,
        &ViewerModalState::hasActiveError,
        &ViewerModalState::hasQuickAnnotation,
    };
    // These two checks fix the starting point: with no modal open the tab does publish flags, so
    // an empty result in the loop comes from the field just set.
    EXPECT_FALSE(isPresentingModal({}));
    ASSERT_TRUE(viewerCommandFlags(workspaceTab()).has_value());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A fresh context for each round keeps exactly one modal field set; reusing one would let
        // an earlier field hide a later one that has no effect.
        ViewerCommandContext c = workspaceTab();
        c.modal.*fields[i] = true;
        EXPECT_TRUE(isPresentingModal(c.modal)) << "modal field " << i;
        EXPECT_EQ(viewerCommandFlags(c), std::nullopt) << "modal field " << i;
        // Without a guarded command to name, this form asks only whether flags were published.
        EXPECT_FALSE(viewerCommandEnabled(viewerCommandFlags(c)));
    }
}

TEST(ViewerCommandFlagsTest, PlacementDecidesOptionalActionsAndTabOnlyFlags) {
    ViewerCommandContext sheet;  // a viewer outside the workspace
    // All three zoom states and the workspace actions are switched on, so the false zoom and
    // compare flags below come from the placement and not from missing state.
    sheet.rowZoomInAvailable = sheet.rowZoomOutAvailable = sheet.hasZoomHistory = true;
    sheet.hasWorkspaceActions = true;
    const auto outside = viewerCommandFlags(sheet);
    ASSERT_TRUE(outside);
    EXPECT_TRUE(outside->hasClose);
    EXPECT_TRUE(outside->hasExportSegment);
    EXPECT_FALSE(outside->hasToggleShowOriginal);
    EXPECT_FALSE(outside->canZoomRowsIn);
    EXPECT_FALSE(outside->canZoomRowsOut);
    EXPECT_FALSE(outside->canZoomBack);
    EXPECT_FALSE(outside->canCompare);

    ViewerCommandContext tab = workspaceTab();
    // Zooming out is left unavailable, so the two row zoom flags must differ; this would catch one
    // being copied from the other.
    tab.rowZoomInAvailable = tab.hasZoomHistory = true;
    tab.showsCleanedRun = true;
    const auto inside = viewerCommandFlags(tab);
    ASSERT_TRUE(inside);
    EXPECT_FALSE(inside->hasClose);
    EXPECT_TRUE(inside->hasToggleShowOriginal);
    EXPECT_TRUE(inside->canZoomRowsIn);
    EXPECT_FALSE(inside->canZoomRowsOut);
    EXPECT_TRUE(inside->canZoomBack);
    EXPECT_TRUE(inside->canCompare);
}

TEST(ViewerCommandFlagsTest, ComparisonIsOfferedOnlyFromAPlainTabAndPanesPublishWhenActive) {
    struct Case {
        const char* name;
        bool workspaceActions, pane, activePane, rowFilter;
        bool published, canCompare;
    };
    // An active pane still publishes its flags but cannot start another comparison, while a
    // passive pane publishes nothing. In a split view, then, the commands come from the active
    // pane.
    for (const Case& c : {Case{"plain tab", true, false, false, false, true, true},
                          Case{"no workspace actions", false, false, false, false, true, false},
                          Case{"row filter", true, false, false, true, true, false},
                          Case{"active pane", true, true, true, false, true, false},
                          Case{"passive pane", true, true, false, false, false, false}}) {
        ViewerCommandContext context = workspaceTab();
        context.hasWorkspaceActions = c.workspaceActions;
        context.hasComparePane = c.pane;
        context.isActiveComparePane = c.activePane;
        context.hasRowFilter = c.rowFilter;
        const auto flags = viewerCommandFlags(context);
        EXPECT_EQ(flags.has_value(), c.published) << c.name;
        // The test for a value comes first, so a passive pane counts as unable to compare and the
        // empty optional is never read.
        EXPECT_EQ(flags && flags->canCompare, c.canCompare) << c.name;
        EXPECT_EQ(viewerCommandEnabled(ViewerGuardedCommand::compareWith, flags), c.canCompare) << c.name;
    }
}

TEST(ViewerCommandFlagsTest, TitlesSwitchWithTheirStates) {
    struct Case {
        ViewerToggleCommand command;
        bool ViewerCommandContext::*state;
        const char* off;
        const char* on;
    };
    // Each row ties a command to the one context field that switches its title, with the text for
    // false first and for true second.
    const std::vector<Case> cases = {
        {ViewerToggleCommand::toggleZoomArea, &ViewerCommandContext::isZoomAreaArmed, "Zoom to Area",
         "Cancel Zoom to Area"},
        {ViewerToggleCommand::toggleReferenceRuler, &ViewerCommandContext::isReferenceRulerVisible,
         "Show Reference Ruler", "Hide Reference Ruler"},
        {ViewerToggleCommand::toggleCaliper, &ViewerCommandContext::isCaliperVisible,
         "Show Two-Point Caliper", "Hide Two-Point Caliper"},
        {ViewerToggleCommand::toggleElectrodeMap, &ViewerCommandContext::isElectrodeMapVisible,
         "Show Electrode Map", "Hide Electrode Map"},
        {ViewerToggleCommand::toggleControls, &ViewerCommandContext::areControlsVisible,
         "Show Toolbar and Timeline", "Hide Toolbar and Timeline"},
        {ViewerToggleCommand::toggleAnnotationMode, &ViewerCommandContext::isAnnotating,
         "Add Annotations by Clicking", "Stop Adding Annotations"},
        {ViewerToggleCommand::toggleDrawingMode, &ViewerCommandContext::isDrawing, "Draw on the Traces",
         "Stop Drawing"},
        {ViewerToggleCommand::toggleAutoPaging, &ViewerCommandContext::isAutoPaging,
         "Page Forward Automatically", "Stop Paging"},
    };
    for (const Case& c : cases) {
        ViewerCommandContext context = workspaceTab();
        // The field is written both ways because its default may differ from one state to the
        // next; the flags are built again after each write.
        context.*c.state = false;
        EXPECT_EQ(viewerToggleCommandTitle(c.command, viewerCommandFlags(context)), c.off);
        context.*c.state = true;
        EXPECT_EQ(viewerToggleCommandTitle(c.command, viewerCommandFlags(context)), c.on);
        // No viewer focused: the first title, but the toolbar counts as shown.
        EXPECT_EQ(viewerToggleCommandTitle(c.command, std::nullopt),
                  c.command == ViewerToggleCommand::toggleControls ? c.on : c.off);
    }
}

TEST(ViewerCommandFlagsTest, GuardedItemsNeedTheirFlag) {
    // A plain tab has no selected rows, zoom room or zoom history, so each of these commands must
    // be refused although flags are published.
    ViewerCommandContext context = workspaceTab();
    auto flags = viewerCommandFlags(context);
    for (ViewerGuardedCommand command :
         {ViewerGuardedCommand::deselectRows, ViewerGuardedCommand::openSelectedRows,
          ViewerGuardedCommand::zoomRowsIn, ViewerGuardedCommand::zoomRowsOut,
          ViewerGuardedCommand::zoomBack}) {
        EXPECT_FALSE(viewerCommandEnabled(command, flags));
        EXPECT_FALSE(viewerCommandEnabled(command, std::nullopt));
    }
    context.hasSelectedRows = context.rowZoomInAvailable = context.rowZoomOutAvailable =
        context.hasZoomHistory = true;
    // The flags are a snapshot of the context, so they have to be computed again; the earlier
    // value would still refuse all five commands.
    flags = viewerCommandFlags(context);
    for (ViewerGuardedCommand command :
         {ViewerGuardedCommand::deselectRows, ViewerGuardedCommand::openSelectedRows,
          ViewerGuardedCommand::zoomRowsIn, ViewerGuardedCommand::zoomRowsOut,
          ViewerGuardedCommand::zoomBack})
        EXPECT_TRUE(viewerCommandEnabled(command, flags));
}

}  // namespace
}  // namespace nevo
