#pragma once

// Automatic paging without Qt: the Space toggle that ignores a held key, the wait between turns
// and the rules that end the run. The screen polls `poll` from a timer; time comes from an
// injected continuous clock so tests step it by hand.

#include <optional>

namespace nevo {

// Seconds on a continuous (monotonic) clock.
class ViewerClock {
public:
    virtual ~ViewerClock() = default;
    virtual double now() const = 0;
};

// std::chrono::steady_clock.
class SteadyViewerClock final : public ViewerClock {
public:
    double now() const override;
};

inline constexpr double defaultAutoPageSeconds = 2.0;
inline constexpr double minimumAutoPageSeconds = 0.5;
inline constexpr double autoPagingToggleGuardSeconds = 0.25;

// The wait between turns: at least half a second; a non-finite setting waits the default 2 s.
double autoPageInterval(double autoPageSeconds);

// What the screen knows at a turn.
struct AutoPageContext {
    double currentTime = 0;     // window start, s
    double windowDuration = 0;  // s
    double viewableEnd = 0;     // the recording's end the window may reach, s
    bool isPresentingModal = false;
};

enum class AutoPageOutcome {
    idle,     // not paging, or the wait is not over
    skipped,  // a sheet or panel is up: no turn, the run goes on
    turned,   // the window moved to `windowStart`
    stopped,  // the last page was already shown: paging switched itself off
};

struct AutoPageTurn {
    AutoPageOutcome outcome = AutoPageOutcome::idle;
    double windowStart = 0;  // the new start when turned, else the current one

    bool operator==(const AutoPageTurn&) const = default;
};

class ViewerAutoPaging {
public:
    explicit ViewerAutoPaging(const ViewerClock& clock, double autoPageSeconds = defaultAutoPageSeconds);

    bool isPaging() const { return paging_; }
    double autoPageSeconds() const { return seconds_; }

    // Flips paging unless the previous flip was 0.25 s ago or less; returns whether it flipped.
    // Switching on starts a fresh wait.
    bool toggle();
    // Switches paging off (the menu's stop, closing the screen); no guard.
    void stop();
    // A new interval restarts the wait while paging.
    void setAutoPageSeconds(double seconds);

    // When the next turn is due; none while not paging.
    std::optional<double> nextTurnAt() const;
    // Takes the turn that is due, if any: one turn per call, and the next wait starts now.
    AutoPageTurn poll(const AutoPageContext& context);

private:
    void restartWait();

    const ViewerClock& clock_;
    double seconds_;
    bool paging_ = false;
    std::optional<double> lastSwitch_;  // none: the distant past
    double dueAt_ = 0;
};

}  // namespace nevo
