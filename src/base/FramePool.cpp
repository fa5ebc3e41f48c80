#include "base/FramePool.h"

#include <algorithm>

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

FramePool& FramePool::shared() {
    static FramePool pool(std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1);
    return pool;
}

void FramePool::drain(Batch& batch, unsigned worker) {
    for (;;) {
        const std::size_t index = batch.next.fetch_add(1, std::memory_order_relaxed);
        if (index >= batch.count) return;
        (*batch.task)(index, worker);
        batch.done.fetch_add(1, std::memory_order_acq_rel);
    }
}

void FramePool::run(std::size_t count, const std::function<void(std::size_t, unsigned)>& task) {
    if (count == 0) return;
    std::lock_guard runLock(runMutex_);
    auto batch = std::make_shared<Batch>();
    batch->task = &task;
    batch->count = count;
    if (count > 1 && !threads_.empty()) {
        {
            std::lock_guard lock(mutex_);
            batch_ = batch;
            ++generation_;
        }
        wake_.notify_all();
    }
    drain(*batch, 0);
    // A helper that claimed an index is still calling the task: wait for it.
    if (batch->done.load(std::memory_order_acquire) < count) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return batch->done.load(std::memory_order_acquire) >= count; });
    }
    std::lock_guard lock(mutex_);
    if (batch_ == batch) batch_.reset();
}

void FramePool::work(unsigned worker) {
    std::uint64_t seen = 0;
    for (;;) {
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
