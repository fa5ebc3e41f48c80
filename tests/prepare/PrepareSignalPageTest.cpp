/*
 * Drives the signal preparation page end to end in Google Test: loading a window, scanning for bad
 * channels and stretches, fitting ICA, previewing, saving a run and exporting it. A shared fixture
 * writes a synthetic EDF file and a library that holds it, launches the app model on them and
 * builds pages from whatever executor, engines and clock it holds at that moment. Tests then
 * change the page's state directly, call its methods and compare the state, the model's stored
 * records or the written files. The default executor is synchronous, so results can be read
 * straight after a call; a hand-driven one stops work halfway. Fake engines and a different
 * executor must be in place before the page is built.
 */
#include "prepare/PrepareSignalPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <deque>
#include <numbers>

#include "app/AppModelTestSupport.h"
#include "base/Files.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/RecordingCopies.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "preprocessing/PreprocessingRunReplay.h"
#include "signal/EDFParser.h"
#include "signal/SignalDataReader.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"
#include "prepare/PrepareSignalAppModelAdapter.h"
#include "prepare/PrepareBandMaps.h"
#include "prepare/PrepareChannelList.h"
#include "prepare/PrepareFigures.h"
#include "preprocessing/PreviewComparison.h"
#include "prepare/PreprocessingRunTexts.h"
#include "base/json/Json.h"

namespace nevo::prepare {
namespace {

using app::testing::AppModelFolder;
using nevo::testing::EdfTestFile;
using nevo::testing::EdfTestSignal;

// The position in this list is the channel index used throughout the tests: 3 is F4, 4 is C3, 5 is
// C4, 7 is P4. Reordering or inserting names would change what the bare index numbers below refer
// to.
const std::vector<std::string> kLabels = {"Fp1", "Fp2", "F3", "F4", "C3", "C4",
                                          "P3",  "P4",  "O1", "O2", "F7", "F8"};

// Background jobs wait until the test runs them; main-thread jobs run at once.
class ManualExecutor final : public Executor {
public:
    void postToMain(std::function<void()> job) override { main.push_back(std::move(job)); }
    void runInBackground(std::function<void()> job) override { background.push_back(std::move(job)); }
    // Drains both queues until neither has work, taking background jobs first. The outer loop
    // checks both queues again after every job, because a background job can post to the main
    // queue and a main job can start more background work.
    void runAll() {
        while (!background.empty() || !main.empty()) {
            if (!background.empty()) {
                // The job is moved out and popped before it runs, so a job that posts further
                // work, or drains the queues itself, no longer finds itself at the front.
                auto job = std::move(background.front());
                background.pop_front();
                job();
            } else {
                auto job = std::move(main.front());
                main.pop_front();
                job();
            }
        }
    }
    // Runs the engines but leaves what they posted to the main thread waiting. That gap lets a
    // test look at the queued main jobs, or press stop after an engine has returned and before its
    // result is taken over.
    void runBackground() {
        while (!background.empty()) {
            auto job = std::move(background.front());
            background.pop_front();
            job();
        }
    }
    // The counterpart of the background drain: it delivers waiting progress and completions
    // without starting background jobs that those completions may queue.
    void runMain() {
        while (!main.empty()) {
            auto job = std::move(main.front());
            main.pop_front();
            job();
        }
    }
    std::deque<std::function<void()>> main, background;
};

// Builds a decomposition with the right shapes by hand, so tests need no real fit. The unmixing is
// the identity and the mixing has a second weight per component; the two are not inverses, so use
// it for bookkeeping checks and not for signal values. Labels may be fewer than components, and
// the remaining components then keep their default label.
ICADecomposition decompositionOf(const std::vector<std::int64_t>& indexes,
                                 const std::vector<std::string>& labels,
                                 std::vector<ICAComponentLabel> componentLabels = {}) {
    const auto k = indexes.size();
    ICADecomposition d;
    d.channelIndexes = indexes;
    d.channelLabels = labels;
    d.sampleRate = 128;
    d.unmixing.assign(k, std::vector<double>(k, 0));
    d.mixing.assign(k, std::vector<double>(k, 0));
    for (std::size_t i = 0; i < k; ++i) {
        d.unmixing[i][i] = 1;
        d.mixing[i][i] = 1;
        // Gives every component a second channel, wrapping at the end: with 12 channels, component
        // 0 also weighs on channel 1 and component 11 on channel 0. The wrap keeps the row index
        // inside the matrix.
        d.mixing[(i + 1) % k][i] = 0.5;
    }
    d.rank = static_cast<std::int64_t>(k);
    d.varianceShare.assign(k, 1.0 / static_cast<double>(k));
    d.scores.resize(k);
    for (std::size_t i = 0; i < componentLabels.size() && i < k; ++i) d.scores[i].label = componentLabels[i];
    // The odd fraction is there for the rounding check of the step text, which expects "123.5".
    d.fitSeconds = 123.456;
    d.seed = ICADecomposer::kPageSeed;
    return d;
}

class PrepareSignalPageTest : public AppModelFolder {
protected:
    EdfTestFile file;
    Recording recording;
    std::unique_ptr<app::AppModel> model;
    // Tests that need to stop work halfway replace this before calling page(), since the page gets
    // the executor and the engines that are set at that time. Changing either later affects pages
    // built afterwards.
    std::shared_ptr<Executor> executor = std::make_shared<SynchronousExecutor>();
    PrepareSignalEngines engines = PrepareSignalEngines::standard();
    std::vector<workspace::WorkspacePageRequest> opened;
    std::vector<std::pair<Uuid, Uuid>> openedCleaned;  // (recording, run)

    // 12 scalp channels at 128 Hz over 40 s: a channel's own rhythm, a slow drift and an offset.
    void writeRecording(const std::string& unit = "uV", std::vector<std::string> labels = kLabels) {
        file.records = 40;
        file.channels.clear();
        for (std::size_t c = 0; c < labels.size(); ++c) {
            EdfTestSignal s;
            s.label = labels[c];
            s.unit = unit;
            s.samplesPerRecord = 128;
            // Gives each channel its own frequency, from 3 Hz for channel 0 to 14 Hz for channel
            // 11, all well below the 64 Hz limit of a 128 Hz recording. Channels therefore differ
            // from one another, and a mix-up of indexes shows in the samples.
            const double f = 3.0 + static_cast<double>(c);
            s.digital = [f, c](std::int64_t i) {
                const double t = static_cast<double>(i) / 128.0;
                // At the end of the 40 s the drift has grown to almost 1200 and the offset of
                // channel 11 is 220, so its digital values stay below 400 + 1200 + 220 = 1820. The
                // drift and the offset give detrending and the high-pass something to remove.
                return static_cast<std::int64_t>(std::lround(400 * std::sin(2 * std::numbers::pi * f * t) +
                                                             30 * t + 20 * static_cast<double>(c)));
            };
            file.channels.push_back(s);
        }
        recording = store::testing::sampleRecording("page");
        // The channel list is taken from the header of the file just described, so the library
        // entry and the file on disk agree on indexes, units and limits.
        recording.channels = file.header().channels;
        recording.channelCount = static_cast<std::int64_t>(labels.size());
        recording.durationSeconds = 40;
        recording.selectedChannelIndexes.clear();
        // Selects all channels of the file. A test that wants the page's own fallback choice has
        // to clear this list and update the recording in the model first.
        for (const auto& c : recording.channels) recording.selectedChannelIndexes.push_back(c.index);
        // The order matters from here on: the folder must exist before the file is written, and
        // the file and the library must be in place before the model is launched on them. Calling
        // this method again starts a new model, so a page for the new recording has to be built
        // afterwards.
        std::filesystem::create_directories((docs / recording.sandboxRelativePath).parent_path());
        file.write(docs / recording.sandboxRelativePath);
        writeLibrary({recording});
        model = launch();
    }

    // Builds a new page on the model's first recording. The first flag chooses the wide layout
    // with workspace panels; the second supplies the two callbacks that open workspace pages,
    // which here just note what was asked for. Without them the callbacks stay unset and the page
    // has to fall back to its own sheets. Stored reviews are not restored by this method; a test
    // calls restoreReviews() itself.
    std::shared_ptr<PrepareSignalPage> page(bool wide = true, bool withWorkspace = false) {
        PrepareSignalContext c;
        c.model = std::make_shared<PrepareSignalAppModelAdapter>(*model);
        c.executor = executor;
        c.engines = engines;
        // Reads the fixture's seconds at the time of the call, not when the page is built, so a
        // test moves the page's time by changing clockSeconds.
        c.clock = [this] { return Timestamp::fromUnixSeconds(clockSeconds); };
        c.usesWorkspacePanels = wide;
        if (withWorkspace)
            c.openPage = [this](const workspace::WorkspacePageRequest& r) { opened.push_back(r); };
        if (withWorkspace)
            c.openCleaned = [this](const Uuid& recording, const PreprocessingRun& run) {
                openedCleaned.emplace_back(recording, run.id);
            };
        return PrepareSignalPage::make(model->recordings().front(), c);
    }

    // Covers the twelve default labels, not the labels last written. It matches the recording as
    // long as writeRecording() was called with its default names.
    std::vector<std::int64_t> allIndexes() const {
        std::vector<std::int64_t> out;
        for (std::size_t i = 0; i < kLabels.size(); ++i) out.push_back(static_cast<std::int64_t>(i));
        return out;
    }
};

// ---- state at creation and the channel rules --------------------------------------------------

TEST(PrepareSignalRules, WindowLengthSignalChannelsAndSpan) {
    // The opening window is the recording's length held between 1 and 30 s: 0.4 becomes 1, 12.5
    // stays and 720 becomes 30. A length that is not a number gives the lower limit, so NaN does
    // not reach the window arithmetic.
    for (const auto& [seconds, expected] :
         std::vector<std::pair<double, double>>{{0.4, 1}, {1, 1}, {12.5, 12.5}, {720, 30}, {std::nan(""), 1}})
        EXPECT_EQ(initialWindowDuration(seconds), expected) << seconds;

    struct Case {
        const char* name;
        std::function<void(EDFChannel&)> change;
        bool signal;
    };
    // Every case starts from the same plain channel and changes what its name says, so a wrong
    // answer points at one rule. The limits -8388608 to 8388607 are the 24-bit range: they fit
    // samples of three bytes and are impossible for samples of two, which is why the same limits
    // pass in one case and fail in the other.
    const Case cases[] = {
        {"plain", [](EDFChannel&) {}, true},
        {"BDF limits on a 3-byte channel",
         [](EDFChannel& c) {
             c.bytesPerSample = 3;
             c.digitalMin = -8388608;
             c.digitalMax = 8388607;
         },
         true},
        {"BDF limits on a 2-byte channel",
         [](EDFChannel& c) {
             c.digitalMin = -8388608;
             c.digitalMax = 8388607;
         },
         false},
        {"no microvolt factor", [](EDFChannel& c) { c.physicalDimension = "bpm"; }, false},
        {"millivolts", [](EDFChannel& c) { c.physicalDimension = "mV"; }, true},
        {"equal physical limits", [](EDFChannel& c) { c.physicalMax = c.physicalMin; }, false},
        {"trigger", [](EDFChannel& c) { c.isTriggerStatusChannel = true; }, false},
        {"annotations", [](EDFChannel& c) { c.isAnnotationChannel = true; }, false},
    };
    for (const auto& c : cases) {
        EDFChannel channel = nevo::testing::channel(0, "Cz");
        c.change(channel);
        EXPECT_EQ(isPrepareSignalChannel(channel), c.signal) << c.name;
    }

    EDFHeader h;
    h.numberOfDataRecords = 10;
    h.durationOfDataRecord = 2;
    // Without segments the span is simply the number of records times their length, 10 * 2 = 20 s.
    EXPECT_EQ(recordingSpan(h), 20);
    // With gaps the span runs to the end of the last segment on the recording's clock: the second
    // one starts at 3000 s and lasts 600 s, which gives 3600 s although just 20 s of data were
    // recorded.
    h.discontinuousSegments = std::vector<RecordedSegment>{{0, 5, 0, 10}, {5, 5, 3000, 600}};
    EXPECT_EQ(recordingSpan(h), 3600);
    // A header without data records spans nothing, even though the segments set above are still
    // there.
    h.numberOfDataRecords = 0;
    EXPECT_EQ(recordingSpan(h), 0);
}

// All twenty channels are auxiliary by name and the stored selection is empty, so the page must
// choose by itself. It takes the first twelve signal channels instead of opening with nothing
// selected. The 40 s recording also shows the 30 s limit on the opening window.
TEST_F(PrepareSignalPageTest, OpensWithTheFirstTwelveSignalChannelsAndKeepsThemWhenAllAreAuxiliary) {
    std::vector<std::string> labels;
    for (int i = 0; i < 20; ++i) labels.push_back("EOG" + std::to_string(i));
    writeRecording("uV", labels);
    Recording r = model->recordings().front();
    r.selectedChannelIndexes.clear();
    ASSERT_TRUE(model->updateRecording(r));
    const auto p = page();
    std::set<std::int64_t> first12;
    for (std::int64_t i = 0; i < 12; ++i) first12.insert(i);
    EXPECT_EQ(p->state().selectedChannelIndexes, first12);
    EXPECT_EQ(p->state().windowDuration, 30);
}

// ---- derived values ---------------------------------------------------------------------------

TEST_F(PrepareSignalPageTest, PreviewWindowDecisionsAndAfterTraces) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    // Shortens the page's own copy of the recording to 20 s, so the window limits can be tried
    // without writing another file.
    s.recording.durationSeconds = 20;
    struct Case {
        double start, duration;
        std::pair<double, double> window;
    };
    // The start is pulled into the recording and the length is cut to what is left, but not below
    // 1 s. From -5 s for 30 s becomes 0 to 20 s; at 19.5 s half a second is left, yet the length
    // stays 1 s; a length of 0 becomes 1 s; NaN for both gives the first second.
    for (const auto& c : {Case{-5, 30, {0, 20}}, Case{19.5, 30, {19.5, 1}}, Case{3, 0, {3, 1}},
                          Case{std::nan(""), std::nan(""), {0, 1}}}) {
        s.windowStart = c.start;
        s.windowDuration = c.duration;
        EXPECT_EQ(p->previewWindow(), c.window) << c.start << " " << c.duration;
    }

