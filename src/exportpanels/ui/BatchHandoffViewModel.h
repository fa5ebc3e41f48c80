#pragma once

// The Batch Handoff wizard of the wide layout as QML sees it: its own session (BatchHandoffSession,
// the core both layouts are made over) with the steps' parts, and the parts only this layout
// shows, each with its own NOTIFY signal: the step rail and indicator (`steps`), the footer with
// Continue and Generate (`footer`) and the panel of the job in view with its lazy child list
// (`job`). The compact layout's wizard is compact/ui/workspace/CompactBatchHandoffModel. GUI
// thread only.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <cstdint>
#include <memory>

#include "exportpanels/ui/BatchHandoffSession.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"

class BatchHandoffViewModel;

struct BatchStepRow {
    int number = 0;  // 1 to 6
    QString title, summary, accessibilityLabel, accessibilityValue, identifier;
    bool current = false, enabled = false, done = false;
    bool operator==(const BatchStepRow&) const = default;
};
struct BatchChildRow {
    QString key;  // recording id | window id
    QString title, status, statusIdentifier, range, path, checksum;
    QStringList warnings;
    bool isLast = false;
    bool operator==(const BatchChildRow&) const = default;
};

// The step rail (and, in a narrow page, the step indicator) with the page's subtitle.
class BatchStepsPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString stepTitle READ stepTitle NOTIFY changed)
    Q_PROPERTY(QString stepCounter READ stepCounter NOTIFY changed)
    Q_PROPERTY(QString stepIndicatorLabel READ stepIndicatorLabel NOTIFY changed)
    // Roles number, title, summary, current, enabled, done, accessibilityLabel, accessibilityValue,
    // identifier.
    Q_PROPERTY(RecordListModel* stepRows READ stepRows CONSTANT)

public:
    explicit BatchStepsPart(BatchHandoffViewModel& page);
    QString subtitle() const;
    int step() const;
    QString stepTitle() const;
    QString stepCounter() const;
    QString stepIndicatorLabel() const;
    RecordListModel* stepRows() const { return stepRows_; }
    Q_INVOKABLE void goToStep(int number);  // 1 to 6
    Q_INVOKABLE void back();
    Q_INVOKABLE void next();
    void refresh();
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    RecordList<BatchStepRow>* stepRows_;
    PropertyNotices notices_{this, {&BatchStepsPart::changed}};
};

// The footer: what the run saves, Continue, and Generate with its cancel.
class BatchFooterPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString footerNote READ footerNote NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY changed)
    Q_PROPERTY(QString generateTitle READ generateTitle NOTIFY changed)
    Q_PROPERTY(bool generateEnabled READ generateEnabled NOTIFY changed)
    Q_PROPERTY(QString generateSymbol READ generateSymbol NOTIFY changed)
    Q_PROPERTY(QString generateIdentifier READ generateIdentifier NOTIFY changed)

public:
    explicit BatchFooterPart(BatchHandoffViewModel& page);
    QString footerNote() const;
    bool canContinue() const;
    bool isGenerating() const;
    QString generateTitle() const;
    bool generateEnabled() const;
    QString generateSymbol() const;
    QString generateIdentifier() const;
    Q_INVOKABLE void generate();
    Q_INVOKABLE void cancelGeneration();
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    PropertyNotices notices_{this, {&BatchFooterPart::changed}};
};

// The panel of the job in view: its status and progress, the job history menu, its one action and
// the child list of its windows.
class BatchJobPart : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasJob READ hasJob NOTIFY changed)
    Q_PROPERTY(QString jobId READ jobId NOTIFY changed)
    Q_PROPERTY(QString jobStatusLine READ jobStatusLine NOTIFY changed)
    Q_PROPERTY(double jobProgress READ jobProgress NOTIFY changed)
    Q_PROPERTY(bool showsJobHistory READ showsJobHistory NOTIFY changed)
    Q_PROPERTY(QString jobHistoryLabel READ jobHistoryLabel NOTIFY changed)
    // The history menu: {id, text, isOn}.
    Q_PROPERTY(QVariantList jobHistory READ jobHistory NOTIFY changed)
    // {kind: "cancel" | "retry" | "rebuild", title, identifier, enabled, quiet}; undefined for none
    Q_PROPERTY(QVariant jobAction READ jobAction NOTIFY changed)
    // Roles title, status, statusIdentifier, range, path, checksum, warnings, isLast.
    Q_PROPERTY(RecordListModel* childResults READ childResults CONSTANT)
    Q_PROPERTY(int childCount READ childCount NOTIFY changed)
    Q_PROPERTY(QString leavingNote READ leavingNote CONSTANT)

