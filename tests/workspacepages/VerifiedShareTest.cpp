/*
 * Runs the verified share flow against a real application model and export store in temporary
 * folders. A share passes through the hooks in ShareServices: verify answers with a path, prepare
 * turns that into a snapshot folder under the temporary root, and the flow then publishes the
 * artifact until closeShare removes it. The work runs on a SynchronousExecutor, so start() has
 * finished by the time it returns unless a test holds back the answer of verify. Tests replace
 * single hooks to reach cancellation and failed cleanup. The last test skips the flow and calls
 * the deletion functions directly with hostile paths.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/AppModel.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "store/DurableExportStore.h"
#include "workspacepages/WorkspaceAssetsAppModelAdapter.h"
#include "workspacepages/research/VerifiedShare.h"

namespace nevo::workspacepages {
namespace {

namespace fs = std::filesystem;
using files::ScopedTempDirectory;

// Creates the parents first, so callers can name nested paths in folders that do not exist yet,
// and replaces a file that does. Binary mode keeps "\n" as one byte on every platform. The unnamed
// stream closes at the end of its statement, so the bytes are written before the caller goes on.
void writeFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// An application over a fresh documents folder with one saved handoff folder of two files.
struct SavedHandoff {
    // The folders are declared before the model and the adapter and so are destroyed after them:
    // nothing still using the documents folder outlives it.
    ScopedTempDirectory documents{"share-docs"};
    ScopedTempDirectory produced{"share-src"};
    ScopedTempDirectory temporary{"share-tmp"};
    std::shared_ptr<SynchronousExecutor> executor = std::make_shared<SynchronousExecutor>();
    std::unique_ptr<app::AppModel> model;
    std::shared_ptr<WorkspaceAssetsAppModelAdapter> assets;

    // Builds the saved state in the order it depends on: model, adapter over the model, files on
    // disk, then the record that names them. The nested metadata file makes the handoff a real
    // folder tree rather than a flat one.
    SavedHandoff() {
        model = std::make_unique<app::AppModel>(app::AppModelServices::standard(
            documents.path(), std::make_shared<InMemorySettings>(), executor));
        assets = std::make_shared<WorkspaceAssetsAppModelAdapter>(*model);
        const fs::path folder = produced.path() / "handoff";
        writeFile(folder / "metadata" / "manifest.json", "{}");
        writeFile(folder / "signal.csv", "t,Fp1\n0,1\n");
        LocalExportRecord record;
        record.id = Uuid::random();
        record.title = "Research Handoff";
        record.exportType = "Research Handoff";
        record.localPath = folder.string();
        record.createdAt = Timestamp::now();
        // An EXPECT, because a fatal assertion returns from its function and cannot be used in a
        // constructor. The test body therefore runs even when saving failed.
        EXPECT_TRUE(model->saveProducedExport(record, folder));
    }
    // Asks the model on each call, so a test sees changes made to the record during a share. Needs
    // at least one record, which the save in the constructor provides.
    const LocalExportRecord& record() const { return model->exportRecords().front(); }
    // Resolves through a store over the documents folder, so a test that alters this file alters
    // what the share will verify and not the produced source folder.
    fs::path storedFile(const std::string& name) const {
        return store::DurableExportStore(documents.path()).resolveAssetURL(record()) / name;
    }
    // The hooks capture this object, so it must outlive the flow; the tests declare it first for
    // that reason.
    std::shared_ptr<VerifiedShareFlow> flow() {
        ShareServices s;
        s.verify = [this](const LocalExportRecord& r, const CancellationToken& c,
                          ShareServices::Verified done) { assets->verifiedExportURL(r, c, std::move(done)); };
        s.prepare = storeSharePreparer(temporary.path());
        s.setActiveError = [this](const std::string& m) { assets->setActiveError(m); };
        s.executor = executor;
        s.temporaryRoot = temporary.path();
        return VerifiedShareFlow::make(std::move(s));
    }
};

TEST(VerifiedShare, IntactFilesAreSharedAndCleanedUpOnClose) {
    SavedHandoff saved;
    ASSERT_TRUE(saved.assets->isAssetAvailable(saved.record()));
    auto flow = saved.flow();
    int changes = 0;
    flow->onChange = [&] { ++changes; };
    flow->start(saved.record());
    // Already false right after start(), since verification and preparation both ran inside that
    // call.
    EXPECT_FALSE(flow->verifying());
    ASSERT_TRUE(flow->artifact());
    EXPECT_EQ(flow->artifact()->title, "Research Handoff");
    EXPECT_EQ(flow->artifact()->url.extension(), ".zip");
    ASSERT_TRUE(flow->temporaryShareDirectory());
    // Copied out before closing, because closeShare() empties the optional and the path is still
    // needed to check that the folder is gone.
    const fs::path snapshot = *flow->temporaryShareDirectory();
    EXPECT_TRUE(fs::exists(snapshot));
    EXPECT_EQ(snapshot.parent_path(), saved.temporary.path() / "VerifiedShareSnapshots");
    EXPECT_EQ(saved.assets->activeError(), "");
    flow->closeShare();
    EXPECT_FALSE(flow->artifact());
    EXPECT_FALSE(flow->temporaryShareDirectory());
    EXPECT_FALSE(fs::exists(snapshot));
    EXPECT_GT(changes, 0);

    // Again: a new snapshot in a new folder.
    flow->start(saved.record());
    ASSERT_TRUE(flow->temporaryShareDirectory());
    EXPECT_NE(*flow->temporaryShareDirectory(), snapshot);
    flow->closeShare();
}

TEST(VerifiedShare, ChangedByteSharesNothingAndMarksTheRecord) {
    SavedHandoff saved;
    // The new text has the same ten bytes in length as the saved one and differs only in "1"
    // against "2", so a comparison of file sizes could not notice it.
    writeFile(saved.storedFile("signal.csv"), "t,Fp1\n0,2\n");
    auto flow = saved.flow();
    flow->start(saved.record());
    EXPECT_FALSE(flow->verifying());
    EXPECT_FALSE(flow->artifact());
    EXPECT_FALSE(flow->temporaryShareDirectory());
    EXPECT_NE(saved.assets->activeError(), "");
    // Read from the model again after the share: the failed check has to leave its reason on the
    // stored record, not just an error text on the page.
    EXPECT_TRUE(saved.record().availabilityReason);
    // Passes when the snapshot parent is absent or empty. The existence test must come first,
    // since is_empty throws for a path that does not exist.
    EXPECT_FALSE(fs::exists(saved.temporary.path() / "VerifiedShareSnapshots") &&
                 !fs::is_empty(saved.temporary.path() / "VerifiedShareSnapshots"));
}

TEST(VerifiedShare, CancelBeforeOrAfterTheSnapshotLeavesNothing) {
    SavedHandoff saved;
    const fs::path snapshots = saved.temporary.path() / "VerifiedShareSnapshots";
    const auto noSnapshots = [&] { return !fs::exists(snapshots) || fs::is_empty(snapshots); };

    // Cancelled while the application verifies.
    {
        auto flow = saved.flow();
        ShareServices::Verified pending;
        ShareServices s;
        // Keeps the callback instead of calling it, which leaves the flow in its verifying state
        // after start() returns, even with a synchronous executor.
        s.verify = [&](const LocalExportRecord&, const CancellationToken&, ShareServices::Verified done) {
            pending = std::move(done);
        };
        s.prepare = storeSharePreparer(saved.temporary.path());
        s.executor = saved.executor;
        s.temporaryRoot = saved.temporary.path();
        std::string error;
        s.setActiveError = [&](const std::string& m) { error = m; };
        flow = VerifiedShareFlow::make(s);
        flow->start(saved.record());
        EXPECT_TRUE(flow->verifying());
        flow->cancel();
        // The answer arrives after cancel(). An empty answer to a live check would mean a failure,
        // but here it must raise no error.
        pending(std::nullopt);  // the application's answer to a cancelled check
        EXPECT_FALSE(flow->verifying());
        EXPECT_FALSE(flow->artifact());
        EXPECT_EQ(error, "");
    }
    // Cancelled after the snapshot was made, before its result arrived.
    {
        // Declared before the hooks because the prepare hook captures it by reference and cancels
        // through it. It is assigned before start(), so it is set when the hook runs.
        std::shared_ptr<VerifiedShareFlow> flow;
        ShareServices s;
        s.verify = [&](const LocalExportRecord& r, const CancellationToken& c, ShareServices::Verified done) {
            saved.assets->verifiedExportURL(r, c, std::move(done));
        };
        const auto real = storeSharePreparer(saved.temporary.path());
        // Lets the real preparer finish first and cancels only then, so the flow receives a
        // complete snapshot for a share nobody wants any more.
        s.prepare = [&](const fs::path& asset, const CancellationToken& c) {
            auto share = real(asset, c);
            flow->cancel();
            return share;
        };
        std::string error;
        s.setActiveError = [&](const std::string& m) { error = m; };
        s.executor = saved.executor;
        s.temporaryRoot = saved.temporary.path();
        flow = VerifiedShareFlow::make(s);
        flow->start(saved.record());
        EXPECT_FALSE(flow->verifying());
        EXPECT_FALSE(flow->artifact());
        EXPECT_FALSE(flow->temporaryShareDirectory());
        EXPECT_EQ(error, "");
        // The snapshot was never published as the temporary share directory, so closeShare() could
        // not find it; the flow itself must remove it when it drops the late result.
        EXPECT_TRUE(noSnapshots());
    }
}

TEST(VerifiedShare, FailedCleanupReportsAndForgets) {
    SavedHandoff saved;
    ShareServices s;
    std::string error;
    // Answers at once with a path that need not exist, since the prepare hook below ignores it.
    s.verify = [&](const LocalExportRecord&, const CancellationToken&, ShareServices::Verified done) {
        done(saved.documents.path() / "anything");
    };
    // A snapshot the store never made, outside the snapshot folders.
    const fs::path outside = saved.documents.path() / "Keep";
    writeFile(outside / "keep.txt", "x");
    s.prepare = [&](const fs::path&, const CancellationToken&) {
        return store::PreparedExportShare{outside / "keep.txt", outside};
    };
    s.setActiveError = [&](const std::string& m) { error = m; };
    s.executor = saved.executor;
    s.temporaryRoot = saved.temporary.path();
    auto flow = VerifiedShareFlow::make(s);
    flow->start(saved.record());
    ASSERT_TRUE(flow->artifact());
    flow->closeShare();
    // rfind with position 0 can match only at the start, so this tests for the prefix and leaves
    // the detail after it free.
    EXPECT_EQ(error.rfind(std::string(share_texts::cleanupFailed), 0), 0u) << error;
    EXPECT_FALSE(flow->temporaryShareDirectory());
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));  // refused: nothing deleted
}

TEST(VerifiedShare, CraftedPathsAreRefused) {
    ScopedTempDirectory root("share-root"), elsewhere("share-else");
    const fs::path snapshots = root.path() / "VerifiedShareSnapshots";
    writeFile(snapshots / "A" / "a.zip", "z");
    writeFile(elsewhere.path() / "B" / "b.txt", "b");
    // By its text this path is a direct child of the snapshot folder, yet it leads to a folder
    // elsewhere. A check of the parent name alone would accept it.
    fs::create_directory_symlink(elsewhere.path() / "B", snapshots / "link");

    // In turn: a climb out through "..", a folder elsewhere, the snapshot parent itself, the
    // symbolic link, "A/.." which is the parent again, the root, and a relative path. Each must
    // throw before anything is deleted.
    for (const fs::path& crafted :
         {snapshots / ".." / ".." / elsewhere.path().filename() / "B", elsewhere.path() / "B", snapshots,
          snapshots / "link", snapshots / "A" / "..", root.path(), fs::path("VerifiedShareSnapshots/A")})
        EXPECT_THROW(removeShareSnapshot(crafted, root.path()), std::runtime_error) << crafted;
    EXPECT_TRUE(fs::exists(elsewhere.path() / "B" / "b.txt"));
    EXPECT_TRUE(fs::exists(snapshots / "A" / "a.zip"));
    // The same root with a proper child succeeds, which shows that the refusals above came from
    // the paths and not from the setup.
    removeShareSnapshot(snapshots / "A", root.path());
    EXPECT_FALSE(fs::exists(snapshots / "A"));

    // A handoff folder goes only through the store, which keeps to "ResearchExports/<ID>".
    ScopedTempDirectory docs("share-store");
    writeFile(elsewhere.path() / "C" / "c.txt", "c");
    LocalExportRecord crafted;
    crafted.id = Uuid::random();
    crafted.assetSchemaVersion = kCommittedExportAssetSchemaVersion;
    for (const std::string& path :
         {std::string("../") + elsewhere.path().filename().string() + "/C", (elsewhere.path() / "C").string(),
          std::string("ResearchExports/../../x")}) {
        crafted.localPath = path;
        // Either an exception or a quiet return is accepted; what counts is that the file outside
        // the store survives each path.
        try {
            store::DurableExportStore(docs.path()).deleteFolder(crafted);
        } catch (const std::exception&) {
        }
        EXPECT_TRUE(fs::exists(elsewhere.path() / "C" / "c.txt")) << path;
    }
}

}  // namespace
}  // namespace nevo::workspacepages
