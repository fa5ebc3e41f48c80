/*
 * Builds in-memory signal traces from literal values and reads back their labels, so a test can
 * compare a whole list at once.
 */
#pragma once

// Small hand-made traces for the montage and re-reference tests.

#include <string>
#include <vector>

#include "model/trace/SignalTrace.h"

namespace nevo::testing {

// Fields not set here, such as pieces, keep their SignalTrace defaults.
inline SignalTrace makeTrace(int channelIndex, std::string label, std::string unit,
                             std::vector<double> samples, double sampleRate = 256, double startTime = 0) {
    SignalTrace t;
    t.channelIndex = channelIndex;
    t.label = std::move(label);
    t.unit = std::move(unit);
    t.samples = std::move(samples);
    t.sampleRate = sampleRate;
    t.startTime = startTime;
    // Stays 0 even when startTime is not.
    t.firstSampleIndex = 0;
    return t;
}

// Keeps input order and duplicates; no traces give an empty list.
inline std::vector<std::string> labelsOf(const std::vector<SignalTrace>& traces) {
    std::vector<std::string> out;
    for (const auto& t : traces) out.push_back(t.label);
    return out;
}

}  // namespace nevo::testing
