/*
 * Builds the records from the inside out: powers go into a bin, bins into a channel, channels into
 * an analysis. Everything starts out valid, and a test then alters single fields before passing
 * the piece on.
 */
#pragma once

// Small band power timeline results for the timeline export and figure tests.

#include <optional>
#include <string>
#include <vector>

#include "model/analysis/BandPowerTimelineRecords.h"

namespace nevo::testing {

inline AnalysisResultValidity validStatus() {
    return {"valid", std::nullopt, "research-integrity-2"};
}
// The reason matters to the exports, which print it beside the unavailable value.
inline AnalysisResultValidity unavailableStatus(std::string reason) {
    return {"unavailable", std::move(reason), "research-integrity-2"};
}

// A band power valid in both modes.
inline PowerSpectrumBandPower power(PowerSpectrumFrequencyBand band, double absolute, double relative) {
    PowerSpectrumBandPower p;
    p.band = band;
    p.absolutePower = absolute;
    p.relativePower = relative;
    p.validity = validStatus();
    p.relativeValidity = validStatus();
    return p;
}

// Sample bounds are not derived from the times; a test that needs them sets them itself.
inline BandPowerTimelineBin bin(double start, double duration, std::vector<PowerSpectrumBandPower> powers,
                                std::optional<double> peak = std::nullopt) {
    BandPowerTimelineBin b;
    b.startTime = start;
    b.duration = duration;
    b.bandPowers = std::move(powers);
    b.peakFrequency = peak;
    return b;
}

inline BandPowerTimelineChannelResult timelineChannel(std::int64_t index, std::string label,
                                                      std::vector<BandPowerTimelineBin> bins) {
    BandPowerTimelineChannelResult c;
    c.channelIndex = index;
    c.channelLabel = std::move(label);
    // Fixed for each channel, so start 10 s means sample 2560.
    c.sampleRate = 256;
    c.bins = std::move(bins);
    return c;
}

inline BandPowerTimelineAnalysis timelineAnalysis(std::vector<BandPowerTimelineChannelResult> channels,
                                                  double start = 0, double duration = 60) {
    BandPowerTimelineAnalysis a;
    a.anonymizedRecordingId = "QVR-AB000000";
    a.parameters.recordingLabel = "QVR-AB000000";
    // The window is independent of the bins, which may cover only part of it.
    a.parameters.startTime = start;
    a.parameters.duration = duration;
    // These labels stay the same whatever channels are passed in.
    a.parameters.selectedChannelLabels = {"Fp1", "Fp2"};
    a.parameters.sampleRateSummary = "256 Hz";
    a.parameters.montageReferenceState = "Original/reference as recorded";
    a.parameters.filterDownsampleState = "Raw";
    a.parameters.segmentLengthSummary = "4 s";
    a.parameters.overlapSummary = "50%";
    a.parameters.frequencyResolutionSummary = "0.25 Hz";
    a.channelResults = std::move(channels);
    a.disclaimer = "For research only, not diagnosis.";
    return a;
}

}  // namespace nevo::testing
