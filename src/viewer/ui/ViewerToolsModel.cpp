#include "viewer/ui/ViewerToolsModel.h"

#include <QColor>
#include <QInputDevice>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "base/Settings.h"
#include "viewer/ViewerScreen.h"
#include "viewer/ui/TraceDrawingCanvas.h"
#include "viewer/ui/ViewerModel.h"
#include "kit/ui/WorkspacePaletteObject.h"

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString rgbText(const nevo::DrawingRgb& c) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b))
        .name(QColor::HexRgb);
}

const nevo::Recording* findRecording(const QObject* appModel, const QString& id) {
    const auto* app = qobject_cast<const AppModelObject*>(appModel);
    const auto uuid = nevo::Uuid::parse(id.toStdString());
    if (!app || !uuid) return nullptr;
    for (const nevo::Recording& r : app->model().recordings())
        if (r.id == *uuid) return &r;
    return nullptr;
}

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
    double end = 0;
    std::vector<nevo::TraceDrawingRow> rows;  // content coordinates
    std::vector<std::string> units;
};

ViewerToolsModel::ViewerToolsModel(QObject* parent)
    : QObject(parent), drawing_([this](auto drawings) { return saveDrawings(std::move(drawings)); }) {
    connect(WorkspacePaletteObject::instance(), &WorkspacePaletteObject::appearanceChanged, this, [this] {
        if (canvas_) canvas_->setDark(WorkspacePaletteObject::instance()->isDark());
        emit appearanceChanged();
    });
}

ViewerToolsModel::~ViewerToolsModel() = default;

QObject* ViewerToolsModel::viewer() const {
    return viewer_;
}

void ViewerToolsModel::setViewer(QObject* viewer) {
    if (viewer == viewer_) return;
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    viewer_ = viewer;
    if (auto* v = qobject_cast<ViewerModel*>(viewer)) {
        for (auto signal :
             {&ViewerModel::windowChanged, &ViewerModel::rowsChanged, &ViewerModel::scrollChanged,
              &ViewerModel::recordingChanged, &ViewerModel::loadChanged, &ViewerModel::displayChanged,
              &ViewerModel::modesChanged, &ViewerModel::inputsChanged})
            connections_.push_back(connect(v, signal, this, &ViewerToolsModel::screenChanged));
    }
    loadMeasuringState();
    emit inputsChanged();
    screenChanged();
}

void ViewerToolsModel::setAppModel(QObject* model) {
    if (model == appModel_) return;
    if (appModel_) disconnect(appModel_, nullptr, this, nullptr);
    appModel_ = model;
    if (auto* app = qobject_cast<AppModelObject*>(model))
        connect(app, &AppModelObject::recordingsChanged, this, &ViewerToolsModel::screenChanged);
    loadedMeasuringState_ = false;
    loadMeasuringState();
    emit inputsChanged();
    screenChanged();
}

TraceDrawingCanvas* ViewerToolsModel::canvas() const {
    return canvas_;
}

void ViewerToolsModel::setCanvas(TraceDrawingCanvas* canvas) {
    if (canvas == canvas_) return;
    canvas_ = canvas;
    if (canvas_) canvas_->setDark(WorkspacePaletteObject::instance()->isDark());
    emit inputsChanged();
    pushCanvas();
}

bool ViewerToolsModel::drawingOn() const {
    return drawing_.state().isOn;
}

void ViewerToolsModel::setDrawingOn(bool on) {
    if (on == drawing_.state().isOn) return;
    drawing_.setOn(on);
    if (on) setShowsDrawings(true);  // what is drawn can be seen
    pushCanvas();
    emit drawingChanged();
}

// ---- the screen ---------------------------------------------------------------------------------

ViewerToolsModel::Screen ViewerToolsModel::screen() const {
    Screen s;
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    if (!v) return s;
    s.available = v->recordingAvailable();
    s.start = v->windowStart();
    s.duration = v->windowDuration();
    s.plotWidth = std::max(v->traceAreaSize().width() - labelWidth, 0.0);
    s.plotHeight = std::max(v->traceAreaSize().height(), 0.0);
    s.scroll = v->scrollOffset();
    s.end = v->viewableEnd();
    for (const QVariant& item : v->rows()) {
        const QVariantMap row = item.toMap();
        s.rows.push_back({row.value(QStringLiteral("traceId")).toString().toStdString(),
                          row.value(QStringLiteral("top")).toDouble(),
                          row.value(QStringLiteral("height")).toDouble()});
        s.units.push_back(row.value(QStringLiteral("unit")).toString().toStdString());
    }
    return s;
}

