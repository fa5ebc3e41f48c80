/*
 * Converts between QML values and the plain C++ drag state that does the calculating. The cells
 * report their frames first, then a drag runs through `update` calls to one `end` or `cancel`, and
 * these raise the revision so that bindings read the offsets again.
 */
#include "workspace/ui/WorkspaceTabDrag.h"

#include <QVariantMap>

namespace ws = nevo::workspace;

WorkspaceTabDrag::WorkspaceTabDrag(QObject* parent) : QObject(parent) {}

QString WorkspaceTabDrag::draggedKey() const {
    const auto& dragged = state_.draggedTab();
    return dragged ? QString::fromStdString(*dragged) : QString();
}

void WorkspaceTabDrag::reportFrames(const QString& row, const QVariantList& frames) {
    std::vector<ws::TabFrameReport> reports;
    reports.reserve(static_cast<std::size_t>(frames.size()));
    for (const auto& entry : frames) {
        const auto map = entry.toMap();
        reports.push_back(
            {map.value(QStringLiteral("key")).toString().toStdString(),
             {map.value(QStringLiteral("x")).toDouble(), map.value(QStringLiteral("y")).toDouble(),
              map.value(QStringLiteral("width")).toDouble(),
              map.value(QStringLiteral("height")).toDouble()}});
    }
    // A row name other than "pinned" counts as unpinned.
    state_.reportFrames(row == QLatin1String("pinned") ? ws::TabRow::pinned : ws::TabRow::unpinned, reports);
}

double WorkspaceTabDrag::update(const QString& key, double translationX) {
    const double clamped = state_.dragChanged(key.toStdString(), translationX);
    bump();
    return clamped;
}

void WorkspaceTabDrag::end(double x, double y) {
    // The end of the drag is published before the move is requested, so the cells follow the
    // finished state before the order changes. Zero steps request nothing.
    const auto ended = state_.dragEnded({x, y});
    bump();
    if (ended && ended->steps != 0) emit moveRequested(QString::fromStdString(ended->tab), ended->steps);
}

void WorkspaceTabDrag::cancel() {
    // Without a drag there is nothing to drop, so no change is signalled.
    if (!state_.isDragging()) return;
    state_.dragCancelled();
    bump();
}

double WorkspaceTabDrag::displacement(const QString& key) const {
    return state_.displacement(key.toStdString());
}

void WorkspaceTabDrag::bump() {
    ++revision_;
    emit changed();
}

#include "moc_WorkspaceTabDrag.cpp"
