/*
 * Produces the processed traces for one time window by replaying a preprocessing run on freshly
 * read raw samples. loadCleanedWindow splits the window into the pieces that were recorded, reads
 * each with some context around it, converts it to microvolts, replays the run, and trims the
 * context with slicedTrace before display filtering. The pieces are finally joined under the
 * requested times. Validation, context length and raw loading are optional callbacks with
 * defaults, while the replay callback is required.
 */
#include "preprocessing/CleanedViewerWindow.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "model/edf/RecordingTimeline.h"
#include "model/quality/ChannelReviews.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"
#include "signal/DisplayFilter.h"
#include "signal/SignalDataReader.h"

namespace nevo {

namespace {

std::vector<RecordedSegment> recordedSegments(const EDFHeader& header) {
    if (header.discontinuousSegments) return *header.discontinuousSegments;
    if (header.numberOfDataRecords < 1) return {};
    const auto skipped = header.skippedRecords ? static_cast<std::int64_t>(header.skippedRecords->size()) : 0;
    // Without listed segments the recording counts as one segment from time 0, shortened by the
    // skipped records: 100 records of 1 s with 2 skipped last 98 s.
    return {RecordedSegment{
        0, header.numberOfDataRecords, 0,
        static_cast<double>(header.numberOfDataRecords - skipped) * header.durationOfDataRecord}};
}

double recordingEnd(const EDFHeader& header) {
    if (header.numberOfDataRecords < 1) return 0;
    // The last segment's end already contains the gaps before it, which relies on the list being
    // in time order.
    if (header.discontinuousSegments && !header.discontinuousSegments->empty())
        return header.discontinuousSegments->back().startSeconds +
               header.discontinuousSegments->back().durationSeconds;
    return static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
}

}  // namespace

SignalTrace slicedTrace(const SignalTrace& trace, double from, double to) {
    if (!(trace.sampleRate > 0)) return trace;
    const double rate = trace.sampleRate;
    // Takes the first sample at or after the given time, with a millionth of a sample allowed for
    // rounding. At 100 Hz from time 0, the range 0.295 to 0.5 gives samples 30 to 49. Both ends
    // follow the same rule, so adjoining slices neither share nor lose a sample.
    const auto first = static_cast<std::int64_t>(std::ceil(rate * (from - trace.startTime) - 1e-6));
    const auto end = static_cast<std::int64_t>(std::ceil(rate * (to - trace.startTime) - 1e-6));
    const std::int64_t low = std::max<std::int64_t>(first, 0);
    const std::int64_t high = std::min<std::int64_t>(end, static_cast<std::int64_t>(trace.samples.size()));
    SignalTrace out = trace;
    out.samples.clear();
    // A range outside the trace leaves the samples empty instead of forming an invalid iterator
    // range.
    if (low < high) out.samples.assign(trace.samples.begin() + low, trace.samples.begin() + high);
    // The start time is that of the first kept sample, 0.30 in the example, while the requested
    // time stays 0.295.
    out.startTime = trace.startTime + static_cast<double>(low) / rate;
    if (out.firstSampleIndex) *out.firstSampleIndex += low;
    out.requestedStartTime = from;
    out.requestedEndTime = to;
    // The copied pieces would still describe the uncut trace.
    out.pieces.reset();
    return out;
}

std::vector<SignalTrace> loadCleanedWindow(const CleanedWindowRequest& request,
                                           const CleanedWindowSteps& steps, const CancellationToken& cancel) {
    if (!steps.replay) throw std::invalid_argument("cleaned window: no replay step");
    const PreprocessingRun run =
        steps.validatedForReplay ? steps.validatedForReplay(request.run, request.recording) : request.run;
    // Checked after validation, since the validated run is the one whose contract is used from
    // here on.
    if (!run.inputContract) throw ScientificSignalError::legacyRecipe();
    const PreprocessingInputContract& contract = *run.inputContract;
    PreprocessingRun replayed = run;
    // Only the copy handed to replay gets an empty removal list; contract, margin and reference
    // settings are still read from run.
    if (request.keepingComponents && replayed.icaRemoval) replayed.icaRemoval->removed.clear();

    const EDFHeader& header = request.header;
    // The end is computed before a negative start is clamped, so the window is cut and not
    // shifted: start -2 with duration 10 shows 0 to 8.
    double windowEnd = request.start + request.duration;
    if (request.accessibleEnd) windowEnd = std::min(*request.accessibleEnd, windowEnd);
    const double clipEnd = std::min(windowEnd, recordingEnd(header));
    const double clipStart = request.start < 0 ? 0.0 : request.start;
    const auto segments = recordedSegments(header);
    const auto pieces = segmentRanges(segments, clipStart, clipEnd);
    const std::set<std::int64_t> outputs(contract.outputChannelIndexes.begin(),
                                         contract.outputChannelIndexes.end());
    // Context processed along with a piece and cut off afterwards keeps edge effects of the replay
    // away from the shown samples. It is 2 s by default and is held between 2 and 60 s.
    const double margin = std::clamp(steps.contextSeconds ? steps.contextSeconds(run) : 2.0, 2.0, 60.0);
    // A window wholly inside a gap or past the end returns before a reader is created.
    if (pieces.empty()) return {};

    const SignalDataReader reader(request.fileURL, header);
    const auto loadRaw = [&](double start, double duration) {
        if (steps.loadRawWindow)
            return steps.loadRawWindow(contract.inputChannelIndexes, start, duration, cancel);
        return reader.read(contract.inputChannelIndexes, start, duration, cancel);
    };
    const bool rereferences =
        run.referenceSettings && run.referenceSettings->method != PreprocessingReferenceMethod::keepCurrent;
    const std::set<std::int64_t> excluded(contract.excludedChannelIndexes.begin(),
                                          contract.excludedChannelIndexes.end());

    std::vector<std::vector<SignalTrace>> finished;
    for (const auto& piece : pieces) {
        const double t = piece.first, u = piece.second;
        cancel.throwIfCancelled();
        const auto segment = std::find_if(segments.begin(), segments.end(), [&](const RecordedSegment& s) {
            return s.startSeconds <= t + 1e-9 && u <= s.startSeconds + s.durationSeconds + 1e-9;
        });
        double readStart = t, readEnd = u;
        if (segment != segments.end()) {
            // Context stops at the segment's edges, because samples across a gap are not
            // neighbours in time. A piece from 100 to 110 with a margin of 2 in a segment starting
            // at 99 is read from 99 to 112. If no segment contains the piece, it is read without
            // context.
            readStart = std::max(t - margin, segment->startSeconds);
            readEnd = std::min(u + margin, segment->startSeconds + segment->durationSeconds);
        }
        // Context after the piece may not pass the accessible end, but the piece itself is always
        // read to its end.
        if (request.accessibleEnd && readEnd > std::max(*request.accessibleEnd, u))
            readEnd = std::max(*request.accessibleEnd, u);
        const auto raw = normalizeTracesToMicrovolts(loadRaw(readStart, readEnd - readStart));
        // Re-referencing combines channels sample by sample, so those that take part must share
        // one time grid. Excluded channels are left out of this check but still go to replay.
        if (rereferences) {
            std::vector<SignalTrace> referenced;
            for (const auto& trace : raw)
                if (!excluded.count(trace.channelIndex)) referenced.push_back(trace);
            requireCommonGrid(referenced);
        }
        cancel.throwIfCancelled();
        const auto processed = steps.replay(replayed, raw, request.recording);
        std::vector<SignalTrace> kept;
        // Replay may need input channels that are not outputs, so both selection and trimming wait
        // until it has finished.
        for (const auto& trace : processed)
            if (outputs.count(trace.channelIndex)) kept.push_back(slicedTrace(trace, t, u));
        // The display filter runs on one trimmed piece at a time, so it does not carry over a gap.
        finished.push_back(applyDisplayFilter(kept, request.filter));
    }
    // The traces report the window as requested, not as clipped, even when the samples cover less
    // of it.
    const double end = request.start + request.duration;
    if (finished.size() == 1) {
        for (auto& trace : finished.front()) {
            trace.requestedStartTime = request.start;
            trace.requestedEndTime = end;
        }
        return finished.front();
    }
    return SignalTrace::joinedPieces(finished, request.start, end);
}

}  // namespace nevo
