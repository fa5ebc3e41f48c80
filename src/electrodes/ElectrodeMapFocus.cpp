/*
 * Resolves a focus to viewer row ids by searching the map as it is now, so a focus kept while the
 * map was rebuilt gives an empty list once its electrode, line, shaft or channel is gone. The
 * search key is the id, or the channel index for a channel, and the first match wins.
 */
#include "electrodes/ElectrodeMapFocus.h"

#include <algorithm>

namespace nevo {

std::vector<std::string> electrodeMapFocusRowIDs(const ElectrodeMap& map, const ElectrodeMapFocus& focus) {
    using Kind = ElectrodeMapFocus::Kind;
    switch (focus.kind) {
        case Kind::electrode: {
            const auto it = std::find_if(map.electrodes.begin(), map.electrodes.end(),
                                         [&](const auto& e) { return e.id == focus.id; });
            return it == map.electrodes.end() ? std::vector<std::string>{} : it->rowIDs;
        }
        case Kind::line: {
            const bool has = std::any_of(map.lines.begin(), map.lines.end(),
                                         [&](const auto& l) { return l.id == focus.id; });
            return has ? std::vector<std::string>{focus.id} : std::vector<std::string>{};
        }
        case Kind::shaft: {
            const auto it = std::find_if(map.shafts.begin(), map.shafts.end(),
                                         [&](const auto& s) { return s.id == focus.id; });
            return it == map.shafts.end() ? std::vector<std::string>{} : it->rowIDs;
        }
        case Kind::channel: {
            const auto it = std::find_if(map.otherChannels.begin(), map.otherChannels.end(),
                                         [&](const auto& c) { return c.channelIndex == focus.channelIndex; });
            return it == map.otherChannels.end() ? std::vector<std::string>{} : it->rowIDs;
        }
        // A pair's id is also its row id, so it is returned as it stands, without a search.
        case Kind::pairNotDrawn:
            return {focus.id};
    }
    // Reached only if kind holds a value outside its enumerators, since each case returns.
    return {};
}

}  // namespace nevo
