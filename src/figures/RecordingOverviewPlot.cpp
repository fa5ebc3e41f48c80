/*
 * Places and draws what surrounds the heat maps of a Recording Overview: gap labels, time labels
 * and the annotation band, along with the tick values of both axes. The painters turn seconds into
 * points through x(), so plotRect, startTime and duration must be set before they run. Each text
 * is measured first and left out where it lacks room. Styles and panel sizes are constants built
 * on first use and handed out by reference.
 */
#include "figures/RecordingOverviewPlot.h"

#include <cmath>
#include <limits>
#include <string>

#include "model/common/ModelTexts.h"

namespace nevo::figures {

// Times outside the span are not clamped and land outside plotRect. With a plot 400 wide from 100
// and 200 s from time 0, t = 50 gives 200.
double RecordingOverviewPlotLayout::x(double t) const {
    if (!(duration > 0)) return plotRect.minX();
    return plotRect.minX() + plotRect.width * (t - startTime) / duration;
}

void RecordingOverviewPlotLayout::drawGapLabels(Surface& surface, const std::vector<RecordingGap>& gaps,
                                                const Colour& colour) const {
    const Font font{10, FontWeight::semibold};
    for (const RecordingGap& gap : gaps) {
        const double x0 = x(gap.startSeconds);
        const double x1 = x(gap.startSeconds + gap.durationSeconds);
        const std::string text = "No data, " + formatGapDuration(gap.durationSeconds);
        const double w = surface.measure(text, font).width;
        // The 6 points leave at least 3 on either side of the centred text. Without a positive
        // duration x0 equals x1, so no label fits.
        if (w + 6 <= x1 - x0) surface.drawText(text, {(x0 + x1 - w) / 2, plotRect.minY() + 4}, font, colour);
    }
}

void RecordingOverviewPlotLayout::drawTimeLabels(Surface& surface, const Colour& colour) const {
    // DejaVu Sans has digits of one width, as a monospaced-digit face would.
    const Font font{10, FontWeight::regular};
    const double wEnd = surface.measure(clockText(startTime + duration), font).width;
    // Estimates how many labels fit, taking the end time's label as typical: a plot 600 wide and a
    // label of 40 give 600 / 70, so 8 steps.
    const double fit = plotRect.width / (wEnd * 1.5 + 10);
    std::int64_t n = 2;
    // The cap at 1e9 keeps the cast within the integer's range; an infinite or NaN fit leaves n at
    // 2.
    if (std::isfinite(fit) && fit > 2) n = static_cast<std::int64_t>(std::min(fit, 1e9));
    double previousEnd = std::numeric_limits<double>::lowest();
    for (double t : timeAxisTicks(n, startTime, duration)) {
        const std::string label = clockText(t);
        const double w = surface.measure(label, font).width;
        // A label near an edge is shifted inside the plot, so it may sit off its tick's centre;
        // the spacing test below uses the shifted place.
        double lx = std::max(x(t) - w / 2, plotRect.minX());
        lx = std::min(lx, plotRect.maxX() - w);
        if (lx >= previousEnd + 6) {
            surface.drawText(label, {lx, timeAxis.minY() + 1}, font, colour);
            previousEnd = lx + w;
        }
    }
}

void RecordingOverviewPlotLayout::drawMarkBand(Surface& surface,
                                               const std::vector<RecordingOverviewMark>& marks,
                                               bool showsTexts, const Colour& colour,
                                               const Rect& band) const {
    Path background;
    background.addRoundedRect(band, 3);
    surface.fill(background, colour.withAlpha(colour.alpha * 0.08));
    std::vector<double> xs;
    xs.reserve(marks.size());
    // Positions are gathered first because the room for a text ends at the next mark, so marks
    // must come in time order, as recordingOverviewMarks returns them.
    for (const RecordingOverviewMark& mark : marks) xs.push_back(x(mark.onsetSeconds));
    const Font font{10, FontWeight::semibold};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        Path bar;
        bar.addRoundedRect({xs[i] - 1, band.minY() + 3, 2, band.height - 6}, 1);
        surface.fill(bar, colour);
        if (!showsTexts) continue;
        // With marks at 100 and 160, text starts at 105 and must end by 156, so it may be 51 wide.
        // The last mark has the room up to the band's edge.
        const double right = i + 1 < marks.size() ? xs[i + 1] - 4 : band.maxX();
        const TextSize size = surface.measure(marks[i].text, font);
        if (right >= xs[i] + 5 + size.width)
            surface.drawText(marks[i].text, {xs[i] + 5, band.midY() - size.height / 2}, font, colour);
    }
}

