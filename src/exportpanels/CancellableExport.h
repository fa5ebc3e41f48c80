#pragma once

// The one runner of every export a panel starts: the writer runs on the executor's background side
// with the run's cancellation token (a cancelled run never starts it), and its result comes back
// on the main thread. A result that arrives once the run was cancelled, or once the panel that
// started it is gone, has its files removed and is reported as a cancellation, so it never
// reaches the durable store. The writer's own failures pass unchanged.
//
// The token stays the run's after the writer returned: the panel hands it on to the commit that
// follows, so one cancel stops whichever step is running.

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Errors.h"
#include "base/Executor.h"
#include "export/engine/RecordingCopies.h"
#include "export/engine/ResearchExportArtifact.h"

namespace nevo::exportpanels {

// The files and folders a writer's result holds.
std::vector<std::filesystem::path> exportFiles(const ResearchExportArtifact& artifact);
std::vector<std::filesystem::path> exportFiles(const EDFSegmentExportResult& result);
// Removes each of them; one that cannot be removed is skipped.
void removeExportFiles(const std::vector<std::filesystem::path>& files) noexcept;

template <class Result>
struct ExportOutcome {
    std::optional<Result> result;  // absent when the writer failed or the run was cancelled
    std::exception_ptr error;

    bool cancelled() const { return !result && isCancellation(error); }
};

class CancellableExport {
public:
    CancellableExport() = default;
    CancellableExport(const CancellableExport&) = delete;
    CancellableExport& operator=(const CancellableExport&) = delete;
    ~CancellableExport() { cancel(); }

    // Runs write(cancel) -> Result in the background; done(ExportOutcome<Result>) runs on the main
    // thread while `owner` lives. A new start leaves an earlier run to finish on its own.
    template <class Result, class Write, class Done>
    void start(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner, Write write,
               Done done);

    void cancel() {
        if (task_) task_->cancel();
    }
    // The token of the latest run; never cancelled before the first start.
    CancellationToken token() const { return task_ ? task_->token() : CancellationToken(); }

private:
    std::shared_ptr<BackgroundTask> task_;
};

template <class Result, class Write, class Done>
void CancellableExport::start(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner,
                              Write write, Done done) {
    auto task = std::make_shared<BackgroundTask>();
    task_ = task;
    // The end is always delivered (its own closure keeps this alive): a result must be removed
    // even when nobody is left to receive it.
    auto delivery = std::make_shared<char>();
    task->start<Result>(
        executor, delivery,
        [write = std::move(write)](const CancellationToken& cancel) -> Result {
            cancel.throwIfCancelled();
            Result result = write(cancel);
            if (cancel.isCancelled()) {
                removeExportFiles(exportFiles(result));
                throw CancelledError();
            }
            return result;
        },
        [delivery, owner = std::move(owner), done = std::move(done)](TaskOutcome<Result> end) mutable {
            const auto alive = owner.lock();
            ExportOutcome<Result> outcome;
            if (end.result && (end.cancelled || !alive)) {
                removeExportFiles(exportFiles(*end.result));
                outcome.error = std::make_exception_ptr(CancelledError());
            } else if (end.result) {
                outcome.result = std::move(end.result);
            } else {
                outcome.error = end.error ? end.error : std::make_exception_ptr(CancelledError());
            }
            if (alive) done(std::move(outcome));
        });
}

}  // namespace nevo::exportpanels
