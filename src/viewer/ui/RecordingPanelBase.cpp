/*
 * Resolves which recording and application a panel works on and announces changes of either. With
 * a viewer set, both come from the viewer; otherwise they come from the panel's own link and
 * stored id. A change of id is announced in a fixed order: recordingIdChanged, then reload(), then
 * recordingChanged, so a subclass has rebuilt its state before listeners of the last signal read
 * it.
 */
#include "viewer/ui/RecordingPanelBase.h"

#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerModel.h"

RecordingPanelBase::RecordingPanelBase(QObject* parent) : QObject(parent), ownApp_(new ViewerAppLink(this)) {
    connect(ownApp_, &ViewerAppLink::recordingsChanged, this, &RecordingPanelBase::recordingChanged);
    connect(ownApp_, &ViewerAppLink::applicationChanged, this, &RecordingPanelBase::ownAppChanged);
}

RecordingPanelBase::~RecordingPanelBase() = default;

ViewerModel* RecordingPanelBase::viewer() const {
    return viewer_;
}

// viewer_ is a QPointer, so after the viewer is destroyed this falls back to the panel's own link.
ViewerAppLink& RecordingPanelBase::app() const {
    return viewer_ ? viewer_->app() : *ownApp_;
}

void RecordingPanelBase::setViewer(ViewerModel* viewer) {
    if (viewer == viewer_) return;
    // Both connections of the previous viewer go, or its changes would still reach this panel.
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    viewer_ = viewer;
    if (viewer_) {
        // The screen's recording: a new one is another panel state, a new library a new copy.
        connections_.append(
            connect(viewer_, &ViewerModel::recordingChanged, this, &RecordingPanelBase::follow));
        connections_.append(connect(&viewer_->app(), &ViewerAppLink::recordingsChanged, this,
                                    &RecordingPanelBase::recordingChanged));
    }
    // Recorded before any signal, so that follow() ignores a later notice carrying the same id.
    followed_ = recordingUuid();
    emit viewerChanged();
    emit recordingIdChanged();
    reload();
    emit recordingChanged();
}

void RecordingPanelBase::follow() {
    const auto id = recordingUuid();
    // A notice without a change of id stops here, so reload() does not replace the state a
    // subclass holds for this recording.
    if (id == followed_) return;
    followed_ = id;
    emit recordingIdChanged();
    reload();
    emit recordingChanged();
}

WorkspaceWindowModel* RecordingPanelBase::workspace() const {
    return ownApp_->workspace();
}

void RecordingPanelBase::setWorkspace(WorkspaceWindowModel* workspace) {
    if (ownApp_->setWorkspace(workspace)) emit workspaceChanged();
}

void RecordingPanelBase::setApplication(std::shared_ptr<nevo::ViewerAppModel> app) {
    ownApp_->setApplication(std::move(app));
}

void RecordingPanelBase::ownAppChanged() {
    if (viewer_) return;
    reload();
    emit recordingChanged();
}

QUuid RecordingPanelBase::recordingId() const {
    return viewer_ ? viewer_->recordingId() : recordingId_;
}

void RecordingPanelBase::setRecordingId(const QUuid& id) {
    if (id == recordingId_) return;
    recordingId_ = id;
    // The id is kept but stays silent, because recordingId() reports the viewer's id; it takes
    // effect once the viewer is cleared.
    if (viewer_) return;
    emit recordingIdChanged();
    reload();
    emit recordingChanged();
}

std::optional<nevo::Uuid> RecordingPanelBase::recordingUuid() const {
    return viewer_ ? viewer_->recordingUuid() : nevo::qt::uuid(recordingId_);
}

QString RecordingPanelBase::displayName() const {
    const nevo::Recording* r = current();
    return r ? nevo::qt::text(r->displayName) : QString();
}

const nevo::Recording* RecordingPanelBase::current() const {
    return app().recording(recordingUuid());
}

bool RecordingPanelBase::update(const nevo::Recording& recording) {
    return app().updateRecording(recording);
}

#include "moc_RecordingPanelBase.cpp"
