// The bad-channel parts of the wide page's view-model: the steps column's section (check,
// result, hand marking, interpolation) and the figures column's review (its blocks, the review
// row with its suggestions, the head maps and the band maps); each read again from the core page
// on every refresh.

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QVariantMap>
#include <algorithm>
#include <filesystem>

#include "kit/ui/QtConversions.h"
#include "prepare/PrepareBadChannelTexts.h"
#include "prepare/PreparePageContent.h"
#include "prepare/PrepareProgressCard.h"
#include "prepare/ui/PrepareSignalPageModel.h"
#include "prepare/ui/PrepareSignalViewInputs.h"

namespace pr = nevo::prepare;
namespace qt = nevo::qt;
namespace views = nevo::prepare::views;

namespace {

// Gives names such as en_US, language and territory joined by an underscore. It is asked for on
// each refresh, so a changed default locale shows at the next one.
std::string pageLocale() {
    return QLocale().name().toStdString();
}

// Two absent maps are the same; an absent and a present one are not. refresh() keeps its chart
// figures while this returns true, so a new map field that affects the drawing has to be compared
// here too, or the old figure stays on screen.
bool sameMap(const std::optional<nevo::WorkspaceBadChannelMap>& a,
             const std::optional<nevo::WorkspaceBadChannelMap>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->labels == b->labels && a->badChannelLabels == b->badChannelLabels && a->layout == b->layout &&
           a->suggestedLabels == b->suggestedLabels && a->namesMarked == b->namesMarked;
}

// The review map passes no side; the map row passes its fixed mapSide as both height and side.
// pointMap() builds a figure with the same values to find the electrode under the pointer, so the
// two places must agree or the wrong electrode lights up.
ChartFigure mapFigure(const nevo::WorkspaceBadChannelMap& map, double height, std::optional<double> side,
                      std::optional<nevo::ScalpMapElectrode> pointed) {
    return chartFigureOf(pr::BadChannelMapFigure{map, height, side, std::move(pointed)},
                         qt::text(nevo::WorkspaceBadChannelMap::accessibilityLabel()),
                         qt::text(map.summary()));
}

}  // namespace

PrepareBadChannelsPart::PrepareBadChannelsPart(PrepareSignalPageModel& page)
    : QObject(&page), page_(page), handMarkedRows_(views::newHandMarkedRows(this)) {}

PrepareReviewPart::PrepareReviewPart(PrepareSignalPageModel& page, std::shared_ptr<nevo::Executor> executor)
    : QObject(&page), page_(page), suggestionRows_(views::newSuggestionRows(this)) {
    bandCard_ =
        pr::PrepareBandMapsCard::make(std::move(executor), [this, alive = std::weak_ptr<const int>(alive_)] {
            // The card's callback redraws only the maps and notifies this part alone. Going
            // through the page's refresh() would call the card's update() again from inside its
            // own callback.
            if (!alive.lock()) return;
            refreshMaps();
            notify();
        });
}

// Called by the page model's destructor before it releases the core page. The token goes first, so
// a callback made while the card is being released is dropped. Afterwards bandCard_ is null, which
// refresh() and refreshMaps() check for.
void PrepareReviewPart::stop() {
    alive_.reset();
    bandCard_.reset();
}

// ---- the steps column's section ----

void PrepareBadChannelsPart::refresh() {
    // Nothing carries over from the previous refresh: the section and its rows are derived anew
    // from the core page and the layout, so an action only has to change the core page and
    // refresh.
    const auto& layout = page_.layout();
    const auto in = pr::BadChannelSectionInputs::of(page_.page(), layout.suggestionsBesideMap, pageLocale());
    const auto section = pr::manualBadChannelSection(in);
    section_ = views::badChannelSectionMap(section);
    handMarkedRows_->setRows(section.marking.rows);
}

// ---- the figures column's review ----

