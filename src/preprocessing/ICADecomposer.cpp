/*
 * Fits an ICA to the usable parts of a recording and later rebuilds the curves of a saved fit.
 * decompose() picks channels, gets time ranges from keptStretches() and a sampling step from
 * decimation(), then passes each chunk through scaling, HighPass and commonAverage(). The result
 * feeds two buffers, a thinned one for ICAUnmixer and a full-rate one for courses and scores.
 * traces() repeats the same preparation with the channels and left-out ranges stored in the
 * decomposition, but runs no fit. Filter state lives per channel and per stretch, so chunks of a
 * stretch must be filtered in time order.
 */
#include "preprocessing/ICADecomposer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Numbers.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/BadStretchAccumulator.h"
#include "preprocessing/ICAComponentScoring.h"
#include "preprocessing/ICAUnmixer.h"
#include "preprocessing/RecordingScans.h"
#include "signal/SignalDataReader.h"

namespace nevo::ICADecomposer {

namespace {

// Changes only ASCII a to z, so the bytes of accented UTF-8 letters pass through unchanged and the
// result does not depend on the locale.
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// An unknown unit gives factor 1, which leaves the values as read. For references this fallback is
// not reached, because decompose() drops those without a known unit.
double microvoltFactor(const EDFChannel& channel) {
    return microvoltScale(channel.physicalDimension).value_or(1.0);
}

// The samples of `channel` among the traces of one read, times `scale`; empty when it is missing.
std::vector<double> samplesOf(std::vector<SignalTrace>& traces, std::int64_t channel, double scale) {
    for (auto& trace : traces) {
        if (trace.channelIndex != channel) continue;
        // The samples are moved out, so a second call for the same channel on the same read would
        // get an empty vector.
        std::vector<double> out = std::move(trace.samples);
        for (double& v : out) v *= scale;
        return out;
    }
    return {};
}

// Subtracts the mean over the channels at every sample of the first `count` samples.
void commonAverage(std::vector<std::vector<double>>& channels, std::size_t count) {
    if (channels.empty()) return;
    const double k = static_cast<double>(channels.size());
    for (std::size_t t = 0; t < count; ++t) {
        double sum = 0;
        for (const auto& c : channels) sum += c[t];
        const double mean = sum / k;
        for (auto& c : channels) c[t] -= mean;
    }
}

}  // namespace

Failure Failure::tooFewChannels(std::int64_t found) {
    // The unused seconds field is set to 0 because operator== compares code, channels and seconds
    // together.
    return Failure(Code::tooFewChannels,
                   "ICA needs at least " + std::to_string(kMinimumChannels) +
                       " good scalp channels of one sample rate; " + std::to_string(found) +
                       " are left once the bad ones are out.",
                   found, 0);
}

Failure Failure::tooLittleData(double seconds) {
    return Failure(Code::tooLittleData,
                   "Only " + numbers::fixed(seconds, 0) +
                       " s are left once the bad stretches and excluded windows are out: too little for ICA.",
                   0, seconds);
}

HighPass HighPass::atRate(double sampleRate) {
    HighPass h;
    // Only the coefficients are set. The offset stays empty and the history zero until filter()
    // sees its first value, so copies of a fresh filter are independent starts.
    h.coefficients = butterworthHighPass(1.0, sampleRate);
    return h;
}

std::vector<double> HighPass::filter(std::span<const double> values) {
    std::vector<double> out(values.size());
    if (values.empty()) return out;
    // Taking the first value as offset makes the first input 0, so a channel resting at 5000 does
    // not begin with a step of 5000 that rings through the filter. The offset is kept for later
    // calls, because a new one per chunk would put a step at each chunk border. An empty run
    // returns earlier and sets nothing.
    if (!offset) offset = values.front();
    const auto [b0, b1, b2, a1, a2] = coefficients;
    double x2 = history[0], x1 = history[1], y2 = history[2], y1 = history[3];
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = values[i] - *offset;
        // The difference equation has the feedback terms subtracted, so a1 and a2 must come with
        // the sign they have in the denominator, scaled to a leading coefficient of 1.
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out[i] = y;
    }
    // Storing the last two inputs and outputs lets the next call continue as if the runs were one.
    history = {x2, x1, y2, y1};
    return out;
}

