// The compact Prepare Signal views in QML, offscreen at 390 x 844: the figure card, its
// placeholder, legend and progress card; the bad-channel map, its legend and the stretch bar.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "compact/ui/kit/PhonePaletteObject.h"
#include "kit/ui/KitPaletteObject.h"
#include "support/QtTestMain.h"

namespace {

QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

QPointF sceneCentre(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}
QPointF sceneTopLeft(QQuickItem* item) {
    return item->mapToScene(QPointF(0, 0));
}

}  // namespace

class CompactPrepareTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QObject> root_;
    QList<QQmlError> warnings_;

    QQuickItem* show(const QByteArray& qml) {
        warnings_.clear();
        QQmlComponent component(&engine_);
        component.setData("import QtQuick\nimport Nevoscan.Compact\n" + qml,
                          QUrl(QStringLiteral("qrc:/test/CompactPrepare.qml")));
        root_.reset(component.create());
        if (!root_) {
            qWarning() << component.errors();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(root_.get());
        item->setParentItem(window_->contentItem());
        item->setWidth(window_->width());
        QCoreApplication::processEvents();
        return item;
    }
    QQuickItem* item(const QString& name) { return findItem(window_->contentItem(), name); }

private slots:
    void initTestCase() {
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        connect(&engine_, &QQmlEngine::warnings, this, [this](const QList<QQmlError>& w) { warnings_ << w; });
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(390, 844);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        QVERIFY2(warnings_.isEmpty(),
                 qPrintable(warnings_.isEmpty() ? QString() : warnings_.first().toString()));
        root_.reset();
    }
    void cleanupTestCase() { window_.reset(); }

    void figureCardPlacesTitleMarkCaptionChartAndLegend() {
        // Bare: the chart directly under the title row.
        QQuickItem* bare = show(
            "Column { width: 390\n"
            "PhonePreprocessFigure { title: \"Traces\"\n"
            "  Rectangle { objectName: \"Chart\"; width: parent.width; height: 100 } } }");
        QVERIFY(bare);
        QQuickItem* title = item("PhonePreprocessFigureTitle");
        QQuickItem* chart = item("Chart");
        QVERIFY(title && chart);
        QVERIFY(!item("PhoneInfo")->isVisible());
        QVERIFY(!item("PhonePreprocessFigureCaption")->isVisible());
        QCOMPARE(sceneTopLeft(title).y(), 13.0);
        QCOMPARE(sceneTopLeft(chart).x(), 16.0 + 14.0);
        QCOMPARE(sceneTopLeft(chart).y(), sceneTopLeft(title).y() + title->height());
        const qreal bareChartY = sceneTopLeft(chart).y();

        // With info, caption, a trailing control and a legend.
        QVERIFY(
            show("Column { width: 390\n"
                 "PhonePreprocessFigure { title: \"Traces\"; info: \"Why\"; caption: \"Time in s\"\n"
                 "  trailing: Rectangle { objectName: \"Trailing\"; width: 30; height: 12 }\n"
                 "  legend: PhonePreprocessLegend { items: [{title: \"Raw\", color: \"grey\"}, "
                 "{title: \"Raw\", color: \"blue\"}] }\n"
                 "  Rectangle { objectName: \"Chart\"; width: parent.width; height: 100 } } }"));
        QQuickItem* mark = item("PhoneInfo");
        QQuickItem* trailing = item("Trailing");
        QQuickItem* caption = item("PhonePreprocessFigureCaption");
        title = item("PhonePreprocessFigureTitle");
        chart = item("Chart");
        QVERIFY(mark->isVisible() && trailing && caption->isVisible());
        QCOMPARE(sceneTopLeft(mark).x(), sceneTopLeft(title).x() + title->width() + 6);
        QCOMPARE(sceneTopLeft(trailing).x() + trailing->width(), 390.0 - 16 - 14);  // at the right end
        QCOMPARE(sceneTopLeft(caption).y(), sceneTopLeft(title).y() + title->height() + 2);
        QCOMPARE(caption->height(), 15.0);
        QCOMPARE(sceneTopLeft(chart).y(), bareChartY + 2 + 15 + 8);
        // Both legend items of one title are shown, after the chart with 8 points above the row.
        QQuickItem* first = item("PhonePreprocessLegendItem-0");
        QQuickItem* second = item("PhonePreprocessLegendItem-1");
        QVERIFY(first && second);
        QCOMPARE(sceneTopLeft(first).y(), sceneTopLeft(chart).y() + 100 + 8);
        QCOMPARE(sceneTopLeft(second).x(), sceneTopLeft(first).x() + first->width() + 12);
    }

    void placeholderIsOneCentredLineInA116PointBox() {
        QVERIFY(
            show("Column { Item { width: 300; height: 120\n"
                 "PhonePreprocessFigurePlaceholder { text: \"Reading the window…\" } } }"));
        QQuickItem* box = item("PhonePreprocessFigurePlaceholder");
        QCOMPARE(box->height(), 116.0);
        QCOMPARE(box->width(), 300.0);
    }

    void progressCardCaptionPlacesBarAndCancel() {
        QQuickItem* root = show(
            "Column { width: 390; property int cancels: 0\n"
            "PhonePreprocessProgress { id: card; title: \"Checking\"; caption: \"Looking, 25%\"; "
            "fraction: 0.25; identifier: \"BadChannelProgress\"; onCancel: parent.cancels++ } }");
        QVERIFY(root);
        QQuickItem* card = item("BadChannelProgress");
        QQuickItem* above = item("PhonePreprocessProgressCaptionAbove");
        QQuickItem* bar = item("PhonePreprocessProgressBar");
        QVERIFY(card && above && bar);
        QVERIFY(above->isVisible());
        QVERIFY(!item("PhonePreprocessProgressCaptionBelow")->isVisible());
        QCOMPARE(sceneTopLeft(above).y(), 19.5 + 2);
        QCOMPARE(sceneTopLeft(bar).y(), 19.5 + 2 + above->height() + 10);
        QQuickItem* fill = findItem(bar, "PhoneProgressFill");
        QVERIFY(fill->isVisible());
        QCOMPARE(fill->width(), 0.25 * bar->width());
        // Cancel calls once and changes nothing else.
        QQuickItem* cancel = item("BadChannelProgressCancel");
        QVERIFY(cancel);
        const qreal height = card->height();
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, sceneCentre(cancel).toPoint());
        QCOMPARE(root->property("cancels").toInt(), 1);
        QCOMPARE(card->height(), height);
        QVERIFY(above->isVisible());

        // Caption below, inset margins, no fraction: a sweeping bar.
        QVERIFY(show(
            "Column { width: 390\n"
            "PhonePreprocessProgress { title: \"ICA\"; caption: \"Fitting\"; identifier: \"ICAProgress\"; "
            "captionBelow: true; inset: true } }"));
        bar = item("PhonePreprocessProgressBar");
        QQuickItem* below = item("PhonePreprocessProgressCaptionBelow");
        QVERIFY(below->isVisible());
        QVERIFY(!item("PhonePreprocessProgressCaptionAbove")->isVisible());
        QCOMPARE(sceneTopLeft(bar).x(), 18.0);
        QCOMPARE(bar->width(), 390.0 - 18 - 16);
        QCOMPARE(sceneTopLeft(bar).y(), 14 + 19.5 + 10);
        QCOMPARE(sceneTopLeft(below).y(), sceneTopLeft(bar).y() + bar->height() + 6);
        QVERIFY(findItem(bar, "PhoneProgressSweep")->isVisible());

        // An empty caption: no line and no gap.
        QVERIFY(
            show("Column { width: 390\n"
                 "PhonePreprocessProgress { title: \"ICA\"; identifier: \"ICAProgress\" } }"));
        bar = item("PhonePreprocessProgressBar");
        QCOMPARE(sceneTopLeft(bar).y(), 19.5 + 10);
        QCOMPARE(item("ICAProgress")->height(), 19.5 + 10 + bar->height());
    }

    void mapDrawsTheHeadAndMarksByState() {
        QVERIFY(
            show("Column { width: 390\n"
                 "PhoneBadChannelMap { side: 250; labels: [\"Fp1\", \"T7\", \"O2\", \"Cz\", \"Fz\", \"T8\", "
                 "\"EKG\"]; bad: [\"T7\", \"Fp1\"]; suggested: [\"O2\", \"T7\"] } }"));
        QQuickItem* map = item("BadChannelMap");
        QVERIFY(map);
        QCOMPARE(map->height(), 260.0);
        QCOMPARE(map->property("headRadius").toDouble(), 105.0);
        QCOMPARE(map->property("headY").toDouble(), 131.0);
        QQuickItem* drawing = item("PhoneBadChannelMapDrawing");
        QCOMPARE(sceneTopLeft(drawing).x(), 70.0);  // centred across 390
        QQuickItem* head = item("PhoneBadChannelMapHead");
        const QPointF centre = sceneCentre(head);
        const QPointF cz = item("PhoneBadChannelMapElectrode-Cz")->mapToScene(QPointF(0, 0));
        const QPointF fz = item("PhoneBadChannelMapElectrode-Fz")->mapToScene(QPointF(0, 0));
        const QPointF t8 = item("PhoneBadChannelMapElectrode-T8")->mapToScene(QPointF(0, 0));
        QVERIFY(std::abs(cz.x() - centre.x()) < 0.5 && std::abs(cz.y() - centre.y()) < 0.5);
        QVERIFY(std::abs(fz.x() - centre.x()) < 0.5 && fz.y() < centre.y() - 20);
        QVERIFY(std::abs(t8.y() - centre.y()) < 0.5 && t8.x() > centre.x() + 50);
        QVERIFY(!item("PhoneBadChannelMapElectrode-EKG"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-T7")->property("mark").toString(), QStringLiteral("bad"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-O2")->property("mark").toString(),
                 QStringLiteral("suggested"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-Cz")->property("mark").toString(),
                 QStringLiteral("plain"));
        QCOMPARE(map->property("drawing").toMap().value("label").toString(),
                 QStringLiteral("Head from above, bad: Fp1, T7, suggested: O2"));

        // Dimmed: only the undecided electrodes turn pale; a layout places its own positions.
        QVERIFY(show(
            "Column { width: 390\n"
            "PhoneBadChannelMap { side: 232; dimmed: true; labels: [\"A\", \"B\", \"C\"]; bad: [\"A\"]; "
            "suggested: [\"B\"]; layout: [{label: \"A\", x: 0, y: 1, z: 0}, {label: \"B\", x: 1, y: 0, z: 0},"
            " {label: \"C\", x: 0, y: 0.5, z: -0.8}] } }"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-A")->property("mark").toString(), QStringLiteral("bad"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-B")->property("mark").toString(),
                 QStringLiteral("suggested"));
        QCOMPARE(item("PhoneBadChannelMapElectrode-C")->property("mark").toString(),
                 QStringLiteral("dimmed"));
        map = item("BadChannelMap");
        const double r = map->property("headRadius").toDouble();
        const QPointF mid(map->property("headX").toDouble(), map->property("headY").toDouble());
        const QPointF a = item("PhoneBadChannelMapElectrode-A")->position();
        const QPointF c = item("PhoneBadChannelMapElectrode-C")->position();
        QVERIFY(std::abs(a.x() - mid.x()) < 1e-6 && std::abs(a.y() - (mid.y() - r)) < 1e-6);
        QVERIFY(std::hypot(c.x() - mid.x(), c.y() - mid.y()) > r);

        QVERIFY(show("Column { width: 390; PhoneBadChannelMap { labels: [\"Cz\"] } PhoneBadMapLegend {} }"));
        QCOMPARE(item("BadChannelMap")->property("drawing").toMap().value("label").toString(),
                 QStringLiteral("Head from above"));
        QVERIFY(item("PhoneBadMapLegend")->height() >= 15);
    }

    void stretchBarMarksAndValue() {
        QVERIFY(
            show("Column { width: 390; Item { width: 300; height: 20\n"
                 "PhoneStretchBar { width: 300; duration: 3600; stretches: [{start: 0, duration: 1}, "
                 "{start: 1800, duration: 360}] } } }"));
        QQuickItem* bar = item("PhoneStretchBar");
        QCOMPARE(bar->height(), 6.0);
        QQuickItem* tiny = item("PhoneStretchMark-0");
        QQuickItem* wide = item("PhoneStretchMark-1");
        QCOMPARE(tiny->width(), 4.0);
        QCOMPARE(tiny->height(), 10.0);
        QCOMPARE(tiny->y(), -2.0);
        QCOMPARE(wide->x(), 150.0);
        QCOMPARE(wide->width(), 30.0);
        QCOMPARE(bar->property("marks").toList().size(), 2);

        QVERIFY(show("Column { width: 390; PhoneStretchBar { duration: 0.5 } }"));
        QCOMPARE(item("PhoneStretchBar")->property("marks").toList().size(), 0);
    }
};

NEVOSCAN_QTEST_MAIN(CompactPrepareTest)
#include "tst_compact_prepare.moc"
