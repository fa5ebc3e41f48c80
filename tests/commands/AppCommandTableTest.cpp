// The menu bar's table: titles and enabling for what the window in front publishes, the compare
// submenu, the keymap and the shortcut card's groups.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "commands/AppCommandTable.h"

namespace nevo::app {
namespace {

using workspace::SelectedTabCase;

// Returns the first item with this title, so a repeated title is only checked at its first place.
// A miss records a non-fatal failure and hands back an empty static item, which lets the caller's
// next expectations run without a dangling reference. A hit points into `items`, so the reference
// is no longer valid once that vector is assigned again.
const AppCommandItem& find(const std::vector<AppCommandItem>& items, std::string_view title) {
    for (const auto& i : items)
        if (i.title == title) return i;
    static const AppCommandItem none;
    ADD_FAILURE() << "no item " << title;
    return none;
}

// Collects into a set, which drops order and repeats: callers compare which titles are on, not
// where they stand in the menu.
std::set<std::string> enabledTitles(const std::vector<AppCommandItem>& items, AppMenu menu) {
    std::set<std::string> out;
    for (const auto& i : items)
        if (i.menu == menu && i.isEnabled) out.insert(i.title);
    return out;
}

// `tabCount` includes Home, so 1 means Home alone and 4 means three tabs beside it. Leaving out
// `viewer` stands for a window that publishes no viewer flags.
AppCommandState window(SelectedTabCase selected, int tabCount,
                       std::optional<ViewerCommandFlags> viewer = {}) {
    return {WorkspaceCommandState{workspace::commandAvailability(selected), tabCount}, viewer};
}

// The flags of a viewer in a normal tab: defaults plus the right to start a comparison. The tests
// build a bare ViewerCommandFlags where comparing must be off.
ViewerCommandFlags tabViewer() {
    ViewerCommandFlags flags;
    flags.canCompare = true;
    return flags;
}

TEST(AppCommandTable, MenusInOrderFileFromImportToQuitHelpEndsWithUpdates) {
    const auto items = appCommandItems({});
    // A menu is added only when it differs from the one before, so items of one menu must lie side
    // by side. If a View item slipped in among the Go items, View would appear twice and the
    // comparison would fail.
    std::vector<AppMenu> menus;
    for (const auto& i : items)
        if (menus.empty() || menus.back() != i.menu) menus.push_back(i.menu);
    EXPECT_EQ(menus, (std::vector<AppMenu>{AppMenu::file, AppMenu::view, AppMenu::go, AppMenu::viewer,
                                           AppMenu::help}));
    std::vector<std::string> file;
    for (const auto& i : items)
        if (i.menu == AppMenu::file) file.push_back(i.title);
    EXPECT_EQ(file, (std::vector<std::string>{"Import\u2026", "New Subject", "Close Tab", "Print\u2026",
                                              "Settings\u2026", "Quit"}));
    EXPECT_EQ(items.back().title, "Check for Updates\u2026");
    // The Viewer menu is the viewer's table: its 42 items in their groups.
    std::size_t viewerCount = 0;
    // Each comparison adds 0 or 1, which makes the sum the number of Viewer items.
    for (const auto& i : items) viewerCount += i.menu == AppMenu::viewer;
    EXPECT_EQ(viewerCount, 42u);
}

TEST(AppCommandTable, WithoutTheWorkspaceOnlyImportQuitAndUpdatesAreOn) {
    const auto items = appCommandItems({});
    std::set<std::string> on;
    for (const auto& i : items)
        if (i.isEnabled) on.insert(i.title);
    EXPECT_EQ(on, (std::set<std::string>{"Import\u2026", "Quit", "Check for Updates\u2026"}));
    // Items that are off still carry their key and menu, so these lookups work with no window
    // state at all. Without a viewer the toolbar item takes its "Hide" title.
    EXPECT_EQ(find(items, "Close Tab").key, "Ctrl+W");
    EXPECT_TRUE(find(items, "Hide Toolbar and Timeline").menu == AppMenu::view);
    EXPECT_EQ(find(items, "Page Forward Automatically").key, "Space");
    EXPECT_EQ(find(items, "Zoom to Area").menu, AppMenu::viewer);
}

TEST(AppCommandTable, HomeAloneAndThreeTabsBesideIt) {
    // Home is the only tab, so the Go menu offers its pages but no tab stepping and no numbered
    // tab.
    auto items = appCommandItems(window(SelectedTabCase::home, 1));
    EXPECT_EQ(enabledTitles(items, AppMenu::go),
              (std::set<std::string>{"Home", "Library", "Analysis", "Workspace", "User Guide"}));
    EXPECT_EQ(enabledTitles(items, AppMenu::view), (std::set<std::string>{"Show or Hide Sidebar"}));
    EXPECT_EQ(enabledTitles(items, AppMenu::file),
              (std::set<std::string>{"Import\u2026", "New Subject", "Settings\u2026", "Quit"}));
    EXPECT_EQ(
        enabledTitles(items, AppMenu::help),
        (std::set<std::string>{"EEG Nevoscan User Guide", "Keyboard Shortcuts", "Check for Updates\u2026"}));
    EXPECT_TRUE(enabledTitles(items, AppMenu::viewer).empty());

    // Four tabs in all: Tab 2 to Tab 4 are on, while Tab 5 to Tab 9 stay in the table switched
    // off.
    items = appCommandItems(window(SelectedTabCase::recording, 4, tabViewer()));
    for (int n = 2; n <= 9; ++n) {
        const auto& tab = find(items, "Tab " + std::to_string(n));
        EXPECT_EQ(tab.isEnabled, n <= 4) << n;
        EXPECT_EQ(tab.key, "Ctrl+" + std::to_string(n));
        // The argument is a position counted from zero with Home at 0, so Tab 2 carries "1" and
        // Tab 9 carries "8".
        EXPECT_EQ(tab.argument, std::to_string(n - 1));  // Ctrl+4: the third tab after Home
    }
    EXPECT_TRUE(find(items, "Next Tab").isEnabled);
    EXPECT_TRUE(find(items, "Previous Tab").isEnabled);
}

TEST(AppCommandTable, RecordingComparisonAndPresentedViewerTabs) {
    auto items = appCommandItems(window(SelectedTabCase::recording, 2, tabViewer()));
    // `close` refers into `items` and must be read before `items` is assigned the comparison tab's
    // table below.
    const auto& close = find(items, "Close Tab");
    EXPECT_TRUE(close.isEnabled);
    EXPECT_EQ(close.target, AppCommandTarget::workspace);
    EXPECT_EQ(close.command, "closeTab");
    EXPECT_TRUE(find(items, "Print\u2026").isEnabled);
    EXPECT_TRUE(find(items, "Hide Toolbar and Timeline").isEnabled);
    EXPECT_FALSE(find(items, "Show or Hide Sidebar").isEnabled);
    EXPECT_TRUE(find(items, "Show or Hide Inspector").isEnabled);
    EXPECT_TRUE(find(items, "Compare Side by Side").isEnabled);
    EXPECT_FALSE(find(items, "End Comparison").isEnabled);
    EXPECT_TRUE(find(items, "Next Page").isEnabled);

    // A comparison tab: its active pane publishes a viewer that cannot compare again.
    ViewerCommandFlags pane;
    // Hidden controls change the item's title from "Hide" to "Show", so finding it under the new
    // title further down is itself part of the check.
    pane.areControlsVisible = false;
    items = appCommandItems(window(SelectedTabCase::compare, 3, pane));
    EXPECT_TRUE(find(items, "End Comparison").isEnabled);
    EXPECT_FALSE(find(items, "Show or Hide Inspector").isEnabled);
    EXPECT_FALSE(find(items, "Compare Side by Side").isEnabled);
    EXPECT_EQ(find(items, "Close Tab").command, "closeTab");
    EXPECT_TRUE(find(items, "Show Toolbar and Timeline").isEnabled);

    // A viewer with its own close wins Ctrl+W over the workspace's Close Tab.
    ViewerCommandFlags presented;
    // `hasClose` turns the close item into "Close Viewer", aimed at the viewer with the command
    // "close", where the plain tab above had "closeTab" aimed at the workspace.
    presented.hasClose = true;
    items = appCommandItems(window(SelectedTabCase::recording, 2, presented));
    const auto& own = find(items, "Close Viewer");
    EXPECT_TRUE(own.isEnabled);
    EXPECT_EQ(own.target, AppCommandTarget::viewer);
    EXPECT_EQ(own.command, "close");
    EXPECT_EQ(own.key, "Ctrl+W");
}

TEST(AppCommandTable, CompareSubmenuListsTheFifteenNewestUnfiltered) {
    std::vector<Recording> library;
    for (int i = 0; i < 20; ++i) {
        Recording r;
        r.id = Uuid::random();
        r.displayName = "Run " + std::to_string(i);
        // Import times rise by a minute with `i`, so the newest recording is the last one in the
        // library and the result has to be sorted, not just cut.
        r.importedAt = Timestamp::fromUnixSeconds(1'700'000'000 + i * 60);
        library.push_back(r);
    }
    library[18].importedAt = library[19].importedAt;  // a tie goes by name
    // "A" sorts before "Run 19", which puts this one first in the tie. The angle brackets must
    // come through unchanged in the entry's title.
    library[18].displayName = "A <b>tie</b>";
    const auto entries = appCompareEntries(library);
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries[0].title, "A <b>tie</b>");
    EXPECT_EQ(entries[1].title, "Run 19");
    // After the tied pair the order is Run 17, Run 16 and so on: place 2 holds Run 17, so place 14
    // holds Run 5, and Run 0 to Run 4 are cut.
    EXPECT_EQ(entries[14].title, "Run 5");
    EXPECT_TRUE(appCompareEntries({}).empty());
}

TEST(AppCommandTable, EveryKeyBelongsToOneItemAndTheCardShowsTableKeys) {
    ViewerCommandFlags all = tabViewer();
    const auto items = appCommandItems(window(SelectedTabCase::recording, 9, all));
    std::map<std::string, std::string> owner;
    for (const auto& i : items) {
        if (i.key.empty()) continue;
        // Keys are compared in canonical form, so two items clash even when they spell the same
        // shortcut with modifiers in a different order.
        const auto key = canonicalKey(i.key);
        // `emplace` leaves the first owner in place when the key is taken, which lets the message
        // name both items.
        EXPECT_TRUE(owner.emplace(key, i.title).second) << key << ": " << owner[key] << " and " << i.title;
        // Shift does not count here: a key is plain when it has none of Ctrl, Alt and Meta, so
        // Space is plain and Ctrl+W is not.
        EXPECT_EQ(i.isPlainKey, key.find("Ctrl+") == std::string::npos &&
                                    key.find("Alt+") == std::string::npos &&
                                    key.find("Meta+") == std::string::npos)
            << key;
    }
    // X servers take Ctrl+Alt+Backspace for themselves.
    EXPECT_FALSE(owner.count("Ctrl+Alt+Backspace"));
    // `at` throws when the key has no owner, which fails the test instead of adding an empty entry
    // as `[]` would.
    EXPECT_EQ(owner.at("Ctrl+Shift+Backspace"), "Zoom Back");
    EXPECT_EQ(owner.at("Ctrl+Shift+?"), "EEG Nevoscan User Guide");
    EXPECT_EQ(owner.at("Ctrl+Tab"), "Next Tab");

    // The card shows keys of the table only, but for the guide's own search field.
    std::size_t rows = 0;
    for (const auto& group : shortcutCardGroups()) {
        for (const auto& row : group.rows) {
            ++rows;
            for (const auto& key : row.keys) {
                if (key.portable == "Ctrl+F") continue;
                EXPECT_TRUE(owner.count(canonicalKey(key.portable))) << row.action << " " << key.portable;
                // A row may show a range of keys. Its two ends are looked up in the table; the
                // keys between them are not.
                if (!key.rangeEnd.empty()) {
                    EXPECT_TRUE(owner.count(canonicalKey(key.rangeEnd)));
                }
            }
        }
    }
    // Counts the rows of all groups together, so adding or dropping a card row means changing this
    // number too.
    EXPECT_EQ(rows, 48u);
}

TEST(AppCommandTable, CanonicalKeysAgreeAcrossSpellings) {
    EXPECT_EQ(canonicalKey("Alt+Ctrl+a"), canonicalKey("Ctrl+Alt+A"));
    EXPECT_EQ(canonicalKey("Shift+Ctrl+Tab"), "Ctrl+Shift+Tab");
    // Here the plus sign is the key itself, so splitting the text at each "+" must not lose it.
    EXPECT_EQ(canonicalKey("Ctrl++"), "Ctrl++");
    EXPECT_EQ(canonicalKey("Meta+Ctrl+="), "Meta+Ctrl+=");
    EXPECT_EQ(canonicalKey("PgUp"), "PgUp");
}

TEST(AppCommandTable, CardColumnsSplitFourAndThreeFrom640) {
    // The numbers are positions of the card's seven groups. Any width below 640 gives one column,
    // 0 included, and 640 itself already gives two.
    EXPECT_EQ(shortcutCardColumns(0), (std::vector<std::vector<std::size_t>>{{0, 1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(shortcutCardColumns(639), (std::vector<std::vector<std::size_t>>{{0, 1, 2, 3, 4, 5, 6}}));
    EXPECT_EQ(shortcutCardColumns(640), (std::vector<std::vector<std::size_t>>{{0, 1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(shortcutCardGestures().size(), 9u);
    EXPECT_EQ(shortcutCardGestures()[2].action, "File a recording under a subject");
}

}  // namespace
}  // namespace nevo::app
