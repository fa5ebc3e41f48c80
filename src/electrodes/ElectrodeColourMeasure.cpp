/*
 * Computes one number per electrode for colouring by signal, with its unit, caption and colour
 * range. measure() takes the bad-channel score from a finished scan and everything else from the
 * traces of the window, spread over a frame pool; from() then adds the range to what was measured.
 * Band power and line noise both start from the mean-removed periodogram of samples scaled to
 * microvolts. A channel that cannot be measured is left out of the values instead of being given a
 * zero.
 */
#include "electrodes/ElectrodeColourMeasure.h"

#include <algorithm>
#include <cmath>

#include "base/FramePool.h"
#include "electrodes/PowerSpectrumTopography.h"
#include "model/common/ModelTexts.h"
#include "model/trace/VoltageUnits.h"
#include "spectral/ChannelPowerSpectrum.h"
#include "spectral/SpectrumCore.h"

namespace nevo {

namespace {

struct BandChoice {
    ElectrodeColourChoice choice;
    PowerSpectrumFrequencyBand band;
    std::string_view name;
    double lower;
    double upper;
};

// The edges here feed the titles, captions and electrodeColourBandEdges only. The powers are
// picked by the band enumerator from BandBinIndex, so changing an edge here alone would make the
// text disagree with the number.
constexpr BandChoice kBands[] = {
    {ElectrodeColourChoice::delta, PowerSpectrumFrequencyBand::delta, "Delta", 0.5, 4},
    {ElectrodeColourChoice::theta, PowerSpectrumFrequencyBand::theta, "Theta", 4, 8},
    {ElectrodeColourChoice::alpha, PowerSpectrumFrequencyBand::alpha, "Alpha", 8, 13},
    {ElectrodeColourChoice::beta, PowerSpectrumFrequencyBand::beta, "Beta", 13, 30},
    {ElectrodeColourChoice::gamma, PowerSpectrumFrequencyBand::gamma, "Gamma", 30, 80},
};

// Null for a choice that is not a band, which the callers use as their test for one.
const BandChoice* bandOf(ElectrodeColourChoice choice) {
    for (const auto& b : kBands)
        if (b.choice == choice) return &b;
    return nullptr;
}

std::string edgesText(const BandChoice& b) {
    return trimmedNumberText(b.lower) + " to " + trimmedNumberText(b.upper) + " Hz";
}

// The samples in microvolts, or nothing when the trace is not measured at all.
bool usable(const SignalTrace& trace, double& factor) {
    // Derived channels, units without a microvolt scale and traces under 9 samples are refused.
    // The factor is set only when the answer is true.
    if (trace.derivedChannelID) return false;
    const auto scale = microvoltScale(trace.unit);
    if (!scale) return false;
    if (trace.samples.size() < 9) return false;
    factor = *scale;
    return true;
}

std::vector<double> scaled(const SignalTrace& trace, double factor) {
    std::vector<double> out(trace.samples.size());
    std::transform(trace.samples.begin(), trace.samples.end(), out.begin(),
                   [factor](double v) { return v * factor; });
    return out;
}

// The band bins of the last frequency grid a worker saw: the channels of one window share it.
struct BandScratch {
    std::vector<double> frequencies;
    std::vector<double> powers;
    // Built from the frequencies above and valid only as long as they hold that same grid.
    std::optional<BandBinIndex> index;
};

std::optional<double> bandValue(const SignalTrace& trace, double factor, const BandChoice& band,
                                bool relative, BandScratch& scratch) {
    const auto samples = scaled(trace, factor);
    const auto points = meanRemovedPeriodogramPoints(samples, trace.sampleRate);
    // The bin width below needs the first two frequencies.
    if (points.size() < 2) return std::nullopt;
    // Must be compared before the resize, which makes the sizes equal in any case.
    bool sameGrid = scratch.index && scratch.frequencies.size() == points.size();
    scratch.frequencies.resize(points.size());
    scratch.powers.resize(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Compares each old frequency before overwriting it, so one pass both checks the grid and
        // stores the new one. Exact equality is enough, as a false mismatch only costs rebuilding
        // the index.
        sameGrid = sameGrid && scratch.frequencies[k] == points[k].first;
        scratch.frequencies[k] = points[k].first;
        scratch.powers[k] = points[k].second;
    }
    if (!sameGrid) scratch.index.emplace(scratch.frequencies);
    // The resolution follows from the length of the window: 1024 samples at 256 Hz give 0.25 Hz.
    const double resolution = trace.sampleRate / static_cast<double>(samples.size());
    const double binWidth = scratch.frequencies[1] - scratch.frequencies[0];
    const auto records = scratch.index->bandPowers(scratch.powers, resolution, binWidth);
    const auto record = std::find_if(records.begin(), records.end(),
                                     [&](const PowerSpectrumBandPower& r) { return r.band == band.band; });
    if (record == records.end()) return std::nullopt;
    if (!record->validity || !record->validity->isValid()) return std::nullopt;
    if (!relative) return record->absolutePower;
    // The share has a validity of its own, so a band with a usable absolute power can still have
    // no share.
    if (!record->relativeValidity || !record->relativeValidity->isValid()) return std::nullopt;
    // From a fraction to percent: 0.25 becomes 25.
    return record->relativePower * 100;
}

// Root mean square around the mean, so a constant offset does not count: equal numbers of samples
// at 8 and 12 give a mean of 10 and a result of 2. Scaling once at the end equals scaling each
// sample, since the result grows linearly with the factor. usable() has already ruled out an empty
// trace.
std::optional<double> amplitudeValue(const SignalTrace& trace, double factor) {
    const auto& x = trace.samples;
    const double n = static_cast<double>(x.size());
    double sum = 0;
    for (const double v : x) sum += v;
    const double mean = sum / n;
    double squares = 0;
    for (const double v : x) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / n) * factor;
}

std::optional<double> lineNoiseValue(const SignalTrace& trace, double factor) {
    // Above 120 Hz the spectrum reaches past 60 Hz, so both mains frequencies lie within it.
    // Written as a negation so that a NaN rate is refused too.
    if (!(trace.sampleRate > 120)) return std::nullopt;
    const auto samples = scaled(trace, factor);
    const auto points = meanRemovedPeriodogramPoints(samples, trace.sampleRate);
    return lineNoiseScore(points);
}

}  // namespace

