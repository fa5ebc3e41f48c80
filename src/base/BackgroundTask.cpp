#include "base/BackgroundTask.h"

#include <future>
#include <mutex>

#include "base/Errors.h"

namespace nevo {

bool isCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string errorText(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error.";
    }
}

bool runOnMainAndWait(Executor& executor, std::function<void()> call) {
    const auto ran = std::make_shared<std::promise<void>>();
    std::future<void> done = ran->get_future();
    executor.postToMain([ran, call = std::move(call)] {
        try {
            call();
            ran->set_value();
        } catch (...) {
            ran->set_exception(std::current_exception());
        }
    });
    try {
        done.get();
    } catch (const std::future_error&) {
        return false;  // the job went without running: its promise was broken
    }
    return true;
}

namespace {

// One started task, shared by its background job, its progress reports and the jobs they post.
struct Run {
    std::shared_ptr<Executor> executor;
    std::weak_ptr<const void> owner;
    std::function<void(const std::any&)> progress;  // main thread only; released at the end
    bool ended = false;                             // main thread only

    std::mutex mutex;
    std::any waiting;  // the newest progress value not yet taken by the main thread
};

void report(const std::shared_ptr<Run>& run, std::any value) {
    {
        std::lock_guard lock(run->mutex);
        const bool posted = run->waiting.has_value();
        run->waiting = std::move(value);
        if (posted) return;  // the job already posted takes the newer value
    }
    run->executor->postToMain([run] {
        std::any value;
        {
            std::lock_guard lock(run->mutex);
            value.swap(run->waiting);
        }
        if (run->ended || !run->progress || !value.has_value()) return;
        if (const auto owner = run->owner.lock()) run->progress(value);
    });
}

}  // namespace

void BackgroundTask::launch(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner,
                            Steps steps) {
    auto run = std::make_shared<Run>();
    run->executor = executor;
    run->owner = std::move(owner);
    run->progress = std::move(steps.progress);
    executor->runInBackground([run = std::move(run), work = std::move(steps.work),
                               done = std::move(steps.done), token = source_.token()]() mutable {
        End end;
        {
            const Report progress = [run](std::any value) { report(run, std::move(value)); };
            try {
                end.result = work(progress, token);
            } catch (...) {
                end.error = std::current_exception();
            }
            work = nullptr;  // what the work holds is released here, off the main thread
        }
        // The executor is kept by this frame too: posting may run the job, and end the run, at once.
        const std::shared_ptr<Executor> keep = run->executor;
        keep->postToMain(
            [run = std::move(run), done = std::move(done), end = std::move(end), token]() mutable {
                run->ended = true;
                const auto progress = std::move(run->progress);
                run->progress = nullptr;
                const auto alive = run->owner.lock();
                if (!alive || !done) return;
                end.cancelled = token.isCancelled();
                done(std::move(end));
            });
    });
}

}  // namespace nevo
