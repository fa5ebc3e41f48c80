/*
 * Works out paired band power maps and their head pictures in the background, and lays out and
 * draws one pair. An update of the card compares two keys and starts a task when needed; the task
 * computes the pairs if the source is new, then the pictures. Its completion stores the results
 * and calls onChange_, but only while that task is still the card's current one. BandMapsFigure
 * takes no part in this: it draws from the maps and pictures it holds.
 */
#include "prepare/PrepareBandMaps.h"

#include <algorithm>

#include "base/FramePool.h"
#include "preprocessing/ElectrodePointPowerMap.h"
#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

// While a preview exists the marked channels stay out of the key, so marking one does not by
// itself make a new source. Without a preview even an empty set differs from nullopt, so a preview
// that comes or goes changes the key too.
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
    // Sized beforehand so that each index writes only its own slot, which needs no lock and keeps
    // the order of the pairs. The lambda works on locals by reference, so run must have finished
    // every index before it returns.
    std::vector<std::optional<WorkspaceBandPowerMaps::Pictures>> out(pairs.size());
    FramePool::shared().run(pairs.size(), [&](std::size_t i, unsigned) {
        out[i] = WorkspaceBandPowerMaps::makePictures(pairs[i], key.excluded, key.placedLayout);
    });
    return out;
}

// The gaps are taken off before the width is shared: three heads in 324 get (324 - 24) / 3 = 100
// each, if the maximum allows it. A width smaller than the gaps would turn negative and is held at
// 0.
double BandMapsFigure::headSide(double width) const {
    const double n = static_cast<double>(maps.heads(pictures).size());
    if (n <= 0) return 0;
    return std::max(
        0.0, std::min(WorkspaceBandPowerMaps::maximumHeadWidth, (width - (n - 1) * columnSpacing) / n));
}

double BandMapsFigure::height(figures::Surface& surface, double width) const {
    const double side = headSide(width);
    const double line = surface.metrics(titleFont()).lineHeight;
    double bars = 0;
    const auto all = maps.colourBars(pictures);
    const double n = static_cast<double>(maps.heads(pictures).size());
    const double rowWidth = n * side + std::max(0.0, n - 1) * columnSpacing;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // With two bars the first spans every column but the last. For three heads of 100 the row
        // is 324 wide, so the first bar gets 324 - 100 - 12 = 212 and the second 100.
        const double barWidth = i == 0 && all.size() > 1 ? rowWidth - side - columnSpacing
                                : i == 0                 ? rowWidth
                                                         : side;
        // The bars stand side by side, so the tallest counts and not their sum. The minimum of 1
        // keeps a zero width away from the bar's measuring when the heads have no room.
        bars = std::max(bars, all[i].height(surface, std::max(barWidth, 1.0)));
    }
    // The "No change" text takes one title line in the row of the bars, so the row must be at
    // least that high.
    if (pictures.changeIsNone) bars = std::max(bars, line);
    return side + titleSpacing + line + barSpacing + bars;
}

void BandMapsFigure::draw(figures::Surface& surface, double width, bool dark) const {
    const auto colours = ScalpHeadColours::forAppearance(dark);
    const auto heads = maps.heads(pictures);
    const auto bars = maps.colourBars(pictures);
    const double side = headSide(width);
    if (heads.empty() || side <= 0) return;
    const double n = static_cast<double>(heads.size());
    const double rowWidth = n * side + (n - 1) * columnSpacing;
    // Heads at their maximum width can leave room over; the row is then centred.
    const double left = std::max(0.0, (width - rowWidth) / 2);
    const auto font = titleFont();
    const double line = surface.metrics(font).lineHeight;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const double x = left + static_cast<double>(i) * (side + columnSpacing);
        // A head draws from its own origin, so the surface is moved for it and restored at once.
        // The title below is placed with x in the unmoved coordinates.
        surface.save();
        surface.translate(x, 0);
        heads[i].draw(surface, side, colours);
        surface.restore();
        const double w = surface.measure(heads[i].title, font).width;
        surface.drawText(heads[i].title, {x + (side - w) / 2, side + titleSpacing}, font, colours.mutedText);
    }
    const double top = side + titleSpacing + line + barSpacing;
    const bool hasChangeColumn = heads.size() == 3;
    // The power bar spans the power heads; the change bar stands under its own head.
    const double powerWidth = hasChangeColumn ? rowWidth - side - columnSpacing : rowWidth;
    if (!bars.empty())
        bars[0].draw(surface, {left, top, powerWidth, bars[0].height(surface, powerWidth)}, colours);
    // Left edge of the last column: with left 0, a row of 324 and heads of 100 it is 224, two
    // columns of 112 further on.
    const double changeX = left + rowWidth - side;
    if (bars.size() > 1) {
        bars[1].draw(surface, {changeX, top, side, bars[1].height(surface, side)}, colours);
    } else if (hasChangeColumn && pictures.changeIsNone) {
        const auto text = WorkspaceBandPowerMaps::noChangeText();
        const double w = surface.measure(text, font).width;
        surface.drawText(text, {changeX + (side - w) / 2, top}, font, colours.mutedText);
    }
}

