/*
 * Checks the edits that menu actions make to the optional map of per-row display settings. Each
 * action takes the current map and the chosen row IDs and returns a new map, so calls can be
 * chained. A row back at plain settings loses its entry, and a map without entries becomes
 * nullopt. Menu titles are checked apart from the map.
 */
#include "viewer/ViewerRowDisplayActions.h"

#include <gtest/gtest.h>

namespace nevo {
namespace {

using Case = RowDisplayAction::Case;

std::optional<RowDisplayMap> repeat(std::optional<RowDisplayMap> map, const std::vector<std::string>& ids,
                                    RowDisplayAction action, int times) {
    // Each result is the input of the next step, so limits are tested on accumulated changes.
    for (int i = 0; i < times; ++i) map = applyRowDisplayAction(map, ids, action);
    return map;
}

TEST(ViewerRowDisplayActionsTest, SizesStayInRangeAndPlainEntriesDisappear) {
    const std::vector<std::string> a{"channel-0"};
    auto map = repeat(std::nullopt, a, {Case::bigger}, 4);
    ASSERT_TRUE(map);
    // Unlimited doubling would give 16 after four steps, and unlimited halving 0.0625; the results
    // stop at 8 and 0.125.
    EXPECT_EQ(map->at("channel-0").gainFactor, 8);
    map = repeat(std::nullopt, a, {Case::smaller}, 4);
    EXPECT_EQ(map->at("channel-0").gainFactor, 0.125);

    // Bigger then smaller on the only entry leaves no map at all.
    map = applyRowDisplayAction(applyRowDisplayAction(std::nullopt, a, {Case::bigger}), a, {Case::smaller});
    EXPECT_EQ(map, std::nullopt);

    // Another row's entry stays when one row returns to plain.
    RowDisplayMap other{{"channel-9", ViewerRowDisplay{2, false, std::nullopt}}};
    // Resetting channel-0 removes only its own entry, so the map must equal the one it started
    // from.
    map = applyRowDisplayAction(applyRowDisplayAction(other, a, {Case::bigger}), a, {Case::resetSize});
    EXPECT_EQ(map, other);
}

TEST(ViewerRowDisplayActionsTest, InvertOverSeveralRows) {
    const std::vector<std::string> both{"a", "b"};
    RowDisplayMap start{{"a", ViewerRowDisplay{1, true, std::nullopt}}};
    // Row b has no entry and counts as upright, so the selection is mixed. Inverting a mixed
    // selection turns all its rows over instead of flipping each one; only the next invert sets
    // them upright.
    EXPECT_FALSE(allRowsInverted(start, both));
    auto map = applyRowDisplayAction(start, both, {Case::invert});
    EXPECT_TRUE(allRowsInverted(map, both));
    map = applyRowDisplayAction(map, both, {Case::invert});
    EXPECT_EQ(map, std::nullopt);  // both upright again, nothing else set
    // One inverted row returns to normal.
    EXPECT_EQ(applyRowDisplayAction(start, {"a"}, {Case::invert}), std::nullopt);
    // An empty selection is not "all inverted", although a plain all-of test would say so.
    EXPECT_FALSE(allRowsInverted(start, {}));
    EXPECT_TRUE(isRowInverted(start, "a"));
    EXPECT_FALSE(isRowInverted(start, "b"));
}

TEST(ViewerRowDisplayActionsTest, ColourKeepsSizeAndResetRowsTouchesOnlyTheSelection) {
    RowDisplayMap start{{"a", ViewerRowDisplay{4, true, std::nullopt}},
                        {"b", ViewerRowDisplay{0.5, false, std::string("Red")}}};
    auto map = applyRowDisplayAction(start, {"a"}, {Case::color, TraceAccentColor::teal});
    // Only the colour changes: gain 4 and the inversion survive, and the colour is stored by its
    // name.
    EXPECT_EQ(map->at("a"), (ViewerRowDisplay{4, true, std::string("Teal")}));
    map = applyRowDisplayAction(map, {"a"}, {Case::resetRows});
    EXPECT_EQ(map, (RowDisplayMap{{"b", ViewerRowDisplay{0.5, false, std::string("Red")}}}));
    // Blue is stored as a colour like any other.
    map = applyRowDisplayAction(std::nullopt, {"c"}, {Case::color, TraceAccentColor::blue});
    EXPECT_EQ(map->at("c").colorName, "Blue");
    // No rows: nothing changes.
    EXPECT_EQ(applyRowDisplayAction(start, {}, {Case::resetRows}), start);
}

TEST(ViewerRowDisplayActionsTest, MenuTexts) {
    const auto colours = signalColorMenuEntries();
    // Stops the test here on a wrong size, since the fixed indexes below would read past the end.
    ASSERT_EQ(colours.size(), 6u);
    EXPECT_EQ(colours[0].title, "Blue");
    EXPECT_EQ(colours[5].title, "Teal");
    EXPECT_EQ(rowSizeMenuEntries(false)[3].title, "Invert");
    EXPECT_EQ(rowSizeMenuEntries(true)[3].title, "Undo Invert");
    EXPECT_TRUE(rowSizeMenuEntries(true)[4].isDestructive);
    EXPECT_EQ(selectedRowsTitle(1), "1 Channel");
    EXPECT_EQ(selectedRowsTitle(2), "2 Channels");
    EXPECT_EQ(selectedRowsTitle(0), "0 Channels");
}

}  // namespace
}  // namespace nevo
