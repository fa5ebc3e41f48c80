#include "export/engine/TimelineFigureContract.h"

#include <algorithm>
#include <cmath>

namespace nevo::TimelineFigureContract {

bool isUsable(const PowerSpectrumBandPower& power, PowerSpectrumDisplayMode mode) {
    if (!power.validity || !power.validity->isValid()) return false;
    if (mode == PowerSpectrumDisplayMode::relative)
        return power.relativeValidity && power.relativeValidity->isValid();
    return true;
}

std::vector<Column> columns(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode) {
    if (analysis.channelResults.empty()) return {};
    const BandPowerTimelineChannelResult* reference = &analysis.channelResults.front();
    for (const auto& channel : analysis.channelResults)
        if (channel.bins.size() > reference->bins.size()) reference = &channel;
    std::vector<Column> out;
    out.reserve(reference->bins.size());
    for (std::size_t i = 0; i < reference->bins.size(); ++i)
        out.push_back(
            column(i, analysis, mode, *reference, reference->bins[i].startTime, reference->bins[i].duration));
    return out;
}

Column column(std::size_t index, const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode,
              const BandPowerTimelineChannelResult& reference, double start, double duration) {
    Column c;
    c.startTime = start;
    c.duration = duration;
    c.displayEndTime = start + duration;
    if (index + 1 < reference.bins.size())
        c.displayEndTime = std::min(c.displayEndTime, reference.bins[index + 1].startTime);

    std::vector<double> collected;
    for (const PowerSpectrumFrequencyBand band : kAllPowerSpectrumFrequencyBands) {
        collected.clear();
        for (const auto& channel : analysis.channelResults) {
            if (index >= channel.bins.size()) continue;
            const BandPowerTimelineBin& bin = channel.bins[index];
            if (!(std::abs(bin.startTime - start) <= kBinTimeTolerance) ||
                !(std::abs(bin.duration - duration) <= kBinTimeTolerance))
                continue;
            const auto entry = std::find_if(bin.bandPowers.begin(), bin.bandPowers.end(),
                                            [&](const PowerSpectrumBandPower& p) { return p.band == band; });
            if (entry == bin.bandPowers.end() || !isUsable(*entry, mode)) continue;
            const double value = mode == PowerSpectrumDisplayMode::relative ? entry->relativePower * 100
                                                                            : entry->absolutePower;
            if (std::isfinite(value)) collected.push_back(value);
        }
        if (collected.empty()) continue;
        const double n = static_cast<double>(collected.size());
        double mean = 0;
        for (const double v : collected) mean += v / n;
        c.values[band] = mean;
        c.validChannelCounts[band] = static_cast<std::int64_t>(collected.size());
    }
    return c;
}

}  // namespace nevo::TimelineFigureContract
