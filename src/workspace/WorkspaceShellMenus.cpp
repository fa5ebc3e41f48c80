/*
 * Builds each menu's list by filtering the library and passing the result through one shared
 * helper that sorts and then cuts it. The filters run before the cut, so an excluded recording
 * does not use up a place in the menu. The caller's library is left unchanged, because the sorting
 * happens on copies.
 */
#include "workspace/WorkspaceShellMenus.h"

#include <algorithm>

#include "library/LibraryOrder.h"

namespace nevo::workspace {

namespace {

std::vector<Recording> newestFirst(std::vector<Recording> recordings) {
    library::sortRecordings(recordings, library::RecordingSortOrder::importedNewestFirst);
    // The cut has to follow the sort, or it would keep the first 15 in library order. The size
    // test means the list only shrinks: 20 recordings become 15 and 4 stay 4.
    if (recordings.size() > menuRecordingLimit) recordings.resize(menuRecordingLimit);
    return recordings;
}

}  // namespace

std::vector<Recording> newTabMenuRecordings(const std::vector<Recording>& library,
                                            const std::vector<Uuid>& openIDs) {
    std::vector<Recording> closed;
    for (const auto& recording : library) {
        if (std::find(openIDs.begin(), openIDs.end(), recording.id) == openIDs.end())
            closed.push_back(recording);
    }
    return newestFirst(std::move(closed));
}

std::vector<Recording> compareMenuRecordings(const std::vector<Recording>& library,
                                             const Uuid& tabRecordingID) {
    std::vector<Recording> others;
    for (const auto& recording : library) {
        if (recording.id != tabRecordingID) others.push_back(recording);
    }
    return newestFirst(std::move(others));
}

std::vector<Recording> compareSubmenuRecordings(const std::vector<Recording>& library) {
    return newestFirst(library);
}

}  // namespace nevo::workspace
