#pragma once

// One save of a store carried to the executor's background side and concluded on the main thread:
// the library's list and the workspace document are written this way, one write in flight at a
// time. The write runs once, on the background side or by a main-thread caller that cannot wait
// for it (a file-level operation, quitting); whichever comes second finds it written. Its error
// is kept for the conclusion.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>

#include "base/BackgroundTask.h"

namespace nevo {

class StoreWrite {
public:
    virtual ~StoreWrite() = default;

    // Saves once; a second call waits for the first and does nothing.
    void run() {
        const std::lock_guard lock(mutex_);
        if (written_) return;
        try {
            save();
        } catch (...) {
            error_ = std::current_exception();
        }
        written_ = true;
    }

    // What the save threw; none before it ran or when it succeeded.
    std::exception_ptr error() const {
        const std::lock_guard lock(mutex_);
        return error_;
    }

protected:
    virtual void save() = 0;

private:
    mutable std::mutex mutex_;
    bool written_ = false;
    std::exception_ptr error_;
};

// Runs `write` on `executor`'s background side; `conclude` follows on the main thread while
// `owner` lives.
inline void startStoreWrite(const std::shared_ptr<Executor>& executor, std::weak_ptr<const void> owner,
                            std::shared_ptr<StoreWrite> write, std::function<void()> conclude) {
    BackgroundTask task;
    task.start<bool>(
        executor, std::move(owner),
        [write = std::move(write)](const CancellationToken&) {
            write->run();
            return true;
        },
        [conclude = std::move(conclude)](TaskOutcome<bool>) { conclude(); });
}

}  // namespace nevo
