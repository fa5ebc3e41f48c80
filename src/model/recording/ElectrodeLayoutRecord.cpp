#include "model/recording/ElectrodeLayoutRecord.h"

#include <cmath>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace nevo {

namespace {

std::string_view trimmed(std::string_view text, std::string_view characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

// The electrode-label normalisation used to match channel labels with layout positions:
// full Unicode upper case, an "EEG" prefix with its separators and the usual reference suffixes removed,
// no spaces. Kept private here so that it cannot clash with the electrode subsystem's own.
std::string layoutLookupKey(std::string_view label) {
    std::string upper;
    icu::UnicodeString::fromUTF8(icu::StringPiece(label.data(), static_cast<std::int32_t>(label.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(upper);
    std::string text(trimmed(upper, " \t"));
    if (text.starts_with("EEG")) text = std::string(trimmed(std::string_view(text).substr(3), " -_:"));
    for (const std::string_view suffix :
         {"-REF", "-AVG", "-AV", " REF", "_REF", "-M1", "-M2", "-A1", "-A2", "-LE", "-RE"}) {
        if (text.ends_with(suffix)) text.erase(text.size() - suffix.size());
    }
    std::erase(text, ' ');
    return text;
}

}  // namespace

std::optional<std::array<double, 3>> RecordingElectrodeLayout::unitDirection(std::string_view label) const {
    const std::string key = layoutLookupKey(label);
    for (const Position& p : positions) {
        if (layoutLookupKey(p.label) != key) continue;
        // Only the first match counts, even when it lies at the centre.
        const double norm = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (!(norm > 1e-12)) return std::nullopt;
        return std::array<double, 3>{p.x / norm, p.y / norm, p.z / norm};
    }
    return std::nullopt;
}

}  // namespace nevo
