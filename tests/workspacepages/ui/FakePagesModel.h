/*
 * Serves the lists a test fills and applies run edits and export saves to them directly. Unlike a
 * model that announces its changes, its operations do not notify: the listener runs only when
 * `publish()` is called. Export saving works on real files, so `store` must name an existing
 * folder before `saveExportRecord` is used.
 */
#pragma once

// The Analysis and Workspace sections' view of the application, in memory: saving an export
// copies its file into `store`; the preprocessing run operations act as the model's do.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Text.h"
#include "workspacepages/WorkspacePagesAppModel.h"

namespace nevo::testing {

namespace fs = std::filesystem;

class FakePagesModel final : public nevo::workspacepages::WorkspacePagesAppModel {
public:
    std::vector<nevo::Recording> recordingList;
    std::vector<nevo::AnalysisRunRecord> runs;
    std::vector<nevo::PreprocessingRun> preprocessing;
    std::vector<nevo::LocalExportRecord> exports;
    fs::path store;
    std::string error;

    const std::vector<nevo::Recording>& recordings() const override { return recordingList; }
    const std::vector<nevo::AnalysisRunRecord>& analysisRuns() const override { return runs; }
    const std::vector<nevo::PreprocessingRun>& preprocessingRuns() const override { return preprocessing; }
    const std::vector<nevo::LocalExportRecord>& exportRecords() const override { return exports; }
    std::string activeError() const override { return error; }
    bool deleteAnalysisRun(const nevo::Uuid& id) override {
        std::erase_if(runs, [&](const nevo::AnalysisRunRecord& r) { return r.id == id; });
        return true;
    }
    // Refuses every time and leaves the runs alone.
    bool clearAnalysisRuns(const nevo::Uuid&) override { return false; }
    // The title is stored trimmed, and a blank one is refused before any run is looked at. An id
    // that matches no run still returns true.
    bool renameAnalysisRun(const nevo::Uuid& id, std::string_view title) override {
        const auto trimmed = nevo::text::trimmedWhitespace(title);
        if (trimmed.empty()) return false;
        for (auto& r : runs)
            if (r.id == id) r.title = std::string(trimmed);
        return true;
    }
    // The copy is made before the insert, which may move the vector's storage and invalidate `r`;
    // returning at once also keeps the loop from going on with stale iterators.
    bool duplicateAnalysisRun(const nevo::Uuid& id) override {
        for (const auto& r : runs)
            if (r.id == id) {
                auto copy = r;
                copy.id = nevo::Uuid::random();
                copy.title += " Copy";
                // A fixed time keeps the copy repeatable from one test run to the next.
                copy.savedAt = nevo::Timestamp::fromUnixSeconds(2'000'000'000);
                runs.insert(runs.begin(), copy);
                return true;
            }
        return false;
    }
    std::vector<std::string> renames;  // the names asked for, as given
    // Records the request first, so `renames` also holds blank names and names for unknown ids. A
    // name that is not blank is stored untrimmed, unlike an analysis run's title; a blank one
    // leaves the run as it was but still returns true.
    bool renamePreprocessingRun(const nevo::Uuid& id, std::string_view name) override {
        renames.emplace_back(name);
        for (auto& r : preprocessing)
            if (r.id == id && !nevo::text::trimmedWhitespace(name).empty()) r.name = std::string(name);
        return true;
    }
    bool duplicatePreprocessingRun(const nevo::Uuid& id) override {
        for (const auto& r : preprocessing)
            if (r.id == id) {
                auto copy = r;
                copy.id = nevo::Uuid::random();
                copy.name += " Copy";
                copy.createdAt = nevo::Timestamp::fromUnixSeconds(2'000'000'000);
                preprocessing.insert(preprocessing.begin(), copy);
                return true;
            }
        return false;
    }
    bool deletePreprocessingRun(const nevo::Uuid& id) override {
        std::erase_if(preprocessing, [&](const nevo::PreprocessingRun& r) { return r.id == id; });
        return true;
    }
    // The stored record points at the copy: a file "saved-run.json" ends up as
    // `store`/"saved-run.json", and a file of that name already there is overwritten. `copy_file`
    // throws when it fails, before the insert, so no record is left without its file.
    bool saveExportRecord(const nevo::LocalExportRecord& record) override {
        auto stored = record;
        stored.localPath = (store / fs::path(record.localPath).filename()).string();
        fs::copy_file(record.localPath, stored.localPath, fs::copy_options::overwrite_existing);
        exports.insert(exports.begin(), stored);
        return true;
    }
    // Gives no path once the file has gone from the disk.
    std::optional<fs::path> savedExportURL(const nevo::LocalExportRecord& record) override {
        if (!fs::exists(record.localPath)) return std::nullopt;
        return fs::path(record.localPath);
    }
    // Keeps one listener: a second subscription replaces the first. The returned subscription is
    // empty, so the listener stays until it is replaced or the model goes.
    nevo::Subscription subscribe(std::function<void()> listener) override {
        listener_ = std::move(listener);
        return {};
    }
    void publish() {
        if (listener_) listener_();
    }
    std::function<void()> listener_;
};

}  // namespace nevo::testing
