// The Prepare Signal page's frame, layout rules, progress card, window summary, presets and page
// actions, over a fake application model.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "prepare/PreparePageActions.h"
#include "prepare/PreparePageContent.h"
#include "prepare/PreparePageLayout.h"
#include "prepare/PrepareProgressCard.h"
#include "prepare/PrepareSignalPage.h"
#include "prepare/PrepareWindowControls.h"
#include "prepare/PreprocessPanelFrame.h"

namespace nevo::prepare {
namespace {

// ---- a fake application model ------------------------------------------------------------------

class FakeModel final : public PrepareSignalAppModel {
public:
    // The one recording the library holds. Tests change it after a page has been made to see which
    // values the page looks up again and which it took from its own copy.
    Recording stored;
    std::vector<PreprocessingPreset> presets;
    std::vector<PreprocessingRun> runs;
    // Set to false, it makes the run and preset saves return false before they touch their
    // vectors. The recording and excluded-window saves ignore it and still return true.
    bool saves = true;

    // Answers only for the id of the stored recording, so giving it a new id is enough to make the
    // library lose the recording. The pointer refers to the member itself, so later edits to it
    // show through.
    const Recording* recording(const Uuid& id) const override { return id == stored.id ? &stored : nullptr; }
    // Throws instead of returning an empty header, so a header read cannot pass for a successful
    // load. Tests that need a loaded window put traces straight into the page state.
    EDFHeader header(const Recording&) override { throw std::runtime_error("no file here"); }
    std::filesystem::path recordingFile(const Recording&) const override { return {}; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid&) const override { return {}; }
    const PreprocessingRun* preprocessingRun(const Uuid& id) const override {
        // The result points into the vector, so it holds only until the next saved run, when
        // push_back may move the elements.
        for (const auto& r : runs)
            if (r.id == id) return &r;
        return nullptr;
    }
    std::vector<PreprocessingPreset> preprocessingPresets() const override { return presets; }
    bool updateRecording(const Recording& r) override {
        stored = r;
        return true;
    }
    bool saveExcludedWindow(const ExcludedAnalysisWindow&) override { return true; }
    bool savePreprocessingRun(const PreprocessingRun& run) override {
        if (!saves) return false;
        runs.push_back(run);
        return true;
    }
    bool savePreprocessingPreset(const PreprocessingPreset& preset) override {
        if (!saves) return false;
        // A preset with a known id is replaced where it stands, so the list keeps its length and
        // order. This is how the tests tell an update from a second preset.
        for (auto& p : presets)
            if (p.id == preset.id) {
                p = preset;
                return true;
            }
        // New presets go to the front, which is why the tests read the latest one as presets[0].
        presets.insert(presets.begin(), preset);
        return true;
    }
};

EDFChannel channel(std::int64_t index, std::string label) {
    EDFChannel c;
    c.index = index;
    c.label = std::move(label);
    c.physicalDimension = "uV";
    c.physicalMin = -500;
    c.physicalMax = 500;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    // 128 samples per data record at 128 Hz makes each data record one second long.
    c.samplesPerDataRecord = 128;
    c.sampleRate = 128;
    return c;
}

Recording recordingOf(const std::vector<std::string>& labels, double seconds) {
    // Channel indexes follow the order of the labels from 0, so with Fp1, m1, A2 the index 1 means
    // m1. An empty label list gives a recording with no channels, which is enough for the subtitle
    // test.
    Recording r;
    r.id = Uuid::random();
    r.displayName = "Night";
    r.anonymizedRecordingId = "REC-7";
    r.durationSeconds = seconds;
    for (std::size_t i = 0; i < labels.size(); ++i)
        r.channels.push_back(channel(static_cast<std::int64_t>(i), labels[i]));
    r.channelCount = static_cast<std::int64_t>(labels.size());
    return r;
}

SignalTrace trace(std::int64_t index, std::string label, double rate) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = rate;
    t.unit = "uV";
    // One second of a constant signal: a rate of 128 gives 128 samples of 1.0. The rate is cut to
    // a whole number for the count, while sampleRate keeps the value as given.
    t.samples.assign(static_cast<std::size_t>(rate), 1.0);
    return t;
}

// A page over the fake model with a clock that the test sets by hand. The clock callback holds
// this, so the fixture must stay where it was built for as long as the page may ask for the time;
// a copy or move would leave the callback reading the old object.
struct PageFixture {
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>();
    std::int64_t clockSeconds = 1'800'000'000;
    std::shared_ptr<PrepareSignalPage> page;

