/*
 * Checks the rules of the compact preparation page by calling free functions with small literal
 * inputs and comparing the texts, numbers and lists they return. The checks go from the steps and
 * their buttons through typed values, excluded stretches and component removal to the save summary
 * and the preview traces. Much of the weight is on edges: input held to a range, input refused
 * with an empty optional, and lists that are empty or too short. Each test builds its own input
 * and passes nothing on, so the tests can run in any order.
 */
#include "compact/preprocess/PhonePrepareRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nevo::compact::preprocess {
namespace {

TEST(PhonePrepareStepsTest, StepsDoneMarksAndIdentifiers) {
    // A step outside 0 to 4 is held to the nearest end, and the identifier does the same, so 9
    // reads as the last step, "Save".
    EXPECT_EQ(phoneShownStep(7), 4);
    EXPECT_EQ(phoneShownStep(-1), 0);
    EXPECT_EQ(phoneStepContentIdentifier(1), "PreprocessStepContent-Bad Channels");
    EXPECT_EQ(phoneStepContentIdentifier(9), "PreprocessStepContent-Save");
    EXPECT_TRUE(phoneDoneSteps(0).empty());
    // The steps done are those before the given one, so step 3 itself is not among them and step 0
    // has none.
    EXPECT_EQ(phoneDoneSteps(3), (std::vector<int>{0, 1, 2}));
}

TEST(PhonePrepareStepsTest, TheBarFollowsTheStepAndTheShownRun) {
    using A = PhoneBarButton::Action;
    // Reduces a bar to its actions, so that the order and number of buttons are compared without
    // their titles.
    const auto actions = [](const std::vector<PhoneBarButton>& bar) {
        std::vector<A> out;
        for (const auto& b : bar) out.push_back(b.action);
        return out;
    };
    EXPECT_EQ(actions(phoneActionBar(0, false, false)), (std::vector<A>{A::next}));
    for (int step : {1, 2, 3})
        EXPECT_EQ(actions(phoneActionBar(step, false, false)), (std::vector<A>{A::back, A::next}));
    // Step 5 lies past the last step and must give the same bar as step 4: the save button alone,
    // with no way back in this bar.
    for (int step : {4, 5}) {
        const auto bar = phoneActionBar(step, false, false);
        // Stops the test here if the bar is empty, since the next lines read its first button.
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_EQ(bar[0].title, "Save Preprocessing Run");
        EXPECT_EQ(bar[0].identifier, "SavePreprocessingRunButton");
    }
    // The third argument changes only the title of the save button at this step.
    EXPECT_EQ(phoneActionBar(4, false, true)[0].title, "Apply ICA and Save");
    // With a shown run the bar is the same at an early, a middle and the last step, so the run's
    // two buttons take the place of the step's own.
    for (int step : {0, 2, 4}) {
        const auto bar = phoneActionBar(step, true, true);
        EXPECT_EQ(actions(bar), (std::vector<A>{A::openCleaned, A::useInAnalysis}));
        EXPECT_EQ(bar[1].identifier, "UsePreprocessingRunInAnalysisButton");
    }
    // Saving needs the first argument to be true and the second to be false. Either one alone can
    // block it.
    EXPECT_FALSE(phoneSaveEnabled(false, false));
    EXPECT_FALSE(phoneSaveEnabled(true, true));
    EXPECT_TRUE(phoneSaveEnabled(true, false));
}

TEST(PhonePreparePromptsTest, StartDurationAndHighPass) {
    // start: clock texts, held inside the recording
    struct StartCase {
        const char* text;
        double recording, duration;
        std::optional<double> start;
    };
    // 12:30.0 is 12 × 60 + 30 = 750, and an empty part between two colons is passed over. A start
    // too late for the window is pulled back to recording minus duration, 600 - 10 = 590, or to 0
    // when the window fills the recording. A negative, infinite or overflowing number is refused,
    // not held to the nearest end.
    for (const auto& c : std::vector<StartCase>{{"12:30.0", 1200, 10, 750},
                                                {"12::30", 1200, 10, 750},
                                                {" 95 ", 1200, 10, 95},
                                                {"9999", 600, 10, 590},
                                                {"9999", 600, 600, 0},
                                                {"-5", 600, 10, std::nullopt},
                                                {"soon", 600, 10, std::nullopt},
                                                {"nan", 600, 10, std::nullopt},
                                                {"inf", 600, 10, std::nullopt},
                                                {"1e400", 600, 10, std::nullopt}})
        EXPECT_EQ(phoneTypedStart(c.text, c.recording, c.duration), c.start) << c.text;

    // duration: one decimal number, 1 ... min(300, recording), pulling the start back
    struct DurationCase {
        const char* text;
        double recording, start;
        std::optional<PhoneWindow> window;
    };
    // A window of 30 starting at 90 would pass the end of a recording of 100, so its start moves
    // to 70. The lower limit of 1 wins over a recording of only 0.5. Clock texts, a decimal comma,
    // hexadecimal and infinity are refused, so "inf" does not become 300. Spaces and tabs around
    // the number are dropped, but a line break is not accepted.
    for (const auto& c : std::vector<DurationCase>{{"0.2", 600, 0, PhoneWindow{0, 1}},
                                                   {"500", 600, 0, PhoneWindow{0, 300}},
                                                   {"500", 120, 0, PhoneWindow{0, 120}},
                                                   {" 12.5\t", 600, 0, PhoneWindow{0, 12.5}},
                                                   {"30", 100, 90, PhoneWindow{70, 30}},
                                                   {"5", 0.5, 0, PhoneWindow{0, 1}},
                                                   {"1e-1", 600, 3, PhoneWindow{3, 1}},
                                                   {"1:30", 600, 0, std::nullopt},
                                                   {"0,5", 600, 0, std::nullopt},
                                                   {"nan", 600, 0, std::nullopt},
                                                   {"inf", 600, 0, std::nullopt},
                                                   {"-inf", 600, 0, std::nullopt},
                                                   {"0x10", 600, 0, std::nullopt},
                                                   {"", 600, 0, std::nullopt},
                                                   {"12\n", 600, 0, std::nullopt}})
        EXPECT_EQ(phoneTypedDuration(c.text, c.recording, c.start), c.window) << c.text;

    // high-pass: held to 0.1 ... 5
    struct CutCase {
        const char* text;
        std::optional<double> cut;
    };
    // A negative cutoff is raised to 0.1 here, unlike a negative start, which is refused. Infinity
    // is refused as well and does not become 5.
    for (const auto& c : std::vector<CutCase>{{" 2 ", 2.0},
                                              {"0.05", 0.1},
                                              {"12", 5.0},
                                              {"1e-1", 0.1},
                                              {"-3", 0.1},
                                              {"abc", std::nullopt},
                                              {"0,5", std::nullopt},
                                              {"", std::nullopt},
                                              {"nan", std::nullopt},
                                              {"inf", std::nullopt}})
        EXPECT_EQ(phoneTypedHighPass(c.text), c.cut) << c.text;
    // Only the decimals that are needed are written, so a whole number has no point.
    EXPECT_EQ(phoneNumberText(1.0), "1");
    EXPECT_EQ(phoneNumberText(0.5), "0.5");
    EXPECT_EQ(phoneNumberText(0.25), "0.25");
    EXPECT_EQ(phoneTenthsText(12.5), "12.5");
}

TEST(PhonePrepareStretchesTest, CoverageLeewayAndOtherRecordings) {
    const Uuid here = Uuid::random();
    const Uuid other = Uuid::random();
    ExcludedAnalysisWindow window;
    window.recordingId = here;
    window.startTime = 10;
    window.duration = 5;
    // Covers the same time as the first window but in the other recording, so only the id can tell
    // the two apart.
    ExcludedAnalysisWindow elsewhere = window;
    elsewhere.recordingId = other;
    const std::vector<ExcludedAnalysisWindow> windows = {window, elsewhere};
    // The window runs from 10 to 15 with a leeway of a millionth at each end. A stretch that
    // starts 0.9 millionths early is covered and one 1.1 millionths early is not, and the next
    // pair checks the same at the end.
    EXPECT_TRUE(phoneStretchIsCovered({10 - 0.9e-6, 5, 0, 0}, windows, here));
    EXPECT_FALSE(phoneStretchIsCovered({10 - 1.1e-6, 5, 0, 0}, windows, here));
    EXPECT_TRUE(phoneStretchIsCovered({10, 5 + 0.9e-6, 0, 0}, windows, here));
    EXPECT_FALSE(phoneStretchIsCovered({10, 5 + 1.1e-6, 0, 0}, windows, here));
    EXPECT_FALSE(phoneStretchIsCovered({11, 1, 0, 0}, {elsewhere}, here)) << "another recording's window";
    // No stretches count as covered even without windows. Otherwise every stretch has to be
    // covered: 11 to 12 is, but 20 to 21 is not, so the answer for the pair is false.
    EXPECT_TRUE(phoneStretchesAreCovered({}, {}, here));
    EXPECT_FALSE(phoneStretchesAreCovered({{11, 1, 0, 0}, {20, 1, 0, 0}}, windows, here));
}

TEST(PhonePrepareStretchesTest, ProgressAndStatusTexts) {
    struct TimeCase {
        std::optional<double> f;
        double elapsed;
        const char* text;
    };
    // The time left is elapsed × (1 - f) / f, which at a half is the elapsed time itself. So 89 is
    // 1.48 minutes and shows 1, while 90 is 1.5 and shows 2. An estimate needs enough progress and
    // enough time: a fraction of 0.2 or an elapsed 4.9 is still too early, and a missing fraction
    // or one that is not a number waits too.
    for (const auto& c :
         std::vector<TimeCase>{{std::nullopt, 100, "Working out the time left"},
                               {0.2, 30, "Working out the time left"},
                               {0.3, 4.9, "Working out the time left"},
                               {std::numeric_limits<double>::quiet_NaN(), 30, "Working out the time left"},
                               {0.5, 40, "Less than a minute left"},
                               {0.5, 89, "About 1 min left"},
                               {0.5, 90, "About 2 min left"},
                               {0.5, 45, "About 1 min left"}})
        EXPECT_EQ(phoneTimeLeftText(c.f, c.elapsed), c.text) << c.elapsed;
    // An unknown fraction reads as 0%, and the percentage is rounded with halves going up, so 12.5
    // becomes 13.
    EXPECT_EQ(phoneLookingText(std::nullopt), "Looking, 0%");
    EXPECT_EQ(phoneLookingText(0.996), "Looking, 100%");
    EXPECT_EQ(phoneLookingText(0.125), "Looking, 13%");

    AnalysisOperationProgress running;
    running.fractionCompleted = 0.45;
    // Once the first argument says the search is done, progress that is still present is ignored.
    // The same progress shows as 45% further down, where that argument is false.
    EXPECT_EQ(phoneStretchStatus(true, {}, running), "None found");
    // The total is rounded before it is split into minutes and seconds, so 59.6 gives 1 min and
    // not 60 s. A zero count of seconds is left out.
    EXPECT_EQ(phoneStretchStatus(true, {{0, 59.6, 0, 0}}, std::nullopt),
              "1 found, 1 min, left out of the fit");
    // The lengths are added up, 4 + 10 + 50 = 64, and the gaps between the stretches do not count.
    EXPECT_EQ(phoneStretchStatus(true, {{0, 4, 0, 0}, {9, 10, 0, 0}, {30, 50, 0, 0}}, std::nullopt),
              "3 found, 1 min 4 s, left out of the fit");
    EXPECT_EQ(phoneStretchStatus(true, {{0, 100, 0, 0}, {200, 25, 0, 0}}, std::nullopt),
              "2 found, 2 min 5 s, left out of the fit");
    EXPECT_EQ(phoneStretchStatus(false, {}, running), "Looking, 45%");
    EXPECT_EQ(phoneStretchStatus(false, {}, std::nullopt), "Not looked for yet");
    // The caption comes in two parts that read as one line when joined, which is why the second
    // begins with its own comma. The last argument is the length of the recording, 600 shown as
    // 10:00.
    const auto caption = phoneStretchCaption(true, {{0, 4, 0, 0}}, std::nullopt, 600);
    EXPECT_EQ(caption.first, "1 found");
    EXPECT_EQ(caption.second, ", 4 s of 10:00 | left out of the fit");
    EXPECT_EQ(phoneStretchCaption(false, {}, std::nullopt, 600).first, "");
}

// Builds a removal with one component for each label. The removed indices are taken as given,
// without a range check, which lets a test pass indices that no component has.
PreprocessingICARemoval removalOf(std::vector<ICAComponentLabel> labels, std::vector<std::int64_t> removed) {
    PreprocessingICARemoval r;
    for (const auto label : labels) {
        ICAComponentScores s;
        s.label = label;
        r.decomposition.scores.push_back(s);
        // One row goes in for each score, so the number of components is the same whichever of the
        // two lists it is read from.
        r.decomposition.unmixing.push_back({1});
    }
    r.removed = std::move(removed);
    return r;
}

TEST(PhonePrepareICATest, RemovalSummaryNamesAndPaging) {
    using L = ICAComponentLabel;
    const std::vector<L> eight = {L::brain, L::brain, L::eye, L::brain, L::brain, L::heart, L::brain, L::eye};
    // Components 2, 5 and 7 are eye, heart and eye, which are grouped by label with their counts.
    EXPECT_EQ(phoneRemovalSummary(removalOf(eight, {2, 5, 7})), "3 components removed: 2 eye, 1 heart");
    EXPECT_EQ(phoneRemovalSummary(removalOf({L::lineNoise}, {0})), "1 component removed: 1 line noise");
    EXPECT_EQ(phoneRemovalSummary(removalOf(eight, {})), "0 components removed");
    // Indices outside the eight components still count as removed but have no label to name. With
    // no label left, the colon and the list after it are dropped as well.
    EXPECT_EQ(phoneRemovalSummary(removalOf(eight, {40, -1})), "2 components removed");
    EXPECT_EQ(phoneRemovalSummary(removalOf(eight, {9})), "1 component removed");
    EXPECT_EQ(phoneRemovalSummary(removalOf(eight, {2, 7})), "2 components removed: 2 eye");
    EXPECT_EQ(phoneRemovalCountText(removalOf(eight, {2, 7})), "2 of 8 removed");

    // The number is padded to two digits and simply grows wider from 100 on.
    EXPECT_EQ(phoneComponentName(0), "IC00");
    EXPECT_EQ(phoneComponentName(11), "IC11");
    EXPECT_EQ(phoneComponentName(100), "IC100");
    // Paging stops at both ends and does not wrap around: from 11, the last of 12, a step forward
    // stays at 11.
    EXPECT_EQ(phonePagedComponent(0, -1, 12), 0);
    EXPECT_EQ(phonePagedComponent(3, +1, 12), 4);
    EXPECT_EQ(phonePagedComponent(11, +1, 12), 11);
    EXPECT_EQ(phonePagedComponent(0, +1, 0), std::nullopt) << "no components: paging does nothing";
    EXPECT_EQ(phonePagedComponent(0, -1, 0), std::nullopt);

    EXPECT_EQ(phoneICAFitCaption(1, {}), (std::pair<std::string, std::string>{"1 channel", " in the fit"}));
    EXPECT_EQ(phoneICAFitCaption(18, {"Fp1", "T7"}).second, " in the fit | Fp1, T7 left out");
    ICADecomposition one;
    one.unmixing = {{1}};
    one.channelLabels = {"Cz"};
    EXPECT_EQ(phoneICASummary(one, {}), "1 component from 1 channel");
    one.unmixing.push_back({1});
    one.channelLabels.push_back("Pz");
    EXPECT_EQ(phoneICASummary(one, {"T7"}), "2 components from 2 channels, T7 left out");
    // Two of the phase names are written out as longer titles, and "Fitting" comes back unchanged.
    EXPECT_EQ(phoneICAPhaseTitle("Reading"), "Reading the channels");
    EXPECT_EQ(phoneICAPhaseTitle("Scoring"), "Scoring the components");
    EXPECT_EQ(phoneICAPhaseTitle("Fitting"), "Fitting");
}

TEST(PhonePrepareSaveTest, SummaryRowsNameAndStatusFilter) {
    PhoneRunSummaryInputs in;
    // EKG is a signal channel but not an EEG one, so it is missing from the EEG counts below and
    // is still listed when marked bad.
    in.signalChannels = {{0, "Fp1"}, {1, "T7"}, {2, "Cz"}, {3, "EKG"}};
    in.selected = {0, 1, 2, 3};
    in.markedBad = {1, 3};
    // The cutoff is set while the high-pass is still off. Its row must read "Off" until the switch
    // is set below, so a stored cutoff alone is not enough.
    in.highPassCutoff = 0.5;
    // Builds the rows anew on each call, so a value read after a change to the inputs shows that
    // change. The number of rows is checked first because the rows are read by index.
    const auto value = [](const PhoneRunSummaryInputs& i, std::size_t row) {
        return phoneRunSummaryRows(i)[row].second;
    };
    ASSERT_EQ(phoneRunSummaryRows(in).size(), 7u);
    EXPECT_EQ(phoneRunSummaryRows(in)[0].first, "Channels");
    // Three of the four channels are EEG, and T7 is left out as bad, which leaves Fp1 and Cz.
    EXPECT_EQ(value(in, 0), "2 of 3 EEG");
    EXPECT_EQ(value(in, 1), "T7, EKG, left out");
    EXPECT_EQ(value(in, 3), "Off");
    EXPECT_EQ(value(in, 4), "Off");
    EXPECT_EQ(value(in, 6), "Not run");
    in.interpolates = true;
    in.highPassEnabled = true;
    in.notchHz = 50;
    in.detrend = DetrendMethod::movingMedian;
    in.reference = PreprocessingReferenceMethod::linkedMastoids;
    in.hasDecomposition = true;
    // Once bad channels are rebuilt they count as present again, so T7 brings the count back to
    // three.
    EXPECT_EQ(value(in, 0), "3 of 3 EEG");
    EXPECT_EQ(value(in, 1), "T7, EKG, rebuilt");
    EXPECT_EQ(value(in, 2), "Robust moving median");
    EXPECT_EQ(value(in, 3), "0.5 Hz");
    EXPECT_EQ(value(in, 4), "50 Hz");
    EXPECT_EQ(value(in, 5), "Linked Mastoids");
    // A decomposition without removed components differs from none at all, which read "Not run"
    // above.
    EXPECT_EQ(value(in, 6), "None removed");
    in.markedBad.clear();
    EXPECT_EQ(value(in, 1), "None");

    // Only an empty name is replaced by the suggested one. A single space counts as typed and
    // stays.
    EXPECT_EQ(phoneRunNameShown("", "Basic preparation 2026-12-29"), "Basic preparation 2026-12-29");
    EXPECT_EQ(phoneRunNameShown(" ", "Basic preparation 2026-12-29"), " ");
    EXPECT_EQ(phoneReferenceChannelsText({}), "Choose");
    EXPECT_EQ(phoneReferenceChannelsText({"A1", "A2"}), "A1 and A2");
    EXPECT_EQ(phoneReferenceChannelsText({"A1", "A2", "Cz"}), "3 channels");

    EXPECT_EQ(phoneStatusLine(std::nullopt, false), std::nullopt);
    // Messages of routine work are hidden. "Saved preset X." is among them while "Saved
    // preprocessing run A." is shown, so the first word alone cannot decide.
    for (const char* hidden : {"Loaded 10 s.", "Reference preview updated.", "Preview updated.",
                               "Applied preset Basic.", "Saved preset X.", "Updated preset X."})
        EXPECT_EQ(phoneStatusLine(std::string(hidden), false), std::nullopt) << hidden;
    EXPECT_EQ(phoneStatusLine(std::string("Saved preprocessing run A."), false),
              "Saved preprocessing run A.");
    // With the second argument true the message of the saved run is hidden too, but other messages
    // still pass.
    EXPECT_EQ(phoneStatusLine(std::string("Saved preprocessing run A."), true), std::nullopt);
    EXPECT_EQ(phoneStatusLine(std::string("Check stopped."), true), "Check stopped.");
}

TEST(PhonePrepareTracesTest, PickingScalingAndTheSpectrumsChannel) {
    // The picked channels come in a fixed order, Fp1, F3, C3, P3, O1, whatever their order in the
    // input, and case does not matter. The result holds positions in the input, so Fp1 at 3 comes
    // first.
    EXPECT_EQ(phonePickedTraces({"o1", "X", "P3", "Fp1", "c3", "F3", "Y"}),
              (std::vector<std::size_t>{3, 5, 4, 2, 0}));
    // O1 is missing, so the fifth place goes to the first channel left over, Q at 4. At most five
    // are picked, and a shorter list is taken whole.
    EXPECT_EQ(phonePickedTraces({"Fp1", "F3", "C3", "P3", "Q", "R", "S"}),
              (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(phonePickedTraces({"A", "B", "C"}), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_TRUE(phonePickedTraces({}).empty());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> samples = {1, nan, 3, inf, 2, -inf};
    // Only the finite samples 1, 3 and 2 count. Their mean is 2, and the squared differences add
    // up to 2, divided by one less than the count, which gives a deviation of 1.
    const auto spread = phoneTraceSpread(samples.data(), samples.size());
    EXPECT_DOUBLE_EQ(spread.mean, 2);
    EXPECT_DOUBLE_EQ(spread.deviation, 1);
    const std::vector<double> allBad = {nan, inf};
    // Without a finite sample both figures are 0, not the result of dividing by zero.
    EXPECT_EQ(phoneTraceSpread(allBad.data(), allBad.size()).deviation, 0);
    EXPECT_EQ(phoneTraceSpread(allBad.data(), 0).mean, 0);
    // The expected numbers fit 9 divided by the largest finite deviation, 9 / 4.5 = 2. For no
    // deviation or a zero one they fit a divisor of 1e-9, which keeps the scale finite for a flat
    // trace.
    EXPECT_DOUBLE_EQ(phoneTraceScale({2, 4.5, nan}), 2);
    EXPECT_DOUBLE_EQ(phoneTraceScale({}), 9e9);
    EXPECT_DOUBLE_EQ(phoneTraceScale({0}), 9e9);
    // Five seconds are shown, 5 × 256 = 1280 samples, or all of them if there are fewer. At a rate
    // of 0.1 that would be half a sample, and one is kept.
    EXPECT_EQ(phoneShownSamples(10000, 256), 1280u);
    EXPECT_EQ(phoneShownSamples(100, 256), 100u);
    EXPECT_EQ(phoneShownSamples(100, 0.1), 1u);

    const std::vector<std::string> ids = {"a", "b", "c"};
    // Without a chosen channel the panel is Fz, matched without regard to case. A chosen id wins
    // if it is among the panels, and one that is gone falls back to Fz. If there is no Fz the
    // first panel is taken, and with no panels there is no answer.
    EXPECT_EQ(phoneSpectrumPanel(ids, {"Cz", "Fz", "Pz"}, std::nullopt), 1u);
    EXPECT_EQ(phoneSpectrumPanel(ids, {"Cz", "Fz", "Pz"}, std::string("c")), 2u);
    EXPECT_EQ(phoneSpectrumPanel(ids, {"Cz", "FZ", "Pz"}, std::string("gone")), 1u);
    EXPECT_EQ(phoneSpectrumPanel(ids, {"Cz", "Oz", "Pz"}, std::nullopt), 0u);
    EXPECT_EQ(phoneSpectrumPanel({}, {}, std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace nevo::compact::preprocess
