#include "viewer/tools/TraceDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo {
namespace {

using Phase = TraceDrawingPhase;

// The recording's drawings as the application model keeps them.
struct Store {
    std::optional<std::vector<TraceDrawingStroke>> drawings;
    bool accepts = true;
    int saves = 0;

    ViewerDrawing::Save saver() {
        return [this](const std::vector<TraceDrawingStroke>&,
                      std::optional<std::vector<TraceDrawingStroke>> next, std::uint64_t) {
            ++saves;
            if (!accepts) return false;
            drawings = std::move(next);
            return true;
        };
    }
    const std::vector<TraceDrawingStroke>& current() const {
        static const std::vector<TraceDrawingStroke> none;
        return drawings ? *drawings : none;
    }
};

// The store as the application's background writer is: it takes a change at once and writes it
// later, and the recording's drawings stay as written until the test lands a save.
struct HeldStore {
    struct Asked {
        std::vector<TraceDrawingStroke> from, to;
        std::uint64_t number = 0;
    };
    std::vector<TraceDrawingStroke> written;
    std::vector<Asked> asked;
    bool refuses = false;  // refuses every change at once

    ViewerDrawing::Save saver() {
        return [this](const std::vector<TraceDrawingStroke>& from,
                      std::optional<std::vector<TraceDrawingStroke>> to, std::uint64_t number) {
            if (refuses) return false;
            asked.push_back({from, to.value_or(std::vector<TraceDrawingStroke>{}), number});
            return true;
        };
    }
    // The oldest save asked is written (the recording then holds its list) or fails; what the
    // drawing answers.
    bool land(ViewerDrawing& drawing, bool ok) {
        const Asked save = asked.front();
        asked.erase(asked.begin());
        if (ok) written = save.to;
        return drawing.concluded(save.number, ok);
    }
};

// Two rows of 100 points, a plot of 1000 points over the window 10 ... 20 s of a 60 s recording:
// 100 points per second.
DrawingGestureContext context(const std::vector<TraceDrawingStroke>& drawings, double start = 10) {
    DrawingGestureContext c;
    c.rows = TraceDrawingRow::rows({"channel-0", "channel-1"}, {100, 100});
    c.plotWidth = 1000;
    c.windowStart = start;
    c.windowDuration = 10;
    c.latestStart = 60;
    c.drawings = &drawings;
    return c;
}
DrawingGestureContext context(const Store& store, double start = 10) {
    return context(store.current(), start);
}

TraceDrawingStroke stroke(std::string anchor, std::vector<TraceDrawingPoint> points,
                          TraceDrawingStroke::Tool tool = TraceDrawingStroke::Tool::pen, double width = 2.6) {
    TraceDrawingStroke s;
    s.id = Uuid::random();
    s.tool = tool;
    s.color = "red";
    s.width = width;
    s.anchorTraceID = std::move(anchor);
    s.points = std::move(points);
    return s;
}

// A pen drag through the given plot points, ended.
void drag(ViewerDrawing& drawing, Store& store, const std::vector<std::pair<double, double>>& points,
          double start = 10) {
    for (std::size_t i = 0; i < points.size(); ++i)
        drawing.handle(i == 0 ? Phase::began : Phase::moved, points[i].first, points[i].second,
                       context(store, start));
    drawing.handle(Phase::ended, points.back().first, points.back().second, context(store, start));
}

TEST(TraceDrawingChoicesTest, TablesOfToolsColoursAndWidths) {
    ASSERT_EQ(allTraceDrawingTools.size(), 3u);
    const std::vector<std::tuple<TraceDrawingTool, std::string, std::string, std::string>> tools = {
        {TraceDrawingTool::pen, "pen", "Pen", "pencil.tip"},
        {TraceDrawingTool::highlighter, "highlighter", "Highlighter", "highlighter"},
        {TraceDrawingTool::eraser, "eraser", "Eraser", "eraser"}};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const auto& [tool, raw, name, image] = tools[i];
        EXPECT_EQ(allTraceDrawingTools[i], tool);
        EXPECT_EQ(enums::toRaw(tool), raw);
        EXPECT_EQ(label(tool), name);
        EXPECT_EQ(symbol(tool), image);
    }
    const std::vector<std::string> colours = {"red", "blue", "black", "green", "yellow"};
    ASSERT_EQ(allTraceDrawingColors.size(), colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(enums::toRaw(allTraceDrawingColors[i]), colours[i]);
    EXPECT_EQ(label(TraceDrawingColor::yellow), "Yellow");
    EXPECT_FALSE(enums::parse<TraceDrawingColor>("Red"));

    // Widths: capitalised raw values and the stored widths.
    const std::vector<std::tuple<TraceDrawingWidth, std::string, double>> widths = {
        {TraceDrawingWidth::thin, "Thin", 1.5},
        {TraceDrawingWidth::medium, "Medium", 2.6},
        {TraceDrawingWidth::thick, "Thick", 4.5}};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const auto& [width, raw, points] = widths[i];
        EXPECT_EQ(allTraceDrawingWidths[i], width);
        EXPECT_EQ(enums::toRaw(width), raw);
        EXPECT_EQ(strokeWidth(width), points);
    }
    EXPECT_FALSE(enums::parse<TraceDrawingWidth>("thin"));
}

