/*
 * Builds a band-power timeline per channel by cutting its samples into bins and taking one Welch
 * spectrum of each. compute converts the traces to microvolts, has planBins choose the bin length
 * and starts, feeds the bins to addBin in rising order, and turns each accumulator into a
 * ChannelFinish; assemble merges those into one result. addBin first tries a path that works
 * straight on the samples and falls back to PowerSpectrumRunner when that path declines. The
 * ChannelAccumulator carries results, warnings already seen and cached segment densities from bin
 * to bin, and those densities hold for one set of samples only.
 */
#include "analysis/TimelineRunner.h"

#include "base/FramePool.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "analysis/PowerSpectrumRunner.h"
#include "base/Errors.h"
#include "base/Numbers.h"
#include "model/trace/VoltageUnits.h"
#include "spectral/ChannelPowerSpectrum.h"
#include "spectral/SpectrumCore.h"

namespace nevo::TimelineRunner {

namespace {
// Used both for a single channel without samples and by compute when no trace at all is left after
// unit conversion.
constexpr std::string_view kNoSamples = "No samples are available in the selected window.";
constexpr std::string_view kTooShort = "Selected window is too short for band-power timeline calculation.";
constexpr std::string_view kRateTooLow = "Sample rate is insufficient for band-power timeline calculation.";
}  // namespace

std::vector<std::int64_t> analysisWindowStarts(std::int64_t total, std::int64_t length, std::int64_t hop) {
    if (total <= 0 || length <= 0 || hop <= 0 || total < length) return {};
    // A hop longer than the window would leave samples between windows unread, so the step is
    // capped at the length.
    const std::int64_t step = std::min(length, hop);
    std::vector<std::int64_t> starts;
    for (std::int64_t s = 0; s <= total - length; s += step) starts.push_back(s);
    // The extra window overlaps its predecessor more than the others do. With total 11, length 4
    // and hop 3 the loop gives 0, 3, 6 and this adds 7; with total 10 the loop already ends on 6
    // and nothing is added. The guard at the top ensures the loop ran at least once, so back() has
    // an element.
    if (starts.back() != total - length) starts.push_back(total - length);
    return starts;
}

BinPlan planBins(double fs, double d, std::int64_t targetBinCount, std::int64_t n,
                 PowerSpectrumOverlapOption overlap) {
    BinPlan plan;
    // Written as negated comparisons so that NaN is rejected too. The bound on fs * d keeps the
    // later conversion of the rounded-up product within 64-bit range. A rejected input returns the
    // default plan, whose empty allStarts makes finishChannel report a failure instead of a
    // result.
    if (!std::isfinite(fs) || fs < 2 || !std::isfinite(d) || !(d > 0) || !(fs * d < 4611686018427387904.0))
        return plan;
    // At low rates 16 samples last longer than one second: at 8 Hz the shortest bin is 2 s.
    const double minimum = std::max(16 / fs, 1.0);
    // The target count only steers the length. 600 s for 120 bins gives 5 s; 60 s for 120 bins
    // gives 0.5 s, raised to 1 s; 600 s for 10 bins gives 60 s, cut to 30 s. Overlap then adds
    // further bins.
    const double length =
        std::min(std::max(d / static_cast<double>(std::max<std::int64_t>(targetBinCount, 2)), minimum), 30.0);
    // The requested duration may ask for more samples than the trace holds, so the count is
    // limited to n. A fractional count is rounded up: 2.5 s at 3 Hz asks for 8 samples.
    const std::int64_t analysed =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(fs * d)), 0, n);
    // The limit to the analysed samples is applied last, so a bin never reaches past the window,
    // even when that leaves it shorter than 16 samples. A 5 s bin at 256 Hz becomes 1280 samples.
    const std::int64_t t =
        std::min(std::max(static_cast<std::int64_t>(std::round(fs * length)), std::int64_t{16}), analysed);
    plan.segmentLength = t;
    plan.overlap = overlapSamples(overlap, t);
    // Kept at 1 or more because analysisWindowStarts returns no starts for a hop of zero.
    plan.hop = std::max<std::int64_t>(t - plan.overlap, 1);
    plan.allStarts = analysisWindowStarts(analysed, t, plan.hop);
    // A window of 1 to 15 samples still has its single start in allStarts, but starts stays empty
    // so that no spectrum is attempted on it.
    if (analysed >= 16) plan.starts = plan.allStarts;
    return plan;
}

