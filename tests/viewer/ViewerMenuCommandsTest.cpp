/*
 * Checks the menu list built from a viewer's ViewerCommandFlags. viewerMenuItems returns a
 * snapshot: titles and enabled states are worked out from the flags passed in, so a changed flag
 * shows only after another call. Without flags there is no focused viewer, and the items stay
 * listed but disabled, except for closing the tab. Most checks look an item up by its command
 * through find, so they do not depend on its position.
 */
#include "viewer/ViewerMenuCommands.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace nevo {
namespace {

// The argument is compared only for openAnalysis, which has several items told apart by it. The
// result refers into `items`, so keep the vector in a variable and look the item up again after
// reassigning it. A missing item throws, which GoogleTest reports as a failure of the running
// test.
const ViewerMenuItem& find(const std::vector<ViewerMenuItem>& items, ViewerMenuCommand command,
                           std::int64_t argument = 0) {
    for (const auto& item : items)
        if (item.command == command &&
            (command != ViewerMenuCommand::openAnalysis || item.argument == argument))
            return item;
    throw std::runtime_error("no such item");
}

TEST(ViewerMenuCommandsTest, NothingButCloseWithoutAFocusedViewer) {
    const auto items = viewerMenuItems(std::nullopt);
    for (const auto& item : items) {
        if (item.command == ViewerMenuCommand::close) {
            EXPECT_TRUE(item.isEnabled);
            EXPECT_EQ(item.title, "Close Tab");
        } else {
            EXPECT_FALSE(item.isEnabled) << item.title;
        }
    }
    EXPECT_EQ(find(items, ViewerMenuCommand::printCurrentView).menu, ViewerMenu::file);
    EXPECT_FALSE(viewerMenuCompareEnabled(std::nullopt));
}

TEST(ViewerMenuCommandsTest, GuardsTitlesAndClose) {
    ViewerCommandFlags flags;
    flags.hasClose = true;  // a viewer outside the workspace
    flags.isAutoPaging = true;
    flags.isZoomAreaArmed = true;
    auto items = viewerMenuItems(flags);
    EXPECT_EQ(find(items, ViewerMenuCommand::close).title, "Close Viewer");
    EXPECT_EQ(find(items, ViewerMenuCommand::toggleAutoPaging).title, "Stop Paging");
    EXPECT_EQ(find(items, ViewerMenuCommand::toggleZoomArea).title, "Cancel Zoom to Area");
    EXPECT_EQ(find(items, ViewerMenuCommand::toggleDrawingMode).title, "Draw on the Traces");
    // Passing flags at all is enough to enable paging and printing; none of the flags set above is
    // about them.
    EXPECT_TRUE(find(items, ViewerMenuCommand::pageForward).isEnabled);
    EXPECT_TRUE(find(items, ViewerMenuCommand::printCurrentView).isEnabled);
    // Outside the workspace: no taller or shorter rows, no zoom back, nothing selected.
    for (const auto command :
         {ViewerMenuCommand::zoomRowsIn, ViewerMenuCommand::zoomRowsOut, ViewerMenuCommand::zoomBack,
          ViewerMenuCommand::deselectRows, ViewerMenuCommand::openSelectedRows})
        EXPECT_FALSE(find(items, command).isEnabled) << find(items, command).title;

    flags.hasSelectedRows = true;
    flags.canZoomBack = true;
    items = viewerMenuItems(flags);
    EXPECT_TRUE(find(items, ViewerMenuCommand::deselectRows).isEnabled);
    EXPECT_TRUE(find(items, ViewerMenuCommand::zoomBack).isEnabled);
    // The two flags just set have no say over row height, so this item stays disabled.
    EXPECT_FALSE(find(items, ViewerMenuCommand::zoomRowsIn).isEnabled);
}

TEST(ViewerMenuCommandsTest, ShortcutsAndGroups) {
    const auto items = viewerMenuItems(ViewerCommandFlags{});
    struct Case {
        ViewerMenuCommand command;
        std::int64_t argument;
        const char* shortcut;
        bool plain;
    };
    // Arguments count from 0 and the digits from 1, so argument 2 gets Alt+Ctrl+3. The last value
    // tells a key used without modifiers, such as Space or PgUp, from a combination.
    for (const Case& c : {Case{ViewerMenuCommand::pageBackward, 0, "PgUp", true},
                          Case{ViewerMenuCommand::toggleAutoPaging, 0, "Space", true},
                          Case{ViewerMenuCommand::zoomOut, 0, "Ctrl+-", false},
                          Case{ViewerMenuCommand::zoomRowsIn, 0, "Meta+Ctrl+=", false},
                          Case{ViewerMenuCommand::zoomBack, 0, "Shift+Ctrl+Backspace", false},
                          Case{ViewerMenuCommand::toggleAnnotationMode, 0, "Meta+Ctrl+A", false},
                          Case{ViewerMenuCommand::openAnalysis, 2, "Alt+Ctrl+3", false},
                          Case{ViewerMenuCommand::nextAnnotation, 0, "Ctrl+]", false}}) {
        const auto& item = find(items, c.command, c.argument);
        EXPECT_EQ(item.shortcut, c.shortcut) << item.title;
        EXPECT_EQ(item.isPlainKey, c.plain) << item.title;
    }
    // No two items share a shortcut.
    std::set<std::string> seen;
    for (const auto& item : items) {
        // Items without a shortcut share the same empty text and would otherwise count as
        // duplicates.
        if (item.shortcut.empty()) continue;
        EXPECT_TRUE(seen.insert(std::string(item.shortcut)).second) << item.shortcut;
    }
    // The analysis group in its order.
    std::vector<std::string> analyses;
    // The group number is tested together with the menu, so a group 6 in another menu would not
    // slip into the list.
    for (const auto& item : items)
        if (item.group == 6 && item.menu == ViewerMenu::viewer) analyses.push_back(item.title);
    EXPECT_EQ(analyses, (std::vector<std::string>{"Power Spectral Analysis", "Spectrogram",
                                                  "Band Power Timeline", "Recording Overview"}));
}

}  // namespace
}  // namespace nevo
