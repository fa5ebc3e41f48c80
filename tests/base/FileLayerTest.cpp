// The file layer's reads, atomic replacement, temporary-file sweep and durable folders.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/Files.h"
#include "base/Uuid.h"
#include "support/FileFaults.h"

using namespace nevo;
using nevo::testing::SyncProbe;
namespace fs = std::filesystem;

namespace {

// Directory order is unspecified, so the names are sorted and can be compared with a literal list.
// Hidden entries are listed too, which is how a leftover temporary file, whose name starts with a
// dot, shows up in these comparisons.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

unsigned modeOf(const fs::path& path) {
    // Zeroed first, so a failed stat records its failure and returns mode 0 instead of
    // indeterminate bits.
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID
    // and sticky: a regular file's 0100640 becomes 0640.
    return st.st_mode & 07777;
}

// The system's pread, for injected calls that pass some reads on.
long systemPread(int fd, void* into, std::size_t size, std::int64_t offset) {
    return ::pread(fd, into, size, static_cast<off_t>(offset));
}

// The umask belongs to the whole process and can only be read by setting it, so the constructor
// keeps the value that ::umask hands back and the destructor puts it back. Without that, one
// test's mask would leak into the files later tests create.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

private:
    mode_t previous_;
};

}  // namespace

// ---- reads ---------------------------------------------------------------------------------

TEST(ReadOnlyFile, ReadsUpToTheEndAndFailsShortExactReadsWithTheOneError) {
    files::ScopedTempDirectory dir;
    const fs::path path = dir.path() / "ten.bin";
    files::writeAtomically(path, "0123456789");
    const files::ReadOnlyFile file(path);
    EXPECT_EQ(file.size(), 10);
    EXPECT_EQ(file.readAt(2, 3), "234");
    EXPECT_EQ(file.readAt(8, 5), "89");  // fewer only where the file ends
    EXPECT_EQ(file.readAt(10, 4), "");   // at the end
    EXPECT_EQ(file.readAt(50, 4), "");   // past it

    char four[4];
    // Offset 6 plus four bytes ends exactly at size 10, the last offset at which an exact read of
    // this buffer succeeds.
    file.readExactly(6, four);
    EXPECT_EQ(std::string(four, 4), "6789");
    struct Case {
        std::int64_t offset;
        // With a four-byte buffer and ten bytes in the file, offset 7 needs 11 bytes and so misses
        // by one; the other two offsets have nothing to read.
        const char* why;
    } shortReads[] = {{7, "runs over the end"}, {10, "starts at the end"}, {1000, "starts past the end"}};
    for (const auto& c : shortReads) {
        try {
            file.readExactly(c.offset, four);
            ADD_FAILURE() << c.why;
        } catch (const files::FileError& e) {
            EXPECT_STREQ(e.what(), "The file is shorter than expected.") << c.why;
            // No system call failed here, so the error carries 0. That separates a file that is
            // too short from a read the system refused.
            EXPECT_EQ(e.errorNumber(), 0) << c.why;
        }
    }

    try {
        files::ReadOnlyFile missing(dir.path() / "absent.bin");
        ADD_FAILURE() << "a missing file opened";
    } catch (const files::FileError& e) {
        EXPECT_STREQ(e.what(), "The file could not be opened.");
        EXPECT_EQ(e.errorNumber(), ENOENT);
        // The error's code also compares equal to the portable condition, so callers need not know
        // the errno value.
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
}

TEST(ReadOnlyFile, ResumesInterruptedAndPartialReadsAndReportsFailedOnes) {
    files::ScopedTempDirectory dir;
    const fs::path path = dir.path() / "data.bin";
    std::string bytes;
    // The cast wraps at 256, and as 7 is odd the pattern repeats only every 256 bytes. A resumed
    // read that lands at a wrong offset or repeats a piece therefore gives different bytes.
    for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<char>(i * 7));
    files::writeAtomically(path, bytes);
    const files::ReadOnlyFile file(path);

    // Every other call is interrupted before it reads anything; the others return at most 3 bytes.
    int calls = 0;
    {
        const files::testing::ScopedSystemCalls injected(
            {.pread = [&](int fd, void* into, std::size_t size, std::int64_t offset) -> long {
                 // Calls 0, 2, 4 and so on fail with EINTR, so each piece read costs two calls and
                 // the reader must retry at the same offset.
                 if (calls++ % 2 == 0) {
                     errno = EINTR;
                     return -1;
                 }
                 // The short count forces the reader to advance both its offset and its target
                 // pointer by what was returned, not by what it asked for.
                 return systemPread(fd, into, std::min<std::size_t>(size, 3), offset);
             },
             .fsync = {}});
        std::string got(900, '\0');
        file.readExactly(100, std::span<char>(got));
        EXPECT_EQ(got, bytes.substr(100));
        // Only five bytes remain from offset 995, so the short result must come from the real end
        // of the file and not from the first three-byte piece.
        EXPECT_EQ(file.readAt(995, 10), bytes.substr(995));
    }
    // 900 bytes at three per call take 300 reads, each after one interruption, which makes 600
    // calls. The readAt that follows adds more, so the count must pass 600; a lower one would mean
    // the injected call was bypassed.
    EXPECT_GT(calls, 600);

    // A failed read is the one error with the call's errno, never a short success.
    {
        const files::testing::ScopedSystemCalls injected(
            {.pread = [](int, void*, std::size_t, std::int64_t) -> long {
                 errno = EIO;
                 return -1;
             },
             .fsync = {}});
        try {
            (void)file.readAt(0, 10);
            ADD_FAILURE() << "a failed read succeeded";
        } catch (const files::FileError& e) {
            EXPECT_STREQ(e.what(), "The file could not be read.");
            EXPECT_EQ(e.errorNumber(), EIO);
        }
    }
    // A file that ends early (cut while it is read) fails an exact read.
    {
        const files::testing::ScopedSystemCalls injected(
            {.pread = [](int fd, void* into, std::size_t size, std::int64_t offset) -> long {
                 // A return of 0 is how pread reports the end of the file. A read that crosses
                 // offset 500 is cut to what lies before it, so 200 bytes asked for at 400 give
                 // 100, and the next call gives 0.
                 return offset >= 500
                            ? 0
                            : systemPread(fd, into,
                                          std::min<std::size_t>(size, static_cast<std::size_t>(500 - offset)),
                                          offset);
             },
             .fsync = {}});
        // The 600 bytes asked for lie within the 1000 really on disk, so only the injected end can
        // make this read fail. A reader that kept retrying on 0 would never return.
        std::string got(600, '\0');
        EXPECT_THROW(file.readExactly(0, std::span<char>(got)), files::FileError);
    }
}

