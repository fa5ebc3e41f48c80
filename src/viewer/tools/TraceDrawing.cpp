/*
 * Turns pointer events over the plot into freehand strokes and keeps the list on screen in step
 * with a store that may answer later. handle builds a live stroke or collects erased IDs; the end
 * of the gesture passes a whole new stroke list to commit, which records an undo step and starts a
 * numbered save. While saves are waiting, shown returns the unsaved list, and concluded settles a
 * number as written or failed. Points hold a time and a fraction of a row's height, so strokes
 * follow the signal when the window or row sizes change.
 */
#include "viewer/tools/TraceDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace nevo {

// ---- choices ------------------------------------------------------------------------------

std::string_view label(TraceDrawingTool tool) {
    switch (tool) {
        case TraceDrawingTool::pen:
            return "Pen";
        case TraceDrawingTool::highlighter:
            return "Highlighter";
        case TraceDrawingTool::eraser:
            return "Eraser";
    }
    // Reached only by a value outside the enumerators; without it the function would end without
    // returning a value, which is undefined behaviour. The other switches here end the same way.
    return "Pen";
}

std::string_view symbol(TraceDrawingTool tool) {
    switch (tool) {
        case TraceDrawingTool::pen:
            return "pencil.tip";
        case TraceDrawingTool::highlighter:
            return "highlighter";
        case TraceDrawingTool::eraser:
            return "eraser";
    }
    return "pencil.tip";
}

std::string_view label(TraceDrawingColor color) {
    switch (color) {
        case TraceDrawingColor::red:
            return "Red";
        case TraceDrawingColor::blue:
            return "Blue";
        case TraceDrawingColor::black:
            return "Black";
        case TraceDrawingColor::green:
            return "Green";
        case TraceDrawingColor::yellow:
            return "Yellow";
    }
    return "Red";
}

// Only black depends on the appearance, since it has to stand out from the background; the other
// colours ignore dark.
DrawingRgb screenColor(TraceDrawingColor color, bool dark) {
    switch (color) {
        case TraceDrawingColor::red:
            return {0.9, 0.33, 0.29};
        case TraceDrawingColor::blue:
            return {0.04, 0.49, 1.0};
        case TraceDrawingColor::black:
            // The workspace's primary text: #1C1D21 in light, #F2F3F5 in dark appearance.
            return dark ? DrawingRgb{0xF2 / 255.0, 0xF3 / 255.0, 0xF5 / 255.0}
                        : DrawingRgb{0x1C / 255.0, 0x1D / 255.0, 0x21 / 255.0};
        case TraceDrawingColor::green:
            return {0.16, 0.65, 0.35};
        case TraceDrawingColor::yellow:
            return {0.95, 0.76, 0.19};
    }
    return {0.9, 0.33, 0.29};
}

DrawingRgb screenColor(std::string_view storedName, bool dark) {
    // A stored name that does not parse as a colour is drawn in red, so the stroke still shows.
    return screenColor(enums::parse<TraceDrawingColor>(storedName).value_or(TraceDrawingColor::red), dark);
}

DrawingRgb exportColor(TraceDrawingColor color) {
    // Export does not follow the screen's appearance: black has one fixed value and the other
    // colours use their light variant.
    if (color == TraceDrawingColor::black) return {0.07, 0.07, 0.07};
    return screenColor(color, false);
}

double strokeWidth(TraceDrawingWidth width) {
    switch (width) {
        case TraceDrawingWidth::thin:
            return 1.5;
        case TraceDrawingWidth::medium:
            return 2.6;
        case TraceDrawingWidth::thick:
            return 4.5;
    }
    return 2.6;
}

// A stroke stores the plain width of its choice, and the highlighter's factor is applied only
// here. Storing an already widened value would apply the factor twice.
double paintedWidth(const TraceDrawingStroke& stroke) {
    return stroke.width * (stroke.tool == TraceDrawingStroke::Tool::highlighter
                               ? TraceDrawingStroke::highlighterWidthFactor
                               : 1.0);
}

double eraserRadius(const TraceDrawingStroke& stroke) {
    // Half the painted width reaches the stroke's edge, and 10 more make it easier to hit. A
    // medium pen stroke of 2.6 gives 1.3 + 10 = 11.3.
    return paintedWidth(stroke) * 0.5 + 10;
}

// ---- rows, windows and groups -------------------------------------------------------------

