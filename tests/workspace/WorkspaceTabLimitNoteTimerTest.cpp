/*
 * Checks how long the tab limit note stays, on a clock moved by hand so that no test really waits.
 * The model publishes a change, Fixture hands it to the note timer, and that starts or stops
 * ManualTimer, which only writes to ManualClock. Advancing the clock past the due time runs the
 * stored callback, which clears the notice.
 */
#include "workspace/WorkspaceTabLimitNoteTimer.h"

#include <gtest/gtest.h>

#include "workspace/WorkspaceModel.h"

namespace nevo::workspace {
namespace {

// A clock the test moves by hand.
struct ManualClock {
    std::chrono::milliseconds now{0};
    std::optional<std::chrono::milliseconds> due;
    std::function<void()> fire;

    void advance(std::chrono::milliseconds by) {
        now += by;
        if (due && *due <= now) {
            // The due time is cleared and the callback moved out before the call, so a callback
            // that starts the timer again does not have its new wait wiped or overwrite the
            // function being run.
            due.reset();
            auto f = std::move(fire);
            f();
        }
    }
};

// The note timer takes ownership of this object, so its state is kept in the clock, where the test
// can still reach it. The clock must outlive it.
class ManualTimer final : public WorkspaceOneShotTimer {
public:
    explicit ManualTimer(ManualClock& clock) : clock_(clock) {}
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        clock_.due = clock_.now + delay;
        clock_.fire = std::move(fire);
    }
    void stop() override {
        clock_.due.reset();
        clock_.fire = nullptr;
    }

private:
    ManualClock& clock_;
};

struct Fixture {
    // Members are built in this order and destroyed in reverse. The clock thus outlives the timer
    // that refers to it, and the timer pointer is already null, not uninitialised, when the model
    // is built.
    ManualClock clock;
    std::unique_ptr<WorkspaceTabLimitNoteTimer> timer;
    WorkspaceModel model{{[this](WorkspacePublished p) {
                              if (p == WorkspacePublished::tabLimitNotice && timer) timer->noticeChanged();
                          },
                          {},
                          {}}};
    Fixture() {
        timer = std::make_unique<WorkspaceTabLimitNoteTimer>(model, std::make_unique<ManualTimer>(clock));
    }
    // Each test opens three comparison tabs first, so that this check is refused and leaves a
    // notice.
    void refuse() { model.checkTabLimit(WorkspaceTabKind::comparison); }
};

using namespace std::chrono_literals;

TEST(WorkspaceTabLimitNoteTimerTest, TheNoteClearsSevenSecondsAfterItsNotice) {
    Fixture f;
    for (int i = 0; i < 3; ++i) f.model.openComparisonTab(Uuid::random(), Uuid::random());
    f.refuse();
    f.clock.advance(6999ms);
    EXPECT_TRUE(f.model.tabLimitNotice());
    f.clock.advance(1ms);
    EXPECT_FALSE(f.model.tabLimitNotice());
}

TEST(WorkspaceTabLimitNoteTimerTest, ASecondRefusalRestartsTheWait) {
    Fixture f;
    for (int i = 0; i < 3; ++i) f.model.openComparisonTab(Uuid::random(), Uuid::random());
    f.refuse();
    f.clock.advance(5s);
    f.refuse();
    const auto second = f.model.tabLimitNotice()->id;
    f.clock.advance(6s);  // 11 s after the first, 6 s after the second
    ASSERT_TRUE(f.model.tabLimitNotice());
    EXPECT_EQ(f.model.tabLimitNotice()->id, second);
    f.clock.advance(1s);
    EXPECT_FALSE(f.model.tabLimitNotice());
}

TEST(WorkspaceTabLimitNoteTimerTest, ADismissedNoticeStopsTheWait) {
    Fixture f;
    for (int i = 0; i < 3; ++i) f.model.openComparisonTab(Uuid::random(), Uuid::random());
    f.refuse();
    f.model.dismissTabLimitNotice();
    EXPECT_FALSE(f.clock.due);
    f.clock.advance(3s);
    f.refuse();  // a later notice waits its own full 7 s
    // Had the first wait survived the dismissal, it would have ended 4 s after the second refusal,
    // and this 6 s step would show it.
    f.clock.advance(6s);
    EXPECT_TRUE(f.model.tabLimitNotice());
    f.clock.advance(1s);
    EXPECT_FALSE(f.model.tabLimitNotice());
}

}  // namespace
}  // namespace nevo::workspace
