// The library page driven offscreen through its objectNames: sort clicks and their first-click
// direction, the rename field's single commit on focus loss and its cancel on Escape, dragging a
// recording onto a new subject, deleting through the confirmation, and the drop rules of the
// page's controller (the payload wins over a stale drag id).

#include <cmath>

#include <QDir>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/ui/AppModelObject.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "app/ui/WindowContexts.h"
#include "base/Settings.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"
#include "library/ui/LibraryPageController.h"
#include "store/RecordingLibrary.h"
#include "support/GrabThief.h"
#include "support/QtTestMain.h"
#include "workspace/WorkspaceModel.h"
#include "kit/ui/KitPaletteObject.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace {

// Builds one recording whose values differ by `i` so tests can tell them apart: i = 2 gives
// REC-1002, Recordings/rec2.edf and an import time 7200 s after that of i = 0. The import times
// set the order of the list before any sort click. The id is random on each call, so tests look it
// up by name.
nevo::Recording storedRecording(const std::string& name, int i, double duration, std::int64_t channels) {
    nevo::Recording r;
    r.id = nevo::Uuid::random();
    r.displayName = name;
    r.anonymizedRecordingId = "REC-" + std::to_string(1000 + i);
    r.sandboxRelativePath = "Recordings/rec" + std::to_string(i) + ".edf";
    r.durationSeconds = duration;
    r.channelCount = channels;
    r.importedAt = nevo::Timestamp::fromUnixSeconds(1'760'000'000 + i * 3600);
    return r;
}

// Depth-first search through the visual children that returns the first visible item of that name.
// A hidden item of the same name is passed over and the search goes on, so null means "not shown"
// as well as "not there". Tests rely on this to check that something has disappeared.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name && root->isVisible()) return root;
    for (auto* child : root->childItems()) {
        if (auto* found = findItem(child, name)) return found;
    }
    return nullptr;
}

// Gives the centre in scene coordinates, which are the window coordinates QTest's mouse functions
// expect. The value is a snapshot: after a layout change, a scroll or a resize it has to be
// computed again.
QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

}  // namespace

