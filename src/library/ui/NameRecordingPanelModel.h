#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "base/Subscription.h"
#include "kit/ui/FactList.h"
#include "library/IntakeAppModel.h"

// A subject a menu offers.
struct SubjectChoice {
    QUuid id;
    QString name;
    bool operator==(const SubjectChoice&) const = default;
};

// The naming panel of the pending draft: what the user types (name, note, subject) and every
// text and state the panel shows, from the application model's draft, batch, library and
// subjects. Saving, skipping and cancelling go to the model; a new draft starts afresh. Made by
// the window model (`makeNamingPanel`) over the application model's intake view.
class NameRecordingPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window model makes it (makeIntake, makeNamingPanel, makeCSVImportPanel)")
    Q_PROPERTY(QUuid draftId READ draftId NOTIFY changed)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    // The chosen subject; null for none.
    Q_PROPERTY(QUuid patientId READ patientId WRITE setPatientId NOTIFY changed)
    Q_PROPERTY(bool hasPatient READ hasPatient NOTIFY changed)
    Q_PROPERTY(QString subjectText READ subjectText NOTIFY changed)
    // The subjects in library order (roles `subjectId`, `name`).
    Q_PROPERTY(RecordListModel* subjects READ subjects CONSTANT)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool showsNameWarning READ showsNameWarning NOTIFY changed)
    Q_PROPERTY(bool showsNoteWarning READ showsNoteWarning NOTIFY changed)
    // More files wait after this one: the footer offers Skip and Save & Next.
    Q_PROPERTY(bool hasQueue READ hasQueue NOTIFY changed)
    // The staged file's facts (roles `label`, `value`, `isLast`).
    Q_PROPERTY(RecordListModel* facts READ facts CONSTANT)
    Q_PROPERTY(QString skippedRecordsNote READ skippedRecordsNote NOTIFY changed)

public:
    explicit NameRecordingPanelModel(std::shared_ptr<nevo::library::IntakeAppModel> app,
                                     QObject* parent = nullptr);

    QUuid draftId() const { return draftId_; }
    bool hasDraft() const { return !draftId_.isNull(); }
    QString title() const;
    QString name() const { return name_; }
    void setName(const QString& name);
    QString note() const { return note_; }
    void setNote(const QString& note);
    QUuid patientId() const { return patientId_; }
    void setPatientId(const QUuid& id);
    bool hasPatient() const { return !patientId_.isNull(); }
    QString subjectText() const;
    RecordList<SubjectChoice>* subjects() const { return subjects_; }
    bool canSave() const;
    bool showsNameWarning() const;
    bool showsNoteWarning() const;
    bool hasQueue() const;
    RecordList<FactRow>* facts() const { return facts_; }
    QString skippedRecordsNote() const;

    // The panel came on screen: the batch's default name when none is typed.
    Q_INVOKABLE void appeared();
    // The three save buttons; nothing happens while the name is blank.
    Q_INVOKABLE bool save(bool openAfterSave);
    Q_INVOKABLE void skipFile();
    Q_INVOKABLE void cancelAll();
    Q_INVOKABLE void newSubject();

signals:
    void changed();

private:
    void modelChanged();

    std::shared_ptr<nevo::library::IntakeAppModel> app_;
    nevo::Subscription appSubscription_;
    RecordList<SubjectChoice>* subjects_;
    RecordList<FactRow>* facts_;
    QUuid draftId_;
    QString name_;
    QString note_;
    QUuid patientId_;
};
