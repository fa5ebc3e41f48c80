// The preprocessing runs page's view-model: the list newest first, a rename with the draft as
// typed, a duplicate standing first, deleting the chosen run from the table, and a report of
// another run clearing the result shown under the first; on screen, the way to the recording
// picker (beside the title or in the empty state, only with recordings) and a picked recording's
// one Prepare Signal tab; the runs in the kit's table; Export BDF+… opening the segment panel on
// the run's own range and channels in a real app.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <functional>
#include <memory>

#include "app/ui/WindowContexts.h"
#include "exportpanels/ui/SegmentExportPanelModel.h"
#include "kit/ui/QtConversions.h"
#include "signal/InputContract.h"
#include "store/RecordingLibrary.h"
#include "store/LibraryPatient.h"
#include "support/QtTestMain.h"
#include "support/TestExecutors.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "workspace/ui/WorkspaceWindowContext.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "workspacepages/WorkspacePagesFixture.h"
#include "workspacepages/ui/FakePagesModel.h"
#include "workspacepages/ui/PreprocessingRunsModel.h"

namespace {

// The run's id is not set here, so it is whatever a new run starts with. The tests need two runs
// to get different ids, because they select, rename and delete by id. Both links to the recording
// are filled: its id and its anonymized id.
nevo::PreprocessingRun runOf(const nevo::Recording& recording, std::string name, std::int64_t createdAt) {
    nevo::PreprocessingRun run;
    run.recordingId = recording.id;
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.name = std::move(name);
    run.createdAt = nevo::Timestamp::fromUnixSeconds(createdAt);
    run.inputContract = nevo::PreprocessingInputContract{};
    return run;
}

// The text form of the id is what the page's calls take, and it is also the tail of on-screen
// object names such as PreprocessingRunCreateResearchHandoff-<id>.
QString idOf(const nevo::PreprocessingRun& run) {
    return nevo::qt::text(run.id.text());
}

// Depth-first search by objectName, starting with the root itself. A window is not an item, so the
// search steps into its contentItem first. It follows childItems(), the visual tree, because items
// made by views and repeaters need not be QObject children of what shows them. The first match
// wins even when it is hidden, so callers ask isVisible() themselves; no match gives null.
QQuickItem* find(QObject* root, const QString& name) {
    if (auto* item = qobject_cast<QQuickItem*>(root); item && item->objectName() == name) return item;
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        if (QQuickItem* found = find(window->contentItem(), name)) return found;
    if (auto* item = qobject_cast<QQuickItem*>(root))
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

}  // namespace

// The first two slots drive the model in page_ directly. The others load the real QML page, which
// makes its own model, and read that one through the page's "model" property. QObject has to stay
// the first base for moc. The second base is inherited privately and supplies app_, documents(),
// openApp() and closeApp() to the test that needs a real app.
class PreprocessingRunsTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    std::shared_ptr<nevo::testing::FakePagesModel> model_;
    std::unique_ptr<PreprocessingRunsModel> page_;
    // Keeps its entries from slot to slot, since init() does not touch it and Qt Test runs every
    // slot on one object. The check for exactly one entry in
    // aReportOfAnotherRunClearsTheShownResult() therefore depends on no earlier slot having
    // exported a report.
    std::vector<std::string> written_;