    // Channel 3 is put in both sets on purpose: a confirmed bad marking wins over a kept
    // suggestion. Channel 4 is just kept and reads as ignored, and channel 5 is in neither set and
    // is still pending.
    s.confirmedBadChannelIndexes = {3};
    s.keptSuggestionIndexes = {3, 4};
    EXPECT_EQ(p->suggestionDecision(3), SuggestedBadChannelDecision::confirmed);
    EXPECT_EQ(p->suggestionDecision(4), SuggestedBadChannelDecision::ignored);
    EXPECT_EQ(p->suggestionDecision(5), SuggestedBadChannelDecision::pending);
    // An index the recording does not have is treated as scalp or unlisted, not as auxiliary, and
    // it is not bad until somebody marks it.
    EXPECT_TRUE(p->isScalpOrUnlistedChannel(99));
    EXPECT_FALSE(p->isMarkedBad(99));

    std::vector<SignalTrace> raw;
    for (std::int64_t i = 0; i < 8; ++i) {
        SignalTrace t;
        t.channelIndex = static_cast<int>(i);
        t.label = kLabels[static_cast<std::size_t>(i)];
        raw.push_back(t);
    }
    s.rawTraces = std::move(raw);
    // Until there is a preview, the after side is the raw traces without the marked channels. Of
    // the eight traces 0 to 7, marking 3 and 7 leaves six, and the marked names come out as F4 and
    // P4.
    s.confirmedBadChannelIndexes = {3, 7};
    std::vector<int> after;
    for (const auto& t : p->afterTracesForDisplay()) after.push_back(t.channelIndex);
    EXPECT_EQ(after, (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(p->markedBadLabels(), (std::set<std::string>{"F4", "P4"}));
    // Once a preview exists its own traces are shown as they are. The single trace here belongs to
    // channel 3, which is still marked bad, and it is not filtered out a second time.
    s.preview = PreprocessingPreviewResult{};
    s.preview->afterTraces = {s.rawTraces[3]};
    EXPECT_EQ(p->afterTracesForDisplay().size(), 1u);
}

TEST_F(PrepareSignalPageTest, OnlyLoadedChannelsCanBeMarkedBadFromTheChannelList) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    clearChannelSelection(*p);
    EXPECT_TRUE(s.selectedChannelIndexes.empty());
    // The last argument tells whether the chip is selected at the moment of the press: false adds
    // the channel and true removes it. Channel 2 is added and taken out again, so channel 1 alone
    // remains.
    toggleChannelChip(*p, 1, false);
    toggleChannelChip(*p, 2, false);
    toggleChannelChip(*p, 2, true);
    EXPECT_EQ(s.selectedChannelIndexes, (std::set<std::int64_t>{1}));
    // Before a load no chip is loaded: marking is refused.
    EXPECT_FALSE(chooseChannelMenuItem(*p, 1, ChannelMenuItem::markBad));
    p->loadWindow();
    ASSERT_EQ(s.rawTraces.size(), 1u);
    // Selection and loaded traces now differ on purpose: twelve channels are selected while the
    // window still holds the one trace of channel 1. The rules below depend on what is loaded, not
    // on what is selected.
    selectAllChannels(*p);
    EXPECT_EQ(s.selectedChannelIndexes.size(), kLabels.size());
    EXPECT_EQ(s.rawTraces.size(), 1u);  // selecting never reloads

    EXPECT_TRUE(chooseChannelMenuItem(*p, 1, ChannelMenuItem::markBad));
    EXPECT_FALSE(chooseChannelMenuItem(*p, 5, ChannelMenuItem::markBad));  // selected, not loaded
    EXPECT_EQ(s.confirmedBadChannelIndexes, (std::set<std::int64_t>{1}));
    // Puts in a marking on a channel that is not loaded, as an earlier window could have left
    // behind. Its chip must still offer the removal, otherwise the marking could not be undone
    // from the list. Chip 4, neither loaded nor marked, offers nothing.
    s.confirmedBadChannelIndexes.insert(5);
    const auto list = channelList(*p);
    EXPECT_EQ(list.chips[5].menuItem, ChannelMenuItem::removeBadMarking);
    EXPECT_EQ(list.chips[4].menuItem, std::nullopt);
    EXPECT_EQ(list.chips[1].menuItem, ChannelMenuItem::removeBadMarking);
    EXPECT_TRUE(chooseChannelMenuItem(*p, 5, ChannelMenuItem::removeBadMarking));
    EXPECT_EQ(s.confirmedBadChannelIndexes, (std::set<std::int64_t>{1}));
    EXPECT_EQ(s.selectedChannelIndexes.size(), kLabels.size());  // marking leaves the selection
}

// The cutoff has to lie strictly between 0 Hz and half the sample rate, here 64 Hz. 64.0 itself is
// refused and 63.9 is accepted. The same rule holds for both previews and for saving, so a run
// cannot be stored with a cutoff that the preview would refuse.
TEST_F(PrepareSignalPageTest, ACutoffOutsideTheSampleRateIsRefusedByPreviewAndSave) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    p->loadWindow();
    // Keeps the preview that came with the load. A refused cutoff must leave exactly this result
    // on the page instead of clearing it or replacing it with a half-made one.
    const auto loaded = s.preview;
    s.highPassEnabled = true;
    for (const double cutoff : {0.0, -1.0, 64.0, 100.0, std::nan("")}) {
        s.highPassCutoff = cutoff;
        s.status.reset();
        p->previewDetrendHighPass();
        EXPECT_EQ(s.status, "High-pass cutoff must be above 0 Hz and below half the sample rate.") << cutoff;
        p->previewReference();
        EXPECT_EQ(s.status, "High-pass cutoff must be above 0 Hz and below half the sample rate.") << cutoff;
        // A refused save returns no run, and after the loop the model's list must still be empty,
        // so nothing was stored on the way to the refusal.
        EXPECT_FALSE(p->saveRun()) << cutoff;
        EXPECT_EQ(s.preview, loaded) << cutoff;
    }
    EXPECT_TRUE(model->preprocessingRuns().empty());
    // Switched off, the cutoff is not used and not checked.
    s.highPassEnabled = false;
    p->previewDetrendHighPass();
    EXPECT_EQ(s.status, "Preview updated.");
    s.highPassEnabled = true;
    s.highPassCutoff = 63.9;
    p->previewDetrendHighPass();
    EXPECT_EQ(s.status, "Preview updated.");
    EXPECT_TRUE(p->saveRun());
}

TEST_F(PrepareSignalPageTest, FiguresShowThePreviewOfTheLoadedWindow) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    using I = FiguresSectionItem;
    // The section lists its items even before a window is loaded; the trace figure is then empty
    // and carries no notes.
    EXPECT_EQ(figuresSectionItems(s),
              (std::vector<I>{I::legend, I::traces, I::spectrum, I::badChannelMapRow}));
    EXPECT_TRUE(traceFigure(s, 1000, 900).panels.empty());
    EXPECT_TRUE(traceFigure(s, 1000, 900).notes.empty());

    // Starts the window at 2 s so that the two possible time axes can be told apart: the figure's
    // left edge must be 2, the recording's time, and not 0, the time within the window.
    s.windowStart = 2;
    s.windowDuration = 4;
    p->loadWindow();
    s.notchHz = 50;
    p->previewDetrendHighPass();
    const auto traces = traceFigure(s, 1000, 900);
    EXPECT_EQ(traces.figureHeight, 234);
    ASSERT_FALSE(traces.panels.empty());
    // Each row is the loaded channel's overview of at most 160 points, from the recording's clock.
    const auto raw = tracePreviewPoints(s.rawTraces.front());
    const auto& first = traces.panels.front();
    EXPECT_EQ(first.label, s.rawTraces.front().label);
    ASSERT_EQ(first.before.size(), raw.size());
    EXPECT_LE(first.before.size(), kPreviewTracePointLimit);
    EXPECT_EQ(first.before.front().x, raw.front().timeSeconds);
    EXPECT_EQ(first.before.back().y, raw.back().value);
    EXPECT_NEAR(first.xLower, 2, 1e-9);

    const auto card = spectrumCard(s, 659, 900, std::nullopt, false);
    EXPECT_EQ(card.figureHeight, 150);
    ASSERT_NE(card.shownPanel(), nullptr);
    EXPECT_EQ(card.shownPanel()->xUpper, 64);  // half the 128 Hz rate
    EXPECT_TRUE(card.showsRangeMenu());
    EXPECT_EQ(card.rangeChoiceText(false), "0 to 40 Hz");

    // An empty scan is enough to change the list: the row that stood for the bad-channel map goes,
    // the review takes its place directly after the traces, and the band maps are added at the
    // end.
    s.badChannelScan = BadChannelScanSummary{};
    EXPECT_EQ(figuresSectionItems(s),
              (std::vector<I>{I::legend, I::traces, I::badChannelReview, I::spectrum, I::bandMaps}));
}

