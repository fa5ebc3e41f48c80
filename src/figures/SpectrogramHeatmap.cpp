#include "figures/SpectrogramHeatmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "figures/RecordingOverviewPlot.h"

namespace nevo::figures {

namespace {

struct Stop {
    double position, red, green, blue;
};
constexpr std::array<Stop, 5> kStops{{{0.00, 0.27, 0.00, 0.33},
                                      {0.35, 0.19, 0.41, 0.56},
                                      {0.60, 0.13, 0.57, 0.55},
                                      {0.80, 0.37, 0.79, 0.38},
                                      {1.00, 0.99, 0.91, 0.15}}};

// The colour of a value of the scale; inline so the cell loop pays no call per cell.
inline Colour scaleColour(double value) {
    double v = value;
    if (v <= 0) v = 0;
    if (v > 1) v = 1;
    // A NaN fails every comparison and lands in the last segment at its upper stop.
    std::size_t segment = 3;
    if (v <= 0.35)
        segment = 0;
    else if (v <= 0.6)
        segment = 1;
    else if (v <= 0.8)
        segment = 2;
    const Stop& lo = kStops[segment];
    const Stop& hi = kStops[segment + 1];
    if (std::isnan(v)) return {hi.red, hi.green, hi.blue, 1};
    const double t = (v - lo.position) / std::max(hi.position - lo.position, 1e-9);
    return {lo.red + t * (hi.red - lo.red), lo.green + t * (hi.green - lo.green),
            lo.blue + t * (hi.blue - lo.blue), 1};
}

}  // namespace

Colour spectrogramColor(double value) {
    return scaleColour(value);
}

std::vector<double> spectrogramGridFrequencies(const SpectrogramChannelResult& result, double plotHeight) {
    if (result.frequencies.empty() || !(plotHeight > 0)) return {};
    const double first = result.frequencies.front();
    const double last = result.frequencies.back();
    if (!(first < last)) return {};
    std::vector<double> ticks = frequencyAxisTicks(first, last, 14 / plotHeight);
    if (ticks.size() <= 2) return {};
    return {ticks.begin() + 1, ticks.end() - 1};
}

namespace {

std::uint8_t channelByte(double component) {
    const double x = std::clamp(component, 0.0, 1.0) * 255;
    if (!(x >= 0)) return static_cast<std::uint8_t>(std::lround(x));
    // std::lround of a value in [0, 255] without the call: its whole part, and one more from a
    // half up (the fraction is exact).
    const auto whole = static_cast<int>(x);
    return static_cast<std::uint8_t>(whole + (x - static_cast<double>(whole) >= 0.5 ? 1 : 0));
}

// The scale's segments with what a cell's colour needs of them worked out once: the same
// differences and span scaleColour computes, so a cell gets the very same colour.
struct Segment {
    double position, red, green, blue, span, dRed, dGreen, dBlue;
};
constexpr std::array<Segment, 4> segmentsOf() {
    std::array<Segment, 4> out{};
    for (std::size_t s = 0; s + 1 < kStops.size(); ++s) {
        const Stop& lo = kStops[s];
        const Stop& hi = kStops[s + 1];
        out[s] = {lo.position,
                  lo.red,
                  lo.green,
                  lo.blue,
                  std::max(hi.position - lo.position, 1e-9),
                  hi.red - lo.red,
                  hi.green - lo.green,
                  hi.blue - lo.blue};
    }
    return out;
}
constexpr std::array<Segment, 4> kSegments = segmentsOf();

// channelByte of a number (never NaN), without a branch.
inline std::uint8_t finiteChannelByte(double component) {
    const double x = std::min(std::max(component, 0.0), 1.0) * 255;
    const auto whole = static_cast<int>(x);
    return static_cast<std::uint8_t>(whole + static_cast<int>(x - static_cast<double>(whole) >= 0.5));
}

// One cell's pixel: channelByte of each part of scaleColour(value), the segment chosen by
// comparisons rather than branches (the values of a spectrogram fall in every segment without
// order, which branches predict badly).
inline void cellPixel(double value, std::uint8_t* px) {
    if (std::isnan(value)) [[unlikely]] {
        const Colour c = scaleColour(value);
        px[0] = channelByte(c.red);
        px[1] = channelByte(c.green);
        px[2] = channelByte(c.blue);
    } else {
        const double v = std::min(std::max(value, 0.0), 1.0);
        const std::size_t segment = 3 - static_cast<std::size_t>(v <= 0.8) -
                                    static_cast<std::size_t>(v <= 0.6) - static_cast<std::size_t>(v <= 0.35);
        const Segment& s = kSegments[segment];
        const double t = (v - s.position) / s.span;
        px[0] = finiteChannelByte(s.red + t * s.dRed);
        px[1] = finiteChannelByte(s.green + t * s.dGreen);
        px[2] = finiteChannelByte(s.blue + t * s.dBlue);
    }
    px[3] = 255;
}

// Four cells at a time in vector values: the same operations in the same order as cellPixel,
// lane by lane, so the same bytes. On x86-64 an AVX2 version is also built and chosen at load
// time (without fused multiply-add, so it gives the same values). Sanitizer builds take the
// plain version: their runtime is not ready when the loader runs the version chooser.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__) && \
    !defined(__SANITIZE_ADDRESS__)
#define NEVO_CELLS_VECTORIZE __attribute__((target_clones("avx2", "default")))
#else
#define NEVO_CELLS_VECTORIZE
#endif

#if defined(__GNUC__) && !defined(__clang__)
typedef double CellQuad __attribute__((vector_size(4 * sizeof(double))));
typedef long long CellMask __attribute__((vector_size(4 * sizeof(long long))));
typedef int CellInts __attribute__((vector_size(4 * sizeof(int))));

// A part of the segment each lane's value falls in.
#define NEVO_SEGMENT_PART(field)                \
    (s3 ? CellQuad{} + kSegments[3].field       \
        : (s2 ? CellQuad{} + kSegments[2].field \
              : (s1 ? CellQuad{} + kSegments[1].field : CellQuad{} + kSegments[0].field)))
// finiteChannelByte of each lane of a component, as whole numbers.
[[gnu::always_inline]] inline CellInts channelBytes(CellQuad c) {
    const CellQuad low = c < 0.0 ? CellQuad{} : c;
    const CellQuad x = (low > 1.0 ? CellQuad{} + 1.0 : low) * 255;
    const CellInts whole = __builtin_convertvector(x, CellInts);
    const CellMask up = (x - __builtin_convertvector(whole, CellQuad)) >= 0.5;
    // A true lane of the mask is -1.
    return whole - __builtin_convertvector(up, CellInts);
}
#endif

// The pixels of one time bin's n cells, cell j at first + j * step.
NEVO_CELLS_VECTORIZE void columnPixels(const double* values, std::size_t n, double minDB, double range,
                                       std::uint8_t* first, std::ptrdiff_t step) {
    const auto pixel = [&](std::size_t j) { return first + static_cast<std::ptrdiff_t>(j) * step; };
    std::size_t j = 0;
#if defined(__GNUC__) && !defined(__clang__)
    for (; j + 4 <= n; j += 4) {
        CellQuad value;
        __builtin_memcpy(&value, values + j, sizeof value);
        value = (value - minDB) / range;
        const CellMask nan = value != value;
        if (nan[0] | nan[1] | nan[2] | nan[3]) {
            for (std::size_t l = 0; l < 4; ++l) cellPixel(value[l], pixel(j + l));
            continue;
        }
        const CellQuad low = value < 0.0 ? CellQuad{} : value;
        const CellQuad v = low > 1.0 ? CellQuad{} + 1.0 : low;
        const CellMask s1 = v > 0.35, s2 = v > 0.6, s3 = v > 0.8;
        const CellQuad t = (v - NEVO_SEGMENT_PART(position)) / NEVO_SEGMENT_PART(span);
        const CellInts red = channelBytes(NEVO_SEGMENT_PART(red) + t * NEVO_SEGMENT_PART(dRed));
        const CellInts green = channelBytes(NEVO_SEGMENT_PART(green) + t * NEVO_SEGMENT_PART(dGreen));
        const CellInts blue = channelBytes(NEVO_SEGMENT_PART(blue) + t * NEVO_SEGMENT_PART(dBlue));
        // Each pixel's four bytes in one store: red at its first byte, then green, blue and
        // an opaque alpha.
        const CellInts packed = red | (green << 8) | (blue << 16) | static_cast<int>(0xff000000u);
        for (std::size_t l = 0; l < 4; ++l) {
            const auto word = static_cast<std::uint32_t>(packed[l]);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(pixel(j + l), &word, sizeof word);
            } else {
                std::uint8_t* px = pixel(j + l);
                for (int b = 0; b < 4; ++b) px[b] = static_cast<std::uint8_t>(word >> (8 * b));
            }
        }
    }
#endif
    for (; j < n; ++j) cellPixel((values[j] - minDB) / range, pixel(j));
}

}  // namespace

