#include "electrodes/ui/ElectrodeMapCardModel.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtQml/qqml.h>
#include <algorithm>

#include "electrodes/ElectrodeMapPageModel.h"
#include "electrodes/ElectrodeMapTexts.h"
#include "kit/ui/QtConversions.h"
#include "base/Settings.h"
#include "viewer/panels/ElectrodeMapPageSettings.h"
#include "viewer/tools/ViewerModes.h"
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

}  // namespace

ElectrodeMapCardModel::ElectrodeMapCardModel(QObject* parent)
    : QObject(parent),
      listRows_(new RecordList<ElectrodeMapCardListRow>(
          {{"kind", [](const ElectrodeMapCardListRow& r) { return QVariant(r.kind); }},
           {"index", [](const ElectrodeMapCardListRow& r) { return QVariant(r.index); }},
           {"title", [](const ElectrodeMapCardListRow& r) { return QVariant(r.title); }},
           {"subtitle", [](const ElectrodeMapCardListRow& r) { return QVariant(r.subtitle); }},
           {"identifier", [](const ElectrodeMapCardListRow& r) { return QVariant(r.identifier); }},
           {"value", [](const ElectrodeMapCardListRow& r) { return QVariant(r.value); }},
           {"selected", [](const ElectrodeMapCardListRow& r) { return QVariant(r.selected); }},
           {"separator", [](const ElectrodeMapCardListRow& r) { return QVariant(r.separator); }}},
          [](const ElectrodeMapCardListRow& r) { return r.identifier; }, this)) {}

void ElectrodeMapCardModel::setViewer(ViewerModel* viewer) {
    if (viewer == viewer_) return;
    if (viewer_) disconnect(viewer_, nullptr, this, nullptr);
    viewer_ = viewer;
    if (viewer_) {
        connect(viewer_, &ViewerModel::recordingChanged, this, &ElectrodeMapCardModel::rebuild);
        // The selection and the montage reach the card as row changes.
        connect(viewer_, &ViewerModel::rowsChanged, this, &ElectrodeMapCardModel::rebuild);
        connect(viewer_, &ViewerModel::inputsChanged, this, &ElectrodeMapCardModel::rebuild);
    }
    if (viewer_)
        if (const nevo::Settings* settings = viewer_->app().settings())
            showsRegions_ = nevo::loadCardShowsRegions(*settings);
    emit viewerChanged();
    rebuild();
}

void ElectrodeMapCardModel::setCardWidth(double width) {
    if (width == width_ || !(width > 0)) return;
    width_ = width;
    relayout();
}

void ElectrodeMapCardModel::setCardHeight(double height) {
    if (height == height_ || !(height > 0)) return;
    height_ = height;
    relayout();
}

void ElectrodeMapCardModel::setShowsRegions(bool on) {
    if (on == showsRegions_) return;
    showsRegions_ = on;
    if (viewer_)
        if (nevo::Settings* settings = viewer_->app().settings()) nevo::saveCardShowsRegions(*settings, on);
    publish();
}

QString ElectrodeMapCardModel::context() const {
    return context_ == nevo::ElectrodeMapCardContext::sheet ? QStringLiteral("sheet")
                                                            : QStringLiteral("panel");
}

void ElectrodeMapCardModel::setContext(const QString& context) {
    const auto next = context == QLatin1String("sheet") ? nevo::ElectrodeMapCardContext::sheet
                                                        : nevo::ElectrodeMapCardContext::panel;
    if (next == context_) return;
    context_ = next;
    relayout();
}

void ElectrodeMapCardModel::rebuild() {
    const nevo::Recording* recording = viewer_ ? viewer_->recording() : nullptr;
    map_ = recording
               ? nevo::ElectrodeMapPageModel::make(*recording, nevo::ElectrodeMapRow::rows(*recording)).map
               : nevo::ElectrodeMap{};
    relayout();
}

void ElectrodeMapCardModel::relayout() {
    metrics_ = nevo::electrodeMapCardMetrics(width_, height_, context_, style(), map_.electrodes);
    publish();
}

double ElectrodeMapCardModel::diagramHeight() const {
    return nevo::electrodeHeadDiagramHeight(metrics_.unit, style());
}

