/*
 * Moves and resizes the stretch of a recording that the viewer shows, and loads the data for it.
 * Page steps, jumps, drags, scrolls, slider moves and automatic page turns work out a requested
 * start and hand it to applyStart(); zooms and pinches go through setWindowDuration(). Both write
 * the viewer's screen state, signal the change, reload, store the session and pass the movement on
 * for comparison. reloadWindow() builds a snapshot for the loader, whose onChange callback pushes
 * the rows. Nothing loads until the screen has appeared, and screenDisappeared() replaces the
 * loader. The remaining methods turn the window and recording into overlay and timeline rows.
 */
#include "viewer/ui/ViewerPagingModel.h"

#include <QColor>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

#include "kit/ui/QtConversions.h"
#include "model/common/ModelTexts.h"
#include "preprocessing/CleanedViewerWindow.h"
#include "preprocessing/PreprocessingRunReplay.h"
#include "viewer/ViewerAutoPaging.h"
#include "viewer/ViewerCommandHandlers.h"
#include "viewer/ViewerRulerLabels.h"
#include "viewer/ViewerWindowLoader.h"
#include "viewer/ViewerZoom.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerToolsModel.h"

using nevo::qt::text;

// The viewer is also the QObject parent, so this model is deleted along with it.
ViewerPagingModel::ViewerPagingModel(ViewerModel& viewer, std::shared_ptr<nevo::Executor> executor,
                                     nevo::WaveformWindowCache& cache)
    : QObject(&viewer), viewer_(viewer), executor_(std::move(executor)), cache_(cache) {
    makeLoader();
    autoPaging_ = std::make_unique<nevo::ViewerAutoPaging>(viewer_.clock());
    autoPagingTimer_ = new QTimer(this);
    // The timer only asks, ten times a second; whether a page is due is decided by autoPaging_
    // from the viewer's clock. A due turn can therefore show about 0.1 s late.
    autoPagingTimer_->setInterval(100);
    connect(autoPagingTimer_, &QTimer::timeout, this, &ViewerPagingModel::pollAutoPaging);

    using Gap = nevo::ViewerGapBand;
    using Junction = nevo::ViewerJunctionMark;
    // Builds a column reader from a pointer to a member, so each role below needs only its name
    // and field.
    const auto number = [](auto field) { return [field](const auto& row) { return QVariant(row.*field); }; };
    const auto string = [](auto field) {
        return [field](const auto& row) { return QVariant(text(row.*field)); };
    };
    // Labels carry no identifier of their own, so a row is identified by its place in the list.
    rulerLabels_ = new RecordList<RulerLabel>(
        {{"x", number(&RulerLabel::x)}, {"text", string(&RulerLabel::text)}},
        [](const RulerLabel& l) { return QString::number(l.position); }, this);
    gapOverlays_ = new RecordList<Gap>(
        {{"x", number(&Gap::x)},
         {"width", number(&Gap::width)},
         {"showsTag", number(&Gap::showsTag)},
         {"tag", string(&Gap::tag)},
         {"identifier", string(&Gap::identifier)}},
        [](const Gap& g) { return text(g.identifier); }, this);
    junctionOverlays_ = new RecordList<Junction>(
        {{"x", number(&Junction::x)},
         {"tagX", number(&Junction::tagX)},
         {"tag", string(&Junction::tag)},
         {"identifier", string(&Junction::identifier)}},
        [](const Junction& j) { return text(j.identifier); }, this);
    // An unset optional becomes an invalid QVariant, so a marker without a width or colour differs
    // from one whose width is 0.
    const auto optional = [](auto field) {
        return [field](const TimelineMarker& m) { return m.*field ? QVariant(*(m.*field)) : QVariant(); };
    };
    timelineMarkers_ = new RecordList<TimelineMarker>(
        {{"kind", number(&TimelineMarker::kind)},
         {"x", number(&TimelineMarker::x)},
         {"width", optional(&TimelineMarker::width)},
         {"color", optional(&TimelineMarker::color)}},
        [](const TimelineMarker& m) { return QString::number(m.position); }, this);
}

// Defaulted here, where the loader and paging types held by unique_ptr are complete and can be
// deleted.
ViewerPagingModel::~ViewerPagingModel() = default;

// ---- the window ---------------------------------------------------------------------------------

