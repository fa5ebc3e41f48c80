#pragma once

// The Batch Handoff wizard of the compact layout (the Workspace tab's batch pages): its own session
// (BatchHandoffSession in exportpanels/ui, the core the wide page is made over too) with the same
// steps' parts, and what only the compact wizard
// shows: its page of six (recordings, windows, source, channels, contents, confirm) with the bar's
// note and Continue, the new-job wizard opened from the job list, the list of running and finished
// jobs (newest first) and the page of one job with its one action. GUI thread only.
//
// QML sets `workspace` (the window, whose context gives the application), or the compact window
// makes it (CompactWindowModel.makeBatchHandoff); tests and tools hand the application in with
// setApplication. The step rows below are made again after every change of the session, each
// list updated in place by its key (the recording id).

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QStringList>
#include <QUuid>
#include <QtQml/qqml.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "compact/sheets/PhoneExportShares.h"
#include "exportpanels/ui/BatchHandoffSession.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"

// A running job of the compact job list.
struct BatchRunningJobRow {
    QString id;  // upper-case job id
    QString title, windowSummary, progressText;
    double progress = 0;  // 0 ... 1
    bool canCancel = false;
    QVariantList recordings;  // {name, state, tone}: tone "failed", "done", "running" or "waiting"
    bool operator==(const BatchRunningJobRow&) const = default;
};
// A finished job of the compact job list.
struct BatchFinishedJobRow {
    QString id;  // upper-case job id
    QString title, summary, identifier;
    bool operator==(const BatchFinishedJobRow&) const = default;
};

// A recording of the recordings step: its check line.
struct PhoneBatchRecordingRow {
    QString id;  // upper-case recording id, the row's key
    QUuid recording;
    QString title, value, identifier;
    bool isOn = false;
    bool operator==(const PhoneBatchRecordingRow&) const = default;
};
// A recording's own range (the "Per Recording" windows), its boxes by position.
struct PhoneBatchRangeRow {
    QString id;  // the key
    QUuid recording;
    QString name, startText, endText, startIdentifier, endIdentifier;
    bool operator==(const PhoneBatchRangeRow&) const = default;
};
// A recording's saved windows ("Saved Windows"), or its run menu (the source step).
struct PhoneBatchValueRow {
    QString id;  // the key
    QUuid recording;
    QString name, value;
    bool enabled = true;
    QVariantList choices;  // the run menu: {id, name, isOn}
    bool operator==(const PhoneBatchValueRow&) const = default;
};
// A recording's channel chips (channels chosen for each).
struct PhoneBatchChannelRow {
    QString id;  // the key
    QUuid recording;
    QString name, note;
    QVariantList chips;  // {index, label, isSelected, isBad}
    bool operator==(const PhoneBatchChannelRow&) const = default;
};

class CompactBatchHandoffModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY stepChanged)
    Q_PROPERTY(bool isEvaluating READ isEvaluating NOTIFY stepChanged)
    // The steps' parts, the session's (shared with the wide page's form of the wizard).
    Q_PROPERTY(BatchOutputPart* output READ output CONSTANT)
    Q_PROPERTY(BatchRecordingsPart* recordings READ recordings CONSTANT)
    Q_PROPERTY(BatchWindowsPart* windows READ windows CONSTANT)
    Q_PROPERTY(BatchManualWindowsPart* manual READ manual CONSTANT)
    Q_PROPERTY(BatchSourcesPart* sources READ sources CONSTANT)
    Q_PROPERTY(BatchCheckPart* check READ check CONSTANT)
    // The wizard's page: 0 recordings, 1 windows, 2 source, 3 channels, 4 contents, 5 confirm.
    Q_PROPERTY(int phoneStep READ phoneStep NOTIFY stepChanged)
    Q_PROPERTY(QString phoneSubtitle READ phoneSubtitle NOTIFY stepChanged)
    Q_PROPERTY(QString phoneBarNote READ phoneBarNote NOTIFY stepChanged)
    Q_PROPERTY(bool phoneCanContinue READ phoneCanContinue NOTIFY stepChanged)
    // The new-job wizard is open (over the job list).
    Q_PROPERTY(bool phoneNewJob READ phoneNewJob NOTIFY stepChanged)
    // The job list, newest first: running jobs (roles id, title, windowSummary, progress,
    // progressText, canCancel, recordings: [{name, state}]) and finished ones (roles id, title,
    // summary, identifier), each keyed by job id.
    Q_PROPERTY(RecordListModel* phoneRunningJobs READ phoneRunningJobs CONSTANT)
    Q_PROPERTY(RecordListModel* phoneFinishedJobs READ phoneFinishedJobs CONSTANT)
    // The page of the job openPhoneJob opened: {found, subtitle, recordings: [{id, name, value}],
    // failure, action: {kind, title, identifier, enabled} or undefined}; undefined while none is.
    Q_PROPERTY(QVariant phoneJobPage READ phoneJobPage NOTIFY stepChanged)
    // The last share of the job page that failed; "" while none has.
    Q_PROPERTY(QString phoneJobProblem READ phoneJobProblem NOTIFY stepChanged)

    // The recordings step: the project menu and the two sections (the chosen project's
    // recordings, then the others); roles of the sections' lists id, recording, title, value,
    // identifier, isOn. Every list below has the recording's id as `recording` too.
    Q_PROPERTY(QString phoneProjectLabel READ phoneProjectLabel NOTIFY projectStepChanged)
    Q_PROPERTY(bool phoneNoProject READ phoneNoProject NOTIFY projectStepChanged)
    // {id, name, subtitle, isOn}
    Q_PROPERTY(QVariantList phoneProjectChoices READ phoneProjectChoices NOTIFY projectStepChanged)
    Q_PROPERTY(QString phoneProjectSection READ phoneProjectSection NOTIFY projectStepChanged)
    Q_PROPERTY(QString phoneOtherSection READ phoneOtherSection NOTIFY projectStepChanged)
    Q_PROPERTY(RecordListModel* phoneProjectRecordings READ phoneProjectRecordings CONSTANT)
    Q_PROPERTY(RecordListModel* phoneOtherRecordings READ phoneOtherRecordings CONSTANT)
    // The windows step: the four tiles {value, title, line, isEnabled, identifier}, the boxes'
    // texts, the per-recording ranges (roles id, name, startText, endText, startIdentifier,
    // endIdentifier) and the saved-window counts (roles id, name, value).
    Q_PROPERTY(QVariantList phoneWindowTiles READ phoneWindowTiles NOTIFY windowStepChanged)
    Q_PROPERTY(bool phoneWindowModeOffered READ phoneWindowModeOffered NOTIFY windowStepChanged)
    Q_PROPERTY(QString phoneFixedStartText READ phoneFixedStartText NOTIFY windowStepChanged)
    Q_PROPERTY(QString phoneFixedEndText READ phoneFixedEndText NOTIFY windowStepChanged)
    Q_PROPERTY(QString phoneSegmentText READ phoneSegmentText NOTIFY windowStepChanged)
    Q_PROPERTY(RecordListModel* phoneRangeRows READ phoneRangeRows CONSTANT)
    Q_PROPERTY(RecordListModel* phoneSavedRows READ phoneSavedRows CONSTANT)
    // The choice rows of the source, channels and contents steps: {value, title, line, identifier,
    // isOn}, value the mode's raw text.
    Q_PROPERTY(QVariantList phoneSourceChoices READ phoneSourceChoices NOTIFY sourceStepChanged)
    Q_PROPERTY(QVariantList phoneChannelChoices READ phoneChannelChoices NOTIFY sourceStepChanged)
    Q_PROPERTY(QVariantList phoneOutputChoices READ phoneOutputChoices NOTIFY sourceStepChanged)
    // The run menus (roles id, name, value, enabled, choices) and the channels: the shared names
    // and the chips of each recording (roles id, name, note, chips).
    Q_PROPERTY(RecordListModel* phoneRunRows READ phoneRunRows CONSTANT)
    Q_PROPERTY(QStringList phoneCommonChannels READ phoneCommonChannels NOTIFY sourceStepChanged)
    Q_PROPERTY(RecordListModel* phoneChannelRows READ phoneChannelRows CONSTANT)
    // The confirm step: the job's rows {title, value} and the checks {icon, tone, text, value}
    // (tone "green", "amber", "red" or "grey"); its issues are check.issues.
    Q_PROPERTY(QVariantList phoneConfirmRows READ phoneConfirmRows NOTIFY confirmStepChanged)
    Q_PROPERTY(QVariantList phoneChecks READ phoneChecks NOTIFY confirmStepChanged)
    Q_PROPERTY(QString phoneGenerateTitle READ phoneGenerateTitle NOTIFY confirmStepChanged)
    Q_PROPERTY(bool phoneCanGenerate READ phoneCanGenerate NOTIFY confirmStepChanged)

