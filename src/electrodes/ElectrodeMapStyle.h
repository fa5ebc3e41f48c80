/*
 * Plain values with default initialisers, so a default-constructed style is complete and needs no
 * setup. The shared instance is handed out as a const reference; a host that changes a member,
 * such as the accent, does so on a copy of its own. Colours stay light and dark pairs until a view
 * resolves them, so one style serves both appearances. Region colours are not members of the style
 * but come from a separate function.
 */
#pragma once

// The constants every electrode map view draws with (panel geometry, text sizes, the head's
// proportions and colours, disk states, lines, list rows, the animation time) and the four colours
// of each scalp region. A colour has a light and a dark value; views pick one by the appearance.

#include <array>
#include <vector>

#include "electrodes/ElectrodeMap.h"
#include "figures/Surface.h"

namespace nevo {

// Both values are kept and resolved() picks one by reference, so the result must not outlive this
// object; copy the colour when calling it on a temporary.
struct DynamicColour {
    figures::Colour light;
    figures::Colour dark;

    bool operator==(const DynamicColour&) const = default;
    const figures::Colour& resolved(bool darkAppearance) const { return darkAppearance ? dark : light; }
};

// (r, g, b) in 0 ... 255 and an opacity.
constexpr figures::Colour rgb255(double r, double g, double b, double alpha = 1) {
    // Scales without clamping: 255 becomes 1 and 29 about 0.114, while alpha passes through
    // unchanged because it is already a fraction.
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

// HSL to RGB: hue in degrees (taken modulo 360), saturation and lightness in percent.
figures::Colour hslColour(double hue, double saturation, double lightness, double opacity);

struct ElectrodeMapStyle {
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };

    // A third of the available width equals the 280 minimum at 840 and the 340 maximum at 1020.
    double panelWidthShare = 1.0 / 3.0;
    double panelMinimumWidth = 280;
    double panelMaximumWidth = 340;
    double panelInset = 8;
    double panelCornerRadius = 24;
    // Faint black in light and faint white in dark, so the edge stands out from either background.
    DynamicColour panelStroke{rgb255(0, 0, 0, 0.07), rgb255(255, 255, 255, 0.1)};
    double panelStrokeWidth = 0.75;
    DynamicColour panelShadow{rgb255(0, 0, 0, 0.16), rgb255(0, 0, 0, 0.55)};
    double panelShadowRadius = 16;
    double panelShadowY = 10;
    double sheetCornerRadius = 38;
    DynamicColour ink{rgb255(29, 29, 31), rgb255(242, 242, 247)};
    // Secondary and tertiary share one RGB value per appearance and differ in opacity alone: 0.62
    // against 0.42 in light, 0.62 against 0.36 in dark. Being translucent, they also take on some
    // of the background.
    DynamicColour secondary{rgb255(60, 60, 67, 0.62), rgb255(235, 235, 245, 0.62)};
    DynamicColour tertiary{rgb255(60, 60, 67, 0.42), rgb255(235, 235, 245, 0.36)};
    DynamicColour separator{rgb255(60, 60, 67, 0.16), rgb255(84, 84, 88, 0.5)};
    double titleSize = 17;
    double subtitleSize = 12.5;
    double captionSize = 11;
    double sideLabelSize = 11;
    double regionsLabelSize = 15;
    double legendLabelSize = 12;
    double legendDotDiameter = 8;
    double closeDiameter = 28;
    double sheetCloseDiameter = 30;
    DynamicColour closeFill{rgb255(118, 118, 128, 0.14), rgb255(118, 118, 128, 0.3)};
    DynamicColour closeInk{rgb255(60, 60, 67, 0.62), rgb255(235, 235, 245, 0.7)};
    double headRadiusUnits = 1.2;
    double earDepthUnits = 0.13;
    double earHalfHeightUnits = 0.22;
    double noseHeightUnits = 0.16;
    double noseHalfWidthUnits = 0.15;
    Point headGradientCenter{0.42, 0.34};
    double headGradientRadius = 0.78;
    DynamicColour headIn{rgb255(255, 255, 255), rgb255(46, 46, 51)};
    DynamicColour headOut{rgb255(233, 235, 241), rgb255(27, 27, 30)};
    DynamicColour headStroke{rgb255(194, 198, 206), rgb255(86, 86, 92)};
    double headLineWidth = 1.25;
    DynamicColour headShade{rgb255(0, 0, 0, 0.035), rgb255(255, 255, 255, 0.03)};
    double headShadeWidth = 5;
    double headShadeInset = 3;
    DynamicColour guide{rgb255(60, 60, 67, 0.2), rgb255(235, 235, 245, 0.16)};
    double guideLineWidth = 0.8;
    std::vector<double> guideDash{2, 3};
    double panelUnit = 84;
    double panelReferenceWidth = 300;
    double sheetUnit = 88;
    double sheetReferenceWidth = 404;
    double panelDiskDiameter = 23;
    double sheetDiskDiameter = 24;
    double panelLabelSize = 10;
    double sheetLabelSize = 10.5;
    double minimumDiskDiameter = 15;
    double hitDiameter = 44;
    DynamicColour diskFill{rgb255(255, 255, 255), rgb255(44, 44, 46)};
    DynamicColour diskStroke{rgb255(60, 60, 67, 0.28), rgb255(235, 235, 245, 0.24)};
    double diskStrokeWidth = 1;
    DynamicColour diskLabel{rgb255(29, 29, 31), rgb255(242, 242, 247)};
    // The dark value has opacity 0, so discs cast no visible shadow in the dark appearance.
    DynamicColour diskShadow{rgb255(0, 0, 0, 0.16), rgb255(0, 0, 0, 0)};
    double diskShadowRadius = 0.9;
    double diskShadowY = 0.7;
    DynamicColour hollowStroke{rgb255(60, 60, 67, 0.55), rgb255(235, 235, 245, 0.55)};
    double hollowStrokeWidth = 1.25;
    // Translucent, so what is drawn beneath a missing electrode shows through its disc.
    DynamicColour missingFill{rgb255(255, 255, 255, 0.35), rgb255(0, 0, 0, 0.35)};
    DynamicColour missingStroke{rgb255(60, 60, 67, 0.34), rgb255(235, 235, 245, 0.3)};
    DynamicColour missingLabel{rgb255(60, 60, 67, 0.42), rgb255(235, 235, 245, 0.4)};
    std::vector<double> missingDash{2.2, 2.2};
    // The platform accent; a host replaces it with the accent in effect.
    DynamicColour accent{rgb255(0, 122, 255), rgb255(10, 132, 255)};
    DynamicColour selectedLabel{figures::Colour::white(), figures::Colour::white()};
    double selectionHalo = 4.5;
    double selectionHaloOpacity = 0.16;
    double regionStrokeWidth = 1.4;
    DynamicColour lineColor{rgb255(60, 60, 67, 0.4), rgb255(235, 235, 245, 0.36)};
    double lineWidth = 1.25;
    double selectedLineWidth = 3;
    std::vector<double> recordedPairDash{4, 3};
    double lineHitDistance = 12;
    DynamicColour groupFill{rgb255(255, 255, 255, 0.72), rgb255(58, 58, 62, 0.55)};
    // The default accent's RGB values at low opacity, stored separately: a host that replaces the
    // accent must replace this too if the two are to match.
    DynamicColour selectedRowFill{rgb255(0, 122, 255, 0.12), rgb255(10, 132, 255, 0.2)};
    double groupCornerRadius = 14;
    double infoCardCornerRadius = 12;
    double rowHeight = 42;
    double rowTitleSize = 15;
    double rowDetailSize = 11.5;
    double sectionTitleSize = 13;
    double infoTextSize = 12;
    double contactDotDiameter = 5.5;
    // At the maximum of 18 dots, a row with 17 gaps between them takes 18 × 5.5 + 17 × 3.2 =
    // 153.4.
    double contactDotGap = 3.2;
    int maximumContactDots = 18;
    double animationDuration = 0.2;

    bool operator==(const ElectrodeMapStyle&) const = default;

    // Made once per process.
    static const ElectrodeMapStyle& standard();
};

// Built by position in regionColours, so the order of these members has to match the order of the
// values there; they share a type, and a swap would still compile.
struct RegionColours {
    DynamicColour ring;    // ring of a region-coloured disk
    DynamicColour wash;    // tint over it
    DynamicColour label;   // its name
    DynamicColour legend;  // the legend's dot and the page's region marks

    bool operator==(const RegionColours&) const = default;
};

RegionColours regionColours(ScalpRegion region);

}  // namespace nevo