double ViewerPagingModel::windowStart() const {
    return viewer_.screenState().currentTime;
}

double ViewerPagingModel::windowDuration() const {
    return viewer_.screenState().windowDuration;
}

// The common path for moving the window without changing its length. The request may lie outside
// the recording: setWindowStart() gets the viewable end and settles the real start.
void ViewerPagingModel::applyStart(double requested) {
    nevo::ViewerScreenState& state = viewer_.screenState();
    const double before = state.currentTime;
    state.setWindowStart(requested, viewer_.viewableEnd());
    // The stored value is compared, not the request, so paging on at the edge of the recording
    // causes no signal, reload or compare step.
    if (state.currentTime == before) return;
    viewer_.tools()->clearHover();
    emit windowChanged();
    emit viewer_.overlaysChanged();
    reloadWindow();
    viewer_.storeToSession();
    // Sends the distance really moved. If a request to go from 85 to 95 is held at 90, the step
    // sent is 5, not 10.
    viewer_.sendCompareStep(state.currentTime - before);
}

void ViewerPagingModel::setWindowStart(double seconds) {
    applyStart(seconds);
}

void ViewerPagingModel::setWindowDuration(double seconds) {
    nevo::ViewerScreenState& state = viewer_.screenState();
    // A new length can also move the start, so the old start is kept to work out the compare step.
    // The step is 0 when only the length changed.
    const double before = state.currentTime;
    if (!state.setWindowLength(seconds, viewer_.viewableEnd())) return;
    emit windowChanged();
    emit viewer_.overlaysChanged();
    // The length and a clamped start are one change: one load.
    reloadWindow();
    viewer_.storeToSession();
    viewer_.sendCompareStep(state.currentTime - before);
}

double ViewerPagingModel::latestWindowStart() const {
    // With 100 s viewable and a 30 s window this is 70. A recording shorter than the window gives
    // 0 rather than a negative start.
    return std::max(0.0, viewer_.viewableEnd() - windowDuration());
}

bool ViewerPagingModel::isAutoPaging() const {
    return autoPaging_->isPaging();
}

bool ViewerPagingModel::canZoomBack() const {
    return !viewer_.screenState().zoomHistory.empty();
}

int ViewerPagingModel::zoomHistoryCount() const {
    return static_cast<int>(viewer_.screenState().zoomHistory.size());
}

// ---- loading ------------------------------------------------------------------------------------

void ViewerPagingModel::makeLoader() {
    // Assigning over loader_ destroys the previous loader, so the callbacks have to be set again
    // on the new one each time.
    loader_ = std::make_unique<nevo::ViewerWindowLoader>(executor_, cache_);
    loader_->onChange = [this] {
        // The guard has a name so that it lives to the end of the callback and spans the selection
        // update, the pushed rows and the signals.
        const ViewerModel::ScreenNoticeBurst burst(viewer_);
        viewer_.keepSelectionOnScreen();
        viewer_.pushRows();
        emit loadChanged();
        emit viewer_.loadChanged();
        emit viewer_.rowsChanged();
    };
    loader_->onError = [this](const std::string& message) {
        // A cleaned run's empty message is no error to show.
        if (message.empty()) return;
        viewer_.reportLoadError(text(message));
    };
}

void ViewerPagingModel::screenAppeared() {
    // Forgetting the header makes the next reload read it from the app again, even for the same
    // recording.
    header_.reset();
    headerKey_.reset();
}

void ViewerPagingModel::screenDisappeared() {
    // Both halves stop together: the paging state, which isAutoPaging() reports, and the timer
    // that polls it.
    autoPaging_->stop();
    autoPagingTimer_->stop();
    // The old loader's destructor cancels its load and read-ahead; late results are dropped.
    makeLoader();
    // The rows drawn so far belong to the screen that went: until the next one's window is read
    // the rows are empty, never one recording's traces under another's name.
    viewer_.pushRows();
    emit loadChanged();
    emit viewer_.rowsChanged();
}

