/*
 * Builds the page and sheet models for one window from its shared context and application parts.
 * Factories mostly pass what they make through adopt, which settles ownership and lifetime, and
 * return null where a service or input they depend on is absent. Analyses travel between pages as
 * routes: one page stores a route with keepRoute and receives its id as text, and a page factory
 * later looks that id up in routes_. Callbacks given to models lead back to keepRoute, so launches
 * from different tabs share the same store.
 */
#include "compact/ui/CompactWindowModel.h"

#include <QQmlEngine>

#include "compact/ui/MainTabModel.h"
#include "compact/analysis/PhoneModuleAppModel.h"
#include "compact/ui/analysis/PhoneModulePageModel.h"
#include "compact/ui/recording/PhoneProvenanceModel.h"
#include "compact/analysis/PhoneAnalysisHome.h"
#include "compact/recording/PhoneSavedRun.h"
#include "compact/ui/analysis/PhoneAnalysisTabModel.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "compact/ui/recording/PhoneRecordingPageModel.h"
#include "compact/ui/recording/PhoneSavedRunModel.h"
#include "compact/ui/home/PhoneHomeModel.h"
#include "compact/ui/sheets/PhoneHandoffSheetModel.h"
#include "compact/ui/sheets/PhoneSheetMaker.h"
#include "compact/ui/viewer/CompactViewerModel.h"
#include "viewer/ui/ViewerModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "compact/ui/preprocess/PhonePreparePageModel.h"
#include "compact/ui/sheets/PhoneSheetShares.h"
#include "compact/ui/workspace/CompactBatchHandoffModel.h"
#include "compact/ui/analysis/PhonePowerSpectrumPageModel.h"
#include "compact/ui/recording/PhoneProvenanceModel.h"
#include "analysispages/PowerSpectrumPage.h"
#include "workspacepages/WorkspacePagesAppModel.h"
#include "kit/ui/QtConversions.h"
#include "prepare/ui/PrepareSignalPageModel.h"
#include "exportpanels/ExportService.h"
#include "settings/ui/PhoneLegalModel.h"
#include "compact/ui/sheets/PhoneSheetShares.h"
#include "compact/ui/workspace/PhoneAnalysisHistoryModel.h"
#include "compact/ui/workspace/PhonePreprocessingRunsModel.h"
#include "compact/ui/workspace/PhoneWorkspaceHomeModel.h"
#include "compact/ui/workspace/PhoneWorkspaceSources.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "compact/ui/workspace/PhoneWorkspaceRecordPages.h"

CompactWindowModel::CompactWindowModel(WorkspaceWindowContext context, CompactAppParts parts, QObject* parent)
    : QObject(parent), context_(std::move(context)), parts_(std::move(parts)) {}

CompactWindowModel::~CompactWindowModel() = default;

// Gives a new model its lifetime. With an owner it is a child of that owner and is also deleted
// when this window is destroyed, whichever comes first; without one it is simply a child of the
// window. Using the model itself as the connection's context drops the connection if the owner
// deletes it first, which prevents a second delete.
template <class T>
T* CompactWindowModel::adopt(QObject* owner, T* made) {
    // Objects returned to QML from a method may otherwise be claimed by the engine's garbage
    // collector; explicit C++ ownership leaves deletion to the parent and the connection below.
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    made->setParent(owner ? owner : this);
    if (owner) connect(this, &QObject::destroyed, made, [made] { delete made; });
    return made;
}

MainTabModel* CompactWindowModel::makeMainTabs(QObject* owner) {
    return adopt(owner, new MainTabModel(context_.library));
}

PhoneHomeModel* CompactWindowModel::makeHome(QObject* owner) {
    if (!parts_.home) return nullptr;
    auto* home = new PhoneHomeModel(parts_.home);
    home->setPageContext(context_.executor, ActivityStripFeed{context_.activityStrips, context_.executor},
                         context_.intake);
    // The home model owns its sheet maker, so both go together. The home itself gets its parent
    // only in the adopt call that follows.
    home->setSheets(makeSheets(home));
    return adopt(owner, home);
}

PhoneSheetMaker* CompactWindowModel::makeSheets(QObject* owner) {
    return adopt(owner, new PhoneSheetMaker(context_));
}

