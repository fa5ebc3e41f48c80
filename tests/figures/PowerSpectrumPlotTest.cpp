/*
 * Checks the power spectrum plot from its number handling up to its pixels: frequency windows, log
 * points, readout texts, gesture state and the drawn figure, then the band power, ratio and peak
 * charts. Many inputs come from spectrum(), which builds one channel's result from a frequency
 * list and a density list. The gesture test runs one PsdPlotState through a fixed sequence, so a
 * step starts from the window and selection left by the steps before it. The drawing tests render
 * into a Raster and compare bytes between draws or read chosen pixels.
 */
#include "figures/PowerSpectrumPlot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysispages/PsdPlotState.h"
#include "figures/FigureFiles.h"
#include "figures/PowerSpectrumCharts.h"

namespace nevo::figures {
namespace {

// The two lists are paired by index, so give them equal lengths. Fields not set here, such as
// peakFrequency and bandPowers, keep their defaults until a test fills them in.
PowerSpectrumChannelResult spectrum(std::int64_t index, std::string label, std::vector<double> f,
                                    std::vector<double> p, double resolution = 0.5) {
    PowerSpectrumChannelResult r;
    r.channelIndex = index;
    r.channelLabel = std::move(label);
    r.frequencies = std::move(f);
    r.powerSpectralDensity = std::move(p);
    r.frequencyResolution = resolution;
    return r;
}

TEST(SpectrumPlotRanges, KeepHalfAHertzInsideTheLimit) {
    EXPECT_EQ(clampFrequencyRange({}, true, 0.2), (FrequencyRange{0, 0.5}));
    // A range that is too narrow grows upwards from its lower end; one wholly past the limit
    // becomes the last half hertz below it.
    EXPECT_EQ(clampFrequencyRange({40, 40.1}, false, 100), (FrequencyRange{40, 40.5}));
    EXPECT_EQ(clampFrequencyRange({120, 130}, false, 100), (FrequencyRange{99.5, 100}));
    // Centring shifts the window and keeps its width: 0.1 ± 2 would be -1.9 to 2.1 and becomes 0
    // to 4, and 49 ± 2 becomes 46 to 50.
    EXPECT_EQ(centeredFrequencyRange(0.1, 4, 50), (FrequencyRange{0, 4}));
    EXPECT_EQ(centeredFrequencyRange(49, 4, 50), (FrequencyRange{46, 50}));
    EXPECT_EQ(centeredFrequencyRange(20, 80, 50), (FrequencyRange{0, 50}));
    // Zoom divides the width about a fixed centre: 10 / 2 = 5 Hz around 15. A factor of 100 would
    // leave 0.1 Hz and is held at 0.5; a factor of 0 changes nothing.
    EXPECT_EQ(zoomedFrequencyRange({10, 20}, 2, 100), (FrequencyRange{12.5, 17.5}));
    EXPECT_EQ(zoomedFrequencyRange({10, 20}, 100, 100), (FrequencyRange{14.75, 15.25}));
    EXPECT_EQ(zoomedFrequencyRange({10, 20}, 0, 100), (FrequencyRange{10, 20}));

    // The upper limit: the largest bin in (0, 80], held to [1, 80].
    EXPECT_EQ(psdUpperFrequencyLimit({spectrum(0, "A", {0, 90, 100}, {1, 1, 1})}), 80);
    EXPECT_EQ(psdUpperFrequencyLimit({spectrum(0, "A", {0, 0.3, 0.6}, {1, 1, 1})}), 1);
    EXPECT_EQ(psdUpperFrequencyLimit({spectrum(0, "A", {0, 40, 80, 128}, {1, 1, 1, 1})}), 80);
    EXPECT_EQ(psdUpperFrequencyLimit({}), 80);
}

TEST(SpectrumPlotPoints, SkipUnusablePowersAndFloorTheLog) {
    // 0, -1 and NaN have no usable logarithm, so two of the five bins remain. log10 of 1e-30 is
    // -30 and is raised to the floor of -18.
    const auto r = spectrum(0, "A", {0, 1, 2, 3, 4}, {0, -1, 1e-30, NAN, 100});
    const auto points = spectrumPoints(r, 0, 4);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (PlotPoint{2, -18}));
    EXPECT_EQ(points[1], (PlotPoint{4, 2}));
    EXPECT_FALSE(bandPeak(spectrum(0, "Z", {1, 2}, {0, 0}), 0, 3));
    EXPECT_FALSE(visibleLogPowerRange({spectrum(0, "Z", {1, 2}, {0, 0})}, 0, 3));
    // A single bin makes both ends log10 of 10 = 1; the added 1e-9 keeps the range from having no
    // height.
    const auto flat = visibleLogPowerRange({spectrum(0, "A", {1}, {10})}, 0, 3);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->second, flat->first + 1e-9);
    // A tie goes to the first bin.
    EXPECT_EQ(bandPeak(spectrum(0, "A", {1, 2, 3}, {5, 7, 7}), 0, 3)->frequency, 2);
}

