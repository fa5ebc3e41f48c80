#pragma once

// The Recording Files panel as QML sees it: the six file tiles with their busy and enabled
// states, the de-identification switch, the Segment section's texts, and the footer's title,
// status and saved file. A panel is given the window (`workspace`), whose context supplies the
// application's export view and executor, and the recording's id; it reads the recording once,
// when both are known. Each run saves its file into the durable store; `artifact` is then the
// stored copy, for Save As… and Show in Folder (which opens the folder only once the store
// verified the file). GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/ExportPanelWriters.h"
#include "exportpanels/ExportResultActions.h"

class WorkspaceWindowModel;
Q_MOC_INCLUDE("workspace/ui/WorkspaceWindowModel.h")
namespace nevo {
class Executor;
namespace exportpanels {
class RecordingFilesPanel;
}  // namespace exportpanels
}  // namespace nevo

class RecordingFilesPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WorkspaceWindowModel* workspace READ workspace WRITE setWorkspace NOTIFY inputsChanged)
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY inputsChanged)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool tilesEnabled READ tilesEnabled NOTIFY changed)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY changed)
    // Something for the footer to say (a run, a status, a saved file), a Done button aside.
    Q_PROPERTY(bool hasFooterContent READ hasFooterContent NOTIFY changed)
    Q_PROPERTY(QVariant status READ status NOTIFY changed)
    Q_PROPERTY(QVariant footerTitle READ footerTitle NOTIFY changed)
    Q_PROPERTY(QVariant artifact READ artifact NOTIFY changed)
    Q_PROPERTY(bool removeAllAnnotationText READ removeAllAnnotationText WRITE setRemoveAllAnnotationText
                   NOTIFY changed)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(QString filesFootnote READ filesFootnote CONSTANT)
    Q_PROPERTY(QString deidentifiedFootnote READ deidentifiedFootnote CONSTANT)
    Q_PROPERTY(QString segmentEntryTitle READ segmentEntryTitle NOTIFY changed)
    Q_PROPERTY(QString segmentFootnote READ segmentFootnote NOTIFY changed)

public:
    explicit RecordingFilesPanelModel(QObject* parent = nullptr);
    ~RecordingFilesPanelModel() override;

    // Outside a window (tests, tools): the application's export view, the executor and, when
    // given, the writers in place of the research export engine's.
    void setApplication(std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> model,
                        std::shared_ptr<nevo::Executor> executor,
                        std::shared_ptr<nevo::exportpanels::ExportPanelWriters> writers = nullptr);

    // The compact layout's panel: its failures go to phoneError, and each saved file is handed to
    // `share` (set before the recording).
    void setCompactLayout(std::function<void(const nevo::LocalExportRecord&)> share);
    nevo::exportpanels::RecordingFilesPanel* panel() const { return panel_.get(); }

    WorkspaceWindowModel* workspace() const;
    void setWorkspace(WorkspaceWindowModel* workspace);
    QString recordingId() const { return recordingId_; }
    void setRecordingId(const QString& id);

    bool found() const { return panel_ != nullptr; }
    QString subtitle() const;
    QVariantList tiles() const;
    bool tilesEnabled() const;
    bool isRunning() const;
    bool hasFooterContent() const;
    QVariant status() const;
    QVariant footerTitle() const;
    // {title, url} of the stored copy of the last saved file; undefined before one.
    QVariant artifact() const;
    bool removeAllAnnotationText() const;
    void setRemoveAllAnnotationText(bool on);
    QString note() const;
    QString filesFootnote() const;
    QString deidentifiedFootnote() const;
    QString segmentEntryTitle() const;
    QString segmentFootnote() const;

    // A tile's kind by its raw value ("metadataJSON", ...); an unknown one or a run in progress
    // does nothing.
    Q_INVOKABLE void generate(const QString& kind);
    Q_INVOKABLE void cancelExport();
    // Show in Folder: the folder of the saved file, once the store verified it; a missing or
    // changed file opens nothing and the status says why.
    Q_INVOKABLE void showInFolder();

signals:
    void inputsChanged();
    void changed();

private:
    void rebuild();

    QPointer<WorkspaceWindowModel> workspace_;
    QString recordingId_;
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> ownModel_;
    std::shared_ptr<nevo::Executor> ownExecutor_;
    std::shared_ptr<nevo::exportpanels::ExportPanelWriters> ownWriters_;
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> model_;  // the panel's
    std::unique_ptr<nevo::exportpanels::RecordingFilesPanel> panel_;
    nevo::exportpanels::SavedExportReveal reveal_;
    bool compact_ = false;
    std::function<void(const nevo::LocalExportRecord&)> phoneShare_;
};
