#pragma once

// An optional value kept on the heap, so a record can hold one of a type it only names: a field
// `OptionalBox<RecordingICAReview>` needs the review's definition only where the field is copied,
// compared, read or written, not in every file that includes the record's header. It behaves as
// std::optional<T> does (a copy copies the value; equal when both are absent or the values are
// equal) and converts to and from it.
//
// A record with such a field declares its copy, move, destruction and equality in its header and
// defaults them in its source, where T is complete.

#include <memory>
#include <optional>
#include <utility>

namespace nevo {

template <class T>
class OptionalBox {
public:
    using value_type = T;

    OptionalBox() = default;
    OptionalBox(std::nullopt_t) {}
    OptionalBox(const T& value) : value_(std::make_unique<T>(value)) {}
    OptionalBox(T&& value) : value_(std::make_unique<T>(std::move(value))) {}
    OptionalBox(const std::optional<T>& value) {
        if (value) value_ = std::make_unique<T>(*value);
    }
    OptionalBox(std::optional<T>&& value) {
        if (value) value_ = std::make_unique<T>(std::move(*value));
    }
    OptionalBox(const OptionalBox& other) {
        if (other.value_) value_ = std::make_unique<T>(*other.value_);
    }
    OptionalBox(OptionalBox&& other) noexcept = default;
    OptionalBox& operator=(const OptionalBox& other) {
        if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    OptionalBox& operator=(OptionalBox&& other) noexcept = default;
    ~OptionalBox() = default;

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return value_ != nullptr; }
    // Undefined when empty, as with std::optional.
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }

    // Throws std::bad_optional_access when empty.
    T& value() {
        if (!value_) throw std::bad_optional_access();
        return *value_;
    }
    const T& value() const {
        if (!value_) throw std::bad_optional_access();
        return *value_;
    }

    template <class... Args>
    T& emplace(Args&&... args) {
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() { value_.reset(); }
    template <class U>
    T value_or(U&& fallback) const {
        return value_ ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }

    // The value as a std::optional (a copy).
    std::optional<T> optional() const { return value_ ? std::optional<T>(*value_) : std::nullopt; }
    operator std::optional<T>() const { return optional(); }

    friend bool operator==(const OptionalBox& a, const OptionalBox& b) {
        if (!a.value_ || !b.value_) return !a.value_ && !b.value_;
        return *a.value_ == *b.value_;
    }
    friend bool operator==(const OptionalBox& a, std::nullopt_t) { return !a.value_; }

private:
    std::unique_ptr<T> value_;
};

}  // namespace nevo
