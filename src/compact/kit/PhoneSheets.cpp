/*
 * Pure arithmetic and first-match rules for sheets, apart from the name prompt, whose request id
 * and text change together. Missing or non-finite measurements are replaced before a height is
 * computed, so the min and max below are never given a NaN.
 */
#include "compact/kit/PhoneSheets.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"

namespace nevo::compact {

namespace {

double screenOf(std::optional<double> height) {
    return height && std::isfinite(*height) && *height > 0 ? *height : phoneDefaultScreenHeight;
}

}  // namespace

double phoneFittedSheetHeight(std::optional<double> measuredContent, std::optional<double> screenHeight) {
    const double content = measuredContent && std::isfinite(*measuredContent) && *measuredContent >= 0
                               ? *measuredContent
                               : phoneUnmeasuredSheetHeight;
    // On the default 874-point screen the cap is 655.5: content of 700 opens at 655.5, content of
    // 300 at 300.
    return std::min(0.75 * screenOf(screenHeight), content);
}

double phoneFullSheetHeight(std::optional<double> top, std::optional<double> screenHeight) {
    const double h = screenOf(screenHeight);
    if (!top || !std::isfinite(*top)) return h;
    // On an 874-point screen a top of 100 leaves 774, while a top of 600 would leave 274 and is
    // raised to 437.
    return std::max(h - *top, 0.5 * h);
}

PhoneSheetLeading phoneSheetLeading(bool hasMenu, bool hasCancelTitle) {
    if (hasMenu) return PhoneSheetLeading::menu;
    if (hasCancelTitle) return PhoneSheetLeading::cancel;
    return PhoneSheetLeading::none;
}

PhoneSheetTrailing phoneSheetTrailing(bool hasConfirmTitle, bool hasConfirmAction, bool hasGuideArticle) {
    if (hasConfirmTitle && hasConfirmAction) return PhoneSheetTrailing::confirm;
    if (hasGuideArticle) return PhoneSheetTrailing::guide;
    return PhoneSheetTrailing::none;
}

double phoneSheetHeaderHeight(bool compact) {
    return compact ? 50 : 48;
}

double phoneSheetHeaderTopPadding(bool compact) {
    return compact ? 17 : 13;
}

bool PhoneNamePrompt::requestChanged(std::optional<std::string> id, std::string_view initial) {
    // The same id keeps what the user has typed, even if `initial` differs. Two absent ids also
    // count as the same.
    if (id == requestID) return false;
    requestID = std::move(id);
    text = requestID ? std::string(initial) : std::string();
    return true;
}

bool PhoneNamePrompt::canSave() const {
    return phoneNameCanSave(text);
}

bool phoneNameCanSave(std::string_view text) {
    return !text::trimmedWhitespace(text).empty();
}

}  // namespace nevo::compact
