#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

#include "library/LibraryPage.h"

class AppModelObject;
class WorkspaceWindowModel;

// The library page of one window: the rows it lists (rebuilt when the library, the sort, the
// search, the starred filter, the open tabs or the density change), the page's own state
// (renames, pending deletions, the open swipe row, the drop hover) and every action of its
// rows, menus and toolbar. The per-row states that change while a user works on the list
// (selection, rename, drop highlight) are separate properties, so the rows stay in place.
//
// GUI thread only.
class LibraryPageController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* appModel READ appModel WRITE setAppModel NOTIFY appModelChanged)
    Q_PROPERTY(QObject* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)

    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(int recordingCount READ recordingCount NOTIFY rowsChanged)
    Q_PROPERTY(bool hasPatients READ hasPatients NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyResultMessage READ emptyResultMessage NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList patientsInOrder READ patientsInOrder NOTIFY rowsChanged)

    Q_PROPERTY(QString density READ density NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY layoutChanged)
    Q_PROPERTY(QString selectedRecordingId READ selectedRecordingId NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)

    Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)
    Q_PROPERTY(QString sortShortTitle READ sortShortTitle NOTIFY sortChanged)
    Q_PROPERTY(QVariantList sortMenu READ sortMenu CONSTANT)

    Q_PROPERTY(QString renamingPatientId READ renamingPatientId NOTIFY renameChanged)
    Q_PROPERTY(QString newlyAddedPatientId READ newlyAddedPatientId NOTIFY renameChanged)
    Q_PROPERTY(QString renamingRecordingId READ renamingRecordingId NOTIFY renameChanged)

    Q_PROPERTY(QString swipedRowId READ swipedRowId WRITE setSwipedRowId NOTIFY swipedRowIdChanged)
    Q_PROPERTY(QString dropHoverRowId READ dropHoverRowId NOTIFY dropHoverChanged)
    // The hovered group: "patient-<UUID>", "no-patient", or "" for none.
    Q_PROPERTY(QString dropHoverGroup READ dropHoverGroup NOTIFY dropHoverChanged)

    Q_PROPERTY(bool hasPendingDelete READ hasPendingDelete NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingDeleteTitle READ pendingDeleteTitle NOTIFY pendingDeleteChanged)
    Q_PROPERTY(bool hasPendingPatientDelete READ hasPendingPatientDelete NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString pendingPatientDeleteTitle READ pendingPatientDeleteTitle NOTIFY pendingDeleteChanged)
    Q_PROPERTY(
        QString pendingPatientDeleteMessage READ pendingPatientDeleteMessage NOTIFY pendingDeleteChanged)

    Q_PROPERTY(QString importStatusLabel READ importStatusLabel NOTIFY importStateChanged)
    Q_PROPERTY(QString recordingReferenceType READ recordingReferenceType CONSTANT)

