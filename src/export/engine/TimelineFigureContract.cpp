/*
 * Averages band powers over channels into one column per time bin. One channel result, the
 * reference, supplies the bin times; each column then reads the bins at the same index in all
 * channels and drops those whose times disagree. Called directly, column() takes the reference and
 * its times from the caller and uses its own scratch lists, while columns() picks the reference
 * and reuses one set of lists for its whole loop.
 */
#include "export/engine/TimelineFigureContract.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nevo::TimelineFigureContract {

bool isUsable(const PowerSpectrumBandPower& power, PowerSpectrumDisplayMode mode) {
    if (!power.validity || !power.validity->isValid()) return false;
    if (mode == PowerSpectrumDisplayMode::relative)
        return power.relativeValidity && power.relativeValidity->isValid();
    return true;
}

namespace {

using Collected = std::array<std::vector<double>, kAllPowerSpectrumFrequencyBands.size()>;

// One pass over the channels' bins at `index`, each band's values in channel order (the first entry
// of a band in a bin decides for it), then each band's mean summed as v / n in that order.
Column makeColumn(std::size_t index, const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode,
                  const BandPowerTimelineChannelResult& reference, double start, double duration,
                  Collected& collected) {
    Column c;
    c.startTime = start;
    c.duration = duration;
    c.displayEndTime = start + duration;
    // Overlapping bins are cut at the next start: 4 s bins starting every 2 s show as 0 to 2, 2 to
    // 4 and so on, and the last keeps its full 4 s. A gap stays open, since the minimum never
    // lengthens a bin.
    if (index + 1 < reference.bins.size())
        c.displayEndTime = std::min(c.displayEndTime, reference.bins[index + 1].startTime);

    // In the loop of columns() the lists still hold the previous column's values, which would
    // otherwise enter this mean.
    for (auto& values : collected) values.clear();
    for (const auto& channel : analysis.channelResults) {
        if (index >= channel.bins.size()) continue;
        const BandPowerTimelineBin& bin = channel.bins[index];
        // The negated <= also skips a bin whose start or duration is NaN; a plain > would let it
        // through.
        if (!(std::abs(bin.startTime - start) <= kBinTimeTolerance) ||
            !(std::abs(bin.duration - duration) <= kBinTimeTolerance))
            continue;
        std::array<bool, kAllPowerSpectrumFrequencyBands.size()> seen{};
        for (const PowerSpectrumBandPower& entry : bin.bandPowers) {
            const auto k = static_cast<std::size_t>(entry.band);
            if (k >= seen.size() || seen[k]) continue;
            // Marked before the usability test, so an unusable first entry also shuts out a later
            // usable one of the same band.
            seen[k] = true;
            if (!isUsable(entry, mode)) continue;
            const double value =
                mode == PowerSpectrumDisplayMode::relative ? entry.relativePower * 100 : entry.absolutePower;
            if (std::isfinite(value)) collected[k].push_back(value);
        }
    }
    for (const PowerSpectrumFrequencyBand band : kAllPowerSpectrumFrequencyBands) {
        const auto& values = collected[static_cast<std::size_t>(band)];
        // A band without values gets no entry in either map, which keeps it distinct from a valid
        // mean of zero.
        if (values.empty()) continue;
        const double n = static_cast<double>(values.size());
        double mean = 0;
        // Dividing before adding keeps large finite values from overflowing in the running sum.
        for (const double v : values) mean += v / n;
        c.values.emplace_hint(c.values.end(), band, mean);
        c.validChannelCounts.emplace_hint(c.validChannelCounts.end(), band,
                                          static_cast<std::int64_t>(values.size()));
    }
    return c;
}

}  // namespace

std::vector<Column> columns(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode) {
    if (analysis.channelResults.empty()) return {};
    const BandPowerTimelineChannelResult* reference = &analysis.channelResults.front();
    for (const auto& channel : analysis.channelResults)
        if (channel.bins.size() > reference->bins.size()) reference = &channel;
    std::vector<Column> out;
    out.reserve(reference->bins.size());
    Collected collected;
    for (std::size_t i = 0; i < reference->bins.size(); ++i)
        out.push_back(makeColumn(i, analysis, mode, *reference, reference->bins[i].startTime,
                                 reference->bins[i].duration, collected));
    return out;
}

Column column(std::size_t index, const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode,
              const BandPowerTimelineChannelResult& reference, double start, double duration) {
    Collected collected;
    return makeColumn(index, analysis, mode, reference, start, duration, collected);
}

}  // namespace nevo::TimelineFigureContract