void ViewerPagingModel::reloadWindow() {
    // Window changes made before the screen appears still update the state; they just load nothing
    // and are not counted.
    if (!viewer_.hasAppeared()) return;
    // Counts attempts, including those that fail below before any samples are read.
    ++loadCount_;
    const nevo::Recording* recording = viewer_.recording();
    ViewerAppLink& app = viewer_.app();
    if (!recording || !app.hasApp()) {
        loader_->loadFailedBeforeStart("The recording is no longer in the library.");
        return;
    }
    nevo::ViewerWindowSnapshot snapshot;
    try {
        const nevo::ViewerReloadKey key = nevo::ViewerReloadKey::of(*recording);
        // The header is kept between reloads, so paging through one recording does not fetch it
        // each time. A changed reload key, or a header dropped after a failure, fetches it again.
        if (!header_ || headerKey_ != key) {
            header_ = std::make_shared<const nevo::EDFHeader>(app.header(*recording));
            headerKey_ = key;
        }
        snapshot.fileURL = app.recordingFile(*recording);
    } catch (const std::exception& e) {
        // Dropping the header is enough to force a new try: the check above fetches when header_
        // is null, whatever headerKey_ still holds.
        header_.reset();
        loader_->loadFailedBeforeStart(e.what());
        return;
    }
    const nevo::ViewerScreenState& state = viewer_.screenState();
    snapshot.recordingID = recording->id;
    snapshot.header = header_;
    // The channels to read depend on the montage as well as on the user's selection, so both are
    // passed.
    snapshot.channelIndexes =
        nevo::montageReadChannelIndexes(recording->selectedSignalChannelIndexes(), recording->montagePreset);
    snapshot.start = state.currentTime;
    snapshot.duration = state.windowDuration;
    snapshot.montage = recording->montagePreset;
    snapshot.filterSettings = state.filterSettings;
    if (viewer_.showsCleanedRun()) {
        // The saved run replayed on the raw samples of this window; a run the library no longer
        // holds shows no rows (raw is never put in their place).
        const std::optional<nevo::PreprocessingRun> run = viewer_.activeCleanedRun();
        if (!run) {
            // The empty message marks this as a case without an error to show; the onError
            // callback in makeLoader() returns early on it.
            loader_->loadFailedBeforeStart({});
            return;
        }
        nevo::CleanedWindowRequest request;
        // The request holds its own copies of the recording, header and run, because the closures
        // below may run after this method has returned and the viewer has moved on.
        request.recording = *recording;
        request.fileURL = snapshot.fileURL;
        request.header = *header_;
        request.run = *run;
        request.start = state.currentTime;
        request.duration = state.windowDuration;
        request.accessibleEnd = viewer_.viewableEnd();
        request.filter = state.filterSettings;
        // With "Show Original" on, a run that took ICA components out is also replayed with them
        // kept, in the same task: the viewer draws that under each cleaned row.
        const bool comparesOriginal = viewer_.display()->showsOriginal() && run->icaRemoval.has_value();
        // One const request is shared by both closures, so neither can change what the other
        // replays and the recording is not copied for each.
        auto shared = std::make_shared<const nevo::CleanedWindowRequest>(std::move(request));
        snapshot.madeWindow = [shared](const nevo::CancellationToken& cancel) {
            return nevo::loadCleanedWindow(*shared, nevo::PreprocessingRunReplay::cleanedWindowSteps(),
                                           cancel);
        };
        if (comparesOriginal)
            snapshot.madeOriginalWindow = [shared](const nevo::CancellationToken& cancel) {
                // The shared request is const, so the variant that keeps the components works on a
                // copy and differs in that one flag.
                nevo::CleanedWindowRequest kept = *shared;
                kept.keepingComponents = true;
                return nevo::loadCleanedWindow(kept, nevo::PreprocessingRunReplay::cleanedWindowSteps(),
                                               cancel);
            };
    }
    loader_->loadWindow(std::move(snapshot));
}

// The reference comes from the current loader, which screenDisappeared() replaces, so do not keep
// it across that call.
const std::vector<nevo::SignalTrace>& ViewerPagingModel::traces() const {
    return loader_->traces();
}

nevo::WaveformWindow ViewerPagingModel::window() const {
    return loader_->window();
}

nevo::WaveformWindow ViewerPagingModel::originalWindow() const {
    return loader_->originalWindow();
}

bool ViewerPagingModel::isLoading() const {
    return loader_->isLoading();
}

