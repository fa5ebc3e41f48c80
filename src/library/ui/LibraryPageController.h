#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <memory>
#include <optional>
#include <QtQml/qqmlregistration.h>

#include "base/Subscription.h"
#include "kit/ui/RecordList.h"
#include "library/LibraryAppModel.h"
#include "library/LibraryPage.h"

namespace nevo::workspace {
class WorkspaceModel;
enum class WorkspacePublished;
}  // namespace nevo::workspace

// One entry of the library list: a subject header, the "No Subject" header or a recording. Its
// roles carry the field names; a field that does not apply to the kind is empty.
struct LibraryListRow {
    QString rowId;
    QString kind;  // "patient", "noPatient", "recording"
    QUuid itemId;  // the subject's or the recording's
    QString name;
    qint64 count = 0;
    QString countText;
    bool isPinned = false;
    bool isCollapsed = false;
    bool isShownOpen = false;
    QString accessibilityValue;
    QString groupId;  // "patient-<UUID>" or "no-patient"
    QUuid patientId;
    bool isInPatient = false;
    QString detail;
    QString duration;
    qint64 channels = 0;
    QString format;
    QVariantList tags;  // [{text, tone}]
    bool isOpen = false;
    bool isStarred = false;
    bool isReviewed = false;
    bool operator==(const LibraryListRow&) const = default;
};

// The library page of one window: the rows it lists (kept in line when the library, the sort,
// the search, the starred filter, the open tabs or the density change), the page's own state
// (renames, pending deletions, the open swipe row, the drop hover), the import's state, and
// every action of its rows, menus and toolbar. The per-row states that change while a user works
// on the list (selection, rename, drop highlight) are separate properties, so the rows stay in
// place. Made by the window model (`makeLibraryPage`) over the application model's library view
// and the window's workspace.
//
// GUI thread only.
class LibraryPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window model makes it (makeLibraryPage, makeRecordingColumn)")
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)

    // The list's entries (roles: the fields of LibraryListRow).
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    Q_PROPERTY(int recordingCount READ recordingCount NOTIFY rowsChanged)
    Q_PROPERTY(bool hasPatients READ hasPatients NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyResultMessage READ emptyResultMessage NOTIFY rowsChanged)

    Q_PROPERTY(QString density READ density NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY layoutChanged)
    Q_PROPERTY(QUuid selectedRecordingId READ selectedRecordingId NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)

    Q_PROPERTY(QString sortColumn READ sortColumn NOTIFY sortChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)
    Q_PROPERTY(QString sortShortTitle READ sortShortTitle NOTIFY sortChanged)
    Q_PROPERTY(QVariantList sortMenu READ sortMenu CONSTANT)

    Q_PROPERTY(QUuid renamingPatientId READ renamingPatientId NOTIFY renameChanged)
    Q_PROPERTY(QUuid newlyAddedPatientId READ newlyAddedPatientId NOTIFY renameChanged)
    Q_PROPERTY(QUuid renamingRecordingId READ renamingRecordingId NOTIFY renameChanged)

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

    Q_PROPERTY(bool isImporting READ isImporting NOTIFY importStateChanged)
    // The import's fraction between 0 and 1, or undefined while the step has none.
    Q_PROPERTY(QVariant importFraction READ importFraction NOTIFY importStateChanged)
    Q_PROPERTY(QString importStatusLabel READ importStatusLabel NOTIFY importStateChanged)
    Q_PROPERTY(bool isPreparingSample READ isPreparingSample NOTIFY importStateChanged)
    // The library awaits recovery: imports wait.
    Q_PROPERTY(bool libraryRecoveryRequired READ libraryRecoveryRequired NOTIFY importStateChanged)
    Q_PROPERTY(QString recordingReferenceType READ recordingReferenceType CONSTANT)
    // The empty library: its fixed texts ({title, subtitle, importTitle, importToolTip, ...}), the
    // import key's native text, the sample button ({text, showsProgress, isEnabled}) and the three
    // Get Started steps ([{number, title, detail, accessibilityLabel}]).
    Q_PROPERTY(QVariantMap emptyTexts READ emptyTexts CONSTANT)
    Q_PROPERTY(QString importKeysText READ importKeysText CONSTANT)
    Q_PROPERTY(QVariantMap sampleButton READ sampleButton NOTIFY importStateChanged)
    Q_PROPERTY(QVariantList getStartedSteps READ getStartedSteps CONSTANT)

