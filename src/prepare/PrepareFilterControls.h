#pragma once

// The "Detrend and filters" and "Re-reference" sections of the Prepare Signal page: what their
// controls show and offer, read from the page's state. The controls write the state directly; a
// preview only changes when the user presses its Preview button.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kit/KitInfoNotes.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo::prepare {

struct PrepareSignalState;

// ---- detrend and filters ----

inline constexpr std::string_view kFiltersHeading = "Detrend and filters";
inline constexpr std::string_view kFiltersPreviewTitle = "Preview";
inline constexpr std::string_view kFiltersPreviewLabel = "Preview detrend / filters";
inline constexpr std::string_view kFiltersPreviewIdentifier = "DetrendHighPassPreviewButton";
inline constexpr std::string_view kDetrendRow = "Detrend";
inline constexpr std::string_view kHighPassRow = "High-pass preview";
inline constexpr std::string_view kCutoffRow = "Cutoff";
inline constexpr std::string_view kNotchRow = "Line-noise notch";
inline constexpr std::string_view kDetrendPickerIdentifier = "PrepareSignalDetrendPicker";
inline constexpr std::string_view kNotchPickerIdentifier = "PrepareSignalNotchPicker";
inline constexpr std::string_view kHighPassToggleIdentifier = "PrepareSignalHighPassToggle";
inline constexpr std::string_view kCutoffIdentifier = "PrepareSignalCutoff";
inline constexpr std::string_view kCutoffUnit = "Hz";
// The cutoff field shows exactly this many fraction digits in the user's locale.
inline constexpr int kCutoffFractionDigits = 3;
inline constexpr std::string_view kNotchOff = "Off";
inline constexpr double kNotchFrequencies[] = {50, 60};
inline constexpr std::string_view kInfraslowWarningIdentifier = "PrepareInfraslowPreprocessingWarning";
inline constexpr std::string_view kInfraslowWarningSymbol = "exclamationmark.triangle";
inline constexpr std::string_view kInfraslowWarning =
    "Infraslow power is valid only with true DC-coupled recordings. High-pass filtering, detrending, or "
    "baseline-style operations may change infraslow power. Use Raw or an Infraslow-safe preparation run when "
    "inspecting infraslow activity.";

struct PickerChoice {
    std::string title;
    bool isChosen = false;
    bool operator==(const PickerChoice&) const = default;
};

struct PrepareFiltersSection {
    std::vector<kit::KitInfoNote> headingNotes;
    bool previewEnabled = false;
    // The card's rows, in order: Detrend, High-pass preview, Cutoff (while on), Line-noise notch.
    std::vector<std::string> rows;
    std::vector<PickerChoice> detrendChoices;  // None, Linear, Polynomial, Robust moving median
    std::string detrendValue;
    bool highPassOn = false;
    bool showsCutoff = false;
    double cutoff = 0.5;
    std::vector<PickerChoice> notchChoices;  // Off, 50 Hz, 60 Hz
    std::string notchValue;
    bool showsInfraslowWarning = false;
    bool operator==(const PrepareFiltersSection&) const = default;
};

// The four heading notes, each with its text as its id.
std::vector<kit::KitInfoNote> filtersHeadingNotes();
// "Off" or the frequency's text.
std::string notchValueText(const std::optional<double>& notchHz);
// The notch of a choice of the notch menu, by position (0 "Off", then 50 and 60 Hz).
std::optional<double> notchOfChoice(std::size_t position);
PrepareFiltersSection filtersSection(const PrepareSignalState& state);

// ---- re-reference ----

inline constexpr std::string_view kReferenceHeading = "Re-reference";
inline constexpr std::string_view kReferencePreviewLabel = "Preview re-reference";
inline constexpr std::string_view kReferencePreviewIdentifier = "ReferencePreviewButton";
inline constexpr std::string_view kReferencePickerIdentifier = "PrepareSignalReferencePicker";
inline constexpr std::string_view kReferenceChannelsCaption = "Reference channels";
inline constexpr std::string_view kReferenceChipPrefix = "PrepareSignalReference-";
inline constexpr std::string_view kReferenceNeedsWindow =
    "Load a preview window to choose reference channels.";

// Whether the method takes reference channels (selected channels, linked mastoids).
bool showsReferenceChannels(PreprocessingReferenceMethod method);

struct ReferenceChip {
    std::int64_t index = 0;
    std::string label;
    bool isOn = false;
    std::string identifier;  // the prefix and the label
    bool operator==(const ReferenceChip&) const = default;
};

struct PrepareReferenceSection {
    bool previewEnabled = false;
    std::vector<PickerChoice> methodChoices;  // in the order of the method's cases
    std::string methodValue;
    bool showsChannels = false;
    // While the channels are shown: one chip per loaded trace, in load order, or the text that
    // asks for a window first.
    std::vector<ReferenceChip> chips;
    std::optional<std::string> emptyText;
    bool operator==(const PrepareReferenceSection&) const = default;
};

// A chip press sets the channel's membership to the opposite of what the chip showed
// (PrepareSignalPage::setReferenceChannel).
PrepareReferenceSection referenceSection(const PrepareSignalState& state);

}  // namespace nevo::prepare
