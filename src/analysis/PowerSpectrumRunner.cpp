/*
 * Builds a power spectrum analysis by two paths that meet in one assembly step. Traces in memory
 * are converted to microvolts and their spectra computed channel by channel, while streamed
 * channels arrive as per-bin sums over Welch segments, which are divided into means here. Both
 * paths gather the successful channel results in input order and put the channel label before each
 * channel warning. The assembly step then derives the parameter summaries from those results, so a
 * channel without a result leaves no mark on the summaries of lengths, overlaps, tapers and
 * resolutions.
 */
#include "analysis/PowerSpectrumRunner.h"

#include "spectral/AnalysisSummaryTexts.h"
#include "spectral/ChannelPowerSpectrum.h"
#include "base/Errors.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::PowerSpectrumRunner {

namespace {

constexpr std::string_view kNoSamples = "No samples are available in the selected window.";

// Identity, parameters and summaries; the summaries describe what the channel results used.
PowerSpectrumAnalysis assemble(const Recording& recording, const std::vector<SignalTrace>& traces,
                               const std::optional<MontagePreset>& montage,
                               const FilterSettings& filterSettings, PowerSpectrumAlgorithm algorithm,
                               PowerSpectrumOverlapOption overlap, PowerSpectrumSegmentStrategy strategy,
                               const AnalysisDataSourceSnapshot& dataSource, double startTime,
                               double duration, std::vector<PowerSpectrumChannelResult> results,
                               const std::vector<std::string>& warnings) {
    const bool welch = algorithm == PowerSpectrumAlgorithm::welch;
    PowerSpectrumAnalysis a;
    // The id and the time are new at each assembly, so two runs over the same input differ in
    // these fields even when their spectra are equal.
    a.id = Uuid::random();
    a.recordingId = recording.id;
    a.anonymizedRecordingId = recording.anonymizedRecordingId;
    a.computedAt = Timestamp::now();
    auto& p = a.parameters;
    // The labels come from the traces, not the results, so a channel that failed or was not
    // reached before a cancellation is still listed as selected.
    for (const auto& trace : traces) p.selectedChannelLabels.push_back(trace.label);
    p.startTime = startTime;
    p.duration = duration;
    p.sampleRateSummary = sampleRateSummaryText(traces);
    p.montageReferenceState = montageReferenceStateText(recording, montage);
    p.filterDownsampleState = filterSettings.provenanceDescription();
    p.dataSource = dataSource;
    p.psdUnitMetadata = PSDUnitMetadata::fromTraces(traces);
    p.algorithm = algorithm;
    // The segment strategy has a meaning only for Welch; for the other algorithm the field is left
    // empty, so a reader cannot take the caller's choice for one that was applied.
    if (welch)
        p.segmentStrategy = strategy;
    else
        p.segmentStrategy.reset();

    // One entry per channel result, because channels may differ in these values. The segment
    // length is optional, so its list can be shorter than the others.
    std::vector<std::int64_t> segmentLengths;
    std::vector<std::int64_t> overlaps;
    std::vector<std::string> tapers;
    std::vector<std::int64_t> fftLengths;
    std::vector<double> resolutions;
    for (const auto& r : results) {
        if (r.welchSegmentLengthSamples) segmentLengths.push_back(*r.welchSegmentLengthSamples);
        overlaps.push_back(r.overlapSamples);
        tapers.push_back(r.windowTaper);
        fftLengths.push_back(r.fftLength);
        resolutions.push_back(r.frequencyResolution);
    }
    p.welchSegmentLengthSummary =
        integerSummary(segmentLengths, "samples", welch ? "Unavailable" : "N/A for FFT");
    p.overlapSummary = overlapSummaryText(
        overlaps, welch ? std::optional<PowerSpectrumOverlapOption>(overlap) : std::nullopt);
    p.windowTaperSummary = distinctTextSummary(tapers, "Unavailable");
    p.fftLengthSummary = integerSummary(fftLengths, "samples", "Unavailable");
    p.frequencyResolutionSummary = resolutionSummary(resolutions, "Hz", "Unavailable");
    // The results are moved only now, since the loop above still reads them.
    a.channelResults = std::move(results);
    a.warnings = uniquedStrings(warnings);
    a.disclaimer = std::string(kDisclaimer);
    return a;
}

}  // namespace

