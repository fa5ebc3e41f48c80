/*
 * Turns a raw channel label into a known scalp electrode name, or into a reason for skipping it.
 * The label is cut into upper-case ASCII tokens, and resolve() tests them from strictest to
 * loosest: the tokens joined into one word, that word without a glued "EEG", then without a
 * reference suffix, and last each token alone. The first test that succeeds decides, so the order
 * of the steps is part of the result. The names tested against come from the caller and have to be
 * in the tokens' own form, upper case without separators. The tables and word lists are constant
 * and shared.
 */
#include "signal/ScalpLabels.h"

#include "base/Text.h"

#include <memory>

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace nevo {

namespace {

// Plain pointers and doubles let the table be a compile-time constant; std::string copies are made
// when a map or set is built from it.
struct PositionRow {
    const char* label;
    const char* system;
    double x;
    double y;
};

// Older and newer names for one site are separate rows with equal coordinates, as T3 and T7 at
// (-1.00, 0.00), so a label keeps the name it was written with. A1, A2, M1 and M2 lie just outside
// the unit ring, at x = -1.08 or 1.08.
constexpr PositionRow kPositions[] = {
    {"FP1", "10-20", -0.35, 0.95},  {"FPZ", "10-20", 0.00, 1.00},   {"FP2", "10-20", 0.35, 0.95},
    {"AF7", "10-10", -0.65, 0.82},  {"AF3", "10-10", -0.32, 0.78},  {"AFZ", "10-10", 0.00, 0.80},
    {"AF4", "10-10", 0.32, 0.78},   {"AF8", "10-10", 0.65, 0.82},   {"F7", "10-20", -0.82, 0.50},
    {"F5", "10-10", -0.58, 0.52},   {"F3", "10-20", -0.35, 0.48},   {"F1", "10-10", -0.18, 0.45},
    {"FZ", "10-20", 0.00, 0.46},    {"F2", "10-10", 0.18, 0.45},    {"F4", "10-20", 0.35, 0.48},
    {"F6", "10-10", 0.58, 0.52},    {"F8", "10-20", 0.82, 0.50},    {"FT7", "10-10", -0.92, 0.18},
    {"FC5", "10-10", -0.62, 0.20},  {"FC3", "10-10", -0.38, 0.18},  {"FC1", "10-10", -0.18, 0.16},
    {"FCZ", "10-10", 0.00, 0.16},   {"FC2", "10-10", 0.18, 0.16},   {"FC4", "10-10", 0.38, 0.18},
    {"FC6", "10-10", 0.62, 0.20},   {"FT8", "10-10", 0.92, 0.18},   {"T7", "10-10", -1.00, 0.00},
    {"T3", "10-20", -1.00, 0.00},   {"C5", "10-10", -0.62, 0.00},   {"C3", "10-20", -0.40, 0.00},
    {"C1", "10-10", -0.18, 0.00},   {"CZ", "10-20", 0.00, 0.00},    {"C2", "10-10", 0.18, 0.00},
    {"C4", "10-20", 0.40, 0.00},    {"C6", "10-10", 0.62, 0.00},    {"T4", "10-20", 1.00, 0.00},
    {"T8", "10-10", 1.00, 0.00},    {"TP7", "10-10", -0.92, -0.18}, {"CP5", "10-10", -0.62, -0.20},
    {"CP3", "10-10", -0.38, -0.18}, {"CP1", "10-10", -0.18, -0.16}, {"CPZ", "10-10", 0.00, -0.16},
    {"CP2", "10-10", 0.18, -0.16},  {"CP4", "10-10", 0.38, -0.18},  {"CP6", "10-10", 0.62, -0.20},
    {"TP8", "10-10", 0.92, -0.18},  {"T5", "10-20", -0.82, -0.50},  {"P7", "10-10", -0.82, -0.50},
    {"P5", "10-10", -0.58, -0.52},  {"P3", "10-20", -0.35, -0.48},  {"P1", "10-10", -0.18, -0.45},
    {"PZ", "10-20", 0.00, -0.46},   {"P2", "10-10", 0.18, -0.45},   {"P4", "10-20", 0.35, -0.48},
    {"P6", "10-10", 0.58, -0.52},   {"P8", "10-10", 0.82, -0.50},   {"T6", "10-20", 0.82, -0.50},
    {"PO7", "10-10", -0.65, -0.78}, {"PO3", "10-10", -0.32, -0.76}, {"POZ", "10-10", 0.00, -0.78},
    {"PO4", "10-10", 0.32, -0.76},  {"PO8", "10-10", 0.65, -0.78},  {"O1", "10-20", -0.35, -0.92},
    {"OZ", "10-20", 0.00, -0.96},   {"O2", "10-20", 0.35, -0.92},   {"A1", "10-20", -1.08, -0.08},
    {"M1", "10-10", -1.08, -0.08},  {"A2", "10-20", 1.08, -0.08},   {"M2", "10-10", 1.08, -0.08},
};

using text::trimmedWhitespace;

// "[^A-Z0-9]+", compiled once; a compiled pattern is immutable and shared between threads,
// each call makes its own matcher.
const icu::RegexPattern* separatorPattern() {
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(icu::UnicodeString(u"[^A-Z0-9]+"), 0, status));
        // A failed compilation is remembered as null for the rest of the process and not tried
        // again; scalpLabelTokens() then returns no tokens.
        if (U_FAILURE(status)) compiled.reset();
        return compiled;
    }();
    return pattern.get();
}

