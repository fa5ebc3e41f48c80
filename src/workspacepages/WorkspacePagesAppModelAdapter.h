/*
 * Serves the analysis and workspace pages from the live app::AppModel, keeping no data of its own.
 * Most calls go straight to the model method that does the work; deleting one run and clearing a
 * recording's runs instead hand updateWorkspace an edit of the state and return its bool. After a
 * write, a page learns of the new lists through subscribe and reads them again.
 */
#pragma once

// The Analysis and Workspace sections' view of the application model.

#include "app/AppModel.h"
#include "workspacepages/WorkspacePagesAppModel.h"

namespace nevo::workspacepages {

class WorkspacePagesAppModelAdapter final : public WorkspacePagesAppModel {
public:
    explicit WorkspacePagesAppModelAdapter(app::AppModel& model) : model_(model) {}

    const std::vector<Recording>& recordings() const override { return model_.recordings(); }
    const std::vector<AnalysisRunRecord>& analysisRuns() const override { return model_.analysisRuns(); }
    const std::vector<PreprocessingRun>& preprocessingRuns() const override {
        return model_.preprocessingRuns();
    }
    const std::vector<LocalExportRecord>& exportRecords() const override { return model_.exportRecords(); }
    // A missing error becomes "", so a page tests for empty text.
    std::string activeError() const override { return model_.activeError().value_or(""); }

    bool deleteAnalysisRun(const Uuid& id) override {
        // The edit borrows id, so it must run before this call returns; the same holds for
        // recordingID below.
        return model_.updateWorkspace([&](ResearchWorkspaceState& d) { model_.removeAnalysisRun(id, d); });
    }
    bool clearAnalysisRuns(const Uuid& recordingID) override {
        return model_.updateWorkspace(
            [&](ResearchWorkspaceState& d) { model_.clearAnalysisHistory(recordingID, d); });
    }
    bool renameAnalysisRun(const Uuid& id, std::string_view title) override {
        return model_.renameAnalysisRun(id, title);
    }
    bool duplicateAnalysisRun(const Uuid& id) override { return model_.duplicateAnalysisRun(id); }
    bool renamePreprocessingRun(const Uuid& id, std::string_view name) override {
        return model_.renamePreprocessingRun(id, name);
    }
    bool duplicatePreprocessingRun(const Uuid& id) override { return model_.duplicatePreprocessingRun(id); }
    bool deletePreprocessingRun(const Uuid& id) override { return model_.deletePreprocessingRun(id); }

    bool saveExportRecord(const LocalExportRecord& record) override {
        return model_.saveExportRecord(record);
    }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return model_.savedExportURL(record);
    }

    Subscription subscribe(std::function<void()> listener) override {
        return model_.subscribe([listener = std::move(listener)](app::Published what) {
            using P = app::Published;
            // Named item by item, so news of presets or projects does not wake these pages. A list
            // added to the interface has to be added here as well, or its pages would go stale.
            if (what == P::recordings || what == P::analysisRuns || what == P::preprocessingRuns ||
                what == P::exportRecords || what == P::activeError)
                listener();
        });
    }

private:
    // Borrowed, so the model must outlive the adapter.
    app::AppModel& model_;
};

}  // namespace nevo::workspacepages
