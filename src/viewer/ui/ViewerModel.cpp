#include "viewer/ui/ViewerModel.h"

#include <QColor>
#include <QDesktopServices>
#include <QUrl>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "app/AppModel.h"
#include "app/AppServices.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/GuiThreadExecutor.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "base/json/Json.h"
#include "model/common/ModelTexts.h"
#include "model/trace/VoltageUnits.h"
#include "signal/WaveformWindowCache.h"
#include "viewer/ViewerAutoPaging.h"
#include "viewer/ViewerBadMarks.h"
#include "viewer/ViewerCommandFlags.h"
#include "viewer/ViewerCommandHandlers.h"
#include "viewer/ViewerCompareSteps.h"
#include "viewer/ViewerPrint.h"
#include "viewer/ViewerRowSelection.h"
#include "viewer/ViewerRulerLabels.h"
#include "viewer/ViewerToolbarLabels.h"
#include "viewer/ViewerToolbarMenus.h"
#include "workspace/WorkspacePages.h"
#include "viewer/ViewerWindowLoader.h"
#include "viewer/ViewerZoom.h"
#include "viewer/ui/WaveformRowsItem.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspaceTabs.h"
#include "kit/ui/WorkspacePaletteObject.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ws = nevo::workspace;

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The step bus of each open comparison, shared by its two sides while either lives.
std::shared_ptr<nevo::ViewerCompareSteps> compareBus(const nevo::Uuid& comparison) {
    static std::map<nevo::Uuid, std::weak_ptr<nevo::ViewerCompareSteps>> buses;
    auto& slot = buses[comparison];
    auto bus = slot.lock();
    if (!bus) {
        bus = std::make_shared<nevo::ViewerCompareSteps>();
        slot = bus;
    }
    return bus;
}

// The appeared screens of each comparison, so both sides hear of a change of the shared link.
std::multimap<nevo::Uuid, ViewerModel*>& compareScreens() {
    static std::multimap<nevo::Uuid, ViewerModel*> screens;
    return screens;
}

void forgetCompareScreen(const nevo::Uuid& comparison, ViewerModel* screen) {
    auto& screens = compareScreens();
    auto [first, last] = screens.equal_range(comparison);
    for (auto it = first; it != last; ++it)
        if (it->second == screen) {
            screens.erase(it);
            return;
        }
}

QColor kindColor(nevo::AnnotationKind kind) {
    switch (kind) {
        case nevo::AnnotationKind::note:
            return QColor(255, 149, 0);
        case nevo::AnnotationKind::event:
            return QColor(175, 82, 222);
        case nevo::AnnotationKind::artifact:
            return QColor(255, 59, 48);
        case nevo::AnnotationKind::stimulus:
            return QColor(52, 199, 89);
        case nevo::AnnotationKind::other:
            return QColor(142, 142, 147);
    }
    return QColor(142, 142, 147);
}

// The row colour: a named accent, else the workspace's trace blue.
QColor traceColor(const std::optional<std::string>& name, bool dark) {
    if (name == "Orange") return QColor(255, 149, 0);
    if (name == "Green") return QColor(52, 199, 89);
    if (name == "Purple") return QColor(175, 82, 222);
    if (name == "Red") return QColor(255, 59, 48);
    if (name == "Teal") return QColor(48, 176, 199);
    return dark ? QColor(0x6C, 0x9B, 0xFF) : QColor(0x1E, 0x5E, 0xFF);
}

}  // namespace

// What the tab key resolves to, looked up again on every use (the workspace owns it).
struct ViewerModel::Context {
    std::shared_ptr<nevo::ViewerSession> session;
    std::optional<nevo::Uuid> recordingID;
    std::optional<nevo::Uuid> comparisonID;
    std::shared_ptr<nevo::ViewerCompareLink> link;
    std::shared_ptr<nevo::ViewerCompareSteps> bus;
    std::optional<nevo::Uuid> cleanedRunID;
    // The key of the tab's session in the workspace, which seeds tabs opened from this screen.
    std::optional<nevo::Uuid> sessionKey;
    // The header of the last load, kept with the recording state it was read for.
    std::shared_ptr<const nevo::EDFHeader> header;
    std::optional<nevo::ViewerReloadKey> headerKey;
};

ViewerModel::ViewerModel(QObject* parent)
    : QObject(parent),
      ownExecutor_(std::make_unique<GuiThreadExecutor>()),
      ownClock_(std::make_unique<nevo::SteadyViewerClock>()),
      executor_(*ownExecutor_),
      cache_(nevo::WaveformWindowCache::shared()),
      clock_(ownClock_.get()) {
    bind();
}

ViewerModel::ViewerModel(nevo::Executor& executor, nevo::WaveformWindowCache& cache,
                         const nevo::ViewerClock& clock, QObject* parent)
    : QObject(parent), executor_(executor), cache_(cache), clock_(&clock) {
    bind();
}

void ViewerModel::setClock(const nevo::ViewerClock& clock) {
    clock_ = &clock;
    const bool wasPaging = autoPaging_->isPaging();
    autoPaging_ = std::make_unique<nevo::ViewerAutoPaging>(*clock_, autoPaging_->autoPageSeconds());
    if (!wasPaging) return;
    autoPagingTimer_->stop();
    emit modesChanged();
}

ViewerModel::~ViewerModel() {
    disappear();
    if (context_ && context_->bus && compareSubscription_) context_->bus->unsubscribe(compareSubscription_);
}

void ViewerModel::bind() {
    context_ = std::make_unique<Context>();
    makeLoader();
    autoPaging_ = std::make_unique<nevo::ViewerAutoPaging>(*clock_);
    autoPagingTimer_ = new QTimer(this);
    autoPagingTimer_->setInterval(100);
    connect(autoPagingTimer_, &QTimer::timeout, this, &ViewerModel::pollAutoPaging);
    connect(WorkspacePaletteObject::instance(), &WorkspacePaletteObject::colorsChanged, this,
            &ViewerModel::pushRows);
    annotationMarks_ = new ViewerAnnotationMarksModel(this);
    connect(this, &ViewerModel::overlaysChanged, this, &ViewerModel::refreshAnnotationMarks);
}

// ---- inputs ------------------------------------------------------------------------------------

void ViewerModel::setAppModel(QObject* model) {
    if (appModel_ == model) return;
    if (appModel_) disconnect(appModel_, nullptr, this, nullptr);
    appModel_ = model;
    if (auto* app = qobject_cast<AppModelObject*>(model)) {
        screen_ = nevo::ViewerScreenState::fromSettings(*app->model().services().settings);
        autoPaging_->setAutoPageSeconds(screen_.display.autoPageSeconds);
        connect(app, &AppModelObject::recordingsChanged, this, &ViewerModel::recordingsChanged);
        connect(app, &AppModelObject::activeErrorChanged, this, &ViewerModel::modalChanged);
        connect(app, &AppModelObject::pendingDraftChanged, this, &ViewerModel::modalChanged);
        connect(app, &AppModelObject::csvStateChanged, this, &ViewerModel::modalChanged);
        connect(app, &AppModelObject::workspaceRecordsChanged, this, [this] { emit recordingChanged(); });
    }
    emit inputsChanged();
    emit recordingChanged();
    emit displayChanged();
    emit rowsChanged();
    emit modesChanged();
}

void ViewerModel::setWorkspace(QObject* workspace) {
    if (workspace_ == workspace) return;
    if (workspace_) disconnect(workspace_, nullptr, this, nullptr);
    workspace_ = workspace;
    if (auto* window = qobject_cast<WorkspaceWindowModel*>(workspace))
        connect(window, &WorkspaceWindowModel::tabsChanged, this, &ViewerModel::tabsChanged);
    emit inputsChanged();
    emit compareChanged();
}

void ViewerModel::setTabKey(const QString& key) {
    if (tabKey_ == key) return;
    // Another tab is another screen: this one goes away and the new one appears.
    const bool shown = appeared_;
    disappear();
    tabKey_ = key;
    emit inputsChanged();
    emit compareChanged();
    // Later: appearing edits the recording (it is marked opened), which must not happen while
    // the binding that set the key is still being evaluated.
    if (shown) QMetaObject::invokeMethod(this, &ViewerModel::appear, Qt::QueuedConnection);
}

void ViewerModel::setCompareSide(const QString& side) {
    if (compareSide_ == side) return;
    const bool shown = appeared_;
    disappear();
    compareSide_ = side;
    emit inputsChanged();
    // Later: appearing edits the recording (it is marked opened), which must not happen while
    // the binding that set the key is still being evaluated.
    if (shown) QMetaObject::invokeMethod(this, &ViewerModel::appear, Qt::QueuedConnection);
}

WaveformRowsItem* ViewerModel::rowsItem() const {
    return rowsItem_;
}

void ViewerModel::setRowsItem(WaveformRowsItem* item) {
    if (rowsItem_ == item) return;
    rowsItem_ = item;
    pushRows();
    refreshAnnotationMarks();
    emit inputsChanged();
}

// ---- the recording ----------------------------------------------------------------------------

namespace {

const nevo::Recording* findRecording(const QObject* appModel, const std::optional<nevo::Uuid>& id) {
    const auto* app = qobject_cast<const AppModelObject*>(appModel);
    if (!app || !id) return nullptr;
    for (const nevo::Recording& r : app->model().recordings())
        if (r.id == *id) return &r;
    return nullptr;
}

}  // namespace

bool ViewerModel::recordingAvailable() const {
    return findRecording(appModel_, context_->recordingID);
}

QString ViewerModel::recordingId() const {
    return context_->recordingID ? qt(context_->recordingID->text()) : QString();
}

QString ViewerModel::recordingName() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    return r ? qt(r->displayName) : QString();
}

