/*
 * Turns sampled voltage traces into rows of decibels over time and frequency, with the metadata
 * and warnings that describe them. Each channel passes through three steps: planChannel fixes the
 * geometry or ends the channel early, computeRows transforms runs of segments, and finishChannel
 * turns the rows into a result. computeChannels drives the last two, on one thread or on the frame
 * pool, and keeps outcomes in input order. The plans point at the caller's traces, so these must
 * stay alive and unchanged until the run returns. computeSpectrogram wraps this with unit checks
 * and the summary texts.
 */
#include "analysis/Spectrogram.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <span>
#include <variant>

#include "analysis/AnalysisStreaming.h"
#include "base/FramePool.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "spectral/SpectrumCore.h"
#include "base/Numbers.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

// Also added after a failed unit or sample check, since that leaves no trace to analyse either.
constexpr std::string_view kNoSamples = "No samples are available in the selected window.";

// Halves move away from zero: 62.5 becomes 63 and -62.5 becomes -63. The argument must fit a
// 64-bit integer, which the sample rate check in planChannel ensures for segment lengths.
std::int64_t roundedAwayFromZero(double x) {
    return static_cast<std::int64_t>(std::round(x));
}

// The smallest power of two not below n: 640 gives 1024, 1024 stays as it is, and anything up to 1
// gives 1.
std::int64_t nextPowerOfTwo(std::int64_t n) {
    std::int64_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// The wording depends on how the raised hop compares with the segment length l. With l = 1024 at
// 256 Hz, a hop of 640 (2.50 s) still overlaps, 1024 abuts exactly, and 1536 leaves 512 samples,
// or 2.0 s, uncovered between segments.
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

// One channel's geometry and checks, before any segment is transformed. `checked`: the samples
// are already known finite in microvolts after `factor`.
struct ChannelPlan {
    // Borrowed, not owned: computeRows reads the samples through it and finishChannel the label,
    // start time and rate.
    const SignalTrace* trace = nullptr;
    double factor = 1;  // to microvolts
    // All but the segment count are in samples. A finished plan has 16 <= l <= n with l even, o <
    // l, hop >= 1 and nfft a power of two not below l. Segment i covers [i * hop, i * hop + l),
    // and the last one still ends within n.
    std::int64_t n = 0, l = 0, nfft = 0, o = 0, hop = 0, segments = 0;
    // True when the time-bin cap raised the hop, so that hop no longer equals l - o.
    bool capped = false;
    std::vector<double> frequencies;
    std::vector<double> taper;
    std::vector<std::string> warnings;
};

// The unit factor of a trace, or a failure, with normalizeTracesToMicrovolts' checks in its order
// but without a copy of the samples; `knownFinite`: the samples are already known finite.
double checkedMicrovoltFactor(const SignalTrace& trace, bool knownFinite = false) {
    // The unit is looked up first, so an unknown unit is reported even when the samples are also
    // bad.
    const std::optional<double> factor = microvoltScale(trace.unit);
    if (!factor) throw ScientificSignalError::unsupportedUnit(trace.label, trace.unit);
    if (!knownFinite && !allFinite(trace.samples))
        throw ScientificSignalError::invalidGrid("non-finite sample in " + trace.label);
    // Runs even when the samples are known finite, because scaling can overflow by itself: 1e305
    // times 1e6 is infinite. A factor of 1 cannot change a value, so that pass is skipped.
    if (*factor != 1.0)
        for (const double v : trace.samples)
            if (!std::isfinite(v * *factor))
                throw ScientificSignalError::invalidGrid("voltage conversion overflow in " + trace.label);
    return *factor;
}

// The plan of one channel, or the outcome that ends it early.
std::variant<ChannelPlan, SpectrogramChannelOutcome> planChannel(const SignalTrace& trace,
                                                                 std::optional<double> checkedFactor,
                                                                 PowerSpectrumOverlapOption overlap,
                                                                 std::int64_t timeBinCap, double duration,
                                                                 double requestedMaxFrequency) {
    const double fs = trace.sampleRate;
    // A rate above the kernel's limit is no rate at all: its segment lengths would not fit an
    // integer.
    if (!isSpectrumSampleRate(fs) || fs < 2)
        return SpectrogramChannelOutcome{std::nullopt,
                                         {"Sample rate is insufficient for spectrogram calculation."}};
    ChannelPlan p;
    p.trace = &trace;
    // A factor passed in means computeSpectrogram has already checked this trace, so its samples
    // are not scanned a second time. Without one the check runs here, and its failure becomes a
    // warning for this channel instead of an exception.
    if (checkedFactor) {
        p.factor = *checkedFactor;
    } else {
        try {
            p.factor = checkedMicrovoltFactor(trace);
        } catch (const ScientificSignalError&) {
            return SpectrogramChannelOutcome{
                std::nullopt,
                {"Spectrogram unavailable: finite samples and known voltage units are required."}};
        }
    }
    const auto n = static_cast<std::int64_t>(trace.samples.size());
    // The shortest segment is 16 samples, so a shorter window could not hold even one. This check
    // is also what keeps l <= n further down.
    if (n < 16)
        return SpectrogramChannelOutcome{std::nullopt,
                                         {"Selected window is too short for spectrogram calculation."}};

    const double nyquist = fs * 0.5;
    // Written so that a NaN request fails the comparison and falls back to Nyquist.
    const double ceiling = requestedMaxFrequency <= nyquist ? requestedMaxFrequency : nyquist;
    const double window = duration > 0 ? duration : static_cast<double>(n) / fs;
    const double q = window / 48;
    // Segments last a 24th of the window, held between 0.5 s and 4 s. Windows up to 12 s use 0.5
    // s, a 60 s window gives q = 1.25 and so 2.5 s, and from 96 s on the length stays at 4 s.
    const double segmentSeconds = q > 0.05 && 2 * q > 0.5 ? std::min(2 * q, 4.0) : 0.5;
    const std::int64_t target = roundedAwayFromZero(fs * segmentSeconds);
    std::int64_t l = std::min(n, target);
    // Low rates are raised to 16 samples: at 20 Hz, 0.5 s would be only 10. Other lengths are
    // rounded down to even, so 125 becomes 124.
    l = l < 16 ? 16 : l - l % 2;
    const std::int64_t nfft = nextPowerOfTwo(l);
    // Holding the overlap below the segment length keeps the hop at 1 or more; a hop of 0 would
    // divide by zero in the segment count.
    const std::int64_t o = std::min(l - 1, overlapSamples(overlap, l));
    std::int64_t hop = std::max<std::int64_t>(l - o, 1);
    // Spreads the starts so that at most timeBinCap segments remain. With n = 256000, l = 1024 and
    // a hop of 512 there would be 499 segments. Under a cap of 400 the hop becomes ceil(254976 /
    // 399) = 640, which gives 399. Rounding up matters, as a hop of 639 would give 400 segments
    // only by chance of the remainder.
    if (n > l && (n - l) / hop + 1 > timeBinCap) {
        hop = static_cast<std::int64_t>(
            std::ceil(static_cast<double>(n - l) / static_cast<double>(timeBinCap - 1)));
        p.capped = true;
        p.warnings.push_back(capWarning(hop, l, fs));
    }
    // Keeps the one-sided bins from 0 Hz up to the ceiling. At 256 Hz with nfft = 1024 the bins
    // are 0.25 Hz apart, so a ceiling of 80 Hz keeps k = 0 to 320, or 321 bins. The 1e-9 margin
    // stops rounding from dropping a bin that lies exactly on the ceiling.
    for (std::int64_t k = 0; k <= nfft / 2; ++k) {
        const double f = fs * static_cast<double>(k) / static_cast<double>(nfft);
        if (!(f <= ceiling + 1e-9)) break;
        p.frequencies.push_back(f);
    }
    // Happens when the ceiling is below zero, as even the 0 Hz bin is then refused. Past this
    // point a plan has at least one frequency, which finishChannel relies on when it reads the
    // last one.
    if (p.frequencies.empty()) {
        p.warnings.emplace_back("Frequency range is empty for spectrogram calculation.");
        return SpectrogramChannelOutcome{std::nullopt, std::move(p.warnings)};
    }
    p.n = n;
    p.l = l;
    p.nfft = nfft;
    p.o = o;
    p.hop = hop;
    p.segments = l <= n ? (n - l) / hop + 1 : 0;
    p.taper = hannWindow(l);
    return p;
}

// What one worker keeps from task to task: the transform of the last plan it served, the bin
// sums of one segment and, for samples not yet in microvolts, the scaled segment.
struct SegmentScratch {
    std::unique_ptr<WelchSegmentSummer> summer;
    const ChannelPlan* plan = nullptr;
    std::vector<double> densities;
    std::vector<double> scaled;

    WelchSegmentSummer& summerFor(const ChannelPlan& p) {
        // Plans are told apart by address, so the planned vector must not grow or move while
        // workers hold scratch. Consecutive tasks of one channel reuse the transform; a change of
        // channel builds a new one.
        if (plan != &p) {
            summer = std::make_unique<WelchSegmentSummer>(p.taper, p.nfft, p.trace->sampleRate);
            plan = &p;
        }
        return *summer;
    }
};

// The power range of a run of segments.
struct RowRange {
    // Starting at the opposite infinities makes an empty range neutral when ranges are merged, and
    // lets finishChannel recognise a channel with no usable value.
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
};

// Rows [first, end) of a channel, each the decibels of one segment's densities up to the ceiling.
RowRange computeRows(const ChannelPlan& p, std::int64_t first, std::int64_t end,
                     std::vector<std::vector<double>>& rows, SegmentScratch& scratch,
                     const CancellationToken& cancel, std::atomic<bool>& cancelled) {
    RowRange range;
    WelchSegmentSummer& summer = scratch.summerFor(p);
    const std::size_t bins = p.frequencies.size();
    scratch.densities.resize(bins);
    const auto l = static_cast<std::size_t>(p.l);
    const std::span<const double> x(p.trace->samples);
    for (std::int64_t i = first; i < end; ++i) {
        // Checked before each segment, so a cancelled run stops within one segment per worker. The
        // rows and range are then incomplete, and the shared flag makes computeChannels discard
        // them.
        if (cancel.isCancelled()) {
            cancelled = true;
            return range;
        }
        std::span<const double> segment = x.subspan(static_cast<std::size_t>(i * p.hop), l);
        // Scales into the worker's own buffer, leaving the caller's samples untouched. The span
        // then points into that buffer, which stays valid because its size does not change within
        // this call.
        if (p.factor != 1.0) {
            scratch.scaled.resize(l);
            for (std::size_t j = 0; j < l; ++j) scratch.scaled[j] = segment[j] * p.factor;
            segment = scratch.scaled;
        }
        // The buffer still holds the previous segment's densities and must be cleared before the
        // next sums go in.
        std::fill(scratch.densities.begin(), scratch.densities.end(), 0.0);
        summer.addBins(segment, 0, scratch.densities);
        std::vector<double>& row = rows[static_cast<std::size_t>(i)];
        row.resize(bins);
        for (std::size_t k = 0; k < bins; ++k) {
            // The floor keeps the logarithm finite: a density of 0 becomes -180 dB. A NaN density
            // passes through std::max because its comparison is false; it stays in the row but is
            // kept out of the range.
            const double value = 10 * std::log10(std::max(scratch.densities[k], 1e-18));
            row[k] = value;
            if (std::isnan(value)) continue;
            range.lowest = std::min(range.lowest, value);
            range.highest = std::max(range.highest, value);
        }
    }
    return range;
}

// The result of a planned channel whose rows are computed.
SpectrogramChannelOutcome finishChannel(ChannelPlan& p, std::vector<std::vector<double>> rows, RowRange range,
                                        double requestedMaxFrequency) {
    const SignalTrace& trace = *p.trace;
    const double fs = trace.sampleRate;
    std::vector<std::string> warnings = std::move(p.warnings);
    // With no rows, or only NaN values, the range still has its infinite starting ends. A single
    // infinite density also makes the upper end infinite. In each case the channel gets a warning
    // and no result.
    if (rows.empty() || !std::isfinite(range.lowest) || !std::isfinite(range.highest)) {
        warnings.emplace_back("Spectrogram produced no time bins.");
        return {std::nullopt, std::move(warnings)};
    }
    const double nyquist = fs * 0.5;
    if (requestedMaxFrequency > nyquist)
        warnings.push_back("Frequency axis limited to Nyquist (" + numbers::fixed(nyquist, 1) + " Hz).");

    SpectrogramChannelResult r;
    r.powerDB = std::move(rows);
    r.times.reserve(r.powerDB.size());
    // Each time is the centre of its segment. With l = 640, a hop of 320 and 256 Hz, the first
    // centre lies 1.25 s after the trace start and the second 2.5 s after it.
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(r.powerDB.size()); ++i)
        r.times.push_back(trace.startTime +
                          (static_cast<double>(p.l) / 2 + static_cast<double>(i * p.hop)) / fs);
    r.channelIndex = trace.channelIndex;
    r.channelLabel = trace.label;
    r.sampleRate = fs;
    r.minDB = range.lowest;
    // A flat channel gets a range of 1 dB, so that a colour scale does not divide by zero: all
    // values at -180 give -180 to -179.
    r.maxDB = range.highest - range.lowest < 1e-6 ? range.lowest + 1 : range.highest;
    r.segmentLengthSamples = p.l;
    r.overlapSamples = p.o;
    r.hopSamples = p.hop;
    // Set whenever the cap raised the hop, even if the segments still overlap or just abut.
    // Readers must compare the hop with the segment length to learn whether there are gaps.
    r.sparseSampling = p.capped;
    r.frequencyResolution = fs / static_cast<double>(p.nfft);
    // Read before the next statement moves the frequencies out of the plan.
    r.actualMaxFrequency = p.frequencies.back();
    r.frequencies = std::move(p.frequencies);
    // Copied here and moved into the outcome below, so the result and the outcome carry the same
    // list.
    r.warnings = warnings;
    r.derivedChannelID = trace.derivedChannelID;
    r.firstSampleIndex = trace.firstSampleIndex;
    r.actualSampleOriginTime = trace.startTime;
    r.sampleCount = p.n;
    r.algorithmVersion = std::string(kSpectrogramIntegrityVersion);
    r.fftLength = p.nfft;
    return {std::move(r), std::move(warnings)};
}