std::string electrodeColourTitle(ElectrodeColourChoice choice) {
    if (const auto* b = bandOf(choice)) return std::string(b->name) + ", " + edgesText(*b);
    switch (choice) {
        case ElectrodeColourChoice::regions:
            return "Regions";
        case ElectrodeColourChoice::plain:
            return "None";
        case ElectrodeColourChoice::amplitude:
            return "Amplitude (RMS)";
        case ElectrodeColourChoice::lineNoise:
            return "Line Noise (50 or 60 Hz)";
        case ElectrodeColourChoice::badScore:
            return "Bad-Channel Score";
        default:
            return {};
    }
}

// Only the bands depend on `relative`; choices without a short form fall back to the full title.
std::string electrodeColourShortTitle(ElectrodeColourChoice choice, bool relative) {
    if (const auto* b = bandOf(choice)) return std::string(b->name) + (relative ? " Share" : " Power");
    switch (choice) {
        case ElectrodeColourChoice::amplitude:
            return "Amplitude";
        case ElectrodeColourChoice::lineNoise:
            return "Line Noise";
        default:
            return electrodeColourTitle(choice);
    }
}

std::optional<std::pair<double, double>> electrodeColourBandEdges(ElectrodeColourChoice choice) {
    if (const auto* b = bandOf(choice)) return std::pair{b->lower, b->upper};
    return std::nullopt;
}

bool isElectrodeColourMeasure(ElectrodeColourChoice choice) {
    return choice != ElectrodeColourChoice::regions && choice != ElectrodeColourChoice::plain;
}

// Divides the highest power within 1 Hz of the frequency by the median power 2 to 6 Hz away on
// both sides. For 50 Hz the peak is sought from 49 to 51 and the sides lie from 44 to 48 and from
// 52 to 56. The gap between them keeps the flanks of the peak out of the sides. A peak of 12 over
// sides of 3 gives 4.
std::optional<double> lineNoiseRatio(std::span<const std::pair<double, double>> points, double frequency) {
    std::optional<double> peak;
    std::vector<double> sides;
    for (const auto& [f, p] : points) {
        const double distance = std::abs(f - frequency);
        if (distance <= 1) {
            if (!peak || p > *peak) peak = p;
        } else if (distance > 2 && distance <= 6) {
            sides.push_back(p);
        }
    }
    if (!peak || sides.empty()) return std::nullopt;
    // With an even count this is the upper of the two middle values: 1, 2, 3, 4 gives 3.
    const auto middle = sides.begin() + static_cast<std::ptrdiff_t>(sides.size() / 2);
    std::nth_element(sides.begin(), middle, sides.end());
    const double side = *middle;
    // Refuses a zero or NaN divisor.
    if (!(side > 0)) return std::nullopt;
    return *peak / side;
}

