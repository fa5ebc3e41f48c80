/*
 * Answers questions about stored batch handoff jobs from the records passed in, without changing
 * them. The longest part turns a window's channel selection into concrete indexes: it narrows the
 * recording's channels to usable candidates, follows either the stored indexes or the older
 * labels, and returns a complete list or throws. The functions share no state and need no order of
 * calls.
 */
#include "store/BatchJobRecords.h"

#include <algorithm>
#include <set>
#include <string>

#include "store/IntegrityStorageError.h"

namespace nevo::store {

std::int64_t generatedItems(const BatchHandoffJob& job) {
    return std::count_if(job.items.begin(), job.items.end(), [](const BatchResearchHandoffItem& item) {
        return item.status == BatchHandoffItemStatus::generated;
    });
}

bool sameChildBundle(const BatchResearchHandoffItem& a, const BatchResearchHandoffItem& b) {
    return a.recordingId == b.recordingId && a.windowId == b.windowId;
}

std::vector<std::int64_t> resolveBatchWindowChannelIndexes(const BatchHandoffWindowDefinition& window,
                                                           const Recording& recording) {
    std::vector<const EDFChannel*> candidates;
    for (const EDFChannel& channel : recording.channels)
        if (!channel.isAnnotationChannel && channel.hasValidCalibration()) candidates.push_back(&channel);

    // The presence of the optional picks the route, not its content: an empty index list is
    // refused below and does not fall back to the labels.
    if (window.selectedChannelIndexes) {
        const std::vector<std::int64_t>& indexes = *window.selectedChannelIndexes;
        // The set drops repeats, so indexes 3, 3 give a set of one against a list of two and are
        // refused.
        const std::set<std::int64_t> distinct(indexes.begin(), indexes.end());
        bool valid = !indexes.empty() && distinct.size() == indexes.size();
        for (std::int64_t index : indexes) {
            if (!valid) break;
            // The count is 0 for an index whose channel was filtered out and 2 when two candidates
            // share an index; both are refused.
            valid = std::count_if(candidates.begin(), candidates.end(),
                                  [&](const EDFChannel* c) { return c->index == index; }) == 1;
        }
        if (!valid)
            throw IntegrityStorageError::unavailable(
                "Missing or duplicate stable channel ID in batch window " + window.windowId);
        return indexes;
    }

    if (window.selectedChannels.empty())
        throw IntegrityStorageError::unavailable("No channels selected in batch window " + window.windowId);
    std::vector<std::int64_t> indexes;
    for (const std::string& label : window.selectedChannels) {
        const EDFChannel* match = nullptr;
        int matches = 0;
        for (const EDFChannel* channel : candidates) {
            if (channel->label != label) continue;
            match = channel;
            ++matches;
        }
        if (matches != 1)
            throw IntegrityStorageError::unavailable(
                "Legacy batch channel " + label + " is ambiguous or missing; review and save a new request");
        indexes.push_back(match->index);
    }
    // A label listed twice passes the match test each time, so the repeat shows only here, as two
    // equal indexes.
    if (std::set<std::int64_t>(indexes.begin(), indexes.end()).size() != indexes.size())
        throw IntegrityStorageError::unavailable(
            "Duplicate legacy batch channel selection; review this request");
    return indexes;
}

}  // namespace nevo::store
