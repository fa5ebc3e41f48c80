/*
 * Turns taps and measurements from the chrome into rail, panel and scroll state, and turns engine
 * values into the strings, lists and variants that QML reads. A height change recomputes the rail
 * and, from it, the tools the More groups are built from. Panel changes pass through showPanel and
 * closePanel, which move openPanel_ first and then let endPanel and syncFlag settle what hangs on
 * the panel. Without a bound viewer the rail, panels and texts still work, and taps on tools only
 * toggle a local name.
 */
#include "compact/ui/viewer/CompactViewerModel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "compact/viewer/PhoneViewerGoTo.h"
#include "compact/viewer/PhoneViewExport.h"
#include "electrodes/ElectrodeMapStyle.h"
#include "viewer/panels/ElectrodeMapPageSettings.h"
#include "viewer/panels/ViewerSheets.h"
#include "viewer/tools/ViewerModes.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "kit/ui/QtConversions.h"

using namespace nevo::compact;

namespace {

QStringList rawList(const std::vector<nevo::PhoneViewerTool>& tools) {
    QStringList out;
    for (auto tool : tools) out << nevo::qt::text(toRaw(tool));
    return out;
}

// An option without a value becomes an invalid QVariant, which QML reads as undefined, so Auto
// stays distinct from a numeric 0.
QVariantList options(const std::vector<PhoneDisplayOption>& list) {
    QVariantList out;
    for (const auto& option : list)
        out << QVariantMap{{QStringLiteral("value"), option.value ? QVariant(*option.value) : QVariant()},
                           {QStringLiteral("title"), nevo::qt::text(option.title)}};
    return out;
}

// Reads a loosely typed QML value as an optional number. Undefined, null, unreadable text and NaN
// all give nullopt, while 0 remains a real number: "50" gives 50, "abc" gives nothing.
std::optional<double> number(const QVariant& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!value.isValid() || value.isNull() || !ok || std::isnan(v)) return std::nullopt;
    return v;
}

}  // namespace

CompactViewerModel::CompactViewerModel(QObject* parent) : QObject(parent) {
    // Fills the rail and More inputs for height 0, so both agree before the first real height
    // arrives.
    refreshRail();
}

void CompactViewerModel::setTraceHeight(double height) {
    if (height == traceHeight_) return;
    traceHeight_ = height;
    refreshRail();
}

// The order matters: toolsInMore is derived from the rail just laid out. Assigning the top group
// replaces the old list before the bottom group is appended, so repeated calls do not pile up
// tools. Both signals follow once rail_ and more_ agree, so a reader of either sees one layout.
void CompactViewerModel::refreshRail() {
    rail_ = phoneViewerRailLayout(traceHeight_);
    more_.toolsInMore = phoneToolsInMore(rail_);
    more_.toolsOnRail = rail_.top;
    more_.toolsOnRail.insert(more_.toolsOnRail.end(), rail_.bottom.begin(), rail_.bottom.end());
    emit railChanged();
    emit moreChanged();
}

QStringList CompactViewerModel::railTop() const {
    return rawList(rail_.top);
}

QStringList CompactViewerModel::railBottom() const {
    return rawList(rail_.bottom);
}

double CompactViewerModel::railTopStart() const {
    return phoneRailTopGroupStart(rail_.top.size(), rail_.topEnd);
}

QStringList CompactViewerModel::toolsInMore() const {
    return rawList(more_.toolsInMore);
}

void CompactViewerModel::setDisplayCardOpen(bool open) {
    if (open == displayCardOpen_) return;
    displayCardOpen_ = open;
    emit displayCardChanged();
}

// Each setter returns early on an equal value, so a QML binding that writes back what it read does
// not set off another moreChanged.
#define NEVO_MORE_SETTER(name, field)        \
    void CompactViewerModel::name(bool on) { \
        if (more_.field == on) return;       \
        more_.field = on;                    \
        emit moreChanged();                  \
    }
NEVO_MORE_SETTER(setNegativeUp, negativeUp)
NEVO_MORE_SETTER(setShowsDrawings, showsDrawings)
NEVO_MORE_SETTER(setShowsRuler, showsRuler)
NEVO_MORE_SETTER(setRulerAvailable, rulerAvailable)
#undef NEVO_MORE_SETTER

