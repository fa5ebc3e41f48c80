/*
 * Lays out band-power heads in a row, decides when their topography must be rebuilt, and turns the
 * result into figure files. Height and drawing are separate passes over the same columns, so each
 * spacing, font or title-wrapping choice has to agree in both. The card and the saved run each
 * cache one built topography behind a key, and their update must run before there is anything to
 * show. The export figure stacks its texts around the same heads layout, measuring the page on a
 * throwaway surface before the real one is created.
 */
#include "electrodes/ScalpTopographyViews.h"

#include <algorithm>
#include <set>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo {

namespace {

using figures::Font;
using figures::FontWeight;
using figures::Rect;
using figures::Surface;

// The title lines of a head in a column of this width: one line when it fits, else the title
// split at its first space.
std::vector<std::string> titleLinesFor(Surface& surface, const ScalpBandPowerHead& head, double width) {
    // Measured with the same font that draw() uses, so the number of lines counted for the height
    // is the number drawn. An exact fit stays on one line.
    if (surface.measure(head.title, PowerSpectrumTopographyHeads::titleFont()).width <= width)
        return {head.title};
    return head.titleLines();
}

// Adds up the stack that draw() paints: a square head as tall as the column is wide, the gap, the
// title lines, then the optional bar with its own gap. At width 150 with a one-line title and no
// bar this is 150 + 4 + one line height. A change to the stacking in draw() must be made here too.
double columnHeight(Surface& surface, const PowerSpectrumTopographyHeads::Column& column, double width) {
    const double line = surface.metrics(PowerSpectrumTopographyHeads::titleFont()).lineHeight;
    double h = width + PowerSpectrumTopographyHeads::titleSpacing +
               line * static_cast<double>(titleLinesFor(surface, column.head, width).size());
    if (column.bar) h += PowerSpectrumTopographyHeads::columnItemSpacing + column.bar->height(surface, width);
    return h;
}

// The card's note and the export caption both take their wording from here. The export measures
// and draws this text separately, so both calls must pass the same flag.
std::string headsNoteText(bool hasBad) {
    std::string text =
        "Each map: the band power of each channel over the range, from the module's spectrum, filled between "
        "the "
        "electrodes with spherical splines as the Preprocess maps are.";
    if (hasBad) text += " Red dots: channels marked bad, left out of the colours.";
    return text;
}

// The surface belongs to the raster, so the reference is valid only while the raster lives.
Surface& measuringSurface(figures::Raster& raster) {
    return raster.surface();
}

}  // namespace

// ---- heads ----------------------------------------------------------------------------------

std::vector<PowerSpectrumTopographyHeads::Column> PowerSpectrumTopographyHeads::columns() const {
    std::vector<Column> out;
    for (const auto& map : topography.maps) {
        Column column;
        column.head = {PowerSpectrumTopography::bandTitle(map.band), map.picture, topography.unit, {}, true};
        // A map without a range gets no bar, which makes its column shorter than its neighbours.
        // In shared mode no column has a bar, because sharedBar() supplies the one under the row.
        if (!topography.sharedScale && map.range)
            column.bar = ScalpMapColourBar{ScalpMapColourScale::power, *map.range, topography.unit, false};
        column.identifier = "ScalpTopography-" + std::string(toRaw(map.band));
        out.push_back(std::move(column));
    }
    return out;
}

std::optional<ScalpMapColourBar> PowerSpectrumTopographyHeads::sharedBar() const {
    // The empty check comes before front(), which must not be called on an empty list. The first
    // map's range then stands for the whole row.
    if (!topography.sharedScale || topography.maps.empty() || !topography.maps.front().range)
        return std::nullopt;
    return ScalpMapColourBar{ScalpMapColourScale::power, *topography.maps.front().range, topography.unit,
                             true};
}

double PowerSpectrumTopographyHeads::columnWidth(double width) const {
    // Counting at least one column avoids a division by zero when there are no maps.
    const double n = static_cast<double>(std::max<std::size_t>(topography.maps.size(), 1));
    // The gaps come off first and the rest is split evenly. Five maps in 860 give (860 - 48) / 5 =
    // 162.4, capped at 150; in 500 they give 90.4. A width smaller than the gaps gives 0 instead
    // of a negative size.
    return std::max(0.0, std::min(maximumColumnWidth, (width - columnSpacing * (n - 1)) / n));
}

double PowerSpectrumTopographyHeads::height(Surface& surface, double width) const {
    const double w = columnWidth(width);
    double row = 0;
    // The tallest column sets the row height, since titles may wrap in one column and not in
    // another.
    for (const auto& column : columns()) row = std::max(row, columnHeight(surface, column, w));
    if (const auto bar = sharedBar()) {
        const double barWidth = std::min(width, maximumSharedBarWidth);
        row += spacing + bar->height(surface, barWidth);
    }
    return row;
}

