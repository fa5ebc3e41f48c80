/*
 * Holds the lookups and small calculations behind the power spectrum records: segment overlap,
 * band table access, usability of band values, identity texts and band ratios. All facts about a
 * band come from the one constexpr table through bandInfo, which the title, limit and label
 * functions share. Band ratios are stricter than the usability checks, since they take only powers
 * whose validity is present and valid. Nothing here keeps state or changes a record.
 */
#include "model/analysis/PowerSpectrumRecords.h"

#include <cmath>
#include <limits>
#include <utility>

#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo {

namespace {

bool isPresentAndValid(const std::optional<AnalysisResultValidity>& validity) {
    return validity && validity->isValid();
}

// Gives nothing for a NaN or infinite operand and for a denominator of zero or of the smallest
// subnormal size. A numerator of zero is fine and gives 0.
std::optional<double> quotient(double numerator, double denominator) {
    if (!std::isfinite(numerator) || !std::isfinite(denominator)) return std::nullopt;
    if (!(std::fabs(denominator) > std::numeric_limits<double>::denorm_min())) return std::nullopt;
    return numerator / denominator;
}

}  // namespace

double overlapFraction(PowerSpectrumOverlapOption option) {
    switch (option) {
        case PowerSpectrumOverlapOption::zero:
            return 0;
        case PowerSpectrumOverlapOption::twentyFive:
            return 0.25;
        case PowerSpectrumOverlapOption::fifty:
            return 0.5;
        case PowerSpectrumOverlapOption::seventyFive:
            return 0.75;
    }
    // Reached only by a value outside the enumeration, for instance one made by a cast.
    return 0;
}

// For 5 samples at 50%, 2.5 rounds to 3, so the next segment starts 2 samples later.
std::int64_t overlapSamples(PowerSpectrumOverlapOption option, std::int64_t segmentLength) {
    if (segmentLength <= 1) return 0;
    const auto rounded =
        static_cast<std::int64_t>(std::round(overlapFraction(option) * static_cast<double>(segmentLength)));
    if (rounded < 0) return 0;
    // Takes effect for 2 samples at 75%: 1.5 rounds to 2, which would leave no advance, so 1 is
    // returned.
    if (rounded > segmentLength - 1) return segmentLength - 1;
    return rounded;
}

// The reference points into the static table and stays valid for the whole run. A value that no
// row has falls back to the first row, infraslow.
const PowerSpectrumFrequencyBandInfo& bandInfo(PowerSpectrumFrequencyBand band) {
    for (const auto& info : kPowerSpectrumFrequencyBands)
        if (info.band == band) return info;
    return kPowerSpectrumFrequencyBands.front();
}

std::string_view toRaw(PowerSpectrumFrequencyBand band) {
    return bandInfo(band).raw;
}

// Matches the raw text exactly, so "delta" is found but the title "Delta" is not. On failure
// `band` keeps its earlier value.
bool fromRaw(std::string_view raw, PowerSpectrumFrequencyBand& band) {
    for (const auto& info : kPowerSpectrumFrequencyBands) {
        if (info.raw == raw) {
            band = info.band;
            return true;
        }
    }
    return false;
}

std::string_view bandTitle(PowerSpectrumFrequencyBand band) {
    return bandInfo(band).title;
}
double bandLowerHz(PowerSpectrumFrequencyBand band) {
    return bandInfo(band).lowerHz;
}
double bandUpperHz(PowerSpectrumFrequencyBand band) {
    return bandInfo(band).upperHz;
}

std::string bandRangeLabel(PowerSpectrumFrequencyBand band) {
    const auto& info = bandInfo(band);
    return compactNumberText(info.lowerHz) + "-" + compactNumberText(info.upperHz) + " Hz";
}

bool PowerSpectrumBandPower::isAbsoluteUsable() const {
    return !validity || validity->isValid();
}

// The absolute validity counts only once a relative validity is present; then both must be valid.
bool PowerSpectrumBandPower::isRelativeUsable() const {
    if (!relativeValidity) return true;
    return isPresentAndValid(validity) && relativeValidity->isValid();
}

std::string analysisChannelResultID(const std::optional<std::string>& derivedChannelID,
                                    std::int64_t channelIndex) {
    if (derivedChannelID) return *derivedChannelID;
    return "channel-" + std::to_string(channelIndex);
}

std::string analysisIdentityNumberText(double value) {
    std::string text = numbers::shortest(value);
    // Only plain integer text gets the suffix: "10" becomes "10.0", while "2.5" and "1e-07"
    // contain a point or an "e" and stay as they are.
    if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
    return text;
}

std::optional<double> PowerSpectrumChannelResult::bandRatio(PowerSpectrumBandRatio ratio) const {
    // One slot per band, indexed by the enumerator's numeric value. This needs the enumerators to
    // run from 0 without gaps and the table to have a row for each; a band without a row would
    // index past the end.
    std::array<std::optional<double>, kPowerSpectrumFrequencyBands.size()> power{};
    for (const auto& entry : bandPowers) {
        // Entries from older results without a validity are skipped here, although
        // isAbsoluteUsable accepts them.
        if (!isPresentAndValid(entry.validity)) continue;
        auto& slot = power[static_cast<std::size_t>(entry.band)];
        if (!slot) slot = entry.absolutePower;  // each band is listed at most once; keep the first
    }
    const auto of = [&](PowerSpectrumFrequencyBand band) { return power[static_cast<std::size_t>(band)]; };
    const auto simple = [&](PowerSpectrumFrequencyBand numerator,
                            PowerSpectrumFrequencyBand denominator) -> std::optional<double> {
        const auto n = of(numerator);
        const auto d = of(denominator);
        if (!n || !d) return std::nullopt;
        return quotient(*n, *d);
    };
    using B = PowerSpectrumFrequencyBand;
    switch (ratio) {
        case PowerSpectrumBandRatio::thetaBeta:
            return simple(B::theta, B::beta);
        case PowerSpectrumBandRatio::alphaTheta:
            return simple(B::alpha, B::theta);
        case PowerSpectrumBandRatio::deltaAlpha:
            return simple(B::delta, B::alpha);
        case PowerSpectrumBandRatio::betaAlpha:
            return simple(B::beta, B::alpha);
        case PowerSpectrumBandRatio::slowFast: {
            const auto delta = of(B::delta), theta = of(B::theta), alpha = of(B::alpha), beta = of(B::beta);
            if (!delta || !theta || !alpha || !beta) return std::nullopt;
            // With delta 20, theta 10, alpha 12 and beta 3 this is 30 / 15 = 2. All four bands
            // must be there, since a missing one counted as 0 would shift the ratio unnoticed.
            return quotient(*delta + *theta, *alpha + *beta);
        }
    }
    return std::nullopt;
}

}  // namespace nevo
