// The import as the application runs it (stage, commit, library save, journal removal, roll back
// on a failed save), interrupted at each of its writes in turn, and the launch recovery after it:
// the recording must end fully in the library (row and stored file) or not at all, with no staged
// leftovers and no journal unless the recovery itself reports why it kept one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "base/Files.h"
#include "import/AnonymizationService.h"
#include "support/EdfTestFile.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
using testing::EdfTestFile;

// The two arguments set the file size. EDF stores two bytes per sample, so 300,000 samples in 6
// records give 3,600,000 bytes for Cz alone.
EdfTestFile recordingFile(std::int64_t samplesPerRecord, std::int64_t records) {
    EdfTestFile f;
    f.reserved = "EDF+C";
    f.records = records;
    testing::EdfTestSignal cz;
    cz.label = "Cz";
    cz.samplesPerRecord = samplesPerRecord;
    f.channels = {cz, testing::annotationSignal()};
    return f;
}

// The error code overload turns a folder that cannot be opened into an empty list, so a folder not
// created yet counts the same as an empty one.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    return out;
}

// The application's import of one file up to the removed journal; throws where it stops.
void importAsTheApplication(const AnonymizationService& service, const store::RecordingLibrary& library,
                            const fs::path& picked) {
    const PendingRecordingDraft draft = service.stageImport(picked);
    Recording named = draft.recording;
    named.displayName = "Night";
    service.commitDraft(draft, named);
    // Only a failed load or save is rolled back here. An exception from stageImport or commitDraft
    // leaves its traces for the launch recovery, and one thrown by the rollback itself replaces
    // the original.
    try {
        std::vector<Recording> all = library.load();
        all.push_back(named);
        library.save(all);
    } catch (...) {
        service.rollBackCommit(draft, library);
        throw;
    }
    // The journal goes last, when the library row is already saved. A failure here is outside the
    // try block, so it does not roll back a finished import.
    service.removeCompletionJournal();
}

struct Outcome {
    bool recoveryFailed = false;
    std::string recoveryError;
};

// Runs the launch recovery and checks the folder's state after it.
Outcome recoverAndCheck(const AnonymizationService& service, const store::RecordingLibrary& library,
                        const std::string& when) {
    Outcome out;
    try {
        // An exception is noted instead of passed on, so the library and the stored files are
        // still compared after a failed recovery.
        service.recoverInterruptedImport(library);
    } catch (const std::exception& e) {
        out.recoveryFailed = true;
        out.recoveryError = e.what();
    }
    const std::vector<Recording> rows = library.load();
    const std::vector<std::string> stored = entries(service.directory / "Recordings");
    EXPECT_LE(rows.size(), 1u) << when;
    if (rows.empty()) {
        EXPECT_TRUE(stored.empty()) << when << ": a stored file without a library row";
    } else {
        EXPECT_EQ(stored, std::vector<std::string>{rows[0].id.text() + ".edf"})
            << when << ": a row without its file";
        EXPECT_EQ(rows[0].displayName, "Night") << when;
    }
    if (!out.recoveryFailed) {
        EXPECT_TRUE(entries(service.stagingFolder()).empty()) << when << ": staging leftovers";
        EXPECT_FALSE(fs::exists(service.completionJournalURL())) << when << ": journal left";
    }
    return out;
}

