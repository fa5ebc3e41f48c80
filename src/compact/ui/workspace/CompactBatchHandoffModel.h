#pragma once

// The Batch Handoff wizard of the compact layout (the Workspace tab's batch pages): its own session
// (BatchHandoffSession in exportpanels/ui, the core the wide page is made over too) with the same
// steps' parts, and what only the compact wizard
// shows: its page of six (recordings, windows, source, channels, contents, confirm) with the bar's
// note and Continue, the new-job wizard opened from the job list, the list of running and finished
// jobs (newest first) and the page of one job with its one action. GUI thread only.
//
// QML sets `workspace` (the window, whose context gives the application); tests and tools hand
// the application in with setApplication.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <cstdint>
#include <memory>

#include "exportpanels/ui/BatchHandoffSession.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"

// A running job of the compact job list.
struct BatchRunningJobRow {
    QString id;  // upper-case job id
    QString title, windowSummary, progressText;
    double progress = 0;  // 0 ... 1
    bool canCancel = false;
    QVariantList recordings;  // {name, state}
    bool operator==(const BatchRunningJobRow&) const = default;
};
// A finished job of the compact job list.
struct BatchFinishedJobRow {
    QString id;  // upper-case job id
    QString title, summary, identifier;
    bool operator==(const BatchFinishedJobRow&) const = default;
};

class CompactBatchHandoffModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool isEvaluating READ isEvaluating NOTIFY changed)
    // The steps' parts, the session's (shared with the wide page's form of the wizard).
    Q_PROPERTY(BatchOutputPart* output READ output CONSTANT)
    Q_PROPERTY(BatchRecordingsPart* recordings READ recordings CONSTANT)
    Q_PROPERTY(BatchWindowsPart* windows READ windows CONSTANT)
    Q_PROPERTY(BatchManualWindowsPart* manual READ manual CONSTANT)
    Q_PROPERTY(BatchSourcesPart* sources READ sources CONSTANT)
    Q_PROPERTY(BatchCheckPart* check READ check CONSTANT)
    // The wizard's page: 0 recordings, 1 windows, 2 source, 3 channels, 4 contents, 5 confirm.
    Q_PROPERTY(int phoneStep READ phoneStep NOTIFY changed)
    Q_PROPERTY(QString phoneSubtitle READ phoneSubtitle NOTIFY changed)
    Q_PROPERTY(QString phoneBarNote READ phoneBarNote NOTIFY changed)
    Q_PROPERTY(bool phoneCanContinue READ phoneCanContinue NOTIFY changed)
    // The new-job wizard is open (over the job list).
    Q_PROPERTY(bool phoneNewJob READ phoneNewJob NOTIFY changed)
    // The job list, newest first: running jobs (roles id, title, windowSummary, progress,
    // progressText, canCancel, recordings: [{name, state}]) and finished ones (roles id, title,
    // summary, identifier), each keyed by job id.
    Q_PROPERTY(RecordListModel* phoneRunningJobs READ phoneRunningJobs CONSTANT)
    Q_PROPERTY(RecordListModel* phoneFinishedJobs READ phoneFinishedJobs CONSTANT)
    // The page of the job openPhoneJob opened: {found, subtitle, recordings: [{id, name, value}],
    // failure, action: {kind, title, identifier, enabled} or undefined}; undefined while none is.
    Q_PROPERTY(QVariant phoneJobPage READ phoneJobPage NOTIFY changed)

public:
    explicit CompactBatchHandoffModel(QObject* parent = nullptr);
    ~CompactBatchHandoffModel() override;

    // Outside a window (tests, tools): the batch model, the export view (may be null), the executor.
    void setApplication(std::shared_ptr<nevo::exportpanels::batch::BatchHandoffModel> model,
                        std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
                        std::shared_ptr<nevo::Executor> executor);
    WorkspaceWindowModel* workspace() const { return session_->workspace(); }
    void setWorkspace(WorkspaceWindowModel* workspace);

    BatchHandoffSession& session() const { return *session_; }
    bool ready() const { return session_->ready(); }
    bool isEvaluating() const { return session_->isEvaluating(); }
    BatchOutputPart* output() const { return session_->output(); }
    BatchRecordingsPart* recordings() const { return session_->recordings(); }
    BatchWindowsPart* windows() const { return session_->windows(); }
    BatchManualWindowsPart* manual() const { return session_->manual(); }
    BatchSourcesPart* sources() const { return session_->sources(); }
    BatchCheckPart* check() const { return session_->check(); }

    int phoneStep() const;
    QString phoneSubtitle() const;
    QString phoneBarNote() const;
    bool phoneCanContinue() const;
    bool phoneNewJob() const;
    RecordListModel* phoneRunningJobs() const { return runningJobs_; }
    RecordListModel* phoneFinishedJobs() const { return finishedJobs_; }
    const std::vector<BatchRunningJobRow>& runningJobRows() const { return runningJobs_->rows(); }
    const std::vector<BatchFinishedJobRow>& finishedJobRows() const { return finishedJobs_->rows(); }
    QVariant phoneJobPage() const;

    Q_INVOKABLE void openPhoneNewJob();
    Q_INVOKABLE void phoneBack();
    Q_INVOKABLE void phoneNext();
    Q_INVOKABLE void phoneGenerate();
    Q_INVOKABLE void cancelPhoneJob(const QString& id);
    Q_INVOKABLE void openPhoneJob(const QString& id);  // "" goes back to the list
    Q_INVOKABLE void runPhoneJobAction();
    // The page leaves: the draft is saved.
    Q_INVOKABLE void saveOnLeaving();

signals:
    void inputsChanged();
    void changed();

private:
    void sessionChanged();

    BatchHandoffSession* session_;
    RecordList<BatchRunningJobRow>* runningJobs_;
    RecordList<BatchFinishedJobRow>* finishedJobs_;
    PropertyNotices notices_{this, {&CompactBatchHandoffModel::changed}};
};
