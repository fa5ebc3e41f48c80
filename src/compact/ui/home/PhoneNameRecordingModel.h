#pragma once

// The compact naming sheet of the pending draft as QML sees it: the subtitle within a batch, the
// Skip menu and the bottom bar's buttons while files wait, the file line, the name (offered once
// from the file's name) and note with the identifying-name warning, the subject menu and the
// staged copy's facts. A new draft is a fresh sheet. Made by the compact window model over the
// application's intake view and its compact Home view (the imported file's name); GUI thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <memory>
#include <optional>

#include "base/Subscription.h"
#include "compact/home/PhoneHomeAppModel.h"
#include "compact/home/PhoneNameRecording.h"
#include "kit/ui/FactList.h"
#include "library/IntakeAppModel.h"

struct PhoneSubjectChoice {
    QString id;
    QString name;
    bool isChosen = false;
    bool operator==(const PhoneSubjectChoice&) const = default;
};

class PhoneNameRecordingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY changed)
    Q_PROPERTY(QString draftId READ draftId NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // Files wait behind this one: the Skip menu and "Save & Next".
    Q_PROPERTY(bool hasQueue READ hasQueue NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    Q_PROPERTY(bool showsNameWarning READ showsNameWarning NOTIFY changed)
    Q_PROPERTY(QString nameWarning READ nameWarning CONSTANT)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // The chosen subject's name; empty shows the placeholder "None".
    Q_PROPERTY(QString subjectName READ subjectName NOTIFY changed)
    // Roles `id`, `name`, `isChosen`: the subjects in library order.
    Q_PROPERTY(RecordListModel* subjects READ subjects CONSTANT)
    Q_PROPERTY(bool hasSubject READ hasSubject NOTIFY changed)
    // Roles `label`, `value`, `isLast`.
    Q_PROPERTY(RecordListModel* facts READ facts CONSTANT)
    Q_PROPERTY(QString skippedRecordsNote READ skippedRecordsNote NOTIFY changed)

public:
    PhoneNameRecordingModel(std::shared_ptr<nevo::library::IntakeAppModel> intake,
                            std::shared_ptr<nevo::compact::PhoneHomeAppModel> home,
                            QObject* parent = nullptr);

    bool hasDraft() const { return sheet_.has_value(); }
    QString draftId() const;
    QString title() const;
    QString subtitle() const;
    bool hasQueue() const;
    QString fileName() const;
    QString name() const;
    void setName(const QString& name);
    QString note() const;
    void setNote(const QString& note);
    bool showsNameWarning() const;
    QString nameWarning() const;
    bool canSave() const;
    QString subjectName() const;
    bool hasSubject() const;
    RecordList<PhoneSubjectChoice>* subjects() const { return subjects_; }
    RecordList<FactRow>* facts() const { return facts_; }
    QString skippedRecordsNote() const;

    // The sheet appeared: the default name, once.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void chooseSubject(const QString& id);
    Q_INVOKABLE void newSubject();
    // "Save Only", "Save & Open", "Save & Next"; nothing while the name is blank.
    Q_INVOKABLE void save(bool open);
    Q_INVOKABLE void skipFile();
    Q_INVOKABLE void cancelAll();

signals:
    void changed();

private:
    void refresh();

    std::shared_ptr<nevo::library::IntakeAppModel> intake_;
    std::shared_ptr<nevo::compact::PhoneHomeAppModel> home_;
    nevo::Subscription intakeSubscription_;
    nevo::Subscription homeSubscription_;
    std::optional<nevo::compact::naming::Sheet> sheet_;
    RecordList<PhoneSubjectChoice>* subjects_;
    RecordList<FactRow>* facts_;
};
