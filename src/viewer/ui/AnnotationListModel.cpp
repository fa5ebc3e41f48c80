#include "viewer/ui/AnnotationListModel.h"

#include <algorithm>

#include "viewer/ViewerScreen.h"
#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/AnnotationEditorModel.h"
#include "kit/ui/ListRowSync.h"

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

namespace list = nevo::annotation_list;

}  // namespace

AnnotationListModel::AnnotationListModel(QObject* parent) : QAbstractListModel(parent) {}

AnnotationListModel::~AnnotationListModel() = default;

int AnnotationListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant AnnotationListModel::data(const QModelIndex& index, int role) const {
    const auto* a = at(index.row());
    if (!a) return {};
    const bool shown = static_cast<std::size_t>(index.row()) < visible_.size() &&
                       visible_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole:
            return qt(a->id.text());
        case Qt::DisplayRole:
        case TextRole:
            return qt(a->text);
        case SummaryRole:
            return qt(list::summaryText(*a));
        case KindRole:
            return qt(std::string(toRaw(a->kind)));
        case DotColorRole:
            return qt(list::kindDotColorName(a->kind));
        case OriginRole:
            return qt(std::string(toRaw(a->origin)));
        case OnsetRole:
            return a->onsetSeconds;
        case OverlayVisibleRole:
            return shown;
        case OverlaySymbolRole:
            return qt(list::overlaySymbol(shown));
        case IdentifierRole:
            return qt(list::rowIdentifier(*a));
        case TimeTextRole:
            return qt(list::rowFacts(*a).timeText);
        case LengthTextRole:
            return qt(list::rowFacts(*a).lengthText);
        case KindTextRole:
            return qt(list::rowFacts(*a).kindText);
        case OriginTextRole:
            return qt(list::rowFacts(*a).originText);
        default:
            return {};
    }
}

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

void AnnotationListModel::setActions(AnnotationActionsModel* actions) {
    if (actions == actions_) return;
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    actions_ = actions;
    if (actions_) {
        connections_.append(connect(actions_, &AnnotationActionsModel::recordingChanged, this,
                                    &AnnotationListModel::refresh));
        connections_.append(
            connect(actions_, &AnnotationActionsModel::viewerChanged, this, &AnnotationListModel::refresh));
        connections_.append(connect(actions_, &AnnotationActionsModel::overlaysChanged, this,
                                    &AnnotationListModel::refreshOverlays));
    }
    emit actionsChanged();
    refresh();
}

QString AnnotationListModel::filter() const {
    return qt(std::string(toRaw(filter_)));
}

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
        options.append(qt(std::string(toRaw(f))));
    return options;
}

void AnnotationListModel::setSearchText(const QString& text) {
    if (text == searchText_) return;
    searchText_ = text;
    emit filterChanged();
    refresh();
}

QString AnnotationListModel::countText() const {
    return qt(list::countText(rows_.size()));
}

QString AnnotationListModel::emptyText() const {
    return qt(list::emptyText(filter_, true));
}

QString AnnotationListModel::sheetFooterText() const {
    return qt(list::sheetFooterText());
}

QString AnnotationListModel::deletedSheetFooterText() const {
    return qt(std::string(list::deletedSheetFooter));
}

QString AnnotationListModel::sheetEmptyText() const {
    return qt(list::emptyText(filter_, false));
}

QString AnnotationListModel::helpText() const {
    return qt(list::embeddedHelpText());
}

QString AnnotationListModel::drawingGroupsText() const {
    return qt(list::placesText(static_cast<std::size_t>(drawingGroups_.size())));
}

QString AnnotationListModel::pendingDeleteText() const {
    return pendingDelete_ ? qt(pendingDelete_->text) : QString();
}

