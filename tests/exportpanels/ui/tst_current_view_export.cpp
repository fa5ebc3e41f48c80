// Export Current View on screen, opened from a viewer tab's toolbar over a real application: each
// quick export lands its file in the durable store and offers it (Save As…, Show in Folder), a
// workspace in recovery saves nothing, the other-range entries open their places, and Return
// and Escape close the sheet.

#include <QDir>
#include <QQuickWindow>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ui/WindowContexts.h"
#include "base/Errors.h"
#include "export/engine/ResearchExportEngine.h"
#include "exportpanels/ExportPanelFakes.h"
#include "exportpanels/ExportService.h"
#include "exportpanels/ui/CurrentViewExportPanelModel.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "store/RecordingLibrary.h"
#include "viewer/ui/ViewerUiFixture.h"
#include "support/QtTestMain.h"

namespace fs = std::filesystem;

namespace {

using nevo::testing::ViewerPageHost;
using nevo::testing::waitFor;

// A fixed id, so the tab keys built from it can be predicted in the checks.
nevo::Uuid recordingId() {
    return nevo::Uuid::parse("7E000000-0000-4000-8000-000000000001").value();
}

// Searches depth first and returns the first match, or null. A hidden item of the same name does
// not end the search, which goes on through its children and siblings.
QQuickItem* visibleItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    // An item with no width has not been laid out yet and could not be clicked at its centre, so
    // it counts as absent and waitItem() keeps waiting for it.
    if (root->objectName() == name && root->isVisible() && root->width() > 0) return root;
    for (auto* child : root->childItems())
        if (auto* found = visibleItem(child, name)) return found;
    return nullptr;
}

std::string firstBytes(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string out(count, '\0');
    in.read(out.data(), static_cast<std::streamsize>(count));
    // Cut to what was really read: a short file gives a shorter string and one that cannot be
    // opened gives an empty one, so neither can match the expected bytes through the zero padding.
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
}

// Counts files and folders at every depth. A folder that does not exist counts as 0, the same as
// an empty one.
std::size_t entriesBelow(const fs::path& folder) {
    std::size_t n = 0;
    if (fs::exists(folder))
        for ([[maybe_unused]] const auto& e : fs::recursive_directory_iterator(folder)) ++n;
    return n;
}

}  // namespace

// Each test starts with a documents folder written by init(), calls launch() to open the
// application over it and openPanel() to reach the sheet through the toolbar. Items are then found
// by object name and clicked in the real window, while exports_ gives the state behind them.
// QObject has to stay the first base class, as moc requires.
class CurrentViewExportTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

    std::unique_ptr<ViewerPageHost> host_;
    // Both pointers are borrowed from the sheet and set again by each openPanel(). Do not use them
    // once the sheet has closed or host_ is reset.
    QQuickItem* panel_ = nullptr;
    CurrentViewExportPanelModel* exports_ = nullptr;
    // The folders the panel asked to show, recorded by the opener set in openPanel() instead of
    // being opened on the desktop.
    QList<QUrl> revealed_;

    // Torn down in the reverse order of building, since the host is opened over the workspace and
    // the application. It is called by the tests and not by init(), so a test can change the
    // documents folder before the application reads it.
    void launch() {
        host_.reset();
        workspace_.reset();
        app_.reset();
        openApp();
        workspace_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
    }
    QQuickItem* item(const char* name) {
        return visibleItem(host_->view.contentItem(), QString::fromLatin1(name));
    }
    // Returns null when the wait runs out, so callers have to check the result.
    QQuickItem* waitItem(const char* name) {
        QQuickItem* found = nullptr;
        waitFor([&] { return (found = item(name)) != nullptr; });
        return found;
    }
    void click(const char* name) {
        QQuickItem* target = waitItem(name);
        // A failed check returns only from this helper and not from the test that called it.
        QVERIFY2(target, name);
        // mouseClick() takes window coordinates, so the item's centre is mapped from its own
        // coordinates to the scene first.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&host_->view, Qt::LeftButton, {}, centre.toPoint());
    }
    bool exportShown() const { return host_->model->modalFlag(QStringLiteral("showExport")); }
    // The viewer tab at 1280 x 800 with its window loaded, then its Export Current View sheet
    // from the toolbar.
    void openPanel() {
        // The host is kept between calls, so a test that closes the sheet can open it again in the
        // same viewer.
        if (!host_) {
            host_ = ViewerPageHost::open(app_.get(), workspace_.get(),
                                         nevo::testing::recordingTabKey(recordingId()), {1280, 800});
            QVERIFY(host_ && host_->settle(3));
        }
        click("ViewerExportCurrentViewButton");
        QVERIFY(exportShown());
        panel_ = waitItem("ExportPanel");
        QVERIFY(panel_);
        exports_ = panel_->property("model").value<CurrentViewExportPanelModel*>();
        QVERIFY(exports_ && exports_->found());
        // Set on each opening. Returning true tells the panel that the folder was shown; a later
        // test step returns false to get the failure message.
        exports_->setFolderOpener([this](const QUrl& folder) {
            revealed_.append(folder);
            return true;
        });
    }
    // Searched among QObject children and not with visibleItem(), because a dialog need not be a
    // visible item in the scene.
    QObject* saveAs() const { return panel_->findChild<QObject*>(QStringLiteral("ExportCurrentViewSaveAs")); }
    QObject* saveAsDialog() const {
        return saveAs() ? saveAs()->findChild<QObject*>(QStringLiteral("ExportSaveAsPicker")) : nullptr;
    }

