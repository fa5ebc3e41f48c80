#pragma once

// The ICA steps and the component review as numbers and states: where the bad-stretch timeline
// puts its marks, what each step card shows, the detail's tier and the review's widths, the
// component list's grid columns, the line plot's thinned path, the spectrum in decibels, the time
// course's length and the before/after rows of the channels the ticked components touch most.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "electrodes/ScalpSphericalLayout.h"
#include "figures/Surface.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ICADecomposition.h"
#include "prepare/PrepareICATexts.h"

namespace nevo::prepare {

// ---- bad-stretch timeline ----

struct ICATimelineMark {
    double x = 0;
    double width = 0;

    bool operator==(const ICATimelineMark&) const = default;
};

// One mark per stretch on a track `trackWidth` wide showing [start, start + duration]: at least 3
// wide, a start before the range drawn from the leading edge, one at or past its end as the last
// 3, and nothing past the trailing edge. A track narrower than 3 puts every mark at 0.
std::vector<ICATimelineMark> badStretchTimelineMarks(const std::vector<BadStretch>& stretches, double start,
                                                     double duration, double trackWidth);

// ---- step cards ----

// Step 1 and step 2 share a shape: a status line, a button title, whether it is prominent and
// enabled, and the extra lines below.
struct ICAStepCardState {
    std::string statusLine;
    std::string buttonTitle;
    bool buttonProminent = false;
    bool buttonEnabled = true;
    bool titleBesideStatus = false;  // a result exists: the title sits above the status in one column
    std::optional<std::string> waitingLine;
    bool showsTimeline = false;            // step 1: stretches found and the search is done
    bool showsAddButton = false;           // step 1: the exclusion control is the button
    bool showsExcludedLabel = false;       // step 1: every stretch lies in an Excluded Window
    std::optional<std::string> staleLine;  // step 1
    std::vector<ICAFitNote> notes;         // step 2: shown only while no fit runs

    bool operator==(const ICAStepCardState&) const = default;
};

struct BadStretchStepInputs {
    std::optional<std::string> line;
    std::size_t stretchCount = 0;
    bool allExcluded = false;
    bool isStale = false;
    bool isRunning = false;
    std::optional<std::string> runningLine;
    std::optional<std::string> waitingFor;
};
ICAStepCardState badStretchStepState(const BadStretchStepInputs& in);

struct RunICAStepInputs {
    std::optional<std::string> fitLine;
    std::vector<ICAFitNote> notes;
    bool isRunning = false;
    std::optional<std::string> runningLine;
    std::optional<std::string> waitingFor;
};
ICAStepCardState runICAStepState(const RunICAStepInputs& in);

inline constexpr std::string_view kBadStretchWaitsForICA =
    "Waits for ICA to finish: the fit leaves out the stretches it started with.";
inline constexpr std::string_view kICAWaitsForBadStretches =
    "Waits for Find Bad Stretches to finish, so that the fit leaves out what it finds.";
inline constexpr std::string_view kBadStretchStaleLine =
    "The bad channels changed since this search; Find Again leaves out the new ones.";

// Every stretch lies inside one of the windows (start, duration), with a tolerance of 1e-6 s;
// false with no stretch or no window.
bool allStretchesExcluded(const std::vector<BadStretch>& stretches,
                          const std::vector<std::pair<double, double>>& windows);

// ---- review geometry ----

enum class ICADetailTier { wide, medium, narrow };
// wide from 726, medium from 486, narrow below.
ICADetailTier icaDetailTier(double width);
// The head's side in the detail: 150 wide, else 132.
double icaDetailHeadSize(ICADetailTier tier);

struct ICAReviewLayout {
    double width = 0;  // w: the figures column's content width, 0 … 2400
    bool sideBySide = false;
    double listHeight = 240;  // 520 beside the detail
    double listWidth = 0;     // 214 beside the detail, else the whole width
    ICADetailTier tier = ICADetailTier::narrow;

    bool operator==(const ICAReviewLayout&) const = default;
};
// From the page width W: the list beside the detail from w = 790 (list 214 × 520, the detail the
// rest), else the list 240 high above it; the grid always above the detail at the whole width.
ICAReviewLayout icaReviewLayout(double pageWidth, bool showsGrid);
// The grid's cell width: the width split into ⌊(w + 8) / 120⌋ columns, at least one.
double icaGridCellWidth(double width);

// One row of the component list (and card of the grid).
struct ICAComponentRow {
    std::int64_t index = 0;
    std::string name;  // "IC03"
    ICAComponentLabel label = ICAComponentLabel::brain;
    std::string shareText;  // "12.3%"
    bool isRemoved = false;
    bool isSelected = false;