// The Hann taper, FFT plan and buffers, density sums and bin frequencies of one bin length, and
// the warnings each finite bin of that length gives.
struct BinWelch {
    // Members are initialised in the order they are declared, and many initialisers read earlier
    // members: hop needs overlapCount, sums needs frequencies, and the slot arrays need segment,
    // hop and slots. Reordering the declarations would make them read uninitialised values. A bin
    // of 1280 samples with 512-sample segments and a hop of 256 gets (1280 - 512) / 256 + 1 = 4
    // slots, as many as addFiniteBin visits segments in one bin.
    BinWelch(std::int64_t binLength, PowerSpectrumOverlapOption option, std::int64_t segmentLength, double fs,
             std::string channelLabel)
        : length(binLength),
          rate(fs),
          label(std::move(channelLabel)),
          overlap(option),
          segment(segmentLength),
          overlapCount(overlapSamples(option, segmentLength)),
          hop(std::max<std::int64_t>(segmentLength - overlapCount, 1)),
          nfft(fftLengthFor(segmentLength)),
          summer(hannWindow(segmentLength), nfft, fs),
          frequencies(summer.frequencies()),
          bands(frequencies),
          sums(frequencies.size(), 0.0),
          slots(static_cast<std::size_t>(std::max<std::int64_t>((binLength - segment) / hop + 1, 1))),
          slotStarts(slots, -1),
          slotDensities(slots * frequencies.size()) {}

    // Gives the smallest power of two that is not below n: 300 becomes 512, while 512 stays 512.
    static std::int64_t fftLengthFor(std::int64_t n) {
        std::int64_t p = 1;
        while (p < n) p <<= 1;
        return p;
    }

    std::int64_t length;
    double rate;
    std::string label;
    PowerSpectrumOverlapOption overlap;
    std::int64_t segment;
    std::int64_t overlapCount;
    std::int64_t hop;
    std::int64_t nfft;
    WelchSegmentSummer summer;
    std::vector<double> frequencies;
    BandBinIndex bands;
    std::vector<double> sums;
    std::optional<std::vector<std::string>> warnings;  // "label: text", from the first bin

    // The densities of the latest segments, one slot per segment of a bin: bins that overlap share
    // segments, and each shared one is transformed once. A slot holds the segment starting at
    // window sample slotStarts[slot] of the samples seen since the last forgetSegments().
    std::size_t slots;
    std::vector<std::int64_t> slotStarts;
    std::vector<double> slotDensities;

    // Adds the densities of the segment at window sample `start` into sums.
    void addSegment(std::span<const double> segment, std::int64_t start) {
        const std::size_t count = sums.size();
        // Segments of one bin start a hop apart, so their quotients are consecutive and land in
        // different slots. With hop 256 and 4 slots, a bin at 1280 uses quotients 5, 6, 7, 8 and
        // thus slots 1, 2, 3, 0.
        const std::size_t slot = static_cast<std::size_t>(start / hop) % slots;
        double* d = slotDensities.data() + slot * count;
        // The exact start is compared because different starts can map to the same slot; only an
        // identical start may reuse the stored densities. The samples themselves are not compared,
        // which is why forgetSegments must run before other data is read at the same starts.
        if (slotStarts[slot] != start) {
            summer.densities(segment, std::span<double>(d, count));
            slotStarts[slot] = start;
        }
        addTerms(sums, std::span<const double>(d, count));
    }
    // Starts are never negative, so -1 matches no segment and forces each slot to be computed
    // again. The density buffer can keep its old contents.
    void forgetSegments() { std::fill(slotStarts.begin(), slotStarts.end(), -1); }
};