// ---- atomic replacement --------------------------------------------------------------------

TEST(AtomicWriter, KeepsThePermissionsOfTheFileItReplacesAndMakesNewFilesPrivate) {
    files::ScopedTempDirectory dir;
    // A wide umask must not widen nor narrow what is kept; a narrow one must not narrow it.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        const UmaskScope umask(mask);
        // std::to_string writes the mask in decimal, so 022 gives "new-18". The names differ per
        // mask, which makes each of these files a new one and not a replacement.
        const fs::path fresh = dir.path() / ("new-" + std::to_string(mask));
        files::writeAtomically(fresh, "x");
        // A umask can only clear bits, so under mask 0 this shows the mode the file layer itself
        // asks for.
        EXPECT_EQ(modeOf(fresh), 0600u) << "umask " << mask;
        for (const unsigned mode : {0600u, 0640u, 0644u, 0400u}) {
            const fs::path doc = dir.path() / "doc.json";
            files::writeAtomically(doc, "first");
            // chmod ignores the umask, so the document has exactly this mode before it is
            // replaced. Replacing by rename needs write permission on the folder and not on the
            // file, so even a 0400 document can be replaced.
            ASSERT_EQ(::chmod(doc.c_str(), mode), 0);
            files::writeAtomically(doc, "second");
            EXPECT_EQ(modeOf(doc), mode) << "umask " << mask;
            EXPECT_EQ(files::readWholeFile(doc), "second");
            // Removed so that the next mode starts from a new file and not from one that inherits
            // this mode.
            fs::remove(doc);
        }
    }
}