double ViewerModel::viewableEnd() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    return r ? r->durationSeconds : 0;
}

bool ViewerModel::hasRowFilter() const {
    return context_->session && context_->session->rowFilter;
}

bool ViewerModel::showsCleanedRun() const {
    if (context_->session && context_->session->cleanedRunID) return true;
    return context_->cleanedRunID.has_value();
}

namespace {

std::optional<nevo::PreprocessingRun> activeRun(const QObject* appModel,
                                                const std::optional<nevo::Uuid>& sessionRun,
                                                const std::optional<nevo::Uuid>& viewerRun) {
    const auto* app = qobject_cast<const AppModelObject*>(appModel);
    if (!app || (!sessionRun && !viewerRun)) return std::nullopt;
    return nevo::viewerActiveCleanedRun(app->model().preprocessingRuns(), sessionRun, viewerRun);
}

}  // namespace

QString ViewerModel::cleanedRunId() const {
    const auto run = activeRun(appModel_, context_->session ? context_->session->cleanedRunID : std::nullopt,
                               context_->cleanedRunID);
    return run ? qt(run->id.text()) : QString();
}

QString ViewerModel::cleanedRunName() const {
    const auto run = activeRun(appModel_, context_->session ? context_->session->cleanedRunID : std::nullopt,
                               context_->cleanedRunID);
    return run ? qt(run->name) : QString();
}

bool ViewerModel::showsOriginal() const {
    return showsCleanedRun() && context_->session && context_->session->showsOriginal;
}

void ViewerModel::setShowsOriginal(bool on) {
    if (!showsCleanedRun() || !context_->session || context_->session->showsOriginal == on) return;
    context_->session->showsOriginal = on;
    emit displayChanged();
    reloadWindow();
}

QVariantList ViewerModel::libraryRecordings() const {
    QVariantList list;
    const auto* app = qobject_cast<const AppModelObject*>(appModel_);
    if (!app) return list;
    std::vector<const nevo::Recording*> all;
    for (const nevo::Recording& r : app->model().recordings()) all.push_back(&r);
    std::stable_sort(all.begin(), all.end(),
                     [](const auto* a, const auto* b) { return a->importedAt > b->importedAt; });
    for (const auto* r : all)
        list.append(QVariantMap{{QStringLiteral("title"), qt(r->displayName)},
                                {QStringLiteral("recordingId"), qt(r->id.text())}});
    return list;
}

QVariantList ViewerModel::compareCandidates() const {
    QVariantList list;
    const QString own = recordingId();
    for (const QVariant& v : libraryRecordings())
        if (v.toMap().value(QStringLiteral("recordingId")).toString() != own) list.append(v);
    return list;
}

QString ViewerModel::montageName() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    return qt(nevo::viewerMontageName(r ? r->montagePreset : std::nullopt));
}

int ViewerModel::channelsShown() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    return r ? static_cast<int>(nevo::viewerChannelCounts(*r, hasRowFilter(), rowCount()).shown) : 0;
}

int ViewerModel::drawableChannelCount() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    return r ? static_cast<int>(nevo::viewerChannelCounts(*r, hasRowFilter(), 0).drawable) : 0;
}

std::optional<nevo::ViewerComparePane> ViewerModel::pane() const {
    if (!context_->link) return std::nullopt;
    return nevo::comparePane(*context_->link, compareSide_ == QLatin1String("right")
                                                  ? nevo::ViewerCompareSide::right
                                                  : nevo::ViewerCompareSide::left);
}

bool ViewerModel::isActiveComparePane() const {
    const auto p = pane();
    return !p || p->isActive;
}

bool ViewerModel::isCompareSyncOn() const {
    return context_->link && context_->link->isSyncOn;
}

void ViewerModel::activateComparePane() {
    if (!context_->link) return;
    const auto side = compareSide_ == QLatin1String("right") ? nevo::ViewerCompareSide::right
                                                             : nevo::ViewerCompareSide::left;
    if (nevo::activateComparePane(*context_->link, side)) compareLinkChanged();
}

void ViewerModel::setCompareSyncOn(bool on) {
    if (!context_->link || context_->link->isSyncOn == on) return;
    context_->link->isSyncOn = on;
    compareLinkChanged();
}

void ViewerModel::compareLinkChanged() {
    std::vector<QPointer<ViewerModel>> screens;
    if (context_->comparisonID) {
        auto [first, last] = compareScreens().equal_range(*context_->comparisonID);
        for (auto it = first; it != last; ++it) screens.emplace_back(it->second);
    }
    if (std::find(screens.begin(), screens.end(), this) == screens.end()) screens.emplace_back(this);
    for (const auto& screen : screens) {
        if (!screen) continue;
        emit screen->compareChanged();
        emit screen->modesChanged();
    }
}

QString ViewerModel::compareRecordingId(bool right) const {
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace_);
    if (!tab || tab->kind != ws::WorkspaceTab::Case::compare || !window) return {};
    const auto* record = window->core().compareTab(tab->id);
    if (!record) return {};
    return qt((right ? record->rightRecordingID : record->leftRecordingID).text());
}

// ---- pages opened from the viewer -------------------------------------------------------------

std::vector<std::int64_t> ViewerModel::channelIndexesOf(const QStringList& traceIds) const {
    std::vector<std::int64_t> indexes;
    for (const nevo::SignalTrace& t : loader_->traces())
        if (traceIds.contains(qt(t.id()))) indexes.push_back(t.channelIndex);
    return indexes;
}

bool ViewerModel::openRequestedPage(const QVariantMap& request) {
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace_);
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    if (!window || !recording) return false;
    const QString kind = request.value(QStringLiteral("kind")).toString();
    const QString id = qt(recording->id.text());
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    const bool fromRecordingTab = tab && tab->kind == ws::WorkspaceTab::Case::recording;
    const QString sessionKey = context_->sessionKey ? qt(context_->sessionKey->text()) : QString();
    const QStringList traceIds = request.value(QStringLiteral("traceIds")).toStringList();
    if (kind == QLatin1String("preprocess")) {
        window->openPreprocessPage(id, fromRecordingTab ? id : QString());
        return true;
    }
    if (kind == QLatin1String("selection")) {
        if (traceIds.isEmpty()) return false;
        QVariantList channels;
        for (const std::int64_t c : channelIndexesOf(traceIds)) channels.append(static_cast<qlonglong>(c));
        return !window->openSelectionTab(id, traceIds, channels, sessionKey).isEmpty();
    }
    if (kind == QLatin1String("comparison")) {
        const QString other = request.value(QStringLiteral("otherRecordingId")).toString();
        if (other.isEmpty() || other == id) return false;
        return !window->openComparisonTab(id, other, sessionKey).isEmpty();
    }
    if (kind == QLatin1String("module")) {
        const auto module =
            nevo::parseResearchAnalysisKind(request.value(QStringLiteral("module")).toString().toStdString());
        if (!module) return false;
        std::vector<std::int64_t> displayed;
        for (const QVariant& row : rows())
            displayed.push_back(row.toMap().value(QStringLiteral("channelIndex")).toLongLong());
        std::optional<std::vector<std::int64_t>> chosen;
        if (!traceIds.isEmpty()) chosen = channelIndexesOf(traceIds);
        // The data source as the request names it: the shown run, or raw.
        const QString source = request.value(QStringLiteral("dataSource"), QStringLiteral("raw")).toString();
        // A range chosen in the trace area (the caliper's) is the page's scope instead of the window.
        const double start = request.value(QStringLiteral("start")).toDouble();
        const double duration = request.value(QStringLiteral("duration")).toDouble();
        const bool ranged = std::isfinite(start) && std::isfinite(duration) && duration > 0;
        auto context = nevo::viewerSpectrumLaunchContext(
            *recording, ranged ? start : screen_.currentTime, ranged ? duration : screen_.windowDuration,
            screen_.filterSettings, chosen, displayed,
            source.isEmpty() ? std::string("raw") : source.toStdString());
        // Only the Recording Overview moves the viewer that opened it; the other modules carry none.
        if (*module == nevo::ResearchAnalysisKind::recordingOverview)
            context.openViewerAt = [self = QPointer<ViewerModel>(this)](double seconds) {
                if (self) self->setWindowStart(seconds);
            };
        window->openPage(nevo::workspace::WorkspacePageRequest::module(
            *module, context, fromRecordingTab ? std::optional(recording->id) : std::nullopt));
        return true;
    }
    return false;
}

void ViewerModel::replaceCompareSide(bool right, const QString& recordingId) {
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace_);
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    if (!window || !tab || tab->kind != ws::WorkspaceTab::Case::compare) return;
    window->replaceComparisonSide(qt(tab->id.text()), right, recordingId);
}

void ViewerModel::endComparison() {
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace_);
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    if (window && tab && tab->kind == ws::WorkspaceTab::Case::compare) window->closeTab(tabKey_);
}

void ViewerModel::tabsChanged() {
    if (ws::WorkspaceTab::fromKey(tabKey_.toStdString()).value_or(ws::WorkspaceTab::home()).kind ==
        ws::WorkspaceTab::Case::compare)
        emit compareChanged();
    // A comparison side that now shows another recording is another screen.
    if (!appeared_ || !context_->comparisonID) return;
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace_);
    const auto* record = window ? window->core().compareTab(*context_->comparisonID) : nullptr;
    if (!record) return;
    const bool right = compareSide_ == QLatin1String("right");
    const nevo::Uuid shown = right ? record->rightRecordingID : record->leftRecordingID;
    if (context_->recordingID == shown) return;
    disappear();
    QMetaObject::invokeMethod(this, &ViewerModel::appear, Qt::QueuedConnection);
}

