/*
 * Checks the small preview of a saved run, from the choice of preview to the drawn pixels. A
 * completed snapshot goes into one function that decides the kind, title, note and channels shown,
 * and into another that builds a figure for the spectrogram and timeline kinds. Helpers build
 * snapshots with simple numbers, so the expected values can be worked out by hand. The figures are
 * then drawn into an in-memory raster, where the heat map is judged by its colours.
 */
#include "workspacepages/analysis/RunGlance.h"

#include <gtest/gtest.h>

#include "figures/FigureFiles.h"

namespace nevo::workspacepages {
namespace {

std::vector<PowerSpectrumChannelResult> spectrumChannels(int count) {
    std::vector<PowerSpectrumChannelResult> out;
    for (int i = 0; i < count; ++i) {
        PowerSpectrumChannelResult c;
        c.channelIndex = i;
        c.channelLabel = "C" + std::to_string(i);
        out.push_back(c);
    }
    return out;
}

// The third value of each time step is 0, equal to maxDB, so the cells at 20 Hz always reach the
// top of the colour scale. The drawing test relies on this when it looks for yellow.
SpectrogramChannelResult spectrogramChannel(std::string label) {
    SpectrogramChannelResult c;
    c.channelLabel = std::move(label);
    c.times = {0.5, 1.5, 2.5, 3.5};
    c.frequencies = {0, 10, 20, 30};
    for (std::size_t t = 0; t < c.times.size(); ++t)
        c.powerDB.push_back({-10.0 * static_cast<double>(t), -5, 0, -20});
    c.minDB = -30;
    c.maxDB = 0;
    return c;
}

// Four bins of 10 seconds with alpha power 1, 2, 3 and 4. Beta is placed first with a power of
// 100, so code that took the first band instead of searching for alpha would return clearly wrong
// values.
BandPowerTimelineChannelResult timelineChannel(std::string label) {
    BandPowerTimelineChannelResult c;
    c.channelLabel = std::move(label);
    for (int i = 0; i < 4; ++i) {
        BandPowerTimelineBin bin;
        bin.startTime = 10.0 * i;
        bin.duration = 10;
        PowerSpectrumBandPower alpha;
        alpha.band = PowerSpectrumFrequencyBand::alpha;
        alpha.absolutePower = 1.0 + i;
        alpha.validity = AnalysisResultValidity{std::string(kValidityStatusValid), std::nullopt, "1"};
        PowerSpectrumBandPower beta = alpha;
        beta.band = PowerSpectrumFrequencyBand::beta;
        beta.absolutePower = 100;
        bin.bandPowers = {beta, alpha};
        c.bins.push_back(bin);
    }
    return c;
}

CompletedAnalysisSnapshot spectrum(int channels) {
    PowerSpectrumAnalysis a;
    a.channelResults = spectrumChannels(channels);
    return {a};
}
CompletedAnalysisSnapshot spectrogram(std::vector<std::string> labels) {
    SpectrogramAnalysis a;
    for (auto& l : labels) a.channelResults.push_back(spectrogramChannel(l));
    return {a};
}
// The range from 0 to 40 seconds covers the four bins of each channel exactly.
CompletedAnalysisSnapshot timeline(std::vector<std::string> labels) {
    BandPowerTimelineAnalysis a;
    a.parameters.startTime = 0;
    a.parameters.duration = 40;
    for (auto& l : labels) a.channelResults.push_back(timelineChannel(l));
    return {a};
}

TEST(RunGlance, TitlesNotesAndShownChannels) {
    struct Case {
        CompletedAnalysisSnapshot snapshot;
        GlanceKind kind;
        std::string title;
        std::string note;
        std::vector<std::size_t> channels;
    };
    // A spectrum shows at most four channels and says so in the note once there are more. The
    // other two kinds show the first channel alone. Without channel results, or for an analysis
    // kind that has no preview, the kind is none and the texts stay empty.
    const std::vector<Case> cases{
        {spectrum(4), GlanceKind::spectrum, "PSD Curve", "saved result", {0, 1, 2, 3}},
        {spectrum(5), GlanceKind::spectrum, "PSD Curve", "first 4 of 5 channels", {0, 1, 2, 3}},
        {spectrum(0), GlanceKind::none, "", "", {}},
        {spectrogram({"Fz"}), GlanceKind::spectrogram, "Spectrogram", "Fz", {0}},
        {spectrogram({"Fz", "Cz", "Pz"}),
         GlanceKind::spectrogram,
         "Spectrogram",
         "Fz, first of 3 channels",
         {0}},
        {spectrogram({}), GlanceKind::none, "", "", {}},
        {timeline({"O1"}), GlanceKind::timeline, "Alpha Band Power", "O1", {0}},
        {timeline({"O1", "O2"}), GlanceKind::timeline, "Alpha Band Power", "O1, first of 2 channels", {0}},
        {{TimeDomainAnalysis{}}, GlanceKind::none, "", "", {}},
        {{RegionalBandPowerAnalysis{}}, GlanceKind::none, "", "", {}},
        {{AperiodicSpectralSlopeAnalysis{}}, GlanceKind::none, "", "", {}},
    };
    for (const auto& c : cases) {
        const RunGlance glance = runGlance(c.snapshot);
        SCOPED_TRACE(c.note + " / " + std::string(c.snapshot.caseName()));
        EXPECT_EQ(glance.kind, c.kind);
        EXPECT_EQ(glance.title, c.title);
        EXPECT_EQ(glance.note, c.note);
        EXPECT_EQ(glance.channels, c.channels);
        // The two functions must agree: a snapshot reports channel results here exactly when it
        // has a preview.
        EXPECT_EQ(snapshotHasChannelResults(c.snapshot), c.kind != GlanceKind::none);
    }
    // The legend is cut to the same four channels as the plot, so no name appears without its
    // curve.
    EXPECT_EQ(runGlance(spectrum(6)).legend, (std::vector<std::string>{"C0", "C1", "C2", "C3"}));
}

// The spectrogram glance is the first channel's heat map 150 points high; the timeline glance the
// first channel's alpha values in absolute power; the spectrum has its own plot, no figure.
TEST(RunGlance, FiguresOfTheSpectrogramAndTimelineGlances) {
    const GlanceFigure heatmap = glanceFigure(spectrogram({"Fz", "Cz"}));
    // This must stop the test on failure, because the figure is dereferenced below.
    ASSERT_TRUE(heatmap.spectrogram);
    EXPECT_FALSE(heatmap.trend);
    EXPECT_EQ(heatmap.spectrogram->result->channelLabel, "Fz");

    const GlanceFigure trend = glanceFigure(timeline({"O1", "O2"}));
    ASSERT_TRUE(trend.trend);
    EXPECT_EQ(trend.trend->values, (std::vector<std::optional<double>>{1.0, 2.0, 3.0, 4.0}));
    // A centre is the start of a bin plus half its duration, so the bin from 10 to 20 seconds lies
    // at 15.
    EXPECT_EQ(trend.trend->centres, (std::vector<double>{5, 15, 25, 35}));
    ASSERT_TRUE(trend.trend->ticks);
    EXPECT_FALSE(trend.trend->ticks(4, 0, 40).empty());

    EXPECT_TRUE(glanceFigure(spectrum(3)).isEmpty());
    EXPECT_TRUE(glanceFigure(spectrogram({})).isEmpty());
    EXPECT_TRUE(glanceFigure({TimeDomainAnalysis{}}).isEmpty());

    // Drawn into a raster: the heat map's cells colour its picture; a width narrower than its
    // gutter leaves no room for cells.
    for (const double width : {320.0, 30.0}) {
        // A fresh raster for each width keeps yellow pixels of the wide drawing from reaching the
        // narrow check.
        figures::Raster raster(static_cast<int>(width), static_cast<int>(kGlanceSpectrogramHeight), 1);
        EXPECT_EQ(heatmap.height(raster.surface(), width), kGlanceSpectrogramHeight);
        heatmap.draw(raster.surface(), width, false);
        const figures::Image image = raster.image();
        // The yellow top of the colour map: strong red and green, little blue.
        bool yellow = false;
        // Steps through the pixels four bytes at a time and reads the first three as red, green
        // and blue. Comparing i + 3 with the size keeps the whole pixel in bounds and makes an
        // empty image skip the loop.
        for (std::size_t i = 0; i + 3 < image.bytes.size(); i += 4)
            if (image.bytes[i] > 180 && image.bytes[i + 1] > 180 && image.bytes[i + 2] < 120) yellow = true;
        // 100 merely separates the two widths tried: 320 must show yellow and 30 must not.
        EXPECT_EQ(yellow, width > 100) << width;
    }
    figures::Raster raster(300, 140, 1);
    // The chart may ask for more than its minimum height but not less. The drawing after it has no
    // pixel check and just has to finish.
    EXPECT_GE(trend.height(raster.surface(), 300), figures::BandPowerTrendChart::kMinimumHeight);
    trend.draw(raster.surface(), 300, true);
}

}  // namespace
}  // namespace nevo::workspacepages
