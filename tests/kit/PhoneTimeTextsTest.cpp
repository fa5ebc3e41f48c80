/*
 * Checks the functions that write seconds as clock, duration, tenths and spoken texts, the parser
 * that reads a typed time back, and the calendar functions that see an instant in a given zone.
 * The seconds tests are mostly tables run through one loop, with the input streamed into the
 * failure message so the failing row can be found. They pin the rounding, the carry into the next
 * unit, and what negative, huge and not-a-number input gives. The calendar calls name their zone,
 * so one instant can be compared across zones.
 */
#include "kit/PhoneTimeTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using namespace nevo::kit;

TEST(PhoneTimeTexts, ClockDurationAndTenths) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        const char *clock, *duration, *tenths;
    };
    // Rounding comes before the split into fields, at each text's own precision. So 59.96 s
    // carries to a full minute in all three texts, while 3725.5 s is 3726 s on the clock (1:02:06)
    // but still 1:02:05.5 in tenths. A duration stays in minutes past the hour, and leaves out the
    // seconds when they are zero unless the whole time is zero.
    const Case cases[] = {
        {0, "00:00", "0 s", "00:00.0"},
        {65.25, "01:05", "1 min 5 s", "01:05.3"},
        {59.96, "01:00", "1 min", "01:00.0"},
        {120, "02:00", "2 min", "02:00.0"},
        {3599.4, "59:59", "59 min 59 s", "59:59.4"},
        {3600, "1:00:00", "60 min", "1:00:00.0"},
        {3725.5, "1:02:06", "62 min 6 s", "1:02:05.5"},
        {-3, "00:00", "0 s", "00:00.0"},
        {nan, "00:00", "0 s", "00:00.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phoneClockText(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(phoneDurationText(c.seconds), c.duration) << c.seconds;
        EXPECT_EQ(phoneClockTenthsText(c.seconds), c.tenths) << c.seconds;
    }
}

TEST(PhoneTimeTexts, TypedTimes) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // Fields weigh 60 times the one after them and may pass 59: 1:75 is 60 + 75 = 135 s. An empty
    // field is dropped, not read as zero, so 1::05 has the fields 1 and 05 and gives 65 s, not
    // 3605 s. A field holding just a space is not empty, and 1: :30 is refused.
    const Case cases[] = {
        {"90", 90},
        {"1:30", 90},
        {"1:00:00", 3600},
        {"1:75", 135},
        {"0:01:05.5", 65.5},
        {" 1:05 ", 65},
        {"1::05", 65},
        {"abc", {}},
        {"-5", {}},
        {"1:-5", {}},
        {"1:2:3:4", {}},
        {"", {}},
        {"  ", {}},
        {"1.5.2", {}},
        {"inf", {}},
        // Spaces and tabs go around the text and every field, line breaks never.
        {" 2 :30", 150},
        {"2\t:\t30", 150},
        {"2:30:", 150},
        {"1:30\n", {}},
        {"\n1:30", {}},
        {"\t12:34\n", {}},
        {"\t12:34 ", 754},
        {"12\n:34", {}},
        {":30", 30},
        {"1: :30", {}},
        {"+5", 5},
        {"1e2", 100},
        // A minus sign is refused even on a zero: "-00:01" is no time.
        {"-0", {}},
        {"-00:01", {}},
        {"0:-0", {}},
        // A time no clock text can show to the tenth is refused, not taken as 6e21 s.
        {"99999999999999999999:00", {}},
        {"9e17", {}},
        {"8.9e17", 8.9e17},
        {"0x10", {}},
        {"0X1p3", {}},
        {"nan", {}},
        {"infinity", {}},
        {"1e400", {}},
        {"1,5", {}},
        {"++5", {}},
        {"+-5", {}},
        {".5", 0.5},
        {"5.", 5},
    };
    // A refused text is expected as an empty optional, which does not equal one holding 0, so a
    // parser that answered zero for bad text would fail here.
    for (const Case& c : cases) EXPECT_EQ(parsePhoneClockText(c.text), c.seconds) << c.text;
}

