/*
 * Holds the lists a test fills and answers the pages' reads with references into them. The save,
 * delete, restore and add-to-project calls first pass `write()`, which counts the attempt and may
 * refuse it; only then do they change a list and notify the subscribers. The two recovery calls
 * skip that gate and are steered by `recoveryFails` alone. A test that changes a field directly
 * has to call `publish()` itself, since a plain assignment notifies nobody.
 */
#pragma once

// An in-memory stand-in for the application model's side of the Workspace section's overview
// and asset pages: the lists as plain vectors, saves and deletes that keep the application's
// order rules (a new preset, window or project goes first), a refusal while `refuses` is set
// (with the recovery sentence as the error), and the two recovery actions, which either clear
// the flags or fail with the application's sentences.

#include <algorithm>
#include <map>

#include "app/AppModel.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"

namespace nevo::testing {

class FakeAssetsModel final : public workspacepages::WorkspaceAssetsAppModel {
public:
    std::vector<Recording> recordingList;
    std::vector<AnalysisRunRecord> runs;
    std::vector<PreprocessingRun> preprocessing;
    std::vector<LocalExportRecord> exports;
    std::vector<AnalysisParameterPreset> parameters;
    std::vector<PreprocessingPreset> preprocessingPresetList;
    std::vector<RegionPreset> regions;
    std::vector<SavedResearchWindow> saved;
    std::vector<ExcludedAnalysisWindow> excluded;
    std::vector<ResearchProject> projectList;
    std::string error;
    // Independent of the recovery flags below: a successful recovery clears those but leaves this
    // one set, so writes go on being refused until the test resets it.
    bool refuses = false;
    bool workspaceRecovery = false, libraryRecovery = false;
    bool recoveryFails = false;
    std::map<Uuid, bool> present;  // files' presence; absent: present
    // Counts attempts, not successes: a refused write raises it too.
    int saves = 0;

    const std::vector<Recording>& recordings() const override { return recordingList; }
    const std::vector<AnalysisRunRecord>& analysisRuns() const override { return runs; }
    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return preprocessing; }
    const std::vector<LocalExportRecord>& exportRecords() const override { return exports; }
    const std::vector<AnalysisParameterPreset>& parameterPresets() const override { return parameters; }
    const std::vector<PreprocessingPreset>& preprocessingPresets() const override {
        return preprocessingPresetList;
    }
    const std::vector<RegionPreset>& regionPresets() const override { return regions; }
    const std::vector<SavedResearchWindow>& savedWindows() const override { return saved; }
    const std::vector<ExcludedAnalysisWindow>& excludedWindows() const override { return excluded; }
    const std::vector<ResearchProject>& projects() const override { return projectList; }
    std::string activeError() const override { return error; }
    void setActiveError(const std::string& m) override {
        error = m;
        publish();
    }

    bool workspaceRecoveryRequired() const override { return workspaceRecovery; }
    bool libraryRecoveryRequired() const override { return libraryRecovery; }
    // A failure keeps both recovery flags as they were and only replaces the error; success clears
    // flags and error together. Subscribers are notified either way, so a page can show the
    // outcome.
    void retryLoadingSavedData() override {
        if (recoveryFails) {
            error = std::string(app::messages::savedDataStillUnreadable) + "bad bytes";
        } else {
            workspaceRecovery = libraryRecovery = false;
            error.clear();
        }
        publish();
    }
    void restorePreviousKnownGoodBackup() override {
        if (recoveryFails) {
            error = std::string(app::messages::recoveryIncomplete) + "no previous copy";
        } else {
            workspaceRecovery = libraryRecovery = false;
            error.clear();
        }
        publish();
    }