namespace {

// The bin's spectrum straight from its samples, without copying them: the same estimate, band
// powers, peak and warnings as the spectrum runner gives a trace of those samples in µV. False
// when the bin is not one it covers (another unit, a non-finite sample, too short, a spectrum
// with non-finite densities); the caller then takes the general path.
bool addFiniteBin(ChannelAccumulator& acc, std::span<const double> samples, std::int64_t start,
                  PowerSpectrumOverlapOption overlap, bool knownFinite) {
    const SignalTrace& t = acc.trace;
    const double fs = t.sampleRate;
    const std::optional<double> scale = microvoltScale(t.unit);
    if (!scale || *scale != 1.0 || !isSpectrumSampleRate(fs) || fs < 2) return false;
    const auto n = static_cast<std::int64_t>(samples.size());
    if (!knownFinite && !allFinite(samples)) return false;
    // The cached state depends on bin length, overlap, rate and label. The label counts because
    // the stored warning texts begin with it.
    if (!acc.welch || acc.welch->length != n || acc.welch->overlap != overlap || acc.welch->rate != fs ||
        acc.welch->label != t.label) {
        const std::int64_t l = welchSegmentLength(n, PowerSpectrumSegmentStrategy::balanced, fs);
        // A segment must fit in the bin, which also guarantees that the loop below runs at least
        // once and the average never divides by zero. It follows that bins of fewer than 16
        // samples always take the general path.
        if (l < 16 || l > n) return false;
        acc.welch = std::make_shared<BinWelch>(n, overlap, l, fs, t.label);
    }
    BinWelch& w = *acc.welch;
    std::fill(w.sums.begin(), w.sums.end(), 0.0);
    std::int64_t segments = 0;
    for (std::int64_t s = 0; s + w.segment <= n; s += w.hop) {
        // The start is passed relative to the whole window, not to the bin, so that a later
        // overlapping bin recognises the same segment.
        w.addSegment(samples.subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(w.segment)),
                     start + s);
        ++segments;
    }
    for (double& v : w.sums) v /= static_cast<double>(segments);
    // Finite samples can still overflow when squared and summed, so the averaged densities are
    // checked separately.
    for (const double v : w.sums)
        if (!std::isfinite(v)) return false;
    // This is the spacing of the FFT grid, which zero padding makes finer than the segment alone
    // would allow. At 256 Hz a 300-sample segment with a 512-point FFT gives 0.5 Hz here, but
    // about 0.85 Hz from the segment length.
    const double resolution = fs / static_cast<double>(w.nfft);
    // The full channel result is built once per Welch state, just for its warning texts; later
    // bins reuse them.
    if (!w.warnings) {
        SpectrumComputation spectrum;
        spectrum.frequencies = w.frequencies;
        spectrum.psd = w.sums;
        spectrum.welchSegmentLengthSamples = w.segment;
        spectrum.overlapSamples = w.overlapCount;
        spectrum.fftLength = w.nfft;
        spectrum.frequencyResolution = resolution;
        spectrum.effectiveFrequencyResolution = fs / static_cast<double>(w.segment);
        const ChannelPowerSpectrumOutcome outcome = makePowerSpectrumChannelResult(
            t, n, spectrum, PowerSpectrumAlgorithm::welch, PowerSpectrumSegmentStrategy::balanced, {});
        std::vector<std::string> labelled;
        for (const auto& text : outcome.warnings) labelled.push_back(t.label + ": " + text);
        w.warnings = uniquedStrings(labelled);
    }
    // The stored texts are offered for every bin, since resetBins may have emptied the
    // accumulator's warnings while keeping this state. seenBinWarnings holds each text to one
    // entry, and binWarnings keeps the order of first appearance.
    for (const std::string& text : *w.warnings)
        if (!acc.seenBinWarnings.contains(text)) {
            acc.seenBinWarnings.insert(text);
            acc.binWarnings.push_back(text);
        }
    const double binStart = t.startTime + static_cast<double>(start) / fs;
    acc.bins.push_back({binStart, static_cast<double>(n) / fs,
                        w.bands.bandPowers(w.sums, fs / static_cast<double>(w.segment), resolution),
                        findPeakFrequency(w.frequencies, w.sums), t.firstSampleIndex.value_or(0) + start, n});
    // Pushed together with the bin, so both vectors stay the same length and index i refers to the
    // same bin.
    acc.frequencyResolutions.push_back(resolution);
    return true;
}

}  // namespace

