#pragma once

// The Analysis section as QML sees it: the page's width and the columns it gives, the module
// catalogue with the chosen module, the Continue table of the five newest runs, the recording
// menu, the guided setup of the chosen module, the column of a chosen saved run (its facts,
// actions and the check of its seal, run off the GUI thread and bound to the run's id), the
// export of its files and the frozen handoff; and the analysis history over the section. The
// section is given the window (`workspace`), whose context supplies the application's view and
// the executor. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "analysispages/ui/ChartItem.h"
#include "base/Subscription.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"
#include "workspacepages/WorkspacePagesAppModel.h"
#include "workspacepages/analysis/AnalysisRunTexts.h"
#include "workspacepages/analysis/AnalysisSectionPage.h"
#include "workspacepages/analysis/SavedRunColumn.h"

class SavedResultViewerModel;
class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
namespace nevo {
class Executor;
namespace workspacepages {
class SavedRunCheck;
}  // namespace workspacepages
}  // namespace nevo

class AnalysisSectionModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY workspaceChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(double detailColumnWidth READ detailColumnWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool showsModuleCount READ showsModuleCount NOTIFY layoutChanged)
    Q_PROPERTY(QString moduleCountText READ moduleCountText CONSTANT)
    Q_PROPERTY(bool moduleRowsWide READ moduleRowsWide NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList catalogue READ catalogue CONSTANT)
    // The module whose guided setup shows, or empty while a run shows.
    Q_PROPERTY(QString selectedModule READ selectedModule NOTIFY placeChanged)
    Q_PROPERTY(QString selectedRunId READ selectedRunId NOTIFY placeChanged)
    // "" (the two columns), "history" or "run".
    Q_PROPERTY(QString page READ page NOTIFY placeChanged)
    // "", "guided-<module>" or "handoff".
    Q_PROPERTY(QString panel READ panel NOTIFY placeChanged)
    // The guided panel's recording (the chosen one) and module title; empty without a panel.
    Q_PROPERTY(QString panelRecordingId READ panelRecordingId NOTIFY placeChanged)
    Q_PROPERTY(QString panelModule READ panelModule NOTIFY placeChanged)

    Q_PROPERTY(RecordListModel* recentRuns READ recentRuns CONSTANT)
    Q_PROPERTY(QVariantList continueColumns READ continueColumns NOTIFY listsChanged)
    Q_PROPERTY(QStringList continueTitles READ continueTitles NOTIFY listsChanged)

    Q_PROPERTY(bool hasRecordings READ hasRecordings NOTIFY listsChanged)
    Q_PROPERTY(QString recordingMenuValue READ recordingMenuValue NOTIFY listsChanged)
    Q_PROPERTY(QVariantList recordingMenu READ recordingMenu NOTIFY listsChanged)

    Q_PROPERTY(QVariantMap guided READ guided NOTIFY listsChanged)
    Q_PROPERTY(QVariantMap runColumn READ runColumn NOTIFY runChanged)
    Q_PROPERTY(QString checkState READ checkState NOTIFY runChanged)
    Q_PROPERTY(QVariantMap exportResult READ exportResult NOTIFY runChanged)
    // The saved result's viewer (SavedResultViewerModel), given the run once its seal passed.
    Q_PROPERTY(QObject* savedResult READ savedResult NOTIFY runChanged)
    // The shown run's Data & Processing History (a ProvenanceDetailValue).
    Q_PROPERTY(QVariant provenance READ provenance NOTIFY runChanged)
    // The spectrum glance's curves (LiveSpectrumCurves): the shown channels of a verified run.
    Q_PROPERTY(QVariant glanceCurves READ glanceCurves NOTIFY runChanged)
    // The spectrogram or timeline glance's figure (a ChartFigure, empty otherwise) of a verified
    // run, made once per run; the chart item draws it off the GUI thread.
    Q_PROPERTY(ChartFigure glanceFigure READ glanceFigure NOTIFY runChanged)

    Q_PROPERTY(QString historySearch READ historySearch WRITE setHistorySearch NOTIFY listsChanged)
    Q_PROPERTY(QVariantMap history READ history NOTIFY listsChanged)