const nevo::ReviewAnnotation* AnnotationListModel::at(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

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
            row[QStringLiteral("id")] = qt(gone[i].id.text());
            row[QStringLiteral("text")] = qt(gone[i].text);
            row[QStringLiteral("timeText")] = qt(nevo::viewerTimeText(gone[i].onsetSeconds));
            row[QStringLiteral("restoreName")] = qt("Restore " + gone[i].text);
            row[QStringLiteral("isLast")] = i + 1 == gone.size();
            deleted.append(row);
        }
        const auto groups = nevo::annotationDrawingGroups(*recording, actions_->windowDuration());
        for (const auto& g : groups) {
            QVariantMap row;
            row[QStringLiteral("time")] = g.time;
            row[QStringLiteral("timeText")] = qt(nevo::viewerTimeText(g.time));
            row[QStringLiteral("strokesText")] = qt(list::strokesText(g.strokeCount));
            row[QStringLiteral("accessibleName")] = qt("Drawings at " + nevo::viewerTimeText(g.time));
            row[QStringLiteral("isLast")] = g.time == groups.back().time;
            places.append(row);
        }
    }
    visible_.clear();  // every row's overlay state is compared again below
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
            if (rows_[i] == target[i]) continue;
            rows_[i] = target[i];
            const auto at = index(static_cast<int>(i));
            emit dataChanged(at, at);
        }
    } else {
        list_rows::ModelNotices<AnnotationListModel> notices(*this);
        list_rows::sync(notices, rows_, target, [](const nevo::ReviewAnnotation& a) { return a.id; });
    }
    deletedRows_ = deleted;
    drawingGroups_ = places;
    refreshOverlays();
    emit listChanged();
}

void AnnotationListModel::refreshOverlays() {
    const auto ids = actions_ ? actions_->visibleAnnotationSet() : std::set<nevo::Uuid>{};
    std::vector<bool> now;
    now.reserve(rows_.size());
    for (const auto& a : rows_) now.push_back(ids.count(a.id) > 0);
    const bool sameSize = now.size() == visible_.size();
    std::vector<bool> before = visible_;
    visible_ = now;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (sameSize && before[i] == now[i]) continue;
        const auto at = index(static_cast<int>(i));
        emit dataChanged(at, at, {OverlayVisibleRole, OverlaySymbolRole});
    }
}

void AnnotationListModel::jumpTo(int row) {
    if (const auto* a = at(row); a && actions_) actions_->jump(a->onsetSeconds);
}

void AnnotationListModel::toggleOverlay(int row) {
    if (const auto* a = at(row); a && actions_) actions_->toggleOverlay(qt(a->id.text()));
}

void AnnotationListModel::edit(int row) {
    if (const auto* a = at(row); a && actions_)
        actions_->openEditor(list::editRequest(*a, actions_->previewEnd(), actions_->redLineTime()));
}

void AnnotationListModel::requestDelete(int row) {
    const auto* a = at(row);
    if (!a || !actions_) return;
    if (list::deleteNeedsConfirmation(*a)) {
        pendingDelete_ = *a;
        emit pendingDeleteChanged();
        return;
    }
    actions_->deleteAnnotation(qt(a->id.text()));
}

bool AnnotationListModel::swipeReleased(int row, bool isOpen, double translation) {
    if (!at(row) || !list::swipeDeletes(isOpen, translation)) return false;
    requestDelete(row);
    return true;
}

void AnnotationListModel::deletePermanently() {
    if (!pendingDelete_) return;
    const QString id = qt(pendingDelete_->id.text());
    pendingDelete_.reset();
    emit pendingDeleteChanged();
    if (actions_) actions_->deleteAnnotation(id);
}

void AnnotationListModel::cancelDelete() {
    if (!pendingDelete_) return;
    pendingDelete_.reset();
    emit pendingDeleteChanged();
}

void AnnotationListModel::restore(const QString& id) {
    if (actions_) actions_->restoreAnnotation(id);
}

void AnnotationListModel::jumpToPlace(double time) {
    if (actions_) actions_->jump(time);
}

int AnnotationListModel::rowOf(const QString& id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (qt(rows_[i].id.text()) == id) return static_cast<int>(i);
    return -1;
}

void AnnotationListModel::closePanels() {
    if (actions_) actions_->editor()->close();
}
