/*
 * Keeps an electrode map in step with a recording or a viewer, fits it to a card, turns taps into
 * selections and paints the head. Data runs one way: rebuild() reads the rows and builds the map,
 * relayout() derives the metrics from the map and card size, and publish() refills the lists and
 * announces the change. Each setter enters this chain at the step its input affects. While linked,
 * the selected rows are read from and written to the viewer; pick_ holds the card's own focus. The
 * painted item keeps no map: it asks the card for layout and marks, and fades when the marks
 * change.
 */
#include "electrodes/ui/ElectrodeMapCardModel.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRadialGradient>
#include <algorithm>

#include "base/Settings.h"
#include "electrodes/ElectrodeMapFocus.h"
#include "electrodes/ElectrodeMapStyle.h"
#include "electrodes/ElectrodeMapTexts.h"
#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"
#include "model/trace/SignalTrace.h"
#include "viewer/panels/ElectrodeMapPageSettings.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerModel.h"

namespace {

const nevo::ElectrodeMapStyle& style() {
    return nevo::ElectrodeMapStyle::standard();
}

QColor qcolour(const nevo::figures::Colour& c) {
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                            static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

// The quoted names are the roles under which the list's users read a row, so renaming one breaks
// them. The last function builds the key from identifier and place: two rows with identifier A
// become A#0 and A#1.
RecordList<ElectrodeMapCardListRow>* makeList(QObject* parent) {
    using Row = ElectrodeMapCardListRow;
    return new RecordList<Row>(
        {{"index", [](const Row& r) { return QVariant(r.index); }},
         {"title", [](const Row& r) { return QVariant(r.title); }},
         {"detail", [](const Row& r) { return QVariant(r.detail); }},
         {"identifier", [](const Row& r) { return QVariant(r.identifier); }},
         {"value", [](const Row& r) { return QVariant(r.value); }},
         {"contacts", [](const Row& r) { return QVariant(r.contacts); }},
         {"selected", [](const Row& r) { return QVariant(r.selected); }},
         {"separator", [](const Row& r) { return QVariant(r.separator); }}},
        // Pairs not drawn may share a label: the place keeps keys apart.
        [](const Row& r) { return r.identifier + QLatin1Char('#') + QString::number(r.index); }, parent);
}

// The viewer's displayed rows as the map reads them (their identities only, no samples): the
// recording's own rows while nothing is displayed.
std::vector<nevo::ElectrodeMapRow> viewerMapRows(const ViewerModel& viewer,
                                                 const nevo::Recording& recording) {
    std::vector<nevo::SignalTrace> traces;
    for (const auto& row : viewer.rows()) {
        nevo::SignalTrace trace;
        trace.channelIndex = static_cast<int>(row.channelIndex);
        trace.label = row.label;
        // A row that is simply a channel has an id made from its index, such as "channel-3" for
        // channel 3. Any other id is carried along as the derived channel's id, so that row keeps
        // its identity on the map.
        if (row.traceId != "channel-" + std::to_string(row.channelIndex))
            trace.derivedChannelID = row.traceId;
        traces.push_back(std::move(trace));
    }
    // The montage preset is passed only with displayed rows; the fallback takes everything from
    // the recording.
    return traces.empty() ? nevo::ElectrodeMapRow::rows(recording)
                          : nevo::ElectrodeMapRow::rows(traces, recording.montagePreset);
}

}  // namespace

// The lists are children of this object, so Qt deletes them with it.
ElectrodeMapCardModel::ElectrodeMapCardModel(QObject* parent)
    : RecordingPanelBase(parent),
      shaftRows_(makeList(this)),
      pairRows_(makeList(this)),
      otherRows_(makeList(this)) {
    connect(this, &RecordingPanelBase::viewerChanged, this, &ElectrodeMapCardModel::followViewer);
    connect(this, &RecordingPanelBase::recordingChanged, this, &ElectrodeMapCardModel::rebuild);
}

void ElectrodeMapCardModel::followViewer() {
    // The old viewer's connections go first; otherwise a viewer no longer shown would keep
    // triggering rebuilds here.
    for (const auto& c : viewerConnections_) disconnect(c);
    viewerConnections_.clear();
    if (ViewerModel* v = viewer()) {
        // The rows, the selection and the montage reach the card as row changes.
        viewerConnections_.append(
            connect(v, &ViewerModel::rowsChanged, this, &ElectrodeMapCardModel::rebuild));
        viewerConnections_.append(
            connect(v, &ViewerModel::inputsChanged, this, &ElectrodeMapCardModel::rebuild));
    }
}

void ElectrodeMapCardModel::reload() {
    // A card made anew for another recording starts without a focus.
    pick_ = {};
}

void ElectrodeMapCardModel::setLinked(bool on) {
    if (on == linked_) return;
    linked_ = on;
    // The two modes read their rows from different sources, so a focus picked in one is dropped
    // and the whole map is built again.
    pick_ = {};
    emit inputsChanged();
    rebuild();
}

QString ElectrodeMapCardModel::context() const {
    // The sheet case leaves the switch to reach the shared return, which also gives the function a
    // result for a value outside the enum.
    switch (context_) {
        case nevo::ElectrodeMapCardContext::panel:
            return QStringLiteral("panel");
        case nevo::ElectrodeMapCardContext::pushed:
            return QStringLiteral("pushed");
        case nevo::ElectrodeMapCardContext::sheet:
            break;
    }
    return QStringLiteral("sheet");
}

void ElectrodeMapCardModel::setContext(const QString& context) {
    // Text other than "panel" and "pushed" falls back to the sheet context.
    const auto next = context == QLatin1String("panel")    ? nevo::ElectrodeMapCardContext::panel
                      : context == QLatin1String("pushed") ? nevo::ElectrodeMapCardContext::pushed
                                                           : nevo::ElectrodeMapCardContext::sheet;
    if (next == context_) return;
    context_ = next;
    emit inputsChanged();
    relayout();
}

void ElectrodeMapCardModel::setCardWidth(double width) {
    // Writing the test as a negated comparison also turns away NaN, which fails every comparison.
    // A zero size, as an item may have before it is laid out, leaves the last usable size in
    // force.
    if (width == width_ || !(width > 0)) return;
    width_ = width;
    emit inputsChanged();
    relayout();
}

void ElectrodeMapCardModel::setCardHeight(double height) {
    if (height == height_ || !(height > 0)) return;
    height_ = height;
    emit inputsChanged();
    relayout();
}

// Appearance changes colours but no sizes, so publishing is enough and the metrics stay.
void ElectrodeMapCardModel::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    emit inputsChanged();
    publish();
}

