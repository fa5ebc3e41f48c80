#include "analysis/TimeDomainMetrics.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::TimeDomainMetrics {

void Moments::add(std::span<const double> samples) {
    for (double x : samples) {
        if (hasNonFiniteSamples) return;
        if (!std::isfinite(x)) {
            hasNonFiniteSamples = true;
            return;
        }
        if (count == 0) {
            minimum = maximum = x;
            sum = x;
            sumOfSquares = x * x;
            count = 1;
        } else {
            minimum = std::min(minimum, x);
            maximum = std::max(maximum, x);
            sum += x;
            sumOfSquares += x * x;
            ++count;
        }
        if (last && ((*last < 0 && x >= 0) || (*last > 0 && x <= 0))) ++zeroCrossings;
        last = x;
    }
}

std::optional<Deviations> Deviations::start(const Moments& moments) {
    if (moments.hasNonFiniteSamples || moments.count < 1) return std::nullopt;
    Deviations d;
    d.mean = moments.sum / static_cast<double>(moments.count);
    d.minimum = moments.minimum;
    d.maximum = moments.maximum;
    d.clippingTolerance = std::max((moments.maximum - moments.minimum) * 0.000001, 0.000000001);
    return d;
}

void Deviations::add(std::span<const double> samples) {
    for (double x : samples) {
        const double deviation = x - mean;
        sumOfSquaredDeviations += deviation * deviation;
        if (std::fabs(x - minimum) <= clippingTolerance) ++nearMinimum;
        if (std::fabs(x - maximum) <= clippingTolerance) ++nearMaximum;
    }
}

ChannelOutcome metrics(const SignalTrace& trace, std::int64_t sampleCount, const Moments& moments,
                       const std::optional<Deviations>& deviations) {
    auto fail = [](const char* warning) { return ChannelOutcome{std::nullopt, {warning}}; };
    if (!std::isfinite(trace.sampleRate) || !(trace.sampleRate > 0))
        return fail("Sample rate is unavailable or too low for time-domain metrics.");
    if (sampleCount < 1) return fail("No samples are available in the selected window.");
    if (moments.hasNonFiniteSamples)
        return fail(
            "Time-domain metrics unavailable: non-finite samples cannot be removed without changing the "
            "sample "
            "grid.");
    if (moments.count < 1 || !deviations)
        return fail("No finite samples are available in the selected window.");

    const auto count = static_cast<double>(moments.count);
    TimeDomainChannelMetrics m;
    m.channelIndex = trace.channelIndex;
    m.channelLabel = trace.label;
    m.sampleRate = trace.sampleRate;
    m.sampleCount = moments.count;
    m.meanAmplitude = moments.sum / count;
    m.minimumAmplitude = moments.minimum;
    m.maximumAmplitude = moments.maximum;
    m.peakToPeakAmplitude = moments.maximum - moments.minimum;
    m.rmsAmplitude = std::sqrt(std::max(moments.sumOfSquares / count, 0.0));
    m.variance = deviations->sumOfSquaredDeviations / count;
    m.zeroCrossingRate = static_cast<double>(moments.zeroCrossings) / (count / trace.sampleRate);
    for (double v : {m.meanAmplitude, m.minimumAmplitude, m.maximumAmplitude, m.peakToPeakAmplitude,
                     m.rmsAmplitude, m.variance, m.zeroCrossingRate})
        if (!std::isfinite(v))
            return fail("Time-domain metrics unavailable: the finite numerical range was exceeded.");
    m.isFlatlineLikely =
        m.peakToPeakAmplitude <= std::max(std::fabs(m.meanAmplitude) * 0.000000001, 0.000000001) ||
        m.variance <= 0.000000000001;
    m.isClippingLikely =
        moments.count >= 16 && moments.minimum < moments.maximum &&
        static_cast<double>(std::max(deviations->nearMinimum, deviations->nearMaximum)) / count >= 0.05;
    m.derivedChannelID = trace.derivedChannelID;
    m.signalMetadata = analysisChannelMetadata(trace, sampleCount, std::string(kAlgorithmVersion));
    return {std::move(m), {}};
}

TimeDomainAnalysis compute(const Recording& recording, const std::vector<SignalTrace>& traces,
                           const std::optional<MontagePreset>& montage, const FilterSettings& filterSettings,
                           const AnalysisDataSourceSnapshot& dataSource, double startTime, double duration,
                           const CancellationToken& cancel) {
    TimeDomainAnalysis analysis;
    std::vector<SignalTrace> converted;
    try {
        converted = normalizeTracesToMicrovolts(traces);
    } catch (const UserFacingError& e) {
        analysis.warnings.emplace_back(e.what());
    }
    if (converted.empty()) analysis.warnings.emplace_back(kNoSamplesWarning);
    for (const auto& trace : converted) {
        if (cancel.isCancelled()) break;
        Moments moments;
        moments.add(trace.samples);
        std::optional<Deviations> deviations = Deviations::start(moments);
        if (deviations) deviations->add(trace.samples);
        ChannelOutcome outcome =
            metrics(trace, static_cast<std::int64_t>(trace.samples.size()), moments, deviations);
        for (const auto& w : outcome.warnings) analysis.warnings.push_back(trace.label + ": " + w);
        if (outcome.metrics) analysis.channelResults.push_back(std::move(*outcome.metrics));
    }
    analysis.id = Uuid::random();
    analysis.recordingId = recording.id;
    analysis.anonymizedRecordingId = recording.anonymizedRecordingId;
    analysis.computedAt = Timestamp::now();
    analysis.parameters.recordingLabel = recordingAnalysisLabel(recording);
    for (const auto& trace : converted) analysis.parameters.selectedChannelLabels.push_back(trace.label);
    analysis.parameters.startTime = startTime;
    analysis.parameters.duration = duration;
    analysis.parameters.sampleRateSummary = traceSampleRateSummaryText(converted);
    analysis.parameters.montageReferenceState = montageReferenceStateText(recording, montage);
    analysis.parameters.filterDownsampleState = filterSettings.provenanceDescription();
    analysis.parameters.dataSource = dataSource;
    analysis.disclaimer = std::string(kDisclaimer);
    return analysis;
}

}  // namespace nevo::TimeDomainMetrics
