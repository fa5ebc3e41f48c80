#pragma once

// The frame around the wide Prepare Signal page: its title texts, which way back and which close
// control it offers from how the page is shown, and the wait that settles the page's place in a
// navigation stack when nothing reports one.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/recording/Recording.h"

namespace nevo::prepare {

namespace frameTexts {
inline constexpr std::string_view title = "Preprocess Signal";
inline constexpr std::string_view systemImage = "slider.horizontal.3";
inline constexpr std::string_view panelIdentifier = "PreprocessSignalPanel";
inline constexpr std::string_view closeIdentifier = "PreprocessSignalClose";
inline constexpr std::string_view back = "Back";
}  // namespace frameTexts

// The recording's display name, or its anonymised id when the name is empty, then
// " | the original recording is unchanged".
std::string panelFrameSubtitle(const Recording& recording);

// Where the page sits in a navigation stack.
enum class PanelPlace { root, pushed, standalone };

// How the page is shown, as the frame reads it from its surroundings.
struct PanelFrameSurroundings {
    bool isPresented = false;                    // a sheet or a pushed page
    std::optional<PanelPlace> place;             // once known
    std::optional<std::string> columnBackTitle;  // the workspace column's way back, when set
    bool hasTabClose = false;                    // the workspace tab's close action, when set
};

enum class PanelBackKind { none, dismiss, columnBack };
enum class PanelCloseKind { none, dismiss, closeTab };

struct PanelFrameControls {
    PanelBackKind back = PanelBackKind::none;
    std::string backTitle;  // "Back" or the column's title
    PanelCloseKind close = PanelCloseKind::none;
    bool closesTab = false;  // how the close button draws

    bool operator==(const PanelFrameControls&) const = default;
};

// Back and close, decided on every update.
PanelFrameControls panelFrameControls(const PanelFrameSurroundings& surroundings);

// The page's place: what the navigation reader reports, or standalone once 0.7 s have passed
// since the frame came on screen (or the wait was cut short) with nothing reported. A place
// reported later still replaces it. The clock is injected; tests give their own.
class PanelPlaceTracker {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kWait{700};

    explicit PanelPlaceTracker(Clock clock = [] { return std::chrono::steady_clock::now(); });

    // The frame came on screen: the wait starts (again).
    void appeared();
    void report(PanelPlace place);
    // The wait ended early (its task was cancelled): standalone unless a place was reported.
    void waitEnded();
    // Call when the wait may have passed (the host's timer); true when the place changed.
    bool update();
    // The frame went away: everything starts again.
    void disappeared();

    std::optional<PanelPlace> place() const { return place_; }

private:
    Clock clock_;
    std::optional<std::chrono::steady_clock::time_point> appearedAt_;
    std::optional<PanelPlace> place_;
    bool reported_ = false;
};

}  // namespace nevo::prepare
