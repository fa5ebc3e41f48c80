/*
 * Keeps drawing and annotating from being on together by rewriting one plain state struct.
 * Switching either mode on clears the other and an armed zoom area, and Escape ends one thing per
 * call through the same toggles. Nothing is signalled from here: the return values and the raised
 * keyboard token tell the caller what is left to do.
 */
#include "viewer/tools/ViewerModes.h"

namespace nevo {

bool toggleDrawingMode(ViewerModeState& state, bool isWorkspaceTab) {
    if (!isWorkspaceTab) return false;
    state.isDrawing = !state.isDrawing;
    if (!state.isDrawing) {
        // Counted up rather than set, so two exits in a row still give two different values to
        // notice.
        ++state.keyboardRequestToken;
        return true;
    }
    state.isAnnotating = false;
    state.isZoomAreaArmed = false;
    state.hasQuickAnnotation = false;
    state.hasHover = false;
    state.showsDrawings = true;
    return true;
}

bool toggleAnnotationMode(ViewerModeState& state) {
    state.isAnnotating = !state.isAnnotating;
    state.hasHover = false;
    bool endedDrawing = false;
    if (state.isAnnotating) {
        if (state.isDrawing) {
            state.isDrawing = false;
            // Drawing is ended here without toggleDrawingMode, so the keyboard token has to be
            // raised here as well.
            ++state.keyboardRequestToken;
            endedDrawing = true;
        }
        state.isZoomAreaArmed = false;
        if (state.inspectorShown) state.inspectorOnAnnotations = true;
    } else {
        state.hasQuickAnnotation = false;
    }
    return endedDrawing;
}

ViewerEscapeEffect viewerEscape(ViewerModeState& state, bool isWorkspaceTab) {
    if (state.isAnnotating) {
        toggleAnnotationMode(state);
        return ViewerEscapeEffect::endedAnnotating;
    }
    // Outside a workspace tab the toggle refuses, and Escape goes on to the zoom area even with
    // isDrawing set.
    if (state.isDrawing && toggleDrawingMode(state, isWorkspaceTab)) return ViewerEscapeEffect::endedDrawing;
    if (state.isZoomAreaArmed) {
        state.isZoomAreaArmed = false;
        return ViewerEscapeEffect::disarmedZoomArea;
    }
    return ViewerEscapeEffect::none;
}

std::optional<std::string> selectedRowsAccessibilityLabel(std::size_t count) {
    if (count == 0) return std::nullopt;
    if (count == 1) return std::string("1 Channel");
    return std::to_string(count) + " Channels";
}

std::optional<ViewerRowScrollRequest> viewerRowScrollRequest(
    const std::vector<std::string>& displayedTraceIDs, const std::set<std::string>& addedTraceIDs,
    std::uint64_t token) {
    // Walks the displayed list because the set is sorted by text: with C3, A1 displayed and both
    // added, the request names C3.
    for (const std::string& id : displayedTraceIDs)
        if (addedTraceIDs.count(id)) return ViewerRowScrollRequest{id, false, token};
    return std::nullopt;
}

}  // namespace nevo