TEST(AtomicWriter, AnUncommittedOrFailedWriteLeavesTheTargetAndNoTemporaryFile) {
    files::ScopedTempDirectory dir;
    const fs::path target = dir.path() / "doc.json";
    files::writeAtomically(target, "kept");
    {
        files::AtomicFileWriter writer(target);
        writer.write("partial");
        EXPECT_TRUE(fs::exists(writer.temporaryPath()));
        // The temporary file must share the target's folder, because a rename is atomic only
        // within one file system.
        EXPECT_EQ(writer.temporaryPath().parent_path(), dir.path());
        EXPECT_TRUE(files::isTemporarySiblingName(writer.temporaryPath().filename().string()));
        EXPECT_EQ(writer.written(), 7u);
    }
    // The writer left its scope without a commit, so its destructor has already removed the
    // temporary file.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"doc.json"});
    EXPECT_EQ(files::readWholeFile(target), "kept");

    files::AtomicFileWriter writer(target);
    writer.write("new ");
    writer.write("bytes");
    writer.commit();
    EXPECT_EQ(files::readWholeFile(target), "new bytes");
    // A commit ends the writer's life: later writes and a second commit throw, and neither may
    // touch the target that is now in place.
    EXPECT_THROW(writer.write("more"), files::FileError);
    EXPECT_THROW(writer.commit(), files::FileError);
    EXPECT_EQ(files::readWholeFile(target), "new bytes");
    // The writer is still in scope here, so it is the commit, not the destructor, that took the
    // temporary name away.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"doc.json"});
}

TEST(AtomicWriter, AFailedFlushFailsTheWriteAndLeavesTheTargetWholeOldOrWholeNew) {
    struct Case {
        bool failFiles;
        bool failFolders;
        const char* expected;  // the target's content after the failed write
        const char* why;
    } cases[] = {
        {true, false, "old", "the file's flush fails before the rename: the old content stays"},
        {false, true, "new content", "the folder's flush fails after the rename: the new content is whole"},
    };
    for (const auto& c : cases) {
        files::ScopedTempDirectory dir;
        const fs::path target = dir.path() / "doc.json";
        // The old content is written before the faults are installed, so that only the replacement
        // meets them.
        files::writeAtomically(target, "old");
        SyncProbe probe;
        probe.failFiles = c.failFiles;
        probe.failFolders = c.failFolders;
        {
            const files::testing::ScopedSystemCalls injected(probe.calls());
            try {
                files::writeAtomically(target, "new content");
                ADD_FAILURE() << c.why;
            } catch (const files::FileError& e) {
                EXPECT_STREQ(e.what(), "The file could not be written.") << c.why;
                EXPECT_EQ(e.errorNumber(), EIO) << c.why;
            }
        }
        // Read after the injected calls are gone. Callers must not take a thrown error to mean
        // that the old content is still there: once the rename is done, a failed folder flush
        // reports an error although the new content is in place.
        EXPECT_EQ(files::readWholeFile(target), c.expected) << c.why;
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"doc.json"}) << c.why;
    }

    // A successful write flushes its folder; syncFolder reports what it cannot open.
    files::ScopedTempDirectory dir;
    SyncProbe probe;
    {
        const files::testing::ScopedSystemCalls injected(probe.calls());
        files::writeAtomically(dir.path() / "doc.json", "x");
    }
    // The rename changes the folder's entry, so it is the folder that must be flushed for the new
    // name to survive a crash.
    EXPECT_TRUE(probe.synced(dir.path()));
    EXPECT_THROW(files::syncFolder(dir.path() / "absent"), files::FileError);
}

TEST(AtomicWriter, InjectedWriteAndRenameFailuresLeaveTheTargetAsItWas) {
    struct Case {
        files::testing::SystemCalls calls;
        int errorNumber;
        const char* why;
    };
    // The two injected calls report failure differently. The write acts like the system call,
    // setting errno and returning -1, while the rename returns the error number itself, here
    // EXDEV. Both must surface as the FileError's errorNumber.
    const Case cases[] = {
        {{.write = [](int, const void*, std::size_t, std::int64_t) { return (errno = ENOSPC, -1L); }},
         ENOSPC,
         "a failed write"},
        {{.rename = [](const fs::path&, const fs::path&) { return EXDEV; }}, EXDEV, "a refused rename"},
    };
    for (const Case& c : cases) {
        files::ScopedTempDirectory dir;
        const fs::path target = dir.path() / "doc.json";
        files::writeAtomically(target, "old");
        {
            const files::testing::ScopedSystemCalls injected(c.calls);
            try {
                files::writeAtomically(target, "new content");
                ADD_FAILURE() << c.why;
            } catch (const files::FileError& e) {
                EXPECT_EQ(e.errorNumber(), c.errorNumber) << c.why;
            }
        }
        EXPECT_EQ(files::readWholeFile(target), "old") << c.why;
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"doc.json"}) << c.why;
    }
}