void PrepareReviewPart::refresh() {
    const auto& page = page_.page();
    const auto& layout = page_.layout();
    // The figures column's blocks and the review row.
    QStringList blocks;
    // QML gets the blocks in the order of this list. The switch has no default, so a compiler that
    // warns about unhandled enumerators will point here when a block is added.
    for (const auto block : pr::figuresColumnBlocks(page)) {
        switch (block) {
            case pr::FiguresBlock::icaReview:
                break;  // the component review comes with the ICA steps
            case pr::FiguresBlock::traces:
                blocks << QStringLiteral("traces");
                break;
            case pr::FiguresBlock::badChannelReview:
                blocks << QStringLiteral("badChannelReview");
                break;
            case pr::FiguresBlock::spectra:
                blocks << QStringLiteral("spectra");
                break;
            case pr::FiguresBlock::bandMaps:
                blocks << QStringLiteral("bandMaps");
                break;
            case pr::FiguresBlock::badChannelMapRow:
                blocks << QStringLiteral("badChannelMapRow");
                break;
        }
    }
    figuresBlocks_ = blocks;

    const auto review = pr::badChannelReviewRow(pr::BadChannelReviewInputs::of(
        page, layout.suggestionsBesideMap, layout.reviewMapSize, layout.figuresColumnIsNarrow, pageLocale()));
    QVariantMap row;
    row.insert(QStringLiteral("beside"), review.beside);
    row.insert(QStringLiteral("mapSize"), review.mapSize);
    // An absent width reaches QML as 0 and an absent text as undefined, since QML cannot read a
    // std::optional.
    row.insert(QStringLiteral("mapCardWidth"), review.mapCardWidth.value_or(0));
    row.insert(QStringLiteral("emptyText"),
               review.emptyText() ? QVariant(qt::text(*review.emptyText())) : QVariant());
    views::insertSuggestionsCard(row, review.suggestions);
    reviewRow_ = row;
    suggestionRows_->setRows(review.suggestions.rows);

    std::vector<std::string> labels;
    for (const auto& c : page.signalChannels()) labels.push_back(c.label);
    const auto mapRow =
        pr::badChannelMapRow(layout.size.width, labels, page.electrodeLayout(), page.markedBadLabels());
    QVariantMap rowMap;
    rowMap.insert(QStringLiteral("wide"), mapRow.wide);
    rowMap.insert(QStringLiteral("cardWidth"), mapRow.mapCardWidth.value_or(0));
    rowMap.insert(QStringLiteral("emptyText"),
                  mapRow.emptyText() ? QVariant(qt::text(*mapRow.emptyText())) : QVariant());
    mapRow_ = rowMap;

    // refresh() also runs on every loading tick, so the chart figures are made again only when a
    // map or the review's height has changed. The map row's side is a constant and needs no
    // comparing.
    if (!sameMap(review.map, shownReviewMap_) || review.mapSize != shownReviewHeight_ ||
        !sameMap(mapRow.map, shownRowMap_)) {
        shownReviewMap_ = review.map;
        shownReviewHeight_ = review.mapSize;
        shownRowMap_ = mapRow.map;
        remakeMapFigures();
    }
    // The card takes in the page's current state first, so that refreshMaps() reads the new
    // caption, bands and pictures and not those of the refresh before.
    if (bandCard_) bandCard_->update(page);
    refreshMaps();
}

// Works from the maps last shown and the electrodes under the pointer, so pointing at a map
// redraws it without reading the core page. An absent map gives an empty figure.
void PrepareReviewPart::remakeMapFigures() {
    reviewMapFigure_ = shownReviewMap_
                           ? mapFigure(*shownReviewMap_, shownReviewHeight_, std::nullopt, pointedReview_)
                           : ChartFigure();
    badChannelMapFigure_ = shownRowMap_ ? mapFigure(*shownRowMap_, pr::BadChannelMapRow::mapSide,
                                                    pr::BadChannelMapRow::mapSide, pointedRow_)
                                        : ChartFigure();
}

// Finds the electrode at (x, y) on a map drawn at `width`. The word "review" picks the review map;
// any other word means the map row.
void PrepareReviewPart::pointMap(const QString& which, double x, double y, double width) {
    const bool review = which == QLatin1String("review");
    const auto& map = review ? shownReviewMap_ : shownRowMap_;
    if (!map) return;
    const pr::BadChannelMapFigure figure{
        *map, review ? shownReviewHeight_ : pr::BadChannelMapRow::mapSide,
        review ? std::nullopt : std::optional<double>(pr::BadChannelMapRow::mapSide), std::nullopt};
    auto found = figure.electrodeAt(width, {x, y});
    auto& pointed = review ? pointedReview_ : pointedRow_;
    // Pointer moves come in quick succession; a move within one electrode, or over empty space
    // with nothing lit, ends here without a new figure or signal. Moving off an electrode finds
    // none, which differs from the one held and so clears it.
    if (found == pointed) return;
    pointed = std::move(found);
    remakeMapFigures();
    notify();
}

// Clears only the electrode of the map that was left; the other map keeps its own.
void PrepareReviewPart::leaveMap(const QString& which) {
    auto& pointed = which == QLatin1String("review") ? pointedReview_ : pointedRow_;
    if (!pointed) return;
    pointed.reset();
    remakeMapFigures();
    notify();
}

