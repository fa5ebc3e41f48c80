// The guide's two viewer pictures on screen, offscreen: the annotation-mode picture and the
// drawing picture register the marks their steps name where the parts are, the viewer's painted
// traces and strokes draw constant data with no viewer behind them, the highlight follows the
// appearance, and the embedded viewer views stay inert: a click adds, edits or reports nothing
// and the bubble takes no focus.

#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <set>

#include "guide/figures/UserGuideDrawingShapes.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "kit/ui/KitPaletteObject.h"
#include "viewer/ui/TraceDrawingCanvas.h"
#include "viewer/ui/WaveformRowsItem.h"
#include "support/QtTestMain.h"
#include "support/QuickFind.h"

namespace figures = nevo::guide::figures;

namespace {

QQuickItem* find(QQuickItem* root, const QString& name) {
    return nevo::testing::findItem(root, name);
}

template <class Predicate>
bool processEventsUntil(Predicate done) {
    // Bounded by the frames a painted item needs, not by time: each pass waits for events.
    for (int i = 0; i < 400 && !done(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

void collectRows(QQuickItem* item, std::vector<WaveformRowsItem*>& out) {
    if (auto* rows = qobject_cast<WaveformRowsItem*>(item)) out.push_back(rows);
    for (QQuickItem* child : item->childItems()) collectRows(child, out);
}

QRectF boundsIn(QQuickItem* item, QQuickItem* root) {
    return item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
}

// Every pixel of a rectangle of the grab that is near `colour`.
int pixelsNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance) {
    int count = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

}  // namespace

class GuideViewerPicturesTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* figure_ = nullptr;

    // The kind's live figure offered `width` points (its design width: scale 1), with `lit`
    // (0: none) the chosen step; the picture the frame built in it.
    QQuickItem* show(const QByteArray& kind, double width, int lit = 0) {
        QQmlComponent component(&engine_);
        component.setData(
            "import QtQuick\nimport QtQuick.Window\nimport Nevoscan.Kit\n"
            "import Nevoscan.Guide\n"
            "Window { width: 900; height: 720; visible: true\n"
            "  color: KitPalette.workspaceWindowBackground\n"
            "  UserGuideLiveFigure { objectName: \"figure\"; kind: \"" +
                kind + "\"; width: " + QByteArray::number(width) +
                (lit > 0 ? "; highlighted: " + QByteArray::number(lit) : QByteArray()) + " }\n}",
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_) {
            qWarning() << component.errorString();
            return nullptr;
        }
        if (!QTest::qWaitForWindowExposed(window_.get())) return nullptr;
        figure_ = find(window_->contentItem(), QStringLiteral("figure"));
        return figure_ ? figure_->property("picture").value<QQuickItem*>() : nullptr;
    }

    // Waits until every painted trace item has drawn its rows.
    bool tracesDrawn() {
        return processEventsUntil([&] {
            std::vector<WaveformRowsItem*> items;
            collectRows(window_->contentItem(), items);
            return !items.empty() && std::all_of(items.begin(), items.end(),
                                                 [](WaveformRowsItem* item) { return item->frameCurrent(); });
        });
    }

    void save(const QImage& shot, const QString& name) {
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        shot.save(dir + QLatin1Char('/') + name);
    }

private slots:
    void cleanup() {
        window_.reset();
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }

    void picturesRegisterTheMarksTheirStepsName_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<double>("designWidth");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("annotationMode")
            << QByteArray("annotationMode") << 660.0
            << QStringList{"annotateButton", "annotateBubble", "annotateStretch", "annotateNotice"};
        QTest::newRow("drawing") << QByteArray("drawing") << 840.0
                                 << QStringList{"drawButton", "drawnStroke", "drawStrip", "drawDone"};
    }

    // Each mark of the kind is registered once, with a target of some size inside the picture,
    // and nothing else is registered.
    void picturesRegisterTheMarksTheirStepsName() {
        QFETCH(QByteArray, kind);
        QFETCH(double, designWidth);
        QFETCH(QStringList, marks);
        QQuickItem* root = show(kind, designWidth);
        QVERIFY(root);
        const auto spots = UserGuideMark::collect(root);
        std::set<QString> found;
        for (const auto& spot : spots) {
            QVERIFY2(found.insert(spot.mark).second, qPrintable(spot.mark));
            QVERIFY2(spot.bounds.width() > 0 && spot.bounds.height() > 0, qPrintable(spot.mark));
            QVERIFY2(QRectF(0, 0, root->width(), root->height() + 1).contains(spot.bounds),
                     qPrintable(spot.mark));
            QCOMPARE(spot.placement, QStringLiteral("corner"));
        }
        QCOMPARE(found, std::set<QString>(marks.begin(), marks.end()));
        QVERIFY(root->implicitHeight() > 320);
        // The frame numbers all four, in the kind's order.
        const QVariantList badges = figure_->property("badges").toList();
        QCOMPARE(badges.size(), marks.size());
        for (qsizetype i = 0; i < badges.size(); ++i)
            QCOMPARE(badges[i].toMap().value(QStringLiteral("mark")).toString(), marks[i]);
    }

    // The bubble starts 14 points right of the stretch and 22 below the plot's top, the notice is
    // centred across the panel, and the annotation button is on ("tag.fill") at the right edge.
    void annotationPartsSitWhereThePanelPutsThem() {
        QQuickItem* root = show("annotationMode", 660);
        QVERIFY(root);
        QQuickItem* panel = find(root, QStringLiteral("UserGuideAnnotationModePanel"));
        QVERIFY(panel);
        const figures::AnnotationPanelGeometry g =
            figures::annotationPanelGeometry(panel->width(), panel->height());
        QCOMPARE(panel->width(), 628.0);
        const QRectF bubble = boundsIn(find(panel, QStringLiteral("QuickAnnotationBubble")), panel);
        QCOMPARE(bubble.x(), g.stretchEnd + 14);
        QCOMPARE(bubble.y(), g.plot.rect.y + 22);
        QCOMPARE(bubble.width(), 330.0);
        const QRectF stretch = boundsIn(find(panel, QStringLiteral("UserGuideAnnotationModeStretch")), panel);
        QCOMPARE(stretch,
                 QRectF(g.stretchStart, g.plot.rect.y, g.stretchEnd - g.stretchStart, g.plot.rect.height));
        const QRectF hint = boundsIn(find(panel, QStringLiteral("ViewerAnnotateHint")), panel);
        QVERIFY(qAbs(hint.center().x() - panel->width() / 2) <= 0.5);
        QCOMPARE(hint.y(), 10.0);

        QQuickItem* toolbar = find(root, QStringLiteral("UserGuideAnnotationModeToolbar"));
        QCOMPARE(boundsIn(toolbar, root).right(), root->width());
        QQuickItem* annotate = find(toolbar, QStringLiteral("ViewerAnnotationsButton"));
        QVERIFY(annotate);
        QVERIFY(annotate->property("isOn").toBool());
        QCOMPARE(annotate->property("systemImage").toString(), QStringLiteral("tag.fill"));
        QVERIFY(!find(toolbar, QStringLiteral("ViewerDrawButton"))->property("isOn").toBool());
        QCOMPARE(find(toolbar, QStringLiteral("ViewerElectrodeMapButton"))->property("help").toString(),
                 QStringLiteral("Electrode Map"));
    }

    // In the drawing picture the first button is "tag" and off, the pencil on; the loop's target
    // lies over the loop.
    void drawingToolbarAndLoopTarget() {
        QQuickItem* root = show("drawing", 840);
        QVERIFY(root);
        QQuickItem* toolbar = find(root, QStringLiteral("UserGuideDrawingToolbar"));
        QQuickItem* annotate = find(toolbar, QStringLiteral("ViewerAnnotationsButton"));
        QCOMPARE(annotate->property("systemImage").toString(), QStringLiteral("tag"));
        QVERIFY(!annotate->property("isOn").toBool());
        QVERIFY(find(toolbar, QStringLiteral("ViewerDrawButton"))->property("isOn").toBool());
        QCOMPARE(find(toolbar, QStringLiteral("ViewerCaliperButton"))->property("help").toString(),
                 QStringLiteral("Two-Point Caliper"));

        QQuickItem* area = find(root, QStringLiteral("UserGuideDrawingTraces"));
        QCOMPARE(area->height(), 300.0);
        const figures::ShapeRect loop =
            figures::drawingLoopRect(figures::drawingPlot(area->width(), area->height()));
        QCOMPARE(boundsIn(find(area, QStringLiteral("UserGuideDrawingLoop")), area),
                 QRectF(loop.x, loop.y, loop.width, loop.height));
        auto* canvas =
            qobject_cast<TraceDrawingCanvas*>(find(area, QStringLiteral("UserGuideDrawingStrokes")));
        QVERIFY(canvas);
        QCOMPARE(canvas->strokeCount(), 4);  // the highlight, the loop, the arrow's shaft and its second barb
    }

    // The painted traces and strokes draw the picture's constant data with no viewer behind
    // them: ink along a trace row's path and the loop's red on its left edge.
    void paintedItemsDrawConstantDataWithoutAViewer() {
        QQuickItem* root = show("drawing", 840);
        QVERIFY(root);
        QVERIFY(tracesDrawn());
        QQuickItem* area = find(root, QStringLiteral("UserGuideDrawingTraces"));
        const figures::PlotGeometry plot = figures::drawingPlot(area->width(), area->height());
        const QImage shot = window_->grabWindow();
        const QPointF origin = area->mapToItem(window_->contentItem(), QPointF(0, 0));
        const auto at = [&](figures::ShapePoint p) {
            return QPoint(static_cast<int>(origin.x() + p.x), static_cast<int>(origin.y() + p.y));
        };
        const QColor surface =
            KitPaletteObject::instance()->colorFor(QStringLiteral("workspaceSurfaceFill"), false);
        // Row 4 at a quarter of its points: no stroke lies there.
        const figures::ShapePoint onTrace = figures::tracePath(4, plot)[105];
        const QPoint p = at(onTrace);
        QVERIFY(pixelsNear(shot, QRect(p - QPoint(1, 1), QSize(3, 3)), surface, 40) < 9);
        // The loop's leftmost reach, red (0.9, 0.33, 0.29).
        const figures::ShapeRect loop = figures::drawingLoopRect(plot);
        QVERIFY(pixelsNear(shot, QRect(at({loop.x - 3, loop.midY() - 6}), QSize(8, 12)), QColor(230, 84, 74),
                           30) > 0);
        save(shot, QStringLiteral("guide-drawing-picture-items.png"));
    }

    // The canvas takes the appearance: screen-blended highlights in dark, plain ones in light.
    void highlightFollowsTheAppearance() {
        QQuickItem* root = show("drawing", 840);
        QVERIFY(root);
        auto* canvas =
            qobject_cast<TraceDrawingCanvas*>(find(root, QStringLiteral("UserGuideDrawingStrokes")));
        QVERIFY(canvas);
        QVERIFY(!canvas->dark());
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("dark"));
        QVERIFY(canvas->dark());
        QCOMPARE(TraceDrawingCanvas::darkHighlighterOpacity, 0.65);
        QCOMPARE(TraceDrawingCanvas::lightHighlighterOpacity, 0.38);
    }

