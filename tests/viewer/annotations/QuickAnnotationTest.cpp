/*
 * Tests how clicks, drags and the red line become quick annotation drafts, and how drafts are laid
 * out, worded and turned into editor requests. A Screen supplies the geometry and time window from
 * which pointDraft, spanDraft and addAnnotationAtRedLine make a draft; movedDraft gives it a new
 * place and requestFromDraft hands it to the editor. Click positions count from the left of the
 * trace area, but anchors count from the plot's left edge, after a 104-point label column. The
 * last tests cover recent texts and label lanes.
 */
#include "viewer/annotations/QuickAnnotation.h"
#include "viewer/ViewerScreen.h"

#include <gtest/gtest.h>

#include <limits>

namespace nevo {
namespace {

using namespace quick_annotation;

// The 104-point label column leaves 500 points for 10 s, so 50 points make one second. The
// expected times and widths below rest on that.
Screen screen() {
    Screen s;
    s.traceAreaWidth = 604;  // W = 500
    s.traceAreaHeight = 400;
    s.currentTime = 20;
    s.windowDuration = 10;
    s.recordingEnd = 600;
    return s;
}

TEST(QuickAnnotationDrafts, PointDraftsFromClicks) {
    // 354 - 104 is 250 points into the plot, or 5 s, which added to the window start at 20 gives
    // 25.
    const auto d = pointDraft(screen(), 354, 40, std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->time, 25);
    EXPECT_EQ(d->anchor, (QuickAnnotationPoint{250, 40}));
    EXPECT_FALSE(d->channelLabel);
    EXPECT_EQ(d->kind, AnnotationKind::note);
    EXPECT_FALSE(d->duration);

    EXPECT_EQ(pointDraft(screen(), 354, 40, HoverPoint{245, "Fp1"})->channelLabel, "Fp1");  // 5 points off
    EXPECT_FALSE(pointDraft(screen(), 354, 40, HoverPoint{244, "Fp1"})->channelLabel);      // 6 points off

    Screen late = screen();
    late.recordingEnd = 24;
    Screen ruler = screen();
    ruler.isRulerInteracting = true;
    Screen narrow = screen();
    narrow.traceAreaWidth = 90;
    EXPECT_FALSE(pointDraft(late, 354, 40, std::nullopt));      // after the end
    EXPECT_FALSE(pointDraft(screen(), 100, 40, std::nullopt));  // in the label column
    EXPECT_FALSE(pointDraft(screen(), 605, 40, std::nullopt));  // past the plot
    EXPECT_FALSE(pointDraft(ruler, 354, 40, std::nullopt));
    // At 90 points the trace area is narrower than the label column, so there is no plot to click.
    EXPECT_FALSE(pointDraft(narrow, 50, 40, std::nullopt));
}

TEST(QuickAnnotationDrafts, SpanDraftsFromSidewaysDrags) {
    // 9 points to the right: a point draft at the start.
    const auto shortDrag = spanDraft(screen(), 354, 363, 40, std::nullopt);
    ASSERT_TRUE(shortDrag);
    EXPECT_FALSE(shortDrag->duration);
    EXPECT_EQ(shortDrag->time, 25);

    // 61.7 points = 1.234 s, kept as 1.23, anchored at the right end; leftwards drags too.
    for (auto [a, b] : {std::pair{354.0, 415.7}, std::pair{415.7, 354.0}}) {
        const auto span = spanDraft(screen(), a, b, 33, std::nullopt);
        ASSERT_TRUE(span);
        EXPECT_DOUBLE_EQ(span->time, 25);
        EXPECT_EQ(span->duration, 1.23);
        EXPECT_NEAR(span->anchor.x, 311.7, 1e-9);
        EXPECT_EQ(span->anchor.y, 33);
    }

    // Cut at the end; too short after cutting: a point draft at the start x.
    Screen late = screen();
    late.recordingEnd = 27;
    // The drag covers 25 to 29 s. An end at 27 leaves 2 s; the later end at 25.04 leaves 0.04 s,
    // too little for a span.
    EXPECT_EQ(spanDraft(late, 354, 554, 0, std::nullopt)->duration, 2.0);
    late.recordingEnd = 25.04;
    const auto cut = spanDraft(late, 354, 554, 0, std::nullopt);
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->duration);
    EXPECT_EQ(cut->time, 25);
}

TEST(QuickAnnotationDrafts, RedLineDraftOrEditorAndTheRequests) {
    // The red line stands in the middle of the window: 20 + 10 / 2 = 25 s, at plot x 250.
    const auto v = addAnnotationAtRedLine(screen());
    ASSERT_TRUE(std::holds_alternative<QuickAnnotationDraft>(v));
    const auto& d = std::get<QuickAnnotationDraft>(v);
    EXPECT_EQ(d.time, 25);
    EXPECT_EQ(d.anchor, (QuickAnnotationPoint{250, 70}));

    Screen narrow = screen();
    narrow.traceAreaWidth = 80;  // narrower than the label column
    const auto e = addAnnotationAtRedLine(narrow);
    ASSERT_TRUE(std::holds_alternative<AnnotationEditorRequest>(e));
    EXPECT_EQ(std::get<AnnotationEditorRequest>(e).onset, 25);
    EXPECT_EQ(std::get<AnnotationEditorRequest>(e).maxTime, 600);
    narrow.isCaliperInteracting = true;
    // A caliper in use wins over the width check, so not even the editor request comes back.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(addAnnotationAtRedLine(narrow)));

    QuickAnnotationDraft span;
    span.time = 700;
    span.duration = 2.5;
    span.text = "Spike";
    span.kind = AnnotationKind::event;
    const auto q = requestFromDraft(span, 600);
    // The onset is cut to the end at 600, while redLineTime keeps the draft's 700.
    EXPECT_EQ(q.onset, 600);
    EXPECT_TRUE(q.hasDuration);
    EXPECT_EQ(q.duration, 2.5);
    EXPECT_EQ(q.redLineTime, 700);
    EXPECT_EQ(q.text, "Spike");
    EXPECT_EQ(q.kind, AnnotationKind::event);
    EXPECT_FALSE(q.annotationID);
    span.duration.reset();
    EXPECT_FALSE(requestFromDraft(span, 600).hasDuration);
    EXPECT_EQ(requestFromDraft(span, 600).duration, 1);

    span.channelLabel = "Fp1";
    span.duration = 2;
    // Moving keeps the text but drops the channel label and length, which belonged to the old
    // place. 154 is 50 points into the plot, so the time is 20 + 1.
    const auto moved = movedDraft(span, screen(), 154, 12);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->time, 21);
    EXPECT_EQ(moved->text, "Spike");
    EXPECT_FALSE(moved->channelLabel);
    EXPECT_FALSE(moved->duration);
    EXPECT_FALSE(movedDraft(span, screen(), 50, 12));  // on the labels: the draft closes
}