// A decomposition fits the page as long as the good channels and the left-out time ranges are
// still those it was fitted on. The check compares current values and sets no flag, so undoing a
// change makes the result valid again without a new fit.
TEST_F(PrepareSignalPageTest, DecompositionIsOutOfDateWhenItsChannelsOrLeftOutRangesNoLongerMatch) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    EXPECT_FALSE(p->icaIsOutOfDate());
    s.icaDecomposition = decompositionOf(allIndexes(), kLabels);
    EXPECT_FALSE(p->icaIsOutOfDate());
    s.icaRemoved = {0};
    ASSERT_TRUE(p->icaRemoval());

    // Channel 4 is part of the fit, so marking it bad makes the result outdated, and no removal is
    // handed out while that lasts. Clearing the decision brings the good channels back to the
    // fitted ones.
    p->markChannelBad(4);
    EXPECT_TRUE(p->icaIsOutOfDate());
    EXPECT_FALSE(p->icaRemoval());
    p->clearChannelDecision(4);
    EXPECT_FALSE(p->icaIsOutOfDate());
    p->markChannelBad(77);  // not a channel of the choice
    EXPECT_FALSE(p->icaIsOutOfDate());

    // Excluded windows are saved through the model and not through the page, and the page's answer
    // still follows them. A window without length excludes nothing; the one from 12 s for 5 s
    // does, until the decomposition itself lists 12 to 17 s as left out.
    ExcludedAnalysisWindow w;
    w.id = Uuid::random();
    w.recordingId = s.recording.id;
    w.startTime = 12;
    w.duration = 0;  // no duration: not a left-out range
    ASSERT_TRUE(model->saveExcludedWindow(w));
    EXPECT_FALSE(p->icaIsOutOfDate());
    // A new id makes the second save a separate excluded window instead of a change to the one
    // without length.
    w.id = Uuid::random();
    w.duration = 5;
    ASSERT_TRUE(model->saveExcludedWindow(w));
    EXPECT_TRUE(p->icaIsOutOfDate());
    s.icaDecomposition->leftOutStretches = {{12, 17}};
    EXPECT_FALSE(p->icaIsOutOfDate());
}

TEST_F(PrepareSignalPageTest, ICAStepCardsFollowTheSearchTheFitAndTheMarkedChannels) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    const auto first = p->badStretchesStep();
    EXPECT_FALSE(first.line || first.isStale || first.allExcluded || first.isRunning || first.waitingFor);
    EXPECT_EQ(badStretchStepState(first).statusLine, "Not looked for yet.");
    EXPECT_FALSE(p->runICAStep().fitLine);

    BadStretchScanSummary scan;
    scan.channelIndexes = {0, 1, 2, 3, 4, 5, 6, 7};
    scan.rangeDuration = 60;
    // One suspicious second at 10 s. The searched range is given as 60 s, longer than the 40 s
    // file, so the text "1 s of 60 s" must take its total from the scan and not from the
    // recording.
    scan.windows = {{10, 1, {5, 5, 5}, 9}};
    s.badStretchScan = scan;
    auto step = p->badStretchesStep();
    EXPECT_EQ(step.line, "1 found, 1 s of 60 s: 10 to 11 s");
    EXPECT_EQ(step.stretchCount, 1u);
    EXPECT_FALSE(step.allExcluded || step.isStale);
    p->addBadStretchesToExcludedWindows();
    EXPECT_TRUE(p->badStretchesStep().allExcluded);
    // The search was made while channel 4 still counted as good, so marking it makes the scan
    // stale.
    p->markChannelBad(4);
    EXPECT_TRUE(p->badStretchesStep().isStale);
    // Naming channel 4 as left out makes the scan match the marked channels again, although its
    // list of searched channels is unchanged. The list of left-out channels is what settles the
    // question here.
    s.badStretchScan->leftOut = {4};
    EXPECT_FALSE(p->badStretchesStep().isStale);
    p->clearChannelDecision(4);

    s.icaDecomposition = decompositionOf(allIndexes(), kLabels);
    // The range is listed twice because the page has it from two places: the excluded window saved
    // above and the scan's own stretch. With this list the fit counts as current, so the only note
    // is the one about weights that were still changing after the last pass.
    s.icaDecomposition->leftOutStretches = {{10, 11}, {10, 11}};
    s.icaDecomposition->passes = 200;
    const auto fit = p->runICAStep();
    EXPECT_EQ(fit.fitLine, "12 components from 12 channels");
    ASSERT_EQ(fit.notes.size(), 1u);
    EXPECT_EQ(fit.notes[0].text,
              "The weights were still changing after 200 passes; a longer recording settles better.");
    // Marking a fitted channel adds the out-of-date note behind the one about the weights; it does
    // not replace it.
    p->markChannelBad(4);
    const auto stale = p->runICAStep().notes;
    ASSERT_EQ(stale.size(), 2u);
    EXPECT_EQ(stale[1].id, "ICAStale");
    EXPECT_FALSE(p->savedRunRemovedLine());

    // A tick that names no component changes nothing; unticking always may.
    s.icaRemoved = {0};
    p->setComponentRemoved(12, true);
    p->setComponentRemoved(-1, true);
    EXPECT_EQ(s.icaRemoved, (std::set<std::int64_t>{0}));
    p->setComponentRemoved(0, false);
    EXPECT_TRUE(s.icaRemoved.empty());
}

