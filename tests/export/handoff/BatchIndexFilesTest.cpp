/*
 * Checks the index files written beside a batch and the rules that feed them. Recordings and
 * window items become tab-separated tables, and warnings become a plain text list. Preflight
 * findings are matched to a window by recording and window id, and those that match decide the
 * item's status and warnings. The last tests cover path order, checksum lookup and the folder
 * names of children, where a set passed from call to call remembers the names already taken.
 */
#include "export/handoff/BatchIndexFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Files.h"
#include "support/RecordingFixture.h"

namespace nevo::ResearchExportEngine {
namespace {

namespace fs = std::filesystem;
using nevo::testing::fixedId;
using nevo::testing::minimalRecording;

// The result is dereferenced without a check, so call this only for a file that has just been
// written.
std::string readText(const fs::path& file) {
    return *files::readWholeFile(file);
}

// Keeps the piece after the last newline even when it is empty: "a\nb" gives two lines and
// "a\nb\n" gives three. The line counts asserted below therefore also show that the tables end
// without a newline.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The number becomes a fixed id, so expected rows can be written with fixedId(n); fields not set
// here keep the fixture's values.
Recording recording(int n, std::string anonymizedId, double duration) {
    Recording r = minimalRecording();
    r.id = fixedId(n);
    r.anonymizedRecordingId = std::move(anonymizedId);
    r.durationSeconds = duration;
    return r;
}

// No rows still means a full header, so a reader finds the columns even in an empty batch.
TEST(BatchIndexFiles, EmptyTablesAreTheHeaderLineAlone) {
    const files::ScopedTempDirectory dir("batch-index");
    writeBatchRecordingsTSV({}, dir.path() / "recordings.tsv");
    writeBatchWindowsTSV({}, dir.path() / "windows.tsv");
    EXPECT_EQ(readText(dir.path() / "recordings.tsv"),
              "recording_id\tanonymized_id\tdisplay_label\tduration_seconds\tchannel_count\tannotation_"
              "count\tformat");
    EXPECT_EQ(
        readText(dir.path() / "windows.tsv"),
        "recording_id\tanonymized_id\twindow_id\twindow_label\tstart_seconds\tduration_seconds\tsource\t"
        "preprocessing_run_id\tpreprocessing_run_name\tchannel_mode\tselected_channels\tsaved_window_id\t"
        "exclusion_disposition\tstatus\tbundle_relative_path\twarnings");
}

// Rows sorted by anonymised id (stable for equal ids), seconds with nine significant digits, the
// format's display text, the analysis label (never the user's display name), tab-bearing cells
// quoted.
TEST(BatchIndexFiles, RecordingsAreOrderedByAnonymisedIdWithTheirCells) {
    const files::ScopedTempDirectory dir("batch-index");
    // The input order 1, 2, 3, 4 comes out as 4, 2, 1, 3. "QVR-" is a prefix of the others and
    // sorts first, A comes before B, and recordings 1 and 3 tie and keep their given order.
    std::vector<Recording> given = {recording(1, "QVR-B", 300), recording(2, "QVR-A\t2", 1.0 / 3),
                                    recording(3, "QVR-B", 1.5e10), recording(4, "QVR-", 0.1)};
    given[0].format = RecordingFormat::bdfPlus;
    given[0].channelCount = 19;
    given[0].annotationCount = 4;
    // The name holds a word that appears in no other cell, so one search through the whole file
    // shows whether it leaked.
    given[0].displayName = "Jane Roe, night 1";
    writeBatchRecordingsTSV(given, dir.path() / "recordings.tsv");
    const std::string text = readText(dir.path() / "recordings.tsv");
    EXPECT_EQ(text.find("Jane"), std::string::npos);
    const auto lines = splitLines(text);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], fixedId(4).text() + "\tQVR-\tQVR-\t0.1\t1\t0\tEDF");
    // The tab sits inside the id, and the label repeats the id, so both cells need quotes to keep
    // the column count. One third is cut to nine digits.
    EXPECT_EQ(lines[2], fixedId(2).text() + "\t\"QVR-A\t2\"\t\"QVR-A\t2\"\t0.333333333\t1\t0\tEDF");
    EXPECT_EQ(lines[3], fixedId(1).text() + "\tQVR-B\tQVR-B\t300\t19\t4\tBDF+");
    // 1.5e10 has more integer digits than the nine allowed, so it switches to exponent form.
    EXPECT_EQ(lines[4], fixedId(3).text() + "\tQVR-B\tQVR-B\t1.5e+10\t1\t0\tEDF");
}

