#pragma once

// Texts and the one data error the analysis exports share.

#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"

namespace nevo::ResearchExportEngine {

// The raw-signal note of every analysis CSV: always quoted, it holds commas.
inline constexpr std::string_view kRawSignalNote =
    "Raw analysis uses native, unfiltered recorded samples. The viewer filter and downsample controls are "
    "display "
    "previews only and are not applied to analysis, exports, or Research Handoff.";

// The items joined by `separator`.
inline std::string joinedTexts(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += separator;
        out += items[i];
    }
    return out;
}

}  // namespace nevo::ResearchExportEngine
