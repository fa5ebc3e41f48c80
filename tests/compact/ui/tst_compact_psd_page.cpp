// The compact power spectrum page at 390 x 844 over a real library and page core: the five views
// (figure cards, the ratio card, the topography card and its scale sheet), saving (the page reads
// "Up to date" at once), the export sheet's rows (swapped on the topography) and print enabling,
// the presets panel (built in and the user's own, long and right-to-left names), a cancelled
// compute that keeps the result marked "Settings changed", and the help button.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStyleHints>
#include <QRegularExpression>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "analysispages/AnalysisPageAppModelAdapter.h"
#include "analysispages/ui/AnalysisPageHostMaker.h"
#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/analysis/PhonePowerSpectrumPageModel.h"
#include "compact/ui/kit/PhonePaletteObject.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QtConversions.h"
#include "support/QtTestMain.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "workspace/WorkspaceLibraryAdapter.h"
#include "workspacepages/WorkspaceAssetsAppModelAdapter.h"
#include "workspacepages/WorkspacePagesAppModelAdapter.h"

namespace {

// The fixed id ties together the recording that show() stores, the route it opens and the excluded
// windows made further down. The parse result is dereferenced unchecked, so the literal must stay
// a valid UUID.
const nevo::Uuid kRecording = *nevo::Uuid::parse("20000000-0000-4000-8000-000000000001");

// sixChannels() reads entries 0 to 5 without a check, so this list, and whatever a test puts in
// its place, needs at least six labels.
const std::vector<std::string> kTenTwenty{"Fz", "Cz", "Pz", "Oz", "C3", "C4"};

// Six channels (by default on 10-20 sites), 30 s at 256 Hz: a 10 Hz rhythm strongest at the back
// over a slow wave.
nevo::testing::EdfTestFile sixChannels(const std::vector<std::string>& labels = kTenTwenty) {
    nevo::testing::EdfTestFile file;
    // 30 records of 256 samples give 7680 samples a channel, which matches the visible range of 0
    // to 30 s that show() puts in the route.
    file.records = 30;
    for (int c = 0; c < 6; ++c) {
        nevo::testing::EdfTestSignal s;
        s.label = labels[c];
        s.samplesPerRecord = 256;
        // c is captured by value because the function outlives this pass of the loop; a reference
        // would dangle once the signal is used.
        s.digital = [c](std::int64_t i) {
            const double t = static_cast<double>(i) / 256.0;
            // A small broadband floor (a fixed hash of the sample), as a recording has.
            const std::uint64_t h = (static_cast<std::uint64_t>(i) * 6364136223846793005ULL +
                                     static_cast<std::uint64_t>(c) * 1442695040888963407ULL) >>
                                    40;
            // h % 41 runs from 0 to 40, so the floor lies between -20 and 20. It depends on
            // nothing but the sample and the channel, so each run computes on the same data.
            const double floor = static_cast<double>(h % 41) - 20;
            // The slow wave is shifted by c radians, so the channels are not in step with each
            // other. For c = 5 the sum stays within 190 + 60 + 20 = 270 digital units, far inside
            // the 16-bit range of an EDF sample.
            return static_cast<std::int64_t>((40 + 30 * c) * std::sin(2 * M_PI * 10 * t) +
                                             60 * std::sin(2 * M_PI * 2 * t + c) + floor);
        };
        file.channels.push_back(s);
    }
    return file;
}

}  // namespace

