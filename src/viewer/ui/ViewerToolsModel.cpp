/*
 * Runs the tools that lie over the traces: the hover readout, zoom to area, freehand drawing, the
 * reference ruler and the caliper. Most steps read the screen's current geometry, let the viewer
 * logic compute on it, keep the result and emit a signal for QML. screenChanged is the shared
 * refresh for drawing, ruler and caliper, and it can be held back while several changes are made.
 * Visibility flags live in the viewer's screen state and positions here, and both are written to
 * the settings together. Drawing edits are saved asynchronously and shown from this model until
 * the write concludes.
 */
#include "viewer/ui/ViewerToolsModel.h"

#include <QColor>
#include <QInputDevice>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "base/Settings.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "viewer/ViewerCommandHandlers.h"
#include "viewer/ViewerScreen.h"
#include "viewer/ViewerZoom.h"
#include "viewer/ui/TraceDrawingCanvas.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"

namespace {

using nevo::qt::text;

// Components are fractions from 0 to 1, so (1, 0, 0) comes out as "#ff0000".
QString rgbText(const nevo::DrawingRgb& c) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b))
        .name(QColor::HexRgb);
}

// The words are an agreement with routeRangeAction in the sheets model, which refuses a word it
// does not find. The switch has no default, so a compiler can warn when a case is added without a
// word.
QString caseName(nevo::CaliperRangeAction::Case kind) {
    using C = nevo::CaliperRangeAction::Case;
    switch (kind) {
        case C::annotate:
            return QStringLiteral("annotate");
        case C::analyse:
            return QStringLiteral("analyse");
        case C::exportSegment:
            return QStringLiteral("exportSegment");
        case C::saveWindow:
            return QStringLiteral("saveWindow");
        case C::exclude:
            return QStringLiteral("exclude");
    }
    return {};
}

}  // namespace

// What the tools read of the screen at one moment.
struct ViewerToolsModel::Screen {
    bool available = false;
    double start = 0;
    double duration = 0;
    double plotWidth = 0;
    double plotHeight = 0;
    double scroll = 0;
    // Where the recording's viewable part ends, not where the window ends.
    double end = 0;
    std::vector<nevo::TraceDrawingRow> rows;  // content coordinates
    // Parallel to rows: units[i] is the unit of rows[i].
    std::vector<std::string> units;
};

// The drawing logic gets its way of saving as a callback: it decides when a save is due, and
// saveDrawings does the writing and later reports back through saveConcluded.
ViewerToolsModel::ViewerToolsModel(ViewerModel& viewer)
    : QObject(&viewer), viewer_(viewer), drawing_([this](const auto& from, auto to, std::uint64_t save) {
          return saveDrawings(from, std::move(to), save);
      }) {
    connect(KitPaletteObject::instance(), &KitPaletteObject::appearanceChanged, this, [this] {
        // The canvas keeps its own dark flag and has to be told. It can still be null here, as it
        // arrives later through setCanvas.
        if (canvas_) canvas_->setDark(KitPaletteObject::instance()->isDark());
        emit appearanceChanged();
    });
}

ViewerToolsModel::~ViewerToolsModel() = default;

void ViewerToolsModel::reloadMeasuringState() {
    // loadMeasuringState does nothing once this flag is set, so it is cleared first. The refresh
    // comes last, so that the caliper is measured at the positions just read.
    loadedMeasuringState_ = false;
    loadMeasuringState();
    screenChanged();
}

TraceDrawingCanvas* ViewerToolsModel::canvas() const {
    return canvas_;
}

// A new canvas knows neither the appearance nor the strokes, so both are handed over here instead
// of waiting for the next change. Null detaches the canvas, and pushCanvas then does nothing.
void ViewerToolsModel::setCanvas(TraceDrawingCanvas* canvas) {
    if (canvas == canvas_) return;
    canvas_ = canvas;
    if (canvas_) canvas_->setDark(KitPaletteObject::instance()->isDark());
    emit inputsChanged();
    pushCanvas();
}

bool ViewerToolsModel::drawingOn() const {
    return drawing_.state().isOn;
}

void ViewerToolsModel::setDrawingOn(bool on) {
    if (on == drawing_.state().isOn) return;
    drawing_.setOn(on);
    // Drawing takes the drag: zoom to area is disarmed, and the two editing modes exclude each
    // other. Leaving it hands the keys back to the viewer.
    if (on) {
        // Set directly and not through setZoomAreaArmed, because the modesChanged at the end
        // announces it together with the drawing mode.
        zoomAreaArmed_ = false;
        viewer_.annotations()->setAnnotating(false);
        clearHover();
        // This writes the setting, so the drawings stay shown after the mode is left.
        setShowsDrawings(true);  // what is drawn can be seen
    }
    pushCanvas();
    emit drawingChanged();
    if (on)
        emit viewer_.modesChanged();
    else
        viewer_.requestKeyboard();
}

