/*
 * Writes a timestamp as short list text, leaving field order and month names to ICU. The public
 * function decides, in the locale's calendar and the chosen zone, whether the date falls in the
 * same year as now, then has a helper format either the full date or the day and the time.
 */
#include "kit/ShortDate.h"

#include <memory>

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace nevo::kit {
namespace {

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The date formatted by the locale's best pattern for `skeleton`; empty when ICU refuses.
icu::UnicodeString formatted(const icu::Locale& locale, const icu::TimeZone& zone, const char* skeleton,
                             UDate date) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) return {};
    // A skeleton only names the wanted fields; the generator puts them in the locale's order, so
    // yMMMd becomes "MMM d, y" in US English.
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status)) return {};
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) return {};
    format.setTimeZone(zone);
    icu::UnicodeString out;
    format.format(date, out);
    return out;
}

}  // namespace

std::string workspaceShortDate(Timestamp date, Timestamp now, const std::string& locale,
                               const std::string& timeZone) {
    const icu::Locale loc = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    std::unique_ptr<icu::TimeZone> zone(
        timeZone.empty() ? icu::TimeZone::createDefault()
                         : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    // ICU counts time in milliseconds held in a double, hence the factor 1000.
    const UDate when = static_cast<UDate>(date.unixSeconds()) * 1000.0;
    const UDate present = static_cast<UDate>(now.unixSeconds()) * 1000.0;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(*zone, loc, status));
    bool sameYear = false;
    if (U_SUCCESS(status)) {
        calendar->setTime(when, status);
        // Year numbers restart with each era in some calendars: in the Japanese one both 1990 and
        // 2020 are year 2, so the era must match too.
        const int32_t dateEra = calendar->get(UCAL_ERA, status);
        const int32_t dateYear = calendar->get(UCAL_YEAR, status);
        calendar->setTime(present, status);
        sameYear = U_SUCCESS(status) && dateEra == calendar->get(UCAL_ERA, status) &&
                   dateYear == calendar->get(UCAL_YEAR, status);
    }
    // A calendar that could not be made or read also ends here, so the year is shown in doubt.
    if (!sameYear) return utf8(formatted(loc, *zone, "yMMMd", when));
    icu::UnicodeString text = formatted(loc, *zone, "MMMd", when);
    text += icu::UnicodeString(", ");
    // The j in the skeleton asks for the locale's preferred 12 or 24 hour cycle.
    text += formatted(loc, *zone, "jm", when);
    return utf8(text);
}

}  // namespace nevo::kit
