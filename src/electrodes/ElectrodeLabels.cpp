/*
 * Reduces channel labels to one comparable form and decides which of them name something other
 * than a scalp electrode. Both paths start from the same locale-independent upper-casing, so
 * letter case in a recording does not affect the result. The first then strips text from the ends,
 * while the second splits the label into words and judges mainly the first one. They are
 * independent of each other: the classifier does not use the canonical form.
 */
#include "electrodes/ElectrodeLabels.h"

#include <array>
#include <vector>

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Text.h"
#include "electrodes/ScalpSphericalLayout.h"

namespace nevo {
namespace {

// Tried in this order, each once: a later suffix matches only what earlier cuts exposed.
constexpr std::array<const char16_t*, 11> kReferenceSuffixes = {
    u"-REF", u"-AVG", u"-AV", u" REF", u"_REF", u"-M1", u"-M2", u"-A1", u"-A2", u"-LE", u"-RE"};

constexpr std::array<std::string_view, 37> kNonScalpPrefixes = {
    "ECG",        "EKG",    "EOG",  "HEOG",   "VEOG",  "EMG",   "STATUS", "TRIGGER", "TRIG", "EVENT",
    "ANNOTATION", "PHOTIC", "RESP", "SPO2",   "SAO2",  "PULSE", "HR",     "PLETH",   "GSR",  "EDA",
    "TEMP",       "ACC",    "GYRO", "MARKER", "STI",   "BEAT",  "DC",     "AUX",     "EXG",  "SNORE",
    "THOR",       "ABDO",   "FLOW", "POS",    "LIGHT", "OXY",   "MIC"};

// The root locale keeps the result the same on every device; Turkish rules, for instance, would
// turn "i" into a dotted capital.
icu::UnicodeString upper(std::string_view label) {
    icu::UnicodeString u = text::unicode(label);
    u.toUpper(icu::Locale::getRoot());
    return u;
}

bool isReferencePairName(std::string_view word) {
    return word == "A1" || word == "A2" || word == "M1" || word == "M2";
}

// Letters and characters with a numeric value form words; everything else separates them, so
// "EOG-L" gives "EOG" and "L".
bool isWordCharacter(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0 || u_getNumericValue(c) != U_NO_NUMERIC_VALUE;
}

}  // namespace

bool isStandardSystem(ElectrodeNamingSystem system) {
    return system == ElectrodeNamingSystem::tenTwenty || system == ElectrodeNamingSystem::tenTen ||
           system == ElectrodeNamingSystem::tenFive;
}

std::string canonicalElectrodeLabel(std::string_view label) {
    icu::UnicodeString u = text::trimmedSpacesOnLine(upper(label));
    // "EEG Fp1-Ref" becomes "FP1-REF" here and "FP1" after the suffix cuts.
    if (u.startsWith(icu::UnicodeString(u"EEG"))) {
        u.remove(0, 3);
        const auto isSeparator = [](char16_t c) { return c == u' ' || c == u'-' || c == u'_' || c == u':'; };
        int start = 0;
        while (start < u.length() && isSeparator(u.charAt(start))) ++start;
        int end = u.length();
        while (end > start && isSeparator(u.charAt(end - 1))) --end;
        u = icu::UnicodeString(u, start, end - start);
    }
    // "C3-M1-REF" loses both suffixes and gives "C3", but "C3-REF-M1" gives "C3-REF", because the
    // turn of "-REF" has passed when "-M1" is cut.
    for (const char16_t* suffix : kReferenceSuffixes) {
        const icu::UnicodeString s(suffix);
        if (u.endsWith(s)) u.truncate(u.length() - s.length());
    }
    // Spaces go last, since the " REF" suffix is recognised by its space.
    u.findAndReplace(icu::UnicodeString(u" "), icu::UnicodeString());
    return text::utf8(u);
}

bool isNonScalpLabel(std::string_view label) {
    const icu::UnicodeString u = upper(label);
    std::vector<std::string> words;
    icu::UnicodeString word;
    for (int i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        if (isWordCharacter(c)) {
            word.append(c);
        } else if (!word.isEmpty()) {
            words.push_back(text::utf8(word));
            word.remove();
        }
    }
    if (!word.isEmpty()) words.push_back(text::utf8(word));
    if (words.empty()) return true;

    const bool eegFirst = words.front() == "EEG";
    const std::size_t restStart = eegFirst ? 1 : 0;
    // Must precede the EEG rule below, which would otherwise accept "EEG A1-A2" as a scalp
    // channel.
    if (words.size() - restStart == 2 && isReferencePairName(words[restStart]) &&
        isReferencePairName(words[restStart + 1]))
        return true;
    if (eegFirst && words.size() >= 2) return false;
    const std::string& first = words.front();
    // Searched anywhere in the word, so "LEOG" is caught although it starts with none of the
    // prefixes.
    for (const char* kind : {"EOG", "ECG", "EKG", "EMG"})
        if (first.find(kind) != std::string::npos) return true;
    for (const std::string_view prefix : kNonScalpPrefixes) {
        // The first matching prefix decides; a word that is itself a 10-5 site or an ear reference
        // stays a scalp label.
        if (first.starts_with(prefix))
            return !(ScalpSphericalLayout::tenFiveLabels().contains(first) || isReferencePairName(first));
    }
    return false;
}

}  // namespace nevo