QVariantMap ElectrodeMapCardModel::colours() const {
    const auto& s = style();
    // Colours are resolved for the current appearance at the time of the call, so a user has to
    // read the map again after dark_ changes.
    const auto c = [this](const nevo::DynamicColour& colour) {
        return QVariant(qcolour(colour.resolved(dark_)));
    };
    return {{"ink", c(s.ink)},
            {"secondary", c(s.secondary)},
            {"tertiary", c(s.tertiary)},
            {"separator", c(s.separator)},
            {"closeFill", c(s.closeFill)},
            {"closeInk", c(s.closeInk)},
            {"groupFill", c(s.groupFill)},
            {"selectedRowFill", c(s.selectedRowFill)},
            {"panelStroke", c(s.panelStroke)},
            {"panelShadow", c(s.panelShadow)}};
}

void ElectrodeMapCardModel::setShowsRegions(bool on) {
    if (on == showsRegions_) return;
    showsRegions_ = on;
    // Without a settings object the choice still applies to this card but is not stored.
    if (nevo::Settings* settings = app().settings()) nevo::saveCardShowsRegions(*settings, on);
    publish();
}

// Being linked needs both the wish and a viewer. Code that has tested this may use viewer()
// without a null check, as selected() and tap() do.
bool ElectrodeMapCardModel::isLinked() const {
    return linked_ && viewer() != nullptr;
}

