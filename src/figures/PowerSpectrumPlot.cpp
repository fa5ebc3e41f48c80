/*
 * Turns per-channel power spectra into a zoomable log-power plot and into text readouts of the
 * same bins. The range functions first settle a valid visible window, which the figure then holds
 * and maps to x positions. Drawing takes cached log-power points, fits the y axis to those inside
 * the window, paints from background to foreground, and sends the curves either through a pixel
 * layer or through short strokes. Point lists, peaks, readouts and drawing share one test for a
 * usable bin, so a bin skipped by one is skipped by the others. Scratch buffers and cached points
 * are held per thread.
 */
#include "figures/PowerSpectrumPlot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/Numbers.h"

namespace nevo::figures {

namespace {

// Keeps the logarithm finite and bounds how far a nearly zero power can stretch the y axis.
constexpr double kLogFloorPower = 1e-18;
// A curve stroked as a polyline is stroked in runs of this many segments.
constexpr std::size_t kCurveRun = 16;
// The curves' line width (points).
constexpr double kCurveWidth = 1.8;

// NaN fails the first comparison and infinity the second, so zero, negative and non-finite powers
// all drop out before a logarithm is taken.
bool usable(double power) {
    return power > 0 && std::isfinite(power);
}

// Frequencies and powers are paired by index. When the two arrays differ in length, the tail of
// the longer one is ignored, which keeps every loop bounded by this count inside both.
std::size_t binCount(const PowerSpectrumChannelResult& r) {
    return std::min(r.frequencies.size(), r.powerSpectralDensity.size());
}

// The replacement takes more than one byte in UTF-8, so the text is rebuilt instead of changed in
// place.
std::string minusSigned(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '-')
            out += kMinusSign;
        else
            out += c;
    }
    return out;
}

// Round half away from zero to `decimals`.
double roundedAway(double value, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::round(value * f) / f;
}

// The ink colours are built on first use and live until the program ends, so callers may keep the
// references.
const DynamicColour& secondaryInk() {
    static const DynamicColour c{hexColour(0x3C3C43, 0.6), hexColour(0xEBEBF5, 0.6)};
    return c;
}
const DynamicColour& mutedInk() {
    static const DynamicColour c = dynamicColour(0x8A8A8E, 0x98989D);
    return c;
}
const DynamicColour& primaryInk() {
    static const DynamicColour c = dynamicColour(0x000000, 0xFFFFFF);
    return c;
}
const DynamicColour& bandBlue() {
    static const DynamicColour c = dynamicColour(0x007AFF, 0x0A84FF);
    return c;
}

// Dense curves (more points than pixel columns) drawn into one image of the plot area's pixels:
// each curve as the vertical span it covers in each pixel column, widened by the line width, the
// partly covered pixel at each end with its coverage, and its peak marker after it, composed in
// order. Its cost grows with the pixels, not the points; no peak between two columns can vanish.
class CurveLayer {
public:
    // Mapping the user points (0, 0) and (1, 1) yields an offset and one scale per axis, which
    // describes a surface that is only moved and scaled, not rotated. The area's corners are
    // rounded to whole device pixels so that the image's pixels line up with the surface's. The
    // buffers are allocated only when the resulting size passes usable().
    CurveLayer(Surface& surface, const Rect& area) : surface_(surface), area_(area) {
        origin_ = surface.userToDevice({0, 0});
        const Point unit = surface.userToDevice({1, 1});
        sx_ = unit.x - origin_.x;
        sy_ = unit.y - origin_.y;
        const Point a = toDevice({area.minX(), area.minY()});
        const Point b = toDevice({area.maxX(), area.maxY()});
        x0_ = std::round(std::min(a.x, b.x));
        y0_ = std::round(std::min(a.y, b.y));
        width_ = static_cast<std::int64_t>(std::max(0.0, std::round(std::max(a.x, b.x)) - x0_));
        height_ = static_cast<std::int64_t>(std::max(0.0, std::round(std::max(a.y, b.y)) - y0_));
        if (usable()) {
            // The last layer's pixels of this thread, cleared: no fresh pages for every repaint.
            pixels_ = std::move(spare());
            // The buffer arrives with the previous layer's pixels in it; assign sets every byte to
            // zero, four bytes per pixel, and keeps the capacity it already has.
            pixels_.assign(static_cast<std::size_t>(width_ * height_) * 4, 0);
            low_.resize(static_cast<std::size_t>(width_));
            high_.resize(static_cast<std::size_t>(width_));
        }
    }

    // Must hold before addCurve or addMarker is called, because without it the pixel and column
    // buffers are empty. It also turns away mirrored axes, empty areas and sides above 16384
    // pixels, which bounds the allocation.
    bool usable() const {
        return sx_ > 0 && sy_ > 0 && std::isfinite(sx_) && std::isfinite(sy_) && width_ > 0 && height_ > 0 &&
               width_ <= 16384 && height_ <= 16384;
    }
    double pixelColumns() const { return static_cast<double>(width_); }

