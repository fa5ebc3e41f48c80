#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace nevo {

// Where work runs: models live on the main (GUI) thread; long work runs in the background and
// posts its results back. The app supplies a Qt-backed executor; tests use SynchronousExecutor.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void postToMain(std::function<void()> job) = 0;
    virtual void runInBackground(std::function<void()> job) = 0;
    // Runs `job` on the main thread once `delay` has passed, from a timer of the main thread's (no
    // thread sleeps for it). This form posts at once: an executor without a clock of its own (the
    // tests') has no time to wait.
    virtual void postToMainAfter(std::chrono::milliseconds delay, std::function<void()> job) {
        (void)delay;
        postToMain(std::move(job));
    }
};

// Runs every job at once on the calling thread, so tests are deterministic.
class SynchronousExecutor final : public Executor {
public:
    void postToMain(std::function<void()> job) override { job(); }
    void runInBackground(std::function<void()> job) override { job(); }
};

// A fixed pool of background threads; jobs run in the order posted.
class ThreadPool {
public:
    explicit ThreadPool(unsigned threads = std::thread::hardware_concurrency());
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void post(std::function<void()> job);

private:
    void work();
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace nevo
