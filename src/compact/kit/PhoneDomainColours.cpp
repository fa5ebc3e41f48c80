/*
 * Maps an annotation's kind and an ICA component's label to light and dark colour pairs. The three
 * annotation functions each pick one member of the set that tones builds, while the ICA text and
 * fill come from two separate switches. The enumerators other and brain break out of their switch
 * to the neutral grey return below it, as would a value outside the enum.
 */
#include "compact/kit/PhoneDomainColours.h"

namespace nevo::compact {

namespace {

// Takes the light colour first but fills the pair dark first. Only the dark colour can be
// translucent; the light one has no alpha argument.
KitColorPair two(unsigned light, unsigned dark, double darkAlpha = 1) {
    return {KitRgb::hex(dark, darkAlpha), KitRgb::hex(light)};
}

struct AnnotationTones {
    KitColorPair tint, fill, mark;
};

// Keeping a kind's three colours in one row lets them be changed together.
AnnotationTones tones(AnnotationKind kind) {
    switch (kind) {
        case AnnotationKind::note:
            return {two(0xA8600D, 0xFFB340), two(0xFDF0DE, 0x3A2C16), two(0xE0851A, 0xFFB340)};
        case AnnotationKind::event:
            return {two(0x6D35B5, 0xC9A2FF), two(0xF1E9FB, 0x2E2440), two(0x8A4FD6, 0xC9A2FF)};
        case AnnotationKind::artifact:
            return {two(0xC22F2A, 0xFF8E8E), two(0xFDE7E8, 0x3D1E20), two(0xE5484D, 0xFF6961)};
        case AnnotationKind::stimulus:
            return {two(0x177A44, 0x30D158), two(0xE3F4EA, 0x183020), two(0x1F9D57, 0x30D158)};
        case AnnotationKind::other:
            break;
    }
    return {two(0x5B616D, 0xAEB3BD), two(0xEEF0F4, 0x2C2C2E), two(0x8B919C, 0x8E94A0)};
}

}  // namespace

KitColorPair annotationTint(AnnotationKind kind) {
    return tones(kind).tint;
}
KitColorPair annotationFill(AnnotationKind kind) {
    return tones(kind).fill;
}
KitColorPair annotationMark(AnnotationKind kind) {
    return tones(kind).mark;
}

KitColorPair icaLabelText(ICAComponentLabel label) {
    switch (label) {
        case ICAComponentLabel::eye:
            return two(0x6D35B5, 0xC9A2FF);
        case ICAComponentLabel::heart:
            return two(0xC22F2A, 0xFF8E8E);
        case ICAComponentLabel::muscle:
            return two(0xA8600D, 0xFFB340);
        case ICAComponentLabel::lineNoise:
            return two(0x0F7F91, 0x5AD6E8);
        case ICAComponentLabel::oneChannel:
            return two(0x2C5FB8, 0x8DB4FF);
        case ICAComponentLabel::brain:
            break;
    }
    return two(0x5B616D, 0xB4B9C1);
}

// Each translucent dark fill repeats the dark hex of the same label in icaLabelText, so a change
// there must be made here too.
KitColorPair icaLabelFill(ICAComponentLabel label) {
    switch (label) {
        case ICAComponentLabel::eye:
            return two(0xEFE8FB, 0xC9A2FF, 0.2);
        case ICAComponentLabel::heart:
            return two(0xFDECEB, 0xFF8E8E, 0.2);
        case ICAComponentLabel::muscle:
            return two(0xFDF0DE, 0xFFB340, 0.2);
        case ICAComponentLabel::lineNoise:
            return two(0xE2F4F7, 0x5AD6E8, 0.2);
        case ICAComponentLabel::oneChannel:
            return two(0xEAF0FB, 0x8DB4FF, 0.2);
        case ICAComponentLabel::brain:
            break;
    }
    return two(0xEEF0F4, 0x3A3A3C);
}

}  // namespace nevo::compact
