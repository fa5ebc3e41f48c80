#pragma once

// The labels of the viewer's time ruler: every n-th grid tick, at least 84 points apart, none
// within 30 points of either edge or after the recording's end.

#include <string>
#include <vector>

namespace nevo {

struct ViewerRulerLabels {
    struct Label {
        double time = 0;   // s
        double x = 0;      // points from the plot's left edge
        std::string text;  // "00:08", "01:00:00": the time to the nearest second

        bool operator==(const Label&) const = default;
    };

    // Labels for the window [windowStart, windowStart + windowLength) over a plot `plotWidth`
    // points wide of a recording ending at `end`.
    static std::vector<Label> labels(double windowStart, double windowLength, double plotWidth, double end);
};

}  // namespace nevo
