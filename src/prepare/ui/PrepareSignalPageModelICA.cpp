// The ICA parts of the wide page's view-model: the steps column's ICA section (the bad-stretch
// and fit step cards with their progress and errors, the components to remove and the saved-run
// card), read again from the core page on every refresh.

#include <QVariantList>
#include <QVariantMap>

#include "electrodes/ScalpMapPicture.h"
#include "kit/ui/QtConversions.h"
#include "prepare/PrepareICAReview.h"
#include "prepare/PrepareICATexts.h"
#include "preprocessing/ICADecomposer.h"
#include "prepare/ui/ICAComponentDetailValues.h"
#include "prepare/ui/PrepareSignalPageModel.h"
#include "prepare/ui/PrepareSignalViewInputs.h"

namespace pr = nevo::prepare;
namespace qt = nevo::qt;
namespace views = nevo::prepare::views;

void PrepareSignalPageModel::refreshICA() {
    const auto& state = page_->state();
    QVariantMap map;
    auto one = views::icaStepMap(pr::badStretchStepState(page_->badStretchesStep()));
    double start = 0, duration = 0;
    if (state.badStretchScan) {
        start = state.badStretchScan->rangeStart;
        duration = state.badStretchScan->rangeDuration;
    }
    views::insertStretches(one, page_->badStretches(), start, duration);
    map.insert(QStringLiteral("badStretches"), one);
    map.insert(QStringLiteral("fit"), views::icaStepMap(pr::runICAStepState(page_->runICAStep())));
    map.insert(QStringLiteral("searchProgress"),
               state.badStretchScanProgress
                   ? progressCardMap(*state.badStretchScanProgress, std::string("Finding bad stretches"),
                                     "CancelBadStretchesButton")
                   : QVariantMap());
    map.insert(QStringLiteral("searchError"),
               state.badStretchScanProgress ? QVariant() : qt::optionalText(state.badStretchScanError));
    map.insert(QStringLiteral("fitProgress"),
               state.icaProgress
                   ? progressCardMap(*state.icaProgress, std::string("Fitting ICA"), "CancelICAButton")
                   : QVariantMap());
    map.insert(QStringLiteral("fitError"), state.icaProgress ? QVariant() : qt::optionalText(state.icaError));
    map.insert(QStringLiteral("removalSummary"),
               state.icaDecomposition
                   ? QVariant(qt::text(pr::icaRemovalSummary(*state.icaDecomposition, state.icaRemoved)))
                   : QVariant());
    const auto removedLine = page_->savedRunRemovedLine();
    const auto run = removedLine ? page_->savedRun() : std::nullopt;
    map.insert(QStringLiteral("savedCard"),
               run ? QVariant(views::icaSavedCardMap(run->name, *removedLine)) : QVariant());
    icaSection_ = map;
    refreshICAReview();
}

QVariantList PrepareSignalPageModel::badStretchMarks(double width) const {
    const auto& scan = page_->state().badStretchScan;
    if (!scan) return {};
    return views::badStretchMarks(page_->badStretches(), scan->rangeStart, scan->rangeDuration, width);
}

void PrepareSignalPageModel::findBadStretches() {
    page_->findBadStretches();
    refresh();
}
void PrepareSignalPageModel::cancelBadStretchSearch() {
    page_->cancelBadStretchSearch();
    refresh();
}
void PrepareSignalPageModel::addBadStretchesToExcludedWindows() {
    page_->addBadStretchesToExcludedWindows();
    refresh();
}
void PrepareSignalPageModel::runICA() {
    page_->runICA();
    refresh();
}
void PrepareSignalPageModel::cancelICA() {
    page_->cancelICA();
    refresh();
}

// ---- the component review ----

void PrepareSignalPageModel::setUpICAList() {
    icaComponents_ = views::newICAComponentRows(this);
}

