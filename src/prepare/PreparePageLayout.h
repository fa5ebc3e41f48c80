#pragma once

// The arrangement of the wide Prepare Signal page as one function of the measured size of its
// two-column area: whether the columns stand side by side, the width left to the figures, the
// figure height, the pair and map rows of the bad-channel review, the review map's size, which
// form the action bar and the window fields take, and how the status line stands. Sizes are in
// points; text widths come from an injected measurer, so screen and tests do the same sums.
// The rules follow the formulas, never a measured column: several are not monotonic in the
// width (the side column appears at 660 points and takes room from the figures).

#include <optional>
#include <string>

#include "kit/KitControlMetrics.h"

namespace nevo::prepare {

using kit::TextMeasurer;

struct PageSize {
    double width = 0;  // 0 x 0 until measured
    double height = 0;
    bool operator==(const PageSize&) const = default;
};

inline constexpr double kStepsColumnWidth = 322;  // without its two 16-point margins
inline constexpr double kSideBySideMinimumWidth = 660;
inline constexpr double kFiguresMaximumWidth = 2400;
inline constexpr double kPageMargin = 16;

// The frame's title bar is narrow only once measured and below 480 points.
bool panelFrameIsNarrow(double frameWidth);

// The width left to the figures (R): absent before the page is measured and when nothing is left.
std::optional<double> figuresContentWidth(double pageWidth);
// The figure pairs (the bad-channel map row) stand in a row from R = 540 on.
bool figurePairsInRow(double pageWidth);
// The suggestions card stands beside the review map when the map keeps at least 200 points.
bool suggestionsBesideMap(double pageWidth);
// The size of the review map: 120 ... 300, 300 before the page is measured.
double reviewMapSize(double pageWidth);
// The figures column is too narrow for the full suggestions card below 590 points.
bool figuresColumnIsNarrow(double pageWidth);
// The traces figure and the spectrum card: (H - 432) / 2 within 92 ... 320 beside the steps
// column on a measured page, else 150.
double figureHeight(PageSize size);

// The forms of the action bar, the first that fits winning.
enum class ActionBarArrangement {
    titled,        // one row, the runs button with its title
    iconOnlyRuns,  // one row, the runs button as its symbol alone
    twoRows,       // the runs, presets and report menu above the three run actions
    moreMenu,      // More actions and Save
};

// The two forms of the window start and duration fields.
enum class WindowFieldsForm { row, stacked };

// What the arrangement reads of the page besides its size.
struct PreparePageLayoutState {
    bool saveAppliesICA = false;  // the Save button reads "Apply ICA and Save"
    bool operator==(const PreparePageLayoutState&) const = default;
};

struct PreparePageLayout {
    PageSize size;
    bool columnsSideBySide = false;
    double stepsContentWidth = 0;  // the width of the steps column's cards
    std::optional<double> figuresContentWidth;
    double figureHeight = 150;
    bool figurePairsInRow = false;
    bool suggestionsBesideMap = false;
    double reviewMapSize = 300;
    bool figuresColumnIsNarrow = false;
    ActionBarArrangement actionBar = ActionBarArrangement::titled;
    WindowFieldsForm windowFields = WindowFieldsForm::row;
    bool statusLineStacked = false;  // the status text above the report's buttons

    bool operator==(const PreparePageLayout&) const = default;

    static PreparePageLayout derive(const PreparePageLayoutState& state, PageSize size,
                                    const TextMeasurer& measure);
};

// The natural widths the arrangement compares (points), for the view and the tests.
double actionBarNaturalWidth(ActionBarArrangement arrangement, const PreparePageLayoutState& state,
                             const TextMeasurer& measure);
double windowFieldsRowWidth(const TextMeasurer& measure);

}  // namespace nevo::prepare
