#pragma once

// One frequency band's power at each electrode before and after the preprocessing being prepared,
// as up to three interpolated heads: "Raw", "Preview" and "Change". Raw and Preview share one
// colour scale; Change has its own, centred on zero. Channels marked bad are red dots left out of
// the colours; suggested channels keep their colours and get a dashed orange ring.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "electrodes/ScalpHeadDrawing.h"
#include "electrodes/ScalpMapPicture.h"
#include "figures/Surface.h"
#include "model/analysis/ScalpTopographyRecords.h"
#include "model/recording/ElectrodeLayoutRecord.h"

namespace nevo {

// One head with its title.
struct ScalpBandPowerHead {
    std::string title;
    ScalpMapPicture picture;
    std::string unit;
    std::set<std::string> suggested;
    bool smallDots = false;

    // The title split at its first space, for a width it does not fit on one line.
    std::vector<std::string> titleLines() const;
    // The title followed by " map".
    std::string accessibilityLabel() const { return title + " map"; }
    // "Fz 1.5, Cz 2 uV²/Hz", or "No values".
    std::string valuesSummary() const;
    // The pointed electrode's label text: its value and unit, " bad, left out" for an excluded one.
    std::string pointerText(const ScalpMapElectrode& electrode) const;
    // The electrodes the pointer can find: the picture's electrodes, then its excluded ones.
    std::vector<ScalpMapElectrode> pointable() const;

    // The head in a square canvas of side x side points, the pointed electrode's label on top.
    void draw(figures::Surface& surface, double side, const ScalpHeadColours& colours,
              const std::optional<ScalpMapElectrode>& pointed = std::nullopt) const;
};

struct WorkspaceBandPowerMaps {
    ScalpBandPowerPairedTopomap pair;
    std::set<std::string> excluded;
    std::set<std::string> suggested;
    std::optional<RecordingElectrodeLayout> layout;

    struct Pictures {
        ScalpMapPicture raw;
        std::optional<ScalpMapPicture> preview;
        std::optional<ScalpMapPicture> change;
        ScalpMapRange powerRange;
        std::optional<ScalpMapRange> changeRange;
        bool changeIsNone = false;  // every finite difference is exactly 0

        bool operator==(const Pictures&) const = default;
    };

    // What the pictures depend on; the suggested labels change only the drawing. Keys compare
    // their numbers so that a NaN equals a NaN: a map holding one is still the same map, and a
    // view that recomputes when its key changes must not recompute it forever.
    struct Key {
        ScalpBandPowerPairedTopomap pair;
        std::set<std::string> excluded;
        std::optional<RecordingElectrodeLayout> layout;

        bool operator==(const Key& other) const;
    };
    Key key() const { return {pair, excluded, layout}; }

    // The heads' pictures: Raw and Preview on one power range from the values of both maps (bad
    // channels left out), Change on a range centred on zero. Nothing when no power value is finite.
    static std::optional<Pictures> makePictures(const ScalpBandPowerPairedTopomap& pair,
                                                const std::set<std::string>& excluded,
                                                const std::optional<RecordingElectrodeLayout>& layout);

    // The heads of computed pictures in their order, with the suggested labels and large dots.
    std::vector<ScalpBandPowerHead> heads(const Pictures& pictures) const;
    // The colour bars: the power bar, then the change bar unless there is no change to show.
    std::vector<ScalpMapColourBar> colourBars(const Pictures& pictures) const;

    static constexpr double emptyHeight = 104;
    static constexpr double maximumHeadWidth = 104;
    static std::string noChangeText() { return "No change"; }
    static std::string methodNoteIdentifier() { return "BandPowerMapsMethodNote"; }
    static std::string methodNote();
};

}  // namespace nevo
