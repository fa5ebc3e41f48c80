#include "base/FramePool.h"

#include <algorithm>
#include <chrono>

#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace nevo {

FramePool::FramePool(unsigned helpers) {
    threads_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { work(i + 1); });
}

FramePool::~FramePool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

namespace {

// The processors this process may run on (its affinity mask, as `taskset` sets it), or the
// machine's when the mask cannot be read.
unsigned usableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

// How long a thread that waits for a run (a helper that finished its part, the caller for the
// helpers still busy) keeps looking before it sleeps: the runs of one read or frame follow each
// other within microseconds, and waking a sleeping thread costs tens of microseconds (more on a
// virtual machine). While it looks, it offers its processor to other threads now and then, so on a
// loaded machine a helper that was descheduled holding a task gets to finish it sooner.
constexpr auto kSpin = std::chrono::microseconds(200);

// Waits until `ready()` holds, for at most kSpin; whether it holds.
template <class Ready>
bool spinUntil(const Ready& ready) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (unsigned i = 1; !ready(); ++i) {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
        if (i % 64 == 0) {
            if (std::chrono::steady_clock::now() >= until) return ready();
            sched_yield();
        }
    }
    return true;
}

}  // namespace

FramePool& FramePool::shared() {
    static FramePool pool(std::clamp(usableProcessors(), 1u, 8u) - 1);
    return pool;
}

namespace {

// Set while this thread runs a task of a run: a run asked for from inside one (a task whose work
// shares itself out again) calls its tasks in order on this thread, as waiting for the pool it
// is part of would never end.
thread_local bool insideRun = false;
// The pool whose run this thread called and is taking part in as worker 0, if any.
thread_local const FramePool* callerOf = nullptr;
// The pool a SharedInnerRuns on this thread names, if any.
thread_local const FramePool* sharingInner = nullptr;

}  // namespace

void FramePool::drain(Batch& batch, unsigned worker) {
    const bool outer = insideRun;
    insideRun = true;
    struct Restore {
        bool value;
        ~Restore() { insideRun = value; }
    } restore{outer};
    for (;;) {
        const std::size_t index = batch.next.fetch_add(1, std::memory_order_relaxed);
        if (index >= batch.count) return;
        try {
            (*batch.task)(index, worker);
        } catch (...) {
            const std::lock_guard lock(batch.failureMutex);
            if (!batch.failure || index < batch.failedIndex) {
                batch.failure = std::current_exception();
                batch.failedIndex = index;
            }
        }
        batch.done.fetch_add(1, std::memory_order_acq_rel);
    }
}

void FramePool::run(std::size_t count, const std::function<void(std::size_t, unsigned)>& task) {
    if (count == 0) return;
    if (insideRun && (callerOf != this || sharingInner != this || nested_ || count < 2 || threads_.empty())) {
        for (std::size_t i = 0; i < count; ++i) task(i, 0);
        return;
    }
    // A run its own caller's task asks for under SharedInnerRuns is handed to the helpers as they
    // finish the run around it: the outer run's tasks are all claimed by then, so each helper
    // still runs one task at a time, and the caller takes part in both.
    const bool inner = insideRun;
    std::unique_lock runLock(runMutex_, std::defer_lock);
    if (!inner && !runLock.try_lock()) {
        waiting_.fetch_add(1, std::memory_order_relaxed);
        runLock.lock();
        waiting_.fetch_sub(1, std::memory_order_relaxed);
    }
    const FramePool* const outerCaller = callerOf;
    callerOf = this;
    nested_ = inner;
    struct Restore {
        const FramePool* caller;
        bool& nested;
        bool wasNested;
        ~Restore() {
            callerOf = caller;
            nested = wasNested;
        }
    } restore{outerCaller, nested_, false};
    auto batch = std::make_shared<Batch>();
    batch->task = &task;
    batch->count = count;
    std::shared_ptr<Batch> outer;
    if (count > 1 && !threads_.empty()) {
        {
            std::lock_guard lock(mutex_);
            outer = batch_;
            batch_ = batch;
            ++generation_;
            published_.store(generation_, std::memory_order_release);
        }
        wake_.notify_all();
    }
    drain(*batch, 0);
    // A helper that claimed an index is still calling the task: wait for it, a while without the
    // lock first.
    if (!spinUntil([&] { return batch->done.load(std::memory_order_acquire) >= count; })) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return batch->done.load(std::memory_order_acquire) >= count; });
    }
    bool rejoin = false;
    {
        std::lock_guard lock(mutex_);
        if (batch_ == batch) {
            batch_ = inner ? std::move(outer) : nullptr;
            // A helper that woke to the inner run before it took up the outer one may take up the
            // outer run's tasks still unclaimed.
            rejoin = batch_ && batch_->next.load(std::memory_order_relaxed) < batch_->count;
            if (rejoin) {
                ++generation_;
                published_.store(generation_, std::memory_order_release);
            }
        }
    }
    if (rejoin) wake_.notify_all();
    if (batch->failure) std::rethrow_exception(batch->failure);
}

bool FramePool::insideTask() {
    return insideRun;
}

FramePool::SharedInnerRuns::SharedInnerRuns(const FramePool& pool) : previous_(sharingInner) {
    sharingInner = &pool;
}

FramePool::SharedInnerRuns::~SharedInnerRuns() {
    sharingInner = previous_;
}

void FramePool::work(unsigned worker) {
    std::uint64_t seen = 0;
    for (;;) {
        // A while without the lock first: a run published meanwhile is taken without a wake-up.
        spinUntil([&] { return published_.load(std::memory_order_acquire) != seen; });
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || (batch_ && generation_ != seen); });
            if (stopping_) return;
            seen = generation_;
            batch = batch_;
        }
        drain(*batch, worker);
        if (batch->done.load(std::memory_order_acquire) >= batch->count) {
            // Under the lock, so the caller cannot miss the wake-up between its check and its wait.
            std::lock_guard lock(mutex_);
            finished_.notify_all();
        }
    }
}

}  // namespace nevo