TEST_F(PrepareSignalPageTest, MarkedChannelsAreLeftOutOrRebuiltInThePreviewInput) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    std::vector<std::string> labels = kLabels;
    // Adds a thirteenth channel, index 12, that has no position on the head and therefore cannot
    // be rebuilt from its neighbours.
    labels.push_back("EOG");
    std::vector<SignalTrace> raw;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SignalTrace t;
        t.channelIndex = static_cast<int>(i);
        t.label = labels[i];
        t.sampleRate = 128;
        t.unit = "uV";
        // Gives every channel a rhythm of its own, so a trace rebuilt from the others differs from
        // the samples it replaces. The comparison for channel 4 below relies on that.
        for (int j = 0; j < 256; ++j) t.samples.push_back(std::sin(0.1 * j * static_cast<double>(i + 1)));
        raw.push_back(t);
    }
    s.rawTraces = std::move(raw);
    const auto indexes = [](const PreviewInput& in) {
        std::vector<int> out;
        for (const auto& t : in.traces) out.push_back(t.channelIndex);
        return out;
    };
    // Rebuilding is switched on but nothing is marked, so the preview input must be the raw traces
    // unchanged, without notes.
    s.interpolatesBadChannels = true;
    auto in = p->previewInputTraces();
    EXPECT_EQ(in.traces, s.rawTraces);
    EXPECT_TRUE(in.rebuilt.empty() && in.notes.empty());

    s.confirmedBadChannelIndexes = {4, 12};  // C3 can be rebuilt, EOG has no place on the head
    // With rebuilding off, both marked channels are simply left out, and there is no note because
    // nothing was rebuilt.
    s.interpolatesBadChannels = false;
    in = p->previewInputTraces();
    EXPECT_EQ(indexes(in), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(in.rebuilt.empty() && in.notes.empty());

    // With rebuilding on, channel 4 returns at its old place with new samples and is reported as
    // rebuilt, and a note names it. Channel 12 stays out, so the input has twelve traces and not
    // thirteen.
    s.interpolatesBadChannels = true;
    in = p->previewInputTraces();
    EXPECT_EQ(indexes(in), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(in.rebuilt, (std::set<std::int64_t>{4}));
    ASSERT_FALSE(in.notes.empty());
    EXPECT_NE(in.notes.front().find("C3"), std::string::npos);
    EXPECT_NE(in.traces[4].samples, s.rawTraces[4].samples);

    s.confirmedBadChannelIndexes = {12};  // nothing to rebuild: left out as with rebuilding off
    in = p->previewInputTraces();
    EXPECT_EQ(indexes(in), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(in.rebuilt.empty() && in.notes.empty());
}

// ---- loading the window -----------------------------------------------------------------------

TEST_F(PrepareSignalPageTest, LoadConvertsToMicrovoltsAndBothPreviewSidesAgreeInUnits) {
    // The file is in millivolts while the page works in microvolts, so loaded samples must be 1000
    // times the values the reader returns.
    writeRecording("mV");
    const auto p = page();
    p->state().selectedChannelIndexes = {2};
    p->state().windowStart = 1;
    p->state().windowDuration = 2;
    p->loadWindow();
    const auto& s = p->state();
    ASSERT_EQ(s.rawTraces.size(), 1u);
    EXPECT_EQ(s.rawTraces[0].unit, "uV");
    // Reads the same two seconds of channel 2 directly from the file, past the page, as an
    // independent reference for the number of samples and the scale.
    const auto raw = SignalDataReader(docs / recording.sandboxRelativePath, file.header()).read({2}, 1, 2);
    ASSERT_EQ(raw[0].samples.size(), s.rawTraces[0].samples.size());
    EXPECT_NEAR(s.rawTraces[0].samples[10], raw[0].samples[10] * 1000, 1e-6);
    ASSERT_TRUE(s.preview);
    EXPECT_EQ(s.preview->beforeTraces, s.rawTraces);
    EXPECT_EQ(s.preview->afterTraces, s.rawTraces);
    // One copy of the window, made on the background side: the preview's two sides and what the
    // band maps compute from share it.
    EXPECT_TRUE(s.preview->beforeTraces.sharesWith(s.rawTraces));
    EXPECT_TRUE(s.preview->afterTraces.sharesWith(s.rawTraces));
    const auto maps = bandMapsSource(*p);
    EXPECT_TRUE(maps.rawTraces.sharesWith(s.rawTraces));
    EXPECT_TRUE(maps.processedTraces.sharesWith(s.rawTraces));
    EXPECT_EQ(s.status, "Loaded 1 channel for manual/basic preparation.");
    // The load's confirmation is kept as its own kind, which the status line does not show.
    EXPECT_EQ(s.status->kind, PrepareStatusKind::loadConfirmation);
    EXPECT_FALSE(s.status->isShown());
    EXPECT_FALSE(s.isLoading);
    EXPECT_FALSE(s.loadingProgress || s.loadingTask || s.loadingProgressTicker);

    // Neither index exists in the recording, so the page falls back to the first twelve signal
    // channels instead of loading nothing.
    p->state().selectedChannelIndexes = {40, 41};  // none is a signal channel: the first 12
    p->loadWindow();
    EXPECT_EQ(s.rawTraces.size(), 12u);
    EXPECT_EQ(s.status, "Loaded 12 channels for manual/basic preparation.");
}

TEST_F(PrepareSignalPageTest, TheSavedRunRecordsTheWindowThatWasRead) {
    writeRecording();  // 40 s
    const auto p = page();
    auto& s = p->state();
    s.highPassEnabled = true;
    // Collects the window kept with the run's cached result first and then the affected windows of
    // its steps. The manual channel step has none, so with the high-pass as the one other step two
    // entries are expected, and both must be the window that was read.
    const auto windowsOf = [](const PreprocessingRun& run) {
        std::vector<std::pair<double, double>> out{
            {run.optionalCache->startTime, run.optionalCache->duration}};
        for (const auto& step : run.steps)
            for (const auto& w : step.affectedWindows) out.emplace_back(w.startTime, w.duration);
        return out;
    };
    struct Case {
        double start, duration;
        std::pair<double, double> read;
    };
    // Asked for more than is left, or for a start past the end, the page reads less.
    for (const auto& c : {Case{38, 30, {38, 2}}, Case{55, 10, {39, 1}}, Case{4, 6, {4, 6}}}) {
        s.windowStart = c.start;
        s.windowDuration = c.duration;
        p->loadWindow();
        ASSERT_FALSE(s.rawTraces.empty());
        // At 128 Hz the three windows hold 256, 128 and 768 samples, which ties the recorded
        // window to the data that was actually read.
        EXPECT_EQ(s.rawTraces.front().samples.size(), static_cast<std::size_t>(c.read.second * 128));
        const auto run = p->makePreprocessingRun();
        ASSERT_TRUE(run.optionalCache);
        EXPECT_EQ(windowsOf(run), (std::vector<std::pair<double, double>>{c.read, c.read})) << c.start;
    }
    // Moving the window without reading it again does not change what the run was prepared on.
    s.windowStart = 20;
    s.windowDuration = 3;
    const auto saved = p->saveRun();
    ASSERT_TRUE(saved);
    EXPECT_EQ(windowsOf(*saved), (std::vector<std::pair<double, double>>{{4, 6}, {4, 6}}));
}

TEST_F(PrepareSignalPageTest, CancellingALoadKeepsTheEarlierWindow) {
    writeRecording();
    std::shared_ptr<PrepareSignalPage> p;
    bool cancelNext = false;
    // Wraps the real reader. The reader is copied into the lambda because the member it came from
    // is being replaced, and the page is captured by reference because it is built after the
    // engines are set.
    engines.readWindow = [&, standard = engines.readWindow](const std::filesystem::path& f,
                                                            const EDFHeader& h,
                                                            const std::vector<std::int64_t>& c, double a,
                                                            double d, const CancellationToken& t) {
        // With the synchronous executor the inside of the engine is the one place where a load is
        // still running, so the cancel is pressed from here. The status and the phase must change
        // at once, before the reader has noticed anything.
        if (cancelNext) {
            p->cancelPreview();
            EXPECT_EQ(p->state().status, "Cancelling preview\xE2\x80\xA6");
            EXPECT_EQ(p->state().loadingProgress->phase, "Cancelling");
        }
        return standard(f, h, c, a, d, t);
    };
    p = page();
    p->loadWindow();
    // Copied before the cancelled load, which asks for channel 1 alone. If any part of that load
    // were taken over, the comparison with these twelve traces would fail.
    const auto before = p->state().rawTraces;
    ASSERT_FALSE(before.empty());
    cancelNext = true;
    p->state().selectedChannelIndexes = {1};
    p->loadWindow();
    EXPECT_EQ(p->state().status, "Preview canceled. The original recording was not changed.");
    EXPECT_EQ(p->state().rawTraces, before);
    EXPECT_FALSE(p->state().isLoading || p->state().loadingTask || p->state().loadingProgressTicker);
}

TEST_F(PrepareSignalPageTest, TheTickerMovesTheLoadingTimeUntilTheLoadEnds) {
    writeRecording();
    auto manual = std::make_shared<ManualExecutor>();
    // Holds the load in the queue, so its progress can be inspected while it counts as running.
    executor = manual;
    const auto p = page();
    const auto& s = p->state();
    p->loadWindow();
    ASSERT_TRUE(s.loadingProgress && s.loadingProgressTicker);
    EXPECT_EQ(s.loadingProgress->phase, "Reading EDF window");
    EXPECT_TRUE(s.loadingProgress->isIndeterminate);
    p->loadWindow();  // refused while loading
    EXPECT_EQ(manual->background.size(), 1u);
    // The test ticks by hand after moving the clock. Two seconds later the elapsed time reads 2;
    // five seconds back puts the clock three seconds before the start, and the result is held at 0
    // instead of going negative.
    clockSeconds += 2;
    p->tickLoadingProgress();
    EXPECT_EQ(s.loadingProgress->elapsedSeconds, 2);
    clockSeconds -= 5;  // a clock that went back reads 0
    p->tickLoadingProgress();
    EXPECT_EQ(s.loadingProgress->elapsedSeconds, 0);
    manual->runAll();
    EXPECT_FALSE(s.loadingProgress || s.loadingProgressTicker || s.isLoading);
    EXPECT_EQ(s.rawTraces.size(), 12u);
}

// ---- which work may run together --------------------------------------------------------------

enum class Work { load, check, search, ica };

TEST_F(PrepareSignalPageTest, ConcurrencyMatrix) {
    writeRecording();
    // The order of the values is also the index into the table below, so a new kind of work needs
    // a row and a column at the matching place. The table is symmetric: searching for stretches
    // and fitting ICA exclude each other, while loading and checking channels run beside anything
    // except a second job of their own kind.
    const Work all[] = {Work::load, Work::check, Work::search, Work::ica};
    // Row: what runs; column: what is started.
    const bool allowed[4][4] = {
        {false, true, true, true},
        {true, false, true, true},
        {true, true, false, false},
        {true, true, false, false},
    };
    for (const Work running : all)
        for (const Work started : all) {
            std::shared_ptr<PrepareSignalPage> p;
            std::map<Work, int> calls;
            std::optional<Work> inside;
            // Runs inside every fake engine. On the first call of the kind under test it starts
            // the other kind, which is then nested in a job that is still running. The limit to
            // the first call keeps a wrongly permitted restart of the same kind from nesting
            // without end; it shows up as a count of 2 instead.
            auto during = [&](Work w) {
                ++calls[w];
                if (w == running && calls[w] == 1) {
                    inside = w;
                    switch (started) {
                        case Work::load:
                            p->loadWindow();
                            break;
                        case Work::check:
                            p->suggestBadChannels();
                            break;
                        case Work::search:
                            p->findBadStretches();
                            break;
                        case Work::ica:
                            p->runICA();
                            break;
                    }
                }
            };
            // The fakes refer to variables of this round of the loop, so they are set anew for
            // every pair, and the page is built after them.
            engines = PrepareSignalEngines::standard();
            engines.readWindow = [&](auto&&...) {
                during(Work::load);
                return std::vector<SignalTrace>{};
            };
            engines.scanBadChannels = [&](auto&&...) {
                during(Work::check);
                return BadChannelScanSummary{};
            };
            engines.scanBadStretches = [&](auto&&...) {
                during(Work::search);
                return BadStretchScanSummary{};
            };
            engines.decompose = [&](auto&&...) {
                during(Work::ica);
                return ICADecomposer::Result{decompositionOf(allIndexes(), kLabels), {}};
            };
            p = page();
            switch (running) {
                case Work::load:
                    p->loadWindow();
                    break;
                case Work::check:
                    p->suggestBadChannels();
                    break;
                case Work::search:
                    p->findBadStretches();
                    break;
                case Work::ica:
                    p->runICA();
                    break;
            }
            // Starting the running kind again would be a second call of its engine.
            const bool starts = allowed[static_cast<int>(running)][static_cast<int>(started)];
            // On the diagonal the outer call accounts for the single expected count. Elsewhere the
            // count is 1 when the second start was allowed and 0 when it was refused.
            EXPECT_EQ(calls[started], running == started ? 1 : (starts ? 1 : 0))
                << "running " << static_cast<int>(running) << ", started " << static_cast<int>(started);
            // After everything has returned no task handle may remain, whichever kind was refused.
            // A handle left behind would block the next start of that kind.
            EXPECT_FALSE(p->state().loadingTask || p->state().badChannelScanTask ||
                         p->state().badStretchScanTask || p->state().icaTask);
        }
}

// ---- the tasks: progress, stops, failures -----------------------------------------------------

TEST_F(PrepareSignalPageTest, ProgressKeepsOnlyTheNewestValueAndAStopKeepsTheEarlierResult) {
    writeRecording();
    auto manual = std::make_shared<ManualExecutor>();
    executor = manual;
    int scans = 0;
    // Stands in for the channel check. It verifies that the whole 40 s and all twelve channels are
    // requested, reports progress three times in a row and then honours a stop.
    engines.scanBadChannels = [&](const std::filesystem::path&, const EDFHeader&,
                                  const ScanChannelChoice& choice,
                                  const std::function<void(double)>& progress, double start, double duration,
                                  const CancellationToken& cancel) {
        ++scans;
        EXPECT_EQ(start, 0);
        EXPECT_EQ(duration, 40);
        EXPECT_EQ(choice.channelIndexes.size(), 12u);
        for (double f : {0.1, 0.2, 0.7}) progress(f);
        cancel.throwIfCancelled();
        BadChannelScanSummary out;
        // Stamps the result with the number of the scan, so the test can tell which scan's result
        // is on the page. The value must stay 1 while later scans are stopped.
        out.windowCount = scans;
        return out;
    };
    const auto p = page();
    const auto& s = p->state();
    p->suggestBadChannels();
    ASSERT_TRUE(s.badChannelScanTask);
    EXPECT_EQ(s.badChannelScanProgress->phase, "Checking 12 channels");
    EXPECT_EQ(s.badChannelScanProgress->fractionCompleted, 0.0);
    p->suggestBadChannels();  // a second press starts nothing
    EXPECT_EQ(manual->background.size(), 1u);
    // Runs the engine alone. Its three progress values must share one main-thread job, which picks
    // up the newest value when it runs; otherwise a fast engine would flood the main queue.
    manual->runBackground();
    EXPECT_EQ(manual->main.size(), 2u);  // one progress relay (three values sent) and the completion
    clockSeconds += 3;
    // Runs the progress job by itself. The completion behind it clears the progress record, so 0.7
    // and the 3 s can be seen only in between.
    manual->main.front()();
    manual->main.pop_front();
    EXPECT_EQ(s.badChannelScanProgress->fractionCompleted, 0.7);
    EXPECT_EQ(s.badChannelScanProgress->elapsedSeconds, 3);
    manual->runMain();
    ASSERT_TRUE(s.badChannelScan);
    EXPECT_EQ(s.badChannelScan->windowCount, 1);
    EXPECT_FALSE(s.badChannelScanTask || s.badChannelScanProgress);

    // Stopped while running: the stop text, the earlier scan stays, record and handle cleared.
    p->suggestBadChannels();
    clockSeconds += 2;
    p->cancelBadChannelCheck();
    EXPECT_EQ(s.badChannelScanProgress->phase, "Stopping");
    EXPECT_EQ(s.badChannelScanProgress->message, "Waiting for the check to stop.");
    EXPECT_EQ(s.badChannelScanProgress->elapsedSeconds, 2);
    p->suggestBadChannels();  // still running until it has ended
    EXPECT_EQ(manual->background.size(), 1u);
    manual->runAll();
    EXPECT_EQ(s.badChannelScanError, "Check stopped. Nothing was marked and the recording was not changed.");
    EXPECT_EQ(s.badChannelScan->windowCount, 1);
    EXPECT_FALSE(s.badChannelScanTask || s.badChannelScanProgress);

    // A stop after the engine returned, before completion: the result is discarded.
    p->suggestBadChannels();
    // A new start clears the message of the previous stop, so an old reason does not stand beside
    // a running check.
    EXPECT_FALSE(s.badChannelScanError);
    manual->runBackground();
    p->cancelBadChannelCheck();
    manual->runMain();
    EXPECT_EQ(s.badChannelScanError, "Check stopped. Nothing was marked and the recording was not changed.");
    EXPECT_EQ(s.badChannelScan->windowCount, 1);

    // A page that is gone receives nothing.
    engines.scanBadChannels = [](auto&&...) { return BadChannelScanSummary{}; };
    auto gone = page();
    gone->suggestBadChannels();
    // The handle is copied out first because the page's state goes away with the page. Dropping
    // the last reference must cancel the task, and the job still waiting in the queue must then
    // run without touching the destroyed page.
    const auto task = gone->state().badChannelScanTask;
    gone.reset();
    EXPECT_TRUE(task->isCancelled());
    EXPECT_NO_THROW(manual->runAll());
}

// The outcome decides the message, not the fact that stop was pressed. A real error thrown after
// the stop is shown with its own text, while a cancellation exception gives the stop text.
TEST_F(PrepareSignalPageTest, AFailureAfterAStopShowsTheFailure) {
    writeRecording();
    std::shared_ptr<PrepareSignalPage> p;
    engines.scanBadStretches = [&](auto&&...) -> BadStretchScanSummary {
        p->cancelBadStretchSearch();
        throw UserFacingError("The file ended early.");
    };
    engines.decompose = [&](auto&&...) -> ICADecomposer::Result {
        p->cancelICA();
        throw CancelledError();
    };
    // The page has to exist before either engine runs, since both fakes call back into it to press
    // stop; with the synchronous executor that happens inside the two calls below.
    p = page();
    p->findBadStretches();
    EXPECT_EQ(p->state().badStretchScanError, "The file ended early.");
    p->runICA();
    EXPECT_EQ(p->state().icaError, "ICA stopped. Nothing was removed and the recording was not changed.");
    EXPECT_FALSE(p->state().icaDecomposition || p->state().icaTask || p->state().icaProgress);
}

TEST_F(PrepareSignalPageTest, StartsRefusedForTooFewChannels) {
    // Six scalp channels and two auxiliary ones.
    writeRecording("uV", {"Fp1", "Fp2", "C3", "C4", "O1", "O2", "EOG", "ECG"});
    auto p = page();
    p->suggestBadChannels();
    p->findBadStretches();
    p->runICA();
    // The two scans report the six scalp channels they found, the auxiliary ones not counted. The
    // ICA text reports 0 in the same situation, not 6, so the numbers in the three messages cannot
    // be compared directly.
    EXPECT_EQ(
        p->state().badChannelScanError,
        "Suggest Bad Channels needs at least 8 scalp channels of one sample rate; this recording has 6.");
    EXPECT_EQ(
        p->state().badStretchScanError,
        "Finding bad stretches needs at least 8 scalp channels of one sample rate; this recording has 6.");
    EXPECT_EQ(
        p->state().icaError,
        "ICA needs at least 8 good scalp channels of one sample rate; 0 are left once the bad ones are out.");

    // Ten scalp channels pass the first limit of eight, and three markings leave seven. The
    // refusal now comes from the number of good channels, and both texts give that number.
    writeRecording("uV", {"Fp1", "Fp2", "F3", "F4", "C3", "C4", "P3", "P4", "O1", "O2"});
    p = page();
    for (std::int64_t bad : {0, 1, 2}) p->markChannelBad(bad);
    p->findBadStretches();
    p->runICA();
    EXPECT_EQ(
        p->state().badStretchScanError,
        "Finding bad stretches needs at least 8 good scalp channels; 7 are left once the bad ones are out.");
    EXPECT_EQ(
        p->state().icaError,
        "ICA needs at least 8 good scalp channels of one sample rate; 7 are left once the bad ones are out.");
    // A refused start must not leave a progress record, because the page would then show work that
    // is not running.
    EXPECT_FALSE(p->state().badStretchScanProgress || p->state().icaProgress);
}

TEST_F(PrepareSignalPageTest, ICAFitRequestAndResult) {
    writeRecording();
    ICAFitRequest seen;
    // Returns a result that repeats the request: the same channels, left-out channels and excluded
    // ranges. That is what lets the page count the fit as current afterwards; a fake with fixed
    // values would look out of date at once.
    engines.decompose = [&](const ICAFitRequest& request, const ICAProgress& progress,
                            const CancellationToken&) {
        seen = request;
        progress("Fitting, pass 3", 0.5);
        std::vector<std::int64_t> good;
        std::vector<std::string> labels;
        for (auto i : request.channelIndexes) {
            good.push_back(i);
            labels.push_back(kLabels[static_cast<std::size_t>(i)]);
        }
        // Eye and muscle stand at places 1 and 3, so the page must preselect exactly these two for
        // removal. The components after the fourth carry no label of their own and are not
        // selected.
        auto d = decompositionOf(good, labels,
                                 {ICAComponentLabel::brain, ICAComponentLabel::eye, ICAComponentLabel::brain,
                                  ICAComponentLabel::muscle});
        d.leftOut = request.leftOut;
        for (const auto& [a, b] : request.excluded) d.leftOutStretches.push_back({a, b});
        return ICADecomposer::Result{d, ICAComponentTraces{128, 0, {{1, 2}}, {}}};
    };
    const auto p = page();
    auto& s = p->state();
    // Saved out of order and with one window without length. The request must hold them as start
    // and end pairs in time order, {12, 17} and {30, 35}, with the empty one dropped.
    for (auto [start, duration] : {std::pair{30.0, 5.0}, std::pair{12.0, 5.0}, std::pair{20.0, 0.0}}) {
        ExcludedAnalysisWindow w;
        w.id = Uuid::random();
        w.recordingId = s.recording.id;
        w.startTime = start;
        w.duration = duration;
        ASSERT_TRUE(model->saveExcludedWindow(w));
    }
    p->markChannelBad(5);
    // Selects a component as if an earlier result were being looked at. A new result has to move
    // the selection back to 0, since the old number may not exist in the new fit.
    s.icaSelected = 4;
    p->runICA();
    EXPECT_EQ(seen.channelIndexes, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(seen.leftOut, (std::vector<std::int64_t>{5}));
    EXPECT_EQ(seen.excluded, (std::vector<std::pair<double, double>>{{12, 17}, {30, 35}}));
    EXPECT_EQ(seen.seed, 20261129u);
    EXPECT_EQ(seen.duration, 40);
    ASSERT_TRUE(s.icaDecomposition);
    EXPECT_EQ(s.icaRemoved, (std::set<std::int64_t>{1, 3}));
    EXPECT_EQ(s.icaSelected, 0);
    EXPECT_EQ(s.icaTraces->courses.size(), 1u);
    EXPECT_FALSE(p->icaIsOutOfDate());
    // Eleven placed channels: every component gets its map.
    EXPECT_EQ(s.icaMapImages.size(), 11u);
    EXPECT_FALSE(s.icaError || s.icaTask || s.icaProgress);
}

// A fit that is refused, fails or is cancelled leaves the review on the page as it was, with the
// reason under step 2; a stored decomposition out of its shapes is never put under review.
TEST_F(PrepareSignalPageTest, ICAFitsThatDoNotFinishKeepThePreviousReview) {
    writeRecording();
    auto manual = std::make_shared<ManualExecutor>();
    // With the fit held in the queue, the test can tell a refusal before the task, where no task
    // exists, from a refusal by the engine after it.
    executor = manual;
    int fits = 0;
    engines.decompose = [&](auto&&...) -> ICADecomposer::Result {
        ++fits;
        throw ICADecomposer::Failure::tooFewChannels(9);  // the engine's refusal of mixed rates
    };
    const auto p = page();
    auto& s = p->state();
    // This review is put on the page by hand and must survive all three endings below: refused
    // before the start, refused by the engine, and stopped.
    const auto previous = decompositionOf(allIndexes(), kLabels);
    s.icaDecomposition = previous;
    s.icaRemoved = {2};

    for (const std::int64_t bad : {0, 1, 2, 3, 4}) p->markChannelBad(bad);
    p->runICA();  // seven good channels: refused before any task
    EXPECT_EQ(fits, 0);
    EXPECT_FALSE(s.icaTask);
    EXPECT_EQ(s.icaError,
              "ICA needs at least 8 good scalp channels of one sample rate; 7 are left once the "
              "bad ones are out.");
    for (const std::int64_t bad : {0, 1, 2, 3, 4}) p->clearChannelDecision(bad);

    p->runICA();
    EXPECT_FALSE(s.icaError);
    manual->runAll();
    EXPECT_EQ(fits, 1);
    // The number in the text comes from the engine's exception, 9, and not from the twelve
    // channels the page counted. The page passes on the engine's reason instead of making up its
    // own.
    EXPECT_EQ(s.icaError,
              "ICA needs at least 8 good scalp channels of one sample rate; 9 are left once the "
              "bad ones are out.");
    EXPECT_EQ(s.icaDecomposition, previous);
    EXPECT_EQ(s.icaRemoved, (std::set<std::int64_t>{2}));

    // This engine would succeed with a decomposition of two channels. If the page took over the
    // result of a stopped fit, it would replace the previous review, and the comparison below
    // would show it.
    engines.decompose = [&](auto&&...) {
        return ICADecomposer::Result{decompositionOf({0, 1}, {"A", "B"}, {}), {}};
    };
    // A new page is needed because the first one was built with the engine that throws.
    const auto q = page();
    auto& t = q->state();
    t.icaDecomposition = previous;
    q->runICA();
    q->cancelICA();
    EXPECT_EQ(t.icaProgress->phase, "Stopping");
    manual->runAll();
    EXPECT_EQ(t.icaError, std::string(texts::icaStopped));
    EXPECT_EQ(t.icaDecomposition, previous);
    EXPECT_FALSE(t.icaTask || t.icaProgress);

    // Stored out of shape: the unmixing names thirteen channels of twelve.
    auto broken = previous;
    // Sets the version the page accepts, so the restore can be refused for the shape alone.
    // Version 2 would be turned down for a different reason and prove nothing here.
    broken.version = 1;
    for (auto& row : broken.unmixing) row.push_back(0);
    ASSERT_FALSE(broken.hasValidShape());
    auto r = model->recordings().front();
    r.icaReview = RecordingICAReview{};
    r.icaReview->decomposition = broken;
    ASSERT_TRUE(model->updateRecording(r));
    const auto restored = page();
    restored->restoreReviews();
    EXPECT_FALSE(restored->state().icaDecomposition);
}

TEST_F(PrepareSignalPageTest, MapsAndRecoveredTracesBelongToTheDecompositionOnThePage) {
    writeRecording();
    auto manual = std::make_shared<ManualExecutor>();
    executor = manual;
    int recovered = 0;
    engines.componentTraces = [&](auto&&...) {
        ++recovered;
        return ICAComponentTraces{128, 0, {{7}}, {}};
    };
    const auto p = page();
    auto& s = p->state();
    const auto older = decompositionOf(allIndexes(), kLabels);
    // The two decompositions differ in the seed alone, so work started for the older one can be
    // told from the newer one by content only and not by size or channels.
    auto newer = older;
    newer.seed = 7;
    s.icaDecomposition = older;
    // Passing no traces makes the page recover them with the engine in the background. The older
    // request is still in the queue when the newer decomposition takes over, so its work must be
    // dropped when it finally runs.
    p->showICAResult(older, std::nullopt);
    s.icaDecomposition = newer;
    p->showICAResult(newer, std::nullopt);
    EXPECT_TRUE(s.icaMapsPending);
    const auto revision = s.icaMapRevision;
    manual->runAll();
    EXPECT_FALSE(s.icaMapsPending);
    EXPECT_GT(s.icaMapRevision, revision);
    EXPECT_EQ(s.icaMapImages.size(), 12u);
    EXPECT_EQ(recovered, 1);  // only the newer decomposition's traces are recovered and stored
    ASSERT_TRUE(s.icaTraces);
    EXPECT_EQ(s.icaTraces->courses, (std::vector<std::vector<float>>{{7}}));
}

// ---- decisions and excluded windows -----------------------------------------------------------

TEST_F(PrepareSignalPageTest, DecisionsAndStretchesToExcludedWindows) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    // The two decisions exclude each other: keeping a channel takes it out of the bad set and
    // marking it bad takes it out of the kept set, so the last decision stands.
    p->markChannelBad(2);
    p->keepChannel(2);
    EXPECT_EQ(s.keptSuggestionIndexes, (std::set<std::int64_t>{2}));
    EXPECT_TRUE(s.confirmedBadChannelIndexes.empty());
    p->markChannelBad(2);
    EXPECT_EQ(s.confirmedBadChannelIndexes, (std::set<std::int64_t>{2}));
    EXPECT_TRUE(s.keptSuggestionIndexes.empty());

    // The share is rounded to whole percent with halves going up: 12.5 becomes 13 and 12.4 becomes
    // 12.
    EXPECT_EQ(badStretchWindowNote(0.125, BadChannelSensitivity::standard),
              "Found by Preprocess Signal: 13% of the channels far louder than usual (Standard).");
    EXPECT_EQ(badStretchWindowNote(0.124, BadChannelSensitivity::strict),
              "Found by Preprocess Signal: 12% of the channels far louder than usual (Strict).");
    // A stretch counts as covered even if it begins a tiny fraction of a second before the window,
    // which absorbs rounding in stored times. Starting 0.01 s early is a real difference and is
    // not accepted.
    EXPECT_TRUE(windowCovers(ExcludedAnalysisWindow{{}, {}, "", "", 10, 5, {}, {}}, 10 - 0.0000005, 3));
    EXPECT_FALSE(windowCovers(ExcludedAnalysisWindow{{}, {}, "", "", 10, 5, {}, {}}, 9.99, 3));
    p->addBadStretchesToExcludedWindows();
    EXPECT_EQ(s.status, "0 bad stretches added to Excluded Windows.");

    // Stretches 10-12 s (five of eight channels), 10.5-11.5 s (inside the first) and 30-32 s.
    BadStretchScanSummary scan;
    scan.channelIndexes = {0, 1, 2, 3, 4, 5, 6, 7};
    // The windows at 10 and 11 s touch and become one stretch of 10 to 12 s. The one at 10.5 s
    // begins before that end, so it stays a stretch of its own.
    scan.windows = {
        {10, 1, {5, 5, 5}, 9}, {11, 1, {3, 3, 3}, 7}, {10.5, 1, {4, 4, 4}, 7}, {30, 2, {0, 3, 3}, 5}};
    s.badStretchScan = scan;
    EXPECT_EQ(p->icaExcludedRanges(),
              (std::vector<std::pair<double, double>>{{10, 12}, {10.5, 11.5}, {30, 32}}));
    p->addBadStretchesToExcludedWindows();
    // Three ranges were found but two are added: once 10 to 12 s is an excluded window it already
    // covers 10.5 to 11.5 s. The same test makes a second press add nothing.
    EXPECT_EQ(s.status, "2 bad stretches added to Excluded Windows.");
    const auto windows = model->excludedWindows(s.recording.id);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].title, "Bad stretch before ICA");
    // Five of the eight searched channels are loud in the first stretch, 62.5 percent, which is
    // written as 63%. The note takes the larger of the joined windows' counts, 5 and not 3.
    EXPECT_EQ(windows[0].note,
              "Found by Preprocess Signal: 63% of the channels far louder than usual (Standard).");
    EXPECT_TRUE(p->isStretchExcluded(30, 2));
    p->addBadStretchesToExcludedWindows();
    EXPECT_EQ(s.status, "0 bad stretches added to Excluded Windows.");
    // Lenient: only the first stretch; its windows are already there.
    p->setSensitivity(BadChannelSensitivity::lenient);
    // Adds a stretch where all eight channels are loud, so it is found under the lenient setting
    // as well. It is the one range without an excluded window yet, and the status uses the
    // singular.
    scan.windows.push_back({40, 1, {8, 8, 8}, 9});
    s.badStretchScan = scan;
    p->addBadStretchesToExcludedWindows();
    EXPECT_EQ(s.status, "1 bad stretch added to Excluded Windows.");
}

