/*
 * Tracks whether the launch curtain is up and supplies its timed animation steps. A curtain is
 * shown, then finished, which yields the wait still due, then taken away. Finishing happens once:
 * the finishing mark is not cleared here, so a later shown is ignored.
 */
#include "app/LaunchCurtain.h"

#include <algorithm>

namespace nevo::app {

void LaunchCurtain::shown(Clock::time_point now) {
    // Repeated calls keep the first time, so the minimum showing is not extended.
    if (showing_ || finishing_) return;
    showing_ = true;
    shownAt_ = now;
}

std::optional<std::chrono::milliseconds> LaunchCurtain::finish(Clock::time_point now) {
    if (!showing_ || finishing_) return std::nullopt;
    finishing_ = true;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - shownAt_);
    // Once the minimum has passed the difference is negative and becomes zero, meaning no further
    // wait.
    return std::max(std::chrono::milliseconds(0), minimumShowing - elapsed);
}

void LaunchCurtain::takenAway() {
    showing_ = false;
}

LaunchCurtain& launchCurtain() {
    static LaunchCurtain curtain;
    return curtain;
}

std::string launchVersionText(std::string_view shortVersion) {
    return shortVersion.empty() ? std::string() : "Version " + std::string(shortVersion);
}

std::vector<CurtainStep> curtainIntro(bool reduceMotion) {
    using V = CurtainValue;
    using E = CurtainEasing;
    // Hiding comes at 320 ms, after the 300 ms fade has ended. The full sequence likewise hides at
    // 930 ms, after its last animations end at 370 + 540 = 910.
    if (reduceMotion) return {{V::ground, 0, 0, 300, E::easeOut}, {V::isShown, 0, 320, 0, E::none}};
    // Animations run on without holding the sequence: each wait (0.17, 0.1, 0.1, 0.56 s) counts
    // from the start of the step before it.
    return {
        {V::showsVersion, 1, 0, 230, E::easeOut},       {V::artGlow, 1, 0, 170, E::easeInOut},
        {V::artGlow, 0, 170, 180, E::easeInOut},        {V::foreground, 0, 270, 380, E::easeInOut},
        {V::rise, 34, 270, 380, E::easeInOut},          {V::ground, 0, 370, 540, E::easeInOut},
        {V::groundScale, 1.05, 370, 540, E::easeInOut}, {V::isShown, 0, 930, 0, E::none},
    };
}

std::vector<CurtainStep> curtainSkip() {
    return {{CurtainValue::ground, 0, 0, 150, CurtainEasing::easeOut},
            {CurtainValue::isShown, 0, 160, 0, CurtainEasing::none}};
}

}  // namespace nevo::app