// Segments per task: small enough that a few channels still keep every worker busy.
constexpr std::int64_t kSegmentsPerTask = 25;
// Below this many segments in all one thread is quicker than waking the others.
constexpr std::int64_t kParallelSegments = 64;

// The channels' outcomes in their order: every planned channel's segments shared out among the
// frame pool's workers in runs of consecutive segments, each worker with its own transform and
// scratch. Only the samples and the result rows are held; no segment spectrum outlives its row.
std::vector<SpectrogramChannelOutcome> computeChannels(
    std::vector<std::variant<ChannelPlan, SpectrogramChannelOutcome>>& planned, double requestedMaxFrequency,
    const CancellationToken& cancel) {
    struct Task {
        std::size_t channel;
        std::int64_t first, end;
    };
    std::vector<Task> tasks;
    // Indexed by channel, then segment. The row vectors are sized before any task starts, so
    // workers fill different rows without a lock and without moving each other's storage.
    std::vector<std::vector<std::vector<double>>> rows(planned.size());
    std::int64_t total = 0;
    for (std::size_t c = 0; c < planned.size(); ++c) {
        const auto* p = std::get_if<ChannelPlan>(&planned[c]);
        if (!p) continue;
        rows[c].resize(static_cast<std::size_t>(p->segments));
        // A channel of 60 segments becomes the tasks [0, 25), [25, 50) and [50, 60).
        for (std::int64_t s = 0; s < p->segments; s += kSegmentsPerTask)
            tasks.push_back({c, s, std::min(p->segments, s + kSegmentsPerTask)});
        total += p->segments;
    }
    std::vector<RowRange> ranges(tasks.size());
    std::atomic<bool> cancelled{false};
    if (total < kParallelSegments || tasks.size() < 2) {
        SegmentScratch scratch;
        for (std::size_t t = 0; t < tasks.size() && !cancelled; ++t) {
            const Task& task = tasks[t];
            ranges[t] = computeRows(std::get<ChannelPlan>(planned[task.channel]), task.first, task.end,
                                    rows[task.channel], scratch, cancel, cancelled);
        }
    } else {
        FramePool& pool = FramePool::shared();
        std::vector<SegmentScratch> scratch(pool.workers());
        // A failure (memory for a row or a transform) ends the run and is thrown here, as one
        // thread would throw it.
        std::vector<std::exception_ptr> failures(tasks.size());
        std::atomic<bool> failed{false};
        pool.run(tasks.size(), [&](std::size_t t, unsigned worker) {
            // Tasks not yet started return at once after a cancellation or a failure; those
            // already running end on their own.
            if (cancelled || failed) return;
            const Task& task = tasks[t];
            try {
                ranges[t] = computeRows(std::get<ChannelPlan>(planned[task.channel]), task.first, task.end,
                                        rows[task.channel], scratch[worker], cancel, cancelled);
            } catch (...) {
                failures[t] = std::current_exception();
                failed = true;
            }
        });
        // Rethrown only after the pool has finished, as the tasks use local variables of this
        // function. If several tasks failed, the first in task order is reported.
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
    }
    // Each task wrote its own range, so the merge into channel ranges needs no locking here.
    std::vector<RowRange> channelRanges(planned.size());
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        RowRange& range = channelRanges[tasks[t].channel];
        range.lowest = std::min(range.lowest, ranges[t].lowest);
        range.highest = std::max(range.highest, ranges[t].highest);
    }
    std::vector<SpectrogramChannelOutcome> outcomes;
    outcomes.reserve(planned.size());
    for (std::size_t c = 0; c < planned.size(); ++c) {
        // A channel that ended in planning keeps its own reason even in a cancelled run. Every
        // planned channel is reported as cancelled, including one whose rows were already
        // complete, because the flag does not say which rows are missing.
        if (auto* early = std::get_if<SpectrogramChannelOutcome>(&planned[c])) {
            outcomes.push_back(std::move(*early));
        } else if (cancelled) {
            outcomes.push_back({std::nullopt, {"Cancelled before completion."}});
        } else {
            outcomes.push_back(finishChannel(std::get<ChannelPlan>(planned[c]), std::move(rows[c]),
                                             channelRanges[c], requestedMaxFrequency));
        }
    }
    return outcomes;
}

}  // namespace