nevo::HeadLayout ElectrodeMapCardModel::layout() const {
    return nevo::HeadLayout(map_.electrodes, style(), width_, metrics_.unit, metrics_.diskDiameter);
}

std::set<std::string> ElectrodeMapCardModel::selected() const {
    std::set<std::string> ids;
    if (viewer_)
        for (const QString& id : viewer_->selectedTraceIds()) ids.insert(id.toStdString());
    return ids;
}

std::set<std::string> ElectrodeMapCardModel::highlightedRowIDs() const {
    return nevo::electrodeMapCardHighlightedRows(map_, true, selected(), pick_.focus);
}

std::set<std::string> ElectrodeMapCardModel::filledElectrodeIDs() const {
    return nevo::electrodeMapCardFilledElectrodes(map_, true, selected(), pick_.tappedElectrodeID,
                                                  pick_.focus);
}

QString ElectrodeMapCardModel::subtitle() const {
    if (map_.montageTitle.empty()) return {};
    return nevo::qt::text(map_.montageTitle);
}

QString ElectrodeMapCardModel::infoText() const {
    if (map_.showsHead) return {};
    return QStringLiteral("No electrode of this recording has a place on the head.");
}

QVariantList ElectrodeMapCardModel::electrodes() const {
    QVariantList list;
    const auto head = layout();
    const auto highlighted = highlightedRowIDs();
    const auto filled = filledElectrodeIDs();

    for (const auto& e : map_.electrodes) {
        const auto p = head.points.find(e.id);
        if (p == head.points.end()) continue;
        const bool isFilled = filled.count(e.id) > 0;
        list.push_back(QVariantMap{
            {"id", nevo::qt::text(e.id)},
            {"name", nevo::qt::text(e.name)},
            {"x", p->second.x},
            {"y", p->second.y},
            {"identifier", QStringLiteral("ElectrodeMapElectrode-") + nevo::qt::text(e.name)},
            {"label", nevo::qt::text(e.accessibilityText())},
            {"value", nevo::qt::text(nevo::electrodeSelectionValueText(e, highlighted, isFilled))},
            {"filled", isFilled},
        });
    }
    return list;
}

QVariantList ElectrodeMapCardModel::lines() const {
    QVariantList list;
    const auto head = layout();
    const auto highlighted = highlightedRowIDs();
    for (const auto& l : map_.lines) {
        const auto a = head.points.find(l.fromID);
        const auto b = head.points.find(l.toID);
        if (a == head.points.end() || b == head.points.end()) continue;
        const bool on = highlighted.count(l.id) > 0;
        list.push_back(QVariantMap{
            {"id", nevo::qt::text(l.id)},
            {"identifier", QStringLiteral("ElectrodeMapLine-") + nevo::qt::text(l.id)},
            {"label", nevo::qt::text(l.fromName + " to " + l.toName)},
            {"value", nevo::qt::text("Row " + l.rowLabel + (on ? ", selected" : ""))},
            {"x", (a->second.x + b->second.x) / 2},
            {"y", (a->second.y + b->second.y) / 2},
            {"selected", on},
        });
    }
    return list;
}

std::vector<nevo::ElectrodeMapListRow> ElectrodeMapCardModel::allListRows() const {
    auto rows = nevo::electrodeMapShaftRows(map_);
    const auto pairs = nevo::electrodeMapPairNotDrawnRows(map_);
    const auto others = nevo::electrodeMapOtherChannelRows(map_.otherChannels);
    rows.insert(rows.end(), pairs.begin(), pairs.end());
    rows.insert(rows.end(), others.begin(), others.end());
    return rows;
}

void ElectrodeMapCardModel::publish() {
    std::vector<ElectrodeMapCardListRow> rows;
    const auto chosen = selected();
    int index = 0;
    for (const auto& row : allListRows()) {
        const bool on = nevo::isListedItemSelected(pick_, true, chosen, row.rowIDs, row.focus);
        const char* kind = row.focus.kind == nevo::ElectrodeMapFocus::Kind::shaft          ? "shaft"
                           : row.focus.kind == nevo::ElectrodeMapFocus::Kind::pairNotDrawn ? "pairNotDrawn"
                                                                                           : "channel";
        rows.push_back({QString::fromLatin1(kind), nevo::qt::text(row.title), nevo::qt::text(row.subtitle),
                        nevo::qt::text(row.identifier), nevo::qt::text(row.accessibilityValueText(on)),
                        index++, on, row.hasSeparator});
    }
    listRows_->setRows(rows);
    notices_.emitChanged();
}

