#pragma once

// The maths of swipe-to-delete rows: where the content sits while a row is pulled, how far the
// delete button is revealed, whether a release opens or closes the row, and which scroll
// gestures may start a swipe at all.

#include <optional>
#include <string>

namespace nevo::kit {

inline constexpr double kSwipeRevealWidth = 84;   // points of the resting open delete area
inline constexpr double kSwipeMaximumPull = 126;  // one and a half times the reveal width

enum class KitSwipePhase { moved, ended, cancelled };

// The content's horizontal shift: -84 when open, else 0, plus the drag, kept within -126 ... 0.
double swipeOffset(bool isOpen, double drag);
// How far the delete area is revealed: 0 closed, 1 from the resting open position on.
double swipeProgress(double offset);
// The delete button's opacity (invisible up to 20 % of the reveal, opaque from 80 %) and scale.
double swipeDeleteOpacity(double progress);
double swipeDeleteScale(double progress);

// The one open row of a table and the drag of the row being swiped.
struct SwipeState {
    std::optional<std::string> openID;
    double drag = 0;

    bool operator==(const SwipeState&) const = default;
};

// One report of the swipe gesture on row `id`: a move follows the translation; a release opens
// the row when it ends more than half the reveal width to the left and closes an open row
// otherwise; a cancel springs back and keeps the open state.
SwipeState swipeChanged(SwipeState state, const std::string& id, KitSwipePhase phase, double translation);

// A scroll swipe begins only when it is clearly horizontal (1.3 × |vy| < |vx|).
bool swipeShouldBegin(double velocityX, double velocityY);

}  // namespace nevo::kit