CompactSettingsModel* CompactWindowModel::makeSettings(QObject* owner) {
    auto* settings = new CompactSettingsModel(parts_.looks);
    // Passes look changes on to a settings page that is already open; Qt drops the connection when
    // either side is destroyed.
    connect(this, &CompactWindowModel::looksChanged, settings, &CompactSettingsModel::lookDidChange);
    return adopt(owner, settings);
}

nevo::app::PhoneLegalModel* CompactWindowModel::makeLegalHub(QObject* owner) {
    return adopt(owner, new nevo::app::PhoneLegalModel());
}

FeedbackFormModel* CompactWindowModel::makeFeedbackForm(QObject* owner) {
    if (!parts_.feedback) return nullptr;
    return adopt(owner, new FeedbackFormModel(*parts_.feedback, true, parts_.deviceTexts));
}

// Needs a viewer window to be set beforehand and returns null until then. The inner screen model
// is a child of the compact one, so adopting the outer object covers both.
CompactViewerModel* CompactWindowModel::makeViewer(QObject* owner) {
    if (!viewerWindow_) return nullptr;
    auto* made = new CompactViewerModel();
    auto* screen = new ViewerModel(made);
    // The screen does not pass through adopt, so its ownership is set here by hand.
    QQmlEngine::setObjectOwnership(screen, QQmlEngine::CppOwnership);
    screen->setWorkspaceTab(false);
    screen->setWorkspace(viewerWindow_);
    made->bind(screen, context_.workspaceAssets);
    made->setLibrary(context_.library);
    // Analyze on the selection bar keeps its route here, for the module page the viewer pushes.
    made->setRouteKeeper(
        [self = QPointer<CompactWindowModel>(this)](nevo::compact::PhoneAnalysisRoute route) {
            return self ? self->keepRoute(std::move(route)) : QString();
        });
    return adopt(owner, made);
}

// Returns null for an id that does not convert, for a missing page maker, and when the page made
// is not the expected type. The compact model wraps the shared page model rather than replacing
// it.
PhonePreparePageModel* CompactWindowModel::makePrepare(QObject* owner, const QUuid& recording) {
    const auto id = nevo::qt::uuid(recording);
    if (!context_.preparePages || !id) return nullptr;
    auto* core = qobject_cast<PrepareSignalPageModel*>(context_.preparePages->makePage(*id, nullptr));
    if (!core) return nullptr;
    return adopt(owner, new PhonePreparePageModel(core));
}

// ---- the Workspace tab: its home, the analysis history and the preprocessing runs pages ----

PhoneWorkspaceSources CompactWindowModel::workspaceSources() {
    PhoneWorkspaceSources sources;
    sources.assets = context_.workspaceAssets;
    sources.pages = context_.workspacePages;
    sources.settings = parts_.settings;
    sources.executor = context_.executor;
    sources.shares = nevo::compact::phoneSheetShareServices(context_.exportPanels, context_.executor);
    // A writer set on this window takes precedence; otherwise the report comes from the export
    // engine.
    sources.writeReport =
        reportWriter_
            ? reportWriter_
            : [](const nevo::Recording& recording, const nevo::PreprocessingRun& run) {
                  return nevo::ResearchExportEngine::exportPreprocessingReportBundle(recording, run);
              };
    sources.keepRoute = [self = QPointer<CompactWindowModel>(this)](nevo::compact::PhoneAnalysisRoute route) {
        return self ? self->keepRoute(std::move(route)) : QString();
    };
    sources.clock = workspaceClock_;
    sources.calendar = workspaceCalendar_ ? *workspaceCalendar_ : PhoneWorkspaceSources::userCalendar();
    return sources;
}

PhoneWorkspaceHomeModel* CompactWindowModel::makeWorkspaceHome(QObject* owner) {
    return adopt(owner, new PhoneWorkspaceHomeModel(workspaceSources()));
}

PhoneAnalysisHistoryModel* CompactWindowModel::makeAnalysisHistory(QObject* owner) {
    return adopt(owner, new PhoneAnalysisHistoryModel(workspaceSources()));
}

PhonePreprocessingRunsModel* CompactWindowModel::makePreprocessingRuns(QObject* owner,
                                                                       const QUuid& recordingId,
                                                                       const QUuid& highlighted) {
    // Ids that do not convert are passed on as absent instead of refusing the page, unlike in
    // makePrepare.
    return adopt(owner, new PhonePreprocessingRunsModel(workspaceSources(), nevo::qt::uuid(recordingId),
                                                        nevo::qt::uuid(highlighted)));
}

