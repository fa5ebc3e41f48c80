/*
 * Checks how the analysis page derives its layout and texts from a page width, a recording library
 * and an optional chosen recording. The detail width fixes the module width, which in turn decides
 * whether the module count shows and whether rows are wide. The chosen recording, or the newest
 * import in its place, leads the guided list. The expected values sit on both sides of each
 * threshold, so moving a limit by one unit fails a test.
 */
#include "workspacepages/analysis/AnalysisSectionPage.h"

#include <gtest/gtest.h>

#include "workspacepages/WorkspacePagesFixture.h"

namespace nevo::workspacepages {
namespace {

using nevo::testing::sectionRecording;

TEST(AnalysisSectionPage, ColumnWidthsAndModuleCountFollowThePageWidth) {
    struct Case {
        double width;
        double detail;
        std::optional<double> module;
        bool count;
    };
    // The module column is the page less the detail column and 1: 800 - 368 - 1 = 431. The detail
    // column stays between 300 and 372 in these rows. The count appears from a module width of
    // 560, so 933 shows it and 932 does not. A page width of 0 gives no module width, which is
    // treated as wide enough.
    const std::vector<Case> cases{
        {0, 372, std::nullopt, true}, {600, 300, 299, false}, {800, 368, 431, false},
        {933, 372, 560, true},        {932, 372, 559, false},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(detailColumnWidth(c.width), c.detail) << c.width;
        EXPECT_EQ(moduleColumnWidth(c.width), c.module) << c.width;
        EXPECT_EQ(showsModuleCount(moduleColumnWidth(c.width)), c.count) << c.width;
    }
    EXPECT_EQ(moduleCountText(), "8 modules");
    // Module rows: narrow below a module column of 610 (a page of 983).
    EXPECT_TRUE(moduleRowIsWide(std::nullopt));
    EXPECT_FALSE(moduleRowIsWide(609));
    EXPECT_TRUE(moduleRowIsWide(610));
    EXPECT_FALSE(moduleRowIsWide(moduleColumnWidth(982)));
    EXPECT_TRUE(moduleRowIsWide(moduleColumnWidth(983)));
}

TEST(AnalysisSectionPage, CatalogueKeepsTheAmpersandInIdentifiersOnly) {
    const auto catalogue = moduleCatalogue();
    ASSERT_EQ(catalogue.size(), 4u);
    // The identifier and the title differ on purpose here: one keeps "&", the other spells out
    // "and", so neither can be built from the other's text unchanged.
    EXPECT_EQ(catalogue[1].identifier, "AnalysisCategory-Signal & Change Over Time");
    EXPECT_EQ(catalogue[1].title, "Signal and Change Over Time");
    std::size_t modules = 0;
    for (const auto& s : catalogue) modules += s.modules.size();
    EXPECT_EQ(modules, 8u);
    EXPECT_EQ(catalogue[0].modules[1].systemImage, "rectangle.split.3x3");
    EXPECT_EQ(catalogue[0].modules[0].identifier, "AnalysisModule-Power Spectral Analysis");
    // A panel's id follows from whether it holds a module: with one it is "guided-" plus the
    // module's name, without one it is "handoff".
    EXPECT_EQ(AnalysisSectionPanel{ResearchAnalysisModule::powerSpectrum}.id(),
              "guided-Power Spectral Analysis");
    EXPECT_EQ(AnalysisSectionPanel{}.id(), "handoff");
}

TEST(AnalysisSectionPage, ChosenRecordingFallsBackToTheNewestImport) {
    const std::vector<Recording> library{sectionRecording(1, "Old", 60, 100),
                                         sectionRecording(2, "New", 60, 300),
                                         sectionRecording(3, "Mid", 60, 200)};
    // The newest import is in the middle of the library, so a result taken from the first or last
    // position would fail.
    EXPECT_EQ(selectedRecording(library, std::nullopt)->displayName, "New");
    EXPECT_EQ(selectedRecording(library, library[0].id)->displayName, "Old");
    EXPECT_EQ(selectedRecording(library, nevo::testing::fixedId(9))->displayName, "New");  // deleted
    EXPECT_FALSE(selectedRecording({}, std::nullopt));

    std::vector<std::string> order;
    for (const auto& r : recordingsInPickOrder(library, library[0].id)) order.push_back(r.displayName);
    // The chosen recording moves to the front although it is the oldest; the others follow from
    // newest to oldest, 300 before 200.
    EXPECT_EQ(order, (std::vector<std::string>{"Old", "New", "Mid"}));
}

TEST(AnalysisSectionPage, ModulePageOpensOnTheDefaultContext) {
    struct Case {
        double duration, visible;
    };
    // The visible part is the recording's length up to 300 s. A length of 0 opens on 10 s, so the
    // view is not empty.
    for (const auto& c : std::vector<Case>{{1000, 300}, {0, 10}, {42.5, 42.5}}) {
        const auto request =
            modulePageRequest(ResearchAnalysisModule::spectrogram, sectionRecording(1, "A", c.duration, 0));
        const auto& inputs = std::get<workspace::ModulePageInputs>(request.content);
        EXPECT_DOUBLE_EQ(inputs.context.visibleDuration, c.visible) << c.duration;
        EXPECT_EQ(inputs.context.visibleStart, 0);
        EXPECT_EQ(inputs.context.initialDataSourceID, "raw");
        EXPECT_EQ(inputs.context.origin, AnalysisLaunchOrigin::analysisTab);
    }
}

TEST(GuidedSetup, RecordingListCollapsesFromFiveToThree) {
    std::vector<Recording> library;
    for (int i = 1; i <= 5; ++i) library.push_back(sectionRecording(i, "Rec " + std::to_string(i), 90, i));
    // The fifth recording is the newest import and has a blank name, so one row covers the default
    // choice and the fallback title together.
    library[4].displayName = "  ";
    library[4].channelCount = 8;

    const auto four =
        guidedRecordingList(ResearchAnalysisModule::powerSpectrum,
                            {library[0], library[1], library[2], library[3]}, std::nullopt, false);
    EXPECT_EQ(four.rows.size(), 4u);
    EXPECT_EQ(four.hiddenCount, 0);
    EXPECT_TRUE(four.rows.back().isLast);

    const auto five =
        guidedRecordingList(ResearchAnalysisModule::powerSpectrum, library, std::nullopt, false);
    // Four recordings are shown in full, but five shrink to three rows with two hidden; expanding
    // brings all five back.
    ASSERT_EQ(five.rows.size(), 3u);
    EXPECT_EQ(five.moreTitle, "2 more recordings");
    // The last visible row is not marked as last while rows remain hidden behind it.
    EXPECT_FALSE(five.rows.back().isLast);
    // The newest (the blank-named one) is chosen and first, under its anonymised id.
    EXPECT_EQ(five.rows[0].title, "QVR-5");
    EXPECT_EQ(five.rows[0].identifier, "AnalysisRecording-QVR-5");
    EXPECT_EQ(five.rows[0].value, "01:30 | 8 ch \u2713");
    EXPECT_EQ(five.rows[0].spokenValue, "01:30, 8 channels, the recording a new analysis starts on");
    EXPECT_EQ(five.rows[1].value, "01:30 | 5 ch");
    EXPECT_EQ(five.rows[1].help, "Open Power Spectral Analysis on Rec 4");
    EXPECT_NE(five.info.find("otherwise the anonymised ID."), std::string::npos);

    const auto all = guidedRecordingList(ResearchAnalysisModule::powerSpectrum, library, std::nullopt, true);
    EXPECT_EQ(all.rows.size(), 5u);
    EXPECT_EQ(all.hiddenCount, 0);
}

TEST(GuidedSetup, RangeChannelsAndHeading) {
    const auto longOne = guidedSetupValues(sectionRecording(1, "Sleep A", 7200, 0));
    EXPECT_EQ(longOne.range, "First 5 min");
    // The fixture has 5 channels, but index 4 is the annotation channel and is not selected.
    EXPECT_EQ(longOne.channels, "4 selected");
    EXPECT_EQ(longOne.dataSource, "Raw");
    EXPECT_EQ(guidedSetupValues(sectionRecording(1, "A", 200, 0)).range, "Full recording");
    // The opening 300 s reach to within half a second of the end at 300.5 s, so the range still
    // reads as full.
    EXPECT_EQ(guidedSetupValues(sectionRecording(1, "A", 300.5, 0)).range, "Full recording");
    EXPECT_EQ(guidedSetupValues(std::nullopt), GuidedSetupValues{});

    const auto heading =
        guidedHeading(ResearchAnalysisModule::spectrogram, sectionRecording(1, "Sleep A", 60, 0));
    EXPECT_EQ(heading.analyseTitle, "Analyse Sleep A");
    EXPECT_EQ(heading.analyseSymbol, "rectangle.split.3x3");
    EXPECT_EQ(heading.chips.size(), 2u);
    EXPECT_FALSE(guidedHeading(ResearchAnalysisModule::spectrogram, std::nullopt).analyseTitle);
}

}  // namespace
}  // namespace nevo::workspacepages
