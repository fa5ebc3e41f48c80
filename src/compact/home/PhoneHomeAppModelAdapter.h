/*
 * Puts the compact tab's interface in front of the full application model, so that the screens
 * depend on the small interface alone. Reads and edits go straight to the model, and nothing is
 * cached, so a getter called after a change returns the new state. Edits hand back the model's own
 * result, and the calls that need a lookup, a conversion or a filter are defined out of line.
 * Listeners are told the kind of change without its data, and then read the getters again.
 */
#pragma once

// The compact Home tab's view of the application model.

#include "app/AppModel.h"
#include "compact/home/PhoneHomeAppModel.h"

namespace nevo::compact {

class PhoneHomeAppModelAdapter final : public PhoneHomeAppModel {
public:
    // Keeps a reference without owning the model, so the model has to outlive the adapter.
    explicit PhoneHomeAppModelAdapter(app::AppModel& model) : model_(model) {}

    // The lists are handed out by reference, not copied. An edit can replace a list, which leaves
    // references to its elements dangling, so take an id or a copy before calling one.
    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    const std::vector<store::LibraryPatient>& patients() const override { return model_.patients(); }
    const std::vector<AnalysisRunRecord>& analysisRuns() const override { return model_.analysisRuns(); }
    const std::vector<PreprocessingRun>& preprocessingRuns() const override {
        return model_.preprocessingRuns();
    }
    const std::vector<LocalExportRecord>& exportRecords() const override { return model_.exportRecords(); }
    const std::vector<SavedResearchWindow>& savedWindows() const override { return model_.savedWindows(); }
    const std::vector<ExcludedAnalysisWindow>& excludedWindows() const override {
        return model_.excludedWindows();
    }

    // Each import value is a separate read of the model; together they are no snapshot that could
    // be kept across a change.
    bool isImporting() const override { return model_.isImporting(); }
    std::string importPhase() const override { return model_.importPhase(); }
    std::optional<std::string> importFileName() const override { return model_.importFileName(); }
    std::optional<double> importFraction() const override { return model_.importFraction(); }
    int importBatchTotal() const override { return model_.importBatchTotal(); }
    int importBatchPosition() const override { return model_.importBatchPosition(); }
    // The tab needs the number of waiting files, not the files, so the queue itself stays behind
    // the interface.
    std::size_t importQueueLength() const override { return model_.importQueue().size(); }
    bool isPreparingSample() const override { return model_.isPreparingSample(); }
    bool libraryRecoveryRequired() const override { return model_.libraryRecoveryRequired(); }

    std::optional<Uuid> recordingToPresent() const override { return model_.recordingToPresent(); }
    void setRecordingToPresent(const std::optional<Uuid>& recording) override {
        model_.setRecordingToPresent(recording);
    }
    // Shares ownership of the settings object the model's services hold, so values written here
    // are seen by its other users.
    std::shared_ptr<Settings> settings() const override { return model_.services().settings; }
    std::optional<std::filesystem::path> recordingFile(const Recording& recording) const override;

    bool setRecordingStarred(const Uuid& recording, bool starred) override {
        return model_.setRecordingStarred(recording, starred);
    }
    bool setRecordingPinned(const Uuid& recording, bool pinned) override {
        return model_.setRecordingPinned(recording, pinned);
    }
    bool renameRecording(const Uuid& recording, std::string_view name) override {
        return model_.renameRecording(recording, name);
    }
    bool markRecordingReviewed(const Uuid& recording) override;
    bool moveRecording(const Uuid& recording, const std::optional<Uuid>& patient) override {
        return model_.moveRecording(recording, patient);
    }
    // The model takes the filter first and the recording second, the opposite of this interface.
    bool setViewerFilter(const Uuid& recording, const FilterSettings& filter) override {
        return model_.setViewerFilter(filter, recording);
    }
    // Returns an error sentence instead of a bool: an empty result means the recording was
    // deleted.
    std::optional<std::string> deleteRecording(const Uuid& recording) override;
    std::optional<store::LibraryPatient> createPatient(const std::optional<std::string>& name) override {
        return model_.createPatient(name);
    }
    bool renamePatient(const Uuid& patient, std::string_view name) override {
        return model_.renamePatient(patient, name);
    }
    bool setPatientPinned(const Uuid& patient, bool pinned) override {
        return model_.setPatientPinned(patient, pinned);
    }
    bool setPatientCollapsed(const Uuid& patient, bool collapsed) override {
        return model_.setPatientCollapsed(patient, collapsed);
    }
    bool deletePatient(const Uuid& patient) override { return model_.deletePatient(patient); }
    bool deleteAnalysisRun(const Uuid& run) override;

    void importRecordings(const std::vector<std::filesystem::path>& files) override {
        model_.importRecordings(files);
    }
    void cancelImport(bool dropQueued) override { model_.cancelImport(dropQueued); }
    void openSampleRecording() override { model_.openSampleRecording(); }
    // The message becomes the model's active error, so it replaces the value set before and is not
    // queued.
    void showError(const std::string& message) override { model_.setActiveError(message); }

    Subscription subscribe(std::function<void(PhoneHomeChange)> listener) override;

private:
    // Const getters can still reach the model's changing calls, because constness does not pass
    // through a reference.
    app::AppModel& model_;
};

}  // namespace nevo::compact
