/*
 * Presents the annotations of the current recording as a flat Qt list model, narrowed by a filter
 * and a search text. A change of recording, filter, search or actions model leads to refresh(),
 * which builds the wanted rows and brings rows_ in line with them, then has refreshOverlays()
 * recompute which rows are shown as overlays. Row actions look the row up with at() and pass the
 * work to the actions model, whose change signals lead back to refresh(). visible_ runs parallel
 * to rows_ by index, so the two must be updated together.
 */
#include "viewer/ui/AnnotationListModel.h"

#include <algorithm>

#include "kit/ui/QtConversions.h"
#include "viewer/ViewerScreen.h"
#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/AnnotationEditorModel.h"
#include "kit/ui/ListRowSync.h"

namespace {

namespace list = nevo::annotation_list;

}  // namespace

AnnotationListModel::AnnotationListModel(QObject* parent) : QAbstractListModel(parent) {}

AnnotationListModel::~AnnotationListModel() = default;

// Rows have no children, so a valid parent has a count of zero, as Qt expects of a flat list.
int AnnotationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant AnnotationListModel::data(const QModelIndex& index, int role) const {
    const auto* a = at(index.row());
    if (!a) return {};
    // visible_ is empty while refresh() is changing the rows, and views may ask for data in that
    // time. The size check makes such a row count as not shown instead of reading past the end.
    const bool shown = static_cast<std::size_t>(index.row()) < visible_.size() &&
                       visible_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return nevo::qt::text(a->id.text());
        case Qt::DisplayRole:
        case TextRole:
            return nevo::qt::text(a->text);
        case SummaryRole:
            return nevo::qt::text(list::summaryText(*a));
        case KindRole:
            return nevo::qt::text(std::string(toRaw(a->kind)));
        case DotColorRole:
            return nevo::qt::text(list::kindDotColorName(a->kind));
        case OriginRole:
            return nevo::qt::text(std::string(toRaw(a->origin)));
        case OnsetRole:
            return a->onsetSeconds;
        case OverlayVisibleRole:
            return shown;
        case OverlaySymbolRole:
            return nevo::qt::text(list::overlaySymbol(shown));
        case IdentifierRole:
            return nevo::qt::text(list::rowIdentifier(*a));
        case TimeTextRole:
            return nevo::qt::text(list::rowFacts(*a).timeText);
        case LengthTextRole:
            return nevo::qt::text(list::rowFacts(*a).lengthText);
        case KindTextRole:
            return nevo::qt::text(list::rowFacts(*a).kindText);
        case OriginTextRole:
            return nevo::qt::text(list::rowFacts(*a).originText);
        default:
            return {};
    }
}

// Qt::DisplayRole is answered by data() but has no name here, so QML delegates reach the same
// value through "text".
QHash<int, QByteArray> AnnotationListModel::roleNames() const {
    return {{IdRole, "annotationId"},
            {TextRole, "text"},
            {SummaryRole, "summary"},
            {KindRole, "kind"},
            {DotColorRole, "dotColor"},
            {OriginRole, "origin"},
            {OnsetRole, "onset"},
            {OverlayVisibleRole, "overlayVisible"},
            {OverlaySymbolRole, "overlaySymbol"},
            {IdentifierRole, "identifier"},
            {TimeTextRole, "timeText"},
            {LengthTextRole, "lengthText"},
            {KindTextRole, "kindText"},
            {OriginTextRole, "originText"}};
}

AnnotationActionsModel* AnnotationListModel::actions() const {
    return actions_;
}

// The old connections are cut first, or the previous actions model would go on triggering
// refreshes here. The closing refresh() fills the list from the new model, or empties it when
// actions is null.
void AnnotationListModel::setActions(AnnotationActionsModel* actions) {
    if (actions == actions_) return;
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    actions_ = actions;
    if (actions_) {
        connections_.append(connect(actions_, &AnnotationActionsModel::recordingChanged, this,
                                    &AnnotationListModel::refresh));
        connections_.append(connect(actions_, &AnnotationActionsModel::overlaysChanged, this,
                                    &AnnotationListModel::refreshOverlays));
    }
    emit actionsChanged();
    refresh();
}

QString AnnotationListModel::filter() const {
    return nevo::qt::text(std::string(toRaw(filter_)));
}

