/*
 * Replaces chosen bad channels with weighted sums of good ones, using spherical-spline weights.
 * For each target, interpolateBadChannels places it and its candidate neighbours on the unit
 * sphere with scalpUnitPosition, gets one weight per neighbour from splineWeights, and adds up the
 * weighted samples. A target that cannot be placed or solved yields a note instead of a trace. A
 * second pass then puts the output together in input order.
 */
#include "preprocessing/ChannelRebuild.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "signal/ScalpLabels.h"

namespace nevo {

namespace {

// The labels that label resolution accepts: the built-in names and their older synonyms.
const std::set<std::string>& knownScalpLabels() {
    static const std::set<std::string> known = [] {
        std::set<std::string> s = standardScalpLabelSet();
        for (const auto& [name, alias] : scalpElectrodeAliases()) s.insert(alias);
        return s;
    }();
    return known;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

double dot(const UnitPosition& a, const UnitPosition& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

}  // namespace

std::optional<UnitPosition> scalpUnitPosition(std::string_view label, const RecordingElectrodeLayout* layout,
                                              bool allowStandardPositions) {
    std::optional<UnitPosition> found;
    // A given layout is the only source of positions: a label it cannot place does not fall back
    // to the standard table.
    if (layout) {
        if (isNonScalpLabel(label)) return std::nullopt;
        found = layout->unitDirection(label);
    } else {
        if (!allowStandardPositions) return std::nullopt;
        const auto resolution = ScalpLabelResolution::resolve(label, knownScalpLabels());
        if (resolution.status != ScalpLabelResolutionStatus::recognized || !resolution.canonicalLabel)
            return std::nullopt;
        const auto& table = ScalpSphericalLayout::positions();
        // The table is searched by upper-case name, so a canonical "Cz" is looked up as "CZ".
        const auto entry = table.find(upper(*resolution.canonicalLabel));
        if (entry == table.end()) return std::nullopt;
        found = UnitPosition{entry->second.x, entry->second.y, entry->second.z};
    }
    if (!found) return std::nullopt;
    const double length = std::sqrt(dot(*found, *found));
    // A vector of almost no length has no direction. Written as a negation, the test also rejects
    // NaN.
    if (!(length > 1e-12)) return std::nullopt;
    // With unit lengths, the dot product of two positions is the cosine of the angle between them,
    // which is what the kernel is given. (0, 3, 4) becomes (0, 0.6, 0.8).
    return UnitPosition{(*found)[0] / length, (*found)[1] / length, (*found)[2] / length};
}

std::optional<std::vector<std::vector<double>>> splineWeights(const std::vector<UnitPosition>& sources,
                                                              const std::vector<UnitPosition>& targets) {
    const std::size_t n = sources.size();
    if (n < 3) return std::nullopt;
    // One extra row and column carry the constant term, so 4 sources give a 5 by 5 system. Its
    // matrix depends only on the sources and serves all targets.
    const std::size_t size = n + 1;
    std::vector<double> M(size * size, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            M[i * size + j] = ScalpSphericalLayout::kernel(dot(sources[i], sources[j]));
        // The small diagonal term keeps the rows of two sources at the same place from being
        // identical. In exchange, a target lying exactly on a source is not reproduced exactly.
        M[i * size + i] += 1e-5;
        M[i * size + n] = 1;
        // Together with the 1 left at the end of r, this row makes the weights sum to 1, so an
        // offset shared by all the sources passes through unchanged.
        M[n * size + i] = 1;
    }
    std::vector<std::vector<double>> out;
    for (const auto& t : targets) {
        std::vector<double> r(size, 1.0);
        for (std::size_t j = 0; j < n; ++j) r[j] = ScalpSphericalLayout::kernel(dot(t, sources[j]));
        auto x = ScalpSphericalLayout::solveLinearSystem(M, r, static_cast<int>(size));
        // One unsolvable target discards the weights of the others too; the caller here passes a
        // single target at a time.
        if (!x) return std::nullopt;
        // The last unknown belongs to the constant term and is not a channel's weight.
        x->resize(n);
        out.push_back(std::move(*x));
    }
    return out;
}

ChannelRebuildResult interpolateBadChannels(const std::vector<SignalTrace>& traces,
                                            const std::set<std::int64_t>& bad,
                                            const std::vector<std::int64_t>& rebuild,
                                            const RecordingElectrodeLayout* layout) {
    // Only channels that are both bad and chosen become targets. A good channel listed in rebuild
    // is ignored here and kept as it is, and repeats collapse in the set.
    std::set<std::int64_t> targets;
    for (const std::int64_t c : rebuild)
        if (bad.count(c)) targets.insert(c);
    std::vector<std::string> labels;
    for (const auto& t : traces) labels.push_back(t.label);
    // Decided once from all the labels, bad channels included, so targets and neighbours follow
    // the same rule.
    const bool allowStandard = labelsUseStandardSiteNames(labels);

    ChannelRebuildResult result;
    std::map<std::int64_t, SignalTrace> rebuilt;
    std::vector<std::string> rebuiltLabels;
    for (const auto& target : traces) {
        if (!targets.count(target.channelIndex)) continue;
        const auto position = scalpUnitPosition(target.label, layout, allowStandard);
        if (!position) {
            result.notes.push_back(target.label + " was not rebuilt: its place on the head is not known.");
            continue;
        }
        std::vector<const SignalTrace*> neighbours;
        std::vector<UnitPosition> places;
        for (const auto& t : traces) {
            // Bad channels never serve as sources, not even ones already rebuilt, so the result
            // does not depend on the order of rebuilding.
            if (bad.count(t.channelIndex)) continue;
            // Samples are combined by index, so rate, start time and count must match exactly; a
            // neighbour with a slightly different start is left out.
            if (t.sampleRate != target.sampleRate || t.startTime != target.startTime ||
                t.samples.size() != target.samples.size())
                continue;
            const auto p = scalpUnitPosition(t.label, layout, allowStandard);
            if (!p) continue;
            neighbours.push_back(&t);
            places.push_back(*p);
        }
        // Weight j belongs to neighbours[j], because places and neighbours were filled in step.
        const auto weights = splineWeights(places, {*position});
        if (!weights) {
            result.notes.push_back(target.label +
                                   " was not rebuilt: too few good channels share its time grid.");
            continue;
        }
        // Copying the target keeps its label, channel index and timing; only the samples are
        // replaced.
        SignalTrace out = target;
        std::fill(out.samples.begin(), out.samples.end(), 0.0);
        for (std::size_t j = 0; j < neighbours.size(); ++j) {
            const double w = weights->front()[j];
            const auto& v = neighbours[j]->samples;
            // With weights 0.5, 0.3 and 0.2 and samples 10, 20 and 30, the rebuilt sample is 5 + 6
            // + 6 = 17.
            for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] += w * v[i];
        }
        // Checked before emplace, which does not overwrite: if two traces share a channel index,
        // the first rebuilt one stays and its label is listed once.
        if (!rebuilt.count(target.channelIndex)) rebuiltLabels.push_back(target.label);
        rebuilt.emplace(target.channelIndex, std::move(out));
    }
    for (const auto& t : traces) {
        if (!bad.count(t.channelIndex)) {
            result.traces.push_back(t);
            continue;
        }
        const auto found = rebuilt.find(t.channelIndex);
        // A bad channel without a rebuilt trace is dropped here, whether it was not chosen or its
        // rebuilding failed.
        if (found != rebuilt.end()) result.traces.push_back(found->second);
    }
    if (!rebuiltLabels.empty()) {
        std::string note = "Interpolated from the good channels: ";
        for (std::size_t i = 0; i < rebuiltLabels.size(); ++i) note += (i ? ", " : "") + rebuiltLabels[i];
        result.notes.push_back(note + ".");
    }
    return result;
}

}  // namespace nevo
