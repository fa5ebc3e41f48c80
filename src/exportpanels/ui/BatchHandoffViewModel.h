#pragma once

// The Batch Handoff wizard as QML sees it, for the wide and the compact layout alike: the state
// (one BatchHandoffState), the steps and their rows, each step's choices, Check Before Export, the
// footer, and the panel of the job in view with its lazy child list. The plan and the preflight
// are evaluated once per revision of the state or the model, on the executor's background side
// over a copy of what they read; a newer revision started meanwhile makes the older result stale,
// and an action that needs the evaluation of the current revision (Continue, a jump forward,
// Generate, adding a manual window, the save on leaving) computes it on the spot when the
// background has not delivered it yet. Lists are keyed by stable ids (recording id, window id),
// never by the plan's fresh definition ids. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/BackgroundTask.h"
#include "exportpanels/batch/BatchHandoffWizard.h"
#include "kit/ui/RecordList.h"
#include "model/research/LocalExportRecord.h"

class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
namespace nevo {
class Executor;
}  // namespace nevo
namespace nevo::exportpanels {
class ExportPanelAppModel;
class SavedExportReveal;
}  // namespace nevo::exportpanels

struct BatchLibraryRow {
    QString id;  // upper-case recording id
    QString label, detail, identifier;
    bool isOn = false, isLast = false;
    bool operator==(const BatchLibraryRow&) const = default;
};
struct BatchIssueRow {
    QString key, message;
    bool isBlocking = false;
    bool operator==(const BatchIssueRow&) const = default;
};
struct BatchManualRow {
    QString key;  // the window id
    QString label, detail;
    bool isFirst = false, isLast = false;
    bool operator==(const BatchManualRow&) const = default;
};
struct BatchChildRow {
    QString key;  // recording id | window id
    QString title, status, statusIdentifier, range, path, checksum;
    QStringList warnings;
    bool isLast = false;
    bool operator==(const BatchChildRow&) const = default;
};

class BatchHandoffViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool isEvaluating READ isEvaluating NOTIFY changed)
    // The frame.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString footerNote READ footerNote NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY changed)
    Q_PROPERTY(QString stepCounter READ stepCounter NOTIFY changed)
    Q_PROPERTY(QString stepIndicatorLabel READ stepIndicatorLabel NOTIFY changed)
    // {number, title, summary, current, enabled, done, accessibilityLabel, accessibilityValue, identifier}
    Q_PROPERTY(QVariantList stepRows READ stepRows NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY changed)
    Q_PROPERTY(QString generateTitle READ generateTitle NOTIFY changed)
    Q_PROPERTY(bool generateEnabled READ generateEnabled NOTIFY changed)
    Q_PROPERTY(QString generateSymbol READ generateSymbol NOTIFY changed)
    Q_PROPERTY(QString generateIdentifier READ generateIdentifier NOTIFY changed)
    // Step 1.
    Q_PROPERTY(QString outputMode READ outputMode NOTIFY changed)
    // Step 2.
    Q_PROPERTY(QString recordingMode READ recordingMode NOTIFY changed)
    Q_PROPERTY(QString projectTitle READ projectTitle NOTIFY changed)
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY changed)  // {id, name, isOn}
    Q_PROPERTY(RecordListModel* libraryRows READ libraryRows CONSTANT)
    Q_PROPERTY(QString libraryTrailing READ libraryTrailing NOTIFY changed)
    Q_PROPERTY(int selectedRecordingCount READ selectedRecordingCount NOTIFY changed)
    Q_PROPERTY(QStringList selectedCaptions READ selectedCaptions NOTIFY changed)
    // Step 3.
    Q_PROPERTY(QString windowMode READ windowMode NOTIFY changed)
    Q_PROPERTY(QString windowModeTitle READ windowModeTitle NOTIFY changed)
    Q_PROPERTY(double fixedStart READ fixedStart NOTIFY changed)
    Q_PROPERTY(double fixedEnd READ fixedEnd NOTIFY changed)
    // {id, label, summary, start, end, identifier}
    Q_PROPERTY(QVariantList rangeRows READ rangeRows NOTIFY changed)
    Q_PROPERTY(double segmentLength READ segmentLength NOTIFY changed)
    Q_PROPERTY(double overlapPercent READ overlapPercent NOTIFY changed)
    Q_PROPERTY(bool skipExcludedWindows READ skipExcludedWindows NOTIFY changed)
    Q_PROPERTY(int plannedWindowCount READ plannedWindowCount NOTIFY changed)
    Q_PROPERTY(QString tailNote READ tailNote NOTIFY changed)
    Q_PROPERTY(QString planTooLargeNote READ planTooLargeNote NOTIFY changed)
    Q_PROPERTY(
        QVariantList savedWindowRows READ savedWindowRows NOTIFY changed)  // {text, hasWindows, isLast}
    Q_PROPERTY(QString manualRecordingLabel READ manualRecordingLabel NOTIFY changed)
    Q_PROPERTY(QVariantList manualRecordingChoices READ manualRecordingChoices NOTIFY changed)  // {id, name}
    Q_PROPERTY(QString manualLabel READ manualLabel NOTIFY changed)
    Q_PROPERTY(double manualStart READ manualStart NOTIFY changed)
    Q_PROPERTY(double manualEnd READ manualEnd NOTIFY changed)
    Q_PROPERTY(bool canAddManualWindow READ canAddManualWindow NOTIFY changed)
    Q_PROPERTY(RecordListModel* manualWindows READ manualWindows CONSTANT)
    // Step 4.
    Q_PROPERTY(QString sourceMode READ sourceMode NOTIFY changed)
    // {recordingId, label, value, identifier, isLast, choices: [{id, name}]}
    Q_PROPERTY(QVariantList runRows READ runRows NOTIFY changed)
    Q_PROPERTY(QString channelMode READ channelMode NOTIFY changed)
    Q_PROPERTY(QString commonChannelsText READ commonChannelsText NOTIFY changed)
    Q_PROPERTY(QStringList unitNotes READ unitNotes NOTIFY changed)
    // {recordingId, title, summary, identifier, chips: [{index, label, detail, isOn, identifier}]}
    Q_PROPERTY(QVariantList channelCards READ channelCards NOTIFY changed)
    // Step 5.
    Q_PROPERTY(bool includePSD READ includePSD NOTIFY changed)
    // Step 6.
    Q_PROPERTY(QVariantList checkFacts READ checkFacts NOTIFY changed)  // {label, value}
    Q_PROPERTY(RecordListModel* issues READ issues CONSTANT)
    Q_PROPERTY(QString generatingLine READ generatingLine NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    Q_PROPERTY(QVariantList resultCounts READ resultCounts NOTIFY changed)  // {label, value}
    Q_PROPERTY(bool hasResultProjects READ hasResultProjects NOTIFY changed)
    Q_PROPERTY(QString resultProjectLabel READ resultProjectLabel NOTIFY changed)
    Q_PROPERTY(
        QVariantList resultProjectChoices READ resultProjectChoices NOTIFY changed)  // {id, name, isOn}
    Q_PROPERTY(bool canAddToProject READ canAddToProject NOTIFY changed)
    Q_PROPERTY(QString revealProblem READ revealProblem NOTIFY changed)
    // The job panel.
    Q_PROPERTY(bool hasJob READ hasJob NOTIFY changed)
    Q_PROPERTY(QString jobId READ jobId NOTIFY changed)
    Q_PROPERTY(QString jobStatusLine READ jobStatusLine NOTIFY changed)
    Q_PROPERTY(double jobProgress READ jobProgress NOTIFY changed)
    Q_PROPERTY(bool showsJobHistory READ showsJobHistory NOTIFY changed)
    Q_PROPERTY(QString jobHistoryLabel READ jobHistoryLabel NOTIFY changed)
    Q_PROPERTY(QVariantList jobHistory READ jobHistory NOTIFY changed)  // {id, text, isOn}
    // {kind: "cancel" | "retry" | "rebuild", title, identifier, enabled, quiet}; undefined for none
    Q_PROPERTY(QVariant jobAction READ jobAction NOTIFY changed)
    Q_PROPERTY(RecordListModel* childResults READ childResults CONSTANT)
    Q_PROPERTY(int childCount READ childCount NOTIFY changed)
    Q_PROPERTY(QString leavingNote READ leavingNote CONSTANT)
    // The compact wizard.
    Q_PROPERTY(int phoneStep READ phoneStep NOTIFY changed)
    Q_PROPERTY(QString phoneSubtitle READ phoneSubtitle NOTIFY changed)
    Q_PROPERTY(QString phoneBarNote READ phoneBarNote NOTIFY changed)
    Q_PROPERTY(bool phoneCanContinue READ phoneCanContinue NOTIFY changed)
    Q_PROPERTY(bool phoneNewJob READ phoneNewJob NOTIFY changed)
    // The compact job list, newest first: running jobs {id, title, windowSummary, progress,
    // progressText, canCancel, recordings: [{name, state}]} and finished ones {id, title, summary,
    // identifier}; the job page of `phoneOpenJobID` {found, subtitle, recordings: [{id, name,
    // value}], failure, action: {kind, title, identifier, enabled} or undefined}.
    Q_PROPERTY(QVariantList phoneRunningJobs READ phoneRunningJobs NOTIFY changed)
    Q_PROPERTY(QVariantList phoneFinishedJobs READ phoneFinishedJobs NOTIFY changed)
    Q_PROPERTY(QVariant phoneJobPage READ phoneJobPage NOTIFY changed)

public:
    explicit BatchHandoffViewModel(QObject* parent = nullptr);
    ~BatchHandoffViewModel() override;

    // Outside a window (tests, tools): the batch model, the export view Show in Folder verifies
    // through (may be null), and the executor.
    void setApplication(std::shared_ptr<nevo::exportpanels::batch::BatchHandoffModel> model,
                        std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
                        std::shared_ptr<nevo::Executor> executor);

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);

    const nevo::exportpanels::batch::BatchHandoffState& state() const { return state_; }
    // Tests and tools: Show in Folder only reports the folder.
    void setOpensFolders(bool on) { opensFolders_ = on; }
    // How many plans (with their preflight) were evaluated.
    std::int64_t evaluations() const { return evaluations_; }

    bool ready() const { return model_ != nullptr; }
    bool isEvaluating() const { return evaluatedRevision_ != revision_; }
    QString subtitle() const;
    QString footerNote() const;
    int step() const { return static_cast<int>(state_.step); }
    QString stepTitle() const;
    QString stepCounter() const;
    QString stepIndicatorLabel() const;
    QVariantList stepRows() const;
    bool canContinue() const;
    bool isGenerating() const;
    QString generateTitle() const;
    bool generateEnabled() const;
    QString generateSymbol() const;
    QString generateIdentifier() const;
    QString outputMode() const;
    QString recordingMode() const;
    QString projectTitle() const;
    QVariantList projectChoices() const;
    RecordListModel* libraryRows() const { return libraryRows_; }
    QString libraryTrailing() const;
    int selectedRecordingCount() const { return static_cast<int>(evaluation().recordings.size()); }
    QStringList selectedCaptions() const;
    QString windowMode() const;
    QString windowModeTitle() const;
    double fixedStart() const { return state_.fixedStart; }
    double fixedEnd() const { return state_.fixedEnd; }
    QVariantList rangeRows() const;
    double segmentLength() const { return state_.segmentLength; }
    double overlapPercent() const { return state_.overlapPercent; }
    bool skipExcludedWindows() const { return state_.skipExcludedWindows; }
    int plannedWindowCount() const { return static_cast<int>(evaluation().plan.windows.size()); }
    QString tailNote() const;
    QString planTooLargeNote() const;
    QVariantList savedWindowRows() const;
    QString manualRecordingLabel() const;
    QVariantList manualRecordingChoices() const;
    QString manualLabel() const;
    double manualStart() const { return state_.manualStart; }
    double manualEnd() const { return state_.manualEnd; }
    bool canAddManualWindow() const;
    RecordListModel* manualWindows() const { return manualRows_; }
    QString sourceMode() const;
    QVariantList runRows() const;
    QString channelMode() const;
    QString commonChannelsText() const;
    QStringList unitNotes() const;
    QVariantList channelCards() const;
    bool includePSD() const { return state_.includePSD; }
    QVariantList checkFacts() const;
    RecordListModel* issues() const { return issueRows_; }
    QString generatingLine() const;
    QString statusText() const;
    bool hasResult() const { return resultRecord_.has_value(); }
    QVariantList resultCounts() const;
    bool hasResultProjects() const;
    QString resultProjectLabel() const;
    QVariantList resultProjectChoices() const;
    bool canAddToProject() const { return state_.resultProjectID.has_value(); }
    QString revealProblem() const { return revealProblem_; }
    bool hasJob() const;
    QString jobId() const;
    QString jobStatusLine() const;
    double jobProgress() const;
    bool showsJobHistory() const;
    QString jobHistoryLabel() const;
    QVariantList jobHistory() const;
    QVariant jobAction() const;
    RecordListModel* childResults() const { return childRows_; }
    int childCount() const;
    QString leavingNote() const;
    int phoneStep() const { return static_cast<int>(state_.phoneStep); }
    QString phoneSubtitle() const;
    QString phoneBarNote() const;
    bool phoneCanContinue() const;
    bool phoneNewJob() const { return state_.phoneNewJob; }
    QVariantList phoneRunningJobs() const;
    QVariantList phoneFinishedJobs() const;
    QVariant phoneJobPage() const;

    // The steps and the footer.
    Q_INVOKABLE void goToStep(int number);  // 1 to 6
    Q_INVOKABLE void back();
    Q_INVOKABLE void next();
    Q_INVOKABLE void generate();
    Q_INVOKABLE void cancelGeneration();
    // "threeColumns", "twoColumns" or "singleColumn" for the content width.
    Q_INVOKABLE QString arrangement(double width) const;
    // The page leaves: the draft is saved.
    Q_INVOKABLE void saveOnLeaving();
    // Step 1 and 5.
    Q_INVOKABLE void setOutputMode(const QString& raw);
    Q_INVOKABLE void setIncludePSD(bool on);
    // Step 2.
    Q_INVOKABLE void setRecordingMode(const QString& raw);
    Q_INVOKABLE void chooseProject(const QString& id);  // "" for none
    Q_INVOKABLE void setRecordingSelected(const QString& id, bool on);
    // Step 3.
    Q_INVOKABLE void setWindowMode(const QString& raw);
    Q_INVOKABLE void setFixedStart(double v);
    Q_INVOKABLE void setFixedEnd(double v);
    Q_INVOKABLE void setRecordingStart(const QString& id, double v);
    Q_INVOKABLE void setRecordingEnd(const QString& id, double v);
    Q_INVOKABLE void setSegmentLength(double v);
    Q_INVOKABLE void setOverlapPercent(double v);
    Q_INVOKABLE void setSkipExcludedWindows(bool on);
    Q_INVOKABLE void chooseManualRecording(const QString& id);  // "" for none
    Q_INVOKABLE void setManualLabel(const QString& text);
    Q_INVOKABLE void setManualStart(double v);
    Q_INVOKABLE void setManualEnd(double v);
    Q_INVOKABLE void addManualWindow();
    Q_INVOKABLE void moveManualWindowUp(int position);
    Q_INVOKABLE void moveManualWindowDown(int position);
    Q_INVOKABLE void deleteManualWindow(int position);
    // Step 4.
    Q_INVOKABLE void setSourceMode(const QString& raw);
    Q_INVOKABLE void chooseRun(const QUuid& recordingId, const QString& runId);  // "" for none
    Q_INVOKABLE void setChannelMode(const QString& raw);
    Q_INVOKABLE void setChannelSelected(const QUuid& recordingId, int index, bool on);
    // Step 6 and the job panel.
    Q_INVOKABLE void chooseResultProject(const QString& id);  // "" for none
    Q_INVOKABLE void addToProject();
    Q_INVOKABLE void showInFolder();
    Q_INVOKABLE void openInWorkspace();
    Q_INVOKABLE void chooseJob(const QString& id);
    Q_INVOKABLE void runJobAction();
    // The compact wizard.
    Q_INVOKABLE void openPhoneNewJob();
    Q_INVOKABLE void phoneBack();
    Q_INVOKABLE void phoneNext();
    Q_INVOKABLE void phoneGenerate();
    Q_INVOKABLE void cancelPhoneJob(const QString& id);
    Q_INVOKABLE void openPhoneJob(const QString& id);  // "" goes back to the list
    Q_INVOKABLE void runPhoneJobAction();

