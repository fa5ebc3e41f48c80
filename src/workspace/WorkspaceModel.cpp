/*
 * Keeps one window's tabs, their viewer sessions and the home page state consistent while tabs
 * open, close, move and get pinned. Tab records live in one list per kind, and sessions sit in a
 * map keyed by recording, selection tab or comparison side. The order on screen is not stored:
 * visibleTabs() derives it from the records, the pins and the user's moved order, and closing,
 * moving and stepping through tabs all work from that result. Closing captures what it needs
 * first, then drops the record, its state and its pins, and only then picks the next selection.
 * Changes to published state go through publish() after the field is set.
 */
#include "workspace/WorkspaceModel.h"

#include <algorithm>
#include <unordered_set>

namespace nevo::workspace {

namespace {

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    // A linear search, which relies on the element type's equality.
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
const T* findById(const std::vector<T>& list, const Uuid& id) {
    // The pointer returned below points into the vector itself, so it is good only until that list
    // is changed. Callers that go on to erase copy what they need first.
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& r) { return r.id == id; });
    return it == list.end() ? nullptr : &*it;
}

std::optional<std::size_t> indexOf(const std::vector<WorkspaceTab>& list, const WorkspaceTab& tab) {
    const auto it = std::find(list.begin(), list.end(), tab);
    // Absence is a separate answer because 0 is a valid position.
    if (it == list.end()) return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}

// A fresh session with currentTime 0 and the other side's window length and gain.
std::shared_ptr<ViewerSession> startingSide(const ViewerSession* other) {
    auto session = std::make_shared<ViewerSession>();
    session->currentTime = 0;
    // Without another side, the new session keeps its own initial window length and gain.
    if (other) {
        session->windowDuration = other->windowDuration;
        session->gain = other->gain;
    }
    return session;
}

}  // namespace

WorkspaceModel::WorkspaceModel(WorkspaceModelHooks hooks) : hooks_(std::move(hooks)) {}

// The window's hook hears a change before the subscribers do. Both run synchronously inside the
// operation, so a listener sees the model as it stands at that step, which may be halfway through
// a close.
void WorkspaceModel::publish(WorkspacePublished what) const {
    // Calling an empty std::function throws, so each hook is tested before use.
    if (hooks_.onChange) hooks_.onChange(what);
    changes_.notify(what);
}

// ---- stored state ----------------------------------------------------------------------------

#define NEVO_WORKSPACE_SETTER(name, field, type, published) \
    void WorkspaceModel::name(type value) {                 \
        if (field == value) return;                         \
        field = std::move(value);                           \
        publish(WorkspacePublished::published);             \
    }

// Each generated setter ignores a value equal to the current one, so setting the same value twice
// notifies once. The field is assigned before the notice, so listeners read the new value.
NEVO_WORKSPACE_SETTER(setHomeSection, homeSection_, HomeSection, homeSection)
NEVO_WORKSPACE_SETTER(setFileDropTargeted, isFileDropTargeted_, bool, isFileDropTargeted)
NEVO_WORKSPACE_SETTER(setSelectedRecordingID, selectedRecordingID_, std::optional<Uuid>, selectedRecordingID)
NEVO_WORKSPACE_SETTER(setSearchText, searchText_, std::string, searchText)
NEVO_WORKSPACE_SETTER(setLibrarySort, librarySort_, LibrarySort, librarySort)
NEVO_WORKSPACE_SETTER(setLibraryStarredOnly, libraryStarredOnly_, bool, libraryStarredOnly)
NEVO_WORKSPACE_SETTER(setShowingShortcuts, isShowingShortcuts_, bool, isShowingShortcuts)
NEVO_WORKSPACE_SETTER(setSidebarVisible, isSidebarVisible_, bool, isSidebarVisible)
NEVO_WORKSPACE_SETTER(setInspectorVisible, isInspectorVisible_, bool, isInspectorVisible)
NEVO_WORKSPACE_SETTER(setImporterPresented, isImporterPresented_, bool, isImporterPresented)

#undef NEVO_WORKSPACE_SETTER

int WorkspaceModel::homeSectionReturnCount(HomeSection section) const {
    // A lookup with find leaves the map untouched, which this const method needs; a section never
    // returned to counts as 0.
    const auto it = homeSectionReturns_.find(section);
    return it == homeSectionReturns_.end() ? 0 : it->second;
}

// The counter changes on every call, so two requests in a row are two distinct values and both are
// published, unlike a flag that would already be set.
void WorkspaceModel::requestNewPatient() {
    ++newPatientRequest_;
    publish(WorkspacePublished::newPatientRequest);
}

void WorkspaceModel::dismissTabLimitNotice() {
    setTabLimitNotice(std::nullopt);
}

