/*
 * Forwards the calls of the analysis pages to the application model, so the pages depend on the
 * abstract interface and not on the model itself. Nearly every method is a single call passed on
 * with its result unchanged. The two lookups by id are worked out here instead, by scanning the
 * model's lists. The adapter keeps no data of its own, so each answer reflects the model at the
 * moment of the call.
 */
#pragma once

// The analysis module pages' view of the application model.

#include "analysispages/AnalysisPageAppModel.h"
#include "app/AppModel.h"

namespace nevo::analysispages {

class AnalysisPageAppModelAdapter final : public AnalysisPageAppModel {
public:
    explicit AnalysisPageAppModelAdapter(app::AppModel& model) : model_(model) {}

    const std::vector<PreprocessingRun>& preprocessingRuns() const override {
        return model_.preprocessingRuns();
    }
    EDFHeader header(const Recording& recording) override { return model_.header(recording); }
    std::filesystem::path recordingFile(const Recording& recording) const override {
        return model_.services().recordingFileURLResolver->fileURL(recording);
    }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recording) const override {
        return model_.excludedWindows(recording);
    }
    std::optional<Recording> currentRecording(const Uuid& recording) const override {
        // A match is returned as a copy, so later edits in the model don't show in it; ask again
        // to see them.
        for (const auto& r : model_.recordings())
            if (r.id == recording) return r;
        return std::nullopt;
    }

    bool saveAnalysisRun(const AnalysisRunRecord& run) override { return model_.saveAnalysisRun(run); }
    // Replaces the base version, which answers before returning. Here the answer may come after
    // the call has returned, so whatever the callback captures must still be alive then.
    void saveAnalysisRun(const AnalysisRunRecord& run, std::function<void(bool)> stored) override {
        model_.saveAnalysisRun(run, std::move(stored));
    }
    std::optional<AnalysisRunRecord> saveAnalysisRunNow(const AnalysisRunRecord& run) override {
        return model_.saveAnalysisRunNow(run);
    }
    // The pages write their exports into the private temporary folder: the record's path is the asset.
    bool saveExportRecord(const LocalExportRecord& record) override {
        return model_.saveProducedExport(record, record.localPath);
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& record : model_.exportRecords())
            if (record.id == id) return record;
        return std::nullopt;
    }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return model_.savedExportURL(record);
    }

    const std::vector<AnalysisParameterPreset>& analysisParameterPresets() const override {
        return model_.analysisParameterPresets();
    }
    bool saveParameterPreset(const AnalysisParameterPreset& preset) override {
        return model_.saveParameterPreset(preset);
    }
    const std::vector<RegionPreset>& regionPresets() const override { return model_.regionPresets(); }
    bool saveRegionPreset(const RegionPreset& preset) override { return model_.saveRegionPreset(preset); }

private:
    // Not owned: the model must outlive this adapter.
    app::AppModel& model_;
};

}  // namespace nevo::analysispages
