/*
 * Offers the window's core model to QML: keys and ids come in as strings, are parsed and handed to
 * the core, and what the core publishes goes out as Qt signals through `changed`. Changes of the
 * library arrive on a second path, which prunes tabs when the list of recordings differs and
 * serves requests to present a recording. The object also makes the view-models of the window's
 * parts from the context it was given, answering null where a needed part is absent. The list of
 * page tabs is kept here as well and holds just ids, so its values are read from the core on
 * demand.
 */
#include "workspace/ui/WorkspaceWindowModel.h"

#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "exportpanels/ExportService.h"
#include "kit/ui/ListRowSync.h"
#include "library/ui/CSVImportPanelModel.h"
#include "library/ui/IntakeController.h"
#include "library/ui/LibraryPageController.h"
#include "library/ui/NameRecordingPanelModel.h"
#include "library/ui/RecordingColumnController.h"
#include "workspace/WorkspaceTabFaces.h"
#include "workspace/ui/WorkspaceCommandRouter.h"
#include "workspace/ui/WorkspaceSidebarModel.h"
#include "workspace/ui/WorkspaceTabBarModel.h"
#include "kit/ui/QtConversions.h"

using nevo::Uuid;
using nevo::workspace::WorkspacePublished;
using nevo::workspace::WorkspaceTab;

namespace {

using nevo::qt::idText;
using nevo::qt::text;
using nevo::qt::uuid;

// Same words as the tab bar's `kind` role, but a value outside the enumerators gives an empty
// string here, not "home".
QString kindName(WorkspaceTab::Case kind) {
    switch (kind) {
        case WorkspaceTab::Case::home:
            return QStringLiteral("home");
        case WorkspaceTab::Case::recording:
            return QStringLiteral("recording");
        case WorkspaceTab::Case::selection:
            return QStringLiteral("selection");
        case WorkspaceTab::Case::compare:
            return QStringLiteral("compare");
        case WorkspaceTab::Case::page:
            return QStringLiteral("page");
    }
    return {};
}

// "module" does not tell which analysis the page shows; `ModuleRole` carries that.
QString pageKindName(nevo::workspace::WorkspacePageKind::Case kind) {
    using Case = nevo::workspace::WorkspacePageKind::Case;
    switch (kind) {
        case Case::module:
            return QStringLiteral("module");
        case Case::researchHandoff:
            return QStringLiteral("researchHandoff");
        case Case::batchHandoff:
            return QStringLiteral("batchHandoff");
        case Case::preprocess:
            return QStringLiteral("preprocess");
    }
    return {};
}

// The note's wait on the GUI thread's event loop.
class QtOneShotTimer final : public nevo::workspace::WorkspaceOneShotTimer {
public:
    QtOneShotTimer() {
        timer_.setSingleShot(true);
        // The connection has no context object and captures `this`. It lasts as long as `timer_`,
        // which is a member, so it cannot fire for a destroyed object.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The callback is moved out before it runs so that it may call `start` itself;
            // otherwise the new callback would be written over the function that is still running.
            auto fire = std::move(fire_);
            if (fire) fire();
        });
    }
    // Starting again while waiting replaces the callback and restarts the delay, so the earlier
    // callback does not run.
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
        fire_ = std::move(fire);
        timer_.start(delay);
    }
    void stop() override {
        timer_.stop();
        // Dropping the callback also releases whatever it captured.
        fire_ = nullptr;
    }

private:
    QTimer timer_;
    std::function<void()> fire_;
};

// Stands in when the context brings no library, so that `context_.library` can be used throughout
// the window model without a null check. Both lists stay empty.
class EmptyLibrary final : public nevo::workspace::WorkspaceLibrary {
public:
    const std::vector<nevo::Recording>& recordings() const override { return recordings_; }
    const std::vector<nevo::store::LibraryPatient>& patients() const override { return patients_; }

private:
    std::vector<nevo::Recording> recordings_;
    std::vector<nevo::store::LibraryPatient> patients_;
};

// Used in the constructor's initializer list, so the library is in place before the core or the
// constructor's body can ask for it.
WorkspaceWindowContext withLibrary(WorkspaceWindowContext context) {
    if (!context.library) context.library = std::make_shared<EmptyLibrary>();
    return context;
}

}  // namespace

// ---- page tabs -------------------------------------------------------------------------------

WorkspacePageTabListModel::WorkspacePageTabListModel(WorkspaceWindowModel& window)
    : QAbstractListModel(&window), window_(window) {
    // Reads the window's core, so the window must have built that before it makes this list.
    refresh();
}

int WorkspacePageTabListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QHash<int, QByteArray> WorkspacePageTabListModel::roleNames() const {
    return {{TabKeyRole, "tabKey"},
            {TabIdRole, "tabId"},
            {PageKeyRole, "pageKey"},
            {KindRole, "kind"},
            {ModuleRole, "module"},
            {ShortTitleRole, "shortTitle"},
            {TitleRole, "title"},
            {SystemImageRole, "systemImage"},
            {IdentifierKeyRole, "identifierKey"},
            {IdentifierRole, "identifier"},
            {RecordingIdRole, "recordingId"},
            {AnchorRecordingIdRole, "anchorRecordingId"},
            {RecordingNameRole, "recordingName"},
            {IsShownRole, "isShown"}};
}

// A row is no more than a page tab's id; the values are looked up in the core on each read. A
// changed title therefore needs a notice to the views, not an edit of the rows.
QVariant WorkspacePageTabListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const auto* page = window_.core().pageTab(rows_[static_cast<std::size_t>(index.row())]);
    // The core drops a tab before `refresh` takes its row out, and a view may ask in between; it
    // gets an empty value.
    if (!page) return {};
    using Case = nevo::workspace::WorkspacePageKind::Case;
    switch (role) {
        case TabKeyRole:
            return text(WorkspaceTab::page(page->id).key());
        case TabIdRole:
            return idText(page->id);
        case PageKeyRole:
            return text(page->key);
        case KindRole:
            return pageKindName(page->kind.kind);
        case ModuleRole:
            // Other kinds of page have no module to name, so the answer is an empty string.
            return page->kind.kind == Case::module ? text(toRaw(page->kind.module)) : QString();
        case ShortTitleRole:
            return text(page->kind.shortTitle());
        case TitleRole:
            return text(page->kind.title());
        case SystemImageRole:
            return text(page->kind.systemImage());
        case IdentifierKeyRole:
            return text(page->kind.identifierKey());
        case IdentifierRole:
            return QStringLiteral("WorkspacePageTab-") + text(page->kind.identifierKey());
        case RecordingIdRole:
            return idText(page->recordingID);
        case AnchorRecordingIdRole:
            return idText(page->anchorRecordingID);
        case RecordingNameRole:
            // Looked up in the library on each read, so a rename shows although the page's record
            // is unchanged. A page without a recording, or whose recording has left the library,
            // has an empty name.
            if (page->recordingID) {
                for (const auto& r : window_.recordings())
                    if (r.id == *page->recordingID) return text(r.displayName);
            }
            return QString();
        case IsShownRole:
            // Depends on the selection, not on the page, which is why `changed` refreshes this
            // list when the selected tab changes.
            return window_.core().selectedTab() == WorkspaceTab::page(page->id);
        default:
            return {};
    }
}

// The size is noted before the sync edits `rows_`, because the count signal at the end compares
// against it.
void WorkspacePageTabListModel::refresh() {
    const auto before = rows_.size();
    std::vector<Uuid> target;
    for (const auto& page : window_.core().pageTabs()) target.push_back(page.id);
    list_rows::ModelNotices<WorkspacePageTabListModel> notices(*this);
    list_rows::sync(notices, rows_, target, [](const Uuid& id) { return id; });
    // The sync compares ids and so cannot notice a new recording name or a different shown page.
    // Reporting the whole range as changed makes the views read those again. An empty list has no
    // valid first index to report.
    if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
    // Swapping one page for another leaves the count as it was, and then no count signal is sent.
    if (rows_.size() != before) emit countChanged();
}

// ---- the window model ------------------------------------------------------------------------

namespace {

// Lets the constructor that takes just a library delegate to the one that takes a context. The
// other parts stay empty, so the make functions that need them answer null.
WorkspaceWindowContext libraryOnly(std::shared_ptr<nevo::workspace::WorkspaceLibrary> library) {
    WorkspaceWindowContext context;
    context.library = std::move(library);
    return context;
}

}  // namespace

WorkspaceWindowModel::WorkspaceWindowModel(std::shared_ptr<nevo::workspace::WorkspaceLibrary> library,
                                           std::unique_ptr<nevo::workspace::WorkspaceOneShotTimer> timer,
                                           QObject* parent)
    : WorkspaceWindowModel(libraryOnly(std::move(library)), std::move(timer), parent) {}

WorkspaceWindowModel::WorkspaceWindowModel(WorkspaceWindowContext context,
                                           std::unique_ptr<nevo::workspace::WorkspaceOneShotTimer> timer,
                                           QObject* parent)
    : QObject(parent),
      context_(withLibrary(std::move(context))),
      model_({[this](WorkspacePublished what) { changed(what); },
              [this](const std::string& sentence) {
                  lastAnnouncement_ = text(sentence);
                  emit announced(lastAnnouncement_);
              },
              [this] { emit closePanelsPosted(); }}) {
    // The order from here on matters. The note timer and the page list both use the core, which
    // the initializer list has already built. The core's callbacks are in place from that moment
    // too, so `changed` tests both members before using them.
    if (!timer) timer = std::make_unique<QtOneShotTimer>();
    noteTimer_ = std::make_unique<nevo::workspace::WorkspaceTabLimitNoteTimer>(model_, std::move(timer));
    // Owned through its QObject parent, which is this window, so there is no delete for it here.
    pageTabs_ = new WorkspacePageTabListModel(*this);
    // The ids are noted before subscribing, so the first library change is compared with the
    // recordings present at construction.
    for (const auto& r : context_.library->recordings()) libraryIds_.push_back(r.id);
    librarySubscription_ = context_.library->subscribe(
        [this](nevo::workspace::WorkspaceLibraryChange what) { libraryPublished(what); });
}

