#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "app/ui/AppModelObject.h"

// The naming panel of the pending draft: what the user types (name, note, subject) and every
// text and state the panel shows, from the application model's draft, batch, library and
// subjects. Saving, skipping and cancelling go to the model; a new draft starts afresh.
class NameRecordingPanelModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(AppModelObject* appModel READ appModel WRITE setAppModel NOTIFY appModelChanged)
    Q_PROPERTY(QString draftId READ draftId NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    Q_PROPERTY(QString patientId READ patientId WRITE setPatientId NOTIFY changed)
    Q_PROPERTY(QString subjectText READ subjectText NOTIFY changed)
    // [{id, name}] in library order.
    Q_PROPERTY(QVariantList subjects READ subjects NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool showsNameWarning READ showsNameWarning NOTIFY changed)
    Q_PROPERTY(bool showsNoteWarning READ showsNoteWarning NOTIFY changed)
    // More files wait after this one: the footer offers Skip and Save & Next.
    Q_PROPERTY(bool hasQueue READ hasQueue NOTIFY changed)
    // [{label, value, isLast}]
    Q_PROPERTY(QVariantList facts READ facts NOTIFY changed)
    Q_PROPERTY(QString skippedRecordsNote READ skippedRecordsNote NOTIFY changed)

public:
    explicit NameRecordingPanelModel(QObject* parent = nullptr);

    AppModelObject* appModel() const { return appModel_; }
    void setAppModel(AppModelObject* model);
    QString draftId() const { return draftId_; }
    QString title() const;
    QString name() const { return name_; }
    void setName(const QString& name);
    QString note() const { return note_; }
    void setNote(const QString& note);
    QString patientId() const { return patientId_; }
    void setPatientId(const QString& id);
    QString subjectText() const;
    QVariantList subjects() const;
    bool canSave() const;
    bool showsNameWarning() const;
    bool showsNoteWarning() const;
    bool hasQueue() const;
    QVariantList facts() const;
    QString skippedRecordsNote() const;

    // The panel came on screen: the batch's default name when none is typed.
    Q_INVOKABLE void appeared();
    // The three save buttons; nothing happens while the name is blank.
    Q_INVOKABLE bool save(bool openAfterSave);
    Q_INVOKABLE void skipFile();
    Q_INVOKABLE void cancelAll();
    Q_INVOKABLE void newSubject();

signals:
    void appModelChanged();
    void changed();

private:
    void modelChanged();

    QPointer<AppModelObject> appModel_;
    QString draftId_;
    QString name_;
    QString note_;
    QString patientId_;
};
