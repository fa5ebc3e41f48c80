// The kit's layout maths: control chrome and opacities, panel fields, channel chips and grids,
// information notes, group stacks, list pages and sheet sizes.

#include <gtest/gtest.h>

#include "model/edf/EDFHeader.h"
#include "kit/KitControlMetrics.h"
#include "kit/KitInfoNotes.h"
#include "kit/KitSheetSize.h"

namespace nevo::kit {
namespace {

// The panel flag matters only for a button that is not compact: it turns 13 medium with padding 9
// into 13 semibold with padding 12. Compact buttons look the same inside and outside a panel.
TEST(KitChrome, FontPaddingRadiusAndGroundByPlacement) {
    using W = FontWeight;
    struct Row {
        bool compact, isButton, inPanel;
        Font font;
        double padding, radius;
    };
    const Row rows[] = {
        {true, true, false, {12, W::semibold}, 9, 7}, {true, true, true, {12, W::semibold}, 9, 7},
        {true, false, true, {12.5, W::medium}, 8, 6}, {false, true, true, {13, W::semibold}, 12, 7},
        {false, true, false, {13, W::medium}, 9, 7},  {false, false, true, {13, W::medium}, 9, 7},
    };
    for (const auto& row : rows) {
        // The second argument is the environment: an optional height, then compact, then in a
        // panel. With no height given, each row must come out at 28.
        const auto m = controlChrome({.isButton = row.isButton}, {std::nullopt, row.compact, row.inPanel});
        SCOPED_TRACE(testing::Message() << row.compact << row.isButton << row.inPanel);
        EXPECT_EQ(m.font, row.font);
        EXPECT_EQ(m.horizontalPadding, row.padding);
        EXPECT_EQ(m.cornerRadius, row.radius);
        EXPECT_EQ(m.height, 28);
    }
    // A given padding wins; the environment's height is the chrome's height.
    EXPECT_EQ(
        controlChrome({.horizontalPadding = 4, .isButton = true}, {24.0, true, false}).horizontalPadding, 4);
    EXPECT_EQ(controlChrome({.isButton = true}, {24.0, true, false}).height, 24);

    // Filled (on or prominent) draws no border and accent-foreground text; quiet is secondary.
    const auto on = controlChrome({.isOn = true, .isQuiet = true}, {});
    // This control is both on and quiet. On wins, so its text takes the accent foreground and not
    // the secondary colour.
    EXPECT_TRUE(on.isFilled);
    EXPECT_EQ(on.borderWidth, 0);
    EXPECT_EQ(on.foreground, ChromeForeground::accentForeground);
    EXPECT_EQ(controlChrome({.isProminent = true}, {}).borderWidth, 0);
    const auto quiet = controlChrome({.isQuiet = true}, {});
    EXPECT_FALSE(quiet.isFilled);
    EXPECT_EQ(quiet.borderWidth, 1);
    EXPECT_EQ(quiet.foreground, ChromeForeground::secondaryText);
    EXPECT_EQ(controlChrome({}, {}).foreground, ChromeForeground::text);
}

TEST(KitChrome, OpacitiesAndMinimumWidths) {
    // The arguments are enabled, then pressed. Disabled is decided first, which is why pressing
    // leaves 0.45 as it is.
    EXPECT_EQ(buttonOpacity(false, false), 0.45);
    EXPECT_EQ(buttonOpacity(false, true), 0.45);  // disabled never dims further when pressed
    EXPECT_EQ(buttonOpacity(true, true), 0.72);
    EXPECT_EQ(buttonOpacity(true, false), 1);
    EXPECT_EQ(segmentOpacity(false, true), 0.4);
    EXPECT_EQ(segmentOpacity(true, true), 0.6);
    EXPECT_EQ(barIconOpacity(true), 0.6);
    EXPECT_EQ(switchOpacity(false), 0.5);
    // The minimum follows the control height: height + 4 without the flag (28 gives 32, 24 gives
    // 28) and height - 2 with it (28 gives 26).
    EXPECT_EQ(segmentMinimumWidth(28, false), 32);
    EXPECT_EQ(segmentMinimumWidth(28, true), 26);
    EXPECT_EQ(segmentMinimumWidth(24, false), 28);
    EXPECT_EQ(barIconMinimumWidth(28), 30);
    // The knob travels 14 pt between off and on.
    EXPECT_EQ(switchKnobX(false), 2);
    EXPECT_EQ(switchKnobX(true), 16);
}

// A given height counts only for a single line inside a row, where 24 replaces the default 28.
// Outside a row, or with several lines, the minimum is 30 whatever was given. Several lines also
// add 7 pt of vertical padding and align the text to the top.
TEST(KitPanelField, MinimumHeightByRowAndLines) {
    struct Row {
        bool inRow;
        int lines;
        std::optional<double> height;
        double minimum, font, padding;
        bool top;
    };
    const Row rows[] = {
        {false, 1, std::nullopt, 30, 13, 0, false}, {false, 5, std::nullopt, 30, 13, 7, true},
        {false, 1, 24.0, 30, 13, 0, false},         {true, 1, std::nullopt, 28, 12.5, 0, false},
        {true, 1, 24.0, 24, 12.5, 0, false},        {true, 3, 24.0, 30, 12.5, 7, true},
    };
    for (const auto& row : rows) {
        const auto m = panelField(row.inRow, row.lines, row.height);
        SCOPED_TRACE(testing::Message() << row.inRow << " " << row.lines);
        EXPECT_EQ(m.minimumHeight, row.minimum);
        EXPECT_EQ(m.fontSize, row.font);
        EXPECT_EQ(m.verticalPadding, row.padding);
        EXPECT_EQ(m.alignsTop, row.top);
    }
}

TEST(KitChannelGrid, ColumnsAndTickBox) {
    // A gap of 5 belongs to each column, and the width gains one gap because the last column needs
    // none: (600 + 5) / (80 + 5) = 7.1, so 7 fit. The third argument caps the result, as the next
    // line shows with 4.
    EXPECT_EQ(channelGridColumns(600, 80, 8), 7);  // floor(605 / 85)
    EXPECT_EQ(channelGridColumns(600, 80, 4), 4);
    // 45 / 85 rounds down to 0, which is raised to 1 so that a caller can divide by the column
    // count.
    EXPECT_EQ(channelGridColumns(40, 80, 8), 1);
    EXPECT_EQ(channelGridColumns(0, 80, 6), 6);  // not measured yet
    // A column width of 0 also returns the cap, before any division by it.
    EXPECT_EQ(channelGridColumns(600, 0, 6), 6);
    EXPECT_EQ(channelGridColumns(600, 80, 0), 1);
    EXPECT_DOUBLE_EQ(tickBoxCornerRadius(12), 12 * 3.5 / 13);
    EXPECT_DOUBLE_EQ(tickBoxCornerRadius(13), 3.5);
    EXPECT_DOUBLE_EQ(tickBoxLineWidth(12), 1.5);
    // The line does not shrink in proportion to the box: scaling 1.5 from 12 pt down to 10 pt
    // would give 1.25, not 1.4.
    EXPECT_DOUBLE_EQ(tickBoxLineWidth(10), 1.4);
    // The two fonts, 12 and 11.5 semibold, are those the column width test below expects labels to
    // be measured in. If they drifted apart, columns would be sized for another text than the one
    // drawn.
    EXPECT_EQ(channelChip(true), (ChannelChipMetrics{13, 6, {12, FontWeight::semibold}, 8, 30}));
    EXPECT_EQ(channelChip(false), (ChannelChipMetrics{12, 5, {11.5, FontWeight::semibold}, 6, 24}));
}

TEST(KitChannelGrid, ColumnWidthFromMeasuredTexts) {
    // A measurer that reports 1 pt per character at 10 pt, scaled with the font size, and records
    // the fonts it was asked for.
    std::vector<Font> asked;
    // The lambda holds a reference to the list of fonts, so the list has to outlive it.
    // Multiplying before dividing keeps 20 characters at 11.5 pt at exactly 23, so rounding up
    // cannot push the result to 54.
    const TextMeasurer measure = [&](std::string_view text, const Font& font) {
        asked.push_back(font);
        return static_cast<double>(text.size()) * font.size / 10;
    };
    // Without labels the width is the lower bound, 48. The next line meets the upper bound: 30 +
    // 400 * 1.15 = 490 is lowered to 190.
    EXPECT_EQ(channelGridColumnWidth({}, {}, measure), 48);
    EXPECT_EQ(channelGridColumnWidth({std::string(400, 'x')}, {}, measure), 190);
    // 30 + 3 * 1.15 = 33.45 -> 34, raised to 48.
    EXPECT_EQ(channelGridColumnWidth({"Fp1"}, {}, measure), 48);
    // 30 + 20 * 1.15 = 53 -> 53.
    EXPECT_EQ(channelGridColumnWidth({std::string(20, 'x')}, {}, measure), 53);
    // Stops the test here if nothing was measured, because back() on an empty vector is undefined.
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), (Font{11.5, FontWeight::semibold}));
    // Any detail: labels at 12 pt, 36 pt extra; a detail wider than every label sets the width.
    asked.clear();
    // The list was cleared first, so its front is the first font of this call: labels are measured
    // before details. The label gives 20 * 1.2 = 24 and the detail 1, so the label sets the width.
    EXPECT_EQ(channelGridColumnWidth({std::string(20, 'x')}, {"1"}, measure), 36 + 24);
    EXPECT_EQ(asked.front(), (Font{12, FontWeight::semibold}));
    EXPECT_EQ(asked.back(), (Font{10, FontWeight::medium}));
    // The detail measures 50 at 10 pt against 1.2 for the label, so it decides: 86 in all.
    EXPECT_EQ(channelGridColumnWidth({"A"}, {std::string(50, 'x')}, measure), 36 + 50);
}