    // Matches by id. From [A, B], saving a new C gives [C, A, B]; saving a changed B then
    // overwrites it in place and gives [C, A, B], so an edit never moves an entry.
    template <class T>
    bool upsertFirst(std::vector<T>& list, const T& item) {
        if (!write()) return false;
        const auto it = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.id == item.id; });
        if (it != list.end())
            *it = item;
        else
            list.insert(list.begin(), item);
        publish();
        return true;
    }
    // An id that is not in the list still counts as a successful delete: the list stays as it is,
    // subscribers are notified and the result is true.
    template <class T>
    bool removeAll(std::vector<T>& list, const Uuid& id) {
        if (!write()) return false;
        std::erase_if(list, [&](const T& x) { return x.id == id; });
        publish();
        return true;
    }

    bool saveParameterPreset(const AnalysisParameterPreset& p) override { return upsertFirst(parameters, p); }
    // The preset list never stays empty. Deleting the last preset notifies twice: first from
    // `removeAll` with the list empty, then again once the default preset is in. The write is
    // counted once, because the refill does not pass `write()` again.
    bool deleteParameterPreset(const Uuid& id) override {
        if (!removeAll(parameters, id)) return false;
        if (parameters.empty()) parameters = {AnalysisParameterPreset::defaultWelch50(Timestamp::now())};
        publish();
        return true;
    }
    // Replaces the whole list, so presets saved earlier are dropped and one default remains.
    bool restoreDefaultParameterPresets() override {
        if (!write()) return false;
        parameters = {AnalysisParameterPreset::defaultWelch50(Timestamp::now())};
        publish();
        return true;
    }
    bool savePreprocessingPreset(const PreprocessingPreset& p) override {
        return upsertFirst(preprocessingPresetList, p);
    }
    bool deletePreprocessingPreset(const Uuid& id) override { return removeAll(preprocessingPresetList, id); }
    bool deleteRegionPreset(const Uuid& id) override { return removeAll(regions, id); }
    bool saveRegionPreset(const RegionPreset& p) override { return upsertFirst(regions, p); }
    bool saveSavedWindow(const SavedResearchWindow& w) override { return upsertFirst(saved, w); }
    bool deleteSavedWindow(const Uuid& id) override { return removeAll(saved, id); }
    bool saveExcludedWindow(const ExcludedAnalysisWindow& w) override { return upsertFirst(excluded, w); }
    bool deleteExcludedWindow(const Uuid& id) override { return removeAll(excluded, id); }
    bool deletePreprocessingRun(const Uuid& id) override { return removeAll(preprocessing, id); }
    bool saveProject(const ResearchProject& p) override { return upsertFirst(projectList, p); }
    bool deleteProject(const Uuid& id) override { return removeAll(projectList, id); }
    // A recording already in the project is not added a second time, and an unknown project
    // changes nothing; both cases still return true and notify, as a real addition does.
    bool addRecordingToProject(const Uuid& recordingID, const Uuid& projectID) override {
        if (!write()) return false;
        for (auto& p : projectList)
            if (p.id == projectID &&
                std::find(p.recordingIds.begin(), p.recordingIds.end(), recordingID) == p.recordingIds.end())
                p.recordingIds.push_back(recordingID);
        publish();
        return true;
    }
    bool deleteExportRecord(const Uuid& id) override { return removeAll(exports, id); }
    bool saveExportRecord(const LocalExportRecord& r) override { return upsertFirst(exports, r); }
    // Builds the path from the record's id alone and never looks at the disk, so a test gets a
    // predictable answer without creating a file.
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& r) override {
        return std::filesystem::path("/documents/ResearchExports") / r.id.text() / "project-manifest.json";
    }
    // Calls `done` before returning, on the caller's thread and with no path, so callers meet the
    // outcome of an export that could not be verified. The cancellation token is not consulted.
    void verifiedExportURL(const LocalExportRecord&, const CancellationToken&,
                           std::function<void(std::optional<std::filesystem::path>)> done) override {
        done(std::nullopt);
    }
    // Only an explicit false in `present` makes a file unavailable; an id without an entry counts
    // as available.
    bool isAssetAvailable(const LocalExportRecord& r) const override {
        const auto it = present.find(r.id);
        return it == present.end() || it->second;
    }

    Subscription subscribe(std::function<void()> listener) override {
        return notifier.subscribe(std::move(listener));
    }
    void publish() { notifier.notify(); }

private:
    // Has to run before a list is touched, so that a refusal leaves the data unchanged. The
    // refusal notifies as well, because the error it sets is itself something the pages show. A
    // later successful write does not clear that error.
    bool write() {
        ++saves;
        if (refuses) {
            error = std::string(app::messages::workspaceNeedsRecovery);
            publish();
            return false;
        }
        return true;
    }
    Notifier<> notifier;
};

}  // namespace nevo::testing
