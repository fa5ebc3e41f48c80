/*
 * Turns a stored regional power analysis into bar facets, signed comparison charts, band matrices
 * and time courses. Small query methods pick the usable records, work out groups and a range or
 * scale, and the draw methods place the results on the surface. The row types build one chart per
 * selected band or window, move the surface origin and draw the charts side by side, so their
 * height methods must add up the same parts as their draw methods. Records are joined by window id
 * and by the key from channelGroupKey. Many queries return pointers into the analysis, which has
 * to outlive them.
 */
#include "figures/ChannelGroupCharts.h"

#include <algorithm>
#include <cmath>

#include "figures/AperiodicCharts.h"
#include "figures/TimelineCharts.h"

namespace nevo::figures {

namespace {

using Mode = PowerSpectrumDisplayMode;
namespace contract = RegionalFigureContract;

bool relativeMode(Mode mode) {
    return mode == Mode::relative;
}

const DynamicColour& secondaryInk() {
    return timelineInk::secondary();
}

const DynamicColour& secondaryBackground() {
    static const DynamicColour c = dynamicColour(0xF2F2F7, 0x1C1C1E);
    return c;
}

// The texts of the canvases: the caption-2 size, or 10 pt with even digits in the panels.
ChartFont canvasFont(bool usesWorkspacePanels) {
    return usesWorkspacePanels ? ChartFont{10, FontWeight::regular, true}
                               : ChartFont{11, FontWeight::regular, false};
}

// The column titles of the rows: the caption size, or 11 pt in the panels.
ChartFont columnTitleFont(bool usesWorkspacePanels) {
    return usesWorkspacePanels ? ChartFont{11, FontWeight::regular, false}
                               : ChartFont{12, FontWeight::regular, false};
}

// The band titles over the facets: 13 pt semibold in the panels, the headline elsewhere.
ChartFont facetTitleFont(bool usesWorkspacePanels) {
    return usesWorkspacePanels ? ChartFont{13, FontWeight::semibold, false}
                               : ChartFont{17, FontWeight::semibold, false};
}

double lineHeight(Surface& surface, const ChartFont& font) {
    return surface.metrics(font.font()).lineHeight;
}

// The linear tick text, except that a tick which is not zero never reads "0": values far below
// one (power differences of 1e-12 µV²) would otherwise all round to whole zeros; those take the
// short value text, as the value labels do.
std::string smallValueTickText(double value) {
    std::string text = linearTickText(value);
    // Two spellings of zero are tested, plain and with the U+2212 minus sign that a tiny negative
    // value can get. The literal is split because a 0 directly after \x92 would be read as part of
    // the hex escape.
    if (value != 0 && std::isfinite(value) &&
        (text == "0" || text == "\xE2\x88\x92"
                                "0"))
        return figureValueText(value);
    return text;
}

// Text wrapped into the box as drawWrappedText wraps it; when lines are left over, the last line
// that fits (at least the first) takes the rest of the text, cut short at its end with an ellipsis.
void drawTruncatingText(Surface& surface, std::string_view text, const Rect& box, const ChartFont& font,
                        const Colour& colour) {
    const Font f = font.font();
    const std::vector<std::string> lines = surface.wrapLines(text, box.width, f);
    const double height = surface.metrics(f).lineHeight;
    // Counts whole lines with half a point of slack: a box 27.6 high with lines of 14 gives
    // floor(28.1 / 14) = 2. A line height of zero would divide by zero, so then every line counts
    // as fitting.
    const std::size_t fits =
        height > 0
            ? std::max<std::size_t>(static_cast<std::size_t>(std::floor((box.height + 0.5) / height)), 1)
            : lines.size();
    // Past this point there are more lines than fit, so index fits - 1 below is in bounds.
    if (fits >= lines.size()) return surface.drawWrappedText(text, box, f, colour);
    double y = box.minY();
    for (std::size_t i = 0; i + 1 < fits; ++i, y += height)
        if (!lines[i].empty()) surface.drawText(lines[i], {box.minX(), y}, f, colour);
    std::string rest;
    for (std::size_t i = fits - 1; i < lines.size(); ++i) {
        // The wrapped lines are joined with one space, and empty lines add none.
        if (!rest.empty() && !lines[i].empty()) rest += ' ';
        rest += lines[i];
    }
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    // The ellipsis is measured together with the text so that the final line fits as a whole. If
    // not even one character fits beside it, the text runs empty and the ellipsis is drawn alone.
    while (!rest.empty() && surface.measure(rest + std::string(kEllipsis), f).width > box.width) {
        // One whole character off the end: its continuation bytes, then its first byte.
        while (!rest.empty() && (static_cast<unsigned char>(rest.back()) & 0xC0) == 0x80) rest.pop_back();
        if (!rest.empty()) rest.pop_back();
    }
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    surface.drawText(rest + std::string(kEllipsis), {box.minX(), y}, f, colour);
}

// One line drawn with the top of its line box at the rectangle's top-left corner.
void drawTopLeft(Surface& surface, std::string_view text, const Rect& box, const ChartFont& font,
                 const Colour& colour) {
    // This goes through the wrapping call, so a text wider than the box continues on further lines
    // instead of being cut short.
    surface.drawWrappedText(text, box, font.font(), colour);
}

void fillCircle(Surface& surface, Point centre, double diameter, const Colour& colour) {
    // A square whose corner radius is half its side is a circle.
    Path circle;
    circle.addRoundedRect({centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter},
                          diameter / 2);
    surface.fill(circle, colour);
}

// Keeps the order of first appearance. The time course picks line colours by position in such a
// list, so sorting it would recolour the groups.
void pushUnique(std::vector<std::string>& keys, std::string key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
}

// A record without a window id belongs to no window and is left out of whatever is drawn per
// window.
bool belongsTo(const std::optional<Uuid>& windowID, const RegionalAnalysisWindow& window) {
    return windowID && *windowID == window.id;
}

double shownPower(const RegionalBandPowerChannelValue& value, Mode mode) {
    // Relative power is stored as a fraction and shown in percent, so 0.25 becomes 25.
    return relativeMode(mode) ? value.relativePower * 100 : value.absolutePower;
}

const std::vector<PowerSpectrumFrequencyBand>& selectedBands(const RegionalAnalysisPointer& analysis) {
    // A static empty list lets the function return a reference even for a null analysis. Otherwise
    // the reference points into the analysis and is valid only as long as that lives.
    static const std::vector<PowerSpectrumFrequencyBand> none;
    return analysis ? analysis->parameters.selectedBands : none;
}

const std::vector<RegionalAnalysisWindow>& windowsOf(const RegionalAnalysisPointer& analysis) {
    // As in selectedBands, the static list gives a null analysis something to refer to.
    static const std::vector<RegionalAnalysisWindow> none;
    return analysis ? analysis->parameters.windows : none;
}

// Side by side columns of a fixed width: the width of n of them with a spacing.
double rowWidth(std::size_t columns, double columnWidth, double spacing) {
    // Without this case zero columns would give a width of minus one spacing. Three columns of 100
    // with a spacing of 10 give 320.
    if (columns == 0) return 0;
    const double n = static_cast<double>(columns);
    return n * columnWidth + (n - 1) * spacing;
}

std::string powerUnit(const RegionalBandPowerAnalysis& analysis, Mode mode) {
    if (relativeMode(mode)) return "%";
    std::string unit = analysis.parameters.psdUnitMetadata
                           ? analysis.parameters.psdUnitMetadata->normalizedUnitLabel
                           : std::string("sample units\xC2\xB2/Hz");
    // Power summed over a band no longer has a per-hertz unit, so "/Hz" is removed wherever it
    // occurs: "sample units²/Hz" becomes "sample units²".
    for (auto at = unit.find("/Hz"); at != std::string::npos; at = unit.find("/Hz")) unit.erase(at, 3);
    return unit;
}

}  // namespace

// The id wins over the name, so two groups that share a name but have different ids stay apart. A
// record with an id does not match one that carries only the name. Every grouping and lookup here
// must use this key, or summaries and channel dots would no longer meet.
std::string channelGroupKey(const std::optional<Uuid>& regionID, const std::string& regionName) {
    return regionID ? regionID->text() : regionName;
}

const DynamicColour& channelGroupWindowColour(std::size_t windowIndex) {
    static const DynamicColour slate = dynamicColour(0xA9B6CF, 0x5E6B85);
    // The first window is slate and the series colours start at the second: window 1 takes
    // seriesColour(0), window 2 takes seriesColour(1).
    return windowIndex == 0 ? slate : seriesColour(windowIndex - 1);
}

const FigureBarsLook& channelGroupFacetLook() {
    // The shared panel look is copied once and given a larger top margin, which leaves room for
    // the title that the facet draws above the bars. Callers who want another margin must change a
    // copy.
    static const FigureBarsLook look = [] {
        FigureBarsLook l = FigureBarsLook::workspacePanel();
        l.top = 34;
        return l;
    }();
    return look;
}

namespace channelGroupInk {
const DynamicColour& tick() {
    static const DynamicColour c = dynamicColour(0x858A95, 0x7B808C);
    return c;
}
const DynamicColour& name() {
    static const DynamicColour c = dynamicColour(0x666B78, 0xA9ADB8);
    return c;
}
const DynamicColour& dotHalo() {
    static const DynamicColour c = dynamicColour(0xFFFFFF, 0x2E2E2E);
    return c;
}
}  // namespace channelGroupInk

// ---- band facets ----------------------------------------------------------------------------------

std::vector<const RegionalBandPowerSummary*> ChannelGroupBandFacet::summaries() const {
    // The pointers lead into analysis->regionSummaries and are valid only while the analysis is
    // alive and unchanged.
    std::vector<const RegionalBandPowerSummary*> out;
    if (!analysis) return out;
    for (const auto& s : analysis->regionSummaries)
        if (s.band == band && contract::isSummaryUsable(s, mode)) out.push_back(&s);
    return out;
}

std::vector<const RegionalBandPowerChannelValue*> ChannelGroupBandFacet::channelValues() const {
    std::vector<const RegionalBandPowerChannelValue*> out;
    if (!analysis) return out;
    for (const auto& v : analysis->channelValues) {
        // A value without a validity record counts as invalid, the same as one marked so.
        if (v.band != band || !v.validity || !v.validity->isValid()) continue;
        // Relative mode asks for the relative validity on top of the general one; absolute mode
        // ignores it.
        if (relativeMode(mode) && !(v.relativeValidity && v.relativeValidity->isValid())) continue;
        out.push_back(&v);
    }
    return out;
}

std::vector<ChannelGroupBandFacet::Group> ChannelGroupBandFacet::groups() const {
    std::vector<Group> out;
    // Groups come from the usable summaries, in order of first appearance, and take the name found
    // there. A group that has only channel values gets no place on the axis.
    for (const auto* s : summaries()) {
        std::string key = channelGroupKey(s->regionID, s->regionName);
        if (std::none_of(out.begin(), out.end(), [&](const Group& g) { return g.key == key; }))
            out.push_back({std::move(key), s->regionName});
    }
    return out;
}

std::optional<RegionalFigureContract::ValueRange> ChannelGroupBandFacet::range() const {
    if (!analysis) return std::nullopt;
    return contract::valueRange(*analysis, band, mode, logScale);
}

std::vector<double> ChannelGroupBandFacet::ticks() const {
    const auto r = range();
    if (!r) return {};
    // For a logarithmic range the limits are exponents of ten, not powers; axisPosition relies on
    // the same convention.
    if (r->logarithmic) return logarithmicTickValues(r->lower, r->upper);
    std::vector<double> out;
    // A tick at the lower limit is left out, so a range starting at 0 has no tick at 0. The slack
    // of 1e-9 keeps a top tick that rounding pushed just above the limit.
    for (const double t : niceTickValues(r->upper))
        if (r->lower < t && t <= r->upper + 1e-9) out.push_back(t);
    return out;
}

namespace {

// Gives 0 at the lower limit and 1 at the upper, without clamping in between or beyond. On a
// logarithmic range from -1 to 2, value 10 has exponent 1 and lands at (1 + 1) / 3, about 0.67.
// Values that are not finite, or not above zero on a logarithmic range, have no position. The
// limits must differ.
std::optional<double> axisPosition(const RegionalFigureContract::ValueRange& range, double value) {
    if (!std::isfinite(value)) return std::nullopt;
    if (range.logarithmic) {
        if (value <= 0) return std::nullopt;
        value = std::log10(value);
    }
    return (value - range.lower) / (range.upper - range.lower);
}

}  // namespace

// The range is worked out anew on each call, so code placing many values should fetch it once, as
// figure does.
std::optional<double> ChannelGroupBandFacet::position(double value) const {
    const auto r = range();
    if (!r) return std::nullopt;
    return axisPosition(*r, value);
}

std::string ChannelGroupBandFacet::title() const {
    std::string out = relativeMode(mode) ? "Relative" : "Absolute";
    // Without an analysis there is no unit to name and the brackets stay empty.
    out += " power (" + (analysis ? powerUnit(*analysis, mode) : std::string()) + ")";
    if (logScale) out += ", log scale";
    return out;
}

const RegionalBandPowerSummary* ChannelGroupBandFacet::summary(const std::string& groupKey,
                                                               const RegionalAnalysisWindow& window) const {
    // The first usable summary for the pair is taken; null means that the group has no bar in this
    // window.
    for (const auto* s : summaries())
        if (channelGroupKey(s->regionID, s->regionName) == groupKey && belongsTo(s->windowID, window))
            return s;
    return nullptr;
}

std::vector<double> ChannelGroupBandFacet::dotValues(const std::string& groupKey,
                                                     const RegionalAnalysisWindow& window) const {
    std::vector<double> out;
    // The dots keep the stored order of the channels, which decides their sideways offsets when
    // drawn.
    for (const auto* v : channelValues())
        if (channelGroupKey(v->regionID, v->regionName) == groupKey && belongsTo(v->windowID, window))
            out.push_back(shownPower(*v, mode));
    return out;
}

// Collects the summaries and dots per group, turns them into one bar series per window, and
// attaches two callbacks that draw whiskers and dots and report how high these reach. There is no
// figure without a range or without a usable group.
std::optional<FigureBars> ChannelGroupBandFacet::figure(bool dark) const {
    const auto r = range();
    const std::vector<Group> groupList = groups();
    if (!r || groupList.empty()) return std::nullopt;
    const auto& windows = windowsOf(analysis);

    // What each group's marks need, worked out once: by window, the summary and the dots.
    struct Marks {
        std::vector<const RegionalBandPowerSummary*> summaries;
        std::vector<std::vector<double>> dots;
    };
    // Both callbacks hold this same list, so it stays alive for as long as a copy of either does,
    // even after the facet is gone.
    auto marks = std::make_shared<std::vector<Marks>>();
    FigureBars bars;
    for (const auto& g : groupList) {
        bars.groups.push_back(g.name);
        Marks m;
        // Each window adds an entry even when it has no summary or dots. That keeps index k the
        // same window in the summaries, dots, series and colours.
        for (const auto& w : windows) {
            m.summaries.push_back(summary(g.key, w));
            m.dots.push_back(dotValues(g.key, w));
        }
        marks->push_back(std::move(m));
    }
    for (std::size_t k = 0; k < windows.size(); ++k) {
        FigureBars::Series series;
        series.colour = channelGroupWindowColour(k);
        // Marks are stored by group and then window, while a series runs over the groups of one
        // window, so the two loops turn the table round. A missing summary leaves an empty value,
        // which keeps later bars under their own group.
        for (const auto& m : *marks)
            series.values.push_back(
                m.summaries[k] ? std::optional<double>(contract::displayedMean(*m.summaries[k], mode))
                               : std::nullopt);
        bars.series.push_back(std::move(series));
    }
    bars.scale = FigureBars::Scale::linear;
    // The axis closure gets its own copy of the range, so it does not depend on the facet and
    // needs no new scan of the analysis for each value.
    const auto range = *r;
    bars.axis = FigureBars::Axis{[range](double v) { return axisPosition(range, v); }, ticks()};
    bars.barWidth = kBarWidth;
    bars.look = channelGroupFacetLook();
    bars.tickLabel = r->logarithmic ? std::function<std::string(double)>(logTickText) : smallValueTickText;
    bars.valueLabel = figureValueText;

    std::vector<Colour> colours;
    // The first window's whiskers and dots use the tick grey, which stands out from its slate bar;
    // later windows use their own bar colour.
    for (std::size_t k = 0; k < windows.size(); ++k)
        colours.push_back(k == 0 ? channelGroupInk::tick().resolved(dark)
                                 : channelGroupWindowColour(k).resolved(dark));
    const Colour halo = channelGroupInk::dotHalo().resolved(dark);
    const Mode shown = mode;
    // The captured analysis is not read here, but the marks hold raw pointers to its summaries.
    // Dropping keep could leave them dangling once the facet is gone.
    bars.marks = [keep = analysis, marks, colours, halo, shown](Surface& surface,
                                                                const FigureBars::Group& group) {
        if (group.index >= marks->size()) return;
        const Marks& m = (*marks)[group.index];
        const StrokeStyle whisker{1.4, LineCap::round, LineJoin::miter};
        // The loop stops at the shorter of the two lists, so a group with fewer bar centres than
        // windows is not read past its end.
        for (std::size_t k = 0; k < m.summaries.size() && k < group.centres.size(); ++k) {
            const auto* s = m.summaries[k];
            if (!s) continue;
            const double x = group.centres[k];
            const double mean = contract::displayedMean(*s, shown);
            const double sem = contract::displayedSEM(*s, shown);
            // The whisker runs from mean plus SEM down to mean minus SEM. On a logarithmic axis
            // the lower end may have no position: with mean 2 and SEM 3 it would be -1, so the
            // whisker goes from 5 to 2 instead. If the mean cannot be placed either, the line
            // shrinks to its top point.
            if (const auto top = group.y(mean + sem)) {
                double bottom = *top;
                if (const auto low = group.y(mean - sem))
                    bottom = *low;
                else if (const auto middle = group.y(mean))
                    bottom = *middle;
                surface.strokeLine({x, *top}, {x, bottom}, colours[k], whisker);
            }
            std::size_t j = 0;
            for (const double v : m.dots[k]) {
                const auto y = group.y(v);
                if (!y) continue;
                // Spreads the dots sideways in a fixed pattern of five, at -6, -3, 0, 3 and 6 from
                // the bar's centre; the sixth starts again at -6. Being free of chance, it looks
                // the same on each redraw.
                const double px = x + (static_cast<double>(j % 5) - 2) * 3;
                // The count moves on only for dots that could be placed, so skipped values leave
                // no hole in the pattern.
                ++j;
                // The halo is drawn first and 1.2 wider, which leaves a ring of 0.6 round the dot
                // and separates it from bars and neighbouring dots.
                fillCircle(surface, {px, *y}, 5.2, halo);
                fillCircle(surface, {px, *y}, 4, colours[k]);
            }
        }
    };
    // Reports the highest value that the group's whiskers or dots reach in any window, or nothing
    // if there is no finite one. It must consider the same marks as the drawing callback above.
    // keep holds the analysis for the same reason as there.
    bars.marksReach = [keep = analysis, marks, shown](std::size_t index) -> std::optional<double> {
        if (index >= marks->size()) return std::nullopt;
        std::optional<double> reach;
        const auto consider = [&](double v) {
            // Infinite and NaN values are passed over, so they cannot become the maximum.
            if (std::isfinite(v) && (!reach || v > *reach)) reach = v;
        };
        const Marks& m = (*marks)[index];
        for (std::size_t k = 0; k < m.summaries.size(); ++k) {
            if (const auto* s = m.summaries[k])
                consider(contract::displayedMean(*s, shown) + contract::displayedSEM(*s, shown));
            for (const double v : m.dots[k]) consider(v);
        }
        return reach;
    };
    return bars;
}

void ChannelGroupBandFacet::draw(Surface& surface, double width, double height, bool dark) const {
    // The saved state has to be restored on both ways out; otherwise the clip would stay in force
    // for whatever is drawn next.
    surface.save();
    Path clip;
    clip.addRoundedRect({0, 0, width, height}, 8);
    surface.clip(clip);
    if (!usesWorkspacePanels) surface.fill(clip, secondaryBackground().resolved(dark));

    const auto bars = figure(dark);
    if (!bars) {
        drawFigureMessage(surface, kUnavailableForThisBand, {0, 0, width, height}, usesWorkspacePanels, dark);
        surface.restore();
        return;
    }
    // The bars get the height without the legend strip, which is filled further down.
    bars->draw(surface, width, height - kLegendHeight, dark);

    const FigureBarsLook& look = channelGroupFacetLook();
    drawText(surface, title(), look.tickFont, channelGroupInk::tick().resolved(dark), TextAlignment::leading,
             {40, 12});

    const auto& windows = windowsOf(analysis);
    const Colour nameInk = channelGroupInk::name().resolved(dark);
    // Each legend entry takes 13 for the swatch and its gap, then the label, then 14 of space. A
    // label 30 wide moves x from 40 to 97. Entries that run past the right edge are cut off by the
    // clip.
    double x = 40;
    for (std::size_t k = 0; k < windows.size(); ++k) {
        Path swatch;
        swatch.addRoundedRect({x, height - 13, 9, 9}, 2);
        surface.fill(swatch, channelGroupWindowColour(k).resolved(dark));
        drawText(surface, windows[k].label, look.tickFont, nameInk, TextAlignment::leading,
                 {x + 13, height - 5});
        x += 13 + textWidth(surface, windows[k].label, look.tickFont) + 14;
    }
    surface.restore();
}

std::vector<ChannelGroupBandFacet> ChannelGroupFacetRow::facets() const {
    std::vector<ChannelGroupBandFacet> out;
    // One facet per selected band, in the order of the selection. A null analysis gives none.
    for (const auto band : selectedBands(analysis))
        out.push_back({analysis, band, settings.mode, settings.logScale, settings.usesWorkspacePanels});
    return out;
}

double ChannelGroupFacetRow::contentWidth() const {
    return rowWidth(selectedBands(analysis).size(), ChannelGroupBandFacet::kWidth, kSpacing);
}

std::string_view ChannelGroupFacetRow::note() const {
    return settings.logScale ? kFacetNoteLog : kFacetNoteLinear;
}

std::string ChannelGroupFacetRow::accessibilityLabel() const {
    // The title does not depend on the band, so alpha is just a filler that lets the facet build
    // it.
    ChannelGroupBandFacet facet{analysis, PowerSpectrumFrequencyBand::alpha, settings.mode, settings.logScale,
                                settings.usesWorkspacePanels};
    return "Grouped bar plot, " + facet.title();
}

double ChannelGroupFacetRow::height(Surface& surface, double) const {
    // With no band selected the row takes up no room, not even for its titles.
    if (selectedBands(analysis).empty()) return 0;
    double h = lineHeight(surface, facetTitleFont(settings.usesWorkspacePanels)) + kTitleGap +
               ChannelGroupBandFacet::kHeight;
    // The note is wrapped to the same width and font as in draw. Changing one without the other
    // would let the note overlap what follows or leave a gap.
    if (!settings.usesWorkspacePanels) {
        const ChartFont font = canvasFont(false);
        h += kTitleGap + static_cast<double>(
                             surface.wrapLines(note(), ChannelGroupBandFacet::kWidth, font.font()).size()) *
                             lineHeight(surface, font);
    }
    return h;
}

// The available width is ignored: columns have a fixed width, and contentWidth tells how much room
// they need together.
void ChannelGroupFacetRow::draw(Surface& surface, double, bool dark) const {
    const ChartFont titleFont = facetTitleFont(settings.usesWorkspacePanels);
    const double titleHeight = lineHeight(surface, titleFont);
    const Colour titleInk = dark ? Colour::white() : Colour::black();
    const ChartFont noteFont = canvasFont(false);
    double x = 0;
    for (const auto& facet : facets()) {
        drawTopLeft(surface, bandTitle(facet.band), {x, 0, ChannelGroupBandFacet::kWidth, titleHeight},
                    titleFont, titleInk);
        const double top = titleHeight + kTitleGap;
        // Moving the origin lets the facet draw from 0, 0. The restore undoes the shift, so x can
        // be counted from the row's left edge for the next column.
        surface.save();
        surface.translate(x, top);
        facet.draw(surface, ChannelGroupBandFacet::kWidth, ChannelGroupBandFacet::kHeight, dark);
        surface.restore();
        if (!settings.usesWorkspacePanels) {
            const double noteTop = top + ChannelGroupBandFacet::kHeight + kTitleGap;
            // The height of 1e6 stands for no limit; the room really needed was already counted in
            // height.
            surface.drawWrappedText(note(), {x, noteTop, ChannelGroupBandFacet::kWidth, 1e6}, noteFont.font(),
                                    secondaryInk().resolved(dark));
        }
        x += ChannelGroupBandFacet::kWidth + kSpacing;
    }
}

// ---- window comparisons -------------------------------------------------------------------------

namespace {

bool present(const std::optional<double>& value) {
    // A stored NaN or infinity is treated like a missing value.
    return value && std::isfinite(*value);
}

// Names a row by its baseline window, comparison window and group, with ids preferred to labels.
// The band is left out on purpose of the layout: results for several bands of one comparison share
// a row and differ by column.
std::string comparisonKey(const WindowComparisonResult& r) {
    const std::string baseline = r.baselineWindowID ? r.baselineWindowID->text() : r.baselineWindowLabel;
    const std::string comparison =
        r.comparisonWindowID ? r.comparisonWindowID->text() : r.comparisonWindowLabel;
    return baseline + "|" + comparison + "|" + channelGroupKey(r.regionID, r.regionName);
}

std::vector<const WindowComparisonResult*> metricResults(const RegionalAnalysisPointer& analysis,
                                                         WindowComparisonMetric metric) {
    std::vector<const WindowComparisonResult*> out;
    if (!analysis) return out;
    // The results keep their stored order, and the pointers are valid only while the analysis
    // lives.
    for (const auto& r : analysis->windowComparisons)
        if (r.metric == metric) out.push_back(&r);
    return out;
}

}  // namespace

std::vector<const WindowComparisonResult*> ChannelGroupComparisonBars::results() const {
    return metricResults(analysis, metric);
}

FigureBars ChannelGroupComparisonBars::figure() const {
    FigureBars bars;
    FigureBars::Series series;
    series.colour = timelineInk::blue();
    std::vector<DynamicColour> colours;
    // Each result becomes a bar group of its own, named by channel group and band. Values and
    // colours are added once per pass, so the two lists stay equally long and entry i of one
    // belongs to entry i of the other.
    for (const auto* r : results()) {
        bars.groups.push_back(r->regionName + " " + std::string(bandTitle(r->band)));
        // A value that is not finite becomes an empty entry, so its label stays but no number is
        // plotted.
        series.values.push_back(present(r->value) ? r->value : std::nullopt);
        colours.push_back(present(r->value) && *r->value < 0 ? seriesColour(1) : timelineInk::blue());
    }
    series.valueColours = std::move(colours);
    bars.series.push_back(std::move(series));
    bars.scale = FigureBars::Scale::linear;
    bars.barWidth = 22;
    // The look is copied here, so the smaller top margin set next does not affect the band facets
    // that share the original.
    bars.look = channelGroupFacetLook();
    bars.look.top = 18;
    bars.tickLabel = smallValueTickText;
    bars.valueLabel = figureValueText;
    return bars;
}

bool ChannelGroupComparisonBars::hasValues() const {
    const auto list = results();
    return std::any_of(list.begin(), list.end(), [](const auto* r) { return present(r->value); });
}

std::string ChannelGroupComparisonBars::accessibilityLabel() const {
    return std::string(toRaw(metric));
}

void ChannelGroupComparisonBars::draw(Surface& surface, double width, bool dark) const {
    // The bars are drawn even when no result has a finite value; the message then goes on top,
    // centred on the whole canvas.
    figure().draw(surface, width, kHeight, dark);
    if (hasValues()) return;
    const ChartFont font{11.5, FontWeight::regular, false};
    const FontMetrics m = surface.metrics(font.font());
    drawText(surface, kNoFiniteComparisonValues, font, channelGroupInk::tick().resolved(dark),
             TextAlignment::centre, {width / 2, kHeight / 2 - m.lineHeight / 2 + m.ascent});
}

std::vector<ChannelGroupComparisonHeatmap::Row> ChannelGroupComparisonHeatmap::rows() const {
    std::vector<Row> out;
    // A comparison appears as a row once, at the place of its first result, whose labels it also
    // takes.
    for (const auto* r : metricResults(analysis, metric)) {
        std::string key = comparisonKey(*r);
        if (std::none_of(out.begin(), out.end(), [&](const Row& row) { return row.key == key; }))
            out.push_back({std::move(key), r->comparisonLabel + " | " + r->regionName});
    }
    return out;
}

double ChannelGroupComparisonHeatmap::scale() const {
    double s = 0;
    for (const auto* r : metricResults(analysis, metric))
        if (present(r->value)) s = std::max(s, std::fabs(*r->value));
    // The floor keeps cellOpacity from dividing by zero when all values are zero or missing.
    return s <= 1e-12 ? 1e-12 : s;
}

const WindowComparisonResult* ChannelGroupComparisonHeatmap::cell(const std::string& rowKey,
                                                                  PowerSpectrumFrequencyBand band) const {
    // The first match in stored order is taken. The result may still hold no finite value, so the
    // caller has to test for that.
    for (const auto* r : metricResults(analysis, metric))
        if (r->band == band && comparisonKey(*r) == rowKey) return r;
    return nullptr;
}

double ChannelGroupComparisonHeatmap::cellOpacity(double value, double scale) {
    // The size of the value sets the opacity, from 0.15 at zero to 0.8 at the scale or beyond.
    // Value -3 on a scale of 4 gives 0.75 * 0.65 + 0.15 = 0.6375. The sign is shown by the hue
    // instead.
    return std::min(std::fabs(value) / scale, 1.0) * 0.65 + 0.15;
}

std::string ChannelGroupComparisonHeatmap::accessibilityLabel() const {
    return std::string(toRaw(metric)) + " heat map";
}

void ChannelGroupComparisonHeatmap::draw(Surface& surface, double width, bool dark) const {
    drawCanvas(surface, width, canvasHeight, dark);
}

void ChannelGroupComparisonHeatmap::drawCanvas(Surface& surface, double width, double height,
                                               bool dark) const {
    // The left 110 hold the row labels, and 4 stay free at the right, which makes 114. Of the 27
    // taken from the height, 5 are above the plot and 22 below it for the band titles.
    const Rect plot{110, 5, std::max(width - 114, 1.0), std::max(height - 27, 1.0)};
    const std::vector<Row> rowList = rows();
    const auto& bands = selectedBands(analysis);
    if (rowList.empty() || bands.empty()) {
        drawFigureMessage(surface, kNoComparisons, plot, usesWorkspacePanels, dark);
        return;
    }
    // One scale serves the whole map, so equal opacity means equal size in any row or column.
    const double s = scale();
    const double cellWidth = plot.width / static_cast<double>(bands.size());
    const double rowHeight = plot.height / static_cast<double>(rowList.size());
    const ChartFont font = canvasFont(usesWorkspacePanels);
    const Colour ink = secondaryInk().resolved(dark);
    const Colour blue = timelineInk::blue().resolved(dark);
    const Colour orange = seriesColour(1).resolved(dark);
    for (std::size_t r = 0; r < rowList.size(); ++r) {
        const double y = plot.y + static_cast<double>(r) * rowHeight;
        drawTruncatingText(surface, rowList[r].label, {0, y, 106, rowHeight}, font, ink);
        for (std::size_t c = 0; c < bands.size(); ++c) {
            // Cells are one point smaller than their slot, which leaves a thin gap between
            // neighbours.
            const Rect box{plot.x + static_cast<double>(c) * cellWidth, y, cellWidth - 1, rowHeight - 1};
            const auto* result = cell(rowList[r].key, bands[c]);
            if (result && present(result->value)) {
                const double v = *result->value;
                // Zero counts as positive and shows as the faintest blue, which sets it apart from
                // a missing value, written as text.
                surface.fillRect(box, (v >= 0 ? blue : orange).withAlpha(cellOpacity(v, s)));
            } else {
                drawTopLeft(surface, kNotAvailableCell, box, font, ink);
            }
        }
    }
    for (std::size_t c = 0; c < bands.size(); ++c)
        drawTopLeft(surface, bandTitle(bands[c]),
                    {plot.x + static_cast<double>(c) * cellWidth + 2, plot.maxY() + 3,
                     std::max(cellWidth - 4, 1.0), 20},
                    font, ink);
}

// ---- band matrix --------------------------------------------------------------------------------

namespace {

// Relative power stays a fraction here. It is only ever compared with a scale from this same
// function, so the factor of 100 would cancel out.
double cellValueOf(const RegionalBandPowerSummary& s, Mode mode) {
    return relativeMode(mode) ? s.meanRelativePower : s.meanAbsolutePower;
}

}  // namespace

std::vector<ChannelGroupWindowMatrix::Row> ChannelGroupWindowMatrix::rows() const {
    std::vector<Row> out;
    if (!analysis) return out;
    for (const auto& s : analysis->regionSummaries) {
        // Usability is not tested for rows: a group whose summaries are all unusable still gets a
        // row, and its cells say that no value is available.
        if (!belongsTo(s.windowID, window)) continue;
        std::string key = channelGroupKey(s.regionID, s.regionName);
        if (std::none_of(out.begin(), out.end(), [&](const Row& row) { return row.key == key; }))
            out.push_back({std::move(key), s.regionName});
    }
    return out;
}

double ChannelGroupWindowMatrix::scale() const {
    std::optional<double> s;
    if (analysis)
        for (const auto& summary : analysis->regionSummaries)
            if (belongsTo(summary.windowID, window) && contract::isSummaryUsable(summary, mode)) {
                const double v = cellValueOf(summary, mode);
                if (!s || v > *s) s = v;
            }
    // The negated test sends a zero, negative or NaN maximum to the floor, so the division in
    // cellOpacity has a positive divisor.
    return !s || !(*s > 1e-12) ? 1e-12 : *s;
}

std::optional<double> ChannelGroupWindowMatrix::cellValue(const std::string& rowKey,
                                                          PowerSpectrumFrequencyBand band) const {
    if (!analysis) return std::nullopt;
    for (const auto& s : analysis->regionSummaries)
        if (belongsTo(s.windowID, window) && s.band == band && contract::isSummaryUsable(s, mode) &&
            channelGroupKey(s.regionID, s.regionName) == rowKey)
            return cellValueOf(s, mode);
    return std::nullopt;
}

double ChannelGroupWindowMatrix::cellOpacity(double value, double scale) {
    const double ratio = value / scale;
    // A ratio from 0 to 1 maps to an opacity from 0.14 to 0.86: value 0.2 on a scale of 0.4 gives
    // 0.5 * 0.72 + 0.14 = 0.5. Negative and NaN ratios fail the test and take the lowest opacity.
    return ratio >= 0 ? std::min(ratio, 1.0) * 0.72 + 0.14 : 0.14;
}

void ChannelGroupWindowMatrix::draw(Surface& surface, double width, double height, bool dark) const {
    const std::vector<Row> rowList = rows();
    const auto& bands = selectedBands(analysis);
    if (rowList.empty() || bands.empty()) return;
    // The scale covers one window, so the darkest cell marks that window's own maximum and
    // opacities cannot be compared between matrices.
    const double s = scale();
    // 86 at the left hold the row labels and 4 stay free at the right; 4 lie above the plot and 22
    // below it for the band titles.
    const Rect plot{86, 4, width - 90, height - 26};
    const double cellWidth = plot.width / static_cast<double>(bands.size());
    const double rowHeight = plot.height / static_cast<double>(rowList.size());
    const ChartFont font = canvasFont(usesWorkspacePanels);
    const Colour ink = secondaryInk().resolved(dark);
    const Colour teal = ink::teal().resolved(dark);
    for (std::size_t r = 0; r < rowList.size(); ++r) {
        const double y = plot.y + static_cast<double>(r) * rowHeight;
        drawTopLeft(surface, rowList[r].label.empty() ? std::string("Group") : rowList[r].label,
                    {0, y, 82, rowHeight}, font, ink);
        for (std::size_t c = 0; c < bands.size(); ++c) {
            const Rect box{plot.x + static_cast<double>(c) * cellWidth, y, cellWidth - 1, rowHeight - 1};
            if (const auto v = cellValue(rowList[r].key, bands[c]))
                surface.fillRect(box, teal.withAlpha(cellOpacity(*v, s)));
            else
                drawTopLeft(surface, kNotAvailableCell, box, font, ink);
        }
    }
    for (std::size_t c = 0; c < bands.size(); ++c)
        drawTopLeft(surface, bandTitle(bands[c]),
                    {plot.x + static_cast<double>(c) * cellWidth + 2, plot.maxY() + 3,
                     std::max(cellWidth - 4, 1.0), 20},
                    font, ink);
}

std::vector<ChannelGroupWindowMatrix> ChannelGroupBandMatrixRow::matrices() const {
    std::vector<ChannelGroupWindowMatrix> out;
    // One matrix per window, in the order of the analysis parameters, which is also the order of
    // the columns.
    for (const auto& w : windowsOf(analysis)) out.push_back({analysis, w, mode, usesWorkspacePanels});
    return out;
}

double ChannelGroupBandMatrixRow::contentWidth() const {
    return rowWidth(windowsOf(analysis).size(), ChannelGroupWindowMatrix::kWidth, kSpacing);
}

std::string ChannelGroupBandMatrixRow::accessibilityLabel() const {
    return relativeMode(mode) ? "Channel group by band matrix, relative power (%)"
                              : "Channel group by band matrix, absolute power (\xC2\xB5V\xC2\xB2)";
}

double ChannelGroupBandMatrixRow::height(Surface& surface, double) const {
    if (windowsOf(analysis).empty()) return 0;
    // The same spacing separates the title from the matrix and one column from the next, and draw
    // uses it in both places too.
    return lineHeight(surface, columnTitleFont(usesWorkspacePanels)) + kSpacing +
           ChannelGroupWindowMatrix::kHeight;
}

void ChannelGroupBandMatrixRow::draw(Surface& surface, double, bool dark) const {
    const ChartFont titleFont = columnTitleFont(usesWorkspacePanels);
    const double titleHeight = lineHeight(surface, titleFont);
    const Colour titleInk = dark ? Colour::white() : Colour::black();
    double x = 0;
    // The title is drawn in the row's own coordinates and the matrix in shifted ones, so x moves
    // on by one column width plus spacing after the restore.
    for (const auto& matrix : matrices()) {
        drawTopLeft(surface, "Window: " + matrix.window.label,
                    {x, 0, ChannelGroupWindowMatrix::kWidth, titleHeight}, titleFont, titleInk);
        surface.save();
        surface.translate(x, titleHeight + kSpacing);
        matrix.draw(surface, ChannelGroupWindowMatrix::kWidth, ChannelGroupWindowMatrix::kHeight, dark);
        surface.restore();
        x += ChannelGroupWindowMatrix::kWidth + kSpacing;
    }
}

// ---- time course --------------------------------------------------------------------------------

std::vector<std::string> ChannelGroupTimeCourseFacet::groups() const {
    std::vector<std::string> out;
    if (!analysis) return out;
    // Summaries of any window count, so a group keeps its place and its line colour even if it is
    // missing from the first window.
    for (const auto& s : analysis->regionSummaries)
        if (s.band == band && contract::isSummaryUsable(s, mode))
            pushUnique(out, channelGroupKey(s.regionID, s.regionName));
    return out;
}

std::optional<double> ChannelGroupTimeCourseFacet::value(const std::string& groupKey,
                                                         const RegionalAnalysisWindow& window) const {
    if (!analysis) return std::nullopt;
    for (const auto& s : analysis->regionSummaries) {
        if (s.band != band || !contract::isSummaryUsable(s, mode) || !belongsTo(s.windowID, window) ||
            channelGroupKey(s.regionID, s.regionName) != groupKey)
            continue;
        const double v = relativeMode(mode) ? 100 * s.meanRelativePower : s.meanAbsolutePower;
        // The first matching summary decides: if its value is not finite the result is empty, and
        // later matches are not tried.
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    return std::nullopt;
}

// One range spans all groups and windows of the band, so every line in the facet can be read
// against the same axis. It has to use the same mode and percent factor as value.
std::optional<ChannelGroupTimeCourseFacet::Range> ChannelGroupTimeCourseFacet::range() const {
    if (!analysis) return std::nullopt;
    std::optional<double> q, h;
    for (const auto& s : analysis->regionSummaries) {
        if (s.band != band || !contract::isSummaryUsable(s, mode)) continue;
        const double v = relativeMode(mode) ? 100 * s.meanRelativePower : s.meanAbsolutePower;
        if (!std::isfinite(v)) continue;
        q = q ? std::min(*q, v) : v;
        h = h ? std::max(*h, v) : v;
    }
    if (!q) return std::nullopt;
    // The margin is 8 % of the span, with a floor so that it does not vanish.
    const auto padOf = [](double span) { return span * 0.08 <= 1e-12 ? 1e-12 : span * 0.08; };
    // With negative values the range is padded at both ends: -2 to 8 gives a margin of 0.8 and a
    // range from -2.8 to 8.8. If all values are negative, the top is first raised to just above
    // zero, so the zero level stays inside.
    if (*q < 0) {
        const double top = *h <= 1e-12 ? 1e-12 : *h;
        const double pad = padOf(top - *q);
        return Range{*q - pad, top + pad};
    }
    // Values that are all practically zero get a tiny range, so that the division by the span in
    // draw still works.
    if (*h <= 1e-12) return Range{0, 2e-12};
    // Without negative values the axis starts at 0 and only the top is padded: a maximum of 50
    // gives 0 to 54.
    return Range{0, *h + padOf(*h)};
}

void ChannelGroupTimeCourseFacet::draw(Surface& surface, double width, double height, bool dark) const {
    const Rect plot{40, 5, width - 45, height - 32};
    drawPlotFrame(surface, plot, usesWorkspacePanels, dark);
    const auto r = range();
    if (!r) {
        drawFigureMessage(surface, kUnavailable, plot, usesWorkspacePanels, dark);
        return;
    }
    // range keeps the upper limit above the lower, so this can be divided by without a test.
    const double span = r->upper - r->lower;
    const ChartFont font = canvasFont(usesWorkspacePanels);
    const Colour ink = secondaryInk().resolved(dark);
    // Labels the bottom, middle and top of the axis. Each label's box starts 7 above its level,
    // which puts the line of text roughly across it.
    for (int i = 0; i <= 2; ++i)
        drawTopLeft(surface, figureValueText(r->lower + span * i * 0.5),
                    {0, plot.maxY() - i * 0.5 * plot.height - 7, 38, 16}, font, ink);

    const auto& windows = windowsOf(analysis);
    // The number of steps between windows. One or two windows give 1: a single one sits at the
    // left edge without a division by zero, and two sit at the edges. Three windows give 2 and
    // land at 0, 0.5 and 1.
    const double d = windows.size() < 3 ? 1.0 : static_cast<double>(windows.size() - 1);
    const std::vector<std::string> groupKeys = groups();
    for (std::size_t g = 0; g < groupKeys.size(); ++g) {
        const Colour colour = figureLineColour(g).resolved(dark);
        Path line;
        bool previous = false;
        for (std::size_t k = 0; k < windows.size(); ++k) {
            const auto v = value(groupKeys[g], windows[k]);
            // A window without a value breaks the line. The next value starts a new piece, so the
            // line does not suggest data across the gap.
            if (!v) {
                previous = false;
                continue;
            }
            const Point p{plot.x + plot.width * static_cast<double>(k) / d,
                          plot.maxY() - (*v - r->lower) / span * plot.height};
            if (previous)
                line.lineTo(p);
            else
                line.moveTo(p);
            previous = true;
            // The dot also makes a value visible that has gaps on both sides and so no line of its
            // own.
            fillCircle(surface, p, 4, colour);
        }
        // The pieces gathered for the group are stroked together, after its dots and therefore
        // over them.
        surface.stroke(line, colour, StrokeStyle{1.5});
    }
    // Labels use the same k / d as the points. Each box starts 20 left of its point and is 60
    // wide, so the text is not centred under it.
    for (std::size_t k = 0; k < windows.size(); ++k)
        drawTopLeft(surface, windows[k].label,
                    {plot.x + plot.width * static_cast<double>(k) / d - 20, plot.maxY() + 4, 60, 20}, font,
                    ink);
}

ChannelGroupTimeCourseRow ChannelGroupTimeCourseRow::slopePlot(RegionalAnalysisPointer analysis,
                                                               bool usesWorkspacePanels) {
    // The slope plot is the time course fixed to absolute power, whatever mode the page has
    // chosen.
    return {std::move(analysis), Mode::absolute, usesWorkspacePanels};
}

std::vector<ChannelGroupTimeCourseFacet> ChannelGroupTimeCourseRow::facets() const {
    std::vector<ChannelGroupTimeCourseFacet> out;
    for (const auto band : selectedBands(analysis))
        out.push_back({analysis, band, mode, usesWorkspacePanels});
    return out;
}

double ChannelGroupTimeCourseRow::contentWidth() const {
    return rowWidth(selectedBands(analysis).size(), ChannelGroupTimeCourseFacet::kWidth, kSpacing);
}

std::string ChannelGroupTimeCourseRow::accessibilityLabel() const {
    return relativeMode(mode) ? "Band power time course, relative power (%)"
                              : "Band power time course, absolute power (\xC2\xB5V\xC2\xB2)";
}

double ChannelGroupTimeCourseRow::height(Surface& surface, double) const {
    // No selected band means no height, to match draw, which then has no facet to place.
    if (selectedBands(analysis).empty()) return 0;
    return lineHeight(surface, columnTitleFont(usesWorkspacePanels)) + kSpacing +
           ChannelGroupTimeCourseFacet::kHeight;
}

void ChannelGroupTimeCourseRow::draw(Surface& surface, double, bool dark) const {
    const ChartFont titleFont = columnTitleFont(usesWorkspacePanels);
    const double titleHeight = lineHeight(surface, titleFont);
    const Colour titleInk = dark ? Colour::white() : Colour::black();
    const std::string unit = relativeMode(mode) ? "%" : "\xC2\xB5V\xC2\xB2";
    double x = 0;
    // Each facet works out its own range, so heights can be compared between groups of one band
    // but not between bands.
    for (const auto& facet : facets()) {
        drawTopLeft(surface, std::string(bandTitle(facet.band)) + " | " + unit,
                    {x, 0, ChannelGroupTimeCourseFacet::kWidth, titleHeight}, titleFont, titleInk);
        surface.save();
        surface.translate(x, titleHeight + kSpacing);
        facet.draw(surface, ChannelGroupTimeCourseFacet::kWidth, ChannelGroupTimeCourseFacet::kHeight, dark);
        surface.restore();
        x += ChannelGroupTimeCourseFacet::kWidth + kSpacing;
    }
}

// ---- the page's figures -------------------------------------------------------------------------

ChannelGroupFigures ChannelGroupFigures::of(RegionalAnalysisPointer analysis,
                                            const ChannelGroupFigureSettings& settings) {
    const bool panels = settings.usesWorkspacePanels;
    ChannelGroupFigures out;
    // The figures receive the same analysis pointer, so they describe one result. The log scale
    // setting reaches the grouped bars alone, the comparisons follow the metric and not the mode,
    // and the matrix and time courses follow the mode. The values in braces are matched by
    // position.
    out.groupedBars = {analysis, settings};
    out.comparisonBars = {analysis, settings.metric, panels};
    out.comparisonHeatmap = {analysis, settings.metric, panels, 150};
    out.slopePlot = ChannelGroupTimeCourseRow::slopePlot(analysis, panels);
    out.bandMatrix = {analysis, settings.mode, panels};
    out.timeCourse = {analysis, settings.mode, panels};
    out.timeCourseHeatmap = {analysis, settings.mode, panels};
    return out;
}

}  // namespace nevo::figures