void ElectrodeMapCardModel::rebuild() {
    // The stored choice is read once, at the first rebuild that finds a settings object. Reading
    // it on later rebuilds could overwrite a choice made on this card in the meantime.
    if (!settingsRead_)
        if (const nevo::Settings* settings = app().settings()) {
            showsRegions_ = nevo::loadCardShowsRegions(*settings);
            settingsRead_ = true;
        }
    const ViewerModel* v = viewer();
    // A viewer's recording takes precedence even when the card is not linked; current() is used
    // only when there is no viewer.
    const nevo::Recording* recording = v ? v->recording() : current();
    if (recording) {
        // The rows have to be filled before the map is built from them. A linked card implies that
        // v is not null.
        rows_ = isLinked() ? viewerMapRows(*v, *recording) : nevo::ElectrodeMapRow::rows(*recording);
        map_ = nevo::ElectrodeMap::build(recording->channels, recording->montagePreset, rows_,
                                         nevo::ScalpSiteCatalog::standard());
    } else {
        // Clearing both leaves no electrodes or list rows of the previous recording behind.
        rows_.clear();
        map_ = {};
    }
    relayout();
}

// The metrics depend on the electrodes as well as on the card size, so this runs after each
// rebuild and not only on a resize.
void ElectrodeMapCardModel::relayout() {
    metrics_ = nevo::electrodeMapCardMetrics(width_, height_, context_, style(), map_.electrodes);
    publish();
}

double ElectrodeMapCardModel::diagramHeight() const {
    return nevo::electrodeHeadDiagramHeight(metrics_.unit, style());
}

// Computed afresh from the current map and metrics on each call. Painting, tapping and the
// electrode and line lists all take their positions from here, which keeps them aligned.
nevo::HeadLayout ElectrodeMapCardModel::layout() const {
    return nevo::HeadLayout(map_.electrodes, style(), width_, metrics_.unit, metrics_.diskDiameter);
}

std::set<std::string> ElectrodeMapCardModel::selected() const {
    std::set<std::string> ids;
    // An unlinked card has no selected rows, so the set stays empty and the marks depend on pick_
    // alone.
    if (isLinked())
        for (const QString& id : viewer()->selectedTraceIds()) ids.insert(id.toStdString());
    return ids;
}

std::set<std::string> ElectrodeMapCardModel::highlightedRowIDs() const {
    return nevo::electrodeMapCardHighlightedRows(map_, isLinked(), selected(), pick_.focus);
}

// Unlike the highlighted rows, the filled electrodes also depend on which electrode was tapped.
std::set<std::string> ElectrodeMapCardModel::filledElectrodeIDs() const {
    return nevo::electrodeMapCardFilledElectrodes(map_, isLinked(), selected(), pick_.tappedElectrodeID,
                                                  pick_.focus);
}

QString ElectrodeMapCardModel::montageTitle() const {
    return nevo::qt::text(map_.montageTitle);
}

QString ElectrodeMapCardModel::montageSummary() const {
    return nevo::qt::text(map_.montageSummary);
}

QString ElectrodeMapCardModel::focusDetail() const {
    // Linked cards give no detail text, nor does an unlinked one without a focus; the empty string
    // stands for both.
    if (isLinked() || !pick_.focus) return {};
    const auto text = nevo::electrodeMapFocusDetailText(map_, *pick_.focus, rows_);
    return text ? nevo::qt::text(*text) : QString();
}

QVariantList ElectrodeMapCardModel::electrodes() const {
    QVariantList list;
    const auto head = layout();
    const auto highlighted = highlightedRowIDs();
    const auto filled = filledElectrodeIDs();
    const bool linked = isLinked();
    for (const auto& e : map_.electrodes) {
        const auto p = head.points.find(e.id);
        // An electrode without a point on the head is left out here just as in paintHead, so no
        // entry exists for something not drawn.
        if (p == head.points.end()) continue;
        const bool isFilled = filled.count(e.id) > 0;
        // The hint promises a selection, so it is given only when linked and when at least one row
        // uses the electrode.
        list.push_back(QVariantMap{
            {"id", nevo::qt::text(e.id)},
            {"name", nevo::qt::text(e.name)},
            {"x", p->second.x},
            {"y", p->second.y},
            {"identifier", QStringLiteral("ElectrodeMapElectrode-") + nevo::qt::text(e.name)},
            {"label", nevo::qt::text(e.accessibilityText())},
            {"value", nevo::qt::text(nevo::electrodeSelectionValueText(e, highlighted, isFilled))},
            {"hint", linked && !e.rowIDs.empty()
                         ? QStringLiteral("Selects every row that uses it in the Viewer.")
                         : QString()},
            {"filled", isFilled},
        });
    }
    return list;
}

