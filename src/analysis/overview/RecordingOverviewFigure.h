#pragma once

// The one-page figure of a Recording Overview, 1400 points wide, as PDF or PNG: a title, the
// method lines, an annotation-mark band, one heat-map row per summary row and per channel with
// names and frequency labels, "No data" labels over recording gaps, a time axis, a colour bar with
// its dB ticks (or a per-row caption) and a footer with the research notice, the data source and
// the montage. Always drawn in the light style on a white page.

#include <filesystem>
#include <string>
#include <vector>

#include "figures/FigureFiles.h"
#include "figures/RecordingOverviewImages.h"
#include "figures/RecordingOverviewPlot.h"
#include "model/analysis/RecordingOverviewRecords.h"

namespace nevo::figures {

// The method lines the figure's header and the overview page show.
std::vector<std::string> recordingOverviewMethodDescription(const RecordingOverviewAnalysis& analysis);

struct RecordingOverviewFigureRenderer {
    RecordingOverviewAnalysis analysis;
    std::string title;
    std::vector<RecordingOverviewMark> marks;  // in time order
    bool perRowScale = false;

    static constexpr double pageWidth = 1400;

    // Summary row height (200 up to two summary rows, 150 up to four, else 100), channel row
    // height (720 / channel rows within 14 ... 64, 0 without channel rows) and the page height.
    double summaryRowHeight() const;
    double channelRowHeight() const;
    double pageHeight() const;

    RecordingOverviewPlotLayout layout() const;
    // Draws the page (0, 0, 1400, pageHeight()).
    void draw(Surface& surface) const;

    // Renders and replaces `target` atomically: a PDF page (creator "EEG Nevoscan", title `title`)
    // or an opaque PNG at scale 2 (2800 pixels wide). A PNG that cannot be encoded is
    // ImportError::signalReadFailed and nothing is written; a failed write passes the file
    // layer's error on, leaving an earlier file in place.
    void write(FigureFormat format, const std::filesystem::path& target) const;
};

}  // namespace nevo::figures
