#pragma once

// A pasted channel-to-group table ("channel,channel_group" and the legacy group, structure and
// region columns) turned into a channel group preset of one recording, with a warning for each
// row whose channel label can't be resolved. A mapping is bounded: one over 1 MiB of text or
// 10,000 data rows is refused with a sentence before it is read, and the row warnings stop at 20
// with one line counting the rest. Group names are kept as `cleanedChannelGroupName` gives them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/analysis/ChannelGroups.h"
#include "model/recording/Recording.h"

namespace nevo {

inline constexpr std::size_t kChannelGroupMappingByteLimit = 1 << 20;
inline constexpr std::size_t kChannelGroupMappingRowLimit = 10'000;
inline constexpr std::size_t kChannelGroupMappingWarningLimit = 20;

// The sentence that refuses a mapping over the bounds (its bytes, then its non-blank lines after
// the header); none for a mapping that may be read.
std::optional<std::string> channelGroupMappingRefusal(std::string_view mappingText);

// The fields of one CSV line: a double quote toggles quoted mode and is dropped, a comma outside
// quoted mode ends a field, every field is trimmed.
std::vector<std::string> splitCSVLine(std::string_view line);

// The preset and the row warnings; never throws. Without a usable header, or for a mapping over
// the bounds, the preset has no groups and the one warning says why.
std::pair<RegionPreset, std::vector<std::string>> regionPresetFromCSVMapping(std::string_view mappingText,
                                                                             const Recording& recording,
                                                                             const std::string& presetName);

}  // namespace nevo
