/*
 * Checks, repairs, trims and recases text that arrives as raw bytes, with ICU supplying the
 * Unicode data. The only state kept is the NFC normalizer, looked up once and shared by isNFC()
 * and nfc(). The byte-level functions walk UTF-8 with U8_NEXT and U8_PREV, which report an
 * ill-formed sequence as a negative code point. nfc() repairs its input through validUtf8(), which
 * makes the round trip through UTF-16 only for ill-formed bytes.
 */
#include "base/Text.h"

#include <unicode/bytestream.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace nevo::text {

namespace {

// Narrows [begin, end) from both sides while pred holds. Indices count UTF-16 units, but
// moveIndex32 steps over whole code points, so a surrogate pair is never split. When pred holds
// for the whole text, begin reaches end, the second loop does not run and the result is empty.
template <class Pred>
icu::UnicodeString trimmed(const icu::UnicodeString& text, Pred pred) {
    std::int32_t begin = 0;
    std::int32_t end = text.length();
    while (begin < end && pred(static_cast<char32_t>(text.char32At(begin))))
        begin = text.moveIndex32(begin, 1);
    while (end > begin) {
        const std::int32_t previous = text.moveIndex32(end, -1);
        if (!pred(static_cast<char32_t>(text.char32At(previous)))) break;
        end = previous;
    }
    return icu::UnicodeString(text, begin, end - begin);
}

bool isAscii(std::string_view text) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would pass as
    // ASCII.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The instance belongs to ICU and must not be deleted. It is null when ICU can't supply its data;
// isNFC() and nfc() then skip normalization rather than fail.
const icu::Normalizer2* nfcInstance() {
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return instance;
}

}  // namespace

bool isWhitespace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// Tab needs its own test because its general category is control, not space separator. Line feed
// and carriage return are controls too, and so stay excluded.
bool isSpaceOnLine(char32_t c) {
    return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

// The result is a view into the caller's bytes, so it lives only as long as they do. For the bytes
// C2 A0 78 (a no-break space and "x") the first step moves begin to 2, and "x" ends both loops.
std::string_view trimmedWhitespace(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c = 0;
        // Bounded by begin, so the backward step never reads into what the first loop removed.
        U8_PREV(bytes, begin, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

icu::UnicodeString trimmedWhitespace(const icu::UnicodeString& text) {
    return trimmed(text, isWhitespace);
}

icu::UnicodeString trimmedSpacesOnLine(const icu::UnicodeString& text) {
    return trimmed(text, isSpaceOnLine);
}

std::string_view trimmedSpacesAndTabs(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool isValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int64_t>(bytes.size());
    for (std::int64_t i = 0; i < length;) {
        // ASCII bytes are passed over without the cost of the decoding macro.
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        // U8_NEXT takes 32-bit lengths; one code point is at most four bytes.
        const auto window = static_cast<std::int32_t>(std::min<std::int64_t>(length - i, 4));
        // Counted from s + i, not from the start of the text. A sequence cut off by the end fails
        // because the window ends there too: a last byte C3 gets a window of 1 and a negative c.
        std::int32_t next = 0;
        UChar32 c = 0;
        U8_NEXT(s + i, next, window, c);
        if (c < 0) return false;
        i += next;
    }
    return true;
}

std::string validUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    return utf8(unicode(bytes));
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            // Two bytes are enough, as Latin-1 ends at U+00FF. For E9, the top two bits give C0 |
            // 3 = C3 and the low six give 80 | 29 = A9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

std::string utf8OrLatin1(std::string_view bytes) {
    return isValidUtf8(bytes) ? std::string(bytes) : latin1ToUtf8(bytes);
}

std::string utf8WithLatin1Fallback(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int64_t>(bytes.size());
    std::string out;
    // A guess that half the bytes will double in size; the string still grows if more do.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (std::int64_t i = 0; i < length;) {
        if (s[i] < 0x80) {
            out.push_back(static_cast<char>(s[i]));
            ++i;
            continue;
        }
        const auto window = static_cast<std::int32_t>(std::min<std::int64_t>(length - i, 4));
        std::int32_t next = 0;
        UChar32 c = 0;
        U8_NEXT(s + i, next, window, c);
        if (c >= 0) {
            out.append(bytes.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(next)));
            i += next;
        } else {
            // Only bytes from 0x80 up get here, so the two-byte form fits. In C3 A9 E9 the first
            // two bytes are copied as one sequence, and the lone E9 then becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (s[i] >> 6)));
            out.push_back(static_cast<char>(0x80 | (s[i] & 0x3F)));
            ++i;  // only this byte: a valid sequence may start right after it
        }
    }
    return out;
}

icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool isNFC(std::string_view text) {
    // ASCII text is in NFC by definition, which settles the commonest case without ICU.
    if (isAscii(text)) return true;
    if (!isValidUtf8(text)) return false;
    const icu::Normalizer2* n = nfcInstance();
    if (n == nullptr) return true;
    UErrorCode status = U_ZERO_ERROR;
    const bool normalized =
        n->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), status);
    // A failure inside ICU counts as normalized, so a caller that converts only when this is false
    // leaves the text alone.
    return U_FAILURE(status) || normalized;
}

std::string nfc(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    const std::string valid = validUtf8(text);
    const icu::Normalizer2* n = nfcInstance();
    if (n == nullptr) return valid;
    const icu::StringPiece piece(valid.data(), static_cast<std::int32_t>(valid.size()));
    UErrorCode status = U_ZERO_ERROR;
    // Text already in NFC and text ICU could not check take the same way out: the valid UTF-8 goes
    // back unconverted.
    if (n->isNormalizedUTF8(piece, status) || U_FAILURE(status)) return valid;
    std::string out;
    out.reserve(valid.size());
    icu::StringByteSink<std::string> sink(&out);
    status = U_ZERO_ERROR;
    n->normalizeUTF8(0, piece, sink, nullptr, status);
    // On failure the output may be incomplete, so it is dropped for the unnormalized but valid
    // text.
    return U_SUCCESS(status) ? out : valid;
}

// Splits the text at the two excepted letters and upper-cases the runs between them. In "Amp (µV)"
// the run "Amp (" becomes "AMP (", the sign at index 5 is copied as it is, and the run from index
// 6 gives "V)".
std::string headingUppercase(std::string_view text) {
    const icu::UnicodeString source = unicode(text);
    icu::UnicodeString result;
    int32_t runStart = 0;
    const auto flush = [&](int32_t end) {
        // Nothing lies between two excepted letters in a row, or before one that opens the text.
        if (end <= runStart) return;
        // The run is a copy because toUpper works in place and may change the length ("ß" becomes
        // "SS"); indices into source stay valid.
        icu::UnicodeString run(source, runStart, end - runStart);
        result.append(run.toUpper(icu::Locale::getRoot()));
    };
    for (int32_t i = 0; i < source.length(); ++i) {
        // Single UTF-16 units can be compared here: both letters lie outside the surrogate range,
        // so half of a pair never matches.
        const char16_t c = source.charAt(i);
        if (c != u'\u00B5' && c != u'\u03BC') continue;
        flush(i);
        result.append(c);
        runStart = i + 1;
    }
    flush(source.length());
    return utf8(result);
}

// Empty parts keep their separators: "a", "" and "b" joined with "," give "a,,b". No parts give an
// empty text.
std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace nevo::text
