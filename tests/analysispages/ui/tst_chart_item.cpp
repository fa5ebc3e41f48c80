// A chart item on screen: a row figure of fixed width gives the item its implicit width and
// height, a figure that fills its item gives none, and the drawing reaches the window. Drawn
// asynchronously, a chart shows the same pixels as one drawn in paint(), for the newest of the
// figures it was given, and says when it does. Items that cache share the images of a figure.

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "analysispages/ui/ChartItem.h"
#include "figures/ChannelGroupCharts.h"
#include "support/QtTestMain.h"

namespace {

std::shared_ptr<const nevo::RegionalBandPowerAnalysis> analysis() {
    auto a = std::make_shared<nevo::RegionalBandPowerAnalysis>();
    a->parameters.selectedBands = {nevo::PowerSpectrumFrequencyBand::alpha,
                                   nevo::PowerSpectrumFrequencyBand::beta};
    nevo::RegionalAnalysisWindow w;
    w.id = nevo::Uuid::random();
    w.label = "A";
    a->parameters.windows = {w};
    nevo::RegionalBandPowerSummary s;
    s.regionName = "Left";
    s.windowID = w.id;
    s.band = nevo::PowerSpectrumFrequencyBand::alpha;
    s.meanAbsolutePower = 4;
    s.semAbsolutePower = 1;
    s.validChannelCount = 2;
    s.validity = nevo::AnalysisResultValidity{"valid", std::nullopt, "research-integrity-2"};
    a->regionSummaries = {s};
    return a;
}

// The pixels of `rect` of a window's grab.
QImage part(const QImage& shot, const QRect& rect) {
    return shot.copy(rect).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class ChartItemTest : public QObject {
    Q_OBJECT

private slots:
    void rowFiguresSizeTheirItem() {
        QQuickWindow window;
        window.resize(400, 400);
        auto* item = new ChartItem(window.contentItem());
        item->setWidth(300);
        const nevo::figures::ChannelGroupFacetRow row{analysis(), {}};
        item->setFigure(chartFigureOf(row, QStringLiteral("Grouped Bar Plot")));
        QCOMPARE(item->figure().contentWidth, 2 * 320.0 + 18);
        QCOMPARE(item->implicitWidth(), 2 * 320.0 + 18);
        QVERIFY(item->implicitHeight() > 240);
        item->setWidth(item->implicitWidth());
        item->setHeight(item->implicitHeight());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grabWindow();
        int inked = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) inked += qGray(shot.pixel(x, y)) < 200;
        QVERIFY(inked > 100);

        const nevo::figures::ChannelGroupComparisonBars bars{analysis(),
                                                             nevo::WindowComparisonMetric::difference, true};
        item->setFigure(chartFigureOf(bars, QStringLiteral("Window Difference")));
        QCOMPARE(item->implicitWidth(), 0.0);
        QCOMPARE(item->implicitHeight(), 214.0);
    }

    void asynchronousDrawingShowsTheNewestFigure() {
        QQuickWindow window;
        window.resize(640, 260);
        auto* painted = new ChartItem(window.contentItem());
        auto* drawn = new ChartItem(window.contentItem());
        drawn->setAsynchronous(true);
        drawn->setX(320);
        QVERIFY(!painted->asynchronous());
        QVERIFY(painted->isDrawn());
        QVERIFY(drawn->isDrawn());  // nothing to draw yet
        for (auto* item : {painted, drawn}) item->setWidth(300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto bars = [](nevo::WindowComparisonMetric metric) {
            return chartFigureOf(nevo::figures::ChannelGroupComparisonBars{analysis(), metric, true},
                                 QStringLiteral("Window Difference"));
        };
        const ChartFigure overtaken = bars(nevo::WindowComparisonMetric::difference);
        const ChartFigure newest = bars(nevo::WindowComparisonMetric::percent);
        painted->setFigure(newest);
        drawn->setFigure(overtaken);
        drawn->setFigure(newest);
        // The height is measured at once; the image follows.
        QCOMPARE(drawn->implicitHeight(), 214.0);
        QVERIFY(!drawn->isDrawn());
        for (auto* item : {painted, drawn}) item->setHeight(item->implicitHeight());
        QTRY_VERIFY(drawn->isDrawn());
        const QImage shot = window.grabWindow();
        const QImage left = part(shot, {0, 0, 300, 214});
        QCOMPARE(part(shot, {320, 0, 300, 214}), left);
        int inked = 0;
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x) inked += qGray(left.pixel(x, y)) < 200;
        QVERIFY(inked > 100);

        // A change of look draws again; an empty figure leaves nothing.
        for (auto* item : {painted, drawn}) item->setDark(true);
        QVERIFY(!drawn->isDrawn());
        QTRY_VERIFY(drawn->isDrawn());
        const QImage dark = window.grabWindow();
        QCOMPARE(part(dark, {320, 0, 300, 214}), part(dark, {0, 0, 300, 214}));
        QVERIFY(part(dark, {0, 0, 300, 214}) != left);
        drawn->setFigure(ChartFigure{});
        QTRY_VERIFY(drawn->isDrawn());
        const QImage cleared = window.grabWindow();
        QImage ground(300, 214, QImage::Format_ARGB32);
        ground.fill(cleared.pixel(630, 100));
        QCOMPARE(part(cleared, {320, 0, 300, 214}), ground);
    }

    // Items that cache share an image per figure, width, pixel size and look: an item made afresh
    // shows a kept image at once, painted or drawn on a helper thread alike, with the same pixels;
    // another look is drawn and kept beside it, and the images go once their figure is gone.
    void cachingItemsShareTheImagesOfAFigure() {
        QQuickWindow window;
        window.resize(640, 260);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto before = ChartItem::cachedImages();
        auto figure = std::make_unique<ChartFigure>(chartFigureOf(
            nevo::figures::ChannelGroupComparisonBars{analysis(), nevo::WindowComparisonMetric::difference,
                                                      true},
            QStringLiteral("Window Difference")));
        const auto make = [&](bool asynchronous, double x) {
            auto* item = new ChartItem(window.contentItem());
            item->setCachesImage(true);
            item->setAsynchronous(asynchronous);
            item->setX(x);
            item->setWidth(300);
            item->setFigure(*figure);
            item->setHeight(item->implicitHeight());
            return item;
        };
        ChartItem* first = make(true, 0);
        QTRY_VERIFY(first->isDrawn());
        QCOMPARE(ChartItem::cachedImages().first, before.first + 1);
        ChartItem* again = make(true, 320);
        QVERIFY(again->isDrawn());  // kept: no drawing to wait for
        QTest::qWait(50);
        const QImage shot = window.grabWindow();
        QCOMPARE(part(shot, {320, 0, 300, 214}), part(shot, {0, 0, 300, 214}));
        delete again;
        ChartItem* painted = make(false, 320);
        QTest::qWait(50);
        QCOMPARE(part(window.grabWindow(), {320, 0, 300, 214}), part(shot, {0, 0, 300, 214}));
        QCOMPARE(ChartItem::cachedImages().first, before.first + 1);
        painted->setDark(true);
        QTest::qWait(50);
        QCOMPARE(ChartItem::cachedImages().first, before.first + 2);
        QVERIFY(part(window.grabWindow(), {320, 0, 300, 214}) != part(shot, {0, 0, 300, 214}));
        // The items and the figure gone, so are its images.
        delete first;
        delete painted;
        figure.reset();
        QCOMPARE(ChartItem::cachedImages(), before);
    }
};

NEVOSCAN_QTEST_MAIN(ChartItemTest)
#include "tst_chart_item.moc"