WorkspaceWindowModel::~WorkspaceWindowModel() = default;

// Null for a key that does not parse, for a tab of another kind and for a page that is no longer
// open. The record belongs to the core, so the pointer should be used at once and not stored.
const nevo::workspace::WorkspacePageTab* WorkspaceWindowModel::pageTab(const QString& tabKey) const {
    const auto tab = WorkspaceTab::fromKey(tabKey.toStdString());
    if (!tab || tab->kind != WorkspaceTab::Case::page) return nullptr;
    return model_.pageTab(tab->id);
}

const std::vector<nevo::Recording>& WorkspaceWindowModel::recordings() const {
    return context_.library->recordings();
}

void WorkspaceWindowModel::libraryPublished(nevo::workspace::WorkspaceLibraryChange what) {
    using Change = nevo::workspace::WorkspaceLibraryChange;
    switch (what) {
        case Change::recordings:
            libraryChanged();
            break;
        case Change::recordingToPresent:
            presentRequestedRecording();
            break;
        case Change::recovery:
            emit libraryRecoveryChanged();
            break;
        case Change::controlStyle:
            emit controlStyleChanged();
            break;
    }
}

// The application asks to present a recording ("Save & Open" of an import, the sample
// recording): it is highlighted in the library and opened in its tab. When the tab limit refuses
// the tab, Home shows the recording highlighted and the limit note says why.
void WorkspaceWindowModel::setPresentsRecordings(bool presents) {
    // Setting the same value again does nothing. Switching on looks for a request straight away,
    // because one that arrived while this was off has been left with the library.
    if (presents == presentsRecordings_) return;
    presentsRecordings_ = presents;
    if (presents) presentRequestedRecording();
}

void WorkspaceWindowModel::presentRequestedRecording() {
    // Returns without clearing the request, so it is still there when presenting is switched on.
    if (!presentsRecordings_) return;
    const auto id = context_.library->recordingToPresent();
    if (!id) return;
    // The highlight and the section are set before the tab is tried, so Home already shows the
    // right thing if the tab is refused and the fallback goes there.
    model_.setSelectedRecordingID(*id);
    model_.setHomeSection(nevo::workspace::HomeSection::library);
    if (!model_.openRecordingTab(*id)) model_.selectTab(WorkspaceTab::home());
    // Cleared once the request has been served, so that it is not served again. Should clearing
    // publish another change, the next run finds no id and returns.
    context_.library->clearRecordingToPresent();
}

// ---- view-models -----------------------------------------------------------------------------

template <class T>
T* WorkspaceWindowModel::adopt(T* made) {
    // Kept by C++ (the engine never collects it) and gone with the window at the latest.
    QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    // Covers a view-model whose owner has not deleted it by the time the window goes. `made` is
    // also the connection's context, so Qt drops the connection if the object dies first, and it
    // is not deleted twice.
    connect(this, &QObject::destroyed, made, [made] { delete made; });
    return made;
}

// Needs nothing from the context beyond the window itself, so unlike the page makers further down
// it does not answer null; the same goes for the sidebar and the tab bar.
WorkspaceCommandRouter* WorkspaceWindowModel::makeCommandRouter(QObject* owner) {
    return adopt(new WorkspaceCommandRouter(*this, owner));
}

WorkspaceSidebarModel* WorkspaceWindowModel::makeSidebar(QObject* owner) {
    return adopt(new WorkspaceSidebarModel(*this, owner));
}

WorkspaceTabBarModel* WorkspaceWindowModel::makeTabBar(QObject* owner) {
    return adopt(new WorkspaceTabBarModel(*this, owner));
}

LibraryPageController* WorkspaceWindowModel::makeLibraryPage(QObject* owner) {
    // Without its part of the context the page cannot work, so the caller gets null and has to
    // test for it.
    if (!context_.libraryPages) return nullptr;
    return adopt(new LibraryPageController(context_.libraryPages, model_, owner));
}

RecordingColumnController* WorkspaceWindowModel::makeRecordingColumn(QObject* owner) {
    if (!context_.libraryPages) return nullptr;
    // The library part is the one requirement. The strip source and the executor are handed on as
    // they are, even when empty.
    return adopt(new RecordingColumnController(
        context_.libraryPages, ActivityStripFeed{context_.activityStrips, context_.executor}, model_, owner));
}

