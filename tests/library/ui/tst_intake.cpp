// Files coming into the app through the real window: a drop of two external EDF files, a CSV
// table and a left-out Inbox copy; the naming panel for each (batch titles, default names, the
// warnings, the save buttons); the CSV panel (defaults, an ambiguous rate refused, Convert); the
// library that results, a move to a new subject and a deletion (through the model), and the same
// library after a relaunch on the same folder, on the library page. Drags of the app's own
// recording rows are no import.

#include <QDir>
#include <QAbstractItemModel>
#include <QMimeData>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ui/AppModelObject.h"
#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/RootViewModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "workspace/WorkspaceModel.h"
#include "base/Files.h"
#include "library/FileIntake.h"
#include "support/QtTestMain.h"

namespace fs = std::filesystem;

namespace {

// Runs the event loop until the predicate holds. It is tested before the first pass, so a
// condition that already holds returns at once. There is no deadline here: pass something that
// event handling can make true, such as a panel appearing or a recording count being reached.
template <class Predicate>
void processEventsUntil(Predicate done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
}

// Writes a picture of the window when the environment names a folder for it; otherwise a call does
// nothing. QVERIFY returns from this helper alone, so a failed save marks the test as failed while
// the calling test goes on to its next line.
void saveShot(QQuickWindow* window, const QString& name) {
    const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QVERIFY(window->grabWindow().save(dir + QLatin1Char('/') + name));
}

// The default is a relative path, so it is resolved against the working directory of the test
// process. The caller checks whether the files exist and skips when they don't.
fs::path externalDir() {
    const QString shared = qEnvironmentVariable("NEVOSCAN_SHARED_DIR");
    return fs::path((shared.isEmpty() ? QStringLiteral("../shared") : shared).toStdString()) / "testdata" /
           "external";
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read as soon as this returns. Binary mode keeps the line ends as the bytes given.
void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A table with a time column at 250 Hz and a counter (both start off) and two channels.
std::string tableCsv() {
    // Row i has the time i * 0.004 s, so 500 rows cover 0 to 1.996 s and the step gives 1 / 0.004
    // = 250 Hz. The channels stay within -11..11 and -8..8. Row 0 is "0.000000,-11,-8,1" and row 1
    // is "0.004000,-4,-3,2"; the CSV panel's preview is later checked against row 0.
    std::string text = "Time (s),Fp1,Fp2,Counter\n";
    for (int i = 0; i < 500; ++i)
        text += std::to_string(i * 0.004) + "," + std::to_string((i * 7) % 23 - 11) + "," +
                std::to_string((i * 5) % 17 - 8) + "," + std::to_string(i + 1) + "\n";
    return text;
}

}  // namespace

// Drives the whole app in one process. Qt Test calls init() before each test slot and cleanup()
// after it, so every slot has its own folder and settings and calls launch() itself. Input goes in
// as window events, as text set on editors or as calls on the models; results are read from
// visible items and from model properties by name.
class IntakeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    // Shared with the app through its options and kept here as well, so a second launch() in the
    // same test starts from the same settings object.
    std::shared_ptr<AppSettings> settings_;
    // Declared last, so it is also destroyed first, before the settings and the folder it works
    // with.
    std::unique_ptr<EEG_NevoscanApp> app_;

    // Lies inside the temporary folder, so init() must have run. The path is the same for each
    // launch within a test, which is what lets a relaunch find the library again.
    fs::path documents() const { return temp_->path() / "Documents"; }

    // Builds the app on the test's folder and returns its window, or null when loading fails, the
    // first root object is no window, or the window is not exposed in time. It reports by null
    // because QVERIFY cannot be used in a function that returns a value; callers check the result.
    QQuickWindow* launch() {
        EEG_NevoscanApp::Options options;
        options.documents = documents();
        fs::create_directories(documents());
        options.settings = settings_;
        options.arguments = QStringList{QStringLiteral("eeg-nevoscan")};
        // The new app is constructed before the assignment destroys an old one. A test that
        // relaunches must therefore reset app_ first, or two apps would briefly work on the same
        // folder.
        app_ = std::make_unique<EEG_NevoscanApp>(options);
        if (!app_->load()) return nullptr;
        auto* window = qobject_cast<QQuickWindow*>(app_->engine().rootObjects().value(0));
        if (window) {
            // A fixed size keeps the screenshots comparable and puts the drag position (650, 420)
            // near the middle of the window.
            window->resize(1300, 820);
            if (!QTest::qWaitForWindowExposed(window)) return nullptr;
        }
        return window;
    }
    // Looks the model up on each call, so the same expression reaches the new app after a
    // relaunch. A reference kept from before the relaunch would dangle.
    AppModelObject& app() { return *app_->appModel(); }

