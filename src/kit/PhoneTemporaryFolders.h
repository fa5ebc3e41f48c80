#pragma once

// The compact layout's temporary folders, shared by the screens that make them: "PhoneShare" for
// the verified copies handed to the share sheet and "PhoneFigures" for figure files made to be
// shared. Both are the private temporary root's shared folders, emptied at every launch (what a
// share or a killed run left there is gone).

#include <filesystem>

namespace nevo::kit {

std::filesystem::path phoneShareFolder();
std::filesystem::path phoneFiguresFolder();
// Empties both (the folders stay); nothing is reported.
void emptyPhoneTemporaryFolders() noexcept;

}  // namespace nevo::kit
