/*
 * Stands in for the application model by keeping its whole state in public members that a test
 * fills before it acts and reads afterwards. Edits to a recording go through find() and change the
 * element of recordingList in place. Some edits then call notify(), which reaches subscribers
 * through changes_; moves, review marks, viewer filters and subject edits change the data without
 * announcing it. The helpers ahead of the class build recordings and subjects whose ids follow
 * from a small number.
 */
#pragma once

// A PhoneHomeAppModel in memory for the compact tests: every list is a public member, every edit
// changes it as the application model would and is counted, and a deletion can be made to fail.

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compact/home/PhoneHomeAppModel.h"
#include "support/RecordingFixture.h"

namespace nevo::compact::testing {

// The number n fixes both the id and the "QVR-" label, so n = 1 gives "QVR-1001" on every run. Two
// recordings in one test need different numbers, or find() reaches only the first of them.
inline Recording recordingNamed(int n, std::string name, std::int64_t importedAt = 1'700'000'000) {
    Recording r = nevo::testing::minimalRecording();
    r.id = nevo::testing::fixedId(n);
    r.displayName = std::move(name);
    r.anonymizedRecordingId = "QVR-" + std::to_string(1000 + n);
    r.importedAt = Timestamp::fromUnixSeconds(importedAt);
    return r;
}

// Offsetting by 200 keeps subject numbers apart from recording numbers: subject 1 uses
// fixedId(201), recording 1 uses fixedId(1).
inline store::LibraryPatient subjectNamed(int n, std::string name, std::int64_t createdAt = 1'600'000'000) {
    return store::LibraryPatient{nevo::testing::fixedId(200 + n), std::move(name),
                                 Timestamp::fromUnixSeconds(createdAt), std::nullopt, std::nullopt};
}

class FakeHomeApp final : public PhoneHomeAppModel {
public:
    std::vector<Recording> recordingList;
    std::vector<store::LibraryPatient> patientList;
    std::vector<AnalysisRunRecord> runs;
    std::vector<PreprocessingRun> preprocessing;
    std::vector<LocalExportRecord> exports;
    std::vector<SavedResearchWindow> windows;
    std::vector<ExcludedAnalysisWindow> excluded;
    bool importing = false;
    std::string phase;
    std::optional<std::string> fileName;
    std::optional<double> fraction;
    int batchTotal = 0;
    int batchPosition = 0;
    std::size_t queueLength = 0;
    bool preparingSample = false;
    bool recoveryRequired = false;
    std::optional<Uuid> toPresent;
    std::shared_ptr<Settings> settingsStore = std::make_shared<InMemorySettings>();
    std::map<Uuid, std::filesystem::path> files;

    // deleteRecording() answers with an error for an id in this set and leaves recordingList as it
    // was.
    std::set<Uuid> failingDeletes;
    bool failSubjectSave = false;
    std::vector<std::string> errors;
    // Holds each attempted move, including those refused for an unknown recording or subject.
    std::vector<std::pair<Uuid, std::optional<Uuid>>> moves;
    std::vector<Uuid> deleted;
    std::vector<Uuid> deletedRuns;
    std::vector<std::filesystem::path> imported;
    // Empty until cancelImport() is called, then its last dropQueued argument, so "not cancelled"
    // differs from "cancelled, queue kept".
    std::optional<bool> cancelled;
    int sampleOpened = 0;
    // Counts successful creations and also numbers the next subject's id.
    int created = 0;

    const std::vector<Recording>& recordings() const override { return recordingList; }
    const std::vector<store::LibraryPatient>& patients() const override { return patientList; }
    const std::vector<AnalysisRunRecord>& analysisRuns() const override { return runs; }
    const std::vector<PreprocessingRun>& preprocessingRuns() const override { return preprocessing; }
    const std::vector<LocalExportRecord>& exportRecords() const override { return exports; }
    const std::vector<SavedResearchWindow>& savedWindows() const override { return windows; }
    const std::vector<ExcludedAnalysisWindow>& excludedWindows() const override { return excluded; }
    bool isImporting() const override { return importing; }
    std::string importPhase() const override { return phase; }
    std::optional<std::string> importFileName() const override { return fileName; }
    std::optional<double> importFraction() const override { return fraction; }
    int importBatchTotal() const override { return batchTotal; }
    int importBatchPosition() const override { return batchPosition; }
    std::size_t importQueueLength() const override { return queueLength; }
    bool isPreparingSample() const override { return preparingSample; }
    bool libraryRecoveryRequired() const override { return recoveryRequired; }
    std::optional<Uuid> recordingToPresent() const override { return toPresent; }
    // The value is stored before the notification, so a listener that reads recordingToPresent()
    // sees the new one. Setting the same value again still notifies.
    void setRecordingToPresent(const std::optional<Uuid>& id) override {
        toPresent = id;
        notify(PhoneHomeChange::recordingToPresent);
    }
    std::shared_ptr<Settings> settings() const override { return settingsStore; }
    std::optional<std::filesystem::path> recordingFile(const Recording& r) const override {
        const auto it = files.find(r.id);
        return it == files.end() ? std::nullopt : std::optional<std::filesystem::path>(it->second);
    }