    // Works in two passes. The first folds all segments into one lowest and one highest y per
    // pixel column, and the second paints each column once. Painting segment by segment would
    // blend the partly covered end pixels repeatedly where segments overlap.
    void addCurve(const std::vector<Point>& line, const Colour& colour) {
        std::vector<double>& low = low_;
        std::vector<double>& high = high_;
        // The inverted start values mark a column as untouched: low stays above high until a
        // segment reaches it, and the second pass skips such columns.
        std::fill(low.begin(), low.end(), std::numeric_limits<double>::infinity());
        std::fill(high.begin(), high.end(), -std::numeric_limits<double>::infinity());
        // A point exactly on the right edge would floor to column width_, one past the end, so the
        // clamp puts it in the last column.
        const auto columnOf = [&](double x) {
            return static_cast<std::size_t>(
                std::clamp(std::floor(x - x0_), 0.0, static_cast<double>(width_ - 1)));
        };
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            Point a = toDevice(line[i]);
            Point b = toDevice(line[i + 1]);
            // Ordering the ends by x lets the column loop run upwards even when the bins are not
            // in ascending frequency.
            if (b.x < a.x) std::swap(a, b);
            const double dx = b.x - a.x;
            const auto yAt = [&](double x) { return dx <= 0 ? a.y : a.y + (b.y - a.y) * (x - a.x) / dx; };
            // The segment is evaluated only where it crosses each column. From x 2.5 to 4.25,
            // measured from the layer's left edge, it covers 2.5 to 3 in column 2, 3 to 4 in
            // column 3 and 4 to 4.25 in column 4.
            for (std::size_t c = columnOf(a.x), last = columnOf(b.x); c <= last; ++c) {
                const double y0 = yAt(std::max(a.x, x0_ + static_cast<double>(c)));
                // A vertical segment has no slope to interpolate, so its two end values are taken
                // directly and the column receives the full height between them.
                const double y1 = dx <= 0 ? b.y : yAt(std::min(b.x, x0_ + static_cast<double>(c + 1)));
                low[c] = std::min({low[c], y0, y1});
                high[c] = std::max({high[c], y0, y1});
            }
        }
        // Half the line width in device pixels: at a scale of 2 this is 1.8 pixels added above and
        // below each span.
        const double half = sy_ * kCurveWidth / 2;
        for (std::size_t c = 0; c < low.size(); ++c)
            if (low[c] <= high[c])
                span(static_cast<std::int64_t>(c), low[c] - half - y0_, high[c] + half - y0_, colour);
    }

    // A vertical line one point wide over the whole height.
    void addMarker(double x, const Colour& colour) {
        const double centre = toDevice({x, 0}).x - x0_;
        const double half = sx_ / 2;
        // Each column gets the share of the line that falls on it. At a scale of 2 and a centre of
        // 10.5, the line runs from 9.5 to 11.5, so column 9 gets 0.5, column 10 gets 1 and column
        // 11 gets 0.5. An alpha of 0.4 thus becomes 0.2 on the outer columns.
        for (auto c = static_cast<std::int64_t>(std::floor(centre - half)); c < centre + half; ++c) {
            if (c < 0 || c >= width_) continue;
            const double cover = std::min(centre + half, double(c + 1)) - std::max(centre - half, double(c));
            if (cover > 0) span(c, 0, static_cast<double>(height_), colour.withAlpha(colour.alpha * cover));
        }
    }

    // Call this once, after the last curve and marker: it moves the pixels out of the layer, which
    // leaves nothing to paint into afterwards.
    void draw() {
        if (!usable()) return;
        Image image{width_, height_, std::move(pixels_)};
        // The rounded pixel corners are mapped back to user space, so the image covers exactly its
        // own pixels and not the slightly different unrounded area.
        const Point a = toUser({x0_, y0_});
        const Point b = toUser({x0_ + static_cast<double>(width_), y0_ + static_cast<double>(height_)});
        surface_.drawImage(image, {a.x, a.y, b.x - a.x, b.y - a.y}, false);
        // Hands the buffer back for the next layer on this thread; it has to wait until drawImage
        // has returned, since the image owns the bytes until then.
        spare() = std::move(image.bytes);
    }

