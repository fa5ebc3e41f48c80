#pragma once

// A point of an article as plain runs and key caps: shortcuts written in words
// ("Option-Shift-Command-F") or with key glyphs ("⇧⌘F", "esc", "Space") become caps.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nevo::guide {

struct RichRun {
    std::string text;  // a plain run's text, or a cap's label in glyphs ("⌥⇧⌘S")
    bool isKey = false;
    std::int32_t start = 0;  // the source range in UTF-16 units
    std::int32_t length = 0;
    bool operator==(const RichRun&) const = default;
};

std::vector<RichRun> richTextRuns(std::string_view text);

// A cap's label as a portable key sequence ("⇧⌘F" -> "Ctrl+Shift+F", "↩" -> "Return"); empty when
// the label names no key the platform has a name for.
std::string portableKeyOfLabel(std::string_view label);

// The text with every cap that has modifiers written as this desktop shows the shortcut
// ("press ⇧⌘F" reads "press Ctrl+Shift+F", "⌃⌘S" "Super+Ctrl+S"), for places that show a point
// as plain text (search snippets, the compact guide). Caps without modifiers ("↩", "esc") and a
// cap whose key has no name stay as written.
std::string shownKeyText(std::string_view text);

// The two research-boundary texts; a point equal to one of them is shown as a note.
bool isResearchBoundaryText(std::string_view text);
extern const std::string_view kResearchBoundaryTexts[2];

}  // namespace nevo::guide
