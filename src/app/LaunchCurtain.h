#pragma once

// The launch curtain: the small window the application may show while it starts, and the
// tablet-style curtain drawn over the window content. Both decide by themselves whether they
// show; the root view only asks the curtain to finish when it first appears.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo::app {

// The process-wide state of the curtain window: whether one is showing, when it was shown and
// whether it is finishing. A curtain finishes once per process: finishing is never undone.
class LaunchCurtain {
public:
    using Clock = std::chrono::steady_clock;  // the continuous clock
    // The least time a curtain stays on screen once shown.
    static constexpr std::chrono::milliseconds minimumShowing{800};

    // A curtain window was put on screen at `now` (only while none is showing or finishing).
    void shown(Clock::time_point now);
    // The root view asks the curtain to finish: when one is showing and not already finishing,
    // it is marked finishing and the answer is how long to wait before taking it away (0.8 s
    // after it was shown, at once when that has passed); otherwise none, and nothing changes.
    std::optional<std::chrono::milliseconds> finish(Clock::time_point now);
    // The finishing curtain was taken away.
    void takenAway();

    bool isShowing() const { return showing_; }
    bool isFinishing() const { return finishing_; }

private:
    bool showing_ = false;
    bool finishing_ = false;
    Clock::time_point shownAt_{};
};

// The one curtain state of the process (GUI thread only).
LaunchCurtain& launchCurtain();

// The version line of the launch pictures: "Version " and the short version, or empty without one.
std::string launchVersionText(std::string_view shortVersion);

// ---- the curtain over the window content ---------------------------------------------------

// What the intro of the content curtain animates.
enum class CurtainValue { showsVersion, artGlow, foreground, rise, ground, groundScale, isShown };
enum class CurtainEasing { none, easeOut, easeInOut };

// One change of the intro: from `startMs` (since the intro began) over `durationMs`.
struct CurtainStep {
    CurtainValue value = CurtainValue::ground;
    double to = 0;
    int startMs = 0;
    int durationMs = 0;
    CurtainEasing easing = CurtainEasing::none;
    bool operator==(const CurtainStep&) const = default;
};

// The intro once the curtain shows, in start order (with reduced motion only a fade), and what a
// tap does (a quick fade); both end by hiding the curtain (`isShown` to 0).
std::vector<CurtainStep> curtainIntro(bool reduceMotion);
std::vector<CurtainStep> curtainSkip();

}  // namespace nevo::app
