// The shell's window-free rules: bar heights, command availability, the sidebar's width rule,
// page host slots, file intake and the texts of sidebar rows.

#include <gtest/gtest.h>

#include "workspace/WorkspaceShellRules.h"

namespace nevo::workspace {
namespace {

// An inset below 1 gives a 32-pt bar without window buttons. From 1 on, the height is the inset
// but at least 28. The padding is what the height leaves below the inset: 32 - 0.5 = 31.5, 28 - 24
// = 4, and 0 once the inset fills the bar.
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

// The tab is 8 pt lower than its bar, held between 22 and 28: 32 gives 24, 60 stops at 28 and 28
// stops at 22. Without a bar height the fixed 46 and 30 apply and the third value stays empty.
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

// Each tab counts 96 pt, with 3 pt between neighbours: 5 * 96 + 4 * 3 = 492. An exact fit still
// fits, and an empty row needs no width.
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
    // Home is the one tab that cannot be closed and the one with the sidebar command; ending a
    // comparison belongs to the compare tab alone.
    const Case cases[] = {
        {SelectedTabCase::home, {false, true, false, false}},
        {SelectedTabCase::recording, {true, false, true, false}},
        {SelectedTabCase::selection, {true, false, true, false}},
        {SelectedTabCase::compare, {true, false, false, true}},
        {SelectedTabCase::page, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        // A scoped enum has no stream output of its own, so the message prints its number.
        EXPECT_EQ(commandAvailability(c.selected), c.expected) << static_cast<int>(c.selected);
    }
}

// The index counts from zero and must stay below the number of tabs. It is signed, so -1 has to be
// turned away before it becomes an unsigned position.
TEST(WindowCommands, TabIndexOutsideTheVisibleOrderIsIgnored) {
    EXPECT_EQ(commandTabIndex(0, 1), 0u);
    EXPECT_EQ(commandTabIndex(3, 4), 3u);
    EXPECT_EQ(commandTabIndex(4, 4), std::nullopt);
    EXPECT_EQ(commandTabIndex(-1, 4), std::nullopt);
    EXPECT_EQ(commandTabIndex(0, 0), std::nullopt);
}

// The answer is true to show the sidebar, false to hide it and empty to leave it as the user has
// it. The line lies at 1100, which itself counts as wide.
TEST(SidebarWidth, OnlyCrossingTheLineChangesTheSidebar) {
    {
        // Each rule remembers its last side of the line, so these two checks need separate
        // objects. A first measurement has no earlier side to compare with and gives an answer at
        // once.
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

// The flag matters for section requests only; a panel request gives a panel either way.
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
    // What counts is the text after the last dot of the last path part, matched whole. So
    // "a.edf.zip" is a zip, the dot in "dir.edf/readme" belongs to the folder, and "edf" has no
    // extension.
    for (const char* name : {"", "edf", "a.edf.zip", "a.pdf", "dir.edf/readme", "a.", ".edfx"}) {
        EXPECT_FALSE(isImportableFileName(name)) << name;
    }
}

TEST(SidebarTexts, RowsOfOpenTabs) {
    // An empty library shows no count at all rather than "0".
    EXPECT_EQ(librarySidebarDetail(0), std::nullopt);
    EXPECT_EQ(librarySidebarDetail(1), "1");
    EXPECT_EQ(librarySidebarDetail(1234), "1234");

    EXPECT_EQ(selectionSidebarTitle(std::string("A"), std::nullopt, 1), "A | 1 channel");
    EXPECT_EQ(selectionSidebarTitle(std::string("A"), std::nullopt, 3), "A | 3 channels");
    // A given name takes the place of the channel count, while a missing first name leaves no
    // title, even with channels.
    EXPECT_EQ(selectionSidebarTitle(std::string("A"), std::string("Run 2"), 3), "A | Run 2");
    EXPECT_EQ(selectionSidebarTitle(std::nullopt, std::nullopt, 3), std::nullopt);
    EXPECT_EQ(selectionSuffix(std::nullopt, 0), "| 0 channels");

    // A missing second name falls back to "Recording", so the row still reads as a pair.
    EXPECT_EQ(compareSidebarTitle(std::string("L"), std::nullopt), "L | Recording");
    EXPECT_EQ(pageSidebarTitle("Batch Handoff", std::nullopt), "Batch Handoff");
    EXPECT_EQ(pageSidebarTitle("Spectrogram", std::string("Rest")), "Spectrogram | Rest");
}

}  // namespace
}  // namespace nevo::workspace
