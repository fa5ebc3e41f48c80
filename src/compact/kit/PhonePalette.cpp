/*
 * Turns the palette macro into a table of colour pairs and answers lookups by enumerator or by
 * name. The small constexpr helpers give meaning to the words used in the macro's values, and the
 * table is built on the first call that needs it. Series, trace and shadow lists stand apart as
 * compile-time constants.
 */
#include "compact/kit/PhonePalette.h"

#include <algorithm>

namespace nevo::compact {

namespace {

constexpr KitColorPair two(unsigned light, double lightAlpha, unsigned dark, double darkAlpha) {
    return {KitRgb::hex(dark, darkAlpha), KitRgb::hex(light, lightAlpha)};
}
// The dark alpha comes first here, while two starts with the light colour; hairline's over(0.16,
// 0.09) is white at 0.16 in the dark.
constexpr KitColorPair over(double darkAlpha, double lightAlpha) {
    return {KitRgb::white(darkAlpha), KitRgb::hex(0x111827, lightAlpha)};
}
constexpr KitColorPair fixed(unsigned rgb, double opacity) {
    return {KitRgb::hex(rgb, opacity), KitRgb::hex(rgb, opacity)};
}
constexpr KitColorPair white(double opacity) {
    return {KitRgb::white(opacity), KitRgb::white(opacity)};
}
constexpr KitColorPair black(double opacity) {
    return {KitRgb::black(opacity), KitRgb::black(opacity)};
}

// A shared colour names the table entry it is the same colour as.
struct Entry {
    KitColorPair value;
    std::optional<PhoneColor> sameAs;
    constexpr Entry(KitColorPair v) : value(v) {}         // NOLINT(google-explicit-constructor)
    constexpr Entry(PhoneColor other) : sameAs(other) {}  // NOLINT(google-explicit-constructor)
};
// Yields an enumerator instead of a pair, so the entry picks the second constructor and sets
// sameAs.
#define same(name) PhoneColor::name

const std::array<KitColorPair, phoneColorCount>& table() {
    static const auto built = [] {
        constexpr std::array<Entry, phoneColorCount> entries = {
#define NEVO_PHONE_COLOR_ENTRY(name, value) Entry(value),
            NEVO_PHONE_PALETTE(NEVO_PHONE_COLOR_ENTRY)
#undef NEVO_PHONE_COLOR_ENTRY
        };
        std::array<KitColorPair, phoneColorCount> out{};
        // A shared name is followed one step only, so its target must hold a value of its own:
        // numberedLabelTone copies primaryText's pair. The target may stand before or after it,
        // since all entries exist before this loop.
        for (std::size_t i = 0; i < phoneColorCount; ++i)
            out[i] = entries[i].sameAs ? entries[static_cast<std::size_t>(*entries[i].sameAs)].value
                                       : entries[i].value;
        return out;
    }();
    return built;
}
#undef same

}  // namespace

const KitColorPair& phoneColor(PhoneColor name) {
    return table()[static_cast<std::size_t>(name)];
}

std::string_view phoneColorName(PhoneColor name) {
    return phoneColorNames[static_cast<std::size_t>(name)];
}

std::optional<PhoneColor> phoneColorNamed(std::string_view name) {
    // The match is exact, including case, and the position found is the enumerator's number:
    // "hairline" is at 6.
    const auto* at = std::find(phoneColorNames.begin(), phoneColorNames.end(), name);
    if (at == phoneColorNames.end()) return std::nullopt;
    return static_cast<PhoneColor>(at - phoneColorNames.begin());
}

const std::array<KitColorPair, 8>& phoneSeriesColors() {
    static constexpr std::array<KitColorPair, 8> colours = {
        two(0x2F6BFF, 1, 0x6C9BFF, 1), two(0xF08A24, 1, 0xFFA24D, 1), two(0x1F9D57, 1, 0x30D158, 1),
        two(0xB14FD6, 1, 0xDC9CFF, 1), two(0xE5484D, 1, 0xFF6961, 1), two(0x14A3B8, 1, 0x5AD6E8, 1),
        two(0x6E56CF, 1, 0xAD9DFF, 1), two(0x9A6B3F, 1, 0xCF9F6F, 1),
    };
    return colours;
}

const std::array<KitColorPair, 3>& phoneRecordingTraceColors() {
    static constexpr std::array<KitColorPair, 3> colours = {fixed(0xB5C9FF, 1), fixed(0x86D4FF, 1),
                                                            fixed(0xC3B2FF, 1)};
    return colours;
}

const std::array<PhoneShadowLayer, 2>& phoneCardShadow() {
    static constexpr std::array<PhoneShadowLayer, 2> layers = {
        PhoneShadowLayer{{KitRgb::black(0.25), KitRgb::hex(0x111827, 0.04)}, 1, 1},
        PhoneShadowLayer{{KitRgb::black(0.25), KitRgb::hex(0x111827, 0.045)}, 10, 6},
    };
    return layers;
}

}  // namespace nevo::compact