void PrepareSignalPageModel::refreshICAHeads(const nevo::ICADecomposition& decomposition,
                                             std::int64_t selected) {
    const auto& state = page_->state();
    auto& heads = icaHeads_;
    const auto headOf = [&](std::int64_t index, std::vector<nevo::ScalpSphericalLayout::Point> electrodes) {
        const auto found = heads.images.find(index);
        return icaComponentHeadChart(found != heads.images.end() ? found->second : nullptr,
                                     std::move(electrodes));
    };
    const bool newMaps = heads.revision != state.icaMapRevision;
    if (newMaps) {
        heads.revision = state.icaMapRevision;
        heads.images.clear();
        heads.plain.clear();
        for (const auto& [index, image] : state.icaMapImages)
            heads.images.emplace(index, std::make_shared<const nevo::figures::Image>(image));
    }
    const auto count = static_cast<std::int64_t>(decomposition.componentCount());
    for (std::int64_t i = 0; i < count; ++i)
        if (!heads.plain.contains(i)) heads.plain.emplace(i, headOf(i, {}));
    std::vector<nevo::ScalpSphericalLayout::Point> electrodes;
    for (const auto& e : nevo::scalpPositions(decomposition.channelLabels, page_->electrodeLayout()))
        electrodes.push_back(e.point);
    if (newMaps || heads.detailIndex != selected || heads.detailElectrodes != electrodes) {
        heads.detailIndex = selected;
        heads.detailElectrodes = electrodes;
        heads.detail = headOf(selected, std::move(electrodes));
    }
}

namespace {

QString tierName(pr::ICADetailTier tier) {
    switch (tier) {
        case pr::ICADetailTier::wide:
            return QStringLiteral("wide");
        case pr::ICADetailTier::medium:
            return QStringLiteral("medium");
        case pr::ICADetailTier::narrow:
            break;
    }
    return QStringLiteral("narrow");
}

}  // namespace

void PrepareSignalPageModel::refreshICAReview() {
    const auto& state = page_->state();
    const auto& d = state.icaDecomposition;
    if (!d || d->componentCount() == 0 || !d->hasValidMatrices()) {
        // No components, or shapes no fit makes: the review shows nothing to pick from.
        icaComponents_->setRows({});
        icaReview_ = d ? QVariantMap{{QStringLiteral("isEmpty"), true}} : QVariantMap();
        icaHeads_ = {};
        icaRowsKey_.reset();
        icaRows_.clear();
        return;
    }
    const auto index = pr::icaClampedSelection(state.icaSelected, d->componentCount());
    refreshICAHeads(*d, index);
    std::vector<ICAComponentListRow> rows;
    for (auto& row : pr::icaComponentRows(*d, state.icaRemoved, state.icaSelected)) {
        const auto head = icaHeads_.plain.find(row.index);
        rows.push_back({std::move(row), head != icaHeads_.plain.end() ? head->second : ChartFigure{}});
    }
    icaComponents_->setRows(rows);
    const auto layout = pr::icaReviewLayout(pageWidth(), state.icaShowsGrid);
    QVariantMap map;
    map.insert(QStringLiteral("isEmpty"), false);
    map.insert(QStringLiteral("countLine"), qt::text(pr::icaReviewCountLine(*d)));
    map.insert(QStringLiteral("showsGrid"), state.icaShowsGrid);
    map.insert(QStringLiteral("sideBySide"), layout.sideBySide);
    map.insert(QStringLiteral("listHeight"), layout.listHeight);
    map.insert(QStringLiteral("listWidth"), layout.listWidth);
    map.insert(QStringLiteral("tier"), tierName(layout.tier));
    map.insert(QStringLiteral("gridCellWidth"), pr::icaGridCellWidth(layout.width));
    map.insert(QStringLiteral("headSize"), pr::icaDetailHeadSize(layout.tier));
    // The rows depend on every tick, not on the component shown: made again only when the fit,
    // the ticks or the traces change (4 × C × L multiply-adds at most), not on every redraw.
    ICARowsKey key{state.icaTraceRevision, state.icaRemoved, d->componentCount(),
                   d->channelIndexes,      d->seed,          d->fitSeconds};
    if (icaRowsKey_ != key) {
        icaRowsKey_ = std::move(key);
        icaRows_.clear();
        if (state.icaTraces)
            icaRows_ = icaBeforeAfterRowMaps(
                pr::icaBeforeAfterRows(*d, state.icaRemoved, state.icaTraces->channels));
    }
    map.insert(QStringLiteral("detail"),
               icaComponentDetailMap(*d, index, state.icaRemoved,
                                     state.icaTraces ? &*state.icaTraces : nullptr, icaRows_));
    icaReview_ = map;
}

void PrepareSignalPageModel::selectComponent(qint64 index) {
    page_->state().icaSelected = index;
    refresh();
}
void PrepareSignalPageModel::setComponentRemoved(qint64 index, bool removed) {
    page_->setComponentRemoved(index, removed);
    refresh();
}
void PrepareSignalPageModel::setShowsComponentGrid(bool grid) {
    page_->state().icaShowsGrid = grid;
    refresh();
}