// ---- lifecycle --------------------------------------------------------------------------------

void ViewerModel::appear() {
    if (appeared_) return;
    auto* window = qobject_cast<WorkspaceWindowModel*>(workspace_);
    auto* app = qobject_cast<AppModelObject*>(appModel_);
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    *context_ = Context{};
    if (window && tab) {
        ws::WorkspaceModel& core = window->core();
        using Case = ws::WorkspaceTab::Case;
        if (tab->kind == Case::recording) {
            context_->recordingID = tab->id;
            context_->session = core.session(tab->id);
            context_->sessionKey = tab->id;
        } else if (tab->kind == Case::selection) {
            if (const auto* record = core.selectionTab(tab->id)) {
                context_->recordingID = record->recordingID;
                context_->session = core.session(tab->id);
                context_->sessionKey = tab->id;
                context_->cleanedRunID = record->cleanedRunID;
            }
        } else if (tab->kind == Case::compare) {
            if (const auto* record = core.compareTab(tab->id)) {
                const bool right = compareSide_ == QLatin1String("right");
                context_->recordingID = right ? record->rightRecordingID : record->leftRecordingID;
                context_->session = core.session(right ? record->rightSessionID : record->leftSessionID);
                context_->sessionKey = right ? record->rightSessionID : record->leftSessionID;
                context_->comparisonID = tab->id;
                context_->link = core.compareLink(tab->id);
                context_->bus = compareBus(tab->id);
                compareScreens().emplace(tab->id, this);
                compareSubscription_ = context_->bus->subscribe(
                    [this](const nevo::ViewerCompareStep& step) { followStep(step); });
            }
        }
    }
    // Marking the recording opened edits it; that edit is not one to reload for.
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    if (app && recording) {
        const nevo::Recording copy = *recording;
        app->model().markRecordingOpened(copy);
    }
    appeared_ = true;
    // Every appearance starts from the stored settings; what survives comes from the session.
    if (app) {
        screen_ = nevo::ViewerScreenState::fromSettings(*app->model().services().settings);
        autoPaging_->setAutoPageSeconds(screen_.display.autoPageSeconds);
    }
    scrollOffset_ = 0;
    recording = findRecording(appModel_, context_->recordingID);
    screen_.restoreFromSession(context_->session.get(), viewableEnd());
    if (recording) screen_.applyOpeningFilter(*recording);
    if (recording) reloadKey_ = nevo::ViewerReloadKey::of(*recording);
    emit recordingChanged();
    emit compareChanged();
    emit windowChanged();
    emit displayChanged();
    emit modesChanged();
    reloadWindow();
}

void ViewerModel::disappear() {
    if (!appeared_) return;
    appeared_ = false;
    autoPaging_->stop();
    autoPagingTimer_->stop();
    storeToSession();
    if (context_->bus && compareSubscription_) context_->bus->unsubscribe(compareSubscription_);
    compareSubscription_ = 0;
    if (context_->comparisonID) forgetCompareScreen(*context_->comparisonID, this);
    // The old loader's destructor cancels its load and read-ahead; late results are dropped.
    makeLoader();
}

void ViewerModel::makeLoader() {
    loader_ = std::make_unique<nevo::ViewerWindowLoader>(executor_, cache_);
    loader_->onChange = [this] {
        pushRows();
        emit loadChanged();
        emit rowsChanged();
    };
    loader_->onError = [this](const std::string& message) {
        // A cleaned run's empty message is no error to show.
        if (message.empty()) return;
        if (auto* app = qobject_cast<AppModelObject*>(appModel_)) app->setActiveError(qt(message));
        emit loadFailed(qt(message));
    };
}

void ViewerModel::storeToSession() {
    if (!context_->session) return;
    screen_.storeToSession(*context_->session, screen_.showElectrodeMap);
}

void ViewerModel::recordingsChanged() {
    emit recordingChanged();
    emit overlaysChanged();
    if (!appeared_) return;
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    const std::optional<nevo::ViewerReloadKey> key =
        recording ? std::optional(nevo::ViewerReloadKey::of(*recording)) : std::nullopt;
    // Only what the window is read from reloads it: a renamed, starred or annotated recording
    // keeps the window it shows.
    if (key == reloadKey_) {
        pushRows();
        emit rowsChanged();
        return;
    }
    reloadKey_ = key;
    // A window longer than an edited recording starts again at its clamp.
    screen_.setWindowStart(screen_.currentTime, viewableEnd());
    emit windowChanged();
    reloadWindow();
}

void ViewerModel::reloadWindow() {
    if (!appeared_) return;
    ++loadCount_;
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    auto* app = qobject_cast<AppModelObject*>(appModel_);
    if (showsCleanedRun()) {
        // Cleaned runs are not replayed on screen yet: the rows stay empty, raw is not put in
        // their place.
        loader_->loadFailedBeforeStart({});
        return;
    }
    if (!recording || !app) {
        loader_->loadFailedBeforeStart("The recording is no longer in the library.");
        return;
    }
    nevo::ViewerWindowSnapshot snapshot;
    try {
        const nevo::ViewerReloadKey key = nevo::ViewerReloadKey::of(*recording);
        if (!context_->header || context_->headerKey != key) {
            context_->header = std::make_shared<const nevo::EDFHeader>(app->model().header(*recording));
            context_->headerKey = key;
        }
        const auto& resolver = app->model().services().recordingFileURLResolver;
        if (resolver) {
            snapshot.fileURL = resolver->fileURL(*recording);
        } else {
            const auto url = recording->fileURL(app->model().services().documents);
            if (!url) throw std::runtime_error("The recording's stored file could not be found.");
            snapshot.fileURL = *url;
        }
    } catch (const std::exception& e) {
        context_->header.reset();
        loader_->loadFailedBeforeStart(e.what());
        return;
    }
    snapshot.recordingID = recording->id;
    snapshot.header = context_->header;
    snapshot.channelIndexes =
        nevo::montageReadChannelIndexes(recording->selectedSignalChannelIndexes(), recording->montagePreset);
    snapshot.start = screen_.currentTime;
    snapshot.duration = screen_.windowDuration;
    snapshot.montage = recording->montagePreset;
    snapshot.filterSettings = screen_.filterSettings;
    loader_->loadWindow(std::move(snapshot));
}

void ViewerModel::afterPaging(double delta) {
    storeToSession();
    if (context_->bus) {
        if (auto step = nevo::compareStepToSend(pane(), delta, screen_.windowDuration))
            context_->bus->send(*step);
    }
}

void ViewerModel::followStep(const nevo::ViewerCompareStep& step) {
    const auto follow =
        nevo::followCompareStep(pane(), step, screen_.currentTime, screen_.windowDuration, viewableEnd());
    if (follow.windowDuration) setWindowDuration(*follow.windowDuration);
    if (follow.windowStart) setWindowStart(*follow.windowStart);
}

// ---- the window -------------------------------------------------------------------------------

void ViewerModel::applyStart(double requested) {
    const double before = screen_.currentTime;
    screen_.setWindowStart(requested, viewableEnd());
    if (screen_.currentTime == before) return;
    clearHover();
    emit windowChanged();
    emit overlaysChanged();
    reloadWindow();
    afterPaging(screen_.currentTime - before);
}

void ViewerModel::setWindowStart(double seconds) {
    applyStart(seconds);
}

void ViewerModel::setWindowDuration(double seconds) {
    const double before = screen_.currentTime;
    if (!screen_.setWindowLength(seconds, viewableEnd())) return;
    emit windowChanged();
    emit overlaysChanged();
    // The length and a clamped start are one change: one load.
    reloadWindow();
    afterPaging(screen_.currentTime - before);
}

double ViewerModel::latestWindowStart() const {
    return std::max(0.0, viewableEnd() - screen_.windowDuration);
}

// ---- display ----------------------------------------------------------------------------------

namespace {

// Stores the one display value a setter changed (see ViewerDisplaySettings::saveChanges).
void saveDisplay(QObject* appModel, const nevo::ViewerDisplaySettings& before,
                 const nevo::ViewerDisplaySettings& display) {
    if (auto* app = qobject_cast<AppModelObject*>(appModel))
        display.saveChanges(*app->model().services().settings, before);
}

}  // namespace

void ViewerModel::setGain(double gain) {
    if (!std::isfinite(gain) || !(gain > 0) || gain == screen_.gain) return;
    screen_.gain = gain;
    storeToSession();
    pushRows();
    emit displayChanged();
}

QString ViewerModel::amplitudeScale() const {
    return qt(screen_.display.amplitudeScaleRawValue);
}

void ViewerModel::setAmplitudeScale(const QString& raw) {
    if (raw.toStdString() == screen_.display.amplitudeScaleRawValue) return;
    const auto before = screen_.display;
    screen_.display.amplitudeScaleRawValue = raw.toStdString();
    saveDisplay(appModel_, before, screen_.display);
    pushRows();
    emit displayChanged();
}

void ViewerModel::setAmplitudeAutoFit(bool on) {
    if (on == screen_.display.amplitudeAutoFit) return;
    const auto before = screen_.display;
    screen_.display.amplitudeAutoFit = on;
    saveDisplay(appModel_, before, screen_.display);
    pushRows();
    emit displayChanged();
}

QString ViewerModel::polarity() const {
    return qt(screen_.display.polarityRawValue);
}

void ViewerModel::setPolarity(const QString& raw) {
    if (raw.toStdString() == screen_.display.polarityRawValue) return;
    const auto before = screen_.display;
    screen_.display.polarityRawValue = raw.toStdString();
    saveDisplay(appModel_, before, screen_.display);
    pushRows();
    emit displayChanged();
}

