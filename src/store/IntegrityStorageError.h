#pragma once

#include <string>

#include "base/Errors.h"

namespace nevo::store {

// The error of every store that keeps a document the running system could not read, or that
// finds a saved asset missing. what() is the sentence the user sees.
class IntegrityStorageError : public UserFacingError {
public:
    enum class Code { recoveryRequired, unavailable };

    // `recoveryCopyPath` is the file system path of the recovery copy just made.
    static IntegrityStorageError recoveryRequired(const std::string& recoveryCopyPath);
    // `sentence` is a complete sentence of the thrower.
    static IntegrityStorageError unavailable(const std::string& sentence);

    Code code() const { return code_; }
    // The recovery copy's path or the thrower's sentence.
    const std::string& detail() const { return detail_; }

private:
    IntegrityStorageError(Code code, std::string detail, const std::string& sentence);
    Code code_;
    std::string detail_;
};

}  // namespace nevo::store
