#include "viewer/ViewerScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/Settings.h"

namespace nevo {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

SignalTrace trace(int channel, std::optional<std::string> derived = std::nullopt) {
    SignalTrace t;
    t.channelIndex = channel;
    t.derivedChannelID = std::move(derived);
    return t;
}

Uuid uuid(int n) {
    return Uuid::parse("6F1C2A3B-0000-4000-8000-0000000000" + std::string(n < 10 ? "0" : "") +
                       std::to_string(n))
        .value();
}

TEST(ViewerScreenState, TheWindowStartIsClampedToTheRecording) {
    struct Case {
        double recording, window, requested, expected;
    };
    const Case cases[] = {
        {6, 10, 3, 0},      // a window longer than the recording starts at 0
        {60, 10, 55, 50},   // past the last whole window
        {60, 10, 20, 20},   //
        {60, 10, -4, 0},    //
        {60, 10, nan, 0},   //
        {60, 10, inf, 0},   // not finite counts as 0, not as the end
        {60, 10, -inf, 0},  //
        {0, 10, 5, 0},      // an empty recording
        {nan, 10, 5, 0},    // an unknown end keeps the start at 0
    };
    for (const Case& c : cases) {
        ViewerScreenState s;
        s.windowDuration = c.window;
        s.setWindowStart(c.requested, c.recording);
        EXPECT_EQ(s.currentTime, c.expected) << c.recording << " " << c.requested;
    }

    // A new length re-clamps the start; an equal or unusable one changes nothing.
    ViewerScreenState s;
    s.setWindowStart(55, 60);
    EXPECT_EQ(s.currentTime, 50);
    EXPECT_TRUE(s.setWindowLength(30, 60));
    EXPECT_EQ(s.currentTime, 30);
    EXPECT_FALSE(s.setWindowLength(30, 60));
    EXPECT_FALSE(s.setWindowLength(nan, 60));
    EXPECT_FALSE(s.setWindowLength(0, 60));
    EXPECT_EQ(s.windowDuration, 30);
}

TEST(ViewerScreenState, TheSessionHandsOverTheWindowButNotWhatItsHostsOwn) {
    // A session that never showed a window restores nothing, not even its length.
    ViewerSession unset;
    unset.windowDuration = 60;
    unset.selectedTraceIDs = {"channel-1"};
    ViewerScreenState fresh;
    fresh.restoreFromSession(&unset, 600);
    EXPECT_EQ(fresh.windowDuration, 10);
    EXPECT_TRUE(fresh.selectedTraceIDs.empty());
    fresh.restoreFromSession(nullptr, 600);
    EXPECT_EQ(fresh.currentTime, 0);

    // The start is clamped with the restored length: 590 of a 600 s recording at 30 s is 570.
    ViewerSession session;
    session.currentTime = 590;
    session.windowDuration = 30;
    session.gain = 2;
    session.rowsPerScreen = -1;
    session.focusedChannel = 3;
    session.controlsVisible = false;
    session.didApplyOpeningFilter = true;
    session.zoomHistory = {ViewerZoomSnapshot{5, 10, 0, std::nullopt}};
    ViewerScreenState s;
    s.restoreFromSession(&session, 600);
    EXPECT_EQ(s.currentTime, 570);
    EXPECT_EQ(s.windowDuration, 30);
    EXPECT_EQ(s.gain, 2);
    EXPECT_EQ(s.rowsPerScreen, -1);
    EXPECT_EQ(s.focusedChannel, 3);
    EXPECT_FALSE(s.controlsVisible);
    EXPECT_TRUE(s.didApplyOpeningFilter);
    EXPECT_EQ(s.zoomHistory.size(), 1u);

    // Storing writes the screen's state and leaves the row filter, run and original flag alone.
    ViewerSession target;
    target.rowFilter = ViewerRowFilter{{"channel-2"}, {}};
    target.cleanedRunID = uuid(7);
    target.showsOriginal = true;
    s.showsOriginal = false;
    s.storeToSession(target, true);
    EXPECT_EQ(target.currentTime, 570);
    EXPECT_EQ(target.windowDuration, 30);
    EXPECT_EQ(target.rowsPerScreen, -1);
    EXPECT_TRUE(target.showElectrodeMap);
    EXPECT_TRUE(target.rowFilter);
    EXPECT_EQ(target.cleanedRunID, uuid(7));
    EXPECT_TRUE(target.showsOriginal);
}

TEST(ViewerScreenState, TheOpeningFilterIsConsideredOnceAndNeverReplacesAChosenFilter) {
    Recording recording;
    recording.viewerHighPassHz = 1.0;

    ViewerScreenState plain;
    EXPECT_TRUE(plain.applyOpeningFilter(recording));
    EXPECT_EQ(plain.filterSettings, FilterSettings::opening(1.0));
    EXPECT_TRUE(plain.didApplyOpeningFilter);

    // Considered already (it travels with the session): nothing, even after the user cleared it.
    plain.filterSettings = FilterSettings{};
    EXPECT_FALSE(plain.applyOpeningFilter(recording));
    EXPECT_EQ(plain.filterSettings, FilterSettings{});

    // A notch the user chose stays; the flag is set all the same.
    ViewerScreenState notched;
    notched.filterSettings.setNotchHz(50);
    const FilterSettings chosen = notched.filterSettings;
    EXPECT_FALSE(notched.applyOpeningFilter(recording));
    EXPECT_EQ(notched.filterSettings, chosen);
    EXPECT_TRUE(notched.didApplyOpeningFilter);

    // No opening high-pass: nothing but the flag.
    ViewerScreenState none;
    EXPECT_FALSE(none.applyOpeningFilter(Recording{}));
    EXPECT_TRUE(none.didApplyOpeningFilter);
}

TEST(ViewerScreenState, TheRecordingsStoredFilterOpensOverTheSessionsAndTheOpeningHighPass) {
    Recording recording;
    recording.viewerHighPassHz = 1.0;
    FilterSettings stored;
    stored.setNotchHz(50);
    recording.viewerFilter = stored;

    // A session that kept another filter: the stored one wins, and the opening high-pass is not
    // laid over it.
    ViewerSession session;
    session.currentTime = 12;
    session.filterSettings = FilterSettings::opening(0.3);
    ViewerScreenState screen;
    screen.restoreFromSession(&session, 60);
    EXPECT_TRUE(screen.applyStoredFilter(recording));
    EXPECT_FALSE(screen.applyOpeningFilter(recording));
    EXPECT_EQ(screen.filterSettings, stored);
    EXPECT_TRUE(screen.didApplyOpeningFilter);
    EXPECT_FALSE(screen.applyStoredFilter(recording));  // already showing it

    // None stored: as before, the session's filter or the opening high-pass.
    recording.viewerFilter.reset();
    ViewerScreenState restored;
    restored.restoreFromSession(&session, 60);
    EXPECT_FALSE(restored.applyStoredFilter(recording));
    EXPECT_EQ(restored.filterSettings, FilterSettings::opening(0.3));
    ViewerScreenState fresh;
    EXPECT_FALSE(fresh.applyStoredFilter(recording));
    EXPECT_FALSE(fresh.didApplyOpeningFilter);
    EXPECT_TRUE(fresh.applyOpeningFilter(recording));
    EXPECT_EQ(fresh.filterSettings, FilterSettings::opening(1.0));
}

TEST(ViewerScreenState, StoredDisplaySettingsReadTheirDefaultsAndRoundTrip) {
    InMemorySettings settings;
    ViewerScreenState s = ViewerScreenState::fromSettings(settings);
    EXPECT_EQ(s.display, ViewerDisplaySettings{});
    EXPECT_TRUE(s.referenceRuler.isVisible);  // shown while the key is absent
    EXPECT_FALSE(s.caliper.isVisible);
    EXPECT_EQ(s.caliper.normalizedA, 0.4);

    // An unknown scale or polarity draws at 100 uV, negative up; a wrong type reads the default.
    settings.setValue("viewerAmplitudeScale", std::string("7uV"));
    settings.setValue("viewerPolarity", std::string("up"));
    settings.setValue("viewerRowsPerScreen", std::string("eight"));
    ViewerDisplaySettings odd = ViewerDisplaySettings::load(settings);
    EXPECT_EQ(odd.amplitudeScale(), WaveformAmplitudeScale::microvolts100);
    EXPECT_EQ(odd.polarity(), WaveformPolarity::negativeUp);
    EXPECT_EQ(odd.rowsPerScreenDefault, 0);

    ViewerDisplaySettings chosen;
    chosen.amplitudeScaleRawValue = "200uV";
    chosen.polarityRawValue = "positiveUp";
    chosen.rowsPerScreenDefault = 8;
    chosen.autoPageSeconds = 0.1;
    chosen.inspectorWide = true;
    chosen.save(settings);
    EXPECT_EQ(ViewerDisplaySettings::load(settings), chosen);
    EXPECT_EQ(ViewerScreenState::fromSettings(settings).rowsPerScreen, 8);
}

TEST(ViewerScreenState, ADisplayChangeWritesOnlyItsOwnValue) {
    // A screen's copy was read while drawings were shown; a panel hides them and another tab picks
    // 50 uV. This screen then flips its polarity: only the polarity is written.
    InMemorySettings settings;
    const ViewerDisplaySettings before = ViewerDisplaySettings::load(settings);
    settings.setValue("viewerShowsDrawings", false);
    settings.setValue("viewerDrawWithFinger", true);
    settings.setValue("viewerAmplitudeScale", std::string("50uV"));
    ViewerDisplaySettings after = before;
    after.polarityRawValue = "positiveUp";
    after.saveChanges(settings, before);
    const ViewerDisplaySettings stored = ViewerDisplaySettings::load(settings);
    EXPECT_FALSE(stored.showsDrawings);
    EXPECT_TRUE(stored.drawWithFinger);
    EXPECT_EQ(stored.amplitudeScaleRawValue, "50uV");
    EXPECT_EQ(stored.polarityRawValue, "positiveUp");
    EXPECT_FALSE(settings.value("viewerRowsPerScreen"));  // unchanged values are not written at all
}

TEST(ViewerRows, DisplayedTracesFollowTheSelectionTheRunAndTheRowFilter) {
    const std::vector<SignalTrace> loaded{trace(0), trace(1), trace(2, "pair-A"), trace(3)};
    using Indexes = std::vector<std::size_t>;
    EXPECT_EQ(displayedTraceIndexes(loaded, {}, false, std::nullopt), Indexes{});
    EXPECT_EQ(displayedTraceIndexes(loaded, {}, true, std::nullopt), (Indexes{0, 1, 2, 3}));
    // Loaded order, not selection order; a reference channel that is not selected stays hidden.
    EXPECT_EQ(displayedTraceIndexes(loaded, {3, 1}, false, std::nullopt), (Indexes{1, 3}));
    // Identifiers first; the channel indexes only when no identifier matches.
    EXPECT_EQ(displayedTraceIndexes(loaded, {0, 1, 2, 3}, false, ViewerRowFilter{{"pair-A", "gone"}, {0}}),
              (Indexes{2}));
    EXPECT_EQ(displayedTraceIndexes(loaded, {0, 1, 2, 3}, false, ViewerRowFilter{{"gone"}, {3, 0}}),
              (Indexes{0, 3}));
}

TEST(ViewerRows, TheWindowReadsTheMontageInputsAndOnlyRealEditsReload) {
    MontagePreset referential;
    referential.mode = MontageMode::referential;
    referential.referenceChannelIndex = 9;
    MontagePreset bipolar;
    bipolar.mode = MontageMode::bipolar;
    bipolar.bipolarPairs = {BipolarPair{uuid(1), 4, 1, "C-A", 0}, BipolarPair{uuid(2), 1, 7, "A-E", 1}};
    using Channels = std::vector<std::int64_t>;
    EXPECT_EQ(montageReadChannelIndexes({3, 1, 3}, std::nullopt), (Channels{1, 3}));
    EXPECT_EQ(montageReadChannelIndexes({3, 1}, referential), (Channels{1, 3, 9}));
    EXPECT_EQ(montageReadChannelIndexes({2}, bipolar), (Channels{1, 2, 4, 7}));

    Recording r;
    r.selectedChannelIndexes = {0, 1};
    const ViewerReloadKey before = ViewerReloadKey::of(r);
    Recording renamed = r;
    renamed.displayName = "Night 2";
    renamed.isStarred = true;
    renamed.lastOpenedAt = Timestamp::fromUnixSeconds(1'800'000'000);
    renamed.localNotes.push_back(LocalNote{});
    EXPECT_EQ(ViewerReloadKey::of(renamed), before);
    for (auto edit : std::vector<std::function<void(Recording&)>>{
             [](Recording& x) { x.selectedChannelIndexes = {1}; },
             [&](Recording& x) { x.montagePreset = referential; },
             [](Recording& x) { x.sandboxRelativePath = "Recordings/other.edf"; },
             [](Recording& x) { x.recordedSegments = std::vector<RecordedSegment>{}; },
             [](Recording& x) { x.channels.push_back(EDFChannel{}); }}) {
        Recording changed = r;
        edit(changed);
        EXPECT_NE(ViewerReloadKey::of(changed), before);
    }
}

TEST(ViewerScrollNavigator, DecidesTheAxisOnceAndHoldsPansBack) {
    // Mostly down with a small sideways drift locks vertical for the rest of the scroll.
    ViewerScrollNavigator drift;
    EXPECT_FALSE(drift.consume(2, 7, 0));
    EXPECT_EQ(drift.axis(), ViewerScrollNavigator::Axis::vertical);
    EXPECT_FALSE(drift.consume(400, 0, 1));
    EXPECT_FALSE(drift.finish());
    EXPECT_EQ(drift.axis(), ViewerScrollNavigator::Axis::undecided);

    ViewerScrollNavigator diagonal;
    EXPECT_FALSE(diagonal.consume(6, -6, 0));
    EXPECT_EQ(diagonal.axis(), ViewerScrollNavigator::Axis::vertical);

    // Sideways: the whole travel so far is the first pan; later pans wait 0.06 s and a point.
    ViewerScrollNavigator sideways;
    EXPECT_FALSE(sideways.consume(4, 1, 0));
    EXPECT_EQ(sideways.consume(4, 1, 0.01), 8);
    EXPECT_FALSE(sideways.consume(0.5, 0, 0.04));
    EXPECT_FALSE(sideways.consume(0.5, 0, 0.05));  // a point, but only 0.04 s after the last pan
    EXPECT_EQ(sideways.consume(0.5, 0, 0.08), 1.5);
    EXPECT_FALSE(sideways.consume(0.5, 0, 0.09));
    EXPECT_FALSE(sideways.finish());  // half a point left: not applied
    // The next scroll decides anew.
    EXPECT_FALSE(sideways.consume(3, 0, 1));
    EXPECT_EQ(sideways.consume(4, 0, 1.01), 7);
    // What is pending when the scroll ends is applied then.
    ViewerScrollNavigator rest;
    EXPECT_EQ(rest.consume(-7, 0, 5), -7);
    EXPECT_FALSE(rest.consume(-3, 0, 5.01));
    EXPECT_EQ(rest.finish(), -3);
    EXPECT_FALSE(rest.consume(nan, 0, 6));
}

TEST(ViewerTimeline, ThumbAndMarkersFollowTheRecording) {
    // A 10 s window of 600 s on a 300-point bar: a 5-point thumb drawn 14 wide, at 143 for 295 s.
    const ViewerTimelineThumb thumb = viewerTimelineThumb(300, 600, 295, 10);
    EXPECT_EQ(thumb.width, 14);
    EXPECT_DOUBLE_EQ(thumb.x, 143);
    EXPECT_EQ(thumb.span, 590);
    struct Case {
        double width, duration, start, window;
        ViewerTimelineThumb expected;
    };
    const Case cases[] = {
        {300, 60, 0, 60, {0, 300, 0}},     // as long as the recording: the whole bar
        {300, 60, 0, 90, {0, 300, 0}},     // longer
        {300, 0, 0, 10, {0, 300, 0}},      // no duration
        {300, 60, nan, 10, {0, 300, 0}},   // unknown start
        {0, 60, 0, 10, {0, 1, 50}},        // an unmeasured bar counts as one point
        {300, 60, 500, 10, {250, 50, 50}}  // a start past the span sits at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewerTimelineThumb(c.width, c.duration, c.start, c.window), c.expected);

    // Positions on a 1-second scale for short recordings; annotation ticks stay inside the bar.
    EXPECT_DOUBLE_EQ(viewerTimelineX(0.25, 0.5, 200, true), 50);
    EXPECT_DOUBLE_EQ(viewerTimelineX(900, 600, 300, true), 300);
    EXPECT_DOUBLE_EQ(viewerTimelineX(900, 600, 300, false), 450);
    EXPECT_DOUBLE_EQ(viewerTimelineTickX(600, 600, 300), 298);
    EXPECT_EQ(viewerTimelineTickLabel(5400, 0), "00:00");
    EXPECT_EQ(viewerTimelineTickLabel(5400, 2), "45:00");
    EXPECT_EQ(viewerTimelineTickLabel(5400, 4), "01:30:00");
    EXPECT_EQ(viewerTimelineAccessibilityValue(0, 5400), "Window starts at 00:00 of 01:30:00");
}

TEST(ViewerTimeline, AScrubKeepsItsGrabThrottlesStepsAndAlwaysLandsAtTheEnd) {
    const double bar = 300;
    // On the thumb: the pointer keeps its place on it.
    const ViewerTimelineThumb atStart = viewerTimelineThumb(bar, 600, 0, 10);
    ViewerTimelineScrub onThumb;
    EXPECT_EQ(onThumb.changed(10, 10, atStart, bar, 1.0), 0);
    EXPECT_TRUE(onThumb.isDragging());
    // 0.05 s later: throttled.
    EXPECT_FALSE(onThumb.changed(10, 153, atStart, bar, 1.05));
    EXPECT_DOUBLE_EQ(*onThumb.changed(10, 153, atStart, bar, 1.09), (153.0 - 10) / 286 * 590);
    // The end moves even right after a step.
    EXPECT_DOUBLE_EQ(onThumb.ended(296, atStart, bar, 1.1), 590);
    EXPECT_FALSE(onThumb.isDragging());

    // On the track: the thumb centres under the pointer (grab of half its width).
    ViewerTimelineScrub onTrack;
    EXPECT_DOUBLE_EQ(*onTrack.changed(150, 150, atStart, bar, 5), (150.0 - 7) / 286 * 590);
    // A window as long as the recording leaves the start at 0.
    const ViewerTimelineThumb whole = viewerTimelineThumb(bar, 60, 0, 60);
    EXPECT_EQ(onTrack.ended(200, whole, bar, 6), 0);
}

TEST(ViewerTimeline, TheFooterSliderMovesAtTheTimelinesRateAndAlwaysOnRelease) {
    ViewerSliderThrottle slider;
    struct Step {
        double now, value;
        std::optional<double> start;
    };
    // A drag reporting every 0.02 s moves the window every 0.08 s at most.
    for (const Step& s : {Step{1.00, 5, 5}, Step{1.02, 6, std::nullopt}, Step{1.07, 7, std::nullopt},
                          Step{1.08, 8, 8}, Step{1.10, 9, std::nullopt}, Step{1.20, 12, 12}})
        EXPECT_EQ(slider.moved(s.value, s.now), s.start) << s.now;
    EXPECT_EQ(slider.released(13, 1.21), 13);  // letting go lands where the slider is
    EXPECT_EQ(slider.moved(14, 1.25), std::nullopt);
}

TEST(ViewerOverlays, GapsJunctionsAndAnnotationsArePlacedOverThePlot) {
    // A gap from 95 s lasting 10 s under a window 100 ... 110: from the left edge to the middle.
    const auto bands = viewerGapBands({RecordingGap{95, 10}, RecordingGap{108, 0.1}}, 100, 10, 400);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].x, 0);
    EXPECT_DOUBLE_EQ(bands[0].width, 200);
    EXPECT_TRUE(bands[0].showsTag);
    EXPECT_EQ(bands[0].tag, "No data, 10 s");
    EXPECT_EQ(bands[0].identifier, "RecordingGap-95");
    EXPECT_FALSE(bands[1].showsTag);  // 4 points: no visible tag, the label stays
    EXPECT_EQ(bands[1].identifier, "RecordingGap-108");
    EXPECT_EQ(viewerGapBands({RecordingGap{95, 10}}, 100, 0, 400).front().width, 0);

    // A junction at the very end keeps its tag 200 points short of the edge.
    const auto marks =
        viewerJunctionMarks({RecordingJunction{110, 1}, RecordingJunction{101, 3}}, 100, 10, 400);
    EXPECT_EQ(marks[0].x, 400);
    EXPECT_EQ(marks[0].tagX, 200);
    EXPECT_EQ(marks[0].tag, "1 overlapping record not shown");
    EXPECT_EQ(marks[1].tag, "3 overlapping records not shown");
    EXPECT_EQ(marks[1].identifier, "RecordingJunction-101");
    EXPECT_EQ(viewerJunctionMarks({RecordingJunction{110, 1}}, 100, 10, 150).front().tagX, 4);

    // Nine annotations: all get lines, the first eight labels on four lanes.
    std::vector<WaveformAnnotationOverlay> overlays;
    for (int i = 0; i < 9; ++i) {
        WaveformAnnotationOverlay o;
        o.id = uuid(i + 1);
        o.onsetSeconds = 101 + i;
        o.text = i == 0 ? std::string(60, 'x') : "spike";
        overlays.push_back(o);
    }
    overlays[1].onsetSeconds = 95;  // starts before the window with a duration into it
    overlays[1].durationSeconds = 7;
    const auto notes = viewerAnnotationMarks(overlays, 100, 10, 1000);
    ASSERT_EQ(notes.size(), 9u);
    EXPECT_EQ(notes[0].label, std::string(45, 'x') + "...");
    EXPECT_EQ(notes[1].lineX, 0);
    EXPECT_EQ(notes[1].bandX, 0);
    EXPECT_DOUBLE_EQ(notes[1].bandWidth, 200);
    const double lanes[] = {8, 32, 56, 80, 8, 32, 56, 80};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(notes[i].labelY, lanes[i]) << i;
    EXPECT_FALSE(notes[8].hasLabel);
    EXPECT_EQ(notes[8].identifier, "AnnotationOverlay-" + uuid(9).text());
    EXPECT_EQ(notes[7].labelX, 804);
    EXPECT_EQ(viewerAnnotationMarks(overlays, 100, 10, 500)[7].labelX, 320);  // 180 short of the edge
    EXPECT_TRUE(viewerAnnotationMarks(overlays, 100, 0, 1000).empty());
}

TEST(ViewerLayout, InspectorWidths) {
    struct Case {
        double tab;
        bool wide;
        bool shown;
        double width;
    };
    const Case cases[] = {
        {939, false, false, 320}, {940, false, true, 320}, {1040, false, true, 340}, {0, false, true, 320},
        {1200, true, true, 600},  {1000, true, true, 500}, {1040, true, true, 520},  {700, true, false, 320},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewerInspectorShown(true, c.tab), c.shown) << c.tab;
        EXPECT_EQ(viewerInspectorWidth(c.tab, c.wide), c.width) << c.tab;
    }
    EXPECT_FALSE(viewerInspectorShown(false, 1200));
}

TEST(ViewerTexts, TimeTextRoundsBeforeItSplits) {
    const std::pair<double, const char*> cases[] = {
        {0, "00:00.0"},        {-3, "00:00.0"},         {nan, "00:00.0"},       {59.94, "00:59.9"},
        {59.96, "01:00.0"},    {75.25, "01:15.3"},      {3599.96, "1:00:00.0"}, {3725.25, "1:02:05.3"},
        {36000, "10:00:00.0"}, {90061.2, "25:01:01.2"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(viewerTimeText(seconds), text) << seconds;
    EXPECT_FALSE(viewerTimeText(inf).empty());  // must not fail
}

}  // namespace
}  // namespace nevo
