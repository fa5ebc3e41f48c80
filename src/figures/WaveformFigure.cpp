/*
 * Renders a window of recorded traces as a still figure with time grid, annotations, hand-drawn
 * strokes, a scale and a footer. The layout is computed from the number of traces and sets both
 * the page size and where everything lands, so drawing and output always start from it. Each trace
 * is reduced to the lowest and highest sample of narrow columns before it is stroked, which keeps
 * peaks visible at any sample count. The same drawing routine serves the file output and the
 * in-memory PDF.
 */
#include "figures/WaveformFigure.h"

#include <unicode/brkiter.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "base/Text.h"
#include "model/common/ModelTexts.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::figures {

namespace {

constexpr Colour kInk = Colour::grey(0.07);
constexpr Colour kMuted = Colour::grey(0.42);
constexpr Colour kGrid = Colour::grey(0.88);
constexpr Colour kAnnotation{0.49, 0.23, 0.93, 1};

constexpr Font kTitleFont{15, FontWeight::semibold};
constexpr Font kRowLabelFont{11, FontWeight::medium};
constexpr Font kTimeFont{10, FontWeight::regular};
constexpr Font kAnnotationFont{10, FontWeight::semibold};
constexpr Font kScaleFont{10, FontWeight::medium};
constexpr Font kFooterFont{9, FontWeight::regular};
constexpr Font kBrandFont{11, FontWeight::semibold};

constexpr double kPngScale = 3;

// The first `count` user-perceived characters of the text, and whether it has more.
std::pair<std::string, bool> leadingCharacters(const std::string& text, int count) {
    // The break iterator reports positions in UTF-16 units, so the text is converted first and cut
    // only at a reported boundary. A letter and its combining accent therefore stay together.
    // Without an iterator the text comes back whole.
    const icu::UnicodeString u = text::unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) return {text, false};
    it->setText(u);
    int32_t cut = it->first();
    for (int i = 0; i < count; ++i) {
        const int32_t next = it->next();
        if (next == icu::BreakIterator::DONE) return {text, false};
        cut = next;
    }
    // A text of exactly `count` characters ends here: the cut is at its end, so nothing was left
    // out.
    if (cut >= u.length()) return {text, false};
    return {text::utf8(icu::UnicodeString(u, 0, cut)), true};
}

int characterCount(const std::string& text) {
    const icu::UnicodeString u = text::unicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The fallback counts code points, so a letter with a separate combining accent then counts as
    // 2 instead of 1.
    if (U_FAILURE(status) || !it) return u.countChar32();
    it->setText(u);
    int n = 0;
    it->first();
    while (it->next() != icu::BreakIterator::DONE) ++n;
    return n;
}

// Decides between the scale bar and the auto-fit note in draw(). One trace whose unit has no
// microvolt scale rules out the bar, because that single bar speaks for all rows and
// waveformTracePath() fits such a trace to its own range.
bool toScale(const ExportWindowContext& context) {
    if (context.autoFit || context.traces.empty()) return false;
    return std::all_of(context.traces.begin(), context.traces.end(),
                       [](const SignalTrace& t) { return microvoltScale(t.unit).has_value(); });
}

// One column of a piece: its lowest and highest finite sample with their positions.
struct Column {
    // Set by a non-finite sample in the column; the line is then interrupted before the column's
    // own points.
    bool broken = false;
    bool filled = false;
    // Sample indices counted from the start of the piece. Comparing them tells which extreme came
    // first.
    std::size_t minIndex = 0;
    std::size_t maxIndex = 0;
    double minValue = 0;
    double maxValue = 0;
    // Positions as fractions of the window, from 0 up to but not including 1.
    double minP = 0;
    double maxP = 0;
};

}  // namespace

