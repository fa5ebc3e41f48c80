/*
 * Computes amplitude statistics, zero-crossing rate and signal-quality flags for channels of
 * samples in two passes. Moments goes first and yields the sums, extremes and crossings;
 * Deviations starts from its final values and reads the same samples again, and metrics turns the
 * two into one result or one warning. compute runs that sequence per trace, possibly on several
 * threads, then gathers the outcomes in trace order. Both accumulators keep their state between
 * calls, so a channel may arrive in consecutive pieces as long as the order is kept.
 */
#include "analysis/TimeDomainMetrics.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "analysis/AnalysisDataSources.h"
#include "analysis/AnalysisStreaming.h"
#include "base/FramePool.h"
#include "model/trace/ScientificSignalError.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::TimeDomainMetrics {

namespace {

// Below this many samples in all, one thread computes the channels faster than several share them.
constexpr std::size_t kParallelSamples = 1 << 16;

}  // namespace

void Moments::add(std::span<const double> samples) {
    // The non-finite flag is sticky: once set, later chunks are ignored even if they are finite,
    // so the totals stay those of the samples before the bad one.
    if (hasNonFiniteSamples || samples.empty()) return;
    const double* x = samples.data();
    const std::size_t n = samples.size();
    std::size_t i = 0;
    // The first sample seeds both extremes. Starting from the default 0 instead would give {5, 7}
    // a minimum of 0.
    if (count == 0) {
        if (!std::isfinite(x[0])) {
            hasNonFiniteSamples = true;
            return;
        }
        minimum = maximum = x[0];
        sum = x[0];
        sumOfSquares = x[0] * x[0];
        count = 1;
        last = x[0];
        i = 1;
    }
    // The running values in locals, so the loop keeps them in registers; the sums stay in sample
    // order (one add after another), as the results are defined.
    double lo = minimum;
    double hi = maximum;
    double s = sum;
    double q = sumOfSquares;
    double previous = last.value_or(0.0);  // 0 is neither side of a crossing
    std::int64_t crossings = zeroCrossings;
    const std::size_t first = i;
    for (; i < n; ++i) {
        const double v = x[i];
        if (!std::isfinite(v)) {
            hasNonFiniteSamples = true;
            break;
        }
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        s += v;
        q += v * v;
        // Leaving a nonzero side counts, leaving zero does not, so -1, 0, 1 is one crossing (at
        // the 0) and 1, -1, 1 is two. At most one of the two terms is 1 for a given sample.
        crossings += static_cast<std::int64_t>((previous < 0) & (v >= 0)) |
                     static_cast<std::int64_t>((previous > 0) & (v <= 0));
        previous = v;
    }
    minimum = lo;
    maximum = hi;
    sum = s;
    sumOfSquares = q;
    zeroCrossings = crossings;
    last = previous;
    // After a break, i is the index of the bad sample, which is left out: {1, 2, NaN} in a first
    // call has first = 1 and i = 2, so count ends at 2.
    count += static_cast<std::int64_t>(i - first);
}

// Needs the moments of the whole channel: the mean and extremes are fixed here, and a start made
// after only some chunks would measure deviations from the wrong mean.
std::optional<Deviations> Deviations::start(const Moments& moments) {
    if (moments.hasNonFiniteSamples || moments.count < 1) return std::nullopt;
    Deviations d;
    d.mean = moments.sum / static_cast<double>(moments.count);
    d.minimum = moments.minimum;
    d.maximum = moments.maximum;
    // One millionth of the range, with a floor of 1e-9: a range of 200 gives 0.0002. The floor
    // keeps the tolerance above zero for a constant channel.
    d.clippingTolerance = std::max((moments.maximum - moments.minimum) * 0.000001, 0.000000001);
    return d;
}

// Expects the samples the first pass read, in the same order, because floating-point sums depend
// on order. It does not test for non-finite values; start has already refused such channels.
void Deviations::add(std::span<const double> samples) {
    double squares = sumOfSquaredDeviations;
    std::int64_t low = nearMinimum;
    std::int64_t high = nearMaximum;
    for (const double x : samples) {
        // Squaring the distance from the mean keeps precision when the offset is large against the
        // spread, where sumOfSquares / count minus the squared mean would cancel most digits.
        const double deviation = x - mean;
        squares += deviation * deviation;
        low += static_cast<std::int64_t>(std::fabs(x - minimum) <= clippingTolerance);
        high += static_cast<std::int64_t>(std::fabs(x - maximum) <= clippingTolerance);
    }
    sumOfSquaredDeviations = squares;
    nearMinimum = low;
    nearMaximum = high;
}

