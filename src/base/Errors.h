#pragma once

#include <stdexcept>
#include <string>

namespace nevo {

// Base of every error the user can see: what() is the complete sentence shown to them.
class UserFacingError : public std::runtime_error {
public:
    explicit UserFacingError(const std::string& sentence) : std::runtime_error(sentence) {}
    std::string sentence() const { return what(); }
};

// Thrown by long work when its cancellation token fires.
class CancelledError : public std::runtime_error {
public:
    CancelledError() : std::runtime_error("The operation was cancelled.") {}
};

}  // namespace nevo