// Each private slot is one test, apart from initTestCase(), cleanup() and the _data slot, which Qt
// Test calls by their names. Every test starts with show(), which builds the app if there is none
// and then a window with the page, and drives the page through model_ or real mouse events. What
// was stored is read back from app_->model() and not from the page. QObject has to stay the first
// base class, since moc requires it.
class CompactPsdPageTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    std::unique_ptr<CompactWindowModel> compact_;
    // Declared after compact_ so that it is destroyed first: the QML items in the view hold a
    // plain pointer to the window model.
    std::unique_ptr<QQuickView> view_;
    // These three are borrowed pointers that show() sets for the page it has just built. After a
    // second show() in the same test they point to the new page, so a copy taken before it must
    // not be used.
    QQuickItem* root_ = nullptr;
    QQuickItem* page_ = nullptr;
    PhonePowerSpectrumPageModel* model_ = nullptr;
    // The id under which compact_ keeps the route. It belongs to that one model, so show() asks
    // for a new one whenever it rebuilds compact_.
    QString routeId_;
    std::vector<std::string> labels_ = kTenTwenty;  // the recording's channels when it is made

    // Returns false as soon as a step fails, so callers wrap it in QVERIFY. With a runId the page
    // opens that stored run; without one it opens on a live result. Calling it again within a test
    // replaces the window but keeps the app and its store.
    bool show(QSize size = {390, 844}, const QString& runId = {}) {
        // The recording is written only while there is no app. Therefore labels_ must be set
        // before a test's first show(), and a second call still finds the runs saved after the
        // first.
        if (!app_) {
            const auto root = makeDocuments();
            nevo::Recording r = writeRecording(sixChannels(labels_), kRecording, "Resting EEG",
                                               "QVR-00000042", 30, 1'735'689'601);
            // The library is saved before openApp(), so that the recording is already there when
            // the app starts.
            nevo::store::RecordingLibrary(root).save({r});
            openApp();
        }
        // The view goes before the model its QML items point to; the other way round they would be
        // left with a dangling pointer while the view is torn down.
        view_.reset();
        compact_.reset();
        auto& model = app_->model();
        auto executor = std::make_shared<GuiThreadExecutor>();
        WorkspaceWindowContext context;
        // The library, page and asset adapters are all made over the same app model. That is why a
        // run saved through the page can be checked in app_->model(), and a preset saved there can
        // turn up in the page.
        context.library = std::make_shared<nevo::workspace::WorkspaceLibraryAdapter>(model);
        context.viewer = viewerApp();
        context.analysisPages = std::make_shared<AnalysisPageHostMaker>(AnalysisPageHostContext{
            std::make_shared<nevo::analysispages::AnalysisPageAppModelAdapter>(model), executor});
        context.workspacePages = std::make_shared<nevo::workspacepages::WorkspacePagesAppModelAdapter>(model);
        context.workspaceAssets =
            std::make_shared<nevo::workspacepages::WorkspaceAssetsAppModelAdapter>(model);
        // The same executor serves the window and the analysis page host made above.
        context.executor = executor;
        compact_ = std::make_unique<CompactWindowModel>(context);
        nevo::compact::PhoneAnalysisRoute route;
        route.context.recording = storedRecording(kRecording);
        route.context.visibleStart = 0;
        route.context.visibleDuration = 30;
        route.context.initialDataSourceID = "raw";
        // QML is handed only this id, so the route has to be kept before the page is created and
        // looks it up.
        routeId_ = compact_->keepRoute(route);

        view_ = std::make_unique<QQuickView>();
        QQmlComponent component(view_->engine());
        // The small frame stands in for the app's own window: it pushes the page on a StackView
        // and exposes the current item as "page". The push is immediate, so no transition runs and
        // the page is already there when creation returns.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Nevoscan.Compact
            Item {
                id: frame
                property var compact
                property string routeId
                property string runId
                property Item page: stack.currentItem
                StackView {
                    id: stack
                    anchors.fill: parent
                    Component.onCompleted: stack.push(psd, { compact: frame.compact, routeId: frame.routeId,
                                                             runId: frame.runId }, StackView.Immediate)
                }
                Component { id: psd; PhonePowerSpectrumPage {} }
            })",
                          QUrl(QStringLiteral("qrc:/test/CompactPsdPage.qml")));
        // The source is given inline, so its state is checked at once without waiting for a load.
        // A mistake in the QML or a module that cannot be found ends here, with the reason in the
        // log.
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return false;
        }
        // The values have to be initial properties: the frame's Component.onCompleted passes them
        // on to the page, and that runs before this call returns. Setting them afterwards would
        // push a page without model or route.
        root_ = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{"compact", QVariant::fromValue<QObject*>(compact_.get())},
                                                   {"routeId", routeId_},
                                                   {"runId", runId}}));
        if (!root_) return false;
        // The frame is not the view's own root object, so it must be put under the content item to
        // be drawn, to receive the mouse and to be found by shown().
        root_->setParentItem(view_->contentItem());
        // Nothing ties the frame to the window's size, so both are set. Resizing the view alone
        // would leave the page laid out as before.
        root_->setSize(size);
        view_->resize(size);
        view_->show();
        // Mouse events and grabs need a window that is really on the screen.
        if (!QTest::qWaitForWindowExposed(view_.get())) return false;
        page_ = root_->property("page").value<QQuickItem*>();
        model_ = page_ ? page_->property("model").value<PhonePowerSpectrumPageModel*>() : nullptr;
        // The page starts its first computation without being asked. Both conditions are needed:
        // not computing may also mean not started yet, and a result can be present while a newer
        // one is being computed. The wait ends after 20 s with false.
        return model_ &&
               QTest::qWaitFor([&] { return model_->hasResult() && !model_->isComputing(); }, 20000);
    }

    // False for a name that is not found, and for an item with a hidden ancestor. It says nothing
    // about position: an item scrolled out of sight still counts as shown, so the test of the
    // smallest window has its own inWindow.
    bool shown(const QString& name) const {
        QQuickItem* found = nevo::testing::findItem(view_->contentItem(), name);
        for (QQuickItem* i = found; i; i = i->parentItem())
            if (!i->isVisible()) return false;
        return found != nullptr;
    }
    // Does nothing unless the screenshot folder is set, so ordinary runs do not pay for the 800
    // ms, which let animations come to rest before the picture is taken.
    void grab(const QString& file) {
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) return;
        QDir().mkpath(shots);
        QTest::qWait(800);
        view_->grabWindow().save(shots + QLatin1Char('/') + file);
    }
    // Flattens the sections into one list in the order of the rows. Comparing it therefore checks
    // the order as well as the content, but not where one section ends and the next begins.
    QStringList exportIds() const {
        QStringList ids;
        for (const auto& section : model_->exportSections())
            for (const auto& row : section.toMap().value("rows").toList())
                ids.append(row.toMap().value("identifier").toString());
        return ids;
    }

    // In scene coordinates, as the mouse functions expect for this view. An item of 100 x 40 whose
    // corner is at (10, 20) gives (60, 40).
    QPoint centreOf(QQuickItem* item) const {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Waits a little longer than the double-click interval first, so that a click soon after
    // another one is not taken for the second half of a double click.
    void clickOn(QQuickItem* item) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, centreOf(item));
        QCoreApplication::processEvents();
    }
    // A slow drag that rests before it lets go: no flick.
    void drag(QPoint from, int dx) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
        QTest::mouseMove(view_.get(), from);
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, from);
        // Twelve steps carry the pointer past the distance at which a press becomes a drag; one
        // jump might not be followed. With dx = -120 each step is 10 px to the left. Multiplying
        // before dividing makes the last step end exactly at dx, whatever its value.
        for (int i = 1; i <= 12; ++i) QTest::mouseMove(view_.get(), from + QPoint(dx * i / 12, 0), 16);
        QTest::qWait(120);
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, from + QPoint(dx, 0), 16);
        QCoreApplication::processEvents();
    }
    // Reads the app's model and not the page's list, so a test can tell a preset that is really
    // gone from one the page merely stopped showing.
    QStringList storedPresetNames() const {
        QStringList names;
        for (const auto& p : app_->model().analysisParameterPresets())
            names << QString::fromStdString(p.name);
        return names;
    }

