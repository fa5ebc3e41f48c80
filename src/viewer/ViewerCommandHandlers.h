#pragma once

// What the viewer's commands do, without Qt: paging and steps, window-length and amplitude steps,
// the jump of the go-to panel and of the annotation neighbours, keyboard row scrolling, zoom to
// area's arming, the electrode map's and the annotation list's placement, and the actions the
// caliper hands over for a measured range. Each function computes the change; the view-model
// applies it to the viewer's state.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/viewer/ViewerRecords.h"

namespace nevo {

// ---- window navigation --------------------------------------------------------------------

// The step of Step Back and Step Forward: a tenth of the window, at least 0.1 s.
double viewerStepSeconds(double windowDuration);
// The red line: the window's middle, never after the recording's end.
double viewerRedLineTime(double currentTime, double windowDuration, double recordingEnd);

enum class ViewerWindowLengthCommand { zoomIn, zoomOut, resetZoom };
// The window length after Zoom In (the next shorter step), Zoom Out (the next longer step) or
// the 10 Second Window; none when it equals the current length (nothing changes then).
std::optional<double> viewerWindowLengthAfter(ViewerWindowLengthCommand command, double windowDuration);

// Larger Traces moves one scale towards 50 µV, Smaller Traces one towards 10 mV, over the
// selectable scales (200 µV is read but not among them: from it nothing moves). The new raw
// text, or none when nothing changes.
std::optional<std::string> viewerAmplitudeStep(std::string_view storedRawValue, bool larger);

// ---- jumps --------------------------------------------------------------------------------

// The annotations the go-to panel lists: the recording's file annotations then its local notes,
// by onset (equal onsets keep that order).
struct ViewerJumpAnnotation {
    Uuid id;
    double onsetSeconds = 0;

    bool operator==(const ViewerJumpAnnotation&) const = default;
};

struct ViewerJump {
    double requestedStart = 0;      // before the viewer's clamping: the time centred
    std::vector<Uuid> revealedIDs;  // the annotations at the time (within 1e-6 s)

    bool operator==(const ViewerJump&) const = default;
};

// The jump to time `t` of the go-to panel (which then closes).
ViewerJump viewerJump(double t, double windowDuration, const std::vector<ViewerJumpAnnotation>& annotations);

// Next or Previous Annotation: the neighbouring onset more than 0.05 s from the red line, among
// the onsets not after the recording's end; none when there is none.
std::optional<double> viewerNeighbouringAnnotation(const std::vector<ViewerJumpAnnotation>& annotations,
                                                   bool forward, double currentTime, double windowDuration,
                                                   double recordingEnd);

// ---- rows ---------------------------------------------------------------------------------

// Keyboard row scrolling: the row position after a step of `step` rows, held to the displayed
// rows; none without rows.
std::optional<std::int64_t> viewerKeyboardRowAfter(std::int64_t keyboardRowIndex, std::int64_t step,
                                                   std::int64_t rowCount);

// Arming zoom to area ends the modes that would take the drag.
struct ViewerZoomAreaToggle {
    bool isZoomAreaArmed = false;
    bool switchDrawingOff = false;  // through the viewer's drawing toggle
    bool endAnnotating = false;     // annotation mode off, the quick draft dropped, hover cleared

    bool operator==(const ViewerZoomAreaToggle&) const = default;
};
ViewerZoomAreaToggle viewerToggleZoomArea(bool isZoomAreaArmed, bool isDrawing);

// The analysis entries of the Viewer menu, by position 0 ... 3; none for any other position.
std::optional<ResearchAnalysisKind> viewerMenuAnalysisModule(std::int64_t position);

// ---- inspector, electrode map, annotation list ---------------------------------------------

enum class ViewerInspectorTab { recording, analysis, annotations, electrodes };

NEVO_ENUM_TEXTS(ViewerInspectorTab, {ViewerInspectorTab::recording, "Recording"},
                {ViewerInspectorTab::analysis, "Analysis"}, {ViewerInspectorTab::annotations, "Annotations"},
                {ViewerInspectorTab::electrodes, "Electrodes"});

// The window measures a tab of 940 points or more wide (0 until measured) as wide enough for the
// inspector.
inline constexpr double viewerInspectorMinimumTabWidth = 940;

struct ViewerInspectorState {
    bool isWorkspaceTab = false;
    std::optional<bool> inspectorVisible;  // none: no inspector binding
    double tabWidth = 0;
    ViewerInspectorTab inspectorTab = ViewerInspectorTab::recording;
    ViewerInspectorTab inspectorTabBeforeElectrodes = ViewerInspectorTab::analysis;
    bool inspectorWasHiddenForElectrodes = false;
    bool showElectrodeMap = false;

    bool operator==(const ViewerInspectorState&) const = default;

    // A workspace tab with a visible inspector that has room.
    bool inspectorShowing() const;
    // The inspector's Electrodes tab in a wide tab, else the map flag.
    bool isElectrodeMapShown() const;
};

// The electrode map button: in a tab whose inspector has room (shown or not) it switches the
// inspector's Electrodes tab, remembering the tab before and whether it hid the inspector;
// elsewhere it flips the map flag.
void viewerToggleElectrodeMap(ViewerInspectorState& state);

// Outside a workspace tab the map fits beside the traces from 700 points (or unmeasured, 0).
bool viewerElectrodeMapFitsBeside(bool isWorkspaceTab, double viewerWidth);

// "Annotations": true when it switched the inspector to its Annotations tab (showing it), false
// when the viewer should present the annotation list on its own.
bool viewerOpenAnnotationsInInspector(ViewerInspectorState& state);

// ---- caliper range actions ----------------------------------------------------------------

struct CaliperRangeAction {
    enum class Case { annotate, analyse, exportSegment, saveWindow, exclude };
    Case kind = Case::annotate;
    ResearchAnalysisKind module = ResearchAnalysisKind::powerSpectrum;  // only for `analyse`

    bool operator==(const CaliperRangeAction& other) const {
        return kind == other.kind && (kind != Case::analyse || module == other.module);
    }
    // The case's position in declaration order, then for `analyse` the module's raw text.
    std::size_t hash() const;
};

// What the viewer does with a measured range a ... b.
struct ViewerRangeActionEffect {
    CaliperRangeAction action;
    double start = 0;        // a (bounded to the recording for an annotation)
    double duration = 0;     // b - a
    double redLineTime = 0;  // the annotation editor's red line: a
    double maxTime = 0;      // the recording's end, for the annotation editor

    bool operator==(const ViewerRangeActionEffect&) const = default;
};

// None for a range of no length (or times that are not finite).
std::optional<ViewerRangeActionEffect> viewerRangeAction(const CaliperRangeAction& action, double a, double b,
                                                         double recordingEnd);

// ---- printing -----------------------------------------------------------------------------

// "EEG Nevoscan | Name", or "EEG Nevoscan" for a blank name.
std::string viewerPrintJobName(std::string_view displayName);

}  // namespace nevo