void ViewerToolsModel::toggleDrawingMode() {
    setDrawingOn(!drawingOn());
}

bool ViewerToolsModel::referenceRulerVisible() const {
    return viewer_.screenState().referenceRuler.isVisible;
}

void ViewerToolsModel::setReferenceRulerVisible(bool visible) {
    // A reference into the screen state. The assignment has to come before the save, because
    // saveMeasuringState reads the flag back through referenceRulerVisible() and would otherwise
    // store the old value.
    auto& flag = viewer_.screenState().referenceRuler.isVisible;
    if (visible == flag) return;
    flag = visible;
    saveMeasuringState();
    emit viewer_.modesChanged();
}

bool ViewerToolsModel::caliperVisible() const {
    return viewer_.screenState().caliper.isVisible;
}

void ViewerToolsModel::setCaliperVisible(bool visible) {
    auto& flag = viewer_.screenState().caliper.isVisible;
    if (visible == flag) return;
    // As with the ruler, the flag changes first, because the save reads it through
    // caliperVisible().
    flag = visible;
    saveMeasuringState();
    emit viewer_.modesChanged();
}

void ViewerToolsModel::toggleReferenceRuler() {
    setReferenceRulerVisible(!referenceRulerVisible());
}

void ViewerToolsModel::toggleCaliper() {
    setCaliperVisible(!caliperVisible());
}

void ViewerToolsModel::setZoomAreaArmed(bool armed) {
    if (armed == zoomAreaArmed_) return;
    zoomAreaArmed_ = armed;
    emit viewer_.modesChanged();
}

void ViewerToolsModel::toggleZoomArea() {
    const auto toggle = nevo::viewerToggleZoomArea(zoomAreaArmed_, drawingOn());
    // toggleDrawingMode flips the mode and does not simply end it, so this relies on
    // switchDrawingOff being set only while drawing is on.
    if (toggle.switchDrawingOff) toggleDrawingMode();
    if (toggle.endAnnotating) viewer_.annotations()->setAnnotating(false);
    setZoomAreaArmed(toggle.isZoomAreaArmed);
}

// ---- hover and zoom to area ---------------------------------------------------------------------

QVariantMap ViewerToolsModel::hover() const {
    if (!hover_) return {};
    // hasY separates a real y of 0 from the 0 that is filled in when the point has none.
    return {{QStringLiteral("x"), hover_->x},
            {QStringLiteral("text"), text(nevo::viewerHoverReadoutText(*hover_))},
            {QStringLiteral("hasY"), hover_->y.has_value()},
            {QStringLiteral("y"), hover_->y.value_or(0)}};
}

// Finds the row under y, then that row's trace by its id among the loaded ones. Row tops are
// content coordinates, so the scroll is taken off first: a row at 300 with the scroll at 250
// starts at 50 on screen, and a pointer at y = 70 is 20 points into it.
void ViewerToolsModel::hoverAt(double x, double y) {
    const double plot = viewer_.plotWidth();
    const double scroll = viewer_.scrollOffset();
    std::optional<nevo::ViewerHoverPoint> next;
    for (const ViewerModel::Row& row : viewer_.rows()) {
        const double top = row.top - scroll;
        // The range is half-open, so an edge shared by two rows belongs to the lower one.
        if (!(y >= top && y < top + row.height)) continue;
        for (const nevo::SignalTrace& t : viewer_.paging()->traces()) {
            if (t.id() != row.traceId) continue;
            next = nevo::viewerHoverPoint(t, x, y - top, plot, viewer_.paging()->windowStart(),
                                          viewer_.paging()->windowDuration(), viewer_.viewableEnd(),
                                          viewer_.annotations()->isAnnotating(), top);
            break;
        }
        // The search ends at the row under the pointer even when no loaded trace has its id; next
        // is then empty and the readout goes away.
        break;
    }
    // Pointer moves that leave the readout the same emit nothing.
    if (next == hover_) return;
    hover_ = std::move(next);
    emit hoverChanged();
}

void ViewerToolsModel::clearHover() {
    if (!hover_) return;
    hover_.reset();
    emit hoverChanged();
}

