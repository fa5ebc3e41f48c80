/*
 * Turns doubles and 64-bit integers into text and back through std::to_chars and std::from_chars,
 * which ignore the locale. Writers fill a stack buffer and copy out just the characters written,
 * as to_chars adds no terminator.
 */
#include "base/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace nevo::numbers {

std::string shortest(double value) {
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), r.ptr);
}

std::string fixed(double value, int decimals) {
    // The largest doubles have 309 integer digits, so with sign and point 89 decimals still fit.
    // Beyond the buffer to_chars reports an error and the shortest form is returned, whose
    // decimals may differ from those asked for.
    std::array<char, 400> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed,
                                 decimals < 0 ? 0 : decimals);
    if (r.ec != std::errc()) return shortest(value);
    return std::string(buf.data(), r.ptr);
}

std::string integer(std::int64_t value) {
    std::array<char, 24> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), r.ptr);
}

std::optional<double> parseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    if (*begin == '+') ++begin;  // from_chars refuses a leading plus sign
    double v = 0;
    const auto r = std::from_chars(begin, text.data() + text.size(), v);
    // "12 " stops at the space, short of the end, and "1e999" is out of range: both give nullopt.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    std::int64_t v = 0;
    const auto r = std::from_chars(begin, text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace nevo::numbers
