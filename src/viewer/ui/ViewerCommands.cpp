#include "viewer/ui/ViewerCommands.h"

#include <QEvent>
#include <algorithm>
#include <QKeySequence>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSizeF>

#include "base/Uuid.h"
#include "model/common/ModelTexts.h"
#include "viewer/ViewerCommandHandlers.h"
#include "viewer/ViewerDisplayMenus.h"
#include "viewer/ViewerMenuCommands.h"
#include "viewer/ViewerToolbarMenus.h"
#include "viewer/ViewerZoom.h"

namespace {

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

nevo::ViewerToolbarDensity densityOf(int density) {
    if (density <= 0) return nevo::ViewerToolbarDensity::full;
    if (density == 1) return nevo::ViewerToolbarDensity::medium;
    return nevo::ViewerToolbarDensity::tight;
}

const char* commandName(nevo::ViewerMenuCommand command) {
    using C = nevo::ViewerMenuCommand;
    switch (command) {
        case C::pageBackward:
            return "pageBackward";
        case C::pageForward:
            return "pageForward";
        case C::stepBackward:
            return "stepBackward";
        case C::stepForward:
            return "stepForward";
        case C::jumpToStart:
            return "jumpToStart";
        case C::jumpToEnd:
            return "jumpToEnd";
        case C::goTo:
            return "goTo";
        case C::previousAnnotation:
            return "previousAnnotation";
        case C::nextAnnotation:
            return "nextAnnotation";
        case C::toggleAutoPaging:
            return "toggleAutoPaging";
        case C::scrollRowsUp:
            return "scrollRowsUp";
        case C::scrollRowsDown:
            return "scrollRowsDown";
        case C::selectAllRows:
            return "selectAllRows";
        case C::deselectRows:
            return "deselectRows";
        case C::openSelectedRows:
            return "openSelectedRows";
        case C::zoomIn:
            return "zoomIn";
        case C::zoomOut:
            return "zoomOut";
        case C::resetZoom:
            return "resetZoom";
        case C::increaseAmplitude:
            return "increaseAmplitude";
        case C::decreaseAmplitude:
            return "decreaseAmplitude";
        case C::zoomRowsIn:
            return "zoomRowsIn";
        case C::zoomRowsOut:
            return "zoomRowsOut";
        case C::resetRowZoom:
            return "resetRowZoom";
        case C::toggleZoomArea:
            return "toggleZoomArea";
        case C::zoomBack:
            return "zoomBack";
        case C::togglePolarity:
            return "togglePolarity";
        case C::toggleReferenceRuler:
            return "toggleReferenceRuler";
        case C::toggleCaliper:
            return "toggleCaliper";
        case C::toggleElectrodeMap:
            return "toggleElectrodeMap";
        case C::showAnnotations:
            return "showAnnotations";
        case C::newAnnotation:
            return "newAnnotation";
        case C::toggleAnnotationMode:
            return "toggleAnnotationMode";
        case C::toggleDrawingMode:
            return "toggleDrawingMode";
        case C::showChannels:
            return "showChannels";
        case C::showMontage:
            return "showMontage";
        case C::showFilters:
            return "showFilters";
        case C::showMetadata:
            return "showMetadata";
        case C::exportCurrentView:
            return "exportCurrentView";
        case C::openAnalysis:
            return "openAnalysis";
        case C::close:
            return "close";
        case C::printCurrentView:
            return "printCurrentView";
        case C::toggleControls:
            return "toggleControls";
    }
    return "";
}

const char* menuName(nevo::ViewerMenu menu) {
    switch (menu) {
        case nevo::ViewerMenu::viewer:
            return "Viewer";
        case nevo::ViewerMenu::file:
            return "File";
        case nevo::ViewerMenu::view:
            return "View";
    }
    return "";
}

QVariantMap entry(const QString& title, const QString& identifier, bool checked, const QVariant& value = {}) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("identifier"), identifier},
            {QStringLiteral("isChecked"), checked},
            {QStringLiteral("value"), value}};
}

}  // namespace

ViewerCommands::ViewerCommands(QObject* parent) : QObject(parent) {}

