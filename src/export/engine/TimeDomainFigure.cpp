/*
 * Lays out the one-page figure of a time-domain analysis: text at the top, the bar chart in the
 * middle and channel summaries below. Horizontal sizes follow the width W, while vertical
 * positions are fixed numbers, so a page of another height needs new ones. The canvas rectangle is
 * used for the background fill; the other positions count from the surface's origin.
 */
#include "export/engine/TimeDomainFigure.h"

#include <algorithm>

#include "base/Numbers.h"
#include "export/engine/AnalysisFigureRenderers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/ExportTextTables.h"

namespace nevo::ResearchExportEngine {

using figures::Font;
using figures::FontWeight;
using figures::Rect;
using colours = LightColours;

// Works on the screened parameters, not the raw ones. The end is start plus duration: a start of
// 10 and a duration of 5 print as "10.00-15.00 s".
std::string timeDomainWindowLine(const TimeDomainAnalysis& analysis) {
    const TimeDomainAnalysisParameters p = screenedParameters(analysis.parameters);
    std::string channels;
    for (std::size_t i = 0; i < p.selectedChannelLabels.size(); ++i)
        channels += (i ? ", " : "") + p.selectedChannelLabels[i];
    return "Window: " + numbers::fixed(p.startTime, 2) + "-" + numbers::fixed(p.startTime + p.duration, 2) +
           " s; channels: " + channels + "; processing: " + p.montageReferenceState + "; " +
           p.filterDownsampleState;
}

std::string timeDomainSummaryLine(const TimeDomainChannelMetrics& m) {
    return m.channelLabel + ": RMS " + generalNumber(m.rmsAmplitude, 4) + "; peak-to-peak " +
           generalNumber(m.peakToPeakAmplitude, 4) + "; variance " + generalNumber(m.variance, 4);
}

void drawTimeDomainFigure(figures::Surface& s, const TimeDomainAnalysis& analysis, const Rect& canvas,
                          double W) {
    s.fillRect(canvas, colours::systemBackground);
    drawTextInRect(s, "Time-Domain Signal Metrics", {28, 24, W - 56, 30}, Font{22, FontWeight::bold},
                   colours::label);
    drawTextInRect(s, "Anonymised ID: " + analysis.anonymizedRecordingId, {28, 58, W - 56, 22}, Font{13},
                   colours::secondaryLabel);
    drawTextInRect(s, analysis.disclaimer, {28, 82, W - 56, 38}, Font{12}, colours::secondaryLabel);
    drawTextInRect(s, timeDomainWindowLine(analysis), {28, 126, W - 56, 44}, Font{12},
                   colours::secondaryLabel);
    // With W at 1400 the chart spans x 96 to 1336 and y 230 to 660, which leaves the left margin
    // for the axis title at x 8.
    drawRMSBarChart(s, analysis.channelResults, {96, 230, W - 160, 430});
    drawTextInRect(s, "Channel", {W / 2 - 40, 686, 80, 18}, Font{12}, colours::secondaryLabel);
    drawTextInRect(s, "RMS amplitude", {8, 428, 84, 20}, Font{12}, colours::secondaryLabel);
    // Five lines at a pitch of 24 start at 728 and end at 824 + 22 = 846, inside the 880-point
    // page. Fewer channels give fewer lines.
    const std::size_t lines = std::min<std::size_t>(analysis.channelResults.size(), 5);
    for (std::size_t i = 0; i < lines; ++i)
        drawTextInRect(s, timeDomainSummaryLine(analysis.channelResults[i]),
                       {28, 728 + 24 * static_cast<double>(i), W - 56, 22}, Font{12}, colours::label);
}

}  // namespace nevo::ResearchExportEngine
