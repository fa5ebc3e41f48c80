#pragma once

// The wide Start Analysis panel as QML sees it: the range choice with what the range editor shows
// for it, the data source with its choices, the channel grid, the module rows, the footer's line
// and Analyze. A panel is given the window (`workspace`, whose context supplies the application's
// export view) and the recording's id; `useViewer` gives it the window of a viewer screen, which
// makes it "Analyze Another Segment". The choices start from this process's memory of the
// recording (not from a viewer) and are repaired each time the panel appears. Analyze (and a
// module's double-click or Return) opens the module as a page tab of the window and emits
// `launched`; outside a window the module is pushed (`pushedModule`) until `popPushedModule`.
// GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/StartAnalysisPanel.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/RecordList.h"

class ResearchScopeEditorModel;
class WorkspaceWindowModel;
Q_MOC_INCLUDE("exportpanels/ui/ResearchScopeEditorModel.h")
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")

struct StartAnalysisChannelRow {
    int index = 0;
    QString label, identifier;
    bool isSelected = false;
    bool operator==(const StartAnalysisChannelRow&) const = default;
};
struct StartAnalysisModuleListRow {
    QString title, detail, trailingDetail, systemImage, identifier;
    bool isOn = false, isLast = false;
    bool operator==(const StartAnalysisModuleListRow&) const = default;
};

class StartAnalysisPanelModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY inputsChanged)
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY inputsChanged)
    Q_PROPERTY(bool hasClose READ hasClose WRITE setHasClose NOTIFY inputsChanged)
    // The data source the choices start from ("raw" unless given): a host that has just saved a
    // preprocessing run gives the run's id, and the remembered choices are then not read.
    Q_PROPERTY(QString initialDataSourceId READ initialDataSourceId WRITE setInitialDataSourceId NOTIFY
                   inputsChanged)
    Q_PROPERTY(bool found READ found NOTIFY sourceChanged)
    Q_PROPERTY(QString title READ title NOTIFY sourceChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY sourceChanged)
    // The range editor's range part ("Analysis Range") and its channel part over the source's
    // analysable channels; both write the launcher's range choice.
    Q_PROPERTY(QObject* rangeEditor READ rangeEditor CONSTANT)
    Q_PROPERTY(QObject* channelEditor READ channelEditor CONSTANT)
    Q_PROPERTY(QString dataSourceId READ dataSourceId WRITE chooseDataSource NOTIFY sourceChanged)
    Q_PROPERTY(double customStart READ customStart WRITE setCustomStart NOTIFY rangeChanged)
    Q_PROPERTY(double customEnd READ customEnd WRITE setCustomEnd NOTIFY rangeChanged)
    Q_PROPERTY(QString dataSourceTitle READ dataSourceTitle NOTIFY sourceChanged)
    // [{id, title, isSelected}]: every choice, for the selector's menu.
    Q_PROPERTY(QVariantList dataSourceChoices READ dataSourceChoices NOTIFY sourceChanged)
    // The option buttons, shown from two choices on.
    Q_PROPERTY(QVariantList dataSourceOptions READ dataSourceOptions NOTIFY sourceChanged)
    Q_PROPERTY(QStringList dataSourceChips READ dataSourceChips NOTIFY sourceChanged)
    Q_PROPERTY(QStringList dataSourceWarnings READ dataSourceWarnings NOTIFY sourceChanged)
    Q_PROPERTY(bool showsMissingRunNote READ showsMissingRunNote NOTIFY sourceChanged)
    Q_PROPERTY(QString missingRunNote READ missingRunNote CONSTANT)
    Q_PROPERTY(QString savedWindowFootnote READ savedWindowFootnote CONSTANT)
    Q_PROPERTY(QString emptyChannelsWarning READ emptyChannelsWarning CONSTANT)
    Q_PROPERTY(QString moduleFootnote READ moduleFootnote CONSTANT)
    Q_PROPERTY(QString modulePageFootnote READ modulePageFootnote CONSTANT)
    Q_PROPERTY(bool showsSavedWindowChannels READ showsSavedWindowChannels NOTIFY rangeChanged)
    Q_PROPERTY(QString savedWindowChannelCount READ savedWindowChannelCount NOTIFY rangeChanged)
    // The analysable channels (roles index, label, isSelected, identifier), keyed by index.
    Q_PROPERTY(RecordListModel* channels READ channels CONSTANT)
    Q_PROPERTY(int selectedChannelCount READ selectedChannelCount NOTIFY rangeChanged)
    Q_PROPERTY(bool showsEmptyChannelsWarning READ showsEmptyChannelsWarning NOTIFY rangeChanged)
    // The module rows (roles title, detail, trailingDetail, systemImage, identifier, isOn,
    // isLast), keyed by title: a row stays while the choice changes, so a click and the
    // double-click it starts reach one row.
    Q_PROPERTY(RecordListModel* modules READ modules CONSTANT)
    Q_PROPERTY(QString moduleTitle READ moduleTitle NOTIFY footerChanged)
    Q_PROPERTY(bool footerIsFailure READ footerIsFailure NOTIFY footerChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY footerChanged)
    Q_PROPERTY(QString footerIdentifier READ footerIdentifier NOTIFY footerChanged)
    Q_PROPERTY(bool canAnalyze READ canAnalyze NOTIFY footerChanged)
    Q_PROPERTY(QString analyzeIdentifier READ analyzeIdentifier NOTIFY footerChanged)
    Q_PROPERTY(QString analyzeSymbol READ analyzeSymbol NOTIFY footerChanged)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY footerChanged)
    // The module page pushed on the panel (outside a window): its title, empty when none.
    Q_PROPERTY(QString pushedModule READ pushedModule NOTIFY footerChanged)
    Q_PROPERTY(QString pushedSummary READ pushedSummary NOTIFY footerChanged)