void addBin(ChannelAccumulator& acc, std::span<const double> samples, std::int64_t start,
            const Recording& recording, const std::optional<MontagePreset>& montage,
            const FilterSettings& filterSettings, PowerSpectrumOverlapOption overlap,
            const AnalysisDataSourceSnapshot& dataSource, bool knownFinite) {
    if (samples.size() < 8) return;
    if (addFiniteBin(acc, samples, start, overlap, knownFinite)) return;
    const SignalTrace& t = acc.trace;
    const double fs = t.sampleRate;
    // The general path needs a whole trace, so the bin becomes one with its own samples, start
    // time and first sample index. The unit fields go along unchanged because the runner may still
    // have to convert the samples.
    SignalTrace bin;
    bin.channelIndex = t.channelIndex;
    bin.label = t.label;
    bin.sampleRate = fs;
    bin.unit = t.unit;
    bin.originalUnit = t.originalUnit;
    bin.unitScaleToMicrovolts = t.unitScaleToMicrovolts;
    bin.derivedChannelID = t.derivedChannelID;
    bin.startTime = t.startTime + static_cast<double>(start) / fs;
    bin.firstSampleIndex = t.firstSampleIndex.value_or(0) + start;
    bin.samples.assign(samples.begin(), samples.end());
    const auto count = static_cast<std::int64_t>(samples.size());
    const double duration = static_cast<double>(count) / fs;
    const PowerSpectrumAnalysis spectrum = PowerSpectrumRunner::compute(
        recording, {bin}, montage, filterSettings, PowerSpectrumAlgorithm::welch, overlap,
        PowerSpectrumSegmentStrategy::balanced, dataSource, bin.startTime, duration);
    // Warnings are gathered before the check for an empty result, so a bin that yields no spectrum
    // still leaves its reason behind.
    for (const auto& w : spectrum.warnings)
        if (acc.seenBinWarnings.insert(w).second) acc.binWarnings.push_back(w);
    if (spectrum.channelResults.empty()) return;
    const PowerSpectrumChannelResult& r = spectrum.channelResults.front();
    acc.bins.push_back({bin.startTime, duration, r.bandPowers, r.peakFrequency, bin.firstSampleIndex, count});
    acc.frequencyResolutions.push_back(r.frequencyResolution);
}

void forgetSegments(ChannelAccumulator& acc) {
    if (acc.welch) acc.welch->forgetSegments();
}

void resetBins(ChannelAccumulator& acc, const SignalTrace& trace) {
    // The Welch state holds warnings with the channel's label: another channel starts afresh.
    if (acc.trace.label != trace.label || acc.trace.sampleRate != trace.sampleRate) acc.welch.reset();
    forgetSegments(acc);
    // Replaced only after the comparison above, which needs the previous identity.
    acc.trace = trace;
    acc.bins.clear();
    acc.frequencyResolutions.clear();
    acc.binWarnings.clear();
    acc.seenBinWarnings.clear();
}

// Order is the caller's duty: bins are neither sorted nor checked for overlap. Warnings already
// seen in acc are dropped, so the joined list matches one sequential run. The Welch state of later
// is left in place for its next bins.
void appendBins(ChannelAccumulator& acc, ChannelAccumulator& later) {
    acc.bins.insert(acc.bins.end(), std::make_move_iterator(later.bins.begin()),
                    std::make_move_iterator(later.bins.end()));
    acc.frequencyResolutions.insert(acc.frequencyResolutions.end(), later.frequencyResolutions.begin(),
                                    later.frequencyResolutions.end());
    for (std::string& w : later.binWarnings)
        if (acc.seenBinWarnings.insert(w).second) acc.binWarnings.push_back(std::move(w));
    later.bins.clear();
    later.frequencyResolutions.clear();
    later.binWarnings.clear();
    later.seenBinWarnings.clear();
}

