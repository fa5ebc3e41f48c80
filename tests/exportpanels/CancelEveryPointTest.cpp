// A run stopped at every point it can be stopped, by its Cancel action or by its panel going away:
// no temporary file is left and nothing reaches the store (except, for a segment, the file whose
// save had finished before the stop), and a panel still there says what happened.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "exportpanels/ExportPanelFakes.h"
#include "exportpanels/QuickExports.h"
#include "exportpanels/RecordingFilesPanel.h"
#include "exportpanels/SegmentExportPanel.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::exportpanels {
namespace {

using nevo::testing::FakeExportModel;
using nevo::testing::FakeWriters;
using nevo::testing::filesBelow;
using nevo::testing::freshFolder;
using nevo::testing::QueuedExecutor;

// The stages at which runTo can stop a run, in the order the run reaches them. betweenSaves needs
// a run that saves at least two files, because runTo finishes one save and then requires another
// to be pending.
enum class Point { beforeWriter, duringWriter, afterWriter, duringSave, betweenSaves };
// The two ways to stop: the panel's own cancel, after which its status can still be read, or
// destroying the panel, after which only the files and records can be checked.
enum class Stop { cancel, panelGone };

const char* name(Point p) {
    switch (p) {
        case Point::beforeWriter:
            return "before the writer";
        case Point::duringWriter:
            return "during the writer";
        case Point::afterWriter:
            return "after the writer, before its result arrives";
        case Point::duringSave:
            return "during the save";
        case Point::betweenSaves:
            return "between the saves";
    }
    // Reached only for a value outside the enumerators; it keeps the function returning a valid
    // string in that case.
    return "";
}

// Holds the two folders and the fakes for one test. The folders live as long as the fixture, while
// fresh() replaces the fakes, so a temporary file left by one round of a loop would still be found
// in the next. The writers fill `temporary` and the model keeps its files in `store`.
struct CancelFixture : ::testing::Test {
    std::filesystem::path temporary = freshFolder("cancel-written");
    std::filesystem::path store = freshFolder("cancel-store");
    std::shared_ptr<FakeExportModel> model;
    std::shared_ptr<FakeWriters> writers;
    std::shared_ptr<QueuedExecutor> executor;

