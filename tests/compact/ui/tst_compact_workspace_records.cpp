// The compact Workspace record pages in the application, offscreen at 390 x 844 over a test-signal
// recording (tests/support) imported into fresh Documents: each page's empty text; Research Handoffs checked
// one at a time (one tampered file reads "Needs check"), shared through a copy that is gone once the share
// popup closes, saved to a chosen place as a copy of the stored folder, and a check stopped
// before it ran storing nothing; the windows page's menus, the viewer opened at a window's start
// and the editor's checks; presets deleted down to the refilled built-ins; new channel groups
// through the chooser, the editor and the name prompt into the stored presets; decisions taken
// off the list and still hidden for a second launch's settings; the project page; and names of
// 10,000 characters and right-to-left text stored as typed and drawn on one elided line.
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/RootViewModel.h"
#include "base/Files.h"
#include "compact/ui/CompactWindowModel.h"
#include "compact/ui/analysis/PhoneAnalysisTabModel.h"
#include "compact/ui/workspace/PhonePreprocessingRunsModel.h"
#include "compact/ui/workspace/PhoneWorkspaceRecordPages.h"
#include "compact/workspace/PhoneWorkspaceRecords.h"
#include "exportpanels/ui/ExportSaveAs.h"
#include "import/AnonymizationService.h"
#include "kit/ui/QtConversions.h"
#include "store/DurableExportStore.h"
#include "store/RecordingLibrary.h"
#include "support/QtTestMain.h"
#include "support/TestSignalRecording.h"

namespace fs = std::filesystem;
using nevo::Uuid;

namespace {

// Walks the visual tree depth first and returns the first item with this object name. A hidden
// item cuts off its whole branch, so a null result means either that there is no such item or that
// it is not visible now; the tests rely on this to check both that something appears and that it
// goes away.
QQuickItem* shown(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shown(child, name)) return found;
    return nullptr;
}

// Page properties and row maps carry ids as strings, and item names end in them, so ids go through
// this one form before they are compared or looked up.
QString text(const Uuid& id) {
    return QString::fromStdString(id.text());
}

// A small navigation stack for the pages. show() clears the stack before it pushes, so the shown
// page sits at depth 1 and the page of an earlier call must not be used afterwards. A kind that is
// not matched falls through to the project page. The compact model is added to the properties
// before the push, so the page has it from its creation.
constexpr auto kHost = R"(
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact
StackView {
    id: stack
    property CompactWindowModel compact: null
    anchors.fill: parent
    z: 1000
    function show(kind, props) {
        clear()
        props.compact = compact
        push(kind === "handoffs" ? handoffs : kind === "windows" ? windows : kind === "presets" ? presets
             : kind === "decisions" ? decisions : kind === "projects" ? projects : project, props)
        return currentItem
    }
    Component { id: handoffs; PhoneWorkspaceHandoffsPage {} }
    Component { id: windows; PhoneWorkspaceWindowsPage {} }
    Component { id: presets; PhoneWorkspacePresetsPage {} }
    Component { id: decisions; PhoneWorkspaceDecisionsPage {} }
    Component { id: projects; PhoneWorkspaceProjectsPage {} }
    Component { id: project; PhoneWorkspaceProjectPage {} }
}
)";

}  // namespace

