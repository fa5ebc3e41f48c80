/*
 * Runs two quality scans over a time range of an EDF or BDF file, one for bad channels and one for
 * bad stretches. Each scan picks its channels from the header, builds an accumulator and hands
 * walk() two callbacks. walk() clips the recorded segments to the range, reads them in chunks,
 * scales the samples to microvolts and calls back: once at the start of a segment, then once per
 * chunk. The callbacks change the accumulator, and for bad channels the carry buffers, by
 * reference. The summary is taken only after walk() has returned.
 */
#include "preprocessing/RecordingScans.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "preprocessing/BadChannelScanAccumulator.h"
#include "preprocessing/BadStretchAccumulator.h"
#include "model/trace/ScientificSignalError.h"
#include "signal/SignalDataReader.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

std::vector<std::pair<double, double>> recordedSpans(const EDFHeader& header) {
    std::vector<std::pair<double, double>> out;
    if (header.discontinuousSegments) {
        for (const auto& segment : *header.discontinuousSegments)
            out.emplace_back(segment.startSeconds, segment.durationSeconds);
        return out;
    }
    // Skipped records shorten the span: 100 records of 1 s with 3 skipped give (0, 97). A record
    // count of zero or less, such as the -1 EDF allows while the count is unknown, gives a span of
    // length 0.
    const auto skipped = header.skippedRecords ? static_cast<std::int64_t>(header.skippedRecords->size()) : 0;
    const double length =
        header.numberOfDataRecords > 0
            ? header.durationOfDataRecord * static_cast<double>(header.numberOfDataRecords - skipped)
            : 0.0;
    out.emplace_back(0.0, length);
    return out;
}

namespace {

// The result follows the header's channel order, not the order of `indexes`; repeated indexes give
// one entry and unknown ones give none. The pointers lead into header.channels, so the header must
// outlive them.
std::vector<const EDFChannel*> scanChannelsOf(const EDFHeader& header,
                                              const std::vector<std::int64_t>& indexes) {
    std::vector<const EDFChannel*> out;
    for (const auto& channel : header.channels)
        if (std::find(indexes.begin(), indexes.end(), channel.index) != indexes.end())
            out.push_back(&channel);
    return out;
}

// A channel whose unit has no microvolt scale gets the factor 1, so its samples pass through
// unchanged.
double microvoltFactor(const EDFChannel& channel) {
    return microvoltScale(channel.physicalDimension).value_or(1.0);
}

// Walks every segment clipped to the range, chunk by chunk; `begin` is told each scanned segment's
// start and `chunk` gets the samples of the scan channels in microvolts, one list per channel.
template <class Begin, class Chunk>
void walk(const std::filesystem::path& fileURL, const EDFHeader& header,
          const std::vector<const EDFChannel*>& channels, double minimumSegment, const ScanProgress& progress,
          double rangeStart, double rangeDuration, const CancellationToken& cancel, Begin&& begin,
          Chunk&& chunk) {
    // The first channel's rate stands for all of them, so the list must not be empty and the
    // callers need channels of one rate.
    const double rate = channels.front()->sampleRate;
    const double chunkSeconds = scanChunkSeconds(rate, channels.size());
    // The floor keeps the progress division defined when the range has no length.
    const double denominator = std::max(rangeDuration, 1e-9);
    std::vector<std::int64_t> requested;
    std::vector<double> factors;
    for (const auto* channel : channels) {
        requested.push_back(channel->index);
        factors.push_back(microvoltFactor(*channel));
    }
    const SignalDataReader reader(fileURL, header);
    std::vector<std::vector<double>> samples(channels.size());
    double done = 0;
    for (const auto& [segmentStart, segmentDuration] : recordedSpans(header)) {
        // A segment from 100 to 160 s and a range from 130 to 200 s give the piece from 130 to 160
        // s. Without overlap `to` lies at or before `from`, and the test below drops the segment
        // before begin() is called.
        const double from = std::max(segmentStart, rangeStart);
        const double to = std::min(segmentStart + segmentDuration, rangeStart + rangeDuration);
        if (to - from < minimumSegment) continue;
        begin(from);
        // The 1e-9 s tolerance stops a rounding remainder at the end of a segment from causing one
        // more, nearly empty read.
        for (double pos = from; pos < to - 1e-9;) {
            cancel.throwIfCancelled();
            const double length = std::min(to - pos, chunkSeconds);
            auto traces = reader.read(requested, pos, length, cancel);
            // Traces are matched by channel index, not by their place in the reader's result, so
            // samples[c] belongs to channels[c] in whatever order they arrive. Clearing first
            // means that a channel without a trace gets an empty list instead of the samples of
            // the previous chunk.
            for (std::size_t c = 0; c < channels.size(); ++c) {
                samples[c].clear();
                for (auto& trace : traces) {
                    if (trace.channelIndex != channels[c]->index) continue;
                    samples[c] = std::move(trace.samples);
                    for (double& v : samples[c]) v *= factors[c];
                    break;
                }
            }
            chunk(samples);
            // Only scanned seconds are added, so gaps and dropped segments inside the range leave
            // the last reported fraction below 1.
            done += length;
            if (progress) progress(std::min(done / denominator, 1.0));
            pos += length;
        }
    }
}

ScientificSignalError tooShortForStretches() {
    return ScientificSignalError::missingInput("Finding bad stretches needs at least 20 s of recording.");
}

}  // namespace

