/*
 * Wraps the model's real stores so that a test can stop an operation between two writes and look
 * at what is left on disk. Each Faulty class holds a real store and reports its writes by name to
 * one shared StepFaults, while reads and restores pass straight through. The report comes before
 * the write, so a step that fails never reaches its store. AppModelFolder supplies the folder and
 * passes plain or faulty stores to launch(). Data that the model should find at launch has to be
 * written first.
 */
#pragma once

// A Documents folder for application-model tests, the model launched on it with a synchronous
// executor and a fixed clock, and stores that fail at a chosen write step.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppModel.h"
#include "base/Files.h"
#include "store/LibraryPatient.h"
#include "store/RecordingLibrary.h"
#include "store/ResearchWorkspaceStore.h"
#include "store/StoreTestSupport.h"

namespace nevo::app::testing {

namespace fs = std::filesystem;
using store::testing::bytesOf;
using store::testing::namesIn;
using store::testing::put;

// In Unix seconds. The fixture's clock starts here, and freshWorkspace() is dated 100 s earlier.
inline constexpr std::int64_t kNow = 1'750'000'000;

// Counts the write steps of a model operation and fails the chosen one (1-based).
struct StepFaults {
    // Counted from the creation of this object, not from the next operation, so a test adds to the
    // current count. With count at 4, failAt = count + 3 lets steps 5 and 6 pass and fails step 7.
    int failAt = 0;       // 0: nothing fails
    bool sticky = false;  // every step after the failed one fails too (a crash)
    int count = 0;
    std::vector<std::string> steps;
    void step(const std::string& name) {
        // Counted and recorded before the throw, so the failed step is also in `steps`.
        ++count;
        steps.push_back(name);
        // With failAt 3, steps 1 and 2 pass and step 3 throws; step 4 passes again unless sticky
        // is set. The test for failAt > 0 matters for sticky, since every count is above 0 and all
        // steps would otherwise fail.
        if (failAt > 0 && (count == failAt || (sticky && count > failAt)))
            throw files::FileError("Injected failure at " + name + ".", 5);
    }
};

// save() is const, yet it can count, because the counter lives behind the shared pointer.
class FaultyLibrary : public store::RecordingPersisting {
public:
    FaultyLibrary(fs::path dir, std::shared_ptr<StepFaults> f)
        : inner_(std::move(dir)), faults_(std::move(f)) {}
    fs::path fileURL() const override { return inner_.fileURL(); }
    std::vector<Recording> load() const override { return inner_.load(); }
    void save(const std::vector<Recording>& r) const override {
        faults_->step("library");
        inner_.save(r);
    }
    // Not a counted step: an injected failure cannot strike the way back to the previous file, and
    // the step numbers do not shift.
    void restoreFromPrevious() const override { inner_.restoreFromPrevious(); }

private:
    store::RecordingLibrary inner_;
    std::shared_ptr<StepFaults> faults_;
};

// Uses the same counter as the other stores, so steps are numbered across them. If an operation
// saves the library and then the workspace, failAt 2 hits the workspace.
class FaultyWorkspace : public store::WorkspacePersisting {
public:
    FaultyWorkspace(fs::path dir, std::shared_ptr<StepFaults> f)
        : inner_(std::move(dir)), faults_(std::move(f)) {}
    fs::path fileURL() const override { return inner_.fileURL(); }
    ResearchWorkspaceState load() const override { return inner_.load(); }
    void save(const ResearchWorkspaceState& w) const override {
        faults_->step("workspace");
        inner_.save(w);
    }
    void restoreFromPrevious() const override { inner_.restoreFromPrevious(); }

private:
    store::ResearchWorkspaceStore inner_;
    std::shared_ptr<StepFaults> faults_;
};

class FaultyJournal : public RecordingDeletionJournalPersisting {
public:
    FaultyJournal(fs::path dir, std::shared_ptr<StepFaults> f)
        : inner_(std::move(dir)), faults_(std::move(f)) {}
    fs::path journalURL() const override { return inner_.journalURL(); }
    std::optional<RecordingDeletionJournal> load() const override { return inner_.load(); }
    void save(const RecordingDeletionJournal& j) const override {
        // The phase is part of the name, so `steps` shows how far a deletion had got at each
        // journal write.
        faults_->step(std::string("journal ") + std::string(toRaw(j.phase)));
        inner_.save(j);
    }
    void clear() const override {
        // Clearing changes the disk as well, so it is a step of its own that can fail and leave
        // the journal behind.
        faults_->step("journal clear");
        inner_.clear();
    }

private:
    RecordingDeletionJournalStore inner_;
    std::shared_ptr<StepFaults> faults_;
};

// Only parking a file and removing the parked one count as steps. Preparing, looking up and
// restoring go through uncounted.
class FaultyRemover : public RecordingFileRemoving {
public:
    FaultyRemover(fs::path root, std::shared_ptr<StepFaults> f)
        : inner_(std::move(root)), faults_(std::move(f)) {}
    std::optional<store::RecordingRemovalRecovery> prepareRemoval(std::string_view p) const override {
        return inner_.prepareRemoval(p);
    }
    void parkFile(const store::RecordingRemovalRecovery& r) const override {
        faults_->step("park");
        inner_.parkFile(r);
    }
    void removeParkedFile(const store::RecordingRemovalRecovery& r) const override {
        faults_->step("remove parked");
        inner_.removeParkedFile(r);
    }
    void restoreParkedFile(const store::RecordingRemovalRecovery& r) const override {
        inner_.restoreParkedFile(r);
    }
    bool hasFile(const store::RecordingRemovalRecovery& r) const override { return inner_.hasFile(r); }

private:
    FileSystemRecordingFileRemover inner_;
    std::shared_ptr<StepFaults> faults_;
};

// An import recovery that records its calls and fails while told to.
struct FakeImportRecovery : ImportRecovery {
    int recoverCalls = 0;
    int finishCalls = 0;
    // While this is set, both calls throw it as their message. They raise their counter first, so
    // failed calls are counted too.
    std::optional<std::string> failure;
    void recoverInterruptedImport() override {
        ++recoverCalls;
        if (failure) throw std::runtime_error(*failure);
    }
    void concludeInterruptedImport() override {
        ++finishCalls;
        if (failure) throw std::runtime_error(*failure);
    }
};

// Base members are built before those of a derived fixture, so a derived member initializer may
// already use docs. The folder itself is made only in SetUp(), which a derived SetUp() has to
// call.
class AppModelFolder : public ::testing::Test {
protected:
    files::ScopedTempDirectory temp{"appmodel"};
    fs::path docs = temp.path() / "Documents";
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    std::shared_ptr<StepFaults> faults = std::make_shared<StepFaults>();
    std::shared_ptr<FakeImportRecovery> importRecovery = std::make_shared<FakeImportRecovery>();
    std::int64_t clockSeconds = kNow;
    // What the launched model has published, in order; launch() installs the callback that fills
    // it.
    std::vector<Published> changes;

