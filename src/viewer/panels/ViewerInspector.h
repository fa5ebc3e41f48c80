#pragma once

// The viewer inspector's tabs and header, and the rules of its analysis page: the heading over
// the module card, the module rows, the live spectrum card's window and the channels a module
// page starts with.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/recording/Recording.h"
#include "viewer/ViewerCommandHandlers.h"

namespace nevo::panels {

// The tabs are the command handlers' ViewerInspectorTab.
using nevo::ViewerInspectorTab;
inline constexpr auto allViewerInspectorTabs = enums::allCases<ViewerInspectorTab>();
// Exact raw values only: "electrodes" gives none.
inline std::optional<ViewerInspectorTab> viewerInspectorTabFromRaw(std::string_view raw) {
    return enums::parse<ViewerInspectorTab>(raw);
}

struct InspectorWidthToggle {
    std::string icon;
    std::string help;
    std::string accessibilityLabel;
    bool operator==(const InspectorWidthToggle&) const = default;
};
InspectorWidthToggle inspectorWidthToggle(bool wide);
inline constexpr double kInspectorWidthAnimationSeconds = 0.2;

struct AnalysisHeading {
    std::string text;
    std::optional<std::string> trailing;
    std::string info;
    bool operator==(const AnalysisHeading&) const = default;
};
// For the number of ids in the viewer's row selection (selected rows off screen included).
AnalysisHeading analysisHeading(std::size_t selectedCount);

struct InspectorModuleRow {
    ResearchAnalysisKind module;
    std::string title;
    std::string icon;
    std::string identifier;  // "ViewerInspectorModule-" + the module's title
};
const std::vector<InspectorModuleRow>& inspectorModuleRows();

// A row on screen: its row id and its channel.
struct InspectorRow {
    std::string id;
    std::int64_t channelIndex = 0;
};
// The channels of the selected rows on screen, in display order.
std::vector<std::int64_t> selectedChannelList(const std::vector<InspectorRow>& displayed,
                                              const std::set<std::string>& selectedIDs);
// The channels a module page starts with: the analysable channels of the selected rows, or of
// every row on screen when none is selected.
std::vector<std::int64_t> inspectorInitialChannels(const std::vector<InspectorRow>& displayed,
                                                   const std::set<std::string>& selectedIDs,
                                                   const Recording& recording);

// What a module page pushed on the inspector's analysis page starts from: the viewer's window
// and filter, the channels of `inspectorInitialChannels`, the current window's scope on the raw
// recording. Only the Recording Overview may move the viewer, through `openViewerAt`.
AnalysisLaunchContext inspectorLaunchContext(ResearchAnalysisKind module, const Recording& recording,
                                             double currentTime, double windowDuration,
                                             const FilterSettings& filterSettings,
                                             const std::vector<InspectorRow>& displayed,
                                             const std::set<std::string>& selectedIDs,
                                             std::function<void(double)> openViewerAt);

// The live card's window length: never past the recording's end, never below 0.
double liveSpectrumDuration(double currentTime, double windowDuration, double viewableEnd);
// The red line of the annotation list: the window centre, never past the recording's end.
double windowCentre(double currentTime, double windowDuration, double viewableEnd);

}  // namespace nevo::panels
