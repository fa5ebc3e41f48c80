#pragma once

// The helper threads that build the viewer's windows and frames: started once and kept for the life of the
// program, so a page step never starts a thread, and after a run they look for the next one a short while
// before they sleep, so runs that follow each other closely wake nobody. A run hands out task indexes one at
// a time to the calling thread and the helpers; the caller takes part, so a run finishes even while every
// helper is busy elsewhere or descheduled on a loaded machine. Runs of several callers (the two
// sides of a comparison) take turns. A kernel that must give the same numbers whatever the number of
// threads adds each sum's terms in one fixed order, so the helpers only split the work.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace nevo {

class FramePool {
public:
    // `helpers` threads besides the caller of run().
    explicit FramePool(unsigned helpers);
    ~FramePool();
    FramePool(const FramePool&) = delete;
    FramePool& operator=(const FramePool&) = delete;

    // The pool the viewer's loads and rows share: one helper fewer than the processors the program may
    // run on, at most 7.
    static FramePool& shared();

    // The threads a run may use, the caller included; `worker` below is 0 ... workers() - 1.
    unsigned workers() const { return static_cast<unsigned>(threads_.size()) + 1; }

    // Calls task(index, worker) once for every index in [0, count) and returns when all calls
    // have returned. The caller is worker 0; calls with the same worker never overlap, so each
    // worker may use scratch space of its own. A task that throws does not stop the others; once
    // all have returned, the exception of the lowest failing index is rethrown. Called from inside
    // a task of a run (of any pool), it calls the tasks in order on the calling thread, as worker
    // 0, the first exception ending it; but see SharedInnerRuns.
    void run(std::size_t count, const std::function<void(std::size_t, unsigned)>& task);

    // Whether another caller of run() waits for the run under way to end: tasks that take up work
    // a piece at a time may stop taking more, so a long run makes way (for a viewer frame).
    bool othersWaiting() const { return waiting_.load(std::memory_order_relaxed) > 0; }

    // Whether the calling thread runs a task of a run (of any pool), where a run it asks for runs
    // in order on it.
    static bool insideTask();

    // While one lives on the thread that called run() (inside a task it runs as worker 0), a run
    // of the same pool that the thread asks for is shared out as a run from outside is, among
    // that thread and the helpers that have finished their part of the run around it (whose
    // tasks are then all claimed), instead of running in order on the thread. For a task that
    // does long work of its own beside the other tasks (a read beside the sums of what was read
    // before), so the helpers that run out of tasks help with it. Runs inside that inner run's
    // tasks run in order.
    class SharedInnerRuns {
    public:
        explicit SharedInnerRuns(const FramePool& pool);
        ~SharedInnerRuns();
        SharedInnerRuns(const SharedInnerRuns&) = delete;
        SharedInnerRuns& operator=(const SharedInnerRuns&) = delete;

    private:
        const FramePool* previous_;
    };

private:
    struct Batch {
        const std::function<void(std::size_t, unsigned)>* task = nullptr;
        std::size_t count = 0;
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> done{0};
        std::mutex failureMutex;
        std::size_t failedIndex = 0;
        std::exception_ptr failure;  // of the lowest failing index
    };
    void work(unsigned worker);
    static void drain(Batch& batch, unsigned worker);

    std::mutex runMutex_;          // one run at a time (and the inner run of its caller's task)
    std::atomic<int> waiting_{0};  // callers of run() waiting for runMutex_
    bool nested_ = false;          // an inner run is under way; only its caller's thread touches this
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::shared_ptr<Batch> batch_;
    std::uint64_t generation_ = 0;
    std::atomic<std::uint64_t> published_{0};  // generation_, for helpers looking without the lock
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace nevo
