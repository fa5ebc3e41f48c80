#pragma once

// The colours of two model values wherever the compact layout draws them: an annotation's kind
// (the tint of a chosen kind's chip, its pale fill and the mark of its band in the waveform) and
// an ICA component's label (its chip's text and fill).

#include "compact/kit/PhonePalette.h"
#include "model/quality/ICADecomposition.h"
#include "model/recording/Annotations.h"

namespace nevo::compact {

KitColorPair annotationTint(AnnotationKind kind);
KitColorPair annotationFill(AnnotationKind kind);
KitColorPair annotationMark(AnnotationKind kind);

KitColorPair icaLabelText(ICAComponentLabel label);
// Opaque in the light appearance; in the dark one a 20 % tint of the text colour, except brain's
// opaque #3A3A3C.
KitColorPair icaLabelFill(ICAComponentLabel label);

}  // namespace nevo::compact