QVariantMap ViewerToolsModel::hoverLabelPlacement(double width) const {
    // Without a hover the label keeps a place of its own (it is hidden then).
    if (!hover_)
        return {
            {QStringLiteral("x"), 0.0}, {QStringLiteral("y"), 0.0}, {QStringLiteral("leftOfCursor"), false}};
    const auto p = nevo::viewerHoverLabelPlacement(hover_->x, viewer_.plotWidth(), width,
                                                   viewer_.annotations()->isAnnotating());
    return {{QStringLiteral("x"), p.x},
            {QStringLiteral("y"), p.y},
            {QStringLiteral("leftOfCursor"), p.leftOfCursor}};
}

// Turns a rectangle drawn over the plot into a new window and number of rows per screen. False
// means the rectangle gave no usable area, and nothing has changed then. The current view is
// collected before the first change, because the zoom history has to hold the view the user came
// from.
bool ViewerToolsModel::zoomToArea(double x, double y, double width, double height) {
    const nevo::ZoomRect rect{x, y, width, height};
    nevo::ViewerScreenState& state = viewer_.screenState();
    std::vector<double> heights;
    for (const ViewerModel::Row& row : viewer_.rows()) heights.push_back(row.height);
    const auto area = nevo::zoomToArea(rect, viewer_.plotWidth(), state.currentTime, state.windowDuration,
                                       viewer_.viewableEnd(), heights, viewer_.scrollOffset());
    if (!area) return false;
    nevo::ViewerZoomSnapshot before;
    before.windowStart = state.currentTime;
    before.windowDuration = state.windowDuration;
    before.rowsPerScreen = state.rowsPerScreen;
    const std::vector<ViewerModel::Row> rowsBefore = viewer_.rows();
    // heights and rowsBefore come from the same rows, so the index fits both. The row is
    // remembered by its trace id, because its top moves when the row height changes.
    if (const auto top = nevo::topRowIndex(heights, viewer_.scrollOffset()); top && *top < rowsBefore.size())
        before.topRowID = rowsBefore[*top].traceId;
    nevo::pushZoomSnapshot(state.zoomHistory, before);
    setZoomAreaArmed(false);
    state.rowsPerScreen = area->rowsPerScreen;
    // The length goes before the start, since the start is clamped to the latest one that still
    // shows a whole window. In a recording of 100 s a 30 s window can start at 70 s at the latest,
    // a 5 s window at 95 s; a start of 80 s would be cut back if it were applied first.
    viewer_.paging()->setWindowDuration(area->windowDuration);
    viewer_.paging()->applyStart(area->windowStart);
    viewer_.storeToSession();
    viewer_.pushRows();
    emit viewer_.rowsChanged();
    emit viewer_.modesChanged();
    // The first row taken comes to the top.
    const auto shown = viewer_.rows();
    // The tops are taken from the rows as read again after the change, because another number of
    // rows per screen gives other heights. An index beyond the rows leaves the scroll as it is.
    if (area->firstRow < shown.size()) viewer_.setScrollOffset(shown[area->firstRow].top);
    return true;
}

// ---- the screen ---------------------------------------------------------------------------------

ViewerToolsModel::Screen ViewerToolsModel::screen() const {
    Screen s;
    const ViewerModel& v = viewer_;
    s.available = v.recordingAvailable();
    s.start = v.paging()->windowStart();
    s.duration = v.paging()->windowDuration();
    // The trace area includes the label column, which is taken off to get the plot. An area
    // narrower than that column gives 0 and not a negative width.
    s.plotWidth = std::max(v.traceAreaSize().width() - labelWidth, 0.0);
    s.plotHeight = std::max(v.traceAreaSize().height(), 0.0);
    s.scroll = v.scrollOffset();
    s.end = v.viewableEnd();
    for (const ViewerModel::Row& row : v.rows()) {
        s.rows.push_back({row.traceId, row.top, row.height});
        s.units.push_back(row.unit);
    }
    return s;
}

// Returns a reference, either into the viewer's recording or to the shared empty list. It is good
// only as long as that recording stays in place, so use it at once and do not keep it across an
// update.
const std::vector<nevo::TraceDrawingStroke>& ViewerToolsModel::storedDrawings() const {
    static const std::vector<nevo::TraceDrawingStroke> none;
    const nevo::Recording* r = viewer_.recording();
    return r && r->drawings ? *r->drawings : none;
}

const std::vector<nevo::TraceDrawingStroke>& ViewerToolsModel::shownDrawings() const {
    const std::vector<nevo::TraceDrawingStroke>& stored = storedDrawings();
    // What this screen changed is shown only on the recording it changed (the screen may show
    // another one meanwhile).
    return drawing_.isWriting() && unwrittenFor_ == viewer_.recordingUuid() ? drawing_.shown(stored) : stored;
}

