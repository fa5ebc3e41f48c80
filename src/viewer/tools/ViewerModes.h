#pragma once

// The viewer's two editing modes, which exclude each other (freehand drawing and annotation
// placing), the selected-rows button's label and the electrode map's request to scroll the trace
// list to a row.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nevo {

struct ViewerModeState {
    bool isDrawing = false;
    bool isAnnotating = false;
    bool isZoomAreaArmed = false;
    bool hasQuickAnnotation = false;  // an open quick-annotation draft
    bool hasHover = false;            // the hover point or span
    bool showsDrawings = true;        // the shared "show drawings" setting
    int keyboardRequestToken = 0;     // raised when the keyboard should go back to the viewer
    bool inspectorShown = false;
    bool inspectorOnAnnotations = false;

    bool operator==(const ViewerModeState&) const = default;
};

// Drawing mode on or off (workspace tabs only; elsewhere nothing changes). Off hands the keyboard
// back; on leaves annotation mode, disarms zoom to area, drops the quick annotation and the hover
// point and shows the drawings. Returns whether the mode changed (the caller then drops the live
// stroke and the eraser's marks).
bool toggleDrawingMode(ViewerModeState& state, bool isWorkspaceTab);

// Annotation mode on or off in a workspace tab: the hover goes; on switches drawing off, disarms
// zoom to area and turns a shown inspector to its annotations; off drops the quick annotation.
// Returns whether drawing mode was switched off by it.
bool toggleAnnotationMode(ViewerModeState& state);

// Escape: annotation mode first, else drawing mode, else zoom to area. Returns what it ended.
enum class ViewerEscapeEffect { none, endedAnnotating, endedDrawing, disarmedZoomArea };
ViewerEscapeEffect viewerEscape(ViewerModeState& state, bool isWorkspaceTab);

// "1 Channel", "2 Channels"; none without a selection (the button is absent).
std::optional<std::string> selectedRowsAccessibilityLabel(std::size_t count);

struct ViewerRowScrollRequest {
    std::string rowID;
    bool toTop = false;
    std::uint64_t token = 0;

    bool operator==(const ViewerRowScrollRequest&) const = default;
};

// The first displayed trace, in display order, among those the electrode map added; none when
// none of them is displayed. `token` makes every request new, so asking twice scrolls twice.
std::optional<ViewerRowScrollRequest> viewerRowScrollRequest(
    const std::vector<std::string>& displayedTraceIDs, const std::set<std::string>& addedTraceIDs,
    std::uint64_t token);

}  // namespace nevo
