/*
 * Works out the measures, spoken texts and identifiers of the compact controls from plain values,
 * without keeping state. Optional arguments are overrides: one that is given replaces the default
 * or composed text, and segmented heights are also checked for being usable.
 */
#include "compact/kit/PhoneControls.h"

#include <algorithm>
#include <cmath>

namespace nevo::compact {

PhoneSegmentedMeasures phoneSegmentedMeasures(PhoneSegmentedSize size, std::optional<double> heightOverride) {
    const bool card = size == PhoneSegmentedSize::card;
    PhoneSegmentedMeasures m;
    // A NaN, infinite, zero or negative override falls back to the size's own height. An accepted
    // one changes only the heights and the tap padding; radii, font and inner padding still follow
    // the size.
    m.outerHeight = heightOverride && std::isfinite(*heightOverride) && *heightOverride > 0
                        ? *heightOverride
                        : (card ? 38 : 30);
    m.padding = card ? 3 : 2;
    // A card gives 38 - 2 * 3 = 32, the other size 30 - 2 * 2 = 26. The floor of 0 covers an
    // override smaller than the padding.
    m.segmentHeight = std::max(0.0, m.outerHeight - 2 * m.padding);
    m.trackRadius = card ? 12 : 9;
    m.thumbRadius = card ? 9 : 7;
    m.thumbShadowRadius = card ? 1.5 : 1;
    m.fontSize = card ? 14.5 : 13;
    // Added on both sides, this brings the tap height to 44: 6 for a 32 high segment, 9 for 26,
    // and 0 from 44 upward.
    m.tapPadding = std::max(0.0, (44 - m.segmentHeight) / 2);
    return m;
}

double phoneBottomBarTopPadding(bool hasNote, bool inSheet) {
    if (hasNote) return 8;
    return inSheet ? 12 : 14;
}

double phoneBottomBarFadeStop(bool inSheet) {
    return inSheet ? 0.3 : 0.32;
}

PhoneStepLook phoneStepLook(bool isCurrent, bool isFinished) {
    // Being current wins over being finished, so a completed step the user returns to is shown as
    // current.
    if (isCurrent) return PhoneStepLook::current;
    return isFinished ? PhoneStepLook::finished : PhoneStepLook::upcoming;
}

std::string_view phoneStepSpokenValue(PhoneStepLook look) {
    switch (look) {
        case PhoneStepLook::current:
            return "Current step";
        case PhoneStepLook::finished:
            return "Done";
        case PhoneStepLook::upcoming:
            break;
    }
    return "";
}

std::string_view phoneGroupSpokenValue(bool isOpen) {
    return isOpen ? "Open" : "Closed";
}

std::string phoneInfoMarkLabel(std::optional<std::string_view> title) {
    return title ? "About " + std::string(*title) : std::string("About");
}

std::string phoneNumberBoxLabel(std::string_view text, std::optional<std::string_view> spoken) {
    return std::string(spoken ? *spoken : text);
}

std::string phoneNumberBoxValue(std::string_view text, std::optional<std::string_view> unit,
                                std::optional<std::string_view> spoken) {
    // The spoken text already serves as the label and replaces both number and unit, so the value
    // stays empty.
    if (spoken) return {};
    std::string value(text);
    if (unit) value += " " + std::string(*unit);
    return value;
}

std::string phoneIdentifier(std::optional<std::string_view> given, std::string_view stem,
                            std::string_view title) {
    // Only presence is tested: a given but empty identifier is used as it is.
    if (given) return std::string(*given);
    return std::string(stem) + std::string(title);
}

}  // namespace nevo::compact
