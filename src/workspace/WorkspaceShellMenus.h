#pragma once

// The recordings the tab bar's menus offer: the new-tab menu lists the recordings not open yet,
// a recording tab's "Compare with…" menu every other recording, the menu bar's "Compare Side by
// Side" every recording (the viewer's own included); all newest import first (ties by name, then
// id) and cut to the first 15.

#include <cstddef>
#include <vector>

#include "base/Uuid.h"
#include "model/recording/Recording.h"

namespace nevo::workspace {

inline constexpr std::size_t menuRecordingLimit = 15;

std::vector<Recording> newTabMenuRecordings(const std::vector<Recording>& library,
                                            const std::vector<Uuid>& openIDs);
std::vector<Recording> compareMenuRecordings(const std::vector<Recording>& library,
                                             const Uuid& tabRecordingID);
std::vector<Recording> compareSubmenuRecordings(const std::vector<Recording>& library);

}  // namespace nevo::workspace
