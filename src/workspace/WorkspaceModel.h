#pragma once

// Everything one workspace window remembers while it is open: the open recording, selection,
// comparison and page tabs under their limits, the selected tab, the home section, the library's
// list state, the panel flags, one viewer session per tab and per comparison side, the user's
// pins and order, and the notice of the last refusal by a tab limit. One per window, GUI thread
// only, never written to disk. Operations that can be refused answer a Boolean or an optional
// identifier and leave the model unchanged on refusal; an identifier that names no tab makes an
// operation do nothing.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Subscription.h"
#include "base/Uuid.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "workspace/ViewerSession.h"
#include "workspace/WorkspacePages.h"
#include "workspace/WorkspaceTabs.h"

namespace nevo::workspace {

// The published properties; onChange names the one that changed, after the change.
enum class WorkspacePublished {
    openRecordingIDs,
    selectedTab,
    homeSection,
    homeSectionReturns,
    isFileDropTargeted,
    selectedRecordingID,
    searchText,
    librarySort,
    libraryStarredOnly,
    newPatientRequest,
    isShowingShortcuts,
    isSidebarVisible,
    isInspectorVisible,
    isImporterPresented,
    selectionTabs,
    compareTabs,
    pageTabs,
    tabLimitNotice,
    movedOrder,
    pinnedTabs,
    homeSectionScope,
};

// A home section's page opened for one recording from elsewhere (the recording column's links):
// `page` names the section's page ("history" in Analysis, "preprocessingRuns" in Workspace).
// `serial` rises with every request, so asking again for the same page opens it again.
struct HomeSectionScope {
    HomeSection section = HomeSection::library;
    std::string page;
    Uuid recordingID;
    int serial = 0;
    bool operator==(const HomeSectionScope&) const = default;
};

// What the model reaches outside itself.
struct WorkspaceModelHooks {
    std::function<void(WorkspacePublished)> onChange;
    // A spoken accessibility announcement.
    std::function<void(const std::string&)> announce;
    // Posts "WorkspaceClosePanels": every open workspace panel and sheet closes.
    std::function<void()> closePanels;
};

class WorkspaceModel {
public:
    static constexpr std::string_view closePanelsNotification = "WorkspaceClosePanels";

    explicit WorkspaceModel(WorkspaceModelHooks hooks = {});
    WorkspaceModel(const WorkspaceModel&) = delete;
    WorkspaceModel& operator=(const WorkspaceModel&) = delete;

    // Every published change, after the hooks' onChange has heard it.
    Subscription subscribe(std::function<void(WorkspacePublished)> listener) {
        return changes_.subscribe(std::move(listener));
    }

