/*
 * Builds the changing texts of the empty library screen: the sample button's state, the import
 * tool tip and the three first steps. The functions keep no state, and the caller passes in the
 * import key's text so that tool tip and first step name the same key.
 */
#include "library/EmptyLibrary.h"

namespace nevo::library {

SampleButtonState sampleButtonState(bool isPreparingSample, bool isBusy) {
    // Preparing takes priority over busy, so the progress text shows even if both are set.
    if (isPreparingSample) return {"Preparing sample…", true, false};
    return {"Open the sample recording", false, !isBusy};
}

std::string importToolTip(std::string_view importKeys) {
    return "Import (" + std::string(importKeys) + ")";
}

std::array<GetStartedStep, 3> getStartedSteps(std::string_view importKeys) {
    std::array<GetStartedStep, 3> steps{{
        {"Open an EDF",
         "Click Import (" + std::string(importKeys) +
             ") and pick one or several files, drop them on the window, or use Open With in your file "
             "manager. "
             "EDF, EDF+, BDF and BDF+ all open, and a CSV of EEG samples is converted to EDF+.",
         {}},
        {"Review the traces",
         "Page with Page Up and Page Down or the arrow keys, scroll sideways with two fingers to move "
         "through time, "
         "pinch to change the time window, and click a channel's name to select it. Montage > Bipolar gives "
         "the "
         "standard double banana.",
         {}},
        {"Analyse and export",
         "Spectra, spectrograms, band power and figures, plus files ready for MATLAB / EEGLAB and Python.",
         {}},
    }};
    // Labels are put together last from the finished title and detail, so spoken and visible text
    // cannot differ.
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i].accessibilityLabel =
            "Step " + std::to_string(i + 1) + ": " + steps[i].title + ". " + steps[i].detail;
    return steps;
}

}  // namespace nevo::library
