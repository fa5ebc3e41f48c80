/*
 * Screens free text for patterns that look like personal details and tidies what remains. Input is
 * turned into ICU strings, white space is collapsed, and the result is matched against regular
 * expressions compiled once in patterns(). A label that matches is replaced by a channel number, a
 * display text by the caller's fallback. Both of these paths screen the cleaned text, not the raw
 * one.
 */
#include "model/edf/IdentifyingText.h"

#include <array>
#include <memory>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "base/Sha256.h"
#include "base/Text.h"

namespace nevo {
namespace {

using icu::RegexMatcher;
using icu::RegexPattern;
using icu::UnicodeString;

std::unique_ptr<RegexPattern> compile(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<RegexPattern> p(RegexPattern::compile(UnicodeString::fromUTF8(pattern), 0, status));
    if (U_FAILURE(status)) p.reset();
    return p;
}

struct Patterns {
    std::array<std::unique_ptr<RegexPattern>, 4> screening;
    std::unique_ptr<RegexPattern> eegPrefix;
    std::unique_ptr<RegexPattern> whitespaceRun;
};

const Patterns& patterns() {
    // Built on the first call, with initialisation the language makes thread-safe, and then
    // shared; every search makes its own matcher.
    static const Patterns p = [] {
        Patterns out;
        out.screening[0] =
            compile("(?i)\\b(mrn|nhs|hospital|dob|date of birth|patient|admission|ward|bed)\\b");
        out.screening[1] = compile("\\b\\d{1,2}[-/.]\\d{1,2}[-/.]\\d{2,4}\\b");
        // Three groups of two to four digits with optional separators, so "123456" matches as 12,
        // 34 and 56, while "12345" is too short.
        out.screening[2] = compile("\\b\\d{2,4}[- ]?\\d{2,4}[- ]?\\d{2,4}\\b");
        out.screening[3] = compile("[A-Z][a-z]+ [A-Z][a-z]+ \\d{1,2}-[A-Z][a-z]{2}-\\d{2,4}");
        out.eegPrefix = compile("^\\s*EEG\\s+");
        out.whitespaceRun = compile("\\s+");
        return out;
    }();
    return p;
}

bool found(const RegexPattern& pattern, const UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<RegexMatcher> m(pattern.matcher(text, status));
    if (U_FAILURE(status)) return false;
    const bool hit = m->find(0, status);
    return U_SUCCESS(status) && hit;
}

// A dollar sign or backslash in the replacement has a special meaning to ICU; the callers pass a
// single space or nothing. On failure the text comes back unchanged.
UnicodeString replaceAll(const RegexPattern& pattern, const UnicodeString& text, const UnicodeString& with) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<RegexMatcher> m(pattern.matcher(text, status));
    if (U_FAILURE(status)) return text;
    UnicodeString out = m->replaceAll(with, status);
    return U_SUCCESS(status) ? out : text;
}

bool looksIdentifying(const UnicodeString& text) {
    if (text.isEmpty()) return false;
    for (const auto& p : patterns().screening)
        if (p && found(*p, text)) return true;
    return false;
}

UnicodeString collapsed(const UnicodeString& text) {
    const UnicodeString t = text::trimmedWhitespace(text);
    return patterns().whitespaceRun ? replaceAll(*patterns().whitespaceRun, t, UNICODE_STRING_SIMPLE(" "))
                                    : t;
}

}  // namespace

bool looksIdentifying(std::string_view text) {
    return looksIdentifying(text::unicode(text));
}

std::string safeChannelLabel(std::string_view rawLabel, std::int64_t index) {
    UnicodeString t = text::unicode(rawLabel);
    // NULs must become spaces first, because \s does not match them and an "EEG" followed by a NUL
    // would keep its prefix.
    t.findAndReplace(UnicodeString(static_cast<UChar>(0)), UNICODE_STRING_SIMPLE(" "));
    if (patterns().eegPrefix) t = replaceAll(*patterns().eegPrefix, t, UnicodeString());
    // Collapsing also removes the padding, so trailing dots are the last characters when the loop
    // starts. "Fp1.." ends as "Fp1", while "..." stops at one dot and becomes a channel number
    // below.
    t = collapsed(t);
    while (t.countChar32() > 1 && t.endsWith(UNICODE_STRING_SIMPLE("."))) t.truncate(t.length() - 1);
    t = text::trimmedSpacesOnLine(t);
    if (t.isEmpty() || t == UNICODE_STRING_SIMPLE(".") || looksIdentifying(t))
        return "Channel " + numbers::integer(index + 1);
    return text::utf8(t);
}

std::string safeDisplayText(std::string_view text, std::string_view fallback) {
    // Screening needs the collapsed form: the patterns hold single literal spaces, so "date of
    // birth" written with double spaces would not match otherwise.
    const UnicodeString t = collapsed(text::unicode(text));
    if (t.isEmpty()) return {};
    if (looksIdentifying(t)) return std::string(fallback);
    return text::utf8(t);
}

std::string collapsedWhitespace(std::string_view text) {
    return text::utf8(collapsed(text::unicode(text)));
}

std::string sha256Hex(std::string_view text) {
    return Sha256::hex(text);
}

}  // namespace nevo
