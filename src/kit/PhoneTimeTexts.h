#pragma once

// The compact layout's time texts: a clock in whole seconds or tenths, a duration in seconds and
// minutes, and the reading of a typed time ("90", "1:30", "0:01:05.5"). Numbers are written and
// read with "." whatever the process locale.

#include <optional>
#include <string>
#include <string_view>

namespace nevo::kit {

// "01:05" below an hour, "1:01:05" from an hour on; to the nearest second, negative or
// non-finite as 0.
std::string phoneClockText(double seconds);
// "45 s", "2 min", "2 min 5 s"; to the nearest second, negative or non-finite as 0.
std::string phoneDurationText(double seconds);
// "01:05.3" below an hour, "1:00:00.0" from an hour on; to the nearest tenth, negative or
// non-finite as 0.
std::string phoneClockTenthsText(double seconds);
// White space trimmed, split at ":" (empty pieces dropped), one to three pieces each a whole
// finite non-negative decimal number, folded base 60 (pieces above 59 accepted); none otherwise.
std::optional<double> parsePhoneClockText(std::string_view text);

}  // namespace nevo::kit
