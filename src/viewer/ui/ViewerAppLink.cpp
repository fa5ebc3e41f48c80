#include "viewer/ui/ViewerAppLink.h"

#include <stdexcept>

#include "app/AppModel.h"
#include "app/AppServices.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/GuiThreadExecutor.h"
#include "kit/ui/QtConversions.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspacePages.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace {

AppModelObject* appOf(const QPointer<QObject>& object) {
    return qobject_cast<AppModelObject*>(object.data());
}

WorkspaceWindowModel* windowOf(const QPointer<QObject>& object) {
    return qobject_cast<WorkspaceWindowModel*>(object.data());
}

}  // namespace

ViewerAppLink::ViewerAppLink(QObject* parent) : QObject(parent) {}

ViewerAppLink::~ViewerAppLink() = default;

std::unique_ptr<nevo::Executor> ViewerAppLink::makeGuiThreadExecutor() {
    return std::make_unique<GuiThreadExecutor>();
}

// ---- the application ----------------------------------------------------------------------------

bool ViewerAppLink::setAppModel(QObject* model) {
    if (appModel_ == model) return false;
    if (appModel_) disconnect(appModel_, nullptr, this, nullptr);
    appModel_ = model;
    if (auto* app = appOf(appModel_)) {
        connect(app, &AppModelObject::recordingsChanged, this, &ViewerAppLink::recordingsChanged);
        connect(app, &AppModelObject::activeErrorChanged, this, &ViewerAppLink::appModalStateChanged);
        connect(app, &AppModelObject::pendingDraftChanged, this, &ViewerAppLink::appModalStateChanged);
        connect(app, &AppModelObject::csvStateChanged, this, &ViewerAppLink::appModalStateChanged);
        connect(app, &AppModelObject::workspaceRecordsChanged, this, &ViewerAppLink::workspaceRecordsChanged);
    }
    emit appModelChanged();
    return true;
}

bool ViewerAppLink::hasApp() const {
    return appOf(appModel_) != nullptr;
}

const std::vector<nevo::Recording>& ViewerAppLink::recordings() const {
    static const std::vector<nevo::Recording> none;
    const auto* app = appOf(appModel_);
    return app ? app->model().recordings() : none;
}

const nevo::Recording* ViewerAppLink::recording(const std::optional<nevo::Uuid>& id) const {
    if (!id) return nullptr;
    for (const nevo::Recording& r : recordings())
        if (r.id == *id) return &r;
    return nullptr;
}

bool ViewerAppLink::updateRecording(const nevo::Recording& recording) {
    auto* app = appOf(appModel_);
    return app && app->model().updateRecording(recording);
}

void ViewerAppLink::markRecordingOpened(const nevo::Recording& recording) {
    if (auto* app = appOf(appModel_)) app->model().markRecordingOpened(recording);
}

bool ViewerAppLink::setViewerFilter(const nevo::FilterSettings& filter, const nevo::Uuid& recordingID) {
    auto* app = appOf(appModel_);
    return app && app->model().setViewerFilter(filter, recordingID);
}

nevo::Settings* ViewerAppLink::settings() const {
    const auto* app = appOf(appModel_);
    return app ? app->model().services().settings.get() : nullptr;
}

nevo::EDFHeader ViewerAppLink::header(const nevo::Recording& recording) {
    auto* app = appOf(appModel_);
    if (!app) throw std::runtime_error("The recording is no longer in the library.");
    return app->model().header(recording);
}

std::filesystem::path ViewerAppLink::recordingFile(const nevo::Recording& recording) const {
    const auto* app = appOf(appModel_);
    if (!app) throw std::runtime_error("The recording is no longer in the library.");
    const auto& services = app->model().services();
    if (services.recordingFileURLResolver) return services.recordingFileURLResolver->fileURL(recording);
    const auto url = recording.fileURL(services.documents);
    if (!url) throw std::runtime_error("The recording's stored file could not be found.");
    return *url;
}

