#pragma once

// The figures column of the Prepare Signal page: the shared tick rule and figure height, the
// stacked before/after traces and the before/after spectrum card with its log-power figure.
// Each figure is a figure value of src/figures: `height(Surface&, width)` and
// `draw(Surface&, width, dark)`, so the screen (a chart item) and the tests draw the same thing.
// The figures only display the page's preview comparison; they compute no signal.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/PreviewPairing.h"
#include "figures/FigureKit.h"
#include "figures/Surface.h"
#include "model/preprocessing/PreprocessingComparisonRecords.h"

namespace nevo::prepare {

using FigurePanel = PreprocessingFigureContract::Panel;
using FigurePoint = PreprocessingFigureContract::Point;

// ---- shared rules ----

// A step of 1, 2 or 5 times a power of ten for `count` steps over `span`; 1 for a span that is not
// positive or not finite.
double preprocessAxisStep(double span, int count);
// The multiples of the step from lower to upper (with a thousandth of a step to spare); values
// within a ten-thousandth of a step of 0 are exactly 0. None unless lower < upper, both finite.
std::vector<double> preprocessAxisTicks(double lower, double upper, int count);
// "%.0f" for a whole value, else "%g".
std::string preprocessTickLabel(double value);
// The height of the traces figure and the spectrum figure on a page of width x height points.
double prepareFigureHeight(double width, double height);

// The page's figure colours: "before" (raw) and "after" (preview), grid, frame, labels, notes.
struct PrepareFigureColours {
    figures::DynamicColour before;
    figures::DynamicColour after;
    figures::DynamicColour hairline;
    figures::DynamicColour cardBorder;
    figures::DynamicColour secondaryText;
    figures::DynamicColour faintText;
    figures::DynamicColour pairingNote;
};
const PrepareFigureColours& prepareFigureColours();

inline constexpr figures::Font kPrepareTickFont{10, figures::FontWeight::regular, true};
inline constexpr figures::Font kPrepareChannelLabelFont{10.5, figures::FontWeight::medium, false};
inline constexpr figures::Font kPrepareNoteFont{10.5, figures::FontWeight::regular, false};
inline constexpr figures::Font kPrepareEmptyFont{11.5, figures::FontWeight::regular, false};

// A tick label under a plot: where its top edge is anchored.
enum class TickLabelAnchor { topLeading, topCentre, topTrailing };
struct PlacedTickLabel {
    std::string text;
    figures::Point at;
    TickLabelAnchor anchor = TickLabelAnchor::topCentre;
    bool operator==(const PlacedTickLabel&) const = default;
};
// The labels of ticks at the x positions given: the first top-leading, the last top-trailing
// when it lies within 16 points of the plot's right edge, the others top-centred; `suffix` after
// the last (and, when `suffixFirst`, after the first).
std::vector<PlacedTickLabel> placedTickLabels(const std::vector<double>& ticks, const std::vector<double>& xs,
                                              double top, double plotRight, const std::string& suffix,
                                              bool suffixFirst);

// ---- traces, before and after ----

inline constexpr std::size_t kStackedTracePanels = 6;
inline constexpr std::string_view kTraceCardTitle = "Traces, before and after";
inline constexpr std::string_view kTraceCardCaption =
    "Time in seconds from recording start | Amplitude in µV";
inline constexpr std::string_view kTraceChartIdentifier = "PreprocessingBeforeAfterTraceChart";
inline constexpr std::string_view kTraceNoteIdentifier = "PreprocessingTraceFigureNote";

struct PreprocessStackedTraceFigure {
    std::vector<FigurePanel> panels;  // the shown ones, at most six
    std::vector<std::string> notes;   // the contract's pairing notes
    double figureHeight = 150;

    static PreprocessStackedTraceFigure make(const std::optional<PreprocessingComparisonSummary>& summary,
                                             double height);
    // The largest half range of the panels' y limits; 1 without panels.
    static double sharedHalfRange(const std::vector<FigurePanel>& panels);
    // "Each row ±" + "%.3g" + " µV".
    static std::string rowScaleText(double halfRange);

    // The note handed up to the card; empty without panels.
    std::string figureNote() const;
    std::string notesText() const;  // the notes joined by spaces
    std::string accessibilityLabel() const;