void PowerSpectrumTopographyHeads::draw(Surface& surface, const Rect& frame,
                                        const ScalpHeadColours& colours) const {
    const auto all = columns();
    const double w = columnWidth(frame.width);
    const double n = static_cast<double>(all.size());
    // With five columns of 150 the row is 750 + 48 = 798, so in a frame 860 wide it starts 31 in
    // from the left. The clamp keeps the gap total at 0 when there are no columns.
    const double rowWidth = n * w + std::max(0.0, n - 1) * columnSpacing;
    double x = frame.x + (frame.width - rowWidth) / 2;
    double rowHeight = 0;
    const Font font = titleFont();
    const double line = surface.metrics(font).lineHeight;
    for (const auto& column : all) {
        // The head is drawn relative to the translated origin. Restoring before the title matters
        // because the title and bar below use untranslated coordinates that already include x and
        // the frame's top.
        surface.save();
        surface.translate(x, frame.y);
        column.head.draw(surface, w, colours);
        surface.restore();
        double y = frame.y + w + titleSpacing;
        for (const auto& text : titleLinesFor(surface, column.head, w)) {
            const double textWidth = surface.measure(text, font).width;
            // Each line is centred by itself. A word wider than the column overhangs equally on
            // both sides: 100 in a column of 90 starts 5 to the left.
            surface.drawText(text, {x + (w - textWidth) / 2, y}, font, colours.mutedText);
            y += line;
        }
        if (column.bar) {
            y += columnItemSpacing;
            column.bar->draw(surface, {x, y, w, column.bar->height(surface, w)}, colours);
        }
        // Uses the same measure as height(), so the shared bar lands below the tallest column and
        // inside the height reported to the caller.
        rowHeight = std::max(rowHeight, columnHeight(surface, column, w));
        x += w + columnSpacing;
    }
    if (const auto bar = sharedBar()) {
        const double barWidth = std::min(frame.width, maximumSharedBarWidth);
        const double top = frame.y + rowHeight + spacing;
        bar->draw(surface,
                  {frame.x + (frame.width - barWidth) / 2, top, barWidth, bar->height(surface, barWidth)},
                  colours);
    }
}

// ---- card -----------------------------------------------------------------------------------

PowerSpectrumTopographyCard::Key PowerSpectrumTopographyCard::key(const PowerSpectrumAnalysis& analysis,
                                                                  const Recording& recording,
                                                                  PowerSpectrumDisplayMode displayMode,
                                                                  bool sharedScale) {
    return {analysis.id, displayMode == PowerSpectrumDisplayMode::relative, sharedScale,
            PowerSpectrumTopography::reviewedBadLabels(recording, analysis)};
}

bool PowerSpectrumTopographyCard::update(const PowerSpectrumAnalysis& analysis, const Recording& recording,
                                         PowerSpectrumDisplayMode displayMode, bool sharedScale) {
    auto next = key(analysis, recording, displayMode, sharedScale);
    // An equal key leaves the cached topography untouched, so repeated calls with the same inputs
    // are cheap.
    if (key_ && *key_ == next) return false;
    const std::set<std::string> bad(next.bad.begin(), next.bad.end());
    topography_ =
        PowerSpectrumTopography::build(analysis, next.relative, next.shared, bad, recording.electrodeLayout);
    // Stored only after the build has succeeded. If the build throws, the old key and topography
    // stay paired and the next call tries again. The move also has to follow the last use of next.
    key_ = std::move(next);
    return true;
}

PowerSpectrumTopographyCard::Content PowerSpectrumTopographyCard::content() const {
    if (!topography_) return Content::drawing;
    // Three is also the fewest points through which fitSpline will fit a spline.
    return topography_->placed.size() >= 3 ? Content::heads : Content::tooFewPlaced;
}

std::string PowerSpectrumTopographyCard::caption(double rangeStart, double rangeDuration) const {
    const std::size_t placed = topography_ ? topography_->placed.size() : 0;
    return "Band power on the head | " + clockText(rangeStart) + " to " +
           clockText(rangeStart + rangeDuration) + " | " +
           numbers::integer(static_cast<std::int64_t>(placed)) + " channels | spherical spline";
}

