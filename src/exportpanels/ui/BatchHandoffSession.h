#pragma once

// The shared core of the Batch Handoff wizard on the Qt side, which the wide page's view-model
// (BatchHandoffViewModel) and the compact one (CompactBatchHandoffModel) are each made over: the
// state (one BatchHandoffState), the model it reads and drives, the evaluation of the plan and the
// preflight, the finished job's saved export, and the steps' content as parts with their own
// NOTIFY signals (what to export and the files to include, the recordings, the windows with the
// manual window list, the data source and channels, Check Before Export with the result). Both
// layouts show the same steps, so both bind the same parts; what only one layout shows (the wide
// rail, footer and job panel; the compact wizard's pages and job list) is its own model's.
//
// The plan and the preflight are evaluated once per revision of the state or the model, on the
// executor's background side over a copy of what they read; a newer revision started meanwhile
// makes the older result stale, and an action that needs the evaluation of the current revision
// (Continue, a jump forward, Generate, adding a manual window, the save on leaving) computes it
// on the spot when the background has not delivered it yet. Lists are keyed by stable ids
// (recording id, window id), never by the plan's fresh definition ids. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/BackgroundTask.h"
#include "base/Subscription.h"
#include "exportpanels/batch/BatchHandoffWizard.h"
#include "kit/ui/FactList.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "model/research/LocalExportRecord.h"

class BatchHandoffSession;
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
struct BatchRangeRow {
    QString id;  // upper-case recording id
    QString label, summary, identifier;
    double start = 0, end = 0;
    bool operator==(const BatchRangeRow&) const = default;
};
struct BatchSavedWindowRow {
    QString recordingId;
    QString text;
    bool hasWindows = false, isLast = false;
    bool operator==(const BatchSavedWindowRow&) const = default;
};
struct BatchManualRow {
    QString key;  // the window id
    QString label, detail;
    bool isFirst = false, isLast = false;
    bool operator==(const BatchManualRow&) const = default;
};
struct BatchRunRow {
    QString recordingId;
    QString label, value, identifier;
    bool isLast = false;
    QVariantList choices;  // the recording's runs, newest first: {id, name}
    bool operator==(const BatchRunRow&) const = default;
};
struct BatchChannelCardRow {
    QString recordingId;
    QString title, summary, identifier;
    QVariantList chips;  // {index, label, detail, isOn, identifier}
    bool operator==(const BatchChannelCardRow&) const = default;
};
struct BatchIssueRow {
    QString key, message;
    bool isBlocking = false;
    bool operator==(const BatchIssueRow&) const = default;
};

// Steps 1 and 5: what to export and the files to include.
class BatchOutputPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString outputMode READ outputMode NOTIFY changed)
    Q_PROPERTY(bool includePSD READ includePSD NOTIFY changed)

public:
    explicit BatchOutputPart(BatchHandoffSession& session);
    QString outputMode() const;
    bool includePSD() const;
    Q_INVOKABLE void setOutputMode(const QString& raw);
    Q_INVOKABLE void setIncludePSD(bool on);
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    PropertyNotices notices_{this, {&BatchOutputPart::changed}};
};

// Step 2: the recordings, by project or chosen by hand from the library's rows.
class BatchRecordingsPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString recordingMode READ recordingMode NOTIFY changed)
    Q_PROPERTY(QString projectTitle READ projectTitle NOTIFY changed)
    // The project menu: {id, name, isOn}.
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY changed)
    // Roles recordingId, label, detail, identifier, isOn, isLast.
    Q_PROPERTY(RecordListModel* libraryRows READ libraryRows CONSTANT)
    Q_PROPERTY(QString libraryTrailing READ libraryTrailing NOTIFY changed)
    Q_PROPERTY(int selectedRecordingCount READ selectedRecordingCount NOTIFY changed)
    Q_PROPERTY(QStringList selectedCaptions READ selectedCaptions NOTIFY changed)