    // Searches the object tree and ignores visibility, so a hidden item is found too; the caller
    // checks isVisible() where it matters. Use shown() for delegates and for anything that must be
    // on screen.
    static QQuickItem* item(QQuickWindow* window, const QString& name) {
        return window->findChild<QQuickItem*>(name);
    }
    // The visible item of that name, searched through the visual tree (delegates of views have
    // no object parent); several panels may briefly coexist while a loader swaps them.
    static QQuickItem* shownBelow(QQuickItem* root, const QString& name) {
        // In Qt Quick isVisible() also takes the ancestors into account, so a hidden item ends the
        // search of its whole subtree. Opacity and clipping are not considered.
        if (!root || !root->isVisible()) return nullptr;
        if (root->objectName() == name) return root;
        // Depth first, in child order: the first visible match wins, and null means that no
        // visible item has the name.
        for (QQuickItem* child : root->childItems())
            if (QQuickItem* found = shownBelow(child, name)) return found;
        return nullptr;
    }
    // Starts at the content item and gives null when nothing matches, so it serves both as a wait
    // condition and as a check that something is not shown.
    static QQuickItem* shown(QQuickWindow* window, const QString& name) {
        return shownBelow(window->contentItem(), name);
    }
    // Sends a real mouse press and release to the centre of the item, so the window's own delivery
    // decides who gets it and an item lying on top would take the click. A null or disabled target
    // fails the test and returns from this helper before the pointer is used further.
    static void click(QQuickWindow* window, QQuickItem* target) {
        QVERIFY(target);
        QVERIFY(target->isEnabled());
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    // Replaces the whole text through the property instead of sending key presses. The editor is
    // found by the field's name plus "-Editor", and it gets no focus from this; a test that sends
    // keys afterwards must focus it first.
    static void type(QQuickWindow* window, const QString& field, const QString& text) {
        QQuickItem* editor = shown(window, field + QStringLiteral("-Editor"));
        QVERIFY2(editor, qPrintable(field));
        editor->setProperty("text", text);
    }
    // Gives null while the panel is not visible, so it can be polled. The next file of a batch
    // brings a panel of the same name, so look the model up again after each save instead of
    // keeping the pointer.
    static QObject* panelModel(QQuickWindow* window, const QString& panel) {
        QQuickItem* p = shown(window, panel);
        return p ? p->property("model").value<QObject*>() : nullptr;
    }

    // Delivers the enter and then the drop or leave straight to the window. sendEvent() returns
    // after the event is handled, so the events can live on the stack. They only point to the mime
    // data, which stays the caller's and must outlive the call.
    static void drag(QQuickWindow* window, QMimeData& mime, bool drop) {
        const QPoint at(650, 420);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &enter);
        if (drop) {
            QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window, &event);
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window, &leave);
        }
    }

    // Returned as a plain QObject because the tests read its state by property name, as QML does.
    QObject* workspace() { return app_->rootModel()->workspaceModel(); }

    // The rows of a list model a panel shows, each as its roles by name.
    static QList<QVariantMap> rowsOf(QObject* object) {
        QList<QVariantMap> rows;
        auto* list = qobject_cast<QAbstractItemModel*>(object);
        // Anything that is no item model, null included, gives an empty list, so a wrong property
        // shows up as a failed size or content check instead of a crash.
        if (!list) return rows;
        const auto roles = list->roleNames();
        for (int row = 0; row < list->rowCount(); ++row) {
            QVariantMap map;
            for (auto it = roles.begin(); it != roles.end(); ++it)
                map.insert(QString::fromUtf8(it.value()), list->data(list->index(row, 0), it.key()));
            rows.append(map);
        }
        return rows;
    }

    // Sorted, so the comparisons hold whatever order the library lists its recordings in.
    QStringList libraryNames() {
        QStringList names;
        for (const QVariant& r : app().recordings())
            names.append(r.toMap().value(QStringLiteral("displayName")).toString());
        names.sort();
        return names;
    }

