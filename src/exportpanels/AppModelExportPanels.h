/*
 * Adapts the application model to the interface the export panels work against. Calls go to the
 * model or to the services it holds, and the failures handled here come back as an empty optional.
 * The object keeps nothing but a reference to the model, so an answer reflects the model at the
 * moment of the call.
 */
#pragma once

// The export panels' view of the application model.

#include <variant>

#include "app/AppModel.h"
#include "exportpanels/ExportPanelsAppModel.h"
#include "store/DurableExportStore.h"

namespace nevo::exportpanels {

class AppModelExportPanels final : public ExportPanelsAppModel {
public:
    explicit AppModelExportPanels(app::AppModel& model) : model_(model) {}

    std::vector<PreprocessingRun> preprocessingRuns(const Uuid& recording) const override {
        return model_.preprocessingRuns(recording);
    }
    std::vector<PreprocessingRun> allPreprocessingRuns() const override { return model_.preprocessingRuns(); }
    std::vector<SavedResearchWindow> savedWindows(const Uuid& recording) const override {
        return model_.savedWindows(recording);
    }
    EDFHeader header(const Recording& recording) override { return model_.header(recording); }
    std::filesystem::path recordingFile(const Recording& recording) const override {
        return model_.services().recordingFileURLResolver->fileURL(recording);
    }
    // A missing settings store, a missing entry and an entry that is not text all give nullopt, so
    // a caller has a single case for having no default.
    std::optional<std::string> viewerPolarityDefault() const override {
        const auto& settings = model_.services().settings;
        if (!settings) return std::nullopt;
        const auto value = settings->value("viewerPolarity");
        if (!value) return std::nullopt;
        if (const auto* text = std::get_if<std::string>(&*value)) return *text;
        return std::nullopt;
    }

    void saveExportRecordInBackground(const LocalExportRecord& record, const CancellationToken& cancel,
                                      std::function<void(bool)> done) override {
        model_.saveExportRecordInBackground(record, cancel, std::move(done));
    }
    // Searches the model's records in order and returns a copy of the first match, which stays
    // usable when the model's list changes later.
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& record : model_.exportRecords())
            if (record.id == id) return record;
        return std::nullopt;
    }
    // Builds a store over the model's documents for this one call. A failure thrown as a standard
    // exception becomes nullopt.
    std::optional<std::filesystem::path> storedExportURL(const LocalExportRecord& record) override {
        try {
            return store::DurableExportStore(model_.services().documents).resolveAssetURL(record);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    void verifiedExportURL(const LocalExportRecord& record, const CancellationToken& cancel,
                           std::function<void(std::optional<std::filesystem::path>)> done) override {
        model_.verifiedExportURL(record, cancel, std::move(done));
    }
    void discardUncommittedExport(const LocalExportRecord& durable) override {
        model_.discardUncommittedExport(durable);
    }
    std::optional<std::string> activeError() const override { return model_.activeError(); }

private:
    // Not owned: the model must outlive this object.
    app::AppModel& model_;
};

}  // namespace nevo::exportpanels
