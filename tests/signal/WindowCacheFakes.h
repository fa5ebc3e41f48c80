/*
 * Fakes the reading side of WaveformWindowCache. A test builds a header with fakeHeader, hands
 * source() to the cache, and each read the cache makes is logged, answered with computed traces
 * and passed through the optional hook. Since fakeValue depends only on channel and sample
 * position, a test can work out what a window must hold without reading it from anywhere. The log
 * is guarded by a mutex, because the cache may call the source from several threads.
 */
#pragma once

// A stand-in for the sample reader of the window cache: it makes the traces a reader would
// return (clipped to the recording, sample positions on the channel's grid) without a file, and
// remembers every read, so tests can count and inspect them.

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "model/edf/EDFHeader.h"
#include "model/trace/VoltageUnits.h"
#include "signal/WaveformWindowCache.h"

namespace nevo::testing {

// Holds the arguments as the cache passed them: channels unsorted with duplicates kept, start and
// duration before clipping.
struct WindowRead {
    std::vector<std::int64_t> channels;
    double start = 0;
    double duration = 0;
};

inline EDFChannel fakeChannel(std::int64_t index, double rate, std::string label = {},
                              std::string unit = "uV") {
    EDFChannel c;
    c.index = index;
    c.label = label.empty() ? "E" + std::to_string(index) : label;
    c.physicalDimension = unit;
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.sampleRate = rate;
    // The cast drops a fraction, so the count fits one-second records only at whole rates: 100
    // gives 100, 250.5 gives 250.
    c.samplesPerDataRecord = static_cast<std::int64_t>(rate);
    return c;
}

// `channels` channels at `rate` Hz in 1-second records.
inline EDFHeader fakeHeader(int channels, double rate, std::int64_t records) {
    EDFHeader h;
    h.version = "0";
    h.numberOfDataRecords = records;
    h.durationOfDataRecord = 1;
    for (int i = 0; i < channels; ++i) h.channels.push_back(fakeChannel(i, rate));
    h.numberOfSignals = channels;
    return h;
}

// Sample value of channel c at sample position n: distinct per channel and position.
inline double fakeValue(std::int64_t channel, std::int64_t n) {
    return static_cast<double>(channel * 1000000 + n % 1000000) * 0.001;
}

class CountingSource {
public:
    // Runs before each read (to block, fail or change the traces of one read).
    std::function<void(const WindowRead&, const CancellationToken&, std::vector<SignalTrace>&)> hook;

    // The function keeps a pointer to this object, so the object must outlive the cache that holds
    // it. Set the hook before reads start, since it is used without the lock.
    WaveformSampleSource source() {
        return [this](const std::filesystem::path&, const EDFHeader& header,
                      const std::vector<std::int64_t>& channels, double start, double duration,
                      const CancellationToken& cancel) {
            WindowRead read{channels, start, duration};
            {
                // Logged before the hook runs, so a read that the hook makes fail still counts.
                // The lock ends here, so a hook that blocks does not hold up count() or reads().
                const std::lock_guard lock(mutex_);
                reads_.push_back(read);
            }
            std::vector<SignalTrace> traces = make(header, channels, start, duration);
            if (hook) hook(read, cancel, traces);
            return traces;
        };
    }

    std::vector<WindowRead> reads() const {
        const std::lock_guard lock(mutex_);
        return reads_;
    }
    std::size_t count() const { return reads().size(); }

    static std::vector<SignalTrace> make(const EDFHeader& header, std::vector<std::int64_t> channels,
                                         double start, double duration) {
        // Sorts its own copy, so a request for {3, 1, 3} gives the traces of 1 and 3, in that
        // order.
        std::sort(channels.begin(), channels.end());
        channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
        const double end = std::min(start + duration, recordingEndSeconds(header));
        const double from = std::max(start, 0.0);
        std::vector<SignalTrace> out;
        // Written as a negation so that a NaN start or duration also gives no traces.
        if (!(from < end)) return out;
        for (std::int64_t c : channels) {
            const auto channel = std::find_if(header.channels.begin(), header.channels.end(),
                                              [&](const EDFChannel& ch) { return ch.index == c; });
            if (channel == header.channels.end()) continue;
            const double r = channel->sampleRate;
            // Positions first up to but not including last, counted from the start of the
            // recording; samples[k] is therefore fakeValue(c, first + k).
            const std::int64_t first = sampleCount(from, r);
            const std::int64_t last = sampleCount(end, r);
            if (last <= first) continue;
            SignalTrace t;
            t.channelIndex = static_cast<int>(c);
            t.label = channel->label;
            t.sampleRate = r;
            t.startTime = static_cast<double>(first) / r;
            t.samples.resize(static_cast<std::size_t>(last - first));
            for (std::int64_t n = first; n < last; ++n)
                t.samples[static_cast<std::size_t>(n - first)] = fakeValue(c, n);
            t.unit = channel->physicalDimension;
            t.originalUnit = channel->physicalDimension;
            t.firstSampleIndex = first;
            // The requested times stay unclipped, while startTime and the samples show what the
            // recording could give.
            t.requestedStartTime = start;
            t.requestedEndTime = start + duration;
            t.edfTimeOriginSeconds = header.firstRecordOnsetSeconds;
            out.push_back(std::move(t));
        }
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<WindowRead> reads_;
};

}  // namespace nevo::testing
