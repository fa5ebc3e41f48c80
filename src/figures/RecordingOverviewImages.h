#pragma once

// The colour of a Recording Overview: the five-stop colour scale and its 256-entry palette, the
// RGBA image of one row (time left to right, the highest frequency bin in the top pixel row),
// the whole-step dB values beside a colour bar, and the annotation marks on the time axis.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "figures/Surface.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "model/recording/Recording.h"

namespace nevo::figures {

// One row as RGBA bytes (alpha last, premultiplied: drawn pixels are opaque, a column without
// windows is transparent black so the no-data colour drawn beneath shows through).
struct RecordingOverviewPixels {
    std::int64_t width = 0;   // time columns
    std::int64_t height = 0;  // frequency bins
    std::vector<std::uint8_t> bytes;

    bool operator==(const RecordingOverviewPixels&) const = default;

    Image image() const { return {width, height, bytes}; }
};

struct RgbColour {
    double red = 0;
    double green = 0;
    double blue = 0;

    bool operator==(const RgbColour&) const = default;
};

// The scale's colour at a fraction; negative, NaN and infinite fractions give the first stop,
// fractions above 1 the last.
RgbColour overviewHeatmapColour(double fraction);
// Entry i is the colour of i / 255 in bytes, rounded half away from zero; built once.
const std::array<std::array<std::uint8_t, 3>, 256>& overviewHeatmapPalette();
// The palette entry of a dB value on (lower, upper); NaN maps to entry 0, infinities to the ends.
std::uint8_t overviewColourLevel(double decibels, double lower, double upper);

// The image of row `row` on its own dB range (perRowScale) or the shared one. None without
// columns or frequencies, for a row index outside the rows, without a colour range, or when the
// grid is not one value per row, column and bin (a damaged grid is drawn as no data, never in
// part).
std::optional<RecordingOverviewPixels> recordingOverviewRowPixels(const RecordingOverviewAnalysis& analysis,
                                                                  std::int64_t row, bool perRowScale);

// The whole-step dB values marked on a colour bar over lower ... upper (steps 1, 2, 5, 10, 20,
// 50 or 100 dB, at most 6 steps where one fits); empty unless lower < upper, both finite.
std::vector<double> colourScaleTicks(double lower, double upper);

// A colour bar from `bar`'s bottom (low end) to its top: 64 slices of the scale.
void drawOverviewColourBar(Surface& surface, const Rect& bar);

struct RecordingOverviewMark {
    Uuid id;
    double onsetSeconds = 0;
    double durationSeconds = 0;  // never negative
    std::string text;

    bool operator==(const RecordingOverviewMark&) const = default;
};

// The recording's file annotations (with the user's edits) and local notes whose onsets lie in
// from ... to (both ends included), in time order; equal onsets in text order.
std::vector<RecordingOverviewMark> recordingOverviewMarks(const Recording& recording, double from, double to);

}  // namespace nevo::figures