// Recording 7 is passed before recording 6, so sorting by id would swap the rows and fail the
// test.
TEST(BatchIndexFiles, WindowRowsFollowTheItemOrderWithEmptyCellsForAbsentValues) {
    const files::ScopedTempDirectory dir("batch-index");
    BatchResearchHandoffItem full;
    full.recordingId = fixedId(7);
    full.recordingAnonymizedId = "QVR-7";
    full.windowId = "w2";
    // A comma is no separator in this format, so the label stays unquoted.
    full.windowLabel = "Eyes, closed";
    full.windowStartSeconds = 0;
    full.windowDurationSeconds = 30.25;
    full.sourceMode = BatchHandoffSourceMode::specificPreparedRun;
    full.preprocessingRunId = fixedId(8);
    // Quotes in a cell are doubled and the whole cell is wrapped in quotes.
    full.preprocessingRunName = "ICA \"clean\"";
    full.channelMode = BatchHandoffChannelMode::commonChannels;
    full.selectedChannels = {"Fp1", "Fp2"};
    full.savedWindowId = fixedId(9);
    full.exclusionDisposition = "kept";
    full.status = BatchHandoffItemStatus::generated;
    full.bundleRelativePath = "bundles/QVR-7_w2";
    full.warnings = {"first", "second"};
    // Only the ids and the status are set, so the other cells show the defaults: zero times, raw
    // source and the visible channel mode.
    BatchResearchHandoffItem bare;
    bare.recordingId = fixedId(6);
    bare.recordingAnonymizedId = "QVR-6";
    bare.windowId = "w1";
    bare.status = BatchHandoffItemStatus::skipped;
    writeBatchWindowsTSV({full, bare}, dir.path() / "windows.tsv");
    const auto lines = splitLines(readText(dir.path() / "windows.tsv"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], fixedId(7).text() +
                            "\tQVR-7\tw2\tEyes, closed\t0\t30.25\tSpecific preprocessing run\t" +
                            fixedId(8).text() + "\t\"ICA \"\"clean\"\"\"\tCommon channels\tFp1; Fp2\t" +
                            fixedId(9).text() + "\tkept\tgenerated\tbundles/QVR-7_w2\tfirst | second");
    // All sixteen columns are present. Absent values leave their tabs behind, so the line ends in
    // two tabs for the empty path and warnings.
    EXPECT_EQ(lines[2], fixedId(6).text() +
                            "\tQVR-6\tw1\t\t0\t0\tRaw\t\t\tVisible / selected channels\t\t\t\tskipped\t\t");
}

