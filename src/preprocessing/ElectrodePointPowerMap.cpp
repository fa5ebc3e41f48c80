/*
 * Turns traces into one band-power map per frequency band, each point being one channel's own
 * periodogram power at its electrode's place. Labels of traces and of layout positions go through
 * the same key function, and the key joins the two; a key claimed by two traces gives no point at
 * all. The spectra are computed once per trace in parallel, then the bands are read from them one
 * after another. The paired form runs this twice on one shared layout, with the processed traces
 * relabelled after their raw counterparts first, so both sides join to the same places.
 */
#include "preprocessing/ElectrodePointPowerMap.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/FramePool.h"
#include "spectral/ChannelPowerSpectrum.h"

#include "spectral/AnalysisSummaryTexts.h"
#include "spectral/SpectrumCore.h"
#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ScalpLayoutRecognition.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/PreviewComparison.h"
#include "signal/ScalpLabels.h"

namespace nevo {

namespace {

// The text that joins a label to a place on the head: its canonical form with a placed layout,
// else its recognised standard name; none for a label that is not recognised.
std::optional<std::string> electrodeKey(const std::string& label, bool placed,
                                        const std::set<std::string>& known) {
    // With a placed layout the standard names are not consulted, so a label outside them can still
    // match a position by its canonical form.
    if (placed) return canonicalElectrodeLabel(label);
    const auto resolution = ScalpLabelResolution::resolve(label, known);
    if (resolution.status != ScalpLabelResolutionStatus::recognized) return std::nullopt;
    return resolution.canonicalLabel;
}

// The traces in microvolts. A unit that is no voltage leaves no trace at all; a trace with a
// sample that is not finite (or that the conversion makes infinite) is left out on its own, and
// its label goes to `nonFinite`, so one bad sample never empties the maps of the other channels.
std::vector<SignalTrace> inMicrovolts(const std::vector<SignalTrace>& traces,
                                      std::vector<std::string>& nonFinite) {
    // All units are checked before anything is converted, so one trace in another kind of unit
    // empties the whole result, while `nonFinite` stays empty too.
    for (const auto& trace : traces)
        if (!microvoltScale(trace.unit)) return {};
    std::vector<SignalTrace> out;
    out.reserve(traces.size());
    for (const auto& trace : traces) {
        SignalTrace converted = trace;
        try {
            normalizeTraceToMicrovolts(converted);
        } catch (const ScientificSignalError&) {
            // The unit was accepted above, so what the conversion still throws is put down to the
            // samples.
            nonFinite.push_back(trace.label);
            continue;
        }
        out.push_back(std::move(converted));
    }
    return out;
}

// The mean-removed periodogram's band powers of every trace of one length and rate: the Hann
// taper, the FFT length and the bins of each band are worked out once for all of them.
class PeriodogramGrid {
public:
    // The FFT length is the smallest power of two that holds the trace: 1000 samples give 1024,
    // hence 1024 / 2 + 1 = 513 bins from 0 to half the rate. The loop relies on `nfft_` starting
    // at 1.
    PeriodogramGrid(std::size_t length, double rate)
        : length_(length), rate_(rate), window_(hannWindow(static_cast<std::int64_t>(length))) {
        while (nfft_ < static_cast<std::int64_t>(length)) nfft_ *= 2;
        std::vector<double> frequencies(static_cast<std::size_t>(nfft_ / 2 + 1));
        for (std::size_t k = 0; k < frequencies.size(); ++k)
            frequencies[k] = static_cast<double>(k) * rate / static_cast<double>(nfft_);
        index_.emplace(frequencies);
    }