TEST(PhoneTimeTexts, HalvesAwayFromZeroAndHugeTimes) {
    EXPECT_EQ(phoneClockText(59.5), "01:00");
    EXPECT_EQ(phoneClockText(3599.5), "1:00:00");
    // 90061 s: the hours run on past 24 instead of wrapping into days.
    EXPECT_EQ(phoneClockText(25 * 3600 + 61), "25:01:01");
    EXPECT_EQ(phoneClockTenthsText(0.05), "00:00.1");
    EXPECT_EQ(phoneClockTenthsText(0.04), "00:00.0");
    // 35999.6 tenths round to 36000, and the carry runs through seconds and minutes into the first
    // hour.
    EXPECT_EQ(phoneClockTenthsText(3599.96), "1:00:00.0");
    EXPECT_EQ(phoneDurationText(59.4), "59 s");
    EXPECT_EQ(phoneDurationText(59.5), "1 min");
    EXPECT_EQ(phoneDurationText(119.6), "2 min");
    EXPECT_EQ(phoneDurationText(3600), "60 min");
    // Beyond a 64-bit count the texts stay at its top instead of overflowing.
    const double inf = std::numeric_limits<double>::infinity();
    // The finite values stop at 9e18 s, just under the signed 64-bit limit of about 9.22e18, and
    // 9e18 / 3600 is 2.5e15 hours. Infinity is treated like not-a-number and reads as zero.
    for (const double huge : {1e300, 9.3e18, inf}) {
        EXPECT_EQ(phoneClockText(huge), inf == huge ? "00:00" : "2500000000000000:00:00") << huge;
    }
    // The same ceiling of 9e18 counts tenths here, so the hours are a tenth of those above. It is
    // also why the parser refuses 9e17 s.
    EXPECT_EQ(phoneClockTenthsText(1e300), "250000000000000:00:00.0");
    EXPECT_EQ(phoneSpokenTimeText(-inf), "0 seconds");
}

TEST(PhoneTimeTexts, SpokenTimes) {
    // Once a larger unit is spoken, the smaller ones follow even at zero. The singular belongs to
    // exactly 1, so 1.5 takes the plural.
    const std::pair<double, const char*> cases[] = {
        {0, "0 seconds"},
        {1, "1 second"},
        {2, "2 seconds"},
        {1.5, "1.5 seconds"},
        {0.3, "0.3 seconds"},
        {60, "1 minute 0 seconds"},
        {61, "1 minute 1 second"},
        {3600, "1 hour 0 minutes 0 seconds"},
        {3725.3, "1 hour 2 minutes 5.3 seconds"},
        {7200, "2 hours 0 minutes 0 seconds"},
        {-4, "0 seconds"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(phoneSpokenTimeText(seconds), text) << seconds;
}

TEST(PhoneTimeTexts, TimeOfDayAndDaysInTheGivenZone) {
    using nevo::Timestamp;
    const PhoneCalendar london{"Europe/London"};
    const PhoneCalendar lordHowe{"Australia/Lord_Howe"};
    // 2024-07-01 08:05 UTC is 09:05 in London (summer time) and 18:35 at Lord Howe (+10:30).
    const Timestamp t = *Timestamp::fromCivil(2024, 7, 1, 8, 5, 0);
    EXPECT_EQ(phoneTimeOfDayText(t, london), "09:05");
    EXPECT_EQ(phoneTimeOfDayText(t, lordHowe), "18:35");
    EXPECT_EQ(phoneTimeOfDayText(*Timestamp::fromCivil(2024, 1, 1, 0, 0, 0), london), "00:00");
    EXPECT_EQ(phoneTimeOfDayText(*Timestamp::fromCivil(2024, 1, 1, 23, 59, 59), {"UTC"}), "23:59");

    // Local midnight as an instant: one hour before UTC midnight in London, ten and a half hours
    // before it at Lord Howe.
    EXPECT_EQ(phoneStartOfDay(t, london), *Timestamp::fromCivil(2024, 6, 30, 23, 0, 0));
    EXPECT_EQ(phoneStartOfDay(t, lordHowe), *Timestamp::fromCivil(2024, 6, 30, 13, 30, 0));
    // Across the October change at Lord Howe (+10:30 to +11, half an hour) days stay whole.
    const Timestamp before = *Timestamp::fromCivil(2024, 10, 5, 12, 0, 0);
    const Timestamp after = *Timestamp::fromCivil(2024, 10, 7, 12, 0, 0);
    // From local midnight on the 5th to local midnight on the 7th only 47.5 hours pass, so cutting
    // hours / 24 down to a whole number would give 1.
    EXPECT_EQ(phoneDaysBetween(before, after, lordHowe), 2);
    EXPECT_EQ(phoneDaysBetween(after, before, lordHowe), -2);
    // London's 1 July ends at 23:00 UTC: 22:59 is still 23:59 local time, and one minute later it
    // is the 2nd.
    EXPECT_TRUE(phoneSameDay(*Timestamp::fromCivil(2024, 7, 1, 0, 0, 1),
                             *Timestamp::fromCivil(2024, 7, 1, 22, 59, 0), london));
    EXPECT_FALSE(phoneSameDay(*Timestamp::fromCivil(2024, 7, 1, 0, 0, 1),
                              *Timestamp::fromCivil(2024, 7, 1, 23, 0, 0), london));
    // The month's short form comes from the locale data, not from the pattern's three letters:
    // British English writes four for September.
    EXPECT_EQ(phoneFormattedDate(*Timestamp::fromCivil(2024, 9, 9, 12, 0, 0), "d MMM yyyy", "en_GB", london),
              "9 Sept 2024");
}
