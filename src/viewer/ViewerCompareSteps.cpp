/*
 * Reads and switches the active side of a comparison and passes that side's moves on through a
 * bus. The pane from comparePane decides in compareStepToSend whether a move becomes a step at
 * all. The send method then calls the subscribers directly, so it returns only after they have
 * run.
 */
#include "viewer/ViewerCompareSteps.h"

#include "workspace/ViewerSession.h"

namespace nevo {

ViewerComparePane comparePane(const ViewerCompareLink& link, ViewerCompareSide side) {
    return {side, link.activeSide == side, link.isSyncOn};
}

bool activateComparePane(ViewerCompareLink& link, ViewerCompareSide side) {
    if (link.activeSide == side) return false;
    link.activeSide = side;
    return true;
}

std::optional<ViewerCompareStep> compareStepToSend(const std::optional<ViewerComparePane>& pane,
                                                   double timeDelta, double windowDuration) {
    // A passive pane sends nothing, so a move it makes while following is not echoed back to the
    // other side.
    if (!pane || !pane->isActive || !pane->isSyncOn) return std::nullopt;
    return ViewerCompareStep{pane->side, timeDelta, windowDuration};
}

std::size_t ViewerCompareSteps::subscribe(Subscriber subscriber) {
    // Tokens count up and are not handed out again, so an old token cannot remove a later
    // subscriber.
    const std::size_t token = nextToken_++;
    subscribers_.emplace_back(token, std::move(subscriber));
    return token;
}

void ViewerCompareSteps::unsubscribe(std::size_t token) {
    std::erase_if(subscribers_, [token](const auto& entry) { return entry.first == token; });
}

// The receivers are fixed when the call begins: one added during delivery first gets the next
// step.
void ViewerCompareSteps::send(const ViewerCompareStep& step) const {
    const auto subscribers = subscribers_;  // a subscriber may unsubscribe while it runs
    for (const auto& [token, subscriber] : subscribers) subscriber(step);
}

std::string_view compareSyncCaption(bool isSyncOn) {
    return isSyncOn ? "both sides move by the same step" : "each side moves on its own";
}

std::string_view compareSyncAccessibilityValue(bool isSyncOn) {
    return isSyncOn ? "On" : "Off";
}

std::string compareSideRecordingName(const std::optional<std::string>& libraryDisplayName) {
    return libraryDisplayName ? *libraryDisplayName : std::string("Recording");
}

}  // namespace nevo
