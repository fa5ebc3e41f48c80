/*
 * Decides how a control's ground is painted and returns that as a plain value for the caller to
 * draw. controlGround tests its cases in a fixed order and returns at the first match: solid,
 * filled or kept, frosted, then the platform's glass. styledGroundInput prepares an input for it.
 */
#include "kit/KitGrounds.h"

namespace nevo::kit {

ControlGroundDrawing controlGround(app::AppControlStyle style, const ControlGroundInput& input,
                                   bool glassEffectExists) {
    ControlGroundDrawing drawing;
    const GroundFill filledColour = input.hasTint ? GroundFill::tint : GroundFill::accent;
    if (style == app::AppControlStyle::solid) {
        drawing.fill = input.isFilled ? filledColour : GroundFill::fill;
        // A filled solid ground has no line, even when showsLine is set.
        if (input.showsLine && !input.isFilled) {
            drawing.line = GroundLine::controlLine;
            drawing.lineWidth = 1;
        }
        return drawing;
    }
    // From here on showsLine is not read; each glass case picks its own line.
    if (input.isFilled || input.keepsFill) {
        drawing.fill = input.isFilled ? filledColour : GroundFill::fill;
        drawing.line = GroundLine::whiteGradient;
        drawing.lineWidth = 1;
        if (glassEffectExists && input.isInteractive)
            drawing.glassEffect = true;
        else
            drawing.shadow = true;
        return drawing;
    }
    // isFrosted forces the material even where the platform has its own glass.
    if (!glassEffectExists || input.isFrosted) {
        drawing.fill = GroundFill::material;
        drawing.line = GroundLine::white35;
        drawing.lineWidth = 0.75;
        drawing.shadow = true;
        return drawing;
    }
    drawing.fill = GroundFill::clear;
    drawing.glassEffect = true;
    if (input.isInteractive) {
        drawing.line = GroundLine::faintControlLine;
        drawing.lineWidth = 0.5;
    }
    return drawing;
}

ControlGroundInput styledGroundInput(bool isFilled, bool isInteractive) {
    ControlGroundInput input;
    input.isFilled = isFilled;
    input.isInteractive = isInteractive;
    input.showsLine = true;
    return input;
}

bool popoverGroundIsOpaque(app::AppControlStyle style) {
    return style == app::AppControlStyle::solid;
}

}  // namespace nevo::kit
