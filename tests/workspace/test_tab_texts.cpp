/*
 * Checks what layoutTabButton decides for one tab: its widths, paddings, close button, text
 * arrangement and spoken or hover texts. The tests build an input with tab(), change the flags
 * they are about and lay it out with a measurer of fixed character widths, so each expected width
 * is plain arithmetic and no font is involved. A third argument sets the cell the tab must fit;
 * without it the tab gets the width it asks for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/TabButtonLayout.h"

using namespace nevo::workspace;

namespace {

// 7 pt per character, 8 in italics; anything but 13-pt medium text is a fault here.
class FixedMeasurer : public TextMeasurer {
public:
    double width(std::string_view text, const TextStyle& style) const override {
        // These expectations fail the test that asked for the wrong style but do not stop it, so a
        // width is still returned.
        EXPECT_EQ(style.pointSize, 13);
        EXPECT_EQ(style.weight, TextWeight::medium);
        return static_cast<double>(text.size()) * (style.italic ? 8 : 7);
    }
};

const FixedMeasurer measure;

// Gives a closable tab with a 16-pt symbol, on which the sums below rest; all other fields keep
// their defaults.
TabButtonInput tab(std::string title, std::optional<std::string> suffix = {}) {
    TabButtonInput t;
    t.title = std::move(title);
    t.suffix = std::move(suffix);
    t.canClose = true;
    t.symbolWidth = 16;
    return t;
}

TEST(TabButton, PinnedTabsShowTheSymbolOnly) {
    TabButtonInput t = tab("Resting EEG");
    t.isPinned = true;
    t.isSelected = true;
    const TabButtonLayout l = layoutTabButton(t, measure, 96);
    EXPECT_EQ(l.arrangement, TabTextArrangement::none);
    EXPECT_FALSE(l.showsCloseButton);
    // A pinned tab stays 40 wide although the cell offers 96, and it has no close button although
    // it is closable and selected. Its title survives only in the spoken label.
    EXPECT_EQ(l.width, 40);
    EXPECT_EQ(l.minimumWidth, std::nullopt);
    EXPECT_EQ(l.leadingPadding, 0);
    EXPECT_EQ(l.trailingPadding, 0);
    EXPECT_EQ(l.accessibilityValue, "Pinned");
    EXPECT_EQ(l.accessibilityLabel, "Resting EEG");
}

TEST(TabButton, CloseButtonAndPaddings) {
    struct Case {
        bool canClose, compact, selected, hovering;
        bool shows;
        double trailing;
    };
    // The button shows on a closable tab unless it is compact and neither selected nor hovered.
    // The trailing padding follows closability alone: 6 even while the button is hidden, 11 for a
    // tab that cannot close.
    const std::vector<Case> cases = {
        {true, false, false, false, true, 6},  {true, true, false, false, false, 6},
        {true, true, true, false, true, 6},    {true, true, false, true, true, 6},
        {false, false, true, true, false, 11}, {false, true, true, true, false, 11},
    };
    for (const auto& c : cases) {
        TabButtonInput t = tab("Run");
        t.canClose = c.canClose;
        t.isCompact = c.compact;
        t.isSelected = c.selected;
        t.isHovering = c.hovering;
        const TabButtonLayout l = layoutTabButton(t, measure, 96);
        // Spells the four flags as digits, such as "1101", to tell which row failed.
        const std::string what = std::to_string(c.canClose) + std::to_string(c.compact) +
                                 std::to_string(c.selected) + std::to_string(c.hovering);
        EXPECT_EQ(l.showsCloseButton, c.shows) << what;
        EXPECT_EQ(l.leadingPadding, 10) << what;
        EXPECT_EQ(l.trailingPadding, c.trailing) << what;
        EXPECT_EQ(l.accessibilityValue, "") << what;
    }
}

TEST(TabButton, WidthsAskedFor) {
    struct Case {
        const char* what;
        TabButtonInput input;
        double width;
        std::optional<double> maximum;
    };
    TabButtonInput home = tab("Home");
    home.isHome = true;
    home.canClose = false;
    TabButtonInput wide = tab(std::string(40, 'x'));
    wide.isWide = true;
    // Everything but the text takes 60 pt, so "A" asks for 67 and is raised to 96, and 40
    // characters ask for 340 and are cut to the maximum. With a suffix, 4 pt separate the parts:
    // 60 + 140 + 4 + 140 = 344, cut to 300.
    const std::vector<Case> cases = {
        // 10 + 16 + 6 + text + 6 + 16 + 6 for a closable tab.
        {"short title keeps the minimum", tab("A"), 96, 220},
        {"fits between the bounds", tab(std::string(20, 'x')), 200, 220},
        {"long title stops at 220", tab(std::string(40, 'x')), 220, 220},
        {"a wide tab stops at 300", wide, 300, 300},
        {"a suffix allows 300", tab(std::string(20, 'x'), std::string(20, 'y')), 204 + 140, 300},
        {"home keeps its own width", home, 10 + 16 + 6 + 28 + 11, std::nullopt},
    };
    for (const auto& c : cases) {
        const TabButtonLayout l = layoutTabButton(c.input, measure);
        // The table holds the uncapped sum where that explains more, so the maximum is applied
        // here. Home has none and is compared as it stands.
        EXPECT_EQ(l.width, std::min(c.width, c.maximum.value_or(c.width))) << c.what;
        EXPECT_EQ(l.maximumWidth, c.maximum) << c.what;
        // The lower bound comes with the upper one: home has neither, and its 71 pt would
        // otherwise be raised to 96.
        EXPECT_EQ(l.minimumWidth, c.maximum ? std::optional<double>(96) : std::nullopt) << c.what;
    }
}

TEST(TabButton, ASuffixThatCannotShrinkChoosesTwoPartsOrOneLine) {
    // A selection tab: "Resting EEG" (77 pt) and "| 19 channels" (91 pt).
    TabButtonInput t = tab("Resting EEG", "| 19 channels");
    // Compact makes selection decide the close button, and with it the room for text: 96 - 38 = 58
    // unselected, cell - 60 selected.
    t.isCompact = true;
    struct Case {
        double cell;
        bool selected;
        TabTextArrangement arrangement;
        double title, suffix;
    };
    // In the 200-pt cell the title gets 140 - 91 - 4 = 45. Two parts need 28 + 4 + 91 = 123, so at
    // 122 the texts are joined into one line that takes all the room.
    const std::vector<Case> cases = {
        // Unselected in a 96-pt cell: no close button, 58 pt of room, the two parts need 123.
        {96, false, TabTextArrangement::oneLine, 58, 0},
        // 200 pt with the close button: 140 pt of room, the title gets what the suffix leaves.
        {200, true, TabTextArrangement::twoPart, 45, 91},
        // Exactly enough for the title's 28 pt beside the suffix.
        {60 + 123, true, TabTextArrangement::twoPart, 28, 91},
        {60 + 122, true, TabTextArrangement::oneLine, 122, 0},
        {400, true, TabTextArrangement::twoPart, 77, 91},
    };
    for (const auto& c : cases) {
        t.isSelected = c.selected;
        const TabButtonLayout l = layoutTabButton(t, measure, c.cell);
        EXPECT_EQ(l.arrangement, c.arrangement) << c.cell;
        EXPECT_EQ(l.titleWidth, c.title) << c.cell;
        EXPECT_EQ(l.suffixWidth, c.suffix) << c.cell;
        // The joined text has a blank between title and suffix, and stays empty in the two-part
        // arrangement.
        EXPECT_EQ(l.oneLineText,
                  c.arrangement == TabTextArrangement::oneLine ? "Resting EEG | 19 channels" : "")
            << c.cell;
    }
}

TEST(TabButton, ASuffixThatCanShrinkNeverTakesOneLine) {
    // A comparison: "Left" (28 pt) and "| Right side" (84 pt).
    TabButtonInput t = tab("Left", "| Right side");
    t.suffixCanShrink = true;
    t.isSelected = true;
    struct Case {
        double cell;
        double title, suffix;
    };
    // The room is the cell less 60 for the frame and 4 between the parts. A cell of 150 leaves 86,
    // so 28 goes to the title and 58 to the suffix; 96 leaves 32, which is 16 each; 20 would leave
    // less than nothing and is held at 0.
    const std::vector<Case> cases = {
        {400, 28, 84},  // both whole
        {150, 28, 58},  // the shorter keeps its width, the other takes the rest
        {96, 16, 16},   // both need more than half: half each
        {20, 0, 0},     // no room at all
    };
    for (const auto& c : cases) {
        const TabButtonLayout l = layoutTabButton(t, measure, c.cell);
        EXPECT_EQ(l.arrangement, TabTextArrangement::shrinking) << c.cell;
        EXPECT_EQ(l.titleWidth, c.title) << c.cell;
        EXPECT_EQ(l.suffixWidth, c.suffix) << c.cell;
    }
}

TEST(TabButton, TemporaryTabsMeasureInItalics) {
    TabButtonInput t = tab(std::string(10, 'x'));
    t.isTemporary = true;
    const TabButtonLayout l = layoutTabButton(t, measure);
    EXPECT_TRUE(l.textStyle.italic);
    // Ten characters at the italic 8 pt make 80, where upright text would give 70, so the sum
    // shows which style was measured.
    EXPECT_EQ(l.width, 60 + 80);
    EXPECT_EQ(l.titleWidth, 80);
}

TEST(TabButton, HelpAndAccessibilityTexts) {
    TabButtonInput plain = tab("Resting EEG");
    TabButtonInput withSuffix = tab("Resting EEG", "| 2 channels");
    TabButtonInput hovered = withSuffix;
    // A hover text replaces the help text only; the spoken label is still built from title and
    // suffix.
    hovered.hoverText = "Resting EEG | 2 channels (temporary tab)";
    const TabButtonLayout a = layoutTabButton(plain, measure);
    const TabButtonLayout b = layoutTabButton(withSuffix, measure);
    const TabButtonLayout c = layoutTabButton(hovered, measure);
    EXPECT_EQ(a.helpText, "Resting EEG");
    EXPECT_EQ(a.closeButtonLabel, "Close Resting EEG");
    EXPECT_EQ(b.helpText, "Resting EEG | 2 channels");
    EXPECT_EQ(b.accessibilityLabel, "Resting EEG | 2 channels");
    EXPECT_EQ(b.closeButtonLabel, "Close Resting EEG | 2 channels");
    EXPECT_EQ(c.helpText, "Resting EEG | 2 channels (temporary tab)");
    EXPECT_EQ(c.accessibilityLabel, "Resting EEG | 2 channels");
}

}  // namespace
