#pragma once

// The compact charts: spectrum, line, bar, row-bar, heat map (with heatMapImage), colour bar,
// matrix, log-log and share bars. Each is a value drawn once against PhoneChartSurface, so the
// screen (through ChartItem, see PhoneChartFigure.h) and the figure files show one drawing.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compact/charts/PhoneChartSurface.h"
#include "figures/FigureBars.h"

namespace nevo::compact::charts {

// "10" and the exponent in superscript digits ("10⁻³").
std::string powerOfTenLabel(std::int64_t exponent);
// The dash of mark lines and dashed series: 3 on, 3 off.
const std::vector<double>& markDash();

// Draws a figure-kit drawing (one written against figures::Surface) on a chart surface: fills,
// strokes, gradients and text go through, translations and scales are applied to the points;
// clips and images are left out.
void drawFigureKit(PhoneChartSurface& surface, const std::function<void(figures::Surface&)>& draw);

// ---- spectrum ----

struct PhoneSpectrumSeries {
    std::string id;
    DynamicColour colour;
    std::vector<Point> points;  // x in Hz, y the base-10 logarithm of the power
};

struct PhoneSpectrumChart {
    struct Mark {
        double frequency = 0;
        DynamicColour colour;
    };
    struct Band {
        double lower = 0;
        double upper = 0;
        const char* letter = "";
    };
    static const std::array<Band, 5> bands;

    std::vector<PhoneSpectrumSeries> series;
    double lower = 0;
    double upper = 45;
    bool showsBands = false;
    std::vector<double> xTicks;
    std::vector<Mark> marks;
    std::optional<double> reading;

    // Whole decades (lo, hi), hi > lo; (-1, 2) without a drawable point.
    std::pair<std::int64_t, std::int64_t> decadeRange() const;
    Rect plot(Size size) const;
    void draw(PhoneChartSurface& surface, const Rect& plot, std::optional<double> reading) const;
    // The figure files' drawing: the plot of the size, no reading.
    void draw(PhoneChartSurface& surface, Size size) const { draw(surface, plot(size), std::nullopt); }
    // The frequency a finger at x reads, clamped to the range.
    double frequencyAt(double x, Size size) const;
    std::string accessibleName() const;
    std::string accessibleValue() const;
};

// ---- line, bar and row-bar ----

struct PhoneLineSeries {
    DynamicColour colour;
    double width = 1.5;
    bool area = false;
    bool dashed = false;
    std::vector<std::optional<double>> values;  // evenly spaced; missing or non-finite: a gap
};

struct PhoneLineChart {
    struct Tick {
        double position = 0;  // fraction of the plot width
        std::string label;
    };
    struct Shade {
        double from = 0;
        double to = 0;
        DynamicColour colour;
    };
    struct Mark {
        double position = 0;
        DynamicColour colour;
    };

    std::vector<PhoneLineSeries> series;
    double minimum = 0;
    double maximum = 1;
    std::vector<double> yTicks;
    std::function<std::string(double)> format;  // absent: tickLabelText
    std::vector<Tick> xTicks;
    double left = 34;
    std::vector<Shade> shades;
    std::vector<Mark> marks;

    Rect plot(Size size) const;
    void draw(PhoneChartSurface& surface, Size size) const;
    std::string accessibleName() const;
};

struct PhoneBarSeries {
    DynamicColour colour;
    std::vector<std::optional<double>> values;  // one per group
};

struct PhoneBarChart {
    std::vector<std::string> groups;
    std::vector<PhoneBarSeries> series;
    double barWidth = 14;
    figures::FigureBars::Scale scale = figures::FigureBars::Scale::linear;
    std::function<std::string(double)> valueLabel = figures::figureValueText;

    figures::FigureBars figure() const;
    void draw(PhoneChartSurface& surface, Size size) const;
    std::string accessibleName() const;
};

struct PhoneRowBar {
    std::string name;
    double value = 0;
    std::optional<double> upper;  // a range from value to upper
    DynamicColour colour;
};

struct PhoneRowBarChart {
    std::vector<PhoneRowBar> rows;
    std::optional<std::vector<double>> ticks;   // absent: automatic
    std::function<std::string(double)> format;  // absent: "%.2f"