public:
    explicit BatchJobPart(BatchHandoffViewModel& page);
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
    Q_INVOKABLE void chooseJob(const QString& id);
    Q_INVOKABLE void runJobAction();
    void refresh();
    void notify() { notices_.emitChanged(); }
signals:
    void changed();

private:
    BatchHandoffSession& session_;
    RecordList<BatchChildRow>* childRows_;
    PropertyNotices notices_{this, {&BatchJobPart::changed}};
};

class BatchHandoffViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool isEvaluating READ isEvaluating NOTIFY changed)
    // This layout's parts.
    Q_PROPERTY(BatchStepsPart* steps READ steps CONSTANT)
    Q_PROPERTY(BatchFooterPart* footer READ footer CONSTANT)
    Q_PROPERTY(BatchJobPart* job READ job CONSTANT)
    // The steps' parts, the session's.
    Q_PROPERTY(BatchOutputPart* output READ output CONSTANT)
    Q_PROPERTY(BatchRecordingsPart* recordings READ recordings CONSTANT)
    Q_PROPERTY(BatchWindowsPart* windows READ windows CONSTANT)
    Q_PROPERTY(BatchManualWindowsPart* manual READ manual CONSTANT)
    Q_PROPERTY(BatchSourcesPart* sources READ sources CONSTANT)
    Q_PROPERTY(BatchCheckPart* check READ check CONSTANT)

public:
    explicit BatchHandoffViewModel(QObject* parent = nullptr);
    ~BatchHandoffViewModel() override;

    // Outside a window (tests, tools): the batch model, the export view Show in Folder verifies
    // through (may be null), and the executor.
    void setApplication(std::shared_ptr<nevo::exportpanels::batch::BatchHandoffModel> model,
                        std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> exports,
                        std::shared_ptr<nevo::Executor> executor);
    WorkspaceWindowModel* workspace() const { return session_->workspace(); }
    void setWorkspace(WorkspaceWindowModel* workspace);

    BatchHandoffSession& session() const { return *session_; }
    const nevo::exportpanels::batch::BatchHandoffState& state() const { return session_->state(); }
    // Tests and tools: Show in Folder only reports the folder.
    void setOpensFolders(bool on) { session_->setOpensFolders(on); }
    // How many plans (with their preflight) were evaluated.
    std::int64_t evaluations() const { return session_->evaluations(); }

    bool ready() const { return session_->ready(); }
    bool isEvaluating() const { return session_->isEvaluating(); }
    BatchStepsPart* steps() const { return steps_; }
    BatchFooterPart* footer() const { return footer_; }
    BatchJobPart* job() const { return job_; }
    BatchOutputPart* output() const { return session_->output(); }
    BatchRecordingsPart* recordings() const { return session_->recordings(); }
    BatchWindowsPart* windows() const { return session_->windows(); }
    BatchManualWindowsPart* manual() const { return session_->manual(); }
    BatchSourcesPart* sources() const { return session_->sources(); }
    BatchCheckPart* check() const { return session_->check(); }

    // "threeColumns", "twoColumns" or "singleColumn" for the content width.
    Q_INVOKABLE QString arrangement(double width) const;
    // The page leaves: the draft is saved.
    Q_INVOKABLE void saveOnLeaving();

signals:
    void inputsChanged();
    void changed();
    // The step changed (not on the first showing): the step area scrolls to its top.
    void stepChanged();
    // Show in Folder found the verified folder.
    void folderRevealed(const QUrl& folder);

private:
    void sessionChanged();

    BatchHandoffSession* session_;
    BatchStepsPart* steps_;
    BatchFooterPart* footer_;
    BatchJobPart* job_;
    PropertyNotices notices_{this, {&BatchHandoffViewModel::changed}};
};
