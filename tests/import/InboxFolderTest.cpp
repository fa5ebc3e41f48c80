/*
 * Checks which files may be deleted from the Inbox folder, both by the clean-up of stale files and
 * by the removal of a single picked copy. The tests build real folders, files and links under a
 * temporary root and set file dates relative to a fixed time, so the age limit can be tested to
 * the second. ScriptedFileManager replaces the file system where a test needs entries that are
 * hard to produce on disk, such as unreadable dates or a removal that fails. The link cases matter
 * most, because a mistake there would delete files outside the Inbox.
 */
#include "import/InboxFolder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "base/Files.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;

// A whole second, so that ages come out exact.
FileTime fixedNow() {
    return FileTime(std::chrono::seconds(1'800'000'000));
}

void writeFile(const fs::path& path, std::string_view bytes = "data") {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Sets the content modification date (of a link itself when the path is one).
void setAge(const fs::path& path, std::int64_t ageSeconds) {
    // The seconds of fixedNow go straight to utimensat as the file date, so the age seen by the
    // clean-up is exactly ageSeconds. Call this after the last write to the path, which would set
    // a new date.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(fixedNow().time_since_epoch()).count();
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = seconds - ageSeconds;
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

struct Folders {
    // Members are initialised in the order of declaration, and the paths below are built from
    // root, so it has to stay first. The folders themselves are made afterwards in the constructor
    // body.
    files::ScopedTempDirectory root{"inbox-test"};
    fs::path documents = root.path() / "Documents";
    fs::path inbox = documents / "Inbox";
    fs::path outside = root.path() / "Outside";
    Folders() {
        fs::create_directories(inbox);
        fs::create_directories(outside);
    }
};

TEST(InboxFolderTest, InboxDirectoryLiesInDocuments) {
    EXPECT_EQ(inboxDirectory(fs::path("/home/u/Documents")), fs::path("/home/u/Documents/Inbox"));
    EXPECT_EQ(inboxDirectory(std::nullopt), std::nullopt);
}

TEST(InboxFolderTest, StaleCleanUpRemovesOnlyOldRegularFilesInside) {
    Folders f;
    writeFile(f.inbox / "fresh.edf");
    // The limit is one hour and includes the hour itself: 3540 s and 3599 s are kept, while 3600 s
    // is removed.
    setAge(f.inbox / "fresh.edf", 59 * 60);
    writeFile(f.inbox / "almost.edf");
    setAge(f.inbox / "almost.edf", 3599);
    writeFile(f.inbox / "hour.edf");
    setAge(f.inbox / "hour.edf", 3600);
    writeFile(f.inbox / ".hidden.csv");
    setAge(f.inbox / ".hidden.csv", 7200);
    fs::create_directory(f.inbox / "sub");
    writeFile(f.inbox / "sub" / "old-inside-sub.edf");
    setAge(f.inbox / "sub" / "old-inside-sub.edf", 86400);
    // The folder is dated after the file was written into it, since adding an entry renews a
    // folder's own date.
    setAge(f.inbox / "sub", 86400);
    // A link to an old file outside, itself old: neither the link nor its target is touched.
    writeFile(f.outside / "target.edf", "keep me");
    setAge(f.outside / "target.edf", 86400);
    fs::create_symlink(f.outside / "target.edf", f.inbox / "link.edf");
    setAge(f.inbox / "link.edf", 86400);
    // A link to an old folder outside is not followed into it.
    fs::create_directory(f.outside / "dir");
    writeFile(f.outside / "dir" / "deep.edf");
    setAge(f.outside / "dir" / "deep.edf", 86400);
    fs::create_directory_symlink(f.outside / "dir", f.inbox / "dirlink");
    // A sibling folder whose name begins with Inbox.
    fs::create_directory(f.documents / "InboxOld");
    writeFile(f.documents / "InboxOld" / "a.edf");
    setAge(f.documents / "InboxOld" / "a.edf", 86400);

    // The two are hour.edf and .hidden.csv; a leading dot gives no protection.
    EXPECT_EQ(removeStaleInboxFiles(fixedNow(), f.inbox), 2);

    EXPECT_TRUE(fs::exists(f.inbox / "fresh.edf"));
    EXPECT_TRUE(fs::exists(f.inbox / "almost.edf"));
    EXPECT_FALSE(fs::exists(f.inbox / "hour.edf"));
    EXPECT_FALSE(fs::exists(f.inbox / ".hidden.csv"));
    EXPECT_TRUE(fs::exists(f.inbox / "sub" / "old-inside-sub.edf"));
    // is_symlink looks at the link itself, whereas exists would follow it and report on the
    // target.
    EXPECT_TRUE(fs::is_symlink(f.inbox / "link.edf"));
    EXPECT_EQ(files::readWholeFile(f.outside / "target.edf"), "keep me");
    EXPECT_TRUE(fs::is_symlink(f.inbox / "dirlink"));
    EXPECT_TRUE(fs::exists(f.outside / "dir" / "deep.edf"));
    EXPECT_TRUE(fs::exists(f.documents / "InboxOld" / "a.edf"));
}

TEST(InboxFolderTest, MissingOrLinkedInboxRemovesNothing) {
    Folders f;
    EXPECT_EQ(removeStaleInboxFiles(fixedNow(), std::nullopt), 0);
    EXPECT_EQ(removeStaleInboxFiles(fixedNow(), f.root.path() / "nowhere" / "Inbox"), 0);

    // An Inbox that is itself a link to a folder elsewhere is not cleaned through the link.
    fs::remove(f.inbox);
    writeFile(f.outside / "old.edf");
    setAge(f.outside / "old.edf", 86400);
    fs::create_directory_symlink(f.outside, f.inbox);
    EXPECT_EQ(removeStaleInboxFiles(fixedNow(), f.inbox), 0);
    EXPECT_TRUE(fs::exists(f.outside / "old.edf"));
}

// A folder whose entries the test describes directly.
class ScriptedFileManager final : public InboxFileManager {
public:
    // No value means that the status cannot be read, which differs from a status without a date.
    // The map keeps names sorted, so the order of removals is predictable.
    std::map<std::string, std::optional<InboxEntryStatus>> entries;
    std::vector<std::string> failingRemovals;
    // Mutable because open is const and the listing holds only a const reference, yet removals
    // must be recorded here. That reference also means that a listing must not outlive its
    // manager.
    mutable std::vector<std::string> removed;
    bool listable = true;

    std::unique_ptr<InboxListing> open(const fs::path&) const override {
        if (!listable) return nullptr;
        return std::make_unique<Listing>(*this);
    }

private:
    class Listing final : public InboxListing {
    public:
        explicit Listing(const ScriptedFileManager& m) : m_(m) {}
        std::vector<std::string> entryNames() override {
            std::vector<std::string> names;
            for (const auto& [name, status] : m_.entries) names.push_back(name);
            return names;
        }
        std::optional<InboxEntryStatus> status(const std::string& name) override {
            // Asking for a name that was not listed throws.
            return m_.entries.at(name);
        }
        bool removeFile(const std::string& name) override {
            for (const auto& failing : m_.failingRemovals)
                if (failing == name) return false;
            m_.removed.push_back(name);
            return true;
        }

    private:
        const ScriptedFileManager& m_;
    };
};

TEST(InboxFolderTest, UnreadableDatesAreKeptMissingDatesAreStale) {
    ScriptedFileManager fm;
    const FileTime old = fixedNow() - std::chrono::hours(2);
    fm.entries["unreadable.edf"] = std::nullopt;
    fm.entries["undated.edf"] = InboxEntryStatus{true, std::nullopt};
    fm.entries["old.edf"] = InboxEntryStatus{true, old};
    fm.entries["locked.edf"] = InboxEntryStatus{true, old};
    fm.entries["folder"] = InboxEntryStatus{false, std::nullopt};
    fm.failingRemovals = {"locked.edf"};

    // The names arrive as folder, locked, old, undated, unreadable. The folder is skipped although
    // it has no date, locked.edf fails to go and is not counted without stopping the run, old.edf
    // and undated.edf are removed, and unreadable.edf is kept. That makes 2.
    EXPECT_EQ(removeStaleInboxFiles(fixedNow(), fs::path("/docs/Inbox"), fm), 2);
    EXPECT_EQ(fm.removed, (std::vector<std::string>{"old.edf", "undated.edf"}));

    fm.listable = false;
    fm.removed.clear();
    EXPECT_EQ(removeStaleInboxFiles(fixedNow(), fs::path("/docs/Inbox"), fm), 0);
    EXPECT_TRUE(fm.removed.empty());
}

TEST(InboxFolderTest, InsideTheFolder) {
    Folders f;
    fs::create_directory(f.documents / "InboxOld");
    writeFile(f.inbox / "a.edf");
    fs::create_directory_symlink(f.inbox, f.root.path() / "shortcut");
    struct Case {
        fs::path file;
        bool inside;
    };
    // The file need not exist, and ".." and links are resolved before the comparison, so the
    // shortcut counts as inside. The Inbox itself is not inside, with or without a trailing slash.
    // InboxOld shows that a shared beginning of the name is not enough, and relative or empty
    // paths are refused.
    const std::vector<Case> cases = {
        {f.inbox / "a.edf", true},
        {f.inbox / "not-yet-there.edf", true},
        {f.documents / "InboxOld" / "a.edf", false},
        {f.inbox, false},
        {f.documents / "Inbox/", false},
        {f.inbox / ".." / "Inbox" / "a.edf", true},
        {f.inbox / ".." / "outside.edf", false},
        {f.root.path() / "shortcut" / "a.edf", true},
        {fs::path("Documents/Inbox/a.edf"), false},
        {fs::path(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isInInbox(c.file, f.inbox), c.inside) << c.file;
    EXPECT_FALSE(isInInbox(f.inbox / "a.edf", std::nullopt));
}

TEST(InboxFolderTest, RemoveIfInInboxTouchesOnlyCopiesInside) {
    Folders f;
    writeFile(f.inbox / "picked.edf");
    EXPECT_TRUE(removeIfInInbox(f.inbox / "picked.edf", f.inbox));
    EXPECT_FALSE(fs::exists(f.inbox / "picked.edf"));
    // The result tells whether a file was removed, so a second call for the same path returns
    // false.
    EXPECT_FALSE(removeIfInInbox(f.inbox / "picked.edf", f.inbox));  // already gone

    writeFile(f.outside / "picked.edf", "keep me");
    EXPECT_FALSE(removeIfInInbox(f.outside / "picked.edf", f.inbox));
    EXPECT_FALSE(removeIfInInbox(f.outside / "picked.edf", std::nullopt));

    // A link in the folder that leads outside: the target is outside, so nothing is removed.
    fs::create_symlink(f.outside / "picked.edf", f.inbox / "escape.edf");
    // The link lies in the Inbox by name, but the place it leads to decides, and both the link and
    // its target stay.
    EXPECT_FALSE(removeIfInInbox(f.inbox / "escape.edf", f.inbox));
    EXPECT_EQ(files::readWholeFile(f.outside / "picked.edf"), "keep me");
    EXPECT_TRUE(fs::is_symlink(f.inbox / "escape.edf"));

    // A link outside that leads into the folder: the copy inside goes, the link stays.
    writeFile(f.inbox / "copy.edf");
    fs::create_symlink(f.inbox / "copy.edf", f.outside / "to-copy.edf");
    // Here the target decides the other way, which leaves the outside link dangling; is_symlink
    // below still finds it.
    EXPECT_TRUE(removeIfInInbox(f.outside / "to-copy.edf", f.inbox));
    EXPECT_FALSE(fs::exists(f.inbox / "copy.edf"));
    EXPECT_TRUE(fs::is_symlink(f.outside / "to-copy.edf"));

    // A folder inside is not removed.
    fs::create_directory(f.inbox / "package");
    writeFile(f.inbox / "package" / "x.edf");
    EXPECT_FALSE(removeIfInInbox(f.inbox / "package", f.inbox));
    EXPECT_TRUE(fs::exists(f.inbox / "package" / "x.edf"));
}

}  // namespace
}  // namespace nevo
