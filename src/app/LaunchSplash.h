#pragma once

// The launch splash window's timeline: its progress fill grows while the application starts,
// runs to its end once the launch curtain is taken away, and the window then fades out in twelve
// steps and closes. Everything is a function of the time, so it runs on any clock.

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace nevo::app {

// The splash is left out under automation: with "--ui-testing" or "--review-script" among the
// launch arguments, or the test runner's variable in the environment.
inline constexpr std::string_view splashTestVariable = "XCTestConfigurationFilePath";
bool shouldShowSplash(const std::vector<std::string_view>& arguments, bool hasTestVariable);

// What the splash shows at one moment.
struct SplashFrame {
    double fillScale = 0.12;  // the fill's share of the bar's track
    double opacity = 1;
    bool closed = false;
    bool operator==(const SplashFrame&) const = default;
};

class LaunchSplashTimeline {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr double startScale = 0.12;
    static constexpr double grownScale = 0.85;
    static constexpr std::chrono::milliseconds growing{1100};
    static constexpr std::chrono::milliseconds completing{180};
    // From the start of the completion to the first fade step.
    static constexpr std::chrono::milliseconds beforeFade{200};
    static constexpr int fadeSteps = 12;
    // One fade step: 1/48 s.
    static constexpr std::chrono::microseconds fadeStep{20833};

    explicit LaunchSplashTimeline(Clock::time_point shownAt) : shownAt_(shownAt) {}

    // The curtain was taken away at `now`: the fill runs to its end from where it is. Only the
    // first call counts.
    void complete(Clock::time_point now);
    bool isCompleting() const { return completedAt_.has_value(); }

    SplashFrame at(Clock::time_point now) const;
    // When the window closes (none before the completion).
    std::optional<Clock::time_point> closesAt() const;

    // The growing fill alone: 0.12 to 0.85 over 1.1 s with an ease-out curve, then held.
    static double grownScaleAt(std::chrono::nanoseconds sinceShown);

private:
    Clock::time_point shownAt_;
    std::optional<Clock::time_point> completedAt_;
    double completedFrom_ = grownScale;
};

}  // namespace nevo::app
