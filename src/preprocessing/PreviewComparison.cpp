/*
 * Turns two sets of traces into a before/after comparison. Both sets are converted to microvolts
 * and paired by trace id, with the after set deciding what is shown. Leading pairs yield thinned
 * sample points, and a separate limit governs which pairs yield periodogram points and the band
 * power changes integrated from them. The same comparison can be rebuilt against the raw traces,
 * so a later stage is measured from the start of the run rather than from its own input. Scalp
 * maps are paired independently of this, by band and then by point id, and subtracted.
 */
#include "preprocessing/PreviewComparison.h"

#include <algorithm>
#include <map>
#include <set>

#include "spectral/AnalysisSummaryTexts.h"
#include "spectral/ChannelPowerSpectrum.h"
#include "spectral/SpectrumCore.h"
#include "base/Errors.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

constexpr std::string_view kPSDUnit = "uV²/Hz";
constexpr std::string_view kPSDAlgorithm = "native-hann-fft-psd/2";
constexpr std::string_view kIntegrity = "research-integrity-2";

// Conversion is all or nothing: one exception empties the whole set. With either side empty no
// pair can form, so the comparison comes out empty instead of the error reaching the caller.
std::vector<SignalTrace> convertedOrEmpty(const std::vector<SignalTrace>& traces) {
    try {
        return normalizeTracesToMicrovolts(traces);
    } catch (const std::exception&) {
        return {};
    }
}

// Label and key come from `labelledBy`, not from the trace that was measured. The comparison
// passes the after trace for both curves, so a pair shares one label and key even if the label
// changed between stages.
std::vector<PSDPreviewPoint> psdPoints(const std::vector<std::pair<double, double>>& points,
                                       const SignalTrace& labelledBy) {
    std::vector<PSDPreviewPoint> out;
    out.reserve(points.size());
    const std::string key = labelledBy.id();
    for (const auto& [f, p] : points)
        out.push_back({labelledBy.label, f, p, key, std::string(kPSDUnit), std::string(kPSDAlgorithm)});
    return out;
}

// The result points into `powers`, so that vector must outlive it.
const PowerSpectrumBandPower* firstOfBand(const std::vector<PowerSpectrumBandPower>& powers,
                                          PowerSpectrumFrequencyBand band) {
    for (const auto& p : powers)
        if (p.band == band) return &p;
    return nullptr;
}

}  // namespace

// Thins a trace by picking evenly spread samples, without averaging, so a short peak between two
// picks is not shown. The first and last samples are kept when at least two points are allowed,
// and a trace within the limit is copied whole. Ten samples under a limit of four would give
// indices 0, 3, 6 and 9. An empty trace gives no points.
std::vector<TracePreviewPoint> tracePreviewPoints(const SignalTrace& trace) {
    const std::size_t n = trace.samples.size();
    const std::size_t m = std::min(n, kPreviewTracePointLimit);
    std::vector<TracePreviewPoint> out;
    out.reserve(m);
    const std::string key = trace.id();
    for (std::size_t i = 0; i < m; ++i) {
        // (n - 1) i / (m - 1) rounded half away from zero, in integers.
        const std::size_t k = m == 1 ? 0 : ((n - 1) * i * 2 + (m - 1)) / (2 * (m - 1));
        // The time is computed from the original index `k`, not the output index, so each point
        // stays at its real instant.
        out.push_back({trace.label, trace.startTime + static_cast<double>(k) / trace.sampleRate,
                       trace.samples[k], key, trace.unit});
    }
    return out;
}

// Two points are the minimum because the bin width is read from the first two frequencies. The
// resolution comes from the sample count instead: 500 samples at 250 Hz give 0.5 Hz. The two
// values differ when the spectrum's bins are spaced other than rate / count.
std::vector<PowerSpectrumBandPower> bandPowersFromPeriodogram(
    const std::vector<std::pair<double, double>>& points, std::int64_t sampleCount, double sampleRate) {
    if (points.size() < 2 || sampleCount <= 0) return {};
    std::vector<double> f;
    std::vector<double> p;
    f.reserve(points.size());
    p.reserve(points.size());
    for (const auto& [freq, power] : points) {
        f.push_back(freq);
        p.push_back(power);
    }
    return computeBandPowers(f, p, sampleRate / static_cast<double>(sampleCount), f[1] - f[0]);
}

