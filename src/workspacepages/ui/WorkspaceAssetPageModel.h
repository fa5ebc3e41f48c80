#pragma once

// One destination page of the Workspace section as QML sees it: the three preset pages, the
// saved and excluded windows' recording lists, bad-channel decisions, the projects page with the
// chosen project's detail, and the Research Handoffs list (of one recording or one highlighted
// record when given). Each gives its title and intro, its rows (plain maps, in the page's
// order), the chosen row with its detail, its empty state and its actions; a chosen row that
// vanishes falls back to the first. Handoff files' presence comes from a cache filled off the
// GUI thread. It is given the window (`workspace`), whose context supplies the application's
// view and the executor. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "base/Subscription.h"
#include "kit/ui/PropertyNotices.h"
#include "kit/ui/TableRows.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"
#include "workspacepages/research/AssetPages.h"
#include "workspacepages/research/WorkspaceActivity.h"

class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
namespace nevo {
class Executor;
namespace workspacepages {
class AssetAvailabilityCache;
}
}  // namespace nevo

class WorkspaceAssetPageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY inputsChanged)
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY inputsChanged)
    Q_PROPERTY(QString highlightedRecordId READ highlightedRecordId WRITE setHighlightedRecordId NOTIFY
                   inputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString intro READ intro NOTIFY contentChanged)
    // The page's rows for the kit's list table (role record: a row's fields), keyed by id.
    Q_PROPERTY(RecordListModel* rows READ rows CONSTANT)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY contentChanged)
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY contentChanged)
    Q_PROPERTY(bool canCreateHandoff READ canCreateHandoff NOTIFY contentChanged)
    Q_PROPERTY(QString newName READ newName WRITE setNewName NOTIFY draftsChanged)
    Q_PROPERTY(QString projectName READ projectName WRITE setProjectName NOTIFY draftsChanged)
    Q_PROPERTY(QString projectNote READ projectNote WRITE setProjectNote NOTIFY draftsChanged)
    Q_PROPERTY(QString activeError READ activeError NOTIFY contentChanged)

public:
    explicit WorkspaceAssetPageModel(QObject* parent = nullptr);
    ~WorkspaceAssetPageModel() override;

    void setApplication(
        std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model,
        std::shared_ptr<nevo::Executor> executor,
        std::function<nevo::ResearchExportArtifact(const nevo::ResearchProject&)> projectWriter = {});

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString destination() const;
    void setDestination(const QString& raw);
    QString recordingId() const;
    void setRecordingId(const QString& id);
    QString highlightedRecordId() const;
    void setHighlightedRecordId(const QString& id);
    QString title() const;
    QString intro() const;
    RecordListModel* rows() const { return rowList_; }
    // The rows' fields, in the page's order.
    const QVariantList& rowRecords() const { return rows_; }
    QString selectedId() const { return effectiveSelection_; }
    QVariantMap detail() const { return detail_; }
    bool canCreateHandoff() const;
    QString newName() const { return newName_; }
    void setNewName(const QString& name);
    QString projectName() const { return projectName_; }
    void setProjectName(const QString& name);
    QString projectNote() const { return projectNote_; }
    void setProjectNote(const QString& note);
    QString activeError() const;

    // The detail pane's width for the page width (0: not measured).
    Q_INVOKABLE double detailWidth(double pageWidth) const;
    Q_INVOKABLE void selectRow(const QString& id);
    // The table's delete after its confirmation (a chosen row's choice is cleared first where the
    // page says so); the detail's delete at once.
    Q_INVOKABLE void deleteRow(const QString& id);
    // A compact list's swipe: the rows at these offsets of the list as shown.
    Q_INVOKABLE void deleteOffsets(const QVariantList& offsets);
    Q_INVOKABLE QString deletionTitle(const QString& id) const;

    // Parameter presets.
    Q_INVOKABLE void savePreset();
    Q_INVOKABLE void renamePreset(const QString& id);
    Q_INVOKABLE void resetPresets();
    // Preprocessing presets (the compact form's create).
    Q_INVOKABLE void createPreprocessingPreset();
    // Projects.
    Q_INVOKABLE void createProject();
    Q_INVOKABLE void addAllRecordings();
    Q_INVOKABLE void exportProjectRecord();

signals:
    void inputsChanged();
    void contentChanged();
    void draftsChanged();

private:
    void publish();
    void modelChanged();
    void rebuild();
    std::optional<nevo::workspacepages::WorkspaceDestination> kind() const { return destination_; }
    std::vector<nevo::LocalExportRecord> handoffs() const;

    QPointer<WorkspaceWindowModel> workspace_;
    std::shared_ptr<nevo::workspacepages::WorkspaceAssetsAppModel> model_;
    std::shared_ptr<nevo::Executor> executor_;
    std::shared_ptr<nevo::workspacepages::AssetAvailabilityCache> availability_;
    std::function<nevo::ResearchExportArtifact(const nevo::ResearchProject&)> projectWriter_;
    nevo::Subscription subscription_;
    std::optional<nevo::workspacepages::WorkspaceDestination> destination_;
    std::optional<nevo::Uuid> recordingFilter_, highlighted_;
    std::optional<nevo::Uuid> selected_;
    QString effectiveSelection_;
    QVariantList rows_;
    QVariantMap detail_;
    QString newName_;
    QString projectName_ = QStringLiteral("Research Project");
    QString projectNote_;
    // The project record's last export, kept while the same project is shown.
    std::optional<nevo::Uuid> exportedProject_;
    nevo::workspacepages::ExportOutcome projectExport_;
    RecordList<TableRecordRow>* rowList_;
    PropertyNotices notices_{
        this,
        {&WorkspaceAssetPageModel::inputsChanged, &WorkspaceAssetPageModel::contentChanged,
         &WorkspaceAssetPageModel::draftsChanged}};
};
