/*
 * Turns loaded traces into the rows a montage shows, and adapts a stored preset to the channels at
 * hand. applyMontage separates voltage traces from the others, hands the voltage part to the
 * derivation for the preset's mode and then merges the rest back in. The derivations work on
 * microvolt copies and answer a refused conversion with no rows. reconcileMontagePreset touches no
 * samples; it edits a copy of the preset.
 */
#include "signal/Montage.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "signal/BipolarChains.h"
#include "signal/Rereference.h"
#include "model/trace/ScientificSignalError.h"
#include "model/trace/VoltageUnits.h"

namespace nevo {

namespace {

bool isVoltageUnit(const std::string& unit) {
    return microvoltScale(unit).has_value();
}

// All or nothing: one trace that is refused leaves no converted traces. Only ScientificSignalError
// is turned into an empty result; other exceptions pass through.
std::optional<std::vector<SignalTrace>> convertedToMicrovolts(const std::vector<SignalTrace>& traces) {
    try {
        return normalizeTracesToMicrovolts(traces);
    } catch (const ScientificSignalError&) {
        return std::nullopt;
    }
}

bool onCommonGrid(const std::vector<SignalTrace>& traces) {
    try {
        requireCommonGrid(traces);
        return true;
    } catch (const ScientificSignalError&) {
        return false;
    }
}

}  // namespace

std::vector<SignalTrace> referentialMontage(const std::vector<SignalTrace>& traces,
                                            std::int64_t referenceChannelIndex, bool hideReference) {
    auto converted = convertedToMicrovolts(traces);
    // Conversion comes before any difference, so that a millivolt trace and a microvolt reference
    // are subtracted on the same scale.
    if (!converted || !onCommonGrid(*converted)) return {};
    const auto reference = std::find_if(converted->begin(), converted->end(), [&](const SignalTrace& t) {
        return t.channelIndex == referenceChannelIndex;
    });
    if (reference == converted->end()) return {};
    // The reference's samples must outlive the in-place differences below, its own row included.
    const std::vector<double> referenceSamples = reference->samples;
    // Copied as well, because the reference's own trace is moved into the rows and its label grows
    // there: \"Cz\" becomes \"Cz-Cz\".
    const std::string referenceLabel = reference->label;

    std::vector<SignalTrace> rows;
    rows.reserve(converted->size());
    for (SignalTrace& trace : *converted) {
        // Decided by index, so with hiding on, each trace that carries the reference's index is
        // left out, not just the one found above.
        const bool isReference = trace.channelIndex == referenceChannelIndex;
        if (isReference && hideReference) continue;
        SignalTrace& row = rows.emplace_back(std::move(trace));
        row.label += "-";
        row.label += referenceLabel;
        // A row of another length stays in the result with its label but without samples, which
        // keeps the subtraction within both buffers.
        if (row.samples.size() != referenceSamples.size()) {
            row.samples.clear();
            continue;
        }
        double* samples = row.samples.data();
        const double* ref = referenceSamples.data();
        for (std::size_t i = 0; i < referenceSamples.size(); ++i) samples[i] -= ref[i];
    }
    return rows;
}

std::vector<SignalTrace> bipolarMontage(const std::vector<SignalTrace>& traces,
                                        const std::vector<BipolarPair>& pairs) {
    const auto converted = convertedToMicrovolts(traces);
    if (!converted) return {};
    std::map<std::int64_t, const SignalTrace*> byChannel;  // the first trace of each index
    // The map points into the converted traces, which must stay unmodified while the rows are
    // built.
    for (const SignalTrace& trace : *converted) byChannel.emplace(trace.channelIndex, &trace);
    if (pairs.empty()) return {};

    std::vector<const BipolarPair*> ordered;
    ordered.reserve(pairs.size());
    for (const BipolarPair& pair : pairs) ordered.push_back(&pair);
    // Stable, so pairs with the same order value keep their given sequence: orders 2, 1, 1 come
    // out as the second, third and first pair.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const BipolarPair* a, const BipolarPair* b) { return a->order < b->order; });

    std::vector<SignalTrace> rows;
    rows.reserve(ordered.size());
    for (const BipolarPair* pair : ordered) {
        const auto first = byChannel.find(pair->firstChannelIndex);
        const auto second = byChannel.find(pair->secondChannelIndex);
        if (first == byChannel.end() || second == byChannel.end()) continue;
        const SignalTrace& a = *first->second;
        const SignalTrace& b = *second->second;
        // The grid is compared pair by pair, not across the whole window, so one trace with a
        // different rate costs only the pairs that use it.
        if (a.sampleRate != b.sampleRate || a.startTime != b.startTime ||
            a.samples.size() != b.samples.size() || !isVoltageUnit(a.unit) || !isVoltageUnit(b.unit))
            continue;
        // The row starts as a copy of the first channel and keeps its channel index. Two pairs
        // with the same first channel thus share an index and differ by derivedChannelID.
        SignalTrace& row = rows.emplace_back(a);
        row.label = pair->outputLabel;
        row.derivedChannelID = pair->id.text();
        // Subtracting a channel from itself would give a flat zero row, so such a pair shows the
        // channel as it is.
        if (pair->firstChannelIndex == pair->secondChannelIndex) continue;
        double* samples = row.samples.data();
        const double* subtracted = b.samples.data();
        for (std::size_t i = 0; i < row.samples.size(); ++i) samples[i] -= subtracted[i];
    }
    return rows;
}

std::vector<SignalTrace> applyMontage(const std::optional<MontagePreset>& preset,
                                      const std::vector<SignalTrace>& traces) {
    if (!preset || preset->mode == MontageMode::original) return traces;

    // The voltage traces; the input itself when every trace is one (the usual window), so the
    // samples are copied only once, by the conversion to microvolts.
    std::vector<const SignalTrace*> nonVoltage;
    for (const SignalTrace& trace : traces)
        if (!isVoltageUnit(trace.unit)) nonVoltage.push_back(&trace);
    std::vector<SignalTrace> voltageCopies;
    if (!nonVoltage.empty()) {
        voltageCopies.reserve(traces.size() - nonVoltage.size());
        for (const SignalTrace& trace : traces)
            if (isVoltageUnit(trace.unit)) voltageCopies.push_back(trace);
    }
    // Binds to one of the two vectors without copying. Both outlive the montage calls below.
    const std::vector<SignalTrace>& voltage = nonVoltage.empty() ? traces : voltageCopies;

    std::vector<SignalTrace> montaged;
    switch (preset->mode) {
        // Already answered at the top of the function; listed so that the switch names this mode
        // too.
        case MontageMode::original:
            return traces;
        case MontageMode::referential:
            if (!preset->referenceChannelIndex)
                montaged = voltage;
            else
                montaged =
                    referentialMontage(voltage, *preset->referenceChannelIndex, preset->hideReferenceChannel);
            break;
        case MontageMode::averageReference:
            // Gives no rows for fewer than two voltage traces, in which case only the non-voltage
            // traces remain in the result.
            montaged = commonAverageRereference(voltage);
            break;
        case MontageMode::bipolar:
            montaged = bipolarMontage(voltage, preset->bipolarPairs);
            break;
    }
    if (nonVoltage.empty()) return montaged;

    // Bipolar rows can share a channel index, so the one-row-per-channel merge below would lose
    // some of them. The other traces are appended instead.
    if (preset->mode == MontageMode::bipolar) {
        for (const SignalTrace* trace : nonVoltage) montaged.push_back(*trace);
        return montaged;
    }

    // Rows back into the input order: non-voltage traces keep their place, each voltage trace
    // takes the row made from its channel (the first row of an index) or is dropped.
    std::map<int, std::size_t> rowOfChannel;
    for (std::size_t i = 0; i < montaged.size(); ++i) rowOfChannel.emplace(montaged[i].channelIndex, i);
    std::vector<SignalTrace> rows;
    rows.reserve(traces.size());
    for (const SignalTrace& trace : traces) {
        if (!isVoltageUnit(trace.unit)) {
            rows.push_back(trace);
            continue;
        }
        const auto found = rowOfChannel.find(trace.channelIndex);
        if (found == rowOfChannel.end()) continue;
        rows.push_back(std::move(montaged[found->second]));
        // The row has just been moved from. Without the erase, a second trace with the same index
        // would receive an emptied row; with it, that trace is dropped.
        rowOfChannel.erase(found);
    }
    return rows;
}

std::optional<MontagePreset> reconcileMontagePreset(const std::optional<MontagePreset>& preset,
                                                    const std::vector<std::int64_t>& selection,
                                                    const std::vector<EDFChannel>& channels) {
    if (!preset) return std::nullopt;
    MontagePreset p = *preset;

    std::set<std::int64_t> valid;
    std::set<std::int64_t> eligible;  // valid voltage channels that are no trigger or status signal
    for (const EDFChannel& channel : channels) {
        // Annotation channels and those without a valid calibration can be neither selected nor
        // used as a reference.
        if (channel.isAnnotationChannel || !channel.hasValidCalibration()) continue;
        valid.insert(channel.index);
        if (!channel.isTriggerStatusChannel.value_or(false) && isVoltageUnit(channel.physicalDimension))
            eligible.insert(channel.index);
    }
    std::vector<std::int64_t> selected;
    // With no channel list there is nothing to check against, so an empty list must not be read as
    // \"no channel is valid\".
    if (channels.empty()) {
        selected = selection;
    } else {
        // Keeps the selection's own order, which decides the replacement reference below: the
        // first selected channel, not the lowest index.
        for (const std::int64_t index : selection)
            if (valid.count(index) > 0) selected.push_back(index);
    }
    p.selectedChannelIndexes = selected;
    const std::set<std::int64_t> inSelection(selected.begin(), selected.end());

    if (selected.empty()) {
        p.referenceChannelIndex.reset();
        p.bipolarPairs.clear();
    } else if (p.mode == MontageMode::referential && p.referenceChannelIndex) {
        // A reference that is no longer valid is replaced by the first selected channel. One that
        // is still usable but not selected stays as the reference, and its row is hidden: with
        // selection {2, 5} and reference 9, channel 9 is subtracted but not shown.
        const std::int64_t reference = *p.referenceChannelIndex;
        if (!channels.empty() && valid.count(reference) == 0)
            p.referenceChannelIndex = selected.front();
        else if (inSelection.count(reference) == 0)
            p.hideReferenceChannel = true;
    } else if (p.mode == MontageMode::bipolar) {
        // Both ends of a pair must be selected. Eligibility is tested only when there is a channel
        // list; otherwise the selection alone decides.
        auto usable = [&](std::int64_t index) {
            return inSelection.count(index) > 0 && (channels.empty() || eligible.count(index) > 0);
        };
        std::vector<BipolarPair> kept;
        for (const BipolarPair& pair : p.bipolarPairs)
            if (usable(pair.firstChannelIndex) && usable(pair.secondChannelIndex)) kept.push_back(pair);
        // Detection runs only when no stored pair survived, so a single remaining pair is enough
        // to keep the user's own set. Without eligible selected channels the pair list ends up
        // empty.
        if (kept.empty()) {
            std::vector<EDFChannel> candidates;
            for (const EDFChannel& channel : channels)
                if (inSelection.count(channel.index) > 0 && eligible.count(channel.index) > 0)
                    candidates.push_back(channel);
            if (!candidates.empty()) kept = detectBipolarPairs(candidates);
        }
        p.bipolarPairs = BipolarPair::renumbered(std::move(kept));
    }
    // Stamped on each call with a preset, even when nothing else changed.
    p.updatedAt = Timestamp::now();
    return p;
}

}  // namespace nevo
