#pragma once

// A recording's channels as dots on a head: channels marked bad in red, channels the scan suggests
// (and the user has not marked) ringed in dashed orange, optionally with the names of both written
// beside their dots where they overlap the least. A label in both sets counts as bad. The page
// that holds the map owns the labels and the sets; the pointed electrode is the view's own.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "electrodes/ScalpHeadDrawing.h"
#include "electrodes/ScalpMapPicture.h"
#include "figures/Surface.h"
#include "model/recording/ElectrodeLayoutRecord.h"

namespace nevo {

struct WorkspaceBadChannelMap {
    std::vector<std::string> labels;
    std::set<std::string> badChannelLabels;
    std::optional<RecordingElectrodeLayout> layout;
    std::set<std::string> suggestedLabels;
    bool namesMarked = false;

    // A name written beside its dot: its rectangle and colour.
    struct PlacedName {
        std::string label;
        figures::Rect rect;
        figures::Colour colour;
    };

    static figures::Font nameFont();

    // The placed electrodes; labels that cannot be placed are not shown.
    std::vector<ScalpMapElectrode> electrodes() const;
    bool isBad(const std::string& label) const { return badChannelLabels.contains(label); }
    bool isSuggested(const std::string& label) const {
        return !isBad(label) && suggestedLabels.contains(label);
    }
    // Without names the map keeps a square shape; with them it may use the room beside the head.
    bool keepsSquareAspect() const { return !namesMarked; }

    // "<label> bad", "<label> suggested" or the label alone.
    std::string pointerText(const ScalpMapElectrode& electrode) const;
    static std::string accessibilityLabel() { return "Bad-channel map"; }
    // "Fp1, T8 marked bad, O2 suggested, 19 electrodes".
    std::string summary() const;

    // Where the names of the marked electrodes go in a canvas of this size: of the four sides of
    // each dot (outer, inner, above, below) the one that leaves the canvas least and overlaps the
    // other marked dots' rings, the names already placed and the unmarked dots the least.
    std::vector<PlacedName> placeMarkedNames(figures::Surface& surface, double width, double height,
                                             const ScalpHeadColours& colours) const;

    // The whole map in a canvas of width x height points, the pointed electrode's label on top.
    void draw(figures::Surface& surface, double width, double height, const ScalpHeadColours& colours,
              const std::optional<ScalpMapElectrode>& pointed = std::nullopt) const;
};

}  // namespace nevo
