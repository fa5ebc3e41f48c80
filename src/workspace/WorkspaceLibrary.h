#pragma once

// What a workspace window reads of the application model: the library's recordings and
// subjects, the recording the application asks to present, whether the library awaits recovery
// (imports wait), the control style, and a notice when any of them changed. The application's is
// WorkspaceLibraryAdapter; tests may give a fake.

#include <functional>
#include <optional>
#include <vector>

#include "base/Subscription.h"
#include "base/Uuid.h"
#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::workspace {

enum class WorkspaceLibraryChange { recordings, recordingToPresent, recovery, controlStyle };

class WorkspaceLibrary {
public:
    virtual ~WorkspaceLibrary() = default;
    virtual const std::vector<Recording>& recordings() const = 0;
    virtual const std::vector<store::LibraryPatient>& patients() const = 0;
    virtual std::optional<Uuid> recordingToPresent() const { return std::nullopt; }
    // The request has been answered.
    virtual void clearRecordingToPresent() {}
    virtual bool libraryRecoveryRequired() const { return false; }
    // The glass control style (else solid).
    virtual bool usesGlassControls() const { return false; }
    // No notices by default: a library that never changes.
    virtual Subscription subscribe(std::function<void(WorkspaceLibraryChange)>) { return {}; }
};

}  // namespace nevo::workspace
