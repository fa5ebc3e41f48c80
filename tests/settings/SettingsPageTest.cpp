// The Settings page's rules: the keyboard rows name only keys the menu bar answers, and the
// column rule's edge at 700 points.

#include <gtest/gtest.h>

#include <algorithm>

#include "commands/AppCommandTable.h"
#include "settings/SettingsPage.h"

using namespace nevo::app;

TEST(SettingsPage, everyKeyboardRowNamesKeysOfTheMenuBar) {
    const auto card = shortcutCardKeys();
    for (const auto& row : settingsShortcutRows()) {
        ASSERT_FALSE(row.keys.empty()) << row.action;
        for (const auto key : row.keys) {
            const bool known = std::any_of(card.begin(), card.end(), [&](std::string_view k) {
                return canonicalKey(k) == canonicalKey(key);
            });
            EXPECT_TRUE(known) << row.action << ": " << key;
        }
        EXPECT_EQ(row.keys.size() > 1, !row.joiner.empty()) << row.action;
    }
    EXPECT_EQ(settingsShortcutRows().size(), 10u);
}

TEST(SettingsPage, twoColumnsBeforeMeasuringAndFrom700Points) {
    struct Case {
        double width;
        bool two;
    };
    for (const Case c :
         {Case{0, true}, Case{1, false}, Case{699.5, false}, Case{700, true}, Case{1280, true}})
        EXPECT_EQ(settingsUsesTwoColumns(c.width), c.two) << c.width;
}