signals:
    void inputsChanged();
    void changed();
    // The step changed (not on the first showing): the step area scrolls to its top.
    void stepChanged();
    // Show in Folder found the verified folder.
    void folderRevealed(const QUrl& folder);

private:
    void attach();
    // After each edit of the state: a new revision, evaluated again.
    void edited();
    void modelChanged(bool planInputs);
    void evaluateInBackground();
    // The evaluation of the current revision, computed here when it has not arrived.
    const nevo::exportpanels::batch::BatchEvaluation& currentEvaluation();
    const nevo::exportpanels::batch::BatchEvaluation& evaluation() const { return *evaluation_; }
    void refresh();
    // Runs a change of the state that may move the step.
    template <class Change>
    void changeStep(Change change);
    const nevo::BatchHandoffJob* job() const;
    const nevo::Recording* recording(const QString& id) const;

    QPointer<WorkspaceWindowModel> workspace_;
    std::shared_ptr<nevo::exportpanels::batch::BatchHandoffModel> model_;
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports_;
    std::shared_ptr<nevo::Executor> executor_;
    nevo::Subscription changes_;
    nevo::exportpanels::batch::BatchHandoffState state_;
    std::shared_ptr<const nevo::exportpanels::batch::BatchEvaluation> evaluation_;
    std::uint64_t revision_ = 0;
    std::uint64_t evaluatedRevision_ = 0;
    bool inFlight_ = false;
    std::int64_t evaluations_ = 0;
    std::unique_ptr<nevo::BackgroundTask> task_;
    bool refreshQueued_ = false;
    bool planInputsChanged_ = false;
    bool opensFolders_ = true;
    std::optional<nevo::LocalExportRecord> resultRecord_;
    QString revealProblem_;
    std::unique_ptr<nevo::exportpanels::SavedExportReveal> reveal_;
    RecordList<BatchLibraryRow>* libraryRows_;
    RecordList<BatchIssueRow>* issueRows_;
    RecordList<BatchManualRow>* manualRows_;
    RecordList<BatchChildRow>* childRows_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