private:
    // One buffer per thread, so layers on different threads never share pixels and need no lock.
    static std::vector<std::uint8_t>& spare() {
        thread_local std::vector<std::uint8_t> pixels;
        return pixels;
    }
    Point toDevice(Point p) const { return {origin_.x + sx_ * p.x, origin_.y + sy_ * p.y}; }
    Point toUser(Point p) const { return {(p.x - origin_.x) / sx_, (p.y - origin_.y) / sy_}; }

    // Column c from `top` to `bottom` (pixels from the layer's top), the end pixels by coverage.
    void span(std::int64_t c, double top, double bottom, const Colour& colour) {
        top = std::max(top, 0.0);
        bottom = std::min(bottom, static_cast<double>(height_));
        // An opaque colour over a whole pixel replaces it: the bytes `over` gives for an alpha of 1.
        const bool opaque = colour.alpha == 1;
        const std::uint8_t solid[4] = {static_cast<std::uint8_t>(colour.red * 255 + 0.5),
                                       static_cast<std::uint8_t>(colour.green * 255 + 0.5),
                                       static_cast<std::uint8_t>(colour.blue * 255 + 0.5), 255};
        for (auto row = static_cast<std::int64_t>(std::floor(top)); row < bottom; ++row) {
            const double cover = std::min(bottom, double(row + 1)) - std::max(top, double(row));
            if (opaque && cover >= 1)
                std::memcpy(&pixels_[static_cast<std::size_t>((row * width_ + c) * 4)], solid, 4);
            else if (cover > 0)
                over(c, row, colour, colour.alpha * std::min(cover, 1.0));
        }
    }
    // Source-over blending on premultiplied bytes: the stored colour is already multiplied by its
    // alpha, so old colour and old alpha both shrink by the same factor. Full red at alpha 0.5
    // over a cleared pixel gives 127.5 plus 0.5, so red and alpha both store 128.
    void over(std::int64_t c, std::int64_t row, const Colour& colour, double alpha) {
        std::uint8_t* px = &pixels_[static_cast<std::size_t>((row * width_ + c) * 4)];
        const double keep = 1 - alpha;
        const double scaled = alpha * 255;
        // Every term is at least 0 and the sum at most 255: adding a half and truncating rounds.
        px[0] = static_cast<std::uint8_t>(colour.red * scaled + px[0] * keep + 0.5);
        px[1] = static_cast<std::uint8_t>(colour.green * scaled + px[1] * keep + 0.5);
        px[2] = static_cast<std::uint8_t>(colour.blue * scaled + px[2] * keep + 0.5);
        px[3] = static_cast<std::uint8_t>(scaled + px[3] * keep + 0.5);
    }

    Surface& surface_;
    Rect area_;
    // The device position of the user origin; with the two scales below it forms the whole mapping
    // used by toDevice and toUser.
    Point origin_;
    double sx_ = 1;
    double sy_ = 1;
    // The layer's top left corner in whole device pixels, subtracted from device positions to get
    // columns and rows.
    double x0_ = 0;
    double y0_ = 0;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    // Row by row from the top, four bytes per pixel in the order red, green, blue, alpha.
    std::vector<std::uint8_t> pixels_;
    // Per-column extents of the curve being added, in device y; addCurve resets them, so nothing
    // carries over from one curve to the next.
    std::vector<double> low_;
    std::vector<double> high_;
};

// Every result's usable bins with their log power, in bin order: what a repaint reads of the
// curves, made once for the curves a figure shares (never changed in place) and kept for the
// next repaint on this thread, so a gesture step costs no logarithms.
const std::vector<std::vector<PlotPoint>>& usablePoints(
    const std::shared_ptr<const std::vector<PowerSpectrumChannelResult>>& results) {
    struct Cached {
        // A weak reference, so the cache does not keep old results alive.
        std::weak_ptr<const std::vector<PowerSpectrumChannelResult>> source;
        std::vector<std::vector<PlotPoint>> points;
    };
    thread_local Cached cached;
    static const std::vector<std::vector<PlotPoint>> none;
    if (!results) return none;
    // Comparing addresses alone would not do, since a new vector can be placed where a freed one
    // was. A successful lock proves that the cached source still exists, so an equal address means
    // the same object.
    if (const auto held = cached.source.lock(); held && held.get() == results.get()) return cached.points;
    cached.points.clear();
    for (const auto& r : *results) {
        auto& own = cached.points.emplace_back();
        const std::size_t n = binCount(r);
        own.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (usable(r.powerSpectralDensity[i]))
                own.push_back({r.frequencies[i], plottedLogPower(r.powerSpectralDensity[i])});
    }
    cached.source = results;
    return cached.points;
}

}  // namespace

// ---- ranges ----

FrequencyRange clampFrequencyRange(const FrequencyRange& requested, bool whole, double limit) {
    limit = std::max(limit, kMinimumFrequencySpan);
    if (whole) return {0, limit};
    const double lower = std::max(std::min(requested.lower, limit - kMinimumFrequencySpan), 0.0);
    const double upper = std::min(std::max(requested.upper, lower + kMinimumFrequencySpan), limit);
    return {lower, upper};
}

