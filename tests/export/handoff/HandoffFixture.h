#pragma once

// A small recording and window for the handoff tests: channels Fp1 and Cz in uV at 256 Hz, a
// window of `seconds` from `start`, traces on the native sample grid.

#include <cmath>
#include <string>
#include <vector>

#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"
#include "support/RecordingFixture.h"

namespace nevo::testing {

inline SignalTrace handoffTrace(int index, std::string label, double start = 10, double seconds = 2,
                                double rate = 256) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = rate;
    t.startTime = start;
    t.unit = "uV";
    t.firstSampleIndex = static_cast<std::int64_t>(std::llround(start * rate));
    const auto n = static_cast<std::size_t>(std::llround(seconds * rate));
    for (std::size_t i = 0; i < n; ++i)
        t.samples.push_back(20 * std::sin(0.1 * static_cast<double>(i) + index) + 0.125 * index);
    return t;
}

inline Recording handoffRecording() {
    Recording r = minimalRecording();
    r.channels = {channel(0, "Fp1"), channel(1, "Cz")};
    r.channelCount = 2;
    r.selectedChannelIndexes = {0, 1};
    return r;
}

inline ExportWindowContext handoffWindow(double start = 10, double seconds = 2) {
    ExportWindowContext w;
    w.startTime = start;
    w.duration = seconds;
    w.traces = {handoffTrace(0, "Fp1", start, seconds), handoffTrace(1, "Cz", start, seconds)};
    return w;
}

}  // namespace nevo::testing
