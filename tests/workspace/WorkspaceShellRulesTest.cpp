// The shell's window-free rules: bar heights, command availability, the sidebar's width rule,
// page host slots and the texts of tabs and sidebar rows.

#include <gtest/gtest.h>

#include "workspace/WorkspaceShellRules.h"

namespace nevo::workspace {
namespace {

TEST(ShellBar, HeightWindowButtonsAndContentPaddingFollowTheTopInset) {
    struct Case {
        double top;
        ShellBarMetrics expected;
    };
    const Case cases[] = {
        {0, {32, false, 32}}, {0.5, {32, false, 31.5}}, {1, {28, true, 27}},
        {24, {28, true, 4}},  {40, {40, true, 0}},      {52, {52, true, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(shellBarMetrics(c.top), c.expected) << "top " << c.top;
}

TEST(TabBar, TabHeightIsClampedFromTheBarHeight) {
    EXPECT_EQ(tabBarMetrics(std::nullopt), (TabBarMetrics{46, 30, std::nullopt}));
    struct Case {
        double bar;
        double tab;
    };
    for (const auto& c : {Case{38, 28}, Case{60, 28}, Case{32, 24}, Case{30, 22}, Case{28, 22}}) {
        EXPECT_EQ(tabBarMetrics(c.bar), (TabBarMetrics{c.bar, c.tab, c.tab})) << "bar " << c.bar;
    }
}

TEST(TabBar, UnpinnedTabsScrollBelowNinetySixPointsEach) {
    EXPECT_EQ(unpinnedRowMinimumWidth(0), 0);
    EXPECT_EQ(unpinnedRowMinimumWidth(1), 96);
    EXPECT_EQ(unpinnedRowMinimumWidth(5), 492);
    EXPECT_TRUE(unpinnedTabsFit(5, 492));
    EXPECT_FALSE(unpinnedTabsFit(5, 491.5));
    EXPECT_TRUE(unpinnedTabsFit(0, 0));
}

TEST(WindowCommands, OptionalCommandsFollowTheSelectedTab) {
    struct Case {
        SelectedTabCase selected;
        CommandAvailability expected;  // close, sidebar, inspector, end comparison
    };
    const Case cases[] = {
        {SelectedTabCase::home, {false, true, false, false}},
        {SelectedTabCase::recording, {true, false, true, false}},
        {SelectedTabCase::selection, {true, false, true, false}},
        {SelectedTabCase::compare, {true, false, false, true}},
        {SelectedTabCase::page, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commandAvailability(c.selected), c.expected) << static_cast<int>(c.selected);
    }
}

TEST(WindowCommands, TabIndexOutsideTheVisibleOrderIsIgnored) {
    EXPECT_EQ(commandTabIndex(0, 1), 0u);
    EXPECT_EQ(commandTabIndex(3, 4), 3u);
    EXPECT_EQ(commandTabIndex(4, 4), std::nullopt);
    EXPECT_EQ(commandTabIndex(-1, 4), std::nullopt);
    EXPECT_EQ(commandTabIndex(0, 0), std::nullopt);
}

TEST(SidebarWidth, OnlyCrossingTheLineChangesTheSidebar) {
    {
        SidebarWidthRule narrowStart;
        EXPECT_EQ(narrowStart.measure(900), false);
        SidebarWidthRule exactlyWide;
        EXPECT_EQ(exactlyWide.measure(1100), true);
    }
    // 1200 -> 1000 hides; the user shows it; 1050 and 1150 keep it; the user hides it; 1300 keeps
    // it hidden, because 1150 already was the crossing back to wide.
    SidebarWidthRule rule;
    EXPECT_EQ(rule.measure(1200), true);
    EXPECT_EQ(rule.measure(1000), false);
    EXPECT_EQ(rule.measure(1050), std::nullopt);
    EXPECT_EQ(rule.measure(1150), true);
    EXPECT_EQ(rule.measure(1300), std::nullopt);
    EXPECT_EQ(rule.wasNarrow(), false);
    EXPECT_EQ(rule.measure(1099.5), false);
}

TEST(PageHost, SectionRequestsOpenAsPanelsWhereSectionPagesAreNotShown) {
    EXPECT_EQ(pageHostSlot(PagePlacementCase::section, true), PageHostSlot::section);
    EXPECT_EQ(pageHostSlot(PagePlacementCase::section, false), PageHostSlot::panel);
    EXPECT_EQ(pageHostSlot(PagePlacementCase::panel, true), PageHostSlot::panel);
    EXPECT_EQ(pageHostSlot(PagePlacementCase::panel, false), PageHostSlot::panel);
}

TEST(FileIntake, OnlyRecordingExtensionsInAnyLetterCase) {
    for (const char* name : {"a.edf", "B.EDF", "c.Bdf", "dir.x/d.rec", "e.csv", "f.TSV", "g.txt"}) {
        EXPECT_TRUE(isImportableFileName(name)) << name;
    }
    for (const char* name : {"", "edf", "a.edf.zip", "a.pdf", "dir.edf/readme", "a.", ".edfx"}) {
        EXPECT_FALSE(isImportableFileName(name)) << name;
    }
}

TEST(TabTexts, RecordingTabsNameTheirRecordingOrFallBack) {
    const auto found = recordingTabTexts(std::string("Night sleep"));
    EXPECT_EQ(found.title, "Night sleep");
    EXPECT_EQ(found.identifier, "WorkspaceTab-Night sleep");
    EXPECT_EQ(found.systemImage, "waveform.path.ecg");
    EXPECT_FALSE(found.suffix);
    EXPECT_EQ(tabButtonHelp(found), "Night sleep");
    const auto missing = recordingTabTexts(std::nullopt);
    EXPECT_EQ(missing.title, "Recording");
    EXPECT_EQ(missing.identifier, "WorkspaceTab-Recording");
}

TEST(TabTexts, SelectionTabsCountTheirChannelsOrNameTheirRun) {
    const auto one = selectionTabTexts(std::string("A"), std::nullopt, false, 1, 0);
    EXPECT_EQ(one.suffix, "| 1 channel");
    EXPECT_EQ(one.hoverText, "A | 1 channel (temporary tab)");
    EXPECT_EQ(one.identifier, "WorkspaceTab-Selection-0");
    EXPECT_EQ(one.systemImage, "rectangle.stack");
    EXPECT_TRUE(one.isTemporary);
    EXPECT_EQ(tabButtonLabel(one), "A | 1 channel");

    EXPECT_EQ(selectionTabTexts(std::string("A"), std::nullopt, false, 2, 3).suffix, "| 2 channels");
    EXPECT_EQ(selectionTabTexts(std::string("A"), std::nullopt, false, 0, 3).suffix, "| 0 channels");
    const auto cleaned = selectionTabTexts(std::nullopt, std::string("Cleaned 1"), true, 4, 1);
    EXPECT_EQ(cleaned.title, "Recording");
    EXPECT_EQ(cleaned.suffix, "| Cleaned 1");
    EXPECT_EQ(cleaned.systemImage, "wand.and.stars");
    EXPECT_EQ(cleaned.identifier, "WorkspaceTab-Selection-1");
}

TEST(TabTexts, ComparisonAndPageTabs) {
    const auto compare = compareTabTexts(std::string("Left"), std::nullopt, 2);
    EXPECT_EQ(compare.title, "Left");
    EXPECT_EQ(compare.suffix, "| Recording");
    EXPECT_TRUE(compare.suffixCanShrink);
    EXPECT_EQ(compare.hoverText, "Left | Recording (comparison)");
    EXPECT_EQ(compare.identifier, "WorkspaceTab-Compare-2");

    const auto batch =
        pageTabTexts("Batch Handoff", "Batch Handoff", "shippingbox", "BatchHandoff", false, std::nullopt);
    EXPECT_EQ(batch.title, "Batch Handoff");
    EXPECT_EQ(batch.hoverText, "Batch Handoff");
    EXPECT_EQ(batch.identifier, "WorkspaceTab-Page-BatchHandoff");
    EXPECT_TRUE(batch.isWide);
    EXPECT_FALSE(batch.suffix);

    const auto spectrum = pageTabTexts("Power Spectrum", "Power Spectral Analysis", "chart.xyaxis.line",
                                       "PowerSpectrum", true, std::string("Rest"));
    EXPECT_EQ(spectrum.title, "Power Spectrum | Rest");
    EXPECT_EQ(spectrum.hoverText, "Power Spectral Analysis | Rest");
    const auto gone = pageTabTexts("Preprocess", "Preprocess Signal", "slider.horizontal.3", "Preprocess",
                                   true, std::nullopt);
    EXPECT_EQ(gone.title, "Preprocess | Recording");
}

TEST(SidebarTexts, RowsOfOpenTabs) {
    EXPECT_EQ(librarySidebarDetail(0), std::nullopt);
    EXPECT_EQ(librarySidebarDetail(1), "1");
    EXPECT_EQ(librarySidebarDetail(1234), "1234");

    EXPECT_EQ(selectionSidebarTitle(std::string("A"), std::nullopt, 1), "A | 1 channel");
    EXPECT_EQ(selectionSidebarTitle(std::string("A"), std::nullopt, 3), "A | 3 channels");
    EXPECT_EQ(selectionSidebarTitle(std::string("A"), std::string("Run 2"), 3), "A | Run 2");
    EXPECT_EQ(selectionSidebarTitle(std::nullopt, std::nullopt, 3), std::nullopt);

    EXPECT_EQ(compareSidebarTitle(std::string("L"), std::nullopt), "L | Recording");
    EXPECT_EQ(pageSidebarTitle("Batch Handoff", std::nullopt), "Batch Handoff");
    EXPECT_EQ(pageSidebarTitle("Spectrogram", std::string("Rest")), "Spectrogram | Rest");
}

}  // namespace
}  // namespace nevo::workspace
