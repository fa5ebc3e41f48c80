// A chart item on screen: a row figure of fixed width gives the item its implicit width and
// height, a figure that fills its item gives none, and the drawing reaches the window.

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "analysispages/ui/ChartItem.h"
#include "figures/ChannelGroupCharts.h"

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
};

QTEST_MAIN(ChartItemTest)
#include "tst_chart_item.moc"
