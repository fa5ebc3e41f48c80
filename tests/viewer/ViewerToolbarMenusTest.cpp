/*
 * Checks how the toolbar's menus are filled, which recording run and data source an analysis
 * starts from, and which toolbar layout fits a width. Menus come back as ordered lists and the
 * tests read them by position, so an inserted entry moves the indexes checked after it. Most tests
 * pass plain values and compare the result. The last one is different: its object remembers
 * earlier calls, so the order of its lines matters.
 */
#include "viewer/ViewerToolbarMenus.h"

#include <gtest/gtest.h>

#include "model/quality/ChannelReviews.h"

namespace nevo {
namespace {

// Makes recordings one minute apart, so a higher index means a newer import. The ids are random on
// each call; compare them only within one returned list.
std::vector<Recording> library(int count) {
    std::vector<Recording> recordings;
    for (int i = 0; i < count; ++i) {
        Recording r;
        r.id = Uuid::random();
        r.displayName = "Run " + std::to_string(i);
        r.importedAt = Timestamp::fromUnixSeconds(1'700'000'000 + i * 60);
        recordings.push_back(r);
    }
    return recordings;
}

TEST(ViewerToolbarMenusTest, CompareEntriesAndWhenTheyAreOffered) {
    // The open recording is Run 20. Of the 20 others the 15 newest are listed, Run 19 down to Run
    // 5, and Run 0 to Run 4 are left out.
    const auto all = library(21);
    const auto entries = viewerCompareEntries(all, all[20].id);
    ASSERT_EQ(entries.size(), 16u);  // the 15 newest others, then the recording itself
    EXPECT_EQ(entries.front().title, "Run 19");
    EXPECT_EQ(entries[14].title, "Run 5");
    // Stops one short of the end, because the last entry is the open recording itself.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) EXPECT_NE(entries[i].recordingID, all[20].id);
    EXPECT_EQ(entries.back(), (ViewerCompareEntry{all[20].id, "This Recording, at Another Time"}));
    const auto alone = viewerCompareEntries({all[0]}, all[0].id);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].title, "This Recording, at Another Time");

    // The first two flags must both be true and the last two both false. Each line below changes
    // one flag of this accepted case.
    EXPECT_TRUE(viewerOffersCompare(true, true, false, false));
    EXPECT_FALSE(viewerOffersCompare(false, true, false, false));
    EXPECT_FALSE(viewerOffersCompare(true, false, false, false));
    EXPECT_FALSE(viewerOffersCompare(true, true, true, false));  // a comparison side
    EXPECT_FALSE(viewerOffersCompare(true, true, false, true));  // a selection tab
}

TEST(ViewerToolbarMenusTest, MoreMenuSections) {
    ViewerMoreMenuState state;
    // The title does not repeat this raw value; it reads "Negative up".
    state.polarityRawValue = "upsideDown";
    auto entries = viewerMoreMenuEntries(state);
    EXPECT_EQ(entries.front().title, "Polarity: Negative up");
    EXPECT_EQ(entries.back().action,
              ViewerMoreAction::print);  // no compare, no shortcuts outside the wide layout
    for (const auto& e : entries) EXPECT_NE(e.action, ViewerMoreAction::compare);

    // The same state object goes on, so these flags add to the polarity set above.
    state.offersCompare = true;
    state.hasWorkspaceActions = true;
    state.isDrawing = true;
    state.isReferenceRulerVisible = true;
    entries = viewerMoreMenuEntries(state);
    ASSERT_EQ(entries.size(), 19u);
    EXPECT_EQ(entries[16].action, ViewerMoreAction::compare);
    EXPECT_EQ(entries[18].title, "Keyboard Shortcuts\u2026");
    // These titles name what a click will do, so they change with the state: drawing is on and the
    // ruler is visible, while the caliper was left at its default and is offered with "Show".
    EXPECT_EQ(entries[8].title, "Stop Drawing");
    EXPECT_EQ(entries[10].title, "Hide Reference Ruler");
    EXPECT_EQ(entries[11].title, "Show Two-Point Caliper");
    // Sections never go back.
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_LE(entries[i - 1].section, entries[i].section);
}

TEST(ViewerToolbarMenusTest, AnalyzeEntries) {
    const auto entries = viewerAnalyzeEntries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].identifier, "ViewerAnalyzeSpectrum");
    EXPECT_EQ(entries[3].module, ResearchAnalysisKind::timeFrequency);
    EXPECT_EQ(entries[1].accessibilityHint,
              "Open Time-Domain Signal Metrics for selected channels and the current visible window");
    EXPECT_EQ(viewerAnalyzeHelp(true), "Analyse the selected rows");
    EXPECT_EQ(viewerAnalyzeHelp(false), "Analyse the rows on screen");
}

