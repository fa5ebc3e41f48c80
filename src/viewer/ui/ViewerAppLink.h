#pragma once

// What a viewer screen, its parts and its panels ask of the application and of the window they
// are shown in (`ViewerAppLink`): the library's recordings and their edits, the stored settings,
// the recording's header and file, the active error and the modal state the application lays
// over every screen; the window's tab model and the tabs and pages it opens. The application is
// the viewer's narrow view of it (`nevo::ViewerAppModel`), which the window a screen is shown in
// hands over from its context (C++ that makes a screen outside a window may give one itself);
// this is the one file of the viewer's Qt side that knows the window's object, and everything
// else of the viewer goes through here. Calls made without an application or a window do nothing
// and answer empty. GUI thread only.

#include <QObject>
#include <functional>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Subscription.h"
#include "base/Uuid.h"
#include "viewer/ViewerAppModel.h"

class WorkspaceWindowModel;

namespace nevo {
namespace workspace {
class WorkspaceModel;
struct WorkspacePageRequest;
}  // namespace workspace
}  // namespace nevo

class ViewerAppLink : public QObject {
    Q_OBJECT

public:
    explicit ViewerAppLink(QObject* parent = nullptr);
    ~ViewerAppLink() override;

    // The application's main-thread executor, for a screen that is given none. It lives as long as
    // the process: a window load still running when its screen closes posts its end through it.
    static const std::shared_ptr<nevo::Executor>& guiThreadExecutor();

    // ---- the application ----
    nevo::ViewerAppModel* application() const { return appModel_.get(); }
    // False when it is the one already given.
    bool setApplication(std::shared_ptr<nevo::ViewerAppModel> model);
    bool hasApp() const { return appModel_ != nullptr; }

    // The library's recordings as the application holds them now (none without one).
    const std::vector<nevo::Recording>& recordings() const;
    const nevo::Recording* recording(const std::optional<nevo::Uuid>& id) const;
    // The recording as the edits still being written will leave it (`recording` while none is).
    const nevo::Recording* recordingAsked(const std::optional<nevo::Uuid>& id) const;
    // The application's edits: false when there is no application or it refused the edit.
    bool updateRecording(const nevo::Recording& recording);
    // An edit of the screen's own copy of the recording, which may be ahead of the published one
    // (`nevo::ViewerAppModel::updateRecordingFrom`); `written` hears whether it reached the file.
    bool updateRecordingFrom(const nevo::Recording& madeFrom, const nevo::Recording& recording,
                             std::function<void(bool)> written);
    void markRecordingOpened(const nevo::Recording& recording);
    // The same mark once the events now being handled are done, posted to the window (which
    // outlives the screen); at once outside a window. `done` runs around the write while its
    // context object lives.
    void markRecordingOpenedLater(const nevo::Recording& recording, QObject* context,
                                  std::function<void(bool writing)> done);
    bool setViewerFilter(const nevo::FilterSettings& filter, const nevo::Uuid& recordingID);
    // Keeps where the recording was viewed (a window start, seconds) with it, once the events now
    // being handled are done, posted to the window as markRecordingOpenedLater does (at once
    // outside a window), while the application this link has is still there.
    void setLastViewedSecondsLater(double seconds, const nevo::Uuid& recordingID);
    // The stored settings; null without an application.
    nevo::Settings* settings() const;
    // The recording's header as the application reads and keeps it (throws as it does).
    nevo::EDFHeader header(const nevo::Recording& recording);
    // The recording's stored file through the application's resolver when it has one, else below
    // its documents folder; throws with the sentence to show when neither finds it.
    std::filesystem::path recordingFile(const nevo::Recording& recording) const;
    // The application's documents folder (empty without one).
    std::filesystem::path documentsFolder() const;
    const std::vector<nevo::PreprocessingRun>& preprocessingRuns() const;
    std::vector<nevo::ExcludedAnalysisWindow> excludedWindows(const nevo::Uuid& recordingID) const;
    // The application's executor for background work (null without an application).
    std::shared_ptr<nevo::Executor> executor() const;
    // The sentence the application shows as its error alert.
    void setActiveError(const QString& message);

    // What the application lays over every screen: its error alert, a pending import draft, a
    // pending CSV import.
    nevo::ViewerAppModalState appModalState() const;

    // ---- the window ----
    WorkspaceWindowModel* workspace() const;
    // False when it is the one already given. A window whose context has the viewer's part of
    // the application gives it as this link's application.
    bool setWorkspace(WorkspaceWindowModel* workspace);
    // The window's tab model; null outside a window.
    nevo::workspace::WorkspaceModel* windowTabs() const;
    // The window's tabs and pages, opened through its tab model; the tabs seeded by the session
    // of `sessionKey` when the window has it. A recording the window's library does not hold
    // opens no page.
    void openPreprocessPage(const nevo::Uuid& recordingID, const std::optional<nevo::Uuid>& anchor);
    // The new tab's id; none when no tab opened.
    std::optional<nevo::Uuid> openSelectionTab(const nevo::Uuid& recordingID,
                                               const std::vector<std::string>& traceIds,
                                               const std::vector<std::int64_t>& channelIndexes,
                                               const std::optional<nevo::Uuid>& sessionKey);
    std::optional<nevo::Uuid> openComparisonTab(const nevo::Uuid& left, const nevo::Uuid& right,
                                                const std::optional<nevo::Uuid>& sessionKey);
    void openPage(const nevo::workspace::WorkspacePageRequest& request);
    void replaceComparisonSide(const nevo::Uuid& comparisonID, bool right, const nevo::Uuid& recordingID);
    void closeComparison(const nevo::Uuid& comparisonID);

signals:
    void applicationChanged();
    void workspaceChanged();
    // The library published new recordings.
    void recordingsChanged();
    // The application's error, pending draft or pending CSV import came or went.
    void appModalStateChanged();
    // The saved windows, runs and other workspace records of the library changed.
    void workspaceRecordsChanged();
    // The window's tabs changed.
    void tabsChanged();

private:
    std::shared_ptr<nevo::ViewerAppModel> appModel_;
    nevo::Subscription appSubscription_;
    QPointer<WorkspaceWindowModel> workspace_;
};