PowerSpectrumAnalysis compute(const Recording& recording, const std::vector<SignalTrace>& traces,
                              const std::optional<MontagePreset>& montage,
                              const FilterSettings& filterSettings, PowerSpectrumAlgorithm algorithm,
                              PowerSpectrumOverlapOption overlap, PowerSpectrumSegmentStrategy strategy,
                              const AnalysisDataSourceSnapshot& dataSource, double startTime, double duration,
                              const Progress& progress, const CancellationToken& cancel) {
    std::vector<std::string> warnings;
    std::vector<SignalTrace> converted;
    // The conversion covers all traces in one call: when it throws a UserFacingError, the
    // assignment does not happen, `converted` stays empty and no channel gets a spectrum.
    try {
        converted = normalizeTracesToMicrovolts(traces);
    } catch (const UserFacingError& e) {
        warnings.emplace_back(e.what());
    }
    // Also true after a failed conversion, in which case the analysis carries both messages.
    if (converted.empty()) warnings.emplace_back(kNoSamples);
    std::vector<PowerSpectrumChannelResult> results;
    for (const auto& trace : converted) {
        // A cancelled run still returns an ordinary analysis. A caller that must not keep a
        // partial one has to check the token afterwards, as computeWindow does.
        if (cancel.isCancelled()) break;
        ChannelPowerSpectrumOutcome outcome =
            computeChannelPowerSpectrum(trace, algorithm, overlap, strategy, cancel);
        // The warnings are taken before the missing result is skipped, so a channel that is left
        // out still says why.
        for (const auto& w : outcome.warnings) warnings.push_back(trace.label + ": " + w);
        if (!outcome.result) continue;
        results.push_back(std::move(*outcome.result));
        // Counts results, not traces tried: with three traces of which the second fails, the calls
        // report 1 and then 2. An empty callback must be skipped, since calling it would throw.
        if (progress) progress(static_cast<std::int64_t>(results.size()));
    }
    return assemble(recording, converted, montage, filterSettings, algorithm, overlap, strategy, dataSource,
                    startTime, duration, std::move(results), warnings);
}

PowerSpectrumAnalysis fromStreamedWelchSums(const Recording& recording, const StreamingWelchPlan& plan,
                                            const std::vector<StreamingWelchChannel>& channels,
                                            const std::optional<MontagePreset>& montage,
                                            const FilterSettings& filterSettings,
                                            PowerSpectrumOverlapOption overlap,
                                            PowerSpectrumSegmentStrategy strategy,
                                            const AnalysisDataSourceSnapshot& dataSource, double startTime,
                                            double duration) {
    std::vector<std::string> warnings;
    if (channels.empty()) warnings.emplace_back(kNoSamples);
    std::vector<SignalTrace> traces;
    std::vector<PowerSpectrumChannelResult> results;
    // The samples of the whole streamed window, not of one chunk.
    const std::int64_t T = plan.samplesPerChannel;
    const std::int64_t L = plan.segmentLength;
    for (const auto& channel : channels) {
        // Kept before any check, so a refused channel still counts in the labels and in the unit
        // metadata.
        traces.push_back(channel.trace);
        const std::string& label = channel.trace.label;
        if (channel.hasNonFiniteSamples) {
            warnings.push_back(
                label + ": " +
                "Non-finite samples: PSD unavailable; invalid samples are never replaced with zeros.");
            continue;
        }
        // The channel must hold exactly the segments of one pass over the window. With T = 1000, L
        // = 256 and a hop of 128, (1000 - 256) / 128 + 1 = 6 segments are expected; fewer would
        // mean a partial sum. The hop is tested before it divides, and at least one segment is
        // required because the mean below divides by that count.
        const bool complete = T >= L && L > 0 && plan.hopSamples > 0 && channel.segments >= 1 &&
                              channel.segments == (T - L) / plan.hopSamples + 1 && !channel.sums.empty();
        if (!complete) {
            warnings.push_back(label + ": Selected window is too short for Welch PSD calculation.");
            continue;
        }
        SpectrumComputation spectrum;
        spectrum.frequencies = channel.frequencies;
        spectrum.psd.reserve(channel.sums.size());
        // The Welch estimate is the mean over the segments, bin by bin; the sums are divided once,
        // after the last chunk.
        for (double sum : channel.sums) spectrum.psd.push_back(sum / static_cast<double>(channel.segments));
        spectrum.welchSegmentLengthSamples = L;
        spectrum.overlapSamples = plan.overlapSamples;
        spectrum.windowTaper = std::string(kHannTaperName);
        spectrum.fftLength = plan.fftLength;
        // The bin spacing follows the FFT length, the effective resolution the segment length. At
        // 256 Hz with 200-sample segments and a 256-point FFT the bins lie 1 Hz apart, but the
        // data resolve only 1.28 Hz.
        spectrum.frequencyResolution = plan.sampleRate / static_cast<double>(plan.fftLength);
        spectrum.effectiveFrequencyResolution = plan.sampleRate / static_cast<double>(L);
        // The sample count is passed beside the trace because a streamed trace carries no samples
        // to count.
        ChannelPowerSpectrumOutcome outcome = makePowerSpectrumChannelResult(
            channel.trace, T, spectrum, PowerSpectrumAlgorithm::welch, strategy, {});
        for (const auto& w : outcome.warnings) warnings.push_back(label + ": " + w);
        if (outcome.result) results.push_back(std::move(*outcome.result));
    }
    return assemble(recording, traces, montage, filterSettings, PowerSpectrumAlgorithm::welch, overlap,
                    strategy, dataSource, startTime, duration, std::move(results), warnings);
}

}  // namespace nevo::PowerSpectrumRunner
