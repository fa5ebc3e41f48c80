/*
 * Turns TAL number text into a double in two stages: a character check decides whether the text
 * fits the grammar, and only then is it converted and tested for being finite. Both parsers share
 * these stages and give nullopt for text they refuse.
 */
#include "model/edf/TALGrammar.h"

#include <cmath>

#include "base/Numbers.h"

namespace nevo::tal {

namespace {

// digits, optionally followed by "." and more digits.
bool isUnsignedDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    // At least one digit must stand before the point: "" and ".5" fail here, while "3." passes
    // because the loop after the point may run zero times.
    if (i == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    for (++i; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

std::optional<double> finiteValue(std::string_view text) {
    const auto value = numbers::parseDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> parseOnset(std::string_view text) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    // Only the first sign is cut off, so "+-5" is refused here.
    if (!isUnsignedDecimal(text.substr(1))) return std::nullopt;
    const auto magnitude = finiteValue(text.substr(1));
    if (!magnitude) return std::nullopt;
    return text[0] == '-' ? -*magnitude : *magnitude;
}

std::optional<double> parseDuration(std::string_view text) {
    if (!isUnsignedDecimal(text)) return std::nullopt;
    return finiteValue(text);
}

}  // namespace nevo::tal
