#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <string>
#include <utility>

#include "base/Text.h"

using namespace nevo;
using nevo::text::trimmedWhitespace;

TEST(Text, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  uV \n", "uV"},
        {"\xC2\xA0\xE2\x80\x83"
         "Fp1\xE3\x80\x80",
         "Fp1"},                                       // no-break, em and ideographic spaces
        {"\xC2\x85\va\xE2\x80\xA8\xE2\x80\xA9", "a"},  // NEL, VT, line and paragraph separators
        {"a b", "a b"},
        {" \xFF ", "\xFF"},  // a stray byte is text, not white space
        {"\xE2\x80\x8B"
         "x",
         "\xE2\x80\x8B"
         "x"},  // zero-width space is not White_Space
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimmedWhitespace(c.in), c.out) << c.in;
        // The UTF-16 form trims the same characters (the stray byte becomes U+FFFD there).
        EXPECT_EQ(text::utf8(trimmedWhitespace(text::unicode(c.in))), text::validUtf8(c.out)) << c.in;
    }
}

TEST(Text, TrimsSpacesOnOneLineOrBlanksOnlyWhereAskedTo) {
    EXPECT_EQ(text::utf8(text::trimmedSpacesOnLine(text::unicode("\t\xC2\xA0 a b \n"))), "a b \n");
    EXPECT_EQ(text::utf8(text::trimmedSpacesOnLine(text::unicode("\n a"))), "\n a");
    EXPECT_EQ(text::trimmedSpacesAndTabs(" \t a\xC2\xA0 \t"), "a\xC2\xA0");
    EXPECT_EQ(text::trimmedSpacesAndTabs("\r a"), "\r a");
}

TEST(Text, ChecksAndRepairsUtf8) {
    struct Case {
        std::string bytes;
        bool valid;
        const char* repaired;
    } cases[] = {
        {"", true, ""},
        {"Fp1 \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true, nullptr},
        {std::string("a\0b", 3), true, nullptr},
        {"\xEF\xBF\xBE", true, nullptr},                    // a noncharacter is still well-formed
        {"\xF4\x8F\xBF\xBF", true, nullptr},                // U+10FFFF
        {"\xE9t\xE9", false, "\xEF\xBF\xBDt\xEF\xBF\xBD"},  // Latin-1
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD"},    // overlong "/"
        {"\xE0\x80\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
        {"\xF4\x90\x80\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // > U+10FFFF
        {"ab\xE2\x82", false, "ab\xEF\xBF\xBD"},                                          // cut at the end
        {"\xC3(", false, "\xEF\xBF\xBD("},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::isValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(text::validUtf8(c.bytes), c.repaired ? std::string(c.repaired) : c.bytes) << c.bytes;
    }
}

TEST(Text, DecodesLatin1WholeOrOnlyWhenTheTextIsNotUtf8) {
    EXPECT_EQ(text::latin1ToUtf8(std::string("\xFF") + "BIOSEMI \xB5V"),
              std::string("\xC3\xBF") + "BIOSEMI \xC2\xB5V");
    EXPECT_EQ(text::latin1ToUtf8(std::string("\0\x7F\x80", 3)), std::string("\0\x7F\xC2\x80", 4));
    EXPECT_EQ(text::utf8OrLatin1("\xC2\xB5V"), "\xC2\xB5V");  // valid UTF-8 stays
    EXPECT_EQ(text::utf8OrLatin1("\xB5V"), "\xC2\xB5V");      // else every byte is Latin-1
    EXPECT_EQ(text::utf8OrLatin1("\xC2\xB5\xB5"), "\xC3\x82\xC2\xB5\xC2\xB5");
}

TEST(Text, DecodesLatin1OnlyForTheBytesThatAreNotUtf8) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},                // valid UTF-8 stays
        {"Caf\xE9", "Caf\xC3\xA9"},                    // a Latin-1 byte
        {"\xC2\xB5\xB5", "\xC2\xB5\xC2\xB5"},          // UTF-8 then a Latin-1 byte
        {"\xE9\xC3\xA9", "\xC3\xA9\xC3\xA9"},          // a Latin-1 byte before UTF-8
        {"\xC3(", "\xC3\x83("},                        // a cut sequence: its lead byte
        {"\xE2\x82", "\xC3\xA2\xC2\x82"},              // cut at the end
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // a surrogate
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},              // overlong "/"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::utf8WithLatin1Fallback(c.in), c.out) << c.in;
        EXPECT_TRUE(text::isValidUtf8(text::utf8WithLatin1Fallback(c.in))) << c.in;
    }
}

TEST(Text, CanonicalFormMakesEquivalentTextsTheSameBytes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        // already canonical: returned as it is (ASCII, composed Latin, Hangul, emoji)
        {"", ""},
        {"Fp1-A2", "Fp1-A2"},
        {"Fp1 \xC3\xA9", "Fp1 \xC3\xA9"},
        {"\xEA\xB0\x80 \xF0\x9F\x98\x80", "\xEA\xB0\x80 \xF0\x9F\x98\x80"},
        // shrinks: decomposed letters compose, singletons map to their canonical character
        {"Fp1 e\xCC\x81", "Fp1 \xC3\xA9"},
        {"\xE1\x84\x80\xE1\x85\xA1", "\xEA\xB0\x80"},  // conjoining jamo to a syllable
        {"\xE2\x84\xA6", "\xCE\xA9"},                  // ohm sign to omega
        {"\xE2\x84\xAB", "\xC3\x85"},                  // angstrom sign to A with ring
        // same length, marks put in canonical order
        {"q\xCC\x87\xCC\xA3", "q\xCC\xA3\xCC\x87"},
        // grows: composition exclusions stay decomposed
        {"\xE0\xA5\x98", "\xE0\xA4\x95\xE0\xA4\xBC"},              // Devanagari QA
        {"\xF0\x9D\x85\x9E", "\xF0\x9D\x85\x97\xF0\x9D\x85\xA5"},  // musical half note
        // bytes that are not UTF-8 become U+FFFD
        {"e\xCC\x81\xFF", "\xC3\xA9\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const std::string out = text::nfc(c.in);
        EXPECT_EQ(out, c.out) << c.in;
        EXPECT_EQ(text::isNFC(c.in), std::string(c.in) == c.out) << c.in;
        EXPECT_TRUE(text::isNFC(out)) << c.in;
        EXPECT_EQ(text::nfc(out), out) << c.in;
    }
}

TEST(Text, UppercasesHeadingsButKeepsTheMicroSign) {
    const std::pair<std::string, std::string> cases[] = {
        {"RMS (\xC2\xB5V)", "RMS (\xC2\xB5V)"},    // micro sign
        {"peak (\xCE\xBCV)", "PEAK (\xCE\xBCV)"},  // Greek small mu used as micro
        {"stra\xC3\x9F"
         "e",
         "STRASSE"},  // full case mapping
        {"\xC3\xA9tendue", "\xC3\x89TENDUE"},
        {"channel", "CHANNEL"},
        {"", ""},
        {"\xC2\xB5", "\xC2\xB5"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(nevo::text::headingUppercase(in), out) << in;
}
