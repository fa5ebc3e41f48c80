// The sanitizer tree stops at a float-to-integer conversion out of range (undefined behaviour that
// GCC's "undefined" group leaves out): a double beyond the 64-bit range, or an infinite one.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

#if defined(NEVOSCAN_UNDEFINED_BEHAVIOUR_CHECKS)
std::int64_t converted(double value) {
    volatile double source = value;  // kept from being folded at compile time
    return static_cast<std::int64_t>(source);
}
#endif

TEST(SanitizerTree, StopsAtAnOutOfRangeFloatConversion) {
#if defined(NEVOSCAN_UNDEFINED_BEHAVIOUR_CHECKS)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)converted(9.3e18), "outside the range of representable values");
    EXPECT_DEATH((void)converted(std::numeric_limits<double>::infinity()),
                 "outside the range of representable values");
    EXPECT_EQ(converted(-9.2e18), static_cast<std::int64_t>(-9.2e18));
#else
    GTEST_SKIP() << "only the sanitizer tree checks conversions";
#endif
}

}  // namespace
