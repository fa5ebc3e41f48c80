#include "viewer/ViewerGoTo.h"

#include <gtest/gtest.h>

#include <limits>

namespace nevo {
namespace {

TEST(ViewerGoToTest, PreciseTimeTextCutsHundredths) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{90.5, "01:30.50"}, Case{3725.999, "1:02:05.99"}, Case{59.999, "00:59.99"}, Case{0, "00:00.00"},
          Case{-3, "00:00.00"}, Case{std::numeric_limits<double>::quiet_NaN(), "00:00.00"},
          Case{3600, "1:00:00.00"}, Case{36000.25, "10:00:00.25"}})
        EXPECT_EQ(preciseTimeText(c.seconds), c.text) << c.seconds;
}

TEST(ViewerGoToTest, ParseTime) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    const std::vector<Case> cases = {
        {"90", 90},        {"1:30", 90},  {"1:30,5", 90.5},   {"1:02:03.5", 3723.5}, {"90:00", 5400},
        {" \n1:30\t", 90}, {"0", 0},      {"0:59.99", 59.99}, {"1:60", {}},          {"1.5:00", {}},
        {"1:2:3:4", {}},   {"-5", {}},    {"", {}},           {"   ", {}},           {":30", {}},
        {"1:", {}},        {"1: 30", {}}, {"abc", {}},        {"1:30x", {}},         {"inf", {}},
        {"nan", {}},       {"1:-5", {}},  {"1e400", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewerGoToView::parseTime(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(ViewerGoToTest, NearestAnnotationOnsetSkipsTheTolerance) {
    const std::vector<double> onsets{1, 5, 5.04, 9};
    using D = AnnotationSearchDirection;
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::forward, 5, 0.05), 9);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::forward, 4.9, 0.05), 5);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::backward, 5.04, 0.05), 1);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::backward, 9, 0.05), 5.04);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::forward, 9, 0.05), std::nullopt);
    EXPECT_EQ(nearestAnnotationOnset(onsets, D::backward, 1, 0.05), std::nullopt);
    EXPECT_EQ(nearestAnnotationOnset({}, D::forward, 0, 0.05), std::nullopt);
}

}  // namespace
}  // namespace nevo
