/*
 * Tests the phone recording page as plain state: calls go in as drags, scroll offsets, taps and
 * closed sheets, and the tests read back the place, the panel position and the pending push, sheet
 * or viewer. The page finds its recording by id in the fake app's list, so a test changes that
 * list and asks the same page again. Further tests call the free functions that place the preview
 * window, build launch contexts, format run texts and turn strip drags into times. Several checks
 * sit on either side of a threshold, so a changed limit or comparison shows up here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "compact/analysis/CompactAnalysisUtilities.h"
#include "compact/preprocess/PhoneWindowStrip.h"
#include "compact/recording/PhoneRecordingPage.h"
#include "compact/recording/PhoneRecordingPreview.h"
#include "FakeHomeApp.h"

using namespace nevo;
using namespace nevo::compact;
using nevo::compact::testing::FakeHomeApp;
using nevo::compact::testing::recordingNamed;

namespace {

// Holds the fake app that the page shares. `recording` is a copy of what goes into the app's list,
// so a test that wants the page to notice a change must edit `app->recordingList[0]`; editing
// `recording` changes nothing there. Its id stays useful after the list is cleared.
struct PageFixture {
    std::shared_ptr<FakeHomeApp> app = std::make_shared<FakeHomeApp>();
    Recording recording = recordingNamed(1, "Night");
    PageFixture() {
        // The 120 s set here is what later expectations clamp to. It has to be set before the next
        // line copies the recording into the list.
        recording.durationSeconds = 120;
        app->recordingList = {recording};
    }
    // Builds a new page over the same app on each call, so page state such as the place or a push
    // does not carry over, while app state does.
    PhoneRecordingPage page() const { return PhoneRecordingPage(app, recording.id); }
};

}  // namespace

TEST(PhoneRecordingPage, PlaceAndPullFraction) {
    PageFixture f;
    PhoneRecordingPage page = f.page();
    EXPECT_EQ(page.currentPlace(), 0);
    // With no place set, the page follows the recording's last viewed time, clamped to the
    // duration: 500 becomes 120. Once `setPlace(30)` has been called, that place wins.
    f.app->recordingList[0].lastViewedSeconds = 500;
    EXPECT_EQ(page.currentPlace(), 120);
    page.setPlace(30);
    EXPECT_EQ(page.currentPlace(), 30);

    EXPECT_EQ(page.pullFraction(), 0);
    // The fraction starts from the resting state, 1 when pulled up and 0 when down, and moves by
    // drag / 200. 100 pt down from the top gives 1 - 100/200 = 0.5; 250 pt would give -0.25 and is
    // clamped to 0. From the bottom, -400 pt would give 2 and is clamped to 1.
    page.setPulledUp(true);
    page.panelDragChanged(100);
    EXPECT_EQ(page.pullFraction(), 0.5);
    page.panelDragChanged(250);
    EXPECT_EQ(page.pullFraction(), 0);
    page.setPulledUp(false);
    page.panelDragChanged(-400);
    EXPECT_EQ(page.pullFraction(), 1);

    // At K = 0.5 the preview is gone and takes no touches; the action bar goes with it.
    const PhoneRecordingFrame half = recordingFrame(0.5, 47, 34, 844);
    EXPECT_EQ(half.previewOpacity, 0);
    EXPECT_FALSE(half.previewTakesTouches);
    EXPECT_FALSE(half.showsActionBar);
    // Halfway, the panel's top lies 150 pt below the 47 pt inset, at 197. The height then reaches
    // 844 + 47 + 34 = 925, so it is 925 - 197 = 728.
    EXPECT_EQ(half.panelTop, 47 + 150);
    EXPECT_EQ(half.panelHeight, 844 + 47 + 34 - 197);
    const PhoneRecordingFrame almost = recordingFrame(0.49, 47, 34, 844);
    EXPECT_TRUE(almost.showsActionBar);
    // The action bar fades twice as fast as the panel moves: 1 - 2 × 0.49 = 0.02. It therefore
    // reaches zero at 0.5, where the frame also stops showing it.
    EXPECT_NEAR(almost.actionBarOpacity, 0.02, 1e-12);

    // The recording gone: the page has nothing to show.
    f.app->recordingList.clear();
    // The same page object now finds nothing, because it looks the recording up at the time of the
    // call. Callers must expect a null recording even from a page that had one before.
    EXPECT_EQ(page.recording(), nullptr);
    EXPECT_TRUE(page.toolsEntries().empty());
}

TEST(PhoneRecordingPage, FlicksAndScrollCoupling) {
    PageFixture f;
    PhoneRecordingPage page = f.page();
    // A slow drag up that stops: the rest is where the finger stopped.
    page.panelDragChanged(-80);
    // With no speed, 80 pt is less than half of the 200 pt travel and falls back, while 120 pt is
    // more than half and goes up. Ending the drag also sets the drag back to 0, so the fraction
    // rests at an end.
    page.panelDragEnded(-80, 0);
    EXPECT_FALSE(page.pulledUp());
    EXPECT_EQ(page.drag(), 0);
    page.panelDragEnded(-120, 0);
    EXPECT_TRUE(page.pulledUp());
    // A short flick carries: −40 at −400 pt/s rests 100 pt further up.
    page.setPulledUp(false);
    page.panelDragEnded(-40, -400);
    EXPECT_TRUE(page.pulledUp());
    // The same projection works downwards: 800 pt/s adds 200 pt to the 40 pt dragged, which is
    // past halfway, so the panel goes down.
    page.panelDragEnded(40, 800);
    EXPECT_FALSE(page.pulledUp());

    // Scrolling the content raises the panel once the offset is above 48: 48 itself does not, 49
    // does.
    page.scrollOffsetChanged(48);
    EXPECT_FALSE(page.pulledUp());
    page.panelDragChanged(5);
    page.scrollOffsetChanged(60);  // no offset raises it during a drag of the head
    EXPECT_FALSE(page.pulledUp());
    // Ending the head drag lifts the block on scroll offsets. The 5 pt pull leaves the panel down,
    // so the raise that follows comes from the offset of 49 alone.
    page.panelDragEnded(5, 0);
    page.scrollOffsetChanged(49);
    EXPECT_TRUE(page.pulledUp());

    page.scrollPanBegan(10);  // began scrolled down: a pull down does not lower it
    page.scrollPanChanged(37);
    EXPECT_TRUE(page.pulledUp());
    page.scrollPanEnded();
    // A pan that begins at offset 0 may lower the panel, and needs more than 36 pt to do so: 36
    // leaves it up, 37 brings it down.
    page.scrollPanBegan(0);
    page.scrollPanChanged(36);
    EXPECT_TRUE(page.pulledUp());
    page.scrollPanChanged(37);
    EXPECT_FALSE(page.pulledUp());
    // Lowering the panel uses up the began-at-top mark, so the rest of this pan cannot lower it a
    // second time. The same pan can still raise it by moving 49 pt the other way.
    EXPECT_FALSE(page.panBeganAtTop());
    page.scrollPanChanged(-49);
    EXPECT_TRUE(page.pulledUp());

    // An index with no section behind it falls back to activity instead of failing.
    page.setSection(7);
    EXPECT_EQ(page.shownSection(), PhoneRecordingPage::Section::activity);
    page.setSection(2);
    EXPECT_EQ(page.shownSection(), PhoneRecordingPage::Section::info);
}

TEST(PhoneRecordingPage, PreviewWindowKeyAndChannels) {
    Recording r = recordingNamed(1, "P");
    r.durationSeconds = 120;
    for (int i = 0; i < 8; ++i) r.channels.push_back(nevo::testing::channel(i + 1, "C" + std::to_string(i)));
    // Channel 1 leaves the channel list but stays in the selection. The preview still names it
    // below, which shows that `previewChannels` takes the first five selected indexes without
    // checking them against the list.
    r.channels.erase(r.channels.begin());
    r.selectedChannelIndexes = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(preview::windowStart(r, 3), 0);
    // The window is 10 s long and starts 5.2 s before the place: 100 - 5.2 = 94.8. Near the start
    // it is held at 0 (3 - 5.2 is negative), and near the end at duration - 10, so place 118 gives
    // 110 and not 112.8.
    EXPECT_NEAR(preview::windowStart(r, 100), 94.8, 1e-12);
    EXPECT_EQ(preview::windowStart(r, 118), 110);
    Recording shortOne = r;
    // A recording shorter than the window would make the upper limit negative (6 - 10 = -4); the
    // start must still be 0.
    shortOne.durationSeconds = 6;
    EXPECT_EQ(preview::windowStart(shortOne, 5), 0);
    EXPECT_EQ(preview::previewChannels(r), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));

    MontagePreset preset;
    preset.id = nevo::testing::fixedId(9);
    r.montagePreset = preset;
    FilterSettings band;
    band.kind = PreviewFilterKind::bandPass;
    band.highPassHz = 1;
    band.lowPassHz = 40;
    r.viewerFilter = band;
    // The key joins what the preview picture depends on: recording, window position, montage
    // preset, the five shown channels and the filter. Something that changes the picture but is
    // missing from the key would leave an old preview standing.
    EXPECT_EQ(preview::previewKey(r, 60),
              r.id.text() + "|219|" + preset.id.text() + "|1,2,3,4,5|1.0-40.0-true-true");
    // The sixth channel does not change the key; the first does.
    Recording sixth = r;
    sixth.selectedChannelIndexes[5] = 1;
    EXPECT_EQ(preview::previewKey(sixth, 60), preview::previewKey(r, 60));
    Recording first = r;
    first.selectedChannelIndexes[0] = 8;
    EXPECT_NE(preview::previewKey(first, 60), preview::previewKey(r, 60));
    r.viewerFilter.reset();
    r.montagePreset.reset();
    // Without a preset or filter the key carries the fixed words "-" and "default" in their
    // fields, so the number and order of fields stay the same.
    EXPECT_EQ(preview::previewKey(r, 60), r.id.text() + "|219|-|1,2,3,4,5|default");
    EXPECT_EQ(preview::previewFilter(r), FilterSettings::defaults);
}

TEST(PhoneRecordingPage, ScrubberRedLineAndViewer) {
    PageFixture f;
    Recording& r = f.app->recordingList[0];
    // The touch position maps linearly onto the duration, 150 / 300 × 120 = 60, and touches beyond
    // either end of the 300 pt track are held at 0 or 120.
    EXPECT_EQ(preview::scrubbedPlace(r, -20, 300), 0);
    EXPECT_EQ(preview::scrubbedPlace(r, 400, 300), 120);
    EXPECT_EQ(preview::scrubbedPlace(r, 150, 300), 60);
    EXPECT_EQ(preview::adjustedPlace(r, 115, true), 120);
    EXPECT_EQ(preview::adjustedPlace(r, 4, false), 0);
    Recording tiny = r;
    tiny.durationSeconds = 0.5;
    EXPECT_EQ(preview::scrubberFraction(tiny, 0.5), 0.5);  // divides by 1, not the duration
    // The line runs from x = 62 to the full width of 390, a span of 328 pt for the 10 s window. A
    // place before the window start (10 < 20) stays at 62 and one past its end (40 > 30) at 390.
    // Place 25.2 is 5.2 s in, so it sits 0.52 of the way along.
    EXPECT_EQ(preview::redLineX(10, 20, 390), 62);
    EXPECT_EQ(preview::redLineX(40, 20, 390), 390);
    EXPECT_NEAR(preview::redLineX(25.2, 20, 390), 62 + 0.52 * 328, 1e-9);

    PhoneRecordingPage page = f.page();
    page.openViewer();
    EXPECT_EQ(page.viewer()->start, 0);
    page.setPlace(100);
    page.openViewer();
    // The viewer opens 5 s ahead of the place, 100 - 5 = 95, and not before 0, as the first
    // opening at place 0 shows.
    EXPECT_EQ(page.viewer()->start, 95);
    page.viewerClosed();
    // Closing the viewer also forgets the page's own place, so the current place follows the
    // recording's last viewed time again.
    EXPECT_FALSE(page.place());
    EXPECT_FALSE(page.viewer());
}

TEST(PhoneRecordingPage, ToolsEntriesAndActivityTaps) {
    PageFixture f;
    Recording& r = f.app->recordingList[0];
    r.channels.clear();
    for (int i = 0; i < 21; ++i) r.channels.push_back(nevo::testing::channel(i, "X" + std::to_string(i)));
    // Channel 19 carries annotations and channel 20 has no physical range (max equals min). Both
    // stay selected, yet both are left out on either side of the count, which gives "19 of 19" out
    // of 21.
    r.channels[19].isAnnotationChannel = true;
    r.channels[20].physicalMax = r.channels[20].physicalMin;
    r.selectedChannelIndexes.clear();
    for (int i = 0; i < 21; ++i) r.selectedChannelIndexes.push_back(i);
    r.annotations.resize(3);
    r.localNotes.resize(2);
    f.app->windows = {SavedResearchWindow{Uuid::random(), r.id, "w", 20, 5, {}, {}, {}}};
    PhoneRecordingPage page = f.page();
    auto entries = page.toolsEntries();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].value, "19 of 19");
    EXPECT_FALSE(entries[2].value);  // no recognised label and no layout
    EXPECT_EQ(entries[3].value, "Off");
    // Annotations and local notes are counted together: 3 + 2 = 5. The next entry counts the one
    // saved window put into the app.
    EXPECT_EQ(entries[4].value, "5");
    EXPECT_EQ(entries[5].value, "1");
    EXPECT_EQ(entries[6].value, "0");
    EXPECT_FALSE(entries[7].value);
    RecordingElectrodeLayout layout;
    layout.positions.resize(64);
    r.electrodeLayout = layout;
    EXPECT_EQ(page.toolsEntries()[2].value, "64 placed");

    page.openTools(entries[7]);
    EXPECT_EQ(page.push()->kind(), "files");
    page.openTools(entries[0]);
    EXPECT_EQ(page.sheet(), PhoneRecordingSheet::channels);
    // The annotations entry opens the viewer at the last viewed time less 5 s; 3 - 5 is negative,
    // so it starts at 0.
    r.lastViewedSeconds = 3;
    page.openTools(entries[4]);
    EXPECT_EQ(page.viewer()->start, 0);

    using Kind = PhoneActivityEntry::Kind;
    const Uuid window = f.app->windows[0].id;
    // A window entry is resolved through its id to the saved window, which starts at 20, so the
    // viewer opens at 20 - 5 = 15.
    page.openActivity({"window", Kind::window, {}, "", "", r.id, window});
    EXPECT_EQ(page.viewer()->start, 15);
    r.lastViewedSeconds = 125;
    page.openActivity({"viewed", Kind::viewed, {}, "", "", r.id, {}});
    EXPECT_EQ(page.viewer()->start, 120);  // not limited to the duration here
    page.openActivity({"imported", Kind::imported, {}, "", "", r.id, {}});
    EXPECT_EQ(page.section(), 2);
    const Uuid run = Uuid::random();
    page.openActivity({"analysis", Kind::analysis, {}, "", "", r.id, run});
    EXPECT_EQ(page.push(), (PhoneRecordingPush{PhoneRecordingPush::AnalysisRun{run}}));
    // The push from the run above has to be cleared first, or the check that an analysis entry
    // without a run id opens nothing would see the old one.
    page.setPush(std::nullopt);
    page.openActivity({"analysis", Kind::analysis, {}, "", "", r.id, {}});
    EXPECT_FALSE(page.push());
    page.openActivity({"bad", Kind::badChannels, {}, "", "", r.id, {}});
    EXPECT_EQ(page.push()->kind(), "preprocess");
    page.openActivity({"handoff", Kind::handoff, {}, "", "", r.id, run});
    EXPECT_EQ(page.push(), (PhoneRecordingPush{PhoneRecordingPush::Handoffs{run}}));
}

TEST(PhoneRecordingPage, ExportChooserDeleteAndRoutes) {
    PageFixture f;
    PhoneRecordingPage page = f.page();
    page.showExportChooser();
    // Closing the chooser without a choice leaves no push and no sheet. A choice is only
    // remembered while the chooser is up and carried out by `exportChooserClosed`, so the two
    // calls must come in that order.
    page.exportChooserClosed();
    EXPECT_FALSE(page.push());
    EXPECT_FALSE(page.sheet());
    page.showExportChooser();
    page.chooseExport(PhoneExportChoice::segment);
    EXPECT_FALSE(page.sheet());  // nothing happens while the chooser is still up
    page.exportChooserClosed();
    EXPECT_EQ(page.sheet(), PhoneRecordingSheet::segment);
    // The segment runs 10 s from its start but stops at the end of the recording: from 112 it ends
    // at 120, not 122, while from 20 it ends at 30.
    EXPECT_EQ(page.segmentStart(112), 112);
    EXPECT_EQ(page.segmentEnd(112), 120);
    EXPECT_EQ(page.segmentEnd(20), 30);

    // Two module routes with one id are one route, whatever their contexts.
    PhoneAnalysisRoute a{nevo::testing::fixedId(7), analysispages::ResearchAnalysisModule::spectrogram, {}};
    PhoneAnalysisRoute b = a;
    b.module = analysispages::ResearchAnalysisModule::powerSpectrum;
    b.context.visibleStart = 99;
    EXPECT_EQ(PhoneRecordingPush{PhoneRecordingPush::Module{a}},
              PhoneRecordingPush{PhoneRecordingPush::Module{b}});
    // Equal values must have equal hashes, or hashed containers could hold one route twice. The
    // hash must therefore ignore the module and context just as `==` does.
    EXPECT_EQ(std::hash<PhoneRecordingPush>{}(PhoneRecordingPush{PhoneRecordingPush::Module{a}}),
              std::hash<PhoneRecordingPush>{}(PhoneRecordingPush{PhoneRecordingPush::Module{b}}));
    // Names are matched exactly, including the case of the first letter.
    EXPECT_FALSE(enums::parse<PhoneRecordingSheet>("Channels"));
    EXPECT_EQ(enums::parse<PhoneRecordingSheet>("montagePairs"), PhoneRecordingSheet::montagePairs);

    // Launching an analysis has to take down the start sheet as well as set the push.
    page.setShowsStart(true);
    page.launchAnalysis(analysispages::ResearchAnalysisModule::spectrogram, {});
    EXPECT_FALSE(page.showsStart());
    EXPECT_EQ(page.push()->kind(), "module");

    page.requestDelete();
    EXPECT_EQ(page.deleting()->recordings.size(), 1u);
    f.app->failingDeletes = {f.recording.id};
    // A failed delete returns false, reports one error and keeps the recording. The second
    // `confirmDelete` works without a new `requestDelete`, so the request survives the failure and
    // the user can try again.
    EXPECT_FALSE(page.confirmDelete());
    EXPECT_EQ(f.app->errors.size(), 1u);
    f.app->failingDeletes.clear();
    EXPECT_TRUE(page.confirmDelete());
    EXPECT_EQ(page.recording(), nullptr);
}

TEST(PhoneRecordingPage, OverviewAndStartAnalysisContexts) {
    Recording r = recordingNamed(1, "C");
    // The visible length is the duration, capped at 300 s. Zero and negative durations fall back
    // to 10 s, so the context does not carry an empty range.
    for (const auto& [duration, visible] :
         std::vector<std::pair<double, double>>{{1200, 300}, {42, 42}, {0, 10}, {-1, 10}}) {
        r.durationSeconds = duration;
        const auto context = overviewContext(r);
        EXPECT_EQ(context.visibleDuration, visible) << duration;
        EXPECT_EQ(context.visibleStart, 0);
        EXPECT_EQ(context.origin, AnalysisLaunchOrigin::analysisTab);
        EXPECT_EQ(context.initialDataSourceID, "raw");
        EXPECT_FALSE(context.scopeKind);
    }
    r.durationSeconds = 100;
    r.viewerWindowSeconds = 30;
    r.lastViewedSeconds = 95;
    const auto opener = startAnalysisOpener(r);
    // The last viewed time of 95 would put a 30 s window past the end, so the start moves back to
    // 100 - 30 = 70. The pair holds start and end, not start and length.
    EXPECT_EQ(opener.phoneViewerWindow, std::make_pair(70.0, 100.0));
    exportpanels::AnalysisScopeLauncherMemory memory;
    // With an empty launcher memory the initial choices come from the opener: the viewer window is
    // taken as the range and its 70 to 100 become the custom limits too.
    const auto state = exportpanels::startAnalysisInitialState(opener, memory);
    EXPECT_EQ(state.choices.range.kind, ResearchScopeKind::currentViewerWindow);
    EXPECT_EQ(state.choices.range.customStart, 70);
    EXPECT_EQ(state.choices.range.customEnd, 100);
    EXPECT_EQ(state.choices.module, analysispages::ResearchAnalysisModule::powerSpectrum);
}

TEST(PhoneRecordingPage, TheOverviewIsAModuleRouteOverItsOwnContext) {
    PageFixture f;
    PhoneRecordingPage page = f.page();
    page.openOverview();
    ASSERT_TRUE(page.push());
    EXPECT_EQ(page.push()->kind(), "overview");
    const auto* overview = std::get_if<PhoneRecordingPush::Overview>(&page.push()->value);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->route.module, analysispages::ResearchAnalysisModule::recordingOverview);
    EXPECT_EQ(overview->route.context.recording.id, f.recording.id);
    EXPECT_EQ(overview->route.context.visibleDuration, 120);
    EXPECT_FALSE(overview->route.context.scopeKind);
    // The id is copied out because the next `openOverview` replaces the push that `overview`
    // points into.
    const Uuid first = overview->route.id;
    page.openOverview();  // every opening is a page of its own
    EXPECT_NE(std::get<PhoneRecordingPush::Overview>(page.push()->value).route.id, first);
    // A recording that is gone opens nothing.
    f.app->recordingList.clear();
    PhoneRecordingPage gone = f.page();
    gone.openOverview();
    EXPECT_FALSE(gone.push());
}

TEST(CompactAnalysisUtilities, ResumeWindowsShortDatesAndRunRanges) {
    Recording r = recordingNamed(1, "U");
    r.durationSeconds = 0;
    // A zero or negative duration still gives a usable window, at least 0.5 s long. The same
    // minimum lifts a stored viewer length of 0.2 further down.
    EXPECT_EQ(resumeWindow(r), (ResumeWindow{0, 0.5}));
    r.durationSeconds = -4;
    EXPECT_EQ(resumeWindow(r), (ResumeWindow{0, 0.5}));
    r.durationSeconds = 100;
    EXPECT_EQ(resumeWindow(r), (ResumeWindow{0, 10}));
    r.viewerWindowSeconds = 30;
    r.lastViewedSeconds = 95;
    EXPECT_EQ(resumeWindow(r), (ResumeWindow{70, 30}));
    r.viewerWindowSeconds = 0.2;
    EXPECT_EQ(resumeWindow(r).length, 0.5);
    r = recordingNamed(2, "V");
    r.durationSeconds = 5;
    // With nothing stored, the window is 10 s or the whole recording if that is shorter, here 5 s.
    EXPECT_EQ(resumeWindow(r), (ResumeWindow{0, 5}));

    // A fixed UTC calendar and a given reference keep the texts independent of the machine's time
    // zone and clock. On the reference's own day the text is the time, otherwise the month and
    // day.
    const kit::PhoneCalendar utc{"UTC"};
    const Timestamp reference = *Timestamp::fromCivil(2025, 3, 7, 12, 0, 0);
    EXPECT_EQ(phoneShortDateText(*Timestamp::fromCivil(2025, 3, 7, 9, 5, 0), reference, utc), "09:05");
    EXPECT_EQ(phoneShortDateText(*Timestamp::fromCivil(2025, 3, 6, 23, 59, 0), reference, utc), "Mar 6");

    AnalysisRunRecord run;
    // Start and length may miss the recording slightly and still count as full: 0.04 s late and
    // 0.4 s short passes, but a start of 0.06 does not. Without a recording to compare with, the
    // times are written out, and 599.64 s shows as 10:00.
    run.provenance.startTime = 0.04;
    run.provenance.duration = 599.6;
    run.provenance.selectedChannels = {"Fp1", "Fp2", "C3"};
    Recording long600 = recordingNamed(3, "L");
    long600.durationSeconds = 600;
    EXPECT_EQ(phoneRunRangeText(run, &long600), "Full recording | Fp1, Fp2, C3");
    EXPECT_EQ(phoneRunRangeText(run), "00:00 to 10:00 | Fp1, Fp2, C3");
    run.provenance.startTime = 0.06;
    // Up to three channel names are listed; from the fourth on, the text gives a count, as it does
    // for none.
    run.provenance.selectedChannels.push_back("C4");
    EXPECT_EQ(phoneRunRangeText(run, &long600), "00:00 to 10:00 | 4 channels");
    run.provenance.selectedChannels.clear();
    EXPECT_EQ(phoneRunRangeText(run), "00:00 to 10:00 | 0 channels");

    // The expected heights are whole thirds of a point: 49/3, 51/3, 70/3 and 60/3.
    EXPECT_NEAR(phoneLineBoxHeight(12.5), 16.333333, 1e-5);
    EXPECT_EQ(phoneLineBoxHeight(13), 17);
    EXPECT_NEAR(phoneLineBoxHeight(18), 23.333333, 1e-5);
    EXPECT_EQ(phoneLineBoxHeight(15.5), 20);
}

TEST(PhoneWindowStrip, LayoutTicksHitsAndDrags) {
    using kit::StripPart;
    namespace ws = window_strip;
    // 300 pt for 1200 s gives 0.25 pt per second, so the window starts at 600 × 0.25 = 150. Its
    // true width would be 30 × 0.25 = 7.5 pt, which is raised to the minimum of 12.
    auto l = ws::layout(600, 30, 1200, 300);
    EXPECT_EQ(l.pointsPerSecond, 0.25);
    EXPECT_EQ(l.width, 12);
    EXPECT_EQ(l.left, 150);
    // The tick step grows with the duration, here 10 s, 300 s and 3600 s. Ticks at 0 and at the
    // end are left out, and so is the one at 40, only 5 s before the end of 45.
    EXPECT_EQ(ws::tickTimes(45), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(ws::tickTimes(600), (std::vector<double>{300}));
    EXPECT_EQ(ws::tickTimes(10800), (std::vector<double>{3600, 7200}));
    EXPECT_TRUE(ws::tickTimes(0).empty());

    // A 100-pt window from x 100: 15 pt outside an edge takes the edge, 25 pt the whole window.
    l = ws::layout(100, 100, 300, 300);
    EXPECT_EQ(ws::hitTest(85, l, true), StripPart::leading);
    EXPECT_EQ(ws::hitTest(75, l, true), StripPart::whole);
    EXPECT_EQ(ws::hitTest(215, l, true), StripPart::trailing);
    EXPECT_EQ(ws::hitTest(225, l, true), StripPart::whole);
    // When the edges cannot be dragged, a touch near one moves the whole window.
    EXPECT_EQ(ws::hitTest(85, l, false), StripPart::whole);
    // Edge margins: a quarter of a 40-pt window, 20 pt of a 200-pt one.
    const auto narrow = ws::layout(0, 40, 300, 300);
    EXPECT_EQ(ws::hitTest(9, narrow, true), StripPart::leading);
    EXPECT_EQ(ws::hitTest(10, narrow, true), StripPart::whole);
    const auto wide = ws::layout(0, 200, 300, 300);
    EXPECT_EQ(ws::hitTest(19, wide, true), StripPart::leading);
    EXPECT_EQ(ws::hitTest(20, wide, true), StripPart::whole);

    const ws::Values values{100, 200};
    auto drag = ws::beginDrag(150, l, true, values);
    EXPECT_EQ(drag.part, StripPart::whole);
    // At 1 pt per second a drag of 500 would start the window at 600; it is held at 300 - 100 =
    // 200 so that its length is kept.
    EXPECT_EQ(ws::dragged(drag, 500, l, 100, 300, values, true).start, 200);  // stays inside
    EXPECT_EQ(ws::dragged(drag, -500, l, 100, 300, values, true).start, 0);
    EXPECT_EQ(ws::dragged(drag, 12.34, l, 100, 300, values, true).start, 112.34);  // not rounded
    drag = ws::beginDrag(90, l, true, values);
    EXPECT_EQ(drag.part, StripPart::leading);
    // Edge drags are rounded to a tenth, 112.34 to 112.3, unlike moves of the whole window. The
    // edges cannot cross: the leading one stops 0.1 s before the end at 199.9, the trailing one
    // 0.1 s after the start at 100.1 or at the duration of 300.
    EXPECT_EQ(ws::dragged(drag, 12.34, l, 100, 300, values, true).start, 112.3);
    EXPECT_NEAR(ws::dragged(drag, 1000, l, 100, 300, values, true).start, 199.9, 1e-9);
    drag = ws::beginDrag(210, l, true, values);
    EXPECT_EQ(drag.part, StripPart::trailing);
    EXPECT_EQ(ws::dragged(drag, -1000, l, 100, 300, values, true).end, 100.1);
    EXPECT_EQ(ws::dragged(drag, 1000, l, 100, 300, values, true).end, 300);
    // A strip with no duration has no scale to turn points into seconds, so a drag must hand the
    // values back unchanged.
    const auto flat = ws::layout(0, 10, 0, 300);
    EXPECT_EQ(ws::dragged(ws::beginDrag(5, flat, false, values), 50, flat, 10, 0, values, false), values);

    EXPECT_EQ(ws::accessibilityValue(60, 30, 1200), "01:00 to 01:30 of 20:00");
    // A step forward stops where the window still fits, 1200 - 30 = 1170, and a step back stops at
    // 0.
    EXPECT_EQ(ws::adjustedStart(1190, 30, 1200, true), 1170);
    EXPECT_EQ(ws::adjustedStart(10, 30, 1200, false), 0);
    // Channel 1 is both ticked and bad here, and bad takes precedence.
    EXPECT_EQ(ws::chipLook(1, {1}, {1}), ws::ChipLook::bad);
    EXPECT_EQ(ws::chipValue(ws::chipLook(1, {1}, {})), "Ticked");
    EXPECT_EQ(ws::chipValue(ws::chipLook(2, {1}, {})), "Not ticked");
}
