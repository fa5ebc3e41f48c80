/*
 * Turns control flags and the control environment into fonts, sizes, opacities and grid columns.
 * The functions keep nothing between calls, so they can run in any order. controlHeight supplies
 * the fallback height that controlChrome and panelField share. channelGridColumnWidth takes its
 * label font from channelChip, so text is measured in the font the chip metrics name.
 */
#include "kit/KitControlMetrics.h"

#include <algorithm>
#include <cmath>

namespace nevo::kit {

double controlHeight(std::optional<double> environmentHeight) {
    return environmentHeight ? *environmentHeight : regularControlHeight;
}

ChromeMetrics controlChrome(const ChromeFlags& flags, const ChromeEnvironment& environment) {
    ChromeMetrics out;
    if (environment.compact)
        out.font = flags.isButton ? Font{12, FontWeight::semibold} : Font{12.5, FontWeight::medium};
    else
        out.font = flags.isButton && environment.inPanel ? Font{13, FontWeight::semibold}
                                                         : Font{13, FontWeight::medium};

    // The order settles overlapping flags: a label that is both on and quiet takes the accent
    // foreground. isFilled below tests the same two flags, so text colour and ground must change
    // together.
    if (flags.isOn || flags.isProminent)
        out.foreground = ChromeForeground::accentForeground;
    else if (flags.isQuiet)
        out.foreground = ChromeForeground::secondaryText;
    else
        out.foreground = ChromeForeground::text;

    // Presence is tested, not the value, so an explicit padding of 0 is honoured.
    if (flags.horizontalPadding)
        out.horizontalPadding = *flags.horizontalPadding;
    else if (environment.compact)
        out.horizontalPadding = flags.isButton ? 9 : 8;
    else
        out.horizontalPadding = flags.isButton && environment.inPanel ? 12 : 9;

    out.height = controlHeight(environment.controlHeight);
    out.cornerRadius = !flags.isButton && environment.compact ? 6 : controlCornerRadius;
    out.isFilled = flags.isOn || flags.isProminent;
    out.borderWidth = out.isFilled ? 0 : 1;
    return out;
}

double buttonOpacity(bool enabled, bool pressed) {
    if (!enabled) return 0.45;
    return pressed ? 0.72 : 1;
}

double segmentOpacity(bool enabled, bool pressed) {
    if (!enabled) return 0.4;
    return pressed ? 0.6 : 1;
}

double barIconOpacity(bool pressed) {
    return pressed ? 0.6 : 1;
}

double switchOpacity(bool enabled) {
    return enabled ? 1 : 0.5;
}

double segmentMinimumWidth(double height, bool tight) {
    return tight ? height - 2 : height + 4;
}

double barIconMinimumWidth(double height) {
    return height + 2;
}

double switchKnobX(bool isOn) {
    constexpr double inset = 2;
    // When on, 34 - 2 - 16 = 16, which leaves the same 2 points on the right.
    return isOn ? switchTrackWidth - inset - switchKnobSize : inset;
}

PanelFieldMetrics panelField(bool isInRow, int maximumLines, std::optional<double> environmentHeight) {
    PanelFieldMetrics out;
    const bool multiLine = maximumLines >= 2;
    out.fontSize = isInRow ? 12.5 : 13;
    out.verticalPadding = multiLine ? 7 : 0;
    out.alignsTop = multiLine;
    // Only a single-line field in a row follows the environment's height; the others keep 30.
    out.minimumHeight = isInRow && !multiLine ? controlHeight(environmentHeight) : 30;
    return out;
}

ChannelChipMetrics channelChip(bool hasDetail) {
    if (hasDetail) return {13, 6, {12, FontWeight::semibold}, 8, 30};
    return {12, 5, {11.5, FontWeight::semibold}, 6, 24};
}

double tickBoxCornerRadius(double size) {
    return size * 3.5 / 13;
}

double tickBoxLineWidth(double size) {
    // The floor of 1.4 applies below a size of 11.2; a 12-point box gets 1.5.
    return std::max(size * 0.125, 1.4);
}

int channelGridColumns(double width, double minimumCellWidth, int mostInARow) {
    int columns = mostInARow;
    // A width that is not yet measured, or not finite, skips the fit and gives mostInARow.
    if (width > 0 && minimumCellWidth > 0 && std::isfinite(width) && std::isfinite(minimumCellWidth)) {
        // The last cell needs no gap, hence the 5 added to the width: 300 with cells of 96 gives
        // 305 / 101, so 3 columns.
        const double fit = std::floor((width + 5) / (minimumCellWidth + 5));
        // Compared as doubles first, so a huge quotient is never cast to int.
        if (fit < columns) columns = static_cast<int>(fit);
    }
    return columns < 2 ? 1 : columns;
}

double channelGridColumnWidth(const std::vector<std::string>& labels, const std::vector<std::string>& details,
                              const TextMeasurer& measure) {
    const bool hasDetails = !details.empty();
    const Font labelFont = channelChip(hasDetails).label;
    double widest = 0;
    for (const auto& label : labels) widest = std::max(widest, measure(label, labelFont));
    for (const auto& detail : details) widest = std::max(widest, measure(detail, channelChipDetailFont));
    // The 36 or 30 is one point more than tick, spacing and both paddings in channelChip (13 + 6 +
    // 16, or 12 + 5 + 12), so change them together.
    const double width = std::ceil((hasDetails ? 36.0 : 30.0) + widest);
    return std::clamp(width, 48.0, 190.0);
}

bool listPageIsWide(double width) {
    return width == 0 || width >= 700;
}

}  // namespace nevo::kit
