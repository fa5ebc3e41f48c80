/*
 * Forwards the panels' narrow interface to the application model, mostly call for call, and turns
 * the model's lists and settings into lookups by id or key. Nothing is cached here, so a call sees
 * the model as it stands at that moment. Saving and verifying pass the callback straight on, so
 * completion comes from the model.
 */
#pragma once

// The export panels' view of the application model.

#include <variant>

#include "app/AppModel.h"
#include "exportpanels/ExportPanelAppModel.h"

namespace nevo::exportpanels {

class ExportPanelAppModelAdapter final : public ExportPanelAppModel {
public:
    explicit ExportPanelAppModelAdapter(app::AppModel& model) : model_(model) {}

    std::vector<PreprocessingRun> preprocessingRuns(const Uuid& recording) const override {
        return model_.preprocessingRuns(recording);
    }
    // Returns a copy, so later edits in the model do not reach a value the caller already holds.
    std::optional<Recording> currentRecording(const Uuid& recording) const override {
        for (const auto& r : model_.recordings())
            if (r.id == recording) return r;
        return std::nullopt;
    }
    std::filesystem::path recordingFile(const Recording& recording) const override {
        return model_.services().recordingFileURLResolver->fileURL(recording);
    }
    // The file is located here, on the main thread; the parse runs wherever the caller runs it.
    std::function<EDFHeader()> headerRead(const Recording& recording) override {
        // The path and the parser are captured by value, and neither the adapter nor the model is,
        // so the function can run on another thread without touching either. A failure to locate
        // the file throws here, before any function is returned.
        return
            [file = recordingFile(recording), parse = model_.services().headerParser] { return parse(file); };
    }

    void saveExportRecordInBackground(const LocalExportRecord& record, const CancellationToken& cancel,
                                      std::function<void(bool)> done) override {
        model_.saveExportRecordInBackground(record, cancel, std::move(done));
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& record : model_.exportRecords())
            if (record.id == id) return record;
        return std::nullopt;
    }
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        return model_.savedExportURL(record);
    }
    std::optional<std::string> activeError() const override { return model_.activeError(); }

    std::vector<PreprocessingRun> allPreprocessingRuns() const override { return model_.preprocessingRuns(); }
    std::vector<SavedResearchWindow> savedWindows(const Uuid& recording) const override {
        return model_.savedWindows(recording);
    }
    std::optional<std::string> viewerPolarityDefault() const override {
        const auto& settings = model_.services().settings;
        if (!settings) return std::nullopt;
        const auto value = settings->value("viewerPolarity");
        if (!value) return std::nullopt;
        // A setting stored as another type than text counts as not set.
        if (const auto* text = std::get_if<std::string>(&*value)) return *text;
        return std::nullopt;
    }
    // Replaces the base's fallback, which reports the saved location without checking anything.
    void verifiedExportURL(const LocalExportRecord& record, const CancellationToken& cancel,
                           std::function<void(std::optional<std::filesystem::path>)> done) override {
        model_.verifiedExportURL(record, cancel, std::move(done));
    }

private:
    // Not owned: the model has to outlive the adapter.
    app::AppModel& model_;
};

}  // namespace nevo::exportpanels
