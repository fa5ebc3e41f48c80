/*
 * Turns the state of the electrode map page into plain values for its controls: captions, menu
 * groups, row visibility, summaries and placement buttons. The functions keep no state and change
 * none of their arguments, so the same inputs give the same controls. The bad-channel summary goes
 * from review marks to label lists and then to one spoken sentence. Placement runs from a naming
 * guess to a button, and from a button carrying a cap to a changed copy of the recording that the
 * caller has to save.
 */
#include "viewer/panels/ElectrodeMapControls.h"

#include <algorithm>
#include <map>

#include "electrodes/PowerSpectrumTopography.h"
#include "model/quality/ChannelReviews.h"
#include "viewer/ViewerBadMarks.h"

namespace nevo {

using Choice = ElectrodeColourChoice;

// Only the choices that reach the default branch describe the window on screen, so only there can
// relative change the wording.
std::string electrodeMapColourCaption(Choice choice, bool relative) {
    switch (choice) {
        case Choice::regions:
            return "Colour by area";
        case Choice::plain:
            return "No colour";
        case Choice::badScore:
            return "The whole recording's check";
        default:
            return electrodeColourShortTitle(choice, relative) + " of the window on screen";
    }
}

// A choice without band edges falls back to its short title. For a band, the title is cut at its
// first comma, or kept whole when it has none, and the edges follow: "Alpha" with 8 and 13 gives
// "Alpha 8–13 Hz", or "Alpha Share 8–13 Hz" when relative.
std::string electrodeMapColourStripValue(Choice choice, bool relative) {
    const auto edges = electrodeColourBandEdges(choice);
    if (!edges) return electrodeColourShortTitle(choice, relative);
    const std::string title = electrodeColourTitle(choice);
    const std::string band = title.substr(0, title.find(','));
    return band + (relative ? " Share " : " ") + trimmedNumberText(edges->first) + "\u2013" +
           trimmedNumberText(edges->second) + " Hz";
}

std::vector<ElectrodeMapColourMenuGroup> electrodeMapColourMenu(bool hasWindowTraces, bool hasScan) {
    // Regions and plain need no data, so this group is there even when both flags are false and
    // the menu is never empty.
    std::vector<ElectrodeMapColourMenuGroup> groups{{"Colour", {Choice::regions, Choice::plain}, false}};
    if (hasWindowTraces) {
        groups.push_back(
            {"Band Power", {Choice::delta, Choice::theta, Choice::alpha, Choice::beta, Choice::gamma}, true});
        groups.push_back({"Measures", {Choice::amplitude, Choice::lineNoise}, false});
    }
    if (hasScan) groups.push_back({"Check", {Choice::badScore}, false});
    return groups;
}

ElectrodeMapControlRows electrodeMapControlRows(bool hasSelection, bool hasBadChannels, Choice choice,
                                                bool canPlaceElectrodes) {
    // Each separator depends on the rows around it: with a measure chosen and placement possible
    // both separators show, with only one of the two just the colour separator shows, and with
    // neither both are off.
    ElectrodeMapControlRows rows;
    rows.selection = hasSelection;
    rows.badChannels = hasBadChannels;
    rows.scalp = isElectrodeColourMeasure(choice);
    rows.colourSeparator = canPlaceElectrodes || rows.scalp;
    rows.scalpSeparator = rows.scalp && canPlaceElectrodes;
    rows.placement = canPlaceElectrodes;
    return rows;
}

std::string electrodeMapPlacementValueText(const ElectrodeMap& map, const Recording& recording) {
    // Both conditions are needed: the recording may hold a layout while this map was still built
    // from the names.
    if (!map.isFromLayout || !recording.electrodeLayout) return "From the names";
    std::vector<std::string> parts;
    // A layout whose cap and file names are the same text lists it once, so "cap.sfp" twice gives
    // "cap.sfp". With neither name set the result is an empty text.
    for (const auto& part : {recording.electrodeLayout->capName, recording.electrodeLayout->fileName})
        if (part && std::find(parts.begin(), parts.end(), *part) == parts.end()) parts.push_back(*part);
    std::string text;
    for (const auto& p : parts) text += (text.empty() ? "" : ", ") + p;
    return text;
}

std::optional<ElectrodeMapBadChannelSummary> electrodeMapBadChannelSummary(
    const Recording& recording, const std::optional<RecordingBadChannelReview>& review) {
    // Both mark lists below take their names from this one table. emplace keeps the first label if
    // two channels share an index.
    std::map<std::int64_t, std::string> labels;
    for (const auto& c : recording.channels) labels.emplace(c.index, c.label);
    const auto marks = badChannelMarksByChannel(review, labels);
    ElectrodeMapBadChannelSummary summary;
    summary.bad = badChannelMarkList(marks, ViewerBadChannelMark::Kind::bad, labels);
    summary.suggested = badChannelMarkList(marks, ViewerBadChannelMark::Kind::suggested, labels);
    // Returning here guarantees at least one entry in parts, which the unchecked parts[0] below
    // relies on.
    if (summary.bad.empty() && summary.suggested.empty()) return std::nullopt;
    auto join = [](const std::vector<std::string>& list) {
        std::string out;
        for (const auto& l : list) out += (out.empty() ? "" : ", ") + l;
        return out;
    };
    std::vector<std::string> parts;
    if (!summary.bad.empty()) parts.push_back(join(summary.bad) + " marked bad");
    if (!summary.suggested.empty()) parts.push_back(join(summary.suggested) + " suggested");
    // The bad part is pushed first, so it leads when both exist; a single part stands alone
    // without the semicolon.
    summary.accessibilityValue = parts.size() == 2 ? parts[0] + "; " + parts[1] : parts[0];
    return summary;
}

std::optional<std::string> electrodeMapPairsNotDrawnTrailing(const std::optional<MontagePreset>& montage) {
    if (montage && montage->mode == MontageMode::bipolar) return "Bipolar montage";
    return std::nullopt;
}

// Gives two choices: a suggested cap or the file import, then the layout list. Each choice sets
// either cap or start and leaves the other empty, which tells the caller whether to place at once
// or open the panel.
std::vector<ElectrodeMapPlacementChoice> electrodeMapPlacementChoices(const ElectrodeNamingGuess& guess) {
    std::vector<ElectrodeMapPlacementChoice> choices;
    if (const auto cap = BuiltInCaps::matching(guess))
        choices.push_back({"Place as " + std::string(BuiltInCaps::title(*cap)), "ElectrodeMapPlaceSuggested",
                           cap, std::nullopt});
    else
        choices.push_back({"Import Position File\u2026", "ElectrodeMapImportPositionFile", std::nullopt,
                           ElectrodeMapPlacementStart::importFile});
    choices.push_back({"Choose a Layout\u2026", "ElectrodeMapChooseLayout", std::nullopt,
                       ElectrodeMapPlacementStart::chooseLayout});
    return choices;
}

std::variant<Recording, ElectrodeMapPlacementStart> placeSuggestedLayout(
    const std::optional<Recording>& recording, BuiltInElectrodeLayout cap,
    const ElectrodeResourceBundle& bundle, Timestamp now) {
    if (!recording) return ElectrodeMapPlacementStart::chooseLayout;
    const ElectrodePlacementCandidate::Source source = ElectrodePlacementCandidate::BuiltIn{cap};
    // The saved layouts are passed as an empty list because only a built-in source can match the
    // wanted cap.
    for (const auto& c : ElectrodePlacementCandidate::candidates(*recording, {}, bundle)) {
        if (!(c.source == source)) continue;
        auto layout = c.recordingLayout(now);
        // A matching cap that yields no layout ends the search, and the caller is sent to the
        // layout list as if the cap had not been found.
        if (!layout) break;
        // The layout goes into a copy, so the caller's recording stays as it was until the
        // returned one is saved.
        Recording placed = *recording;
        placed.electrodeLayout = std::move(layout);
        return placed;
    }
    return ElectrodeMapPlacementStart::chooseLayout;
}

std::optional<std::string> firstUseColourValue(const std::optional<std::string>& stored) {
    // Any stored text counts, even an empty or unknown one; nullopt means there is nothing to
    // write.
    if (stored) return std::nullopt;
    return std::string("alpha");
}

}  // namespace nevo