TEST(SystemCalls, RenameWithoutReplacingLeavesATakenPlaceAndAsksTheInjectedGate) {
    files::ScopedTempDirectory dir;
    const fs::path a = dir.path() / "a", b = dir.path() / "b", c = dir.path() / "c";
    files::writeAtomically(a, "A");
    files::writeAtomically(b, "B");
    EXPECT_EQ(files::systemRename(a, b, /*noReplace=*/true), -1);
    // errno is checked directly after the call, before another call can overwrite it.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(files::readWholeFile(b), "B");
    std::vector<std::pair<fs::path, fs::path>> asked;
    {
        const files::testing::ScopedSystemCalls injected(
            {.rename = [&](const fs::path& from, const fs::path& to) {
                asked.emplace_back(from, to);
                // The first request is refused with EIO, which systemRename turns into -1 and
                // errno. The second returns 0, which lets the real rename go ahead, as the content
                // found at c afterwards shows.
                return asked.size() == 1 ? EIO : 0;
            }});
        EXPECT_EQ(files::systemRename(a, c, true), -1);
        EXPECT_EQ(errno, EIO);
        EXPECT_EQ(files::systemRename(a, c, true), 0);
    }
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(files::readWholeFile(c), "A");
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(files::systemRename(c, b, /*noReplace=*/false), 0);
    EXPECT_EQ(files::readWholeFile(b), "A");
}

// ---- sweeping ------------------------------------------------------------------------------

TEST(TemporarySiblings, TheSweepRemovesOnlyOurOwnLeftoverFiles) {
    files::ScopedTempDirectory dir;
    const fs::path folder = dir.path() / "Documents";
    fs::create_directories(folder);
    const std::string uuid = Uuid::random().text();
    const auto make = [&](const std::string& name) { std::ofstream(folder / name) << "bytes"; };

    // A leftover's name is a dot, the target's name, ".tmp-" and an upper-case UUID. The last one
    // starts with two dots because its target's own name, ".hidden", begins with one.
    const std::vector<std::string> ours = {".recordings.json.tmp-" + uuid, ".a.tmp-" + Uuid::random().text(),
                                           "..hidden.tmp-" + Uuid::random().text()};
    for (const auto& name : ours) make(name);
    // Each of these names breaks the pattern in one place, so a looser match would delete a file
    // that belongs to the user.
    std::vector<std::string> kept = {
        "recordings.json",
        "recordings.json.tmp-" + uuid,   // not hidden
        ".tmp-" + uuid,                  // no name
        ".notes.tmp-backup",             // no UUID
        ".notes.tmp-" + uuid + "x",      // more after it
        ".notes.tmp-" + uuid.substr(1),  // a character short
        ".notes.tmp_" + uuid,            // another mark
    };
    std::string lower = uuid;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    kept.push_back(".notes.tmp-" + lower);  // never written by us in lower case
    for (const auto& name : kept) make(name);

    // A link named like ours (to a file outside) and a folder named like ours stay, with what they hold.
    const fs::path outside = dir.path() / "outside.txt";
    std::ofstream(outside) << "user data";
    const std::string linkName = ".link.tmp-" + Uuid::random().text();
    // The name matches in full, so only the entry's own type can spare it; a check that follows
    // the link would see a regular file.
    fs::create_symlink(outside, folder / linkName);
    const std::string folderName = ".folder.tmp-" + Uuid::random().text();
    fs::create_directory(folder / folderName);
    // This inner file would be swept if it lay directly in the swept folder, so its survival shows
    // that only the top level is searched.
    std::ofstream(folder / folderName / ("." + std::string("x.tmp-") + uuid)) << "inside";
    kept.push_back(linkName);
    kept.push_back(folderName);

    // The temporary file of a write still at work stays too.
    files::AtomicFileWriter live(folder / "live.json");
    kept.push_back(live.temporaryPath().filename());

    for (const auto& name : ours) EXPECT_TRUE(files::isTemporarySiblingName(name)) << name;
    EXPECT_EQ(files::sweepStaleTempSiblings(folder), ours.size());
    std::sort(kept.begin(), kept.end());
    // live.json itself is not expected yet, as its writer has not committed.
    EXPECT_EQ(namesIn(folder), kept);
    EXPECT_EQ(files::readWholeFile(outside), "user data");
    EXPECT_EQ(namesIn(folder / folderName).size(), 1u);  // the sweep does not descend

    live.write("still here");
    // The commit renames the temporary file, so it succeeds only if the sweep left that file in
    // place.
    live.commit();
    EXPECT_EQ(files::readWholeFile(folder / "live.json"), "still here");
    EXPECT_EQ(files::sweepStaleTempSiblings(folder), 0u);
    // A folder that does not exist counts as nothing to sweep and is not an error.
    EXPECT_EQ(files::sweepStaleTempSiblings(dir.path() / "absent"), 0u);
}