// Does not check that the tab exists. Callers pass Home or a tab they have just added or found;
// selectTab() is the checked way in.
void WorkspaceModel::setSelectedTab(const WorkspaceTab& tab) {
    if (selectedTab_ == tab) return;
    selectedTab_ = tab;
    publish(WorkspacePublished::selectedTab);
}

void WorkspaceModel::setTabLimitNotice(std::optional<WorkspaceTabLimitNotice> notice) {
    if (tabLimitNotice_ == notice) return;
    tabLimitNotice_ = notice;
    publish(WorkspacePublished::tabLimitNotice);
}

// Erases every copy of the tab and publishes only when one was there, so closing an unpinned tab
// sends no pin notice. The remembered place in placesBeforePinning_ is left alone, and unpinTab()
// reads it after this call.
void WorkspaceModel::removePins(const WorkspaceTab& tab) {
    if (std::erase(pinnedTabs_, tab) > 0) publish(WorkspacePublished::pinnedTabs);
}

const WorkspaceSelectionTab* WorkspaceModel::selectionTab(const Uuid& id) const {
    return findById(selectionTabs_, id);
}

const WorkspaceCompareTab* WorkspaceModel::compareTab(const Uuid& id) const {
    return findById(compareTabs_, id);
}

const WorkspacePageTab* WorkspaceModel::pageTab(const Uuid& id) const {
    return findById(pageTabs_, id);
}

// Home has no record and exists at all times; the other kinds exist exactly as long as their list
// holds the id.
bool WorkspaceModel::tabExists(const WorkspaceTab& tab) const {
    switch (tab.kind) {
        case WorkspaceTab::Case::home:
            return true;
        case WorkspaceTab::Case::recording:
            return contains(openRecordingIDs_, tab.id);
        case WorkspaceTab::Case::selection:
            return selectionTab(tab.id) != nullptr;
        case WorkspaceTab::Case::compare:
            return compareTab(tab.id) != nullptr;
        case WorkspaceTab::Case::page:
            return pageTab(tab.id) != nullptr;
    }
    return false;
}

bool WorkspaceModel::isPinned(const WorkspaceTab& tab) const {
    return contains(pinnedTabs_, tab);
}

// ---- opening and selecting -------------------------------------------------------------------

bool WorkspaceModel::checkTabLimit(WorkspaceTabKind kind) {
    // Each kind is counted against its own limit, so a full set of recording tabs does not stop a
    // page or a comparison from opening.
    std::size_t count = 0;
    switch (kind) {
        case WorkspaceTabKind::recording:
            count = openRecordingIDs_.size();
            break;
        case WorkspaceTabKind::temporary:
            count = selectionTabs_.size();
            break;
        case WorkspaceTabKind::comparison:
            count = compareTabs_.size();
            break;
        case WorkspaceTabKind::page:
            count = pageTabs_.size();
            break;
    }
    // The count is taken before the new tab is added: with a limit of 3, two open tabs pass and
    // three are refused.
    if (count < static_cast<std::size_t>(tabLimit(kind))) return true;
    // Every refusal builds a notice with a fresh identifier, even for a kind refused just before.
    const WorkspaceTabLimitNotice notice{Uuid::random(), kind};
    setTabLimitNotice(notice);
    if (hooks_.announce) hooks_.announce(tabLimitAnnouncement(notice));
    return false;
}

bool WorkspaceModel::openRecordingTab(const Uuid& recordingID, std::optional<double> startTime) {
    // The limit applies only to a recording that is not open yet, so an open one can still be
    // selected when the limit is reached. A refusal returns before any list, session or selection
    // has changed.
    if (!contains(openRecordingIDs_, recordingID)) {
        if (!checkTabLimit(WorkspaceTabKind::recording)) return false;
        openRecordingIDs_.push_back(recordingID);
        publish(WorkspacePublished::openRecordingIDs);
    }
    // The time is set before the tab is selected, so a listener woken by the selection finds the
    // viewer already at the start time. session() makes the session if this is its first use.
    if (startTime) session(recordingID)->currentTime = *startTime;
    setSelectedTab(WorkspaceTab::recording(recordingID));
    return true;
}

void WorkspaceModel::selectTab(const WorkspaceTab& tab) {
    if (tabExists(tab)) setSelectedTab(tab);
}

void WorkspaceModel::openPage(const WorkspacePageRequest& request) {
    // Panels close even when the page turns out to be open already or the limit refuses it.
    if (hooks_.closePanels) hooks_.closePanels();
    const auto open = std::find_if(pageTabs_.begin(), pageTabs_.end(),
                                   [&](const WorkspacePageTab& t) { return t.key == request.key; });
    // Pages are unique by key: a second request with the same key selects the existing tab and
    // leaves its stored content and origin as they were.
    if (open != pageTabs_.end()) {
        selectTab(WorkspaceTab::page(open->id));
        return;
    }
    if (!checkTabLimit(WorkspaceTabKind::page)) return;
    // The tab selected at this moment is stored as the page's origin, and closePageTab() returns
    // there. It has to be read before the new page is selected below.
    WorkspacePageTab tab{Uuid::random(), request.kind, request.recordingID, request.anchorRecordingID,
                         selectedTab_,   request.key,  request.content};
    // The id is copied out because the record is moved into the list on the next line.
    const auto id = tab.id;
    pageTabs_.push_back(std::move(tab));
    publish(WorkspacePublished::pageTabs);
    setSelectedTab(WorkspaceTab::page(id));
}