const RecordingOverviewPlotStyle& RecordingOverviewPlotStyle::light() {
    // Values go by position and must follow the field order: ink, muted, noData, mark, cursor.
    static const RecordingOverviewPlotStyle style{
        Colour::grey(0.07), Colour::grey(0.42), Colour::grey(0.90), {0.49, 0.23, 0.93, 1}, Colour::white()};
    return style;
}

const RecordingOverviewPlotStyle& RecordingOverviewPlotStyle::dark() {
    static const RecordingOverviewPlotStyle style{
        Colour::grey(0.95), Colour::grey(0.64), Colour::grey(0.24), {0.72, 0.56, 1.00, 1}, Colour::white()};
    return style;
}

const RecordingOverviewPanelMetrics& RecordingOverviewPanelMetrics::landscape() {
    // Also filled by position: 246.0 is colourBarLength and true is showsMarkLabels. A field
    // inserted in the struct shifts the values after it.
    static const RecordingOverviewPanelMetrics metrics{96, 22, 66, 50, 26, 3, 2, 6, 14, 246.0, true};
    return metrics;
}

const RecordingOverviewPanelMetrics& RecordingOverviewPanelMetrics::portrait() {
    static const RecordingOverviewPanelMetrics metrics{78, 14, 48, 41, 26, 3, 2, 6, 14, std::nullopt, false};
    return metrics;
}

std::vector<double> frequencyAxisTicks(double start, double end, double minimumFraction) {
    std::vector<double> ticks{start};
    if (!(start < end)) return ticks;
    // From 0.5 to 30 with a fraction of 0.08 the gap is 2.36: 1 and 2 lie too close to the start,
    // so the ticks are 0.5, 5, 10, 20 and 30.
    const double gap = (end - start) * std::max(minimumFraction, 0.08);
    for (double v :
         {1.0,   2.0,   5.0,   10.0,  20.0,  30.0,   40.0,   50.0,   60.0,   80.0,   100.0,  150.0, 200.0,
          300.0, 400.0, 500.0, 600.0, 800.0, 1000.0, 1500.0, 2000.0, 3000.0, 4000.0, 5000.0, 8000.0}) {
        // Distance is taken from the last accepted tick, not the last candidate, which is why the
        // list must ascend.
        if (start + 0.000000001 < v && v < end - 0.000000001 && gap <= end - v && gap <= v - ticks.back())
            ticks.push_back(v);
    }
    ticks.push_back(end);
    return ticks;
}

std::vector<double> timeAxisTicks(std::int64_t maximumSteps, double start, double duration) {
    std::vector<double> ticks;
    if (!(duration > 0) || !std::isfinite(start) || !std::isfinite(duration)) return ticks;
    const double limit = static_cast<double>(std::max<std::int64_t>(maximumSteps, 1));
    // Two days in seconds, kept when no smaller step fits. Eight hours with a limit of 6 fails at
    // 3600 (8 steps) and takes 7200 (4 steps).
    double step = 172800;
    for (double s : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1800.0, 3600.0,
                     7200.0, 10800.0, 21600.0, 43200.0, 86400.0})
        if (duration / s <= limit) {
            step = s;
            break;
        }
    return steppedValues(step, start, start + duration);
}

}  // namespace nevo::figures
