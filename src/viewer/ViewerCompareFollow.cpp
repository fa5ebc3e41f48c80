#include "viewer/ViewerCompareSteps.h"

// Kept apart from the link's own operations: this side needs the window clamp of ViewerZoom.h,
// and ViewerZoom.h and ViewerSession.h both define ViewerZoomSnapshot.
#include "viewer/ViewerZoom.h"

#include <cmath>

namespace nevo {

ViewerCompareFollow followCompareStep(const std::optional<ViewerComparePane>& pane,
                                      const ViewerCompareStep& step, double currentTime,
                                      double windowDuration, double viewableEnd) {
    ViewerCompareFollow follow;
    if (!pane || pane->isActive || !pane->isSyncOn || step.from == pane->side) return follow;
    if (!std::isfinite(step.timeDelta) || !std::isfinite(step.windowDuration)) return follow;
    double length = windowDuration;
    if (std::abs(windowDuration - step.windowDuration) > 1e-9 && step.windowDuration > 0) {
        length = step.windowDuration;
        follow.windowDuration = length;
    }
    if (step.timeDelta != 0) {
        const double moved = currentTime + step.timeDelta;
        follow.windowStart = clampedWindowStart(moved < 0 ? 0 : moved, viewableEnd, length);
    }
    return follow;
}

}  // namespace nevo
