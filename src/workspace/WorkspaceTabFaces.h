#pragma once

// What each tab of the tab bar shows: its texts, symbol, hover text and accessibility
// identifier, from the window's tabs and the library's recordings.

#include <optional>
#include <string>
#include <vector>

#include "model/recording/Recording.h"
#include "workspace/WorkspaceModel.h"

namespace nevo::workspace {

struct WorkspaceTabFace {
    std::string title;
    std::optional<std::string> suffix;
    bool suffixCanShrink = false;  // a comparison's right side
    bool isWide = false;           // page tabs
    std::string systemImage;
    bool isHome = false;
    bool isTemporary = false;  // selection and cleaned-run tabs: italic texts
    bool canClose = false;     // every tab but Home
    std::optional<std::string> hoverText;
    std::string identifier;  // "WorkspaceTab-Home", "WorkspaceTab-Selection-0", ...

    bool operator==(const WorkspaceTabFace&) const = default;
};

// The display name of a library recording; none when the library does not hold it.
std::optional<std::string> libraryRecordingName(const std::vector<Recording>& recordings, const Uuid& id);

// The name a tab shows for a recording: its display name, or "Recording" when the library no
// longer holds it.
std::string tabRecordingName(const std::vector<Recording>& recordings, const Uuid& id);

// Absent when the tab's record no longer exists (its cell shows nothing).
std::optional<WorkspaceTabFace> workspaceTabFace(const WorkspaceModel& model, const WorkspaceTab& tab,
                                                 const std::vector<Recording>& recordings);

}  // namespace nevo::workspace
