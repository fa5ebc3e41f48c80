/*
 * Runs one viewer screen: it resolves a tab key to a recording and a session, holds the screen's
 * state and decides which rows are listed and painted. appear() builds the context and asks the
 * paging part for a read; disappear() writes the state back and leaves the comparison. In between,
 * setters skip an equal value, change the state, store it in the session where it belongs there,
 * and notify. Changes of the library arrive in recordingsChanged(), which reads the window again
 * only for a new filter or a change of what it is read from.
 */
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerTraceColours.h"

#include <QColor>
#include <QQuickWindow>
#include <QDesktopServices>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <unordered_map>

#include "base/Executor.h"
#include "export/PreprocessingChangeSummary.h"
#include "model/quality/ChannelReviews.h"
#include "viewer/panels/ViewerSheets.h"
#include "viewer/CleanedRunTexts.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "kit/DesktopOpenTexts.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "model/trace/VoltageUnits.h"
#include "signal/WaveformWindowCache.h"
#include "viewer/ViewerAutoPaging.h"
#include "viewer/ViewerBadMarks.h"
#include "viewer/ViewerCommandFlags.h"
#include "viewer/ViewerCompareSteps.h"
#include "viewer/ViewerPrint.h"
#include "viewer/ViewerRowSelection.h"
#include "viewer/ViewerToolbarLabels.h"
#include "viewer/ViewerToolbarMenus.h"
#include "viewer/ViewerZoom.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerGoToPanelModel.h"
#include "viewer/ui/ViewerInspectorModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerSheetsModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/WaveformRowsItem.h"
#include "workspace/WorkspaceModel.h"
#include "workspace/WorkspacePages.h"
#include "workspace/WorkspaceTabs.h"

namespace ws = nevo::workspace;
using nevo::qt::text;

namespace {

// The step bus of each open comparison, shared by its two sides while either lives.
std::shared_ptr<nevo::ViewerCompareSteps> compareBus(const nevo::Uuid& comparison) {
    // The map holds weak pointers, so it does not keep a bus alive: the screens own it through
    // their contexts.
    static std::map<nevo::Uuid, std::weak_ptr<nevo::ViewerCompareSteps>> buses;
    auto& slot = buses[comparison];
    // A comparison asked for the first time gets an empty slot, and lock() gives null for it just
    // as for a bus whose screens have gone. Both cases make a new bus in the same slot.
    auto bus = slot.lock();
    if (!bus) {
        bus = std::make_shared<nevo::ViewerCompareSteps>();
        slot = bus;
    }
    return bus;
}

// The appeared screens of each comparison, so both sides hear of a change of the shared link.
std::multimap<nevo::Uuid, ViewerModel*>& compareScreens() {
    // These are plain pointers, so a screen must take itself out before it is destroyed. appear()
    // adds it, and disappear(), which the destructor also calls, removes it.
    static std::multimap<nevo::Uuid, ViewerModel*> screens;
    return screens;
}

void forgetCompareScreen(const nevo::Uuid& comparison, ViewerModel* screen) {
    auto& screens = compareScreens();
    auto [first, last] = screens.equal_range(comparison);
    for (auto it = first; it != last; ++it)
        if (it->second == screen) {
            // Returns at once, since erasing invalidates the iterator that the loop would advance
            // next.
            screens.erase(it);
            return;
        }
}

// The row colour: a named accent, else the workspace's trace blue.
QColor traceColor(const std::optional<std::string>& name, bool dark) {
    return viewerTraceColour(name, dark);
}

// The neutral ink of the trace drawn under a row (the run without its ICA): 55 % opaque.
QColor underlayInk(bool dark) {
    QColor c = dark ? QColor(0x7B, 0x80, 0x8C) : QColor(0x85, 0x8A, 0x95);
    c.setAlphaF(0.55f);
    return c;
}

// The trace of `window` for the same row as `trace`, which is element `index` of a window laid
// out the same way: looked for at that index first, then by its row identifier.
const nevo::SignalTrace* sameRow(const std::vector<nevo::SignalTrace>& window, std::size_t index,
                                 const nevo::SignalTrace& trace) {
    // The same identifier as `SignalTrace::id`, compared without building it.
    const auto same = [&](const nevo::SignalTrace& other) {
        // Once either side is a derived channel, the derived identifiers decide. A derived row and
        // a recorded one then differ even with equal channel indexes, because an empty optional is
        // not equal to a filled one.
        if (trace.derivedChannelID || other.derivedChannelID)
            return trace.derivedChannelID == other.derivedChannelID;
        return other.channelIndex == trace.channelIndex;
    };
    // Two windows laid out alike match here without a search; the bounds check comes first because
    // the other window may hold fewer traces.
    if (index < window.size() && same(window[index])) return &window[index];
    for (const nevo::SignalTrace& other : window)
        if (same(other)) return &other;
    return nullptr;
}

// The label column that plotWidth() takes off the trace area: an area 1000 wide leaves 896 for the
// traces.
constexpr double kLabelWidth = 104;
// Shared by selectedRowsSheet(), which places the labels, and showSelectedRows(), which paints the
// traces; with different values the two would drift apart down the sheet.
constexpr double kSelectedRowHeight = 88;
// How far beyond the visible trace area the rows in view reach, points: a row just scrolled out
// keeps its items (and the bad-reason tip hanging below it) until it is that far out.
constexpr double kRowsInViewMargin = 64;

using Row = ViewerModel::Row;
using RecordingEntry = ViewerModel::RecordingEntry;

// The trace identifier is the key, so a row keeps its identity when its place, height or selection
// changes.
RecordList<Row>* rowList(QObject* parent) {
    return new RecordList<Row>(
        {{"traceId", [](const Row& r) { return QVariant(text(r.traceId)); }},
         {"label", [](const Row& r) { return QVariant(text(r.label)); }},
         {"unit", [](const Row& r) { return QVariant(text(r.unit)); }},
         {"channelIndex", [](const Row& r) { return QVariant(static_cast<qlonglong>(r.channelIndex)); }},
         {"top", [](const Row& r) { return QVariant(r.top); }},
         {"height", [](const Row& r) { return QVariant(r.height); }},
         {"isSelected", [](const Row& r) { return QVariant(r.isSelected); }},
         {"isFocused", [](const Row& r) { return QVariant(r.isFocused); }},
         {"badMark", [](const Row& r) { return QVariant(r.badMark); }},
         {"badLines", [](const Row& r) { return QVariant(r.badLines); }},
         {"uncalibrated", [](const Row& r) { return QVariant(r.uncalibrated); }}},
        [](const Row& r) { return text(r.traceId); }, parent);
}

// Keyed by place rather than by recording, so positions must run without gaps; compareCandidates()
// numbers its list again for this.
RecordList<RecordingEntry>* recordingList(QObject* parent) {
    return new RecordList<RecordingEntry>(
        {{"title", [](const RecordingEntry& r) { return QVariant(r.title); }},
         {"recordingId", [](const RecordingEntry& r) { return QVariant(r.recordingId); }}},
        [](const RecordingEntry& r) { return QString::number(r.position); }, parent);
}

}  // namespace

// What the tab key resolves to, looked up again on every appearance (the workspace owns it).
struct ViewerModel::Context {
    // Shared ownership: the session stays valid for this screen even if the workspace lets go of
    // it first.
    std::shared_ptr<nevo::ViewerSession> session;
    std::optional<nevo::Uuid> recordingID;
    std::optional<nevo::Uuid> comparisonID;
    std::shared_ptr<nevo::ViewerCompareLink> link;
    // One of the owners that keep the bus alive, since compareBus() itself holds it weakly.
    std::shared_ptr<nevo::ViewerCompareSteps> bus;
    // The run that belongs to the tab itself, apart from the one the session may name;
    // showsCleanedRun() accepts either.
    std::optional<nevo::Uuid> cleanedRunID;
    // The key of the tab's session in the workspace, which seeds tabs opened from this screen.
    std::optional<nevo::Uuid> sessionKey;
};

ViewerModel::ViewerModel(QObject* parent)
    : QObject(parent), ownClock_(std::make_unique<nevo::SteadyViewerClock>()), clock_(ownClock_.get()) {
    // Made before bind(), which connects to it and creates parts that read it. context_ is still
    // null at this point, so the paging part's constructor must not ask this object for its
    // recording.
    paging_ =
        new ViewerPagingModel(*this, ViewerAppLink::guiThreadExecutor(), nevo::WaveformWindowCache::shared());
    bind();
}