QVariantList ElectrodeMapCardModel::lines() const {
    QVariantList list;
    const auto head = layout();
    const auto highlighted = highlightedRowIDs();
    const bool linked = isLinked();
    for (const auto& l : map_.lines) {
        const auto a = head.points.find(l.fromID);
        const auto b = head.points.find(l.toID);
        if (a == head.points.end() || b == head.points.end()) continue;
        // A line carries the id of its row, which is why it can be looked up directly among the
        // highlighted row ids.
        const bool on = highlighted.count(l.id) > 0;
        // The position is the middle of the line: ends at (100, 40) and (140, 80) give (120, 60).
        list.push_back(QVariantMap{
            {"id", nevo::qt::text(l.id)},
            {"identifier", QStringLiteral("ElectrodeMapLine-") + nevo::qt::text(l.id)},
            {"label", nevo::qt::text(l.fromName + " to " + l.toName)},
            {"value", nevo::qt::text("Row " + l.rowLabel + (on ? ", selected" : ""))},
            {"hint", linked ? QStringLiteral("Selects this row in the Viewer.") : QString()},
            {"x", (a->second.x + b->second.x) / 2},
            {"y", (a->second.y + b->second.y) / 2},
            {"selected", on},
        });
    }
    return list;
}

QVariantList ElectrodeMapCardModel::legend() const {
    QVariantList list;
    for (const nevo::ScalpRegion region : nevo::electrodeMapCardLegendRegions(map_))
        list.push_back(QVariantMap{{"name", nevo::qt::text(std::string(toRaw(region)))},
                                   {"colour", qcolour(nevo::regionColours(region).legend.resolved(dark_))}});
    return list;
}

// publish() and tapListRow() both get their rows here under the same names, which keeps a shown
// index valid for a tap. An unknown name gives an empty list, so a tap on it does nothing.
std::vector<nevo::ElectrodeMapListRow> ElectrodeMapCardModel::listOf(const QString& list) const {
    if (list == QLatin1String("shaft")) return nevo::electrodeMapShaftRows(map_);
    if (list == QLatin1String("pair")) return nevo::electrodeMapPairNotDrawnRows(map_);
    if (list == QLatin1String("other")) return nevo::electrodeMapOtherChannelRows(map_.otherChannels);
    return {};
}

void ElectrodeMapCardModel::publish() {
    // Selection and link state are read once, so the three lists agree with each other.
    const auto chosen = selected();
    const bool linked = isLinked();
    const auto fill = [&](RecordList<ElectrodeMapCardListRow>* target, const QString& list) {
        std::vector<ElectrodeMapCardListRow> rows;
        int index = 0;
        for (const auto& row : listOf(list)) {
            const bool on = nevo::isListedItemSelected(pick_, linked, chosen, row.rowIDs, row.focus);
            // The index is the row's place in listOf(), which tapListRow uses to find it again.
            // Contacts are capped at the number of dots the style allows; a longer shaft shows
            // that maximum.
            rows.push_back({index++, nevo::qt::text(row.title), nevo::qt::text(row.subtitle),
                            nevo::qt::text(row.identifier), nevo::qt::text(row.accessibilityValueText(on)),
                            std::min(row.contacts, style().maximumContactDots), on, row.hasSeparator});
        }
        target->setRows(rows);
    };
    fill(shaftRows_, QStringLiteral("shaft"));
    fill(pairRows_, QStringLiteral("pair"));
    fill(otherRows_, QStringLiteral("other"));
    // Announced after all three lists are filled, so a listener that reads them sees the new rows.
    notices_.emitChanged();
}

