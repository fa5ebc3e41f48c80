/*
 * Pure functions for the swipes: the state is passed in by value and the changed copy is returned.
 * A drag gives an offset, the offset a reveal, and the reveal the button's opacity and scale: an
 * offset of -50 gives a reveal of 0.5, then 0.5 and 0.85. A non-finite distance counts as 0, while
 * a non-finite page time refuses the swipe back.
 */
#include "compact/kit/PhoneSwipe.h"

#include <algorithm>
#include <cmath>

namespace nevo::compact {

namespace {

double finiteOr(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

double phoneSwipeOffset(bool isOpen, double drag) {
    const double base = isOpen ? -phoneSwipeOpenWidth : 0;
    return std::clamp(base + finiteOr(drag, 0), -phoneSwipeMaximumPull, 0.0);
}

double phoneSwipeReveal(double offset) {
    return std::clamp(-finiteOr(offset, 0) / phoneSwipeOpenWidth, 0.0, 1.0);
}

double phoneSwipeDeleteOpacity(double reveal) {
    return std::clamp((finiteOr(reveal, 0) - 0.2) / 0.6, 0.0, 1.0);
}

double phoneSwipeDeleteScale(double reveal) {
    return 0.7 + 0.3 * std::clamp(finiteOr(reveal, 0), 0.0, 1.0);
}

PhoneSwipeState phoneSwipeChanged(PhoneSwipeState state, const std::string& id, PhoneSwipePhase phase,
                                  double translation) {
    const double x = finiteOr(translation, 0);
    const bool isOpen = state.openID == id;
    switch (phase) {
        case PhoneSwipePhase::moved:
            // Replaces the drag instead of adding to it, because the translation is counted from
            // the start of the swipe.
            state.drag = x;
            return state;
        case PhoneSwipePhase::ended: {
            const double total = (isOpen ? -phoneSwipeOpenWidth : 0) + x;
            // An open row dragged right by 40 stands at -60 and stays open; by 50 it stands at
            // exactly -50 and closes. Opening a row overwrites the id of another open one.
            if (total < -phoneSwipeOpenMark)
                state.openID = id;
            else if (isOpen)
                state.openID.reset();
            state.drag = 0;
            return state;
        }
        case PhoneSwipePhase::cancelled:
            state.drag = 0;
            return state;
    }
    return state;
}

bool phoneSwipeTapCloses(const PhoneSwipeState& state, const std::string& id) {
    return state.openID == id;
}

bool phoneSwipeBackMayBegin(int pages, double secondsSincePageShown) {
    return pages >= 2 && std::isfinite(secondsSincePageShown) &&
           secondsSincePageShown > phoneSwipeBackDelaySeconds;
}

}  // namespace nevo::compact