void ViewerModel::setInspectorWide(bool on) {
    if (on == screen_.display.inspectorWide) return;
    const auto before = screen_.display;
    screen_.display.inspectorWide = on;
    saveDisplay(appModel_, before, screen_.display);
    emit displayChanged();
}

void ViewerModel::setAutoPageSeconds(double seconds) {
    if (seconds == screen_.display.autoPageSeconds) return;
    const auto before = screen_.display;
    screen_.display.autoPageSeconds = seconds;
    autoPaging_->setAutoPageSeconds(seconds);
    saveDisplay(appModel_, before, screen_.display);
    emit displayChanged();
}

QString ViewerModel::filterLabel() const {
    return screen_.filterSettings.isRaw() ? QStringLiteral("Raw") : qt(screen_.filterSettings.compactLabel());
}

QString ViewerModel::filterSettingsJson() const {
    return qt(nevo::json::serialize(nevo::json::encode(screen_.filterSettings), nevo::json::Style::compact));
}

void ViewerModel::setFilterSettingsJson(const QString& text) {
    nevo::FilterSettings settings;
    try {
        settings = nevo::json::decode<nevo::FilterSettings>(nevo::json::parse(text.toStdString()));
    } catch (const std::exception&) {
        return;  // not a filter: nothing changes
    }
    if (settings == screen_.filterSettings) return;
    screen_.filterSettings = settings;
    storeToSession();
    emit displayChanged();
    reloadWindow();
}

// ---- rows -------------------------------------------------------------------------------------

namespace {

struct Displayed {
    std::vector<std::size_t> indexes;
    std::vector<double> tops;
    std::vector<double> heights;
};

}  // namespace

int ViewerModel::rowCount() const {
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    if (!recording) return 0;
    const auto rowFilter = context_->session ? context_->session->rowFilter : std::nullopt;
    return static_cast<int>(nevo::displayedTraceIndexes(loader_->traces(), recording->selectedChannelIndexes,
                                                        showsCleanedRun(), rowFilter)
                                .size());
}

void ViewerModel::setRowsPerScreen(int rows) {
    if (rows == screen_.rowsPerScreen) return;
    screen_.rowsPerScreen = rows;
    storeToSession();
    pushRows();
    emit rowsChanged();
    emit modesChanged();
}

double ViewerModel::rowHeight() const {
    return nevo::viewerRowHeight(true, screen_.rowsPerScreen, hasRowFilter(), traceAreaSize_.height(),
                                 rowCount());
}

QVariantList ViewerModel::rows() const {
    QVariantList list;
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    if (!recording) return list;
    const auto& traces = loader_->traces();
    const auto rowFilter = context_->session ? context_->session->rowFilter : std::nullopt;
    const auto shown =
        nevo::displayedTraceIndexes(traces, recording->selectedChannelIndexes, showsCleanedRun(), rowFilter);
    const double height = nevo::viewerRowHeight(true, screen_.rowsPerScreen, hasRowFilter(),
                                                traceAreaSize_.height(), static_cast<int>(shown.size()));
    std::map<std::int64_t, std::string> labels;
    for (const nevo::EDFChannel& c : recording->channels) labels[c.index] = c.label;
    const auto marks = nevo::badChannelMarksByChannel(recording->badChannelReview, labels);
    double top = 0;
    for (std::size_t i : shown) {
        const nevo::SignalTrace& t = traces[i];
        const bool focused = screen_.focusedChannel && *screen_.focusedChannel == t.channelIndex;
        const double h = focused ? height * 1.8 : height;
        QVariantMap row;
        row[QStringLiteral("traceId")] = qt(t.id());
        row[QStringLiteral("label")] = qt(t.label);
        row[QStringLiteral("unit")] = qt(t.unit);
        row[QStringLiteral("channelIndex")] = t.channelIndex;
        row[QStringLiteral("top")] = top;
        row[QStringLiteral("height")] = h;
        row[QStringLiteral("isSelected")] = screen_.selectedTraceIDs.count(t.id()) > 0;
        row[QStringLiteral("isFocused")] = focused;
        row[QStringLiteral("uncalibrated")] = !nevo::microvoltScale(t.unit).has_value();
        QString mark;
        QStringList lines;
        if (!t.derivedChannelID) {
            if (auto it = marks.find(t.channelIndex); it != marks.end()) {
                mark = it->second.kind == nevo::ViewerBadChannelMark::Kind::bad ? QStringLiteral("bad")
                                                                                : QStringLiteral("suggested");
                for (const auto& line : it->second.lines) lines.append(qt(line));
            }
        }
        row[QStringLiteral("badMark")] = mark;
        row[QStringLiteral("badLines")] = lines;
        list.append(row);
        top += h;
    }
    return list;
}

double ViewerModel::contentHeight() const {
    const QVariantList all = rows();
    if (all.isEmpty()) return 0;
    const QVariantMap last = all.back().toMap();
    return last.value(QStringLiteral("top")).toDouble() + last.value(QStringLiteral("height")).toDouble();
}

void ViewerModel::setScrollOffset(double offset) {
    const double bounded = std::max(0.0, std::min(offset, contentHeight() - traceAreaSize_.height()));
    if (!std::isfinite(bounded) || bounded == scrollOffset_) return;
    scrollOffset_ = bounded;
    pushRows();
    emit scrollChanged();
}

void ViewerModel::setTraceAreaSize(const QSizeF& size) {
    if (size == traceAreaSize_) return;
    traceAreaSize_ = size;
    pushRows();
    emit rowsChanged();
    emit overlaysChanged();
    emit modesChanged();
}

void ViewerModel::setTabWidth(double width) {
    if (width == tabWidth_) return;
    tabWidth_ = width;
    emit layoutChanged();
}

QStringList ViewerModel::selectedTraceIds() const {
    QStringList ids;
    for (const auto& id : screen_.selectedTraceIDs) ids.append(qt(id));
    return ids;
}

void ViewerModel::setSelectedTraceIds(const QStringList& ids) {
    std::set<std::string> next;
    for (const QString& id : ids) next.insert(id.toStdString());
    if (next == screen_.selectedTraceIDs) return;
    screen_.selectedTraceIDs = std::move(next);
    storeToSession();
    emit rowsChanged();
    emit modesChanged();
}

QVariant ViewerModel::focusedChannel() const {
    return screen_.focusedChannel ? QVariant::fromValue(static_cast<qint64>(*screen_.focusedChannel))
                                  : QVariant();
}

void ViewerModel::setFocusedChannel(const QVariant& channel) {
    std::optional<std::int64_t> next;
    if (channel.isValid() && !channel.isNull()) next = channel.toLongLong();
    if (next == screen_.focusedChannel) return;
    screen_.focusedChannel = next;
    storeToSession();
    pushRows();
    emit rowsChanged();
}

bool ViewerModel::canZoomRowsIn() const {
    return !nevo::zoomInRowsTarget(rowHeight(), traceAreaSize_.height(), rowCount()).unavailable;
}

bool ViewerModel::canZoomRowsOut() const {
    return !nevo::zoomOutRowsTarget(rowHeight(), traceAreaSize_.height(), rowCount()).unavailable;
}

void ViewerModel::pushRows() {
    if (!rowsItem_) return;
    rowsItem_->setWindow(screen_.currentTime, screen_.windowDuration);
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    std::vector<WaveformRowsItem::Row> rows;
    const nevo::WaveformWindow window = loader_->window();
    if (recording && window) {
        const auto rowFilter = context_->session ? context_->session->rowFilter : std::nullopt;
        const auto shown = nevo::displayedTraceIndexes(*window, recording->selectedChannelIndexes,
                                                       showsCleanedRun(), rowFilter);
        const double height = nevo::viewerRowHeight(true, screen_.rowsPerScreen, hasRowFilter(),
                                                    traceAreaSize_.height(), static_cast<int>(shown.size()));
        const double overflow = std::clamp(height, 0.0, 80.0);
        const double visibleHeight = traceAreaSize_.height();
        const bool dark = WorkspacePaletteObject::instance()->isDark();
        double top = 0;
        for (std::size_t i : shown) {
            const nevo::SignalTrace& t = (*window)[i];
            const bool focused = screen_.focusedChannel && *screen_.focusedChannel == t.channelIndex;
            const double h = focused ? height * 1.8 : height;
            const double y = top - scrollOffset_;
            top += h;
            // Only rows whose canvas reaches the visible area are handed to the painter.
            if (y + h + overflow < 0 || y - overflow > visibleHeight) continue;
            WaveformRowsItem::Row row;
            row.trace = std::shared_ptr<const nevo::SignalTrace>(window, &t);
            row.vertical.gain = screen_.gain;
            row.vertical.amplitudeScale = screen_.display.amplitudeScale();
            row.vertical.autoFit = screen_.display.amplitudeAutoFit;
            row.vertical.calibratedHalfHeightPoints = height;
            row.vertical.polarity = screen_.display.polarity();
            std::optional<std::string> colorName;
            if (recording->rowDisplay) {
                if (auto it = recording->rowDisplay->find(t.id()); it != recording->rowDisplay->end()) {
                    row.vertical.rowDisplay = it->second;
                    colorName = it->second.colorName;
                }
            }
            row.top = y;
            row.height = h;
            row.overflow = overflow;
            row.color = traceColor(colorName, dark);
            rows.push_back(std::move(row));
        }
    }
    rowsItem_->setRows(std::move(rows));
}

std::vector<nevo::SignalTrace> ViewerModel::displayedTraces() const {
    std::vector<nevo::SignalTrace> out;
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    const nevo::WaveformWindow window = loader_->window();
    if (!recording || !window) return out;
    const auto rowFilter = context_->session ? context_->session->rowFilter : std::nullopt;
    for (std::size_t i : nevo::displayedTraceIndexes(*window, recording->selectedChannelIndexes,
                                                     showsCleanedRun(), rowFilter))
        out.push_back((*window)[i]);
    return out;
}