const std::vector<nevo::TraceDrawingStroke>& ViewerToolsModel::storedDrawings() const {
    static const std::vector<nevo::TraceDrawingStroke> none;
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    if (!v) return none;
    const nevo::Recording* r = findRecording(appModel_, v->recordingId());
    return r && r->drawings ? *r->drawings : none;
}

bool ViewerToolsModel::saveDrawings(std::optional<std::vector<nevo::TraceDrawingStroke>> drawings) {
    auto* app = qobject_cast<AppModelObject*>(appModel_);
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    if (!app || !v) return false;
    // Read again at the moment of saving: only the drawings are replaced.
    const nevo::Recording* current = findRecording(app, v->recordingId());
    if (!current) return false;
    nevo::Recording next = *current;
    next.drawings = std::move(drawings);
    return app->model().updateRecording(next);
}

nevo::DrawingGestureContext ViewerToolsModel::gestureContext(const Screen& s) const {
    nevo::DrawingGestureContext c;
    c.rows = s.rows;
    c.plotWidth = s.plotWidth;
    c.windowStart = s.start;
    c.windowDuration = s.duration;
    c.latestStart = s.end;
    c.drawings = storedDrawings();
    return c;
}

void ViewerToolsModel::pushCanvas() {
    if (!canvas_) return;
    const Screen s = screen();
    std::vector<nevo::TraceDrawingRow> rows = s.rows;
    for (auto& row : rows) row.top -= s.scroll;
    canvas_->setContent(drawing_.visibleStrokes(storedDrawings(), s.start, s.duration), std::move(rows),
                        s.plotWidth, s.start, s.duration);
}

void ViewerToolsModel::screenChanged() {
    // The screen writes its flags with the positions it read at its start: write ours over them.
    if (const auto* v = qobject_cast<const ViewerModel*>(viewer_.data()); v && loadedMeasuringState_) {
        const std::pair<bool, bool> flags{v->referenceRulerVisible(), v->caliperVisible()};
        if (flags != lastFlags_) {
            const bool first = !lastFlags_.has_value();
            lastFlags_ = flags;
            if (!first) saveMeasuringState();
        }
    }
    pushCanvas();
    measure();
    emit drawingChanged();
    emit rulerChanged();
    emit caliperChanged();
}

// ---- drawing ------------------------------------------------------------------------------------

QString ViewerToolsModel::tool() const {
    return qt(nevo::enums::toRaw(drawing_.state().tool));
}

void ViewerToolsModel::setTool(const QString& raw) {
    const auto tool = nevo::enums::parse<nevo::TraceDrawingTool>(raw.toStdString());
    if (!tool || *tool == drawing_.state().tool) return;
    drawing_.state().tool = *tool;
    emit drawingChanged();
}

QString ViewerToolsModel::color() const {
    return qt(nevo::enums::toRaw(drawing_.state().color));
}

void ViewerToolsModel::setColor(const QString& raw) {
    const auto color = nevo::enums::parse<nevo::TraceDrawingColor>(raw.toStdString());
    if (!color || *color == drawing_.state().color) return;
    drawing_.state().color = *color;
    emit drawingChanged();
}

QString ViewerToolsModel::width() const {
    return qt(nevo::enums::toRaw(drawing_.state().width));
}

void ViewerToolsModel::setWidth(const QString& raw) {
    const auto width = nevo::enums::parse<nevo::TraceDrawingWidth>(raw.toStdString());
    if (!width || *width == drawing_.state().width) return;
    drawing_.state().width = *width;
    emit drawingChanged();
}

void ViewerToolsModel::chooseColor(const QString& raw) {
    const auto color = nevo::enums::parse<nevo::TraceDrawingColor>(raw.toStdString());
    if (!color) return;
    drawing_.chooseColor(*color);
    emit drawingChanged();
}

bool ViewerToolsModel::canUndo() const {
    return drawing_.canUndo();
}

