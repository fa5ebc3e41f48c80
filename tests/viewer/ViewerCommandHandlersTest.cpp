/*
 * Checks the decisions behind the viewer's commands as plain function calls: a case passes in
 * current values, such as window start, window length and recording end, and compares the answer.
 * Where there is nothing to change or the request makes no sense, the answer is std::nullopt. The
 * inspector functions work differently: they edit the ViewerInspectorState they are given, so
 * their cases make calls in sequence on one object and look at its fields in between.
 */
#include "viewer/ViewerCommandHandlers.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace nevo {
namespace {

TEST(ViewerCommandHandlersTest, StepsAndWindowLengths) {
    // A tenth of this window would be 0.05, yet 0.1 is expected, so the step does not shrink along
    // with very short windows; 30 gives its plain tenth, 3.
    EXPECT_DOUBLE_EQ(viewerStepSeconds(0.5), 0.1);
    EXPECT_DOUBLE_EQ(viewerStepSeconds(30), 3);

    using C = ViewerWindowLengthCommand;
    struct Case {
        C command;
        double from;
        std::optional<double> to;
    };
    // Lengths move along a fixed ladder. 12 is not on it, so zooming out takes the next rung
    // above, 15, and zooming in the next below, 10. Nothing lies above 300 or below 3, and
    // resetting at 10 changes nothing, so these give std::nullopt.
    for (const Case& c :
         {Case{C::zoomOut, 10, 15}, Case{C::zoomOut, 12, 15}, Case{C::zoomOut, 300, std::nullopt},
          Case{C::zoomIn, 15, 10}, Case{C::zoomIn, 12, 10}, Case{C::zoomIn, 7, 5},
          Case{C::zoomIn, 3, std::nullopt}, Case{C::resetZoom, 10, std::nullopt}, Case{C::resetZoom, 60, 10}})
        EXPECT_EQ(viewerWindowLengthAfter(c.command, c.from), c.to)
            << static_cast<int>(c.command) << " from " << c.from;
}

TEST(ViewerCommandHandlersTest, AmplitudeStepsSkip200) {
    struct Case {
        const char* stored;
        bool larger;
        std::optional<std::string> to;
    };
    // Larger traces mean a smaller scale value, and 50uV and 10mV are the two ends. Going smaller
    // from 100uV passes over 200uV to 250uV, and a stored 200uV has no neighbour either way. An
    // unreadable text counts as 100uV, hence 50uV.
    for (const Case& c :
         {Case{"100uV", true, "50uV"}, Case{"50uV", true, std::nullopt}, Case{"100uV", false, "250uV"},
          Case{"10mV", false, std::nullopt}, Case{"200uV", true, std::nullopt},
          Case{"200uV", false, std::nullopt}, Case{"garbage", true, "50uV"}, Case{"1mV", true, "500uV"}})
        EXPECT_EQ(viewerAmplitudeStep(c.stored, c.larger), c.to)
            << c.stored << (c.larger ? " larger" : " smaller");
}

TEST(ViewerCommandHandlersTest, JumpCentresAndRevealsTheAnnotationsAtTheTime) {
    const Uuid a = Uuid::random(), b = Uuid::random(), c = Uuid::random();
    const std::vector<ViewerJumpAnnotation> list{{a, 2.0}, {b, 2.0000005}, {c, 7}};
    // Half the window goes before the time: 2 - 5 = -3. b lies half a microsecond after a and
    // still counts as the same time.
    const auto jump = viewerJump(2, 10, list);
    EXPECT_DOUBLE_EQ(jump.requestedStart, -3);  // the viewer clamps this to 0
    EXPECT_EQ(jump.revealedIDs, (std::vector<Uuid>{a, b}));
    // The window around 4 runs from -1 to 9 and holds all three annotations, but none is at 4:
    // being in view is not enough to be revealed.
    EXPECT_TRUE(viewerJump(4, 10, list).revealedIDs.empty());
}

TEST(ViewerCommandHandlersTest, NeighbouringAnnotationsSkipTheRedLineAndTheEnd) {
    const auto id = [] { return Uuid::random(); };
    // Red line at 5 s (window 0 + 10 s / 2); unsorted on purpose, one onset after the end.
    const std::vector<ViewerJumpAnnotation> list{
        {id(), 9}, {id(), 5.04}, {id(), 3}, {id(), 4.96}, {id(), 80}};
    EXPECT_EQ(viewerNeighbouringAnnotation(list, true, 0, 10, 60), 9);  // 5.04 is within 0.05 of the line
    EXPECT_EQ(viewerNeighbouringAnnotation(list, false, 0, 10, 60), 3);
    EXPECT_EQ(viewerNeighbouringAnnotation(list, true, 20, 10, 60), std::nullopt);  // 80 is past the end
    // Near the end the red line is the end itself.
    EXPECT_EQ(viewerNeighbouringAnnotation(list, false, 55, 10, 60), 9);
}

TEST(ViewerCommandHandlersTest, KeyboardRowsAndZoomAreaArming) {
    // 1 - 3 = -2 is held at row 0, and 1 + 100 at the last of ten rows, 9. With no rows there is
    // no index to return.
    EXPECT_EQ(viewerKeyboardRowAfter(1, -3, 10), 0);
    EXPECT_EQ(viewerKeyboardRowAfter(1, 100, 10), 9);
    EXPECT_EQ(viewerKeyboardRowAfter(4, 1, 10), 5);
    EXPECT_EQ(viewerKeyboardRowAfter(0, 1, 0), std::nullopt);

    // Arming copies the second argument into the second field; disarming gives false there even
    // though the argument is true.
    EXPECT_EQ(viewerToggleZoomArea(false, true), (ViewerZoomAreaToggle{true, true, true}));
    EXPECT_EQ(viewerToggleZoomArea(false, false), (ViewerZoomAreaToggle{true, false, true}));
    EXPECT_EQ(viewerToggleZoomArea(true, true), (ViewerZoomAreaToggle{false, false, false}));

    EXPECT_EQ(viewerMenuAnalysisModule(1), ResearchAnalysisKind::spectrogram);
    EXPECT_EQ(viewerMenuAnalysisModule(3), ResearchAnalysisKind::recordingOverview);
    EXPECT_EQ(viewerMenuAnalysisModule(4), std::nullopt);
    EXPECT_EQ(viewerMenuAnalysisModule(-1), std::nullopt);
}

TEST(ViewerCommandHandlersTest, ElectrodeMapInInspectorRestoresTabAndVisibility) {
    using T = ViewerInspectorTab;
    // From a hidden inspector: open shows it on Electrodes, close hides it and restores the tab.
    ViewerInspectorState hidden{true, false, 1200, T::recording, T::analysis, false, false};
    EXPECT_FALSE(hidden.isElectrodeMapShown());
    // Opening has to store the current tab first: the state starts with `analysis` as its fifth
    // value, yet closing goes back to `recording`.
    viewerToggleElectrodeMap(hidden);
    EXPECT_EQ(hidden.inspectorTab, T::electrodes);
    EXPECT_EQ(hidden.inspectorVisible, true);
    EXPECT_TRUE(hidden.isElectrodeMapShown());
    viewerToggleElectrodeMap(hidden);
    EXPECT_EQ(hidden.inspectorTab, T::recording);
    EXPECT_EQ(hidden.inspectorVisible, false);
    EXPECT_FALSE(hidden.inspectorWasHiddenForElectrodes);
    EXPECT_FALSE(hidden.showElectrodeMap);

    // From a visible inspector on Annotations: closing returns there and keeps it visible.
    ViewerInspectorState shown{true, true, 0, T::annotations, T::analysis, false, false};
    viewerToggleElectrodeMap(shown);
    viewerToggleElectrodeMap(shown);
    EXPECT_EQ(shown.inspectorTab, T::annotations);
    EXPECT_EQ(shown.inspectorVisible, true);

    // A narrow tab or no inspector: the plain map flag.
    for (ViewerInspectorState plain : {ViewerInspectorState{true, true, 900, T::electrodes},
                                       ViewerInspectorState{true, std::nullopt, 1200, T::electrodes},
                                       ViewerInspectorState{false, true, 1200, T::electrodes}}) {
        // The tab is already Electrodes in all three, yet the map does not count as shown: without
        // a wide, available inspector only showElectrodeMap decides.
        EXPECT_FALSE(plain.isElectrodeMapShown());
        viewerToggleElectrodeMap(plain);
        EXPECT_TRUE(plain.showElectrodeMap);
        EXPECT_TRUE(plain.isElectrodeMapShown());
    }

    // 700 fits and 699 does not, but 0 passes too, so it is not treated as a narrow width. With
    // the first argument true even 1200 is refused.
    EXPECT_TRUE(viewerElectrodeMapFitsBeside(false, 0));
    EXPECT_TRUE(viewerElectrodeMapFitsBeside(false, 700));
    EXPECT_FALSE(viewerElectrodeMapFitsBeside(false, 699));
    EXPECT_FALSE(viewerElectrodeMapFitsBeside(true, 1200));
}

TEST(ViewerCommandHandlersTest, AnnotationsPanelNeedsAWideInspector) {
    using T = ViewerInspectorTab;
    ViewerInspectorState narrow{true, false, 900, T::recording};
    // A refusal leaves the tab as it was. The limit lies between 900, refused, and 940, accepted.
    EXPECT_FALSE(viewerOpenAnnotationsInInspector(narrow));
    EXPECT_EQ(narrow.inspectorTab, T::recording);
    ViewerInspectorState wide{true, false, 940, T::recording};
    EXPECT_TRUE(viewerOpenAnnotationsInInspector(wide));
    EXPECT_EQ(wide.inspectorTab, T::annotations);
    EXPECT_EQ(wide.inspectorVisible, true);
    ViewerInspectorState sheet{false, true, 1200, T::recording};
    EXPECT_FALSE(viewerOpenAnnotationsInInspector(sheet));
}

TEST(ViewerCommandHandlersTest, CaliperRangeActions) {
    using Case = CaliperRangeAction::Case;
    const CaliperRangeAction spectrum{Case::analyse, ResearchAnalysisKind::powerSpectrum};
    const CaliperRangeAction timeDomain{Case::analyse, ResearchAnalysisKind::timeDomain};
    EXPECT_NE(spectrum, timeDomain);
    EXPECT_NE(spectrum.hash(), timeDomain.hash());
    // The module takes no part outside `analyse`.
    EXPECT_EQ((CaliperRangeAction{Case::exclude, ResearchAnalysisKind::spectrogram}),
              (CaliperRangeAction{Case::exclude, ResearchAnalysisKind::timeDomain}));
    std::unordered_set<std::size_t> hashes;
    for (const auto kind : {Case::annotate, Case::exportSegment, Case::saveWindow, Case::exclude})
        hashes.insert(CaliperRangeAction{kind}.hash());
    EXPECT_EQ(hashes.size(), 4u);

    for (const auto kind :
         {Case::annotate, Case::analyse, Case::exportSegment, Case::saveWindow, Case::exclude}) {
        EXPECT_EQ(viewerRangeAction({kind}, 4, 4, 60), std::nullopt);
        EXPECT_EQ(viewerRangeAction({kind}, 5, 4, 60), std::nullopt);
        // Comparisons with NaN are false, so a guard that only rejects `end <= start` would let
        // this range through.
        EXPECT_EQ(viewerRangeAction({kind}, std::numeric_limits<double>::quiet_NaN(), 4, 60), std::nullopt);
    }
    const auto saved = viewerRangeAction({Case::saveWindow}, 2, 5.5, 60);
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->start, 2);
    EXPECT_DOUBLE_EQ(saved->duration, 3.5);
    // An annotation's onset stays inside the recording; its red line is the range's start.
    const auto note = viewerRangeAction({Case::annotate}, 59, 62, 60);
    ASSERT_TRUE(note);
    EXPECT_DOUBLE_EQ(note->start, 59);
    // The range runs 2 s past the end of the recording, but its length is not cut: 62 - 59 = 3.
    EXPECT_DOUBLE_EQ(note->duration, 3);
    EXPECT_DOUBLE_EQ(note->maxTime, 60);
    const auto late = viewerRangeAction({Case::annotate}, 61, 62, 60);
    ASSERT_TRUE(late);
    EXPECT_DOUBLE_EQ(late->start, 60);
    EXPECT_DOUBLE_EQ(late->redLineTime, 61);
}

TEST(ViewerCommandHandlersTest, PrintJobName) {
    // A name that is blank after trimming counts as no name; the separator appears only when some
    // text is left.
    EXPECT_EQ(viewerPrintJobName("   "), "EEG Nevoscan");
    EXPECT_EQ(viewerPrintJobName(""), "EEG Nevoscan");
    EXPECT_EQ(viewerPrintJobName("  Night EEG \n"), "EEG Nevoscan | Night EEG");
}

}  // namespace
}  // namespace nevo
