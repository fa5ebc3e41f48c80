#pragma once

// What the workspace electrode map page shows for a recording: the head with its electrodes, an
// offer to place them, a list of depth shafts, or nothing; with the map and the naming guess behind
// that choice.

#include <string>
#include <vector>

#include "electrodes/ElectrodeMap.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "model/recording/Recording.h"

namespace nevo {

struct ElectrodeMapPageModel {
    enum class Content { head, place, shafts, nothing };

    ElectrodeMap map;
    ElectrodeNamingGuess guess;
    Content content = Content::nothing;
    std::vector<std::string> unplacedLabels;  // guess.unplaced

    bool operator==(const ElectrodeMapPageModel&) const = default;

    // A placed layout draws from its own sites; without one names are placed on the head model's
    // 10-10 positions, and BioSemi or EGI numbering always asks for a cap. Never fails.
    static ElectrodeMapPageModel make(const Recording& recording, const std::vector<ElectrodeMapRow>& rows);
};

NEVO_ENUM_TEXTS(ElectrodeMapPageModel::Content, {ElectrodeMapPageModel::Content::head, "head"},
                {ElectrodeMapPageModel::Content::place, "place"},
                {ElectrodeMapPageModel::Content::shafts, "shafts"},
                {ElectrodeMapPageModel::Content::nothing, "nothing"});

}  // namespace nevo
