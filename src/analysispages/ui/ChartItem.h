#pragma once

// A chart of the analysis pages on screen: a figure of src/figures drawn through a Raster at the
// item's width and the screen's pixel ratio, in the light or the dark look. The item's implicit
// height is the figure's height at its width, so a card around it grows with the chart.

#include <QQuickPaintedItem>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace nevo::figures {
class Surface;
}

// A figure as QML hands it from a view-model to a ChartItem: how tall it is at a width, how it
// draws, and what assistive technologies read of it. A figure of columns side by side at a fixed
// width (a row a horizontal scroll view holds) names that width; the item takes it as its
// implicit width.
class ChartFigure {
    Q_GADGET
    Q_PROPERTY(bool isEmpty READ isEmpty)
    Q_PROPERTY(double contentWidth MEMBER contentWidth)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName)
    Q_PROPERTY(QString accessibleValue MEMBER accessibleValue)

public:
    std::function<double(nevo::figures::Surface&, double width)> height;
    std::function<void(nevo::figures::Surface&, double width, bool dark)> draw;
    QString accessibleName;
    QString accessibleValue;
    double contentWidth = 0;  // 0: the figure fills the item's width
    // The figure drawn last by the item compares as a new one only when it is another figure.
    std::shared_ptr<const int> identity;

    bool isEmpty() const { return !draw; }
    bool operator==(const ChartFigure& other) const { return identity == other.identity; }
};

// The ChartFigure of a figure value of src/figures (a `height(Surface&, width)` and a
// `draw(Surface&, width, dark)`, and a `contentWidth()` when it is a row of fixed width).
template <class Chart>
ChartFigure chartFigureOf(Chart chart, QString accessibleName, QString accessibleValue = {}) {
    auto shared = std::make_shared<const Chart>(std::move(chart));
    ChartFigure figure;
    figure.height = [shared](nevo::figures::Surface& surface, double width) {
        return shared->height(surface, width);
    };
    figure.draw = [shared](nevo::figures::Surface& surface, double width, bool dark) {
        shared->draw(surface, width, dark);
    };
    if constexpr (requires { shared->contentWidth(); }) figure.contentWidth = shared->contentWidth();
    figure.accessibleName = std::move(accessibleName);
    figure.accessibleValue = std::move(accessibleValue);
    figure.identity = std::make_shared<const int>(0);
    return figure;
}

class ChartItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(ChartFigure figure READ figure WRITE setFigure NOTIFY figureChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
    explicit ChartItem(QQuickItem* parent = nullptr);

    ChartFigure figure() const { return figure_; }
    void setFigure(const ChartFigure& figure);
    bool dark() const { return dark_; }
    void setDark(bool dark);

    void paint(QPainter* painter) override;

signals:
    void figureChanged();
    void darkChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void measure();

    ChartFigure figure_;
    bool dark_ = false;
};