// ---- the saved run ----------------------------------------------------------------------------

TEST_F(PrepareSignalPageTest, PlainRunHasTheManualStepOnly) {
    writeRecording();
    const auto p = page();
    // A name of nothing but white space counts as no name, so the run gets the default one with
    // the date.
    p->state().phoneRunName = " \n ";
    // The marking stays on the page, but the run must not list it: the count in the step is 0 and
    // the list of bad channels is empty.
    p->markChannelBad(99);  // not a channel of the recording
    const auto run = p->makePreprocessingRun();
    ASSERT_EQ(run.steps.size(), 1u);
    EXPECT_EQ(run.steps[0].kind, PreprocessingStepKind::manualBadChannels);
    EXPECT_EQ(run.steps[0].summary, "Manual channel review: no channels marked");
    EXPECT_EQ(run.steps[0].parameters, (std::map<std::string, std::string>{{"confirmedCount", "0"}}));
    EXPECT_TRUE(run.badChannels.empty());
    EXPECT_FALSE(run.driftSettings || run.referenceSettings || run.icaRemoval);
    EXPECT_EQ(run.filterSettings, FilterSettings{});
    EXPECT_TRUE(run.name.starts_with("Basic preparation "));
    EXPECT_EQ(run.provenance.preprocessingRunId, run.id);
    EXPECT_EQ(run.provenance.nonClinicalDisclaimer,
              "EEG Nevoscan is for research, education, and signal inspection only. It is not a clinical "
              "diagnostic tool.");
    EXPECT_FALSE(run.provenance.badChannelSuggestions);
    EXPECT_EQ(run.createdAt, Timestamp::fromUnixSeconds(clockSeconds));
}

