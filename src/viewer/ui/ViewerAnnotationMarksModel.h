#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "viewer/ViewerScreen.h"

// The annotation marks over the traces (band, onset line and label), one row per visible
// annotation of the window. A page step changes the rows in place and only adds or removes rows
// at the end when the count changes, so the label items over the traces are kept from page to
// page instead of being made again.
class ViewerAnnotationMarksModel : public QAbstractListModel {
    Q_OBJECT
    // Known to QML by its properties only (ViewerAnnotationsModel.marks).
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        LineXRole = Qt::UserRole + 1,
        HasBandRole,
        BandXRole,
        BandWidthRole,
        HasLabelRole,
        LabelXRole,
        LabelYRole,
        LabelRole,
        KindColorRole,
        IdentifierRole,
    };

    struct Mark {
        nevo::ViewerAnnotationMark mark;
        QColor color;

        bool operator==(const Mark&) const = default;
    };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return static_cast<int>(marks_.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the marks: rows present before and after are changed in place (one notice over the
    // changed stretch), rows beyond the shorter list are inserted or removed.
    void setMarks(std::vector<Mark> marks);

signals:
    void countChanged();

private:
    std::vector<Mark> marks_;
};
