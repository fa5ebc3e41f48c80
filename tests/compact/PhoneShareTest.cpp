/*
 * Drives a share-sheet retry chain with no real window or clock. FakeWindow supplies the three
 * callbacks of the chain: one reports the presenter state, one queues a wait, one keeps the
 * sheet's completion. Each test starts phonePresentShareSheet, steps the queued waits with
 * runTimers, closes the sheet by hand where one opened, and then checks the counters and the
 * outcomes delivered.
 */
#include "compact/kit/PhoneShare.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace nevo::compact {
namespace {

// A share chain over a fake presenter and a fake timer that runs each wait when told.
struct FakeWindow {
    explicit FakeWindow(std::deque<PhoneSharePresenter> s) : states(std::move(s)) {}
    std::deque<PhoneSharePresenter> states;  // one per try; the last repeats
    std::vector<std::function<void()>> pending;
    int waits = 0;
    int tries = 0;
    std::function<void(PhoneShareOutcome)> closeSheet;
    int presented = 0;

    // The callbacks capture this, so the FakeWindow must outlive each chain made from it.
    PhoneShareChain chain() {
        return {[this] {
                    ++tries;
                    const auto state = states.front();
                    // The last state stays in the queue, so a list with one entry answers every
                    // try alike.
                    if (states.size() > 1) states.pop_front();
                    return state;
                },
                [this](std::chrono::milliseconds wait, std::function<void()> next) {
                    EXPECT_EQ(wait, std::chrono::milliseconds(250));
                    ++waits;
                    pending.push_back(std::move(next));
                },
                [this](std::function<void(PhoneShareOutcome)> done) {
                    ++presented;
                    closeSheet = std::move(done);
                }};
    }
    void runTimers() {
        while (!pending.empty()) {
            // The callback is taken out of the list before it runs, because it may queue the next
            // wait in the same list.
            auto next = std::move(pending.front());
            pending.erase(pending.begin());
            next();
        }
    }
};

TEST(PhoneShareTest, ALaterTryPresentsAndTheSheetSaysWhichActionWasUsed) {
    FakeWindow window(
        {PhoneSharePresenter::inTransition, PhoneSharePresenter::inTransition, PhoneSharePresenter::ready});
    std::vector<PhoneShareOutcome> outcomes;
    phonePresentShareSheet(phoneShareTries, window.chain(),
                           [&](PhoneShareOutcome o) { outcomes.push_back(o); });
    EXPECT_EQ(window.presented, 0);
    window.runTimers();
    EXPECT_EQ(window.tries, 3);
    EXPECT_EQ(window.waits, 2);
    ASSERT_EQ(window.presented, 1);
    EXPECT_TRUE(outcomes.empty());  // nothing until the sheet closes
    window.closeSheet({"saveCopy", true});
    window.closeSheet({std::nullopt, false});  // a second close changes nothing
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], (PhoneShareOutcome{"saveCopy", true}));
}

TEST(PhoneShareTest, TwelveTriesThenItGivesUpAndStillCompletes) {
    FakeWindow window({PhoneSharePresenter::inTransition});
    int completions = 0;
    PhoneShareOutcome last{"x", true};
    phonePresentShareSheet(phoneShareTries, window.chain(), [&](PhoneShareOutcome o) {
        ++completions;
        last = o;
    });
    window.runTimers();
    EXPECT_EQ(window.tries, 12);
    // Waits fall only between tries, so 12 tries need 11, and the twelfth is followed by the
    // completion.
    EXPECT_EQ(window.waits, 11);
    EXPECT_EQ(window.presented, 0);
    EXPECT_EQ(completions, 1);
    // The default outcome must replace the {"x", true} that last was seeded with.
    EXPECT_EQ(last, PhoneShareOutcome{});
}

TEST(PhoneShareTest, NoWindowCompletesAtOnceNotCompleted) {
    FakeWindow window({PhoneSharePresenter::none});
    int completions = 0;
    phonePresentShareSheet(phoneShareTries, window.chain(), [&](PhoneShareOutcome o) {
        ++completions;
        EXPECT_FALSE(o.completed);
    });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(window.waits, 0);
    // No completion given: nothing to call, nothing fails.
    phonePresentShareSheet(0, window.chain(), {});
    // One try comes from each of the two calls, so the state is read once even when the try count
    // is 0.
    EXPECT_EQ(window.tries, 2);
}

}  // namespace
}  // namespace nevo::compact
