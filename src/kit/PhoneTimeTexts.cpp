// The compact layout's clock and duration texts and the typed-time reader.

#include "kit/PhoneTimeTexts.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/Numbers.h"

namespace nevo::kit {

namespace {

// Whole units of a value to the nearest `per` part of a second, never below 0.
std::int64_t rounded(double seconds, double per) {
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    const double r = std::round(seconds * per);
    return r >= 9.0e18 ? static_cast<std::int64_t>(9.0e18) : static_cast<std::int64_t>(r);
}

std::string twoDigits(std::int64_t n) {
    std::string s = numbers::integer(n);
    return s.size() < 2 ? "0" + s : s;
}

std::string clockOf(std::int64_t t) {
    if (t < 3600) return twoDigits(t / 60) + ":" + twoDigits(t % 60);
    return numbers::integer(t / 3600) + ":" + twoDigits((t % 3600) / 60) + ":" + twoDigits(t % 60);
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string phoneClockText(double seconds) {
    return clockOf(rounded(seconds, 1));
}

std::string phoneDurationText(double seconds) {
    const std::int64_t t = rounded(seconds, 1);
    if (t < 60) return numbers::integer(t) + " s";
    if (t % 60 == 0) return numbers::integer(t / 60) + " min";
    return numbers::integer(t / 60) + " min " + numbers::integer(t % 60) + " s";
}

std::string phoneClockTenthsText(double seconds) {
    const std::int64_t tenths = rounded(seconds, 10);
    return clockOf(tenths / 10) + "." + numbers::integer(tenths % 10);
}

std::optional<double> parsePhoneClockText(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    std::vector<double> pieces;
    while (true) {
        const std::size_t colon = text.find(':');
        const std::string_view piece = text.substr(0, colon);
        if (!piece.empty()) {
            const std::optional<double> value = numbers::parseDouble(piece);
            if (!value || !std::isfinite(*value) || *value < 0) return std::nullopt;
            pieces.push_back(*value);
        }
        if (colon == std::string_view::npos) break;
        text.remove_prefix(colon + 1);
    }
    if (pieces.empty() || pieces.size() > 3) return std::nullopt;
    double total = 0;
    for (const double piece : pieces) total = total * 60 + piece;
    return total;
}

}  // namespace nevo::kit
