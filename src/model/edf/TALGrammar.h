#pragma once

// The number grammar of EDF+/BDF+ Time-stamped Annotation Lists. An onset is a sign ("+" or "-")
// followed by decimal digits with an optional fraction ("+12", "-0.5", "+3."); a duration is the
// same without the sign. No spaces, exponents, hexadecimal forms or other characters, and the
// value must be finite. Every reader of TALs (the header's time-keeping scan, the de-identifier,
// the annotation reader) goes through these, so they agree on what a TAL says.

#include <optional>
#include <string_view>

namespace nevo::tal {

std::optional<double> parseOnset(std::string_view text);
std::optional<double> parseDuration(std::string_view text);

}  // namespace nevo::tal
