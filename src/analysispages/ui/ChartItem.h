#pragma once

// A chart of the analysis pages on screen: a figure of src/figures drawn through a Raster at the
// item's width and the screen's pixel ratio, in the light or the dark look. The item's implicit
// height is the figure's height at its width, so a card around it grows with the chart.
//
// A heavy chart sets `asynchronous`: then a change of figure, size, look or pixel ratio draws the
// figure on a background thread (figures are immutable values; drawing only reads them) and paint()
// shows the newest finished image, the previous one until it arrives; a drawing overtaken by a
// newer change is cancelled, or dropped when it ends. `isDrawn` says whether the image shown is the
// current figure's at the current size and look. The implicit height is measured on the GUI thread
// either way.
//
// An item that sets `cachesImage` keeps each image it shows in a cache shared by every ChartItem of
// the process (bounded in bytes, an entry dropped once its figure is gone): another item showing the
// same figure at the same size and look, as a page made afresh does, shows that image at once
// instead of drawing it again. The pixels are the ones a drawing would give.

#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <QtQml/qqmlregistration.h>

namespace nevo {
class BackgroundTask;
class Executor;
}  // namespace nevo
namespace nevo::figures {
class Surface;
}

// A figure as QML hands it from a view-model to a ChartItem: how tall it is at a width, how it
// draws, and what assistive technologies read of it. A figure of columns side by side at a fixed
// width (a row a horizontal scroll view holds) names that width; the item takes it as its
// implicit width.
class ChartFigure {
    Q_GADGET
    QML_VALUE_TYPE(chartFigure)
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
    QML_ELEMENT
    Q_PROPERTY(ChartFigure figure READ figure WRITE setFigure NOTIFY figureChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // Off by default: the figure is drawn inside paint().
    Q_PROPERTY(bool asynchronous READ asynchronous WRITE setAsynchronous NOTIFY asynchronousChanged)
    // Always true when drawn inside paint(); drawn asynchronously, true once the image of the
    // current figure, size and look is the one shown.
    Q_PROPERTY(bool isDrawn READ isDrawn NOTIFY isDrawnChanged)
    // Off by default: every image is the item's own.
    Q_PROPERTY(bool cachesImage READ cachesImage WRITE setCachesImage NOTIFY cachesImageChanged)

public:
    explicit ChartItem(QQuickItem* parent = nullptr);
    ~ChartItem() override;

    ChartFigure figure() const { return figure_; }
    void setFigure(const ChartFigure& figure);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    bool asynchronous() const { return asynchronous_; }
    void setAsynchronous(bool asynchronous);
    bool isDrawn() const { return !asynchronous_ || drawnKey_ == currentKey(); }
    bool cachesImage() const { return cachesImage_; }
    void setCachesImage(bool caches);
    // The images the shared cache holds, and their bytes (for tests).
    static std::pair<int, qsizetype> cachedImages();

    void paint(QPainter* painter) override;

signals:
    void figureChanged();
    void darkChanged();
    void asynchronousChanged();
    void isDrawnChanged();
    void cachesImageChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // What one image is drawn for: the figure, its pixel size, the pixel ratio and the look.
    struct DrawKey {
        bool drawable = false;  // a figure and a size to draw it at
        std::shared_ptr<const int> identity;
        double width = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        double scale = 1;
        bool dark = false;

        bool operator==(const DrawKey&) const = default;
    };
    void measure();
    double pixelRatio() const;
    DrawKey currentKey() const;
    // Something an image depends on changed: asynchronously, one drawing is started once the
    // changes of this turn of the event loop are in.
    void changedLook();
    void startDrawing();
    // Shows the image the shared cache keeps for `key`, if any.
    bool showCached(const DrawKey& key);
    void setDrawnKey(DrawKey key);
    void noteDrawn();  // emits isDrawnChanged when isDrawn changed

    ChartFigure figure_;
    bool dark_ = false;
    bool asynchronous_ = false;
    bool drawingQueued_ = false;
    bool drawnNoted_ = true;
    bool cachesImage_ = false;
    QImage image_;      // the newest finished image, drawn asynchronously
    DrawKey drawnKey_;  // what image_ shows (nothing drawn: an empty figure's key)
    DrawKey runningKey_;
    std::unique_ptr<nevo::BackgroundTask> running_;
    std::shared_ptr<nevo::Executor> executor_;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);  // the tasks' owner
};
