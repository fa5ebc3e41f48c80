/*
 * Pins the small pure rules behind the kit's views: short dates, pane and segment sizes, stepper
 * limits, export texts, note lists, navigation chrome and release tags. Inputs such as the current
 * time, the locale and the running version are passed in, so results do not depend on the clock.
 * Most rules are tables of cases around a threshold. NavigationPlaceReport is the exception that
 * keeps state: its answers depend on the order of the calls.
 */
#include "kit/KitLayout.h"
#include "kit/MarkNotes.h"
#include "kit/ReleaseTag.h"
#include "kit/ShortDate.h"

#include <gtest/gtest.h>

namespace nevo::kit {
namespace {

// The civil time is read as UTC. The result is dereferenced unchecked, so pass only dates that
// exist.
Timestamp at(int y, int mo, int d, int h, int mi) {
    return *Timestamp::fromCivil(y, mo, d, h, mi, 0);
}

TEST(ShortDateTest, ThisYearShowsTheTimeOtherYearsTheYear) {
    const Timestamp now = at(2026, 6, 15, 12, 0);
    // ICU writes a narrow no-break space before the day period in US English.
    EXPECT_EQ(workspaceShortDate(at(2026, 3, 5, 14, 7), now, "en_US", "UTC"), "Mar 5, 2:07\u202FPM");
    EXPECT_EQ(workspaceShortDate(at(2024, 3, 5, 14, 7), now, "en_US", "UTC"), "Mar 5, 2024");
    // Less than six months before now, yet the year is shown: the calendar year decides, not the
    // age.
    EXPECT_EQ(workspaceShortDate(at(2025, 12, 31, 23, 0), now, "en_US", "UTC"), "Dec 31, 2025");
    EXPECT_EQ(workspaceShortDate(at(2026, 1, 1, 0, 30), now, "en_US", "UTC"), "Jan 1, 12:30\u202FAM");
    // The year is the user's: 23:30 UTC on 31 December is already next year in Berlin.
    EXPECT_EQ(workspaceShortDate(at(2025, 12, 31, 23, 30), now, "de_DE", "Europe/Berlin"), "1. Jan., 00:30");
    EXPECT_EQ(workspaceShortDate(at(2024, 3, 5, 14, 7), now, "de_DE", "Europe/Berlin"), "5. März 2024");
}

TEST(KitLayoutTest, ReaderPanes) {
    struct Case {
        double w, h, listWidth;
        ReaderPanesLayout layout;
    };
    // From a width of 560 the panes stand side by side, and the list gets the smaller of its
    // wanted width and 0.42 of the whole: 560 * 0.42 = 235.2, while 600 allows 252 and keeps 240.
    // Below that they stack, and the list takes 0.4 of the height held between 150 and 300: 500
    // gives 200, 1000 is lowered to 300. The lower bound holds even in a height of 100.
    const std::vector<Case> cases = {
        {600, 800, 240, {true, 240, 0}},    {560, 800, 240, {true, 235.2, 0}},
        {559.5, 300, 240, {false, 0, 150}}, {400, 500, 240, {false, 0, 200}},
        {400, 1000, 240, {false, 0, 300}},  {400, 100, 240, {false, 0, 150}},
    };
    for (const Case& c : cases) {
        const ReaderPanesLayout l = readerPanesLayout(c.w, c.h, c.listWidth);
        EXPECT_EQ(l.sideBySide, c.layout.sideBySide) << c.w;
        EXPECT_DOUBLE_EQ(l.listWidth, c.layout.listWidth) << c.w;
        EXPECT_DOUBLE_EQ(l.listHeight, c.layout.listHeight) << c.w;
    }
}

TEST(KitLayoutTest, PanelColumnsAndTableAndDetail) {
    // The two columns add up to one less than the width, 332 + 667 = 999, which leaves 1 pt
    // between them. With the flag set the first column is exactly the 300 passed in.
    EXPECT_EQ(panelColumnsLayout(1000, 300, false, 400), (PanelColumnsLayout{true, 332, 667}));
    // In a narrower space the first column stops at half the width, 250, below the 300 asked for.
    EXPECT_EQ(panelColumnsLayout(500, 300, false, 400), (PanelColumnsLayout{true, 250, 249}));
    EXPECT_EQ(panelColumnsLayout(1000, 300, true, 400), (PanelColumnsLayout{true, 300, 699}));
    EXPECT_TRUE(panelColumnsLayout(400, 300, false, 400).sideBySide);
    EXPECT_FALSE(panelColumnsLayout(399, 300, false, 400).sideBySide);
    EXPECT_TRUE(tableAndDetailSideBySide(700, 700));
    EXPECT_FALSE(tableAndDetailSideBySide(699.5, 700));
    // A width of 0 stands for not measured and counts as wide, as on the list page.
    EXPECT_TRUE(createCardIsWide(0));
    EXPECT_TRUE(createCardIsWide(460));
    EXPECT_FALSE(createCardIsWide(459));
}

// Each result is the larger of the label and segmentMinimumWidth, plus 4. For a label of 10 at
// height 28 the minimum is 32, so 36; a label of 60 gives 64.
TEST(KitLayoutTest, SegmentWidths) {
    EXPECT_DOUBLE_EQ(segmentWidth(0, 28, true), 30);
    EXPECT_DOUBLE_EQ(segmentWidth(0, 24, true), 26);
    EXPECT_DOUBLE_EQ(segmentWidth(10, 28, false), 36);  // the stepper's minus and plus
    EXPECT_DOUBLE_EQ(segmentWidth(10, 24, false), 32);
    EXPECT_DOUBLE_EQ(segmentWidth(60, 28, false), 64);  // a label wider than the minimum
}

// Each direction is limited only at the end it moves towards. From 2 with step 2, minus would
// reach 0 and stops at 1. From 1.25 with step 0.5 the results are 0.75 and 1.75, not snapped to
// multiples of the step.
TEST(KitLayoutTest, StepperClampsWithoutRounding) {
    struct Case {
        double value, lower, upper, step, less, more;
        bool canLess, canMore;
    };
    const std::vector<Case> cases = {
        {9, 1, 10, 2, 7, 10, true, true},
        {2, 1, 10, 2, 1, 4, true, true},
        {1, 1, 10, 2, 1, 3, false, true},
        {10, 1, 10, 2, 8, 10, true, false},
        {1.25, 0, 10, 0.5, 0.75, 1.75, true, true},
        {14, 1, 10, 2, 12, 10, true, false},  // above the range: minus may stay above it
        {-3, 1, 10, 2, 1, -1, false, true},   // below the range: plus adds one step
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(stepperDecreased(c.value, c.lower, c.step), c.less) << c.value;
        EXPECT_DOUBLE_EQ(stepperIncreased(c.value, c.upper, c.step), c.more) << c.value;
        EXPECT_EQ(stepperCanDecrease(c.value, c.lower), c.canLess) << c.value;
        EXPECT_EQ(stepperCanIncrease(c.value, c.upper), c.canMore) << c.value;
    }
}

TEST(KitLayoutTest, ExportResultNamesTheLastComponent) {
    EXPECT_EQ(exportResultFileName("/data/exports/Spectrum figure.png"), "Spectrum figure.png");
    // A bundle is a folder, so its path may end in a slash; the slash is dropped first, or the
    // name would come out empty.
    EXPECT_EQ(exportResultFileName("/data/exports/Handoff bundle/"), "Handoff bundle");
    EXPECT_EQ(exportResultFileName("plain.csv"), "plain.csv");
    // Where the file is now: the app's storage until a Save As copied it, then the copy.
    EXPECT_EQ(exportResultPlace(""),
              "Kept in EEG Nevoscan\u2019s export storage. Show in Folder opens its folder.");
    EXPECT_EQ(
        exportResultPlace("/home/ana/Documents/figure.pdf"),
        "Copy saved to /home/ana/Documents/figure.pdf. The original stays in EEG Nevoscan\u2019s export "
        "storage.");
}

TEST(MarkNotesTest, HostsListTheirOwnNoteFirst) {
    const std::vector<MarkNote> handed = {{"a", "Same"}, {"b", "Other"}, {"c", "Same"}};
    EXPECT_TRUE(headingMarkNotes(std::nullopt, {}).empty());
    EXPECT_TRUE(headingMarkNotes(std::string(), {}).empty());
    // The host's own note uses its text as its id and goes first. Handed notes are passed on
    // unfiltered, so "Same" appears three times under different ids.
    EXPECT_EQ(headingMarkNotes(std::string("Same"), handed),
              (std::vector<MarkNote>{{"Same", "Same"}, {"a", "Same"}, {"b", "Other"}, {"c", "Same"}}));
    // Column pages and group titles drop notes repeating a listed text; the first wins.
    EXPECT_EQ(distinctMarkNotes("title", std::string("Same"), handed),
              (std::vector<MarkNote>{{"title", "Same"}, {"b", "Other"}}));
    EXPECT_EQ(distinctMarkNotes("page", std::nullopt, handed),
              (std::vector<MarkNote>{{"a", "Same"}, {"b", "Other"}}));
    EXPECT_TRUE(distinctMarkNotes("page", std::string(), {}).empty());
}

TEST(MarkNotesTest, PlacesAreReportedOncePerChange) {
    EXPECT_EQ(navigationPlace(true, 0), NavigationPlace::root);
    EXPECT_EQ(navigationPlace(true, 1), NavigationPlace::pushed);
    EXPECT_EQ(navigationPlace(false, 0), NavigationPlace::standalone);
    // A negative depth is not a valid stack position, so it is treated as being outside a stack.
    EXPECT_EQ(navigationPlace(true, -1), NavigationPlace::standalone);
    NavigationPlaceReport report;
    // The report remembers the last place and returns a value only when it changes. These calls
    // build on each other, so their order matters.
    EXPECT_EQ(report.report(NavigationPlace::root), NavigationPlace::root);
    EXPECT_EQ(report.report(NavigationPlace::root), std::nullopt);  // back in the same place
    EXPECT_EQ(report.report(NavigationPlace::pushed), NavigationPlace::pushed);
    EXPECT_EQ(report.reported(), NavigationPlace::pushed);
}

TEST(MarkNotesTest, ColumnPageWayBack) {
    using P = NavigationPlace;
    using B = ColumnBackKind;
    struct Case {
        bool presented;
        std::optional<P> place;
        bool backTitle, columnBack;
        ColumnPageChrome chrome;
    };
    // The result is the kind of way back, then whether a close button shows. A presented page
    // ignores the column's own way back: it closes at the root or standing alone, and when pushed
    // goes back only if there is a back title. While its place is unknown it shows neither. A page
    // that is not presented uses the column's way back, if there is one, whatever its place.
    const std::vector<Case> cases = {
        {true, P::pushed, true, false, {B::dismiss, false}},
        {true, P::root, true, true, {B::none, true}},  // the root of a sheet closes
        {true, P::standalone, false, false, {B::none, true}},
        {true, P::pushed, false, true, {B::none, false}},
        {true, std::nullopt, true, true, {B::none, false}},  // place not known yet
        {false, std::nullopt, true, true, {B::columnBack, false}},
        {false, P::pushed, true, false, {B::none, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(columnPageChrome(c.presented, c.place, c.backTitle, c.columnBack), c.chrome)
            << c.presented << c.backTitle << c.columnBack;
    }
}

TEST(ReleaseTagTest, NewOlderNewerAndNone) {
    using K = ReleaseTagKind;
    struct Case {
        std::optional<std::string> addedIn;
        std::string running;
        ReleaseTag tag;
    };
    // Only the first two parts of a version count, so 1.4.7 is new in 1.4.2. An older version is
    // shown in its short form, and a later one gets no tag. Parts compare as numbers: 1.9 is older
    // than 1.10, though as text it would sort after it.
    const std::vector<Case> cases = {
        {"1.4", "1.4.2", {K::isNew, ""}},
        {"1.4.7", "1.4.2", {K::isNew, ""}},
        {"1.3", "1.4.2", {K::version, "1.3"}},
        {"1", "1.4.2", {K::version, "1.0"}},
        {"1.5", "1.4.2", {K::none, ""}},
        {std::nullopt, "1.4.2", {K::none, ""}},
        {"1.9", "1.10", {K::version, "1.9"}},
        {"1.10", "1.9", {K::none, ""}},
        {"1.3", "", {K::none, ""}},
        {" 1 . 3 ", "1.4", {K::version, "1.3"}},
        {"", "1.4", {K::none, ""}},
        {".5", "1.4", {K::none, ""}},
        {"2", "2", {K::isNew, ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(releaseTag(c.addedIn, c.running), c.tag) << c.addedIn.value_or("-");
    EXPECT_EQ(normalizedReleaseVersion("1.3.2"), "1.3");
    // A part that is not a number compares as 0, and in the next line an empty part between two
    // dots is skipped.
    EXPECT_EQ(compareReleaseVersions("1.x", "1.0"), 0);
    EXPECT_EQ(compareReleaseVersions("1..3", "1.3"), 0);
    EXPECT_LT(compareReleaseVersions("1..3", "1.4"), 0);
    EXPECT_EQ(compareReleaseVersions("1.2", "1.2.0"), 0);
    EXPECT_EQ(normalizedReleaseVersion("2."), "2.");
    // Blanks are removed anywhere in the text, including the tab and the two-byte no-break space.
    EXPECT_EQ(normalizedReleaseVersion("\t2\xC2\xA0. 3 "), "2.3");
    // Line breaks are not blanks: they stay, so the tag is another text than the version.
    EXPECT_EQ(normalizedReleaseVersion("1.4\n"), "1.4\n");
    EXPECT_NE(releaseTag(std::string("1.4\n"), "1.4").kind, ReleaseTagKind::isNew);
    // New requires equal text after normalizing. 01.4 has the same numbers as 1.4 but another
    // text, so it is neither new nor older and gets no tag.
    EXPECT_EQ(releaseTag(std::string("01.4"), "1.4").kind, ReleaseTagKind::none);
}

}  // namespace
}  // namespace nevo::kit
