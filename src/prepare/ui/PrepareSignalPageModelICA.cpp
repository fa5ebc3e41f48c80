// The ICA part of the wide page's view-model: the steps column's ICA section (the bad-stretch
// and fit step cards with their progress and errors, the components to remove and the saved-run
// card) and the figures column's component review, read again from the core page on every
// refresh.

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

using views::textOrNone;

PrepareICAPart::PrepareICAPart(PrepareSignalPageModel& page, std::shared_ptr<nevo::Executor> executor)
    : QObject(&page),
      page_(page),
      executor_(std::move(executor)),
      components_(views::newICAComponentRows(this)) {}

// The page model has released its core page by the time it deletes this child, so only the task
// may be touched here.
PrepareICAPart::~PrepareICAPart() {
    if (rowsTask_) rowsTask_->cancel();
}

void PrepareICAPart::refresh() {
    const auto& page = page_.page();
    const auto& state = page.state();
    QVariantMap map;
    auto one = views::icaStepMap(pr::badStretchStepState(page.badStretchesStep()));
    // Without a scan the range passed on is start 0 and duration 0.
    double start = 0, duration = 0;
    if (state.badStretchScan) {
        start = state.badStretchScan->rangeStart;
        duration = state.badStretchScan->rangeDuration;
    }
    views::insertStretches(one, page.badStretches(), start, duration);
    map.insert(QStringLiteral("badStretches"), one);
    map.insert(QStringLiteral("fit"), views::icaStepMap(pr::runICAStepState(page.runICAStep())));
    map.insert(QStringLiteral("searchProgress"),
               state.badStretchScanProgress
                   ? PrepareSignalPageModel::progressCardMap(*state.badStretchScanProgress,
                                                             std::string("Finding bad stretches"),
                                                             "CancelBadStretchesButton")
                   : QVariantMap());
    // An error shows only while no search is running, so the message of an earlier search does not
    // stand beside the progress of a new one. The fit's error below follows the same rule.
    map.insert(QStringLiteral("searchError"),
               state.badStretchScanProgress ? QVariant() : textOrNone(state.badStretchScanError));
    map.insert(QStringLiteral("fitProgress"),
               state.icaProgress ? PrepareSignalPageModel::progressCardMap(
                                       *state.icaProgress, std::string("Fitting ICA"), "CancelICAButton")
                                 : QVariantMap());
    map.insert(QStringLiteral("fitError"), state.icaProgress ? QVariant() : textOrNone(state.icaError));
    map.insert(QStringLiteral("removalSummary"),
               state.icaDecomposition
                   ? QVariant(qt::text(pr::icaRemovalSummary(*state.icaDecomposition, state.icaRemoved)))
                   : QVariant());
    // The saved card needs both the removed line and the run itself; the run is looked up only
    // when there is such a line.
    const auto removedLine = page.savedRunRemovedLine();
    const auto run = removedLine ? page.savedRun() : std::nullopt;
    map.insert(QStringLiteral("savedCard"),
               run ? QVariant(views::icaSavedCardMap(run->name, *removedLine)) : QVariant());
    section_ = map;
    refreshReview();
}

// The marks depend on the width the caller passes in, so they are worked out on call and not kept
// in section_. Without a scan the list is empty.
QVariantList PrepareICAPart::badStretchMarks(double width) const {
    const auto& scan = page_.page().state().badStretchScan;
    if (!scan) return {};
    return views::badStretchMarks(page_.page().badStretches(), scan->rangeStart, scan->rangeDuration, width);
}

void PrepareICAPart::findBadStretches() {
    page_.page().findBadStretches();
    page_.refresh();
}
void PrepareICAPart::cancelBadStretchSearch() {
    page_.page().cancelBadStretchSearch();
    page_.refresh();
}
void PrepareICAPart::addBadStretchesToExcludedWindows() {
    page_.page().addBadStretchesToExcludedWindows();
    page_.refresh();
}
void PrepareICAPart::runICA() {
    page_.page().runICA();
    page_.refresh();
}
void PrepareICAPart::cancelICA() {
    page_.page().cancelICA();
    page_.refresh();
}