QVariantList ElectrodeMapCardModel::legend() const {
    QVariantList list;
    for (const nevo::ScalpRegion region : nevo::kAllScalpRegions) {
        if (region == nevo::ScalpRegion::earOrMastoid &&
            std::find(map_.regionsInRecording.begin(), map_.regionsInRecording.end(), region) ==
                map_.regionsInRecording.end())
            continue;
        const bool dark = false;
        list.push_back(
            QVariantMap{{"name", nevo::qt::text(std::string(toRaw(region)))},
                        {"colour", qcolour(nevo::regionColours(region).legend.resolved(dark))},
                        {"darkColour", qcolour(nevo::regionColours(region).legend.resolved(true))}});
    }
    return list;
}

void ElectrodeMapCardModel::tap(const nevo::ElectrodeMapFocus& focus) {
    if (!viewer_) return;
    std::set<std::string> chosen = selected();
    const auto added = nevo::tapElectrodeMapItem(pick_, true, chosen, map_, focus);
    QStringList ids;
    for (const auto& id : chosen) ids.push_back(nevo::qt::text(id));
    viewer_->setSelectedTraceIds(ids);
    if (!added.empty()) scrollTo(added);
    publish();
}

void ElectrodeMapCardModel::scrollTo(const std::vector<std::string>& added) {
    const auto rows = viewer_->rows();
    std::vector<std::string> displayed;
    for (const auto& r : rows) displayed.push_back(r.traceId);
    const auto request = nevo::viewerRowScrollRequest(displayed, {added.begin(), added.end()},
                                                      static_cast<std::uint64_t>(pick_.hapticTick));
    if (!request) return;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.traceId == request->rowID; });
    const double offset = viewer_->scrollOffset();
    const double visible = viewer_->traceAreaSize().height();
    if (row->top < offset)
        viewer_->setScrollOffset(row->top);
    else if (row->top + row->height > offset + visible)
        viewer_->setScrollOffset(row->top + row->height - visible);
}

void ElectrodeMapCardModel::tapAt(double x, double y) {
    if (const auto focus = layout().focus({x, y}, map_.lines, style())) tap(*focus);
}

void ElectrodeMapCardModel::tapElectrode(const QString& id) {
    tap(nevo::ElectrodeMapFocus::electrode(id.toStdString()));
}

void ElectrodeMapCardModel::tapLine(const QString& id) {
    tap(nevo::ElectrodeMapFocus::line(id.toStdString()));
}

void ElectrodeMapCardModel::tapListRow(int index) {
    const auto rows = allListRows();
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    tap(rows[static_cast<std::size_t>(index)].focus);
}

// ---- the painted diagram ----

ElectrodeHeadDiagramItem::ElectrodeHeadDiagramItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &ElectrodeHeadDiagramItem::inputsChanged, this, [this] { update(); });
}

