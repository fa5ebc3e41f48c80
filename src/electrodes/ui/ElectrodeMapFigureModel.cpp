/*
 * Turns an electrode map and a figure width into positions, accessible item lists, tap results and
 * drawing commands, then paints those commands with Qt. New inputs or a new width go through
 * relayout, which recomputes the positions that hit testing, lists and drawing share, and then
 * emits changed. A layer item listens to that signal, asks the model for the commands and identity
 * of its one layer, and schedules a repaint. When the identity differs from the one it last held,
 * the item cross-fades from its old commands to the new ones. Text is measured and painted with
 * the same font builder, so label places fit what is drawn.
 */
#include "electrodes/ui/ElectrodeMapFigureModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "electrodes/ElectrodeHeadDiagram.h"
#include "kit/ui/QtConversions.h"

namespace {

using nevo::qt::text;
using Layer = nevo::ElectrodeMapLayer;

nevo::figures::Colour colourOf(const QColor& c) {
    return {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
}

// Sizes are in logical pixels, while the font is set in points, hence the factor 72 / dpi: at 96
// dpi a size of 8.5 becomes 6.375 points. Sizes below 1 are raised to 1, as Qt refuses a point
// size of zero or less. Without a GUI application the default QFont and 96 dpi are used.
QFont canvasFont(double size, nevo::CanvasFontWeight weight) {
    QFont font =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::font() : QFont();
    double dpi = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchY();
    font.setPointSizeF(std::max(1.0, size) * 72 / dpi);
    switch (weight) {
        case nevo::CanvasFontWeight::regular:
            font.setWeight(QFont::Normal);
            break;
        case nevo::CanvasFontWeight::medium:
            font.setWeight(QFont::Medium);
            break;
        case nevo::CanvasFontWeight::semibold:
            font.setWeight(QFont::DemiBold);
            break;
        case nevo::CanvasFontWeight::bold:
            font.setWeight(QFont::Bold);
            break;
    }
    return font;
}

// The inverse of ElectrodeMapLayerItem::layer(), so a new layer needs its name in both. An unknown
// name gives no layer, which setLayer treats as no change.
std::optional<Layer> layerOf(const QString& name) {
    if (name == QLatin1String("head")) return Layer::head;
    if (name == QLatin1String("selectedLines")) return Layer::selectedLines;
    if (name == QLatin1String("electrodes")) return Layer::electrodes;
    if (name == QLatin1String("filledElectrodes")) return Layer::filledElectrodes;
    if (name == QLatin1String("badMarks")) return Layer::badMarks;
    return std::nullopt;
}

}  // namespace

QColor electrodeMapColour(const nevo::figures::Colour& c) {
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                            static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

ElectrodeMapFigureModel::ElectrodeMapFigureModel(QObject* parent) : QObject(parent) {
    relayout();
}

// Inputs are taken without comparing them to the old ones, so each call lays out again and emits
// changed, even for equal inputs.
void ElectrodeMapFigureModel::setInputs(Inputs inputs) {
    in_ = std::move(inputs);
    relayout();
}

void ElectrodeMapFigureModel::setFigureWidth(double width) {
    // Widths are capped before the comparison: 600 becomes 480, and a later 700 is then no change.
    // Zero and negative widths are ignored and the last good width stays, so the layout is not
    // made for an empty figure.
    width = std::min(480.0, width);
    if (!(width > 0) || width == width_) return;
    width_ = width;
    // The layout is brought up to date first, so a listener to widthChanged already reads points
    // and a height that belong to the new width.
    relayout();
    emit widthChanged();
}

double ElectrodeMapFigureModel::figureHeight() const {
    return nevo::electrodeMapFigureHeight(width_);
}

// Colours move nothing, so this setter and the accent setters below skip relayout. The changed
// signal is enough, because layerCommands reads the colours afresh on each call.
void ElectrodeMapFigureModel::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    emit changed();
}

void ElectrodeMapFigureModel::setAccent(const QColor& accent) {
    if (accent == accent_) return;
    accent_ = accent;
    emit changed();
}

void ElectrodeMapFigureModel::setAccentText(const QColor& colour) {
    if (colour == accentText_) return;
    accentText_ = colour;
    emit changed();
}

void ElectrodeMapFigureModel::setAccentForeground(const QColor& colour) {
    if (colour == accentForeground_) return;
    accentForeground_ = colour;
    emit changed();
}

// The steps build on each other and must keep this order: geometry from map and width, points from
// geometry, density from the points, and label centres from all of these. Run it after any change
// to in_ or width_, or taps, lists and drawing would work from stale positions.
void ElectrodeMapFigureModel::relayout() {
    geometry_ = nevo::ElectrodeMapFigureGeometry::make(in_.map, width_);
    points_ = nevo::ElectrodeMapFigurePoints::make(in_.map, geometry_);
    density_ = nevo::ElectrodeMapDensity::make(points_.inOrder());
    labelCenters_ = nevo::electrodeMapLabelCenters(
        in_.map, points_, density_, width_, figureHeight(), in_.filledElectrodeIDs, in_.names,
        [](const std::string& s, bool bold) {
            // The measure must use the size and weights the labels are drawn with, or the centres
            // would be worked out for text of another width.
            return measureElectrodeMapText(
                s, 8.5, bold ? nevo::CanvasFontWeight::bold : nevo::CanvasFontWeight::medium);
        });
    // A hovered electrode that has no point in the new layout is let go before changed is emitted,
    // so listeners don't ask for a label of something no longer placed.
    if (hoveredID_ && !points_.byID.count(*hoveredID_)) hoveredID_.reset();
    emit changed();
}

QVariantList ElectrodeMapFigureModel::electrodes() const {
    QVariantList list;
    for (const auto& e : in_.map.electrodes) {
        const auto p = points_.byID.find(e.id);
        // Electrodes the layout gave no point are left out, so the list can be shorter than the
        // map's.
        if (p == points_.byID.end()) continue;
        const bool isFilled = in_.filledElectrodeIDs.count(e.id) > 0;
        list.push_back(QVariantMap{
            {"id", text(e.id)},
            {"identifier", QStringLiteral("ElectrodeMapElectrode-") + text(e.name)},
            {"label", text(e.accessibilityText())},
            {"value", text(nevo::electrodeSelectionValueText(e, in_.highlightedRowIDs, isFilled))},
            {"hint", in_.isLinkedToViewer && !e.rowIDs.empty()
                         ? QStringLiteral("Selects every row that uses it in the Viewer.")
                         : QString()},
            {"x", p->second.x},
            {"y", p->second.y},
            {"filled", isFilled},
        });
    }
    return list;
}

QVariantList ElectrodeMapFigureModel::lines() const {
    QVariantList list;
    for (const auto& l : in_.map.lines) {
        const auto a = points_.byID.find(l.fromID);
        const auto b = points_.byID.find(l.toID);
        // A line needs both its ends placed. Its x and y are the midpoint between them: ends at
        // (40, 100) and (80, 60) give (60, 80).
        if (a == points_.byID.end() || b == points_.byID.end()) continue;
        const bool on = in_.highlightedRowIDs.count(l.id) > 0;
        list.push_back(QVariantMap{
            {"id", text(l.id)},
            {"identifier", QStringLiteral("ElectrodeMapLine-") + text(l.rowLabel)},
            {"label", text(l.fromName + " to " + l.toName)},
            {"value", text("Row " + l.rowLabel + (on ? ", selected" : ""))},
            {"hint", in_.isLinkedToViewer ? QStringLiteral("Selects this row in the Viewer.") : QString()},
            {"x", (a->second.x + b->second.x) / 2},
            {"y", (a->second.y + b->second.y) / 2},
            {"selected", on},
        });
    }
    return list;
}

QVariantMap ElectrodeMapFigureModel::pointerLabel() const {
    const auto pointed = nevo::electrodeMapPointedID(hoveredID_, std::nullopt, in_.map);
    const auto label = nevo::electrodeMapPointerLabel(pointed, in_.map, points_, density_, in_.measureLabels);
    // An empty map tells the caller there is no label to show.
    if (!label) return {};
    return {{"text", text(label->text)}, {"x", label->center.x}, {"y", label->center.y}};
}

void ElectrodeMapFigureModel::tapAt(double x, double y) {
    // A tap that hits nothing yields no focus and is dropped. The model changes no selection
    // itself: it hands the focus to onTap_, and a new highlight arrives through setInputs.
    if (const auto focus = nevo::electrodeMapFigureFocus({x, y}, in_.map, points_, density_))
        if (onTap_) onTap_(*focus);
}

void ElectrodeMapFigureModel::tapElectrode(const QString& id) {
    // The id is passed on without a lookup in the map, so the receiver of onTap_ has to cope with
    // one the map doesn't hold.
    if (onTap_) onTap_(nevo::ElectrodeMapFocus::electrode(id.toStdString()));
}

void ElectrodeMapFigureModel::tapLine(const QString& id) {
    if (onTap_) onTap_(nevo::ElectrodeMapFocus::line(id.toStdString()));
}

void ElectrodeMapFigureModel::hoverAt(double x, double y) {
    const auto next = nevo::electrodeMapHoveredID({x, y}, points_, density_);
    // Pointer moves come often, and each changed signal makes the connected layers rebuild their
    // commands, so only a move onto another electrode, or off one, is reported.
    if (next == hoveredID_) return;
    hoveredID_ = next;
    emit changed();
}

void ElectrodeMapFigureModel::pointerLeft() {
    if (!hoveredID_) return;
    hoveredID_.reset();
    emit changed();
}

std::vector<nevo::CanvasCommand> ElectrodeMapFigureModel::layerCommands(Layer layer) const {
    nevo::ElectrodeMapCanvasInput input;
    // The map and points are lent by address, not copied, so the input must not be kept beyond
    // this call.
    input.map = &in_.map;
    input.geometry = geometry_;
    input.points = &points_;
    input.density = density_;
    input.labelCenters = labelCenters_;
    input.highlightedRowIDs = in_.highlightedRowIDs;
    input.filledElectrodeIDs = in_.filledElectrodeIDs;
    input.showsRegions = in_.showsRegions;
    input.badElectrodeIDs = in_.badElectrodeIDs;
    input.suggestedElectrodeIDs = in_.suggestedElectrodeIDs;
    input.measureFills = in_.measureFills;
    input.hasFillImage = !in_.fillImage.isNull();
    nevo::ElectrodeMapCanvasColours colours;
    colours.dark = dark_;
    colours.accent = colourOf(accent_);
    colours.accentText = colourOf(accentText_);
    colours.accentForeground = colourOf(accentForeground_);
    colours.systemBackground = dark_ ? nevo::figures::Colour::black() : nevo::figures::Colour::white();
    return nevo::electrodeMapLayerCommands(layer, input, colours, measureElectrodeMapText);
}

// Names the state whose change is worth a fade: highlighted rows, filled electrodes, names and the
// regions switch. Width, hover and colours are not passed in, so changes to those alone replace
// the drawing at once. An empty string means the layer has no identity and does not fade.
QString ElectrodeMapFigureModel::layerIdentity(Layer layer) const {
    const auto key = nevo::electrodeMapLayerKey(in_.highlightedRowIDs, in_.filledElectrodeIDs, in_.names);
    const auto identity = nevo::electrodeMapLayerIdentity(layer, key, in_.showsRegions);
    return identity ? text(*identity) : QString();
}

nevo::LabelSize measureElectrodeMapText(const std::string& s, double size, nevo::CanvasFontWeight weight) {
    const QFontMetricsF metrics(canvasFont(size, weight));
    // The width is the advance of this text, but the height is the font's line height and is the
    // same for every string of that size and weight.
    return {metrics.horizontalAdvance(text(s)), metrics.height()};
}

// Plays the commands in order, later ones over earlier ones. Brush, pen and font are set by each
// command that needs them; only the shadow carries over from one command to the next. The scalp
// picture is used by headImage alone and may be null.
void paintElectrodeMapCommands(QPainter& painter, const std::vector<nevo::CanvasCommand>& commands,
                               const QImage& scalp) {
    using Kind = nevo::CanvasCommand::Kind;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    auto penOf = [](const nevo::CanvasCommand& c) {
        if (!c.stroke) return QPen(Qt::NoPen);
        QPen pen(electrodeMapColour(*c.stroke), c.lineWidth, Qt::SolidLine,
                 c.roundCap ? Qt::RoundCap : Qt::FlatCap, Qt::MiterJoin);
        // Qt's default miter limit is 2, which would cut off sharp corners much sooner.
        pen.setMiterLimit(10);
        if (!c.dash.empty() && c.lineWidth > 0) {
            QList<qreal> pattern;
            for (const double d : c.dash) pattern.push_back(d / c.lineWidth);
            pen.setDashPattern(pattern);
        }
        return pen;
    };
    bool shadowed = false;
    QColor shadow;
    double shadowY = 0;
    for (const auto& c : commands) {
        switch (c.kind) {
            // The shadow holds until endShadow and affects filled ellipses only. It does not nest:
            // a second beginShadow replaces the first, and one endShadow turns it off.
            case Kind::beginShadow:
                shadowed = true;
                shadow = electrodeMapColour(c.shadow);
                shadowY = c.shadowY;
                break;
            case Kind::endShadow:
                shadowed = false;
                break;
            case Kind::ellipse: {
                const QRectF rect(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
                if (shadowed && c.fill) {
                    // A soft ring below the disc stands for the drop shadow.
                    painter.setPen(Qt::NoPen);
                    // The ring has 60% of the shadow's alpha, so 0.5 becomes 0.3, and is 0.6 wider
                    // on each side, so a disc 10 wide gets one of 11.2. It is drawn first, so that
                    // the disc covers its middle.
                    QColor soft = shadow;
                    soft.setAlphaF(shadow.alphaF() * 0.6f);
                    painter.setBrush(soft);
                    painter.drawEllipse(rect.translated(0, shadowY).adjusted(-0.6, -0.6, 0.6, 0.6));
                }
                painter.setPen(penOf(c));
                painter.setBrush(c.fill ? QBrush(electrodeMapColour(*c.fill)) : QBrush(Qt::NoBrush));
                painter.drawEllipse(rect);
                break;
            }
            case Kind::path: {
                if (c.points.empty()) break;
                QPainterPath path(QPointF(c.points[0].x, c.points[0].y));
                std::size_t i = 1;
                // Each flag describes one segment from the current point: a curve takes two
                // points, control and end, and a straight line takes one. With four points and the
                // flags true, false, the path curves from point 0 around 1 to 2, then runs
                // straight to 3. A curve flag with a single point left draws a straight line.
                for (const bool quad : c.quads) {
                    if (quad && i + 1 < c.points.size()) {
                        path.quadTo(QPointF(c.points[i].x, c.points[i].y),
                                    QPointF(c.points[i + 1].x, c.points[i + 1].y));
                        i += 2;
                    } else if (i < c.points.size()) {
                        path.lineTo(QPointF(c.points[i].x, c.points[i].y));
                        i += 1;
                    }
                }
                // Without flags the points form a plain polyline. When there are flags this loop
                // does not run, so points beyond the last flag are not drawn.
                for (; c.quads.empty() && i < c.points.size(); ++i)
                    path.lineTo(QPointF(c.points[i].x, c.points[i].y));
                if (c.closed) path.closeSubpath();
                painter.setPen(penOf(c));
                painter.setBrush(c.fill ? QBrush(electrodeMapColour(*c.fill)) : QBrush(Qt::NoBrush));
                painter.drawPath(path);
                break;
            }
            case Kind::line:
                if (c.points.size() < 2) break;
                painter.setPen(penOf(c));
                painter.drawLine(QPointF(c.points[0].x, c.points[0].y),
                                 QPointF(c.points[1].x, c.points[1].y));
                break;
            case Kind::text: {
                if (c.points.empty() || !c.fill) break;
                painter.setFont(canvasFont(c.fontSize, c.weight));
                painter.setPen(electrodeMapColour(*c.fill));
                const QPointF at(c.points[0].x, c.points[0].y);
                // The point is the text's centre, so the text is centred in a box of 200 by 40
                // around it: a point at (150, 60) gives a box from (50, 40) to (250, 80).
                painter.drawText(QRectF(at.x() - 100, at.y() - 20, 200, 40), Qt::AlignCenter, text(c.text));
                break;
            }
            case Kind::headImage: {
                if (scalp.isNull()) break;
                const QRectF rect(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
                // Saving and restoring keeps the elliptical clip from cutting off the commands
                // that follow.
                painter.save();
                QPainterPath clip;
                clip.addEllipse(rect);
                painter.setClipPath(clip);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                painter.drawImage(rect, scalp);
                painter.restore();
                break;
            }
            case Kind::roundedRect:
                painter.setPen(Qt::NoPen);
                painter.setBrush(c.fill ? QBrush(electrodeMapColour(*c.fill)) : QBrush(Qt::NoBrush));
                painter.drawRoundedRect(QRectF(c.rect.x, c.rect.y, c.rect.width, c.rect.height), c.radius,
                                        c.radius);
                break;
        }
    }
}

// The fade runs from 0 to 1 in 200 ms, and each step only asks for a repaint. Qt emits finished
// when the animation reaches its end, not on stop(), so restarting a fade in refresh does not
// clear the drawing just put in previous_.
ElectrodeMapLayerItem::ElectrodeMapLayerItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    fade_.setDuration(200);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&fade_, &QVariantAnimation::finished, this, [this] {
        previous_.clear();
        update();
    });
}

void ElectrodeMapLayerItem::setFigure(ElectrodeMapFigureModel* figure) {
    if (figure == figure_) return;
    // The old figure is disconnected first, or its changes would go on refreshing this item.
    if (figure_) disconnect(figure_, nullptr, this, nullptr);
    figure_ = figure;
    if (figure_) connect(figure_, &ElectrodeMapFigureModel::changed, this, &ElectrodeMapLayerItem::refresh);
    emit inputsChanged();
    refresh();
}

QString ElectrodeMapLayerItem::layer() const {
    switch (layer_) {
        case Layer::head:
            return QStringLiteral("head");
        case Layer::selectedLines:
            return QStringLiteral("selectedLines");
        case Layer::electrodes:
            return QStringLiteral("electrodes");
        case Layer::filledElectrodes:
            return QStringLiteral("filledElectrodes");
        case Layer::badMarks:
            return QStringLiteral("badMarks");
    }
    return {};
}

void ElectrodeMapLayerItem::setLayer(const QString& name) {
    const auto next = layerOf(name);
    if (!next || *next == layer_) return;
    layer_ = *next;
    // Forgetting the identity makes refresh take the new layer's drawing without starting a fade
    // out of the other layer's.
    identity_.clear();
    emit inputsChanged();
    refresh();
}

void ElectrodeMapLayerItem::refresh() {
    if (!figure_) {
        commands_.clear();
        update();
        return;
    }
    auto next = figure_->layerCommands(layer_);
    const QString identity = figure_->layerIdentity(layer_);
    // A fade needs a known identity on both sides, so the first drawing appears at once, as does
    // any change while the item is hidden. With an equal identity the commands are simply
    // replaced.
    if (!identity.isEmpty() && !identity_.isEmpty() && identity != identity_ && isVisible()) {
        // The old commands must be moved out before commands_ is overwritten below. If a fade is
        // still running, it starts over from the drawing it was fading to.
        previous_ = std::move(commands_);
        fade_.stop();
        fade_.start();
    }
    identity_ = identity;
    commands_ = std::move(next);
    update();
}

void ElectrodeMapLayerItem::paint(QPainter* painter) {
    if (!figure_) return;
    // Outside a running fade p is 1, so only the current commands are painted. The ease-out curve
    // moves fast at first: at 100 ms p is 0.875, leaving the old drawing at 0.125 opacity under
    // the new one.
    const double p = fade_.state() == QAbstractAnimation::Running ? fade_.currentValue().toDouble() : 1.0;
    if (!previous_.empty() && p < 1) {
        painter->setOpacity(1 - p);
        paintElectrodeMapCommands(*painter, previous_, figure_->fillImage());
    }
    painter->setOpacity(p);
    paintElectrodeMapCommands(*painter, commands_, figure_->fillImage());
}

#include "moc_ElectrodeMapFigureModel.cpp"
