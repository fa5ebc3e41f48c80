/*
 * Carries a channel group preset over to another recording by matching channel labels, and words
 * the outcome. RegionMember::members lists the channels a group can hold, withChannelLabels notes
 * the labels in a preset while its recording is at hand, and load looks such labels up among the
 * members of the target and rebuilds each group with the ids and indexes found there. Labels are
 * the link because an index only has meaning within one recording. Loaded keeps the new preset
 * with the found and missing channels, from which both summaries are made.
 */
#include <algorithm>
#include <set>
#include <string_view>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Numbers.h"
#include "model/analysis/ChannelGroups.h"
#include "model/recording/Recording.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

// Written by members() and parsed by labelForChannelID(), so both have to use this constant; the
// channel with index 3 gets the id "channel-3".
constexpr std::string_view kChannelIDPrefix = "channel-";

// Equal bytes skip the Unicode conversion. Otherwise case folding decides, so "FP1" matches "Fp1",
// but spaces count and "Fp1 " does not.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
    if (a == b) return true;
    return icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b),
                                                       U_FOLD_CASE_DEFAULT) == 0;
}

std::string countText(std::int64_t count, std::string_view noun) {
    std::string out = std::to_string(count);
    out += ' ';
    out += noun;
    if (count != 1) out += 's';
    return out;
}

// An unset trigger flag counts as no trigger channel. The physical dimension must have a microvolt
// scale, so signals in other kinds of unit are left out.
bool isMemberChannel(const EDFChannel& channel) {
    if (channel.isAnnotationChannel) return false;
    if (channel.isTriggerStatusChannel.value_or(false)) return false;
    if (!channel.hasValidCalibration()) return false;
    return microvoltScale(channel.physicalDimension).has_value();
}

}  // namespace

std::vector<RegionMember> RegionMember::members(const Recording& recording,
                                                const std::vector<BipolarPair>& derivations) {
    std::vector<RegionMember> out;
    // Derivations replace the plain channels completely; the two kinds are never mixed in one
    // list.
    if (!derivations.empty()) {
        std::vector<BipolarPair> sorted = derivations;
        // Stable, so pairs with the same order value keep the sequence they were given in.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const BipolarPair& a, const BipolarPair& b) { return a.order < b.order; });
        out.reserve(sorted.size());
        // A derivation takes the index of its first channel, so two pairs starting at the same
        // channel differ in id but share an index.
        for (const auto& pair : sorted)
            out.push_back({pair.id.text(), pair.outputLabel, pair.firstChannelIndex});
        return out;
    }
    for (const auto& channel : recording.channels) {
        if (isMemberChannel(channel))
            out.push_back({std::string(kChannelIDPrefix) + std::to_string(channel.index), channel.label,
                           channel.index});
    }
    return out;
}

std::optional<std::string> RegionPreset::labelForChannelIndex(std::int64_t index, const Recording& source) {
    for (const auto& channel : source.channels) {
        if (channel.index == index) return channel.label;
    }
    return std::nullopt;
}

std::optional<std::string> RegionPreset::labelForChannelID(const std::string& id, const Recording& source) {
    if (std::string_view(id).starts_with(kChannelIDPrefix)) {
        // Once a number is parsed, the index lookup has the last word, even if it finds nothing.
        // Text after the prefix that is not a number falls through to the montage pairs.
        if (const auto index = numbers::parseInteger(std::string_view(id).substr(kChannelIDPrefix.size())))
            return labelForChannelIndex(*index, source);
    }
    if (!source.montagePreset) return std::nullopt;
    for (const auto& pair : source.montagePreset->bipolarPairs) {
        if (pair.id.text() == id) return pair.outputLabel;
    }
    return std::nullopt;
}

// Works on its own copy of the preset and replaces any labels already there. Ids go before indexes
// because derivations can share an index. Without a recording the preset comes back unchanged.
RegionPreset RegionPreset::withChannelLabels(RegionPreset preset, const Recording* recording) {
    if (recording == nullptr) return preset;
    for (auto& group : preset.regions) {
        std::vector<std::string> labels;
        if (group.channelIDs) {
            for (const auto& id : *group.channelIDs)
                if (auto label = labelForChannelID(id, *recording)) labels.push_back(std::move(*label));
        } else {
            for (const auto index : group.channelIndexes)
                if (auto label = labelForChannelIndex(index, *recording)) labels.push_back(std::move(*label));
        }
        group.channelLabels = std::move(labels);
    }
    return preset;
}

