#pragma once

// Which channels of a recording the bad-channel check can use (the usable scalp channels of one
// sampling rate, with their places on the head and a note for every channel left out), and which
// of the channels the user marked bad can be rebuilt from their neighbours.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/edf/EDFHeader.h"
#include "model/recording/ElectrodeLayoutRecord.h"

namespace nevo {

struct ScanChannelChoice {
    std::vector<std::int64_t> channelIndexes;  // in the recording's channel order
    double sampleRate = 0;
    std::map<std::int64_t, std::array<double, 3>> positions;  // unit vectors of the placed channels
    std::vector<std::string> notes;                           // one per channel left out

    bool operator==(const ScanChannelChoice&) const = default;
};

struct ChannelRebuildPlan {
    std::vector<std::int64_t> rebuildable;  // in channel order
    std::vector<std::string> notes;
    std::optional<std::string> refusal;

    bool operator==(const ChannelRebuildPlan&) const = default;
};

// The channels by exact sampling rate, each list in input order.
std::map<double, std::vector<EDFChannel>> groupBySampleRate(const std::vector<EDFChannel>& channels);

// None when no channel qualifies or fewer than 8 do.
std::optional<ScanChannelChoice> scanChannels(const std::vector<EDFChannel>& channels,
                                              const RecordingElectrodeLayout* layout);

// The size of the largest same-rate group of usable scalp channels, 0 when there is none.
std::int64_t usableScalpChannelCount(const std::vector<EDFChannel>& channels);

// `channels`: (EDF index, label) in display order.
ChannelRebuildPlan planChannelRebuild(const std::vector<std::pair<std::int64_t, std::string>>& channels,
                                      const std::set<std::int64_t>& marked,
                                      const RecordingElectrodeLayout* layout);

}  // namespace nevo
