#pragma once

// The grounds that draw the workspace's small controls and popovers in the control style in
// effect: which fill, rim line and shadow a ground draws. The views only paint what this says.

#include "kit/AppAppearance.h"

namespace nevo::kit {

// What a control ground is asked to draw.
struct ControlGroundInput {
    bool isFilled = false;
    bool showsLine = true;
    bool isInteractive = false;
    bool hasTint = false;  // a tint is given for the filled state
    bool keepsFill = false;
    bool isFrosted = false;
};

enum class GroundFill {
    accent,    // the app-wide accent colour
    tint,      // the caller's tint
    fill,      // the caller's unfilled colour
    material,  // the translucent frosted material
    clear,     // nothing behind the view
};

enum class GroundLine {
    none,
    controlLine,       // the line colour (white 14 % dark, #DCDFE6 light)
    whiteGradient,     // white 0.55 at the top to white 0.10 at the bottom
    white35,           // white at 0.35
    faintControlLine,  // the line colour at 0.7
};

struct ControlGroundDrawing {
    GroundFill fill = GroundFill::fill;
    GroundLine line = GroundLine::none;
    double lineWidth = 0;  // points, drawn inside the outline
    bool shadow = false;   // black 0.1, blur 3, one point down
    bool glassEffect = false;
    bool operator==(const ControlGroundDrawing&) const = default;
};

// The drawing of a control ground. `glassEffectExists` says whether the platform draws its own
// glass; without it a glass ground that is neither filled nor kept is frosted.
ControlGroundDrawing controlGround(app::AppControlStyle style, const ControlGroundInput& input,
                                   bool glassEffectExists = false);

// A styled ground in glass is a control ground over the styled ground colour, with its line; in
// solid it is the caller's own look (none: the caller draws).
ControlGroundInput styledGroundInput(bool isFilled, bool isInteractive);

// Whether a popover draws the opaque popover ground colour (solid) or leaves its ground to the
// platform (glass).
bool popoverGroundIsOpaque(app::AppControlStyle style);

}  // namespace nevo::kit
