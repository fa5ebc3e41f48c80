/*
 * Turns a time request into a run of sample indexes on one shared rate, a memory budget into a
 * chunk length, and both into a list of chunks that a driver loads one after another. The planner
 * places the chunks so that each analysis window lies whole inside the chunk that serves it, while
 * the samples between and after the windows are still read. Requests that can't be streamed give
 * an empty optional; the channel check, which a driver runs on loaded chunks, throws instead.
 * Nothing here keeps state between calls.
 */
#include "analysis/AnalysisStreaming.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::AnalysisStreaming {

namespace {

// NaN fails both comparisons and so counts as not fitting. The test has to come before a
// conversion, because casting an out-of-range double to an integer is undefined in C++.
bool fitsInt64(double value) {
    // 2^63 is exact as a double; the range is [-2^63, 2^63).
    return value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

}  // namespace

std::optional<SampleWindow> streamableWindow(const EDFHeader& header,
                                             const std::vector<std::int64_t>& channelIndexes, double start,
                                             double duration) {
    std::vector<const EDFChannel*> channels;
    for (const auto& channel : header.channels) {
        if (std::find(channelIndexes.begin(), channelIndexes.end(), channel.index) == channelIndexes.end())
            continue;
        if (!isReadableAnalysisChannel(channel) || isUnitExcludedChannel(channel)) continue;
        if (channel.samplesPerDataRecord <= 0) continue;
        channels.push_back(&channel);
    }
    if (channels.empty()) return std::nullopt;
    const double rate = channels.front()->sampleRate;
    // One chunk range in samples must mean the same stretch of time for every channel, so the
    // rates have to be exactly equal; a tolerance would let the channels drift apart over a long
    // window.
    for (const EDFChannel* channel : channels)
        if (channel->sampleRate != rate) return std::nullopt;
    if (!std::isfinite(rate) || !(rate > 0)) return std::nullopt;
    if (!std::isfinite(start) || !std::isfinite(duration) || !(duration > 0)) return std::nullopt;

    const auto& segments = header.discontinuousSegments;
    const bool discontinuous = segments && !segments->empty();
    double recordedEnd = 0;
    // With no data records the end stays 0, so the window below comes out empty and nothing is
    // streamed.
    if (header.numberOfDataRecords >= 1) {
        recordedEnd = discontinuous
                          ? segments->back().startSeconds + segments->back().durationSeconds
                          : header.durationOfDataRecord * static_cast<double>(header.numberOfDataRecords);
    }
    const double lower = std::max(start, 0.0);
    const double upper = std::min(start + duration, recordedEnd);
    if (!(lower < upper)) return std::nullopt;

    std::optional<std::int64_t> total;
    for (const EDFChannel* channel : channels) {
        std::int64_t held = 0;
        // Sample indexes count from time zero with the gaps included, so a discontinuous channel
        // ends at the last segment's start index plus that segment's own samples. A last segment
        // at 100 s with 10 records of 256 samples at 256 Hz gives 25600 + 2560 = 28160.
        if (discontinuous) {
            const auto& last = segments->back();
            held = static_cast<std::int64_t>(std::round(last.startSeconds * channel->sampleRate)) +
                   last.recordCount * channel->samplesPerDataRecord;
        } else {
            held = header.numberOfDataRecords * channel->samplesPerDataRecord;
        }
        // The shortest channel sets the limit, so that no chunk asks a channel for samples past
        // its end.
        total = total ? std::min(*total, held) : held;
    }
    if (!std::isfinite(upper) || *total < 0 || !fitsInt64(lower * rate) || !fitsInt64(upper * rate))
        return std::nullopt;
    const std::int64_t first = std::clamp<std::int64_t>(sampleCount(lower, rate), 0, *total);
    // Using `first` as the lower bound keeps the length from going negative, so the test for an
    // empty window is a plain equality.
    const std::int64_t end = std::clamp<std::int64_t>(sampleCount(upper, rate), first, *total);
    if (end == first) return std::nullopt;
    return SampleWindow{rate, first, end - first};
}

std::int64_t maximumChunkSamples(std::int64_t channelCount, const std::optional<MontagePreset>& montage,
                                 std::int64_t budgetBytes) {
    // A bipolar montage can have more pairs than there are channels, so the larger count divides
    // the budget; the 1 keeps the divisor from being zero.
    std::int64_t divisor = std::max<std::int64_t>(channelCount, 1);
    if (montage && montage->mode == MontageMode::bipolar)
        divisor = std::max(
            {channelCount, static_cast<std::int64_t>(montage->bipolarPairs.size()), std::int64_t{1}});
    // A tenth of the budget is held back. With 201326592 bytes and 20 channels: 4194304 samples
    // fit, 3774873 are usable, and each channel gets 188743.
    const auto usable =
        static_cast<std::int64_t>(static_cast<double>(budgetBytes / kBytesPerStreamedSample) * 0.9);
    return usable / divisor;
}

// Greedy sweep in which `e` is the end of what has been read and `i` the next window to serve. For
// n = 10, starts {0, 2, 4}, L = 4 and C = 6 the chunks are [0, 6) for windows 0 and 1, then [4,
// 10) for window 2; samples 4 and 5 are read twice so that window 2 stays whole.
std::optional<std::vector<Chunk>> planChunks(std::int64_t n, const std::vector<std::int64_t>& s,
                                             std::int64_t L, std::int64_t C) {
    if (n <= 0 || C <= 0) return std::nullopt;
    const auto k = static_cast<std::int64_t>(s.size());
    if (k >= 1) {
        if (L <= 0 || L > C || s.front() < 0 || s.back() + L > n) return std::nullopt;
        // The bounds test above looks at the first and last start only, which covers all the
        // windows just because the order is checked here.
        if (!std::is_sorted(s.begin(), s.end())) return std::nullopt;
    }
    std::vector<Chunk> plan;
    std::int64_t e = 0;
    std::int64_t i = 0;
    while (i < k) {
        const std::int64_t w = s[static_cast<std::size_t>(i)];
        // A window too far ahead to share a chunk with the unread samples before it is reached
        // through chunks that serve no window. Since L <= C, `w` is beyond `e` here, so each step
        // advances.
        while ((w + L) - e > C) {
            const std::int64_t end = std::min(e + C, w);
            plan.push_back({{e, end}, {i, i}});
            e = end;
        }
        // Starts at the window when it overlaps samples already read, otherwise at `e`, so that a
        // short gap before the window is read along with it.
        const std::int64_t b = std::min(w, e);
        std::int64_t j = i + 1;
        while (j < k && (s[static_cast<std::size_t>(j)] + L) - b <= C) ++j;
        const std::int64_t end = s[static_cast<std::size_t>(j - 1)] + L;
        plan.push_back({{b, end}, {i, j}});
        e = std::max(e, end);
        i = j;
    }
    while (e < n) {
        // The remaining samples join the last chunk if it stays within C, which saves a load;
        // otherwise they get chunks with an empty unit range.
        if (!plan.empty() && plan.back().range.upper == e && n - plan.back().range.lower <= C) {
            plan.back().range.upper = n;
            break;
        }
        const std::int64_t end = std::min(e + C, n);
        plan.push_back({{e, end}, {k, k}});
        e = end;
    }
    return plan;
}

void checkChunkChannels(const std::vector<SignalTrace>& traces, const std::vector<SignalTrace>& reference) {
    bool same = traces.size() == reference.size();
    // Order counts as well as membership, because the drivers keep their running results by trace
    // position.
    for (std::size_t i = 0; same && i < traces.size(); ++i) same = traces[i].id() == reference[i].id();
    if (!same) throw ScientificSignalError::invalidGrid("the analyzed channels changed between chunks");
}

}  // namespace nevo::AnalysisStreaming