SpectrogramChannelOutcome computeSpectrogramChannel(const SignalTrace& trace,
                                                    PowerSpectrumOverlapOption overlap,
                                                    std::int64_t timeBinCap, double duration,
                                                    double requestedMaxFrequency,
                                                    const CancellationToken& cancel) {
    std::vector<std::variant<ChannelPlan, SpectrogramChannelOutcome>> planned;
    planned.push_back(planChannel(trace, std::nullopt, overlap, timeBinCap, duration, requestedMaxFrequency));
    // One plan in gives exactly one outcome back, so front() is valid.
    return std::move(computeChannels(planned, requestedMaxFrequency, cancel).front());
}

std::int64_t spectrogramResultBytes(std::int64_t channels, std::int64_t timeBinCap) {
    constexpr std::int64_t kMostFrequencies = 641;
    // A row: its values and its vector; a time bin: its centre.
    constexpr std::int64_t kRowBytes = kMostFrequencies * 8 + 24 + 8;
    constexpr std::int64_t kCopies = 2;
    // Negative counts are treated as 0. One row takes 641 * 8 + 32 = 5160 bytes, so 8 channels of
    // 400 time bins with two copies come to 33,024,000 bytes.
    return kCopies * std::max<std::int64_t>(channels, 0) * std::max<std::int64_t>(timeBinCap, 0) * kRowBytes;
}