public:
    explicit BatchRecordingsPart(BatchHandoffSession& session);
    QString recordingMode() const;
    QString projectTitle() const;
    QVariantList projectChoices() const;
    RecordListModel* libraryRows() const { return libraryRows_; }
    QString libraryTrailing() const;
    int selectedRecordingCount() const;
    QStringList selectedCaptions() const;
    Q_INVOKABLE void setRecordingMode(const QString& raw);
    Q_INVOKABLE void chooseProject(const QString& id);  // "" for none
    Q_INVOKABLE void setRecordingSelected(const QString& id, bool on);
    void refresh();
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    RecordList<BatchLibraryRow>* libraryRows_;
    PropertyNotices notices_{this, {&BatchRecordingsPart::changed}};
};

// Step 3: the windows (a fixed range, a range for each recording, segments of whole recordings,
// saved windows) and the plan's count and notes.
class BatchWindowsPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString windowMode READ windowMode NOTIFY changed)
    Q_PROPERTY(QString windowModeTitle READ windowModeTitle NOTIFY changed)
    Q_PROPERTY(double fixedStart READ fixedStart NOTIFY changed)
    Q_PROPERTY(double fixedEnd READ fixedEnd NOTIFY changed)
    // Roles id, label, summary, start, end, identifier.
    Q_PROPERTY(RecordListModel* rangeRows READ rangeRows CONSTANT)
    Q_PROPERTY(double segmentLength READ segmentLength NOTIFY changed)
    Q_PROPERTY(double overlapPercent READ overlapPercent NOTIFY changed)
    Q_PROPERTY(bool skipExcludedWindows READ skipExcludedWindows NOTIFY changed)
    Q_PROPERTY(int plannedWindowCount READ plannedWindowCount NOTIFY changed)
    Q_PROPERTY(QString tailNote READ tailNote NOTIFY changed)
    Q_PROPERTY(QString planTooLargeNote READ planTooLargeNote NOTIFY changed)
    // Roles recordingId, text, hasWindows, isLast.
    Q_PROPERTY(RecordListModel* savedWindowRows READ savedWindowRows CONSTANT)

public:
    explicit BatchWindowsPart(BatchHandoffSession& session);
    QString windowMode() const;
    QString windowModeTitle() const;
    double fixedStart() const;
    double fixedEnd() const;
    RecordListModel* rangeRows() const { return rangeRows_; }
    double segmentLength() const;
    double overlapPercent() const;
    bool skipExcludedWindows() const;
    int plannedWindowCount() const;
    QString tailNote() const;
    QString planTooLargeNote() const;
    RecordListModel* savedWindowRows() const { return savedWindowRows_; }
    Q_INVOKABLE void setWindowMode(const QString& raw);
    Q_INVOKABLE void setFixedStart(double v);
    Q_INVOKABLE void setFixedEnd(double v);
    Q_INVOKABLE void setRecordingStart(const QString& id, double v);
    Q_INVOKABLE void setRecordingEnd(const QString& id, double v);
    Q_INVOKABLE void setSegmentLength(double v);
    Q_INVOKABLE void setOverlapPercent(double v);
    Q_INVOKABLE void setSkipExcludedWindows(bool on);
    void refresh();
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    RecordList<BatchRangeRow>* rangeRows_;
    RecordList<BatchSavedWindowRow>* savedWindowRows_;
    PropertyNotices notices_{this, {&BatchWindowsPart::changed}};
};

// Step 3's manual window list and the form that adds to it.
class BatchManualWindowsPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString manualRecordingLabel READ manualRecordingLabel NOTIFY changed)
    // The recording menu: {id, name, isOn}.
    Q_PROPERTY(QVariantList manualRecordingChoices READ manualRecordingChoices NOTIFY changed)
    Q_PROPERTY(QString manualLabel READ manualLabel NOTIFY changed)
    Q_PROPERTY(double manualStart READ manualStart NOTIFY changed)
    Q_PROPERTY(double manualEnd READ manualEnd NOTIFY changed)
    Q_PROPERTY(bool canAddManualWindow READ canAddManualWindow NOTIFY changed)
    // Roles windowId, label, detail, isFirst, isLast.
    Q_PROPERTY(RecordListModel* manualWindows READ manualWindows CONSTANT)

