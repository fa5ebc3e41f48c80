/*
 * Reads a delimited text file in two passes and reports how it can be imported. sniff rejects
 * UTF-16 by its first bytes, then samples up to 64 non-blank lines to settle comment lines,
 * delimiter, decimal mark, header and preview. inspect takes that result, reopens the file, skips
 * the same leading lines and splits each remaining non-blank row into cells. When the headers
 * match the headband layout, rows go to a MuseCollector; otherwise each column is summarised and
 * its time columns are tested for a sample rate. parseNumber and parseTimeCell decide in both
 * passes what a cell holds, so a change to them moves header detection, summaries and rates
 * together.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <limits>
#include <span>
#include <system_error>

#include "base/Numbers.h"
#include "base/Text.h"
#include "import/CSVConversion.h"
#include "import/CSVImport.h"
#include "import/ImportText.h"
#include "import/MuseCollector.h"

namespace nevo::CSVImport {

namespace fs = std::filesystem;

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Runs before the delimiter is known as well as after, so it ignores both comma and semicolon:
// ";;;" and "\"\",\"\"" are blank rows under either delimiter.
bool isBlankRow(std::string_view line) {
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '"' && c != ',' && c != ';') return false;
    return true;
}

// Empty, or only spaces, tabs and double quotes.
bool isBlankCell(std::string_view cell) {
    for (char c : cell)
        if (c != ' ' && c != '\t' && c != '"') return false;
    return true;
}

std::string_view trimQuotesAndSpaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"')) s.remove_suffix(1);
    return s;
}

// Gives header names one spelling for comparison, so the name lists they are checked against must
// be in lower case.
std::string lowerTrimmed(std::string_view name) {
    return importtext::lowercased(text::trimmedWhitespace(name));
}

// Digits at [i, i + count) as an integer; false when any is not a digit or the text is short.
bool digitsAt(std::string_view s, std::size_t i, std::size_t count, int& value) {
    // Checking the length first lets callers probe fixed positions without a bounds check of their
    // own. On failure value may hold a partial number.
    if (i + count > s.size()) return false;
    value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        if (!isDigit(s[i + k])) return false;
        value = value * 10 + (s[i + k] - '0');
    }
    return true;
}

// "." or "," and 1 to 9 fraction digits from i to the end of the text; true for an empty rest.
bool fractionToEnd(std::string_view s, std::size_t i, double& fraction, int& decimals) {
    fraction = 0;
    decimals = 0;
    if (i == s.size()) return true;
    if (s[i] != '.' && s[i] != ',') return false;
    const std::size_t count = s.size() - i - 1;
    // Nine digits keep the integer v far below the 64-bit limit. For ".250", v is 250, decimals is
    // 3 and fraction is 0.25; a separator with nothing after it fails.
    if (count < 1 || count > 9) return false;
    std::int64_t v = 0;
    for (std::size_t k = i + 1; k < s.size(); ++k) {
        if (!isDigit(s[k])) return false;
        v = v * 10 + (s[k] - '0');
    }
    decimals = static_cast<int>(count);
    fraction = static_cast<double>(v) / std::pow(10.0, decimals);
    return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March so that the leap day falls at the end of a year; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years, or 146097 days. The y - 399 makes the division round down for negative
    // years, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the shifted year is 1969, so era is 4, yoe 369, doy 306 and doe 135080. Then
    // 4 * 146097 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

// Reads a fixed layout of 19 characters, "YYYY-MM-DD", then "T" or a space, then "HH:MM:SS", with
// an optional fraction. Text after the fraction is not read, so a zone suffix does not shift the
// result.
std::optional<TimeCell> parseDateTime(std::string_view t) {
    if (t.size() < 19) return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digitsAt(t, 0, 4, year) || t[4] != '-' || !digitsAt(t, 5, 2, month) || t[7] != '-' ||
        !digitsAt(t, 8, 2, day) || (t[10] != 'T' && t[10] != ' ') || !digitsAt(t, 11, 2, hour) ||
        t[13] != ':' || !digitsAt(t, 14, 2, minute) || t[16] != ':' || !digitsAt(t, 17, 2, second))
        return std::nullopt;
    // Second 60 is let through so that a leap second can be read.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    TimeCell cell;
    double fraction = 0;
    if (t.size() > 19) {
        const char c = t[19];
        if (c == '.' || c == ',') {
            std::size_t k = 20;
            std::int64_t v = 0;
            int digits = 0;
            while (k < t.size() && isDigit(t[k]) && digits < 9) {
                v = v * 10 + (t[k] - '0');
                ++digits;
                ++k;
            }
            // A separator needs at least one digit behind it. Reading stops after nine digits, and
            // further ones are ignored here, whereas fractionToEnd refuses them.
            if (digits == 0) return std::nullopt;
            cell.decimals = digits;
            fraction = static_cast<double>(v) / std::pow(10.0, digits);
        } else if (c != 'Z' && c != '+' && c != '-' && c != ' ') {
            return std::nullopt;
        }
    }
    const std::int64_t days = daysFromCivil(year, month, day);
    // "1970-01-02T00:00:01.5" gives one day, or 86400 seconds, plus 1 plus 0.5, so 86401.5.
    cell.seconds = static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second) + fraction;
    return cell;
}

// The number of colons chooses between minutes:seconds and hours:minutes:seconds. Such a clock
// starts again at zero, so the cell also carries the period after which it wraps: one hour for the
// first form and one day for the second.
std::optional<TimeCell> parseClock(std::string_view t) {
    const auto colons = std::count(t.begin(), t.end(), ':');
    if (colons == 1) {
        const std::size_t c = t.find(':');
        int minutes = 0, seconds = 0;
        if ((c != 1 && c != 2) || !digitsAt(t, 0, c, minutes) || minutes > 59) return std::nullopt;
        // This check also proves that the text reaches c + 3, which fractionToEnd relies on when
        // it compares that index with the end.
        if (!digitsAt(t, c + 1, 2, seconds) || seconds > 60) return std::nullopt;
        double fraction = 0;
        int decimals = 0;
        if (!fractionToEnd(t, c + 3, fraction, decimals)) return std::nullopt;
        // "5:07.5" becomes 5 * 60 + 7 + 0.5 = 307.5 seconds with one decimal and a wrap period of
        // 3600.
        return TimeCell{minutes * 60.0 + seconds + fraction, decimals, 3600.0};
    }
    if (colons == 2) {
        const std::size_t c = t.find(':');
        int hours = 0, minutes = 0, seconds = 0;
        if ((c != 1 && c != 2) || !digitsAt(t, 0, c, hours) || hours > 23) return std::nullopt;
        if (t.size() <= c + 3 || t[c + 3] != ':') return std::nullopt;
        if (!digitsAt(t, c + 1, 2, minutes) || minutes > 59) return std::nullopt;
        if (!digitsAt(t, c + 4, 2, seconds) || seconds > 60) return std::nullopt;
        double fraction = 0;
        int decimals = 0;
        if (!fractionToEnd(t, c + 6, fraction, decimals)) return std::nullopt;
        // "1:02:03" becomes 3600 + 120 + 3 = 3723 seconds with no decimals and a wrap period of
        // 86400.
        return TimeCell{hours * 3600.0 + minutes * 60.0 + seconds + fraction, decimals, 86400.0};
    }
    return std::nullopt;
}

// Stricter than parseNumber: it wants digits on both sides of the separator and no exponent, so
// "1,5" counts for the comma while "15", ",5" and "1,5e2" count for neither mark. sniff uses it to
// vote on the decimal mark.
bool matchesDecimal(std::string_view cell, char separator) {
    std::size_t i = 0;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) ++i;
    const std::size_t intStart = i;
    while (i < cell.size() && isDigit(cell[i])) ++i;
    if (i == intStart || i >= cell.size() || cell[i] != separator) return false;
    const std::size_t fracStart = ++i;
    while (i < cell.size() && isDigit(cell[i])) ++i;
    return i > fracStart && i == cell.size();
}

struct SummaryAccumulator {
    // Not owned. It points into the column vector of the inspection result, which must not be
    // resized while accumulators are in use.
    ColumnSummary* summary = nullptr;
    DistinctValues distinct;

    // Sorts a cell into one of three counts: empty, numeric or non-numeric. A missing cell counts
    // as empty. The row passed in is kept just for the first empty and the first non-numeric cell,
    // so that a message can point to them.
    void add(std::optional<std::string_view> cell, std::int64_t row, bool decimalComma) {
        ColumnSummary& s = *summary;
        if (!cell || isBlankCell(*cell)) {
            ++s.empty;
            if (!s.firstEmptyRow) s.firstEmptyRow = row;
            return;
        }
        if (const auto n = parseNumber(*cell, decimalComma)) {
            addNumber(*n);
            return;
        }
        ++s.nonNumeric;
        if (!s.firstNonNumericRow) {
            s.firstNonNumericRow = row;
            s.firstNonNumericText = importtext::prefixCharacters(cleanCell(*cell), 40);
        }
    }

    // Called directly for EEG cells that are already parsed, and through add for the rest. Values
    // are finite because parseNumber refuses others, so the comparisons below need no NaN
    // handling.
    void addNumber(const ParsedNumber& n) {
        ColumnSummary& s = *summary;
        ++s.numeric;
        s.minimum = std::min(s.minimum, n.value);
        s.maximum = std::max(s.maximum, n.value);
        s.decimals = std::max(s.decimals, n.decimals);
        // An equal value also clears the flag: 1, 2, 2 does not increase on every row. Empty and
        // non-numeric cells leave lastValue alone, so the comparison runs across them.
        if (s.lastValue && !(n.value > *s.lastValue)) s.increasesEveryRow = false;
        s.lastValue = n.value;
        distinct.insert(n.value);
    }
};

// Returns nothing for an absent optional column and for a row too short to reach it, so callers
// treat both alike. The view points into the current line and is good for that row.
std::optional<std::string_view> cellAt(const std::vector<ByteRange>& cells, std::optional<int> index) {
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= cells.size()) return std::nullopt;
    return cells[static_cast<std::size_t>(*index)];
}

// Returns at least 1, also when the size cannot be read, because inspect divides by it to report
// progress.
std::int64_t fileSize(const fs::path& url) {
    std::error_code ec;
    const auto size = fs::file_size(url, ec);
    if (ec || size < 1) return 1;
    return static_cast<std::int64_t>(size);
}

}  // namespace

// ----- Cells and numbers -----

void splitCells(std::string_view line, std::uint8_t delimiter, std::vector<ByteRange>& out) {
    // No vector can reach this limit, so the call cannot stop early and its result needs no check.
    splitCells(line, delimiter, out, std::numeric_limits<std::size_t>::max());
}

// A quote flips the state, so delimiters between quotes stay inside the cell, and a doubled quote
// flips it twice and changes nothing. Quotes remain in the cells for cleanCell to remove. An empty
// line gives one empty cell.
bool splitCells(std::string_view line, std::uint8_t delimiter, std::vector<ByteRange>& out,
                std::size_t limit) {
    out.clear();
    const char d = static_cast<char>(delimiter);
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == d && !quoted) {
            // Checked before a cell is added, so out holds exactly limit cells when this fails.
            // With a limit of 2, "a,b" succeeds and "a,b,c" returns false with "a" and "b" in out.
            if (out.size() == limit) return false;
            out.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    if (out.size() == limit) return false;
    out.push_back(line.substr(start));
    return true;
}

// Counts without storing cells, so a very wide line costs no memory. Its quote rule must stay the
// same as in splitCells, since sniff picks the delimiter and width from this count and then splits
// with the other.
std::size_t cellCount(std::string_view line, std::uint8_t delimiter) {
    const char d = static_cast<char>(delimiter);
    bool quoted = false;
    std::size_t count = 1;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == d && !quoted)
            ++count;
    }
    return count;
}

std::vector<ByteRange> splitCells(std::string_view line, std::uint8_t delimiter) {
    std::vector<ByteRange> out;
    splitCells(line, delimiter, out);
    return out;
}

std::string cleanCell(std::string_view cell) {
    // Canonical form first, so that a header or text compares equal to every spelling of it.
    std::string s(text::trimmedWhitespace(text::nfc(cell)));
    // Outer quotes go only as a pair, so text with a quote at one end keeps it. The size check
    // stops a single quote from being taken as both ends.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        std::string inner;
        inner.reserve(s.size() - 2);
        for (std::size_t i = 1; i + 1 < s.size(); ++i) {
            inner.push_back(s[i]);
            // A doubled quote inside stands for one: "a""b" in outer quotes gives a"b. The bound i
            // + 2 keeps the closing quote from being taken as the second half of a pair.
            if (s[i] == '"' && i + 2 < s.size() && s[i + 1] == '"') ++i;
        }
        return inner;
    }
    return s;
}

// Accepts a cell only when the whole of it is one number with the given decimal mark, so "1,5" is
// refused unless decimalComma is set, and "12 uV" is refused in both modes. Also reports how many
// decimals the text carries.
std::optional<ParsedNumber> parseNumber(std::string_view cell, bool decimalComma) {
    const std::string_view s = trimQuotesAndSpaces(cell);
    if (s.empty()) return std::nullopt;
    const char separator = decimalComma ? ',' : '.';
    std::size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    constexpr std::uint64_t kExactLimit = 100000000000000000ULL;  // 10^17
    std::uint64_t mantissa = 0;
    int power = 0;
    int intDigits = 0;
    int fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        // Below 10^17 another digit still fits in 64 bits. Later integer digits raise the power
        // instead, and later fraction digits are dropped. Nothing is lost by that, as such a
        // mantissa is above 2^53 and the text itself is parsed further down.
        if (mantissa < kExactLimit)
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
        else
            ++power;
        ++intDigits;
        ++i;
    }
    if (i < s.size() && s[i] == separator) {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            if (mantissa < kExactLimit) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
                --power;
            }
            ++fracDigits;
            ++i;
        }
    }
    if (intDigits == 0 && fracDigits == 0) return std::nullopt;
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        int expDigits = 0;
        // Six digits keep the exponent within an int. A seventh is left unread and makes the check
        // for the end of the text refuse the cell.
        while (i < s.size() && isDigit(s[i]) && expDigits < 6) {
            exponent = exponent * 10 + (s[i] - '0');
            ++expDigits;
            ++i;
        }
        if (expDigits == 0) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    ParsedNumber out;
    // The exponent moves the decimal point: "1.5e-3" has 1 + 3 = 4 decimals, and "2.50e1" has 2 -
    // 1 = 1. It does not go below zero.
    out.decimals = std::max(0, fracDigits - exponent);
    const int finalPower = power + exponent;
    static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double value = 0;
    // An integer below 2^53 and a power of ten up to 10^22 are both exact doubles, so one
    // multiplication or division rounds once and gives the nearest value. "12.50" is 1250 / 100.
    // Negative powers divide because 10^-2 has no exact double.
    if (mantissa < (1ULL << 53) && finalPower >= -22 && finalPower <= 22) {
        const auto m = static_cast<double>(mantissa);
        value = finalPower >= 0 ? m * kPowers[static_cast<std::size_t>(finalPower)]
                                : m / kPowers[static_cast<std::size_t>(-finalPower)];
        if (negative) value = -value;
    } else {
        // The text still holds its sign, so negative is not applied again on this path.
        std::string text(s);
        if (decimalComma) std::replace(text.begin(), text.end(), ',', '.');
        const auto parsed = numbers::parseDouble(text);
        if (!parsed) return std::nullopt;
        value = *parsed;
    }
    // Keeps infinity out of the minimum, maximum and step calculations that use these values.
    if (!std::isfinite(value)) return std::nullopt;
    out.value = value;
    return out;
}

// Plain numbers are tried first, then a full date and time, then a clock time. Just the clock
// forms give a wrap period here for certain; a plain number has none.
std::optional<TimeCell> parseTimeCell(std::string_view cell, bool decimalComma) {
    if (const auto n = parseNumber(cell, decimalComma)) {
        TimeCell t{n->value, n->decimals, std::nullopt};
        // A number this large is taken to be in thousandths of a second: 1700000000000 becomes
        // 1700000000 seconds. The decimals stay those of the text as written.
        if (t.seconds > 1e11) t.seconds /= 1000;
        return t;
    }
    const std::string_view t = trimQuotesAndSpaces(cell);
    if (auto dt = parseDateTime(t)) return dt;
    return parseClock(t);
}

namespace {

// The number that starts at `k` of a lower-cased comment, read whole, with "," read as the decimal
// separator; nothing when only a part of it could be read. "1e3" and "2.5e2" are read with their
// exponent; "1,000", "1.000" (a thousands separator or three decimals?), "1 000" and "1,000.5"
// are refused rather than read as their first digits.
std::optional<std::string> wholeCommentNumber(std::string_view text, std::size_t k) {
    const std::size_t numberStart = k;
    while (k < text.size() && isDigit(text[k])) ++k;
    const std::size_t intDigits = k - numberStart;
    const auto digitAt = [&](std::size_t i) { return i < text.size() && isDigit(text[i]); };
    std::size_t fracDigits = 0;
    if ((k < text.size() && (text[k] == '.' || text[k] == ',')) && digitAt(k + 1)) {
        ++k;
        const std::size_t fracStart = k;
        while (digitAt(k)) ++k;
        fracDigits = k - fracStart;
    }
    // Three digits after one to three leading digits could be a thousands group, so "1.000" and
    // "250,000" are refused. "0.125" passes because a group cannot follow a lone zero, and
    // "1024.125" passes because it has four leading digits.
    if (fracDigits == 3 && intDigits <= 3 && text[numberStart] != '0') return std::nullopt;
    if (k < text.size() && text[k] == 'e') {
        std::size_t e = k + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        // The "e" belongs to the number only when digits follow, so in "256each" the number ends
        // before it.
        if (digitAt(e)) {
            k = e;
            while (digitAt(k)) ++k;
        }
    }
    const std::size_t end = k;
    // A second separator, or digits after a space inside the number, are digit groups.
    if (k < text.size() && (text[k] == '.' || text[k] == ',') && digitAt(k + 1)) return std::nullopt;
    // Looks for a digit group set off by a space, a tab, a no-break, narrow no-break or thin
    // space, or an apostrophe. "256 hz" passes because no digit follows the space.
    for (std::string_view space :
         {std::string_view(" "), std::string_view("\t"), std::string_view("\xC2\xA0"),
          std::string_view("\xE2\x80\xAF"), std::string_view("\xE2\x80\x89"), std::string_view("'")})
        if (text.substr(k, space.size()) == space && digitAt(k + space.size())) return std::nullopt;
    std::string number(text.substr(numberStart, end - numberStart));
    std::replace(number.begin(), number.end(), ',', '.');
    return number;
}

}  // namespace

// Looks for "sample" or "sampling" followed by "rate" or "frequency", with or without white space
// between, and then for a number close by. "Sampling rate (Hz): 256" gives 256, with seven
// characters between the phrase and the number.
std::optional<double> sampleRateInComment(std::string_view comment) {
    const std::string text = importtext::lowercased(comment);
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    for (std::size_t p = 0; p < text.size(); ++p) {
        for (std::string_view first : {std::string_view("sample"), std::string_view("sampling")}) {
            if (text.compare(p, first.size(), first) != 0) continue;
            std::size_t i = p + first.size();
            while (i < text.size() && isSpace(text[i])) ++i;
            for (std::string_view second : {std::string_view("rate"), std::string_view("frequency")}) {
                if (text.compare(i, second.size(), second) != 0) continue;
                std::size_t k = i + second.size();
                int nonDigits = 0;
                // The loop may count to nine, which tells a gap that is too long from one of
                // exactly eight characters.
                while (k < text.size() && !isDigit(text[k]) && nonDigits <= 8) {
                    // One character of any length in UTF-8.
                    ++k;
                    while (k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) ++k;
                    ++nonDigits;
                }
                // Without a number nearby the search goes on to later phrases in the same comment.
                if (nonDigits > 8 || k >= text.size() || !isDigit(text[k])) continue;
                const auto number = wholeCommentNumber(text, k);
                const auto rate = number ? numbers::parseDouble(*number) : std::nullopt;
                if (rate && *rate > 0 && *rate <= 100000) return *rate;
                // Once a number follows the phrase, it settles the matter: one that is refused or
                // out of range ends the search instead of letting a later number stand in for it.
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

// ----- Headband exports -----

std::optional<MuseLayout> detectMuseLayout(const std::vector<std::string>& headers) {
    // The match needs a timestamp column and four raw EEG columns; the auxiliary, elements and
    // headband columns may be missing. With duplicate names the leftmost column is used.
    std::vector<std::string> names;
    names.reserve(headers.size());
    for (const std::string& h : headers) names.push_back(lowerTrimmed(h));
    const auto first = [&](std::string_view name) -> std::optional<int> {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return std::nullopt;
    };
    const auto timestamp = first("timestamp");
    if (!timestamp) return std::nullopt;
    MuseLayout layout;
    layout.timestampColumn = *timestamp;
    // The order of this list, not of the file, fixes the order of eegColumns, and inspect hands
    // the samples to their columns in that same order.
    for (std::string_view eeg : {"raw_tp9", "raw_af7", "raw_af8", "raw_tp10"}) {
        const auto c = first(eeg);
        if (!c) return std::nullopt;
        layout.eegColumns.push_back(*c);
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].rfind("aux_", 0) == 0) layout.auxColumns.push_back(static_cast<int>(i));
    layout.elementsColumn = first("elements");
    layout.headBandColumn = first("headbandon");
    return layout;
}

// inspect asks this after detectMuseLayout has failed. Three of the five band columns are enough,
// and a raw_tp9 column rules it out, so a file with some raw data is still read as a generic
// table.
bool isBandPowerExport(const std::vector<std::string>& headers) {
    int bands = 0;
    bool raw = false;
    std::set<std::string> names;
    for (const std::string& h : headers) names.insert(lowerTrimmed(h));
    for (std::string_view band : {"delta_tp9", "theta_tp9", "alpha_tp9", "beta_tp9", "gamma_tp9"})
        if (names.count(std::string(band)) > 0) ++bands;
    raw = names.count("raw_tp9") > 0;
    return bands >= 3 && !raw;
}

std::string rateDisagreementText(double commentRate, double timeColumnRate) {
    return "A comment line in the file gives " + numberText(commentRate) + " Hz, but the time column gives " +
           numberText(timeColumnRate) + " Hz. Check the rate below before converting.";
}

// Returns nothing when there are no such rows, so a caller can show the result whenever it is
// present.
std::optional<std::string> rowsWithoutTimeText(std::int64_t rows) {
    if (rows < 1) return std::nullopt;
    return numbers::integer(rows) + (rows == 1 ? " row" : " rows") +
           " with EEG values but no readable timestamp cannot be placed in time and " +
           (rows == 1 ? "is" : "are") + " left out.";
}

// Rounds to two decimals as inspect does for the suggested rate, so the text and the suggested
// value agree.
std::string notAMuseRateText(double rate) {
    return "The timestamps give " + numberText(std::round(rate * 100) / 100) +
           " samples a second, which is not a Muse rate (256 or 220 Hz). Choose the columns and the rate "
           "below; "
           "rows are read as consecutive samples.";
}

// ----- Time columns -----

namespace {

// The leftmost matching header wins, whatever its place in the set. The match is on the whole
// name, so "time_ms" is no preferred column, though timeColumnCandidates accepts it.
std::optional<int> preferredTimeColumn(const std::vector<std::string>& headers) {
    static const std::set<std::string> kPreferred = {"time",     "timestamp", "timestamps", "ts",
                                                     "time (s)", "time_s",    "seconds",    "t"};
    for (std::size_t i = 0; i < headers.size(); ++i)
        if (kPreferred.count(lowerTrimmed(headers[i])) > 0) return static_cast<int>(i);
    return std::nullopt;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

// Wider than preferredTimeColumn: it also takes names that start with "time" or end in a unit in
// brackets, such as "elapsed (ms)". A headband file gets none, because its timestamp column is
// already known.
std::vector<int> timeColumnCandidates(const std::optional<MuseLayout>& layout,
                                      const std::vector<ColumnSummary>& summaries,
                                      std::optional<int> preferred) {
    std::vector<int> out;
    if (layout) return out;
    static const std::set<std::string> kNames = {"time",    "timestamp", "timestamps", "ts",
                                                 "seconds", "sec",       "ms",         "t"};
    for (const ColumnSummary& s : summaries) {
        const std::string name = lowerTrimmed(s.name);
        if (kNames.count(name) > 0 || name.rfind("time", 0) == 0 || endsWith(name, "(s)") ||
            endsWith(name, "(ms)"))
            out.push_back(s.index);
    }
    if (preferred && std::find(out.begin(), out.end(), *preferred) == out.end())
        out.insert(out.begin(), *preferred);
    // inspect stores up to 50000 values for each candidate, so this limit also bounds its memory.
    if (out.size() > 4) out.resize(4);
    return out;
}

// Keeps the candidates that hold numbers and no other text; empty cells are allowed. The order is
// kept, and summaries must be indexed by column number.
std::vector<int> usableTimeColumns(const std::vector<int>& candidates,
                                   const std::vector<ColumnSummary>& summaries) {
    std::vector<int> out;
    for (int c : candidates)
        if (c >= 0 && static_cast<std::size_t>(c) < summaries.size() &&
            summaries[static_cast<std::size_t>(c)].numeric > 0 &&
            summaries[static_cast<std::size_t>(c)].nonNumeric == 0)
            out.push_back(c);
    return out;
}

// Derives the rate from the median step, so a few gaps do not disturb it. Repeated and backward
// times are left out.
std::optional<double> rateFromTimeValues(const std::vector<double>& times) {
    std::vector<double> steps;
    for (std::size_t i = 1; i < times.size(); ++i)
        if (times[i] - times[i - 1] > 0) steps.push_back(times[i] - times[i - 1]);
    // Ten forward steps take at least eleven times; fewer are too little to judge by.
    if (steps.size() < 10) return std::nullopt;
    std::sort(steps.begin(), steps.end());
    double step = steps[steps.size() / 2];
    // Steps of this size with a large last time are read as milliseconds: a step of 4 ending at
    // 40000 becomes 0.004 seconds, which gives 250 Hz.
    if (step >= 0.9 && step <= 50 && times.back() > 10000) step /= 1000;
    const double rate = 1 / step;
    if (!(rate >= 0.1 && rate <= 100000)) return std::nullopt;
    static constexpr double kStandard[] = {100, 125,  128,  160,  200,  220,  250,  256,  300,  500,
                                           512, 1000, 1024, 2000, 2048, 4000, 4096, 8192, 16384};
    // Within half a percent the standard rate is returned, so 255.3 becomes 256. The closest
    // entries, such as 250 and 256, are 2.4 percent apart, so at most one can match and the order
    // of the list does not matter.
    for (double s : kStandard)
        if (std::fabs(rate / s - 1) <= 0.005) return s;
    return std::round(rate * 1000) / 1000;
}

// ----- Sniffing -----

namespace {

// The bytes of a file's start read for the UTF-16 test.
constexpr std::size_t kUtf16SniffBytes = 512;

}  // namespace

bool looksLikeUtf16WithoutMark(std::span<const unsigned char> head) {
    // Text of a table is mostly ASCII (digits, separators, line breaks, header letters), which
    // UTF-16 writes with a zero byte beside each character: high bytes of little-endian units at
    // odd offsets, of big-endian ones at even offsets. UTF-8 has no zero byte in text at all.
    const std::size_t pairs = head.size() / 2;
    if (pairs < 2) return false;
    std::size_t oddZeros = 0, evenZeros = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool evenZero = head[2 * i] == 0, oddZero = head[2 * i + 1] == 0;
        if (evenZero && oddZero) continue;  // U+0000 says nothing of the order
        oddZeros += oddZero;
        evenZeros += evenZero;
    }
    const std::size_t most = std::max(oddZeros, evenZeros), least = std::min(oddZeros, evenZeros);
    // At least a quarter of the units must have a zero byte on one side, and the other side may
    // have at most an eighth as many. Of 256 units that means 64 or more on one side, with 8 or
    // fewer opposite 64. A block of zero bytes gives no votes and fails the first test.
    return 4 * most >= pairs && 8 * least <= most;
}

// Throws a system_error when the file cannot be opened or read for the first check, and an
// ImportError when its contents cannot be used as a table. inspect relies on the headers covering
// the widest sampled line.
Sniffed sniff(const fs::path& url) {
    {
        const int fd = ::open(url.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::system_error(errno, std::generic_category(), url.string());
        unsigned char head[kUtf16SniffBytes] = {};
        std::size_t got = 0;
        int err = 0;
        // read may return fewer bytes than asked for or be interrupted by a signal, so it is
        // repeated until the buffer is full or the file ends.
        while (got < sizeof head) {
            const ssize_t n = ::read(fd, head + got, sizeof head - got);
            if (n < 0 && errno == EINTR) continue;
            // Kept aside so that the descriptor is closed before throwing and close cannot
            // overwrite the error number.
            if (n < 0) err = errno;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (err != 0) throw std::system_error(err, std::generic_category(), url.string());
        if (got >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF)))
            throw ImportError(ImportError::Code::utf16);
        if (looksLikeUtf16WithoutMark(std::span<const unsigned char>(head, got)))
            throw ImportError(ImportError::Code::utf16);
    }

    Sniffed out;
    std::vector<std::string> sampled;
    std::vector<std::string> comments;
    {
        LineReader reader(url);
        int lineNumber = 0;
        while (sampled.size() < 64) {
            const auto line = reader.nextLine();
            if (!line) break;
            ++lineNumber;
            // Comment marks count just before the first table line; later a line starting with "#"
            // is data.
            if (sampled.empty()) {
                std::string_view rest = *line;
                while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
                if (rest.empty() || rest.front() == '#' || rest.front() == '%' || rest.substr(0, 2) == "//") {
                    // Everything up to the last leading comment is left out of the table, blank
                    // rows between comments included.
                    out.dialect.skippedLines = lineNumber;
                    if (!rest.empty() && comments.size() < 50)
                        comments.push_back(text::nfc(rest.substr(0, 200)));
                    continue;
                }
            }
            // A row of bare separators ahead of the table is not added to skippedLines, so inspect
            // has to pass over blank rows itself when it looks for the header.
            if (isBlankRow(*line)) continue;
            sampled.emplace_back(*line);
        }
        reader.close();
    }
    if (sampled.empty()) throw ImportError(ImportError::Code::empty);

    // Delimiter vote.
    std::vector<ByteRange> cells;
    std::uint8_t delimiter = ',';
    std::int64_t bestScore = -1;
    for (std::uint8_t candidate :
         {std::uint8_t(','), std::uint8_t(';'), std::uint8_t('\t'), std::uint8_t('|')}) {
        // Maps a cell count to the number of sampled lines that have it, so the vote goes to the
        // count on which the lines agree.
        std::map<std::size_t, std::int64_t> counts;
        for (const std::string& line : sampled) counts[cellCount(line, candidate)] += 1;
        std::size_t winner = 0;
        std::int64_t lines = 0;
        for (const auto& [cellCount, n] : counts)
            if (n >= lines) {  // ascending cell counts: a tie goes to the larger count
                winner = cellCount;
                lines = n;
            }
        // One cell means that this character does not split the typical line. If that holds for
        // all four candidates, the comma stays.
        if (winner < 2) continue;
        // Agreement between lines outweighs width: 64 lines of 2 cells score 64002 and beat 62
        // lines of 3 cells at 62003. With equal agreement the wider table wins, and on equal
        // scores the earlier candidate.
        const std::int64_t score = lines * 1000 + static_cast<std::int64_t>(winner);
        if (score > bestScore) {
            bestScore = score;
            delimiter = candidate;
        }
    }
    out.dialect.delimiter = delimiter;

    // Counted first: no cell list, name or summary is made for a table wider than any EDF file.
    std::size_t width = 0;
    for (const std::string& line : sampled) width = std::max(width, cellCount(line, delimiter));
    if (width > kMaxColumns) throw ImportError(ImportError::Code::tooManyColumns);

    // When the comma separates cells it cannot also be the decimal mark, so this vote is skipped.
    if (delimiter != ',') {
        std::int64_t commas = 0;
        std::int64_t points = 0;
        // Starts at the second sampled line, since the first may be a header, and looks at up to
        // eight lines. A tie, or no vote at all, leaves the point as the decimal mark.
        for (std::size_t l = 1; l < sampled.size() && l < 9; ++l) {
            splitCells(sampled[l], delimiter, cells);
            for (ByteRange c : cells) {
                const std::string cleaned = cleanCell(c);
                if (matchesDecimal(cleaned, ',')) ++commas;
                if (matchesDecimal(cleaned, '.')) ++points;
            }
        }
        out.dialect.decimalComma = points < commas;
    }

    splitCells(sampled.front(), delimiter, cells);
    std::size_t numericCells = 0;
    for (ByteRange c : cells)
        if (parseNumber(c, out.dialect.decimalComma)) ++numericCells;
    // The first line is a header when fewer than half of its cells are numbers: one number in four
    // cells makes a header, two in four make data. The decimal mark must be settled before this,
    // because parseNumber depends on it.
    out.dialect.hasHeader = 2 * numericCells < cells.size();
    if (out.dialect.hasHeader)
        for (ByteRange c : cells) out.headers.push_back(cleanCell(c));

    // Covers columns that a short header line does not name. "time" followed by an empty cell in a
    // table three columns wide gives "time", "Column 2" and "Column 3".
    for (std::size_t i = out.headers.size(); i < width; ++i) out.headers.push_back({});
    for (std::size_t i = 0; i < out.headers.size(); ++i)
        if (out.headers[i].empty()) out.headers[i] = "Column " + std::to_string(i + 1);

    for (std::size_t l = out.dialect.hasHeader ? 1 : 0; l < sampled.size() && out.preview.size() < 6; ++l) {
        splitCells(sampled[l], delimiter, cells);
        std::vector<std::string> row;
        for (ByteRange c : cells) row.push_back(cleanCell(c));
        out.preview.push_back(std::move(row));
    }

    // The first comment that yields a rate decides, and later comments are not read.
    for (const std::string& comment : comments)
        if (const auto rate = sampleRateInComment(comment)) {
            out.commentSampleRate = rate;
            break;
        }
    return out;
}

// ----- The full pass -----

Inspection inspect(const fs::path& url, const std::function<void(double)>& progress,
                   const CancellationToken& cancel) {
    const Sniffed sniffed = sniff(url);
    const Dialect& dialect = sniffed.dialect;
    const std::optional<MuseLayout> layout = detectMuseLayout(sniffed.headers);
    if (!layout && isBandPowerExport(sniffed.headers)) throw ImportError(ImportError::Code::bandPowersOnly);

    Inspection result;
    result.dialect = dialect;
    result.headers = sniffed.headers;
    result.preview = sniffed.preview;
    result.sampleFilter = layout;
    result.columns.resize(sniffed.headers.size());
    for (std::size_t i = 0; i < sniffed.headers.size(); ++i) {
        ColumnSummary& s = result.columns[i];
        s.index = static_cast<int>(i);
        s.name = sniffed.headers[i];
        // These starting values let the first number replace both limits. A column without numbers
        // keeps a minimum above its maximum.
        s.minimum = std::numeric_limits<double>::infinity();
        s.maximum = -std::numeric_limits<double>::infinity();
    }

    // The columns whose resolution is worked out at the end. For a headband file these are the EEG
    // and auxiliary columns, the only ones whose summaries are filled.
    std::vector<int> summarised;
    if (layout) {
        summarised = layout->eegColumns;
        summarised.insert(summarised.end(), layout->auxColumns.begin(), layout->auxColumns.end());
    } else {
        for (std::size_t i = 0; i < result.columns.size(); ++i) summarised.push_back(static_cast<int>(i));
    }
    const int count = static_cast<int>(summarised.size());
    // The cap per column shrinks as the table widens, so that the caps together stay at 262144: 64
    // columns get 4096 each and 128 get 2048. From 1024 columns on, the floor of 256 applies.
    const int cap = count <= 64 ? 4096 : std::max(256, 262144 / std::max(count, 1));
    std::vector<SummaryAccumulator> accumulators(result.columns.size());
    for (std::size_t i = 0; i < accumulators.size(); ++i) {
        // The column vector has its final size by now, which keeps these pointers valid through
        // the pass.
        accumulators[i].summary = &result.columns[i];
        accumulators[i].distinct.cap = cap;
    }

    const std::optional<int> preferred = layout ? std::nullopt : preferredTimeColumn(sniffed.headers);
    const std::vector<int> candidates = timeColumnCandidates(layout, result.columns, preferred);
    // Matched to candidates by position, not by column number; the lookup near the end depends on
    // this.
    std::vector<std::vector<double>> timeValues(candidates.size());

    const std::int64_t size = fileSize(url);
    result.bytes = size;

    std::optional<MuseCollector> collector;
    if (layout) collector.emplace(*layout);

    LineReader reader(url);
    // sniff counted these lines with the same reader, so the count leads to the same place in the
    // file.
    for (int i = 0; i < dialect.skippedLines; ++i)
        if (!reader.nextLine()) break;
    if (dialect.hasHeader) {
        // Drops blank rows and then the first non-blank one, which is the line sniff took as the
        // header. Otherwise the header would be counted as data.
        while (const auto line = reader.nextLine())
            if (!isBlankRow(*line)) break;
    }

    std::vector<ByteRange> cells;
    std::vector<ParsedNumber> eeg;
    std::int64_t dataRows = 0;
    const bool comma = dialect.decimalComma;
    while (const auto line = reader.nextLine()) {
        if (isBlankRow(*line)) continue;
        // Counts non-blank data rows from 1. Error messages use this number, which is not the line
        // number in the file.
        ++dataRows;
        if (dataRows % 8192 == 0) {
            cancel.throwIfCancelled();
            // The ratio is held at 1 because the size may be the stand-by value of 1, or the file
            // may have grown since it was measured.
            if (progress)
                progress(std::min(1.0, static_cast<double>(reader.bytesRead()) / static_cast<double>(size)));
        }
        // Cells beyond the header and one more (a trailing delimiter) are never made: such a row
        // is refused below wherever its cells would count.
        const bool withinWidth = splitCells(*line, dialect.delimiter, cells, sniffed.headers.size() + 1);

        if (layout) {
            const auto timeCell = cellAt(cells, layout->timestampColumn);
            const std::optional<TimeCell> time = timeCell ? parseTimeCell(*timeCell, comma) : std::nullopt;
            // A time the grid cannot hold is refused as the cell it came from.
            const auto addTimedRow = [&](const auto& add) {
                try {
                    add();
                } catch (const MuseCollector::TimeOutOfRange&) {
                    // timeCell can be read here because addTimedRow is called only after a time
                    // was parsed from it.
                    const auto column = static_cast<std::size_t>(layout->timestampColumn);
                    throw ImportError::timeOutOfRange(
                        column < sniffed.headers.size() ? sniffed.headers[column] : "", dataRows,
                        importtext::prefixCharacters(cleanCell(*timeCell), 40));
                }
            };
            // Without a time the row cannot be placed. It is counted for the user if it holds a
            // sample, and the collector is told of it in both cases.
            if (!time) {
                if (isSampleRow(*layout, cells, comma)) ++result.rowsWithoutTime;
                collector->addRowWithoutTime();
                continue;
            }
            eeg.clear();
            bool allBlank = true;
            for (int c : layout->eegColumns) {
                const auto cell = cellAt(cells, c);
                if (cell && !isBlankCell(*cell)) allBlank = false;
                if (const auto n = cell ? parseNumber(*cell, comma) : std::nullopt) eeg.push_back(*n);
            }
            const auto elements = cellAt(cells, layout->elementsColumn);
            // Most rows carry no marker: text is made only for a cell that holds one.
            const std::string marker =
                elements && !isBlankCell(*elements) ? cleanCell(*elements) : std::string();
            // Three cases follow: EEG values in every channel make a sample, four blank cells make
            // another kind of row such as a marker, and anything between, such as three values and
            // a gap, counts as a missing row.
            if (eeg.size() == layout->eegColumns.size()) {
                // Checked for complete samples alone, so a marker row with surplus cells is not
                // refused for its width.
                if (!withinWidth) throw ImportError::columnsDoNotMatchHeader(dataRows);
                for (std::size_t k = 0; k < eeg.size(); ++k)
                    accumulators[static_cast<std::size_t>(layout->eegColumns[k])].addNumber(eeg[k]);
                // Taken before the sample is added, hence the + 1. Problems in auxiliary columns
                // are therefore reported by sample number and not by data row.
                const std::int64_t sampleNumber = collector->sampleCount() + 1;
                for (int c : layout->auxColumns)
                    accumulators[static_cast<std::size_t>(c)].add(cellAt(cells, c), sampleNumber, comma);
                // Stays unknown when the column is absent or its cell holds no number, so a
                // missing reading is not mistaken for a headband taken off.
                HeadbandState headband = HeadbandState::unknown;
                if (const auto hb = cellAt(cells, layout->headBandColumn))
                    if (const auto n = parseNumber(*hb, comma))
                        headband = n->value != 0 ? HeadbandState::on : HeadbandState::off;
                addTimedRow([&] {
                    collector->addSample(time->decimals, time->wrapPeriod, headband, marker, time->seconds);
                });
            } else if (allBlank) {
                addTimedRow(
                    [&] { collector->addOtherRow(time->decimals, time->wrapPeriod, marker, time->seconds); });
            } else {
                addTimedRow([&] {
                    collector->addMissingRow(time->decimals, time->wrapPeriod, marker, time->seconds);
                });
            }
            continue;
        }

        // A cell beyond the header would be dropped without a word: the row is refused, as a
        // headband row is (an empty cell after a trailing delimiter is no value).
        if (!withinWidth || (cells.size() > sniffed.headers.size() && !isBlankCell(cells.back())))
            throw ImportError::columnsDoNotMatchHeader(dataRows);
        // Runs over the columns and not over the cells, so a short row counts as empty in the
        // columns it lacks: "1,2" under three headers leaves the third empty.
        for (std::size_t c = 0; c < accumulators.size(); ++c)
            accumulators[c].add(c < cells.size() ? std::optional<std::string_view>(cells[c]) : std::nullopt,
                                dataRows, comma);
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            const auto c = static_cast<std::size_t>(candidates[k]);
            // Keeps the first 50000 readable times, enough for a median step without holding the
            // whole column in memory.
            if (c < cells.size() && timeValues[k].size() < 50000)
                if (const auto n = parseNumber(cells[c], comma)) timeValues[k].push_back(n->value);
        }
    }
    reader.close();
    // Reported before the final checks, so a caller may see 1.0 and still get an error.
    if (progress) progress(1.0);
    if (dataRows == 0) throw ImportError(ImportError::Code::empty);
    for (int c : summarised) {
        const auto i = static_cast<std::size_t>(c);
        result.columns[i].resolution = accumulators[i].distinct.smallestStep();
    }

    if (layout) {
        // Read outside the try block so that both handlers below can report it.
        const std::int64_t sampleRows = collector->sampleCount();
        try {
            MuseTiming timing = collector->finish();
            result.kind = Muse{*layout};
            // The count and rate are copied out before timing is moved into the result.
            result.rowCount = timing.sampleCount;
            result.suggestedSampleRate = timing.sampleRate;
            result.rateSource = RateSource::timestamps;
            result.muse = std::move(timing);
        } catch (const MuseCollector::NotAMuseRate& e) {
            // The rows are complete but the rate does not fit, so the file is offered as a generic
            // table. sampleFilter stays set from above, and rowCount therefore counts sample rows
            // alone.
            result.kind = Generic{};
            result.museNote = notAMuseRateText(e.rate);
            result.rowCount = sampleRows;
            // The remaining columns were not summarised in this pass, so they are marked instead
            // of being shown with empty statistics.
            for (ColumnSummary& s : result.columns)
                if (std::find(summarised.begin(), summarised.end(), s.index) == summarised.end())
                    s.unavailable = "Not a raw EEG column";
            result.suggestedSampleRate = std::round(e.rate * 100) / 100;
            result.rateSource = RateSource::timestamps;
        } catch (const ImportError&) {
            // Too few samples or averaged rows: read as a generic table. The conversion keeps
            // only the sample rows, so they are the rows to count; counting marker and other
            // rows too would announce records the conversion can never fill.
            result.kind = Generic{};
            result.rowCount = sampleRows;
        }
        return result;
    }

    result.rowCount = dataRows;
    // At least one column must hold a number in every data row. A single empty or unreadable cell
    // rules a column out, and so does a row that ends before it.
    const bool anyUsable =
        std::any_of(result.columns.begin(), result.columns.end(), [](const ColumnSummary& s) {
            return s.numeric >= 1 && s.empty == 0 && s.nonNumeric == 0 && !s.unavailable;
        });
    if (!anyUsable) throw ImportError(ImportError::Code::noNumericColumns);
    result.timeColumns = usableTimeColumns(candidates, result.columns);
    // usableTimeColumns may have dropped candidates, so the position is looked up again to find
    // the right list of values. A column without a clear rate gets no entry in timeRates.
    for (int c : result.timeColumns) {
        const auto k =
            static_cast<std::size_t>(std::find(candidates.begin(), candidates.end(), c) - candidates.begin());
        if (const auto rate = rateFromTimeValues(timeValues[k])) result.timeRates[c] = *rate;
    }
    result.timeColumn = preferred;
    // A rate stated in a comment goes before one worked out from times. When the preferred time
    // column disagrees by more than half a percent, as 256 against 250 does, a note asks the user
    // to check.
    if (sniffed.commentSampleRate) {
        result.suggestedSampleRate = sniffed.commentSampleRate;
        result.rateSource = RateSource::comment;
        if (preferred)
            if (const auto it = result.timeRates.find(*preferred);
                it != result.timeRates.end() &&
                std::fabs(*sniffed.commentSampleRate / it->second - 1) > 0.005)
                result.rateNote = rateDisagreementText(*sniffed.commentSampleRate, it->second);
    } else if (preferred) {
        // Without a comment, just the preferred column may suggest a rate. Rates of other time
        // columns stay in timeRates for the user to choose from.
        if (const auto it = result.timeRates.find(*preferred); it != result.timeRates.end()) {
            result.suggestedSampleRate = it->second;
            result.rateSource = RateSource::timeColumn;
        }
    }
    return result;
}

}  // namespace nevo::CSVImport
