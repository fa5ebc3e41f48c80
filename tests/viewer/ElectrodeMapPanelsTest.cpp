/*
 * Checks how a tap on the electrode map changes the row selection or the focus, and how a colour
 * choice becomes fills, labels and a scalp picture. The selection tests carry one pick state and
 * one set of selected rows through a series of taps, so each expectation depends on the steps
 * before it. The colouring tests start with the pure helpers and then drive the asynchronous
 * colouring through a fixture. Its executor holds jobs until the test runs them, which makes
 * superseded and late runs repeatable.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/quality/ChannelReviews.h"
#include "support/RecordingFixture.h"
#include "support/TestExecutors.h"
#include "viewer/panels/ElectrodeMapColouring.h"
#include "viewer/panels/ElectrodeMapSelection.h"

namespace nevo {
namespace {

using Choice = ElectrodeColourChoice;

ElectrodeMap::Electrode electrode(std::string id, std::vector<std::string> rows,
                                  std::vector<std::string> own = {}) {
    ElectrodeMap::Electrode e;
    e.id = id;
    e.name = id;
    e.rowIDs = std::move(rows);
    e.ownRowIDs = std::move(own);
    e.channelLabels = {id};
    return e;
}

// Gives the tap tests one item for each case: C3 and C4 share row B, but B is an own row of C4
// alone; Cz and channel 7 have no rows; the shaft brings S1 and S2, which no electrode uses.
ElectrodeMap twoElectrodes() {
    ElectrodeMap map;
    map.electrodes = {electrode("C3", {"A", "B"}, {"A"}), electrode("Cz", {}), electrode("C4", {"B"}, {"B"})};
    map.shafts.push_back({"LA", {1, 2}, {"LA1", "LA2"}, {0, 1}, {"S1", "S2"}, true});
    map.otherChannels.push_back({7, "ECG", "Not EEG", {}});
    return map;
}

TEST(ElectrodeMapSelectionTest, LinkedTapsAddOrRemoveAndReportTheAddedRows) {
    const auto map = twoElectrodes();
    ElectrodeMapPickState state;
    std::set<std::string> selected{"A"};
    // A partly selected item becomes fully selected; only B is new.
    EXPECT_EQ(tapElectrodeMapItem(state, true, selected, map, ElectrodeMapFocus::electrode("C3")),
              std::vector<std::string>{"B"});
    EXPECT_EQ(selected, (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(state.tappedElectrodeID, std::optional<std::string>("C3"));
    // Tapped again: all removed, nothing reported, the tapped electrode cleared.
    EXPECT_TRUE(tapElectrodeMapItem(state, true, selected, map, ElectrodeMapFocus::electrode("C3")).empty());
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(state.tappedElectrodeID, std::nullopt);
    // An electrode selected through another item: tapping it removes its rows.
    EXPECT_EQ(tapElectrodeMapItem(state, true, selected, map, ElectrodeMapFocus::shaft("LA")),
              (std::vector<std::string>{"S1", "S2"}));
    // B is C4's single row, so C4 counts as fully selected although it was not tapped itself. The
    // tapped electrode is set to C3 by hand to show that a removing tap clears it even when it
    // names another electrode.
    selected.insert("B");
    state.tappedElectrodeID = "C3";
    EXPECT_TRUE(tapElectrodeMapItem(state, true, selected, map, ElectrodeMapFocus::electrode("C4")).empty());
    EXPECT_EQ(selected, (std::set<std::string>{"S1", "S2"}));
    EXPECT_EQ(state.tappedElectrodeID, std::nullopt);
    // No rows: nothing changes, the tick still counts; another kind leaves the tapped electrode.
    state.tappedElectrodeID = "C4";
    const auto tick = state.hapticTick;
    EXPECT_TRUE(tapElectrodeMapItem(state, true, selected, map, ElectrodeMapFocus::channel(7)).empty());
    EXPECT_EQ(state.tappedElectrodeID, std::optional<std::string>("C4"));
    EXPECT_TRUE(tapElectrodeMapItem(state, true, selected, map, ElectrodeMapFocus::electrode("Cz")).empty());
    EXPECT_EQ(state.tappedElectrodeID, std::nullopt);
    EXPECT_EQ(state.hapticTick, tick + 2);
    EXPECT_EQ(selected, (std::set<std::string>{"S1", "S2"}));
    // In linked mode an item without rows is not shown as selected, although allRowsSelected is
    // true for an empty list. The empty case therefore needs its own check.
    EXPECT_FALSE(isListedItemSelected(state, true, selected, {}, ElectrodeMapFocus::channel(7)));
    EXPECT_TRUE(isListedItemSelected(state, true, selected, {"S1", "S2"}, ElectrodeMapFocus::shaft("LA")));
    EXPECT_TRUE(isElectrodeFilled(map.electrodes[2], {"B"}));
    EXPECT_FALSE(isElectrodeFilled(map.electrodes[0], {"B"}));  // B is not one of C3's own rows
}

// With the linked flag false, a tap moves the focus and leaves the selected rows alone. Channel 7
// replaces the shaft, a second tap on it clears the focus, and the three taps make a tick of 3.
TEST(ElectrodeMapSelectionTest, StandaloneTapsFocus) {
    const auto map = twoElectrodes();
    ElectrodeMapPickState state;
    std::set<std::string> selected{"A"};
    EXPECT_TRUE(tapElectrodeMapItem(state, false, selected, map, ElectrodeMapFocus::shaft("LA")).empty());
    EXPECT_EQ(state.focus, ElectrodeMapFocus::shaft("LA"));
    EXPECT_TRUE(isListedItemSelected(state, false, selected, {}, ElectrodeMapFocus::shaft("LA")));
    EXPECT_FALSE(isListedItemSelected(state, false, selected, {}, ElectrodeMapFocus::channel(7)));
    tapElectrodeMapItem(state, false, selected, map, ElectrodeMapFocus::channel(7));
    EXPECT_EQ(state.focus, ElectrodeMapFocus::channel(7));
    tapElectrodeMapItem(state, false, selected, map, ElectrodeMapFocus::channel(7));
    EXPECT_EQ(state.focus, std::nullopt);
    EXPECT_EQ(selected, std::set<std::string>{"A"});
    EXPECT_EQ(state.hapticTick, 3u);
    EXPECT_TRUE(allRowsSelected({}, {}));
    EXPECT_FALSE(allRowsSelected({"A"}, {}));
}

// ---- colouring ----

SignalTrace trace(int channel, std::string label, std::size_t samples, double start = 0) {
    // Builds a 10 Hz sine of amplitude 10 at 256 samples per second, shifted by the channel
    // number. 512 samples last 2 s, the window length the fixture uses, and 2560 last 10 s.
    SignalTrace t;
    t.channelIndex = channel;
    t.label = std::move(label);
    t.sampleRate = 256;
    t.startTime = start;
    t.unit = "uV";
    t.samples.resize(samples);
    for (std::size_t i = 0; i < samples; ++i)
        t.samples[i] = 10 * std::sin(2 * 3.141592653589793 * 10 * static_cast<double>(i) / 256) + channel;
    return t;
}

TEST(ElectrodeMapColouringTest, ChoiceKeyAndWindow) {
    ElectrodeMapColourSettings settings;
    settings.colourValue = "delta";
    EXPECT_EQ(effectiveColourChoice(settings, false), Choice::regions);
    EXPECT_EQ(effectiveColourChoice(settings, true), Choice::delta);
    settings.colourValue = "badScore";
    EXPECT_EQ(effectiveColourChoice(settings, false), Choice::badScore);
    settings.colourValue = "Alpha";
    EXPECT_EQ(effectiveColourChoice(settings, true), Choice::regions);
    settings.showsRegions = false;
    EXPECT_EQ(effectiveColourChoice(settings, true), Choice::plain);
    setColourChoice(settings, Choice::regions);
    EXPECT_TRUE(settings.showsRegions);
    setColourChoice(settings, Choice::plain);
    EXPECT_EQ(settings, (ElectrodeMapColourSettings{false, "plain", false, true}));
    setColourChoice(settings, Choice::amplitude);
    EXPECT_TRUE(settings.showsRegions);

    // 2560 samples at 256 per second last 10 s, so the window is start 10 and duration 10, and the
    // trace wins over the passed 0 and 5. Requested times win in turn: 9 to 21 gives start 9 and
    // duration 12. A derived trace gives no window, even when it comes first.
    auto t = trace(3, "Cz", 2560, 10);
    EXPECT_EQ(colourWindow({t}, 0, 5), (std::pair<double, double>{10, 10}));
    t.requestedStartTime = 9;
    t.requestedEndTime = 21;
    auto derived = trace(0, "C3-C4", 100);
    derived.derivedChannelID = "pair";
    EXPECT_EQ(colourWindow({derived, t}, 0, 5), (std::pair<double, double>{9, 12}));
    EXPECT_EQ(colourWindow({derived}, 0, 5), (std::pair<double, double>{0, 5}));

    // The key names a derived trace by its derived id and a plain one by its channel index. The
    // bad list is sorted, so the same electrodes marked in another order make an equal key.
    const auto key = ElectrodeMapColourKey::make(settings, {derived, t}, 0, 5, {"O2", "O1"});
    EXPECT_EQ(key.traceIDs, (std::vector<std::string>{"pair", "channel-3"}));
    EXPECT_EQ(key.sampleCounts, (std::vector<std::int64_t>{100, 2560}));
    EXPECT_EQ(key.tracesStart, std::optional<double>(0));
    EXPECT_EQ(key.bad, (std::vector<std::string>{"O1", "O2"}));
    auto nan = key;
    // NaN compares unequal to itself, but a key holding it must still equal itself; otherwise
    // refreshing with an unchanged key would look like a change and start another measurement.
    nan.start = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(nan, nan);
    EXPECT_NE(nan, key);
    auto later = key;
    later.tracesStart.reset();
    EXPECT_NE(later, key);
}

TEST(ElectrodeMapColouringTest, MarksFillsAndLabels) {
    Recording recording = testing::minimalRecording();
    recording.channels = {testing::channel(0, "C3"), testing::channel(1, "EEG Cz-Ref"),
                          testing::channel(2, "A7")};
    RecordingBadChannelReview review;
    // Channel 0 is reached through C3. Channel 2 is labelled A7, and the Fp1 electrode has no
    // rows, so its mark can come from the label alone.
    review.markedBad = {0, 2};
    ElectrodeMap map;
    map.electrodes = {electrode("C3", {"channel-0"}), electrode("Cz", {"channel-1"}), electrode("Fp1", {})};
    map.electrodes[2].channelLabels = {"A7"};  // placed from a layout under another name
    const auto marks = markedElectrodes(map, recording, review);
    EXPECT_EQ(marks.bad, (std::set<std::string>{"C3", "Fp1"}));
    EXPECT_TRUE(markedElectrodes(map, recording, std::nullopt).bad.empty());

    // Fp1 has no value and so gets neither fill nor label. The value 1 is the low end of the range
    // 1 to 100 and takes the colour at position 0 of the power scale.
    ElectrodeColourResult result{{{"C3", 1.0}, {"Cz", 100.0}}, "\u00b5V", "", ScalpMapRange{1, 100, true}};
    const auto fills = electrodeMeasureFills(map, result);
    ASSERT_EQ(fills.size(), 2u);
    const auto low = scalpMapColour(ScalpMapColourScale::power, 0);
    EXPECT_EQ(fills.at("C3"), (DynamicColour{low, low}));
    EXPECT_EQ(electrodeMeasureLabels(map, result),
              (std::map<std::string, std::string>{{"C3", "1 \u00b5V"}, {"Cz", "100 \u00b5V"}}));
    result.range.reset();
    EXPECT_EQ(electrodeMeasureFills(map, result).at("Cz"), kElectrodeNoRangeFill);
    EXPECT_TRUE(electrodeMeasureFills(map, std::nullopt).empty());
}

// Records the pauses, loads and change notices of a colouring instead of spending real time on
// them. The callbacks keep a pointer to the fixture, so it must not be copied or moved while the
// colouring can still call them. The colouring is declared last, so the fixture lets go of it
// before the counters are destroyed.
struct ColouringFixture {
    std::shared_ptr<testing::QueuedExecutor> executor = std::make_shared<testing::QueuedExecutor>();
    std::vector<double> waits;
    int loads = 0;
    int changes = 0;
    std::shared_ptr<ElectrodeMapColouring> colouring;

    explicit ColouringFixture(bool withLoader = false) {
        ElectrodeMapColouringEngines engines;
        engines.wait = [this](double seconds, const CancellationToken&) { waits.push_back(seconds); };
        if (withLoader)
            engines.loadOwnChannels = [this](double start, double, const CancellationToken&) {
                ++loads;
                return std::vector<SignalTrace>{trace(0, "C3", 512, start), trace(1, "C4", 512, start)};
            };
        colouring = ElectrodeMapColouring::make(executor, engines, [this] { ++changes; });
    }

    void refresh(const std::vector<SignalTrace>& traces, double start, Choice choice = Choice::amplitude,
                 bool scalp = false) {
        ElectrodeMapColourSettings settings;
        setColourChoice(settings, choice);
        settings.fillsScalp = scalp;
        const auto key = ElectrodeMapColourKey::make(settings, traces, start, 2, {});
        // The builder captures locals by reference, so it has to be called before refresh returns.
        // It fills the request with the same traces and window the key was made from.
        colouring->refresh(key, [&] {
            ElectrodeMapColourRequest r;
            r.key = key;
            r.windowTraces = traces;
            r.windowStart = start;
            r.windowDuration = 2;
            return r;
        });
    }
    void run() {
        executor->runBackground();
        executor->runMain();
    }
};

TEST(ElectrodeMapColouringTest, ABurstMeasuresOnceForTheLastKey) {
    ColouringFixture f;
    f.refresh({trace(0, "C3", 512)}, 0);
    f.refresh({trace(0, "C3", 512, 2)}, 2);
    f.refresh({trace(0, "C3", 512, 2)}, 2);  // the same key: nothing new
    // Three calls queue two jobs, because the third repeats the current key. Both jobs take their
    // 0.16 s pause, but the first has been overtaken by a newer key and reports nothing, hence one
    // change, for the window from 2 s to 4 s.
    EXPECT_EQ(f.executor->background.size(), 2u);
    f.run();
    EXPECT_EQ(f.waits, (std::vector<double>{0.16, 0.16}));
    ASSERT_TRUE(f.colouring->result());
    EXPECT_EQ(f.changes, 1);
    EXPECT_NE(f.colouring->result()->caption.find("00:02 to 00:04"), std::string::npos);
    EXPECT_FALSE(f.colouring->isMeasuring());

    // A run that completes after a newer key arrived is dropped; the last colouring stays.
    const auto shown = f.colouring->result();
    f.refresh({trace(5, "C4", 512, 4)}, 4);
    // The measurement for 4 s is finished here but not yet delivered. The key for 6 s arrives in
    // between, which is why the test runs the two halves of run() separately.
    f.executor->runBackground();
    f.refresh({trace(5, "C4", 512, 6)}, 6);
    f.executor->runMain();
    EXPECT_EQ(f.colouring->result(), shown);
    EXPECT_EQ(f.changes, 1);
    f.run();
    EXPECT_EQ(f.colouring->result()->values.count("C4"), 1u);

    // Regions clears at once, without a pause.
    f.refresh({trace(5, "C4", 512, 6)}, 6, Choice::regions);
    EXPECT_TRUE(f.executor->background.empty());
    EXPECT_EQ(f.colouring->result(), std::nullopt);
}

TEST(ElectrodeMapColouringTest, DerivedWindowsUseTheOwnChannelsAndTheScalpPicture) {
    auto pair = trace(0, "C3-C4", 512);
    pair.derivedChannelID = "pair-C3-C4";
    ColouringFixture withLoader(true);
    // The pair alone gives no value for an electrode, so the loader is asked once and its C3 and
    // C4 supply the two values.
    withLoader.refresh({pair}, 3);
    withLoader.run();
    EXPECT_EQ(withLoader.loads, 1);
    EXPECT_EQ(withLoader.colouring->result()->values.size(), 2u);

    ColouringFixture without;
    without.refresh({pair}, 3);
    without.run();
    ASSERT_TRUE(without.colouring->result());
    EXPECT_TRUE(without.colouring->result()->values.empty());
    EXPECT_EQ(without.colouring->result()->range, std::nullopt);

    ColouringFixture scalp;
    std::vector<SignalTrace> traces;
    int c = 0;
    for (const char* label : {"Fz", "Cz", "Pz", "C3", "C4"}) traces.push_back(trace(c++, label, 512));
    scalp.refresh(traces, 0, Choice::amplitude, true);
    scalp.run();
    ASSERT_TRUE(scalp.colouring->scalpPicture());
    EXPECT_EQ(scalp.colouring->scalpPicture()->electrodes.size(), 5u);
    EXPECT_TRUE(scalp.colouring->scalpPicture()->image);
}

}  // namespace
}  // namespace nevo