bool ViewerToolsModel::hasWindowDrawings() const {
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    if (!v) return false;
    for (const auto& s : nevo::strokesInWindow(storedDrawings(), v->windowStart(), v->windowDuration()))
        if (!drawing_.state().erased.count(s.id)) return true;
    return false;
}

bool ViewerToolsModel::isStroking() const {
    return drawing_.state().live.has_value();
}

QVariantList ViewerToolsModel::toolItems() const {
    QVariantList items;
    for (auto tool : nevo::allTraceDrawingTools)
        items.append(QVariantMap{{QStringLiteral("raw"), qt(nevo::enums::toRaw(tool))},
                                 {QStringLiteral("label"), qt(nevo::label(tool))},
                                 {QStringLiteral("symbol"), qt(nevo::symbol(tool))}});
    return items;
}

QVariantList ViewerToolsModel::colorItems() const {
    QVariantList items;
    const bool dark = WorkspacePaletteObject::instance()->isDark();
    for (auto color : nevo::allTraceDrawingColors)
        items.append(QVariantMap{{QStringLiteral("raw"), qt(nevo::enums::toRaw(color))},
                                 {QStringLiteral("label"), qt(nevo::label(color))},
                                 {QStringLiteral("color"), rgbText(nevo::screenColor(color, dark))}});
    return items;
}

QVariantList ViewerToolsModel::widthItems() const {
    QVariantList items;
    for (auto width : nevo::allTraceDrawingWidths)
        items.append(QVariantMap{{QStringLiteral("raw"), qt(nevo::enums::toRaw(width))},
                                 {QStringLiteral("label"), qt(nevo::enums::toRaw(width))}});
    return items;
}

QVariantList ViewerToolsModel::drawingGroups() const {
    QVariantList items;
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    const double span = std::max(v ? v->windowDuration() : 0.0, 10.0);
    for (const auto& g : nevo::drawingGroups(storedDrawings(), span))
        items.append(
            QVariantMap{{QStringLiteral("time"), g.time}, {QStringLiteral("strokeCount"), g.strokeCount}});
    return items;
}

int ViewerToolsModel::storedStrokeCount() const {
    return static_cast<int>(storedDrawings().size());
}

void ViewerToolsModel::drawingEvent(const QString& phase, double x, double y) {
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
    const bool changed = drawing_.handle(p, x - labelWidth, y + s.scroll, gestureContext(s));
    if (!changed) return;
    // A commit publishes the recording again, which repaints through screenChanged(); a live
    // stroke repaints only the drawing layer, and the strip's state changes only with the eraser.
    pushCanvas();
    if (p != nevo::TraceDrawingPhase::moved || drawing_.state().tool == nevo::TraceDrawingTool::eraser)
        emit drawingChanged();
}

void ViewerToolsModel::undoDrawing() {
    const std::vector<nevo::TraceDrawingStroke> current = storedDrawings();  // the save replaces it
    if (!drawing_.undo(current)) return;
    pushCanvas();
    emit drawingChanged();
}

void ViewerToolsModel::clearWindowDrawings() {
    const Screen s = screen();
    const std::vector<nevo::TraceDrawingStroke> current = storedDrawings();  // the save replaces it
    if (!drawing_.clearWindow(current, s.start, s.duration)) return;
    pushCanvas();
    emit drawingChanged();
}

namespace {

bool settingOr(const QObject* appModel, const char* key, bool fallback) {
    const auto* app = qobject_cast<const AppModelObject*>(appModel);
    if (!app) return fallback;
    return app->model().services().settings->boolValue(key).value_or(fallback);
}

}  // namespace

bool ViewerToolsModel::showsDrawings() const {
    return settingOr(appModel_, nevo::viewerSettingsKeys::showsDrawings, true);
}

void ViewerToolsModel::setShowsDrawings(bool shown) {
    auto* app = qobject_cast<AppModelObject*>(appModel_);
    if (!app || shown == showsDrawings()) return;
    app->model().services().settings->setValue(nevo::viewerSettingsKeys::showsDrawings, shown);
    emit settingsChanged();
}

bool ViewerToolsModel::drawWithFinger() const {
    return settingOr(appModel_, nevo::viewerSettingsKeys::drawWithFinger, false);
}

void ViewerToolsModel::setDrawWithFinger(bool on) {
    auto* app = qobject_cast<AppModelObject*>(appModel_);
    if (!app || on == drawWithFinger()) return;
    app->model().services().settings->setValue(nevo::viewerSettingsKeys::drawWithFinger, on);
    emit settingsChanged();
}