    // The pointer leads into recordingList, so it is good only until that vector grows, shrinks or
    // is replaced. Null means that no recording has the id.
    Recording* find(const Uuid& id) {
        for (auto& r : recordingList)
            if (r.id == id) return &r;
        return nullptr;
    }
    bool setRecordingStarred(const Uuid& id, bool on) override { return flag(id, &Recording::isStarred, on); }
    bool setRecordingPinned(const Uuid& id, bool on) override { return flag(id, &Recording::isPinned, on); }
    bool renameRecording(const Uuid& id, std::string_view name) override {
        Recording* r = find(id);
        // An unknown id and an empty name are both refused before anything changes, and listeners
        // hear nothing. A name of spaces is accepted.
        if (!r || name.empty()) return false;
        r->displayName = std::string(name);
        notify(PhoneHomeChange::recordings);
        return true;
    }
    bool markRecordingReviewed(const Uuid& id) override {
        Recording* r = find(id);
        if (!r) return false;
        // A constant time instead of the clock keeps results the same from run to run.
        r->reviewedAt = Timestamp::fromUnixSeconds(1'750'000'000);
        return true;
    }
    bool moveRecording(const Uuid& id, const std::optional<Uuid>& patient) override {
        // Logged ahead of the checks, so a test can count attempts even where the move returns
        // false.
        moves.emplace_back(id, patient);
        Recording* r = find(id);
        if (!r) return false;
        // An empty patient means no subject and skips this check. A subject id missing from
        // patientList is refused, and the recording keeps its former subject.
        if (patient && std::none_of(patientList.begin(), patientList.end(),
                                    [&](const store::LibraryPatient& p) { return p.id == *patient; }))
            return false;
        r->patientID = patient;
        return true;
    }
    bool setViewerFilter(const Uuid& id, const FilterSettings& filter) override {
        Recording* r = find(id);
        if (!r) return false;
        // A filter equal to the defaults is stored as no filter, so an untouched recording and one
        // set back to the defaults look alike.
        if (filter == FilterSettings::defaults)
            r->viewerFilter.reset();
        else
            r->viewerFilter = filter;
        return true;
    }
    // An empty result means success. The recording leaves the list before listeners are told, so
    // they read the shortened list. An id that matches nothing also succeeds and is added to
    // deleted.
    std::optional<std::string> deleteRecording(const Uuid& id) override {
        if (failingDeletes.contains(id)) return std::string("The recording could not be deleted.");
        std::erase_if(recordingList, [&](const Recording& r) { return r.id == id; });
        deleted.push_back(id);
        notify(PhoneHomeChange::recordings);
        return std::nullopt;
    }
    std::optional<store::LibraryPatient> createPatient(const std::optional<std::string>& name) override {
        if (failSubjectSave) return std::nullopt;
        ++created;
        // The first subject created here gets subjectNamed(101), hence fixedId(301), clear of the
        // low numbers the tests pass themselves. A missing name is normalized as an empty one.
        store::LibraryPatient p =
            subjectNamed(100 + created, store::LibraryPatient::normalizedName(name.value_or("")));
        patientList.push_back(p);
        return p;
    }
    // Reports success even when no subject has the id; the other subject edits below do the same.
    bool renamePatient(const Uuid& id, std::string_view name) override {
        for (auto& p : patientList)
            if (p.id == id) p.name = std::string(name);
        return true;
    }
    bool setPatientPinned(const Uuid& id, bool on) override {
        // Switching off clears the optional instead of storing false, so a later comparison with
        // false would not match.
        for (auto& p : patientList)
            if (p.id == id) p.isPinned = on ? std::optional<bool>(true) : std::nullopt;
        return true;
    }
    bool setPatientCollapsed(const Uuid& id, bool on) override {
        for (auto& p : patientList)
            if (p.id == id) p.isCollapsed = on ? std::optional<bool>(true) : std::nullopt;
        return true;
    }
    bool deletePatient(const Uuid& id) override {
        // Recordings outlive their subject: they are detached here, so none keeps an id that no
        // longer names a subject.
        for (auto& r : recordingList)
            if (r.patientID == id) r.patientID.reset();
        std::erase_if(patientList, [&](const store::LibraryPatient& p) { return p.id == id; });
        return true;
    }
    bool deleteAnalysisRun(const Uuid& id) override {
        deletedRuns.push_back(id);
        std::erase_if(runs, [&](const AnalysisRunRecord& r) { return r.id == id; });
        return true;
    }
    // Collects the paths only; recordingList and the importing flag stay as the test set them.
    void importRecordings(const std::vector<std::filesystem::path>& list) override {
        imported.insert(imported.end(), list.begin(), list.end());
    }
    void cancelImport(bool dropQueued) override { cancelled = dropQueued; }
    void openSampleRecording() override { ++sampleOpened; }
    void showError(const std::string& message) override { errors.push_back(message); }
    Subscription subscribe(std::function<void(PhoneHomeChange)> listener) override {
        return changes_.subscribe(std::move(listener));
    }
    // Direct changes to the public lists tell nobody, so code that needs its subscribers informed
    // has to call this itself.
    void notify(PhoneHomeChange change) { changes_.notify(change); }

private:
    // The member pointer lets starring and pinning share one path. On stores true, off clears the
    // optional, and listeners are told only when the recording exists.
    bool flag(const Uuid& id, std::optional<bool> Recording::*member, bool on) {
        Recording* r = find(id);
        if (!r) return false;
        r->*member = on ? std::optional<bool>(true) : std::nullopt;
        notify(PhoneHomeChange::recordings);
        return true;
    }
    Notifier<PhoneHomeChange> changes_;
};

}  // namespace nevo::compact::testing
