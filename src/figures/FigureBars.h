#pragma once

// The grouped column figure of the analysis modules: one slot per group, one column per series in
// each slot, a value axis linear from zero, linear around zero, logarithmic or the caller's, a
// rounded panel behind each group, grid lines with tick texts, one value label per group and the
// group names underneath. A plain value; it draws on any Surface.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "figures/FigureKit.h"
#include "figures/Surface.h"

namespace nevo::figures {

struct FigureBars {
    enum class Scale { linear, logarithmic };

    struct Series {
        DynamicColour colour;
        std::vector<std::optional<double>> values;  // by group; absent, missing or non-finite: no column
        std::optional<std::vector<DynamicColour>> valueColours;  // by group, replacing `colour`
    };
    struct Axis {
        std::function<std::optional<double>(double)> position;  // fraction of the plot height from the bottom
        std::vector<double> ticks;
    };
    // Handed to `marks` once per group.
    struct Group {
        std::size_t index = 0;
        std::vector<double> centres;  // x of each series' column centre
        double columnWidth = 0;
        std::function<std::optional<double>(double)> y;  // a value's y on the surface
    };
    struct AxisPlan {
        std::function<std::optional<double>(double)> position;
        std::vector<double> ticks;
        double baseline = 0;  // 0, or 0.5 around zero
        std::function<std::string(double)> label;
    };

    std::vector<std::string> groups;
    std::vector<Series> series;
    Scale scale = Scale::linear;
    std::optional<Axis> axis;
    double barWidth = 22;
    FigureBarsLook look = FigureBarsLook::standard();
    std::function<std::string(double)> tickLabel;  // absent: the plan's default
    std::function<std::string(double)> valueLabel = figureValueText;
    std::function<void(Surface&, const Group&)> marks;
    std::function<std::optional<double>(std::size_t)> marksReach;

    // The finite present values, series by series.
    std::vector<double> values() const;
    // None when no axis can be made (a logarithmic figure without a value above zero).
    std::optional<AxisPlan> axisPlan() const;
    void draw(Surface& surface, double width, double height, bool dark) const;
};

// The ticks of a logarithmic axis between two decimal exponents.
std::vector<double> logarithmicTickValues(double low, double high);

// Appends a column from the zero line to its end, both end corners rounded by r (quadratic curves
// whose control points are the square corners).
void addColumnPath(Path& path, double centre, double width, double zeroY, double endY);

}  // namespace nevo::figures
