/*
 * Pins down the rules that decide what an analysis page shows: which section stands in for a
 * stored choice, which blocks, banners and title buttons appear, how rows and flow items are
 * placed, and how notices are worded. The tested functions are called with plain flags, statuses
 * and sizes and their return values compared, so no window is needed. Many checks come in pairs on
 * either side of a limit, and those pairs fix whether the limit itself is included. The tests
 * share only a small flag helper and keep no state between them.
 */
#include "analysispages/AnalysisFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "analysispages/AnalysisCatalogue.h"

namespace nevo::analysispages {
namespace {

using Status = AnalysisWorkspaceStatus;
using Wide = AnalysisResultsPage;
using Narrow = AnalysisNarrowPage;

// The result flag comes last here so that it can default to true, although it is the first member
// of the struct being filled.
AnalysisFrameFlags flags(bool hasFigures, bool hasTables, bool opensOnSetup = false, bool hasResult = true) {
    return {hasResult, hasFigures, hasTables, opensOnSetup};
}

// A missing section is replaced when the page is displayed. Wide Figures falls back to Tables and
// then to Parameters, while wide Tables goes straight to Parameters even when figures exist. The
// narrow page follows different rules, checked separately below.
TEST(AnalysisFrameSections, StoredChoicesShowTheirSubstitutes) {
    struct Case {
        Wide chosen;
        AnalysisFrameFlags flags;
        Wide shown;
    };
    const Case wide[] = {
        {Wide::figures, flags(true, true), Wide::figures},
        {Wide::figures, flags(false, true), Wide::tables},
        {Wide::figures, flags(false, false), Wide::parameters},
        {Wide::tables, flags(true, false), Wide::parameters},
        {Wide::parameters, flags(false, false), Wide::parameters},
    };
    for (const auto& c : wide) EXPECT_EQ(displayedWidePage(c.chosen, c.flags), c.shown) << toRaw(c.chosen);

    EXPECT_EQ(displayedNarrowPage(std::nullopt, flags(true, true)), Narrow::figures);
    EXPECT_EQ(displayedNarrowPage(std::nullopt, flags(false, true)), Narrow::tables);
    // Opening on setup matters only while no choice is stored; in the next check a stored Figures
    // choice ignores it and falls back to Tables.
    EXPECT_EQ(displayedNarrowPage(std::nullopt, flags(true, true, true)), Narrow::setup);
    EXPECT_EQ(displayedNarrowPage(Narrow::figures, flags(false, true, true)), Narrow::tables);
    EXPECT_EQ(displayedNarrowPage(Narrow::tables, flags(true, false)),
              Narrow::tables);  // narrow Tables stays

    // Without a Tables section the wide control leaves its segment out; without figures Figures is
    // there but disabled; the shown entry is on; dividers after every entry but the last.
    const auto entries = wideSectionEntries(flags(false, false), Wide::parameters);
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].identifier, "AnalysisSegment-Figures");
    EXPECT_FALSE(entries[0].isEnabled);
    EXPECT_TRUE(entries[1].isOn);
    EXPECT_TRUE(entries[0].showsDivider);
    EXPECT_FALSE(entries[1].showsDivider);
    const auto narrow = narrowSectionEntries(flags(true, false), Narrow::setup);
    // Unlike the wide control, the narrow one keeps its Tables segment when there are no tables,
    // which matches the stored Tables choice staying put above.
    ASSERT_EQ(narrow.size(), 3U);
    EXPECT_EQ(narrow[0].identifier, "AnalysisSegment-Controls");
    EXPECT_EQ(narrow[2].identifier, "AnalysisSegment-Tables & Export");
    EXPECT_TRUE(narrow[0].isOn);

    // The limit is inclusive: 700 is already wide.
    EXPECT_TRUE(isWideFrame(700));
    EXPECT_FALSE(isWideFrame(699));
}

