#pragma once

// The compact layout's sheets, prompts and delete confirmations below their views: how tall a
// sheet opens, what stands at either end of a sheet's header, when the name prompt may save and
// what its field shows, and the least width of a confirmation's delete button.

#include <optional>
#include <string>
#include <string_view>

namespace nevo::compact {

// The window height a sheet is measured against when there is no window.
inline constexpr double phoneDefaultScreenHeight = 874;
// A sheet that fits its content opens this tall before its content was first measured.
inline constexpr double phoneUnmeasuredSheetHeight = 320;
inline constexpr double phoneSheetBottomPadding = 6;
inline constexpr double phoneSheetCornerRadius = 28;

// The height of a sheet that fits its content: its content's measured height (the 6 points of
// bottom padding included) held to three quarters of the screen, or 320 before the first
// measurement. `screenHeight` absent or not positive: 874.
double phoneFittedSheetHeight(std::optional<double> measuredContent, std::optional<double> screenHeight);
// A full-height sheet: the screen's height without a top distance; with one, the screen below
// it, at least half the screen.
double phoneFullSheetHeight(std::optional<double> top, std::optional<double> screenHeight);

// What a sheet header shows at either end, first rule that applies: a leading menu beats the
// Cancel button; Confirm needs both its title and its action, else the User Guide button stands
// there when an article is given.
enum class PhoneSheetLeading { none, menu, cancel };
enum class PhoneSheetTrailing { none, confirm, guide };
PhoneSheetLeading phoneSheetLeading(bool hasMenu, bool hasCancelTitle);
PhoneSheetTrailing phoneSheetTrailing(bool hasConfirmTitle, bool hasConfirmAction, bool hasGuideArticle);
// The header bar's height and the space above it.
double phoneSheetHeaderHeight(bool compact);
double phoneSheetHeaderTopPadding(bool compact);

// The name prompt: its field's text belongs to the request on screen. A new request (a new id)
// puts its initial text in the field; no request empties it. The Save button is enabled while
// the text is not empty once white space and line breaks are trimmed; Save hands over the text
// exactly as typed.
struct PhoneNamePrompt {
    std::optional<std::string> requestID;
    std::string text;

    // The request on screen changed to `id` (none: it went away) with its initial text; true when
    // the field was refilled.
    bool requestChanged(std::optional<std::string> id, std::string_view initial);
    bool canSave() const;
};
bool phoneNameCanSave(std::string_view text);

// A confirmation's destructive button is at least this wide (its title is not padded).
inline constexpr double phoneDeleteButtonMinimumWidth = 150;

}  // namespace nevo::compact