std::shared_ptr<ViewerSession> WorkspaceModel::session(const Uuid& key) {
    // The map's operator[] adds an empty pointer for a missing key, which the next line fills.
    // Asking for a session therefore creates one, even under a key that belongs to no tab;
    // closeComparison() uses find to avoid that.
    auto& slot = sessions_[key];
    if (!slot) slot = std::make_shared<ViewerSession>();
    return slot;
}

// ---- closing ---------------------------------------------------------------------------------

void WorkspaceModel::closeSelectedTab() {
    if (isPinned(selectedTab_)) return;
    // A copy, because the close methods change selectedTab_ while they still use the id passed to
    // them by reference.
    const auto tab = selectedTab_;
    switch (tab.kind) {
        case WorkspaceTab::Case::home:
            return;
        case WorkspaceTab::Case::recording:
            closeRecordingTab(tab.id);
            return;
        case WorkspaceTab::Case::selection:
            closeSelectionTab(tab.id);
            return;
        case WorkspaceTab::Case::compare:
            closeComparison(tab.id);
            return;
        case WorkspaceTab::Case::page:
            closePageTab(tab.id);
            return;
    }
}

// Closes the recording's own tab only. Its selection, comparison and page tabs stay open, and
// naturalTabOrder() then lists them after the open recordings' groups.
void WorkspaceModel::closeRecordingTab(const Uuid& recordingID) {
    if (!contains(openRecordingIDs_, recordingID)) return;
    const auto tab = WorkspaceTab::recording(recordingID);
    // The order is captured while the tab is still in it; afterwards its neighbours could no
    // longer be found.
    const auto before = visibleTabs();
    const bool wasSelected = selectedTab_ == tab;

    std::erase(openRecordingIDs_, recordingID);
    publish(WorkspacePublished::openRecordingIDs);
    // Drops the map's share of the session. Code that still holds the shared pointer keeps the
    // object alive, but reopening the recording makes a new session.
    sessions_.erase(recordingID);
    removePins(tab);
    setTabLimitNotice(std::nullopt);
    // Closing a tab in the background leaves the selection where it is.
    if (!wasSelected) return;

    const auto position = indexOf(before, tab);
    const auto after = visibleTabs();
    const std::unordered_set<WorkspaceTab> remaining(after.begin(), after.end());
    if (position) {
        // The nearest surviving tab to the right in the old order wins. With Home, A, B, C on
        // screen, closing B (position 2) looks at position 3 and selects C.
        for (std::size_t i = *position + 1; i < before.size(); ++i) {
            if (remaining.contains(before[i])) {
                selectTab(before[i]);
                return;
            }
        }
        // Nothing survives to the right, so the search goes left. The test decrements before the
        // body runs, so it starts at the left neighbour and stops after index 0 without the
        // unsigned index wrapping. In Home, A, B, C, closing C selects B. Home is passed over here
        // and remains the fallback below.
        for (std::size_t i = *position; i-- > 0;) {
            if (!before[i].isHome() && remaining.contains(before[i])) {
                selectTab(before[i]);
                return;
            }
        }
    }
    setSelectedTab(WorkspaceTab::home());
}

void WorkspaceModel::closeSelectionTab(const Uuid& tabID) {
    const auto* found = selectionTab(tabID);
    if (!found) return;
    // A copy, because erasing from selectionTabs_ below invalidates the pointer, while the
    // recording's id is still needed afterwards.
    const auto record = *found;
    const auto tab = WorkspaceTab::selection(tabID);
    const auto before = visibleTabs();
    const bool wasSelected = selectedTab_ == tab;

    std::erase_if(selectionTabs_, [&](const WorkspaceSelectionTab& t) { return t.id == tabID; });
    publish(WorkspacePublished::selectionTabs);
    sessions_.erase(tabID);
    removePins(tab);
    setTabLimitNotice(std::nullopt);
    if (!wasSelected) return;

    // The selection goes back to the recording it was taken from if that is open, wherever its tab
    // stands. Only otherwise does the old left neighbour count, and then Home.
    if (contains(openRecordingIDs_, record.recordingID)) {
        selectTab(WorkspaceTab::recording(record.recordingID));
        return;
    }
    const auto position = indexOf(before, tab);
    if (position && *position > 0) {
        const auto left = before[*position - 1];
        if (tabExists(left)) {
            selectTab(left);
            return;
        }
    }
    setSelectedTab(WorkspaceTab::home());
}

