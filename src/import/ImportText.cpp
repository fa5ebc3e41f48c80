/*
 * Converts UTF-8 text to ICU's UTF-16 strings, does character and case work there, and converts
 * results back. Counting and cutting share one boundary walk, so both agree on what a character
 * is. The comparisons lower-case both sides first.
 */
#include "import/ImportText.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

#include "base/Text.h"

namespace nevo::importtext {

namespace {

using text::unicode;
using text::utf8;

// Grapheme boundaries of a text, or every code point when ICU cannot make the iterator.
template <typename F>
void forEachCharacter(const icu::UnicodeString& u, F&& f) {
    // The callback gets each character's start and end as UTF-16 offsets, not bytes, and stops the
    // walk by returning false.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1))
            if (!f(i, u.moveIndex32(i, 1))) return;
        return;
    }
    it->setText(u);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next())
        if (!f(start, end)) return;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    forEachCharacter(unicode(text), [&](int32_t, int32_t) {
        ++n;
        return true;
    });
    return n;
}

std::string prefixCharacters(std::string_view text, std::size_t count) {
    const icu::UnicodeString u = unicode(text);
    int32_t cut = 0;
    std::size_t n = 0;
    forEachCharacter(u, [&](int32_t, int32_t end) {
        // Tested before accepting a character, so a count of 0 leaves the cut at 0 and gives an
        // empty string; a shorter text comes back whole.
        if (n == count) return false;
        ++n;
        cut = end;
        return true;
    });
    return utf8(u.tempSubStringBetween(0, cut));
}

std::string lowercased(std::string_view text) {
    icu::UnicodeString u = unicode(text);
    // The root locale keeps the result independent of the user's language, such as Turkish with
    // its dotless i.
    u.toLower(icu::Locale::getRoot());
    return utf8(u);
}

std::string uppercased(std::string_view text) {
    icu::UnicodeString u = unicode(text);
    u.toUpper(icu::Locale::getRoot());
    return utf8(u);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return lowercased(a) == lowercased(b);
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    // An empty part is found in every text.
    return lowercased(text).find(lowercased(part)) != std::string::npos;
}

}  // namespace nevo::importtext
