// The Batch Handoff page on screen over a batch model in memory: the step rail by its rows, Return
// as Continue and the scroll back to the top, a store that refuses the draft, Generate's gates
// (nothing chosen, a plan over the bound, a draft that needs review), one evaluation per revision
// (and none for a step change), the queued evaluation coming back, the compact job list and page,
// the lazy child list of a job of 10,000 windows, and the chosen recordings read by their names.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "exportpanels/batch/FakeBatchModel.h"
#include "exportpanels/ui/BatchHandoffViewModel.h"
#include "compact/ui/workspace/CompactBatchHandoffModel.h"
#include "kit/ui/QtConversions.h"
#include "support/QtTestMain.h"
#include "support/TestExecutors.h"

namespace bh = nevo::exportpanels::batch;
using bh::testing::FakeBatchModel;
using bh::testing::recordingWithLabels;

namespace {

// The first item of that name on screen, else the first of that name.
QQuickItem* find(QQuickItem* root, const QString& name, bool onScreen) {
    if (onScreen && !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = find(child, name, onScreen)) return found;
    return nullptr;
}
QQuickItem* find(QQuickItem* root, const QString& name) {
    if (QQuickItem* found = find(root, name, true)) return found;
    return find(root, name, false);
}

nevo::BatchHandoffJob bigJob(const nevo::Recording& recording, int windows) {
    nevo::BatchHandoffJob job;
    job.createdAt = nevo::Timestamp::fromUnixSeconds(1'800'000'000);
    job.status = nevo::BatchJobStatus::partial;
    job.recordings = {recording};
    for (int i = 0; i < windows; ++i) {
        nevo::BatchHandoffWindowDefinition w;
        w.recordingId = recording.id;
        w.recordingAnonymizedId = recording.anonymizedRecordingId;
        w.windowId = bh::positionalWindowId(1, i + 1);
        w.windowLabel = "Segment " + std::to_string(i + 1);
        w.startSeconds = 15.0 * i;
        w.durationSeconds = 30;
        job.request.windowDefinitions.push_back(w);
    }
    return job;
}

}  // namespace

class BatchHandoffTest : public QObject {
    Q_OBJECT

    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    BatchHandoffViewModel* batch_ = nullptr;
    std::shared_ptr<FakeBatchModel> model_;

