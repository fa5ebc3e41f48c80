#pragma once

// Channel groups (regions) of the channel-group band-power comparison: one group, a saved named
// set of groups, the default groups of a recording, and the carrying over of a saved set to
// another recording by channel label.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "model/trace/MontageRecords.h"
#include "model/recording/Recording.h"

namespace nevo {

// The most user-perceived characters a channel group name keeps.
inline constexpr std::int32_t kChannelGroupNameCharacterLimit = 80;

// A channel group name as it is kept and exported: each control or format character (NUL, tab,
// line breaks, the bidirectional controls; the zero-width joiner and non-joiner excepted) made a
// space, then cut to its first 80 user-perceived characters. Not trimmed, so a name being typed
// keeps its spaces; linear in the name's length.
std::string cleanedChannelGroupName(std::string_view name);

// One channel group. Identity is `id`.
struct RegionDefinition {
    Uuid id;
    std::string name;
    std::vector<std::int64_t> channelIndexes;  // member channels' indexes, in the group's order
    // Member identities ("channel-3", or a bipolar derivation's id); absent for index-only groups.
    std::optional<std::vector<std::string>> channelIDs;
    // Member labels when the group was saved; absent for index-only groups.
    std::optional<std::vector<std::string>> channelLabels;

    bool operator==(const RegionDefinition&) const = default;
};

// One channel or bipolar derivation a group can hold.
struct RegionMember {
    std::string id;  // "channel-" + index, or the derivation's id as upper-case text
    std::string label;
    std::int64_t index = 0;  // the channel's index, or the derivation's first channel

    bool operator==(const RegionMember&) const = default;

    // With derivations: one member per derivation in ascending `order` (ties keep their given
    // order), the channels unused. Without: every channel that is not an annotation or
    // trigger/status channel, has a valid calibration and a voltage unit, in channel order.
    static std::vector<RegionMember> members(const Recording& recording,
                                             const std::vector<BipolarPair>& derivations);
};

// A named, saveable set of channel groups. Identity is `id`.
struct RegionPreset {
    Uuid id;
    std::string name;
    std::optional<Uuid> recordingId;        // the recording it was made for
    std::vector<RegionDefinition> regions;  // in display order
    bool allowsChannelsInMultipleRegions = false;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool operator==(const RegionPreset&) const = default;

    struct Loaded;

    // "Default Channel Groups": group A the first four candidates, group B the next four (or
    // A's channels again when there is no fifth); candidates are the selected signal channels,
    // else every usable channel in file order. Without any candidate: one empty group
    // "All Selected Channels".
    static RegionPreset defaultPreset(const Recording& recording, Timestamp createdAt = Timestamp::now());

    // The label of the source recording's channel with this index.
    static std::optional<std::string> labelForChannelIndex(std::int64_t index, const Recording& source);
    // "channel-<n>" names the source channel of index n; any other id names a bipolar derivation
    // of the source montage by its upper-case id text.
    static std::optional<std::string> labelForChannelID(const std::string& id, const Recording& source);

    // The preset with every group's labels rewritten from its ids (or, without ids, its
    // indexes) on `recording`; unchanged without a recording. Entries that name nothing are
    // left out.
    static RegionPreset withChannelLabels(RegionPreset preset, const Recording* recording);

    // Carries the preset over to `target` by label (ignoring case) among `members`. `source` is
    // the recording the preset was saved from, needed for groups that hold no labels. Gives
    // nothing when the preset has no groups, a label-less group has no source, or no label
    // matched.
    static std::optional<Loaded> load(const RegionPreset& preset, const Recording& target,
                                      const std::vector<RegionMember>& members, const Recording* source);
};

// What a load found: the carried-over preset, the members placed (counted per group) and the
// asked labels that no member has, each once in the order first met.
struct RegionPreset::Loaded {
    RegionPreset preset;
    std::int64_t found = 0;
    std::vector<std::string> missing;

    bool operator==(const Loaded&) const = default;

    // Loaded “Frontal”: 2 groups, 5 channels. Fp1 and Fp2 are not in this recording.
    std::string summary() const;
    // 2 groups, 5 channels here, 2 not
    std::string compactSummary() const;
};

// "", "A", "A and B", "A, B, C and D", "A, B, C and 3 more".
std::string labelListText(const std::vector<std::string>& labels);

void toJson(json::Json& out, const RegionDefinition& value);
void fromJson(const json::Json& in, RegionDefinition& value);
void toJson(json::Json& out, const RegionPreset& value);
void fromJson(const json::Json& in, RegionPreset& value);

}  // namespace nevo