nevo::ExportWindowContext ViewerModel::currentViewContext() const {
    nevo::ExportWindowContext c;
    c.startTime = screen_.currentTime;
    c.duration = screen_.windowDuration;
    c.traces = displayedTraces();
    c.gain = screen_.gain;
    c.amplitudeScale = screen_.display.amplitudeScale();
    c.autoFit = screen_.display.amplitudeAutoFit;
    c.filterSettings = screen_.filterSettings;
    c.polarity = screen_.display.polarity();
    if (const nevo::Recording* r = findRecording(appModel_, context_->recordingID)) {
        c.annotationOverlays = overlayCache_.overlays(*r, screen_.visibleAnnotationIDs, screen_.currentTime,
                                                      screen_.windowDuration);
        if (r->drawings && screen_.display.showsDrawings) c.drawings = *r->drawings;
    }
    return c;
}

QString ViewerModel::printCurrentView() {
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    if (!recording || rowCount() <= 0) return {};
    QString file;
    try {
        file = QString::fromStdString(nevo::writeCurrentViewPrint(*recording, currentViewContext(),
                                                                  nevo::files::privateTempRoot() / "Print")
                                          .string());
    } catch (const std::exception& e) {
        if (auto* app = qobject_cast<AppModelObject*>(appModel_)) app->setActiveError(qt(e.what()));
        return {};
    }
    if (printOpener_)
        printOpener_(file);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    return file;
}

namespace {

constexpr double kSelectedRowHeight = 88;

}  // namespace

QVariantMap ViewerModel::selectedRowsSheet() const {
    QVariantList rows;
    double top = 0;
    for (const nevo::SignalTrace& t : displayedTraces()) {
        if (!screen_.selectedTraceIDs.count(t.id())) continue;
        rows.append(QVariantMap{{QStringLiteral("traceId"), qt(t.id())},
                                {QStringLiteral("label"), qt(t.label)},
                                {QStringLiteral("top"), top}});
        top += kSelectedRowHeight;
    }
    return {{QStringLiteral("count"), static_cast<int>(rows.size())},
            {QStringLiteral("scaleLabel"), qt(std::string(label(screen_.display.amplitudeScale())))},
            {QStringLiteral("rowHeight"), kSelectedRowHeight},
            {QStringLiteral("contentHeight"), top},
            {QStringLiteral("rows"), rows}};
}

void ViewerModel::showSelectedRows(QObject* item, double offset, double height) const {
    auto* rowsItem = qobject_cast<WaveformRowsItem*>(item);
    if (!rowsItem) return;
    rowsItem->setWindow(screen_.currentTime, screen_.windowDuration);
    std::vector<WaveformRowsItem::Row> rows;
    const nevo::Recording* recording = findRecording(appModel_, context_->recordingID);
    const nevo::WaveformWindow window = loader_->window();
    if (recording && window) {
        const auto rowFilter = context_->session ? context_->session->rowFilter : std::nullopt;
        const bool dark = WorkspacePaletteObject::instance()->isDark();
        // The polarity as stored now: the sheet reads the setting each time it draws.
        const auto* app = qobject_cast<AppModelObject*>(appModel_);
        const nevo::WaveformPolarity polarity =
            app && app->model().services().settings
                ? nevo::ViewerDisplaySettings::load(*app->model().services().settings).polarity()
                : screen_.display.polarity();
        double top = 0;
        for (std::size_t i : nevo::displayedTraceIndexes(*window, recording->selectedChannelIndexes,
                                                         showsCleanedRun(), rowFilter)) {
            const nevo::SignalTrace& t = (*window)[i];
            if (!screen_.selectedTraceIDs.count(t.id())) continue;
            const double y = top - offset;
            top += kSelectedRowHeight;
            if (y + kSelectedRowHeight < 0 || y > height) continue;
            WaveformRowsItem::Row row;
            row.trace = std::shared_ptr<const nevo::SignalTrace>(window, &t);
            row.vertical.gain = screen_.gain;
            row.vertical.amplitudeScale = screen_.display.amplitudeScale();
            row.vertical.autoFit = screen_.display.amplitudeAutoFit;
            row.vertical.polarity = polarity;
            std::optional<std::string> colorName;
            if (recording->rowDisplay) {
                if (auto it = recording->rowDisplay->find(t.id()); it != recording->rowDisplay->end()) {
                    row.vertical.rowDisplay = it->second;
                    colorName = it->second.colorName;
                }
            }
            row.top = y;
            row.height = kSelectedRowHeight;
            row.overflow = 0;
            row.color = traceColor(colorName, dark);
            rows.push_back(std::move(row));
        }
    }
    rowsItem->setRows(std::move(rows));
}

// ---- loading ----------------------------------------------------------------------------------

bool ViewerModel::isLoading() const {
    return loader_->isLoading();
}

QVariant ViewerModel::loadedWindowStart() const {
    const auto& traces = loader_->traces();
    if (traces.empty() || !traces.front().requestedStartTime) return {};
    return *traces.front().requestedStartTime;
}

bool ViewerModel::hasWindowLimit() const {
    return loader_->windowLimit().has_value();
}

QVariantMap ViewerModel::windowLimit() const {
    QVariantMap map;
    const auto& limit = loader_->windowLimit();
    if (!limit) return map;
    map[QStringLiteral("title")] = QStringLiteral("This window is too large to draw");
    map[QStringLiteral("message")] = qt(limit->message());
    if (limit->fittingDurationSeconds) {
        map[QStringLiteral("offerTitle")] =
            qt("Show " + nevo::durationSummaryText(*limit->fittingDurationSeconds));
        map[QStringLiteral("fittingDurationSeconds")] = *limit->fittingDurationSeconds;
    } else {
        map[QStringLiteral("offerTitle")] = QString();
    }
    return map;
}

void ViewerModel::showShorter(double seconds) {
    setWindowDuration(seconds);
    applyStart(screen_.currentTime);
}

// ---- modes and flags --------------------------------------------------------------------------

void ViewerModel::setControlsVisible(bool visible) {
    if (visible == screen_.controlsVisible) return;
    screen_.controlsVisible = visible;
    storeToSession();
    emit modesChanged();
}

bool ViewerModel::isAutoPaging() const {
    return autoPaging_->isPaging();
}

void ViewerModel::setZoomAreaArmed(bool armed) {
    if (armed == zoomAreaArmed_) return;
    zoomAreaArmed_ = armed;
    emit modesChanged();
}

void ViewerModel::setAnnotating(bool on) {
    if (on == annotating_) return;
    annotating_ = on;
    clearHover();
    if (on && drawing_) {
        drawing_ = false;
        ++keyboardRequestToken_;
    }
    emit modesChanged();
}

void ViewerModel::setReferenceRulerVisible(bool visible) {
    if (visible == screen_.referenceRuler.isVisible) return;
    screen_.referenceRuler.isVisible = visible;
    if (auto* app = qobject_cast<AppModelObject*>(appModel_))
        screen_.referenceRuler.save(*app->model().services().settings);
    emit modesChanged();
}

void ViewerModel::setCaliperVisible(bool visible) {
    if (visible == screen_.caliper.isVisible) return;
    screen_.caliper.isVisible = visible;
    if (auto* app = qobject_cast<AppModelObject*>(appModel_))
        screen_.caliper.save(*app->model().services().settings);
    emit modesChanged();
}

void ViewerModel::setDrawing(bool on) {
    if (on == drawing_) return;
    drawing_ = on;
    // Drawing takes the drag: zoom to area is disarmed, and the two editing modes exclude each
    // other. Leaving it hands the keys back to the viewer.
    if (on) {
        zoomAreaArmed_ = false;
        annotating_ = false;
        clearHover();
    } else {
        ++keyboardRequestToken_;
    }
    emit modesChanged();
}

void ViewerModel::setShowElectrodeMap(bool shown) {
    if (shown == screen_.showElectrodeMap) return;
    screen_.showElectrodeMap = shown;
    storeToSession();
    emit modesChanged();
}

void ViewerModel::toggleDrawingMode() {
    setDrawing(!drawing_);
}

void ViewerModel::toggleElectrodeMap() {
    setShowElectrodeMap(!screen_.showElectrodeMap);
}

void ViewerModel::openAnnotationsPanel() {
    emit annotationsPanelRequested();
}

void ViewerModel::newAnnotation() {
    emit newAnnotationRequested();
}

void ViewerModel::setShowGoTo(bool shown) {
    setModalFlag(QStringLiteral("showGoTo"), shown);
}

namespace {

// The view-model's sheets and panels by the names QML uses for them.
const std::unordered_map<std::string, bool nevo::ViewerModalState::*>& modalFlags() {
    static const std::unordered_map<std::string, bool nevo::ViewerModalState::*> flags{
        {"showChannels", &nevo::ViewerModalState::showChannels},
        {"showMontage", &nevo::ViewerModalState::showMontage},
        {"electrodeMapSheetShown", &nevo::ViewerModalState::electrodeMapSheetShown},
        {"showFilters", &nevo::ViewerModalState::showFilters},
        {"showPrepareSignal", &nevo::ViewerModalState::showPrepareSignal},
        {"showSpectrum", &nevo::ViewerModalState::showSpectrum},
        {"hasSelectedAnalysisModule", &nevo::ViewerModalState::hasSelectedAnalysisModule},
        {"showMetadata", &nevo::ViewerModalState::showMetadata},
        {"showReview", &nevo::ViewerModalState::showReview},
        {"showExport", &nevo::ViewerModalState::showExport},
        {"showSaveWindow", &nevo::ViewerModalState::showSaveWindow},
        {"showExcludedWindows", &nevo::ViewerModalState::showExcludedWindows},
        {"hasAnnotationEditor", &nevo::ViewerModalState::hasAnnotationEditor},
        {"showSelectedTraceViewer", &nevo::ViewerModalState::showSelectedTraceViewer},
        {"showGoTo", &nevo::ViewerModalState::showGoTo},
        {"hasSegmentExportRange", &nevo::ViewerModalState::hasSegmentExportRange},
        {"showPhoneHandoff", &nevo::ViewerModalState::showPhoneHandoff},
        {"hasQuickAnnotation", &nevo::ViewerModalState::hasQuickAnnotation},
    };
    return flags;
}

}  // namespace