void ElectrodeMapCardModel::tap(const nevo::ElectrodeMapFocus& focus) {
    // The map again from the same inputs, as the tap sees it.
    rebuild();
    const bool linked = isLinked();
    // A local copy: the viewer's selection changes only when the whole set is handed back below.
    std::set<std::string> chosen = selected();
    const auto added = nevo::tapElectrodeMapItem(pick_, linked, chosen, map_, focus);
    if (linked) {
        QStringList ids;
        for (const auto& id : chosen) ids.push_back(nevo::qt::text(id));
        viewer()->setSelectedTraceIds(ids);
    }
    // Needed even without a viewer, since nothing else announces a changed pick_.
    publish();
    if (!added.empty()) {
        QStringList ids;
        for (const auto& id : added) ids.push_back(nevo::qt::text(id));
        // Sent last, when the selection and the lists are already up to date for whoever listens.
        emit rowsAdded(ids);
    }
}

void ElectrodeMapCardModel::tapAt(double x, double y) {
    // The focus is held in a local value, so it survives the rebuild in tap() that replaces the
    // map it was found in. A point that hits nothing is ignored.
    if (const auto focus = layout().focus({x, y}, map_.lines, style())) tap(*focus);
}

void ElectrodeMapCardModel::tapElectrode(const QString& id) {
    tap(nevo::ElectrodeMapFocus::electrode(id.toStdString()));
}

void ElectrodeMapCardModel::tapLine(const QString& id) {
    tap(nevo::ElectrodeMapFocus::line(id.toStdString()));
}

void ElectrodeMapCardModel::tapListRow(const QString& list, int index) {
    const auto rows = listOf(list);
    // The index comes from outside and may be out of date after the list has shrunk, so both ends
    // are checked before the cast to an unsigned type.
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    // The rows are a local copy, so the focus passed by reference stays valid while tap() rebuilds
    // the map.
    tap(rows[static_cast<std::size_t>(index)].focus);
}

// ---- the painted diagram ----

ElectrodeHeadDiagramItem::ElectrodeHeadDiagramItem(QQuickItem* parent)
    : QQuickPaintedItem(parent), fade_(new QVariantAnimation(this)) {
    setAntialiasing(true);
    fade_->setObjectName(QStringLiteral("ElectrodeHeadDiagramFade"));
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    // The style gives seconds and Qt wants milliseconds: 0.25 becomes 250.
    fade_->setDuration(static_cast<int>(std::lround(style().animationDuration * 1000)));
    fade_->setEasingCurve(QEasingCurve::OutQuad);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Dropping the old picture ends the fade for paint(), which draws it whenever it is not null,
    // and frees its memory.
    connect(fade_, &QVariantAnimation::finished, this, [this] {
        before_ = QImage();
        update();
        emit animatingChanged();
    });
    connect(this, &ElectrodeHeadDiagramItem::inputsChanged, this, [this] { update(); });
}

void ElectrodeHeadDiagramItem::setCard(ElectrodeMapCardModel* card) {
    if (card == card_) return;
    // Cuts all connections from the old card to this item, so its changes no longer reach
    // cardChanged().
    if (card_) disconnect(card_, nullptr, this, nullptr);
    card_ = card;
    // Forgetting the marks of the old card keeps the new one from being compared with them; its
    // present marks are taken as the starting point.
    shown_.reset();
    if (card_) {
        connect(card_, &ElectrodeMapCardModel::layoutChanged, this, &ElectrodeHeadDiagramItem::cardChanged);
        connect(card_, &ElectrodeMapCardModel::contentChanged, this, &ElectrodeHeadDiagramItem::cardChanged);
        if (card_->hasHead()) shown_ = currentMarks();
    }
    emit inputsChanged();
}

void ElectrodeHeadDiagramItem::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    emit inputsChanged();
}

void ElectrodeHeadDiagramItem::setAccent(const QColor& accent) {
    if (accent == accent_) return;
    accent_ = accent;
    emit inputsChanged();
}

ElectrodeHeadDiagramItem::Marks ElectrodeHeadDiagramItem::currentMarks() const {
    // These three are what a fade responds to. A new layout alone repaints without fading.
    return {card_->highlightedRowIDs(), card_->filledElectrodeIDs(), card_->showsRegions()};
}

