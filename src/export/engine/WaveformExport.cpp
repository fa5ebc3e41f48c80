#include "export/engine/WaveformExport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/AnalysisDataSources.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/ExportColours.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ViewStateTexts.h"
#include "figures/FigureFiles.h"
#include "model/common/ModelTexts.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/VoltageUnits.h"
#include "signal/TraceEnvelope.h"

namespace nevo {

using figures::Colour;
using figures::Font;
using figures::FontWeight;
using figures::Path;
using figures::Point;
using figures::Rect;
using figures::StrokeStyle;
using figures::Surface;
using C = ResearchExportEngine::LightColours;

namespace {

// The byte length of the first `n` code points of UTF-8 text.
std::size_t codePointPrefixBytes(const std::string& text, std::size_t n) {
    std::size_t i = 0;
    while (i < text.size() && n > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --n;
    }
    return i;
}

std::size_t codePointCount(const std::string& text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Text in a box: its lines ("\n" breaks them) wrapped to the width, as many as fit the height,
// the last one cut at its tail when some were left out.
void drawTextBox(Surface& s, const std::string& text, const Rect& box, const Font& font,
                 const Colour& colour) {
    const double lineHeight = s.metrics(font).lineHeight;
    // Its lines (a line at least) keep within a few points of the box: where the surface cannot
    // show that (a band of the page), they are not even laid out.
    if (s.outside({box.x - 8, box.y - 8, box.width + 16, std::max(box.height, lineHeight) + 16})) return;
    std::vector<std::string> lines = s.wrapLines(text, box.width, font);
    const auto fitting = static_cast<std::size_t>(std::max(1.0, std::floor(box.height / lineHeight + 1e-9)));
    if (lines.size() > fitting) {
        lines.resize(fitting);
        lines.back() =
            ResearchExportEngine::truncatedToWidth(s, lines.back() + "\xE2\x80\xA6", box.width, font);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        s.drawText(ResearchExportEngine::truncatedToWidth(s, lines[i], box.width, font),
                   {box.x, box.y + static_cast<double>(i) * lineHeight}, font, colour);
}

// The PNG of the figure is drawn at two pixels per point: one envelope column per pixel.
constexpr double kEnvelopeColumnsPerPoint = 2;
// More columns than any figure has pixels: a row wider than this is not drawn.
constexpr double kMaximumEnvelopeColumns = 1 << 20;

double clampedUnit(double v) {
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

namespace ResearchExportEngine {

double WaveformFigureLayout::canvasHeight(std::size_t traceCount) const {
    return std::max(static_cast<double>(traceCount) * rowHeight + firstRowTop + bottomMargin, minimumHeight);
}

void renderInLightAppearance(const std::function<void(Surface&)>& draw, Surface& surface) {
    draw(surface);
}

std::vector<std::string> waveformInformationLines(const Recording& recording,
                                                  const ExportWindowContext& context) {
    std::string channels;
    for (std::size_t i = 0; i < context.traces.size(); ++i)
        channels += (i ? ", " : "") + context.traces[i].label;
    const double s = context.startTime;
    const double d = context.duration;
    return {
        "Anonymised ID: " + recording.anonymizedRecordingId,
        "Channels: " + channels,
        "Window: " + numbers::fixed(s, 2) + "-" + numbers::fixed(s + d, 2) + " s (" + durationSummaryText(d) +
            ")",
        "Sample rate: " + sampleRateSummaryText(context.traces),
        "Processing: " + viewStateNote(recording, context),
        "Polarity: " + polarityText(context.polarity) + " (drawing only; samples keep their sign)",
        "Display contracts: viewer-amplitude-units-v2; viewer-actual-sample-time-v2. Actual sample times in "
        "the "
        "requested half-open viewport.",
    };
}

std::string waveformRowLabel(const SignalTrace& trace, const ExportWindowContext& context) {
    if (microvoltScale(trace.unit))
        return trace.label + "\n" + trace.unit + "\n" +
               (context.autoFit ? "Auto-fit | no shared scale" : "Calibrated voltage");
    return trace.label + "\nUncalibrated | shape only\n" + unitDescription(trace.unit);
}

std::pair<double, std::vector<double>> timeAxisTickOffsets(double windowStart, double windowDuration) {
    std::vector<double> offsets;
    if (!(windowDuration > 0) || !std::isfinite(windowDuration) || !std::isfinite(windowStart))
        return {1, offsets};
    const double d = windowDuration;
    const double step = d < 7.5    ? 1
                        : d < 12.5 ? 2
                        : d < 22.5 ? 3
                        : d < 45   ? 5
                        : d < 90   ? 10
                        : d < 180  ? 20
                                   : 60;
    for (double t = std::ceil(windowStart / step) * step;
         t <= windowStart + d + 1e-6 && offsets.size() < 10000; t += step)
        offsets.push_back(std::clamp(t - windowStart, 0.0, d));
    return {step, offsets};
}

void drawAnnotationOverlays(Surface& s, const std::vector<WaveformAnnotationOverlay>& overlays,
                            const Rect& plot, double windowStart, double windowDuration) {
    if (!(windowDuration > 0) || overlays.empty()) return;
    auto x = [&](double t) {
        return plot.minX() + plot.width * clampedUnit((t - windowStart) / windowDuration);
    };
    const StrokeStyle dashed{1, figures::LineCap::butt, figures::LineJoin::miter, {4, 5}, 0};
    for (const WaveformAnnotationOverlay& o : overlays) {
        const double x0 = x(o.onsetSeconds);
        if (o.durationSeconds && *o.durationSeconds > 0) {
            const double x1 = x(o.onsetSeconds + *o.durationSeconds);
            s.fillRect({x0, plot.minY(), std::max(x1 - x0, 2.0), plot.height},
                       C::systemPurple.withAlpha(0.08));
        }
        s.strokeLine({x0, plot.minY()}, {x0, plot.maxY()}, C::systemPurple.withAlpha(0.55), dashed);
    }
    const Font font{10, FontWeight::semibold};
    for (std::size_t i = 0; i < overlays.size() && i < 8; ++i) {
        const WaveformAnnotationOverlay& o = overlays[i];
        const double bx = std::min(plot.maxX() - 210, std::max(plot.minX() + 4, x(o.onsetSeconds) + 6));
        const double by = plot.minY() + 8 + static_cast<double>(i % 4) * 24;
        Path box;
        box.addRoundedRect({bx, by, 204, 18}, 9);
        s.fill(box, C::systemBackground.withAlpha(0.88));
        std::string text = o.text;
        if (codePointCount(text) > 48) text = text.substr(0, codePointPrefixBytes(text, 45)) + "...";
        s.drawText(truncatedToWidth(s, text, 204 - 16, font), {bx + 8, by + 2}, font, C::systemPurple);
    }
}

void drawTimeGrid(Surface& s, const Rect& row, double windowStart, double windowDuration) {
    const auto [step, offsets] = timeAxisTickOffsets(windowStart, windowDuration);
    (void)step;
    if (offsets.empty() || !(windowDuration > 0)) return;
    const StrokeStyle dashed{0.7, figures::LineCap::butt, figures::LineJoin::miter, {4, 5}, 0};
    for (const double offset : offsets) {
        const double x = row.minX() + offset / windowDuration * row.width;
        s.strokeLine({x, row.minY()}, {x, row.maxY()}, C::secondaryLabel.withAlpha(0.22), dashed);
    }
}

Path tracePath(const SignalTrace& trace, const ExportWindowContext& context, const Rect& row) {
    Path path;
    if (trace.samples.size() < 2) return path;
    const double S = context.startTime;
    const double D = context.duration;
    if (!(D > 0) || !std::isfinite(D) || !std::isfinite(S) || !std::isfinite(S + D)) return path;
    const double columnCount = std::ceil(kEnvelopeColumnsPerPoint * row.width);
    if (!(columnCount >= 1 && columnCount <= kMaximumEnvelopeColumns)) return path;
    const int columns = static_cast<int>(columnCount);
    // Each row by the viewer's rule: calibrated, 100 µV spans 0.44 of the row; fitted (auto-fit or
    // a unit that is not a voltage), the samples are centred on the row and half their range
    // reaches 0.42 of it; a trace may run into its neighbours by up to one row, at most 80 points.
    const double overflow = waveformRowOverflow(row.height);
    TraceVerticalScale::Row vertical;
    vertical.gain = context.gain;
    vertical.amplitudeScale = context.amplitudeScale;
    vertical.autoFit = context.autoFit;
    vertical.calibratedHalfHeightPoints = 0.44 * row.height;
    vertical.polarity = context.polarity;
    vertical.canvasHeight = row.height + 2 * overflow;
    vertical.inset = overflow;
    const TraceVerticalScale scale = TraceVerticalScale::forRow(trace, vertical);
    const double canvasTop = row.minY() - overflow;
    const auto y = [&](double v) { return canvasTop + scale.y(v); };
    const auto x = [&](double column) { return row.minX() + column / columnCount * row.width; };

    // The samples binned into the pixel columns of the figure: a window with fewer samples than
    // columns keeps every sample as a point, a denser one each column's first, lowest, highest and
    // last value, so the path grows with the figure's pixels, never with the window's length, and
    // a one-sample spike still reaches its height. Runs break at gaps and non-finite samples.
    TraceEnvelopeBuilder builder;
    const TraceEnvelope& envelope = builder.build(trace, S, D, columns);
    path.reserve(envelope.form == TraceEnvelope::Form::polyline ? envelope.samples.size()
                                                                : 4 * envelope.columns.size());
    for (std::size_t r = 0; r < envelope.runCount(); ++r) {
        const std::size_t begin = envelope.runStarts[r];
        const std::size_t end = envelope.runEnd(r);
        bool first = true;
        const auto add = [&](const Point& p) {
            if (first)
                path.moveTo(p);
            else
                path.lineTo(p);
            first = false;
        };
        for (std::size_t i = begin; i < end; ++i) {
            if (envelope.form == TraceEnvelope::Form::polyline) {
                const TraceEnvelopeSample& sample = envelope.samples[i];
                add({x(sample.x), y(sample.value)});
                continue;
            }
            const TraceEnvelopeColumn& c = envelope.columns[i];
            const double at = x(c.column + 0.5);
            add({at, y(c.first)});
            add({at, y(c.minimum)});
            add({at, y(c.maximum)});
            add({at, y(c.last)});
        }
    }
    return path;
}

double waveformRowOverflow(double rowHeight) {
    return std::clamp(rowHeight, 0.0, 80.0);
}

void drawTimeLabels(Surface& s, const Rect& plot, double windowStart, double windowDuration) {
    const auto [step, offsets] = timeAxisTickOffsets(windowStart, windowDuration);
    if (offsets.empty() || !(windowDuration > 0)) return;
    (void)step;
    const Font font{11};
    // The labels keep to the plot's width, a line under it.
    if (s.outside({plot.minX() - 8, plot.maxY() + 4, plot.width + 16, s.metrics(font).lineHeight + 16}))
        return;
    // The ticks fall on whole seconds (steps of 1 s and more): clock texts, as the viewer's.
    for (const double offset : offsets) {
        const std::string text = clockText(windowStart + offset);
        const double width = s.measure(text, font).width;
        const double x = std::clamp(plot.minX() + offset / windowDuration * plot.width - width / 2,
                                    plot.minX(), plot.maxX() - width);
        s.drawText(text, {x, plot.maxY() + 12}, font, C::secondaryLabel);
    }
}

void drawTrace(Surface& s, const SignalTrace& trace, const ExportWindowContext& context, const Rect& row) {
    s.strokeRoundLines(tracePath(trace, context, row), C::systemBlue, 1.4);
}

void drawCentreLine(Surface& s, const Rect& row) {
    s.strokeLine({row.midX(), row.minY()}, {row.midX(), row.maxY()}, C::systemRed.withAlpha(0.45), {1});
}

namespace {

// The plot rectangle of row i: its frame inset by 8 points.
Rect waveformPlotRect(const WaveformFigureLayout& l, std::size_t i) {
    const double y = l.firstRowTop + l.rowHeight * static_cast<double>(i);
    return Rect{l.labelColumnWidth + 8, y + 8, l.canvasWidth - l.labelColumnWidth - 24 - 16,
                l.rowHeight - 16};
}

}  // namespace

WaveformTracePaths::WaveformTracePaths(const ExportWindowContext& context, const WaveformFigureLayout& layout)
    : context_(context), layout_(layout), made_(context.traces.size()), paths_(context.traces.size()) {}

const Path& WaveformTracePaths::path(std::size_t trace) const {
    std::call_once(made_[trace], [&] {
        paths_[trace] = tracePath(context_.traces[trace], context_, waveformPlotRect(layout_, trace));
    });
    return paths_[trace];
}

void drawWaveformFigure(Surface& s, const Recording& recording, const ExportWindowContext& context,
                        const WaveformFigureLayout& l, const WaveformTracePaths* paths) {
    const double W = l.canvasWidth;
    const std::size_t n = context.traces.size();
    s.fillRect({0, 0, W, l.canvasHeight(n)}, C::systemBackground);
    const Font title{20, FontWeight::bold};
    if (!s.outside({16, 10, W - 32, s.metrics(title).lineHeight + 16}))
        s.drawText(
            truncatedToWidth(s, recordingAnalysisLabel(recording) + " - " + clockText(context.startTime),
                             W - 48, title),
            {24, 18}, title, C::label);
    drawTextBox(s, std::string(researchDisclaimer), {24, 48, W - 48, 34}, Font{13}, C::secondaryLabel);
    std::string info;
    for (const std::string& line : waveformInformationLines(recording, context))
        info += (info.empty() ? "" : "\n") + line;
    drawTextBox(s, info, {24, 86, W - 48, 144}, Font{12}, C::secondaryLabel);
    const auto plotOf = [&](std::size_t i) { return waveformPlotRect(l, i); };
    for (std::size_t i = 0; i < n; ++i) {
        const double y = l.firstRowTop + l.rowHeight * static_cast<double>(i);
        const Rect label{24, y + 8, l.labelColumnWidth - 36, l.rowHeight - 16};
        // Its glyphs stay within a few points of the box.
        if (!s.outside({label.x - 8, label.y - 8, label.width + 16, label.height + 16}))
            drawTextBox(s, waveformRowLabel(context.traces[i], context), label, Font{13}, C::label);
        Path frame;
        frame.addRect({l.labelColumnWidth, y, W - l.labelColumnWidth - 24, l.rowHeight});
        s.stroke(frame, C::separator, {1});
        drawTimeGrid(s, plotOf(i), context.startTime, context.duration);
    }
    // The traces after every row's frame and grid: a wave that runs into the next row (as on
    // screen) lies over it, and none leaves the rows' area.
    if (n > 0) {
        s.save();
        s.clip({l.labelColumnWidth, l.firstRowTop, W - l.labelColumnWidth - 24,
                static_cast<double>(n) * l.rowHeight});
        for (std::size_t i = 0; i < n; ++i) {
            const Rect plot = plotOf(i);
            // A trace keeps to its row and the allowance either side of it: where the surface
            // cannot show that (a band of the page), its path is not even made.
            const double overflow = waveformRowOverflow(plot.height);
            if (!s.outside({plot.x - 2, plot.minY() - overflow - 2, plot.width + 4,
                            plot.height + 2 * overflow + 4})) {
                if (paths)
                    s.strokeRoundLines(paths->path(i), C::systemBlue, 1.4);
                else
                    drawTrace(s, context.traces[i], context, plot);
            }
            drawCentreLine(s, plot);
        }
        s.restore();
        drawTimeLabels(s, plotOf(n - 1), context.startTime, context.duration);
    }
    drawAnnotationOverlays(s, context.annotationOverlays,
                           {l.labelColumnWidth + 8, l.firstRowTop, W - l.labelColumnWidth - 24 - 16,
                            static_cast<double>(n) * l.rowHeight},
                           context.startTime, context.duration);
}

Path panelLinePath(const std::vector<PreprocessingFigureContract::Point>& points,
                   const PreprocessingFigureContract::Panel& panel, const Rect& rect) {
    Path path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point p{
            rect.minX() + (points[i].x - panel.xLower) / (panel.xUpper - panel.xLower) * rect.width,
            rect.maxY() - (points[i].y - panel.yLower) / (panel.yUpper - panel.yLower) * rect.height};
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

figures::WaveformFigureExporter printableWaveformExporter(const Recording& recording,
                                                          const ExportWindowContext& context) {
    figures::WaveformFigureExporter exporter;
    exporter.title = recordingAnalysisLabel(recording) + " | " + clockText(context.startTime) +
                     "\xE2\x80\x93" + clockText(context.startTime + context.duration);
    std::string note;
    for (const std::string& line : waveformFigureNote(recording, context))
        note += (note.empty() ? "" : " | ") + line;
    exporter.footer = note;
    exporter.brandName = std::string(productName);
    return exporter;
}

std::string printableWaveformFigure(const Recording& recording, const ExportWindowContext& context) {
    return printableWaveformExporter(recording, context).pdfData(context);
}

std::optional<std::string> waveformPNGData(const Recording& recording, const ExportWindowContext& context) {
    const WaveformFigureLayout layout;
    const double height = layout.canvasHeight(context.traces.size());
    // Drawn in bands side by side: the drawing only reads the window, and each trace's path is
    // made once for all the bands its row reaches.
    const WaveformTracePaths paths(context, layout);
    return figures::renderOpaquePngInBands(
        layout.canvasWidth, height, figures::pngScale(layout.canvasWidth, height, 2), [&](Surface& s) {
            renderInLightAppearance(
                [&](Surface& light) { drawWaveformFigure(light, recording, context, layout, &paths); }, s);
        });
}

ResearchExportArtifact exportWaveformPNG(const Recording& recording, const ExportWindowContext& context) {
    const std::optional<std::string> png = waveformPNGData(recording, context);
    const auto url = exportFileURL(recording, "waveform-window", "png");
    if (!png) throw ImportError(ImportError::Code::signalReadFailed);
    files::writeAtomically(url, *png);
    return ResearchExportArtifact::make("Current Waveform PNG", url);
}

}  // namespace ResearchExportEngine

}  // namespace nevo