void WorkspaceModel::closePageTab(const Uuid& tabID) {
    const auto* found = pageTab(tabID);
    if (!found) return;
    // Copied before releasePageTabState() erases the record that holds it.
    const auto origin = found->origin;
    const auto tab = WorkspaceTab::page(tabID);
    const auto before = visibleTabs();
    const bool wasSelected = selectedTab_ == tab;

    releasePageTabState(tabID);
    if (!wasSelected) return;

    const auto after = visibleTabs();
    // The origin may have been closed since the page was opened, so it is used only if it is still
    // visible. After it come the left neighbour in the old order and then Home.
    if (origin != tab && contains(after, origin)) {
        selectTab(origin);
        return;
    }
    const auto position = indexOf(before, tab);
    if (position && *position > 0 && contains(after, before[*position - 1])) {
        selectTab(before[*position - 1]);
        return;
    }
    setSelectedTab(WorkspaceTab::home());
}

void WorkspaceModel::closeComparison(const Uuid& tabID) {
    const auto* found = compareTab(tabID);
    if (!found) return;
    const auto record = *found;
    const bool wasSelected = selectedTab_ == WorkspaceTab::compare(tabID);
    // The left side's time is read before releaseComparisonState() drops the session. find is used
    // so that a missing session is not created just to be read.
    std::optional<double> leftTime;
    if (const auto it = sessions_.find(record.leftSessionID); it != sessions_.end())
        leftTime = it->second->currentTime;

    std::erase_if(compareTabs_, [&](const WorkspaceCompareTab& t) { return t.id == tabID; });
    publish(WorkspacePublished::compareTabs);
    releaseComparisonState(record);
    if (!wasSelected) return;

    // A left recording that is already open is just selected and keeps its own viewer time; the
    // comparison's time is not carried over.
    if (contains(openRecordingIDs_, record.leftRecordingID)) {
        selectTab(WorkspaceTab::recording(record.leftRecordingID));
    } else if (openRecordingIDs_.size() > 11) {
        // With twelve or more recordings open, the left recording is not reopened and Home is
        // shown instead.
        setSelectedTab(WorkspaceTab::home());
    } else {
        // Closing a comparison can open a tab: the left recording appears at the time its side was
        // showing.
        openRecordingTab(record.leftRecordingID, leftTime);
    }
}

// ---- selection, comparison and cleaned-run tabs ----------------------------------------------

bool WorkspaceModel::selectionTabMatches(const WorkspaceSelectionTab& tab, const Uuid& recordingID,
                                         const std::vector<std::string>& traceIDs) {
    if (tab.recordingID != recordingID) return false;
    // Compared as sets, so order and repeats do not matter: traces a, b match b, a, a. Channel
    // indexes take no part.
    const std::set<std::string> mine(tab.traceIDs.begin(), tab.traceIDs.end());
    const std::set<std::string> theirs(traceIDs.begin(), traceIDs.end());
    return mine == theirs;
}

std::optional<Uuid> WorkspaceModel::openSelectionTab(const Uuid& recordingID,
                                                     const std::vector<std::string>& traceIDs,
                                                     const std::vector<std::int64_t>& channelIndexes,
                                                     const ViewerSession* source) {
    // An empty choice opens nothing and raises no limit notice.
    if (traceIDs.empty()) return std::nullopt;
    // A matching tab is looked for before the limit is checked, so it can be selected again even
    // when no further tab may be added.
    for (const auto& tab : selectionTabs_) {
        if (selectionTabMatches(tab, recordingID, traceIDs)) {
            setSelectedTab(WorkspaceTab::selection(tab.id));
            return tab.id;
        }
    }
    if (!checkTabLimit(WorkspaceTabKind::temporary)) return std::nullopt;
    WorkspaceSelectionTab tab{Uuid::random(), recordingID,  traceIDs,
                              channelIndexes, std::nullopt, std::nullopt};
    auto viewer = std::make_shared<ViewerSession>();
    if (source) viewer->copyViewingState(*source);
    // Set after the viewing state is copied, so the new tab shows exactly the chosen rows whatever
    // the source session was showing.
    viewer->rowFilter =
        ViewerRowFilter{{traceIDs.begin(), traceIDs.end()}, {channelIndexes.begin(), channelIndexes.end()}};
    const auto id = tab.id;
    // The session is stored under the tab's id before the record is published. A listener that
    // calls session() at once gets this filtered one and not a new default.
    sessions_[id] = std::move(viewer);
    selectionTabs_.push_back(std::move(tab));
    publish(WorkspacePublished::selectionTabs);
    setSelectedTab(WorkspaceTab::selection(id));
    return id;
}