std::vector<TraceDrawingRow> TraceDrawingRow::rows(const std::vector<std::string>& ids,
                                                   const std::vector<double>& heights) {
    std::vector<TraceDrawingRow> out;
    // With lists of unequal length the surplus entries are dropped. Rows are stacked without gaps:
    // heights 80 and 60 give tops 0 and 80.
    const std::size_t n = std::min(ids.size(), heights.size());
    out.reserve(n);
    double top = 0;
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back({ids[i], top, heights[i]});
        top += heights[i];
    }
    return out;
}

// Finds a row for a y outside the stack too: above it the first row, below it the last. A row owns
// its top edge but not its bottom one, so with tops 0 and 80 a y of 80 belongs to the second row.
// Only an empty list gives none.
std::optional<TraceDrawingRow> TraceDrawingRow::rowAt(double y, const std::vector<TraceDrawingRow>& rows) {
    if (rows.empty()) return std::nullopt;
    if (y < rows.front().top) return rows.front();
    for (const TraceDrawingRow& row : rows)
        if (row.top <= y && y < row.top + row.height) return row;
    return rows.back();
}

namespace {

struct Span {
    double first = 0;
    double last = 0;
};

// A stroke may be drawn from right to left or back and forth, so its first and last points need
// not be its earliest and latest; each point is looked at.
std::optional<Span> timeSpan(const TraceDrawingStroke& stroke) {
    if (stroke.points.empty()) return std::nullopt;
    Span span{stroke.points.front().t, stroke.points.front().t};
    for (const TraceDrawingPoint& p : stroke.points) {
        span.first = std::min(span.first, p.t);
        span.last = std::max(span.last, p.t);
    }
    return span;
}

bool contains(const std::vector<TraceDrawingStroke>& strokes, const Uuid& id) {
    return std::any_of(strokes.begin(), strokes.end(),
                       [&](const TraceDrawingStroke& s) { return s.id == id; });
}

}  // namespace

std::vector<TraceDrawingStroke> strokesInWindow(const std::vector<TraceDrawingStroke>& strokes, double start,
                                                double duration) {
    std::vector<TraceDrawingStroke> out;
    for (const TraceDrawingStroke& stroke : strokes) {
        const auto span = timeSpan(stroke);
        // Both ends count as inside: for a window from 10 to 20, a stroke from 8 to 10 is
        // included. The span decides, so a stroke that crosses the window without a point in it is
        // included too. A stroke without points is left out.
        if (span && span->last >= start && span->first <= start + duration) out.push_back(stroke);
    }
    return out;
}

// Sorts the strokes' earliest times and gathers them into groups. The reach is measured from the
// group's first stroke, not from the previous one, so a long chain does not grow into one group.
// With a span of 10, starts at 0, 6 and 12 give a group at 0 with two strokes and one at 12 with
// one.
std::vector<TraceDrawingGroup> drawingGroups(const std::vector<TraceDrawingStroke>& strokes, double span) {
    std::vector<double> starts;
    for (const TraceDrawingStroke& stroke : strokes)
        if (const auto s = timeSpan(stroke)) starts.push_back(s->first);
    std::sort(starts.begin(), starts.end());
    // A span that is zero, negative or not a number leaves a reach of 0, so only equal start times
    // share a group.
    const double reach = span > 0 ? span : 0;
    std::vector<TraceDrawingGroup> groups;
    for (double t : starts) {
        if (!groups.empty() && t - groups.back().time <= reach)
            ++groups.back().strokeCount;
        else
            groups.push_back({t, 1});
    }
    return groups;
}

// ---- the drawing state and its rules ------------------------------------------------------

std::vector<TraceDrawingStroke> undoneDrawings(const DrawingUndoStep& step,
                                               const std::vector<TraceDrawingStroke>& current) {
    std::vector<TraceDrawingStroke> out;
    for (const TraceDrawingStroke& s : current)
        if (contains(step.before, s.id) || !contains(step.after, s.id)) out.push_back(s);
    // Each stroke the step removed returns after the nearest stroke that preceded it before the
    // step and is still there, or first when none is.
    for (std::size_t i = 0; i < step.before.size(); ++i) {
        const TraceDrawingStroke& removed = step.before[i];
        // A stroke that is in the result already must not be inserted again, or its ID would
        // appear twice.
        if (contains(step.after, removed.id) || contains(out, removed.id)) continue;
        auto at = out.begin();
        // Walks back from the nearest predecessor. Strokes are restored in their old order, so one
        // restored earlier in the outer loop can be the anchor for the next.
        for (std::size_t j = i; j-- > 0;) {
            const Uuid& previous = step.before[j].id;
            auto found = std::find_if(out.begin(), out.end(),
                                      [&](const TraceDrawingStroke& s) { return s.id == previous; });
            if (found != out.end()) {
                at = found + 1;
                break;
            }
        }
        out.insert(at, removed);
    }
    return out;
}