    void SetUp() override {
        fs::create_directories(docs);
        resetStoredAccent();
    }

    // The production stores on the folder.
    AppModelServices standardServices() {
        // With the synchronous executor, posted work has run by the time a call returns, so tests
        // need no waiting.
        AppModelServices s =
            AppModelServices::standard(docs, settings, std::make_shared<SynchronousExecutor>());
        s.importRecovery = importRecovery;
        // Reads clockSeconds at every call, so a test can move the time of a model already
        // launched. The model must not outlive the fixture.
        s.clock = [this] { return Timestamp::fromUnixSeconds(clockSeconds); };
        s.clearCSVWorkingFolder = [] {};
        s.clearExportsTemporaryFolder = [] {};
        return s;
    }
    // Stores that count their write steps and fail at faults->failAt.
    AppModelServices faultyServices() {
        AppModelServices s = standardServices();
        s.library = std::make_shared<FaultyLibrary>(docs, faults);
        // Not wrapped, so patient writes neither fail nor take a step number.
        s.patientStore = std::make_shared<store::LibraryPatientStore>(docs);
        s.workspaceStore = std::make_shared<FaultyWorkspace>(docs, faults);
        s.deletionJournalStore = std::make_shared<FaultyJournal>(docs, faults);
        s.fileRemover = std::make_shared<FaultyRemover>(docs, faults);
        return s;
    }
    std::unique_ptr<AppModel> launch() { return launch(standardServices()); }
    std::unique_ptr<AppModel> launch(AppModelServices s) {
        return std::make_unique<AppModel>(std::move(s), [this](Published p) { changes.push_back(p); });
    }

    // A stored recording with a small file under Recordings/.
    Recording storedRecording(const std::string& name, bool withFile = true) {
        // The recording is only returned; writeLibrary() puts it into the library. Without
        // withFile its path names a file that was not written.
        Recording r = store::testing::sampleRecording(name);
        if (withFile) put(docs / r.sandboxRelativePath, "0       EDF bytes of " + name);
        return r;
    }
    void writeLibrary(const std::vector<Recording>& recordings) {
        // Goes through a plain store, so preparing a test uses up no step of `faults`.
        store::RecordingLibrary(docs).save(recordings);
    }
    void writeWorkspace(const ResearchWorkspaceState& w) { store::ResearchWorkspaceStore(docs).save(w); }
    ResearchWorkspaceState freshWorkspace() const {
        return ResearchWorkspaceState::newDocument(Timestamp::fromUnixSeconds(kNow - 100));
    }
    fs::path libraryFile() const { return docs / "recordings.json"; }
    fs::path workspaceFile() const { return docs / "research_workspace.json"; }
    fs::path journalFile() const { return docs / "recording-deletion-transaction.json"; }
    fs::path patientsFile() const { return docs / "library-patients.json"; }
};

}  // namespace nevo::app::testing
