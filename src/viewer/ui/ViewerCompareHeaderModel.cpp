/*
 * Follows up to three viewer screens and derives the comparison header's state from them when it
 * is read. The comparison's own screen supplies the recording ids and the library, and its signals
 * lead to `changed`, which refills both menus. The two side screens supply sync and the active
 * side, and their signals lead to `sidesChanged`. User choices go the other way: they are
 * announced by a signal first, then passed to a screen. Any screen may be absent, so the getters
 * have fallbacks.
 */
#include "viewer/ui/ViewerCompareHeaderModel.h"

#include <QVariantMap>

#include "kit/ui/QtConversions.h"
#include "viewer/ViewerCompareSteps.h"
#include "viewer/ui/ViewerModel.h"

using nevo::qt::text;

namespace {

// Rows are keyed by their place in the menu, which `menuFor` numbers from 0, so keys stay unique
// within a menu even if a recording id repeats.
RecordList<ViewerCompareHeaderModel::MenuEntry>* menuList(QObject* parent) {
    using Entry = ViewerCompareHeaderModel::MenuEntry;
    return new RecordList<Entry>(
        {{"title", [](const Entry& e) { return QVariant(e.title); }},
         {"recordingId", [](const Entry& e) { return QVariant(e.recordingId); }},
         {"isChecked", [](const Entry& e) { return QVariant(e.isChecked); }}},
        [](const Entry& e) { return QString::number(e.position); }, parent);
}

}  // namespace

ViewerCompareHeaderModel::ViewerCompareHeaderModel(QObject* parent)
    : QObject(parent), leftMenu_(menuList(this)), rightMenu_(menuList(this)) {
    // The menus follow first, so whatever hears the notice reads them brought in line.
    connect(this, &ViewerCompareHeaderModel::changed, this, &ViewerCompareHeaderModel::syncMenus);
}

void ViewerCompareHeaderModel::syncMenus() {
    leftMenu_->setRows(menuFor(leftRecordingId()));
    rightMenu_->setRows(menuFor(rightRecordingId()));
}

// Shared by the three setters: `slot` and `connections` must belong together, and `notice` is the
// signal that covers the properties read from that screen.
void ViewerCompareHeaderModel::follow(QPointer<ViewerModel>& slot, ViewerModel* viewer,
                                      QList<QMetaObject::Connection>& connections,
                                      void (ViewerCompareHeaderModel::*notice)()) {
    // Without this the former screen would go on triggering notices after it was replaced.
    for (const auto& c : connections) disconnect(c);
    connections.clear();
    slot = viewer;
    if (viewer) {
        for (auto signal :
             {&ViewerModel::recordingChanged, &ViewerModel::compareChanged, &ViewerModel::inputsChanged})
            connections.append(connect(viewer, signal, this, notice));
        // A QPointer is already null when `destroyed` is emitted, so whoever rereads the
        // properties on this notice gets the fallbacks, not a dying screen.
        connections.append(connect(viewer, &QObject::destroyed, this, notice));
    }
    // The slot is already set here, but the menus are refilled only by the `changed` notice that
    // follows.
    emit viewersChanged();
    emit(this->*notice)();
}

ViewerModel* ViewerCompareHeaderModel::viewer() const {
    return viewer_;
}

ViewerModel* ViewerCompareHeaderModel::leftViewer() const {
    return left_;
}

ViewerModel* ViewerCompareHeaderModel::rightViewer() const {
    return right_;
}

void ViewerCompareHeaderModel::setViewer(ViewerModel* viewer) {
    if (viewer != viewer_) follow(viewer_, viewer, viewerConnections_, &ViewerCompareHeaderModel::changed);
}

void ViewerCompareHeaderModel::setLeftViewer(ViewerModel* viewer) {
    if (viewer != left_) follow(left_, viewer, leftConnections_, &ViewerCompareHeaderModel::sidesChanged);
}

void ViewerCompareHeaderModel::setRightViewer(ViewerModel* viewer) {
    if (viewer != right_) follow(right_, viewer, rightConnections_, &ViewerCompareHeaderModel::sidesChanged);
}

ViewerModel* ViewerCompareHeaderModel::linkViewer() const {
    return left_ ? left_.data() : right_.data();
}

bool ViewerCompareHeaderModel::isSyncOn() const {
    const ViewerModel* link = linkViewer();
    return link ? link->isCompareSyncOn() : true;
}

// The left screen decides alone when present: if it is not active the answer is "right", whatever
// the right screen says. With neither screen the answer is "left".
QString ViewerCompareHeaderModel::activeSide() const {
    if (left_) return left_->isActiveComparePane() ? QStringLiteral("left") : QStringLiteral("right");
    return right_ && right_->isActiveComparePane() ? QStringLiteral("right") : QStringLiteral("left");
}

QUuid ViewerCompareHeaderModel::leftRecordingId() const {
    return viewer_ ? viewer_->compareLeftRecordingId() : QUuid();
}

QUuid ViewerCompareHeaderModel::rightRecordingId() const {
    return viewer_ ? viewer_->compareRightRecordingId() : QUuid();
}

QString ViewerCompareHeaderModel::syncCaption() const {
    return text(nevo::compareSyncCaption(isSyncOn()));
}

QString ViewerCompareHeaderModel::syncValue() const {
    return text(nevo::compareSyncAccessibilityValue(isSyncOn()));
}

// An empty optional means the id is not in the library, which keeps a recording with an empty
// title available.
std::optional<QString> ViewerCompareHeaderModel::titleOf(const QUuid& id) const {
    if (!viewer_) return std::nullopt;
    for (const auto& r : viewer_->libraryRecordings())
        if (r.recordingId == id) return r.title;
    return std::nullopt;
}

QString ViewerCompareHeaderModel::nameOf(const QUuid& id) const {
    const auto title = titleOf(id);
    return text(nevo::compareSideRecordingName(title ? std::optional<std::string>(title->toStdString())
                                                     : std::nullopt));
}

std::vector<ViewerCompareHeaderModel::MenuEntry> ViewerCompareHeaderModel::menuFor(const QUuid& id) const {
    std::vector<MenuEntry> menu;
    if (!viewer_) return menu;
    for (const auto& r : viewer_->libraryRecordings()) {
        // A side's own recording that lies past the limit is left out, and then no entry is
        // checked.
        if (menu.size() >= nevo::compareRecordingMenuLimit) break;
        // The size before the push is the entry's position: 0 for the first, 1 for the second.
        menu.push_back({menu.size(), r.title, r.recordingId, r.recordingId == id});
    }
    return menu;
}

bool ViewerCompareHeaderModel::choose(bool right, const QUuid& recordingId) {
    if ((right ? rightRecordingId() : leftRecordingId()) == recordingId) return false;
    // Emitted before the replacement, so directly connected handlers still read the side's
    // previous recording.
    emit recordingChosen(right, recordingId);
    if (viewer_) viewer_->replaceCompareSide(right, recordingId);
    return true;
}

bool ViewerCompareHeaderModel::activate(const QString& side) {
    if (activeSide() == side) return false;
    emit sideActivated(side);
    if (ViewerModel* screen = side == QLatin1String("right") ? right_.data() : left_.data())
        screen->activateComparePane();
    return true;
}

void ViewerCompareHeaderModel::setSyncOn(bool on) {
    // With no side screen this does nothing, and `isSyncOn` goes on answering true.
    if (ViewerModel* link = linkViewer()) link->setCompareSyncOn(on);
}

#include "moc_ViewerCompareHeaderModel.cpp"
