#include "analysis/Spectrogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "spectral/AnalysisSummaryTexts.h"
#include "spectral/SpectrumCore.h"
#include "base/Numbers.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

constexpr std::string_view kNoSamples = "No samples are available in the selected window.";

std::int64_t roundedAwayFromZero(double x) {
    return static_cast<std::int64_t>(std::round(x));
}

std::int64_t nextPowerOfTwo(std::int64_t n) {
    std::int64_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

std::string capWarning(std::int64_t hop, std::int64_t l, double fs) {
    const std::string hopText = numbers::integer(hop);
    const std::string seconds = numbers::fixed(static_cast<double>(hop) / fs, 2);
    if (hop < l)
        return "The 400-bin cap increased the hop to " + hopText + " samples (" + seconds +
               " s), reducing the effective overlap below the requested value.";
    if (hop == l)
        return "The 400-bin cap increased the hop to " + hopText + " samples (" + seconds +
               " s), removing the requested overlap; successive STFT windows abut exactly.";
    return "The 400-bin cap increased the hop to " + hopText + " samples (" + seconds +
           " s); STFT windows are sparse with about " + numbers::fixed(static_cast<double>(hop - l) / fs, 1) +
           " s uncovered between them, so the requested overlap is not achieved.";
}

}  // namespace

SpectrogramChannelOutcome computeSpectrogramChannel(const SignalTrace& trace,
                                                    PowerSpectrumOverlapOption overlap,
                                                    std::int64_t timeBinCap, double duration,
                                                    double requestedMaxFrequency,
                                                    const CancellationToken& cancel) {
    const double fs = trace.sampleRate;
    // A rate above the kernel's limit is no rate at all: its segment lengths would not fit an
    // integer.
    if (!isSpectrumSampleRate(fs) || fs < 2)
        return {std::nullopt, {"Sample rate is insufficient for spectrogram calculation."}};
    std::vector<SignalTrace> converted;
    try {
        converted = normalizeTracesToMicrovolts({trace});
    } catch (const ScientificSignalError&) {
    }
    if (converted.empty())
        return {std::nullopt,
                {"Spectrogram unavailable: finite samples and known voltage units are required."}};
    const std::vector<double>& x = converted.front().samples;
    const auto n = static_cast<std::int64_t>(x.size());
    if (n < 16) return {std::nullopt, {"Selected window is too short for spectrogram calculation."}};

    std::vector<std::string> warnings;
    const double nyquist = fs * 0.5;
    const double ceiling = requestedMaxFrequency <= nyquist ? requestedMaxFrequency : nyquist;
    const double window = duration > 0 ? duration : static_cast<double>(n) / fs;
    const double q = window / 48;
    const double segmentSeconds = q > 0.05 && 2 * q > 0.5 ? std::min(2 * q, 4.0) : 0.5;
    const std::int64_t target = roundedAwayFromZero(fs * segmentSeconds);
    std::int64_t l = std::min(n, target);
    l = l < 16 ? 16 : l - l % 2;
    const std::int64_t nfft = nextPowerOfTwo(l);
    const std::int64_t o = std::min(l - 1, overlapSamples(overlap, l));
    std::int64_t hop = std::max<std::int64_t>(l - o, 1);
    bool capped = false;
    if (n > l && (n - l) / hop + 1 > timeBinCap) {
        hop = static_cast<std::int64_t>(
            std::ceil(static_cast<double>(n - l) / static_cast<double>(timeBinCap - 1)));
        capped = true;
        warnings.push_back(capWarning(hop, l, fs));
    }

    const std::vector<double> taper = hannWindow(l);
    WelchSegmentSummer summer(taper, nfft, fs);
    std::vector<double> frequencies;
    for (std::int64_t k = 0; k <= nfft / 2; ++k) {
        const double f = fs * static_cast<double>(k) / static_cast<double>(nfft);
        if (!(f <= ceiling + 1e-9)) break;
        frequencies.push_back(f);
    }
    if (frequencies.empty()) {
        warnings.emplace_back("Frequency range is empty for spectrogram calculation.");
        return {std::nullopt, std::move(warnings)};
    }

    SpectrogramChannelResult r;
    std::vector<double> densities(static_cast<std::size_t>(summer.binCount()));
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    for (std::int64_t s = 0; s + l <= n; s += hop) {
        if (cancel.isCancelled()) return {std::nullopt, {"Cancelled before completion."}};
        std::fill(densities.begin(), densities.end(), 0.0);
        summer.add(std::span(x).subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(l)), densities);
        std::vector<double> row(frequencies.size());
        for (std::size_t k = 0; k < row.size(); ++k) {
            const double value = 10 * std::log10(std::max(densities[k], 1e-18));
            row[k] = value;
            if (std::isnan(value)) continue;
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        r.powerDB.push_back(std::move(row));
        r.times.push_back(trace.startTime + (static_cast<double>(l) / 2 + static_cast<double>(s)) / fs);
    }
    if (r.powerDB.empty() || !std::isfinite(lowest) || !std::isfinite(highest)) {
        warnings.emplace_back("Spectrogram produced no time bins.");
        return {std::nullopt, std::move(warnings)};
    }
    if (requestedMaxFrequency > nyquist)
        warnings.push_back("Frequency axis limited to Nyquist (" + numbers::fixed(nyquist, 1) + " Hz).");

    r.channelIndex = trace.channelIndex;
    r.channelLabel = trace.label;
    r.sampleRate = fs;
    r.minDB = lowest;
    r.maxDB = highest - lowest < 1e-6 ? lowest + 1 : highest;
    r.segmentLengthSamples = l;
    r.overlapSamples = o;
    r.hopSamples = hop;
    r.sparseSampling = capped;
    r.frequencyResolution = fs / static_cast<double>(nfft);
    r.actualMaxFrequency = frequencies.back();
    r.frequencies = std::move(frequencies);
    r.warnings = warnings;
    r.derivedChannelID = trace.derivedChannelID;
    r.firstSampleIndex = trace.firstSampleIndex;
    r.actualSampleOriginTime = trace.startTime;
    r.sampleCount = n;
    r.algorithmVersion = std::string(kSpectrogramIntegrityVersion);
    r.fftLength = nfft;
    return {std::move(r), std::move(warnings)};
}

