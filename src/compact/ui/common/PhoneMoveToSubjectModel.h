#pragma once

// The compact Move to Subject sheet as QML sees it, for one move request: the summary line, the
// choice rows (each subject in library order, then "No Subject", with whole-library counts and
// the tick of the effective choice), Move's enabling, the "New Subject" prompt and the move.
// Made by the Home tab or the recording page for its request; GUI thread only.

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <memory>

#include "base/Subscription.h"
#include "compact/home/PhoneMoveToSubject.h"
#include "kit/ui/RecordList.h"

struct PhoneMoveRow {
    QString pick;  // the subject's id text, empty for "No Subject"
    QString name;
    int count = 0;
    bool isSelected = false;
    QString identifier;
    bool operator==(const PhoneMoveRow&) const = default;
};

class PhoneMoveToSubjectModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool canMove READ canMove NOTIFY changed)
    // Roles `pick`, `name`, `count`, `isSelected`, `identifier`.
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool hasPrompt READ hasPrompt NOTIFY changed)
    Q_PROPERTY(QString promptId READ promptId NOTIFY changed)

public:
    PhoneMoveToSubjectModel(std::shared_ptr<nevo::compact::PhoneHomeAppModel> app,
                            nevo::compact::PhoneMoveRequest request, QObject* parent = nullptr);

    QString summary() const;
    bool canMove() const { return sheet_.canMove(); }
    RecordList<PhoneMoveRow>* rows() const { return rows_; }
    bool hasPrompt() const { return !promptId_.isEmpty(); }
    QString promptId() const { return promptId_; }

    // A row's pick ("" for "No Subject").
    Q_INVOKABLE void choose(const QString& pick);
    // "New Subject…": the prompt shows; its Create gives the typed name.
    Q_INVOKABLE void requestNewSubject();
    Q_INVOKABLE void createSubject(const QString& name);
    Q_INVOKABLE void closePrompt();
    Q_INVOKABLE void move();

signals:
    void changed();

private:
    void refresh();

    std::shared_ptr<nevo::compact::PhoneHomeAppModel> app_;
    nevo::compact::PhoneMoveToSubject sheet_;
    nevo::Subscription subscription_;
    RecordList<PhoneMoveRow>* rows_;
    QString promptId_;
};