TEST(SpectrumReadouts, GiveEveryChannelAValueOrItsReason) {
    using Reason = PowerSpectrumReadoutRow::UnavailableReason;
    const std::vector<PowerSpectrumChannelResult> results{
        spectrum(3, "Cz", {0, 0.5, 1, 1.5, 2}, {9, 1, 10, 100, 1}),
        spectrum(4, "Pz", {0, 0.5, 1}, {0, 0, 0}),
        spectrum(5, "Oz", {0, 0.5, 1}, {1, 1, 1}),
    };
    // Cz ends at 2 Hz with a resolution of 0.5, so 2.4 still reads its bin at 2. Oz ends at 1 and
    // is too far away. Pz ends there too, but its lack of positive bins is reported ahead of the
    // range.
    auto rows = readoutRows(results, 2.4);  // within one resolution past Cz's highest bin
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].isAvailable);
    EXPECT_EQ(rows[0].frequency, 2);
    EXPECT_EQ(rows[0].colorIndex, 0);
    EXPECT_EQ(rows[0].identity(), "3-Cz-0");
    EXPECT_EQ(rows[1].unavailableReason, Reason::noValidSpectrumBins);
    EXPECT_EQ(rows[2].unavailableReason, Reason::outsideCoveredFrequencyRange);
    EXPECT_EQ(readoutLineText(rows[0], false), "Cz: 2.00 Hz, log\xE2\x82\x81\xE2\x82\x80 PSD 0.00");
    EXPECT_EQ(readoutLineText(rows[2], false),
              "Oz: no data at the requested frequency (outside this channel's covered range)");
    EXPECT_EQ(readoutLineText(rows[1], false), "Pz: no valid positive PSD bins");

    // Cz has bins at 1 and 1.5 in this band, with powers 10 and 100, so the peak is 1.5 Hz and
    // log10 of 100 = 2. Pz has no peak and carries the band's middle, (0.8 + 1.6) / 2 = 1.2.
    rows = bandReadoutRows(results, 0.8, 1.6);
    EXPECT_EQ(readoutLineText(rows[0], true), "Cz: peak 1.50 Hz, log\xE2\x82\x81\xE2\x82\x80 PSD 2.00");
    EXPECT_EQ(rows[1].unavailableReason, Reason::noBinsInSelectedBand);
    EXPECT_DOUBLE_EQ(rows[1].frequency, 1.2);
    EXPECT_EQ(readoutLineText(rows[1], true), "Pz: no valid PSD bins in the selected band");

    // The format is chosen before rounding.
    EXPECT_EQ(readoutNumberText(9.999), "10.00");
    EXPECT_EQ(readoutNumberText(10), "10");
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // joined, the digits of 13 would become part of the escape.
    EXPECT_EQ(selectionReadoutHeader({8, 13}),
              "Selected band 8.00\xE2\x80\x93"
              "13 Hz (\xCE\x94 5.00 Hz)");
    EXPECT_EQ(tapReadoutHeader(9.5), "Tapped \xE2\x89\x88 9.50 Hz");
}

