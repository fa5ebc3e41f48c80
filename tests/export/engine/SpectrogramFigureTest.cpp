/*
 * Checks the spectrogram figure from its texts and colours up to a rendered PNG. Most drawing
 * cases paint onto a RecordingSurface, which keeps the paths and texts it receives, so positions
 * and colours can be checked without reading pixels. The paths are kept in drawing order, and the
 * heat map checks rely on that order to know which cell an index means. The last case goes through
 * the real renderer and checks only the image size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/engine/AnalysisExportFixtures.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/SpectrogramFigure.h"
#include "export/engine/SpectrogramFigureTexts.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"

namespace nevo::ResearchExportEngine {
namespace {

using figures::testing::RecordingSurface;

TEST(SpectrogramFigure, ChannelSummaryNamesTheSamplingAndTheCap) {
    const SpectrogramChannelResult result = testing::spectrogramChannel(0, "Fp1", 1, 1);
    // This text is missing from the expected note, which opens with the label of the result.
    SpectrogramChannelMetadata m = testing::spectrogramMetadata(0, "ignored");
    m.sampleRate = 256.5;
    // One third is cut to six significant digits. The seconds are printed as stored and not worked
    // out from the hop: 128 samples at 256.5 Hz would be about 0.499 s.
    m.actualHopSeconds = 1.0 / 3;
    EXPECT_EQ(spectrogramSamplingNote(m, result),
              "Fp1 | fs 256.5 Hz | uV\xC2\xB2/Hz | segment 256 | nominal hop 128 | actual hop 128 (0.333333 "
              "s) | gap 0 "
              "| cap not applied");
    m.gapSamples = 12;
    m.timeBinCapApplied = true;
    const std::string withGap = spectrogramSamplingNote(m, result);
    EXPECT_NE(withGap.find("| gap 12 | 400-bin cap applied"), std::string::npos) << withGap;
    EXPECT_EQ(spectrogramChannelHeading(result, std::nullopt), "Fp1");
}

TEST(SpectrogramFigure, ColourRampInterpolatesBetweenItsStopsAndClamps) {
    struct Case {
        double level;
        figures::Colour expected;
    };
    const Case cases[] = {
        {-1, {0.27, 0, 0.33, 1}},
        {0, {0.27, 0, 0.33, 1}},
        {0.35, {0.19, 0.41, 0.56, 1}},
        {0.7, {0.25, 0.68, 0.465, 1}},
        {1, {0.99, 0.91, 0.15, 1}},
        {7, {0.99, 0.91, 0.15, 1}},
        {std::numeric_limits<double>::quiet_NaN(), {0.99, 0.91, 0.15, 1}},
    };
    for (const Case& c : cases) {
        const figures::Colour got = spectrogramColor(c.level);
        // Interpolated parts carry rounding error, hence the small tolerance; alpha is the same
        // for the whole ramp and is compared exactly.
        EXPECT_NEAR(got.red, c.expected.red, 1e-12) << c.level;
        EXPECT_NEAR(got.green, c.expected.green, 1e-12) << c.level;
        EXPECT_NEAR(got.blue, c.expected.blue, 1e-12) << c.level;
        EXPECT_EQ(got.alpha, 1);
    }
}

TEST(SpectrogramFigure, CaptionLinesWithAndWithoutUnitMetadata) {
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    std::vector<std::string> lines = spectrogramCaptionLines(a);
    ASSERT_EQ(lines.size(), 5u);
    // The literal is split after \x93 because a hex escape takes in every hex digit that follows,
    // and the 4 of "4.00" would become part of it.
    EXPECT_EQ(lines[0],
              "Window: 0.00\xE2\x80\x93"
              "4.00 s | analyzed channels: Fp1, Fp2");
    EXPECT_EQ(lines[1], "Sample rate: 256 Hz | Power unit: uV\xC2\xB2/Hz | source: EDF physical dimension");
    EXPECT_EQ(lines[2], "Segment: 256 samples, requested overlap 50%, actual hop 128 (0.5 s)");
    EXPECT_EQ(lines[4], "Colour = 10 log10 power (dB); brighter = higher power. Not for clinical use.");
    a.parameters.psdUnitMetadata.reset();
    lines = spectrogramCaptionLines(a);
    // The source text depends on the missing unit metadata alone; the analysis still has its two
    // channels.
    EXPECT_EQ(lines[1], "Sample rate: 256 Hz | Power unit: Unavailable | source: no analyzed channels");
}

TEST(SpectrogramFigure, HeatmapPaintsTimeLeftToRightAndFrequencyBottomToTop) {
    RecordingSurface s;
    SpectrogramChannelResult r = testing::spectrogramChannel(0, "Fp1", 2, 3);
    r.powerDB = {{-40, -20, 0}, {0, 0}};  // the second row is one value short: its cells are skipped
    // Two time bins and three frequencies divide the 200 by 300 rectangle into cells of 100 by
    // 100. They are painted a column at a time, so paths 0 to 2 are the first time bin and path 3
    // opens the second.
    drawSpectrogramHeatMap(s, r, {0, 0, 200, 300});
    ASSERT_EQ(s.paths.size(), 5u);
    const auto origin = [](const figures::testing::DrawnPath& p) {
        return p.path.elements().front().points[0];
    };
    // First cell: bottom-left, the minimum colour; third: top of the first column, the maximum. Each
    // cell reaches half a point up into its neighbour, never below the rectangle.
    EXPECT_EQ(origin(s.paths[0]).x, 0);
    // The lowest cell spans y 200 to 300, and the half point of overlap lifts its top to 199.5.
    EXPECT_EQ(origin(s.paths[0]).y, 199.5);
    EXPECT_EQ(s.paths[0].colour, spectrogramColor(0));
    EXPECT_EQ(origin(s.paths[2]).y, -0.5);
    EXPECT_EQ(s.paths[2].colour, spectrogramColor(1));
    EXPECT_EQ(origin(s.paths[3]).x, 100);

    RecordingSurface empty;
    // The power values stay in place, so it is the empty frequency list alone that stops the
    // drawing.
    r.frequencies.clear();
    drawSpectrogramHeatMap(empty, r, {0, 0, 200, 300});
    EXPECT_TRUE(empty.paths.empty());
}

TEST(SpectrogramFigure, PageHeightAndPanelsFollowTheChannels) {
    const SpectrogramFigureGeometry g;
    // 294 + 222: a page without channels still has the height of one panel. Eight channels give 8
    // * 294 + 222 = 2574.
    EXPECT_EQ(g.height(0), 516);
    EXPECT_EQ(g.height(8), 2574);

    RecordingSurface s;
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    a.parameters.channelMetadata.resize(1);  // the second result has no metadata: its bare label titles it
    a.channelResults[1].frequencies = {0};   // and no frequency labels (last frequency 0)
    // One value per time bin, to match the single frequency set above.
    a.channelResults[1].powerDB = {{-1}, {-2}, {-3}};
    drawSpectrogramFigure(s, "QVR-AB000000", g, a, {0, 0, g.width, g.height(2)});
    ASSERT_NE(s.text("QVR-AB000000 \xE2\x80\x94 Spectrogram"), nullptr);
    ASSERT_NE(s.text("Fp2"), nullptr);
    // The second title stands one panel height of 294 below the first panel's title position of
    // 194.
    EXPECT_EQ(s.text("Fp2")->at.y, 194 + 294);
    int hzLabels = 0;
    for (const auto& t : s.texts)
        if (t.text.size() > 3 && t.text.compare(t.text.size() - 3, 3, " Hz") == 0 && t.font.size == 10)
            ++hzLabels;
    EXPECT_EQ(hzLabels, 5);  // the first panel's five only
    EXPECT_NE(s.text("0 dB"), nullptr);
    EXPECT_NE(s.text("-40 dB"), nullptr);
}

TEST(SpectrogramFigure, TimeAxisLabelsDoNotOverlap) {
    RecordingSurface s;
    SpectrogramAnalysis a = testing::spectrogramAnalysis();
    a.channelResults = {testing::spectrogramChannel(0, "Fp1", 600, 2)};  // centres 0.5 ... 599.5 s
    const SpectrogramFigureGeometry g;
    drawSpectrogramFigure(s, "R", g, a, {0, 0, g.width, g.height(1)});
    std::vector<const figures::testing::DrawnText*> ticks;
    for (const auto& t : s.texts)
        if (t.font.monospaced) ticks.push_back(&t);
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks.front()->text, "00:00");
    // The axis runs between the outer edges of the bins and not their centres: 599.5 s plus half a
    // bin is 600 s, or 10:00.
    EXPECT_EQ(ticks.back()->text, "10:00");
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double previousRight =
            ticks[i - 1]->at.x + s.measure(ticks[i - 1]->text, ticks[i - 1]->font).width;
        // Each label must start at least 6 points after the right edge of the one before, measured
        // in its own font.
        EXPECT_GE(ticks[i]->at.x, previousRight + 6);
    }
}

TEST(SpectrogramFigure, RendersAsPng) {
    const SpectrogramAnalysis a = testing::spectrogramAnalysis();
    const SpectrogramFigureGeometry g;
    const double h = g.height(a.channelResults.size());
    // At scale 1 the pixels equal the page units, so the height is 2 * 294 + 222 = 810.
    const auto png = figures::renderPng(g.width, h, 1, [&](figures::Surface& s) {
        drawSpectrogramFigure(s, "QVR-AB000000", g, a, {0, 0, g.width, h});
    });
    ASSERT_TRUE(png);
    const auto image = figures::decodePng(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1400);
    EXPECT_EQ(image->height, 2 * 294 + 222);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
