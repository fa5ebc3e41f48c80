/*
 * Turns one row of a recording's power grid into RGBA pixels, and supplies the colour bar, its
 * tick values and the annotation marks that go with the image. Power becomes decibels, then a
 * level from 0 to 255 on the row's own or the shared range, then an entry of a palette sampled
 * from the five-stop scale. The colour bar samples the same scale function directly, so bar and
 * image agree in colour. The palette, built on first use, is the only result kept between calls.
 */
#include "figures/RecordingOverviewImages.h"

#include <algorithm>
#include <cmath>

namespace nevo::figures {

namespace {

struct Stop {
    double position;
    RgbColour colour;
};

// Positions must rise from 0 to 1: the lookup walks them in order and expects every clamped
// fraction to lie between two neighbours.
constexpr std::array<Stop, 5> kStops{{{0.00, {0.27, 0.00, 0.33}},
                                      {0.35, {0.19, 0.41, 0.56}},
                                      {0.60, {0.13, 0.57, 0.55}},
                                      {0.80, {0.37, 0.79, 0.38}},
                                      {1.00, {0.99, 0.91, 0.15}}}};

std::uint8_t byteOf(double component) {
    const double v = std::round(std::clamp(component, 0.0, 1.0) * 255);  // halves away from zero
    return static_cast<std::uint8_t>(v);
}

}  // namespace

RgbColour overviewHeatmapColour(double fraction) {
    // Infinity is caught here, before the cap at 1 would turn it into the last stop.
    double t = std::isfinite(fraction) && fraction > 0 ? fraction : 0;
    t = std::min(t, 1.0);
    // Finds the first segment whose upper stop is not below t; the bound on k keeps kStops[k + 1]
    // in range. For t = 0.5 the walk passes 0.35 and stops at 0.60, so k = 1 and f = 0.15 / 0.25 =
    // 0.6.
    std::size_t k = 0;
    while (k + 2 < kStops.size() && !(kStops[k + 1].position >= t)) ++k;
    const Stop& a = kStops[k];
    const Stop& b = kStops[k + 1];
    const double span = std::max(b.position - a.position, 0.000000001);
    const double f = (t - a.position) / span;
    return {a.colour.red + (b.colour.red - a.colour.red) * f,
            a.colour.green + (b.colour.green - a.colour.green) * f,
            a.colour.blue + (b.colour.blue - a.colour.blue) * f};
}

const std::array<std::array<std::uint8_t, 3>, 256>& overviewHeatmapPalette() {
    static const std::array<std::array<std::uint8_t, 3>, 256> palette = [] {
        std::array<std::array<std::uint8_t, 3>, 256> p{};
        for (int i = 0; i < 256; ++i) {
            const RgbColour c = overviewHeatmapColour(i / 255.0);
            p[static_cast<std::size_t>(i)] = {byteOf(c.red), byteOf(c.green), byteOf(c.blue)};
        }
        return p;
    }();
    return palette;
}

std::uint8_t overviewColourLevel(double decibels, double lower, double upper) {
    // On the range (-40, 0), -20 dB gives 127.5 and so level 128.
    const double level = std::round((decibels - lower) / (upper - lower) * 255);
    // NaN (a NaN bound or power) has no level: it takes the first entry; infinities clamp.
    if (std::isnan(level)) return 0;
    // The clamp must precede the cast, as converting a double outside the byte's range is
    // undefined.
    return static_cast<std::uint8_t>(std::clamp(level, 0.0, 255.0));
}

std::optional<RecordingOverviewPixels> recordingOverviewRowPixels(const RecordingOverviewAnalysis& analysis,
                                                                  std::int64_t row, bool perRowScale) {
    const std::size_t C = analysis.columns.size();
    const std::size_t F = analysis.frequencies.size();
    // The complete grid is what makes the unchecked index into the power values below valid.
    if (C == 0 || F == 0 || row < 0 || static_cast<std::size_t>(row) >= analysis.rows.size() ||
        !analysis.hasCompleteGrid())
        return std::nullopt;
    const auto range = analysis.colourRange(static_cast<std::size_t>(row), perRowScale);
    if (!range) return std::nullopt;
    const double lower = range->lower;
    const double upper = range->upper;

    const auto& palette = overviewHeatmapPalette();
    RecordingOverviewPixels pixels;
    pixels.width = static_cast<std::int64_t>(C);
    pixels.height = static_cast<std::int64_t>(F);
    pixels.bytes.assign(4 * C * F, 0);
    const std::vector<float>& values = analysis.power.values;
    // Values lie by row, then column, then frequency: with 3 columns and 4 bins, row 1, column 2,
    // bin 3 is value (3 + 2) * 4 + 3 = 23.
    const std::size_t rowBase = static_cast<std::size_t>(row) * C;
    for (std::size_t c = 0; c < C; ++c) {
        if (analysis.columns[c].windowCount <= 0) continue;
        const std::size_t cellBase = (rowBase + c) * F;
        for (std::size_t k = 0; k < F; ++k) {
            const double p = values[cellBase + k];
            // The floor keeps log10 away from zero and negative powers and puts them at -180 dB. A
            // NaN power passes through max, being its first argument, and ends at level 0.
            const double dB = 10 * std::log10(std::max(p, 1e-18));
            const auto& rgb = palette[overviewColourLevel(dB, lower, upper)];
            // Flips the frequency axis: bin 0 goes to the bottom pixel row, bin F - 1 to the top.
            std::uint8_t* out = pixels.bytes.data() + ((F - 1 - k) * C + c) * 4;
            out[0] = rgb[0];
            out[1] = rgb[1];
            out[2] = rgb[2];
            out[3] = 255;
        }
    }
    return pixels;
}

std::vector<double> colourScaleTicks(double lower, double upper) {
    std::vector<double> ticks;
    if (!(std::isfinite(lower) && std::isfinite(upper) && lower < upper)) return ticks;
    const double range = upper - lower;
    double step = 100;
    // Steps are tried from the finest up. A range of 40 dB fails at 5 (8 steps) and takes 10 (4
    // steps); above 300 dB the 100 set before stays.
    for (double s : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0})
        if (range / s <= 6) {
            step = s;
            break;
        }
    // Negative zero compares equal to 0 and is replaced by plain zero, so its label cannot carry a
    // minus sign.
    for (double v : steppedValues(step, lower, upper)) ticks.push_back(v == 0 ? 0.0 : v);
    return ticks;
}

