#include "kit/PhoneTimeTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace nevo::kit;

TEST(PhoneTimeTexts, ClockDurationAndTenths) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double seconds;
        const char *clock, *duration, *tenths;
    };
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
    const Case cases[] = {
        {"90", 90},      {"1:30", 90},  {"1:00:00", 3600}, {"1:75", 135}, {"0:01:05.5", 65.5},
        {" 1:05 ", 65},  {"1::05", 65}, {"abc", {}},       {"-5", {}},    {"1:-5", {}},
        {"1:2:3:4", {}}, {"", {}},      {"  ", {}},        {"1.5.2", {}}, {"inf", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parsePhoneClockText(c.text), c.seconds) << c.text;
}
