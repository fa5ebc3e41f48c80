/*
 * Checks when an exported handoff folder counts as available for a recording. The tests build real
 * folder trees in a scoped temporary directory, point a HandoffExportFacts record at them and ask
 * isAvailableHandoffBundle. The export type text picks the rule: a single bundle needs
 * metadata/manifest.json, a batch package needs a batch-manifest.json whose items qualify for the
 * recording. The answer follows the disk at the time of the call, so a test can rewrite a manifest
 * and ask again with the same record.
 */
#include "store/HandoffAvailability.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/Files.h"
#include "base/json/Json.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
using json::Json;

// The parent folders come first because ofstream does not create them. Opening truncates, so a
// second write to the same path replaces the old content, which the case loop below relies on.
void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A false flag leaves the key out altogether instead of writing null. The path depends on the
// status alone, so two generated items share "bundles/generated".
Json item(const Uuid& recording, std::string status, bool path = true, bool checksum = true) {
    Json j = {{"recordingId", recording.text()}, {"status", status}, {"windowId", "w"}};
    if (path) j["bundleRelativePath"] = "bundles/" + status;
    if (checksum) j["checksum"] = std::string(64, 'a');
    return j;
}

// Starting from an explicit array gives manifest({}) an empty "items" list, so that case tests a
// list without entries and not a missing key.
std::string manifest(std::vector<Json> items) {
    Json m = {{"createdAt", "2026-01-02T03:04:05Z"}, {"items", Json::array()}};
    for (auto& i : items) m["items"].push_back(std::move(i));
    return m.dump();
}

// The match is exact and case-sensitive: "Research Handoff Package" is made of accepted words and
// still is no handoff.
TEST(HandoffAvailabilityTest, ExportTypes) {
    EXPECT_EQ(handoffExportKind("Research Handoff"), HandoffExportKind::singleBundle);
    EXPECT_EQ(handoffExportKind("Research Handoff Bundle"), HandoffExportKind::singleBundle);
    EXPECT_EQ(handoffExportKind("Ultimate Research Handoff Package"), HandoffExportKind::batchPackage);
    EXPECT_EQ(handoffExportKind("Research Handoff Package"), HandoffExportKind::notHandoff);
    EXPECT_EQ(handoffExportKind("research handoff"), HandoffExportKind::notHandoff);
}

TEST(HandoffAvailabilityTest, SingleBundleNeedsItsManifest) {
    files::ScopedTempDirectory root("handoff-test");
    const fs::path bundle = root.path() / "bundle";
    fs::create_directories(bundle / "metadata");
    HandoffExportFacts record{"Research Handoff Bundle", false, Uuid::random(), true, bundle};
    // The metadata folder already exists, so the missing manifest.json is the one thing that
    // separates this refusal from the acceptance below.
    EXPECT_FALSE(isAvailableHandoffBundle(record));

    // An empty JSON object is enough here; no field of a single bundle's manifest is required.
    writeFile(bundle / "metadata" / "manifest.json", "{}");
    EXPECT_TRUE(isAvailableHandoffBundle(record));

    auto variant = record;
    variant.exportType = "Research Handoff";
    EXPECT_TRUE(isAvailableHandoffBundle(variant));
    // Each variant starts again from the accepted record, so a refusal can be traced to the fact
    // just changed.
    variant = record;
    variant.hasAvailabilityReason = true;  // even with a complete folder
    EXPECT_FALSE(isAvailableHandoffBundle(variant));
    variant = record;
    variant.isAssetAvailable = false;
    EXPECT_FALSE(isAvailableHandoffBundle(variant));
    variant = record;
    variant.resolvedFolder.reset();
    EXPECT_FALSE(isAvailableHandoffBundle(variant));
    variant = record;
    variant.exportType = "Research Handoff Package";
    // A batch manifest that would satisfy a package is put in place, so the refusal must come from
    // the export type and not from an absent file.
    writeFile(bundle / "batch-manifest.json", manifest({item(*record.recordingId, "generated")}));
    EXPECT_FALSE(isAvailableHandoffBundle(variant));
}

TEST(HandoffAvailabilityTest, ManifestLinkedFromOutsideDoesNotCount) {
    files::ScopedTempDirectory root("handoff-test");
    const fs::path bundle = root.path() / "bundle";
    writeFile(root.path() / "elsewhere" / "manifest.json", "{}");
    fs::create_directories(bundle);
    // The link replaces the metadata folder, not the manifest itself. A plain existence check
    // would follow it and find the file.
    fs::create_directory_symlink(root.path() / "elsewhere", bundle / "metadata");
    EXPECT_FALSE(isAvailableHandoffBundle({"Research Handoff", false, Uuid::random(), true, bundle}));
}

TEST(HandoffAvailabilityTest, BatchPackageNeedsEveryItemOfTheRecordingGenerated) {
    files::ScopedTempDirectory root("handoff-test");
    const fs::path package = root.path() / "package";
    const Uuid mine = Uuid::random();
    const Uuid other = Uuid::random();
    const HandoffExportFacts record{"Ultimate Research Handoff Package", false, mine, true, package};

    struct Case {
        const char* name;
        std::string manifest;
        bool available;
    };
    // Another recording's "failed" item does no harm, but its unknown status "done" spoils the
    // whole manifest, even though the item for this recording is complete.
    const std::vector<Case> cases = {
        {"one generated, one skipped", manifest({item(mine, "generated"), item(mine, "skipped")}), false},
        {"both generated",
         manifest({item(mine, "generated"), item(mine, "generated"), item(other, "failed")}), true},
        {"no item for the recording", manifest({item(other, "generated")}), false},
        {"no items at all", manifest({}), false},
        {"generated without checksum", manifest({item(mine, "generated", true, false)}), false},
        {"generated without path", manifest({item(mine, "generated", false, true)}), false},
        {"unknown status", manifest({item(mine, "generated"), item(other, "done")}), false},
        {"not JSON", "{\"items\": [", false},
        {"bad date", R"({"createdAt": "yesterday", "items": []})", false},
    };
    for (const Case& c : cases) {
        writeFile(package / "batch-manifest.json", c.manifest);
        EXPECT_EQ(isAvailableHandoffBundle(record), c.available) << c.name;
    }

    // A good manifest goes back first, so the next refusal is due to the missing recording id and
    // the last one to the removed file.
    writeFile(package / "batch-manifest.json", manifest({item(mine, "generated")}));
    EXPECT_TRUE(isAvailableHandoffBundle(record));
    auto withoutRecording = record;
    withoutRecording.recordingId.reset();
    EXPECT_FALSE(isAvailableHandoffBundle(withoutRecording));
    fs::remove(package / "batch-manifest.json");
    EXPECT_FALSE(isAvailableHandoffBundle(record));
}

}  // namespace
}  // namespace nevo
