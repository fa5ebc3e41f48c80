/*
 * Turns elapsed time into the splash's fill, opacity and closed flag, without a timer of its own.
 * The fill depends on the time since showing until complete() stores the moment and the fill
 * reached; from then on at() works out the run to full and the stepped fade from those two values.
 * shouldShowSplash() is a separate test of the launch arguments.
 */
#include "app/LaunchSplash.h"

#include <algorithm>
#include <cmath>

namespace nevo::app {

namespace {

// The ease-out timing curve: the cubic Bézier through (0, 0), (0, 0), (0.58, 1), (1, 1), solved
// for x by bisection.
double easeOut(double x) {
    x = std::clamp(x, 0.0, 1.0);
    const auto bezier = [](double t, double p1, double p2) {
        const double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    // x rises steadily with t, so forty halvings pin t to about 1e-12; that t then gives the
    // height of the curve.
    double lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (bezier(mid, 0, 0.58) < x ? lo : hi) = mid;
    }
    return bezier((lo + hi) / 2, 0, 1);
}

double seconds(std::chrono::nanoseconds d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

bool shouldShowSplash(const std::vector<std::string_view>& arguments, bool hasTestVariable) {
    if (hasTestVariable) return false;
    for (std::string_view argument : arguments)
        if (argument == "--ui-testing" || argument == "--review-script") return false;
    return true;
}

double LaunchSplashTimeline::grownScaleAt(std::chrono::nanoseconds sinceShown) {
    const double f = seconds(sinceShown) / seconds(growing);
    return startScale + (grownScale - startScale) * easeOut(f);
}

void LaunchSplashTimeline::complete(Clock::time_point now) {
    if (completedAt_) return;
    completedAt_ = now;
    // The completion starts from this value, so a launch that ends while the fill is still growing
    // shows no jump.
    completedFrom_ = grownScaleAt(now - shownAt_);
}

std::optional<LaunchSplashTimeline::Clock::time_point> LaunchSplashTimeline::closesAt() const {
    if (!completedAt_) return std::nullopt;
    // 200 ms + 12 × 20.833 ms = 449.996 ms after the completion, the very moment at() first
    // reports closed.
    return *completedAt_ + beforeFade + fadeSteps * fadeStep;
}

SplashFrame LaunchSplashTimeline::at(Clock::time_point now) const {
    SplashFrame frame;
    if (!completedAt_ || now < *completedAt_) {
        frame.fillScale = grownScaleAt(now - shownAt_);
        return frame;
    }
    const auto since = now - *completedAt_;
    const double f = std::min(1.0, seconds(since) / seconds(completing));
    frame.fillScale = completedFrom_ + (1 - completedFrom_) * f;
    if (since >= beforeFade) {
        // Step k (from 1) sets the opacity to 1 − k/12 and lasts 1/48 s; the window goes after
        // the last.
        const auto intoFade = since - beforeFade;
        // At 200 ms the division gives 0, so step 1 and opacity 11/12 apply at once; step 12 is
        // transparent but still open, step 13 closes.
        const long long step = intoFade / fadeStep + 1;
        frame.opacity =
            std::max(0.0, 1.0 - static_cast<double>(std::min<long long>(step, fadeSteps)) / fadeSteps);
        frame.closed = step > fadeSteps;
    }
    return frame;
}

}  // namespace nevo::app
