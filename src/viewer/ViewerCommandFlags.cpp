/*
 * Derives from the viewer's state what the menu bar may offer. The context is first reduced to a
 * set of flags, or to none when a modal screen is up or the viewer is the passive pane of a
 * comparison. Titles and enabling are then worked out from that optional alone, so a menu needs no
 * access to the viewer itself. An absent set disables every command but still yields a title.
 */
#include "viewer/ViewerCommandFlags.h"

namespace nevo {

// One true field is enough. A field added to ViewerModalState must be added here too, or its
// screen will not hold back the commands.
bool isPresentingModal(const ViewerModalState& m) {
    return m.showChannels || m.showMontage || m.electrodeMapSheetShown || m.showFilters ||
           m.showPrepareSignal || m.showSpectrum || m.hasSelectedAnalysisModule || m.showMetadata ||
           m.showReview || m.showExport || m.showSaveWindow || m.showExcludedWindows ||
           m.hasAnnotationEditor || m.showSelectedTraceViewer || m.showGoTo || m.hasSegmentExportRange ||
           m.showPhoneHandoff || m.hasPendingDraft || m.hasPendingCSVImport || m.hasActiveError ||
           m.hasQuickAnnotation;
}

std::optional<ViewerCommandFlags> viewerCommandFlags(const ViewerCommandContext& c) {
    if (isPresentingModal(c.modal)) return std::nullopt;
    // isActiveComparePane counts only when there is a pane; a viewer outside a comparison passes
    // whatever its value.
    if (c.hasComparePane && !c.isActiveComparePane) return std::nullopt;
    ViewerCommandFlags f;
    f.hasToggleShowOriginal = c.showsCleanedRun;
    // A workspace tab gets no close action from the viewer.
    f.hasClose = !c.isWorkspaceTab;
    f.hasExportSegment = true;
    // All four conditions must hold: a workspace tab with actions that shows only chosen rows, for
    // instance, cannot start a comparison.
    f.canCompare = c.isWorkspaceTab && c.hasWorkspaceActions && !c.hasComparePane && !c.hasRowFilter;
    f.isDrawing = c.isDrawing;
    f.isReferenceRulerVisible = c.isReferenceRulerVisible;
    f.isCaliperVisible = c.isCaliperVisible;
    f.isElectrodeMapVisible = c.isElectrodeMapVisible;
    f.areControlsVisible = c.areControlsVisible;
    f.isAutoPaging = c.isAutoPaging;
    f.hasSelectedRows = c.hasSelectedRows;
    // Row zoom and zooming back need a workspace tab as well, so elsewhere they stay off even when
    // a step or history exists.
    f.canZoomRowsIn = c.isWorkspaceTab && c.rowZoomInAvailable;
    f.canZoomRowsOut = c.isWorkspaceTab && c.rowZoomOutAvailable;
    f.canZoomBack = c.isWorkspaceTab && c.hasZoomHistory;
    f.isZoomAreaArmed = c.isZoomAreaArmed;
    f.isAnnotating = c.isAnnotating;
    return f;
}

std::string_view viewerToggleCommandTitle(ViewerToggleCommand command,
                                          const std::optional<ViewerCommandFlags>& flags) {
    // No viewer: every state off, but the toolbar counts as shown ("Hide Toolbar and Timeline").
    const ViewerCommandFlags off;
    // The reference may point at the local off, which is fine because the returned views refer to
    // string literals and not to the flags.
    const ViewerCommandFlags& f = flags ? *flags : off;
    switch (command) {
        case ViewerToggleCommand::toggleZoomArea:
            return f.isZoomAreaArmed ? "Cancel Zoom to Area" : "Zoom to Area";
        case ViewerToggleCommand::toggleReferenceRuler:
            return f.isReferenceRulerVisible ? "Hide Reference Ruler" : "Show Reference Ruler";
        case ViewerToggleCommand::toggleCaliper:
            return f.isCaliperVisible ? "Hide Two-Point Caliper" : "Show Two-Point Caliper";
        case ViewerToggleCommand::toggleElectrodeMap:
            return f.isElectrodeMapVisible ? "Hide Electrode Map" : "Show Electrode Map";
        case ViewerToggleCommand::toggleControls:
            return f.areControlsVisible ? "Hide Toolbar and Timeline" : "Show Toolbar and Timeline";
        case ViewerToggleCommand::toggleAnnotationMode:
            return f.isAnnotating ? "Stop Adding Annotations" : "Add Annotations by Clicking";
        case ViewerToggleCommand::toggleDrawingMode:
            return f.isDrawing ? "Stop Drawing" : "Draw on the Traces";
        case ViewerToggleCommand::toggleAutoPaging:
            return f.isAutoPaging ? "Stop Paging" : "Page Forward Automatically";
    }
    // The switch has no default, so compilers that warn about unhandled enum values can point out
    // a new command. A value outside the enum gets an empty title.
    return {};
}

// For commands without a rule of their own, a published set is enough.
bool viewerCommandEnabled(const std::optional<ViewerCommandFlags>& flags) {
    return flags.has_value();
}

bool viewerCommandEnabled(ViewerGuardedCommand command, const std::optional<ViewerCommandFlags>& flags) {
    // Checked before the switch because the cases dereference flags.
    if (!flags) return false;
    switch (command) {
        case ViewerGuardedCommand::deselectRows:
        case ViewerGuardedCommand::openSelectedRows:
            return flags->hasSelectedRows;
        case ViewerGuardedCommand::zoomRowsIn:
            return flags->canZoomRowsIn;
        case ViewerGuardedCommand::zoomRowsOut:
            return flags->canZoomRowsOut;
        case ViewerGuardedCommand::zoomBack:
            return flags->canZoomBack;
        case ViewerGuardedCommand::compareWith:
            return flags->canCompare;
    }
    // Reached only by a value with no case above, which stays disabled.
    return false;
}

}  // namespace nevo
