#pragma once

// A page with one figure of every compact chart kind and a table, made from generated values:
// what the result-page gallery shows, what `nevoscan-probe compact-figures` writes and what the
// figure-file benchmark draws. The sizes are parameters so the benchmark can ask for a big page.

#include <cstddef>

#include "compact/charts/PhoneCharts.h"
#include "compact/charts/PhoneFigurePage.h"

namespace nevo::compact::charts {

// A figure of a chart that draws into a size (spectrum, line, bar, heat map, log-log) or across a
// width (row bars, matrix, share bars, colour bar; their height is their own).
template <class Chart>
PhoneFigure figureOf(std::string title, double height, Chart chart) {
    auto shared = std::make_shared<const Chart>(std::move(chart));
    PhoneFigure figure;
    figure.title = std::move(title);
    figure.height = height;
    figure.draw = [shared](PhoneChartSurface& surface, Size size) {
        if constexpr (requires { shared->draw(surface, size); })
            shared->draw(surface, size);
        else
            shared->draw(surface, size.width);
    };
    return figure;
}

// The spectrum's figure, read by touch: a finger at x reads the frequency under it.
PhoneFigure spectrumFigure(std::string title, double height, PhoneSpectrumChart chart);

struct PhoneChartSampleSizes {
    std::size_t spectrumChannels = 6;
    std::size_t spectrumPoints = 180;
    std::size_t heatColumns = 240;
    std::size_t heatRows = 64;
};

// The sample colour scale of heat maps: dark blue through teal to pale yellow.
std::array<double, 3> sampleHeatColour(double value);

PhoneFigurePageContent samplePage(const PhoneChartSampleSizes& sizes = {});

}  // namespace nevo::compact::charts
