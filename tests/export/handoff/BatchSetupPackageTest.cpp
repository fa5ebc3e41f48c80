/*
 * Generates batch handoff packages as real folders on disk and checks them by reading the written
 * files back. Small builders make windows and preflight issues, the tests hand these to
 * generateBatchHandoffPackage, and folderNames and readManifest look at the folder that the
 * returned artifact points to. One test supplies a finished check whose findings have to be mapped
 * onto the windows; the other passes none, so the generator has to run its own. A test removes its
 * generated folder once it has finished reading it.
 */
#include "export/handoff/BatchSetupPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/Files.h"
#include "base/json/Json.h"
#include "export/engine/JsonExportRecords.h"
#include "model/research/ResearchHandoffRecords.h"
#include "support/RecordingFixture.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;
using nevo::testing::fixedId;
using nevo::testing::minimalRecording;

// The id passed in needs to be unique only within one recording: the first test uses "w1" and "w2"
// for both of its recordings, so a window is told apart by recording and window id together.
BatchHandoffWindowDefinition window(const Recording& r, std::string id, BatchHandoffItemStatus status,
                                    double start = 0) {
    BatchHandoffWindowDefinition w;
    w.id = Uuid::random();
    w.recordingId = r.id;
    w.recordingAnonymizedId = r.anonymizedRecordingId;
    w.windowId = std::move(id);
    // Copied from the member, since the parameter was moved from on the line above and its content
    // can no longer be relied on.
    w.windowLabel = w.windowId;
    w.startSeconds = start;
    w.durationSeconds = 2;
    w.status = status;
    return w;
}

// Leaving out the recording or the window id widens or breaks the scope of the finding, which is
// how the tests steer the windows it reaches.
BatchHandoffPreflightIssue issue(BatchHandoffIssueSeverity severity, std::optional<Uuid> recording,
                                 std::optional<std::string> windowId, std::string message) {
    return {Uuid::random(), severity, std::move(recording), std::move(windowId), std::move(message)};
}

// A set, because directory iteration has no fixed order. Comparing it with kFiles therefore
// catches a missing file as well as an extra one.
std::set<std::string> folderNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Decoding from disk makes the assertions cover the JSON round trip too. The manifest file has to
// exist, as the read result is dereferenced directly.
BatchResearchHandoffManifest readManifest(const fs::path& folder) {
    return json::decode<BatchResearchHandoffManifest>(
        json::parse(*files::readWholeFile(folder / "batch-manifest.json")));
}

const std::set<std::string> kFiles = {"batch-manifest.json", "recordings.tsv", "windows.tsv",
                                      "parameters.json", "warnings.txt"};

