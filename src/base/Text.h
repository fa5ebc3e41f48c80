#pragma once

// The one text layer of the system: UTF-8 checks and decoding, white-space trims and the
// canonical (NFC) form that makes comparing bytes compare Unicode text.

#include <string>
#include <string_view>
#include <vector>

// ICU's text type is only named here; code that makes or reads one includes <unicode/unistr.h>.
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

namespace nevo::text {

// ---- characters ---------------------------------------------------------------------------

// Unicode White_Space: spaces, tabs, line breaks (LF, CR, NEL, LS, PS, ...), no-break spaces.
bool isWhitespace(char32_t c);
// White space that stays on one line: tab and the space separators (general category Zs).
bool isSpaceOnLine(char32_t c);

// ---- trims --------------------------------------------------------------------------------

// The text without Unicode White_Space at either end. Bytes that are not valid UTF-8 count as
// text, never as white space, and are kept as they are.
std::string_view trimmedWhitespace(std::string_view text);
inline std::string_view trimmedWhitespace(const char* text) {
    return trimmedWhitespace(std::string_view(text));
}
icu::UnicodeString trimmedWhitespace(const icu::UnicodeString& text);
// The text without tabs and space separators at either end; line breaks are kept.
icu::UnicodeString trimmedSpacesOnLine(const icu::UnicodeString& text);
// The text without ASCII spaces and tabs at either end (fixed-width fields padded with blanks).
std::string_view trimmedSpacesAndTabs(std::string_view text);

// ---- encodings ----------------------------------------------------------------------------

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF, no cut sequence.
bool isValidUtf8(std::string_view bytes);
// Valid UTF-8 of arbitrary bytes: each ill-formed sequence becomes U+FFFD, the rest is kept.
std::string validUtf8(std::string_view bytes);
// One code point (at most U+10FFFF, no surrogate) appended to out as UTF-8.
inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
// ISO Latin-1 bytes as UTF-8 (every byte is one code point U+0000 ... U+00FF).
std::string latin1ToUtf8(std::string_view bytes);
// The bytes as they are when the whole text is valid UTF-8, else the whole text read as Latin-1.
std::string utf8OrLatin1(std::string_view bytes);
// Each well-formed UTF-8 sequence as it is and every other byte as its Latin-1 character, so one
// stray Latin-1 byte does not change how the valid UTF-8 around it reads (EDF+ annotation text).
std::string utf8WithLatin1Fallback(std::string_view bytes);

// UTF-8 to UTF-16 and back; ill-formed UTF-8 sequences become U+FFFD.
icu::UnicodeString unicode(std::string_view text);
std::string utf8(const icu::UnicodeString& text);

// ---- canonical form -----------------------------------------------------------------------

// The NFC form of valid UTF-8 (ill-formed sequences become U+FFFD first). Text already in NFC,
// as nearly all is, comes back unchanged without being converted.
std::string nfc(std::string_view text);
// True when the text is valid UTF-8 in NFC.
bool isNFC(std::string_view text);

// ---- case ---------------------------------------------------------------------------------

// The text upper-cased for a heading (locale-independent full case mapping), except the micro
// sign U+00B5 and the Greek small mu U+03BC, which stay as they are: upper-cased they become a
// capital M-like letter, and a heading's "µV" would read as megavolts.
std::string headingUppercase(std::string_view text);

// ---- lists --------------------------------------------------------------------------------

// The parts in order with `separator` between each two.
std::string joined(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace nevo::text
