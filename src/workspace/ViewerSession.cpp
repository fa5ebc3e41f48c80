/*
 * Picks the rows a filtered tab shows and seeds a new session's viewing state from an existing
 * one.
 */
#include "workspace/ViewerSession.h"

namespace nevo {

std::vector<std::size_t> ViewerRowFilter::apply(const std::vector<Row>& rows) const {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (traceIDs.contains(rows[i].traceID)) positions.push_back(i);
    // A single identifier match rules out the fallback, so the two kinds of match never mix.
    if (!positions.empty()) return positions;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (channelIndexes.contains(rows[i].channelIndex)) positions.push_back(i);
    return positions;
}

void ViewerSession::copyViewingState(const ViewerSession& source) {
    currentTime = source.currentTime.value_or(0);
    windowDuration = source.windowDuration;
    gain = source.gain;
    filterSettings = source.filterSettings;
    // Set whatever the source's own flag says.
    didApplyOpeningFilter = true;
    visibleAnnotationIDs = source.visibleAnnotationIDs;
    controlsVisible = source.controlsVisible;
}

}  // namespace nevo
