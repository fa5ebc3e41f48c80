/*
 * Pins down the texts and flags that the empty library shows: the sample button's state for each
 * pair of inputs, and the three steps and tool tip built around the import key passed in.
 */
#include "library/EmptyLibrary.h"

#include <gtest/gtest.h>

using namespace nevo::library;

TEST(EmptyLibrary, TheSampleButtonFollowsThePreparingAndBusyFlags) {
    EXPECT_EQ(sampleButtonState(false, false), (SampleButtonState{"Open the sample recording", false, true}));
    EXPECT_EQ(sampleButtonState(true, false), (SampleButtonState{"Preparing sample…", true, false}));
    EXPECT_EQ(sampleButtonState(false, true), (SampleButtonState{"Open the sample recording", false, false}));
    // Preparing outranks busy: both together give the same state as preparing alone.
    EXPECT_EQ(sampleButtonState(true, true), (SampleButtonState{"Preparing sample…", true, false}));
}

TEST(EmptyLibrary, ThreeNumberedStepsNameTheImportKey) {
    const auto steps = getStartedSteps("Ctrl+O");
    EXPECT_EQ(steps[0].title, "Open an EDF");
    EXPECT_EQ(steps[1].title, "Review the traces");
    EXPECT_EQ(steps[2].title, "Analyse and export");
    // rfind with position 0 tests for a prefix, so the rest of the sentence may change freely.
    EXPECT_EQ(steps[0].detail.rfind("Click Import (Ctrl+O) and pick one or several files", 0), 0u);
    EXPECT_EQ(
        steps[2].accessibilityLabel,
        "Step 3: Analyse and export. Spectra, spectrograms, band power and figures, plus files ready for "
        "MATLAB / EEGLAB and Python.");
    EXPECT_EQ(importToolTip("Ctrl+O"), "Import (Ctrl+O)");
}