FrequencyRange centeredFrequencyRange(double centre, double width, double limit) {
    limit = std::max(limit, kMinimumFrequencySpan);
    // Written so that a NaN width fails the comparison and falls back to the minimum span.
    width = width >= kMinimumFrequencySpan ? std::min(width, limit) : kMinimumFrequencySpan;
    double lower = centre - width / 2;
    double upper = centre + width / 2;
    // A window that sticks out is shifted, not cut, so panning against an end keeps the zoom
    // level. With a limit of 80 and a width of 10, a centre of 2 gives 0 to 10 and a centre of 78
    // gives 70 to 80. The width was already held to the limit, so the shift fits.
    if (lower < 0) {
        upper -= lower;
        lower = 0;
    }
    if (upper > limit) {
        lower -= upper - limit;
        upper = limit;
    }
    return {std::max(lower, 0.0), upper};
}

// A range of 10 to 30 at scale 2 becomes 15 to 25. A zero, negative or NaN scale leaves the width
// as it is instead of dividing by it. Near an end of the axis the centre may move, because the
// result goes through centeredFrequencyRange.
FrequencyRange zoomedFrequencyRange(const FrequencyRange& range, double scale, double limit) {
    const double span = range.width();
    double width =
        scale > 0 ? std::max(span / scale, kMinimumFrequencySpan) : std::max(span, kMinimumFrequencySpan);
    width = std::min(width, std::max(limit, kMinimumFrequencySpan));
    return centeredFrequencyRange(range.centre(), width, limit);
}

double psdUpperFrequencyLimit(const std::vector<PowerSpectrumChannelResult>& results) {
    std::optional<double> largest;
    // Bins above 80 Hz are skipped and not lowered to 80: with bins at 79.5 and 80.5 the limit is
    // 79.5.
    for (const auto& r : results)
        for (double f : r.frequencies)
            if (f > 0 && f <= 80 && (!largest || f > *largest)) largest = f;
    if (!largest) return 80;
    return std::clamp(*largest, 1.0, 80.0);
}

FrequencyRange effectiveFrequencyRange(const std::optional<FrequencyRange>& visible, double limit) {
    // Without a zoom the empty default range is passed but not read, since the whole axis is
    // requested at the same time.
    return clampFrequencyRange(visible.value_or(FrequencyRange{}), !visible.has_value(), limit);
}

// ---- points ----

double plottedLogPower(double power) {
    // Expects a power that passed usable(): std::max returns its first argument when that is NaN,
    // so the floor would not catch it.
    return std::log10(std::max(power, kLogFloorPower));
}

std::vector<PlotPoint> spectrumPoints(const PowerSpectrumChannelResult& result, double from, double to) {
    std::vector<PlotPoint> points;
    const std::size_t n = binCount(result);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = result.frequencies[i];
        const double p = result.powerSpectralDensity[i];
        if (f >= from && f <= to && usable(p)) points.push_back({f, plottedLogPower(p)});
    }
    return points;
}

std::vector<PlotPoint> allSpectrumPoints(const std::vector<PowerSpectrumChannelResult>& results, double from,
                                         double to) {
    std::vector<PlotPoint> points;
    for (const auto& r : results) {
        auto own = spectrumPoints(r, from, to);
        points.insert(points.end(), own.begin(), own.end());
    }
    return points;
}

// Works from the raw results for the text summary, while draw applies the same rule to the cached
// points. A change to one needs the same change in the other, or the summary and the drawn axis
// will disagree.
std::optional<std::pair<double, double>> visibleLogPowerRange(
    const std::vector<PowerSpectrumChannelResult>& results, double from, double to) {
    std::optional<std::pair<double, double>> range;
    for (const auto& r : results) {
        const std::size_t n = binCount(r);
        for (std::size_t i = 0; i < n; ++i) {
            const double f = r.frequencies[i];
            const double p = r.powerSpectralDensity[i];
            // The negated form also rejects a NaN frequency, for which every comparison is false.
            if (!(f >= from && f <= to && usable(p))) continue;
            const double v = plottedLogPower(p);
            if (!range)
                range = std::pair{v, v};
            else
                range = std::pair{std::min(range->first, v), std::max(range->second, v)};
        }
    }
    // A single visible bin or a flat spectrum would otherwise give a range of zero height.
    if (range && !(range->second > range->first)) range->second = range->first + 1e-9;
    return range;
}

std::optional<PlotPoint> bandPeak(const PowerSpectrumChannelResult& result, double from, double to) {
    std::optional<std::size_t> best;
    const std::size_t n = binCount(result);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = result.frequencies[i];
        const double p = result.powerSpectralDensity[i];
        if (!(f >= from && f <= to && usable(p))) continue;
        // Compares raw powers, not plotted ones, so bins below the logarithm's floor still rank
        // correctly among themselves.
        if (!best || p > result.powerSpectralDensity[*best]) best = i;
    }
    if (!best) return std::nullopt;
    return PlotPoint{result.frequencies[*best], plottedLogPower(result.powerSpectralDensity[*best])};
}