TEST(TraceDrawingChoicesTest, ColoursFollowTheAppearanceAndUnknownNamesDrawRed) {
    EXPECT_EQ(screenColor("violet", false), screenColor(TraceDrawingColor::red, false));
    EXPECT_EQ(screenColor("", true), (DrawingRgb{0.9, 0.33, 0.29}));
    EXPECT_LT(screenColor(TraceDrawingColor::black, false).r, 0.2);  // dark on light
    EXPECT_GT(screenColor(TraceDrawingColor::black, true).r, 0.9);   // light on dark
    EXPECT_EQ(exportColor(TraceDrawingColor::black), (DrawingRgb{0.07, 0.07, 0.07}));
    EXPECT_EQ(exportColor(TraceDrawingColor::blue), (DrawingRgb{0.04, 0.49, 1.0}));
}

TEST(TraceDrawingChoicesTest, PaintedWidthsAndEraserRadius) {
    struct Case {
        TraceDrawingStroke::Tool tool;
        double width, painted, radius;
    };
    const std::vector<Case> cases = {
        {TraceDrawingStroke::Tool::pen, 1.5, 1.5, 10.75},
        {TraceDrawingStroke::Tool::pen, 4.5, 4.5, 12.25},
        {TraceDrawingStroke::Tool::highlighter, 4.5, 20.25, 20.125},
        {TraceDrawingStroke::Tool::highlighter, 2.6, 11.7, 15.85},
    };
    for (const Case& c : cases) {
        const TraceDrawingStroke s = stroke("channel-0", {{0, 0}}, c.tool, c.width);
        EXPECT_DOUBLE_EQ(paintedWidth(s), c.painted) << c.width;
        EXPECT_DOUBLE_EQ(eraserRadius(s), c.radius) << c.width;
    }
}

TEST(TraceDrawingRowTest, RowsAndTheRowAtAHeight) {
    const auto rows = TraceDrawingRow::rows({"a", "b", "c"}, {40, 60});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (TraceDrawingRow{"b", 40, 60}));
    const std::vector<std::pair<double, std::string>> cases = {
        {-5, "a"}, {0, "a"}, {39.9, "a"}, {40, "b"}, {99.9, "b"}, {100, "b"}, {500, "b"}};
    for (const auto& [y, id] : cases) EXPECT_EQ(TraceDrawingRow::rowAt(y, rows)->id, id) << y;
    EXPECT_FALSE(TraceDrawingRow::rowAt(0, {}));
}

