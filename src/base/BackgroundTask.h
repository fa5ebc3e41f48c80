#pragma once

// One background task: work on the executor's background side that may report progress and ends
// with a result or an error, both received on the main thread through the same executor.
//
// - Progress keeps only the newest value: while one value waits for the main thread, a newer one
//   takes its place, so a fast loop never floods the main thread and the main thread sees the
//   latest state. Progress reported before the work ended reaches the main thread before the end
//   (main-thread jobs run in the order posted); a report after the end reaches nothing.
// - Cancelling the task cancels the token its work is given; the work decides where it stops
//   (throwing CancelledError, usually). The end still arrives, marked as cancelled, so an owner
//   can release what a finished work made.
// - The task's owner is named by a weak pointer, checked on the main thread before each delivery:
//   once the owner is gone nothing is delivered, so the callbacks may use the owner freely. The
//   callbacks are released on the main thread, the work on the background side once it has run.
//
// The machinery is one plain function over type-erased values (launch); the typed start() only
// wraps the callables, so a call site compiles little more than its own lambdas.

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/Cancellation.h"
#include "base/Executor.h"

namespace nevo {

// True when `error` holds a CancelledError.
bool isCancellation(const std::exception_ptr& error);
// What `error` says: its what() for a std::exception, else "Unknown error."; empty for none.
std::string errorText(const std::exception_ptr& error);

// For the background side of a task whose work needs the main thread midway (a setting read
// there, a checkpoint saved there): runs `call` on the main thread through `executor` and waits
// until it has run, rethrowing what it threw. False when the executor dropped the job without
// running it (the application is shutting down). Never from the main thread, which would wait
// for itself (the synchronous executor of the tests runs the call at once).
bool runOnMainAndWait(Executor& executor, std::function<void()> call);

// How a task's work ended, as its owner receives it on the main thread.
template <class Result>
struct TaskOutcome {
    std::optional<Result> result;  // what the work returned; absent when it threw
    std::exception_ptr error;      // what the work threw
    bool cancelled = false;        // the task was cancelled before the outcome was delivered

    // Cancelled, or the work stopped with CancelledError.
    bool stopped() const { return cancelled || isCancellation(error); }
};

class BackgroundTask {
public:
    BackgroundTask() = default;
    // A task also cancelled when `parent` is.
    explicit BackgroundTask(const CancellationToken& parent) : source_(parent) {}
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    void cancel() { source_.cancel(); }
    bool isCancelled() const { return source_.token().isCancelled(); }
    CancellationToken token() const { return source_.token(); }

    // Runs work(report, cancel) -> Result in the background; onProgress(const Progress&) and
    // onDone(TaskOutcome<Result>) run on the main thread while `owner` lives. Start a task once.
    // Result and Progress are copyable values.
    template <class Result, class Progress, class Work, class OnProgress, class OnDone>
    void start(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner, Work work,
               OnProgress onProgress, OnDone onDone);
    // The same without progress: work(cancel) -> Result.
    template <class Result, class Work, class OnDone>
    void start(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner, Work work,
               OnDone onDone);

    // ---- the type-erased form the typed ones wrap ----
    // What the work reports its progress through: report(value) from any thread.
    using Report = std::function<void(std::any)>;
    struct End {
        std::any result;  // empty when the work threw
        std::exception_ptr error;
        bool cancelled = false;
    };
    struct Steps {
        std::function<std::any(const Report&, const CancellationToken&)> work;
        std::function<void(const std::any&)> progress;  // may be empty
        std::function<void(End)> done;                  // may be empty
    };
    void launch(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner, Steps steps);

private:
    // One instantiation per Progress and per Result type, shared by every call site.
    template <class Progress>
    static std::function<void(Progress)> typedReport(const Report& report);
    template <class Result>
    static std::function<void(End)> typedDone(std::function<void(TaskOutcome<Result>)> onDone);

    CancellationSource source_;
};

// ---- the typed wrappers ----

template <class Progress>
std::function<void(Progress)> BackgroundTask::typedReport(const Report& report) {
    return [report](Progress value) { report(std::any(std::move(value))); };
}

template <class Result>
std::function<void(BackgroundTask::End)> BackgroundTask::typedDone(
    std::function<void(TaskOutcome<Result>)> onDone) {
    return [onDone = std::move(onDone)](End end) {
        TaskOutcome<Result> outcome;
        if (Result* value = std::any_cast<Result>(&end.result)) outcome.result.emplace(std::move(*value));
        outcome.error = std::move(end.error);
        outcome.cancelled = end.cancelled;
        onDone(std::move(outcome));
    };
}

template <class Result, class Progress, class Work, class OnProgress, class OnDone>
void BackgroundTask::start(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner,
                           Work work, OnProgress onProgress, OnDone onDone) {
    Steps steps;
    steps.work = [work = std::move(work)](const Report& report, const CancellationToken& cancel) {
        return std::any(std::in_place_type<Result>, work(typedReport<Progress>(report), cancel));
    };
    steps.progress = [onProgress = std::move(onProgress)](const std::any& value) {
        onProgress(std::any_cast<const Progress&>(value));
    };
    steps.done = typedDone<Result>(std::move(onDone));
    launch(executor, std::move(owner), std::move(steps));
}

template <class Result, class Work, class OnDone>
void BackgroundTask::start(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner,
                           Work work, OnDone onDone) {
    Steps steps;
    steps.work = [work = std::move(work)](const Report&, const CancellationToken& cancel) {
        return std::any(std::in_place_type<Result>, work(cancel));
    };
    steps.done = typedDone<Result>(std::move(onDone));
    launch(executor, std::move(owner), std::move(steps));
}

}  // namespace nevo