// Switching in either direction drops an unfinished stroke or erase without saving it. The undo
// steps and the chosen tool, colour and width stay.
void ViewerDrawing::setOn(bool on) {
    state_.isOn = on;
    state_.live.reset();
    state_.liveAnchor.reset();
    state_.erased.clear();
}

void ViewerDrawing::chooseColor(TraceDrawingColor color) {
    state_.color = color;
    // The eraser has no colour, so choosing one means drawing again; the highlighter is kept.
    if (state_.tool == TraceDrawingTool::eraser) state_.tool = TraceDrawingTool::pen;
}

const std::vector<TraceDrawingStroke>& DrawingGestureContext::strokes() const {
    // A lasting empty list, so that a reference can be returned when the context has no drawings.
    static const std::vector<TraceDrawingStroke> none;
    return drawings ? *drawings : none;
}

// While a save is waiting, the stored list is behind the user's changes, so the newest unsaved
// list is returned instead. The reference may point at unwritten_, which the next save or
// conclusion changes.
const std::vector<TraceDrawingStroke>& ViewerDrawing::shown(
    const std::vector<TraceDrawingStroke>& stored) const {
    return writing_.empty() ? stored : unwritten_;
}

bool ViewerDrawing::startSave(std::vector<TraceDrawingStroke> previous, std::vector<TraceDrawingStroke> next,
                              std::uint64_t number) {
    std::optional<std::vector<TraceDrawingStroke>> stored;
    // An empty list is handed to the store as no value at all.
    if (!next.empty()) stored = next;
    // Shown before the store hears of it: a store that writes at once concludes it within.
    writing_.push_back(number);
    unwritten_ = std::move(next);
    if (save_(previous, std::move(stored), number)) return true;
    // Refused at once (or failed already, when the store wrote at once): this change goes with
    // its step, and the screen shows what it showed before it.
    const auto at = std::find(writing_.begin(), writing_.end(), number);
    // The number is already gone when concluded ran inside the save call; it has then cleaned up
    // the steps and lists, and doing so again could touch later state.
    if (at == writing_.end()) return false;
    writing_.erase(at);
    std::erase_if(state_.undo, [&](const DrawingUndoStep& step) { return step.save == number; });
    // With no other save waiting, shown returns to the stored list. Otherwise earlier changes are
    // still unsaved, and previous is the list that contains them.
    if (writing_.empty())
        unwritten_.clear();
    else
        unwritten_ = std::move(previous);
    return false;
}

// Returns true when shown goes back from the unsaved list to the stored one, and false when that
// source is unchanged. With saves 4, 5 and 6 waiting, a written 4 returns false; a failed 5 then
// drops 5 and 6 with their undo steps and returns true. A later answer for 6 finds no such number
// and is ignored.
bool ViewerDrawing::concluded(std::uint64_t save, bool written) {
    const auto at = std::find(writing_.begin(), writing_.end(), save);
    if (at == writing_.end()) return false;
    if (written) {
        writing_.erase(at);
        // Later saves are still waiting, and unwritten_ already holds their result, so it has to
        // stay on screen.
        if (!writing_.empty()) return false;
        unwritten_.clear();
        return true;
    }
    // The store drops every change asked since its last good write: the steps of the saves still
    // waiting go with this one's, and the screen shows the drawings as stored again.
    std::erase_if(state_.undo, [&](const DrawingUndoStep& step) {
        return std::find(writing_.begin(), writing_.end(), step.save) != writing_.end();
    });
    writing_.clear();
    unwritten_.clear();
    return true;
}

// The common path for drawing, erasing and clearing. An unchanged list causes neither a save nor
// an undo step. The result is that of the save request, not of the write, which concluded reports.
bool ViewerDrawing::commit(const std::vector<TraceDrawingStroke>& current,
                           std::vector<TraceDrawingStroke> next) {
    if (next == current) return false;
    // `current` may be the list shown, which the save replaces: keep a copy first.
    std::vector<TraceDrawingStroke> previous = current;
    const std::uint64_t number = ++saves_;
    // The step is pushed before the save starts, because startSave and concluded look for it by
    // its number when the save fails.
    state_.undo.push_back({previous, next, number});
    if (state_.undo.size() > maxDrawingUndoSteps)
        state_.undo.erase(state_.undo.begin(), state_.undo.end() - maxDrawingUndoSteps);
    return startSave(std::move(previous), std::move(next), number);
}