std::string joinedTokens(const std::vector<std::string>& tokens, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (i > 0) out += separator;
        out += tokens[i];
    }
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::map<std::string, ScalpPosition> standardScalpPositions() {
    std::map<std::string, ScalpPosition> positions;
    for (const auto& row : kPositions) positions.emplace(row.label, ScalpPosition{row.x, row.y, row.system});
    return positions;
}

std::set<std::string> standardScalpLabelSet() {
    std::set<std::string> labels;
    for (const auto& row : kPositions) labels.emplace(row.label);
    return labels;
}

const std::set<std::string>& scalpLabelNoiseTokens() {
    static const std::set<std::string> tokens{"EEG", "EDF", "CH", "CHAN", "CHANNEL", "SIGNAL", "TRACE"};
    return tokens;
}

// The list is matched against joined text, hence "LINKEDEARS" as one word. A longer suffix stands
// before a shorter one it ends with ("LINKEDMASTOIDS" before "MASTOIDS", "CAR" before "AR"), so
// the longer is cut off first.
const std::vector<std::string>& scalpReferenceSuffixes() {
    static const std::vector<std::string> suffixes{
        "REFERENCE", "REF",     "AVERAGE", "AVG", "LINKEDEARS", "LINKEDMASTOIDS",
        "MASTOIDS",  "MASTOID", "A1",      "A2",  "M1",         "M2",
        "LE",        "RE",      "CAR",     "AR"};
    return suffixes;
}

// These are compared with single tokens, so "LINKED" and "EARS" are separate entries here. They
// decide whether the words after a first electrode leave the label unambiguous.
const std::set<std::string>& scalpReferenceTokens() {
    static const std::set<std::string> tokens{
        "REF", "REFERENCE", "AVG",     "AVERAGE", "CAR", "AR", "LE", "RE", "LINKED", "EARS",
        "EAR", "MASTOIDS",  "MASTOID", "LM",      "RM",  "A1", "A2", "M1", "M2"};
    return tokens;
}

// These names are electrodes and references at once. When one comes first among several electrode
// tokens, resolve() cannot tell which is the recorded site and calls the label ambiguous.
const std::set<std::string>& scalpReferenceElectrodeTokens() {
    static const std::set<std::string> tokens{"A1", "A2", "M1", "M2"};
    return tokens;
}

// The two names of each pair share coordinates in kPositions. resolve() does not apply this map:
// "T7" resolves to "T7", not "T3".
const std::map<std::string, std::string>& scalpElectrodeAliases() {
    static const std::map<std::string, std::string> aliases{
        {"T7", "T3"}, {"P7", "T5"}, {"T8", "T4"}, {"P8", "T6"}};
    return aliases;
}

std::vector<std::string> scalpLabelTokens(std::string_view label) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(label.data(), static_cast<std::int32_t>(label.size())));
    // Both micro characters, U+00B5 and Greek U+03BC, have to go before upper-casing, which would
    // turn them into a Greek capital that the pattern treats as a separator: "µV" would become "V"
    // instead of "UV".
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00B5)), icu::UnicodeString(u"U"));
    text.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x03BC)), icu::UnicodeString(u"U"));
    // The root locale keeps the result independent of the user's language; under Turkish rules "i"
    // becomes a dotted capital outside A-Z and would split "Signal".
    text.toUpper(icu::Locale::getRoot());

    icu::UnicodeString separated;
    UErrorCode status = U_ZERO_ERROR;
    if (const icu::RegexPattern* pattern = separatorPattern()) {
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
        if (U_SUCCESS(status)) separated = matcher->replaceAll(icu::UnicodeString(u" "), status);
    }
    // Output of a failed replacement is discarded, so a failure yields no tokens rather than wrong
    // ones.
    if (U_FAILURE(status)) separated.remove();
    std::string ascii;
    separated.toUTF8String(ascii);

    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start < ascii.size()) {
        const std::size_t space = ascii.find(' ', start);
        const std::size_t end = space == std::string::npos ? ascii.size() : space;
        // A label that starts with a separator has a space at position 0; the empty piece before
        // it is not a token.
        if (end > start) tokens.emplace_back(ascii.substr(start, end - start));
        start = end + 1;
    }
    const auto& noise = scalpLabelNoiseTokens();
    // Counting stops while one token is left, so "EEG Fp1" gives {"FP1"} and "EEG" alone stays
    // {"EEG"}. It also keeps the unsigned subtraction from wrapping.
    std::size_t dropped = 0;
    while (tokens.size() - dropped >= 2 && noise.count(tokens[dropped]) > 0) ++dropped;
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(dropped));
    return tokens;
}