// One application, one imported recording and one Documents folder serve all the test functions,
// which Qt Test runs in the order they are declared. The empty pages are therefore checked first,
// before records exist. Later functions replace the workspace lists they count, because earlier
// ones may leave records behind; a function added here has to fit into that order.
class CompactWorkspaceRecordsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    // Shared with the application, so that a test can write the settings out and read the same
    // file back through a second object.
    std::shared_ptr<AppSettings> settings_;
    // Owns the QML engine, and through it the window and the models that the tests borrow as raw
    // pointers.
    std::unique_ptr<EEG_NevoscanApp> app_;
    // Borrowed from the engine's root objects; it is not deleted here and is not valid once app_
    // is reset.
    QQuickWindow* window_ = nullptr;
    // Made by hand from kHost and given only a visual parent, so cleanupTestCase has to delete it.
    QQuickItem* host_ = nullptr;
    Uuid recordingId_;
    fs::path documents_;

    // Searches the whole window, starting one level above the content item when it has a parent.
    // The application's own pages are searched along with the page under test, so a name that is
    // visible twice gives whichever item the walk meets first.
    QQuickItem* item(const QString& name) const {
        QQuickItem* root = window_->contentItem()->parentItem() ? window_->contentItem()->parentItem()
                                                                : window_->contentItem();
        return shown(root, name);
    }
    // Runs the event loop for a fixed time so that queued work, layout and animations can move on.
    // It proves nothing by itself; where a result may take longer, the tests poll for it with a
    // QTRY macro.
    void settle(int ms = 150) const { QTest::qWait(ms); }
    // Sends a real mouse click to the centre of the named item, in scene coordinates, so an item
    // lying over that point would receive it instead. False means the item was not visible or was
    // disabled; true means only that the click was sent, so callers check its effect themselves.
    bool click(const QString& name) const {
        QQuickItem* target = item(name);
        if (!target || !target->isEnabled()) return false;
        QTest::mouseClick(window_, Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        // Gives the click's handlers and the changes they start some time before the caller looks.
        settle();
        return true;
    }
    nevo::app::AppModel& model() const { return app_->appModel()->model(); }
    // Runs the event loop until the library writes asked so far have landed and been published.
    void landWrites() const {
        while (model().libraryWritesPending()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Calls the QML show() by name; arguments and result cross as QVariant, which is the type QML
    // functions take. The wait lets the page lay out before items are sought. The result is null
    // when no page came back, so wrapping the call in QVERIFY is a check in its own right.
    QQuickItem* show(const QString& kind, const QVariantMap& props = {}) {
        QVariant page;
        QMetaObject::invokeMethod(host_, "show", Q_RETURN_ARG(QVariant, page), Q_ARG(QVariant, kind),
                                  Q_ARG(QVariant, props));
        settle(300);
        return page.value<QQuickItem*>();
    }
    template <class T>
    T* pageModel(QQuickItem* page) const {
        // Gives null for a null page and also when the model property holds another type, so one
        // QVERIFY on the result covers both cases.
        return page ? page->property("model").value<T*>() : nullptr;
    }
    // Edits the workspace through the model and returns whether the change was accepted; tests
    // wrap it in QVERIFY so that a refused fixture stops them at once.
    bool change(const nevo::app::AppModel::WorkspaceChange& c) { return model().updateWorkspace(c); }
    // A durable handoff of two files, made as the store keeps one.
    nevo::LocalExportRecord storedHandoff(const std::string& title, nevo::Timestamp at) {
        // The source folder is named after the title, so each handoff needs a title of its own; a
        // repeated title would write over the earlier source files.
        const fs::path made = temp_->path() / ("made-" + title);
        fs::create_directories(made);
        // The stream is a temporary that closes at the end of its statement, so the file is
        // complete on disk before the store reads the folder.
        std::ofstream(made / "selected-window-long.csv") << "t,Fp1\n0,1\n";
        std::ofstream(made / "README.md") << "# " << title << "\n";
        nevo::LocalExportRecord r;
        r.id = Uuid::random();
        r.recordingId = recordingId_;
        r.title = title;
        r.exportType = "Research Handoff";
        r.createdAt = at;
        // The store returns the record to keep. That one, not r, is saved to the model and given
        // back, so callers resolve the stored folder from what the store filled in.
        const auto durable = nevo::store::DurableExportStore(documents_).saveProduced(r, made);
        model().saveExportRecord(durable);
        return durable;
    }

private slots:
    // Builds everything the tests share. The recording is written to Documents before the
    // application is created, so load() finds it like one from an earlier session. A failed check
    // here makes Qt Test skip the test functions.
    void initTestCase() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("compact-workspace-records");
        documents_ = temp_->path() / "Documents";
        fs::create_directories(documents_);
        {
            // The block ends the import service and the library object before the application
            // opens the same folder.
            const fs::path source = temp_->path() / "test_signals.edf";
            nevo::testing::writeTestSignalRecording(source);
            const nevo::AnonymizationService service{documents_};
            const nevo::store::RecordingLibrary library{documents_};
            // Staging gives a draft whose recording can still be edited. The name is set before
            // the commit, and the library list is saved before the completion journal is removed.
            // Later tests search for this name and expect its shortened form in row text.
            nevo::PendingRecordingDraft draft = service.stageImport(source);
            draft.recording.displayName = "Evening Rest Session";
            service.commitDraft(draft, draft.recording);
            library.save({draft.recording});
            service.removeCompletionJournal();
            recordingId_ = draft.id;
        }
        // The settings file lies in the temporary folder, so a run starts from empty settings and
        // leaves none of its own behind in the user's.
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
        EEG_NevoscanApp::Options options;
        options.documents = documents_;
        options.settings = settings_;
        options.arguments = {QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")};
        app_ = std::make_unique<EEG_NevoscanApp>(options);
        QVERIFY(app_->load());
        // value(0) gives null when the engine made no root object, and the next check reports that
        // instead of reading past the end of the list.
        window_ = qobject_cast<QQuickWindow*>(app_->engine().rootObjects().value(0));
        QVERIFY(window_);
        window_->resize(390, 844);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        // Loading may go on after the window is exposed. The tests take recordings().front()
        // without a check, so they must not start before the list has an entry.
        QTRY_VERIFY(item(QStringLiteral("MainTabView")));
        QTRY_VERIFY(!model().recordings().empty());

        QQmlComponent component(&app_->engine());
        component.setData(kHost, QUrl());
        // The compact model is passed as an initial property so that it is set before the host's
        // bindings are first evaluated.
        QObject* made = component.createWithInitialProperties(
            {{"compact", QVariant::fromValue(app_->rootModel()->compactModel())}});
        QVERIFY2(made, qPrintable(component.errorString()));
        host_ = qobject_cast<QQuickItem*>(made);
        // This sets the visual parent, which anchors.fill needs for a size, but not QObject
        // ownership.
        host_->setParentItem(window_->contentItem());
    }
    // The order matters: the host's pages use the application's engine and models, so the host
    // goes first, and the application works on files in the temporary folder, so the folder goes
    // last. Deleting a null host after a failed start does no harm.
    void cleanupTestCase() {
        delete host_;
        app_.reset();
        temp_.reset();
    }

    // Before any record: every list page says it has nothing.
    void emptyPagesShowTheirEmptyText() {
        QVERIFY(show("handoffs"));
        QVERIFY(item("WorkspaceHandoffsEmpty"));
        // The saved and the excluded list are one page with a flag, and both use the same empty
        // item, so each state of the flag is tried.
        QVERIFY(show("windows", {{"excluded", false}}));
        QVERIFY(item("WorkspaceWindowsEmpty"));
        QVERIFY(show("windows", {{"excluded", true}}));
        QVERIFY(item("WorkspaceWindowsEmpty"));
        QVERIFY(show("decisions"));
        QVERIFY(item("WorkspaceDecisionsEmpty"));
        QVERIFY(show("projects"));
        QVERIFY(item("WorkspaceProjectsEmpty"));
        // A random id matches no project. The page then shows the unavailable page, which is
        // different from the empty text of a list.
        QVERIFY(show("project", {{"projectId", text(Uuid::random())}}));
        QVERIFY(item("PhoneUnavailablePage"));
    }

    // Follows two stored handoffs, one intact and one altered, through checking, sharing and
    // saving, and then a third whose check is stopped.
    void handoffsAreCheckedSharedAndSaved() {
        const auto now = nevo::Timestamp::now();
        // The intact one is 60 seconds old and the tampered one 120, so the intact one is the
        // newer and is what latest() must return.
        const auto intact = storedHandoff("Intact", now.addingSeconds(-60));
        const auto tampered = storedHandoff("Tampered", now.addingSeconds(-120));
        {
            const auto folder = nevo::store::DurableExportStore(documents_).resolveAssetURL(tampered);
            // The line is appended after the store has saved the folder, so the file no longer
            // matches its checksum. This has to happen before the page opens, because opening it
            // starts the checks.
            std::ofstream(folder / "README.md", std::ios::app) << "changed\n";
        }
        QQuickItem* page = show("handoffs");
        auto* handoffs = pageModel<PhoneHandoffsPageModel>(page);
        QVERIFY(handoffs);
        QCOMPARE(handoffs->latest().value("title").toString(), QStringLiteral("Intact"));
        // Reads the rows afresh on each call, so it can be polled. It gives an empty string both
        // for a row that is not decided yet and for one that is missing, and neither can pass for
        // a finished state.
        const auto stateOf = [&](const Uuid& id) {
            for (const auto& row : handoffs->rows())
                if (row.toMap().value("id").toString() == text(id))
                    return row.toMap().value("state").toString();
            return QString();
        };
        // Rows are checked one after another, so each wait is given ten seconds instead of the
        // macro's usual five.
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(intact.id), QStringLiteral("Verified"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(tampered.id), QStringLiteral("Needs check"), 10000);
        QVERIFY(item("WorkspaceHandoff-" + text(intact.id)));
        // The recording is called Evening Rest Session and the line begins with a shortened form
        // of that. The two files are the CSV and README.md written by storedHandoff.
        QVERIFY(
            handoffs->latest().value("line").toString().startsWith(QStringLiteral("Evening Rest | 2 files")));
        QCOMPARE(handoffs->latest().value("chips").toStringList(), (QStringList{"Signal CSV", "README.md"}));

        // Share: a verified copy in the compact share folder, gone once the popup closes.
        QSignalSpy ready(handoffs, &PhoneHandoffsPageModel::shareReady);
        // The failed check's reason is the application's alert; it is read and closed first.
        QVERIFY(model().activeError().value_or("").find("checksum") != std::string::npos);
        model().setActiveError(std::nullopt);
        settle(400);
        QVERIFY(click("WorkspaceHandoffShare"));
        // Waits for either the ready signal or the end of sharing, so a failed share ends the wait
        // early; the next check then prints the model's error as the reason.
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 1 || !handoffs->sharing(), 10000);
        QVERIFY2(ready.count() == 1, model().activeError().value_or("").c_str());
        // The signal's first argument is the URL of the copy. The path is taken while the file
        // exists, to test later that it has gone.
        const fs::path copy = ready.at(0).at(0).toUrl().toLocalFile().toStdString();
        QVERIFY(fs::exists(copy));
        QTRY_VERIFY_WITH_TIMEOUT(item("VerifiedShareClose"), 5000);
        QVERIFY(click("VerifiedShareClose"));
        QTRY_VERIFY(!fs::exists(copy));
        // A tampered handoff is not shared; a tap on its row says why.
        QVERIFY(click("WorkspaceHandoff-" + text(tampered.id)));
        // The expected result is that no signal comes, which cannot be polled for, so the test
        // waits a fixed time and then finds the count still at 1 from the intact handoff.
        settle(800);
        QCOMPARE(ready.count(), 1);
        QTRY_VERIFY(model().activeError().has_value());
        model().setActiveError(std::nullopt);

        // Save to Files copies the stored folder itself.
        const QUrl asset = handoffs->storedAsset(text(intact.id));
        // An empty URL would mean that the page found no stored folder for this id.
        QVERIFY(!asset.isEmpty());
        const fs::path target = temp_->path() / "Saved Intact";
        ExportSaveAs copier;
        QCOMPARE(copier.copy(asset, QUrl::fromLocalFile(QString::fromStdString(target.string())), false),
                 QStringLiteral("saved"));
        QVERIFY(fs::exists(target / "README.md"));
        // Equal sizes show that the README arrived whole; the contents are not compared byte by
        // byte.
        QCOMPARE(fs::file_size(target / "README.md"),
                 fs::file_size(fs::path(asset.toLocalFile().toStdString()) / "README.md"));

        // A check stopped before it ran stores nothing: the rows stay undecided, the record unmarked.
        const auto fresh = storedHandoff("Fresh", now);
        // A second page model is made without showing another page. stopChecks() follows before
        // control returns to the event loop, so work queued there has had no chance to begin.
        auto* again = app_->rootModel()->compactModel()->makeHandoffsPage(page, text(recordingId_), {});
        again->stopChecks();
        settle(800);
        for (const auto& row : again->rows()) QVERIFY(row.toMap().value("state").toString().isEmpty());
        for (const auto& r : model().exportRecords())
            if (r.id == fresh.id) QVERIFY(!r.availabilityReason);
        // A record whose folder is outside the store (an absolute path) is refused, never read.
        auto outside = fresh;
        outside.localPath = (documents_ / "ResearchExports").string();
        QVERIFY(!nevo::compact::phoneConfinedHandoffPath(outside, documents_));
    }

    // Takes two saved windows and one excluded window through the list, the search, the viewer,
    // renaming, the editor and deletion. The steps build on one another: the end time set in the
    // editor, for example, is what the save is checked against.
    void windowsMenusViewerAndEditor() {
        // 9,990 letters, a space and four Hebrew letters make 9,995 characters, which are 9,999
        // bytes in UTF-8. It tests length and mixed text direction together.
        const std::string longName = std::string(9'990, 'w') + " \u05d7\u05dc\u05d5\u05df";
        nevo::SavedResearchWindow a, b;
        a.id = Uuid::random();
        a.recordingId = recordingId_;
        a.label = "Eyes closed";
        a.start = 10;
        a.duration = 30;
        a.channelIndexes = {0, 1};
        // The second window copies the first and then takes its own id. Row items are named by id,
        // so a shared id would make the two rows impossible to tell apart.
        b = a;
        b.id = Uuid::random();
        b.label = longName;
        b.start = 4;
        nevo::ExcludedAnalysisWindow x;
        x.id = Uuid::random();
        x.recordingId = recordingId_;
        x.title = "Movement";
        x.startTime = 2;
        x.duration = 3;
        QVERIFY(change([&](nevo::ResearchWorkspaceState& d) {
            d.savedWindows = {a, b};
            d.excludedWindows = {x};
        }));
        QQuickItem* page = show("windows", {{"recordingId", text(recordingId_)}});
        auto* windows = pageModel<PhoneWindowsPageModel>(page);
        QVERIFY(windows);
        // Both saved windows belong to one recording and so form one section; the excluded window
        // is not counted among them.
        QCOMPARE(windows->sections().size(), 1);
        const auto rows = windows->sections().front().toMap().value("rows").toList();
        QCOMPARE(rows.size(), 2);
        // The window starting at 4 comes before the one starting at 10 although it was stored
        // second, so index 1 is the first window. Its start of 10 and duration of 30 give 00:10 to
        // 00:40, and its two channel indexes give 2 channels.
        QCOMPARE(rows[1].toMap().value("line").toString(),
                 QStringLiteral("00:10 to 00:40 | 30 s | 2 channels"));
        QVERIFY(windows->isStoredSavedWindow(text(a.id)));
        // The long right-to-left name stays on one elided line.
        QQuickItem* longRow = item("WorkspaceWindow-" + text(b.id));
        QVERIFY(longRow);
        // Nearly ten thousand characters wrapped at a width of 390 would be far taller than 80, so
        // this bound fails if the name ever wraps.
        QVERIFY(longRow->height() < 80);
        // The list changes in place as it is searched: the row that stays keeps its delegate and
        // its open swipe; a row searched away goes, and comes back when the search is cleared.
        const QPointer<QQuickItem> kept = item("WorkspaceWindow-" + text(a.id));
        // A QPointer turns null when its item is destroyed. The later checks on it therefore show
        // that the delegate lived on, not just that a row with the same name is back.
        QVERIFY(kept);
        page->setProperty("openRow", text(a.id));
        windows->setQuery(QStringLiteral("Eyes"));
        settle(100);
        QVERIFY(!item("WorkspaceWindow-" + text(b.id)));
        QVERIFY(kept);
        QCOMPARE(item("WorkspaceWindow-" + text(a.id)), kept.data());
        QCOMPARE(page->property("openRow").toString(), text(a.id));
        windows->setQuery(QString());
        settle(100);
        QCOMPARE(item("WorkspaceWindow-" + text(a.id)), kept.data());
        QVERIFY(item("WorkspaceWindow-" + text(b.id)));
        page->setProperty("openRow", QString());

        // A tap opens the viewer at the window's start.
        QVERIFY(click("WorkspaceWindow-" + text(a.id)));
        // 10 is the start of the tapped window, not the start of the recording.
        QCOMPARE(page->property("viewerStart").toDouble(), 10.0);
        QCOMPARE(page->property("viewerRecording").toString(), text(recordingId_));
        page->setProperty("viewerRecording", QString());
        settle(300);

        // The Saved/Excluded switch drops the filter and lists the excluded window, whose menu
        // only opens the viewer.
        windows->setRecordingFilter(text(recordingId_));
        // The filter was set just before, so the empty filter after this call shows that the
        // switch itself dropped it.
        windows->setExcluded(true);
        QVERIFY(windows->recordingFilter().isEmpty());
        QVERIFY(!windows->isStoredSavedWindow(text(x.id)));
        QCOMPARE(windows->deletionTitle(text(x.id)), QStringLiteral("Delete \u201cMovement\u201d?"));
        // Back to the saved list before the rename, which concerns a saved window.
        windows->setExcluded(false);

        // Rename keeps the text as the store cleans it.
        QVERIFY(windows->rename(text(a.id), QStringLiteral("Resting")));
        // The model keeps its stored order whatever order the page shows, so front() is still the
        // first window here, though the page lists it second.
        QCOMPARE(QString::fromStdString(model().savedWindows().front().label), QStringLiteral("Resting"));

        // The editor: its checks in order, typed times clamped, and the save.
        auto* editor = app_->rootModel()->compactModel()->makeWindowEditor(page, text(a.id));
        QVERIFY(editor && editor->found());
        // The recording's length is the upper bound for typed times, and it is read from the model
        // so that the test does not depend on the length of the test signal.
        const double duration = model().recordings().front().durationSeconds;
        // The window starts at 10, so an end of 10 leaves a length of zero. The editor accepts the
        // value but reports it as a problem and shows the length as None.
        editor->setTime(QStringLiteral("end"), QStringLiteral("10"));
        QCOMPARE(editor->problem(), QStringLiteral("The end must be after the start."));
        QCOMPARE(editor->lengthText(), QStringLiteral("None"));
        editor->setTime(QStringLiteral("end"), QStringLiteral("99:00"));
        // 99:00 means 5,940 seconds, which lies past the end of this recording, so the end becomes
        // the recording's length. That also clears the earlier time problem, and the channel check
        // can then be seen on its own.
        QCOMPARE(editor->end(), duration);
        QVERIFY(editor->problem().isEmpty());
        editor->chooseNone();
        QCOMPARE(editor->problem(), QStringLiteral("Choose at least one channel."));
        QVERIFY(!editor->canSave());
        editor->chooseAll();
        editor->setTime(QStringLiteral("start"), QStringLiteral("abc"));  // ignored
        // Text that cannot be read as a time leaves the previous start in place and does not turn
        // it into zero.
        QCOMPARE(editor->start(), 10.0);
        // A name followed by a full date brings a warning. The plain name set next clears it, so
        // the warning follows the current text.
        editor->setName(QStringLiteral("John Smith 1970-01-01"));
        QVERIFY(!editor->nameWarning().isEmpty());
        editor->setName(QStringLiteral("  Whole rest  "));
        QVERIFY(editor->nameWarning().isEmpty());
        QVERIFY(editor->save());
        // The edited window keeps its place at the front. This is a reference into the model's
        // list, so it is read before the list is changed again below.
        const auto& saved = model().savedWindows().front();
        QCOMPARE(QString::fromStdString(saved.label), QStringLiteral("Whole rest"));
        // The window is stored as a start and a length. With the start at 10 and the end at the
        // recording's length, the stored length is 10 less than the recording's, and the sum gives
        // the end back.
        QCOMPARE(saved.start + saved.duration, duration);

        // The editor sheet from the row's menu opens over the page.
        page->setProperty("editing", text(a.id));
        settle(400);
        // The sheet is looked up as a QObject below the host, because item() walks visual items
        // only. Its opened property turns true once the opening has finished, which is why it is
        // polled.
        QObject* sheet = host_->findChild<QObject*>(QStringLiteral("EditWindowSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(item("EditWindowName"));
        QCOMPARE(item("EditWindowName")->property("text").toString(), QStringLiteral("Whole rest"));
        QVERIFY(click("PhoneSheetCancel"));
        // Cancel has to empty the property as well as close the sheet; with the old id left in it,
        // setting the same id again would be no change and would not open the sheet.
        QTRY_VERIFY(page->property("editing").toString().isEmpty());

        // A confirmed delete removes the window.
        QVERIFY(windows->deleteWindow(text(b.id)));
        QCOMPARE(model().savedWindows().size(), std::size_t{1});
    }

    // The windows page's search hides and shows rows in place: a row left out and brought back
    // is the same item, and the first row shown draws no separator above it.
    void aSearchHidesAndShowsRowsInPlace() {
        // Both windows get the same recording, so they share one section, and their names have no
        // beginning in common, so a search can pick out either one.
        nevo::SavedResearchWindow a, b;
        a.id = Uuid::random();
        a.recordingId = recordingId_;
        a.label = "Alpha";
        a.start = 4;
        a.duration = 30;
        b = a;
        b.id = Uuid::random();
        b.label = "Beta";
        b.start = 10;
        // Assigning the whole list also drops the window left by the previous test.
        QVERIFY(change([&](nevo::ResearchWorkspaceState& d) { d.savedWindows = {a, b}; }));
        QQuickItem* page = show("windows");
        auto* windows = pageModel<PhoneWindowsPageModel>(page);
        QVERIFY(windows);
        const QPointer<QQuickItem> rowA = item("WorkspaceWindow-" + text(a.id));
        const QPointer<QQuickItem> rowB = item("WorkspaceWindow-" + text(b.id));
        QVERIFY(rowA && rowB);
        // Climbs from the named button to the nearest ancestor that has an isFirst property, the
        // list entry, and returns its first child. This depends on the separator being declared
        // first in the entry. The callers use the result directly, so the row passed in must be
        // alive.
        const auto separatorAbove = [](QQuickItem* row) -> QQuickItem* {
            // The row's entry column: its separator, then the swipe row holding the button.
            QQuickItem* entry = row;
            while (entry && !entry->property("isFirst").isValid()) entry = entry->parentItem();
            return entry ? entry->childItems().value(0) : nullptr;
        };
        // Alpha starts at 4 and Beta at 10, so Alpha is the first row and only Beta has a line
        // above it.
        QVERIFY(!separatorAbove(rowA)->isVisible());
        QVERIFY(separatorAbove(rowB)->isVisible());
        // The lower-case text matches Beta but not Alpha, so the search ignores case.
        windows->setQuery(QStringLiteral("bet"));
        settle();
        QVERIFY(!item("WorkspaceWindow-" + text(a.id)));
        QCOMPARE(item("WorkspaceWindow-" + text(b.id)), rowB.data());
        QVERIFY(!separatorAbove(rowB)->isVisible());  // now the first shown
        // The section counts the rows left by the search, 1, not the 2 windows stored.
        QCOMPARE(windows->sections().front().toMap().value("count").toInt(), 1);
        // This matches neither name. The empty text has to appear although both windows are still
        // stored.
        windows->setQuery(QStringLiteral("zzz"));
        settle();
        QVERIFY(item("WorkspaceWindowsEmpty"));
        QVERIFY(!item("WorkspaceWindow-" + text(b.id)));
        windows->setQuery(QString());
        settle();
        QCOMPARE(item("WorkspaceWindow-" + text(a.id)), rowA.data());
        // Compares item addresses, so a delegate that was rebuilt under the same name would fail
        // here.
        QCOMPARE(item("WorkspaceWindow-" + text(b.id)), rowB.data());
        QVERIFY(separatorAbove(rowB)->isVisible());
        QVERIFY(!item("WorkspaceWindowsEmpty"));
        QVERIFY(change([&](nevo::ResearchWorkspaceState& d) { d.savedWindows.clear(); }));
    }

    // Covers the three kinds of preset: two that refill with built-ins when their last one is
    // deleted, and channel groups, which start with none stored. The group part goes through the
    // whole path from choosing a recording to the stored preset.
    void presetsRefillAndNewChannelGroups() {
        QQuickItem* page = show("presets");
        auto* presets = pageModel<PhonePresetsPageModel>(page);
        QVERIFY(presets);
        // Deleting every analysis preset leaves the refilled default with a new id.
        std::vector<QString> before;
        // The ids are copied before anything is deleted. Deleting changes rows(), and the last
        // deletion puts built-ins back, so a loop over the live rows until none were left would
        // not end.
        for (const auto& row : presets->rows()) before.push_back(row.toMap().value("id").toString());
        for (const auto& id : before) QVERIFY(presets->deletePreset(id));
        QCOMPARE(presets->rows().size(), 1);
        QCOMPARE(presets->rows().front().toMap().value("title").toString(),
                 QStringLiteral("Default Welch 50%"));
        QCOMPARE(presets->rows().front().toMap().value("line").toString(),
                 QStringLiteral("Welch PSD | 50% overlap | 5 minutes"));
        QVERIFY(std::find(before.begin(), before.end(),
                          presets->rows().front().toMap().value("id").toString()) == before.end());
        // The same for preprocessing presets: the four built-ins come back.
        presets->setKind(1);
        before.clear();
        for (const auto& row : presets->rows()) before.push_back(row.toMap().value("id").toString());
        for (const auto& id : before) QVERIFY(presets->deletePreset(id));
        QCOMPARE(presets->rows().size(), 4);
        QCOMPARE(presets->rows().front().toMap().value("title").toString(),
                 QStringLiteral("Manual channel preparation"));
        QCOMPARE(presets->deletionTitle(presets->rows().front().toMap().value("id").toString()),
                 QStringLiteral("Delete \u201cManual channel preparation\u201d?"));

        // New channel groups: the chooser, the editor's Done, the name prompt, the stored preset.
        presets->setKind(2);
        // Lets the page change over to the channel groups before the button that belongs to them
        // is clicked.
        settle();
        QVERIFY(click("WorkspaceNewGroups"));
        // The Analysis tab's picker, nothing chosen: the recording found by a search.
        QTRY_VERIFY(item("AnalysisRecordingPicker"));
        // Found by type below the host, as the picker's model has no name to look for; the page
        // must be showing its chooser by now.
        auto* picker = host_->findChild<PhoneAnalysisPickerModel*>();
        QVERIFY(picker);
        picker->setSearchText(QStringLiteral("evening"));
        QTRY_VERIFY(item("AnalysisRecording-Evening Rest Session"));
        settle(500);  // the sheet has slid in
        QVERIFY(click("AnalysisRecording-Evening Rest Session"));
        QTRY_VERIFY(!page->property("choosesRecording").toBool());
        // The module pages' editor, over the recording's own channels and nothing to load.
        QTRY_VERIFY(presets->groupsEditor());
        PhoneChannelGroupsEditorModel* editor = presets->groupsEditor();
        // No channel groups have been stored yet, so the editor has no presets to offer.
        QVERIFY(!editor->hasPresets());
        QVERIFY(!editor->rows()->rows().empty());
        QTRY_VERIFY(item(editor->rows()->rows().front().identifier));
        // The editor opens with groups of its own, whose number depends on the recording's
        // channels. The count is therefore taken first, and later checks expect one more than it.
        const std::size_t groups = editor->rows()->rows().size();
        editor->addGroup();
        QCOMPARE(editor->rows()->rows().size(), groups + 1);
        // A new group opens on its chips.
        QVERIFY(editor->rows()->rows().back().isOpen);
        QVERIFY(!editor->chips()->rows().empty());
        editor->toggleChip(editor->chips()->rows().front().memberId);
        // The new group comes last in the list and started empty, so one toggled chip gives a
        // count of 1.
        QCOMPARE(editor->rows()->rows().back().count, 1);
        // Five Hebrew letters, a space and 10,000 letters make 10,006 characters, which must come
        // back unchanged from the stored preset.
        const QString rtlName = QString::fromUtf8("\u05e7\u05d1\u05d5\u05e6\u05d4 ") + QString(10'000, 'g');
        QVERIFY(click("PhoneSheetConfirm"));
        QTRY_VERIFY(item("PhoneNameField"));
        QCOMPARE(item("PhoneNameField")->property("text").toString(), QStringLiteral("Channel Groups"));
        QObject* prompt = host_->findChild<QObject*>(QStringLiteral("WorkspaceGroupsName"));
        QVERIFY(prompt);
        // The text is set as a property, since typing ten thousand keys would be slow; the save
        // button is still clicked like a user would.
        prompt->setProperty("text", rtlName);
        QVERIFY(click("PhoneNameSave"));
        QTRY_COMPARE(model().regionPresets().size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(model().regionPresets().front().name), rtlName);
        // The preset holds the groups the editor opened with and the one added by hand.
        QCOMPARE(model().regionPresets().front().regions.size(), groups + 1);
        QCOMPARE(presets->rows().size(), 1);
        // Saving ends the draft and the editor together; one left behind would still be there when
        // new groups are started below.
        QVERIFY(!presets->hasDraft());
        QVERIFY(!presets->groupsEditor());

        // The editor's own "Save as Preset…" saves at once, without a second prompt.
        QVERIFY(presets->startNewGroups(nevo::qt::quuid(recordingId_)));
        QTRY_VERIFY(presets->groupsEditor());
        // The request opens the editor's own prompt and confirmPrompt answers it, so the two calls
        // must come in this order.
        presets->groupsEditor()->requestSaveAsPreset();
        presets->groupsEditor()->confirmPrompt(QStringLiteral("Evening groups"));
        QTRY_COMPARE(model().regionPresets().size(), std::size_t{2});
        QVERIFY(!presets->hasDraft());
        QVERIFY(!presets->groupsEditor());
        // The new preset came in above the kept row, whose delegate stayed: only the first row
        // goes without a separator.
        settle(100);
        // Finds the row's item by the preset's id and climbs to the entry that has isFirst. A row
        // that is not found gives an invalid QVariant, which keeps a missing row apart from one
        // that is simply not first.
        const auto firstOf = [&](int row) {
            QQuickItem* at = item("WorkspacePreset-" + presets->rows()[row].toMap().value("id").toString());
            while (at && !at->property("isFirst").isValid()) at = at->parentItem();
            return at ? at->property("isFirst") : QVariant();
        };
        QCOMPARE(firstOf(0), QVariant(true));
        QCOMPARE(firstOf(1), QVariant(false));
        // Cancel keeps nothing.
        QVERIFY(presets->startNewGroups(nevo::qt::quuid(recordingId_)));
        presets->cancelGroupsEditing();
        QVERIFY(!presets->groupsEditor());
        // Still the two presets saved above, so the cancelled draft added none.
        QCOMPARE(model().regionPresets().size(), std::size_t{2});
    }

    // Deleting a decision hides it through the settings and leaves the preprocessing run as it
    // was. The test therefore looks at three places: the list, the run and the settings file.
    void decisionsStayHiddenForASecondLaunch() {
        nevo::PreprocessingRun run;
        run.id = Uuid::random();
        run.recordingId = recordingId_;
        run.recordingAnonymizedId = "QVR-1";
        run.name = "Cleaned";
        run.createdAt = nevo::Timestamp::now();
        // A confirmed mark on channel 2 is the run's only decision, so the page has one section
        // and becomes empty once the mark is hidden.
        nevo::BadChannelMark m;
        m.channelIndex = 2;
        m.channelLabel = "C3";
        m.confirmedByUser = true;
        m.markedAt = run.createdAt;
        run.badChannels = {m};
        QVERIFY(change([&](nevo::ResearchWorkspaceState& d) { d.preprocessingRuns = {run}; }));
        QQuickItem* page = show("decisions");
        auto* decisions = pageModel<PhoneDecisionsPageModel>(page);
        QVERIFY(decisions);
        QCOMPARE(decisions->sections().size(), 1);
        // A decision has no id of its own. It is named by its run's id, a hyphen and the channel
        // index, so channel 2 gives the run's id followed by -2.
        const QString id = text(run.id) + "-2";
        QVERIFY(item("WorkspaceDecision-" + id));
        // Setting this property is what opens the confirmation, which is then answered with a real
        // click.
        page->setProperty("deleting", id);
        settle(400);
        QTRY_VERIFY(item("PhoneConfirmDelete"));
        QVERIFY(click("PhoneConfirmDelete"));
        QTRY_VERIFY(item("WorkspaceDecisionsEmpty"));
        // The mark is still in the run, which shows that the deletion did not touch the research
        // record.
        QCOMPARE(model().preprocessingRuns().front().badChannels.size(), std::size_t{1});
        // Changes may still be held in memory, so they are written out before a second object
        // reads the same file in place of a new launch.
        settings_->sync();
        const AppSettings relaunched(settings_->fileName());
        // Compares the whole set, so an extra hidden id would fail as well as a missing one.
        QCOMPARE(nevo::compact::phoneHiddenDecisionIds(relaunched),
                 (std::set<std::string>{id.toStdString()}));
    }

    void projectPageListsAndDeletes() {
        nevo::ResearchProject p;
        p.name = std::string(10'000, 'p');
        p.note = "Sleep study";
        p.recordingIds = {recordingId_};
        // These ids name no stored run. The project list counts the ids it holds and says 2
        // analyses, while the project page looks the runs up and finds 0.
        p.analysisRunIds = {Uuid::random(), Uuid::random()};
        QVERIFY(change([&](nevo::ResearchWorkspaceState& d) { d.projects = {p}; }));
        QQuickItem* list = show("projects");
        auto* projects = pageModel<PhoneProjectsPageModel>(list);
        QVERIFY(projects);
        QCOMPARE(projects->rows().front().toMap().value("line").toString(),
                 QStringLiteral("1 recording | 2 analyses"));
        // The model passes on the full name; shortening is left to the drawing of the row.
        QCOMPARE(projects->rows().front().toMap().value("title").toString().size(), 10'000);
        QVERIFY(click("WorkspaceProject-" + text(p.id)));
        QTRY_VERIFY(item("PhoneWorkspaceProjectPage"));
        // The tap pushed this page on top of the list, so it is taken from the stack's current
        // item and the depth is now 2.
        QQuickItem* page = qobject_cast<QQuickItem*>(host_->property("currentItem").value<QObject*>());
        auto* project = pageModel<PhoneProjectsPageModel>(page);
        QVERIFY(project && project->found());
        QCOMPARE(project->recordings().size(), 1);
        QVERIFY(project->recordings().front().toMap().value("line").toString().endsWith(
            QStringLiteral("channels")));
        QCOMPARE(project->runCount(), 0);  // ids of runs that do not exist are skipped
        page->setProperty("deleting", text(p.id));
        settle(400);
        QTRY_VERIFY(item("PhoneConfirmDelete"));
        QVERIFY(click("PhoneConfirmDelete"));
        QTRY_VERIFY(model().researchProjects().empty());
        // After the deletion the project's page leaves the stack by itself and the list is on top
        // again.
        QTRY_COMPARE(host_->property("depth").toInt(), 1);
    }

    // Pictures of each page over fixture records, light and dark, into NEVOSCAN_RECORD_SHOTS (a
    // folder) when it is set; nothing otherwise.
    void pictures() {
        const QString folder = qEnvironmentVariable("NEVOSCAN_RECORD_SHOTS");
        // Skipping, unlike returning early, shows in the test report that no pictures were made.
        if (folder.isEmpty()) QSKIP("NEVOSCAN_RECORD_SHOTS is not set");
        const auto now = nevo::Timestamp::now();
        storedHandoff("Night spindles", now.addingSeconds(-3600));
        nevo::SavedResearchWindow w;
        w.id = Uuid::random();
        w.recordingId = recordingId_;
        w.label = "Eyes closed baseline";
        w.start = 10;
        w.duration = 30;
        w.channelIndexes = {0, 1, 2};
        auto w2 = w;
        w2.id = Uuid::random();
        // A name in both text directions, long enough to be cut off in the picture.
        w2.label = "\u05d7\u05dc\u05d5\u05df " + std::string(200, 'w');
        w2.start = 60;
        nevo::PreprocessingRun run;
        run.id = Uuid::random();
        run.recordingId = recordingId_;
        run.recordingAnonymizedId = "QVR-1";
        run.createdAt = now;
        nevo::BadChannelMark m;
        m.channelIndex = 1;
        m.channelLabel = "Fp2";
        m.confirmedByUser = true;
        m.markedAt = now;
        run.badChannels = {m};
        nevo::SuggestedBadChannel sb;
        sb.channelIndex = 3;
        sb.channelLabel = "C3";
        sb.sensitivity = nevo::BadChannelSensitivity::standard;
        run.suggestedBadChannels = {sb};
        nevo::ResearchProject p;
        p.name = "Sleep study";
        p.note = "Overnight recordings of the pilot group";
        p.recordingIds = {recordingId_};
        // Takes in each handoff the model holds, including those stored by the earlier tests, so
        // the project has exports to show.
        for (const auto& r : model().exportRecords()) p.exportRecordIds.push_back(r.id);
        QVERIFY(change([&](nevo::ResearchWorkspaceState& d) {
            d.savedWindows = {w, w2};
            // The run is added, not assigned. The run left by the decisions test has its only mark
            // hidden, so the decisions page needs this new one to have something to draw.
            d.preprocessingRuns.push_back(run);
            d.projects = {p};
        }));
        struct Shot {
            // The name goes into the file name, while kind selects the page in the host's show().
            const char* name;
            QString kind;
            QVariantMap props;
        };
        const std::vector<Shot> shots = {
            {"handoffs", "handoffs", {}}, {"windows", "windows", {}},
            {"presets", "presets", {}},   {"decisions", "decisions", {}},
            {"projects", "projects", {}}, {"project", "project", {{"projectId", text(p.id)}}},
        };
        for (const bool dark : {false, true}) {
            // The appearance is set before the pages are shown, so each page is created under the
            // theme it is pictured in.
            app_->appModel()->setAppearance(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            for (const auto& shot : shots) {
                show(shot.kind, shot.props);
                // Longer than the other waits, so that transitions and loading have finished
                // before the window is grabbed.
                settle(1200);
                const QString file = folder + "/" + shot.name + (dark ? "-dark" : "-light") + ".png";
                // Gives names such as windows-dark.png. save() returns false when it cannot write,
                // for example because the folder does not exist, and that fails the test.
                QVERIFY(window_->grabWindow().save(file));
            }
            // The windows page searched, then a row's context menu open.
            QQuickItem* page = show("windows");
            page->setProperty("searching", true);
            pageModel<PhoneWindowsPageModel>(page)->setQuery(QStringLiteral("eyes"));
            settle(1200);
            QVERIFY(window_->grabWindow().save(folder + "/windows-search" + (dark ? "-dark" : "-light") +
                                               ".png"));
            // The named item is the button inside the row. The climb stops at the ancestor that
            // has a rowID, which is the one that offers openMenu and contextMenu.
            QQuickItem* row = item("WorkspaceWindow-" + text(w.id));
            while (row && !row->property("rowID").isValid()) row = row->parentItem();
            QVERIFY(row);
            QMetaObject::invokeMethod(row, "openMenu", Q_ARG(QVariant, 120.0), Q_ARG(QVariant, 30.0));
            settle(1200);
            QVERIFY(
                window_->grabWindow().save(folder + "/windows-menu" + (dark ? "-dark" : "-light") + ".png"));
            // The menu is closed before the next round, as it would otherwise still be open when
            // the dark pictures are taken.
            QMetaObject::invokeMethod(row->property("contextMenu").value<QObject*>(), "close");
            settle(400);
        }
        // Puts the appearance back so that the next test does not run under the last theme
        // pictured.
        app_->appModel()->setAppearance(QStringLiteral("system"));
    }

    // A recording stored without a name is named by its anonymised id on each record page that
    // names it, as the Analysis tab does.
    void aRecordingWithoutANameIsNamedByItsAnonymisedId() {
        // A copy is edited and handed back through updateRecording. The old name is kept so that
        // it can be restored at the end.
        nevo::Recording recording = model().recordings().front();
        const std::string name = recording.displayName;
        const QString anonymised = QString::fromStdString(recording.anonymizedRecordingId);
        QVERIFY(!anonymised.isEmpty());
        recording.displayName.clear();
        QVERIFY(model().updateRecording(recording));
        // The library write finishes later on the event loop, so the page models are made only
        // after it has landed and been published.
        landWrites();
        const auto now = nevo::Timestamp::now();
        nevo::SavedResearchWindow window;
        window.id = Uuid::random();
        window.recordingId = recordingId_;
        window.label = "Unnamed";
        window.start = 5;
        window.duration = 10;
        window.channelIndexes = {0};
        window.createdAt = window.updatedAt = now;
        nevo::PreprocessingRun prep;
        prep.id = Uuid::random();
        prep.recordingId = recordingId_;
        prep.recordingAnonymizedId = recording.anonymizedRecordingId;
        prep.name = "Cleaned";
        prep.createdAt = prep.updatedAt = now;
        nevo::AnalysisRunRecord run;
        run.id = Uuid::random();
        run.recordingId = recordingId_;
        // The label stored in the run differs from the anonymised id on purpose: if the project
        // page used this label, the comparison below would fail.
        run.recordingDisplayLabel = "Stored label";
        run.title = "Spectrum";
        run.savedAt = now;
        nevo::ResearchProject project;
        project.id = Uuid::random();
        project.name = "Study";
        project.recordingIds = {recordingId_};
        // Unlike in the project test above, this id belongs to a stored run, so the project page
        // has a run line to check.
        project.analysisRunIds = {run.id};
        QVERIFY(change([&](nevo::ResearchWorkspaceState& d) {
            d.savedWindows = {window};
            d.preprocessingRuns = {prep};
            d.analysisRuns = {run};
            d.projects = {project};
        }));
        auto* compact = app_->rootModel()->compactModel();
        // Takes the place of the page that the models are otherwise given, since this test reads
        // them without showing one.
        QObject owner;
        auto* windows = compact->makeWindowsPage(&owner, QString(), false);
        auto* editor = compact->makeWindowEditor(&owner, text(window.id));
        auto* runs = compact->makePreprocessingRuns(&owner, nevo::qt::quuid(recordingId_), {});
        auto* projectPage = compact->makeProjectsPage(&owner, text(project.id));
        auto* handoffs = compact->makeHandoffsPage(&owner, text(recordingId_), QString());
        QVERIFY(windows && editor && runs && projectPage && handoffs);
        // value(0) on an empty list and a missing key both end in an empty string, so an absent
        // row shows up as a failed comparison and not as a crash.
        const auto first = [](const QVariantList& list, const char* key) {
            return list.value(0).toMap().value(QString::fromLatin1(key)).toString();
        };
        // Pairs each text with a short label, which the failure message prints to show which place
        // used another name. A run's line has several parts joined by bars, and section() keeps
        // the part before the first bar, where the recording is named.
        const std::pair<const char*, QString> places[] = {
            {"windows section", first(windows->sections(), "title")},
            {"window editor", editor->recordingName()},
            {"preprocessing subtitle", runs->subtitle()},
            {"handoffs subtitle", handoffs->subtitle()},
            {"project recording", first(projectPage->recordings(), "title")},
            {"project run", first(projectPage->runs(), "line").section(QStringLiteral(" | "), 0, 0)},
        };
        for (const auto& [place, shown] : places)
            QVERIFY2(shown == anonymised, qPrintable(QString::fromLatin1(place) + ": " + shown));
        // The name goes back and the four lists are emptied, so the shared recording and workspace
        // are not left in this test's state.
        recording.displayName = name;
        QVERIFY(model().updateRecording(recording));
        landWrites();
        QVERIFY(change([&](nevo::ResearchWorkspaceState& d) {
            d.savedWindows.clear();
            d.preprocessingRuns.clear();
            d.analysisRuns.clear();
            d.projects.clear();
        }));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included below it, where the class is already known.
NEVOSCAN_QTEST_MAIN(CompactWorkspaceRecordsTest)
#include "tst_compact_workspace_records.moc"
