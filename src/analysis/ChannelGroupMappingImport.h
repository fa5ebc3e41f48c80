#pragma once

// A pasted channel-to-group table ("channel,channel_group" and the legacy group, structure and
// region columns) turned into a channel group preset of one recording, with a warning for each
// row whose channel label can't be resolved.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/analysis/ChannelGroups.h"
#include "model/recording/Recording.h"

namespace nevo {

// The fields of one CSV line: a double quote toggles quoted mode and is dropped, a comma outside
// quoted mode ends a field, every field is trimmed.
std::vector<std::string> splitCSVLine(std::string_view line);

// The preset and the row warnings; never throws. Without a usable header the preset has no groups.
std::pair<RegionPreset, std::vector<std::string>> regionPresetFromCSVMapping(std::string_view mappingText,
                                                                             const Recording& recording,
                                                                             const std::string& presetName);

}  // namespace nevo