// ---- the component review ----

void PrepareICAPart::refreshHeads(const nevo::ICADecomposition& decomposition, std::int64_t selected) {
    // Keeps the head charts between refreshes: `plain` holds one for each component in the list,
    // `detail` the selected one with its electrodes. Images are taken from the state only when
    // icaMapRevision differs, so code that changes icaMapImages must change the revision too, or
    // the old heads stay.
    const auto& state = page_.page().state();
    auto& heads = heads_;
    const auto headOf = [&](std::int64_t index, std::vector<nevo::ScalpSphericalLayout::Point> electrodes) {
        const auto found = heads.images.find(index);
        return icaComponentHeadChart(found != heads.images.end() ? found->second : nullptr,
                                     std::move(electrodes));
    };
    const bool newMaps = heads.revision != state.icaMapRevision;
    if (newMaps) {
        heads.revision = state.icaMapRevision;
        heads.images.clear();
        // The plain charts were made from the old images, so they go together with them. Each new
        // image is shared, so the list and the detail head use one copy.
        heads.plain.clear();
        for (const auto& [index, image] : state.icaMapImages)
            heads.images.emplace(index, std::make_shared<const nevo::figures::Image>(image));
    }
    const auto count = static_cast<std::int64_t>(decomposition.componentCount());
    // Fills only the gaps: with 20 components, 20 charts are made after a new revision and none on
    // the next refresh.
    for (std::int64_t i = 0; i < count; ++i)
        if (!heads.plain.contains(i)) heads.plain.emplace(i, headOf(i, {}));
    std::vector<nevo::ScalpSphericalLayout::Point> electrodes;
    for (const auto& e : nevo::scalpPositions(decomposition.channelLabels, page_.page().electrodeLayout()))
        electrodes.push_back(e.point);
    // The detail head depends on the images, the selection and the electrode points. The points
    // are compared by value because the electrode layout can change without new maps.
    // detailElectrodes takes its copy before the vector is moved away.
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

void PrepareICAPart::refreshReview() {
    const auto& state = page_.page().state();
    const auto& d = state.icaDecomposition;
    if (!d || d->componentCount() == 0 || !d->hasValidMatrices()) {
        // No components, or shapes no fit makes: the review shows nothing to pick from.
        components_->setRows({});
        // QML can tell two cases apart: isEmpty means there is a fit with nothing usable in it, an
        // empty map means there is no fit.
        review_ = d ? QVariantMap{{QStringLiteral("isEmpty"), true}} : QVariantMap();
        heads_ = {};
        rowsKey_.reset();
        rows_.clear();
        // Resetting the task as well as cancelling it matters: a result already on its way then
        // fails the comparison with rowsTask_ in computeRows() and cannot bring old rows back.
        if (rowsTask_) rowsTask_->cancel();
        rowsTask_.reset();
        return;
    }
    // selectComponent() stores whatever index it is given, so the selection may lie outside this
    // fit's components. The heads and the detail use the clamped index; the stored one is left as
    // it is.
    const auto index = pr::icaClampedSelection(state.icaSelected, d->componentCount());
    refreshHeads(*d, index);
    std::vector<ICAComponentListRow> rows;
    for (auto& row : pr::icaComponentRows(*d, state.icaRemoved, state.icaSelected)) {
        // Looked up before the row is moved into the list. A component without a head gets an
        // empty chart.
        const auto head = heads_.plain.find(row.index);
        rows.push_back({std::move(row), head != heads_.plain.end() ? head->second : ChartFigure{}});
    }
    components_->setRows(rows);
    const auto layout = pr::icaReviewLayout(page_.pageWidth(), state.icaShowsGrid);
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
    // the ticks or the traces change (4 × C × L multiply-adds at most, and as many values for the
    // plots), on the background side, not on every redraw.
    RowsKey key{state.icaTraceRevision, state.icaRemoved, d->componentCount(),
                d->channelIndexes,      d->seed,          d->fitSeconds};
    if (rowsKey_ != key) {
        // Rows of other ticks of the same fit stay shown until the new ones arrive; a new fit or
        // new stretches show none meanwhile.
        auto sameFit = key;
        // With the old ticks put into a copy of the new key, only the fit and the traces are left
        // to compare. Going from removed {1} to {1, 4} with the rest equal, the keys match and the
        // rows stay; a different seed or trace revision breaks the match and clears them.
        if (rowsKey_) sameFit.removed = rowsKey_->removed;
        if (!rowsKey_ || !(*rowsKey_ == sameFit)) rows_.clear();
        // Stored before the result exists: computeRows() copies it for its task, and refreshes
        // that come meanwhile find an equal key and do not start the same work again.
        rowsKey_ = std::move(key);
        computeRows();
    }
    // Built after the key check, which may have emptied rows_; the detail shows whatever rows are
    // held at this point.
    map.insert(QStringLiteral("detail"),
               icaComponentDetailMap(*d, index, state.icaRemoved,
                                     state.icaTraces ? &*state.icaTraces : nullptr, rows_));
    review_ = map;
}

void PrepareICAPart::computeRows() {
    // Only the newest computation counts. The one before it is cancelled, and should it finish
    // anyway, its callback sees another task in rowsTask_, or none, and gives up.
    if (rowsTask_) rowsTask_->cancel();
    rowsTask_.reset();
    const auto& state = page_.page().state();
    if (!state.icaTraces || !state.icaDecomposition) {
        rows_.clear();
        return;
    }
    const auto task = std::make_shared<nevo::BackgroundTask>();
    rowsTask_ = task;
    const RowsKey key = *rowsKey_;
    // The stretches are shared, the decomposition (matrices of channels by components) copied.
    task->start<QVariantList>(
        executor_, alive_,
        [decomposition = *state.icaDecomposition, removed = state.icaRemoved,
         traces = state.icaTraces](const nevo::CancellationToken& cancel) {
            // The work uses its own copies and the shared traces, so no member is read off the
            // main side. The check between the two steps spares a cancelled task the building of
            // the maps.
            auto rows = pr::icaBeforeAfterRows(decomposition, removed, traces->channels);
            cancel.throwIfCancelled();
            return icaBeforeAfterRowMaps(rows);
        },
        [this, task, key](nevo::TaskOutcome<QVariantList> outcome) {
            // A replaced task must leave without resetting rowsTask_, which by now may belong to
            // its successor.
            if (rowsTask_ != task) return;
            rowsTask_.reset();
            // The key was copied when the task started; if the ticks, the fit or the traces have
            // changed since, these rows describe something no longer shown and are dropped.
            if (outcome.stopped() || !outcome.result || rowsKey_ != key) return;
            rows_ = std::move(*outcome.result);
            ++rowComputations_;
            // This comes back to refreshReview(), where the key is now equal, so the new rows go
            // into the detail and no further computation starts.
            page_.refresh();
        });
}

void PrepareICAPart::selectComponent(qint64 index) {
    // The selection is not part of RowsKey, so choosing another component remakes the detail and
    // its head but computes no rows.
    page_.page().state().icaSelected = index;
    page_.refresh();
}
void PrepareICAPart::setComponentRemoved(qint64 index, bool removed) {
    // A changed tick changes the key, so the rows are computed again in the background while the
    // earlier ones stay on show.
    page_.page().setComponentRemoved(index, removed);
    page_.refresh();
}
void PrepareICAPart::setShowsComponentGrid(bool grid) {
    page_.page().state().icaShowsGrid = grid;
    page_.refresh();
}

// ---- the saved run's card ----

void PrepareICAPart::openSavedRunInTab() {
    page_.page().openSavedRunInTab();
}
void PrepareICAPart::exportSavedRun() {
    page_.page().exportSavedRun();
    page_.refresh();
}
void PrepareICAPart::useSavedRunInAnalysis() {
    page_.page().useSavedRunInAnalysis();
    page_.refresh();
}
