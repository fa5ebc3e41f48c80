#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

#include "viewer/ui/WaveformRowsItem.h"
#include "support/QtTestMain.h"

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

// `color` at `opacity` laid over `under`, as the grab shows it.
QColor over(const QColor& color, double opacity, const QColor& under) {
    const auto mix = [&](int c, int u) {
        return static_cast<int>(std::lround(c * opacity + u * (1 - opacity)));
    };
    return QColor(mix(color.red(), under.red()), mix(color.green(), under.green()),
                  mix(color.blue(), under.blue()));
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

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

    // Annotation marks over the traces: a band over the mark's length at 16 % of its colour and
    // the 1.5-point onset line at 75 %, from the top of the item to its bottom, each mark's line
    // over its band and both over the trace ink. A change of the marks alone redraws the frame
    // with the traces kept. One row is drawn on one thread; five rows of 12 kHz are shared out
    // by bands of 64 columns, and the band 100 ... 160 crosses the one at 128.
    void annotationMarksLieOverTheTraces_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("rows");
        QTest::newRow("one thread") << 2000.0 << 1;
        QTest::newRow("bands of columns") << 12000.0 << 5;
    }
    void annotationMarksLieOverTheTraces() {
        QFETCH(double, rate);
        QFETCH(int, rows);
        const auto traces = [&] {
            std::vector<WaveformRowsItem::Row> out;
            for (int i = rows == 1 ? 1 : 0; i < (rows == 1 ? 2 : rows); ++i)
                out.push_back(row(flatTrace(rate, 10), i));
            return out;
        };
        const QColor red(255, 59, 48), green(52, 199, 89), white(Qt::white);
        item_->setAnnotationMarks({{100.5, 100.0, 60.0, red}, {400.5, std::nullopt, 0, green}});
        const QImage shot = draw(traces(), QStringLiteral("waveform-rows-marks-%1.png").arg(rows));
        const auto pixel = [&](int x, int y) { return QColor(shot.pixel(x, y)); };
        const QColor band = over(red, 0.16, white), line = over(red, 0.75, band);
        for (const int y : {0, 45, 135, 299}) {  // clear of the rows' mid lines
            QVERIFY2(near(pixel(130, y), band), qPrintable(QString::number(y)));
            QVERIFY(near(pixel(120, y), band));
            QVERIFY(near(pixel(100, y), line));  // the line's whole pixel, over its band
            QVERIFY(near(pixel(400, y), over(green, 0.75, white)));
            QCOMPARE(pixel(250, y), white);
        }
        // Half a point each side of the line's pixel: its edges, partly covered.
        QVERIFY(!near(pixel(101, 45), band) && !near(pixel(101, 45), line));
        QVERIFY(!near(pixel(99, 45), white) && !near(pixel(99, 45), over(red, 0.75, white)));
        QCOMPARE(pixel(97, 45), white);   // before the band and its line
        QCOMPARE(pixel(160, 45), white);  // after the band
        // The band tints the trace's ink under it (row 1's mid line is y = 90).
        QVERIFY(darkest(shot, 250, 260, 89, 91) < inked);
        for (const int y : {89, 90})
            QVERIFY2(near(pixel(130, y), over(red, 0.16, pixel(250, y))), qPrintable(QString::number(y)));

        item_->setAnnotationMarks({});
        QVERIFY(!item_->frameCurrent());
        processEventsUntil([&] { return item_->frameCurrent(); });
        const QImage cleared = window_->grabWindow();
        for (const int x : {99, 100, 130, 400}) QCOMPARE(QColor(cleared.pixel(x, 45)), white);
        for (const int y : {89, 90}) QCOMPARE(cleared.pixel(130, y), shot.pixel(250, y));  // the trace kept
    }
};

NEVOSCAN_QTEST_MAIN(WaveformRowsTest)
#include "tst_waveform_rows.moc"
