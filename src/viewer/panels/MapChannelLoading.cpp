/*
 * Loads the signal traces of one time window for a map, also where the recording has gaps. A
 * window that needs no splitting goes straight to the loader, one that touches gaps is loaded
 * piece by piece and joined, and one wholly inside a gap yields traces without loaded samples that
 * still identify their channels. Failure and cancellation both end in an empty list.
 */
#include "viewer/panels/MapChannelLoading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/edf/RecordingTimeline.h"

namespace nevo::panels {

std::vector<SignalTrace> loadMapChannels(const Recording& recording, bool cleanedRunActive,
                                         const MapHeaderSource& headerSource, const MapWindowLoader& loader,
                                         double start, double duration, const CancellationToken& cancel) {
    if (cleanedRunActive) return {};
    try {
        const EDFHeader header = headerSource();
        std::vector<std::int64_t> channels;
        for (const auto& c : recording.channels) {
            if (!c.isAnnotationChannel && c.hasValidCalibration()) channels.push_back(c.index);
        }
        // Without a segment list there are no gaps to handle. A non-finite or negative window also
        // goes to the loader unchanged, since the clipping below needs real bounds.
        if (!header.discontinuousSegments || !std::isfinite(start) || !std::isfinite(duration) ||
            duration < 0)
            return loader(channels, start, duration);

        const std::vector<RecordedSegment>& segments = *header.discontinuousSegments;
        // The end stays 0 without data records. Otherwise it is the last segment's end, such as 20
        // + 5 = 25 s, or records times record duration when the list is empty.
        double recordedEnd = 0;
        if (header.numberOfDataRecords >= 1) {
            recordedEnd = segments.empty()
                              ? static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord
                              : segments.back().startSeconds + segments.back().durationSeconds;
        }
        // Clips the window to the recorded span: a start of -2 s with a duration of 5 s becomes 0
        // to 3 s.
        const double from = std::max(start, 0.0);
        const double to = std::min(start + duration, recordedEnd);
        const std::vector<TimeSpan> pieces = segmentRanges(segments, from, to);

        // A single piece is not enough for the direct load, because it may cover just part of the
        // window; the clipped window must also lie within one segment.
        if (pieces.size() == 1 && containingSegment(segments, from, to))
            return loader(channels, start, duration);

        if (!pieces.empty()) {
            std::vector<std::vector<SignalTrace>> windows;
            for (const auto& [pieceStart, pieceEnd] : pieces) {
                if (cancel.isCancelled()) return {};
                windows.push_back(loader(channels, pieceStart, pieceEnd - pieceStart));
            }
            return SignalTrace::joinedPieces(windows, start, start + duration);
        }

        // In a gap: probe the last half second of the segment before it for the channels' identity.
        std::optional<RecordedSegment> before;
        // Walking backwards finds the latest segment that ends by the window's start, which relies
        // on the segments being in time order. The tolerance absorbs rounding where the two times
        // meet.
        for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
            const double end = it->startSeconds + it->durationSeconds;
            if (end <= from + timeTolerance({end})) {
                before = *it;
                break;
            }
        }
        if (!before) return {};
        // A segment from 0 to 10 s is probed from 9.5 s; one of 0.3 s is read whole.
        const double probe = std::min(before->durationSeconds, 0.5);
        const double segmentEnd = before->startSeconds + before->durationSeconds;
        std::vector<SignalTrace> out;
        for (const SignalTrace& t : loader(channels, segmentEnd - probe, probe)) {
            // Just the identity, rate and unit fields are copied, never the probe's samples, which
            // belong to an earlier time. The times are those of the requested window.
            SignalTrace empty;
            empty.channelIndex = t.channelIndex;
            empty.label = t.label;
            empty.sampleRate = t.sampleRate;
            empty.unit = t.unit;
            empty.originalUnit = t.originalUnit;
            empty.unitScaleToMicrovolts = t.unitScaleToMicrovolts;
            empty.edfTimeOriginSeconds = t.edfTimeOriginSeconds;
            empty.derivedChannelID = t.derivedChannelID;
            empty.startTime = start;
            empty.requestedStartTime = start;
            empty.requestedEndTime = start + duration;
            out.push_back(std::move(empty));
        }
        return out;
    } catch (...) {
        // An exception from the header source or the loader also becomes an empty list, so callers
        // cannot tell it from a window without channels.
        return {};
    }
}

}  // namespace nevo::panels