// ---- folders -------------------------------------------------------------------------------

TEST(DurableFolders, EachNewFolderIsFlushedInItsParent) {
    files::ScopedTempDirectory dir;
    const fs::path deep = dir.path() / "a" / "b" / "c";
    SyncProbe probe;
    {
        const files::testing::ScopedSystemCalls injected(probe.calls());
        files::createFolderDurably(deep);
    }
    EXPECT_TRUE(fs::is_directory(deep));
    // A new folder's entry is stored in its parent, so creating a, b and c needs flushes of the
    // three folders above them. Flushing only the deepest parent could lose the whole branch in a
    // crash.
    for (const fs::path& parent : {dir.path(), dir.path() / "a", dir.path() / "a" / "b"})
        EXPECT_TRUE(probe.synced(parent)) << parent;
    EXPECT_NO_THROW(files::createFolderDurably(deep));  // already there

    struct Case {
        fs::path folder;
        bool failSync;
        const char* why;
    } refused[] = {
        {dir.path() / "file", false, "a file is in the way"},
        {dir.path() / "file" / "below", false, "a file is in the way of a parent"},
        {dir.path() / "new", true, "the parent cannot be flushed"},
    };
    // The table above holds only paths, so the blocking file can be made now, before the loop
    // tries them.
    std::ofstream(dir.path() / "file") << "x";
    for (const auto& c : refused) {
        SyncProbe failing;
        // Only the last case fails the flush; the first two must fail on the path itself.
        failing.failFolders = c.failSync;
        const files::testing::ScopedSystemCalls injected(failing.calls());
        try {
            files::createFolderDurably(c.folder);
            ADD_FAILURE() << c.why;
        } catch (const files::FileError& e) {
            EXPECT_STREQ(e.what(), "The folder could not be created.") << c.why;
        }
    }
}

// A shared working folder is emptied at launch only while no other running instance holds it:
// another instance's launch must never take the files an export is still writing. Another holder
// is its own open of the lock file, as another process's would be.
TEST(SharedTempFolder, IsEmptiedOnlyWhenNoOtherInstanceHoldsIt) {
    // A random name keeps this run apart from any other that uses the same private root.
    const std::string name = "shared-" + Uuid::random().text();
    const fs::path folder = files::sharedTempFolder(name);
    EXPECT_EQ(folder, files::privateTempRoot() / name);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    std::ofstream(folder / "half-written.csv") << "a,b\n";

    // Opened without O_CREAT, so this succeeds only because sharedTempFolder has already made the
    // lock file.
    const int other = ::open((files::privateTempRoot() / (name + ".lock")).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // A shared lock is granted beside another shared one, so any number of instances can use the
    // folder together. Emptying it needs the lock alone, which this holder now prevents.
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    EXPECT_FALSE(files::emptySharedTempFolder(name));
    EXPECT_TRUE(fs::exists(folder / "half-written.csv"));
    // While this process holds the folder, the other cannot take it alone either.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);

    // Closing the other descriptor released its lock, so the same call now succeeds. It removes
    // the contents and keeps the folder.
    EXPECT_TRUE(files::emptySharedTempFolder(name));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(files::sharedTempFolder(name), folder);  // used again after the sweep
}
