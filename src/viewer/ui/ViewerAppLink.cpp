/*
 * Passes the questions and edits of a viewer screen on to two holders, the application model and
 * the window, either of which may be missing. setApplication subscribes to the model and turns its
 * changes into this object's signals; setWorkspace follows the window's tabs and takes over the
 * application from the window's context when there is one. Most queries then read straight through
 * and fall back to an empty value. Two writes can be put off until the current events are handled,
 * by a zero timer whose context is the window. Tabs and pages are opened through the window or its
 * tab model.
 */
#include "viewer/ui/ViewerAppLink.h"

#include <QPointer>

#include <QTimer>

#include <stdexcept>

#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspacePages.h"
#include "workspace/ui/WorkspaceWindowModel.h"

// Starts with neither application nor window; both come later through setApplication and
// setWorkspace.
ViewerAppLink::ViewerAppLink(QObject* parent) : QObject(parent) {}

ViewerAppLink::~ViewerAppLink() = default;

// The shared pointer is made on the first call and handed out by reference, so later callers get
// the same executor.
const std::shared_ptr<nevo::Executor>& ViewerAppLink::guiThreadExecutor() {
    // Never destroyed, see the header.
    static auto* const executor = new std::shared_ptr<nevo::Executor>(std::make_shared<GuiThreadExecutor>());
    return *executor;
}

// ---- the application ----------------------------------------------------------------------------

bool ViewerAppLink::setApplication(std::shared_ptr<nevo::ViewerAppModel> model) {
    // Setting the same model again must not subscribe twice or announce a change; setWorkspace
    // relies on this when the window brings the model already held.
    if (appModel_ == model) return false;
    // The old subscription is let go while its model is still held here, before the pointer is
    // replaced.
    appSubscription_ = {};
    appModel_ = std::move(model);
    if (appModel_) {
        // The callback holds a bare `this`. That works because the subscription is a member, and
        // it is declared after appModel_, so it is destroyed before the model pointer.
        appSubscription_ = appModel_->subscribe([this](nevo::ViewerAppChange change) {
            switch (change) {
                case nevo::ViewerAppChange::recordings:
                    emit recordingsChanged();
                    break;
                case nevo::ViewerAppChange::modalState:
                    emit appModalStateChanged();
                    break;
                case nevo::ViewerAppChange::workspaceRecords:
                    emit workspaceRecordsChanged();
                    break;
            }
        });
    }
    // Sent after the new model is in place and subscribed, so a listener that reads recordings()
    // gets the new list. It is sent for a null model too.
    emit applicationChanged();
    return true;
}

const std::vector<nevo::Recording>& ViewerAppLink::recordings() const {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const std::vector<nevo::Recording> none;
    return appModel_ ? appModel_->recordings() : none;
}

const nevo::Recording* ViewerAppLink::recording(const std::optional<nevo::Uuid>& id) const {
    if (!id) return nullptr;
    // The result points into the list that recordings() returns by reference, so look it up again
    // after a change instead of keeping it.
    for (const nevo::Recording& r : recordings())
        if (r.id == *id) return &r;
    return nullptr;
}

const nevo::Recording* ViewerAppLink::recordingAsked(const std::optional<nevo::Uuid>& id) const {
    // The loop below reads the model directly, not through recordings() with its fallback, so a
    // missing model has to be caught here.
    if (!id || !appModel_) return nullptr;
    for (const nevo::Recording& r : appModel_->recordingsAsked())
        if (r.id == *id) return &r;
    return nullptr;
}

bool ViewerAppLink::updateRecording(const nevo::Recording& recording) {
    return appModel_ && appModel_->updateRecording(recording);
}

bool ViewerAppLink::updateRecordingFrom(const nevo::Recording& madeFrom, const nevo::Recording& recording,
                                        std::function<void(bool)> written) {
    // Without an application the answer is false and `written` is dropped uncalled, so a caller
    // must not wait for it then.
    return appModel_ && appModel_->updateRecordingFrom(madeFrom, recording, std::move(written));
}

void ViewerAppLink::markRecordingOpened(const nevo::Recording& recording) {
    if (appModel_) appModel_->markRecordingOpened(recording);
}

void ViewerAppLink::markRecordingOpenedLater(const nevo::Recording& recording, QObject* context,
                                             std::function<void(bool)> done) {
    if (!appModel_) return;
    // Posted to the window, which outlives its screens and goes with the application's model; a
    // screen outside a window writes the mark at once.
    QObject* window = workspace_.data();
    if (!window) {
        // Everything happens within this call, so the context object is not consulted on this
        // path.
        if (done) done(true);
        appModel_->markRecordingOpened(recording);
        if (done) done(false);
        return;
    }
    // The call holds its own share of the model and a copy of the recording, so neither this link
    // nor the screen has to live until it runs. If the window is destroyed first, Qt drops the
    // call and the mark is not written.
    QTimer::singleShot(0, window, [model = appModel_, recording, watched = QPointer<QObject>(context), done] {
        if (watched && done) done(true);
        model->markRecordingOpened(recording);
        // Checked a second time because the write may have led to the context's destruction; then
        // just the closing call is left out.
        if (watched && done) done(false);
    });
}

void ViewerAppLink::setLastViewedSecondsLater(double seconds, const nevo::Uuid& recordingID) {
    if (!appModel_) return;
    QObject* window = workspace_.data();
    if (!window) {
        appModel_->setLastViewedSeconds(seconds, recordingID);
        return;
    }
    // Only while the application the screen was given is still there: the window's own lives as
    // long as the window; one a screen was handed itself may go with the screen.
    QTimer::singleShot(0, window,
                       [model = std::weak_ptr<nevo::ViewerAppModel>(appModel_), seconds, recordingID] {
                           if (const auto app = model.lock()) app->setLastViewedSeconds(seconds, recordingID);
                       });
}

