/*
 * Derives the descriptive metadata of one spectrogram channel from its result and source trace,
 * and words it as a one-line note. `derive` fills the hop, overlap and gap fields that
 * `windowingNote` later reads, so the note relies on those fields agreeing with each other.
 */
#include "model/analysis/SpectrogramRecords.h"

#include <algorithm>
#include <charconv>

#include "base/Numbers.h"
#include "base/Text.h"

namespace nevo {

namespace {

// printf's "%.6g", locale-independent.
std::string general6(double value) {
    // Six significant digits with sign, point and exponent fit well within 64 characters. 256
    // gives "256" and 0.1234567 gives "0.123457".
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    return {buffer, end};
}

}  // namespace

std::string SpectrogramChannelResult::id() const {
    return derivedChannelID ? *derivedChannelID : "channel-" + numbers::integer(channelIndex);
}

SpectrogramChannelMetadata SpectrogramChannelMetadata::derive(const SpectrogramChannelResult& result,
                                                              const SignalTrace& trace) {
    const std::int64_t l = result.segmentLengthSamples;
    const std::int64_t o = result.overlapSamples;
    const std::int64_t h = result.hopSamples;
    const double fs = result.sampleRate;
    // The unit before any conversion is preferred; the trace's current unit stands in when none
    // was kept.
    const std::string dimension = trace.originalUnit ? *trace.originalUnit : trace.unit;
    SpectrogramChannelMetadata m;
    m.channelIndex = result.channelIndex;
    m.channelLabel = result.channelLabel;
    m.sampleRate = fs;
    m.physicalDimension = std::string(text::trimmedWhitespace(dimension));
    m.normalizedPowerUnit = PSDUnitMetadata::fromTraces({trace}).normalizedUnitLabel;
    m.segmentLengthSamples = l;
    m.nominalOverlapSamples = o;
    // At least 1, even if the overlap reaches the segment length.
    m.nominalHopSamples = std::max<std::int64_t>(l - o, 1);
    m.actualHopSamples = h;
    m.actualHopSeconds = fs > 0 ? static_cast<double>(h) / fs : 0;
    m.timeBinCapApplied = result.sparseSampling;
    // Overlap and gap exclude each other. With segment 1024, a hop of 512 gives overlap 512 and
    // gap 0; a hop of 1500 gives overlap 0 and gap 476, or 1.859 s at 256 Hz.
    m.effectiveOverlapSamples = std::max<std::int64_t>(l - h, 0);
    m.gapSamples = std::max<std::int64_t>(h - l, 0);
    m.gapSeconds = fs > 0 ? static_cast<double>(m.gapSamples) / fs : 0;
    m.frequencyResolution = result.frequencyResolution;
    m.actualMaxFrequency = result.actualMaxFrequency;
    m.channelID = result.id();
    m.originalPhysicalDimension = dimension;
    m.unitScaleToMicrovolts = trace.unitScaleToMicrovolts;
    m.actualStartTime = trace.startTime;
    m.actualEndTime = trace.startTime + static_cast<double>(trace.samples.size()) / trace.sampleRate;
    m.firstSampleIndex = trace.firstSampleIndex;
    return m;
}

std::string SpectrogramChannelMetadata::windowingNote() const {
    std::string overlap;
    // The gap is tested first; for derived metadata the last branch therefore means a hop shorter
    // than the segment.
    if (gapSamples >= 1)
        overlap =
            "gap " + numbers::integer(gapSamples) + " samples (" + numbers::fixed(gapSeconds, 3) + " s)";
    else if (actualHopSamples == segmentLengthSamples)
        overlap = "windows abut; no overlap or gap";
    else
        overlap = "effective overlap " + numbers::integer(effectiveOverlapSamples) + " samples";
    return "fs " + general6(sampleRate) + " Hz; " + normalizedPowerUnit + "; segment " +
           numbers::integer(segmentLengthSamples) + "; nominal overlap " +
           numbers::integer(nominalOverlapSamples) + "; nominal hop " + numbers::integer(nominalHopSamples) +
           "; actual hop " + numbers::integer(actualHopSamples) + " (" + general6(actualHopSeconds) +
           " s); " + overlap + "; " + (timeBinCapApplied ? "400-bin cap applied" : "cap not applied");
}

}  // namespace nevo
