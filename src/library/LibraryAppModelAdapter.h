/*
 * Puts the application model behind the two narrow interfaces that the library screens and the
 * file intake are written against. Both adapters hold a reference to an AppModel and no other
 * state, so two adapters over the same model show the same data, and an edit made through one is
 * visible through the other. Reads and edits go straight to the model; the members that need
 * conversion or filtering are only declared here. Screens learn of changes through subscribe and
 * then read the values again.
 */
#pragma once

// The library screens' view of the application model, and the intake's.

#include "app/AppModel.h"
#include "library/IntakeAppModel.h"
#include "library/LibraryAppModel.h"

namespace nevo::library {

// Adds no checks of its own to the forwarded edits: the model's result is returned unchanged, so
// false has the meaning the interface gives it.
class LibraryAppModelAdapter final : public LibraryAppModel {
public:
    // Keeps a reference and does not own the model, which must outlive the adapter.
    explicit LibraryAppModelAdapter(app::AppModel& model) : model_(model) {}

    // This list and the patients are handed out by reference, without a copy. A caller that keeps
    // an element across an edit should copy it first, as markRecordingReviewed does.
    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    const std::vector<store::LibraryPatient>& patients() const override { return model_.patients(); }
    RecordingWorkRecords workRecords(const Uuid& recording) const override;
    std::optional<std::string> firstProjectName() const override;
    // Returned by value, so the caller's path stays valid on its own.
    std::filesystem::path documents() const override { return model_.services().documents; }
    bool isImporting() const override { return model_.isImporting(); }
    std::optional<double> importFraction() const override { return model_.importFraction(); }
    std::string importPhase() const override { return model_.importPhase(); }
    int importBatchTotal() const override { return model_.importBatchTotal(); }
    int importBatchPosition() const override { return model_.importBatchPosition(); }
    bool isPreparingSample() const override { return model_.isPreparingSample(); }
    bool libraryRecoveryRequired() const override { return model_.libraryRecoveryRequired(); }

    bool setRecordingStarred(const Uuid& recording, bool starred) override {
        return model_.setRecordingStarred(recording, starred);
    }
    bool setRecordingPinned(const Uuid& recording, bool pinned) override {
        return model_.setRecordingPinned(recording, pinned);
    }
    bool markRecordingReviewed(const Recording& recording) override;
    bool renameRecording(const Uuid& recording, std::string_view name) override {
        return model_.renameRecording(recording, name);
    }
    bool moveRecording(const Uuid& recording, const std::optional<Uuid>& patient) override {
        return model_.moveRecording(recording, patient);
    }
    // Differs from the other edits: the result is the error text, so an empty optional means
    // success.
    std::optional<std::string> deleteRecording(const Uuid& recording) override;
    std::optional<Uuid> createPatient() override;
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
    bool addRecordingToFirstProject(const Uuid& recording) override;

    void cancelImport(bool dropQueued) override { model_.cancelImport(dropQueued); }
    void openSampleRecording() override { model_.openSampleRecording(); }
    // Goes into the model's active error, the same place where the reason for a failed edit is
    // kept, so a later message can take the place of an earlier one.
    void showError(const std::string& message) override { model_.setActiveError(message); }

    Subscription subscribe(std::function<void(LibraryChange)> listener) override;

private:
    app::AppModel& model_;
};

// Covers both panels and the incoming files with one object. The naming panel, the CSV panel and
// the drop handling therefore see the same draft, session and queue.
class IntakeAppModelAdapter final : public IntakeAppModel {
public:
    explicit IntakeAppModelAdapter(app::AppModel& model) : model_(model) {}

    const std::optional<PendingRecordingDraft>& pendingDraft() const override {
        return model_.pendingDraft();
    }
    // Only the length is passed on, so the panels do not depend on what the queue holds.
    std::size_t importQueueLength() const override { return model_.importQueue().size(); }
    int importBatchTotal() const override { return model_.importBatchTotal(); }
    int importBatchPosition() const override { return model_.importBatchPosition(); }
    std::size_t recordingCount() const override { return model_.recordings().size(); }
    const std::vector<store::LibraryPatient>& patients() const override { return model_.patients(); }
    // The optional subject is passed through as it is; an empty one is left for the model to
    // interpret.
    bool savePendingRecording(std::string_view name, std::string_view note, bool openAfterSave,
                              const std::optional<Uuid>& subject) override {
        return model_.savePendingRecording(name, note, openAfterSave, subject);
    }
    void cancelImport(bool dropQueued) override { model_.cancelImport(dropQueued); }
    std::optional<Uuid> createPatient() override;

    const std::optional<CSVImportSession>& pendingCSVImport() const override {
        return model_.pendingCSVImport();
    }
    bool isConvertingCSV() const override { return model_.isConvertingCSV(); }
    double csvConversionProgress() const override { return model_.csvConversionProgress(); }
    std::optional<std::string> csvConversionError() const override { return model_.csvConversionError(); }
    void startCSVConversion(const CSVConversionRequest& request) override {
        // The model takes the choices one by one, so the request is unpacked here. A field added
        // to CSVConversionRequest has no effect until it is also passed in this call.
        model_.startCSVConversion(request.choices, request.unit, request.includeDetections,
                                  request.sampleRate);
    }
    void cancelCSVConversion() override { model_.cancelCSVConversion(); }
    void cancelCSVImport() override { model_.cancelCSVImport(); }

    // Files are passed on unfiltered. For a drop, importDroppedFiles has already set the rejected
    // ones aside.
    void importRecordings(const std::vector<std::filesystem::path>& files) override {
        model_.importRecordings(files);
    }
    std::optional<std::filesystem::path> inboxFolder() const override;
    // importDroppedFiles calls this after importRecordings, so its message is the one left in the
    // active error.
    void showError(const std::string& message) override { model_.setActiveError(message); }

    Subscription subscribe(std::function<void(IntakeChange)> listener) override;

private:
    // Not owned, and must stay alive as long as this adapter.
    app::AppModel& model_;
};

}  // namespace nevo::library