// A band absent from a side is reported with power 0, so the powers mean something only together
// with the validity. The percentage is set only when both sides are valid and the before power is
// above zero, which avoids dividing by zero: 4 before and 5 after give 25.
BandPowerChange bandPowerChange(PowerSpectrumFrequencyBand band,
                                const std::vector<PowerSpectrumBandPower>& before,
                                const std::vector<PowerSpectrumBandPower>& after,
                                const std::string& channelLabel, const std::string& channelID) {
    const PowerSpectrumBandPower* b = firstOfBand(before, band);
    const PowerSpectrumBandPower* a = firstOfBand(after, band);
    BandPowerChange c;
    c.channelLabel = channelLabel;
    c.band = band;
    c.channelID = channelID;
    c.unit = "uV²";
    c.beforePower = b ? b->absolutePower : 0;
    c.afterPower = a ? a->absolutePower : 0;
    AnalysisResultValidity v;
    v.algorithmVersion = std::string(kIntegrity);
    // A band power that carries no validity at all counts as not valid.
    const bool bothValid =
        b && a && b->validity && b->validity->isValid() && a->validity && a->validity->isValid();
    if (bothValid) {
        v.status = std::string(kValidityStatusValid);
        if (b->absolutePower > 0)
            c.percentChange = (a->absolutePower - b->absolutePower) / b->absolutePower * 100;
    } else {
        v.status = "unavailable";
        // The before side's reason takes precedence; the fixed text is used when neither side
        // supplies one.
        if (b && b->validity && b->validity->reason)
            v.reason = b->validity->reason;
        else if (a && a->validity && a->validity->reason)
            v.reason = a->validity->reason;
        else
            v.reason = "No spectrum";
    }
    c.validity = std::move(v);
    return c;
}

// Traces present on only one side are left out.
PreprocessingComparisonSummary previewComparison(const std::vector<SignalTrace>& before,
                                                 const std::vector<SignalTrace>& after) {
    const std::vector<SignalTrace> b = convertedOrEmpty(before);
    const std::vector<SignalTrace> a = convertedOrEmpty(after);
    // The map holds pointers into `b`, which therefore has to stay alive and unchanged while
    // matches are looked up.
    std::map<std::string, const SignalTrace*> byKey;
    for (const SignalTrace& t : b) byKey.emplace(t.id(), &t);  // the first of a key wins
    const auto matchOf = [&](const SignalTrace& t) -> const SignalTrace* {
        const auto it = byKey.find(t.id());
        return it == byKey.end() ? nullptr : it->second;
    };

    PreprocessingComparisonSummary s;
    // The limit counts positions in the after set, not matches, so an unmatched trace still uses
    // up a place.
    for (std::size_t i = 0; i < a.size() && i < kPreviewTraceChannels; ++i)
        if (const SignalTrace* match = matchOf(a[i])) {
            for (auto& p : tracePreviewPoints(*match)) s.beforeTracePreview.push_back(std::move(p));
            for (auto& p : tracePreviewPoints(a[i])) s.afterTracePreview.push_back(std::move(p));
        }
    for (std::size_t i = 0; i < a.size() && i < kPreviewSpectrumChannels; ++i) {
        const SignalTrace* match = matchOf(a[i]);
        if (!match) continue;
        // Spectra are taken from the full sample arrays, not from the thinned preview points.
        const auto pb = meanRemovedPeriodogramPoints(match->samples, match->sampleRate);
        const auto pa = meanRemovedPeriodogramPoints(a[i].samples, a[i].sampleRate);
        for (auto& p : psdPoints(pb, a[i])) s.beforePSD.push_back(std::move(p));
        for (auto& p : psdPoints(pa, a[i])) s.afterPSD.push_back(std::move(p));
        // The after trace's count and rate serve both sides, so the two band power sets are
        // comparable only if the pair has equal length and rate.
        const auto count = static_cast<std::int64_t>(a[i].samples.size());
        const auto bb = bandPowersFromPeriodogram(pb, count, a[i].sampleRate);
        const auto ba = bandPowersFromPeriodogram(pa, count, a[i].sampleRate);
        const std::string key = a[i].id();
        for (PowerSpectrumFrequencyBand band : kAllPowerSpectrumFrequencyBands)
            s.bandPowerChanges.push_back(bandPowerChange(band, bb, ba, a[i].label, key));
    }
    return s;
}