    bool operator==(const ICAComponentRow&) const = default;
};
// The rows in index order (largest share first); none for a decomposition without components.
std::vector<ICAComponentRow> icaComponentRows(const ICADecomposition& decomposition,
                                              const std::set<std::int64_t>& removed, std::int64_t selected);
// "12 | by share of the signal | ticked: removed".
std::string icaReviewCountLine(const ICADecomposition& decomposition);

// The selection clamped into 0 … n − 1; 0 for no components.
std::int64_t icaClampedSelection(std::int64_t selected, std::size_t componentCount);

// ---- component head ----

// A point on a drawing, in points, y down.
struct ICAPlotPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ICAPlotPoint&) const = default;
};

// The head of a component on w × h: the kit's head geometry (radius 0.42 × the shorter side), the
// ears and nose and the thicker outline only above 40 points wide, and one dot per electrode at
// its head-picture place (those of the lower hemisphere fall outside the disc and are kept).
struct ICAHeadPlan {
    double centreX = 0;
    double centreY = 0;
    double radius = 0;
    bool drawsEarsAndNose = false;
    double outlineWidth = 0.8;
    std::vector<ICAPlotPoint> dots;
};
ICAHeadPlan icaComponentHeadPlan(double w, double h,
                                 const std::vector<ScalpSphericalLayout::Point>& electrodes);

// The head as a square figure drawn at its width: the ears and nose (above 40 points), the disc in
// the head fill, the component's map clipped to the disc, the outline, then the electrode dots at
// 80 % opacity, sized as every head map sizes them (a twentieth of the radius across, less on a
// dense cap). A head without a map is the plain disc.
struct ICAComponentHeadFigure {
    std::shared_ptr<const figures::Image> image;
    std::vector<ScalpSphericalLayout::Point> electrodes;

    double height(figures::Surface&, double width) const { return width; }
    void draw(figures::Surface& surface, double width, bool dark) const;
};

// ---- line plot ----

// The points of a line plot of `values` on w × h: nothing for fewer than 2 values or w ≤ 2; from
// more than 2⌊w⌋ values the first, largest, smallest and last of each pixel column, else one point
// per value. Non-finite values are left out of the fitted range and break the line: each run of
// the result is one stroke.
struct ICAPlotRange {
    double lower = 0;
    double upper = 1;
};
std::vector<std::vector<ICAPlotPoint>> icaLinePlotStrokes(std::span<const double> values, double w, double h,
                                                          std::optional<ICAPlotRange> range = std::nullopt);

// The spectrum in decibels: every log10 power times 10.
std::vector<double> icaSpectrumDecibels(const std::optional<ICAComponentScores>& scores);
// The samples the time course shows: its first ⌊10 × rate⌋, or all of a shorter course.
std::size_t icaTimeCourseLength(std::size_t count, double sampleRate);

// ---- before/after rows ----

struct ICABeforeAfterRow {
    std::int64_t channel = 0;  // position in the decomposition's channels
    std::string label;
    std::vector<double> before;
    std::vector<double> after;
    double bound = 1e-9;  // the range is −bound … bound

    bool operator==(const ICABeforeAfterRow&) const = default;
};

// The (at most four) channels with the largest weight Σ over the ticked components of mixing², in
// channel order among equals. Ticked indexes past the components count for nothing.
std::vector<std::int64_t> icaMostAffectedChannels(const ICADecomposition& decomposition,
                                                  const std::set<std::int64_t>& ticked);

// The rows: none unless something is ticked, the matrices have their shapes and `channels` holds
// one stretch of at least 2 samples per channel of the decomposition. Rows run over the shortest
// stretch's length.
std::vector<ICABeforeAfterRow> icaBeforeAfterRows(const ICADecomposition& decomposition,
                                                  const std::set<std::int64_t>& ticked,
                                                  const std::vector<std::vector<float>>& channels);

// "No component is ticked: nothing changes." or "Reading the channels from the recording.".
std::string_view icaBeforeAfterWaitingText(const std::set<std::int64_t>& ticked);

}  // namespace nevo::prepare
