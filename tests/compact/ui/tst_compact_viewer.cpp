// The compact viewer on screen, offscreen at 390 x 844 and 844 x 390: the host opens at its start
// and leaves through the environment's close action, a recording picked from the recents opens
// five seconds before its last viewed place (and the one left keeps its own), the panels report
// what they are asked (and a viewer flag opens its panel), the channel chips save through the
// application's updateRecording, the filter steps, the annotation list's texts, and Export This
// View's one run at a time with a slow writer, whose late file is deleted once the panel closed.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <fstream>

#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/preprocess/PhonePreparePageModel.h"
#include "compact/ui/viewer/CompactViewerModel.h"
#include "compact/viewer/PhoneViewerSignal.h"
#include "exportpanels/ExportPanelAppModelAdapter.h"
#include "exportpanels/ExportService.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/KitPaletteObject.h"
#include "store/LibraryPatient.h"
#include "kit/ui/QtConversions.h"
#include "prepare/PrepareSignalAppModelAdapter.h"
#include "prepare/ui/PreparePageHostMaker.h"
#include "support/QtTestMain.h"
#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/AnnotationEditorModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "signal/InputContract.h"
#include "workspace/WorkspaceLibraryAdapter.h"

namespace {

// Appends n in decimal to a last group holding eleven zeros, so n must be a single digit: 7
// completes the twelve characters, while 10 would make thirteen. The parse result is dereferenced
// without a check.
nevo::Uuid recordingId(int n) {
    return *nevo::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(n));
}

// The application's viewer side, counting the recordings it is asked to save.
class CountingViewerApp final : public nevo::ViewerAppModel {
public:
    // The wrapped model is shared, so it lives at least as long as this wrapper, and the
    // references that recordings() and the other getters pass through stay backed by it.
    explicit CountingViewerApp(std::shared_ptr<nevo::ViewerAppModel> inner) : inner_(std::move(inner)) {}
    const std::vector<nevo::Recording>& recordings() const override { return inner_->recordings(); }
    const std::vector<nevo::Recording>& recordingsAsked() const override { return inner_->recordingsAsked(); }
    // Counts the request before passing it on, so a save that the wrapped model refuses is counted
    // too. The caller still gets the wrapped model's own answer.
    bool updateRecording(const nevo::Recording& recording) override {
        ++updates;
        return inner_->updateRecording(recording);
    }
    void markRecordingOpened(const nevo::Recording& r) override { inner_->markRecordingOpened(r); }
    // Passed on without touching updates: storing a display filter or a last viewed place does not
    // move the count, which stands for whole-recording saves through updateRecording.
    bool setViewerFilter(const nevo::FilterSettings& f, const nevo::Uuid& id) override {
        return inner_->setViewerFilter(f, id);
    }
    void setLastViewedSeconds(double seconds, const nevo::Uuid& id) override {
        inner_->setLastViewedSeconds(seconds, id);
    }
    nevo::Settings* settings() const override { return inner_->settings(); }
    nevo::EDFHeader header(const nevo::Recording& r) override { return inner_->header(r); }
    std::filesystem::path recordingFile(const nevo::Recording& r) const override {
        return inner_->recordingFile(r);
    }
    std::filesystem::path documents() const override { return inner_->documents(); }
    const std::vector<nevo::PreprocessingRun>& preprocessingRuns() const override {
        return inner_->preprocessingRuns();
    }
    std::vector<nevo::ExcludedAnalysisWindow> excludedWindows(const nevo::Uuid& id) const override {
        return inner_->excludedWindows(id);
    }
    std::shared_ptr<nevo::Executor> executor() const override { return inner_->executor(); }
    void showError(const std::string& message) override { inner_->showError(message); }
    nevo::ViewerAppModalState modalState() const override { return inner_->modalState(); }
    // Listeners are registered with the wrapped model itself, so a change made there directly,
    // without passing through this wrapper, can still reach a viewer that subscribed here.
    nevo::Subscription subscribe(std::function<void(nevo::ViewerAppChange)> listener) override {
        return inner_->subscribe(std::move(listener));
    }
    // Starts at zero for each showing, because show() makes a new wrapper. Tests compare it with a
    // value read just before the action, so saves made while the viewer opened do not disturb
    // them.
    int updates = 0;

private:
    std::shared_ptr<nevo::ViewerAppModel> inner_;
};

}  // namespace