void drawOverviewColourBar(Surface& surface, const Rect& bar) {
    for (int i = 0; i < 64; ++i) {
        // Dividing by 63, not 64, lets the first and last slices show the exact ends of the scale.
        const RgbColour c = overviewHeatmapColour(i / 63.0);
        surface.fillRect(
            {bar.minX(), bar.maxY() - bar.height * (i + 1) / 64, bar.width, bar.height / 64 + 0.5},
            {c.red, c.green, c.blue, 1});
    }
}

std::vector<RecordingOverviewMark> recordingOverviewMarks(const Recording& recording, double from,
                                                          double to) {
    std::vector<ReviewAnnotation> all = recording.fileReviewAnnotations();
    std::vector<ReviewAnnotation> notes = recording.localNoteAnnotations();
    all.insert(all.end(), notes.begin(), notes.end());
    // The sort is stable, so file annotations stay ahead of local notes when onset and text are
    // both equal.
    std::stable_sort(all.begin(), all.end(), [](const ReviewAnnotation& a, const ReviewAnnotation& b) {
        if (a.onsetSeconds != b.onsetSeconds) return a.onsetSeconds < b.onsetSeconds;
        return a.text < b.text;
    });
    std::vector<RecordingOverviewMark> marks;
    for (const ReviewAnnotation& a : all) {
        if (!(from <= a.onsetSeconds && a.onsetSeconds <= to)) continue;
        // A missing, negative or NaN duration becomes 0, which leaves a mark at a point in time.
        const double duration = a.durationSeconds && *a.durationSeconds >= 0 ? *a.durationSeconds : 0;
        marks.push_back({a.id, a.onsetSeconds, duration, a.text});
    }
    return marks;
}

}  // namespace nevo::figures