// Checks run from the most basic cause onwards, and each failure returns without a result but with
// its warning. The duration test also catches NaN; an infinite duration passes it and is reported
// as too short, because planBins gives no starts for it.
ChannelFinish finishChannel(ChannelAccumulator&& acc, std::int64_t n, const BinPlan& plan, double d) {
    ChannelFinish out;
    const double fs = acc.trace.sampleRate;
    if (!std::isfinite(fs) || fs < 2) {
        out.warnings.emplace_back(kRateTooLow, false);
        return out;
    }
    if (n < 1) {
        out.warnings.emplace_back(kNoSamples, false);
        return out;
    }
    if (!(d > 0)) {
        out.warnings.emplace_back("The selected analysis window is empty.", false);
        return out;
    }
    // Not a failure in itself: bins without such samples can still be analysed, so the count is
    // reported and the work goes on.
    if (acc.invalidSampleCount > 0)
        out.warnings.emplace_back(numbers::integer(acc.invalidSampleCount) +
                                      " NaN/inf sample(s) detected; affected bins will be unavailable.",
                                  false);
    if (plan.allStarts.empty() || plan.segmentLength < 16) {
        out.warnings.emplace_back(kTooShort, false);
        return out;
    }
    for (const auto& w : acc.binWarnings) out.warnings.emplace_back(w, true);
    // Set before the check for missing bins, so the summaries in assemble still show the planned
    // length and overlap of a channel whose bins all failed.
    out.segmentLengths = {plan.segmentLength};
    out.overlaps = {plan.overlap};
    if (acc.bins.empty()) {
        out.warnings.emplace_back("No usable time bins were produced for band-power timeline calculation.",
                                  false);
        return out;
    }
    BandPowerTimelineChannelResult r;
    r.channelIndex = acc.trace.channelIndex;
    r.channelLabel = acc.trace.label;
    r.sampleRate = fs;
    r.bins = std::move(acc.bins);
    // Copied without the flag, so channel-level texts stay unprefixed here; assemble adds the
    // label only in the analysis-wide list.
    for (const auto& [w, labelled] : out.warnings) r.warnings.push_back(w);
    r.derivedChannelID = acc.trace.derivedChannelID;
    r.signalMetadata =
        analysisChannelMetadata(acc.trace, n, std::string("timeline-integrity-2; psd-integrity-2"));
    out.result = std::move(r);
    out.frequencyResolutions = std::move(acc.frequencyResolutions);
    return out;
}

BandPowerTimelineAnalysis assemble(const Recording& recording, const std::vector<SignalTrace>& traces,
                                   std::vector<ChannelFinish> channels, std::vector<std::string> warnings,
                                   const std::optional<MontagePreset>& montage,
                                   const FilterSettings& filterSettings, PowerSpectrumOverlapOption overlap,
                                   const AnalysisDataSourceSnapshot& dataSource, double startTime,
                                   double duration) {
    BandPowerTimelineAnalysis a;
    std::vector<double> resolutions;
    std::vector<std::int64_t> segmentLengths;
    std::vector<std::int64_t> overlaps;
    // Traces and channels are matched by position. After a cancellation there are fewer channels
    // than traces, and the surplus traces appear only in the parameters.
    for (std::size_t i = 0; i < std::min(traces.size(), channels.size()); ++i) {
        ChannelFinish& c = channels[i];
        for (const auto& [w, labelled] : c.warnings)
            warnings.push_back(labelled ? w : traces[i].label + ": " + w);
        resolutions.insert(resolutions.end(), c.frequencyResolutions.begin(), c.frequencyResolutions.end());
        segmentLengths.insert(segmentLengths.end(), c.segmentLengths.begin(), c.segmentLengths.end());
        overlaps.insert(overlaps.end(), c.overlaps.begin(), c.overlaps.end());
        if (c.result) a.channelResults.push_back(std::move(*c.result));
    }
    a.id = Uuid::random();
    a.recordingId = recording.id;
    a.anonymizedRecordingId = recording.anonymizedRecordingId;
    a.computedAt = Timestamp::now();
    auto& p = a.parameters;
    p.recordingLabel = recordingAnalysisLabel(recording);
    for (const auto& trace : traces) p.selectedChannelLabels.push_back(trace.label);
    p.startTime = startTime;
    p.duration = duration;
    p.sampleRateSummary = sampleRateSummaryText(traces);
    p.montageReferenceState = montageReferenceStateText(recording, montage);
    p.filterDownsampleState = filterSettings.provenanceDescription();
    p.dataSource = dataSource;
    p.psdUnitMetadata = PSDUnitMetadata::fromTraces(traces);
    p.segmentLengthSummary = integerSummary(segmentLengths, "samples", "Unavailable");
    p.overlapSummary = fixedOverlapSummaryText(overlaps, overlap);
    p.frequencyResolutionSummary = resolutionSummary(resolutions, "Hz", "Unavailable");
    if (!a.channelResults.empty()) {
        p.coverageMode = "complete integer-sample windows";
        p.coverageDescription =
            "Successful channels cover all loaded samples; unavailable channels are listed in warnings. "
            "Final "
            "window is anchored to the final sample when needed. No analysis bin cap or display thinning. "
            "Per-bin "
            "startSampleIndex/sampleCount give exact half-open analyzed intervals.";
    } else {
        p.coverageMode = "unavailable";
        p.coverageDescription = "No valid analyzed intervals; inspect warnings.";
    }
    a.warnings = uniquedStrings(warnings);
    a.disclaimer = std::string(PowerSpectrumRunner::kDisclaimer);
    return a;
}

