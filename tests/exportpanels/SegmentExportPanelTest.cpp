/*
 * Drives a segment export panel from opening to saved files, against a fake model, fake writers
 * and a queued executor. A fixture test opens a panel on the current header and recording, which
 * also gives that header to both fakes, then lets it appear so that the queued header read runs.
 * Tests then change the range, channels, rate or source and read back texts, refusals and the
 * view, or start an export and drive it to its end. Queued work waits for drive(), so a running
 * export can be checked midway. The saved summary is tested apart, on plans built by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "exportpanels/ExportPanelFakes.h"
#include "exportpanels/SegmentExportPanel.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::exportpanels {
namespace {

using nevo::testing::EdfTestFile;
using nevo::testing::EdfTestSignal;
using nevo::testing::FakeExportModel;
using nevo::testing::FakeWriters;
using nevo::testing::filesBelow;
using nevo::testing::freshFolder;

using Channels = std::set<std::int64_t>;

// Signals of these samples per 1 s record (labels "S0", "S1", ...), and an annotation signal last.
EDFHeader headerOf(const std::vector<std::int64_t>& samples, std::int64_t records = 60, bool bdf = false) {
    // With 1 s records, a channel's samples per record is also its rate in Hz, and the default 60
    // records make a 60 s recording.
    EdfTestFile file;
    file.bdf = bdf;
    file.records = records;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EdfTestSignal s;
        s.label = "S" + std::to_string(i);
        s.samplesPerRecord = samples[i];
        if (bdf) {
            // A BDF sample is a signed 24-bit integer, so its digital range is -2^23 to 2^23 - 1.
            // EDF signals keep the helper's default range.
            s.digitalMin = -8388608;
            s.digitalMax = 8388607;
        }
        file.channels.push_back(s);
    }
    // The annotation signal takes the index after the last channel. With three channels it is
    // index 3, which the tests pass as a channel that cannot be exported.
    file.channels.push_back(nevo::testing::annotationSignal(30, bdf));
    return file.header();
}

// Builds the recording from the header, so that indexes, format and length agree with what the
// panel later reads. Nothing links the two afterwards: a test that changes the header must call
// this again.
Recording recordingOf(const EDFHeader& header) {
    Recording r = nevo::testing::minimalRecording();
    r.channels = header.channels;
    r.format = header.bytesPerSample == 3 ? RecordingFormat::bdf : RecordingFormat::edf;
    r.durationSeconds = header.durationOfDataRecord * static_cast<double>(header.numberOfDataRecords);
    r.selectedChannelIndexes.clear();
    // The annotation signal is not selected, but channelCount below does count it: the default
    // header gives three selected channels and a count of 4.
    for (const auto& c : header.signalChannels()) r.selectedChannelIndexes.push_back(c.index);
    r.channelCount = static_cast<std::int64_t>(r.channels.size());
    return r;
}

// Makes a saved run of this recording that outputs the given channels. Bad-channel marks and
// interpolation are left for the test to add.
PreprocessingRun runOf(const Recording& recording, std::vector<std::int64_t> outputs) {
    PreprocessingRun run;
    run.recordingId = recording.id;
    run.name = "Cleaned night";
    // The contract is optional, so it has to exist before its output channels can be set.
    run.inputContract = PreprocessingInputContract{};
    run.inputContract->outputChannelIndexes = std::move(outputs);
    return run;
}

// Members are initialised in the order they are declared: the folders before the fakes built on
// them, and the header before the recording made from it. Moving a dependent member up would make
// it read one not yet constructed.
struct SegmentFixture : ::testing::Test {
    std::filesystem::path temporary = freshFolder("segments");
    std::filesystem::path store = freshFolder("segment-store");
    std::shared_ptr<FakeExportModel> model = std::make_shared<FakeExportModel>(store);
    std::shared_ptr<FakeWriters> writers = std::make_shared<FakeWriters>(temporary);
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();
    EDFHeader header = headerOf({512, 256, 256});
    Recording recording = recordingOf(header);

    // Also runs when a fatal assertion ends a test early, so the folders do not pile up.
    ~SegmentFixture() override {
        std::filesystem::remove_all(temporary);
        std::filesystem::remove_all(store);
    }

    ExportPanelContext context(bool wide = true) {
        ExportPanelContext c;
        c.model = model;
        c.executor = executor;
        c.writers = writers;
        c.usesWorkspacePanels = wide;
        return c;
    }
    SegmentExportPanel open(std::vector<std::int64_t> channels, double start, double end,
                            std::optional<Uuid> run = std::nullopt,
                            std::optional<double> viewerStart = std::nullopt,
                            std::optional<double> viewerEnd = std::nullopt, bool wide = true) {
        // Both fakes get the header here. A test that wants another header must assign it and the
        // recording before opening, and one that wants a failed read must clear the model's header
        // afterwards.
        model->header = header;
        writers->header = header;
        return SegmentExportPanel(context(wide), recording, channels, viewerStart, viewerEnd, run, start,
                                  end);
    }
    // Appearing queues the header read and the drive completes it. Until then the panel has no
    // rate options and cannot export.
    void appear(SegmentExportPanel& p) {
        p.appear();
        drive();
    }
    void drive() { nevo::testing::drive(*executor, *model); }
};

TEST_F(SegmentFixture, OpeningKeepsTheRangeAndTheExportableChannels) {
    struct Case {
        double start, end, wantStart, wantEnd;
        const char* length;
    };
    // The recording is 60 s long. A negative or NaN start becomes 0, and an end past 60 is cut to
    // 60. For 8 to 2 the end is raised to the start, giving 8 to 8. For 70 to 80 the start stays
    // at 70 while the end is cut to 60, so there is no length to show.
    for (const Case& c : std::vector<Case>{{-5, 3, 0, 3, "3 s"},
                                           {8, 2, 8, 8, "Choose an end after the start"},
                                           {std::nan(""), 4, 0, 4, "4 s"},
                                           {10, 100, 10, 60, "50 s"},
                                           {0, 90, 0, 60, "1 min"},
                                           {70, 80, 70, 60, "Choose an end after the start"}}) {
        SCOPED_TRACE(c.start);
        auto p = open({0}, c.start, c.end);
        EXPECT_EQ(p.startSeconds, c.wantStart);
        EXPECT_EQ(p.endSeconds, c.wantEnd);
        EXPECT_EQ(p.lengthText(), c.length);
    }

    // From the viewer: the annotation signal (index 3) is dropped, the viewer's rows remembered.
    auto viewer = open({0, 3, 2}, 20, 30, std::nullopt, 20, 30);
    EXPECT_EQ(viewer.viewerChannelIndexes, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(viewer.channelIndexes(), (Channels{0, 2}));
    EXPECT_EQ(viewer.phoneChannelChoice, PhoneSegmentChannelChoice::viewer);
    // The range already equals the viewer's 20 to 30 s, so the button has nothing to offer until
    // the start moves to 21.
    EXPECT_FALSE(viewer.canUseViewerWindow());
    EXPECT_FALSE(viewer.isWholeRecording());
    viewer.startSeconds = 21;
    EXPECT_TRUE(viewer.canUseViewerWindow());
    EXPECT_EQ(viewer.useViewerWindowTitle(), "Use Viewer Window (00:20.000 to 00:30.000)");
    EXPECT_EQ(viewer.wholeRecordingTitle(), "Whole Recording (01:00.000)");
    viewer.useWholeRecording();
    EXPECT_TRUE(viewer.isWholeRecording());

    // Elsewhere, a list without an exportable channel falls back to the recording's selection.
    auto elsewhere = open({3}, 0, 10);
    EXPECT_EQ(elsewhere.channelIndexes(), (Channels{0, 1, 2}));
    // No viewer window was passed, so no viewer rows are remembered and the phone choice starts at
    // all channels.
    EXPECT_TRUE(elsewhere.viewerChannelIndexes.empty());
    EXPECT_EQ(elsewhere.phoneChannelChoice, PhoneSegmentChannelChoice::all);
}

TEST_F(SegmentFixture, RateOptionsNotesAndTitles) {
    auto p = open({0, 1}, 0, 10);
    // Before the header: no options, the short note, the original-rate choice only.
    EXPECT_TRUE(p.rateOptions().empty());
    EXPECT_EQ(p.rateNote(), texts::originalRateNote);
    EXPECT_EQ(p.summaryCard(), SegmentSummaryCard::readingHeader);
    EXPECT_EQ(p.rateChoices().size(), 1u);
    appear(p);
    // The chosen channels run at 512 and 256 Hz. 256 divides both, and so do 128, 64 and 32. 512
    // is missing because it is the faster channel's own rate and lowers nothing.
    EXPECT_EQ(p.rateOptions(), (std::vector<double>{256, 128, 64, 32}));
    EXPECT_EQ(p.originalRateTitle(), "Original rates");
    EXPECT_EQ(p.rateNote(), texts::originalRateNote);

    p.targetRate = 128;
    EXPECT_EQ(p.rateValueText(), "128 Hz");
    EXPECT_EQ(p.rateChoices().front().title, "Original rates");
    // Rate 0 stands for the original rates. It is also the value targetRate falls back to when a
    // chosen rate is dropped.
    EXPECT_EQ(p.rateChoices().front().rate, 0);
    // The note gives the largest reduction among the chosen channels: 512 / 128 = 4 for channel 0,
    // against 2 for channel 1.
    EXPECT_EQ(p.rateNote(), downsamplingExplanation(4, 128));

    p.setChannels({1, 2});
    EXPECT_EQ(p.targetRate, 128);  // still offered
    // Both chosen channels now run at 256 Hz, so the title can name one rate, and the reduction
    // becomes 256 / 128 = 2.
    EXPECT_EQ(p.originalRateTitle(), "Original (256 Hz)");
    EXPECT_EQ(p.rateNote(), downsamplingExplanation(2, 128));

    // A channel at a prime rate leaves no lower rate: the chosen one goes back to the originals.
    header = headerOf({509, 256});
    recording = recordingOf(header);
    auto prime = open({0, 1}, 0, 10);
    appear(prime);
    // 509 divides evenly by 1 and itself alone, so none of the rates that suited 512 and 256 Hz
    // fits here.
    EXPECT_TRUE(prime.rateOptions().empty());
    EXPECT_EQ(prime.rateNote(), texts::noLowerRateNote);
    prime.clearChannels();
    // With no channel chosen there is no rate to rule out, so the plain note returns.
    EXPECT_EQ(prime.rateNote(), texts::originalRateNote);
    EXPECT_EQ(prime.originalRateTitle(), "Original rates");
}

TEST_F(SegmentFixture, LowerRateFallsBackWhenTheHeaderArrivesOrTheChannelsChange) {
    header = headerOf({512, 256, 250});
    recording = recordingOf(header);
    // Channels 0 and 1 run at 512 and 256 Hz. 128 divides them by 4 and 2 and survives the header
    // read, while 512 / 100 = 5.12 is not whole, so 100 falls back to 0. Channel 2, at 250 Hz, is
    // not chosen and does not count.
    for (const double chosen : {100.0, 128.0}) {
        auto early = open({0, 1}, 0, 10);
        early.targetRate = chosen;  // chosen before the header is read
        appear(early);
        EXPECT_EQ(early.targetRate, chosen == 128 ? 128 : 0) << chosen;  // 100 Hz is not offered
    }
    auto p = open({0, 1}, 0, 10);
    appear(p);
    p.targetRate = 100;  // set directly, as a restored choice would be: refused, not changed
    // Assigning the field checks nothing. The rate is tested when the plan is made, and it shows
    // up as a refusal that blocks the export.
    EXPECT_EQ(p.targetRate, 100);
    EXPECT_EQ(p.refusal(),
              "100 Hz is not available for these channels. A lower rate must divide the rate of every faster "
              "channel "
              "evenly and give whole samples per data record.");
    EXPECT_FALSE(p.canExport());
    EXPECT_EQ(p.summaryCard(), SegmentSummaryCard::planError);
    p.targetRate = 128;
    p.startSeconds = 5;  // a range edit keeps it
    EXPECT_EQ(p.targetRate, 128);
    p.toggleChannel(2);  // 250 Hz makes 128 Hz impossible
    // A channel change checks the rate again. 250 / 128 is not whole, so the rate gives way and
    // the channel is still added.
    EXPECT_EQ(p.targetRate, 0);
    EXPECT_EQ(p.channelIndexes(), (Channels{0, 1, 2}));
}

TEST_F(SegmentFixture, UnmatchedRunIsKeptShownAndBlocksTheExport) {
    // The model holds no run with this id. The panel keeps the id and refuses, because falling
    // back to Raw would export a different signal from the one asked for.
    const Uuid gone = Uuid::random();
    auto p = open({0, 1}, 0, 10, gone);
    appear(p);
    EXPECT_TRUE(p.isSourceRunUnavailable());
    EXPECT_EQ(p.sourceRunID(), gone);
    EXPECT_EQ(p.sourceLabel(), "Saved Preprocessing Run | selected run");
    EXPECT_EQ(p.refusal(), "The exact preprocessing run is unavailable. Raw was not substituted.");
    EXPECT_EQ(p.summaryCard(), SegmentSummaryCard::runUnavailable);
    EXPECT_TRUE(p.summaryLines().empty());
    EXPECT_FALSE(p.canExport());
    EXPECT_EQ(p.exportButtonTitle(), "Export BDF+");
    EXPECT_EQ(p.view().runCaution, texts::unavailableRunCaution);
    EXPECT_EQ(p.view().summaryCardText, texts::missingPreprocessingRun);
    p.startExport();
    drive();
    // A blocked start leaves no trace: no status is set and no writer is called, even once the
    // queue has been driven.
    EXPECT_FALSE(p.status);
    EXPECT_EQ(writers->calls, 0);
    EXPECT_EQ(p.channelIndexes(), (Channels{0, 1}));
    // Choosing Raw lifts the block and keeps the channels.
    p.setSourceRun(std::nullopt);
    EXPECT_TRUE(p.canExport());
    EXPECT_EQ(p.sourceLabel(), "Raw | Original Recording Data");
    EXPECT_EQ(p.exportButtonTitle(), "Export Segment");
    EXPECT_FALSE(p.view().runCaution);
}

TEST_F(SegmentFixture, RunSourceFitsTheChannelsAndListsItsLeftOutBadChannels) {
    header = headerOf(std::vector<std::int64_t>(15, 256));
    recording = recordingOf(header);
    recording.channels[3].label = "T3";
    recording.channels[7].label = "O2";
    // Of the channels missing from the outputs, 3 and 7 get confirmed bad marks. Channel 11 is
    // marked without the user's confirmation, so it is treated like 0, 12, 13 and 14, which have
    // no mark.
    PreprocessingRun run = runOf(recording, {1, 2, 4, 5, 6, 8, 9, 10});
    for (const std::int64_t bad : {3, 7, 11}) {
        BadChannelMark mark;
        mark.channelIndex = bad;
        mark.confirmedByUser = bad != 11;
        run.badChannels.push_back(mark);
    }
    model->runs = {run};
    auto p = open({9, 10, 11, 12}, 0, 10);
    p.setSourceRun(run.id);
    // Switching to the run keeps the chosen channels that it outputs: 11 and 12 go, 9 and 10 stay.
    EXPECT_EQ(p.channelIndexes(), (Channels{9, 10}));
    p.setChannels({13, 14});
    // Neither 13 nor 14 is an output, so matching takes all eight outputs instead of leaving the
    // selection empty.
    p.matchChannelsToSource();
    EXPECT_EQ(p.channelIndexes(), (Channels{1, 2, 4, 5, 6, 8, 9, 10}));

    EXPECT_EQ(p.leftOutBadChannelIndexes(), (Channels{3, 7}));
    EXPECT_EQ(p.badChannelNote(), "T3 and O2 are bad channels: left out (interpolation is off).");
    // Eight outputs plus the two left-out bad channels. The bad ones are listed so that they can
    // be seen, but neither a toggle nor selecting all turns them on.
    EXPECT_EQ(p.exportableChannels().size(), 10u);
    p.toggleChannel(3);
    EXPECT_FALSE(p.channelIndexes().contains(3));
    p.clearChannels();
    p.selectAllChannels();
    EXPECT_EQ(p.channelIndexes().size(), 8u);
    EXPECT_EQ(p.channelCountText(), "8 of 10");
    EXPECT_EQ(p.sourceLabel(), "Saved Preprocessing Run | Cleaned night");

    // The panel takes the run from the model when asked, so edits made here reach the open panel.
    // Entry 1 is the mark of channel 7, which leaves T3 alone in the note.
    model->runs[0].badChannels.erase(model->runs[0].badChannels.begin() + 1);
    EXPECT_EQ(p.badChannelNote(), "T3 is a bad channel: left out (interpolation is off).");
    // A bad channel that the run interpolated is no longer reported as left out, so the note
    // disappears.
    model->runs[0].inputContract->interpolatedChannelIndexes = std::vector<std::int64_t>{3};
    EXPECT_FALSE(p.badChannelNote());
}

TEST_F(SegmentFixture, ChannelFactsTellWhatChannelsDoNotShare) {
    header = headerOf({512, 256, 256});
    recording = recordingOf(header);
    // A unit made of blanks counts as no unit.
    recording.channels[2].physicalDimension = "  ";
    auto mixed = open({0}, 0, 10);
    EXPECT_EQ(mixed.channelFacts(recording.channels[0]), "512 Hz  uV");
    EXPECT_EQ(mixed.channelFacts(recording.channels[2]), "256 Hz  no unit");
    // Both the rates (512 and 256) and the units differ, so there is no shared sentence and the
    // channels carry their own facts.
    EXPECT_FALSE(mixed.sharedChannelFacts());
    EXPECT_EQ(mixed.channelInformationText(), texts::channelInformationTail);

    header = headerOf({256, 256, 256});
    recording = recordingOf(header);
    recording.channels[2].physicalDimension = "Boolean";
    // A trigger status channel stays out of the comparison. Otherwise its Boolean unit would break
    // the uV that the other channels share.
    recording.channels[2].isTriggerStatusChannel = true;
    auto shared = open({0}, 0, 10);
    EXPECT_FALSE(shared.channelFacts(recording.channels[0]));
    EXPECT_EQ(shared.channelFacts(recording.channels[2]), "Status, triggers");
    EXPECT_EQ(shared.sharedChannelFacts(), "Every channel: 256 Hz, uV.");
    EXPECT_EQ(shared.channelInformationText(),
              "Every channel: 256 Hz, uV. " + std::string(texts::channelInformationTail));

    // With mV on channel 1 the rate is all that is shared. The sentence then gives the rate, and
    // the channel's own text gives just the part that differs.
    recording.channels[1].physicalDimension = "mV";
    auto rateOnly = open({0}, 0, 10);
    EXPECT_EQ(rateOnly.sharedChannelFacts(), "Every channel: 256 Hz.");
    EXPECT_EQ(rateOnly.channelFacts(recording.channels[1]), "mV");
}

// The summary takes the plan, the saved run behind the signal (null for raw data) and the number
// of samples set to a range limit. A sentence is added when its fact applies.
TEST(SegmentSavedSummary, SaysWhatWasWritten) {
    EDFSegmentPlan plan;
    plan.startSeconds = 12;
    plan.endSeconds = 72;
    EDFSegmentPlan::Channel lowered;
    // The two methods decide the downsampling sentence: low-pass filtering makes new digital
    // values, while keeping every second sample retains existing ones.
    lowered.method = {EDFSegmentPlan::Method::Kind::lowPass, 2};
    EDFSegmentPlan::Channel kept;
    kept.method = {EDFSegmentPlan::Method::Kind::keepEvery, 2};
    PreprocessingRun ica;
    ica.icaRemoval = PreprocessingICARemoval{};
    const PreprocessingRun plain;

    EDFSegmentPlan downsampled = plan;
    downsampled.channels = {lowered, lowered};
    downsampled.targetSampleRate = 128;
    EXPECT_EQ(
        segmentSavedSummary(downsampled, nullptr, 3),
        "Saved locally: EDF+C, 00:12.000 to 01:12.000. Downsampled to 128 Hz: new digital values. 3 filtered "
        "samples were outside the channel's range and were set to its limit.");

    EDFSegmentPlan gapped = plan;
    gapped.isBDF = true;
    gapped.isDiscontinuous = true;
    EXPECT_EQ(segmentSavedSummary(gapped, nullptr, 0), "Saved locally: BDF+D, 00:12.000 to 01:12.000.");
    // This plan does not have isBDF set, yet the file is named BDF+C, because exporting from a run
    // gives BDF+.
    EXPECT_EQ(segmentSavedSummary(plan, &ica, 0),
              "Saved locally: BDF+C, 00:12.000 to 01:12.000. Cleaned with ICA.");
    EDFSegmentPlan statusOnly = plan;
    // A target rate alone does not bring the downsampling sentence, since the sole channel here
    // keeps existing samples. The run also changes the wording of the limit count from filtered to
    // cleaned samples.
    statusOnly.channels = {kept};
    statusOnly.targetSampleRate = 128;
    EXPECT_EQ(segmentSavedSummary(statusOnly, &plain, 1),
              "Saved locally: BDF+C, 00:12.000 to 01:12.000. The saved run's signal. 1 cleaned samples were "
              "outside "
              "the channel's range and were set to its limit.");
}

TEST_F(SegmentFixture, RunSavesEveryFileInOrderAndSaysWhatHappened) {
    struct Case {
        const char* name;
        bool annotations, events;
        // Applied to the new model before the panel opens, to make a chosen step of the export
        // fail.
        std::function<void(FakeExportModel&)> arrange;
        std::vector<std::string> listed;  // titles of savedExports
        std::size_t records;
        std::string status;  // empty: the saved summary
    };
    // Saving stops at different points. Recovery, a missing stored file or a record that cannot be
    // found again leaves nothing listed. With commitFailsFrom = 1 the first save goes through and
    // the second fails, so the segment stays listed and recorded although the status reports the
    // failure.
    const std::vector<Case> cases = {
        {"segment and events", true, true, [](auto&) {}, {"EDF+ Segment", "Segment events.tsv"}, 2, ""},
        {"events need annotations", false, true, [](auto&) {}, {"EDF+ Segment"}, 1, ""},
        {"workspace in recovery",
         true,
         true,
         [](auto& m) { m.recoveryRequired = true; },
         {},
         0,
         "Recover the workspace before saving exports."},
        {"second save fails",
         true,
         true,
         [](auto& m) { m.commitFailsFrom = 1; },
         {"EDF+ Segment"},
         1,
         "Export was not saved: disk full"},
        {"saved but not found",
         true,
         false,
         [](auto& m) { m.losesRecords = true; },
         {},
         0,
         "Export generated but not saved. Retry saving."},
        {"stored file missing",
         true,
         false,
         [](auto& m) { m.storedFileError = "The recording file is missing."; },
         {},
         0,
         "The recording file is missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes keep records and failures from carrying over between cases. They must be in
        // place before open(), which hands them to the panel.
        model = std::make_shared<FakeExportModel>(store);
        writers = std::make_shared<FakeWriters>(temporary);
        c.arrange(*model);
        auto p = open({0, 1}, 2, 5);
        appear(p);
        p.includeAnnotations = c.annotations;
        p.includeEventsTSV = c.events;
        p.startExport();
        // The case with a missing stored file is not held to the writing state. The others are,
        // and must show it before the queue is driven.
        if (!model->storedFileError) {
            EXPECT_TRUE(p.isExporting);
            EXPECT_EQ(p.status, "Writing the segment on this computer…");
            EXPECT_EQ(p.exportButtonTitle(), "Writing Segment…");
        }
        drive();
        EXPECT_FALSE(p.isExporting);
        std::vector<std::string> listed;
        for (const auto& r : p.savedExports) listed.push_back(r.title);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(model->records.size(), c.records);
        EXPECT_EQ(p.status, c.status.empty() ? "Saved locally: EDF+C, 00:02.000 to 00:05.000." : c.status);
        // Whatever the outcome, failed saves included, no temporary file may be left behind.
        EXPECT_TRUE(filesBelow(temporary).empty());
    }
}

// The run is the window's: the service holds it by id while it writes, closing the panel asks
// it to stop, and it ends there with the panel's last word.
TEST_F(SegmentFixture, RunGoesThroughTheWindowsServiceAndClosingStopsIt) {
    // The service shares the fixture's executor, so the same drive() runs its work.
    const auto service = ExportService::make(executor);
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "closed while writing" : "left open");
        auto p = open({0, 1}, 2, 5);
        p.setExportService(service);
        appear(p);
        p.startExport();
        const ExportRunID id = p.exportRunID();
        ASSERT_TRUE(service->isRunning(id));
        EXPECT_EQ(service->run(id)->kind, ExportRunKind::segment);
        if (closes) {
            // Closing asks for a stop but does not end the run at once. The service still holds it
            // until the queue is driven, and then nothing is recorded.
            p.disappear();
            EXPECT_TRUE(service->run(id)->cancelRequested);
        }
        drive();
        EXPECT_FALSE(service->isRunning(id));
        EXPECT_EQ(service->run(id)->status, p.status);
        EXPECT_EQ(model->records.size(), closes ? 0u : 1u);
        EXPECT_TRUE(filesBelow(temporary).empty());
        // Both passes use the same model, so the first pass's record must not reach the second
        // count.
        model->records.clear();
    }
}

TEST_F(SegmentFixture, RunTakesTheModelsCurrentRecordingAndItsChoicesWhenStarted) {
    Recording edited = recording;
    edited.displayName = "edited since the panel opened";
    // The panel is opened with the older recording while the model holds the edited one, so the
    // writer's input shows which of them was used.
    model->current = edited;
    auto p = open({0, 1}, 2, 5);
    appear(p);
    p.targetRate = 128;
    p.startExport();
    // These edits come after the start but before the queued work runs. The writer must still
    // receive 128 Hz with annotations, so the choices are fixed at the start.
    p.includeAnnotations = false;
    p.targetRate = 0;
    drive();
    ASSERT_TRUE(writers->lastSegmentInput);
    EXPECT_EQ(writers->lastSegmentInput->recording.displayName, "edited since the panel opened");
    EXPECT_EQ(writers->lastSegmentInput->request.targetSampleRate, 128);
    EXPECT_EQ(writers->lastSegmentInput->request.channelIndexes, (std::vector<std::int64_t>{0, 1}));
    EXPECT_TRUE(writers->lastSegmentInput->includeAnnotations);
    EXPECT_FALSE(writers->lastSegmentInput->run);
}

TEST_F(SegmentFixture, CompactShareStepEndsWithWhatHappened) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        auto p = open({0, 1}, 2, 5, std::nullopt, std::nullopt, std::nullopt, false);
        appear(p);
        std::vector<LocalExportRecord> offered;
        p.prepareShares = [&](const std::vector<LocalExportRecord>& records, const CancellationToken&,
                              SegmentExportPanel::ShareDone done) {
            offered = records;
            // The export already counts as succeeded when sharing begins. Cancelling therefore
            // changes the status text but leaves the saved file in the list.
            EXPECT_TRUE(p.phoneSucceeded);
            done(std::nullopt, cancelled);
        };
        p.startExport();
        drive();
        EXPECT_EQ(offered.size(), 1u);
        EXPECT_EQ(p.savedExports.size(), 1u);
        EXPECT_EQ(p.status, cancelled ? std::string(texts::sharingCancelled)
                                      : std::string("Saved locally: EDF+C, 00:02.000 to 00:05.000."));
    }
}

TEST_F(SegmentFixture, LaterHeaderReadClearsTheEarlierError) {
    auto p = open({0}, 0, 10);
    // open() has just given the model a header, so it is cleared here to make the first read fail.
    model->header.reset();
    appear(p);
    EXPECT_EQ(p.headerError, "The file could not be read.");
    EXPECT_EQ(p.summaryCard(), SegmentSummaryCard::headerError);
    EXPECT_FALSE(p.segmentPlan());
    model->header = header;
    appear(p);
    EXPECT_FALSE(p.headerError);
    EXPECT_EQ(p.summaryCard(), SegmentSummaryCard::lines);
    EXPECT_FALSE(p.summaryLines().empty());
    appear(p);
    // The failed read and the successful one make two. The third appearance finds the header
    // already held.
    EXPECT_EQ(model->headerReads, 2);  // read once it is had
}

TEST_F(SegmentFixture, SummaryCountsTheSortedAnnotationsOfTheCopy) {
    auto p = open({0, 1}, 2, 5);
    appear(p);
    EDFAnnotation late, early, outside;
    late.id = Uuid::random();
    late.onsetSeconds = 4;
    late.text = "b";
    early.id = Uuid::random();
    early.onsetSeconds = 1.5;
    early.durationSeconds = 1;  // cut at the copy's start
    early.text = "a";
    outside.id = Uuid::random();
    outside.onsetSeconds = 30;
    outside.text = "c";
    Recording annotated = recording;
    // The list is out of order. Against the copy's 2 to 5 s, the annotation at 4 s counts, the one
    // from 1.5 to 2.5 s overlaps the start and counts, and the one at 30 s does not, which makes
    // two.
    annotated.annotations = {late, outside, early};
    // The count follows the model's current recording, not the one the panel was opened with.
    model->current = annotated;
    const auto plan = p.segmentPlan()->plan.value();
    EXPECT_EQ(p.summaryLines(), plan.summaryLines(2, false, 1));
    p.includeAnnotations = false;
    EXPECT_EQ(p.summaryLines(), plan.summaryLines(0, true, 1));
}

TEST_F(SegmentFixture, ViewTakesEverythingTheLayoutsShowAtOnce) {
    // The channel list starts to scroll at 25 chips, so the two counts sit on either side of the
    // limit. The annotation signal gets no chip.
    for (const std::size_t count : {24u, 25u}) {
        SCOPED_TRACE(count);
        header = headerOf(std::vector<std::int64_t>(count, 256));
        recording = recordingOf(header);
        auto p = open({0, 1}, 0, 10, std::nullopt, 0, 10);
        // A view is a snapshot, so it must be asked for again after the panel changes. This one is
        // taken before the header is read.
        SegmentExportView v = p.view();
        EXPECT_EQ(v.summaryCard, SegmentSummaryCard::readingHeader);
        EXPECT_EQ(v.summaryCardText, "Reading the recording's header…");
        EXPECT_FALSE(v.canExport);
        appear(p);
        v = p.view();
        EXPECT_EQ(v.chips.size(), count);
        EXPECT_EQ(v.channelListScrolls, count >= 25);
        EXPECT_EQ(v.chips[1].identifier, "SegmentExportChannel-1");
        EXPECT_TRUE(v.chips[1].isOn);
        EXPECT_FALSE(v.chips[2].isOn);
        EXPECT_TRUE(v.showsViewerRows);
        // The range is the viewer's own 0 to 10 s, so there is no title for going back to it.
        EXPECT_FALSE(v.useViewerWindowTitle);
        EXPECT_EQ(v.wholeRecordingTitle, "Whole Recording (01:00.000)");
        EXPECT_EQ(v.channelCountText, "2 of " + std::to_string(count));
        // Without a saved run Raw is the one source, so the section for choosing is hidden.
        EXPECT_FALSE(v.showsDataSection);
        EXPECT_EQ(v.sourceChoices.size(), 1u);
        EXPECT_EQ(v.summaryCard, SegmentSummaryCard::lines);
        EXPECT_EQ(v.summaryLines, p.summaryLines());
        EXPECT_TRUE(v.canExport);
        EXPECT_EQ(v.exportButtonTitle, "Export Segment");
        EXPECT_EQ(v.introductionNote.substr(0, 50), "Save part of this recording as a de-identified EDF");
    }

    header = headerOf(std::vector<std::int64_t>(4, 256));
    recording = recordingOf(header);
    // The run outputs 0 and 1, and channel 2 is confirmed bad. That makes three chips, and channel
    // 3 gets none.
    PreprocessingRun run = runOf(recording, {0, 1});
    BadChannelMark bad;
    bad.channelIndex = 2;
    bad.confirmedByUser = true;
    run.badChannels = {bad};
    model->runs = {run};
    auto p = open({0, 1, 2}, 0, 10, run.id);
    appear(p);
    const SegmentExportView v = p.view();
    EXPECT_TRUE(v.showsDataSection);
    EXPECT_EQ(v.sourceChoices.size(), 2u);
    EXPECT_EQ(v.runTag, "Processed");
    EXPECT_EQ(v.chips.size(), 3u);
    EXPECT_TRUE(v.chips[2].isBad);
    EXPECT_FALSE(v.chips[2].isOn);
    EXPECT_EQ(v.exportButtonTitle, "Export BDF+");
    p.clearChannels();
    EXPECT_TRUE(p.view().showsNoChannelWarning);
    EXPECT_EQ(p.view().summaryCardText, "Select at least one channel to export.");
}

}  // namespace
}  // namespace nevo::exportpanels
