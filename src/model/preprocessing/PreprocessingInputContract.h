#pragma once

// The frozen input of a saved preprocessing run: which channels went in, which formed the
// reference, which came out or were left out or rebuilt, and the units they had.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonFwd.h"

namespace nevo {

struct PreprocessingInputContract {
    std::int64_t schemaVersion = 1;
    std::string algorithmVersion;
    std::vector<std::int64_t> inputChannelIndexes;
    std::vector<std::int64_t> referenceChannelIndexes;
    std::vector<std::int64_t> outputChannelIndexes;
    std::vector<std::int64_t> excludedChannelIndexes;
    std::map<std::string, std::string> originalUnitsByIndex;  // channel index text -> unit text
    std::optional<std::vector<std::int64_t>> interpolatedChannelIndexes;

    bool operator==(const PreprocessingInputContract&) const = default;
};

void toJson(json::Json& out, const PreprocessingInputContract& value);
void fromJson(const json::Json& in, PreprocessingInputContract& value);

}  // namespace nevo