// Called by the drawing logic through the callback given in the constructor. False means there was
// no recording or the app did not take the update; the outcome of an accepted save arrives later
// under the same save number.
bool ViewerToolsModel::saveDrawings(const std::vector<nevo::TraceDrawingStroke>& from,
                                    std::optional<std::vector<nevo::TraceDrawingStroke>> to,
                                    std::uint64_t save) {
    // The recording as published, with the drawings as this screen showed them and as it leaves
    // them: only the drawings change, carried onto the edits still being written.
    const nevo::Recording* current = viewer_.recording();
    if (!current) return false;
    // Ties the unwritten drawings to this recording; shownDrawings compares the id before it shows
    // them.
    unwrittenFor_ = current->id;
    nevo::Recording madeFrom = *current;
    // A recording without drawings can carry nullopt, which storedDrawings reads as an empty list;
    // here the empty list is turned back into it.
    if (from.empty())
        madeFrom.drawings = std::nullopt;
    else
        madeFrom.drawings = from;
    nevo::Recording next = *current;
    next.drawings = std::move(to);
    // The answer can come after this model is gone, so the callback holds a guarded pointer and
    // then does nothing.
    return viewer_.app().updateRecordingFrom(madeFrom, next, [self = QPointer(this), save](bool written) {
        if (self) self->saveConcluded(save, written);
    });
}

// The save number lets the drawing logic match the outcome to the save it belongs to. Only when it
// answers true are the canvas and QML brought up to date.
void ViewerToolsModel::saveConcluded(std::uint64_t save, bool written) {
    // Written, the recording published holds what was shown; failed, the screen shows the file's.
    if (!drawing_.concluded(save, written)) return;
    pushCanvas();
    emit drawingChanged();
}

nevo::DrawingGestureContext ViewerToolsModel::gestureContext(const Screen& s) const {
    nevo::DrawingGestureContext c;
    c.rows = s.rows;
    c.plotWidth = s.plotWidth;
    c.windowStart = s.start;
    c.windowDuration = s.duration;
    // This takes the end of the recording's viewable part, not the start of the last whole window.
    c.latestStart = s.end;
    // Points to a list this context does not own, so the context must not outlive the call it is
    // made for.
    c.drawings = &shownDrawings();
    return c;
}

void ViewerToolsModel::pushCanvas() {
    if (!canvas_) return;
    const Screen s = screen();
    std::vector<nevo::TraceDrawingRow> rows = s.rows;
    // The canvas gets tops relative to the visible area: a row at 120 with the scroll at 200 goes
    // to -80, above the visible edge.
    for (auto& row : rows) row.top -= s.scroll;
    canvas_->setContent(drawing_.visibleStrokes(shownDrawings(), s.start, s.duration), std::move(rows),
                        s.plotWidth, s.start, s.duration);
}

// While a hold is in place this only notes that a refresh is due, so many changes end in one
// refresh. measure() runs before caliperChanged, because caliper() answers the stored measurement
// and QML would otherwise read the previous one.
void ViewerToolsModel::screenChanged() {
    if (screenHolds_ > 0) {
        screenChangeHeld_ = true;
        return;
    }
    pushCanvas();
    measure();
    emit drawingChanged();
    emit rulerChanged();
    emit caliperChanged();
}

// Each hold needs exactly one release. With two holds the first release takes the count from 2 to
// 1 and returns; the second reaches 0 and refreshes, if a change came in meanwhile.
void ViewerToolsModel::releaseScreenChanges() {
    if (--screenHolds_ > 0 || !screenChangeHeld_) return;
    screenChangeHeld_ = false;
    screenChanged();
}

// ---- drawing ------------------------------------------------------------------------------------

QString ViewerToolsModel::tool() const {
    return text(nevo::enums::toRaw(drawing_.state().tool));
}

// A name that does not parse is ignored, and so is the tool already chosen, so QML can write the
// current value back without setting off another signal. setColor and setWidth keep the same rule.
void ViewerToolsModel::setTool(const QString& raw) {
    const auto tool = nevo::enums::parse<nevo::TraceDrawingTool>(raw.toStdString());
    if (!tool || *tool == drawing_.state().tool) return;
    drawing_.state().tool = *tool;
    emit drawingChanged();
}

QString ViewerToolsModel::color() const {
    return text(nevo::enums::toRaw(drawing_.state().color));
}

void ViewerToolsModel::setColor(const QString& raw) {
    const auto color = nevo::enums::parse<nevo::TraceDrawingColor>(raw.toStdString());
    if (!color || *color == drawing_.state().color) return;
    drawing_.state().color = *color;
    emit drawingChanged();
}