std::filesystem::path ViewerAppLink::documentsFolder() const {
    const auto* app = appOf(appModel_);
    return app ? app->model().services().documents : std::filesystem::path();
}

const std::vector<nevo::PreprocessingRun>& ViewerAppLink::preprocessingRuns() const {
    static const std::vector<nevo::PreprocessingRun> none;
    const auto* app = appOf(appModel_);
    return app ? app->model().preprocessingRuns() : none;
}

std::vector<nevo::ExcludedAnalysisWindow> ViewerAppLink::excludedWindows(
    const nevo::Uuid& recordingID) const {
    const auto* app = appOf(appModel_);
    return app ? app->model().excludedWindows(recordingID) : std::vector<nevo::ExcludedAnalysisWindow>{};
}

std::shared_ptr<nevo::Executor> ViewerAppLink::executor() const {
    const auto* app = appOf(appModel_);
    return app ? app->model().services().executor : nullptr;
}

void ViewerAppLink::setActiveError(const QString& message) {
    if (auto* app = appOf(appModel_)) app->setActiveError(message);
}

ViewerAppLink::AppModalState ViewerAppLink::appModalState() const {
    AppModalState state;
    if (const auto* app = appOf(appModel_)) {
        state.hasActiveError = app->hasActiveError();
        state.hasPendingDraft = app->hasPendingDraft();
        state.hasPendingCSVImport = app->hasPendingCSVImport();
    }
    return state;
}

// ---- the window ---------------------------------------------------------------------------------

bool ViewerAppLink::setWorkspace(QObject* workspace) {
    if (workspace_ == workspace) return false;
    if (workspace_) disconnect(workspace_, nullptr, this, nullptr);
    workspace_ = workspace;
    if (auto* window = windowOf(workspace_))
        connect(window, &WorkspaceWindowModel::tabsChanged, this, &ViewerAppLink::tabsChanged);
    emit workspaceChanged();
    return true;
}

nevo::workspace::WorkspaceModel* ViewerAppLink::windowTabs() const {
    auto* window = windowOf(workspace_);
    return window ? &window->core() : nullptr;
}

void ViewerAppLink::openPreprocessPage(const nevo::Uuid& recordingID,
                                       const std::optional<nevo::Uuid>& anchor) {
    if (auto* window = windowOf(workspace_))
        window->openPreprocessPage(nevo::qt::idText(recordingID), nevo::qt::idText(anchor));
}

QString ViewerAppLink::openSelectionTab(const nevo::Uuid& recordingID, const QStringList& traceIds,
                                        const QVariantList& channelIndexes,
                                        const std::optional<nevo::Uuid>& sessionKey) {
    auto* window = windowOf(workspace_);
    if (!window) return {};
    return window->openSelectionTab(nevo::qt::idText(recordingID), traceIds, channelIndexes,
                                    nevo::qt::idText(sessionKey));
}

QString ViewerAppLink::openComparisonTab(const nevo::Uuid& left, const nevo::Uuid& right,
                                         const std::optional<nevo::Uuid>& sessionKey) {
    auto* window = windowOf(workspace_);
    if (!window) return {};
    return window->openComparisonTab(nevo::qt::idText(left), nevo::qt::idText(right),
                                     nevo::qt::idText(sessionKey));
}

void ViewerAppLink::openPage(const nevo::workspace::WorkspacePageRequest& request) {
    if (auto* window = windowOf(workspace_)) window->openPage(request);
}

void ViewerAppLink::replaceComparisonSide(const nevo::Uuid& comparisonID, bool right,
                                          const nevo::Uuid& recordingID) {
    if (auto* window = windowOf(workspace_))
        window->replaceComparisonSide(nevo::qt::idText(comparisonID), right, nevo::qt::idText(recordingID));
}

void ViewerAppLink::closeTab(const QString& tabKey) {
    if (auto* window = windowOf(workspace_)) window->closeTab(tabKey);
}

#include "moc_ViewerAppLink.cpp"