TEST(QuickAnnotationDrafts, MarksBubbleAndHint) {
    QuickAnnotationDraft d;
    d.time = 25;
    d.duration = 2;
    d.anchor = {250, 100};
    auto l = draftLayout(d, screen(), false);
    EXPECT_EQ(l.lineX, 104 + 250 - 0.75);
    EXPECT_TRUE(l.hasBand);
    EXPECT_EQ(l.bandX, 354);
    EXPECT_EQ(l.bandWidth, 100);
    EXPECT_EQ(l.bubbleY, 72);
    EXPECT_EQ(l.bubbleX, 104 + 4);  // 250 + 12 + 330 > 496: left of the anchor, then at the margin

    d.anchor = {50, 10};
    d.duration.reset();
    l = draftLayout(d, screen(), false);
    EXPECT_FALSE(l.hasBand);
    EXPECT_EQ(l.bubbleX, 104 + 62);
    // 4 points stay free at the top, or 48 when the last argument is true. Below, a bubble 132
    // high ends 4 points above the bottom, so its top stops at 264.
    EXPECT_EQ(l.bubbleY, 4);
    EXPECT_EQ(draftLayout(d, screen(), true).bubbleY, 48);

    Screen wide = screen();
    wide.traceAreaWidth = 1104;  // W = 1000
    d.anchor = {980, 300};       // 20 points from the right edge
    // 980 + 12 + 330 passes the right limit of 996, and the left has room, so the bubble ends 12
    // points before the anchor.
    EXPECT_EQ(draftLayout(d, wide, false).bubbleX, 104 + 980 - 12 - 330);
    EXPECT_EQ(draftLayout(d, wide, false).bubbleY, 400 - 132 - 4);

    EXPECT_TRUE(annotateHintShown(true, true, false, 100));
    // A true third argument raises the height needed to 184; without it 100 is enough.
    EXPECT_FALSE(annotateHintShown(true, true, true, 183));
    EXPECT_TRUE(annotateHintShown(true, true, true, 184));
    EXPECT_FALSE(annotateHintShown(false, true, false, 400));
    EXPECT_FALSE(annotateHintShown(true, false, false, 400));
}

