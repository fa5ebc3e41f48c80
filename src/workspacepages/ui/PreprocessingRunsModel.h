#pragma once

// The preprocessing runs page as QML sees it: the runs listed (of one recording, or one
// highlighted run), the run the wide detail shows with its facts, name draft, report result and
// handoff entry, and the page's actions (rename with the draft as typed, duplicate, delete at
// once or after the table's confirmation, the four reports, open in a cleaned tab, the live
// handoff), and the picker of a recording to preprocess. It is given the window (`workspace`),
// whose context supplies the application's view.
// GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "base/Subscription.h"
#include "kit/ui/RecordList.h"
#include "kit/ui/TableRows.h"
#include "workspacepages/WorkspacePagesAppModel.h"
#include "workspacepages/research/PreprocessingRunsPage.h"

class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")

struct PreprocessingRunRow {
    nevo::Uuid id;
    QString name, steps, recording, badChannels, warnings, identifier;
    bool operator==(const PreprocessingRunRow&) const = default;
};

class PreprocessingRunsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY changed)
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY changed)
    Q_PROPERTY(QString highlightedRunId READ highlightedRunId WRITE setHighlightedRunId NOTIFY changed)
    Q_PROPERTY(RecordListModel* runs READ runs CONSTANT)
    Q_PROPERTY(bool canChooseRecording READ canChooseRecording NOTIFY changed)
    // {runId, name, draftName, facts [{label, value, stacked}], hasSignal, signalTrailing,
    //  result {status, artifact}, handoffAvailable, handoffUnavailableText, handoffIdentifier}
    Q_PROPERTY(QVariantMap selectedRun READ selectedRun NOTIFY changed)
    // The wide table's rows, as the kit's list table reads them (role record: {id, name, steps,
    // recording, badChannels, warnings, identifier}), keyed by run id.
    Q_PROPERTY(RecordListModel* tableRows READ tableRows CONSTANT)
    // The recording picker's rows, in library order (role record: {id, title, anonymisedLine,
    // anonymisedID, duration, channels, identifier}), keyed by recording id.
    Q_PROPERTY(RecordListModel* pickerRows READ pickerRows CONSTANT)

public:
    explicit PreprocessingRunsModel(QObject* parent = nullptr);
    ~PreprocessingRunsModel() override;

    // Outside a window (tests, tools): the application's view and, when given, report writers in
    // place of the research export engine's.
    void setApplication(std::shared_ptr<nevo::workspacepages::WorkspacePagesAppModel> model,
                        std::optional<nevo::workspacepages::ReportWriters> writers = std::nullopt);

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString recordingId() const;
    void setRecordingId(const QString& id);
    QString highlightedRunId() const;
    void setHighlightedRunId(const QString& id);
    RecordListModel* runs() const;
    bool canChooseRecording() const;
    QVariantMap selectedRun() const;
    RecordListModel* pickerRows() const { return pickerRows_; }
    RecordListModel* tableRows() const { return tableRows_; }
    // The wide table's columns.
    Q_INVOKABLE QVariantList runColumns() const;

    // The recording picker's columns, as the kit's list table reads them.
    Q_INVOKABLE QVariantList pickerColumns() const;
    // A chosen recording of the picker: its Prepare Signal page tab in the window; nothing
    // outside one.
    Q_INVOKABLE void openPickedRecording(const QString& recordingId);
    // The list form's open rows (the highlighted run's starts open).
    Q_INVOKABLE bool isExpanded(const QString& runId) const;
    Q_INVOKABLE void setExpanded(const QString& runId, bool expanded);

    Q_INVOKABLE double detailWidth(double pageWidth) const;
    Q_INVOKABLE void selectRun(const QString& runId);
    Q_INVOKABLE void setDraftName(const QString& runId, const QString& text);
    Q_INVOKABLE void renameRun(const QString& runId);
    Q_INVOKABLE void duplicateRun(const QString& runId);
    // The detail's Delete: at once, the choice kept (the detail falls back to the first run).
    Q_INVOKABLE void deleteRun(const QString& runId);
    // The table's delete, after its confirmation: a chosen run's choice is cleared first.
    Q_INVOKABLE void deleteRunFromTable(const QString& runId);
    Q_INVOKABLE QString deleteConfirmationTitle(const QString& runId) const;
    // format: "csv", "json", "png" or "complete".
    Q_INVOKABLE void exportReport(const QString& runId, const QString& format);
    Q_INVOKABLE void openInTab(const QString& runId);
    Q_INVOKABLE void openHandoff(const QString& runId);

signals:
    void changed();

private:
    void refresh();
    std::optional<nevo::PreprocessingRun> run(const QString& runId) const;
    std::vector<nevo::PreprocessingRun> visible() const;

    QPointer<WorkspaceWindowModel> workspace_;
    std::shared_ptr<nevo::workspacepages::WorkspacePagesAppModel> model_;
    nevo::workspacepages::ReportWriters writers_;
    nevo::Subscription subscription_;
    std::optional<nevo::Uuid> recordingId_, highlightedRunId_;
    nevo::workspacepages::PreprocessingRunsState state_;
    RecordList<PreprocessingRunRow>* rows_;
    RecordList<TableRecordRow>* tableRows_;
    RecordList<TableRecordRow>* pickerRows_;
};