// Just the clock's address is kept, so the caller's clock has to outlive this screen or be
// replaced through setClock() first.
ViewerModel::ViewerModel(std::shared_ptr<nevo::Executor> executor, nevo::WaveformWindowCache& cache,
                         const nevo::ViewerClock& clock, QObject* parent)
    : QObject(parent), clock_(&clock) {
    paging_ = new ViewerPagingModel(*this, std::move(executor), cache);
    bind();
}

void ViewerModel::setClock(const nevo::ViewerClock& clock) {
    // The pointer is switched before the paging part is told, so a clock read from clockChanged()
    // is already the new one.
    clock_ = &clock;
    paging_->clockChanged();
}

ViewerModel::~ViewerModel() {
    // Saves the state and leaves the comparison while the parts still exist.
    disappear();
    // disappear() sets compareSubscription_ to 0 for a screen that had appeared, so a subscription
    // is not cancelled twice.
    if (context_ && context_->bus && compareSubscription_) context_->bus->unsubscribe(compareSubscription_);
}

void ViewerModel::bind() {
    // The context comes first because recording() reads through it, and the parts below may ask
    // for the recording as they are made.
    context_ = std::make_unique<Context>();
    app_ = new ViewerAppLink(this);
    // Must come before inspector_, whose constructor connects to the display part.
    display_ = new ViewerDisplayModel(*this);
    tools_ = new ViewerToolsModel(*this);
    annotations_ = new ViewerAnnotationsModel(*this);
    commands_ = new ViewerCommands(*this);
    sheets_ = new ViewerSheetsModel(*this);
    inspector_ = new ViewerInspectorModel(*this);
    goTo_ = new ViewerGoToPanelModel(*this);
    rowsModel_ = rowList(this);
    rowsInView_ = rowList(this);
    libraryRecordings_ = recordingList(this);
    compareCandidates_ = recordingList(this);

    // The lists follow first, so whatever hears the same notice reads them brought in line.
    connect(this, &ViewerModel::rowsChanged, this, &ViewerModel::syncRows);
    connect(this, &ViewerModel::recordingChanged, this, &ViewerModel::syncRecordingLists);

    connect(app_, &ViewerAppLink::applicationChanged, this, &ViewerModel::applicationChanged);
    connect(app_, &ViewerAppLink::recordingsChanged, this, &ViewerModel::recordingsChanged);
    connect(app_, &ViewerAppLink::appModalStateChanged, this, &ViewerModel::modalChanged);
    connect(app_, &ViewerAppLink::workspaceRecordsChanged, this, [this] { emit recordingChanged(); });
    connect(app_, &ViewerAppLink::tabsChanged, this, &ViewerModel::tabsChanged);

    // What the parts show follows the screen's changes.
    connect(this, &ViewerModel::modesChanged, paging_, &ViewerPagingModel::pagingChanged);
    connect(this, &ViewerModel::modesChanged, tools_, &ViewerToolsModel::modesChanged);
    connect(this, &ViewerModel::modesChanged, annotations_, &ViewerAnnotationsModel::modesChanged);
    connect(this, &ViewerModel::recordingChanged, paging_, &ViewerPagingModel::recordingChanged);
    connect(this, &ViewerModel::recordingChanged, annotations_, &ViewerAnnotationsModel::recordingChanged);
    connect(this, &ViewerModel::overlaysChanged, paging_, &ViewerPagingModel::syncOverlays);
    connect(this, &ViewerModel::recordingChanged, paging_, &ViewerPagingModel::syncTimelineMarkers);
    connect(this, &ViewerModel::overlaysChanged, annotations_, &ViewerAnnotationsModel::refreshMarks);
    // The tools draw over the screen: every change of it reaches them (a stored change of the
    // recordings through recordingsChanged(), once it is done).
    for (auto signal :
         {&ViewerModel::rowsChanged, &ViewerModel::scrollChanged, &ViewerModel::recordingChanged,
          &ViewerModel::loadChanged, &ViewerModel::modesChanged, &ViewerModel::inputsChanged})
        connect(this, signal, tools_, &ViewerToolsModel::screenChanged);
    connect(paging_, &ViewerPagingModel::windowChanged, tools_, &ViewerToolsModel::screenChanged);
    connect(display_, &ViewerDisplayModel::displayChanged, tools_, &ViewerToolsModel::screenChanged);

    // The painted rows carry finished colours, so a changed palette has to push them again.
    connect(KitPaletteObject::instance(), &KitPaletteObject::colorsChanged, this, &ViewerModel::pushRows);
}

// ---- inputs ------------------------------------------------------------------------------------

void ViewerModel::setApplication(std::shared_ptr<nevo::ViewerAppModel> app) {
    app_->setApplication(std::move(app));
}

void ViewerModel::applicationChanged() {
    if (const nevo::Settings* settings = app_->settings()) {
        // Replaces the whole screen state, so the automatic paging interval has to be handed to
        // the paging part again. Without settings the present state is kept.
        screen_ = nevo::ViewerScreenState::fromSettings(*settings);
        paging_->setAutoPageSeconds(screen_.display.autoPageSeconds);
    }
    tools_->reloadMeasuringState();
    // A new application can change any of these values, so the notices go out together, after the
    // state and the tools have been brought up to date.
    emit inputsChanged();
    emit recordingChanged();
    emit display_->displayChanged();
    emit rowsChanged();
    emit modesChanged();
}

WorkspaceWindowModel* ViewerModel::workspace() const {
    return app_->workspace();
}

void ViewerModel::setWorkspace(WorkspaceWindowModel* workspace) {
    if (!app_->setWorkspace(workspace)) return;
    emit inputsChanged();
    emit compareChanged();
}

void ViewerModel::setTabKey(const QString& key) {
    if (tabKey_ == key) return;
    // Another tab is another screen: this one goes away and the new one appears.
    const bool shown = appeared_;
    // Raised before disappear(), so that syncRows() keeps the old rows listed, blank, until the
    // new screen has something to show. appear() lowers it again.
    appearing_ = shown;
    // Must run while tabKey_ still holds the old key: disappear() reads it to decide whether the
    // position is kept with the recording.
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
    appearing_ = shown;
    // Runs before the side changes, so what is stored and released belongs to the side being left.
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
    // A new item has no rows yet, so it gets them now rather than at the next change. With a null
    // item pushRows() returns at once.
    pushRows();
    annotations_->refreshMarks();
    emit inputsChanged();
}

void ViewerModel::setWorkspaceTab(bool on) {
    if (on == isWorkspaceTab_) return;
    isWorkspaceTab_ = on;
    emit inputsChanged();
}

// ---- the recording ----------------------------------------------------------------------------

const nevo::Recording* ViewerModel::recording() const {
    // Looked up on each call, so an edited library is seen at once. The result is null when the
    // tab names no recording or the library does not have it; callers check for that and should
    // not keep the pointer across an edit.
    return app_->recording(context_->recordingID);
}

bool ViewerModel::recordingAvailable() const {
    return recording() != nullptr;
}

QUuid ViewerModel::recordingId() const {
    return nevo::qt::quuid(context_->recordingID);
}

const std::optional<nevo::Uuid>& ViewerModel::recordingUuid() const {
    return context_->recordingID;
}

QString ViewerModel::recordingName() const {
    const auto* r = recording();
    return r ? text(r->displayName) : QString();
}

double ViewerModel::viewableEnd() const {
    const auto* r = recording();
    // 0 without a recording, so what is bounded by this end has no room to move.
    return r ? r->durationSeconds : 0;
}

std::optional<nevo::ViewerRowFilter> ViewerModel::rowFilter() const {
    return context_->session ? context_->session->rowFilter : std::nullopt;
}

bool ViewerModel::hasRowFilter() const {
    return context_->session && context_->session->rowFilter;
}

bool ViewerModel::showsCleanedRun() const {
    // The session's run or the tab's own is enough. This looks at identifiers alone, so it can be
    // true while activeCleanedRun() finds no run for them.
    if (context_->session && context_->session->cleanedRunID) return true;
    return context_->cleanedRunID.has_value();
}

namespace {

std::optional<nevo::PreprocessingRun> activeRun(const ViewerAppLink& app,
                                                const std::optional<nevo::Uuid>& sessionRun,
                                                const std::optional<nevo::Uuid>& viewerRun) {
    // With no application, or with neither identifier set, the list of runs is not read.
    if (!app.hasApp() || (!sessionRun && !viewerRun)) return std::nullopt;
    return nevo::viewerActiveCleanedRun(app.preprocessingRuns(), sessionRun, viewerRun);
}

}  // namespace