// The undo is saved like any other change but pushes no step, so it cannot itself be undone. True
// means that a step was used, even if the store refused the save.
bool ViewerDrawing::undo(const std::vector<TraceDrawingStroke>& current) {
    if (state_.undo.empty()) return false;
    const DrawingUndoStep step = std::move(state_.undo.back());
    state_.undo.pop_back();
    // current may be the list that startSave replaces, so it is copied first.
    std::vector<TraceDrawingStroke> previous = current;
    std::vector<TraceDrawingStroke> restored = undoneDrawings(step, previous);
    startSave(std::move(previous), std::move(restored), ++saves_);  // the step is used up either way
    return true;
}

bool ViewerDrawing::clearWindow(const std::vector<TraceDrawingStroke>& current, double start,
                                double duration) {
    // Strokes are removed whole, including any part outside the window, and one undo brings them
    // all back.
    const auto inWindow = strokesInWindow(current, start, duration);
    if (inWindow.empty()) return false;
    std::vector<TraceDrawingStroke> kept;
    for (const TraceDrawingStroke& s : current)
        if (!contains(inWindow, s.id)) kept.push_back(s);
    return commit(current, std::move(kept));
}

// Strokes touched by the eraser are hidden at once, although they leave the drawings only when the
// gesture ends. The live stroke is not in the list yet and is added last.
std::vector<TraceDrawingStroke> ViewerDrawing::visibleStrokes(const std::vector<TraceDrawingStroke>& current,
                                                              double start, double duration) const {
    std::vector<TraceDrawingStroke> out;
    for (TraceDrawingStroke& s : strokesInWindow(current, start, duration))
        if (!state_.erased.count(s.id)) out.push_back(std::move(s));
    if (state_.live) out.push_back(*state_.live);
    return out;
}

namespace {

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double c = 0;
    // c is the place of the nearest point along the segment, held between its ends. From (0, 0) to
    // (10, 0), the point (13, 4) gives 1.3, held at 1, and so a distance of 5 to the end. A
    // segment of zero length keeps c at 0 and measures to its start.
    if (length2 > 0) c = std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0);
    return std::hypot(px - (ax + c * dx), py - (ay + c * dy));
}

// 0 is the row's top and 1 its bottom. The result is not clamped: a pointer outside the row gives
// a value below 0 or above 1.
double rowFraction(double contentY, const TraceDrawingRow& row) {
    return row.height > 0 ? (contentY - row.top) / row.height : 0;
}

}  // namespace

// Only marks the strokes under the pointer; finishErase removes them. Stored points are converted
// to the present window and row layout before measuring, so the eraser's reach on screen does not
// depend on the zoom.
void ViewerDrawing::erase(double plotX, double contentY, const DrawingGestureContext& context) {
    const double w = context.plotWidth;
    const double d = context.windowDuration;
    for (const TraceDrawingStroke& stroke : strokesInWindow(context.strokes(), context.windowStart, d)) {
        if (state_.erased.count(stroke.id) || stroke.points.empty()) continue;
        const auto row = std::find_if(context.rows.begin(), context.rows.end(),
                                      [&](const TraceDrawingRow& r) { return r.id == stroke.anchorTraceID; });
        // A stroke whose trace has no row is not on the plot and cannot be hit.
        if (row == context.rows.end()) continue;
        const auto place = [&](const TraceDrawingPoint& p, double& x, double& y) {
            x = d > 0 ? w * (p.t - context.windowStart) / d : 0;
            y = row->top + row->height * p.y;
        };
        const double r = eraserRadius(stroke);
        bool hit = false;
        double ax = 0, ay = 0;
        place(stroke.points.front(), ax, ay);
        // A single point forms no segment, so the loop below would never test it.
        if (stroke.points.size() == 1) {
            hit = std::hypot(plotX - ax, contentY - ay) <= r;
        } else {
            for (std::size_t i = 1; i < stroke.points.size() && !hit; ++i) {
                double bx = 0, by = 0;
                place(stroke.points[i], bx, by);
                hit = distanceToSegment(plotX, contentY, ax, ay, bx, by) <= r;
                ax = bx;
                ay = by;
            }
        }
        if (hit) state_.erased.insert(stroke.id);
    }
}

void ViewerDrawing::finishErase(const std::vector<TraceDrawingStroke>& current) {
    if (state_.erased.empty()) return;
    const std::set<Uuid> erased = std::move(state_.erased);
    // A moved-from set has unspecified contents, so it is cleared explicitly before the next
    // gesture.
    state_.erased.clear();
    std::vector<TraceDrawingStroke> kept;
    for (const TraceDrawingStroke& s : current)
        if (!erased.count(s.id)) kept.push_back(s);
    // One commit for the whole gesture, so a single undo restores each stroke it erased.
    commit(current, std::move(kept));
}