bool ViewerAppLink::setViewerFilter(const nevo::FilterSettings& filter, const nevo::Uuid& recordingID) {
    return appModel_ && appModel_->setViewerFilter(filter, recordingID);
}

nevo::Settings* ViewerAppLink::settings() const {
    return appModel_ ? appModel_->settings() : nullptr;
}

nevo::EDFHeader ViewerAppLink::header(const nevo::Recording& recording) {
    // A header has no useful empty value, so a missing application throws here and in
    // recordingFile, where the other queries answer empty.
    if (!appModel_) throw std::runtime_error("The recording is no longer in the library.");
    return appModel_->header(recording);
}

std::filesystem::path ViewerAppLink::recordingFile(const nevo::Recording& recording) const {
    if (!appModel_) throw std::runtime_error("The recording is no longer in the library.");
    return appModel_->recordingFile(recording);
}

std::filesystem::path ViewerAppLink::documentsFolder() const {
    return appModel_ ? appModel_->documents() : std::filesystem::path();
}

const std::vector<nevo::PreprocessingRun>& ViewerAppLink::preprocessingRuns() const {
    static const std::vector<nevo::PreprocessingRun> none;
    return appModel_ ? appModel_->preprocessingRuns() : none;
}

std::vector<nevo::ExcludedAnalysisWindow> ViewerAppLink::excludedWindows(
    const nevo::Uuid& recordingID) const {
    return appModel_ ? appModel_->excludedWindows(recordingID) : std::vector<nevo::ExcludedAnalysisWindow>{};
}

std::shared_ptr<nevo::Executor> ViewerAppLink::executor() const {
    return appModel_ ? appModel_->executor() : nullptr;
}

void ViewerAppLink::setActiveError(const QString& message) {
    if (appModel_) appModel_->showError(nevo::qt::stdText(message));
}

nevo::ViewerAppModalState ViewerAppLink::appModalState() const {
    return appModel_ ? appModel_->modalState() : nevo::ViewerAppModalState{};
}

// ---- the window ---------------------------------------------------------------------------------

WorkspaceWindowModel* ViewerAppLink::workspace() const {
    return workspace_;
}

bool ViewerAppLink::setWorkspace(WorkspaceWindowModel* workspace) {
    if (workspace_ == workspace) return false;
    // Without this the previous window would go on sending its tabsChanged through this link.
    if (workspace_) disconnect(workspace_, nullptr, this, nullptr);
    workspace_ = workspace;
    if (workspace_) {
        connect(workspace_, &WorkspaceWindowModel::tabsChanged, this, &ViewerAppLink::tabsChanged);
        // A window with no viewer model leaves the application set earlier in place.
        // applicationChanged goes out before workspaceChanged, and its listeners already find the
        // new window in workspace().
        if (const auto& app = workspace_->context().viewer) setApplication(app);
    }
    emit workspaceChanged();
    return true;
}

nevo::workspace::WorkspaceModel* ViewerAppLink::windowTabs() const {
    auto* window = workspace_.data();
    return window ? &window->core() : nullptr;
}

void ViewerAppLink::openPreprocessPage(const nevo::Uuid& recordingID,
                                       const std::optional<nevo::Uuid>& anchor) {
    auto* window = workspace_.data();
    if (!window) return;
    // Looks in the window's own library and not in recordings(), since the link may have been
    // given another application directly.
    for (const nevo::Recording& r : window->recordings())
        if (r.id == recordingID) {
            window->core().openPage(nevo::workspace::WorkspacePageRequest::preprocess(r, anchor));
            return;
        }
}

namespace {

// No key means no session to seed from. The shared pointer lets the callers keep the session alive
// while they pass it on as a plain pointer.
std::shared_ptr<nevo::ViewerSession> sessionOf(nevo::workspace::WorkspaceModel& tabs,
                                               const std::optional<nevo::Uuid>& key) {
    return key ? tabs.session(*key) : nullptr;
}

}  // namespace

std::optional<nevo::Uuid> ViewerAppLink::openSelectionTab(const nevo::Uuid& recordingID,
                                                          const std::vector<std::string>& traceIds,
                                                          const std::vector<std::int64_t>& channelIndexes,
                                                          const std::optional<nevo::Uuid>& sessionKey) {
    auto* window = workspace_.data();
    if (!window) return std::nullopt;
    // Kept in a local so that the session behind source.get() lives until the tab has been opened.
    const auto source = sessionOf(window->core(), sessionKey);
    return window->core().openSelectionTab(recordingID, traceIds, channelIndexes, source.get());
}

std::optional<nevo::Uuid> ViewerAppLink::openComparisonTab(const nevo::Uuid& left, const nevo::Uuid& right,
                                                           const std::optional<nevo::Uuid>& sessionKey) {
    auto* window = workspace_.data();
    if (!window) return std::nullopt;
    const auto source = sessionOf(window->core(), sessionKey);
    return window->core().openComparisonTab(left, right, source.get());
}

// Goes to the window object itself, where openPreprocessPage goes to its tab model.
void ViewerAppLink::openPage(const nevo::workspace::WorkspacePageRequest& request) {
    if (auto* window = workspace_.data()) window->openPage(request);
}

void ViewerAppLink::replaceComparisonSide(const nevo::Uuid& comparisonID, bool right,
                                          const nevo::Uuid& recordingID) {
    if (auto* window = workspace_.data())
        window->core().replaceComparisonSide(comparisonID, right, recordingID);
}

void ViewerAppLink::closeComparison(const nevo::Uuid& comparisonID) {
    if (auto* window = workspace_.data()) window->core().closeComparison(comparisonID);
}

#include "moc_ViewerAppLink.cpp"
