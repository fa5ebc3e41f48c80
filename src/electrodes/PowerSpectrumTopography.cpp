/*
 * Turns the band powers of one spectrum analysis into scalp maps, a table, CSV text and SVG text.
 * Values come in through bandValues, which drops channels without a valid power, so the maps, the
 * table and the CSV agree on which channels count. build first gathers the values of all bands,
 * because a shared colour range needs them together, and only then makes one map per band. svgText
 * works from a finished topography, while bandPowerTable and csvText go back to the analysis and
 * know nothing of bad channels.
 */
#include "electrodes/PowerSpectrumTopography.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Base64.h"
#include "base/Numbers.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "figures/FigureFiles.h"
#include "model/quality/ChannelReviews.h"

namespace nevo {

namespace {

using Values = std::map<std::string, double>;

std::vector<double> numbersOf(const Values& values) {
    std::vector<double> numbers;
    numbers.reserve(values.size());
    for (const auto& [label, value] : values) numbers.push_back(value);
    return numbers;
}

// The map is taken by value, so the caller's copy keeps its bad channels. A bad label without a
// value is simply not there to erase.
Values withoutBad(Values values, const std::set<std::string>& bad) {
    for (const auto& label : bad) values.erase(label);
    return values;
}

// Relative values are spread on a linear range, absolute powers on the power range. An empty
// result means there is nothing to colour, and makeMap then stops before the fit.
std::optional<ScalpMapRange> rangeOf(const std::vector<double>& values, bool relative) {
    return relative ? ScalpMapRange::linear(values) : ScalpMapRange::power(values);
}

// Places the electrodes of one band, then fits and renders the picture. The range is passed in
// rather than worked out here, so that several maps can share one. The labels placed are added to
// the caller's set, which gathers them over successive calls.
PowerSpectrumTopography::Map makeMap(PowerSpectrumFrequencyBand band, const Values& values,
                                     const Values& kept, const std::optional<ScalpMapRange>& range,
                                     const std::set<std::string>& bad,
                                     const std::optional<RecordingElectrodeLayout>& layout,
                                     std::set<std::string>& placed) {
    PowerSpectrumTopography::Map map;
    map.band = band;
    map.range = range;
    map.picture.values = values;
    std::vector<std::string> labels;
    labels.reserve(values.size());
    for (const auto& [label, value] : values) labels.push_back(label);
    for (auto& electrode : scalpPositions(labels, layout)) {
        // The label has to be recorded before the branches below, because they move the electrode
        // away and leave its label unspecified.
        placed.insert(electrode.label);
        // Bad electrodes go to a list of their own, so they can still be drawn but never reach the
        // fit. The test against the kept values guarantees that the lookup with at() further down
        // finds each label.
        if (bad.contains(electrode.label))
            map.picture.excluded.push_back(std::move(electrode));
        else if (kept.contains(electrode.label))
            map.picture.electrodes.push_back(std::move(electrode));
    }
    // Without a range the map keeps its electrodes, so a head with dots can still be drawn, only
    // without colours.
    if (!range) return map;
    // The two lists run in parallel: the value at an index belongs to the point at the same index,
    // so both must be filled in the same loop.
    std::vector<ScalpSphericalLayout::Point> points;
    std::vector<double> fitted;
    for (const auto& electrode : map.picture.electrodes) {
        points.push_back(electrode.point);
        fitted.push_back(kept.at(electrode.label));
    }
    // The fit refuses fewer than three electrodes and values that are not finite.
    const auto spline = ScalpSphericalLayout::fitSpline(points, fitted);
    // A failed fit costs only the image. The range stays set, so svgText still draws the colour
    // bar under an uncoloured head.
    if (!spline) return map;
    const auto grid = ScalpSphericalLayout::interpolateGrid(scalpMapPictureSize, spline->positions,
                                                            spline->weights, spline->constant);
    // Relative maps use the power colours too. The bar in svgText samples the same scale, so a
    // change here must be made there as well.
    map.picture.image = ScalpMapPicture::render(grid, *range, ScalpMapColourScale::power);
    return map;
}

// Gives the value in at most the requested significant digits, whatever the locale, so the decimal
// sign is a point and cannot be mistaken for a CSV separator. With precision 6, 12.3456789 becomes
// 12.3457 and 0.00001234 becomes 1.234e-05.
std::string generalText(double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

// A cell that holds a channel label: a leading = + - or @ is neutralised with an apostrophe so a
// spreadsheet never reads the label as a formula, and a cell with a separator, quotation mark or
// line break is quoted with its quotation marks doubled.
std::string labelCell(const std::string& label) {
    std::string text = label;
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        text.insert(text.begin(), '\'');
    // The quoting test runs on the text with its apostrophe already added, so the apostrophe ends
    // up inside the quotes: =A,1 becomes "'=A,1".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// ---- SVG ------------------------------------------------------------------------------------

// The shortest text that reads back to the same value, a whole number keeping one decimal.
std::string svgNumber(double value) {
    std::string text = numbers::shortest(value);
    // Searching for e and n as well keeps the suffix off exponents and off texts such as nan or
    // inf. So 140 becomes 140.0, while 1e+21 stays as it is.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// Quotation marks are left alone, so the result suits text between tags, not attribute values.
// Each character is looked at once, so the ampersands written here are not escaped again.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The picture as a PNG file, or nothing when it cannot be encoded.
std::optional<std::string> pictureFile(const figures::Image& image) {
    if (!image.valid()) return std::nullopt;
    const double w = static_cast<double>(image.width);
    const double h = static_cast<double>(image.height);
    return figures::renderPng(
        w, h, 1,
        [&](figures::Surface& surface) {
            surface.drawImage(image, {0, 0, w, h}, false);
        },
        false);
}

std::string colourComponent(double component) {
    // The cast cuts off the fraction instead of rounding: 0.5 gives 127.5 and so 127, and 1.0
    // gives 255. Components are expected between 0 and 1.
    return numbers::integer(static_cast<std::int64_t>(component * 255));
}

}  // namespace

std::map<std::string, double> PowerSpectrumTopography::bandValues(const PowerSpectrumAnalysis& analysis,
                                                                  PowerSpectrumFrequencyBand band,
                                                                  bool relative) {
    Values values;
    for (const auto& result : analysis.channelResults) {
        if (result.derivedChannelID) continue;
        // Only the first entry of the band is looked at. If that one is not valid, this result
        // gives no value, even when another entry of the same band follows.
        const auto entry = std::find_if(result.bandPowers.begin(), result.bandPowers.end(),
                                        [&](const PowerSpectrumBandPower& p) { return p.band == band; });
        if (entry == result.bandPowers.end()) continue;
        if (!entry->validity || !entry->validity->isValid()) continue;
        if (relative) {
            // Relative power needs both validities, so the channels with a relative value are a
            // subset of those with an absolute one. csvText relies on this.
            if (!entry->relativeValidity || !entry->relativeValidity->isValid()) continue;
            // A fraction becomes a percentage here, 0.125 giving 12.5, so later code must not
            // scale it again. A later result that is skipped leaves an earlier value of the same
            // label in place.
            values[result.channelLabel] = entry->relativePower * 100;
        } else {
            values[result.channelLabel] = entry->absolutePower;
        }
    }
    return values;
}

PowerSpectrumTopography PowerSpectrumTopography::build(
    const PowerSpectrumAnalysis& analysis, bool relative, bool sharedScale, const std::set<std::string>& bad,
    const std::optional<RecordingElectrodeLayout>& layout) {
    // Both sets are needed: the full values go into the picture, the kept ones decide the colours.
    std::array<Values, bands.size()> values;
    std::array<Values, bands.size()> kept;
    std::vector<double> all;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        values[i] = bandValues(analysis, bands[i], relative);
        kept[i] = withoutBad(values[i], bad);
        // Bad channels are already gone here, so an outlier among them cannot stretch the shared
        // range.
        for (const auto& [label, value] : kept[i]) all.push_back(value);
    }
    const auto shared = rangeOf(all, relative);

    PowerSpectrumTopography topography;
    topography.unit = relative ? "%" : "µV²";
    topography.isRelative = relative;
    topography.sharedScale = sharedScale;
    std::set<std::string> placed;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // With a shared scale one colour means the same power in every head. Otherwise each band
        // is spread over its own range, and colours cannot be compared between heads.
        const auto range = sharedScale ? shared : rangeOf(numbersOf(kept[i]), relative);
        topography.maps.push_back(makeMap(bands[i], values[i], kept[i], range, bad, layout, placed));
    }
    // The set removes repeats and sorts, so a label placed in several bands appears once. Bad
    // electrodes that have a place are included.
    topography.placed.assign(placed.begin(), placed.end());
    topography.bad.assign(bad.begin(), bad.end());
    return topography;
}

std::vector<std::string> PowerSpectrumTopography::reviewedBadLabels(const Recording& recording,
                                                                    const PowerSpectrumAnalysis& analysis) {
    const auto& source = analysis.parameters.dataSource;
    // An analysis that names no data source is treated like one on unprocessed data, so the review
    // still applies.
    if (source && source->kind == AnalysisDataSourceKind::processed) return {};
    if (!recording.badChannelReview) return {};
    std::map<std::int64_t, std::string> labelByIndex;
    // emplace keeps the first channel when two share an index.
    for (const auto& channel : recording.channels) labelByIndex.emplace(channel.index, channel.label);
    std::vector<std::string> labels;
    for (std::int64_t index : recording.badChannelReview->markedBad) {
        const auto found = labelByIndex.find(index);
        // A marked index without a channel in the recording is dropped silently, so the result can
        // be shorter than the review's list.
        if (found != labelByIndex.end()) labels.push_back(found->second);
    }
    return labels;
}

std::string trimmedNumberText(double value) {
    // The limit lies just under 2^53, about 9.007e15, up to which a double holds each whole number
    // exactly, so the cast neither overflows nor loses digits. The finite test keeps infinity and
    // NaN away from the cast. 4.0 gives "4", 0.5 goes on to the one-decimal form.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return numbers::integer(static_cast<std::int64_t>(value));
    return numbers::fixed(value, 1);
}

std::string PowerSpectrumTopography::bandTitle(PowerSpectrumFrequencyBand band) {
    // The nevo:: prefix is needed: inside this member the bare name would find the member itself
    // and recurse without end.
    return std::string(nevo::bandTitle(band)) + " " + trimmedNumberText(bandLowerHz(band)) + " to " +
           trimmedNumberText(bandUpperHz(band)) + " Hz";
}

void sortLabelsByValueDescending(std::vector<std::string>& labels,
                                 const std::map<std::string, double>& values) {
    // A NaN counts as minus infinity too: compared as it is, it would be "equal" to every value
    // and the order would not be a strict weak ordering, which the sort needs to be sound.
    const auto valueOf = [&](const std::string& label) {
        const auto found = values.find(label);
        return found == values.end() || std::isnan(found->second) ? -std::numeric_limits<double>::infinity()
                                                                  : found->second;
    };
    // Labels that tie, including those that count as minus infinity, stay in the order they came
    // in. For bandPowerTable, which passes them from a set, that is label order.
    std::stable_sort(labels.begin(), labels.end(),
                     [&](const std::string& a, const std::string& b) { return valueOf(a) > valueOf(b); });
}

AnalysisResultTable PowerSpectrumTopography::bandPowerTable(const PowerSpectrumAnalysis& analysis,
                                                            bool relative) {
    std::array<Values, bands.size()> values;
    std::set<std::string> labelSet;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        values[i] = bandValues(analysis, bands[i], relative);
        for (const auto& [label, value] : values[i]) labelSet.insert(label);
    }
    std::vector<std::string> labels(labelSet.begin(), labelSet.end());
    // Index 2 is alpha in the order of `bands`, so reordering that array would silently change
    // what the table is sorted by.
    sortLabelsByValueDescending(labels, values[2]);