Image spectrogramCellImage(const SpectrogramChannelResult& result) {
    const std::size_t timeBins = result.times.size();
    const std::size_t frequencyBins = result.frequencies.size();
    Image image;
    if (timeBins == 0 || frequencyBins == 0) return image;
    const double range = std::max(result.maxDB - result.minDB, 1e-6);
    const std::size_t columns = std::min(timeBins, result.powerDB.size());
    image.width = static_cast<std::int64_t>(timeBins);
    image.height = static_cast<std::int64_t>(frequencyBins);
    image.bytes.assign(timeBins * frequencyBins * 4, 0);
    for (std::size_t i = 0; i < columns; ++i) {
        const std::size_t rows = std::min(result.powerDB[i].size(), frequencyBins);
        columnPixels(result.powerDB[i].data(), rows, result.minDB, range,
                     &image.bytes[((frequencyBins - 1) * timeBins + i) * 4],
                     -static_cast<std::ptrdiff_t>(timeBins * 4));
    }
    return image;
}

void drawSpectrogramCells(Surface& surface, const SpectrogramChannelResult& result, const Rect& plot,
                          const Image* cells) {
    const std::size_t timeBins = result.times.size();
    const std::size_t frequencyBins = result.frequencies.size();
    if (timeBins == 0 || frequencyBins == 0) return;
    const double range = std::max(result.maxDB - result.minDB, 1e-6);
    const double cellWidth = plot.width / static_cast<double>(timeBins);
    const double cellHeight = plot.height / static_cast<double>(frequencyBins);
    const std::size_t columns = std::min(timeBins, result.powerDB.size());
    const auto colourAt = [&](std::size_t i, std::size_t j) {
        return scaleColour((result.powerDB[i][j] - result.minDB) / range);
    };
    const auto exists = [&](std::size_t i, std::size_t j) {
        return i < columns && j < result.powerDB[i].size();
    };
    // Each cell reaches 0.75 points into its right and upper neighbours, which are filled after it:
    // what shows of a cell is its own rectangle moved down by the overlap, the top row and the last
    // column keeping their overlap. So the cells are one image, a pixel per cell (a missing cell
    // stays clear), laid over the plot 0.75 points lower, with the top row's and the last
    // column's overlap filled cell by cell.
    Image made;
    if (!cells) {
        made = spectrogramCellImage(result);
        cells = &made;
    }
    surface.drawImage(*cells, {plot.x, plot.y + kSpectrogramCellOverlap, plot.width, plot.height}, false);
    const std::size_t top = frequencyBins - 1;
    for (std::size_t i = 0; i < columns; ++i)
        if (exists(i, top))
            surface.fillRect(
                {plot.x + cellWidth * static_cast<double>(i), plot.y,
                 cellWidth + (i + 1 == timeBins ? kSpectrogramCellOverlap : 0), kSpectrogramCellOverlap},
                colourAt(i, top));
    if (columns == timeBins)
        for (std::size_t j = 0; j < frequencyBins; ++j)
            if (exists(timeBins - 1, j))
                surface.fillRect(
                    {plot.maxX(),
                     plot.maxY() - cellHeight * static_cast<double>(j + 1) +
                         (j == top ? 0 : kSpectrogramCellOverlap),
                     kSpectrogramCellOverlap, cellHeight + (j == top ? kSpectrogramCellOverlap : 0)},
                    colourAt(timeBins - 1, j));
    const double first = result.frequencies.front();
    const double last = result.frequencies.back();
    const Colour grid = Colour::white().withAlpha(0.18);
    const StrokeStyle style{0.5};
    for (const double f : spectrogramGridFrequencies(result, plot.height)) {
        const double y = plot.maxY() - (f - first) / (last - first) * plot.height;
        surface.strokeLine({plot.minX(), y}, {plot.maxX(), y}, grid, style);
    }
}

