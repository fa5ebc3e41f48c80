#pragma once

// A recording's confirmed electrode placement: the three-dimensional position of each
// electrode, from a position file, a built-in cap or a saved layout.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/Timestamp.h"
#include "base/json/JsonFwd.h"

namespace nevo {

struct RecordingElectrodeLayout {
    enum class Source {
        positionFile,   // "positionFile": a position file, built-in cap or saved layout
        standardNames,  // "standardNames"
    };

    // Coordinates in a right-anterior-superior frame centred on the head, in the layout's own
    // unit; only the direction from the centre is used.
    struct Position {
        std::string label;
        double x = 0;                     // toward the right ear
        double y = 0;                     // toward the nose
        double z = 0;                     // toward the vertex
        std::optional<std::string> name;  // a second name, when the layout has one

        bool operator==(const Position&) const = default;
    };

    Source source = Source::positionFile;
    std::optional<std::string> fileName;    // the position file the layout was read from
    std::optional<std::string> fileFormat;  // that file's format
    std::optional<std::string> capName;     // title of the layout or cap the user chose
    std::vector<Position> positions;        // in placement order
    std::optional<bool> mirrored;           // present (true) only when the placement mirrored
    std::optional<bool> axesTurned;         // present (true) only when the axes were turned
    Timestamp confirmedAt;

    bool operator==(const RecordingElectrodeLayout&) const = default;

    // The unit direction of the first position whose label matches `label` after electrode
    // label normalisation (case, an "EEG" prefix and reference suffixes never matter); absent
    // when none matches or that position lies at the centre.
    std::optional<std::array<double, 3>> unitDirection(std::string_view label) const;
};

NEVO_ENUM_TEXTS(RecordingElectrodeLayout::Source,
                {RecordingElectrodeLayout::Source::positionFile, "positionFile"},
                {RecordingElectrodeLayout::Source::standardNames, "standardNames"});

void toJson(json::Json& out, const RecordingElectrodeLayout::Position& value);
void fromJson(const json::Json& in, RecordingElectrodeLayout::Position& value);
void toJson(json::Json& out, const RecordingElectrodeLayout& value);
void fromJson(const json::Json& in, RecordingElectrodeLayout& value);

}  // namespace nevo
