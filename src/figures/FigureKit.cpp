/*
 * Supplies the chart figures with colours, baseline-anchored text, look tables, tick values and
 * number texts. The looks, inks and palette are function-local constants, built on the first call
 * and handed out by reference, so callers share one instance of each. The tick functions turn a
 * data range into plain doubles, and the text functions turn such doubles into labels. Among
 * those, linearTickText and logTickText only choose: from 1000 upwards they hand over to
 * figureValueText with its k and M suffixes, below that to tickLabelText. Drawing happens only in
 * drawText, on the Surface it is given.
 */
#include "figures/FigureKit.h"

#include <charconv>
#include <cmath>

#include "base/Numbers.h"

namespace nevo::figures {

Colour hexColour(unsigned rgb, double alpha) {
    // Each byte is divided by 255, so 0x2F6BFF gives 47/255, 107/255 and 1. Bits above the lowest
    // 24 are masked away.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

DynamicColour dynamicColour(unsigned light, unsigned dark) {
    return {hexColour(light), hexColour(dark)};
}

double textWidth(Surface& surface, std::string_view text, const ChartFont& font) {
    // The rounding up makes this a width for fit tests, where a fraction too much is better than a
    // clipped text.
    return std::ceil(surface.measure(text, font.font()).width);
}

void drawText(Surface& surface, std::string_view text, const ChartFont& font, const Colour& colour,
              TextAlignment alignment, Point at) {
    // The alignment uses the unrounded width, because textWidth's rounding would shift the text by
    // up to a point. A text 20 wide at x = 100 starts at 90 when centred and at 80 when trailing.
    // The surface places a line by its top, so the ascent is taken off the baseline.
    const Font f = font.font();
    double x = at.x;
    if (alignment != TextAlignment::leading) {
        const double width = surface.measure(text, f).width;
        x -= alignment == TextAlignment::centre ? width / 2 : width;
    }
    surface.drawText(text, {x, at.y - surface.metrics(f).ascent}, f, colour);
}

namespace {

DynamicColour whiteDark(unsigned light, double darkAlpha) {
    return {hexColour(light), Colour::white().withAlpha(darkAlpha)};
}

}  // namespace

const FigureBarsLook& FigureBarsLook::standard() {
    // The values are matched to the fields of FigureBarsLook by position alone. The long run of
    // plain numbers would still compile after a field is inserted or moved, with each later value
    // landing in the wrong field, so both tables must change together with the struct.
    static const FigureBarsLook look{
        {9.5, FontWeight::regular, false},
        dynamicColour(0x9AA0AB, 0x818896),
        {11, FontWeight::medium, false},
        dynamicColour(0x5B616D, 0xB4B9C1),
        {10, FontWeight::semibold, false},
        whiteDark(0xF3F5F9, 0.05),
        whiteDark(0xE3E7EE, 0.1),
        dynamicColour(0xD6DAE2, 0x4A4A50),
        34,
        4,
        18,
        22,
        8,
        3.2,
        5,
        5,
        4,
        8,
        11,
        10,
        3,
        0.58,
        {},
        8.5,
        36,
    };
    return look;
}

const FigureBarsLook& FigureBarsLook::phone() {
    // Copies the standard look once and replaces only the dash, so a change to the standard look
    // carries over here.
    static const FigureBarsLook look = [] {
        FigureBarsLook phone = standard();
        phone.dash = {2, 4};
        return phone;
    }();
    return look;
}

const FigureBarsLook& FigureBarsLook::workspacePanel() {
    // A full table of its own, not derived from the standard look: a change meant for both has to
    // be made in both.
    static const FigureBarsLook look{
        {10, FontWeight::regular, true},
        dynamicColour(0x858A95, 0x7B808C),
        {11, FontWeight::medium, false},
        dynamicColour(0x666B78, 0xA9ADB8),
        {10, FontWeight::semibold, false},
        whiteDark(0xF3F5F9, 0.05),
        whiteDark(0xE3E7EE, 0.1),
        whiteDark(0xDCDFE6, 0.14),
        40,
        6,
        18,
        24,
        8,
        3.5,
        6,
        5,
        6,
        8,
        11,
        14,
        3,
        0.58,
        {2, 4},
        9,
        40,
    };
    return look;
}

namespace ink {

const DynamicColour& alphaBand() {
    static const DynamicColour c{hexColour(0x2F6BFF, 0.09), hexColour(0x6C9BFF, 0.14)};
    return c;
}
const DynamicColour& alphaBandKey() {
    static const DynamicColour c{hexColour(0x2F6BFF, 0.35), hexColour(0x6C9BFF, 0.45)};
    return c;
}
const DynamicColour& lowest() {
    static const DynamicColour c = dynamicColour(0xE0851A, 0xFFA24D);
    return c;
}
const DynamicColour& highest() {
    static const DynamicColour c = dynamicColour(0x2F6BFF, 0x6C9BFF);
    return c;
}
const DynamicColour& key() {
    static const DynamicColour c = dynamicColour(0x666B78, 0xA9ADB8);
    return c;
}
const DynamicColour& message() {
    static const DynamicColour c = dynamicColour(0x858A95, 0x7B808C);
    return c;
}
const DynamicColour& teal() {
    static const DynamicColour c = dynamicColour(0x30B0C7, 0x40C8E0);
    return c;
}

}  // namespace ink

const std::vector<DynamicColour>& seriesPalette() {
    // The order is part of the result, since seriesColour picks by position: moving an entry
    // recolours the channels in every figure.
    static const std::vector<DynamicColour> palette{
        dynamicColour(0x007AFF, 0x0A84FF),  // blue
        dynamicColour(0xFF9500, 0xFF9F0A),  // orange
        dynamicColour(0x34C759, 0x30D158),  // green
        dynamicColour(0xAF52DE, 0xBF5AF2),  // purple
        dynamicColour(0xFF3B30, 0xFF453A),  // red
        ink::teal(),                        // teal
        dynamicColour(0x5856D6, 0x5E5CE6),  // indigo
        dynamicColour(0xA2845E, 0xAC8E68),  // brown
    };
    return palette;
}

const DynamicColour& seriesColour(std::size_t position) {
    const auto& palette = seriesPalette();
    // The positions wrap round, so position 9 takes entry 1, orange, again.
    return palette[position % palette.size()];
}

namespace {

// printf's "%.Ng" on the binary value, whatever the process locale.
std::string general(double value, int precision) {
    char buffer[64];
    // to_chars writes no terminating zero, which is why the string is built from the buffer up to
    // r.ptr.
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    if (r.ec != std::errc()) return numbers::shortest(value);
    return std::string(buffer, r.ptr);
}

// The text with a leading "-" written as the true minus sign. Built as a new string rather than
// replaced in place: GCC 12 at -O3 takes the in-place replace on a moved-in short string for a read
// of uninitialised bytes (-Wmaybe-uninitialized).
std::string withMinusSign(const std::string& text) {
    if (text.empty() || text.front() != '-') return text;
    std::string minus(kMinusSign);
    minus.append(text, 1);
    return minus;
}

}  // namespace

std::string tickLabelText(double value) {
    // The tolerance absorbs the rounding of computed ticks: 2.9999999999 is written as 3. Other
    // values keep six significant digits, so 0.30000000000000004 becomes 0.3.
    if (std::isfinite(value) && std::fabs(value - std::round(value)) < 1e-9) return numbers::fixed(value, 0);
    return general(value, 6);
}

std::string trimmedFixedText(double value, int decimals) {
    std::string text = numbers::fixed(value, decimals);
    // Without a point the zeros belong to the number itself: 10 with no decimals must not shrink
    // to 1. With a point, 2.50 becomes 2.5 and 2.00 becomes 2.
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string figureValueText(double value) {
    // The magnitude picks the form while the signed value is written, so both signs are shortened
    // alike: 1234 gives 1.2k and 12600 gives 13k.
    const double m = std::fabs(value);
    std::string text;
    if (m >= 1'000'000)
        text = trimmedFixedText(value / 1'000'000, m >= 10'000'000 ? 0 : 1) + "M";
    else if (m >= 1000)
        text = trimmedFixedText(value / 1000, m >= 10'000 ? 0 : 1) + "k";
    else if (m >= 10)
        text = numbers::fixed(value, 0);
    else if (m >= 1)
        text = numbers::fixed(value, 1);
    else if (m >= 0.01)
        text = numbers::fixed(value, 2);
    else if (value == 0)
        text = "0";
    else
        text = general(value, 2);
    return withMinusSign(text);
}

std::string signedFixedText(double value, int decimals) {
    return withMinusSign(numbers::fixed(value, decimals));
}

std::string linearTickText(double value) {
    if (std::fabs(value) >= 1000) return figureValueText(value);
    return withMinusSign(tickLabelText(value));
}

std::string logTickText(double value) {
    // A logarithmic axis has only positive values, so neither a magnitude test nor the true minus
    // sign is needed.
    if (value >= 1000) return figureValueText(value);
    return tickLabelText(value);
}

std::vector<double> niceTickValues(double maximum) {
    // Written as a negation so that NaN is refused along with zero and negative maxima.
    if (!(maximum > 0) || !std::isfinite(maximum)) return {};
    // The base puts maximum / base between 3 and 30. For a maximum of 90 it is 10: steps of 10 and
    // 20 need 9 and 5 intervals, 25 needs 4 and is taken, giving 0, 25, 50, 75, 100. The 1e-9
    // keeps a quotient a hair above a whole number from costing an extra step.
    const double base = std::pow(10.0, std::floor(std::log10(maximum / 3)));
    double step = 10 * base;
    for (const double multiple : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (std::ceil(maximum / (multiple * base) - 1e-9) <= 4) {
            step = multiple * base;
            break;
        }
    }
    const auto count = std::max<long long>(static_cast<long long>(std::ceil(maximum / step - 1e-9)) + 1, 2);
    std::vector<double> ticks;
    // Each tick is a product, not a running sum, so rounding errors do not build up.
    for (long long k = 0; k < count; ++k) ticks.push_back(static_cast<double>(k) * step);
    return ticks;
}

std::vector<double> roundTickValues(double lower, double upper, int maximumCount) {
    if (!std::isfinite(lower) || !std::isfinite(upper) || !(upper > lower) || maximumCount < 2) return {};
    const double span = upper - lower;
    // For -3 to 12 and six values the base is 1: step 1 gives 16 values, step 2 gives 8, step 5
    // gives 0, 5 and 10 and is taken.
    double base = std::pow(10.0, std::floor(std::log10(span / static_cast<double>(maximumCount))));
    for (int round = 0; round < 4; ++round, base *= 10) {
        for (const double multiple : {1.0, 2.0, 5.0}) {
            const double step = multiple * base;
            // The slack keeps a multiple lying exactly on an end of the range when the division
            // rounds to the wrong side.
            const double first = std::ceil(lower / step - 1e-9);
            const double last = std::floor(upper / step + 1e-9);
            if (last - first + 1 > maximumCount) continue;
            std::vector<double> ticks;
            for (double k = first; k <= last; k += 1) {
                const double v = k * step;
                // A multiple next to zero becomes a plain 0, which also removes the negative zero
                // that ceil returns for a small negative quotient.
                ticks.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
            }
            return ticks;
        }
    }
    return {};
}

}  // namespace nevo::figures