// A change of the marks on a head that was already drawn keeps a picture of it (with the new
// layout, should that have changed too) and fades from it; a change during a fade starts the next
// one from what is on screen at that moment.
void ElectrodeHeadDiagramItem::cardChanged() {
    // Requested before the early return too, so that a head that has gone is also cleared from the
    // screen.
    update();
    if (!card_ || !card_->hasHead()) {
        // With no marks remembered, the next head appears at once instead of fading from a
        // vanished one.
        shown_.reset();
        return;
    }
    Marks now = currentMarks();
    // A fade needs earlier marks that differ and an item that is visible and at least one unit in
    // size; an empty picture could not be painted on.
    if (shown_ && *shown_ != now && isVisible() && width() >= 1 && height() >= 1) {
        // The picture is made in device pixels but painted in item units: a 100 x 80 item at ratio
        // 2 gets 200 x 160 pixels. Without the ratio the fading head would look blurred on a dense
        // screen.
        const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        QImage picture((size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            // The inner block ends the painter before the picture is moved, as an image must not
            // be taken away from an active painter.
            QPainter painter(&picture);
            paintHead(&painter, *shown_);
            if (!before_.isNull()) {
                // Repeats what paint() shows: the old marks in full with the earlier picture over
                // them. With the fade at 0.3 that picture is drawn at 0.7, so the new fade starts
                // without a jump.
                painter.setOpacity(1.0 - fade_->currentValue().toDouble());
                painter.drawImage(QPointF(0, 0), before_);
            }
        }
        // Read before the state changes, so a restart in the middle of a fade does not announce an
        // animation that was already running.
        const bool was = animating();
        before_ = std::move(picture);
        // Stopping before the end does not emit finished, so the picture just stored is not thrown
        // away.
        fade_->stop();
        fade_->start();
        if (!was) emit animatingChanged();
    }
    // Remembered even when no fade was started, so the next change is compared with the latest
    // marks.
    shown_ = std::move(now);
}

void ElectrodeHeadDiagramItem::paint(QPainter* painter) {
    if (!card_ || !card_->hasHead()) return;
    paintHead(painter, currentMarks());
    // The new head is drawn in full and the old picture above it loses opacity, from 1 at the
    // start to 0 at the end.
    if (!before_.isNull()) {
        painter->setOpacity(1.0 - fade_->currentValue().toDouble());
        painter->drawImage(QPointF(0, 0), before_);
    }
}

// The marks are a parameter so that the same code paints the present state and, for a fade, the
// previous one. Layout, map and colours are the current ones in both cases.
void ElectrodeHeadDiagramItem::paintHead(QPainter* painter, const Marks& marks) const {
    const auto& s = style();
    auto colour = [this](const nevo::DynamicColour& c) { return qcolour(c.resolved(dark_)); };
    painter->setRenderHint(QPainter::Antialiasing, true);
    const auto head = card_->layout();
    const double u = head.unit, r = head.radius;
    const QPointF c(head.center.x, head.center.y);
    const double top = c.y() - r;
    const QPen outline(colour(s.headStroke), s.headLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // The gradient is placed relative to each shape's own box, so the ears and the nose are shaded
    // on their own scale and not as parts of the head circle.
    auto gradientFor = [&](const QRectF& box) {
        QRadialGradient g(box.topLeft() + QPointF(s.headGradientCenter.x * box.width(),
                                                  s.headGradientCenter.y * box.height()),
                          s.headGradientRadius * std::max(box.width(), box.height()));
        g.setColorAt(0, colour(s.headIn));
        g.setColorAt(1, colour(s.headOut));
        return QBrush(g);
    };
    auto fillAndStroke = [&](const QPainterPath& path) {
        painter->setPen(outline);
        painter->setBrush(gradientFor(path.boundingRect()));
        painter->drawPath(path);
    };
    // The sign mirrors one ear to both sides. Each starts 2 units inside the circle, and the
    // circle painted later hides that joint.
    for (const double side : {-1.0, 1.0}) {
        QPainterPath ear;
        ear.moveTo(c.x() + side * (r - 2), c.y() - u * s.earHalfHeightUnits);
        ear.cubicTo(c.x() + side * (r + u * s.earDepthUnits), c.y() - 0.2 * u,
                    c.x() + side * (r + u * s.earDepthUnits), c.y() + 0.2 * u, c.x() + side * (r - 2),
                    c.y() + u * s.earHalfHeightUnits);
        ear.closeSubpath();
        fillAndStroke(ear);
    }
    QPainterPath nose;
    // The nose's base likewise lies 3 units below the top of the circle, so the head has to be
    // painted after it.
    nose.moveTo(c.x() - u * s.noseHalfWidthUnits, top + 3);
    nose.cubicTo(c.x() - 0.08 * u, top - 0.03 * u, c.x() - 0.045 * u, top - 0.15 * u, c.x(),
                 top - u * s.noseHeightUnits);
    nose.cubicTo(c.x() + 0.045 * u, top - 0.15 * u, c.x() + 0.08 * u, top - 0.03 * u,
                 c.x() + u * s.noseHalfWidthUnits, top + 3);
    nose.closeSubpath();
    fillAndStroke(nose);
    QPainterPath circle;
    circle.addEllipse(c, r, r);
    fillAndStroke(circle);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colour(s.headShade), s.headShadeWidth));
    painter->drawEllipse(c, r - s.headShadeInset, r - s.headShadeInset);
    QPen guide(colour(s.guide), s.guideLineWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt measures dashes in pen widths, so lengths are divided by the width: a dash of 3 with a
    // pen of 0.5 becomes 6.
    guide.setDashPattern({s.guideDash[0] / s.guideLineWidth, s.guideDash[1] / s.guideLineWidth});
    painter->setPen(guide);
    painter->drawLine(QPointF(c.x(), top), QPointF(c.x(), c.y() + r));
    painter->drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    painter->drawEllipse(c, u, u);

    QFont side;
    // The cast drops the fraction, so a size of 11.5 becomes 11.
    side.setPixelSize(static_cast<int>(s.sideLabelSize));
    side.setWeight(QFont::DemiBold);
    painter->setFont(side);
    painter->setPen(colour(s.tertiary));
    // The letters are centred 12 units beyond the ears' control points, in boxes of 20 x 20.
    const double sideX = r + s.earDepthUnits * u + 12;
    painter->drawText(QRectF(c.x() - sideX - 10, c.y() - 10, 20, 20), Qt::AlignCenter, QStringLiteral("L"));
    painter->drawText(QRectF(c.x() + sideX - 10, c.y() - 10, 20, 20), Qt::AlignCenter, QStringLiteral("R"));

    const auto& map = card_->map();
    const auto& highlighted = marks.highlighted;
    // Two passes over the same lines: the unselected ones first, so a selected line is not crossed
    // by a plain one.
    for (const bool selected : {false, true}) {
        for (const auto& l : map.lines) {
            if ((highlighted.count(l.id) > 0) != selected) continue;
            const auto a = head.points.find(l.fromID);
            const auto b = head.points.find(l.toID);
            if (a == head.points.end() || b == head.points.end()) continue;
            QPen pen(selected ? accent_ : colour(s.lineColor), selected ? s.selectedLineWidth : s.lineWidth,
                     Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
            if (l.isRecordedPair) {
                pen.setStyle(Qt::CustomDashLine);
                // Divided by this pen's own width, which differs when selected; the dashes thus
                // keep their length while the line gets thicker.
                pen.setDashPattern(
                    {s.recordedPairDash[0] / pen.widthF(), s.recordedPairDash[1] / pen.widthF()});
            }
            painter->setPen(pen);
            painter->drawLine(QPointF(a->second.x, a->second.y), QPointF(b->second.x, b->second.y));
        }
    }

    const auto& filled = marks.filled;
    const double d = head.diskDiameter;
    using Presence = nevo::ElectrodeMap::Presence;
    // Electrodes follow the lines so that their filled disks cover the line ends, which run to the
    // disk centres.
    for (const auto& e : map.electrodes) {
        const auto p = head.points.find(e.id);
        if (p == head.points.end()) continue;
        const QPointF at(p->second.x, p->second.y);
        const bool isFilled = filled.count(e.id) > 0;
        const auto region = nevo::regionColours(e.region);
        QColor label = colour(s.diskLabel);
        // Being filled overrides presence and region, so a selected electrode looks the same
        // whatever its state.
        if (isFilled) {
            QColor halo = accent_;
            halo.setAlphaF(static_cast<float>(s.selectionHaloOpacity));
            painter->setPen(Qt::NoPen);
            painter->setBrush(halo);
            // The halo goes under the accent disk and only its outer rim remains visible.
            painter->drawEllipse(at, d / 2 + s.selectionHalo, d / 2 + s.selectionHalo);
            painter->setBrush(accent_);
            painter->drawEllipse(at, d / 2, d / 2);
            label = colour(s.selectedLabel);
        } else if (e.presence == Presence::shown && marks.showsRegions) {
            painter->setPen(QPen(colour(region.ring), s.regionStrokeWidth));
            painter->setBrush(colour(s.diskFill));
            painter->drawEllipse(at, d / 2, d / 2);
            // The wash is laid over the base fill, so if it is translucent the disk's own colour
            // shows through and not the lines below.
            painter->setBrush(colour(region.wash));
            painter->drawEllipse(at, d / 2, d / 2);
            label = colour(region.label);
        } else if (e.presence == Presence::shown) {
            painter->setPen(QPen(colour(s.diskStroke), s.diskStrokeWidth));
            painter->setBrush(colour(s.diskFill));
            painter->drawEllipse(at, d / 2, d / 2);
        } else if (e.presence == Presence::notShown) {
            painter->setPen(QPen(colour(s.hollowStroke), s.hollowStrokeWidth));
            painter->setBrush(Qt::NoBrush);
            // A stroke is centred on its path, so the radius is reduced by 0.6 to keep the ring
            // close to the disk size: for d = 20 it is 9.4.
            painter->drawEllipse(at, (d - 1.2) / 2, (d - 1.2) / 2);
            label = colour(s.secondary);
        } else {
            QPen dashed(colour(s.missingStroke), 1, Qt::CustomDashLine);
            // No division here, because the pen is 1 wide and its dash units are already lengths.
            dashed.setDashPattern({s.missingDash[0], s.missingDash[1]});
            painter->setPen(dashed);
            painter->setBrush(colour(s.missingFill));
            painter->drawEllipse(at, (d - 1) / 2, (d - 1) / 2);
            label = colour(s.missingLabel);
        }
        QFont font;
        // At least 1, since Qt does not accept a pixel size of zero.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(card_->metrics().labelSize))));
        font.setWeight(isFilled                          ? QFont::Bold
                       : e.presence == Presence::missing ? QFont::Medium
                                                         : QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
        const QString name = nevo::qt::text(e.name);
        const double room = d + 6;
        const double width = QFontMetricsF(font).horizontalAdvance(name);
        // A long name shrinks to fit the disk plus 6, but not below 0.6 of its size. With d = 20
        // the room is 26: a 40 wide name at 12 pixels gets 12 x 0.65, cut to 7. A name of 60 stops
        // at the floor and may still reach past the room.
        if (width > room)
            font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * std::max(0.6, room / width))));
        painter->setFont(font);
        painter->setPen(label);
        painter->drawText(QRectF(at.x() - room / 2, at.y() - d / 2, room, d), Qt::AlignCenter, name);
        if (e.isReference) {
            QFont ref;
            ref.setPixelSize(std::max(7, static_cast<int>(card_->metrics().labelSize * 0.75)));
            ref.setBold(true);
            const double w = QFontMetricsF(ref).horizontalAdvance(QStringLiteral("Ref")) + 6;
            const double h = QFontMetricsF(ref).height();
            // The badge is centred 0.62 d below the electrode's centre, just past the disk's edge
            // at 0.5 d. For d = 20 and a height of 10 it runs from 7.4 to 17.4 and overlaps the
            // lower rim.
            const QRectF badge(at.x() - w / 2, at.y() + d * 0.62 - h / 2, w, h);
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour(s.secondary));
            // A corner radius of half the height gives the badge round ends.
            painter->drawRoundedRect(badge, h / 2, h / 2);
            painter->setFont(ref);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, QStringLiteral("Ref"));
        }
    }
}

#include "moc_ElectrodeMapCardModel.cpp"