void ViewerCommands::setViewer(QObject* viewer) {
    if (viewer_ == viewer) return;
    for (const auto& c : connections_) disconnect(c);
    connections_.clear();
    if (viewer_) viewer_->removeEventFilter(this);
    viewer_ = viewer;
    if (viewer_) {
        // Every notifying property of the view-model can change a text; dynamic properties (a
        // plain object standing in for it) report through the event filter.
        const QMetaObject* meta = viewer_->metaObject();
        const int changed = metaObject()->indexOfMethod("stateChanged()");
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal())
                connections_.append(
                    connect(viewer_, property.notifySignal(), this, metaObject()->method(changed)));
        }
        connections_.append(connect(viewer_, &QObject::destroyed, this, [this] {
            emit viewerChanged();
            emit stateChanged();
        }));
        viewer_->installEventFilter(this);
    }
    emit viewerChanged();
    emit stateChanged();
}

bool ViewerCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewer_ && event->type() == QEvent::DynamicPropertyChange) emit stateChanged();
    return QObject::eventFilter(watched, event);
}

QVariant ViewerCommands::get(const char* name) const {
    return viewer_ ? viewer_->property(name) : QVariant();
}

double ViewerCommands::number(const char* name, double fallback) const {
    bool ok = false;
    const double value = get(name).toDouble(&ok);
    return ok ? value : fallback;
}

bool ViewerCommands::flag(const char* name) const {
    return get(name).toBool();
}

QString ViewerCommands::text(const char* name) const {
    return get(name).toString();
}

bool ViewerCommands::call(const char* method) {
    if (!viewer_) return false;
    const QMetaObject* meta = viewer_->metaObject();
    if (meta->indexOfMethod(QMetaObject::normalizedSignature((std::string(method) + "()").c_str())) < 0)
        return false;
    return QMetaObject::invokeMethod(viewer_, method);
}

void ViewerCommands::set(const char* name, const QVariant& value) {
    if (viewer_) viewer_->setProperty(name, value);
}

void ViewerCommands::setModal(const char* name) {
    if (!viewer_) return;
    if (viewer_->metaObject()->indexOfMethod("setModalFlag(QString,bool)") >= 0)
        QMetaObject::invokeMethod(viewer_, "setModalFlag", Q_ARG(QString, QString::fromLatin1(name)),
                                  Q_ARG(bool, true));
    else
        viewer_->setProperty(name, true);
}

bool ViewerCommands::isWorkspaceTab() const {
    return flag("isWorkspaceTab");
}

bool ViewerCommands::hasWorkspaceActions() const {
    return get("workspace").value<QObject*>() != nullptr || flag("hasWorkspaceActions");
}

void ViewerCommands::requestPage(const QString& kind, const QVariantMap& extra) {
    QVariantMap request = extra;
    request[QStringLiteral("kind")] = kind;
    // The data source the page starts from, named as it is: the shown run, or raw.
    const bool cleaned = flag("showsCleanedRun") && !text("cleanedRunId").isEmpty();
    request[QStringLiteral("dataSource")] = cleaned ? text("cleanedRunId") : QStringLiteral("raw");
    request[QStringLiteral("dataSourceLabel")] =
        cleaned ? (text("cleanedRunName").isEmpty() ? QStringLiteral("Cleaned") : text("cleanedRunName"))
                : QStringLiteral("Raw");
    request[QStringLiteral("recordingId")] = text("recordingId");
    emit pageRequested(request);
}

// ---- texts ----------------------------------------------------------------------------------

QString ViewerCommands::clockText() const {
    return q(nevo::clockText(number("windowStart")));
}

QString ViewerCommands::windowText() const {
    return q(nevo::durationSummaryText(number("windowDuration", 10)));
}

QString ViewerCommands::amplitudeValue() const {
    const auto scale = nevo::storedAmplitudeScale(text("amplitudeScale").toStdString());
    return q(nevo::viewerAmplitudeValue(flag("amplitudeAutoFit"), flag("showsUncalibratedNotice"), scale));
}

QString ViewerCommands::gainDetail() const {
    return q(nevo::viewerGainDetail(number("gain", 1)));
}