// Three warnings with one repeat become two sorted bullets. The blank line before the list is
// written only when there is a list.
TEST(BatchIndexFiles, WarningsFileListsDistinctWarningsInOrder) {
    const files::ScopedTempDirectory dir("batch-index");
    const std::string head = "Batch warnings\n\n" + std::string(kResearchHandoffDisclaimer) + "\n";
    writeWarningsFile("Batch warnings", {"b second", "a first", "b second"}, dir.path() / "warnings.txt");
    EXPECT_EQ(readText(dir.path() / "warnings.txt"), head + "\n- a first\n- b second");
    // The second write replaces the first, so no bullets from the earlier list remain.
    writeWarningsFile("Batch warnings", {}, dir.path() / "warnings.txt");
    EXPECT_EQ(readText(dir.path() / "warnings.txt"), head);
    // A missing folder is the write's error; nothing is created.
    EXPECT_THROW(writeWarningsFile("t", {}, dir.path() / "missing" / "warnings.txt"), files::FileError);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

TEST(BatchItems, KeysAndWhichFindingsBelongToAWindow) {
    // A missing part is replaced by the word "batch", so the key has two parts whether or not a
    // finding names a recording or window.
    EXPECT_EQ(batchItemKey(std::nullopt, std::nullopt), "batch|batch");
    EXPECT_EQ(batchItemKey(fixedId(1), std::nullopt), fixedId(1).text() + "|batch");
    EXPECT_EQ(batchItemKey(fixedId(1), "w1"), fixedId(1).text() + "|w1");

    BatchHandoffWindowDefinition window;
    window.recordingId = fixedId(1);
    window.windowId = "w1";
    // Each case is a finding's scope and whether it should reach window w1 of recording 1. An
    // absent field widens the scope, and a present one must match exactly, including letter case.
    struct Case {
        std::optional<Uuid> recording;
        std::optional<std::string> windowId;
        bool matches;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},  // batch-wide
        {std::nullopt, "w1", false},         // a window id alone names no window
        {fixedId(1), std::nullopt, true},    // the whole recording
        {fixedId(1), "w1", true},           {fixedId(1), "W1", false}, {fixedId(2), "w1", false},
    };
    for (const auto& c : cases) {
        const BatchHandoffPreflightIssue issue{Uuid::random(), BatchHandoffIssueSeverity::warning,
                                               c.recording, c.windowId, "m"};
        EXPECT_EQ(preflightIssueMatchesWindow(issue, window), c.matches)
            << (c.recording ? c.recording->text() : "-") << " " << c.windowId.value_or("-");
    }
}

// The status is settled in a fixed order: skipped wins over generated, generated over blocked,
// blocked over warning, and ready is what remains.
TEST(BatchItems, StatusOfAWindowFromItsFindings) {
    BatchHandoffWindowDefinition window;
    window.recordingId = fixedId(1);
    window.windowId = "w1";
    window.preprocessingRunName = "run";
    const auto issue = [](BatchHandoffIssueSeverity s, std::optional<Uuid> r, std::optional<std::string> w,
                          std::string m) {
        return BatchHandoffPreflightIssue{Uuid::random(), s, r, w, m};
    };
    const auto blocked = issue(BatchHandoffIssueSeverity::blocked, fixedId(1), "w1", "too long");
    const auto warning = issue(BatchHandoffIssueSeverity::warning, fixedId(1), std::nullopt, "review");
    // This finding and the next are blocking but belong elsewhere; if either were matched by
    // mistake, the window would turn blocked or pick up a foreign warning.
    const auto otherWindow = issue(BatchHandoffIssueSeverity::blocked, fixedId(1), "w2", "other");
    const auto windowOnly = issue(BatchHandoffIssueSeverity::blocked, std::nullopt, "w1", "stray");
    const auto batchWide = issue(BatchHandoffIssueSeverity::warning, std::nullopt, std::nullopt, "rates");
    const auto at = Timestamp::fromUnixSeconds(0);

    const auto item =
        batchItemForWindow(window, {at, 0, 1, 1, {warning, otherWindow, blocked, windowOnly}}, false);
    EXPECT_EQ(item.status, BatchHandoffItemStatus::blocked);
    // The texts of matching findings are collected in the order given, blocking ones included.
    EXPECT_EQ(item.warnings, (std::vector<std::string>{"review", "too long"}));
    EXPECT_EQ(item.preprocessingRunName, "run");
    EXPECT_EQ(item.windowId, "w1");

    // The counts passed here are all zero, yet the status still changes with the findings, so it
    // is worked out from the findings and not from the counts.
    const auto status = [&](const BatchHandoffWindowDefinition& w,
                            std::vector<BatchHandoffPreflightIssue> issues, bool generated) {
        return batchItemForWindow(w, {at, 0, 0, 0, issues}, generated).status;
    };
    EXPECT_EQ(status(window, {batchWide}, false), BatchHandoffItemStatus::warning);
    EXPECT_EQ(status(window, {otherWindow, windowOnly}, false), BatchHandoffItemStatus::ready);
    EXPECT_EQ(status(window, {blocked}, true), BatchHandoffItemStatus::generated);
    BatchHandoffWindowDefinition ownWarning = window;
    // A warning carried by the window itself is enough to raise the status without a finding.
    ownWarning.warnings = {"overlaps an Excluded Window"};
    EXPECT_EQ(status(ownWarning, {}, false), BatchHandoffItemStatus::warning);
    BatchHandoffWindowDefinition skipped = window;
    skipped.status = BatchHandoffItemStatus::skipped;
    EXPECT_EQ(status(skipped, {blocked}, true), BatchHandoffItemStatus::skipped);
    // Skipping fixes the status but does not stop matching warnings from being collected.
    EXPECT_EQ(batchItemForWindow(skipped, {at, 0, 0, 0, {batchWide}}, false).warnings,
              (std::vector<std::string>{"rates"}));
}

