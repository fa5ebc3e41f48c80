#pragma once

// The electrode map page's controls as values: the colour menu's sections and captions, the
// strip value of the phone arrangement, which control-panel rows exist, the placement and
// bad-channel summaries, the naming guess card's buttons with the one-step placement of the
// suggested cap, and the first-use colour default.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "electrodes/BuiltInElectrodeLayout.h"
#include "electrodes/ElectrodeColourMeasure.h"
#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "model/recording/Recording.h"
#include "viewer/panels/ElectrodeMapColouring.h"
#include "viewer/panels/ElectrodePlacementPanel.h"

namespace nevo {

// "Colour by area", "No colour", "Alpha Power of the window on screen", "The whole recording's check".
std::string electrodeMapColourCaption(ElectrodeColourChoice choice, bool relative);
// The phone strip's value: "Alpha 8–13 Hz", "Alpha Share 8–13 Hz", "Amplitude", ...
std::string electrodeMapColourStripValue(ElectrodeColourChoice choice, bool relative);

struct ElectrodeMapColourMenuGroup {
    std::string title;  // "Colour", "Band Power", "Measures", "Check"
    std::vector<ElectrodeColourChoice> choices;
    bool hasRelativeToggle = false;  // the band section's "Relative Power"
    bool operator==(const ElectrodeMapColourMenuGroup&) const = default;
};
// Bands and measures only with window traces, the check only with a saved scan.
std::vector<ElectrodeMapColourMenuGroup> electrodeMapColourMenu(bool hasWindowTraces, bool hasScan);

struct ElectrodeMapControlRows {
    bool selection = false;
    bool badChannels = false;
    bool colourSeparator = true;
    bool scalp = false;
    bool scalpSeparator = false;
    bool placement = false;
    bool operator==(const ElectrodeMapControlRows&) const = default;
};
ElectrodeMapControlRows electrodeMapControlRows(bool hasSelection, bool hasBadChannels,
                                                ElectrodeColourChoice choice, bool canPlaceElectrodes);

// The caps and files of a placed layout ("BioSemi 64, cap.sfp"), else "From the names".
std::string electrodeMapPlacementValueText(const ElectrodeMap& map, const Recording& recording);

struct ElectrodeMapBadChannelSummary {
    std::vector<std::string> bad;
    std::vector<std::string> suggested;
    std::string accessibilityValue;  // "Fp1, T3 marked bad; O2 suggested"
    bool operator==(const ElectrodeMapBadChannelSummary&) const = default;
};
std::optional<ElectrodeMapBadChannelSummary> electrodeMapBadChannelSummary(
    const Recording& recording, const std::optional<RecordingBadChannelReview>& review);

// "Bipolar montage" beside the "Pairs Not Drawn" title under a bipolar montage.
std::optional<std::string> electrodeMapPairsNotDrawnTrailing(const std::optional<MontagePreset>& montage);

// The naming guess card's first button: "Place as <cap>" for the suggested cap, else the file import.
struct ElectrodeMapPlacementChoice {
    std::string label;
    std::string identifier;
    std::optional<BuiltInElectrodeLayout> cap;  // the one-step placement
    std::optional<ElectrodeMapPlacementStart> start;
    bool operator==(const ElectrodeMapPlacementChoice&) const = default;
};
std::vector<ElectrodeMapPlacementChoice> electrodeMapPlacementChoices(const ElectrodeNamingGuess& guess);

// The recording with the cap placed, to save; or the layout list to open when the cap places
// nothing (or the recording is gone).
std::variant<Recording, ElectrodeMapPlacementStart> placeSuggestedLayout(
    const std::optional<Recording>& recording, BuiltInElectrodeLayout cap,
    const ElectrodeResourceBundle& bundle, Timestamp now);

// The phone arrangement stores "alpha" the first time, when nothing is stored yet.
std::optional<std::string> firstUseColourValue(const std::optional<std::string>& stored);

}  // namespace nevo