TEST(ViewerToolbarMenusTest, CleanedRunAndDataSource) {
    PreprocessingRun withoutICA;
    withoutICA.name = "Filtered";
    // No count at all means the run has no ICA removal. A removal that took nothing out gives 0
    // below, and the two must stay distinct.
    EXPECT_EQ(viewerCleanedControlsValues(withoutICA, true, "help").removedCount, std::nullopt);
    PreprocessingRun noneRemoved = withoutICA;
    noneRemoved.icaRemoval = PreprocessingICARemoval{};
    EXPECT_EQ(viewerCleanedControlsValues(noneRemoved, false, "").removedCount, 0);

    const std::vector<PreprocessingRun> runs{withoutICA, noneRemoved};
    EXPECT_EQ(viewerActiveCleanedRun(runs, runs[1].id, runs[0].id)->id, runs[1].id);  // the session's first
    EXPECT_EQ(viewerActiveCleanedRun(runs, std::nullopt, runs[0].id)->id, runs[0].id);
    // The second id is used only when the first is absent. A first id that matches no run gives no
    // run, even though the second would match.
    EXPECT_EQ(viewerActiveCleanedRun(runs, Uuid::random(), runs[0].id), std::nullopt);  // a deleted run
    EXPECT_EQ(viewerActiveCleanedRun(runs, std::nullopt, std::nullopt), std::nullopt);

    // No run stands for the raw data, with the fixed id "raw"; a run gives its own id as text and
    // its name as label.
    EXPECT_EQ(viewerLaunchDataSourceID(std::nullopt), "raw");
    EXPECT_EQ(viewerLaunchDataSourceLabel(std::nullopt), "Raw");
    EXPECT_EQ(viewerLaunchDataSourceID(runs[0]), runs[0].id.text());
    EXPECT_EQ(viewerLaunchDataSourceLabel(runs[0]), "Filtered");
}

TEST(ViewerToolbarMenusTest, SpectrumLaunchContext) {
    Recording recording = library(1)[0];
    // Absent channel indexes become an empty list, and the numbers 12 and 10 come back as the
    // start and duration of the visible window.
    const auto none =
        viewerSpectrumLaunchContext(recording, 12, 10, FilterSettings{}, std::nullopt, {}, "raw");
    EXPECT_TRUE(none.initialChannelIndexes.empty());
    EXPECT_EQ(none.scopeKind, ResearchScopeKind::currentViewerWindow);
    EXPECT_EQ(none.visibleStart, 12);
    EXPECT_EQ(none.visibleDuration, 10);
    EXPECT_EQ(none.initialDataSourceID, "raw");
    const auto cleaned = viewerSpectrumLaunchContext(recording, 0, 10, FilterSettings{},
                                                     std::vector<std::int64_t>{}, {}, "RUN-ID");
    EXPECT_EQ(cleaned.initialDataSourceID, "RUN-ID");
}

TEST(ViewerToolbarMenusTest, ScaleLabelAndLayoutChoice) {
    EXPECT_EQ(selectedRowsScaleLabel("50uV"), "50 uV");
    // Text that cannot be read as a scale falls back to 100 uV.
    EXPECT_EQ(selectedRowsScaleLabel("nonsense"), "100 uV");
    EXPECT_EQ(selectedRowsScaleLabel("10mV"), "10 mV");

    // Widths needed by the layouts, widest first. The first that fits is taken and an exact fit
    // counts: 1300 takes index 1, while 940 is too narrow for 1000 and takes index 3.
    const std::vector<double> widths{1500, 1300, 1000, 900, 800, 0};
    EXPECT_EQ(viewerToolbarLayoutIndex(widths, 1600), 0u);
    EXPECT_EQ(viewerToolbarLayoutIndex(widths, 1300), 1u);
    EXPECT_EQ(viewerToolbarLayoutIndex(widths, 940), 3u);
    EXPECT_EQ(viewerToolbarLayoutIndex(widths, 400), 5u);  // only the wrapping layout fits
    // Index 5 comes back even without widths, so it does not depend on the length of the list.
    EXPECT_EQ(viewerToolbarLayoutIndex({}, 400), 5u);
}

TEST(ViewerToolbarMenusTest, TheCompactStripReturnsToItsStart) {
    // Each call answers whether the strip must go back to its start, judged against what earlier
    // calls reported.
    ViewerToolbarStripReturns strip;
    EXPECT_TRUE(strip.appeared());
    // The first geometry, then only its changes: a resize or a change of either inset.
    EXPECT_TRUE(strip.geometryChanged(390, 0, 0));
    EXPECT_FALSE(strip.geometryChanged(390, 0, 0));
    EXPECT_TRUE(strip.geometryChanged(844, 0, 0));
    EXPECT_TRUE(strip.geometryChanged(844, 47, 0));
    EXPECT_TRUE(strip.geometryChanged(844, 47, 34));
    // Traces after none return it; more traces, or none again, do not.
    EXPECT_TRUE(strip.tracesChanged(true));
    EXPECT_FALSE(strip.tracesChanged(true));
    EXPECT_FALSE(strip.tracesChanged(false));
    // The change to no traces returned false but was remembered, so this counts as traces after
    // none again.
    EXPECT_TRUE(strip.tracesChanged(true));
}

}  // namespace
}  // namespace nevo