std::optional<nevo::PreprocessingRun> ViewerModel::activeCleanedRun() const {
    return activeRun(*app_, context_->session ? context_->session->cleanedRunID : std::nullopt,
                     context_->cleanedRunID);
}

QUuid ViewerModel::cleanedRunId() const {
    const auto run = activeRun(*app_, context_->session ? context_->session->cleanedRunID : std::nullopt,
                               context_->cleanedRunID);
    return run ? nevo::qt::quuid(run->id) : QUuid();
}

QVariantMap ViewerModel::cleanedRun() const {
    const auto run = activeCleanedRun();
    if (!run) return {};
    const auto facts = nevo::cleanedRunFacts(*run);
    // The removed count is an optional: hasICA tells QML whether it is set, and an unset count
    // goes out as an invalid QVariant, so it cannot be mistaken for 0 components removed.
    const auto values =
        nevo::viewerCleanedControlsValues(*run, false, nevo::preprocessingChangeSummary(*run));
    return {{"name", text(run->name)},
            {"data", text(facts.data)},
            {"removed", text(facts.removed)},
            {"badChannels", text(facts.badChannels)},
            {"hasICA", values.removedCount.has_value()},
            {"removedCount", values.removedCount ? QVariant::fromValue(*values.removedCount) : QVariant()},
            {"chipText", text(nevo::cleanedChipText(values.removedCount, false))},
            {"tightChipText", text(nevo::cleanedChipText(values.removedCount, true))},
            {"spokenChip", text(nevo::cleanedChipSpokenText(values.removedCount))},
            {"help", text(values.help)}};
}

QString ViewerModel::cleanedRunName() const {
    const auto run = activeRun(*app_, context_->session ? context_->session->cleanedRunID : std::nullopt,
                               context_->cleanedRunID);
    return run ? text(run->name) : QString();
}

std::vector<RecordingEntry> ViewerModel::libraryRecordings() const {
    std::vector<const nevo::Recording*> all;
    for (const nevo::Recording& r : app_->recordings()) all.push_back(&r);
    // Newest import first. The stable sort leaves recordings with the same import time in library
    // order, so the list does not shuffle between refreshes.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto* a, const auto* b) { return a->importedAt > b->importedAt; });
    std::vector<RecordingEntry> list;
    list.reserve(all.size());
    for (const auto* r : all) list.push_back({list.size(), text(r->displayName), nevo::qt::quuid(r->id)});
    return list;
}

std::vector<RecordingEntry> ViewerModel::compareCandidates() const {
    std::vector<RecordingEntry> list = libraryRecordings();
    const QUuid own = recordingId();
    std::erase_if(list, [&](const RecordingEntry& r) { return r.recordingId == own; });
    // The position is the row's key, so the gap left by the erased recording is closed: places 0
    // and 2 become 0 and 1.
    for (std::size_t i = 0; i < list.size(); ++i) list[i].position = i;
    return list;
}

void ViewerModel::syncRecordingLists() {
    libraryRecordings_->setRows(libraryRecordings());
    compareCandidates_->setRows(compareCandidates());
}

QString ViewerModel::montageName() const {
    const auto* r = recording();
    return text(nevo::viewerMontageName(r ? r->montagePreset : std::nullopt));
}

int ViewerModel::channelsShown() const {
    const auto* r = recording();
    return r ? static_cast<int>(nevo::viewerChannelCounts(*r, hasRowFilter(), rowCount()).shown) : 0;
}

int ViewerModel::drawableChannelCount() const {
    const auto* r = recording();
    // The row count goes in as 0 because only the drawable number of the result is read here.
    return r ? static_cast<int>(nevo::viewerChannelCounts(*r, hasRowFilter(), 0).drawable) : 0;
}

int ViewerModel::visibleChannelCount() const {
    const auto* r = recording();
    return r ? static_cast<int>(r->selectedSignalChannelIndexes().size()) : 0;
}

// ---- the comparison ---------------------------------------------------------------------------

std::optional<nevo::ViewerComparePane> ViewerModel::pane() const {
    if (!context_->link) return std::nullopt;
    // Any side other than "right" counts as the left one; the same test is used wherever this file
    // picks a side.
    return nevo::comparePane(*context_->link, compareSide_ == QLatin1String("right")
                                                  ? nevo::ViewerCompareSide::right
                                                  : nevo::ViewerCompareSide::left);
}

const nevo::ViewerCompareLink* ViewerModel::compareLink() const {
    return context_->link.get();
}

bool ViewerModel::isActiveComparePane() const {
    const auto p = pane();
    // A screen outside a comparison has no pane and counts as active, so its keyboard is not held
    // back.
    return !p || p->isActive;
}

bool ViewerModel::isCompareSyncOn() const {
    return context_->link && context_->link->isSyncOn;
}

void ViewerModel::activateComparePane() {
    if (!context_->link) return;
    const auto side = compareSide_ == QLatin1String("right") ? nevo::ViewerCompareSide::right
                                                             : nevo::ViewerCompareSide::left;
    // The link is shared by both sides, so a real change is announced on both; activating the side
    // that is already active stays silent.
    if (nevo::activateComparePane(*context_->link, side)) compareLinkChanged();
}

void ViewerModel::setCompareSyncOn(bool on) {
    if (!context_->link || context_->link->isSyncOn == on) return;
    context_->link->isSyncOn = on;
    compareLinkChanged();
}

void ViewerModel::compareLinkChanged() {
    // The screens are copied to guarded pointers first: a listener may make a screen appear,
    // disappear or be deleted, which would alter the shared map in the middle of the loop.
    std::vector<QPointer<ViewerModel>> screens;
    if (context_->comparisonID) {
        auto [first, last] = compareScreens().equal_range(*context_->comparisonID);
        for (auto it = first; it != last; ++it) screens.emplace_back(it->second);
    }
    // A screen that is not registered, because it has not appeared, still hears of the change it
    // made itself.
    if (std::find(screens.begin(), screens.end(), this) == screens.end()) screens.emplace_back(this);
    for (const auto& screen : screens) {
        // Null when an earlier notice in this loop has deleted the screen.
        if (!screen) continue;
        emit screen->compareChanged();
        emit screen->modesChanged();
    }
}

QUuid ViewerModel::compareRecordingId(bool right) const {
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    const ws::WorkspaceModel* tabs = app_->windowTabs();
    // Gives a null identifier unless the tab key names a comparison that the workspace still
    // knows.
    if (!tab || tab->kind != ws::WorkspaceTab::Case::compare || !tabs) return {};
    const auto* record = tabs->compareTab(tab->id);
    if (!record) return {};
    return nevo::qt::quuid(right ? record->rightRecordingID : record->leftRecordingID);
}

void ViewerModel::sendCompareStep(double delta) {
    if (!context_->bus) return;
    // The rule sees the pane and the window length and may answer with no step, in which case the
    // other side is not disturbed.
    if (auto step = nevo::compareStepToSend(pane(), delta, screen_.windowDuration))
        context_->bus->send(*step);
}

void ViewerModel::followStep(const nevo::ViewerCompareStep& step) {
    const auto follow =
        nevo::followCompareStep(pane(), step, screen_.currentTime, screen_.windowDuration, viewableEnd());
    // The length goes first, so the new start is applied to a window that already has the length
    // it was worked out for.
    if (follow.windowDuration) paging_->setWindowDuration(*follow.windowDuration);
    if (follow.windowStart) paging_->setWindowStart(*follow.windowStart);
}

void ViewerModel::replaceCompareSide(bool right, const QUuid& recordingId) {
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    const auto recording = nevo::qt::uuid(recordingId);
    if (!tab || tab->kind != ws::WorkspaceTab::Case::compare || !recording) return;
    // The screen itself is not touched here. It changes when tabsChanged() finds another recording
    // on its side.
    app_->replaceComparisonSide(tab->id, right, *recording);
}

void ViewerModel::endComparison() {
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    if (tab && tab->kind == ws::WorkspaceTab::Case::compare) app_->closeComparison(tab->id);
}