std::string spectrogramValueSummary(const std::vector<double>& values, std::string_view unit) {
    const std::vector<double> distinct = distinctRoundedValues(values);
    if (distinct.empty()) return std::string(kUnavailableSummary);
    std::string out = distinct.size() > 1 ? "Mixed: " : "";
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0) out += ", ";
        const double v = distinct[i];
        out += v == std::trunc(v) && std::fabs(v) < 9e15 ? numbers::integer(static_cast<std::int64_t>(v))
                                                         : numbers::fixed(v, 3);
    }
    return out + " " + std::string(unit);
}

std::string spectrogramMontageReferenceText(const Recording& recording,
                                            const std::optional<MontagePreset>& montage) {
    if (!montage) return "Original / no reference transform";
    switch (montage->mode) {
        case MontageMode::original:
            return "Original / no reference transform";
        case MontageMode::averageReference:
            return "Average reference";
        case MontageMode::bipolar:
            return "Bipolar montage: " +
                   numbers::integer(static_cast<std::int64_t>(montage->bipolarPairs.size())) + " pair(s)";
        case MontageMode::referential:
            if (montage->referenceChannelIndex)
                for (const EDFChannel& c : recording.channels)
                    if (c.index == *montage->referenceChannelIndex) return "Referential: " + c.label;
            return "Referential: unknown reference";
    }
    return "Original / no reference transform";
}

std::string spectrogramSamplingNote(const std::vector<SpectrogramChannelResult>& results,
                                    std::string_view requestedOverlap) {
    if (results.empty()) return std::string(kUnavailableSummary);
    const std::string x(requestedOverlap);
    std::optional<double> largestGap;
    bool anyCapped = false;
    bool cappedAbutting = false;
    bool allAbutting = true;
    for (const SpectrogramChannelResult& r : results) {
        const std::int64_t s = r.segmentLengthSamples;
        const std::int64_t h = r.hopSamples;
        allAbutting = allAbutting && h == s;
        if (!r.sparseSampling) continue;
        anyCapped = true;
        cappedAbutting = cappedAbutting || h == s;
        if (s < h) {
            const double gap = r.sampleRate > 0 ? static_cast<double>(h - s) / r.sampleRate : 0;
            largestGap = std::max(largestGap.value_or(gap), gap);
        }
    }
    if (largestGap)
        return "Sparse: the 400-bin cap increased at least one channel's hop beyond its segment length, "
               "leaving up "
               "to about " +
               numbers::fixed(*largestGap, 1) + " s uncovered between STFT windows (requested " + x +
               " overlap not achieved). See per-channel sampling metadata.";
    if (anyCapped) {
        if (cappedAbutting)
            return "No-overlap after cap: the 400-bin cap removed the requested " + x +
                   " overlap for at least one channel; those windows abut exactly. See per-channel sampling "
                   "metadata.";
        return "Reduced overlap: the 400-bin cap increased the hop, so effective overlap is below the "
               "requested " +
               x + ". See per-channel sampling metadata.";
    }
    if (allAbutting)
        return "No overlap: the requested " + x +
               " setting was applied without 400-bin-cap thinning; successive windows abut exactly.";
    return "Contiguous: the requested " + x + " overlap was applied without 400-bin-cap thinning.";
}