    QStringList names() const {
        QStringList out;
        auto* rows = page_->runs();
        // The role is given by number, so it has to move along if the model's roles are reordered;
        // otherwise another field would be compared as the name.
        for (int i = 0; i < rows->rowCount(); ++i)
            out << rows->data(rows->index(i), Qt::UserRole + 2).toString();  // "name"
        return out;
    }

private slots:
    // Qt Test calls this before each slot, so renames, deletions and cleared lists in one test do
    // not reach the next.
    void init() {
        model_ = std::make_shared<nevo::testing::FakePagesModel>();
        const auto recording = nevo::testing::sectionRecording(1, "Sleep A", 600, 0);
        model_->recordingList = {recording};
        // Stored oldest first on purpose of the checks: index 0 is Older (10 s) and index 1 is
        // Newer (20 s), while the page has to list Newer first. A test that passes with these
        // indexes shows that the page orders by date and not by position in the model.
        model_->preprocessing = {runOf(recording, "Older", 10), runOf(recording, "Newer", 20)};
        page_ = std::make_unique<PreprocessingRunsModel>();
        // Makes one report writer per title. Each call first notes the title and the run in
        // written_, for example "Preprocessing Report CSV:Older", then returns an artifact with
        // the path /tmp/Older. The title is captured by copy because the factory's parameter is
        // gone by the time the writer is called.
        const auto writer = [this](std::string title) {
            return [this, title](const nevo::Recording&, const nevo::PreprocessingRun& run) {
                written_.push_back(title + ":" + run.name);
                return nevo::ResearchExportArtifact::make(title, "/tmp/" + run.name);
            };
        };
        page_->setApplication(
            model_, nevo::workspacepages::ReportWriters{
                        writer("Preprocessing Report CSV"), writer("Preprocessing Report JSON"),
                        writer("Preprocessing Report PNG"), writer("Complete Preprocessing Report")});
    }

    void renameDuplicateAndDelete() {
        QCOMPARE(names(), (QStringList{"Newer", "Older"}));
        // A copy, not a reference, so the id stays usable while later steps change the model's
        // vector.
        const auto older = model_->preprocessing[0];
        page_->setDraftName(idOf(older), QStringLiteral("  Spaced  "));
        page_->renameRun(idOf(older));
        QCOMPARE(model_->renames.back(), std::string("  Spaced  "));  // passed on untrimmed
        // Index 1 is still Newer, because the rename leaves the stored order alone; the expected
        // "Newer Copy" confirms it. The fake's change is then announced with publish() before the
        // list is read again.
        page_->duplicateRun(idOf(model_->preprocessing[1]));
        model_->publish();
        QCOMPARE(names().first(), QStringLiteral("Newer Copy"));

        // The duplicate stands at the front of the stored runs, so index 0 is now the copy and
        // Older and Newer have each moved one place on.
        const QString copy = idOf(model_->preprocessing[0]);
        page_->selectRun(copy);
        QCOMPARE(page_->selectedRun().value("name").toString(), QStringLiteral("Newer Copy"));
        QCOMPARE(page_->deleteConfirmationTitle(copy), QString::fromUtf8("Delete \u201CNewer Copy\u201D?"));
        // Removes the run that is selected at this moment. Its id no longer matches a row after
        // the publish, so the selection falls back to the first run of the sorted list, which is
        // Newer.
        page_->deleteRunFromTable(copy);
        model_->publish();
        QCOMPARE(page_->selectedRun().value("name").toString(), QStringLiteral("Newer"));  // the first again
    }

    void aReportOfAnotherRunClearsTheShownResult() {
        // Here a is Older and b is Newer. The page holds one result for the run reported last, not
        // one for each run, and the steps below switch between the two selections to show where
        // that result appears.
        const QString a = idOf(model_->preprocessing[0]), b = idOf(model_->preprocessing[1]);
        page_->selectRun(a);
        page_->exportReport(a, QStringLiteral("csv"));
        QCOMPARE(page_->selectedRun().value("result").toMap().value("status").toString(),
                 QStringLiteral("Generated preprocessing report."));
        // No publish() follows, so the refusal has to come from looking the recording up in the
        // list as it stands when the export is asked for.
        model_->recordingList.clear();  // B's report finds no recording
        page_->exportReport(b, QStringLiteral("png"));
        page_->selectRun(a);
        QVERIFY(!page_->selectedRun().contains("result"));  // A's result is gone with B's start
        page_->selectRun(b);
        // A refused report still leaves a result, but one with only a status text. The missing
        // artifact tells it apart from a finished report, and written_ staying at one entry shows
        // that the PNG writer was not called at all.
        const QVariantMap result = page_->selectedRun().value("result").toMap();
        QCOMPARE(result.value("status").toString(),
                 QStringLiteral("Recording unavailable for report export."));
        QVERIFY(!result.contains("artifact"));
        QVERIFY(!page_->selectedRun().value("handoffAvailable").toBool());
        QCOMPARE(written_.size(), std::size_t(1));
    }

