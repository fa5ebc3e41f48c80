/*
 * Turns labels and values into a coloured head picture. Labels are placed on the unit sphere by
 * layout or by name, finite values are matched to the placed electrodes, and a spline through them
 * is evaluated on a grid and coloured through a range and a palette. The two make overloads differ
 * in how they collect values and exclusions, then meet in fitted. A range is worked out beforehand
 * by the caller, with linear, power or change, so that several maps can share one.
 */
#include "electrodes/ScalpMapPicture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/Numbers.h"
#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "signal/ScalpLabels.h"

namespace nevo {

namespace {

using ScalpSphericalLayout::Point;

// Two points closer than this cosine (about 0.26 degrees apart) take one place on the head.
constexpr double samePlaceCosine = 0.99999;

// The layout's labels copied into the std::set that is handed to the resolver; built on first use
// and kept, since placeByName asks for it once per label.
const std::set<std::string>& tenTenKnown() {
    static const std::set<std::string> s(ScalpSphericalLayout::tenTenLabels().begin(),
                                         ScalpSphericalLayout::tenTenLabels().end());
    return s;
}

std::string upperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Resolves against the 10-10 names only, although the position table also holds the finer 10-5
// names.
std::optional<Point> placeByName(const std::string& label) {
    const auto resolution = ScalpLabelResolution::resolve(label, tenTenKnown());
    if (resolution.status != ScalpLabelResolutionStatus::recognized || !resolution.canonicalLabel)
        return std::nullopt;
    const auto& table = ScalpSphericalLayout::positions();
    // The table's keys are upper case, such as FPZ, so the canonical label is raised to match
    // whatever case it comes in.
    const auto found = table.find(upperAscii(*resolution.canonicalLabel));
    if (found == table.end()) return std::nullopt;
    return found->second;
}

std::optional<Point> placeByLayout(const std::string& label, const RecordingElectrodeLayout& layout) {
    if (isNonScalpLabel(label)) return std::nullopt;
    const auto direction = layout.unitDirection(label);
    if (!direction) return std::nullopt;
    return Point{(*direction)[0], (*direction)[1], (*direction)[2]};
}

// For unit vectors the dot product is the cosine of the angle between them, so larger means
// closer. T3 and T7 share one point, give a cosine of about 1, and the later of the two is
// dropped. Two electrodes at one point would give the spline system two equal rows and leave it
// unsolvable.
bool takesAPlaceOf(const Point& p, const std::vector<ScalpMapElectrode>& accepted) {
    return std::any_of(accepted.begin(), accepted.end(), [&](const ScalpMapElectrode& e) {
        return p.x * e.point.x + p.y * e.point.y + p.z * e.point.z > samePlaceCosine;
    });
}

std::vector<double> finiteValues(const std::vector<double>& values) {
    std::vector<double> kept;
    kept.reserve(values.size());
    for (double v : values)
        if (std::isfinite(v)) kept.push_back(v);
    return kept;
}

figures::Colour rgb255(int r, int g, int b) {
    return {static_cast<double>(r) / 255.0, static_cast<double>(g) / 255.0, static_cast<double>(b) / 255.0,
            1};
}

// A colour component in 0 ... 1 as a byte, rounded half away from zero; a component that is not
// finite counts as 0.
std::uint8_t componentByte(double component) {
    if (!std::isfinite(component)) return 0;
    const double scaled = std::clamp(component, 0.0, 1.0) * 255.0;
    return static_cast<std::uint8_t>(std::lround(scaled));
}

// The fraction rule with the range's logarithms worked out once, for a whole grid.
class FractionOfRange {
public:
    explicit FractionOfRange(const ScalpMapRange& range) : range_(range) {
        // A logarithmic range with a bound at or below zero, or with no width, leaves logarithmic_
        // false; the call operator then answers 0.5 instead of taking a logarithm that does not
        // exist.
        if (range.isLogarithmic && range.lower > 0 && range.lower < range.upper) {
            logarithmic_ = true;
            logLower_ = std::log10(range.lower);
            logSpan_ = std::log10(range.upper) - logLower_;
        }
    }

