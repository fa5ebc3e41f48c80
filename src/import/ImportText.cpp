#include "import/ImportText.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <memory>

namespace nevo::importtext {

namespace {

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

template <typename Pred>
std::string trimmed(std::string_view text, Pred pred) {
    const icu::UnicodeString u = unicode(text);
    int32_t begin = 0;
    int32_t end = u.length();
    while (begin < end && pred(static_cast<char32_t>(u.char32At(begin)))) begin = u.moveIndex32(begin, 1);
    while (end > begin) {
        const int32_t prev = u.moveIndex32(end, -1);
        if (!pred(static_cast<char32_t>(u.char32At(prev)))) break;
        end = prev;
    }
    return utf8(u.tempSubStringBetween(begin, end));
}

// Grapheme boundaries of a text, or every code point when ICU cannot make the iterator.
template <typename F>
void forEachCharacter(const icu::UnicodeString& u, F&& f) {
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

bool isWhiteSpaceOrLineBreak(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c)) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

std::string trimWhiteSpace(std::string_view text) {
    return trimmed(text, isWhiteSpaceOrLineBreak);
}

std::string trimSpacesAndTabs(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    return std::string(text.substr(b, e - b));
}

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
        if (n == count) return false;
        ++n;
        cut = end;
        return true;
    });
    return utf8(u.tempSubStringBetween(0, cut));
}

std::string lowercased(std::string_view text) {
    icu::UnicodeString u = unicode(text);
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
    return lowercased(text).find(lowercased(part)) != std::string::npos;
}

std::string validUtf8(std::string_view bytes) {
    return utf8(unicode(bytes));
}

}  // namespace nevo::importtext