std::vector<std::pair<double, double>> keptStretches(const EDFHeader& header,
                                                     std::vector<std::pair<double, double>> excluded,
                                                     double start, double duration) {
    // The sweep below relies on ranges ordered by their start. The list is a by-value copy, so the
    // caller's order is kept.
    std::stable_sort(excluded.begin(), excluded.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<double, double>> kept;
    for (const auto& segment : recordedSpans(header)) {
        double lo = std::max(start, segment.first);
        const double hi = std::min(segment.first + segment.second, start + duration);
        if (!(lo < hi)) continue;
        // lo is the start of what is still free. With a segment 0 to 100 and ranges 10-20, 15-30
        // and 30.3-40, the sweep keeps 0-10, moves lo to 20, then 30, drops the 0.3 s gap, moves
        // lo to 40 and finally keeps 40-100. A range of zero length inside a segment removes no
        // time but still splits the stretch.
        for (const auto& [e, f] : excluded) {
            if (!(lo < f && e < hi)) continue;
            if (e - lo >= 0.5) kept.emplace_back(lo, e);
            // The maximum keeps lo from moving back when a range lies inside an earlier, longer
            // one.
            lo = std::max(lo, f);
        }
        if (hi - lo >= 0.5) kept.emplace_back(lo, hi);
    }
    return kept;
}

// Takes the larger of two steps: cap keeps samples times channels within kMaxFitValues, and thin
// leaves roughly 30 * (channels - 1)^2 samples. For 900000 samples of 20 channels, cap is 1 and
// thin is 900000 / 10830 = 83, so every 83rd sample is used. For 1800000 samples of 200 channels,
// thin is 1 and cap is 15, so cap decides.
std::int64_t decimation(std::int64_t samples, std::int64_t channels) {
    const std::int64_t k = std::max<std::int64_t>(channels, 1);
    const std::int64_t perValue = channels > ICADecomposer::kMaxFitValues
                                      ? 1
                                      : std::max<std::int64_t>(ICADecomposer::kMaxFitValues / k, 1);
    // Rounds up, because a step rounded down could leave more values than the limit.
    const std::int64_t cap = (samples + perValue - 1) / perValue;
    const std::int64_t base = std::max<std::int64_t>(channels - 1, 1);
    const std::int64_t thin = samples / (30 * base * base);
    return std::max({std::int64_t{1}, cap, thin});
}

ExtendedInfomax::Settings fitSettings() {
    // Any field not assigned here keeps its default from ExtendedInfomax::Settings, so a changed
    // default there reaches the fit too.
    ExtendedInfomax::Settings s;
    s.maxPasses = 1000;
    s.tolerance = 0.0000004;
    s.annealDegrees = 60;
    s.annealFactor = 0.98;
    s.initiallySubGaussian = 1;
    s.kurtosisSampleSize = 6000;
    s.kurtosisMomentum = 0.5;
    s.signBias = 0.02;
    s.signStableCount = 25;
    s.extendedBlockGrowth = 2;
    s.maxWeight = 1e8;
    s.blowUpChange = 1e9;
    s.blowUpFactor = 0.8;
    s.restartFactor = 0.9;
    s.minLearningRate = 0.000001;
    return s;
}

namespace {
// The fit channels are one sampling grid: channels at another rate than the first are not
// channels "of one sample rate", so the fit refuses with the count that shares the first's rate.
void requireOneRate(const std::vector<const EDFChannel*>& channels) {
    if (channels.empty()) return;
    // The first channel sets the rate even when it is in the minority: rates of 256, 512 and 512
    // Hz give a count of 1.
    const double rate = channels.front()->sampleRate;
    const auto same = std::count_if(channels.begin(), channels.end(),
                                    [&](const EDFChannel* c) { return c->sampleRate == rate; });
    if (static_cast<std::size_t>(same) != channels.size())
        throw Failure::tooFewChannels(static_cast<std::int64_t>(same));
}
}  // namespace

Result decompose(const ICAFitRequest& request, const ICAProgress& progress, const CancellationToken& cancel) {
    const EDFHeader& header = request.header;
    const auto requested = [&](std::int64_t index) {
        return std::find(request.channelIndexes.begin(), request.channelIndexes.end(), index) !=
               request.channelIndexes.end();
    };
    // Channels are collected in header order, not request order, and an index requested twice
    // counts once. The matrices, labels and stored indexes all follow this order.
    std::vector<const EDFChannel*> fitChannels;
    for (const auto& channel : header.channels)
        if (requested(channel.index)) fitChannels.push_back(&channel);
    const auto k = static_cast<std::int64_t>(fitChannels.size());
    if (k < kMinimumChannels) throw Failure::tooFewChannels(k);
    const double rate = fitChannels.front()->sampleRate;
    requireOneRate(fitChannels);

    std::vector<const EDFChannel*> references;
    for (const auto& channel : header.channels) {
        const std::string label = upper(channel.label);
        if (!(contains(label, "EOG") || contains(label, "ECG") || contains(label, "EKG"))) continue;
        // A reference must share the fit rate because its trace is set beside the component
        // courses sample by sample.
        if (channel.sampleRate != rate || !channel.hasValidCalibration()) continue;
        if (!microvoltScale(channel.physicalDimension) || requested(channel.index)) continue;
        references.push_back(&channel);
    }
    const auto r = static_cast<std::int64_t>(references.size());

    const auto stretches = keptStretches(header, request.excluded, request.start, request.duration);
    double fitSeconds = 0;
    for (const auto& [a, b] : stretches) fitSeconds += b - a;
    // This count is computed from the durations, since the step F must be known before the first
    // read. Checking it here refuses short data without opening a reader; the samples actually
    // read are checked again after the loop.
    const auto N = static_cast<std::int64_t>(rate * fitSeconds);
    const std::int64_t F = decimation(N, k);
    if (N / F < 200) throw Failure::tooLittleData(fitSeconds);

    // The seconds in which all read channels together hold 33554432 / 8 = 4194304 samples, cut to
    // whole seconds between 1 and 30. With 256 channels at 2048 Hz that gives 8 s; with 22
    // channels at 500 Hz it would be 381 s, so 30 is used.
    const double a = 33554432.0 / (rate * static_cast<double>(k + r) * 8.0);
    const double chunkSeconds = a < 30 ? std::max(std::floor(a), 1.0) : 30.0;
    const auto S = static_cast<std::int64_t>(120 * rate);

    std::vector<std::int64_t> readList;
    std::vector<double> scales;
    for (const auto* c : fitChannels) {
        readList.push_back(c->index);
        scales.push_back(microvoltFactor(*c));
    }
    for (const auto* c : references) {
        readList.push_back(c->index);
        scales.push_back(microvoltFactor(*c));
    }
    const SignalDataReader reader(request.fileURL, header);

    std::vector<float> fitData, scoring;
    std::vector<std::vector<float>> referenceTraces(references.size());
    std::int64_t g = 0, h = 0;
    double secondsRead = 0, scoringStart = 0;
    const auto ku = static_cast<std::size_t>(k);
    for (const auto& [from, to] : stretches) {
        // Each stretch gets fresh filters, because the signal jumps across the gap and old history
        // would carry that jump into the new stretch. Within a stretch the same filters run on
        // from chunk to chunk.
        std::vector<HighPass> filters(readList.size(), HighPass::atRate(rate));
        // The small margin stops rounding in the summed t from causing one more, nearly empty read
        // at the end.
        for (double t = from; t < to - 0.000000001;) {
            cancel.throwIfCancelled();
            const double d = std::min(to - t, chunkSeconds);
            auto traces = reader.read(readList, t, d, cancel);
            std::vector<std::vector<double>> x(readList.size());
            for (std::size_t i = 0; i < readList.size(); ++i)
                x[i] = samplesOf(traces, readList[i], scales[i]);
            // Only the fit channels limit c, so a short or missing reference does not shorten the
            // fit data. An empty chunk ends this stretch, and the next one is still read.
            std::size_t c = x.front().size();
            for (std::size_t i = 0; i < ku; ++i) c = std::min(c, x[i].size());
            if (c < 1) break;
            std::vector<std::vector<double>> fit(ku);
            for (std::size_t i = 0; i < ku; ++i) fit[i] = filters[i].filter(std::span(x[i]).first(c));
            commonAverage(fit, c);

            const auto Fu = static_cast<std::size_t>(F);
            // g counts the samples before this chunk, so the start index continues the every-F-th
            // grid across chunks and stretches. With F = 7 and g = 10 it is 4, which is overall
            // sample 14. Values are stored sample by sample, k at a time.
            for (std::size_t j = static_cast<std::size_t>((F - g % F) % F); j < c; j += Fu)
                for (std::size_t i = 0; i < ku; ++i) fitData.push_back(static_cast<float>(fit[i][j]));

            if (h < S) {
                // Only the first samples set the start time. Later stretches are appended without
                // a gap, so a position in the courses maps directly to recording time only within
                // the first stretch used.
                if (h == 0) scoringStart = t;
                const auto take =
                    static_cast<std::size_t>(std::min<std::int64_t>(S - h, static_cast<std::int64_t>(c)));
                for (std::size_t j = 0; j < take; ++j)
                    for (std::size_t i = 0; i < ku; ++i) scoring.push_back(static_cast<float>(fit[i][j]));
                for (std::size_t e = 0; e < references.size(); ++e) {
                    auto& own = x[ku + e];
                    // References are filtered only while scoring data is still being collected.
                    // That leaves no hole in their filter history, because h never falls and the
                    // branch is not entered again once S is reached.
                    const auto filtered =
                        filters[ku + e].filter(std::span(own).first(std::min(c, own.size())));
                    for (std::size_t j = 0; j < std::min(take, filtered.size()); ++j)
                        referenceTraces[e].push_back(static_cast<float>(filtered[j]));
                }
                h += static_cast<std::int64_t>(take);
            }
            g += static_cast<std::int64_t>(c);
            secondsRead += d;
            // Progress counts the seconds requested, not the samples returned, and fills the first
            // quarter of the bar. The lower bound on fitSeconds avoids a division by zero.
            if (progress)
                progress("Reading", std::min(secondsRead / std::max(fitSeconds, 0.000000001), 1.0) * 0.25);
            t += d;
        }
    }
    // This must be counted before fitData is moved into the unmixer.
    const auto n = static_cast<std::int64_t>(fitData.size()) / k;
    if (n < 200) throw Failure::tooLittleData(fitSeconds);

    const auto unmixed = ICAUnmixer::fit(std::move(fitData), n, k, request.seed, std::nullopt, fitSettings(),
                                         progress, cancel);
    const auto ordered = ICAUnmixer::orderedComponents(unmixed, k);
    const std::size_t m = ordered.unmixingRows.size();

    // Component courses over the scoring data, from the channel-mean-removed samples.
    const auto samples = static_cast<std::size_t>(h);
    // The means come from the scoring samples alone and are removed from both the courses and the
    // displayed channel curves.
    std::vector<float> mean(ku, 0.0f);
    for (std::size_t i = 0; i < ku; ++i) {
        double sum = 0;
        for (std::size_t t = 0; t < samples; ++t) sum += scoring[t * ku + i];
        mean[i] = samples > 0 ? static_cast<float>(sum / static_cast<double>(samples)) : 0.0f;
    }
    ICAComponentTraces traces;
    traces.sampleRate = rate;
    traces.start = scoringStart;
    traces.courses.assign(m, std::vector<float>(samples));
    for (std::size_t comp = 0; comp < m; ++comp) {
        std::vector<float> w(ku);
        for (std::size_t i = 0; i < ku; ++i) w[i] = static_cast<float>(ordered.unmixingRows[comp][i]);
        auto& course = traces.courses[comp];
        for (std::size_t t = 0; t < samples; ++t) {
            float v = 0;
            for (std::size_t i = 0; i < ku; ++i) v += w[i] * (scoring[t * ku + i] - mean[i]);
            course[t] = v;
        }
    }
    // The channel curves cover at most the first 10 s, for example 2560 samples at 256 Hz.
    const std::size_t shown = std::min(samples, static_cast<std::size_t>(std::floor(10 * rate)));
    traces.channels.assign(ku, std::vector<float>(shown));
    for (std::size_t i = 0; i < ku; ++i)
        for (std::size_t t = 0; t < shown; ++t) traces.channels[i][t] = scoring[t * ku + i] - mean[i];
    if (progress) progress("Scoring", 0.97);

    std::vector<std::vector<float>> eog, ecg;
    for (std::size_t e = 0; e < references.size(); ++e) {
        const std::string label = upper(references[e]->label);
        // EOG is tested first, so a label holding both EOG and ECG goes to the eye traces only.
        if (contains(label, "EOG"))
            eog.push_back(referenceTraces[e]);
        else if (contains(label, "ECG") || contains(label, "EKG"))
            ecg.push_back(referenceTraces[e]);
    }
    std::vector<std::string> labels;
    for (const auto* c : fitChannels) labels.push_back(c->label);

    ICADecomposition d;
    d.version = 1;
    d.method = "Extended Infomax";
    for (const auto* c : fitChannels) d.channelIndexes.push_back(c->index);
    d.channelLabels = labels;
    d.sampleRate = rate;
    d.unmixing = ordered.unmixingRows;
    d.mixing = ordered.mixingRows;
    d.rank = unmixed.rank;
    d.fitSamples = n;
    d.decimation = F;
    d.fitSeconds = fitSeconds;
    d.leftOut = request.leftOut;
    // These pairs are what traces() reads back to find the same left-out time, so each entry must
    // stay a lower and an upper bound in this order.
    for (const auto& [lower, upperBound] : request.excluded)
        d.leftOutStretches.push_back({lower, upperBound});
    d.passes = unmixed.infomax.passes;
    d.converged = unmixed.infomax.converged;
    d.finalChange = unmixed.infomax.change;
    d.learningRate = unmixed.infomax.learningRate;
    d.seed = request.seed;
    d.varianceShare = ordered.varianceShare;
    for (std::size_t comp = 0; comp < m; ++comp) {
        std::vector<double> column(ku);
        // The mixing matrix has a row per channel, so a component's scalp pattern is a column and
        // is gathered here in the order of labels.
        for (std::size_t i = 0; i < ku; ++i) column[i] = ordered.mixingRows[i][comp];
        d.scores.push_back(scoreICAComponent(column, labels, traces.courses[comp], eog, ecg, rate));
    }
    if (progress) progress("Done", 1);
    return {std::move(d), std::move(traces)};
}

ICAComponentTraces traces(const ICADecomposition& decomposition, const std::filesystem::path& fileURL,
                          const EDFHeader& header, const CancellationToken& cancel) {
    std::vector<const EDFChannel*> channels;
    // Follows the stored index order rather than header order, because column i of the unmixing
    // rows belongs to the i-th stored channel.
    for (const std::int64_t index : decomposition.channelIndexes) {
        const auto found = std::find_if(header.channels.begin(), header.channels.end(),
                                        [&](const EDFChannel& c) { return c.index == index; });
        if (found != header.channels.end()) channels.push_back(&*found);
    }
    if (channels.empty() || channels.size() < decomposition.channelIndexes.size())
        throw Failure::tooFewChannels(static_cast<std::int64_t>(channels.size()));
    ICAComponentTraces out;
    // A decomposition whose matrices do not have the shapes of a fit is not used at all.
    if (!decomposition.hasValidMatrices()) return out;
    requireOneRate(channels);
    const double rate = channels.front()->sampleRate;
    out.sampleRate = rate;

    std::vector<std::pair<double, double>> leftOut;
    // Entries that are not a pair or that run backwards are skipped, so they leave their time in.
    for (const auto& entry : decomposition.leftOutStretches)
        if (entry.size() == 2 && !(entry[1] < entry[0])) leftOut.emplace_back(entry[0], entry[1]);
    // The end of the recording in seconds: the end of the last segment for a discontinuous file,
    // otherwise records times record length, so 3600 records of 1 s give 3600. Without records it
    // stays 0, no stretch is kept and the courses come out empty.
    double span = 0;
    if (header.numberOfDataRecords >= 1) {
        if (header.discontinuousSegments)
            span = header.discontinuousSegments->empty()
                       ? 0.0
                       : header.discontinuousSegments->back().startSeconds +
                             header.discontinuousSegments->back().durationSeconds;
        else
            span = static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
    }
    const auto stretches = keptStretches(header, leftOut, 0, span);

    std::vector<std::int64_t> readList;
    std::vector<double> scales;
    for (const auto* c : channels) {
        readList.push_back(c->index);
        scales.push_back(microvoltFactor(*c));
    }
    const auto T = static_cast<std::size_t>(120 * rate);
    const std::size_t k = channels.size();
    std::vector<std::vector<double>> held(k);
    const SignalDataReader reader(fileURL, header);
    for (const auto& [a, b] : stretches) {
        if (held.front().size() >= T) break;
        cancel.throwIfCancelled();
        // Reads only what is still needed. At 250 Hz T is 30000; after a first stretch of 50 s
        // holds 12500 samples, at most 70 s more are read.
        const double length = std::min(static_cast<double>(T - held.front().size()) / rate, b - a);
        // Set again while nothing is held, so a stretch that yields no samples does not leave its
        // start time behind.
        if (held.front().empty()) out.start = a;
        auto read = reader.read(readList, a, length, cancel);
        std::vector<std::vector<double>> x(k);
        for (std::size_t i = 0; i < k; ++i) x[i] = samplesOf(read, readList[i], scales[i]);
        std::size_t c = x.front().size();
        for (const auto& v : x) c = std::min(c, v.size());
        if (c < 1) continue;
        std::vector<std::vector<double>> filtered(k);
        for (std::size_t i = 0; i < k; ++i) {
            // Each stretch is read in one piece, so a new filter per channel and stretch matches
            // the restart in decompose() without carrying state.
            HighPass filter = HighPass::atRate(rate);
            filtered[i] = filter.filter(std::span(x[i]).first(c));
        }
        commonAverage(filtered, c);
        for (std::size_t i = 0; i < k; ++i)
            held[i].insert(held[i].end(), filtered[i].begin(), filtered[i].end());
    }
    const std::size_t samples = held.front().size();
    for (const auto& row : decomposition.unmixing) {
        std::vector<float> course(samples);
        for (std::size_t t = 0; t < samples; ++t) {
            double v = 0;
            // Summed in double and narrowed once per sample; row[i] and held[i] refer to the same
            // channel because both follow the stored order.
            for (std::size_t i = 0; i < k; ++i) v += row[i] * held[i][t];
            course[t] = static_cast<float>(v);
        }
        out.courses.push_back(std::move(course));
    }
    const std::size_t shown = std::min(samples, static_cast<std::size_t>(std::floor(10 * rate)));
    for (std::size_t i = 0; i < k; ++i) {
        std::vector<float> curve(shown);
        for (std::size_t t = 0; t < shown; ++t) curve[t] = static_cast<float>(held[i][t]);
        out.channels.push_back(std::move(curve));
    }
    return out;
}

}  // namespace nevo::ICADecomposer