std::optional<RegionPreset::Loaded> RegionPreset::load(const RegionPreset& preset, const Recording& target,
                                                       const std::vector<RegionMember>& members,
                                                       const Recording* source) {
    if (preset.regions.empty()) return std::nullopt;

    Loaded loaded;
    std::vector<RegionDefinition> rebuilt;
    rebuilt.reserve(preset.regions.size());
    for (const auto& group : preset.regions) {
        std::vector<std::string> asked;
        // Stored labels need no source recording. Without them the source has to translate ids or
        // indexes into labels, and if it is null the whole load fails rather than dropping one
        // group.
        if (group.channelLabels) {
            asked = *group.channelLabels;
        } else if (source == nullptr) {
            return std::nullopt;
        } else if (group.channelIDs) {
            for (const auto& id : *group.channelIDs)
                if (auto label = labelForChannelID(id, *source)) asked.push_back(std::move(*label));
        } else {
            for (const auto index : group.channelIndexes)
                if (auto label = labelForChannelIndex(index, *source)) asked.push_back(std::move(*label));
        }

        std::vector<std::string> ids;
        std::set<std::int64_t> indexes;
        for (const auto& label : asked) {
            // If several members have the same label, the first in the list is taken.
            const auto member = std::find_if(members.begin(), members.end(), [&](const RegionMember& m) {
                return equalIgnoringCase(m.label, label);
            });
            if (member != members.end()) {
                // ids keep the order of the labels without repeats, while the set sorts the
                // indexes. Two derivations that start at channel 3 add two ids but one index.
                if (std::find(ids.begin(), ids.end(), member->id) == ids.end()) ids.push_back(member->id);
                indexes.insert(member->index);
            } else if (std::find(loaded.missing.begin(), loaded.missing.end(), label) ==
                       loaded.missing.end()) {
                loaded.missing.push_back(label);
            }
        }

        RegionDefinition out;
        out.id = group.id;
        out.name = group.name;
        out.channelIndexes.assign(indexes.begin(), indexes.end());
        // Counted per group, so a channel in two groups counts twice. The size has to be read
        // before ids is moved on the next line.
        loaded.found += static_cast<std::int64_t>(ids.size());
        out.channelIDs = std::move(ids);
        rebuilt.push_back(std::move(out));
    }
    // One channel found anywhere is enough, and groups without a match then stay in the preset,
    // empty.
    if (loaded.found == 0) return std::nullopt;

    // Id, name and the other settings come from the saved preset; only the recording and the
    // groups are replaced.
    loaded.preset = preset;
    loaded.preset.recordingId = target.id;
    loaded.preset.regions = std::move(rebuilt);
    return loaded;
}

std::string labelListText(const std::vector<std::string>& labels) {
    const std::size_t n = labels.size();
    if (n == 0) return {};
    if (n == 1) return labels.front();
    std::string out;
    // Up to four labels are all named, as in "A, B, C and D". From five on, three are named and
    // the rest counted: six give "A, B, C and 3 more".
    const std::size_t listed = n <= 4 ? n - 1 : 3;
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) out += ", ";
        out += labels[i];
    }
    out += " and ";
    if (n <= 4)
        out += labels.back();
    else
        out += std::to_string(n - 3) + " more";
    return out;
}

// Two groups with five channels found and two labels missing read: 2 groups, 5 channels. T9 and
// T10 are not in this recording.
std::string RegionPreset::Loaded::summary() const {
    std::string out = "Loaded \u201C" + preset.name + "\u201D: ";
    out += countText(static_cast<std::int64_t>(preset.regions.size()), "group");
    out += ", ";
    out += countText(found, "channel");
    out += '.';
    if (!missing.empty()) {
        out += ' ';
        out += labelListText(missing);
        out += missing.size() == 1 ? " is" : " are";
        out += " not in this recording.";
    }
    return out;
}

// The same case in short form is "2 groups, 5 channels here, 2 not"; with nothing missing the text
// ends after the channel count.
std::string RegionPreset::Loaded::compactSummary() const {
    std::string out = countText(static_cast<std::int64_t>(preset.regions.size()), "group");
    out += ", ";
    out += countText(found, "channel");
    if (!missing.empty()) out += " here, " + std::to_string(missing.size()) + " not";
    return out;
}

}  // namespace nevo
