/*
 * Builds the two kinds of storage error, each pairing a full sentence for the user with the bare
 * detail for code that handles it.
 */
#include "store/IntegrityStorageError.h"

#include <utility>

namespace nevo::store {

IntegrityStorageError::IntegrityStorageError(Code code, std::string detail, const std::string& sentence)
    : UserFacingError(sentence), code_(code), detail_(std::move(detail)) {}

IntegrityStorageError IntegrityStorageError::recoveryRequired(const std::string& recoveryCopyPath) {
    return IntegrityStorageError(
        Code::recoveryRequired, recoveryCopyPath,
        "Local data could not be decoded. The original was preserved; recovery copy: " + recoveryCopyPath +
            ". Restore a known-good backup before saving.");
}

// The detail stays without the prefix: "empty asset folder" is shown as "Saved asset unavailable:
// empty asset folder".
IntegrityStorageError IntegrityStorageError::unavailable(const std::string& sentence) {
    return IntegrityStorageError(Code::unavailable, sentence, "Saved asset unavailable: " + sentence);
}

}  // namespace nevo::store