    // ---- stored state ----
    const std::vector<Uuid>& openRecordingIDs() const { return openRecordingIDs_; }
    const WorkspaceTab& selectedTab() const { return selectedTab_; }
    HomeSection homeSection() const { return homeSection_; }
    void setHomeSection(HomeSection section);
    const std::map<HomeSection, int>& homeSectionReturns() const { return homeSectionReturns_; }
    int homeSectionReturnCount(HomeSection section) const;  // 0 for a missing entry
    // The scoped page last asked for; cleared by the sidebar's plain choice of a section.
    const std::optional<HomeSectionScope>& homeSectionScope() const { return homeSectionScope_; }
    bool isFileDropTargeted() const { return isFileDropTargeted_; }
    void setFileDropTargeted(bool value);
    const std::optional<Uuid>& selectedRecordingID() const { return selectedRecordingID_; }
    void setSelectedRecordingID(std::optional<Uuid> id);
    const std::string& searchText() const { return searchText_; }
    void setSearchText(std::string text);
    const LibrarySort& librarySort() const { return librarySort_; }
    void setLibrarySort(LibrarySort sort);
    bool libraryStarredOnly() const { return libraryStarredOnly_; }
    void setLibraryStarredOnly(bool value);
    const std::optional<Uuid>& draggedRecordingID() const { return draggedRecordingID_; }
    void setDraggedRecordingID(std::optional<Uuid> id) { draggedRecordingID_ = id; }  // not published
    int newPatientRequest() const { return newPatientRequest_; }
    void requestNewPatient();  // raises the counter by one
    bool isShowingShortcuts() const { return isShowingShortcuts_; }
    void setShowingShortcuts(bool value);
    bool isSidebarVisible() const { return isSidebarVisible_; }
    void setSidebarVisible(bool value);
    bool isInspectorVisible() const { return isInspectorVisible_; }
    void setInspectorVisible(bool value);
    bool isImporterPresented() const { return isImporterPresented_; }
    void setImporterPresented(bool value);
    const std::vector<WorkspaceSelectionTab>& selectionTabs() const { return selectionTabs_; }
    const std::vector<WorkspaceCompareTab>& compareTabs() const { return compareTabs_; }
    const std::vector<WorkspacePageTab>& pageTabs() const { return pageTabs_; }
    const std::optional<WorkspaceTabLimitNotice>& tabLimitNotice() const { return tabLimitNotice_; }
    void dismissTabLimitNotice();
    const std::optional<std::vector<WorkspaceTab>>& movedOrder() const { return movedOrder_; }
    const std::vector<WorkspaceTab>& pinnedTabs() const { return pinnedTabs_; }
    const std::unordered_map<WorkspaceTab, int>& placesBeforePinning() const { return placesBeforePinning_; }
    // Sessions by key: a recording's id, a selection tab's id, a comparison side's session id.
    const std::unordered_map<Uuid, std::shared_ptr<ViewerSession>>& sessions() const { return sessions_; }
    const std::unordered_map<Uuid, std::shared_ptr<ViewerCompareLink>>& compareLinks() const {
        return compareLinks_;
    }

    // Records by id; null when none has the id.
    const WorkspaceSelectionTab* selectionTab(const Uuid& id) const;
    const WorkspaceCompareTab* compareTab(const Uuid& id) const;
    const WorkspacePageTab* pageTab(const Uuid& id) const;
    // Home, or a tab whose record exists.
    bool tabExists(const WorkspaceTab& tab) const;
    bool isPinned(const WorkspaceTab& tab) const;

    // ---- opening and selecting ----
    // Opens (or selects) the recording's tab unless the recording-tab limit refuses; with a start
    // time its viewer moves there. True when the tab now shows.
    bool openRecordingTab(const Uuid& recordingID, std::optional<double> startTime = std::nullopt);
    // True when a new tab of the kind may be added; otherwise sets a new notice and announces it.
    bool checkTabLimit(WorkspaceTabKind kind);
    // Selects Home, or a tab whose record exists; anything else is ignored.
    void selectTab(const WorkspaceTab& tab);
    // Closes the panels, then selects the open page tab with the request's key or opens one.
    void openPage(const WorkspacePageRequest& request);
    // The session under the key, made with its initial values when missing (not published).
    std::shared_ptr<ViewerSession> session(const Uuid& key);

    // ---- closing ----
    void closeSelectedTab();  // not a pinned tab, not Home
    void closeRecordingTab(const Uuid& recordingID);
    void closeSelectionTab(const Uuid& tabID);
    void closePageTab(const Uuid& tabID);
    void closeComparison(const Uuid& tabID);

