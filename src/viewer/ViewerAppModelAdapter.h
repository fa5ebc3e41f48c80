/*
 * Lets viewer code work against the ViewerAppModel interface while the application's own model
 * does the work. Nearly every call goes straight to the wrapped model or its services, and the
 * adapter keeps no state beyond a reference to that model.
 */
#pragma once

// The viewer's view of the application model.

#include "app/AppModel.h"
#include "viewer/ViewerAppModel.h"

namespace nevo {

// Does not own the model, which must outlive the adapter.
class ViewerAppModelAdapter final : public ViewerAppModel {
public:
    explicit ViewerAppModelAdapter(app::AppModel& model) : model_(model) {}

    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    // Overrides the base version, which would return the published list and so miss edits still
    // being written.
    const std::vector<Recording>& recordingsAsked() const override { return model_.recordingsAsked(); }
    bool updateRecording(const Recording& recording) override { return model_.updateRecording(recording); }
    bool updateRecordingFrom(const Recording& madeFrom, const Recording& recording,
                             std::function<void(bool)> written) override {
        // The argument order differs from this method's own: the model takes the edited recording
        // first, then the copy it was made from. Both have the same type, so the compiler would
        // not catch a swap.
        return model_.updateRecording(recording, madeFrom, std::move(written));
    }
    void markRecordingOpened(const Recording& recording) override { model_.markRecordingOpened(recording); }
    bool setViewerFilter(const FilterSettings& filter, const Uuid& recordingID) override {
        return model_.setViewerFilter(filter, recordingID);
    }
    void setLastViewedSeconds(double seconds, const Uuid& recordingID) override {
        model_.setLastViewedSeconds(seconds, recordingID);
    }
    // A borrowed pointer: the services keep ownership, and callers must handle null.
    Settings* settings() const override { return model_.services().settings.get(); }
    EDFHeader header(const Recording& recording) override { return model_.header(recording); }
    std::filesystem::path recordingFile(const Recording& recording) const override;
    std::filesystem::path documents() const override { return model_.services().documents; }
    const std::vector<PreprocessingRun>& preprocessingRuns() const override {
        return model_.preprocessingRuns();
    }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recordingID) const override {
        return model_.excludedWindows(recordingID);
    }
    // Returned as a shared pointer, so a caller holding it keeps the executor alive.
    std::shared_ptr<Executor> executor() const override { return model_.services().executor; }
    void showError(const std::string& message) override;
    ViewerAppModalState modalState() const override;

    Subscription subscribe(std::function<void(ViewerAppChange)> listener) override;

private:
    app::AppModel& model_;
};

}  // namespace nevo
