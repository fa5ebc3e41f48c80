#include "prepare/PrepareBandMaps.h"

#include <algorithm>

#include "base/FramePool.h"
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

std::vector<std::optional<WorkspaceBandPowerMaps::Pictures>> bandMapPictures(
    const std::vector<ScalpBandPowerPairedTopomap>& pairs, const BandMapsPictureKey& key) {
    std::vector<std::optional<WorkspaceBandPowerMaps::Pictures>> out(pairs.size());
    FramePool::shared().run(pairs.size(), [&](std::size_t i, unsigned) {
        out[i] = WorkspaceBandPowerMaps::makePictures(pairs[i], key.excluded, key.placedLayout);
    });
    return out;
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

void PrepareBandMapsCard::update(const BandMapsSourceKey& key, const std::function<BandMapsSource()>& source,
                                 const BandMapsPictureKey& pictures) {
    const bool newSource = !key_ || !(*key_ == key);
    const bool newPictures = !pictureKey_ || !(*pictureKey_ == pictures);
    if (!newSource && !newPictures) return;
    pictureKey_ = pictures;
    if (newSource) {
        key_ = key;
        source_ = std::make_shared<const BandMapsSource>(source());
        pairsAreCurrent_ = false;
    } else if (task_ && computesPairs_) {
        return;  // the pairs on their way are still the source's: new heads follow them
    }
    start();
}

void PrepareBandMapsCard::start() {
    if (task_) task_->cancel();
    const auto task = std::make_shared<BackgroundTask>();
    task_ = task;
    computesPairs_ = !pairsAreCurrent_;
    runningPictures_ = *pictureKey_;
    // Pairs still to compute come from the source; pairs at hand are shared with the work.
    std::shared_ptr<const BandMapsSource> input = computesPairs_ ? source_ : nullptr;
    auto current =
        computesPairs_ ? nullptr : std::make_shared<const std::vector<ScalpBandPowerPairedTopomap>>(pairs_);
    task->start<Computed>(
        executor_, weak_from_this(),
        [compute = compute_, input, current, pictures = runningPictures_](const CancellationToken& cancel) {
            Computed out;
            if (input) out.pairs = compute(*input);
            cancel.throwIfCancelled();
            out.pictures = bandMapPictures(out.pairs ? *out.pairs : *current, pictures);
            return out;
        },
        [this, task](TaskOutcome<Computed> outcome) {
            if (task_ != task) return;
            task_.reset();
            if (outcome.stopped() || !outcome.result) return;
            if (outcome.result->pairs) {
                pairs_ = std::move(*outcome.result->pairs);
                pairsAreCurrent_ = true;
            }
            pictures_ = std::move(outcome.result->pictures);
            if (!(runningPictures_ == *pictureKey_)) start();
            if (onChange_) onChange_();
        });
}

void PrepareBandMapsCard::update(const PrepareSignalPage& page) {
    update(bandMapsSourceKey(page), [&page] { return bandMapsSource(page); },
           {page.markedBadLabels(), page.electrodeLayout()});
}

std::optional<WorkspaceBandPowerMaps::Pictures> PrepareBandMapsCard::shownPictures() const {
    const auto* pair = shownPair();
    if (!pair || pictures_.size() != pairs_.size()) return std::nullopt;
    return pictures_[static_cast<std::size_t>(pair - pairs_.data())];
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