public:
    explicit BatchManualWindowsPart(BatchHandoffSession& session);
    QString manualRecordingLabel() const;
    QVariantList manualRecordingChoices() const;
    QString manualLabel() const;
    double manualStart() const;
    double manualEnd() const;
    bool canAddManualWindow() const;
    RecordListModel* manualWindows() const { return manualRows_; }
    Q_INVOKABLE void chooseManualRecording(const QString& id);  // "" for none
    Q_INVOKABLE void setManualLabel(const QString& text);
    Q_INVOKABLE void setManualStart(double v);
    Q_INVOKABLE void setManualEnd(double v);
    Q_INVOKABLE void addManualWindow();
    Q_INVOKABLE void moveManualWindowUp(int position);
    Q_INVOKABLE void moveManualWindowDown(int position);
    Q_INVOKABLE void deleteManualWindow(int position);
    void refresh();
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    RecordList<BatchManualRow>* manualRows_;
    PropertyNotices notices_{this, {&BatchManualWindowsPart::changed}};
};

// Step 4: the data source (with a run for each recording) and the channels (with a card of chips
// for each recording).
class BatchSourcesPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString sourceMode READ sourceMode NOTIFY changed)
    // Roles recordingId, label, value, identifier, isLast, choices ([{id, name}]).
    Q_PROPERTY(RecordListModel* runRows READ runRows CONSTANT)
    Q_PROPERTY(QString channelMode READ channelMode NOTIFY changed)
    Q_PROPERTY(QString commonChannelsText READ commonChannelsText NOTIFY changed)
    Q_PROPERTY(QStringList unitNotes READ unitNotes NOTIFY changed)
    // Roles recordingId, title, summary, identifier, chips ([{index, label, detail, isOn, identifier}]).
    Q_PROPERTY(RecordListModel* channelCards READ channelCards CONSTANT)

public:
    explicit BatchSourcesPart(BatchHandoffSession& session);
    QString sourceMode() const;
    RecordListModel* runRows() const { return runRows_; }
    QString channelMode() const;
    QString commonChannelsText() const;
    QStringList unitNotes() const;
    RecordListModel* channelCards() const { return channelCards_; }
    Q_INVOKABLE void setSourceMode(const QString& raw);
    Q_INVOKABLE void chooseRun(const QString& recordingId, const QString& runId);  // "" for none
    Q_INVOKABLE void setChannelMode(const QString& raw);
    Q_INVOKABLE void setChannelSelected(const QString& recordingId, int index, bool on);
    void refresh();
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    RecordList<BatchRunRow>* runRows_;
    RecordList<BatchChannelCardRow>* channelCards_;
    PropertyNotices notices_{this, {&BatchSourcesPart::changed}};
};

// Step 6: Check Before Export (the facts, the issues, the generating line, the status) and the
// result of the job in view (its counts, Show in Folder, the project it may be added to).
class BatchCheckPart : public QObject {
    Q_OBJECT
    // Roles label, value, isLast: Ready, Warnings, Blocked, Skipped by exclusion policy, What will
    // be created, Saved result name.
    Q_PROPERTY(RecordListModel* checkFacts READ checkFacts CONSTANT)
    Q_PROPERTY(RecordListModel* issues READ issues CONSTANT)
    Q_PROPERTY(QString generatingLine READ generatingLine NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed)
    // Roles label, value, isLast: Generated, Skipped, Failed, Cancelled.
    Q_PROPERTY(RecordListModel* resultCounts READ resultCounts CONSTANT)
    Q_PROPERTY(bool hasResultProjects READ hasResultProjects NOTIFY changed)
    Q_PROPERTY(QString resultProjectLabel READ resultProjectLabel NOTIFY changed)
    // The project menu: {id, name, isOn}.
    Q_PROPERTY(QVariantList resultProjectChoices READ resultProjectChoices NOTIFY changed)
    Q_PROPERTY(bool canAddToProject READ canAddToProject NOTIFY changed)
    Q_PROPERTY(QString revealProblem READ revealProblem NOTIFY changed)

public:
    explicit BatchCheckPart(BatchHandoffSession& session);
    RecordListModel* checkFacts() const { return checkFacts_; }
    const std::vector<FactRow>& checkFactRows() const { return checkFacts_->rows(); }
    RecordListModel* issues() const { return issueRows_; }
    QString generatingLine() const;
    QString statusText() const;
    bool hasResult() const;
    RecordListModel* resultCounts() const { return resultCounts_; }
    bool hasResultProjects() const;
    QString resultProjectLabel() const;
    QVariantList resultProjectChoices() const;
    bool canAddToProject() const;
    QString revealProblem() const;
    Q_INVOKABLE void chooseResultProject(const QString& id);  // "" for none
    Q_INVOKABLE void addToProject();
    Q_INVOKABLE void showInFolder();
    Q_INVOKABLE void openInWorkspace();
    void refresh();
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    RecordList<FactRow>* checkFacts_;
    RecordList<BatchIssueRow>* issueRows_;
    RecordList<FactRow>* resultCounts_;
    PropertyNotices notices_{this, {&BatchCheckPart::changed}};
};

