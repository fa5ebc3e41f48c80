/*
 * Joins the windows loaded for consecutive pieces of a range into one trace per channel identity.
 * A first pass groups pointers to the non-empty traces by key, and a second builds one output
 * trace per group. The groups sit in a vector, with the map holding only positions in it, so the
 * output follows first appearance and not hash order. Windows must come in time order, since
 * nothing is sorted here.
 */
#include <string>
#include <unordered_map>

#include "model/trace/SignalTrace.h"

namespace nevo {

std::vector<SignalTrace> SignalTrace::joinedPieces(const std::vector<std::vector<SignalTrace>>& windows,
                                                   double start, double end) {
    // The pointers refer into windows, which stays unchanged throughout the call.
    std::vector<std::vector<const SignalTrace*>> groups;
    std::unordered_map<std::string, std::size_t> groupOfId;
    for (const std::vector<SignalTrace>& window : windows) {
        for (const SignalTrace& trace : window) {
            if (trace.samples.empty()) continue;
            // groups.size() is the index the new group will get; for a known key the map keeps its
            // earlier index.
            const auto [found, added] = groupOfId.try_emplace(trace.id(), groups.size());
            if (added) groups.emplace_back();
            groups[found->second].push_back(&trace);
        }
    }

    std::vector<SignalTrace> joined;
    joined.reserve(groups.size());
    for (const std::vector<const SignalTrace*>& group : groups) {
        if (group.size() == 1) {
            SignalTrace trace = *group.front();
            trace.requestedStartTime = start;
            trace.requestedEndTime = end;
            joined.push_back(std::move(trace));
            continue;
        }
        // The description comes from the first trace alone and the others are not compared with
        // it, so traces of one key must agree in rate and unit.
        const SignalTrace& first = *group.front();
        SignalTrace trace;
        trace.channelIndex = first.channelIndex;
        trace.label = first.label;
        trace.sampleRate = first.sampleRate;
        trace.startTime = first.startTime;
        trace.unit = first.unit;
        trace.originalUnit = first.originalUnit;
        trace.unitScaleToMicrovolts = first.unitScaleToMicrovolts;
        trace.firstSampleIndex = first.firstSampleIndex;
        trace.requestedStartTime = start;
        trace.requestedEndTime = end;
        trace.edfTimeOriginSeconds = first.edfTimeOriginSeconds;
        trace.derivedChannelID = first.derivedChannelID;
        std::size_t total = 0;
        for (const SignalTrace* piece : group) total += piece->samples.size();
        trace.samples.reserve(total);
        std::vector<SignalTracePiece> pieces;
        pieces.reserve(group.size());
        for (const SignalTrace* piece : group) {
            // The offset is the sample count before this piece is appended, so this must precede
            // the insert: pieces of 300 and 200 samples get offsets 0 and 300.
            pieces.push_back(
                {static_cast<std::int64_t>(trace.samples.size()), piece->startTime, piece->firstSampleIndex});
            trace.samples.insert(trace.samples.end(), piece->samples.begin(), piece->samples.end());
        }
        trace.pieces = std::move(pieces);
        joined.push_back(std::move(trace));
    }
    return joined;
}

}  // namespace nevo