TEST(TraceDrawingListsTest, StrokesOfAWindowMeetItWithBothEndsIncluded) {
    const std::vector<TraceDrawingStroke> strokes = {
        stroke("a", {{5, 0}, {9.99, 0}}),  // ends before the window
        stroke("a", {{8, 0}, {10, 0}}),    // touches its start
        stroke("a", {{20, 0}}),            // touches its end
        stroke("a", {{20.01, 0}}),         // after it
        stroke("a", {}),                   // no points
        stroke("a", {{30, 0}, {2, 0}}),    // spans it, points out of order
    };
    const auto inside = strokesInWindow(strokes, 10, 10);
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_EQ(inside[0].id, strokes[1].id);
    EXPECT_EQ(inside[1].id, strokes[2].id);
    EXPECT_EQ(inside[2].id, strokes[5].id);
}

TEST(TraceDrawingListsTest, DrawingGroups) {
    const auto make = [](std::vector<double> starts) {
        std::vector<TraceDrawingStroke> strokes;
        for (double t : starts) strokes.push_back(stroke("a", {{t + 1, 0}, {t, 0}}));
        strokes.push_back(stroke("a", {}));
        return strokes;
    };
    struct Case {
        std::vector<double> starts;
        double span;
        std::vector<TraceDrawingGroup> groups;
    };
    const std::vector<Case> cases = {
        {{12, 0, 30, 4, 9}, 10, {{0, 3}, {12, 1}, {30, 1}}},
        {{0, 10, 20}, 10, {{0, 2}, {20, 1}}},
        {{5, 5, 6}, 0, {{5, 2}, {6, 1}}},
        {{5, 5, 6}, -3, {{5, 2}, {6, 1}}},
        {{}, 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(drawingGroups(make(c.starts), c.span), c.groups) << c.span;
}

TEST(ViewerDrawingTest, APenStrokeIsAnchoredToItsRowAndCommittedAtTheEnd) {
    Store store;
    ViewerDrawing drawing(store.saver());
    drawing.setOn(true);
    drawing.state().width = TraceDrawingWidth::thin;
    drawing.handle(Phase::began, 250, 150, context(store));  // 12.5 s, middle of the second row
    ASSERT_TRUE(drawing.state().live);
    EXPECT_EQ(drawing.state().liveAnchor->id, "channel-1");
    drawing.handle(Phase::moved, 1200, 260, context(store));  // past the right edge, below the rows
    EXPECT_FALSE(store.drawings);                             // nothing saved while drawing
    drawing.handle(Phase::ended, 1200, 260, context(store));

    ASSERT_TRUE(store.drawings);
    ASSERT_EQ(store.drawings->size(), 1u);
    const TraceDrawingStroke& s = store.drawings->front();
    EXPECT_EQ(s.tool, TraceDrawingStroke::Tool::pen);
    EXPECT_EQ(s.color, "red");
    EXPECT_EQ(s.width, 1.5);
    EXPECT_EQ(s.anchorTraceID, "channel-1");
    ASSERT_EQ(s.points.size(), 2u);
    EXPECT_DOUBLE_EQ(s.points[0].t, 12.5);
    EXPECT_DOUBLE_EQ(s.points[0].y, 0.5);
    EXPECT_DOUBLE_EQ(s.points[1].t, 20);   // x held at the plot's right edge
    EXPECT_DOUBLE_EQ(s.points[1].y, 1.6);  // y follows the pointer beyond its row
    EXPECT_FALSE(drawing.state().live);
    EXPECT_EQ(drawing.state().undo.size(), 1u);
}

TEST(ViewerDrawingTest, WhereAStrokeCanBegin) {
    struct Case {
        const char* name;
        double x, y;
        double plotWidth = 1000;
        std::optional<std::string> anchor;  // none: nothing drawn
    };
    const std::vector<Case> cases = {
        {"on the row labels", -1, 50, 1000, std::nullopt},
        {"below the last row", 10, 900, 1000, "channel-1"},
        {"above the first row", 10, -20, 1000, "channel-0"},
        {"no plot", 10, 50, 0, std::nullopt},
        {"after the recording's end", 900, 50, 1000, std::nullopt},  // window 52 ... 62 s, end 60 s
    };
    for (const Case& c : cases) {
        Store store;
        ViewerDrawing drawing(store.saver());
        drawing.setOn(true);
        auto ctx = context(store, 52);
        ctx.plotWidth = c.plotWidth;
        drawing.handle(Phase::began, c.x, c.y, ctx);
        drawing.handle(Phase::moved, 300, 50, ctx);  // moving onto the traces changes nothing
        drawing.handle(Phase::ended, 300, 50, ctx);
        if (!c.anchor) {
            EXPECT_FALSE(store.drawings) << c.name;
        } else {
            ASSERT_TRUE(store.drawings) << c.name;
            EXPECT_EQ(store.drawings->front().anchorTraceID, *c.anchor) << c.name;
        }
    }
    // Off, nothing happens at all.
    Store store;
    ViewerDrawing drawing(store.saver());
    EXPECT_FALSE(drawing.handle(Phase::began, 10, 10, context(store)));
    EXPECT_FALSE(drawing.state().live);
}

TEST(ViewerDrawingTest, ATapStoresOnePointAndCloseMovesAreDropped) {
    Store store;
    ViewerDrawing drawing(store.saver());
    drawing.setOn(true);
    drag(drawing, store, {{100, 50}});
    ASSERT_EQ(store.drawings->size(), 1u);
    EXPECT_EQ(store.drawings->front().points.size(), 1u);

    // Moves of a fraction of a point add nothing; the first move 0.5 points away does.
    drag(drawing, store, {{100, 50}, {100.2, 50.1}, {100, 50.3}, {100, 50.49}, {100, 50.55}, {100, 50.6}});
    ASSERT_EQ(store.drawings->size(), 2u);
    const auto& points = store.drawings->back().points;
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].y, 0.5055, 1e-12);

    // A long slow drag of a thousand steps of 0.1 points keeps about one point in five or six.
    std::vector<std::pair<double, double>> slow;
    for (int i = 0; i <= 1000; ++i) slow.push_back({100 + i * 0.1, 20});
    drag(drawing, store, slow);
    const std::size_t kept = store.drawings->back().points.size();
    EXPECT_LE(kept, 201u);
    EXPECT_GE(kept, 160u);
}