// Tells which start the loaded traces were requested for, which can differ from windowStart()
// while a newer window is loading. The result is an invalid QVariant when there are no traces or
// the first has no requested start.
QVariant ViewerPagingModel::loadedWindowStart() const {
    const auto& loaded = loader_->traces();
    if (loaded.empty() || !loaded.front().requestedStartTime) return {};
    return *loaded.front().requestedStartTime;
}

bool ViewerPagingModel::hasWindowLimit() const {
    return loader_->windowLimit().has_value();
}

// An empty map means there is no limit. When a limit has no fitting length, offerTitle is an empty
// string and the fittingDurationSeconds key is absent, so check for it before calling
// showShorter().
QVariantMap ViewerPagingModel::windowLimit() const {
    QVariantMap map;
    const auto& limit = loader_->windowLimit();
    if (!limit) return map;
    map[QStringLiteral("title")] = QStringLiteral("This window is too large to draw");
    map[QStringLiteral("message")] = text(limit->message());
    if (limit->fittingDurationSeconds) {
        map[QStringLiteral("offerTitle")] =
            text("Show " + nevo::durationSummaryText(*limit->fittingDurationSeconds));
        map[QStringLiteral("fittingDurationSeconds")] = *limit->fittingDurationSeconds;
    } else {
        map[QStringLiteral("offerTitle")] = QString();
    }
    return map;
}

void ViewerPagingModel::showShorter(double seconds) {
    setWindowDuration(seconds);
    // Puts the start through its bounds once more under the new length. When it is already within
    // them, applyStart() returns early and no second load follows.
    applyStart(windowStart());
}

// ---- commands -----------------------------------------------------------------------------------

void ViewerPagingModel::pageBackward() {
    // Near the beginning the request can be negative: a 10 s window at 4 asks for -6. Bounding it
    // is left to applyStart(), as for the other commands here.
    applyStart(windowStart() - windowDuration());
}

void ViewerPagingModel::pageForward() {
    applyStart(windowStart() + windowDuration());
}

void ViewerPagingModel::stepBackward() {
    // A step is a tenth of the window but at least 0.1 s: 1 s in a 10 s window, and 0.1 s rather
    // than 0.05 s in a 0.5 s window.
    applyStart(windowStart() - std::max(windowDuration() / 10, 0.1));
}

void ViewerPagingModel::stepForward() {
    applyStart(windowStart() + std::max(windowDuration() / 10, 0.1));
}

void ViewerPagingModel::jumpToStart() {
    applyStart(0);
}

void ViewerPagingModel::jumpToEnd() {
    // Asks for the end itself, which is later than latestWindowStart(), and relies on the screen
    // state to pull the start back.
    applyStart(viewer_.viewableEnd());
}

// Goes to a typed or chosen time. viewerJump() gets the go-to annotations too and returns both the
// start to request and the annotations to reveal.
void ViewerPagingModel::jumpTo(double seconds) {
    viewer_.setShowGoTo(false);
    std::vector<nevo::ViewerJumpAnnotation> annotations;
    for (const auto& a : viewer_.annotations()->goToAnnotations())
        annotations.push_back({a.id, a.onsetSeconds});
    const auto jump = nevo::viewerJump(seconds, windowDuration(), annotations);
    // A copy of the visible set, changed here and handed back only if the jump added something to
    // it.
    std::set<nevo::Uuid> shown = viewer_.annotations()->visibleAnnotationIDs();
    bool revealed = false;
    // insert() stands left of the || on purpose. The other way round, the first newly revealed
    // annotation would short-circuit the test and the ones after it would never be inserted.
    for (const nevo::Uuid& id : jump.revealedIDs) revealed = shown.insert(id).second || revealed;
    if (revealed) viewer_.annotations()->setVisibleAnnotationIDs(std::move(shown));
    applyStart(jump.requestedStart);
}

void ViewerPagingModel::zoomIn() {
    setWindowDuration(nevo::nextWindowLength(nevo::ZoomDirection::shorter, windowDuration()));
}

void ViewerPagingModel::zoomOut() {
    setWindowDuration(nevo::nextWindowLength(nevo::ZoomDirection::longer, windowDuration()));
}

void ViewerPagingModel::resetZoom() {
    setWindowDuration(nevo::defaultViewerWindowSeconds);
}

