#pragma once

// The compact viewer's Go To panel without its drawing: the time field's first text, the reading
// of a typed time, the recording's length line, the annotation lines it lists and which
// annotation a step goes to.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "model/recording/Annotations.h"

namespace nevo::compact {

// "%02d:%02d:%02d" of the place rounded to whole seconds (negative or non-finite as 0): 3723.4
// gives "01:02:03", 45 min "00:45:00".
std::string phoneGoToPrefill(double place);
// Spaces and tabs trimmed from both ends, split at every colon with empty pieces dropped, each
// piece (its own spaces and tabs trimmed) read whole as a decimal number with an optional sign
// and fraction, folded left to right as total × 60 + piece however many pieces there are
// ("1:2:3:4" is 223384). None for no piece, an unreadable piece, or a piece or total that is not
// finite (infinity and not-a-number are refused, not handed on). Not limited to the recording.
std::optional<double> parsePhoneGoToText(std::string_view text);
// "of " and the recording's length as a phone clock ("of 45:00", "of 2:05:00").
std::string phoneGoToLengthText(double duration);

struct PhoneGoToLine {
    Uuid id;
    double time = 0;
    std::string text;
    AnnotationKind kind = AnnotationKind::note;
    std::string timeText;    // phone clock of the time
    std::string identifier;  // "ViewerGoTo-", the text, "-" and the whole seconds (truncated)
    bool operator==(const PhoneGoToLine&) const = default;
};
// One line per annotation, in the order given.
std::vector<PhoneGoToLine> phoneGoToLines(const std::vector<ReviewAnnotation>& annotations);

// The onset a step goes to from `place`: the first onset after it (next) or the last before it
// (previous), a tenth of a millisecond counting as the same place; none at either end.
std::optional<double> phoneAnnotationStep(const std::vector<ReviewAnnotation>& annotations, double place,
                                          bool next);

}  // namespace nevo::compact
