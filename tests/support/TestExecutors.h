#pragma once

// Executors for tests of background work: one whose queues the test runs by hand, one with a real
// thread pool whose main-thread jobs the test thread runs.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "base/Executor.h"

namespace nevo::testing {

// Background and main-thread jobs wait in queues until the test runs them, in the order posted.
class QueuedExecutor final : public Executor {
public:
    void postToMain(std::function<void()> job) override { main.push_back(std::move(job)); }
    void runInBackground(std::function<void()> job) override { background.push_back(std::move(job)); }

    static void runAll(std::deque<std::function<void()>>& queue) {
        while (!queue.empty()) {
            auto job = std::move(queue.front());
            queue.pop_front();
            job();
        }
    }
    void runBackground() { runAll(background); }
    void runMain() { runAll(main); }

    std::deque<std::function<void()>> background, main;
};

// Background jobs on a pool of threads; main-thread jobs queue for the test thread, which plays
// the main thread.
class PoolExecutor final : public Executor {
public:
    explicit PoolExecutor(unsigned threads = 3) : pool_(threads) {}

    void postToMain(std::function<void()> job) override {
        {
            const std::lock_guard lock(mutex_);
            main_.push_back(std::move(job));
        }
        posted_.notify_one();
    }
    void runInBackground(std::function<void()> job) override { pool_.post(std::move(job)); }

    // Runs the main-thread jobs waiting now on the calling thread; false when there were none.
    bool runMainPending() {
        std::deque<std::function<void()>> jobs;
        {
            const std::lock_guard lock(mutex_);
            jobs.swap(main_);
        }
        for (auto& job : jobs) job();
        return !jobs.empty();
    }

    // Runs main-thread jobs on the calling thread, waiting for them, until `done` holds.
    void runMainUntil(const std::function<bool()>& done) {
        while (!done()) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                posted_.wait(lock, [this] { return !main_.empty(); });
                job = std::move(main_.front());
                main_.pop_front();
            }
            job();
        }
    }

    // Waits, running main-thread jobs, until `self` holds the last reference to this executor, so
    // that it goes on the calling thread: the last reference dropped on one of the pool's own
    // threads would leave that thread to join itself.
    static void release(std::shared_ptr<PoolExecutor>& self) {
        while (self.use_count() > 1)
            if (!self->runMainPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        self.reset();
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> main_;
    ThreadPool pool_;  // last: joined first, while the queue it posts to still exists
};

}  // namespace nevo::testing
