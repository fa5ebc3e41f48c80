/*
 * Gives each notice a single timed wait by comparing the model's notice id with waitingFor_ and
 * starting, keeping or stopping the timer to match.
 */
#include "workspace/WorkspaceTabLimitNoteTimer.h"

#include "workspace/WorkspaceModel.h"

namespace nevo::workspace {

WorkspaceTabLimitNoteTimer::WorkspaceTabLimitNoteTimer(WorkspaceModel& model,
                                                       std::unique_ptr<WorkspaceOneShotTimer> timer)
    : model_(model), timer_(std::move(timer)) {
    // Picks up a notice that already stands when this object is created.
    noticeChanged();
}

WorkspaceTabLimitNoteTimer::~WorkspaceTabLimitNoteTimer() {
    // The pending callback captures this, so it must not fire after destruction.
    timer_->stop();
}

void WorkspaceTabLimitNoteTimer::noticeChanged() {
    const auto& notice = model_.tabLimitNotice();
    const std::optional<Uuid> id = notice ? std::optional(notice->id) : std::nullopt;
    if (id == waitingFor_) return;  // the same notice keeps its wait
    waitingFor_ = id;
    if (!id) {
        timer_->stop();
        return;
    }
    timer_->start(shownFor, [this, shown = *id] {
        const auto& current = model_.tabLimitNotice();
        if (current && current->id == shown) {
            // Reset first, so that if the dismissal calls back into noticeChanged with no notice
            // left, the ids already match and it returns at once.
            waitingFor_.reset();
            model_.dismissTabLimitNotice();
        }
    });
}

}  // namespace nevo::workspace