double scanChunkSeconds(double sampleRate, std::size_t channelCount) {
    // A sample takes 8 bytes. At 2048 Hz, 256 channels need 4194304 bytes per second, so the
    // budget holds 8 s; at 256 Hz, 64 channels would fit 256 s and are held to 60.
    const double c =
        33554432.0 / (sampleRate * static_cast<double>(std::max<std::size_t>(channelCount, 1)) * 8);
    if (c >= 60) return 60;
    // Rounding down to whole seconds stays within the budget, except where the minimum of 1 s
    // applies.
    return std::max(std::floor(c), 1.0);
}

BadChannelScanSummary scanBadChannels(const std::filesystem::path& fileURL, const EDFHeader& header,
                                      const std::vector<std::int64_t>& channelIndexes,
                                      const std::map<std::int64_t, std::array<double, 3>>& positions,
                                      std::vector<std::string> notChecked, const ScanProgress& progress,
                                      double rangeStart, double rangeDuration,
                                      const CancellationToken& cancel) {
    const auto channels = scanChannelsOf(header, channelIndexes);
    if (channels.empty()) throw ScientificSignalError::missingInput("no channels to check");
    std::vector<BadChannelScanChannel> scanChannels;
    for (const auto* channel : channels) {
        // The header's physical limits may be given in reverse order, so they are sorted here, and
        // they are scaled by the same factor as the samples. With a factor of 1000, limits of 5
        // and -5 become -5000 and 5000.
        const double s = microvoltFactor(*channel);
        BadChannelScanChannel scanChannel{
            channel->index, channel->label, s * std::min(channel->physicalMin, channel->physicalMax),
            s * std::max(channel->physicalMin, channel->physicalMax), std::nullopt};
        if (const auto it = positions.find(channel->index); it != positions.end())
            scanChannel.position = it->second;
        scanChannels.push_back(std::move(scanChannel));
    }
    const double rate = channels.front()->sampleRate;
    BadChannelScanAccumulator accumulator(std::move(scanChannels), rate);
    const auto windowLength = static_cast<std::size_t>(accumulator.windowLength());

    // Less than one window per channel is carried from one chunk to the next within a segment.
    std::vector<std::vector<double>> carry(channels.size());
    std::vector<std::span<const double>> window(channels.size());
    // The shortest segment worth reading is one window, since windows are not built across
    // segments.
    walk(
        fileURL, header, channels, static_cast<double>(windowLength) / rate, progress, rangeStart,
        rangeDuration, cancel,
        [&](double) {
            // Samples on the two sides of a gap are not neighbours. Ending the runs and emptying
            // the carry keeps any window or run from joining them.
            accumulator.breakRuns();
            for (auto& buffer : carry) buffer.clear();
        },
        [&](const std::vector<std::vector<double>>& samples) {
            // The channel with the fewest buffered samples sets how many windows are complete for
            // all channels.
            std::size_t shortest = std::numeric_limits<std::size_t>::max();
            for (std::size_t c = 0; c < carry.size(); ++c) {
                carry[c].insert(carry[c].end(), samples[c].begin(), samples[c].end());
                shortest = std::min(shortest, carry[c].size());
            }
            // With windows of 256 samples, 100 carried and 1000 new samples make 1100: four
            // windows are added and 76 samples wait for the next chunk.
            const std::size_t windows = shortest / windowLength;
            for (std::size_t w = 0; w < windows; ++w) {
                // The spans point into the carry buffers, so the used samples may be erased only
                // after every window has been added.
                for (std::size_t c = 0; c < carry.size(); ++c)
                    window[c] = std::span<const double>(carry[c]).subspan(w * windowLength, windowLength);
                accumulator.add(window);
            }
            // The same number of samples leaves each buffer, which keeps the channels aligned in
            // time. What remains when the segment ends is never measured.
            for (auto& buffer : carry)
                buffer.erase(buffer.begin(),
                             buffer.begin() + static_cast<std::ptrdiff_t>(windows * windowLength));
        });
    return accumulator.finish(std::move(notChecked), rangeStart, rangeDuration);
}

BadStretchScanSummary scanBadStretches(const std::filesystem::path& fileURL, const EDFHeader& header,
                                       const std::vector<std::int64_t>& channelIndexes,
                                       std::vector<std::int64_t> leftOut, const ScanProgress& progress,
                                       double rangeStart, double rangeDuration,
                                       const CancellationToken& cancel) {
    const auto channels = scanChannelsOf(header, channelIndexes);
    if (channels.size() < 8)
        throw ScientificSignalError::missingInput(
            "Finding bad stretches needs at least 8 good scalp channels.");
    // This check looks only at the requested length; the one after the scan covers ranges that
    // hold too little recorded signal.
    if (rangeDuration < 20) throw tooShortForStretches();
    BadStretchAccumulator accumulator(static_cast<int>(channels.size()), channels.front()->sampleRate);
    std::vector<std::span<const double>> chunk(channels.size());
    walk(
        fileURL, header, channels, 0.5, progress, rangeStart, rangeDuration, cancel,
        [&](double from) { accumulator.beginSegment(from); },
        [&](const std::vector<std::vector<double>>& samples) {
            // These spans view walk()'s buffers, which the next chunk overwrites, so they are good
            // only during this call.
            for (std::size_t c = 0; c < samples.size(); ++c) chunk[c] = samples[c];
            accumulator.add(chunk);
        });
    std::vector<std::int64_t> indexes;
    for (const auto* channel : channels) indexes.push_back(channel->index);
    auto summary = accumulator.summary(std::move(indexes), std::move(leftOut), rangeStart, rangeDuration);
    // A range of 60 s passes the first check even when most of it falls in gaps, so the measured
    // windows are counted as well.
    if (summary.windowCount < 20) throw tooShortForStretches();
    return summary;
}

}  // namespace nevo