TEST(BatchItems, PathOrderAndChecksumMembership) {
    const fs::path root = "/tmp/batch";
    EXPECT_TRUE(relativeBundlePathPrecedes(root / "README.md", root / "bundles/a.txt", root));
    EXPECT_FALSE(relativeBundlePathPrecedes(root / "bundles/a.txt", root / "README.md", root));
    // A path does not precede itself. Sorting needs this strict order, as std::sort has undefined
    // behaviour with a comparison that returns true for equal elements.
    EXPECT_FALSE(relativeBundlePathPrecedes(root / "x", root / "x", root));

    ResearchHandoffChecksumIndex index;
    const ResearchHandoffChecksumEntry entry{"metadata/manifest.json", std::string(64, 'a'), 12};
    EXPECT_FALSE(checksumIndexContainsEntry(entry, index));
    // The wanted entry is second, so the search must go past the first one.
    index.files = {{"README.md", std::string(64, 'b'), 3}, entry};
    EXPECT_TRUE(checksumIndexContainsEntry(entry, index));
    // Each copy differs from the stored entry in one field, so path, hash and size must all agree.
    // The path differs only in a capital letter.
    for (auto changed : {ResearchHandoffChecksumEntry{"metadata/Manifest.json", entry.sha256, 12},
                         ResearchHandoffChecksumEntry{entry.path, std::string(64, 'c'), 12},
                         ResearchHandoffChecksumEntry{entry.path, entry.sha256, 13}})
        EXPECT_FALSE(checksumIndexContainsEntry(changed, index)) << changed.path;
}

// Windows whose ids clean to the same folder name (or differ only in letter case) get distinct
// child folders; a name never climbs out of bundles/.
TEST(BatchItems, ChildFolderNamesNeverCollide) {
    BatchResearchHandoffItem item;
    item.recordingAnonymizedId = "QVR-1";
    // The function records every name it hands out in this set; use one set for the whole batch,
    // or later calls cannot see earlier names.
    std::set<std::string> taken;
    std::vector<std::string> names;
    // The first three ids clean to w-1, w-1 and W-1. The second takes suffix 2; for the third,
    // W-1-2 equals w-1-2 when case is ignored, so it takes 3, and the repeated "w 1" moves on to
    // 4. Ignoring case matters because common file systems on Windows and macOS treat such names
    // as one folder.
    for (const char* windowId : {"w 1", "w/1", "W 1", "w 1", "w2"}) {
        item.windowId = windowId;
        names.push_back(uniqueBatchChildFolderName(item, taken));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"QVR-1_w-1", "QVR-1_w-1-2", "QVR-1_W-1-3", "QVR-1_w-1-4",
                                               "QVR-1_w2"}));
    // Both parts are a parent-folder step. The result must hold no separator and must not be ".."
    // itself, so it stays a single name inside its parent.
    item.recordingAnonymizedId = "..";
    item.windowId = "..";
    const std::string climbing = uniqueBatchChildFolderName(item, taken);
    EXPECT_EQ(climbing.find('/'), std::string::npos);
    EXPECT_NE(climbing, "..");
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
