#include "viewer/ui/RecordingPanelBase.h"

#include "app/ui/AppModelObject.h"
#include "model/recording/Recording.h"

RecordingPanelBase::RecordingPanelBase(QObject* parent) : QObject(parent) {}

QObject* RecordingPanelBase::appModel() const {
    return app_;
}

void RecordingPanelBase::setAppModel(QObject* model) {
    auto* app = qobject_cast<AppModelObject*>(model);
    if (app == app_) return;
    if (app_) disconnect(app_, nullptr, this, nullptr);
    app_ = app;
    if (app_) connect(app_, &AppModelObject::recordingsChanged, this, &RecordingPanelBase::recordingChanged);
    emit appModelChanged();
    reload();
    emit recordingChanged();
}

void RecordingPanelBase::setRecordingId(const QString& id) {
    if (id == recordingId_) return;
    recordingId_ = id;
    emit recordingIdChanged();
    reload();
    emit recordingChanged();
}

QString RecordingPanelBase::displayName() const {
    const nevo::Recording* r = current();
    return r ? QString::fromStdString(r->displayName) : QString();
}

const nevo::Recording* RecordingPanelBase::current() const {
    if (!app_) return nullptr;
    const auto id = nevo::Uuid::parse(recordingId_.toStdString());
    if (!id) return nullptr;
    for (const auto& r : app_->model().recordings()) {
        if (r.id == *id) return &r;
    }
    return nullptr;
}

bool RecordingPanelBase::update(const nevo::Recording& recording) {
    if (!app_) return false;
    return app_->model().updateRecording(recording);
}
