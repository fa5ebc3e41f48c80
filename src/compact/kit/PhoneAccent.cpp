#include "compact/kit/PhoneAccent.h"

#include <algorithm>
#include <cmath>

namespace nevo::compact {

using app::AppAccent;

namespace {

bool isBlue(AppAccent kind) {
    return kind == AppAccent::system || kind == AppAccent::blue;
}

// The base colour of a kind other than blue and gold: the platform's colour of that name, gray
// for graphite.
KitColorPair systemColour(AppAccent kind) {
    return kit::platform::accentColor(kind).value_or(phoneColor(PhoneColor::accentBlue));
}

// The pair with its alpha replaced (not multiplied) in each appearance.
KitColorPair withAlphas(const KitColorPair& pair, double darkAlpha, double lightAlpha) {
    return {pair.dark.withOpacity(darkAlpha), pair.light.withOpacity(lightAlpha)};
}

KitColorPair two(unsigned light, double lightAlpha, unsigned dark, double darkAlpha) {
    return {KitRgb::hex(dark, darkAlpha), KitRgb::hex(light, lightAlpha)};
}

}  // namespace

PhoneAccent PhoneAccent::fromRaw(std::string_view raw) {
    return {enums::parse<AppAccent>(raw).value_or(AppAccent::blue)};
}

KitColorPair PhoneAccent::color() const {
    if (isBlue(kind)) return phoneColor(PhoneColor::accentBlue);
    if (kind == AppAccent::gold) return phoneColor(PhoneColor::accentGold);
    return systemColour(kind);
}

KitColorPair PhoneAccent::textColor() const {
    if (isBlue(kind)) return two(0x0A5CD6, 1, 0xA8C8FF, 1);
    if (kind == AppAccent::gold) return two(0x8A6A14, 1, 0xE9C668, 1);
    // The workspace's accent text colour of the same choice.
    return {kit::accentText(kind, KitAppearance::dark, {}), kit::accentText(kind, KitAppearance::light, {})};
}

KitColorPair PhoneAccent::softFill() const {
    return withAlphas(color(), 0.17, 0.10);
}

KitColorPair PhoneAccent::faintFill() const {
    return withAlphas(color(), 0.12, 0.04);
}

KitColorPair PhoneAccent::fill(double opacity) const {
    const double o = std::isfinite(opacity) ? std::clamp(opacity, 0.0, 1.0) : 0.0;
    if (isBlue(kind)) return two(0x006EFF, o, 0x5A9EF6, o);
    if (kind == AppAccent::gold) return two(0x966E14, o, 0xEBC266, o);
    return withAlphas(color(), o, o);
}

KitColorPair PhoneAccent::onAccentColor() const {
    if (kind == AppAccent::yellow) return {KitRgb::black(0.85), KitRgb::black(0.85)};
    if (kind == AppAccent::gold) return two(0xFFFFFF, 1, 0x1C1C1E, 1);
    return {KitRgb::white(), KitRgb::white()};
}

}  // namespace nevo::compact
