// The Export Segment panel on screen: opened from a viewer tab's sheet and from the Recording
// Files entry of the recording column (Return exports, but only commits a Start or End being
// typed; Escape closes), a raw segment with its events.tsv cut into the durable store by the real
// engine and its Share rows brought into view (Show in Folder only of a verified file), and the
// requests it refuses (a saved run that is gone, no channel, a rate the plan refuses), which say
// why and write nothing.

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/ui/WindowContexts.h"
#include "exportpanels/ExportPanelFakes.h"
#include "exportpanels/SourceRunTexts.h"
#include "exportpanels/ui/SegmentExportPanelModel.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/KitPaletteObject.h"
#include "library/ui/LibraryPageController.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"
#include "support/RecordingFixture.h"
#include "viewer/ui/ViewerSheetsModel.h"
#include "viewer/ui/ViewerUiFixture.h"

namespace fs = std::filesystem;
using nevo::testing::findItem;
using nevo::testing::waitFor;

namespace {

// A null result means either that no item has the name or that one exists but is hidden, so the
// tests use findItem where the item must be gone altogether. Visibility takes in the item's
// parents but not clipping: a row scrolled out of view still counts as shown.
QQuickItem* shownItem(QQuickItem* root, const QString& name) {
    QQuickItem* found = findItem(root, name);
    return found && found->isVisible() ? found : nullptr;
}

// A file that can't be opened gives an empty string, so the checks on its content fail instead of
// this function reporting an error.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

// The fixture is inherited privately, so app_, docs_ and documents() serve the tests alone. Qt
// Test runs the private slots on one object and calls cleanup() after each test, so the members
// below are shared and have to be reset there.
class SegmentExportTest : public QObject, nevo::testing::ViewerAppFixture {
    Q_OBJECT

public slots:
    // What the desktop was asked to open.
    void openedByDesktop(const QUrl& url) { opened_.append(url); }

private:
    // Filled by openedByDesktop and cleared between tests and before the second Show in Folder
    // click, so an empty list means that nothing has been opened since the last clear.
    QList<QUrl> opened_;

    nevo::Uuid recordingId_ = nevo::Uuid::random();
    // Built over app_->model(), so it must go before the app does; cleanup() keeps that order.
    std::unique_ptr<WorkspaceWindowModel> window_;

