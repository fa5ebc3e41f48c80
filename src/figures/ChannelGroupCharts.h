#pragma once

// The figures of a channel-group band power result: the row of band facets (grouped bars of each
// group's mean per window, SEM whiskers, channel dots and the window legend), the window
// comparison bars and heat map of one metric, the band matrix of every window (groups by bands,
// shaded by the stored mean) and the time course of every band (one line per group through the
// windows). Plain values over the completed result and the page's display settings; each draws on
// any Surface in the light or the dark look, so the page and the exported figure share one drawing.
//
// The row figures (facets, matrices, time courses) lay their columns side by side at a fixed
// width, `contentWidth()`, which a horizontally scrolling host gives them; the comparison figures
// fill the width they are given.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/FigureBars.h"
#include "figures/FigureKit.h"
#include "figures/RegionalFigureContract.h"
#include "figures/Surface.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/RegionalBandPowerRecords.h"
#include "model/analysis/WindowComparisonRecords.h"

namespace nevo::figures {

using RegionalAnalysisPointer = std::shared_ptr<const RegionalBandPowerAnalysis>;

// What the page shows of a result without computing it again.
struct ChannelGroupFigureSettings {
    PowerSpectrumDisplayMode mode = PowerSpectrumDisplayMode::absolute;
    bool logScale = true;
    WindowComparisonMetric metric = WindowComparisonMetric::difference;
    bool usesWorkspacePanels = true;

    bool operator==(const ChannelGroupFigureSettings&) const = default;
};

// The group a summary, channel value or comparison belongs to: its identifier's text, else its name.
std::string channelGroupKey(const std::optional<Uuid>& regionID, const std::string& regionName);
// The first window slate, then blue, orange, green, purple, red, teal, indigo, brown.
const DynamicColour& channelGroupWindowColour(std::size_t windowIndex);
// The look of the band facets; the comparison bars take it with a top of 18.
const FigureBarsLook& channelGroupFacetLook();

namespace channelGroupInk {
const DynamicColour& tick();     // whiskers and dots of the first window, tick texts
const DynamicColour& name();     // group names and legend texts
const DynamicColour& dotHalo();  // the ring under each channel dot
}  // namespace channelGroupInk

// ---- band facets ----

// One band's grouped bars: channel groups along the axis, one column per window.
struct ChannelGroupBandFacet {
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 240;
    static constexpr double kLegendHeight = 20;
    static constexpr double kBarWidth = 20;

    RegionalAnalysisPointer analysis;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::alpha;
    PowerSpectrumDisplayMode mode = PowerSpectrumDisplayMode::absolute;
    bool logScale = true;
    bool usesWorkspacePanels = true;

    struct Group {
        std::string key;
        std::string name;  // of the group's first summary
    };
    // The usable summaries and valid channel values of the band, in stored order.
    std::vector<const RegionalBandPowerSummary*> summaries() const;
    std::vector<const RegionalBandPowerChannelValue*> channelValues() const;
    std::vector<Group> groups() const;
    std::optional<RegionalFigureContract::ValueRange> range() const;
    // Plain values: powers of ten on a logarithmic axis.
    std::vector<double> ticks() const;
    // The fraction of the plot height from the bottom; none for a non-finite value, or one at or
    // below 0 on a logarithmic axis.
    std::optional<double> position(double value) const;
    // "Absolute power (µV²), log scale", "Relative power (%)", "Absolute power (sample units²)".
    std::string title() const;
    // The first summary of the group and window, the shown mean and SEM, the channels' shown values.
    const RegionalBandPowerSummary* summary(const std::string& groupKey,
                                            const RegionalAnalysisWindow& window) const;
    std::vector<double> dotValues(const std::string& groupKey, const RegionalAnalysisWindow& window) const;
    // Bars, whiskers and dots in the light or the dark look; none without groups or a range.
    std::optional<FigureBars> figure(bool dark) const;

