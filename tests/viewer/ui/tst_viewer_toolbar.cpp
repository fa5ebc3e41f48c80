// The viewer's toolbar, menus, go-to panel and commands in QML, offscreen, over a viewer screen
// of a recording: clicks change the screen's state, the layout follows the width, the menus list
// and run their entries, and the command table's shortcuts are real key sequences.

#include <QDir>
#include <QHash>
#include <QKeySequence>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/QmlModuleFiles.h"
#include "signal/WindowCacheFakes.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerAppLink.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ui/ViewerCommands.h"
#include "viewer/ui/ViewerCompareHeaderModel.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "support/QtTestMain.h"

namespace {

// Every object of that name under `root`: its QObject children, its child items (delegates and
// loaded items have no QObject parent), a popup's content and a menu's items.
void collect(QObject* root, const QString& name, QList<QObject*>& out, QSet<QObject*>& seen) {
    // The same object can be reached by several routes, for instance as a QObject child and again
    // as a child item, so `seen` keeps it from being listed twice and keeps the recursion from
    // running in circles. The null test is needed as well, because the `itemAt` lookups below may
    // hand over nothing.
    if (!root || seen.contains(root)) return;
    seen.insert(root);
    if (root->objectName() == name) out.append(root);
    for (QObject* child : root->children()) collect(child, name, out, seen);
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems()) collect(child, name, out, seen);
    if (auto* content = root->property("contentItem").value<QQuickItem*>()) collect(content, name, out, seen);
    // Containers such as menus are walked by index through the meta-object, which needs no C++
    // type for them. Objects without a valid `count` are treated as having no entries, and an
    // index that yields no item leaves `at` null, which the recursive call ignores.
    const int count = root->property("count").isValid() ? root->property("count").toInt() : 0;
    if (root->metaObject()->indexOfMethod("itemAt(int)") >= 0)
        for (int i = 0; i < count; ++i) {
            QQuickItem* at = nullptr;
            QMetaObject::invokeMethod(root, "itemAt", Q_RETURN_ARG(QQuickItem*, at), Q_ARG(int, i));
            collect(at, name, out, seen);
        }
}

// Matches come in the order of the walk: an object before what is below it, and its QObject
// children before its child items. Callers that take the first match depend on that order.
QList<QObject*> findAll(QObject* root, const QString& name) {
    QList<QObject*> out;
    QSet<QObject*> seen;
    collect(root, name, out, seen);
    return out;
}

// Drops the matches that are not items, such as popups, which are plain QObjects; look those up
// with findAll().
QList<QQuickItem*> findItems(QObject* root, const QString& name) {
    QList<QQuickItem*> out;
    for (QObject* o : findAll(root, name))
        if (auto* item = qobject_cast<QQuickItem*>(o)) out.append(item);
    return out;
}

// Takes the first item of that name whether it is visible or not, so it suits names that occur
// once under `root`. Under a toolbar, item() of the test class is the lookup that passes over
// hidden copies.
QQuickItem* findItem(QObject* root, const QString& name) {
    for (QObject* o : findAll(root, name))
        if (auto* item = qobject_cast<QQuickItem*>(o)) return item;
    return nullptr;
}

