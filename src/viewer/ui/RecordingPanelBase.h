#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class AppModelObject;
namespace nevo {
struct Recording;
}

// The common part of a panel that edits one stored recording: the application model, the
// recording's id, and the model's current copy of that recording (read anew at every use, so a
// save always starts from the latest stored state).
//
// GUI thread only.
class RecordingPanelBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* appModel READ appModel WRITE setAppModel NOTIFY appModelChanged)
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY recordingIdChanged)
    Q_PROPERTY(bool found READ found NOTIFY recordingChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY recordingChanged)

public:
    explicit RecordingPanelBase(QObject* parent = nullptr);

    QObject* appModel() const;
    void setAppModel(QObject* model);
    QString recordingId() const { return recordingId_; }
    void setRecordingId(const QString& id);
    bool found() const { return current() != nullptr; }
    QString displayName() const;

signals:
    void appModelChanged();
    void recordingIdChanged();
    // The model published a new library, or the panel was pointed at another recording.
    void recordingChanged();
    // The panel asks its host to close it (after a successful save, Cancel, Done).
    void closeRequested();

protected:
    const nevo::Recording* current() const;
    // Writes through the model's updateRecording; false (and the model's error text) on failure.
    bool update(const nevo::Recording& recording);
    // Called once the panel has an app model and an id, and when either changes.
    virtual void reload() {}

    QPointer<AppModelObject> app_;
    QString recordingId_;
};