QString ViewerCommands::rowsValue() const {
    return q(nevo::viewerRowsValue(static_cast<int>(number("rowsPerScreen"))));
}

QString ViewerCommands::rowsText() const {
    return q(nevo::viewerRowsText(static_cast<int>(number("rowsPerScreen"))));
}

QString ViewerCommands::polarityText() const {
    return q(nevo::viewerPolarityText(text("polarity").toStdString()));
}

QString ViewerCommands::polarityShortFor(int density) const {
    return q(nevo::viewerPolarityShortText(text("polarity").toStdString(), densityOf(density)));
}

QString ViewerCommands::amplitudeModeExplanation() const {
    return q(nevo::viewerAmplitudeModeExplanation(flag("amplitudeAutoFit"), flag("showsUncalibratedNotice")));
}

QString ViewerCommands::analyzeHelp() const {
    return q(nevo::viewerAnalyzeHelp(!get("selectedTraceIds").toStringList().isEmpty()));
}

QString ViewerCommands::filterText() const {
    const QString label = text("filterLabel");
    return label.isEmpty() || label == QStringLiteral("Raw") ? QStringLiteral("No filter") : label;
}

bool ViewerCommands::filterIsOn() const {
    return filterText() != QStringLiteral("No filter");
}

bool ViewerCommands::offersCompare() const {
    return nevo::viewerOffersCompare(isWorkspaceTab(), hasWorkspaceActions(), flag("isComparePane"),
                                     flag("hasRowFilter"));
}

bool ViewerCommands::isElectrodeMapShown() const {
    return flag("showElectrodeMap");
}

bool ViewerCommands::isDrawing() const {
    return flag("isDrawing");
}

QString ViewerCommands::montageName() const {
    const QString name = text("montageName").trimmed();
    return name.isEmpty() ? QStringLiteral("As recorded") : name;
}

namespace {

struct Counts {
    qlonglong shown = 0;
    qlonglong drawable = 0;
};

}  // namespace

static Counts channelCounts(const ViewerCommands& commands, QObject* viewer) {
    Q_UNUSED(commands);
    Counts counts;
    if (!viewer) return counts;
    // The view-model's counts when it gives them, else its rows and its visible channels.
    const QVariant shown = viewer->property("channelsShown");
    counts.shown = shown.isValid() ? shown.toLongLong() : viewer->property("rowCount").toLongLong();
    const QVariant drawable = viewer->property("drawableChannelCount");
    counts.drawable =
        drawable.isValid() ? drawable.toLongLong() : viewer->property("visibleChannelCount").toLongLong();
    return counts;
}

QString ViewerCommands::channelsValue() const {
    return QString::number(channelCounts(*this, viewer_).shown);
}

QString ViewerCommands::channelsDetailFor(int density) const {
    if (density >= 2) return {};
    return QStringLiteral("of ") + QString::number(channelCounts(*this, viewer_).drawable);
}

QString ViewerCommands::channelsAccessibleValue() const {
    const Counts counts = channelCounts(*this, viewer_);
    return q(nevo::viewerChannelsAccessibilityValue({counts.shown, counts.drawable}));
}

namespace {

QVariantMap segment(std::string_view identifier, std::string_view symbol, std::string_view help,
                    std::string_view name, const QString& value, bool on, bool enabled, bool divider,
                    const char* command, double symbolSize = 15) {
    return {{QStringLiteral("identifier"), q(identifier)},
            {QStringLiteral("systemImage"), q(symbol)},
            {QStringLiteral("help"), q(help)},
            {QStringLiteral("accessibleName"), q(name)},
            {QStringLiteral("accessibleValue"), value},
            {QStringLiteral("isOn"), on},
            {QStringLiteral("isEnabled"), enabled},
            {QStringLiteral("showsDivider"), divider},
            {QStringLiteral("command"), QString::fromLatin1(command)},
            {QStringLiteral("symbolSize"), symbolSize}};
}

}  // namespace

QVariantList ViewerCommands::pagingSegments() const {
    static const char* commands[] = {"pageBackward", "toggleAutoPaging", "pageForward"};
    QVariantList list;
    const auto segments = nevo::viewerPagingSegments(flag("isAutoPaging"));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto& s = segments[i];
        list.append(segment(s.identifier, s.symbol, s.help, s.accessibilityLabel, {}, s.isOn, true,
                            s.showsDivider, commands[i], i == 1 ? 10 : 15));
    }
    return list;
}

