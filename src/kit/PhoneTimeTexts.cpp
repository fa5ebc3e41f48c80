// The compact layout's clock and duration texts, the typed-time reader and the calendar days.

#include "kit/PhoneTimeTexts.h"

#include <cmath>
#include <memory>
#include <vector>

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "base/Numbers.h"

namespace nevo::kit {

namespace {

// The largest count the texts write; larger and non-finite inputs are held here before rounding.
constexpr double kLargestCount = 9.0e18;

// Whole units of a value to the nearest `per` part of a second (halves away from zero), never
// below 0.
std::int64_t rounded(double seconds, double per) {
    // Infinities and not-a-number leave here as 0, before any arithmetic.
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    const double scaled = seconds * per;
    // The cap lies below the top of a 64-bit integer, so the casts stay in range. Writing the test
    // as a negated "less than" sends a product that overflowed to infinity here too.
    if (!(scaled < kLargestCount)) return static_cast<std::int64_t>(kLargestCount);
    return static_cast<std::int64_t>(std::round(scaled));
}

// Pads to two digits and never cuts: 5 gives "05", 123 stays "123". Callers pass counts that are
// not negative.
std::string twoDigits(std::int64_t n) {
    std::string s = numbers::integer(n);
    return s.size() < 2 ? "0" + s : s;
}

// Takes whole seconds, already rounded. 3599 gives "59:59" and 3600 gives "1:00:00"; the hours are
// neither padded nor limited.
std::string clockOf(std::int64_t t) {
    if (t < 3600) return twoDigits(t / 60) + ":" + twoDigits(t % 60);
    return numbers::integer(t / 3600) + ":" + twoDigits((t % 3600) / 60) + ":" + twoDigits(t % 60);
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmedSpacesAndTabs(std::string_view text) {
    while (!text.empty() && isSpaceOrTab(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpaceOrTab(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal number as the C locale writes one: an optional sign, digits with an optional point
// and fraction, an optional exponent. No hexadecimal, no infinity or not-a-number spelling.
bool isPlainDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." alone
    // fails.
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++exponent;
        // An exponent mark needs at least one digit after it: "1e3" passes, "1e" and "1e+" do not.
        if (exponent == 0) return false;
    }
    return i == text.size();
}

// A field's number; none for a field that is not a number or is written with a minus sign (so
// "-0" too: a negative time cannot be typed).
std::optional<double> fieldValue(std::string_view field) {
    const std::string_view trimmed = trimmedSpacesAndTabs(field);
    // The order matters: isPlainDecimal refuses an empty text, so front() is reached only when
    // there is a character to read.
    if (!isPlainDecimal(trimmed) || trimmed.front() == '-') return std::nullopt;
    std::string_view digits = trimmed;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    const std::optional<double> value = numbers::parseDouble(digits);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return negative ? -*value : *value;
}

std::string plural(std::int64_t n, std::string_view word) {
    std::string out = numbers::integer(n) + " " + std::string(word);
    if (n != 1) out += "s";
    return out;
}

UDate udate(Timestamp t) {
    return static_cast<UDate>(t.unixSeconds()) * 1000.0;
}

// Floors instead of truncating, so instants before 1970 also go to the earlier second: -500 ms
// becomes -1, not 0.
Timestamp fromUDate(UDate ms) {
    return Timestamp::fromUnixSeconds(static_cast<std::int64_t>(std::floor(ms / 1000.0)));
}

// One Gregorian calendar per thread and zone, made on first use of the zone.
icu::Calendar* calendarFor(const PhoneCalendar& calendar) {
    struct Cached {
        std::string zone;
        std::unique_ptr<icu::Calendar> calendar;
    };
    // Callers change the calendar's time and fields, so each thread keeps its own set. The entries
    // own their calendars through pointers, so a returned pointer stays valid when the vector
    // grows, until the thread ends.
    thread_local std::vector<Cached> cache;
    for (auto& c : cache)
        if (c.zone == calendar.timeZone) return c.calendar.get();
    std::unique_ptr<icu::TimeZone> zone(
        calendar.timeZone.empty()
            ? icu::TimeZone::createDefault()
            : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.timeZone)));
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the zone, hence the release.
    auto made = std::make_unique<icu::GregorianCalendar>(zone.release(), icu::Locale("en_GB"), status);
    // A failed calendar is not cached, so the next call tries again; callers must handle the null.
    if (U_FAILURE(status)) return nullptr;
    cache.push_back({calendar.timeZone, std::move(made)});
    return cache.back().calendar.get();
}

// A calendar field of the instant, 0 when the calendar cannot supply it.
std::int32_t fieldOf(Timestamp instant, UCalendarDateFields field, const PhoneCalendar& calendar) {
    icu::Calendar* c = calendarFor(calendar);
    if (c == nullptr) return 0;
    UErrorCode status = U_ZERO_ERROR;
    // The cached calendar still holds whatever the last caller set, so the instant has to be set
    // before a field is read.
    c->setTime(udate(instant), status);
    const std::int32_t value = c->get(field, status);
    return U_FAILURE(status) ? 0 : value;
}

}  // namespace

std::string phoneClockText(double seconds) {
    return clockOf(rounded(seconds, 1));
}

std::string phoneDurationText(double seconds) {
    // Rounding comes before the split into units, so 59.6 reads "1 min" and never "60 s".
    const std::int64_t t = rounded(seconds, 1);
    if (t < 60) return numbers::integer(t) + " s";
    if (t % 60 == 0) return numbers::integer(t / 60) + " min";
    return numbers::integer(t / 60) + " min " + numbers::integer(t % 60) + " s";
}

std::string phoneClockTenthsText(double seconds) {
    // The whole value is rounded in tenths first, so a carry reaches the minutes: 59.96 becomes
    // 600 tenths and reads "01:00.0".
    const std::int64_t tenths = rounded(seconds, 10);
    return clockOf(tenths / 10) + "." + numbers::integer(tenths % 10);
}

std::string phoneSpokenTimeText(double seconds) {
    // Counts in tenths, 36000 to the hour. For 3725.3, t is 37253 and s is 3725, which gives 1
    // hour, 2 minutes, 5 seconds and a tenth digit of 3.
    const std::int64_t t = rounded(seconds, 10);
    const std::int64_t s = t / 10;
    const std::int64_t hours = t / 36000;
    const std::int64_t minutes = (s % 3600) / 60;
    const std::int64_t secs = s % 60;
    const std::int64_t tenth = t % 10;
    std::string out;
    const auto add = [&out](const std::string& part) {
        if (!out.empty()) out += " ";
        out += part;
    };
    if (hours >= 1) add(plural(hours, "hour"));
    if (hours >= 1 || minutes >= 1) add(plural(minutes, "minute"));
    // A fraction always takes the plural, so 1.2 reads "1.2 seconds" while 1.0 goes through
    // plural() and reads "1 second".
    if (tenth != 0)
        add(numbers::integer(secs) + "." + numbers::integer(tenth) + " seconds");
    else
        add(plural(secs, "second"));
    return out;
}

// Collects the numbers between colons from left to right, then folds them into seconds. One
// unreadable piece refuses the whole text.
std::optional<double> parsePhoneClockText(std::string_view text) {
    text = trimmedSpacesAndTabs(text);
    std::vector<double> pieces;
    while (true) {
        const std::size_t colon = text.find(':');
        const std::string_view piece = text.substr(0, colon);
        // Only a piece with no characters is dropped: "1::30" reads as 1:30, 90 seconds. A piece
        // of blanks goes on to fieldValue, which refuses it.
        if (!piece.empty()) {
            const std::optional<double> value = fieldValue(piece);
            if (!value || *value < 0) return std::nullopt;
            pieces.push_back(*value);
        }
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    // A text that is empty or holds only colons leaves no pieces and gives none.
    if (pieces.empty() || pieces.size() > 3) return std::nullopt;
    double total = 0;
    // Each step moves the earlier pieces up by one unit: "1:02:05" goes 1, 62, 3725.
    for (const double piece : pieces) total = total * 60 + piece;
    // A time beyond what the clock texts count to the tenth would show as another time.
    if (!std::isfinite(total) || !(total * 10 < kLargestCount)) return std::nullopt;
    return total;
}

std::string phoneTimeOfDayText(Timestamp instant, const PhoneCalendar& calendar) {
    return twoDigits(fieldOf(instant, UCAL_HOUR_OF_DAY, calendar)) + ":" +
           twoDigits(fieldOf(instant, UCAL_MINUTE, calendar));
}

// Clears the time fields in the calendar's own zone and lets ICU work out the instant again, so
// the zone's offset at the start of the day is used. If ICU fails, the instant comes back
// unchanged.
Timestamp phoneStartOfDay(Timestamp instant, const PhoneCalendar& calendar) {
    icu::Calendar* c = calendarFor(calendar);
    if (c == nullptr) return instant;
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(udate(instant), status);
    c->set(UCAL_HOUR_OF_DAY, 0);
    c->set(UCAL_MINUTE, 0);
    c->set(UCAL_SECOND, 0);
    c->set(UCAL_MILLISECOND, 0);
    const UDate start = c->getTime(status);
    return U_FAILURE(status) ? instant : fromUDate(start);
}

// ICU's Julian day field changes at local midnight, so subtracting two of them counts dates and
// not spans of 24 hours. From 23:50 to 00:10 the next day is 1, and a day of 23 or 25 hours still
// counts as one.
std::int64_t phoneDaysBetween(Timestamp from, Timestamp to, const PhoneCalendar& calendar) {
    return static_cast<std::int64_t>(fieldOf(to, UCAL_JULIAN_DAY, calendar)) -
           static_cast<std::int64_t>(fieldOf(from, UCAL_JULIAN_DAY, calendar));
}

bool phoneSameDay(Timestamp a, Timestamp b, const PhoneCalendar& calendar) {
    return phoneDaysBetween(a, b, calendar) == 0;
}

bool phoneSameYear(Timestamp a, Timestamp b, const PhoneCalendar& calendar) {
    // The extended year runs on through the eras, whereas the plain year field repeats its numbers
    // before and after year 1.
    return fieldOf(a, UCAL_EXTENDED_YEAR, calendar) == fieldOf(b, UCAL_EXTENDED_YEAR, calendar);
}

std::string phoneFormattedDate(Timestamp instant, std::string_view pattern, std::string_view locale,
                               const PhoneCalendar& calendar) {
    // The shared calendar only lends its time zone here; the formatter works on a calendar of its
    // own.
    icu::Calendar* c = calendarFor(calendar);
    if (c == nullptr) return {};
    UErrorCode status = U_ZERO_ERROR;
    // icu::Locale reads up to a terminating null, which a string_view need not have, so the id is
    // copied first.
    const std::string localeId(locale);
    icu::SimpleDateFormat format(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
        icu::Locale(localeId.c_str()), status);
    if (U_FAILURE(status)) return {};
    format.setTimeZone(c->getTimeZone());
    icu::UnicodeString text;
    format.format(udate(instant), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace nevo::kit
