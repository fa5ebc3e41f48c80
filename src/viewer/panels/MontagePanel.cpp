/*
 * Sorts a recording's channels into those a montage can use and those it can't, and turns the
 * panel's edits into a montage preset. The constructor copies the recording and fills the editable
 * fields from its stored preset, or from defaults where there is none. Edits then change only
 * those fields, and pendingPreset reads them back together with the copy. Adding, generating and
 * deleting pairs all finish in BipolarPair::renumbered, so the orders are set again after each of
 * these changes.
 */
#include "viewer/panels/MontagePanel.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Text.h"
#include "model/trace/VoltageUnits.h"
#include "signal/BipolarChains.h"

namespace nevo::panels {
namespace {

// Matches on the channel's own index value, not its position in recording.channels. An empty
// selection list selects nothing.
bool isSelected(const EDFChannel& channel, const Recording& recording) {
    const auto& s = recording.selectedChannelIndexes;
    return std::find(s.begin(), s.end(), channel.index) != s.end();
}

bool passesSignalTests(const EDFChannel& channel) {
    return !channel.isAnnotationChannel && channel.hasValidCalibration();
}

// An unset trigger flag counts as "not a trigger channel". A trigger channel fails even when its
// unit converts to microvolts.
bool isVoltageSignal(const EDFChannel& channel) {
    return !channel.isTriggerStatusChannel.value_or(false) &&
           microvoltScale(channel.physicalDimension).has_value();
}

}  // namespace

bool isMontageChannel(const EDFChannel& channel, const Recording& recording) {
    return isSelected(channel, recording) && passesSignalTests(channel) && isVoltageSignal(channel);
}

// Shares its first two tests with isMontageChannel and negates the third, so a channel can't be in
// both groups. Annotation channels and channels without a valid calibration are in neither.
bool isNonVoltageChannel(const EDFChannel& channel, const Recording& recording) {
    return isSelected(channel, recording) && passesSignalTests(channel) && !isVoltageSignal(channel);
}

// Skips the selection test, so a stored reference stays valid after its channel is deselected.
bool validReferenceIndex(std::int64_t index, const Recording& recording) {
    return std::any_of(recording.channels.begin(), recording.channels.end(), [&](const EDFChannel& c) {
        return c.index == index && passesSignalTests(c) && isVoltageSignal(c);
    });
}

const std::vector<MontageModeOption>& montageModeOptions() {
    static const std::vector<MontageModeOption> options{
        {MontageMode::original, "Original"},
        {MontageMode::referential, "Referential"},
        {MontageMode::averageReference, "Average Reference"},
        {MontageMode::bipolar, "Bipolar"},
    };
    return options;
}

// montageChannels() reads recording_, which the initialiser list has filled before the body runs.
MontagePanelState::MontagePanelState(const Recording& recording) : recording_(recording) {
    const auto& preset = recording.montagePreset;
    const std::vector<EDFChannel> channels = montageChannels();
    mode = preset ? preset->mode : MontageMode::original;
    // A stored reference is kept only while it still names a usable channel; otherwise the first
    // montage channel takes its place. With no montage channel either, referenceIndex stays empty.
    if (preset && preset->referenceChannelIndex &&
        validReferenceIndex(*preset->referenceChannelIndex, recording))
        referenceIndex = preset->referenceChannelIndex;
    else if (!channels.empty())
        referenceIndex = channels.front().index;
    hideReference = preset ? preset->hideReferenceChannel : false;
    presetName = preset ? preset->name : "Research Montage";
    // An empty stored list counts as no list. A preset saved in another mode than bipolar carries
    // no pairs, so reopening the panel detects them afresh.
    generatedPairs =
        preset && !preset->bipolarPairs.empty() ? preset->bipolarPairs : detectBipolarPairs(channels);
    // The manual editor starts on the first two montage channels. With one channel both indexes
    // are equal, and with none both are 0, so canAddManualPair answers false in either case.
    manualFirstIndex = channels.empty() ? 0 : channels[0].index;
    manualSecondIndex = channels.size() >= 2 ? channels[1].index : manualFirstIndex;
}

std::vector<EDFChannel> MontagePanelState::montageChannels() const {
    std::vector<EDFChannel> out;
    for (const auto& c : recording_.channels) {
        if (isMontageChannel(c, recording_)) out.push_back(c);
    }
    return out;
}

std::optional<std::string> MontagePanelState::nonVoltageNote() const {
    std::vector<EDFChannel> others;
    for (const auto& c : recording_.channels) {
        if (isNonVoltageChannel(c, recording_)) others.push_back(c);
    }
    if (others.empty()) return std::nullopt;
    return channelUnitList(others) +
           ": no voltage unit, so never a reference or part of a pair. The Viewer shows them as recorded in "
           "every "
           "montage.";
}

std::string MontagePanelState::channelLabel(std::int64_t index) const {
    for (const auto& c : recording_.channels) {
        if (c.index == index) return c.label;
    }
    return "Ch " + numbers::integer(index);
}

// The fallback is for display only: pendingPreset writes referenceIndex itself, so a channel shown
// through the fallback is not saved.
std::int64_t MontagePanelState::shownReferenceIndex() const {
    if (referenceIndex) return *referenceIndex;
    const auto channels = montageChannels();
    return channels.empty() ? 0 : channels.front().index;
}

std::string MontagePanelState::subtitle() const {
    return std::string(enums::toRaw(mode));
}

// The mode must be set before the name, because subtitle() reads it. A name the user typed is
// kept, and the second test leaves a blank name blank.
void MontagePanelState::chooseMode(MontageMode chosen) {
    mode = chosen;
    if (isGivenMontageName(presetName) && !text::trimmedWhitespace(presetName).empty())
        presetName = subtitle();
}

std::vector<BipolarPair> MontagePanelState::sortedPairs() const {
    return BipolarPair::renumbered(generatedPairs);
}

// Also asks for two montage channels; addManualPair repeats only the test that the two indexes
// differ.
bool MontagePanelState::canAddManualPair() const {
    return montageChannels().size() >= 2 && manualFirstIndex != manualSecondIndex;
}

void MontagePanelState::addManualPair() {
    if (manualFirstIndex == manualSecondIndex) return;
    BipolarPair pair;
    pair.id = Uuid::random();
    pair.firstChannelIndex = manualFirstIndex;
    pair.secondChannelIndex = manualSecondIndex;
    pair.outputLabel = channelLabel(manualFirstIndex) + "-" + channelLabel(manualSecondIndex);
    // With orders running from 0, the list size is the next free one: after pairs 0, 1 and 2 the
    // new pair gets 3 and goes last.
    pair.order = static_cast<std::int64_t>(generatedPairs.size());
    generatedPairs.push_back(std::move(pair));
    generatedPairs = BipolarPair::renumbered(std::move(generatedPairs));
}

// Replaces the whole list, so pairs added by hand and changes of order are lost.
void MontagePanelState::generatePairs() {
    generatedPairs = BipolarPair::renumbered(detectBipolarPairs(montageChannels()));
}

void MontagePanelState::movePair(const Uuid& id, std::int64_t by) {
    generatedPairs = BipolarPair::movingPair(std::move(generatedPairs), id, by);
}

// An unknown id removes nothing. Renumbering afterwards keeps the deleted pair from leaving a hole
// in the orders.
void MontagePanelState::deletePair(const Uuid& id) {
    std::erase_if(generatedPairs, [&](const BipolarPair& p) { return p.id == id; });
    generatedPairs = BipolarPair::renumbered(std::move(generatedPairs));
}

// An existing preset keeps its id and creation time, so applying again updates it instead of
// making another. Without one, each call draws a new random id, and two calls give presets that
// differ.
MontagePreset MontagePanelState::pendingPreset(Timestamp now) const {
    const auto& existing = recording_.montagePreset;
    MontagePreset preset;
    preset.id = existing ? existing->id : Uuid::random();
    // The title is taken again from the mode because mode is a public field and may have been set
    // without chooseMode.
    preset.name = isGivenMontageName(presetName) ? subtitle() : presetName;
    preset.mode = mode;
    // The reference is saved only in referential mode and the pairs only in bipolar mode; a choice
    // made for another mode is left out of the preset.
    if (mode == MontageMode::referential) preset.referenceChannelIndex = referenceIndex;
    preset.hideReferenceChannel = hideReference;
    if (mode == MontageMode::bipolar) preset.bipolarPairs = sortedPairs();
    preset.selectedChannelIndexes = recording_.selectedSignalChannelIndexes();
    preset.createdAt = existing ? existing->createdAt : now;
    preset.updatedAt = now;
    return preset;
}

// The preset's id, creation time and selected channels come from the copy taken at construction,
// not from `current`.
Recording MontagePanelState::appliedRecording(const Recording& current, Timestamp now) const {
    Recording out = current;
    out.montagePreset = pendingPreset(now);
    return out;
}

}  // namespace nevo::panels