namespace nevo {

// Copies field by field so that the samples are never duplicated, even briefly. A field added to
// SignalTrace has to be added here too, or it is silently lost.
SignalTrace traceWithoutSamples(const SignalTrace& trace) {
    SignalTrace copy;
    copy.channelIndex = trace.channelIndex;
    copy.label = trace.label;
    copy.sampleRate = trace.sampleRate;
    copy.startTime = trace.startTime;
    copy.unit = trace.unit;
    copy.originalUnit = trace.originalUnit;
    copy.unitScaleToMicrovolts = trace.unitScaleToMicrovolts;
    copy.firstSampleIndex = trace.firstSampleIndex;
    copy.requestedStartTime = trace.requestedStartTime;
    copy.requestedEndTime = trace.requestedEndTime;
    copy.edfTimeOriginSeconds = trace.edfTimeOriginSeconds;
    copy.derivedChannelID = trace.derivedChannelID;
    copy.pieces = trace.pieces;
    return copy;
}

std::vector<SignalTrace> tracesWithoutSamples(const std::vector<SignalTrace>& traces) {
    std::vector<SignalTrace> out;
    out.reserve(traces.size());
    for (const auto& trace : traces) out.push_back(traceWithoutSamples(trace));
    return out;
}

}  // namespace nevo
