#pragma once

// The menu bar as one table (`AppCommandTable`): every command of the File, View, Go, Viewer and
// Help menus in menu order, with its group (items of one group sit between the same dividers),
// its title, its key in portable form and whether it is enabled, computed from what the window
// in front publishes: the workspace's command availability and the front viewer's command
// flags. The Viewer menu and the viewer's File and View items are `viewerMenuItems` itself.
// The keyboard shortcuts card groups the same keys under its own headings. Zoom Back is
// Ctrl+Shift+Backspace, as X servers keep Ctrl+Alt+Backspace.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/recording/Recording.h"
#include "viewer/ViewerCommandFlags.h"
#include "viewer/ViewerMenuCommands.h"
#include "workspace/WorkspaceShellRules.h"

namespace nevo::app {

enum class AppMenu { file, view, go, viewer, help };
inline constexpr AppMenu allAppMenus[] = {AppMenu::file, AppMenu::view, AppMenu::go, AppMenu::viewer,
                                          AppMenu::help};
std::string_view appMenuTitle(AppMenu menu);

// Who carries out a command: the application itself, the window's workspace (the router) or
// the front viewer (its `run`).
enum class AppCommandTarget { app, workspace, viewer };

// What the window in front publishes. No workspace: a window without the workspace shell (every
// item but "Check for Updates…" and "Import…" is off then); no viewer: no viewer tab in front or
// it holds its commands back (a sheet is up, the passive side of a comparison).
struct WorkspaceCommandState {
    workspace::CommandAvailability availability;
    int tabCount = 0;  // tabs in the window's order, Home included
    bool operator==(const WorkspaceCommandState&) const = default;
};
struct AppCommandState {
    std::optional<WorkspaceCommandState> workspace;
    std::optional<ViewerCommandFlags> viewer;
    bool operator==(const AppCommandState&) const = default;
};

struct AppCommandItem {
    AppMenu menu = AppMenu::file;
    int group = 0;
    AppCommandTarget target = AppCommandTarget::app;
    // The command's name: the router's method, the viewer's `run` name, or the application's
    // "import", "settings", "quit" and "checkForUpdates". The close item is "close": the viewer's
    // own close when it has one, else the workspace's closeTab.
    std::string command;
    std::string argument;  // the section, the tab position, the viewer's argument; empty when none
    std::string title;
    std::string_view key;     // QKeySequence portable text; empty when none
    bool isPlainKey = false;  // no Ctrl, Alt or Meta: the viewer's focus scope takes it, not the menu
    bool isEnabled = false;
    bool isSubmenu = false;  // "Compare Side by Side": its entries are the library's recordings
    bool operator==(const AppCommandItem&) const = default;
};

std::vector<AppCommandItem> appCommandItems(const AppCommandState& state);

// The "Compare Side by Side" entries: the 15 most recently imported recordings, unfiltered.
struct AppCompareEntry {
    Uuid recordingID;
    std::string title;  // the display name, shown as plain text
    bool operator==(const AppCompareEntry&) const = default;
};
std::vector<AppCompareEntry> appCompareEntries(const std::vector<Recording>& library);

// A portable key text in one canonical spelling (modifiers as Meta, Ctrl, Alt, Shift, then the
// key), so that two spellings of one key compare equal.
std::string canonicalKey(std::string_view portable);

// The keyboard shortcuts card: its groups in order, each row an action and its keys (portable
// texts, or a text of its own for "⌘1 to ⌘9"-like ranges, which the card shows as one cap).
struct ShortcutCardKey {
    std::string_view portable;  // a key of the table
    std::string_view rangeEnd;  // with `portable`, a range shown as one cap: "Ctrl+1" to "Ctrl+9"
    bool operator==(const ShortcutCardKey&) const = default;
};
struct ShortcutCardRow {
    std::string_view action;
    std::vector<ShortcutCardKey> keys;
    bool operator==(const ShortcutCardRow&) const = default;
};
struct ShortcutCardGroup {
    std::string_view title;
    std::vector<ShortcutCardRow> rows;
    bool operator==(const ShortcutCardGroup&) const = default;
};
const std::vector<ShortcutCardGroup>& shortcutCardGroups();
// The pointer and trackpad rows under the groups: an action and its gesture texts.
struct ShortcutCardGesture {
    std::string action;
    std::string_view gesture;
};
const std::vector<ShortcutCardGesture>& shortcutCardGestures();
// One column under 640 pt (also before the width is known); two from 640, the groups split where
// the running weight (rows + 2 each) first reaches half the total.
std::vector<std::vector<std::size_t>> shortcutCardColumns(double width);

}  // namespace nevo::app