// Computing replaces the results with a single card, but leaves the narrow setup section in place
// so that its controls stay on screen. When there is no tables section, the tables block moves to
// the top of the wide Parameters page, so its content is still reachable there.
TEST(AnalysisFrameSections, ResultsAreaWhileComputingWithoutResultAndWithoutTables) {
    const Status computing = Status::computing("Recomputing", "Reading");
    EXPECT_EQ(resultsArea(Wide::figures, computing, flags(true, true)),
              (std::vector{FrameBlock::computingCard}));
    // The last flag says there is no result; the card is then placed above the figures and does
    // not replace them.
    EXPECT_EQ(resultsArea(Wide::figures, Status::noResult(), flags(true, true, false, false)),
              (std::vector{FrameBlock::noResultCard, FrameBlock::figures}));
    EXPECT_EQ(resultsArea(Wide::parameters, Status::upToDate(), flags(true, false)),
              (std::vector{FrameBlock::tables, FrameBlock::parameters}));
    EXPECT_EQ(resultsArea(Wide::parameters, Status::upToDate(), flags(true, true)),
              (std::vector{FrameBlock::parameters}));
    EXPECT_EQ(narrowSection(Narrow::tables, Status::upToDate(), flags(true, false)),
              (std::vector{FrameBlock::tables, FrameBlock::parameters}));
    EXPECT_EQ(narrowSection(Narrow::tables, computing, flags(true, true)),
              (std::vector{FrameBlock::computingCard}));
    EXPECT_EQ(narrowSection(Narrow::setup, computing, flags(true, true)), (std::vector{FrameBlock::setup}));
}

// Accessory and banner are chosen separately from the same status. They differ for an up-to-date
// result, which gets a chip but no banner.
TEST(AnalysisFrameStatus, AccessoryBannerAndProgressText) {
    EXPECT_EQ(statusAccessory(Status::computing("t", "p")), StatusAccessory::spinnerAndCancel);
    EXPECT_EQ(statusAccessory(Status::needsRecompute("m")), StatusAccessory::recomputeButton);
    EXPECT_EQ(statusAccessory(Status::upToDate()), StatusAccessory::upToDateChip);
    EXPECT_EQ(statusAccessory(Status::noResult()), StatusAccessory::none);
    EXPECT_EQ(statusBanner(Status::computing("t", "p")), StatusBanner::progressPanel);
    EXPECT_EQ(statusBanner(Status::needsRecompute("m")), StatusBanner::recomputePrompt);
    EXPECT_EQ(statusBanner(Status::upToDate()), StatusBanner::none);
    EXPECT_EQ(statusBanner(Status::noResult()), StatusBanner::none);

    // Percentages are cut, not rounded: 0.999 gives 99.9 and shows 99, so 100 appears only when
    // the work is complete. Finite values are clamped to 0 to 1, but NaN and infinity count as no
    // progress, so infinity shows 0 where 1.7 shows 100.
    const std::pair<double, std::string> progress[] = {
        {0.425, "42 % done"}, {0.999, "99 % done"}, {1.0, "100 % done"},    {1.7, "100 % done"},
        {-0.2, "0 % done"},   {NAN, "0 % done"},    {INFINITY, "0 % done"},
    };
    for (const auto& [value, text] : progress) EXPECT_EQ(recomputeProgressText(value), text) << value;
    EXPECT_DOUBLE_EQ(clampedProgress(0.425), 0.425);
    EXPECT_EQ(clampedProgress(-INFINITY), 0);
}

