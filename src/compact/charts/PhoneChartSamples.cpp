/*
 * Builds a demonstration page from formulas and literals, without random input, so equal sizes
 * give equal values. samplePage fills one chart after another, wraps it as a figure and appends
 * it, and the order of the appends is the order of the figures on the page. The figure's drawing
 * closure owns a heap copy of its chart, so the local chart objects can go out of scope. The
 * spectrum alone takes the route through spectrumFigure, which adds reading by touch. The sizes
 * passed in scale only the spectrum and the heat map.
 */
#include "compact/charts/PhoneChartSamples.h"

#include <cmath>

#include "base/Numbers.h"
#include "compact/charts/PhoneChartInk.h"

namespace nevo::compact::charts {

// Expects a value from 0 to 1 and does not clamp: 0 gives (0.12, 0.16, 0.42), 0.5 gives about
// (0.33, 0.53, 0.62) and 1 gives about (0.97, 0.90, 0.42). At 1.1 red would already pass 1.
std::array<double, 3> sampleHeatColour(double v) {
    return {0.12 + 0.85 * v * v, 0.16 + 0.74 * v, 0.42 + 0.2 * std::sin(3.14159 * v)};
}

// figureOf receives a copy of the chart, so the figure holds two equal charts: one behind draw and
// one shared by the reading closures. Those capture the pointer by value, which keeps the chart
// alive after this function returns.
PhoneFigure spectrumFigure(std::string title, double height, PhoneSpectrumChart chart) {
    auto shared = std::make_shared<const PhoneSpectrumChart>(std::move(chart));
    PhoneFigure figure = figureOf(std::move(title), height, *shared);
    // The reading is a frequency in hertz, and drawReading and readingText below take it in that
    // unit. This closure and drawReading both work from the size, so they need the same one for
    // the drawn reading to meet the finger.
    figure.readingAt = [shared](double x, Size size) { return shared->frequencyAt(x, size); };
    figure.drawReading = [shared](PhoneChartSurface& surface, Size size, double reading) {
        shared->draw(surface, shared->plot(size), reading);
    };
    figure.readingText = [](double reading) { return numbers::fixed(reading, 1) + " Hz"; };
    figure.accessibleName = shared->accessibleName();
    figure.accessibleValue = shared->accessibleValue();
    return figure;
}

PhoneFigurePageContent samplePage(const PhoneChartSampleSizes& sizes) {
    PhoneFigurePageContent page;
    page.title = "Sample recording";
    page.subtitle = "Fp1, Fp2, C3, C4 · 00:00 to 05:00";

    // A spectrum of 1/f with an alpha peak per channel.
    PhoneSpectrumChart spectrum;
    spectrum.lower = 0;
    spectrum.upper = 45;
    spectrum.showsBands = true;
    spectrum.xTicks = {0, 10, 20, 30, 40};
    spectrum.marks = {{10, ink::band(2)}};
    // Only a holder for the legend entries, which are gathered while the series are built and
    // copied to the real figure afterwards.
    PhoneFigure spectrumLegend;
    for (std::size_t c = 0; c < sizes.spectrumChannels; ++c) {
        PhoneSpectrumSeries s;
        s.id = "Ch" + std::to_string(c + 1);
        s.colour = ink::series(c);
        s.points.reserve(sizes.spectrumPoints);
        for (std::size_t i = 0; i < sizes.spectrumPoints; ++i) {
            // Spreads the points evenly from 0.5 to 45, both ends included; 180 points lie about
            // 0.25 apart. The max keeps a single point from dividing zero by zero, so it lands on
            // 0.5.
            const double f =
                0.5 + 44.5 * double(i) / double(std::max<std::size_t>(sizes.spectrumPoints - 1, 1));
            // Already a logarithmic value: a falling line, a bump of height 0.6 centred on 10, and
            // a small ripple whose phase depends on the channel so that the lines do not coincide.
            // At f = 10 line and bump give about 0.75. Adding 1 to f keeps the logarithm positive.
            const double y = 1.4 - 1.2 * std::log10(f + 1) + 0.6 * std::exp(-std::pow((f - 10) / 1.6, 2)) +
                             0.05 * std::sin(double(c) + f * 0.7);
            s.points.push_back({f, y});
        }
        // Only the first four channels enter the legend. The entry must be made before s is moved
        // into the chart on the next line, because it still needs the id.
        if (c < 4) spectrumLegend.legend.push_back({s.id, s.colour, true});
        spectrum.series.push_back(std::move(s));
    }
    PhoneFigure spectral = spectrumFigure("Power spectrum", 220, spectrum);
    spectral.caption = "log power by frequency";
    spectral.note = "Welch, 2 s";
    spectral.info = "Each line is one channel's power spectrum, on a logarithmic power axis.";
    spectral.legend = spectrumLegend.legend;
    // The default 6 × 180 = 1080 points stay below the limit; 8 channels of 3000 points, 24000 in
    // all, would set the flag.
    spectral.heavy = sizes.spectrumChannels * sizes.spectrumPoints > 20000;
    page.figures.push_back(std::move(spectral));

    // A line over time with a gap, a shade and a mark.
    PhoneLineChart line;
    line.minimum = 0;
    line.maximum = 40;
    line.yTicks = {0, 10, 20, 30, 40};
    // The x ticks sit at fractions of the width, whereas the y ticks are values between minimum
    // and maximum. Half the width is therefore 02:30 of a five-minute span.
    line.xTicks = {{0, "00:00"}, {0.5, "02:30"}, {1, "05:00"}};
    line.shades = {{0.3, 0.42, ink::band(0).withAlpha(0.12)}};
    line.marks = {{0.7, ink::series(4)}};
    for (std::size_t k = 0; k < 2; ++k) {
        PhoneLineSeries s;
        s.colour = ink::series(k);
        s.area = k == 0;
        s.dashed = k == 1;
        // Entry 25 is empty in both series, which makes the gap. The others stay between 10 and 30
        // for the first series and 13 and 33 for the second, inside the 0 to 40 axis.
        for (int i = 0; i < 60; ++i)
            s.values.push_back(
                i == 25 ? std::nullopt
                        : std::optional<double>(20 + 10 * std::sin(i * 0.2 + double(k)) + 3 * double(k)));
        line.series.push_back(std::move(s));
    }
    PhoneFigure lineFigure = figureOf("Alpha power over time", 160, line);
    lineFigure.legend = {{"Fp1", ink::series(0), true}, {"Fp2", ink::series(1), true}};
    page.figures.push_back(std::move(lineFigure));

    // Grouped bars.
    PhoneBarChart bars;
    bars.groups = {"Fp1", "Fp2", "C3", "C4"};
    // Values match the groups by index, so a missing one needs an empty entry to keep its place,
    // as Fp2 has in the second series.
    bars.series = {{ink::series(0), {3.2, 2.8, 4.1, 3.9}}, {ink::series(1), {2.1, std::nullopt, 2.6, 3.0}}};
    PhoneFigure barFigure = figureOf("Band power", 170, bars);
    barFigure.legend = {{"Eyes open", ink::series(0), false}, {"Eyes closed", ink::series(1), false}};
    page.figures.push_back(std::move(barFigure));

    // Row bars with a range.
    PhoneRowBarChart rows;
    rows.rows = {{"Fp1", 3.2, std::nullopt, ink::series(0)},
                 {"Fp2", 7.9, std::nullopt, ink::series(1)},
                 {"O1", 2, 5.0, ink::series(2)}};
    // The chart is copied, not moved, so rows can still supply the accessible name below.
    PhoneFigure rowFigure = figureOf("Peak frequency", rows.height(), rows);
    rowFigure.note = "Hz";  // the card shows the link; the page shows the note
    rowFigure.link = PhoneFigureLink{"Channels", "AnalysisFigureLink-Channels"};
    rowFigure.accessibleName = rows.accessibleName();
    page.figures.push_back(std::move(rowFigure));

    // A heat map with its colour bar.
    std::vector<std::vector<std::optional<double>>> cells(sizes.heatRows);
    // The product of sine and cosine lies between −1 and 1, so the cells stay within 0 to 1, the
    // range sampleHeatColour expects.
    for (std::size_t r = 0; r < sizes.heatRows; ++r) {
        cells[r].resize(sizes.heatColumns);
        for (std::size_t c = 0; c < sizes.heatColumns; ++c)
            cells[r][c] = 0.5 + 0.5 * std::sin(double(r) * 0.15) * std::cos(double(c) * 0.05);
    }
    PhoneHeatMap heat;
    // If no image comes back, heat.image stays unset and the figure is still added with its ticks
    // and marks.
    if (auto image = heatMapImage(cells, sampleHeatColour))
        heat.image = std::make_shared<const Image>(std::move(*image));
    heat.yTicks = {{0, "0"}, {0.5, "20"}, {1, "40 Hz"}};
    heat.xTicks = {{0, "00:00"}, {0.5, "02:30"}, {1, "05:00"}};
    heat.marks = {{0.62, ink::series(4), std::string("Blink")}};
    heat.notes = {{0.2, ink::series(6)}};
    heat.tag = "Fp1";
    PhoneFigure heatFigure = figureOf("Spectrogram", 170, heat);
    heatFigure.heavy = sizes.heatRows * sizes.heatColumns > 100000;
    page.figures.push_back(std::move(heatFigure));

    PhoneColourBar bar;
    // Five stops at 0, 0.25, 0.5, 0.75 and 1, coloured by the function that colours the heat map
    // so that bar and map agree. Dividing by 4.0 matters, as integer division would give 0 for the
    // first four.
    for (int i = 0; i <= 4; ++i) {
        const auto rgb = sampleHeatColour(i / 4.0);
        bar.gradient.push_back({DynamicColour::same({rgb[0], rgb[1], rgb[2], 1}), i / 4.0});
    }
    bar.low = "−10 dB";
    bar.middle = "0";
    bar.high = "10 dB";
    page.figures.push_back(figureOf("Colour scale", bar.totalHeight(), bar));

    PhoneMatrixChart matrix;
    matrix.rows = {"Frontal", "Central", "Occipital"};
    matrix.columns = {"δ", "θ", "α", "β"};
    // Covers two kinds of missing value: an empty entry inside a row, and a last row with two
    // values for four columns.
    matrix.values = {{1.0, 1.5, 2.0, -0.2}, {0.9, std::nullopt, 2.6, 1.1}, {1.2, 0.8}};
    page.figures.push_back(figureOf("Ratio to baseline", matrix.height(), matrix));

    PhoneLogLogChart loglog;
    loglog.colour = ink::series(0);
    // f runs from 0.5 to 45 and never reaches 0, where the logarithm has no finite value.
    for (int i = 0; i < 90; ++i) {
        const double f = 0.5 + i * 0.5;
        loglog.points.push_back(
            {f, 1.2 - 1.1 * std::log10(f) + 0.5 * std::exp(-std::pow((f - 10) / 1.5, 2))});
    }
    // Repeats the 1.2 and 1.1 of the line that generated the points, so the fit follows them away
    // from the bump at 10.
    loglog.fit = PhoneLogLogChart::Fit{1.2, 1.1, 2, 40};
    loglog.peak = PhoneLogLogChart::Peak{10, "alpha 10.0 Hz"};
    page.figures.push_back(figureOf("Aperiodic fit", 180, loglog));

    PhoneShareBars shares;
    for (const char* name : {"Fp1", "Fp2", "O1"}) {
        PhoneShareBars::Row row;
        row.name = name;
        // The five values are 1, 2, 3, 1, 2; they add up to 9, not to 1.
        for (std::size_t b = 0; b < 5; ++b) row.shares.push_back({ink::band(b), 1.0 + double(b % 3)});
        row.alpha = 0.234;
        shares.rows.push_back(std::move(row));
    }
    PhoneFigure shareFigure = figureOf("Band shares", shares.height(), shares);
    // Letter and ink share the index b that also coloured the row segments, so the legend matches
    // the bars.
    for (std::size_t b = 0; b < 5; ++b)
        shareFigure.legend.push_back({std::string(PhoneSpectrumChart::bands[b].letter), ink::band(b), false});
    page.figures.push_back(std::move(shareFigure));

    PhoneSheetTable table;
    table.title = "Band power";
    table.caption = "µV²";
    table.columns = {"Delta", "Theta", "Alpha", "Beta"};
    // Cells are finished texts, four per row to match the columns, so a word can stand where a
    // number is absent.
    table.rows = {{"Fp1", {"12.40", "6.10", "9.80", "3.20"}},
                  {"Fp2", {"11.90", "5.70", "10.20", "Unavailable"}}};
    page.tables.push_back(std::move(table));
    return page;
}

}  // namespace nevo::compact::charts