// An unknown name or the current filter changes nothing. The name is parsed before the comparison
// because f has no value until fromRaw succeeds.
void AnnotationListModel::setFilter(const QString& raw) {
    nevo::AnnotationListFilter f;
    if (!fromRaw(raw.toStdString(), f) || f == filter_) return;
    filter_ = f;
    emit filterChanged();
    refresh();
}

QStringList AnnotationListModel::filterOptions() const {
    QStringList options;
    for (const auto f : nevo::enums::allCases<nevo::AnnotationListFilter>())
        options.append(nevo::qt::text(std::string(toRaw(f))));
    return options;
}

void AnnotationListModel::setSearchText(const QString& text) {
    if (text == searchText_) return;
    searchText_ = text;
    emit filterChanged();
    refresh();
}

// Counts the rows left after filter and search, not all annotations of the recording.
QString AnnotationListModel::countText() const {
    return nevo::qt::text(list::countText(rows_.size()));
}

QString AnnotationListModel::emptyText() const {
    return nevo::qt::text(list::emptyText(filter_, true));
}

QString AnnotationListModel::sheetFooterText() const {
    return nevo::qt::text(list::sheetFooterText());
}

QString AnnotationListModel::deletedSheetFooterText() const {
    return nevo::qt::text(std::string(list::deletedSheetFooter));
}

QString AnnotationListModel::sheetEmptyText() const {
    return nevo::qt::text(list::emptyText(filter_, false));
}

QString AnnotationListModel::helpText() const {
    return nevo::qt::text(list::embeddedHelpText());
}

QString AnnotationListModel::drawingGroupsText() const {
    return nevo::qt::text(list::placesText(static_cast<std::size_t>(drawingGroups_.size())));
}

QString AnnotationListModel::pendingDeleteText() const {
    return pendingDelete_ ? nevo::qt::text(pendingDelete_->text) : QString();
}

// The pointer leads into rows_ and is good only until the rows next change, so callers use it at
// once or copy the annotation. A negative row is refused before the cast to an unsigned type,
// where it would turn into a huge index.
const nevo::ReviewAnnotation* AnnotationListModel::at(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

// Builds the full wanted list first and then picks the cheapest way to reach it: one insertion
// into an empty list, in-place updates when the ids match, or a row-by-row sync. Without a
// recording the wanted list is empty, so the existing rows are removed.
void AnnotationListModel::refresh() {
    std::vector<nevo::ReviewAnnotation> target;
    QVariantList deleted;
    QVariantList places;
    const auto recording = actions_ ? actions_->currentRecording() : std::nullopt;
    if (recording) {
        const double end = actions_->previewEnd();
        target = list::listedAnnotations(*recording, end, filter_, searchText_.toStdString());
        const auto gone = list::visibleDeletedAnnotations(*recording, end);
        for (std::size_t i = 0; i < gone.size(); ++i) {
            QVariantMap row;
            row[QStringLiteral("id")] = nevo::qt::text(gone[i].id.text());
            row[QStringLiteral("text")] = nevo::qt::text(gone[i].text);
            row[QStringLiteral("timeText")] = nevo::qt::text(nevo::viewerTimeText(gone[i].onsetSeconds));
            row[QStringLiteral("restoreName")] = nevo::qt::text("Restore " + gone[i].text);
            row[QStringLiteral("isLast")] = i + 1 == gone.size();
            deleted.append(row);
        }
        const auto groups = nevo::annotationDrawingGroups(*recording, actions_->windowDuration());
        for (const auto& g : groups) {
            QVariantMap row;
            row[QStringLiteral("time")] = g.time;
            row[QStringLiteral("timeText")] = nevo::qt::text(nevo::viewerTimeText(g.time));
            row[QStringLiteral("strokesText")] = nevo::qt::text(list::strokesText(g.strokeCount));
            row[QStringLiteral("accessibleName")] =
                nevo::qt::text("Drawings at " + nevo::viewerTimeText(g.time));
            row[QStringLiteral("isLast")] = g.time == groups.back().time;
            places.append(row);
        }
    }
    visible_.clear();  // every row's overlay state is compared again below
    // With both end iterators given, std::equal also compares lengths, so a longer or shorter list
    // never counts as the same. Two empty lists do, and the update loop then has nothing to do.
    const auto sameIds = [&] {
        return std::equal(rows_.begin(), rows_.end(), target.begin(), target.end(),
                          [](const auto& a, const auto& b) { return a.id == b.id; });
    };
    if (rows_.empty() && !target.empty()) {
        // One insertion for a whole new list (a long list fills at once).
        beginInsertRows({}, 0, static_cast<int>(target.size()) - 1);
        rows_ = std::move(target);
        endInsertRows();
    } else if (sameIds()) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // Only rows whose content differs are announced. No roles are named, so views read all
            // of them again.
            if (rows_[i] == target[i]) continue;
            rows_[i] = target[i];
            const auto at = index(static_cast<int>(i));
            emit dataChanged(at, at);
        }
    } else {
        list_rows::ModelNotices<AnnotationListModel> notices(*this);
        // Rows are matched by id, so an annotation that was edited or moved is still recognised as
        // the same row.
        list_rows::sync(notices, rows_, target, [](const nevo::ReviewAnnotation& a) { return a.id; });
    }
    deletedRows_ = deleted;
    drawingGroups_ = places;
    // Must follow the row changes, since overlay states are stored by row index. listChanged comes
    // last so that its listeners find rows and overlays finished.
    refreshOverlays();
    emit listChanged();
}