    double operator()(double value) const {
        if (logarithmic_) {
            // std::clamp would pass a NaN through; the colour step takes NaN as 0 either way.
            const double clamped = std::clamp(value, range_.lower, range_.upper);
            // With a range of 1 to 100, the value 10 gives (1 - 0) / 2 = 0.5, and 1000 is first
            // clamped to 100 and gives 1.
            return (std::log10(clamped) - logLower_) / logSpan_;
        }
        if (!range_.isLogarithmic && range_.lower < range_.upper)
            return (value - range_.lower) / (range_.upper - range_.lower);
        return 0.5;
    }

private:
    ScalpMapRange range_;
    bool logarithmic_ = false;
    double logLower_ = 0;
    double logSpan_ = 1;
};

// Fits and colours the picture's electrodes. When no spline can be fitted, the picture comes back
// with its electrodes and values intact and no image.
ScalpMapPicture fitted(ScalpMapPicture picture, const ScalpMapRange& range, ScalpMapColourScale scale) {
    std::vector<Point> points;
    std::vector<double> values;
    points.reserve(picture.electrodes.size());
    values.reserve(picture.electrodes.size());
    for (const auto& e : picture.electrodes) {
        points.push_back(e.point);
        // at() cannot throw here: both make overloads admit an electrode only after finding its
        // label in values. A new caller has to keep that rule.
        values.push_back(picture.values.at(e.label));
    }
    const auto spline = ScalpSphericalLayout::fitSpline(points, values);
    if (!spline) return picture;
    const auto grid = ScalpSphericalLayout::interpolateGrid(scalpMapPictureSize, spline->positions,
                                                            spline->weights, spline->constant);
    picture.image = ScalpMapPicture::render(grid, range, scale);
    return picture;
}

}  // namespace

std::vector<ScalpMapElectrode> scalpPositions(const std::vector<std::string>& labels,
                                              const std::optional<RecordingElectrodeLayout>& layout) {
    std::vector<ScalpMapElectrode> placed;
    // The naming test looks at the list as a whole, so one answer decides for all labels. With a
    // layout it is skipped, because positions then come from the layout and not from the names.
    if (!layout && !labelsUseStandardSiteNames(labels)) return placed;
    for (const auto& label : labels) {
        const auto point = layout ? placeByLayout(label, *layout) : placeByName(label);
        // Compared with the electrodes accepted so far, so the first label at a place wins. A
        // label that is repeated in the list coincides with itself and is placed once.
        if (!point || takesAPlaceOf(*point, placed)) continue;
        placed.push_back({label, *point});
    }
    return placed;
}

double ScalpMapRange::fraction(double value) const {
    return FractionOfRange(*this)(value);
}

std::optional<ScalpMapRange> ScalpMapRange::linear(const std::vector<double>& values) {
    const auto kept = finiteValues(values);
    if (kept.empty()) return std::nullopt;
    const auto [m, M] = std::minmax_element(kept.begin(), kept.end());
    if (*m < *M) return ScalpMapRange{*m, *M, false};
    // Widening keeps the range from being empty: values that are all 3 give 2.5 to 3.5, and 3
    // lands at the middle of the palette.
    return ScalpMapRange{*m - 0.5, *M + 0.5, false};
}

std::optional<ScalpMapRange> ScalpMapRange::power(const std::vector<double>& values) {
    const auto kept = finiteValues(values);
    if (kept.empty()) return std::nullopt;
    const auto [m, M] = std::minmax_element(kept.begin(), kept.end());
    // A single zero or negative value sends the whole set to the linear range, since its logarithm
    // would not exist.
    if (*m > 0 && *m < *M) return ScalpMapRange{*m, *M, true};
    return linear(kept);
}

std::optional<ScalpMapRange> ScalpMapRange::change(const std::vector<double>& values) {
    const auto kept = finiteValues(values);
    if (kept.empty()) return std::nullopt;
    double m = 0;
    // The largest magnitude serves both ends: -2 and 5 give -5 to 5, where -2 sits at 0.3 and 5 at
    // 1.
    for (double v : kept) m = std::max(m, std::fabs(v));
    // All-zero values would otherwise give an empty range; with -1 to 1, zero still sits at the
    // middle colour.
    if (!(m > 0)) m = 1;
    return ScalpMapRange{-m, m, false};
}

const std::vector<ScalpMapColourStop>& scalpMapColourStops(ScalpMapColourScale scale) {
    static const std::vector<ScalpMapColourStop> power{{0, rgb255(127, 200, 240)},
                                                       {0.5, rgb255(243, 211, 107)},
                                                       {0.78, rgb255(240, 154, 85)},
                                                       {1, rgb255(229, 83, 75)}};
    static const std::vector<ScalpMapColourStop> change{
        {0, rgb255(79, 143, 214)}, {0.5, rgb255(244, 245, 247)}, {1, rgb255(229, 83, 75)}};
    return scale == ScalpMapColourScale::power ? power : change;
}

figures::Colour scalpMapColour(ScalpMapColourScale scale, double position) {
    const auto& stops = scalpMapColourStops(scale);
    double p = position;
    if (!std::isfinite(p) || p < 0) p = 0;
    if (p > 1) p = 1;
    for (std::size_t k = 1; k < stops.size(); ++k) {
        // Stops at the first colour stop that is not below p, so p lies between stops k - 1 and k.
        // On the power palette 0.64 falls between 0.5 and 0.78, giving t = 0.14 / 0.28 = 0.5,
        // halfway between those two colours.
        if (stops[k].position < p) continue;
        const auto& a = stops[k - 1];
        const auto& b = stops[k];
        const double t = (p - a.position) / (b.position - a.position);
        return {a.colour.red + t * (b.colour.red - a.colour.red),
                a.colour.green + t * (b.colour.green - a.colour.green),
                a.colour.blue + t * (b.colour.blue - a.colour.blue), 1};
    }
    return stops.back().colour;
}

std::vector<figures::Surface::GradientStop> scalpMapGradient(ScalpMapColourScale scale) {
    std::vector<figures::Surface::GradientStop> gradient;
    for (const auto& stop : scalpMapColourStops(scale)) gradient.push_back({stop.position, stop.colour});
    return gradient;
}

ScalpMapPicture ScalpMapPicture::make(const std::vector<std::string>& labels,
                                      const std::vector<double>& values,
                                      const std::optional<RecordingElectrodeLayout>& layout,
                                      const ScalpMapRange& range, ScalpMapColourScale scale) {
    ScalpMapPicture picture;
    const std::size_t n = std::min(labels.size(), values.size());
    // Filtering before the assignment means a later non-finite value does not overwrite an earlier
    // finite one of the same label.
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(values[i])) picture.values[labels[i]] = values[i];
    for (auto& e : scalpPositions(labels, layout))
        if (picture.values.contains(e.label)) picture.electrodes.push_back(std::move(e));
    return fitted(std::move(picture), range, scale);
}

