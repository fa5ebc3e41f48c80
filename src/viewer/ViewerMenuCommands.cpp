/*
 * Builds the viewer's menu items from one constant table plus the flags passed in. viewerMenuItems
 * walks the table in order and copies the fixed parts of each row, while switchingTitle supplies
 * the titles that depend on state and enabled decides whether the item can be used. Nothing is
 * cached, so a change of flags shows up only when the list is built again. A new command needs an
 * enumerator, a row and a name, and a case in the two helpers if its title switches or it has a
 * guard of its own.
 */
#include "viewer/ViewerMenuCommands.h"

namespace nevo {

namespace {

// The part of a menu item that does not depend on the flags. The views point at string literals,
// so they stay valid for the whole run of the program.
struct Row {
    ViewerMenuCommand command;
    ViewerMenu menu;
    // Numbering starts again at 1 in each menu, so a group is identified only together with its
    // menu.
    int group;
    // -1 and 1 for scrolling rows up and down, 0 to 3 for the analyses, and 0 in the other rows.
    std::int64_t argument;
    std::string_view title;  // empty: a title that follows a state
    std::string_view shortcut;
};

// The order here is the order of the resulting items, and the rows of one group stand next to each
// other. openAnalysis appears four times, so a command alone does not identify a row; the argument
// has to go with it. A row with an empty title needs a case in switchingTitle, or its item ends up
// without text.
constexpr Row rows[] = {
    {ViewerMenuCommand::pageBackward, ViewerMenu::viewer, 1, 0, "Previous Page", "PgUp"},
    {ViewerMenuCommand::pageForward, ViewerMenu::viewer, 1, 0, "Next Page", "PgDown"},
    {ViewerMenuCommand::stepBackward, ViewerMenu::viewer, 1, 0, "Step Back", "Left"},
    {ViewerMenuCommand::stepForward, ViewerMenu::viewer, 1, 0, "Step Forward", "Right"},
    {ViewerMenuCommand::jumpToStart, ViewerMenu::viewer, 1, 0, "Go to Start", "Home"},
    {ViewerMenuCommand::jumpToEnd, ViewerMenu::viewer, 1, 0, "Go to End", "End"},
    {ViewerMenuCommand::goTo, ViewerMenu::viewer, 1, 0, "Go to Time or Annotation\u2026", "Ctrl+J"},
    {ViewerMenuCommand::previousAnnotation, ViewerMenu::viewer, 1, 0, "Previous Annotation", "Ctrl+["},
    {ViewerMenuCommand::nextAnnotation, ViewerMenu::viewer, 1, 0, "Next Annotation", "Ctrl+]"},
    {ViewerMenuCommand::toggleAutoPaging, ViewerMenu::viewer, 1, 0, {}, "Space"},
    {ViewerMenuCommand::scrollRowsUp, ViewerMenu::viewer, 2, -1, "Scroll Rows Up", "Up"},
    {ViewerMenuCommand::scrollRowsDown, ViewerMenu::viewer, 2, 1, "Scroll Rows Down", "Down"},
    {ViewerMenuCommand::selectAllRows, ViewerMenu::viewer, 2, 0, "Select All Rows", "Alt+Ctrl+A"},
    {ViewerMenuCommand::deselectRows, ViewerMenu::viewer, 2, 0, "Deselect Rows", "Ctrl+D"},
    {ViewerMenuCommand::openSelectedRows, ViewerMenu::viewer, 2, 0, "Open Selected Rows in a Tab",
     "Alt+Ctrl+T"},
    {ViewerMenuCommand::zoomIn, ViewerMenu::viewer, 3, 0, "Zoom In", "Ctrl+="},
    {ViewerMenuCommand::zoomOut, ViewerMenu::viewer, 3, 0, "Zoom Out", "Ctrl+-"},
    {ViewerMenuCommand::resetZoom, ViewerMenu::viewer, 3, 0, "10 Second Window", "Ctrl+0"},
    {ViewerMenuCommand::increaseAmplitude, ViewerMenu::viewer, 3, 0, "Larger Traces", "Alt+Ctrl+="},
    {ViewerMenuCommand::decreaseAmplitude, ViewerMenu::viewer, 3, 0, "Smaller Traces", "Alt+Ctrl+-"},
    {ViewerMenuCommand::zoomRowsIn, ViewerMenu::viewer, 3, 0, "Taller Rows", "Meta+Ctrl+="},
    {ViewerMenuCommand::zoomRowsOut, ViewerMenu::viewer, 3, 0, "Shorter Rows", "Meta+Ctrl+-"},
    {ViewerMenuCommand::resetRowZoom, ViewerMenu::viewer, 3, 0, "Automatic Row Height", "Meta+Ctrl+0"},
    {ViewerMenuCommand::toggleZoomArea, ViewerMenu::viewer, 3, 0, {}, "Alt+Ctrl+Z"},
    {ViewerMenuCommand::zoomBack, ViewerMenu::viewer, 3, 0, "Zoom Back", "Shift+Ctrl+Backspace"},
    {ViewerMenuCommand::togglePolarity, ViewerMenu::viewer, 4, 0, "Switch Polarity", "Shift+Ctrl+P"},
    {ViewerMenuCommand::toggleReferenceRuler, ViewerMenu::viewer, 4, 0, {}, "Shift+Ctrl+R"},
    {ViewerMenuCommand::toggleCaliper, ViewerMenu::viewer, 4, 0, {}, "Shift+Ctrl+K"},
    {ViewerMenuCommand::toggleElectrodeMap, ViewerMenu::viewer, 4, 0, {}, "Shift+Ctrl+E"},
    {ViewerMenuCommand::showAnnotations, ViewerMenu::viewer, 5, 0, "Annotations", "Shift+Ctrl+A"},
    {ViewerMenuCommand::newAnnotation, ViewerMenu::viewer, 5, 0, "New Annotation at the Red Line\u2026",
     "Shift+Ctrl+N"},
    {ViewerMenuCommand::toggleAnnotationMode, ViewerMenu::viewer, 5, 0, {}, "Meta+Ctrl+A"},
    {ViewerMenuCommand::toggleDrawingMode, ViewerMenu::viewer, 5, 0, {}, "Meta+Ctrl+D"},
    {ViewerMenuCommand::showChannels, ViewerMenu::viewer, 5, 0, "Channels\u2026", "Shift+Ctrl+C"},
    {ViewerMenuCommand::showMontage, ViewerMenu::viewer, 5, 0, "Montage\u2026", "Shift+Ctrl+M"},
    {ViewerMenuCommand::showFilters, ViewerMenu::viewer, 5, 0, "Filter\u2026", "Shift+Ctrl+F"},
    {ViewerMenuCommand::showMetadata, ViewerMenu::viewer, 5, 0, "Recording Details\u2026", "Ctrl+I"},
    {ViewerMenuCommand::exportCurrentView, ViewerMenu::viewer, 5, 0, "Export Current View\u2026", "Ctrl+E"},
    {ViewerMenuCommand::openAnalysis, ViewerMenu::viewer, 6, 0, "Power Spectral Analysis", "Alt+Ctrl+1"},
    {ViewerMenuCommand::openAnalysis, ViewerMenu::viewer, 6, 1, "Spectrogram", "Alt+Ctrl+2"},
    {ViewerMenuCommand::openAnalysis, ViewerMenu::viewer, 6, 2, "Band Power Timeline", "Alt+Ctrl+3"},
    {ViewerMenuCommand::openAnalysis, ViewerMenu::viewer, 6, 3, "Recording Overview", "Alt+Ctrl+4"},
    {ViewerMenuCommand::close, ViewerMenu::file, 1, 0, {}, "Ctrl+W"},
    {ViewerMenuCommand::printCurrentView, ViewerMenu::file, 1, 0, "Print\u2026", "Ctrl+P"},
    {ViewerMenuCommand::toggleControls, ViewerMenu::view, 1, 0, {}, "Shift+Ctrl+T"},
};

// Called only for rows whose table title is empty. It translates the menu command into the
// matching ViewerToggleCommand and lets viewerToggleCommandTitle choose the wording from the
// flags. togglePolarity has no case here because its row carries a fixed title.
std::string switchingTitle(ViewerMenuCommand command, const std::optional<ViewerCommandFlags>& flags) {
    switch (command) {
        case ViewerMenuCommand::toggleAutoPaging:
            return std::string(viewerToggleCommandTitle(ViewerToggleCommand::toggleAutoPaging, flags));
        case ViewerMenuCommand::toggleZoomArea:
            return std::string(viewerToggleCommandTitle(ViewerToggleCommand::toggleZoomArea, flags));
        case ViewerMenuCommand::toggleReferenceRuler:
            return std::string(viewerToggleCommandTitle(ViewerToggleCommand::toggleReferenceRuler, flags));
        case ViewerMenuCommand::toggleCaliper:
            return std::string(viewerToggleCommandTitle(ViewerToggleCommand::toggleCaliper, flags));
        case ViewerMenuCommand::toggleElectrodeMap:
            return std::string(viewerToggleCommandTitle(ViewerToggleCommand::toggleElectrodeMap, flags));
        case ViewerMenuCommand::toggleAnnotationMode:
            return std::string(viewerToggleCommandTitle(ViewerToggleCommand::toggleAnnotationMode, flags));
        case ViewerMenuCommand::toggleDrawingMode:
            return std::string(viewerToggleCommandTitle(ViewerToggleCommand::toggleDrawingMode, flags));
        case ViewerMenuCommand::toggleControls:
            return std::string(viewerToggleCommandTitle(ViewerToggleCommand::toggleControls, flags));
        case ViewerMenuCommand::close:
            // The first operand keeps an empty optional from being dereferenced, so without flags
            // the title is "Close Tab".
            return flags && flags->hasClose ? "Close Viewer" : "Close Tab";
        // Reached only if a row has an empty title but no case above; the item's title is then
        // empty.
        default:
            return {};
    }
}

// Commands with a condition of their own are translated to a ViewerGuardedCommand; the others
// share one answer that depends on the flags alone. Because of the default case, a new command
// that needs its own guard silently gets the shared answer until a case is added.
bool enabled(ViewerMenuCommand command, const std::optional<ViewerCommandFlags>& flags) {
    switch (command) {
        case ViewerMenuCommand::deselectRows:
            return viewerCommandEnabled(ViewerGuardedCommand::deselectRows, flags);
        case ViewerMenuCommand::openSelectedRows:
            return viewerCommandEnabled(ViewerGuardedCommand::openSelectedRows, flags);
        case ViewerMenuCommand::zoomRowsIn:
            return viewerCommandEnabled(ViewerGuardedCommand::zoomRowsIn, flags);
        case ViewerMenuCommand::zoomRowsOut:
            return viewerCommandEnabled(ViewerGuardedCommand::zoomRowsOut, flags);
        case ViewerMenuCommand::zoomBack:
            return viewerCommandEnabled(ViewerGuardedCommand::zoomBack, flags);
        case ViewerMenuCommand::close:
            // Returned without looking at the flags, so the item stays enabled even when there are
            // none.
            return true;  // the workspace's Close Tab when no viewer closes itself
        default:
            // This overload is not told the command, so for one set of flags all commands that
            // arrive here are enabled or disabled together.
            return viewerCommandEnabled(flags);
    }
}

// Searches for the modifier names with their plus sign, so the table must spell them exactly this
// way. "PgUp" and "Space" are plain, while "Shift+Ctrl+P" is not because it contains "Ctrl+".
// Shift is not looked for, so a shortcut with Shift alone would count as plain.
bool isPlain(std::string_view shortcut) {
    return shortcut.find("Ctrl+") == std::string_view::npos &&
           shortcut.find("Alt+") == std::string_view::npos &&
           shortcut.find("Meta+") == std::string_view::npos;
}

}  // namespace

// Each name is spelled like its enumerator and is a string literal, so the caller may keep the
// pointer and must not free it. The name carries no argument: the four analyses all give
// "openAnalysis".
const char* viewerMenuCommandName(ViewerMenuCommand command) {
    using C = ViewerMenuCommand;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a command without a name.
    switch (command) {
        case C::pageBackward:
            return "pageBackward";
        case C::pageForward:
            return "pageForward";
        case C::stepBackward:
            return "stepBackward";
        case C::stepForward:
            return "stepForward";
        case C::jumpToStart:
            return "jumpToStart";
        case C::jumpToEnd:
            return "jumpToEnd";
        case C::goTo:
            return "goTo";
        case C::previousAnnotation:
            return "previousAnnotation";
        case C::nextAnnotation:
            return "nextAnnotation";
        case C::toggleAutoPaging:
            return "toggleAutoPaging";
        case C::scrollRowsUp:
            return "scrollRowsUp";
        case C::scrollRowsDown:
            return "scrollRowsDown";
        case C::selectAllRows:
            return "selectAllRows";
        case C::deselectRows:
            return "deselectRows";
        case C::openSelectedRows:
            return "openSelectedRows";
        case C::zoomIn:
            return "zoomIn";
        case C::zoomOut:
            return "zoomOut";
        case C::resetZoom:
            return "resetZoom";
        case C::increaseAmplitude:
            return "increaseAmplitude";
        case C::decreaseAmplitude:
            return "decreaseAmplitude";
        case C::zoomRowsIn:
            return "zoomRowsIn";
        case C::zoomRowsOut:
            return "zoomRowsOut";
        case C::resetRowZoom:
            return "resetRowZoom";
        case C::toggleZoomArea:
            return "toggleZoomArea";
        case C::zoomBack:
            return "zoomBack";
        case C::togglePolarity:
            return "togglePolarity";
        case C::toggleReferenceRuler:
            return "toggleReferenceRuler";
        case C::toggleCaliper:
            return "toggleCaliper";
        case C::toggleElectrodeMap:
            return "toggleElectrodeMap";
        case C::showAnnotations:
            return "showAnnotations";
        case C::newAnnotation:
            return "newAnnotation";
        case C::toggleAnnotationMode:
            return "toggleAnnotationMode";
        case C::toggleDrawingMode:
            return "toggleDrawingMode";
        case C::showChannels:
            return "showChannels";
        case C::showMontage:
            return "showMontage";
        case C::showFilters:
            return "showFilters";
        case C::showMetadata:
            return "showMetadata";
        case C::exportCurrentView:
            return "exportCurrentView";
        case C::openAnalysis:
            return "openAnalysis";
        case C::close:
            return "close";
        case C::printCurrentView:
            return "printCurrentView";
        case C::toggleControls:
            return "toggleControls";
    }
    // Reached only with a value that matches none of the enumerators; callers get an empty string,
    // not a null pointer.
    return "";
}

// Gives one item for each row whatever the flags are: missing flags affect titles and enabled
// states but remove nothing. The positions in the result therefore stay the same from call to
// call.
std::vector<ViewerMenuItem> viewerMenuItems(const std::optional<ViewerCommandFlags>& flags) {
    std::vector<ViewerMenuItem> items;
    for (const auto& row : rows) {
        // command has no default value in ViewerMenuItem, so it must be set before the item is
        // used.
        ViewerMenuItem item;
        item.command = row.command;
        item.menu = row.menu;
        item.group = row.group;
        item.argument = row.argument;
        // An empty table title is the marker for a title that follows the state. For example, the
        // row for Ctrl+W becomes "Close Viewer" or "Close Tab" here.
        item.title = row.title.empty() ? switchingTitle(row.command, flags) : std::string(row.title);
        // Only the view is copied; it stays valid because it refers to a literal in the table.
        item.shortcut = row.shortcut;
        item.isPlainKey = isPlain(row.shortcut);
        item.isEnabled = enabled(row.command, flags);
        items.push_back(std::move(item));
    }
    return items;
}

// The compare submenu has no row in the table, so its state is asked for separately, through the
// same guard function that enabled uses.
bool viewerMenuCompareEnabled(const std::optional<ViewerCommandFlags>& flags) {
    return viewerCommandEnabled(ViewerGuardedCommand::compareWith, flags);
}

}  // namespace nevo