std::optional<Uuid> WorkspaceModel::openCleanedRunTab(const Uuid& recordingID, const PreprocessingRun& run,
                                                      const ViewerSession* source) {
    for (const auto& tab : selectionTabs_) {
        // One tab per run: the run's id alone decides, whatever channels the tab shows.
        if (tab.cleanedRunID == run.id) {
            setSelectedTab(WorkspaceTab::selection(tab.id));
            return tab.id;
        }
    }
    // The rows come from the run's input contract; a run without one yields an empty list and is
    // turned away below.
    const auto channels =
        run.inputContract ? run.inputContract->outputChannelIndexes : std::vector<std::int64_t>{};
    // The emptiness test comes first, so a run with no output channels is refused quietly, without
    // the limit notice that checkTabLimit() would set and announce.
    if (channels.empty() || !checkTabLimit(WorkspaceTabKind::temporary)) return std::nullopt;
    std::vector<std::string> traceIDs;
    traceIDs.reserve(channels.size());
    // Trace ids are built from the channel index, so channel 3 becomes channel-3.
    for (const auto channel : channels) traceIDs.push_back("channel-" + std::to_string(channel));

    WorkspaceSelectionTab tab{Uuid::random(), recordingID,
                              traceIDs,       channels,
                              run.id,         std::string(run.icaRemoval ? "ICA cleaned" : "Preprocessed")};
    auto viewer = std::make_shared<ViewerSession>();
    if (source) viewer->copyViewingState(*source);
    viewer->rowFilter =
        ViewerRowFilter{{traceIDs.begin(), traceIDs.end()}, {channels.begin(), channels.end()}};
    // Marks the session as well as the tab record with the run.
    viewer->cleanedRunID = run.id;
    const auto id = tab.id;
    sessions_[id] = std::move(viewer);
    selectionTabs_.push_back(std::move(tab));
    publish(WorkspacePublished::selectionTabs);
    setSelectedTab(WorkspaceTab::selection(id));
    return id;
}

std::optional<Uuid> WorkspaceModel::openComparisonTab(const Uuid& leftRecordingID,
                                                      const Uuid& rightRecordingID,
                                                      const ViewerSession* source) {
    // Comparisons are not matched against open ones: the same pair asked for twice gives two tabs,
    // each with its own sessions.
    if (!checkTabLimit(WorkspaceTabKind::comparison)) return std::nullopt;
    // Besides the tab's own id, each side gets a random session id. The sides' viewers are thus
    // separate from each other and from the recording's own tab, even when both sides show the
    // same recording.
    WorkspaceCompareTab tab{Uuid::random(), leftRecordingID, rightRecordingID, Uuid::random(),
                            Uuid::random()};
    auto left = std::make_shared<ViewerSession>();
    auto right = std::make_shared<ViewerSession>();
    if (source) {
        left->copyViewingState(*source);
        // The same recording on both sides starts with the same view twice. A different recording
        // on the right takes only the window length and gain and starts at time 0. Without a
        // source, both sides keep a session's initial values.
        if (leftRecordingID == rightRecordingID)
            right->copyViewingState(*source);
        else
            right = startingSide(source);
    }
    sessions_[tab.leftSessionID] = std::move(left);
    sessions_[tab.rightSessionID] = std::move(right);
    const auto id = tab.id;
    compareTabs_.push_back(tab);
    publish(WorkspacePublished::compareTabs);
    setSelectedTab(WorkspaceTab::compare(id));
    return id;
}

void WorkspaceModel::replaceComparisonSide(const Uuid& tabID, bool right, const Uuid& recordingID) {
    const auto it = std::find_if(compareTabs_.begin(), compareTabs_.end(),
                                 [&](const WorkspaceCompareTab& t) { return t.id == tabID; });
    if (it == compareTabs_.end()) return;
    // References into the stored record, so the assignments at the end change the tab in place;
    // its id, position and selection are unaffected.
    auto& sideRecording = right ? it->rightRecordingID : it->leftRecordingID;
    auto& sideSession = right ? it->rightSessionID : it->leftSessionID;
    if (sideRecording == recordingID) return;
    const auto& stayingID = right ? it->leftSessionID : it->rightSessionID;
    const auto staying = sessions_.find(stayingID);
    // The new side takes window length and gain from the side that stays, not from the one being
    // replaced, and starts at time 0.
    auto fresh = startingSide(staying == sessions_.end() ? nullptr : staying->second.get());
    sessions_.erase(sideSession);
    // A new session id, not a reused one, shows anything keyed by the old id that the side's
    // viewer is another one. The comparison's link is kept.
    const auto freshID = Uuid::random();
    sessions_[freshID] = std::move(fresh);
    sideRecording = recordingID;
    sideSession = freshID;
    publish(WorkspacePublished::compareTabs);
}

