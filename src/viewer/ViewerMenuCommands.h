#pragma once

// The viewer's menu-bar commands without Qt: every item of the Viewer menu in its groups, the
// viewer's items of the File and View menus, their titles (the switching ones follow the
// published states), their shortcuts in portable form and whether each is enabled.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/ViewerCommandFlags.h"

namespace nevo {

enum class ViewerMenuCommand {
    pageBackward,
    pageForward,
    stepBackward,
    stepForward,
    jumpToStart,
    jumpToEnd,
    goTo,
    previousAnnotation,
    nextAnnotation,
    toggleAutoPaging,
    scrollRowsUp,
    scrollRowsDown,
    selectAllRows,
    deselectRows,
    openSelectedRows,
    zoomIn,
    zoomOut,
    resetZoom,
    increaseAmplitude,
    decreaseAmplitude,
    zoomRowsIn,
    zoomRowsOut,
    resetRowZoom,
    toggleZoomArea,
    zoomBack,
    togglePolarity,
    toggleReferenceRuler,
    toggleCaliper,
    toggleElectrodeMap,
    showAnnotations,
    newAnnotation,
    toggleAnnotationMode,
    toggleDrawingMode,
    showChannels,
    showMontage,
    showFilters,
    showMetadata,
    exportCurrentView,
    openAnalysis,  // with its position 0 ... 3
    close,         // File: "Close Viewer", or the workspace's "Close Tab"
    printCurrentView,
    toggleControls,
};

enum class ViewerMenu { viewer, file, view };

struct ViewerMenuItem {
    ViewerMenuCommand command;
    ViewerMenu menu = ViewerMenu::viewer;
    int group = 0;              // items of one group sit between the same dividers
    std::int64_t argument = 0;  // the analysis position
    std::string title;
    std::string_view shortcut;  // QKeySequence portable text; empty when none
    bool isPlainKey = false;    // a key without Ctrl, Alt or Meta: the viewer's focus scope takes it
    bool isEnabled = false;

    bool operator==(const ViewerMenuItem&) const = default;
};

// The command's name as the viewer's `run` takes it ("pageBackward", "scrollRowsUp", …).
const char* viewerMenuCommandName(ViewerMenuCommand command);

// Every item in menu order, for the published table (none: no viewer has the focus). The close
// item reads "Close Viewer" only for a table with a close action (a viewer outside the
// workspace) and is the workspace's "Close Tab" otherwise.
std::vector<ViewerMenuItem> viewerMenuItems(const std::optional<ViewerCommandFlags>& flags);

// The View menu's "Compare Side by Side" submenu is enabled only for a published table that can
// compare; it lists at most this many library recordings.
inline constexpr std::size_t viewerMenuCompareLimit = 15;
bool viewerMenuCompareEnabled(const std::optional<ViewerCommandFlags>& flags);

}  // namespace nevo
