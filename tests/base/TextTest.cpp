#include <gtest/gtest.h>

#include "base/Text.h"

using nevo::text::trimmedWhitespace;

TEST(Text, TrimsUnicodeWhiteSpaceAtBothEndsOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  uV \n", "uV"},
        {"\xC2\xA0\xE2\x80\x83" "Fp1\xE3\x80\x80", "Fp1"},  // no-break, em and ideographic spaces
        {"a b", "a b"},
        {" \xFF ", "\xFF"},  // a stray byte is text, not white space
        {"\xE2\x80\x8B" "x", "\xE2\x80\x8B" "x"},  // zero-width space is not White_Space
    };
    for (const auto& c : cases) EXPECT_EQ(trimmedWhitespace(c.in), c.out) << c.in;
}