std::shared_ptr<ViewerCompareLink> WorkspaceModel::compareLink(const Uuid& tabID) {
    auto& slot = compareLinks_[tabID];
    if (!slot) slot = std::make_shared<ViewerCompareLink>();
    return slot;
}

// The record is passed in because both callers have already erased it from the list, and its
// session ids are found nowhere else. They must pass a copy, not a reference into compareTabs_.
void WorkspaceModel::releaseComparisonState(const WorkspaceCompareTab& tab) {
    sessions_.erase(tab.leftSessionID);
    sessions_.erase(tab.rightSessionID);
    compareLinks_.erase(tab.id);
    removePins(WorkspaceTab::compare(tab.id));
    setTabLimitNotice(std::nullopt);
}

// ---- order, pinning and moving ---------------------------------------------------------------

std::vector<WorkspaceTab> WorkspaceModel::naturalTabOrder() const {
    std::vector<WorkspaceTab> order{WorkspaceTab::home()};
    // Each open recording is followed by its selection tabs, then comparisons with it on the left,
    // then pages anchored to it. A comparison is not repeated under its right recording.
    for (const auto& recordingID : openRecordingIDs_) {
        order.push_back(WorkspaceTab::recording(recordingID));
        for (const auto& t : selectionTabs_)
            if (t.recordingID == recordingID) order.push_back(WorkspaceTab::selection(t.id));
        for (const auto& t : compareTabs_)
            if (t.leftRecordingID == recordingID) order.push_back(WorkspaceTab::compare(t.id));
        for (const auto& t : pageTabs_)
            if (t.anchorRecordingID == recordingID) order.push_back(WorkspaceTab::page(t.id));
    }
    // Tabs whose recording is not open come last, grouped by kind. Together with the loop above
    // this lists every tab record once. A page without an anchor matches no recording and also
    // lands here.
    const auto isOpen = [&](const Uuid& id) { return contains(openRecordingIDs_, id); };
    for (const auto& t : selectionTabs_)
        if (!isOpen(t.recordingID)) order.push_back(WorkspaceTab::selection(t.id));
    for (const auto& t : compareTabs_)
        if (!isOpen(t.leftRecordingID)) order.push_back(WorkspaceTab::compare(t.id));
    for (const auto& t : pageTabs_)
        if (!t.anchorRecordingID || !isOpen(*t.anchorRecordingID)) order.push_back(WorkspaceTab::page(t.id));
    return order;
}

std::optional<WorkspaceTab> WorkspaceModel::parentRecordingTab(const WorkspaceTab& tab) const {
    std::optional<Uuid> parent;
    switch (tab.kind) {
        case WorkspaceTab::Case::home:
        case WorkspaceTab::Case::recording:
            return std::nullopt;
        case WorkspaceTab::Case::selection:
            if (const auto* t = selectionTab(tab.id)) parent = t->recordingID;
            break;
        case WorkspaceTab::Case::compare:
            if (const auto* t = compareTab(tab.id)) parent = t->leftRecordingID;
            break;
        case WorkspaceTab::Case::page:
            if (const auto* t = pageTab(tab.id)) parent = t->anchorRecordingID;
            break;
    }
    // A parent counts only while its recording tab is open, so a tab left behind by a closed
    // recording has none.
    if (!parent || !contains(openRecordingIDs_, *parent)) return std::nullopt;
    return WorkspaceTab::recording(*parent);
}

std::vector<WorkspaceTab> WorkspaceModel::visibleTabs() const {
    const auto natural = naturalTabOrder();
    // Pins and the moved order may still name closed tabs. Everything below is checked against
    // this set, so stale entries drop out without being cleaned up first.
    const std::unordered_set<WorkspaceTab> existing(natural.begin(), natural.end());

    std::vector<WorkspaceTab> pinned;
    for (const auto& tab : pinnedTabs_)
        if (existing.contains(tab) && !contains(pinned, tab)) pinned.push_back(tab);
    const std::unordered_set<WorkspaceTab> pinnedSet(pinned.begin(), pinned.end());

    // Before the user has moved or unpinned anything, the natural order is the base and the second
    // loop finds nothing left to add.
    const auto& base = movedOrder_ ? *movedOrder_ : natural;
    std::vector<WorkspaceTab> rest;
    std::unordered_set<WorkspaceTab> inRest;
    for (const auto& tab : base) {
        if (tab.isHome() || !existing.contains(tab) || pinnedSet.contains(tab) || inRest.contains(tab))
            continue;
        rest.push_back(tab);
        inRest.insert(tab);
    }
    // Adds the tabs that the moved order does not know, such as those opened since it was stored.
    for (const auto& tab : natural) {
        if (tab.isHome() || pinnedSet.contains(tab) || inRest.contains(tab)) continue;
        const auto parent = parentRecordingTab(tab);
        const auto parentAt = parent ? indexOf(rest, *parent) : std::nullopt;
        if (parentAt) {
            // A new tab goes behind its parent and the siblings directly following it. If the rest
            // is A, S1, B and S2 also belongs to A, the index starts at 1, passes S1 and S2 is
            // inserted at 2, giving A, S1, S2, B.
            auto at = *parentAt + 1;
            while (at < rest.size() && parentRecordingTab(rest[at]) == parent) ++at;
            rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(at), tab);
        } else {
            // Also taken when the parent is pinned, since it is then not in this list.
            rest.push_back(tab);
        }
        inRest.insert(tab);
    }

    std::vector<WorkspaceTab> result{WorkspaceTab::home()};
    result.insert(result.end(), pinned.begin(), pinned.end());
    result.insert(result.end(), rest.begin(), rest.end());
    return result;
}

