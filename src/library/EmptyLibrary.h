#pragma once

// The library before its first import: the texts of the empty state, the state of its two
// buttons, and the three steps of a first review behind the Get Started button.

#include <array>
#include <string>
#include <string_view>
#include <cstddef>

namespace nevo::library {

namespace empty_library {
inline constexpr std::string_view title = "No recordings yet";
inline constexpr std::string_view subtitle =
    "Import EDF / EDF+, BDF / BDF+ or CSV into a local anonymised library.";
inline constexpr std::string_view importTitle = "Import";
inline constexpr std::string_view importAccessibilityLabel = "Import EDF";
inline constexpr std::string_view dropHint = "or drop files anywhere in this window";
inline constexpr std::string_view sampleLead = "No EDF at hand?";
inline constexpr std::string_view sampleHint =
    "No EDF at hand? The sample is a 5-minute synthetic 10-20 EEG with eyes open and closed, "
    "hyperventilation and common artefacts. It contains no real person's data.";
inline constexpr std::string_view privacyLine = "Your EEG stays on your device.";
inline constexpr std::string_view getStartedTitle = "Get Started";
inline constexpr std::string_view getStartedHint = "Shows the three steps of a first review";
inline constexpr std::string_view stepsHeader = "GET STARTED";
}  // namespace empty_library

// The sample button: its text, whether the small progress indicator shows before it, and whether
// it can be pressed. The import button is never disabled by the empty state.
struct SampleButtonState {
    std::string_view text;
    bool showsProgress = false;
    bool isEnabled = true;
    bool operator==(const SampleButtonState&) const = default;
};
SampleButtonState sampleButtonState(bool isPreparingSample, bool isBusy);

// The import button's tool tip, "Import (" and the import key's native text ")".
std::string importToolTip(std::string_view importKeys);

// The steps in order. `importKeys` is the native text of the import key; the first step names it
// and the desktop's file manager.
struct GetStartedStep {
    std::string title;
    std::string detail;
    // "Step 1: Open an EDF. Click Import …": what assistive technology reads for the step.
    std::string accessibilityLabel;
    bool operator==(const GetStartedStep&) const = default;
};
std::array<GetStartedStep, 3> getStartedSteps(std::string_view importKeys);

}  // namespace nevo::library