void ViewerModel::tabsChanged() {
    // A key that cannot be read is treated as the home tab and so causes no comparison notice.
    if (ws::WorkspaceTab::fromKey(tabKey_.toStdString()).value_or(ws::WorkspaceTab::home()).kind ==
        ws::WorkspaceTab::Case::compare)
        emit compareChanged();
    // A comparison side that now shows another recording is another screen.
    if (!appeared_ || !context_->comparisonID) return;
    const ws::WorkspaceModel* tabs = app_->windowTabs();
    const auto* record = tabs ? tabs->compareTab(*context_->comparisonID) : nullptr;
    // Without a record there is nothing to compare with, so the screen stays as it is.
    if (!record) return;
    const bool right = compareSide_ == QLatin1String("right");
    const nevo::Uuid shown = right ? record->rightRecordingID : record->leftRecordingID;
    if (context_->recordingID == shown) return;
    // Leaves the old recording at once, so its state is stored, while appear() is queued to run
    // after this notice has been handled.
    disappear();
    QMetaObject::invokeMethod(this, &ViewerModel::appear, Qt::QueuedConnection);
}

// ---- pages opened from the viewer -------------------------------------------------------------

std::vector<std::int64_t> ViewerModel::channelIndexesOf(const QStringList& traceIds) const {
    std::vector<std::int64_t> indexes;
    // The result follows the order of the traces, not of the request: asking for C and A of the
    // traces A, B, C gives the indexes of A and C. Identifiers that are not in the window are left
    // out.
    for (const nevo::SignalTrace& t : paging_->traces())
        if (traceIds.contains(text(t.id()))) indexes.push_back(t.channelIndex);
    return indexes;
}

bool ViewerModel::openRequestedPage(const QVariantMap& request) {
    const nevo::Recording* current = recording();
    if (!app_->workspace() || !current) return false;
    const QString kind = request.value(QStringLiteral("kind")).toString();
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    // The recording is passed on as the page's origin only from a recording's own tab; selections
    // and comparisons pass none.
    const bool fromRecordingTab = tab && tab->kind == ws::WorkspaceTab::Case::recording;
    const QStringList traceIds = request.value(QStringLiteral("traceIds")).toStringList();
    if (kind == QLatin1String("preprocess")) {
        app_->openPreprocessPage(current->id, fromRecordingTab ? std::optional(current->id) : std::nullopt);
        return true;
    }
    if (kind == QLatin1String("selection")) {
        if (traceIds.isEmpty()) return false;
        return app_
            ->openSelectionTab(current->id, nevo::qt::stdTexts(traceIds), channelIndexesOf(traceIds),
                               context_->sessionKey)
            .has_value();
    }
    if (kind == QLatin1String("comparison")) {
        const auto other = nevo::qt::uuid(request.value(QStringLiteral("otherRecordingId")).toUuid());
        // A recording is not compared with itself, and an identifier that cannot be read is
        // refused.
        if (!other || *other == current->id) return false;
        return app_->openComparisonTab(current->id, *other, context_->sessionKey).has_value();
    }
    if (kind == QLatin1String("module")) {
        const auto module =
            nevo::parseResearchAnalysisKind(request.value(QStringLiteral("module")).toString().toStdString());
        if (!module) return false;
        std::vector<std::int64_t> displayed;
        for (const Row& row : rows()) displayed.push_back(row.channelIndex);
        std::optional<std::vector<std::int64_t>> chosen;
        // Stays unset when no traces were named, which differs from a choice that came out empty.
        if (!traceIds.isEmpty()) chosen = channelIndexesOf(traceIds);
        // The data source as the request names it: the shown run, or raw.
        const QString source = request.value(QStringLiteral("dataSource"), QStringLiteral("raw")).toString();
        // A range chosen in the trace area (the caliper's) is the page's scope instead of the window.
        const double start = request.value(QStringLiteral("start")).toDouble();
        const double duration = request.value(QStringLiteral("duration")).toDouble();
        // An absent number reads as 0, so a request without a duration falls back to the screen's
        // window. A start of 12 with a duration of 3 makes 12 to 15 s the scope.
        const bool ranged = std::isfinite(start) && std::isfinite(duration) && duration > 0;
        auto context = nevo::viewerSpectrumLaunchContext(
            *current, ranged ? start : screen_.currentTime, ranged ? duration : screen_.windowDuration,
            screen_.filterSettings, chosen, displayed,
            source.isEmpty() ? std::string("raw") : source.toStdString());
        // Only the Recording Overview moves the viewer that opened it; the other modules carry none.
        if (*module == nevo::ResearchAnalysisKind::recordingOverview)
            context.openViewerAt = [self = QPointer<ViewerModel>(this)](double seconds) {
                // The page can call this after the viewer is gone, so the guarded pointer is
                // tested first.
                if (self) self->paging()->setWindowStart(seconds);
            };
        app_->openPage(nevo::workspace::WorkspacePageRequest::module(
            *module, context, fromRecordingTab ? std::optional(current->id) : std::nullopt));
        return true;
    }
    return false;
}

// ---- lifecycle --------------------------------------------------------------------------------

void ViewerModel::appear() {
    // A queued call can find the screen already shown; it then just ends the waiting state.
    if (appeared_) {
        appearing_ = false;
        return;
    }
    // The key is read when the queued call runs. If the tab changes from A to B to C before that,
    // the one queued call shows C.
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    *context_ = Context{};
    // The starting value for any tab; a selection tab replaces it below with the run of its own
    // record.
    context_->cleanedRunID = fixedCleanedRunID_;
    paging_->screenAppeared();
    // Without workspace tabs, or with a key that cannot be read, the context stays without
    // recording and session, and the screen shows nothing.
    if (ws::WorkspaceModel* core = app_->windowTabs(); core && tab) {
        using Case = ws::WorkspaceTab::Case;
        if (tab->kind == Case::recording) {
            context_->recordingID = tab->id;
            context_->session = core->session(tab->id);
            context_->sessionKey = tab->id;
        } else if (tab->kind == Case::selection) {
            if (const auto* record = core->selectionTab(tab->id)) {
                context_->recordingID = record->recordingID;
                context_->session = core->session(tab->id);
                context_->sessionKey = tab->id;
                context_->cleanedRunID = record->cleanedRunID;
            }
        } else if (tab->kind == Case::compare) {
            if (const auto* record = core->compareTab(tab->id)) {
                const bool right = compareSide_ == QLatin1String("right");
                context_->recordingID = right ? record->rightRecordingID : record->leftRecordingID;
                context_->session = core->session(right ? record->rightSessionID : record->leftSessionID);
                // Each side has a session of its own, so window, gain and filter are kept apart
                // for the two.
                context_->sessionKey = right ? record->rightSessionID : record->leftSessionID;
                context_->comparisonID = tab->id;
                context_->link = core->compareLink(tab->id);
                context_->bus = compareBus(tab->id);
                // disappear() undoes this entry and the subscription below. The bus can outlive
                // this screen through the other side, and the callback holds a plain `this`, so
                // neither may stay behind.
                compareScreens().emplace(tab->id, this);
                compareSubscription_ = context_->bus->subscribe(
                    [this](const nevo::ViewerCompareStep& step) { followStep(step); });
            }
        }
    }
    // Set before the notices below, so that a listener which switches the tab gets a disappear()
    // that does its work instead of returning early.
    appeared_ = true;
    // Every appearance starts from the stored settings; what survives comes from the session.
    if (const nevo::Settings* settings = app_->settings()) {
        screen_ = nevo::ViewerScreenState::fromSettings(*settings);
        paging_->setAutoPageSeconds(screen_.display.autoPageSeconds);
    }
    scrollOffset_ = 0;
    // Needs the context filled above, since viewableEnd() goes through its recording. The
    // recording's own filter and the opening filter are applied after the session, on top of what
    // it restored.
    screen_.restoreFromSession(context_->session.get(), viewableEnd());
    const nevo::Recording* current = recording();
    // Remembered so that recordingsChanged() can tell a filter stored elsewhere from the one this
    // screen started with.
    storedFilter_ = current ? current->viewerFilter : std::nullopt;
    if (current) screen_.applyStoredFilter(*current);
    if (current) screen_.applyOpeningFilter(*current);
    // Taken now, so the first later change of the library that does not touch what the window is
    // read from causes no second read.
    if (current) reloadKey_ = nevo::ViewerReloadKey::of(*current);
    emit recordingChanged();
    emit compareChanged();
    emit paging_->windowChanged();
    emit display_->displayChanged();
    emit modesChanged();
    // Until the read starts the rows of the screen before stay listed.
    paging_->reloadWindow();
    appearing_ = false;
    // A read that did not start (no recording, a failed header) leaves no rows of the screen
    // before.
    if (!paging_->isLoading()) syncRows();
    // Comes after the reload, because whether a read is under way decides if the frame on screen
    // can already count.
    markOpenedWhenShown();
}

