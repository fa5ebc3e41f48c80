#include "base/Subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nevo {
namespace {

TEST(SubscriptionTest, ListenersHearEachNoticeInOrderUntilTheirSubscriptionGoes) {
    Notifier<int> notifier;
    std::vector<std::string> heard;
    auto first = notifier.subscribe([&](int n) { heard.push_back("a" + std::to_string(n)); });
    std::optional<Subscription> second =
        notifier.subscribe([&](int n) { heard.push_back("b" + std::to_string(n)); });
    notifier.notify(1);
    second.reset();
    notifier.notify(2);
    // Moved, it still listens; reset, it stops.
    Subscription moved = std::move(first);
    EXPECT_FALSE(first);
    notifier.notify(3);
    moved.reset();
    notifier.notify(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
    EXPECT_TRUE(notifier.empty());
}

// What a listener does during a notice: ending a later listener skips it, ending itself is safe
// (its function lives until it returns), and one subscribed meanwhile waits for the next notice.
TEST(SubscriptionTest, ListenersMayEndAndBeginSubscriptionsWhileANoticeRuns) {
    Notifier<> notifier;
    std::vector<std::string> heard;
    std::optional<Subscription> later;
    std::optional<Subscription> self;
    std::vector<Subscription> added;
    auto ending = notifier.subscribe([&] {
        heard.push_back("ending");
        later.reset();
        added.push_back(notifier.subscribe([&] { heard.push_back("added"); }));
    });
    self = notifier.subscribe([&, text = std::string("self")] {
        self.reset();
        heard.push_back(text);
    });
    later = notifier.subscribe([&] { heard.push_back("later"); });
    notifier.notify();
    EXPECT_EQ(heard, (std::vector<std::string>{"ending", "self"}));
    heard.clear();
    added.clear();
    ending.reset();
    notifier.notify();
    EXPECT_TRUE(heard.empty());
}

TEST(SubscriptionTest, ASubscriptionOutlivingItsNotifierEndsQuietly) {
    auto notifier = std::make_unique<Notifier<int>>();
    int calls = 0;
    Subscription subscription = notifier->subscribe([&](int) { ++calls; });
    notifier->notify(1);
    notifier.reset();
    subscription.reset();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace nevo
