#pragma once

// Proposed bipolar derivations for a recording's channels: the standard longitudinal chains
// between recognised scalp electrodes, chains of numbered contacts (depth shafts) for the
// remaining channels, and, when neither gives a pair, the recorded derivations shown as they are.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/edf/EDFHeader.h"
#include "model/trace/MontageRecords.h"

namespace nevo {

// The 18 links of the standard chains, walked in this order: left temporal, left parasagittal,
// midline, right parasagittal, right temporal (10-10 names; older names through the aliases).
const std::vector<std::pair<std::string, std::string>>& standardBipolarChainTable();

// One numbered contact read from a channel label ("LA3": prefix LA, number 3).
struct ParsedContact {
    std::string prefix;
    std::int64_t number = 0;
    std::int64_t channelIndex = 0;
    double sampleRate = 0;

    bool operator==(const ParsedContact&) const = default;

    // Contacts per exact prefix (letter case counts), each list in input order.
    static std::map<std::string, std::vector<ParsedContact>> groupedByPrefix(
        const std::vector<ParsedContact>& contacts);
};

struct StandardBipolarChains {
    std::vector<BipolarPair> pairs;
    std::set<std::int64_t> recognizedChannelIndexes;  // every channel resolved as a scalp electrode
};

// The standard chain links among the channels. Both parts are empty when no recognised name is
// frontopolar (FP...) or midline (...Z).
StandardBipolarChains standardBipolarChains(const std::vector<EDFChannel>& channels);

// Links between consecutive contact numbers of one prefix at one sample rate, numbered from
// startingOrder.
std::vector<BipolarPair> shaftBipolarChains(const std::vector<ParsedContact>& contacts,
                                            std::int64_t startingOrder);

// The proposal for a recording's channels; possibly empty. Every pair has a new identifier.
std::vector<BipolarPair> detectBipolarPairs(const std::vector<EDFChannel>& channels);

}  // namespace nevo