// Runs the event loop until `done` holds, for at most 200 rounds. The 10 ms is a limit on a round
// and not a pause: a round with nothing pending returns at once, so this bounds the rounds and not
// the time. `done` is evaluated at least twice, once by the loop and once for the result, so a
// predicate that also stores what it found must bear being repeated.
template <class Predicate>
bool settle(Predicate done) {
    for (int i = 0; i < 200 && !done(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace

// `n` becomes the last digit of the UUID and must be 0 to 9: the literal lacks exactly one digit,
// and 10 would add one too many. The tests use 1 for the recording shown, 2 for the other one and
// 9 for the montage.
nevo::Uuid recordingId(int n) {
    return nevo::Uuid::parse("6A000000-0000-4000-8000-00000000000" + std::to_string(n)).value();
}

// One object serves all the test functions: the engine, the sample source, the executor and the
// clock live through the whole run, while init() and cleanup() rebuild the cache, the app and the
// viewer around each function. A test calls show() for a window with a toolbar over `viewer_`,
// then acts through click(), type() or the toolbar's `commands` object and reads the result from
// the view-models or from item properties.
class ViewerToolbarTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    QQmlEngine engine_;
    nevo::testing::CountingSource source_;
    std::unique_ptr<nevo::WaveformWindowCache> cache_;
    std::shared_ptr<nevo::SynchronousExecutor> executor_ = std::make_shared<nevo::SynchronousExecutor>();
    nevo::testing::StepClock clock_;
    std::unique_ptr<ViewerModel> viewer_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<QQuickItem> toolbar_;

    // A screen of the tab `tabKey` (its comparison side `side`), appeared over a 1104 x 600 trace
    // area: the fake source gives the samples.
    std::unique_ptr<ViewerModel> screen(const QString& tabKey, const QString& side = {}) {
        // The application, workspace, tab key, side and size are all set before appear(), so the
        // screen starts with everything it is to show. The caller owns the result and must drop it
        // before `cache_`, which is passed in by reference.
        auto model = std::make_unique<ViewerModel>(executor_, *cache_, clock_);
        model->setApplication(viewerApp());
        model->setWorkspace(workspace_.get());
        model->setTabKey(tabKey);
        model->setCompareSide(side);
        model->setTraceAreaSize(QSizeF(1104, 600));
        model->appear();
        return model;
    }

    // Builds a new window and toolbar on each call, so a test may call it repeatedly for several
    // sizes. `viewer_` stays the same, and with it the page, rows and filter set so far.
    void show(double width, int height = 260) {
        // The old toolbar goes while its window still exists: setParentItem() below makes it a
        // visual child only, and `toolbar_` remains its owner.
        toolbar_.reset();
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(static_cast<int>(width), height);
        QQmlComponent component(&engine_,
                                nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Viewer"),
                                                       QStringLiteral("toolbar/ViewerToolbar.qml")));
        if (!component.isReady()) qWarning() << component.errors();
        QVERIFY(component.isReady());
        // The viewer is handed over as part of the creation, so it is there before the object is
        // complete. Set afterwards, the bindings would first have run without a viewer.
        QObject* object = component.createWithInitialProperties(
            {{QStringLiteral("viewer"), QVariant::fromValue(viewer_.get())}});
        if (!object) qWarning() << component.errors();
        QVERIFY(object);
        toolbar_.reset(qobject_cast<QQuickItem*>(object));
        toolbar_->setParentItem(window_->contentItem());
        toolbar_->setWidth(width);
        // Nothing else sizes the toolbar here, so its height is taken from its implicit height
        // once the width is known. The connection below keeps the two equal when the layout later
        // needs more or less height; with the toolbar as its context object it ends with the
        // toolbar.
        toolbar_->setHeight(toolbar_->implicitHeight());
        connect(toolbar_.get(), &QQuickItem::implicitHeightChanged, toolbar_.get(),
                [t = toolbar_.get()] { t->setHeight(t->implicitHeight()); });
        window_->show();
        // Clicks, keys and grabs in the tests go to this window, so it has to be exposed before
        // show() returns.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Finds the first item of that name that is effectively visible, and null if there is none. An
    // item in a closed panel therefore gives null, which is why a test that waits for a panel
    // checks the pointer before it reads a property.
    QQuickItem* item(const char* name) {
        for (QObject* o : findAll(window_->contentItem(), QString::fromLatin1(name))) {
            auto* candidate = qobject_cast<QQuickItem*>(o);
            if (candidate && !isMeasured(candidate)) return candidate;
        }
        return nullptr;
    }

    // Clicks the middle of the visible item of that name.
    bool click(const char* name) {
        // Of several matches the last one wins, as the loop does not stop at the first. The width
        // test leaves out items that have no area to hit.
        QQuickItem* target = nullptr;
        for (QQuickItem* candidate : findItems(window_->contentItem(), QString::fromLatin1(name)))
            if (candidate->isVisible() && candidate->window() && candidate->width() > 0 &&
                !isMeasured(candidate))
                target = candidate;
        if (!target) return false;
        // The click is sent to the window at the item's centre in scene coordinates and takes the
        // normal way through hit testing and the enabled state. A true result thus says that a
        // click was sent, not that the item acted on it: a disabled button gives true as well.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
        // Lets queued reactions to the click run, so that the caller can check the result straight
        // away.
        QCoreApplication::processEvents();
        return true;
    }

    // Items inside the hidden measuring copies.
    static bool isMeasured(QQuickItem* item) {
        // Walks from the item itself up to the root, and one hidden ancestor is enough. The answer
        // is therefore true for anything hidden, a closed popup's content included, and not just
        // for the measuring copies.
        for (QQuickItem* p = item; p; p = p->parentItem())
            if (!p->isVisible()) return true;
        return false;
    }

    // Renders the window in any case, but writes a file only if NEVOSCAN_SCREENSHOT_DIR is set; an
    // image of the same name is then replaced. The tests compare no pixels, so the pictures are
    // for looking at.
    QImage shot(const QString& name) {
        QCoreApplication::processEvents();
        QImage image = window_->grabWindow();
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            image.save(dir + QLatin1Char('/') + name);
        }
        return image;
    }

    // The keys go to the window, which passes them to the item with active focus. A test has to
    // wait until its field has the focus, or the text is lost. Text is added to what the field
    // already holds.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(window_.get(), *c);
    }

    // Unlike item() this returns any object, visible or not, because the tests emit an entry's
    // `triggered` signal by name instead of clicking it. Null means that no such entry exists at
    // the moment.
    QObject* menuItem(const char* name) {
        for (QObject* o : findAll(window_->contentItem(), QString::fromLatin1(name))) return o;
        for (QObject* o : findAll(toolbar_.get(), QString::fromLatin1(name))) return o;
        return nullptr;
    }

private slots:
    // A 60-s recording of 19 channels under a named montage, with two file annotations (one past
    // its end), shown from 20 s at three rows per screen with a band-pass filter.
    void init() {
        // The palette is one shared instance and layoutFollowsTheWidthAndKeepsEveryGroup leaves it
        // dark, so each test starts by setting it back to light.
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::light);
        const std::filesystem::path root = makeDocuments();
        nevo::Recording r = writeRecording(nevo::testing::sineChannels(19), recordingId(1), "Night EEG",
                                           "QVR-00000001", 60, 1'735'689'601);
        nevo::MontagePreset montage;
        montage.id = recordingId(9);
        montage.name = "  Longitudinal bipolar \n";
        // The blanks and the line break around the name are deliberate: the montage button has to
        // show "Longitudinal bipolar" without them.
        r.montagePreset = montage;
        nevo::EDFAnnotation eyes, late;
        eyes.id = nevo::Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF").value();
        eyes.onsetSeconds = 12.5;
        eyes.text = "Eyes closed";
        late.id = nevo::Uuid::parse("7F9619FF-8B86-D011-B42D-00C04FC964FF").value();
        late.onsetSeconds = 90;
        late.text = "After the end";
        r.annotations = {eyes, late};
        const nevo::Recording other = writeRecording(nevo::testing::sineChannels(2), recordingId(2),
                                                     "Morning EEG", "QVR-00000002", 60, 1'735'689'600);
        // Both recordings are saved to the library before openApp(), and the screen is made after
        // it, as it names its recording by tab key alone.
        nevo::store::RecordingLibrary(root).save({r, other});
        cache_ = std::make_unique<nevo::WaveformWindowCache>(source_.source());
        openApp();
        viewer_ = screen(nevo::testing::recordingTabKey(recordingId(1)));
        viewer_->paging()->setWindowStart(20);
        // Three is a count that the rows menu has to add to its own list, which
        // menusListAndRunTheirEntries relies on.
        viewer_->setRowsPerScreen(3);
        nevo::FilterSettings band;
        // Only the kind is set; the rest are the defaults of FilterSettings, from which
        // toolbarButtonsChangeTheViewer expects the high-pass on and the low-pass at 70.
        band.kind = nevo::PreviewFilterKind::bandPass;
        viewer_->display()->setFilterSettings(band);
    }

    void cleanup() {
        // The order runs from user to used: the toolbar's bindings read the viewer, and the viewer
        // was built on the app and the cache. Dropping the viewer first would leave live QML
        // without its model.
        toolbar_.reset();
        window_.reset();
        viewer_.reset();
        closeApp();
        cache_.reset();
    }

    void toolbarButtonsChangeTheViewer() {
        show(1280);
        ViewerPagingModel& paging = *viewer_->paging();
        QCOMPARE(item("ViewerCurrentTime")->property("implicitWidth").toDouble() > 0, true);
        QVERIFY(click("ViewerNextPageButton"));
        // A page is 10 s wide here, so the window starting at 20 s moves to 30 s and then back to
        // 20 s.
        QCOMPARE(paging.windowStart(), 30.0);
        QVERIFY(click("ViewerPreviousPageButton"));
        QCOMPARE(paging.windowStart(), 20.0);
        // The screen's own command runs (the clock stands still: no page turns).
        QVERIFY(click("ViewerAutoPageButton"));
        QVERIFY(paging.isAutoPaging());
        // The toolbar makes its command object itself, so the test fetches it from the toolbar's
        // property. Entry 1 of the paging segments is the auto-page button, whose icon turns to
        // pause while paging runs.
        auto* commands = toolbar_->property("commands").value<ViewerCommands*>();
        QCOMPARE(commands->pagingSegments()[1].toMap()[QStringLiteral("systemImage")].toString(),
                 QStringLiteral("pause.fill"));

        QVERIFY(click("ViewerPolarityToggle"));
        QCOMPARE(viewer_->display()->polarity(), QStringLiteral("positiveUp"));
        QCOMPARE(item("ViewerPolarityToggle")->property("value").toString(), QStringLiteral("Pos up"));
        // Zoom back is disabled without a history: a click changes nothing.
        QVERIFY(click("ViewerZoomBackButton"));
        QCOMPARE(viewer_->rowsPerScreen(), 3);
        // Arming zoom to area ends drawing mode, and annotation mode.
        ViewerToolsModel& tools = *viewer_->tools();
        tools.setDrawingOn(true);
        QVERIFY(click("ViewerZoomAreaButton"));
        QCOMPARE(tools.isZoomAreaArmed(), true);
        QCOMPARE(tools.drawingOn(), false);
        // Disarmed by hand, so that the second click starts from the unarmed state again and can
        // show that arming also ends annotation mode.
        tools.setZoomAreaArmed(false);
        viewer_->annotations()->setAnnotating(true);
        QVERIFY(click("ViewerZoomAreaButton"));
        QCOMPARE(tools.isZoomAreaArmed(), true);
        QCOMPARE(viewer_->annotations()->isAnnotating(), false);
        // Sheets are raised through the view-model's modal flags.
        QVERIFY(click("ViewerChannelsButton"));
        QCOMPARE(viewer_->modalFlag(QStringLiteral("showChannels")), true);
        // The flag has to come down before the next click: commands are refused while a sheet is
        // up, as the end of commandTableAndLaunches shows.
        viewer_->setModalFlag(QStringLiteral("showChannels"), false);
        QVERIFY(click("ViewerExportCurrentViewButton"));
        QCOMPARE(viewer_->modalFlag(QStringLiteral("showExport")), true);
        viewer_->setModalFlag(QStringLiteral("showExport"), false);
        // Labels: the trimmed montage name, the filter, the channel counts.
        QCOMPARE(item("ViewerMontageButton")->property("value").toString(),
                 QStringLiteral("Longitudinal bipolar"));
        // Makes sure that a filter is really in effect; without this the next comparison could
        // pass with the label of an unfiltered display.
        QVERIFY(viewer_->display()->filterLabel() != QStringLiteral("Raw"));
        QCOMPARE(item("ViewerFilterButton")->property("value").toString(), viewer_->display()->filterLabel());
        // The filter reaches QML as one value.
        QQmlExpression filter(
            engine_.rootContext(), viewer_.get(),
            QStringLiteral("[display.filter.label, display.filter.highPassOn, display.filter.lowPassHz]"));
        // The expression is evaluated with the viewer as its scope object, so `display` is found
        // as a property of the viewer, just as in a binding.
        QCOMPARE(filter.evaluate().toList(), (QVariantList{viewer_->display()->filterLabel(), true, 70.0}));
        QCOMPARE(item("ViewerChannelsButton")->property("detail").toString(), QStringLiteral("of 19"));
        QVERIFY(item("ViewerCompareMenu")->isVisible());
        shot(QStringLiteral("viewer-toolbar-1280-light.png"));
    }

    // A stored change of the recording moves several parts of the screen at once; the toolbar
    // hears of it once it is written, and hears of the next change as well.
    void aStoredChangeReachesTheToolbarOnceWritten() {
        show(1280);
        auto* commands = toolbar_->property("commands").value<ViewerCommands*>();
        // The spy starts after show(), so the signals of the toolbar's own set-up are not counted.
        QSignalSpy channels(commands, &ViewerCommands::channelsChanged);
        nevo::Recording r = *viewer_->recording();
        // Five of the 19 channels stay selected, which the channels button must show as "5". The
        // change is made on a copy and goes through the app, not directly into the viewer.
        r.selectedChannelIndexes = {0, 1, 2, 3, 4};
        QVERIFY(viewer_->app().updateRecording(r));
        landWrites();
        // Exactly one signal is expected although several parts of the screen change; two would
        // mean that the toolbar refreshes more than once for one stored change.
        QCOMPARE(channels.count(), 1);
        QCOMPARE(item("ViewerChannelsButton")->property("value").toString(), QStringLiteral("5"));
        QSignalSpy texts(commands, &ViewerCommands::textsChanged);
        viewer_->setRowsPerScreen(4);
        // The count is read without running the event loop, so the signal has to be emitted within
        // setRowsPerScreen() itself. It also shows that the combined update before it has not left
        // later signals blocked.
        QCOMPARE(texts.count(), 1);
        QCOMPARE(commands->rowsValue(), QStringLiteral("4"));
    }
    void layoutFollowsTheWidthAndKeepsEveryGroup() {
        // Starts below any valid index, so the first width passes with layout 0. The widths run
        // from wide to narrow, and the index may stay or grow but not fall, ending at 5 for 420.
        int previous = -1;
        for (const double width : {1600.0, 1280.0, 940.0, 700.0, 420.0}) {
            show(width);
            const int index = toolbar_->property("layoutIndex").toInt();
            QVERIFY2(index >= previous, qPrintable(QStringLiteral("width %1").arg(width)));
            previous = index;
            for (const char* name :
                 {"ViewerCurrentTime", "ViewerWindowMenu", "ViewerAmplitudeMenu", "ViewerRowsMenu",
                  "ViewerPolarityToggle", "ViewerChannelsButton", "ViewerFilterButton", "ViewerCaliperButton",
                  "ViewerZoomBackButton", "ViewerMetadataButton", "ViewerAnalyzeMenu", "ViewerMoreMenu"}) {
                // A name can occur several times, in the layout in use and in hidden measuring
                // copies. One copy that is visible and has a width is enough for the group to
                // count as kept.
                bool shown = false;
                for (QQuickItem* c : findItems(window_->contentItem(), QString::fromLatin1(name)))
                    shown = shown || (!isMeasured(c) && c->width() > 0);
                QVERIFY2(shown,
                         qPrintable(QStringLiteral("%1 at %2").arg(QString::fromLatin1(name)).arg(width)));
            }
        }
        QCOMPARE(previous, 5);  // the narrowest only wraps
        // Nothing spills past the bar's right edge in the chosen layout.
        show(940);
        // The half pixel allows for fractional positions in the layout: the right edge may lie at
        // 940.5 at most in a bar 940 wide.
        for (QQuickItem* c : findItems(window_->contentItem(), QStringLiteral("ViewerMoreMenu")))
            if (!isMeasured(c)) QVERIFY(c->mapToScene(QPointF(c->width(), 0)).x() <= 940.5);
        shot(QStringLiteral("viewer-toolbar-940-light.png"));
        KitPaletteObject::instance()->setAppearance(nevo::app::AppAppearance::dark);
        show(940);
        shot(QStringLiteral("viewer-toolbar-940-dark.png"));
        show(1280);
        shot(QStringLiteral("viewer-toolbar-1280-dark.png"));
    }

    void menusListAndRunTheirEntries() {
        show(1280);
        QVERIFY(click("ViewerWindowMenu"));
        QObject* thirty = menuItem("ViewerWindow30Seconds");
        QVERIFY(thirty);
        QCOMPARE(thirty->property("text").toString(), QStringLiteral("30 s"));
        // Emits the entry's signal as choosing it would, without depending on where the popup
        // lies. The window length goes from 10 s to 30 s.
        QMetaObject::invokeMethod(thirty, "triggered");
        QCOMPARE(viewer_->paging()->windowDuration(), 30.0);

        // A zoomed count of 3 is listed between 2 and 4, checked.
        auto* commands = toolbar_->property("commands").value<ViewerCommands*>();
        QStringList rows;
        for (const QVariant& v : commands->rowsItems()) rows << v.toMap()[QStringLiteral("title")].toString();
        // Entries 2 to 4 of the list must be 2, 3 and 4 rows, so entry 3 is the current count and
        // the one that carries the check mark.
        QCOMPARE(rows.mid(2, 3),
                 (QStringList{QStringLiteral("2 rows"), QStringLiteral("3 rows"), QStringLiteral("4 rows")}));
        QVERIFY(commands->rowsItems()[3].toMap()[QStringLiteral("isChecked")].toBool());

        // The amplitude label follows auto-fit and the gain.
        viewer_->display()->setAmplitudeAutoFit(true);
        viewer_->display()->setGain(1.5);
        QCOMPARE(item("ViewerAmplitudeMenu")->property("value").toString(), QStringLiteral("Auto-fit"));
        QCOMPARE(item("ViewerAmplitudeMenu")->property("detail").toString(), QStringLiteral("\u00d71.5"));

        // The More menu is built when it opens and runs its entries.
        QVERIFY(click("ViewerMoreMenu"));
        // It is as wide as its widest entry, so no title is cut, and stays inside the window.
        QObject* more = nullptr;
        // The popup may become visible only after some events have run. The predicate stores the
        // menu it finds, so `more` is set once settle() returns true.
        QVERIFY(settle([&] {
            for (QObject* o : findAll(window_->contentItem(), QStringLiteral("ViewerMoreMenuContent")))
                if (o->property("visible").toBool()) more = o;
            return more != nullptr;
        }));
        const double moreWidth = more->property("width").toDouble();
        // Goes through the menu by index, so every entry is covered whatever its name. An entry
        // that wants more width than the menu has would have its title cut, and the failure
        // message gives that title.
        for (int i = 0; i < more->property("count").toInt(); ++i) {
            QQuickItem* entry = nullptr;
            QMetaObject::invokeMethod(more, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
            QVERIFY(entry);
            QVERIFY2(entry->implicitWidth() <= moreWidth, qPrintable(entry->property("text").toString()));
        }
        auto* moreItem = more->property("contentItem").value<QQuickItem*>();
        QVERIFY(moreItem);
        QVERIFY(moreItem->mapToScene({moreItem->width(), 0}).x() <= window_->width() + 0.5);
        QObject* channels = menuItem("ViewerMore-showMontage");
        QVERIFY(channels);
        QMetaObject::invokeMethod(channels, "triggered");
        QCOMPARE(viewer_->modalFlag(QStringLiteral("showMontage")), true);
        QVERIFY(menuItem("ViewerMore-printCurrentView"));
        QVERIFY(menuItem("ViewerMore-showShortcuts"));

        // The compare menu lists the library's other recordings and follows the library.
        QObject* other = menuItem("ViewerCompareEntry0");
        QVERIFY(other);
        QCOMPARE(other->property("text").toString(), QStringLiteral("Morning EEG"));
        // There are two recordings in the library and the one on screen is not offered for
        // comparison with itself, so entry 0 is the only one.
        QVERIFY(!menuItem("ViewerCompareEntry1"));
        app_->model().deleteRecording(recordingId(2));
        // The entry is looked up anew in each round, since the QML object may go only after events
        // have run; a pointer kept from before the deletion could dangle.
        QVERIFY(settle([&] { return !menuItem("ViewerCompareEntry0"); }));
    }

    // A toolbar button's help names its key as the Viewer menu lists the same command's key (the
    // key that runs it): the row zoom's "Zoom In" is Taller Rows' key, not the time zoom's.
    void helpKeysAreTheMenusKeys() {
        show(1280);
        auto* commands = toolbar_->property("commands").value<ViewerCommands*>();
        QVERIFY(commands);
        // Maps a command to the key the menu displays for it. Commands without a key are left out,
        // so the loop below skips their segments instead of comparing with an empty text.
        QHash<QString, QString> menuKeys;
        for (const QVariant& v : commands->menuItems()) {
            const QVariantMap item = v.toMap();
            if (!item.value("nativeShortcut").toString().isEmpty())
                menuKeys.insert(item.value("command").toString(), item.value("nativeShortcut").toString());
        }
        int checked = 0;
        for (const QVariantList& segments :
             {commands->zoomSegments(), commands->modeSegments(), commands->pagingSegments()}) {
            for (const QVariant& v : segments) {
                const QVariantMap segment = v.toMap();
                const QString help = segment.value("help").toString();
                // The key is the text in the last pair of brackets. In "Zoom In (Super+Ctrl+=)",
                // 22 characters long, " (" is found at 7, so the key starts at 9 and has 22 - 7 -
                // 3 = 12 characters: the 3 are the blank and the two brackets. Searching from the
                // end leaves brackets in the title itself alone.
                const qsizetype open = help.lastIndexOf(QStringLiteral(" ("));
                const QString command = segment.value("command").toString();
                if (open < 0 || !menuKeys.contains(command)) continue;
                QCOMPARE(help.mid(open + 2, help.size() - open - 3), menuKeys.value(command));
                ++checked;
            }
        }
        // Segments without a key are skipped silently, so this minimum keeps the test from passing
        // with hardly anything compared.
        QVERIFY2(checked >= 6, qPrintable(QString::number(checked)));
        const QVariantMap zoomIn = commands->zoomSegments().at(1).toMap();
        QCOMPARE(zoomIn.value("command").toString(), QStringLiteral("zoomRowsIn"));
        QCOMPARE(zoomIn.value("help").toString(), QStringLiteral("Zoom In (Super+Ctrl+=)"));
    }

    // In a window of 1320 x 770 (and a lower one) the More menu ends inside the window, and an
    // entry below its fold scrolls into reach.
    void theMoreMenuFitsOrScrolls() {
        for (const int height : {770, 420}) {
            show(1320, height);
            QVERIFY(click("ViewerMoreMenu"));
            QObject* more = nullptr;
            QVERIFY(settle([&] {
                // Waits for `opened` and not just `visible`: a popup is visible already during its
                // enter transition, while its final place is what is measured here.
                for (QObject* o : findAll(window_->contentItem(), QStringLiteral("ViewerMoreMenuContent")))
                    if (o->property("opened").toBool()) more = o;
                return more != nullptr;
            }));
            QTest::qWait(300);
            auto* list = more->property("contentItem").value<QQuickItem*>();
            QVERIFY(list);
            const double bottom = list->mapToScene({0, list->height()}).y();
            QVERIFY2(bottom <= height + 0.5, qPrintable(QStringLiteral("%1 > %2").arg(bottom).arg(height)));
            const double content = list->property("contentHeight").toDouble();
            // Scrolling is demanded only if the entries are taller than the list; a menu that fits
            // has nothing to scroll. The half pixel again allows for fractional heights.
            if (content > list->height() + 0.5) QVERIFY2(list->property("interactive").toBool(), "scrolls");
            QMetaObject::invokeMethod(more, "close");
            // The menu has to be gone before the next round, in which show() replaces the window
            // it belongs to.
            QVERIFY(settle([&] { return !more->property("visible").toBool(); }));
        }
    }

    // The recording's annotations at 12.5 s ("Eyes closed") and 90 s, past its end.
    void goToPanelJumpsAndCloses() {
        show(1280);
        QVERIFY(click("ViewerCurrentTime"));
        QCOMPARE(viewer_->showGoTo(), true);
        // item() gives null until the panel is visible, so the pointer is tested first.
        QVERIFY(settle([&] { return item("ViewerGoToField") && item("ViewerGoToField")->isVisible(); }));
        QQuickItem* field = item("ViewerGoToField");
        QVERIFY(settle([&] { return field->hasActiveFocus(); }));
        // Only the annotation within the recording is listed.
        QCOMPARE(item("ViewerGoToList")->property("count").toInt(), 1);

        // One minute thirty is 90 s, beyond the 60 s of the recording. The annotation "After the
        // end" lies at just that time, yet it must not be offered either.
        type("1:30");
        QVERIFY(settle([&] { return item("ViewerGoToMessage")->isVisible(); }));
        QCOMPARE(item("ViewerGoToMessage")->property("text").toString(),
                 QStringLiteral("That is past the end of what can be shown (01:00)."));
        QCOMPARE(item("ViewerGoToButton")->isEnabled(), false);
        QCOMPARE(item("ViewerGoToEmpty")->property("text").toString(),
                 QStringLiteral("No annotation matches."));
        shot(QStringLiteral("viewer-goto-past-end.png"));

        // type() adds to the text, so the field is emptied first; otherwise the search would be
        // for "1:30eyes". The lower-case "eyes" then has to match "Eyes closed".
        field->setProperty("text", QString());
        type("eyes");
        QVERIFY(settle([&] { return item("ViewerGoToButton")->isEnabled(); }));
        QTest::keyClick(window_.get(), Qt::Key_Return);
        // Centred on the annotation's onset; the panel closes.
        QCOMPARE(viewer_->paging()->windowStart(), 7.5);
        QCOMPARE(viewer_->showGoTo(), false);
        shot(QStringLiteral("viewer-goto-closed.png"));
    }

    void commandTableAndLaunches() {
        show(1280);
        auto* commands = toolbar_->property("commands").value<ViewerCommands*>();
        // Every shortcut is one real key sequence.
        for (const QVariant& v : commands->menuItems()) {
            const QVariantMap item = v.toMap();
            const QString portable = item[QStringLiteral("shortcut")].toString();
            if (portable.isEmpty()) continue;
            // The portable text is parsed as Qt reads it for a shortcut. A text with a comma would
            // become a sequence of several keys, and a misspelt key name would give Key_unknown;
            // both fail the check below.
            const QKeySequence sequence(portable, QKeySequence::PortableText);
            QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown, qPrintable(portable));
        }
        // Without history zoom back is refused; with no published table nothing runs.
        QCOMPARE(commands->run(QStringLiteral("zoomBack")), false);
        QVERIFY(commands->run(QStringLiteral("zoomOut")));
        // One step out from 10 s is 15 s. The start stays at 20 s, which the last line of this
        // test relies on.
        QCOMPARE(viewer_->paging()->windowDuration(), 15.0);
        QVERIFY(commands->run(QStringLiteral("increaseAmplitude")));
        QCOMPARE(viewer_->display()->amplitudeScale(), QStringLiteral("50uV"));
        // A second step is refused, so 50uV is the end of the scale in this direction and run()
        // reports that nothing changed.
        QCOMPARE(commands->run(QStringLiteral("increaseAmplitude")), false);

        // Launches from a workspace tab are page requests that name their data source.
        QSignalSpy pages(commands, &ViewerCommands::pageRequested);
        QVERIFY(commands->run(QStringLiteral("openAnalysis"), 1));
        QCOMPARE(pages.count(), 1);
        const QVariantMap request = pages[0][0].toMap();
        QCOMPARE(request[QStringLiteral("module")].toString(), QStringLiteral("Spectrogram"));
        // The label is "Raw" although init() sets a band-pass filter: that filter belongs to the
        // display and does not alter the data source named in the request.
        QCOMPARE(request[QStringLiteral("dataSourceLabel")].toString(), QStringLiteral("Raw"));
        // There is no analysis 7, so the command is refused and sends no request; the count of 2
        // after the next launch confirms it.
        QCOMPARE(commands->run(QStringLiteral("openAnalysis"), 7), false);
        QVERIFY(commands->run(QStringLiteral("compareWith"), QStringLiteral("X")));
        QCOMPARE(pages.count(), 2);
        // A comparison side offers no comparison.
        const auto side = screen(nevo::testing::recordingTabKey(recordingId(1)), QStringLiteral("left"));
        QVERIFY(side->isComparePane());
        QCOMPARE(side->commands()->run(QStringLiteral("compareWith"), QStringLiteral("X")), false);
        QCOMPARE(side->commands()->offersCompare(), false);
        // Outside a workspace tab the launches raise the viewer's sheets.
        viewer_->setWorkspaceTab(false);
        QVERIFY(commands->run(QStringLiteral("openPrepareSignal")));
        QCOMPARE(viewer_->modalFlag(QStringLiteral("showPrepareSignal")), true);
        // The count is unchanged, so the sheet has replaced the page request and does not come in
        // addition to it.
        QCOMPARE(pages.count(), 2);

        // A sheet is up: no command table is published and nothing runs.
        QVERIFY(!commands->flags());
        QCOMPARE(commands->run(QStringLiteral("pageForward")), false);
        QCOMPARE(viewer_->paging()->windowStart(), 20.0);
    }

    // A comparison of one recording with itself: the header over two panes with their toolbars.
    void comparisonHeaderAndPanes() {
        const QUuid night = nevo::qt::quuid(recordingId(1));
        const QString key = QStringLiteral("compare:") + workspace_->openComparisonTab(night, night);
        // The prefix "compare:" has 8 characters, so a longer key means that the workspace did
        // return an id for the new tab.
        QVERIFY(key.size() > 8);
        // The comparison's own screen (it never appears) and its two sides.
        ViewerModel comparison(executor_, *cache_, clock_);
        // This model and the two sides are declared before the QML object, which refers to them by
        // plain pointer, and so outlive it.
        comparison.setApplication(viewerApp());
        comparison.setWorkspace(workspace_.get());
        comparison.setTabKey(key);
        auto left = screen(key, QStringLiteral("left"));
        auto right = screen(key, QStringLiteral("right"));
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(1280, 420);
        QQmlComponent component(&engine_);
        component.setData(R"(
import QtQuick
import Nevoscan.Viewer
ViewerCompareView {
    width: 1280; height: 420
    header.viewer: comparison
    header.leftViewer: leftViewer
    header.rightViewer: rightViewer
    paneComponent: Component {
        Item {
            property string side
            objectName: "pane-" + side
            ViewerToolbar { width: parent.width; height: implicitHeight; viewer: side === "left" ? leftViewer : rightViewer }
        }
    }
})",
                          QUrl(QStringLiteral("qrc:/test/Compare.qml")));
        // The names used in the QML text have to be in the context before create(), as its
        // bindings look them up while the object is built.
        engine_.rootContext()->setContextProperty(QStringLiteral("comparison"), &comparison);
        engine_.rootContext()->setContextProperty(QStringLiteral("leftViewer"), left.get());
        engine_.rootContext()->setContextProperty(QStringLiteral("rightViewer"), right.get());
        std::unique_ptr<QObject> object(component.create());
        if (!object) qWarning() << component.errors();
        QVERIFY(object);
        auto* view = qobject_cast<QQuickItem*>(object.get());
        view->setParentItem(window_->contentItem());
        auto* header = view->property("header").value<QObject*>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // The panes come from a Component and may be created later than the view itself, so the
        // test waits for the right one.
        QVERIFY(settle([&] { return findItem(view, QStringLiteral("pane-right")) != nullptr; }));
        QCOMPARE(header->property("leftName").toString(), QStringLiteral("Night EEG"));
        QCOMPARE(header->property("syncCaption").toString(),
                 QStringLiteral("both sides move by the same step"));
        const QVariantList rightMenu =
            nevo::testing::listRows(header->property("rightMenu").value<QAbstractItemModel*>());
        // Both sides show the same recording, and it is the first entry of the menu, so that one
        // is checked.
        QCOMPARE(rightMenu[0].toMap()[QStringLiteral("isChecked")].toBool(), true);
        // A tap in the passive pane makes it the active one.
        QCOMPARE(header->property("activeSide").toString(), QStringLiteral("left"));
        QQuickItem* rightPane = findItem(view, QStringLiteral("ComparePaneRight"));
        // The point lies 40 pixels above the pane's lower edge, away from the toolbar at its top,
        // so the tap reaches the pane and not a button.
        const QPointF inside =
            rightPane->mapToScene(QPointF(rightPane->width() / 2, rightPane->height() - 40));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, inside.toPoint());
        QVERIFY(settle([&] { return header->property("activeSide").toString() == QStringLiteral("right"); }));
        QVERIFY(right->isActiveComparePane());
        shot(QStringLiteral("viewer-compare-1280-light.png"));
        // Choosing the side's own recording changes nothing; another one is reported and shown.
        auto* headerModel = qobject_cast<ViewerCompareHeaderModel*>(header);
        QVERIFY(headerModel);
        QSignalSpy chosen(headerModel, &ViewerCompareHeaderModel::recordingChosen);
        // The first argument selects the right side. Its own recording is refused without a
        // signal, while the other one returns true, is reported once and changes the name.
        QVERIFY(!headerModel->choose(true, nevo::qt::quuid(recordingId(1))));
        QCOMPARE(chosen.count(), 0);
        QVERIFY(headerModel->choose(true, nevo::qt::quuid(recordingId(2))));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(header->property("rightName").toString(), QStringLiteral("Morning EEG"));
        // A side whose recording left the library.
        app_->model().deleteRecording(recordingId(2));
        // The name falls back to a general word and the side is marked as unavailable; the header
        // itself remains in place.
        QCOMPARE(header->property("rightName").toString(), QStringLiteral("Recording"));
        QCOMPARE(header->property("rightAvailable").toBool(), false);
        // The view goes first, while its window and the three models it is bound to still exist.
        object.reset();
        window_.reset();
    }
};

// Supplies main() for this test program. As the Q_OBJECT class is defined in a .cpp file, the
// generated moc file has to be included after it, or its meta-object code would be missing at link
// time.
NEVOSCAN_QTEST_MAIN(ViewerToolbarTest)
#include "tst_viewer_toolbar.moc"
