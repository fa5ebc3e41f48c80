/*
 * Lets a workspace window read the application model's library through the WorkspaceLibrary
 * interface. Reads and the clearing of a request are forwarded straight to the model, so nothing
 * is cached here. Changes travel the other way: the model's broader notices are narrowed to the
 * four kinds a workspace knows.
 */
#pragma once

// The workspace's view of the application model's library.

#include "app/AppModel.h"
#include "workspace/WorkspaceLibrary.h"

namespace nevo::workspace {

// The library of the application model.
class WorkspaceLibraryAdapter final : public WorkspaceLibrary {
public:
    // Only a reference is kept, so the model must outlive this adapter.
    explicit WorkspaceLibraryAdapter(app::AppModel& model) : model_(model) {}
    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    const std::vector<store::LibraryPatient>& patients() const override { return model_.patients(); }
    std::optional<Uuid> recordingToPresent() const override { return model_.recordingToPresent(); }
    void clearRecordingToPresent() override { model_.setRecordingToPresent(std::nullopt); }
    bool libraryRecoveryRequired() const override { return model_.libraryRecoveryRequired(); }
    bool usesGlassControls() const override { return model_.controlStyle() == app::AppControlStyle::glass; }
    Subscription subscribe(std::function<void(WorkspaceLibraryChange)> listener) override {
        // The returned subscription is the model's own; the lambda owns the listener and does not
        // capture the adapter.
        return model_.subscribe([listener = std::move(listener)](app::Published which) {
            using app::Published;
            switch (which) {
                case Published::recordings:
                    listener(WorkspaceLibraryChange::recordings);
                    break;
                case Published::recordingToPresent:
                    listener(WorkspaceLibraryChange::recordingToPresent);
                    break;
                // Three model properties share one notice that carries no value, so a listener
                // reads libraryRecoveryRequired() again.
                case Published::workspaceRecoveryRequired:
                case Published::libraryRecoveryRequired:
                case Published::importRecoveryRequired:
                    listener(WorkspaceLibraryChange::recovery);
                    break;
                case Published::controlStyle:
                    listener(WorkspaceLibraryChange::controlStyle);
                    break;
                // Other model changes do not reach the workspace.
                default:
                    break;
            }
        });
    }

private:
    app::AppModel& model_;
};

}  // namespace nevo::workspace