TEST(ImportCrash, EveryWriteFailingInTurnEndsAllOrNothingAfterLaunch) {
    const EdfTestFile file = recordingFile(300'000, 6);  // > 1 MiB: several copy chunks
    std::int64_t calls = 0;
    std::int64_t failAt = 0;
    // Counts the write, fsync and rename calls together and picks exactly one. With failAt at 3,
    // calls 1 and 2 go through, the third fails, and later calls work again, including those of a
    // rollback.
    const auto fails = [&] { return ++calls == failAt; };
    // The fsync and write hooks make the real call themselves, or set errno and return -1 as the
    // system would. The rename hook only returns an error number, with 0 for no error. A negative
    // offset selects a plain write instead of pwrite.
    const files::testing::SystemCalls faults{
        .pread = {},
        .fsync =
            [&](int fd) {
                if (fails()) return (errno = EIO, -1);
                return ::fsync(fd);
            },
        .write = [&](int fd, const void* data, std::size_t size, std::int64_t offset) -> long {
            if (fails()) return (errno = ENOSPC, -1L);
            return offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        },
        .rename = [&](const fs::path&, const fs::path&) { return fails() ? EIO : 0; }};

    std::int64_t interrupted = 0, endedImported = 0, endedAbsent = 0, recoveryErrors = 0;
    // There is no end condition: the loop leaves at the first round in which the import completes,
    // because failAt has then moved past its last failing step.
    for (failAt = 1;; ++failAt) {
        files::ScopedTempDirectory root("import-crash");
        const fs::path picked = root.path() / "night.edf";
        file.write(picked);
        const AnonymizationService service{root.path() / "Documents"};
        const store::RecordingLibrary library{service.directory};
        // Without this reset the count would already be past failAt, no call would fail, and the
        // loop would end too early.
        calls = 0;
        bool failed = false;
        {
            // The inner block ends the injection before recovery, which has to run with working
            // system calls.
            const files::testing::ScopedSystemCalls injected(faults);
            try {
                importAsTheApplication(service, library, picked);
            } catch (const std::exception&) {
                failed = true;
            }
        }
        const std::string when = "write step " + std::to_string(failAt);
        const Outcome outcome = recoverAndCheck(service, library, when);
        if (outcome.recoveryFailed) {
            ++recoveryErrors;
            ADD_FAILURE() << when << ": recovery failed: " << outcome.recoveryError;
        }
        if (!failed) {
            EXPECT_EQ(library.load().size(), 1u);
            break;
        }
        ++interrupted;
        (library.load().empty() ? endedAbsent : endedImported) += 1;
        ASSERT_LT(failAt, 10'000) << "the import never succeeded";
    }
    // Both endings must occur, otherwise the failures would have hit only one side of the library
    // save.
    EXPECT_GT(interrupted, 8);
    EXPECT_GT(endedAbsent, 0);
    EXPECT_GT(endedImported, 0);
    EXPECT_EQ(recoveryErrors, 0);
    std::printf("[ import crash ] %lld write steps interrupted: %lld ended absent, %lld imported\n",
                static_cast<long long>(interrupted), static_cast<long long>(endedAbsent),
                static_cast<long long>(endedImported));
}

// The same with a real crash: a child process runs the import slowly and is killed with SIGKILL
// at a moment that moves further on in each round.
TEST(ImportCrash, KilledImportEndsAllOrNothingAfterLaunch) {
    const EdfTestFile file = recordingFile(300'000, 8);
    std::int64_t killedRounds = 0;
    for (int round = 0; round < 24; ++round) {
        files::ScopedTempDirectory root("import-kill");
        const fs::path picked = root.path() / "night.edf";
        file.write(picked);
        AnonymizationService service{root.path() / "Documents"};
        service.copyChunkDelay = 0.005;
        const store::RecordingLibrary library{service.directory};

        const pid_t child = ::fork();
        // This must stop the test before the kill below, since a failed fork returns -1 and kill
        // with -1 signals every process it may reach.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves through _exit on both paths. Returning normally would run the
            // destructor of root, deleting the folder under test, and then continue with the
            // parent's checks.
            try {
                importAsTheApplication(service, library, picked);
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        // The delay grows from 0 in round 0 to 57,500 microseconds in round 23.
        std::this_thread::sleep_for(std::chrono::microseconds(2500 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that finishes before the signal arrives is no kill, but it must then have
        // imported cleanly; status 3 means that the import threw.
        if (WIFSIGNALED(status))
            ++killedRounds;
        else
            EXPECT_EQ(WEXITSTATUS(status), 0) << "round " << round;
        const Outcome outcome = recoverAndCheck(service, library, "round " + std::to_string(round));
        EXPECT_FALSE(outcome.recoveryFailed) << outcome.recoveryError;
    }
    EXPECT_GT(killedRounds, 0);
}

}  // namespace
}  // namespace nevo