QVariantList CompactViewerModel::moreGroups() const {
    QVariantList out;
    for (const auto& group : phoneViewerMoreGroups(more_)) {
        QVariantList cells;
        // A cell without a tool carries an empty string rather than undefined, so QML can pass it
        // straight back as text.
        for (const auto& c : group.cells)
            cells << QVariantMap{
                {QStringLiteral("item"), nevo::qt::text(toRaw(c.item))},
                {QStringLiteral("tool"), c.tool ? nevo::qt::text(toRaw(*c.tool)) : QString()},
                {QStringLiteral("title"), nevo::qt::text(c.title)},
                {QStringLiteral("symbol"), nevo::qt::text(c.symbol)},
                {QStringLiteral("isOn"), c.isOn},
                {QStringLiteral("showsTick"), c.showsTick},
                {QStringLiteral("isDisabled"), c.isDisabled},
                {QStringLiteral("identifier"), nevo::qt::text(c.identifier)}};
        out << QVariantMap{{QStringLiteral("title"), nevo::qt::text(group.title)},
                           {QStringLiteral("cells"), cells}};
    }
    return out;
}

QVariantList CompactViewerModel::windowOptions() const {
    return options(phoneWindowOptions());
}

QVariantList CompactViewerModel::scaleOptions() const {
    return options(phoneScaleOptions());
}

QVariantList CompactViewerModel::rowsOptions() const {
    return options(phoneRowsOptions());
}

void CompactViewerModel::chooseTool(const QString& raw) {
    const auto tool = phoneViewerToolFromText(raw.toStdString());
    if (!tool) return;
    // Bound to a screen, the tool in use is what the screen's tools do.
    if (viewer_) {
        // With a screen bound, these three close any open panel and flip the viewer's own state,
        // leaving activeTool_ untouched. The other tools drop through to the switch below.
        switch (*tool) {
            case nevo::PhoneViewerTool::annotate:
                closePanel();
                return viewer_->annotations()->toggleAnnotating();
            case nevo::PhoneViewerTool::draw:
                closePanel();
                return viewer_->tools()->setDrawingOn(!viewer_->tools()->drawingOn());
            case nevo::PhoneViewerTool::measure:
                closePanel();
                return viewer_->tools()->setCaliperVisible(!viewer_->tools()->caliperVisible());
            default:
                break;
        }
    }
    switch (*tool) {
        // Tools with a panel return here, so opening one leaves the tool in use as it was.
        case nevo::PhoneViewerTool::channels:
            return showPanel(QStringLiteral("channels"));
        case nevo::PhoneViewerTool::montage:
            return showPanel(QStringLiteral("montage"));
        case nevo::PhoneViewerTool::electrodes:
            // The map floats beside the traces, where the rail stays: a second tap puts it away.
            if (openPanel_ == QLatin1String("electrodes")) return closePanel();
            return showPanel(QStringLiteral("electrodes"));
        // Reached only with no viewer bound, since the switch above returns for these three.
        case nevo::PhoneViewerTool::annotate:
        case nevo::PhoneViewerTool::draw:
        case nevo::PhoneViewerTool::measure:
            break;
    }
    // With "draw" in use, a tap on "draw" gives "" and a tap on "measure" gives "measure".
    activeTool_ = activeTool_ == raw ? QString() : raw;
    emit toolChanged();
}

void CompactViewerModel::showPanel(const QString& kind) {
    if (!nevo::enums::parse<PhoneViewerPanelKind>(kind.toStdString())) return;
    setDisplayCardOpen(false);
    // Asking for the open panel again keeps its search text and card, though the display card has
    // already closed.
    if (openPanel_ == kind) return;
    const QString previous = openPanel_;
    // Set before any signal or flag goes out, so a nested showPanel for the same kind stops at the
    // check above.
    openPanel_ = kind;
    if (kind == QLatin1String("saveWindow") && !cardOpen_) openWindowCard(PhoneWindowMode::save);
    if (kind == QLatin1String("exclude") && !cardOpen_) openWindowCard(PhoneWindowMode::exclude);
    if (kind == QLatin1String("channels")) channelSearch_.clear();
    if (kind == QLatin1String("annotations")) {
        annotationScope_ = QStringLiteral("all");
        annotationSearch_.clear();
    }
    emit panelChanged();
    emitPanelsChanged();
    // The old panel ends only after openPanel_ names the new one, so lowering its flag happens
    // while the new panel already counts as open.
    if (!previous.isEmpty()) endPanel(previous);
    syncFlag(kind, true);
}

