#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/RecordList.h"
#include "viewer/annotations/AnnotationList.h"

class AnnotationActionsModel;
Q_MOC_INCLUDE("viewer/ui/AnnotationActionsModel.h")

namespace list_rows {
template <class Model>
class ModelNotices;
}

// The rows of the annotation list (one per listed annotation, in list order) over the screen's
// annotation actions, with the list's own state: filter, search, the added annotation waiting for
// "Delete Permanently", and the "Deleted from File" and "Drawings" sections. Rows are moved,
// inserted and removed as the recording changes, never reset, so a long list keeps its place.
class AnnotationListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AnnotationActionsModel* actions READ actions WRITE setActions NOTIFY actionsChanged)
    Q_PROPERTY(
        QString filter READ filter WRITE setFilter NOTIFY filterChanged)  // "All", "From File", "Added"
    Q_PROPERTY(QStringList filterOptions READ filterOptions CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY listChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY filterChanged)
    Q_PROPERTY(QString sheetEmptyText READ sheetEmptyText NOTIFY filterChanged)
    Q_PROPERTY(QString helpText READ helpText CONSTANT)
    // The sheet layout's footers: under the listed annotations and under the deleted ones.
    Q_PROPERTY(QString sheetFooterText READ sheetFooterText CONSTANT)
    Q_PROPERTY(QString deletedSheetFooterText READ deletedSheetFooterText CONSTANT)
    // Roles annotationId, text, timeText, restoreName, isLast: the file annotations the user deleted.
    Q_PROPERTY(RecordListModel* deletedRows READ deletedRowsModel CONSTANT)
    // Roles time, timeText, strokesText, accessibleName, isLast.
    Q_PROPERTY(RecordListModel* drawingGroups READ drawingGroupsModel CONSTANT)
    Q_PROPERTY(QString drawingGroupsText READ drawingGroupsText NOTIFY listChanged)
    Q_PROPERTY(bool hasPendingDelete READ hasPendingDelete NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingDeleteText READ pendingDeleteText NOTIFY pendingDeleteChanged)

public:
    // A file annotation the user deleted, as the "Deleted from File" section lists it.
    struct DeletedRow {
        QString id;
        QString text;
        QString timeText;
        QString restoreName;
        bool isLast = false;

        bool operator==(const DeletedRow&) const = default;
    };
    // A place of the recording with drawings, as the "Drawings" section lists it.
    struct DrawingGroup {
        double time = 0;
        QString timeText;
        QString strokesText;
        QString accessibleName;
        bool isLast = false;

        bool operator==(const DrawingGroup&) const = default;
    };

    enum Role {
        IdRole = Qt::UserRole + 1,
        TextRole,
        SummaryRole,
        KindRole,
        DotColorRole,
        OriginRole,
        OnsetRole,
        OverlayVisibleRole,
        OverlaySymbolRole,
        IdentifierRole,
        TimeTextRole,
        LengthTextRole,  // "" without a positive duration
        KindTextRole,
        OriginTextRole,
    };

    explicit AnnotationListModel(QObject* parent = nullptr);
    ~AnnotationListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    AnnotationActionsModel* actions() const;
    void setActions(AnnotationActionsModel* actions);
    QString filter() const;
    void setFilter(const QString& raw);
    QStringList filterOptions() const;
    QString searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    int count() const { return static_cast<int>(rows_.size()); }
    QString countText() const;
    QString emptyText() const;
    QString sheetEmptyText() const;
    QString sheetFooterText() const;
    QString deletedSheetFooterText() const;
    QString helpText() const;
    const std::vector<DeletedRow>& deletedRows() const { return deletedRows_->rows(); }
    const std::vector<DrawingGroup>& drawingGroups() const { return drawingGroups_->rows(); }
    RecordListModel* deletedRowsModel() const { return deletedRows_; }
    RecordListModel* drawingGroupsModel() const { return drawingGroups_; }
    QString drawingGroupsText() const;
    bool hasPendingDelete() const { return pendingDelete_.has_value(); }
    QString pendingDeleteText() const;

    // Row actions, by list row.
    Q_INVOKABLE void jumpTo(int row);
    Q_INVOKABLE void toggleOverlay(int row);
    Q_INVOKABLE void edit(int row);
    // A file or edited annotation is deleted at once; an added one waits for deletePermanently().
    Q_INVOKABLE void requestDelete(int row);
    // A sheet row's swipe released after `translation` points from its open or closed place:
    // a full swipe deletes as requestDelete does and answers true; a shorter one answers false
    // and the row opens or closes.
    Q_INVOKABLE bool swipeReleased(int row, bool isOpen, double translation);
    Q_INVOKABLE void deletePermanently();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void restore(const QUuid& id);
    Q_INVOKABLE void jumpToPlace(double time);
    // The row of an annotation id, or -1.
    Q_INVOKABLE int rowOf(const QUuid& id) const;
    // The "WorkspaceClosePanels" notice: an open editor closes, the list stays.
    Q_INVOKABLE void closePanels();

    const std::vector<nevo::ReviewAnnotation>& listed() const { return rows_; }

signals:
    void actionsChanged();
    void filterChanged();
    void listChanged();
    void pendingDeleteChanged();

private:
    friend class list_rows::ModelNotices<AnnotationListModel>;
    void refresh();
    void refreshOverlays();
    const nevo::ReviewAnnotation* at(int row) const;

    QPointer<AnnotationActionsModel> actions_;
    nevo::AnnotationListFilter filter_ = nevo::AnnotationListFilter::all;
    QString searchText_;
    std::vector<nevo::ReviewAnnotation> rows_;
    std::vector<bool> visible_;
    RecordList<DeletedRow>* deletedRows_ = nullptr;
    RecordList<DrawingGroup>* drawingGroups_ = nullptr;
    std::optional<nevo::ReviewAnnotation> pendingDelete_;
    QList<QMetaObject::Connection> connections_;
};