// Undoes the latest zoom by taking its snapshot off the history, so calling again goes one step
// further back. With an empty history nothing changes.
void ViewerPagingModel::zoomBack() {
    nevo::ViewerScreenState& state = viewer_.screenState();
    const auto snapshot = nevo::popZoomSnapshot(state.zoomHistory);
    if (!snapshot) return;
    viewer_.tools()->setZoomAreaArmed(false);
    state.rowsPerScreen = snapshot->rowsPerScreen;
    // The length goes first because the start is bounded by it. In a 100 s recording, returning
    // from a 30 s window to a 5 s one at 95 would stop at 70 if the start were applied while the
    // window was still 30 s long.
    setWindowDuration(snapshot->windowDuration);
    applyStart(snapshot->windowStart);
    // Stored again because the two calls above return early when length and start are unchanged,
    // and the restored rowsPerScreen would then not be saved.
    viewer_.storeToSession();
    viewer_.pushRows();
    emit viewer_.rowsChanged();
    emit viewer_.modesChanged();
    // The row that was at the top comes back to the top.
    if (snapshot->topRowID) {
        // Looked up after pushRows(), by trace identifier rather than by a saved offset, because
        // the row's top depends on the current layout. If the row is gone, the scroll offset stays
        // as it is.
        for (const ViewerModel::Row& row : viewer_.rows())
            if (row.traceId == *snapshot->topRowID) {
                viewer_.setScrollOffset(row.top);
                break;
            }
    }
}

// ---- automatic paging ---------------------------------------------------------------------------

bool ViewerPagingModel::toggleAutoPaging() {
    // A refused toggle leaves the timer alone and sends no signal; the false result tells the
    // caller.
    if (!autoPaging_->toggle()) return false;
    if (autoPaging_->isPaging())
        autoPagingTimer_->start();
    else
        autoPagingTimer_->stop();
    emit viewer_.modesChanged();
    return true;
}

// Runs on each timer tick. The context is built afresh because the user may have moved or resized
// the window, or opened a dialog, since the last tick.
void ViewerPagingModel::pollAutoPaging() {
    nevo::AutoPageContext c;
    c.currentTime = windowStart();
    c.windowDuration = windowDuration();
    c.viewableEnd = viewer_.viewableEnd();
    c.isPresentingModal = viewer_.isPresentingModal();
    const auto turn = autoPaging_->poll(c);
    if (turn.outcome == nevo::AutoPageOutcome::turned) applyStart(turn.windowStart);
    // Paging can end by itself during a poll, so the timer is stopped here as well as in
    // toggleAutoPaging().
    if (turn.outcome == nevo::AutoPageOutcome::stopped) {
        autoPagingTimer_->stop();
        emit viewer_.modesChanged();
    }
}

void ViewerPagingModel::setAutoPageSeconds(double seconds) {
    autoPaging_->setAutoPageSeconds(seconds);
}

void ViewerPagingModel::clockChanged() {
    const bool wasPaging = autoPaging_->isPaging();
    // The old object's page time is read before the assignment destroys it, so the user's setting
    // carries over to the new clock.
    autoPaging_ = std::make_unique<nevo::ViewerAutoPaging>(viewer_.clock(), autoPaging_->autoPageSeconds());
    // Running paging does not carry over: the timer stops and the views are told, so the user has
    // to start it again.
    if (!wasPaging) return;
    autoPagingTimer_->stop();
    emit viewer_.modesChanged();
}

// ---- gestures -----------------------------------------------------------------------------------

void ViewerPagingModel::dragEnded(double dx, double dy, double plotWidth) {
    if (viewer_.annotations()->isAnnotating()) return;  // a span draft, not a pan
    // Only a mainly horizontal drag pans; an equal or larger vertical part is ignored. Writing the
    // tests as !(a > b) also rejects NaN, and a zero plot width never reaches the division.
    if (!(std::abs(dx) > std::abs(dy)) || !(plotWidth > 0)) return;
    // Dragging right shows earlier time: 200 px across a 1000 px plot with a 10 s window moves the
    // start back by 2 s.
    applyStart(windowStart() - windowDuration() * dx / plotWidth);
}

void ViewerPagingModel::pinchEnded(double scale) {
    // Zero, negative, NaN and infinite scales are dropped before the division.
    if (!(scale > 0) || !std::isfinite(scale)) return;
    // Spreading the fingers shortens the window: scale 2 turns 20 s into 10 s. Scale 8 would give
    // 2.5 s and is held at 5 s.
    const double length = std::clamp(windowDuration() / scale, 5.0, 300.0);
    setWindowDuration(length);
    applyStart(windowStart());
}

