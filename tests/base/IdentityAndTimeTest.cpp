/*
 * Checks the text forms of identifiers, times and numbers. Most tests pair a formatter with its
 * parser, so that what one writes the other reads back to the same value, and then list near
 * misses the parser must refuse. The parsers report bad text by returning an empty result, which
 * is why refusals are tested with EXPECT_FALSE.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/Numbers.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"

using namespace nevo;

TEST(Uuid, RandomIsVersion4UpperCaseAndDistinct) {
    std::set<std::string> seen;
    // One at a time and many from one draw alike.
    std::vector<Uuid> ids = Uuid::randomMany(100);
    for (int i = 0; i < 100; ++i) ids.push_back(Uuid::random());
    EXPECT_TRUE(Uuid::randomMany(0).empty());
    for (const Uuid& id : ids) {
        const std::string text = id.text();
        ASSERT_EQ(text.size(), 36u);
        // With groups of 8, 4, 4, 4 and 12 digits, index 14 opens the third group and holds the
        // version. Index 19 opens the fourth, where the variant bits 10xx allow only 8, 9, A or B.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
        EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos);
        seen.insert(text);
    }
    // The 100 drawn together and the 100 drawn singly must all differ, also across the two ways.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Uuid, ParsesAnyCaseAndRefusesMalformedText) {
    const auto lower = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->text(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(Uuid::parse(lower->text()), lower);
    // In turn: no hyphens, a digit short, a digit too many, a letter outside hex, and a wrong
    // separator.
    for (const char* bad : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                            "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                            "E621E1F8_C36C-495A-93FC-0C247A3E6E5F"}) {
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    }
}

TEST(Timestamp, FormatsAndParsesWholeSecondsUtc) {
    const auto t = Timestamp::parse("2025-01-31T09:05:00Z");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text(), "2025-01-31T09:05:00Z");
    // Midnight on that day is 1738281600, and 9 hours 5 minutes add 32700.
    EXPECT_EQ(t->unixSeconds(), 1738314300);
    EXPECT_EQ(Timestamp::fromUnixSeconds(0).text(), "1970-01-01T00:00:00Z");
    // Times before 1970 must round down to the day before; truncating towards zero would give the
    // wrong date.
    EXPECT_EQ(Timestamp::fromUnixSeconds(-1).text(), "1969-12-31T23:59:59Z");
    EXPECT_EQ(Timestamp::parse("2024-02-29T23:59:59Z")->text(), "2024-02-29T23:59:59Z");
    for (const char* bad : {"2025-01-31T09:05:00.5Z", "2025-01-31T09:05:00+00:00", "2025-01-31 09:05:00Z",
                            "2023-02-29T00:00:00Z", "2025-13-01T00:00:00Z", "2025-01-31T24:00:00Z",
                            "2025-01-31T09:05:00z", "25-01-31T09:05:00Z"}) {
        EXPECT_FALSE(Timestamp::parse(bad)) << bad;
    }
}

TEST(Timestamp, NowHasWholeSeconds) {
    const Timestamp now = Timestamp::now();
    // A kept fraction of a second would be lost in the text and make the two differ.
    EXPECT_EQ(Timestamp::parse(now.text()), now);
}

TEST(Numbers, AreLocaleIndependentAndRoundTrip) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // decimal comma where the locale exists
    EXPECT_EQ(numbers::shortest(0.1), "0.1");
    EXPECT_EQ(numbers::shortest(250.0), "250");
    EXPECT_EQ(numbers::fixed(3.14159, 3), "3.142");
    // Exact halves go to the even neighbour, so -0.5 gives zero with its sign kept and 2.5 gives
    // 2.
    EXPECT_EQ(numbers::fixed(-0.5, 0), "-0");
    EXPECT_EQ(numbers::fixed(2.5, 0), "2");
    EXPECT_EQ(numbers::parseDouble("1.5e3"), 1500.0);
    EXPECT_EQ(numbers::parseDouble("+2.25"), 2.25);
    EXPECT_FALSE(numbers::parseDouble("1,5"));
    EXPECT_FALSE(numbers::parseDouble(" 1"));
    EXPECT_FALSE(numbers::parseDouble(""));
    EXPECT_EQ(numbers::parseInteger("-42"), -42);
    EXPECT_FALSE(numbers::parseInteger("4.2"));
    // This is the double next above 0.3, so the shortest text must keep all 17 digits to read back
    // equal.
    const double tricky = 0.30000000000000004;
    EXPECT_EQ(numbers::parseDouble(numbers::shortest(tricky)), tricky);
    // The locale is shared by the whole process, so it is reset for later tests.
    std::setlocale(LC_ALL, "C");
}