// Each test runs init(), which writes the library and opens the app, then usually show(), which
// builds the models, the window and the QML host, and last cleanup(). Most checks act through real
// clicks and keys or through model_, then read the result back from the models or from the stored
// recording.
class CompactViewerTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    std::shared_ptr<CountingViewerApp> counting_;
    // compact_ is given this model as a plain pointer in show(), so window_ has to outlive
    // compact_. That is why compact_ is reset first wherever the two are torn down.
    std::unique_ptr<WorkspaceWindowModel> window_;
    std::unique_ptr<CompactWindowModel> compact_;
    std::unique_ptr<QQuickView> view_;
    // Belongs to view_ and is set anew by show(); it must not be used once view_ has been reset.
    QQmlEngine* engine_ = nullptr;
    // Created from the inline component and owned by the test: its parent item places it in the
    // scene but does not own it. It is deleted by hand before the view, whose engine it runs on.
    QQuickItem* root_ = nullptr;
    // The viewer host inside root_, reached through the frame's alias. It goes away with root_,
    // and so must not be used after root_ is deleted.
    QQuickItem* host_ = nullptr;
    // Read from the host's model property in show() and not owned by the test. A new showing
    // brings a new host, so a pointer kept from an earlier one is no longer good.
    CompactViewerModel* model_ = nullptr;

    // Two recordings: the first (10 channels, 60 s) with annotations, the second last viewed at 125 s.
    void makeLibrary() {
        // The signal files, the subject and the library list are all written before openApp() at
        // the end, so the app opens over a finished library and needs no reload.
        const std::filesystem::path root = makeDocuments();
        nevo::Recording first = writeRecording(nevo::testing::sineChannels(10, 60), recordingId(1),
                                               "Night One", "QVR-00000001", 60, 1'735'689'601);
        nevo::EDFAnnotation blink;
        blink.id = *nevo::Uuid::parse("10000000-0000-4000-8000-000000000001");
        // 12.8 makes cutting and rounding tell apart: the identifiers end in 12
        // (ViewerGoTo-Blink-12, ViewerAnnotation-Blink-12), while the annotation list shows the
        // time as 00:13.
        blink.onsetSeconds = 12.8;
        blink.text = "Blink";
        // Starts as a copy of the first annotation, so the id has to be replaced along with the
        // onset and text, or two annotations would share one id.
        nevo::EDFAnnotation eyes = blink;
        eyes.id = *nevo::Uuid::parse("10000000-0000-4000-8000-000000000002");
        eyes.onsetSeconds = 3;
        eyes.text = "Eyes closed";
        // Stored with the later onset first, 12.8 before 3. A list that shows Eyes closed above
        // Blink has therefore ordered them by onset and not just kept the stored order.
        first.annotations = {blink, eyes};
        nevo::store::LibraryPatient subject;
        subject.id = *nevo::Uuid::parse("20000000-0000-4000-8000-000000000001");
        subject.name = "Subject A";
        // The recording refers to its subject by id alone; the name that the details panel shows
        // comes from the patient store saved on the next line.
        first.patientID = subject.id;
        nevo::store::LibraryPatientStore(root).save({subject});
        nevo::Recording second = writeRecording(nevo::testing::sineChannels(4, 200), recordingId(2),
                                                "Night Two", "QVR-00000002", 200, 1'735'689'602);
        // Opening this recording goes five seconds back from here: 125 - 5 = 120, well inside its
        // 200 seconds, so neither end of the recording affects the result.
        second.lastViewedSeconds = 125;
        // The third on four 10-20 sites, last viewed at 3 s.
        auto tenTwenty = nevo::testing::sineChannels(4, 20);
        // One label for each of the four channels made above. The loop runs to the channel count,
        // so asking for more channels means adding as many names here.
        const char* sites[] = {"Fz", "Cz", "Pz", "Oz"};
        for (std::size_t c = 0; c < tenTwenty.channels.size(); ++c) tenTwenty.channels[c].label = sites[c];
        nevo::Recording third =
            writeRecording(tenTwenty, recordingId(3), "Night Three", "QVR-00000003", 20, 1'735'689'603);
        // Less than the five seconds that opening goes back: 3 - 5 would be -2, so this recording
        // shows that the start is held at 0.
        third.lastViewedSeconds = 3;
        nevo::store::RecordingLibrary(root).save({first, second, third});
        openApp();
    }

    // Builds the models, the view and the host over the app that init() opened, with the first
    // recording on screen. False means some step failed and host_ or model_ may be null, so
    // callers check it before anything else. Before a second call in one test, the earlier root_,
    // view_, compact_ and window_ have to be taken down, as the long-names test does.
    bool show(QSize size, double start = 20, const QString& cleanedRunId = {}) {
        counting_ = std::make_shared<CountingViewerApp>(viewerApp());
        WorkspaceWindowContext context;
        context.library = std::make_shared<nevo::workspace::WorkspaceLibraryAdapter>(app_->model());
        context.viewer = counting_;
        context.executor = std::make_shared<GuiThreadExecutor>();
        context.exportPanels =
            std::make_shared<nevo::exportpanels::ExportPanelAppModelAdapter>(app_->model());
        // Takes the executor from the context, so it has to come after context.executor is set.
        context.exports = nevo::exportpanels::ExportService::make(context.executor, std::nullopt);
        context.preparePages = std::make_shared<PreparePageHostMaker>(
            std::make_shared<nevo::prepare::PrepareSignalAppModelAdapter>(app_->model()),
            std::make_shared<GuiThreadExecutor>());
        window_ = std::make_unique<WorkspaceWindowModel>(context);
        compact_ = std::make_unique<CompactWindowModel>(context);
        // Joined before the QML is created, because the host receives compact_ as an initial
        // property and may use it as soon as it is built.
        compact_->setViewerWindow(window_.get());
        view_ = std::make_unique<QQuickView>();
        engine_ = view_->engine();
        QQmlComponent component(engine_);
        // The frame stands in for the app around the viewer. Its close action just adds one to
        // closes, so leaving the viewer can be checked while the window stays up. The address
        // given with the text names it in error messages and serves as the base for relative
        // references; the source itself is this string.
        component.setData(R"(
            import QtQuick
            import Nevoscan.Compact
            Item {
                id: frame
                property var compact
                property string recordingId
                property real start
                property string cleanedRunId
                property int closes: 0
                property alias host: viewerHost
                CompactEnvironment.phoneViewerClose: function() { frame.closes += 1 }
                PhoneViewerHost {
                    id: viewerHost
                    anchors.fill: parent
                    compact: frame.compact
                    recordingId: frame.recordingId
                    start: frame.start
                    cleanedRunId: frame.cleanedRunId
                }
            })",
                          QUrl(QStringLiteral("qrc:/test/CompactViewerHost.qml")));
        // The caller sees no more than false, so the reason an import or a type failed to load is
        // printed here.
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return false;
        }
        // Passed as initial properties so that they are in place before the component completes;
        // set afterwards, the host would first run with no model and an empty recording id. A
        // failed creation gives null, which the next check catches.
        root_ = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"compact", QVariant::fromValue<QObject*>(compact_.get())},
             {"recordingId", QString::fromStdString(recordingId(1).text())},
             {"start", start},
             {"cleanedRunId", cleanedRunId}}));
        if (!root_) return false;
        // Without a parent item inside the window the frame would not be drawn or receive clicks.
        // This does not hand over ownership.
        root_->setParentItem(view_->contentItem());
        // The frame was not loaded through the view's own source, so the view does not resize it.
        // Frame and window are given the same size by hand, and apartInside() relies on that when
        // it takes the window's rectangle from the view.
        root_->setSize(size);
        view_->resize(size);
        view_->show();
        if (!QTest::qWaitForWindowExposed(view_.get())) return false;
        host_ = root_->property("host").value<QQuickItem*>();
        model_ = host_ ? host_->property("model").value<CompactViewerModel*>() : nullptr;
        // A missing model ends this at once, before the wait would use it. Otherwise the showing
        // counts as ready when the viewer has appeared, its first page has loaded and it has rows;
        // a test that began sooner could read an empty page.
        return model_ && nevo::testing::waitFor([&] {
                   return model_->viewer()->hasAppeared() && !model_->viewer()->paging()->isLoading() &&
                          model_->viewer()->rowCount() > 0;
               });
    }

    QQuickItem* item(const QString& name) const { return nevo::testing::findItem(root_, name); }
    // Scene coordinates let items under different parents be compared, which their own x and y
    // would not allow.
    static QRectF sceneRect(QQuickItem* at) {
        return at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    }
    // "" when the named items are all on screen, inside the window and clear of one another;
    // otherwise what is wrong.
    QString apartInside(const QStringList& names) const {
        // Takes the names in order and returns the first problem found. A name is compared with
        // those before it, so each pair is checked once. Items may touch: one ending at x = 40 and
        // another starting there do not intersect, and an item flush with the window's edge still
        // counts as inside.
        QList<QRectF> rects;
        const QRectF window(QPointF(0, 0), QSizeF(view_->size()));
        for (const QString& name : names) {
            if (!shown(name)) return name + QStringLiteral(" is not shown");
            const QRectF r = sceneRect(item(name));
            if (!window.contains(r)) return name + QStringLiteral(" leaves the window");
            // The same index serves both lists, because a name that did not add its rectangle has
            // already ended the function.
            for (int i = 0; i < rects.size(); ++i)
                if (rects[i].intersects(r)) return names[i] + QStringLiteral(" overlaps ") + name;
            rects.append(r);
        }
        return {};
    }
    // Also in the window's overlay, where popups and covers are.
    bool shownInWindow(const QString& name) const {
        // Searches from the window's content item, since popups hang in the overlay beside root_
        // and item() would not find them. A hidden ancestor anywhere up the chain makes the answer
        // false.
        QQuickItem* found = nevo::testing::findItem(view_->contentItem(), name);
        for (QQuickItem* i = found; i; i = i->parentItem())
            if (!i->isVisible()) return false;
        return found != nullptr;
    }
    // Looks under root_ alone, so something in a popup or cover reads as not shown here; use
    // shownInWindow() for those. An unknown name skips the loop and gives false.
    bool shown(const QString& name) const {
        QQuickItem* found = item(name);
        for (QQuickItem* i = found; i; i = i->parentItem())
            if (!i->isVisible()) return false;
        return found != nullptr;
    }
    // Opens a panel and waits until `marker` is on screen and the panel has settled in its place.
    bool openPanel(const QString& kind, const QString& marker) {
        model_->showPanel(kind);
        if (!QTest::qWaitFor([&] { return shown(marker); })) return false;
        // click() works out an item's place once and then presses there, so a panel still sliding
        // in could leave the press beside its target.
        QTest::qWait(120);
        return true;
    }
    // With NEVOSCAN_SCREENSHOT_DIR set, the window as it is now.
    void grab(const QString& file) {
        // Without the variable this returns before the wait, so ordinary runs lose no time and
        // write no files.
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (shots.isEmpty()) return;
        QDir().mkpath(shots);
        QTest::qWait(100);
        view_->grabWindow().save(shots + QLatin1Char('/') + file);
    }
    // The same in the light and the dark appearance ("name-light.png", "name-dark.png").
    void grabBoth(const QString& name) {
        // Asked here as well as in grab(), so that an ordinary run does not switch the appearance
        // back and forth for pictures that nobody wants.
        if (qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR").isEmpty()) return;
        for (const bool dark : {false, true}) {
            KitPaletteObject::instance()->setAppearance(dark ? nevo::app::AppAppearance::dark
                                                             : nevo::app::AppAppearance::light);
            grab(name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
        }
        // The palette is one shared object, so the light appearance is put back for the steps and
        // tests that follow.
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
    }
    // Clicks the centre of an item found under root_. A missing item records a failure, but the
    // check returns from this helper alone, so the calling test runs on to its next check. Entries
    // in popups have to be clicked by hand with a position from the window's content item.
    void click(const QString& name) {
        QQuickItem* target = item(name);
        QVERIFY2(target, qPrintable(name));
        QTest::mouseClick(view_.get(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        // Lets the click's effects be processed, which is why many callers can compare the model
        // directly on the next line.
        QTest::qWait(30);
    }

private slots:
    void init() { makeLibrary(); }
    void cleanup() {
        // The order matters. The QML goes first, while the models and the engine it uses still
        // exist; then the view; then compact_ ahead of window_, whose pointer it holds; and the
        // app last. Null pointers are fine here, so this also works after a show() that gave up
        // early.
        delete root_;
        root_ = nullptr;
        view_.reset();
        compact_.reset();
        window_.reset();
        closeApp();
    }

    void theHostOpensAtItsStartAndClosesThroughTheEnvironment_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("upright") << QSize(390, 844);
        QTest::newRow("sideways") << QSize(844, 390);
    }
    void theHostOpensAtItsStartAndClosesThroughTheEnvironment() {
        QFETCH(QSize, size);
        QVERIFY(show(size));
        // The start that show() passes when a test names none; many of the numbers further down
        // count from it, with a window of ten seconds.
        QCOMPARE(model_->viewer()->paging()->windowStart(), 20.0);
        // Sideways follows from the size alone: 844 x 390 is wider than high and gives true, 390 x
        // 844 gives false.
        QCOMPARE(host_->property("sideways").toBool(), size.width() > size.height());
        QCOMPARE(model_->recordingName(), QStringLiteral("Night One"));
        for (const char* name : {"ViewerTopBar", "ViewerToolRail", "ViewerAxis", "ViewerTool-Annotate"})
            QVERIFY2(shown(QString::fromLatin1(name)), name);
        // The rail stays clear of the traces' edge: inside the window, at its trailing side.
        QQuickItem* rail = item(QStringLiteral("ViewerToolRail"));
        // The rail's right edge has to lie 8 to 30 points inside the window's: between 360 and 382
        // in a window 390 wide.
        const QPointF railAt = rail->mapToScene(QPointF(rail->width(), 0));
        QVERIFY(railAt.x() <= size.width() - 8 && railAt.x() >= size.width() - 30);
        click(QStringLiteral("ViewerNextPage"));
        // One page is the window's own length: 20 + 10 = 30.
        QCOMPARE(model_->viewer()->paging()->windowStart(), 30.0);
        click(QStringLiteral("ViewerBackButton"));
        // Exactly one call of the frame's close action; a back button that reported twice would
        // give 2 here.
        QCOMPARE(root_->property("closes").toInt(), 1);
    }

    void aPickedRecordingOpensFiveSecondsBeforeItsLastViewedPlace() {
        QVERIFY(show({390, 844}));
        const QVariantList recents = model_->recents();
        // The list holds all three recordings of the library, and the entry at index 1 is Night
        // Two, as the recording id checked after the choice confirms.
        QCOMPARE(recents.size(), 3);
        // The recents menu's choice, as the top bar reports it.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("ViewerTopBar")), "recentChosen",
                                          Q_ARG(QString, recents.at(1).toMap().value("id").toString())));
        QTRY_COMPARE(model_->viewer()->recordingId(), nevo::qt::quuid(recordingId(2)));
        // Stored at 125 and opened five seconds earlier. The wait for the recording id comes
        // first, so this start is read from the new recording and not from the one being left.
        QTRY_COMPARE(model_->viewer()->paging()->windowStart(), 120.0);
        // The one left keeps where it was, and the recents say so.
        QVERIFY(nevo::testing::waitFor(
            [&] { return storedRecording(recordingId(1)).lastViewedSeconds == 20.0; }));
        // The ids are compared below without regard to case, since this text and the id in the
        // recents entry come from different conversions.
        const QString left = QString::fromStdString(recordingId(1).text());
        QString place;
        for (const QVariant& entry : model_->recents())
            if (entry.toMap().value("id").toString().compare(left, Qt::CaseInsensitive) == 0)
                place = entry.toMap().value("place").toString();
        // The first recording was left at its opening start of 20 seconds. If its entry were
        // missing from the recents, place would still be empty and this would fail.
        QCOMPARE(place, QStringLiteral("at 00:20"));
        model_->switchTo(nevo::qt::quuid(recordingId(3)));
        QTRY_COMPARE(model_->viewer()->recordingId(), nevo::qt::quuid(recordingId(3)));
        // Stored at 3 seconds: five seconds earlier would lie before the recording, so it opens at
        // 0.
        QTRY_COMPARE(model_->viewer()->paging()->windowStart(), 0.0);
    }

    void thePanelsReportWhatTheyAreAsked() {
        QVERIFY(show({390, 844}));
        // More's cells: Go To opens its panel, Preprocess raises the Prepare Signal flag.
        click(QStringLiteral("ViewerMoreButton"));
        QCOMPARE(model_->openPanel(), QStringLiteral("more"));
        QVERIFY(shown(QStringLiteral("ViewerMorePanel")));
        click(QStringLiteral("ViewerMore-Go To"));
        QCOMPARE(model_->openPanel(), QStringLiteral("goTo"));
        // The panel and the viewer's flag go together: opening Go To raises the flag, and Done
        // further down has to lower it again.
        QVERIFY(model_->viewer()->modalFlag(QStringLiteral("showGoTo")));
        // The go-to panel lists the annotations by onset and steps between them.
        QVERIFY(shown(QStringLiteral("ViewerGoTo-Blink-12")));
        click(QStringLiteral("ViewerGoTo-Eyes closed-3"));
        // The annotation at 3 seconds would be centred by a window starting at 3 - 5 = -2, so the
        // window stops at the recording's start.
        QCOMPARE(model_->viewer()->paging()->windowStart(), 0.0);
        // The viewer places the time it is handed (in the middle of the window).
        QVERIFY(model_->goToText(QStringLiteral("0:45")));
        // With a window of ten seconds, 45 in the middle means a start of 40 and an end of 50,
        // inside the 60 seconds, so nothing is held back at an end here.
        QCOMPARE(model_->viewer()->paging()->windowStart() + model_->viewer()->paging()->windowDuration() / 2,
                 45.0);
        // Text that is not a time is refused with false, which is how a caller learns that it was
        // not taken.
        QVERIFY(!model_->goToText(QStringLiteral("1:x")));
        click(QStringLiteral("ViewerPanelDone"));
        QCOMPARE(model_->openPanel(), QString());
        QVERIFY(!model_->viewer()->modalFlag(QStringLiteral("showGoTo")));

        // A flag raised by the viewer opens the panel it stands for.
        model_->viewer()->setModalFlag(QStringLiteral("showMetadata"), true);
        // The model names the panel at once, while its items may take a few turns of the event
        // loop to appear; hence a plain comparison here and a waiting one next.
        QCOMPARE(model_->openPanel(), QStringLiteral("details"));
        QTRY_VERIFY(shown(QStringLiteral("ViewerDetails")));
        model_->closePanel();

        QVERIFY(openPanel(QStringLiteral("more"), QStringLiteral("ViewerMore-Preprocess")));
        click(QStringLiteral("ViewerMore-Preprocess"));
        // Preprocess raises a viewer flag instead of opening a panel of its own, and the cover
        // that appears below answers that flag.
        QVERIFY(model_->viewer()->modalFlag(QStringLiteral("showPrepareSignal")));
        // The cover (a popup over the window) carries the recording's own compact Prepare Signal
        // page; closing it comes back to the viewer.
        QTRY_VERIFY(shownInWindow(QStringLiteral("PreprocessSignalPhone")));
        // Closing goes through the model, and the wait after it makes sure the cover has left the
        // window, where it would lie over the rail clicked next.
        model_->closePrepareSignal();
        QTRY_VERIFY(!shownInWindow(QStringLiteral("PreprocessSignalPhone")));

        // The rail: Annotate is the tool in use and shows its hint; Done puts it away.
        click(QStringLiteral("ViewerTool-Annotate"));
        QVERIFY(model_->viewer()->annotations()->isAnnotating());
        QTRY_VERIFY(shown(QStringLiteral("ViewerAnnotateHint")));
        grab(QStringLiteral("compact-viewer-annotate.png"));
        click(QStringLiteral("ViewerAnnotateDone"));
        QVERIFY(!model_->viewer()->annotations()->isAnnotating());

        // Draw: the drawing bar writes the tool and the ink; Done leaves drawing mode.
        click(QStringLiteral("ViewerTool-Draw"));
        QVERIFY(model_->viewer()->tools()->drawingOn());
        QTRY_VERIFY(shown(QStringLiteral("ViewerDrawingBar")));
        click(QStringLiteral("ViewerDrawHighlighter"));
        QCOMPARE(model_->viewer()->tools()->tool(), QStringLiteral("highlighter"));
        grab(QStringLiteral("compact-viewer-drawing.png"));
        click(QStringLiteral("ViewerDrawDone"));
        QVERIFY(!model_->viewer()->tools()->drawingOn());

        // The display card writes the window length at once.
        click(QStringLiteral("ViewerWindowMenu"));
        QVERIFY(shown(QStringLiteral("ViewerDisplayCard")));
        click(QStringLiteral("ViewerWindow-30 s"));
        // Takes effect with the click itself, with no confirming step: the page length changes
        // from 10 to 30 seconds and the chip's text follows.
        QCOMPARE(model_->viewer()->paging()->windowDuration(), 30.0);
        QCOMPARE(model_->windowText(), QStringLiteral("30 s"));
    }

    // Every chip of the top bar is on screen in every window, clear of the others, the page group
    // and the window's edges; with the rows limited, Show All brings all rows back (and stores it).
    void theTopBarKeepsEveryChipInEveryWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("320 x 568") << QSize(320, 568);
        QTest::newRow("390 x 844") << QSize(390, 844);
        QTest::newRow("844 x 390") << QSize(844, 390);
    }
    void theTopBarKeepsEveryChipInEveryWindow() {
        QFETCH(QSize, size);
        QVERIFY(show(size));
        const QStringList line{"ViewerBackButton",  "ViewerRecordingMenu", "ViewerPreviousPage",
                               "ViewerCurrentTime", "ViewerNextPage",      "ViewerMoreButton"};
        // The six items of the first line are checked together with the two chips, so a chip that
        // ran into the pager in the narrowest window is reported by both names.
        QString problem = apartInside(line + QStringList{"ViewerWindowMenu", "ViewerAmplitudeMenu"});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The traces have to start at or below the bar's lower edge, so the bar's second line of
        // chips hides no row.
        QVERIFY(sceneRect(item(QStringLiteral("PhoneViewerTraces"))).top() >=
                sceneRect(item(QStringLiteral("ViewerTopBar"))).bottom());
        click(QStringLiteral("ViewerAmplitudeMenu"));
        QVERIFY(model_->displayCardOpen());
        click(QStringLiteral("ViewerRows-8"));
        QCOMPARE(model_->viewer()->rowsPerScreen(), 8);
        // The choice is written to the application's settings under this key and not merely kept
        // in the open viewer.
        QCOMPARE(settings_->integerValue("viewerRowsPerScreen"), std::optional<long long>(8));
        model_->setDisplayCardOpen(false);
        QTRY_VERIFY(shown(QStringLiteral("ViewerShowAllRows")));
        // With the rows limited, the rows chip and Show All take the place of the window and
        // amplitude chips, so the bar never has to fit all four.
        QVERIFY(!shown(QStringLiteral("ViewerWindowMenu")) && !shown(QStringLiteral("ViewerAmplitudeMenu")));
        problem = apartInside(line + QStringList{"ViewerRowsChip", "ViewerShowAllRows"});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // The size is part of the name, so the three window sizes do not overwrite one another's
        // pictures.
        grabBoth(QStringLiteral("compact-viewer-rows-%1x%2").arg(size.width()).arg(size.height()));
        click(QStringLiteral("ViewerShowAllRows"));
        QCOMPARE(model_->rowsText(), QString());
        // Zero or less stands for all rows, and the form written to the settings is -1, as the
        // next check shows. The limit of 8 is thus replaced by a stored value, not left behind.
        QVERIFY(model_->viewer()->rowsPerScreen() <= 0);
        QCOMPARE(settings_->integerValue("viewerRowsPerScreen"), std::optional<long long>(-1));
        QTRY_VERIFY(shown(QStringLiteral("ViewerAmplitudeMenu")));
    }

    // Annotate: a tap on the traces opens the quick annotation's bubble there (inside the window,
    // clear of the rail), a sideways drag one that lasts; Add stores each with the recording.
    void annotateAddsWhereTheTracesAreTappedOrDragged_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("320 x 568") << QSize(320, 568);
        QTest::newRow("390 x 844") << QSize(390, 844);
        QTest::newRow("844 x 390") << QSize(844, 390);
    }
    void annotateAddsWhereTheTracesAreTappedOrDragged() {
        QFETCH(QSize, size);
        QVERIFY(show(size));
        // Key presses go to the focused item of an active window, and this test types into the
        // bubble's text field.
        view_->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view_.get()));
        const std::size_t before = storedRecording(recordingId(1)).reviewAnnotations().size();
        click(QStringLiteral("ViewerTool-Annotate"));
        QVERIFY(model_->viewer()->annotations()->isAnnotating());
        AnnotationActionsModel* actions = model_->viewer()->annotations()->actions();
        QQuickItem* traces = item(QStringLiteral("PhoneViewerTraces"));
        // The row labels take up the left of the traces item, so a time has to be measured from
        // labelWidth and along plotWidth, not across the item's whole width.
        const double labelWidth = traces->property("labelWidth").toDouble();
        const double plotWidth = traces->property("plotWidth").toDouble();
        // Turns a fraction of the plot into a window position. The window shows 20 to 30 seconds,
        // so 0.3 is 23 s, 0.2 is 22 s and 0.6 is 26 s, which are the values checked at the end.
        const auto at = [&](double fraction, double y) {
            return traces->mapToScene(QPointF(labelWidth + plotWidth * fraction, y)).toPoint();
        };
        // Adds the open draft with a text typed into its bubble.
        const auto addTyped = [&](const QString& text) -> QString {
            // Problems come back as text, with an empty string for success, because a QVERIFY
            // inside a lambda would leave just the lambda and let the test go on.
            if (!QTest::qWaitFor(
                    [&] { return actions->hasDraft() && shown(QStringLiteral("QuickAnnotationText")); }))
                return QStringLiteral("no draft");
            const QString where =
                apartInside({QStringLiteral("QuickAnnotationBubble"), QStringLiteral("ViewerToolRail")});
            if (!where.isEmpty()) return where;
            // Nothing lies over the bubble: its ground shows near its leading edge.
            QQuickItem* bubble = item(QStringLiteral("QuickAnnotationBubble"));
            // Being visible does not prove that nothing is drawn on top, so the picture itself is
            // sampled at a point near the bubble's top left. Picture pixels are device pixels,
            // hence the factor from window points.
            const QImage shot = view_->grabWindow();
            const QPointF near = bubble->mapToScene(QPointF(40, 5)) * shot.devicePixelRatio();
            if (shot.pixelColor(near.toPoint()) != bubble->property("color").value<QColor>())
                return QStringLiteral("the bubble is covered");
            // Keys sent before the field has focus would go elsewhere and the text would come out
            // short, so focus is awaited before typing.
            if (!QTest::qWaitFor(
                    [&] { return item(QStringLiteral("QuickAnnotationText"))->hasActiveFocus(); }))
                return QStringLiteral("the text field has no keys");
            // Each character is sent as a Latin-1 key, so texts passed in have to stay within that
            // set. The draft is compared with the whole text right after.
            for (const QChar c : text) QTest::keyClick(view_.get(), c.toLatin1());
            if (actions->draftText() != text) return QStringLiteral("typed: ") + actions->draftText();
            click(QStringLiteral("QuickAnnotationAdd"));
            return actions->hasDraft() ? QStringLiteral("still a draft") : QString();
        };
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, at(0.3, traces->height() * 0.6));
        QTRY_VERIFY(actions->hasDraft());
        grabBoth(QStringLiteral("compact-viewer-point-draft-%1x%2").arg(size.width()).arg(size.height()));
        QString problem = addTyped(QStringLiteral("Spike"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // A sideways drag from a fifth of the plot to three fifths: a span of four seconds.
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, at(0.2, traces->height() * 0.4));
        // Eight moves of 0.05 take the pointer from 0.2 to 0.6 of the plot. The small steps give
        // the drag handler a movement to recognise rather than one jump.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(view_.get(), at(0.2 + 0.05 * step, traces->height() * 0.4));
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, at(0.6, traces->height() * 0.4));
        QTRY_VERIFY(actions->hasDraft());
        QVERIFY(!actions->draftDurationText().isEmpty());
        // A sideways drag is also the natural gesture for paging, so an unchanged start shows that
        // annotating took it for itself.
        QCOMPARE(model_->viewer()->paging()->windowStart(), 20.0);  // the drag did not pan
        grabBoth(QStringLiteral("compact-viewer-span-draft-%1x%2").arg(size.width()).arg(size.height()));
        problem = addTyped(QStringLiteral("Drowsy"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Held as a copy for the rest of the test, because find() returns pointers to its
        // elements.
        const auto added = storedRecording(recordingId(1)).reviewAnnotations();
        QCOMPARE(added.size(), before + 2);
        const auto find = [&](const std::string& text) -> const nevo::ReviewAnnotation* {
            for (const auto& a : added)
                if (a.text == text) return &a;
            return nullptr;
        };
        QVERIFY(find("Spike") && find("Drowsy"));
        // A click falls on whole points, so the time can be slightly off; half a second is a
        // twentieth of the ten-second window.
        QVERIFY(std::abs(find("Spike")->onsetSeconds - 23) < 0.5);
        // A tapped annotation may be stored with no duration or with zero; both mean a single
        // moment. The dragged one must have a duration, 26 - 22 = 4 seconds.
        QVERIFY(!find("Spike")->durationSeconds || *find("Spike")->durationSeconds == 0);
        QVERIFY(std::abs(find("Drowsy")->onsetSeconds - 22) < 0.5);
        QVERIFY(find("Drowsy")->durationSeconds && std::abs(*find("Drowsy")->durationSeconds - 4) < 0.5);
        QCOMPARE(model_->annotationScopeTitles().last(), QStringLiteral("Added 2"));
        grabBoth(QStringLiteral("compact-viewer-annotated-%1x%2").arg(size.width()).arg(size.height()));
    }

    // The wide viewer's keys page the compact one while nothing is up, and come back to it when
    // a panel that took them (its text field) closes.
    void theWideViewersKeysPageTheCompactViewer() {
        QVERIFY(show({390, 844}));
        view_->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view_.get()));
        ViewerPagingModel* paging = model_->viewer()->paging();
        // Each step starts from where the one before ended, so the order matters: 20 to 30 and
        // back by a page of ten, to 21 and back by one second, then End at 60 - 10 = 50, and Home
        // at 0.
        const struct {
            Qt::Key key;
            double start;
        } steps[] = {
            {Qt::Key_PageDown, 30}, {Qt::Key_PageUp, 20}, {Qt::Key_Right, 21},
            {Qt::Key_Left, 20},     {Qt::Key_End, 50},    {Qt::Key_Home, 0},
        };
        for (const auto& step : steps) {
            QTest::keyClick(view_.get(), step.key);
            QTRY_COMPARE(paging->windowStart(), step.start);
        }
        // The go-to panel's field has the keys: Page Down is not the viewer's.
        QVERIFY(openPanel(QStringLiteral("goTo"), QStringLiteral("ViewerGoToPanel")));
        QTest::keyClick(view_.get(), Qt::Key_PageDown);
        // Home left the start at 0, so a Page Down that slipped past the text field would show as
        // 10 here.
        QCOMPARE(paging->windowStart(), 0.0);
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QTRY_COMPARE(model_->openPanel(), QString());
        // The next key has to wait for this: until the host has the focus again, Page Down would
        // not reach the viewer.
        QTRY_VERIFY(host_->hasActiveFocus());
        QTest::keyClick(view_.get(), Qt::Key_PageDown);
        QTRY_COMPARE(paging->windowStart(), 10.0);
        QTest::keyClick(view_.get(), Qt::Key_Space);
        QTRY_VERIFY(paging->isAutoPaging());
    }

    // A cleaned run's banner, its run's long name cut on its one line, fits the window above the
    // rows: it covers neither the first row, the rail nor the top bar.
    void theCleanedBannerFitsAboveTheRows_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("320 x 568") << QSize(320, 568);
        QTest::newRow("390 x 844") << QSize(390, 844);
        QTest::newRow("844 x 390") << QSize(844, 390);
    }
    void theCleanedBannerFitsAboveTheRows() {
        QFETCH(QSize, size);
        const nevo::Recording r = storedRecording(recordingId(1));
        nevo::PreprocessingRun run;
        // Reuses the id helper simply for another fixed id; 7 is not the number of a recording in
        // the library.
        run.id = recordingId(7);
        run.recordingId = r.id;
        // Long enough that it cannot fit on the banner's line in the two narrow windows, which the
        // check for cut text below depends on.
        run.name = "Basic preparation 2026-12-30 with average reference";
        run.createdAt = nevo::Timestamp::fromUnixSeconds(1'735'689'900);
        nevo::PreprocessingReferenceSettings reference;
        reference.method = nevo::PreprocessingReferenceMethod::commonAverage;
        run.referenceSettings = reference;
        // Ties the run to this recording, its first four channels and the same reference settings
        // stored in the run just above, so the reference has to be settled before the contract is
        // made.
        run.inputContract = nevo::fixedReferenceInputContract({0, 1, 2, 3}, {}, reference, r, {});
        // Saved before show(), since the host is given the run's id when it is created and looks
        // the run up from there.
        QVERIFY(app_->model().savePreprocessingRun(run));
        QVERIFY(show(size, 20, QString::fromStdString(run.id.text())));
        QTRY_VERIFY(model_->viewer()->showsCleanedRun());
        QTRY_VERIFY(shown(QStringLiteral("ViewerCleanedBanner")));
        const QString problem =
            apartInside({QStringLiteral("ViewerTopBar"), QStringLiteral("ViewerCleanedBanner"),
                         QStringLiteral("ViewerToolRail")});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        const QRectF banner = sceneRect(item(QStringLiteral("ViewerCleanedBanner")));
        // The banner has to end where the traces begin or higher, so it takes its own space and
        // covers no part of the first row.
        QVERIFY(banner.bottom() <= sceneRect(item(QStringLiteral("PhoneViewerTraces"))).top());
        QQuickItem* text = item(QStringLiteral("ViewerCleanedBannerText"));
        QCOMPARE(text->property("lineCount").toInt(), 1);
        QVERIFY(sceneRect(text).right() < sceneRect(item(QStringLiteral("ViewerShowOriginal"))).left());
        // Cutting is demanded at 320 and 390 points alone; at 844 the whole name may fit, and
        // either outcome is accepted.
        if (size.width() < 400) QVERIFY(text->property("truncated").toBool());
        // Its switch still shows the recorded signal.
        click(QStringLiteral("ViewerShowOriginal"));
        QTRY_VERIFY(model_->showsOriginal());
        grabBoth(QStringLiteral("compact-viewer-cleaned-%1x%2").arg(size.width()).arg(size.height()));
    }

    // Montage's Edit Pairs and Save as Preset…, Export's Segment and Research Handoff: the panel gives
    // way to its sheet over the viewer, which starts from the window on screen.
    void thePanelsLeadOnToTheRecordingSheets() {
        QVERIFY(show({390, 844}));
        // Each case gives the panel to open, the item that shows it is ready, the row to click and
        // the sheet that must follow. The row's name also serves in failure messages and picture
        // names, since two rows lead to the same sheet.
        const struct {
            const char* panel;
            const char* marker;
            const char* row;
            const char* sheet;
        } cases[] = {
            {"montage", "ViewerMontageEditPairs", "ViewerMontageEditPairs", "PhoneMontageEditor"},
            {"montage", "ViewerMontageSavePreset", "ViewerMontageSavePreset", "PhoneMontageEditor"},
            {"export", "ViewerExportSegment", "ViewerExportSegment", "PhoneExportSegment"},
            {"export", "ViewerResearchHandoff", "ViewerResearchHandoff", "ResearchHandoffSheet"},
        };
        for (const auto& c : cases) {
            const QString sheet = QString::fromLatin1(c.sheet);
            QVERIFY2(openPanel(QString::fromLatin1(c.panel), QString::fromLatin1(c.marker)), c.row);
            click(QString::fromLatin1(c.row));
            // The panel is already closed when the click returns, while the sheet may still be on
            // its way; hence a plain comparison first and then a wait.
            QCOMPARE(model_->openPanel(), QString());
            QTRY_VERIFY2(shownInWindow(sheet), c.sheet);
            if (sheet == QLatin1String("ResearchHandoffSheet")) {
                // The window on screen is the handoff's range: 00:20 to 00:30.
                QTRY_VERIFY(shownInWindow(QStringLiteral("HandoffRange-Current")));
                // The sheet object is looked up among root_'s children, although what it draws
                // appears in the window's overlay, where the visible parts are searched for.
                auto* handoff = root_->findChild<QObject*>(QStringLiteral("PhoneResearchHandoffSheet"));
                QVERIFY(handoff);
                auto* sheetModel = handoff->property("model").value<QObject*>();
                QVERIFY(sheetModel);
                QCOMPARE(sheetModel->property("scopeKind").toString(),
                         QStringLiteral("Current Viewer Window"));
                // Start and length come from the window on screen, 20 and 10 seconds, without
                // anything being typed into the sheet.
                QCOMPARE(sheetModel->property("viewerStart").toDouble(), 20.0);
                QCOMPARE(sheetModel->property("viewerDuration").toDouble(), 10.0);
            }
            if (sheet == QLatin1String("PhoneExportSegment")) {
                auto* segment = root_->findChild<QObject*>(QStringLiteral("PhoneSegmentExportSheet"));
                QVERIFY(segment);
                auto* segmentModel = segment->property("segment").value<QObject*>();
                QVERIFY(segmentModel);
                QCOMPARE(segmentModel->property("startSeconds").toDouble(), 20.0);
                // This sheet keeps an end and not a length: 20 + 10 = 30.
                QCOMPARE(segmentModel->property("endSeconds").toDouble(), 30.0);
            }
            grab(QStringLiteral("compact-viewer-sheet-%1.png").arg(QString::fromLatin1(c.row)));
            // Emptying the property takes the sheet down. The wait after it keeps the sheet from
            // lying over the panel that the next case opens.
            host_->setProperty("sheet", QString());
            QTRY_VERIFY2(!shownInWindow(sheet), c.sheet);
        }
    }

    // The selection bar: Analyze lists the modules and keeps a route over the window and the
    // selected rows, then shows the module's page over the viewer; Colour stores the rows' colour.
    void theSelectionBarAnalyzesAndColoursTheSelectedRows() {
        QVERIFY(show({390, 844}));
        // Selected through the model, since the subject here is the bar that appears for a
        // selection and not the way rows are picked.
        model_->viewer()->setSelectedTraceIds({QStringLiteral("channel-1"), QStringLiteral("channel-3")});
        QTRY_VERIFY(shown(QStringLiteral("SelectedChannelActions")));
        QCOMPARE(model_->analyzeItems().size(), 8);
        QCOMPARE(model_->analyzeItems().first().toMap().value("title").toString(),
                 QStringLiteral("Power Spectral Analysis"));
        click(QStringLiteral("ViewerSelectedAnalyze"));
        QTRY_VERIFY(shownInWindow(QStringLiteral("ViewerAnalyze-Time-Domain Signal Metrics")));
        grab(QStringLiteral("compact-viewer-analyze-menu.png"));
        // The menu's entries lie in the overlay, where click() does not look, so the entry is
        // found from the window's content item and clicked by its own centre.
        QQuickItem* entry = nevo::testing::findItem(
            view_->contentItem(), QStringLiteral("ViewerAnalyze-Time-Domain Signal Metrics"));
        QTest::mouseClick(view_.get(), Qt::LeftButton, {},
                          entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
        QTRY_VERIFY(!host_->property("analysisRoute").toString().isEmpty());
        // The host keeps just the route's id; the route itself is kept by compact_ and looked up
        // there.
        const QString id = host_->property("analysisRoute").toString();
        const auto* route = compact_->route(id);
        QVERIFY(route);
        QCOMPARE(route->module, nevo::analysispages::ResearchAnalysisModule::timeDomain);
        QCOMPARE(route->context.recording.id, recordingId(1));
        QCOMPARE(route->context.visibleStart, 20.0);
        QCOMPARE(route->context.visibleDuration, 10.0);
        // The numbers in the selected trace ids become the channel indexes: channel-1 and
        // channel-3 give 1 and 3.
        QCOMPARE(route->context.initialChannelIndexes, (std::vector<std::int64_t>{1, 3}));
        QCOMPARE(route->context.initialDataSourceID, std::string("raw"));
        QVERIFY(!compact_->routeShowsPowerSpectrum(id));
        auto* stack = nevo::testing::findItem(view_->contentItem(), QStringLiteral("ViewerAnalysisStack"));
        QTRY_VERIFY(stack && stack->property("currentItem").value<QQuickItem*>());
        QCOMPARE(stack->property("currentItem").value<QQuickItem*>()->property("routeId").toString(), id);
        grab(QStringLiteral("compact-viewer-analysis-page.png"));
        // An empty route id takes the analysis page down and brings back the viewer, which has to
        // be clear before the selection bar is used again.
        host_->setProperty("analysisRoute", QString());
        QTRY_VERIFY(!nevo::testing::findItem(view_->contentItem(), QStringLiteral("ViewerAnalysisStack")));
        // The power spectrum has a page of its own.
        QVERIFY(QMetaObject::invokeMethod(host_, "openAnalysis",
                                          Q_ARG(QVariant, QStringLiteral("Power Spectral Analysis"))));
        QVERIFY(compact_->routeShowsPowerSpectrum(host_->property("analysisRoute").toString()));
        host_->setProperty("analysisRoute", QString());
        // A title that names no module keeps nothing.
        QCOMPARE(model_->launchAnalysis(QStringLiteral("Spectrum")), QString());

        QCOMPARE(model_->colourItems().size(), 6);
        click(QStringLiteral("ViewerSelectedColour"));
        QTRY_VERIFY(shownInWindow(QStringLiteral("ViewerRowColour-Teal")));
        grab(QStringLiteral("compact-viewer-colour-menu.png"));
        entry = nevo::testing::findItem(view_->contentItem(), QStringLiteral("ViewerRowColour-Teal"));
        QTest::mouseClick(view_.get(), Qt::LeftButton, {},
                          entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
        // The colour is written to the stored recording, so the wait is for the stored value to
        // exist at all before it is opened on the next line.
        QTRY_VERIFY(bool(storedRecording(recordingId(1)).rowDisplay));
        const auto display = storedRecording(recordingId(1)).rowDisplay.optional().value();
        // One entry for each selected row and none for the other eight, so colouring leaves
        // unselected rows without a stored display.
        QCOMPARE(display.size(), std::size_t(2));
        QCOMPARE(display.at("channel-1").colorName, std::optional<std::string>("Teal"));
        QCOMPARE(display.at("channel-3").colorName, std::optional<std::string>("Teal"));
    }

    // Details names the recording's subject; the red tag shows the time under the pointer.
    void detailsNameTheSubjectAndTheRedTagFollowsThePointer() {
        QVERIFY(show({390, 844}));
        QString subject;
        // The details come as groups of label and value rows. If no row were labelled Subject, the
        // text would stay empty and the comparison below would fail.
        for (const QVariant& group : model_->detailGroups())
            for (const QVariant& row : group.toList())
                if (row.toMap().value("label").toString() == QLatin1String("Subject"))
                    subject = row.toMap().value("value").toString();
        QCOMPARE(subject, QStringLiteral("Subject A"));
        QVERIFY(!shown(QStringLiteral("ViewerRedTag")));
        QQuickItem* traces = item(QStringLiteral("PhoneViewerTraces"));
        const double labelWidth = traces->property("labelWidth").toDouble();
        const double plotWidth = traces->property("plotWidth").toDouble();
        // The middle of the plot is 20 + 5 = 25 seconds. Rounding to a whole point can shift the
        // time a little, so the check further down asks just for the beginning 00:2.
        const QPoint at =
            traces->mapToScene(QPointF(labelWidth + plotWidth / 2, traces->height() / 2)).toPoint();
        QTest::mouseMove(view_.get(), at);
        QTRY_VERIFY(shown(QStringLiteral("ViewerRedTag")));
        QQuickItem* tag = item(QStringLiteral("ViewerRedTag"));
        const QString time = tag->property("time").toString();
        QVERIFY2(time.startsWith(QStringLiteral("00:2")), qPrintable(time));
        // Worked out again from the viewer's own hover position, so the tag has to agree with the
        // model and not merely show some time in the window.
        QCOMPARE(time,
                 model_->timeTagText(model_->viewer()->tools()->hover().value("x").toDouble(), plotWidth));
        // Centred on the line, inside the plot.
        const double centre = tag->mapToScene(QPointF(tag->width() / 2, 0)).x();
        // The tag follows the pointer's whole-point position, so two points are allowed for
        // rounding at both ends.
        QVERIFY(std::abs(centre - at.x()) <= 2);
        grab(QStringLiteral("compact-viewer-red-tag.png"));
    }

    // Prepare Signal's Open Cleaned Signal, once its run is saved: the run in the full-window
    // viewer, cleaned, with its banner and no recording to switch to.
    void openCleanedSignalShowsTheSavedRunInTheViewer() {
        QVERIFY(show({390, 844}));
        model_->viewer()->setModalFlag(QStringLiteral("showPrepareSignal"), true);
        QTRY_VERIFY(shownInWindow(QStringLiteral("PreprocessSignalPhone")));
        QQuickItem* pageItem =
            nevo::testing::findItem(view_->contentItem(), QStringLiteral("PreprocessSignalPhone"));
        auto* prepare = pageItem->property("model").value<PhonePreparePageModel*>();
        QVERIFY(prepare);
        // Reading and preparing the signal is real work here, so this wait and the one for saving
        // have 30 seconds instead of the usual few. Saving starts after the traces are there.
        QTRY_VERIFY_WITH_TIMEOUT(!prepare->windowStep().value("isLoading").toBool() &&
                                     prepare->windowStep().value("hasTraces").toBool(),
                                 30'000);
        prepare->setStep(4);
        prepare->perform(QStringLiteral("save"));
        QTRY_VERIFY_WITH_TIMEOUT(prepare->savedID().has_value(), 30'000);
        // The id is compared in lower case below, because the page may hold it in different letter
        // case from this text.
        const QString runId = QString::fromStdString(prepare->savedID()->text());
        QTRY_VERIFY(shownInWindow(QStringLiteral("PreprocessOpenCleanedSignal")));
        prepare->perform(QStringLiteral("openCleaned"));
        QTRY_COMPARE(pageItem->property("cleanedRunId").toString().toLower(), runId.toLower());
        // The second host, over the Prepare Signal cover.
        QQuickItem* cleaned = nullptr;
        // Two hosts now share the same object name, so a search by name could return the plain one
        // underneath. This walks the whole tree and keeps the host that carries a cleaned run's
        // id. It is a std::function because it calls itself.
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
            if (at->objectName() == QLatin1String("PhoneViewerHost") &&
                !at->property("cleanedRunId").toString().isEmpty())
                cleaned = at;
            for (QQuickItem* child : at->childItems()) look(child);
        };
        // The search is inside the condition, so it runs again at each poll until the second host
        // has been created.
        QTRY_VERIFY((look(view_->contentItem()), cleaned != nullptr));
        QCOMPARE(cleaned->property("cleanedRunId").toString().toLower(), runId.toLower());
        auto* viewer = cleaned->property("model").value<CompactViewerModel*>();
        QVERIFY(viewer && viewer->viewer());
        QTRY_VERIFY(viewer->viewer()->showsCleanedRun());
        QCOMPARE(viewer->viewer()->cleanedRunId(), nevo::qt::quuid(*prepare->savedID()));
        QVERIFY(!viewer->cleanedText().isEmpty());
        // A saved run is opened for itself, so the recordings menu has nothing to offer in this
        // viewer.
        QVERIFY(!viewer->canSwitch());
        // Searched within the second host, so the viewer underneath cannot answer for it.
        QTRY_VERIFY(nevo::testing::findItem(cleaned, QStringLiteral("ViewerCleanedBanner"))->isVisible());
        grab(QStringLiteral("compact-viewer-cleaned.png"));
    }

    // Export Segment's strip: a press up to 20 points outside an edge takes that edge (tenths of a
    // second, the other bound kept), one farther out moves the whole segment with its length.
    void theSegmentStripsHandlesMoveOneBound() {
        QVERIFY(show({390, 844}));
        // Sends the request that the Export panel's Segment row leads to, without opening the
        // panel again.
        emit model_->segmentRequested();
        QObject* segment = nullptr;
        // The assignment is part of the polled condition: the sheet is looked up anew until it
        // exists, and its strip must be on screen as well.
        QTRY_VERIFY((segment = root_->findChild<QObject*>(QStringLiteral("PhoneSegmentExportSheet"))) &&
                    shownInWindow(QStringLiteral("SegmentExportStrip")));
        // Kept so that a later check can tell whether the sheet still works on the same model
        // after a drag.
        QObject* model = segment->property("segment").value<QObject*>();
        // The drags below start from scene positions, which would be out of date if the sheet were
        // still moving.
        QTest::qWait(400);  // the sheet has risen into its place
        QQuickItem* track =
            nevo::testing::findItem(view_->contentItem(), QStringLiteral("SegmentExportStrip"));
        QQuickItem* window = nevo::testing::findItem(track, QStringLiteral("PhoneWindowStripWindow"));
        QVERIFY(track && window);
        // The recording lasts 60 seconds across the whole track: a track 360 points wide would
        // give 6 points a second, and a move of 4 seconds would be 24 points.
        const double k = track->width() / 60;  // points a second
        // The strip's own reports of a press at `fromX` (scene) and a move of `seconds`' width.
        QQuickItem* strip = track->parentItem();
        // dragMoved is given the distance from the press and not from the previous move, so for 4
        // seconds the four reports are worth 1, 2, 3 and 4 seconds. The press is turned from scene
        // to track coordinates first.
        const auto drag = [&](double fromX, double seconds) {
            const double x = fromX - track->mapToScene(QPointF(0, 0)).x();
            QVERIFY(QMetaObject::invokeMethod(strip, "dragBegan", Q_ARG(double, x),
                                              Q_ARG(double, track->width())));
            for (int step = 1; step <= 4; ++step)
                QVERIFY(QMetaObject::invokeMethod(strip, "dragMoved", Q_ARG(double, k* seconds* step / 4)));
            QVERIFY(QMetaObject::invokeMethod(strip, "dragEnded"));
        };
        // Left and right are worked out at each call, because the segment's window moves with each
        // drag.
        const auto left = [&] { return window->mapToScene(QPointF(0, 0)).x(); };
        const auto right = [&] { return window->mapToScene(QPointF(window->width(), 0)).x(); };
        QCOMPARE(model->property("startSeconds").toDouble(), 20.0);
        QCOMPARE(model->property("endSeconds").toDouble(), 30.0);
        // Pressed within the 20 points that belong to an edge, so the start alone moves: 20 + 4 =
        // 24, give or take the width of a few points.
        drag(left() - 15, 4);
        QCOMPARE(segment->property("segment").value<QObject*>(), model);  // the same sheet model throughout
        QCOMPARE(model->property("endSeconds").toDouble(), 30.0);
        QVERIFY2(std::abs(model->property("startSeconds").toDouble() - 24) <= 0.3,
                 qPrintable(model->property("startSeconds").toString()));
        const double start = model->property("startSeconds").toDouble();
        // Rounding to a tenth changes nothing, so the start was already stored in tenths.
        QCOMPARE(std::round(start * 10) / 10, start);
        // The same from the other side, with a move to the left: the end goes from 30 to 28 and
        // the start stays where the first drag left it.
        drag(right() + 15, -2);
        QVERIFY2(std::abs(model->property("endSeconds").toDouble() - 28) <= 0.3,
                 qPrintable(model->property("endSeconds").toString()));
        QCOMPARE(model->property("startSeconds").toDouble(), start);
        // 25 points outside: the whole segment, its length kept.
        const double length = model->property("endSeconds").toDouble() - start;
        // Beyond the 20 points the press belongs to the whole segment. Ten seconds on from about
        // 24 to 28 gives 34 to 38, well inside the 60, so no end of the recording shortens the
        // move.
        drag(left() - 25, 10);
        QVERIFY(model->property("startSeconds").toDouble() > start + 8);
        QVERIFY(std::abs(model->property("endSeconds").toDouble() -
                         model->property("startSeconds").toDouble() - length) < 1e-6);
        grab(QStringLiteral("compact-segment-strip.png"));
        host_->setProperty("sheet", QString());
    }

    void theChannelChipsSaveThroughTheApplication() {
        QVERIFY(show({390, 844}));
        QVERIFY(openPanel(QStringLiteral("channels"), QStringLiteral("ViewerChannelsQuick-None")));
        QCOMPARE(model_->channelCountText(), QStringLiteral("10 of 10"));
        // Read after the panel is open, so that the counts below belong to the clicks and not to
        // the opening.
        const int before = counting_->updates;
        // The rows stay the same items through the choices: only their switches change.
        const QPointer<QQuickItem> row = item(QStringLiteral("ViewerChannel-E3"));
        QVERIFY(row);
        QVERIFY(row->property("isOn").toBool());
        click(QStringLiteral("ViewerChannelsQuick-None"));
        // One choice is one save, even though it changes all ten channels.
        QCOMPARE(counting_->updates, before + 1);
        QVERIFY(storedRecording(recordingId(1)).selectedChannelIndexes.empty());
        QTRY_COMPARE(model_->channelCountText(), QStringLiteral("0 of 10"));
        QCOMPARE(item(QStringLiteral("ViewerChannel-E3")), row.data());
        QVERIFY(!row->property("isOn").toBool());
        click(QStringLiteral("ViewerChannelsQuick-First 10"));
        QCOMPARE(counting_->updates, before + 2);
        QCOMPARE(storedRecording(recordingId(1)).selectedChannelIndexes.size(), std::size_t(10));
        QCOMPARE(item(QStringLiteral("ViewerChannel-E3")), row.data());
        QVERIFY(row->property("isOn").toBool());
        // A switch turns its own channel off and keeps the other rows.
        const QPointer<QQuickItem> other = item(QStringLiteral("ViewerChannel-E4"));
        click(QStringLiteral("ViewerChannel-E3"));
        // One switch takes one channel out of the ten just selected: 9 are left.
        QCOMPARE(storedRecording(recordingId(1)).selectedChannelIndexes.size(), std::size_t(9));
        QVERIFY(!row->property("isOn").toBool());
        QCOMPARE(item(QStringLiteral("ViewerChannel-E4")), other.data());
        QVERIFY(other->property("isOn").toBool());
        model_->setChannelSearch(QStringLiteral("E1"));
        // The search text fits a single label, so the row labelled E1 stands alone and the chip
        // applied below acts on that row.
        QCOMPARE(model_->channelRows()->count(), 1);
        QCOMPARE(model_->channelRowItems().front().label, QStringLiteral("E1"));
        // Chips are named by their action's number written as text, so the enum value is converted
        // here instead of being typed as a literal.
        model_->applyChannelChip(QString::number(int(nevo::compact::PhoneChannelChipAction::onlyThese)));
        QCOMPARE(storedRecording(recordingId(1)).selectedChannelIndexes, (std::vector<std::int64_t>{1}));
    }

    void theFilterSteps() {
        QVERIFY(show({390, 844}));
        // Starts from a known state, so that the first step up leads from Off to the lowest value.
        model_->resetFilter();
        QVERIFY(openPanel(QStringLiteral("filter"), QStringLiteral("ViewerHighPassUp")));
        QCOMPARE(model_->filter().value("highText").toString(), QStringLiteral("Off"));
        click(QStringLiteral("ViewerHighPassUp"));
        QCOMPARE(model_->filter().value("highText").toString(), QStringLiteral("0.1 Hz"));
        click(QStringLiteral("ViewerHighPassUp"));
        QCOMPARE(model_->filter().value("highText").toString(), QStringLiteral("0.3 Hz"));
        click(QStringLiteral("ViewerHighPassDown"));
        // The steps run back the way they came, 0.3 to 0.1 to Off. Off keeps the last frequency,
        // as the check for 0.1 shows, so highPassHz alone does not say whether the filter is on.
        click(QStringLiteral("ViewerHighPassDown"));
        QCOMPARE(model_->filter().value("highText").toString(), QStringLiteral("Off"));
        QCOMPARE(model_->viewer()->display()->filterSettings().highPassHz, 0.1);
        click(QStringLiteral("ViewerLowPassUp"));
        // The first step up from the reset state gives 15 Hz.
        QCOMPARE(model_->filter().value("lowText").toString(), QStringLiteral("15 Hz"));
        click(QStringLiteral("ViewerFilterReset"));
        QCOMPARE(model_->viewer()->display()->filterSettings(), nevo::FilterSettings::standard);
    }

    // The recording's stored display filter (the one its page's Filter sheet writes) is the one the
    // viewer opens with and draws with; a change in the viewer is stored with the recording, and
    // the page's change while the viewer is on reaches it. A recording without one opens as
    // before, unfiltered.
    void theRecordingsStoredFilterOpensTheViewerAndItsChangesAreStored() {
        // The largest absolute sample over the traces on screen, used to see whether the filter
        // reached the drawn signal and not just the settings. With no traces loaded it gives 0, so
        // the later comparisons wait for loading to end first.
        const auto peak = [this] {
            double most = 0;
            for (const nevo::SignalTrace& t : model_->viewer()->paging()->traces())
                for (double v : t.samples) most = std::max(most, std::abs(v));
            return most;
        };
        const auto settled = [this] { return !model_->viewer()->paging()->isLoading(); };
        const nevo::FilterSettings highPass = nevo::FilterSettings::opening(5.0);
        // Stored before show(), so the viewer has to find the filter with the recording when it
        // opens.
        QVERIFY(viewerApp()->setViewerFilter(highPass, recordingId(1)));
        QVERIFY(show({390, 844}));
        QCOMPARE(model_->viewer()->display()->filterSettings(), highPass);
        QVERIFY(openPanel(QStringLiteral("filter"), QStringLiteral("ViewerHighPassUp")));
        QCOMPARE(model_->filter().value("highText").toString(), QStringLiteral("5 Hz"));
        QQuickItem* panel = item(QStringLiteral("ViewerFilterPanel"));
        // The panel's number has no name of its own here, so the tree is searched for a visible
        // text item reading exactly 5 Hz.
        const std::function<bool(QQuickItem*)> showsText = [&](QQuickItem* at) {
            if (at->isVisible() && at->inherits("QQuickText") &&
                at->property("text").toString() == QStringLiteral("5 Hz"))
                return true;
            const auto children = at->childItems();
            return std::any_of(children.begin(), children.end(), showsText);
        };
        QVERIFY(showsText(panel));
        // The 2 Hz sines drawn through the 5 Hz high-pass are a fraction of their size.
        const double filtered = peak();
        click(QStringLiteral("ViewerFilterReset"));
        QTRY_VERIFY(settled());
        QTRY_VERIFY(peak() > 2 * filtered);
        // Reset leaves no stored filter at all, rather than a stored one that happens to be
        // neutral.
        QVERIFY(!storedRecording(recordingId(1)).viewerFilter);
        click(QStringLiteral("ViewerLowPassUp"));
        const nevo::FilterSettings lowPass = model_->viewer()->display()->filterSettings();
        QVERIFY(lowPass.isLowPassOn());
        // The whole filter is compared, so the stored one has to match what the viewer now uses in
        // each of its settings.
        QCOMPARE(storedRecording(recordingId(1)).viewerFilter, std::optional(lowPass));
        // The page's Filter sheet writes while the viewer is on: the viewer follows.
        QVERIFY(viewerApp()->setViewerFilter(highPass, recordingId(1)));
        QTRY_COMPARE(model_->viewer()->display()->filterSettings(), highPass);
        QTRY_COMPARE(model_->filter().value("highText").toString(), QStringLiteral("5 Hz"));
        QTRY_VERIFY(settled());
        // One percent is allowed over the first filtered peak, since the same window is filtered
        // once more.
        QTRY_VERIFY(peak() < filtered * 1.01);
        // A recording that stores none opens unfiltered.
        model_->switchTo(nevo::qt::quuid(recordingId(2)));
        QTRY_COMPARE(model_->viewer()->recordingId(), nevo::qt::quuid(recordingId(2)));
        // After the switch both conditions are needed: loading may have ended while the rows are
        // not there yet.
        QTRY_VERIFY(settled() && model_->viewer()->rowCount() > 0);
        QCOMPARE(model_->viewer()->display()->filterSettings(), nevo::FilterSettings::defaults);
        QCOMPARE(model_->filter().value("highText").toString(), QStringLiteral("Off"));
        // Another recording, but made with the same kind of sine, so twice the filtered peak still
        // tells an unfiltered signal from a filtered one.
        QVERIFY(peak() > 2 * filtered);
        // Opening a recording without a filter must not store one for it.
        QVERIFY(!storedRecording(recordingId(2)).viewerFilter);
    }

    void theAnnotationListsTextsByOnset() {
        QVERIFY(show({390, 844}));
        QVERIFY(openPanel(QStringLiteral("annotations"), QStringLiteral("ViewerAnnotationsPanel")));
        // Both annotations came with the recording, so they count as From File and none as Added.
        QCOMPARE(model_->annotationScopeTitles(), (QStringList{"All 2", "From File 2", "Added 0"}));
        const QVariantList rows = model_->annotationRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toMap().value("text").toString(), QStringLiteral("Eyes closed"));
        QCOMPARE(rows.at(1).toMap().value("timeText").toString(), QStringLiteral("00:13"));
        QCOMPARE(rows.at(1).toMap().value("identifier").toString(),
                 QStringLiteral("ViewerAnnotation-Blink-12"));
        QVERIFY(shown(QStringLiteral("ViewerAnnotation-Blink-12")));
        // Typed in capitals to show that case does not matter. The scope titles keep counting all
        // annotations while the rows shrink to the match.
        model_->setAnnotationSearch(QStringLiteral("EYES"));
        QCOMPARE(model_->annotationRows().size(), 1);
        QCOMPARE(model_->annotationScopeTitles().first(), QStringLiteral("All 2"));
        // No annotation has been added, so this scope is empty and the panel shows its message for
        // an empty list.
        model_->setAnnotationScope(QStringLiteral("added"));
        QCOMPARE(model_->annotationRows().size(), 0);
        QTRY_VERIFY(shown(QStringLiteral("AnnotationsEmpty")));
        // The add button opens the compact editor card over the traces.
        click(QStringLiteral("AnnotationsAddButton"));
        QTRY_VERIFY(shown(QStringLiteral("AnnotationEditorPanel")));
        QVERIFY(shown(QStringLiteral("AnnotationType-Note")));
        click(QStringLiteral("AnnotationCancel"));
        QTRY_VERIFY(!model_->viewer()->annotations()->actions()->editor()->isOpen());
    }

    // A 10,000-character and a right-to-left recording name and annotation text stay on one
    // elided line: the name in the top bar clear of the pager, the annotation in its row clear of
    // its badge and inside the panel.
    void longAndRightToLeftNamesAndAnnotationsStayOnOneLine() {
        // The phrase with its space is 16 characters, and 16 x 625 = 10,000; the check below
        // guards that figure if the wording changes.
        const QString longText = QStringLiteral("Night recording ").repeated(625);
        QCOMPARE(longText.size(), 10000);
        QString arabic;
        for (int i = 0; i < 4; ++i) arabic += QStringLiteral("تسجيل النوم الليلي للمريض الأول ");
        // Finds the first visible text item with exactly this text, or null. An elided item keeps
        // its full text property, so the match works although the screen shows a shortened line.
        const auto textItem = [](QQuickItem* root, const QString& text) {
            QQuickItem* found = nullptr;
            const std::function<void(QQuickItem*)> look = [&](QQuickItem* at) {
                if (!found && at->isVisible() && at->inherits("QQuickText") &&
                    at->property("text").toString() == text)
                    found = at;
                for (QQuickItem* child : at->childItems()) look(child);
            };
            look(root);
            return found;
        };
        // right is a scene position that the text must not pass, with half a point allowed for
        // rounding. Truncated has to be true, which shows that the text was too long and was cut,
        // and the height below 32 rules out a second line.
        const auto oneCutLine = [](QQuickItem* text, double right) {
            QVERIFY(text);
            QCOMPARE(text->property("lineCount").toInt(), 1);
            QVERIFY(text->property("truncated").toBool());
            QVERIFY(text->height() < 32);
            QVERIFY2(text->mapToScene(QPointF(text->width(), 0)).x() <= right + 0.5,
                     qPrintable(QString::number(text->mapToScene(QPointF(text->width(), 0)).x())));
        };
        for (const QString& text : {longText, arabic.trimmed()}) {
            // Begins from the stored recording in each round, so just the name and the first
            // annotation's text change. It is saved before show(), which then opens with the new
            // texts.
            nevo::Recording r = storedRecording(recordingId(1));
            r.displayName = text.toStdString();
            r.annotations[0].text = text.toStdString();
            QVERIFY(viewerApp()->updateRecording(r));
            QVERIFY(show({390, 844}));
            QTRY_COMPARE(model_->recordingName(), text);
            QQuickItem* menu = item(QStringLiteral("ViewerRecordingMenu"));
            QTRY_VERIFY(textItem(menu, text));
            // The limit is the left edge of the previous-page button, the item next to the name in
            // the bar.
            oneCutLine(textItem(menu, text),
                       item(QStringLiteral("ViewerPreviousPage"))->mapToScene(QPointF()).x());
            QVERIFY(openPanel(QStringLiteral("annotations"), QStringLiteral("ViewerAnnotationsPanel")));
            QQuickItem* panel = item(QStringLiteral("ViewerAnnotationsPanel"));
            QTRY_VERIFY(textItem(panel, text));
            // The row's text has to end at least 16 points before the panel's right edge.
            oneCutLine(textItem(panel, text), panel->mapToScene(QPointF(panel->width(), 0)).x() - 16);
            if (text == longText) grab(QStringLiteral("compact-viewer-long-names.png"));
            // The next showing is made afresh over the same library.
            delete root_;
            // Same order as cleanup(), but the app stays open for the next round. After the last
            // round cleanup() meets null pointers, which it accepts.
            root_ = nullptr;
            view_.reset();
            compact_.reset();
            window_.reset();
        }
    }

    // Print… in Export This View writes the window on screen and hands it to the desktop's PDF
    // viewer; where nothing opens PDF files the window's alert says so instead of nothing.
    void printHandsTheWindowOnOrSaysThatNothingOpensIt() {
        QVERIFY(show({320, 568}));
        QStringList printed;
        bool opens = true;
        // Takes the place of the desktop: it notes the file and answers whether something opened
        // it. It refers to opens itself, so changing that variable later changes the answer
        // without setting the opener again.
        model_->viewer()->setPrintOpener([&](const QString& file) {
            printed << file;
            return opens;
        });
        QVERIFY(openPanel(QStringLiteral("export"), QStringLiteral("ViewerPrintButton")));
        click(QStringLiteral("ViewerPrintButton"));
        QTRY_COMPARE(printed.size(), 1);
        QVERIFY(QFileInfo(printed[0]).fileName().endsWith(QStringLiteral(".pdf")));
        QVERIFY(!app_->model().activeError());

        opens = false;
        // Whether the panel is still up after the first print is left open; it is opened again if
        // not.
        if (!shown(QStringLiteral("ViewerPrintButton")))
            QVERIFY(openPanel(QStringLiteral("export"), QStringLiteral("ViewerPrintButton")));
        click(QStringLiteral("ViewerPrintButton"));
        QTRY_COMPARE(printed.size(), 2);
        // The whole message is compared, and value_or gives an empty text when there was no error,
        // so a silent failure does not pass.
        QCOMPARE(QString::fromStdString(app_->model().activeError().value_or("")),
                 QStringLiteral(
                     "The page could not be printed: no application on this computer opens PDF files."));
        // Takes the expected error away again, so the app is closed without one standing.
        app_->model().setActiveError(std::nullopt);
    }

    void exportThisViewMakesOneFileAtATimeAndDropsALateOne() {
        QVERIFY(show({390, 844}));
        const std::filesystem::path folder = documents() / "made";
        std::filesystem::create_directories(folder);
        // Atomic because the writer works on another thread: it sits waiting while the test goes
        // on clicking here, and the two talk through these two values.
        std::atomic<int> writes{0};
        std::atomic<bool> release{false};
        // Replaces the real writer with one whose duration the test decides. Files are numbered by
        // the count, so the first run makes view-1.png and the second view-2.png.
        model_->setExportMaker([&](nevo::exportpanels::ViewerQuickExport, const nevo::Recording&,
                                   const nevo::ExportWindowContext&, const nevo::CancellationToken&) {
            // A slow writer: it waits until the test lets it finish.
            while (!release) QThread::msleep(2);
            const auto file = folder / ("view-" + std::to_string(++writes) + ".png");
            std::ofstream(file) << "png";
            return nevo::ResearchExportArtifact::make("Waveform PNG", file);
        });
        QSignalSpy shares(model_, &CompactViewerModel::shareRequested);
        QVERIFY(openPanel(QStringLiteral("export"), QStringLiteral("ExportWaveformPNGButton")));
        click(QStringLiteral("ExportWaveformPNGButton"));
        QVERIFY(model_->exportRunning());
        QCOMPARE(model_->exportTitles().value("picture").toString(), QStringLiteral("Making the Picture…"));
        // While one export runs, a second start is refused with false, even for another kind of
        // file.
        QVERIFY(!model_->startExport(QStringLiteral("csv")));
        // The same through the button. The writer is still held, so the count of 1 below proves
        // that this click started nothing.
        click(QStringLiteral("ExportWaveformPNGButton"));
        release = true;
        QTRY_VERIFY(!model_->exportRunning());
        QCOMPARE(writes.load(), 1);
        QCOMPARE(shares.count(), 1);
        QVERIFY(std::filesystem::exists(folder / "view-1.png"));

        // Closing the panel while the writer runs: its file is deleted and nothing is offered.
        release = false;
        QVERIFY(model_->startExport(QStringLiteral("figurePNG")));
        model_->closePanel();
        // Let go after the panel has closed, so the file is certain to come late.
        release = true;
        QTRY_COMPARE(writes.load(), 2);
        QTRY_VERIFY(!std::filesystem::exists(folder / "view-2.png"));
        // Gives a late offer time to arrive; without this wait the count could be read before a
        // wrong signal was delivered.
        QTest::qWait(50);
        QCOMPARE(shares.count(), 1);
    }
};

// Makes the program's main function for this class. The generated moc file is included after it
// because the class is defined in this source file, and the generated code needs the full
// definition.
NEVOSCAN_QTEST_MAIN(CompactViewerTest)
#include "tst_compact_viewer.moc"
