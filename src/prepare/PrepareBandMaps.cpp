#include "prepare/PrepareBandMaps.h"

#include <algorithm>

#include "preprocessing/ElectrodePointPowerMap.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

BandMapsSourceKey bandMapsSourceKey(const PrepareSignalPage& page) {
    const auto& s = page.state();
    BandMapsSourceKey key{s.traceRevision, std::nullopt};
    if (!s.preview) key.markedWithoutPreview = s.confirmedBadChannelIndexes;
    return key;
}

BandMapsSource bandMapsSource(const PrepareSignalPage& page) {
    return {page.state().rawTraces, page.afterTracesForDisplay(), page.state().scalpLayout};
}

std::vector<ScalpBandPowerPairedTopomap> bandMapPairs(const BandMapsSource& source) {
    if (!source.layout || source.rawTraces.empty()) return {};
    return pairedElectrodePointMaps(source.rawTraces, source.processedTraces, source.layout,
                                    std::string(kBandMapsSummary));
}

std::shared_ptr<PrepareBandMapsCard> PrepareBandMapsCard::make(std::shared_ptr<Executor> executor,
                                                               std::function<void()> onChange,
                                                               Compute compute) {
    return std::shared_ptr<PrepareBandMapsCard>(
        new PrepareBandMapsCard(std::move(executor), std::move(onChange), std::move(compute)));
}

PrepareBandMapsCard::PrepareBandMapsCard(std::shared_ptr<Executor> executor, std::function<void()> onChange,
                                         Compute compute)
    : executor_(std::move(executor)), onChange_(std::move(onChange)), compute_(std::move(compute)) {}

PrepareBandMapsCard::~PrepareBandMapsCard() {
    if (task_) task_->cancel();
}

void PrepareBandMapsCard::update(const BandMapsSourceKey& key,
                                 const std::function<BandMapsSource()>& source) {
    if (key_ && *key_ == key) return;
    key_ = key;
    if (task_) task_->cancel();
    const auto task = std::make_shared<BackgroundTask>();
    task_ = task;
    auto input = std::make_shared<const BandMapsSource>(source());
    task->start<std::vector<ScalpBandPowerPairedTopomap>>(
        executor_, weak_from_this(),
        [compute = compute_, input](const CancellationToken&) { return compute(*input); },
        [this, task](TaskOutcome<std::vector<ScalpBandPowerPairedTopomap>> outcome) {
            if (task_ != task) return;
            task_.reset();
            if (outcome.stopped()) return;
            pairs_ = outcome.result ? std::move(*outcome.result) : std::vector<ScalpBandPowerPairedTopomap>{};
            if (onChange_) onChange_();
        });
}

void PrepareBandMapsCard::update(const PrepareSignalPage& page) {
    update(bandMapsSourceKey(page), [&page] { return bandMapsSource(page); });
}

const ScalpBandPowerPairedTopomap* PrepareBandMapsCard::shownPair() const {
    const auto withBand = [this](PowerSpectrumFrequencyBand band) -> const ScalpBandPowerPairedTopomap* {
        const auto found =
            std::find_if(pairs_.begin(), pairs_.end(),
                         [band](const ScalpBandPowerPairedTopomap& p) { return p.band == band; });
        return found == pairs_.end() ? nullptr : &*found;
    };
    if (chosen_)
        if (const auto* pair = withBand(*chosen_)) return pair;
    if (const auto* pair = withBand(PowerSpectrumFrequencyBand::alpha)) return pair;
    return pairs_.empty() ? nullptr : &pairs_.front();
}

std::vector<PowerSpectrumFrequencyBand> PrepareBandMapsCard::menuBands() const {
    std::vector<PowerSpectrumFrequencyBand> bands;
    for (const auto& pair : pairs_) bands.push_back(pair.band);
    return bands;
}

std::string PrepareBandMapsCard::caption() const {
    const auto* pair = shownPair();
    if (!pair) return "Raw and basic preparation preview";
    return std::string(bandTitle(pair->band)) + " | raw and basic preparation preview";
}

std::string PrepareBandMapsCard::mapsIdentifier() const {
    const auto* pair = shownPair();
    return pair ? "BandPowerTopomap-" + std::string(bandTitle(pair->band)) : std::string();
}

std::optional<WorkspaceBandPowerMaps> PrepareBandMapsCard::maps(
    const std::set<std::string>& excluded, const std::set<std::string>& suggested,
    const std::optional<RecordingElectrodeLayout>& placedLayout) const {
    const auto* pair = shownPair();
    if (!pair) return std::nullopt;
    return WorkspaceBandPowerMaps{*pair, excluded, suggested, placedLayout};
}

}  // namespace nevo::prepare