bool ViewerModel::modalFlag(const QString& name) const {
    const auto it = modalFlags().find(name.toStdString());
    return it != modalFlags().end() && modal_.*(it->second);
}

void ViewerModel::setModalFlag(const QString& name, bool shown) {
    const auto& flags = modalFlags();
    const auto it = flags.find(name.toStdString());
    if (it == flags.end() || modal_.*(it->second) == shown) return;
    modal_.*(it->second) = shown;
    modalChanged();
}

void ViewerModel::modalChanged() {
    const bool modal = isPresentingModal();
    if (wasModal_ && !modal) ++keyboardRequestToken_;
    wasModal_ = modal;
    emit modesChanged();
}

bool ViewerModel::isPresentingModal() const {
    nevo::ViewerModalState state = modal_;
    if (const auto* app = qobject_cast<const AppModelObject*>(appModel_)) {
        state.hasActiveError = app->hasActiveError();
        state.hasPendingDraft = app->hasPendingDraft();
        state.hasPendingCSVImport = app->hasPendingCSVImport();
    }
    return nevo::isPresentingModal(state);
}

bool ViewerModel::keyboardActive() const {
    return !isPresentingModal() && isActiveComparePane();
}

QVariantMap ViewerModel::commandFlags() const {
    nevo::ViewerCommandContext c;
    c.modal = modal_;
    if (const auto* app = qobject_cast<const AppModelObject*>(appModel_)) {
        c.modal.hasActiveError = app->hasActiveError();
        c.modal.hasPendingDraft = app->hasPendingDraft();
        c.modal.hasPendingCSVImport = app->hasPendingCSVImport();
    }
    c.isWorkspaceTab = true;
    c.hasWorkspaceActions = workspace_ != nullptr;
    c.hasComparePane = context_->link != nullptr;
    c.isActiveComparePane = isActiveComparePane();
    c.hasRowFilter = hasRowFilter();
    c.showsCleanedRun = showsCleanedRun();
    c.isReferenceRulerVisible = screen_.referenceRuler.isVisible;
    c.isCaliperVisible = screen_.caliper.isVisible;
    c.isElectrodeMapVisible = screen_.showElectrodeMap;
    c.areControlsVisible = screen_.controlsVisible;
    c.isAutoPaging = autoPaging_->isPaging();
    c.hasSelectedRows = !screen_.selectedTraceIDs.empty();
    c.rowZoomInAvailable = canZoomRowsIn();
    c.rowZoomOutAvailable = canZoomRowsOut();
    c.hasZoomHistory = !screen_.zoomHistory.empty();
    c.isZoomAreaArmed = zoomAreaArmed_;
    c.isAnnotating = annotating_;
    c.isDrawing = drawing_;
    QVariantMap map;
    const auto flags = nevo::viewerCommandFlags(c);
    if (!flags) return map;
    map[QStringLiteral("hasToggleShowOriginal")] = flags->hasToggleShowOriginal;
    map[QStringLiteral("hasClose")] = flags->hasClose;
    map[QStringLiteral("hasExportSegment")] = flags->hasExportSegment;
    map[QStringLiteral("canCompare")] = flags->canCompare;
    map[QStringLiteral("isDrawing")] = flags->isDrawing;
    map[QStringLiteral("isReferenceRulerVisible")] = flags->isReferenceRulerVisible;
    map[QStringLiteral("isCaliperVisible")] = flags->isCaliperVisible;
    map[QStringLiteral("isElectrodeMapVisible")] = flags->isElectrodeMapVisible;
    map[QStringLiteral("areControlsVisible")] = flags->areControlsVisible;
    map[QStringLiteral("isAutoPaging")] = flags->isAutoPaging;
    map[QStringLiteral("hasSelectedRows")] = flags->hasSelectedRows;
    map[QStringLiteral("canZoomRowsIn")] = flags->canZoomRowsIn;
    map[QStringLiteral("canZoomRowsOut")] = flags->canZoomRowsOut;
    map[QStringLiteral("canZoomBack")] = flags->canZoomBack;
    map[QStringLiteral("isZoomAreaArmed")] = flags->isZoomAreaArmed;
    map[QStringLiteral("isAnnotating")] = flags->isAnnotating;
    return map;
}

// ---- footer, strips and overlays --------------------------------------------------------------

int ViewerModel::fileAnnotationCount() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    return r ? static_cast<int>(r->fileReviewAnnotations().size()) : 0;
}

int ViewerModel::addedAnnotationCount() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    return r ? static_cast<int>(r->localNotes.size()) : 0;
}

int ViewerModel::visibleChannelCount() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    return r ? static_cast<int>(r->selectedSignalChannelIndexes().size()) : 0;
}

QString ViewerModel::durationText() const {
    return qt(nevo::clockText(viewableEnd()));
}

QStringList ViewerModel::timelineTickLabels() const {
    QStringList labels;
    for (int i = 0; i <= 4; ++i) labels.append(qt(nevo::viewerTimelineTickLabel(viewableEnd(), i)));
    return labels;
}

QString ViewerModel::timelineAccessibilityValue() const {
    return qt(nevo::viewerTimelineAccessibilityValue(screen_.currentTime, viewableEnd()));
}

bool ViewerModel::showsUncalibratedNotice() const {
    for (const QVariant& row : rows())
        if (row.toMap().value(QStringLiteral("uncalibrated")).toBool()) return true;
    return false;
}

std::vector<nevo::ViewerAnnotationMark> ViewerModel::currentAnnotationMarks() const {
    const auto* r = findRecording(appModel_, context_->recordingID);
    if (!r) return {};
    const double width = std::max(traceAreaSize_.width() - 104, 0.0);
    const auto overlays =
        overlayCache_.overlays(*r, screen_.visibleAnnotationIDs, screen_.currentTime, screen_.windowDuration);
    return nevo::viewerAnnotationMarks(overlays, screen_.currentTime, screen_.windowDuration, width);
}

void ViewerModel::refreshAnnotationMarks() {
    // The rows item paints the bands and onset lines; the marks model feeds the label items.
    std::vector<ViewerAnnotationMarksModel::Mark> marks;
    std::vector<WaveformRowsItem::AnnotationMark> painted;
    for (nevo::ViewerAnnotationMark& m : currentAnnotationMarks()) {
        const QColor color = kindColor(m.kind);
        painted.push_back({m.lineX, m.bandX, m.bandWidth, color});
        marks.push_back({std::move(m), color});
    }
    if (rowsItem_) rowsItem_->setAnnotationMarks(std::move(painted));
    annotationMarks_->setMarks(std::move(marks));
}

QVariantList ViewerModel::annotationOverlays() const {
    QVariantList list;
    for (const auto& m : currentAnnotationMarks()) {
        QVariantMap map;
        map[QStringLiteral("lineX")] = m.lineX;
        map[QStringLiteral("hasBand")] = m.bandX.has_value();
        map[QStringLiteral("bandX")] = m.bandX.value_or(0);
        map[QStringLiteral("bandWidth")] = m.bandWidth;
        map[QStringLiteral("hasLabel")] = m.hasLabel;
        map[QStringLiteral("labelX")] = m.labelX;
        map[QStringLiteral("labelY")] = m.labelY;
        map[QStringLiteral("label")] = qt(m.label);
        map[QStringLiteral("color")] = kindColor(m.kind);
        map[QStringLiteral("identifier")] = qt(m.identifier);
        list.append(map);
    }
    return list;
}

QStringList ViewerModel::visibleAnnotationIDs() const {
    QStringList ids;
    for (const nevo::Uuid& id : screen_.visibleAnnotationIDs) ids.append(qt(id.text()));
    return ids;
}

void ViewerModel::setVisibleAnnotationIDs(const QStringList& ids) {
    std::set<nevo::Uuid> next;
    for (const QString& id : ids)
        if (auto uuid = nevo::Uuid::parse(id.toStdString())) next.insert(*uuid);
    if (next == screen_.visibleAnnotationIDs) return;
    screen_.visibleAnnotationIDs = std::move(next);
    storeToSession();
    emit overlaysChanged();
}

QVariantList ViewerModel::goToAnnotations() const {
    QVariantList list;
    const auto* r = findRecording(appModel_, context_->recordingID);
    if (!r) return list;
    std::vector<nevo::ReviewAnnotation> all = r->fileReviewAnnotations();
    for (auto& a : r->localNoteAnnotations()) all.push_back(std::move(a));
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.onsetSeconds < b.onsetSeconds; });
    list.reserve(static_cast<qsizetype>(all.size()));
    for (const auto& a : all)
        list.append(QVariantMap{{QStringLiteral("id"), qt(a.id.text())},
                                {QStringLiteral("onsetSeconds"), a.onsetSeconds},
                                {QStringLiteral("text"), qt(a.text)}});
    return list;
}

