/*
 * Rewrites touch verbs as pointer verbs with ICU regular expressions that are compiled on first
 * use and then kept. platformWording first returns texts that need no change, then walks the
 * protected phrases from left to right, copying each as it stands and sending the stretches
 * between them through the replacement rules. Text comes in and goes out as UTF-8 but is searched
 * as UTF-16, so the offsets inside count UTF-16 units. ICU failures are not reported: a rule that
 * fails is skipped, and without the phrase pattern the whole text is reworded.
 */
#include "kit/PlatformWording.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <utility>

namespace nevo::kit {

namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Gives null when ICU refuses the pattern; both users of the compiled patterns test for that.
std::unique_ptr<icu::RegexPattern> compile(const char16_t* pattern, uint32_t flags = 0) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString(pattern), flags, status));
    return U_SUCCESS(status) ? std::move(compiled) : nullptr;
}

// A touch word followed within its clause by a tablet or phone, or such a place directly
// followed (after an optional comma) by a touch word.
const icu::RegexPattern* protectedPhrases() {
    // The first alternative cannot cross punctuation, which keeps it within one clause: "Tap the
    // row on iPad" is protected as a whole, but in "Tap the row, or on iPad" the comma ends the
    // search and "Tap" is left to the rules.
    static const auto pattern = compile(
        u"\\b(?:[Dd]ouble-tap|[Tt]ap(?:s|ped|ping)?|[Ll]ong-press(?:ing)?)\\b[^.,;:()]*?\\b[Oo]n (?:an )?"
        u"(?:iPad|iPhone)\\b|\\b[Oo]n (?:an )?(?:iPad|iPhone)\\b,? "
        u"(?:[Dd]ouble-tap|[Tt]ap(?:s|ped|ping)?|[Ll]ong-press(?:ing)?)\\b");
    return pattern.get();
}

struct Rule {
    const char16_t* pattern;
    const char16_t* replacement;
};

const std::array<std::pair<std::unique_ptr<icu::RegexPattern>, icu::UnicodeString>, 14>& rules() {
    static const auto compiled = [] {
        // Matching is case-sensitive, so each form needs a capitalised and a lower-case row, and
        // "TAP" matches none. The word boundaries keep "tape" whole. No replacement contains a
        // touch word, so a later rule cannot change what an earlier one wrote.
        constexpr std::array<Rule, 14> table{{
            {u"\\bLong-pressing\\b", u"Clicking and holding"},
            {u"\\blong-pressing\\b", u"clicking and holding"},
            {u"\\bLong-press\\b", u"Click and hold"},
            {u"\\blong-press\\b", u"click and hold"},
            {u"\\bDouble-tap\\b", u"Double-click"},
            {u"\\bdouble-tap\\b", u"double-click"},
            {u"\\bTapping\\b", u"Clicking"},
            {u"\\btapping\\b", u"clicking"},
            {u"\\bTapped\\b", u"Clicked"},
            {u"\\btapped\\b", u"clicked"},
            {u"\\bTaps\\b", u"Clicks"},
            {u"\\btaps\\b", u"clicks"},
            {u"\\bTap\\b", u"Click"},
            {u"\\btap\\b", u"click"},
        }};
        std::array<std::pair<std::unique_ptr<icu::RegexPattern>, icu::UnicodeString>, 14> out;
        for (std::size_t i = 0; i < table.size(); ++i)
            out[i] = {compile(table[i].pattern), icu::UnicodeString(table[i].replacement)};
        return out;
    }();
    return compiled;
}

icu::UnicodeString clickWording(const icu::UnicodeString& text) {
    icu::UnicodeString out = text;
    // Each rule works on the result of the one before, and the text is replaced only after a rule
    // succeeds.
    for (const auto& [pattern, replacement] : rules()) {
        if (!pattern) continue;
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(out, status));
        if (U_FAILURE(status)) continue;
        icu::UnicodeString replaced = matcher->replaceAll(replacement, status);
        if (U_SUCCESS(status)) out = replaced;
    }
    return out;
}

// Does no folding itself: the caller passes text already case-folded and a word in lower case.
bool containsIgnoringCase(const icu::UnicodeString& folded, const char16_t* word) {
    return folded.indexOf(icu::UnicodeString(word)) >= 0;
}

}  // namespace

std::string clickWording(std::string_view text) {
    // The UnicodeString argument selects the overload above, not this function again.
    return utf8(clickWording(unicode(text)));
}

std::string platformWording(std::string_view text, bool pointerPlatform) {
    if (!pointerPlatform) return std::string(text);
    const icu::UnicodeString source = unicode(text);
    icu::UnicodeString folded = source;
    folded.foldCase();
    // A cheap test before any pattern is used. It may let through words such as "tape", which the
    // rules then leave alone.
    if (!containsIgnoringCase(folded, u"tap") && !containsIgnoringCase(folded, u"long-press"))
        return std::string(text);
    if (containsIgnoringCase(folded, u"click")) return std::string(text);

    const icu::RegexPattern* phrases = protectedPhrases();
    if (!phrases) return utf8(clickWording(source));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(phrases->matcher(source, status));
    if (U_FAILURE(status)) return utf8(clickWording(source));

    icu::UnicodeString result;
    int32_t copied = 0;  // the end of the text already placed in the result
    int32_t from = 0;
    while (from <= source.length() && matcher->find(from, status) && U_SUCCESS(status)) {
        const int32_t start = matcher->start(status);
        const int32_t end = matcher->end(status);
        if (U_FAILURE(status)) break;
        // For "Tap a row. Tap it on iPad." the match covers 11 to 25: the stretch before it
        // becomes "Click a row. ", the match is copied, and the final "." follows after the loop.
        result += clickWording(icu::UnicodeString(source, copied, start - copied));
        result += icu::UnicodeString(source, start, end - start);
        copied = end;
        if (end >= source.length()) break;
        // An empty match cannot happen (every alternative needs letters); step on all the same.
        from = end > start ? end : end + 1;
    }
    // Adds what follows the last phrase, or the whole text when no phrase was found or the search
    // failed at once.
    result += clickWording(icu::UnicodeString(source, copied, source.length() - copied));
    return utf8(result);
}

}  // namespace nevo::kit