TEST(ViewerDrawingTest, StrokesStayOnTheSignalWhilePaging) {
    Store store;
    ViewerDrawing drawing(store.saver());
    drawing.setOn(true);
    drag(drawing, store, {{500, 50}, {600, 50}});  // 15 ... 16 s in the window 10 ... 20
    const auto strokes = store.current();
    // The next page, 20 ... 30 s: not drawn; back a half page, 14 ... 24 s: drawn 100 points left.
    EXPECT_TRUE(drawing.visibleStrokes(strokes, 20, 10).empty());
    const auto shown = drawing.visibleStrokes(strokes, 14, 10);
    ASSERT_EQ(shown.size(), 1u);
    const double x = 1000 * (shown[0].points[0].t - 14) / 10;
    EXPECT_DOUBLE_EQ(x, 100);
    // The eraser finds it at its new place after paging, not at the old one.
    drawing.state().tool = TraceDrawingTool::eraser;
    auto paged = context(store, 14);
    drawing.handle(Phase::began, 500, 50, paged);
    EXPECT_TRUE(drawing.state().erased.empty());
    drawing.handle(Phase::moved, 150, 50, paged);
    EXPECT_EQ(drawing.state().erased.size(), 1u);
}

TEST(ViewerDrawingTest, TheEraserHidesAtOnceAndRemovesAtTheEnd) {
    Store store;
    const auto thick =
        stroke("channel-0", {{12, 0.5}, {14, 0.5}}, TraceDrawingStroke::Tool::highlighter, 4.5);
    const auto dot = stroke("channel-1", {{15, 0.5}});
    const auto hidden = stroke("channel-9", {{15, 0.5}});  // its row is not displayed
    store.drawings = {{thick, dot, hidden}};
    ViewerDrawing drawing(store.saver());
    drawing.setOn(true);
    drawing.state().tool = TraceDrawingTool::eraser;

    struct Case {
        double x, y;
        bool hitsThick, hitsDot;
    };
    // The highlighter runs from x 200 to 400 at y 50 (radius 20.125), the dot sits at (500, 150)
    // (radius 11.3).
    const std::vector<Case> cases = {
        {300, 70.1, true, false},  {300, 70.2, false, false}, {180, 50, true, false},
        {179.8, 50, false, false}, {500, 161.2, false, true}, {500, 161.4, false, false},
        {500, 150, false, true},
    };
    for (const Case& c : cases) {
        ViewerDrawing probe(store.saver());
        probe.setOn(true);
        probe.state().tool = TraceDrawingTool::eraser;
        probe.handle(Phase::began, c.x, c.y, context(store));
        EXPECT_EQ(probe.state().erased.count(thick.id), c.hitsThick ? 1u : 0u) << c.x << "," << c.y;
        EXPECT_EQ(probe.state().erased.count(dot.id), c.hitsDot ? 1u : 0u) << c.x << "," << c.y;
        EXPECT_EQ(probe.state().erased.count(hidden.id), 0u);
    }

    drawing.handle(Phase::began, 300, 50, context(store));
    EXPECT_EQ(drawing.visibleStrokes(store.current(), 10, 10).size(), 2u);  // hidden at once
    EXPECT_EQ(store.saves, 0);
    drawing.handle(Phase::moved, 500, 150, context(store));
    drawing.handle(Phase::ended, 500, 150, context(store));
    EXPECT_EQ(store.saves, 1);  // one commit for the whole drag
    ASSERT_EQ(store.current().size(), 1u);
    EXPECT_EQ(store.current()[0].id, hidden.id);

    // A cancelled erase brings the strokes back and commits nothing; one that hit nothing too.
    drawing.undo(store.current());
    const int saves = store.saves;
    drawing.handle(Phase::began, 300, 50, context(store));
    drawing.handle(Phase::cancelled, 300, 50, context(store));
    drawing.handle(Phase::began, 900, 10, context(store));
    drawing.handle(Phase::ended, 900, 10, context(store));
    EXPECT_EQ(store.saves, saves);
    EXPECT_EQ(drawing.visibleStrokes(store.current(), 10, 10).size(), 3u);
}

