#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "export/engine/AnalysisFigureRenderers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "figures/FigureTestSupport.h"

namespace nevo::ResearchExportEngine {
namespace {

using figures::testing::RecordingSurface;

const figures::Rect kRect{100, 50, 600, 300};

// The texts that are not axis numbers (the axes' round values carry no letter).
std::size_t wordTexts(const RecordingSurface& s) {
    std::size_t n = 0;
    for (const auto& t : s.texts)
        if (std::any_of(t.text.begin(), t.text.end(),
                        [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
            ++n;
    return n;
}

AperiodicChannelResult fitChannel(std::string label, std::vector<AperiodicFitPoint> points) {
    AperiodicChannelResult r;
    r.channelLabel = std::move(label);
    r.slope = -1.234;
    r.rSquared = 0.987;
    r.fitPoints = std::move(points);
    return r;
}

TEST(AperiodicPanels, EmptyAndDegenerateInputsKeepTheFrame) {
    struct Case {
        const char* name;
        std::vector<AperiodicChannelResult> results;
        std::size_t fitTexts;
        std::size_t residualTexts;
    };
    const Case cases[] = {
        {"no fit points", {fitChannel("A", {})}, 1, 1},                              // the empty messages
        {"one frequency", {fitChannel("A", {{10, 1, 1, 0}, {10, 2, 2, 0}})}, 0, 0},  // frame only
        {"flat log PSD", {fitChannel("A", {{2, 1, 1, 0}, {4, 1, 1, 0.5}})}, 0, 0},   // residuals still drawn
    };
    for (const Case& c : cases) {
        RecordingSurface fit;
        drawAperiodicFitPlot(fit, c.results, kRect);
        EXPECT_EQ(wordTexts(fit), c.fitTexts) << c.name;
        EXPECT_EQ(fit.strokesIn(seriesColor(0)).size(), 0u) << c.name;  // no line
        RecordingSurface residual;
        drawAperiodicResidualPlot(residual, c.results, kRect);
        EXPECT_EQ(wordTexts(residual), c.residualTexts) << c.name;
    }
    RecordingSurface none;
    drawAperiodicFitPlot(none, {}, kRect);
    ASSERT_EQ(none.texts.size(), 1u);
    EXPECT_EQ(none.texts[0].text, "No fit points available");
}

TEST(AperiodicPanels, FitLinesLegendAndResidualPeaks) {
    AperiodicChannelResult a = fitChannel("Cz", {{1, 2, 2.1, -0.1}, {10, 1, 0.9, 0.1}, {100, 0, 0, 0}});
    a.residualPeaks = {{10, 0.1}, {20, 0.05}, {30, 0.02}, {40, 0.01}};
    const AperiodicChannelResult single = fitChannel("Pz", {{5, 1.5, 1.5, 0}});
    RecordingSurface fit;
    drawAperiodicFitPlot(fit, {a, single}, kRect);
    ASSERT_NE(fit.text("Cz slope -1.23, R2 0.99"), nullptr);
    // A channel with one point draws no line but keeps its legend row and colour.
    ASSERT_NE(fit.text("Pz slope -1.23, R2 0.99"), nullptr);
    EXPECT_EQ(fit.text("Pz slope -1.23, R2 0.99")->colour, seriesColor(1));
    EXPECT_EQ(fit.strokesIn(seriesColor(0)).size(), 1u);                  // measured
    EXPECT_EQ(fit.strokesIn(seriesColor(0).withAlpha(0.55)).size(), 1u);  // fitted
    EXPECT_TRUE(fit.strokesIn(seriesColor(1)).empty());
    // The measured line runs from the lowest frequency at the left edge to the highest at the right.
    const auto& points = fit.strokesIn(seriesColor(0))[0]->path.elements();
    EXPECT_DOUBLE_EQ(points.front().points[0].x, kRect.minX());
    EXPECT_DOUBLE_EQ(points.back().points[0].x, kRect.maxX());
    // Log PSD 0 is the lowest value, drawn just above the bottom: the range has 4 % of room.
    EXPECT_NEAR(points.back().points[0].y, kRect.maxY() - 0.04 / 1.08 * kRect.height, 1e-9);
    // Both axes carry their round values: log10 frequency 0 to 2 under the panel, log PSD left of it.
    for (const char* tick : {"0", "0.5", "1", "1.5", "2"}) {
        const auto* t = fit.text(tick);
        ASSERT_NE(t, nullptr) << tick;
    }
    EXPECT_GE(std::count_if(fit.texts.begin(), fit.texts.end(),
                            [](const auto& t) { return t.text == "1" && t.at.y > kRect.maxY(); }),
              1);
    EXPECT_GE(std::count_if(fit.texts.begin(), fit.texts.end(),
                            [](const auto& t) { return t.text == "1" && t.at.x < kRect.minX(); }),
              1);

    RecordingSurface residual;
    drawAperiodicResidualPlot(residual, {a}, kRect);
    std::size_t dots = 0;
    for (const auto& p : residual.paths)
        if (!p.stroke && p.colour == seriesColor(0)) ++dots;
    EXPECT_EQ(dots, 3u);  // the first three peaks only
}

TEST(LegacyPreview, RunsWithoutAStoredPreviewSayWhy) {
    RecordingSurface s;
    drawLegacyPreprocessingPreview(s, PreprocessingRun{}, kRect);
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_EQ(s.texts[0].text.rfind("This saved basic run contains a recipe and summary", 0), 0u);

    PreprocessingRun run;
    run.icaResult.emplace();  // a summary without paired points
    RecordingSurface unpaired;
    drawLegacyPreprocessingPreview(unpaired, run, kRect);
    ASSERT_FALSE(unpaired.texts.empty());
    EXPECT_EQ(unpaired.texts[0].text.rfind("Legacy preview unavailable: ", 0), 0u);
}

TEST(LegacyPreview, DrawsTheFirstPairedChannelBeforeInGreyAfterInBlue) {
    PreprocessingRun run;
    run.asrResult.emplace();
    auto& summary = run.asrResult->beforeAfterSummary;
    for (const double t : {0.0, 0.5, 1.0}) {
        summary.beforeTracePreview.push_back({"Cz", t, 10 * t, "channel-0", "uV"});
        summary.afterTracePreview.push_back({"Cz", t, 5 * t, "channel-0", "uV"});
    }
    run.icaResult.emplace();  // the ASR result's preview wins
    RecordingSurface s;
    drawLegacyPreprocessingPreview(s, run, kRect);
    EXPECT_EQ(s.strokesIn(LightColours::systemGray).size(), 1u);
    EXPECT_EQ(s.strokesIn(LightColours::systemBlue).size(), 1u);
    EXPECT_NE(s.text("Legacy stored preview: Cz [channel-0]; gray before, blue after; shared uV"), nullptr);
    EXPECT_NE(s.text("Recording time (s); first paired channel only; legacy computation not revalidated"),
              nullptr);
    EXPECT_NE(s.text("0.5"), nullptr);  // the middle time label, "%.6g"
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