TEST(KitInfoNotes, EmittingAndCombining) {
    // Without text there is no note, even when an id is given.
    EXPECT_FALSE(infoNote("", std::nullopt));
    EXPECT_FALSE(infoNote("", std::string("id")));
    // A note without an id uses its text as the id, so two such notes with equal text count as one
    // when combined.
    EXPECT_EQ(infoNote("Text", std::nullopt), (KitInfoNote{"Text", "Text"}));
    EXPECT_EQ(infoNote("Text", std::string("key")), (KitInfoNote{"key", "Text"}));

    // Notes are matched by id, not by text. The first text for an id stays and keeps its place,
    // and a new id goes to the end, so combining in another order gives another list.
    std::vector<KitInfoNote> combined;
    combineNotes(combined, {{"a", "first"}, {"b", "second"}});
    combineNotes(combined, {{"a", "later a"}, {"c", "third"}, {"b", "later b"}});
    EXPECT_EQ(combined, (std::vector<KitInfoNote>{{"a", "first"}, {"b", "second"}, {"c", "third"}}));

    EXPECT_EQ(infoMarkLabel(""), "Information");
    EXPECT_EQ(infoMarkLabel("Filters"), "About Filters");
    // The texts are joined by single spaces in list order, using the list built above.
    EXPECT_EQ(infoMarkValue(combined), "first second third");
}