void ViewerPagingModel::scrollDelta(double dx, double dy, double plotWidth) {
    // A wheel or trackpad scroll while the ruler or a caliper handle is dragged moves nothing.
    if (viewer_.tools()->rulerInteracting() || viewer_.tools()->caliperInteracting()) return;
    // The amount is empty when the navigator has no horizontal movement to hand out for this
    // event. Its axis is asked only afterwards, so the answer takes this event into account.
    const auto amount = scrollNavigator_.consume(dx, dy, viewer_.clock().now());
    // Vertical scrolling goes on unless the gesture counts as horizontal, so small vertical drift
    // in a sideways swipe does not move the rows.
    if (scrollNavigator_.axis() != nevo::ViewerScrollNavigator::Axis::horizontal && dy != 0)
        viewer_.setScrollOffset(viewer_.scrollOffset() - dy);
    if (amount && plotWidth > 0) applyStart(windowStart() - windowDuration() * *amount / plotWidth);
}

void ViewerPagingModel::scrollEnded(double plotWidth) {
    // finish() comes before the interaction check so that the gesture is closed even when its
    // remaining movement is thrown away; otherwise it could leak into the next scroll.
    const auto rest = scrollNavigator_.finish();
    if (viewer_.tools()->rulerInteracting() || viewer_.tools()->caliperInteracting()) return;
    if (rest && plotWidth > 0) applyStart(windowStart() - windowDuration() * *rest / plotWidth);
}

QVariantMap ViewerPagingModel::timelineThumb(double barWidth) const {
    const auto thumb =
        nevo::viewerTimelineThumb(barWidth, viewer_.viewableEnd(), windowStart(), windowDuration());
    return {{QStringLiteral("x"), thumb.x}, {QStringLiteral("width"), thumb.width}};
}

void ViewerPagingModel::timelineDragChanged(double pressX, double x, double barWidth) {
    // Worked out again on each event, because an earlier one may already have moved the window and
    // the thumb with it.
    const auto thumb =
        nevo::viewerTimelineThumb(barWidth, viewer_.viewableEnd(), windowStart(), windowDuration());
    // No value means this movement asks for no page change, so a fast drag need not load a window
    // for each event.
    if (auto start = timelineScrub_.changed(pressX, x, thumb, barWidth, viewer_.clock().now()))
        applyStart(*start);
}

void ViewerPagingModel::timelineDragEnded(double x, double barWidth) {
    const auto thumb =
        nevo::viewerTimelineThumb(barWidth, viewer_.viewableEnd(), windowStart(), windowDuration());
    // Unlike changed(), ended() gives a start each time, so the window lands where the drag
    // stopped even if the last movements were skipped.
    applyStart(timelineScrub_.ended(x, thumb, barWidth, viewer_.clock().now()));
}

void ViewerPagingModel::sliderMoved(double value) {
    // The throttle works like the timeline drag: moves may yield nothing, while sliderReleased()
    // applies a start in any case.
    if (auto start = sliderThrottle_.moved(value, viewer_.clock().now())) applyStart(*start);
}

void ViewerPagingModel::sliderReleased(double value) {
    applyStart(sliderThrottle_.released(value, viewer_.clock().now()));
}

// ---- the time axis and the timeline -------------------------------------------------------------

QString ViewerPagingModel::durationText() const {
    return text(nevo::clockText(viewer_.viewableEnd()));
}

QStringList ViewerPagingModel::timelineTickLabels() const {
    QStringList labels;
    // Five labels, for tick indexes 0 to 4.
    for (int i = 0; i <= 4; ++i) labels.append(text(nevo::viewerTimelineTickLabel(viewer_.viewableEnd(), i)));
    return labels;
}

QString ViewerPagingModel::timelineAccessibilityValue() const {
    return text(nevo::viewerTimelineAccessibilityValue(windowStart(), viewer_.viewableEnd()));
}