QVariantList ViewerCommands::modeSegments() const {
    const bool annotating = flag("isAnnotating");
    const bool drawing = isDrawing();
    return {
        segment("ViewerAnnotationsButton", annotating ? "tag.fill" : "tag", "Annotation Mode (\u2303\u2318A)",
                "Annotations", annotating ? QStringLiteral("Adding annotations") : QStringLiteral("Off"),
                annotating, true, true, "toggleAnnotationMode"),
        segment("ViewerDrawButton", "pencil.tip", "Drawing Mode (\u2303\u2318D)", "Draw",
                drawing ? QStringLiteral("Drawing") : QStringLiteral("Off"), drawing, true, true,
                "toggleDrawingMode"),
        segment("ViewerElectrodeMapButton", "electrodeHead", "Electrode Map (\u21e7\u2318E)", "Electrodes",
                {}, isElectrodeMapShown(), true, true, "toggleElectrodeMap", 16),
        segment("ViewerReferenceRulerButton", "ruler", "Reference Ruler (\u21e7\u2318R)", "Reference ruler",
                {}, flag("referenceRulerVisible"), true, true, "toggleReferenceRuler"),
        segment("ViewerCaliperButton", "arrow.left.and.right", "Two-Point Caliper (\u21e7\u2318K)",
                "Two-point caliper", {}, flag("caliperVisible"), true, false, "toggleCaliper"),
    };
}

QVariantList ViewerCommands::zoomSegments() const {
    return {
        segment("ViewerZoomOutRowsButton", "minus.magnifyingglass", "Zoom Out (\u2303\u2318\u2212)",
                "Zoom out", {}, false, flag("canZoomRowsOut"), true, "zoomRowsOut"),
        segment("ViewerZoomInRowsButton", "plus.magnifyingglass", "Zoom In (\u2303\u2318=)", "Zoom in", {},
                false, flag("canZoomRowsIn"), true, "zoomRowsIn"),
        segment("ViewerZoomAreaButton", "plus.viewfinder", "Zoom to Area (\u2325\u2318Z)", "Zoom to Area", {},
                flag("isZoomAreaArmed"), true, true, "toggleZoomArea"),
        segment("ViewerZoomBackButton", "arrow.uturn.backward", "Zoom Back (\u2325\u2318\u232b)", "Zoom Back",
                {}, false, flag("canZoomBack"), false, "zoomBack"),
    };
}

QVariantList ViewerCommands::recordingToolSegments() const {
    static const char* commands[] = {"openPrepareSignal", "showExcludedWindows", "showMetadata"};
    QVariantList list;
    const auto buttons = nevo::viewerRecordingToolButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& b = buttons[i];
        list.append(segment(b.identifier, b.systemImage, b.help, b.accessibilityLabel, {}, false, true,
                            b.showsDivider, commands[i]));
    }
    return list;
}

// ---- menus ----------------------------------------------------------------------------------

QVariantList ViewerCommands::windowLengthItems() const {
    QVariantList list;
    for (const auto& item : nevo::viewerWindowLengthItems())
        list.append(entry(q(item.title), q(item.identifier), false, item.seconds));
    return list;
}

QVariantList ViewerCommands::amplitudeScaleItems() const {
    QVariantList list;
    const auto current = nevo::storedAmplitudeScale(text("amplitudeScale").toStdString());
    const auto entries = nevo::viewerAmplitudeScaleEntries(current);
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.append(entry(q(entries[i].title), {}, entries[i].isChecked,
                          q(nevo::toRaw(nevo::allWaveformAmplitudeScales[i]))));
    return list;
}

QVariantList ViewerCommands::amplitudeModeItems() const {
    QVariantList list;
    const bool autoFit = flag("amplitudeAutoFit");
    for (const auto& e : nevo::viewerAmplitudeModeEntries(autoFit))
        list.append(entry(q(e.title), q(e.identifier), e.isChecked, e.identifier == "AmplitudeModeAutoFit"));
    return list;
}

