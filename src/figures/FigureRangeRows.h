#pragma once

// Two per-channel figures of the kit: range rows (one 25-point row per channel, a bar from zero to
// the channel's highest value and one to its lowest, value texts beyond the bar ends, a symmetric
// axis below) and peak columns (one narrow column per channel at the frequency where its spectrum
// is highest, on an axis of at least 6 to 14 Hz with the alpha band shaded). Plain values drawn
// on a Surface.

#include <optional>
#include <string>
#include <vector>

#include "figures/FigureKit.h"
#include "figures/Surface.h"

namespace nevo::figures {

inline constexpr double kRangeRowHeight = 25;
inline constexpr double kRangeAxisRoom = 22;

struct FigureRangeRows {
    struct Row {
        std::string name;
        double lowest = 0;
        double highest = 0;
    };
    std::vector<Row> rows;
    FigureBarsLook look = FigureBarsLook::standard();

    // The height a figure of n rows is given: 25 per row and the axis texts.
    static double height(std::size_t rows) {
        return kRangeRowHeight * static_cast<double>(rows) + kRangeAxisRoom;
    }
    // Draws from the top edge down; nothing without a finite value.
    void draw(Surface& surface, double width, bool dark) const;
};

struct FigurePeakColumns {
    struct Channel {
        std::string name;
        std::optional<double> peak;  // Hz
        DynamicColour colour;
    };
    std::vector<Channel> channels;
    FigureBarsLook look = FigureBarsLook::standard();

    void draw(Surface& surface, double width, double height, bool dark) const;
};

// A bar 12 points tall from `from` to `to` around `centreY`, its far end a half circle.
Path rangeBarPath(double from, double to, double centreY);

struct PeakAxis {
    double low = 6;
    double high = 14;
    double step = 2;

    bool operator==(const PeakAxis&) const = default;
};
PeakAxis peakAxisRange(const std::vector<std::optional<double>>& peaks);

}  // namespace nevo::figures
