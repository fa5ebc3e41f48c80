/*
 * Holds the viewer's rules for its sheets: their sizes, whether the electrode map is a sheet or a
 * panel, and the channels and traces they receive. A range chosen in the trace area passes through
 * routeRangeAction, which stores it in ViewerRangeSheets and names the sheet to open. Once that
 * sheet closes, rangeSheetClosed has to be called with the same state, or the old range would
 * still be there at the next opening.
 */
#include "viewer/panels/ViewerSheets.h"

#include "analysis/AnalysisDataSources.h"
#include "library/LibraryPage.h"

namespace nevo::panels {

using kit::MacSheetSize;
using kit::MacSheetSizeClass;

MacSheetSize viewerChannelsSheetSize(const Recording& recording) {
    const auto n = static_cast<std::int64_t>(library::signalChannels(recording).size());
    return MacSheetSize::customSize(620, library::channelsSheetHeight(n));
}

MacSheetSize viewerSheetSize(ViewerSheet sheet, const Recording& recording, bool inWorkspaceTab) {
    // There is no default case, so a compiler can warn when a new sheet is missing here. The
    // return after the switch covers a value outside the enum.
    switch (sheet) {
        case ViewerSheet::channels:
            return viewerChannelsSheetSize(recording);
        case ViewerSheet::montage:
        case ViewerSheet::review:
            return MacSheetSize::of(MacSheetSizeClass::regular);
        case ViewerSheet::electrodeMap:
            return MacSheetSize::of(inWorkspaceTab ? MacSheetSizeClass::dialog : MacSheetSizeClass::large);
        case ViewerSheet::filters:
        case ViewerSheet::metadata:
        case ViewerSheet::annotationEditor:
            return MacSheetSize::of(MacSheetSizeClass::small);
        case ViewerSheet::prepareSignal:
        case ViewerSheet::spectrum:
        case ViewerSheet::analysisModule:
        case ViewerSheet::analysisPage:
            return MacSheetSize::of(MacSheetSizeClass::page);
        case ViewerSheet::segmentExport:
        case ViewerSheet::exportCurrentView:
        case ViewerSheet::saveWindow:
        case ViewerSheet::excludedWindows:
            return MacSheetSize::of(MacSheetSizeClass::large);
    }
    return MacSheetSize::of(MacSheetSizeClass::regular);
}

// Outside a workspace tab, a width of 699 gives a sheet and 700 a panel.
bool electrodeMapAsPanel(bool inWorkspaceTab, double viewerWidth) {
    return !inWorkspaceTab && (viewerWidth == 0 || viewerWidth >= 700);
}

// Negates electrodeMapAsPanel, so the map is never due as a sheet and as a panel at once.
bool electrodeMapSheetShown(bool showElectrodeMap, bool inWorkspaceTab, double viewerWidth) {
    return showElectrodeMap && !electrodeMapAsPanel(inWorkspaceTab, viewerWidth);
}

bool tabFitsInspector(double tabWidth) {
    return tabWidth == 0 || tabWidth >= viewerInspectorMinimumTabWidth;
}

// Reacts to the crossing, not to the width itself: with a minimum of 940, going from 900 to 1000
// counts, but 1000 to 1100 does not. An old width of 0 already counts as fitting, so the first
// real measurement moves nothing.
bool electrodeMapMovesToInspector(double oldTabWidth, double newTabWidth, bool inWorkspaceTab,
                                  bool showElectrodeMap, bool hasInspectorBinding) {
    const bool turnsTrue = !tabFitsInspector(oldTabWidth) && tabFitsInspector(newTabWidth);
    return turnsTrue && inWorkspaceTab && showElectrodeMap && hasInspectorBinding;
}

// Unlike inspectorInitialChannels, this applies no analysable filter, so every chosen row's
// channel is kept.
std::vector<std::int64_t> savedWindowChannelIndexes(const std::vector<InspectorRow>& displayed,
                                                    const std::set<std::string>& selectedIDs) {
    std::vector<std::int64_t> out = selectedChannelList(displayed, selectedIDs);
    if (!out.empty()) return out;
    for (const auto& row : displayed) out.push_back(row.channelIndex);
    return out;
}

// The indexes are positions in `loaded`, not channel indexes. Positions past its end are skipped:
// with four traces, {2, 0, 7} gives the third and then the first, so the result can be shorter
// than the index list.
std::vector<SignalTrace> exportContextTraces(const std::vector<SignalTrace>& loaded,
                                             const std::vector<std::size_t>& displayedIndexes) {
    std::vector<SignalTrace> out;
    out.reserve(displayedIndexes.size());
    for (std::size_t i : displayedIndexes) {
        if (i < loaded.size()) out.push_back(loaded[i]);
    }
    return out;
}

std::vector<std::int64_t> analysisInitialChannels(const std::vector<std::int64_t>& requested,
                                                  const std::vector<InspectorRow>& displayed,
                                                  const Recording& recording) {
    // A request whose channels all fail the filter gives an empty list; it does not fall back to
    // the displayed rows.
    if (!requested.empty()) return analyzableChannelIndexes(requested, recording);
    std::vector<std::int64_t> all;
    for (const auto& row : displayed) all.push_back(row.channelIndex);
    return analyzableChannelIndexes(all, recording);
}

// ---- ranges chosen in the trace area ------------------------------------------------------

ViewerSheet routeRangeAction(ViewerRangeSheets& state, const ViewerRangeActionEffect& effect,
                             const std::vector<std::int64_t>& selectedChannelIndexes, bool opensModulePages) {
    using Case = CaliperRangeAction::Case;
    const ViewerRangeOverride range{effect.start, effect.duration};
    switch (effect.action.kind) {
        // Leaves the state untouched; the editor's range has to come from the effect itself.
        case Case::annotate:
            return ViewerSheet::annotationEditor;
        case Case::exportSegment:
            // Segment export has its own field, so it neither reads nor replaces the override the
            // other sheets use.
            state.segmentExportRange = range;
            return ViewerSheet::segmentExport;
        case Case::saveWindow:
            state.rangeOverride = range;
            return ViewerSheet::saveWindow;
        case Case::exclude:
            state.rangeOverride = range;
            return ViewerSheet::excludedWindows;
        case Case::analyse:
            // Stored for both routes, before they part. An empty list is kept as it is and stands
            // for the displayed rows.
            state.selectedAnalysisInitialChannelIndexes = selectedChannelIndexes;
            if (opensModulePages) {
                // Clears an override left by an earlier action too, so the sheets go back to the
                // viewer window. The page's range must therefore come from the effect, not from
                // this state.
                state.rangeOverride.reset();
                return ViewerSheet::analysisPage;
            }
            state.rangeOverride = range;
            state.selectedAnalysisModule = effect.action.module;
            return ViewerSheet::analysisModule;
    }
    return ViewerSheet::annotationEditor;
}

// Each sheet clears only what routeRangeAction set for it, so closing one leaves a range meant for
// another in place.
void rangeSheetClosed(ViewerRangeSheets& state, ViewerSheet sheet) {
    switch (sheet) {
        case ViewerSheet::analysisModule:
            state.selectedAnalysisModule.reset();
            state.selectedAnalysisInitialChannelIndexes.clear();
            state.rangeOverride.reset();
            break;
        case ViewerSheet::saveWindow:
        case ViewerSheet::excludedWindows:
            state.rangeOverride.reset();
            break;
        case ViewerSheet::segmentExport:
            state.segmentExportRange.reset();
            break;
        // The remaining sheets own no range state. This includes `analysisPage`, so its starting
        // channels stay until the next analysis replaces them or a module sheet closes.
        default:
            break;
    }
}

}  // namespace nevo::panels