TEST(QuickAnnotationBubble, TextsAndAdding) {
    QuickAnnotationDraft d;
    d.text = " \n ";
    EXPECT_FALSE(canAdd(d));
    d.text = " x ";
    EXPECT_TRUE(canAdd(d));

    // Hundredths are cut, not rounded, so 65.259 shows .25.
    EXPECT_EQ(hundredthsTimeText(65.259), "01:05.25");
    EXPECT_EQ(hundredthsTimeText(3725.999), "1:02:05.99");
    // Whole hundredths that binary fractions hold just under their value.
    EXPECT_EQ(hundredthsTimeText(21.2), "00:21.20");
    EXPECT_EQ(hundredthsTimeText(0.29), "00:00.29");
    EXPECT_EQ(hundredthsTimeText(21.2049), "00:21.20");
    EXPECT_EQ(hundredthsTimeText(-3), "00:00.00");
    EXPECT_EQ(hundredthsTimeText(std::numeric_limits<double>::quiet_NaN()), "00:00.00");
    EXPECT_EQ(durationText(2.5), "for 2.50 s");
    // The longer length shows one decimal, and 12.25 comes out as 12.2, not 12.3.
    EXPECT_EQ(durationText(12.25), "for 12.2 s");
    EXPECT_EQ(recentChipHelp("Blink"), "Add \"Blink\" here");
}

TEST(QuickAnnotationBubble, RecentTextsAreTheNewestDistinctShortOnes) {
    const std::vector<RecentTextEntry> entries = {
        {"Seizure", 0}, {"seizure ", 1}, {"   ", 2}, {std::string(39, 'x'), 3}, {"Eyes closed", 4}};
    // Texts are compared trimmed and without regard to case, and the newer spelling stays, so
    // seizure wins over Seizure. The blank text and the one of 39 characters are skipped.
    EXPECT_EQ(recentAnnotationTexts(entries, 3), (std::vector<std::string>{"Eyes closed", "seizure"}));
    EXPECT_EQ(recentAnnotationTexts(entries, 1), (std::vector<std::string>{"Eyes closed"}));
    EXPECT_TRUE(recentAnnotationTexts({}, 3).empty());

    Recording r;
    for (const char* t : {"a", "b", "c", "d"}) {
        LocalNote n;
        n.text = t;
        r.localNotes.push_back(n);
    }
    // The notes are given no times here; those later in the list come first, and three are
    // returned by default.
    EXPECT_EQ(recentAnnotationTexts(r), (std::vector<std::string>{"d", "c", "b"}));
}

TEST(AnnotationLabelLanes, FourLanesInTurnForTheFirstEightLabels) {
    // The lane is position % 4, so 7 goes to lane 3; positions from 8 on get none.
    const std::vector<std::pair<std::size_t, std::optional<std::size_t>>> cases = {
        {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 3}, {8, std::nullopt}, {20, std::nullopt}};
    for (const auto& [position, lane] : cases) EXPECT_EQ(annotationLabelLane(position), lane) << position;
    EXPECT_EQ(annotationLabelTop(0), 8);
    // Three lanes below the first top at 8 makes 24 points a lane: 8 + 3 * 24 = 80.
    EXPECT_EQ(annotationLabelTop(3), 80);
}

}  // namespace
}  // namespace nevo
