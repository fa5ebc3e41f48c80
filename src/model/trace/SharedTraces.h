#pragma once

// Traces handed around without copying their samples: a window is read once and only read after,
// so every holder (the page's raw window, its preview's two sides, what a background computation
// is given) shares one list of it. A copy shares the list; the list never changes; a new list is a
// new SharedTraces. It reads as the vector it holds.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "model/trace/SignalTrace.h"

namespace nevo {

class SharedTraces {
public:
    SharedTraces() = default;
    // Takes the traces over (a vector passed by value is moved in, never copied twice).
    SharedTraces(std::vector<SignalTrace> traces)
        : traces_(std::make_shared<const std::vector<SignalTrace>>(std::move(traces))) {}
    SharedTraces(std::initializer_list<SignalTrace> traces)
        : SharedTraces(std::vector<SignalTrace>(traces)) {}

    const std::vector<SignalTrace>& get() const { return traces_ ? *traces_ : none(); }
    operator const std::vector<SignalTrace>&() const { return get(); }

    std::vector<SignalTrace>::const_iterator begin() const { return get().begin(); }
    std::vector<SignalTrace>::const_iterator end() const { return get().end(); }
    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    const SignalTrace& operator[](std::size_t i) const { return get()[i]; }
    const SignalTrace& front() const { return get().front(); }
    const SignalTrace& back() const { return get().back(); }

    // Whether both hold the very same list (not only equal traces).
    bool sharesWith(const SharedTraces& other) const { return traces_ && traces_ == other.traces_; }
    bool operator==(const SharedTraces& other) const {
        return traces_ == other.traces_ || get() == other.get();
    }
    bool operator==(const std::vector<SignalTrace>& other) const { return get() == other; }

private:
    static const std::vector<SignalTrace>& none() {
        static const std::vector<SignalTrace> empty;
        return empty;
    }
    std::shared_ptr<const std::vector<SignalTrace>> traces_;
};

}  // namespace nevo