    double height(figures::Surface&, double) const { return figureHeight; }
    // Without panels: the notes as wrapped text. Otherwise the grid, the rows and the time axis.
    void draw(figures::Surface& surface, double width, bool dark) const;
};

// ---- spectrum, before and after ----

inline constexpr double kDefaultShownUpper = 40;
inline constexpr std::string_view kPSDCardTitle = "PSD, before and after";
inline constexpr std::string_view kPSDCardCaption = "Frequency Hz | PSD µV²/Hz";
inline constexpr std::string_view kPSDChartIdentifier = "PreprocessingBeforeAfterPSDChart";
inline constexpr std::string_view kPSDNoteIdentifier = "PreprocessingPSDFigureNote";
inline constexpr std::string_view kPSDUnitsNoteIdentifier = "PreprocessingPSDUnitsNote";
inline constexpr std::string_view kPSDUnitsNote =
    "Voltages are in µV from the recording's calibration; channels without a voltage unit are left out.";
inline constexpr std::string_view kPSDChannelMenuIdentifier = "PreprocessingPSDChannelMenu";
inline constexpr std::string_view kPSDRangeMenuIdentifier = "PreprocessingPSDRangeMenu";
inline constexpr std::string_view kFrequencyRangeTitle = "Frequency range";

// The power axis: whole decades from `bottom` to `top`, at most six.
struct PowerDecades {
    int top = 0;
    int bottom = -1;
    int span() const { return top - bottom; }
    // top down to bottom, every decade below a span of 5, else every second.
    std::vector<int> ticks() const;
    bool operator==(const PowerDecades&) const = default;
};

struct PreprocessLogPSDFigure {
    FigurePanel panel;
    std::optional<double> shownUpper;  // absent: every computed frequency
    double figureHeight = 150;

    // The upper end of the shown range.
    double upperEnd() const;
    PowerDecades decades() const;
    // "10" and the exponent in superscript digits.
    static std::string decadeLabel(int exponent);
    // The points in lower ... upper reduced to at most `count` bin means (unchanged when there
    // are no more than `count`); nothing when count <= 1 or lower is not below upper.
    static std::vector<FigurePoint> binnedMeans(const std::vector<FigurePoint>& points, int count,
                                                double lower, double upper);
    std::string accessibilityLabel() const;

    double height(figures::Surface&, double) const { return figureHeight; }
    void draw(figures::Surface& surface, double width, bool dark) const;
};

struct PSDChannelMenuItem {
    std::string id;
    std::string title;  // label [id]
    bool isChecked = false;
    bool operator==(const PSDChannelMenuItem&) const = default;
};

// The card around the spectrum figure: which panel is shown, its menus and its notes.
struct PreprocessPSDFigureCard {
    std::vector<FigurePanel> panels;
    std::vector<std::string> notes;
    double figureHeight = 150;
    std::optional<std::string> selectedID;  // the user's pick, kept across previews
    bool showsWholeRange = false;

    static PreprocessPSDFigureCard make(const std::optional<PreprocessingComparisonSummary>& summary,
                                        double height, std::optional<std::string> selectedID,
                                        bool showsWholeRange);
    // "0 to " + the upper end shown ("%.0f") + " Hz".
    static std::string rangeText(const FigurePanel& panel, bool showsWholeRange);
    static std::string rangeNote(const FigurePanel& panel, double shownUpper, bool showsWholeRange);

    // The panel with the picked id, else the first; none without panels.
    const FigurePanel* shownPanel() const;
    bool showsChannelMenu() const;
    std::vector<PSDChannelMenuItem> channelMenuItems() const;
    std::string channelMenuAccessibilityLabel() const;  // "Channel (N paired)"
    std::string channelMenuValue() const;               // label [id]
    bool showsRangeMenu() const;
    // The two choices of the range menu: the default range, then the whole.
    std::string rangeChoiceText(bool whole) const;
    std::optional<PreprocessLogPSDFigure> figure() const;
    // The range note of the shown panel; empty without one.
    std::string figureNote() const;
    std::string notesText() const;
};

// ---- the figures column ----

struct PrepareSignalState;

inline constexpr std::string_view kPreviewLegendHeading = "Preview";
inline constexpr std::string_view kLegendRaw = "raw";
inline constexpr std::string_view kLegendPreview = "preview";

// The items of the figures column, top to bottom.
enum class FiguresSectionItem {
    icaReview,  // while an ICA decomposition exists
    legend,
    traces,
    badChannelReview,  // while a bad-channel check result exists
    spectrum,
    bandMaps,          // while a bad-channel check result exists ...
    badChannelMapRow,  // ... else the bad-channel map row
};
std::vector<FiguresSectionItem> figuresSectionItems(const PrepareSignalState& state);

// The comparison of the page's current preview; absent without one.
std::optional<PreprocessingComparisonSummary> previewComparison(const PrepareSignalState& state);
// The two figures of the page for its measured size (width x height points).
PreprocessStackedTraceFigure traceFigure(const PrepareSignalState& state, double width, double height);
PreprocessPSDFigureCard spectrumCard(const PrepareSignalState& state, double width, double height,
                                     std::optional<std::string> selectedID, bool showsWholeRange);

}  // namespace nevo::prepare
