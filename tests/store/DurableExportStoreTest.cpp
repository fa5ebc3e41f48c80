/*
 * Checks the store that copies finished exports into a folder of their own and later proves that
 * they are unchanged. Each test works in a temporary tree with a base folder and a sibling folder
 * outside it, which shows whether anything crosses the boundary. A record starts with only a path.
 * Saving copies the asset by way of a staging folder, hashes it and returns a record with a new
 * path, schema 2 and an index of digests. Verification, the availability check, deletion and
 * sweeping then work from such records. Much of the testing concerns links, escaping paths,
 * cancellation and leftovers of failed saves.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Files.h"
#include "base/Sha256.h"
#include "store/DurableExportStore.h"
#include "store/IntegrityStorageError.h"
#include "store/StoreTestSupport.h"
#include "support/FileFaults.h"

using namespace nevo;
using namespace nevo::store;
using namespace nevo::store::testing;
namespace fs = std::filesystem;

namespace {

// The failure text of IntegrityStorageError unavailable, or what else happened.
std::string failureOf(const std::function<void()>& action) {
    // The broad handler comes last so that the two typed ones keep their own results. Outcomes
    // other than an unavailable error are put in angle brackets, which keeps them apart from the
    // store's own sentences in a comparison.
    try {
        action();
    } catch (const IntegrityStorageError& e) {
        return e.code() == IntegrityStorageError::Code::unavailable ? e.detail() : "<recoveryRequired>";
    } catch (const CancelledError&) {
        return "<cancelled>";
    } catch (const std::exception& e) {
        return std::string("<other: ") + e.what() + ">";
    }
    return "<none>";
}

// The order of the members matters: the temporary folder must exist before the paths derived from
// it, and root before the store that takes it. GoogleTest builds a new fixture for each test, so
// no files carry over between tests.
struct Exports : ::testing::Test {
    files::ScopedTempDirectory temp{"exports"};
    fs::path root = temp.path() / "Documents";
    fs::path outside = temp.path() / "Outside";
    DurableExportStore store{root};

    void SetUp() override {
        fs::create_directories(root);
        // Tests read this file again, or list its folder, to show that nothing outside the base
        // folder was changed.
        put(outside / "secret.txt", "outside");
    }

    // Without a schema the record is one that has not been made durable, and with 2 it claims to
    // be. The random id gives each record its own export folder, so a test that needs the same
    // folder twice must keep the record.
    static LocalExportRecord record(const std::string& localPath, std::optional<std::int64_t> schema = {}) {
        LocalExportRecord r;
        r.id = Uuid::random();
        r.title = "Export";
        r.exportType = "Research Handoff";
        r.localPath = localPath;
        r.createdAt = Timestamp::fromUnixSeconds(1700000000);
        r.assetSchemaVersion = schema;
        return r;
    }
    // A produced asset folder below the base folder.
    fs::path makeHandoffFolder(const std::string& relative) const {
        const fs::path folder = root / relative;
        // The three files make the index descend into a subfolder and take in a name that starts
        // with a dot.
        put(folder / "readme.txt", "read me");
        put(folder / "figures" / "psd.png", "png bytes");
        put(folder / ".hidden", "hidden");
        return folder;
    }
    std::vector<std::string> exportsFolderNames() const { return namesIn(root / "ResearchExports"); }
};

TEST_F(Exports, RecordPathsAreConfinedToTheBaseFolder) {
    put(root / "Exports" / "a.csv", "a");
    // By its text a path through this link stays below the base folder, so the escape shows only
    // when the link is looked at.
    fs::create_directory_symlink(outside, root / "LinkOut");
    struct Case {
        std::string localPath;
        std::optional<std::int64_t> schema;
        std::string expected;  // a path below the base folder, or the failure
    };
    const std::string rootText = root.string();
    // An absolute path below the base folder is accepted only without a schema, since schema 2
    // wants relative ones. Dot components are refused even where they would stay inside, as in
    // "Exports/./a.csv", and the base folder itself is no asset.
    const std::vector<Case> cases = {
        {"Exports/a.csv", std::nullopt, "Exports/a.csv"},
        {"ResearchExports/X/a.csv", 2, "ResearchExports/X/a.csv"},
        {rootText + "/Exports/a.csv", std::nullopt, "Exports/a.csv"},
        {"../Outside/secret.txt", std::nullopt, std::string(exportfailure::pathEscapes)},
        {"Exports/../../Outside/secret.txt", 2, std::string(exportfailure::pathEscapes)},
        {"Exports/./a.csv", std::nullopt, std::string(exportfailure::pathEscapes)},
        {"", std::nullopt, std::string(exportfailure::pathEscapes)},
        {"LinkOut/secret.txt", std::nullopt, std::string(exportfailure::pathEscapes)},
        {(outside / "secret.txt").string(), std::nullopt, std::string(exportfailure::pathEscapes)},
        {rootText + "/../Outside/secret.txt", std::nullopt, std::string(exportfailure::pathEscapes)},
        {rootText + "/LinkOut/secret.txt", std::nullopt, std::string(exportfailure::pathEscapes)},
        {rootText, std::nullopt, std::string(exportfailure::pathEscapes)},
        {"/etc/passwd", std::nullopt, std::string(exportfailure::pathEscapes)},
        {rootText + "/Exports/a.csv", 2, std::string(exportfailure::absolutePathInSchema2)},
        {"Exports/a.csv", 3, std::string(exportfailure::unsupportedSchema)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localPath);
        LocalExportRecord r = record(c.localPath, c.schema);
        // A space tells a failure sentence from a path, so no expected path in this table may
        // contain one.
        if (c.expected.find(' ') == std::string::npos) {
            // Resolving does not ask whether the asset exists: ResearchExports/X/a.csv was not
            // created.
            EXPECT_EQ(store.resolveAssetURL(r), root / c.expected);
            continue;
        }
        EXPECT_EQ(failureOf([&] { (void)store.resolveAssetURL(r); }), c.expected);
        EXPECT_EQ(failureOf([&] { (void)store.verify(r); }), c.expected);
        // Only records without a schema go on to save here, because for them save would copy from
        // the path.
        if (!c.schema) {
            EXPECT_EQ(failureOf([&] { (void)store.save(r); }), c.expected);
        }
        EXPECT_FALSE(store.isAssetAvailable(r));
    }
    // Nothing outside was touched and no export folder was made.
    EXPECT_EQ(bytesOf(outside / "secret.txt"), "outside");
    EXPECT_TRUE(exportsFolderNames().empty());
}

TEST_F(Exports, SavingAFileCopiesItWithItsDigest) {
    put(root / "Exports" / "abc.csv", "abc");
    const LocalExportRecord pending = record(root.string() + "/Exports/abc.csv");
    LocalExportRecord withReason = pending;
    withReason.availabilityReason = "was missing";
    // The old availability reason must not survive, since the asset has just been found and
    // copied.
    const LocalExportRecord saved = store.save(withReason);

    const std::string id = pending.id.text();
    EXPECT_EQ(saved.localPath, "ResearchExports/" + id + "/abc.csv");
    EXPECT_EQ(saved.assetSchemaVersion, 2);
    // For a single file the index has one entry, keyed by the file name alone.
    EXPECT_EQ(
        saved.integrity,
        (IntegrityIndex{{"abc.csv", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}}));
    EXPECT_FALSE(saved.availabilityReason.has_value());
    // Starting from the pending record and changing just these three fields shows that the save
    // leaves the id, title, type and creation time alone.
    LocalExportRecord expected = pending;
    expected.localPath = saved.localPath;
    expected.assetSchemaVersion = saved.assetSchemaVersion;
    expected.integrity = saved.integrity;
    EXPECT_EQ(saved, expected);

    // The source stays in place, because a save copies and does not move.
    EXPECT_EQ(bytesOf(root / "Exports" / "abc.csv"), "abc");
    EXPECT_EQ(exportsFolderNames(), std::vector<std::string>{id});
    EXPECT_EQ(namesIn(root / "ResearchExports" / id), std::vector<std::string>{"abc.csv"});
    EXPECT_EQ(store.verify(saved), root / saved.localPath);
    EXPECT_TRUE(store.isAssetAvailable(saved));

    // A durable record is only verified.
    EXPECT_EQ(store.save(saved), saved);
    // The new content has the same length as the old, so only the digest can tell them apart.
    put(root / saved.localPath, "abd");
    // Saving a durable record must not index it again, or altered bytes would get a matching
    // digest and the change would be lost.
    EXPECT_EQ(failureOf([&] { (void)store.save(saved); }), exportfailure::checksumDiffers);
    // Availability asks only whether the files are there, so it stays true for altered content.
    // Callers that rely on the content need verify.
    EXPECT_TRUE(store.isAssetAvailable(saved));
}

TEST_F(Exports, SavingAFolderIndexesEveryFileAndVerifiesTheFileSet) {
    makeHandoffFolder("Exports/Handoff");
    const LocalExportRecord pending = record("Exports/Handoff");
    // What an interrupted save left in its staging folder does not mix into the next one.
    put(root / "ResearchExports" / (".staging-" + pending.id.text()) / "Handoff" / "stale.txt", "stale");
    const LocalExportRecord saved = store.save(pending);
    EXPECT_EQ(saved.localPath, "ResearchExports/" + saved.id.text() + "/Handoff");
    ASSERT_TRUE(saved.integrity);
    std::vector<std::string> keys;
    for (const auto& [key, digest] : *saved.integrity) {
        keys.push_back(key);
        // The digests are compared with the source files, so this checks the copy as well as the
        // hashing.
        EXPECT_EQ(digest, Sha256::hex(bytesOf(root / "Exports" / "Handoff" / key)));
    }
    // Keys are paths relative to the asset with forward slashes, and they come out sorted, with
    // the dot file first.
    EXPECT_EQ(keys, (std::vector<std::string>{".hidden", "figures/psd.png", "readme.txt"}));
    EXPECT_EQ(exportsFolderNames(), std::vector<std::string>{saved.id.text()});
    const fs::path asset = root / saved.localPath;
    EXPECT_EQ(store.verify(saved), asset);

    // Each indexed file still matches, but an added file makes the file set differ. Verification
    // therefore compares in both directions, while availability looks only for the indexed files.
    put(asset / "extra.txt", "extra");
    EXPECT_EQ(failureOf([&] { (void)store.verify(saved); }), exportfailure::checksumDiffers);
    EXPECT_TRUE(store.isAssetAvailable(saved));
    fs::remove(asset / "extra.txt");
    // With an indexed file gone both checks fail, and verification reports it as a difference, not
    // as a missing asset.
    fs::remove(asset / "figures" / "psd.png");
    EXPECT_FALSE(store.isAssetAvailable(saved));
    EXPECT_EQ(failureOf([&] { (void)store.verify(saved); }), exportfailure::checksumDiffers);

    // An index key from a document that climbs out of the asset never counts as present.
    LocalExportRecord climbing = saved;
    climbing.integrity = IntegrityIndex{{"../../../Outside/secret.txt", std::string(64, '0')}};
    EXPECT_FALSE(store.isAssetAvailable(climbing));

    // Once the whole asset is gone the failure changes to the one for a missing asset, so that
    // question comes before the comparison with the index.
    fs::remove_all(asset);
    EXPECT_EQ(failureOf([&] { (void)store.verify(saved); }), exportfailure::missingAsset);
    EXPECT_FALSE(store.isAssetAvailable(saved));
}

TEST_F(Exports, FailedSavesLeaveNoStagingFolderAndChangeNothing) {
    // A folder that holds only another folder has no file to index and counts as empty.
    fs::create_directories(root / "Exports" / "Empty" / "sub");
    EXPECT_EQ(failureOf([&] { (void)store.save(record("Exports/Empty")); }), exportfailure::emptyFolder);
    EXPECT_TRUE(exportsFolderNames().empty());

    // This sentence is made from the file name alone, without the folders of its path.
    EXPECT_EQ(failureOf([&] { (void)store.save(record("Exports/gone.csv")); }), "gone.csv is missing");

    const fs::path linked = makeHandoffFolder("Exports/Linked");
    fs::create_symlink(outside / "secret.txt", linked / "figures" / "link.txt");
    EXPECT_EQ(failureOf([&] { (void)store.save(record("Exports/Linked")); }), exportfailure::symbolicLink);
    EXPECT_TRUE(exportsFolderNames().empty());

    // The link stays inside the base folder and is refused all the same, so the rule covers links
    // as such and not only escapes.
    fs::create_directory_symlink(root / "Exports" / "Empty", root / "Exports" / "LinkIn");
    EXPECT_EQ(failureOf([&] { (void)store.save(record("Exports/LinkIn")); }), exportfailure::symbolicLink);
    // With a real file behind the link, the refusal can come only from the link in the middle of
    // the path, not from a missing file.
    put(root / "Exports" / "Empty" / "sub" / "a.txt", "a");
    EXPECT_EQ(failureOf([&] { (void)store.save(record("Exports/LinkIn/sub/a.txt")); }),
              exportfailure::symbolicLink);

    // The token is cancelled before the save begins. The error must reach the caller, no staging
    // folder may stay behind, and the source must keep all its files.
    CancellationSource cancel;
    cancel.cancel();
    makeHandoffFolder("Exports/Handoff");
    EXPECT_EQ(failureOf([&] { (void)store.save(record("Exports/Handoff"), cancel.token()); }), "<cancelled>");
    EXPECT_TRUE(exportsFolderNames().empty());
    EXPECT_EQ(namesIn(root / "Exports" / "Handoff"),
              (std::vector<std::string>{".hidden", "figures", "readme.txt"}));
}

TEST_F(Exports, ALinkedStoreFolderIsRefusedAndNothingOutsideIsWrittenOrSwept) {
    const std::string strayId = Uuid::random().text();
    // The folder has a UUID for its name and no record refers to it, so a sweep that followed the
    // link would delete it.
    put(outside / strayId / "kept.txt", "kept");
    fs::create_directory_symlink(outside, root / "ResearchExports");
    put(root / "Exports" / "a.csv", "a");
    EXPECT_EQ(failureOf([&] { (void)store.save(record("Exports/a.csv")); }), exportfailure::symbolicLink);
    // Saving reports the linked store folder as an error, but sweeping just leaves it alone
    // without throwing.
    store.removeUnreferencedFolders({});
    EXPECT_EQ(namesIn(outside), (std::vector<std::string>{strayId, "secret.txt"}));
    EXPECT_EQ(bytesOf(outside / strayId / "kept.txt"), "kept");
}

TEST_F(Exports, ALinkedExportFolderFailsVerification) {
    put(root / "Exports" / "a.csv", "a");
    const LocalExportRecord saved = store.save(record("Exports/a.csv"));
    const fs::path folder = root / "ResearchExports" / saved.id.text();
    // The content behind the new link is the very copy that was saved, so its digests would still
    // match. Verification has to refuse the link itself.
    fs::rename(folder, root / "Moved");
    fs::create_directory_symlink(root / "Moved", folder);
    EXPECT_EQ(failureOf([&] { (void)store.verify(saved); }), exportfailure::symbolicLink);
    EXPECT_FALSE(store.isAssetAvailable(saved));
    // Deletion must not reach through the link, or it would remove files from a folder that the
    // store does not own.
    store.deleteFolder(saved);
    EXPECT_EQ(bytesOf(root / "Moved" / "a.csv"), "a");

    // A linked asset of a folder export, and a link added inside one.
    makeHandoffFolder("Exports/Handoff");
    const LocalExportRecord handoff = store.save(record("Exports/Handoff"));
    const fs::path asset = root / handoff.localPath;
    fs::create_symlink(outside / "secret.txt", asset / "figures" / "more.png");
    EXPECT_EQ(failureOf([&] { (void)store.verify(handoff); }), exportfailure::symbolicLink);
    // Removing the link is enough to verify again, as the indexed files were not touched.
    fs::remove(asset / "figures" / "more.png");
    EXPECT_EQ(store.verify(handoff), asset);
    // Here the asset inside the export folder is the link, one level deeper than in the case
    // above.
    fs::rename(asset, root / "MovedHandoff");
    fs::create_directory_symlink(root / "MovedHandoff", asset);
    EXPECT_EQ(failureOf([&] { (void)store.verify(handoff); }), exportfailure::symbolicLink);
}

TEST_F(Exports, AProducedAssetIsSavedFromWhereItsProducerWroteIt) {
    const fs::path produced = outside / "Produced";
    put(produced / "readme.txt", "read me");
    put(produced / "figures" / "psd.png", "png");
    // The record points outside the base folder, which save refuses. saveProduced takes the source
    // as an argument of its own, and the copy keeps the name of the produced folder.
    const LocalExportRecord pending = record(produced.string());
    EXPECT_EQ(failureOf([&] { (void)store.save(pending); }), exportfailure::pathEscapes);
    const LocalExportRecord saved = store.saveProduced(pending, produced);
    EXPECT_EQ(saved.localPath, "ResearchExports/" + pending.id.text() + "/Produced");
    EXPECT_EQ(saved.integrity->size(), 2u);
    EXPECT_EQ(store.verify(saved), root / saved.localPath);
    EXPECT_EQ(bytesOf(produced / "readme.txt"), "read me");

    fs::create_directory_symlink(produced, outside / "LinkToProduced");
    // The records carry an empty path, which save would refuse as an escape. Here the failure
    // concerns the source argument instead, and links are refused there too.
    EXPECT_EQ(failureOf([&] { (void)store.saveProduced(record(""), outside / "LinkToProduced"); }),
              exportfailure::symbolicLink);
    EXPECT_EQ(failureOf([&] { (void)store.saveProduced(record(""), outside / "nothing.csv"); }),
              "nothing.csv is missing");
    // Only the successful save has a folder; the two refused ones left nothing behind.
    EXPECT_EQ(exportsFolderNames(), std::vector<std::string>{pending.id.text()});
}

// A save outlives a power loss: the copied files and every folder of the copy are flushed, and
// so is ResearchExports/ once the finished copy is renamed into it. A folder that cannot be
// flushed fails the save.
TEST_F(Exports, ASaveFlushesItsFoldersAndTheStoreFolder) {
    makeHandoffFolder("Produced/Handoff");
    const LocalExportRecord pending = record("Produced/Handoff");
    nevo::testing::SyncProbe probe;
    LocalExportRecord saved;
    {
        // The replaced system calls hold only inside this block, so the checks after it run with
        // the real ones again.
        const files::testing::ScopedSystemCalls injected(probe.calls());
        saved = store.save(pending);
    }
    const fs::path final = root / "ResearchExports" / pending.id.text();
    EXPECT_TRUE(probe.synced(root / "ResearchExports"));
    EXPECT_TRUE(probe.synced(final / "Handoff"));
    EXPECT_TRUE(probe.synced(final / "Handoff" / "figures"));
    EXPECT_EQ(saved.localPath, "ResearchExports/" + pending.id.text() + "/Handoff");

    // From here on the probe makes the flushing of folders fail. The next record has a new id, so
    // its save cannot simply reuse the first copy.
    probe.failFolders = true;
    const LocalExportRecord again = record("Produced/Handoff");
    {
        const files::testing::ScopedSystemCalls injected(probe.calls());
        // A failed flush reaches the caller as a file error and not as one of the store's own
        // failures, so code that catches only IntegrityStorageError would miss it.
        EXPECT_THROW(store.save(again), files::FileError);
    }
    // The failed save must also clear away its staging folder.
    EXPECT_FALSE(fs::exists(root / "ResearchExports" / (".staging-" + again.id.text())));
}

// A folder the walk cannot open (here for want of file descriptors, as the process may run out
// of them) does not stop the index: the files it can reach are indexed, so a verification reports
// a differing file set rather than a file-system error.
TEST_F(Exports, TheIndexGoesOnPastAFolderItCannotOpen) {
    const fs::path folder = makeHandoffFolder("Produced/Deep");
    fs::path deep = folder;
    // Twelve nested folders are more than the walk can hold open under the limit set below.
    for (int i = 0; i < 12; ++i) deep /= "level";
    put(deep / "deep.txt", "out of reach");

    // dup returns the lowest free descriptor number, so the limit can be set relative to what the
    // test process already has open.
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    rlimit few = limit;
    // The limit is one above the highest number allowed, so at most four more descriptors can be
    // opened. Only the soft limit changes, which lets the process raise it again afterwards.
    few.rlim_cur = static_cast<rlim_t>(lowestFree) + 4;  // room for a few folders and a file
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    std::string failure;
    IntegrityIndex index;
    // An exception is caught and kept as text, because leaving the test here would keep the low
    // limit for all tests that follow.
    try {
        index = DurableExportStore::integrityIndex(folder);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The limit is restored before the results are checked, so that the checks and the removal of
    // the temporary folder can open files again.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);

    EXPECT_EQ(failure, "");
    EXPECT_TRUE(index.contains("readme.txt"));
    EXPECT_TRUE(index.contains("figures/psd.png"));
    EXPECT_FALSE(index.contains(deep.lexically_relative(folder).generic_string() + "/deep.txt"));
}

TEST_F(Exports, AnEarlierSaveWithTheSameIdIsReusedOnlyWithTheSameContent) {
    put(root / "Exports" / "a.csv", "same");
    const LocalExportRecord pending = record("Exports/a.csv");
    const fs::path earlier = root / "ResearchExports" / pending.id.text() / "a.csv";
    // The file is placed by hand just where the save would put its copy, as if an earlier save had
    // finished but its record had been lost.
    put(earlier, "same");
    const auto before = fs::last_write_time(earlier);
    const LocalExportRecord saved = store.save(pending);
    EXPECT_EQ(saved.assetSchemaVersion, 2);
    // An unchanged time of writing shows that the earlier copy was kept and not written again.
    EXPECT_EQ(fs::last_write_time(earlier), before);

    // With other content under the same id the save refuses and leaves the earlier file as it is,
    // since another record may depend on it. No staging folder stays behind either.
    put(earlier, "different");
    EXPECT_EQ(failureOf([&] { (void)store.save(pending); }), exportfailure::earlierSaveDiffers);
    EXPECT_EQ(bytesOf(earlier), "different");
    EXPECT_EQ(exportsFolderNames(), std::vector<std::string>{pending.id.text()});
}

TEST_F(Exports, RecordsWithoutAnIndex) {
    put(root / "Old" / "report.pdf", "pdf");
    const LocalExportRecord legacy = record("Old/report.pdf");
    // Without a schema there are no digests to compare, so the presence of the file is all that
    // either check can ask for.
    EXPECT_TRUE(store.isAssetAvailable(legacy));
    EXPECT_EQ(store.verify(legacy), root / "Old" / "report.pdf");

    // The same file under schema 2 fails both checks, because a durable record without an index
    // cannot show that its content is unchanged.
    LocalExportRecord durable = record("Old/report.pdf", 2);
    EXPECT_FALSE(store.isAssetAvailable(durable));
    EXPECT_EQ(failureOf([&] { (void)store.verify(durable); }), exportfailure::missingIndex);
}

TEST_F(Exports, DeletingAFolderRemovesOnlyTheRecordsOwnFolder) {
    put(root / "Exports" / "a.csv", "a");
    const LocalExportRecord saved = store.save(record("Exports/a.csv"));
    store.deleteFolder(saved);
    EXPECT_TRUE(exportsFolderNames().empty());
    store.deleteFolder(saved);  // already gone

    put(root / "Other" / "Folder" / "b.csv", "b");
    // The record is durable, but its path is not below ResearchExports and the folder does not
    // bear its id, so nothing may be removed.
    store.deleteFolder(record("Other/Folder/b.csv", 2));
    store.deleteFolder(record("Other/Folder/b.csv"));
    LocalExportRecord elsewhere = record("Other/Folder/b.csv", 2);
    fs::rename(root / "Other" / "Folder", root / "Other" / elsewhere.id.text());
    elsewhere.localPath = "Other/" + elsewhere.id.text() + "/b.csv";
    store.deleteFolder(record(elsewhere.localPath));  // not durable: left alone
    EXPECT_EQ(bytesOf(root / "Other" / elsewhere.id.text() / "b.csv"), "b");
}

TEST_F(Exports, SweepingRemovesOnlyUnreferencedUuidFolders) {
    const fs::path exports = root / "ResearchExports";
    const LocalExportRecord kept = record("", 2);
    const std::string keptId = kept.id.text();
    LocalExportRecord keptRecord = kept;
    // The doubled slash must not hide the reference, so the path has to be compared by its
    // components and not as plain text.
    keptRecord.localPath = "ResearchExports//" + keptId + "/a.csv";
    const std::string strayId = Uuid::random().text();
    std::string lowerKept = keptId;
    // The sweep compares folder names with their case, so the lower-case twin of the kept id
    // counts as unreferenced. The test needs a file system that can hold both names side by side.
    for (char& c : lowerKept) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string legacyId = Uuid::random().text();
    for (const std::string& name : {keptId, strayId, lowerKept, legacyId, std::string(".staging-") + strayId,
                                    std::string("notes"), std::string("ABC")})
        put(exports / name / "a.csv", "a");
    // A record without a schema does not protect a folder, even when its path leads into it, so
    // the folder named legacyId goes too. The staging folder, "notes" and "ABC" stay because their
    // names are not UUIDs.
    store.removeUnreferencedFolders({keptRecord, record("ResearchExports/" + legacyId + "/a.csv")});
    std::vector<std::string> expected = {".staging-" + strayId, "ABC", keptId, "notes"};
    // Sorting is needed because the place of the kept id among the other names depends on its
    // random digits.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(exports), expected);

    fs::remove_all(exports);
    // Sweeping without a store folder does nothing and must not create one.
    store.removeUnreferencedFolders({});
    EXPECT_FALSE(fs::exists(exports));
}

TEST_F(Exports, CopiesAndHashesWorkInChunksAndStopWhenCancelled) {
    // Two full chunks and a remainder cover both the step from one chunk to the next and a short
    // last read.
    std::string big(2 * kExportChunkBytes + 12345, '\0');
    // The pattern repeats after 251 bytes, so a lost or displaced piece changes the content unless
    // it is shifted by a multiple of that.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) % 251);
    put(root / "big.bin", big);
    EXPECT_EQ(sha256FileHex(root / "big.bin"), Sha256::hex(big));
    // copyTree also takes a single file, and it makes the missing folder "copy" on the way.
    DurableExportStore::copyTree(root / "big.bin", root / "copy" / "big.bin");
    EXPECT_EQ(bytesOf(root / "copy" / "big.bin"), big);

    CancellationSource cancel;
    cancel.cancel();
    EXPECT_THROW((void)sha256FileHex(root / "big.bin", cancel.token()), CancelledError);
    EXPECT_THROW(DurableExportStore::copyTree(root / "big.bin", root / "again.bin", cancel.token()),
                 CancelledError);
    // A cancelled copy must not leave a partial file that could be taken for a finished one.
    EXPECT_FALSE(fs::exists(root / "again.bin"));
    // A missing source is reported here as the standard library's file-system error, not as an
    // export failure.
    EXPECT_THROW((void)sha256FileHex(root / "nothing.bin"), fs::filesystem_error);
}

}  // namespace
