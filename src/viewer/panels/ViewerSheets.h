#pragma once

// The viewer's sheets: the size each presentation is given, the channel sheet's height, where the
// electrode map shows, and the channel lists and traces the viewer hands to its sheets.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/recording/Recording.h"
#include "model/trace/SignalTrace.h"
#include "viewer/ViewerCommandHandlers.h"
#include "workspace/ViewerSession.h"
#include "viewer/panels/ViewerInspector.h"
#include "kit/KitSheetSize.h"

namespace nevo::panels {

enum class ViewerSheet {
    channels,
    montage,
    electrodeMap,
    filters,
    prepareSignal,
    spectrum,
    analysisModule,
    segmentExport,
    metadata,
    review,
    exportCurrentView,
    saveWindow,
    excludedWindows,
    annotationEditor,
    // Not a sheet: an analysis that opens as a page tab of the workspace.
    analysisPage,
};

// 620 wide; ceil(n / 5) x 37 + 236 high for n valid signal channels (at least 1), within 400...640.
kit::MacSheetSize viewerChannelsSheetSize(const Recording& recording);
kit::MacSheetSize viewerSheetSize(ViewerSheet sheet, const Recording& recording, bool inWorkspaceTab);

// The map floats as the viewer's own panel outside a workspace tab when the width is unknown (0)
// or at least 700 points; otherwise it is a sheet.
bool electrodeMapAsPanel(bool inWorkspaceTab, double viewerWidth);
bool electrodeMapSheetShown(bool showElectrodeMap, bool inWorkspaceTab, double viewerWidth);
// The inspector fits beside the traces: the tab width unknown (0) or at least 940 points.
bool tabFitsInspector(double tabWidth);
// Whether a change of the tab width moves a requested electrode map from its sheet into the
// inspector's electrodes tab: only when the tab starts to fit the inspector.
bool electrodeMapMovesToInspector(double oldTabWidth, double newTabWidth, bool inWorkspaceTab,
                                  bool showElectrodeMap, bool hasInspectorBinding);

// The channels Save Window proposes: the selected displayed rows, else every displayed row.
std::vector<std::int64_t> savedWindowChannelIndexes(const std::vector<InspectorRow>& displayed,
                                                    const std::set<std::string>& selectedIDs);

// The traces an export of the current view carries: the rows on screen, in display order (the
// channels loaded only to form the montage are not part of the view).
std::vector<SignalTrace> exportContextTraces(const std::vector<SignalTrace>& loaded,
                                             const std::vector<std::size_t>& displayedIndexes);

// The channels an analysis opened from the viewer starts with: the analysable channels of the
// requested list when it is not empty, else of every displayed row.
std::vector<std::int64_t> analysisInitialChannels(const std::vector<std::int64_t>& requested,
                                                  const std::vector<InspectorRow>& displayed,
                                                  const Recording& recording);

// ---- ranges chosen in the trace area (the caliper's range menu) ---------------------------

// The range state the sheets read: the range that replaces the viewer window for the analysis,
// Save Window and excluded-window sheets, the segment export's range, and the analysis module
// sheet's module with its starting channels (empty: the displayed rows).
struct ViewerRangeSheets {
    std::optional<ViewerRangeOverride> rangeOverride;
    std::optional<ViewerRangeOverride> segmentExportRange;
    std::optional<ResearchAnalysisKind> selectedAnalysisModule;
    std::vector<std::int64_t> selectedAnalysisInitialChannelIndexes;

    bool operator==(const ViewerRangeSheets&) const = default;
};

// Hands a measured range to its flow and answers the sheet that opens: the annotation editor
// (for a new note over the range, annotation_editor::newOverRange), segment export, Save Window,
// the excluded windows or the analysis module, which starts on the selected displayed channels.
// A viewer that opens module pages (a workspace tab with the window's actions) opens an analysis
// as a page tab instead (`analysisPage`): the page takes the range and the selected channels with
// it, so no module is kept and the range override is dropped once it has been handed over.
ViewerSheet routeRangeAction(ViewerRangeSheets& state, const ViewerRangeActionEffect& effect,
                             const std::vector<std::int64_t>& selectedChannelIndexes,
                             bool opensModulePages = false);
// A sheet closed: the analysis, Save Window and excluded-window sheets drop the range override,
// so the next opening from a toolbar command uses the viewer window again; the segment export
// drops its range and the analysis sheet its module.
void rangeSheetClosed(ViewerRangeSheets& state, ViewerSheet sheet);

}  // namespace nevo::panels
