/*
 * Checks the welcome introduction's page texts, the rule for showing it, the stepping of its card,
 * the application title and the geometry of its pictures. The tests share no state: each builds
 * the pages, card or traces it needs, and settings are kept in memory, made anew for each case.
 * Texts and identifiers are compared literally, so a change of wording has to be made here as
 * well.
 */
#include <gtest/gtest.h>

#include "app/WelcomeIntroduction.h"
#include "base/Settings.h"

namespace nevo::app {
namespace {

namespace wi = WelcomeIntroduction;

TEST(WelcomeIntroduction, BothLayoutsBuildFourPagesDifferingOnlyInTheLastPoint) {
    // Only the third argument differs between the two calls, so any difference found below comes
    // from the layout.
    const auto wide = wi::pages("computer", true, true);
    const auto compact = wi::pages("computer", true, false);
    ASSERT_EQ(wide.size(), 4u);
    std::vector<std::size_t> counts;
    for (const auto& page : wide) counts.push_back(page.points.size());
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 3, 3, 2}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wide[i].id, i);
        EXPECT_EQ(wide[i].title, compact[i].title);
        EXPECT_EQ(wide[i].line, compact[i].line);
    }
    // Pages 0 to 2 must match as a whole; on page 3 the first point matches and the second changes
    // its title and symbol.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(wide[i], compact[i]);
    EXPECT_EQ(wide[3].points[0], compact[3].points[0]);
    EXPECT_EQ(wide[3].points[1].title, "User Guide");
    EXPECT_EQ(wide[3].points[1].symbol, "book");
    EXPECT_EQ(compact[3].points[1].title, "Help on every page");
    EXPECT_EQ(compact[3].points[1].symbol, "questionmark.circle");

    EXPECT_EQ(wide[0].line, "View and analyse EEG recordings privately, on your computer.");
    EXPECT_EQ(wide[0].points[0].title, "Stays on this computer");
    EXPECT_EQ(wide[1].line, "Choose them with Import, or drop them on the window.");
    EXPECT_EQ(wi::pages("Mac", false, true)[1].line, "From Files, iCloud Drive, AirDrop, Mail or Messages.");
    EXPECT_EQ(wide[0].picture, wi::Picture::mark);
    EXPECT_EQ(wide[3].picture, wi::Picture::traces);
}

TEST(WelcomeIntroduction, ShowingRule) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool hasRecordings;
        std::optional<bool> seen, accepted;
        bool shows;
    };
    // An argument suppresses the card only when it matches in full, so "--ui-testing=1" still
    // shows it. A stored false for the seen key counts like a missing one.
    const std::vector<Case> cases = {
        {"first launch", {"eeg-nevoscan"}, false, {}, {}, true},
        {"ui testing", {"eeg-nevoscan", "--ui-testing"}, false, {}, {}, false},
        {"review script", {"eeg-nevoscan", "--review-script"}, false, {}, {}, false},
        {"only the exact argument counts", {"--ui-testing=1"}, false, {}, {}, true},
        {"seen", {}, false, true, {}, false},
        {"seen false", {}, false, false, {}, true},
        {"library holds recordings", {}, true, {}, {}, false},
        {"research boundary accepted", {}, false, {}, true, false},
    };
    for (const Case& c : cases) {
        // Made inside the loop so that a key stored by one case can't decide the next.
        InMemorySettings settings;
        // An empty optional leaves the key unset, which is a different case from storing false.
        if (c.seen) settings.setValue(std::string(welcome_keys::hasSeenWelcome), *c.seen);
        if (c.accepted)
            settings.setValue(std::string(welcome_keys::hasAcceptedResearchBoundary), *c.accepted);
        EXPECT_EQ(wi::shouldShow(c.hasRecordings, c.arguments, settings), c.shows) << c.name;
    }
}

