#pragma once

// The tab bar's drag state for QML (`WorkspaceTabDrag`): the rows' cells report their frames and
// forward the drag gesture; cells read their offsets back. Letting go asks for the move through
// `moveRequested`, which the bar hands to the window model.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "workspace/TabDrag.h"

class WorkspaceTabDrag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The key of the dragged tab; empty while no drag is under way.
    Q_PROPERTY(QString draggedKey READ draggedKey NOTIFY changed)
    Q_PROPERTY(double translation READ translation NOTIFY changed)
    // Raised on every change, so bindings on `displacement()` follow the drag.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    explicit WorkspaceTabDrag(QObject* parent = nullptr);

    QString draggedKey() const;
    double translation() const { return state_.translation(); }
    int revision() const { return revision_; }

    // A row's frames: [{key, x, y, width, height}] in the row's coordinates; `row` is "pinned" or
    // "unpinned".
    Q_INVOKABLE void reportFrames(const QString& row, const QVariantList& frames);
    // A drag change of the cell of `key`; the first change of a drag takes a copy of the frames
    // reported so far. Returns the clamped translation.
    Q_INVOKABLE double update(const QString& key, double translationX);
    // The drag ended at (x, y) in row coordinates: emits moveRequested when the tab passed others.
    Q_INVOKABLE void end(double x, double y);
    // The system took the gesture away: the tab drops back, nothing moves.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE double displacement(const QString& key) const;

signals:
    void changed();
    void moveRequested(const QString& key, int steps);

private:
    void bump();

    nevo::workspace::TabDragState state_;
    int revision_ = 0;
};
