/*
 * Both the text searched and the typed query go through the same folding, and the match is then a
 * plain substring search over UTF-16 units. A change to the folding therefore has to reach both
 * sides, or accented and plain spellings stop meeting.
 */
#include "compact/workspace/PhoneListSearch.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Text.h"

namespace nevo::compact {

std::string phoneTrimmedQuery(std::string_view query) {
    return std::string(text::trimmedWhitespace(query));
}

std::u16string phoneSearchFolded(std::string_view source) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    icu::UnicodeString text = text::unicode(source);
    text.foldCase();
    // When ICU can't give the normalizer or the decomposition fails, the text stays case folded
    // but keeps its composed accents, so matching still works, only less loosely.
    if (U_SUCCESS(status)) {
        icu::UnicodeString decomposed = nfd->normalize(text, status);
        if (U_SUCCESS(status)) text = decomposed;
    }
    std::u16string out;
    out.reserve(static_cast<std::size_t>(text.length()));
    for (std::int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        const std::int32_t length = U16_LENGTH(c);
        if (u_charType(c) != U_NON_SPACING_MARK) {
            for (std::int32_t k = 0; k < length; ++k)
                out.push_back(static_cast<char16_t>(text.charAt(i + k)));
        }
        // Steps over a whole code point, so a surrogate pair is kept or dropped together.
        i += length;
    }
    // Case folding after the marks are gone, as some letters fold differently once bare.
    icu::UnicodeString bare(out.data(), static_cast<std::int32_t>(out.size()));
    bare.foldCase();
    return {reinterpret_cast<const char16_t*>(bare.getBuffer()), static_cast<std::size_t>(bare.length())};
}

bool phoneSearchMatches(std::string_view text, std::string_view query) {
    const std::string trimmed = phoneTrimmedQuery(query);
    if (trimmed.empty()) return true;
    return phoneSearchFolded(text).find(phoneSearchFolded(trimmed)) != std::u16string::npos;
}

}  // namespace nevo::compact
