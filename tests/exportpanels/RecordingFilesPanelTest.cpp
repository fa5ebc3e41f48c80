/*
 * Checks the panel that turns a recording into one chosen file, such as metadata, annotations, a
 * channel CSV or an EDF copy. Pressing a tile queues a run; the writers put their output in one
 * folder and the model keeps the saved copy in another, so a test can tell a kept export from
 * leftover output. Work waits in a queued executor until drive() or runBackground() is called,
 * which lets tests look at the panel, change settings or cancel between the press and the work.
 * The free functions behind titles, identifiers and input needs are checked first, without a
 * panel.
 */
#include <gtest/gtest.h>

#include "exportpanels/RecordingFilesPanel.h"
#include "exportpanels/ExportPanelFakes.h"
#include "support/RecordingFixture.h"

namespace nevo::exportpanels {
namespace {

using testing::FakeExportModel;
using testing::FakeWriters;
using testing::filesBelow;
using testing::freshFolder;

struct RecordingFilesFixture : ::testing::Test {
    std::filesystem::path temporary = freshFolder("written");
    std::filesystem::path store = freshFolder("store");
    // Held by pointer so that a test can put a fresh model and fresh writers in place between
    // runs.
    std::shared_ptr<FakeExportModel> model = std::make_shared<FakeExportModel>(store);
    std::shared_ptr<FakeWriters> writers = std::make_shared<FakeWriters>(temporary);
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();

    ~RecordingFilesFixture() override {
        // Jobs a test left queued hold the executor: dropped here, so neither outlives the test.
        auto background = std::move(executor->background);
        auto main = std::move(executor->main);
        background.clear();
        main.clear();
        std::filesystem::remove_all(temporary);
        std::filesystem::remove_all(store);
    }

