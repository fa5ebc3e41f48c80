/*
 * Drives interrupted recording deletions through real files in a temporary folder and checks that
 * the next launch either restores the old state or completes the new one. A test usually saves a
 * journal holding the old and new library and workspace, runs some of the deletion's steps, then
 * calls finishInterruptedDeletion, which goes by the phase stored in that journal. The recording's
 * file is first moved into a trash folder and deleted only after the committed journal is on disk,
 * so until then it can be moved back. Two small document types take the place of the library and
 * workspace, and their stores can be told to fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Files.h"
#include "store/RecordingDeletionJournalStore.h"
#include "store/StoreTestSupport.h"
#include "store/VerifiedDocuments.h"
#include "support/FileFaults.h"

using namespace nevo;
using namespace nevo::store;
using namespace nevo::store::testing;
namespace fs = std::filesystem;

namespace fake {

// The defaulted equality lets a test compare whole lists loaded from disk with the expected ones.
struct Rec {
    Uuid id;
    std::string name;
    bool operator==(const Rec&) const = default;
};
// The keys must match those fromJson requires, or a list saved by Store would not load back.
void toJson(json::Json& out, const Rec& r) {
    out = json::ObjectWriter().put("id", r.id).put("name", r.name).take();
}
void fromJson(const json::Json& in, Rec& r) {
    const json::ObjectReader reader(in);
    reader.required("id", r.id);
    reader.required("name", r.name);
}

// Old and new workspace differ in one run, which is enough to tell which of them is on disk.
struct Space {
    std::vector<std::string> runs;
    bool operator==(const Space&) const = default;
};
void toJson(json::Json& out, const Space& s) {
    out = json::ObjectWriter().put("runs", s.runs).take();
}
void fromJson(const json::Json& in, Space& s) {
    json::ObjectReader(in).required("runs", s.runs);
}

// A store written through the verified writer that can be told to fail.
template <class T>
struct Store {
    fs::path file;
    bool failing = false;
    // The failure is thrown before the write, so the file keeps its earlier content. The rollback
    // error repeats this text after the name of the step that failed.
    void save(const T& value) const {
        if (failing) throw std::runtime_error("The disk is full.");
        writeJSONKeepingPrevious(value, file);
    }
    // An empty optional is unequal to any plain value, so tests can compare load() directly with
    // the expected document.
    std::optional<T> load() const { return loadVerified<T>(file); }
};

}  // namespace fake

namespace {

using Journal = BasicRecordingDeletionJournal<fake::Rec, fake::Space>;
using JournalStore = BasicRecordingDeletionJournalStore<Journal>;

// Members are initialized in the order they are declared, and several build on earlier ones:
// documents needs temp, the stores and the remover need documents, and the two lists need kept and
// doomed. Moving one up would make it read a member that does not exist yet.
struct DeletionJournal : ::testing::Test {
    files::ScopedTempDirectory temp{"deletion"};
    fs::path documents = temp.path() / "Documents";
    fake::Store<std::vector<fake::Rec>> library{documents / "recordings.json"};
    fake::Store<fake::Space> workspace{documents / "research_workspace.json"};
    JournalStore journals{documents};
    FileSystemRecordingFileRemover remover{documents};

    fake::Rec kept{Uuid::random(), "kept"};
    fake::Rec doomed{Uuid::random(), "doomed"};
    std::vector<fake::Rec> oldRecordings{kept, doomed};
    std::vector<fake::Rec> newRecordings{kept};
    fake::Space oldSpace{{"run-kept", "run-doomed"}};
    fake::Space newSpace{{"run-kept"}};
    // The path as the journal keeps it, relative to documents; storedFile is the same place as a
    // full path.
    std::string storedPath = "Recordings/doomed.edf";
    fs::path storedFile = documents / "Recordings" / "doomed.edf";

    // Writes the state before a deletion, with the file in place and both documents still naming
    // the doomed recording. No journal is saved, so each test decides when one reaches the disk
    // and in which phase.
    void SetUp() override {
        put(storedFile, "EDF bytes");
        library.save(oldRecordings);
        workspace.save(oldSpace);
    }

    // Carries both versions of both documents, so that one journal is enough to go back or
    // forward. An empty recovery means there is no file to move. The fixed time makes the stored
    // text predictable: 1700000000 is 2023-11-14T22:13:20Z.
    Journal makeJournal(std::optional<RecordingRemovalRecovery> recovery) const {
        return Journal{Uuid::random(), doomed.id,     RecordingDeletionJournalPhase::prepared,
                       oldRecordings,  newRecordings, oldSpace,
                       newSpace,       recovery,      Timestamp::fromUnixSeconds(1700000000)};
    }

    // Reads fileRecovery without a check, so the journal must have been made with one.
    fs::path parked(const Journal& j) const { return documents / j.fileRecovery->temporaryURL; }
    // Looks only at the trash folder directly under documents, where storedPath is parked. A file
    // one level deeper gets another trash folder.
    std::vector<std::string> trash() const { return namesIn(documents / ".recording-trash"); }

    // Plays the next launch. It is given no journal from memory, so only what was saved to disk
    // can decide the outcome.
    void finish() { finishInterruptedDeletion(journals, library, workspace, documents); }

    // The two documents alone would not prove a rollback: the file must be back with its bytes,
    // nothing may stay parked, and no journal may be left to trigger another rollback.
    void expectOldState() {
        EXPECT_EQ(library.load(), oldRecordings);
        EXPECT_EQ(workspace.load(), oldSpace);
        EXPECT_EQ(bytesOf(storedFile), "EDF bytes");
        EXPECT_TRUE(trash().empty());
        EXPECT_FALSE(fs::exists(journals.journalURL()));
    }
    // A missing stored file is not enough here, since parking already removes it from its place.
    // The empty trash shows that the parked copy was deleted too.
    void expectNewState() {
        EXPECT_EQ(library.load(), newRecordings);
        EXPECT_EQ(workspace.load(), newSpace);
        EXPECT_FALSE(fs::exists(storedFile));
        EXPECT_TRUE(trash().empty());
        EXPECT_FALSE(fs::exists(journals.journalURL()));
    }
};

// The commit steps of a deletion, in their order, after the old state and the prepared journal
// are on disk; `stopAfter` steps run before the "crash".
void runCommitSteps(const DeletionJournal& t, Journal& journal, int stopAfter) {
    // The steps capture by reference, so the caller's journal changes with them and is committed
    // once four steps have run. stopAfter may be 0 to 6; a value of 4 runs indexes 0 to 3 and
    // leaves the parked file undeleted.
    const std::vector<std::function<void()>> steps = {
        [&] { t.remover.parkFile(*journal.fileRecovery); },
        [&] { t.library.save(journal.newRecordings); },
        [&] { t.workspace.save(journal.newWorkspace); },
        [&] {
            // This save is the turning point: before it the stored journal says prepared and the
            // next launch goes back, after it the launch goes forward. It must follow both
            // document saves and come before the parked file is deleted, or a rollback would find
            // no file to restore.
            journal.phase = RecordingDeletionJournalPhase::committed;
            t.journals.save(journal);
        },
        [&] { journal.fileRecovery->removeTemporaryFile(t.remover.root()); },
        [&] { t.journals.clear(); },
    };
    for (int i = 0; i < stopAfter; ++i) steps[static_cast<std::size_t>(i)]();
}

TEST_F(DeletionJournal, ACrashAtEveryPhaseIsRolledBackOrFinishedAtTheNextLaunch) {
    // 0: right after the prepared journal; 1: file parked; 2: new library; 3: new workspace;
    // 4: committed journal; 5: parked file deleted; 6: journal cleared (no crash).
    for (int stopAfter = 0; stopAfter <= 6; ++stopAfter) {
        SCOPED_TRACE("crash after step " + std::to_string(stopAfter));
        // Each round rebuilds the old state, because from stopAfter 4 on the round before ends in
        // the new state with the file gone.
        put(storedFile, "EDF bytes");
        library.save(oldRecordings);
        workspace.save(oldSpace);
        Journal journal = makeJournal(remover.prepareRemoval(storedPath));
        ASSERT_TRUE(journal.fileRecovery);
        // The prepared journal must be on disk before the first step. Otherwise a stop after
        // parking would leave a file in the trash with no record of where it belongs.
        journals.save(journal);
        runCommitSteps(*this, journal, stopAfter);
        if (stopAfter == 1) {
            EXPECT_EQ(bytesOf(parked(journal)), "EDF bytes");
        }

        finish();
        // With 0 to 3 steps the journal on disk still says prepared, so even the round with both
        // new documents saved goes back. At 4 and 5 it says committed, and at 6 there is none and
        // nothing is left to change.
        if (stopAfter < 4)
            expectOldState();
        else
            expectNewState();
        finish();  // a later launch has nothing to do
        EXPECT_FALSE(fs::exists(journals.journalURL()));
    }
}

TEST_F(DeletionJournal, ParkingPlaceAndJournalForm) {
    const auto recovery = remover.prepareRemoval(storedPath);
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->originalURL, storedPath);
    const std::string prefix = ".recording-trash/";
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // path begins with the prefix.
    ASSERT_EQ(recovery->temporaryURL.rfind(prefix, 0), 0u);
    const std::string name = recovery->temporaryURL.substr(prefix.size());
    // Cutting the last four characters, the extension, must leave a valid UUID, which keeps the
    // names of parked files apart.
    EXPECT_TRUE(Uuid::parse(name.substr(0, name.size() - 4)));
    EXPECT_EQ(name.substr(name.size() - 4), ".edf");
    EXPECT_TRUE(trash().empty());  // preparing touches nothing

    // Whatever the stored extension, and one level deeper.
    put(documents / "Recordings" / "sub" / "x.bdf", "BDF");
    // The trash folder lies beside the folder holding the file: Recordings/doomed.edf goes to
    // .recording-trash, Recordings/sub/x.bdf to Recordings/.recording-trash.
    const auto deeper = remover.prepareRemoval("Recordings/sub/x.bdf");
    ASSERT_TRUE(deeper);
    EXPECT_EQ(deeper->temporaryURL.rfind("Recordings/.recording-trash/", 0), 0u);
    EXPECT_EQ(deeper->temporaryURL.substr(deeper->temporaryURL.size() - 4), ".edf");

    // A missing file gives an empty result rather than an error, and makeJournal turns that into a
    // journal without a file step.
    EXPECT_EQ(remover.prepareRemoval("Recordings/missing.edf"), std::nullopt);

    Journal journal = makeJournal(recovery);
    journals.save(journal);
    // Parses the raw bytes instead of calling load(), so the key names and the text forms of phase
    // and time are fixed as they stand on disk.
    const json::Json stored = json::parse(bytesOf(journals.journalURL()));
    EXPECT_EQ(journals.journalURL().filename(), "recording-deletion-transaction.json");
    EXPECT_EQ(stored["phase"], "prepared");
    EXPECT_EQ(stored["createdAt"], "2023-11-14T22:13:20Z");
    EXPECT_EQ(stored["fileRecovery"]["originalURL"], storedPath);
    EXPECT_EQ(journals.load(), journal);
    EXPECT_FALSE(fs::exists(journals.journalURL().string() + ".previous"));

    // Without a file on disk, no fileRecovery key at all.
    journals.save(makeJournal(std::nullopt));
    EXPECT_FALSE(json::parse(bytesOf(journals.journalURL())).contains("fileRecovery"));
    EXPECT_EQ(journals.load()->fileRecovery, std::nullopt);
}

TEST_F(DeletionJournal, ARecordingWithoutAFileIsDeletedWithoutParking) {
    fs::remove(storedFile);
    Journal journal = makeJournal(remover.prepareRemoval(storedPath));
    EXPECT_FALSE(journal.fileRecovery);
    // Committed without running any step, so the library on disk still lists the doomed recording
    // and finish() has to write the new one from the journal.
    journal.phase = RecordingDeletionJournalPhase::committed;
    journals.save(journal);
    finish();
    EXPECT_EQ(library.load(), newRecordings);
    EXPECT_FALSE(fs::exists(journals.journalURL()));

    // Rolled back, it needs no file step either.
    journals.save(makeJournal(std::nullopt));
    // The library now holds the new list while the journal is prepared, so this rollback has a
    // real change to undo.
    finish();
    EXPECT_EQ(library.load(), oldRecordings);
    EXPECT_FALSE(fs::exists(journals.journalURL()));
}

TEST_F(DeletionJournal, ParkingAGoneFileIsADoneParkButItsRollbackKeepsTheJournal) {
    Journal journal = makeJournal(remover.prepareRemoval(storedPath));
    journals.save(journal);
    // Removed after preparing, so the journal expects a file that is neither at its stored place
    // nor in the trash.
    fs::remove(storedFile);
    // Parking accepts the missing file silently; the loss is reported only when the rollback looks
    // for something to restore.
    EXPECT_NO_THROW(remover.parkFile(*journal.fileRecovery));
    library.save(newRecordings);
    try {
        rollBackDeletion(journal, library, workspace, journals, documents);
        ADD_FAILURE() << "the rollback claimed success";
    } catch (const RecordingDeletionRecoveryError& e) {
        EXPECT_STREQ(e.what(),
                     "Deletion rollback remains pending and will be retried on next launch: EDF restore: The "
                     "recording's file doesn't exist.");
    }
    // The other steps still ran; the journal stays for the next launch.
    EXPECT_EQ(library.load(), oldRecordings);
    EXPECT_EQ(journals.load(), journal);
}

TEST_F(DeletionJournal, RollbackNeverOverwritesAFileAtTheStoredPlace) {
    Journal journal = makeJournal(remover.prepareRemoval(storedPath));
    journals.save(journal);
    remover.parkFile(*journal.fileRecovery);
    // The stored place is taken again while the original is still parked. Moving the parked file
    // back now would destroy the newer one.
    put(storedFile, "a newer file");
    try {
        rollBackDeletion(journal, library, workspace, journals, documents);
        ADD_FAILURE();
    } catch (const RecordingDeletionRecoveryError& e) {
        EXPECT_NE(e.failures().find("EDF restore: "), std::string::npos);
    }
    // Called directly, the restore step shows its own error type; rollBackDeletion had gathered
    // the same refusal into its list of failures.
    EXPECT_THROW(journal.fileRecovery->restoreParkedFile(documents), RecordingFileError);
    EXPECT_EQ(bytesOf(storedFile), "a newer file");
    EXPECT_EQ(bytesOf(parked(journal)), "EDF bytes");
    EXPECT_TRUE(journals.load());
}

TEST_F(DeletionJournal, RollbackRunsEveryStepAndListsEachFailure) {
    Journal journal = makeJournal(remover.prepareRemoval(storedPath));
    journals.save(journal);
    remover.parkFile(*journal.fileRecovery);
    // Neither new document was saved, yet the rollback writes both old ones anyway, which is how
    // these two failures come to light.
    library.failing = true;
    workspace.failing = true;
    try {
        finish();
        ADD_FAILURE();
    } catch (const RecordingDeletionRecoveryError& e) {
        // Each failure is the step's name, a colon and the error's own text, joined by semicolons
        // in the order library, workspace.
        EXPECT_EQ(e.failures(), "library: The disk is full.; workspace: The disk is full.");
    }
    EXPECT_EQ(bytesOf(storedFile), "EDF bytes");  // the file step ran all the same
    EXPECT_TRUE(journals.load());

    // On this second attempt the file is already back and nothing is parked. The file step has to
    // accept that, or the journal could never be cleared.
    library.failing = false;
    workspace.failing = false;
    finish();
    expectOldState();
}

TEST_F(DeletionJournal, AFailedFinishOfACommittedJournalKeepsItForTheNextLaunch) {
    Journal journal = makeJournal(remover.prepareRemoval(storedPath));
    journals.save(journal);
    runCommitSteps(*this, journal, 4);
    // Finishing a committed journal writes the new documents again before it deletes the parked
    // file, so a failing workspace save stops it while that file still exists.
    workspace.failing = true;
    EXPECT_THROW(finish(), std::runtime_error);
    EXPECT_EQ(journals.load()->phase, RecordingDeletionJournalPhase::committed);
    EXPECT_EQ(bytesOf(parked(journal)), "EDF bytes");
    workspace.failing = false;
    finish();
    expectNewState();
}

TEST_F(DeletionJournal, AnUnreadableJournalIsAnErrorAndIsLeftAlone) {
    const std::vector<std::string> broken = {
        "{",
        R"({"phase":"prepared"})",
        R"({"createdAt":"2023-11-14T22:13:20Z","id":"x"})",
    };
    // The journal alone says which way an interrupted deletion must go, so both calls throw and
    // leave its bytes as they were instead of treating it as absent.
    for (const auto& bytes : broken) {
        put(journals.journalURL(), bytes);
        EXPECT_THROW(journals.load(), json::DecodeError);
        EXPECT_THROW(finish(), json::DecodeError);
        EXPECT_EQ(bytesOf(journals.journalURL()), bytes);
    }
    // Starts from a valid journal and changes only the phase, so the unknown value is the one
    // thing that can make decoding fail.
    json::Json bad = json::parse(encodeDocument(makeJournal(std::nullopt)));
    bad["phase"] = "finished";
    put(journals.journalURL(), json::serialize(bad));
    EXPECT_THROW(journals.load(), json::DecodeError);
    // No copy is put aside for an unreadable journal, unlike an unreadable library or workspace,
    // which is copied into Recovery.
    EXPECT_FALSE(fs::exists(documents / "Recovery"));
    journals.clear();
    journals.clear();  // clearing nothing is fine
    EXPECT_EQ(journals.load(), std::nullopt);
}

// The first list also holds Recordings//doomed.edf, which names an existing file inside the root
// and is refused all the same: the spelling of a path counts, not just where it leads.
TEST_F(DeletionJournal, PlacesThatLeaveTheRootAreNeverMovedOrDeleted) {
    const fs::path outside = temp.path() / "outside";
    put(outside / "victim.edf", "not ours");
    // A link inside the root that points out of it. The path escape/victim.edf has no parent steps
    // and looks harmless as text, so the links on the way must be examined too.
    fs::create_directory_symlink(outside, documents / "escape");

    // The remover does not prepare a file it would have to reach outside the root.
    for (const std::string& path : std::vector<std::string>{
             "../outside/victim.edf", "escape/victim.edf", (outside / "victim.edf").string(),
             "Recordings/../../outside/victim.edf", "Recordings//doomed.edf"})
        EXPECT_EQ(remover.prepareRemoval(path), std::nullopt) << path;

    // A committed journal whose parking place leaves the root deletes nothing there.
    for (const std::string& path : std::vector<std::string>{"../outside/victim.edf", "escape/victim.edf",
                                                            (outside / "victim.edf").string()}) {
        SCOPED_TRACE(path);
        // The recovery is written by hand, because prepareRemoval would not hand out such a place,
        // though a journal read from disk could contain it.
        Journal journal = makeJournal(RecordingRemovalRecovery{storedPath, path});
        journal.phase = RecordingDeletionJournalPhase::committed;
        journals.save(journal);
        // For a committed journal the bad parking place is passed over without an error and the
        // journal is cleared, so the deletion does not stay pending at every launch.
        finish();
        EXPECT_EQ(bytesOf(outside / "victim.edf"), "not ours");
        EXPECT_FALSE(fs::exists(journals.journalURL()));
    }

    // A prepared journal whose stored place leaves the root never moves the parked file there.
    put(documents / ".recording-trash" / "P.edf", "parked");
    for (const std::string& path :
         std::vector<std::string>{"../outside/new.edf", "escape/new.edf", (outside / "new.edf").string()}) {
        SCOPED_TRACE(path);
        journals.save(makeJournal(RecordingRemovalRecovery{path, ".recording-trash/P.edf"}));
        // A rollback cannot pass over its file step in the same way, since the parked file would
        // then have no way back; it reports the failure and leaves the file parked.
        EXPECT_THROW(finish(), RecordingDeletionRecoveryError);
        EXPECT_FALSE(fs::exists(outside / "new.edf"));
        EXPECT_EQ(bytesOf(documents / ".recording-trash" / "P.edf"), "parked");
    }

    // Parking never moves a file from outside, nor to outside.
    EXPECT_NO_THROW(remover.parkFile({"escape/victim.edf", ".recording-trash/Q.edf"}));
    // An outside source is treated like a missing file and ignored, whereas an outside target is
    // an error, because the stored file exists and would not have been parked.
    EXPECT_THROW(remover.parkFile({storedPath, "escape/stolen.edf"}), RecordingFileError);
    EXPECT_EQ(bytesOf(outside / "victim.edf"), "not ours");
    EXPECT_EQ(bytesOf(storedFile), "EDF bytes");
    // Compares the whole folder listing, so a file written there under any other name would be
    // noticed as well.
    EXPECT_EQ(namesIn(outside), std::vector<std::string>{"victim.edf"});
}

TEST_F(DeletionJournal, ALinkAtTheStoredPlaceIsParkedAsItself) {
    const fs::path target = documents / "Recordings" / "other.edf";
    put(target, "another recording");
    fs::remove(storedFile);
    fs::create_symlink(target, storedFile);
    const auto recovery = remover.prepareRemoval(storedPath);
    ASSERT_TRUE(recovery);
    // The link itself is moved, so deleting the parked entry removes only the link. Following it
    // would park other.edf and then delete another recording's data.
    remover.parkFile(*recovery);
    EXPECT_TRUE(fs::is_symlink(documents / recovery->temporaryURL));
    recovery->removeTemporaryFile(documents);
    EXPECT_EQ(bytesOf(target), "another recording");
}

TEST_F(DeletionJournal, EveryMoveAndRemovalIsFlushedInItsFolders) {
    Journal journal = makeJournal(remover.prepareRemoval(storedPath));
    journals.save(journal);
    const fs::path recordings = documents / "Recordings";
    const fs::path trashFolder = documents / ".recording-trash";
    nevo::testing::SyncProbe park;
    {
        // The inner block limits the injected calls to this one step, so the probe does not count
        // flushes made by the journal save before it or the steps after it.
        const files::testing::ScopedSystemCalls injected(park.calls());
        remover.parkFile(*journal.fileRecovery);
    }
    // The new trash folder's entry, the parked file's entry and the stored file's removal.
    for (const fs::path& folder : {documents, trashFolder, recordings})
        EXPECT_TRUE(park.synced(folder)) << folder;

    nevo::testing::SyncProbe restore;
    {
        const files::testing::ScopedSystemCalls injected(restore.calls());
        journal.fileRecovery->restoreParkedFile(documents);
    }
    // A move changes two folders, the one that gains the entry and the one that loses it. Both
    // must be flushed for the move to be sure to survive a power loss.
    EXPECT_TRUE(restore.synced(recordings));
    EXPECT_TRUE(restore.synced(trashFolder));

    // The restore has just emptied the trash, so the file is parked again, outside any probe, to
    // give the removal something to delete.
    remover.parkFile(*journal.fileRecovery);
    nevo::testing::SyncProbe removal;
    {
        const files::testing::ScopedSystemCalls injected(removal.calls());
        journal.fileRecovery->removeTemporaryFile(documents);
        journals.clear();
    }
    // The trash folder lost the parked file and documents lost the journal; one probe covers both
    // removals.
    EXPECT_TRUE(removal.synced(trashFolder));
    EXPECT_TRUE(removal.synced(documents));
    EXPECT_TRUE(trash().empty());
    EXPECT_FALSE(fs::exists(journals.journalURL()));
}

TEST_F(DeletionJournal, AFolderThatCannotBeFlushedFailsTheStepAndTheRollbackStillRestores) {
    struct Case {
        // Decides where the flush failure strikes: a trash folder that must first be created fails
        // before the move, an existing one lets the move happen and fails after it.
        bool trashExists;
        RecordingFileError::Code expected;
        const char* why;
    } cases[] = {
        {false, RecordingFileError::Code::couldNotCreateFolder,
         "the new trash folder's entry: nothing moved"},
        {true, RecordingFileError::Code::couldNotMove, "the moved file's folders: the file is parked"},
    };
    Journal journal = makeJournal(remover.prepareRemoval(storedPath));
    nevo::testing::SyncProbe failing;
    failing.failFolders = true;
    for (const auto& c : cases) {
        if (c.trashExists) fs::create_directories(documents / ".recording-trash");
        // Saved in each round, because finish() clears the journal at the end of the round before.
        journals.save(journal);
        {
            // Must end before finish() runs, since the rollback flushes folders as well and would
            // fail under the same calls.
            const files::testing::ScopedSystemCalls injected(failing.calls());
            try {
                remover.parkFile(*journal.fileRecovery);
                ADD_FAILURE() << c.why;
            } catch (const RecordingFileError& e) {
                EXPECT_EQ(e.code(), c.expected) << c.why;
            }
        }
        // A throw from parkFile does not mean that the file stayed in place: in the second case it
        // is already in the trash, so a caller has to roll back either way.
        EXPECT_EQ(fs::exists(parked(journal)), c.trashExists) << c.why;
        // The journal's rollback brings the file back as for any failed park.
        finish();
        expectOldState();
    }

    journals.save(journal);
    const files::testing::ScopedSystemCalls injected(failing.calls());
    try {
        journals.clear();
        ADD_FAILURE() << "a removal whose folder was not flushed succeeded";
    } catch (const files::FileError& e) {
        EXPECT_STREQ(e.what(), "The deletion recovery record could not be removed.");
    }
}

TEST_F(DeletionJournal, LoadingTheJournalAtLaunchSweepsInterruptedWrites) {
    const fs::path stale = documents / (".recording-deletion-transaction.json.tmp-" + Uuid::random().text());
    // The unnamed stream is closed at the end of the statement, so the cut-off JSON is on disk
    // before load() looks for it.
    std::ofstream(stale) << "{\"id\":";
    // The sweep happens even when there is no journal, and the leftover is neither read as one nor
    // reported as an error.
    EXPECT_EQ(journals.load(), std::nullopt);
    EXPECT_FALSE(fs::exists(stale));
}

TEST(RecordingDeletionTexts, EveryCaseCarriesItsSentence) {
    using E = RecordingDeletionError;
    // The short details show where each argument lands in its sentence. rollbackFailed takes the
    // operation's error first and the recovery's second, and recoveryPending takes none.
    const std::vector<std::pair<E, std::string>> cases = {
        {E::fileResolutionFailed("d"),
         "Could not locate the recording's file to delete, so nothing was removed: d"},
        {E::fileRemovalFailed("d"), "Could not delete the recording's file, so nothing was removed: d"},
        {E::libraryPersistenceFailed("d"),
         "Could not update the recording library; the recording was not deleted and its file was restored: "
         "d"},
        {E::workspacePersistenceFailed("d"),
         "Could not update the local workspace; the recording was not deleted and prior changes were rolled "
         "back: d"},
        {E::journalPersistenceFailed("d"),
         "Could not create the deletion recovery record, so nothing was removed: d"},
        {E::commitFailed("d"),
         "The recording was not deleted; the file and local metadata were restored after an error: d"},
        {E::rollbackFailed("a", "b"),
         "Deletion could not finish and recovery is still pending. Do not re-import or modify this recording "
         "until "
         "the app retries recovery. Operation error: a. Recovery error: b"},
        {E::committedRecoveryPending("d"),
         "The recording was deleted, but its recovery marker could not be cleared. The app will verify and "
         "finish "
         "cleanup on next launch: d"},
        {E::recoveryPending(),
         "A previous recording deletion still has recovery work pending. Restart the app so it can retry "
         "recovery "
         "before deleting another recording."},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.what(), text);
    EXPECT_EQ(E::recoveryPending().code(), E::Code::recoveryPending);
}

}  // namespace
