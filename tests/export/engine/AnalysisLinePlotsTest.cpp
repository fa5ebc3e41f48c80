#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/AnalysisLinePlots.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"
#include "export/engine/AnalysisExportFixtures.h"

namespace nevo::ResearchExportEngine {
namespace {

using figures::testing::RecordingSurface;
using testing::bandPower;
using testing::psdChannel;

PowerSpectrumChannelResult bins(std::vector<double> f, std::vector<double> p, double rate = 256) {
    PowerSpectrumChannelResult c = psdChannel(0, "C3");
    c.frequencies = std::move(f);
    c.powerSpectralDensity = std::move(p);
    c.sampleRate = rate;
    return c;
}

TEST(AnalysisLinePlots, PointsKeepPositiveFiniteBinsUpToTheLimitWithTheDensityFloor) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 0 Hz, zero, negative, infinite and NaN densities and a bin above the limit are dropped; the
    // shorter list bounds the pairs; 1e-20 sits on the floor.
    const auto points =
        psdLogPoints(bins({0, 1, 2, 3, 4, 5, 6, 7, 90, 8}, {1, 100, 0, -1, inf, nan, 1e-20, 1e-18, 1}), 80);
    const std::vector<SpectrumPlotPoint> expected{{1, 2}, {6, -18}, {7, -18}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].frequency, expected[i].frequency);
        EXPECT_NEAR(points[i].logPower, expected[i].logPower, 1e-12);
    }
}

TEST(AnalysisLinePlots, AxisPointsLimitEachChannelToHalfItsRateOrEightyHertz) {
    const std::vector<double> f{10, 49, 51, 79.5, 81};
    const std::vector<double> p(5, 1.0);
    struct Case {
        double rate;
        std::vector<double> kept;
    };
    const Case cases[] = {
        {100, {10, 49}},
        {256, {10, 49, 51, 79.5}},
        {std::numeric_limits<double>::quiet_NaN(), {10, 49, 51, 79.5}},
    };
    for (const Case& c : cases) {
        std::vector<double> got;
        for (const auto& point : psdAxisPoints({bins(f, p, c.rate)})) got.push_back(point.frequency);
        EXPECT_EQ(got, c.kept) << "rate " << c.rate;
    }
}

TEST(AnalysisLinePlots, DominantBandIsTheLargestValidBandAndTheFirstOnATie) {
    using B = PowerSpectrumFrequencyBand;
    const AnalysisResultValidity invalid{"invalid", "too short", "v"};
    struct Case {
        std::vector<PowerSpectrumBandPower> powers;
        std::string expected;
    };
    const Case cases[] = {
        {{bandPower(B::delta, 5, 0.1), bandPower(B::alpha, 9, 0.25)}, "Alpha (25.0%)"},
        {{bandPower(B::theta, 9, 0.4), bandPower(B::alpha, 9, 0.25)}, "Theta (40.0%)"},
        // A larger value that is not valid, or has no validity at all, does not count.
        {{bandPower(B::beta, 99, 0.9, invalid), bandPower(B::gamma, 50, 0.5, std::nullopt),
          bandPower(B::delta, 1, 0.0125)},
         "Delta (1.2%)"},
        {{bandPower(B::beta, 99, 0.9, invalid)}, "Unavailable"},
        {{}, "Unavailable"},
    };
    for (const Case& c : cases) {
        PowerSpectrumChannelResult r = psdChannel(0, "O1");
        r.bandPowers = c.powers;
        EXPECT_EQ(dominantBandSummary(r), c.expected);
    }
}

TEST(AnalysisLinePlots, SeriesColoursRepeatEveryEight) {
    EXPECT_EQ(seriesColor(8), seriesColor(0));
    EXPECT_NE(seriesColor(1), seriesColor(0));
    EXPECT_EQ(seriesColor(0), LightColours::systemBlue);
}

TEST(AnalysisLinePlots, PlotWithoutDrawableBinsShowsOnlyItsFrameAndMessage) {
    RecordingSurface s;
    drawPSDPlot(s, {bins({0, 100}, {1, 1}), bins({1, 2}, {0, -1})}, "log10 PSD (uV²/Hz)",
                {90, 290, 1450, 540});
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_EQ(s.texts[0].text, "No PSD bins available");
    EXPECT_EQ(s.paths.size(), 2u);  // the background and its outline
}

