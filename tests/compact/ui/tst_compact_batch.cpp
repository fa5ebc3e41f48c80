// The compact Batch Handoff page offscreen at 390 x 844. Over a batch model in memory: the
// wizard's six steps with their notes and Back / Continue / Generate gates (the draft saved on
// Continue only), the Windows step's typed times, the job list's running cards and finished rows, the job
// page with its one action and "Job Unavailable", and long and right-to-left names elided on one line. In the
// application over a test-signal recording (tests/support) imported into fresh Documents: a small real job
// generated through the wizard and opened on its page (with a verified share), and a cancelled run that
// stores no export and keeps the records already there.

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <filesystem>
#include <memory>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "base/Files.h"
#include "compact/ui/CompactTyping.h"
#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/workspace/CompactBatchHandoffModel.h"
#include "exportpanels/batch/FakeBatchModel.h"
#include "import/AnonymizationService.h"
#include "kit/ui/QtConversions.h"
#include "store/RecordingLibrary.h"
#include "support/QtTestMain.h"
#include "support/TestSignalRecording.h"
#include "support/TestExecutors.h"

namespace fs = std::filesystem;
namespace bh = nevo::exportpanels::batch;
using bh::testing::FakeBatchModel;
using bh::testing::recordingWithLabels;

namespace {

// Depth-first search of the visual tree for the first visible item with this name. A hidden item
// ends the search of its whole branch, so a match is on screen as far as visibility goes, and null
// means either missing or hidden. Where a name occurs twice, the first in child order wins.
QQuickItem* shown(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shown(child, name)) return found;
    return nullptr;
}

// Climbs to the topmost item, so that a search from here also covers anything that sits beside the
// window's content item.
QQuickItem* rootOf(QQuickWindow* window) {
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    return root;
}

// Whether nothing in the window is moving: no sheet or popup opening or closing, no page being
// pushed or popped.
bool still(QQuickWindow* window) {
    // Popups are objects and not items, so the search goes through the QObject tree. The types are
    // compared by name, which needs none of Qt's private headers.
    for (QObject* object : window->findChildren<QObject*>()) {
        // A closed popup is neither visible nor opened and a settled one is both. Visible without
        // opened is the state during an enter or exit transition.
        if (object->inherits("QQuickPopup") && object->property("visible").toBool() &&
            !object->property("opened").toBool())
            return false;
        if (object->inherits("QQuickStackView") && object->property("busy").toBool()) return false;
    }
    return true;
}

// Every visible text of the tree under `root`.
void texts(QQuickItem* root, QStringList& out) {
    if (!root || !root->isVisible()) return;
    if (root->inherits("QQuickText")) out.append(root->property("text").toString());
    for (QQuickItem* child : root->childItems()) texts(child, out);
}

// A job with `windowsEach` windows for every recording, so two recordings with two windows each
// make the 4 in "2 of 4 done". It has no items yet: a case adds results with itemOf(), and a
// window without an item counts as not done. `created`, in Unix seconds, decides the order in the
// job list.
nevo::BatchHandoffJob jobOver(const std::vector<nevo::Recording>& recordings, int windowsEach,
                              nevo::BatchJobStatus status, std::int64_t created) {
    nevo::BatchHandoffJob job;
    job.id = nevo::Uuid::random();
    job.createdAt = nevo::Timestamp::fromUnixSeconds(created);
    job.status = status;
    job.recordings = recordings;
    job.request.outputMode = "ultimatePackage";
    job.request.windowMode = nevo::BatchHandoffWindowMode::fixed;
    for (const auto& r : recordings)
        for (int i = 0; i < windowsEach; ++i) {
            // The windows of one recording differ only in their id, which counts from 1. The times
            // are the same throughout, because these cases look at counts and states.
            nevo::BatchHandoffWindowDefinition w;
            w.recordingId = r.id;
            w.recordingAnonymizedId = r.anonymizedRecordingId;
            w.windowId = bh::positionalWindowId(1, i + 1);
            w.startSeconds = 90;
            w.durationSeconds = 30;
            job.request.windowDefinitions.push_back(w);
        }
    return job;
}

// The result for one window of jobOver(). `window` counts from 1 and goes through the same
// positionalWindowId() call, so itemOf(r, 1, ...) belongs to the first window made there.
nevo::BatchResearchHandoffItem itemOf(const nevo::Recording& r, int window,
                                      nevo::BatchHandoffItemStatus status) {
    nevo::BatchResearchHandoffItem item;
    item.recordingId = r.id;
    item.windowId = bh::positionalWindowId(1, window);
    item.status = status;
    return item;
}

// A page on a navigation stack of its own window, made over a model the test hands in.
class PageScene {
public:
    // The page is not written into the window directly. It is pushed by open(), so that it
    // receives `batch` as an initial property and has a page below it to go back to.
    PageScene(QQmlEngine& engine, CompactBatchHandoffModel* batch) {
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Window\nimport QtQuick.Controls\n"
            "import Nevoscan.Compact\n"
            "Window { width: 390; height: 844; visible: true\n"
            "  function open(batch) { stack.push(page, { batch: batch }) }\n"
            "  PhoneNavigationStack { id: stack; anchors.fill: parent; initialItem: PhonePage {} }\n"
            "  Component { id: page; PhoneBatchHandoffPage {} } }",
            QUrl(QStringLiteral("qrc:/test/BatchScene.qml")));
        // create() hands the new object to the caller, hence the unique_ptr. If the QML does not
        // load, the errors are logged and window_ stays null; item(), click() and the other
        // helpers need a window.
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_) {
            qWarning() << component.errors();
            return;
        }
        // Parameters of a function written in QML are QVariants to the meta-object system, so the
        // pointer is wrapped in one.
        QMetaObject::invokeMethod(window_.get(), "open", Q_ARG(QVariant, QVariant::fromValue(batch)));
        window_->requestActivate();
        (void)QTest::qWaitForWindowExposed(window_.get());
        // Gives the push time to finish, so that the first lookup or click meets a page at rest.
        QTest::qWait(400);
    }
    QQuickWindow* window() const { return window_.get(); }
    QQuickItem* item(const QString& name) const { return shown(rootOf(window_.get()), name); }
    // Clicks the middle of the named item and reports false when it is missing, hidden or
    // disabled, which lets the caller's QVERIFY point to the right line. The polish comes first
    // because layouts place their children then; without it the click could go to an old position.
    bool click(const QString& name) const {
        QTest::qWait(30);
        if (!QQuickTest::qWaitForPolish(window_.get())) return false;
        QQuickItem* target = item(name);
        if (!target || !target->isEnabled()) return false;
        QTest::mouseClick(window_.get(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        // Sheets and pages move after a click. The pause lets most checks that follow look
        // directly instead of polling.
        QTest::qWait(350);
        return true;
    }
    // False for a missing or hidden item as well as for a disabled one. Where the difference
    // matters, the cases also ask item() for the same name.
    bool enabled(const QString& name) const {
        QQuickItem* target = item(name);
        return target && target->isEnabled();
    }
    // A missing item gives an empty string, so a comparison with a non-empty text fails instead of
    // crashing.
    QString textOf(const QString& name) const {
        QQuickItem* target = item(name);
        return target ? target->property("text").toString() : QString();
    }

private:
    std::unique_ptr<QQuickWindow> window_;
};

}  // namespace

