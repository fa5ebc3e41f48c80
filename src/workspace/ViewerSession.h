#pragma once

// The viewing state of one workspace tab while its viewer is off screen: window start and
// length, gain, display filter, selected and focused rows, shown annotations, electrode map,
// controls, rows per screen, zoom history, the row subset of a temporary tab and the
// preprocessing run it shows. Kept in memory only, by the workspace model, one instance per
// recording tab, per selection or cleaned-run tab and per side of a comparison; the viewer of
// the tab reads it when it comes on screen and writes it back while it runs. Single-threaded by
// contract (the GUI thread); an instance has no observers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Uuid.h"
#include "model/trace/FilterSettings.h"

namespace nevo {

// The rows a selection or cleaned-run tab shows.
struct ViewerRowFilter {
    std::set<std::string> traceIDs;         // row identifiers ("channel-3", or a derived channel's id)
    std::set<std::int64_t> channelIndexes;  // fallback when no row identifier matches

    bool operator==(const ViewerRowFilter&) const = default;

    // One displayed row, as the filter sees it.
    struct Row {
        std::string traceID;
        std::int64_t channelIndex = 0;
    };
    // The positions of the rows to show, in row order: the rows whose identifier is listed; only
    // when none is, the rows whose channel index is listed; otherwise none.
    std::vector<std::size_t> apply(const std::vector<Row>& rows) const;
};

// An explicit time range of the viewer.
struct ViewerRangeOverride {
    double start = 0;     // seconds
    double duration = 0;  // seconds

    bool operator==(const ViewerRangeOverride&) const = default;
};

// One step of a tab's zoom history.
struct ViewerZoomSnapshot {
    double windowStart = 0;               // seconds
    double windowDuration = 0;            // seconds
    int rowsPerScreen = 0;                // 0 automatic, -1 all rows, n > 0 that many rows
    std::optional<std::string> topRowID;  // the row at the top of the scrolled rows

    bool operator==(const ViewerZoomSnapshot&) const = default;
};

class ViewerSession {
public:
    std::optional<double> currentTime;     // window start, s; absent: never shown, nothing restored
    std::optional<double> windowDuration;  // s
    std::optional<double> gain;
    std::optional<FilterSettings> filterSettings;
    bool didApplyOpeningFilter = false;  // the one-time opening filter was applied in this tab
    std::set<std::string> selectedTraceIDs;
    std::set<Uuid> visibleAnnotationIDs;
    std::optional<std::int64_t> focusedChannel;
    bool showElectrodeMap = false;
    bool controlsVisible = true;
    std::optional<int> rowsPerScreen;             // 0 automatic, -1 all rows, n > 0 that many rows
    std::vector<ViewerZoomSnapshot> zoomHistory;  // oldest first
    std::optional<ViewerRowFilter> rowFilter;     // absent: every row
    std::optional<Uuid> cleanedRunID;             // the saved preprocessing run the tab shows
    bool showsOriginal = false;                   // a cleaned ICA run is also shown replayed without removal

    bool operator==(const ViewerSession&) const = default;

    // Seeds this session from the tab it was opened from: the time (0 when the source has none),
    // window length, gain and filter as they are, the opening filter marked applied, the shown
    // annotations and the controls' visibility. Everything else keeps this session's values.
    void copyViewingState(const ViewerSession& source);
};

// Which side of a comparison is active.
enum class ViewerCompareSide { left, right };

// Couples the two viewers of a comparison tab; one per comparison, made on first use.
class ViewerCompareLink {
public:
    ViewerCompareSide activeSide = ViewerCompareSide::left;
    bool isSyncOn = true;
};

}  // namespace nevo
