/*
 * Drives automatic page turns by hand, with a clock that moves only when a test adds to it and a
 * context that says where the window stands. A toggle starts the run; each poll then compares the
 * clock with the due time and answers idle, turned, skipped or stopped. The answer carries a
 * window start, which the caller has to copy into the context before it polls again.
 */
#include "viewer/ViewerAutoPaging.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace nevo {
namespace {

class ManualClock final : public ViewerClock {
public:
    double now() const override { return t; }
    double t = 1000;
};

TEST(ViewerAutoPagingTest, IntervalHasAFloorAndIgnoresNonFiniteSettings) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double setting, interval;
    };
    // Finite settings below 0.5 rise to 0.5, so -3 gives 0.5. Non-finite ones fall back to 2
    // instead of being clamped, which is why -inf gives 2 and not the floor.
    for (const Case& c : {Case{2, 2}, Case{0.1, 0.5}, Case{0.5, 0.5}, Case{0, 0.5}, Case{-3, 0.5},
                          Case{10, 10}, Case{nan, 2}, Case{inf, 2}, Case{-inf, 2}})
        EXPECT_EQ(autoPageInterval(c.setting), c.interval) << c.setting;
}

TEST(ViewerAutoPagingTest, HeldSpaceTogglesOnceAndTheFirstPressAlwaysCounts) {
    ManualClock clock;
    ViewerAutoPaging paging(clock);
    EXPECT_TRUE(paging.toggle());  // the last switch is in the distant past
    EXPECT_TRUE(paging.isPaging());
    clock.t += 0.2;
    EXPECT_FALSE(paging.toggle());
    EXPECT_TRUE(paging.isPaging());
    clock.t += 0.25;  // 0.25 s after the ignored press, 0.45 s after the flip
    // The guard runs from the last accepted switch. Had the ignored press restarted it, only 0.25
    // s would have passed here and this press would be refused too.
    EXPECT_TRUE(paging.toggle());
    EXPECT_FALSE(paging.isPaging());
    clock.t += 0.25;  // exactly 0.25 s: not more than the guard
    EXPECT_FALSE(paging.toggle());
    EXPECT_FALSE(paging.isPaging());
}

TEST(ViewerAutoPagingTest, PagesAThirtySecondRecordingAndStopsAtItsEnd) {
    ManualClock clock;
    ViewerAutoPaging paging(clock);
    paging.toggle();
    AutoPageContext context{0, 10, 30, false};
    std::vector<AutoPageTurn> turns;
    for (int i = 0; i < 8; ++i) {
        clock.t += 1;  // every second; turns are due every 2 s
        const AutoPageTurn turn = paging.poll(context);
        // The next target is worked out from currentTime, so without this step the window would
        // stay at 0 and never reach the end.
        if (turn.outcome == AutoPageOutcome::turned) context.currentTime = turn.windowStart;
        if (turn.outcome != AutoPageOutcome::idle) turns.push_back(turn);
    }
    // Turns fall due after 2, 4 and 6 s. At 6 s the window 20 + 10 already reaches 30, so the run
    // stops there and the last two polls are idle.
    const std::vector<AutoPageTurn> expected = {
        {AutoPageOutcome::turned, 10}, {AutoPageOutcome::turned, 20}, {AutoPageOutcome::stopped, 20}};
    EXPECT_EQ(turns, expected);
    EXPECT_FALSE(paging.isPaging());
    EXPECT_EQ(paging.nextTurnAt(), std::nullopt);
}

TEST(ViewerAutoPagingTest, ModalScreensSkipTurnsWithoutEndingTheRun) {
    ManualClock clock;
    ViewerAutoPaging paging(clock, 0.1);  // paged every 0.5 s
    paging.toggle();
    EXPECT_EQ(paging.nextTurnAt(), clock.t + 0.5);
    AutoPageContext context{0, 10, 100, true};
    clock.t += 0.49;
    EXPECT_EQ(paging.poll(context).outcome, AutoPageOutcome::idle);
    clock.t += 0.01;
    // A skipped turn still uses up its slot: the window stays at 0 and the next turn comes a full
    // 0.5 s later.
    EXPECT_EQ(paging.poll(context), (AutoPageTurn{AutoPageOutcome::skipped, 0}));
    EXPECT_TRUE(paging.isPaging());
    context.isPresentingModal = false;
    clock.t += 0.5;
    EXPECT_EQ(paging.poll(context), (AutoPageTurn{AutoPageOutcome::turned, 10}));
    // A window already at the end when the modal closes stops at the next turn.
    context = {90, 10, 100, false};
    clock.t += 0.5;
    EXPECT_EQ(paging.poll(context), (AutoPageTurn{AutoPageOutcome::stopped, 90}));
}

TEST(ViewerAutoPagingTest, ChangingTheIntervalRestartsTheWaitAndALateTimerTurnsOnce) {
    ManualClock clock;
    ViewerAutoPaging paging(clock);
    paging.toggle();
    clock.t += 1.5;
    // The 1.5 s already waited are dropped. If they counted, the turn would be due 3.5 s from here
    // and the poll after 4.9 s would not be idle.
    paging.setAutoPageSeconds(5);
    EXPECT_EQ(paging.nextTurnAt(), clock.t + 5);
    clock.t += 4.9;
    AutoPageContext context{0, 10, 1000, false};
    EXPECT_EQ(paging.poll(context).outcome, AutoPageOutcome::idle);
    clock.t += 60;  // a timer that fired very late turns one page, then waits again
    EXPECT_EQ(paging.poll(context), (AutoPageTurn{AutoPageOutcome::turned, 10}));
    EXPECT_EQ(paging.poll(context).outcome, AutoPageOutcome::idle);
    EXPECT_EQ(paging.nextTurnAt(), clock.t + 5);
    // Not paging: polls never turn.
    paging.stop();
    clock.t += 100;
    EXPECT_EQ(paging.poll(context).outcome, AutoPageOutcome::idle);
}

}  // namespace
}  // namespace nevo