std::optional<double> lineNoiseScore(std::span<const std::pair<double, double>> points) {
    const auto at50 = lineNoiseRatio(points, 50);
    const auto at60 = lineNoiseRatio(points, 60);
    // The larger ratio wins, so the local mains frequency need not be known; with only one ratio
    // that one counts, and with neither there is no score.
    if (at50 && at60) return std::max(*at50, *at60);
    return at50 ? at50 : at60;
}

std::optional<ElectrodeColourResult> ElectrodeColourResult::from(
    const std::optional<ElectrodeColourMeasured>& measured) {
    if (!measured) return std::nullopt;
    ElectrodeColourResult result{measured->values, measured->unit, measured->caption, std::nullopt};
    std::vector<double> values;
    values.reserve(measured->values.size());
    for (const auto& [label, value] : measured->values) values.push_back(value);
    // Measures flagged as logarithmic get the power range, while shares and z scores get the
    // linear one.
    result.range = measured->isLogarithmic ? ScalpMapRange::power(values) : ScalpMapRange::linear(values);
    return result;
}

std::optional<ElectrodeColourMeasured> ElectrodeColourResult::measure(
    ElectrodeColourChoice choice, bool relative, const std::vector<SignalTrace>& traces,
    const std::optional<BadChannelScanSummary>& scan, double windowStart, double windowDuration,
    FramePool* pool) {
    if (!isElectrodeColourMeasure(choice)) return std::nullopt;
    if (choice == ElectrodeColourChoice::badScore) {
        // The score comes from the scan alone; traces, window and pool are not used for it.
        if (!scan) return std::nullopt;
        ElectrodeColourMeasured out{
            {}, "z", "Largest robust z of the bad-channel checks | whole recording", false};
        // The deviation counts in both directions, the other two only upwards, and a missing one
        // counts as 0. A deviation of -4 with a high-frequency z of 2.5 gives 4.
        for (const auto& c : scan->channels)
            out.values[c.label] =
                std::max({std::abs(c.deviationZ), c.highFrequencyZ.value_or(0), c.lineNoiseZ.value_or(0)});
        return out;
    }

    const std::string window = clockText(windowStart) + " to " + clockText(windowStart + windowDuration);
    ElectrodeColourMeasured out;
    const BandChoice* band = bandOf(choice);
    if (band) {
        out.unit = relative ? "%" : "\u00b5V\u00b2";
        out.caption = std::string(band->name) + (relative ? " share of the power, " : " power, ") +
                      edgesText(*band) + " | " + window;
        out.isLogarithmic = !relative;
    } else if (choice == ElectrodeColourChoice::amplitude) {
        out.unit = "\u00b5V";
        out.caption = "Amplitude, RMS | " + window;
        out.isLogarithmic = true;
    } else {
        out.unit = "x";
        out.caption = "Line noise, 50 or 60 Hz peak over its sides | " + window;
        out.isLogarithmic = true;
    }

    // One slot per trace, so the workers write their results without a lock.
    std::vector<std::optional<double>> values(traces.size());
    FramePool& threads = pool ? *pool : FramePool::shared();
    // One scratch per worker, so no two threads share a grid; measures other than bands never
    // touch it.
    std::vector<BandScratch> scratch(band ? threads.workers() : 0);
    auto measureOne = [&](std::size_t i, unsigned worker) {
        const auto& trace = traces[i];
        double factor = 1;
        if (!usable(trace, factor)) return;
        if (band)
            values[i] = bandValue(trace, factor, *band, relative, scratch[worker]);
        else if (choice == ElectrodeColourChoice::amplitude)
            values[i] = amplitudeValue(trace, factor);
        else
            values[i] = lineNoiseValue(trace, factor);
    };
    // A single trace is measured on the calling thread, with the first scratch.
    if (traces.size() < 2) {
        for (std::size_t i = 0; i < traces.size(); ++i) measureOne(i, 0);
    } else {
        threads.run(traces.size(), measureOne);
    }
    // Collected in trace order after the run, so the outcome does not depend on thread timing; if
    // two traces share a label, the later measured one stays.
    for (std::size_t i = 0; i < traces.size(); ++i)
        if (values[i]) out.values[traces[i].label] = *values[i];
    return out;
}

}  // namespace nevo
