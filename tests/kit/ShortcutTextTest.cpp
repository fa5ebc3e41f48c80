// The words a shortcut is shown in on this desktop: Meta is the Super key, the modifiers in the
// order the desktop's own texts give them.

#include <gtest/gtest.h>

#include "kit/ShortcutText.h"

using namespace nevo::kit;

TEST(ShortcutText, MetaIsTheSuperKey) {
    struct Case {
        const char* keys;
        const char* shown;
    };
    for (const Case& c : {Case{"Meta+Ctrl+S", "Super+Ctrl+S"}, Case{"Meta+Ctrl+A, B", "Super+Ctrl+A, B"},
                          Case{"Ctrl+Meta+=", "Ctrl+Super+="}, Case{"Meta", "Super"},
                          Case{"Ctrl++", "Ctrl++"}, Case{"Ctrl+,", "Ctrl+,"}, Case{"Metadata", "Metadata"},
                          Case{"Shift+Ctrl+Backspace", "Shift+Ctrl+Backspace"}, Case{"", ""}})
        EXPECT_EQ(withSuperKey(c.keys), c.shown) << c.keys;
    for (const Case& c : {Case{"Ctrl+Meta+0", "Super+Ctrl+0"}, Case{"Ctrl+Alt+Shift+S", "Ctrl+Alt+Shift+S"},
                          Case{"Shift+Ctrl+F", "Ctrl+Shift+F"},
                          Case{"Alt+Meta+Ctrl+Shift+K", "Super+Ctrl+Alt+Shift+K"}, Case{"Ctrl+-", "Ctrl+-"},
                          Case{"Ctrl++", "Ctrl++"}, Case{"Return", "Return"}, Case{"Meta", "Super"}})
        EXPECT_EQ(shownShortcutText(c.keys), c.shown) << c.keys;
}