    // One stored 4-channel recording of 60 s with a note at 3 s, in an app whose window context is
    // the application's own (the real export engine and durable store).
    void openRealApp() {
        // The folder comes first because documents() is used for the save below, and the save
        // precedes openApp so that the recording is already on disk when the app starts.
        makeDocuments();
        nevo::Recording r = writeRecording(nevo::testing::sineChannels(4), recordingId_, "Segment source",
                                           "SEG-1", 60, 1'760'000'000);
        nevo::LocalNote note;
        // The note runs from 3 to 4 s and so lies inside the 2 to 10 s segment that the viewer
        // test exports. Moved outside that range, its text could no longer be expected in
        // events.tsv.
        note.onsetSeconds = 3;
        note.durationSeconds = 1;
        note.text = "eyes closed";
        r.localNotes = {note};
        nevo::store::RecordingLibrary(documents()).save({r});
        openApp();
        window_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
    }
    void click(QQuickWindow& window, QQuickItem* item) {
        // A click is sent to a position in the window, not to an item, so a hidden or disabled
        // target would let it land on something else. A failed check returns only from this
        // helper: the calling test goes on, with the failure recorded.
        QVERIFY(item && item->isVisible() && item->isEnabled());
        // The item's middle is mapped to window coordinates: an item 120 wide and 40 high is
        // clicked at its own point (60, 20), wherever it lies at that moment.
        QTest::mouseClick(&window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

private slots:
    void initTestCase() {
        // File links opened through QDesktopServices now reach the openedByDesktop slot instead of
        // starting a file manager. The slot is found by its name as text, so renaming it, or
        // changing its QUrl parameter, breaks this without a compile error.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedByDesktop");
        // The palette object is one instance for the whole process, so a test that changes the
        // appearance has to put light back.
        KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // This also runs after the tests that never call openRealApp, where window_ is still null and
    // resetting it does nothing.
    void cleanup() {
        window_.reset();
        closeApp();
        opened_.clear();
    }

    // From a viewer tab: the sheet shows the panel over the viewer's window and rows; Return cuts
    // the segment and its events.tsv into the durable store; Escape closes the sheet.
    void theViewerSheetCutsARawSegmentWithEventsIntoTheStore() {
        openRealApp();
        auto host = nevo::testing::ViewerPageHost::open(
            app_.get(), window_.get(), nevo::testing::recordingTabKey(recordingId_), {1280, 800});
        QVERIFY(host);
        // Four rows are the four stored channels. The sheet takes its range and channels from the
        // viewer, so the test waits for the rows and for paging to finish before opening it.
        QVERIFY(waitFor([&] { return host->model->rowCount() == 4 && !host->model->paging()->isLoading(); }));
        QQuickItem* root = host->view.contentItem();
        // A caliper's range opens the sheet over that range; closing it drops the range.
        host->model->sheets()->openRange(QStringLiteral("exportSegment"), QString(), 20, 5, 60);
        QVERIFY(host->model->modalFlag(QStringLiteral("hasSegmentExportRange")));
        QVERIFY(waitFor([&] { return shownItem(root, QStringLiteral("SegmentExportLength")); }));
        // Of the numbers 20, 5 and 60 passed to openRange, 5 is the length: the panel reads "5 s",
        // where a range between 5 and 20 would read 15 s.
        QCOMPARE(shownItem(root, QStringLiteral("SegmentExportLength"))->property("text").toString(),
                 QStringLiteral("5 s"));
        QTest::keyClick(&host->view, Qt::Key_Escape);
        // findItem rather than shownItem: the panel has to leave the item tree, not just be
        // hidden.
        QVERIFY(waitFor([&] { return !findItem(root, QStringLiteral("SegmentExportPanel")); }));

        // Raising the flag directly opens the sheet without giving a range. The 0 to 10 s found
        // below therefore also proves that the earlier 5 s caliper range did not linger.
        host->model->setModalFlag(QStringLiteral("hasSegmentExportRange"), true);
        QVERIFY(waitFor([&] { return shownItem(root, QStringLiteral("SegmentExportSummaryLine-0")); }));
        auto* panel = findItem(root, QStringLiteral("SegmentExportPanel"));
        QVERIFY(panel);
        // The panel's own model is read here, so clicks and keys go through the screen while their
        // effect is checked on the state behind it.
        auto* segment = panel->property("model").value<SegmentExportPanelModel*>();
        QVERIFY(segment);
        // The viewer's window, its rows, and no placeholder.
        QCOMPARE(segment->startSeconds(), 0.0);
        QCOMPARE(segment->endSeconds(), 10.0);
        QCOMPARE(segment->channelCountText(), QStringLiteral("4 of 4"));
        QVERIFY(shownItem(root, QStringLiteral("SegmentExportViewerRows")));
        QVERIFY(shownItem(root, QStringLiteral("SegmentExportWholeRecording")));
        QVERIFY(!findItem(root, QStringLiteral("ViewerSheetClose")));

        // One click turns the option on, and that is why the run below has to save two files
        // instead of one.
        click(host->view, shownItem(root, QStringLiteral("SegmentExportEventsTSV")));
        QVERIFY(segment->includeEventsTSV());
        // Return while typing the start commits it and exports nothing; once out of the field it
        // exports.
        click(host->view, shownItem(root, QStringLiteral("SegmentExportStart")));
        QVERIFY(waitFor([&] {
            return shownItem(root, QStringLiteral("SegmentExportStart"))->property("isFocused").toBool();
        }));
        QTest::qWait(30);  // the field selects its text once focused
        // The key replaces the selected text, so the field holds just "2". Typed before the
        // selection is made, it would join the old text and the start would not be 2.0.
        QTest::keyClick(&host->view, Qt::Key_2);
        QTest::keyClick(&host->view, Qt::Key_Return);
        QCOMPARE(segment->startSeconds(), 2.0);
        // Committing the field is done by the time keyClick returns, so an export set off by the
        // same key would already show here.
        QVERIFY(!segment->isExporting());
        QVERIFY(app_->model().exportRecords().empty());
        // Focus has to leave the text field first; with it still there, Return would go to the
        // field again and not to the panel's export.
        panel->forceActiveFocus();
        QTest::keyClick(&host->view, Qt::Key_Return);
        // The run has begun when keyClick returns but has not ended, which leaves a moment to see
        // Cancel. Its end is then waited for, since the real engine works on after the key event.
        QVERIFY(segment->isExporting());
        QVERIFY(shownItem(root, QStringLiteral("SegmentExportCancel")));
        QVERIFY(waitFor([&] { return !segment->isExporting(); }));
        // The start is the 2 typed above and the end is still the viewer's 10, so 8 s of the 60 s
        // recording are cut.
        QCOMPARE(segment->status().toString(),
                 QStringLiteral("Saved locally: EDF+C, 00:02.000 to 00:10.000."));

        // Both in the store (which lists the newest first); the panel lists them in the run's order.
        QStringList stored;
        for (const auto& record : app_->model().exportRecords())
            stored << QString::fromStdString(record.title);
        // Sorting frees the check from the store's order; "EDF+ Segment" comes before "Segment
        // events.tsv" because E sorts before S.
        stored.sort();
        QCOMPARE(stored, QStringList({QStringLiteral("EDF+ Segment"), QStringLiteral("Segment events.tsv")}));
        const QVariantList saved = segment->savedExports();
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved[0].toMap().value("title").toString(), QStringLiteral("EDF+ Segment"));
        const fs::path segmentFile = nevo::qt::path(saved[0].toMap().value("url").toUrl().toLocalFile());
        const fs::path eventsFile = nevo::qt::path(saved[1].toMap().value("url").toUrl().toLocalFile());
        QVERIFY(fs::is_regular_file(segmentFile));
        // A path below documents() shows that the saved entry points into the app's own storage
        // and not at a temporary file.
        QVERIFY(segmentFile.string().starts_with(documents().string()));
        const std::string events = readText(eventsFile);
        // The file's whole text is passed as the failure message, so a wrong header or a lost note
        // can be read straight from the test log.
        QVERIFY2(events.starts_with("onset\tduration"), events.c_str());
        QVERIFY2(events.find("eyes closed") != std::string::npos, events.c_str());
        // Each saved file's card says where it is: the app's storage, then the copy a Save As made
        // of it (the other file's card is unchanged).
        const auto place = [&](int row) {
            return findItem(findItem(root, QStringLiteral("SegmentExportSaved-%1").arg(row)),
                            QStringLiteral("WorkspaceExportPlace"))
                ->property("text")
                .toString();
        };
        const QString inStorage =
            QStringLiteral("Kept in EEG Nevoscan\u2019s export storage. Show in Folder opens its folder.");
        // place() uses what findItem returns without a null check, so the card's text item is
        // proved to exist before the first call.
        QVERIFY(findItem(findItem(root, QStringLiteral("SegmentExportSaved-0")),
                         QStringLiteral("WorkspaceExportPlace")));
        QCOMPARE(place(0), inStorage);
        QObject* saveAs = findItem(root, QStringLiteral("SegmentExportSaveAs"));
        QVERIFY(saveAs);
        const QString copy = QDir(docs_->path()).filePath(QStringLiteral("segment-copy.edf"));
        // Source and target are handed over directly, so the copy is made without a file dialog
        // that a test could not answer.
        saveAs->setProperty("source", saved[0].toMap().value("url"));
        // The argument is wrapped in a QVariant because an untyped parameter of a QML function has
        // that type; with Q_ARG(QUrl, ...) the method would not be matched. The call runs on the
        // same thread, so the copy can be looked for on the next line without waiting.
        QMetaObject::invokeMethod(saveAs, "saveTo", Q_ARG(QVariant, QUrl::fromLocalFile(copy)));
        QVERIFY(QFileInfo::exists(copy));
        QCOMPARE(place(0), QStringLiteral("Copy saved to ") + copy +
                               QStringLiteral(". The original stays in EEG Nevoscan\u2019s export storage."));
        QCOMPARE(place(1), inStorage);
        // The picture is for looking at only: nothing is asserted on it, and without the
        // environment variable the step is skipped.
        if (const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR"); !shots.isEmpty())
            host->view.grabWindow().save(shots + QStringLiteral("/segment-export-copy-saved.png"));
        // Show in Folder opens the segment's folder once the store verified it; a segment file
        // changed since opens nothing and the status says why.
        QQuickItem* show = findItem(findItem(root, QStringLiteral("SegmentExportSaved-0")),
                                    QStringLiteral("WorkspaceExportShowInFolder"));
        QTest::qWait(400);  // the panel has scrolled its Share rows into view
        // The click position is worked out from where the row lies now, so the scrolling has to be
        // over; a row still moving would slip away from under the click.
        click(host->view, show);
        QVERIFY(waitFor([&] { return !opened_.isEmpty(); }));
        // Comparing the whole list proves two things: the segment's parent folder was opened, not
        // the file itself, and it was opened just once.
        QCOMPARE(opened_, QList<QUrl>{QUrl::fromLocalFile(nevo::qt::pathText(segmentFile.parent_path()))});
        // One appended byte changes the file's size and content while its path stays the same, so
        // a check for existence alone would not notice. The stream is a temporary that closes at
        // the end of this statement, which puts the byte on disk before the next click.
        std::ofstream(segmentFile, std::ios::binary | std::ios::app) << "x";
        opened_.clear();
        click(host->view, show);
        // Nothing opening is not an event that can be waited for. The status moving away from the
        // saved sentence marks the end of the check, and only then does an empty opened_ mean a
        // refusal.
        QVERIFY(waitFor([&] {
            return segment->status().toString() !=
                   QStringLiteral("Saved locally: EDF+C, 00:02.000 to 00:10.000.");
        }));
        QVERIFY(opened_.isEmpty());
        QVERIFY2(!segment->status().toString().isEmpty(), "the reason");
        // The same text is read from the item on screen, so the reason is proved to reach the user
        // and not just the model.
        QCOMPARE(shownItem(root, QStringLiteral("SegmentExportStatus"))->property("text").toString(),
                 segment->status().toString());

        QTest::keyClick(&host->view, Qt::Key_Escape);
        // The flag falling back to false shows that the viewer's own state follows the key; the
        // sheet can then be opened again by raising it, as above.
        QVERIFY(waitFor([&] { return !host->model->modalFlag(QStringLiteral("hasSegmentExportRange")); }));
    }

    // From the recording column: Recording Files offers its Segment entry, which opens the panel
    // on the recording's first 10 s without viewer rows; Escape closes it.
    void theRecordingFilesEntryOpensThePanel() {
        openRealApp();
        // Declared before the view so that it is destroyed after it; the view's items need their
        // engine to the end.
        QQmlEngine engine;
        QQuickView view(&engine, nullptr);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        // Initial properties are applied while the root object is created, so they have to be
        // given before setSource. The pointer goes in as a plain QObject*, which QML can hold in a
        // variant.
        view.setInitialProperties(
            {{QStringLiteral("workspace"), QVariant::fromValue<QObject*>(window_.get())}});
        view.setSource(
            nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Library"), QStringLiteral("LibraryPage.qml")));
        QVERIFY(view.status() == QQuickView::Ready);
        view.resize(1300, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* controller =
            qobject_cast<LibraryPageController*>(view.rootObject()->property("controller").value<QObject*>());
        QVERIFY(controller);
        // The recording is chosen through the controller instead of a click in the table, since
        // this test is about the column beside it.
        controller->select(nevo::qt::quuid(recordingId_));
        QQuickItem* root = view.contentItem();
        QVERIFY(waitFor([&] { return shownItem(root, QStringLiteral("RecordingFilesEntry")); }));
        click(view, shownItem(root, QStringLiteral("RecordingFilesEntry")));
        QVERIFY(waitFor([&] { return shownItem(root, QStringLiteral("RecordingFiles-segmentExport")); }));
        click(view, shownItem(root, QStringLiteral("RecordingFiles-segmentExport")));
        QVERIFY(waitFor([&] { return shownItem(root, QStringLiteral("SegmentExportSummaryLine-0")); }));
        // The export panel takes the place of the Recording Files panel; the two are not stacked.
        QVERIFY(!findItem(root, QStringLiteral("RecordingFilesPanel")));
        auto* segment = findItem(root, QStringLiteral("SegmentExportPanel"))
                            ->property("model")
                            .value<SegmentExportPanelModel*>();
        QCOMPARE(segment->lengthText(), QStringLiteral("10 s"));
        QVERIFY(!shownItem(root, QStringLiteral("SegmentExportViewerRows")));
        QVERIFY(shownItem(root, QStringLiteral("SegmentExportButton")));
        QTest::keyClick(&view, Qt::Key_Escape);
        QVERIFY(waitFor([&] { return !findItem(root, QStringLiteral("SegmentExportPanel")); }));
        // Opening and closing the panel must leave no trace in the export records.
        QVERIFY(app_->model().exportRecords().empty());
    }

    // A finished run's Share rows, below the fold of a short panel, are scrolled into view.
    void aFinishedRunBringsItsShareRowsIntoView() {
        // Written files and stored files get separate folders: the fake writers work in the first
        // and the fake app model keeps its exports in the second.
        const fs::path temporary = nevo::testing::freshFolder("segment-qt-written");
        const fs::path store = nevo::testing::freshFolder("segment-qt-store");
        auto model = std::make_shared<nevo::testing::FakeExportModel>(store);
        auto writers = std::make_shared<nevo::testing::FakeWriters>(temporary);
        // Queued work goes on when the test calls drive, so each step below is checked after a
        // drive and not after a wait on threads.
        auto executor = std::make_shared<nevo::testing::QueuedExecutor>();
        nevo::testing::EdfTestFile file;
        file.records = 30;
        file.channels.resize(2);
        const nevo::EDFHeader header = file.header();
        nevo::Recording recording = nevo::testing::minimalRecording();
        recording.channels = header.channels;
        recording.durationSeconds = 30;
        recording.selectedChannelIndexes = {0, 1};
        model->current = recording;
        // Model and writers share one header, and the recording takes its channels from it too, so
        // the plan and the written file describe the same two-channel source.
        model->header = writers->header = header;

        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The window is only 560 high, against 700 in the refusal test, so that the Share rows
        // start below the fold. The URL merely names the inline source and serves as its base;
        // nothing is read from it.
        component.setData(
            QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                              "import Nevoscan.ExportPanels\n"
                              "Window { width: 900; height: 560; visible: true\n"
                              "  SegmentExportPanel { anchors.fill: parent; hasClose: true } }"),
            QUrl(QStringLiteral("qrc:/test/Inline.qml")));
        // create() hands the object over to the caller, so the unique_ptr owns the window. A QML
        // error leaves it null, and the next line then prints the component's message.
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QQuickItem* root = window->contentItem();
        auto* segment = findItem(root, QStringLiteral("SegmentExportPanel"))
                            ->property("model")
                            .value<SegmentExportPanelModel*>();
        segment->setApplication(model, executor, writers);
        // Set before the recording id, so that the end of 10 s is in place when the recording
        // arrives.
        segment->setInitialEnd(10);
        segment->setRecordingId(nevo::qt::idText(recording.id));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The first drive gets the panel ready to export; the second, after startExport, carries
        // the run to its end.
        nevo::testing::drive(*executor, *model);
        QVERIFY(segment->canExport());
        segment->startExport();
        nevo::testing::drive(*executor, *model);
        // events.tsv was not asked for here, so there is one saved file and its card is number 0.
        QCOMPARE(segment->savedExports().size(), 1);
        QQuickItem* scroll = findItem(root, QStringLiteral("SegmentExportScroll"));
        QQuickItem* saved = shownItem(root, QStringLiteral("SegmentExportSaved-0"));
        QVERIFY(scroll && saved);
        QTest::qWait(400);  // the panel has scrolled its Share rows into view
        // Being visible is not enough, as a clipped row is visible too. The row is mapped into the
        // scroll area's own coordinates: in an area 500 high, a row from 410 to 490 passes and one
        // from 430 to 510 fails.
        const QRectF place = saved->mapRectToItem(scroll, saved->boundingRect());
        QVERIFY2(
            place.top() >= 0 && place.bottom() <= scroll->height(),
            qPrintable(
                QStringLiteral("%1..%2 of %3").arg(place.top()).arg(place.bottom()).arg(scroll->height())));
        // With NEVOSCAN_SCREENSHOT_DIR set: the panel after its run, light and dark.
        const QString shots = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            for (const char* look : {"light", "dark"}) {
                KitPaletteObject::instance()->setAppearanceText(QString::fromLatin1(look));
                QTest::qWait(100);
                window->grabWindow().save(shots + QStringLiteral("/export-segment-saved-") +
                                          QString::fromLatin1(look) + QStringLiteral(".png"));
            }
            // Later tests in this process use the same palette, so the dark look must not be left
            // behind.
            KitPaletteObject::instance()->setAppearanceText(QStringLiteral("light"));
        }
        window.reset();
        fs::remove_all(temporary);
        fs::remove_all(store);
    }

    // Requests the panel refuses: each shows its sentence, keeps Export off, and Return writes
    // nothing and records nothing.
    void refusedRequestsSayWhyAndWriteNothing() {
        nevo::testing::EdfTestFile file;
        file.records = 30;
        file.channels.resize(2);
        // Sets the source's sampling, against which the target rate of 100 in the last case is
        // planned.
        for (auto& c : file.channels) c.samplesPerRecord = 256;
        const nevo::EDFHeader header = file.header();
        nevo::Recording recording = nevo::testing::minimalRecording();
        recording.channels = header.channels;
        recording.durationSeconds = 30;
        recording.selectedChannelIndexes = {0, 1};

        // One refused request. goneRun takes effect before the recording is set, while act is run
        // once the panel has loaded, so a case uses the one that suits its cause. The name is the
        // failure message that tells which round broke.
        struct Case {
            const char* name;
            bool goneRun;
            std::function<void(QQuickWindow&, SegmentExportPanelModel&)> act;
            const char* shown;     // the item that says why
            std::string sentence;  // its text ("" : the plan's refusal)
        };
        const std::vector<Case> cases = {
            {"a saved run that is gone", true, [](auto&, auto&) {}, "SegmentExportRunCaution",
             std::string(nevo::exportpanels::texts::unavailableRunCaution)},
            {"no channel", false,
             [this](QQuickWindow& w, SegmentExportPanelModel&) {
                 click(w, shownItem(w.contentItem(), QStringLiteral("SegmentExportClear")));
             },
             "SegmentExportNoChannels", "Select at least one channel."},
            {"a rate the plan refuses", false,
             [](auto&, SegmentExportPanelModel& m) { m.setTargetRate(100); }, "SegmentExportPlanError", ""},
        };
        // Each round builds its own folders, fakes, engine and window, so neither a refusal nor a
        // written file can carry over from the case before.
        for (const Case& c : cases) {
            const fs::path temporary = nevo::testing::freshFolder("segment-qt-written");
            const fs::path store = nevo::testing::freshFolder("segment-qt-store");
            auto model = std::make_shared<nevo::testing::FakeExportModel>(store);
            auto writers = std::make_shared<nevo::testing::FakeWriters>(temporary);
            auto executor = std::make_shared<nevo::testing::QueuedExecutor>();
            model->current = recording;
            model->header = writers->header = header;

            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData(
                QByteArrayLiteral("import QtQuick\nimport QtQuick.Window\n"
                                  "import Nevoscan.ExportPanels\n"
                                  "Window { width: 900; height: 700; visible: true\n"
                                  "  SegmentExportPanel { anchors.fill: parent; hasClose: true } }"),
                QUrl(QStringLiteral("qrc:/test/Inline.qml")));
            std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
            QVERIFY2(window, qPrintable(component.errorString()));
            auto* segment = findItem(window->contentItem(), QStringLiteral("SegmentExportPanel"))
                                ->property("model")
                                .value<SegmentExportPanelModel*>();
            segment->setApplication(model, executor, writers);
            segment->setInitialEnd(10);
            // A fresh random id belongs to no stored run. Like the end, it is given before the
            // recording, so the panel starts on a source that cannot be found.
            if (c.goneRun) segment->setInitialSourceRunId(nevo::qt::idText(nevo::Uuid::random()));
            segment->setRecordingId(nevo::qt::idText(recording.id));
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            nevo::testing::drive(*executor, *model);
            // The recording itself is found in each case; it is the request that is refused, not
            // the recording.
            QVERIFY2(segment->found(), c.name);
            c.act(*window, *segment);

            QQuickItem* says = shownItem(window->contentItem(), QString::fromLatin1(c.shown));
            QVERIFY2(says, c.name);
            // For the rate case the expected text comes from the plan, so its wording may change
            // without touching this test. A missing refusal turns into an empty string, which the
            // next check rejects; otherwise two empty texts could compare as equal.
            const std::string sentence =
                c.sentence.empty() ? segment->panel()->refusal().value_or("") : c.sentence;
            QVERIFY2(!sentence.empty(), c.name);
            QCOMPARE(says->property("text").toString(), QString::fromStdString(sentence));
            if (c.goneRun) {
                QCOMPARE(
                    segment->summaryCardText(),
                    QString::fromStdString(std::string(nevo::exportpanels::texts::missingPreprocessingRun)));
                // The label still names the selected run: the panel does not quietly fall back to
                // the raw recording.
                QCOMPARE(segment->sourceLabel(), QStringLiteral("Saved Preprocessing Run | selected run"));
            }
            QVERIFY2(!findItem(window->contentItem(), QStringLiteral("SegmentExportButton"))->isEnabled(),
                     c.name);
            // Two ways in are tried: the key, as a user would press it, and then the model's own
            // call, which passes by the disabled button. The drive that follows gives any work
            // queued by mistake the chance to run and be seen.
            QTest::keyClick(window.get(), Qt::Key_Return);
            segment->startExport();
            nevo::testing::drive(*executor, *model);
            // Four separate traces have to be absent: an input handed to the writer, an export
            // record, a file in the temporary folder and a status. An export that began and then
            // failed would be caught by one of them.
            QVERIFY(!writers->lastSegmentInput);
            QVERIFY(model->records.empty());
            QVERIFY(nevo::testing::filesBelow(temporary).empty());
            QVERIFY(!segment->status().isValid());
            window.reset();
            fs::remove_all(temporary);
            fs::remove_all(store);
        }
    }
};

NEVOSCAN_QTEST_MAIN(SegmentExportTest)
#include "tst_segment_export.moc"
