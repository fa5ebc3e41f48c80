/*
 * Checks how an export is made ready for sharing by DurableExportStore::prepareShare. A plain file
 * is handed out where it lies, while a folder is zipped into a new UUID-named folder under
 * VerifiedShareSnapshots, which the caller removes when done. Symbolic links, missing assets and
 * cancellation end in an exception and leave no such folder behind. The fixture keeps the store
 * tree and the temporary root side by side, so writes to either can be told apart, and zipEntries
 * reads archives back for comparison.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/Cancellation.h"
#include "base/Files.h"
#include "store/DurableExportStore.h"
#include "store/IntegrityStorageError.h"
#include "store/PreparedExportShare.h"
#include "store/StoreTestSupport.h"

using namespace nevo;
using namespace nevo::store;
using namespace nevo::store::testing;
namespace fs = std::filesystem;

namespace {

// Every entry of a zip archive with its content ("" for folders); empty when it does not open.
std::map<std::string, std::string> zipEntries(const fs::path& archive) {
    std::map<std::string, std::string> out;
    int code = 0;
    // ZIP_CHECKCONS adds stricter consistency checks on opening. An archive that fails them yields
    // an empty map, so the comparison fails instead of the helper crashing.
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) return out;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st);
        std::string content(static_cast<std::size_t>(st.size), '\0');
        if (zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0)) {
            const zip_int64_t n = zip_fread(file, content.data(), content.size());
            // zip_fread returns -1 on error, which becomes empty content; a short read trims the
            // buffer to the bytes really delivered.
            content.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
            zip_fclose(file);
        }
        out.emplace(st.name, content);
    }
    zip_close(zip);
    return out;
}

struct Share : ::testing::Test {
    files::ScopedTempDirectory temp{"share"};
    fs::path root = temp.path() / "Documents";
    fs::path tempRoot = temp.path() / "Temp";
    fs::path snapshots = tempRoot / "VerifiedShareSnapshots";

    // The tree gathers the awkward cases: a non-ASCII name, a nested file, a hidden file without
    // content and an empty folder.
    fs::path makeFolder() const {
        const fs::path folder = root / "ResearchExports" / "ID" / "Handoff Ünïcode";
        put(folder / "readme.txt", "read me");
        put(folder / "figures" / "psd.png", "png bytes");
        put(folder / ".hidden", "");
        fs::create_directories(folder / "empty");
        return folder;
    }
};

TEST_F(Share, AFileIsSharedInPlace) {
    put(root / "a.csv", "a");
    const PreparedExportShare share = DurableExportStore::prepareShare(root / "a.csv", {}, tempRoot);
    // Without a temporary directory the caller has nothing to clean up, and the snapshot root is
    // not even created.
    EXPECT_EQ(share, (PreparedExportShare{root / "a.csv", std::nullopt}));
    EXPECT_FALSE(fs::exists(snapshots));
}

TEST_F(Share, AFolderIsZippedIntoAFreshSnapshotFolder) {
    const fs::path folder = makeFolder();
    const PreparedExportShare first = DurableExportStore::prepareShare(folder, {}, tempRoot);
    // An assertion and not an expectation, since the lines below dereference the optional.
    ASSERT_TRUE(first.temporaryDirectory);
    EXPECT_EQ(first.temporaryDirectory->parent_path(), snapshots);
    EXPECT_TRUE(Uuid::parse(first.temporaryDirectory->filename().string()));
    EXPECT_EQ(first.url, *first.temporaryDirectory / "Handoff Ünïcode.zip");
    EXPECT_EQ(namesIn(*first.temporaryDirectory), std::vector<std::string>{"Handoff Ünïcode.zip"});

    // Paths start with the shared folder's own name, and folders end in a slash. The empty folder
    // needs its own entry, or it would vanish on unpacking.
    const std::map<std::string, std::string> expected = {
        {"Handoff Ünïcode/", ""},
        {"Handoff Ünïcode/.hidden", ""},
        {"Handoff Ünïcode/empty/", ""},
        {"Handoff Ünïcode/figures/", ""},
        {"Handoff Ünïcode/figures/psd.png", "png bytes"},
        {"Handoff Ünïcode/readme.txt", "read me"},
    };
    EXPECT_EQ(zipEntries(first.url), expected);

    // Python's zipfile reads the archive too.
    if (fs::exists("/usr/bin/python3")) {
        // The script receives the archive first and the expected names after it. testzip() returns
        // None when every checksum matches, and namelist() keeps duplicates, so an entry written
        // twice would fail here. A failed assertion makes the exit status non-zero.
        const std::string command =
            "/usr/bin/python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
            "assert z.testzip() is None; "
            "assert z.read('Handoff \\u00dcn\\u00efcode/figures/psd.png') == b'png bytes'; "
            "assert sorted(z.namelist()) == sorted(sys.argv[2:])\" '" +
            first.url.string() + "'" + [&] {
                std::string names;
                for (const auto& [name, content] : expected) names += " '" + name + "'";
                return names;
            }();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    const PreparedExportShare second = DurableExportStore::prepareShare(folder, {}, tempRoot);
    ASSERT_TRUE(second.temporaryDirectory);
    // Sharing the same folder again must not reuse or replace the first archive, which may still
    // be in use.
    EXPECT_NE(*second.temporaryDirectory, *first.temporaryDirectory);
    EXPECT_EQ(namesIn(snapshots).size(), 2u);
    // The store folder is never written while sharing.
    EXPECT_EQ(namesIn(root / "ResearchExports" / "ID"), std::vector<std::string>{"Handoff Ünïcode"});
}

TEST_F(Share, LinksFailAndNoSnapshotFolderIsLeft) {
    const fs::path folder = makeFolder();
    fs::create_directory_symlink(folder, root / "Linked");
    fs::create_symlink(folder / "readme.txt", root / "linked.txt");
    for (const fs::path& asset : {root / "Linked", root / "linked.txt"}) {
        try {
            (void)DurableExportStore::prepareShare(asset, {}, tempRoot);
            // Reached only when no exception was thrown. The try block is used instead of
            // EXPECT_THROW because the detail of the error is checked as well.
            ADD_FAILURE() << asset;
        } catch (const IntegrityStorageError& e) {
            EXPECT_EQ(e.detail(), exportfailure::symbolicLink);
        }
        EXPECT_FALSE(fs::exists(snapshots));
    }

    // This link lies inside a subfolder, so the check has to cover the entries of the tree and not
    // just the asset passed in. The snapshot root may exist afterwards, but it must be empty.
    fs::create_symlink("/etc/passwd", folder / "figures" / "inside.txt");
    try {
        (void)DurableExportStore::prepareShare(folder, {}, tempRoot);
        ADD_FAILURE();
    } catch (const IntegrityStorageError& e) {
        EXPECT_EQ(e.detail(), exportfailure::symbolicLink);
    }
    EXPECT_TRUE(namesIn(snapshots).empty());
    EXPECT_THROW((void)DurableExportStore::prepareShare(root / "missing", {}, tempRoot),
                 fs::filesystem_error);
}

TEST_F(Share, CancellingTheCallerLeavesNoSnapshotFolder) {
    CancellationSource early;
    // The token is cancelled before the call, so not even the snapshot root may appear.
    early.cancel();
    EXPECT_THROW((void)DurableExportStore::prepareShare(makeFolder(), early.token(), tempRoot),
                 CancelledError);
    EXPECT_FALSE(fs::exists(snapshots));

    // Cancelled while the archive is being written, or, if it was already done, when the result
    // arrives: either way nothing is left.
    std::string big(48 * kExportChunkBytes, '\0');
    std::uint32_t x = 12345;
    // Fills the file with noise that hardly compresses, the same on each run. Unsigned arithmetic
    // wraps at 2^32 and the top byte is taken: the first step leaves 87628868, and shifted right
    // by 24 that gives 5.
    for (char& c : big) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    put(root / "Big" / "signal.bin", big);
    CancellationSource caller;
    std::thread canceller([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // A folder under snapshots is the sign that the work has begun. The deadline of 20 seconds
        // keeps the thread from waiting forever if none appears; it then cancels anyway.
        while (namesIn(snapshots).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        caller.cancel();
    });
    EXPECT_THROW((void)DurableExportStore::prepareShare(root / "Big", caller.token(), tempRoot),
                 CancelledError);
    // EXPECT_THROW also catches exceptions of other types, so the join is reached in each case.
    // Destroying a joinable thread would end the whole test program.
    canceller.join();
    EXPECT_TRUE(namesIn(snapshots).empty());
}

TEST_F(Share, SnapshotsGoUnderThePrivateTemporaryFolder) {
    // No temporary root is passed, so the default applies and the snapshot lands outside the
    // fixture's folder. The test therefore has to remove it itself at the end.
    const PreparedExportShare share = DurableExportStore::prepareShare(makeFolder());
    ASSERT_TRUE(share.temporaryDirectory);
    EXPECT_EQ(share.temporaryDirectory->parent_path(), files::privateTempRoot() / "VerifiedShareSnapshots");
    fs::remove_all(*share.temporaryDirectory);
}

}  // namespace
