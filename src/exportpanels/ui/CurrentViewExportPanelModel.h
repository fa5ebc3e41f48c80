#pragma once

// The Export Current View panel as QML sees it, over one viewer screen (`viewer`): the header and
// display lines, the four quick-export tiles and the print tile, the status card (the status
// line, Cancel Export, the saved file for Save As… and Show in Folder) and the three ways to
// another data range. The window is the viewer's displayed one, read again whenever the viewer's
// rows change. Each quick export is a run of the window's export service, watched by its id: it
// goes on, and is recorded, after the panel closes. GUI thread only.
//
// "Analyze Another Segment…" asks its host through `startAnalysisRequested()` when the host says
// it opens the launcher (`opensStartAnalysis`); otherwise `analyzeAnotherSegment()` opens the
// analysis page tab the launcher would open with its first choices.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <QtQml/qqmlregistration.h>

#include "exportpanels/ExportResultActions.h"

class ViewerModel;
class WorkspaceWindowModel;
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")
namespace nevo {
class Executor;
namespace exportpanels {
class ExportPanelAppModel;
class ExportPanelWriters;
class ExportService;
class QuickExportPanel;
}  // namespace exportpanels
}  // namespace nevo

class CurrentViewExportPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ViewerModel* viewer READ viewer WRITE setViewer NOTIFY inputsChanged)
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString displayLine READ displayLine NOTIFY changed)
    Q_PROPERTY(QString matchesDisplayNote READ matchesDisplayNote CONSTANT)
    Q_PROPERTY(QString figureNote READ figureNote CONSTANT)
    // [{index (-1: print), title, detail, systemImage, tint, isBusy, enabled, identifier,
    // accessibilityLabel}]
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool showsStatusCard READ showsStatusCard NOTIFY changed)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY changed)
    Q_PROPERTY(QVariant status READ status NOTIFY changed)
    // {title, url} of the stored copy of the last saved export; undefined before one.
    Q_PROPERTY(QVariant artifact READ artifact NOTIFY changed)
    // [{title, systemImage, identifier, isLast}]
    Q_PROPERTY(QVariantList linkRows READ linkRows NOTIFY changed)

public:
    explicit CurrentViewExportPanelModel(QObject* parent = nullptr);
    ~CurrentViewExportPanelModel() override;

    // Outside a window (tests, tools): the application's export view, the executor, the export
    // service and, when given, the writers in place of the research export engine's.
    void setApplication(std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> model,
                        std::shared_ptr<nevo::Executor> executor,
                        std::shared_ptr<nevo::exportpanels::ExportService> service,
                        std::shared_ptr<nevo::exportpanels::ExportPanelWriters> writers = nullptr);
    // How Show in Folder opens a folder: the desktop's file manager unless a test gives its own;
    // it says whether the folder was taken.
    void setFolderOpener(std::function<bool(const QUrl&)> opener) { folderOpener_ = std::move(opener); }

    ViewerModel* viewer() const;
    void setViewer(ViewerModel* viewer);

    bool found() const { return panel_ != nullptr; }
    QString title() const;
    QString subtitle() const;
    QString displayLine() const;
    QString matchesDisplayNote() const;
    QString figureNote() const;
    QVariantList tiles() const;
    bool showsStatusCard() const;
    bool isRunning() const;
    QVariant status() const;
    QVariant artifact() const;
    QVariantList linkRows() const;
    // The window the next export takes (the viewer's, as last read).
    const nevo::exportpanels::QuickExportPanel* panel() const { return panel_.get(); }

    // A tile by its index: a quick export (0…3) or the print tile (-1); a disabled one does nothing.
    Q_INVOKABLE void activateTile(int index);
    Q_INVOKABLE void cancelExport();
    // Show in Folder: the folder of the saved export, once the store verified it.
    Q_INVOKABLE void showInFolder();
    // A Save As copied the result: "Generated locally." no longer says where the file is, so the
    // status gives way to the result's own line naming the copy.
    Q_INVOKABLE void noteSavedCopy();
    // "Create Research Handoff…": the Research Handoff page tab of this window; the panel stays.
    Q_INVOKABLE bool openResearchHandoff();
    // "Analyze Another Segment…" without a launcher: the page tab of its first module over this
    // window and its displayed channels, from Raw.
    Q_INVOKABLE bool analyzeAnotherSegment();
    // The segment panel's opening: {channels (the viewer's preselected ones, else the displayed
    // ones in order), start, end, duration}.
    Q_INVOKABLE QVariantMap segmentOpening() const;

signals:
    void inputsChanged();
    void changed();
    // A quick export was saved while the panel is open: offer a copy of it.
    void saveCopyOffered(const QUrl& url);
    void folderRevealed(const QUrl& folder);

private:
    void rebuild();
    void refreshWindow();
    WorkspaceWindowModel* window() const;

    QPointer<ViewerModel> viewer_;
    QMetaObject::Connection rowsWatch_;
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> ownModel_;
    std::shared_ptr<nevo::Executor> ownExecutor_;
    std::shared_ptr<nevo::exportpanels::ExportService> ownService_;
    std::shared_ptr<nevo::exportpanels::ExportPanelWriters> ownWriters_;
    std::shared_ptr<nevo::exportpanels::ExportPanelAppModel> model_;
    std::unique_ptr<nevo::exportpanels::QuickExportPanel> panel_;
    std::function<bool(const QUrl&)> folderOpener_;
    nevo::exportpanels::SavedExportReveal reveal_;
};