QVariantList ViewerCommands::measurementItems() const {
    QVariantList list;
    const auto entries =
        nevo::viewerMeasurementEntries(flag("referenceRulerVisible"), flag("caliperVisible"));
    list.append(
        entry(q(entries[0].title), q(entries[0].identifier), false, QStringLiteral("toggleReferenceRuler")));
    list.append(entry(q(entries[1].title), q(entries[1].identifier), false, QStringLiteral("toggleCaliper")));
    return list;
}

QVariantList ViewerCommands::gainItems() const {
    QVariantList list;
    const double gain = number("gain", 1);
    for (const double choice : nevo::viewerGainChoices)
        list.append(entry(q(nevo::viewerGainChoiceText(choice)), {},
                          nevo::viewerGainChoiceChecked(choice, gain), choice));
    return list;
}

QVariantList ViewerCommands::rowsItems() const {
    QVariantList list;
    const int current = static_cast<int>(number("rowsPerScreen"));
    for (const int rows : nevo::viewerRowsPerScreenChoices(current))
        list.append(entry(q(nevo::viewerRowsText(rows)), QStringLiteral("ViewerRows%1").arg(rows),
                          rows == current, rows));
    return list;
}

QVariantList ViewerCommands::zoomItems() const {
    const bool armed = flag("isZoomAreaArmed");
    auto item = [](const char* title, const char* command, const char* symbol, bool enabled) {
        return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("command"), QString::fromLatin1(command)},
                           {QStringLiteral("systemImage"), QString::fromLatin1(symbol)},
                           {QStringLiteral("isEnabled"), enabled}};
    };
    return {item("Zoom In", "zoomRowsIn", "plus.magnifyingglass", flag("canZoomRowsIn")),
            item("Zoom Out", "zoomRowsOut", "minus.magnifyingglass", flag("canZoomRowsOut")),
            item(armed ? "Cancel Zoom to Area" : "Zoom to Area", "toggleZoomArea", "plus.viewfinder", true),
            item("Zoom Back", "zoomBack", "arrow.uturn.backward", flag("canZoomBack"))};
}

QVariantList ViewerCommands::pagingSpeedItems() const {
    QVariantList list;
    const double current = number("autoPageSeconds", 2);
    for (const auto& speed : nevo::viewerPagingSpeeds())
        list.append(entry(q(speed.title), {}, speed.seconds == current, speed.seconds));
    return list;
}

QVariantList ViewerCommands::analyzeItems() const {
    QVariantList list;
    for (const auto& e : nevo::viewerAnalyzeEntries()) {
        QVariantMap map = entry(q(e.title), q(e.identifier), false, q(toRaw(e.module)));
        map[QStringLiteral("systemImage")] = q(e.systemImage);
        map[QStringLiteral("hint")] = q(e.accessibilityHint);
        list.append(map);
    }
    return list;
}

QVariantList ViewerCommands::moreItems() const {
    nevo::ViewerMoreMenuState state;
    state.polarityRawValue = text("polarity").toStdString();
    state.isDrawing = isDrawing();
    state.showElectrodeMap = flag("showElectrodeMap");
    state.isReferenceRulerVisible = flag("referenceRulerVisible");
    state.isCaliperVisible = flag("caliperVisible");
    state.offersCompare = offersCompare();
    state.hasWorkspaceActions = isWorkspaceTab() && hasWorkspaceActions();
    static const char* commands[] = {
        "togglePolarity",    "showChannels",        "showMontage",          "showFilters",
        "rowsAndZoom",       "pagingSpeed",         "showAnnotations",      "newAnnotation",
        "toggleDrawingMode", "toggleElectrodeMap",  "toggleReferenceRuler", "toggleCaliper",
        "openPrepareSignal", "showExcludedWindows", "showSaveWindow",       "showMetadata",
        "compare",           "printCurrentView",    "showShortcuts",
    };
    QVariantList list;
    for (const auto& e : nevo::viewerMoreMenuEntries(state)) {
        QVariantMap map = entry(q(e.title), {}, false, {});
        map[QStringLiteral("command")] = QString::fromLatin1(commands[static_cast<int>(e.action)]);
        map[QStringLiteral("section")] = e.section;
        map[QStringLiteral("systemImage")] = q(e.systemImage);
        list.append(map);
    }
    return list;
}