BandPowerTimelineAnalysis compute(const Recording& recording, const std::vector<SignalTrace>& traces,
                                  const std::optional<MontagePreset>& montage,
                                  const FilterSettings& filterSettings, std::int64_t targetBinCount,
                                  PowerSpectrumOverlapOption overlap,
                                  const AnalysisDataSourceSnapshot& dataSource, double startTime,
                                  double duration, const CancellationToken& cancel) {
    std::vector<std::string> warnings;
    std::vector<SignalTrace> converted;
    // A conversion error leaves converted empty and its message in the warnings; the rest then
    // runs with zero channels and still returns a complete, empty analysis.
    try {
        converted = normalizeTracesToMicrovolts(traces);
    } catch (const UserFacingError& e) {
        warnings.emplace_back(e.what());
    }
    if (converted.empty()) warnings.emplace_back(kNoSamples);
    // Each channel is its own accumulator and finish: the channels run side by side, in order.
    std::vector<ChannelFinish> channels(converted.size());
    // Elements are char rather than bool because std::vector<bool> packs its flags into shared
    // words, and channels setting neighbouring flags at the same time would race.
    std::vector<char> reached(converted.size(), 0);
    FramePool::shared().run(converted.size(), [&](std::size_t c, unsigned) {
        if (cancel.isCancelled()) return;
        const SignalTrace& trace = converted[c];
        const auto n = static_cast<std::int64_t>(trace.samples.size());
        const BinPlan plan = planBins(trace.sampleRate, duration, targetBinCount, n, overlap);
        ChannelAccumulator acc;
        acc.trace = trace;
        // The accumulator needs only the identity; the spans below read from converted, which
        // outlives the loop.
        acc.trace.samples.clear();
        // One count over the trace lets each addBin skip its own finiteness scan when the count is
        // zero. Otherwise every bin is scanned, and those without a bad sample can still take the
        // direct path.
        acc.invalidSampleCount = std::count_if(trace.samples.begin(), trace.samples.end(),
                                               [](double x) { return !std::isfinite(x); });
        for (std::int64_t s : plan.starts) {
            // Leaves the bin loop but not the channel: the bins so far are finished and the
            // channel counts as reached, so a partial timeline is returned.
            if (cancel.isCancelled()) break;
            addBin(acc,
                   std::span<const double>(trace.samples)
                       .subspan(static_cast<std::size_t>(s), static_cast<std::size_t>(plan.segmentLength)),
                   s, recording, montage, filterSettings, overlap, dataSource, acc.invalidSampleCount == 0);
        }
        channels[c] = finishChannel(std::move(acc), n, plan, duration);
        reached[c] = 1;
    });
    // Cancelled: the channels computed so far, in order, as a sequential run would have left them.
    std::size_t done = 0;
    while (done < reached.size() && reached[done]) ++done;
    // Keeps only the unbroken run from the first channel. With reached flags 1, 1, 0, 1 two
    // channels remain and the fourth is dropped, which keeps positions in step with converted.
    channels.resize(done);
    return assemble(recording, converted, std::move(channels), std::move(warnings), montage, filterSettings,
                    overlap, dataSource, startTime, duration);
}

}  // namespace nevo::TimelineRunner
