#pragma once

// The compact layout of one window as QML sees it, made by the application beside the window's
// WorkspaceWindowModel over the same window context (and so the same export service): it makes
// the view-models of the compact pages, each a child of the item that asks for it and given just
// its part of the context (`compact.makeMainTabs(item)` and the like), and it tells the layout
// when the application asks for the file picker (`importPickerRequested`).
//
// A compact page family adds its view-models here: a `Q_INVOKABLE Page* makePage(QObject* owner)`
// that builds the view-model from `context()` (or from the parts the application hands in at
// construction, `CompactAppParts`) and returns `adopt(owner, made)`. The pages' QML is in the
// Nevoscan.Compact module and never passes the application model.

#include <QObject>
#include <QPointer>
#include <QUuid>
#include <QtQml/qqml.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

#include "compact/analysis/PhoneAnalysisRoute.h"
#include "compact/workspace/PhoneAnalysisHistory.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/preprocessing/PreprocessingRun.h"

#include "base/Settings.h"
#include "settings/ui/CompactSettingsModel.h"
#include "settings/ui/FeedbackFormModel.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"

class CompactViewerModel;
class PhoneHandoffsPageModel;
class PhoneWindowsPageModel;
class PhoneWindowEditorModel;
class PhonePresetsPageModel;
class PhoneDecisionsPageModel;
class PhoneProjectsPageModel;
struct PhoneRecordPageParts;
class FeedbackService;
class MainTabModel;
class PhoneHomeModel;
class PhoneSheetMaker;
class PhoneHandoffSheetModel;
class PhonePreparePageModel;
class PhoneWorkspaceHomeModel;
class PhoneAnalysisHistoryModel;
class PhonePreprocessingRunsModel;
struct PhoneWorkspaceSources;
class PhoneModulePageModel;
class PhoneProvenanceModel;
class CompactBatchHandoffModel;
class PhonePowerSpectrumPageModel;
class PhoneAnalysisTabModel;
class PhoneSavedRunModel;
class PhoneStartAnalysisModel;
class PhoneRecordingPageModel;
namespace nevo::compact {
class PhoneHomeAppModel;
class PhoneModuleAppModel;
}  // namespace nevo::compact
namespace nevo::app {
class PhoneLegalModel;
}
namespace nevo::exportpanels {
class ExportService;
}

// What the compact layout needs of the application besides the window's context.
struct CompactAppParts {
    // The stored accent and appearance, read and written (the Settings tab's Appearance group).
    CompactSettingsModel::LookAccess looks;
    // The feedback transfer (outlives the window model) and the device texts sent with it.
    FeedbackService* feedback = nullptr;
    FeedbackFormModel::DeviceTexts deviceTexts;
    // The Home tab's view of the application (its library, activity, imports and saved runs).
    std::shared_ptr<nevo::compact::PhoneHomeAppModel> home;
    // The compact module pages' view of the application (saved runs, figure exports).
    std::shared_ptr<nevo::compact::PhoneModuleAppModel> modules;
    // The Workspace record pages': the user's settings (the decisions taken off their list) and
    // the folder "ResearchExports" lies in.
    std::shared_ptr<nevo::Settings> settings;
    std::filesystem::path documents;
};

class CompactWindowModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("compact/ui/MainTabModel.h")
    Q_MOC_INCLUDE("compact/ui/viewer/CompactViewerModel.h")
    Q_MOC_INCLUDE("compact/ui/home/PhoneHomeModel.h")
    Q_MOC_INCLUDE("settings/ui/PhoneLegalModel.h")
    Q_MOC_INCLUDE("compact/ui/sheets/PhoneSheetMaker.h")
    Q_MOC_INCLUDE("compact/ui/preprocess/PhonePreparePageModel.h")
    Q_MOC_INCLUDE("compact/ui/workspace/PhoneWorkspaceHomeModel.h")
    Q_MOC_INCLUDE("compact/ui/workspace/PhoneAnalysisHistoryModel.h")
    Q_MOC_INCLUDE("compact/ui/workspace/PhonePreprocessingRunsModel.h")
    Q_MOC_INCLUDE("compact/ui/analysis/PhoneModulePageModel.h")
    Q_MOC_INCLUDE("compact/ui/workspace/CompactBatchHandoffModel.h")
    Q_MOC_INCLUDE("compact/ui/analysis/PhonePowerSpectrumPageModel.h")
    Q_MOC_INCLUDE("compact/ui/analysis/PhoneAnalysisTabModel.h")
    Q_MOC_INCLUDE("compact/ui/recording/PhoneRecordingPageModel.h")
    Q_MOC_INCLUDE("compact/ui/recording/PhoneSavedRunModel.h")
    Q_MOC_INCLUDE("compact/ui/analysis/PhoneStartAnalysisModel.h")
    Q_MOC_INCLUDE("compact/ui/workspace/PhoneWorkspaceRecordPages.h")
    Q_MOC_INCLUDE("compact/ui/recording/PhoneProvenanceModel.h")
    Q_MOC_INCLUDE("compact/ui/sheets/PhoneHandoffSheetModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the application with its window")