TEST(ViewerDrawingTest, CommitsUndoStepsAndFailedSaves) {
    Store store;
    ViewerDrawing drawing(store.saver());
    drawing.setOn(true);
    for (int i = 0; i < 31; ++i) drag(drawing, store, {{10.0 + i, 50}});
    EXPECT_EQ(drawing.state().undo.size(), maxDrawingUndoSteps);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(drawing.undo(store.current()));
    EXPECT_FALSE(drawing.undo(store.current()));
    ASSERT_TRUE(store.drawings);  // the oldest change cannot be undone
    EXPECT_EQ(store.drawings->size(), 1u);

    // Equal lists save nothing; removing the last stroke stores no list at all.
    const int saves = store.saves;
    EXPECT_FALSE(drawing.commit(store.current(), store.current()));
    EXPECT_EQ(store.saves, saves);
    EXPECT_TRUE(drawing.commit(store.current(), {}));
    EXPECT_FALSE(store.drawings);

    // A refused save keeps the drawings, adds no step and drops the stroke.
    store.accepts = false;
    const std::size_t steps = drawing.state().undo.size();
    drag(drawing, store, {{100, 50}, {200, 50}});
    EXPECT_FALSE(store.drawings);
    EXPECT_EQ(drawing.state().undo.size(), steps);
    EXPECT_FALSE(drawing.state().live);
    // Undo uses up its step even when the save is refused.
    EXPECT_TRUE(drawing.undo(store.current()));
    EXPECT_EQ(drawing.state().undo.size(), steps - 1);
}