TEST(WelcomeCardState, ContinuesPageByPageAndImportsOnTheLast) {
    // With three pages, two presses go from page 0 to page 2, and the third press reports the
    // import instead of advancing.
    WelcomeCardState card(3);
    EXPECT_EQ(card.primaryTitle(), "Continue");
    EXPECT_EQ(card.primaryIdentifier(), "WelcomeContinue");
    EXPECT_EQ(card.primary(), WelcomeCardState::Action::advanced);
    EXPECT_EQ(card.primaryTitle(), "Continue");
    EXPECT_EQ(card.primary(), WelcomeCardState::Action::advanced);
    EXPECT_EQ(card.shownPage(), 2);
    EXPECT_EQ(card.primaryTitle(), "Import Recordings");
    EXPECT_EQ(card.primaryIdentifier(), "WelcomeImport");
    EXPECT_EQ(card.primary(), WelcomeCardState::Action::import);
    EXPECT_EQ(card.page(), 2);  // the import leaves the page where it is

    EXPECT_EQ(WelcomeCardState(4).dotsLabel(), "Page 1 of 4");
    // A start beyond the pages draws the last one; without pages nothing is drawn.
    EXPECT_EQ(WelcomeCardState(4, 9).shownPage(), 3);
    EXPECT_EQ(WelcomeCardState(0).shownPage(), -1);
}

TEST(AppVersionTitle, MissingPartsLeaveTheRest) {
    EXPECT_EQ(appVersionTitle("1.2", "34"), "EEG Nevoscan 1.2 (34)");
    EXPECT_EQ(appVersionTitle("1.2.0", ""), "EEG Nevoscan 1.2.0");
    // An empty version still leaves the space on either side of it, hence the two spaces before
    // the bracket.
    EXPECT_EQ(appVersionTitle("", "7"), "EEG Nevoscan  (7)");
}

}  // namespace
}  // namespace nevo::app

#include "app/WelcomePictures.h"

namespace nevo::app {
namespace {

namespace wp = welcome_pictures;

TEST(WelcomePictures, SpectrumShrinksToFitAndNeverGrows) {
    // 171 by 105 is half of 342 by 210, so the picture fills the area and both offsets are zero.
    const auto half = wp::spectrumPlacement(171, 105);
    EXPECT_DOUBLE_EQ(half.scale, 0.5);
    EXPECT_DOUBLE_EQ(half.dx, 0);
    EXPECT_DOUBLE_EQ(half.dy, 0);
    // Height is the tighter limit here: 200 / 210 is about 0.95 while 660 / 342 is about 1.93. The
    // width left over is split evenly, about 167 on each side.
    const auto large = wp::spectrumPlacement(660, 200);
    EXPECT_DOUBLE_EQ(large.scale, 200.0 / 210);
    EXPECT_DOUBLE_EQ(large.dx, (660 - 342 * large.scale) / 2);
    // Both ratios exceed 1, so the scale stops at 1 and the picture is centred: (1000 - 342) / 2 =
    // 329 and (500 - 210) / 2 = 145.
    const auto roomy = wp::spectrumPlacement(1000, 500);
    EXPECT_DOUBLE_EQ(roomy.scale, 1);
    EXPECT_DOUBLE_EQ(roomy.dx, 329);
    EXPECT_DOUBLE_EQ(roomy.dy, 145);
}

TEST(WelcomePictures, TracesAreTheSameEveryTimeWithTheirColoursAndOpacities) {
    const auto first = wp::traces(660, 200);
    const auto second = wp::traces(660, 200);
    ASSERT_EQ(first.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(first[i].points.size(), second[i].points.size());
        for (std::size_t k = 0; k < first[i].points.size(); ++k) {
            // Compared exactly, without a tolerance, so the traces can't depend on anything that
            // varies between calls.
            EXPECT_EQ(first[i].points[k].x, second[i].points[k].x);
            EXPECT_EQ(first[i].points[k].y, second[i].points[k].y);
        }
    }
    EXPECT_EQ(first[0].points.size(), 441u);  // x = 0, 1.5, ..., 660
    EXPECT_EQ(first[0].colorIndex, 0);
    EXPECT_DOUBLE_EQ(first[0].opacity, 1.0);
    // The fourth trace takes the first colour again, while the opacity keeps falling by 0.09 a
    // trace: 1 - 3 * 0.09 = 0.73.
    EXPECT_EQ(first[3].colorIndex, 0);
    EXPECT_NEAR(first[3].opacity, 0.73, 1e-12);
    EXPECT_NEAR(first[4].opacity, 0.64, 1e-12);
    // Each trace stays about its own row.
    const double row = 200 / 5.4;
    // A row is about 37 high, so trace 0 keeps within about 22 of y = 26 and trace 4 within 22 of
    // y = 174, which keeps both inside the height of 200.
    for (int i = 0; i < 5; ++i)
        for (const auto& p : first[i].points) EXPECT_NEAR(p.y, row * (i + 0.7), row * 0.6);
    EXPECT_TRUE(wp::traces(-1, 200).empty());
}

}  // namespace
}  // namespace nevo::app