std::vector<WorkspaceTab> WorkspaceModel::unpinnedVisibleTabs() const {
    std::vector<WorkspaceTab> list;
    for (const auto& tab : visibleTabs())
        if (!tab.isHome() && !isPinned(tab)) list.push_back(tab);
    return list;
}

void WorkspaceModel::pinTab(const WorkspaceTab& tab) {
    if (tab.isHome() || isPinned(tab)) return;
    // Taken before the tab joins the pins, so its place is counted among the unpinned tabs. The
    // same list shows whether the tab exists at all.
    const auto unpinned = unpinnedVisibleTabs();
    const auto place = indexOf(unpinned, tab);
    if (!place) return;  // not visible
    placesBeforePinning_[tab] = static_cast<int>(*place);
    pinnedTabs_.push_back(tab);
    publish(WorkspacePublished::pinnedTabs);
}

void WorkspaceModel::unpinTab(const WorkspaceTab& tab) {
    if (!isPinned(tab)) return;
    // The tab is still pinned here, so the list does not contain it and the insertion below cannot
    // duplicate it.
    auto list = unpinnedVisibleTabs();
    removePins(tab);
    std::ptrdiff_t at = 0;
    if (const auto it = placesBeforePinning_.find(tab); it != placesBeforePinning_.end()) {
        // The remembered place may lie past the end if tabs have closed meanwhile. Pinning B out
        // of A, B, C stores 1, and unpinning puts it back between A and C; if both have closed, 1
        // is clamped to 0. Without a remembered place the tab goes first.
        at = std::clamp<std::ptrdiff_t>(it->second, 0, static_cast<std::ptrdiff_t>(list.size()));
        placesBeforePinning_.erase(it);
    }
    list.insert(list.begin() + at, tab);
    // Stores the whole unpinned order, so from now on visibleTabs() starts from it and not from
    // the natural order.
    movedOrder_ = std::move(list);
    publish(WorkspacePublished::movedOrder);
}

void WorkspaceModel::moveTabTo(const WorkspaceTab& tab, int position) {
    if (tab.isHome()) return;
    auto movable = visibleTabs();
    // visibleTabs() puts Home first in every result, so there is always an element to remove.
    movable.erase(movable.begin());
    if (!contains(movable, tab)) return;
    std::vector<WorkspaceTab> pinned, unpinned;
    for (const auto& t : movable) (isPinned(t) ? pinned : unpinned).push_back(t);

    if (isPinned(tab)) {
        std::erase(pinned, tab);
        // The tab is taken out before clamping, so the size itself is a valid place, meaning the
        // end. A pinned tab cannot leave the pinned group this way.
        const auto at = std::clamp<std::ptrdiff_t>(position, 0, static_cast<std::ptrdiff_t>(pinned.size()));
        pinned.insert(pinned.begin() + at, tab);
        pinnedTabs_ = std::move(pinned);
        publish(WorkspacePublished::pinnedTabs);
    } else {
        // Positions count the pinned tabs too, so their number is subtracted. With P pinned and A,
        // B, C unpinned, moving A to 2 gives 2 - 1 = 1 in the remaining B, C, hence B, A, C, and A
        // stands at 2 overall. Positions inside the pinned group clamp to the first unpinned
        // place.
        const auto offset = static_cast<std::ptrdiff_t>(pinned.size());
        std::erase(unpinned, tab);
        const auto at =
            std::clamp<std::ptrdiff_t>(position - offset, 0, static_cast<std::ptrdiff_t>(unpinned.size()));
        unpinned.insert(unpinned.begin() + at, tab);
        movedOrder_ = std::move(unpinned);
        publish(WorkspacePublished::movedOrder);
    }
}

void WorkspaceModel::moveTabBy(const WorkspaceTab& tab, int offset) {
    auto movable = visibleTabs();
    movable.erase(movable.begin());
    const auto at = indexOf(movable, tab);
    if (!at) return;
    // The current index is counted as moveTabTo() expects, without Home, and that method clamps
    // the sum. A step across the edge of the group leaves the order as it was.
    moveTabTo(tab, static_cast<int>(*at) + offset);
}