ScalpMapPicture ScalpMapPicture::make(const ScalpBandPowerTopomap& topomap,
                                      const std::set<std::string>& excluded,
                                      const std::optional<RecordingElectrodeLayout>& layout,
                                      const ScalpMapRange& range, ScalpMapColourScale scale) {
    ScalpMapPicture picture;
    std::vector<std::string> labels;
    labels.reserve(topomap.points.size());
    for (const auto& point : topomap.points) {
        labels.push_back(point.channelLabel);
        if (std::isfinite(point.value)) picture.values[point.channelLabel] = point.value;
    }
    for (auto& e : scalpPositions(labels, layout)) {
        // Exclusion is tested before the value, so an excluded electrode is listed even when it
        // has no finite value.
        if (excluded.contains(e.label))
            picture.excluded.push_back(std::move(e));
        else if (picture.values.contains(e.label))
            picture.electrodes.push_back(std::move(e));
    }
    return fitted(std::move(picture), range, scale);
}

std::optional<figures::Image> ScalpMapPicture::render(const std::vector<std::optional<double>>& grid,
                                                      const ScalpMapRange& range, ScalpMapColourScale scale) {
    constexpr int side = scalpMapPictureSize;
    if (grid.size() != static_cast<std::size_t>(side) * side) return std::nullopt;
    figures::Image image;
    image.width = side;
    image.height = side;
    // Starting from zero bytes makes every pixel transparent; cells without a value are skipped
    // below and stay that way.
    image.bytes.assign(static_cast<std::size_t>(side) * side * 4, 0);
    const FractionOfRange fraction(range);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (!grid[i]) continue;
        const auto colour = scalpMapColour(scale, fraction(*grid[i]));
        // Four bytes per pixel in the order red, green, blue, alpha, row after row: the cell at
        // row 1, column 1 is number 121 and starts at byte 484.
        image.bytes[4 * i] = componentByte(colour.red);
        image.bytes[4 * i + 1] = componentByte(colour.green);
        image.bytes[4 * i + 2] = componentByte(colour.blue);
        image.bytes[4 * i + 3] = 255;
    }
    return image;
}

std::string scalpScaleText(double value) {
    const double magnitude = std::fabs(value);
    std::string text;
    // Plain digits here keep 1500 from reading "1.5e+03", which is what three significant digits
    // would give. A NaN fails both comparisons and takes the other branch.
    if (magnitude >= 1000 && magnitude < 1000000) {
        text = numbers::fixed(value, 0);
    } else {
        char buffer[64];
        // Three significant digits with a sign and an exponent need far less than 64 characters,
        // so the result's error code is not consulted. to_chars ignores the locale, so the decimal
        // mark stays a point.
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 3);
        text.assign(buffer, result.ptr);
    }
    return text == "-0" ? "0" : text;
}

}  // namespace nevo