    // The default labels hold a lower-case m1 and no M2, so a preset that asks for M1 and M2 meets
    // both a match that ignores case and a missing label.
    explicit PageFixture(const std::vector<std::string>& labels = {"Fp1", "m1", "A2"}, double seconds = 600) {
        // The model must hold the recording before the page is made from it. The page then keeps
        // its own copy, and later changes to stored reach it only through a lookup by id.
        model->stored = recordingOf(labels, seconds);
        PrepareSignalContext c;
        c.model = model;
        c.clock = [this] { return Timestamp::fromUnixSeconds(clockSeconds); };
        page = PrepareSignalPage::make(model->stored, c);
    }
    PrepareSignalState& state() { return page->state(); }
};

// ---- frame ---------------------------------------------------------------------------------------

TEST(PreprocessPanelFrame, BackAndCloseFollowHowThePageIsShown) {
    using P = PanelPlace;
    using B = PanelBackKind;
    using C = PanelCloseKind;
    // The inputs are whether the page is presented, its reported place, the label for going back
    // in a column and whether a tab can be closed. When presented, the place alone decides and the
    // column label and tab flag are ignored; when not presented, the place is ignored instead. A
    // presented page with no place yet expects no controls at all.
    struct Case {
        bool presented;
        std::optional<P> place;
        std::optional<std::string> columnBack;
        bool tabClose;
        PanelFrameControls expected;
    };
    const Case cases[] = {
        {true, std::nullopt, "Library", true, {}},
        {true, P::root, "Library", true, {B::none, "", C::dismiss, false}},
        {true, P::pushed, "Library", true, {B::dismiss, "Back", C::none, false}},
        {true, P::standalone, std::nullopt, false, {B::none, "", C::dismiss, false}},
        {false, std::nullopt, "Library", true, {B::columnBack, "Library", C::closeTab, true}},
        {false, P::pushed, std::nullopt, true, {B::none, "", C::closeTab, true}},
        {false, P::root, "Runs", false, {B::columnBack, "Runs", C::none, false}},
        {false, std::nullopt, std::nullopt, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(panelFrameControls({c.presented, c.place, c.columnBack, c.tabClose}), c.expected)
            << c.presented << " " << (c.place ? static_cast<int>(*c.place) : -1);
}

TEST(PreprocessPanelFrame, AnUnreportedPlaceBecomesStandaloneAfterTheWait) {
    // The tracker reads this variable by reference, so the test moves time by adding to it and
    // never sleeps. 699 ms leaves the place open, and one more millisecond reaches the 700 ms
    // limit.
    auto now = std::chrono::steady_clock::time_point{};
    PanelPlaceTracker tracker([&] { return now; });
    tracker.appeared();
    now += std::chrono::milliseconds(699);
    EXPECT_FALSE(tracker.update());
    EXPECT_FALSE(tracker.place());
    now += std::chrono::milliseconds(1);
    // update returns true only when it has settled the place. The later call after a report
    // returns false although five seconds have gone by, because there was nothing left to settle.
    EXPECT_TRUE(tracker.update());
    EXPECT_EQ(tracker.place(), PanelPlace::standalone);
    // A place reported later still replaces it.
    tracker.report(PanelPlace::pushed);
    EXPECT_EQ(tracker.place(), PanelPlace::pushed);

    // A report before the wait ends is kept; the wait then changes nothing.
    tracker.disappeared();
    // Disappearing clears the place, so the next appearance starts a new wait and does not inherit
    // the old answer.
    EXPECT_FALSE(tracker.place());
    tracker.appeared();
    tracker.report(PanelPlace::root);
    now += std::chrono::seconds(5);
    EXPECT_FALSE(tracker.update());
    EXPECT_EQ(tracker.place(), PanelPlace::root);

    // A wait cut short settles the place at once.
    tracker.disappeared();
    tracker.appeared();
    // No time has passed since appeared, so it is this call and not the clock that settles the
    // place.
    tracker.waitEnded();
    EXPECT_EQ(tracker.place(), PanelPlace::standalone);
}

TEST(PreprocessPanelFrame, NarrowOnlyOnceMeasuredAndBelow480AndTheSubtitleNamesTheRecording) {
    // A width of 0 means the frame has not been measured, and it counts as wide so that the first
    // layout does not start in the narrow form. The bound is strict: 479.5 is narrow and 480 is
    // not.
    EXPECT_FALSE(panelFrameIsNarrow(0));
    EXPECT_TRUE(panelFrameIsNarrow(479.5));
    EXPECT_FALSE(panelFrameIsNarrow(480));
    auto r = recordingOf({}, 10);
    EXPECT_EQ(panelFrameSubtitle(r), "Night | the original recording is unchanged");
    // With an empty display name the subtitle falls back to the anonymized recording id.
    r.displayName.clear();
    EXPECT_EQ(panelFrameSubtitle(r), "REC-7 | the original recording is unchanged");
}

// ---- layout --------------------------------------------------------------------------------------

TEST(PreparePageLayout, WidthRulesOfTheFiguresColumn) {
    struct Case {
        double width;
        // The width left for figures, or nothing when the page is unmeasured or too small. Below
        // 660 the columns are stacked and the content is the width less 32: 659 gives 627, and 20
        // gives no value. From 660 the steps column stands beside it: at 1000 the steps take 322
        // and the figures 613, together the width less 65.
        std::optional<double> content;
        bool pairsInRow, beside;
        // The size is capped at 300 and never below 120. At 660 the content of 297 gives 257,
        // which is 40 less; at 150 the same sum, 118 - 40 = 78, is raised to 120. With the
        // suggestions beside the map, 1300 gives 275 although the column is wider than at 1200.
        double mapSize;
        bool narrow;
    };
    const Case cases[] = {
        {0, std::nullopt, false, false, 300, false},
        {659, 627, true, false, 300, false},
        {660, 297, false, false, 257, true},
        {1000, 613, true, false, 300, false},
        {1200, 813, true, false, 300, false},
        {1300, 913, true, true, 275, false},
        {3000, 2613, true, true, 300, false},
        {20, std::nullopt, false, false, 300, false},
        {40, 8, false, false, 120, true},
        {150, 118, false, false, 120, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(figuresContentWidth(c.width), c.content) << c.width;
        EXPECT_EQ(figurePairsInRow(c.width), c.pairsInRow) << c.width;
        EXPECT_EQ(suggestionsBesideMap(c.width), c.beside) << c.width;
        EXPECT_EQ(reviewMapSize(c.width), c.mapSize) << c.width;
        EXPECT_EQ(figuresColumnIsNarrow(c.width), c.narrow) << c.width;
    }
}

TEST(PreparePageLayout, TheMapRowFollowsTheFormulaNotTheWidth) {
    // The row needs 540 points of figures content. Stacked, 572 - 32 reaches it and 571 does not.
    // At 660 the steps column takes its share and the row is lost, until 927 - 387 gives 540
    // again. A test on page width alone would therefore get the middle range wrong.
    const std::pair<double, bool> cases[] = {{571, false}, {572, true},  {659, true},
                                             {660, false}, {926, false}, {927, true}};
    for (const auto& [width, row] : cases) EXPECT_EQ(figurePairsInRow(width), row) << width;
}

TEST(PreparePageLayout, FigureHeight) {
    // With the columns side by side these heights are half the page height less 216, held between
    // 92 and 320: 900 gives 450 - 216 = 234, 500 would give 34 and is raised to 92, and 1200 would
    // give 384 and is cut to 320. A stacked page or an unmeasured height gets a fixed 150.
    const std::pair<PageSize, double> cases[] = {
        {{1000, 900}, 234}, {{1000, 500}, 92}, {{1000, 1200}, 320},
        {{659, 900}, 150},  {{1000, 0}, 150},  {{660, 700}, 134},
    };
    for (const auto& [size, height] : cases)
        EXPECT_EQ(figureHeight(size), height) << size.width << " x " << size.height;
}

// Every character 7 points wide, 8 in the window fields' test below.
TextMeasurer perCharacter(double width) {
    // Ignores the font, so that expected widths can be worked out by hand. It counts bytes, so a
    // character outside ASCII would count more than once.
    return
        [width](std::string_view text, const kit::Font&) { return width * static_cast<double>(text.size()); };
}

TEST(PreparePageLayout, TheActionBarTakesTheFirstFormThatFits) {
    const auto measure = perCharacter(7);
    const PreparePageLayoutState plain;
    // More (pick label 28 + 6 + 9 + 2 x 9), a gap of 8, Save (154 + 2 x 12), 8 between each.
    EXPECT_EQ(actionBarNaturalWidth(ActionBarArrangement::moreMenu, plain, measure), 61 + 8 + 178 + 16);

    using A = ActionBarArrangement;
    // The forms in the order they are tried, which is also from widest to narrowest. The moreMenu
    // form is left out because it is the last resort and is taken without having to fit.
    const A order[] = {A::titled, A::iconOnlyRuns, A::twoRows};
    for (const auto arrangement : order) {
        const double natural = actionBarNaturalWidth(arrangement, plain, measure);
        // The bar has the page width less 32 to itself, so a form is taken when its natural width
        // fits exactly. Half a point less must send the bar on to a later form.
        EXPECT_EQ(PreparePageLayout::derive(plain, {natural + 32, 700}, measure).actionBar, arrangement);
        EXPECT_NE(PreparePageLayout::derive(plain, {natural + 31.5, 700}, measure).actionBar, arrangement);
    }
    // Even the More menu form does not fit here: it needs 61 + 8 + 178 + 16 = 263 and has 200 - 32
    // = 168. It is still the answer, as nothing follows it.
    EXPECT_EQ(PreparePageLayout::derive(plain, {200, 700}, measure).actionBar, A::moreMenu);
    // An unmeasured page takes the widest form instead of being treated as too narrow for it.
    EXPECT_EQ(PreparePageLayout::derive(plain, {0, 0}, measure).actionBar, A::titled);
    // The Save title follows the page: "Apply ICA and Save" is 4 characters shorter.
    const PreparePageLayoutState ica{true};
    EXPECT_EQ(actionBarNaturalWidth(A::titled, ica, measure),
              actionBarNaturalWidth(A::titled, plain, measure) - 28);
}

TEST(PreparePageLayout, WindowFieldsAndStatusLineFollowTheirWidths) {
    const auto measure = perCharacter(8);
    // 2 x 12 + 4 x 6 + 2 x 74 + 8 + "Start" 40 + "Duration" 64.
    EXPECT_EQ(windowFieldsRowWidth(measure), 308);
    const PreparePageLayoutState state;
    struct Case {
        double width;
        bool sideBySide;
        // The width inside the steps column decides the form of the window fields, not the page
        // width. The row needs 308: a page of 660 leaves 298 and stacks the fields, while the
        // smaller 659 has stacked columns, leaves 627 and keeps the row. Width 0 is unmeasured and
        // keeps the row too.
        double steps;
        WindowFieldsForm form;
        bool statusStacked;
    };
    const Case cases[] = {
        {0, false, 0, WindowFieldsForm::row, false},     {300, false, 268, WindowFieldsForm::stacked, true},
        {659, false, 627, WindowFieldsForm::row, false}, {660, true, 298, WindowFieldsForm::stacked, false},
        {700, true, 318, WindowFieldsForm::row, false},  {1000, true, 322, WindowFieldsForm::row, false},
    };
    for (const auto& c : cases) {
        const auto layout = PreparePageLayout::derive(state, {c.width, 800}, measure);
        EXPECT_EQ(layout.columnsSideBySide, c.sideBySide) << c.width;
        EXPECT_EQ(layout.stepsContentWidth, c.steps) << c.width;
        EXPECT_EQ(layout.windowFields, c.form) << c.width;
        EXPECT_EQ(layout.statusLineStacked, c.statusStacked) << c.width;
    }
}

// ---- progress card -------------------------------------------------------------------------------

AnalysisOperationProgress progressAt(double elapsed, std::optional<double> fraction = std::nullopt) {
    AnalysisOperationProgress p;
    p.kind = AnalysisOperationKind::loadPreview;
    p.phase = "Reading EDF window";
    p.message = "Loading.";
    p.elapsedSeconds = elapsed;
    p.fractionCompleted = fraction;
    p.isCancelable = true;
    return p;
}

TEST(PreprocessProgressCard, ElapsedTextAndReassurance) {
    const double inf = std::numeric_limits<double>::infinity();
    // Seconds are cut, not rounded, so 59.9 still reads 59 s and the minute form starts at exactly
    // 60. Hours appear when needed: 3725 = 3600 + 2 x 60 + 5 gives 01:02:05. Negative, infinite
    // and NaN times give an empty text.
    const std::pair<double, std::string> elapsed[] = {{0, "0 s"},         {59.9, "59 s"}, {60, "01:00"},
                                                      {3725, "01:02:05"}, {-1, ""},       {inf, ""},
                                                      {std::nan(""), ""}};
    for (const auto& [seconds, text] : elapsed) EXPECT_EQ(progressElapsedText(seconds), text) << seconds;

    // Each line starts at its bound, 4 and 15 seconds inclusive, and 3.9 still shows none. The
    // loop also asks a whole card built with the same elapsed time, so the card cannot drift from
    // the function.
    const std::pair<double, std::optional<std::string_view>> lines[] = {
        {3.9, std::nullopt},
        {4.0, "Still working on a large window..."},
        {14.99, "Still working on a large window..."},
        {15.0, "Large EDF windows can take longer. You can cancel without changing the raw recording."},
    };
    for (const auto& [seconds, line] : lines) {
        EXPECT_EQ(progressReassurance(seconds), line) << seconds;
        EXPECT_EQ(progressCardContent(progressAt(seconds), std::nullopt, "X").reassurance, line) << seconds;
    }
}

TEST(PreprocessProgressCard, IndicatorDetailTitleAndCancel) {
    struct Case {
        std::optional<double> fraction;
        bool indeterminate;
        bool spinner;
        double bar;
        std::string detail;
    };
    // Fractions outside 0 to 1 are clamped for both the bar and the text. 0.456 fills the bar
    // unrounded but reads 46%. NaN counts as no fraction and shows the spinner. An operation
    // marked indeterminate shows the spinner and an empty bar even with a fraction, yet its detail
    // line keeps the percentage.
    const Case cases[] = {
        {1.3, false, false, 1, "Reading EDF window | 100%"},
        {-0.2, false, false, 0, "Reading EDF window | 0%"},
        {0.456, false, false, 0.456, "Reading EDF window | 46%"},
        {std::nan(""), false, true, 0, "Reading EDF window"},
        {std::nullopt, false, true, 0, "Reading EDF window"},
        {0.5, true, true, 0, "Reading EDF window | 50%"},
    };
    for (const auto& c : cases) {
        auto p = progressAt(1, c.fraction);
        p.isIndeterminate = c.indeterminate;
        const auto card = progressCardContent(p, std::nullopt, "CancelPreviewLoadButton");
        EXPECT_EQ(card.showsSpinner, c.spinner) << c.detail;
        EXPECT_EQ(card.barFraction, c.bar) << c.detail;
        EXPECT_EQ(card.detail, c.detail);
    }
    auto p = progressAt(1);
    // With no title passed in, the card builds one from the operation kind. The second call below
    // passes a title, which replaces the built one, and turns off cancelling, which hides the
    // button although an identifier is still given.
    auto card = progressCardContent(p, std::nullopt, "CancelPreviewLoadButton");
    EXPECT_EQ(card.title, "Running Load preview");
    EXPECT_TRUE(card.showsCancel);
    EXPECT_EQ(card.cancelIdentifier, "CancelPreviewLoadButton");
    p.isCancelable = false;
    card = progressCardContent(p, std::string("Checking channels"), "CancelBadChannelCheckButton");
    EXPECT_EQ(card.title, "Checking channels");
    EXPECT_FALSE(card.showsCancel);
    EXPECT_EQ(headingButtonOpacity(false), 0.4);
    EXPECT_EQ(headingButtonOpacity(true), 1.0);
}

// ---- preview window ------------------------------------------------------------------------------

TEST(PrepareWindowControls, SummaryInTheUsersLocale) {
    struct Case {
        double start, duration, length;
        const char* locale;
        std::string text;
    };
    // The end is start plus duration: 595.5 + 4.5 reads 600, with no decimals for a whole number.
    // Otherwise one decimal is kept, and 1234.25 reads 1234.2. The locale changes only the decimal
    // mark here; the seconds get no thousands separator, unlike the counts checked after the loop.
    const Case cases[] = {
        {0, 30, 1200, "en_US", "0 to 30 s of 20:00"},
        {595.5, 4.5, 600, "en_US", "595.5 to 600 s of 10:00"},
        {595.5, 4.5, 600, "de_DE", "595,5 to 600 s of 10:00"},
        {1234.25, 30, 3900, "en_US", "1234.2 to 1264.2 s of 01:05:00"},
        {1234.25, 30, 3900, "de_DE", "1234,2 to 1264,2 s of 01:05:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(windowSummary(c.start, c.duration, c.length, c.locale), c.text);
    EXPECT_EQ(groupedCount(3735, "en_US"), "3,735");
    EXPECT_EQ(groupedCount(3735, "de_DE"), "3.735");
    EXPECT_EQ(loadButtonTitle(false), "Load Preview Window");
    EXPECT_EQ(loadButtonTitle(true), "Loading preview");
}

TEST(PrepareWindowControls, TheReadWindowIsClampedToTheRecording) {
    struct Case {
        double length, start, duration;
        std::pair<double, double> read;
    };
    const double nan = std::nan("");
    // The start is held between 0 and one second before the end, and the duration between 1 second
    // and what is left after the start. So 600 with a start of 900 reads from 599 for 1 second,
    // and 595.5 + 30 is cut to 4.5. A NaN start becomes 0. A recording of 0.5 seconds is treated
    // as one second long, so the window is never empty.
    const Case cases[] = {
        {1200, 0, 30, {0, 30}},  {12, 0, 40, {0, 12}},           {600, -5, 0.2, {0, 1}},
        {600, nan, 10, {0, 10}}, {600, 595.5, 30, {595.5, 4.5}}, {600, 600, 30, {599, 1}},
        {600, 900, 5, {599, 1}}, {0.5, 3, 10, {0, 1}},
    };
    for (const auto& c : cases) {
        PageFixture f({"Fp1"}, c.length);
        f.state().windowStart = c.start;
        f.state().windowDuration = c.duration;
        EXPECT_EQ(f.page->previewWindow(), c.read) << c.length << " " << c.start << " " << c.duration;
    }
}

TEST(PrepareWindowControls, ThePagesSummaryShowsTheWindowALoadReads) {
    PageFixture f({"Fp1"}, 600);
    // A start past the end of a 600 second recording. The summary has to show the clamped window,
    // 599 to 600, and not the value typed in.
    f.state().windowStart = 900;
    EXPECT_EQ(windowSummary(*f.page, "en_US"), "599 to 600 s of 10:00");
}

// ---- page values ---------------------------------------------------------------------------------

TEST(PreparePageValues, TheElectrodeLayoutIsTheLibraryCopysElseThePagesOwn) {
    RecordingElectrodeLayout placed;
    placed.capName = "Placed";
    RecordingElectrodeLayout own;
    own.capName = "Own";

    PageFixture f;  // the page's copy has no layout
    // Set after the page was made, so the layout can be found only by asking the library again.
    f.model->stored.electrodeLayout = placed;
    EXPECT_EQ(f.page->electrodeLayout(), placed);

    Recording withOwn = recordingOf({"Fp1"}, 10);
    withOwn.electrodeLayout = own;
    // Both copies share one id here, so the lookup succeeds and finds a recording without a
    // layout. That is a different path from the new id given below, where the lookup itself
    // returns null; both must end at the page's own layout.
    f.model->stored = withOwn;
    f.model->stored.electrodeLayout.reset();
    PrepareSignalContext c;
    c.model = f.model;
    const auto page = PrepareSignalPage::make(withOwn, c);
    EXPECT_EQ(page->electrodeLayout(), own);  // the library copy has none
    f.model->stored.id = Uuid::random();
    EXPECT_EQ(page->electrodeLayout(), own);  // the library no longer holds it
}

TEST(PreparePageValues, TheFiguresColumnFollowsTheCheckAndTheFit) {
    using B = FiguresBlock;
    PageFixture f;
    EXPECT_EQ(figuresColumnBlocks(*f.page), (std::vector<B>{B::traces, B::spectra, B::badChannelMapRow}));
    // An empty summary is enough, since the blocks depend on whether a check result is present and
    // not on what it holds. The map row then gives way to the review, which moves up behind the
    // traces, and the band maps join at the end.
    f.state().badChannelScan = BadChannelScanSummary{};
    EXPECT_EQ(figuresColumnBlocks(*f.page),
              (std::vector<B>{B::traces, B::badChannelReview, B::spectra, B::bandMaps}));
    // The check result is still set, so this also shows that the ICA review goes ahead of the
    // other blocks.
    f.state().icaDecomposition = ICADecomposition{};
    EXPECT_EQ(figuresColumnBlocks(*f.page).front(), B::icaReview);
}

// ---- presets -------------------------------------------------------------------------------------

PreprocessingPreset presetWith(std::string name, PreprocessingPresetSettings settings) {
    PreprocessingPreset p;
    p.name = std::move(name);
    // The settings pass through their stored form, so applying the preset has to read them back as
    // it would for a saved one.
    p.settings = settings.parameters();
    return p;
}

TEST(PreparePresets, OnlyPresetsWithAStepSettingAreOffered) {
    PageFixture f;
    f.model->presets = PreprocessingPreset::builtIn(Timestamp::fromUnixSeconds(0));
    PreprocessingPresetSettings channelsOnly;
    // Reference channels alone do not count as a step setting, so this preset must be missing from
    // the names below.
    channelsOnly.referenceChannels = std::vector<std::string>{"M1"};
    f.model->presets.push_back(presetWith("Channels only", channelsOnly));
    std::vector<std::string> names;
    for (const auto& p : f.page->availablePresets()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Manual channel preparation", "Infraslow-safe",
                                               "Keep current reference"}));

    f.model->presets.clear();
    const auto controls = presetControls(*f.page);
    ASSERT_EQ(controls.size(), 2u);
    // With no preset to offer, the first control is disabled, but saving the current settings
    // stays possible.
    EXPECT_FALSE(controls[0].enabled);
    EXPECT_EQ(controls[1].title, "Save Settings as Preset\xE2\x80\xA6");
    EXPECT_TRUE(controls[1].enabled);
}

TEST(PreparePresets, ApplyingSetsWhatThePresetNamesAndReportsMissingLabels) {
    using Filter = PreprocessingPresetSettings::Filter;
    PageFixture f;  // Fp1, m1, A2
    auto& s = f.state();
    // Values set beforehand, so that a setting the preset leaves alone can be told from one it
    // resets. Switching the high-pass off must keep the cutoff of 0.3 for when it is turned on
    // again.
    s.highPassEnabled = true;
    s.highPassCutoff = 0.3;
    s.notchHz = 50;
    PreprocessingPresetSettings settings;
    settings.highPass = Filter::off();
    settings.notch = Filter::at(55);  // neither 50 nor 60: left as it is
    settings.reference = PreprocessingReferenceMethod::linkedMastoids;
    settings.referenceChannels = std::vector<std::string>{"M1", "M2"};
    settings.interpolates = true;
    f.page->applyPreset(presetWith("Mastoids", settings));
    EXPECT_FALSE(s.highPassEnabled);
    EXPECT_EQ(s.highPassCutoff, 0.3);
    EXPECT_EQ(s.notchHz, 50);
    EXPECT_EQ(s.referenceMethod, PreprocessingReferenceMethod::linkedMastoids);
    // M1 finds the channel m1 at index 1 whatever the case. M2 has no match, so it is left out of
    // the set and named in the notice.
    EXPECT_EQ(s.referenceChannelIndexes, (std::set<std::int64_t>{1}));
    EXPECT_TRUE(s.interpolatesBadChannels);
    EXPECT_EQ(s.detrendMethod, DetrendMethod::none);
    const std::string notice =
        "Applied preset \xE2\x80\x9CMastoids\xE2\x80\x9D. M2 is not in this recording; "
        "choose the reference channels.";
    EXPECT_EQ(s.presetNotice, notice);
    EXPECT_EQ(s.status, notice);

    settings = {};
    settings.notch = Filter::at(60);
    // None of the six is a whole label of this recording, and A does not match A2. The earlier
    // choice of channel 1 is replaced by an empty set, and the notice names three labels and
    // counts the other 6 - 3 = 3.
    settings.referenceChannels = std::vector<std::string>{"A", "B", "C", "D", "E", "F"};
    f.page->applyPreset(presetWith("Six", settings));
    EXPECT_EQ(s.notchHz, 60);
    EXPECT_TRUE(s.referenceChannelIndexes.empty());
    EXPECT_EQ(s.presetNotice,
              "Applied preset \xE2\x80\x9CSix\xE2\x80\x9D. A, B, C and 3 more are not in this "
              "recording; choose the reference channels.");
    settings = {};
    // Off is a setting of its own and clears the notch, while the 55 Hz above was left without
    // effect. No channels are named here, so the notice has no second sentence.
    settings.notch = Filter::off();
    f.page->applyPreset(presetWith("Off", settings));
    EXPECT_FALSE(s.notchHz);
    EXPECT_EQ(s.presetNotice, "Applied preset \xE2\x80\x9COff\xE2\x80\x9D.");
}

TEST(PreparePresets, SavingTrimsNamesAndUpdatesAPresetOfTheSameNameInAnyCase) {
    PageFixture f;
    auto& s = f.state();
    s.referenceMethod = PreprocessingReferenceMethod::commonAverage;
    s.referenceChannelIndexes = {1, 2};
    s.highPassEnabled = true;
    // A value with nine decimals, to show that the stored text keeps the cutoff in full instead of
    // a rounded display value.
    s.highPassCutoff = 0.123456789;
    ASSERT_TRUE(f.page->savePreset("  Night Prep \n"));
    ASSERT_EQ(f.model->presets.size(), 1u);
    const auto first = f.model->presets[0];
    EXPECT_EQ(first.name, "Night Prep");
    EXPECT_EQ(s.status,
              "Saved preset \xE2\x80\x9CNight Prep\xE2\x80\x9D. It is in Workspace \xE2\x80\xBA Presets.");
    EXPECT_FALSE(first.settings.contains("referenceChannels"));  // common average keeps no channels
    EXPECT_EQ(first.settings.at("highPass"), "0.123456789");
    EXPECT_EQ(first.createdAt, Timestamp::fromUnixSeconds(f.clockSeconds));

    // Time moves on so that the creation time, which an update must keep, differs from the update
    // time, which it must renew.
    f.clockSeconds += 100;
    s.referenceMethod = PreprocessingReferenceMethod::selectedChannels;
    ASSERT_TRUE(f.page->savePreset("night prep"));
    ASSERT_EQ(f.model->presets.size(), 1u);
    const auto updated = f.model->presets[0];
    EXPECT_EQ(updated.id, first.id);
    EXPECT_EQ(updated.name, "Night Prep");
    EXPECT_EQ(updated.createdAt, first.createdAt);
    EXPECT_EQ(updated.updatedAt, Timestamp::fromUnixSeconds(f.clockSeconds));
    // The same two channel indexes as before, now stored because the reference method uses them.
    // They are saved as labels, one per line, so the preset can be matched against other
    // recordings.
    EXPECT_EQ(updated.settings.at("referenceChannels"), "m1\nA2");
    EXPECT_EQ(s.presetNotice,
              "Updated preset \xE2\x80\x9CNight Prep\xE2\x80\x9D. It is in Workspace \xE2\x80\xBA Presets.");

    // Blank names store the default name, and a second blank save updates it.
    ASSERT_TRUE(f.page->savePreset(" \t "));
    ASSERT_TRUE(f.page->savePreset(""));
    ASSERT_EQ(f.model->presets.size(), 2u);
    EXPECT_EQ(f.model->presets[0].name, "Preprocessing preset");

    // Names are cut to 80 characters. The cut name matches no earlier preset, so this one is new
    // and stands at the front.
    ASSERT_TRUE(f.page->savePreset(std::string(100, 'x')));
    EXPECT_EQ(f.model->presets[0].name, std::string(80, 'x'));

    // A failed save writes nothing on the page.
    f.model->saves = false;
    // Earlier saves left messages here; they are cleared so that anything found after the failed
    // save must come from it.
    s.status.reset();
    s.presetNotice.reset();
    EXPECT_FALSE(f.page->savePreset("Other"));
    EXPECT_FALSE(s.status || s.presetNotice);

    f.page->askPresetName();
    EXPECT_TRUE(s.asksPresetName);
    EXPECT_TRUE(s.presetNameDraft.empty());
}

// ---- page actions --------------------------------------------------------------------------------

const PrepareActionItem& withIdentifier(const std::vector<PrepareActionItem>& items, std::string_view id) {
    // The result refers to an element of the vector passed in, so that vector must outlive its
    // use. A temporary list is fine only within the one expression.
    for (const auto& item : items)
        if (item.identifier == id) return item;
    // Static, so a missing identifier can be reported as a failure and still return a valid
    // reference for the rest of the test.
    static const PrepareActionItem none;
    ADD_FAILURE() << "no item " << id;
    return none;
}

TEST(PreparePageActions, BeforeALoadOnlyTheHandoffAndAnalysisActionsAreDisabled) {
    PageFixture f;
    // The items are a snapshot of the page at this moment. Later changes to the state do not alter
    // them, which is why the last check builds the list again after adding a trace.
    const auto bar = actionBarControls(*f.page);
    ASSERT_EQ(bar.size(), 7u);
    for (const auto& item : bar) {
        const bool needsWindow =
            item.action == PrepareAction::addToHandoff || item.action == PrepareAction::useInAnalysis;
        EXPECT_EQ(item.enabled, !needsWindow) << item.identifier;
    }
    EXPECT_EQ(withIdentifier(bar, "SavePreprocessingRunButton").title, "Save Preprocessing Run");
    const auto& more = withIdentifier(bar, "PreprocessSignalMoreMenu");
    EXPECT_EQ(more.accessibilityLabel, "More actions");
    ASSERT_EQ(more.children.size(), 4u);
    EXPECT_FALSE(more.children[0].children[0].enabled);
    EXPECT_FALSE(more.children[0].children[1].enabled);
    ASSERT_EQ(more.children[1].children.size(), 4u);
    for (const auto& report : more.children[1].children) EXPECT_TRUE(report.enabled);
    EXPECT_EQ(more.children[1].children, reportExportItems());
    EXPECT_EQ(more.children[3].children[0].identifier, "ViewPreprocessingRunsButton");

    // Save with no window stores nothing and says the run was not saved.
    perform(*f.page, withIdentifier(bar, "SavePreprocessingRunButton"));
    EXPECT_TRUE(f.model->runs.empty());
    EXPECT_EQ(f.state().status, "Preprocessing run was not saved. Review the error, then retry.");
    perform(*f.page, withIdentifier(bar, "UsePreprocessingRunInAnalysisButton"));  // disabled: nothing
    EXPECT_FALSE(f.state().showAnalysisAfterSave);
    perform(*f.page, withIdentifier(bar, "ViewPreprocessingRunsButton"));
    EXPECT_TRUE(f.state().showsPreprocessingRuns);

    // A raw trace in the state is what counts as a loaded window, so placing one here enables the
    // handoff without reading a file.
    f.state().rawTraces = {trace(0, "Fp1", 128)};
    EXPECT_TRUE(
        withIdentifier(actionBarControls(*f.page), "AddPreprocessingRunToHandoffBundleButton").enabled);
}

TEST(PreparePageActions, AHighPassCutoffOutsideTheSampleRateIsRefused) {
    const std::string refusal = "High-pass cutoff must be above 0 Hz and below half the sample rate.";
    struct Case {
        double cutoff;
        bool refused;
    };
    // Loaded at 256 and 128 Hz: the lower rate's half, 64 Hz, is the bound.
    const Case cases[] = {{0, true},  {-1, true},    {std::nan(""), true},
                          {64, true}, {63.9, false}, {0.5, false}};
    for (const auto& c : cases) {
        PageFixture f;
        auto& s = f.state();
        // Two rates, so the test can tell the lower one from the first or the highest: half of 256
        // would allow 64 Hz, half of 128 does not. The bound itself is refused, and 63.9 passes.
        s.rawTraces = {trace(0, "Fp1", 256), trace(1, "m1", 128)};
        s.highPassEnabled = true;
        s.highPassCutoff = c.cutoff;
        EXPECT_EQ(f.page->highPassCutoffIsUsable(), !c.refused) << c.cutoff;
        f.page->previewDetrendHighPass();
        EXPECT_EQ(s.status == refusal, c.refused) << c.cutoff;
        // Cleared between the two previews; otherwise the refusal left by the first would pass for
        // one from the second.
        s.status.reset();
        f.page->previewReference();
        EXPECT_EQ(s.status == refusal, c.refused) << c.cutoff;
        // Saving is tried only for refused cutoffs. It must stop at the same message and leave the
        // model without a run, even though traces are loaded.
        if (c.refused) {
            EXPECT_FALSE(f.page->saveRun()) << c.cutoff;
            EXPECT_EQ(s.status, refusal);
            EXPECT_TRUE(f.model->runs.empty());
        }
    }
    // A switched-off high-pass is never refused.
    PageFixture f;
    // The same cutoff of 0 is refused above when the filter is on; here highPassEnabled is left at
    // its default.
    f.state().highPassCutoff = 0;
    EXPECT_TRUE(f.page->highPassCutoffIsUsable());
}

}  // namespace
}  // namespace nevo::prepare