    AnalysisResultTable table;
    table.rowTitle = "Channel";
    for (auto band : bands)
        table.columns.push_back({std::string(nevo::bandTitle(band)), std::nullopt, false});
    for (const auto& label : labels) {
        AnalysisTableRow row{label, std::nullopt, {}};
        // Cells are added in the order of `bands`, as the columns were. A missing value still
        // fills its cell, or the later ones would slide under the wrong heading.
        for (const auto& band : values) {
            const auto found = band.find(label);
            if (found == band.end())
                row.values.push_back("Unavailable");
            else if (relative)
                row.values.push_back(numbers::fixed(found->second, 1) + "%");
            else
                row.values.push_back(scalpScaleText(found->second));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string PowerSpectrumTopography::csvText(const PowerSpectrumAnalysis& analysis,
                                             const std::string& recordingLabel, double rangeStart,
                                             double rangeDuration) {
    std::array<Values, bands.size()> absolute;
    std::array<Values, bands.size()> relative;
    std::set<std::string> labels;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        absolute[i] = bandValues(analysis, bands[i], false);
        relative[i] = bandValues(analysis, bands[i], true);
        // Collecting labels from the absolute values is enough, since a relative value is accepted
        // only where the absolute one is valid too.
        for (const auto& [label, value] : absolute[i]) labels.insert(label);
    }
    std::string text = "# EEG Nevoscan Scalp Topography\n";
    text += "# recording," + labelCell(recordingLabel) + "\n";
    // The file gives start and end, not start and duration: a start of 10 with a duration of 5 is
    // written as 10.000,15.000.
    text += "# range_seconds," + numbers::fixed(rangeStart, 3) + "," +
            numbers::fixed(rangeStart + rangeDuration, 3) + "\n";
    text +=
        "# method,band power per channel from the module's PSD; maps interpolated with spherical splines "
        "(Perrin "
        "and others 1989)\n";
    text += "channel";
    // The heading lists the absolute columns and then the relative ones, with the label first: 1 +
    // 5 + 5 = 11 fields. The two loops in each row must keep this order.
    for (auto band : bands) text += "," + std::string(toRaw(band)) + "_uv2";
    for (auto band : bands) text += "," + std::string(toRaw(band)) + "_percent";
    text += "\n";
    for (const auto& label : labels) {
        text += labelCell(label);
        for (const auto& band : absolute) {
            const auto found = band.find(label);
            // The comma is written before the lookup result is used, so a missing value leaves an
            // empty field and the columns stay aligned.
            text += ",";
            if (found != band.end()) text += generalText(found->second, 6);
        }
        for (const auto& band : relative) {
            const auto found = band.find(label);
            text += ",";
            if (found != band.end()) text += numbers::fixed(found->second, 4);
        }
        text += "\n";
    }
    return text;
}

std::string PowerSpectrumTopography::svgText(const PowerSpectrumTopography& topography,
                                             const std::string& title, const std::string& subtitle) {
    const std::size_t n = topography.maps.size();
    // Each head takes 140 units with 30 between heads and 20 at either side, so five heads give
    // 700 + 40 + 120 = 860. Converting n before subtracting 1 keeps an unsigned zero from wrapping
    // round.
    const double width = static_cast<double>(n) * 140 + 40 + (static_cast<double>(n) - 1) * 30;
    const std::string w = numbers::integer(static_cast<std::int64_t>(width));
    const double radius = 0.43 * 140;
    const std::string r = svgNumber(radius);

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
                      "\" height=\"300\" viewBox=\"0 0 " + w +
                      " 300\" font-family=\"Helvetica, Arial, sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"20.0\" y=\"28\" font-size=\"17\" font-weight=\"bold\">" + escaped(title) + "</text>\n";
    svg += "<text x=\"20.0\" y=\"48\" font-size=\"12\" fill=\"#666\">" + escaped(subtitle) + "</text>\n";
    for (std::size_t i = 0; i < n; ++i) {
        const auto& map = topography.maps[i];
        const std::string index = numbers::integer(static_cast<std::int64_t>(i));
        // The step of 170 is one head plus one gap and must match the width formula. For the third
        // head x0 is 360 and its centre 430.
        const double x0 = 20 + 170 * static_cast<double>(i);
        const double cx = x0 + 70;
        svg += "<g>\n";
        // Ids must be unique in an SVG document, so the clip path and the gradient carry the map's
        // index.
        svg += "<clipPath id=\"head" + index + "\"><circle cx=\"" + svgNumber(cx) + "\" cy=\"140.0\" r=\"" +
               r + "\"/></clipPath>\n";
        // When there is no image, or it cannot be encoded, the head still gets its outline and
        // dots.
        if (map.picture.image) {
            if (const auto png = pictureFile(*map.picture.image)) {
                const auto* bytes = reinterpret_cast<const std::uint8_t*>(png->data());
                // The picture is a square of side 2 x 60.2 = 120.4 around the centre, and the clip
                // path trims it to the round head.
                svg += "<image x=\"" + svgNumber(cx - radius) + "\" y=\"" + svgNumber(140 - radius) +
                       "\" width=\"" + svgNumber(2 * radius) + "\" height=\"" + svgNumber(2 * radius) +
                       "\" clip-path=\"url(#head" + index + ")\" href=\"data:image/png;base64," +
                       base64::encode({bytes, png->size()}) + "\"/>\n";
            }
        }
        // SVG paints in document order, so the outline has to follow the image to stay visible,
        // and the dots follow the outline.
        svg += "<circle cx=\"" + svgNumber(cx) + "\" cy=\"140.0\" r=\"" + r +
               "\" fill=\"none\" stroke=\"#8e8e93\" stroke-width=\"1.3\"/>\n";
        std::vector<ScalpMapElectrode> dots = map.picture.electrodes;
        // Excluded electrodes are appended last, so their larger red dots lie on top where dots
        // overlap.
        dots.insert(dots.end(), map.picture.excluded.begin(), map.picture.excluded.end());
        for (const auto& dot : dots) {
            const bool isBad = std::find(map.picture.excluded.begin(), map.picture.excluded.end(), dot) !=
                               map.picture.excluded.end();
            const auto [px, py] = ScalpSphericalLayout::project(dot.point);
            // The projection counts y upwards while SVG counts it downwards, hence the minus sign.
            svg += "<circle cx=\"" + svgNumber(cx + px * radius) + "\" cy=\"" + svgNumber(140 - py * radius) +
                   "\" r=\"" +
                   (isBad ? "3.2\" fill=\"#e5534b\" fill-opacity=\"1.0\""
                          : "1.6\" fill=\"#3a3a3c\" fill-opacity=\"0.6\"") +
                   "><title>" + escaped(dot.label) + "</title></circle>\n";
        }
        svg += "<text x=\"" + svgNumber(cx) + "\" y=\"218.2\" font-size=\"11\" text-anchor=\"middle\">" +
               escaped(bandTitle(map.band)) + "</text>\n";
        if (map.range) {
            svg += "<linearGradient id=\"bar" + index + "\">";
            // The viewer blends between these four sampled colours. The offsets must stay
            // ascending, as SVG expects of gradient stops.
            for (double offset : {0.0, 0.5, 0.78, 1.0}) {
                const auto colour = scalpMapColour(ScalpMapColourScale::power, offset);
                svg += "<stop offset=\"" + svgNumber(offset) + "\" stop-color=\"rgb(" +
                       colourComponent(colour.red) + "," + colourComponent(colour.green) + "," +
                       colourComponent(colour.blue) + ")\"/>";
            }
            svg += "</linearGradient>\n";
            // The bar runs from x0 + 10 to x0 + 130, centred under the head, and the two scale
            // texts below are anchored to those same ends.
            svg += "<rect x=\"" + svgNumber(x0 + 10) +
                   "\" y=\"228.2\" width=\"120.0\" height=\"6\" rx=\"3\" fill=\"url(#bar" + index + ")\"/>\n";
            svg += "<text x=\"" + svgNumber(x0 + 10) + "\" y=\"248.2\" font-size=\"9\" fill=\"#666\">" +
                   escaped(scalpScaleText(map.range->lower)) + "</text>\n";
            svg += "<text x=\"" + svgNumber(x0 + 130) +
                   "\" y=\"248.2\" font-size=\"9\" fill=\"#666\" text-anchor=\"end\">" +
                   escaped(scalpScaleText(map.range->upper)) + " " + escaped(topography.unit) + "</text>\n";
        }
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace nevo