public:
    explicit StartAnalysisPanelModel(QObject* parent = nullptr);
    ~StartAnalysisPanelModel() override;

    // Outside a window (tests, tools): the application's export view; no page tabs then.
    void setApplication(std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> model);
    // Outside a window: where the module's page request goes (the window's page actions when
    // absent; neither: the page is pushed on the panel).
    void setPageOpener(std::function<void(const nevo::workspace::WorkspacePageRequest&)> open);
    // The launcher's memory (the process's own unless given).
    void setMemory(nevo::exportpanels::AnalysisScopeLauncherMemory* memory);
    // From a viewer: its window as the viewer context.
    void setViewerContext(const nevo::ExportWindowContext& context);
    const nevo::exportpanels::StartAnalysisState* state() const { return state_ ? &*state_ : nullptr; }

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString recordingId() const { return recordingId_; }
    void setRecordingId(const QString& id);
    bool isPresented() const { return presented_; }
    void setPresented(bool on);
    bool hasClose() const { return hasClose_; }
    void setHasClose(bool on);
    QString initialDataSourceId() const { return initialSource_; }
    void setInitialDataSourceId(const QString& id);

    bool found() const { return state_.has_value(); }
    QString title() const;
    QString subtitle() const;
    QObject* rangeEditor() const;
    QObject* channelEditor() const;
    QString dataSourceId() const;
    double customStart() const { return state_ ? state_->choices.range.customStart : 0; }
    double customEnd() const { return state_ ? state_->choices.range.customEnd : 0; }
    QString dataSourceTitle() const;
    QVariantList dataSourceChoices() const;
    QVariantList dataSourceOptions() const;
    QString savedWindowFootnote() const;
    QString emptyChannelsWarning() const;
    QString moduleFootnote() const;
    QString modulePageFootnote() const;
    QStringList dataSourceChips() const;
    QStringList dataSourceWarnings() const;
    bool showsMissingRunNote() const { return view_.showsMissingRunNote; }
    QString missingRunNote() const;
    bool showsSavedWindowChannels() const { return view_.showsSavedWindowChannels; }
    QString savedWindowChannelCount() const;
    RecordListModel* channels() const { return channels_; }
    int selectedChannelCount() const;
    bool showsEmptyChannelsWarning() const { return view_.showsEmptyChannelsWarning; }
    RecordListModel* modules() const { return modules_; }
    QString moduleTitle() const;
    bool footerIsFailure() const { return view_.footer.isFailure; }
    QString footerText() const;
    QString footerIdentifier() const;
    bool canAnalyze() const { return found() && view_.analyze.isEnabled; }
    QString analyzeIdentifier() const;
    QString analyzeSymbol() const;
    bool showsCancel() const { return view_.showsCancel; }
    QString pushedModule() const;
    QString pushedSummary() const;

    // The window of a viewer screen (a ViewerModel) as the viewer context.
    Q_INVOKABLE void useViewer(QObject* viewer);
    // Each time the panel appears: the stale choices repaired.
    Q_INVOKABLE void appear();
    // A range kind by its title ("Custom Segment", ...).
    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void setCustomBounds(double start, double end);
    Q_INVOKABLE void setCustomStart(double start);
    Q_INVOKABLE void setCustomEnd(double end);
    Q_INVOKABLE void chooseSavedWindow(const QString& id);
    Q_INVOKABLE void chooseDataSource(const QString& id);
    Q_INVOKABLE void toggleChannel(int index);
    Q_INVOKABLE void selectAllChannels();
    Q_INVOKABLE void selectNoChannels();
    // A module row's click: chooses it.
    Q_INVOKABLE void chooseModule(const QString& title);
    // A module row's double-click or Return: chooses it and opens it like Analyze.
    Q_INVOKABLE void openModule(const QString& title);
    // Analyze and Return on the panel; nothing without a launch context.
    Q_INVOKABLE void analyze();
    Q_INVOKABLE void popPushedModule();

signals:
    void inputsChanged();
    void sourceChanged();
    void rangeChanged();
    void footerChanged();
    // A module page was opened as a page tab; the host closes the panel.
    void launched();

private:
    void rebuild();
    void refresh();
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> appModel() const;
    nevo::exportpanels::AnalysisScopeLauncherMemory& memory() const;

    QPointer<WorkspaceWindowModel> workspace_;
    QString recordingId_;
    bool presented_ = false;
    bool hasClose_ = false;
    QString initialSource_ = QStringLiteral("raw");
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> ownModel_;
    nevo::exportpanels::AnalysisScopeLauncherMemory* memory_ = nullptr;
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> pageOpener_;
    std::optional<nevo::ExportWindowContext> viewerContext_;
    nevo::exportpanels::LauncherOpener opener_;
    std::optional<nevo::exportpanels::StartAnalysisState> state_;
    std::vector<nevo::SavedResearchWindow> savedWindows_;
    std::vector<nevo::PreprocessingRun> runs_;
    nevo::exportpanels::StartAnalysisPanelView view_;
    ResearchScopeEditorModel* rangeEditor_ = nullptr;
    ResearchScopeEditorModel* channelEditor_ = nullptr;
    RecordList<StartAnalysisChannelRow>* channels_ = nullptr;
    RecordList<StartAnalysisModuleListRow>* modules_ = nullptr;
    PropertyNotices notices_{this,
                             {&StartAnalysisPanelModel::sourceChanged, &StartAnalysisPanelModel::rangeChanged,
                              &StartAnalysisPanelModel::footerChanged}};
};