IntakeController* WorkspaceWindowModel::makeIntake(QObject* owner) {
    if (!context_.intake) return nullptr;
    return adopt(new IntakeController(context_.intake, model_, owner));
}

NameRecordingPanelModel* WorkspaceWindowModel::makeNamingPanel(QObject* owner) {
    if (!context_.intake) return nullptr;
    return adopt(new NameRecordingPanelModel(context_.intake, owner));
}

CSVImportPanelModel* WorkspaceWindowModel::makeCSVImportPanel(QObject* owner) {
    if (!context_.intake) return nullptr;
    return adopt(new CSVImportPanelModel(context_.intake, owner));
}

// The callback is given to a page, which may call it after the window is gone. The `QPointer`
// turns null when the window is destroyed, and the call then does nothing; a captured plain `this`
// would point at freed memory.
PreparePageMaker::CleanedRunOpener WorkspaceWindowModel::cleanedRunOpener() {
    return [self = QPointer<WorkspaceWindowModel>(this)](const nevo::Uuid& recording,
                                                         const nevo::PreprocessingRun& run) {
        if (self) self->model_.openCleanedRunTab(recording, run);
    };
}

// Guarded like `cleanedRunOpener`, and used for analysis, inspector and prepare pages alike.
AnalysisPageMaker::PageOpener WorkspaceWindowModel::pageOpener() {
    return
        [self = QPointer<WorkspaceWindowModel>(this)](const nevo::workspace::WorkspacePageRequest& request) {
            if (self) self->openPage(request);
        };
}

// Follows the key to the page's record and from there to its module inputs. Null comes back for a
// key that does not parse, a tab that is not a page, a page that has closed, a page of another
// kind and a window without a page maker.
QObject* WorkspaceWindowModel::makeAnalysisPage(QObject* owner, const QString& tabKey) {
    const auto tab = WorkspaceTab::fromKey(tabKey.toStdString());
    if (!tab || tab->kind != WorkspaceTab::Case::page) return nullptr;
    const auto* page = model_.pageTab(tab->id);
    if (!page) return nullptr;
    // The content is a variant, so this is null for a page that holds other inputs, such as a
    // prepare page.
    const auto* inputs = std::get_if<nevo::workspace::ModulePageInputs>(&page->content);
    if (!inputs) return nullptr;
    if (!context_.analysisPages) return nullptr;
    // Open Viewer from a page tab opens (or selects) the recording's tab at that time.
    auto openRecording = [self = QPointer<WorkspaceWindowModel>(this)](const nevo::Uuid& id, double seconds) {
        if (self) self->model_.openRecordingTab(id, seconds);
    };
    QObject* made =
        context_.analysisPages->makePage(inputs->module, inputs->context, owner, pageOpener(), openRecording);
    // `adopt` connects to the object at once, so a null from the maker has to stop here.
    return made ? adopt(made) : nullptr;
}

// Takes the module by name and works on a viewer, with no page tab involved. An unknown name gives
// null, as does a missing viewer or page maker.
QObject* WorkspaceWindowModel::makeInspectorAnalysisPage(QObject* owner, QObject* viewer,
                                                         const QString& module) {
    const auto kind = nevo::parseResearchAnalysisKind(module.toStdString());
    if (!viewer || !kind || !context_.analysisPages) return nullptr;
    QObject* made = context_.analysisPages->makeInspectorPage(*kind, viewer, owner, pageOpener());
    return made ? adopt(made) : nullptr;
}

// The counterpart of `makeAnalysisPage` for preprocess inputs. A page's content holds one kind of
// inputs, so for a given tab at most one of the two makes a page.
QObject* WorkspaceWindowModel::makePreparePage(QObject* owner, const QString& tabKey) {
    const auto tab = WorkspaceTab::fromKey(tabKey.toStdString());
    if (!tab || tab->kind != WorkspaceTab::Case::page) return nullptr;
    const auto* page = model_.pageTab(tab->id);
    if (!page) return nullptr;
    const auto* inputs = std::get_if<nevo::workspace::PreprocessPageInputs>(&page->content);
    if (!inputs || !context_.preparePages) return nullptr;
    QObject* made =
        context_.preparePages->makePage(inputs->recordingID, owner, pageOpener(), cleanedRunOpener());
    return made ? adopt(made) : nullptr;
}

// Makes the same page as `makePreparePage` from a recording id alone, for use without a page tab.
QObject* WorkspaceWindowModel::makeRecordingPreparePage(QObject* owner, const QUuid& recordingId) {
    const auto id = uuid(recordingId);
    if (!id || !context_.preparePages) return nullptr;
    QObject* made = context_.preparePages->makePage(*id, owner, pageOpener(), cleanedRunOpener());
    return made ? adopt(made) : nullptr;
}

