/*
 * Turns numbers, times, units and chart captions into short texts for the user. The number
 * functions pick a format from the size or wholeness of the value. Whole values go through
 * wholeText, which casts to a 64-bit integer only after a range check. Unit words are trimmed as
 * ICU strings before they are tested. No function keeps state, so calls may come in any order.
 */
#include "model/common/ModelTexts.h"

#include <array>
#include <charconv>
#include <cmath>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "base/Text.h"

namespace nevo {
namespace {

constexpr double int64Limit = 9223372036854775808.0;  // 2^63

// Both bounds are exclusive because 2^63 is one more than the largest int64, and casting an
// out-of-range double is undefined. NaN fails the comparisons as well, so it does not reach the
// cast.
bool fitsInt64(double v) {
    return v > -int64Limit && v < int64Limit;
}

// The integer text of a whole number; values beyond 64 bits (only outside the quantities these
// texts are for) are written without decimals instead.
std::string wholeText(double v) {
    if (v == 0) return "0";  // negative zero too
    if (fitsInt64(v)) return numbers::integer(static_cast<std::int64_t>(v));
    return numbers::fixed(v, 0);
}

std::string general9(double v) {
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::general, 9);
    return std::string(buf.data(), r.ptr);
}

std::string twoDigits(std::int64_t v) {
    std::string t = numbers::integer(v);
    return t.size() < 2 ? "0" + t : t;
}

}  // namespace

std::string hertzText(double x) {
    if (x == std::round(x)) return wholeText(x) + " Hz";
    return numbers::fixed(x, 1) + " Hz";
}

std::string clockText(double x) {
    // A NaN counts as 0 and infinities saturate: there is no clock for them, but a text is due.
    double r = std::isnan(x) ? 0.0 : std::round(x);
    // 9.2e18 lies just under 2^63, so the cast below stays defined.
    if (r >= int64Limit) r = 9.2e18;
    const std::int64_t s = r <= -int64Limit ? -1 : static_cast<std::int64_t>(r);
    // A negative count takes the minutes branch with t at 0, which gives "00:00". From 3600 on the
    // hours lead: 3661 splits into 1, 1 and 1, so "01:01:01".
    const std::int64_t t = s < 0 ? 0 : s;
    if (s < 3600) return twoDigits(t / 60) + ":" + twoDigits(t % 60);
    return twoDigits(t / 3600) + ":" + twoDigits((t % 3600) / 60) + ":" + twoDigits(t % 60);
}

std::string durationSummaryText(double x) {
    if (!std::isfinite(x) || x < 0) return "Unavailable";
    if (x >= 3600) return numbers::fixed(x / 3600, 1) + " h";
    // Minutes are cut, not rounded, so 119 s still reads "1 min"; x is below 3600 here, so the
    // cast cannot overflow.
    if (x >= 60) return numbers::integer(static_cast<std::int64_t>(std::trunc(x / 60))) + " min";
    return general9(x) + " s";
}

std::string durationText(double x) {
    if (!std::isfinite(x) || x < 0) return "0 ms";
    if (x < 1) {
        const double m = x * 1000;
        // Multiplying by 1000 can leave a tiny binary error, so a value within 1e-9 of a whole
        // number is written without a decimal.
        return numbers::fixed(m, std::fabs(std::round(m) - m) < 1e-9 ? 0 : 1) + " ms";
    }
    return numbers::fixed(x, std::fabs(std::round(x) - x) < 1e-9 ? 0 : 1) + " s";
}

std::string compactNumberText(double x) {
    if (x < 0.1) return numbers::fixed(x, 3);
    if (x < 1 || !(x == std::trunc(x))) return numbers::fixed(x, 1);
    return wholeText(x);
}

std::string integerOrOneDecimalText(double x) {
    const double r = std::round(x);
    if (std::fabs(r - x) < 0.001) return wholeText(r);
    return numbers::fixed(x, 1);
}

std::string unitDescription(std::string_view unit) {
    if (text::trimmedWhitespace(text::unicode(unit)).isEmpty()) return "blank unit";
    return "unit: " + std::string(unit);
}

std::string channelPrefixMatchText(std::int64_t n, std::string_view prefix) {
    const std::string quoted = "\u201C" + std::string(prefix) + "\u201D.";
    if (n == 0) return "No channel starts with " + quoted;
    if (n == 1) return "1 channel starts with " + quoted;
    return numbers::integer(n) + " channels start with " + quoted;
}

std::optional<std::string> normalizedMicrovoltUnit(std::string_view unit) {
    icu::UnicodeString u = text::trimmedWhitespace(text::unicode(unit));
    u.toLower(icu::Locale::getRoot());
    u.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00B5)), icu::UnicodeString(u'u'));
    u.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x03BC)), icu::UnicodeString(u'u'));
    // Spaces and dots go wherever they stand, so "u. V." also ends as "uv".
    u.findAndReplace(icu::UnicodeString(u' '), icu::UnicodeString());
    u.findAndReplace(icu::UnicodeString(u'.'), icu::UnicodeString());
    const std::string t = text::utf8(u);
    for (const char* word : {"uv", "uvolt", "uvolts", "microv", "microvolt", "microvolts"})
        if (t == word) return std::string("uV");
    return std::nullopt;
}

std::vector<std::string> ChartAxisSummary::summaryLines() const {
    std::vector<std::string> lines;
    lines.push_back("x-axis " + xTitle + " (" + xUnit + ");");
    lines.push_back("y-axis " + yTitle + " (" + yUnit + ")");
    if (legend && !text::trimmedWhitespace(text::unicode(*legend)).isEmpty())
        lines.push_back("Legend: " + *legend);
    for (const auto& line : additionalLines) {
        const icu::UnicodeString t = text::trimmedWhitespace(text::unicode(line));
        if (!t.isEmpty()) lines.push_back(text::utf8(t));
    }
    return lines;
}

}  // namespace nevo