SpectrogramAnalysis computeSpectrogram(const Recording& recording, const std::vector<SignalTrace>& traces,
                                       const std::optional<MontagePreset>& montage,
                                       const FilterSettings& filterSettings,
                                       const SpectrogramRequest& request, const CancellationToken& cancel) {
    std::vector<std::string> warnings;
    std::vector<SignalTrace> converted;
    try {
        converted = normalizeTracesToMicrovolts(traces);
    } catch (const ScientificSignalError& e) {
        warnings.emplace_back(e.what());
        converted.clear();
    }
    if (converted.empty()) warnings.emplace_back(kNoSamples);
    const auto limit = static_cast<std::size_t>(std::max<std::int64_t>(request.maxChannels, 0));
    std::vector<SpectrogramChannelResult> results;
    std::vector<SignalTrace> kept;
    for (std::size_t i = 0; i < converted.size() && i < limit; ++i) {
        if (cancel.isCancelled()) break;
        const SignalTrace& t = converted[i];
        SpectrogramChannelOutcome out = computeSpectrogramChannel(
            t, request.overlap, request.timeBinCap, request.duration, request.requestedMaxFrequency, cancel);
        for (const std::string& w : out.warnings) warnings.push_back(t.label + ": " + w);
        if (out.result) {
            results.push_back(std::move(*out.result));
            kept.push_back(t);
        }
    }
    if (converted.size() > limit) {
        std::string names;
        for (std::size_t i = 0; i < results.size(); ++i)
            names += (i > 0 ? ", " : "") + results[i].channelLabel;
        if (results.empty()) names = "the first " + numbers::integer(request.maxChannels);
        warnings.push_back("Selected " + numbers::integer(static_cast<std::int64_t>(converted.size())) +
                           " channels; the spectrogram analyzed only the first " +
                           numbers::integer(request.maxChannels) + " (" + names +
                           "). Narrow the selection to inspect the others.");
    }

    SpectrogramParameters p;
    p.recordingLabel = recording.anonymizedRecordingId;
    for (const SignalTrace& t : converted) p.selectedChannelLabels.push_back(t.label);
    std::vector<double> rates, hopSeconds, resolutions, maxFrequencies;
    std::vector<std::int64_t> lengths, overlaps, hops;
    for (const SignalTrace& t : kept) rates.push_back(t.sampleRate);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const SpectrogramChannelResult& r = results[i];
        p.analyzedChannelLabels.push_back(r.channelLabel);
        p.channelMetadata.push_back(SpectrogramChannelMetadata::derive(r, kept[i]));
        lengths.push_back(r.segmentLengthSamples);
        overlaps.push_back(r.overlapSamples);
        hops.push_back(r.hopSamples);
        hopSeconds.push_back(r.sampleRate > 0 ? static_cast<double>(r.hopSamples) / r.sampleRate : 0);
        resolutions.push_back(r.frequencyResolution);
        maxFrequencies.push_back(r.actualMaxFrequency);
    }
    p.startTime = request.startTime;
    p.duration = request.duration;
    p.sampleRateSummary = spectrogramValueSummary(rates, "Hz");
    p.montageReferenceState = spectrogramMontageReferenceText(recording, montage);
    p.filterDownsampleState = filterSettings.provenanceDescription();
    p.dataSource = request.dataSource;
    if (!kept.empty()) p.psdUnitMetadata = PSDUnitMetadata::fromTraces(kept);
    p.windowTaper = std::string(kHannTaperName);
    p.segmentLengthSummary = integerSummary(lengths, "samples", kUnavailableSummary);
    p.requestedOverlap = std::string(toRaw(request.overlap));
    p.nominalOverlapSummary = integerSummary(overlaps, "samples", kUnavailableSummary);
    p.actualHopSamplesSummary = integerSummary(hops, "samples", kUnavailableSummary);
    p.actualHopSecondsSummary = spectrogramValueSummary(hopSeconds, "s");
    p.timeBinSamplingNote = spectrogramSamplingNote(results, p.requestedOverlap);
    p.frequencyResolutionSummary = spectrogramValueSummary(resolutions, "Hz");
    p.requestedMaxFrequency = request.requestedMaxFrequency;
    p.actualMaxFrequencySummary = spectrogramValueSummary(maxFrequencies, "Hz");

    SpectrogramAnalysis a;
    a.recordingId = recording.id;
    a.anonymizedRecordingId = recording.anonymizedRecordingId;
    a.computedAt = Timestamp::now();
    a.parameters = std::move(p);
    a.channelResults = std::move(results);
    a.warnings = uniquedStrings(warnings);
    a.disclaimer = std::string(kSpectralDisclaimer);
    return a;
}

}  // namespace nevo
