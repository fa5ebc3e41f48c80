/*
 * Expands the two font lists into constant tables indexed by the enumerators, and holds the small
 * calculations for line height, tap padding, opacity and progress. A name lookup finds a position
 * in the name array and casts it to the enumerator of the same number. No changing state is kept,
 * and non-finite input to wrapped spacing, tap padding and progress comes out as 0.
 */
#include "compact/kit/PhoneType.h"

#include <algorithm>
#include <cmath>

namespace nevo::compact {

namespace {

// The font lists write their weights unqualified, so these names must be in scope where the lists
// become specs.
constexpr PhoneWeight regular = PhoneWeight::regular;
constexpr PhoneWeight medium = PhoneWeight::medium;
constexpr PhoneWeight semibold = PhoneWeight::semibold;
constexpr PhoneWeight bold = PhoneWeight::bold;
constexpr PhoneWeight heavy = PhoneWeight::heavy;

constexpr std::array<PhoneFontSpec, phoneFontCount> fonts = {
#define NEVO_PHONE_FONT_SPEC(name, size, weight, digits) PhoneFontSpec{size, weight, digits},
    NEVO_PHONE_FONTS(NEVO_PHONE_FONT_SPEC)
#undef NEVO_PHONE_FONT_SPEC
};

constexpr std::array<PhoneFontSpec, phoneChartFontNames.size()> chartFonts = {
#define NEVO_PHONE_CHART_FONT_SPEC(name, size, weight, digits) PhoneFontSpec{size, weight, digits},
    NEVO_PHONE_CHART_FONTS(NEVO_PHONE_CHART_FONT_SPEC)
#undef NEVO_PHONE_CHART_FONT_SPEC
};

template <class Names>
std::optional<std::size_t> indexOf(const Names& names, std::string_view name) {
    const auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) return std::nullopt;
    return static_cast<std::size_t>(at - names.begin());
}

double heldFraction(double fraction) {
    // Positive infinity also gives 0, not 1. NaN has to be caught here because it would pass
    // through the min below.
    if (!std::isfinite(fraction) || fraction < 0) return 0;
    return std::min(fraction, 1.0);
}

}  // namespace

const PhoneFontSpec& phoneFont(PhoneFont font) {
    // There is no range check: the value has to be one of the enumerators.
    return fonts[static_cast<std::size_t>(font)];
}

std::optional<PhoneFont> phoneFontNamed(std::string_view name) {
    const auto at = indexOf(phoneFontNames, name);
    return at ? std::optional(static_cast<PhoneFont>(*at)) : std::nullopt;
}

const PhoneFontSpec& phoneChartFont(PhoneChartFont font) {
    return chartFonts[static_cast<std::size_t>(font)];
}

std::optional<PhoneChartFont> phoneChartFontNamed(std::string_view name) {
    const auto at = indexOf(phoneChartFontNames, name);
    return at ? std::optional(static_cast<PhoneChartFont>(*at)) : std::nullopt;
}

std::string_view weightName(PhoneWeight weight) {
    switch (weight) {
        case PhoneWeight::regular:
            return "regular";
        case PhoneWeight::medium:
            return "medium";
        case PhoneWeight::semibold:
            return "semibold";
        case PhoneWeight::bold:
            return "bold";
        case PhoneWeight::heavy:
            return "heavy";
    }
    // Reached only by a value outside the enum, which then reads as regular.
    return "regular";
}

int weightValue(PhoneWeight weight) {
    switch (weight) {
        case PhoneWeight::regular:
            return 400;
        case PhoneWeight::medium:
            return 500;
        case PhoneWeight::semibold:
            return 600;
        case PhoneWeight::bold:
            return 700;
        case PhoneWeight::heavy:
            return 800;
    }
    return 400;
}

// Rounding three times the height and dividing again gives whole thirds of a point: 14 pt gives
// 54.6, rounded to 55, so about 18.33.
double phoneLineBox(double size, double factor) {
    // std::round rounds halves away from zero. The product is formed in the order 3 x factor x
    // size so that a half (48.75 for 12.5 pt) is not nudged below it.
    return std::round(3 * factor * size) / 3;
}

PhoneWrappedLines phoneWrappedLines(double wanted, double measured) {
    const double spacing = std::isfinite(wanted - measured) ? std::max(0.0, wanted - measured) : 0.0;
    return {spacing, spacing / 2};
}

PhoneHitPadding phoneHitPadding(double width, double height) {
    const auto side = [](double size) {
        const double pad = (44 - size) / 2;
        return std::isfinite(pad) ? std::max(0.0, pad) : 0.0;
    };
    return {side(width), side(height)};
}

double phonePressedOpacity(PhonePressLook look, bool enabled, bool pressed) {
    switch (look) {
        case PhonePressLook::button:
            // Disabled is tested first, so a disabled button looks the same whether pressed or
            // not.
            return enabled ? (pressed ? 0.8 : 1.0) : phoneDisabledOpacity;
        case PhonePressLook::smallButton:
            return enabled ? (pressed ? 0.7 : 1.0) : phoneDisabledOpacity;
        case PhonePressLook::pressed:
        case PhonePressLook::firm:
            return pressed ? 0.75 : 1.0;
        case PhonePressLook::round:
            return pressed ? 0.7 : 1.0;
    }
    return 1.0;
}

double phoneProgressFraction(double fraction) {
    return heldFraction(fraction);
}

std::string phoneProgressValueText(std::optional<double> fraction) {
    if (!fraction) return "In progress";
    // Holding the fraction first keeps the cast within 0 to 100: 0.125 gives 12.5 and reads "13
    // percent", 1.4 reads "100 percent". A fraction that is present but NaN reads "0 percent", not
    // "In progress".
    const auto percent = static_cast<long long>(std::round(heldFraction(*fraction) * 100));
    return std::to_string(percent) + " percent";
}

}  // namespace nevo::compact