    // Takes the model and writers as they are at the call, so a replacement must be made before
    // it. The panel is built directly in the caller's variable, without a copy or move. Passing
    // false gives the compact layout, which shares saved exports and reports failures through
    // phoneError.
    RecordingFilesPanel panel(bool wide = true) {
        ExportPanelContext context;
        context.model = model;
        context.executor = executor;
        context.writers = writers;
        context.usesWorkspacePanels = wide;
        return RecordingFilesPanel(context, nevo::testing::minimalRecording());
    }
    // Uses the current model, so after a replacement it is the new one that is driven.
    void drive() { nevo::testing::drive(*executor, *model); }
};

TEST(RecordingFileChoices, IdentifiersNamesAndInputs) {
    EXPECT_EQ(accessibilityIdentifier(RecordingFileExport::annotationEventsTSV),
              "RecordingFiles-annotationEventsTSV");
    EXPECT_EQ(accessibilityIdentifier(RecordingFileExport::metadataJSON), "RecordingFiles-metadataJSON");
    // Each kind must survive the trip through its raw value and find its own tile, so a new kind
    // with a wrong raw value or tile entry fails here.
    for (const RecordingFileExport kind : kRecordingFileExports) {
        EXPECT_EQ(recordingFileExport(rawValue(kind)), kind);
        EXPECT_EQ(recordingFileTile(kind).kind, kind);
    }
    // Raw values are matched with their exact case.
    EXPECT_FALSE(recordingFileExport("MetadataJSON"));
    EXPECT_FALSE(recordingFileExport(""));
    // Only the files made from the stored file locate it; only the channel CSV reads the header.
    EXPECT_TRUE(needsStoredFile(RecordingFileExport::selectedChannelsCSV));
    EXPECT_TRUE(needsStoredFile(RecordingFileExport::anonymisedEDFCopy));
    EXPECT_TRUE(needsStoredFile(RecordingFileExport::annotatedEDFCopy));
    EXPECT_FALSE(needsStoredFile(RecordingFileExport::metadataJSON));
    EXPECT_FALSE(needsStoredFile(RecordingFileExport::annotationCSV));
    EXPECT_FALSE(needsStoredFile(RecordingFileExport::annotationEventsTSV));
    EXPECT_TRUE(needsHeader(RecordingFileExport::selectedChannelsCSV));
    EXPECT_FALSE(needsHeader(RecordingFileExport::anonymisedEDFCopy));
}

TEST(RecordingFileChoices, SegmentEntryNamesTheOutputFormatAndOpensOnTenSeconds) {
    Recording edf = nevo::testing::minimalRecording();
    Recording bdf = edf;
    bdf.format = RecordingFormat::bdfPlus;
    EXPECT_EQ(segmentEntryTitle(edf), "Export Segment as EDF+…");
    EXPECT_EQ(segmentEntryTitle(bdf), "Export Segment as BDF+…");
    EXPECT_EQ(
        segmentSectionFootnote(bdf),
        "A time range of the channels you choose, at the original or a lower sample rate, as a de-identified "
        "BDF+ file to send to a collaborator.");
    EXPECT_EQ(recordingFileTile(RecordingFileExport::anonymisedEDFCopy).title, "De-identified EDF Copy");
    edf.durationSeconds = 7.5;
    // The proposed segment ends at ten seconds or at the end of the recording, whichever comes
    // first: 7.5 s gives 7.5 and 60 s gives 10.
    EXPECT_EQ(segmentOpeningFromRecordingFiles(edf).end, 7.5);
    edf.durationSeconds = 60;
    const auto opening = segmentOpeningFromRecordingFiles(edf);
    EXPECT_EQ(opening.start, 0);
    EXPECT_EQ(opening.end, 10);
    EXPECT_EQ(opening.channelIndexes, std::vector<std::int64_t>{0});
}

TEST_F(RecordingFilesFixture, FooterShowsOnlyWithSomethingToShow) {
    auto p = panel();
    EXPECT_FALSE(p.showsFooter(false, false));
    EXPECT_FALSE(p.showsFooter(true, false));
    // Before a run both arguments must be true. Once a run has begun, the panel has something to
    // show by itself, and two false arguments are enough.
    EXPECT_TRUE(p.showsFooter(true, true));
    p.generate(RecordingFileExport::metadataJSON);
    EXPECT_TRUE(p.showsFooter(false, false));
    // The run is queued but not started, and the tiles are already off, so a second press cannot
    // begin another one.
    EXPECT_FALSE(p.tilesEnabled());
    EXPECT_EQ(p.status, "Generating local recording file…");
    // The title names a finished file, so there is none while the run is under way.
    EXPECT_FALSE(p.footerTitle());
    drive();
    EXPECT_TRUE(p.tilesEnabled());
    EXPECT_EQ(p.footerTitle(), "metadataJSON file");
}

// Each outcome of one run: the status it ends with, whether a record was kept, and that no
// temporary output outlives the run.
TEST_F(RecordingFilesFixture, OutcomesOfOneRun) {
    struct Case {
        const char* name;
        // Sets up one failure, or none, on fakes that no earlier case has used.
        std::function<void(FakeExportModel&, FakeWriters&)> arrange;
        RecordingFileExport kind;
        std::string status;
        bool saved;
    };
    // The two cases with a missing stored file belong together: the annotated EDF copy needs the
    // file and fails with the model's sentence, while the events TSV never asks for it and is
    // saved.
    const std::vector<Case> cases = {
        {"saved", [](auto&, auto&) {}, RecordingFileExport::annotationCSV, "Saved locally.", true},
        {"workspace in recovery", [](auto& m, auto&) { m.recoveryRequired = true; },
         RecordingFileExport::annotationCSV, "Recover the workspace before saving exports.", false},
        {"writer fails", [](auto&, auto& w) { w.failure = "The file could not be written."; },
         RecordingFileExport::metadataJSON, "The file could not be written.", false},
        {"commit fails", [](auto& m, auto&) { m.commitError = "disk full"; },
         RecordingFileExport::metadataJSON, "Export was not saved: disk full", false},
        {"saved but not found again", [](auto& m, auto&) { m.losesRecords = true; },
         RecordingFileExport::metadataJSON, "Export generated but not saved. Retry saving.", false},
        {"stored file missing", [](auto& m, auto&) { m.storedFileError = "The recording file is missing."; },
         RecordingFileExport::annotatedEDFCopy, "The recording file is missing.", false},
        {"stored file missing, not needed", [](auto& m, auto&) { m.storedFileError = "missing"; },
         RecordingFileExport::annotationEventsTSV, "Saved locally.", true},
        {"header unreadable", [](auto& m, auto&) { m.headerError = "Not an EDF or BDF file."; },
         RecordingFileExport::selectedChannelsCSV, "Not an EDF or BDF file.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes are renewed for each case, but both folders are shared. Output left by one
        // case would therefore also fail the check on the temporary folder in the cases after it.
        model = std::make_shared<FakeExportModel>(store);
        writers = std::make_shared<FakeWriters>(temporary);
        c.arrange(*model, *writers);
        auto p = panel();
        p.generate(c.kind);
        drive();
        EXPECT_EQ(p.status, c.status);
        EXPECT_FALSE(p.active);
        EXPECT_EQ(model->records.size(), c.saved ? 1u : 0u);
        // A record that cannot be found again after the commit counts as not saved, so the panel
        // offers no saved export for it.
        EXPECT_EQ(p.savedExport.has_value(), c.saved);
        EXPECT_TRUE(filesBelow(temporary).empty());
        if (c.saved) {
            // The stored copy is offered, under the stored record's id.
            EXPECT_EQ(p.artifact->id, p.savedExport->id);
            EXPECT_EQ(p.artifact->url, std::filesystem::path(model->records.front().localPath));
            // The file lies in a subfolder of the store, not directly in it.
            EXPECT_EQ(p.artifact->url.parent_path().parent_path(), store);
        }
    }
}

TEST_F(RecordingFilesFixture, HeaderIsReadOffTheMainThreadAndHandedToTheWriter) {
    model->header = EDFHeader{};
    // An arbitrary mark: finding 7 in the writer's input shows that the model's header was passed
    // on.
    model->header->numberOfDataRecords = 7;
    auto p = panel();
    p.generate(RecordingFileExport::selectedChannelsCSV);
    EXPECT_FALSE(writers->lastRecordingInput);
    // The main queue is left alone, so both reading the header and calling the writer must happen
    // in background work.
    executor->runBackground();
    ASSERT_TRUE(writers->lastRecordingInput);
    EXPECT_EQ(writers->lastRecordingInput->header->numberOfDataRecords, 7);
    EXPECT_FALSE(writers->lastRecordingInput->storedFile.empty());
}

TEST_F(RecordingFilesFixture, FailureAfterASaveKeepsTheSavedExport) {
    auto p = panel();
    p.generate(RecordingFileExport::metadataJSON);
    drive();
    // A copy, compared after the second run: a failure may change the status but not the export
    // already on offer.
    const auto saved = p.savedExport;
    ASSERT_TRUE(saved);
    writers->failure = "The file could not be written.";
    p.generate(RecordingFileExport::annotationCSV);
    drive();
    EXPECT_EQ(p.status, "The file could not be written.");
    EXPECT_EQ(p.savedExport, saved);
    EXPECT_EQ(p.artifact->id, saved->id);
}

TEST_F(RecordingFilesFixture, AnnotationTextPolicyIsTakenWhenTheRowIsChosen) {
    auto p = panel();
    p.removeAllAnnotationText = true;
    p.generate(RecordingFileExport::anonymisedEDFCopy);
    // Changed after the press but before the queued work runs. The writer must still see true, the
    // value at the time of the press.
    p.removeAllAnnotationText = false;
    drive();
    ASSERT_TRUE(writers->lastRecordingInput);
    EXPECT_TRUE(writers->lastRecordingInput->removeAllAnnotationText);
}

TEST_F(RecordingFilesFixture, CompactLayoutSharesSavedExportsAndReportsFailuresButNotCancellations) {
    auto p = panel(false);
    std::vector<LocalExportRecord> shared;
    p.sharePhoneExport = [&](const LocalExportRecord& r) { shared.push_back(r); };
    p.generate(RecordingFileExport::metadataJSON);
    drive();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared.front().id, p.savedExport->id);
    EXPECT_FALSE(p.phoneError);

    p.generate(RecordingFileExport::metadataJSON);
    // Cancelled before any queued work ran. The status passes through "Cancelling…" and takes its
    // final text only when the queue is driven.
    p.cancelExport();
    EXPECT_EQ(p.status, "Cancelling…");
    drive();
    EXPECT_EQ(p.status, CancelledError().what());
    EXPECT_FALSE(p.phoneError);

    // The same panel is used for a third run, which shows that a cancelled run does not block
    // later ones.
    writers->failure = "The file could not be written.";
    p.generate(RecordingFileExport::metadataJSON);
    drive();
    EXPECT_EQ(p.phoneError, "The file could not be written.");
    // Still the share from the first run; neither the cancelled nor the failed run shared
    // anything.
    EXPECT_EQ(shared.size(), 1u);
}

}  // namespace
}  // namespace nevo::exportpanels