TEST_F(PrepareSignalPageTest, RunStepsFollowTheSettings) {
    writeRecording();
    const auto p = page();
    p->loadWindow();
    auto& s = p->state();
    // A high-pass without detrending is recorded under its own kind, with the method given as
    // "None". Once a detrend method is chosen the step becomes a detrend step, and the high-pass
    // is one of its parameters, "off" when unused.
    s.highPassEnabled = true;
    s.highPassCutoff = 1;
    auto run = p->makePreprocessingRun();
    ASSERT_EQ(run.steps.size(), 2u);
    EXPECT_EQ(run.steps[1].kind, PreprocessingStepKind::highPassPreview);
    EXPECT_EQ(run.steps[1].parameters.at("method"), "None");
    EXPECT_EQ(run.steps[1].parameters.at("highPassHz"), "1.0");
    EXPECT_EQ(run.filterSettings.kind, PreviewFilterKind::highPass);
    EXPECT_EQ(run.provenance.filterSettings, "High-pass 1.000 Hz");

    s.highPassEnabled = false;
    s.detrendMethod = DetrendMethod::linear;
    s.notchHz = 50;
    s.referenceMethod = PreprocessingReferenceMethod::commonAverage;
    // Spaces around a typed name are removed before it is stored.
    s.phoneRunName = "  Baseline ";
    run = p->makePreprocessingRun();
    std::vector<PreprocessingStepKind> kinds;
    for (const auto& step : run.steps) kinds.push_back(step.kind);
    // The order of the steps is the order of processing: the channel review first, then
    // detrending, the notch and the new reference last.
    EXPECT_EQ(kinds, (std::vector<PreprocessingStepKind>{
                         PreprocessingStepKind::manualBadChannels, PreprocessingStepKind::detrend,
                         PreprocessingStepKind::lineNoiseNotch, PreprocessingStepKind::rereference}));
    EXPECT_EQ(run.steps[1].parameters.at("highPassHz"), "off");
    EXPECT_EQ(run.steps[2].parameters.at("notchHz"), "50 Hz");
    EXPECT_EQ(run.steps[2].parameters.at("q"), "30");
    // The notch is stored with the drift settings, and the preview filter settings stay without
    // one. Code that reads a run has to look for the notch there.
    EXPECT_EQ(run.driftSettings->notchQ, 30);
    EXPECT_FALSE(run.filterSettings.notchHz);
    EXPECT_EQ(run.name, "Baseline");
    EXPECT_EQ(run.provenance.filterSettings, "No high-pass; notch 50 Hz (Q 30, zero-phase)");
    EXPECT_EQ(run.warnings.size(), 2u);  // infraslow and re-reference, each once
}