TEST(SpectrumPlotNumbers, ShortTickTexts) {
    const std::string minus = "\xE2\x88\x92";
    // Trailing zeros are dropped, as in 12.004, and large or small values turn into powers of ten.
    // A mantissa of 1 is left out, so 10000 has no factor in front while 25000 keeps 2.5.
    const std::vector<std::pair<double, std::string>> cases{
        {1e-13, "0"},
        {0.5, "0.5"},
        {12.004, "12"},
        {12.345, "12.35"},
        {-3.5, minus + "3.5"},
        {10000, "10\xE2\x81\xB4"},
        {25000,
         "2.5\xC3\x97"
         "10\xE2\x81\xB4"},
        {-0.001, minus + "10\xE2\x81\xBB\xC2\xB3"},
        {0.0042,
         "4.2\xC3\x97"
         "10\xE2\x81\xBB\xC2\xB3"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(plotNumberText(value), text) << value;
    EXPECT_FALSE(plotNumberText(INFINITY).empty());
}

TEST(SpectrumPlotState, GesturesMoveTheWindowAndPickValues) {
    using analysispages::PsdInteractionMode;
    using analysispages::PsdPlotState;
    std::vector<double> f, p;
    for (int i = 0; i <= 256; ++i) {
        f.push_back(i * 0.5);
        p.push_back(1.0 + i);
    }
    const std::vector<PowerSpectrumChannelResult> results{spectrum(0, "Fz", f, p)};
    // Canvas 848 wide: a plot area of 800 from x = 38 over 0 ... 80 Hz, 10 Hz every 100 points.
    const PsdPlotState::Canvas canvas{848, 240, true};
    PsdPlotState state;
    EXPECT_FALSE(state.canReset());

    // A press that stays within 8 points reads a value; its end clears a selection.
    state.selection = FrequencyRange{1, 2};
    // x = 144 is (144 - 38) / 10 = 10.6 Hz: the readout follows the current position, not the
    // start at 138.
    state.inspectChanged(results, canvas, 138, 144);
    EXPECT_NEAR(state.readoutFrequency.value_or(0), 10.6, 1e-9);
    EXPECT_TRUE(state.selection);  // kept while the press has not moved far
    state.inspectEnded(results, canvas, 138, 146);
    EXPECT_NEAR(state.readoutFrequency.value_or(0), 10.8, 1e-9);
    EXPECT_FALSE(state.selection);
    EXPECT_FALSE(state.dragStartFrequency);

    // Past 8 points it selects the band between start and end, whichever way it went.
    state.inspectChanged(results, canvas, 238, 229);
    // 229 is 9 points left of 238, just past the press distance; (229 - 38) / 10 = 19.1 Hz becomes
    // the lower end.
    EXPECT_NEAR(state.selection->lower, 19.1, 1e-9);
    EXPECT_EQ(state.selection->upper, 20);
    EXPECT_FALSE(state.readoutFrequency);
    state.inspectEnded(results, canvas, 238, 138);
    EXPECT_EQ(state.selection, (FrequencyRange{10, 20}));
    // Power rises with frequency here, so the peak is the band's last bin: i = 40, power 41, log10
    // = 1.61.
    const auto readout = state.readout(results);
    ASSERT_TRUE(readout);
    EXPECT_TRUE(readout->isSelection);
    EXPECT_EQ(readout->lines.at(0), "Fz: peak 20 Hz, log\xE2\x82\x81\xE2\x82\x80 PSD 1.61");

    // Wheel zoom stands for the pinch; never narrower than 0.5 Hz, never past the limit.
    state.mode = PsdInteractionMode::zoom;
    // One step divides the width by 1.25: 80 becomes 64 about the centre at 40. Sixty steps in run
    // into the minimum width, and eighty steps out end at the full range.
    state.wheel(results, 1);
    EXPECT_EQ(state.visibleRange, (FrequencyRange{8, 72}));
    state.wheel(results, 60);
    EXPECT_NEAR(state.visibleRange->width(), 0.5, 1e-12);
    state.wheel(results, -80);
    EXPECT_EQ(state.visibleRange, (FrequencyRange{0, 80}));
    // Both magnifications apply to the 80 Hz window in place when the pinch began, so 2 gives 80 /
    // 2 = 40 Hz about 40. Compounded, 4 and then 2 would leave 10 Hz.
    state.pinchChanged(results, 4);
    state.pinchChanged(results, 2);  // from the same base
    EXPECT_EQ(state.visibleRange, (FrequencyRange{20, 60}));
    state.pinchEnded();

    // Dragging right moves to lower frequencies, stopping at 0 with the width kept.
    state.panChanged(results, canvas, 200);  // a quarter of the plot width
    EXPECT_EQ(state.visibleRange, (FrequencyRange{10, 50}));
    state.panChanged(results, canvas, 2000);
    EXPECT_EQ(state.visibleRange, (FrequencyRange{0, 40}));
    state.panEnded();

    state.reset();
    EXPECT_FALSE(state.canReset());
    EXPECT_EQ(state.mode, PsdInteractionMode::zoom);
}

TEST(SpectrumPlotFigure, DrawsOnlyTheFrameWithoutPointsAndCurvesOtherwise) {
    PowerSpectrumPlotFigure figure;
    using Curves = std::vector<PowerSpectrumChannelResult>;
    figure.results = std::make_shared<const Curves>(Curves{spectrum(0, "A", {0, 1, 2}, {0, 0, 0})});
    figure.visible = {0, 80};
    EXPECT_EQ(figure.stateSummary("Inspect"),
              "Mode Inspect; visible frequency 0.000 to 80.000 Hz; log10 PSD unavailable");
    Raster empty(400, 240, 1);
    figure.draw(empty.surface(), 400, 240, false);
    Curves curves{spectrum(0, "A", {0, 10, 20, 30}, {1, 10, 100, 10}), spectrum(1, "B", {5, 15}, {3, 4})};
    curves[0].peakFrequency = 20;
    figure.results = std::make_shared<const Curves>(curves);
    figure.selection = FrequencyRange{8, 13};
    figure.readoutFrequency = 10;
    Raster drawn(400, 240, 1);
    figure.draw(drawn.surface(), 400, 240, true);
    int changed = 0;
    // Both rasters have the same size and scale, so they can be compared byte by byte. The count
    // is of bytes, not pixels.
    const std::size_t bytes = static_cast<std::size_t>(drawn.stride()) * 240;
    for (std::size_t i = 0; i < bytes; ++i) changed += empty.pixels()[i] != drawn.pixels()[i];
    EXPECT_GT(changed, 1000);
}

// More bins than pixel columns: a one-bin spike still reaches the top of the plot in its column.
TEST(SpectrumPlotFigure, ADenseCurveKeepsAOneBinSpike) {
    std::vector<double> f, p;
    // 4097 bins over at most 448 columns put about nine or more in each at scale 1, so picking one
    // bin per column could lose bin 2000. The other powers stay between 1 and 1.2.
    for (int i = 0; i <= 4096; ++i) {
        f.push_back(i * 80.0 / 4096);
        p.push_back(i == 2000 ? 1e6 : 1.0 + 0.1 * (i % 3));
    }
    PowerSpectrumPlotFigure figure;
    figure.results = std::make_shared<const std::vector<PowerSpectrumChannelResult>>(
        std::vector<PowerSpectrumChannelResult>{spectrum(0, "A", f, p)});
    figure.visible = {0, 80};
    for (const double scale : {1.0, 2.0}) {
        Raster raster(static_cast<int>(448 * scale), static_cast<int>(240 * scale), scale);
        figure.draw(raster.surface(), 448, 240, false);
        const Rect area = figure.plotArea(448, 240);
        const double x = area.minX() + f[2000] / 80 * area.width;
        const int px = static_cast<int>(x * scale);
        const int top = static_cast<int>((area.minY() + 1) * scale);
        const std::uint8_t* row = raster.pixels() + static_cast<std::ptrdiff_t>(top) * raster.stride();
        int alpha = 0;
        // Alpha is the last of a pixel's four bytes. The neighbouring columns are read too,
        // because truncating x can land beside the column that was inked.
        for (int dx = -1; dx <= 1; ++dx) alpha = std::max<int>(alpha, row[(px + dx) * 4 + 3]);
        EXPECT_GT(alpha, 200) << scale;
        // Away from the spike the top row holds nothing of the curve.
        EXPECT_LT(row[(px + static_cast<int>(60 * scale)) * 4 + 3], 40) << scale;
    }
}

// A repaint keeps nothing of an earlier figure's curves: each one matches a first draw of the
// same values through curves of their own, after other curves, after the curves it drew are gone
// (their storage possibly reused), and in another window; for curves denser than the columns and
// sparser ones.
TEST(SpectrumPlotFigure, ARepaintDrawsTheCurvesItIsGiven) {
    using Curves = std::vector<PowerSpectrumChannelResult>;
    // The same arguments give the same values in new storage, and tilt scales the swing of the log
    // power. The first bin is lowered by 30 decades, which puts it under the -18 floor.
    const auto make = [](int bins, double tilt) {
        Curves curves;
        for (int c = 0; c < 2; ++c) {
            std::vector<double> f, p;
            for (int i = 0; i < bins; ++i) {
                f.push_back(i * 80.0 / (bins - 1));
                p.push_back(std::pow(10.0, tilt * (c + 1) * std::sin(i * 0.37 + c) + (i == 0 ? -30 : 0)));
            }
            curves.push_back(spectrum(c, "C" + std::to_string(c), f, p));
            curves.back().peakFrequency = 10 + c;
        }
        return curves;
    };
    // Figure and raster are new on each call, so anything carried over from an earlier draw must
    // be held outside them.
    const auto pixels = [](const std::shared_ptr<const Curves>& curves, FrequencyRange visible) {
        PowerSpectrumPlotFigure figure;
        figure.results = curves;
        figure.visible = visible;
        Raster raster(448, 240, 1);
        figure.draw(raster.surface(), 448, 240, false);
        return std::vector<std::uint8_t>(raster.pixels(), raster.pixels() + raster.stride() * 240);
    };
    for (const int bins : {1500, 40}) {
        SCOPED_TRACE(bins);
        const FrequencyRange whole{0, 80};
        const FrequencyRange part{5, 30};
        const auto first = pixels(std::make_shared<const Curves>(make(bins, 1)), whole);
        const auto second = pixels(std::make_shared<const Curves>(make(bins, 3)), whole);
        const auto secondPart = pixels(std::make_shared<const Curves>(make(bins, 3)), part);
        // If both sets of curves drew alike, the comparisons below would pass even with the wrong
        // curves painted.
        ASSERT_NE(first, second);

        auto shared = std::make_shared<const Curves>(make(bins, 1));
        EXPECT_EQ(pixels(shared, whole), first);
        EXPECT_EQ(pixels(std::make_shared<const Curves>(make(bins, 3)), whole), second);
        EXPECT_EQ(pixels(shared, whole), first);
        // The new values are built first, then the old curves are released, and after that the new
        // shared object is allocated. In this order it may land on the address just freed, where
        // recognising curves by pointer alone would mistake it for the old ones.
        Curves values = make(bins, 3);
        shared.reset();
        const auto other = std::make_shared<const Curves>(std::move(values));
        EXPECT_EQ(pixels(other, whole), second);
        EXPECT_EQ(pixels(other, part), secondPart);
    }
}

TEST(SpectrumCharts, BandPowerRatioAndPeakCharts) {
    auto channel = [](std::string label, double alpha, double beta) {
        PowerSpectrumChannelResult r;
        r.channelLabel = std::move(label);
        const AnalysisResultValidity valid{"valid", std::nullopt, "v"};
        r.bandPowers = {{PowerSpectrumFrequencyBand::alpha, alpha, 0.236, valid, std::nullopt},
                        {PowerSpectrumFrequencyBand::beta, beta, 0.1, valid, valid}};
        return r;
    };
    WorkspaceBandPowerBars bars{{channel("Fz", 12, 0), channel("Cz", 8.5, 2)}, false};
    // A power of 0 is a value: beta stays a shown band, spoken with plotNumberText.
    EXPECT_EQ(bars.accessibilityValue(), "Alpha: Fz 12, Cz 8.5; Beta: Fz 0, Cz 2");
    EXPECT_EQ(bars.key().items.size(), 2u);
    bars.relative = true;  // alpha's relative validity is absent
    EXPECT_EQ(bars.accessibilityValue(), "Beta: Fz 10, Cz 10");
    EXPECT_EQ(bars.accessibilityLabel(), "Relative band power chart, per cent");

    BandRatioChart ratios{{channel("Fz", 12, 0)}, true};
    EXPECT_TRUE(ratios.key().items.empty());
    // A zero numerator still gives a value, 0 / 12 = 0.00. The ratios that use theta or delta lack
    // a band in this channel.
    EXPECT_EQ(
        ratios.accessibilityValue(),
        "Fz: Theta / Beta unavailable, Alpha / Theta unavailable, Delta / Alpha unavailable, Beta / Alpha "
        "0.00, Slow / Fast unavailable");
    PeakFrequencyChart peaks;
    for (int i = 0; i < 9; ++i) peaks.results.push_back(channel("C" + std::to_string(i), 1, 1));
    peaks.results[0].peakFrequency = 10.04;
    EXPECT_EQ(peaks.figure().channels[8].colour, peaks.figure().channels[0].colour);
    EXPECT_EQ(peaks.accessibilityValue().substr(0, 20), "C0 10.0 Hz, C1 none,");
}

}  // namespace
}  // namespace nevo::figures