// ---- Batch Handoff (PhoneBatchHandoffPage, its wizard and job pages) ----

CompactBatchHandoffModel* CompactWindowModel::makeBatchHandoff(QObject* owner) {
    if (!context_.batchHandoff) return nullptr;
    auto* made = new CompactBatchHandoffModel();
    // Without export panels the page is still made, just with no share services set.
    if (context_.exportPanels)
        made->setShareServices(
            nevo::compact::phoneSheetShareServices(context_.exportPanels, context_.executor));
    made->setApplication(context_.batchHandoff, context_.exportPanels, context_.executor);
    return adopt(owner, made);
}

// ---- the power spectrum page ----

PhonePowerSpectrumPageModel* CompactWindowModel::makePowerSpectrumPage(QObject* owner, const QString& routeId,
                                                                       const QString& runId) {
    const auto* kept = route(routeId);
    std::optional<nevo::AnalysisRunRecord> run;
    if (const auto id = nevo::qt::uuid(runId); id && context_.workspacePages)
        for (const auto& stored : context_.workspacePages->analysisRuns())
            if (stored.id == *id) run = stored;
    PhonePowerSpectrumPageModel::Parts parts{
        context_.workspacePages, context_.workspaceAssets, parts_.home, {}, {}, context_.executor};
    std::shared_ptr<nevo::analysispages::PowerSpectrumPage> core;
    // The core page needs its refresh callback before the page model exists. The shared holder
    // starts empty and is filled once the model is made, so a callback that fires earlier does
    // nothing, and one that fires after the model is deleted finds a null pointer.
    auto target = std::make_shared<QPointer<PhonePowerSpectrumPageModel>>();
    if (kept && context_.analysisPages) {
        // A copy, because it is moved into the core page while the stored route must remain usable
        // for another lookup.
        auto context = kept->context;
        // A saved run of another recording is dropped before the core is made, so neither the core
        // nor the page model receives a result that does not belong to the route.
        if (run && run->recordingId != context.recording.id) run.reset();
        core = std::dynamic_pointer_cast<nevo::analysispages::PowerSpectrumPage>(
            context_.analysisPages->makeCorePage(nevo::ResearchAnalysisKind::powerSpectrum,
                                                 std::move(context), run, [target] {
                                                     if (*target) (*target)->refresh();
                                                 }));
    }
    auto* made = new PhonePowerSpectrumPageModel(std::move(core), std::move(run), std::move(parts));
    *target = made;
    return adopt(owner, made);
}

// Null until the page has a history to show, and also without a page or the home part.
PhoneProvenanceModel* CompactWindowModel::makePowerSpectrumHistory(QObject* owner,
                                                                   PhonePowerSpectrumPageModel* page) {
    if (!page || !parts_.home) return nullptr;
    auto history = page->history();
    if (!history) return nullptr;
    return adopt(owner,
                 new PhoneProvenanceModel(parts_.home, std::move(history->provenance), history->savedAt));
}

// ---- analysis routes ----

QString CompactWindowModel::keepRoute(nevo::compact::PhoneAnalysisRoute route) {
    // Copied out first, since the route is moved into the map on the next line and the id is
    // needed again for the returned text. Storing a route under an id already present replaces the
    // earlier one.
    const nevo::Uuid id = route.id;
    routes_.insert_or_assign(id, std::move(route));
    return nevo::qt::idText(id);
}

// Gives a pointer into routes_, or null for text that is not an id or was never stored. It belongs
// to the map, so the page factories copy what they hand on.
const nevo::compact::PhoneAnalysisRoute* CompactWindowModel::route(const QString& id) const {
    const auto parsed = nevo::qt::uuid(id);
    if (!parsed) return nullptr;
    const auto found = routes_.find(*parsed);
    return found == routes_.end() ? nullptr : &found->second;
}