TEST(PreprocessingRunTexts, Texts) {
    EXPECT_EQ(filterDescription(std::nullopt, std::nullopt), "No high-pass");
    EXPECT_EQ(filterDescription(0.5, std::nullopt), "High-pass 0.500 Hz");
    EXPECT_EQ(filterDescription(std::nullopt, 50), "No high-pass; notch 50 Hz (Q 30, zero-phase)");
    EXPECT_EQ(filterDescription(0.1, 60.5), "High-pass 0.100 Hz; notch 60.5 Hz (Q 30, zero-phase)");
    SuggestedBadChannel kept;
    kept.channelLabel = "T7";
    kept.userDecision = SuggestedBadChannelDecision::ignored;
    EXPECT_EQ(suggestionReviewText(kept), "T7: kept");
    // This time is exactly midnight UTC at the start of 20 December 2025. In Los Angeles it is
    // still 16:00 on the 19th, so the two cases show that the date in the name follows the time
    // zone passed in.
    EXPECT_EQ(defaultRunName(true, Timestamp::fromUnixSeconds(1'766'188'800), "UTC"),
              "Preparation with ICA 2025-12-20");
    EXPECT_EQ(defaultRunName(false, Timestamp::fromUnixSeconds(1'766'188'800), "America/Los_Angeles"),
              "Basic preparation 2025-12-19");

    BadChannelScanSummary scan;
    scan.windowCount = 40;
    scan.sampleRate = 250.5;
    scan.rangeDuration = 40;
    // The decisions are mixed on purpose. The summary groups the names by decision, marked ones
    // first, while the list of affected channels keeps the order of the input: F3, C4, O1.
    std::vector<SuggestedBadChannel> list(3);
    list[0].channelLabel = "F3";
    list[0].userDecision = SuggestedBadChannelDecision::pending;
    list[1].channelLabel = "C4";
    list[1].userDecision = SuggestedBadChannelDecision::confirmed;
    list[2].channelLabel = "O1";
    list[2].userDecision = SuggestedBadChannelDecision::pending;
    const auto step = suggestedBadChannelsStep(scan, BadChannelSensitivity::strict, list);
    EXPECT_EQ(
        step.summary,
        "Bad-channel check, Strict, whole recording (40 windows of 1 s): C4 marked bad; F3, O1 not decided");
    EXPECT_EQ(step.parameters.at("sampleRate"), "250.5 Hz");
    EXPECT_EQ(step.parameters.at("range"), "40.000 s from 0.000 s");
    EXPECT_EQ(step.affectedChannels, (std::vector<std::string>{"F3", "C4", "O1"}));
    EXPECT_EQ(suggestedBadChannelsStep(scan, BadChannelSensitivity::standard, {}).summary,
              "Bad-channel check, Standard, whole recording (40 windows of 1 s): no channel to review");

    PreprocessingICARemoval removal;
    removal.decomposition =
        decompositionOf({0, 1, 2, 3, 4, 5, 6, 7}, {"a", "b", "c", "d", "e", "f", "g", "h"});
    // The second stretch has no length. It must still appear among the affected windows with a
    // duration of 0; the first one, 3 to 8 s, gives 5 s.
    removal.decomposition.leftOutStretches = {{3, 8}, {}};
    removal.removed = {0, 7};
    const auto ica = icaStepRecord(removal);
    // Components are named from zero with two digits, so the first and the last of the eight are
    // IC00 and IC07.
    EXPECT_EQ(ica.parameters.at("removed"), "IC00, IC07");
    EXPECT_EQ(ica.parameters.at("fitSeconds"), "123.5");
    EXPECT_EQ(ica.parameters.at("seed"), "20261129");
    EXPECT_EQ(ica.parameters.size(), 11u);
    ASSERT_EQ(ica.affectedWindows.size(), 2u);
    EXPECT_EQ(ica.affectedWindows[0].duration, 5);
    EXPECT_EQ(ica.affectedWindows[1].duration, 0);
    EXPECT_TRUE(ica.summary.starts_with("ICA: "));

    // Notes of white space alone are dropped. The others are kept exactly as typed, including the
    // line break at the end.
    EXPECT_EQ(nonBlankNotes({{1, " \t "}, {2, "end\n"}, {3, ""}}),
              (std::map<std::int64_t, std::string>{{2, "end\n"}}));
}

// ---- saving, replay, hand-over ----------------------------------------------------------------

TEST_F(PrepareSignalPageTest, SavedRunReplaysToThePreviewedSamples) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    p->loadWindow();
    p->markChannelBad(4);
    // The settings below switch on every processing step the page offers here, including a rebuilt
    // channel, so the comparison with the replay covers the whole chain and its order.
    s.interpolatesBadChannels = true;
    s.detrendMethod = DetrendMethod::linear;
    s.highPassEnabled = true;
    s.highPassCutoff = 0.5;
    s.notchHz = 50;
    s.referenceMethod = PreprocessingReferenceMethod::commonAverage;
    p->previewReference();
    EXPECT_EQ(s.status, "Reference preview updated.");
    ASSERT_TRUE(s.preview);
    // The samples the page showed are kept before saving; they are what the stored run has to
    // reproduce.
    const auto shown = s.preview->afterTraces;
    ASSERT_EQ(shown.size(), 12u);  // channel 4 rebuilt

    const auto run = p->saveRun();
    ASSERT_TRUE(run);
    EXPECT_EQ(s.status, "Saved preprocessing run " + run->name + ".");
    const auto saved = p->savedRun();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->steps[0].summary, "Manual channel review: C3 (interpolated: C3)");
    EXPECT_EQ(saved->steps[0].parameters.at("interpolatedChannels"), "C3");
    EXPECT_FALSE(saved->steps[0].parameters.contains("notInterpolated"));
    EXPECT_EQ(saved->provenance.interpolatedChannels, std::vector<std::string>{"C3"});
    EXPECT_EQ(saved->inputContract->interpolatedChannelIndexes, std::vector<std::int64_t>{4});
    // Applies the run as the page reads it back, not the object still in hand, to the same raw
    // traces. A setting that was used in the preview but left out of the record shows up as a
    // difference in the samples.
    const auto replay = PreprocessingRunReplay::apply(*saved, s.rawTraces, model->recordings().front());
    ASSERT_EQ(replay.traces.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(replay.traces[i].channelIndex, shown[i].channelIndex);
        ASSERT_EQ(replay.traces[i].samples.size(), shown[i].samples.size());
        for (std::size_t j = 0; j < shown[i].samples.size(); ++j)
            ASSERT_NEAR(replay.traces[i].samples[j], shown[i].samples[j], 1e-9) << i << " " << j;
    }

    // A second save is a new run.
    const auto second = p->saveRun();
    ASSERT_TRUE(second);
    EXPECT_NE(second->id, run->id);
    EXPECT_EQ(s.lastSavedRunID, second->id);
}

TEST_F(PrepareSignalPageTest, ReportExportsWriteEachFormatWithoutSavingTheRun) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    p->loadWindow();
    p->markChannelBad(4);
    s.detrendMethod = DetrendMethod::linear;
    // The default name contains just the date, and the clock stands still here, so the run built
    // for each report gets this same name although it is built anew.
    const std::string runName = p->makePreprocessingRun().name;

    struct Case {
        PreprocessingReportFormat format;
        const char* offered;
        const char* title;
        const char* extension;  // empty: a folder
    };
    const Case cases[] = {
        {PreprocessingReportFormat::csv, "Export CSV report", "Preprocessing Report CSV", ".csv"},
        {PreprocessingReportFormat::json, "Export JSON report", "Preprocessing Report JSON", ".json"},
        {PreprocessingReportFormat::png, "Export PNG report", "Preprocessing Report PNG", ".png"},
        {PreprocessingReportFormat::bundle, "Export Complete Preprocessing Report",
         "Complete Preprocessing Report", ""},
    };
    // Fails when a format is added to the page's list without a case here, before the loop
    // compares the two lists by position.
    ASSERT_EQ(std::size(kPreprocessingReportFormats), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(kPreprocessingReportFormats[i], c.format);
        EXPECT_EQ(preprocessingReportFormatTitle(c.format), c.offered);
        s.status.reset();
        // Each export must set both the status and the offered file. The status is cleared before
        // it, so the message of the previous format cannot pass for this one.
        p->exportPreprocessingReport(c.format);
        EXPECT_EQ(s.status, "Generated preprocessing report.") << c.title;
        ASSERT_TRUE(s.exportArtifact) << c.title;
        EXPECT_EQ(s.exportArtifact->title, c.title);
        const auto& url = s.exportArtifact->url;
        const std::string label = *c.extension ? ResearchExportEngine::fileLabel(s.recording)
                                               : ResearchExportEngine::folderLabel(s.recording);
        // Searching backwards from position 0 can match at the start alone, so this tests the
        // beginning of the name. The complete report is a folder and uses the label made for
        // folders.
        EXPECT_EQ(url.filename().string().rfind(label + "-preprocessing-report-", 0), 0u) << url;
        if (*c.extension) {
            EXPECT_EQ(url.extension(), c.extension);
            EXPECT_TRUE(std::filesystem::is_regular_file(url)) << c.title;
        } else {
            EXPECT_TRUE(std::filesystem::is_regular_file(url / "preprocessing-report.png")) << c.title;
        }
    }
    // Reads the table from the folder of the last case, so the complete report must stay at the
    // end of the list above.
    const std::string csv =
        files::readWholeFile(s.exportArtifact->url / "preprocessing-report.csv").value_or("");
    // The line breaks on both sides tie the match to one whole line. The expected name goes
    // through the same screening and quoting as the export, since a run name is text typed by the
    // user.
    EXPECT_NE(csv.find("\n# preprocessing_run_name," +
                       ResearchExportEngine::csvCell(ResearchExportEngine::screenedUserText(runName)) + "\n"),
              std::string::npos);
    EXPECT_NE(csv.find("\nbad_channel,C3,manual,note,,"), std::string::npos) << csv;
    EXPECT_FALSE(s.lastSavedRunID);
    EXPECT_TRUE(model->preprocessingRuns().empty());

    // Each export is a new file; the newest is offered.
    p->exportPreprocessingReport(PreprocessingReportFormat::json);
    const auto first = s.exportArtifact;
    p->exportPreprocessingReport(PreprocessingReportFormat::json);
    EXPECT_NE(s.exportArtifact->url, first->url);
    EXPECT_NE(s.exportArtifact->id, first->id);

    // A failed write: the status says why and the earlier report stays offered.
    files::testing::ScopedSystemCalls failing({.rename = [](const auto&, const auto&) { return EIO; }});
    std::string reason;
    // Calls the export engine directly under the same failure to learn the message, so the
    // expected status is the engine's own text and is not spelled out here.
    try {
        ResearchExportEngine::exportPreprocessingReportCSV(s.recording, p->makePreprocessingRun());
    } catch (const std::exception& e) {
        reason = e.what();
    }
    ASSERT_FALSE(reason.empty());
    const auto offered = s.exportArtifact;
    p->exportPreprocessingReport(PreprocessingReportFormat::csv);
    EXPECT_EQ(s.status, reason);
    EXPECT_EQ(s.exportArtifact, offered);
}

TEST_F(PrepareSignalPageTest, ProcessedSegmentHoldsTheSavedRunsReplay) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    s.windowDuration = 40;  // the whole recording: the copy replays it with no margin to add
    p->loadWindow();
    ASSERT_EQ(s.rawTraces.size(), 12u);
    ASSERT_EQ(s.rawTraces[0].samples.size(), 40u * 128u);
    p->markChannelBad(4);
    s.interpolatesBadChannels = true;
    s.detrendMethod = DetrendMethod::linear;
    s.highPassEnabled = true;
    s.highPassCutoff = 0.5;
    s.notchHz = 50;
    s.referenceMethod = PreprocessingReferenceMethod::commonAverage;
    const auto run = p->saveRun();
    ASSERT_TRUE(run);
    const Recording recording = model->recordings().front();

    EDFSegmentRequest request;
    request.startSeconds = 0;
    request.endSeconds = 40;
    request.channelIndexes = allIndexes();
    const auto result = ResearchExportEngine::exportProcessedSegment(
        recording, docs / recording.sandboxRelativePath, request, *run, false, false);
    ASSERT_EQ(result.artifacts.size(), 1u);
    EXPECT_EQ(result.artifacts[0].title, "BDF+ Segment, Preprocessed");
    // Samples outside the range of the file format would be cut off and could not match the
    // replay, so the copy must report none before the values are compared.
    EXPECT_EQ(result.clippedSamples, 0);
    const auto& url = result.artifacts[0].url;
    const EDFHeader header = EDFParser::parseHeader(url);
    const auto copy = SignalDataReader(url, header).read(allIndexes(), 0, 40);
    const auto replay = PreprocessingRunReplay::apply(*run, s.rawTraces, recording);
    ASSERT_EQ(copy.size(), 12u);
    ASSERT_EQ(replay.traces.size(), 12u);  // C3 rebuilt
    for (std::size_t i = 0; i < copy.size(); ++i) {
        const EDFChannel& c = header.channels[i];
        // One step of the stored integers in physical units. The copy holds whole digital values,
        // so it can differ from the replay by rounding, and this is the tolerance allowed for it.
        const double step =
            (c.physicalMax - c.physicalMin) / static_cast<double>(c.digitalMax - c.digitalMin);
        EXPECT_EQ(c.physicalDimension, "uV");
        // Finds the replayed trace by channel index and not by position, so the check does not
        // depend on the order in which the replay returns its traces.
        const auto replayed = std::find_if(
            replay.traces.begin(), replay.traces.end(),
            [&](const SignalTrace& t) { return t.channelIndex == static_cast<std::int64_t>(i); });
        ASSERT_NE(replayed, replay.traces.end()) << i;
        ASSERT_EQ(copy[i].samples.size(), replayed->samples.size()) << i;
        for (std::size_t j = 0; j < copy[i].samples.size(); ++j)
            ASSERT_NEAR(copy[i].samples[j], replayed->samples[j], step) << i << " " << j;
    }
}

TEST_F(PrepareSignalPageTest, SaveWithAnOutOfDateICAResultSaysSo) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    p->loadWindow();
    s.icaDecomposition = decompositionOf(allIndexes(), kLabels);
    s.icaRemoved = {2};
    auto run = p->saveRun();
    ASSERT_TRUE(run && run->icaRemoval);
    EXPECT_TRUE(run->name.starts_with("Preparation with ICA "));
    EXPECT_EQ(s.status, "Saved preprocessing run " + run->name + ".");

    // The run is still saved, but without the ICA removal, and the status says so. Otherwise the
    // user could believe the components had been taken out.
    p->markChannelBad(3);  // the decomposition no longer fits
    run = p->saveRun();
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->icaRemoval);
    EXPECT_EQ(s.status,
              "Saved preprocessing run " + run->name + "." + std::string(texts::icaOutOfDateNotSaved));
    // The longer way, saving and moving on to the analysis, has to carry the same warning at the
    // end of its own message.
    p->saveAndUseInAnalysis();
    EXPECT_TRUE(s.status->text.ends_with(texts::icaOutOfDateNotSaved));
}

TEST_F(PrepareSignalPageTest, RefusedSaveKeepsTheEarlierRunAndTheSheetsClosed) {
    writeRecording();
    const auto p = page();
    auto& s = p->state();
    p->loadWindow();
    const auto first = p->saveRun();
    ASSERT_TRUE(first) << model->activeError().value_or("");
    // A recording the library does not hold: the model refuses the save.
    s.recording.id = Uuid::random();
    p->saveAndUseInAnalysis();
    // Both ways of saving and moving on are tried. Neither may open its sheet or set the run it
    // would hand over, and the last saved run stays the first one.
    p->saveForResearchHandoff();
    EXPECT_EQ(s.status, "Preprocessing run was not saved. Review the error, then retry.");
    EXPECT_EQ(s.lastSavedRunID, first->id);
    EXPECT_FALSE(s.showAnalysisAfterSave || s.showHandoffBuilder || s.analysisPreprocessingRunID ||
                 s.handoffPreprocessingRunID);
}