// The checks run from the most basic input to the accumulated state, and the first that fails
// supplies the only warning. The averages divide by moments.count, while sampleCount serves the
// empty-window check and the metadata.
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
    // Crossings per second: 20 crossings in 512 samples at 256 Hz span 2 s, which gives 10.
    m.zeroCrossingRate = static_cast<double>(moments.zeroCrossings) / (count / trace.sampleRate);
    // Finite samples can still overflow the sums: a sample of 1e200 squares to infinity, and so
    // does the RMS.
    for (double v : {m.meanAmplitude, m.minimumAmplitude, m.maximumAmplitude, m.peakToPeakAmplitude,
                     m.rmsAmplitude, m.variance, m.zeroCrossingRate})
        if (!std::isfinite(v))
            return fail("Time-domain metrics unavailable: the finite numerical range was exceeded.");
    // The range limit grows with the offset: a mean of 5000 allows 0.000005, while a mean of 0.5
    // falls back to the 1e-9 floor. Either test alone sets the flag.
    m.isFlatlineLikely =
        m.peakToPeakAmplitude <= std::max(std::fabs(m.meanAmplitude) * 0.000000001, 0.000000001) ||
        m.variance <= 0.000000000001;
    // The two ends are compared, not added: of 1000 samples, 50 near one extreme reach 0.05, but
    // 30 near each give only 0.03. Requiring minimum < maximum excludes constant channels, whose
    // samples all lie near both extremes.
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
    // Each trace on its own helper thread: converted to microvolts with the checks of
    // normalizeTracesToMicrovolts, then both passes. Samples already in microvolts are read where
    // they are (the conversion would copy them unchanged), and the first pass is their finiteness
    // check. As in a conversion of all traces before any metric, the failure of the first failing
    // trace stands for the whole analysis.
    struct Channel {
        SignalTrace trace;  // converted; samples only when the conversion changed them
        std::optional<ChannelOutcome> outcome;
        std::optional<std::string> failure;  // the conversion's message
        std::exception_ptr error;            // anything else, rethrown
    };
    std::vector<Channel> channels(traces.size());
    // Writes only to channels[i], in a vector sized beforehand, so concurrent calls need no lock.
    // Cancellation is looked at only here, so a channel once begun runs both passes.
    const auto computeOne = [&](std::size_t i) {
        if (cancel.isCancelled()) return;
        const SignalTrace& input = traces[i];
        Channel& channel = channels[i];
        try {
            const std::optional<double> factor = microvoltScale(input.unit);
            channel.trace = factor && *factor != 1.0 ? input : traceWithoutSamples(input);
            normalizeTraceToMicrovolts(channel.trace);
            const std::vector<double>& samples =
                channel.trace.samples.empty() ? input.samples : channel.trace.samples;
            Moments moments;
            moments.add(samples);
            // Thrown before the second pass, so the non-finite warning in metrics is not reached
            // from here.
            if (moments.hasNonFiniteSamples)
                throw ScientificSignalError::invalidGrid("non-finite sample in " + input.label);
            std::optional<Deviations> deviations = Deviations::start(moments);
            if (deviations) deviations->add(samples);
            channel.outcome =
                metrics(channel.trace, static_cast<std::int64_t>(samples.size()), moments, deviations);
            // Frees the converted samples as soon as the channel is done; the label and other
            // fields are still needed for the summary below.
            channel.trace.samples = {};
        } catch (const UserFacingError& e) {
            // Failures are stored instead of thrown on, so which one is reported depends on trace
            // order and not on which thread came first.
            channel.failure = e.what();
        } catch (...) {
            channel.error = std::current_exception();
        }
    };
    // The threshold is on the sum over all traces: two traces of 32768 samples reach 65536 and are
    // shared out, while a single trace is computed here whatever its length.
    std::size_t total = 0;
    for (const SignalTrace& trace : traces) total += trace.samples.size();
    if (traces.size() > 1 && total >= kParallelSamples)
        FramePool::shared().run(traces.size(), [&](std::size_t i, unsigned) { computeOne(i); });
    else
        for (std::size_t i = 0; i < traces.size(); ++i) computeOne(i);

    // Comes before the stored messages are looked at, so an unexpected exception from a later
    // trace wins over a message from an earlier one and leaves this function.
    for (const Channel& channel : channels)
        if (channel.error) std::rethrow_exception(channel.error);

    TimeDomainAnalysis analysis;
    std::vector<SignalTrace> converted;
    const auto failed = std::find_if(channels.begin(), channels.end(),
                                     [](const Channel& c) { return c.failure.has_value(); });
    if (failed != channels.end()) {
        analysis.warnings.push_back(*failed->failure);
    } else {
        for (Channel& channel : channels) converted.push_back(std::move(channel.trace));
    }
    // Also true after a failure, since converted is then left empty: the result carries the
    // failure's message followed by this warning, and no channel results.
    if (converted.empty()) analysis.warnings.emplace_back(kNoSamplesWarning);
    // converted is either empty or holds one trace per channel in the same order, so i indexes
    // both.
    for (std::size_t i = 0; i < converted.size(); ++i) {
        // Cancellation ends the results at the first channel not computed.
        if (!channels[i].outcome) break;
        ChannelOutcome& outcome = *channels[i].outcome;
        for (const auto& w : outcome.warnings) analysis.warnings.push_back(converted[i].label + ": " + w);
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
