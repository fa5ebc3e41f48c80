#pragma once

// The tab-limit note clears its notice after 7 s, unless a newer notice took its place or the
// notice was dismissed first. Time comes from an injected one-shot timer, so tests drive it.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "base/Uuid.h"

namespace nevo::workspace {

class WorkspaceModel;

// One pending callback at a time: start replaces (and so cancels) the previous one.
class WorkspaceOneShotTimer {
public:
    virtual ~WorkspaceOneShotTimer() = default;
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    virtual void stop() = 0;
};

class WorkspaceTabLimitNoteTimer {
public:
    static constexpr std::chrono::milliseconds shownFor{7000};

    WorkspaceTabLimitNoteTimer(WorkspaceModel& model, std::unique_ptr<WorkspaceOneShotTimer> timer);
    ~WorkspaceTabLimitNoteTimer();

    // Call whenever the model's notice changed: a new notice starts its own 7-s wait, no notice
    // stops the wait.
    void noticeChanged();

private:
    WorkspaceModel& model_;
    std::unique_ptr<WorkspaceOneShotTimer> timer_;
    std::optional<Uuid> waitingFor_;
};

}  // namespace nevo::workspace