// True when the name is a known module, the window has a page maker and that maker has a page for
// the module, so QML can ask without building one.
bool WorkspaceWindowModel::hasAnalysisPage(const QString& module) const {
    const auto kind = nevo::parseResearchAnalysisKind(module.toStdString());
    return kind && context_.analysisPages && context_.analysisPages->hasPage(*kind);
}

// The single way out for what the core publishes. The switch has no default, so a compiler that
// warns about unhandled enumerators shows where a new property still lacks its signal.
void WorkspaceWindowModel::changed(WorkspacePublished what) {
    switch (what) {
        case WorkspacePublished::openRecordingIDs:
        case WorkspacePublished::selectionTabs:
        case WorkspacePublished::compareTabs:
        case WorkspacePublished::pageTabs:
        case WorkspacePublished::movedOrder:
        case WorkspacePublished::pinnedTabs:
            // The other publications in this group do not alter the list of pages. The refresh
            // comes before the signal so that slots on `tabsChanged` find the rows up to date.
            if (pageTabs_ && what == WorkspacePublished::pageTabs) pageTabs_->refresh();
            emit tabsChanged();
            break;
        case WorkspacePublished::selectedTab:
            // The ids are the same, but which page is shown has changed, and the refresh reports
            // that to the views.
            if (pageTabs_) pageTabs_->refresh();
            emit selectedTabChanged();
            break;
        case WorkspacePublished::homeSection:
            emit homeSectionChanged();
            break;
        case WorkspacePublished::homeSectionReturns:
            emit homeSectionReturnsChanged();
            break;
        case WorkspacePublished::homeSectionScope:
            emit homeSectionScopeChanged();
            break;
        case WorkspacePublished::isFileDropTargeted:
            emit isFileDropTargetedChanged();
            break;
        case WorkspacePublished::selectedRecordingID:
            emit selectedRecordingIdChanged();
            break;
        case WorkspacePublished::searchText:
            emit searchTextChanged();
            break;
        case WorkspacePublished::librarySort:
            emit librarySortChanged();
            break;
        case WorkspacePublished::libraryStarredOnly:
            emit libraryStarredOnlyChanged();
            break;
        case WorkspacePublished::newPatientRequest:
            emit newPatientRequestChanged();
            break;
        case WorkspacePublished::isShowingShortcuts:
            emit isShowingShortcutsChanged();
            break;
        case WorkspacePublished::isSidebarVisible:
            emit isSidebarVisibleChanged();
            break;
        case WorkspacePublished::isInspectorVisible:
            emit isInspectorVisibleChanged();
            break;
        case WorkspacePublished::isImporterPresented:
            emit isImporterPresentedChanged();
            break;
        case WorkspacePublished::tabLimitNotice:
            // The timer is told of a new or cleared notice before QML is.
            if (noteTimer_) noteTimer_->noticeChanged();
            emit tabLimitNoticeChanged();
            break;
    }
}

// The parse shared by the tab operations below. It is empty for a key that cannot be read, which
// those operations take as a request to do nothing.
std::optional<WorkspaceTab> WorkspaceWindowModel::tab(const QString& key) const {
    return WorkspaceTab::fromKey(key.toStdString());
}

QString WorkspaceWindowModel::selectedTabKey() const {
    return text(model_.selectedTab().key());
}

QString WorkspaceWindowModel::selectedTabKind() const {
    return kindName(model_.selectedTab().kind);
}

// Counts the core's visible tabs, including tabs that get no row in the tab bar. This is the range
// `selectTabAt` accepts, so it can differ from the tab bar's `count`.
int WorkspaceWindowModel::tabCount() const {
    return static_cast<int>(model_.visibleTabs().size());
}

int WorkspaceWindowModel::openRecordingCount() const {
    return static_cast<int>(model_.openRecordingIDs().size());
}

QStringList WorkspaceWindowModel::openRecordingIds() const {
    QStringList ids;
    for (const auto& id : model_.openRecordingIDs()) ids << idText(id);
    return ids;
}

QString WorkspaceWindowModel::homeSection() const {
    return text(toRaw(model_.homeSection()));
}

// A name that is no section leaves the current one in place.
void WorkspaceWindowModel::setHomeSection(const QString& raw) {
    if (const auto section = nevo::workspace::homeSectionFromRaw(raw.toStdString()))
        model_.setHomeSection(*section);
}

// An empty map stands for no scope. The recording id is put in upper case here, so text compared
// with it in QML has to use upper case too.
QVariantMap WorkspaceWindowModel::homeSectionScope() const {
    const auto& scope = model_.homeSectionScope();
    if (!scope) return {};
    return {{"section", text(toRaw(scope->section))},
            {"page", text(scope->page)},
            {"recordingId", text(scope->recordingID.text()).toUpper()},
            {"serial", scope->serial}};
}