// Two kinds of cases share this class. Most build a CompactBatchHandoffModel over the fake in
// model_ and show it in a local PageScene. The last two use one real application, started in
// initTestCase() and kept until cleanupTestCase(). Qt Test runs the cases in the order of
// declaration, and the last one counts on the export records that the real job before it left
// behind.
class CompactBatchTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    // Shared with batch_: a case edits the fake here, and the page learns of it through
    // changes.notify().
    std::shared_ptr<FakeBatchModel> model_;
    std::unique_ptr<CompactBatchHandoffModel> batch_;

    // To be called once model_ holds what the case needs. The synchronous executor does its work
    // within the call, so notes and gates can be read right after an action. C++ ownership is set
    // because the object is passed into QML, whose garbage collector must not delete what batch_
    // owns.
    void makeBatch() {
        batch_ = std::make_unique<CompactBatchHandoffModel>();
        QQmlEngine::setObjectOwnership(batch_.get(), QQmlEngine::CppOwnership);
        batch_->setApplication(model_, nullptr, std::make_shared<nevo::SynchronousExecutor>());
    }

    // ---- the application ----
    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    std::shared_ptr<AppSettings> settings_;
    std::unique_ptr<EEG_NevoscanApp> app_;
    QQuickWindow* appWindow_ = nullptr;
    // Owned by the application's navigation stack, not by the test; it must not be used once the
    // application is gone.
    QQuickItem* appPage_ = nullptr;
    std::unique_ptr<QObject> pusher_;

    nevo::app::AppModel& appModel() const { return app_->appModel()->model(); }
    QQuickItem* appItem(const QString& name) const { return shown(rootOf(appWindow_), name); }
    // A tap on the control once a user could make it: shown, enabled (a wizard step's Continue
    // waits for the batch's evaluation, which runs off the GUI thread) and with no sheet or page
    // moving under it. False when it never gets there.
    bool appClick(const QString& name) const {
        QQuickItem* target = nullptr;
        // Looks the item up again on each poll, because the page may replace it while the test
        // waits. The limit of one minute leaves room for work done on other threads.
        const bool ready = QTest::qWaitFor(
            [&] {
                target = appItem(name);
                return target && target->isEnabled() && still(appWindow_);
            },
            60000);
        // Where it is once laid out: a Column places its rows (a finished job's row under a
        // running card that just went) when the window polishes.
        if (!ready || !QQuickTest::qWaitForPolish(appWindow_)) return false;
        // Layout can change what is on screen, so the item is fetched and checked once more before
        // its position is used.
        target = appItem(name);
        if (!target || !target->isEnabled()) return false;
        QTest::mouseClick(appWindow_, Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        return true;
    }
    // The page makes its own batch model, so it is read from the page. Null before pushAppPage()
    // has worked.
    CompactBatchHandoffModel* appBatch() const {
        return appPage_ ? appPage_->property("batch").value<CompactBatchHandoffModel*>() : nullptr;
    }
    // The Batch Handoff page pushed on the Home tab's stack, as the Workspace tab pushes it.
    bool pushAppPage() {
        QQuickItem* tabs = appItem(QStringLiteral("MainTabView"));
        QQuickItem* home = appItem(QStringLiteral("PhoneHomeRoot"));
        if (!tabs || !home) return false;
        // The Home root knows nothing of its stack, so the stack is found by climbing the visual
        // parents to the nearest StackView.
        QQuickItem* stack = home->parentItem();
        while (stack && !stack->inherits("QQuickStackView")) stack = stack->parentItem();
        if (!stack) return false;
        // Made with the application's own engine, since the page has to join a scene that belongs
        // to that engine.
        QQmlComponent pusher(&app_->engine());
        pusher.setData(
            "import QtQuick\nimport Nevoscan.Compact\n"
            "QtObject { property Component page: Component { PhoneBatchHandoffPage {} }\n"
            "  function push(stack, compact) { return stack.push(page, { compact: compact }) } }",
            QUrl(QStringLiteral("qrc:/test/BatchPusher.qml")));
        // The page lives in the helper's context: the helper stays as long as the application.
        pusher_.reset(pusher.create());
        QObject* helper = pusher_.get();
        if (!helper) return false;
        QVariant made;
        // The helper returns what stack.push() gives, which is the new page. `compact` is taken
        // from the main tab view, so the page works on the application's real window model.
        QMetaObject::invokeMethod(helper, "push", Q_RETURN_ARG(QVariant, made),
                                  Q_ARG(QVariant, QVariant::fromValue(stack)),
                                  Q_ARG(QVariant, tabs->property("compact")));
        appPage_ = made.value<QQuickItem*>();
        QTest::qWait(500);
        // Success needs both the page and its batch model, since the cases in the application
        // start from that model.
        return appPage_ && appBatch();
    }

private slots:
    // The numbers matter to the cases: 95 s and 60 s decide the window counts, three and two
    // channels decide the channel notes, and the two recordings have no channel name in common.
    // This also runs before the application's cases, which do not use the fake.
    void init() {
        model_ = std::make_shared<FakeBatchModel>();
        model_->library = {recordingWithLabels("ANON-A", 95, {"Cz", "Fz", "O1"}),
                           recordingWithLabels("ANON-B", 60, {"Pz", "T3"})};
        model_->library[0].displayName = "Evening Rest";
        model_->library[1].displayName = "Morning Nap";
    }
    // The PageScene is a local of each case and is gone by now, so no QML still uses the model
    // that is released here.
    void cleanup() { batch_.reset(); }

    // The six steps through the bottom bar: each note, the Continue gate of each step, Back
    // without a save, Continue with one, and Generate closing the sheet onto the new job.
    void wizardStepsAndGates() {
        // The project holds only the second recording. That gives the first step two groups:
        // "Sleep" with Morning Nap and "Other" with Evening Rest.
        nevo::ResearchProject project;
        project.id = nevo::Uuid::random();
        project.name = "Sleep";
        project.recordingIds = {model_->library[1].id};
        model_->projects = {project};
        makeBatch();
        PageScene scene(engine_, batch_.get());
        QVERIFY(scene.window());
        QVERIFY(scene.item(QStringLiteral("BatchNoJobs")));
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNewJob")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-0")));
        QCOMPARE(batch_->phoneSubtitle(), QStringLiteral("Step 1 of 6: Recordings"));
        QCOMPARE(scene.item(QStringLiteral("BatchStepDashes"))->property("current").toInt(), 0);
        // A first visit: every recording ticked, grouped by the first project.
        QCOMPARE(batch_->phoneProjectSection(), QStringLiteral("Sleep"));
        QCOMPARE(batch_->phoneOtherSection(), QStringLiteral("Other"));
        QVERIFY(scene.item(QStringLiteral("BatchAll-Sleep")));
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("2 recordings"));

        const QString a = QStringLiteral("BatchRecording-") + nevo::qt::idText(model_->library[0].id);
        const QString b = QStringLiteral("BatchRecording-") + nevo::qt::idText(model_->library[1].id);
        // Both recordings start ticked, so these two clicks untick them and reach the empty
        // selection, which must close the Continue gate.
        QVERIFY(scene.click(a));
        QVERIFY(scene.click(b));
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("0 recordings"));
        QVERIFY(!scene.enabled(QStringLiteral("BatchHandoffNextButton")));
        // Ticks the whole "Other" group, which is the first recording alone, and one recording is
        // enough to open the gate.
        QVERIFY(scene.click(QStringLiteral("BatchAll-Other")));
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("1 recording"));
        QVERIFY(scene.enabled(QStringLiteral("BatchHandoffNextButton")));
        // Ticks the second recording again; the window counts below are sums over both.
        QVERIFY(scene.click(b));

        // Windows: Same Range by default (one window each); Whole Recordings shows its overlap.
        QCOMPARE(model_->draftWrites, 0);
        // The draft count is taken before and after the click to tie the write to Continue and not
        // to the ticks made earlier.
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QCOMPARE(model_->draftWrites, 1);
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-1")));
        QTRY_VERIFY(!scene.item(QStringLiteral("BatchWizardStep-0")));  // one step at a time
        QCOMPARE(batch_->phoneSubtitle(), QStringLiteral("Step 2 of 6: Windows"));
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("2 windows"));
        QVERIFY(scene.item(QStringLiteral("BatchFixedStart")));
        QVERIFY(scene.click(QStringLiteral("BatchWindows-Segments")));
        // With segments of 30 s, an overlap of 50% starts one every 15 s. The 95 s recording needs
        // starts at 0, 15, 30, 45, 60 and 75, since the one at 60 ends at 90 s. The 60 s recording
        // is done with 0, 15 and 30.
        QVERIFY(scene.click(QStringLiteral("BatchOverlap-50%")));
        QCOMPARE(batch_->windows()->overlapPercent(), 50.0);
        // Every 15 s, up to the segment that reaches the end: 6 and 3.
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("9 windows"));
        QVERIFY(scene.click(QStringLiteral("BatchOverlap-0%")));
        QVERIFY(!scene.item(QStringLiteral("BatchFixedStart")));
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("6 windows"));  // 95 s: 4, 60 s: 2
        // Too short a length is raised to 1 s instead of being refused.
        batch_->commitPhoneTime(QStringLiteral("segment"), QStringLiteral("0.5"));
        QCOMPARE(batch_->session().state().segmentLength, 1.0);
        // Minutes and seconds are read as 60 s: the 95 s recording gets segments at 0 and 60 s and
        // the 60 s recording gets one, 3 in all.
        batch_->commitPhoneTime(QStringLiteral("segment"), QStringLiteral("1:00"));
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("3 windows"));
        batch_->commitPhoneTime(QStringLiteral("segment"), QStringLiteral("soon"));  // no time: kept
        QCOMPARE(batch_->session().state().segmentLength, 60.0);
        QVERIFY(scene.click(QStringLiteral("BatchWindows-Fixed")));
        // A start that is too late is pulled back to 29.9 s, not refused like the text "soon"
        // above. Each recording still has its one window.
        batch_->commitPhoneTime(QStringLiteral("fixedStart"), QStringLiteral("50"));
        QCOMPARE(batch_->session().state().fixedStart, 29.9);
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("2 windows"));

        // Back does not save; the next Continue does.
        QVERIFY(scene.click(QStringLiteral("BatchHandoffBackButton")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-0")));
        QCOMPARE(model_->draftWrites, 1);
        // Two clicks, from Recordings to Windows and on to Data Source, each with a save: the
        // count goes from 1 to 3.
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QCOMPARE(model_->draftWrites, 3);

        // Data source: a run for each recording needs a run for each; one without runs says so.
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-2")));
        QVERIFY(scene.click(QStringLiteral("BatchSource-2")));
        QVERIFY(!scene.enabled(QStringLiteral("BatchHandoffNextButton")));
        QCOMPARE(batch_->runRows().size(), std::size_t(2));
        QCOMPARE(batch_->runRows()[0].value, QStringLiteral("No runs"));
        QVERIFY(!batch_->runRows()[0].enabled);
        // One run is filed under both recordings, which is enough here: the gate asks for a choice
        // in each row, not for two different runs.
        nevo::PreprocessingRun run;
        run.id = nevo::Uuid::random();
        run.name = "Filtered";
        run.recordingId = model_->library[0].id;
        model_->runs[model_->library[0].id] = {run};
        model_->runs[model_->library[1].id] = {run};
        // The fake's map was changed directly, so the rows go from "No runs" to "Choose" only
        // after this notification.
        model_->changes.notify(true);
        QTRY_COMPARE(batch_->runRows()[0].value, QStringLiteral("Choose"));
        batch_->choosePhoneRun(nevo::qt::quuid(model_->library[0].id), nevo::qt::idText(run.id));
        // One of two rows is chosen. The gate has to stay closed until the second one has a run
        // too.
        QVERIFY(!scene.enabled(QStringLiteral("BatchHandoffNextButton")));
        batch_->choosePhoneRun(nevo::qt::quuid(model_->library[1].id), nevo::qt::idText(run.id));
        QTRY_VERIFY(scene.enabled(QStringLiteral("BatchHandoffNextButton")));
        QCOMPARE(batch_->runRows()[0].value, QStringLiteral("Filtered"));
        // Back to the original data, so the run rows go away and the later steps do not depend on
        // the runs. The Confirm step names this source again.
        QVERIFY(scene.click(QStringLiteral("BatchSource-0")));
        QVERIFY(!scene.item(QStringLiteral("BatchRunRow-0")));

        // Channels: the two recordings share no name, so "Shared by All" stops Continue.
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-3")));
        // The channels are Cz, Fz and O1 against Pz and T3. Nothing is shared, so this choice
        // leaves nothing to export.
        QVERIFY(scene.click(QStringLiteral("BatchChannels-1")));
        QVERIFY(scene.item(QStringLiteral("BatchNoSharedChannels")));
        QVERIFY(!scene.enabled(QStringLiteral("BatchHandoffNextButton")));
        // Choosing for each recording starts with its channels ticked, so the first row reads "3
        // of 3" and one toggle makes it "2 of 3".
        QVERIFY(scene.click(QStringLiteral("BatchChannels-2")));
        QVERIFY(scene.enabled(QStringLiteral("BatchHandoffNextButton")));
        QCOMPARE(batch_->channelRows()[0].note, QStringLiteral("3 of 3"));
        batch_->togglePhoneChannel(nevo::qt::quuid(model_->library[0].id), 1);
        QCOMPARE(batch_->channelRows()[0].note, QStringLiteral("2 of 3"));
        QVERIFY(scene.item(QStringLiteral("BatchChannelChips-1")));

        // Contents, then Confirm: the setup only makes "Save Setup" and its own note.
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-4")));
        QVERIFY(scene.item(QStringLiteral("BatchIncludedFiles")));
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-5")));
        for (int earlier = 0; earlier < 5; ++earlier)
            QVERIFY(!scene.item(QStringLiteral("BatchWizardStep-%1").arg(earlier)));
        QVERIFY(!scene.item(QStringLiteral("BatchHandoffNextButton")));
        // One fixed window for each of the two recordings makes two handoffs.
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("2 handoffs"));
        QCOMPARE(batch_->phoneGenerateTitle(), QStringLiteral("Generate"));
        QVERIFY(scene.item(QStringLiteral("BatchCheck-Ready")));
        QVERIFY(!scene.item(QStringLiteral("BatchCheck-Skipped, overlapping excluded")));
        // This list is a copy from before the output mode changes. The value checked after the
        // change is read from a new call.
        const QVariantList facts = batch_->phoneConfirmRows();
        QCOMPARE(facts.size(), 5);
        QCOMPARE(facts[2].toMap()["value"].toString(), QStringLiteral("Original Recording Data"));
        QCOMPARE(facts[3].toMap()["value"].toString(), QStringLiteral("Chosen for Each"));
        // Set on the model directly, after the last Continue, so the draft written by that
        // Continue does not have it yet. The final check of this case relies on that.
        batch_->output()->setOutputMode(QStringLiteral("package"));
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("The setup only, no signal files"));
        QCOMPARE(facts.size(), 5);
        QCOMPARE(batch_->phoneConfirmRows()[4].toMap()["value"].toString(),
                 QStringLiteral("Export Batch Setup"));
        QTRY_COMPARE(scene.item(QStringLiteral("BatchHandoffGenerateButton"))->property("text").toString(),
                     QStringLiteral("Save Setup"));

        // A running batch holds Generate back.
        model_->runningWorker = nevo::Uuid::random();
        // The fake's running job was set directly, so the gate closes, and later opens again, only
        // through these notifications.
        model_->changes.notify(false);
        QTRY_VERIFY(!scene.enabled(QStringLiteral("BatchHandoffGenerateButton")));
        model_->runningWorker.reset();
        model_->changes.notify(false);
        QTRY_VERIFY(scene.enabled(QStringLiteral("BatchHandoffGenerateButton")));

        // Generate: the job starts from the saved draft and the sheet closes.
        const nevo::Uuid started = nevo::Uuid::random();
        // Set before the click, because the start has already happened when click() returns.
        model_->nextJobId = started;
        QVERIFY(scene.click(QStringLiteral("BatchHandoffGenerateButton")));
        QCOMPARE(model_->starts, 1);
        QVERIFY(!batch_->phoneNewJob());
        QTRY_VERIFY(!scene.item(QStringLiteral("BatchWizard")));
        // The mode "package" was chosen after the last Continue. Finding it in the draft shows
        // that Generate saved the setup once more before it started the job.
        QVERIFY(model_->draft && model_->draft->outputMode == "package");
    }

    // The close button and Back on the first step close the sheet without saving; the next New
    // Batch Job starts again on the first step with the earlier ticks.
    // The Windows step's typed times show the wizard's value once submitted or left: a start past
    // the shortest recording clamped, a text that is no time refused; no commit logs an error.
    void typedWindowTimesShowTheWizardsValue() {
        // QML errors do not fail a test by themselves. They are collected from the engine here, so
        // that a commit that leaves a broken binding or call behind is noticed.
        QList<QQmlError> warnings;
        const auto hearing =
            connect(&engine_, &QQmlEngine::warnings, this, [&](const QList<QQmlError>& w) { warnings << w; });
        makeBatch();
        PageScene scene(engine_, batch_.get());
        QVERIFY(scene.window());
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNewJob")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-0")));
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchFixedStart")));
        // Key presses and focus changes reach the fields only in an active window, so this case
        // waits for that while the others need only clicks.
        QVERIFY(QTest::qWaitForWindowActive(scene.window()));
        // Both ways to commit, Return and leaving the field, are tried with a value to correct or
        // refuse. The order matters at the end: the last row sets the start to 10 s, and that is
        // the value read after the loop.
        const struct {
            const char* field;
            const char* typed;
            bool submits;  // Return; else the field is left for the other one
        } cases[] = {
            {"BatchFixedStart", "99:99", true},
            {"BatchFixedEnd", "abc", false},
            {"BatchFixedEnd", "20:00", true},
            {"BatchFixedStart", "0:10", false},
        };
        for (const auto& c : cases) {
            const QString name = QString::fromLatin1(c.field);
            QQuickItem* field = scene.item(name);
            QQuickItem* other =
                scene.item(name == QLatin1String("BatchFixedStart") ? QStringLiteral("BatchFixedEnd")
                                                                    : QStringLiteral("BatchFixedStart"));
            QVERIFY(field && other);
            nevo::compact::testing::typeInto(scene.window(), field, QString::fromLatin1(c.typed));
            // While it is being edited the field shows exactly what was typed; correcting it
            // before the commit would disturb the typing.
            QCOMPARE(field->property("text").toString(), QString::fromLatin1(c.typed));
            if (c.submits)
                QTest::keyClick(scene.window(), Qt::Key_Return);
            else
                other->forceActiveFocus();
            // Lets what the commit has queued run before the fields are read.
            QCoreApplication::processEvents();
            // Both fields are compared on each turn, since one limit can move when the other time
            // changes. The expected text is the model's own, so a typed value that was refused
            // must also have gone from the field.
            QCOMPARE(scene.textOf(QStringLiteral("BatchFixedStart")), batch_->phoneFixedStartText());
            QCOMPARE(scene.textOf(QStringLiteral("BatchFixedEnd")), batch_->phoneFixedEndText());
            // The message may be built even when the check passes, so first() is called only on a
            // list that has an entry.
            QVERIFY2(warnings.isEmpty(),
                     qPrintable(warnings.isEmpty() ? QString() : warnings.first().toString()));
        }
        // Taken as typed where the wizard allows it.
        QCOMPARE(batch_->phoneFixedStartText(), QStringLiteral("00:10.0"));
        // The handler writes to a local list, and the engine lives on into the next cases, so the
        // connection has to end with this one.
        disconnect(hearing);
    }

    // Follows the draft's write count through both ways out. The one write comes from Continue;
    // neither the close button on the second step nor Back on the first adds another, and no job
    // is started.
    void closingSavesNothing() {
        makeBatch();
        PageScene scene(engine_, batch_.get());
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNewJob")));
        // On a first visit both recordings are ticked, so this unticks one. The "1 recording" seen
        // after reopening is this selection, kept although the sheet was closed.
        QVERIFY(scene.click(QStringLiteral("BatchRecording-") + nevo::qt::idText(model_->library[0].id)));
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QCOMPARE(model_->draftWrites, 1);
        QVERIFY(scene.click(QStringLiteral("PhoneClose")));
        QTRY_VERIFY(!scene.item(QStringLiteral("BatchWizard")));
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNewJob")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-0")));
        QCOMPARE(batch_->phoneBarNote(), QStringLiteral("1 recording"));
        QVERIFY(scene.click(QStringLiteral("BatchHandoffBackButton")));
        QTRY_VERIFY(!scene.item(QStringLiteral("BatchWizard")));
        QCOMPARE(model_->draftWrites, 1);
        QCOMPARE(model_->starts, 0);
    }

    // Running cards and finished rows, newest first; a finished row pushes the job's page with
    // its per-recording counts and Retry; a job that is gone shows "Job Unavailable".
    void jobListAndJobPage() {
        const auto& lib = model_->library;
        // Two recordings with two windows each make four. Both windows of the first are generated,
        // so the card reads "2 of 4 done", with "Done" for the first recording and "Running" for
        // the second, which has no items.
        nevo::BatchHandoffJob running =
            jobOver({lib[0], lib[1]}, 2, nevo::BatchJobStatus::running, 1'800'000'300);
        running.items = {itemOf(lib[0], 1, nevo::BatchHandoffItemStatus::generated),
                         itemOf(lib[0], 2, nevo::BatchHandoffItemStatus::generated)};
        // Six windows are planned but only three have items, all of the first recording: two
        // generated and one failed. The job page therefore counts "2 of 3" and "0 of 3", and the
        // failed one is not counted as done.
        nevo::BatchHandoffJob partial =
            jobOver({lib[0], lib[1]}, 3, nevo::BatchJobStatus::partial, 1'800'000'100);
        partial.items = {itemOf(lib[0], 1, nevo::BatchHandoffItemStatus::generated),
                         itemOf(lib[0], 2, nevo::BatchHandoffItemStatus::generated),
                         itemOf(lib[0], 3, nevo::BatchHandoffItemStatus::failed)};
        partial.failure = "The disk was full.";
        nevo::BatchHandoffJob done = jobOver({lib[1]}, 1, nevo::BatchJobStatus::completed, 1'800'000'200);
        // A job that made only the setup is titled "Batch setup" instead of "Research Handoffs".
        done.request.outputMode = "package";
        model_->jobs = {running, done, partial};
        // The running state is set twice, as the job's own status and as the model's running
        // worker; the second is what holds Retry back further down.
        model_->runningWorker = running.id;
        makeBatch();
        PageScene scene(engine_, batch_.get());
        QVERIFY(!scene.item(QStringLiteral("BatchNoJobs")));
        QVERIFY(scene.item(QStringLiteral("BatchRunningHeader")));
        QVERIFY(scene.item(QStringLiteral("BatchFinishedHeader")));
        QCOMPARE(scene.textOf(QStringLiteral("BatchRunningJobTitle")),
                 QStringLiteral("Research Handoffs for 2 recordings"));
        QCOMPARE(scene.textOf(QStringLiteral("BatchRunningJobProgress")), QStringLiteral("2 of 4 done"));
        QCOMPARE(scene.textOf(QStringLiteral("BatchRecordingState-0")), QStringLiteral("Done"));
        QCOMPARE(scene.textOf(QStringLiteral("BatchRecordingState-1")), QStringLiteral("Running"));
        // The creation times end in 200 for `done` and 100 for `partial`, so `done` comes first
        // and `partial` second.
        QCOMPARE(batch_->finishedJobRows().size(), std::size_t(2));
        QCOMPARE(batch_->finishedJobRows()[0].title, QStringLiteral("Batch setup for 1 recording"));
        QVERIFY(batch_->finishedJobRows()[1].summary.startsWith(QStringLiteral("2 handoffs | ")));
        QVERIFY(batch_->finishedJobRows()[1].summary.endsWith(QStringLiteral(" | Partly done")));

        QVERIFY(scene.click(QStringLiteral("BatchCancelJob")));
        // The fake records each call as a word and the job's id, so this checks both the action
        // and that it went to the right job.
        QCOMPARE(model_->calls.back(), "cancel " + running.id.text());

        // The partial job's page: 2 of 3 and 0 of 3, its failure, Retry held while a batch runs.
        QVERIFY(scene.click(QStringLiteral("BatchFinishedJob-") + nevo::qt::idText(partial.id)));
        QTRY_VERIFY(scene.item(QStringLiteral("PhoneBatchJobPage")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchJobRecording-1")));
        QCOMPARE(scene.item(QStringLiteral("BatchJobRecording-0"))->property("value").toString(),
                 QStringLiteral("2 of 3"));
        QCOMPARE(scene.item(QStringLiteral("BatchJobRecording-1"))->property("value").toString(),
                 QStringLiteral("0 of 3"));
        QVERIFY(scene.item(QStringLiteral("BatchJobFailure")));
        QVERIFY(scene.item(QStringLiteral("BatchRetryJob")));
        QVERIFY(!scene.enabled(QStringLiteral("BatchRetryJob")));
        QVERIFY(!scene.enabled(QStringLiteral("BatchShareJob")));  // no saved export
        // Without a running worker the same page must offer Retry, with no need to be opened
        // again.
        model_->runningWorker.reset();
        model_->changes.notify(false);
        QTRY_VERIFY(scene.enabled(QStringLiteral("BatchRetryJob")));
        QVERIFY(scene.click(QStringLiteral("BatchRetryJob")));
        QCOMPARE(model_->calls.back(), "retry " + partial.id.text());

        // The job deleted while its page is open.
        model_->jobs = {running, done};
        // The open page holds only the id of a job that is no longer in the list, and it has to
        // find that out from this notification.
        model_->changes.notify(false);
        QTRY_VERIFY(scene.item(QStringLiteral("BatchJobUnavailable")));
        QVERIFY(!scene.item(QStringLiteral("BatchJobRecording-0")));
        QVERIFY(!scene.enabled(QStringLiteral("BatchShareJob")));

        // Back clears the open job.
        QVERIFY(scene.click(QStringLiteral("PhoneBack")));
        QTRY_VERIFY(!scene.item(QStringLiteral("PhoneBatchJobPage")));
        // With no job open the page data is an invalid QVariant, not an empty map.
        QVERIFY(!batch_->phoneJobPage().isValid());
    }

    // Names of 10,000 characters and right-to-left names stay on one line, elided, in the
    // recordings step, the per-recording windows and the job page; nothing stored is cut.
    void longAndRightToLeftNamesElide() {
        const QString longName = QString(10'000, QLatin1Char('W'));
        const QString hebrew = QStringLiteral("הקלטה ארוכה מאוד של שינה בלילה ").repeated(20);
        model_->library[0].displayName = longName.toStdString();
        model_->library[1].displayName = hebrew.toStdString();
        model_->jobs = {jobOver(model_->library, 1, nevo::BatchJobStatus::failed, 1'800'000'000)};
        makeBatch();
        PageScene scene(engine_, batch_.get());
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNewJob")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchWizardStep-0")));
        // shown() stops at the first match, but here each visible title has to be measured, so the
        // tree is walked to its end. The walk is a std::function because a lambda cannot call
        // itself by name.
        QList<QQuickItem*> titles;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* at) {
            if (!at || !at->isVisible()) return;
            if (at->objectName() == QLatin1String("PhoneCheckLineTitle")) titles.append(at);
            for (QQuickItem* child : at->childItems()) collect(child);
        };
        collect(rootOf(scene.window()));
        // One title for each recording. The fixed count keeps the loop below from passing on an
        // empty list.
        QCOMPARE(titles.size(), 2);
        for (QQuickItem* title : titles) {
            QVERIFY(title->property("truncated").toBool());
            QCOMPARE(title->property("lineCount").toInt(), 1);
            // The window is 390 wide, so a wider title would run out of it.
            QVERIFY(title->width() < 390);
        }
        // The elision belongs to the display. The stored name must still have its full length
        // after being shown.
        QCOMPARE(QString::fromStdString(model_->library[0].displayName).size(), 10'000);

        batch_->windows()->setWindowMode(QStringLiteral("Per-recording windows"));
        QVERIFY(scene.click(QStringLiteral("BatchHandoffNextButton")));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchEachName-1")));
        for (const char* name : {"BatchEachName-0", "BatchEachName-1"}) {
            QQuickItem* text = scene.item(QString::fromLatin1(name));
            QVERIFY(text->property("truncated").toBool());
            QCOMPARE(text->property("lineCount").toInt(), 1);
        }
        QVERIFY(scene.click(QStringLiteral("PhoneClose")));
        QTRY_VERIFY(!scene.item(QStringLiteral("BatchWizard")));

        QVERIFY(scene.click(QStringLiteral("BatchFinishedJob-") + nevo::qt::idText(model_->jobs[0].id)));
        QTRY_VERIFY(scene.item(QStringLiteral("BatchJobRecording-1")));
        // The height limit stands in for a line count here: a name wrapped over more lines would
        // make the row higher.
        QVERIFY(scene.item(QStringLiteral("BatchJobRecording-0"))->height() < 60);
        QVERIFY(scene.item(QStringLiteral("BatchJobRecording-1"))->height() < 60);
    }

    // A recording stored without a name is named by its anonymised id in the job list, the job
    // page and every step's rows.
    void aRecordingWithoutANameIsNamedByItsAnonymisedId() {
        // Two spaces, not an empty string: a name of blanks must count as no name too.
        model_->library[0].displayName = "  ";
        const auto& lib = model_->library;
        nevo::BatchHandoffJob running = jobOver({lib[0]}, 1, nevo::BatchJobStatus::running, 1'800'000'300);
        nevo::BatchHandoffJob done = jobOver({lib[0]}, 1, nevo::BatchJobStatus::completed, 1'800'000'200);
        model_->jobs = {running, done};
        model_->runningWorker = running.id;
        makeBatch();
        // The page data is read while the job is open and kept in a local. The empty id then
        // closes the job before the wizard is opened.
        batch_->openPhoneJob(nevo::qt::idText(done.id));
        const QVariantList jobRecordings = batch_->phoneJobPage().toMap().value("recordings").toList();
        batch_->openPhoneJob(QString());
        batch_->openPhoneNewJob();
        const QUuid id = nevo::qt::quuid(lib[0].id);
        // The recording is in one of the two groups of the first step and gives an empty title for
        // the other. That is why the two results can simply be joined when the places are listed.
        const auto titleOf = [](const std::vector<PhoneBatchRecordingRow>& rows, const QUuid& id) {
            for (const auto& row : rows)
                if (row.recording == id) return row.title;
            return QString();
        };
        // Generic, because the rows of the runs step and of the channels step are of different
        // types that both have `recording` and `name`.
        const auto nameOf = [&id](const auto& rows) {
            for (const auto& row : rows)
                if (row.recording == id) return row.name;
            return QString();
        };
        // If the runs step has no row for the recording, it is ticked first, so that the later
        // steps have a row whose name can be checked.
        if (nameOf(batch_->runRows()).isEmpty()) batch_->togglePhoneRecording(id);
        const std::pair<const char*, QString> places[] = {
            {"running job",
             batch_->runningJobRows().at(0).recordings.value(0).toMap().value("name").toString()},
            {"job page", jobRecordings.value(0).toMap().value("name").toString()},
            {"recordings step",
             titleOf(batch_->projectRecordingRows(), id) + titleOf(batch_->otherRecordingRows(), id)},
            {"runs step", nameOf(batch_->runRows())},
            {"channels step", nameOf(batch_->channelRows())},
        };
        // The place is the failure message; without it a failed comparison would not say which of
        // the five lists was wrong.
        for (const auto& [place, shown] : places) QVERIFY2(shown == QStringLiteral("ANON-A"), place);
    }

    // ---- in the application ----

    void initTestCase() {
        // The library on disk is prepared before the application exists, so that the application
        // starts with the recording already imported. The settings file is in the same temporary
        // folder, which keeps the run apart from the user's own settings.
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("compact-batch");
        const fs::path documents = temp_->path() / "Documents";
        fs::create_directories(documents);
        {
            // The import is staged, named, committed and listed in the library, and its completion
            // journal is removed last, after the library has been saved. The inner block ends the
            // service and the library object before the application opens the same folder.
            const fs::path source = temp_->path() / "test_signals.edf";
            nevo::testing::writeTestSignalRecording(source);
            const nevo::AnonymizationService service{documents};
            const nevo::store::RecordingLibrary library{documents};
            nevo::PendingRecordingDraft draft = service.stageImport(source);
            draft.recording.displayName = "Evening Rest";
            service.commitDraft(draft, draft.recording);
            library.save({draft.recording});
            service.removeCompletionJournal();
        }
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
        EEG_NevoscanApp::Options options;
        options.documents = documents;
        options.settings = settings_;
        options.arguments = {QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")};
        app_ = std::make_unique<EEG_NevoscanApp>(options);
        QVERIFY(app_->load());
        // value(0) gives null for an empty list, so a window that was not made is caught by the
        // check below and not by a crash.
        appWindow_ = qobject_cast<QQuickWindow*>(app_->engine().rootObjects().value(0));
        QVERIFY(appWindow_);
        // The phone's size, the same as PageScene gives its window; the application would
        // otherwise choose its own.
        appWindow_->resize(390, 844);
        appWindow_->show();
        QVERIFY(QTest::qWaitForWindowExposed(appWindow_));
        QTRY_VERIFY_WITH_TIMEOUT(appItem(QStringLiteral("PhoneHomeRoot")), 10000);
        QVERIFY(pushAppPage());
    }
    // The order matters. The page goes with the application, the helper follows because its
    // context holds the page, and the temporary folder is last because the application's documents
    // are in it.
    void cleanupTestCase() {
        appPage_ = nullptr;
        app_.reset();
        pusher_.reset();
        temp_.reset();
    }

    // The wizard over the imported recording, two seconds from its start, complete handoffs:
    // the job runs, lands under "Finished" and its page counts 1 of 1 with Share offered.
    void realJobThroughTheWizard() {
        // The first case to use the application: it expects an empty job list and leaves one
        // finished job with its export records behind.
        CompactBatchHandoffModel* batch = appBatch();
        QVERIFY(batch);
        QTRY_VERIFY(appItem(QStringLiteral("BatchNoJobs")));
        QVERIFY(appClick(QStringLiteral("BatchHandoffNewJob")));
        QTRY_VERIFY(appItem(QStringLiteral("BatchWizardStep-0")));
        QCOMPARE(batch->phoneBarNote(), QStringLiteral("1 recording"));
        QVERIFY(appClick(QStringLiteral("BatchHandoffNextButton")));
        QTRY_VERIFY(appItem(QStringLiteral("BatchWizardStep-1")));
        // An end at 2 s makes the one window two seconds long, which keeps the real export short.
        batch->commitPhoneTime(QStringLiteral("fixedEnd"), QStringLiteral("2"));
        QCOMPARE(batch->phoneBarNote(), QStringLiteral("1 window"));
        // `step` is the step each click should arrive at, from 2 to 5. Waiting for the earlier one
        // to go makes sure that the next click meets the new step's button.
        for (int step = 2; step <= 5; ++step) {
            QVERIFY(appClick(QStringLiteral("BatchHandoffNextButton")));
            QTRY_VERIFY(appItem(QStringLiteral("BatchWizardStep-%1").arg(step)));
            QTRY_VERIFY(!appItem(QStringLiteral("BatchWizardStep-%1").arg(step - 1)));  // one at a time
        }
        QCOMPARE(batch->phoneGenerateTitle(), QStringLiteral("Generate"));
        QTRY_COMPARE(batch->phoneBarNote(), QStringLiteral("1 handoff"));
        // Taken just before the start, so that the growth seen later comes from this job.
        const std::size_t recordsBefore = appModel().exportRecords().size();
        QTRY_VERIFY(appItem(QStringLiteral("BatchHandoffGenerateButton")) &&
                    appItem(QStringLiteral("BatchHandoffGenerateButton"))->isEnabled());
        QVERIFY(appClick(QStringLiteral("BatchHandoffGenerateButton")));
        QTRY_VERIFY(!appItem(QStringLiteral("BatchWizard")));
        QCOMPARE(appModel().batchJobs().size(), std::size_t(1));
        // The job does its real work in the background, so the wait is up to two minutes instead
        // of the usual few seconds.
        QTRY_VERIFY_WITH_TIMEOUT(batch->finishedJobRows().size() == 1, 120000);
        const nevo::BatchHandoffJob job = appModel().batchJobs().front();
        QCOMPARE(job.status, nevo::BatchJobStatus::completed);
        QVERIFY(job.exportRecordId.has_value());
        QVERIFY(appModel().exportRecords().size() > recordsBefore);

        // The row's identifier is also its object name on screen, so it can be clicked without
        // building the name here.
        QVERIFY(appClick(batch->finishedJobRows()[0].identifier));
        QTRY_VERIFY(appItem(QStringLiteral("BatchJobRecording-0")));
        QCOMPARE(appItem(QStringLiteral("BatchJobRecording-0"))->property("value").toString(),
                 QStringLiteral("1 of 1"));
        // Nothing failed, so the completed job has no Retry button at all, not a disabled one.
        QVERIFY(!appItem(QStringLiteral("BatchRetryJob")));
        QTRY_VERIFY(appItem(QStringLiteral("BatchShareJob"))->isEnabled());
        // The spy has to be listening before the click, or a signal sent early would be missed.
        QSignalSpy ready(batch, &CompactBatchHandoffModel::phoneShareReady);
        QVERIFY(appClick(QStringLiteral("BatchShareJob")));
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 1, 60000);
        // The signal carries the files to share first and then the folders that hold them. Both
        // are copied out, since they are needed after the share is closed.
        const QStringList folders = ready.at(0).at(1).toStringList();
        const QVariantList urls = ready.at(0).at(0).toList();
        QCOMPARE(urls.size(), 1);
        QVERIFY(fs::exists(nevo::qt::path(urls.at(0).toUrl().toLocalFile())));
        QObject* activity = appWindow_->findChild<QObject*>(QStringLiteral("PhoneShareActivity"));
        QTRY_VERIFY(activity && activity->property("shown").toBool());
        // Closing the share is what ends the need for the prepared files, so the folders made for
        // it have to disappear after this.
        QMetaObject::invokeMethod(activity, "close");
        QTest::qWait(300);
        for (const QString& folder : folders) QTRY_VERIFY(!fs::exists(nevo::qt::path(folder)));
        // Leaves the page on the job list, where the next case starts.
        QVERIFY(appClick(QStringLiteral("PhoneBack")));
        QTRY_VERIFY(!appItem(QStringLiteral("PhoneBatchJobPage")));
    }

    // A run of many short segments cancelled from its card: the job ends cancelled with no
    // export of its own, and the export records already there are all kept.
    void cancelledRunStoresNothing() {
        CompactBatchHandoffModel* batch = appBatch();
        QVERIFY(batch);
        // Ids instead of a count, so that a record swapped for another would be noticed. The list
        // must not be empty, or "all kept" would prove nothing; the records come from the real job
        // of the case before.
        std::vector<nevo::Uuid> before;
        for (const auto& r : appModel().exportRecords()) before.push_back(r.id);
        QVERIFY(!before.empty());
        QVERIFY(appClick(QStringLiteral("BatchHandoffNewJob")));
        QTRY_VERIFY(appItem(QStringLiteral("BatchWizardStep-0")));
        QVERIFY(appClick(QStringLiteral("BatchHandoffNextButton")));
        QTRY_VERIFY(appItem(QStringLiteral("BatchWizardStep-1")));
        QVERIFY(appClick(QStringLiteral("BatchWindows-Segments")));
        // Segments of one second give the job many windows, so that it is still running when the
        // tap on Cancel arrives.
        batch->commitPhoneTime(QStringLiteral("segment"), QStringLiteral("1"));
        for (int step = 2; step <= 5; ++step) {
            QVERIFY(appClick(QStringLiteral("BatchHandoffNextButton")));
            QTRY_VERIFY(appItem(QStringLiteral("BatchWizardStep-%1").arg(step)));
        }
        QTRY_VERIFY(appItem(QStringLiteral("BatchHandoffGenerateButton")) &&
                    appItem(QStringLiteral("BatchHandoffGenerateButton"))->isEnabled());
        QVERIFY(appClick(QStringLiteral("BatchHandoffGenerateButton")));
        QTRY_VERIFY(appItem(QStringLiteral("BatchRunningJob")));
        QVERIFY(appClick(QStringLiteral("BatchCancelJob")));
        // Cancelling is not immediate: the job stays among the running ones until its worker has
        // stopped, and its final status can be read only then.
        QTRY_VERIFY_WITH_TIMEOUT(batch->runningJobRows().empty(), 120000);
        const nevo::BatchHandoffJob job = appModel().batchJobs().front();
        // Children generated before the cancel arrived stay as the job's checkpoint (partial);
        // none of them, and no package, is filed as an export.
        QVERIFY2(job.status == nevo::BatchJobStatus::cancelled || job.status == nevo::BatchJobStatus::partial,
                 nevo::enums::toRaw(job.status).data());
        // The reason is the same for both allowed statuses, so it tells a cancelled job from one
        // that became partial through a failed window.
        QCOMPARE(QString::fromStdString(job.failure.value_or("")),
                 QStringLiteral("The operation was cancelled."));
        QVERIFY(!job.exportRecordId.has_value());
        std::vector<nevo::Uuid> after;
        for (const auto& r : appModel().exportRecords()) after.push_back(r.id);
        // The comparison covers the order too: the records must be the same ones in the same
        // sequence.
        QCOMPARE(after, before);
        const QString summary = batch->finishedJobRows()[0].summary;
        QVERIFY2(summary.endsWith(QStringLiteral(" | Cancelled")) ||
                     summary.endsWith(QStringLiteral(" | Partly done")),
                 qPrintable(summary));
        // Its page offers Retry and no Share: there is nothing saved to share.
        QVERIFY(appClick(batch->finishedJobRows()[0].identifier));
        QTRY_VERIFY(appItem(QStringLiteral("BatchRetryJob")));
        // The Share button is on the page but disabled, since the job has no export record; the
        // check reads the button directly and so also needs it to be there.
        QVERIFY(!appItem(QStringLiteral("BatchShareJob"))->isEnabled());
        QVERIFY(appClick(QStringLiteral("PhoneBack")));
    }
};

// As the class with Q_OBJECT is defined in a source file, its moc output is included right after
// the main function.
NEVOSCAN_QTEST_MAIN(CompactBatchTest)
#include "tst_compact_batch.moc"