namespace {

std::optional<nevo::ViewerCommandFlags> flagsOf(const QVariant& value, QObject* viewer) {
    if (!viewer) return std::nullopt;
    const QVariantMap map = value.toMap();
    if (map.isEmpty()) return std::nullopt;
    nevo::ViewerCommandFlags f;
    auto b = [&](const char* key, bool fallback) {
        return map.value(QString::fromLatin1(key), fallback).toBool();
    };
    f.hasToggleShowOriginal = b("hasToggleShowOriginal", false);
    f.hasClose = b("hasClose", false);
    f.hasExportSegment = b("hasExportSegment", true);
    f.canCompare = b("canCompare", false);
    f.isDrawing = b("isDrawing", false);
    f.isReferenceRulerVisible = b("isReferenceRulerVisible", false);
    f.isCaliperVisible = b("isCaliperVisible", false);
    f.isElectrodeMapVisible = b("isElectrodeMapVisible", false);
    f.areControlsVisible = b("areControlsVisible", true);
    f.isAutoPaging = b("isAutoPaging", false);
    f.hasSelectedRows = b("hasSelectedRows", false);
    f.canZoomRowsIn = b("canZoomRowsIn", false);
    f.canZoomRowsOut = b("canZoomRowsOut", false);
    f.canZoomBack = b("canZoomBack", false);
    f.isZoomAreaArmed = b("isZoomAreaArmed", false);
    f.isAnnotating = b("isAnnotating", false);
    return f;
}

}  // namespace

QVariantList ViewerCommands::menuItems() const {
    QVariantList list;
    for (const auto& item : nevo::viewerMenuItems(flagsOf(get("commandFlags"), viewer_))) {
        const QString portable = q(item.shortcut);
        list.append(QVariantMap{
            {QStringLiteral("title"), q(item.title)},
            {QStringLiteral("command"), QString::fromLatin1(commandName(item.command))},
            {QStringLiteral("argument"), static_cast<qlonglong>(item.argument)},
            {QStringLiteral("shortcut"), portable},
            {QStringLiteral("nativeShortcut"),
             QKeySequence(portable, QKeySequence::PortableText).toString(QKeySequence::NativeText)},
            {QStringLiteral("isPlainKey"), item.isPlainKey},
            {QStringLiteral("isEnabled"), item.isEnabled},
            {QStringLiteral("menu"), QString::fromLatin1(menuName(item.menu))},
            {QStringLiteral("group"), item.group},
        });
    }
    return list;
}

void ViewerCommands::setCompareItems(const QVariantList& items) {
    if (compareItems_ == items) return;
    compareItems_ = items;
    emit compareItemsChanged();
}

int ViewerCommands::layoutIndex(const QVariantList& widths, double available) const {
    std::vector<double> values;
    for (const QVariant& w : widths) values.push_back(w.toDouble());
    return static_cast<int>(nevo::viewerToolbarLayoutIndex(values, available));
}

// ---- running commands -----------------------------------------------------------------------

void ViewerCommands::jumpTo(double seconds) {
    if (!viewer_) return;
    set("showGoTo", false);
    if (viewer_->metaObject()->indexOfMethod("jumpTo(double)") >= 0) {
        QMetaObject::invokeMethod(viewer_, "jumpTo", Q_ARG(double, seconds));
        return;
    }
    std::vector<nevo::ViewerJumpAnnotation> none;
    const auto jump = nevo::viewerJump(seconds, number("windowDuration", 10), none);
    set("windowStart", jump.requestedStart);  // the view-model clamps it
}