TEST(KitInfoNotes, VisibleReasonsWarningLinesAndPanelNotes) {
    EXPECT_EQ(enums::parse<KitVisibleReason>("summary"), KitVisibleReason::summary);
    // Parsing is case-sensitive, and an unknown name gives an empty result.
    EXPECT_FALSE(enums::parse<KitVisibleReason>("Summary"));
    EXPECT_TRUE(showsAsWarningLine(KitVisibleReason::warning));
    EXPECT_TRUE(showsAsWarningLine(KitVisibleReason::error));
    EXPECT_FALSE(showsAsWarningLine(KitVisibleReason::emptyState));

    EXPECT_EQ(warningLineSymbol(true, std::nullopt), "xmark.octagon");
    EXPECT_EQ(warningLineSymbol(false, std::nullopt), "exclamationmark.triangle");
    // A given symbol replaces the default one. A given spoken text likewise replaces the whole
    // sentence, prefix included.
    EXPECT_EQ(warningLineSymbol(false, std::string("bolt")), "bolt");
    EXPECT_EQ(warningLineSpokenText("Low battery", false, std::nullopt), "Warning: Low battery");
    EXPECT_EQ(warningLineSpokenText("Disk full", true, std::nullopt), "Error: Disk full");
    EXPECT_EQ(warningLineSpokenText("Disk full", true, std::string("Only this")), "Only this");

    // Only a neutral note without a reason goes without a box; either another tone or any reason,
    // even a plain statement, is enough to draw one.
    EXPECT_FALSE(panelNoteDrawsBox(PanelNoteTone::neutral, std::nullopt));
    EXPECT_TRUE(panelNoteDrawsBox(PanelNoteTone::neutral, KitVisibleReason::statement));
    EXPECT_TRUE(panelNoteDrawsBox(PanelNoteTone::caution, std::nullopt));
    // The colon appears only when both parts have text, so an empty title behaves like no title.
    EXPECT_EQ(foldedPanelNoteText(std::string("Title"), "Text"), "Title: Text");
    EXPECT_EQ(foldedPanelNoteText(std::string("Title"), ""), "Title");
    EXPECT_EQ(foldedPanelNoteText(std::nullopt, "Text"), "Text");
    EXPECT_EQ(foldedPanelNoteText(std::string(""), "Text"), "Text");
    EXPECT_EQ(foldedPanelNoteText(std::nullopt, ""), "");
}