QVariantMap WorkspaceWindowModel::homeSectionReturns() const {
    QVariantMap map;
    for (const auto& [section, count] : model_.homeSectionReturns()) map.insert(text(toRaw(section)), count);
    return map;
}

QString WorkspaceWindowModel::selectedRecordingId() const {
    return idText(model_.selectedRecordingID());
}

// An id that does not parse is handed on as an empty optional instead of being ignored, which is
// how QML clears the selection.
void WorkspaceWindowModel::setSelectedRecordingId(const QString& id) {
    model_.setSelectedRecordingID(uuid(id));
}

QString WorkspaceWindowModel::searchText() const {
    return text(model_.searchText());
}

// The parameter hides the conversion function `text` inside this method.
void WorkspaceWindowModel::setSearchText(const QString& text) {
    model_.setSearchText(text.toStdString());
}

QString WorkspaceWindowModel::librarySortColumn() const {
    return text(toRaw(model_.librarySort().column));
}

// Works on a copy of the sort so that the direction is kept. A name that is no column makes
// `fromRaw` answer false, and the core is left alone.
void WorkspaceWindowModel::setLibrarySortColumn(const QString& raw) {
    auto sort = model_.librarySort();
    if (fromRaw(raw.toStdString(), sort.column)) model_.setLibrarySort(sort);
}

// The reverse of the column setter: the column is kept and the direction replaced, in one call to
// the core.
void WorkspaceWindowModel::setLibrarySortAscending(bool value) {
    auto sort = model_.librarySort();
    sort.ascending = value;
    model_.setLibrarySort(sort);
}

QString WorkspaceWindowModel::draggedRecordingId() const {
    return idText(model_.draggedRecordingID());
}

// As with the selected recording, an id that does not parse clears the value.
void WorkspaceWindowModel::setDraggedRecordingId(const QString& id) {
    model_.setDraggedRecordingID(uuid(id));
}

// An empty string means there is no notice at present; `tabLimitMessage` follows the same rule.
QString WorkspaceWindowModel::tabLimitNoticeId() const {
    return model_.tabLimitNotice() ? idText(model_.tabLimitNotice()->id) : QString();
}

QString WorkspaceWindowModel::tabLimitMessage() const {
    return model_.tabLimitNotice() ? text(nevo::workspace::tabLimitMessage(*model_.tabLimitNotice()))
                                   : QString();
}

// ---- operations ------------------------------------------------------------------------------

bool WorkspaceWindowModel::openRecordingTab(const QString& recordingId, const QVariant& startTime) {
    const auto id = uuid(recordingId);
    if (!id) return false;
    std::optional<double> start;
    // A start time left out in QML arrives as an invalid or null variant; both mean that no time
    // was asked for.
    if (startTime.isValid() && !startTime.isNull()) {
        bool ok = false;
        const double seconds = startTime.toDouble(&ok);
        // A value that is no number, or is infinite or NaN, is dropped, and the tab still opens,
        // just without a start time.
        if (ok && std::isfinite(seconds)) start = seconds;
    }
    return model_.openRecordingTab(*id, start);
}

void WorkspaceWindowModel::selectTab(const QString& tabKey) {
    if (const auto t = tab(tabKey)) model_.selectTab(*t);
}

// Counts from 0 in the visible order. With three tabs, 0 to 2 select one, while 3 and -1 do
// nothing.
void WorkspaceWindowModel::selectTabAt(int index) {
    const auto tabs = model_.visibleTabs();
    if (index >= 0 && index < static_cast<int>(tabs.size()))
        model_.selectTab(tabs[static_cast<std::size_t>(index)]);
}

void WorkspaceWindowModel::selectAdjacentTab(bool forward) {
    model_.selectAdjacentTab(forward);
}

void WorkspaceWindowModel::openPage(const nevo::workspace::WorkspacePageRequest& request) {
    model_.openPage(request);
}

std::shared_ptr<nevo::exportpanels::ExportService> WorkspaceWindowModel::exportService() {
    // The window's context normally brings its service; a context made without one (tests) gets
    // one here, made once, so every panel of the window still shares it.
    if (!context_.exports && context_.executor)
        context_.exports = nevo::exportpanels::ExportService::make(context_.executor);
    // Still null when the context has neither a service nor an executor to make one with.
    return context_.exports;
}

void WorkspaceWindowModel::openBatchHandoffPage() {
    model_.openPage(nevo::workspace::WorkspacePageRequest::batchHandoff());
}

namespace {

// The pointer leads into the vector passed in, which belongs to the library, so callers build
// their request from it at once. Null covers both an id that does not parse and a recording that
// is not in the list.
const nevo::Recording* findRecording(const std::vector<nevo::Recording>& recordings, const QString& id) {
    const auto parsed = uuid(id);
    if (!parsed) return nullptr;
    const auto it = std::find_if(recordings.begin(), recordings.end(),
                                 [&](const nevo::Recording& r) { return r.id == *parsed; });
    return it == recordings.end() ? nullptr : &*it;
}

}  // namespace

