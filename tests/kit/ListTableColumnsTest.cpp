#include "kit/ListTableColumns.h"

#include <gtest/gtest.h>

namespace nevo::kit {
namespace {

std::vector<std::string> ids(const std::vector<KitListColumn>& columns) {
    std::vector<std::string> out;
    for (const auto& c : columns) out.push_back(c.id);
    return out;
}

// A flexible name column that always stays, two fixed columns and a flexible one that may go.
const std::vector<KitListColumn> kFour = {
    {"A", "Name", std::nullopt, 150, 0},
    {"B", "Date", 84, 0, 2},
    {"C", "Length", 112, 0, 3},
    {"D", "Notes", std::nullopt, 110, 1},
};

TEST(ListTableColumnsTest, BudgetCountsWidthsSpacingTrailingSlotAndMargins) {
    EXPECT_DOUBLE_EQ(requiredWidth(kFour, 132), 652);
    EXPECT_DOUBLE_EQ(requiredWidth(kFour, 0), 652 - 142);
    EXPECT_DOUBLE_EQ(requiredWidth({}, 0), 24);  // no spacing for an empty list
    // A flexible column's minimum plays no part once a width is set.
    EXPECT_DOUBLE_EQ(requiredWidth({{"X", "X", 40, 999, 0}}, 0), 64);
}

TEST(ListTableColumnsTest, HidesTheLargestDropOrderFirstUntilTheRestFits) {
    struct Case {
        double width;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {0, {"A", "B", "C", "D"}},    // width not measured yet: everything
        {-5, {"A", "B", "C", "D"}},   //
        {652, {"A", "B", "C", "D"}},  // exactly the budget fits
        {800, {"A", "B", "C", "D"}},  //
        {651.5, {"A", "B", "D"}},     //
        {600, {"A", "B", "D"}},       // budget 530
        {530, {"A", "B", "D"}},       //
        {500, {"A", "D"}},            // budget 436
        {400, {"A"}},                 // budget 316
        {100, {"A"}},                 // A never goes, although it does not fit
    };
    for (const Case& c : cases) EXPECT_EQ(ids(visibleColumns(kFour, 132, c.width)), c.shown) << c.width;
    EXPECT_DOUBLE_EQ(requiredWidth(visibleColumns(kFour, 132, 600), 132), 530);
    EXPECT_DOUBLE_EQ(requiredWidth(visibleColumns(kFour, 132, 500), 132), 436);
    EXPECT_DOUBLE_EQ(requiredWidth(visibleColumns(kFour, 132, 400), 132), 316);
}

TEST(ListTableColumnsTest, EqualDropOrdersGoInListedOrderAndSharedIdsTogether) {
    const std::vector<KitListColumn> tie = {
        {"A", "A", 100, 0, 0}, {"B", "B", 100, 0, 1}, {"C", "C", 100, 0, 1}};
    EXPECT_EQ(ids(visibleColumns(tie, 0, 250)), (std::vector<std::string>{"A", "C"}));
    const std::vector<KitListColumn> twin = {
        {"A", "A", 100, 0, 0}, {"B", "B", 100, 0, 1}, {"B", "B2", 100, 0, 0}};
    EXPECT_EQ(ids(visibleColumns(twin, 0, 300)), (std::vector<std::string>{"A"}));
    const std::vector<KitListColumn> fixed = {{"A", "A", 500, 0, 0}, {"B", "B", 500, 0, -1}};
    EXPECT_EQ(ids(visibleColumns(fixed, 0, 100)), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace nevo::kit