// Each item is a height and whether it only emits. An emitter is placed where the next block would
// start, but the gap before it counts only if a real block follows: after the 40 pt block the
// emitters sit at 48 while the total stays 40. In the second stack the gap is used once: 30 + 6 +
// 20 = 56.
TEST(KitGroupStack, EmittersTakeNoRoomAndAddNoSpacing) {
    EXPECT_EQ(groupStackLayout({}, 8).height, 0);
    const auto one = groupStackLayout({{0, true}, {40, false}, {0, true}, {0, true}}, 8);
    EXPECT_EQ(one.height, 40);
    EXPECT_EQ(one.y, (std::vector<double>{0, 0, 48, 48}));
    const auto two = groupStackLayout({{30, false}, {0, true}, {0, true}, {20, false}}, 6);
    EXPECT_EQ(two.height, 56);
    EXPECT_EQ(two.y, (std::vector<double>{0, 36, 36, 36}));
}

// A width of 0 means not measured yet and counts as wide, so a wide page does not start out
// narrow. The limit of 700 itself is wide.
TEST(KitListPage, WideBeforeMeasuringAndFrom700) {
    EXPECT_TRUE(listPageIsWide(0));
    EXPECT_TRUE(listPageIsWide(700));
    EXPECT_FALSE(listPageIsWide(699));
    EXPECT_FALSE(listPageIsWide(320));
}

TEST(KitSheetSize, PresetsShrinkToTheWindowAllowance) {
    using S = MacSheetSizeClass;
    struct Row {
        MacSheetSize size;
        SheetExtent window;
        SheetExtent want;
    };
    // A 1000 x 700 window allows 880 x 604, which is 120 and 96 less. Each side takes the smaller
    // of its wanted size and that allowance, so the sides shrink independently.
    const Row rows[] = {
        {MacSheetSize::of(S::wide), {0, 0}, {1160, 740}},    // not laid out yet
        {MacSheetSize::of(S::wide), {800, 0}, {1160, 740}},  // one side still 0
        {MacSheetSize::of(S::wide), {1000, 700}, {880, 604}},
        {MacSheetSize::of(S::compact), {1000, 700}, {520, 400}},
        {MacSheetSize::of(S::large), {500, 450}, {480, 400}},  // allowance never below 480 x 400
        {MacSheetSize::of(S::small), {300, 200}, {480, 400}},
        {MacSheetSize::of(S::files), {2000, 1200}, {600, 452}},
        {MacSheetSize::customSize(900, 900), {1000, 700}, {880, 604}},
        {MacSheetSize::customSize(300, 200), {1000, 700}, {300, 200}},  // never enlarged
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.window.width << "x" << row.window.height);
        EXPECT_EQ(sheetFrame(row.size, row.window), row.want);
    }
    const std::pair<S, SheetExtent> presets[] = {
        {S::regular, {620, 640}}, {S::large, {760, 700}}, {S::page, {980, 740}},    {S::wide, {1160, 740}},
        {S::dialog, {740, 500}},  {S::small, {560, 500}}, {S::compact, {520, 400}}, {S::files, {600, 452}},
    };
    // A new size class without a row in this table fails here, before the loop.
    ASSERT_EQ(std::size(presets), enums::allCases<S>().size());
    for (const auto& [c, extent] : presets) EXPECT_EQ(resolve(MacSheetSize::of(c)), extent) << toRaw(c);
}

TEST(KitSheetSize, ChannelsSheetFollowsTheCalibratedChannels) {
    // The heights fit rows of five channels at 37 pt over a fixed 236: 19 channels make 4 rows,
    // 148 + 236 = 384, and 32 make 7 rows, 259 + 236 = 495. The result is then held between 400
    // and 640.
    EXPECT_EQ(resolve(channelsSheetSize(19)), (SheetExtent{620, 400}));  // 384 raised to 400
    EXPECT_EQ(resolve(channelsSheetSize(32)), (SheetExtent{620, 495}));
    EXPECT_EQ(resolve(channelsSheetSize(64)), (SheetExtent{620, 640}));  // 717 lowered to 640
    EXPECT_EQ(resolve(channelsSheetSize(0)), (SheetExtent{620, 400}));   // at least one

    EDFHeader header;
    EDFChannel good;
    good.physicalMin = -100;
    good.physicalMax = 100;
    good.digitalMin = -32768;
    good.digitalMax = 32767;
    EDFChannel annotation = good;
    annotation.isAnnotationChannel = true;
    // Equal physical limits leave no range to scale samples to, so this channel does not count.
    EDFChannel flat = good;
    flat.physicalMax = flat.physicalMin;
    EDFChannel outOfRange = good;
    outOfRange.digitalMax = 40000;  // beyond a 2-byte sample
    EDFChannel wide = outOfRange;
    wide.bytesPerSample = 3;  // fits a 3-byte sample
    header.channels = {good, annotation, flat, outOfRange, wide, good};
    // The two good channels and the 3-byte one count. The annotation channel has valid ranges and
    // is left out for its kind alone.
    EXPECT_EQ(calibratedSignalCount(header), 3);
}

}  // namespace
}  // namespace nevo::kit