// Holds one page at a time: start() writes a library into a temporary folder, then builds the app
// model, the workspace model and the view on top of it, and finish() takes them down in reverse.
// Tests find items by objectName, send real mouse and key events to the window, and read the
// result from the controller or the stored recordings. Only the QML engine outlives a single test.
// A start() that fails returns only from itself, so tests ask QTest::currentTestFailed() before
// they go on.
class LibraryPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<WorkspaceWindowModel> workspace_;
    std::unique_ptr<QQuickView> view_;
    std::unique_ptr<QQmlEngine> engine_;

    // "Alpha" 10 min 19 ch, "Beta" 30 min 32 ch, "Gamma" 20 min 19 ch; imported in that order.
    // With `empty`, the library holds nothing.
    void start(QSize size = {1300, 800}, bool empty = false,
               const QString& appearance = QStringLiteral("light")) {
        // Assigning here deletes the previous temporary folder, so finish() has to run before a
        // second start() in the same test. Otherwise the old app model would still be alive over a
        // folder that is gone.
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        // The files are saved before the app model exists, because the count is compared right
        // after its construction, with no waiting in between.
        if (!empty)
            nevo::store::RecordingLibrary(root).save({storedRecording("Alpha", 0, 600, 19),
                                                      storedRecording("Beta", 1, 1800, 32),
                                                      storedRecording("Gamma", 2, 1200, 19)});
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        QCOMPARE(app_->recordingCount(), empty ? 0 : 3);
        // The workspace works over the app model's own model, so app_ has to be built first and
        // has to outlive workspace_.
        workspace_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
        // The palette is one shared instance for the whole process, so an appearance set by one
        // test would carry over to the next. Setting it on every start gives each page a known
        // appearance before its QML is loaded.
        KitPaletteObject::instance()->setAppearanceText(appearance);
        // The view borrows the shared engine and does not own it; engine_ therefore has to live
        // until the view is reset.
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        // Makes the page follow the window's size, which lets tests pick a toolbar level through
        // the width given to start() or through a later resize.
        view_->setResizeMode(QQuickView::SizeRootObjectToView);
        // Initial properties count only for an object created afterwards, so this has to come
        // before setSource(). The page then has its workspace from the moment it is created.
        view_->setInitialProperties(
            {{QStringLiteral("workspace"), QVariant::fromValue<QObject*>(workspace_.get())}});
        view_->setSource(
            nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Library"), QStringLiteral("LibraryPage.qml")));
        // A QML error leaves no usable root object, and controller() would dereference it.
        // Stopping here prints the first load error instead; the empty-list test keeps first()
        // from being called on no errors.
        QVERIFY2(view_->status() == QQuickView::Ready,
                 qPrintable(view_->errors().isEmpty() ? QString() : view_->errors().first().toString()));
        view_->resize(size);
        view_->show();
        // Input and grabs need a window that is really up. QVERIFY returns only from start(),
        // which is why callers check for a failure themselves.
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    }

    // Resets in the reverse order of start(): the view's items use the workspace, the workspace
    // uses the app model, and the app model uses the folder. Resetting an empty pointer does
    // nothing, so a test may call this in its loop and cleanup() may call it again.
    void finish() {
        view_.reset();
        workspace_.reset();
        app_.reset();
        docs_.reset();
    }

    // Reads the controller from the current root object on each call, since every start() creates
    // a new page. A pointer kept from before finish() is dangling. The result is null if the
    // property holds another type.
    LibraryPageController* controller() {
        return qobject_cast<LibraryPageController*>(
            view_->rootObject()->property("controller").value<QObject*>());
    }
    // Searches from the window's content item rather than the page's root, so that sheets and
    // alerts shown over the page are found too.
    QQuickItem* item(const QString& name) { return findItem(view_->contentItem(), name); }
    // The shown alert `name` has both its answers, side by side and inside it; returns the one
    // named `answer`.
    QQuickItem* answerOf(const QString& name, const QString& answer) {
        // The alert is looked up as a QObject because a popup is not an item in the visual tree.
        // Its "opened" turns true only when the opening transition has ended, so this returns null
        // while the alert is still moving, and callers poll it with QTRY.
        auto* alert = view_->contentItem()->findChild<QObject*>(name);
        if (!alert || !alert->property("opened").toBool()) return nullptr;
        auto* footer = alert->property("footer").value<QQuickItem*>();
        auto* background = alert->property("background").value<QQuickItem*>();
        if (!footer || !background) return nullptr;
        QQuickItem* cancel = findItem(footer, QStringLiteral("WorkspaceDeleteCancel"));
        QQuickItem* confirm = findItem(footer, QStringLiteral("WorkspaceDeleteConfirm"));
        if (!cancel || !confirm || !cancel->isVisible() || !confirm->isVisible()) return nullptr;
        const auto rect = [](const QQuickItem* i) {
            return i->mapRectToScene({0, 0, i->width(), i->height()});
        };
        // Half a pixel of slack on each side absorbs fractional layout: a button ending at 200.4
        // in a box ending at 200 still counts as inside, one ending at 200.6 does not.
        const QRectF box = rect(background).adjusted(-0.5, -0.5, 0.5, 0.5);
        // Buttons that merely share an edge pass, since QRectF::intersects() needs a common area;
        // an overlap makes the answer null and the calling test fails.
        if (rect(cancel).isEmpty() || !box.contains(rect(cancel)) || !box.contains(rect(confirm)) ||
            rect(cancel).intersects(rect(confirm)))
            return nullptr;
        // Any name other than the cancel button's yields the confirm button.
        return answer == QStringLiteral("WorkspaceDeleteCancel") ? cancel : confirm;
    }
    // Runs the event loop until the library writes asked so far have landed and been published.
    void landWrites() {
        // The writes finish through the event loop, so blocking without processing events would
        // never see them land. With nothing pending this returns at once.
        while (app_->model().libraryWritesPending())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The recording of that name as the library file holds it, once the writes asked have landed.
    const nevo::Recording* recording(const std::string& name) {
        // The pointer returned below leads into the model's own list, so use it at once or copy
        // the recording: a later change to the library may replace the list. Landing the writes
        // first means a lookup after an edit sees that edit, and that null after a deletion means
        // the recording is really gone.
        landWrites();
        for (const auto& r : app_->model().recordings()) {
            if (r.displayName == name) return &r;
        }
        return nullptr;
    }
    // An unknown name gives the null QUuid, the same value the controller reports when no rename
    // is running, so check that the recording exists where the difference matters.
    QUuid idOf(const std::string& name) {
        const auto* r = recording(name);
        return r ? nevo::qt::quuid(r->id) : QUuid();
    }
    // The same id as idOf(), in the text form that drag payloads and the app object's calls take.
    QString idTextOf(const std::string& name) {
        const auto* r = recording(name);
        return r ? nevo::qt::idText(r->id) : QString();
    }
    // The recording names in list order.
    QStringList listedNames() {
        QStringList names;
        // The controller's rows also hold entries that are not recordings, such as subject
        // headers; the kind filter leaves the recordings in the order the page lists them.
        for (const auto& row : controller()->rows()->rows())
            if (row.kind == QStringLiteral("recording")) names << row.name;
        return names;
    }
    // The event goes to the window at the target's centre, so it passes through normal hit testing
    // and whatever lies on top there receives it. With a null target the failure is recorded and
    // only click() returns; the calling test carries on to its next line.
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton) {
        QVERIFY(target);
        QTest::mouseClick(view_.get(), button, {}, centreOf(target));
    }
    QQuickItem* menuEntry(const QString& text) {
        // Labels inside an entry can carry the same text, so the class is checked as well. The
        // visibility test leaves out entries of menus that are closed.
        for (auto* candidate : view_->contentItem()->findChildren<QQuickItem*>()) {
            if (candidate->isVisible() && candidate->property("text").toString() == text &&
                candidate->inherits("QQuickMenuItem"))
                return candidate;
        }
        return nullptr;
    }
    // Each character goes out as a key click in Latin-1, so only text within that set can be
    // typed; toLatin1() turns anything else into 0.
    void typeText(const QString& text) {
        for (const QChar ch : text) QTest::keyClick(view_.get(), ch.toLatin1());
    }
    // Keeps the event loop running for 300 ms whatever happens. Tests use it to let animations end
    // before a grab or a click, and before checks that something did not happen, where there is no
    // condition to poll for.
    void settle() {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The window is rendered and checked on every run, but a file is written only if
    // NEVOSCAN_SCREENSHOT_DIR is set. Without it the call still fails on an empty grab.
    void grab(const QString& file) {
        const QImage shot = view_->grabWindow();
        QVERIFY(!shot.isNull());
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        QVERIFY(shot.save(dir + QLatin1Char('/') + file));
    }

private slots:
    // One engine serves the whole run, so the QML types loaded for the first page can be reused by
    // later ones.
    void initTestCase() { engine_ = std::make_unique<QQmlEngine>(); }
    void cleanupTestCase() {
        // A view must not outlive the engine it was given, hence finish() before the engine is
        // reset.
        finish();
        engine_.reset();
    }
    // QTest calls this after each test method, also after one that returned early on a failure, so
    // the next start() always begins with nothing left over.
    void cleanup() { finish(); }

    // The empty library: Import is never disabled, the sample button follows its state, the drop
    // canvas takes no input, and Get Started pressed twice closes its steps again.
    void theEmptyLibraryLeadsToTheImportAndTheSample() {
        for (const QString& appearance : {QStringLiteral("light"), QStringLiteral("dark")}) {
            start({1280, 800}, true, appearance);
            QQuickItem* empty = item(QStringLiteral("LibraryEmptyState"));
            QVERIFY(empty);
            QQuickItem* importButton = item(QStringLiteral("LibraryEmptyImportButton"));
            QQuickItem* sample = item(QStringLiteral("HomeOpenSampleRecording"));
            QVERIFY(importButton && sample);
            QVERIFY(importButton->isEnabled() && sample->isEnabled());
            QCOMPARE(item(QStringLiteral("HomeOpenSampleText"))->property("text").toString(),
                     QStringLiteral("Open the sample recording"));
            QVERIFY(!item(QStringLiteral("HomeOpenSampleProgress")));
            // Searched through findItem() directly, so the canvas has to be visible as well as
            // disabled. A disabled item receives no mouse events.
            QVERIFY(!findItem(view_->contentItem(), QStringLiteral("WorkspaceDropCanvas"))->isEnabled());

            // While the sample is prepared: progress and its text, the sample disabled, Import not.
            const QVariantMap before = empty->property("sampleButton").toMap();
            empty->setProperty("sampleButton", QVariantMap{{"text", QStringLiteral("Preparing sample…")},
                                                           {"showsProgress", true},
                                                           {"isEnabled", false}});
            QVERIFY(!sample->isEnabled());
            QVERIFY(importButton->isEnabled());
            QVERIFY(item(QStringLiteral("HomeOpenSampleProgress")));
            empty->setProperty("sampleButton", before);

            QQuickItem* getStarted = item(QStringLiteral("LibraryGetStartedButton"));
            QVERIFY(getStarted);
            click(getStarted);
            QTRY_VERIFY(item(QStringLiteral("LibraryGetStartedSteps")));
            // Steps are numbered from 0, so the three names end in _0, _1 and _2.
            for (int i = 0; i < 3; ++i) QVERIFY(item(QStringLiteral("LibraryGetStartedStep_%1").arg(i)));
            QCOMPARE(item(QStringLiteral("LibraryGetStartedStep_1"))->property("objectName").toString(),
                     QStringLiteral("LibraryGetStartedStep_1"));
            settle();
            grab(QStringLiteral("library-empty-get-started-%1.png").arg(appearance));
            click(getStarted);
            QTRY_VERIFY(!item(QStringLiteral("LibraryGetStartedSteps")));
            // Checks the page's own flag too, so that steps which are merely hidden while the page
            // still counts them as shown do not pass.
            QVERIFY(!view_->rootObject()->property("isGetStartedShown").toBool());

            // Asserted before the click so that the value seen afterwards can only come from the
            // button.
            QVERIFY(!workspace_->isImporterPresented());
            click(importButton);
            QTRY_VERIFY(workspace_->isImporterPresented());
            // Needed inside the loop: the dark round calls start() again, and the light page has
            // to be gone before its folder is replaced.
            finish();
        }
    }

    // The first click on a column picks that column's own direction: descending for duration and
    // channels, ascending for names. A second click on the same column reverses it, and a click on
    // another column starts over with that column's first direction.
    void sortClicksFollowTheFirstClickDirection() {
        start();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(listedNames(), (QStringList{"Gamma", "Beta", "Alpha"}));  // newest import first
        click(item(QStringLiteral("LibrarySort-duration")));
        // Durations are 1800, 1200 and 600 s for Beta, Gamma and Alpha. The list is polled because
        // the click's effect need not have reached the rows when click() returns.
        QTRY_COMPARE(listedNames(), (QStringList{"Beta", "Gamma", "Alpha"}));  // longest first
        click(item(QStringLiteral("LibrarySort-duration")));
        QTRY_COMPARE(listedNames(), (QStringList{"Alpha", "Gamma", "Beta"}));
        click(item(QStringLiteral("LibrarySort-channels")));
        // Most channels first; the two of 19 keep their A to Z order.
        QTRY_COMPARE(listedNames(), (QStringList{"Beta", "Alpha", "Gamma"}));
        click(item(QStringLiteral("LibrarySort-name")));
        QTRY_COMPARE(listedNames(), (QStringList{"Alpha", "Beta", "Gamma"}));
        click(item(QStringLiteral("LibrarySort-name")));
        QTRY_COMPARE(listedNames(), (QStringList{"Gamma", "Beta", "Alpha"}));
        QCOMPARE(controller()->sortShortTitle(), QStringLiteral("Name Z\u2013A"));
    }

    void renameCommitsOnceOnFocusLossAndEscapeCancels() {
        start();
        if (QTest::currentTestFailed()) return;
        const QUuid alpha = idOf("Alpha");
        // Created after idOf(), which has landed earlier writes, so the count starts from a quiet
        // library and covers only what the renames publish.
        QSignalSpy published(app_.get(), &AppModelObject::recordingsChanged);

        controller()->startRecordingRename(alpha);
        QQuickItem* field = nullptr;
        // The assignment sits inside the polled condition, so each try looks the field up again
        // and `field` holds the item that was finally found. The same pattern is used for other
        // items that appear late.
        QTRY_VERIFY((field = item(QStringLiteral("LibraryRenameField"))) != nullptr);
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QStringLiteral("Alpha"));
        // Puts the caret behind the existing name and drops any selection, so the typed text is
        // appended instead of replacing it. "Alpha" plus "  run  2" is stored as "Alpha run 2":
        // each run of spaces becomes one.
        QTest::keyClick(view_.get(), Qt::Key_End);
        typeText(QStringLiteral("  run  2"));
        // Clicking another row takes the focus: the field commits, once.
        click(item(QStringLiteral("LibraryRow-Beta")));
        QTRY_VERIFY(recording("Alpha run 2") != nullptr);
        QTRY_VERIFY(controller()->renamingRecordingId().isNull());
        // Gives a second commit time to show up; comparing the count straight away could pass
        // before it arrived.
        settle();
        QCOMPARE(published.count(), 1);

        // Escape cancels, and the focus loss that follows commits nothing.
        controller()->startRecordingRename(alpha);
        QTRY_VERIFY((field = item(QStringLiteral("LibraryRenameField"))) != nullptr);
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(QStringLiteral("X"));
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QTRY_VERIFY(controller()->renamingRecordingId().isNull());
        // Moves the focus away after Escape, the same step that committed the name above. Now the
        // stored name and the count of 1 must both stay as they were.
        click(item(QStringLiteral("LibraryRow-Beta")));
        settle();
        QVERIFY(recording("Alpha run 2") != nullptr);
        QCOMPARE(published.count(), 1);
    }

    void newSubjectRenameAndDragIntoIt() {
        start();
        if (QTest::currentTestFailed()) return;
        click(item(QStringLiteral("LibraryNewPatientButton")));
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = item(QStringLiteral("LibraryRenameField"))) != nullptr);
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QString());  // a new subject starts empty
        typeText(QStringLiteral("Ward 7"));
        QTest::keyClick(view_.get(), Qt::Key_Return);
        // The size is awaited first because front() on an empty list is undefined; a failed
        // comparison leaves the test before the next line runs.
        QTRY_COMPARE(app_->model().patients().size(), std::size_t(1));
        QTRY_COMPARE(QString::fromStdString(app_->model().patients().front().name), QStringLiteral("Ward 7"));
        const auto subject = app_->model().patients().front().id;

        // Drag "Beta" by the pointer onto the subject's header.
        QQuickItem* beta = nullptr;
        QTRY_VERIFY((beta = item(QStringLiteral("LibraryRow-Beta"))) != nullptr);
        QQuickItem* header = item(QStringLiteral("LibraryPatient-Ward 7"));
        QVERIFY(header);
        // Both points are taken before the press, so the path does not depend on anything the drag
        // moves or highlights.
        const QPoint from = centreOf(beta), to = centreOf(header);
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, from);
        // A single jump would not look like a drag: the pointer has to pass the drag threshold and
        // then travel over the target. Multiplying before dividing makes step 12 land exactly on
        // `to`; a distance of 120 px gives moves of 10 px.
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(view_.get(), from + (to - from) * step / 12);
            QTest::qWait(10);
        }
        // Waits until the page has taken the header as the target, since a release before that
        // would drop on nothing. Headers are named after the subject's name, but the group key is
        // built from its id.
        QTRY_COMPARE(controller()->dropHoverGroup(),
                     QStringLiteral("patient-") + QString::fromStdString(subject.text()));
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, to);
        QTRY_VERIFY(recording("Beta")->patientID == subject);
        // A finished drop has to clear both the dragged id and the hover mark; Alpha, which was
        // not dragged, must stay without a subject.
        QVERIFY(!workspace_->core().draggedRecordingID().has_value());
        QVERIFY(controller()->dropHoverRowId().isEmpty());
        QVERIFY(recording("Alpha")->patientID == std::nullopt);
        grab(QStringLiteral("library-page-subject-1300.png"));
    }

    // A row drag whose grab is taken away over a subject drops nothing and leaves no drag behind.
    void aRowDragWhoseGrabIsTakenAwayDropsNothing() {
        start();
        if (QTest::currentTestFailed()) return;
        // createPatient() returns the new subject's id as text, and empty text counts as failure.
        QVERIFY(!app_->createPatient(QStringLiteral("Ward")).isEmpty());
        QQuickItem *beta = nullptr, *header = nullptr;
        QTRY_VERIFY((header = item(QStringLiteral("LibraryPatient-Ward"))) != nullptr);
        QTRY_VERIFY((beta = item(QStringLiteral("LibraryRow-Beta"))) != nullptr);
        nevo::testing::GrabThief thief(view_->rootObject());
        const QPoint from = centreOf(beta), to = centreOf(header);
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(view_.get(), from + (to - from) * step / 12);
            QTest::qWait(10);
        }
        // Proves that the drag is live and over the subject before the grab goes. Without these
        // two checks, a drag that never began would satisfy the negative checks at the end.
        QTRY_VERIFY(!controller()->dropHoverGroup().isEmpty());
        QVERIFY(workspace_->core().draggedRecordingID().has_value());
        // Armed only now, so that the presses and moves above reach the row undisturbed. The
        // one-pixel move that follows is the event on which the grab is taken, as stole() confirms
        // before the release.
        thief.arm();
        QTest::mouseMove(view_.get(), to + QPoint(1, 0));
        QVERIFY(thief.stole());
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, to + QPoint(1, 0));
        // Leaves time for a late drop to be written, so that the unchanged subject below means
        // something.
        settle();
        QVERIFY(recording("Beta")->patientID == std::nullopt);
        QVERIFY(!workspace_->core().draggedRecordingID().has_value());
        QVERIFY(controller()->dropHoverGroup().isEmpty());
    }

    void dropActsOnThePayloadAndAStaleIdNeverMovesAnything() {
        start();
        if (QTest::currentTestFailed()) return;
        const QUuid alpha = idOf("Alpha");
        const QString alphaText = idTextOf("Alpha"), gamma = idTextOf("Gamma");
        const QString subject = app_->createPatient(QStringLiteral("Ward"));
        QVERIFY(!subject.isEmpty());
        auto* c = controller();
        // The rows have to know the subject before its header can be a drop target.
        QTRY_VERIFY(c->hasPatients());
        const QString header = QStringLiteral("patient-") + subject;

        // A drag of Alpha that ended elsewhere leaves no id behind.
        c->dragStarted(alpha);
        c->dragEnded();
        QVERIFY(!workspace_->core().draggedRecordingID().has_value());
        // With no payload and no stored id there is nothing to move, yet the drop still reports
        // true: the return value says that the drop was taken, not that a recording changed.
        QVERIFY(c->dropOnRow(header, QString()));
        QVERIFY(recording("Alpha")->patientID == std::nullopt);

        // A stored id and a payload naming another recording: the payload's recording moves.
        c->dragStarted(alpha);
        // Alpha is the stored id and Gamma the payload, so the two checks below show which one was
        // used: Gamma has a subject afterwards and Alpha has none.
        QVERIFY(c->dropOnRow(header, gamma));
        QVERIFY(recording("Gamma")->patientID.has_value());
        QVERIFY(recording("Alpha")->patientID == std::nullopt);

        // A payload that is no UUID changes nothing, and the drop is still taken.
        QVERIFY(c->dropOnRow(header, QStringLiteral("not-a-recording")));
        QVERIFY(recording("Alpha")->patientID == std::nullopt);

        // A drop on a row of the no-subject group takes Gamma out of its subject.
        QVERIFY(c->dropOnRow(QStringLiteral("recording-") + alphaText, gamma));
        QVERIFY(recording("Gamma")->patientID == std::nullopt);
    }

    void deleteGoesThroughTheConfirmation() {
        start();
        if (QTest::currentTestFailed()) return;
        auto* c = controller();
        const QString recordingAlert = QStringLiteral("LibraryDeleteRecordingAlert");
        // Cancel keeps the recording, each time the alert is shown again.
        QQuickItem* entry = nullptr;
        // Opening the alert again after a cancel is the point of the repetition: a pending delete
        // or an alert left half closed by one round would stop the next. The round number is
        // printed if the answers do not show.
        for (int round = 0; round < 3; ++round) {
            click(item(QStringLiteral("LibraryRow-Gamma")), Qt::RightButton);
            QTRY_VERIFY((entry = menuEntry(QStringLiteral("Delete\u2026"))) != nullptr);
            click(entry);
            QTRY_VERIFY(c->hasPendingDelete());
            QCOMPARE(c->pendingDeleteTitle(), QStringLiteral("Delete \"Gamma\""));
            QQuickItem* cancel = nullptr;
            QTRY_VERIFY2(
                (cancel = answerOf(recordingAlert, QStringLiteral("WorkspaceDeleteCancel"))) != nullptr,
                qPrintable(QString::number(round)));
            click(cancel);
            QTRY_VERIFY(!c->hasPendingDelete());
            QVERIFY(recording("Gamma") != nullptr);
        }

        // Confirming deletes it, and the selection moves to the first listed recording.
        c->select(idOf("Gamma"));
        click(item(QStringLiteral("LibraryRow-Gamma")), Qt::RightButton);
        QTRY_VERIFY((entry = menuEntry(QStringLiteral("Delete\u2026"))) != nullptr);
        click(entry);
        QQuickItem* confirm = nullptr;
        QTRY_VERIFY((confirm = answerOf(recordingAlert, QStringLiteral("WorkspaceDeleteConfirm"))) !=
                    nullptr);
        click(confirm);
        QTRY_VERIFY(recording("Gamma") == nullptr);
        QCOMPARE(listedNames(), (QStringList{"Beta", "Alpha"}));
        QTRY_COMPARE(c->selectedRecordingId(), idOf("Beta"));
        QVERIFY(item(QStringLiteral("LibraryRow-Gamma")) == nullptr);

        // A subject's deletion asks through its own alert: cancelled, the subject stays.
        const QString ward = app_->createPatient(QStringLiteral("Ward"));
        QVERIFY(!ward.isEmpty());
        c->requestPatientDelete(QUuid::fromString(ward));
        QTRY_VERIFY(c->hasPendingPatientDelete());
        QQuickItem* keep = nullptr;
        // The recording alert uses the same button names, but it is closed by now, and item()
        // finds only what is visible, so this is the button of the subject's alert.
        QTRY_VERIFY((keep = item(QStringLiteral("WorkspaceDeleteCancel"))) != nullptr && keep->isVisible());
        click(keep);
        QTRY_VERIFY(!c->hasPendingPatientDelete());
        QCOMPARE(app_->model().patients().size(), std::size_t{1});
    }

    // A subject's "…" opens its menu and leaves the subject as it was; a star click stars the
    // row without selecting it.
    void theMoreButtonAndTheStarDoOnlyTheirOwnAction() {
        start();
        if (QTest::currentTestFailed()) return;
        const QString ward = app_->createPatient(QStringLiteral("Ward"));
        QVERIFY(!ward.isEmpty());
        // Alpha goes into the subject so that a collapse would be noticed: its row would leave the
        // list, which is checked after the menu has opened.
        QVERIFY(app_->moveRecording(idTextOf("Alpha"), ward));
        QQuickItem* more = nullptr;
        QTRY_VERIFY((more = item(QStringLiteral("LibraryPatientMenu-Ward"))) != nullptr);
        // Lets the list finish its layout after the move, since click() aims at the place where
        // the button is at that moment.
        settle();
        click(more);
        auto* menu = view_->rootObject()->findChild<QObject*>(QStringLiteral("LibraryPatientMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("visible").toBool());
        settle();
        // The flag is optional, and an absent one counts as expanded.
        QCOMPARE(app_->model().patients().front().isCollapsed.value_or(false), false);
        QVERIFY(item(QStringLiteral("LibraryRow-Alpha")) != nullptr);
        // An open menu lies over the page and would take the next mouse events, so it is closed
        // and awaited before the star is tried.
        QVERIFY(QMetaObject::invokeMethod(menu, "close"));
        QTRY_VERIFY(!menu->property("visible").toBool());

        // Selecting Gamma first makes a wrong selection visible: a star click that also selected
        // its row would change this to Beta.
        controller()->select(idOf("Gamma"));
        auto* beta = item(QStringLiteral("LibraryRow-Beta"));
        QVERIFY(beta);
        QTest::mouseMove(view_.get(), centreOf(beta));  // the star shows on hover
        QQuickItem* star = nullptr;
        QTRY_VERIFY((star = item(QStringLiteral("LibraryStarButton-Beta"))) != nullptr);
        click(star);
        QTRY_VERIFY(recording("Beta")->isStarred.value_or(false));
        settle();
        QCOMPARE(controller()->selectedRecordingId(), idOf("Gamma"));
    }

    // "Open in Tab" in the column opens the recording's tab, whether or not it is open already.
    void openInTabOpensTheSelectedRecording() {
        start();
        if (QTest::currentTestFailed()) return;
        auto& window = workspace_->core();
        // Beta comes twice on purpose: the first two rounds open new tabs, the third finds its tab
        // already open and must switch to it. That leaves two open recordings, not three.
        for (const char* name : {"Beta", "Alpha", "Beta"}) {
            controller()->select(idOf(name));
            settle();
            // Goes back to the home tab so that the tab selected afterwards is the result of the
            // click.
            window.selectTab(nevo::workspace::WorkspaceTab::home());
            click(item(QStringLiteral("RecordingOpenInTabButton")));
            QTRY_COMPARE(window.selectedTab(), nevo::workspace::WorkspaceTab::recording(recording(name)->id));
        }
        QCOMPARE(window.openRecordingIDs().size(), std::size_t(2));
    }

    // Show in Folder where nothing on the desktop opens folders (the offscreen platform opens
    // nothing): the window's alert says so instead of a silence.
    void showInFolderThatNothingOpensIsSaid() {
        start();
        if (QTest::currentTestFailed()) return;
        controller()->select(idOf("Alpha"));
        settle();
        // No error may be active beforehand, so the message checked below comes from the button.
        QVERIFY(!app_->model().activeError());
        click(item(QStringLiteral("RecordingShareButton")));
        QTRY_VERIFY(app_->model().activeError().has_value());
        QCOMPARE(
            QString::fromStdString(*app_->model().activeError()),
            QStringLiteral("The folder could not be shown: no file manager is set up on this computer."));
    }

    // The list's keys after a click on a row: Down and Up move the selection through the listed
    // recordings (no further than the ends), Return opens the selected one in its tab.
    void arrowsMoveTheSelectionAndReturnOpensIt() {
        start();
        if (QTest::currentTestFailed()) return;
        auto& window = workspace_->core();
        // Fixes the order once, here Gamma, Beta, Alpha; the expected selections below are indexes
        // into this copy. At least two names are needed for names[1] and names[size - 2].
        const QStringList names = listedNames();
        QVERIFY(names.size() >= 2);
        // The click selects the row and also gives the list the keyboard focus, without which the
        // key events below would not reach it.
        click(item(QStringLiteral("LibraryRow-") + names[0]));
        QTRY_COMPARE(controller()->selectedRecordingId(), idOf(names[0].toStdString()));
        QTest::keyClick(view_.get(), Qt::Key_Down);
        QTRY_COMPARE(controller()->selectedRecordingId(), idOf(names[1].toStdString()));
        // Presses Down more often than there are rows: with three names that is five presses from
        // index 1, so the selection has to stop at the last one instead of wrapping or clearing.
        for (int i = 0; i < names.size() + 2; ++i) QTest::keyClick(view_.get(), Qt::Key_Down);
        QTRY_COMPARE(controller()->selectedRecordingId(), idOf(names.back().toStdString()));
        QTest::keyClick(view_.get(), Qt::Key_Up);
        // One Up from the last row: with three names this is index 1, Beta.
        const QString chosen = names[names.size() - 2];
        QTRY_COMPARE(controller()->selectedRecordingId(), idOf(chosen.toStdString()));
        // Moving the selection must not open anything; only Return does, and then exactly one tab.
        QVERIFY(window.openRecordingIDs().empty());
        QTest::keyClick(view_.get(), Qt::Key_Return);
        QTRY_COMPARE(window.selectedTab(),
                     nevo::workspace::WorkspaceTab::recording(recording(chosen.toStdString())->id));
        QCOMPARE(window.openRecordingIDs().size(), std::size_t(1));
    }

    // "Open in Tab" is its label's colour on the accent fill, readable in both appearances: at
    // least the 3 : 1 contrast asked of controls (white on the platform blue is 4 : 1).
    void openInTabIsReadableInBothAppearances() {
        // Relative luminance as WCAG defines it: each sRGB channel is made linear, then the three
        // are weighted. White gives 1 and black 0, which the formula below turns into 1.05 / 0.05
        // = 21, the highest contrast possible.
        const auto luminance = [](QColor c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        for (const char* appearance : {"light", "dark"}) {
            start();
            if (QTest::currentTestFailed()) return;
            // start() has already set the light appearance, so the dark round switches a page that
            // is on screen, and the colours have to follow without a reload.
            KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(appearance));
            controller()->select(idOf("Beta"));
            settle();
            auto* button = item(QStringLiteral("RecordingOpenInTabButton"));
            auto* label = item(QStringLiteral("RecordingOpenInTabLabel"));
            QVERIFY(button && label);
            const QColor fill = button->property("color").value<QColor>();
            const QColor text = label->property("color").value<QColor>();
            const double l1 = luminance(fill), l2 = luminance(text);
            // The lighter colour goes on top whichever of the two it is, so the ratio is at least
            // 1 for light text on a dark fill and the other way round.
            const double contrast = (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
            QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("%1: %2 on %3, %4 : 1")
                                                     .arg(QLatin1String(appearance), text.name(), fill.name())
                                                     .arg(contrast)));
            grab(QStringLiteral("library-column-open-in-tab-%1.png").arg(QLatin1String(appearance)));
            finish();
        }
        // finish() does not touch the shared palette, so the dark appearance of the last round is
        // undone here.
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }

    // Every row of the column that shows a chevron leads somewhere; "Add to First Project" adds
    // the recording to the first project once, and does nothing (dimmed) without a project.
    void columnRowsWithAChevronActAndAddToFirstProjectAddsOnce() {
        // The window is taller than in the other tests so that the long column has room: clicks go
        // to a window position, so a button below the edge would not be hit.
        start({1300, 1500});
        if (QTest::currentTestFailed()) return;
        controller()->select(idOf("Beta"));
        settle();
        auto* column = item(QStringLiteral("WorkspaceRecordingColumn"));
        QVERIFY(column);
        // Collects titles rather than a count, so that a failed comparison prints which rows lead
        // nowhere.
        QStringList inert;
        int rows = 0;
        // A std::function because the walk calls itself, which a lambda held in an auto variable
        // cannot do by its own name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
            // The engine adds a generated suffix to the class name of a QML type, so only the
            // beginning is compared.
            if (QString::fromLatin1(at->metaObject()->className())
                    .startsWith(QLatin1String("KitColumnRow"))) {
                ++rows;
                if (at->property("showsChevron").toBool() && !at->property("actionable").toBool())
                    inert << at->property("title").toString();
            }
            for (auto* child : at->childItems()) walk(child);
        };
        walk(column);
        // Guards the check below: if the walk matched no rows at all, the inert list would be
        // empty and prove nothing.
        QVERIFY(rows >= 15);
        QCOMPARE(inert, QStringList());

        auto* add = item(QStringLiteral("RecordingAddToFirstProjectButton"));
        QVERIFY(add);
        click(add);  // no project yet: nothing to add to
        settle();
        // The click without a project must not create one either.
        QVERIFY(app_->model().researchProjects().empty());

        nevo::ResearchProject study, pilot;
        study.name = "Sleep study";
        pilot.name = "Pilot";
        QVERIFY(app_->model().saveProject(study));
        QVERIFY(app_->model().saveProject(pilot));  // saved last, listed first
        // Saving projects publishes changes to the page; the selection has to survive that, or the
        // button would act on another recording.
        QTRY_COMPARE(controller()->property("selectedRecordingId").toUuid(), idOf("Beta"));
        // Returns a copy, and an empty project for an unknown name, so that a missing project
        // fails the comparison instead of leaving a bad reference.
        const auto projectNamed = [&](const std::string& name) {
            for (const auto& p : app_->model().researchProjects())
                if (p.name == name) return p;
            return nevo::ResearchProject{};
        };
        // The second tap must not append the recording again: the list stays at exactly one id.
        // The project saved first must stay empty.
        for (int tap = 0; tap < 2; ++tap) {
            click(item(QStringLiteral("RecordingAddToFirstProjectButton")));
            QTRY_COMPARE(projectNamed("Pilot").recordingIds, std::vector<nevo::Uuid>{recording("Beta")->id});
        }
        QVERIFY(projectNamed("Sleep study").recordingIds.empty());
    }

    // The column's Tools rows open the viewer's panels on the stored recording; each writes only
    // its own field into the model's current copy, so an edit made meanwhile elsewhere survives.
    void toolSheetsOpenThePanelsAndWriteOnlyTheirOwnField() {
        start();
        if (QTest::currentTestFailed()) return;
        // A copy, because the recording is edited here and then handed back through
        // updateRecording().
        nevo::Recording beta = *recording("Beta");
        for (int i = 0; i < 24; ++i) {
            nevo::EDFChannel c;
            c.index = i;
            // Gives aH1 to aH4 for indexes 0 to 3 and EEG 5 to EEG 24 for the rest. The two
            // prefixes are what the channel selection below tells apart, and all 24 start out
            // selected.
            c.label = (i < 4 ? "aH" : "EEG ") + std::to_string(i + 1);
            c.physicalDimension = "uV";
            c.physicalMin = -3200;
            c.physicalMax = 3200;
            c.digitalMin = -32768;
            c.digitalMax = 32767;
            c.sampleRate = 256;
            beta.channels.push_back(c);
            beta.selectedChannelIndexes.push_back(i);
        }
        QVERIFY(app_->model().updateRecording(beta));
        controller()->select(idOf("Beta"));
        settle();

        // Channels: 24 signal channels give a 620 x 421 sheet; "Only" with a prefix, then Save.
        click(item(QStringLiteral("RecordingChannelsEntry")));
        QQuickItem* panel = nullptr;
        QTRY_VERIFY((panel = item(QStringLiteral("ChannelsPanel"))) != nullptr);
        QCOMPARE(panel->width(), 620.0);
        QCOMPARE(panel->height(), 421.0);
        auto* channels = panel->property("model").value<QObject*>();
        QVERIFY(channels);
        QCOMPARE(channels->property("subtitle").toString(), QStringLiteral("24 of 24 selected"));
        settle();
        grab(QStringLiteral("panel-channels.png"));
        // A new selection changes the chips in place: the cells stay and show it.
        auto* chips = channels->property("chips").value<QAbstractItemModel*>();
        QVERIFY(chips);
        QCOMPARE(chips->rowCount(), 24);
        // Role numbers are private to the model, so the number is looked up by the role's name.
        const int isOn = chips->roleNames().key("isOn");
        QSignalSpy resets(chips, &QAbstractItemModel::modelReset);
        QSignalSpy removed(chips, &QAbstractItemModel::rowsRemoved);
        QQuickItem* cell = nullptr;
        // Kept as a pointer: finding the very same item after the change shows that the cell was
        // updated and not built anew.
        QTRY_VERIFY((cell = item(QStringLiteral("ChannelCell-EEG 5"))) != nullptr);
        // The prefix is typed in lower case while the labels begin with "aH", so the match has to
        // ignore case. Of 24 channels the four at indexes 0 to 3 remain; index 4 is EEG 5 and goes
        // off.
        channels->setProperty("prefixText", QStringLiteral("ah"));
        QVERIFY(QMetaObject::invokeMethod(channels, "selectOnlyPrefix"));
        QCOMPARE(channels->property("subtitle").toString(), QStringLiteral("4 of 24 selected"));
        QVERIFY(chips->data(chips->index(0, 0), isOn).toBool());
        QVERIFY(!chips->data(chips->index(4, 0), isOn).toBool());
        QCOMPARE(resets.count() + removed.count(), 0);
        QCOMPARE(item(QStringLiteral("ChannelCell-EEG 5")), cell);
        // An edit from elsewhere while the panel is open. This copy still has all 24 channels
        // selected, so after Save both the note and the four indexes must be there: the panel has
        // to write into the current recording, not put back the one it opened with.
        nevo::Recording renamed = *recording("Beta");
        renamed.researchNote = "written elsewhere";
        QVERIFY(app_->model().updateRecording(renamed));
        click(item(QStringLiteral("ChannelsPanelSave")));
        QTRY_VERIFY(item(QStringLiteral("ChannelsPanel")) == nullptr);
        QCOMPARE(recording("Beta")->selectedChannelIndexes, (std::vector<std::int64_t>{0, 1, 2, 3}));
        QCOMPARE(recording("Beta")->researchNote, std::string("written elsewhere"));

        // Montage: Apply writes the preset and nothing else.
        click(item(QStringLiteral("RecordingMontageEntry")));
        QTRY_VERIFY((panel = item(QStringLiteral("MontagePanel"))) != nullptr);
        auto* montage = panel->property("model").value<QObject*>();
        // Bipolar pairs are made from neighbouring contacts, so four contacts give 1-2, 2-3 and
        // 3-4.
        montage->setProperty("mode", QStringLiteral("Bipolar"));
        // The four saved channels aH1...aH4 are contacts of one shaft: three pairs before Generate.
        auto* pairs = montage->property("pairs").value<QAbstractItemModel*>();
        QVERIFY(pairs);
        QCOMPARE(pairs->rowCount(), 3);
        settle();
        grab(QStringLiteral("panel-montage-bipolar.png"));
        // Moving a pair down moves its row: its item stays and the list is not reset.
        const auto role = [&](const char* name) { return pairs->roleNames().key(name); };
        // The id addresses the pair in the model, while the label names its row on screen; both
        // are read before the move, when the pair is still at index 0.
        const QString firstId = pairs->data(pairs->index(0, 0), role("pairId")).toString();
        const QString firstLabel = pairs->data(pairs->index(0, 0), role("pairLabel")).toString();
        QQuickItem* firstRow = item(QStringLiteral("MontagePair-") + firstLabel);
        QVERIFY(firstRow);
        QSignalSpy moved(pairs, &QAbstractItemModel::rowsMoved);
        QSignalSpy pairResets(pairs, &QAbstractItemModel::modelReset);
        // The method is called by name, and the argument types have to match its signature or
        // invokeMethod() returns false. An offset of 1 takes the pair from index 0 to index 1.
        QVERIFY(QMetaObject::invokeMethod(montage, "movePair", Q_ARG(QString, firstId), Q_ARG(int, 1)));
        QCOMPARE(pairs->data(pairs->index(1, 0), role("pairId")).toString(), firstId);
        QVERIFY(!pairs->data(pairs->index(1, 0), role("isFirstPair")).toBool());
        // The first-pair flag depends on position, so the move has to refresh it for both rows
        // that changed places.
        QVERIFY(pairs->data(pairs->index(0, 0), role("isFirstPair")).toBool());
        QVERIFY(moved.count() > 0);
        QCOMPARE(pairResets.count(), 0);
        QCOMPARE(item(QStringLiteral("MontagePair-") + firstLabel), firstRow);
        // Leaves the bipolar mode before Apply, so the saved preset has to be the mode chosen last
        // and not the one whose pairs were edited.
        montage->setProperty("mode", QStringLiteral("Average Reference"));
        QCOMPARE(montage->property("subtitle").toString(), QStringLiteral("Average Reference"));
        grab(QStringLiteral("panel-montage.png"));
        // Read again instead of reusing the earlier copy: that one still lists 24 selected
        // channels and would undo the saved selection of four, which is checked once more after
        // Apply.
        renamed = *recording("Beta");
        renamed.researchNote = "second edit";
        QVERIFY(app_->model().updateRecording(renamed));
        click(item(QStringLiteral("MontagePanelApply")));
        QTRY_VERIFY(item(QStringLiteral("MontagePanel")) == nullptr);
        QVERIFY(recording("Beta")->montagePreset.has_value());
        QCOMPARE(recording("Beta")->montagePreset->mode, nevo::MontageMode::averageReference);
        QCOMPARE(recording("Beta")->researchNote, std::string("second edit"));
        QCOMPARE(recording("Beta")->selectedChannelIndexes, (std::vector<std::int64_t>{0, 1, 2, 3}));

        // Filter / Downsample edits the recording's own viewer filter at once; Done closes.
        click(item(QStringLiteral("RecordingFilterEntry")));
        QTRY_VERIFY((panel = item(QStringLiteral("FilterPanel"))) != nullptr);
        click(item(QStringLiteral("FilterHighPassToggle")));
        // The filter is stored while the panel is still open, with no Apply step, so the recording
        // is checked before Done is clicked.
        QTRY_VERIFY(recording("Beta")->viewerFilter.has_value());
        QVERIFY(recording("Beta")->viewerFilter->isHighPassOn());
        QTRY_VERIFY(item(QStringLiteral("FilterHighPassCutoff")) != nullptr);
        settle();
        grab(QStringLiteral("panel-filter.png"));
        click(item(QStringLiteral("FilterPanelDone")));
        QTRY_VERIFY(item(QStringLiteral("FilterPanel")) == nullptr);
        // The filter edit must leave the montage from the step before in place.
        QVERIFY(recording("Beta")->montagePreset.has_value());

        // Electrode Map shows the recording's map, not linked to a viewer; its close button closes it.
        click(item(QStringLiteral("RecordingElectrodeMapEntry")));
        QTRY_VERIFY(item(QStringLiteral("RecordingElectrodeMap")) != nullptr);
        QTRY_VERIFY(item(QStringLiteral("ElectrodeMapPage")) != nullptr);
        // The sheet is the electrode map sheet; its card the electrode map panel.
        QVERIFY(item(QStringLiteral("ElectrodeMapSheet")) != nullptr);
        // The card has to sit inside the sheet; both being visible somewhere would not be enough.
        QVERIFY(item(QStringLiteral("ElectrodeMapSheet"))
                    ->isAncestorOf(item(QStringLiteral("RecordingElectrodeMap"))));
        grab(QStringLiteral("panel-electrode-map.png"));
        click(item(QStringLiteral("ElectrodeMapClose")));
        QTRY_VERIFY(item(QStringLiteral("RecordingElectrodeMap")) == nullptr);
    }

    // The bar's toolbar is the most detailed one that fits: full titles on a wide page, shorter
    // ones on a narrower page, symbols only where neither fits; widened again, full titles.
    void theToolbarShortensAsTheBarNarrows() {
        // Looks the button up on each call, so that polling sees the current text even if the
        // button is replaced when the level changes.
        const auto importText = [&] {
            return item(QStringLiteral("LibraryImportButton"))->property("text").toString();
        };
        const auto subjectText = [&] {
            return item(QStringLiteral("LibraryNewPatientButton"))->property("text").toString();
        };
        const QString full = QStringLiteral("+  Import   ");
        // The text for the widest case ends in the shortcut, which is known only once the page is
        // loaded; `fullImport` marks it and leaves `import` empty. At 900 the two buttons already
        // differ: Import keeps its word while the subject button is down to its symbol.
        const struct {
            int width;
            bool fullImport;
            QString import;
            QString subject;
        } cases[] = {{1300, true, {}, QStringLiteral("\u2295  New Subject")},
                     {900, false, QStringLiteral("+  Import"), QStringLiteral("\u2295")},
                     {700, false, QStringLiteral("+"), QStringLiteral("\u2295")}};
        for (const auto& c : cases) {
            start({c.width, 760});
            if (QTest::currentTestFailed()) return;
            const QString keys = view_->rootObject()->property("importKeys").toString();
            QVERIFY(!keys.isEmpty());
            QTRY_COMPARE(importText(), c.fullImport ? full + keys : c.import);
            // Compared without waiting, since the Import text has just shown that the toolbar is
            // at its final level.
            QCOMPARE(subjectText(), c.subject);
            if (c.width == 700) {
                // Widening the same page shows that the level is chosen anew on each resize and
                // does not stay at the shortest one reached.
                view_->resize(1300, 760);
                QTRY_COMPARE(importText(), full + keys);
            }
            finish();
        }
    }

    // An empty library shows no toolbar and no column titles; its first recording brings both,
    // the toolbar at the level the bar's width picks.
    void theFirstRecordingBringsTheToolbarAtItsLevelAndTheColumnTitles() {
        const struct {
            int width;
            QString import;
        } cases[] = {{1300, QStringLiteral("+  Import   Ctrl+O")}, {700, QStringLiteral("+")}};
        for (const auto& c : cases) {
            start({c.width, 760}, true);
            if (QTest::currentTestFailed()) return;
            // Both are checked as absent first, so that finding them later is due to the recording
            // that arrives.
            QVERIFY(!item(QStringLiteral("LibraryImportButton")));
            QVERIFY(!item(QStringLiteral("LibrarySort-name")));
            app_->openSampleRecording();
            // The sample arrives some time after the call, so the count is awaited before the
            // toolbar is looked for.
            QTRY_COMPARE(app_->recordingCount(), 1);
            QTRY_VERIFY(item(QStringLiteral("LibraryImportButton")));
            QTRY_COMPARE(item(QStringLiteral("LibraryImportButton"))->property("text").toString(), c.import);
            QQuickItem* sortByName = item(QStringLiteral("LibrarySort-name"));
            QVERIFY(sortByName && sortByName->isVisible() && sortByName->width() > 0);
            finish();
        }
    }

    // A recording open in a tab shows the open mark before its name, which moves aside for it.
    void anOpenRecordingsRowMarksItBeforeItsName() {
        start();
        if (QTest::currentTestFailed()) return;
        // Finds the text item that holds exactly the name and returns its x within its parent. If
        // there is none, -1.0 matches neither expected position and the comparison fails.
        const auto nameX = [&](const QString& name) {
            for (auto* text : item(QStringLiteral("LibraryRow-") + name)->findChildren<QQuickItem*>()) {
                if (text->inherits("QQuickText") && text->property("text").toString() == name)
                    return text->x();
            }
            return -1.0;
        };
        QCOMPARE(nameX(QStringLiteral("Beta")), 0.0);
        QVERIFY(workspace_->openRecordingTab(idOf("Beta")));
        // The name starts at 0 without the mark and at 13 with it. Polled, as the row changes
        // after the tab has opened; the row of Alpha, which is not open, must stay at 0.
        QTRY_COMPARE(nameX(QStringLiteral("Beta")), 6.0 + 7.0);
        QCOMPARE(nameX(QStringLiteral("Alpha")), 0.0);
    }

    void screenshots() {
        // Even when no files are wanted, this loads and renders the page with a selected recording
        // at three widths, and grab() fails on an empty image.
        for (const int width : {1300, 1000, 700}) {
            start({width, 760});
            if (QTest::currentTestFailed()) return;
            controller()->select(idOf("Beta"));
            settle();
            grab(QStringLiteral("library-page-%1.png").arg(width));
            finish();
        }
    }
};

// The test class is declared with Q_OBJECT inside a .cpp file, so moc's output has to be included
// after it; without that the class's meta-object code is not linked and QTest could not find its
// slots.
NEVOSCAN_QTEST_MAIN(LibraryPageTest)
#include "tst_library_page.moc"
