#pragma once

// Freehand drawing on the viewer's traces: the tool, colour and width choices, the rows as the
// drawing sees them, the strokes of a window, the drawing groups of the annotation list, and the
// per-viewer drawing state with its gesture rules, eraser hit test, commit and undo.
//
// Everything works in plot coordinates: x from the left edge of the plot (right of the rows'
// 104-point label column), y in the rows' scrolled content (the first row's top is 0). A stroke
// point is a time on the recording and a fraction of its anchor row's height, so a stroke stays
// on its piece of signal when the window pages or the rows change height.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "model/viewer/ViewerRecords.h"

namespace nevo {

// ---- choices ------------------------------------------------------------------------------

enum class TraceDrawingTool { pen, highlighter, eraser };
NEVO_ENUM_TEXTS(TraceDrawingTool, {TraceDrawingTool::pen, "pen"},
                {TraceDrawingTool::highlighter, "highlighter"}, {TraceDrawingTool::eraser, "eraser"});
inline constexpr auto allTraceDrawingTools = enums::allCases<TraceDrawingTool>();
std::string_view label(TraceDrawingTool tool);   // "Pen", "Highlighter", "Eraser"
std::string_view symbol(TraceDrawingTool tool);  // "pencil.tip", "highlighter", "eraser"

enum class TraceDrawingColor { red, blue, black, green, yellow };
NEVO_ENUM_TEXTS(TraceDrawingColor, {TraceDrawingColor::red, "red"}, {TraceDrawingColor::blue, "blue"},
                {TraceDrawingColor::black, "black"}, {TraceDrawingColor::green, "green"},
                {TraceDrawingColor::yellow, "yellow"});
inline constexpr auto allTraceDrawingColors = enums::allCases<TraceDrawingColor>();
std::string_view label(TraceDrawingColor color);  // "Red", ...

struct DrawingRgb {
    double r = 0, g = 0, b = 0;
    bool operator==(const DrawingRgb&) const = default;
};
// The colour on screen; black follows the appearance (the primary label colour: dark in light,
// light in dark). A stored name that names no colour draws red.
DrawingRgb screenColor(TraceDrawingColor color, bool dark);
DrawingRgb screenColor(std::string_view storedName, bool dark);
// The colour figures draw with: the same components, black as grey 0.07.
DrawingRgb exportColor(TraceDrawingColor color);

enum class TraceDrawingWidth { thin, medium, thick };
NEVO_ENUM_TEXTS(TraceDrawingWidth, {TraceDrawingWidth::thin, "Thin"}, {TraceDrawingWidth::medium, "Medium"},
                {TraceDrawingWidth::thick, "Thick"});
inline constexpr auto allTraceDrawingWidths = enums::allCases<TraceDrawingWidth>();
double strokeWidth(TraceDrawingWidth width);  // 1.5, 2.6, 4.5 points

// The painted line width of a stored stroke: 4.5 times its width for a highlighter.
double paintedWidth(const TraceDrawingStroke& stroke);
// How far from a stroke the eraser still takes it: half the painted width plus 10 points.
double eraserRadius(const TraceDrawingStroke& stroke);

// ---- rows, windows and groups -------------------------------------------------------------

struct TraceDrawingRow {
    std::string id;  // trace identity key
    double top = 0;  // in the scrolled content, points
    double height = 0;

    bool operator==(const TraceDrawingRow&) const = default;

    // One row per (id, height) pair, as many as the shorter list, tops running from 0.
    static std::vector<TraceDrawingRow> rows(const std::vector<std::string>& ids,
                                             const std::vector<double>& heights);
    // The row holding content y: the first row above the first top, the last below the last
    // row; none for no rows.
    static std::optional<TraceDrawingRow> rowAt(double y, const std::vector<TraceDrawingRow>& rows);
};

// Strokes with points whose time span meets [start, start + duration] (ends included), in
// stored order.
std::vector<TraceDrawingStroke> strokesInWindow(const std::vector<TraceDrawingStroke>& strokes, double start,
                                                double duration);

struct TraceDrawingGroup {
    double time = 0;  // the earliest start in the group, s
    int strokeCount = 0;

    bool operator==(const TraceDrawingGroup&) const = default;
};
// Stroke starts (their earliest t) sorted and gathered: a start joins the open group while it is
// at most `span` after the group's first start (0 for a span that is not positive).
std::vector<TraceDrawingGroup> drawingGroups(const std::vector<TraceDrawingStroke>& strokes, double span);

// ---- the drawing state and its rules ------------------------------------------------------

inline constexpr std::size_t maxDrawingUndoSteps = 30;
// A point closer than this to the stroke's previous point (in plot points) is not stored, so a
// slow drag does not fill the recording with thousands of points on one spot.
inline constexpr double minimumStrokePointDistance = 0.5;

enum class TraceDrawingPhase { began, moved, ended, cancelled };

// One committed change of the drawings: the list before and after it, and the number of the save
// that carries it to the store.
struct DrawingUndoStep {
    std::vector<TraceDrawingStroke> before;
    std::vector<TraceDrawingStroke> after;
    std::uint64_t save = 0;

