/*
 * Pure functions that map a swipe to numbers and state: the drag gives an offset, the offset a
 * progress, and the progress the button's look, while gesture reports produce the next state.
 */
#include "kit/SwipeRow.h"

#include <algorithm>
#include <cmath>

namespace nevo::kit {

double swipeOffset(bool isOpen, double drag) {
    const double d = std::isfinite(drag) ? drag : 0;
    // An open row dragged by -60 would sit at -144 and stops at -126; dragged by 100 it stops at
    // 0.
    return std::clamp((isOpen ? -kSwipeRevealWidth : 0.0) + d, -kSwipeMaximumPull, 0.0);
}

double swipeProgress(double offset) {
    return std::clamp(-offset / kSwipeRevealWidth, 0.0, 1.0);
}

double swipeDeleteOpacity(double progress) {
    return std::clamp((progress - 0.2) / 0.6, 0.0, 1.0);
}

double swipeDeleteScale(double progress) {
    return 0.7 + 0.3 * progress;
}

SwipeState swipeChanged(SwipeState state, const std::string& id, KitSwipePhase phase, double translation) {
    const double t = std::isfinite(translation) ? translation : 0;
    const bool isOpen = state.openID == id;
    switch (phase) {
        case KitSwipePhase::moved:
            state.drag = t;
            break;
        case KitSwipePhase::ended: {
            // The threshold is -42: a closed row released at -50 opens, and an open row moved
            // right by 50 ends at -34 and closes.
            const double projected = (isOpen ? -kSwipeRevealWidth : 0.0) + t;
            if (projected < -kSwipeRevealWidth / 2) {
                // Replacing the id also closes whichever other row was open.
                state.openID = id;
            } else if (isOpen) {
                state.openID.reset();
            }
            state.drag = 0;
            break;
        }
        case KitSwipePhase::cancelled:
            state.drag = 0;
            break;
    }
    return state;
}

bool swipeShouldBegin(double velocityX, double velocityY) {
    return 1.3 * std::fabs(velocityY) < std::fabs(velocityX);
}

}  // namespace nevo::kit
