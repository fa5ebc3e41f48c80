/*
 * Ties each folder getter to the emptying call through a repeated literal name, so a renamed
 * folder must change in both places.
 */
#include "kit/PhoneTemporaryFolders.h"

#include "base/Files.h"

namespace nevo::kit {

std::filesystem::path phoneShareFolder() {
    return files::sharedTempFolder("PhoneShare");
}

std::filesystem::path phoneFiguresFolder() {
    return files::sharedTempFolder("PhoneFigures");
}

void emptyPhoneTemporaryFolders() noexcept {
    files::emptySharedTempFolder("PhoneShare");
    files::emptySharedTempFolder("PhoneFigures");
}

}  // namespace nevo::kit
