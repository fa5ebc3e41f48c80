/*
 * Builds the channel list with its chips, counts and notes, and carries clicks and menu choices
 * back to the page. One channelList overload gathers the page's state into a ChannelListInput; the
 * other derives the whole list from that input alone. The functions at the end change the page
 * through its setters and leave a list built earlier as it was, so it has to be built again to
 * show the change.
 */
#include "prepare/PrepareChannelList.h"

#include "analysispages/AnalysisSetupControls.h"
#include "base/Numbers.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

std::string_view channelMenuItemTitle(ChannelMenuItem item) {
    return item == ChannelMenuItem::markBad ? "Mark as Bad Channel" : "Remove Bad Marking";
}

// The marking is tested first, so a marked channel can be unmarked even when it is not loaded.
// Marking needs a loaded channel; with neither there is no menu item.
std::optional<ChannelMenuItem> channelMenuItem(bool isLoaded, bool isMarkedBad) {
    if (isMarkedBad) return ChannelMenuItem::removeBadMarking;
    if (isLoaded) return ChannelMenuItem::markBad;
    return std::nullopt;
}

// Measured over all chips together. Details exist only with mixed rates, so otherwise the labels
// alone set the width.
double PrepareChannelList::gridColumnWidth(const kit::TextMeasurer& measure) const {
    std::vector<std::string> labels, details;
    for (const auto& chip : chips) {
        labels.push_back(chip.label);
        if (chip.detail) details.push_back(*chip.detail);
    }
    return kit::channelGridColumnWidth(labels, details, measure);
}

// Comparing with the first channel is enough, since rates that all equal it equal each other. An
// empty list never reaches front() and counts as not mixed.
bool hasMixedRates(const std::vector<EDFChannel>& channels) {
    for (const auto& c : channels)
        if (c.sampleRate != channels.front().sampleRate) return true;
    return false;
}

std::string channelListInfo(const std::vector<EDFChannel>& channels, bool mixedRates,
                            const std::optional<ScalpLayoutRecognitionResult>& recognition) {
    std::string info;
    // The space goes in front of a sentence only when text is already there, so a sentence left
    // out leaves no gap.
    const auto add = [&info](const std::string& sentence) {
        if (!info.empty()) info += ' ';
        info += sentence;
    };
    // An empty list is not mixed either, so it needs its own test before front().
    if (!mixedRates && !channels.empty())
        add("All channels are sampled at " + channels.front().sampleRateLabel() + ".");
    if (recognition)
        add("Known channel labels: " +
            numbers::integer(static_cast<std::int64_t>(recognition->recognizedPositions.size())) +
            " recognized, " + numbers::integer(static_cast<std::int64_t>(recognition->unknownLabels.size())) +
            " skipped.");
    add("A click chooses a channel for the preview window; a right-click on a loaded channel marks it bad.");
    return info;
}

PrepareChannelList channelList(const ChannelListInput& input) {
    PrepareChannelList list;
    list.mixedRates = hasMixedRates(input.channels);
    list.total = input.channels.size();
    // The size of the set as handed in, not matched against the channels: it should hold only
    // indexes of listed channels.
    list.selectedCount = input.selected.size();
    list.info = channelListInfo(input.channels, list.mixedRates, input.recognition);
    list.countText = numbers::integer(static_cast<std::int64_t>(list.selectedCount)) + " of " +
                     numbers::integer(static_cast<std::int64_t>(list.total));
    list.countSpoken = list.countText + " channels selected";
    // The info and counts are filled in before this return, so a list without channels still has
    // them.
    if (input.channels.empty()) {
        list.noChannelsNote = input.noChannelsNote;
        return list;
    }
    list.scrolls = input.channels.size() >= kScrollingChannelCount;
    list.nonVoltageNote = input.nonVoltageNote;
    for (const auto& channel : input.channels) {
        PrepareChannelChip chip;
        chip.index = channel.index;
        chip.label = channel.label;
        // With one common rate the info text names it once, and the chips go without.
        if (list.mixedRates) chip.detail = channel.sampleRateLabel();
        chip.isOn = input.selected.contains(channel.index);
        chip.isMarkedBad = input.markedBad.contains(channel.index);
        chip.isLoaded = input.loaded.contains(channel.index);
        chip.identifier = std::string(kChannelChipPrefix) + numbers::integer(channel.index);
        if (chip.isMarkedBad)
            chip.spokenValue = chip.isOn ? "selected, marked bad" : "not selected, marked bad";
        chip.help = channel.label + ", " + channel.sampleRateLabel();
        chip.menuItem = channelMenuItem(chip.isLoaded, chip.isMarkedBad);
        list.chips.push_back(std::move(chip));
    }
    return list;
}

namespace {

std::set<std::int64_t> loadedIndexes(const PrepareSignalPage& page) {
    std::set<std::int64_t> loaded;
    for (const auto& trace : page.state().rawTraces) loaded.insert(trace.channelIndex);
    return loaded;
}

}  // namespace

PrepareChannelList channelList(const PrepareSignalPage& page) {
    const auto& state = page.state();
    ChannelListInput input;
    input.channels = page.signalChannels();
    input.loaded = loadedIndexes(page);
    input.selected = state.selectedChannelIndexes;
    input.markedBad = state.confirmedBadChannelIndexes;
    input.recognition = state.scalpLayout;
    // Only one of the two notes is asked for: why there are no channels, or which ones are not
    // voltages.
    if (input.channels.empty())
        input.noChannelsNote = analysispages::noAnalyzableChannelsNote(state.recording);
    else
        input.nonVoltageNote = analysispages::nonVoltageChannelsNote(state.recording);
    return channelList(input);
}

void selectAllChannels(PrepareSignalPage& page) {
    // The new set replaces the page's selection as a whole.
    std::set<std::int64_t> all;
    for (const auto& c : page.signalChannels()) all.insert(c.index);
    page.setSelectedChannels(std::move(all));
}

void clearChannelSelection(PrepareSignalPage& page) {
    page.setSelectedChannels({});
}

// The state the user saw decides, not the page's present one. Two clicks on a chip still drawn as
// on both ask for off, instead of the second turning it on again.
void toggleChannelChip(PrepareSignalPage& page, std::int64_t index, bool shownOn) {
    page.setChannelSelected(index, !shownOn);
}

bool chooseChannelMenuItem(PrepareSignalPage& page, std::int64_t index, ChannelMenuItem item) {
    bool loaded = false;
    for (const auto& trace : page.state().rawTraces) loaded = loaded || trace.channelIndex == index;
    // The rule is applied again to the present state, which may have changed since the menu
    // opened. If "mark bad" is chosen for a channel marked meanwhile, the rule now gives
    // removeBadMarking, so nothing changes and the result is false. A channel with no menu item
    // matches neither choice.
    if (channelMenuItem(loaded, page.isChannelMarkedBad(index)) != item) return false;
    page.setChannelMarkedBad(index, item == ChannelMenuItem::markBad);
    return true;
}

}  // namespace nevo::prepare
