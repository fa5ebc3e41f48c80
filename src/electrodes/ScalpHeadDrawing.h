#pragma once

// The small kit every head map draws with: the head's place in a view and where an electrode's
// dot falls, the ears and nose, the head disc, the dot radius that keeps dense caps readable, the
// electrode under the pointer with the hover and tap rules, the pointer label and the colour bar
// under a map. Sizes are in points, y grows downwards, the nose points up.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "electrodes/ScalpMapPicture.h"
#include "figures/Surface.h"

namespace nevo {

// The colours of the head maps in the light or the dark appearance; all opaque.
struct ScalpHeadColours {
    figures::Colour headFill;
    figures::Colour headOutline;  // also the ears' outline and the nose
    figures::Colour earFill;
    figures::Colour dotFill;
    figures::Colour dotOutline;
    figures::Colour bad;
    figures::Colour suggested;
    figures::Colour labelInk;
    figures::Colour labelGround;
    figures::Colour mutedText;

    static ScalpHeadColours light();
    static ScalpHeadColours dark();
    static ScalpHeadColours forAppearance(bool dark) { return dark ? ScalpHeadColours::dark() : light(); }
};

// The head in a view of w x h points: centred, radius 0.42 x the shorter side.
struct ScalpHeadGeometry {
    figures::Point centre;
    double radius = 0;

    static ScalpHeadGeometry inView(double width, double height);
    // The dot centre of a point on the head: its head-picture projection scaled to the radius,
    // the nose up.
    figures::Point dotCentre(const ScalpSphericalLayout::Point& point) const;
    // The square the head circle fills (where a picture is drawn).
    figures::Rect square() const;
};

// A circle as a path.
figures::Path scalpCircle(figures::Point centre, double radius);

// The ears (rounded rectangles) and the nose (an open stroke), drawn before the head disc.
void drawScalpEarsAndNose(figures::Surface& surface, figures::Point centre, double radius,
                          const ScalpHeadColours& colours);
// The head disc's fill and its outline (line width 1.3); a map may draw its picture between them.
void fillScalpHeadDisc(figures::Surface& surface, figures::Point centre, double radius,
                       const ScalpHeadColours& colours);
void strokeScalpHeadOutline(figures::Surface& surface, figures::Point centre, double radius,
                            const ScalpHeadColours& colours);

// The dot-radius bases of the bad-channel map and of the band-power heads.
inline constexpr double badChannelDotBase = 0.0957;
inline constexpr double bandPowerDotBase = 0.0732;

// base x radius for fewer than 33 electrodes; otherwise 0.4 x the 10th-percentile distance between
// neighbouring dots, no larger than base x radius and no smaller than 1.2 points.
double scalpDotRadius(const std::vector<ScalpSphericalLayout::Point>& points, double base,
                      figures::Point centre, double radius);

// The electrode whose dot centre is nearest the location and within the hit distance; on a tie
// the earlier one. Nothing when none is close enough.
std::optional<ScalpMapElectrode> nearestScalpElectrode(const std::vector<ScalpMapElectrode>& electrodes,
                                                       figures::Point location, double hitDistance,
                                                       figures::Point centre, double radius);

// The pointed electrode of one map and the rules that set it: hover within 0.16 r, taps within
// 0.2 r (a tap on the pointed electrode or away from all of them clears it).
struct ScalpMapPointer {
    std::optional<ScalpMapElectrode> pointed;

    void hover(const std::vector<ScalpMapElectrode>& electrodes, figures::Point location,
               const ScalpHeadGeometry& head);
    void leave() { pointed.reset(); }
    void tap(const std::vector<ScalpMapElectrode>& electrodes, figures::Point location,
             const ScalpHeadGeometry& head);

    // Where the pointer label's centre goes: a little above the dot, never closer than 8 points
    // to the top.
    static figures::Point labelCentre(const ScalpMapElectrode& electrode, const ScalpHeadGeometry& head);
};

// The pointer label: the text in the 10-point monospaced-digit font on a capsule of the label
// ground, padded 6 points left and right and 2 above and below.
struct ScalpMapPointerLabel {
    std::string text;

    static figures::Font font();
    figures::Rect frame(figures::Surface& surface, figures::Point centre) const;
    void draw(figures::Surface& surface, figures::Point centre, const ScalpHeadColours& colours) const;
};

// The colour bar under a map: the palette's gradient 6 points high, and below it the two end values
// with the unit between them, or, when that row does not fit, the ends on one row and the unit on a
// second row that shrinks to 0.8 of its size before it is cut.
struct ScalpMapColourBar {
    ScalpMapColourScale scale = ScalpMapColourScale::power;
    ScalpMapRange range;
    std::string unit;
    bool showsScaleName = true;

    enum class Arrangement { oneRow, twoRows };

    std::string lowerText() const { return scalpScaleText(range.lower); }
    std::string upperText() const { return scalpScaleText(range.upper); }
    // The unit, followed by ", log scale" when the range is logarithmic and the name is shown.
    std::string unitText() const;
    static std::string accessibilityLabel() { return "Colour scale"; }
    // "<lower> to <upper> <unit>", with ", logarithmic" for a logarithmic range.
    std::string accessibilityValue() const;

    static figures::Font font();
    Arrangement arrangement(figures::Surface& surface, double width) const;
    // The bar's height for this width, text included.
    double height(figures::Surface& surface, double width) const;
    // Draws into the rectangle's width from its top.
    void draw(figures::Surface& surface, const figures::Rect& frame, const ScalpHeadColours& colours) const;
};

}  // namespace nevo