private slots:
    // Screenshots in the dark appearance with NEVOSCAN_SCREENSHOT_DARK set.
    void initTestCase() {
        // Being set is enough, even to an empty value. This runs once before the tests and nothing
        // here turns it back, so the whole run is dark.
        if (qEnvironmentVariableIsSet("NEVOSCAN_SCREENSHOT_DARK"))
            PhonePaletteObject::instance()->setForcedDark(true);
    }
    // Runs after each test, failed ones included. The view goes first, then the window model it
    // uses, then the app under both. labels_ is put back because one test changes it, and the next
    // show() would otherwise write its channels.
    void cleanup() {
        view_.reset();
        compact_.reset();
        closeApp();
        labels_ = kTenTwenty;
    }

    void theFiveViewsShowTheirFiguresAndTheTopography() {
        QVERIFY(show());
        QCOMPARE(model_->views().size(), 5);
        QCOMPARE(model_->resultState(), QStringLiteral("none"));
        QCOMPARE(model_->lineText(), QStringLiteral("Resting EEG | 6 channels | Original"));
        // The first view's chip starts at the row's margin, not partly under the left edge.
        QQuickItem* first = nevo::testing::findItem(view_->contentItem(),
                                                    QStringLiteral("AnalysisView-Full Spectrum Overview"));
        QVERIFY(first);
        QTRY_VERIFY2(first->mapToScene(QPointF(0, 0)).x() >= 15.5,
                     qPrintable(QString::number(first->mapToScene(QPointF(0, 0)).x())));
        // Both arrays are indexed by view, in the order of names below. The ratio view, v = 3, has
        // one figure, one table and its card; the topography, v = 4, has no figures because its
        // maps sit in a card of their own.
        const int figures[] = {2, 2, 2, 1, 0};
        const int tables[] = {3, 1, 1, 1, 1};
        const char* names[] = {"full", "breakdown", "peak", "ratio", "topography"};
        const bool dark = qEnvironmentVariableIsSet("NEVOSCAN_SCREENSHOT_DARK");
        for (int v = 0; v < 5; ++v) {
            model_->setViewSelection(v);
            // Lets the page's bindings follow the new view, since the checks below compare at once
            // and do not retry.
            QTest::qWait(50);
            QCOMPARE(model_->figurePage()->figures().size(), figures[v]);
            QCOMPARE(model_->tableCards().size(), tables[v]);
            // The model offers the ratio card in its own view only; elsewhere it is an invalid
            // QVariant.
            QCOMPARE(model_->ratioCard().isValid(), v == 3);
            QCOMPARE(shown(QStringLiteral("ScalpTopographyCard")), v == 4);
            grab(QStringLiteral("psd-%1%2.png").arg(names[v], dark ? "-dark" : ""));
        }
        // The topography: six placed channels, five heads, the table; Shared swaps the bars.
        QCOMPARE(model_->topographyState(), QStringLiteral("maps"));
        // The loop has left view 4 selected, and the checks on the card's items down to the shared
        // bar depend on that.
        QCOMPARE(model_->topographyCaption(),
                 QStringLiteral("Band power on the head | 6 channels | spherical spline"));
        QCOMPARE(model_->topographyMaps().size(), 5);
        QVERIFY(shown(QStringLiteral("ScalpTopographyHead-Alpha")));
        QVERIFY(model_->topographyTable().isValid());
        QVERIFY(!model_->sharedBar().isValid());
        // With the shared scale on, one bar serves all five heads and the heads lose their own,
        // which hasBar confirms below.
        model_->setSharedScale(true);
        QTRY_VERIFY(shown(QStringLiteral("ScalpTopographySharedBar")));
        QCOMPARE(model_->sharedBar().toMap().value("middle").toString(),
                 QStringLiteral("µV², one scale for all five"));
        // Switches from absolute power to a share of the total, so the text of the bar changes
        // from a unit to a proportion while the scale stays shared.
        model_->setPowerIndex(1);
        QVERIFY(
            model_->sharedBar().toMap().value("middle").toString().startsWith(QStringLiteral("Share of ")));
        QVERIFY(model_->topographyMaps()[2].toMap().value("hasBar") == false);
        grab(QStringLiteral("psd-topography-shared%1.png").arg(dark ? "-dark" : ""));
        // The Tables and Parameters pages.
        model_->setViewSelection(0);
        // Page 1 is Tables and page 2 is Parameters. The QTRY checks give QML time to bring the
        // chosen page up.
        model_->setPage(1);
        QTRY_VERIFY(shown(QStringLiteral("AnalysisModulePage-Tables")));
        grab(QStringLiteral("psd-tables%1.png").arg(dark ? "-dark" : ""));
        model_->setPage(2);
        QTRY_VERIFY(shown(QStringLiteral("PowerSpectrumSettingsColumn")));
        QCOMPARE(model_->windowText(), QStringLiteral("Hann, 2 s"));
        grab(QStringLiteral("psd-parameters%1.png").arg(dark ? "-dark" : ""));
    }

    // The maps need three channels with a place on the head: with two (the others named off the
    // 10-20 and 10-10 sites) the card says so and shows neither maps nor table, and its caption
    // still counts the two; with three it shows the five heads and the table.
    void theTopographyNeedsThreePlacedChannels_data() {
        // Qt Test finds this function by the name of the test with _data added, so the two must be
        // renamed together. The two rows sit on either side of the limit.
        QTest::addColumn<int>("placed");
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }
    void theTopographyNeedsThreePlacedChannels() {
        QFETCH(int, placed);
        labels_ = {"Fz", "Cz", "Pz", "X1", "X2", "X3"};
        // For placed = 2 the loop runs for c = 2 alone and turns Pz into Y2, leaving Fz and Cz on
        // the head; for placed = 3 it does not run. The Y names cannot clash with X1 to X3, so the
        // labels stay distinct. All this has to happen before show() writes the recording.
        for (int c = placed; c < 3; ++c) labels_[static_cast<std::size_t>(c)] = "Y" + std::to_string(c);
        QVERIFY(show());
        model_->setViewSelection(4);
        QTRY_VERIFY(shown(QStringLiteral("ScalpTopographyCard")));
        // The state may pass through "drawing", so that has to end before the final state is
        // compared.
        QTRY_VERIFY(model_->topographyState() != QStringLiteral("drawing"));
        QCOMPARE(model_->topographyCaption(),
                 QStringLiteral("Band power on the head | %1 channels | spherical spline").arg(placed));
        const bool maps = placed >= 3;
        QCOMPARE(model_->topographyState(), maps ? QStringLiteral("maps") : QStringLiteral("tooFew"));
        // This check retries until the card has followed the state; the plain comparisons after it
        // rely on that.
        QTRY_COMPARE(shown(QStringLiteral("ScalpTopographyTooFew")), !maps);
        QCOMPARE(shown(QStringLiteral("ScalpTopographyStrip")), maps);
        QCOMPARE(shown(QStringLiteral("ScalpTopographyHead-Alpha")), maps);
        QCOMPARE(model_->topographyTable().isValid(), maps);
        QCOMPARE(shown(QStringLiteral("ScalpTopographyTable")), maps);
    }

    void savingShowsTheStoredRunAtOnce() {
        QVERIFY(show());
        QVERIFY(model_->canSave());
        QCOMPARE(model_->saveTitle(), QStringLiteral("Save Run"));
        // No event loop runs between this call and the checks that follow, so they hold only if
        // the page takes over the stored run within save() itself.
        QVERIFY(model_->save());
        // Synchronous: no wait for the store.
        QCOMPARE(model_->resultState(), QStringLiteral("upToDate"));
        QVERIFY(model_->isSavedRun());
        QVERIFY(!model_->canSave());
        QVERIFY(model_->hasShownRun());
        QVERIFY(model_->subtitle().startsWith(QStringLiteral("Saved today, ")));
        // The history and its saved time can both be absent, so each is tested before the next is
        // reached.
        QVERIFY(model_->history() && model_->history()->savedAt);
        QVERIFY(!model_->notices().contains(QStringLiteral("Saved immutable completed result.")));
        QCOMPARE(app_->model().analysisRuns().size(), 1u);
        QTRY_VERIFY(shown(QStringLiteral("AnalysisStatusUpToDate")));
        // The display changes nothing of the run; a new result does.
        model_->setPowerIndex(1);
        QVERIFY(model_->isSavedRun());
        // Changing the overlap starts a new computation by itself; the saved run is not altered by
        // it.
        model_->setOverlapIndex(3);
        QTRY_VERIFY(model_->hasResult() && !model_->isComputing());
        // The computation is finished here, so "changed" means that the new result differs from
        // the stored run. In the cancelled case further down it means that the settings differ
        // from the result still on show.
        QCOMPARE(model_->resultState(), QStringLiteral("changed"));
        QVERIFY(model_->canSave());
        QCOMPARE(model_->saveTitle(), QStringLiteral("Save as New Run"));
        // The run reopens on its stored result, nothing computed.
        const QString runId = QString::fromStdString(app_->model().analysisRuns().front().id.text());
        // The app is still open, so the run is in its store. From here on model_ is the model of
        // the new page.
        QVERIFY(show({390, 844}, runId));
        QCOMPARE(model_->resultState(), QStringLiteral("upToDate"));
        // The name is trimmed before it is stored: "  Eyes closed\n" becomes "Eyes closed". One
        // made of blanks alone has nothing left and is refused, and the subtitle then shows that
        // the earlier title was kept.
        QVERIFY(model_->renameShownRun(QStringLiteral("  Eyes closed\n")));
        QCOMPARE(model_->shownRunTitle(), QStringLiteral("Eyes closed"));
        QVERIFY(!model_->renameShownRun(QStringLiteral("   ")));
        QVERIFY(model_->subtitle().startsWith(QStringLiteral("Eyes closed, saved today, ")));
    }

    void exportRowsSwapOnTheTopographyAndPrintNeedsAPage() {
        QVERIFY(show());
        model_->setSheet(QStringLiteral("export"));
        QTRY_VERIFY(shown(QStringLiteral("PowerSpectrumExport-figure-png")));
        // Compares the whole list, so adding, removing or moving a row has to be repeated here.
        QCOMPARE(exportIds(), (QStringList{"PowerSpectrumExport-figure-png", "PowerSpectrumExport-figure-pdf",
                                           "PowerSpectrumExport-figure-svg", "PowerSpectrumExport-csv",
                                           "PowerSpectrumExport-json", "PowerSpectrumExport-all",
                                           "PowerSpectrumExport-print"}));
        QVERIFY(model_->canPrint());
        grab(QStringLiteral("psd-export.png"));
        model_->setSheet(QString());
        model_->setViewSelection(4);
        // Only the first four rows are compared; what follows them on the topography is left open.
        QCOMPARE(exportIds().mid(0, 4), (QStringList{"TopographyExport-png", "TopographyExport-pdf",
                                                     "TopographyExport-svg", "TopographyExport-csv"}));
        // The topography view has tables, so it prints.
        QVERIFY(model_->canPrint());
        // A name that belongs to no sheet leaves the page with none, rather than with a sheet that
        // cannot be drawn.
        model_->setSheet(QStringLiteral("bogus"));
        QCOMPARE(model_->sheet(), QString());
        // A figure file through the row: the sheet closes, the file is kept and offered.
        model_->setViewSelection(1);
        QTemporaryDir folder;
        // Sends the exported files to a temporary folder, which is deleted when the test ends.
        model_->setFolderRoot(folder.path().toStdString());
        // The spy has to exist before the first export, or an offer made at once would be missed.
        // It goes on counting through the test, hence 1, 2 and 3 for the three exports.
        QSignalSpy shares(model_, &PhonePowerSpectrumPageModel::shareRequested);
        model_->setSheet(QStringLiteral("export"));
        // The action is the row's identifier without its "PowerSpectrumExport-" prefix.
        model_->runExport(QStringLiteral("figure-svg"));
        QCOMPARE(model_->sheet(), QString());
        QVERIFY2(model_->awaitsExport(), qPrintable(model_->notices().join(" / ")));
        QTRY_COMPARE(shares.count(), 1);
        QVERIFY(shares[0][0].toString().endsWith(QStringLiteral(".svg")));
        QCOMPARE(shares[0][1].toString(), QStringLiteral("PSD figures SVG"));
        // The page's own exports: the CSV in the background, the topography at once; each offered once.
        model_->runExport(QStringLiteral("csv"));
        QTRY_COMPARE(shares.count(), 2);
        QVERIFY(shares[1][0].toString().endsWith(QStringLiteral(".csv")));
        model_->setViewSelection(4);
        model_->runExport(QStringLiteral("topography-svg"));
        QTRY_VERIFY2(shares.count() == 3, qPrintable(model_->exportStatus()));
        QVERIFY(shares[2][0].toString().endsWith(QStringLiteral(".svg")));
        // The count is already 3 here. The pause gives a second offer of the same file time to
        // arrive, which a check that stops at the first match would not notice.
        QTest::qWait(600);
        QCOMPARE(shares.count(), 3);
        QVERIFY(!model_->awaitsExport());
    }

    // All Results: the figures and the history at once, the spectrum table and the result JSON
    // in the background; the folder is kept and offered once it holds all six.
    void allResultsWritesItsTableAndResultInTheBackground() {
        QVERIFY(show());
        // Excluded windows: one starting where the analysed 0-30 s ends (it only touches: left out
        // of the history), one overlapping it by a second (kept).
        nevo::ExcludedAnalysisWindow touching;
        touching.id = nevo::Uuid::random();
        touching.recordingId = kRecording;
        touching.title = "Touching window";
        touching.startTime = 30;
        touching.duration = 5;
        // The copy keeps the recording's id but must get an id of its own to be a separate window.
        // The first runs from 30 to 35 s and the second from 29 to 31 s, so only the second shares
        // time with 0 to 30 s.
        nevo::ExcludedAnalysisWindow overlapping = touching;
        overlapping.id = nevo::Uuid::random();
        overlapping.title = "Overlapping window";
        overlapping.startTime = 29;
        overlapping.duration = 2;
        QVERIFY(app_->model().updateWorkspace([&](nevo::ResearchWorkspaceState& d) {
            d.excludedWindows = {touching, overlapping};
        }));
        QTemporaryDir folder;
        model_->setFolderRoot(folder.path().toStdString());
        QSignalSpy shares(model_, &PhonePowerSpectrumPageModel::shareRequested);
        model_->setSheet(QStringLiteral("export"));
        model_->runExport(QStringLiteral("all"));
        QCOMPARE(model_->sheet(), QString());
        QVERIFY(model_->awaitsExport());
        // Nothing has given the event loop a turn since runExport(), so an offer here would mean
        // the folder was handed over before its background files were written.
        QCOMPARE(shares.count(), 0);
        // Longer than the 5 s that QTRY_COMPARE allows by default, because the table and the
        // result are written in the background.
        QTRY_COMPARE_WITH_TIMEOUT(shares.count(), 1, 20000);
        QCOMPARE(shares[0][1].toString(), QStringLiteral("PSD All Results"));
        QVERIFY(!model_->awaitsExport());
        // Here the signal carries the path of a folder, where the single exports carry that of a
        // file.
        const QStringList names = QDir(shares[0][0].toString()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names.size(), 6);
        for (const char* name :
             {"data-and-processing-history.json", "figures.pdf", "figures.png", "figures.svg"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), qPrintable(names.join(", ")));
        // The table and the result JSON are matched by extension, not by name. Four named files,
        // one CSV and one more JSON make the six, so two JSON files are expected in all.
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("\\.csv$"))).size(), 1);
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("\\.json$"))).size(), 2);
        QFile history(
            QDir(shares[0][0].toString()).filePath(QStringLiteral("data-and-processing-history.json")));
        QVERIFY(history.open(QIODevice::ReadOnly));
        const QByteArray historyText = history.readAll();
        QVERIFY(historyText.contains("Overlapping window"));
        QVERIFY(!historyText.contains("Touching window"));
        // The store may hold other records too, so one with both the title and the type is enough.
        bool recorded = false;
        for (const auto& record : app_->model().exportRecords())
            recorded |= record.title == "PSD All Results" &&
                        record.exportType == "Power Spectral Analysis All Results";
        QVERIFY(recorded);
    }

    void presetsListBuiltInAndOwnWithLongAndRightToLeftNames() {
        QVERIFY(show());
        const QString longName(10000, QLatin1Char('x'));
        const QString rtl = QStringLiteral("تحليل الطيف");
        // The third name repeats that of a built-in preset on purpose, to see on which side of the
        // panel it is listed.
        for (const QString& name : {longName, rtl, QStringLiteral("Default Welch 50%")}) {
            auto preset = nevo::AnalysisParameterPreset::defaultWelch50(nevo::Timestamp::now());
            preset.name = name.toStdString();
            QVERIFY(app_->model().saveParameterPreset(preset));
        }
        // The presets were saved straight into the app's model, so the page is told to read them
        // again before its lists are checked.
        model_->refresh();
        model_->setSheet(QStringLiteral("presets"));
        QTRY_VERIFY(shown(QStringLiteral("PowerSpectrumSavePresetButton")));
        // The user's "Default Welch 50%" counts as built in and cannot be deleted.
        QCOMPARE(model_->builtInPresets().size(), 2);
        // Three were saved, but the one with the built-in name is counted on the other side, which
        // leaves two.
        QCOMPARE(model_->minePresets().size(), 2);
        const QString ownBuiltIn = model_->builtInPresets().front().toMap().value("id").toString();
        QVERIFY(!model_->deletePreset(ownBuiltIn));
        QStringList mine;
        for (const auto& p : model_->minePresets()) mine.append(p.toMap().value("name").toString());
        QVERIFY(mine.contains(longName) && mine.contains(rtl));
        QVERIFY(shown(QStringLiteral("PowerSpectrumPreset-") + rtl));
        grab(QStringLiteral("psd-presets%1.png")
                 .arg(qEnvironmentVariableIsSet("NEVOSCAN_SCREENSHOT_DARK") ? "-dark" : ""));
        // Choosing one selects, applies and closes the sheet.
        const QString rtlId = [&] {
            // If the name is missing the id stays empty, and the check of presetName() after the
            // choice fails.
            for (const auto& p : model_->minePresets())
                if (p.toMap().value("name").toString() == rtl) return p.toMap().value("id").toString();
            return QString();
        }();
        model_->choosePreset(rtlId);
        QCOMPARE(model_->sheet(), QString());
        QCOMPARE(model_->presetName(), rtl);
        QCOMPARE(model_->presetSource(), QStringLiteral("Saved by you"));
        // Removes one of the two, so the preset that is left must be the long one. The title below
        // then has to carry all 10000 characters uncut.
        QVERIFY(model_->deletePreset(rtlId));
        QCOMPARE(model_->minePresets().size(), 1);
        QCOMPARE(model_->presetDeleteTitle(model_->minePresets().front().toMap().value("id").toString()),
                 QStringLiteral("Delete \"") + longName + QStringLiteral("\"?"));
    }

    // A preset of the user's own swiped to the left only asks: its Delete raises the confirmation
    // titled with the preset's name, Cancel keeps the preset, "Delete Preset" removes it.
    void aSwipedPresetIsDeletedOnlyOnceConfirmed() {
        QVERIFY(show());
        auto preset = nevo::AnalysisParameterPreset::defaultWelch50(nevo::Timestamp::now());
        preset.name = "Eyes closed";
        QVERIFY(app_->model().saveParameterPreset(preset));
        model_->refresh();
        model_->setSheet(QStringLiteral("presets"));
        // A popup is not a QQuickItem, so findItem() cannot return it; it is looked up as a
        // QObject below the frame instead.
        QObject* sheet = root_->findChild<QObject*>(QStringLiteral("PowerSpectrumPresetsPanel"));
        QVERIFY(sheet);
        // "opened" becomes true only when the opening transition is over. Before that the rows are
        // still moving and a drag would start in the wrong place.
        QTRY_VERIFY(sheet->property("opened").toBool());
        QObject* confirmation =
            root_->findChild<QObject*>(QStringLiteral("PowerSpectrumPresetDeleteConfirmation"));
        QVERIFY(confirmation);
        // Looks inside the confirmation alone, so a button of the same name elsewhere cannot be
        // pressed by mistake.
        const auto button = [&](const QString& name) {
            return nevo::testing::findItem(confirmation->property("contentItem").value<QQuickItem*>(), name);
        };
        const QString row = QStringLiteral("PowerSpectrumPreset-Eyes closed");
        const QString remove = QStringLiteral("PowerSpectrumPresetDelete-Eyes closed");
        // A failing QTRY check in here leaves only the lambda, not the test; the checks after each
        // call still have to look at the outcome.
        const auto swipeAndPressDelete = [&] {
            QTRY_VERIFY(shown(row));
            // Starts 60 px right of the row's centre and ends 60 px left of it, so the pointer
            // stays on the row all the way if it is at least 120 px wide.
            drag(centreOf(nevo::testing::findItem(view_->contentItem(), row)) + QPoint(60, 0), -120);
            QTRY_VERIFY(shown(remove));
            QQuickItem* button = nevo::testing::findItem(view_->contentItem(), remove);
            // The button grows as it appears; the press waits for its full size so that its centre
            // is final.
            QTRY_COMPARE(button->property("scale").toReal(), 1.0);
            clickOn(button);
        };
        swipeAndPressDelete();
        QTRY_VERIFY(confirmation->property("opened").toBool());
        QCOMPARE(confirmation->property("title").toString(), QStringLiteral("Delete \"Eyes closed\"?"));
        QVERIFY(storedPresetNames().contains(QStringLiteral("Eyes closed")));
        QVERIFY(button(QStringLiteral("PhoneConfirmCancel")));
        clickOn(button(QStringLiteral("PhoneConfirmCancel")));
        // Waits for "visible" and not just for "opened" to turn false, since "opened" drops as
        // soon as closing begins and the dialog would still be over the rows for the second swipe.
        QTRY_VERIFY(!confirmation->property("visible").toBool());
        QVERIFY(storedPresetNames().contains(QStringLiteral("Eyes closed")));

        swipeAndPressDelete();
        QTRY_VERIFY(confirmation->property("opened").toBool());
        // The dialog is open for the second time and the preset still stored, so its removal below
        // can only come from the confirming button.
        QVERIFY(storedPresetNames().contains(QStringLiteral("Eyes closed")));
        clickOn(button(QStringLiteral("PhoneConfirmDelete")));
        QTRY_VERIFY(!storedPresetNames().contains(QStringLiteral("Eyes closed")));
        QTRY_VERIFY(model_->minePresets().isEmpty());
    }

    void aCancelledComputeKeepsTheResultMarkedChanged() {
        QVERIFY(show());
        // Only whether this list is empty matters: it records if there were figures before the
        // change, for the comparison at the end.
        const QStringList before =
            model_->figurePage()->figures().isEmpty() ? QStringList() : QStringList{"x"};
        model_->setAlgorithm(QStringLiteral("FFT"));
        // The flag is set within the setter. Nothing between here and cancelCompute() runs the
        // event loop, so no finished result can be delivered before the cancel.
        QVERIFY(model_->isComputing());
        QVERIFY(!model_->welchControlsEnabled());
        model_->cancelCompute();
        QVERIFY(!model_->isComputing());
        QVERIFY(model_->hasResult());
        QCOMPARE(model_->resultState(), QStringLiteral("changed"));
        QVERIFY(model_->notices().contains(
            QStringLiteral("Data source changed. Recompute to update figures and tables.")));
        QCOMPARE(model_->figurePage()->figures().isEmpty(), before.isEmpty());
        QTRY_VERIFY(shown(QStringLiteral("AnalysisModulePage-Figures")));
    }

    void theMenuFollowsTheResultAndTheRun() {
        QVERIFY(show());
        QVERIFY(!model_->hasShownRun());
        QVERIFY(model_->canShowHistory());
        QVERIFY(model_->canHandoff());
        // The history of the live result has no saved time; after a save it is the run's.
        QVERIFY(model_->history() && !model_->history()->savedAt);
        // Without the library's Home view there is no history page to push.
        QCOMPARE(compact_->makePowerSpectrumHistory(model_, model_), nullptr);
        // Setting a second sheet over the first replaces it, without closing the first in between.
        model_->setSheet(QStringLiteral("presets"));
        model_->setSheet(QStringLiteral("viewer"));
        QCOMPARE(model_->sheet(), QStringLiteral("viewer"));
        model_->setSheet(QString());
        // A changed setting: the handoff waits for the new result, the history does not.
        model_->setOverlapIndex(1);
        // Checked before the event loop gets a turn, while the new result is still outstanding.
        QVERIFY(!model_->canHandoff());
        QVERIFY(model_->canShowHistory());
        QTRY_VERIFY(!model_->isComputing());
        QVERIFY(model_->canHandoff());
    }

    void theHelpButtonOpensTheModulesArticle() {
        QVERIFY(show());
        const QVariantMap key = page_->property("guideKey").toMap();
        QCOMPARE(key.value("title").toString(), QStringLiteral("Power Spectral Analysis"));
        QVERIFY(shown(QStringLiteral("PageUserGuide")));
        // Raises the page's signal by name instead of clicking; that the button is there was
        // checked just above.
        QMetaObject::invokeMethod(page_, "helpRequested", Q_ARG(QString, key.value("title").toString()));
        // The cover is looked up once, so it has to exist when the signal returns; only its
        // becoming visible is waited for.
        QObject* cover = root_->findChild<QObject*>(QStringLiteral("PhoneGuideCover"));
        QTRY_VERIFY(cover && cover->property("visible").toBool());
    }

    // At 320 x 568: the More menu lists the safety notices behind one "Safety Notices (n)" entry
    // whose submenu holds each notice whole; the export sheet's rows scroll, so "All Results" and
    // "Print" come into view; a printed page nothing on this computer opens says so in the notices.
    void theLeastWindowReachesTheNoticesTheExportsAndPrint() {
        QVERIFY(show({320, 568}));
        const QStringList notices = model_->safetyNotices();
        // The rest of the test needs at least one notice, as the count in the entry and the first
        // notice are compared with this list.
        QVERIFY(!notices.isEmpty());
        const QRectF window(0, 0, 320, 568);
        // The search starts one level above the content item where there is one, so that menus and
        // sheets drawn over the page are found too.
        QQuickItem* overlay =
            view_->contentItem()->parentItem() ? view_->contentItem()->parentItem() : view_->contentItem();
        // Like shown(), but hands back the item so that it can be measured or tapped, and null
        // when it is absent or hidden.
        const auto onScreen = [&](const QString& name) -> QQuickItem* {
            QQuickItem* found = nevo::testing::findItem(overlay, name);
            for (QQuickItem* i = found; i; i = i->parentItem())
                if (!i->isVisible()) return nullptr;
            return found;
        };
        // The whole rectangle must fit. An item 44 px high at y = 550 ends at 594, below the
        // window's 568, and so does not count. A null item gives false.
        const auto inWindow = [&](QQuickItem* item) {
            return item && window.contains(QRectF(item->mapToScene(QPointF(0, 0)), item->size()));
        };
        const auto tap = [&](QQuickItem* item) {
            QTest::mouseClick(view_.get(), Qt::LeftButton, {},
                              item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        };
        QQuickItem* more = onScreen(QStringLiteral("AnalysisModuleMoreMenu"));
        QVERIFY(more);
        tap(more);
        QQuickItem* entry = nullptr;
        // The assignment sits inside the check so that each retry searches again; it ends with the
        // item in entry. The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((entry = onScreen(QStringLiteral("PowerSpectrumSafetyNoticesEntry"))));
        QCOMPARE(entry->property("text").toString(),
                 QStringLiteral("Safety Notices (%1)").arg(notices.size()));
        QVERIFY(!onScreen(QStringLiteral("PowerSpectrumSafetyNotice-0")));
        QTest::qWait(300);  // the menu's opening
        tap(entry);
        QQuickItem* first = nullptr;
        QTRY_VERIFY((first = onScreen(QStringLiteral("PowerSpectrumSafetyNotice-0"))));
        QTRY_VERIFY(inWindow(first));
        QCOMPARE(first->property("text").toString(), notices.front());
        QQuickItem* title = nevo::testing::findItem(first, QStringLiteral("PhoneMenuChoiceTitle"));
        QVERIFY(title);
        // Fitting into the window is not enough: a notice cut off with an ellipsis would fit as
        // well. The width and line count are printed to help when this fails.
        QVERIFY2(!title->property("truncated").toBool(),
                 qPrintable(QString::number(title->width()) + " " +
                            QString::number(title->property("lineCount").toInt())));
        QObject* submenu = root_->findChild<QObject*>(QStringLiteral("PowerSpectrumSafetyNotices"));
        QVERIFY(submenu);
        // The submenu is closed and seen to be gone before the sheet opens, as an open menu could
        // take the taps meant for the sheet.
        QMetaObject::invokeMethod(submenu, "close");
        QTRY_VERIFY(!onScreen(QStringLiteral("PowerSpectrumSafetyNotice-0")));

        model_->setSheet(QStringLiteral("export"));
        QTRY_VERIFY(onScreen(QStringLiteral("PowerSpectrumExport-print")));
        QObject* sheet = root_->findChild<QObject*>(QStringLiteral("PowerSpectrumExportSheet"));
        QTRY_VERIFY(sheet && sheet->property("opened").toBool());
        auto* rows = qobject_cast<QQuickItem*>(onScreen(QStringLiteral("AnalysisExportRows")));
        QVERIFY(rows);
        // Scrolls to the very end: content of 700 px in a list 400 px high gives a contentY of
        // 300. Both rows then have to fit in the window at this one position.
        rows->setProperty("contentY", rows->property("contentHeight").toReal() - rows->height());
        for (const char* name : {"PowerSpectrumExport-all", "PowerSpectrumExport-print"})
            QTRY_VERIFY2(inWindow(onScreen(QString::fromLatin1(name))), name);
        QStringList opened;
        // Takes the place of opening the file in another program, so nothing is launched.
        // Returning false reports that no application took the file, which must lead to the notice
        // below. The list is captured by reference, so it has to live as long as the opener may be
        // called.
        model_->setPrintOpener([&opened](const QString& file) {
            opened << file;
            return false;
        });
        tap(onScreen(QStringLiteral("PowerSpectrumExport-print")));
        QTRY_COMPARE(opened.size(), 1);
        QTRY_VERIFY2(model_->notices().contains(QStringLiteral(
                         "The page could not be printed: no application on this computer opens PDF files.")),
                     qPrintable(model_->notices().join(" / ")));
    }

    void otherSizesLayOut() {
        const QSize sizes[] = {{844, 390}, {320, 568}};
        // Both sizes share one app and recording; show() rebuilds only the window. The first
        // picture is named psd-full-844x390.png.
        for (const QSize size : sizes) {
            QVERIFY(show(size));
            QTRY_VERIFY(shown(QStringLiteral("AnalysisModulePage-Figures")));
            grab(QStringLiteral("psd-full-%1x%2.png").arg(size.width()).arg(size.height()));
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so its moc file has to be
// included at the end, after the class.
NEVOSCAN_QTEST_MAIN(CompactPsdPageTest)
#include "tst_compact_psd_page.moc"
