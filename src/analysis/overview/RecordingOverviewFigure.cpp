/*
 * Lays out and paints a Recording Overview as a single page and composes the method lines printed
 * at its top. Row heights follow from the number of summary and channel rows; the layout stacks
 * the rows downwards from a fixed top, and drawing takes its positions from that layout. The page
 * height is calculated separately from the same heights and gaps, so a change to the stacking has
 * to be made in both places. Nothing is stored between calls: each one works from the analysis as
 * it is at that moment.
 */
#include "analysis/overview/RecordingOverviewFigure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/overview/RecordingOverviewPlan.h"
#include "analysis/overview/RecordingOverviewTexts.h"
#include "model/common/ModelTexts.h"

namespace nevo::figures {

namespace {

// With a page width of 1400, the two gutters of 150 and 134 points leave 1116 points for the heat
// maps.
constexpr double kLabelGutter = 150;
constexpr double kTrailingGutter = 110 + 24;
// The mark band runs from 168 to 186, where the rows begin. The title and method text have to fit
// above it.
constexpr double kMarkBandTop = 168;
constexpr double kMarkBandHeight = 18;
constexpr double kRowsTop = kMarkBandTop + kMarkBandHeight;
constexpr double kSummaryGap = 8;
// Replaces the normal summary gap after the last summary row, setting the summaries apart from the
// channels.
constexpr double kLastSummaryGap = 26;
constexpr double kChannelGap = 2;
constexpr double kTimeAxisHeight = 38;
constexpr double kFooterHeight = 46;
constexpr double kPngScale = 2;

std::size_t summaryCount(const RecordingOverviewAnalysis& a) {
    return static_cast<std::size_t>(std::count_if(
        a.rows.begin(), a.rows.end(), [](const RecordingOverviewRow& r) { return r.isSummary(); }));
}

// Counts every row that is not a summary. The page height relies on this number, while the layout
// picks channel rows by their kind, so both must select the same rows.
std::size_t channelCount(const RecordingOverviewAnalysis& a) {
    return a.rows.size() - summaryCount(a);
}

}  // namespace

std::vector<std::string> recordingOverviewMethodDescription(const RecordingOverviewAnalysis& analysis) {
    const RecordingOverviewParameters& p = analysis.parameters;
    const std::size_t channels = channelCount(analysis);
    std::vector<std::string> lines;
    lines.push_back("Range " + clockText(p.startTime) + " to " + clockText(p.startTime + p.duration) + " (" +
                    formatGapDuration(p.duration) + "); " + compactDecimalText(p.sampleRate) + " Hz; " +
                    std::to_string(channels) + " channel" + (channels == 1 ? "" : "s"));
    // A rate of zero would divide by zero, so it reports 0 s. Otherwise 256 samples at 128 Hz give
    // 2 s.
    const double windowSeconds = p.sampleRate > 0 ? static_cast<double>(p.windowSamples) / p.sampleRate : 0;
    lines.push_back(std::to_string(analysis.columns.size()) + " columns of " +
                    compactDecimalText(p.columnSeconds) + " s, each the mean of up to " +
                    std::to_string(p.windowsPerFullColumn) + " Hann windows of " +
                    compactDecimalText(windowSeconds) + " s (" + std::to_string(p.windowSamples) +
                    " samples, 50% overlap); " + std::to_string(p.windowCount) + " windows in all");
    // An analysis without frequencies prints 0 for both limits, as `front()` and `back()` need a
    // non-empty list.
    const double first = analysis.frequencies.empty() ? 0 : analysis.frequencies.front();
    const double last = analysis.frequencies.empty() ? 0 : analysis.frequencies.back();
    lines.push_back(compactDecimalText(first) + " to " + compactDecimalText(last) + " Hz in steps of " +
                    compactDecimalText(p.frequencyResolution) + " Hz; colour " +
                    std::string(kRecordingOverviewColourScaleDefinition));
    lines.push_back("Rows: " + p.summaryRowsDefinition);
    if (!analysis.gaps.empty()) lines.push_back(recordingOverviewGapWarning(analysis.gaps));
    if (!p.leftOutChannels.empty()) {
        std::string joined;
        for (const std::string& text : p.leftOutChannels) joined += (joined.empty() ? "" : "; ") + text;
        lines.push_back("Left out: " + joined);
    }
    return lines;
}

double RecordingOverviewFigureRenderer::summaryRowHeight() const {
    const std::size_t d = summaryCount(analysis);
    return d <= 2 ? 200 : d <= 4 ? 150 : 100;
}

double RecordingOverviewFigureRenderer::channelRowHeight() const {
    const std::size_t c = channelCount(analysis);
    // Avoids dividing by zero; the page height multiplies this by a channel count of zero anyway.
    if (c == 0) return 0;
    // 20 channels get 36 points each. With 5 the quotient 144 is cut to 64, and with 100 the
    // quotient 7.2 is raised to 14, so the channel rows then exceed 720 points in total and the
    // page grows.
    return std::clamp(720.0 / static_cast<double>(c), 14.0, 64.0);
}

// Example with 3 summaries and 20 channels: summaries take (150 + 8) * 3 - 8 + 26 = 492 and
// channels (36 + 2) * 20 = 760. Adding 186 above, 38 for the time axis and 46 for the footer makes
// 1522.
double RecordingOverviewFigureRenderer::pageHeight() const {
    const double d = static_cast<double>(summaryCount(analysis));
    const double c = static_cast<double>(channelCount(analysis));
    const double summaries =
        d > 0 ? (summaryRowHeight() + kSummaryGap) * d - kSummaryGap + kLastSummaryGap : 0;
    return kRowsTop + summaries + (channelRowHeight() + kChannelGap) * c + kTimeAxisHeight + kFooterHeight;
}

// Two passes put all summary rows above the channel rows, whatever their order in the analysis.
// Each row keeps its index into `analysis.rows`, which drawing uses to find its label and pixels.
RecordingOverviewPlotLayout RecordingOverviewFigureRenderer::layout() const {
    std::vector<RecordingOverviewPlotLayout::RowSpec> specs;
    const double S = summaryRowHeight();
    const double C = channelRowHeight();
    for (std::size_t i = 0; i < analysis.rows.size(); ++i)
        if (analysis.isSummaryRow(i))
            specs.push_back({static_cast<std::int64_t>(i), S, kSummaryGap, true, true,
                             RecordingOverviewDisclosure::none});
    // Applies even when no channel row follows, just as in the page height.
    if (!specs.empty()) specs.back().gapAfter = kLastSummaryGap;
    for (std::size_t i = 0; i < analysis.rows.size(); ++i)
        if (analysis.rows[i].kind == RecordingOverviewRowKind::channel)
            specs.push_back({static_cast<std::int64_t>(i), C, kChannelGap, false, false,
                             RecordingOverviewDisclosure::none});

    RecordingOverviewPlotLayout l;
    const double width = std::max(pageWidth - kLabelGutter - kTrailingGutter, 1.0);
    l.markBand = {kLabelGutter, kMarkBandTop, width, kMarkBandHeight};
    double y = kRowsTop;
    // Each row starts where the previous one and its gap end, so `y` finishes below the last gap.
    for (const auto& rowSpec : specs) {
        l.rows.push_back({rowSpec.index,
                          {kLabelGutter, y, width, rowSpec.height},
                          {0, y, kLabelGutter, rowSpec.height},
                          rowSpec.isSummary,
                          rowSpec.showsFrequencyTicks,
                          rowSpec.disclosure});
        y += rowSpec.height + rowSpec.gapAfter;
    }
    // Includes the gap after the last row, and the time axis starts directly beneath it.
    l.plotRect = {kLabelGutter, kRowsTop, width, y - kRowsTop};
    l.timeAxis = {kLabelGutter, l.plotRect.maxY(), width, kTimeAxisHeight};
    l.trailingGutter = {l.plotRect.maxX(), kRowsTop, kTrailingGutter, l.plotRect.height};
    l.tickPlacement = RecordingOverviewTickPlacement::insideLeading;
    // The layout's time-to-x conversion works on this range, so marks and time ticks line up with
    // the heat maps.
    l.startTime = analysis.parameters.startTime;
    l.duration = analysis.parameters.duration;
    return l;
}

// Later steps paint over earlier ones: backgrounds and heat maps come first, then names and
// frequency labels, then gap labels and marks. Moving the heat maps further down would hide
// whatever lies on them.
void RecordingOverviewFigureRenderer::draw(Surface& s) const {
    const RecordingOverviewPlotStyle& style = RecordingOverviewPlotStyle::light();
    const double W = pageWidth;
    const double H = pageHeight();
    const RecordingOverviewPlotLayout l = layout();

    s.fillRect({0, 0, W, H}, Colour::white());
    s.drawText(title, {24, 18}, {20, FontWeight::semibold}, style.ink);

    std::string method;
    for (const std::string& line : recordingOverviewMethodDescription(analysis))
        method += (method.empty() ? "" : "\n") + line;
    // The box is 112 points high and ends at 162, six points above the mark band.
    s.drawWrappedText(method, {24, 50, W - 48, kMarkBandTop - 56}, {11, FontWeight::regular}, style.muted);

    for (const auto& row : l.rows) {
        // Painted before the heat map, so a row without pixels or without a valid image shows the
        // no-data colour.
        s.fillRect(row.rect, style.noData);
        const auto pixels = recordingOverviewRowPixels(analysis, row.index, perRowScale);
        if (pixels) {
            const Image image = pixels->image();
            if (image.valid()) s.drawImage(image, row.rect, false);
        }
    }

    for (const auto& row : l.rows) {
        const std::string& label = analysis.rows[static_cast<std::size_t>(row.index)].label;
        if (row.isSummary) {
            // Summary names may wrap, within a 40-point box centred on the row.
            s.drawWrappedText(label,
                              {row.labelRect.minX() + 8, row.rect.midY() - 20, row.labelRect.width - 18, 40},
                              {11, FontWeight::semibold}, style.ink);
        } else {
            // The text shrinks with the row: a height of 14 gives 8.4 points, while a height of 64
            // would give 38.4 and is held at 11.
            const Font font{std::clamp(0.6 * row.rect.height, 7.0, 11.0), FontWeight::medium};
            const TextSize size = s.measure(label, font);
            // Right-aligns the name to end 10 points before the plot. A name too wide for that
            // starts 8 points from the left edge and extends rightwards instead.
            const double x = std::max(row.labelRect.minX() + 8, row.rect.minX() - 10 - size.width);
            s.drawText(label, {x, row.rect.midY() - size.height / 2}, font, style.ink);
        }
    }

    // With fewer than two distinct frequencies, `hi - lo` would be zero and the tick positions
    // undefined.
    if (!analysis.frequencies.empty() && analysis.frequencies.front() < analysis.frequencies.back()) {
        const double lo = analysis.frequencies.front();
        const double hi = analysis.frequencies.back();
        const Font font{9, FontWeight::medium};
        const TextShadow shadow{Colour::black().withAlpha(0.85), 2, {}};
        for (const auto& row : l.rows) {
            if (!row.showsFrequencyTicks) continue;
            // The tick distance of 18 points is passed as a fraction of the row height, 0.09 for a
            // row of 200 points.
            for (double v : frequencyAxisTicks(lo, hi, 18 / std::max(row.rect.height, 1.0))) {
                const std::string text = compactDecimalText(v) + " Hz";
                const double h = s.measure(text, font).height;
                // Low frequencies lie at the bottom. For 1 to 41 Hz in a 200-point row, 11 Hz sits
                // 10 / 40 * 200 = 50 points above the lower edge; half the text height centres the
                // label there.
                double y = row.rect.maxY() - (v - lo) / (hi - lo) * row.rect.height - h / 2;
                // Keeps the labels of the lowest and highest ticks from spilling into neighbouring
                // rows.
                y = std::max(y, row.rect.minY());
                y = std::min(y, row.rect.maxY() - h);
                s.drawText(text, {row.rect.minX() + 4, y}, font, Colour::white(), shadow);
            }
        }
    }

    l.drawGapLabels(s, analysis.gaps, style.muted);

    for (const RecordingOverviewMark& mark : marks) {
        const double x = l.x(mark.onsetSeconds);
        // A mark is a solid line inside the band and continues as a fainter dashed one, so the
        // heat maps stay readable under it.
        s.strokeLine({x, l.markBand.minY() + 2}, {x, l.markBand.maxY()}, style.mark, {.width = 1.2});
        s.strokeLine({x, l.markBand.maxY()}, {x, l.plotRect.maxY()}, style.mark.withAlpha(0.55),
                     {.width = 0.5, .dash = {3, 3}});
    }

    const Font timeFont{10, FontWeight::regular};
    for (double t : timeAxisTicks(8, l.startTime, l.duration)) {
        const double x = l.x(t);
        s.strokeLine({x, l.timeAxis.minY()}, {x, l.timeAxis.minY() + 5}, style.muted, {.width = 0.8});
        const std::string label = clockText(t);
        const double w = s.measure(label, timeFont).width;
        // Centres the label on its tick but holds it within the plot's width, so the first and
        // last labels may sit off centre.
        double lx = std::max(x - w / 2, l.plotRect.minX());
        lx = std::min(lx, l.plotRect.minX() + l.plotRect.width - w);
        s.drawText(label, {lx, l.timeAxis.minY() + 8}, timeFont, style.muted);
    }

    // The bar follows the plot's height between 120 and 260 points, so it stays legible beside a
    // very low plot and does not stretch down a tall one.
    const Rect bar{l.plotRect.maxX() + 28, l.plotRect.minY(), 16,
                   std::clamp(l.plotRect.height, 120.0, 260.0)};
    drawOverviewColourBar(s, bar);
    const Font small{9, FontWeight::regular};
    // With a scale per row, one colour stands for different levels in different rows, so a caption
    // replaces the dB ticks.
    if (perRowScale) {
        s.drawText("each row:", {bar.maxX() + 4, bar.minY() - 2}, small, style.muted);
        s.drawText("own 5th to", {bar.maxX() + 4, bar.minY() + 10}, small, style.muted);
        s.drawText("95th pct", {bar.maxX() + 4, bar.minY() + 22}, small, style.muted);
    } else if (analysis.sharedLowerDB && analysis.sharedUpperDB &&
               *analysis.sharedLowerDB < *analysis.sharedUpperDB) {
        // This branch requires the lower limit to be below the upper one, which keeps the division
        // below away from zero. From -20 to 40 dB, a tick at 10 falls halfway up the bar.
        const double lo = *analysis.sharedLowerDB;
        const double hi = *analysis.sharedUpperDB;
        for (double v : colourScaleTicks(lo, hi)) {
            const double y = bar.maxY() - (v - lo) / (hi - lo) * bar.height;
            s.strokeLine({bar.maxX(), y}, {bar.maxX() + 4, y}, style.muted, {.width = 0.8});
            s.drawText(compactDecimalText(v), {bar.maxX() + 6, y - 6}, small, style.muted);
        }
    }
    s.drawText("dB re", {bar.minX() - 2, bar.maxY() + 6}, small, style.muted);
    s.drawText("1 µV²/Hz", {bar.minX() - 2, bar.maxY() + 18}, small, style.muted);

    const AnalysisDataSourceSnapshot& source = analysis.parameters.dataSource;
    const std::string sourceText = source.kind == AnalysisDataSourceKind::processed
                                       ? "Saved Preprocessing Run | " + source.label
                                       : std::string("Raw | Original Recording Data");
    const std::string footer =
        "EEG Nevoscan is for research, education, and signal inspection only. It is not a clinical "
        "diagnostic "
        "tool. " +
        sourceText + ", " + analysis.parameters.montageReferenceState + ".";
    // The text starts 14 points below the time axis, inside the 46 points the page height reserves
    // for it.
    s.drawWrappedText(footer, {24, H - 32, W - 48, 32}, small, style.muted);
}

// The page height given here and the one used while drawing come from the same function, so the
// painted page fills the file's page exactly.
void RecordingOverviewFigureRenderer::write(FigureFormat format, const std::filesystem::path& target) const {
    writeFigureFile(target, format, pageWidth, pageHeight(), kPngScale, {.title = title},
                    [&](Surface& s) { draw(s); });
}

}  // namespace nevo::figures
