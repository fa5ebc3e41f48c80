/*
 * Checks which fields a ViewerSession hands to another session and how a ViewerRowFilter turns its
 * two lists into row positions. copyViewingState writes time, window, gain, filter, visible
 * annotations and control visibility into the target, and marks the opening filter as applied.
 * Selection, map, paging, zoom history, row filter and cleaned run are left out, which the
 * comparison of whole sessions proves.
 */
#include "workspace/ViewerSession.h"

#include <gtest/gtest.h>

namespace nevo {
namespace {

TEST(ViewerSessionTest, CopyingTheViewingStateTakesExactlyTheViewingFields) {
    ViewerSession source;
    source.currentTime = 12.5;
    source.windowDuration = 20;
    source.gain = 2;
    source.filterSettings = FilterSettings::opening(0.5);
    source.visibleAnnotationIDs = {Uuid::random()};
    source.controlsVisible = false;
    source.selectedTraceIDs = {"channel-1"};
    source.focusedChannel = 1;
    source.showElectrodeMap = true;
    source.rowsPerScreen = 4;
    source.zoomHistory = {ViewerZoomSnapshot{1, 2, 3, "channel-1"}};
    source.rowFilter = ViewerRowFilter{{"channel-1"}, {1}};
    source.cleanedRunID = Uuid::random();
    source.showsOriginal = true;

    ViewerSession target;
    // Differs from the source's 1, so a copied focus would show up as a mismatch.
    target.focusedChannel = 7;
    target.copyViewingState(source);

    ViewerSession expected;
    expected.currentTime = 12.5;
    expected.windowDuration = 20;
    expected.gain = 2;
    expected.filterSettings = source.filterSettings;
    // The source did not set this flag; the copy raises it by itself.
    expected.didApplyOpeningFilter = true;
    expected.visibleAnnotationIDs = source.visibleAnnotationIDs;
    expected.controlsVisible = false;
    expected.focusedChannel = 7;
    EXPECT_EQ(target, expected);
}

TEST(ViewerSessionTest, ASourceNeverShownStartsTheCopyAtZeroWithTheOpeningFilterApplied) {
    ViewerSession target;
    target.copyViewingState(ViewerSession{});
    EXPECT_EQ(target.currentTime, 0);
    EXPECT_FALSE(target.windowDuration);
    EXPECT_TRUE(target.didApplyOpeningFilter);
}

TEST(ViewerSessionTest, TheRowFilterFallsBackFromIdentifiersToChannelIndexes) {
    const std::vector<ViewerRowFilter::Row> rows{
        {"channel-0", 0}, {"fp1-f3", 1}, {"channel-2", 2}, {"channel-3", 3}};
    struct Case {
        ViewerRowFilter filter;
        // Indexes into `rows`, in row order and not in the filter's: channels {3, 1} give {1, 3}.
        // Once an identifier matches, channels add nothing, so channel 2 is missing from the first
        // case.
        std::vector<std::size_t> positions;
    };
    const std::vector<Case> cases{
        {{{"channel-3", "channel-0"}, {2}}, {0, 3}},  // identifiers decide
        {{{"fp1-f3-old"}, {3, 1}}, {1, 3}},           // no identifier matches: channels
        {{{}, {2}}, {2}},                             // empty identifiers: channels alone
        {{{"gone"}, {9}}, {}},                        // neither: no rows
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].filter.apply(rows), cases[i].positions) << i;
}

}  // namespace
}  // namespace nevo