class BatchHandoffSession : public QObject {
    Q_OBJECT

public:
    explicit BatchHandoffSession(QObject* parent = nullptr);
    // Leaving the page keeps its choices.
    ~BatchHandoffSession() override;

    // Outside a window (tests, tools): the batch model, the export view Show in Folder verifies
    // through (may be null), and the executor. Once; the page appears.
    void setApplication(std::shared_ptr<nevo::exportpanels::batch::BatchHandoffModel> model,
                        std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
                        std::shared_ptr<nevo::Executor> executor);
    // The window: the application from its context (when not given yet), and the Workspace
    // section that Open in Workspace shows.
    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    // Tests and tools: Show in Folder only reports the folder.
    void setOpensFolders(bool on) { opensFolders_ = on; }

    bool ready() const { return model_ != nullptr; }
    bool isEvaluating() const { return evaluatedRevision_ != revision_; }
    // How many plans (with their preflight) were evaluated.
    std::int64_t evaluations() const { return evaluations_; }

    const nevo::exportpanels::batch::BatchHandoffState& state() const { return state_; }
    // The state as an action changes it: edited() or refresh() after.
    nevo::exportpanels::batch::BatchHandoffState& state() { return state_; }
    // The evaluation delivered last (of an older revision while isEvaluating).
    const nevo::exportpanels::batch::BatchEvaluation& evaluation() const { return *evaluation_; }
    // The evaluation of the current revision, computed here when it has not arrived.
    const nevo::exportpanels::batch::BatchEvaluation& currentEvaluation();
    // Null until the page has its application.
    nevo::exportpanels::batch::BatchHandoffModel* model() const { return model_.get(); }
    // The job in view (the chosen one, else the newest), null for none.
    const nevo::BatchHandoffJob* job() const;
    // The job in view's saved export, while its record is there, available and its files stored.
    const std::optional<nevo::LocalExportRecord>& resultRecord() const { return resultRecord_; }
    QString revealProblem() const { return revealProblem_; }

    // After an edit of the plan's inputs: a new revision, evaluated again, then refresh().
    void edited();
    // After a change that is no input of the plan (the step, the job in view, a choice of the
    // result): the parts read again and changed() goes out.
    void refresh();
    // Runs a change of the state that may move the step, with the current evaluation;
    // stepChanged() when it did.
    void changeStep(const std::function<void(const nevo::exportpanels::batch::BatchEvaluation&)>& change);
    // The page leaves: the draft is saved.
    void saveDraft();
    // Show in Folder of the result: the folder, once verified, is revealed (and opened).
    void showResultInFolder();

    BatchOutputPart* output() const { return output_; }
    BatchRecordingsPart* recordings() const { return recordings_; }
    BatchWindowsPart* windows() const { return windows_; }
    BatchManualWindowsPart* manual() const { return manual_; }
    BatchSourcesPart* sources() const { return sources_; }
    BatchCheckPart* check() const { return check_; }

signals:
    // The page is ready (it has its application).
    void attached();
    // After every refresh: the layouts' own values read again.
    void changed();
    // The step changed (not on the first showing).
    void stepChanged();
    // Show in Folder found the verified folder.
    void folderRevealed(const QUrl& folder);

private:
    void attach();
    void modelChanged(bool planInputs);
    void evaluateInBackground();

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
    BatchOutputPart* output_;
    BatchRecordingsPart* recordings_;
    BatchWindowsPart* windows_;
    BatchManualWindowsPart* manual_;
    BatchSourcesPart* sources_;
    BatchCheckPart* check_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
