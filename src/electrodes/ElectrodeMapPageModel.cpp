/*
 * Chooses the page content from a naming guess and a freshly built map. The guess is made first
 * because both paths store it; then a layout with positions supplies the map's sites, and without
 * one the spherical catalogue does. An empty layout counts as none.
 */
#include "electrodes/ElectrodeMapPageModel.h"

namespace nevo {

ElectrodeMapPageModel ElectrodeMapPageModel::make(const Recording& recording,
                                                  const std::vector<ElectrodeMapRow>& rows) {
    std::vector<std::string> labels;
    // These channels are left out of the guess alone; the map below is still built from the full
    // channel list.
    for (const auto& c : recording.channels)
        if (!c.isAnnotationChannel && c.hasValidCalibration()) labels.push_back(c.label);
    ElectrodeMapPageModel model;
    model.guess = ElectrodeNamingGuess::guess(labels);
    model.unplacedLabels = model.guess.unplaced;
    if (recording.electrodeLayout && !recording.electrodeLayout->positions.empty()) {
        const ScalpSiteCatalog catalog(*recording.electrodeLayout);
        model.map = ElectrodeMap::build(recording.channels, recording.montagePreset, rows, catalog);
        model.content = model.map.showsHead         ? Content::head
                        : !model.map.shafts.empty() ? Content::shafts
                                                    : Content::place;
        return model;
    }
    model.map =
        ElectrodeMap::build(recording.channels, recording.montagePreset, rows, ScalpSiteCatalog::spherical());
    const auto system = model.guess.system;
    // Tested before showsHead, so these two numberings lead to placement even if the map could
    // draw a head.
    if (system == ElectrodeNamingSystem::biosemiABC || system == ElectrodeNamingSystem::egi)
        model.content = Content::place;
    else if (model.map.showsHead)
        model.content = Content::head;
    else if (!model.map.shafts.empty())
        model.content = Content::shafts;
    else if (!model.guess.unplaced.empty())
        model.content = Content::place;
    else
        model.content = Content::nothing;
    return model;
}

}  // namespace nevo
