/*
 * Answers the page's questions and saves by passing them to the application model, without keeping
 * any copy or cache. Single records and counts are found by walking the model's lists on each
 * call, so the answers follow the model's current content. Errors are not caught here and reach
 * the page.
 */
#pragma once

// The Prepare Signal page's view of the application model.

#include "app/AppModel.h"
#include "prepare/PrepareSignalAppModel.h"

namespace nevo::prepare {

class PrepareSignalAppModelAdapter final : public PrepareSignalAppModel {
public:
    explicit PrepareSignalAppModelAdapter(app::AppModel& model) : model_(model) {}

    // Gives the address of the list element and not a copy, so a caller must not hold it across a
    // save. An unknown id gives null.
    const Recording* recording(const Uuid& id) const override {
        for (const auto& r : model_.recordings())
            if (r.id == id) return &r;
        return nullptr;
    }
    EDFHeader header(const Recording& recording) override { return model_.header(recording); }
    std::filesystem::path recordingFile(const Recording& recording) const override {
        return model_.services().recordingFileURLResolver->fileURL(recording);
    }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recording) const override {
        return model_.excludedWindows(recording);
    }
    // Follows the same rule as recording(): the pointer lasts no longer than the element it points
    // to.
    const PreprocessingRun* preprocessingRun(const Uuid& id) const override {
        for (const auto& run : model_.preprocessingRuns())
            if (run.id == id) return &run;
        return nullptr;
    }
    // Walks all runs of the workspace, since they are not grouped by recording.
    std::size_t preprocessingRunCount(const Uuid& recording) const override {
        std::size_t count = 0;
        for (const auto& run : model_.preprocessingRuns())
            if (run.recordingId == recording) ++count;
        return count;
    }
    std::vector<PreprocessingPreset> preprocessingPresets() const override {
        return model_.preprocessingPresets();
    }

    bool updateRecording(const Recording& recording) override { return model_.updateRecording(recording); }
    bool saveExcludedWindow(const ExcludedAnalysisWindow& window) override {
        return model_.saveExcludedWindow(window);
    }
    bool savePreprocessingRun(const PreprocessingRun& run) override {
        return model_.savePreprocessingRun(run);
    }
    bool savePreprocessingPreset(const PreprocessingPreset& preset) override {
        return model_.savePreprocessingPreset(preset);
    }

private:
    // Not owned: the application model must outlive this adapter.
    app::AppModel& model_;
};

}  // namespace nevo::prepare
