#pragma once

// The compact layout's time texts: a clock in whole seconds or tenths, a duration in seconds and
// minutes, the time of day of an instant, the spoken form of a position, and the reading of a
// typed time ("90", "1:30", "0:01:05.5"). Numbers are written and read with "." and Western
// digits whatever the process locale. Halves round away from zero; times too large for a
// 64-bit count are held at its top before rounding.
//
// The calendar days the compact screens group and title their entries by come from here too, in
// a time zone given as a value (`PhoneCalendar`), so tests and tools fix it and the screens pass
// the user's own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Timestamp.h"

namespace nevo::kit {

// "01:05" below an hour, "1:01:05" from an hour on; to the nearest second, negative or
// non-finite as 0.
std::string phoneClockText(double seconds);
// "45 s", "2 min", "2 min 5 s" (an hour reads "60 min"); to the nearest second, negative or
// non-finite as 0.
std::string phoneDurationText(double seconds);
// "01:05.3" below an hour, "1:00:00.0" from an hour on; to the nearest tenth, negative or
// non-finite as 0.
std::string phoneClockTenthsText(double seconds);
// "1 hour 2 minutes 5.3 seconds", "1 minute 0 seconds", "1 second": to the nearest tenth,
// negative or non-finite as 0; minutes are said whenever hours are.
std::string phoneSpokenTimeText(double seconds);
// Spaces and tabs trimmed from the ends (never line breaks: a field holds one line), split at ":" with empty
// pieces dropped, each piece trimmed of spaces and tabs and read whole as a C-locale decimal number (a plus
// sign and an exponent allowed; no minus sign, not even on a zero; no hexadecimal, infinity or not-a-number).
// One to three pieces folded base 60 (pieces above 59 accepted); none otherwise, and none for a time of 9e17
// s or more, beyond the tenths the clock texts count (the text would show another time).
std::optional<double> parsePhoneClockText(std::string_view text);

// The calendar of the compact screens' days and times of day: a time zone by its Olson id
// ("Europe/London"); empty for the user's own.
struct PhoneCalendar {
    std::string timeZone;
    bool operator==(const PhoneCalendar&) const = default;
};

// "09:05", "23:59": the hour and minute of the instant in the calendar's zone, on a 24-hour
// clock whatever the user's preference.
std::string phoneTimeOfDayText(Timestamp instant, const PhoneCalendar& calendar = {});
// The start of the calendar day that holds the instant (a zone's midnight, or the day's first
// moment where midnight is skipped).
Timestamp phoneStartOfDay(Timestamp instant, const PhoneCalendar& calendar = {});
// Whole calendar days from the day of `from` to the day of `to` (negative when `to` is earlier).
std::int64_t phoneDaysBetween(Timestamp from, Timestamp to, const PhoneCalendar& calendar = {});
bool phoneSameDay(Timestamp a, Timestamp b, const PhoneCalendar& calendar = {});
bool phoneSameYear(Timestamp a, Timestamp b, const PhoneCalendar& calendar = {});
// The instant formatted with an ICU date pattern ("d MMMM yyyy") in the fixed locale (an ICU
// locale id such as "en_GB") and the calendar's zone; empty when ICU refuses the pattern.
std::string phoneFormattedDate(Timestamp instant, std::string_view pattern, std::string_view locale,
                               const PhoneCalendar& calendar = {});

}  // namespace nevo::kit
