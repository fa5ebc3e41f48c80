#pragma once

// Which naming system a recording's channel labels follow: a BioSemi ABC cap, an EGI HydroCel
// net, depth shafts, standard 10-20 / 10-10 / 10-5 site names, bare channel numbers, or nothing
// recognisable; with a title and reason for the user and the lists later steps need. Labels in
// the lists are the labels as given, in channel order.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "electrodes/ElectrodeLabels.h"

namespace nevo {

struct ElectrodeNamingGuess {
    enum class Confidence { high, medium, low };

    struct Placed {
        std::string label;
        std::string canonical;
        bool operator==(const Placed&) const = default;
    };
    struct Shaft {
        std::string name;
        std::vector<std::string> contacts;
        bool operator==(const Shaft&) const = default;
    };
    struct BiosemiNumbering {
        int banks = 0;
        int electrodes = 0;
        bool operator==(const BiosemiNumbering&) const = default;
    };

    ElectrodeNamingSystem system = ElectrodeNamingSystem::unknown;
    Confidence confidence = Confidence::low;
    std::string title;
    std::string reason;
    std::vector<Placed> placed;
    std::vector<std::string> unplaced;
    std::vector<std::string> notOnHead;
    std::vector<Shaft> shafts;

    bool operator==(const ElectrodeNamingGuess&) const = default;

    // Never fails.
    static ElectrodeNamingGuess guess(const std::vector<std::string>& labels);

    // The 29 upper-case 10-20 names (older temporal and ear names included).
    static const std::set<std::string, std::less<>>& tenTwentyLabels();
    // Canonical labels -> banks and electrodes of an A1 ... H32 numbering, or none.
    static std::optional<BiosemiNumbering> biosemiABCNumbering(
        const std::vector<std::string>& canonicalLabels);
    static std::vector<Shaft> depthShafts(const std::vector<std::string>& labels);
    // A text of letters and numbers only: a channel-number prefix ("", CH, CHAN, CHANNEL, EEG, E)
    // followed by digits.
    static bool isChannelNumberLabel(std::string_view reduced);
};

NEVO_ENUM_TEXTS(ElectrodeNamingGuess::Confidence, {ElectrodeNamingGuess::Confidence::high, "high"},
                {ElectrodeNamingGuess::Confidence::medium, "medium"},
                {ElectrodeNamingGuess::Confidence::low, "low"});

// False for a BioSemi or EGI guess, true for every other system.
bool labelsUseStandardSiteNames(const std::vector<std::string>& labels);

}  // namespace nevo