QVariantList ViewerModel::gapOverlays() const {
    QVariantList list;
    const auto* r = findRecording(appModel_, context_->recordingID);
    if (!r) return list;
    const double width = std::max(traceAreaSize_.width() - 104, 0.0);
    const auto gaps = nevo::windowGaps(*r, screen_.currentTime, screen_.windowDuration);
    for (const auto& band : nevo::viewerGapBands(gaps, screen_.currentTime, screen_.windowDuration, width)) {
        QVariantMap map;
        map[QStringLiteral("x")] = band.x;
        map[QStringLiteral("width")] = band.width;
        map[QStringLiteral("showsTag")] = band.showsTag;
        map[QStringLiteral("tag")] = qt(band.tag);
        map[QStringLiteral("identifier")] = qt(band.identifier);
        list.append(map);
    }
    return list;
}

QVariantList ViewerModel::junctionOverlays() const {
    QVariantList list;
    const auto* r = findRecording(appModel_, context_->recordingID);
    if (!r) return list;
    const double width = std::max(traceAreaSize_.width() - 104, 0.0);
    const auto junctions = nevo::windowJunctions(*r, screen_.currentTime, screen_.windowDuration);
    for (const auto& j :
         nevo::viewerJunctionMarks(junctions, screen_.currentTime, screen_.windowDuration, width)) {
        QVariantMap map;
        map[QStringLiteral("x")] = j.x;
        map[QStringLiteral("tagX")] = j.tagX;
        map[QStringLiteral("tag")] = qt(j.tag);
        map[QStringLiteral("identifier")] = qt(j.identifier);
        list.append(map);
    }
    return list;
}

QVariantList ViewerModel::rulerLabels() const {
    QVariantList list;
    const double width = std::max(traceAreaSize_.width() - 104, 1.0);
    for (const auto& label :
         nevo::ViewerRulerLabels::labels(screen_.currentTime, screen_.windowDuration, width, viewableEnd())) {
        QVariantMap map;
        map[QStringLiteral("x")] = label.x;
        map[QStringLiteral("text")] = qt(label.text);
        list.append(map);
    }
    return list;
}

QVariantList ViewerModel::timelineMarkers() const {
    QVariantList list;
    const auto* r = findRecording(appModel_, context_->recordingID);
    if (!r) return list;
    const double d = std::max(r->durationSeconds, 1.0);
    const auto gaps = nevo::recordingGaps(nevo::viewerSegments(*r));
    for (std::size_t i = 0; i < gaps.size() && i < 200; ++i) {
        QVariantMap map;
        map[QStringLiteral("kind")] = QStringLiteral("gap");
        map[QStringLiteral("x")] = gaps[i].startSeconds / d;
        map[QStringLiteral("width")] = gaps[i].durationSeconds / d;
        list.append(map);
    }
    if (const auto* app = qobject_cast<const AppModelObject*>(appModel_)) {
        for (const auto& w : app->model().excludedWindows(r->id)) {
            QVariantMap map;
            map[QStringLiteral("kind")] = QStringLiteral("excluded");
            map[QStringLiteral("x")] = std::clamp(w.startTime / d, 0.0, 1.0);
            map[QStringLiteral("width")] = w.duration / d;
            list.append(map);
        }
    }
    const auto fileAnnotations = r->fileReviewAnnotations();
    for (std::size_t i = 0; i < fileAnnotations.size() && i < 200; ++i) {
        const auto& a = fileAnnotations[i];
        QVariantMap map;
        map[QStringLiteral("kind")] = QStringLiteral("tick");
        map[QStringLiteral("x")] = std::clamp(a.onsetSeconds / d, 0.0, 1.0);
        map[QStringLiteral("color")] = a.origin == nevo::ReviewAnnotation::Origin::fileEdited
                                           ? kindColor(a.kind)
                                           : kindColor(nevo::AnnotationKind::event);
        list.append(map);
    }
    for (const auto& a : r->localNoteAnnotations()) {
        QVariantMap map;
        map[QStringLiteral("kind")] = QStringLiteral("tick");
        map[QStringLiteral("x")] = std::clamp(a.onsetSeconds / d, 0.0, 1.0);
        map[QStringLiteral("color")] = kindColor(a.kind);
        list.append(map);
    }
    return list;
}

// ---- commands ---------------------------------------------------------------------------------

void ViewerModel::pageBackward() {
    applyStart(screen_.currentTime - screen_.windowDuration);
}
void ViewerModel::pageForward() {
    applyStart(screen_.currentTime + screen_.windowDuration);
}
void ViewerModel::stepBackward() {
    applyStart(screen_.currentTime - std::max(screen_.windowDuration / 10, 0.1));
}
void ViewerModel::stepForward() {
    applyStart(screen_.currentTime + std::max(screen_.windowDuration / 10, 0.1));
}
void ViewerModel::jumpToStart() {
    applyStart(0);
}
void ViewerModel::jumpToEnd() {
    applyStart(viewableEnd());
}

void ViewerModel::jumpTo(double seconds) {
    setShowGoTo(false);
    std::vector<nevo::ViewerJumpAnnotation> annotations;
    for (const QVariant& v : goToAnnotations()) {
        const QVariantMap a = v.toMap();
        if (auto id = nevo::Uuid::parse(a.value(QStringLiteral("id")).toString().toStdString()))
            annotations.push_back({*id, a.value(QStringLiteral("onsetSeconds")).toDouble()});
    }
    const auto jump = nevo::viewerJump(seconds, screen_.windowDuration, annotations);
    bool revealed = false;
    for (const nevo::Uuid& id : jump.revealedIDs)
        revealed = screen_.visibleAnnotationIDs.insert(id).second || revealed;
    if (revealed) {
        storeToSession();
        emit overlaysChanged();
    }
    applyStart(jump.requestedStart);
}

void ViewerModel::scrollRows(int step) {
    const auto next = nevo::viewerKeyboardRowAfter(keyboardRowIndex_, step, rowCount());
    if (!next) return;
    keyboardRowIndex_ = *next;
    const QVariantList all = rows();
    if (keyboardRowIndex_ >= all.size()) return;
    const QVariantMap row = all[static_cast<int>(keyboardRowIndex_)].toMap();
    const double top = row.value(QStringLiteral("top")).toDouble();
    const double bottom = top + row.value(QStringLiteral("height")).toDouble();
    if (top < scrollOffset_)
        setScrollOffset(top);
    else if (bottom > scrollOffset_ + traceAreaSize_.height())
        setScrollOffset(bottom - traceAreaSize_.height());
}

void ViewerModel::zoomIn() {
    setWindowDuration(nevo::nextWindowLength(nevo::ZoomDirection::shorter, screen_.windowDuration));
}

void ViewerModel::zoomOut() {
    setWindowDuration(nevo::nextWindowLength(nevo::ZoomDirection::longer, screen_.windowDuration));
}

void ViewerModel::resetZoom() {
    setWindowDuration(nevo::defaultViewerWindowSeconds);
}

void ViewerModel::zoomBack() {
    const auto snapshot = nevo::popZoomSnapshot(screen_.zoomHistory);
    if (!snapshot) return;
    screen_.rowsPerScreen = snapshot->rowsPerScreen;
    setWindowDuration(snapshot->windowDuration);
    applyStart(snapshot->windowStart);
    storeToSession();
    pushRows();
    emit rowsChanged();
    emit modesChanged();
}

void ViewerModel::zoomRowsIn() {
    const auto target = nevo::zoomInRowsTarget(rowHeight(), traceAreaSize_.height(), rowCount());
    if (!target.unavailable) setRowsPerScreen(target.rows);
}

void ViewerModel::zoomRowsOut() {
    const auto target = nevo::zoomOutRowsTarget(rowHeight(), traceAreaSize_.height(), rowCount());
    if (!target.unavailable) setRowsPerScreen(target.rows);
}

void ViewerModel::resetRowZoom() {
    setRowsPerScreen(0);
}

namespace {

// One step along the amplitude menu; nothing for a scale outside it or past its ends.
std::optional<nevo::WaveformAmplitudeScale> amplitudeStep(const std::string& raw, int direction) {
    const auto scale = nevo::enums::parse<nevo::WaveformAmplitudeScale>(raw).value_or(
        nevo::WaveformAmplitudeScale::microvolts100);
    const auto& menu = nevo::waveformAmplitudeMenuCases;
    const auto it = std::find(menu.begin(), menu.end(), scale);
    if (it == menu.end()) return std::nullopt;
    const auto position = (it - menu.begin()) + direction;
    if (position < 0 || position >= static_cast<std::ptrdiff_t>(menu.size())) return std::nullopt;
    return menu[static_cast<std::size_t>(position)];
}

}  // namespace

void ViewerModel::increaseAmplitude() {
    if (auto next = amplitudeStep(screen_.display.amplitudeScaleRawValue, -1))
        setAmplitudeScale(qt(std::string(nevo::enums::toRaw(*next))));
}

void ViewerModel::decreaseAmplitude() {
    if (auto next = amplitudeStep(screen_.display.amplitudeScaleRawValue, +1))
        setAmplitudeScale(qt(std::string(nevo::enums::toRaw(*next))));
}

void ViewerModel::togglePolarity() {
    setPolarity(screen_.display.polarity() == nevo::WaveformPolarity::positiveUp
                    ? QStringLiteral("negativeUp")
                    : QStringLiteral("positiveUp"));
}

void ViewerModel::toggleReferenceRuler() {
    setReferenceRulerVisible(!screen_.referenceRuler.isVisible);
}
void ViewerModel::toggleCaliper() {
    setCaliperVisible(!screen_.caliper.isVisible);
}
void ViewerModel::toggleControls() {
    setControlsVisible(!screen_.controlsVisible);
}
void ViewerModel::toggleZoomArea() {
    const auto toggle = nevo::viewerToggleZoomArea(zoomAreaArmed_, drawing_);
    if (toggle.switchDrawingOff) toggleDrawingMode();
    if (toggle.endAnnotating) setAnnotating(false);
    setZoomAreaArmed(toggle.isZoomAreaArmed);
}