private slots:

    void init() {
        // The palette is one shared instance and the screenshot step changes it, so each test
        // starts again from light.
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        const fs::path root = makeDocuments();
        auto file = nevo::testing::sineChannels(3, 30);
        const char* labels[] = {"Fp1", "Cz", "O2"};
        for (int c = 0; c < 3; ++c) file.channels[static_cast<std::size_t>(c)].label = labels[c];
        // The "QVR-00000007" given here is looked for again in the temporary folder's file names,
        // to find anything an export left behind.
        const nevo::Recording r =
            writeRecording(file, recordingId(), "Night", "QVR-00000007", 30, 1'735'689'601);
        // The library has to be on disk before launch(), as the application opens over this
        // folder.
        nevo::store::RecordingLibrary(root).save({r});
        revealed_.clear();
    }
    void cleanup() {
        // The host was opened with plain pointers to the application and the workspace, so it goes
        // before closeApp().
        host_.reset();
        closeApp();
    }

    // Each tile writes its file through the window's export service into the durable store; the
    // panel then offers the stored copy, and Save As… and Show in Folder reach it.
    void eachQuickExportLandsInTheStore() {
        launch();
        openPanel();
        // The checks inside openPanel() return only from that helper. Without this line the test
        // would go on and use a panel_ or exports_ that was never set.
        if (QTest::currentTestFailed()) return;
        // The recording is 30 s long, but the export covers only the viewer's window, its first 10
        // s, with all three channels.
        QCOMPARE(exports_->subtitle(), QStringLiteral("0.00 to 10.00 s, 3 displayed channels"));
        QVERIFY(exports_->displayLine().startsWith(QStringLiteral("Viewer display | ")));
        for (const char* name : {"ViewerCurrentViewExportSummary", "ExportPrintButton",
                                 "AnalyzeAnotherSegmentButton", "CreateResearchHandoffFromViewerButton",
                                 "ExportSegmentFromViewerButton", "ExportPanelClose", "ExportPanelDone"})
            QVERIFY2(item(name), name);
        QVERIFY(!item("ExportCurrentViewStatusCard"));

        struct Case {
            const char* tile;
            const char* title;
            // The bytes the stored file has to start with; their number decides how many are read,
            // four for PNG and PDF and one for CSV. In "\x89PNG" the escape ends before the P,
            // which is not a hex digit.
            std::string magic;
        };
        const Case cases[] = {{"ExportWaveformPNGButton", "Current Waveform PNG", "\x89PNG"},
                              {"ExportDisplayedWindowCSVButton", "Displayed Window CSV", "#"},
                              {"ExportFigurePNGButton", "Waveform Figure PNG", "\x89PNG"},
                              {"ExportFigurePDFButton", "Waveform Figure PDF", "%PDF"}};
        std::size_t saved = 0;
        for (const Case& c : cases) {
            click(c.tile);
            QVERIFY2(exports_->isRunning(), c.tile);
            QVERIFY(item("ExportCurrentViewCancelExport"));
            QVERIFY(!item(c.tile)->isEnabled());
            QVERIFY(waitFor([&] { return !exports_->isRunning(); }));
            QCOMPARE(exports_->status().toString(), QStringLiteral("Generated locally."));
            // Records add up over the loop, so the count expected after the four exports is 1, 2,
            // 3 and 4.
            QCOMPARE(app_->model().exportRecords().size(), ++saved);
            const QVariantMap artifact = exports_->artifact().toMap();
            QCOMPARE(artifact.value("title").toString(), QString::fromLatin1(c.title));
            const fs::path stored = nevo::qt::path(artifact.value("url").toUrl().toLocalFile());
            // A stored file lies one folder below ResearchExports, so going up twice from the file
            // has to reach it.
            QCOMPARE(stored.parent_path().parent_path(), documents() / "ResearchExports");
            QCOMPARE(firstBytes(stored, c.magic.size()), c.magic);
            // The copy is offered at once, under the file's name outside the store.
            QVERIFY(saveAsDialog() && saveAsDialog()->property("visible").toBool());
            const fs::path proposed =
                nevo::qt::path(saveAsDialog()->property("selectedFile").toUrl().toLocalFile());
            QCOMPARE(proposed.filename(), stored.filename());
            QVERIFY(proposed.parent_path() != stored.parent_path());
            QMetaObject::invokeMethod(saveAsDialog(), "reject");
            // The next tile is clicked only once the dialog is gone, since an open one could take
            // the click.
            QVERIFY(waitFor([&] { return !saveAsDialog()->property("visible").toBool(); }));
        }
        // With NEVOSCAN_SCREENSHOT_DIR set: the panel with its status card, light and dark.
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            for (const char* look : {"light", "dark"}) {
                KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
                QTest::qWait(100);
                host_->view.grabWindow().save(shots + QStringLiteral("/export-current-view-saved-") +
                                              QString::fromLatin1(look) + QStringLiteral(".png"));
            }
            KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        }
        // Nothing stays behind in the engines' temporary folder.
        for (const auto& e : fs::directory_iterator(nevo::ResearchExportEngine::temporaryDirectory()))
            QVERIFY2(e.path().filename().string().find("QVR-00000007") == std::string::npos,
                     e.path().c_str());

        // The last case was the figure PDF, so this artifact is the PDF that the copy below is
        // checked against.
        const QUrl stored = exports_->artifact().toMap().value("url").toUrl();
        const QUrl target =
            QUrl::fromLocalFile(QDir(docs_->path()).filePath(QStringLiteral("figure-copy.pdf")));
        // Until a copy is saved the card says the file is in the app's storage.
        QVERIFY(item("WorkspaceExportPlace"));
        QCOMPARE(
            item("WorkspaceExportPlace")->property("text").toString(),
            QStringLiteral("Kept in EEG Nevoscan\u2019s export storage. Show in Folder opens its folder."));
        click("WorkspaceExportSaveAs");
        QVERIFY(saveAsDialog()->property("visible").toBool());
        QMetaObject::invokeMethod(saveAsDialog(), "reject");
        // The place the user picked gets the copy, and the card names it from then on.
        QMetaObject::invokeMethod(saveAs(), "saveTo", Q_ARG(QVariant, target));
        // Read without waiting: the call runs directly on this thread, so the copy is there when
        // it returns.
        QCOMPARE(firstBytes(nevo::qt::path(target.toLocalFile()), 4), std::string("%PDF"));
        QVERIFY(waitFor([&] { return !item("ExportCurrentViewStatus"); }));
        QCOMPARE(item("WorkspaceExportPlace")->property("text").toString(),
                 QStringLiteral("Copy saved to ") + target.toLocalFile() +
                     QStringLiteral(". The original stays in EEG Nevoscan\u2019s export storage."));
        if (!shots.isEmpty())
            host_->view.grabWindow().save(shots + QStringLiteral("/export-current-view-copy-saved.png"));
        click("WorkspaceExportShowInFolder");
        QVERIFY(waitFor([&] { return !revealed_.isEmpty(); }));
        // The folder shown is the stored original's, even though a copy has been saved elsewhere
        // by now.
        QCOMPARE(nevo::qt::path(revealed_.first().toLocalFile()),
                 nevo::qt::path(stored.toLocalFile()).parent_path());

        // A desktop without a file manager: the panel says so instead of staying silent.
        QSignalSpy revealedSignals(exports_, &CurrentViewExportPanelModel::folderRevealed);
        exports_->setFolderOpener([](const QUrl&) { return false; });
        click("WorkspaceExportShowInFolder");
        QVERIFY(waitFor([&] {
            QQuickItem* status = item("ExportCurrentViewStatus");
            return status && status->property("text").toString() ==
                                 QStringLiteral(
                                     "The folder could not be shown: no file manager is set up on "
                                     "this computer.");
        }));
        QCOMPARE(revealedSignals.count(), 0);
    }

    // A workspace that needs recovery saves nothing: its sentence, no record, no file.
    void aWorkspaceInRecoveryRefuses() {
        // Text that is not valid JSON puts the workspace into recovery. The temporary stream
        // closes at the end of the statement, so the file is complete before launch() reads it.
        std::ofstream(documents() / "research_workspace.json") << "{ not a workspace";
        launch();
        QVERIFY(app_->model().workspaceRecoveryRequired());
        // The user has read the launch's recovery message.
        app_->model().setActiveError(std::nullopt);
        openPanel();
        if (QTest::currentTestFailed()) return;
        // The temporary folder may already hold other entries, so the test compares the count
        // before and after and does not expect it to be empty.
        const std::size_t temporary = entriesBelow(nevo::ResearchExportEngine::temporaryDirectory());
        click("ExportDisplayedWindowCSVButton");
        QVERIFY(waitFor([&] { return !exports_->isRunning(); }));
        QCOMPARE(item("ExportCurrentViewStatus")->property("text").toString(),
                 QStringLiteral("Recover the workspace before saving exports."));
        QVERIFY(!exports_->artifact().isValid());
        QVERIFY(!item("WorkspaceExportSaveAs"));
        QVERIFY(app_->model().exportRecords().empty());
        QCOMPARE(entriesBelow(documents() / "ResearchExports"), std::size_t(0));
        QCOMPARE(entriesBelow(nevo::ResearchExportEngine::temporaryDirectory()), temporary);
    }

    // The handoff and analysis entries open their page tabs over this window (the panel stays);
    // the segment entry hands the window to the viewer's segment sheet.
    void theOtherRangeEntriesOpenTheirPlaces() {
        launch();
        openPanel();
        if (QTest::currentTestFailed()) return;
        // Reads the workspace's tabs anew on each call, so every check sees the pages open at that
        // moment.
        const auto pageKeys = [&] {
            QStringList keys;
            for (const auto& page : workspace_->core().pageTabs()) keys << QString::fromStdString(page.key);
            return keys;
        };
        click("CreateResearchHandoffFromViewerButton");
        QVERIFY(exportShown());
        // The key carries the viewer's scope: 0.000+10.000 is the window from 0 to 10 s, and 0,1,2
        // are the indices of the three channels.
        QVERIFY(pageKeys().contains(QStringLiteral("handoff|") +
                                    QString::fromStdString(recordingId().text()) +
                                    QStringLiteral("|-|0.000+10.000|0,1,2|-|-|-|live")));
        // Called on the model and not through the button, this opens a page tab directly. Together
        // with the handoff page that makes two, and the new one is last.
        QVERIFY(exports_->analyzeAnotherSegment());
        QCOMPARE(pageKeys().size(), 2);
        QVERIFY(!pageKeys().last().startsWith(QStringLiteral("handoff|")));

        click("ExportSegmentFromViewerButton");
        // Unlike the two entries before, this one closes the sheet; the range it leaves behind is
        // read from the viewer's flag.
        QVERIFY(waitFor([&] { return !exportShown(); }));
        QVERIFY(host_->model->modalFlag(QStringLiteral("hasSegmentExportRange")));
    }

    // "Analyze Another Segment…" turns the sheet into the Start Analysis panel over the viewer's
    // window; Analyze opens the module's page tab and closes the sheet.
    void analyzeAnotherSegmentOpensTheLauncherInTheSheet() {
        launch();
        openPanel();
        if (QTest::currentTestFailed()) return;
        // Taken before the click, so the final check shows that exactly one page was added.
        const std::size_t pagesBefore = workspace_->core().pageTabs().size();
        click("AnalyzeAnotherSegmentButton");
        QQuickItem* launcher = waitItem("AnalysisScopePanel");
        QVERIFY(launcher);
        QVERIFY(waitFor([&] { return launcher->isVisible(); }));
        // The launcher's model is used through its property and method names, so the test does not
        // need its type.
        QObject* model = launcher->property("model").value<QObject*>();
        QVERIFY(model);
        QCOMPARE(model->property("title").toString(), QStringLiteral("Analyze Another Segment"));
        QVERIFY2(model->property("footerText")
                     .toString()
                     .startsWith(QStringLiteral("00:00 to 00:10 | 10 s | 3 channels")),
                 qPrintable(model->property("footerText").toString()));
        QVERIFY(exportShown());
        // This check only shows that the method exists and could be called; its effect, a closed
        // sheet and a new page, is checked below.
        QVERIFY(QMetaObject::invokeMethod(model, "analyze"));
        QVERIFY(waitFor([&] { return !exportShown(); }));
        QCOMPARE(workspace_->core().pageTabs().size(), pagesBefore + 1);
    }

    // Cancel Export, with writers and a store that wait for the test: "Cancelling…", then the
    // cancellation's sentence; nothing recorded, no file left, the tiles on again.
    void cancelExportRecordsNothing() {
        launch();
        openPanel();
        if (QTest::currentTestFailed()) return;
        const fs::path written = nevo::testing::freshFolder("view-written");
        const fs::path store = nevo::testing::freshFolder("view-store");
        auto model = std::make_shared<nevo::testing::FakeExportModel>(store);
        auto executor = std::make_shared<nevo::testing::QueuedExecutor>();
        // Replaces the real application behind the open panel with fakes. The queued executor
        // holds the export back until drive(), so the cancel is certain to arrive while it is
        // still running.
        exports_->setApplication(model, executor, nevo::exportpanels::ExportService::make(executor),
                                 std::make_shared<nevo::testing::FakeWriters>(written));
        click("ExportFigurePNGButton");
        QVERIFY(exports_->isRunning());
        click("ExportCurrentViewCancelExport");
        // Nothing queued has run yet, so the panel can only say that it is cancelling. The final
        // sentence comes once drive() lets the export meet the cancel.
        QCOMPARE(item("ExportCurrentViewStatus")->property("text").toString(), QStringLiteral("Cancelling…"));
        nevo::testing::drive(*executor, *model);
        QVERIFY(waitFor([&] { return !item("ExportCurrentViewCancelExport"); }));
        // The expected text is taken from the error itself, so the test follows its wording.
        QCOMPARE(item("ExportCurrentViewStatus")->property("text").toString(),
                 QString::fromUtf8(nevo::CancelledError().what()));
        QVERIFY(model->records.empty());
        QVERIFY(nevo::testing::filesBelow(written).empty());
        QVERIFY(item("ExportFigurePNGButton")->isEnabled());
        fs::remove_all(written);
        fs::remove_all(store);
    }

    // Done (Return) and the close button (Escape) close the sheet.
    void returnAndEscapeClose() {
        launch();
        openPanel();
        if (QTest::currentTestFailed()) return;
        QTest::keyClick(&host_->view, Qt::Key_Return);
        QVERIFY(waitFor([&] { return !exportShown(); }));
        // Each way of closing needs an open sheet, so it is opened again from the toolbar. This
        // also shows that it can be reopened after each close.
        openPanel();
        if (QTest::currentTestFailed()) return;
        QTest::keyClick(&host_->view, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !exportShown(); }));
        openPanel();
        if (QTest::currentTestFailed()) return;
        click("ExportPanelClose");
        QVERIFY(waitFor([&] { return !exportShown(); }));
    }
};

NEVOSCAN_QTEST_MAIN(CurrentViewExportTest)
#include "tst_current_view_export.moc"
