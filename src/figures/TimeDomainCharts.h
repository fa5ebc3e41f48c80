#pragma once

// The two charts of the Time-Domain Signal Metrics results and the colour key above a chart: the
// RMS and peak-to-peak columns of the first 8 channels, and the lowest-to-highest range rows of
// the first 24. Each chart is a key over a canvas, drawn together on one Surface in the look of
// the workspace panels or the standard look, with the texts assistive technologies read.

#include <cstddef>
#include <string>
#include <vector>

#include "figures/FigureBars.h"
#include "figures/FigureKit.h"
#include "figures/FigureRangeRows.h"
#include "model/analysis/TimeDomainRecords.h"

namespace nevo::figures {

// The swatches and titles above a chart, wrapping onto further lines 10 points apart.
struct FigureKey {
    struct Item {
        DynamicColour colour;
        std::string title;
    };
    std::vector<Item> items;

    static constexpr double kSpacing = 10;
    // The key's height at a width; 0 without items.
    double height(Surface& surface, double width) const;
    // Draws from the top left, returning its height.
    double draw(Surface& surface, double width, bool dark) const;
};

// The gap between a chart's key and its canvas.
inline constexpr double kChartColumnSpacing = 6;

struct TimeDomainMetricChart {
    static constexpr std::size_t kShownChannels = 8;
    static constexpr double kCanvasHeight = 214;

    std::vector<TimeDomainChannelMetrics> results;
    bool usesWorkspacePanels = true;

    std::vector<TimeDomainChannelMetrics> shown() const;
    FigureBars figure() const;
    FigureKey key() const;
    // "RMS and peak to peak amplitude, µV" and "Fp1 RMS 12.3, peak to peak 80.0; ...".
    static std::string accessibilityLabel();
    std::string accessibilityValue() const;
    double height(Surface& surface, double width) const;
    void draw(Surface& surface, double width, bool dark) const;
};

struct TimeDomainRangeChart {
    static constexpr std::size_t kShownChannels = 24;

    std::vector<TimeDomainChannelMetrics> results;
    bool usesWorkspacePanels = true;

    std::vector<TimeDomainChannelMetrics> shown() const;
    FigureRangeRows figure() const;
    FigureKey key() const;
    // 25 per shown row and 22 for the axis.
    double canvasHeight() const;
    static std::string accessibilityLabel();
    // "Fp1 lowest -40, highest 55; ...".
    std::string accessibilityValue() const;
    double height(Surface& surface, double width) const;
    // The rows, or "No amplitude range" over the empty canvas.
    void draw(Surface& surface, double width, bool dark) const;
};

inline constexpr std::string_view kNoAmplitudeRange = "No amplitude range";

}  // namespace nevo::figures