WaveformFigureLayout WaveformFigureLayout::forTraces(std::size_t traceCount, bool brand) {
    WaveformFigureLayout l;
    // Up to 8 traces get the full 72 points each and 10 get 62. From 21 traces on the row stays at
    // 30 and the figure grows instead, so 30 traces make a plot 900 tall. No traces take a
    // separate branch to avoid dividing by 0 and still get one empty row.
    l.rowHeight = traceCount == 0 ? 72 : std::clamp(620.0 / static_cast<double>(traceCount), 30.0, 72.0);
    const double rows = static_cast<double>(std::max<std::size_t>(traceCount, 1));
    l.brandBand = brand ? 26 : 0;
    l.plot = {120, 66, 1200 - 120 - 28, l.rowHeight * rows};
    // The 140 is made up of the 66 above the plot and 74 below it for time labels, scale and
    // footer. The brand band comes on top of that.
    l.canvasHeight = l.brandBand + l.rowHeight * rows + 140;
    return l;
}

// Returns the smallest step that splits the duration into at most 12 intervals: 60 s gives 5, 61 s
// gives 10. Beyond 7200 s the step stays at 1200.
double waveformTimeStep(double duration) {
    for (double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0})
        if (duration / step <= 12) return step;
    return 1200;
}

std::string waveformAnnotationText(const std::string& text) {
    // The limit is 48 because 45 characters and three dots also make 48, so shortening never gives
    // a longer text than one left whole.
    if (characterCount(text) <= 48) return text;
    return leadingCharacters(text, 45).first + "...";
}

Colour traceDrawingColour(const std::string& name) {
    if (name == "blue") return {0.04, 0.49, 1.0, 1};
    if (name == "black") return Colour::grey(0.07);
    if (name == "green") return {0.16, 0.65, 0.35, 1};
    if (name == "yellow") return {0.95, 0.76, 0.19, 1};
    return {0.9, 0.33, 0.29, 1};  // "red" and every unknown name
}