// Gaps are found for the current window and then placed in plot pixels, so the result goes stale
// when the window, the recording or the plot width changes.
std::vector<nevo::ViewerGapBand> ViewerPagingModel::currentGaps() const {
    const auto* r = viewer_.recording();
    if (!r) return {};
    const auto gaps = nevo::windowGaps(*r, windowStart(), windowDuration());
    return nevo::viewerGapBands(gaps, windowStart(), windowDuration(), viewer_.plotWidth());
}

std::vector<nevo::ViewerJunctionMark> ViewerPagingModel::currentJunctions() const {
    const auto* r = viewer_.recording();
    if (!r) return {};
    const auto junctions = nevo::windowJunctions(*r, windowStart(), windowDuration());
    return nevo::viewerJunctionMarks(junctions, windowStart(), windowDuration(), viewer_.plotWidth());
}

std::vector<ViewerPagingModel::RulerLabel> ViewerPagingModel::currentRulerLabels() const {
    std::vector<RulerLabel> list;
    // The floor of 1 keeps the width positive before layout or in a very narrow view: an area 904
    // wide gives 800, one 60 wide gives 1 rather than -44.
    const double width = std::max(viewer_.traceAreaSize().width() - 104, 1.0);
    for (auto& label :
         nevo::ViewerRulerLabels::labels(windowStart(), windowDuration(), width, viewer_.viewableEnd()))
        list.push_back({list.size(), label.x, std::move(label.text)});
    return list;
}

std::vector<ViewerPagingModel::TimelineMarker> ViewerPagingModel::currentTimelineMarkers() const {
    std::vector<TimelineMarker> list;
    const auto* r = viewer_.recording();
    if (!r) return list;
    // Marker places and widths are fractions of the recording, not pixels: in 3600 s, a gap at 900
    // lasting 360 gets x 0.25 and width 0.1. The floor of 1 s avoids dividing by zero for an empty
    // recording.
    const double d = std::max(r->durationSeconds, 1.0);
    const auto add = [&](const char* kind, double x, std::optional<double> width,
                         std::optional<QColor> color) {
        // Positions are numbered across all kinds together, so a gap and a tick never share a row
        // key.
        list.push_back({list.size(), QString::fromLatin1(kind), x, width, color});
    };
    const auto gaps = nevo::recordingGaps(nevo::viewerSegments(*r));
    // Only the first 200 gaps are drawn, and likewise the first 200 file annotations below, which
    // bounds the markers a crowded file can add.
    for (std::size_t i = 0; i < gaps.size() && i < 200; ++i)
        add("gap", gaps[i].startSeconds / d, gaps[i].durationSeconds / d, std::nullopt);
    if (viewer_.app().hasApp())
        for (const auto& w : viewer_.app().excludedWindows(r->id))
            add("excluded", std::clamp(w.startTime / d, 0.0, 1.0), w.duration / d, std::nullopt);
    const auto fileAnnotations = r->fileReviewAnnotations();
    for (std::size_t i = 0; i < fileAnnotations.size() && i < 200; ++i) {
        const auto& a = fileAnnotations[i];
        // A file annotation shows its own kind's colour only once it has been edited; the others
        // share the event colour. The place is held within 0 to 1, so an onset outside the
        // recording sits at the edge of the bar.
        add("tick", std::clamp(a.onsetSeconds / d, 0.0, 1.0), std::nullopt,
            a.origin == nevo::ReviewAnnotation::Origin::fileEdited
                ? viewerAnnotationKindColor(a.kind)
                : viewerAnnotationKindColor(nevo::AnnotationKind::event));
    }
    // Local notes follow the file annotations, have no limit on their number and use the colour of
    // their own kind.
    for (const auto& a : r->localNoteAnnotations())
        add("tick", std::clamp(a.onsetSeconds / d, 0.0, 1.0), std::nullopt,
            viewerAnnotationKindColor(a.kind));
    return list;
}

// These three lists depend on the visible window, so they need a new sync after it moves or
// changes length.
void ViewerPagingModel::syncOverlays() {
    rulerLabels_->setRows(currentRulerLabels());
    gapOverlays_->setRows(currentGaps());
    junctionOverlays_->setRows(currentJunctions());
}

// Kept apart from syncOverlays() because the markers come from the whole recording and do not
// change when the window moves.
void ViewerPagingModel::syncTimelineMarkers() {
    timelineMarkers_->setRows(currentTimelineMarkers());
}

#include "moc_ViewerPagingModel.cpp"