    ~CancelFixture() override {
        std::filesystem::remove_all(temporary);
        std::filesystem::remove_all(store);
    }
    // Replaces the model, the writers and the executor, and must run before a test touches those
    // members, which are null until then. Records and queued work therefore start empty each
    // round, and anything a test sets on a fake, such as a header, has to be set again after this
    // call.
    ExportPanelContext fresh() {
        model = std::make_shared<FakeExportModel>(store);
        writers = std::make_shared<FakeWriters>(temporary);
        executor = std::make_shared<QueuedExecutor>();
        ExportPanelContext context;
        context.model = model;
        context.executor = executor;
        context.writers = writers;
        return context;
    }
    // Runs the started export up to `point`, stops it there and runs what is left.
    void runTo(Point point, const std::function<void()>& stop) {
        // The export has been started but its background work is still queued, so the stop lands
        // before the writer can be called.
        if (point == Point::beforeWriter) stop();
        // The stop is handed to the fake writer as a hook, so it fires from inside the write
        // during runBackground() on the next line. It has to be installed before that call.
        if (point == Point::duringWriter) writers->duringWrite = stop;
        executor->runBackground();
        // The background part has finished, but its result still waits in the main queue, so the
        // run is stopped with a written file that nobody has received.
        if (point == Point::afterWriter) stop();
        // Delivers the writer's result, which is what leads to a save. The steps for stopping
        // during or between saves therefore come after it.
        executor->runMain();
        // Finishes the first save and leaves the second pending, which is the state between the
        // saves.
        if (point == Point::betweenSaves) model->completeOneSave();
        if (point == Point::duringSave || point == Point::betweenSaves) {
            // Proves that a save really is in progress at the stop; without it, a run that had
            // already ended would pass as "during the save". An ASSERT leaves only runTo, so the
            // calling test still goes on to its own checks.
            ASSERT_FALSE(model->pending.empty());
            stop();
        }
        // Runs the remaining work after the stop, so that late results and clean-up have happened
        // before the caller looks at the folders.
        nevo::testing::drive(*executor, *model);
    }
};

TEST_F(CancelFixture, RecordingFilesLeavesNothingBehind) {
    // betweenSaves is absent from this list; the segment test below covers it with a run that
    // saves two files.
    for (const Point point :
         {Point::beforeWriter, Point::duringWriter, Point::afterWriter, Point::duringSave}) {
        for (const Stop stop : {Stop::cancel, Stop::panelGone}) {
            SCOPED_TRACE(std::string(name(point)) + (stop == Stop::cancel ? ", cancelled" : ", panel gone"));
            auto panel = std::make_unique<RecordingFilesPanel>(fresh(), nevo::testing::minimalRecording());
            panel->generate(RecordingFileExport::anonymisedEDFCopy);
            // The lambda captures the panel pointer by reference, so resetting it destroys the
            // very panel that is exporting. At duringWriter this happens while the writer is still
            // running, and the late result must cope with the panel being gone.
            runTo(point, [&] {
                if (stop == Stop::cancel)
                    panel->cancelExport();
                else
                    panel.reset();
            });
            EXPECT_TRUE(filesBelow(temporary).empty());
            EXPECT_TRUE(model->records.empty());
            EXPECT_TRUE(filesBelow(store).empty());
            // A stop that comes before the background work must prevent the write altogether, not
            // merely remove its file afterwards.
            if (point == Point::beforeWriter) {
                EXPECT_EQ(writers->calls, 0);
            }
            // After panelGone there is no panel left to read, so the status checks apply only to a
            // cancelled run.
            if (!panel) continue;
            EXPECT_FALSE(panel->active);
            EXPECT_FALSE(panel->savedExport);
            EXPECT_FALSE(panel->artifact);
            // A cancel during the save is reported as a failed save, with the cancellation text
            // after the prefix. At the earlier points the cancellation text stands alone.
            EXPECT_EQ(panel->status, point == Point::duringSave
                                         ? "Export was not saved: " + std::string(CancelledError().what())
                                         : std::string(CancelledError().what()));
        }
    }
}

TEST_F(CancelFixture, SegmentLeavesNothingBehindButWhatWasSavedBefore) {
    // Built once and shared by all rounds, since only the fakes change between them. The recording
    // takes its channels from this header, so the two describe the same signals.
    const EDFHeader header = [] {
        nevo::testing::EdfTestFile file;
        file.records = 30;
        file.channels.resize(2);
        file.channels[0].samplesPerRecord = 256;
        file.channels[1].samplesPerRecord = 256;
        return file.header();
    }();
    Recording recording = nevo::testing::minimalRecording();
    recording.channels = header.channels;
    recording.durationSeconds = 30;
    for (const Point point : {Point::beforeWriter, Point::duringWriter, Point::afterWriter, Point::duringSave,
                              Point::betweenSaves}) {
        for (const Stop stop : {Stop::cancel, Stop::panelGone}) {
            SCOPED_TRACE(std::string(name(point)) + (stop == Stop::cancel ? ", cancelled" : ", panel gone"));
            const ExportPanelContext context = fresh();
            // fresh() has just made new fakes without this header, so both the model and the
            // writers need it again before the panel appears.
            model->header = header;
            writers->header = header;
            auto panel =
                std::make_unique<SegmentExportPanel>(context, recording, std::vector<std::int64_t>{0, 1},
                                                     std::nullopt, std::nullopt, std::nullopt, 2, 6);
            panel->appear();
            // Settles whatever appearing has queued, so that the stages in runTo apply to the
            // export alone.
            nevo::testing::drive(*executor, *model);
            // The events file gives the run its second save. Without it, completing one save would
            // leave nothing pending, and the betweenSaves case would fail in runTo.
            panel->includeEventsTSV = true;
            panel->startExport();
            runTo(point, [&] {
                if (stop == Stop::cancel)
                    panel->cancelExport();
                else
                    panel.reset();
            });
            // Only a stop between the saves comes after a finished save. That one file stays
            // recorded, while the events file still to be saved must not appear.
            const bool segmentSaved = point == Point::betweenSaves;
            EXPECT_TRUE(filesBelow(temporary).empty());
            // This is an ASSERT because front() is read below, which is undefined on an empty
            // container.
            ASSERT_EQ(model->records.size(), segmentSaved ? 1u : 0u);
            if (segmentSaved) {
                EXPECT_EQ(model->records.front().title, "EDF+ Segment");
            }
            if (!panel) continue;
            EXPECT_FALSE(panel->isExporting);
            EXPECT_EQ(panel->savedExports.size(), segmentSaved ? 1u : 0u);
            // The user is told whether anything was kept: a cancel after the first save has its
            // own text, different from the one for a run that saved nothing.
            EXPECT_EQ(panel->status,
                      segmentSaved ? texts::cancelledAfterSegmentSaved : texts::segmentCancelled);
        }
    }
}

TEST_F(CancelFixture, ClosingExportSegmentCancelsItsRun) {
    const ExportPanelContext context = fresh();
    nevo::testing::EdfTestFile file;
    file.channels.resize(1);
    model->header = writers->header = file.header();
    Recording recording = nevo::testing::minimalRecording();
    recording.channels = model->header->channels;
    recording.durationSeconds = 10;
    SegmentExportPanel panel(context, recording, {0}, std::nullopt, std::nullopt, std::nullopt, 0, 5);
    panel.appear();
    nevo::testing::drive(*executor, *model);
    panel.startExport();
    // The panel disappears before the executor has run anything, so the run is cancelled ahead of
    // its writer. The panel object itself still exists, which is why its status can be read after
    // the queues are driven.
    panel.disappear();
    nevo::testing::drive(*executor, *model);
    EXPECT_EQ(panel.status, texts::segmentCancelled);
    EXPECT_TRUE(model->records.empty());
    EXPECT_TRUE(filesBelow(temporary).empty());
}

TEST_F(CancelFixture, QuickExportCancelledAtAnyPointLeavesNoFileAndKeepsTheLastResult) {
    ExportWindowContext window;
    // One trace is enough for the window to count as loaded; an export from a window without
    // traces is refused.
    window.traces.resize(1);
    for (const Point point :
         {Point::beforeWriter, Point::duringWriter, Point::afterWriter, Point::duringSave}) {
        SCOPED_TRACE(name(point));
        const ExportPanelContext context = fresh();
        const auto service = ExportService::make(executor);
        QuickExportPanel panel(context, service, nevo::testing::minimalRecording(), window);
        int offered = 0;
        panel.offerSaveCopy = [&](const ResearchExportArtifact&) { ++offered; };
        // This first export is driven to its end so that there is an earlier result to protect.
        // The second, identical one is the run that gets cancelled.
        panel.startExport(ViewerQuickExport::waveformPNG);
        nevo::testing::drive(*executor, *model);
        ASSERT_TRUE(panel.artifact);
        ASSERT_EQ(model->records.size(), 1u);
        const auto earlier = panel.artifact;
        // The store folder is shared by all rounds and each round's first export adds to it, so
        // the count is compared with this value instead of a fixed number. The records belong to a
        // new model each round, so those can be compared with 1.
        const std::size_t stored = filesBelow(store).size();
        panel.startExport(ViewerQuickExport::waveformPNG);
        EXPECT_EQ(panel.status, "Generating a local current-view file…");
        runTo(point, [&] { panel.cancelExport(); });
        EXPECT_TRUE(filesBelow(temporary).empty());
        EXPECT_EQ(model->records.size(), 1u);
        EXPECT_EQ(filesBelow(store).size(), stored);
        // The cancelled run must not clear or replace the artifact of the finished one, nor offer
        // a copy a second time: `offered` stays at 1 from the first export.
        EXPECT_EQ(panel.artifact, earlier);
        EXPECT_EQ(offered, 1);
        EXPECT_FALSE(panel.activeExport);
        EXPECT_EQ(panel.status, point == Point::duringSave
                                    ? "Export was not saved: " + std::string(CancelledError().what())
                                    : std::string(CancelledError().what()));
    }
}

// A quick export goes on when its panel closes, and is recorded; one cancelled by its window's
// end leaves nothing.
TEST_F(CancelFixture, QuickExportOutlivesItsPanel) {
    ExportWindowContext window;
    window.traces.resize(1);
    const ExportPanelContext context = fresh();
    const auto service = ExportService::make(executor);
    auto panel =
        std::make_unique<QuickExportPanel>(context, service, nevo::testing::minimalRecording(), window);
    panel->startExport(ViewerQuickExport::figurePDF);
    // The run id is read while the panel exists; after the reset it is the only way to ask the
    // service about the run.
    const ExportRunID id = *panel->exportRun;
    panel.reset();
    EXPECT_TRUE(service->isRunning(id));
    nevo::testing::drive(*executor, *model);
    ASSERT_EQ(model->records.size(), 1u);
    // The service still answers for a finished run, so the outcome can be read with no panel left
    // to show it.
    EXPECT_EQ(service->run(id)->status, "Generated locally.");
    EXPECT_TRUE(filesBelow(temporary).empty());

    // A window that closes takes its service along: a file finished after that goes, unrecorded.
    auto closing = ExportService::make(executor);
    QuickExportPanel(context, closing, nevo::testing::minimalRecording(), window)
        .startExport(ViewerQuickExport::waveformPNG);
    closing.reset();
    nevo::testing::drive(*executor, *model);
    EXPECT_EQ(model->records.size(), 1u);
    EXPECT_TRUE(filesBelow(temporary).empty());

    // The workspace refuses to save: its sentence, nothing recorded, no file left.
    model->recoveryRequired = true;
    QuickExportPanel refused(context, service, nevo::testing::minimalRecording(), window);
    refused.startExport(ViewerQuickExport::displayedWindowCSV);
    nevo::testing::drive(*executor, *model);
    EXPECT_EQ(refused.status, "Recover the workspace before saving exports.");
    // The count of 1 below is still the first export's record, since this test uses one model
    // throughout.
    EXPECT_FALSE(refused.artifact);
    EXPECT_EQ(model->records.size(), 1u);
    EXPECT_TRUE(filesBelow(temporary).empty());
}

TEST_F(CancelFixture, QuickExportOfAWindowStillLoadingStartsNothing) {
    QuickExportPanel panel(fresh(), ExportService::make(executor), nevo::testing::minimalRecording(),
                           ExportWindowContext{});
    // The window has no traces, so the export is refused at once: a status is set, but no run
    // becomes active and nothing enters the background queue.
    EXPECT_FALSE(panel.canExport());
    panel.startExport(ViewerQuickExport::figurePDF);
    EXPECT_EQ(panel.status, "The current Viewer window is still loading.");
    EXPECT_FALSE(panel.activeExport);
    EXPECT_TRUE(executor->background.empty());
    panel.cancelExport();
    EXPECT_EQ(panel.status, "Cancelling…");
}

// The writer on a real background thread, the cancel racing its end: whichever comes first, no
// file stays and nothing is recorded.
TEST(CancelOnThreads, CancelRacingTheWritersEndLeavesNothingBehind) {
    const auto temporary = freshFolder("race-written");
    const auto store = freshFolder("race-store");
    auto executor = std::make_shared<nevo::testing::PoolExecutor>(2);
    // The rounds alternate between cancelling while the writer is held (even) and letting it go
    // just before cancelling (odd), so the cancel meets the end of the write at varying moments.
    for (int round = 0; round < 40; ++round) {
        auto model = std::make_shared<FakeExportModel>(store);
        auto writers = std::make_shared<FakeWriters>(temporary);
        std::atomic<bool> started{false}, release{false};
        // The writer reports that it has started and then spins until released. The test can
        // therefore wait for a write that is truly under way on another thread; both flags are
        // atomic because two threads use them.
        writers->duringWrite = [&] {
            started = true;
            while (!release) std::this_thread::yield();
        };
        ExportPanelContext context;
        context.model = model;
        context.executor = executor;
        context.writers = writers;
        RecordingFilesPanel panel(context, nevo::testing::minimalRecording());
        panel.generate(RecordingFileExport::metadataJSON);
        while (!started) std::this_thread::yield();
        const bool cancelFirst = round % 2 == 0;
        if (cancelFirst) panel.cancelExport();
        release = true;
        if (!cancelFirst) panel.cancelExport();
        // Results wait for the main queue, which this thread pumps only here, after the cancel in
        // either order. Even a writer that finished first has thus not been received when the
        // cancel arrives. The loop must keep pumping, as the panel cannot become inactive without
        // it.
        while (panel.active) {
            executor->runMainPending();
            model->completeSaves();
            std::this_thread::yield();
        }
        EXPECT_TRUE(filesBelow(temporary).empty()) << round;
        EXPECT_TRUE(model->records.empty()) << round;
        EXPECT_FALSE(panel.savedExport) << round;
    }
    nevo::testing::PoolExecutor::release(executor);
    std::filesystem::remove_all(temporary);
    std::filesystem::remove_all(store);
}

}  // namespace
}  // namespace nevo::exportpanels