Path waveformTracePath(const ExportWindowContext& context, const SignalTrace& trace, std::size_t row,
                       const WaveformFigureLayout& layout) {
    Path path;
    if (trace.samples.size() < 2) return path;
    const Rect& plot = layout.plot;
    const double S = context.startTime;
    const double D = context.duration;
    // The sum is tested too, since two finite numbers can still add up to infinity.
    if (!std::isfinite(S) || !std::isfinite(D) || D <= 0 || !std::isfinite(S + D)) return path;

    const double rowTop = plot.minY() + static_cast<double>(row) * layout.rowHeight;
    const double centre = rowTop + layout.rowHeight / 2;
    // The reach above and below the centre line at a gain of 1: 30.24 points in a row of 72, which
    // leaves a margin of 8 per cent of the row at each side.
    const double half = 0.42 * layout.rowHeight;
    const std::optional<double> u = microvoltScale(trace.unit);
    double pointsPerUnit = 0;
    double fittedCentre = 0;  // the value drawn on the row's centre line
    if (context.autoFit || !u) {
        // As the viewer fits a row: its finite samples centred on the row (the middle of their
        // least and greatest) and half their range reaching 0.42 of the row, so a DC-coupled
        // channel whose offset is many times its swing still fills its row.
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (double v : trace.samples)
            if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
        if (low <= high) fittedCentre = low + (high - low) / 2;
        // Samples from 1000 to 1040 give a centre of 1020 and a peak of 20, so 1040 lands at the
        // full reach. The floor of 1e-9 keeps a flat trace from dividing by 0; it is drawn on the
        // centre line.
        const double peak = low <= high ? std::max((high - low) / 2, 1e-9) : 1e-9;
        // The amplitude scale still acts as a zoom on a fitted row, with 100 microvolts as
        // neutral: 50 doubles the height and 200 halves it. A unit without a microvolt scale
        // ignores it.
        const double f = u ? 100 / microvolts(context.amplitudeScale) : 1;
        pointsPerUnit = context.gain * half / peak * f;
    } else {
        // True scale: at a gain of 1, a sample worth the amplitude scale in microvolts reaches
        // exactly `half`. The centre stays at 0, so an offset in the signal remains visible.
        pointsPerUnit = context.gain * half / microvolts(context.amplitudeScale) * *u;
    }
    const double sign = context.polarity == WaveformPolarity::positiveUp ? 1 : -1;
    // As on screen, a trace may run into its neighbours by one row (at most 80 points), held
    // 1 point inside that allowance, and never past the plot.
    const double allowance = std::clamp(layout.rowHeight, 0.0, 80.0) - 1;
    const double upper = std::max(plot.minY(), rowTop - allowance);
    // Held at or above `upper` because std::clamp requires its bounds in order.
    const double lower = std::max(upper, std::min(plot.maxY(), rowTop + layout.rowHeight + allowance));
    const auto yOf = [&](double v) {
        const double y = centre - pointsPerUnit * (v - fittedCentre) * sign;
        // std::clamp would hand a NaN on to the path, so it is replaced by the centre line.
        // Infinite results are simply held at the bounds.
        if (std::isnan(y)) return centre;
        return std::clamp(y, upper, lower);
    };

    // Two columns per point of width: the usual plot of 1052 points gives 2104.
    const double widthColumns = std::floor(2 * plot.width);
    const std::size_t B =
        static_cast<std::size_t>(std::max(1.0, std::isfinite(widthColumns) ? widthColumns : 1.0));
    std::vector<Column> columns(B);
    path.reserve(4 * B);
    // The trace's continuous pieces, read in place, each placed by its own start time.
    const double rate = trace.sampleRate;
    if (!std::isfinite(rate) || rate <= 0) return path;
    for (const SignalTracePieceSpan& span : trace.pieceSpans()) {
        const std::size_t end = std::min(span.end, trace.samples.size());
        const std::size_t begin = std::min(span.begin, end);
        if (end - begin < 2 || !std::isfinite(span.startTime)) continue;
        const double* samples = trace.samples.data() + begin;
        // The buffer is shared by all pieces. Without this reset the extremes of an earlier piece
        // would be drawn again with the next one.
        std::fill(columns.begin(), columns.end(), Column{});
        const double offset = span.startTime - S;
        for (std::size_t j = 0; j < end - begin; ++j) {
            // The position comes from the piece's own start, so gaps between pieces keep their
            // true length. For a piece that starts 2 s before a 10 s window at 100 Hz, sample 200
            // gives 0 and sample 1199 gives 0.999; sample 1200 gives 1 and is left out.
            const double p = (offset + static_cast<double>(j) / rate) / D;
            if (!(p >= 0 && p < 1)) continue;
            // The cap covers a p just below 1 whose product rounds up to B.
            const std::size_t c = std::min(B - 1, static_cast<std::size_t>(p * static_cast<double>(B)));
            Column& col = columns[c];
            const double v = samples[j];
            if (!std::isfinite(v)) {
                col.broken = true;
                continue;
            }
            if (!col.filled) {
                // Starts both extremes at this sample but keeps the broken flag that an earlier
                // sample may have set. The values follow the order of the fields in Column.
                col = {col.broken, true, j, j, v, v, p, p};
                continue;
            }
            if (v < col.minValue) col.minValue = v, col.minIndex = j, col.minP = p;
            if (v > col.maxValue) col.maxValue = v, col.maxIndex = j, col.maxP = p;
        }
        // Starts lifted for every piece, so two pieces are never joined by a line.
        bool penDown = false;
        const auto add = [&](double p, double v) {
            const Point point{plot.minX() + p * plot.width, yOf(v)};
            if (penDown) {
                path.lineTo(point);
            } else {
                path.moveTo(point);
                penDown = true;
            }
        };
        for (const Column& col : columns) {
            if (col.broken) penDown = false;
            if (!col.filled) continue;
            // The comparisons above are strict, so a column of equal samples keeps one index for
            // both extremes and adds a single point. Otherwise the two are added in time order, so
            // the line does not run backwards.
            if (col.minIndex == col.maxIndex) {
                add(col.minP, col.minValue);
            } else if (col.minIndex < col.maxIndex) {
                add(col.minP, col.minValue);
                add(col.maxP, col.maxValue);
            } else {
                add(col.maxP, col.maxValue);
                add(col.minP, col.minValue);
            }
        }
    }
    return path;
}

