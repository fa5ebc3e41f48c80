#pragma once

// The paging link between the two viewers of a comparison without Qt: the step the active side
// sends after it moved, the rule by which the passive side follows, the synchronous step bus the
// two sides share, and the header bar's texts.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevo {

enum class ViewerCompareSide;  // viewer/ViewerSession.h
class ViewerCompareLink;       // viewer/ViewerSession.h

struct ViewerCompareStep {
    ViewerCompareSide from;     // the side that moved
    double timeDelta = 0;       // s the sender's start moved; 0 when only its length changed
    double windowDuration = 0;  // the sender's window length after the change, s

    bool operator==(const ViewerCompareStep&) const = default;
};

// What one side's viewer knows of the link.
struct ViewerComparePane {
    ViewerCompareSide side;
    bool isActive = false;
    bool isSyncOn = true;

    bool operator==(const ViewerComparePane&) const = default;
};

ViewerComparePane comparePane(const ViewerCompareLink& link, ViewerCompareSide side);
// Makes `side` the active one; returns whether that changed anything.
bool activateComparePane(ViewerCompareLink& link, ViewerCompareSide side);

// The step a viewer sends after its start moved by `timeDelta` (0 after a length change): only
// from the active pane with sync on.
std::optional<ViewerCompareStep> compareStepToSend(const std::optional<ViewerComparePane>& pane,
                                                   double timeDelta, double windowDuration);

// What the receiving viewer changes.
struct ViewerCompareFollow {
    std::optional<double> windowDuration;  // a new length
    std::optional<double> windowStart;     // a new start, already bounded by the recording

    bool operator==(const ViewerCompareFollow&) const = default;
};

// The passive pane with sync on follows a step of the other side: it takes a length that differs
// by more than 1e-9 s, and moves its start by a non-zero delta (not below 0, and ending no later
// than its own recording). Anything else changes nothing. A non-finite step changes nothing.
ViewerCompareFollow followCompareStep(const std::optional<ViewerComparePane>& pane,
                                      const ViewerCompareStep& step, double currentTime,
                                      double windowDuration, double viewableEnd);

// The link's step bus: `send` delivers to every subscriber at once, in subscription order; a
// subscriber sees only steps sent after it subscribed.
class ViewerCompareSteps {
public:
    using Subscriber = std::function<void(const ViewerCompareStep&)>;

    std::size_t subscribe(Subscriber subscriber);
    void unsubscribe(std::size_t token);
    void send(const ViewerCompareStep& step) const;

private:
    std::vector<std::pair<std::size_t, Subscriber>> subscribers_;
    std::size_t nextToken_ = 1;
};

// The header bar: "both sides move by the same step" or "each side moves on its own".
std::string_view compareSyncCaption(bool isSyncOn);
// The sync button's accessibility value: "On" or "Off".
std::string_view compareSyncAccessibilityValue(bool isSyncOn);
// The side's recording name, "Recording" when the library no longer holds it.
std::string compareSideRecordingName(const std::optional<std::string>& libraryDisplayName);
// A side's recording menu lists at most this many recordings, newest import first.
inline constexpr std::size_t compareRecordingMenuLimit = 20;

}  // namespace nevo
