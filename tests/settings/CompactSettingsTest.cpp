// The compact Settings pages' rules: the tab's rows push one page per tap and present the feedback
// form, the header's ground follows the 2-point rule without rewriting an unchanged state, the
// Appearance group shows any accent but gold as blue, and the Privacy page's facts.
#include <gtest/gtest.h>

#include "settings/CompactSettings.h"

namespace nevo::app {
namespace {

using D = PhoneSettingsDestination;

TEST(CompactSettings, RowsPushOnePagePerTapAndTheCoversLeaveThePath) {
    ASSERT_EQ(phoneSettingsRows().size(), 4u);
    EXPECT_EQ(phoneSettingsRows()[1].identifier, "SettingsFeedback");
    EXPECT_EQ(phoneSettingsRows()[2].card, "Privacy and Legal");

    PhoneSettingsPageState page;
    EXPECT_TRUE(page.tapRow("SettingsPrivacy"));
    page.pop();
    EXPECT_TRUE(page.tapRow("SettingsLegal"));
    EXPECT_EQ(page.path, (std::vector<D>{D::legal}));
    // A row appends without looking at the path.
    EXPECT_TRUE(page.tapRow("SettingsLegal"));
    EXPECT_TRUE(page.tapRow("SettingsGuide"));
    EXPECT_EQ(page.path, (std::vector<D>{D::legal, D::legal, D::guide}));
    EXPECT_FALSE(page.tapRow("SettingsUnknown"));

    // The guide cover over a pushed page, and the feedback form, leave the path as it was.
    page.presentGuide();
    EXPECT_TRUE(page.showsGuide);
    page.closeGuide();
    EXPECT_TRUE(page.tapRow("SettingsFeedback"));
    EXPECT_TRUE(page.showsFeedback);
    page.closeFeedback();
    EXPECT_FALSE(page.showsFeedback);
    EXPECT_EQ(page.path.size(), 3u);
    EXPECT_EQ(enums::toRaw(D::guide), "guide");
}

TEST(CompactSettings, TheHeaderGroundIsWrittenOnlyWhenTheTwoPointRuleChanges) {
    PhoneSettingsPageState page;
    EXPECT_FALSE(page.scrolled);
    struct Step {
        double offset;
        bool written;
        bool scrolled;
    };
    for (const Step& s : {Step{0, false, false}, Step{2, false, false}, Step{3, true, true},
                          Step{40, false, true}, Step{2, true, false}, Step{-5, false, false}}) {
        EXPECT_EQ(page.scrollOffset(s.offset), s.written) << s.offset;
        EXPECT_EQ(page.scrolled, s.scrolled) << s.offset;
    }
}

TEST(CompactSettings, AppearanceTilesAndTheTwoSwatches) {
    const auto tiles = phoneAppearanceTiles(AppAppearance::system);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0].label, "Match System");
    EXPECT_EQ(tiles[0].identifier, "SettingsAppearance-system");
    EXPECT_TRUE(tiles[0].isSelected);
    EXPECT_FALSE(tiles[2].isSelected);
    EXPECT_EQ(tiles[2].identifier, "SettingsAppearance-dark");
    EXPECT_TRUE(phoneAppearanceTiles(AppAppearance::dark)[2].isSelected);

    struct Case {
        AppAccent stored;
        std::string_view name;
        bool blueSelected;
    };
    for (const Case& c : {Case{AppAccent::gold, "Gold", false}, Case{AppAccent::blue, "Blue", true},
                          Case{AppAccent::purple, "Blue", true}, Case{AppAccent::system, "Blue", true}}) {
        EXPECT_EQ(phoneDisplayedAccentName(c.stored), c.name);
        const auto swatches = phoneAccentSwatches(c.stored);
        ASSERT_EQ(swatches.size(), 2u);
        EXPECT_EQ(swatches[0].isSelected, c.blueSelected);
        EXPECT_EQ(swatches[1].isSelected, !c.blueSelected);
        EXPECT_EQ(swatches[1].identifier, "SettingsAccent-gold");
    }
}

TEST(CompactSettings, PrivacyFactsAndTheirLineSpacing) {
    const auto facts = phonePrivacyFacts("computer");
    ASSERT_EQ(facts.size(), 3u);
    EXPECT_EQ(facts[0], "Recordings stay on this computer unless you export a file.");
    EXPECT_EQ(facts[2], "No analytics, advertising or tracking.");
    EXPECT_DOUBLE_EQ(phonePrivacyFactLineSpacing(17.01), 3.0);
    EXPECT_EQ(phonePrivacyFactLineSpacing(24), 0.0);
}

}  // namespace
}  // namespace nevo::app