// All raw traces are returned as the before set, but only those whose id survived the stage are
// compared. Filtering first also keeps a dropped channel that fails unit conversion from emptying
// the whole before side.
PreprocessingPreviewResult rebasedOnRaw(const PreprocessingPreviewResult& stage,
                                        const std::vector<SignalTrace>& rawTraces) {
    std::set<std::string> keys;
    for (const auto& t : stage.afterTraces) keys.insert(t.id());
    std::vector<SignalTrace> matched;
    for (const auto& t : rawTraces)
        if (keys.count(t.id())) matched.push_back(t);
    PreprocessingPreviewResult r;
    r.beforeTraces = rawTraces;
    r.afterTraces = stage.afterTraces;
    r.comparison = previewComparison(matched, stage.afterTraces);
    r.warnings = stage.warnings;
    return r;
}

// Pairs a raw map with the first processed map of the same band and subtracts point by point.
// Without such a map the difference still carries the raw map's band, unit and labels but has no
// points.
ScalpBandPowerPairedTopomap pairTopomaps(const ScalpBandPowerTopomap& rawMap,
                                         const std::vector<ScalpBandPowerTopomap>& processedMaps,
                                         const std::string& processedLabel) {
    ScalpBandPowerPairedTopomap paired;
    paired.band = rawMap.band;
    paired.rawMap = rawMap;
    const auto processed =
        std::find_if(processedMaps.begin(), processedMaps.end(),
                     [&](const ScalpBandPowerTopomap& m) { return m.band == rawMap.band; });
    if (processed != processedMaps.end()) paired.processedMap = *processed;

    // These pointers refer to the copy held in `paired`, so its processed map must not be replaced
    // before the subtraction is done. The first point of an id wins.
    std::map<std::string, const ScalpTopographyValue*> byKey;
    if (paired.processedMap)
        for (const auto& p : paired.processedMap->points) byKey.emplace(p.id(), &p);

    ScalpBandPowerTopomap diff;
    diff.band = rawMap.band;
    diff.unit = rawMap.unit;
    diff.interpolationMethod = rawMap.interpolationMethod;
    diff.recognizedLabels = rawMap.recognizedLabels;
    diff.dataSourceLabel = "Processed - Raw";
    // The set merges both lists, dropping duplicates and leaving the labels sorted.
    std::set<std::string> skipped(rawMap.skippedLabels.begin(), rawMap.skippedLabels.end());
    if (paired.processedMap)
        skipped.insert(paired.processedMap->skippedLabels.begin(), paired.processedMap->skippedLabels.end());
    diff.skippedLabels.assign(skipped.begin(), skipped.end());
    for (const auto& raw : rawMap.points) {
        const auto it = byKey.find(raw.id());
        // A point missing from the processed map is omitted rather than treated as zero. For the
        // others, raw 4 and processed 3 give -1, placed at the raw point's position.
        if (it == byKey.end()) continue;
        diff.points.push_back(
            {raw.channelLabel, raw.x, raw.y, it->second->value - raw.value, raw.channelIndex});
    }
    std::vector<std::string> warnings = rawMap.warnings;
    if (paired.processedMap)
        warnings.insert(warnings.end(), paired.processedMap->warnings.begin(),
                        paired.processedMap->warnings.end());
    diff.warnings = uniquedStrings(warnings);
    paired.differenceMap = std::move(diff);

    // Only the raw map's recognized labels are recorded here, followed by the processed label.
    std::vector<std::string> provenance;
    for (const auto& label : rawMap.recognizedLabels) provenance.push_back("recognized=" + label);
    provenance.push_back("processedLabel=" + processedLabel);
    paired.provenanceSummary = uniquedStrings(provenance);
    return paired;
}

}  // namespace nevo