// Presentation is decided first. A presented page ignores the column title and the tab's close
// button, as the root case shows by passing both and getting neither. Until its place is known it
// gets empty slots, so no button appears that might have to be taken away again. Outside a
// presentation the tab's close button counts, and a column title then supplies the back label.
TEST(AnalysisFrameTitleRow, BackAndCloseFollowThePresentationAndThePlace) {
    using Back = TitleRowSlots::Back;
    struct Case {
        const char* name;
        bool presented;
        std::optional<NavigationPlace> place;
        std::optional<std::string> column;
        bool tabClose;
        TitleRowSlots slots;
    };
    const Case cases[] = {
        {"pushed", true, NavigationPlace::pushed, std::nullopt, false, {Back::dismiss, "Back", false, false}},
        {"presented, not yet measured", true, std::nullopt, std::nullopt, true, {}},
        {"presented alone",
         true,
         NavigationPlace::standalone,
         std::nullopt,
         false,
         {Back::none, "", true, false}},
        {"presented at a root", true, NavigationPlace::root, "Library", true, {Back::none, "", true, false}},
        {"in a tab", false, NavigationPlace::root, std::nullopt, true, {Back::none, "", true, true}},
        {"in a tab of a column",
         false,
         std::nullopt,
         "Analysis",
         true,
         {Back::column, "Analysis", true, true}},
        {"neither", false, NavigationPlace::pushed, std::nullopt, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titleRowSlots(c.presented, c.place, c.column, c.tabClose), c.slots) << c.name;
}

TEST(AnalysisFrameLayout, ParameterColumnsPlan) {
    // The heights are captured by value because the returned function outlives this call. It
    // ignores the offered width, so the expected positions depend on the plan alone.
    const auto rows = [](std::vector<double> heights) {
        return [heights](std::size_t i, double) { return heights[i]; };
    };
    // Three rows stay in one column however wide the page is; the third starts at 10 + 10 = 20.
    const auto three = parameterColumnsPlan(3, 2000, rows({10, 10, 10}));
    EXPECT_EQ(three.frames[2], (FrameRect{0, 20, 2000, 10}));
    EXPECT_EQ(three.height, 30);

    // Two columns need four rows and at least 280 each beside a gap of 20: (580 - 20) / 2 = 280,
    // and the right one starts at 300. The height is the larger of 10 + 20 and 30 + 40.
    const auto four = parameterColumnsPlan(4, 580, rows({10, 20, 30, 40}));
    EXPECT_EQ(four.frames[0], (FrameRect{0, 0, 280, 10}));
    EXPECT_EQ(four.frames[1], (FrameRect{0, 10, 280, 20}));
    EXPECT_EQ(four.frames[2], (FrameRect{300, 0, 280, 30}));  // the right column starts at the top
    EXPECT_EQ(four.height, 70);
    // One unit less would leave 279.5 per column, so the plan returns to a single column at x = 0.
    EXPECT_EQ(parameterColumnsPlan(4, 579, rows({1, 1, 1, 1})).frames[3].x, 0);

    // Columns are (600 - 20) / 2 = 290 wide, which puts the right one at 310. The rows split three
    // and two, giving heights of 30 and 55.
    const auto five = parameterColumnsPlan(5, 600, rows({10, 10, 10, 50, 5}));
    EXPECT_EQ(five.frames[2].x, 0);  // the left column takes the extra row
    EXPECT_EQ(five.frames[3].x, 310);
    EXPECT_EQ(five.height, 55);  // the taller column

    EXPECT_EQ(parameterColumnsPlan(0, 600, rows({})).height, 0);
    // An unknown or infinite width becomes 280, and a tiny one is raised to 1, so the layout gets
    // a finite, positive number.
    EXPECT_EQ(parameterColumnsWidth(std::nullopt), 280);
    EXPECT_EQ(parameterColumnsWidth(INFINITY), 280);
    EXPECT_EQ(parameterColumnsWidth(0.2), 1);
}

TEST(AnalysisFrameLayout, FlowWrapsOnlyPastTheWidthAndFirstFittingFallsBackToTheLast) {
    const auto fixed = [](double w, double h) {
        return FlowMeasure([w, h](std::optional<double>) { return FlowItemSize{w, h}; });
    };
    // Side by side the items need 40 + 5 + 50 = 95. At 94 the second wraps to y = 15, the first
    // line's height of 10 plus the spacing of 5.
    const std::vector<FlowMeasure> two{fixed(40, 10), fixed(50, 12)};
    EXPECT_EQ(arrangeAnalysisFlow(two, 95, 5).frames[1],
              (FrameRect{45, 0, 50, 12}));  // 95 is not greater than 95
    EXPECT_EQ(arrangeAnalysisFlow(two, 94, 5).frames[1], (FrameRect{0, 15, 50, 12}));
    // A given width is taken in full even if the items need less; without one, the size is what a
    // single line needs.
    EXPECT_EQ(analysisFlowSize(two, 300, 5).width, 300);
    EXPECT_EQ(analysisFlowSize(two, std::nullopt, 5).width, 95);
    EXPECT_EQ(analysisFlowSize({}, 300, 5).height, 0);
    // A first item wider than the width is measured again at it, capped and kept on the first line.
    const FlowMeasure wide = [](std::optional<double> width) {
        return width ? FlowItemSize{*width - 10, 30} : FlowItemSize{200, 15};
    };
    EXPECT_EQ(arrangeAnalysisFlow({wide}, 100, 5).frames[0], (FrameRect{0, 0, 90, 30}));

    // Candidates are tried in order and an exact fit counts. When none fits, the last index is
    // returned, so callers put the most compact version at the end.
    EXPECT_EQ(firstFitting({300, 200}, 250), 1U);
    EXPECT_EQ(firstFitting({300, 200}, 300), 0U);
    EXPECT_EQ(firstFitting({300, 200}, 100), 1U);
}

TEST(AnalysisFrameStatusLine, DropsEmptyMessagesAndNamesTheFile) {
    EXPECT_FALSE(statusLineContent({"", ""}, std::nullopt, true).isVisible);
    const auto artifact =
        ResearchExportArtifact::make("Time-Domain Metrics CSV", "/tmp/x/rec-time-domain.csv");
    // Only truly empty messages are dropped; a single space is kept because the text is not
    // trimmed.
    const auto line = statusLineContent({"", " "}, artifact, true);
    EXPECT_TRUE(line.isVisible);
    EXPECT_EQ(line.messages, (std::vector<std::string>{" "}));
    EXPECT_EQ(line.fileName, "rec-time-domain.csv");
    EXPECT_EQ(shareLabel(artifact), "Share Time-Domain Metrics CSV");
    // A stored choice wins over the default in the second argument, which applies only when
    // nothing is stored.
    EXPECT_FALSE(disclosureIsOpen(false, true));
    EXPECT_TRUE(disclosureIsOpen(std::nullopt, true));
}

// Parsing accepts the exact title only, so a change of case or a leading space fails. The loop
// then walks the whole module list, so a module added there without a hub item or a matching
// analysis kind fails here.
TEST(AnalysisCatalogueTest, ModulesParseExactlyAndTheHubGroupsThemInCatalogueOrder) {
    EXPECT_EQ(enums::parse<ResearchAnalysisModule>("Power Spectral Analysis"),
              ResearchAnalysisModule::powerSpectrum);
    EXPECT_FALSE(enums::parse<ResearchAnalysisModule>("power spectral analysis"));
    EXPECT_FALSE(enums::parse<ResearchAnalysisModule>(" Power Spectral Analysis"));
    std::vector<ResearchAnalysisModule> signal;
    for (const auto& item : AnalysisHubItem::items(AnalysisHubCategory::signalChangeOverTime))
        signal.push_back(item.module);
    EXPECT_EQ(signal, (std::vector{ResearchAnalysisModule::recordingOverview,
                                   ResearchAnalysisModule::timeDomain, ResearchAnalysisModule::timeFrequency,
                                   ResearchAnalysisModule::bandPowerTimeline}));
    EXPECT_EQ(AnalysisHubItem::items(AnalysisHubCategory::compareWindowsOrGroups).size(), 1U);
    EXPECT_EQ(AnalysisHubItem::all().size(), 8U);
    for (const auto module : kAllResearchAnalysisModules) {
        EXPECT_TRUE(AnalysisHubItem::item(module)) << toRaw(module);
        EXPECT_EQ(researchAnalysisModule(researchAnalysisKind(module)), module);
        EXPECT_EQ(toRaw(researchAnalysisKind(module)), toRaw(module));  // one title per module
    }
    EXPECT_EQ(spokenTitle(AnalysisHubCategory::signalChangeOverTime), "Signal and Change Over Time");
}

// 64 channels with the same two cautions: two notices naming three channels and how many more,
// each with its full list and the identifier of its first sentence; a text without a channel
// stays as it is; the reveal counts what is left after three.
TEST(AnalysisFrameNotices, ChannelRepeatsMergeIntoOneNoticeEach) {
    std::vector<PageNotice> sentences;
    for (int c = 0; c < 64; ++c) {
        // Holds three digits and the terminating zero, which is enough because c stays below 100.
        char label[4];
        std::snprintf(label, sizeof label, "%03d", c);
        sentences.push_back(
            {std::string(label) + ": Infraslow power is valid only with true DC-coupled recordings.",
             "PSDInfraslow", ""});
        sentences.push_back(
            {std::string(label) + ": Sample rate limits gamma band coverage.", "PSDGamma", ""});
    }
    sentences.push_back({"Window shortened to the recording's end.", "PSDWindow", ""});
    // The two cautions alternate in the 129 input sentences, yet each becomes one notice, in order
    // of first appearance. The text before the full stop is kept, then the channels follow: three
    // by name and 64 - 3 = 61 as a count.
    const auto notices = groupedPageNotices(sentences);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(
        notices[0].text,
        "Infraslow power is valid only with true DC-coupled recordings: 000, 001, 002 and 61 more channels.");
    EXPECT_EQ(notices[0].identifier, "PSDInfraslow");
    EXPECT_TRUE(notices[0].fullText.ends_with("061, 062 and 063."));
    EXPECT_EQ(notices[1].identifier, "PSDGamma");
    EXPECT_EQ(notices[2].text, "Window shortened to the recording's end.");
    EXPECT_EQ(notices[2].fullText, notices[2].text);
    // Zero gives empty text, and one takes the singular.
    EXPECT_EQ(moreNoticesText(0), "");
    EXPECT_EQ(moreNoticesText(1), "1 more notice");
    EXPECT_EQ(moreNoticesText(12), "12 more notices");
}

}  // namespace
}  // namespace nevo::analysispages