public:
    explicit LibraryPageController(QObject* parent = nullptr);

    QObject* appModel() const;
    void setAppModel(QObject* model);
    QObject* workspace() const;
    void setWorkspace(QObject* workspace);
    qreal width() const { return width_; }
    void setWidth(qreal width);

    QVariantList rows() const { return rows_; }
    int recordingCount() const;
    bool hasPatients() const;
    QString emptyResultMessage() const;
    QVariantList patientsInOrder() const;
    QString density() const;
    qreal columnWidth() const;
    QString selectedRecordingId() const;
    bool hasSelection() const;
    QString sortColumn() const;
    bool sortAscending() const;
    QString sortShortTitle() const;
    QVariantList sortMenu() const;
    QString renamingPatientId() const { return idText(renamingPatient_); }
    QString newlyAddedPatientId() const { return idText(newlyAddedPatient_); }
    QString renamingRecordingId() const { return idText(renamingRecording_); }
    QString swipedRowId() const { return swipedRowId_; }
    void setSwipedRowId(const QString& id);
    QString dropHoverRowId() const;
    QString dropHoverGroup() const;
    bool hasPendingDelete() const { return pendingDelete_.has_value(); }
    QString pendingDeleteTitle() const;
    bool hasPendingPatientDelete() const { return pendingPatientDelete_.has_value(); }
    QString pendingPatientDeleteTitle() const;
    QString pendingPatientDeleteMessage() const;
    QString importStatusLabel() const;
    QString recordingReferenceType() const;

    // ---- sorting and filters ----
    Q_INVOKABLE void pressSortColumn(const QString& column);
    Q_INVOKABLE void chooseSort(int menuIndex);
    Q_INVOKABLE void toggleStarredOnly();
    Q_INVOKABLE void presentImporter();

    // ---- rows ----
    Q_INVOKABLE void select(const QString& recordingId);
    Q_INVOKABLE void open(const QString& recordingId);
    Q_INVOKABLE void toggleStar(const QString& recordingId);
    Q_INVOKABLE void togglePin(const QString& recordingId);
    Q_INVOKABLE void markReviewed(const QString& recordingId);
    Q_INVOKABLE void copyName(const QString& recordingId);
    Q_INVOKABLE void moveRecording(const QString& recordingId, const QString& patientId);
    // The "Move to" submenu's subjects: {id, name, isCurrent}; and whether "Remove from
    // Subject" shows (the recording's subject exists).
    Q_INVOKABLE QVariantList moveTargets(const QString& recordingId) const;
    Q_INVOKABLE bool isInExistingPatient(const QString& recordingId) const;

    // ---- subjects ----
    Q_INVOKABLE void createSubject(const QString& movingRecordingId = {});
    Q_INVOKABLE void togglePatientPin(const QString& patientId);
    Q_INVOKABLE void toggleCollapsed(const QString& patientId);

    // ---- renames ----
    Q_INVOKABLE void startPatientRename(const QString& patientId);
    Q_INVOKABLE void commitPatientRename(const QString& patientId, const QString& text);
    Q_INVOKABLE void cancelPatientRename();
    Q_INVOKABLE void startRecordingRename(const QString& recordingId);
    Q_INVOKABLE void commitRecordingRename(const QString& recordingId, const QString& text);
    Q_INVOKABLE void cancelRecordingRename();

    // ---- deletions (always through a confirmation) ----
    Q_INVOKABLE void requestDelete(const QString& recordingId);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void requestPatientDelete(const QString& patientId);
    Q_INVOKABLE void confirmPatientDelete();
    Q_INVOKABLE void cancelPatientDelete();

    // ---- dragging recordings ----
    Q_INVOKABLE QString dragStarted(const QString& recordingId);  // the payload to carry
    Q_INVOKABLE void dragEnded();
    Q_INVOKABLE void setDropTargeted(const QString& rowId, bool targeted);
    // A drop on a row: moves the dropped recording (the payload's, else the one whose drag
    // started here) into the row's group. Always taken.
    Q_INVOKABLE bool dropOnRow(const QString& rowId, const QString& payload);

signals:
    void appModelChanged();
    void workspaceChanged();
    void widthChanged();
    void rowsChanged();
    void layoutChanged();
    void selectionChanged();
    void sortChanged();
    void renameChanged();
    void swipedRowIdChanged();
    void dropHoverChanged();
    void pendingDeleteChanged();
    void importStateChanged();

private:
    static QString idText(const std::optional<nevo::Uuid>& id);
    const nevo::Recording* recordingById(const nevo::Uuid& id) const;
    const nevo::store::LibraryPatient* patientById(const nevo::Uuid& id) const;
    std::optional<nevo::library::LibraryDropTarget> targetOfRow(const QString& rowId) const;
    void rebuild();
    void keepSelection();
    void newPatientRequested();

    QPointer<AppModelObject> app_;
    QPointer<WorkspaceWindowModel> workspace_;
    qreal width_ = 0;
    QVariantList rows_;
    std::vector<nevo::store::LibraryRow> coreRows_;
    std::optional<nevo::Uuid> renamingPatient_;
    std::optional<nevo::Uuid> newlyAddedPatient_;
    std::optional<nevo::Uuid> renamingRecording_;
    QString swipedRowId_;
    std::optional<nevo::library::LibraryDropHover> dropHover_;
    std::optional<nevo::Uuid> pendingDelete_;
    std::optional<nevo::Uuid> pendingPatientDelete_;
    int seenNewPatientRequest_ = 0;
    QString lastDensity_;
};
