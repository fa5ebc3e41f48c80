/*
 * Turns the numbers of a stored scan into a ranked list of suspect channels. suggestions() looks
 * up the limits for the sensitivity, collects a measurement for each limit a channel fails, and
 * sorts the channels that have at least one. suggestedBadChannels() runs this on a review's scan
 * and then overlays the user's decisions, matched by channel index. Nothing is cached, so each
 * call works the list out again.
 */
#include "preprocessing/BadChannelSuggestions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace nevo {

// The values are positional and must follow the field order of BadChannelLimits. Stricter settings
// lower the first five but raise the last, because a pair counts as bridged when its ratio is
// below the limit. An unlisted sensitivity gets the standard values.
BadChannelLimits badChannelLimits(BadChannelSensitivity sensitivity) {
    switch (sensitivity) {
        case BadChannelSensitivity::lenient:
            return {8, 6, 0.03, 5, 0.005, 0.01};
        case BadChannelSensitivity::standard:
            return {5, 5, 0.01, 4, 0.001, 0.02};
        case BadChannelSensitivity::strict:
            return {3, 4, 0.005, 3, 0.0005, 0.04};
    }
    return {5, 5, 0.01, 4, 0.001, 0.02};
}

namespace {

// Case-insensitive order with runs of digits compared by value (F3 before F10, fp1 before Fp2).
class LabelOrder {
public:
    LabelOrder() {
        UErrorCode status = U_ZERO_ERROR;
        collator_.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            collator_.reset();
            return;
        }
        // Secondary strength ignores case but still tells accented letters apart.
        collator_->setStrength(icu::Collator::SECONDARY);
        collator_->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
    // Negative, zero or positive.
    int compare(const std::string& a, const std::string& b) const {
        // Without a collator the order falls back to plain bytes, where case matters and F10 comes
        // before F3.
        if (!collator_) return a.compare(b);
        UErrorCode status = U_ZERO_ERROR;
        const auto r = collator_->compareUTF8(a, b, status);
        if (U_FAILURE(status)) return a.compare(b);
        return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    }

private:
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace

std::vector<SuggestedBadChannel> suggestions(const BadChannelScanSummary& scan,
                                             BadChannelSensitivity sensitivity) {
    const BadChannelLimits limits = badChannelLimits(sensitivity);

    std::map<std::int64_t, std::string> labels;
    // emplace keeps the first label if an index occurs twice.
    for (const auto& c : scan.channels) labels.emplace(c.index, c.label);
    const auto labelOf = [&](std::int64_t index) {
        const auto it = labels.find(index);
        return it == labels.end() ? std::string() : it->second;
    };

    std::map<std::int64_t, std::vector<std::pair<std::string, double>>> partners;
    for (const auto& p : scan.pairs) {
        // Written as a negation so that a NaN ratio is skipped as well. At the standard limit of
        // 0.02, a ratio of 0.015 is bridged and 0.02 is not.
        if (!(p.ratio < limits.bridgedRatio)) continue;
        // Entered under both channels, so each end of a bridge is suggested and names the other.
        partners[p.first].emplace_back(labelOf(p.second), p.ratio);
        partners[p.second].emplace_back(labelOf(p.first), p.ratio);
    }

    // Windows times the rate rounded to a whole number (halves away from zero): 300 windows at
    // 250.5 Hz are 300 x 251 samples.
    const double samples = static_cast<double>(scan.windowCount) * std::round(scan.sampleRate);
    // Converting a double outside the range of int64 is undefined, so a value that is too large or
    // not finite becomes 0.
    const std::int64_t sampleCount =
        std::isfinite(samples) && std::fabs(samples) < 9.2e18 ? static_cast<std::int64_t>(samples) : 0;

    std::vector<SuggestedBadChannel> out;
    for (const auto& c : scan.channels) {
        std::vector<BadChannelMeasurement> m;
        const auto add = [&](BadChannelCriterion criterion, double value, double limit) {
            m.push_back(BadChannelMeasurement{criterion, value, limit, std::nullopt});
        };
        // The flat limit is inclusive: exactly 5 s fails at the standard setting. The other
        // criteria need a value strictly past their limit.
        if (c.flatSeconds >= limits.flatSeconds)
            add(BadChannelCriterion::flat, c.flatSeconds, limits.flatSeconds);
        // The absolute value catches channels that are unusually quiet as well as unusually
        // strong.
        if (std::fabs(c.deviationZ) > limits.deviationZ)
            add(BadChannelCriterion::deviation, c.deviationZ, limits.deviationZ);
        // An absent score, as at low sampling rates, never counts against the channel.
        if (c.highFrequencyZ && *c.highFrequencyZ > limits.deviationZ)
            add(BadChannelCriterion::highFrequencyNoise, *c.highFrequencyZ, limits.deviationZ);
        if (c.uncorrelatedShare > limits.uncorrelatedShare)
            add(BadChannelCriterion::uncorrelated, c.uncorrelatedShare, limits.uncorrelatedShare);
        if (c.lineNoiseZ && *c.lineNoiseZ > limits.lineNoiseZ)
            add(BadChannelCriterion::lineNoise, *c.lineNoiseZ, limits.lineNoiseZ);
        if (c.clippedShare > limits.clippedShare)
            add(BadChannelCriterion::clipping, c.clippedShare, limits.clippedShare);
        if (const auto it = partners.find(c.index); it != partners.end()) {
            for (const auto& [label, ratio] : it->second)
                m.push_back(
                    BadChannelMeasurement{BadChannelCriterion::bridged, ratio, limits.bridgedRatio, label});
        }
        if (m.empty()) continue;

        std::vector<SuggestedBadChannelReason> reasons;
        for (const auto& measurement : m) {
            const auto reason = reasonFor(measurement.criterion);
            // Several measurements can share a reason, for instance two bridged partners, so each
            // reason is listed once.
            if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.push_back(reason);
        }
        std::sort(reasons.begin(), reasons.end(), [](auto a, auto b) { return toRaw(a) < toRaw(b); });

        SuggestedBadChannel s;
        s.id = Uuid::random();
        s.channelIndex = c.index;
        s.channelLabel = c.label;
        s.reasons = std::move(reasons);
        // Counts measurements, not reasons: a flat channel bridged with two neighbours scores 3. A
        // single one is enough for the threshold of 1.
        s.score = static_cast<double>(m.size());
        s.threshold = 1.0;
        s.windowStart = scan.rangeStart;
        s.windowDuration = scan.rangeDuration;
        s.sampleCount = sampleCount;
        s.userDecision = SuggestedBadChannelDecision::pending;
        s.measurements = std::move(m);
        s.sensitivity = sensitivity;
        s.detectorVersion = scan.version;
        out.push_back(std::move(s));
    }

    const LabelOrder order;
    // Channels with equal scores and equal labels stay in scan order.
    std::stable_sort(out.begin(), out.end(), [&](const SuggestedBadChannel& a, const SuggestedBadChannel& b) {
        if (a.score != b.score) return a.score > b.score;
        return order.compare(a.channelLabel, b.channelLabel) < 0;
    });
    return out;
}

std::vector<SuggestedBadChannel> suggestedBadChannels(const RecordingBadChannelReview& review) {
    if (!review.scan) return {};
    // Identifiers are new on every call, so entries from two calls can be matched only by channel.
    // A channel marked bad that fails no limit does not appear here.
    auto out = suggestions(*review.scan, review.sensitivity);
    const auto contains = [](const std::vector<std::int64_t>& list, std::int64_t index) {
        return std::find(list.begin(), list.end(), index) != list.end();
    };
    for (auto& s : out) {
        if (contains(review.markedBad, s.channelIndex))
            s.userDecision = SuggestedBadChannelDecision::confirmed;
        else if (contains(review.kept, s.channelIndex))
            s.userDecision = SuggestedBadChannelDecision::ignored;
        else
            s.userDecision = SuggestedBadChannelDecision::pending;
    }
    return out;
}

}  // namespace nevo
