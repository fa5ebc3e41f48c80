/*
 * Converts between a count of seconds since 1970 and calendar fields or text, in integer
 * arithmetic throughout. parse() checks the layout and hands its numbers to fromCivil(), which
 * checks the ranges; text() formats what civil() splits up. Both directions rest on the pair
 * daysFromCivil() and civilFromDays(), which start the year on 1 March so that a leap day comes
 * last, and count in eras of 400 years, or 146097 days.
 */
#include "base/Timestamp.h"

#include <chrono>

namespace nevo {

// Traced for 1970-01-01: January belongs to the March-based year 1969, so era is 4, yoe 369 and
// doy 306. That makes doe 135080, and 4 * 146097 + 135080 - 719468 = 0. The month and day are not
// checked here.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division truncates toward zero; taking off 399 first makes it round down for negative years,
    // which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day that ends year 3:
    // 1460 / 365 would give 4, but 1459 / 365 gives 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which the next line
    // moves into the following calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

static bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Needs m from 1 to 12, since it indexes the table.
static int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

Timestamp Timestamp::now() {
    const auto t = std::chrono::system_clock::now().time_since_epoch();
    return Timestamp(std::chrono::floor<std::chrono::seconds>(t).count());
}

std::optional<Timestamp> Timestamp::fromCivil(int year, int month, int day, int hour, int minute,
                                              int second) {
    // The month is tested first so that daysInMonth() never sees one outside its table. A second
    // of 60 is refused, so a leap second can't be expressed.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return Timestamp(days * 86400 + hour * 3600 + minute * 60 + second);
}

std::optional<Timestamp> Timestamp::parse(std::string_view s) {
    // The length is tested first; every index used below relies on it.
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' ||
        s[19] != 'Z') {
        return std::nullopt;
    }
    // Takes digits alone, so a sign or a blank inside a field makes the parse fail.
    auto number = [&](std::size_t at, std::size_t len, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, se;
    if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) ||
        !number(14, 2, mi) || !number(17, 2, se)) {
        return std::nullopt;
    }
    return fromCivil(y, mo, d, h, mi, se);
}

Timestamp::Civil Timestamp::civil() const {
    std::int64_t days = seconds_ / 86400;
    std::int64_t rem = seconds_ % 86400;
    // Before 1970 the remainder is negative and has to borrow a day: -1 second becomes day -1 with
    // 86399 seconds, which is 1969-12-31 at 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    std::int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    return Civil{static_cast<int>(y),
                 static_cast<int>(m),
                 static_cast<int>(d),
                 static_cast<int>(rem / 3600),
                 static_cast<int>(rem % 3600 / 60),
                 static_cast<int>(rem % 60)};
}

std::string Timestamp::text() const {
    const Civil c = civil();
    std::string out(20, '0');
    // Writes from the last digit backwards, so short numbers get leading zeros: 5 in two places is
    // "05".
    auto put = [&](std::size_t at, std::size_t len, int v) {
        for (std::size_t i = 0; i < len; ++i) {
            out[at + len - 1 - i] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
    };
    put(0, 4, c.year);
    out[4] = '-';
    put(5, 2, c.month);
    out[7] = '-';
    put(8, 2, c.day);
    out[10] = 'T';
    put(11, 2, c.hour);
    out[13] = ':';
    put(14, 2, c.minute);
    out[16] = ':';
    put(17, 2, c.second);
    out[19] = 'Z';
    return out;
}

}  // namespace nevo
