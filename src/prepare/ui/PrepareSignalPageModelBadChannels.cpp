// The bad-channel parts of the wide page's view-model: the steps column's section (check,
// result, hand marking, interpolation), the review row with its suggestions, the head maps, the
// band maps and the frame's place; each read again from the core page on every refresh.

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

std::string pageLocale() {
    return QLocale().name().toStdString();
}

bool sameMap(const std::optional<nevo::WorkspaceBadChannelMap>& a,
             const std::optional<nevo::WorkspaceBadChannelMap>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->labels == b->labels && a->badChannelLabels == b->badChannelLabels && a->layout == b->layout &&
           a->suggestedLabels == b->suggestedLabels && a->namesMarked == b->namesMarked;
}

ChartFigure mapFigure(const nevo::WorkspaceBadChannelMap& map, double height, std::optional<double> side,
                      std::optional<nevo::ScalpMapElectrode> pointed) {
    return chartFigureOf(pr::BadChannelMapFigure{map, height, side, std::move(pointed)},
                         qt::text(nevo::WorkspaceBadChannelMap::accessibilityLabel()),
                         qt::text(map.summary()));
}

}  // namespace

void PrepareSignalPageModel::setUpBadChannelLists() {
    handMarkedRows_ = views::newHandMarkedRows(this);
    suggestionRows_ = views::newSuggestionRows(this);
    placeWait_.setSingleShot(true);
    placeWait_.setInterval(static_cast<int>(pr::PanelPlaceTracker::kWait.count()));
    connect(&placeWait_, &QTimer::timeout, this, [this] {
        if (!placeTracker_.update()) placeTracker_.waitEnded();
        emit placeChanged();
    });
}

QVariantMap PrepareSignalPageModel::progressCardMap(const nevo::AnalysisOperationProgress& progress,
                                                    const std::optional<std::string>& title,
                                                    std::string_view cancelIdentifier) {
    return views::progressCardMap(progress, title, cancelIdentifier);
}

// ---- the frame ----

QString PrepareSignalPageModel::place() const {
    const auto place = placeTracker_.place();
    if (!place) return {};
    switch (*place) {
        case pr::PanelPlace::root:
            return QStringLiteral("root");
        case pr::PanelPlace::pushed:
            return QStringLiteral("pushed");
        case pr::PanelPlace::standalone:
            return QStringLiteral("standalone");
    }
    return {};
}

void PrepareSignalPageModel::reportPlace(const QString& place) {
    if (place == QLatin1String("root"))
        placeTracker_.report(pr::PanelPlace::root);
    else if (place == QLatin1String("pushed"))
        placeTracker_.report(pr::PanelPlace::pushed);
    else if (place == QLatin1String("standalone"))
        placeTracker_.report(pr::PanelPlace::standalone);
    else
        return;
    emit placeChanged();
}

QVariantMap PrepareSignalPageModel::frameControls(bool isPresented, const QVariant& columnBackTitle,
                                                  bool hasTabClose) const {
    pr::PanelFrameSurroundings surroundings;
    surroundings.isPresented = isPresented;
    surroundings.place = placeTracker_.place();
    if (columnBackTitle.isValid() && !columnBackTitle.isNull())
        surroundings.columnBackTitle = qt::stdText(columnBackTitle.toString());
    surroundings.hasTabClose = hasTabClose;
    const auto controls = pr::panelFrameControls(surroundings);
    QVariantMap map;
    map.insert(QStringLiteral("back"), controls.back == pr::PanelBackKind::dismiss ? QStringLiteral("dismiss")
                                       : controls.back == pr::PanelBackKind::columnBack
                                           ? QStringLiteral("columnBack")
                                           : QStringLiteral("none"));
    map.insert(QStringLiteral("backTitle"), qt::text(controls.backTitle));
    map.insert(QStringLiteral("close"),
               controls.close == pr::PanelCloseKind::dismiss    ? QStringLiteral("dismiss")
               : controls.close == pr::PanelCloseKind::closeTab ? QStringLiteral("closeTab")
                                                                : QStringLiteral("none"));
    return map;
}