std::string PowerSpectrumTopographyCard::info() {
    return "Each map is the band power of each channel over the range, from the module's spectrum (its "
           "method, "
           "overlap and segments), drawn at the electrode and filled between the electrodes with spherical "
           "splines "
           "(Perrin and others, 1989), as Preprocess Signal's maps are. Absolute power uses a logarithmic "
           "colour "
           "scale; Relative is each band's share of the spectrum's total power, as the module's tables give "
           "it. Per "
           "Map gives each band its own scale; Shared puts all five on one. The electrodes are placed from "
           "Place "
           "Electrodes when the recording has a layout, else from their 10-20 or 10-10 names.";
}

std::string PowerSpectrumTopographyCard::tooFewPlacedText() {
    return "Fewer than three channels have a place on the head: name them as 10-20 or 10-10 positions, or "
           "place the "
           "electrodes.";
}

std::string PowerSpectrumTopographyCard::headsNote(const PowerSpectrumTopography& topography) {
    return headsNoteText(!topography.bad.empty());
}

// ---- saved run ------------------------------------------------------------------------------

bool SavedScalpTopography::update(const PowerSpectrumAnalysis& analysis, bool relative, bool sharedScale) {
    // Only the analysis id is compared, so the scale and power choices of the first build hold
    // until another analysis arrives.
    if (analysis_ && *analysis_ == analysis.id) return false;
    topography_ = PowerSpectrumTopography::build(analysis, relative, sharedScale, {}, std::nullopt);
    analysis_ = analysis.id;
    return true;
}

// ---- export figure --------------------------------------------------------------------------

namespace {

const Font exportTitleFont{17, FontWeight::bold, false};
const Font exportSubtitleFont{12, FontWeight::regular, false};
const Font exportCaptionFont{11, FontWeight::regular, false};

}  // namespace

// Mirrors the vertical steps of draw(): each text block and the gap after it, the extra 4 above
// the heads, and padding at both ends. The inner width is 900 - 40 = 860, used for the heads and
// for wrapping the caption.
double PowerSpectrumTopographyExportFigure::height(Surface& surface) const {
    const double inner = width - 2 * padding;
    const PowerSpectrumTopographyHeads heads{topography};
    const double captionLines = static_cast<double>(
        surface.wrapLines(headsNoteText(!topography.bad.empty()), inner, exportCaptionFont).size());
    return padding + surface.metrics(exportTitleFont).lineHeight + spacing +
           surface.metrics(exportSubtitleFont).lineHeight + spacing + 4 + heads.height(surface, inner) +
           spacing + captionLines * surface.metrics(exportCaptionFont).lineHeight + padding;
}

void PowerSpectrumTopographyExportFigure::draw(Surface& surface) const {
    const auto colours = ScalpHeadColours::light();
    const double h = height(surface);
    // The background goes first, since anything painted before it would be covered.
    surface.fillRect({0, 0, width, h}, figures::Colour::white());
    const double inner = width - 2 * padding;
    double y = padding;
    surface.drawText(title, {padding, y}, exportTitleFont, colours.labelInk);
    y += surface.metrics(exportTitleFont).lineHeight + spacing;
    surface.drawText(subtitle, {padding, y}, exportSubtitleFont, colours.mutedText);
    y += surface.metrics(exportSubtitleFont).lineHeight + spacing + 4;
    const PowerSpectrumTopographyHeads heads{topography};
    const double headsHeight = heads.height(surface, inner);
    heads.draw(surface, {padding, y, inner, headsHeight}, colours);
    y += headsHeight + spacing;
    // What is left of the page, h - y, is the wrapped caption's height plus the bottom padding.
    surface.drawWrappedText(headsNoteText(!topography.bad.empty()), {padding, y, inner, h - y},
                            exportCaptionFont, colours.mutedText);
}

namespace {

// The page height depends on font metrics, yet it is needed to create the page. A one-pixel raster
// provides a surface to measure with, and nothing is drawn on it.
double figureHeight(const PowerSpectrumTopographyExportFigure& figure) {
    figures::Raster raster(1, 1, 1);
    return figure.height(measuringSurface(raster));
}

}  // namespace

std::optional<std::string> PowerSpectrumTopographyExportFigure::png() const {
    // At scale 3 the 900-point width becomes 2700 pixels.
    return figures::renderPng(width, figureHeight(*this), pngScale, [this](Surface& s) { draw(s); });
}

std::optional<std::string> PowerSpectrumTopographyExportFigure::pdf() const {
    return figures::renderPdf(width, figureHeight(*this), {title}, [this](Surface& s) { draw(s); });
}

void PowerSpectrumTopographyExportFigure::write(const std::filesystem::path& target,
                                                figures::FigureFormat format) const {
    figures::writeFigureFile(target, format, width, figureHeight(*this), pngScale, {title},
                             [this](Surface& s) { draw(s); });
}

}  // namespace nevo