bool ViewerCommands::run(const QString& command, const QVariant& argument) {
    if (!viewer_) return false;
    const std::string name = command.toStdString();

    // While the viewer publishes no command table (a sheet is up) nothing runs; otherwise the
    // table's enabling holds for its commands wherever they are run from.
    const QVariant published = get("commandFlags");
    if (published.isValid()) {
        const auto flags = flagsOf(published, viewer_);
        if (!flags) return false;
        for (const auto& item : nevo::viewerMenuItems(flags))
            if (name == commandName(item.command) && !item.isEnabled) return false;
    }

    // The view-model's own commands first.
    static const char* own[] = {"pageBackward",
                                "pageForward",
                                "stepBackward",
                                "stepForward",
                                "jumpToStart",
                                "jumpToEnd",
                                "zoomIn",
                                "zoomOut",
                                "resetZoom",
                                "zoomBack",
                                "zoomRowsIn",
                                "zoomRowsOut",
                                "resetRowZoom",
                                "increaseAmplitude",
                                "decreaseAmplitude",
                                "togglePolarity",
                                "toggleReferenceRuler",
                                "toggleCaliper",
                                "toggleControls",
                                "toggleZoomArea",
                                "toggleAutoPaging",
                                "selectAllRows",
                                "deselectRows",
                                "toggleDrawingMode",
                                "toggleElectrodeMap",
                                "newAnnotation",
                                "close"};
    for (const char* method : own)
        if (name == method && call(method)) return true;

    const double start = number("windowStart");
    const double duration = number("windowDuration", 10);
    const double end = number("viewableEnd");

    if (name == "pageBackward")
        set("windowStart", start - duration);
    else if (name == "pageForward")
        set("windowStart", start + duration);
    else if (name == "stepBackward")
        set("windowStart", start - nevo::viewerStepSeconds(duration));
    else if (name == "stepForward")
        set("windowStart", start + nevo::viewerStepSeconds(duration));
    else if (name == "jumpToStart")
        set("windowStart", 0.0);
    else if (name == "jumpToEnd")
        set("windowStart", end);
    else if (name == "zoomIn" || name == "zoomOut" || name == "resetZoom") {
        const auto which = name == "zoomIn"    ? nevo::ViewerWindowLengthCommand::zoomIn
                           : name == "zoomOut" ? nevo::ViewerWindowLengthCommand::zoomOut
                                               : nevo::ViewerWindowLengthCommand::resetZoom;
        if (const auto length = nevo::viewerWindowLengthAfter(which, duration))
            set("windowDuration", *length);
    } else if (name == "increaseAmplitude" || name == "decreaseAmplitude") {
        const auto raw =
            nevo::viewerAmplitudeStep(text("amplitudeScale").toStdString(), name == "increaseAmplitude");
        if (!raw) return false;
        set("amplitudeScale", QString::fromStdString(*raw));
    } else if (name == "togglePolarity") {
        set("polarity", q(nevo::toggledPolarity(text("polarity").toStdString())));
    } else if (name == "toggleReferenceRuler") {
        set("referenceRulerVisible", !flag("referenceRulerVisible"));
    } else if (name == "toggleCaliper") {
        set("caliperVisible", !flag("caliperVisible"));
    } else if (name == "toggleControls") {
        set("controlsVisible", !flag("controlsVisible"));
    } else if (name == "toggleZoomArea") {
        const auto toggle = nevo::viewerToggleZoomArea(flag("isZoomAreaArmed"), isDrawing());
        if (toggle.switchDrawingOff && !call("toggleDrawingMode")) set("isDrawing", false);
        if (toggle.endAnnotating) set("isAnnotating", false);
        set("isZoomAreaArmed", toggle.isZoomAreaArmed);
    } else if (name == "toggleAnnotationMode") {
        set("isAnnotating", !flag("isAnnotating"));
    } else if (name == "toggleDrawingMode") {
        set("isDrawing", !isDrawing());
    } else if (name == "toggleElectrodeMap") {
        set("showElectrodeMap", !flag("showElectrodeMap"));
    } else if (name == "goTo") {
        set("showGoTo", true);
    } else if (name == "previousAnnotation" || name == "nextAnnotation") {
        std::vector<nevo::ViewerJumpAnnotation> annotations;
        for (const QVariant& v : get("goToAnnotations").toList()) {
            const QVariantMap a = v.toMap();
            annotations.push_back({nevo::Uuid::parse(a.value(QStringLiteral("id")).toString().toStdString())
                                       .value_or(nevo::Uuid{}),
                                   a.value(QStringLiteral("onsetSeconds")).toDouble()});
        }
        const auto onset =
            nevo::viewerNeighbouringAnnotation(annotations, name == "nextAnnotation", start, duration, end);
        if (!onset) return false;
        jumpTo(*onset);
    } else if (name == "scrollRowsUp" || name == "scrollRowsDown") {
        if (viewer_->metaObject()->indexOfMethod("scrollRows(int)") < 0) return false;
        QMetaObject::invokeMethod(viewer_, "scrollRows", Q_ARG(int, name == "scrollRowsUp" ? -1 : 1));
    } else if (name == "showChannels" || name == "showMontage" || name == "showFilters" ||
               name == "showMetadata" || name == "showExcludedWindows" || name == "showSaveWindow") {
        setModal(name.c_str());
    } else if (name == "exportCurrentView") {
        setModal("showExport");
    } else if (name == "showAnnotations") {
        if (!call("openAnnotationsPanel")) setModal("showReview");
    } else if (name == "openSelectedRows") {
        // A tab of their own when the window can open one and a displayed row is selected; else
        // the selected rows sheet (its empty state when none of them is displayed).
        const QStringList selected = get("selectedTraceIds").toStringList();
        QStringList displayed;
        for (const QVariant& row : get("rows").toList()) {
            const QString id = row.toMap().value(QStringLiteral("traceId")).toString();
            if (selected.contains(id)) displayed.append(id);
        }
        if (isWorkspaceTab() && hasWorkspaceActions() && !displayed.isEmpty())
            requestPage(QStringLiteral("selection"), {{QStringLiteral("traceIds"), selected}});
        else
            setModal("showSelectedTraceViewer");
    } else if (name == "openAnalysis" || name == "openAnalysisModule" || name == "openPowerSpectrum") {
        QString module;
        if (name == "openAnalysis") {
            const auto kind = nevo::viewerMenuAnalysisModule(argument.toLongLong());
            if (!kind) return false;
            module = q(toRaw(*kind));
        } else if (name == "openPowerSpectrum") {
            module = q(toRaw(nevo::ResearchAnalysisKind::powerSpectrum));
        } else {
            module = argument.toString();
            if (!nevo::parseResearchAnalysisKind(module.toStdString())) return false;
        }
        if (isWorkspaceTab())
            requestPage(QStringLiteral("module"), {{QStringLiteral("module"), module},
                                                   {QStringLiteral("traceIds"), get("selectedTraceIds")}});
        else
            setModal(name == "openPowerSpectrum" ? "showSpectrum" : "hasSelectedAnalysisModule");
    } else if (name == "openPrepareSignal") {
        if (isWorkspaceTab())
            requestPage(QStringLiteral("preprocess"));
        else
            setModal("showPrepareSignal");
    } else if (name == "compareWith") {
        if (!offersCompare()) return false;
        requestPage(QStringLiteral("comparison"),
                    {{QStringLiteral("otherRecordingId"), argument.toString()}});
    } else if (name == "printCurrentView") {
        if (number("rowCount") <= 0) return false;
        emit printRequested();
    } else if (name == "setWindowLength") {
        const double length = argument.toDouble();
        if (!(length > 0)) return false;
        set("windowDuration", length);
    } else if (name == "setRowsPerScreen") {
        // The picker's choice is also the stored default, when the view-model keeps one.
        if (viewer_->metaObject()->indexOfMethod("chooseRowsPerScreen(int)") >= 0)
            QMetaObject::invokeMethod(viewer_, "chooseRowsPerScreen", Q_ARG(int, argument.toInt()));
        else
            set("rowsPerScreen", argument.toInt());
    } else if (name == "setGain") {
        set("gain", std::clamp(argument.toDouble(), nevo::viewerGainMinimum, nevo::viewerGainMaximum));
    } else if (name == "setAmplitudeScale") {
        set("amplitudeScale", argument.toString());
    } else if (name == "setAmplitudeAutoFit") {
        set("amplitudeAutoFit", argument.toBool());
    } else if (name == "setAutoPageSeconds") {
        set("autoPageSeconds", argument.toDouble());
    } else if (name == "close") {
        return false;
    } else {
        return false;
    }
    return true;
}