bool ViewerToolsModel::hasTouchScreen() {
    const auto devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* d) {
        return d->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

// ---- measuring state ----------------------------------------------------------------------------

void ViewerToolsModel::loadMeasuringState() {
    auto* app = qobject_cast<AppModelObject*>(appModel_);
    if (!app || loadedMeasuringState_) return;
    const nevo::Settings& settings = *app->model().services().settings;
    ruler_ = nevo::WaveformReferenceRulerState::load(true, settings);
    caliper_ = nevo::WaveformCaliperState::load(settings);
    loadedMeasuringState_ = true;
}

// The screen keeps the two visibility flags; the tools keep the positions and write all keys
// whenever either changes, so a later viewer starts from them.
void ViewerToolsModel::saveMeasuringState() {
    auto* app = qobject_cast<AppModelObject*>(appModel_);
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    if (!app || !v) return;
    nevo::Settings& settings = *app->model().services().settings;
    nevo::WaveformReferenceRulerState ruler = ruler_;
    ruler.isVisible = v->referenceRulerVisible();
    ruler.save(settings);
    nevo::WaveformCaliperState caliper = caliper_;
    caliper.isVisible = v->caliperVisible();
    caliper.save(settings);
}

// ---- reference ruler ----------------------------------------------------------------------------

bool ViewerToolsModel::rulerShown() const {
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    if (!v) return false;
    return nevo::referenceRulerShown(v->referenceRulerVisible(), v->amplitudeAutoFit(), screen().units);
}

QVariantMap ViewerToolsModel::ruler() const {
    QVariantMap map;
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    if (!v) return map;
    const Screen s = screen();
    const auto scale = nevo::enums::parse<nevo::WaveformAmplitudeScale>(v->amplitudeScale().toStdString())
                           .value_or(nevo::WaveformAmplitudeScale::microvolts100);
    const auto g = nevo::referenceRulerGeometry(scale, v->gain(), v->rowHeight(), 1, s.duration, s.plotWidth);
    const nevo::RulerPoint at = rulerDrag_.origin().value_or(nevo::referenceRulerOffset(
        ruler_.normalizedPosition, s.plotWidth, s.plotHeight, g.boxWidth, g.boxHeight));
    map[QStringLiteral("amplitudeLength")] = g.amplitudeLength;
    map[QStringLiteral("timeLength")] = g.time.length;
    map[QStringLiteral("boxWidth")] = g.boxWidth;
    map[QStringLiteral("boxHeight")] = g.boxHeight;
    map[QStringLiteral("x")] = at.x;
    map[QStringLiteral("y")] = at.y;
    map[QStringLiteral("amplitudeLabel")] = qt(g.amplitudeLabel);
    map[QStringLiteral("halfTimeLabel")] = qt(g.halfTimeLabel);
    map[QStringLiteral("timeLabel")] = qt(g.timeLabel);
    map[QStringLiteral("accessibilityValue")] = qt(g.accessibilityValue);
    return map;
}

void ViewerToolsModel::rulerDragChanged(double dx, double dy) {
    const QVariantMap box = ruler();
    if (box.isEmpty()) return;
    const Screen s = screen();
    const double freeX = std::max(s.plotWidth - box.value(QStringLiteral("boxWidth")).toDouble(), 0.0);
    const double freeY = std::max(s.plotHeight - box.value(QStringLiteral("boxHeight")).toDouble(), 0.0);
    if (rulerDrag_.begin(
            {box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble()}))
        rulerInteracting_ = true;
    else
        rulerDrag_.move(dx, dy, freeX, freeY);
    emit rulerChanged();
}

void ViewerToolsModel::rulerDragEnded() {
    if (!rulerDrag_.isActive()) return;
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
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    return v && v->caliperVisible() && v->rowCount() > 0;
}

void ViewerToolsModel::measure() {
    measurement_.reset();
    caliperChannels_.clear();
    measuredLabel_.reset();
    const auto* v = qobject_cast<const ViewerModel*>(viewer_.data());
    if (!v || !v->caliperVisible()) return;
    const std::vector<nevo::SignalTrace> traces = v->displayedTraces();
    for (const auto& t : traces) caliperChannels_.emplace_back(t.id(), t.label);
    std::optional<std::int64_t> focused;
    if (v->focusedChannel().isValid()) focused = v->focusedChannel().toLongLong();
    const auto measuredID = nevo::caliperMeasuredTraceID(caliperTraceID_, traces, focused);
    const auto index = nevo::caliperMeasuredTrace(measuredID, traces);
    if (!index) return;
    measuredLabel_ = traces[*index].label;
    measurement_ = nevo::measureCaliper(traces[*index], v->windowStart(), v->windowDuration(),
                                        caliper_.normalizedA, caliper_.normalizedB);
}

QVariantMap ViewerToolsModel::caliper() const {
    QVariantMap map;
    const auto texts = nevo::caliperReadoutTexts(measurement_, true);
    map[QStringLiteral("channelLabel")] = measuredLabel_ ? qt(*measuredLabel_) : QStringLiteral("Channel");
    map[QStringLiteral("hasMeasurement")] = measurement_.has_value();
    QVariantList cells;
    for (const auto& c : texts.cells)
        cells.append(
            QVariantMap{{QStringLiteral("label"), qt(c.label)}, {QStringLiteral("value"), qt(c.value)}});
    map[QStringLiteral("cells")] = cells;
    QStringList samples;
    for (const auto& s : texts.samples) samples.append(qt(s));
    map[QStringLiteral("samples")] = samples;
    map[QStringLiteral("placeholder")] = qt(texts.placeholder);
    map[QStringLiteral("showsRangeMenu")] = texts.showsRangeMenu;
    map[QStringLiteral("valueA")] = qt(nevo::caliperHandleValue(measurement_, true));
    map[QStringLiteral("valueB")] = qt(nevo::caliperHandleValue(measurement_, false));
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
        items.append(QVariantMap{{QStringLiteral("traceId"), qt(id)}, {QStringLiteral("label"), qt(label)}});
    return items;
}

QVariantList ViewerToolsModel::caliperMenu() const {
    QVariantList items;
    for (const auto& item : nevo::caliperRangeMenu())
        items.append(QVariantMap{{QStringLiteral("title"), qt(item.title)},
                                 {QStringLiteral("symbol"), qt(item.symbol)},
                                 {QStringLiteral("submenu"), qt(item.submenu)}});
    return items;
}

void ViewerToolsModel::caliperDrag(bool cursorA, double x) {
    const double v = nevo::caliperDragPosition(x, screen().plotWidth);
    caliperInteracting_ = true;
    double& target = cursorA ? caliper_.normalizedA : caliper_.normalizedB;
    if (v != target) {
        target = v;
        saveMeasuringState();
        measure();
    }
    emit caliperChanged();
}

void ViewerToolsModel::caliperDragEnded() {
    if (!caliperInteracting_) return;
    caliperInteracting_ = false;
    emit caliperChanged();
}

void ViewerToolsModel::caliperAdjust(bool cursorA, int direction) {
    double& target = cursorA ? caliper_.normalizedA : caliper_.normalizedB;
    target = nevo::caliperAdjusted(target, direction);
    saveMeasuringState();
    measure();
    emit caliperChanged();
}

void ViewerToolsModel::chooseCaliperChannel(const QString& traceId) {
    caliperTraceID_ = traceId.toStdString();
    measure();
    emit caliperChanged();
}

void ViewerToolsModel::caliperRangeAction(int index) {
    const auto& menu = nevo::caliperRangeMenu();
    if (index < 0 || static_cast<std::size_t>(index) >= menu.size() || !measurement_) return;
    const auto range = nevo::caliperRange(*measurement_);
    const double end = screen().end;
    const auto effect =
        nevo::viewerRangeAction(menu[static_cast<std::size_t>(index)].action, range.start, range.end, end);
    if (!effect) return;
    const QString module = effect->action.kind == nevo::CaliperRangeAction::Case::analyse
                               ? qt(nevo::toRaw(effect->action.module))
                               : QString();
    emit rangeActionRequested(caseName(effect->action.kind), module, effect->start, effect->duration,
                              effect->maxTime);
}

void ViewerToolsModel::closeCaliper() {
    if (auto* v = qobject_cast<ViewerModel*>(viewer_.data())) v->setCaliperVisible(false);
}
