#pragma once

// What the user tapped or activated on an electrode map: an electrode, a drawn line, a depth
// shaft, a listed channel or a pair the map lists without drawing, and the viewer rows it stands for.

#include <cstdint>
#include <string>
#include <vector>

#include "electrodes/ElectrodeMap.h"

namespace nevo {

struct ElectrodeMapFocus {
    enum class Kind { electrode, line, shaft, channel, pairNotDrawn };

    Kind kind = Kind::electrode;
    std::string id;                 // every kind but channel
    std::int64_t channelIndex = 0;  // channel only

    bool operator==(const ElectrodeMapFocus&) const = default;

    static ElectrodeMapFocus electrode(std::string id) { return {Kind::electrode, std::move(id), 0}; }
    static ElectrodeMapFocus line(std::string id) { return {Kind::line, std::move(id), 0}; }
    static ElectrodeMapFocus shaft(std::string id) { return {Kind::shaft, std::move(id), 0}; }
    static ElectrodeMapFocus channel(std::int64_t index) { return {Kind::channel, {}, index}; }
    static ElectrodeMapFocus pairNotDrawn(std::string id) { return {Kind::pairNotDrawn, std::move(id), 0}; }
};

// The rows of a focus in the map: an electrode's or shaft's rowIDs, a line's own id while the map
// has that line, the first listed channel of that index's rows, a pair's own id; empty for
// anything the map no longer has.
std::vector<std::string> electrodeMapFocusRowIDs(const ElectrodeMap& map, const ElectrodeMapFocus& focus);

}  // namespace nevo