// A recording that is not in the library opens nothing, while an anchor that does not parse just
// leaves the page without one.
void WorkspaceWindowModel::openPreprocessPage(const QString& recordingId, const QString& anchorRecordingId) {
    if (const auto* recording = findRecording(recordings(), recordingId))
        model_.openPage(
            nevo::workspace::WorkspacePageRequest::preprocess(*recording, uuid(anchorRecordingId)));
}

// The first two empty arguments are the range and the source run, which `openPageKey` fills in
// from a frozen key.
void WorkspaceWindowModel::openResearchHandoffPage(const QString& recordingId,
                                                   const QString& anchorRecordingId) {
    if (const auto* recording = findRecording(recordings(), recordingId))
        model_.openPage(nevo::workspace::WorkspacePageRequest::researchHandoff(
            *recording, std::nullopt, std::nullopt, std::nullopt, uuid(anchorRecordingId)));
}

// Tries three forms in turn: the word "batch", a frozen hand-off key, and a kind and a recording
// id joined by a bar. True means the core was asked to open the page; false means that the form is
// unknown or the recording is not in the library.
bool WorkspaceWindowModel::openPageKey(const QString& key) {
    if (key == QStringLiteral("batch")) {
        openBatchHandoffPage();
        return true;
    }
    // A key that parses as frozen is settled in this block: if its recording is gone the answer is
    // false, and the plain form below is not tried.
    if (const auto frozen = nevo::workspace::parseFrozenHandoffKey(key.toStdString())) {
        // The key holds no recording copy: the library's record stands in for it.
        const auto* recording = findRecording(recordings(), text(frozen->recordingID.text()));
        if (!recording) return false;
        model_.openPage(nevo::workspace::WorkspacePageRequest::researchHandoff(
            *recording, frozen->range, frozen->sourceRunID, std::nullopt));
        return true;
    }
    // "preprocess|<id>" splits into two parts and goes on. A key with no bar gives one part, a key
    // with two bars gives three, and both are refused.
    const QStringList parts = key.split(QLatin1Char('|'));
    if (parts.size() != 2) return false;
    const auto* recording = findRecording(recordings(), parts[1]);
    if (!recording) return false;
    if (parts[0] == QStringLiteral("preprocess"))
        model_.openPage(nevo::workspace::WorkspacePageRequest::preprocess(*recording));
    else if (parts[0] == QStringLiteral("handoff"))
        model_.openPage(nevo::workspace::WorkspacePageRequest::researchHandoff(*recording));
    else
        return false;
    return true;
}

QString WorkspaceWindowModel::openSelectionTab(const QString& recordingId, const QStringList& traceIds,
                                               const QVariantList& channelIndexes,
                                               const QString& sourceSessionKey) {
    const auto id = uuid(recordingId);
    if (!id) return {};
    std::vector<std::string> traces;
    for (const auto& t : traceIds) traces.push_back(t.toStdString());
    std::vector<std::int64_t> channels;
    // `toLongLong` gives 0 for a value that does not convert, which would be read as index 0, so
    // callers must pass numbers.
    for (const auto& c : channelIndexes) channels.push_back(c.toLongLong());
    // The source session is optional: a key that does not parse leaves this null. When set, it
    // keeps the session alive during the call, which takes a plain pointer.
    std::shared_ptr<nevo::ViewerSession> source;
    if (const auto key = uuid(sourceSessionKey)) source = model_.session(*key);
    const auto opened = model_.openSelectionTab(*id, traces, channels, source.get());
    return idText(opened);
}

QString WorkspaceWindowModel::openComparisonTab(const QString& leftRecordingId,
                                                const QString& rightRecordingId,
                                                const QString& sourceSessionKey) {
    const auto left = uuid(leftRecordingId), right = uuid(rightRecordingId);
    // Both sides must parse. The same recording on both sides is not turned away here.
    if (!left || !right) return {};
    std::shared_ptr<nevo::ViewerSession> source;
    if (const auto key = uuid(sourceSessionKey)) source = model_.session(*key);
    const auto opened = model_.openComparisonTab(*left, *right, source.get());
    return idText(opened);
}

// Takes the bare id that `openComparisonTab` answers, not a tab key of the kind `selectTab` takes.
void WorkspaceWindowModel::replaceComparisonSide(const QString& comparisonId, bool right,
                                                 const QString& recordingId) {
    const auto tabId = uuid(comparisonId), recording = uuid(recordingId);
    if (tabId && recording) model_.replaceComparisonSide(*tabId, right, *recording);
}