QString ViewerToolsModel::width() const {
    return text(nevo::enums::toRaw(drawing_.state().width));
}

void ViewerToolsModel::setWidth(const QString& raw) {
    const auto width = nevo::enums::parse<nevo::TraceDrawingWidth>(raw.toStdString());
    if (!width || *width == drawing_.state().width) return;
    drawing_.state().width = *width;
    emit drawingChanged();
}

// Unlike setColor, this goes through the drawing logic's own chooseColor and signals even for the
// colour already in use.
void ViewerToolsModel::chooseColor(const QString& raw) {
    const auto color = nevo::enums::parse<nevo::TraceDrawingColor>(raw.toStdString());
    if (!color) return;
    drawing_.chooseColor(*color);
    emit drawingChanged();
}

bool ViewerToolsModel::canUndo() const {
    return drawing_.canUndo();
}

// The shown drawings can still contain strokes listed as erased, so these are left out by id; a
// window whose strokes are all erased counts as empty.
bool ViewerToolsModel::hasWindowDrawings() const {
    for (const auto& s : nevo::strokesInWindow(shownDrawings(), viewer_.paging()->windowStart(),
                                               viewer_.paging()->windowDuration()))
        if (!drawing_.state().erased.count(s.id)) return true;
    return false;
}

bool ViewerToolsModel::isStroking() const {
    return drawing_.state().live.has_value();
}

QVariantList ViewerToolsModel::toolItems() {
    QVariantList items;
    for (auto tool : nevo::allTraceDrawingTools)
        items.append(QVariantMap{{QStringLiteral("raw"), text(nevo::enums::toRaw(tool))},
                                 {QStringLiteral("label"), text(nevo::label(tool))},
                                 {QStringLiteral("symbol"), text(nevo::symbol(tool))}});
    return items;
}

QVariantList ViewerToolsModel::colorItems() {
    QVariantList items;
    // The swatches depend on the appearance, so the list has to be read again after
    // appearanceChanged.
    const bool dark = KitPaletteObject::instance()->isDark();
    for (auto color : nevo::allTraceDrawingColors)
        items.append(QVariantMap{{QStringLiteral("raw"), text(nevo::enums::toRaw(color))},
                                 {QStringLiteral("label"), text(nevo::label(color))},
                                 {QStringLiteral("color"), rgbText(nevo::screenColor(color, dark))}});
    return items;
}

QVariantList ViewerToolsModel::widthItems() {
    QVariantList items;
    for (auto width : nevo::allTraceDrawingWidths)
        items.append(QVariantMap{{QStringLiteral("raw"), text(nevo::enums::toRaw(width))},
                                 {QStringLiteral("label"), text(nevo::enums::toRaw(width))}});
    return items;
}

QVariantList ViewerToolsModel::drawingGroups() const {
    QVariantList items;
    // Strokes are grouped over the window's length, but over no less than 10 s: a 5 s window
    // groups by 10 s, a 30 s window by 30 s.
    const double span = std::max(viewer_.paging()->windowDuration(), 10.0);
    for (const auto& g : nevo::drawingGroups(shownDrawings(), span))
        items.append(
            QVariantMap{{QStringLiteral("time"), g.time}, {QStringLiteral("strokeCount"), g.strokeCount}});
    return items;
}

// Counts what the published recording holds, without edits that are still being written.
int ViewerToolsModel::storedStrokeCount() const {
    return static_cast<int>(storedDrawings().size());
}

void ViewerToolsModel::drawingEvent(const QString& phase, double x, double y) {
    // "cancelled" is the starting value, so it needs no branch of its own; the last test below
    // only turns away unknown words.
    nevo::TraceDrawingPhase p = nevo::TraceDrawingPhase::cancelled;
    if (phase == QLatin1String("began"))
        p = nevo::TraceDrawingPhase::began;
    else if (phase == QLatin1String("moved"))
        p = nevo::TraceDrawingPhase::moved;
    else if (phase == QLatin1String("ended"))
        p = nevo::TraceDrawingPhase::ended;
    else if (phase != QLatin1String("cancelled"))
        return;
    const Screen s = screen();
    if (!s.available) return;
    // The event comes in coordinates of the visible trace area, label column included. The drawing
    // logic works with x from the plot's left edge and y in content coordinates: y = 40 with the
    // scroll at 200 becomes 240.
    const bool changed = drawing_.handle(p, x - labelWidth, y + s.scroll, gestureContext(s));
    if (!changed) return;
    // A commit shows the drawings as it leaves them at once, while they are being written; a live
    // stroke repaints only the drawing layer, and the strip's state changes only with the eraser.
    pushCanvas();
    if (p != nevo::TraceDrawingPhase::moved || drawing_.state().tool == nevo::TraceDrawingTool::eraser)
        emit drawingChanged();
}

