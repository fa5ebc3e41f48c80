/*
 * Builds the contents of the viewer toolbar's buttons and menus and the context an analysis is
 * launched with. The menu functions turn the recording library and the viewer's flags into ordered
 * entries. For a launch, the active cleaned run is looked up first, its identifier or "raw" names
 * the data source, and the context then joins that with the visible window, the filter and the
 * channels. Apart from the strip's change detector at the end, which remembers its last inputs,
 * the functions depend only on what they are passed.
 */
#include "viewer/ViewerToolbarMenus.h"

#include "analysis/AnalysisDataSources.h"
#include "model/quality/ChannelReviews.h"
#include "model/viewer/ViewerRecords.h"
#include "viewer/ViewerDisplayMenus.h"
#include "workspace/WorkspacePages.h"
#include "workspace/WorkspaceShellMenus.h"

namespace nevo {

std::vector<ViewerToolbarButton> viewerRecordingToolButtons() {
    return {
        {"waveform.path.badge.plus", "Preprocess Signal", "Preprocess Signal",
         "ViewerPreparePreprocessButton", true},
        {"nosign", "Excluded Windows", "Excluded Windows", "ViewerExcludedWindowsButton", true},
        {"list.bullet.rectangle", "Recording Details (Ctrl+I)", "Recording Details", "ViewerMetadataButton",
         false},
    };
}

std::vector<ViewerAnalyzeEntry> viewerAnalyzeEntries() {
    struct Row {
        ResearchAnalysisKind module;
        std::string_view title;
        std::string_view symbol;
        std::string_view name;
        std::string_view identifier;
    };
    // The title is the entry's own text, while the longer name goes only into the help: "Power
    // Spectrum" gets "Open Power Spectral Analysis for selected channels and the current visible
    // window". The order here is the order of the returned entries.
    static constexpr Row rows[] = {
        {ResearchAnalysisKind::powerSpectrum, "Power Spectrum", "chart.xyaxis.line",
         "Power Spectral Analysis", "ViewerAnalyzeSpectrum"},
        {ResearchAnalysisKind::timeDomain, "Time-Domain Metrics", "waveform.path",
         "Time-Domain Signal Metrics", "ViewerAnalyzeTimeDomain"},
        {ResearchAnalysisKind::bandPowerTimeline, "Band Power Timeline", "chart.line.uptrend.xyaxis",
         "Band Power Timeline", "ViewerAnalyzeBandPowerTimeline"},
        {ResearchAnalysisKind::timeFrequency, "Time-Frequency", "square.grid.3x3", "Time-Frequency Analysis",
         "ViewerAnalyzeTimeFrequency"},
        {ResearchAnalysisKind::recordingOverview, "Recording Overview", "square.grid.4x3.fill",
         "Recording Overview", "ViewerAnalyzeRecordingOverview"},
    };
    std::vector<ViewerAnalyzeEntry> entries;
    for (const auto& row : rows)
        entries.push_back(
            {row.module, row.title, row.symbol, row.identifier,
             "Open " + std::string(row.name) + " for selected channels and the current visible window"});
    return entries;
}

std::string_view viewerAnalyzeHelp(bool hasSelectedRows) {
    return hasSelectedRows ? "Analyse the selected rows" : "Analyse the rows on screen";
}

bool viewerOffersCompare(bool isWorkspaceTab, bool hasWorkspaceActions, bool hasComparePane,
                         bool hasRowFilter) {
    // All four conditions have to hold: a row filter or an already open compare pane is enough to
    // withdraw the offer.
    return isWorkspaceTab && hasWorkspaceActions && !hasComparePane && !hasRowFilter;
}

std::vector<ViewerCompareEntry> viewerCompareEntries(const std::vector<Recording>& library,
                                                     const Uuid& currentRecordingID) {
    std::vector<ViewerCompareEntry> entries;
    for (const auto& recording : workspace::compareMenuRecordings(library, currentRecordingID))
        entries.push_back({recording.id, recording.displayName});
    // The last entry carries the current recording's own identifier, so choosing it compares the
    // recording with itself. It is added unconditionally, which keeps the list from ever being
    // empty.
    entries.push_back({currentRecordingID, "This Recording, at Another Time"});
    return entries;
}

std::vector<ViewerMoreEntry> viewerMoreMenuEntries(const ViewerMoreMenuState& state) {
    using A = ViewerMoreAction;
    // The number in each entry is its group, and groups never decrease down the list. The
    // conditional entries are appended in group order below, so a new entry has to go where its
    // group belongs. Without the compare entry the groups simply go from 4 to 6. The show and hide
    // titles name what choosing the entry will do, not the present state.
    std::vector<ViewerMoreEntry> entries{
        {A::togglePolarity, 1, "Polarity: " + std::string(viewerPolarityText(state.polarityRawValue)),
         "arrow.up.arrow.down"},
        {A::showChannels, 1, "Channels\u2026", "checklist"},
        {A::showMontage, 1, "Montage\u2026", "slider.horizontal.3"},
        {A::showFilters, 1, "Filter\u2026", "camera.filters"},
        {A::rowsAndZoom, 2, "Rows and Zoom", "plus.magnifyingglass"},
        {A::pagingSpeed, 2, "Automatic Paging Speed", {}},
        {A::showAnnotations, 3, "Annotations", "tag"},
        {A::newAnnotation, 3, "New Annotation at the Red Line\u2026", "plus"},
        {A::toggleDrawing, 3, state.isDrawing ? "Stop Drawing" : "Draw on the Traces", "pencil.tip"},
        {A::toggleElectrodeMap, 3, state.showElectrodeMap ? "Hide Electrode Map" : "Show Electrode Map",
         "circle.grid.cross"},
        {A::toggleReferenceRuler, 3,
         state.isReferenceRulerVisible ? "Hide Reference Ruler" : "Show Reference Ruler", "ruler"},
        {A::toggleCaliper, 3, state.isCaliperVisible ? "Hide Two-Point Caliper" : "Show Two-Point Caliper",
         "arrow.left.and.right"},
        {A::openPrepareSignal, 4, "Preprocess Signal\u2026", "waveform.path.badge.plus"},
        {A::showExcludedWindows, 4, "Excluded Windows\u2026", "nosign"},
        {A::showSaveWindow, 4, "Save Current Window\u2026", "selection.pin.in.out"},
        {A::showMetadata, 4, "Recording Details\u2026", "list.bullet.rectangle"},
    };
    if (state.offersCompare)
        entries.push_back({A::compare, 5, "Compare Side by Side", "rectangle.split.2x1"});
    entries.push_back({A::print, 6, "Print\u2026", "printer"});
    if (state.hasWorkspaceActions)
        entries.push_back({A::showShortcuts, 7, "Keyboard Shortcuts\u2026", "keyboard"});
    return entries;
}

ViewerCleanedControlsValues viewerCleanedControlsValues(const PreprocessingRun& run, bool isTight,
                                                        std::string help) {
    ViewerCleanedControlsValues values;
    // A run without an ICA removal leaves the count at its default, which keeps it distinct from a
    // step that ran and removed a given number of components.
    if (run.icaRemoval) values.removedCount = static_cast<std::int64_t>(run.icaRemoval->removed.size());
    values.isTight = isTight;
    values.help = std::move(help);
    return values;
}

std::optional<PreprocessingRun> viewerActiveCleanedRun(const std::vector<PreprocessingRun>& runs,
                                                       const std::optional<Uuid>& sessionRunID,
                                                       const std::optional<Uuid>& viewerRunID) {
    // The session's run takes precedence over the viewer's. There is no second try: when the
    // session names a run that is not in the list, the result is none even if the viewer's own run
    // is there.
    const auto& wanted = sessionRunID ? sessionRunID : viewerRunID;
    if (!wanted) return std::nullopt;
    for (const auto& run : runs)
        if (run.id == *wanted) return run;
    return std::nullopt;
}

std::string viewerLaunchDataSourceID(const std::optional<PreprocessingRun>& activeRun) {
    // The identifier and the label below have to be asked with the same run, or the name shown
    // would not match the data source used.
    return activeRun ? activeRun->id.text() : std::string("raw");
}

std::string viewerLaunchDataSourceLabel(const std::optional<PreprocessingRun>& activeRun) {
    return activeRun ? activeRun->name : std::string("Raw");
}

AnalysisLaunchContext viewerSpectrumLaunchContext(
    const Recording& recording, double currentTime, double windowDuration,
    const FilterSettings& filterSettings, const std::optional<std::vector<std::int64_t>>& channelIndexes,
    const std::vector<std::int64_t>& displayedChannelIndexes, const std::string& dataSourceID) {
    AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = AnalysisLaunchOrigin::viewer;
    context.visibleStart = currentTime;
    context.visibleDuration = windowDuration;
    context.filterSettings = filterSettings;
    // A missing list and an empty one both fall back to the displayed channels, so an explicit
    // choice counts only when it names at least one channel. With channels 3 and 5 displayed and
    // an empty choice, 3 and 5 go on to the analyzable check, which is applied to either list.
    const auto& rows = channelIndexes && !channelIndexes->empty() ? *channelIndexes : displayedChannelIndexes;
    context.initialChannelIndexes = analyzableChannelIndexes(rows, recording);
    context.scopeKind = ResearchScopeKind::currentViewerWindow;
    context.initialDataSourceID = dataSourceID;
    return context;
}

std::string_view selectedRowsScaleLabel(std::string_view storedScaleRawValue) {
    // The stored text is turned into a scale before it is labelled, so the label comes from the
    // scale and not from the raw text.
    return label(storedAmplitudeScale(storedScaleRawValue));
}

std::size_t viewerToolbarLayoutIndex(const std::vector<double>& layoutWidths, double availableWidth) {
    // Takes the first layout whose width fits, an exact fit included, so the widths have to be
    // ordered from the most to the least preferred layout. The last layout is the fallback and its
    // width is never tested; it is also the answer when too few widths are given. With at least
    // three layouts and widths 900 and 700, 750 available gives index 1 and 600 gives the last.
    for (std::size_t i = 0; i + 1 < viewerToolbarLayoutCount && i < layoutWidths.size(); ++i)
        if (layoutWidths[i] <= availableWidth) return i;
    return viewerToolbarLayoutCount - 1;
}

bool ViewerToolbarStripReturns::geometryChanged(double width, double leadingInset, double trailingInset) {
    std::vector<double> next{width, leadingInset, trailingInset};
    // The comparison is exact, so the smallest difference in any of the three values counts as a
    // change. The new values are stored before returning, so asking again with the same ones
    // answers false.
    if (geometry_ == next) return false;
    geometry_ = std::move(next);
    return true;
}

bool ViewerToolbarStripReturns::tracesChanged(bool hasTraces) {
    // Has to be worked out before the flag is overwritten, since it compares the new state with
    // the previous one. Only the step from no traces to traces answers true: the calls false,
    // true, true, false, true answer true at the second and the fifth.
    const bool returns = hasTraces && !hadTraces_;
    hadTraces_ = hasTraces;
    return returns;
}

}  // namespace nevo
