#pragma once

// Pairs the before and after points of a preprocessing preview per channel, so a figure can draw
// both on one pair of axes: trace previews (time against µV) or preview spectra (frequency
// against µV²/Hz). Channels whose points do not form a valid pair become notes.

#include <string>
#include <utility>
#include <vector>

#include <optional>

#include "model/preprocessing/PreprocessingComparisonRecords.h"

namespace nevo::PreprocessingFigureContract {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Panel {
    std::string id;
    std::string label;  // of the channel's first after point
    std::string unit;   // "uV" for traces, "uV²/Hz" for spectra
    std::vector<Point> before;
    std::vector<Point> after;  // the same x values
    double xLower = 0;
    double xUpper = 0;
    double yLower = 0;  // 0 for spectra, -yUpper for traces
    double yUpper = 1;

    bool operator==(const Panel&) const = default;
};

// `spectrum` pairs beforePSD with afterPSD, else the trace previews.
std::pair<std::vector<Panel>, std::vector<std::string>> pairedPreviewPoints(
    const std::optional<PreprocessingComparisonSummary>& comparison, bool spectrum);

}  // namespace nevo::PreprocessingFigureContract
