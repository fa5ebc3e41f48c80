/*
 * Exercises the file hashing, relative path, folder copy and verification helpers of a handoff
 * against real files in temporary folders. The last test generates one intact handoff, copies it
 * afresh for each case, damages the copy in one way and expects verifyHandoffIntegrity to return
 * false. Several cases bring the checksum index back in line after the edit, so that the digest
 * still matches and a different rule has to refuse the folder.
 */
#include "export/handoff/HandoffIntegrity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/Files.h"
#include "base/Sha256.h"
#include "export/handoff/HandoffFixture.h"
#include "export/handoff/ResearchHandoff.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;

// The sizes sit around the block boundary: nothing at all, exactly one block, one byte into a
// second block, and a third block that ends 7 bytes short.
TEST(HandoffHashing, StreamsIn1MiBBlocksAndMatchesAOneShotDigest) {
    const files::ScopedTempDirectory dir("hash");
    for (const std::size_t size :
         {std::size_t{0}, kHashBlockBytes, kHashBlockBytes + 1, 3 * kHashBlockBytes - 7}) {
        std::string bytes(size, '\0');
        // The values start 7, 38, 69 and wrap at 256. As 31 is odd they pass through all byte
        // values, including zero and line ends, so a read that stops at or translates those would
        // change the digest or the count.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + 7);
        const fs::path file = dir.path() / ("f" + std::to_string(size));
        files::writeAtomically(file, bytes);
        EXPECT_EQ(sha256HexOfFile(file), Sha256::hex(bytes)) << size;
        EXPECT_EQ(fileByteCount(file), static_cast<std::int64_t>(size));
    }
    // A literal digest for the empty file, written by the first pass of the loop. It does not
    // depend on Sha256, which the loop above uses as its reference.
    EXPECT_EQ(sha256HexOfFile(dir.path() / "f0"),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    CancellationSource cancelled;
    cancelled.cancel();
    // Even a file with no data to read has to notice a token that was cancelled beforehand.
    EXPECT_THROW((void)sha256HexOfFile(dir.path() / "f0", cancelled.token()), CancelledError);
    EXPECT_THROW((void)sha256HexOfFile(dir.path() / "missing"), files::FileError);
    EXPECT_THROW((void)fileByteCount(dir.path() / "missing"), files::FileError);
}

TEST(HandoffPaths, RelativeToTheRootWithTheSlashIncluded) {
    EXPECT_EQ(relativeBundlePath("/t/bundle/metadata/events.tsv", "/t/bundle"), "metadata/events.tsv");
    // Dot segments are resolved and a trailing slash on the root makes no difference. These paths
    // need not exist on disk.
    EXPECT_EQ(relativeBundlePath("/t/bundle/./metadata/../README.md", "/t/bundle/"), "README.md");
    // "/t/bundle2" begins with the text "/t/bundle" but lies outside it. Matching with the slash
    // included rejects that prefix, and the result falls back to the bare file name.
    EXPECT_EQ(relativeBundlePath("/t/bundle2/metadata/events.tsv", "/t/bundle"), "events.tsv");
}

TEST(HandoffCopy, ReplacesAFolderEntirely) {
    const files::ScopedTempDirectory dir("copy");
    fs::create_directories(dir.path() / "src/a");
    files::writeAtomically(dir.path() / "src/a/x.txt", "new");
    fs::create_directories(dir.path() / "dst/old");
    files::writeAtomically(dir.path() / "dst/old/y.txt", "old");
    // The old subfolder has to disappear: the destination is replaced, not merged with the source.
    copyItemReplacing(dir.path() / "src", dir.path() / "dst");
    EXPECT_FALSE(fs::exists(dir.path() / "dst/old"));
    EXPECT_EQ(*files::readWholeFile(dir.path() / "dst/a/x.txt"), "new");
    // A destination that does not exist yet is accepted too.
    copyItemReplacing(dir.path() / "src", dir.path() / "fresh");
    EXPECT_TRUE(fs::exists(dir.path() / "fresh/a/x.txt"));
}

// A generated handoff, then one change each: every change makes the verification fail.
TEST(HandoffVerification, RefusesEveryDamagedOrTamperedFolder) {
    const fs::path made = generateResearchHandoff(
                              testing::handoffRecording(), testing::handoffWindow(),
                              [] {
                                  ResearchHandoffInputs i;
                                  i.options.includePSDAnalysis = false;
                                  return i;
                              }(),
                              {}, HandoffFileWriters{})
                              .url;
    // The untouched handoff must pass first, otherwise the failures expected below would prove
    // nothing.
    ASSERT_TRUE(verifyHandoffIntegrity(made));
    const files::ScopedTempDirectory dir("verify");
    // Rewrites the whole file but leaves the checksum index alone, so an edited manifest no longer
    // matches its recorded digest unless the case updates the index itself.
    const auto editJSON = [](const fs::path& file, const std::function<void(json::Json&)>& edit) {
        json::Json value = json::parse(*files::readWholeFile(file));
        edit(value);
        files::writeAtomically(file, json::serialize(value));
    };
    const auto editIndex = [&](const fs::path& root, const std::function<void(json::Json&)>& edit) {
        editJSON(root / "metadata/checksums.json", edit);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"one byte of the CSV",
         [](const fs::path& r) {
             // Picks a character that is sure to differ: '1' becomes '2', anything else becomes
             // '1'. The length stays the same, so the byte count cannot give the change away; the
             // digest must.
             std::string csv = *files::readWholeFile(r / "signals/selected-window-long.csv");
             csv[csv.size() / 2] = csv[csv.size() / 2] == '1' ? '2' : '1';
             files::writeAtomically(r / "signals/selected-window-long.csv", csv);
         }},
        {"manifest edited after the index",
         [&](const fs::path& r) {
             editJSON(r / "metadata/manifest.json", [](json::Json& m) { m["appVersion"] = "9"; });
         }},
        {"leading slash",
         [&](const fs::path& r) {
             editIndex(r, [](json::Json& i) { i["files"][0]["path"] = "/README.md"; });
         }},
        {"backslash",
         [&](const fs::path& r) {
             editIndex(r, [](json::Json& i) { i["files"][0]["path"] = "x\\README.md"; });
         }},
        {"dot-dot in the middle",
         [&](const fs::path& r) {
             // This path still resolves to README.md inside the folder, so the case is about the
             // form of the path and not about leaving the root.
             editIndex(r, [](json::Json& i) { i["files"][0]["path"] = "metadata/../README.md"; });
         }},
        {"listed twice",
         [&](const fs::path& r) {
             // The repeated entry is a true copy with a matching digest and size, so the
             // repetition is the only thing wrong.
             editIndex(r, [](json::Json& i) { i["files"].push_back(i["files"][0]); });
         }},
        {"upper-case digest",
         [&](const fs::path& r) {
             // The digest keeps its value as a hex number, so the comparison has to insist on
             // lower case.
             editIndex(r, [](json::Json& i) {
                 std::string d = i["files"][0]["sha256"];
                 for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                 i["files"][0]["sha256"] = d;
             });
         }},
        {"empty index",
         [&](const fs::path& r) { editIndex(r, [](json::Json& i) { i["files"] = json::Json::array(); }); }},
        {"index lacks a manifest file",
         [&](const fs::path& r) {
             // The entries that remain still match their files, so the gap shows only when the
             // index is compared with the manifest.
             editIndex(r, [](json::Json& i) { i["files"].erase(i["files"].begin()); });
         }},
        {"manifest lists a path twice",
         [&](const fs::path& r) {
             editJSON(r / "metadata/manifest.json",
                      [](json::Json& m) { m["files"].push_back(m["files"][0]); });
             // keep the index consistent with the edited manifest so only the repeat is wrong
             const ResearchHandoffChecksumEntry e = checksumEntry("metadata/manifest.json", r);
             editIndex(r, [&](json::Json& i) {
                 for (json::Json& f : i["files"])
                     if (f["path"] == "metadata/manifest.json") f = json::encode(e);
             });
         }},
        {"legacy schema",
         [&](const fs::path& r) {
             editJSON(r / "metadata/manifest.json", [](json::Json& m) { m["schemaVersion"] = "1.0"; });
             // Computed after the edit, because it reads the manifest from disk. With the index
             // brought up to date, the schema version is all that is left to refuse.
             const ResearchHandoffChecksumEntry e = checksumEntry("metadata/manifest.json", r);
             editIndex(r, [&](json::Json& i) {
                 for (json::Json& f : i["files"])
                     if (f["path"] == "metadata/manifest.json") f = json::encode(e);
             });
         }},
        {"a listed file replaced by a link outside",
         [&](const fs::path& r) {
             // The link leads to identical bytes, so size and digest still agree and only the link
             // itself is wrong. The target lies beside the root, inside the temporary folder.
             // README.md has to be removed first, since a symlink cannot be created over an
             // existing name.
             files::writeAtomically(r.parent_path() / "outside.txt", *files::readWholeFile(r / "README.md"));
             fs::remove(r / "README.md");
             fs::create_symlink(r.parent_path() / "outside.txt", r / "README.md");
         }},
        {"no index", [](const fs::path& r) { fs::remove(r / "metadata/checksums.json"); }},
    };
    for (const Case& c : cases) {
        // The same path is used for all cases, so the previous copy is cleared first and damage
        // does not add up from case to case.
        const fs::path root = dir.path() / "h";
        fs::remove_all(root);
        fs::copy(made, root, fs::copy_options::recursive);
        // Confirms that copying alone breaks nothing, so a failure after the damage is due to the
        // damage.
        ASSERT_TRUE(verifyHandoffIntegrity(root));
        c.damage(root);
        EXPECT_FALSE(verifyHandoffIntegrity(root)) << c.name;
    }
    fs::remove_all(made);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