TEST(AnalysisLinePlots, PlotGridStopsAtTheLargestKeptFrequencyAndColoursFollowTheChannelPosition) {
    RecordingSurface s;
    const figures::Rect rect{100, 100, 800, 400};
    // The second channel has a single kept bin: no curve and no label, but the third keeps the
    // third colour.
    std::vector<PowerSpectrumChannelResult> results{bins({10, 79.5}, {1, 10}), bins({5}, {1}),
                                                    bins({20, 40}, {1e-20, 1})};
    results[0].channelLabel = "A";
    results[1].channelLabel = "B";
    results[2].channelLabel = "C";
    drawPSDPlot(s, results, "log10 PSD", rect);
    std::vector<std::string> gridLabels;
    std::vector<std::string> valueLabels;
    for (const auto& t : s.texts)
        if (t.font.size == 10 && t.colour == LightColours::secondaryLabel)
            (t.at.y > rect.maxY() ? gridLabels : valueLabels).push_back(t.text);
    EXPECT_EQ(gridLabels, (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70"}));
    // The log10 PSD axis has its round values left of the panel: -18 (the density floor) to 1.
    EXPECT_EQ(valueLabels, (std::vector<std::string>{"-15", "-10", "-5", "0"}));
    for (const auto& t : s.texts) {
        if (t.font.size == 10 && t.at.y <= rect.maxY() && t.colour == LightColours::secondaryLabel) {
            EXPECT_LT(t.at.x, rect.minX());
        }
    }
    // The axis title stands above the panel, clear of its frame.
    ASSERT_NE(s.text("log10 PSD"), nullptr);
    EXPECT_LT(s.text("log10 PSD")->at.y + 12, rect.minY());
    ASSERT_NE(s.text("A"), nullptr);
    EXPECT_EQ(s.text("B"), nullptr);
    ASSERT_NE(s.text("C"), nullptr);
    EXPECT_EQ(s.text("C")->colour, seriesColor(2));
    EXPECT_DOUBLE_EQ(s.text("C")->at.y - rect.minY(), 2 * 18 + 6);
    // The density floor (-18) lies just above the bottom edge: the range has 4 % of room.
    const auto curves = s.strokesIn(seriesColor(2));
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_NEAR(curves[0]->path.elements().front().points[0].y, rect.maxY() - 0.04 / 1.08 * rect.height,
                1e-9);
}

// Sixty-four channels: eleven labels in their colours and "+ 53 more", none over another.
TEST(AnalysisLinePlots, ManyChannelsKeepTheirLabelsApart) {
    RecordingSurface s;
    const figures::Rect rect{90, 290, 1450, 540};
    std::vector<PowerSpectrumChannelResult> results;
    for (int c = 0; c < 64; ++c) {
        results.push_back(bins({10, 20, 30}, {1.0 + c, 2.0, 3.0}));
        results.back().channelLabel = "C" + std::to_string(c);
    }
    drawPSDPlot(s, results, "log10 PSD", rect);
    ASSERT_NE(s.text("C10"), nullptr);
    EXPECT_EQ(s.text("C11"), nullptr);
    ASSERT_NE(s.text("+ 53 more"), nullptr);
    EXPECT_DOUBLE_EQ(s.text("+ 53 more")->at.y - rect.minY(), 11 * 18 + 6);
}

// Sixty-four noisy, spiky curves and their labels, the panel within one band of rows or across
// band edges: the page drawn in bands, each leaving out what cannot reach it, matches the page
// drawn whole, pixel for pixel, whatever the bands' height (the usual one, one encoder band
// each, or a cap between).
TEST(AnalysisLinePlots, PlotDrawnInBandsMatchesThePlotDrawnWhole) {
    std::vector<PowerSpectrumChannelResult> results;
    std::uint64_t state = 11;
    for (int c = 0; c < 64; ++c) {
        std::vector<double> f;
        std::vector<double> p;
        for (int i = 1; i <= 320; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            f.push_back(i * 0.25);
            p.push_back(std::pow(
                10.0, static_cast<double>(state >> 40) / 16777216.0 * 3 - c % 5 - (i % 9 == 0 ? 4 : 0)));
        }
        results.push_back(bins(std::move(f), std::move(p)));
        results.back().channelLabel = "C" + std::to_string(c);
    }
    for (const figures::Rect& panel : {figures::Rect{60, 270, 880, 222}, figures::Rect{60, 120, 880, 460}}) {
        const figures::Drawing draw = [&](figures::Surface& s) {
            s.fillRect({0, 0, 1000, 700}, figures::Colour::white());
            drawPSDPlot(s, results, "log10 PSD", panel);
        };
        const auto whole = figures::renderPng(1000, 700, 2, draw);
        ASSERT_TRUE(whole);
        const auto a = figures::decodePng(*whole);
        ASSERT_TRUE(a);
        for (const std::int64_t cap : {0, 1, 400}) {
            const auto banded = figures::renderOpaquePngInBands(1000, 700, 2, draw, cap);
            ASSERT_TRUE(banded);
            const auto b = figures::decodePng(*banded);
            ASSERT_TRUE(b);
            EXPECT_EQ(b->height, a->height);
            EXPECT_TRUE(a->bytes == b->bytes) << panel.y << " " << cap;
        }
    }
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