    // Empty for a trace the periodogram cannot use (a rate not above 0, fewer than 8 samples or
    // a sample that is not finite).
    std::vector<PowerSpectrumBandPower> bandPowers(std::span<const double> samples) const {
        // Written as a negated comparison so that a NaN rate is refused as well. The length must
        // equal the one the taper was built for.
        if (!(rate_ > 0) || length_ < 8 || samples.size() != length_) return {};
        for (const double v : samples)
            if (!std::isfinite(v)) return {};
        // The mean is taken off before the taper; otherwise a constant offset would leak into the
        // lowest bins and swamp the slow bands.
        std::vector<double> centred(length_);
        removeMean(samples, centred);
        const auto [frequencies, psd] = oneSidedPSD(centred, nfft_, window_, rate_);
        if (frequencies.size() < 2) return {};
        // Two different spacings are passed: the rate over the real sample count, then the step
        // between the zero-padded bins. For 1000 samples at 250 Hz these are 0.25 Hz and 250 /
        // 1024, about 0.244 Hz.
        return index_->bandPowers(psd, rate_ / static_cast<double>(length_), frequencies[1] - frequencies[0]);
    }

private:
    std::size_t length_;
    double rate_;
    std::vector<double> window_;
    std::int64_t nfft_ = 1;
    // Optional because it can only be built in the constructor's body, once the bin frequencies
    // are known.
    std::optional<BandBinIndex> index_;
};

}  // namespace

std::map<std::string, std::vector<SignalTrace>> tracesByElectrodeKey(
    const std::vector<SignalTrace>& traces, bool usesPlacedLayout, const std::set<std::string>& knownLabels) {
    std::map<std::string, std::vector<SignalTrace>> groups;
    for (const auto& trace : traces)
        if (const auto key = electrodeKey(trace.label, usesPlacedLayout, knownLabels))
            groups[*key].push_back(trace);
    return groups;
}

std::map<std::string, ScalpElectrodePosition> positionsByElectrodeKey(
    const std::vector<std::pair<std::string, ScalpElectrodePosition>>& pairs) {
    std::map<std::string, ScalpElectrodePosition> positions;
    // An existing key is left alone by emplace, which is what lets the first position win.
    for (const auto& [key, position] : pairs) positions.emplace(key, position);
    return positions;
}

std::vector<ScalpBandPowerTopomap> electrodePointMaps(const std::vector<SignalTrace>& traces,
                                                      const ScalpLayoutRecognitionResult& layout,
                                                      const std::string& dataSourceLabel,
                                                      const std::vector<std::string>& sourceNotes) {
    // A single placed position switches the key rule for every label, of traces and positions
    // alike; mixing the two rules would break the join.
    const bool placed = std::any_of(layout.recognizedPositions.begin(), layout.recognizedPositions.end(),
                                    [](const ScalpElectrodePosition& p) { return p.system == "placed"; });
    const std::set<std::string> known = standardScalpLabelSet();

    std::vector<std::pair<std::string, ScalpElectrodePosition>> pairs;
    for (const auto& position : layout.recognizedPositions)
        if (const auto key = electrodeKey(position.label, placed, known)) pairs.push_back({*key, position});
    const auto positions = positionsByElectrodeKey(pairs);

    std::set<std::string> duplicateKeys;
    std::set<std::string> skipped(layout.skippedLabels.begin(), layout.skippedLabels.end());
    // Duplicates are counted on the traces as given, before the check for finite samples: of two
    // traces on one electrode, a bad one still rules out the good one, since the place remains
    // ambiguous.
    for (const auto& [key, group] : tracesByElectrodeKey(traces, placed, known)) {
        if (group.size() < 2) continue;
        duplicateKeys.insert(key);
        for (const auto& trace : group) skipped.insert(trace.label);
    }

    // The spectrum of each trace that can give a point, worked out once for all bands.
    struct Source {
        // Points into `normalized`, which must therefore outlive the sources and not change after
        // they are collected.
        const SignalTrace* trace;
        ScalpElectrodePosition position;
        std::vector<PowerSpectrumBandPower> powers;
    };
    std::vector<std::string> nonFinite;
    const auto normalized = inMicrovolts(traces, nonFinite);
    // The place of a label, or null when it has no key, shares its key with another trace or has
    // no position in the layout. It serves both the usable traces and the non-finite ones, so the
    // two are judged alike.
    const auto placeOf = [&](const std::string& label) -> const ScalpElectrodePosition* {
        const auto key = electrodeKey(label, placed, known);
        if (!key || duplicateKeys.contains(*key)) return nullptr;
        const auto position = positions.find(*key);
        return position == positions.end() ? nullptr : &position->second;
    };
    std::vector<Source> sources;
    for (const auto& trace : normalized)
        if (const auto* position = placeOf(trace.label)) sources.push_back({&trace, *position, {}});
    // Only a channel that would have given a point is named.
    std::vector<std::string> leftOut;
    for (const auto& label : nonFinite)
        if (placeOf(label))
            leftOut.push_back(label + ": left out of the maps (a sample is not a finite number)");
    // One taper and one band index per length and rate, then the spectra side by side.
    std::map<std::pair<std::size_t, double>, PeriodogramGrid> grids;
    // The grids are all built before the parallel run, so the tasks only look them up and need no
    // lock.
    for (const auto& source : sources) {
        const auto shape = std::make_pair(source.trace->samples.size(), source.trace->sampleRate);
        if (!grids.contains(shape)) grids.emplace(shape, PeriodogramGrid(shape.first, shape.second));
    }
    // Each task writes only the powers of its own source, and the vector keeps its size during the
    // run.
    FramePool::shared().run(sources.size(), [&](std::size_t i, unsigned) {
        const auto& trace = *sources[i].trace;
        sources[i].powers = grids.at({trace.samples.size(), trace.sampleRate}).bandPowers(trace.samples);
    });

    std::vector<ScalpBandPowerTopomap> maps;
    for (auto band : kAllPowerSpectrumFrequencyBands) {
        // Each band starts from a fresh copy of the layout's warnings, so what one band reports
        // does not spill into the next.
        std::vector<std::string> warnings = layout.warnings;
        if (!duplicateKeys.empty()) {
            std::string keys;
            for (const auto& key : duplicateKeys) keys += (keys.empty() ? "" : ", ") + key;
            warnings.push_back(
                "Ambiguous duplicate scalp positions skipped: " + keys +
                ". Channel identities remain distinct in tables; review electrode mapping before "
                "interpolation.");
        }
        warnings.insert(warnings.end(), leftOut.begin(), leftOut.end());
        ScalpBandPowerTopomap map;
        map.band = band;
        map.dataSourceLabel = dataSourceLabel;
        map.unit = "uV²";
        map.interpolationMethod = "electrode-point power map; no spatial interpolation";
        for (const auto& source : sources) {
            const auto entry = std::find_if(source.powers.begin(), source.powers.end(),
                                            [&](const PowerSpectrumBandPower& p) { return p.band == band; });
            // A power counts only when it carries a validity that says valid; one without any
            // validity is treated as unavailable. The same channel may thus have a point in one
            // band and a warning in another.
            if (entry != source.powers.end() && entry->validity && entry->validity->isValid()) {
                map.points.push_back({source.trace->label, source.position.x, source.position.y,
                                      entry->absolutePower, source.trace->channelIndex});
                map.recognizedLabels.push_back(source.trace->label);
                continue;
            }
            // A trace whose spectrum could not be made has an empty list, so the search ends at
            // its end and the general text is used. A trace of 6 samples, below the minimum of 8,
            // gets this warning in every band.
            const std::string reason =
                entry != source.powers.end() && entry->validity && entry->validity->reason
                    ? *entry->validity->reason
                    : "no valid spectrum";
            warnings.push_back(source.trace->label + " " + std::string(toRaw(band)) + ": unavailable (" +
                               reason + ")");
        }
        // Counts the points this band received: five placed channels of which only two have a
        // valid power here also bring the warning.
        if (map.points.size() < 3)
            warnings.push_back(
                "Spatial coverage is limited because fewer than three electrode positions were "
                "recognized.");
        if (band == PowerSpectrumFrequencyBand::infraslow)
            warnings.push_back("Infraslow power is valid only with true DC-coupled recordings.");
        warnings.insert(warnings.end(), sourceNotes.begin(), sourceNotes.end());
        // Labels and points were added in step and are both sorted by label, so entry i of one
        // list still belongs to entry i of the other.
        std::sort(map.recognizedLabels.begin(), map.recognizedLabels.end());
        map.skippedLabels.assign(skipped.begin(), skipped.end());
        std::stable_sort(map.points.begin(), map.points.end(),
                         [](const ScalpTopographyValue& a, const ScalpTopographyValue& b) {
                             return a.channelLabel < b.channelLabel;
                         });
        map.warnings = uniquedStrings(warnings);
        maps.push_back(std::move(map));
    }
    return maps;
}

std::vector<ScalpBandPowerPairedTopomap> pairedElectrodePointMaps(
    const std::vector<SignalTrace>& rawTraces, const std::vector<SignalTrace>& processedTraces,
    const std::optional<ScalpLayoutRecognitionResult>& layout, const std::string& processedLabel) {
    // Both sides use this one layout, so a raw and a processed point of the same channel share
    // their coordinates.
    ScalpLayoutRecognitionResult recognized;
    if (layout) {
        recognized = *layout;
    } else {
        std::vector<std::string> labels;
        for (const auto& trace : rawTraces) labels.push_back(trace.label);
        recognized = recognizeScalpLayout(labels, std::nullopt);
    }
    const auto rawMaps = electrodePointMaps(rawTraces, recognized, "Raw", {"source=raw"});

    std::map<std::string, const SignalTrace*> rawByKey;
    // When raw traces repeat an identity key, the first one supplies the label.
    for (const auto& trace : rawTraces) rawByKey.emplace(trace.id(), &trace);
    std::vector<SignalTrace> processed;
    for (const auto& trace : processedTraces) {
        const auto raw = rawByKey.find(trace.id());
        if (raw == rawByKey.end()) continue;
        processed.push_back(trace);
        // The layout was recognised for the raw labels, so a processed trace under a changed name
        // could otherwise miss its place. Two processed traces with one identity key end up with
        // the same label and are both skipped as duplicates.
        processed.back().label = raw->second->label;
    }
    const auto processedMaps =
        electrodePointMaps(processed, recognized, processedLabel, {"source=" + processedLabel});

    std::vector<ScalpBandPowerPairedTopomap> pairs;
    // The raw maps set the number and order of the pairs.
    for (const auto& rawMap : rawMaps) pairs.push_back(pairTopomaps(rawMap, processedMaps, processedLabel));
    return pairs;
}

}  // namespace nevo
