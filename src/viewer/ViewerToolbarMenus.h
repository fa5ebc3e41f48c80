#pragma once

// The toolbar's menus and launches without Qt: the recording tool buttons, the Analyze menu, the
// More menu's sections, the compare entries, the raw/cleaned switch's values, the Prepare Signal
// and power spectrum launches, the selected rows viewer's texts, and the choice among the wide
// toolbar's layouts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Uuid.h"
#include "model/research/AnalysisLaunchContext.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"

namespace nevo {

struct ViewerToolbarButton {
    std::string_view systemImage;
    std::string_view help;
    std::string_view accessibilityLabel;
    std::string_view identifier;
    bool showsDivider = false;

    bool operator==(const ViewerToolbarButton&) const = default;
};

// Preprocess Signal, Excluded Windows, Recording Details.
std::vector<ViewerToolbarButton> viewerRecordingToolButtons();

// ---- Analyze menu -------------------------------------------------------------------------

struct ViewerAnalyzeEntry {
    ResearchAnalysisKind module = ResearchAnalysisKind::powerSpectrum;
    std::string_view title;
    std::string_view systemImage;
    std::string_view identifier;
    std::string accessibilityHint;  // "Open Power Spectral Analysis for selected channels and ..."

    bool operator==(const ViewerAnalyzeEntry&) const = default;
};

// Power Spectrum, Time-Domain Metrics, Band Power Timeline, Time-Frequency, Recording Overview;
// the menu then shows a divider and "Preprocess Signal…".
std::vector<ViewerAnalyzeEntry> viewerAnalyzeEntries();
// "Analyse the selected rows" with a selection, else "Analyse the rows on screen".
std::string_view viewerAnalyzeHelp(bool hasSelectedRows);

// ---- compare ------------------------------------------------------------------------------

// Whether the viewer offers a comparison at all: a workspace tab with the workspace's actions
// that is no comparison side and shows every row.
bool viewerOffersCompare(bool isWorkspaceTab, bool hasWorkspaceActions, bool hasComparePane,
                         bool hasRowFilter);

struct ViewerCompareEntry {
    Uuid recordingID;
    std::string title;

    bool operator==(const ViewerCompareEntry&) const = default;
};

// "Compare Side by Side with": up to 15 other recordings, newest import first, then "This
// Recording, at Another Time" with the current recording's own id.
std::vector<ViewerCompareEntry> viewerCompareEntries(const std::vector<Recording>& library,
                                                     const Uuid& currentRecordingID);

// ---- More menu ----------------------------------------------------------------------------

enum class ViewerMoreAction {
    togglePolarity,
    showChannels,
    showMontage,
    showFilters,
    rowsAndZoom,  // the submenu
    pagingSpeed,  // the picker
    showAnnotations,
    newAnnotation,
    toggleDrawing,
    toggleElectrodeMap,
    toggleReferenceRuler,
    toggleCaliper,
    openPrepareSignal,
    showExcludedWindows,
    showSaveWindow,
    showMetadata,
    compare,  // the submenu
    print,
    showShortcuts,
};

struct ViewerMoreEntry {
    ViewerMoreAction action;
    int section = 0;  // sections are divided
    std::string title;
    std::string_view systemImage;

    bool operator==(const ViewerMoreEntry&) const = default;
};

struct ViewerMoreMenuState {
    std::string polarityRawValue = "negativeUp";
    bool isDrawing = false;
    bool showElectrodeMap = false;
    bool isReferenceRulerVisible = false;
    bool isCaliperVisible = false;
    bool offersCompare = false;        // viewerOffersCompare
    bool hasWorkspaceActions = false;  // Keyboard Shortcuts…
};

std::vector<ViewerMoreEntry> viewerMoreMenuEntries(const ViewerMoreMenuState& state);

// ---- data source --------------------------------------------------------------------------

// What the raw/cleaned switch is given for a shown preprocessing run.
struct ViewerCleanedControlsValues {
    std::optional<std::int64_t> removedCount;  // components removed; none without an ICA removal
    bool isTight = false;
    std::string help;

    bool operator==(const ViewerCleanedControlsValues&) const = default;
};

ViewerCleanedControlsValues viewerCleanedControlsValues(const PreprocessingRun& run, bool isTight,
                                                        std::string help);

// The shown run: the session's run, else the viewer's own input; none when the library has no
// run of that id (the montage button shows then).
std::optional<PreprocessingRun> viewerActiveCleanedRun(const std::vector<PreprocessingRun>& runs,
                                                       const std::optional<Uuid>& sessionRunID,
                                                       const std::optional<Uuid>& viewerRunID);

// The data source an analysis launched from the viewer names: the shown run's id (upper case),
// or "raw" when the viewer shows the raw recording.
std::string viewerLaunchDataSourceID(const std::optional<PreprocessingRun>& activeRun);
// The label for that source: "Raw" or the run's name.
std::string viewerLaunchDataSourceLabel(const std::optional<PreprocessingRun>& activeRun);

// The power spectrum of the rows on screen: the given channels when not empty, else every
// displayed row's channel, narrowed to those analyses can use; scope the current window.
AnalysisLaunchContext viewerSpectrumLaunchContext(
    const Recording& recording, double currentTime, double windowDuration,
    const FilterSettings& filterSettings, const std::optional<std::vector<std::int64_t>>& channelIndexes,
    const std::vector<std::int64_t>& displayedChannelIndexes, const std::string& dataSourceID);

// ---- selected rows viewer -----------------------------------------------------------------

// "50 uV" ... "10 mV", plain, whatever auto-fit says.
std::string_view selectedRowsScaleLabel(std::string_view storedScaleRawValue);
inline constexpr double selectedRowsRowHeight = 88;

// ---- wide toolbar layouts -----------------------------------------------------------------

inline constexpr std::size_t viewerToolbarLayoutCount = 6;
// The first of the six layouts (widest first) whose width fits; the wrapping layout, the last,
// always fits.
std::size_t viewerToolbarLayoutIndex(const std::vector<double>& layoutWidths, double availableWidth);

// ---- compact toolbar strip ----------------------------------------------------------------

// Outside workspace tabs the toolbar controls sit in a strip that scrolls sideways; it returns to
// its start (its first control, "ViewerToolbarStart", at the leading edge) when it appears, when
// its geometry changes and when the loaded traces go from none to some. Each call says whether
// the strip scrolls back now.
class ViewerToolbarStripReturns {
public:
    // The strip's width and its leading and trailing safe-area insets; a change of any of them
    // (the first report included) returns.
    bool geometryChanged(double width, double leadingInset, double trailingInset);
    // Whether the viewer has loaded traces now: only the change from none to some returns.
    bool tracesChanged(bool hasTraces);
    // The strip appeared.
    bool appeared() { return true; }

private:
    std::optional<std::vector<double>> geometry_;
    bool hadTraces_ = false;
};

}  // namespace nevo
