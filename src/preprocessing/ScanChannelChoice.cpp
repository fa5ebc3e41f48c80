/*
 * Sorts a recording's channels into usable scalp channels and others, keeps the largest group that
 * shares one sampling rate and looks up where its members sit on the head. The channel count goes
 * through the same sorting and grouping, so it agrees with the choice about which group wins. The
 * rebuild plan is separate: it works from labels and the user's marks, and uses the same position
 * lookup to count good channels around each bad one.
 */
#include "preprocessing/ScanChannelChoice.h"

#include <cmath>

#include "base/Numbers.h"

#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ElectrodeNamingGuess.h"
#include "model/trace/VoltageUnits.h"
#include "preprocessing/ChannelRebuild.h"

namespace nevo {

namespace {

enum class Fit { skip, notVoltage, notScalp, candidate };

// The order of the tests decides which note a channel gets: a trigger channel with a scalp-like
// label is reported as not in a voltage unit. Annotation channels and channels without a valid
// calibration come first and are dropped without a note.
Fit classify(const EDFChannel& c) {
    if (c.isAnnotationChannel || !c.hasValidCalibration()) return Fit::skip;
    if (c.isTriggerStatusChannel.value_or(false) || !microvoltScale(c.physicalDimension))
        return Fit::notVoltage;
    if (isNonScalpLabel(c.label)) return Fit::notScalp;
    return Fit::candidate;
}

// `notes` may be null, for a caller that needs only the channels.
std::vector<EDFChannel> candidates(const std::vector<EDFChannel>& channels, std::vector<std::string>* notes) {
    std::vector<EDFChannel> out;
    for (const auto& c : channels) {
        switch (classify(c)) {
            case Fit::skip:
                break;
            case Fit::notVoltage:
                if (notes) notes->push_back(c.label + ": not in a voltage unit");
                break;
            case Fit::notScalp:
                if (notes) notes->push_back(c.label + ": not a scalp channel");
                break;
            case Fit::candidate:
                out.push_back(c);
                break;
        }
    }
    return out;
}

// The rate of the largest group; among equal groups the higher rate.
double chosenRate(const std::map<double, std::vector<EDFChannel>>& groups) {
    double rate = 0;
    std::size_t size = 0;
    // The map runs from low to high rates, so `>=` lets the later, higher rate win a tie: 19
    // channels at 256 Hz and 19 at 512 Hz give 512.
    for (const auto& [r, members] : groups)
        if (members.size() >= size) {
            rate = r;
            size = members.size();
        }
    return rate;
}

std::string rateText(double rate) {
    // Whole rates are written without decimals, as in "256 Hz". The bound keeps the value well
    // inside the range of long long before the cast.
    if (rate == std::floor(rate) && std::abs(rate) < 1e15)
        return std::to_string(static_cast<long long>(rate)) + " Hz";
    return numbers::fixed(rate, 2) + " Hz";
}

}  // namespace

std::map<double, std::vector<EDFChannel>> groupBySampleRate(const std::vector<EDFChannel>& channels) {
    std::map<double, std::vector<EDFChannel>> out;
    for (const auto& c : channels) out[c.sampleRate].push_back(c);
    return out;
}

std::optional<ScanChannelChoice> scanChannels(const std::vector<EDFChannel>& channels,
                                              const RecordingElectrodeLayout* layout) {
    ScanChannelChoice choice;
    const auto found = candidates(channels, &choice.notes);
    if (found.empty()) return std::nullopt;
    const auto groups = groupBySampleRate(found);
    choice.sampleRate = chosenRate(groups);
    for (const auto& c : found) {
        // Exact comparison works here because the chosen rate is itself one of these channels'
        // rates, used as a map key.
        if (c.sampleRate == choice.sampleRate)
            choice.channelIndexes.push_back(c.index);
        else
            choice.notes.push_back(c.label + ": sampled at " + rateText(c.sampleRate));
    }
    if (choice.channelIndexes.size() < 8) return std::nullopt;
    std::vector<std::string> labels;
    // The labels of all channels, also those left out above, decide whether standard site names
    // may be used for positions.
    for (const auto& c : channels) labels.push_back(c.label);
    const bool allowStandard = labelsUseStandardSiteNames(labels);
    for (const auto& c : found) {
        if (c.sampleRate != choice.sampleRate) continue;
        // A channel without a known place stays in the choice and is only missing from
        // `positions`.
        if (const auto p = scalpUnitPosition(c.label, layout, allowStandard)) choice.positions[c.index] = *p;
    }
    return choice;
}

std::int64_t usableScalpChannelCount(const std::vector<EDFChannel>& channels) {
    const auto found = candidates(channels, nullptr);
    if (found.empty()) return 0;
    const auto groups = groupBySampleRate(found);
    // The chosen rate is a key of this non-empty map, so at() finds it. Unlike scanChannels(), a
    // group smaller than 8 is still counted.
    return static_cast<std::int64_t>(groups.at(chosenRate(groups)).size());
}

ChannelRebuildPlan planChannelRebuild(const std::vector<std::pair<std::int64_t, std::string>>& channels,
                                      const std::set<std::int64_t>& marked,
                                      const RecordingElectrodeLayout* layout) {
    ChannelRebuildPlan plan;
    std::vector<const std::pair<std::int64_t, std::string>*> bad;
    for (const auto& c : channels)
        if (marked.count(c.first)) bad.push_back(&c);
    if (bad.empty()) return plan;
    // Exactly 20% is still accepted: of 64 channels 12 may be bad, while 13 exceed the limit of
    // 12.8 and refuse the whole plan.
    if (static_cast<double>(bad.size()) > 0.2 * static_cast<double>(channels.size())) {
        plan.refusal = std::to_string(bad.size()) + " of " + std::to_string(channels.size()) +
                       " channels are bad, more than 20%, so none is rebuilt";
        return plan;
    }
    std::vector<std::string> labels;
    for (const auto& c : channels) labels.push_back(c.second);
    const bool allowStandard = labelsUseStandardSiteNames(labels);
    // Only unmarked channels with a known place are collected, so one bad channel never counts as
    // support for another.
    std::vector<UnitPosition> good;
    for (const auto& c : channels)
        if (!marked.count(c.first))
            if (const auto p = scalpUnitPosition(c.second, layout, allowStandard)) good.push_back(*p);
    for (const auto* c : bad) {
        const auto p = scalpUnitPosition(c->second, layout, allowStandard);
        if (!p) {
            plan.notes.push_back(c->second + ": its place on the head is not known");
            continue;
        }
        int near = 0;
        for (const auto& g : good) {
            const double dx = g[0] - (*p)[0], dy = g[1] - (*p)[1], dz = g[2] - (*p)[2];
            // This is the straight line between two points on the unit sphere; 0.8 corresponds to
            // an angle of about 47 degrees.
            if (std::sqrt(dx * dx + dy * dy + dz * dz) <= 0.8) ++near;
        }
        if (near >= 3)
            plan.rebuildable.push_back(c->first);
        else
            plan.notes.push_back(c->second + ": fewer than 3 good channels near it");
    }
    return plan;
}

}  // namespace nevo
