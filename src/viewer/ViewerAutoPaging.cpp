/*
 * Decides when automatic paging turns a page and when it ends. Toggling on or changing the
 * interval sets a due time, and each poll compares the clock with it, then skips, turns or stops.
 * The caller has to apply the returned window start and pass it back as the current time, since no
 * position is kept here.
 */
#include "viewer/ViewerAutoPaging.h"

#include "viewer/ViewerZoom.h"

#include <chrono>
#include <cmath>

namespace nevo {

double SteadyViewerClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double autoPageInterval(double autoPageSeconds) {
    if (!std::isfinite(autoPageSeconds)) return defaultAutoPageSeconds;
    return autoPageSeconds < minimumAutoPageSeconds ? minimumAutoPageSeconds : autoPageSeconds;
}

ViewerAutoPaging::ViewerAutoPaging(const ViewerClock& clock, double autoPageSeconds)
    : clock_(clock), seconds_(autoPageSeconds) {}

bool ViewerAutoPaging::toggle() {
    const double now = clock_.now();
    // A flip at 10.0 s refuses a press at 10.25 s and accepts one at 10.3 s. A refused press
    // leaves lastSwitch_ alone.
    if (lastSwitch_ && !(now - *lastSwitch_ > autoPagingToggleGuardSeconds)) return false;
    lastSwitch_ = now;
    paging_ = !paging_;
    if (paging_) restartWait();
    return true;
}

void ViewerAutoPaging::stop() {
    paging_ = false;
}

void ViewerAutoPaging::setAutoPageSeconds(double seconds) {
    if (seconds == seconds_) return;
    seconds_ = seconds;
    if (paging_) restartWait();
}

std::optional<double> ViewerAutoPaging::nextTurnAt() const {
    if (!paging_) return std::nullopt;
    return dueAt_;
}

AutoPageTurn ViewerAutoPaging::poll(const AutoPageContext& context) {
    AutoPageTurn turn{AutoPageOutcome::idle, context.currentTime};
    if (!paging_) return turn;
    const double now = clock_.now();
    if (now < dueAt_) return turn;
    // Counted from now, not from the old due time, so a late poll causes no burst of turns: due at
    // 12, polled at 15 with a 2 s interval, the next is due at 17. Set before the modal check, so
    // a skipped turn also waits a full interval.
    dueAt_ = now + autoPageInterval(seconds_);
    if (context.isPresentingModal) {
        turn.outcome = AutoPageOutcome::skipped;
        return turn;
    }
    const double next = clampedWindowStart(context.currentTime + context.windowDuration, context.viewableEnd,
                                           context.windowDuration);
    // An unchanged start means the window can go no further; a non-finite one must not reach the
    // screen.
    if (next == context.currentTime || !std::isfinite(next)) {
        paging_ = false;
        turn.outcome = AutoPageOutcome::stopped;
        return turn;
    }
    turn.outcome = AutoPageOutcome::turned;
    turn.windowStart = next;
    return turn;
}

void ViewerAutoPaging::restartWait() {
    dueAt_ = clock_.now() + autoPageInterval(seconds_);
}

}  // namespace nevo
