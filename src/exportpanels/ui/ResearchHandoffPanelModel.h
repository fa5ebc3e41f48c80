#pragma once

// The Research Handoff panel as QML sees it: the range editor (`editor`) bound to the panel's
// range and channels, the data-source picker with its notes, the add-ons, the range summary or
// error, the generated card, the footer and the "More Individual Exports" menu. A page tab's
// panel is given the window (`workspace`) and its tab key; it reads the tab's starting values
// once, when both are known, and generates through the window's export service, so a generation
// goes on (and its handoff is recorded) after the panel closes. Derived values are computed once
// per change of the panel's state. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "analysis/ui/RecordingActivityStripView.h"
#include "exportpanels/ResearchHandoffPanel.h"
#include "kit/ui/FactList.h"
#include "kit/ui/PropertyNotices.h"

class ResearchScopeEditorModel;
class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
Q_MOC_INCLUDE("exportpanels/ui/ResearchScopeEditorModel.h")
namespace nevo {
class Executor;
}  // namespace nevo

class ResearchHandoffPanelModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(QString tabKey READ tabKey WRITE setTabKey NOTIFY inputsChanged)
    Q_PROPERTY(bool found READ found NOTIFY sourceChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY sourceChanged)
    Q_PROPERTY(ResearchScopeEditorModel* editor READ editor CONSTANT)
    // Data source.
    Q_PROPERTY(
        QVariantList sourceChoices READ sourceChoices NOTIFY sourceChanged)  // {title, value, isChosen}
    Q_PROPERTY(QString sourceSummary READ sourceSummary NOTIFY sourceChanged)
    Q_PROPERTY(bool sourcePickerEnabled READ sourcePickerEnabled NOTIFY sourceChanged)
    Q_PROPERTY(QVariant selectedSourceFact READ selectedSourceFact NOTIFY sourceChanged)  // {label, value}
    Q_PROPERTY(QVariant frozenFootnote READ frozenFootnote NOTIFY sourceChanged)
    Q_PROPERTY(QVariant displayFilterNote READ displayFilterNote NOTIFY sourceChanged)
    Q_PROPERTY(QVariant unavailableRunNote READ unavailableRunNote NOTIFY sourceChanged)
    // Contents and add-ons.
    Q_PROPERTY(QStringList standardContents READ standardContents CONSTANT)
    Q_PROPERTY(QString eventPolicyNote READ eventPolicyNote CONSTANT)
    Q_PROPERTY(QString fixedCoreNote READ fixedCoreNote CONSTANT)
    Q_PROPERTY(QString addOnsFootnote READ addOnsFootnote CONSTANT)
    Q_PROPERTY(bool includePSD READ includePSD WRITE setIncludePSD NOTIFY contentsChanged)
    Q_PROPERTY(bool includeAnonymisedEDF READ includeAnonymisedEDF WRITE setIncludeAnonymisedEDF NOTIFY
                   contentsChanged)
    // The range summary, or the range error.
    Q_PROPERTY(bool rangeResolved READ rangeResolved NOTIFY contentsChanged)
    Q_PROPERTY(QString rangeTitle READ rangeTitle NOTIFY contentsChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY contentsChanged)
    Q_PROPERTY(QStringList rangeWarnings READ rangeWarnings NOTIFY contentsChanged)
    // The generated card.
    // Roles label, value, isLast.
    Q_PROPERTY(RecordListModel* generatedFacts READ generatedFacts CONSTANT)
    Q_PROPERTY(QVariant artifact READ artifact NOTIFY resultChanged)  // {title, url}
    Q_PROPERTY(QString artifactId READ artifactId NOTIFY resultChanged)
    // Footer.
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY resultChanged)
    Q_PROPERTY(QVariant closeTitle READ closeTitle NOTIFY resultChanged)
    Q_PROPERTY(QString generateTitle READ generateTitle NOTIFY resultChanged)
    Q_PROPERTY(bool generateEnabled READ generateEnabled NOTIFY resultChanged)
    Q_PROPERTY(QVariant status READ status NOTIFY resultChanged)
    // "More Individual Exports": {raw, title}; the chosen one's raw value, or "".
    Q_PROPERTY(QVariantList individualExports READ individualExports NOTIFY resultChanged)
    Q_PROPERTY(QString individualExport READ individualExport NOTIFY resultChanged)
    Q_PROPERTY(QString recordingId READ recordingId NOTIFY sourceChanged)
    // Where the range strip reads the recording's activity; without a window, nothing.
    Q_PROPERTY(bool hasActivityStrip READ hasActivityStrip NOTIFY inputsChanged)
    Q_PROPERTY(ActivityStripFeed activityStrip READ activityStrip NOTIFY inputsChanged)
    Q_PROPERTY(QUuid recordingUuid READ recordingUuid NOTIFY sourceChanged)
    // Shown as a page or a sheet with a close action (the footer's Cancel/Done).
    Q_PROPERTY(bool hasClose READ hasClose WRITE setHasClose NOTIFY inputsChanged)

