#pragma once

// Dragging a tab sideways within its row of the tab bar: the pinned tabs among themselves, the
// other tabs among themselves. While a drag lasts the dragged tab follows the pointer, clamped
// to its row, and the tabs it passes slide aside by its width plus the tab spacing; letting go
// moves it by the number of tabs it passed. A cancelled drag drops the tab back where it was.
// The same state decides when the window may be dragged again (the pointer left the tabs).
//
// Everything is measured in the coordinates of the row a frame belongs to; each row reports
// the frames of its own cells. The bar owns one TabDragState; the view only forwards gestures,
// hover positions and frame reports and reads offsets back.

#include <optional>
#include <string>
#include <vector>

#include "workspace/TabButtonLayout.h"

namespace nevo::workspace {

inline constexpr double kTabDragMinimumDistance = 6;  // a shorter press is a tap
inline constexpr double kTabRowHoldMargin = 3;        // frames widened left and right for the window hold

struct TabRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double maxX() const { return x + width; }
    double midX() const { return x + width / 2; }
    bool operator==(const TabRect&) const = default;
};

struct TabPoint {
    double x = 0;
    double y = 0;
    bool operator==(const TabPoint&) const = default;
};

// The two rows of the bar; a row holds exactly the tabs of one pin group.
enum class TabRow { pinned, unpinned };

// A tab's stable key (any text that names the tab for as long as it is open) and its cell's frame.
struct TabFrameReport {
    std::string tab;
    TabRect frame;
};

// What the bar does when a drag ends.
struct TabDragEnd {
    std::string tab;             // the tab that was dragged
    int steps = 0;               // move it by this many places (0: leave it)
    bool releaseWindow = false;  // the pointer ended outside the tabs: the window may move again
    bool operator==(const TabDragEnd&) const = default;
};

class TabDragState {
public:
    // A row's latest frames replace that row's earlier ones; a tab reported twice in one report
    // takes the frame reported last. True when the window hold must be released: no drag is
    // under way, the pointer is over a row and no frame (widened by 3 pt left and right) holds it.
    bool reportFrames(TabRow row, const std::vector<TabFrameReport>& frames);

    // The pointer moved over a row (hold the window under it) or left the rows (release it).
    // Absent: the pointer left. True when the window is to be held.
    bool hover(std::optional<TabPoint> location);

    // A drag change of the cell of `tab`, with the gesture's horizontal translation: the first
    // change of a drag takes a copy of the frames, which the whole drag uses. The translation
    // is clamped so the tab travels from the leading edge of the first tab of its row to the
    // trailing edge of the last, never into the other row. Returns the clamped translation.
    double dragChanged(const std::string& tab, double translationX);
    // The drag's end at `location` in row coordinates: the places to move the tab by, and whether
    // the window hold is to be released. Afterwards nothing is dragged; none when no drag was
    // under way.
    std::optional<TabDragEnd> dragEnded(TabPoint location);
    // The system cancelled the drag: the tab drops back to its place, nothing moves.
    void dragCancelled();

    bool isDragging() const { return dragged_.has_value(); }
    const std::optional<std::string>& draggedTab() const { return dragged_; }
    double translation() const { return translation_; }
    // The horizontal offset a cell shows: the translation for the dragged tab, the displacement
    // for every other tab.
    double offset(const std::string& tab) const;
    // How far a tab slides aside for the dragged one: 0 without a drag, for the dragged tab, for
    // a tab of the other row and for a tab or dragged tab without a frame in the drag's copy.
    double displacement(const std::string& tab) const;
    // The number of tabs the dragged tab has passed: positive towards the trailing end.
    int steps() const;

    const std::vector<TabFrameReport>& frames(TabRow row) const;

private:
    struct Entry {
        std::string tab;
        TabRow row;
        TabRect frame;
    };
    const Entry* dragEntry(const std::string& tab) const;
    std::vector<const Entry*> peers() const;  // the dragged tab's row, by minimum x
    int passDirection(const TabRect& frame, const TabRect& dragged) const;

    std::vector<TabFrameReport> pinnedFrames_;
    std::vector<TabFrameReport> unpinnedFrames_;
    std::vector<Entry> dragFrames_;  // the copy taken when the drag began
    std::optional<std::string> dragged_;
    double translation_ = 0;
    std::optional<TabPoint> hover_;
};

}  // namespace nevo::workspace