    // Over the figure ground, clipped to a rounded rectangle: the bars in width x (height − 20), the
    // title and the legend; or "Unavailable for this band" alone.
    void draw(Surface& surface, double width, double height, bool dark) const;
};

// The facets of the selected bands side by side, each under its band title, in the compact
// layout with its note under it (the workspace panels take the note as an info note).
struct ChannelGroupFacetRow {
    static constexpr double kSpacing = 18;
    static constexpr double kTitleGap = 4;

    RegionalAnalysisPointer analysis;
    ChannelGroupFigureSettings settings;

    std::vector<ChannelGroupBandFacet> facets() const;
    double contentWidth() const;
    // The note of the facets for this log-scale setting.
    std::string_view note() const;
    std::string accessibilityLabel() const;
    double height(Surface& surface, double width) const;
    void draw(Surface& surface, double width, bool dark) const;
};

inline constexpr std::string_view kUnavailableForThisBand = "Unavailable for this band";
inline constexpr std::string_view kFacetNoteLinear =
    "Points = channels; bars = mean; whiskers = across-channel SEM.";
inline constexpr std::string_view kFacetNoteLog =
    "Log scale: zero and nonpositive interval bounds omitted, never raised to a positive floor.";
inline constexpr std::string_view kFacetNoteIdentifier = "RegionalFacetNote";

// ---- window comparisons ----

// The comparison bars of one metric: one column per stored result, blue, orange below zero.
struct ChannelGroupComparisonBars {
    static constexpr double kHeight = 214;

    RegionalAnalysisPointer analysis;
    WindowComparisonMetric metric = WindowComparisonMetric::difference;
    bool usesWorkspacePanels = true;

    std::vector<const WindowComparisonResult*> results() const;
    FigureBars figure() const;
    bool hasValues() const;
    // The metric's raw text: "B - A", "B / A", "dB change", "Percent change".
    std::string accessibilityLabel() const;
    double height(Surface&, double) const { return kHeight; }
    // The bars, and "No finite comparison values" over them when no value is present.
    void draw(Surface& surface, double width, bool dark) const;
};

inline constexpr std::string_view kNoFiniteComparisonValues = "No finite comparison values";

// The comparison heat map of one metric: one row per window pair and group, one cell per band.
struct ChannelGroupComparisonHeatmap {
    RegionalAnalysisPointer analysis;
    WindowComparisonMetric metric = WindowComparisonMetric::difference;
    bool usesWorkspacePanels = true;
    double canvasHeight = 150;

    struct Row {
        std::string key;
        std::string label;  // "<comparison label> | <group name>"
    };
    std::vector<Row> rows() const;
    // The largest |value| of the metric's present values; 1e-12 without one above that.
    double scale() const;
    // The cell's result: the first of the row's key and the band.
    const WindowComparisonResult* cell(const std::string& rowKey, PowerSpectrumFrequencyBand band) const;
    // min(|v| / scale, 1) x 0.65 + 0.15.
    static double cellOpacity(double value, double scale);
    std::string accessibilityLabel() const;
    double height(Surface&, double) const { return canvasHeight; }
    // The cells, "N/A" where a cell has no value; "No comparisons" without rows or bands.
    void draw(Surface& surface, double width, bool dark) const;
    void drawCanvas(Surface& surface, double width, double height, bool dark) const;
};

inline constexpr std::string_view kNoComparisons = "No comparisons";
inline constexpr std::string_view kNotAvailableCell = "N/A";

// ---- band matrix ----

// One window's groups by bands, each cell teal by the stored mean (a fraction in relative mode).
struct ChannelGroupWindowMatrix {
    static constexpr double kWidth = 340;
    static constexpr double kHeight = 175;

    RegionalAnalysisPointer analysis;
    RegionalAnalysisWindow window;
    PowerSpectrumDisplayMode mode = PowerSpectrumDisplayMode::absolute;
    bool usesWorkspacePanels = true;