// The band maps card from what the core card holds now; the figure is made again only when the
// shown band, its heads or the rings change.
void PrepareReviewPart::refreshMaps() {
    if (!bandCard_) return;
    const auto& page = page_.page();
    const auto suggested = pr::pendingSuggestionLabels(page);
    const auto* pair = bandCard_->shownPair();
    ShownBandMaps shown{pair ? std::optional(pair->band) : std::nullopt, bandCard_->shownPictures(),
                        suggested};
    QVariantMap map;
    map.insert(QStringLiteral("caption"), qt::text(bandCard_->caption()));
    QStringList bands;
    // Stays 0 when no pair is shown or its band is not in the menu. With three bands in the menu
    // and the third one shown, the loop leaves 2.
    int index = 0;
    const auto menu = bandCard_->menuBands();
    for (std::size_t i = 0; i < menu.size(); ++i) {
        bands << qt::text(nevo::bandTitle(menu[i]));
        if (pair && menu[i] == pair->band) index = static_cast<int>(i);
    }
    map.insert(QStringLiteral("bands"), bands);
    map.insert(QStringLiteral("bandIndex"), index);
    map.insert(QStringLiteral("identifier"), qt::text(bandCard_->mapsIdentifier()));
    map.insert(QStringLiteral("hasPair"), pair != nullptr);
    map.insert(QStringLiteral("isComputing"), bandCard_->isComputing());
    map.insert(QStringLiteral("methodNote"), qt::text(nevo::WorkspaceBandPowerMaps::methodNote()));
    bandMaps_ = map;
    // shownBandMaps_ is absent on the first pass, so the figure is settled then even when there is
    // nothing to show.
    if (!shownBandMaps_ || !(shown == *shownBandMaps_)) {
        shownBandMaps_ = shown;
        const auto maps = bandCard_->maps(page.markedBadLabels(), suggested, page.electrodeLayout());
        // Both the maps and their pictures are needed. Until then the figure stays empty, while
        // hasPair and isComputing above still tell QML how far things are.
        if (maps && shown.pictures) {
            pr::BandMapsFigure figure{*maps, *shown.pictures};
            // Read before the call below: the order in which arguments are evaluated is
            // unspecified, so reading it inside the call could meet a figure already moved from.
            const QString value = qt::text(figure.accessibilityValue());
            bandMapsFigure_ =
                chartFigureOf(std::move(figure), qt::text(pr::PrepareBandMapsCard::title), value);
        } else {
            bandMapsFigure_ = ChartFigure();
        }
    }
}

// ---- actions ----

void PrepareBadChannelsPart::suggestBadChannels() {
    // The core page is changed first and the whole model refreshed after it, not just this
    // section: a channel marked bad in the steps column also changes markedBadLabels(), which the
    // review's map row and band maps read.
    page_.page().suggestBadChannels();
    page_.refresh();
}
void PrepareBadChannelsPart::cancelBadChannelCheck() {
    page_.page().cancelBadChannelCheck();
    page_.refresh();
}
void PrepareBadChannelsPart::setSensitivityIndex(int index) {
    // The index counts in the order of sensitivities(). A QML selector can report -1 for no
    // selection; that and anything past the end is dropped without a refresh.
    const auto all = pr::BadChannelSuggestCard::sensitivities();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return;
    page_.page().setSensitivity(all[static_cast<std::size_t>(index)]);
    page_.refresh();
}
void PrepareBadChannelsPart::setChannelMarkedBad(qint64 index, bool bad) {
    page_.page().setChannelMarkedBad(index, bad);
    page_.refresh();
}
void PrepareBadChannelsPart::setChannelNote(qint64 index, const QString& note) {
    page_.page().setChannelNote(index, qt::stdText(note));
    page_.refresh();
}
void PrepareBadChannelsPart::markSelectedBad() {
    page_.page().markSelectedBad();
    page_.refresh();
}
void PrepareBadChannelsPart::clearBadMarkings() {
    page_.page().clearBadMarkings();
    page_.refresh();
}
void PrepareBadChannelsPart::setInterpolates(bool on) {
    page_.page().setInterpolatesBadChannels(on);
    page_.refresh();
}
void PrepareReviewPart::markSuggestionBad(qint64 index) {
    page_.page().markChannelBad(index);
    page_.refresh();
}
void PrepareReviewPart::keepSuggestion(qint64 index) {
    page_.page().keepChannel(index);
    page_.refresh();
}
void PrepareReviewPart::undoSuggestion(qint64 index) {
    page_.page().clearChannelDecision(index);
    page_.refresh();
}
void PrepareReviewPart::markAllSuggestedBad() {
    page_.page().markAllSuggestedBad();
    page_.refresh();
}
void PrepareReviewPart::chooseBand(int index) {
    // The index refers to the `bands` list that refreshMaps() filled from this same menu. The menu
    // may have changed since QML read it, so the range is checked against the current one.
    const auto menu = bandCard_->menuBands();
    if (index < 0 || static_cast<std::size_t>(index) >= menu.size()) return;
    // The choice goes to the card and not to the core page, so redrawing the maps is enough and
    // the other sections are left alone.
    bandCard_->choose(menu[static_cast<std::size_t>(index)]);
    refreshMaps();
    notify();
}