public:
    explicit AnalysisSectionModel(QObject* parent = nullptr);
    ~AnalysisSectionModel() override;

    // Outside a window (tests, tools): the application's view, the executor the check runs on,
    // the clock of the date texts and, when given, the export of a run's files.
    void setApplication(std::shared_ptr<nevo::workspacepages::WorkspacePagesAppModel> model,
                        std::shared_ptr<nevo::Executor> executor);
    void setDateContext(const nevo::workspacepages::DateContext& dates);
    void setRunExporter(
        std::function<nevo::ResearchExportArtifact(const nevo::Recording&, const nevo::AnalysisRunRecord&)>
            exporter);

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    double width() const { return state_.width; }
    void setWidth(double width);
    double detailColumnWidth() const;
    bool showsModuleCount() const;
    QString moduleCountText() const;
    bool moduleRowsWide() const;
    QVariantList catalogue() const;
    QString selectedModule() const;
    QString selectedRunId() const;
    QString page() const;
    QString panel() const;
    QString panelRecordingId() const;
    QString panelModule() const;
    RecordListModel* recentRuns() const;
    QVariantList continueColumns() const;
    QStringList continueTitles() const;
    bool hasRecordings() const;
    QString recordingMenuValue() const;
    QVariantList recordingMenu() const;
    QVariantMap guided() const;
    QVariantMap runColumn() const;
    QString checkState() const;
    QVariantMap exportResult() const;
    QObject* savedResult() const;
    QVariant provenance() const;
    QVariant glanceCurves() const;
    ChartFigure glanceFigure() const { return glanceFigure_; }
    QString historySearch() const { return historySearch_; }
    void setHistorySearch(const QString& text);
    QVariantMap history() const;

    // The widths of a grid row's columns ([{fixed, value}]) in `width`.
    Q_INVOKABLE QVariantList gridWidths(const QVariantList& columns, double gap, double width) const;
    // The module rows' columns, wide (with the summary) or narrow.
    Q_INVOKABLE QVariantList moduleColumns() const;

    Q_INVOKABLE void selectModule(const QString& title);
    Q_INVOKABLE void selectRun(const QString& runId);
    Q_INVOKABLE void chooseRecording(const QString& recordingId);
    Q_INVOKABLE void showAllRecordings();
    // Opens the chosen module's page tab on a recording (the chosen one when empty).
    Q_INVOKABLE void openModulePage(const QString& recordingId = {});
    Q_INVOKABLE void openGuidedPanel(const QString& module = {});
    Q_INVOKABLE void dismissPanel();
    Q_INVOKABLE void openResearchHandoff();
    Q_INVOKABLE void showHistory();
    // The history of one recording's runs (the recording column's link); closing it, or the
    // plain history, lists every run again.
    Q_INVOKABLE void showRecordingHistory(const QString& recordingId);
    // The scoped history's Clear Recording History: at once, without confirmation.
    Q_INVOKABLE void clearRecordingHistory();
    Q_INVOKABLE void showRunPage();
    Q_INVOKABLE void closePage();
    // The shell's return to the section: back from a page to the two columns.
    Q_INVOKABLE void returnToColumns();
    Q_INVOKABLE void exportRunFiles();
    Q_INVOKABLE void createHandoffFromRecipe();
    Q_INVOKABLE void openRunRecording();
    Q_INVOKABLE void selectHistoryRun(const QString& runId);
    Q_INVOKABLE void deleteHistoryRun(const QString& runId);
    // The list form's swipe: the runs at those positions of the scoped history, at once.
    Q_INVOKABLE void deleteHistoryRunsAt(const QVariantList& positions);

signals:
    void workspaceChanged();
    void layoutChanged();
    void placeChanged();
    void listsChanged();
    void runChanged();

private:
    void attach(std::shared_ptr<nevo::workspacepages::WorkspacePagesAppModel> model,
                std::shared_ptr<nevo::Executor> executor);
    void refresh();
    void refreshRun();
    const nevo::AnalysisRunRecord* shownRun() const;
    void openRequest(const nevo::workspace::WorkspacePageRequest& request);
    std::optional<nevo::Uuid> workspaceSelectedRecording() const;
    nevo::workspacepages::TextMeasurer measurer() const;

    QPointer<WorkspaceWindowModel> workspace_;
    std::shared_ptr<nevo::workspacepages::WorkspacePagesAppModel> model_;
    std::shared_ptr<nevo::Executor> executor_;
    std::unique_ptr<nevo::workspacepages::SavedRunCheck> check_;
    SavedResultViewerModel* viewer_ = nullptr;
    std::optional<nevo::Uuid> viewerRun_;
    nevo::Subscription subscription_;
    std::optional<nevo::workspacepages::DateContext> dates_;
    std::function<nevo::ResearchExportArtifact(const nevo::Recording&, const nevo::AnalysisRunRecord&)>
        exporter_;

    nevo::workspacepages::AnalysisSectionState state_;
    std::optional<nevo::Uuid> localSelectedRecording_;  // outside a window
    RecordList<nevo::workspacepages::AnalysisRunRowText>* recent_;
    nevo::workspacepages::ContinueColumns columns_;

    // The shown run's column state, started afresh for each run.
    std::optional<nevo::Uuid> checkedRun_;
    nevo::workspacepages::RunCheck check_state_;
    nevo::workspacepages::ExportResultState exportResult_;
    ChartFigure glanceFigure_;
    std::optional<nevo::Uuid> glanceRun_;

    QString historySearch_;
    std::optional<nevo::Uuid> historySelected_;
    std::optional<nevo::Uuid> historyRecording_;
    PropertyNotices notices_{this,
                             {&AnalysisSectionModel::layoutChanged, &AnalysisSectionModel::placeChanged,
                              &AnalysisSectionModel::listsChanged}};
};