// Strokes, an undo and an erase while the saves are still being written: the screen shows each
// change at once and keeps showing it until the last save is written, each save is made on the
// list the screen showed, and then the written list takes over holding the same.
TEST(ViewerDrawingTest, ChangesStayShownUntilTheirSavesAreWritten) {
    HeldStore store;
    ViewerDrawing drawing(store.saver());
    drawing.setOn(true);
    const auto shown = [&]() -> const std::vector<TraceDrawingStroke>& {
        return drawing.shown(store.written);
    };
    const auto strokeAt = [&](double x) {
        for (const Phase phase : {Phase::began, Phase::moved, Phase::ended})
            drawing.handle(phase, phase == Phase::moved ? x + 50 : x, 50, context(shown()));
        return shown().back();
    };
    const TraceDrawingStroke a = strokeAt(100);
    EXPECT_TRUE(store.written.empty());
    EXPECT_EQ(shown(), (std::vector<TraceDrawingStroke>{a}));
    const TraceDrawingStroke b = strokeAt(300);
    const TraceDrawingStroke c = strokeAt(500);
    EXPECT_EQ(shown(), (std::vector<TraceDrawingStroke>{a, b, c}));
    ASSERT_EQ(store.asked.size(), 3u);
    EXPECT_EQ(store.asked[1].from, (std::vector<TraceDrawingStroke>{a}));  // made on what was shown
    EXPECT_EQ(store.asked[2].from, (std::vector<TraceDrawingStroke>{a, b}));
    EXPECT_FALSE(store.land(drawing, true));  // a save still waits: nothing changes on screen
    EXPECT_EQ(shown(), (std::vector<TraceDrawingStroke>{a, b, c}));
    EXPECT_FALSE(store.land(drawing, true));
    EXPECT_TRUE(store.land(drawing, true));
    EXPECT_FALSE(drawing.isWriting());
    EXPECT_EQ(&shown(), &store.written);
    EXPECT_EQ(store.written, (std::vector<TraceDrawingStroke>{a, b, c}));

    // Undo right after a stroke takes that stroke back before its save is written.
    const TraceDrawingStroke d = strokeAt(700);
    ASSERT_TRUE(drawing.undo(shown()));
    EXPECT_EQ(shown(), (std::vector<TraceDrawingStroke>{a, b, c}));
    EXPECT_EQ(store.asked.back().from, (std::vector<TraceDrawingStroke>{a, b, c, d}));
    // An erase: the stroke stays hidden once the drag ends, while its save is written.
    drawing.state().tool = TraceDrawingTool::eraser;
    drawing.handle(Phase::began, 125, 50, context(shown()));
    drawing.handle(Phase::ended, 125, 50, context(shown()));
    EXPECT_EQ(shown(), (std::vector<TraceDrawingStroke>{b, c}));
    while (!store.asked.empty()) store.land(drawing, true);
    EXPECT_EQ(store.written, (std::vector<TraceDrawingStroke>{b, c}));
    EXPECT_EQ(&shown(), &store.written);
}

// A save that fails takes back every change not yet written, and their undo steps: the screen
// shows the drawings as written again; the word on a save already taken back changes nothing. A
// change refused at once takes back only itself.
TEST(ViewerDrawingTest, AFailedSaveTakesBackEveryChangeNotYetWritten) {
    HeldStore store;
    ViewerDrawing drawing(store.saver());
    drawing.setOn(true);
    const auto strokeAt = [&](double x) {
        for (const Phase phase : {Phase::began, Phase::ended})
            drawing.handle(phase, x, 50, context(drawing.shown(store.written)));
    };
    strokeAt(100);
    store.land(drawing, true);
    const auto written = store.written;
    strokeAt(300);
    strokeAt(500);
    EXPECT_EQ(drawing.shown(store.written).size(), 3u);
    EXPECT_EQ(drawing.state().undo.size(), 3u);
    EXPECT_TRUE(store.land(drawing, false));
    EXPECT_EQ(&drawing.shown(store.written), &store.written);
    EXPECT_EQ(store.written, written);
    EXPECT_EQ(drawing.state().undo.size(), 1u);
    EXPECT_FALSE(store.land(drawing, false));  // the writer dropped it with the first
    ASSERT_TRUE(drawing.undo(store.written));
    EXPECT_TRUE(store.asked.back().to.empty());
    store.land(drawing, true);

    strokeAt(300);
    const auto held = drawing.shown(store.written);
    store.refuses = true;
    strokeAt(500);
    EXPECT_EQ(drawing.shown(store.written), held);
    EXPECT_EQ(drawing.state().undo.size(), 1u);
    EXPECT_TRUE(drawing.isWriting());
    store.land(drawing, true);
    EXPECT_EQ(store.written, held);
}