    // ---- selection, comparison and cleaned-run tabs ----
    static bool selectionTabMatches(const WorkspaceSelectionTab& tab, const Uuid& recordingID,
                                    const std::vector<std::string>& traceIDs);
    // The identifier of the tab now selected; absent when nothing was opened.
    std::optional<Uuid> openSelectionTab(const Uuid& recordingID, const std::vector<std::string>& traceIDs,
                                         const std::vector<std::int64_t>& channelIndexes,
                                         const ViewerSession* source = nullptr);
    std::optional<Uuid> openCleanedRunTab(const Uuid& recordingID, const PreprocessingRun& run,
                                          const ViewerSession* source = nullptr);
    std::optional<Uuid> openComparisonTab(const Uuid& leftRecordingID, const Uuid& rightRecordingID,
                                          const ViewerSession* source = nullptr);
    // Puts another recording on one side (right when `right`) with a fresh session.
    void replaceComparisonSide(const Uuid& tabID, bool right, const Uuid& recordingID);
    // The comparison's link, made on first use.
    std::shared_ptr<ViewerCompareLink> compareLink(const Uuid& tabID);
    // Drops both sides' sessions, the link, the comparison's pins and the notice; the record and
    // the selection stay for the caller.
    void releaseComparisonState(const WorkspaceCompareTab& tab);

    // ---- order, pinning and moving ----
    // Home, the pinned tabs, then the others; derived on every call.
    std::vector<WorkspaceTab> visibleTabs() const;
    std::vector<WorkspaceTab> naturalTabOrder() const;
    std::optional<WorkspaceTab> parentRecordingTab(const WorkspaceTab& tab) const;
    void pinTab(const WorkspaceTab& tab);
    void unpinTab(const WorkspaceTab& tab);
    // Position among the visible tabs without Home; clamped to the tab's own group.
    void moveTabTo(const WorkspaceTab& tab, int position);
    void moveTabBy(const WorkspaceTab& tab, int offset);
    bool canMoveTab(const WorkspaceTab& tab, int offset) const;
    // Next or previous through the visible order, Home included, wrapping round.
    void selectAdjacentTab(bool forward);

    // ---- clean-up and home sections ----
    void releasePageTabState(const Uuid& tabID);
    // Closes every tab whose recording left the library.
    void pruneTabs(const std::vector<Recording>& keeping);
    // The sidebar's choice: choosing the section already shown raises its return counter.
    void showHomeSection(HomeSection section);
    // Shows `section` (back on its first page) and then its `page` scoped to one recording.
    void showScopedHomeSection(HomeSection section, std::string page, const Uuid& recordingID);

private:
    void publish(WorkspacePublished what) const;
    void setSelectedTab(const WorkspaceTab& tab);
    void setTabLimitNotice(std::optional<WorkspaceTabLimitNotice> notice);
    void removePins(const WorkspaceTab& tab);
    std::vector<WorkspaceTab> unpinnedVisibleTabs() const;

    WorkspaceModelHooks hooks_;
    Notifier<WorkspacePublished> changes_;

    std::vector<Uuid> openRecordingIDs_;
    WorkspaceTab selectedTab_;
    HomeSection homeSection_ = HomeSection::library;
    std::map<HomeSection, int> homeSectionReturns_;
    std::optional<HomeSectionScope> homeSectionScope_;
    int homeSectionScopeSerial_ = 0;
    bool isFileDropTargeted_ = false;
    std::optional<Uuid> selectedRecordingID_;
    std::string searchText_;
    LibrarySort librarySort_;
    bool libraryStarredOnly_ = false;
    std::optional<Uuid> draggedRecordingID_;
    int newPatientRequest_ = 0;
    bool isShowingShortcuts_ = false;
    bool isSidebarVisible_ = true;
    bool isInspectorVisible_ = true;
    bool isImporterPresented_ = false;
    std::unordered_map<Uuid, std::shared_ptr<ViewerSession>> sessions_;
    std::vector<WorkspaceSelectionTab> selectionTabs_;
    std::vector<WorkspaceCompareTab> compareTabs_;
    std::unordered_map<Uuid, std::shared_ptr<ViewerCompareLink>> compareLinks_;
    std::vector<WorkspacePageTab> pageTabs_;
    std::optional<WorkspaceTabLimitNotice> tabLimitNotice_;
    std::optional<std::vector<WorkspaceTab>> movedOrder_;
    std::vector<WorkspaceTab> pinnedTabs_;
    std::unordered_map<WorkspaceTab, int> placesBeforePinning_;
};

}  // namespace nevo::workspace