private slots:
    void init() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("intake-ui");
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
        // Set before any launch(), so the app finds the flag already true when it starts.
        settings_->setValue("hasSeenWelcomeIntroduction", true);
    }
    // Order matters: the app goes first because it uses the settings and the folder, and the
    // folder goes last. Qt Test also calls this after a failed or skipped slot.
    void cleanup() {
        app_.reset();
        settings_.reset();
        temp_.reset();
    }

    void theAppsOwnRecordingDragIsNoImport() {
        QQuickWindow* window = launch();
        QVERIFY(window);
        QVERIFY(item(window, QStringLiteral("WorkspaceDropArea")));
        QMimeData mime;
        // The drag carries both the app's own recording type and the URL of an EDF file. The URL
        // alone would make it a file drag, so the checks below show that the recording type takes
        // precedence.
        mime.setData(QString::fromUtf8(nevo::library::kRecordingReferenceMimeType.data()), "ABC");
        mime.setUrls(
            {QUrl::fromLocalFile(QString::fromStdString((externalDir() / "test_generator.edf").string()))});
        drag(window, mime, true);
        QVERIFY(!workspace()->property("isFileDropTargeted").toBool());
        // One pass of the event loop lets work queued by the drop start before the import state is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(!app().isImporting());
        QVERIFY(!app().hasPendingDraft());

        // A file drag lights the window until it leaves.
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/nowhere/a.edf"))});
        const QPoint at(650, 420);
        // Sent by hand and not through drag(), because the highlight has to be checked between the
        // enter and the leave.
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &enter);
        QVERIFY(workspace()->property("isFileDropTargeted").toBool());
        QQuickItem* highlight = item(window, QStringLiteral("WorkspaceDropHighlight"));
        QVERIFY(highlight && highlight->isVisible());
        saveShot(window, QStringLiteral("intake-drop-highlight.png"));
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(window, &leave);
        QVERIFY(!workspace()->property("isFileDropTargeted").toBool());
    }

    // "Save & Open" opens the saved recording's tab, for an EDF, a BDF and a converted CSV file;
    // afterwards "Open in Tab" in the library's column opens each again from Home.
    void saveAndOpenAndOpenInTabOpenTheRecordingsTab() {
        const fs::path edf = externalDir() / "test_generator.edf";
        const fs::path bdf = externalDir() / "Newtest17-256.bdf";
        if (!fs::exists(edf) || !fs::exists(bdf))
            QSKIP("the shared external test data is not there (set NEVOSCAN_SHARED_DIR)");
        // Other column names than the other tests' table, so no remembered choice carries over.
        const fs::path table = temp_->path() / "picked" / "montage.csv";
        std::string text = tableCsv();
        // The text replaced is 7 characters long, so the header becomes "Time (s),C3,C4,Counter";
        // the values below it stay the same.
        text.replace(text.find("Fp1,Fp2"), 7, "C3,C4");
        writeFile(table, text);
        QQuickWindow* window = launch();
        QVERIFY(window);
        auto& tabs = app_->rootModel()->workspaceModel()->core();
        // Finds an id by display name and gives an empty string while no such recording is listed,
        // which lets the wait after the save poll it.
        const auto recordingNamed = [&](const QString& displayName) {
            for (const QVariant& r : app().recordings())
                if (r.toMap().value("displayName").toString() == displayName)
                    return r.toMap().value("id").toString();
            return QString();
        };
        // Needs a well-formed id, since the parse result is unwrapped without a check. The wait
        // for a non-empty id has to come before its first use for each recording.
        const auto tabOf = [&](const QString& id) {
            return nevo::workspace::WorkspaceTab::recording(nevo::Uuid::parse(id.toStdString()).value());
        };
        const std::vector<std::pair<fs::path, QString>> files = {
            {edf, "Generator EDF"}, {bdf, "Newtest BDF"}, {table, "Table CSV"}};
        for (const auto& [file, label] : files) {
            // Going back Home first means that the recording tab found selected after the save was
            // selected by this save and is not left over from the previous round.
            tabs.selectTab(nevo::workspace::WorkspaceTab::home());
            app().importFiles({QString::fromStdString(file.string())});
            // The table passes through the CSV panel first and reaches the naming panel only after
            // Convert; the EDF and BDF files go there directly.
            if (file.extension() == ".csv") {
                processEventsUntil(
                    [&] { return shown(window, QStringLiteral("CSVImportConvert")) != nullptr; });
                click(window, shown(window, QStringLiteral("CSVImportConvert")));
            }
            processEventsUntil(
                [&] { return shown(window, QStringLiteral("NameRecordingSaveOpen")) != nullptr; });
            type(window, QStringLiteral("Recording name"), label);
            // The spaces around the note are deliberate: the library row at the end of this test
            // must show it trimmed, as "eyes closed block".
            type(window, QStringLiteral("Research note"), QStringLiteral("  eyes closed block "));
            click(window, shown(window, QStringLiteral("NameRecordingSaveOpen")));
            // Waits for both the listed recording and the end of the draft, so the next round does
            // not start an import while this one is still pending.
            processEventsUntil([&] { return !recordingNamed(label).isEmpty() && !app().hasPendingDraft(); });
            // Tried repeatedly because the tab may be selected a little later than the recording
            // is listed. Once it is, the request to present a recording must be empty again.
            QTRY_COMPARE(tabs.selectedTab(), tabOf(recordingNamed(label)));
            QCOMPARE(app().recordingToPresent(), QString());
        }
        saveShot(window, QStringLiteral("intake-save-and-open.png"));
        // One tab for each of the three files; the second loop then selects these same tabs again
        // from Home.
        QCOMPARE(tabs.openRecordingIDs().size(), std::size_t(3));

        for (const auto& [file, label] : files) {
            tabs.selectTab(nevo::workspace::WorkspaceTab::home());
            // The selection is set on the model, which stands in for a click on the library row;
            // the button that appears for it is clicked for real.
            tabs.setSelectedRecordingID(tabOf(recordingNamed(label)).id);
            QQuickItem* button = nullptr;
            QTRY_VERIFY((button = shown(window, QStringLiteral("RecordingOpenInTabButton"))) != nullptr);
            // click() works out the centre from the button's current geometry, so the column gets
            // a moment to settle after it appears.
            QTest::qWait(100);
            click(window, button);
            QTRY_COMPARE(tabs.selectedTab(), tabOf(recordingNamed(label)));
        }
        QCOMPARE(app().activeError(), QString());
        // The research note typed at import is the row's detail where nothing comes before it
        // (the BDF's status triggers and the table's conversion note do).
        tabs.selectTab(nevo::workspace::WorkspaceTab::home());
        // The EDF row is the one to check, because its detail has nothing ahead of the note.
        QQuickItem* detail = nullptr;
        QTRY_VERIFY((detail = shown(window, QStringLiteral("LibraryRowDetail-Generator EDF"))) != nullptr);
        QCOMPARE(detail->property("text").toString(), QStringLiteral("eyes closed block"));
    }

    void dropNameConvertMoveDeleteAndRelaunch() {
        const fs::path first = externalDir() / "test_generator.edf";
        const fs::path second = externalDir() / "test_uneven_samp.edf";
        if (!fs::exists(first) || !fs::exists(second))
            QSKIP("the shared external test data is not there (set NEVOSCAN_SHARED_DIR)");
        const fs::path table = temp_->path() / "picked" / "table.csv";
        writeFile(table, tableCsv());
        // Lies in the app's own Documents/Inbox, unlike the table in "picked". This is why the PDF
        // is deleted when it is left out while the other dropped files stay in place.
        const fs::path inboxPdf = documents() / "Inbox" / "report.pdf";
        writeFile(inboxPdf, "%PDF-1.4");

        QQuickWindow* window = launch();
        QVERIFY(window);
        QMimeData mime;
        // Four files are dropped with the PDF in second place. It is not counted in the batch, so
        // the titles run from "1 of 3" to "3 of 3" and the second EDF is number 2.
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(first.string())),
                      QUrl::fromLocalFile(QString::fromStdString(inboxPdf.string())),
                      QUrl::fromLocalFile(QString::fromStdString(second.string())),
                      QUrl::fromLocalFile(QString::fromStdString(table.string()))});
        drag(window, mime, true);
        QVERIFY(!workspace()->property("isFileDropTargeted").toBool());
        // Compared without waiting: the message must be set by the time the drop event has been
        // handled.
        QCOMPARE(app().activeError(),
                 QStringLiteral(
                     "1 of the dropped files were left out: only EDF, BDF and CSV files can be imported."));
        QVERIFY(!fs::exists(inboxPdf));  // a left-out Inbox copy goes
        QVERIFY(fs::exists(first));      // the dropped files stay where they are
        app().clearActiveError();

        // ---- the first file of three ----
        processEventsUntil([&] { return shown(window, QStringLiteral("NameRecordingPanel")) != nullptr; });
        QObject* name = panelModel(window, QStringLiteral("NameRecordingPanel"));
        QVERIFY(name);
        QCOMPARE(name->property("title").toString(), QStringLiteral("Name Recording 1 of 3"));
        QCOMPARE(name->property("name").toString(), QStringLiteral("Recording 1"));
        // With more files waiting, the panel offers Save Next and the Skip menu in place of Save &
        // Open. The last file of the batch below shows the opposite set.
        QVERIFY(name->property("hasQueue").toBool());
        QVERIFY(shown(window, QStringLiteral("ImportBatchSaveNext")));
        QVERIFY(shown(window, QStringLiteral("ImportBatchSkipMenu")));
        QVERIFY(!shown(window, QStringLiteral("NameRecordingSaveOpen")));
        QList<QVariantMap> facts = rowsOf(name->property("facts").value<QObject*>());
        QVERIFY(facts.size() >= 4);
        QCOMPARE(facts.value(0).value("label").toString(), QStringLiteral("Format"));
        QCOMPARE(facts.value(1).value("value").toString(), QStringLiteral("10:00"));
        // The de-identification note is handed up to the panel's title as an information note.
        QQuickItem* namePanel = shown(window, QStringLiteral("NameRecordingPanel"));
        // The notes may reach the panel after it becomes visible, so they are waited for before
        // being counted.
        processEventsUntil([&] { return !namePanel->property("pageNotes").toList().isEmpty(); });
        const QVariantList notes = namePanel->property("pageNotes").toList();
        QCOMPARE(notes.size(), 1);
        QVERIFY(notes.value(0).toMap().value("text").toString().startsWith(
            QStringLiteral("De-identified: Patient and recording header")));
        // An identifying name and note are warned about, and a blank name cannot be saved.
        type(window, QStringLiteral("Recording name"), QStringLiteral("Patient 12"));
        QVERIFY(shown(window, QStringLiteral("NameRecordingNameWarning")));
        type(window, QStringLiteral("Research note"), QStringLiteral("seen on ward 4"));
        QVERIFY(shown(window, QStringLiteral("NameRecordingNoteWarning")));
        saveShot(window, QStringLiteral("intake-name-panel-1300.png"));
        // Three spaces are not an empty string, yet the save button must be disabled, so the name
        // is judged without its surrounding blanks.
        type(window, QStringLiteral("Recording name"), QStringLiteral("   "));
        QVERIFY(!shown(window, QStringLiteral("ImportBatchSaveNext"))->isEnabled());
        type(window, QStringLiteral("Recording name"), QStringLiteral("Generator"));
        type(window, QStringLiteral("Research note"), QStringLiteral("test signals"));
        QVERIFY(!shown(window, QStringLiteral("NameRecordingNameWarning")));
        window->resize(1000, 700);
        QTest::qWait(100);
        saveShot(window, QStringLiteral("intake-name-panel-1000.png"));
        // Back to the usual size before the click, after the picture of the narrower layout.
        window->resize(1300, 820);
        click(window, shown(window, QStringLiteral("ImportBatchSaveNext")));
        processEventsUntil([&] { return app().recordingCount() == 1; });

        // ---- the second, into a new subject chosen in the panel ----
        processEventsUntil([&] {
            // Waits for the title and not just for the panel, since the panel of the first file
            // has the same name and could still be showing. The null check covers the moment
            // between the two.
            QObject* m = panelModel(window, QStringLiteral("NameRecordingPanel"));
            return m && m->property("title").toString() == QStringLiteral("Name Recording 2 of 3");
        });
        name = panelModel(window, QStringLiteral("NameRecordingPanel"));
        // The default counts on to 2 although the first recording was saved as "Generator", and
        // the note typed for the first file is not carried over.
        QCOMPARE(name->property("name").toString(), QStringLiteral("Recording 2"));
        QCOMPARE(name->property("note").toString(), QString());
        QCOMPARE(name->property("subjectText").toString(), QStringLiteral("None"));
        // Called by name as QML would; invokeMethod() gives false if the model has no such method.
        QVERIFY(QMetaObject::invokeMethod(name, "newSubject"));
        QCOMPARE(name->property("subjectText").toString(), QStringLiteral("New Subject"));
        // The subject has its id before the recording is saved. It is kept here to check further
        // down that "Uneven" was stored under this very subject.
        const QUuid newSubject = name->property("patientId").toUuid();
        QVERIFY(!newSubject.isNull());
        type(window, QStringLiteral("Recording name"), QStringLiteral("Uneven"));
        // type() does not move the focus, and the Return key goes to the item that has it.
        shown(window, QStringLiteral("Recording name-Editor"))->forceActiveFocus();
        QTest::keyClick(window, Qt::Key_Return);  // Return saves through the prominent button
        processEventsUntil([&] { return app().recordingCount() == 2; });

        // ---- the CSV table ----
        processEventsUntil([&] { return shown(window, QStringLiteral("CSVImportPanel")) != nullptr; });
        QObject* csv = panelModel(window, QStringLiteral("CSVImportPanel"));
        QVERIFY(csv);
        QCOMPARE(csv->property("title").toString(), QStringLiteral("Import CSV"));
        // The table has four columns; the time and the counter start off, which leaves Fp1 and
        // Fp2.
        QCOMPARE(csv->property("channelsTrailing").toString(), QStringLiteral("2 of 4"));
        // The rate read from the time column is typed in; an ambiguous "1,000" is refused.
        QCOMPARE(csv->property("rateText").toString(), QStringLiteral("250"));
        QVERIFY(csv->property("rateFootnote")
                    .toString()
                    .startsWith(QStringLiteral("250 Hz was read from the time column.")));
        QCOMPARE(csv->property("hint").toString(), QString());
        QVERIFY(shown(window, QStringLiteral("CSVImportConvert"))->isEnabled());
        // The comma could be a decimal or a thousands separator, making this 1 or 1000 Hz, so
        // Convert is disabled until the text has one reading.
        type(window, QStringLiteral("CSVImportSampleRate"), QStringLiteral("1,000"));
        QCOMPARE(csv->property("hint").toString(), QStringLiteral("Type the sample rate"));
        QVERIFY(shown(window, QStringLiteral("CSVImportRateProblem")));
        QVERIFY(!shown(window, QStringLiteral("CSVImportConvert"))->isEnabled());
        saveShot(window, QStringLiteral("intake-csv-panel-1300.png"));
        // Chips switch columns; a third one changes the count and the first rows.
        click(window, shown(window, QStringLiteral("CSVImportColumn3")));
        QCOMPARE(csv->property("channelsTrailing").toString(), QStringLiteral("3 of 4"));
        click(window, shown(window, QStringLiteral("CSVImportColumn3")));
        // The first table row gives 0 % 23 - 11 = -11 and 0 % 17 - 8 = -8. The counter's value 1
        // is absent because that column is off again.
        QCOMPARE(csv->property("previewLines").toStringList().value(0), QStringLiteral("-11   -8"));
        // A single digit after the comma cannot be a thousands group, so this is read as 250.0 and
        // accepted.
        type(window, QStringLiteral("CSVImportSampleRate"), QStringLiteral("250,0"));
        QVERIFY(!shown(window, QStringLiteral("CSVImportRateProblem")));
        QCOMPARE(csv->property("hint").toString(), QString());
        window->resize(1000, 700);
        QTest::qWait(100);
        saveShot(window, QStringLiteral("intake-csv-panel-1000.png"));
        window->resize(1300, 820);
        click(window, shown(window, QStringLiteral("CSVImportConvert")));

        // ---- the converted table, last of the batch ----
        processEventsUntil([&] {
            // The converted table keeps its place in the batch, so its naming panel is the third
            // of three.
            QObject* m = panelModel(window, QStringLiteral("NameRecordingPanel"));
            return m && m->property("title").toString() == QStringLiteral("Name Recording 3 of 3");
        });
        name = panelModel(window, QStringLiteral("NameRecordingPanel"));
        QVERIFY(!name->property("hasQueue").toBool());
        QVERIFY(shown(window, QStringLiteral("NameRecordingSaveOnly")));
        QVERIFY(shown(window, QStringLiteral("NameRecordingSaveOpen")));
        QVERIFY(!shown(window, QStringLiteral("ImportBatchSaveNext")));
        // The row is looked for by its label, so its place among the facts is left open.
        bool hasSource = false;
        for (const QVariantMap& f : rowsOf(name->property("facts").value<QObject*>()))
            hasSource = hasSource || f.value("label").toString() == QStringLiteral("Source");
        QVERIFY(hasSource);
        type(window, QStringLiteral("Recording name"), QStringLiteral("Table"));
        click(window, shown(window, QStringLiteral("NameRecordingSaveOnly")));
        // The earlier saves waited for the count alone, as another file followed. This is the last
        // one, so the draft must be gone too before the library is changed.
        processEventsUntil([&] { return app().recordingCount() == 3 && !app().hasPendingDraft(); });
        QCOMPARE(libraryNames(), (QStringList{"Generator", "Table", "Uneven"}));

        // ---- the library: a move to another new subject and a deletion ----
        QString generatorId, tableId;
        // The ids are picked up by name because the order of the list is not assumed. The
        // comparison of names just above guarantees that all three branches are reached.
        for (const QVariant& r : app().recordings()) {
            const QVariantMap m = r.toMap();
            if (m.value("displayName") == QStringLiteral("Generator")) {
                generatorId = m.value("id").toString();
                QCOMPARE(m.value("researchNote").toString(), QStringLiteral("test signals"));
            }
            if (m.value("displayName") == QStringLiteral("Table")) tableId = m.value("id").toString();
            if (m.value("displayName") == QStringLiteral("Uneven"))
                QCOMPARE(QUuid(m.value("patientId").toString()), newSubject);
        }
        // An empty id would mean that no subject was created. Deletion reports the other way
        // round: there the empty string means success.
        const QString movedTo = app().createPatient(QStringLiteral("Subject A"));
        QVERIFY(!movedTo.isEmpty());
        QVERIFY(app().moveRecording(generatorId, movedTo));
        QCOMPARE(app().deleteRecording(tableId), QString());
        // Taken after the move and the deletion. Both lists are later compared as a whole, so each
        // field and the order must survive the relaunch, not just the names.
        const QVariantList before = app().recordings();
        const QVariantList subjectsBefore = app().patients();
        QCOMPARE(before.size(), 2);
        saveShot(window, QStringLiteral("intake-library-after.png"));

        // ---- relaunch on the same folder ----
        app_.reset();
        window = launch();
        QVERIFY(window);
        QCOMPARE(app().recordings(), before);
        QCOMPARE(app().patients(), subjectsBefore);
        QCOMPARE(libraryNames(), (QStringList{"Generator", "Uneven"}));
        // The library page shows them.
        QQuickItem* count = shown(window, QStringLiteral("LibraryRecordingCount"));
        QVERIFY(count);
        // The label must agree with the model: three saved recordings less the deleted table.
        QCOMPARE(count->property("text").toString(), QStringLiteral("2"));
        saveShot(window, QStringLiteral("intake-library-relaunched.png"));
    }
};

// Supplies the main function for this test class. The moc file is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
NEVOSCAN_QTEST_MAIN(IntakeTest)
#include "tst_intake.moc"