std::string BandMapsFigure::accessibilityValue() const {
    std::string out;
    for (const auto& head : maps.heads(pictures)) {
        if (!out.empty()) out += "; ";
        out += head.accessibilityLabel() + ": " + head.valuesSummary();
    }
    return out;
}

std::shared_ptr<PrepareBandMapsCard> PrepareBandMapsCard::make(std::shared_ptr<Executor> executor,
                                                               std::function<void()> onChange,
                                                               Compute compute) {
    // The constructor is private, which rules out make_shared. The card must be owned by a
    // shared_ptr, because start() relies on weak_from_this().
    return std::shared_ptr<PrepareBandMapsCard>(
        new PrepareBandMapsCard(std::move(executor), std::move(onChange), std::move(compute)));
}

PrepareBandMapsCard::PrepareBandMapsCard(std::shared_ptr<Executor> executor, std::function<void()> onChange,
                                         Compute compute)
    : executor_(std::move(executor)), onChange_(std::move(onChange)), compute_(std::move(compute)) {}

PrepareBandMapsCard::~PrepareBandMapsCard() {
    // The work holds its own copies or shared pointers of what it reads and does not touch the
    // card, so it may still be running when the card is gone.
    if (task_) task_->cancel();
}

void PrepareBandMapsCard::update(const BandMapsSourceKey& key, const std::function<BandMapsSource()>& source,
                                 const BandMapsPictureKey& pictures) {
    // A key not yet set counts as different, so the first call always starts a task.
    const bool newSource = !key_ || !(*key_ == key);
    const bool newPictures = !pictureKey_ || !(*pictureKey_ == pictures);
    if (!newSource && !newPictures) return;
    pictureKey_ = pictures;
    if (newSource) {
        key_ = key;
        // source() is called right here and not kept, so it may refer to things that live only for
        // this call. The old pairs and pictures stay on show until new ones arrive.
        source_ = std::make_shared<const BandMapsSource>(source());
        pairsAreCurrent_ = false;
    } else if (task_ && computesPairs_) {
        // The completion finds that pictureKey_ no longer equals runningPictures_ and starts the
        // heads again, so the new key is not lost.
        return;  // the pairs on their way are still the source's: new heads follow them
    }
    start();
}

void PrepareBandMapsCard::start() {
    if (task_) task_->cancel();
    const auto task = std::make_shared<BackgroundTask>();
    task_ = task;
    // When computing the pairs fails, pairsAreCurrent_ stays false, so a later change of the
    // picture key alone computes them again.
    computesPairs_ = !pairsAreCurrent_;
    runningPictures_ = *pictureKey_;
    // Pairs still to compute come from the source; pairs at hand are shared with the work.
    std::shared_ptr<const BandMapsSource> input = computesPairs_ ? source_ : nullptr;
    // A copy of pairs_, so the work never reads the vector the completion replaces.
    auto current =
        computesPairs_ ? nullptr : std::make_shared<const std::vector<ScalpBandPowerPairedTopomap>>(pairs_);
    task->start<Computed>(
        executor_, weak_from_this(),
        [compute = compute_, input, current, pictures = runningPictures_](const CancellationToken& cancel) {
            Computed out;
            if (input) out.pairs = compute(*input);
            // Stops between the two stages, so cancelled work does not go on to make heads.
            cancel.throwIfCancelled();
            out.pictures = bandMapPictures(out.pairs ? *out.pairs : *current, pictures);
            return out;
        },
        [this, task](TaskOutcome<Computed> outcome) {
            // A completion from a replaced task must not overwrite newer results or clear the
            // newer task_.
            if (task_ != task) return;
            // Cleared first, so that isComputing() is already false in onChange_ unless start()
            // below sets a new task.
            task_.reset();
            // A stopped or failed task leaves the earlier pairs and pictures in place, and
            // onChange_ is not called.
            if (outcome.stopped() || !outcome.result) return;
            if (outcome.result->pairs) {
                pairs_ = std::move(*outcome.result->pairs);
                pairsAreCurrent_ = true;
            }
            pictures_ = std::move(outcome.result->pictures);
            // The picture key changed while the task ran. The heads are made again from the pairs
            // just stored, and onChange_ still reports the interim ones.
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
    // shownPair() points into pairs_, so the distance from its start is the index of the matching
    // pictures.
    return pictures_[static_cast<std::size_t>(pair - pairs_.data())];
}

// The pointer leads into pairs_ and must not be kept past the next completion, which may replace
// that vector.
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
