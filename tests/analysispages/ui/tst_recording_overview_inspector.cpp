// The Recording Overview pushed on a viewer's inspector: it opens beside the traces over the
// whole recording, and its Open Viewer moves that viewer to the cursor's time floored to a tenth
// of a second instead of opening a tab.

#include <QQuickItem>
#include <QTest>
#include <cmath>

#include "analysispages/ui/RecordingOverviewPageModel.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/WindowContexts.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QtConversions.h"
#include "store/RecordingLibrary.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "support/QtTestMain.h"

// Opens a saved recording in a viewer, switches the viewer's inspector to the overview module by
// setting its properties, and drives the overview through its page model. Placing the cursor and
// asking for the viewer must move the paging of the viewer already open and leave the tab count
// alone. The fixture base supplies the folder, the application and the workspace. QObject stays
// the first base because moc requires it.
class RecordingOverviewInspectorTest : public QObject, public nevo::testing::ViewerAppFixture {
    Q_OBJECT

private slots:

    void openViewerMovesTheViewerBesideIt() {
        makeDocuments();
        const nevo::Uuid id = nevo::Uuid::random();
        const nevo::Recording recording = writeRecording(nevo::testing::sineChannels(3), id, "Inspector",
                                                         "QVR-00000004", 60, 1'735'689'600);
        // Saved before openApp(), so that the application finds the recording; the same id then
        // names its tab.
        nevo::store::RecordingLibrary(documents()).save({recording});
        openApp();
        workspace_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
        QVERIFY(workspace_->openRecordingTab(nevo::qt::quuid(id)));
        auto host = nevo::testing::ViewerPageHost::open(app_.get(), workspace_.get(),
                                                        nevo::testing::recordingTabKey(id), {1300, 800});
        QVERIFY(host);
        QVERIFY(host->settle(3));
        QQuickItem* inspector = nevo::testing::findItem(host->page, QStringLiteral("ViewerInspector"));
        QVERIFY(inspector);
        inspector->setProperty("tab", QStringLiteral("Analysis"));
        inspector->setProperty("analysisModule", QStringLiteral("Recording Overview"));
        QQuickItem* pageItem = nullptr;
        // The page item appears some time after the properties are set, so the search is repeated
        // and the pointer kept from the try that succeeds.
        QVERIFY(nevo::testing::waitFor([&] {
            return (pageItem =
                        nevo::testing::findItem(inspector, QStringLiteral("AnalysisModuleWorkspacePage")));
        }));
        auto* model = pageItem->property("model").value<RecordingOverviewPageModel*>();
        QVERIFY(model);
        QVERIFY(nevo::testing::waitFor([&] { return model->hasResult() && !model->frame()->isComputing(); }));
        // The whole recording, whatever window the viewer shows.
        QCOMPARE(model->page().analysis()->parameters.startTime, 0.0);
        QCOMPARE(model->page().analysis()->parameters.duration, 60.0);
        const int tabs = workspace_->tabCount();
        // 41.27 * 10 floors to 412, which gives 41.2; rounding to the nearest tenth would give
        // 41.3 and fail.
        model->page().placeCursor(41.27);
        model->openViewerAtCursor();
        QVERIFY(nevo::testing::waitFor(
            [&] { return std::abs(host->model->paging()->windowStart() - 41.2) < 1e-9; }));
        QCOMPARE(workspace_->tabCount(), tabs);
        // The host was opened on the application and the workspace, so it goes before they are
        // closed.
        host.reset();
        closeApp();
    }
};

NEVOSCAN_QTEST_MAIN(RecordingOverviewInspectorTest)
#include "tst_recording_overview_inspector.moc"