    static constexpr double kPitch = 17;
    double height() const { return static_cast<double>(rows.size()) * kPitch + 20; }
    // The name column, the room after the bar area (34 points, or the widest value text and its
    // 5-point gap where that is more, so a full bar's value stays inside the chart), the scale's
    // ticks and its top.
    double nameColumn() const;
    double valueRoom() const;
    std::vector<double> scaleTicks() const;
    double scaleTop(const std::vector<double>& ticks) const;
    double x(double value, double nameColumn, double barArea, double top) const;
    void draw(PhoneChartSurface& surface, double width) const;
    std::string valueText(double value) const;
    std::string accessibleName() const;
};

// ---- heat map, colour bar, matrix ----

// One pixel per value: the first row is the picture's bottom line; values are clamped to 0 ... 1
// and coloured by `colour` (components 0 ... 1); missing and non-finite values stay transparent.
// None without rows or values. A big picture is coloured on the shared helper threads, so the
// colour function may run on several threads at once: it must only read what it shares.
using PhoneColourFunction = std::function<std::array<double, 3>(double)>;
std::optional<Image> heatMapImage(const std::vector<std::vector<std::optional<double>>>& rows,
                                  const PhoneColourFunction& colour);

struct PhoneHeatMap {
    struct Tick {
        double position = 0;
        std::string label;
    };
    struct Mark {
        double position = 0;
        DynamicColour colour;
        std::optional<std::string> label;
    };
    struct Note {
        double position = 0;
        DynamicColour colour;
    };

    std::shared_ptr<const Image> image;  // shared, not copied: the picture can be large
    double left = 34;
    double top = 4;
    double bottom = 18;
    std::vector<Tick> yTicks;  // 0 the bottom edge, 1 the top
    bool strongY = false;
    std::vector<Tick> xTicks;
    std::vector<Mark> marks;
    std::vector<Note> notes;
    std::optional<std::string> tag;

    Rect picture(Size size) const;
    void draw(PhoneChartSurface& surface, Size size) const;
};

struct PhoneColourBar {
    std::vector<PhoneGradientStop> gradient;
    std::string low;
    std::string high;
    std::optional<std::string> middle;
    double height = 8;
    double topSpacing = 6;

    // The strip and the texts under it: topSpacing + height + 3 + 13.
    double totalHeight() const { return topSpacing + height + 3 + 13; }
    void draw(PhoneChartSurface& surface, double width) const;
};

struct PhoneMatrixChart {
    std::vector<std::string> rows;
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<double>>> values;

    double height() const { return 33.0 * (static_cast<double>(rows.size()) + 1) - 3; }
    double labelColumn() const;
    std::optional<double> value(std::size_t row, std::size_t column) const;
    // The diverging cell colour around 1 (opaque sRGB).
    static Colour cellColour(double value);
    void draw(PhoneChartSurface& surface, double width) const;
    std::string accessibleName() const;
};

// ---- log-log ----

struct PhoneLogLogChart {
    struct Fit {
        double offset = 0;
        double exponent = 1;
        double lower = 2;
        double upper = 40;
    };
    struct Peak {
        double frequency = 10;
        std::string label;
    };

    std::vector<Point> points;  // x in Hz, y = log10 power
    DynamicColour colour;
    std::optional<Fit> fit;
    std::optional<Peak> peak;
    double upper = 45;

    // lo and hi of the power axis over the visible points; none when nothing is drawn.
    std::optional<std::pair<double, double>> powerRange() const;
    std::vector<Point> visiblePoints() const;
    void draw(PhoneChartSurface& surface, Size size) const;
};

// ---- share bars ----

struct PhoneShareBars {
    struct Share {
        DynamicColour colour;
        double share = 0;
    };
    struct Row {
        std::string name;
        std::vector<Share> shares;
        std::optional<double> alpha;
    };
    std::vector<Row> rows;

    static constexpr double kPitch = 21;
    double height() const { return static_cast<double>(rows.size()) * kPitch; }
    void draw(PhoneChartSurface& surface, double width) const;
};

}  // namespace nevo::compact::charts
