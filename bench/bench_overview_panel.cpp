// The row images of the Recording Overview panel for an 8-hour, 64-channel overview (the average
// row and 64 channel rows, 769 columns of 0.5 to 30 Hz in 0.5 Hz steps, as the page computes it):
// every row's RGBA image from the linear power grid (dB, the shared colour limits, the palette)
// as the page's image store renders it, then the panel's rows drawn at 1100 pt at 1 px per point
// with their time labels, as the screen shows them. Usage: bench_overview_panel GRID [ROUNDS]:
// writes the grid, its sizes and colour limits to GRID for the peer and prints
// {"rows", "columns", "bins", "imagesMs", "drawMs", "totalMs"} (medians of ROUNDS, default 7).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <vector>

#include "analysispages/RecordingOverviewImageStore.h"
#include "analysispages/RecordingOverviewPanel.h"
#include "analysispages/RecordingOverviewTexts.h"
#include "figures/FigureFiles.h"

namespace {

nevo::RecordingOverviewAnalysis overview() {
    nevo::RecordingOverviewAnalysis a;
    const std::size_t channels = 64, bins = 60, columns = 769;
    const double duration = 8 * 3600.0, columnSeconds = duration / columns;
    a.parameters.startTime = 0;
    a.parameters.duration = duration;
    a.parameters.grouping = "none";
    for (std::size_t k = 0; k < bins; ++k) a.frequencies.push_back(0.5 * static_cast<double>(k + 1));
    for (std::size_t c = 0; c < columns; ++c)
        a.columns.push_back(
            {columnSeconds * static_cast<double>(c), columnSeconds * static_cast<double>(c + 1), 36});
    nevo::RecordingOverviewRow average;
    average.id = "average";
    average.label = "Average";
    average.kind = nevo::RecordingOverviewRowKind::average;
    a.rows.push_back(average);
    for (std::size_t ch = 0; ch < channels; ++ch) {
        nevo::RecordingOverviewRow row;
        row.id = "ch" + std::to_string(ch);
        row.label = "E" + std::to_string(ch + 1);
        row.channelIndex = static_cast<std::int64_t>(ch);
        a.rows.push_back(row);
    }
    // 1/f power with slow drifts and noise, µV²/Hz.
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0, 0.35f);
    a.power.values.resize(a.rows.size() * columns * bins);
    for (std::size_t r = 0; r < a.rows.size(); ++r)
        for (std::size_t c = 0; c < columns; ++c)
            for (std::size_t k = 0; k < bins; ++k)
                a.power.values[(r * columns + c) * bins + k] =
                    static_cast<float>(40.0 / (0.5 * (k + 1)) * (1.2 + std::sin(0.01 * c + 0.3 * r))) *
                    std::exp(noise(random));
    a.sharedLowerDB = -6;
    a.sharedUpperDB = 22;
    return a;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_overview_panel GRID [ROUNDS]\n";
        return 64;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const auto analysis = overview();
    {
        std::ofstream grid(argv[1], std::ios::binary);
        const std::int64_t sizes[] = {static_cast<std::int64_t>(analysis.rows.size()),
                                      static_cast<std::int64_t>(analysis.columns.size()),
                                      static_cast<std::int64_t>(analysis.frequencies.size())};
        const double limits[] = {*analysis.sharedLowerDB, *analysis.sharedUpperDB};
        grid.write(reinterpret_cast<const char*>(sizes), sizeof sizes);
        grid.write(reinterpret_cast<const char*>(limits), sizeof limits);
        grid.write(reinterpret_cast<const char*>(analysis.power.values.data()),
                   static_cast<std::streamsize>(analysis.power.values.size() * sizeof(float)));
    }

    const auto& metrics = nevo::figures::RecordingOverviewPanelMetrics::portrait();
    const auto& style = nevo::figures::RecordingOverviewPlotStyle::light();
    const double width = 1100 - metrics.labelGutter - metrics.trailingGutter;
    std::vector<double> imagesMs, drawMs, totalMs;
    std::size_t drawn = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto began = std::chrono::steady_clock::now();
        const auto images = nevo::analysispages::RecordingOverviewImageStore::render(
            analysis, false, nevo::figures::recordingOverviewRowPixels);
        const auto rendered = std::chrono::steady_clock::now();
        drawn = 0;
        for (const auto& row : nevo::recordingOverviewPanelRows(
                 analysis, {}, true, nevo::analysispages::overview::panelRowSizes(metrics))) {
            const double height = row.height + metrics.axisHeight + row.gapAfter;
            nevo::figures::Raster raster(static_cast<int>(width), static_cast<int>(std::ceil(height)), 1);
            const auto found = images.find(row.id);
            nevo::analysispages::overview::drawPanelRowPlot(raster.surface(), width, row, analysis,
                                                            found == images.end() ? nullptr : &found->second,
                                                            metrics, style);
            drawn += raster.pixels() != nullptr;
        }
        const auto done = std::chrono::steady_clock::now();
        imagesMs.push_back(std::chrono::duration<double, std::milli>(rendered - began).count());
        drawMs.push_back(std::chrono::duration<double, std::milli>(done - rendered).count());
        totalMs.push_back(std::chrono::duration<double, std::milli>(done - began).count());
    }
    std::cout << "{\"rows\": " << analysis.rows.size() << ", \"columns\": " << analysis.columns.size()
              << ", \"bins\": " << analysis.frequencies.size() << ", \"drawnRows\": " << drawn
              << ", \"imagesMs\": " << median(imagesMs) << ", \"drawMs\": " << median(drawMs)
              << ", \"totalMs\": " << median(totalMs) << "}\n";
    return 0;
}
