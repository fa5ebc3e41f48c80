/*
 * Supplies the inspector's analysis page with its texts, its module rows and the context a module
 * starts from. The channel choice runs in steps: selectedChannelList picks the selected rows on
 * screen, inspectorInitialChannels widens an empty pick to the displayed rows and filters it, and
 * inspectorLaunchContext stores the result with the viewer's window and filter. The functions keep
 * no state of their own beyond the module table, which is built once.
 */
#include "viewer/panels/ViewerInspector.h"

#include <algorithm>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"

namespace nevo::panels {

// The texts name what a press will do, not the present state: a wide inspector offers "Narrow
// Inspector".
InspectorWidthToggle inspectorWidthToggle(bool wide) {
    if (wide) return {"arrow.down.right.and.arrow.up.left", "Narrow Inspector", "Narrow inspector"};
    return {"arrow.up.left.and.arrow.down.right", "Wide Inspector", "Wide inspector"};
}

// Zero gives no trailing count, 1 gives "1 row" and 12 gives "12 rows".
AnalysisHeading analysisHeading(std::size_t n) {
    if (n == 0)
        return {
            "Run on the Rows on Screen", std::nullopt,
            "Select rows by their channel names to analyse only those. Each module opens here, beside the "
            "traces, for the window on screen."};
    return {"Run on Selected Channels",
            n == 1 ? std::string("1 row") : numbers::integer(static_cast<std::int64_t>(n)) + " rows",
            "Each module opens here, beside the traces, for the selected rows and the window on screen."};
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The order of the entries is the order of the rows.
const std::vector<InspectorModuleRow>& inspectorModuleRows() {
    static const std::vector<InspectorModuleRow> rows = [] {
        struct Entry {
            ResearchAnalysisKind module;
            const char* title;
            const char* icon;
        };
        const Entry entries[] = {
            {ResearchAnalysisKind::powerSpectrum, "Power Spectrum", "chart.xyaxis.line"},
            {ResearchAnalysisKind::spectrogram, "Spectrogram", "rectangle.split.3x3"},
            {ResearchAnalysisKind::bandPowerTimeline, "Band Power Timeline", "chart.line.uptrend.xyaxis"},
            {ResearchAnalysisKind::recordingOverview, "Recording Overview", "square.grid.2x2"},
            {ResearchAnalysisKind::timeDomain, "Time-Domain Metrics", "waveform.path.ecg"},
            {ResearchAnalysisKind::timeFrequency, "Time-Frequency", "square.grid.3x3"},
            {ResearchAnalysisKind::regionalBandPower, "Regional Band Power", "chart.bar"},
            {ResearchAnalysisKind::aperiodicSpectralSlope, "Aperiodic Spectral Slope", "line.diagonal"},
        };
        std::vector<InspectorModuleRow> out;
        // The identifier is built from the enum's raw value, so editing a title in the table
        // doesn't change it.
        for (const auto& e : entries)
            out.push_back(
                {e.module, e.title, e.icon, "ViewerInspectorModule-" + std::string(enums::toRaw(e.module))});
        return out;
    }();
    return rows;
}

// Walks the displayed rows rather than the id set: this gives display order and drops selected ids
// that are off screen. Two selected rows on the same channel list it twice.
std::vector<std::int64_t> selectedChannelList(const std::vector<InspectorRow>& displayed,
                                              const std::set<std::string>& selectedIDs) {
    std::vector<std::int64_t> out;
    for (const auto& row : displayed) {
        if (selectedIDs.count(row.id) != 0) out.push_back(row.channelIndex);
    }
    return out;
}

std::vector<std::int64_t> inspectorInitialChannels(const std::vector<InspectorRow>& displayed,
                                                   const std::set<std::string>& selectedIDs,
                                                   const Recording& recording) {
    std::vector<std::int64_t> channels = selectedChannelList(displayed, selectedIDs);
    // Also taken when the selected rows are all off screen. The test comes before the analysable
    // filter, so a selection of only unanalysable channels is not widened to the other rows.
    if (channels.empty()) {
        for (const auto& row : displayed) channels.push_back(row.channelIndex);
    }
    return analyzableChannelIndexes(channels, recording);
}

AnalysisLaunchContext inspectorLaunchContext(ResearchAnalysisKind module, const Recording& recording,
                                             double currentTime, double windowDuration,
                                             const FilterSettings& filterSettings,
                                             const std::vector<InspectorRow>& displayed,
                                             const std::set<std::string>& selectedIDs,
                                             std::function<void(double)> openViewerAt) {
    AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = AnalysisLaunchOrigin::viewer;
    context.visibleStart = currentTime;
    context.visibleDuration = windowDuration;
    context.filterSettings = filterSettings;
    context.initialChannelIndexes = inspectorInitialChannels(displayed, selectedIDs, recording);
    context.scopeKind = ResearchScopeKind::currentViewerWindow;
    context.initialDataSourceID = "raw";
    // For other modules the callback stays empty, and calling an empty std::function throws, so a
    // page must test it first.
    if (module == ResearchAnalysisKind::recordingOverview) context.openViewerAt = std::move(openViewerAt);
    return context;
}

// A 10 s window at 95 s of a 100 s recording gives 5 s. From 100 s on, the inner max holds the
// remainder at 0 instead of letting it go negative.
double liveSpectrumDuration(double currentTime, double windowDuration, double viewableEnd) {
    return std::min(windowDuration, std::max(0.0, viewableEnd - currentTime));
}

// Uses half the full window, even where the recording ends inside it: a 10 s window at 97 s of 100
// s has its centre at 102 s, which is held to 100 s.
double windowCentre(double currentTime, double windowDuration, double viewableEnd) {
    return std::min(viewableEnd, currentTime + windowDuration * 0.5);
}

}  // namespace nevo::panels
