#pragma once

// Change notices that any number of listeners follow. A `Notifier` calls its listeners in the
// order they subscribed; `subscribe` answers a `Subscription`, and the listening ends when that
// goes (or on `reset()`). While a notice runs, a listener may end any subscription, its own
// included, or begin a new one: one that ended is not called again, one that began is called from
// the next notice on. A subscription that outlives its notifier ends quietly. Single-threaded,
// like the models that notify.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace nevo {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            end_ = std::exchange(other.end_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto end = std::exchange(end_, nullptr)) end();
    }
    explicit operator bool() const { return static_cast<bool>(end_); }

private:
    std::function<void()> end_;
};

template <class... Args>
class Notifier {
public:
    using Listener = std::function<void(Args...)>;

    Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    Subscription subscribe(Listener listener) {
        const std::uint64_t id = ++state_->lastId;
        state_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return Subscription([weak = std::weak_ptr<State>(state_), id] {
            if (const auto state = weak.lock())
                std::erase_if(state->entries, [id](const Entry& entry) { return entry.id == id; });
        });
    }

    void notify(const Args&... args) const {
        // The listeners of this moment, each looked up again before its call: one that a
        // listener before it ended is skipped.
        const std::shared_ptr<State> state = state_;
        std::vector<std::uint64_t> ids;
        ids.reserve(state->entries.size());
        for (const Entry& entry : state->entries) ids.push_back(entry.id);
        for (const std::uint64_t id : ids) {
            std::shared_ptr<Listener> listener;
            for (const Entry& entry : state->entries)
                if (entry.id == id) listener = entry.listener;
            if (listener) (*listener)(args...);
        }
    }

    bool empty() const { return state_->entries.empty(); }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct State {
        std::uint64_t lastId = 0;
        std::vector<Entry> entries;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace nevo
