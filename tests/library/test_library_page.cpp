/*
 * Checks the rules behind the Library page without drawing anything: plain recordings and subjects
 * go into functions that return widths, sort orders, rows, texts and drop targets. The rows come
 * from one call that sorts, searches, filters by star, groups by subject and folds, and the kept
 * selection is then worked out from those rows. Drops are tested as a payload, a target and a
 * hover state passed from event to event. The last test leaves this pattern and copies real files
 * in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Files.h"
#include "library/LibraryPage.h"
#include "library/RecordingCopy.h"
#include "model/edf/IdentifyingText.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using namespace nevo::library;
using nevo::store::LibraryPatient;
using nevo::store::LibraryRow;
using Column = LibrarySort::Column;

namespace {

// Each n is imported a minute after the one before, so a higher number is a newer recording and no
// two tie on import time.
Recording rec(const std::string& name, int n, double duration = 60, std::int64_t channels = 19) {
    Recording r = nevo::testing::minimalRecording();
    r.id = nevo::testing::fixedId(n);
    r.displayName = name;
    r.durationSeconds = duration;
    r.channelCount = channels;
    r.importedAt = Timestamp::fromUnixSeconds(1'735'689'600 + n * 60);
    return r;
}

// Subject ids start above 100 to keep them apart from the recordings, which take their ids from
// the same fixedId numbers.
LibraryPatient subject(const std::string& name, int n) {
    LibraryPatient p;
    p.id = nevo::testing::fixedId(100 + n);
    p.name = name;
    p.createdAt = Timestamp::fromUnixSeconds(1'735'000'000 + n);
    return p;
}

// Headers and recordings have different id prefixes, so one list of texts checks the grouping, the
// folding and the order together.
std::vector<std::string> rowIds(const std::vector<LibraryRow>& rows) {
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.id());
    return ids;
}

}  // namespace

// The table is compact below 520, medium from 520 and full from 700. With a recording selected,
// its column is taken off first: 1000 - 372 leaves 628, which is medium, though 1000 alone would
// be full. The column is never narrower than 300 or wider than 372 in these cases. A width that is
// no number falls back to the narrowest column and the compact table.
TEST(LibraryPageFrame, ColumnWidthAndDensityFollowTheWidth) {
    struct Case {
        double width;
        bool selection;
        double column;
        RecordingTableDensity density;
    };
    const Case cases[] = {
        {0, true, 300, RecordingTableDensity::compact},  // before the first geometry report
        {0, false, 300, RecordingTableDensity::compact},
        {600, true, 300, RecordingTableDensity::compact},  // 300 left
        {700, true, 322, RecordingTableDensity::compact},  // 378 left
        {700, false, 322, RecordingTableDensity::full},    // exactly 700 is full
        {520, false, 300, RecordingTableDensity::medium},  // exactly 520 is medium
        {519.5, false, 300, RecordingTableDensity::compact},
        {1000, false, 372, RecordingTableDensity::full},
        {1000, true, 372, RecordingTableDensity::medium},  // 628 left
        {1300, true, 372, RecordingTableDensity::full},    // 928 left
        {std::nan(""), false, 300, RecordingTableDensity::compact},
    };
    for (const auto& c : cases) {
        // Puts the width into the failure text, since the comparisons below don't show which case
        // they belong to.
        SCOPED_TRACE(c.width);
        EXPECT_DOUBLE_EQ(libraryColumnWidth(c.width), c.column);
        EXPECT_EQ(tableDensity(c.width, c.selection), c.density);
    }
}

TEST(LibraryPageSort, FirstPressDirectionAndFlip) {
    LibrarySort sort{Column::name, true};
    sort = sortAfterPressing(sort, Column::name);
    EXPECT_EQ(sort, (LibrarySort{Column::name, false}));
    // Going to another column drops the old direction and takes that column's own first one:
    // durations and channels start with the largest, names with A. Only a second press on the same
    // column flips it.
    sort = sortAfterPressing(sort, Column::duration);
    EXPECT_EQ(sort, (LibrarySort{Column::duration, false}));  // longest first
    sort = sortAfterPressing(sort, Column::duration);
    EXPECT_EQ(sort, (LibrarySort{Column::duration, true}));
    EXPECT_EQ(sortAfterPressing(sort, Column::channels), (LibrarySort{Column::channels, false}));
    EXPECT_EQ(sortAfterPressing({Column::imported, false}, Column::name), (LibrarySort{Column::name, true}));

    // Every one of the eight sorts has its own menu entry and short title.
    EXPECT_EQ(librarySortShortTitle({Column::imported, false}), "Newest");
    EXPECT_EQ(librarySortShortTitle({Column::name, true}), "Name A\u2013Z");
    EXPECT_EQ(librarySortShortTitle({Column::channels, true}), "Fewest channels");
    // Collects the sorts already met, so an entry that repeats an earlier sort would be counted
    // and fail.
    std::vector<LibrarySort> seen;
    for (const auto& e : librarySortMenu()) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), e.sort), 0);
        seen.push_back(e.sort);
    }
}

TEST(LibraryPageRows, EqualDurationsKeepNameOrderInBothDirections) {
    // b and a share 30 s and are given in the wrong name order. Longest first is c, then a and b;
    // shortest first is a and b, then c. Simply reversing the first list would give "bac".
    const std::vector<Recording> all{rec("b", 1, 30), rec("a", 2, 30), rec("c", 3, 90)};
    auto names = [](const std::vector<Recording>& rs) {
        std::string s;
        for (const auto& r : rs) s += r.displayName;
        return s;
    };
    EXPECT_EQ(names(sortedForLibrary(all, {Column::duration, false})), "cab");
    EXPECT_EQ(names(sortedForLibrary(all, {Column::duration, true})), "abc");
}

TEST(LibraryPageRows, GroupsFoldsAndFilters) {
    // One recording for each situation: a in an open subject, b in a folded one and starred, c
    // pointing to a subject that isn't in the list.
    Recording a = rec("Alpha", 1), b = rec("Beta", 2), c = rec("Gamma", 3);
    LibraryPatient s1 = subject("Ward", 1);
    LibraryPatient folded = subject("Zulu", 2);
    folded.isCollapsed = true;
    a.patientID = s1.id;
    b.patientID = folded.id;
    b.isStarred = true;
    c.patientID = nevo::testing::fixedId(99);  // a deleted subject: listed under No Subject
    const std::vector<Recording> all{a, b, c};
    const std::vector<LibraryPatient> subjects{s1, folded};
    const LibrarySort byName{Column::name, true};

    // Ward is open and shows Alpha. Zulu is folded, so its header stands alone and Beta is
    // missing. The group without a subject comes last and holds Gamma, since its subject id
    // matches none of those given.
    EXPECT_EQ(
        rowIds(visibleLibraryRows(all, subjects, byName, "", false)),
        (std::vector<std::string>{"patient-" + s1.id.text(), "recording-" + a.id.text(),
                                  "patient-" + folded.id.text(), "no-patient", "recording-" + c.id.text()}));
    // The starred filter opens the folded subject and hides empty groups.
    EXPECT_EQ(rowIds(visibleLibraryRows(all, subjects, byName, "", true)),
              (std::vector<std::string>{"patient-" + folded.id.text(), "recording-" + b.id.text()}));
    // A subject's name matches with spaces around the search; all its recordings follow.
    EXPECT_EQ(rowIds(visibleLibraryRows(all, subjects, byName, "  zul ", false)),
              (std::vector<std::string>{"patient-" + folded.id.text(), "recording-" + b.id.text()}));
    // Without subjects there are no headers.
    EXPECT_EQ(rowIds(visibleLibraryRows(all, {}, byName, "", false)),
              (std::vector<std::string>{"recording-" + a.id.text(), "recording-" + b.id.text(),
                                        "recording-" + c.id.text()}));
}

TEST(LibraryPageRows, KeptSelection) {
    Recording a = rec("Alpha", 1), b = rec("Beta", 2);
    LibraryPatient folded = subject("Ward", 1);
    folded.isCollapsed = true;
    a.patientID = folded.id;
    b.patientID = folded.id;
    const LibrarySort byName{Column::name, true};
    const std::vector<Recording> all{a, b};
    // The only subject is folded, so these rows hold one header and no recording. This forces the
    // fallback to the full list below.
    const auto rows = visibleLibraryRows(all, {folded}, byName, "", false);
    // A chosen recording stays chosen even while hidden; a missing one falls back to the first
    // of all when the rows list none; an empty library selects nothing.
    EXPECT_EQ(keptSelection(b.id, all, rows, byName), b.id);
    EXPECT_EQ(keptSelection(nevo::testing::fixedId(50), all, rows, byName), a.id);
    EXPECT_EQ(keptSelection(std::nullopt, {}, {}, byName), std::nullopt);
    // Names run Z to A here, so the first row is Beta. With nothing chosen before, the selection
    // takes the first row on show and not the first recording of the library.
    const auto open = visibleLibraryRows(all, {}, {Column::name, false}, "", false);
    EXPECT_EQ(keptSelection(std::nullopt, all, open, {Column::name, false}), b.id);
}

TEST(LibraryPageTexts, CountsMessagesAndLabels) {
    EXPECT_EQ(patientHeaderCountText(0, false), "Empty. Drag recordings here");
    // With nothing in the group, the second argument chooses between the invitation to drag and a
    // plain zero.
    EXPECT_EQ(patientHeaderCountText(0, true), "0 recordings");
    EXPECT_EQ(patientHeaderCountText(1, true), "1 recording");
    EXPECT_EQ(patientHeaderCountText(3, false), "3 recordings");
    EXPECT_EQ(noPatientHeaderCountText(0), "Drag a recording here to take it out of its subject");
    EXPECT_EQ(noPatientHeaderCountText(2), "2 recordings");
    EXPECT_EQ(patientHeaderAccessibilityValue(1, false), "1 recording, folded");
    EXPECT_EQ(patientHeaderAccessibilityValue(0, true), "0 recordings, open");
    EXPECT_EQ(patientDeleteMessage(0), "It holds no recordings.");
    EXPECT_EQ(patientDeleteMessage(1),
              "Its 1 recording stay in the Library, under No Subject. No recording is deleted.");
    EXPECT_EQ(patientDeleteMessage(3),
              "Its 3 recordings stay in the Library, under No Subject. No recording is deleted.");
    // The search text is quoted as typed, with its spaces, but a search made only of spaces counts
    // as none and gives no message.
    EXPECT_EQ(emptyResultMessage(" eeg ", false), "No recordings match \" eeg \".");
    EXPECT_EQ(emptyResultMessage("   ", false), "");
    EXPECT_EQ(
        emptyResultMessage("", true),
        "No recordings have a star yet. Right-click a recording, or touch and hold it, and choose Star.");
    // The first argument is the number of files and the second the current one. A single file
    // shows only its stage, as "File 1 of 1" would tell nothing.
    EXPECT_EQ(importStatusLabel(1, 1, "Reading header"), "Reading header");
    EXPECT_EQ(importStatusLabel(2, 1, "Reading header"), "File 1 of 2 | Reading header");
    EXPECT_EQ(quotedDeleteTitle("Night"), "Delete \"Night\"");
    // This title asks a question and quotedDeleteTitle doesn't; the question mark is the only
    // difference between the two.
    EXPECT_EQ(columnDeleteTitle("Night"), "Delete \"Night\"?");
}

// The order of preference is the teaching sample, then a conversion note, gaps, the research note,
// and at last the anonymised id, so the line always has something to show in these cases.
TEST(LibraryPageTexts, DetailTextTakesTheFirstThatApplies) {
    Recording sample = rec("Sample", 1);
    // The sample is recognised by the hash of its original file name, not by its display name. The
    // conversion note set next must lose to it.
    sample.originalFileNameHash = sha256Hex("EEG-Nevoscan-Sample-Scalp-EEG.edf");
    sample.conversionNote = "Converted from CSV";
    EXPECT_EQ(recordingDetailText(sample), "Synthetic 10-20 teaching sample");

    Recording converted = rec("CSV", 2);
    converted.conversionNote = "Converted from CSV";
    EXPECT_EQ(recordingDetailText(converted), "Converted from CSV");

    Recording gapped = rec("Gaps", 3, 30);
    // The second segment is placed at 20 s while the first ends at 10 s, which leaves 10 s without
    // data.
    gapped.recordedSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 20, 10}};
    const auto gapText = recordingDetailText(gapped);
    EXPECT_NE(gapText, gapped.anonymizedRecordingId);
    EXPECT_NE(gapText.find("gap"), std::string::npos) << gapText;

    Recording noted = rec("Note", 4);
    noted.researchNote = "  resting  ";
    EXPECT_EQ(recordingDetailText(noted), "resting");
    // A note of spaces alone counts as empty, so the text moves on to the anonymised id.
    noted.researchNote = "   ";
    EXPECT_EQ(recordingDetailText(noted), noted.anonymizedRecordingId);
}

TEST(LibraryPageTexts, WorkflowTagsByDensity) {
    using D = RecordingTableDensity;
    // The arguments are reviewed, preprocessed, the number of analyses, exported and the density.
    // The tags keep this order, and the count picks "analysis" or "analyses".
    EXPECT_EQ(workflowTags(true, true, 1, true, D::full),
              (std::vector<WorkflowTag>{{"Reviewed", "green"},
                                        {"Preprocessed", "neutral"},
                                        {"1 analysis", "blue"},
                                        {"Exported", "orange"}}));
    // At medium density only the review and the analyses remain; the other two tags are dropped
    // although their flags are set, and compact drops them all.
    EXPECT_EQ(workflowTags(true, true, 12, true, D::medium),
              (std::vector<WorkflowTag>{{"Reviewed", "green"}, {"12 analyses", "blue"}}));
    EXPECT_TRUE(workflowTags(true, true, 3, true, D::compact).empty());
    EXPECT_TRUE(workflowTags(false, false, 0, false, D::full).empty());
}

// The payload of the drop is read first. Only if it is absent or doesn't parse as an id does the
// remembered dragged id count, and with neither there is no recording to move.
TEST(LibraryDrop, PayloadWinsOverTheStoredIdAndBadPayloadsFallBack) {
    const Uuid dragged = nevo::testing::fixedId(1), dropped = nevo::testing::fixedId(2);
    EXPECT_EQ(droppedRecording(recordingReferencePayload(dropped), dragged), dropped);
    EXPECT_EQ(droppedRecording(std::string_view("not a uuid"), std::nullopt), std::nullopt);
    EXPECT_EQ(droppedRecording(std::string_view("not a uuid"), dragged), dragged);
    EXPECT_EQ(droppedRecording(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(droppedRecording(recordingReferencePayload(dropped), std::nullopt), dropped);
    EXPECT_EQ(recordingReferencePayload(dropped), dropped.text());
}

TEST(LibraryDrop, RecordingAndTabDragsAreNeverFileImports) {
    EXPECT_TRUE(dropIsFileImport({"text/uri-list"}));
    // A drag of the app's own may offer a file list as well, so the presence of one is not enough.
    // Either private type rules out an import, wherever it stands in the list.
    EXPECT_FALSE(dropIsFileImport({"text/uri-list", std::string(kRecordingReferenceMimeType)}));
    EXPECT_FALSE(dropIsFileImport({std::string(kWorkspaceTabMimeType), "text/uri-list"}));
    EXPECT_FALSE(dropIsFileImport({"text/plain"}));
}

TEST(LibraryDrop, TargetsAndHoverHandOver) {
    const LibraryPatient s = subject("Ward", 1);
    const Recording r = rec("A", 1);
    // A subject's header and each recording row under it share one target, so a drop anywhere in
    // the group does the same thing. An empty target stands for no subject.
    EXPECT_EQ(dropTarget(LibraryRow::patient(s, 0)), LibraryDropTarget{s.id});
    EXPECT_EQ(dropTarget(LibraryRow::noPatientHeader(0)), LibraryDropTarget{});
    EXPECT_EQ(dropTarget(LibraryRow::recording(r, s.id)), LibraryDropTarget{s.id});
    EXPECT_EQ(dropTarget(LibraryRow::recording(r, std::nullopt)), LibraryDropTarget{});

    const LibraryDropTarget group{s.id};
    // Moving between two rows of a group: whichever of leave and enter comes first, the group
    // stays highlighted; leaving all rows clears it.
    auto h = hoverAfter(std::nullopt, group, "row-1", true);
    // Entering row-2 first moves the hover there, and the late leave of row-1 is ignored because
    // row-1 is no longer the current row. In the other order the leave clears the hover and the
    // enter sets it again. Clearing on every leave would lose the highlight in the first case.
    auto enterFirst = hoverAfter(hoverAfter(h, group, "row-2", true), group, "row-1", false);
    auto leaveFirst = hoverAfter(hoverAfter(h, group, "row-1", false), group, "row-2", true);
    ASSERT_TRUE(enterFirst && leaveFirst);
    EXPECT_EQ(*enterFirst, (LibraryDropHover{group, "row-2"}));
    EXPECT_EQ(*leaveFirst, (LibraryDropHover{group, "row-2"}));
    EXPECT_EQ(hoverAfter(enterFirst, group, "row-2", false), std::nullopt);
}

TEST(RecordingColumnTexts, RatesReviewAndSheetHeight) {
    Recording r = rec("A", 1);
    r.channels = {nevo::testing::channel(0, "Fp1"), nevo::testing::channel(1, "Fp2")};
    EXPECT_EQ(sampleRateText(r), "256 Hz");
    for (auto& c : r.channels) c.sampleRate = 250.5;
    // A whole rate is shown without decimals, any other with two.
    EXPECT_EQ(sampleRateText(r), "250.50 Hz");
    r.channels[1].sampleRate = 512;
    EXPECT_EQ(sampleRateText(r), "Mixed rates");
    // Annotation channels don't count towards the rate. Once all channels are of that kind there
    // is no rate to show, not even the mixed one from the line before.
    for (auto& c : r.channels) c.isAnnotationChannel = true;
    EXPECT_EQ(sampleRateText(r), std::nullopt);
    EXPECT_EQ(recordingChips(r).size(), 4u);
    // One channel is "1 channel".
    r.channelCount = 1;
    EXPECT_EQ(recordingChips(r).back(), "1 channel");
    EXPECT_NE(recordingAccessibilityValue(r, false).find(", 1 channel"), std::string::npos);
    // The check above would also be met by "1 channels", since that text begins the same way, so
    // the wrong plural has to be excluded separately.
    EXPECT_EQ(recordingAccessibilityValue(r, false).find("1 channels"), std::string::npos);
    r.channelCount = 2;
    EXPECT_EQ(recordingChips(r).back(), "2 channels");

    EXPECT_EQ(reviewStatusText(r), "Not reviewed");
    EXPECT_FALSE(showsMarkReviewed(r));
    // Opening the recording removes the "Not reviewed" text and offers the button to mark it. Only
    // the review time set further down completes the step and takes the button away again.
    r.lastOpenedAt = Timestamp::fromUnixSeconds(1'735'700'000);
    EXPECT_EQ(reviewStatusText(r), std::nullopt);
    EXPECT_TRUE(showsMarkReviewed(r));
    r.reviewedAt = Timestamp::fromUnixSeconds(1'735'700'100);
    EXPECT_EQ(reviewStatusText(r), "Reviewed");
    EXPECT_FALSE(showsMarkReviewed(r));

    // The heights fit rows of five channels at 37 each, on top of 236: 25 channels fill 5 rows and
    // give 421, 30 give 458, 50 give 606. Four rows would give 384 and are raised to 400; 51
    // channels need 11 rows, which would give 643 and are held at 640.
    const std::pair<std::int64_t, double> heights[] = {{0, 400},  {20, 400}, {21, 421}, {25, 421},
                                                       {30, 458}, {50, 606}, {51, 640}, {500, 640}};
    for (const auto& [n, h] : heights) EXPECT_DOUBLE_EQ(channelsSheetHeight(n), h) << n;
}

TEST(RecordingColumnTexts, FileAndMetadataFacts) {
    Recording plain = rec("A", 1);
    // These facts are listed only when there is something to tell, so a recording without gaps or
    // a conversion note has none.
    EXPECT_TRUE(fileFacts(plain).empty());

    Recording r = rec("B", 2, 30);
    r.recordedSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 20, 10}};
    r.conversionNote = "Converted from CSV";
    const auto facts = fileFacts(r);
    ASSERT_EQ(facts.size(), 2u);
    EXPECT_EQ(facts[0].label, "Gaps");
    EXPECT_EQ(facts[1], (ColumnFact{"Source", "Converted from CSV"}));

    r.anonymizationStatus = AnonymizationStatus::failed;
    auto meta = metadataFacts(r);
    std::vector<std::string> labels;
    for (const auto& f : meta) labels.push_back(f.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Duration", "Channels", "Selected", "Annotations", "Status",
                                                "Patient header", "Recording header", "Original date/time"}));
    EXPECT_EQ(meta[4].value, "Failed");
    EXPECT_EQ(recordingChips(r).front(), "Anonymised");

    EDFChannel broken = nevo::testing::channel(1, "X");
    // Both the physical and the digital range are zero wide, so no sample value could be scaled.
    // Such a channel counts as an empty placeholder: the three copies are reported as "3, not
    // shown", right after the channel count.
    broken.physicalMin = broken.physicalMax = 0;
    broken.digitalMin = broken.digitalMax = 0;
    r.channels = {nevo::testing::channel(0, "Fp1"), broken, broken, broken};
    meta = metadataFacts(r);
    ASSERT_GE(meta.size(), 3u);
    EXPECT_EQ(meta[2], (ColumnFact{"Empty placeholders", "3, not shown"}));
}

TEST(RecordingColumnTexts, OverviewContextAndWorkspaceLinks) {
    Recording r = nevo::testing::minimalRecording();
    EDFChannel status = nevo::testing::channel(1, "Status");
    // A trigger channel is not a signal to analyse. It is selected here together with channel 0,
    // yet the context must start with channel 0 alone.
    status.isTriggerStatusChannel = true;
    r.channels.push_back(status);
    r.selectedChannelIndexes = {0, 1};
    struct Case {
        double duration;
        double window;
    };
    // The window is the whole recording up to a limit of 300 s, so 120 stays 120 and 4000 becomes
    // 300. A duration of zero, below zero or NaN gives 10 s, so the window always has a usable
    // length.
    for (const Case c : {Case{120, 120}, Case{4000, 300}, Case{0, 10}, Case{-5, 10},
                         Case{std::numeric_limits<double>::quiet_NaN(), 10}}) {
        r.durationSeconds = c.duration;
        const AnalysisLaunchContext context = recordingOverviewContext(r);
        EXPECT_EQ(context.visibleDuration, c.window) << c.duration;
        EXPECT_EQ(context.visibleStart, 0);
        EXPECT_EQ(context.origin, AnalysisLaunchOrigin::analysisTab);
        EXPECT_EQ(context.filterSettings, FilterSettings::defaults);
        EXPECT_EQ(context.initialChannelIndexes, (std::vector<std::int64_t>{0}));
        EXPECT_EQ(context.initialDataSourceID, "raw");
        EXPECT_FALSE(context.scopeKind.has_value());
        EXPECT_FALSE(context.openViewerAt);
    }
    EXPECT_EQ(workspaceLinkSection("analysisHistory"), "Analysis");
    for (const char* link : {"preprocessingRuns", "researchHandoffs", "projectWorkspace"})
        EXPECT_EQ(workspaceLinkSection(link), "Workspace") << link;
    // An unknown or unlisted link gives no section, so a caller has to handle the empty result.
    EXPECT_EQ(workspaceLinkSection("addToFirstProject"), std::nullopt);
}

TEST(RecordingCopyTest, SaveAsCopiesTheStoredFileWhole) {
    const files::ScopedTempDirectory dir("copy");
    const auto source = dir.path() / "stored.edf";
    std::string bytes(200'000, '\0');
    // The pattern repeats every 251 bytes, a prime, so it doesn't line up with blocks of a power
    // of two. A block that was lost, repeated or put in the wrong place would change the
    // comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
    files::writeAtomically(source, bytes);

    const auto target = dir.path() / "Chosen name.EDF";
    ASSERT_TRUE(saveRecordingCopy(source, target));
    EXPECT_EQ(files::readWholeFile(target), bytes);
    // Saving over the stored file itself, from a missing file or into a missing folder fails
    // and leaves nothing behind.
    EXPECT_FALSE(saveRecordingCopy(source, source));
    // Reading the stored file again matters here: a copy that emptied its target before reading
    // the source would have destroyed the recording.
    EXPECT_EQ(files::readWholeFile(source), bytes);
    EXPECT_FALSE(saveRecordingCopy(dir.path() / "missing.edf", dir.path() / "out.edf"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.edf"));
    // The missing folder is not created for the copy; the call just fails.
    EXPECT_FALSE(saveRecordingCopy(source, dir.path() / "no folder" / "out.edf"));

    Recording r = nevo::testing::minimalRecording();
    EXPECT_EQ(suggestedCopyName(r), "QVR-AB000000.edf");
    // The extension follows the stored file's path, here .bdf. With a blank anonymised id the name
    // falls back to "Recording".
    r.sandboxRelativePath = "Recordings/x.bdf";
    r.anonymizedRecordingId = "  ";
    EXPECT_EQ(suggestedCopyName(r), "Recording.bdf");
}
