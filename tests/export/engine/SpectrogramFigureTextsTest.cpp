/*
 * Checks the caption lines, channel headings, colour ramp and heat map cells of the spectrogram
 * figure on small hand-made values. spectrogram() supplies the parameters for the captions, while
 * the other cases fill in only the fields they need. The heat map case records the painted paths
 * and measures them with boundsOf(), relying on the order in which the cells are painted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/engine/SpectrogramFigureTexts.h"
#include "figures/FigureTestSupport.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;

// The summaries are ready-made texts with their units included, and they reach the caption
// unchanged. Unit metadata is left unset on purpose, so that the fallback text is tested first.
// The results carry labels only, which is all the caption takes from them.
SpectrogramAnalysis spectrogram() {
    SpectrogramAnalysis a;
    a.parameters.startTime = 12;
    a.parameters.duration = 30;
    a.parameters.sampleRateSummary = "256 Hz";
    a.parameters.segmentLengthSummary = "512 samples";
    a.parameters.requestedOverlap = "50%";
    a.parameters.actualHopSamplesSummary = "256 samples";
    a.parameters.actualHopSecondsSummary = "1 s";
    a.parameters.timeBinSamplingNote = "Every bin is a full window.";
    SpectrogramChannelResult fp1;
    fp1.channelLabel = "Fp1";
    SpectrogramChannelResult cz;
    cz.channelLabel = "Cz";
    a.channelResults = {fp1, cz};
    return a;
}

TEST(SpectrogramFigureTexts, CaptionLines) {
    SpectrogramAnalysis a = spectrogram();
    auto lines = engine::spectrogramCaptionLines(a);
    ASSERT_EQ(lines.size(), 5u);
    // The end of the window is start plus duration: 12 + 30 = 42 s.
    EXPECT_EQ(lines[0],
              "Window: 12.00\xE2\x80\x93"
              "42.00 s | analyzed channels: Fp1, Cz");
    EXPECT_EQ(lines[1], "Sample rate: 256 Hz | Power unit: Unavailable | source: no analyzed channels");
    EXPECT_EQ(lines[2], "Segment: 512 samples, requested overlap 50%, actual hop 256 samples (1 s)");
    EXPECT_EQ(lines[3], "Every bin is a full window.");
    EXPECT_EQ(lines[4], "Colour = 10 log10 power (dB); brighter = higher power. Not for clinical use.");

    PSDUnitMetadata unit;
    unit.normalizedUnitLabel = "uV\xC2\xB2/Hz";
    unit.unitSource = PSDUnitSource::edfPhysicalDimension;
    a.parameters.psdUnitMetadata = unit;
    EXPECT_EQ(engine::spectrogramCaptionLines(a)[1],
              "Sample rate: 256 Hz | Power unit: uV\xC2\xB2/Hz | source: EDF physical dimension");
    // Only the source changes, so the label must stay while the text after "source:" differs.
    a.parameters.psdUnitMetadata->unitSource = PSDUnitSource::fallbackSampleUnits;
    EXPECT_EQ(engine::spectrogramCaptionLines(a)[1],
              "Sample rate: 256 Hz | Power unit: uV\xC2\xB2/Hz | source: fallback sample units");
}

TEST(SpectrogramFigureTexts, ChannelHeading) {
    SpectrogramChannelResult result;
    result.channelLabel = "O1";
    EXPECT_EQ(engine::spectrogramChannelHeading(result, std::nullopt), "O1");
    SpectrogramChannelMetadata m;
    m.sampleRate = 250.5;
    m.normalizedPowerUnit = "uV\xC2\xB2/Hz";
    m.segmentLengthSamples = 512;
    m.nominalHopSamples = 256;
    // The actual hop is 44 samples longer than the nominal one, yet the first heading says "gap
    // 0": the stored gap is printed, not a difference of the hops. The same goes for the seconds,
    // which don't match 300 samples at 250.5 Hz.
    m.actualHopSamples = 300;
    m.actualHopSeconds = 1.0 / 3;
    m.gapSamples = 0;
    EXPECT_EQ(
        engine::spectrogramChannelHeading(result, m),
        "O1 | fs 250.5 Hz | uV\xC2\xB2/Hz | segment 512 | nominal hop 256 | actual hop 300 (0.333333 s) | "
        "gap 0 | cap not applied");
    m.gapSamples = 44;
    m.timeBinCapApplied = true;
    EXPECT_EQ(
        engine::spectrogramChannelHeading(result, m),
        "O1 | fs 250.5 Hz | uV\xC2\xB2/Hz | segment 512 | nominal hop 256 | actual hop 300 (0.333333 s) | "
        "gap 44 | 400-bin cap applied");
}

TEST(SpectrogramFigureTexts, ColourMap) {
    struct Case {
        double value;
        figures::Colour colour;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {0, {0.27, 0, 0.33, 1}},       {0.35, {0.19, 0.41, 0.56, 1}}, {-1, {0.27, 0, 0.33, 1}},
        {2, {0.99, 0.91, 0.15, 1}},    {nan, {0.99, 0.91, 0.15, 1}},  {0.6, {0.13, 0.57, 0.55, 1}},
        {0.7, {0.25, 0.68, 0.465, 1}},  // halfway between the 0.6 and 0.8 stops
    };
    for (const Case& c : cases) {
        const figures::Colour got = engine::spectrogramColor(c.value);
        EXPECT_NEAR(got.red, c.colour.red, 1e-12) << c.value;
        EXPECT_NEAR(got.green, c.colour.green, 1e-12) << c.value;
        EXPECT_NEAR(got.blue, c.colour.blue, 1e-12) << c.value;
        EXPECT_EQ(got.alpha, 1);
    }
}

// Smallest box around the first point of each path element, which is enough for cells with
// straight edges. Close elements are passed over, as they add no corner. The extreme start values
// make the first point set all four limits.
figures::Rect boundsOf(const figures::Path& path) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const auto& e : path.elements()) {
        if (e.verb == figures::Path::Verb::close) continue;
        x0 = std::min(x0, e.points[0].x), x1 = std::max(x1, e.points[0].x);
        y0 = std::min(y0, e.points[0].y), y1 = std::max(y1, e.points[0].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(SpectrogramFigureTexts, HeatMapCellsRunFromTheBottomLeft) {
    SpectrogramChannelResult r;
    r.times = {0, 1};
    r.frequencies = {0, 1, 2};
    // The second column is shorter than the frequency list: its top cell stays unpainted.
    r.powerDB = {{-10, 0, 10}, {10, -10}};
    r.minDB = -10;
    r.maxDB = 10;
    figures::testing::RecordingSurface s;
    // Two columns and three rows split the 200 by 90 rectangle into cells of 100 by 30. Each is
    // drawn half a point wider and higher, to the right and upwards, which gives 100.5 by 30.5.
    engine::drawSpectrogramHeatMap(s, r, {100, 50, 200, 90});
    ASSERT_EQ(s.paths.size(), 5u);
    const figures::Rect first = boundsOf(s.paths[0].path);
    EXPECT_DOUBLE_EQ(first.x, 100);
    EXPECT_DOUBLE_EQ(first.y + first.height, 140);  // bottom edge on the rectangle's bottom
    EXPECT_DOUBLE_EQ(first.width, 100.5);
    EXPECT_DOUBLE_EQ(first.height, 30.5);
    EXPECT_EQ(s.paths[0].colour, engine::spectrogramColor(0));
    EXPECT_EQ(s.paths[2].colour, engine::spectrogramColor(1));  // the top of column 0
    // The third cell reaches the top of the rectangle at y = 50 and passes it by the half point.
    EXPECT_DOUBLE_EQ(boundsOf(s.paths[2].path).y, 50 - 0.5);
    // The first column has three cells, so path 3 is the bottom of the second, at 100 + 100.
    EXPECT_DOUBLE_EQ(boundsOf(s.paths[3].path).x, 200);

    // Equal bounds normalise over the 1e-6 floor: every cell takes a clamped colour.
    r.maxDB = r.minDB;
    figures::testing::RecordingSurface flat;
    engine::drawSpectrogramHeatMap(flat, r, {0, 0, 10, 10});
    EXPECT_EQ(flat.paths[0].colour, engine::spectrogramColor(0));
    // With both bounds at -10, the value 0 gives 10 / 1e-6 = 1e7, which is clamped to 1; the value
    // -10 gives exactly 0.
    EXPECT_EQ(flat.paths[1].colour, engine::spectrogramColor(1));

    for (const auto& empty : {std::vector<double>{}}) {
        SpectrogramChannelResult none = r;
        // Times and powers stay filled, so the empty frequency list alone must keep the surface
        // blank.
        none.frequencies = empty;
        figures::testing::RecordingSurface blank;
        engine::drawSpectrogramHeatMap(blank, none, {0, 0, 10, 10});
        EXPECT_TRUE(blank.paths.empty());
    }
}

}  // namespace
}  // namespace nevo