void ElectrodeHeadDiagramItem::setCard(ElectrodeMapCardModel* card) {
    if (card == card_) return;
    if (card_) disconnect(card_, nullptr, this, nullptr);
    card_ = card;
    if (card_) {
        connect(card_, &ElectrodeMapCardModel::layoutChanged, this, [this] { update(); });
        connect(card_, &ElectrodeMapCardModel::contentChanged, this, [this] { update(); });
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

void ElectrodeHeadDiagramItem::paint(QPainter* painter) {
    if (!card_ || !card_->hasHead()) return;
    const auto& s = style();
    auto colour = [this](const nevo::DynamicColour& c) { return qcolour(c.resolved(dark_)); };
    painter->setRenderHint(QPainter::Antialiasing, true);
    const auto head = card_->layout();
    const double u = head.unit, r = head.radius;
    const QPointF c(head.center.x, head.center.y);
    const double top = c.y() - r;
    const QPen outline(colour(s.headStroke), s.headLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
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
    guide.setDashPattern({s.guideDash[0] / s.guideLineWidth, s.guideDash[1] / s.guideLineWidth});
    painter->setPen(guide);
    painter->drawLine(QPointF(c.x(), top), QPointF(c.x(), c.y() + r));
    painter->drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    painter->drawEllipse(c, u, u);

    QFont side;
    side.setPixelSize(static_cast<int>(s.sideLabelSize));
    side.setWeight(QFont::DemiBold);
    painter->setFont(side);
    painter->setPen(colour(s.tertiary));
    const double sideX = r + s.earDepthUnits * u + 12;
    painter->drawText(QRectF(c.x() - sideX - 10, c.y() - 10, 20, 20), Qt::AlignCenter, QStringLiteral("L"));
    painter->drawText(QRectF(c.x() + sideX - 10, c.y() - 10, 20, 20), Qt::AlignCenter, QStringLiteral("R"));

    const auto& map = card_->map();
    const auto highlighted = card_->highlightedRowIDs();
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
                pen.setDashPattern(
                    {s.recordedPairDash[0] / pen.widthF(), s.recordedPairDash[1] / pen.widthF()});
            }
            painter->setPen(pen);
            painter->drawLine(QPointF(a->second.x, a->second.y), QPointF(b->second.x, b->second.y));
        }
    }

    const auto filled = card_->filledElectrodeIDs();
    const double d = head.diskDiameter;
    using Presence = nevo::ElectrodeMap::Presence;
    for (const auto& e : map.electrodes) {
        const auto p = head.points.find(e.id);
        if (p == head.points.end()) continue;
        const QPointF at(p->second.x, p->second.y);
        const bool isFilled = filled.count(e.id) > 0;
        const auto region = nevo::regionColours(e.region);
        QColor label = colour(s.diskLabel);
        if (isFilled) {
            QColor halo = accent_;
            halo.setAlphaF(static_cast<float>(s.selectionHaloOpacity));
            painter->setPen(Qt::NoPen);
            painter->setBrush(halo);
            painter->drawEllipse(at, d / 2 + s.selectionHalo, d / 2 + s.selectionHalo);
            painter->setBrush(accent_);
            painter->drawEllipse(at, d / 2, d / 2);
            label = colour(s.selectedLabel);
        } else if (e.presence == Presence::shown && card_->showsRegions()) {
            painter->setPen(QPen(colour(region.ring), s.regionStrokeWidth));
            painter->setBrush(colour(s.diskFill));
            painter->drawEllipse(at, d / 2, d / 2);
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
            painter->drawEllipse(at, (d - 1.2) / 2, (d - 1.2) / 2);
            label = colour(s.secondary);
        } else {
            QPen dashed(colour(s.missingStroke), 1, Qt::CustomDashLine);
            dashed.setDashPattern({s.missingDash[0], s.missingDash[1]});
            painter->setPen(dashed);
            painter->setBrush(colour(s.missingFill));
            painter->drawEllipse(at, (d - 1) / 2, (d - 1) / 2);
            label = colour(s.missingLabel);
        }
        QFont font;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(card_->metrics().labelSize))));
        font.setWeight(isFilled                          ? QFont::Bold
                       : e.presence == Presence::missing ? QFont::Medium
                                                         : QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
        const QString name = nevo::qt::text(e.name);
        const double room = d + 6;
        const double width = QFontMetricsF(font).horizontalAdvance(name);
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
            const QRectF badge(at.x() - w / 2, at.y() + d * 0.62 - h / 2, w, h);
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour(s.secondary));
            painter->drawRoundedRect(badge, h / 2, h / 2);
            painter->setFont(ref);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, QStringLiteral("Ref"));
        }
    }
}

void registerElectrodeQmlTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<ElectrodeMapCardModel>("Nevoscan.Viewer", 1, 0, "ElectrodeMapCardModel");
    qmlRegisterType<ElectrodeHeadDiagramItem>("Nevoscan.Viewer", 1, 0, "ElectrodeHeadDiagram");
}