    // Clicks on the embedded controls report and change nothing, raise no script error, and the
    // bubble's field neither edits nor takes the focus.
    void embeddedViewsStayInert() {
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("TypeError|ReferenceError|Cannot assign|read-only")));
        QQuickItem* root = show("drawing", 840);
        QVERIFY(root);
        QQuickItem* bar = find(root, QStringLiteral("ViewerDrawingBar"));
        QVERIFY(bar);
        QSignalSpy done(bar, SIGNAL(done()));
        // The frame's shield would take every click first: without it, the clicks reach the views.
        const auto dropShield = [&] {
            find(figure_, QStringLiteral("UserGuideFigureShield"))->setVisible(false);
        };
        dropShield();
        const auto click = [&](const QString& name) {
            QQuickItem* item = find(root, name);
            QVERIFY2(item, qPrintable(name));
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
        };
        for (const char* name : {"ViewerDrawingDone", "ViewerDrawingTool-highlighter",
                                 "ViewerDrawingColor-blue", "ViewerDrawingWidth-Thick", "ViewerDrawingUndo",
                                 "ViewerDrawingClearWindow", "ViewerDrawButton"})
            click(QString::fromLatin1(name));
        QCOMPARE(done.count(), 0);
        QCOMPARE(find(root, QStringLiteral("ViewerDrawingTool-pen"))->property("isOn").toBool(), true);

        root = show("annotationMode", 660);
        QVERIFY(root);
        dropShield();
        QQuickItem* field = find(root, QStringLiteral("QuickAnnotationText"));
        QVERIFY(field);
        QVERIFY(!field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QStringLiteral("Blink"));
        for (const char* name :
             {"QuickAnnotationText", "QuickAnnotationAdd", "QuickAnnotationMore", "QuickAnnotationCancel",
              "ViewerAnnotateDone", "ViewerAnnotateShowList", "ViewerAnnotationsButton"})
            click(QString::fromLatin1(name));
        QTest::keyClick(window_.get(), Qt::Key_X);
        QCOMPARE(field->property("text").toString(), QStringLiteral("Blink"));
        QVERIFY(find(root, QStringLiteral("QuickAnnotationBubble"))->isVisible());
    }

    // Grabs of both figures, light and dark, at full and half width, unlit and with step 2 lit
    // (looked at by hand).
    void grabs() {
        if (qEnvironmentVariableIsEmpty("NEVOSCAN_SCREENSHOT_DIR")) QSKIP("no screenshot folder");
        const std::pair<QByteArray, double> kinds[] = {{"annotationMode", 660}, {"drawing", 840}};
        for (const auto& [kind, width] : kinds)
            for (const char* appearance : {"light", "dark"})
                for (const double scale : {1.0, 0.5})
                    for (const int lit : {0, 2}) {
                        KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(appearance));
                        QVERIFY(show(kind, width * scale, lit));
                        QVERIFY(tracesDrawn());
                        QTest::qWait(50);
                        save(window_->grabWindow(),
                             QStringLiteral("guide-%1-%2-%3-%4.png")
                                 .arg(QString::fromLatin1(kind), QString::fromLatin1(appearance),
                                      scale == 1 ? QStringLiteral("full") : QStringLiteral("half"),
                                      lit ? QStringLiteral("lit2") : QStringLiteral("unlit")));
                    }
    }
};

NEVOSCAN_QTEST_MAIN(GuideViewerPicturesTest)
#include "tst_guide_viewer_pictures.moc"