WaveformFigureLayout WaveformFigureExporter::layout(const ExportWindowContext& context) const {
    return WaveformFigureLayout::forTraces(context.traces.size(), brandName.has_value());
}

// Paints from back to front: white page, time grid and annotations, row labels and traces, then
// the hand-drawn strokes, and last the scale, footer and brand.
void WaveformFigureExporter::draw(Surface& s, const ExportWindowContext& context) const {
    const WaveformFigureLayout l = layout(context);
    const Rect& plot = l.plot;
    const double S = context.startTime;
    const double D = context.duration;

    s.fillRect({0, 0, l.canvasWidth, l.canvasHeight}, Colour::white());
    s.drawText(title, {120, 14}, kTitleFont, kInk);

    if (D > 0) {
        const double step = waveformTimeStep(D);
        for (double tick : steppedValues(step, S, S + D)) {
            const double x = plot.minX() + (tick - S) / D * plot.width;
            s.strokeLine({x, plot.minY()}, {x, plot.maxY() + 4}, kGrid, {.width = 0.5});
            const std::string text = clockText(tick);
            const TextSize size = s.measure(text, kTimeFont);
            s.drawText(text, {x - size.width / 2, plot.maxY() + 8}, kTimeFont, kMuted);
        }
        for (const WaveformAnnotationOverlay& overlay : context.annotationOverlays) {
            const double onset = overlay.onsetSeconds;
            // Both ends of the window count as inside, and a NaN onset fails the test.
            if (!(S <= onset && onset <= S + D)) continue;
            const double x = plot.minX() + (onset - S) / D * plot.width;
            s.strokeLine({x, plot.minY() - 18}, {x, plot.maxY()}, kAnnotation,
                         {.width = 0.9, .dash = {4, 3}});
            s.drawText(waveformAnnotationText(overlay.text), {x + 4, plot.minY() - 19}, kAnnotationFont,
                       kAnnotation);
        }
    }

    for (std::size_t i = 0; i < context.traces.size(); ++i) {
        const SignalTrace& trace = context.traces[i];
        const double rowTop = plot.minY() + static_cast<double>(i) * l.rowHeight;
        const TextSize size = s.measure(trace.label, kRowLabelFont);
        s.drawText(trace.label, {plot.minX() - 12 - size.width, rowTop + l.rowHeight / 2 - size.height / 2},
                   kRowLabelFont, kInk);
        const Path path = waveformTracePath(context, trace, i, l);
        if (!path.empty()) s.stroke(path, kInk, {.width = 0.8, .join = LineJoin::round});
    }

    if (!context.drawings.empty() && D > 0) {
        s.save();
        // Cuts off strokes that run past the window. It has to be undone by restore() before the
        // scale and the footer, which lie below the plot.
        s.clip(plot);
        for (const TraceDrawingStroke& stroke : context.drawings) {
            // A stroke is tied to its trace by ID and not by row number, so it follows the trace
            // when the rows change order. If that trace is not in the window, the stroke is
            // skipped.
            const auto row =
                std::find_if(context.traces.begin(), context.traces.end(),
                             [&](const SignalTrace& t) { return t.id() == stroke.anchorTraceID; });
            if (row == context.traces.end() || stroke.points.empty()) continue;
            const double rowTop =
                plot.minY() + static_cast<double>(row - context.traces.begin()) * l.rowHeight;
            const auto at = [&](const TraceDrawingPoint& p) {
                // t is on the same clock as the window start, and y is a fraction of the row
                // height: 0.5 is the middle of the row, and values outside 0 to 1 reach into
                // neighbouring rows.
                return Point{plot.minX() + (p.t - S) / D * plot.width, rowTop + p.y * l.rowHeight};
            };
            Path path;
            path.moveTo(at(stroke.points.front()));
            // A lone point gets a segment of zero length, so that the round cap can show it as a
            // dot.
            if (stroke.points.size() == 1) path.lineTo(at(stroke.points.front()));
            for (std::size_t k = 1; k < stroke.points.size(); ++k) path.lineTo(at(stroke.points[k]));
            const bool highlighter = stroke.tool == TraceDrawingStroke::Tool::highlighter;
            const Colour colour = traceDrawingColour(stroke.color)
                                      .withAlpha(highlighter ? TraceDrawingStroke::highlighterOpacity : 1);
            const double width =
                stroke.width * (highlighter ? TraceDrawingStroke::highlighterWidthFactor : 1);
            s.stroke(path, colour, {.width = width, .cap = LineCap::round, .join = LineJoin::round});
        }
        s.restore();
    }

    const double base = plot.maxY() + 58;
    if (toScale(context)) {
        // The same product that waveformTracePath() uses for a deflection of one amplitude scale,
        // so bar and traces agree. The absolute value keeps the bar upright for a negative gain.
        const double barHeight = std::fabs(context.gain * 0.42 * l.rowHeight);
        const double oneSecond = D > 0 ? plot.width / D : 0;
        Path bar;
        bar.moveTo({plot.maxX() - oneSecond, base})
            .lineTo({plot.maxX(), base})
            .lineTo({plot.maxX(), base - barHeight});
        s.stroke(bar, kInk, {.width = 1.4});
        const std::string label = displayLabel(context.amplitudeScale);
        const TextSize labelSize = s.measure(label, kScaleFont);
        s.drawText(label, {plot.maxX() - 5 - labelSize.width, base - barHeight / 2 - labelSize.height / 2},
                   kScaleFont, kInk);
        const TextSize secondSize = s.measure("1 s", kScaleFont);
        s.drawText("1 s", {plot.maxX() - oneSecond / 2 - secondSize.width / 2, base + 2}, kScaleFont, kInk);
    } else {
        s.drawText("Auto-fit: amplitude not to scale", {plot.maxX() - 170, base - 12}, kScaleFont, kMuted);
    }

    // The footer box ends where the brand band begins.
    s.drawWrappedText(footer, {plot.minX(), l.canvasHeight - l.brandBand - 26, plot.width - 160, 26},
                      kFooterFont, kMuted);

    if (brandName) {
        // The 26 has to match the height of the brand band in forTraces().
        const double y0 = l.canvasHeight - 26;
        double textX = plot.minX();
        if (brandMark) {
            s.drawImage(*brandMark, {plot.minX(), y0 + 2, 16, 16}, true);
            // The mark is 16 wide, so this leaves a gap of 6 before the name.
            textX += 22;
        }
        s.drawText(*brandName, {textX, y0 + 3}, kBrandFont, kInk);
    }
}

void WaveformFigureExporter::write(const ExportWindowContext& context, FigureFormat format,
                                   const std::filesystem::path& target) const {
    const WaveformFigureLayout l = layout(context);
    writeFigureFile(target, format, l.canvasWidth, l.canvasHeight, kPngScale, {.title = title},
                    [&](Surface& s) { draw(s, context); });
}

std::string WaveformFigureExporter::pdfData(const ExportWindowContext& context) const {
    const WaveformFigureLayout l = layout(context);
    std::optional<std::string> bytes =
        renderPdf(l.canvasWidth, l.canvasHeight, {.title = title}, [&](Surface& s) { draw(s, context); });
    // A failed render reaches the caller as an exception and not as an empty string.
    if (!bytes) throw ImportError(ImportError::Code::signalReadFailed);
    return std::move(*bytes);
}

}  // namespace nevo::figures