std::string spectrogramTimeUnit(const std::vector<double>& times) {
    const auto [start, end] = centredBinRange(times);
    if (end - start < 10) return "s";
    return end < 3600 ? "min:s" : "h:min:s";
}

double SpectrogramHeatmapFigure::gutterWidth(Surface& surface) const {
    double widest = 0;
    const Font font = axisFont().font();
    for (const auto& tick : gutter().place(surface, pictureHeight() - 2 * kPlotInset))
        widest = std::max(widest, surface.measure(tick.label, font).width);
    return std::max(kGutterWidth, std::ceil(FigureFrequencyGutter::kLabelInset + widest + 2));
}

Rect SpectrogramHeatmapFigure::pictureRect(double width, double gutterWidth) const {
    return {0, 0, std::max(0.0, width - gutterWidth), pictureHeight()};
}

Rect SpectrogramHeatmapFigure::plotRect(double width, double gutterWidth) const {
    const Rect area = pictureRect(width, gutterWidth);
    return {area.x + kPlotInset, area.y + kPlotInset, std::max(0.0, area.width - 2 * kPlotInset),
            std::max(0.0, area.height - 2 * kPlotInset)};
}

FigureTimeAxis SpectrogramHeatmapFigure::timeAxis() const {
    const auto [start, end] = centredBinRange(result ? result->times : std::vector<double>{});
    return {start, end, kPlotInset};
}

FigureFrequencyGutter SpectrogramHeatmapFigure::gutter() const {
    if (!result || result->frequencies.empty()) return {0, 0};
    return {result->frequencies.front(), result->frequencies.back()};
}

void SpectrogramHeatmapFigure::draw(Surface& surface, double width, bool dark) const {
    const double gutter = gutterWidth(surface);
    const Rect area = pictureRect(width, gutter);
    surface.fillRect(area, Colour::black());
    if (result) {
        surface.save();
        surface.clip(area);
        drawSpectrogramCells(surface, *result, plotRect(width, gutter), cells.get());
        surface.restore();
    }
    surface.save();
    surface.translate(area.maxX(), kPlotInset);
    this->gutter().draw(surface, area.height - 2 * kPlotInset, dark);
    surface.restore();
    surface.save();
    surface.translate(0, area.maxY() + kRowSpacing);
    timeAxis().draw(surface, area.width, dark);
    surface.restore();
}

}  // namespace nevo::figures