public:
    explicit CompactBatchHandoffModel(QObject* parent = nullptr);
    ~CompactBatchHandoffModel() override;

    // Outside a window (tests, tools): the batch model, the export view (may be null), the executor.
    void setApplication(std::shared_ptr<nevo::exportpanels::batch::BatchHandoffModel> model,
                        std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
                        std::shared_ptr<nevo::Executor> executor);
    // The job page's Share: how a saved export becomes a verified copy to share.
    void setShareServices(nevo::compact::PhoneShareServices services) {
        shareServices_ = std::move(services);
    }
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
    QString phoneJobProblem() const { return jobProblem_; }

    QString phoneProjectLabel() const;
    bool phoneNoProject() const;
    QVariantList phoneProjectChoices() const;
    QString phoneProjectSection() const { return projectSection_; }
    QString phoneOtherSection() const { return otherSection_; }
    RecordListModel* phoneProjectRecordings() const { return projectRecordings_; }
    RecordListModel* phoneOtherRecordings() const { return otherRecordings_; }
    const std::vector<PhoneBatchRecordingRow>& projectRecordingRows() const {
        return projectRecordings_->rows();
    }
    const std::vector<PhoneBatchRecordingRow>& otherRecordingRows() const { return otherRecordings_->rows(); }
    QVariantList phoneWindowTiles() const;
    bool phoneWindowModeOffered() const;
    QString phoneFixedStartText() const;
    QString phoneFixedEndText() const;
    QString phoneSegmentText() const;
    RecordListModel* phoneRangeRows() const { return rangeRows_; }
    RecordListModel* phoneSavedRows() const { return savedRows_; }
    QVariantList phoneSourceChoices() const;
    QVariantList phoneChannelChoices() const;
    QVariantList phoneOutputChoices() const;
    RecordListModel* phoneRunRows() const { return runRows_; }
    const std::vector<PhoneBatchValueRow>& runRows() const { return runRows_->rows(); }
    QStringList phoneCommonChannels() const;
    RecordListModel* phoneChannelRows() const { return channelRows_; }
    const std::vector<PhoneBatchChannelRow>& channelRows() const { return channelRows_->rows(); }
    QVariantList phoneConfirmRows() const;
    QVariantList phoneChecks() const;
    QString phoneGenerateTitle() const;
    bool phoneCanGenerate() const;

    Q_INVOKABLE void openPhoneNewJob();
    // The wizard's close button: the sheet goes, nothing is saved.
    Q_INVOKABLE void closePhoneNewJob();
    Q_INVOKABLE void phoneBack();
    Q_INVOKABLE void phoneNext();
    Q_INVOKABLE void phoneGenerate();
    Q_INVOKABLE void cancelPhoneJob(const QString& id);
    Q_INVOKABLE void openPhoneJob(const QString& id);  // "" goes back to the list
    Q_INVOKABLE void runPhoneJobAction();
    // The page leaves: the draft is saved.
    Q_INVOKABLE void saveOnLeaving();

    // The steps' controls, each writing its field at once.
    Q_INVOKABLE void togglePhoneRecording(const QUuid& recording);
    // "All" of a section ("project" or "other"): ticks every recording of it, unticks none.
    Q_INVOKABLE void selectPhoneSection(const QString& section);
    // A time box's typed text ("90", "1:30"): read as a time and stored by its commit rule;
    // `box` is "fixedStart", "fixedEnd", "segment", "recordingStart" or "recordingEnd" (with the
    // recording's id). Text that is no time changes nothing.
    Q_INVOKABLE void commitPhoneTime(const QString& box, const QString& text, const QUuid& recording = {});
    Q_INVOKABLE void setPhoneOverlap(double percent);
    Q_INVOKABLE void togglePhoneChannel(const QUuid& recording, int index);
    // A run menu's choice: the run becomes the recording's (the menu cannot clear it).
    Q_INVOKABLE void choosePhoneRun(const QUuid& recording, const QString& runId);
    // The job page's Share: the saved export verified and copied, then phoneShareReady.
    Q_INVOKABLE void sharePhoneJob();
    // The share sheet closed: the copies' folders are removed.
    Q_INVOKABLE void phoneShareClosed(const QStringList& folders);

signals:
    void inputsChanged();
    // By section: the wizard's step and job page, then each step's own choices.
    void stepChanged();
    void projectStepChanged();
    void windowStepChanged();
    void sourceStepChanged();
    void confirmStepChanged();
    void phoneShareReady(const QVariantList& urls, const QStringList& folders);

private:
    void sessionChanged();
    void refreshSteps();

    BatchHandoffSession* session_;
    RecordList<BatchRunningJobRow>* runningJobs_;
    RecordList<BatchFinishedJobRow>* finishedJobs_;
    RecordList<PhoneBatchRecordingRow>* projectRecordings_;
    RecordList<PhoneBatchRecordingRow>* otherRecordings_;
    RecordList<PhoneBatchRangeRow>* rangeRows_;
    RecordList<PhoneBatchValueRow>* savedRows_;
    RecordList<PhoneBatchValueRow>* runRows_;
    RecordList<PhoneBatchChannelRow>* channelRows_;
    QString projectSection_, otherSection_;
    QString jobProblem_;
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports_;
    std::optional<nevo::compact::PhoneShareServices> shareServices_;
    std::shared_ptr<nevo::compact::PhoneRecordShares> share_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    PropertyNotices notices_{
        this,
        {&CompactBatchHandoffModel::stepChanged, &CompactBatchHandoffModel::projectStepChanged,
         &CompactBatchHandoffModel::windowStepChanged, &CompactBatchHandoffModel::sourceStepChanged,
         &CompactBatchHandoffModel::confirmStepChanged}};
};