bool WorkspaceModel::canMoveTab(const WorkspaceTab& tab, int offset) const {
    const bool pinned = isPinned(tab);
    // Only tabs with the same pin state count, which matches the clamping in moveTabTo(): the last
    // pinned tab cannot move right even with unpinned tabs after it. Home is in no group, so the
    // answer for it is false.
    std::vector<WorkspaceTab> group;
    for (const auto& t : visibleTabs())
        if (!t.isHome() && isPinned(t) == pinned) group.push_back(t);
    const auto at = indexOf(group, tab);
    if (!at) return false;
    // Widened and signed, so that a step left of index 0 gives a negative number and not a huge
    // unsigned one.
    const auto target = static_cast<long long>(*at) + offset;
    return target >= 0 && target < static_cast<long long>(group.size());
}

void WorkspaceModel::selectAdjacentTab(bool forward) {
    const auto tabs = visibleTabs();
    if (tabs.size() < 2) return;
    const auto at = indexOf(tabs, selectedTab_);
    if (!at) return;
    const auto n = tabs.size();
    // Adding n before subtracting 1 keeps the unsigned index from wrapping: with three tabs, going
    // back from 0 gives (0 + 3 - 1) % 3 = 2, the last tab.
    selectTab(tabs[forward ? (*at + 1) % n : (*at + n - 1) % n]);
}

// ---- clean-up and home sections --------------------------------------------------------------

void WorkspaceModel::releasePageTabState(const Uuid& tabID) {
    // Leaves the selection alone; closePageTab() chooses the next tab afterwards.
    if (std::erase_if(pageTabs_, [&](const WorkspacePageTab& t) { return t.id == tabID; }) > 0)
        publish(WorkspacePublished::pageTabs);
    removePins(WorkspaceTab::page(tabID));
    setTabLimitNotice(std::nullopt);
}

void WorkspaceModel::pruneTabs(const std::vector<Recording>& keeping) {
    std::unordered_set<Uuid> kept;
    for (const auto& r : keeping) kept.insert(r.id);

    // The loops run over copies because the close methods erase from the very lists being walked.
    // Recordings go first, so a selection tab closed in the next loop no longer finds its
    // recording open to return to.
    for (const auto id : std::vector<Uuid>(openRecordingIDs_))
        if (!kept.contains(id)) closeRecordingTab(id);
    for (const auto& tab : std::vector<WorkspaceSelectionTab>(selectionTabs_))
        if (!kept.contains(tab.recordingID)) closeSelectionTab(tab.id);
    for (const auto& tab : std::vector<WorkspaceCompareTab>(compareTabs_)) {
        // A comparison needs both its recordings; losing either one closes it.
        if (kept.contains(tab.leftRecordingID) && kept.contains(tab.rightRecordingID)) continue;
        const bool wasSelected = selectedTab_ == WorkspaceTab::compare(tab.id);
        // Removed here and not through closeComparison(), which could reopen the left recording,
        // the very one that may have gone. A selected comparison gives way to Home.
        std::erase_if(compareTabs_, [&](const WorkspaceCompareTab& t) { return t.id == tab.id; });
        publish(WorkspacePublished::compareTabs);
        releaseComparisonState(tab);
        if (wasSelected) setSelectedTab(WorkspaceTab::home());
    }
    std::vector<Uuid> pagesToClose;
    for (const auto& tab : pageTabs_)
        if (tab.recordingID && !kept.contains(*tab.recordingID)) pagesToClose.push_back(tab.id);
    for (const auto& id : pagesToClose) closePageTab(id);
    if (selectedRecordingID_ && !kept.contains(*selectedRecordingID_)) setSelectedRecordingID(std::nullopt);
}

void WorkspaceModel::showHomeSection(HomeSection section) {
    // A plain choice of section drops any scoped page, and does so before the section itself
    // changes.
    if (homeSectionScope_) {
        homeSectionScope_.reset();
        publish(WorkspacePublished::homeSectionScope);
    }
    if (homeSection_ == section) {
        // The section does not change, so its setter would stay silent; the raised counter is what
        // listeners can react to.
        ++homeSectionReturns_[section];
        publish(WorkspacePublished::homeSectionReturns);
    } else {
        setHomeSection(section);
    }
}

void WorkspaceModel::showScopedHomeSection(HomeSection section, std::string page, const Uuid& recordingID) {
    // Must come first, since it clears the scope; called after the assignment, it would wipe out
    // the request just made.
    showHomeSection(section);
    // The serial is raised before use, so the first request carries 1, and a repeat for the same
    // page and recording still differs from the one before.
    homeSectionScope_ = HomeSectionScope{section, std::move(page), recordingID, ++homeSectionScopeSerial_};
    publish(WorkspacePublished::homeSectionScope);
}

}  // namespace nevo::workspace
