/*
 * Checks the layout and text rules of the research scope panel on plain values, from column counts
 * and tile names to a channel selection that is edited in place and a chip area that starts to
 * scroll.
 */
#include "exportpanels/ResearchScopeChoices.h"

#include <gtest/gtest.h>

#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::exportpanels;
using nevo::testing::channel;

TEST(ResearchScopeKindChoices, ColumnsTitlesAndIdentifiers) {
    struct Case {
        std::size_t kinds;
        double width;
        int columns;
    };
    // Four kinds stand in one row from a width of 330 and fold to two columns at 329. Width 0 also
    // gives the full row, unlike 100. No kinds still gives one column.
    const Case cases[] = {
        {4, 329, 2}, {4, 330, 4}, {4, 0, 4},    {4, 100, 2}, {5, 200, 2},
        {3, 200, 3}, {3, 329, 3}, {3, 1000, 3}, {0, 200, 1}, {1, 100, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scopeKindColumns(c.kinds, c.width), c.columns) << c.kinds << " kinds at " << c.width;

    EXPECT_EQ(scopeKindTileTitle(ResearchScopeKind::currentViewerWindow), "Viewer Window");
    EXPECT_EQ(scopeKindTileTitle(ResearchScopeKind::customSegment), "Custom Segment");
    EXPECT_EQ(scopeKindTileTitle(ResearchScopeKind::fullRecording), "Full Recording");
    EXPECT_EQ(scopeKindTileIdentifier(ResearchScopeKind::currentViewerWindow),
              "ResearchScopeMode-Current Viewer Window");
    EXPECT_EQ(scopeKindGridValue(ResearchScopeKind::savedWindow), "Saved Window selected");
}

TEST(ResearchScopeChannelGrid, SummaryCountsAgainstTheListedChannelsOnly) {
    const std::vector<EDFChannel> channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "C3")};
    EXPECT_EQ(channelGridSummary({0, 2}, channels), "2 of 3");
    // Index 7 is not among the listed channels, so "2 of 3" would mislead and the text falls back
    // to a bare count.
    EXPECT_EQ(channelGridSummary({0, 7}, channels), "2 selected");
    EXPECT_EQ(channelGridSummary({}, {}), "0 of 0");
    EXPECT_EQ(channelGridSummary({4}, {}), "1 selected");
    EXPECT_EQ(channelGridAccessibilityValue({0, 7}), "2 selected");

    // Index 7 stands for a selected channel outside the list. Selecting all or none touches the
    // listed channels and must leave it in place.
    std::set<std::int64_t> selection = {0, 7};
    selectAllChannels(selection, channels);
    EXPECT_EQ(selection, (std::set<std::int64_t>{0, 1, 2, 7}));
    selectNoChannels(selection, channels);
    EXPECT_EQ(selection, (std::set<std::int64_t>{7}));

    toggleChannel(selection, 1);
    EXPECT_EQ(selection, (std::set<std::int64_t>{1, 7}));
    toggleChannel(selection, 7);
    EXPECT_EQ(selection, (std::set<std::int64_t>{1}));
    EXPECT_EQ(channelChipIdentifier("ResearchScopeChannel-", 12), "ResearchScopeChannel-12");
}

TEST(ResearchScopeChannelGrid, ChipAreaScrollsPastItsPlainLimit) {
    struct Case {
        std::size_t chips;
        const ChipAreaRule& rule;
        ChipAreaLayout layout;
    };
    // The limit itself is still plain: 40 chips keep the default layout and 41 scroll. The segment
    // rule turns the same way between 24 and 25.
    const Case cases[] = {
        {40, kScopeChipArea, {}},   {41, kScopeChipArea, {true, 224.0}},   {0, kScopeChipArea, {}},
        {24, kSegmentChipArea, {}}, {25, kSegmentChipArea, {true, 252.0}},
    };
    for (const Case& c : cases) EXPECT_EQ(chipAreaLayout(c.chips, c.rule), c.layout) << c.chips;
}