public:
    LibraryPageController(std::shared_ptr<nevo::library::LibraryAppModel> app,
                          nevo::workspace::WorkspaceModel& window, QObject* parent = nullptr);
    ~LibraryPageController() override;

    qreal width() const { return width_; }
    void setWidth(qreal width);

    RecordList<LibraryListRow>* rows() { return &rows_; }
    int recordingCount() const;
    bool hasPatients() const;
    QString emptyResultMessage() const;
    QString density() const;
    qreal columnWidth() const;
    QUuid selectedRecordingId() const;
    bool hasSelection() const;
    QString sortColumn() const;
    bool sortAscending() const;
    QString sortShortTitle() const;
    QVariantList sortMenu() const;
    QUuid renamingPatientId() const;
    QUuid newlyAddedPatientId() const;
    QUuid renamingRecordingId() const;
    QString swipedRowId() const { return swipedRowId_; }
    void setSwipedRowId(const QString& id);
    QString dropHoverRowId() const;
    QString dropHoverGroup() const;
    bool hasPendingDelete() const { return pendingDelete_.has_value(); }
    QString pendingDeleteTitle() const;
    bool hasPendingPatientDelete() const { return pendingPatientDelete_.has_value(); }
    QString pendingPatientDeleteTitle() const;
    QString pendingPatientDeleteMessage() const;
    bool isImporting() const;
    QVariant importFraction() const;
    QString importStatusLabel() const;
    bool isPreparingSample() const;
    bool libraryRecoveryRequired() const;
    QString recordingReferenceType() const;
    QVariantMap emptyTexts() const;
    static QString importKeysText();
    QVariantMap sampleButton() const;
    QVariantList getStartedSteps() const;

    // ---- sorting, filters and the toolbar ----
    Q_INVOKABLE void pressSortColumn(const QString& column);
    Q_INVOKABLE void chooseSort(int menuIndex);
    Q_INVOKABLE void toggleStarredOnly();
    Q_INVOKABLE void presentImporter();
    Q_INVOKABLE void cancelImport();
    Q_INVOKABLE void openSampleRecording();

    // ---- rows ----
    Q_INVOKABLE void select(const QUuid& recordingId);
    Q_INVOKABLE void open(const QUuid& recordingId);
    // The keys of the list: the recording listed above (step -1) or below (+1) the selected one
    // is selected, the first or the last without a selection; the list row it is on, -1 when
    // nothing moved. Return opens the selected recording in its tab (false without one).
    Q_INVOKABLE int moveSelection(int step);
    Q_INVOKABLE bool openSelected();
    Q_INVOKABLE void toggleStar(const QUuid& recordingId);
    Q_INVOKABLE void togglePin(const QUuid& recordingId);
    Q_INVOKABLE void markReviewed(const QUuid& recordingId);
    Q_INVOKABLE void copyName(const QUuid& recordingId);
    // Into the subject; out of any with a null subject id.
    Q_INVOKABLE void moveRecording(const QUuid& recordingId, const QUuid& patientId);
    // The "Move to" submenu's subjects: {id, name, isCurrent}; and whether "Remove from
    // Subject" shows (the recording's subject exists).
    Q_INVOKABLE QVariantList moveTargets(const QUuid& recordingId) const;
    Q_INVOKABLE bool isInExistingPatient(const QUuid& recordingId) const;
    // The row of the subject being renamed; -1 when none is.
    Q_INVOKABLE int renamingPatientRow() const;

    // ---- subjects ----
    // A new subject, to rename at once; with a recording id the recording moves into it.
    Q_INVOKABLE void createSubject(const QUuid& movingRecordingId = {});
    Q_INVOKABLE void togglePatientPin(const QUuid& patientId);
    Q_INVOKABLE void toggleCollapsed(const QUuid& patientId);

    // ---- renames ----
    Q_INVOKABLE void startPatientRename(const QUuid& patientId);
    Q_INVOKABLE void commitPatientRename(const QUuid& patientId, const QString& name);
    Q_INVOKABLE void cancelPatientRename();
    Q_INVOKABLE void startRecordingRename(const QUuid& recordingId);
    Q_INVOKABLE void commitRecordingRename(const QUuid& recordingId, const QString& name);
    Q_INVOKABLE void cancelRecordingRename();

    // ---- deletions (always through a confirmation) ----
    Q_INVOKABLE void requestDelete(const QUuid& recordingId);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void requestPatientDelete(const QUuid& patientId);
    Q_INVOKABLE void confirmPatientDelete();
    Q_INVOKABLE void cancelPatientDelete();

    // ---- dragging recordings ----
    Q_INVOKABLE QString dragStarted(const QUuid& recordingId);  // the payload to carry
    Q_INVOKABLE void dragEnded();
    Q_INVOKABLE void setDropTargeted(const QString& rowId, bool targeted);
    // A drop on a row: moves the dropped recording (the payload's, else the one whose drag
    // started here) into the row's group. Always taken.
    Q_INVOKABLE bool dropOnRow(const QString& rowId, const QString& payload);

signals:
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
    const nevo::Recording* recordingById(const std::optional<nevo::Uuid>& id) const;
    const nevo::store::LibraryPatient* patientById(const std::optional<nevo::Uuid>& id) const;
    std::vector<nevo::store::LibraryPatient> patientsInOrder() const;
    std::optional<nevo::library::LibraryDropTarget> targetOfRow(const QString& rowId) const;
    void appChanged(nevo::library::LibraryChange what);
    void windowChanged(nevo::workspace::WorkspacePublished what);
    void rebuild();
    void keepSelection();
    void newPatientRequested();

    std::shared_ptr<nevo::library::LibraryAppModel> app_;
    nevo::workspace::WorkspaceModel& window_;
    qreal width_ = 0;
    RecordList<LibraryListRow> rows_;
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
    nevo::Subscription appSubscription_;
    nevo::Subscription windowSubscription_;
};
