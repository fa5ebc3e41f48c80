/*
 * Turns viewer commands into plain results or into edits of a state passed in, and keeps nothing
 * between calls. Where a command can have no effect, the function returns an empty optional, so
 * the caller can tell "no change" from a new value. The inspector functions instead edit a
 * ViewerInspectorState in place, and all of them go through one test of whether the inspector has
 * room. The annotation search measures from the position viewerRedLineTime gives, and the
 * amplitude step reads its stored text through storedAmplitudeScale.
 */
#include "viewer/ViewerCommandHandlers.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/Text.h"
#include "viewer/ViewerDisplayMenus.h"
#include "viewer/ViewerGoTo.h"
#include "viewer/ViewerZoom.h"

namespace nevo {

double viewerStepSeconds(double windowDuration) {
    // The floor takes over below a 1 s window: 10 s steps by 1 s, while 0.5 s steps by 0.1 s and
    // not 0.05 s.
    return std::max(windowDuration / 10.0, 0.1);
}

double viewerRedLineTime(double currentTime, double windowDuration, double recordingEnd) {
    // With a 10 s window at 95 s the middle is 100 s; a recording that ends at 98 s pulls the line
    // back to 98 s.
    const double middle = currentTime + 0.5 * windowDuration;
    return middle > recordingEnd ? recordingEnd : middle;
}

std::optional<double> viewerWindowLengthAfter(ViewerWindowLengthCommand command, double windowDuration) {
    // The reset case keeps this starting value, which is why it only breaks out of the switch.
    double length = 10;
    switch (command) {
        case ViewerWindowLengthCommand::zoomIn:
            length = nextWindowLength(ZoomDirection::shorter, windowDuration);
            break;
        case ViewerWindowLengthCommand::zoomOut:
            length = nextWindowLength(ZoomDirection::longer, windowDuration);
            break;
        case ViewerWindowLengthCommand::resetZoom:
            break;
    }
    if (length == windowDuration) return std::nullopt;
    return length;
}

std::optional<std::string> viewerAmplitudeStep(std::string_view storedRawValue, bool larger) {
    const auto current = storedAmplitudeScale(storedRawValue);
    const auto& scales = waveformAmplitudeMenuCases;
    const auto at = std::find(scales.begin(), scales.end(), current);
    if (at == scales.end()) return std::nullopt;
    const auto position = at - scales.begin();
    // Larger traces lie towards the front of the list, so this depends on the menu order of the
    // scales.
    const auto next = larger ? position - 1 : position + 1;
    // The position is signed, so a step off the front gives -1 and is caught here, before the cast
    // to an unsigned index.
    if (next < 0 || next >= static_cast<std::ptrdiff_t>(scales.size())) return std::nullopt;
    return std::string(toRaw(scales[static_cast<std::size_t>(next)]));
}

ViewerJump viewerJump(double t, double windowDuration, const std::vector<ViewerJumpAnnotation>& annotations) {
    ViewerJump jump;
    // Near the start this is negative: t = 3 with a 10 s window asks for -2.
    jump.requestedStart = t - windowDuration * 0.5;
    for (const auto& annotation : annotations)
        if (std::abs(annotation.onsetSeconds - t) < 1e-6) jump.revealedIDs.push_back(annotation.id);
    return jump;
}

std::optional<double> viewerNeighbouringAnnotation(const std::vector<ViewerJumpAnnotation>& annotations,
                                                   bool forward, double currentTime, double windowDuration,
                                                   double recordingEnd) {
    std::vector<double> onsets;
    // Onsets that are not finite are dropped before the sort, because a NaN would break the
    // ordering std::sort relies on.
    for (const auto& annotation : annotations)
        if (std::isfinite(annotation.onsetSeconds) && annotation.onsetSeconds <= recordingEnd)
            onsets.push_back(annotation.onsetSeconds);
    std::sort(onsets.begin(), onsets.end());
    return nearestAnnotationOnset(
        onsets, forward ? AnnotationSearchDirection::forward : AnnotationSearchDirection::backward,
        viewerRedLineTime(currentTime, windowDuration, recordingEnd), 0.05);
}

std::optional<std::int64_t> viewerKeyboardRowAfter(std::int64_t keyboardRowIndex, std::int64_t step,
                                                   std::int64_t rowCount) {
    if (rowCount <= 0) return std::nullopt;
    // With 20 rows, index 18 and a step of 5 give 23, held to 19. The check above keeps the upper
    // bound from falling below 0, which std::clamp requires.
    return std::clamp<std::int64_t>(keyboardRowIndex + step, 0, rowCount - 1);
}

ViewerZoomAreaToggle viewerToggleZoomArea(bool isZoomAreaArmed, bool isDrawing) {
    ViewerZoomAreaToggle toggle;
    toggle.isZoomAreaArmed = !isZoomAreaArmed;
    // Only arming ends the other modes; disarming leaves both flags false and does not bring those
    // modes back. The drawing flag copies isDrawing because it is carried out through a toggle,
    // which would otherwise switch drawing on.
    if (toggle.isZoomAreaArmed) {
        toggle.switchDrawingOff = isDrawing;
        toggle.endAnnotating = true;
    }
    return toggle;
}

std::optional<ResearchAnalysisKind> viewerMenuAnalysisModule(std::int64_t position) {
    switch (position) {
        case 0:
            return ResearchAnalysisKind::powerSpectrum;
        case 1:
            return ResearchAnalysisKind::spectrogram;
        case 2:
            return ResearchAnalysisKind::bandPowerTimeline;
        case 3:
            return ResearchAnalysisKind::recordingOverview;
        default:
            return std::nullopt;
    }
}

namespace {

// Asks only whether an inspector binding exists, not whether it is visible, so a hidden inspector
// can still have room. inspectorShowing relies on this check before it dereferences the optional.
bool inspectorHasRoom(const ViewerInspectorState& state) {
    return state.isWorkspaceTab && state.inspectorVisible.has_value() &&
           (state.tabWidth == 0 || state.tabWidth >= viewerInspectorMinimumTabWidth);
}

}  // namespace

bool ViewerInspectorState::inspectorShowing() const {
    return inspectorHasRoom(*this) && *inspectorVisible;
}

bool ViewerInspectorState::isElectrodeMapShown() const {
    // While the inspector shows, its tab alone decides and the map flag is ignored; the flag
    // counts again once the inspector is hidden or the tab becomes too narrow.
    if (inspectorShowing()) return inspectorTab == ViewerInspectorTab::electrodes;
    return showElectrodeMap;
}

void viewerToggleElectrodeMap(ViewerInspectorState& state) {
    if (!inspectorHasRoom(state)) {
        state.showElectrodeMap = !state.showElectrodeMap;
        return;
    }
    // Closing: the map is already on screen in the inspector, so return to the remembered tab. If
    // that is Electrodes itself, Analysis is used, since otherwise the press would change nothing.
    if (state.inspectorShowing() && state.inspectorTab == ViewerInspectorTab::electrodes) {
        state.inspectorTab = state.inspectorTabBeforeElectrodes == ViewerInspectorTab::electrodes
                                 ? ViewerInspectorTab::analysis
                                 : state.inspectorTabBeforeElectrodes;
        // The inspector is hidden again only if opening the map had revealed it. Clearing the flag
        // keeps a later close, after the tab was chosen some other way, from hiding the inspector.
        if (state.inspectorWasHiddenForElectrodes) state.inspectorVisible = false;
        state.inspectorWasHiddenForElectrodes = false;
        return;
    }
    // A hidden inspector may already be on Electrodes; the tab remembered earlier is then kept.
    if (state.inspectorTab != ViewerInspectorTab::electrodes)
        state.inspectorTabBeforeElectrodes = state.inspectorTab;
    // This must be read before inspectorVisible is set below, or it would come out false each
    // time. From a hidden inspector on Recording, one press shows Electrodes and the next goes
    // back to Recording and hides it.
    state.inspectorWasHiddenForElectrodes = !state.inspectorShowing();
    state.inspectorTab = ViewerInspectorTab::electrodes;
    state.inspectorVisible = true;
}

bool viewerElectrodeMapFitsBeside(bool isWorkspaceTab, double viewerWidth) {
    if (isWorkspaceTab) return false;
    return viewerWidth == 0 || viewerWidth >= 700;
}

bool viewerOpenAnnotationsInInspector(ViewerInspectorState& state) {
    // On refusal the state is left untouched.
    if (!inspectorHasRoom(state)) return false;
    state.inspectorTab = ViewerInspectorTab::annotations;
    state.inspectorVisible = true;
    return true;
}

// Must agree with operator==, which ignores the module unless the kind is analyse: two annotate
// actions with different modules are equal and so need the same hash.
std::size_t CaliperRangeAction::hash() const {
    std::size_t seed = static_cast<std::size_t>(kind);
    if (kind == Case::analyse) seed = seed * 31 + std::hash<std::string_view>{}(toRaw(module));
    return seed;
}

std::optional<ViewerRangeActionEffect> viewerRangeAction(const CaliperRangeAction& action, double a, double b,
                                                         double recordingEnd) {
    // Checked first because a NaN difference would pass the zero test below.
    if (!std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
    // A reversed range is rejected too: a = 5 and b = 3 give -2, raised to 0.
    const double duration = std::max(b - a, 0.0);
    if (duration == 0) return std::nullopt;
    ViewerRangeActionEffect effect;
    effect.action = action;
    effect.start = a;
    effect.duration = duration;
    if (action.kind == CaliperRangeAction::Case::annotate) {
        // The end is held at 0 or more, and a non-finite end becomes 0, so the clamp below never
        // gets an upper bound under its lower one. With a = -1 and an end of 60 the start becomes
        // 0 while the red line stays at -1.
        const double end = std::isfinite(recordingEnd) ? std::max(recordingEnd, 0.0) : 0.0;
        effect.start = std::clamp(a, 0.0, end);
        effect.redLineTime = a;
        effect.maxTime = end;
    }
    return effect;
}

std::string viewerPrintJobName(std::string_view displayName) {
    // Trimming comes before the test, so a name made only of whitespace counts as blank.
    const auto trimmed = text::trimmedWhitespace(displayName);
    if (trimmed.empty()) return "EEG Nevoscan";
    return "EEG Nevoscan | " + std::string(trimmed);
}

}  // namespace nevo
