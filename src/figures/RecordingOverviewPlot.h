#pragma once

// The geometry and vocabulary every Recording Overview drawing shares, the exported figure and the
// on-screen panel alike: the laid-out rows, the light and dark styles, the panel's size constants,
// the frequency and time tick generators, and the painters of gap labels, time labels and the
// annotation band. Painters draw in points, y growing downwards.

#include <cstdint>
#include <optional>
#include <vector>

#include "figures/RecordingOverviewImages.h"
#include "figures/Surface.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::figures {

enum class RecordingOverviewTickPlacement {
    insideLeading,   // frequency labels inside the row at its left edge (the figure)
    trailingGutter,  // tick marks and labels in the gutter right of the row (the panel)
};

enum class RecordingOverviewDisclosure { none, collapsed, expanded };

struct RecordingOverviewPlotLayout {
    struct RowSpec {
        std::int64_t index = 0;  // into the analysis's rows
        double height = 0;
        double gapAfter = 0;
        bool isSummary = false;
        bool showsFrequencyTicks = false;
        RecordingOverviewDisclosure disclosure = RecordingOverviewDisclosure::none;

        bool operator==(const RowSpec&) const = default;
    };

    struct Row {
        std::int64_t index = 0;
        Rect rect;       // the heat map
        Rect labelRect;  // the row's name, left of rect
        bool isSummary = false;
        bool showsFrequencyTicks = false;
        RecordingOverviewDisclosure disclosure = RecordingOverviewDisclosure::none;

        bool operator==(const Row&) const = default;
    };

    Rect plotRect;  // all rows; its left edge is startTime, its width spans duration
    Rect markBand;
    Rect timeAxis;
    Rect trailingGutter;
    RecordingOverviewTickPlacement tickPlacement = RecordingOverviewTickPlacement::insideLeading;
    std::vector<Row> rows;
    double startTime = 0;
    double duration = 0;

    bool operator==(const RecordingOverviewPlotLayout&) const = default;

    // plotRect.minX + plotRect.width x (t - startTime) / duration; plotRect.minX when the duration
    // is not above 0.
    double x(double t) const;

    // "No data, <duration>" centred over each gap wide enough for it (text width + 6 points).
    void drawGapLabels(Surface& surface, const std::vector<RecordingGap>& gaps, const Colour& colour) const;
    // The panel's time labels (no tick marks), skipping a label that would crowd the previous one.
    void drawTimeLabels(Surface& surface, const Colour& colour) const;
    // The panel's annotation band: a faint rounded band, a bar per mark and, when asked and room
    // allows, each mark's text.
    void drawMarkBand(Surface& surface, const std::vector<RecordingOverviewMark>& marks, bool showsTexts,
                      const Colour& colour, const Rect& band) const;
};

struct RecordingOverviewPlotStyle {
    Colour ink;
    Colour muted;
    Colour noData;
    Colour mark;
    Colour cursor;

    bool operator==(const RecordingOverviewPlotStyle&) const = default;

    static const RecordingOverviewPlotStyle& light();
    static const RecordingOverviewPlotStyle& dark();
};

struct RecordingOverviewPanelMetrics {
    double labelGutter = 0;
    double nameInset = 0;
    double trailingGutter = 0;
    double summaryHeight = 0;
    double channelHeight = 0;
    double rowGap = 0;
    double channelGap = 0;
    double groupEndGap = 0;
    double axisHeight = 0;
    std::optional<double> colourBarLength;  // none: the plot width
    bool showsMarkLabels = false;

    bool operator==(const RecordingOverviewPanelMetrics&) const = default;

    static const RecordingOverviewPanelMetrics& landscape();
    static const RecordingOverviewPanelMetrics& portrait();
};

// Frequencies to label on a row from a to b: a first, b last (when a < b), and the round values
// between them that keep max(minimumFraction, 0.08) of the range from their neighbours and from b.
std::vector<double> frequencyAxisTicks(double start, double end, double minimumFraction);
// Round times over start ... start + duration with at most `maximumSteps` steps (a span beyond
// 8 x 2 days gets two-day steps regardless).
std::vector<double> timeAxisTicks(std::int64_t maximumSteps, double start, double duration);

}  // namespace nevo::figures
