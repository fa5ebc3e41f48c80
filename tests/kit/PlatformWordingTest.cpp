#include "kit/PlatformWording.h"

#include <gtest/gtest.h>

using nevo::kit::clickWording;
using nevo::kit::platformWording;

TEST(PlatformWording, TouchWordsReadAsPointerWordsOutsideTabletAndPhonePhrases) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Tap the preview to open the Viewer at that place.",
         "Click the preview to open the Viewer at that place."},
        // Already written for the pointer: any "click" keeps the whole text, touch words included.
        {"Open the recording in a tab: double-click it in the Library (double-tap on iPad), or use Open in "
         "Tab on "
         "its page.",
         "Open the recording in a tab: double-click it in the Library (double-tap on iPad), or use Open in "
         "Tab on "
         "its page."},
        {"Tap it, or CLICK it.", "Tap it, or CLICK it."},
        // "On an iPhone" is not followed by a touch word: nothing is protected.
        {"In the Viewer, tap Draw in the side rail. On an iPhone with a notch, Draw is under More › Tools.",
         "In the Viewer, click Draw in the side rail. On an iPhone with a notch, Draw is under More › "
         "Tools."},
        // A touch word with a tablet later in its clause is copied; the rest is rewritten.
        {"Long-press a row on an iPad to rename it. Tap Done.",
         "Long-press a row on an iPad to rename it. Click Done."},
        {"On iPhone, tap the chart. Tapping twice zooms.", "On iPhone, tap the chart. Clicking twice zooms."},
        // Whole words only, the capital kept, the longer forms first.
        {"A taper is not a tap.", "A taper is not a click."},
        {"Double-tap or double-tap; long-pressing, Long-press, tapped, Taps, taps.",
         "Double-click or double-click; clicking and holding, Click and hold, clicked, Clicks, clicks."},
        // Nothing to rewrite.
        {"Choose a montage.", "Choose a montage."},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(platformWording(c.text, true), c.expected) << c.text;
}

TEST(PlatformWording, TheTouchPlatformKeepsEveryText) {
    for (const char* text : {"Tap the preview.", "Long-press a row.", "Double-tap it."})
        EXPECT_EQ(platformWording(text, false), text);
    // The replacements alone protect nothing: every touch word is rewritten.
    EXPECT_EQ(clickWording("Tapping on an iPad"), "Clicking on an iPad");
}
