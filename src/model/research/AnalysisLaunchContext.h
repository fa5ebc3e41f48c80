#pragma once

// What an analysis page starts from: the recording, where it was opened, the viewer's window and
// filter at that moment, the channels, the scope and the data source.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/recording/Recording.h"
#include "model/research/ResearchScope.h"
#include "model/trace/FilterSettings.h"

namespace nevo {

enum class AnalysisLaunchOrigin { viewer, analysisTab };

struct AnalysisLaunchContext {
    Recording recording;
    AnalysisLaunchOrigin origin = AnalysisLaunchOrigin::viewer;
    double visibleStart = 0;     // s
    double visibleDuration = 0;  // s
    FilterSettings filterSettings;
    std::vector<std::int64_t> initialChannelIndexes;
    std::optional<ResearchScopeKind> scopeKind;
    std::string initialDataSourceID = "raw";   // "raw" or a saved preprocessing run's id
    std::function<void(double)> openViewerAt;  // moves the viewer that opened the page; may be absent
};

}  // namespace nevo