std::string spectrogramValueSummary(const std::vector<double>& values, std::string_view unit) {
    const std::vector<double> distinct = distinctRoundedValues(values);
    if (distinct.empty()) return std::string(kUnavailableSummary);
    std::string out = distinct.size() > 1 ? "Mixed: " : "";
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0) out += ", ";
        const double v = distinct[i];
        // Below 9e15 a whole double is exact and fits the integer cast; larger values go through
        // the fixed format instead. Rates of 256 and 512 read "Mixed: 256, 512 Hz".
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
            // A missing reference index and one that matches no channel of the recording both end
            // in the unknown text.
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
        // Covers uncapped channels too, so it must be updated before they are skipped below.
        allAbutting = allAbutting && h == s;
        if (!r.sparseSampling) continue;
        anyCapped = true;
        cappedAbutting = cappedAbutting || h == s;
        if (s < h) {
            // A segment of 1024 samples with a hop of 1536 at 256 Hz leaves 512 samples, or 2.0 s.
            // The largest gap over the capped channels is the one reported.
            const double gap = r.sampleRate > 0 ? static_cast<double>(h - s) / r.sampleRate : 0;
            largestGap = std::max(largestGap.value_or(gap), gap);
        }
    }
    // The most serious finding wins: a gap in one channel hides abutting or reduced overlap in
    // others, and abutting hides reduced overlap. The last two texts apply only when no channel
    // was capped.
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
    // Every trace is checked as normalizeTracesToMicrovolts checks it, the first failure in order
    // ending the run, but only the traces' descriptions are copied: the analysed samples are read
    // where they lie, scaled per segment when not yet in microvolts.
    std::vector<double> factors(traces.size(), 1.0);
    std::vector<SignalTrace> converted;
    try {
        std::vector<std::exception_ptr> failures(traces.size());
        // Each index writes only its own factor and failure slot, so the checks can run in
        // parallel, and the failure reported does not depend on which thread finished first.
        const auto check = [&](std::size_t i, unsigned) {
            try {
                factors[i] = checkedMicrovoltFactor(traces[i], request.samplesChecked);
            } catch (...) {
                failures[i] = std::current_exception();
            }
        };
        if (traces.size() < 2)
            for (std::size_t i = 0; i < traces.size(); ++i) check(i, 0);
        else
            FramePool::shared().run(traces.size(), check);
        // Rethrown inside the outer try, so a signal error becomes a warning while other failures,
        // such as lack of memory, leave the function. Every trace is checked, so one bad trace
        // stops the whole analysis even if it lies beyond maxChannels.
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
        converted.reserve(traces.size());
        for (std::size_t i = 0; i < traces.size(); ++i) {
            SignalTrace& t = converted.emplace_back(traceWithoutSamples(traces[i]));
            // The original unit must be saved before the unit is overwritten with microvolts.
            if (!t.originalUnit) t.originalUnit = t.unit;
            if (!t.unitScaleToMicrovolts) t.unitScaleToMicrovolts = factors[i];
            t.unit = "uV";
        }
    } catch (const ScientificSignalError& e) {
        warnings.emplace_back(e.what());
        converted.clear();
    }
    if (converted.empty()) warnings.emplace_back(kNoSamples);
    const auto limit = static_cast<std::size_t>(std::max<std::int64_t>(request.maxChannels, 0));
    std::vector<std::variant<ChannelPlan, SpectrogramChannelOutcome>> planned;
    // The plan takes the caller's trace, which has the samples, and not the description in
    // converted. Both share the index i, which later ties each outcome to its label.
    for (std::size_t i = 0; i < converted.size() && i < limit; ++i)
        planned.push_back(planChannel(traces[i], factors[i], request.overlap, request.timeBinCap,
                                      request.duration, request.requestedMaxFrequency));
    std::vector<SpectrogramChannelOutcome> outcomes =
        computeChannels(planned, request.requestedMaxFrequency, cancel);
    std::vector<SpectrogramChannelResult> results;
    std::vector<SignalTrace> kept;  // descriptions only
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const SignalTrace& t = converted[i];
        SpectrogramChannelOutcome& out = outcomes[i];
        for (const std::string& w : out.warnings) warnings.push_back(t.label + ": " + w);
        if (out.result) {
            // Results and kept grow together, so the same index refers to the same channel in both
            // when the metadata is derived.
            results.push_back(std::move(*out.result));
            kept.push_back(t);
        }
    }
    if (converted.size() > limit) {
        std::string names;
        for (std::size_t i = 0; i < results.size(); ++i)
            names += (i > 0 ? ", " : "") + results[i].channelLabel;
        // Without any result there are no names to list, so the count stands in for them.
        if (results.empty()) names = "the first " + numbers::integer(request.maxChannels);
        warnings.push_back("Selected " + numbers::integer(static_cast<std::int64_t>(converted.size())) +
                           " channels; the spectrogram analyzed only the first " +
                           numbers::integer(request.maxChannels) + " (" + names +
                           "). Narrow the selection to inspect the others.");
    }

    SpectrogramParameters p;
    p.recordingLabel = recording.anonymizedRecordingId;
    // Lists all selected traces, including those beyond the channel limit; the analysed labels
    // below cover only channels with a result.
    for (const SignalTrace& t : converted) p.selectedChannelLabels.push_back(t.label);
    std::vector<double> rates, hopSeconds, resolutions, maxFrequencies;
    std::vector<std::int64_t> lengths, overlaps, hops;
    for (const SignalTrace& t : kept) rates.push_back(t.sampleRate);
    for (std::size_t i = 0; i < results.size(); ++i) {
        const SpectrogramChannelResult& r = results[i];
        p.analyzedChannelLabels.push_back(r.channelLabel);
        SpectrogramChannelMetadata& m =
            p.channelMetadata.emplace_back(SpectrogramChannelMetadata::derive(r, kept[i]));
        // The description holds no samples: the window ends after the analysed trace's samples.
        m.actualEndTime =
            kept[i].startTime + static_cast<double>(r.sampleCount.value_or(0)) / kept[i].sampleRate;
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
    // Needs the overlap text set above and the results still in place, so it must come before they
    // are moved into the analysis.
    p.timeBinSamplingNote = spectrogramSamplingNote(results, p.requestedOverlap);
    p.frequencyResolutionSummary = resolutionSummary(resolutions, "Hz", kUnavailableSummary);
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