    void open(std::shared_ptr<nevo::Executor> executor = std::make_shared<nevo::SynchronousExecutor>(),
              int width = 1200, int height = 760) {
        QQmlComponent component(&engine_);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\n"
                                         "import Nevoscan.ExportPanels\n"
                                         "Window { width: %1; height: %2; visible: true\n"
                                         "  BatchHandoffPanel { anchors.fill: parent } }")
                              .arg(width)
                              .arg(height)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window_, qPrintable(component.errorString()));
        QQuickItem* panel = item("BatchHandoffPanel");
        QVERIFY(panel);
        batch_ = panel->property("model").value<BatchHandoffViewModel*>();
        QVERIFY(batch_);
        batch_->setApplication(model_, nullptr, std::move(executor));
        window_->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    QQuickItem* item(const QString& name) {
        QQuickItem* root = window_->contentItem();
        while (root->parentItem()) root = root->parentItem();
        return find(root, name);
    }
    bool shown(const QString& name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(const QString& name) {
        // Positioners place their children when the window is next drawn.
        QTest::qWait(30);
        QQuickItem* target = item(name);
        QVERIFY2(target && target->isVisible(), qPrintable(name));
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        model_ = std::make_shared<FakeBatchModel>();
        model_->library = {recordingWithLabels("ANON-A", 95, {"Cz", "Fz", "O1"}),
                           recordingWithLabels("ANON-B", 60, {"Fz", "Cz"})};
    }
    void cleanup() {
        window_.reset();
        batch_ = nullptr;
    }

    // The rail moves to an enabled step (a forward jump saves, going back does not), refuses one
    // past the first incomplete step, and every step change brings the step column to its top.
    void railRowsMoveAndScrollToTop() {
        open(std::make_shared<nevo::SynchronousExecutor>(), 1200, 420);
        QCOMPARE(batch_->steps()->step(), 0);
        click("BatchHandoffStep-3");
        QCOMPARE(batch_->steps()->step(), 2);
        QCOMPARE(model_->draftWrites, 1);
        QVERIFY(shown("BatchWindowsStep"));

        auto* scroll = qobject_cast<QQuickItem*>(item("BatchHandoffStepScroll"));
        QVERIFY(scroll);
        QVERIFY(scroll->property("contentHeight").toDouble() > scroll->height());
        scroll->setProperty("contentY", 150.0);
        click("BatchHandoffStep-2");
        QCOMPARE(batch_->steps()->step(), 1);
        QCOMPARE(model_->draftWrites, 1);
        QCOMPARE(scroll->property("contentY").toDouble(), 0.0);

        // Common channels with nothing shared: steps 5 and 6 are out of reach.
        batch_->sources()->setChannelMode(QStringLiteral("Common channels"));
        model_->library[1] = recordingWithLabels("ANON-B", 60, {"T3"});
        model_->changes.notify(true);
        QTRY_COMPARE(batch_->sources()->commonChannelsText(), QStringLiteral("None \u2014 blocked"));
        click("BatchHandoffStep-6");
        QCOMPARE(batch_->steps()->step(), 1);
        click("BatchHandoffStep-4");
        QCOMPARE(batch_->steps()->step(), 3);
        QVERIFY(!item("BatchHandoffNextButton")->isEnabled());
    }

    // Step 2's chosen recordings by the names the library shows (the display name, else the
    // anonymised id), as the list of recordings above them does.
    void chosenRecordingsReadByTheirNames() {
        model_->library[1].displayName = " \n";
        open();
        click("BatchHandoffStep-2");
        QTRY_VERIFY(shown("BatchSelectedRecordings"));
        const auto caption = [&](int row) {
            QQuickItem* text = item(QStringLiteral("BatchSelectedRecording-%1").arg(row));
            return text && text->isVisible() ? text->property("text").toString() : QString();
        };
        QTRY_VERIFY2(caption(0).startsWith(QStringLiteral("ANON-A name | 01:35 | ")), qPrintable(caption(0)));
        QVERIFY2(caption(1).startsWith(QStringLiteral("ANON-B | 01:00 | ")), qPrintable(caption(1)));
        QVERIFY(caption(1).endsWith(QStringLiteral(" | 0 preprocessing runs")));
    }

    // Return acts as Continue on steps 1 to 5 (also when the store refuses the draft: the step
    // still advances) and does nothing on step 6.
    void returnContinuesEvenWhenTheDraftIsRefused() {
        model_->refuseWrites = true;
        open();
        for (int expected = 1; expected <= 5; ++expected) {
            QTest::keyClick(window_.get(), Qt::Key_Return);
            QCOMPARE(batch_->steps()->step(), expected);
        }
        QVERIFY(!shown("BatchHandoffNextButton"));
        QVERIFY(shown("GenerateResearchHandoffPackageButton"));
        QTest::keyClick(window_.get(), Qt::Key_Return);
        QCOMPARE(batch_->steps()->step(), 5);
        QCOMPARE(model_->starts, 0);
        QVERIFY(!model_->draft);
    }

    // Generate's gates: no recording (step 2 says why: Continue disabled, the count 0), a plan
    // over the bound (the blocking note, Generate disabled), a draft that needs review (its text
    // at once, nothing started), and a start that lands in the job panel.
    void generateGates() {
        model_->library.clear();
        open();
        QVERIFY(!batch_->footer()->generateEnabled());
        batch_->steps()->goToStep(2);
        QCOMPARE(batch_->steps()->step(), 1);
        batch_->steps()->next();
        QCOMPARE(batch_->steps()->step(), 1);
        QCOMPARE(item("BatchSelectedRecordings")->property("value").toString(), QStringLiteral("0"));
        cleanup();

        init();
        for (auto& r : model_->library) r.durationSeconds = 60'000;
        open();
        batch_->output()->setOutputMode(QStringLiteral("ultimatePackage"));
        batch_->windows()->setWindowMode(QStringLiteral("Full recording segments"));
        batch_->windows()->setSegmentLength(0.2);  // read as 1 s
        QCOMPARE(batch_->windows()->segmentLength(), 1.0);
        batch_->steps()->goToStep(3);
        QVERIFY(shown("BatchPlanTooLargeNote"));
        QCOMPARE(batch_->windows()->plannedWindowCount(), 0);
        QVERIFY(!item("BatchHandoffNextButton")->isEnabled());
        batch_->windows()->setSegmentLength(30);
        QVERIFY(!shown("BatchPlanTooLargeNote"));
        QCOMPARE(batch_->windows()->plannedWindowCount(), 4000);

        // A specific run chosen for no recording: the saved draft needs review.
        batch_->sources()->setSourceMode(QStringLiteral("Specific preprocessing run"));
        batch_->output()->setOutputMode(QStringLiteral("package"));
        for (int n = 4; n <= 6; ++n) batch_->steps()->goToStep(n);
        QCOMPARE(batch_->steps()->step(), 5);
        QVERIFY(batch_->footer()->generateEnabled());
        click("GenerateResearchHandoffPackageButton");
        QCOMPARE(model_->starts, 0);
        QCOMPARE(batch_->check()->statusText(), nevo::qt::text(bh::kDraftNeedsReviewText));
        QVERIFY(shown("BatchStatusText"));

        batch_->sources()->setSourceMode(QStringLiteral("Raw"));
        model_->nextJobId = model_->newUuid();
        nevo::BatchHandoffJob job = bigJob(model_->library[0], 3);
        job.id = *model_->nextJobId;
        model_->jobs = {job};
        click("GenerateResearchHandoffPackageButton");
        QCOMPARE(model_->starts, 1);
        QVERIFY(shown("BatchJobPanel"));
        QVERIFY(batch_->job()->jobStatusLine().startsWith(QStringLiteral("Job ")));
        QCOMPARE(item("BatchRetryFrozenJobButton")->isEnabled(), true);
    }

    // Step 6's Warnings count agrees with the warning notes under it: recordings of two sample
    // rates give one warning for the batch, and the count says 1.
    void theWarningsCountAgreesWithItsNotes() {
        for (auto& c : model_->library[1].channels) c.sampleRate = 512;
        open();
        for (int n = 2; n <= 6; ++n) batch_->steps()->goToStep(n);
        QTRY_VERIFY(shown("BatchCheckStep"));
        QQuickItem* list = item("BatchIssueList");
        QVERIFY(list && list->isVisible());
        QTRY_COMPARE(list->property("count").toInt(), 1);
        QCOMPARE(item("BatchCheckFact-Warnings")->property("value").toString(), QStringLiteral("1"));
    }

    // One evaluation per revision: each edit evaluates once, a step change never; edits made while
    // an evaluation is out on the background side are taken together by the next one, and an
    // action that needs the current plan computes it on the spot.
    void oneEvaluationPerRevision() {
        open();
        const auto before = batch_->evaluations();
        batch_->windows()->setFixedEnd(20);
        batch_->windows()->setSkipExcludedWindows(false);
        QCOMPARE(batch_->evaluations(), before + 2);
        batch_->steps()->goToStep(3);
        batch_->steps()->back();
        QCOMPARE(batch_->evaluations(), before + 2);
        model_->changes.notify(false);  // a job or the draft: no input of the plan
        QTest::qWait(1);
        QCoreApplication::processEvents();
        QCOMPARE(batch_->evaluations(), before + 2);
        cleanup();

        auto queued = std::make_shared<nevo::testing::QueuedExecutor>();
        open(queued);
        QVERIFY(batch_->isEvaluating());
        QVERIFY(!item("BatchHandoffNextButton")->isEnabled());
        queued->runBackground();
        queued->runMain();
        QVERIFY(!batch_->isEvaluating());
        const auto settled = batch_->evaluations();
        batch_->windows()->setFixedStart(1);
        batch_->windows()->setFixedStart(2);
        batch_->windows()->setFixedStart(3);
        QCOMPARE(batch_->evaluations(), settled + 1);
        queued->runBackground();
        queued->runMain();  // stale: the next one starts with the newest state
        QCOMPARE(batch_->evaluations(), settled + 2);
        QVERIFY(batch_->isEvaluating());
        batch_->steps()->next();  // Continue computes the plan it saves
        QCOMPARE(batch_->evaluations(), settled + 3);
        QVERIFY(model_->draft);
        QCOMPARE(model_->draft->windowDefinitions.front().startSeconds, 3.0);
        queued->runBackground();
        queued->runMain();
        QCOMPARE(batch_->steps()->step(), 1);
        QVERIFY(!batch_->isEvaluating());
    }

    // The compact job list and page, on the compact wizard's own model over the same core: a job
    // left running without a worker is listed as running and its page offers Retry; a finished one
    // is listed with its summary; a gone job is unavailable; a job that finishes moves from one
    // list to the other in place.
    void compactJobListAndPage() {
        nevo::BatchHandoffJob left = bigJob(model_->library[0], 2);
        left.status = nevo::BatchJobStatus::running;
        left.createdAt = nevo::Timestamp::fromUnixSeconds(1'800'000'100);
        nevo::BatchHandoffJob done = bigJob(model_->library[1], 1);
        done.status = nevo::BatchJobStatus::completed;
        model_->jobs = {done, left};
        CompactBatchHandoffModel compact;
        compact.setApplication(model_, nullptr, std::make_shared<nevo::SynchronousExecutor>());
        QVERIFY(compact.ready());
        const auto& running = compact.runningJobRows();
        QCOMPARE(running.size(), std::size_t(1));
        QCOMPARE(running[0].title, QStringLiteral("Batch setup for 1 recording"));
        QCOMPARE(running[0].progressText, QStringLiteral("0 of 2 done"));
        const auto& finished = compact.finishedJobRows();
        QCOMPARE(finished.size(), std::size_t(1));
        QVERIFY(finished[0].summary.endsWith(QStringLiteral(" | Completed")));
        QCOMPARE(compact.phoneRunningJobs()->count(), 1);

        compact.openPhoneJob(nevo::qt::idText(left.id));
        QVariantMap page = compact.phoneJobPage().toMap();
        QVERIFY(page["found"].toBool());
        QCOMPARE(page["action"].toMap()["kind"].toString(), QStringLiteral("retry"));
        compact.runPhoneJobAction();
        QCOMPARE(model_->calls.back(), "retry " + left.id.text());
        compact.openPhoneJob(nevo::qt::idText(nevo::Uuid::random()));
        QVERIFY(!compact.phoneJobPage().toMap()["found"].toBool());

        // The running job finishes: its row leaves the running list and joins the finished one,
        // the finished row that stays is not made again.
        QSignalSpy removed(compact.phoneRunningJobs(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(compact.phoneFinishedJobs(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(compact.phoneFinishedJobs(), &QAbstractItemModel::modelReset);
        model_->jobs[1].status = nevo::BatchJobStatus::completed;
        model_->changes.notify(false);
        QTRY_COMPARE(compact.phoneRunningJobs()->count(), 0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(compact.phoneFinishedJobs()->count(), 2);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(compact.finishedJobRows()[0].id, nevo::qt::idText(left.id));  // newest first
    }

    // The wide page tells each part only of its own changes: a window edit reaches the windows
    // part and not the recordings part; a step change reaches the rail and not the windows.
    void partsNotifyOnlyTheirOwnChanges() {
        open();
        QSignalSpy windows(batch_->windows(), &BatchWindowsPart::changed);
        QSignalSpy recordings(batch_->recordings(), &BatchRecordingsPart::changed);
        QSignalSpy steps(batch_->steps(), &BatchStepsPart::changed);
        batch_->windows()->setFixedEnd(20);
        QCOMPARE(windows.count(), 1);
        QCOMPARE(recordings.count(), 0);
        windows.clear();
        steps.clear();
        batch_->steps()->goToStep(2);
        QCOMPARE(batch_->steps()->step(), 1);
        QVERIFY(steps.count() >= 1);
        QCOMPARE(windows.count(), 0);
    }

    // A job of 10,000 windows: the child list counts every window and builds only a screenful.
    void childListIsLazy() {
        model_->jobs = {bigJob(model_->library[0], 10'000)};
        open();
        QVERIFY(shown("BatchJobPanel"));
        QCOMPARE(batch_->job()->childCount(), 10'000);
        click("BatchFrozenChildResults");
        auto* list = item("BatchChildList");
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->property("count").toInt(), 10'000);
        auto* content = list->property("contentItem").value<QQuickItem*>();
        QVERIFY(content);
        QVERIFY2(content->childItems().size() < 100,
                 qPrintable(QString::number(content->childItems().size())));
        QVERIFY(item("BatchChildStatus-r001-w0001"));
        QVERIFY(!item("BatchChildStatus-r001-w9999"));
    }
};

NEVOSCAN_QTEST_MAIN(BatchHandoffTest)
#include "tst_batch_handoff.moc"
