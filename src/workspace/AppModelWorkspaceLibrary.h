#pragma once

// The workspace's view of the application model's library.

#include "app/AppModel.h"
#include "workspace/WorkspaceLibrary.h"

namespace nevo::workspace {

// The library of the application model.
class AppModelWorkspaceLibrary final : public WorkspaceLibrary {
public:
    explicit AppModelWorkspaceLibrary(const app::AppModel& model) : model_(model) {}
    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    const std::vector<store::LibraryPatient>& patients() const override { return model_.patients(); }

private:
    const app::AppModel& model_;
};

}  // namespace nevo::workspace
