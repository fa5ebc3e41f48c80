/*
 * Implements the small rules of the channel and component reviews: which reason a criterion is
 * reported as, how a component removal is put into words, when a bad-channel review counts as
 * empty, and how a new scan or decomposition replaces an old one. A review holds each versioned
 * part either decoded or as unread JSON, and the setters keep that pair consistent by clearing the
 * unread copy.
 */
#include "model/quality/ChannelReviews.h"

#include <algorithm>

namespace nevo {

// The switch has no default, so a compiler can warn when a criterion is added without a reason.
// The return after it is reached only by a value outside the listed enumerators.
SuggestedBadChannelReason reasonFor(BadChannelCriterion criterion) {
    switch (criterion) {
        case BadChannelCriterion::flat:
            return SuggestedBadChannelReason::flatline;
        case BadChannelCriterion::deviation:
            return SuggestedBadChannelReason::extremeVariance;
        case BadChannelCriterion::highFrequencyNoise:
            return SuggestedBadChannelReason::highFrequencyNoise;
        case BadChannelCriterion::uncorrelated:
            return SuggestedBadChannelReason::lowNeighborCorrelation;
        case BadChannelCriterion::lineNoise:
            return SuggestedBadChannelReason::highLineNoise;
        case BadChannelCriterion::clipping:
            return SuggestedBadChannelReason::clipping;
        case BadChannelCriterion::bridged:
            return SuggestedBadChannelReason::bridged;
    }
    return SuggestedBadChannelReason::flatline;
}

std::string PreprocessingICARemoval::summaryText() const {
    // Sorts a copy, so the text is in index order while `removed` keeps its own order, which also
    // counts in operator==.
    std::vector<std::int64_t> sorted = removed;
    std::sort(sorted.begin(), sorted.end());
    std::string items;
    for (std::int64_t i : sorted) {
        if (!items.empty()) items += ", ";
        items += icaComponentName(i);
        // A stored index may lie outside the scores. It is then named without a label: with two
        // scores, removing 3 and 0 gives "IC00 Eye, IC03" if component 0 is labelled eye.
        if (i >= 0 && static_cast<std::size_t>(i) < decomposition.scores.size()) {
            items += ' ';
            items += title(decomposition.scores[static_cast<std::size_t>(i)].label);
        }
    }
    if (items.empty()) items = "none";
    return decomposition.method + ", " + std::to_string(decomposition.unmixing.size()) + " components of " +
           std::to_string(decomposition.channelIndexes.size()) + " channels; removed " + items + ".";
}

// An unread scan counts as content, so a review holding only that isn't taken for empty.
// `updatedAt` is not considered: a timestamp alone doesn't make a review worth keeping.
bool RecordingBadChannelReview::isEmpty() const {
    return !scan && !unreadScan && markedBad.empty() && kept.empty() && notes.empty() && !interpolates &&
           sensitivity == BadChannelSensitivity::standard;
}

void RecordingBadChannelReview::setScan(std::optional<BadChannelScanSummary> newScan) {
    scan = std::move(newScan);
    // The writer falls back to the unread copy whenever `scan` is absent. Without this reset,
    // clearing the scan with nullopt would bring the old stored one back at the next save.
    unreadScan.reset();
}

void RecordingICAReview::setStretchScan(std::optional<BadStretchScanSummary> scan) {
    stretchScan = std::move(scan);
    unreadStretchScan.reset();
}

// Only the decomposition and its unread copy change; `removed` is left as it was, although its
// indexes refer to a decomposition's components.
void RecordingICAReview::setDecomposition(std::optional<ICADecomposition> value) {
    decomposition = std::move(value);
    unreadDecomposition.reset();
}

}  // namespace nevo
