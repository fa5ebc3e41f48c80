#include <QDir>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "base/Files.h"
#include "signal/WindowCacheFakes.h"
#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/AnnotationEditorModel.h"
#include "viewer/ui/ViewerAnnotationMarksModel.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "support/GrabThief.h"
#include "support/QtTestMain.h"
#include "viewer/ui/TraceDrawingCanvas.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerSheetsModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "kit/ui/KitPaletteObject.h"

namespace {

using nevo::testing::CountingSource;
using nevo::testing::findItem;
using nevo::testing::waitFor;

nevo::Uuid recordingId() {
    return nevo::Uuid::parse("7B000000-0000-4000-8000-000000000001").value();
}

// The library file behind a gate: while the test holds it, each write waits on the background side
// until the test lets it go, and then is written, or fails as a full disk does when told to.
class GatedLibrary final : public nevo::store::RecordingPersisting {
public:
    explicit GatedLibrary(std::filesystem::path folder) : file_(std::move(folder)) {}
    std::filesystem::path fileURL() const override { return file_.fileURL(); }
    std::vector<nevo::Recording> load() const override { return file_.load(); }
    void save(const std::vector<nevo::Recording>& recordings) const override {
        std::unique_lock lock(mutex_);
        open_.wait(lock, [this] { return !held_; });
        if (failing_) throw nevo::files::FileError("No space is left on the disk.", 28);
        lock.unlock();
        file_.save(recordings);
    }
    void restoreFromPrevious() const override { file_.restoreFromPrevious(); }

    void hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
        failing_ = false;
    }
    void release(bool failing = false) {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
            failing_ = failing;
        }
        open_.notify_all();
    }

private:
    nevo::store::RecordingLibrary file_;
    mutable std::mutex mutex_;
    mutable std::condition_variable open_;
    bool held_ = false;
    bool failing_ = false;
};

// Looks at the drawing layer at every change of what it paints and at every frame of its window
// while armed: each look must find the strokes the test expects on screen.
class CanvasWatch {
public:
    CanvasWatch(TraceDrawingCanvas* canvas, QQuickWindow* window) : canvas_(canvas) {
        QObject::connect(canvas, &TraceDrawingCanvas::contentChanged, &context_,
                         [this] { look("a change"); });
        QObject::connect(window, &QQuickWindow::afterAnimating, &context_, [this] {
            ++frames_;
            look("a frame");
        });
    }
    // From now on every look must find `strokes` strokes.
    void expect(int strokes) {
        expected_ = strokes;
        look("arming");
    }
    void disarm() { expected_ = -1; }
    int frames() const { return frames_; }
    // What went wrong, empty when every look found what was expected.
    const QString& faults() const { return faults_; }
    int looks() const { return looks_; }

private:
    void look(const char* when) {
        if (expected_ < 0) return;
        ++looks_;
        if (canvas_->strokeCount() != expected_ && faults_.size() < 400)
            faults_ += QStringLiteral("%1 strokes at %2 (look %3), %4 expected; ")
                           .arg(canvas_->strokeCount())
                           .arg(QString::fromLatin1(when))
                           .arg(looks_)
                           .arg(expected_);
    }

    QObject context_;
    TraceDrawingCanvas* canvas_;
    int expected_ = -1;
    int frames_ = 0;
    int looks_ = 0;
    QString faults_;
};

}  // namespace

class ViewerToolsTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    CountingSource source_;
    std::unique_ptr<nevo::WaveformWindowCache> cache_;
    std::shared_ptr<nevo::SynchronousExecutor> executor_ = std::make_shared<nevo::SynchronousExecutor>();
    nevo::testing::StepClock clock_;

    nevo::Recording stored() const { return storedRecording(recordingId()); }

    // A viewer of the recording with a trace area of 1104 x 400 points: a plot 1000 points wide
    // over the window 0 ... 10 s, 100 points per second.
    std::unique_ptr<ViewerModel> viewer() {
        auto model = std::make_unique<ViewerModel>(executor_, *cache_, clock_);
        model->setApplication(viewerApp());
        model->setWorkspace(workspace_.get());
        model->setTabKey(nevo::testing::recordingTabKey(recordingId()));
        model->setTraceAreaSize(QSizeF(1104, 400));
        model->setRowsPerScreen(-1);
        model->appear();
        return model;
    }

    static ViewerToolsModel* tools(ViewerModel& viewer) { return viewer.tools(); }

    std::shared_ptr<GatedLibrary> gate_;

    // The app opened again with its library file behind a gate, and a viewer page of the
    // recording in drawing mode, its opening written; the gate is open.
    std::unique_ptr<nevo::testing::ViewerPageHost> openGatedPage() {
        gate_ = std::make_shared<GatedLibrary>(documents());
        openApp([&](nevo::app::AppModelServices& services) { services.library = gate_; });
        auto h = nevo::testing::ViewerPageHost::open(
            app_.get(), workspace_.get(), nevo::testing::recordingTabKey(recordingId()), {1280, 730});
        if (!h || !h->settle(3)) return nullptr;
        h->model->tools()->toggleDrawingMode();
        landWrites();
        // The drawing strip has moved the traces down once the window has shown it.
        int frames = 0;
        QObject counting;
        QObject::connect(&h->view, &QQuickWindow::afterAnimating, &counting, [&] { ++frames; });
        waitFor([&] {
            h->view.update();
            return frames >= 3;
        });
        return h;
    }

    // A point of the page over the second row's plot, `x` points right of its left edge.
    static QPoint onSecondRow(const nevo::testing::ViewerPageHost& h, int x) {
        const QPointF origin = h.rows->mapToScene(QPointF(0, 0));
        const QVariantMap row = nevo::testing::listRows(h.model->rowsModel()).at(1).toMap();
        return QPoint(static_cast<int>(origin.x()) + x,
                      static_cast<int>(origin.y() + row.value("top").toDouble() +
                                       row.value("height").toDouble() * 0.8));
    }

    // A drag along the second row from `x` for 200 points, the pointer still down at its end.
    static void dragOnSecondRow(nevo::testing::ViewerPageHost& h, int x) {
        const QPoint from = onSecondRow(h, x);
        QTest::mousePress(&h.view, Qt::LeftButton, {}, from);
        for (int dx = 10; dx <= 200; dx += 10) QTest::mouseMove(&h.view, from + QPoint(dx, 0));
    }
    static void releaseOnSecondRow(nevo::testing::ViewerPageHost& h, int x) {
        QTest::mouseRelease(&h.view, Qt::LeftButton, {}, onSecondRow(h, x + 200));
    }

    // Whether the window shows ink of the pen's red where a stroke begun at `x` runs.
    static bool inkAt(nevo::testing::ViewerPageHost& h, int x) {
        const QImage grab = h.view.grabWindow();
        const QPoint at = onSecondRow(h, x + 100);
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor ink = grab.pixelColor(at + QPoint(0, dy));
            if (ink.red() > 180 && ink.green() < 140 && ink.blue() < 140) return true;
        }
        return false;
    }

    // Lets the window show a few more frames (the test waits on their count).
    static void moreFrames(nevo::testing::ViewerPageHost& h, const CanvasWatch& watch) {
        const int until = watch.frames() + 3;
        waitFor([&] {
            h.view.update();
            return watch.frames() >= until;
        });
    }

    std::size_t strokesOnDisk() const {
        const auto list = nevo::store::RecordingLibrary(documents()).load();
        return list.empty() || !list[0].drawings ? 0 : list[0].drawings->size();
    }

    static void stroke(ViewerToolsModel& tools, std::vector<QPointF> points) {
        for (std::size_t i = 0; i < points.size(); ++i)
            tools.drawingEvent(i == 0 ? QStringLiteral("began") : QStringLiteral("moved"), points[i].x(),
                               points[i].y());
        tools.drawingEvent(QStringLiteral("ended"), points.back().x(), points.back().y());
    }

