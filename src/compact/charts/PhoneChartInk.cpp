/*
 * Maps the drawing roles of the compact charts to palette entries and hands them out as light/dark
 * pairs. A role function passes a palette name to paletteInk, which looks the pair up and has
 * dynamicOf convert both halves; series skips the name and indexes the series list instead. No
 * half is chosen here: the pair stays whole until a surface resolves it while drawing.
 */
#include "compact/charts/PhoneChartInk.h"

namespace nevo::compact::charts {

// Opacity travels along as the fourth component, so a translucent palette entry stays translucent
// in both halves.
figures::DynamicColour dynamicOf(const kit::KitColorPair& pair) {
    const auto colour = [](const kit::KitRgb& rgb) {
        return figures::Colour{rgb.red, rgb.green, rgb.blue, rgb.opacity};
    };
    return {colour(pair.light), colour(pair.dark)};
}

figures::DynamicColour paletteInk(PhoneColor name) {
    return dynamicOf(phoneColor(name));
}

namespace ink {
figures::DynamicColour grid() {
    return paletteInk(PhoneColor::chartStroke);
}
figures::DynamicColour axis() {
    return paletteInk(PhoneColor::chartStroke2);
}
figures::DynamicColour tick() {
    return paletteInk(PhoneColor::chartTone);
}
figures::DynamicColour label() {
    return paletteInk(PhoneColor::shareBarsText);
}
figures::DynamicColour bandEven() {
    return paletteInk(PhoneColor::chartFill);
}
figures::DynamicColour bandOdd() {
    return paletteInk(PhoneColor::chartTone2);
}
figures::DynamicColour reading() {
    return paletteInk(PhoneColor::chartStroke3);
}
figures::DynamicColour readingText() {
    return paletteInk(PhoneColor::chartTone3);
}
figures::DynamicColour tagFill() {
    return paletteInk(PhoneColor::chartFill2);
}
figures::DynamicColour fitBand() {
    return paletteInk(PhoneColor::chartFill3);
}
figures::DynamicColour fitLine() {
    return paletteInk(PhoneColor::chartStroke4);
}
figures::DynamicColour cellText() {
    return paletteInk(PhoneColor::chartTone4);
}
// Positions wrap, so position 8 gets the colour of position 0 again. The list must hold at least 8
// entries.
figures::DynamicColour series(std::size_t position) {
    return dynamicOf(phoneSeriesColors()[position % 8]);
}
figures::DynamicColour band(std::size_t index) {
    // The order is a contract: samplePage pairs entry b with PhoneSpectrumChart::bands[b] in its
    // legend. Index 5 wraps to the first entry.
    static constexpr PhoneColor bands[] = {
        PhoneColor::spectrumTopographyTone, PhoneColor::spectrumTopographyTone2,
        PhoneColor::spectrumTopographyTone3, PhoneColor::spectrumTopographyTone4,
        PhoneColor::spectrumTopographyTone5};
    return paletteInk(bands[index % 5]);
}
figures::DynamicColour primaryText() {
    return paletteInk(PhoneColor::primaryText);
}
figures::DynamicColour secondaryText() {
    return paletteInk(PhoneColor::tertiaryText);
}
figures::DynamicColour faintText() {
    return paletteInk(PhoneColor::mutedText);
}
figures::DynamicColour strongText() {
    return paletteInk(PhoneColor::bodyText);
}
figures::DynamicColour card() {
    return paletteInk(PhoneColor::cardGround);
}
figures::DynamicColour danger() {
    return paletteInk(PhoneColor::destructiveRed);
}
}  // namespace ink

}  // namespace nevo::compact::charts