    bool operator==(const DrawingUndoStep&) const = default;
};

struct ViewerDrawingState {
    bool isOn = false;
    TraceDrawingTool tool = TraceDrawingTool::pen;
    TraceDrawingColor color = TraceDrawingColor::red;
    TraceDrawingWidth width = TraceDrawingWidth::medium;
    std::optional<TraceDrawingStroke> live;
    std::optional<TraceDrawingRow> liveAnchor;
    std::set<Uuid> erased;
    std::vector<DrawingUndoStep> undo;  // oldest first
    Timestamp lastActivity = Timestamp::fromUnixSeconds(0);

    bool operator==(const ViewerDrawingState&) const = default;
};

// What one gesture event sees of the viewer.
struct DrawingGestureContext {
    std::vector<TraceDrawingRow> rows;  // displayed rows, content coordinates
    double plotWidth = 0;
    double windowStart = 0;
    double windowDuration = 0;
    double latestStart = 0;  // the recording's duration
    // The recording's drawings as the screen shows them now (`ViewerDrawing::shown`); none reads
    // as empty. Not copied: an event of the gesture reads them in place.
    const std::vector<TraceDrawingStroke>* drawings = nullptr;

    const std::vector<TraceDrawingStroke>& strokes() const;
};

// The drawing rules of one viewer. The recording's drawings are saved through `save`, which
// hands one change to the store: the list it was made on, the new list (none when empty) and the
// save's number. It answers false when the store refused the change at once; a change it took
// may be written later, and the store then tells `concluded` how that went. Until every save of
// this screen is written, the screen shows the drawings as its changes left them (`shown`), so a
// finished stroke, an erase, an undo or a cleared window stays as the user left it; once written,
// the recording's own list, which then holds the same, takes over. A failed write takes back
// every change not yet written, with its undo step: the screen shows the recording as stored
// again. GUI thread only.
class ViewerDrawing {
public:
    using Save = std::function<bool(const std::vector<TraceDrawingStroke>& from,
                                    std::optional<std::vector<TraceDrawingStroke>> to, std::uint64_t save)>;

    explicit ViewerDrawing(Save save) : save_(std::move(save)) {}

    const ViewerDrawingState& state() const { return state_; }
    ViewerDrawingState& state() { return state_; }

    // Drawing mode on or off: the live stroke and the eraser's marks are dropped either way.
    void setOn(bool on);
    // A colour swatch: the eraser gives way to the pen.
    void chooseColor(TraceDrawingColor color);

    // One event of the drawing gesture at plot x and content y. Returns whether the state or the
    // drawings changed.
    bool handle(TraceDrawingPhase phase, double plotX, double contentY, const DrawingGestureContext& context,
                Timestamp now = Timestamp::now());

    // The drawings the screen shows: the list as this screen's changes left it while any of its
    // saves is still being written, else `stored` (the recording's as written).
    const std::vector<TraceDrawingStroke>& shown(const std::vector<TraceDrawingStroke>& stored) const;
    // Whether a save of this screen is still being written.
    bool isWriting() const { return !writing_.empty(); }
    // The store's word on save `save`: written or not. Returns whether what `shown` gives changed
    // (the last save written, or a failure); a save already concluded changes nothing.
    bool concluded(std::uint64_t save, bool written);

    // Commits a new drawings list: nothing when equal to `current` (what the screen shows); else
    // shown at once and saved, with an undo step (30 kept) that goes again should the save be
    // refused or fail.
    bool commit(const std::vector<TraceDrawingStroke>& current, std::vector<TraceDrawingStroke> next);
    // Takes back the newest step against `current`: the strokes that step added leave, the ones it
    // removed come back in their earlier places, and changes made since by others (the other side
    // of a comparison showing the same recording) stay. The step is used up whatever the save
    // answers. False without a step.
    bool undo(const std::vector<TraceDrawingStroke>& current);
    // Removes the strokes of the window (erased ones and those of rows not displayed included)
    // through one commit. False when the window has none.
    bool clearWindow(const std::vector<TraceDrawingStroke>& current, double start, double duration);

    // The strokes drawn for the window: those of the window not hidden by the eraser, then the
    // live stroke.
    std::vector<TraceDrawingStroke> visibleStrokes(const std::vector<TraceDrawingStroke>& current,
                                                   double start, double duration) const;
    bool canUndo() const { return !state_.undo.empty(); }

    // The eraser at a plot point: marks every stroke of the window it touches.
    void erase(double plotX, double contentY, const DrawingGestureContext& context);

private:
    void finishErase(const std::vector<TraceDrawingStroke>& current);
    // Shows `next` at once and hands the change from `previous` to the store as save `number`.
    bool startSave(std::vector<TraceDrawingStroke> previous, std::vector<TraceDrawingStroke> next,
                   std::uint64_t number);

    Save save_;
    ViewerDrawingState state_;
    std::uint64_t saves_ = 0;  // saves asked for, refused ones included; the newest's number
    // The saves handed to the store and not yet concluded, oldest first, and the drawings as
    // they leave them.
    std::vector<std::uint64_t> writing_;
    std::vector<TraceDrawingStroke> unwritten_;
};

// The one change `step` made, taken back from `current`.
std::vector<TraceDrawingStroke> undoneDrawings(const DrawingUndoStep& step,
                                               const std::vector<TraceDrawingStroke>& current);

}  // namespace nevo