bool PrepareSignalPageModel::frameIsNarrow(double width) const {
    return pr::panelFrameIsNarrow(width);
}

// ---- the steps column's section ----

void PrepareSignalPageModel::refreshBadChannels() {
    const auto in = pr::BadChannelSectionInputs::of(*page_, layout_.suggestionsBesideMap, pageLocale());
    const auto section = pr::manualBadChannelSection(in);
    badChannelSection_ = views::badChannelSectionMap(section);
    handMarkedRows_->setRows(section.marking.rows);

    // The figures column's blocks and the review row.
    QStringList blocks;
    for (const auto block : pr::figuresColumnBlocks(*page_)) {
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

    const auto review = pr::badChannelReviewRow(
        pr::BadChannelReviewInputs::of(*page_, layout_.suggestionsBesideMap, layout_.reviewMapSize,
                                       layout_.figuresColumnIsNarrow, pageLocale()));
    QVariantMap row;
    row.insert(QStringLiteral("beside"), review.beside);
    row.insert(QStringLiteral("mapSize"), review.mapSize);
    row.insert(QStringLiteral("mapCardWidth"), review.mapCardWidth.value_or(0));
    row.insert(QStringLiteral("emptyText"),
               review.emptyText() ? QVariant(qt::text(*review.emptyText())) : QVariant());
    views::insertSuggestionsCard(row, review.suggestions);
    reviewRow_ = row;
    suggestionRows_->setRows(review.suggestions.rows);

    std::vector<std::string> labels;
    for (const auto& c : page_->signalChannels()) labels.push_back(c.label);
    const auto mapRow =
        pr::badChannelMapRow(layout_.size.width, labels, page_->electrodeLayout(), page_->markedBadLabels());
    QVariantMap rowMap;
    rowMap.insert(QStringLiteral("wide"), mapRow.wide);
    rowMap.insert(QStringLiteral("cardWidth"), mapRow.mapCardWidth.value_or(0));
    rowMap.insert(QStringLiteral("emptyText"),
                  mapRow.emptyText() ? QVariant(qt::text(*mapRow.emptyText())) : QVariant());
    mapRow_ = rowMap;

    if (!sameMap(review.map, shownReviewMap_) || review.mapSize != shownReviewHeight_ ||
        !sameMap(mapRow.map, shownRowMap_)) {
        shownReviewMap_ = review.map;
        shownReviewHeight_ = review.mapSize;
        shownRowMap_ = mapRow.map;
        remakeMapFigures();
    }
    if (bandCard_) bandCard_->update(*page_);
    refreshMaps();
}

void PrepareSignalPageModel::remakeMapFigures() {
    reviewMapFigure_ = shownReviewMap_
                           ? mapFigure(*shownReviewMap_, shownReviewHeight_, std::nullopt, pointedReview_)
                           : ChartFigure();
    badChannelMapFigure_ = shownRowMap_ ? mapFigure(*shownRowMap_, pr::BadChannelMapRow::mapSide,
                                                    pr::BadChannelMapRow::mapSide, pointedRow_)
                                        : ChartFigure();
    emit mapsChanged();
}

void PrepareSignalPageModel::pointMap(const QString& which, double x, double y, double width) {
    const bool review = which == QLatin1String("review");
    const auto& map = review ? shownReviewMap_ : shownRowMap_;
    if (!map) return;
    const pr::BadChannelMapFigure figure{
        *map, review ? shownReviewHeight_ : pr::BadChannelMapRow::mapSide,
        review ? std::nullopt : std::optional<double>(pr::BadChannelMapRow::mapSide), std::nullopt};
    auto found = figure.electrodeAt(width, {x, y});
    auto& pointed = review ? pointedReview_ : pointedRow_;
    if (found == pointed) return;
    pointed = std::move(found);
    remakeMapFigures();
}

void PrepareSignalPageModel::leaveMap(const QString& which) {
    auto& pointed = which == QLatin1String("review") ? pointedReview_ : pointedRow_;
    if (!pointed) return;
    pointed.reset();
    remakeMapFigures();
}

// The band maps card from what the core card holds now; the figure is made again only when the
// shown band, its heads or the rings change.
void PrepareSignalPageModel::refreshMaps() {
    if (!bandCard_) return;
    const auto suggested = pr::pendingSuggestionLabels(*page_);
    const auto* pair = bandCard_->shownPair();
    ShownBandMaps shown{pair ? std::optional(pair->band) : std::nullopt, bandCard_->shownPictures(),
                        suggested};
    QVariantMap map;
    map.insert(QStringLiteral("caption"), qt::text(bandCard_->caption()));
    QStringList bands;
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
    const bool mapChanged = map != bandMaps_;
    bandMaps_ = map;
    if (!shownBandMaps_ || !(shown == *shownBandMaps_)) {
        shownBandMaps_ = shown;
        const auto maps = bandCard_->maps(page_->markedBadLabels(), suggested, page_->electrodeLayout());
        if (maps && shown.pictures) {
            pr::BandMapsFigure figure{*maps, *shown.pictures};
            const QString value = qt::text(figure.accessibilityValue());
            bandMapsFigure_ =
                chartFigureOf(std::move(figure), qt::text(pr::PrepareBandMapsCard::title), value);
        } else {
            bandMapsFigure_ = ChartFigure();
        }
        emit mapsChanged();
    } else if (mapChanged) {
        emit mapsChanged();
    }
}

// ---- actions ----

void PrepareSignalPageModel::suggestBadChannels() {
    page_->suggestBadChannels();
    refresh();
}
void PrepareSignalPageModel::cancelBadChannelCheck() {
    page_->cancelBadChannelCheck();
    refresh();
}
void PrepareSignalPageModel::setSensitivityIndex(int index) {
    const auto all = pr::BadChannelSuggestCard::sensitivities();
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return;
    page_->setSensitivity(all[static_cast<std::size_t>(index)]);
    refresh();
}
void PrepareSignalPageModel::setChannelMarkedBad(qint64 index, bool bad) {
    page_->setChannelMarkedBad(index, bad);
    refresh();
}
void PrepareSignalPageModel::setChannelNote(qint64 index, const QString& note) {
    page_->setChannelNote(index, qt::stdText(note));
    refresh();
}
void PrepareSignalPageModel::markSelectedBad() {
    page_->markSelectedBad();
    refresh();
}
void PrepareSignalPageModel::clearBadMarkings() {
    page_->clearBadMarkings();
    refresh();
}
void PrepareSignalPageModel::setInterpolates(bool on) {
    page_->setInterpolatesBadChannels(on);
    refresh();
}
void PrepareSignalPageModel::markSuggestionBad(qint64 index) {
    page_->markChannelBad(index);
    refresh();
}
void PrepareSignalPageModel::keepSuggestion(qint64 index) {
    page_->keepChannel(index);
    refresh();
}
void PrepareSignalPageModel::undoSuggestion(qint64 index) {
    page_->clearChannelDecision(index);
    refresh();
}
void PrepareSignalPageModel::markAllSuggestedBad() {
    page_->markAllSuggestedBad();
    refresh();
}
void PrepareSignalPageModel::chooseBand(int index) {
    const auto menu = bandCard_->menuBands();
    if (index < 0 || static_cast<std::size_t>(index) >= menu.size()) return;
    bandCard_->choose(menu[static_cast<std::size_t>(index)]);
    refreshMaps();
}

// ---- the status line ----

QVariant PrepareSignalPageModel::statusArtifact() const {
    const auto& artifact = page_->state().exportArtifact;
    if (!artifact) return {};
    return QVariantMap{{QStringLiteral("title"), qt::text(artifact->title)},
                       {QStringLiteral("url"), QUrl::fromLocalFile(qt::pathText(artifact->url))}};
}

bool PrepareSignalPageModel::saveArtifactCopy(const QUrl& source, const QUrl& target) {
    if (!source.isLocalFile() || !target.isLocalFile()) return false;
    const std::filesystem::path from = qt::path(source.toLocalFile());
    const std::filesystem::path to = qt::path(target.toLocalFile());
    if (from == to) return true;
    std::error_code error;
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}