// Statuses from the saved check: a batch-wide warning concerns every window, a blocking finding of
// one window blocks only that window, and a skipped window stays skipped and is counted apart.
TEST(BatchSetupPackage, PlansOneItemPerWindowFromTheSavedCheck) {
    Recording a = minimalRecording();
    a.id = fixedId(1);
    a.anonymizedRecordingId = "QVR-A";
    Recording b = minimalRecording();
    b.id = fixedId(2);
    b.anonymizedRecordingId = "QVR-B";
    // The order matters: the expected statuses and the items further down are matched to these
    // windows by index.
    const std::vector<BatchHandoffWindowDefinition> windows = {
        window(a, "w1", BatchHandoffItemStatus::ready, 4), window(a, "w2", BatchHandoffItemStatus::ready),
        window(b, "w1", BatchHandoffItemStatus::skipped), window(b, "w2", BatchHandoffItemStatus::ready)};
    BatchHandoffPreflightResult check;
    check.createdAt = Timestamp::fromUnixSeconds(1'700'000'000);
    // These counts are set by hand and do not follow from the issues, which hold two warnings. The
    // manifest must store the check exactly as given, so recounting it would break the comparison
    // below.
    check.readyCount = 1;
    check.warningCount = 1;
    check.blockedCount = 1;
    // Three scopes. The first names a and "w2", so it reaches index 1 but not b's own "w2". The
    // second names only b, so it turns index 3 into a warning while the skipped index 2 keeps its
    // status. The third has a window id without a recording and attaches to no item, although two
    // windows are called "w1".
    check.issues = {issue(BatchHandoffIssueSeverity::blocked, a.id, std::string("w2"), "too long"),
                    issue(BatchHandoffIssueSeverity::warning, b.id, std::nullopt, "rate differs"),
                    issue(BatchHandoffIssueSeverity::warning, std::nullopt, std::string("w1"), "orphan")};

    // The false is includePSD; the closing 4 and 30 are the default window start and duration in
    // seconds, which the manifest must repeat.
    const ResearchExportArtifact artifact = generateBatchHandoffPackage(
        {a, b}, windows, BatchHandoffWindowMode::fixed, BatchHandoffSourceMode::raw,
        BatchHandoffChannelMode::commonChannels, false, check, 4, 30);
    EXPECT_EQ(artifact.title, "Research Handoff Package");
    EXPECT_TRUE(artifact.url.filename().string().starts_with("DUVEvozezur-research-handoff-package-"));
    EXPECT_EQ(folderNames(artifact.url), kFiles);

    const BatchResearchHandoffManifest manifest = readManifest(artifact.url);
    EXPECT_EQ(manifest.schemaVersion, "1.1");
    EXPECT_EQ(manifest.exportType, "Research Handoff Package");
    EXPECT_EQ(manifest.packageKind, "lightweight-manifest-index");
    EXPECT_EQ(manifest.nonClinicalDisclaimer, kResearchHandoffDisclaimer);
    EXPECT_EQ(manifest.comparabilityWarnings, batchComparabilityWarnings());
    EXPECT_EQ(manifest.preflight, check);
    EXPECT_EQ(manifest.selectedRecordingsCount, 2);
    // Four windows less the skipped one give 3. The figure comes from the windows, not from
    // readyCount, which is 1 in the check.
    EXPECT_EQ(manifest.estimatedChildBundleCount, 3);  // the blocked window counts
    EXPECT_EQ(manifest.skippedChildBundleCount, 1);
    // Planning runs no bundle, so the three outcome counts are still zero.
    EXPECT_EQ(manifest.generatedChildBundleCount + manifest.failedChildBundleCount +
                  manifest.cancelledChildBundleCount,
              0);
    EXPECT_EQ(manifest.defaultWindowStartSeconds, 4);
    EXPECT_EQ(manifest.defaultWindowDurationSeconds, 30);
    ASSERT_EQ(manifest.items.size(), 4u);
    const std::vector<BatchHandoffItemStatus> statuses = {
        BatchHandoffItemStatus::ready, BatchHandoffItemStatus::blocked, BatchHandoffItemStatus::skipped,
        BatchHandoffItemStatus::warning};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(manifest.items[i].status, statuses[i]);
        EXPECT_EQ(manifest.items[i].windowId, windows[i].windowId);
        // Each planned item gets an id of its own, so the way back to the window is windowId, not
        // id.
        EXPECT_NE(manifest.items[i].id, windows[i].id);
    }
    // Exact lists: a/w2 carries just its own finding, and b/w2 does not pick up "too long" despite
    // sharing the window id. The orphan finding shows up in neither.
    EXPECT_EQ(manifest.items[1].warnings, std::vector<std::string>{"too long"});
    EXPECT_EQ(manifest.items[3].warnings, std::vector<std::string>{"rate differs"});

    // The text file is wider than the items: it also lists the orphan finding that no item
    // carries, followed or preceded by the general comparability warnings.
    const std::string warnings = *files::readWholeFile(artifact.url / "warnings.txt");
    EXPECT_TRUE(warnings.starts_with("Research Handoff Package warnings\n\n"));
    for (const char* line : {"- too long", "- rate differs", "- orphan"})
        EXPECT_NE(warnings.find(line), std::string::npos) << line;
    for (const auto& w : batchComparabilityWarnings()) EXPECT_NE(warnings.find("- " + w), std::string::npos);

    // All nine keys, includePSD false included, with the modes as their raw texts.
    const json::Json parameters = json::parse(*files::readWholeFile(artifact.url / "parameters.json"));
    ASSERT_TRUE(parameters.is_object());
    EXPECT_EQ(parameters.size(), 9u);
    // at() throws on an absent key, so this tells a written false from one that was left out.
    EXPECT_EQ(parameters.at("includePSD"), false);
    EXPECT_EQ(parameters.at("estimatedChildBundleCount"), 3);
    EXPECT_EQ(parameters.at("sourceMode"), "Raw");
    EXPECT_EQ(parameters.at("channelMode"), "Common channels");
    EXPECT_EQ(parameters.at("exportType"), "Research Handoff Package");
    fs::remove_all(artifact.url);
}

// No saved check: the check is run here and both records and statuses follow it; no windows still
// writes all five files.
TEST(BatchSetupPackage, RunsTheCheckWhenNoneWasSavedAndCopesWithNoWindows) {
    Recording a = minimalRecording();
    a.id = fixedId(1);
    // This recording is deliberately not in the list handed to the generator; only its window is.
    Recording missing = minimalRecording();
    missing.id = fixedId(9);
    // The window arrives marked ready and there is no saved check, so the blocked status asserted
    // below can come only from the check made during generation.
    const ResearchExportArtifact planned = generateBatchHandoffPackage(
        {a}, {window(missing, "w1", BatchHandoffItemStatus::ready)}, BatchHandoffWindowMode::fixed,
        BatchHandoffSourceMode::raw, BatchHandoffChannelMode::commonChannels, true, std::nullopt, 0, 30);
    const BatchResearchHandoffManifest manifest = readManifest(planned.url);
    // Stops the test here if the list has another size, since the next line indexes into it.
    ASSERT_EQ(manifest.preflight.issues.size(), 1u);
    EXPECT_EQ(manifest.preflight.issues[0].message, "Recording is not available.");
    EXPECT_EQ(manifest.preflight.blockedCount, 1);
    ASSERT_EQ(manifest.items.size(), 1u);
    EXPECT_EQ(manifest.items[0].status, BatchHandoffItemStatus::blocked);
    EXPECT_NE(files::readWholeFile(planned.url / "warnings.txt")->find("- Recording is not available."),
              std::string::npos);
    fs::remove_all(planned.url);

    const ResearchExportArtifact empty =
        generateBatchHandoffPackage({}, {}, BatchHandoffWindowMode::fixed, BatchHandoffSourceMode::raw,
                                    BatchHandoffChannelMode::commonChannels, true, std::nullopt, 0, 30);
    EXPECT_EQ(folderNames(empty.url), kFiles);
    const BatchResearchHandoffManifest none = readManifest(empty.url);
    EXPECT_TRUE(none.items.empty());
    EXPECT_EQ(none.estimatedChildBundleCount, 0);
    EXPECT_EQ(none.skippedChildBundleCount, 0);
    // The defaults are taken from the arguments, so they are present even with no window to use
    // them.
    EXPECT_EQ(none.defaultWindowStartSeconds, 0);
    fs::remove_all(empty.url);
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