void ViewerToolsModel::undoDrawing() {
    // Undo works from the drawings as shown, not as stored, so an edit that is still being written
    // counts.
    if (!drawing_.undo(shownDrawings())) return;
    pushCanvas();
    emit drawingChanged();
}

void ViewerToolsModel::clearWindowDrawings() {
    const Screen s = screen();
    // The window is the one on display now; a false answer means there is nothing to repaint.
    if (!drawing_.clearWindow(shownDrawings(), s.start, s.duration)) return;
    pushCanvas();
    emit drawingChanged();
}

namespace {

// The fallback covers both a missing settings store and a key without a value.
bool settingOr(const nevo::Settings* settings, const char* key, bool fallback) {
    return settings ? settings->boolValue(key).value_or(fallback) : fallback;
}

}  // namespace

bool ViewerToolsModel::showsDrawings() const {
    return settingOr(viewer_.app().settings(), nevo::viewerSettingsKeys::showsDrawings, true);
}

// The value is kept nowhere but in the settings. Without a store the switch cannot be changed and
// showsDrawings stays at its default of true.
void ViewerToolsModel::setShowsDrawings(bool shown) {
    nevo::Settings* settings = viewer_.app().settings();
    if (!settings || shown == showsDrawings()) return;
    settings->setValue(nevo::viewerSettingsKeys::showsDrawings, shown);
    emit settingsChanged();
}

bool ViewerToolsModel::drawWithFinger() const {
    return settingOr(viewer_.app().settings(), nevo::viewerSettingsKeys::drawWithFinger, false);
}

void ViewerToolsModel::setDrawWithFinger(bool on) {
    nevo::Settings* settings = viewer_.app().settings();
    if (!settings || on == drawWithFinger()) return;
    settings->setValue(nevo::viewerSettingsKeys::drawWithFinger, on);
    emit settingsChanged();
}

