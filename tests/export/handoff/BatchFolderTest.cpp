/*
 * Covers the batch folder on disk and the items that describe its content. A folder is created
 * under a fresh name, files are written into it, and the checksum entries are then gathered from
 * what is there and stored as an index in the root. Items are built from window definitions and
 * later matched back to them. The index leaves itself out, so writing it does not change the
 * entries it lists.
 */
#include "export/handoff/BatchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "base/Sha256.h"
#include "base/json/Json.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/handoff/HandoffIntegrity.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;

TEST(BatchFolder, NewFoldersDifferEvenWithinOneMillisecond) {
    const fs::path a = makeBatchFolder("ultimate-research-handoff-package");
    const fs::path b = makeBatchFolder("ultimate-research-handoff-package");
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.filename().string().starts_with("DUVEvozezur-ultimate-research-handoff-package-"));
    // A colon is not allowed in Windows file names, so a time in the name must not bring one in.
    EXPECT_EQ(a.filename().string().find(':'), std::string::npos);
    EXPECT_TRUE(fs::is_empty(a));
    // These folders are not inside a ScopedTempDirectory, so the test removes them itself.
    fs::remove_all(a);
    fs::remove_all(b);
}

// The listing skips hidden entries at any depth and links, orders by relative path, and leaves
// out only the root's own index.
TEST(BatchFolder, ChecksumEntriesCoverEveryVisibleFileButTheIndexItself) {
    const files::ScopedTempDirectory dir("batch");
    const fs::path root = dir.path();
    for (const char* folder : {"bundles/a/metadata", "bundles/b", "bundles/.partial-1234", "scripts"})
        fs::create_directories(root / folder);
    // Two files share the index's name: the one in the root is left out and the one under
    // bundles/a/metadata is kept, so the exclusion goes by relative path and not by file name.
    const std::vector<std::pair<std::string, std::string>> written = {
        {"README.md", "readme"},
        {"batch-manifest.json", "{}"},
        {"batch-checksums.json", "old index"},
        {"bundles/a/metadata/batch-checksums.json", "child file of that name"},
        {"bundles/a/z.txt", "z"},
        {"bundles/b/a.txt", "a"},
        {"bundles/.partial-1234/x.txt", "staging"},
        {"bundles/a/.DS_Store", "hidden"},
        {"scripts/verify_checksums.py", "print()"},
    };
    for (const auto& [path, content] : written) files::writeAtomically(root / path, content);
    // The link's target is a visible file; following the link would list the same content twice.
    fs::create_symlink(root / "README.md", root / "link.md");
    const std::vector<ResearchHandoffChecksumEntry> entries = batchChecksumEntries(root);
    std::vector<std::string> paths;
    for (const auto& e : entries) paths.push_back(e.path);
    // Capitals sort before lower case, which puts README.md first, and "batch-" comes before
    // "bundles".
    EXPECT_EQ(paths, (std::vector<std::string>{"README.md", "batch-manifest.json",
                                               "bundles/a/metadata/batch-checksums.json", "bundles/a/z.txt",
                                               "bundles/b/a.txt", "scripts/verify_checksums.py"}));
    EXPECT_EQ(entries[0].sha256, Sha256::hex("readme"));
    EXPECT_EQ(entries[0].byteCount, 6);
    writeBatchChecksumIndex(root);
    const auto index = json::decode<ResearchHandoffChecksumIndex>(
        json::parse(*files::readWholeFile(root / "batch-checksums.json")));
    // The entries were taken while the old index was still in place, and they match the new one
    // because neither listing includes the index.
    EXPECT_EQ(index.files, entries);
    EXPECT_EQ(index.note, kBatchChecksumNote);
    // A missing folder gives an empty list, not an exception.
    EXPECT_TRUE(batchFileURLs(root / "missing").empty());
}

// The status comes from the argument, so a blocked window can yield a generated item, while
// warnings, run name and channel indexes are copied from the window. Each call draws a new item
// id, so an item cannot be matched to its window by that id.
TEST(BatchFolder, ItemsFromWindowsAndTheirGeneratedChildren) {
    BatchHandoffWindowDefinition window;
    window.recordingId = Uuid::random();
    window.recordingAnonymizedId = "QVR-1";
    window.windowId = "w1";
    window.status = BatchHandoffItemStatus::blocked;
    window.warnings = {"short"};
    window.preprocessingRunName = "run";
    window.selectedChannelIndexes = std::vector<std::int64_t>{2};
    const BatchResearchHandoffItem item = batchItem(window, BatchHandoffItemStatus::generated);
    EXPECT_EQ(item.status, BatchHandoffItemStatus::generated);
    EXPECT_EQ(item.warnings, window.warnings);
    EXPECT_EQ(item.preprocessingRunName, "run");
    EXPECT_EQ(item.selectedChannelIndexes, window.selectedChannelIndexes);
    EXPECT_NE(item.id, batchItem(window, BatchHandoffItemStatus::generated).id);
    EXPECT_TRUE(isGeneratedItem(item, window));
    // The same window with a failed status is refused: matching the window is not enough.
    EXPECT_FALSE(isGeneratedItem(batchItem(window, BatchHandoffItemStatus::failed), window));
    EXPECT_EQ(itemWarningLine("short", item), "QVR-1/w1: short");
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
