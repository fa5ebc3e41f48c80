/*
 * Checks the values that the toolbar functions return for a given viewer state: exact strings,
 * symbol names, maximum widths and flags. Each test builds its own presets, recording or settings,
 * so none depends on another. Names, counts and filter text are checked first, then the labels
 * that shape them for a density. Montage and filter labels shrink to a bare symbol at tight
 * density, while the channel label keeps its number.
 */
#include "viewer/ViewerToolbarLabels.h"

#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "support/RecordingFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace nevo {
namespace {

using testing::channel;

TEST(ViewerToolbarLabelsTest, PagingSegmentsFollowAutomaticPaging) {
    const auto idle = viewerPagingSegments(false);
    EXPECT_EQ(idle[0], (ViewerToolbarSegment{"chevron.left", "Previous Page (Page Up)", "Previous page",
                                             "ViewerPreviousPageButton", false, true}));
    EXPECT_EQ(idle[1],
              (ViewerToolbarSegment{"play.fill", "Page Forward Automatically (Space)",
                                    "Page forward automatically", "ViewerAutoPageButton", false, true}));
    EXPECT_EQ(idle[2], (ViewerToolbarSegment{"chevron.right", "Next Page (Page Down)", "Next page",
                                             "ViewerNextPageButton", false, false}));
    const auto paging = viewerPagingSegments(true);
    // Only the middle segment follows the paging state. Its symbol, its third string and its first
    // flag change, while the help text and the identifier stay the same.
    EXPECT_EQ(paging[1], (ViewerToolbarSegment{"pause.fill", "Page Forward Automatically (Space)",
                                               "Stop paging", "ViewerAutoPageButton", true, true}));
    EXPECT_EQ(paging[0], idle[0]);
    EXPECT_EQ(paging[2], idle[2]);

    const auto choices = viewerAutoPageChoices();
    // Array equality fixes the order and the number of choices as well as the texts.
    const std::array<ViewerAutoPageChoice, 5> expected{
        {{1, "1 s"}, {2, "2 s"}, {3, "3 s"}, {5, "5 s"}, {10, "10 s"}}};
    EXPECT_EQ(choices, expected);
}

TEST(ViewerToolbarLabelsTest, MontageNameAndLabelByDensity) {
    // Returns an optional because the montage functions take std::nullopt for no montage.
    auto preset = [](std::string name, MontageMode mode = MontageMode::bipolar) {
        MontagePreset p;
        p.name = std::move(name);
        p.mode = mode;
        return std::optional<MontagePreset>(p);
    };
    EXPECT_EQ(viewerMontageName(std::nullopt), "As recorded");
    // A name of only white space counts as no name, so the mode decides the text: original gives
    // "As recorded" here, and referential gives "Referential" below.
    EXPECT_EQ(viewerMontageName(preset("  \n\t ", MontageMode::original)), "As recorded");
    // Trimming takes the newline and the no-break space off the ends but keeps the space between
    // the words.
    EXPECT_EQ(viewerMontageName(preset("\n Double banana \u00a0")), "Double banana");
    // A name the system gave follows the mode: the imported "Original" switched to another mode.
    EXPECT_EQ(viewerMontageName(preset("Original", MontageMode::averageReference)), "Average Reference");
    EXPECT_EQ(viewerMontageName(preset(" ", MontageMode::referential)), "Referential");

    const ViewerToolbarLabel full = viewerMontageLabel(preset("Bipolar"), ViewerToolbarDensity::full);
    EXPECT_EQ(full.systemImage, "slider.horizontal.3");
    EXPECT_EQ(full.value, "Bipolar");
    EXPECT_EQ(full.maximumWidth, 200);
    EXPECT_FALSE(full.isBareSymbol);
    EXPECT_EQ(viewerMontageLabel(preset("Bipolar"), ViewerToolbarDensity::medium).maximumWidth, 150);
    const ViewerToolbarLabel tight = viewerMontageLabel(preset("Bipolar"), ViewerToolbarDensity::tight);
    EXPECT_TRUE(tight.isBareSymbol);
    EXPECT_TRUE(tight.value.empty());
    // The montage symbol is not marked as on here although a bipolar preset is chosen; the filter
    // symbol, in contrast, is on while a filter is in force.
    EXPECT_FALSE(tight.isOn);
}

TEST(ViewerToolbarLabelsTest, ChannelCountsSkipAnnotationAndUncalibratedSignals) {
    Recording r = testing::minimalRecording();
    EDFChannel annotations = channel(1, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    EDFChannel flat = channel(2, "T3");
    flat.physicalMax = flat.physicalMin;  // limits equal
    EDFChannel nanLimit = channel(3, "T4");
    nanLimit.physicalMin = std::numeric_limits<double>::quiet_NaN();
    EDFChannel wide = channel(4, "O1");
    wide.digitalMax = 40000;  // beyond 16 bits
    EDFChannel bdf = channel(5, "O2");
    bdf.digitalMin = -8388608;
    bdf.digitalMax = 8388607;
    // Three bytes per sample make the 24-bit limits above valid, so this channel counts.
    bdf.bytesPerSample = 3;
    // Three of the seven signals count: Fp1, O2 and Cz. That is the total in each result below.
    r.channels = {channel(0, "Fp1"), annotations, flat, nanLimit, wide, bdf, channel(6, "Cz")};
    // Indexes 1 and 2 are selected but do not count, which leaves 0 and 6: two shown.
    r.selectedChannelIndexes = {0, 1, 2, 6};

    const ViewerChannelCounts counts = viewerChannelCounts(r, false, 99);
    EXPECT_EQ(counts, (ViewerChannelCounts{2, 3}));
    // The last argument replaces the shown count only when the flag before it is true, so the 99
    // above had no effect.
    EXPECT_EQ(viewerChannelCounts(r, true, 1), (ViewerChannelCounts{1, 3}));
    EXPECT_EQ(viewerChannelsAccessibilityValue(counts), "2 of 3 shown");

    const ViewerToolbarLabel full = viewerChannelsLabel(counts, ViewerToolbarDensity::full);
    EXPECT_EQ(full.systemImage, "checklist");
    EXPECT_EQ(full.value, "2");
    EXPECT_EQ(full.detail, "of 3");
    EXPECT_EQ(viewerChannelsLabel(counts, ViewerToolbarDensity::medium).detail, "of 3");
    EXPECT_EQ(viewerChannelsLabel(counts, ViewerToolbarDensity::tight).detail, std::nullopt);
    EXPECT_EQ(viewerChannelsLabel(counts, ViewerToolbarDensity::tight).value, "2");
}

TEST(ViewerToolbarLabelsTest, FilterLabelShowsWhatIsInForce) {
    const FilterSettings raw = FilterSettings::defaults;
    // An assertion, since the expectations below mean nothing if the defaults already filter.
    ASSERT_TRUE(raw.isRaw());
    FilterSettings highPass = raw;
    highPass.setHighPassEnabled(true);
    ASSERT_FALSE(highPass.isRaw());

    EXPECT_EQ(viewerFilterText(raw), "No filter");
    // Compared with compactLabel() instead of a literal, so this checks that the text is passed
    // on, not its wording.
    EXPECT_EQ(viewerFilterText(highPass), highPass.compactLabel());
    const ViewerToolbarLabel full = viewerFilterLabel(highPass, ViewerToolbarDensity::full);
    EXPECT_EQ(full.systemImage, "camera.filters");
    EXPECT_EQ(full.value, highPass.compactLabel());
    EXPECT_EQ(full.maximumWidth, 236);
    EXPECT_EQ(viewerFilterLabel(raw, ViewerToolbarDensity::medium).maximumWidth, 200);
    EXPECT_EQ(viewerFilterLabel(raw, ViewerToolbarDensity::medium).value, "No filter");
    EXPECT_TRUE(viewerFilterLabel(highPass, ViewerToolbarDensity::tight).isBareSymbol);
    // Without text, isOn is what tells a filter in force from none.
    EXPECT_TRUE(viewerFilterLabel(highPass, ViewerToolbarDensity::tight).isOn);
    EXPECT_FALSE(viewerFilterLabel(raw, ViewerToolbarDensity::tight).isOn);
}

}  // namespace
}  // namespace nevo