bool ViewerToolsModel::hasTouchScreen() {
    // The device list is read at each call, so the answer can change when a screen is connected.
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* d) {
        return d->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

// ---- measuring state ----------------------------------------------------------------------------

void ViewerToolsModel::loadMeasuringState() {
    const nevo::Settings* settings = viewer_.app().settings();
    // Without settings the loaded flag stays false and a later call tries again. Once loaded, the
    // positions in memory count and are not overwritten from the store.
    if (!settings || loadedMeasuringState_) return;
    ruler_ = nevo::WaveformReferenceRulerState::load(true, *settings);
    caliper_ = nevo::WaveformCaliperState::load(*settings);
    loadedMeasuringState_ = true;
}

// The screen's state keeps the two visibility flags (read at every appearance); the tools keep
// the positions and write all keys whenever either changes, so a later viewer starts from them.
void ViewerToolsModel::saveMeasuringState() {
    nevo::Settings* settings = viewer_.app().settings();
    if (!settings) return;
    // The visibility setters do not touch the isVisible inside ruler_ and caliper_, so the current
    // flags are put into copies just for saving.
    nevo::WaveformReferenceRulerState ruler = ruler_;
    ruler.isVisible = referenceRulerVisible();
    ruler.save(*settings);
    nevo::WaveformCaliperState caliper = caliper_;
    caliper.isVisible = caliperVisible();
    caliper.save(*settings);
}

// ---- reference ruler ----------------------------------------------------------------------------

bool ViewerToolsModel::rulerShown() const {
    return nevo::referenceRulerShown(referenceRulerVisible(), viewer_.display()->amplitudeAutoFit(),
                                     screen().units);
}

QVariantMap ViewerToolsModel::ruler() const {
    QVariantMap map;
    const Screen s = screen();
    const ViewerDisplayModel& display = *viewer_.display();
    // A scale name that does not parse falls back to microvolts100, so the ruler still has a
    // length to draw.
    const auto scale =
        nevo::enums::parse<nevo::WaveformAmplitudeScale>(display.amplitudeScale().toStdString())
            .value_or(nevo::WaveformAmplitudeScale::microvolts100);
    const auto g =
        nevo::referenceRulerGeometry(scale, display.gain(), viewer_.rowHeight(), 1, s.duration, s.plotWidth);
    // During a drag the box stands where the drag holds it. Otherwise its place is worked out from
    // the normalised position, so it keeps its relative place when the plot changes size.
    const nevo::RulerPoint at = rulerDrag_.origin().value_or(nevo::referenceRulerOffset(
        ruler_.normalizedPosition, s.plotWidth, s.plotHeight, g.boxWidth, g.boxHeight));
    map[QStringLiteral("amplitudeLength")] = g.amplitudeLength;
    map[QStringLiteral("timeLength")] = g.time.length;
    map[QStringLiteral("boxWidth")] = g.boxWidth;
    map[QStringLiteral("boxHeight")] = g.boxHeight;
    map[QStringLiteral("x")] = at.x;
    map[QStringLiteral("y")] = at.y;
    map[QStringLiteral("amplitudeLabel")] = text(g.amplitudeLabel);
    map[QStringLiteral("halfTimeLabel")] = text(g.halfTimeLabel);
    map[QStringLiteral("timeLabel")] = text(g.timeLabel);
    map[QStringLiteral("accessibilityValue")] = text(g.accessibilityValue);
    return map;
}

void ViewerToolsModel::rulerDragChanged(double dx, double dy) {
    const QVariantMap box = ruler();
    if (box.isEmpty()) return;
    const Screen s = screen();
    // The room the box's left edge can move in: a plot 800 wide with a box of 120 leaves 0 to 680.
    // A box larger than the plot leaves 0.
    const double freeX = std::max(s.plotWidth - box.value(QStringLiteral("boxWidth")).toDouble(), 0.0);
    const double freeY = std::max(s.plotHeight - box.value(QStringLiteral("boxHeight")).toDouble(), 0.0);
    // begin answers true on the first call of a drag and takes the box's present place as the
    // origin, so the dx and dy of that call are not applied. Later calls move the box within the
    // free room.
    if (rulerDrag_.begin(
            {box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble()}))
        rulerInteracting_ = true;
    else
        rulerDrag_.move(dx, dy, freeX, freeY);
    emit rulerChanged();
}

void ViewerToolsModel::rulerDragEnded() {
    if (!rulerDrag_.isActive()) return;
    // Read while the drag is still active, so that it holds the dragged place. After the drag has
    // ended, ruler() works from ruler_.normalizedPosition, which would still be the old one.
    const QVariantMap box = ruler();
    const Screen s = screen();
    const double freeX = std::max(s.plotWidth - box.value(QStringLiteral("boxWidth")).toDouble(), 0.0);
    const double freeY = std::max(s.plotHeight - box.value(QStringLiteral("boxHeight")).toDouble(), 0.0);
    ruler_.normalizedPosition = rulerDrag_.end(
        {box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble()}, freeX, freeY);
    saveMeasuringState();
    emit rulerChanged();
    // The flag drops after the current update has finished, not within it.
    QTimer::singleShot(0, this, [this] {
        rulerInteracting_ = false;
        emit rulerChanged();
    });
}

// ---- caliper ------------------------------------------------------------------------------------

bool ViewerToolsModel::caliperShown() const {
    return caliperVisible() && viewer_.rowCount() > 0;
}

// Clears the old results first, so each early return leaves an empty readout and not a stale one.
// The channel list is filled before a trace is picked, so a channel can be chosen even when
// nothing could be measured.
void ViewerToolsModel::measure() {
    measurement_.reset();
    caliperChannels_.clear();
    measuredLabel_.reset();
    if (!caliperVisible()) return;
    const std::vector<nevo::SignalTrace> traces = viewer_.displayedTraces();
    for (const auto& t : traces) caliperChannels_.emplace_back(t.id(), t.label);
    const std::optional<std::int64_t> focused = viewer_.screenState().focusedChannel;
    // The result is not written back to caliperTraceID_, so the user's choice is kept while its
    // channel is off the display.
    const auto measuredID = nevo::caliperMeasuredTraceID(caliperTraceID_, traces, focused);
    const auto index = nevo::caliperMeasuredTrace(measuredID, traces);
    if (!index) return;
    measuredLabel_ = traces[*index].label;
    // The cursors are stored as fractions of the window, so they stay in place on screen while
    // their times move with paging: 0.25 in a 10 s window that starts at 20 s is 22.5 s, and 32.5
    // s one page later.
    measurement_ =
        nevo::measureCaliper(traces[*index], viewer_.paging()->windowStart(),
                             viewer_.paging()->windowDuration(), caliper_.normalizedA, caliper_.normalizedB);
}

QVariantMap ViewerToolsModel::caliper() const {
    QVariantMap map;
    const auto texts = nevo::caliperReadoutTexts(measurement_, true);
    map[QStringLiteral("channelLabel")] = measuredLabel_ ? text(*measuredLabel_) : QStringLiteral("Channel");
    map[QStringLiteral("hasMeasurement")] = measurement_.has_value();
    QVariantList cells;
    for (const auto& c : texts.cells)
        cells.append(
            QVariantMap{{QStringLiteral("label"), text(c.label)}, {QStringLiteral("value"), text(c.value)}});
    map[QStringLiteral("cells")] = cells;
    QStringList samples;
    for (const auto& s : texts.samples) samples.append(text(s));
    map[QStringLiteral("samples")] = samples;
    map[QStringLiteral("placeholder")] = text(texts.placeholder);
    map[QStringLiteral("showsRangeMenu")] = texts.showsRangeMenu;
    map[QStringLiteral("valueA")] = text(nevo::caliperHandleValue(measurement_, true));
    map[QStringLiteral("valueB")] = text(nevo::caliperHandleValue(measurement_, false));
    // The start and end keys exist only with a measurement, so QML has to look at hasMeasurement
    // before it reads them.
    if (measurement_) {
        const auto range = nevo::caliperRange(*measurement_);
        map[QStringLiteral("start")] = range.start;
        map[QStringLiteral("end")] = range.end;
    }
    return map;
}

QVariantList ViewerToolsModel::caliperChannels() const {
    QVariantList items;
    for (const auto& [id, label] : caliperChannels_)
        items.append(
            QVariantMap{{QStringLiteral("traceId"), text(id)}, {QStringLiteral("label"), text(label)}});
    return items;
}

// An entry's place in this list is the index caliperRangeAction expects, so a view that groups the
// entries by submenu must keep the original positions.
QVariantList ViewerToolsModel::caliperMenu() const {
    QVariantList items;
    for (const auto& item : nevo::caliperRangeMenu())
        items.append(QVariantMap{{QStringLiteral("title"), text(item.title)},
                                 {QStringLiteral("symbol"), text(item.symbol)},
                                 {QStringLiteral("submenu"), text(item.submenu)}});
    return items;
}

void ViewerToolsModel::caliperDrag(bool cursorA, double x) {
    const double v = nevo::caliperDragPosition(x, screen().plotWidth);
    caliperInteracting_ = true;
    double& target = cursorA ? caliper_.normalizedA : caliper_.normalizedB;
    // Saving writes all ruler and caliper keys, so moves that leave the fraction unchanged skip it
    // and the measuring.
    if (v != target) {
        target = v;
        saveMeasuringState();
        measure();
    }
    emit caliperChanged();
}

// The position was saved during the drag, so only the interaction flag is left to drop.
void ViewerToolsModel::caliperDragEnded() {
    if (!caliperInteracting_) return;
    caliperInteracting_ = false;
    emit caliperChanged();
}

// A single step is complete in itself: it saves and measures at once and leaves the interaction
// flag alone.
void ViewerToolsModel::caliperAdjust(bool cursorA, int direction) {
    double& target = cursorA ? caliper_.normalizedA : caliper_.normalizedB;
    target = nevo::caliperAdjusted(target, direction);
    saveMeasuringState();
    measure();
    emit caliperChanged();
}

// The id is not checked here; measure() resolves it against the traces on display.
void ViewerToolsModel::chooseCaliperChannel(const QString& traceId) {
    caliperTraceID_ = traceId.toStdString();
    measure();
    emit caliperChanged();
}

// Turns a menu entry and the measured range into rangeActionRequested, which the sheets model
// takes up in openRange. An index outside the menu, a missing measurement or a range that
// viewerRangeAction turns down ends it without a signal.
void ViewerToolsModel::caliperRangeAction(int index) {
    const auto& menu = nevo::caliperRangeMenu();
    if (index < 0 || static_cast<std::size_t>(index) >= menu.size() || !measurement_) return;
    const auto range = nevo::caliperRange(*measurement_);
    const double end = screen().end;
    const auto effect =
        nevo::viewerRangeAction(menu[static_cast<std::size_t>(index)].action, range.start, range.end, end);
    if (!effect) return;
    // Only an analysis carries a module. The other actions send an empty text, which
    // routeRangeAction does not read for them.
    const QString module = effect->action.kind == nevo::CaliperRangeAction::Case::analyse
                               ? text(nevo::toRaw(effect->action.module))
                               : QString();
    emit rangeActionRequested(caseName(effect->action.kind), module, effect->start, effect->duration,
                              effect->maxTime);
}

void ViewerToolsModel::closeCaliper() {
    setCaliperVisible(false);
}

#include "moc_ViewerToolsModel.cpp"