private slots:

    // Three 256 Hz channels over 60 s (the window cache's fake source gives the samples).
    void init() {
        const std::filesystem::path root = makeDocuments();
        QVERIFY(docs_->isValid());
        const nevo::Recording r = writeRecording(nevo::testing::sineChannels(3), recordingId(), "Drawn",
                                                 "QVR-00000001", 60, 1'735'689'600);
        nevo::store::RecordingLibrary(root).save({r});
        cache_ = std::make_unique<nevo::WaveformWindowCache>(source_.source());
        openApp();
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }

    void cleanup() {
        if (gate_) gate_->release();  // a write held at the gate would hold the model's close
        closeApp();
        gate_.reset();
        cache_.reset();
    }

    // A stroke drawn over the second row is saved with the recording, stays on its piece of
    // signal when the window pages, comes back after a relaunch, and undo takes it away again.
    void strokesAreSavedWithTheRecordingAndFollowTheWindow() {
        auto v = viewer();
        QCOMPARE(v->rowCount(), 3);
        ViewerToolsModel* t = tools(*v);
        TraceDrawingCanvas canvas;
        t->setCanvas(&canvas);
        stroke(*t, {{404, 150}, {504, 160}});  // drawing mode is off: nothing
        QCOMPARE(t->storedStrokeCount(), 0);
        t->setShowsDrawings(false);
        t->setDrawingOn(true);
        QVERIFY(t->showsDrawings());  // drawing mode shows what is drawn
        t->setTool(QStringLiteral("highlighter"));
        t->setWidth(QStringLiteral("Thick"));
        t->chooseColor(QStringLiteral("green"));
        const double rowHeight = v->rowHeight();
        stroke(*t, {{404, rowHeight * 1.5}, {404.2, rowHeight * 1.5}, {504, rowHeight * 1.5 + 10}});
        landWrites();
        QCOMPARE(t->storedStrokeCount(), 1);
        QVERIFY(t->canUndo());
        QVERIFY(t->hasWindowDrawings());
        QCOMPARE(canvas.strokeCount(), 1);
        const auto strokes = stored().drawings.value();
        QCOMPARE(strokes.size(), std::size_t(1));
        QCOMPARE(strokes[0].anchorTraceID, std::string("channel-1"));
        QCOMPARE(strokes[0].tool, nevo::TraceDrawingStroke::Tool::highlighter);
        QCOMPARE(strokes[0].color, std::string("green"));
        QCOMPARE(strokes[0].width, 4.5);
        QCOMPARE(strokes[0].points.size(), std::size_t(2));  // the move of 0.2 points was dropped
        QCOMPARE(strokes[0].points[0].t, 3.0);
        QCOMPARE(strokes[0].points[0].y, 0.5);

        v->paging()->setWindowStart(10);  // the stroke at 3 ... 4 s leaves the window
        QCOMPARE(canvas.strokeCount(), 0);
        QVERIFY(!t->hasWindowDrawings());
        v->paging()->setWindowStart(2);
        QCOMPARE(canvas.strokeCount(), 1);
        QCOMPARE(t->drawingGroups().size(), 1);

        // A relaunch reads the stroke back; undo belongs to the screen that drew.
        v.reset();
        openApp();
        QCOMPARE(stored().drawings.value().size(), std::size_t(1));
        auto v2 = viewer();
        ViewerToolsModel* t2 = tools(*v2);
        QVERIFY(!t2->canUndo());
        t2->setDrawingOn(true);
        t2->clearWindowDrawings();
        QVERIFY(!stored().drawings);  // the last stroke gone: no list at all
        t2->undoDrawing();
        QCOMPARE(stored().drawings.value().size(), std::size_t(1));
    }

    // One recording open twice (a comparison of a recording with itself): each screen's undo
    // takes back only its own strokes.
    void undoTakesBackOnlyItsOwnScreensStroke() {
        auto left = viewer();
        auto right = viewer();
        ViewerToolsModel* l = tools(*left);
        ViewerToolsModel* r = tools(*right);
        l->setDrawingOn(true);
        r->setDrawingOn(true);
        stroke(*l, {{200, 20}, {300, 20}});
        stroke(*r, {{600, 20}, {700, 20}});
        landWrites();
        QCOMPARE(l->storedStrokeCount(), 2);
        l->undoDrawing();
        const auto left1 = stored().drawings.value();
        QCOMPARE(left1.size(), std::size_t(1));
        QCOMPARE(left1[0].points[0].t, 5.0 - 0.04);  // the right screen's stroke at 600 points
        QVERIFY(!l->canUndo());
        QVERIFY(r->canUndo());
    }

    // The caliper over channel 0 of the fake source: a quarter second between the cursors reads
    // 250.0 ms and 4.00 Hz; its range goes to the screen in time order; closing keeps the places.
    void caliperReadoutRangeAndClose() {
        settings_->setValue(nevo::viewerSettingsKeys::caliperVisible, true);
        settings_->setValue(nevo::viewerSettingsKeys::caliperNormalizedA, 0.275);
        settings_->setValue(nevo::viewerSettingsKeys::caliperNormalizedB, 0.25);
        auto v = viewer();
        ViewerToolsModel* t = tools(*v);
        QVERIFY(t->caliperVisible());
        QVERIFY(t->caliperShown());
        QVariantMap readout = t->caliper();
        QCOMPARE(readout.value("channelLabel").toString(), QStringLiteral("E0"));
        const QVariantList cells = readout.value("cells").toList();
        QCOMPARE(cells.size(), 4);
        QCOMPARE(cells[0].toMap().value("value").toString(), QStringLiteral("250.0 ms"));
        QCOMPARE(cells[1].toMap().value("value").toString(), QStringLiteral("4.00 Hz"));
        QVERIFY(readout.value("showsRangeMenu").toBool());
        QCOMPARE(readout.value("valueA").toString(), QStringLiteral("2.750 seconds"));

        QSignalSpy spy(t, &ViewerToolsModel::rangeActionRequested);
        t->caliperRangeAction(0);
        t->caliperRangeAction(2);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy[0][0].toString(), QStringLiteral("annotate"));
        QCOMPARE(spy[0][2].toDouble(), 2.5);
        QCOMPARE(spy[0][3].toDouble(), 0.25);
        QCOMPARE(spy[1][0].toString(), QStringLiteral("analyse"));
        QCOMPARE(spy[1][1].toString(), QStringLiteral("Time-Domain Signal Metrics"));

        // Another channel, then a drag past the right edge and the end of the drag.
        t->chooseCaliperChannel(QStringLiteral("channel-2"));
        QCOMPARE(t->caliper().value("channelLabel").toString(), QStringLiteral("E2"));
        t->caliperDrag(true, 1500);
        QVERIFY(t->caliperInteracting());
        QCOMPARE(t->caliperA(), 1.0);
        t->caliperDragEnded();
        QVERIFY(!t->caliperInteracting());

        t->closeCaliper();
        QVERIFY(!t->caliperVisible());
        QVERIFY(!t->caliperShown());
        QCOMPARE(settings_->doubleValue(nevo::viewerSettingsKeys::caliperNormalizedA).value(), 1.0);
        QCOMPARE(settings_->doubleValue(nevo::viewerSettingsKeys::caliperNormalizedB).value(), 0.25);
        QCOMPARE(settings_->boolValue(nevo::viewerSettingsKeys::caliperVisible).value(), false);
    }

    // The ruler over a 10-s window 1000 points wide: 1 s is 100 points. A drag past the corner
    // stores (1, 1); the interaction flag drops on the next turn of the event loop.
    void rulerGeometryAndDrag() {
        auto v = viewer();
        ViewerToolsModel* t = tools(*v);
        QVERIFY(t->rulerShown());  // on until turned off, over microvolt rows
        QVariantMap ruler = t->ruler();
        QCOMPARE(ruler.value("timeLength").toDouble(), 100.0);
        QCOMPARE(ruler.value("timeLabel").toString(), QStringLiteral("1 s"));
        QCOMPARE(ruler.value("halfTimeLabel").toString(), QStringLiteral("500 ms"));
        QCOMPARE(ruler.value("x").toDouble(), 0.0);
        t->rulerDragChanged(0, 0);
        t->rulerDragChanged(5000, 5000);
        QVERIFY(t->rulerInteracting());
        t->rulerDragEnded();
        QVERIFY(t->rulerInteracting());
        QVERIFY(waitFor([&] { return !t->rulerInteracting(); }));
        ruler = t->ruler();
        QCOMPARE(ruler.value("x").toDouble(), 1000 - ruler.value("boxWidth").toDouble());
        QCOMPARE(settings_->doubleValue(nevo::viewerSettingsKeys::referenceRulerNormalizedX).value(), 1.0);
        v->display()->setAmplitudeAutoFit(true);
        QVERIFY(!t->rulerShown());
    }

    // The layer on screen: a mouse drag in drawing mode draws a red stroke that the canvas paints
    // over the plot (never over the labels); the strip's swatch turns the eraser back into the
    // pen. Screenshots of the drawing, the ruler and the caliper.
    void theLayerDrawsWithTheMouse() {
        settings_->setValue(nevo::viewerSettingsKeys::caliperVisible, true);
        settings_->setValue(nevo::viewerSettingsKeys::caliperNormalizedA, 0.55);
        settings_->setValue(nevo::viewerSettingsKeys::caliperNormalizedB, 0.7);
        auto v = viewer();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Nevoscan.Viewer
            Rectangle {
                property alias toolsOverlay: toolsLayer
                property alias rows: traceRows
                color: "white"
                width: 1104; height: 438
                ViewerDrawingBar { width: parent.width; tools: toolsLayer.tools }
                WaveformRowsItem { id: traceRows; x: 104; y: 38; width: 1000; height: 400 }
                ViewerToolsLayer { id: toolsLayer; y: 38; width: 1104; height: 400 }
            })",
                          QUrl(QStringLiteral("qrc:/test/ViewerToolsHost.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickView view(&engine, nullptr);
        std::unique_ptr<QObject> root(component.createWithInitialProperties({}));
        QVERIFY(root);
        auto* host = qobject_cast<QQuickItem*>(root.get());
        auto* layer = host->property("toolsOverlay").value<QQuickItem*>();
        layer->setProperty("viewer", QVariant::fromValue(v.get()));
        v->setRowsItem(host->property("rows").value<WaveformRowsItem*>());
        auto* t = layer->property("tools").value<ViewerToolsModel*>();
        QVERIFY(t);
        t->setDrawingOn(true);
        host->setParentItem(view.contentItem());
        view.resize(1104, 438);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const int y = 38 + static_cast<int>(v->rowHeight() * 0.5);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(320, y + 2));
        for (int x = 330; x <= 600; x += 10) QTest::mouseMove(&view, QPoint(x, y + (x - 300) / 10));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(600, y + 30));
        landWrites();
        QCOMPARE(t->storedStrokeCount(), 1);
        const auto s = stored().drawings.value().front();
        QCOMPARE(s.anchorTraceID, std::string("channel-0"));
        QVERIFY(s.points.size() > 20);
        QTest::qWait(50);
        const QImage grab = view.grabWindow();
        const QColor ink = grab.pixelColor(450, y + 15);
        QVERIFY2(ink.red() > 180 && ink.green() < 140, qPrintable(ink.name()));

        // A stroke begun on the row labels draws nothing.
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, y));
        QTest::mouseMove(&view, QPoint(300, y + 40));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(300, y + 40));
        QCOMPARE(t->storedStrokeCount(), 1);

        t->setTool(QStringLiteral("eraser"));
        auto* blue = findItem(host, QStringLiteral("ViewerDrawingColor-blue"));
        QVERIFY(blue);
        QTest::mouseClick(&view, Qt::LeftButton, {}, blue->mapToScene(QPointF(11, 11)).toPoint());
        QCOMPARE(t->tool(), QStringLiteral("pen"));
        QCOMPARE(t->color(), QStringLiteral("blue"));
        auto* clear = findItem(host, QStringLiteral("ViewerDrawingClearWindow"));
        QVERIFY(clear && clear->isEnabled());
        QVERIFY(findItem(host, QStringLiteral("ViewerDrawingUndo"))->isEnabled());
        QVERIFY(findItem(host, QStringLiteral("CaliperReadout"))->isVisible());
        QVERIFY(findItem(host, QStringLiteral("WaveformReferenceRuler")));

        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            for (const char* appearance : {"light", "dark"}) {
                KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(appearance));
                QTest::qWait(50);
                view.grabWindow().save(dir + "/viewer-tools-" + appearance + ".png");
            }
            KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        }
    }

    // A stroke or an erase whose grab is taken away before the release saves nothing; the same
    // gestures let go normally draw and erase.
    void aStrokeOrEraseWhoseGrabIsTakenAwaySavesNothing() {
        auto v = viewer();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Nevoscan.Viewer
            Rectangle {
                property alias toolsOverlay: toolsLayer
                property alias rows: traceRows
                width: 1104; height: 400
                WaveformRowsItem { id: traceRows; x: 104; width: 1000; height: 400 }
                ViewerToolsLayer { id: toolsLayer; width: 1104; height: 400 }
            })",
                          QUrl(QStringLiteral("qrc:/test/ViewerToolsCancelHost.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QQuickView view(&engine, nullptr);
        std::unique_ptr<QObject> root(component.createWithInitialProperties({}));
        QVERIFY(root);
        auto* host = qobject_cast<QQuickItem*>(root.get());
        auto* layer = host->property("toolsOverlay").value<QQuickItem*>();
        layer->setProperty("viewer", QVariant::fromValue(v.get()));
        v->setRowsItem(host->property("rows").value<WaveformRowsItem*>());
        auto* t = layer->property("tools").value<ViewerToolsModel*>();
        QVERIFY(t);
        t->setDrawingOn(true);
        host->setParentItem(view.contentItem());
        nevo::testing::GrabThief thief(host);
        view.resize(1104, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const int y = static_cast<int>(v->rowHeight() * 0.5);
        // A drag from x 320 to 600 along the first row; the grab is taken away before the release
        // when `stolen`.
        const auto drag = [&](bool stolen) {
            QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(320, y));
            for (int x = 330; x <= 600; x += 10) {
                if (stolen && x == 560) thief.arm();
                QTest::mouseMove(&view, QPoint(x, y + (x - 300) / 20));
            }
            QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(600, y + 15));
            QCoreApplication::processEvents();
            landWrites();
        };
        struct Case {
            const char* tool;
            bool stolen;
            int strokesAfter;
        };
        for (const Case c : {Case{"pen", true, 0}, Case{"pen", false, 1}, Case{"eraser", true, 1},
                             Case{"eraser", false, 0}}) {
            t->setTool(QString::fromLatin1(c.tool));
            drag(c.stolen);
            QVERIFY2(t->storedStrokeCount() == c.strokesAfter,
                     qPrintable(QStringLiteral("%1 %2: %3 strokes")
                                    .arg(QString::fromLatin1(c.tool), c.stolen ? "stolen" : "let go")
                                    .arg(t->storedStrokeCount())));
        }
        QVERIFY(thief.stole());

        // A finger (with "Draw with Finger" on): let go it draws; a touch the system cancels
        // draws nothing.
        t->setTool(QStringLiteral("pen"));
        t->setDrawWithFinger(true);
        QPointingDevice* finger = QTest::createTouchDevice();
        const auto touchStroke = [&](bool cancelled) {
            QTest::touchEvent(&view, finger).press(0, QPoint(320, y));
            for (int x = 330; x <= 600; x += 10) QTest::touchEvent(&view, finger).move(0, QPoint(x, y + 4));
            if (cancelled) {
                QTouchEvent cancel(QEvent::TouchCancel, finger);
                QCoreApplication::sendEvent(&view, &cancel);
            } else {
                QTest::touchEvent(&view, finger).release(0, QPoint(600, y + 4));
            }
            QCoreApplication::processEvents();
            landWrites();
        };
        touchStroke(false);
        QCOMPARE(t->storedStrokeCount(), 1);
        touchStroke(true);
        QCOMPARE(t->storedStrokeCount(), 1);
    }

    // The viewer page: drawing mode shows the strip and lets a drag over the traces draw instead
    // of paging; annotating ends it, and so does Escape.
    void theViewerPageDrawsInDrawingMode() {
        auto h = nevo::testing::ViewerPageHost::open(
            app_.get(), workspace_.get(), nevo::testing::recordingTabKey(recordingId()), {1280, 730});
        QVERIFY(h && h->settle(3));
        QQuickView& view = h->view;
        QQuickItem* page = h->page;
        ViewerModel* model = h->model;
        WaveformRowsItem* rows = h->rows;
        auto* bar = findItem(page, QStringLiteral("ViewerDrawingBar"));
        QVERIFY(bar);
        QVERIFY(!bar->isVisible());

        model->tools()->toggleDrawingMode();
        QVERIFY(bar->isVisible());
        QTest::qWait(50);
        const QPointF origin = rows->mapToScene(QPointF(0, 0));
        const QVariantMap row = nevo::testing::listRows(model->rowsModel()).at(1).toMap();
        const int y =
            static_cast<int>(origin.y() + row.value("top").toDouble() + row.value("height").toDouble() / 2);
        const int x0 = static_cast<int>(origin.x() + 300);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(x0, y));
        for (int dx = 10; dx <= 300; dx += 10) QTest::mouseMove(&view, QPoint(x0 + dx, y + dx / 20));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(x0 + 300, y + 15));
        QCOMPARE(model->paging()->windowStart(), 0.0);  // the drag drew instead of paging
        QVERIFY(stored().drawings.has_value());
        QCOMPARE(stored().drawings->front().anchorTraceID, std::string("channel-1"));

        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QTest::qWait(50);
            view.grabWindow().save(dir + "/viewer-page-drawing-light.png");
        }

        model->annotations()->setAnnotating(true);
        QVERIFY(!model->tools()->drawingOn());
        QVERIFY(!bar->isVisible());
        model->annotations()->setAnnotating(false);
        model->tools()->toggleDrawingMode();
        QVERIFY(!model->annotations()->isAnnotating());
        const int token = model->keyboardRequestToken();
        model->handleEscape();
        QVERIFY(!model->tools()->drawingOn());
        QVERIFY(model->keyboardRequestToken() > token);
        QVERIFY(stored().drawings.has_value());  // leaving drawing mode deletes nothing
    }

    // While a drawing change is being written the canvas shows the drawings as the user left
    // them, at every change of the layer and every frame, from the pointer's release (or the
    // click) until the write is published, and the published recording then takes over with the
    // same strokes: a finished stroke, an erase, an undo, "Clear This Window", and an undo right
    // after a stroke, which takes that stroke back on disk too.
    void aDrawingChangeStaysOnTheCanvasWhileItIsWritten() {
        auto h = openGatedPage();
        QVERIFY(h);
        auto* canvas =
            qobject_cast<TraceDrawingCanvas*>(findItem(h->page, QStringLiteral("TraceDrawingLayer")));
        QVERIFY(canvas);
        CanvasWatch watch(canvas, &h->view);
        const auto click = [&](const char* name) {
            auto* button = findItem(h->page, QString::fromLatin1(name));
            QVERIFY2(button && button->isEnabled(), name);
            QTest::mouseClick(
                &h->view, Qt::LeftButton, {},
                button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        };
        struct Step {
            const char* name;
            std::function<void()> act;  // with the gate held; a drag is let go after it
            int shown;                  // strokes on the canvas from the release or click on
            bool releases = false;      // the step ends with the pointer's release
        };
        const std::vector<Step> steps = {
            {"a stroke", [&] { dragOnSecondRow(*h, 300); }, 1, true},
            {"an erase",
             [&] {
                 click("ViewerDrawingTool-eraser");
                 dragOnSecondRow(*h, 300);
             },
             0, true},
            {"undo of the erase", [&] { click("ViewerDrawingUndo"); }, 1},
            {"Clear This Window", [&] { click("ViewerDrawingClearWindow"); }, 0},
            {"undo right after a stroke",
             [&] {
                 click("ViewerDrawingTool-pen");
                 dragOnSecondRow(*h, 300);
                 releaseOnSecondRow(*h, 300);
                 QCOMPARE(canvas->strokeCount(), 1);
                 click("ViewerDrawingUndo");
             },
             0},
        };
        for (const Step& step : steps) {
            gate_->hold();
            step.act();
            watch.expect(step.shown);
            if (step.releases) releaseOnSecondRow(*h, 300);
            moreFrames(*h, watch);
            QVERIFY2(watch.faults().isEmpty(),
                     qPrintable(QString::fromLatin1(step.name) + ": " + watch.faults()));
            QVERIFY2(inkAt(*h, 300) == (step.shown > 0), step.name);
            QVERIFY2(app_->model().libraryWritesPending(), step.name);  // still being written
            gate_->release();
            landWrites();
            moreFrames(*h, watch);
            watch.disarm();
            QVERIFY2(watch.faults().isEmpty(),
                     qPrintable(QString::fromLatin1(step.name) + ": " + watch.faults()));
            QCOMPARE(canvas->strokeCount(), step.shown);
            QCOMPARE(strokesOnDisk(), std::size_t(step.shown));
            QCOMPARE(h->model->tools()->storedStrokeCount(), step.shown);
        }
        QVERIFY(!app_->model().activeError());
    }

    // A write that fails takes the stroke off the canvas at its conclusion, with the message, and
    // the screen shows what the file holds (no stroke, nothing to undo).
    void aFailedDrawingWriteShowsTheFileAgainWithTheError() {
        auto h = openGatedPage();
        QVERIFY(h);
        auto* canvas =
            qobject_cast<TraceDrawingCanvas*>(findItem(h->page, QStringLiteral("TraceDrawingLayer")));
        QVERIFY(canvas);
        CanvasWatch watch(canvas, &h->view);
        gate_->hold();
        dragOnSecondRow(*h, 300);
        watch.expect(1);
        releaseOnSecondRow(*h, 300);
        moreFrames(*h, watch);
        watch.disarm();
        QVERIFY2(watch.faults().isEmpty(), qPrintable(watch.faults()));
        QVERIFY(inkAt(*h, 300));
        gate_->release(true);
        landWrites();
        QCOMPARE(canvas->strokeCount(), 0);
        QVERIFY(!inkAt(*h, 300));
        QCOMPARE(strokesOnDisk(), std::size_t(0));
        QVERIFY(!h->model->tools()->canUndo());
        QVERIFY(!findItem(h->page, QStringLiteral("ViewerDrawingUndo"))->isEnabled());
        const auto error = app_->model().activeError();
        QVERIFY(error);
        QVERIFY2(error->rfind("Recording was not saved. Retry after freeing storage or restoring access: ",
                              0) == 0,
                 error->c_str());
        QVERIFY(h->model->app().appModalState().hasActiveError);
    }

    // Filter changes made faster than they are written: each list published on the way holds an
    // earlier change of the screen's own, and none of them takes the screen back from the newest.
    void quickFilterChangesAreNotTakenBackByTheirOwnWrites() {
        auto h = openGatedPage();
        QVERIFY(h);
        ViewerDisplayModel* display = h->model->display();
        const nevo::FilterSettings first = nevo::FilterSettings::opening(1.0);
        const nevo::FilterSettings last = nevo::FilterSettings::opening(2.0);
        std::vector<nevo::FilterSettings> shown;
        QObject watch;
        QObject::connect(display, &ViewerDisplayModel::displayChanged, &watch,
                         [&] { shown.push_back(display->filterSettings()); });
        gate_->hold();
        display->setFilterSettings(first);
        display->setFilterSettings(last);
        QVERIFY(app_->model().libraryWritesPending());
        shown.clear();
        gate_->release();
        landWrites();
        QCOMPARE(display->filterSettings(), last);
        for (const nevo::FilterSettings& s : shown) QVERIFY(s == last);
        QCOMPARE(storedRecording(recordingId()).viewerFilter, std::optional(last));
        // A change made elsewhere still reaches the screen once it is written.
        QVERIFY(app_->model().setViewerFilter(first, recordingId()));
        landWrites();
        QCOMPARE(display->filterSettings(), first);
    }

    // Three strokes drawn before the first write lands all stay on the canvas and all reach the
    // file.
    void quickStrokesAllStayShownAndAllReachTheFile() {
        auto h = openGatedPage();
        QVERIFY(h);
        auto* canvas =
            qobject_cast<TraceDrawingCanvas*>(findItem(h->page, QStringLiteral("TraceDrawingLayer")));
        QVERIFY(canvas);
        CanvasWatch watch(canvas, &h->view);
        gate_->hold();
        const int starts[] = {100, 350, 600};
        for (int i = 0; i < 3; ++i) {
            watch.disarm();  // the next press adds its live stroke
            dragOnSecondRow(*h, starts[i]);
            watch.expect(i + 1);
            releaseOnSecondRow(*h, starts[i]);
            moreFrames(*h, watch);
            QVERIFY2(watch.faults().isEmpty(), qPrintable(watch.faults()));
        }
        for (const int x : starts) QVERIFY2(inkAt(*h, x), qPrintable(QString::number(x)));
        QCOMPARE(h->model->tools()->storedStrokeCount(), 0);  // none written yet
        gate_->release();
        landWrites();
        moreFrames(*h, watch);
        watch.disarm();
        QVERIFY2(watch.faults().isEmpty(), qPrintable(watch.faults()));
        QCOMPARE(strokesOnDisk(), std::size_t(3));
        QCOMPARE(canvas->strokeCount(), 3);
        for (const int x : starts) QVERIFY2(inkAt(*h, x), qPrintable(QString::number(x)));
    }

    // Annotation labels on the page take four lanes in turn, the fifth back in the top lane, and
    // only the first eight of a window are labelled; annotation mode shows its banner.
    void annotationLabelsAndTheAnnotateBannerOnThePage() {
        auto host = nevo::testing::ViewerPageHost::open(
            app_.get(), workspace_.get(), nevo::testing::recordingTabKey(recordingId()), {1280, 700});
        QVERIFY(host && host->settle(3));
        QQuickItem* page = host->page;
        QQuickView& view = host->view;
        auto* actions = page->property("annotationActions").value<AnnotationActionsModel*>();
        QVERIFY(actions);
        for (int i = 0; i < 9; ++i) {
            nevo::AnnotationEditorRequest r;
            r.onset = 0.5 + 0.2 * i;  // close together: every label would overlap its neighbour
            r.text = "Spike " + std::to_string(i);
            r.maxTime = 60;
            QVERIFY(actions->save(r));
        }
        auto* layer = findItem(page, QStringLiteral("AnnotationOverlayLayer"));
        QVERIFY(layer);
        QVERIFY(waitFor([&] { return layer->isVisible(); }));
        const auto notes = stored().localNotes;
        QCOMPARE(notes.size(), std::size_t(9));
        const double tops[] = {8, 32, 56, 80, 8, 32, 56, 80};
        for (int i = 0; i < 9; ++i) {
            auto* label =
                findItem(layer, QStringLiteral("AnnotationOverlay-") +
                                    QString::fromStdString(notes[static_cast<std::size_t>(i)].id.text()));
            QVERIFY2(label, qPrintable(QString::number(i)));
            if (i < 8) {
                QVERIFY(label->isVisible());
                QCOMPARE(label->y(), tops[i]);
            } else {
                QVERIFY(!label->isVisible());
            }
        }
        // The bands and onset lines are the rows item's to paint: it holds every mark of the
        // window, labelled or not, where the marks model has it, in the kind's colour.
        auto* rowsItem = qobject_cast<WaveformRowsItem*>(findItem(page, QStringLiteral("WaveformRows")));
        auto* marks = qobject_cast<ViewerAnnotationMarksModel*>(host->model->annotations()->marks());
        QVERIFY(rowsItem && marks);
        const auto paintedAsListed = [&] {
            const auto& painted = rowsItem->annotationMarks();
            if (static_cast<int>(painted.size()) != marks->rowCount()) return false;
            for (int i = 0; i < marks->rowCount(); ++i) {
                const QModelIndex row = marks->index(i);
                if (painted[static_cast<std::size_t>(i)].lineX !=
                        marks->data(row, ViewerAnnotationMarksModel::LineXRole).toDouble() ||
                    painted[static_cast<std::size_t>(i)].color !=
                        marks->data(row, ViewerAnnotationMarksModel::KindColorRole).value<QColor>() ||
                    painted[static_cast<std::size_t>(i)].bandX.has_value())
                    return false;
            }
            return true;
        };
        QCOMPARE(rowsItem->annotationMarks().size(), std::size_t(9));
        QVERIFY(paintedAsListed());
        QCOMPARE(rowsItem->annotationMarks().front().color, QColor(255, 149, 0));  // a note
        // A page step keeps the label items and moves the marks through them: the first label now
        // shows the first annotation left in the window.
        const auto labelName = [&](std::size_t i) {
            return QStringLiteral("AnnotationOverlay-") + QString::fromStdString(notes[i].id.text());
        };
        QPointer<QQuickItem> firstLabel = findItem(layer, labelName(0));
        QVERIFY(firstLabel);
        host->model->paging()->setWindowStart(1.0);
        QVERIFY(waitFor([&] {
            auto* moved = findItem(layer, labelName(3));
            return moved && moved->y() == tops[0];
        }));
        QTest::qWait(20);  // items replaced by the step are deleted by now
        QVERIFY(firstLabel);
        QCOMPARE(firstLabel->objectName(), labelName(3));
        for (std::size_t i = 0; i < 3; ++i) QVERIFY(!findItem(layer, labelName(i)));
        QCOMPARE(rowsItem->annotationMarks().size(), std::size_t(6));
        QVERIFY(paintedAsListed());
        host->model->paging()->setWindowStart(0);

        // Annotation mode shows its banner over the plot; its "Done" ends the mode.
        ViewerModel* model = host->model;
        auto* hint = findItem(page, QStringLiteral("ViewerAnnotateHint"));
        QVERIFY(hint);
        QVERIFY(!hint->isVisible());
        model->annotations()->setAnnotating(true);
        QVERIFY(waitFor([&] { return hint->isVisible(); }));
        QCOMPARE(
            hint->property("text").toString(),
            QStringLiteral("Click the traces where an annotation goes. Drag sideways for one that lasts."));
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QVERIFY(waitFor([&] { return rowsItem->frameCurrent(); }));  // the marks are in the frame
            QTest::qWait(50);
            view.grabWindow().save(dir + "/viewer-page-annotation-lanes-light.png");
        }
        auto* done = findItem(hint, QStringLiteral("ViewerAnnotateDone"));
        QVERIFY(done);
        QTest::mouseClick(&view, Qt::LeftButton, {},
                          done->mapToScene(QPointF(done->width() / 2, done->height() / 2)).toPoint());
        QVERIFY(!model->annotations()->isAnnotating());
        QVERIFY(!hint->isVisible());
    }

    // The shared drawing settings belong to the tools: a display change on the viewer (scale,
    // polarity, row count) writes its own value only, never a stale copy of the others.
    void displayChangesKeepTheDrawingSettings() {
        auto v = viewer();
        ViewerToolsModel* t = tools(*v);
        QVERIFY(t->showsDrawings());
        t->setShowsDrawings(false);
        t->setDrawWithFinger(true);
        v->display()->setAmplitudeScale(QStringLiteral("50uV"));
        v->display()->setPolarity(QStringLiteral("positiveUp"));
        v->display()->setInspectorWide(true);
        v->chooseRowsPerScreen(2);
        QVERIFY(!t->showsDrawings());
        QVERIFY(t->drawWithFinger());
        QCOMPARE(settings_->boolValue(nevo::viewerSettingsKeys::showsDrawings).value(), false);
        QCOMPARE(settings_->stringValue(nevo::viewerSettingsKeys::amplitudeScale).value(),
                 std::string("50uV"));
        // A second screen opened before the change keeps its copy but writes nothing over it.
        auto other = viewer();
        t->setShowsDrawings(true);
        other->display()->setAutoPageSeconds(0.5);
        QCOMPARE(settings_->boolValue(nevo::viewerSettingsKeys::showsDrawings).value(), true);
        QCOMPARE(settings_->stringValue(nevo::viewerSettingsKeys::polarity).value(),
                 std::string("positiveUp"));
    }

    // On the page the caliper's range menu opens its flows over A to B: Save Window and the
    // excluded windows with the range instead of the window, a segment export, an analysis on the
    // selected rows, and the annotation editor for a new note lasting the range.
    void caliperRangesOpenTheirFlowsOnThePage() {
        settings_->setValue(nevo::viewerSettingsKeys::caliperVisible, true);
        settings_->setValue(nevo::viewerSettingsKeys::caliperNormalizedA, 0.45);
        settings_->setValue(nevo::viewerSettingsKeys::caliperNormalizedB, 0.25);
        auto host = nevo::testing::ViewerPageHost::open(
            app_.get(), workspace_.get(), nevo::testing::recordingTabKey(recordingId()), {1280, 700});
        QVERIFY(host && host->settle(3));
        QQuickItem* page = host->page;
        ViewerModel* model = host->model;
        auto* t = page->findChild<ViewerToolsModel*>();
        QVERIFY(t);
        QVERIFY(waitFor([&] { return t->caliper().value("showsRangeMenu").toBool(); }));
        auto* sheets = page->findChild<ViewerSheetsModel*>();
        QVERIFY(sheets);
        // The items of the range menu in order: annotate, three analyses, segment, window, exclude.
        const auto range = [&](const QVariant& value) {
            const QVariantMap m = value.toMap();
            return std::pair{m.value("start").toDouble(), m.value("duration").toDouble()};
        };
        t->caliperRangeAction(5);
        QVERIFY(model->modalFlag(QStringLiteral("showSaveWindow")));
        const auto saved = range(sheets->rangeOverride());
        QCOMPARE(saved, (std::pair{2.5, 2.0}));  // B at 0.25 and A at 0.45 of the 10-s window
        model->setModalFlag(QStringLiteral("showSaveWindow"), false);
        QVERIFY(waitFor([&] { return !sheets->rangeOverride().isValid(); }));  // closing drops it

        t->caliperRangeAction(6);
        QVERIFY(model->modalFlag(QStringLiteral("showExcludedWindows")));
        QCOMPARE(range(sheets->rangeOverride()), saved);
        model->setModalFlag(QStringLiteral("showExcludedWindows"), false);

        t->caliperRangeAction(4);
        QVERIFY(model->modalFlag(QStringLiteral("hasSegmentExportRange")));
        QCOMPARE(range(sheets->segmentExportRange()), saved);
        model->setModalFlag(QStringLiteral("hasSegmentExportRange"), false);

        // In a workspace tab an analysis opens as a page tab over the range, on the selected rows.
        model->setSelectedTraceIds({QStringLiteral("channel-2")});
        const int tabs = workspace_->tabCount();
        t->caliperRangeAction(3);
        QCOMPARE(workspace_->tabCount(), tabs + 1);
        QCOMPARE(workspace_->selectedTabKind(), QStringLiteral("page"));
        const std::string key = workspace_->core().pageTabs().back().key;
        QVERIFY2(key.rfind("module|Spectrogram|", 0) == 0, key.c_str());
        QVERIFY2(key.find("|2.500|2.000|2|") != std::string::npos, key.c_str());
        QVERIFY(!model->modalFlag(QStringLiteral("hasSelectedAnalysisModule")));
        QVERIFY(sheets->analysisModule().isEmpty());
        QVERIFY(!sheets->rangeOverride().isValid());
        workspace_->selectTab(nevo::testing::recordingTabKey(recordingId()));

        auto* actions = page->property("annotationActions").value<AnnotationActionsModel*>();
        QVERIFY(actions);
        t->caliperRangeAction(0);
        QVERIFY(actions->editor()->isOpen());
        QVERIFY(actions->editor()->hasDuration());
        QVERIFY(std::abs(actions->editor()->duration() - saved.second) < 1e-9);
        QVERIFY(std::abs(actions->editor()->onset() - saved.first) < 0.051);  // the editor's 0.1-s grid
        QVERIFY(actions->editor()->annotationId().isNull());
        QVERIFY(waitFor([&] { return model->modalFlag(QStringLiteral("hasAnnotationEditor")); }));
    }
};

NEVOSCAN_QTEST_MAIN(ViewerToolsTest)
#include "tst_viewer_tools.moc"
