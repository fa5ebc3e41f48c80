#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "analysis/ui/RecordingActivityStripView.h"
#include "base/Subscription.h"
#include "kit/ui/FactList.h"
#include "kit/ui/QtConversions.h"
#include "library/LibraryAppModel.h"

namespace nevo::workspace {
class WorkspaceModel;
}

// What the recording column shows for one recording, read from the application model each time
// it publishes, and the column's own actions. `presentation` is "libraryColumn", "inspector" or
// "page". The column keeps only which sheet is open and whether the delete confirmation is up.
// Made by the window model (`makeRecordingColumn`) over the application model's library view and
// the window's workspace.
//
// GUI thread only.
class RecordingColumnController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window model makes it (makeLibraryPage, makeRecordingColumn)")
    Q_PROPERTY(QUuid recordingId READ recordingId WRITE setRecordingId NOTIFY recordingIdChanged)
    // The id as upper-case text, for the tool sheets' panels, which take texts.
    Q_PROPERTY(QString recordingIdText READ recordingIdText NOTIFY recordingIdChanged)
    Q_PROPERTY(QString presentation READ presentation WRITE setPresentation NOTIFY presentationChanged)

    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList chips READ chips NOTIFY changed)
    // Roles `label`, `value`, `isLast`.
    Q_PROPERTY(RecordListModel* fileFacts READ fileFacts CONSTANT)
    Q_PROPERTY(QString skippedRecordsNote READ skippedRecordsNote NOTIFY changed)
    Q_PROPERTY(QVariant reviewStatus READ reviewStatus NOTIFY changed)
    Q_PROPERTY(bool showsMarkReviewed READ showsMarkReviewed NOTIFY changed)
    Q_PROPERTY(RecordListModel* metadataFacts READ metadataFacts CONSTANT)
    Q_PROPERTY(QVariantMap toolValues READ toolValues NOTIFY changed)
    Q_PROPERTY(QVariantMap linkValues READ linkValues NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(qreal margin READ margin NOTIFY presentationChanged)
    Q_PROPERTY(bool isLibraryColumn READ isLibraryColumn NOTIFY presentationChanged)
    Q_PROPERTY(qreal channelsSheetHeight READ channelsSheetHeight NOTIFY changed)
    // Where the column's activity strip reads.
    Q_PROPERTY(ActivityStripFeed activityStrip READ activityStrip CONSTANT)

    Q_PROPERTY(QString activeSheet READ activeSheet WRITE setActiveSheet NOTIFY activeSheetChanged)
    Q_PROPERTY(bool showDeleteConfirmation READ showDeleteConfirmation WRITE setShowDeleteConfirmation NOTIFY
                   showDeleteConfirmationChanged)

public:
    RecordingColumnController(std::shared_ptr<nevo::library::LibraryAppModel> app, ActivityStripFeed strips,
                              nevo::workspace::WorkspaceModel& window, QObject* parent = nullptr);

    QUuid recordingId() const { return recordingId_; }
    void setRecordingId(const QUuid& id);
    QString recordingIdText() const { return nevo::qt::idText(nevo::qt::uuid(recordingId_)); }
    QString presentation() const { return presentation_; }
    void setPresentation(const QString& presentation);

    bool found() const;
    QString title() const;
    QStringList chips() const;
    RecordListModel* fileFacts() const { return fileFacts_; }
    QString skippedRecordsNote() const;
    QVariant reviewStatus() const;
    bool showsMarkReviewed() const;
    RecordListModel* metadataFacts() const { return metadataFacts_; }
    QVariantMap toolValues() const;
    QVariantMap linkValues() const;
    QString deleteTitle() const;
    qreal margin() const { return isLibraryColumn() ? 16 : 12; }
    bool isLibraryColumn() const { return presentation_ == QStringLiteral("libraryColumn"); }
    qreal channelsSheetHeight() const;
    ActivityStripFeed activityStrip() const { return strips_; }
    QString activeSheet() const { return activeSheet_; }
    void setActiveSheet(const QString& sheet);
    bool showDeleteConfirmation() const { return showDeleteConfirmation_; }
    void setShowDeleteConfirmation(bool shown);

    // Open in Tab (library column only does anything through the workspace).
    Q_INVOKABLE void openInTab();
    Q_INVOKABLE void reviewSignal();
    Q_INVOKABLE void openPreprocessPage();
    Q_INVOKABLE void markReviewed();
    // The Workflow rows "Recording Overview" and "Research Handoff": their pages through the
    // workspace; nothing without a workspace or a recording.
    Q_INVOKABLE void openRecordingOverview();
    Q_INVOKABLE void openResearchHandoff();
    // A Workspace Links row ("analysisHistory", "preprocessingRuns", "researchHandoffs",
    // "projectWorkspace"): the workspace section that lists it, on the history or the
    // preprocessing runs page scoped to this recording for the first two.
    Q_INVOKABLE void openWorkspaceLink(const QString& link);
    // "Add to First Project": the recording joins the first research project (once); nothing
    // without a project.
    Q_INVOKABLE void addToFirstProject();
    // Opens the folder of the stored copy in the desktop's file manager; false when it has none.
    Q_INVOKABLE bool showInFolder();
    // The delete alert's answer: deletes, or writes the refusal to the model's activeError.
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    // "WorkspaceClosePanels": closes an open sheet.
    Q_INVOKABLE void closePanels();

signals:
    void recordingIdChanged();
    void presentationChanged();
    void changed();
    void activeSheetChanged();
    void showDeleteConfirmationChanged();

private:
    const nevo::Recording* recording() const;
    // The recording tab a page opened from here belongs to: this recording in the inspector.
    std::optional<nevo::Uuid> pageAnchor() const;
    void reload();

    std::shared_ptr<nevo::library::LibraryAppModel> app_;
    ActivityStripFeed strips_;
    nevo::workspace::WorkspaceModel& window_;
    nevo::Subscription appSubscription_;
    RecordList<FactRow>* fileFacts_;
    RecordList<FactRow>* metadataFacts_;
    QUuid recordingId_;
    QString presentation_ = QStringLiteral("libraryColumn");
    QString activeSheet_;
    bool showDeleteConfirmation_ = false;
};
