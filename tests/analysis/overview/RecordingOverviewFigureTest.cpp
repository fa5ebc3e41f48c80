/*
 * Follows the recording overview figure from its axis ticks and painters to finished PNG and PDF
 * files. Most tests draw on a RecordingSurface, which keeps texts, paths and images with their
 * positions, so geometry can be checked as numbers without rendering. The overview helper supplies
 * an analysis with round values, and RecordingOverviewFigureRenderer derives row heights, layout
 * and page height from it before drawing. Rendered pixels matter in just a few tests: the golden
 * page, the written files, and a computed overview whose burst must show up at the right time and
 * frequency.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/overview/RecordingOverviewComputation.h"
#include "base/Files.h"
#include "figures/FigureTestSupport.h"
#include "analysis/overview/RecordingOverviewFigure.h"
#include "figures/RecordingOverviewPlot.h"
#include "model/edf/EDFHeader.h"
#include "support/FileFaults.h"
#include "support/RecordingFixture.h"

namespace nevo::figures {
namespace {

using testing::RecordingSurface;

// The third argument is the smallest distance between labels as a share of the range. For 0.5 to
// 30 Hz, 0.08 * 29.5 is 2.36 Hz, so the first label after 0.5 is 5. For 1 to 40 Hz, 18 / 110 * 39
// is about 6.4 Hz, so 5 is too close to 1 and 10 comes next. An empty or reversed range leaves the
// lower bound alone.
TEST(OverviewTicks, FrequencyLabelsKeepTheirDistance) {
    EXPECT_EQ(frequencyAxisTicks(0.5, 30, 0.08), (std::vector<double>{0.5, 5, 10, 20, 30}));
    EXPECT_EQ(frequencyAxisTicks(1, 40, 18.0 / 110), (std::vector<double>{1, 10, 20, 30, 40}));
    EXPECT_EQ(frequencyAxisTicks(5, 5, 0.1), (std::vector<double>{5}));
    EXPECT_EQ(frequencyAxisTicks(8, 4, 0.1), (std::vector<double>{8}));
}

// The first argument is a target for the number of ticks. 3600 s / 8 is 450 s, rounded up to a
// step of 600; 100 s / 8 is 12.5 s, rounded up to 15. Ticks sit on multiples of the step and not
// on the start, so a range from 12.5 to 112.5 s runs from 15 to 105.
TEST(OverviewTicks, TimeTicks) {
    EXPECT_EQ(timeAxisTicks(8, 0, 3600), (std::vector<double>{0, 600, 1200, 1800, 2400, 3000, 3600}));
    EXPECT_EQ(timeAxisTicks(8, 12.5, 100), (std::vector<double>{15, 30, 45, 60, 75, 90, 105}));
    EXPECT_TRUE(timeAxisTicks(8, 0, 0).empty());
    EXPECT_TRUE(timeAxisTicks(8, 0, -5).empty());
    EXPECT_TRUE(timeAxisTicks(8, std::nan(""), 5).empty());
    // Over thirty days the step stays at two days, 172800 s, so the number of ticks goes past the
    // target of 8.
    const auto month = timeAxisTicks(8, 0, 30 * 86400.0);
    ASSERT_GT(month.size(), 9u);
    EXPECT_EQ(month[1], 172800);
    // An infinite duration must not keep the tick loop running or fill the memory, so the count
    // has a ceiling.
    EXPECT_LE(timeAxisTicks(8, 0, std::numeric_limits<double>::infinity()).size(), 10000u);
}

// A time t lies at x = 100 + 1116 * t / duration, which the positions expected below are worked
// out from. The time axis begins at y 250, where the plot's 200 points from y 50 end.
RecordingOverviewPlotLayout panelLayout(double duration) {
    RecordingOverviewPlotLayout l;
    l.plotRect = {100, 50, 1116, 200};
    l.timeAxis = {100, 250, 1116, 14};
    l.startTime = 0;
    l.duration = duration;
    return l;
}

TEST(OverviewPainters, GapLabelsOnlyWhereTheyFit) {
    RecordingSurface s;
    panelLayout(36000).drawGapLabels(s, {{100, 5}, {10000, 3600}}, Colour::grey(0.42));
    // The hour-long gap is 1116 / 10 = 111.6 points wide and has room for its label. The text sits
    // 4 points below the top of the plot, at 54.
    ASSERT_EQ(s.texts.size(), 1u);  // 5 s of 10 h is 0.16 points wide
    EXPECT_EQ(s.texts[0].text, "No data, " + formatGapDuration(3600));
    EXPECT_EQ(s.texts[0].font, (Font{10, FontWeight::semibold}));
    EXPECT_DOUBLE_EQ(s.texts[0].at.y, 54);
    RecordingSurface none;
    panelLayout(0).drawGapLabels(none, {{0, 3600}}, Colour::grey(0.42));  // no duration: all at the left edge
    EXPECT_TRUE(none.texts.empty());
}

TEST(OverviewPainters, TimeLabelsStartAtThePlotAndSkipCrowdedOnes) {
    RecordingSurface s;
    auto l = panelLayout(3600);
    l.drawTimeLabels(s, Colour::black());
    ASSERT_FALSE(s.texts.empty());
    EXPECT_EQ(s.texts.front().text, "00:00");
    // A label centred on its tick would reach left of the plot at time 0.
    EXPECT_DOUBLE_EQ(s.texts.front().at.x, 100);  // shifted right to the plot's left edge
    EXPECT_DOUBLE_EQ(s.texts.front().at.y, 251);
    // Labels need 6 points of air between them, and one that would come closer to its neighbour is
    // left out, not moved.
    for (std::size_t i = 1; i < s.texts.size(); ++i)
        EXPECT_GE(s.texts[i].at.x, s.texts[i - 1].at.x + 25 + 6);  // 5 characters of 5 points each
    EXPECT_LE(s.texts.back().at.x + 25, l.plotRect.maxX());
}

TEST(OverviewPainters, MarkBandTextsNeedRoomBeforeTheNextMark) {
    RecordingSurface s;
    const auto l = panelLayout(100);
    const Rect band{100, 20, 1116, 18};
    // Marks at x 100 + 11.16 t: "Spike" (25 points) fits before a mark 40 s later, not before one 2 s later.
    l.drawMarkBand(
        s,
        {{Uuid::random(), 10, 0, "Spike"}, {Uuid::random(), 12, 0, "Blink"}, {Uuid::random(), 60, 0, "End"}},
        true, Colour::black(), band);
    std::vector<std::string> written;
    for (const auto& t : s.texts) written.push_back(t.text);
    // Spike starts at 211.6 and Blink at 233.9, which leaves 22.3 points for a text of 25, so the
    // earlier one gives way. End has no mark after it.
    EXPECT_EQ(written, (std::vector<std::string>{"Blink", "End"}));
    // Leaving out a text does not leave out its mark: all three bars are drawn. The band comes
    // first so that the bars lie on top of it.
    ASSERT_EQ(s.paths.size(), 4u);  // the band and one bar per mark
    EXPECT_DOUBLE_EQ(s.paths[0].colour.alpha, 0.08);
    RecordingSurface quiet;
    // This single mark has plenty of room, so only the false flag can be what silences it.
    l.drawMarkBand(quiet, {{Uuid::random(), 10, 0, "Spike"}}, false, Colour::black(), band);
    EXPECT_TRUE(quiet.texts.empty());
}

TEST(OverviewStyles, LightDarkAndPanelMetrics) {
    EXPECT_EQ(RecordingOverviewPlotStyle::light().noData, Colour::grey(0.90));
    EXPECT_EQ(RecordingOverviewPlotStyle::dark().mark, (Colour{0.72, 0.56, 1.00, 1}));
    EXPECT_EQ(RecordingOverviewPanelMetrics::landscape().colourBarLength, 246);
    // Portrait has no colour bar length of its own, so code using the metrics has to handle the
    // empty value.
    EXPECT_FALSE(RecordingOverviewPanelMetrics::portrait().colourBarLength);
    EXPECT_EQ(RecordingOverviewPanelMetrics::portrait().labelGutter, 78);
}

// An overview of `summaries` summary rows then `channels` channel rows over one hour, 60 columns
// of 1 ... 40 Hz, every column filled with a pattern.
RecordingOverviewAnalysis overview(std::size_t summaries, std::size_t channels) {
    RecordingOverviewAnalysis a;
    a.parameters.startTime = 0;
    a.parameters.duration = 3600;
    a.parameters.sampleRate = 256;
    // These figures agree with one another: 512 samples at 256 Hz are 2 s, a hop of 256 is 1 s,
    // and a column of 60 s holds (60 - 2) / 1 + 1 = 59 whole windows, or 3540 in 60 columns. The
    // method text is built from them, so changing one means changing the others.
    a.parameters.windowSamples = 512;
    a.parameters.hopSamples = 256;
    a.parameters.fftLength = 512;
    a.parameters.frequencyResolution = 0.5;
    a.parameters.columnSeconds = 60;
    a.parameters.windowsPerFullColumn = 59;
    a.parameters.windowCount = 3540;
    a.parameters.summaryRowsDefinition = "Left and right hemisphere means, then the mean of all channels.";
    a.parameters.montageReferenceState = "Average reference";
    a.parameters.dataSource = AnalysisDataSourceSnapshot::raw();
    for (int c = 0; c < 60; ++c) a.columns.push_back({60.0 * c, 60.0 * (c + 1), 59});
    for (int k = 2; k <= 80; ++k) a.frequencies.push_back(0.5 * k);
    // Six ids are available and repeat from the seventh summary row on, so asking for more would
    // give rows that share an id.
    const char* summaryIds[] = {"left", "right", "average", "midline", "g5", "g6"};
    for (std::size_t r = 0; r < summaries; ++r) {
        RecordingOverviewRow row;
        row.id = summaryIds[r % 6];
        row.label = r == 0 ? "Left hemisphere" : "Summary " + std::to_string(r);
        row.kind = RecordingOverviewRowKind::group;
        a.rows.push_back(row);
    }
    for (std::size_t r = 0; r < channels; ++r) {
        RecordingOverviewRow row;
        row.id = "ch" + std::to_string(r);
        row.label = "EEG C" + std::to_string(r);
        row.channelIndex = static_cast<std::int64_t>(r);
        a.rows.push_back(row);
    }
    const std::size_t C = a.columns.size(), F = a.frequencies.size();
    // The grid is stored by row, then column, then frequency, so the value for r, c and k is at (r
    // * C + c) * F + k. The order of these loops is what puts each value in its place.
    for (std::size_t r = 0; r < a.rows.size(); ++r)
        for (std::size_t c = 0; c < C; ++c)
            for (std::size_t k = 0; k < F; ++k) {
                const double f = a.frequencies[k];
                // A bump around 10 Hz that swells and fades along the columns, shifted from row to
                // row, on top of a background falling with frequency.
                const double alpha =
                    std::exp(-std::pow((f - 10) / 1.5, 2)) * (1 + 0.5 * std::sin(c * 0.2 + r));
                a.power.values.push_back(static_cast<float>(20 / f + 30 * alpha));
            }
    // Set by hand and not taken from the values, so the colour scale's ticks do not depend on the
    // pattern above.
    a.sharedLowerDB = -3.2;
    a.sharedUpperDB = 15.4;
    return a;
}

TEST(OverviewFigure, RowHeightsAndPageHeight) {
    struct Case {
        std::size_t summaries, channels;
        double S, C, H;
    };
    // Channel rows share 720 points but stay between 14 and 64: 720 / 4 = 180 becomes 64, 720 / 19
    // is kept, and 720 / 100 = 7.2 becomes 14. The page adds 186 above and 84 below the rows, 2
    // after each channel row, 8 between summary rows and 26 after the last of them. Four channels
    // give 186 + 4 * 66 + 84 = 534.
    for (const Case& c :
         {Case{0, 4, 200, 64, 534}, Case{3, 19, 150, 720.0 / 19, 1520}, Case{0, 100, 200, 14, 1870},
          Case{1, 0, 200, 0, 186 + 226 + 84}, Case{5, 1, 100, 64, 186 + 108 * 5 - 8 + 26 + 66 + 84}}) {
        RecordingOverviewFigureRenderer r{overview(c.summaries, c.channels), "T", {}, false};
        EXPECT_DOUBLE_EQ(r.summaryRowHeight(), c.S) << c.summaries << "/" << c.channels;
        EXPECT_DOUBLE_EQ(r.channelRowHeight(), c.C) << c.summaries << "/" << c.channels;
        EXPECT_NEAR(r.pageHeight(), c.H, 1e-9) << c.summaries << "/" << c.channels;
        const auto l = r.layout();
        // Ties the two calculations together: the layout's lowest axis must leave exactly 46
        // points to the bottom of the page, or the footer would be misplaced.
        EXPECT_NEAR(l.timeAxis.maxY() + 46, r.pageHeight(), 1e-9);
    }
}

TEST(OverviewFigure, LayoutPutsSummariesFirstWithTheirGaps) {
    auto a = overview(2, 2);
    std::swap(a.rows[1], a.rows[2]);  // a channel row stored between the summaries
    RecordingOverviewFigureRenderer r{a, "T", {}, false};
    const auto l = r.layout();
    ASSERT_EQ(l.rows.size(), 4u);
    // The index points into the stored rows, not into the order on the page. After the swap the
    // second summary is stored at 2, so the layout goes 0, 2, 1 and a drawing routine must use
    // index to find the row's values.
    EXPECT_EQ(l.rows[0].index, 0);
    EXPECT_EQ(l.rows[1].index, 2);
    EXPECT_TRUE(l.rows[1].showsFrequencyTicks);
    EXPECT_EQ(l.rows[2].index, 1);
    EXPECT_FALSE(l.rows[2].isSummary);
    // The second summary starts 200 + 8 below the first, at 394. The channels start after its 200
    // points and the wider gap of 26, at 620.
    EXPECT_EQ(l.rows[0].rect, (Rect{150, 186, 1116, 200}));
    EXPECT_EQ(l.rows[1].rect, (Rect{150, 394, 1116, 200}));
    EXPECT_EQ(l.rows[2].rect, (Rect{150, 620, 1116, 64}));
    EXPECT_EQ(l.rows[2].labelRect, (Rect{0, 620, 150, 64}));
    EXPECT_EQ(l.markBand, (Rect{150, 168, 1116, 18}));
    // The plot's height includes the 2 points after the last channel row: 620 + 2 * 66 - 186 =
    // 566. The gutter beside it starts at 150 + 1116 = 1266 and fills the page up to 1400.
    EXPECT_EQ(l.plotRect, (Rect{150, 186, 1116, 620 + 66 * 2 - 186}));
    EXPECT_EQ(l.trailingGutter, (Rect{1266, 186, 134, l.plotRect.height}));
    EXPECT_EQ(l.tickPlacement, RecordingOverviewTickPlacement::insideLeading);

    const auto onlySummaries = RecordingOverviewFigureRenderer{overview(2, 0), "T", {}, false}.layout();
    // The gap of 26 after the summaries remains even when no channel row follows.
    EXPECT_DOUBLE_EQ(onlySummaries.plotRect.maxY(), 186 + 208 + 200 + 26);
}

TEST(OverviewFigure, MethodLines) {
    auto a = overview(0, 1);
    auto lines = recordingOverviewMethodDescription(a);
    // Four lines are the minimum. One about gaps and one about left-out channels are added only
    // when there is something to report, which makes six for the second analysis below.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Range 00:00 to 01:00:00 (" + formatGapDuration(3600) + "); 256 Hz; 1 channel");
    EXPECT_EQ(
        lines[1],
        "60 columns of 60 s, each the mean of up to 59 Hann windows of 2 s (512 samples, 50% overlap); 3540 "
        "windows in all");
    EXPECT_EQ(lines[2],
              "1 to 40 Hz in steps of 0.5 Hz; colour dB re 1 µV²/Hz; colour runs from the 5th to the 95th "
              "percentile of the values shown");
    EXPECT_EQ(lines[3], "Rows: Left and right hemisphere means, then the mean of all channels.");

    a = overview(1, 2);
    // The two gaps add up to 12.5 + 7.5 = 20 s, the duration the text states.
    a.gaps = {{100, 12.5}, {900, 7.5}};
    a.parameters.leftOutChannels = {"ECG (not a voltage)", "Status (trigger)"};
    lines = recordingOverviewMethodDescription(a);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].ends_with("; 2 channels"));
    EXPECT_EQ(lines[4],
              "This range has 2 gaps (" + formatGapDuration(20) +
                  " without data). Their columns are blank and marked No data; nothing is interpolated and "
                  "no window crosses a gap.");
    EXPECT_EQ(lines[5], "Left out: ECG (not a voltage); Status (trigger)");
}

TEST(OverviewFigure, DrawsRowsLabelsScaleAndFooter) {
    auto a = overview(1, 2);
    // A window count of 0 marks the column as having no data, although the grid still holds values
    // for it.
    a.columns[5].windowCount = 0;
    RecordingOverviewFigureRenderer r{a, "Overview of REC-01", {{Uuid::random(), 1800, 0, "Seizure"}}, false};
    RecordingSurface s;
    r.draw(s);
    const auto& style = RecordingOverviewPlotStyle::light();
    EXPECT_EQ(s.text("Overview of REC-01")->at, (Point{24, 18}));
    // One image per row, each a grid of cells that is scaled up without interpolation, so a cell
    // keeps its own colour and hard edges.
    ASSERT_EQ(s.images.size(), 3u);
    EXPECT_FALSE(s.images[0].interpolate);
    EXPECT_EQ(s.images[0].destination, r.layout().rows[0].rect);
    // Frequency labels on the summary row only, white with a shadow.
    std::vector<std::string> hz;
    for (const auto& t : s.texts)
        if (t.shadowed) hz.push_back(t.text);
    // 18 / 200 of the range keeps 3.51 Hz between labels: 2 is too close to 1, 5 is not.
    EXPECT_EQ(hz, (std::vector<std::string>{"1 Hz", "5 Hz", "10 Hz", "20 Hz", "30 Hz", "40 Hz"}));
    // Channel names end 10 points left of the plot.
    const testing::DrawnText* name = s.text("EEG C0");
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->font.size, 11);
    // The surface counts half the font size per character: six characters at 11 points are 33
    // wide, and the right edge lands on 140.
    EXPECT_DOUBLE_EQ(name->at.x + 0.5 * 11 * 6, 140);
    // The shared scale's ticks and unit.
    for (const char* tick : {"0", "5", "10", "15"}) EXPECT_TRUE(s.text(tick)) << tick;
    EXPECT_TRUE(s.text("dB re"));
    EXPECT_TRUE(s.text("1 µV²/Hz"));
    EXPECT_FALSE(s.text("each row:"));
    // The mark: a solid line in the band and a faint dashed one down the rows.
    const auto marks = s.strokesIn(style.mark);
    ASSERT_EQ(marks.size(), 1u);
    const auto faint = s.strokesIn(style.mark.withAlpha(0.55));
    ASSERT_EQ(faint.size(), 1u);
    EXPECT_EQ(faint[0]->stroke->dash, (std::vector<double>{3, 3}));
    // The mark is at 1800 of 3600 s, halfway across, so x is 150 + 558 = 708. The dashed line
    // begins at 186, just where the band above it ends.
    const double x = 150 + 1116 * 0.5;
    EXPECT_EQ(faint[0]->path.elements()[0].points[0], (Point{x, 186}));
    // The footer names the raw source and the montage.
    bool footer = false;
    for (const auto& t : s.texts)
        footer = footer || t.text.find("Raw | Original Recording Data, Average") != std::string::npos;
    EXPECT_TRUE(footer);

    // The same renderer is drawn again with only this switch changed, so the differences checked
    // below come from it alone.
    r.perRowScale = true;
    RecordingSurface perRow;
    r.draw(perRow);
    EXPECT_TRUE(perRow.text("each row:") && perRow.text("own 5th to") && perRow.text("95th pct"));
    EXPECT_FALSE(perRow.text("15"));
    EXPECT_TRUE(perRow.images.empty());  // no row carries its own bounds: plain no-data fills
}

TEST(OverviewFigure, FooterOfASavedRunAndAShortPlotStillGetsAFullBar) {
    auto a = overview(0, 1);
    a.parameters.dataSource.kind = AnalysisDataSourceKind::processed;
    a.parameters.dataSource.label = "Cleaned run";
    // With one of the two shared bounds missing there is no scale to label, so the ticks go while
    // the unit stays.
    a.sharedLowerDB.reset();
    RecordingOverviewFigureRenderer r{a, "T", {}, false};
    RecordingSurface s;
    r.draw(s);
    std::string all;
    // Joining the texts with spaces lets the phrase be found even where the footer is drawn as
    // several pieces.
    for (const auto& t : s.texts) all += t.text + " ";
    EXPECT_NE(all.find("Saved Preprocessing Run | Cleaned run, Average reference."), std::string::npos);
    // One 64-point row: the bar is still 120 points tall, reaching below the rows.
    const auto& bar = s.paths;
    // Looks for a filled rectangle, five path elements, at the colour bar's left edge, 28 points
    // into the gutter. find_if returns the first one drawn, so the check below depends on the bar
    // being painted from the bottom up.
    const auto lowest = std::find_if(bar.begin(), bar.end(), [](const auto& p) {
        return !p.stroke && p.path.elements().size() == 5 && p.path.elements()[0].points[0].x == 1266 + 28;
    });
    ASSERT_NE(lowest, bar.end());
    // The bar is made of 64 slices of 120 / 64 = 1.875 points. The lowest ends at 186 + 120 = 306
    // and so starts at 304.125, well below the row's end at 250.
    EXPECT_DOUBLE_EQ(lowest->path.elements()[0].points[0].y, 186 + 120 - 120.0 / 64);
    EXPECT_TRUE(s.text("dB re"));
    EXPECT_FALSE(s.text("0"));  // no shared bounds: no ticks
}

TEST(OverviewFigure, PageMatchesItsGolden) {
    auto a = overview(1, 3);
    // Columns 20 and 21 cover 1200 to 1320 s, the very span of the gap given below, so the blank
    // columns and the gap label fall together.
    a.columns[20].windowCount = 0;
    a.columns[21].windowCount = 0;
    a.gaps = {{1200, 120}};
    RecordingOverviewFigureRenderer r{
        a, "Recording Overview | REC-01", {{Uuid::random(), 600, 0, "Eyes open"}}, false};
    // At a scale of 0.5 the golden image is 700 pixels wide. The height comes from the renderer,
    // so a change in row heights changes the image size as well.
    const auto png = renderPng(1400, r.pageHeight(), 0.5, [&](Surface& s) { r.draw(s); });
    ASSERT_TRUE(png);
    testing::expectMatchesGolden(*png, "overview-figure.png");
}

TEST(OverviewFigure, WritesPngAtTwiceAndPdfAndReportsFailures) {
    files::ScopedTempDirectory dir("overview");
    RecordingOverviewFigureRenderer r{overview(0, 4), "Overview", {}, false};
    r.write(FigureFormat::png, dir.path() / "o.png");
    const auto image = decodePng(*files::readWholeFile(dir.path() / "o.png"));
    ASSERT_TRUE(image);
    // PNG is written at two pixels per point: 1400 by 534 points become 2800 by 1068. The PDF
    // keeps the page in points.
    EXPECT_EQ(image->width, 2800);
    EXPECT_EQ(image->height, 1068);
    r.write(FigureFormat::pdf, dir.path() / "o.pdf");
    const std::string pdf = *files::readWholeFile(dir.path() / "o.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/MediaBox [ 0 0 1400 534 ]"), std::string::npos);
    // The title is found as a text string, which shows that the PDF holds it as text and not
    // merely as shapes.
    EXPECT_NE(pdf.find("(Overview)"), std::string::npos);
    EXPECT_EQ(fileExtension(FigureFormat::pdf), "pdf");
    EXPECT_EQ(fileExtension(FigureFormat::png), "png");

    {
        // Encoding fails only within this block. The write must throw before it touches the file
        // already at that path, which is decoded again afterwards.
        testing::ScopedPngEncodingFailure failing;
        try {
            r.write(FigureFormat::png, dir.path() / "o.png");
            FAIL();
        } catch (const ImportError& e) {
            EXPECT_EQ(e.code(), ImportError::Code::signalReadFailed);
        }
    }
    EXPECT_EQ(decodePng(*files::readWholeFile(dir.path() / "o.png"))->width, 2800);  // the earlier file
    nevo::testing::SyncProbe probe;
    // Here the failure comes while the file is being put on disk, later than the encoding failure
    // above. The write must throw and leave the previous PDF byte for byte as it was.
    probe.failFiles = true;
    files::testing::ScopedSystemCalls calls(probe.calls());
    EXPECT_THROW(r.write(FigureFormat::pdf, dir.path() / "o.pdf"), files::FileError);
    EXPECT_EQ(*files::readWholeFile(dir.path() / "o.pdf"), pdf);
}

}  // namespace
}  // namespace nevo::figures

namespace nevo::figures {
namespace {

TEST(OverviewFigure, AComputedOverviewShowsItsAlphaBurstWhereItHappened) {
    // Four channels over ten minutes at 128 Hz: pink-ish background, 10 Hz alpha only in the
    // second half.
    std::vector<SignalTrace> traces;
    for (int k = 0; k < 4; ++k) {
        SignalTrace t;
        t.channelIndex = k;
        t.label = std::string("EEG ") + "C" + std::to_string(k);
        t.sampleRate = 128;
        t.unit = "uV";
        t.samples.resize(128 * 600);
        // Each channel starts from its own fixed seed, so the channels differ from one another but
        // are the same on each run. The unsigned arithmetic wraps around by definition.
        std::uint32_t seed = 12345u + static_cast<std::uint32_t>(k);
        double brown = 0;
        for (std::size_t i = 0; i < t.samples.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            // Dropping 8 bits leaves a 24-bit number, and dividing by 2^24 and taking off 0.5
            // gives noise from -0.5 up to just under 0.5. Keeping 98% of the previous value makes
            // it drift slowly, which puts most of its power at low frequencies.
            brown = 0.98 * brown + (static_cast<double>(seed >> 8) / 16777216.0 - 0.5);
            const double alpha = i >= t.samples.size() / 2 ? 40 * std::sin(2 * M_PI * 10 * i / 128.0) : 0;
            t.samples[i] = 5 * brown + alpha;
        }
        traces.push_back(std::move(t));
    }
    const Recording recording = nevo::testing::minimalRecording();
    const RecordingOverviewAnalysis a = RecordingOverviewComputation::computeLoaded(
        recording, traces, std::nullopt, AnalysisDataSourceSnapshot::raw(), {}, 0, 600, 1, 30);
    ASSERT_FALSE(a.columns.empty());
    // Row pixels are read straight from the grid, so it has to hold a value for each row, column
    // and frequency first.
    ASSERT_TRUE(a.hasCompleteGrid());

    RecordingOverviewFigureRenderer r{a, "Overview", {}, false};
    for (const auto& row : r.layout().rows) {
        const auto pixels = recordingOverviewRowPixels(a, row.index, false);
        ASSERT_TRUE(pixels);
        // One pixel per column and frequency: the stretching to the row's rectangle happens when
        // the page is drawn.
        EXPECT_EQ(pixels->width, static_cast<std::int64_t>(a.columns.size()));
        EXPECT_EQ(pixels->height, static_cast<std::int64_t>(a.frequencies.size()));
    }
    // A scale of 1 makes one point one pixel, which lets the layout's coordinates serve below as
    // pixel positions.
    const auto png = renderPng(RecordingOverviewFigureRenderer::pageWidth, r.pageHeight(), 1,
                               [&](Surface& s) { r.draw(s); });
    ASSERT_TRUE(png);
    const auto image = decodePng(*png);
    ASSERT_TRUE(image);
    // In the last channel row, at the height of 10 Hz: dark (low power) in the first half, bright
    // (the top of the palette, yellow: red high, blue low) in the second.
    const auto layout = r.layout();
    // This refers into layout, which is why the layout is kept in a variable of its own.
    const auto& row = layout.rows.back();
    const double lo = a.frequencies.front(), hi = a.frequencies.back();
    // Frequency grows upwards while y grows downwards, so the height of 10 Hz is measured from the
    // row's lower edge.
    const auto y = static_cast<std::int64_t>(row.rect.maxY() - (10 - lo) / (hi - lo) * row.rect.height);
    const auto red = [&](double fraction) {
        const auto x = static_cast<std::int64_t>(row.rect.minX() + fraction * row.rect.width);
        // Pixels are stored line by line with four bytes each, and the first of the four is red.
        return image->bytes[static_cast<std::size_t>((y * image->width + x) * 4)];
    };
    // A quarter and three quarters of the way are 150 s and 450 s, both far from the change at 300
    // s, so columns near the onset cannot blur the result.
    EXPECT_LT(red(0.25), 120);
    EXPECT_GT(red(0.75), 200);
}

}  // namespace
}  // namespace nevo::figures
