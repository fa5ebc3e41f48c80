#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

#include "base/Uuid.h"

class ViewerAppLink;
class ViewerModel;
class WorkspaceWindowModel;
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
namespace nevo {
class ViewerAppModel;
struct Recording;
}  // namespace nevo

// The common part of a panel that edits one stored recording: the application, the recording's
// id, and the application's current copy of that recording (read anew at every use, so a save
// always starts from the latest stored state). A panel of a viewer screen is given the screen as
// `viewer` and takes its application and recording; elsewhere (the library's recording column)
// it is given the window as `workspace`, whose context gives the application, and `recordingId`.
//
// GUI thread only.
class RecordingPanelBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(ViewerModel* viewer READ viewer WRITE setViewer NOTIFY viewerChanged)
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(QUuid recordingId READ recordingId WRITE setRecordingId NOTIFY recordingIdChanged)
    Q_PROPERTY(bool found READ found NOTIFY recordingChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY recordingChanged)

public:
    explicit RecordingPanelBase(QObject* parent = nullptr);
    ~RecordingPanelBase() override;

    ViewerModel* viewer() const;
    void setViewer(ViewerModel* viewer);
    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    // The application outside a window and a viewer (tests).
    void setApplication(std::shared_ptr<nevo::ViewerAppModel> app);
    QUuid recordingId() const;
    void setRecordingId(const QUuid& id);
    bool found() const { return current() != nullptr; }
    QString displayName() const;

signals:
    void viewerChanged();
    void workspaceChanged();
    void recordingIdChanged();
    // The model published a new library, or the panel was pointed at another recording.
    void recordingChanged();
    // The panel asks its host to close it (after a successful save, Cancel, Done).
    void closeRequested();

protected:
    // The viewer's application, or the panel's own.
    ViewerAppLink& app() const;
    std::optional<nevo::Uuid> recordingUuid() const;
    const nevo::Recording* current() const;
    // Writes through the model's updateRecording; false (and the model's error text) on failure.
    bool update(const nevo::Recording& recording);
    // Called once the panel has an application and an id, and when either changes.
    virtual void reload() {}

private:
    void follow();
    void ownAppChanged();

    ViewerAppLink* ownApp_ = nullptr;
    QPointer<ViewerModel> viewer_;
    QUuid recordingId_;
    std::optional<nevo::Uuid> followed_;
    QList<QMetaObject::Connection> connections_;
};