bool ViewerModel::toggleAutoPaging() {
    if (!autoPaging_->toggle()) return false;
    if (autoPaging_->isPaging())
        autoPagingTimer_->start();
    else
        autoPagingTimer_->stop();
    emit modesChanged();
    return true;
}

void ViewerModel::pollAutoPaging() {
    nevo::AutoPageContext c;
    c.currentTime = screen_.currentTime;
    c.windowDuration = screen_.windowDuration;
    c.viewableEnd = viewableEnd();
    c.isPresentingModal = isPresentingModal();
    const auto turn = autoPaging_->poll(c);
    if (turn.outcome == nevo::AutoPageOutcome::turned) applyStart(turn.windowStart);
    if (turn.outcome == nevo::AutoPageOutcome::stopped) {
        autoPagingTimer_->stop();
        emit modesChanged();
    }
}

void ViewerModel::handleEscape() {
    if (annotating_)
        setAnnotating(false);
    else if (drawing_)
        setDrawing(false);
    else
        setZoomAreaArmed(false);
}

void ViewerModel::selectAllRows() {
    QStringList ids;
    for (const QVariant& row : rows()) ids.append(row.toMap().value(QStringLiteral("traceId")).toString());
    setSelectedTraceIds(ids);
}

void ViewerModel::deselectRows() {
    setSelectedTraceIds({});
}

void ViewerModel::tapRowLabel(const QString& traceId, bool shiftHeld) {
    std::vector<nevo::ViewerDisplayedRow> displayed;
    for (const QVariant& v : rows()) {
        const QVariantMap row = v.toMap();
        displayed.push_back({row.value(QStringLiteral("traceId")).toString().toStdString(),
                             row.value(QStringLiteral("channelIndex")).toLongLong()});
    }
    nevo::ViewerRowSelection selection;
    selection.selectedTraceIDs = screen_.selectedTraceIDs;
    selection.selectionAnchorID = selectionAnchor_;
    nevo::tapRowLabel(selection, traceId.toStdString(), shiftHeld, displayed);
    selectionAnchor_ = selection.selectionAnchorID;
    QStringList ids;
    for (const auto& id : selection.selectedTraceIDs) ids.append(qt(id));
    setSelectedTraceIds(ids);
}

void ViewerModel::doubleTapRow(qint64 channelIndex) {
    nevo::ViewerRowSelection selection;
    selection.focusedChannel = screen_.focusedChannel;
    nevo::doubleTapRow(selection, channelIndex, drawing_);
    setFocusedChannel(selection.focusedChannel
                          ? QVariant::fromValue(static_cast<qint64>(*selection.focusedChannel))
                          : QVariant());
}

void ViewerModel::tapTrace() {
    if (annotating_) return;
    ++keyboardRequestToken_;
    emit modesChanged();
}

void ViewerModel::chooseRowsPerScreen(int rows) {
    setRowsPerScreen(rows);
    if (screen_.display.rowsPerScreenDefault == rows) return;
    const auto before = screen_.display;
    screen_.display.rowsPerScreenDefault = rows;
    saveDisplay(appModel_, before, screen_.display);
}

void ViewerModel::toggleRowSelection(const QString& traceId) {
    QStringList ids = selectedTraceIds();
    if (ids.contains(traceId))
        ids.removeAll(traceId);
    else
        ids.append(traceId);
    setSelectedTraceIds(ids);
}

// ---- gestures ---------------------------------------------------------------------------------

void ViewerModel::dragEnded(double dx, double dy, double plotWidth) {
    if (annotating_) return;  // a span draft, not a pan
    if (!(std::abs(dx) > std::abs(dy)) || !(plotWidth > 0)) return;
    applyStart(screen_.currentTime - screen_.windowDuration * dx / plotWidth);
}

void ViewerModel::pinchEnded(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return;
    const double length = std::clamp(screen_.windowDuration / scale, 5.0, 300.0);
    setWindowDuration(length);
    applyStart(screen_.currentTime);
}

void ViewerModel::scrollDelta(double dx, double dy, double plotWidth) {
    const auto amount = scrollNavigator_.consume(dx, dy, clock_->now());
    if (scrollNavigator_.axis() != nevo::ViewerScrollNavigator::Axis::horizontal && dy != 0)
        setScrollOffset(scrollOffset_ - dy);
    if (amount && plotWidth > 0)
        applyStart(screen_.currentTime - screen_.windowDuration * *amount / plotWidth);
}

void ViewerModel::scrollEnded(double plotWidth) {
    const auto rest = scrollNavigator_.finish();
    if (rest && plotWidth > 0) applyStart(screen_.currentTime - screen_.windowDuration * *rest / plotWidth);
}

QVariantMap ViewerModel::timelineThumb(double barWidth) const {
    const auto thumb =
        nevo::viewerTimelineThumb(barWidth, viewableEnd(), screen_.currentTime, screen_.windowDuration);
    return {{QStringLiteral("x"), thumb.x}, {QStringLiteral("width"), thumb.width}};
}

void ViewerModel::timelineDragChanged(double pressX, double x, double barWidth) {
    const auto thumb =
        nevo::viewerTimelineThumb(barWidth, viewableEnd(), screen_.currentTime, screen_.windowDuration);
    if (auto start = timelineScrub_.changed(pressX, x, thumb, barWidth, clock_->now())) applyStart(*start);
}

void ViewerModel::timelineDragEnded(double x, double barWidth) {
    const auto thumb =
        nevo::viewerTimelineThumb(barWidth, viewableEnd(), screen_.currentTime, screen_.windowDuration);
    applyStart(timelineScrub_.ended(x, thumb, barWidth, clock_->now()));
}

QVariantMap ViewerModel::hover() const {
    if (!hover_) return {};
    return {{QStringLiteral("x"), hover_->x},
            {QStringLiteral("text"), qt(nevo::viewerHoverReadoutText(*hover_))},
            {QStringLiteral("hasY"), hover_->y.has_value()},
            {QStringLiteral("y"), hover_->y.value_or(0)}};
}

void ViewerModel::hoverAt(double x, double y) {
    const double plotWidth = std::max(traceAreaSize_.width() - 104, 0.0);
    std::optional<nevo::ViewerHoverPoint> next;
    const QVariantList all = rows();
    for (const QVariant& v : all) {
        const QVariantMap row = v.toMap();
        const double top = row.value(QStringLiteral("top")).toDouble() - scrollOffset_;
        const double height = row.value(QStringLiteral("height")).toDouble();
        if (!(y >= top && y < top + height)) continue;
        const QString id = row.value(QStringLiteral("traceId")).toString();
        for (const nevo::SignalTrace& t : loader_->traces()) {
            if (qt(t.id()) != id) continue;
            next = nevo::viewerHoverPoint(t, x, y - top, plotWidth, screen_.currentTime,
                                          screen_.windowDuration, viewableEnd(), annotating_, top);
            break;
        }
        break;
    }
    if (next == hover_) return;
    hover_ = std::move(next);
    emit hoverChanged();
}

void ViewerModel::clearHover() {
    if (!hover_) return;
    hover_.reset();
    emit hoverChanged();
}

QVariantMap ViewerModel::hoverLabelPlacement(double labelWidth) const {
    if (!hover_) return {};
    const auto p = nevo::viewerHoverLabelPlacement(hover_->x, std::max(traceAreaSize_.width() - 104, 0.0),
                                                   labelWidth, annotating_);
    return {{QStringLiteral("x"), p.x},
            {QStringLiteral("y"), p.y},
            {QStringLiteral("leftOfCursor"), p.leftOfCursor}};
}

bool ViewerModel::zoomToArea(double x, double y, double width, double height) {
    const nevo::ZoomRect rect{x, y, width, height};
    std::vector<double> heights;
    for (const QVariant& v : rows()) heights.push_back(v.toMap().value(QStringLiteral("height")).toDouble());
    const auto area = nevo::zoomToArea(rect, std::max(traceAreaSize_.width() - 104, 0.0), screen_.currentTime,
                                       screen_.windowDuration, viewableEnd(), heights, scrollOffset_);
    if (!area) return false;
    nevo::ViewerZoomSnapshot before;
    before.windowStart = screen_.currentTime;
    before.windowDuration = screen_.windowDuration;
    before.rowsPerScreen = screen_.rowsPerScreen;
    nevo::pushZoomSnapshot(screen_.zoomHistory, before);
    setZoomAreaArmed(false);
    screen_.rowsPerScreen = area->rowsPerScreen;
    setWindowDuration(area->windowDuration);
    applyStart(area->windowStart);
    storeToSession();
    pushRows();
    emit rowsChanged();
    emit modesChanged();
    // The first row taken comes to the top.
    const QVariantList shown = rows();
    if (area->firstRow < static_cast<std::size_t>(shown.size()))
        setScrollOffset(
            shown[static_cast<int>(area->firstRow)].toMap().value(QStringLiteral("top")).toDouble());
    return true;
}

void ViewerModel::sliderMoved(double value) {
    if (auto start = sliderThrottle_.moved(value, clock_->now())) applyStart(*start);
}

void ViewerModel::sliderReleased(double value) {
    applyStart(sliderThrottle_.released(value, clock_->now()));
}

bool ViewerModel::inspectorShownAt(double tabWidth, bool inspectorVisible) const {
    return nevo::viewerInspectorShown(inspectorVisible, tabWidth);
}

double ViewerModel::inspectorWidthAt(double tabWidth) const {
    return nevo::viewerInspectorWidth(tabWidth, screen_.display.inspectorWide);
}