TEST_F(PrepareSignalPageTest, SaveAndGo) {
    writeRecording();
    auto wide = page(true, true);
    wide->loadWindow();
    wide->saveForResearchHandoff();
    ASSERT_EQ(opened.size(), 1u);
    const auto& key = opened[0].key;
    // The key has eight fields split by seven bars: the kind, the recording, the run, four unused
    // fields written as dashes, and the state. Its exact text matters because the key is what
    // identifies the requested page.
    EXPECT_EQ(std::count(key.begin(), key.end(), '|'), 7);
    EXPECT_EQ(key, "handoff|" + recording.id.text() + "|" + wide->state().handoffPreprocessingRunID->text() +
                       "|-|-|-|-|live");
    EXPECT_FALSE(wide->state().showHandoffBuilder);
    EXPECT_EQ(wide->state().status,
              "Saved preprocessing run. Research Handoff will preselect this exact saved run.");

    // A wide page without a workspace to open pages in shows its own sheet for the handoff and for
    // the analysis.
    auto noWorkspace = page(true, false);
    noWorkspace->loadWindow();
    noWorkspace->saveForResearchHandoff();
    EXPECT_TRUE(noWorkspace->state().showHandoffBuilder);
    noWorkspace->saveAndUseInAnalysis();
    EXPECT_EQ(noWorkspace->state().analysisPreprocessingRunID, noWorkspace->state().lastSavedRunID);
    EXPECT_TRUE(noWorkspace->state().showAnalysisAfterSave);
    EXPECT_TRUE(noWorkspace->state().status->text.ends_with(". Start Analysis uses it as the data source."));

    EXPECT_EQ(noWorkspace->analysisLauncherDataSourceID(),
              noWorkspace->state().analysisPreprocessingRunID->text());
    EXPECT_EQ(PrepareSignalPage::segmentExportChannels(*noWorkspace->savedRun()), allIndexes());
    // A run that lists no input channels offers none for the segment export, instead of falling
    // back to all channels of the recording.
    EXPECT_TRUE(PrepareSignalPage::segmentExportChannels(PreprocessingRun{}).empty());

    // The compact layout does not preselect the saved run. It tells the user to choose it in the
    // analysis, so no run is set for the launcher and its data source stays "raw".
    auto compact = page(false);
    EXPECT_EQ(compact->analysisLauncherDataSourceID(), "raw");
    compact->loadWindow();
    compact->saveAndUseInAnalysis();
    EXPECT_EQ(compact->state().status, "Saved preprocessing run. Choose it under Data Source in Analysis.");
    EXPECT_FALSE(compact->state().analysisPreprocessingRunID);
    compact->openAnalysisRoute(ResearchAnalysisKind::powerSpectrum);
    const auto first = compact->state().phoneAnalysisRoute->id;
    // Opening the same analysis twice gives two routes with different ids, so the second request
    // can be told from the first.
    compact->openAnalysisRoute(ResearchAnalysisKind::powerSpectrum);
    EXPECT_NE(compact->state().phoneAnalysisRoute->id, first);
}

// ---- reviews on the recording -----------------------------------------------------------------

TEST_F(PrepareSignalPageTest, ReviewsAreRestoredOnceAndKeptOnTheRecording) {
    writeRecording();
    Recording r = model->recordings().front();
    RecordingBadChannelReview stored;
    stored.markedBad = {5, 2};  // out of order: written back once, cleaned
    stored.notes = {{2, "  "}, {5, "loose\n"}};
    stored.interpolates = true;
    stored.updatedAt = Timestamp::fromUnixSeconds(100);
    r.badChannelReview = stored;
    RecordingICAReview ica;
    ica.decomposition = decompositionOf(allIndexes(), kLabels, {ICAComponentLabel::eye});
    // An absent list of removed components means no choice was stored, so the page selects the
    // artefact components itself: component 0, labelled eye. The list is then written back.
    r.icaReview = ica;  // removed absent: the artefact components
    ASSERT_TRUE(model->updateRecording(r));

    const auto p = page();
    p->restoreReviews();
    auto& s = p->state();
    EXPECT_EQ(s.confirmedBadChannelIndexes, (std::set<std::int64_t>{2, 5}));
    EXPECT_TRUE(s.interpolatesBadChannels);
    EXPECT_EQ(s.icaRemoved, (std::set<std::int64_t>{0}));
    auto written = model->recordings().front().badChannelReview;
    ASSERT_TRUE(written);
    EXPECT_EQ(written->markedBad, (std::vector<std::int64_t>{2, 5}));
    EXPECT_EQ(written->notes, (std::map<std::int64_t, std::string>{{5, "loose\n"}}));
    EXPECT_EQ(written->updatedAt, Timestamp::fromUnixSeconds(clockSeconds));
    EXPECT_EQ(model->recordings().front().icaReview->removed, (std::vector<std::int64_t>{0}));

    // Restored once only; an unchanged review is not written again.
    clockSeconds += 60;
    // Marking a channel writes the review to the recording at once, with the time of the change,
    // without a separate call to save it.
    p->markChannelBad(9);
    const auto markedAt = Timestamp::fromUnixSeconds(clockSeconds);
    EXPECT_EQ(model->recordings().front().badChannelReview->updatedAt, markedAt);
    clockSeconds += 60;
    // A second restore must not read the stored review over the page's state. The time stays the
    // same as well, because saving a review that has not changed writes nothing.
    p->restoreReviews();
    EXPECT_TRUE(s.confirmedBadChannelIndexes.contains(9));
    p->keepReviews();
    EXPECT_EQ(model->recordings().front().badChannelReview->updatedAt, markedAt);

    p->setSensitivity(BadChannelSensitivity::strict);
    EXPECT_EQ(model->recordings().front().badChannelReview->sensitivity, BadChannelSensitivity::strict);
    // Put back to the standard setting because a different sensitivity is a choice too and would
    // keep the stored review alive in the next step.
    p->setSensitivity(BadChannelSensitivity::standard);

    // Undoing every decision removes the stored review.
    for (auto i : {2, 5, 9}) p->clearChannelDecision(i);
    s.interpolatesBadChannels = false;
    s.badChannelNotes.clear();
    p->keepReviews();
    EXPECT_FALSE(model->recordings().front().badChannelReview);
}

TEST_F(PrepareSignalPageTest, StoredReviewsOfOtherVersionsAndCleanReviews) {
    writeRecording();
    Recording r = model->recordings().front();
    BadStretchScanSummary stretches;
    stretches.channelIndexes = allIndexes();
    RecordingICAReview ica;
    ica.stretchScan = stretches;
    ica.decomposition = decompositionOf(allIndexes(), kLabels, {ICAComponentLabel::eye});
    // The page does not put a decomposition of version 2 under review, but it still restores the
    // stretch search stored beside it and leaves the decomposition on the recording.
    ica.decomposition->version = 2;
    // An empty list is a stored choice of "remove nothing" and differs from an absent one, which
    // would select the eye component. This is checked further down, once the version is accepted.
    ica.removed = std::vector<std::int64_t>{};
    ica.updatedAt = Timestamp::fromUnixSeconds(100);
    r.icaReview = ica;
    RecordingBadChannelReview clean;
    clean.markedBad = {1};
    clean.updatedAt = Timestamp::fromUnixSeconds(100);
    r.badChannelReview = clean;
    ASSERT_TRUE(model->updateRecording(r));

    auto p = page();
    p->restoreReviews();
    EXPECT_FALSE(p->state().icaDecomposition);
    EXPECT_EQ(p->state().badStretchScan, stretches);
    // The bad-channel review equals what the page restored: nothing is written.
    EXPECT_EQ(model->recordings().front().badChannelReview->updatedAt, Timestamp::fromUnixSeconds(100));

    // ... and the decomposition of another version stays on the recording.
    ASSERT_TRUE(model->recordings().front().icaReview->decomposition);
    EXPECT_EQ(model->recordings().front().icaReview->decomposition->version, 2);

    r = model->recordings().front();
    r.icaReview->decomposition->version = 1;
    ASSERT_TRUE(model->updateRecording(r));
    p = page();
    p->restoreReviews();
    ASSERT_TRUE(p->state().icaDecomposition);
    EXPECT_TRUE(p->state().icaRemoved.empty());  // an empty stored list selects nothing

    // A decomposition the document reader kept unread is written back with the page's new search.
    RecordingICAReview newer;
    newer.decomposition = decompositionOf(allIndexes(), kLabels);
    newer.decomposition->version = 2;
    r = model->recordings().front();
    // Encoding and decoding turns the version 2 decomposition into what the document reader makes
    // of it: data carried along unread. Writing the page's new search must not lose it.
    r.icaReview = json::decode<RecordingICAReview>(json::encode(newer));
    ASSERT_TRUE(r.icaReview->unreadDecomposition);
    ASSERT_TRUE(model->updateRecording(r));
    engines.scanBadStretches = [](auto&&...) { return BadStretchScanSummary{}; };
    p = page();
    p->restoreReviews();
    p->findBadStretches();
    const auto& kept = model->recordings().front().icaReview;
    ASSERT_TRUE(kept && kept->stretchScan);
    EXPECT_EQ(kept->unreadDecomposition, r.icaReview->unreadDecomposition);
}

TEST_F(PrepareSignalPageTest, LeavingCancelsEveryRunningTask) {
    writeRecording();
    auto manual = std::make_shared<ManualExecutor>();
    executor = manual;
    engines.readWindow = [](auto&&...) { return std::vector<SignalTrace>{}; };
    engines.scanBadChannels = [](auto&&...) { return BadChannelScanSummary{}; };
    engines.decompose = [](auto&&...) { return ICADecomposer::Result{}; };
    auto p = page();
    p->loadWindow();
    p->suggestBadChannels();
    p->runICA();
    const auto& s = p->state();
    // The handles are copied because the page clears its own when the tasks end, and the test
    // still has to ask them whether they were cancelled.
    const std::vector<TaskHandle> tasks = {s.loadingTask, s.badChannelScanTask, s.icaTask};
    for (const auto& t : tasks) ASSERT_TRUE(t);
    p->cancelTasksOnLeave();
    for (const auto& t : tasks) EXPECT_TRUE(t->isCancelled());
    EXPECT_FALSE(s.loadingProgressTicker);
    // Cancelled jobs still run to their end, and that is when the handles and the loading flag are
    // cleared. Leaving the page stops the ticker at once, without waiting for this.
    manual->runAll();
    EXPECT_FALSE(s.loadingTask || s.badChannelScanTask || s.icaTask || s.isLoading);
    EXPECT_EQ(s.icaError, "ICA stopped. Nothing was removed and the recording was not changed.");
}

// The saved-run card's actions act on the last saved run only and never save again; the tab
// needs the workspace.
TEST_F(PrepareSignalPageTest, SavedRunCardActions) {
    writeRecording();
    const auto wide = page(true, true);
    auto& s = wide->state();
    // Before anything is saved the three actions have no run to act on and must do nothing, rather
    // than save one on their own.
    wide->openSavedRunInTab();
    wide->exportSavedRun();
    wide->useSavedRunInAnalysis();
    EXPECT_TRUE(openedCleaned.empty());
    EXPECT_FALSE(s.cleanedExportRun || s.analysisPreprocessingRunID || s.showAnalysisAfterSave);

    wide->loadWindow();
    s.icaDecomposition = decompositionOf(allIndexes(), kLabels);
    s.icaRemoved = {2};
    const auto run = wide->saveRun();
    ASSERT_TRUE(run && run->icaRemoval);
    // The number of runs is noted so that the end of the test can show that opening, exporting and
    // using the run stored no further copy.
    const auto runs = model->preprocessingRuns().size();
    wide->openSavedRunInTab();
    ASSERT_EQ(openedCleaned.size(), 1u);
    EXPECT_EQ(openedCleaned[0], std::make_pair(recording.id, run->id));
    wide->exportSavedRun();
    ASSERT_TRUE(s.cleanedExportRun);
    EXPECT_EQ(s.cleanedExportRun->id, run->id);
    // Handing in no run closes the export again.
    wide->exportCleanedRun(std::nullopt);
    EXPECT_FALSE(s.cleanedExportRun);
    wide->useSavedRunInAnalysis();
    EXPECT_EQ(s.analysisPreprocessingRunID, run->id);
    EXPECT_TRUE(s.showAnalysisAfterSave);
    EXPECT_EQ(model->preprocessingRuns().size(), runs);

    const auto outside = page(true, false);
    // The saved run is set by hand, so the missing workspace is the one thing that keeps the tab
    // from opening here.
    outside->state().lastSavedRunID = run->id;
    outside->openSavedRunInTab();
    EXPECT_EQ(openedCleaned.size(), 1u);
}

}  // namespace
}  // namespace nevo::prepare
