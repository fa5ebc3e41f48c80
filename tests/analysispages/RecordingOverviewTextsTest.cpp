// The Recording Overview page's texts and its row image store.

#include "analysispages/RecordingOverviewImageStore.h"
#include "analysispages/RecordingOverviewPanel.h"
#include "analysispages/RecordingOverviewTexts.h"

#include <gtest/gtest.h>

#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"

namespace nevo::analysispages {
namespace {

using namespace overview;

// Fixed limits of 0 and 10 dB spare the tests from setting them. A row without a channel index
// stands for a summary, either the average or a group.
RecordingOverviewRow row(std::string id, RecordingOverviewRowKind kind,
                         std::optional<std::int64_t> channel = {}) {
    RecordingOverviewRow r;
    // The label takes its copy before the next line moves the string away; in the other order it
    // would be read from a moved-from string.
    r.label = id;
    r.id = std::move(id);
    r.kind = kind;
    r.channelIndex = channel;
    r.lowerDB = 0;
    r.upperDB = 10;
    return r;
}

// Builds an analysis whose parts agree in size: one average row, then the channel rows c0, c1 and
// so on, over columns of 60 s each. Column 1 gets no windows while the others get 29, so an
// analysis of two or more columns has one without data.
RecordingOverviewAnalysis analysisWith(std::size_t channels, std::size_t columns) {
    RecordingOverviewAnalysis a;
    a.parameters.grouping = "none";
    a.parameters.duration = 60.0 * static_cast<double>(columns);
    a.rows.push_back(row("average", RecordingOverviewRowKind::average));
    for (std::size_t c = 0; c < channels; ++c)
        a.rows.push_back(row("c" + std::to_string(c), RecordingOverviewRowKind::channel, c));
    for (std::size_t c = 0; c < columns; ++c)
        a.columns.push_back(
            {60.0 * static_cast<double>(c), 60.0 * static_cast<double>(c + 1), c == 1 ? 0 : 29});
    a.frequencies = {1, 2};
    // The grid holds rows times columns times two frequencies, so it must be sized after the rows
    // are in. With 3 channels and 2 columns that is 4 x 2 x 2 = 16 values.
    a.power.values.assign(a.rows.size() * columns * 2, 3.0f);
    a.sharedLowerDB = 0;
    a.sharedUpperDB = 10;
    return a;
}

// Small deviations still count as the full recording: a start of 0.04 s and an end of 99.60 s
// pass, while a start of 0.06 s or an end of 99.4 s gives the explicit range. Times round to whole
// seconds, so 99.56 s reads 01:40 and 99.4 s reads 01:39.
TEST(RecordingOverviewTexts, HeadlineRangeAndRows) {
    auto a = analysisWith(3, 2);
    struct Case {
        double start, duration;
        const char* grouping;
        std::vector<std::string> summaryIds;
        std::string headline;
    };
    // The recording lasts 100 s.
    const Case cases[] = {
        {0.04, 99.56, "none", {"average"}, "Full recording, 01:40, average of 3 channels"},
        {0.06, 99.94, "none", {"average"}, "00:00 to 01:40, 01:40, average of 3 channels"},
        {0, 99.4, "none", {"average"}, "00:00 to 01:39, 01:39, average of 3 channels"},
        {0,
         100,
         "hemisphere",
         {"left", "right", "midline"},
         "Full recording, 01:40, left, right and midline"},
        {0, 100, "hemisphere", {"left", "right"}, "Full recording, 01:40, left and right hemisphere"},
        {0, 100, "shaft", {"A"}, "Full recording, 01:40, 1 electrode shaft"},
        {0, 100, "shaft", {"A", "B"}, "Full recording, 01:40, 2 electrode shafts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headline);
        auto b = a;
        b.parameters.startTime = c.start;
        b.parameters.duration = c.duration;
        b.parameters.grouping = c.grouping;
        // The fixture's average row makes way for the summary rows of the case. Inserting them at
        // the front in reverse leaves them in the listed order, ahead of the channels. They carry
        // the group kind even where grouping is "none", and the headline must still speak of an
        // average there.
        b.rows.erase(b.rows.begin());
        for (auto it = c.summaryIds.rbegin(); it != c.summaryIds.rend(); ++it)
            b.rows.insert(b.rows.begin(), row(*it, RecordingOverviewRowKind::group));
        EXPECT_EQ(overviewHeadline(b, 100), c.headline);
    }
    // With a single channel there is nothing to average, so the wording changes although the
    // average row is still present.
    auto one = analysisWith(1, 1);
    one.parameters.duration = 100;
    EXPECT_EQ(overviewHeadline(one, 100), "Full recording, 01:40, 1 channel");
}

// Up to twelve labels stand alone. From the thirteenth on, the total leads and the rest is
// counted: 13 - 12 gives "1 more", 19 - 12 gives "7 more".
TEST(RecordingOverviewTexts, AnalysedChannelsListTwelveThenCount) {
    Recording recording = nevo::testing::minimalRecording();
    recording.channels.clear();
    std::set<std::int64_t> selection;
    for (int i = 0; i < 19; ++i) {
        recording.channels.push_back(nevo::testing::channel(i, "E" + std::to_string(i + 1)));
        selection.insert(i);
    }
    // The set is ordered, so its first twelve entries are the indexes 0 to 11, which carry the
    // labels E1 to E12.
    const std::set<std::int64_t> twelve(selection.begin(), std::next(selection.begin(), 12));
    EXPECT_EQ(overviewAnalyzedChannelsText(recording, twelve),
              "E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12");
    auto thirteen = twelve;
    thirteen.insert(12);
    EXPECT_EQ(overviewAnalyzedChannelsText(recording, thirteen),
              "13 channels: E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, and 1 more");
    EXPECT_EQ(overviewAnalyzedChannelsText(recording, selection),
              "19 channels: E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, and 7 more");
    // Index 99 belongs to no channel of the recording, so the text is the same as for an empty
    // selection.
    EXPECT_EQ(overviewAnalyzedChannelsText(recording, {99}), "None");
    EXPECT_EQ(overviewAnalyzedChannelsText(recording, {}), "None");
}

TEST(RecordingOverviewTexts, TimeColumnsShowTwelveAndCountTheRest) {
    const auto twelve = overviewTimeColumns(analysisWith(1, 12));
    EXPECT_EQ(twelve.caption, "12 columns");
    EXPECT_EQ(twelve.table.rows.size(), 12u);
    EXPECT_FALSE(twelve.note);
    EXPECT_EQ(twelve.table.rows[0].name, "1. 00:00 to 01:00");
    EXPECT_EQ(twelve.table.rows[0].values, std::vector<std::string>{"29 windows"});
    // The second column has zero windows in the fixture. Its text must also be among the caution
    // values, or the table would not set it apart.
    EXPECT_EQ(twelve.table.rows[1].values, std::vector<std::string>{"No data"});
    EXPECT_TRUE(twelve.table.cautionValues.contains("No data"));
    EXPECT_EQ(twelve.footnotes.size(), 1u);

    // Twenty columns are cut to twelve table rows, and the note counts the other 20 - 12 = 8. The
    // gap from 60 s lasting 60 s goes with a leading footnote about continuous segments.
    auto twenty = analysisWith(1, 20);
    twenty.gaps = {{60, 60}};
    const auto t = overviewTimeColumns(twenty);
    EXPECT_EQ(t.table.rows.size(), 12u);
    EXPECT_EQ(t.note, "8 more columns are in the CSV.");
    EXPECT_EQ(t.footnotes.front(),
              "A Research Handoff reads one continuous segment; choose its range there.");
    EXPECT_EQ(overviewTimeColumns(analysisWith(1, 1)).caption, "1 column");
}

// Feeds the table missing and zero inputs, since each row must still give readable text when there
// is no sample rate, no frequency list or no lower limit.
TEST(RecordingOverviewTexts, ParameterRows) {
    auto a = analysisWith(2, 3);
    auto& p = a.parameters;
    p.startTime = 65.5;
    p.duration = 30;
    p.sampleRate = 0;
    p.windowSamples = 512;
    p.hopSamples = 256;
    p.windowCount = 12345;
    p.chunkCount = 1;
    // The capitals here are deliberate: the text lands in the middle of the Window row, where it
    // is expected in lower case.
    p.detrend = "Each window's own Mean removed";
    a.frequencies.clear();
    a.sharedLowerDB.reset();
    const auto rows = overviewParameterRows(a, [](std::int64_t v) { return "<" + std::to_string(v) + ">"; });
    // Looks a row up by its label. An absent row gives "(missing)", which keeps it apart from a
    // row that is present with an empty value, as the average row is below.
    auto value = [&](const std::string& label) {
        for (const auto& [l, v] : rows)
            if (l == label) return v;
        return std::string("(missing)");
    };
    EXPECT_EQ(rows.front().first, "Analyzed channels");
    EXPECT_EQ(value("Analyzed channels"), "None");
    EXPECT_EQ(value("Left out"), "None");
    // The clock times round, 65.5 s to 01:06 and 95.5 s to 01:36, so the exact seconds follow in
    // brackets.
    EXPECT_EQ(value("Range"), "01:06 to 01:36 (65.50 to 95.50 s)");
    EXPECT_EQ(value("Power unit"), "Unavailable");
    EXPECT_EQ(value("Data source"), "Raw | Original Recording Data");
    // At a sample rate of 0 the length in seconds cannot be worked out as 512 / 0, so it reads 0
    // s. The overlap needs no rate: a hop of 256 in a window of 512 is 50%.
    EXPECT_EQ(value("Window"), "Hann, 512 samples (0 s); each window's own mean removed");
    EXPECT_EQ(value("Overlap"), "50%, hop 256 samples (0 s)");
    EXPECT_EQ(value("Frequencies").substr(0, 13), "0 to 0 Hz, st");
    // Two of the three columns have data because the fixture leaves column 1 without windows.
    EXPECT_EQ(value("Time columns").substr(0, 24), "3 of 0 s, 2 with data; u");
    // The angle brackets come from the formatter passed in, which shows that the window count goes
    // through it.
    EXPECT_EQ(value("Windows"), "<12345>");
    EXPECT_EQ(value("average"), "");  // a summary row without members
    EXPECT_EQ(value("Shared colour limits"), "0 to 10 dB");
    EXPECT_EQ(value("Reads"), "1 chunk");
    EXPECT_EQ(rows.back().first, "Algorithm");
    a.parameters.chunkCount = 2;
    // The row before the last is Reads. The old row count can serve as the index because changing
    // the chunk count alters a text and adds no row. An empty formatter is accepted here.
    EXPECT_EQ(overviewParameterRows(a, {})[rows.size() - 2].second, "2 chunks");
}

// Sixteen channels are still shown one by one and seventeen are not. Group summary rows turn the
// default off even with two channels.
TEST(RecordingOverviewTexts, ShowEachChannelDefaultAndRunSummary) {
    EXPECT_TRUE(overviewShowsEachChannelByDefault(analysisWith(16, 1)));
    EXPECT_FALSE(overviewShowsEachChannelByDefault(analysisWith(17, 1)));
    auto grouped = analysisWith(2, 1);
    grouped.rows[0].kind = RecordingOverviewRowKind::group;
    EXPECT_FALSE(overviewShowsEachChannelByDefault(grouped));

    // Sixty columns of 60 s make 3600 s, the point at which the end time gains an hours part.
    auto single = analysisWith(1, 60);
    single.parameters.columnSeconds = 60;
    EXPECT_EQ(overviewRunSummary(single),
              "1 channel, 1 summary row | 00:00 to 01:00:00 | 60 columns of 60 s");
}

TEST(RecordingOverviewImageStore, OneRenderPerKeyWholeReplacementAndDamagedGrids) {
    auto queue = std::make_shared<nevo::testing::QueuedExecutor>();
    int changes = 0;
    RecordingOverviewImageStore store(queue, [&] { ++changes; });
    const auto a = analysisWith(2, 3);
    store.update(&a, false);
    // The same analysis with the same scale has the same key, so this second call must not start
    // another render.
    store.update(&a, false);
    EXPECT_EQ(store.renderCount(), 1);
    EXPECT_TRUE(store.images()->empty());  // nothing until the render is in
    queue->runBackground();
    queue->runMain();
    ASSERT_EQ(store.images()->size(), 3u);
    // A row image is one pixel wide per column and one high per frequency, here 3 by 2. The images
    // are found by row id.
    EXPECT_EQ(store.images()->at("c1").width, 3);
    EXPECT_EQ(store.images()->at("c1").height, 2);
    const auto first = store.images();

    // Scale on and off: two renders; the first one's rows never show, the old rows stay meanwhile.
    store.update(&a, true);
    store.update(&a, false);
    EXPECT_EQ(store.renderCount(), 3);
    EXPECT_EQ(store.images(), first);
    queue->runBackground();
    queue->runMain();
    // Three renders were started but only two changes are reported, as the one overtaken by the
    // switch back must not notify.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(store.key()->perRowScale, false);

    // No overview empties at once, and a render still running is dropped.
    auto b = a;
    // Only the computation time differs from the analysis shown, and that is meant to be enough
    // for a new render to start.
    b.computedAt = Timestamp::fromUnixSeconds(99);
    store.update(&b, false);
    store.update(nullptr, false);
    EXPECT_TRUE(store.images()->empty());
    queue->runBackground();
    queue->runMain();
    EXPECT_TRUE(store.images()->empty());

    // A stored grid of the wrong size draws no row at all; rows with inconsistent pixels are left out.
    auto damaged = b;
    // Three rows, three columns and two frequencies need 18 values; one fewer leaves 17, and no
    // row can be placed reliably in such a grid.
    damaged.power.values.pop_back();
    EXPECT_TRUE(
        RecordingOverviewImageStore::render(damaged, false, figures::recordingOverviewRowPixels).empty());
    // A picture of 2 by 1 pixels at four bytes each needs 8 bytes. Row 1, which is c0, gets 7 and
    // is dropped, while the average and c1 remain.
    const auto odd = RecordingOverviewImageStore::render(
        a, false, [](const RecordingOverviewAnalysis&, std::int64_t r, bool) {
            return std::optional(
                figures::RecordingOverviewPixels{2, 1, std::vector<std::uint8_t>(r == 1 ? 7 : 8)});
        });
    EXPECT_EQ(odd.size(), 2u);
    EXPECT_FALSE(odd.contains("c0"));
}

TEST(RecordingOverviewPanel, TapsCursorButtonAndSpokenTexts) {
    auto a = analysisWith(1, 2);
    a.parameters.startTime = 100;
    a.parameters.duration = 120;
    // A tap maps linearly onto the range: the left edge gives 100 s, the right edge 100 + 120 =
    // 220 s, and a tap outside is held at the edge.
    EXPECT_EQ(panelTapTime(0, 300, a), 100);
    EXPECT_EQ(panelTapTime(300, 300, a), 220);
    EXPECT_EQ(panelTapTime(-5, 300, a), 100);
    EXPECT_EQ(panelTapTime(0.5, 0.5, a), 160);  // a cell of a point or less counts as 1 wide

    const auto& m = figures::RecordingOverviewPanelMetrics::portrait();  // gutters 78 and 48
    // The plot between the gutters is 240 wide for 120 s, so one second takes 2 points and 160 s
    // lies 120 points into it.
    const double width = 78 + 240 + 48;
    EXPECT_EQ(cursorX(width, 160, a, m), 78 + 120);
    EXPECT_EQ(cursorX(width, 100 - 0.25, a, m), 77.5);  // half a point outside still draws
    EXPECT_FALSE(cursorX(width, 99, a, m));
    auto still = a;
    // A range of no length has no scale to divide by, so the cursor stays at the left edge of the
    // plot whatever the time.
    still.parameters.duration = 0;
    EXPECT_EQ(cursorX(width, 500, still, m), 78);

    EXPECT_EQ(openViewerTitle(83.4), "01:23  Open Viewer");
    // Kept inside the plot: half = (63 + 37) / 2.
    EXPECT_EQ(openViewerCentreX(width, 100, 63, a, m), 78 + 50);
    EXPECT_EQ(openViewerCentreX(width, 220, 63, a, m), 318 - 50);
    // This plot is 60 wide and the button needs 100, so both limits cannot hold. The right one
    // wins: 138 - 50 = 88 instead of 78 + 50 = 128.
    EXPECT_EQ(openViewerCentreX(78 + 60 + 48, 150, 63, a, m), 138 - 50);

    RecordingOverviewPanelRow row;
    row.spokenName = "Average of 1 channel";
    const auto cell = plotCellAccessibility(row, a, true);
    EXPECT_EQ(cell.value, "Power from 1 to 2 Hz, 01:40 to 03:40");
    EXPECT_EQ(cell.hint, "Double-tap to place the cursor at the middle of the range.");
    // Without frequencies the spoken text falls back to 0 to 0 Hz instead of reading the ends of
    // an empty list.
    a.frequencies.clear();
    EXPECT_EQ(plotCellAccessibility(row, a, false).value, "Power from 0 to 0 Hz, 01:40 to 03:40");
    EXPECT_EQ(plotCellAccessibility(row, a, false).hint, "");
    EXPECT_EQ(nameCellAccessibility(row).value, "");
    // The expanded state is spoken for rows that can expand; a plain row has an empty value, as
    // checked just before.
    row.isExpandable = true;
    row.isExpanded = true;
    EXPECT_EQ(nameCellAccessibility(row).value, "Channels shown");

    EXPECT_EQ(colourBarAccessibilityLabel(a, false), "Colour scale from 0 to 10 decibels");
    a.sharedUpperDB.reset();
    EXPECT_EQ(colourBarAccessibilityLabel(a, false), "Colour scale from 0 to 0 decibels");
    EXPECT_EQ(colourBarAccessibilityLabel(a, true),
              "Colour scale, each row from its own 5th to its 95th percentile");
    // 3725.4 s is 1 h, 2 min and 5 s with the fraction dropped. Two equal marks are both read out,
    // not merged.
    figures::RecordingOverviewMark mark{Uuid::random(), 3725.4, 0, "Spindle"};
    EXPECT_EQ(annotationBandAccessibilityLabel({mark, mark}),
              "Annotations: Spindle at 01:02:05, Spindle at 01:02:05");
}

}  // namespace
}  // namespace nevo::analysispages
