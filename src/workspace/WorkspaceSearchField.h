#pragma once

// The single-line search box of the wide layout: it only edits the bound text (the library
// filters by it with recordingsMatchingSearch); this is what the box shows for its state.

#include <optional>
#include <string_view>

namespace nevo::workspace {

inline constexpr std::string_view kLibrarySearchPrompt = "Search recordings";
inline constexpr std::string_view kClearSearchHelp = "Clear Search";   // help text
inline constexpr std::string_view kClearSearchLabel = "Clear search";  // spoken label
inline constexpr double kSearchFieldDefaultHeight = 28;
inline constexpr double kSearchFieldMaximumWidth = 230;  // in the tab bar

struct SearchFieldLook {
    bool showsPrompt = true;
    bool showsClearButton = false;
    double height = kSearchFieldDefaultHeight;
    double edgeWidth = 1;
    bool edgeUsesAccent = false;  // the accent fill while focused, else the control line
    bool operator==(const SearchFieldLook&) const = default;
};

// For the text, the focus and the control height of the place (none: 28 pt). Clearing sets the
// text to empty and leaves the focus where it is.
SearchFieldLook searchFieldLook(std::string_view text, bool isFocused, std::optional<double> controlHeight);

}  // namespace nevo::workspace