// Without an actions model the set is empty and each row counts as hidden.
void AnnotationListModel::refreshOverlays() {
    const auto ids = actions_ ? actions_->visibleAnnotationSet() : std::set<nevo::Uuid>{};
    std::vector<bool> now;
    now.reserve(rows_.size());
    for (const auto& a : rows_) now.push_back(ids.count(a.id) > 0);
    const bool sameSize = now.size() == visible_.size();
    std::vector<bool> before = visible_;
    visible_ = now;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // States are compared by position, which makes sense only for equal sizes; otherwise each
        // row is announced and before is not read. With before {1,0,1} and now {1,1,1}, only row 1
        // is announced. visible_ already holds the new states here, so a view that reads back at
        // once gets them.
        if (sameSize && before[i] == now[i]) continue;
        const auto at = index(static_cast<int>(i));
        emit dataChanged(at, at, {OverlayVisibleRole, OverlaySymbolRole});
    }
}

void AnnotationListModel::jumpTo(int row) {
    if (const auto* a = at(row); a && actions_) actions_->jump(a->onsetSeconds);
}

void AnnotationListModel::toggleOverlay(int row) {
    if (const auto* a = at(row); a && actions_) actions_->toggleOverlay(nevo::qt::quuid(a->id));
}

void AnnotationListModel::edit(int row) {
    if (const auto* a = at(row); a && actions_)
        actions_->openEditor(list::editRequest(*a, actions_->previewEnd(), actions_->redLineTime()));
}

// The pending annotation is kept as a copy, not as a row number, so a refresh while the question
// is open cannot point it at another annotation. A second request replaces the first.
void AnnotationListModel::requestDelete(int row) {
    const auto* a = at(row);
    if (!a || !actions_) return;
    if (list::deleteNeedsConfirmation(*a)) {
        pendingDelete_ = *a;
        emit pendingDeleteChanged();
        return;
    }
    actions_->deleteAnnotation(nevo::qt::quuid(a->id));
}

// True means the swipe was taken as a delete, even if requestDelete() has only raised the question
// and the row still exists.
bool AnnotationListModel::swipeReleased(int row, bool isOpen, double translation) {
    if (!at(row) || !list::swipeDeletes(isOpen, translation)) return false;
    requestDelete(row);
    return true;
}

// The id is taken before the reset destroys the copy. The question is cleared before the deletion,
// so handlers that run during it no longer see a pending delete.
void AnnotationListModel::deletePermanently() {
    if (!pendingDelete_) return;
    const QUuid id = nevo::qt::quuid(pendingDelete_->id);
    pendingDelete_.reset();
    emit pendingDeleteChanged();
    if (actions_) actions_->deleteAnnotation(id);
}

void AnnotationListModel::cancelDelete() {
    if (!pendingDelete_) return;
    pendingDelete_.reset();
    emit pendingDeleteChanged();
}

void AnnotationListModel::restore(const QUuid& id) {
    if (actions_) actions_->restoreAnnotation(id);
}

void AnnotationListModel::jumpToPlace(double time) {
    if (actions_) actions_->jump(time);
}

// Searches from the top, so the cost grows with the list. The result holds only until the rows
// next change.
int AnnotationListModel::rowOf(const QUuid& id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (nevo::qt::quuid(rows_[i].id) == id) return static_cast<int>(i);
    return -1;
}

void AnnotationListModel::closePanels() {
    if (actions_) actions_->editor()->close();
}

#include "moc_AnnotationListModel.cpp"
