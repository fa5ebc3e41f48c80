/*
 * Holds the channel choice being edited as a set of channel indexes, apart from the recording
 * until it is saved. The choice starts from the recording's own selection, and the bulk actions
 * replace or extend it from the selectable channels or the prefix matches. Lists, matches and
 * counts are worked out from the held recording on each call, so they follow a new recording or a
 * changed search text without any refresh step. savedRecording finally writes the set into a copy
 * of the recording it is given.
 */
#include "viewer/panels/ChannelSelectionPanel.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "model/common/ModelTexts.h"
#include "signal/Montage.h"

namespace nevo::panels {
namespace {

// Case folding makes comparisons ignore letter case, provided both sides have been folded.
icu::UnicodeString folded(std::string_view text) {
    icu::UnicodeString u = text::unicode(text);
    u.foldCase();
    return u;
}

// The search must already be folded; callers do that once before their loop and not for each
// channel.
bool labelContains(const EDFChannel& channel, const icu::UnicodeString& foldedSearch) {
    return folded(channel.label).indexOf(foldedSearch) >= 0;
}

std::vector<std::int64_t> indexesOf(const std::vector<EDFChannel>& channels) {
    std::vector<std::int64_t> out;
    out.reserve(channels.size());
    for (const auto& c : channels) out.push_back(c.index);
    return out;
}

std::string rateLabel(const EDFChannel& channel) {
    return channel.sampleRateLabel();
}

}  // namespace

ChannelSelectionState::ChannelSelectionState(const Recording& recording) : recording_(recording) {
    for (std::int64_t index : recording.selectedSignalChannelIndexes()) selected.insert(index);
}

std::vector<EDFChannel> ChannelSelectionState::selectableChannels() const {
    std::vector<EDFChannel> out;
    for (const auto& c : recording_.channels) {
        if (!c.isAnnotationChannel && c.hasValidCalibration()) out.push_back(c);
    }
    return out;
}

// A search of nothing but whitespace counts as no search, so the lists stay unfiltered.
bool ChannelSelectionState::isSearching() const {
    return !text::trimmedWhitespace(searchText).empty();
}

std::vector<EDFChannel> ChannelSelectionState::visibleChannels() const {
    std::vector<EDFChannel> all = selectableChannels();
    if (!isSearching()) return all;
    const icu::UnicodeString search = folded(searchText);
    std::erase_if(all, [&](const EDFChannel& c) { return !labelContains(c, search); });
    return all;
}

// These channels fail the calibration test of selectableChannels, so they are listed apart but
// filtered by the same search.
std::vector<EDFChannel> ChannelSelectionState::placeholderChannels() const {
    std::vector<EDFChannel> all = recording_.invalidCalibrationChannels();
    if (!isSearching()) return all;
    const icu::UnicodeString search = folded(searchText);
    std::erase_if(all, [&](const EDFChannel& c) { return !labelContains(c, search); });
    return all;
}

std::vector<EDFChannel> ChannelSelectionState::prefixMatches() const {
    const std::string_view prefix = text::trimmedWhitespace(prefixText);
    // A blank prefix matches nothing, not everything: addPrefix then adds no channel and
    // selectOnlyPrefix leaves the selection empty.
    if (prefix.empty()) return {};
    const icu::UnicodeString foldedPrefix = folded(prefix);
    std::vector<EDFChannel> out;
    for (const auto& c : selectableChannels()) {
        // Label and prefix are both trimmed and folded, so "fp" matches "Fp1" and " FP2" but not
        // "EEG Fp1", where it is not at the start.
        if (folded(text::trimmedWhitespace(c.label)).startsWith(foldedPrefix)) out.push_back(c);
    }
    return out;
}

std::optional<std::string> ChannelSelectionState::sharedSampleRateLabel() const {
    std::set<std::string> labels;
    for (const auto& c : selectableChannels()) labels.insert(rateLabel(c));
    // Rates are compared as label text. Both mixed rates and no selectable channels at all give no
    // shared label.
    if (labels.size() != 1) return std::nullopt;
    return *labels.begin();
}

std::optional<std::string> ChannelSelectionState::chipDetail(const EDFChannel& channel) const {
    // The trigger text comes first, so a status channel shows it even when all the rates agree; an
    // unset flag counts as not a trigger channel.
    if (channel.isTriggerStatusChannel.value_or(false)) return "Status triggers";
    // A rate shared by all selectable channels would say the same on every chip, so it is left
    // off.
    if (sharedSampleRateLabel()) return std::nullopt;
    return rateLabel(channel);
}

std::string ChannelSelectionState::prefixFooterText() const {
    const std::string_view prefix = text::trimmedWhitespace(prefixText);
    if (prefix.empty())
        return "Prefix: Only keeps just the channels whose label starts with it; Add adds them to the "
               "selection.";
    return channelPrefixMatchText(static_cast<std::int64_t>(prefixMatches().size()), prefix);
}

std::string ChannelSelectionState::subtitle() const {
    return numbers::integer(static_cast<std::int64_t>(selected.size())) + " of " +
           numbers::integer(static_cast<std::int64_t>(selectableChannels().size())) + " selected";
}

std::string ChannelSelectionState::noMatchText() const {
    return "No channels match \"" + searchText + "\".";
}

std::string ChannelSelectionState::placeholderDetail(const EDFChannel& channel) {
    return "Channel " + numbers::integer(channel.index + 1) + ", empty";
}

void ChannelSelectionState::selectAll() {
    // Taken from the selectable and not the visible channels, so channels hidden by a search are
    // selected too.
    const auto all = indexesOf(selectableChannels());
    selected = std::set<std::int64_t>(all.begin(), all.end());
}

void ChannelSelectionState::selectNone() {
    selected.clear();
}

void ChannelSelectionState::selectFirstTwenty() {
    auto all = indexesOf(selectableChannels());
    // resize would fill a shorter list up with zeros, and 0 is itself a channel index, so only
    // longer lists are cut.
    if (all.size() > 20) all.resize(20);
    selected = std::set<std::int64_t>(all.begin(), all.end());
}

void ChannelSelectionState::selectOnlyPrefix() {
    const auto matches = indexesOf(prefixMatches());
    selected = std::set<std::int64_t>(matches.begin(), matches.end());
}

void ChannelSelectionState::addPrefix() {
    for (std::int64_t index : indexesOf(prefixMatches())) selected.insert(index);
}

void ChannelSelectionState::toggleChannel(std::int64_t index) {
    // Removal comes before the selectable test, so a channel that is no longer selectable after
    // setRecording can still be switched off.
    if (selected.erase(index) != 0) return;
    const auto all = indexesOf(selectableChannels());
    // Only selectable channels ever enter the selection.
    if (std::find(all.begin(), all.end(), index) != all.end()) selected.insert(index);
}

void ChannelSelectionState::resetSelection() {
    // Goes to all selectable channels, not back to the selection stored in the recording.
    selectAll();
}

Recording ChannelSelectionState::savedRecording(const Recording& current) const {
    Recording out = current;
    // The new selection must be in place before the montage is reconciled, because that call reads
    // it from out. The set iterates in ascending order, which gives the sorted indexes.
    out.selectedChannelIndexes.assign(selected.begin(), selected.end());
    if (out.montagePreset)
        out.montagePreset =
            reconcileMontagePreset(out.montagePreset, out.selectedChannelIndexes, out.channels);
    return out;
}

}  // namespace nevo::panels
