/*
 * Places child items in a wrapping flow or in parameter columns, with the geometry worked out by
 * nevo::analysispages functions. The base class watches its children and its own width and calls
 * relayout() on a change; updatePolish() runs the subclass's arrange(), which measures the visible
 * children, places them and reports the size needed as implicit width and height. Measuring sets a
 * child's width to learn its height, so the final setSize() has to come after it.
 */
#include "analysispages/ui/AnalysisLayoutItems.h"

#include <cmath>
#include <optional>
#include <vector>

#include "analysispages/AnalysisFrame.h"

namespace ap = nevo::analysispages;

AnalysisLayoutItem::AnalysisLayoutItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, false);
}

void AnalysisLayoutItem::componentComplete() {
    QQuickItem::componentComplete();
    relayout();
}

// Only implicit sizes and visibility are watched: arrange() sets the actual sizes itself, so
// listening to those would make a pass ask for another. The disconnect stops a child moved
// elsewhere from still driving this layout.
void AnalysisLayoutItem::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange && data.item) {
        QQuickItem* child = data.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &AnalysisLayoutItem::relayout);
        connect(child, &QQuickItem::implicitHeightChanged, this, &AnalysisLayoutItem::relayout);
        connect(child, &QQuickItem::visibleChanged, this, &AnalysisLayoutItem::relayout);
        relayout();
    } else if (change == ItemChildRemovedChange && data.item) {
        disconnect(data.item, nullptr, this, nullptr);
        relayout();
    }
    QQuickItem::itemChange(change, data);
}

// Height is left out because it is a result here, following from the implicit height that
// arrange() sets.
void AnalysisLayoutItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) relayout();
}

// isVisible() is the effective visibility, so the list is empty while this item is hidden; the
// children's visibleChanged brings the layout back.
QList<QQuickItem*> AnalysisLayoutItem::placedChildren() const {
    QList<QQuickItem*> placed;
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible() || child->inherits("QQuickRepeater")) continue;
        placed.append(child);
    }
    return placed;
}

void AnalysisLayoutItem::updatePolish() {
    arrange();
}

void AnalysisFlowItem::setSpacing(double spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    emit spacingChanged();
    relayout();
}

void AnalysisFlowItem::arrange() {
    const QList<QQuickItem*> children = placedChildren();
    std::vector<ap::FlowMeasure> measures;
    for (QQuickItem* child : children) {
        measures.push_back([child](std::optional<double> proposed) -> ap::FlowItemSize {
            if (!proposed) return {child->implicitWidth(), child->implicitHeight()};
            // The width must be set before implicitHeight() is read, since wrapped text takes its
            // height from it. A child of implicit width 300 reports 200 when offered 200, and 300
            // when offered 400.
            child->setWidth(*proposed);
            return {std::min(*proposed, child->implicitWidth()), child->implicitHeight()};
        });
    }
    // Unbounded first, for the natural width; then at the width the item has.
    const ap::FlowItemSize natural = ap::analysisFlowSize(measures, std::nullopt, spacing_);
    setImplicitWidth(natural.width);
    // An item without a width uses the natural one, and the floor of 1 below covers both being 0.
    const double offered = width() > 0 ? width() : natural.width;
    const ap::AnalysisFlowArrangement arrangement =
        ap::arrangeAnalysisFlow(measures, std::max(offered, 1.0), spacing_);
    for (int i = 0; i < children.size(); ++i) {
        const ap::FrameRect& frame = arrangement.frames[static_cast<std::size_t>(i)];
        children[i]->setPosition({frame.x, frame.y});
        children[i]->setSize({frame.width, frame.height});
    }
    setImplicitHeight(arrangement.height);
}

void AnalysisParameterColumnsItem::setMinimumColumnWidth(double width) {
    if (width == minimumColumnWidth_) return;
    minimumColumnWidth_ = width;
    emit metricsChanged();
    relayout();
}

void AnalysisParameterColumnsItem::setColumnSpacing(double spacing) {
    if (spacing == columnSpacing_) return;
    columnSpacing_ = spacing;
    emit metricsChanged();
    relayout();
}

void AnalysisParameterColumnsItem::setRowSpacing(double spacing) {
    if (spacing == rowSpacing_) return;
    rowSpacing_ = spacing;
    emit metricsChanged();
    relayout();
}

void AnalysisParameterColumnsItem::arrange() {
    const QList<QQuickItem*> children = placedChildren();
    // A width of 0 counts as not yet sized and is passed on as no width.
    const double columnsWidth = ap::parameterColumnsWidth(
        width() > 0 ? std::optional<double>(width()) : std::nullopt, minimumColumnWidth_);
    setImplicitWidth(minimumColumnWidth_);
    const ap::ParameterColumnsPlan plan = ap::parameterColumnsPlan(
        static_cast<std::size_t>(children.size()), columnsWidth,
        [&](std::size_t i, double columnWidth) {
            QQuickItem* child = children[static_cast<int>(i)];
            child->setWidth(columnWidth);
            return child->implicitHeight();
        },
        minimumColumnWidth_, columnSpacing_, rowSpacing_);
    for (int i = 0; i < children.size(); ++i) {
        const ap::FrameRect& frame = plan.frames[static_cast<std::size_t>(i)];
        children[i]->setPosition({frame.x, frame.y});
        children[i]->setSize({frame.width, frame.height});
    }
    // The last frame decides: x values of 0 and 212 give true, while a single frame at 0 or no
    // frame gives false.
    const bool twoColumns = !plan.frames.empty() && plan.frames.back().x > 0;
    setImplicitHeight(plan.height);
    if (twoColumns != isTwoColumns_) {
        // Stored before the signal so that handlers read the new value.
        isTwoColumns_ = twoColumns;
        emit arranged();
    }
}

#include "moc_AnalysisLayoutItems.cpp"