void WorkspaceWindowModel::closeSelectedTab() {
    model_.closeSelectedTab();
}

// Picks the core's close call by the kind in the key, as the tab bar's `close` does. Home stays
// open.
void WorkspaceWindowModel::closeTab(const QString& tabKey) {
    const auto t = tab(tabKey);
    if (!t) return;
    switch (t->kind) {
        case WorkspaceTab::Case::home:
            return;
        case WorkspaceTab::Case::recording:
            model_.closeRecordingTab(t->id);
            return;
        case WorkspaceTab::Case::selection:
            model_.closeSelectionTab(t->id);
            return;
        case WorkspaceTab::Case::compare:
            model_.closeComparison(t->id);
            return;
        case WorkspaceTab::Case::page:
            model_.closePageTab(t->id);
            return;
    }
}

bool WorkspaceWindowModel::isPinned(const QString& tabKey) const {
    const auto t = tab(tabKey);
    return t && model_.isPinned(*t);
}

void WorkspaceWindowModel::pinTab(const QString& tabKey) {
    if (const auto t = tab(tabKey)) model_.pinTab(*t);
}

void WorkspaceWindowModel::unpinTab(const QString& tabKey) {
    if (const auto t = tab(tabKey)) model_.unpinTab(*t);
}

// A key that cannot be read counts as not pinned and goes to `pinTab`, which ignores it, so the
// toggle does nothing.
void WorkspaceWindowModel::togglePin(const QString& tabKey) {
    if (isPinned(tabKey))
        unpinTab(tabKey);
    else
        pinTab(tabKey);
}

void WorkspaceWindowModel::moveTabTo(const QString& tabKey, int position) {
    if (const auto t = tab(tabKey)) model_.moveTabTo(*t, position);
}

void WorkspaceWindowModel::moveTabBy(const QString& tabKey, int offset) {
    if (const auto t = tab(tabKey)) model_.moveTabBy(*t, offset);
}

bool WorkspaceWindowModel::canMoveTab(const QString& tabKey, int offset) const {
    const auto t = tab(tabKey);
    return t && model_.canMoveTab(*t, offset);
}

void WorkspaceWindowModel::showHomeSection(const QString& raw) {
    if (const auto section = nevo::workspace::homeSectionFromRaw(raw.toStdString()))
        model_.showHomeSection(*section);
}

// An unknown section name counts as 0, the same as a section without returns.
int WorkspaceWindowModel::homeSectionReturnCount(const QString& raw) const {
    const auto section = nevo::workspace::homeSectionFromRaw(raw.toStdString());
    return section ? model_.homeSectionReturnCount(*section) : 0;
}

// Highlights a recording without opening its tab, unlike `presentRequestedRecording`. Home is
// selected last, so it comes up with the highlight and the library section already set.
void WorkspaceWindowModel::presentRecording(const QString& recordingId) {
    const auto id = uuid(recordingId);
    if (!id) return;
    model_.setSelectedRecordingID(*id);
    model_.setHomeSection(nevo::workspace::HomeSection::library);
    model_.selectTab(WorkspaceTab::home());
}

void WorkspaceWindowModel::libraryChanged() {
    std::vector<Uuid> ids;
    for (const auto& r : context_.library->recordings()) ids.push_back(r.id);
    // Compares the ids in order, so a reordered list counts as different and a mere rename does
    // not prune. The new ids are stored before pruning, so a nested call with the same recordings
    // would not prune again.
    if (ids != libraryIds_) {
        libraryIds_ = std::move(ids);
        model_.pruneTabs(context_.library->recordings());
    }
    // Names may have changed even when the list did not.
    pageTabs_->refresh();
    // The tab bar rebuilds its rows on this signal, so pruning has to be finished by now for the
    // rows to match the tabs that are left.
    emit libraryRecordingsChanged();
}

// Holds the command object of the viewer in front. A viewer steps back by passing false, and this
// counts just while it is still the current one: if A comes to the front, then B, and A's false
// arrives last, B stays.
void WorkspaceWindowModel::publishMenuViewer(QObject* commands, bool front) {
    if (front) {
        if (menuViewer_ == commands) return;
        // Ends the watch on the previous viewer, so that its later destruction does not signal a
        // change of the menu.
        if (menuViewer_) disconnect(menuViewer_, &QObject::destroyed, this, nullptr);
        menuViewer_ = commands;
        // A viewer may be destroyed without stepping back first; the signal then makes bindings
        // read the property again.
        if (commands) connect(commands, &QObject::destroyed, this, [this] { emit menuViewerChanged(); });
        emit menuViewerChanged();
    } else if (commands && menuViewer_ == commands) {
        disconnect(commands, &QObject::destroyed, this, nullptr);
        menuViewer_ = nullptr;
        emit menuViewerChanged();
    }
}

#include "moc_WorkspaceWindowModel.cpp"