public:
    explicit ResearchHandoffPanelModel(QObject* parent = nullptr);
    ~ResearchHandoffPanelModel() override;

    // Outside a window (tests, tools, benches): the application's export view, the executor, the
    // engine and the export service (absent: one of this panel's own over the executor).
    void setApplication(std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> model,
                        std::shared_ptr<nevo::Executor> executor,
                        std::shared_ptr<nevo::exportpanels::HandoffEngine> engine,
                        std::shared_ptr<nevo::exportpanels::ExportService> service = nullptr);
    // The page's starting values without a page tab.
    void setPageInputs(nevo::workspace::ResearchHandoffPageInputs inputs);

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString tabKey() const { return tabKey_; }
    void setTabKey(const QString& key);
    bool hasClose() const { return hasClose_; }
    void setHasClose(bool on);

    nevo::exportpanels::ResearchHandoffPanel* panel() const { return panel_.get(); }
    bool found() const { return panel_ != nullptr; }
    QString subtitle() const;
    ResearchScopeEditorModel* editor() const { return editor_; }
    QVariantList sourceChoices() const;
    QString sourceSummary() const;
    bool sourcePickerEnabled() const;
    QVariant selectedSourceFact() const;
    QVariant frozenFootnote() const;
    QVariant displayFilterNote() const;
    QVariant unavailableRunNote() const;
    QStringList standardContents() const;
    QString eventPolicyNote() const;
    QString fixedCoreNote() const;
    QString addOnsFootnote() const;
    bool includePSD() const;
    void setIncludePSD(bool on);
    bool includeAnonymisedEDF() const;
    void setIncludeAnonymisedEDF(bool on);
    bool rangeResolved() const { return summary_.resolved; }
    QString rangeTitle() const;
    QString rangeText() const;
    QStringList rangeWarnings() const;
    RecordListModel* generatedFacts() const { return generatedFacts_; }
    QVariant artifact() const;
    QString artifactId() const;
    bool isGenerating() const;
    QVariant closeTitle() const;
    QString generateTitle() const;
    bool generateEnabled() const { return footer_.generateEnabled; }
    QVariant status() const;
    QVariantList individualExports() const;
    QString individualExport() const;
    QString recordingId() const;
    bool hasActivityStrip() const;
    ActivityStripFeed activityStrip() const;
    QUuid recordingUuid() const;

    Q_INVOKABLE void chooseDataSource(const QString& value);
    Q_INVOKABLE void generate();
    Q_INVOKABLE void cancelGeneration();
    // A raw value of the menu; "" goes back to the panel.
    Q_INVOKABLE void chooseIndividualExport(const QString& raw);
    // "Current Viewer Window": the recording's viewer tab at the window.
    Q_INVOKABLE void openViewerWindow();
    // Save As…: a copy of the stored folder inside the folder `target`; false when it cannot be
    // written or a folder of its name is there already.
    Q_INVOKABLE bool saveArtifactCopy(const QUrl& source, const QUrl& target);

signals:
    void inputsChanged();
    void sourceChanged();
    void contentsChanged();
    void resultChanged();

private:
    void rebuild();
    void refresh();

    QPointer<WorkspaceWindowModel> workspace_;
    QString tabKey_;
    bool hasClose_ = false;
    std::optional<nevo::workspace::ResearchHandoffPageInputs> ownInputs_;
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> ownModel_;
    std::shared_ptr<nevo::Executor> ownExecutor_;
    std::shared_ptr<nevo::exportpanels::HandoffEngine> ownEngine_;
    std::shared_ptr<nevo::exportpanels::ExportService> ownService_;
    // The model the panel reads; kept alive as long as the panel.
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> model_;
    std::unique_ptr<nevo::exportpanels::ResearchHandoffPanel> panel_;
    nevo::Subscription panelChanges_;
    ResearchScopeEditorModel* editor_ = nullptr;
    nevo::exportpanels::HandoffRangeSummary summary_;
    nevo::exportpanels::HandoffFooter footer_;
    RecordList<FactRow>* generatedFacts_;
    PropertyNotices notices_{
        this,
        {&ResearchHandoffPanelModel::sourceChanged, &ResearchHandoffPanelModel::contentsChanged,
         &ResearchHandoffPanelModel::resultChanged}};
};