// ---- readouts ----

std::string PowerSpectrumReadoutRow::identity() const {
    // The last part is the result's position in the list, so two results with the same channel
    // index and label still get different identities.
    return numbers::integer(channelIndex) + "-" + channelLabel + "-" + numbers::integer(colorIndex);
}

std::vector<PowerSpectrumReadoutRow> readoutRows(const std::vector<PowerSpectrumChannelResult>& results,
                                                 double frequency) {
    using Reason = PowerSpectrumReadoutRow::UnavailableReason;
    std::vector<PowerSpectrumReadoutRow> rows;
    for (std::size_t position = 0; position < results.size(); ++position) {
        const auto& r = results[position];
        // The row starts out unavailable and carries the tapped frequency; only a match replaces
        // that with the frequency of the bin actually read.
        PowerSpectrumReadoutRow row{
            r.channelIndex, r.channelLabel, static_cast<std::int64_t>(position), frequency, 0,
            false,          std::nullopt};
        std::optional<double> lowest;
        std::optional<double> highest;
        std::optional<std::size_t> nearest;
        const std::size_t n = binCount(r);
        for (std::size_t i = 0; i < n; ++i) {
            const double f = r.frequencies[i];
            if (!(f > 0) || !usable(r.powerSpectralDensity[i])) continue;
            lowest = lowest ? std::min(*lowest, f) : f;
            highest = highest ? std::max(*highest, f) : f;
            // The strict comparison keeps the earlier bin on a tie: a tap at 9.75 between bins at
            // 9.5 and 10 reads the bin at 9.5 when that comes first.
            if (!nearest || std::fabs(f - frequency) < std::fabs(r.frequencies[*nearest] - frequency))
                nearest = i;
        }
        if (!nearest) {
            row.unavailableReason = Reason::noValidSpectrumBins;
        } else {
            // With usable bins from 1 to 40 Hz and a resolution of 0.5, taps from 0.5 to 40.5 are
            // accepted: 40.3 reads the bin at 40, while 40.6 is outside. Only the outer ends are
            // tested, so a tap in a gap between usable bins still reads the nearest one.
            const double tolerance = r.frequencyResolution;
            const double coveredLow = std::max(*lowest - tolerance, 0.0);
            const double coveredHigh = *highest + tolerance;
            if (!(frequency >= coveredLow && frequency <= coveredHigh)) {
                row.unavailableReason = Reason::outsideCoveredFrequencyRange;
            } else {
                row.frequency = r.frequencies[*nearest];
                row.logPower = plottedLogPower(r.powerSpectralDensity[*nearest]);
                row.isAvailable = true;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<PowerSpectrumReadoutRow> bandReadoutRows(const std::vector<PowerSpectrumChannelResult>& results,
                                                     double from, double to) {
    std::vector<PowerSpectrumReadoutRow> rows;
    for (std::size_t position = 0; position < results.size(); ++position) {
        const auto& r = results[position];
        // The middle of the band stands in as the frequency until a peak is found, and remains in
        // a row without one.
        PowerSpectrumReadoutRow row{
            r.channelIndex, r.channelLabel, static_cast<std::int64_t>(position), (from + to) / 2, 0,
            false,          std::nullopt};
        if (const auto peak = bandPeak(r, from, to)) {
            row.frequency = peak->frequency;
            row.logPower = peak->logPower;
            row.isAvailable = true;
        } else {
            row.unavailableReason = PowerSpectrumReadoutRow::UnavailableReason::noBinsInSelectedBand;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string_view readoutReasonText(PowerSpectrumReadoutRow::UnavailableReason reason) {
    using Reason = PowerSpectrumReadoutRow::UnavailableReason;
    // The band reason leaves the switch and shares the final return, so there is a text for every
    // value. The views refer to string literals and never dangle.
    switch (reason) {
        case Reason::outsideCoveredFrequencyRange:
            return "no data at the requested frequency (outside this channel's covered range)";
        case Reason::noValidSpectrumBins:
            return "no valid positive PSD bins";
        case Reason::noBinsInSelectedBand:
            break;
    }
    return "no valid PSD bins in the selected band";
}

std::string readoutNumberText(double value) {
    return value >= 10 ? numbers::fixed(value, 0) : numbers::fixed(value, 2);
}

// The width is computed from the unrounded ends and picks its own format, so it can differ from
// the shown numbers: 9.5 to 20.4 reads 9.50–20 Hz with a width of 11 Hz, from 10.9.
std::string selectionReadoutHeader(const FrequencyRange& band) {
    return "Selected band " + readoutNumberText(band.lower) + "\xE2\x80\x93" + readoutNumberText(band.upper) +
           " Hz (\xCE\x94 " + readoutNumberText(band.upper - band.lower) + " Hz)";
}

std::string tapReadoutHeader(double frequency) {
    return "Tapped \xE2\x89\x88 " + readoutNumberText(frequency) + " Hz";
}

std::string readoutLineText(const PowerSpectrumReadoutRow& row, bool isSelection) {
    // A row marked unavailable without a reason still gets a text, chosen by whether the readout
    // is for a band or a tap.
    if (!row.isAvailable)
        return row.channelLabel + ": " +
               std::string(readoutReasonText(row.unavailableReason.value_or(
                   isSelection ? PowerSpectrumReadoutRow::UnavailableReason::noBinsInSelectedBand
                               : PowerSpectrumReadoutRow::UnavailableReason::noValidSpectrumBins)));
    return row.channelLabel + (isSelection ? ": peak " : ": ") + readoutNumberText(row.frequency) +
           " Hz, log\xE2\x82\x81\xE2\x82\x80 PSD " + numbers::fixed(row.logPower, 2);
}

// ---- number texts ----

std::string superscriptExponentText(std::int64_t value) {
    // Looked up as strings because superscript 1, 2 and 3 take two bytes in UTF-8 and the other
    // digits three, so no offset from the plain digit would work.
    static const char* const digits[] = {"\xE2\x81\xB0", "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",
                                         "\xE2\x81\xB4", "\xE2\x81\xB5", "\xE2\x81\xB6", "\xE2\x81\xB7",
                                         "\xE2\x81\xB8", "\xE2\x81\xB9"};
    std::string out;
    for (char c : numbers::integer(value)) {
        if (c >= '0' && c <= '9')
            out += digits[c - '0'];
        else if (c == '-')
            out += "\xE2\x81\xBB";
        else
            out += c;
    }
    return out;
}

std::string plotNumberText(double value) {
    // Infinity and NaN must leave here, before the logarithm and the conversion of its floor to an
    // integer.
    if (!std::isfinite(value)) return numbers::shortest(value);
    const double a = std::fabs(value);
    if (a < 1e-12) return "0";
    if (a >= 10000 || a < 0.01) {
        // For -0.0042 the logarithm is about -2.38, so the exponent is -3 and the mantissa -4.2,
        // which reads −4.2×10⁻³. Mantissas of 1 and -1 are left out, and whole ones lose their
        // decimal.
        const auto e = static_cast<std::int64_t>(std::floor(std::log10(a)));
        const double m = roundedAway(value / std::pow(10.0, static_cast<double>(e)), 1);
        const std::string power = "10" + superscriptExponentText(e);
        if (m == 1) return power;
        if (m == -1) return std::string(kMinusSign) + power;
        const bool whole = m == std::round(m);
        return minusSigned(numbers::fixed(m, whole ? 0 : 1)) + "\xC3\x97" + power;
    }
    const double r = roundedAway(value, 2);
    int decimals = 2;
    if (r == std::round(r))
        decimals = 0;
    else if (std::fabs(r * 10 - std::round(r * 10)) < 1e-9)
        decimals = 1;
    return minusSigned(numbers::fixed(r, decimals));
}

// ---- the canvas ----

const DynamicColour& channelColour(std::size_t position) {
    return seriesColour(position);
}

// A span exactly on a threshold takes the next row, so 12 gives a step of 5 and 30 gives 10.
double frequencyTickStep(double span) {
    if (span < 2) return 0.25;
    if (span < 5) return 0.5;
    if (span < 12) return 2;
    if (span < 30) return 5;
    return 10;
}

// Aims at about four steps over the span and rounds a quarter of it to 1, 2, 5 or 10 times a power
// of ten. A span of 10 gives 2.5, which lies between 1.5 and 3.5 and becomes 2. Spans that are
// zero, negative or not finite return 1 before the logarithm is taken.
double logPowerTickStep(double span) {
    const double c = span * 0.25;
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double f = std::pow(10.0, std::floor(std::log10(c)));
    const double ratio = c / f;
    const double m = ratio < 1.5 ? 1 : ratio < 3.5 ? 2 : ratio < 7.5 ? 5 : 10;
    return f * m;
}

Rect PowerSpectrumPlotFigure::plotArea(double width, double height) const {
    // The floor of 1 keeps the workspace area positive on tiny canvases. A canvas of 300 by 240
    // leaves an area 252 wide and 212 high.
    if (usesWorkspacePanels) return {38, 8, std::max(width - 48, 1.0), std::max(height - 28, 1.0)};
    return {kCompactInset, kCompactInset, width - 2 * kCompactInset, height - 2 * kCompactInset};
}

// The inverse of the x mapping in draw, so both must use the same area and span. In the workspace
// layout at width 300 with 0 to 80 Hz visible, x 164 lies 126 of 252 points in and gives 40 Hz.
// The visible range must be in ascending order for the final clamp.
double PowerSpectrumPlotFigure::frequencyAt(double x, double width, double height) const {
    const Rect area = plotArea(width, height);
    const double span = std::max(visible.width(), 1e-6);
    const double fraction =
        area.width > 0
            ? (std::clamp(x, area.minX(), std::max(area.minX(), area.maxX())) - area.minX()) / area.width
            : 0.0;
    return std::clamp(visible.lower + fraction * span, visible.lower, visible.upper);
}

const std::vector<PowerSpectrumChannelResult>& PowerSpectrumPlotFigure::curves() const {
    // A lasting empty list lets callers take a reference even when no results are set.
    static const std::vector<PowerSpectrumChannelResult> none;
    return results ? *results : none;
}

std::string PowerSpectrumPlotFigure::stateSummary(std::string_view modeTitle) const {
    const auto range = visibleLogPowerRange(curves(), visible.lower, visible.upper);
    const std::string y =
        range ? "log10 PSD " + numbers::fixed(range->first, 3) + " to " + numbers::fixed(range->second, 3)
              : std::string("log10 PSD unavailable");
    return "Mode " + std::string(modeTitle) + "; visible frequency " + numbers::fixed(visible.lower, 3) +
           " to " + numbers::fixed(visible.upper, 3) + " Hz; " + y;
}

void PowerSpectrumPlotFigure::draw(Surface& surface, double width, double height, bool dark) const {
    const Rect area = plotArea(width, height);
    const double lo = visible.lower;
    const double hi = visible.upper;
    const double xSpan = std::max(hi - lo, 1e-6);
    // Not clamped: a frequency outside the window maps outside the area, so each use below first
    // tests or cuts its frequencies to the window.
    const auto xAt = [&](double f) { return area.minX() + (f - lo) / xSpan * area.width; };
    const Colour secondary = secondaryInk().resolved(dark);

    // 1. The frame.
    Path frame;
    frame.addRect(area);
    surface.stroke(frame, secondary.withAlpha(0.35), {1});

    // 2. Points and the y range.
    const auto& results = curves();
    // Has the same length and order as the results, which the curve loops rely on when they index
    // both with j.
    const auto& points = usablePoints(this->results);
    const auto inside = [&](const PlotPoint& p) { return p.frequency >= lo && p.frequency <= hi; };
    std::optional<std::pair<double, double>> yRange;
    for (const auto& own : points)
        for (const PlotPoint& p : own) {
            if (!inside(p)) continue;
            if (!yRange)
                yRange = std::pair{p.logPower, p.logPower};
            else
                yRange = std::pair{std::min(yRange->first, p.logPower), std::max(yRange->second, p.logPower)};
        }
    // With nothing usable in view there is no y scale, so the picture ends with the frame alone:
    // no shading, selection, labels or markers.
    if (!yRange) return;
    if (!(yRange->second > yRange->first)) yRange->second = yRange->first + 1e-9;
    const double yMin = yRange->first;
    const double yMax = yRange->second > yRange->first ? yRange->second : yRange->first + 1e-9;
    const double ySpan = std::max(yMax - yMin, 1e-9);
    // Canvas y grows downwards, so the lowest value lands on the area's bottom edge and the
    // highest on its top edge.
    const auto yAt = [&](double v) { return area.maxY() - (v - yMin) / ySpan * area.height; };
    const auto fullHeight = [&](double x0, double x1) { return Rect{x0, area.minY(), x1 - x0, area.height}; };

    // 3. Band shading.
    for (std::size_t i = 0; i < kPowerSpectrumFrequencyBands.size(); ++i) {
        const auto& band = kPowerSpectrumFrequencyBands[i];
        // Only the part of a band inside the window is shaded; a band wholly outside ends up with
        // a not below b and is skipped.
        const double a = std::max(band.lowerHz, lo);
        const double b = std::min(band.upperHz, hi);
        if (!(a < b)) continue;
        const DynamicColour& colour = i % 2 == 0 ? bandBlue() : ink::teal();
        surface.fillRect(fullHeight(xAt(a), xAt(b)), colour.resolved(dark).withAlpha(0.05));
    }

    // 4. The selection.
    if (selection) {
        const double a = std::max(selection->lower, lo);
        const double b = std::min(selection->upper, hi);
        if (a < b) {
            const Rect r = fullHeight(xAt(a), xAt(b));
            surface.fillRect(r, accent.resolved(dark).withAlpha(0.18));
            Path outline;
            outline.addRect(r);
            surface.stroke(outline, accent.resolved(dark).withAlpha(0.5), {1});
        }
    }

    // 5. Vertical grid and frequency labels.
    const Colour grid = secondary.withAlpha(0.12);
    const ChartFont tickFont{usesWorkspacePanels ? 10.0 : 8.0, FontWeight::regular, usesWorkspacePanels};
    const FontMetrics tickMetrics = surface.metrics(tickFont.font());
    // Moves a label from its wanted middle to the y that is passed to drawText: an ascent of 9 and
    // a line height of 12 give a shift of 3.
    const double centreShift = tickMetrics.ascent - tickMetrics.lineHeight / 2;
    for (double tick : steppedValues(frequencyTickStep(xSpan), lo, hi, 400)) {
        if (tick > hi) break;
        const double x = xAt(tick);
        surface.strokeLine({x, area.minY()}, {x, area.maxY()}, grid, {0.5});
        if (usesWorkspacePanels) {
            drawText(surface, plotNumberText(tick), tickFont, mutedInk().resolved(dark),
                     TextAlignment::centre, {x, area.maxY() + 10 + centreShift});
        } else {
            // The compact layout keeps two decimals below 10, so its tick at zero reads 0.00 where
            // the workspace layout reads 0.
            drawText(surface, tick >= 10 ? numbers::fixed(tick, 0) : numbers::fixed(tick, 2), tickFont,
                     secondary, TextAlignment::centre, {x, area.maxY() + 7 + centreShift});
        }
    }

    // 6. Horizontal grid and log-power labels (workspace layout).
    if (usesWorkspacePanels) {
        const double step = logPowerTickStep(ySpan);
        // The end is raised by about a millionth of a step, 4.99e-7 for a step of 0.5, so a tick
        // that rounding leaves just above yMax is not lost.
        for (double tick : steppedValues(step, yMin, yMax + step * 1e-6 - 1e-9, 400)) {
            const double y = yAt(tick);
            surface.strokeLine({area.minX(), y}, {area.maxX(), y}, grid, {0.5});
            drawText(surface, plotNumberText(tick), tickFont, mutedInk().resolved(dark),
                     TextAlignment::trailing, {area.minX() - 5, y + centreShift});
        }
    }

    // 7. Curves and peak markers: dense curves through the pixel layer, others stroked.
    // The last repaint's lines of this thread, refilled.
    thread_local std::vector<std::vector<Point>> lines;
    // Resizing to the current count also drops lines left by a figure with more channels, which
    // would otherwise take part in the density test below.
    lines.resize(results.size());
    for (std::size_t j = 0; j < results.size(); ++j) {
        lines[j].clear();
        for (const PlotPoint& point : points[j])
            if (inside(point)) lines[j].push_back({xAt(point.frequency), yAt(point.logPower)});
    }
    CurveLayer layer(surface, area);
    // All or nothing, because the layer is drawn as one image after the loop and strokes mixed
    // with it would break the channels' painting order. On 504 pixel columns each curve needs at
    // least 505 visible points; one curve with 300 sends them all to strokes. Curves with fewer
    // than two points draw no line and do not count.
    const bool dense = layer.usable() && std::all_of(lines.begin(), lines.end(), [&](const auto& line) {
                           return line.size() < 2 || static_cast<double>(line.size()) > layer.pixelColumns();
                       });
    surface.save();
    // Cuts off the half line width that would spill over the frame at the highest and lowest
    // values. Every path from here must reach the restore below.
    surface.clip(area);
    for (std::size_t j = 0; j < results.size(); ++j) {
        const Colour colour = channelColour(j).resolved(dark);
        const auto& line = lines[j];
        const auto& peak = results[j].peakFrequency;
        // The marker depends only on the stored peak frequency, so it can appear even when the
        // channel has no line in view.
        const bool marks = peak && *peak >= lo && *peak <= hi;
        if (dense) {
            if (line.size() >= 2) layer.addCurve(line, colour);
            if (marks) layer.addMarker(xAt(*peak), colour.withAlpha(0.4));
            continue;
        }
        // Stroked in short runs that share their end points: the rasteriser's cost for one long
        // self-crossing outline grows much faster than its points.
        for (std::size_t from = 0; from + 1 < line.size(); from += kCurveRun) {
            const std::size_t to = std::min(line.size() - 1, from + kCurveRun);
            Path curve;
            curve.reserve(to - from + 1);
            curve.moveTo(line[from]);
            for (std::size_t i = from + 1; i <= to; ++i) curve.lineTo(line[i]);
            surface.stroke(curve, colour, {kCurveWidth, LineCap::butt, LineJoin::round});
        }
        if (marks)
            surface.strokeLine({xAt(*peak), area.minY()}, {xAt(*peak), area.maxY()}, colour.withAlpha(0.4),
                               {1});
    }
    // Comes before the restore so that the image is clipped like the strokes.
    if (dense) layer.draw();
    surface.restore();

    // 8. The readout marker.
    if (readoutFrequency && *readoutFrequency >= lo && *readoutFrequency <= hi) {
        const double x = xAt(*readoutFrequency);
        surface.strokeLine({x, area.minY()}, {x, area.maxY()}, primaryInk().resolved(dark).withAlpha(0.55),
                           {1, LineCap::butt, LineJoin::miter, {3, 3}, 0});
    }
}

}  // namespace nevo::figures
