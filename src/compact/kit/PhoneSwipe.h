#pragma once

// The compact layout's two swipes: the swipe-to-delete row (content slides left up to 150 points
// to uncover a Delete button; open at 100 points, decided at the end of the swipe by the 50-point
// mark; one open row per list) and the swipe back from a pushed page (only with a page to go back
// to, and only once the page on top has been on screen for more than half a second).

#include <optional>
#include <string>

namespace nevo::compact {

inline constexpr double phoneSwipeOpenWidth = 100;
inline constexpr double phoneSwipeMaximumPull = 150;
inline constexpr double phoneSwipeOpenMark = 50;

// The content's shift: base (-100 open, 0 closed) plus the drag, held to -150 ... 0.
double phoneSwipeOffset(bool isOpen, double drag);
// How far the Delete button is uncovered: 0 at rest, 1 from the open position on.
double phoneSwipeReveal(double offset);
// The button's opacity (none up to a fifth of the reveal, full from four fifths) and scale
// (0.7 + 0.3 x reveal, about its trailing edge).
double phoneSwipeDeleteOpacity(double reveal);
double phoneSwipeDeleteScale(double reveal);

enum class PhoneSwipePhase { moved, ended, cancelled };

// The list's open row and the drag of the row being swiped.
struct PhoneSwipeState {
    std::optional<std::string> openID;
    double drag = 0;
    bool operator==(const PhoneSwipeState&) const = default;
};

// One report of the swipe on row `id` with the swipe's horizontal translation since it began:
// moved follows it; ended opens the row when base + translation < -50 and otherwise closes it if it
// was the open one; cancelled springs back. The drag is 0 after an end or a cancel.
PhoneSwipeState phoneSwipeChanged(PhoneSwipeState state, const std::string& id, PhoneSwipePhase phase,
                                  double translation);
// A tap on a row's content: an open row only closes; a closed row passes the tap on (false).
bool phoneSwipeTapCloses(const PhoneSwipeState& state, const std::string& id);

// Whether the edge swipe may start going back: at least two pages on the stack and more than
// 0.5 s since the top page appeared (exactly 0.5 s refuses).
inline constexpr double phoneSwipeBackDelaySeconds = 0.5;
bool phoneSwipeBackMayBegin(int pages, double secondsSincePageShown);

}  // namespace nevo::compact