std::optional<std::string> strippedReferenceSuffixLabel(std::string_view joined,
                                                        const std::set<std::string>& knownLabels) {
    std::vector<std::string_view> candidates;
    // An "EEG" written without a separator is still part of the token, so the text without it is
    // tried first: "EEGFP1REF" becomes "FP1REF", and cutting "REF" leaves "FP1".
    if (startsWith(joined, "EEG")) candidates.push_back(joined.substr(3));
    candidates.push_back(joined);
    for (const std::string_view candidate : candidates) {
        for (const std::string& suffix : scalpReferenceSuffixes()) {
            // A suffix as long as the candidate is passed over, so the stem is never empty and a
            // plain "A1" is not taken for a reference.
            if (suffix.size() >= candidate.size() || !endsWith(candidate, suffix)) continue;
            std::string stem(candidate.substr(0, candidate.size() - suffix.size()));
            // An unknown stem does not end the search; a later suffix or the second candidate may
            // still fit.
            if (knownLabels.count(stem) > 0) return stem;
        }
    }
    return std::nullopt;
}

ScalpLabelResolution ScalpLabelResolution::resolve(std::string_view label,
                                                   const std::set<std::string>& knownLabels) {
    ScalpLabelResolution result;
    result.originalLabel = std::string(label);
    const std::string_view trimmed = trimmedWhitespace(label);
    if (trimmed.empty()) {
        result.status = ScalpLabelResolutionStatus::unknown;
        result.warning = "Empty channel label was skipped for scalp layout recognition.";
        return result;
    }

    const std::vector<std::string> tokens = scalpLabelTokens(trimmed);
    const std::string joined = joinedTokens(tokens, "");
    auto recognize = [&](std::string name, std::string candidate) {
        result.status = ScalpLabelResolutionStatus::recognized;
        result.canonicalLabel = std::move(name);
        result.normalizedCandidate = std::move(candidate);
        return result;
    };

    // Joining first accepts names split by separators: "Fp 1" gives the tokens "FP" and "1", and
    // together "FP1".
    if (knownLabels.count(joined) > 0) return recognize(joined, joined);
    if (startsWith(joined, "EEG")) {
        std::string withoutPrefix = joined.substr(3);
        if (knownLabels.count(withoutPrefix) > 0) return recognize(std::move(withoutPrefix), joined);
    }
    // This runs before the ambiguity test, so "C3-A2", joined as "C3A2", loses the suffix "A2" and
    // is recognized as C3.
    if (auto stem = strippedReferenceSuffixLabel(joined, knownLabels))
        return recognize(std::move(*stem), joined);

    const std::string spaced = joinedTokens(tokens, " ");
    std::size_t firstMatch = tokens.size();
    std::size_t matchCount = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (knownLabels.count(tokens[i]) == 0) continue;
        if (matchCount == 0) firstMatch = i;
        ++matchCount;
    }
    // With no match firstMatch still equals tokens.size(); returning here keeps it from being used
    // as an index below.
    if (matchCount == 0) {
        result.status = ScalpLabelResolutionStatus::unknown;
        result.normalizedCandidate = spaced;
        result.warning = "Channel label '" + std::string(trimmed) +
                         "' was not recognized as an explicit 10-20 / 10-10 scalp electrode and was skipped.";
        return result;
    }
    bool ambiguous = false;
    if (matchCount > 1) {
        if (scalpReferenceElectrodeTokens().count(tokens[firstMatch]) > 0) {
            ambiguous = true;
        } else {
            // Every token after the first electrode has to be a reference word, not just the other
            // electrodes. "C3-A2 Ref" passes and gives C3; "Fp1-F3" fails at "F3". A label with a
            // single electrode token skips this check, whatever its other words.
            for (std::size_t i = firstMatch + 1; i < tokens.size(); ++i) {
                if (scalpReferenceTokens().count(tokens[i]) == 0) {
                    ambiguous = true;
                    break;
                }
            }
        }
    }
    if (!ambiguous) return recognize(tokens[firstMatch], spaced);
    result.status = ScalpLabelResolutionStatus::ambiguous;
    result.normalizedCandidate = spaced;
    result.warning = "Ambiguous scalp channel label '" + std::string(trimmed) +
                     "' contains multiple electrode tokens and was skipped.";
    return result;
}

}  // namespace nevo
