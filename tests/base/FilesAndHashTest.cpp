/*
 * Checks the base helpers that other code leans on: digests, whole-file replacement, path
 * confinement, private temporary folders, cancellation, executors and settings. The tests are
 * independent of each other, and those that touch the disk work in a ScopedTempDirectory that
 * disappears with its scope. Several rely on scope ends as the event under test: a temporary
 * folder is removed there, and a thread pool finishes its queued work there.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Cancellation.h"
#include "base/Executor.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "base/Sha256.h"

using namespace nevo;
namespace fs = std::filesystem;

TEST(Sha256, MatchesKnownDigestsStreamedOrWhole) {
    EXPECT_EQ(Sha256::hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Fixed digests check the algorithm itself; the comparisons below only check that pieces,
    // whole strings and files agree with each other.
    EXPECT_EQ(Sha256::hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    Sha256 streamed;
    streamed.update("a");
    streamed.update("bc");
    EXPECT_EQ(streamed.finishHex(), Sha256::hex("abc"));

    files::ScopedTempDirectory dir;
    const std::string big(3 << 20, 'x');  // more than one read chunk
    files::writeAtomically(dir.path() / "big.bin", big);
    EXPECT_EQ(Sha256::fileHex(dir.path() / "big.bin"), Sha256::hex(big));
    EXPECT_THROW(Sha256::fileHex(dir.path() / "missing"), std::runtime_error);
}

TEST(AtomicWriter, ReplacesWholeFileAndLeavesNoTempFiles) {
    files::ScopedTempDirectory dir;
    const fs::path target = dir.path() / "doc.json";
    files::writeAtomically(target, "first");
    files::writeAtomically(target, "second");
    EXPECT_EQ(files::readWholeFile(target), "second");
    // The distance to the end iterator counts the folder's entries, so 1 means the target alone,
    // with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicWriter, FailedProducerLeavesTargetUntouched) {
    files::ScopedTempDirectory dir;
    const fs::path target = dir.path() / "doc.json";
    files::writeAtomically(target, "kept");
    // The producer throws after seven bytes were accepted. Its own exception must come through
    // unchanged, and the partial bytes must never reach the target.
    EXPECT_THROW(files::writeAtomically(target,
                                        [](const std::function<void(std::string_view)>& write) {
                                            write("partial");
                                            throw std::runtime_error("boom");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(files::readWholeFile(target), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    // The writer does not create missing parent folders; it fails instead.
    EXPECT_THROW(files::writeAtomically(dir.path() / "no-such-folder" / "x", "y"), files::FileError);
}

TEST(ConfinedPaths, RefuseEscapesAndResolveInside) {
    files::ScopedTempDirectory dir;
    const fs::path root = dir.path() / "root";
    fs::create_directories(root / "Recordings");
    std::ofstream(root / "Recordings" / "a.edf") << "x";
    const fs::path outside = dir.path() / "secret.edf";
    std::ofstream(outside) << "secret";
    fs::create_symlink(outside, root / "Recordings" / "link.edf");
    // Both links sit inside the root by name but lead out of it, so a check of the path's text
    // alone would accept them.
    fs::create_directory_symlink(dir.path(), root / "up");

    // Compared with the canonical path, because the result has its links resolved and the
    // temporary folder's own path may contain some.
    EXPECT_EQ(files::resolveConfined(root, "Recordings/a.edf"), fs::canonical(root / "Recordings" / "a.edf"));
    // A file that does not exist yet still resolves (callers then see it missing).
    EXPECT_TRUE(files::resolveConfined(root, "Recordings/new.edf"));
    struct Case {
        const char* path;
        const char* why;
    } refused[] = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"../secret.edf", "parent segment"},
        {"Recordings/../../secret.edf", "parent segment inside"},
        {"Recordings//a.edf", "empty segment"},
        {"./Recordings/a.edf", "dot segment"},
        {"Recordings/link.edf", "symbolic link out of the root"},
        {"up/secret.edf", "folder link out of the root"},
    };
    // The form of the path counts as well as where it ends: "./Recordings/a.edf" would stay inside
    // the root and is still refused.
    for (const auto& c : refused) EXPECT_FALSE(files::resolveConfined(root, c.path)) << c.why;
}

TEST(PrivateTemp, FoldersAreOwnerOnly) {
    struct stat st {};
    ASSERT_EQ(::stat(files::privateTempRoot().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    fs::path made;
    {
        files::ScopedTempDirectory dir("probe");
        made = dir.path();
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(made.parent_path(), files::privateTempRoot());
    }
    // The path was copied out of the block, so it can be checked after the directory object has
    // removed its folder.
    EXPECT_FALSE(fs::exists(made));
}

TEST(Cancellation, ForwardsFromParentToChild) {
    CancellationSource caller;
    CancellationSource load(caller.token());
    EXPECT_FALSE(load.token().isCancelled());
    caller.cancel();
    EXPECT_TRUE(load.token().isCancelled());
    EXPECT_THROW(load.token().throwIfCancelled(), CancelledError);
    CancellationSource other;
    CancellationSource child(other.token());
    // Cancellation travels only downwards: a cancelled child leaves its parent running.
    child.cancel();
    EXPECT_FALSE(other.token().isCancelled());
    // A token without a source can be passed where nothing will ever cancel.
    EXPECT_FALSE(CancellationToken().isCancelled());
}

TEST(Executors, SynchronousRunsInlineAndPoolRunsEverything) {
    SynchronousExecutor sync;
    int order = 0;
    // Both calls run before they return, so a plain int needs neither an atomic nor a wait.
    sync.runInBackground([&] { sync.postToMain([&] { order = 1; }); });
    EXPECT_EQ(order, 1);

    std::atomic<int> done{0};
    {
        ThreadPool pool(4);
        // Tasks capture the counter by reference, so it is declared before the pool and outlives
        // it. The pool's destructor must run all 100 tasks, not drop those still queued.
        for (int i = 0; i < 100; ++i) pool.post([&] { done.fetch_add(1); });
    }
    EXPECT_EQ(done.load(), 100);
}

TEST(Settings, TypedReadsOfStoredValues) {
    InMemorySettings settings;
    // This tests for a missing value, not for a stored false.
    EXPECT_FALSE(settings.boolValue("viewerCaliperVisible"));
    settings.setValue("viewerCaliperVisible", true);
    settings.setValue("x", 0.25);
    settings.setValue("n", 3LL);
    EXPECT_EQ(settings.boolValue("viewerCaliperVisible"), true);
    EXPECT_EQ(settings.doubleValue("x"), 0.25);
    // A stored integer can be read as a double, but a stored number is not turned into text, as
    // the next check shows.
    EXPECT_EQ(settings.doubleValue("n"), 3.0);
    EXPECT_FALSE(settings.stringValue("x"));
    settings.remove("x");
    EXPECT_FALSE(settings.doubleValue("x"));
}
