/*
 * Builds the menu bar's rows and the shortcuts card as plain data; nothing here runs a command.
 * appCommandItems takes one snapshot of the window's state, derives the workspace values and the
 * viewer's own items from it, and appends finished rows menu by menu, so the order of the calls is
 * the order of the result. A row carries its target, command name and argument for whoever
 * dispatches it, and its enabled flag holds only for that snapshot. The card comes from separate
 * static tables, built on first use and then only read, which shortcutCardColumns measures to lay
 * the groups out.
 */
#include "commands/AppCommandTable.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "workspace/WorkspaceShellMenus.h"

namespace nevo::app {

namespace {

using Target = AppCommandTarget;

// Leaves isPlainKey and isSubmenu false, so a row that needs either sets it afterwards. The key is
// kept as a view: its text must outlive the item, as the string literals and tabKeys do.
AppCommandItem item(AppMenu menu, int group, Target target, std::string command, std::string title,
                    std::string_view key, bool enabled, std::string argument = {}) {
    AppCommandItem out;
    out.menu = menu;
    out.group = group;
    out.target = target;
    out.command = std::move(command);
    out.argument = std::move(argument);
    out.title = std::move(title);
    out.key = key;
    out.isEnabled = enabled;
    return out;
}

// Menu and group come from the caller, not from the viewer's item, so a viewer command can be
// placed in File or View among rows of other targets.
AppCommandItem fromViewer(const ViewerMenuItem& viewerItem, AppMenu menu, int group) {
    AppCommandItem out;
    out.menu = menu;
    out.group = group;
    out.target = Target::viewer;
    out.command = viewerMenuCommandName(viewerItem.command);
    // Only these three commands pass their number on, as decimal text. For the others the argument
    // stays empty, which means none, whatever number the viewer's item holds.
    if (viewerItem.command == ViewerMenuCommand::openAnalysis ||
        viewerItem.command == ViewerMenuCommand::scrollRowsUp ||
        viewerItem.command == ViewerMenuCommand::scrollRowsDown)
        out.argument = std::to_string(viewerItem.argument);
    out.title = viewerItem.title;
    out.key = viewerItem.shortcut;
    out.isPlainKey = viewerItem.isPlainKey;
    out.isEnabled = viewerItem.isEnabled;
    return out;
}

// The command must occur in `items`, since the search result is dereferenced directly. The
// reference points into that vector and is valid only while the vector lives unchanged; the first
// match wins.
const ViewerMenuItem& viewerItem(const std::vector<ViewerMenuItem>& items, ViewerMenuCommand command) {
    return *std::find_if(items.begin(), items.end(),
                         [command](const ViewerMenuItem& i) { return i.command == command; });
}

// Indexed by tab number minus 2, so the size has to match the loop over tabs 2 to 9 below. Ctrl+1
// is absent because Home has a row of its own.
constexpr std::array<std::string_view, 8> tabKeys = {"Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5",
                                                     "Ctrl+6", "Ctrl+7", "Ctrl+8", "Ctrl+9"};

}  // namespace

std::string_view appMenuTitle(AppMenu menu) {
    switch (menu) {
        case AppMenu::file:
            return "File";
        case AppMenu::view:
            return "View";
        case AppMenu::go:
            return "Go";
        case AppMenu::viewer:
            return "Viewer";
        case AppMenu::help:
            return "Help";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, compilers
    // can warn when a new menu has no title.
    return {};
}

std::vector<AppCommandItem> appCommandItems(const AppCommandState& state) {
    const auto& ws = state.workspace;
    const bool hasWorkspace = ws.has_value();
    // Without a workspace the flags are those of a default CommandAvailability and the tab count
    // is 0, so the rows below need no null checks of their own.
    const workspace::CommandAvailability offered = ws ? ws->availability : workspace::CommandAvailability{};
    const int tabCount = ws ? ws->tabCount : 0;
    const auto viewerItems = viewerMenuItems(state.viewer);
    const bool viewerCloses = state.viewer && state.viewer->hasClose;

    std::vector<AppCommandItem> items;
    const auto add = [&items](AppCommandItem i) { items.push_back(std::move(i)); };

    // File: Import first (never disabled: with no window of the workspace, the root's picker
    // takes it), Settings and Quit last.
    add(item(AppMenu::file, 1, Target::app, "import", "Import\u2026", "Ctrl+O", true));
    add(item(AppMenu::file, 1, Target::workspace, "newPatient", "New Subject", "Alt+Ctrl+N", hasWorkspace));
    {
        // One row serves both kinds of close. Title, key and group are the same either way, while
        // target, name and enabled state are replaced: a viewer with its own close takes it and
        // the row is on, otherwise it becomes the workspace's closeTab and follows that command's
        // availability.
        auto close = fromViewer(viewerItem(viewerItems, ViewerMenuCommand::close), AppMenu::file, 2);
        close.target = viewerCloses ? Target::viewer : Target::workspace;
        close.command = viewerCloses ? "close" : "closeTab";
        close.isEnabled = viewerCloses || offered.closeTab;
        add(std::move(close));
    }
    add(fromViewer(viewerItem(viewerItems, ViewerMenuCommand::printCurrentView), AppMenu::file, 2));
    add(item(AppMenu::file, 3, Target::workspace, "showSection", "Settings\u2026", "Ctrl+,", hasWorkspace,
             "Settings"));
    add(item(AppMenu::file, 3, Target::app, "quit", "Quit", "Ctrl+Q", true));

    // View.
    add(item(AppMenu::view, 1, Target::workspace, "toggleSidebar", "Show or Hide Sidebar", "Meta+Ctrl+S",
             offered.toggleSidebar));
    add(item(AppMenu::view, 1, Target::workspace, "toggleInspector", "Show or Hide Inspector", "Alt+Ctrl+I",
             offered.toggleInspector));
    add(fromViewer(viewerItem(viewerItems, ViewerMenuCommand::toggleControls), AppMenu::view, 1));
    {
        // Being a submenu, this row carries no recording; its entries are built separately by
        // appCompareEntries.
        auto compare = item(AppMenu::view, 2, Target::viewer, "compareWith", "Compare Side by Side", {},
                            viewerMenuCompareEnabled(state.viewer));
        compare.isSubmenu = true;
        add(std::move(compare));
    }
    add(item(AppMenu::view, 2, Target::workspace, "endComparison", "End Comparison", {},
             offered.endComparison));

    // Go: Home and the tabs after it reach the first nine entries of the tab order.
    add(item(AppMenu::go, 1, Target::workspace, "showHome", "Home", "Ctrl+1", hasWorkspace));
    // Tab numbers in titles and keys count from 1, the argument from 0 with Home at 0. For n = 5
    // the row is "Tab 5" with tabKeys[3], "Ctrl+5", and argument "4", enabled from five tabs up.
    // Rows for tabs that are not open are still added, disabled, so the menu keeps its length.
    for (int n = 2; n <= 9; ++n)
        add(item(AppMenu::go, 1, Target::workspace, "selectTab", "Tab " + std::to_string(n),
                 tabKeys[static_cast<std::size_t>(n - 2)], tabCount >= n, std::to_string(n - 1)));
    // With a single tab there is no other to move to, so both directions need at least two.
    add(item(AppMenu::go, 2, Target::workspace, "nextTab", "Next Tab", "Ctrl+Tab", tabCount >= 2));
    add(item(AppMenu::go, 2, Target::workspace, "previousTab", "Previous Tab", "Shift+Ctrl+Tab",
             tabCount >= 2));
    add(item(AppMenu::go, 3, Target::workspace, "showSection", "Library", "Shift+Ctrl+L", hasWorkspace,
             "Library"));
    add(item(AppMenu::go, 3, Target::workspace, "showSection", "Analysis", {}, hasWorkspace, "Analysis"));
    add(item(AppMenu::go, 3, Target::workspace, "showSection", "Workspace", {}, hasWorkspace, "Workspace"));
    // Same command and argument as the Help menu's guide row. The key is given only there, so it
    // belongs to one row.
    add(item(AppMenu::go, 3, Target::workspace, "showSection", "User Guide", {}, hasWorkspace, "User Guide"));

    // Viewer: the viewer's own table.
    for (const auto& v : viewerItems)
        if (v.menu == ViewerMenu::viewer) add(fromViewer(v, AppMenu::viewer, v.group));

    // Help. The User Guide's key is Ctrl+? as the keyboard delivers it: "?" comes with Shift.
    add(item(AppMenu::help, 1, Target::workspace, "showSection", "EEG Nevoscan User Guide", "Shift+Ctrl+?",
             hasWorkspace, "User Guide"));
    add(item(AppMenu::help, 1, Target::workspace, "showShortcuts", "Keyboard Shortcuts", "Ctrl+/",
             hasWorkspace));
    add(item(AppMenu::help, 2, Target::app, "checkForUpdates", "Check for Updates\u2026", {}, true));
    return items;
}

std::vector<AppCompareEntry> appCompareEntries(const std::vector<Recording>& library) {
    std::vector<AppCompareEntry> entries;
    // Choice and order of the recordings come from compareSubmenuRecordings; this only reduces
    // each to its id and title.
    for (const auto& recording : workspace::compareSubmenuRecordings(library))
        entries.push_back({recording.id, recording.displayName});
    return entries;
}

// Modifiers are collected as flags, so their order and repeats vanish: "Shift+Ctrl+p" and
// "Ctrl+Shift+P" both give "Ctrl+Shift+P". Modifier names must match in case. An unknown prefix
// ends the scan and stays in the key text, and empty input gives an empty result.
std::string canonicalKey(std::string_view portable) {
    bool meta = false, ctrl = false, alt = false, shift = false;
    std::string_view rest = portable;
    // The last "+" separates the key, unless the key itself is "+".
    while (true) {
        const auto plus = rest.find('+');
        // A "+" at the very end is the key and not a separator. In "Ctrl++" the first one splits
        // off Ctrl, then the remaining "+" stops the loop and is kept as the key.
        if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
        const auto part = rest.substr(0, plus);
        if (part == "Meta")
            meta = true;
        else if (part == "Ctrl")
            ctrl = true;
        else if (part == "Alt")
            alt = true;
        else if (part == "Shift")
            shift = true;
        else
            break;
        rest.remove_prefix(plus + 1);
    }
    std::string key(rest);
    // Only one-character keys are folded to upper case; names such as "PgUp" keep their spelling.
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    std::string out;
    if (meta) out += "Meta+";
    if (ctrl) out += "Ctrl+";
    if (alt) out += "Alt+";
    if (shift) out += "Shift+";
    return out + key;
}

// These texts are not derived from appCommandItems, so a key changed there has to be changed here
// too. A row lists its keys in the order its action names them, and adding or removing rows can
// move the column split in shortcutCardColumns.
const std::vector<ShortcutCardGroup>& shortcutCardGroups() {
    using K = ShortcutCardKey;
    static const std::vector<ShortcutCardGroup> groups = {
        {"Library and tabs",
         {
             {"Import", {K{"Ctrl+O", {}}}},
             {"New Subject", {K{"Alt+Ctrl+N", {}}}},
             {"Home, then the open tabs", {K{"Ctrl+1", "Ctrl+9"}}},
             {"Next tab, previous tab", {K{"Ctrl+Tab", {}}, K{"Shift+Ctrl+Tab", {}}}},
             {"Close the tab", {K{"Ctrl+W", {}}}},
             {"Library", {K{"Shift+Ctrl+L", {}}}},
             {"Settings", {K{"Ctrl+,", {}}}},
             {"Show or hide the sidebar", {K{"Meta+Ctrl+S", {}}}},
             {"Show or hide the inspector", {K{"Alt+Ctrl+I", {}}}},
             {"Keyboard Shortcuts", {K{"Ctrl+/", {}}}},
         }},
        {"User Guide",
         {
             {"Open the User Guide", {K{"Shift+Ctrl+?", {}}}},
             {"Search the User Guide", {K{"Ctrl+F", {}}}},
         }},
        {"Moving through a recording",
         {
             {"Previous or next page", {K{"PgUp", {}}, K{"PgDown", {}}}},
             {"Step back, step forward", {K{"Left", {}}, K{"Right", {}}}},
             {"Start, end", {K{"Home", {}}, K{"End", {}}}},
             {"Go to a time or an annotation", {K{"Ctrl+J", {}}}},
             {"Previous or next annotation", {K{"Ctrl+[", {}}, K{"Ctrl+]", {}}}},
             {"Automatic paging, start and stop", {K{"Space", {}}}},
             {"Scroll the rows", {K{"Up", {}}, K{"Down", {}}}},
         }},
        {"Zoom",
         {
             {"Shorter or longer time window", {K{"Ctrl+=", {}}, K{"Ctrl+-", {}}}},
             {"10 second window", {K{"Ctrl+0", {}}}},
             {"Larger or smaller traces", {K{"Alt+Ctrl+=", {}}, K{"Alt+Ctrl+-", {}}}},
             {"Taller or shorter rows", {K{"Meta+Ctrl+=", {}}, K{"Meta+Ctrl+-", {}}}},
             {"Automatic row height", {K{"Meta+Ctrl+0", {}}}},
             {"Zoom to Area", {K{"Alt+Ctrl+Z", {}}}},
             {"Zoom Back", {K{"Shift+Ctrl+Backspace", {}}}},
         }},
        {"Rows and tools",
         {
             {"Select all rows", {K{"Alt+Ctrl+A", {}}}},
             {"Deselect rows", {K{"Ctrl+D", {}}}},
             {"Open selected rows in a tab", {K{"Alt+Ctrl+T", {}}}},
             {"Print the window on screen", {K{"Ctrl+P", {}}}},
             {"Switch polarity", {K{"Shift+Ctrl+P", {}}}},
             {"Reference ruler", {K{"Shift+Ctrl+R", {}}}},
             {"Two-point caliper", {K{"Shift+Ctrl+K", {}}}},
             {"Electrode Map", {K{"Shift+Ctrl+E", {}}}},
             {"Hide or show toolbar and time axis", {K{"Shift+Ctrl+T", {}}}},
         }},
        {"Panels",
         {
             {"Annotations", {K{"Shift+Ctrl+A", {}}}},
             {"New annotation at the red line", {K{"Shift+Ctrl+N", {}}}},
             {"Annotation mode, on and off", {K{"Meta+Ctrl+A", {}}}},
             {"Drawing mode, on and off", {K{"Meta+Ctrl+D", {}}}},
             {"Channels", {K{"Shift+Ctrl+C", {}}}},
             {"Montage", {K{"Shift+Ctrl+M", {}}}},
             {"Filter", {K{"Shift+Ctrl+F", {}}}},
             {"Recording Details", {K{"Ctrl+I", {}}}},
             {"Export Current View", {K{"Ctrl+E", {}}}},
         }},
        {"Analysis of the selected rows, in a tab",
         {
             {"Power Spectral Analysis", {K{"Alt+Ctrl+1", {}}}},
             {"Spectrogram", {K{"Alt+Ctrl+2", {}}}},
             {"Band Power Timeline", {K{"Alt+Ctrl+3", {}}}},
             {"Recording Overview", {K{"Alt+Ctrl+4", {}}}},
         }},
    };
    return groups;
}

// These rows are not counted in the column weights.
const std::vector<ShortcutCardGesture>& shortcutCardGestures() {
    static const std::vector<ShortcutCardGesture> gestures = {
        {"Open a recording in a tab", "Double-click"},
        {"Pin, star, move or delete a recording", "Right-click"},
        {"File a recording under a subject", "Drag"},
        {"Add an annotation where the pointer is", "Right-click"},
        {"Add several annotations", "Tag button, then click"},
        {"Analyse, recolour or resize the selected rows", "Right-click a selected row"},
        {"Compare a recording with another", "Right-click its tab"},
        {"Move in time, or scroll the rows", "Two-finger scroll"},
        {"Change the window length", "Pinch"},
    };
    return gestures;
}

// Returns indices into shortcutCardGroups, in order, so reading the first column and then the
// second gives the original sequence.
std::vector<std::vector<std::size_t>> shortcutCardColumns(double width) {
    const auto& groups = shortcutCardGroups();
    std::vector<std::vector<std::size_t>> columns(1);
    // Written as a negation so that NaN also lands in the single column.
    if (!(width >= 640)) {
        for (std::size_t i = 0; i < groups.size(); ++i) columns[0].push_back(i);
        return columns;
    }
    std::size_t total = 0;
    // The 2 added to each group's rows makes a short group weigh more than its rows alone.
    for (const auto& g : groups) total += g.rows.size() + 2;
    columns.emplace_back();
    std::size_t running = 0;
    bool second = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        // Tested before the group is added, so the group that crosses the half stays in the first
        // column. The weights are 12, 4, 9, 9, 11, 11 and 6, 62 in total: at 25 the fourth group
        // still fits (50 < 62) and brings the sum to 34, so the fifth starts the second column.
        // Doubling the sum avoids the rounding of total / 2 for odd totals.
        if (!second && 2 * running < total) {
            columns[0].push_back(i);
            running += groups[i].rows.size() + 2;
        } else {
            // Once set, all later groups follow into the second column, which keeps the order
            // unbroken.
            second = true;
            columns[1].push_back(i);
        }
    }
    return columns;
}

}  // namespace nevo::app
