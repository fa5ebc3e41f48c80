#pragma once

// What the focused viewer tells the menu bar: whether it publishes commands at all (not while a
// sheet, panel, dialog, pending import or error is up, nor from the passive side of a
// comparison), which optional actions it carries, the states the menu needs for enabling and
// for the titles that switch, and those titles.

#include <optional>
#include <string_view>

namespace nevo {

// Every sheet, panel and model state that counts as a modal screen over the viewer.
struct ViewerModalState {
    bool showChannels = false;
    bool showMontage = false;
    bool electrodeMapSheetShown = false;
    bool showFilters = false;
    bool showPrepareSignal = false;
    bool showSpectrum = false;
    bool hasSelectedAnalysisModule = false;
    bool showMetadata = false;
    bool showReview = false;
    bool showExport = false;
    bool showSaveWindow = false;
    bool showExcludedWindows = false;
    bool hasAnnotationEditor = false;
    bool showSelectedTraceViewer = false;
    bool showGoTo = false;
    bool hasSegmentExportRange = false;
    bool showPhoneHandoff = false;
    bool hasPendingDraft = false;      // the model's pending import draft
    bool hasPendingCSVImport = false;  // the model's pending CSV import
    bool hasActiveError = false;       // the model's error
    bool hasQuickAnnotation = false;

    bool operator==(const ViewerModalState&) const = default;
};

bool isPresentingModal(const ViewerModalState& modal);

// The viewer's state the command table reads.
struct ViewerCommandContext {
    ViewerModalState modal;
    bool isWorkspaceTab = false;
    bool hasWorkspaceActions = false;  // the window offers the workspace's actions
    bool hasComparePane = false;       // one side of a comparison
    bool isActiveComparePane = false;  // meaningful with a pane
    bool hasRowFilter = false;         // the session shows chosen rows only
    bool showsCleanedRun = false;      // a saved preprocessing run is shown
    bool isDrawing = false;
    bool isReferenceRulerVisible = false;
    bool isCaliperVisible = false;
    bool isElectrodeMapVisible = false;
    bool areControlsVisible = true;
    bool isAutoPaging = false;
    bool hasSelectedRows = false;
    bool rowZoomInAvailable = false;   // a taller-rows step exists
    bool rowZoomOutAvailable = false;  // a shorter-rows step exists
    bool hasZoomHistory = false;
    bool isZoomAreaArmed = false;
    bool isAnnotating = false;
};

// The flags and optional-action presence of the published command table.
struct ViewerCommandFlags {
    bool hasToggleShowOriginal = false;
    bool hasClose = false;
    bool hasExportSegment = true;
    bool canCompare = false;
    bool isDrawing = false;
    bool isReferenceRulerVisible = false;
    bool isCaliperVisible = false;
    bool isElectrodeMapVisible = false;
    bool areControlsVisible = true;
    bool isAutoPaging = false;
    bool hasSelectedRows = false;
    bool canZoomRowsIn = false;
    bool canZoomRowsOut = false;
    bool canZoomBack = false;
    bool isZoomAreaArmed = false;
    bool isAnnotating = false;

    bool operator==(const ViewerCommandFlags&) const = default;
};

// None while a modal screen is up or for the passive pane of a comparison.
// A comparison is offered only from a workspace tab with the workspace's actions that is not
// itself a pane and shows every row.
std::optional<ViewerCommandFlags> viewerCommandFlags(const ViewerCommandContext& context);

// Menu items whose title follows a state.
enum class ViewerToggleCommand {
    toggleZoomArea,
    toggleReferenceRuler,
    toggleCaliper,
    toggleElectrodeMap,
    toggleControls,
    toggleAnnotationMode,
    toggleDrawingMode,
    toggleAutoPaging,
};

// The title the menu shows; the second title while the state is on. Without a published table
// the first title.
std::string_view viewerToggleCommandTitle(ViewerToggleCommand command,
                                          const std::optional<ViewerCommandFlags>& flags);

// Menu items with an enabling rule of their own beyond a published table.
enum class ViewerGuardedCommand {
    deselectRows,
    openSelectedRows,
    zoomRowsIn,
    zoomRowsOut,
    zoomBack,
    compareWith
};

// Every viewer item needs a published table; these need their flag as well.
bool viewerCommandEnabled(const std::optional<ViewerCommandFlags>& flags);
bool viewerCommandEnabled(ViewerGuardedCommand command, const std::optional<ViewerCommandFlags>& flags);

}  // namespace nevo