void ViewerModel::markOpenedWhenShown() {
    disconnect(openedOnFrame_);
    disconnect(openedOnFailure_);
    // Several routes lead to the mark: a frame, a failed load, or the screen going away. The first
    // to arrive clears this flag and the others do nothing.
    openedMarkPending_ = true;
    // With no item, or one outside a window, there is no frame to wait for.
    if (!rowsItem_ || !rowsItem_->window()) {
        markOpenedNow();
        return;
    }
    // The first frame of the window's traces is current, then presented; a window that fails
    // before any frame is made marks the recording opened all the same.
    openedOnFrame_ =
        connect(rowsItem_, &WaveformRowsItem::frameChanged, this, &ViewerModel::markOpenedOnFrame);
    openedOnFailure_ = connect(this, &ViewerModel::loadFailed, this, &ViewerModel::markOpenedNow);
    // The frame may be current already, and then no further frameChanged would announce it.
    markOpenedOnFrame();
}

void ViewerModel::markOpenedOnFrame() {
    // While the item's frame is out of date or a read is under way this returns with the
    // connection kept, and the next frameChanged tries again.
    if (!openedMarkPending_ || !rowsItem_ || !rowsItem_->frameCurrent() || paging_->isLoading()) return;
    disconnect(openedOnFrame_);
    QQuickWindow* shown = rowsItem_->window();
    if (!shown) {
        markOpenedNow();
        return;
    }
    // Qt can emit frameSwapped from the render thread; the queued connection brings the call to
    // this object's thread. The single shot keeps later frames from calling again.
    connect(shown, &QQuickWindow::frameSwapped, this, &ViewerModel::markOpenedNow,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // Asks for one more frame, since frameSwapped would not come from a window with nothing left
    // to draw.
    shown->update();
}

void ViewerModel::markOpenedNow() {
    disconnect(openedOnFrame_);
    disconnect(openedOnFailure_);
    // A queued call may arrive after disappear() has already taken care of the mark; the cleared
    // flag drops it.
    if (!openedMarkPending_) return;
    openedMarkPending_ = false;
    // Marking the recording opened edits it; that edit is not one to reload or redraw for.
    if (const nevo::Recording* current = recording()) {
        // A copy, because the call below edits the library that `current` points into.
        const nevo::Recording copy = *current;
        // While this is raised recordingsChanged() passes its notices on but does not reload.
        markingOpened_ = true;
        app_->markRecordingOpened(copy);
        markingOpened_ = false;
    }
}

void ViewerModel::disappear() {
    if (!appeared_) return;
    // Lowered first, so a nested call made from the steps below returns at once.
    appeared_ = false;
    // A screen that goes before its first frame was presented was still opened. The mark edits
    // the library, which the tab bar reads: it is written once the binding that took this screen
    // away (a tab closed or switched) has settled.
    disconnect(openedOnFrame_);
    disconnect(openedOnFailure_);
    if (openedMarkPending_) {
        openedMarkPending_ = false;
        // The write happens later, so the callback raises and lowers markingOpened_ around it, as
        // markOpenedNow() does for a direct write.
        if (const nevo::Recording* current = recording())
            app_->markRecordingOpenedLater(*current, this,
                                           [this](bool writing) { markingOpened_ = writing; });
    }
    paging_->screenDisappeared();
    // Still writes to the session of the tab being left: context_ is not cleared here but replaced
    // by the next appear().
    storeToSession();
    // Where a recording's own screen was left is kept with the recording, in the window's
    // tabs as in the compact viewer; a selection or a side of a comparison shows it only in part.
    const auto tab = ws::WorkspaceTab::fromKey(tabKey_.toStdString());
    if (tab && tab->kind == ws::WorkspaceTab::Case::recording && !context_->comparisonID &&
        context_->recordingID)
        app_->setLastViewedSecondsLater(screen_.currentTime, *context_->recordingID);
    if (context_->bus && compareSubscription_) context_->bus->unsubscribe(compareSubscription_);
    // 0 stands for no subscription, so neither the destructor nor a later call cancels it again.
    compareSubscription_ = 0;
    if (context_->comparisonID) forgetCompareScreen(*context_->comparisonID, this);
}

void ViewerModel::reportLoadError(const QString& message) {
    // The application shows the message, while the signal tells this screen's listeners, among
    // them the pending mark in markOpenedWhenShown(), that no frame will come from this read.
    app_->setActiveError(message);
    emit loadFailed(message);
}

nevo::ViewerSession* ViewerModel::session() const {
    return context_->session.get();
}

void ViewerModel::storeToSession() {
    // A screen without a session keeps its state just for as long as it is shown.
    if (!context_->session) return;
    screen_.storeToSession(*context_->session, screen_.showElectrodeMap);
}

void ViewerModel::storeFilterWithRecording() {
    const nevo::Recording* current = recording();
    // The two sides of a comparison keep filters of their own.
    if (!appeared_ || !current || context_->comparisonID) return;
    // Settings and identifier are copied because saving edits the library, after which `current`
    // may no longer be valid.
    const nevo::FilterSettings settings = screen_.filterSettings;
    const nevo::Uuid id = current->id;
    // The default filter is kept as none, to match a recording with no filter stored. It is set
    // before the save, so the change of recordings that follows compares equal and is not taken
    // for one made elsewhere.
    storedFilter_ = settings == nevo::FilterSettings::defaults ? std::nullopt : std::optional(settings);
    // A refused save keeps the screen's filter; the application shows the reason.
    app_->setViewerFilter(settings, id);
}

ViewerModel::ScreenNoticeBurst::ScreenNoticeBurst(ViewerModel& viewer) : viewer_(viewer) {
    // While held, the many notices of one change are gathered; the destructor lets them go, so the
    // hold also ends on an early return.
    viewer_.commands_->holdScreenChanges();
    viewer_.tools_->holdScreenChanges();
}

ViewerModel::ScreenNoticeBurst::~ScreenNoticeBurst() {
    // The tools first: what they tell the commands joins the commands' one notice.
    viewer_.tools_->releaseScreenChanges();
    viewer_.commands_->releaseScreenChanges();
}

void ViewerModel::recordingsChanged() {
    // Lives until the function returns, by whichever path, so the notices below reach commands and
    // tools as one.
    const ScreenNoticeBurst burst(*this);
    emit recordingChanged();
    emit overlaysChanged();
    // The lists and overlays have followed by now. A screen that is not shown, or that is just
    // marking its recording opened, needs no reload.
    if (!appeared_ || markingOpened_) return;
    const nevo::Recording* current = recording();
    // The stored viewer filter changed elsewhere (the recording's page, another window): the screen
    // shows it. The filter is the one the writes under way will leave: a list published while the
    // screen's own later steps are still being written holds an earlier step of its own, which
    // must not take the screen back.
    const nevo::Recording* asked = app_->recordingAsked(context_->recordingID);
    if (current && asked && !context_->comparisonID && asked->viewerFilter != storedFilter_) {
        storedFilter_ = asked->viewerFilter;
        // No stored filter means the defaults, so removing the filter elsewhere takes this screen
        // back to them.
        const nevo::FilterSettings stored = asked->viewerFilter.value_or(nevo::FilterSettings::defaults);
        // The stored filter can have moved to what the screen already shows; then noting it in
        // storedFilter_ is enough and nothing is read again.
        if (stored != screen_.filterSettings) {
            screen_.filterSettings = stored;
            storeToSession();
            emit display_->displayChanged();
            paging_->reloadWindow();
        }
    }
    const std::optional<nevo::ViewerReloadKey> key =
        current ? std::optional(nevo::ViewerReloadKey::of(*current)) : std::nullopt;
    // Only what the window is read from reloads it: a renamed, starred or annotated recording
    // keeps the window it shows.
    if (key == reloadKey_) {
        // Names, bad marks and row colours may still have changed, so the rows are painted and
        // listed anew from the window at hand.
        pushRows();
        emit rowsChanged();
        return;
    }
    reloadKey_ = key;
    // A window longer than an edited recording starts again at its clamp.
    screen_.setWindowStart(screen_.currentTime, viewableEnd());
    emit paging_->windowChanged();
    paging_->reloadWindow();
}

// ---- rows -------------------------------------------------------------------------------------

int ViewerModel::rowCount() const {
    const nevo::Recording* current = recording();
    if (!current) return 0;
    // The same choice of traces that rows() makes, so the number agrees with the list while
    // nothing changes in between.
    return static_cast<int>(nevo::displayedTraceIndexes(paging_->traces(), current->selectedChannelIndexes,
                                                        showsCleanedRun(), rowFilter())
                                .size());
}

void ViewerModel::setRowsPerScreen(int rows) {
    if (rows == screen_.rowsPerScreen) return;
    // The row height follows from this number, which is why the rows are painted again and the
    // list and the zoom commands are told.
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

// Builds the list afresh on each call from the traces, the recording and the screen state, so it
// is current but not free; a caller that needs several facts should keep the result.
std::vector<ViewerModel::Row> ViewerModel::rows() const {
    std::vector<Row> list;
    const nevo::Recording* current = recording();
    if (!current) return list;
    const auto& traces = paging_->traces();
    const auto shown =
        nevo::displayedTraceIndexes(traces, current->selectedChannelIndexes, showsCleanedRun(), rowFilter());
    const double height = nevo::viewerRowHeight(true, screen_.rowsPerScreen, hasRowFilter(),
                                                traceAreaSize_.height(), static_cast<int>(shown.size()));
    std::map<std::int64_t, std::string> labels;
    for (const nevo::EDFChannel& c : current->channels) labels[c.index] = c.label;
    const auto marks = nevo::badChannelMarksByChannel(current->badChannelReview, labels);
    double top = 0;
    list.reserve(shown.size());
    for (std::size_t i : shown) {
        const nevo::SignalTrace& t = traces[i];
        const bool focused = screen_.focusedChannel && *screen_.focusedChannel == t.channelIndex;
        // A focused row is 1.8 times as high and pushes the later ones down. With a height of 50
        // and the second row focused, the tops are 0, 50 and 140. pushRows() repeats this sum, and
        // the two must agree or labels and traces part.
        const double h = focused ? height * 1.8 : height;
        Row row;
        row.traceId = t.id();
        row.label = t.label;
        row.unit = t.unit;
        row.channelIndex = t.channelIndex;
        row.top = top;
        row.height = h;
        row.isSelected = screen_.selectedTraceIDs.count(t.id()) > 0;
        row.isFocused = focused;
        // A unit that cannot be turned into microvolts marks the row, and one such row is enough
        // for showsUncalibratedNotice().
        row.uncalibrated = !nevo::microvoltScale(t.unit).has_value();
        // Marks are found by channel index, which does not tell a derived row from a recorded one,
        // so derived rows are left without a mark.
        if (!t.derivedChannelID) {
            if (auto it = marks.find(t.channelIndex); it != marks.end()) {
                row.badMark = it->second.kind == nevo::ViewerBadChannelMark::Kind::bad
                                  ? QStringLiteral("bad")
                                  : QStringLiteral("suggested");
                for (const auto& line : it->second.lines) row.badLines.append(text(line));
            }
        }
        list.push_back(std::move(row));
        top += h;
    }
    return list;
}

void ViewerModel::syncRows() {
    std::vector<Row> next = rows();
    // From a tab switch until the other screen's first window is read, the last rows stay
    // listed, blank: their traces are not drawn, and no label, unit, mark or selection of the
    // screen that went stands under the other one's name. The list then goes from one
    // recording's channels to the other's row by row, keeping the items made for them, instead
    // of being emptied and made again.
    if (next.empty() && (appearing_ || paging_->isLoading()) && rowsModel_->count() > 0) {
        for (const Row& held : rowsModel_->rows()) {
            // Only identity and geometry are carried over; the fields left at their defaults are
            // what makes the row blank.
            Row blank;
            blank.traceId = held.traceId;
            blank.channelIndex = held.channelIndex;
            blank.top = held.top;
            blank.height = held.height;
            next.push_back(std::move(blank));
        }
    }
    rowsModel_->setRows(std::move(next));
    // Comes after setRows() because the rows in view are picked from the list just set, held blank
    // rows included.
    syncRowsInView();
}

void ViewerModel::syncRowsInView() {
    // For an offset of 200 and an area 600 high the range is 136 to 864. A row that just touches
    // either end is kept.
    const double from = scrollOffset_ - kRowsInViewMargin;
    const double to = scrollOffset_ + std::max(traceAreaSize_.height(), 0.0) + kRowsInViewMargin;
    std::vector<Row> near;
    for (const Row& row : rowsModel_->rows())
        if (row.top + row.height >= from && row.top <= to) near.push_back(row);
    rowsInView_->setRows(near);
}

double ViewerModel::contentHeight() const {
    const auto all = rows();
    if (all.empty()) return 0;
    // The tops are a running sum, so the bottom of the last row is the height of the whole list.
    return all.back().top + all.back().height;
}

void ViewerModel::setScrollOffset(double offset) {
    // The upper bound is applied first and 0 last, so content shorter than the area ends at 0
    // instead of a negative offset. With content 1000 and an area of 600, asking for 500 gives
    // 400; with content 300 it gives 0.
    const double bounded = std::max(0.0, std::min(offset, contentHeight() - traceAreaSize_.height()));
    if (!std::isfinite(bounded) || bounded == scrollOffset_) return;
    // Set before the two calls below, which both place rows by it.
    scrollOffset_ = bounded;
    pushRows();
    syncRowsInView();
    emit scrollChanged();
}

void ViewerModel::setTraceAreaSize(const QSizeF& size) {
    if (size == traceAreaSize_) return;
    traceAreaSize_ = size;
    // Row heights are worked out from the area's height, so a new size moves rows, overlays and
    // the zoom limits alike.
    pushRows();
    emit rowsChanged();
    emit overlaysChanged();
    emit modesChanged();
}

double ViewerModel::plotWidth() const {
    // Held at 0 for an area narrower than the label column, so no negative width reaches the
    // layout.
    return std::max(traceAreaSize_.width() - kLabelWidth, 0.0);
}

void ViewerModel::setTabWidth(double width) {
    if (width == tabWidth_) return;
    tabWidth_ = width;
    emit layoutChanged();
}

QStringList ViewerModel::selectedTraceIds() const {
    QStringList ids;
    // The selection is an ordered set, so the identifiers come out sorted as text, not in the
    // order of the rows.
    for (const auto& id : screen_.selectedTraceIDs) ids.append(text(id));
    return ids;
}

void ViewerModel::setSelectedTraceIds(const QStringList& ids) {
    std::set<std::string> next;
    // Collecting into a set drops duplicates and order, so the same selection listed differently
    // counts as no change. The painter gets no selection from pushRows(), which is why the rows
    // are not pushed here.
    for (const QString& id : ids) next.insert(id.toStdString());
    if (next == screen_.selectedTraceIDs) return;
    screen_.selectedTraceIDs = std::move(next);
    storeToSession();
    emit rowsChanged();
    emit modesChanged();
}

void ViewerModel::keepSelectionOnScreen() {
    if (screen_.selectedTraceIDs.empty()) return;
    const nevo::Recording* current = recording();
    const nevo::WaveformWindow window = paging_->window();
    // An absent or empty window proves nothing about the rows, so the selection is left alone;
    // otherwise a window still being read would clear it.
    if (!current || !window || window->empty()) return;
    std::set<std::string> kept;
    // Keeps the selected identifiers that the shown rows still have. With A and B selected and B
    // no longer shown, A alone remains.
    for (std::size_t i : nevo::displayedTraceIndexes(*window, current->selectedChannelIndexes,
                                                     showsCleanedRun(), rowFilter()))
        if (std::string id = (*window)[i].id(); screen_.selectedTraceIDs.count(id))
            kept.insert(std::move(id));
    if (kept == screen_.selectedTraceIDs) return;
    screen_.selectedTraceIDs = std::move(kept);
    storeToSession();
    emit rowsChanged();
    emit modesChanged();
}

// In the order of the rows on screen; a selected trace that is not displayed is left out.
std::vector<std::int64_t> ViewerModel::selectedDisplayedChannels() const {
    std::vector<std::int64_t> channels;
    for (const Row& row : rows())
        if (row.isSelected) channels.push_back(row.channelIndex);
    return channels;
}

QVariant ViewerModel::focusedChannel() const {
    return screen_.focusedChannel ? QVariant::fromValue(static_cast<qint64>(*screen_.focusedChannel))
                                  : QVariant();
}

void ViewerModel::setFocusedChannel(const QVariant& channel) {
    std::optional<std::int64_t> next;
    // Undefined and null clear the focus. They have to be told from channel 0, which toLongLong()
    // alone would also give for them.
    if (channel.isValid() && !channel.isNull()) next = channel.toLongLong();
    if (next == screen_.focusedChannel) return;
    screen_.focusedChannel = next;
    storeToSession();
    // Focus changes the height of one row and the place of those after it, so the traces are
    // painted again along with the list.
    pushRows();
    emit rowsChanged();
}

bool ViewerModel::canZoomRowsIn() const {
    // Asks for the same target as zoomRowsIn(), so the command is offered exactly when it would do
    // something; zooming out is paired the same way.
    return !nevo::zoomInRowsTarget(rowHeight(), traceAreaSize_.height(), rowCount()).unavailable;
}

bool ViewerModel::canZoomRowsOut() const {
    return !nevo::zoomOutRowsTarget(rowHeight(), traceAreaSize_.height(), rowCount()).unavailable;
}

bool ViewerModel::showsUncalibratedNotice() const {
    for (const Row& row : rows())
        if (row.uncalibrated) return true;
    return false;
}

// Hands the painter the rows near the visible area, with their scale, colour and underlay. Without
// a recording or a window the list stays empty and clears what was painted.
void ViewerModel::pushRows() {
    if (!rowsItem_) return;
    rowsItem_->setWindow(screen_.currentTime, screen_.windowDuration);
    const nevo::Recording* current = recording();
    std::vector<WaveformRowsItem::Row> painted;
    const nevo::WaveformWindow window = paging_->window();
    if (current && window) {
        const auto shown = nevo::displayedTraceIndexes(*window, current->selectedChannelIndexes,
                                                       showsCleanedRun(), rowFilter());
        const double height = nevo::viewerRowHeight(true, screen_.rowsPerScreen, hasRowFilter(),
                                                    traceAreaSize_.height(), static_cast<int>(shown.size()));
        // Room above and below a row for peaks that leave it, as much as the row height but at
        // most 80: a row of 50 gets 50, one of 120 gets 80.
        const double overflow = std::clamp(height, 0.0, 80.0);
        const double visibleHeight = traceAreaSize_.height();
        const bool dark = KitPaletteObject::instance()->isDark();
        // The run without its ICA, under each cleaned row, only while "Show Original" is on: a
        // load started by switching it off has not arrived yet when the rows are pushed.
        nevo::WaveformWindow original;
        if (display_->showsOriginal()) original = paging_->originalWindow();
        const QColor underlayColor = underlayInk(dark);
        double top = 0;
        for (std::size_t i : shown) {
            const nevo::SignalTrace& t = (*window)[i];
            const bool focused = screen_.focusedChannel && *screen_.focusedChannel == t.channelIndex;
            const double h = focused ? height * 1.8 : height;
            const double y = top - scrollOffset_;
            // Advanced before the visibility test, so a row that is skipped still takes up its
            // space and the ones below stay in place.
            top += h;
            // Only rows whose canvas reaches the visible area are handed to the painter.
            if (y + h + overflow < 0 || y - overflow > visibleHeight) continue;
            WaveformRowsItem::Row row;
            // Points at one trace but shares ownership of the whole window, so nothing is copied
            // and the trace stays valid for the painter after the paging part moves on to another
            // window.
            row.trace = std::shared_ptr<const nevo::SignalTrace>(window, &t);
            row.vertical.gain = screen_.gain;
            row.vertical.amplitudeScale = screen_.display.amplitudeScale();
            row.vertical.autoFit = screen_.display.amplitudeAutoFit;
            // The common height, not `h`: a focused row gets more room but keeps the calibration
            // of the others.
            row.vertical.calibratedHalfHeightPoints = height;
            row.vertical.polarity = screen_.display.polarity();
            std::optional<std::string> colorName;
            if (current->rowDisplay) {
                // Looked up by trace identifier; a row without an entry keeps the default display
                // and has no colour name.
                if (auto it = current->rowDisplay->find(t.id()); it != current->rowDisplay->end()) {
                    row.vertical.rowDisplay = it->second;
                    colorName = it->second.colorName;
                }
            }
            row.top = y;
            row.height = h;
            row.overflow = overflow;
            row.color = traceColor(colorName, dark);
            if (original) {
                // The original is a window of its own, so the row is searched for in it; where it
                // has no such row, the trace is drawn without an underlay.
                if (const nevo::SignalTrace* under = sameRow(*original, i, t)) {
                    row.underlay = std::shared_ptr<const nevo::SignalTrace>(original, under);
                    row.underlayColor = underlayColor;
                }
            }
            painted.push_back(std::move(row));
        }
    }
    rowsItem_->setRows(std::move(painted));
}

// Returns copies of the traces, so a print or an export keeps its data when the window on screen
// is replaced.
std::vector<nevo::SignalTrace> ViewerModel::displayedTraces() const {
    std::vector<nevo::SignalTrace> out;
    const nevo::Recording* current = recording();
    const nevo::WaveformWindow window = paging_->window();
    if (!current || !window) return out;
    for (std::size_t i : nevo::displayedTraceIndexes(*window, current->selectedChannelIndexes,
                                                     showsCleanedRun(), rowFilter()))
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
    // The annotations and drawings belong to a recording, and the drawings go along only while the
    // screen shows them, so the print matches the view.
    if (const nevo::Recording* r = recording()) {
        c.annotationOverlays = annotations_->windowOverlays();
        if (r->drawings && screen_.display.showsDrawings) c.drawings = *r->drawings;
    }
    return c;
}

QString ViewerModel::printCurrentView() {
    const nevo::Recording* current = recording();
    // With no recording or no rows nothing is written, and the empty text returned tells the
    // caller so.
    if (!current || rowCount() <= 0) return {};
    QString file;
    try {
        file = QString::fromStdString(nevo::writeCurrentViewPrint(*current, currentViewContext(),
                                                                  nevo::files::privateTempRoot() / "Print")
                                          .string());
    } catch (const std::exception& e) {
        // A failed write ends here as a message in the application, so no exception reaches QML.
        app_->setActiveError(text(e.what()));
        return {};
    }
    // Nothing here opens PDF files: the page says so rather than staying silent.
    const bool opened =
        printOpener_ ? printOpener_(file) : QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    if (!opened) app_->setActiveError(text(nevo::kit::pageNotPrinted));
    // The file has been written by now, so its path is returned whether or not something could
    // open it.
    return file;
}

QVariantList ViewerModel::savedWindowChannelIndexes() const {
    std::vector<nevo::panels::InspectorRow> displayed;
    for (const nevo::SignalTrace& t : displayedTraces()) displayed.push_back({t.id(), t.channelIndex});
    QVariantList out;
    for (const std::int64_t index :
         nevo::panels::savedWindowChannelIndexes(displayed, screen_.selectedTraceIDs))
        out.append(QVariant::fromValue(static_cast<int>(index)));
    return out;
}

QVariantMap ViewerModel::selectedRowsSheet() const {
    QVariantList list;
    double top = 0;
    for (const nevo::SignalTrace& t : displayedTraces()) {
        // Rows that are not selected take no space: three selected rows stand at 0, 88 and 176,
        // and the content is 264 high. showSelectedRows() has to count the same way.
        if (!screen_.selectedTraceIDs.count(t.id())) continue;
        list.append(QVariantMap{{QStringLiteral("traceId"), text(t.id())},
                                {QStringLiteral("label"), text(t.label)},
                                {QStringLiteral("top"), top}});
        top += kSelectedRowHeight;
    }
    return {{QStringLiteral("count"), static_cast<int>(list.size())},
            {QStringLiteral("scaleLabel"), text(std::string(label(screen_.display.amplitudeScale())))},
            {QStringLiteral("rowHeight"), kSelectedRowHeight},
            {QStringLiteral("contentHeight"), top},
            {QStringLiteral("rows"), list}};
}

void ViewerModel::showSelectedRows(WaveformRowsItem* item, double offset, double height) const {
    if (!item) return;
    // `item` is the sheet's own, with its own scroll offset and height, but it shows the same time
    // window as the screen.
    item->setWindow(screen_.currentTime, screen_.windowDuration);
    std::vector<WaveformRowsItem::Row> painted;
    const nevo::Recording* current = recording();
    const nevo::WaveformWindow window = paging_->window();
    if (current && window) {
        const bool dark = KitPaletteObject::instance()->isDark();
        // The polarity as stored now: the sheet reads the setting each time it draws.
        const nevo::Settings* settings = app_->settings();
        const nevo::WaveformPolarity polarity =
            settings ? nevo::ViewerDisplaySettings::load(*settings).polarity() : screen_.display.polarity();
        double top = 0;
        for (std::size_t i : nevo::displayedTraceIndexes(*window, current->selectedChannelIndexes,
                                                         showsCleanedRun(), rowFilter())) {
            const nevo::SignalTrace& t = (*window)[i];
            // Comes before the place is advanced, unlike the visibility test below, so unselected
            // rows leave no gap while rows scrolled out still count.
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
            if (current->rowDisplay) {
                if (auto it = current->rowDisplay->find(t.id()); it != current->rowDisplay->end()) {
                    row.vertical.rowDisplay = it->second;
                    colorName = it->second.colorName;
                }
            }
            row.top = y;
            row.height = kSelectedRowHeight;
            // The sheet gives a trace no room beyond its row, which is why the visibility test
            // above needs no overflow term.
            row.overflow = 0;
            row.color = traceColor(colorName, dark);
            painted.push_back(std::move(row));
        }
    }
    item->setRows(std::move(painted));
}

void ViewerModel::scrollRows(int step) {
    // keyboardRowIndex_ is kept between calls, so repeated keys walk on from the last row. No next
    // row leaves both the index and the scroll position alone.
    const auto next = nevo::viewerKeyboardRowAfter(keyboardRowIndex_, step, rowCount());
    if (!next) return;
    keyboardRowIndex_ = *next;
    const auto all = rows();
    if (keyboardRowIndex_ >= static_cast<std::int64_t>(all.size())) return;
    const Row& row = all[static_cast<std::size_t>(keyboardRowIndex_)];
    const double top = row.top;
    const double bottom = top + row.height;
    // Scrolls just far enough to show the row, and not at all when it is in view. At offset 100
    // with an area of 400, a row from 450 to 530 ends below 500, so the offset becomes 130.
    if (top < scrollOffset_)
        setScrollOffset(top);
    else if (bottom > scrollOffset_ + traceAreaSize_.height())
        setScrollOffset(bottom - traceAreaSize_.height());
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
    // A reset is stored like any other choice of rows, and does nothing when the number is 0
    // already.
    setRowsPerScreen(0);
}

void ViewerModel::selectAllRows() {
    QStringList ids;
    // Takes the rows listed now, so traces hidden by a row filter are not selected, and an earlier
    // selection of them is replaced.
    for (const Row& row : rows()) ids.append(text(row.traceId));
    setSelectedTraceIds(ids);
}

void ViewerModel::deselectRows() {
    setSelectedTraceIds({});
}

void ViewerModel::tapRowLabel(const QString& traceId, bool shiftHeld) {
    // The rows are passed in display order, because a range taken with Shift runs from the anchor
    // through the rows between.
    std::vector<nevo::ViewerDisplayedRow> displayed;
    for (const Row& row : rows()) displayed.push_back({row.traceId, row.channelIndex});
    nevo::ViewerRowSelection selection;
    selection.selectedTraceIDs = screen_.selectedTraceIDs;
    selection.selectionAnchorID = selectionAnchor_;
    nevo::tapRowLabel(selection, traceId.toStdString(), shiftHeld, displayed);
    // The anchor is kept beside the screen state, so it does not go into the session; the
    // selection itself goes through setSelectedTraceIds(), which stores it and notifies.
    selectionAnchor_ = selection.selectionAnchorID;
    QStringList ids;
    for (const auto& id : selection.selectedTraceIDs) ids.append(text(id));
    setSelectedTraceIds(ids);
}

void ViewerModel::doubleTapRow(qint64 channelIndex) {
    // A temporary that carries just the focused channel into the rule and back out.
    // setFocusedChannel() then drops a result that changes nothing.
    nevo::ViewerRowSelection selection;
    selection.focusedChannel = screen_.focusedChannel;
    nevo::doubleTapRow(selection, channelIndex, tools_->drawingOn());
    setFocusedChannel(selection.focusedChannel
                          ? QVariant::fromValue(static_cast<qint64>(*selection.focusedChannel))
                          : QVariant());
}

void ViewerModel::doubleTapRowAt(double y) {
    for (const Row& row : rows()) {
        const double top = row.top - scrollOffset_;
        // The top belongs to the row and the bottom to the next one: with rows from 0 to 50 and
        // from 50 to 100, a tap at 50 goes to the second. A tap below the last row does nothing.
        if (y >= top && y < top + row.height) return doubleTapRow(row.channelIndex);
    }
}

void ViewerModel::tapTrace() {
    // A tap while annotating belongs to the annotation, so the keyboard is not asked for.
    if (annotations_->isAnnotating()) return;
    requestKeyboard();
}

void ViewerModel::chooseRowsPerScreen(int rows) {
    setRowsPerScreen(rows);
    // The screen's own number and the stored default are separate: the screen may already show
    // this many rows while the default still differs, so each is checked by itself.
    if (screen_.display.rowsPerScreenDefault == rows) return;
    const auto before = screen_.display;
    screen_.display.rowsPerScreenDefault = rows;
    display_->saveChanges(before);
}

void ViewerModel::toggleRowSelection(const QString& traceId) {
    QStringList ids = selectedTraceIds();
    if (ids.contains(traceId))
        ids.removeAll(traceId);
    else
        ids.append(traceId);
    setSelectedTraceIds(ids);
}

// ---- modes and modal state --------------------------------------------------------------------

void ViewerModel::setControlsVisible(bool visible) {
    if (visible == screen_.controlsVisible) return;
    screen_.controlsVisible = visible;
    storeToSession();
    emit modesChanged();
}

void ViewerModel::toggleControls() {
    setControlsVisible(!screen_.controlsVisible);
}

void ViewerModel::setShowElectrodeMap(bool shown) {
    if (shown == screen_.showElectrodeMap) return;
    screen_.showElectrodeMap = shown;
    storeToSession();
    emit modesChanged();
}

void ViewerModel::toggleElectrodeMap() {
    setShowElectrodeMap(!screen_.showElectrodeMap);
}

void ViewerModel::setShowGoTo(bool shown) {
    setModalFlag(QStringLiteral("showGoTo"), shown);
}

void ViewerModel::handleEscape() {
    // One press leaves one mode, tested in this order: with annotating and drawing both on, this
    // call ends annotating and does not reach the drawing branch.
    if (annotations_->isAnnotating())
        annotations_->setAnnotating(false);
    else if (tools_->drawingOn())
        tools_->setDrawingOn(false);
    else
        tools_->setZoomAreaArmed(false);
}

void ViewerModel::requestKeyboard() {
    // A counter rather than a flag, so two requests in a row are two different values and a QML
    // binding notices both.
    ++keyboardRequestToken_;
    emit modesChanged();
}

namespace {

// The view-model's sheets and panels by the names QML uses for them.
const std::unordered_map<std::string, bool nevo::ViewerModalState::*>& modalFlags() {
    // Pointers to members let one table serve reading and writing. QML refers to these flags by
    // text, so a name changed here must change there too. The error, draft and CSV flags are
    // absent because modalState() takes them from the application.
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
    // An unknown name reads as false; setModalFlag() ignores it in the same way.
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
    // The keyboard is asked for again only on the step from modal to not modal. With two sheets
    // open, closing the first changes nothing and closing the second raises the token.
    if (wasModal_ && !modal) ++keyboardRequestToken_;
    wasModal_ = modal;
    emit modesChanged();
}

nevo::ViewerModalState ViewerModel::modalState() const {
    // A copy, so the application's three flags are laid over this screen's own without being
    // written into modal_.
    nevo::ViewerModalState state = modal_;
    if (app_->hasApp()) {
        const auto app = app_->appModalState();
        state.hasActiveError = app.hasActiveError;
        state.hasPendingDraft = app.hasPendingDraft;
        state.hasPendingCSVImport = app.hasPendingCSVImport;
    }
    return state;
}

bool ViewerModel::isPresentingModal() const {
    return nevo::isPresentingModal(modalState());
}

bool ViewerModel::keyboardActive() const {
    // In a comparison just the active side takes the keys; a sheet or an application message holds
    // them back on any screen.
    return !isPresentingModal() && isActiveComparePane();
}

#include "moc_ViewerModel.cpp"