TEST(ViewerDrawingTest, ClearThisWindowAndUndo) {
    Store store;
    const auto before = stroke("channel-0", {{2, 0.5}});
    const auto inside = stroke("channel-0", {{12, 0.5}});
    const auto otherMontage = stroke("F3-C3", {{15, 0.5}});
    const auto after = stroke("channel-1", {{40, 0.5}});
    store.drawings = {{before, inside, otherMontage, after}};
    ViewerDrawing drawing(store.saver());
    EXPECT_FALSE(drawing.clearWindow(store.current(), 25, 10));  // an empty window saves nothing
    EXPECT_EQ(store.saves, 0);
    EXPECT_TRUE(drawing.clearWindow(store.current(), 10, 10));
    EXPECT_EQ(store.current(), (std::vector<TraceDrawingStroke>{before, after}));
    EXPECT_TRUE(drawing.undo(store.current()));
    EXPECT_EQ(store.current(), (std::vector<TraceDrawingStroke>{before, inside, otherMontage, after}));
}

// One recording compared with itself: each side keeps its own steps, and undo on one side takes
// back only what that side did.
TEST(ViewerDrawingTest, UndoTakesBackOnlyItsOwnSidesChange) {
    Store store;
    ViewerDrawing left(store.saver());
    ViewerDrawing right(store.saver());
    left.setOn(true);
    right.setOn(true);
    drag(left, store, {{100, 50}});
    drag(right, store, {{200, 50}});
    drag(left, store, {{300, 50}});
    const auto all = store.current();
    ASSERT_EQ(all.size(), 3u);

    EXPECT_TRUE(left.undo(store.current()));
    EXPECT_EQ(store.current(), (std::vector<TraceDrawingStroke>{all[0], all[1]}));
    EXPECT_TRUE(left.undo(store.current()));
    EXPECT_EQ(store.current(), (std::vector<TraceDrawingStroke>{all[1]}));  // the right side's stroke stays
    EXPECT_TRUE(right.undo(store.current()));
    EXPECT_FALSE(store.drawings);

    // An erase on one side undone after the other side drew: the erased stroke returns to its
    // place, the other side's new stroke stays.
    store.drawings = all;
    left.state().tool = TraceDrawingTool::eraser;
    left.handle(Phase::began, 200, 50, context(store));
    left.handle(Phase::ended, 200, 50, context(store));
    drag(right, store, {{400, 150}});
    const auto added = store.current().back();
    EXPECT_TRUE(left.undo(store.current()));
    EXPECT_EQ(store.current(), (std::vector<TraceDrawingStroke>{all[0], all[1], all[2], added}));
}

TEST(ViewerDrawingTest, ModeSwitchesAndColourChoice) {
    Store store;
    ViewerDrawing drawing(store.saver());
    drawing.setOn(true);
    drag(drawing, store, {{100, 50}});
    drawing.handle(Phase::began, 200, 50, context(store));
    drawing.state().erased.insert(Uuid::random());
    drawing.setOn(false);
    EXPECT_FALSE(drawing.state().live);
    EXPECT_TRUE(drawing.state().erased.empty());
    EXPECT_EQ(drawing.state().undo.size(), 1u);  // undo survives the switch

    drawing.state().tool = TraceDrawingTool::eraser;
    drawing.state().width = TraceDrawingWidth::thick;
    drawing.chooseColor(TraceDrawingColor::green);
    EXPECT_EQ(drawing.state().tool, TraceDrawingTool::pen);
    EXPECT_EQ(drawing.state().width, TraceDrawingWidth::thick);
    drawing.state().tool = TraceDrawingTool::highlighter;
    drawing.chooseColor(TraceDrawingColor::blue);
    EXPECT_EQ(drawing.state().tool, TraceDrawingTool::highlighter);
    EXPECT_EQ(drawing.state().color, TraceDrawingColor::blue);
}

}  // namespace
}  // namespace nevo
