#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

#include "viewer/ui/ViewerQmlTypes.h"
#include "viewer/ui/WaveformRowsItem.h"

namespace {

constexpr int traceWidth = 800;
constexpr int rowHeight = 60;

template <class Predicate>
void processEventsUntil(Predicate done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

std::shared_ptr<nevo::SignalTrace> flatTrace(double rate, double seconds) {
    auto trace = std::make_shared<nevo::SignalTrace>();
    trace->label = "Fp1";
    trace->unit = "uV";
    trace->sampleRate = rate;
    trace->samples.assign(static_cast<std::size_t>(std::lround(rate * seconds)), 0.0);
    return trace;
}

WaveformRowsItem::Row row(std::shared_ptr<const nevo::SignalTrace> trace, int index, double overflow = 0,
                          std::optional<double> calibratedHalfHeight = std::nullopt) {
    WaveformRowsItem::Row r;
    r.trace = std::move(trace);
    r.top = index * rowHeight;
    r.height = rowHeight;
    r.overflow = overflow;
    r.vertical.calibratedHalfHeightPoints = calibratedHalfHeight;
    return r;
}

// The darkest grey level in a rectangle of the grab (255 is the white ground).
int darkest(const QImage& image, int x0, int x1, int y0, int y1) {
    int level = 255;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) level = std::min(level, qGray(image.pixel(x, y)));
    return level;
}

constexpr int inked = 200;  // darker than this is trace ink

}  // namespace

class WaveformRowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QQuickWindow> window_;
    WaveformRowsItem* item_ = nullptr;

    // Shows `rows` over a 10 s window and grabs the window once the frame is built.
    QImage draw(std::vector<WaveformRowsItem::Row> rows, const QString& shotName) {
        item_->setWindow(0, 10);
        item_->setRows(std::move(rows));
        processEventsUntil([&] { return item_->frameCurrent(); });
        QImage shot = window_->grabWindow();
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            shot.save(dir + QLatin1Char('/') + shotName);
        }
        return shot;
    }

private slots:
    void initTestCase() { registerViewerQmlTypes(); }

    void init() {
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(traceWidth, 5 * rowHeight);
        item_ = new WaveformRowsItem(window_->contentItem());
        item_->setSize(QSizeF(traceWidth, 5 * rowHeight));
        item_->setFillColor(Qt::white);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        window_.reset();
        item_ = nullptr;
    }

    // 20 000 samples on 800 points: a stride-thinned line would step over the spike, the
    // column envelope keeps it. It sits at 3.7015 s, in column 296, and rises 25 points
    // (100 µV at 0.42 of the row, negative up) from row 1's mid line at y = 90.
    void singleSampleSpikeIsVisible() {
        auto spiked = flatTrace(2000, 10);
        spiked->samples[7403] = -100;
        const QImage shot = draw({row(flatTrace(2000, 10), 0), row(spiked, 1), row(flatTrace(2000, 10), 2)},
                                 QStringLiteral("waveform-rows-spike.png"));
        QVERIFY(darkest(shot, 294, 299, 67, 80) < inked);   // the spike's stroke
        QVERIFY(darkest(shot, 90, 110, 67, 80) == 255);     // nothing beside it
        QVERIFY(darkest(shot, 90, 110, 89, 91) < inked);    // the base line of row 1
        QVERIFY(darkest(shot, 294, 299, 0, 25) == 255);     // row 0 above is untouched
        QVERIFY(darkest(shot, 90, 110, 149, 151) < inked);  // row 2's base line
    }

    // Rows replaced before their frame is built: the frame on screen is the newest one, never a
    // late frame of the rows before.
    void newestRowsWin() {
        auto spiked = flatTrace(2000, 10);
        spiked->samples[7403] = -100;
        item_->setWindow(0, 10);
        item_->setRows({row(spiked, 1)});
        QVERIFY(!item_->frameCurrent());
        const QImage shot = draw({row(spiked, 3)}, QStringLiteral("waveform-rows-newest.png"));
        QVERIFY(darkest(shot, 294, 299, 187, 200) < inked);         // row 3's spike
        QVERIFY(darkest(shot, 0, traceWidth - 1, 61, 119) == 255);  // row 1 stays empty
    }

    // Row 2 (band 120 ... 180, mid 150) with a calibrated half height of 60 points: -100 µV
    // reaches y = 90, 30 points into row 1. With 40 points of overflow it is drawn there;
    // without, it is held 1 point inside its own band.
    void overflowLetsTracesRunIntoNeighbours_data() {
        QTest::addColumn<double>("overflow");
        QTest::addColumn<bool>("reachesRowAbove");
        QTest::newRow("overflow 40") << 40.0 << true;
        QTest::newRow("no overflow") << 0.0 << false;
    }
    void overflowLetsTracesRunIntoNeighbours() {
        QFETCH(double, overflow);
        QFETCH(bool, reachesRowAbove);
        auto spiked = flatTrace(2000, 10);
        spiked->samples[7403] = -100;
        const QImage shot =
            draw({row(spiked, 2, overflow, 60.0)},
                 QStringLiteral("waveform-rows-overflow-%1.png").arg(static_cast<int>(overflow)));
        QCOMPARE(darkest(shot, 294, 299, 95, 115) < inked, reachesRowAbove);
        QVERIFY(darkest(shot, 294, 299, 123, 140) < inked);  // inside its own band either way
        QVERIFY(darkest(shot, 294, 299, 0, 85) == 255);      // never past the grown canvas
    }

    // Two recorded pieces, 0 ... 4 s and 6 ... 10 s, on a slow wave: the stroke stops at the gap
    // and is not bridged across it, in column form (2 kHz) and polyline form (20 Hz, fewer
    // samples than points).
    void gapBreaksTheLine_data() {
        QTest::addColumn<double>("rate");
        QTest::newRow("columns") << 2000.0;
        QTest::newRow("polyline") << 20.0;
    }
    void gapBreaksTheLine() {
        QFETCH(double, rate);
        auto trace = flatTrace(rate, 8);
        const auto n = static_cast<std::int64_t>(trace->samples.size());
        for (std::int64_t i = 0; i < n; ++i)
            trace->samples[static_cast<std::size_t>(i)] = 20 * std::sin(static_cast<double>(i) / rate * 3);
        trace->pieces =
            std::vector<nevo::SignalTracePiece>{{0, 0.0, std::nullopt}, {n / 2, 6.0, std::nullopt}};
        const QImage shot =
            draw({row(trace, 1)}, QStringLiteral("waveform-rows-gap-%1.png").arg(static_cast<int>(rate)));
        QVERIFY(darkest(shot, 100, 300, 61, 119) < inked);  // first piece
        QVERIFY(darkest(shot, 500, 700, 61, 119) < inked);  // second piece
        QVERIFY(darkest(shot, 330, 470, 0, 299) == 255);    // the gap, 4.1 ... 5.9 s
    }
};

QTEST_MAIN(WaveformRowsTest)
#include "tst_waveform_rows.moc"