public:
    explicit CompactWindowModel(WorkspaceWindowContext context, CompactAppParts parts = {},
                                QObject* parent = nullptr);
    ~CompactWindowModel() override;

    const WorkspaceWindowContext& context() const { return context_; }
    // The window's export runs, shared with the wide layout.
    std::shared_ptr<nevo::exportpanels::ExportService> exportService() const { return context_.exports; }

    // ---- the view-models of the compact pages, each a child of `owner` ----
    // The tab bar's chosen tab.
    Q_INVOKABLE MainTabModel* makeMainTabs(QObject* owner);
    // The Home tab's library, activity and imports, and the pages and sheets it makes (null
    // without the application's Home view).
    Q_INVOKABLE PhoneHomeModel* makeHome(QObject* owner);
    // The recording sheets' view-models (Research Handoff, Recording Files, Export Segment, the
    // montage editor, electrode placement).
    Q_INVOKABLE PhoneSheetMaker* makeSheets(QObject* owner);
    // The Settings tab's rows, path and covers, and its Appearance group (a new one per layout).
    Q_INVOKABLE CompactSettingsModel* makeSettings(QObject* owner);
    // The legal pages' documents and their bodies.
    Q_INVOKABLE nevo::app::PhoneLegalModel* makeLegalHub(QObject* owner);
    // A feedback form of the compact page (one per presentation; null without a transfer).
    Q_INVOKABLE FeedbackFormModel* makeFeedbackForm(QObject* owner);
    // The full-window viewer of one presentation: its own viewer screen of this window (no
    // workspace tab, no session of its own), with the chrome's state (null without a window).
    Q_INVOKABLE CompactViewerModel* makeViewer(QObject* owner);

    // The window whose screens the compact viewers are (the wide layout's model of the same window).
    void setViewerWindow(WorkspaceWindowModel* window) { viewerWindow_ = window; }

    // The compact Prepare Signal page of a recording of the library, over the window's page
    // maker's shared page (null without a maker or for a recording the library does not hold).
    Q_INVOKABLE PhonePreparePageModel* makePrepare(QObject* owner, const QUuid& recording);

    // ---- the Workspace tab: its home, the analysis history and the preprocessing runs pages ----
    Q_INVOKABLE PhoneWorkspaceHomeModel* makeWorkspaceHome(QObject* owner);
    Q_INVOKABLE PhoneAnalysisHistoryModel* makeAnalysisHistory(QObject* owner);
    // The runs of one recording ("" for every recording), `highlighted` brought into view.
    Q_INVOKABLE PhonePreprocessingRunsModel* makePreprocessingRuns(QObject* owner, const QUuid& recordingId,
                                                                   const QUuid& highlighted);
    // The clock and calendar the Workspace pages write their dates in (the user's by default), and
    // the preprocessing report's writer (the complete report bundle by default): for tests and tools.
    void setWorkspaceClock(std::function<nevo::Timestamp()> clock) { workspaceClock_ = std::move(clock); }
    void setWorkspaceCalendar(nevo::compact::PhoneHistoryCalendar calendar) {
        workspaceCalendar_ = std::move(calendar);
    }
    void setPreprocessingReportWriter(
        std::function<nevo::ResearchExportArtifact(const nevo::Recording&, const nevo::PreprocessingRun&)>
            write) {
        reportWriter_ = std::move(write);
    }
    // ---- Batch Handoff (PhoneBatchHandoffPage, its wizard and job pages) ----
    // The compact batch wizard and job list over the window's batch model, with the job page's
    // Share over the window's export view (null without a batch model).
    Q_INVOKABLE CompactBatchHandoffModel* makeBatchHandoff(QObject* owner);

    // ---- the power spectrum page (PhonePowerSpectrumPage.qml) ----
    // The compact power spectrum page of a kept route, over a core the window's page maker makes
    // without workspace panels; on the saved run `runId` names when the library holds it. A page
    // without a route or a maker shows why it has nothing (isReady false).
    Q_INVOKABLE PhonePowerSpectrumPageModel* makePowerSpectrumPage(QObject* owner, const QString& routeId,
                                                                   const QString& runId = {});
    // The Data & Processing History page the power spectrum page pushes (null without a result or
    // without the application's Home view).
    Q_INVOKABLE PhoneProvenanceModel* makePowerSpectrumHistory(QObject* owner,
                                                               PhonePowerSpectrumPageModel* page);

    // ---- the Workspace record pages (handoffs, windows and their editor, presets, decisions,
    // projects and a project) ----
    // Handoffs of every recording, or of `recording` (a QUuid text; empty: all).
    Q_INVOKABLE PhoneHandoffsPageModel* makeHandoffsPage(QObject* owner, const QString& recording,
                                                         const QString& highlighted);
    Q_INVOKABLE PhoneWindowsPageModel* makeWindowsPage(QObject* owner, const QString& recording,
                                                       bool excluded);
    Q_INVOKABLE PhoneWindowEditorModel* makeWindowEditor(QObject* owner, const QString& window);
    Q_INVOKABLE PhonePresetsPageModel* makePresetsPage(QObject* owner);
    Q_INVOKABLE PhoneDecisionsPageModel* makeDecisionsPage(QObject* owner);
    // The projects list, or one project's page for `project`.
    Q_INVOKABLE PhoneProjectsPageModel* makeProjectsPage(QObject* owner, const QString& project);

    // ---- analysis routes ----
    // A module page is pushed with the id of a route kept here: whoever launches a module (the
    // Analysis tab, a recording's page, a saved run, Prepare Signal's Use in Analysis, the Workspace
    // tab) keeps its route and pushes `PhonePowerSpectrumPage` when `routeShowsPowerSpectrum(id)`,
    // else `PhoneModuleShellPage`, each with `compact` and `routeId` (and `runId` to show a saved run).
    // A route is kept for the window's life (a few values per launch).
    QString keepRoute(nevo::compact::PhoneAnalysisRoute route);
    // The kept route of `id`; null for an id this window never kept.
    const nevo::compact::PhoneAnalysisRoute* route(const QString& id) const;
    // The module's title ("Power Spectral Analysis"); empty for an unknown id.
    Q_INVOKABLE QString routeModule(const QString& id) const;
    // Whether the route's module is the power spectrum, which has its own compact page.
    Q_INVOKABLE bool routeShowsPowerSpectrum(const QString& id) const;

    // ---- the module pages other than the power spectrum (PhoneModuleShellPage) ----
    // The page of a kept route, showing the saved run `runId` when it names one of the route's
    // module (else the route's context is computed); an unavailable page for an unknown route.
    Q_INVOKABLE PhoneModulePageModel* makeModulePage(QObject* owner, const QString& routeId,
                                                     const QString& runId);
    // Its "Data & Processing History" page (null without a result or the Home view).
    Q_INVOKABLE PhoneProvenanceModel* makeModuleHistory(QObject* owner, PhoneModulePageModel* page);
    // Their "Create Research Handoff…" sheet (and the power spectrum page's): frozen to the shown
    // result's recording copy, source, range and analysable channels; null while the page offers
    // no handoff.
    Q_INVOKABLE PhoneHandoffSheetModel* makeModuleHandoff(QObject* owner, PhoneModulePageModel* page);
    Q_INVOKABLE PhoneHandoffSheetModel* makePowerSpectrumHandoff(QObject* owner,
                                                                 PhonePowerSpectrumPageModel* page);
    // ---- the Analysis tab (PhoneAnalysisTab, its picker, and the routes of the recording page,
    // the saved run and Prepare Signal's Use in Analysis) ----
    // The tab's card, Continue runs, catalogue and presentations (null without the application's
    // Home view); its rows keep their routes here.
    Q_INVOKABLE PhoneAnalysisTabModel* makeAnalysisTab(QObject* owner);
    // The route of the module page a recording page pushes (a module it launched, or its Recording
    // Overview), kept here; empty when the page pushes no module.
    Q_INVOKABLE QString keepRecordingRoute(PhoneRecordingPageModel* page);
    // The route of a saved run's module page: the module of the run, for its recording as the
    // Analysis tab opens a module (the run's own result is shown from `runId`); empty for a run or
    // recording the library does not hold.
    Q_INVOKABLE QString keepSavedRunRoute(const QString& runId);
    // The route of Prepare Signal's launch (its Start Analysis with the saved run as source).
    // The Start Analysis sheet of Prepare Signal's Use in Analysis: the page's recording with the
    // offered run as the data source and no viewer window; its launch keeps the route and hands
    // its id to the page (`analysisRouteKept`). Null unless the page offers a run.
    Q_INVOKABLE PhoneStartAnalysisModel* makePrepareStart(QObject* owner, PhonePreparePageModel* prepare);
    // The route of a saved run summary's Recompute (the run's range, source, channels and filter).
    Q_INVOKABLE QString keepRecomputeRoute(PhoneSavedRunModel* run);

    // The application asks for the file picker (the welcome's Import, the menu's Import).
    void requestImportPicker() { emit importPickerRequested(); }
    // The stored accent or appearance changed, here or elsewhere.
    void lookDidChange() { emit looksChanged(); }

signals:
    void importPickerRequested();
    void looksChanged();

protected:
    // `made`, a child of `owner` (kept by C++, never collected by the engine), gone with this window
    // model at the latest.
    template <class T>
    T* adopt(QObject* owner, T* made);

private:
    PhoneRecordPageParts recordPageParts();

    WorkspaceWindowContext context_;
    CompactAppParts parts_;
    QPointer<WorkspaceWindowModel> viewerWindow_;
    std::unordered_map<nevo::Uuid, nevo::compact::PhoneAnalysisRoute> routes_;
    // The Workspace tab's.
    PhoneWorkspaceSources workspaceSources();
    std::function<nevo::Timestamp()> workspaceClock_;
    std::optional<nevo::compact::PhoneHistoryCalendar> workspaceCalendar_;
    std::function<nevo::ResearchExportArtifact(const nevo::Recording&, const nevo::PreprocessingRun&)>
        reportWriter_;
};