    // The wide detail as the run's own pane: its headings, the buttons under their names (Delete
    // in red), a report's file offered for saving, Export BDF+… opening the segment sheet over
    // the run, and without the recording the sentence in place of the handoff and no Signal.
    void theDetailOffersTheRunsFiles() {
        // The smallest library the window model accepts. Both getters return references, so the
        // empty patient list has to be a member: a temporary vector would be gone before the
        // caller could read it.
        struct Library final : nevo::workspace::WorkspaceLibrary {
            std::vector<nevo::Recording> list;
            std::vector<nevo::store::LibraryPatient> none;
            const std::vector<nevo::Recording>& recordings() const override { return list; }
            const std::vector<nevo::store::LibraryPatient>& patients() const override { return none; }
        };
        auto library = std::make_shared<Library>();
        library->list = model_->recordingList;
        WorkspaceWindowContext context;
        context.library = library;
        context.workspacePages = model_;
        context.executor = std::make_shared<nevo::testing::QueuedExecutor>();
        // Declared before the engine and the window, and so destroyed after them. The page gets a
        // plain pointer to this model through its "workspace" property, so the model has to
        // outlive the page.
        WorkspaceWindowModel workspace(context);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                                            "import Nevoscan.WorkspacePages\n"
                                            "Window { width: 1100; height: 800; visible: true\n"
                                            "  PreprocessingRunsPage { anchors.fill: parent } }"),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        // create() hands the object to the caller, and the unique_ptr deletes the window before
        // the component and the engine that made it go away. If the QML does not load, the pointer
        // is null and the next check prints the component's errors.
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem* page = find(window.get(), QStringLiteral("PreprocessingRunsPage"));
        QVERIFY(page);
        page->setProperty("workspace", QVariant::fromValue(&workspace));
        auto* runs = page->property("model").value<PreprocessingRunsModel*>();
        QVERIFY(runs);
        // Given after the workspace, so that these writers are the last ones the model receives.
        // Only the first place, CSV, is filled. The JSON, PNG and complete report buttons are
        // still expected to be visible below, so their visibility does not depend on a writer
        // being there.
        runs->setApplication(model_, nevo::workspacepages::ReportWriters{
                                         [this](const nevo::Recording&, const nevo::PreprocessingRun& run) {
                                             written_.push_back("csv:" + run.name);
                                             return nevo::ResearchExportArtifact::make(
                                                 "Preprocessing Report CSV", "/tmp/report.csv");
                                         },
                                         {},
                                         {},
                                         {}});
        // Looks the item up afresh on each call, since the page may replace its items when the
        // model changes. isVisible() also takes hidden parents into account, and an item that does
        // not exist counts as not shown.
        const auto shown = [&](const QString& name) {
            QQuickItem* item = find(window.get(), name);
            return item && item->isVisible();
        };
        // The press goes to a point in the window, not to the item itself: the item's centre is
        // mapped to scene coordinates, and whatever lies on top there receives it. The layout
        // therefore has to have settled before a click.
        const auto click = [&](const QString& name) {
            QQuickItem* target = find(window.get(), name);
            QVERIFY2(target && target->isVisible(), qPrintable(name));
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        };
        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRunDetail")));
        QStringList headings;
        // Held in a std::function because the lambda calls itself by name while walking the
        // children. The object name sits on the inner text item, while the heading's own text
        // property is on its parent, so the parent is asked.
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (item->objectName() == QStringLiteral("WorkspacePanelHeadingText") && item->isVisible())
                headings << item->parentItem()->property("text").toString();
            for (QQuickItem* child : item->childItems()) collect(child);
        };
        collect(window->contentItem());
        QVERIFY2(headings.contains("Run name") && headings.contains("Signal") && headings.contains("Report"),
                 qPrintable(headings.join(",")));
        // The failure message is the object name itself, so a failing run says which of the nine
        // buttons was not visible.
        for (const char* name :
             {"PreprocessingRunRenameButton", "PreprocessingRunDuplicateButton",
              "PreprocessingRunDeleteButton", "PreprocessingRunOpenInTab", "PreprocessingRunExportSegment",
              "PreprocessingRunReportCSV", "PreprocessingRunReportJSON", "PreprocessingRunReportPNG",
              "PreprocessingRunReportAll"})
            QVERIFY2(shown(QString::fromLatin1(name)), name);
        QCOMPARE(find(window.get(), QStringLiteral("PreprocessingRunOpenInTab"))->property("text").toString(),
                 QStringLiteral("Open in Tab"));
        QCOMPARE(find(window.get(), QStringLiteral("PreprocessingRunReportCSV"))->property("text").toString(),
                 QStringLiteral("CSV"));
        QCOMPARE(find(window.get(), QStringLiteral("PreprocessingRunDeleteButton"))
                     ->property("foregroundColor")
                     .value<QColor>(),
                 QColor(0xFF, 0x3B, 0x30));

        // A report: its file with Save As…, not only a sentence.
        QVERIFY(!shown(QStringLiteral("WorkspaceExportSaveAs")));
        QTest::qWait(50);  // the pane's rows settle at their heights
        click(QStringLiteral("PreprocessingRunReportCSV"));
        QTRY_VERIFY(shown(QStringLiteral("WorkspaceExportSaveAs")));
        // No row was clicked before this, so the report belongs to the run shown by default, the
        // newest. back() is compared and not the size, because entries from earlier slots are
        // still in the list.
        QCOMPARE(written_.back(), std::string("csv:Newer"));
        QCOMPARE(find(window.get(), QStringLiteral("WorkspaceExportStatus"))->property("text").toString(),
                 QStringLiteral("Generated preprocessing report."));

        // Export BDF+…: the segment sheet over the run; its close clears the run.
        click(QStringLiteral("PreprocessingRunExportSegment"));
        QTRY_VERIFY(shown(QStringLiteral("SegmentExportPanel")));
        // Index 1 is Newer in the stored order, the run the detail is showing. The model keeps
        // this id while the sheet is open, and an empty id means that no run is being exported.
        QCOMPARE(runs->property("cleanedExportRunId").toString(), idOf(model_->preprocessing[1]));
        click(QStringLiteral("SegmentExportPanelClose"));
        QTRY_VERIFY(!shown(QStringLiteral("SegmentExportPanel")));
        QVERIFY(runs->property("cleanedExportRunId").toString().isEmpty());

        // Without the recording: the sentence instead of the handoff, no Signal section.
        QVERIFY(
            shown(QStringLiteral("PreprocessingRunCreateResearchHandoff-") + idOf(model_->preprocessing[1])));
        // Only the pages model loses the recording. The workspace library got its own copy of the
        // list and still has it, so the sentence shown next follows the pages model.
        model_->recordingList.clear();
        model_->publish();
        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRunHandoffUnavailable")));
        QCOMPARE(find(window.get(), QStringLiteral("PreprocessingRunHandoffUnavailable"))
                     ->property("text")
                     .toString(),
                 QStringLiteral(
                     "The original recording is unavailable, so a Handoff cannot be created from this run."));
        QVERIFY(!shown(QStringLiteral("PreprocessingRunSignalSection")));
        QVERIFY(!shown(QStringLiteral("PreprocessingRunCreateResearchHandoff-") +
                       idOf(model_->preprocessing[1])));
    }

    // Export BDF+… in a real app: the segment panel opens on the whole recording (not 0 to 0 with
    // "Choose an end after the start"), the run's two output channels of four and the run as the
    // source, as the run's pages open it.
    void exportBdfOpensOnTheRunsRangeAndChannels() {
        // The order of the set-up matters: the documents folder comes first, then the recording's
        // file and its library entry, and only then openApp(), so that the app finds the recording
        // already saved when it starts.
        makeDocuments();
        const nevo::Uuid id = nevo::Uuid::random();
        nevo::Recording recording =
            writeRecording(nevo::testing::sineChannels(4, 90), id, "Sleep A", "REC-A", 90, 1'760'000'000);
        recording.selectedChannelIndexes = {0, 1};  // the run's channels are not the shown ones
        nevo::store::RecordingLibrary(documents()).save({recording});
        openApp();
        nevo::PreprocessingRun run = runOf(recording, "Cleaned", 1'760'000'100);
        // The run uses channels 1 and 2 while the recording shows 0 and 1, so the two sets share
        // only channel 1. A panel that limited the run's channels to the shown ones would offer
        // one channel; the expected "2 of 2" rules that out.
        run.inputContract = nevo::fixedReferenceInputContract({1, 2}, {}, std::nullopt, recording, {});
        QVERIFY(app_->model().savePreprocessingRun(run));
        WorkspaceWindowModel window(windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                                            "import Nevoscan.WorkspacePages\n"
                                            "Window { width: 1440; height: 900; visible: true\n"
                                            "  PreprocessingRunsPage { anchors.fill: parent } }"),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        std::unique_ptr<QQuickWindow> view(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(view, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        find(view.get(), QStringLiteral("PreprocessingRunsPage"))
            ->setProperty("workspace", QVariant::fromValue(&window));
        // Returns the item instead of a yes or no, so a check can read its properties in the same
        // expression. A hidden item gives null just like a missing one, which is why visibility is
        // awaited before the result is used.
        const auto shown = [&](const QString& name) {
            QQuickItem* item = find(view.get(), name);
            return item && item->isVisible() ? item : nullptr;
        };
        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRunExportSegment")));
        QVERIFY(QQuickTest::qWaitForPolish(view.get()));  // the detail's rows are laid out
        // Fetched after the polish, because the click point is worked out from the button's size
        // and place: half its width and height, mapped to the scene. Being visible does not yet
        // mean being in its final position.
        QQuickItem* button = shown(QStringLiteral("PreprocessingRunExportSegment"));
        QTest::mouseClick(view.get(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QTRY_VERIFY(shown(QStringLiteral("SegmentExportLength")));
        auto* segment = find(view.get(), QStringLiteral("SegmentExportPanel"))
                            ->property("model")
                            .value<SegmentExportPanelModel*>();
        QVERIFY(segment);
        QCOMPARE(segment->startSeconds(), 0.0);
        // The recording is 90 s long, so the range runs from 0 to 90 and the length reads 60 s
        // plus 30 s, "1 min 30 s".
        QCOMPARE(segment->endSeconds(), 90.0);
        QCOMPARE(shown(QStringLiteral("SegmentExportLength"))->property("text").toString(),
                 QStringLiteral("1 min 30 s"));
        QCOMPARE(segment->channelCountText(), QStringLiteral("2 of 2"));  // E1 and E2, not E1 alone
        QCOMPARE(segment->sourceLabel(), QStringLiteral("Saved Preprocessing Run | Cleaned"));
        QVERIFY(!shown(QStringLiteral("SegmentExportWholeRecording")));  // it already is
        // Saves a picture only when the variable names a folder; unset or empty, nothing is
        // written. It comes after the checks, and a failed check leaves the slot early, so a
        // picture shows a state that passed them.
        if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty())
            view->grabWindow().save(shots + QStringLiteral("/preprocessing-run-export-segment.png"));
        // The view is torn down while the app's model still stands, because its page is bound to a
        // window model that works over that app. Closing the app first would leave live bindings
        // over a closed model.
        view.reset();
        closeApp();
    }

    // No setApplication() is called on the page's model here, unlike in the detail test. The runs
    // on screen therefore show that the page takes its data from the context's workspacePages once
    // the workspace is set.
    void choosesARecordingToPreprocess() {
        struct Library final : nevo::workspace::WorkspaceLibrary {
            std::vector<nevo::Recording> list;
            std::vector<nevo::store::LibraryPatient> none;
            const std::vector<nevo::Recording>& recordings() const override { return list; }
            const std::vector<nevo::store::LibraryPatient>& patients() const override { return none; }
        };
        auto library = std::make_shared<Library>();
        library->list = model_->recordingList;
        WorkspaceWindowContext context;
        context.library = library;
        context.workspacePages = model_;
        context.executor = std::make_shared<nevo::testing::QueuedExecutor>();
        WorkspaceWindowModel workspace(context);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                                            "import Nevoscan.WorkspacePages\n"
                                            "Window { width: 1100; height: 800; visible: true\n"
                                            "  PreprocessingRunsPage { anchors.fill: parent } }"),
                          QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQuickItem* page = find(window.get(), QStringLiteral("PreprocessingRunsPage"));
        QVERIFY(page);
        page->setProperty("workspace", QVariant::fromValue(&workspace));
        const auto shown = [&](const QString& name) {
            QQuickItem* item = find(window.get(), name);
            return item && item->isVisible();
        };
        const auto click = [&](const QString& name) {
            QQuickItem* target = find(window.get(), name);
            QVERIFY2(target && target->isVisible(), qPrintable(name));
            const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        };

        // The runs in the kit's table, newest first; a click chooses the detail's run.
        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRun-Newer")));
        QQuickItem* table = find(window.get(), QStringLiteral("PreprocessingRunsTable"));
        QVERIFY(table);
        QCOMPARE(table->property("visibleColumns").toList().size(), 5);
        auto* rows = table->property("rows").value<RecordListModel*>();
        QVERIFY(rows);
        // The role number is looked up from the name "record", so this check does not depend on
        // the order of the table's roles.
        QCOMPARE(rows->data(rows->index(0), rows->roleNames().key("record")).toMap().value("name").toString(),
                 QStringLiteral("Newer"));
        auto* runs = page->property("model").value<PreprocessingRunsModel*>();
        QVERIFY(runs);
        // Checked before any click: the newest run is chosen by default, so the later change to
        // Older can only come from the click on its row.
        QCOMPARE(runs->selectedRun().value("name").toString(), QStringLiteral("Newer"));
        QTest::qWait(50);  // the table's rows settle at their widths
        click(QStringLiteral("PreprocessingRun-Older"));
        QTRY_COMPARE(runs->selectedRun().value("name").toString(), QStringLiteral("Older"));

        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRunsChooseRecordingButton")));
        QCOMPARE(find(window.get(), QStringLiteral("PreprocessingRunsTitle"))->property("text").toString(),
                 QStringLiteral("Preprocessing Runs"));
        QVERIFY(!shown(QStringLiteral("PreprocessingRecordingPickerPage")));
        click(QStringLiteral("PreprocessingRunsChooseRecordingButton"));
        QTRY_VERIFY(shown(QStringLiteral("PreprocessingRecordingPickerPage")));
        const QString row = "PreprocessingRecording-" + nevo::qt::text(model_->recordingList[0].id.text());
        QTRY_VERIFY(shown(row));
        click(row);
        // The click helper needs the row to be visible, so this also shows that the picker stays
        // up after the first choice until ListPageBack is pressed.
        click(row);  // the same recording again: its tab is selected, no second one
        QCOMPARE(workspace.pageTabs()->rowCount(), 1);
        QCOMPARE(workspace.selectedTabKind(), QStringLiteral("page"));
        click(QStringLiteral("ListPageBack"));
        QTRY_VERIFY(!shown(QStringLiteral("PreprocessingRecordingPickerPage")));

        // No runs: the entry moves into the empty state; an empty library offers it nowhere.
        model_->preprocessing.clear();
        model_->publish();
        QTRY_VERIFY(shown(QStringLiteral("EmptyPreprocessingChooseRecordingButton")));
        QVERIFY(!shown(QStringLiteral("PreprocessingRunsChooseRecordingButton")));
        // Only the pages model's list is emptied; the workspace library keeps its own copy. The
        // button disappearing shows that the offer depends on the recordings of the pages model.
        model_->recordingList.clear();
        model_->publish();
        QTRY_VERIFY(!shown(QStringLiteral("EmptyPreprocessingChooseRecordingButton")));
    }
};

// The test class is declared in this source file, so the moc output has to be included below it;
// without that its meta-object and its slots would be undefined at link time.
NEVOSCAN_QTEST_MAIN(PreprocessingRunsTest)
#include "tst_preprocessing_runs.moc"
