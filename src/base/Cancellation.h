#pragma once

#include <atomic>
#include <memory>

#include "base/Errors.h"

namespace nevo {

// A cancellation flag shared between the one who may cancel (CancellationSource) and the work
// that checks it (CancellationToken). A source made from a token is also cancelled when that
// token is: this is how a caller's cancellation is forwarded into background work.
class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled

    bool isCancelled() const {
        for (const State* s = state_.get(); s; s = s->parent.get())
            if (s->cancelled.load(std::memory_order_acquire)) return true;
        return false;
    }
    void throwIfCancelled() const {
        if (isCancelled()) throw CancelledError();
    }

private:
    friend class CancellationSource;
    struct State {
        std::atomic<bool> cancelled{false};
        std::shared_ptr<State> parent;
    };
    explicit CancellationToken(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

class CancellationSource {
public:
    CancellationSource() : state_(std::make_shared<CancellationToken::State>()) {}
    explicit CancellationSource(const CancellationToken& parent) : CancellationSource() {
        state_->parent = parent.state_;
    }
    void cancel() { state_->cancelled.store(true, std::memory_order_release); }
    CancellationToken token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<CancellationToken::State> state_;
};

}  // namespace nevo
