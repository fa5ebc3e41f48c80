#pragma once

// The figure kit of the analysis charts: colours that have a light and a dark value, chart fonts
// and baseline-anchored text, the look constants of bar, range-row and peak-column figures (the
// standard look and the workspace panels' look), the kit's inks and series palette, and the
// number texts of axes and labels. Plain values and pure functions; figures draw through a
// Surface, so the screen and the exported files share one drawing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/Surface.h"

namespace nevo::figures {

// A colour with its light and dark appearance.
struct DynamicColour {
    Colour light;
    Colour dark;

    const Colour& resolved(bool isDark) const { return isDark ? dark : light; }
    DynamicColour withAlpha(double alpha) const { return {light.withAlpha(alpha), dark.withAlpha(alpha)}; }
    bool operator==(const DynamicColour&) const = default;

    static DynamicColour same(Colour c) { return {c, c}; }
};
// 0xRRGGBB with an opacity.
Colour hexColour(unsigned rgb, double alpha = 1);
DynamicColour dynamicColour(unsigned light, unsigned dark);

// A chart font: the system face at a size and weight, with digits of equal width when asked.
struct ChartFont {
    double size = 12;
    FontWeight weight = FontWeight::regular;
    bool monospacedDigits = false;

    Font font() const { return {size, weight, monospacedDigits}; }
    bool operator==(const ChartFont&) const = default;
};
// The width of one line of text, rounded up to a whole point.
double textWidth(Surface& surface, std::string_view text, const ChartFont& font);

enum class TextAlignment { leading, centre, trailing };
// Draws one line with its first baseline at `at.y` and its leading edge, centre or trailing edge
// at `at.x`.
void drawText(Surface& surface, std::string_view text, const ChartFont& font, const Colour& colour,
              TextAlignment alignment, Point at);

// The look constants of the kit's figures.
struct FigureBarsLook {
    ChartFont tickFont;
    DynamicColour tickInk;
    ChartFont nameFont;
    DynamicColour nameInk;
    ChartFont valueFont;
    DynamicColour panel;
    DynamicColour grid;
    DynamicColour zero;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    double tickGap = 0;
    double tickDrop = 0;
    double nameLift = 0;
    double valueGap = 0;
    double panelInset = 0;
    double panelRise = 0;
    double panelRadius = 0;
    double columnRoom = 0;
    double columnGap = 0;
    double fade = 0;
    std::vector<double> dash;  // empty: solid grid lines
    double nameFloor = 0;
    double rangeValueRoom = 0;

    static const FigureBarsLook& standard();
    // The compact layout's: the standard look with grid lines dashed 2 on, 4 off.
    static const FigureBarsLook& phone();
    // Inside the workspace panels: dashed grid lines, monospaced tick digits, wider insets.
    static const FigureBarsLook& workspacePanel();
    static const FigureBarsLook& forPanels(bool usesWorkspacePanels) {
        return usesWorkspacePanels ? workspacePanel() : standard();
    }
};

// The kit's inks.
namespace ink {
const DynamicColour& alphaBand();
const DynamicColour& alphaBandKey();
const DynamicColour& lowest();
const DynamicColour& highest();
// Titles of a chart key and the empty-figure text.
const DynamicColour& key();
const DynamicColour& message();
// The platform's standard teal.
const DynamicColour& teal();
}  // namespace ink

// Blue, orange, green, purple, red, teal, indigo, brown: the channel at position i takes entry
// i mod 8.
const std::vector<DynamicColour>& seriesPalette();
const DynamicColour& seriesColour(std::size_t position);

// ---- number texts ----

// "%.0f" when whole within 1e-9, else "%g".
std::string tickLabelText(double value);
// Short texts of axes and labels: 1.2k, 25M, 12, 5.0, 0.50, 0.0012; negatives with U+2212.
std::string figureValueText(double value);
// Fixed decimals without trailing zeros (and without a trailing point).
std::string trimmedFixedText(double value, int decimals);
// Fixed decimals with a leading minus sign as U+2212.
std::string signedFixedText(double value, int decimals);
std::string linearTickText(double value);
std::string logTickText(double value);
// 0, step, 2 step ... up to at least `maximum`, the step the first of 1, 2, 2.5, 5, 10 times a
// power of ten that needs at most 4 steps; empty unless the maximum is positive and finite.
std::vector<double> niceTickValues(double maximum);

// The round values inside [lower, upper] of an axis that shows a value range: multiples of a
// step of 1, 2 or 5 times a power of ten, the smallest step that gives at most `maximumCount`
// values (and at least two where the range allows); empty for a non-finite or empty range.
std::vector<double> roundTickValues(double lower, double upper, int maximumCount = 6);

// The minus sign of figure texts.
inline constexpr std::string_view kMinusSign = "\xE2\x88\x92";

}  // namespace nevo::figures