// Handles one pointer event and returns whether the drawing state changed. The activity time is
// updated even when the result is false, but not while drawing is off.
bool ViewerDrawing::handle(TraceDrawingPhase phase, double plotX, double contentY,
                           const DrawingGestureContext& context, Timestamp now) {
    if (!state_.isOn) return false;
    state_.lastActivity = now;
    // What an event can change, compared cheaply (the undo stack may hold many long lists).
    const auto footprint = [this] {
        // The save counter is needed beside the undo size: when the stack is full, a commit drops
        // one step for the one it adds and the size stays the same.
        return std::make_tuple(state_.live ? std::optional<Uuid>(state_.live->id) : std::nullopt,
                               state_.live ? state_.live->points.size() : 0, state_.erased.size(),
                               state_.undo.size(), saves_);
    };
    const auto before = footprint();
    const double w = context.plotWidth;
    const bool erasing = state_.tool == TraceDrawingTool::eraser;
    switch (phase) {
        case TraceDrawingPhase::began: {
            state_.live.reset();
            state_.liveAnchor.reset();
            // The negated comparisons also reject values that are not numbers.
            if (!(plotX >= 0) || !(w > 0)) break;
            const auto row = TraceDrawingRow::rowAt(contentY, context.rows);
            if (!row) break;
            if (erasing) {
                erase(plotX, contentY, context);
                break;
            }
            const double t = context.windowStart + plotX / w * context.windowDuration;
            // A stroke may not begin later than latestStart. In a window from 20 lasting 10, x =
            // 150 of 600 gives t = 22.5.
            if (!std::isfinite(t) || t > context.latestStart) break;
            TraceDrawingStroke stroke;
            stroke.id = Uuid::random();
            stroke.tool = state_.tool == TraceDrawingTool::highlighter ? TraceDrawingStroke::Tool::highlighter
                                                                       : TraceDrawingStroke::Tool::pen;
            stroke.color = std::string(enums::toRaw(state_.color));
            stroke.width = strokeWidth(state_.width);
            stroke.anchorTraceID = row->id;
            stroke.points.push_back({t, rowFraction(contentY, *row)});
            stroke.createdAt = now;
            // The row is copied, so the whole stroke is measured against the row where it began,
            // even when the pointer crosses into another.
            state_.liveAnchor = row;
            state_.live = std::move(stroke);
            break;
        }
        case TraceDrawingPhase::moved: {
            if (erasing) {
                erase(plotX, contentY, context);
                break;
            }
            if (!state_.live || !state_.liveAnchor || state_.live->points.empty()) break;
            const TraceDrawingRow& anchor = *state_.liveAnchor;
            // x is held inside the plot, so dragging past an edge continues along it; y stays
            // free.
            const double x = w > 0 ? std::clamp(plotX, 0.0, w) : 0;
            const double fraction = w > 0 ? x / w : 0;
            const TraceDrawingPoint point{context.windowStart + context.windowDuration * fraction,
                                          rowFraction(contentY, anchor)};
            if (!std::isfinite(point.t) || !std::isfinite(point.y)) break;
            const TraceDrawingPoint& last = state_.live->points.back();
            // The last point is converted back to plot coordinates in the present window, so the
            // spacing is judged as seen on screen. The distance runs from the last kept point, so
            // slow movement still adds one once it has gone far enough.
            const double lastX =
                context.windowDuration > 0 ? w * (last.t - context.windowStart) / context.windowDuration : 0;
            const double lastY = anchor.top + anchor.height * last.y;
            const double y = anchor.top + anchor.height * point.y;
            if (std::hypot(x - lastX, y - lastY) < minimumStrokePointDistance) break;
            state_.live->points.push_back(point);
            break;
        }
        case TraceDrawingPhase::ended: {
            if (erasing) {
                finishErase(context.strokes());
                break;
            }
            // There is no live stroke when the start was rejected or the gesture was cancelled.
            if (!state_.live) break;
            TraceDrawingStroke finished = std::move(*state_.live);
            state_.live.reset();
            state_.liveAnchor.reset();
            // The live stroke is cleared first, so it is not shown twice once the list contains
            // it. A tap without movement is kept as a stroke of one point.
            std::vector<TraceDrawingStroke> next = context.strokes();
            next.push_back(std::move(finished));
            commit(context.strokes(), std::move(next));
            break;
        }
        // Nothing has been saved yet, so clearing the marks is enough to bring half-erased strokes
        // back.
        case TraceDrawingPhase::cancelled:
            state_.live.reset();
            state_.liveAnchor.reset();
            state_.erased.clear();
            break;
    }
    return footprint() != before;
}

}  // namespace nevo