QString CompactWindowModel::routeModule(const QString& id) const {
    const auto* kept = route(id);
    if (!kept) return {};
    const std::string_view title = nevo::analysispages::moduleTitle(kept->module);
    // The length is passed explicitly because a string view need not end in a null character.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

// An unknown id answers false, the same as a route to another module, so a false result does not
// show that the route exists.
bool CompactWindowModel::routeShowsPowerSpectrum(const QString& id) const {
    const auto* kept = route(id);
    return kept && kept->module == nevo::analysispages::ResearchAnalysisModule::powerSpectrum;
}

// ---- the module pages other than the power spectrum ----

PhoneModulePageModel* CompactWindowModel::makeModulePage(QObject* owner, const QString& routeId,
                                                         const QString& runId) {
    const nevo::compact::PhoneAnalysisRoute* kept = route(routeId);
    // An unknown route becomes a default one, so a page can still be made; the maker below is then
    // null as well.
    nevo::compact::PhoneAnalysisRoute shown = kept ? *kept : nevo::compact::PhoneAnalysisRoute{};
    std::optional<nevo::AnalysisRunRecord> savedRun;
    if (const auto id = nevo::qt::uuid(runId); id && parts_.modules)
        for (const auto& run : parts_.modules->analysisRuns())
            if (run.id == *id &&
                nevo::analysispages::researchAnalysisModule(run.analysisModule) == shown.module)
                savedRun = run;
    AnalysisPageMaker* maker = kept ? context_.analysisPages.get() : nullptr;
    auto* page = new PhoneModulePageModel(parts_.modules, std::move(shown), std::move(savedRun), maker);
    page->setHome(parts_.home);
    return adopt(owner, page);
}

// Follows makePowerSpectrumHistory, but here the history comes as a pair of provenance and save
// time.
PhoneProvenanceModel* CompactWindowModel::makeModuleHistory(QObject* owner, PhoneModulePageModel* page) {
    if (!page || !parts_.home) return nullptr;
    auto history = page->history();
    if (!history) return nullptr;
    return adopt(owner, new PhoneProvenanceModel(parts_.home, std::move(history->first), history->second));
}

PhoneHandoffSheetModel* CompactWindowModel::makeModuleHandoff(QObject* owner, PhoneModulePageModel* page) {
    auto inputs = page ? page->handoffInputs() : std::nullopt;
    if (!inputs) return nullptr;
    // The maker is a temporary used for this one call. The owner goes to it as given, without
    // adopt's fallback to the window for a null owner.
    return PhoneSheetMaker(context_).makeResultHandoff(owner, std::move(*inputs));
}

PhoneHandoffSheetModel* CompactWindowModel::makePowerSpectrumHandoff(QObject* owner,
                                                                     PhonePowerSpectrumPageModel* page) {
    auto inputs = page ? page->handoffInputs() : std::nullopt;
    if (!inputs) return nullptr;
    return PhoneSheetMaker(context_).makeResultHandoff(owner, std::move(*inputs));
}

// ---- the Analysis tab and the routes other pages launch ----

PhoneAnalysisTabModel* CompactWindowModel::makeAnalysisTab(QObject* owner) {
    if (!parts_.home) return nullptr;
    // Capturing this directly relies on adopt: the tab is deleted with the window at the latest,
    // so the callback cannot be called through a tab that outlives it.
    auto* tab = new PhoneAnalysisTabModel(
        parts_.home, [this](nevo::compact::PhoneAnalysisRoute route) { return keepRoute(std::move(route)); });
    tab->setActivityStrip(ActivityStripFeed{context_.activityStrips, context_.executor});
    return adopt(owner, tab);
}

// An empty string means there is no page or it has pushed no route, so callers must test the id
// before navigating.
QString CompactWindowModel::keepRecordingRoute(PhoneRecordingPageModel* page) {
    if (!page) return {};
    const auto pushed = page->pushedRoute();
    return pushed ? keepRoute(*pushed) : QString();
}

// Rebuilds a route from a stored run: the run is found by id, then its recording by the run's
// recordingId. If either is gone the result is an empty string, because the launch context needs
// both.
QString CompactWindowModel::keepSavedRunRoute(const QString& runId) {
    const auto id = nevo::qt::uuid(runId);
    if (!parts_.home || !id) return {};
    const auto& runs = parts_.home->analysisRuns();
    const auto run =
        std::find_if(runs.begin(), runs.end(), [&](const nevo::AnalysisRunRecord& r) { return r.id == *id; });
    if (run == runs.end()) return {};
    const auto& recordings = parts_.home->recordings();
    const auto recording = std::find_if(recordings.begin(), recordings.end(),
                                        [&](const nevo::Recording& r) { return r.id == run->recordingId; });
    if (recording == recordings.end()) return {};
    // A fresh random id makes each opening a route of its own, so opening the same run twice
    // leaves two separate entries.
    return keepRoute({nevo::Uuid::random(), nevo::compact::run_summary::recomputeModule(*run),
                      nevo::compact::launchContextForSavedRun(*run, *recording)});
}

// Keeps the id the run's model put in its route, in contrast to keepSavedRunRoute, which draws a
// new one.
QString CompactWindowModel::keepRecomputeRoute(PhoneSavedRunModel* run) {
    if (!run || !run->recomputeRoute()) return {};
    return keepRoute(*run->recomputeRoute());
}

// Offers the analysis launcher for the run the prepare page has produced. Without such a run there
// is nothing to start from and the result is null.
PhoneStartAnalysisModel* CompactWindowModel::makePrepareStart(QObject* owner,
                                                              PhonePreparePageModel* prepare) {
    if (!parts_.home || !prepare) return nullptr;
    const auto run = prepare->startRun();
    if (!run) return nullptr;
    nevo::exportpanels::LauncherOpener opener;
    opener.recording = prepare->recording();
    opener.hasPhoneLaunch = true;
    // The run's id text preselects the prepared data as the source, in place of the raw recording.
    opener.initialDataSourceID = run->id.text();
    auto* panel =
        new PhoneStartAnalysisModel(parts_.home, prepare->recording(), nullptr, nullptr, std::move(opener));
    panel->setActivityStrip(ActivityStripFeed{context_.activityStrips, context_.executor});
    // The launcher may have a different owner from the prepare page, so the page can disappear
    // first. The route is kept either way, and the page is told its id only if it still exists.
    QPointer<PhonePreparePageModel> page(prepare);
    panel->onLaunch([this, page](nevo::analysispages::ResearchAnalysisModule module,
                                 nevo::AnalysisLaunchContext context) {
        const QString id = keepRoute({nevo::Uuid::random(), module, std::move(context)});
        if (page) page->analysisLaunched(nevo::analysispages::researchAnalysisKind(module), id);
    });
    return adopt(owner, panel);
}

// ---- the Workspace record pages ----

PhoneRecordPageParts CompactWindowModel::recordPageParts() {
    PhoneRecordPageParts parts;
    parts.model = context_.workspaceAssets;
    parts.executor = context_.executor;
    parts.settings = parts_.settings;
    parts.documents = parts_.documents;
    QPointer<CompactWindowModel> self(this);
    parts.keepRoute = [self](nevo::compact::PhoneAnalysisRoute route) {
        return self ? self->keepRoute(std::move(route)) : QString();
    };
    return parts;
}

PhoneHandoffsPageModel* CompactWindowModel::makeHandoffsPage(QObject* owner, const QString& recording,
                                                             const QString& highlighted) {
    auto* made = new PhoneHandoffsPageModel(recordPageParts());
    made->setRecordingId(recording);
    made->setHighlightedId(highlighted);
    return adopt(owner, made);
}

PhoneWindowsPageModel* CompactWindowModel::makeWindowsPage(QObject* owner, const QString& recording,
                                                           bool excluded) {
    auto* made = new PhoneWindowsPageModel(recordPageParts());
    // Both filters are set before the page is handed out, so the caller never holds an unfiltered
    // one.
    made->setExcluded(excluded);
    made->setRecordingFilter(recording);
    return adopt(owner, made);
}

// The editor works on one particular window and is refused when the id does not convert; the list
// pages take their id text unparsed.
PhoneWindowEditorModel* CompactWindowModel::makeWindowEditor(QObject* owner, const QString& window) {
    const auto id = nevo::qt::uuid(window);
    if (!id) return nullptr;
    return adopt(owner, new PhoneWindowEditorModel(recordPageParts(), *id));
}

PhonePresetsPageModel* CompactWindowModel::makePresetsPage(QObject* owner) {
    return adopt(owner, new PhonePresetsPageModel(recordPageParts()));
}

PhoneDecisionsPageModel* CompactWindowModel::makeDecisionsPage(QObject* owner) {
    return adopt(owner, new PhoneDecisionsPageModel(recordPageParts()));
}

PhoneProjectsPageModel* CompactWindowModel::makeProjectsPage(QObject* owner, const QString& project) {
    auto* made = new PhoneProjectsPageModel(recordPageParts());
    // Passed on as text without a check here, so what an empty or unknown project means is decided
    // by the page model.
    made->setProjectId(project);
    return adopt(owner, made);
}

#include "moc_CompactWindowModel.cpp"