void CompactViewerModel::closePanel() {
    if (openPanel_.isEmpty()) return;
    // The copy is needed because openPanel_ is emptied before endPanel runs. With it already
    // empty, a nested closePanel returns at once.
    const QString previous = openPanel_;
    openPanel_.clear();
    emit panelChanged();
    endPanel(previous);
}

bool CompactViewerModel::electrodeMapAsPanel(double viewerWidth) const {
    return nevo::panels::electrodeMapAsPanel(false, viewerWidth);
}

double CompactViewerModel::electrodeMapPanelWidth(double viewerWidth) const {
    return nevo::electrodeMapPanelWidth(viewerWidth, nevo::ElectrodeMapStyle::standard());
}

// Also returns when the bound viewer has been destroyed, since viewer_ is a QPointer. The row is
// looked up by the id in the request, which must therefore be one of the displayed ids.
void CompactViewerModel::scrollToAddedRows(const QStringList& ids, double visibleHeight) {
    if (!viewer_) return;
    const auto rows = viewer_->rows();
    std::vector<std::string> displayed;
    displayed.reserve(rows.size());
    for (const auto& r : rows) displayed.push_back(r.traceId);
    std::set<std::string> added;
    for (const QString& id : ids) added.insert(id.toStdString());
    // The token grows on every call, so adding the same rows twice still makes two distinct
    // requests.
    const auto request = nevo::viewerRowScrollRequest(displayed, added, ++rowScrollToken_);
    if (!request) return;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.traceId == request->rowID; });
    const double offset = viewer_->scrollOffset();
    const double area = viewer_->traceAreaSize().height();
    // With offset 100, an area of 400 and visibleHeight 250, points 100 to 350 are in view. A row
    // at 380 with height 40 ends at 420, so the offset becomes 170; a row at 60 sets it to 60; one
    // at 200 moves nothing.
    const double visible = visibleHeight > 0 ? std::min(visibleHeight, area) : area;
    if (row->top < offset)
        viewer_->setScrollOffset(row->top);
    else if (row->top + row->height > offset + visible)
        viewer_->setScrollOffset(row->top + row->height - visible);
}

// Expects openPanel_ to have moved on already, as both callers ensure, and cleans up only what
// belongs to the kind that ended.
void CompactViewerModel::endPanel(const QString& kind) {
    // Closing Export This View stops its run: a late file is deleted, nothing shows.
    if (kind == QLatin1String("export") && export_) {
        export_->panelClosed();
        emit exportChanged();
    }
    // Lowering cardOpen_ lets a later showPanel of either kind set up its card anew.
    if (kind == QLatin1String("saveWindow") || kind == QLatin1String("exclude")) cardOpen_ = false;
    syncFlag(kind, false);
}

QString CompactViewerModel::windowChipText(double seconds) const {
    return nevo::qt::text(phoneWindowChipText(seconds));
}

QString CompactViewerModel::scaleChipText(const QVariant& microvolts) const {
    return nevo::qt::text(phoneScaleChipText(number(microvolts)));
}

QString CompactViewerModel::pagingSpeedText(double seconds) const {
    return nevo::qt::text(phonePagingSpeedText(seconds));
}

double CompactViewerModel::scrubFraction(double x, double width) const {
    return phoneScrubFraction(x, width);
}

double CompactViewerModel::scrubProgress(double fraction, double width) const {
    return phoneScrubProgress(fraction, width);
}

QVariant CompactViewerModel::parseGoTo(const QString& text) const {
    const auto seconds = parsePhoneGoToText(text.toStdString());
    // A typed time of zero comes back as a valid 0, so callers must test for undefined and not for
    // falsehood.
    return seconds ? QVariant(*seconds) : QVariant();
}

QString CompactViewerModel::goToPrefill(double seconds) const {
    return nevo::qt::text(phoneGoToPrefill(seconds));
}

QVariant CompactViewerModel::switchStart(const QVariant& lastViewedSeconds) const {
    // A recording with no last viewed place passes nullopt on, leaving phoneSwitchStart to decide.
    const auto start = phoneSwitchStart(number(lastViewedSeconds));
    return start ? QVariant(*start) : QVariant();
}

#include "moc_CompactViewerModel.cpp"