    struct Row {
        std::string key;
        std::string label;  // the first summary's group name, or "Group"
    };
    std::vector<Row> rows() const;
    // The largest cell value of the usable summaries; 1e-12 without one above that.
    double scale() const;
    // The cell value of the first usable summary of the row and band: the stored mean.
    std::optional<double> cellValue(const std::string& rowKey, PowerSpectrumFrequencyBand band) const;
    // min(v / s, 1) x 0.72 + 0.14, or 0.14 below zero.
    static double cellOpacity(double value, double scale);
    // Nothing without rows or bands.
    void draw(Surface& surface, double width, double height, bool dark) const;
};

// A matrix per window, each under "Window: <label>".
struct ChannelGroupBandMatrixRow {
    static constexpr double kSpacing = 8;

    RegionalAnalysisPointer analysis;
    PowerSpectrumDisplayMode mode = PowerSpectrumDisplayMode::absolute;
    bool usesWorkspacePanels = true;

    std::vector<ChannelGroupWindowMatrix> matrices() const;
    double contentWidth() const;
    std::string accessibilityLabel() const;
    double height(Surface& surface, double width) const;
    void draw(Surface& surface, double width, bool dark) const;
};

// ---- time course ----

// One band's lines: each group's mean through the windows, per cent in relative mode.
struct ChannelGroupTimeCourseFacet {
    static constexpr double kWidth = 330;
    static constexpr double kHeight = 130;

    RegionalAnalysisPointer analysis;
    PowerSpectrumFrequencyBand band = PowerSpectrumFrequencyBand::alpha;
    PowerSpectrumDisplayMode mode = PowerSpectrumDisplayMode::absolute;
    bool usesWorkspacePanels = true;

    struct Range {
        double lower = 0;
        double upper = 0;
    };
    std::vector<std::string> groups() const;
    // The plotted value of the group's first usable summary in the window: the mean, x 100 in
    // relative mode; none without one or when not finite.
    std::optional<double> value(const std::string& groupKey, const RegionalAnalysisWindow& window) const;
    // From the finite plotted values, padded by 8 %, from 0 when none is negative; none without one.
    std::optional<Range> range() const;
    // The plot frame, three value labels, the lines with their dots and the window labels; or the
    // frame with "Unavailable".
    void draw(Surface& surface, double width, double height, bool dark) const;
};

// A time-course facet per selected band, each under "<band> | %" or "<band> | µV²". The slope
// plot of the window comparisons is this row in absolute mode.
struct ChannelGroupTimeCourseRow {
    static constexpr double kSpacing = 8;

    RegionalAnalysisPointer analysis;
    PowerSpectrumDisplayMode mode = PowerSpectrumDisplayMode::absolute;
    bool usesWorkspacePanels = true;

    static ChannelGroupTimeCourseRow slopePlot(RegionalAnalysisPointer analysis, bool usesWorkspacePanels);

    std::vector<ChannelGroupTimeCourseFacet> facets() const;
    double contentWidth() const;
    std::string accessibilityLabel() const;
    double height(Surface& surface, double width) const;
    void draw(Surface& surface, double width, bool dark) const;
};

inline constexpr std::string_view kUnavailable = "Unavailable";

// ---- the page's four figures ----

// Everything the figure cards show of one result under one set of settings.
struct ChannelGroupFigures {
    ChannelGroupFacetRow groupedBars;
    ChannelGroupComparisonBars comparisonBars;
    ChannelGroupComparisonHeatmap comparisonHeatmap;
    ChannelGroupTimeCourseRow slopePlot;
    ChannelGroupBandMatrixRow bandMatrix;
    ChannelGroupTimeCourseRow timeCourse;
    ChannelGroupBandMatrixRow timeCourseHeatmap;

    static ChannelGroupFigures of(RegionalAnalysisPointer analysis,
                                  const ChannelGroupFigureSettings& settings);
};

}  // namespace nevo::figures
