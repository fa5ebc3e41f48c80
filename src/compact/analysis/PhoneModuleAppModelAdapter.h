/*
 * Gives the compact module pages their view of the application by forwarding each call to one
 * application model. The adapter keeps no copies, so a page reads the model's present lists and
 * error text at every call, and an edit made elsewhere shows at the next read.
 */
#pragma once

// The compact module pages' view of the application model.

#include "app/AppModel.h"
#include "compact/analysis/PhoneModuleAppModel.h"

namespace nevo::compact {

class PhoneModuleAppModelAdapter final : public PhoneModuleAppModel {
public:
    explicit PhoneModuleAppModelAdapter(app::AppModel& model) : model_(model) {}

    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    const std::vector<AnalysisRunRecord>& analysisRuns() const override { return model_.analysisRuns(); }
    const std::vector<PreprocessingRun>& preprocessingRuns() const override {
        return model_.preprocessingRuns();
    }
    const std::vector<LocalExportRecord>& exportRecords() const override { return model_.exportRecords(); }
    std::optional<std::filesystem::path> recordingFile(const Recording& recording) const override;

    bool renameAnalysisRun(const Uuid& run, std::string_view title) override {
        return model_.renameAnalysisRun(run, title);
    }
    bool duplicateAnalysisRun(const Uuid& run) override { return model_.duplicateAnalysisRun(run); }
    bool deleteAnalysisRun(const Uuid& run) override;
    bool saveExportRecord(const LocalExportRecord& record) override {
        // The record's own localPath goes along as the second argument, so it has to be filled in
        // before the call.
        return model_.saveProducedExport(record, record.localPath);
    }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return model_.savedExportURL(record);
    }

    // Pages get an empty string when the model has no error.
    std::string activeError() const override { return model_.activeError().value_or(std::string()); }
    void showError(const std::string& message) override { model_.setActiveError(message); }

    Subscription subscribe(std::function<void()> listener) override;

private:
    // Held by reference and not owned: the model has to outlive the adapter.
    app::AppModel& model_;
};

}  // namespace nevo::compact
