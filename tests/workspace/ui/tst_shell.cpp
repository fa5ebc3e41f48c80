// The workspace shell driven through its objectNames, offscreen: opening recordings up to the
// limit and past it, reordering tabs by dragging, the sidebar across 1100 pt, a dropped EDF
// handed to the application model's import, and screenshots of the finished window.

// The application model first: a header behind it names a member "signals", which Qt's keyword
// macro would otherwise rewrite.
#include "kit/ui/KitSavePlaces.h"
#include "app/AppModel.h"
#include "kit/ui/QmlModuleFiles.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/research/AnalysisRunRecord.h"
#include "app/ui/WindowContexts.h"

#include <QDir>
#include <QFile>
#include <QJSValue>
#include <QKeySequence>
#include <QPointer>
#include <tuple>
#include <QMimeData>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <memory>

#include "app/ui/AppModelObject.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "base/Settings.h"
#include "analysispages/AnalysisLaunch.h"
#include "signal/EDFParser.h"
#include "store/RecordingLibrary.h"
#include "support/EdfTestFile.h"
#include "support/GrabThief.h"
#include "support/QtTestMain.h"
#include "workspace/WorkspaceModel.h"
#include "kit/ui/KitPaletteObject.h"
#include "kit/ui/KitMetrics.h"
#include "kit/ui/KitPanelBus.h"
#include "workspace/ui/WorkspaceTabDrag.h"
#include "workspace/ui/WorkspaceWindowModel.h"

namespace ws = nevo::workspace;

namespace {

// The values follow from the index, apart from the random id. No EDF is written for the path, so a
// test that needs samples uses startWithFile() instead.
nevo::Recording storedRecording(int i) {
    nevo::Recording r;
    r.id = nevo::Uuid::random();
    static const char* names[] = {"Resting state, eyes closed",
                                  "Night sleep",
                                  "Motor task",
                                  "Auditory oddball",
                                  "Photic stimulation",
                                  "Hyperventilation",
                                  "Visual search",
                                  "Baseline",
                                  "Sleep onset",
                                  "Memory task",
                                  "Reading",
                                  "Mismatch",
                                  "Follow-up",
                                  "Long-term"};
    // The names must differ, since the tests find menu entries and tabs by them. Index 13 gives
    // "Long-term"; index 14 wraps to the first name and gets its number, "Resting state, eyes
    // closed 14".
    r.displayName = std::string(names[i % 14]) + (i >= 14 ? " " + std::to_string(i) : "");
    r.anonymizedRecordingId = "REC-" + std::to_string(1000 + i);
    r.sandboxRelativePath = "Recordings/rec" + std::to_string(i) + ".edf";
    r.durationSeconds = 600 + 37 * i;
    r.channelCount = 19 + i % 4;
    // Each recording counts as imported one hour after the one before it, so no two share an
    // import time.
    r.importedAt = nevo::Timestamp::fromUnixSeconds(1'760'000'000 + i * 3600);
    return r;
}

// Items made by repeaters are not QObject children of their row, so the search walks the items.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    // A null root gives null, so the result of one search can be handed straight to the next. The
    // walk goes depth first, returns the first match and does not skip hidden items, so visibility
    // is a separate check for the caller.
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (auto* child : root->childItems()) {
        if (auto* found = findItem(child, name)) return found;
    }
    return nullptr;
}

// Scene coordinates are what the simulated mouse takes as window positions. The point is where the
// item is at this moment, so an item still sliding in has to come to rest before its centre is
// used.
QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

}  // namespace

// Drives the real shell from the outside: most tests call start(), which stores a library in a
// temporary folder and has launch() build the application model, the window model and the view
// over it. They then click and type at items found by objectName and compare what the models and
// the QML properties say. The page host tests use startHost() instead, which makes a view with
// neither model. cleanup() takes everything but the engine down again after each test.
class ShellTest : public QObject {
    Q_OBJECT

private:
    // These depend on one another from the bottom up: the view holds a plain pointer to the window
    // model, the window model reads the application model, and that one works in the folder, which
    // is deleted with its QTemporaryDir. finish() releases them in that order.
    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<WorkspaceWindowModel> workspace_;
    std::unique_ptr<QQuickView> view_;
    // One engine for every window: the kit's and the shell's singletons belong to one engine.
    std::unique_ptr<QQmlEngine> engine_;

    // The window's own state: tabs, sidebar and notices. The recordings and their records are
    // reached through app_->model() instead.
    ws::WorkspaceModel& model() { return workspace_->core(); }

    // With no recordings nothing is saved, and launch() then expects the application model to come
    // up with an empty library from the bare folder.
    void start(int recordings, QSize size = {1280, 800}, bool dark = false) {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        if (recordings > 0) {
            std::vector<nevo::Recording> stored;
            for (int i = 0; i < recordings; ++i) stored.push_back(storedRecording(i));
            // Saved before launch(), because the application model is built over this folder there
            // and its count is compared with the number stored here.
            nevo::store::RecordingLibrary(root).save(stored);
        }
        launch(recordings, size, dark);
    }

    // A library of one recording with its file (four 256 Hz sines over a minute).
    void startWithFile() {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const std::filesystem::path root = docs_->path().toStdString();
        std::filesystem::create_directories(root / "Recordings");
        nevo::testing::EdfTestFile file;
        file.records = 60;
        int c = 0;
        for (const char* label : {"EEG Fz", "EEG Cz", "EEG Pz", "EEG Oz"}) {
            nevo::testing::EdfTestSignal signal;
            signal.label = label;
            signal.samplesPerRecord = 256;
            // The channel number is captured by value, so each channel keeps its own phase. The
            // samples are not produced until write() runs after the loop, when a reference would
            // read 4 for all of them. At 0.25 radians a sample and 256 samples a second the sine
            // is about 10.2 Hz, with values from -300 to 300.
            signal.digital = [c](std::int64_t i) {
                return static_cast<std::int64_t>(300 * std::sin(static_cast<double>(i) * 0.25 + c));
            };
            file.channels.push_back(signal);
            ++c;
        }
        nevo::Recording r = storedRecording(0);
        // The file is named after the recording's id here, in place of the numbered path from
        // storedRecording(), and is written to the same relative path that the library entry
        // carries.
        r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
        file.write(root / r.sandboxRelativePath);
        // The channels are read back from the written file, so the stored recording describes them
        // just as the parser does, including the indexes that are selected below.
        const auto header = nevo::EDFParser::parseHeader(root / r.sandboxRelativePath);
        r.channels = header.channels;
        r.channelCount = static_cast<std::int64_t>(header.channels.size());
        r.durationSeconds = 60;
        for (const auto& c : header.channels) r.selectedChannelIndexes.push_back(c.index);
        nevo::store::RecordingLibrary(root).save({r});
        launch(1, {1400, 900}, false);
    }

    // Builds the window over whatever the caller has put in the folder. The count passed in is
    // compared before any window exists, so a library that did not load shows up here and not as a
    // missing item later.
    void launch(int recordings, QSize size, bool dark) {
        const std::filesystem::path root = docs_->path().toStdString();
        // Settings live in memory, so every launch starts from defaults and a test leaves none
        // behind for the next.
        app_ = std::make_unique<AppModelObject>(root, std::make_shared<nevo::InMemorySettings>(),
                                                std::make_shared<GuiThreadExecutor>());
        QCOMPARE(app_->recordingCount(), recordings);
        // The window reads the application model's library, as the application's windows do.
        workspace_ = std::make_unique<WorkspaceWindowModel>(
            windowContextOver(app_->model(), std::make_shared<GuiThreadExecutor>()));
        // The palette outlives the view, so light is set as explicitly as dark; otherwise a test
        // after a dark one would still be dark.
        KitPaletteObject::instance()->setAppearanceText(dark ? QStringLiteral("dark")
                                                             : QStringLiteral("light"));

        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        view_->setResizeMode(QQuickView::SizeRootObjectToView);
        // Initial properties are applied while the root object is being created, so they have to
        // be in place before setSource(), which creates it. The pointer is not owned by the view,
        // so the window model must outlive it.
        view_->setInitialProperties(
            {{QStringLiteral("workspace"), QVariant::fromValue<QObject*>(workspace_.get())}});
        view_->setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Workspace"),
                                                QStringLiteral("shell/WorkspaceShell.qml")));
        QVERIFY2(view_->status() == QQuickView::Ready,
                 qPrintable(view_->errors().isEmpty() ? QString() : view_->errors().first().toString()));
        view_->resize(size);
        view_->show();
        // Simulated clicks and screenshots need a window that is really on screen, so no test goes
        // on before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    }

    // A page host over a small content, in a window of its own; `page` is a component whose
    // items count how often one was built.
    void startHost(bool showsSectionPages) {
        // No application or window model is made here, so workspace_ and app_ stay null and tests
        // on this host must keep away from model() and the helpers built on it. The QML is written
        // to a file in the temporary folder with the flag spliced in as plain text.
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        const QString file = docs_->filePath(QStringLiteral("Host.qml"));
        QFile qml(file);
        QVERIFY(qml.open(QIODevice::WriteOnly));
        qml.write(QByteArrayLiteral(R"(
import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace
Item {
    id: root
    property alias host: host
    property int built: 0
    property int panelsSeen: 0
    WorkspacePageHost {
        id: host
        objectName: "Host"
        anchors.fill: parent
        backTitle: "Library"
        showsSectionPages: )") +
                  (showsSectionPages ? "true" : "false") + QByteArrayLiteral(R"(
        Rectangle { objectName: "HostContent"; anchors.fill: parent }
    }
    Component {
        id: page
        Rectangle {
            objectName: "OpenedPage"
            property var closeAction: null
            property int serial: 0
            Component.onCompleted: serial = ++root.built
            readonly property bool inPanel: KitEnvironment.usesWorkspacePanels
        }
    }
    function open(placement, size) { host.open({placement: placement, size: size, page: page}) }
}
)"));
        // Closing writes out what is still buffered; the engine reads the file by its path right
        // after.
        qml.close();
        view_ = std::make_unique<QQuickView>(engine_.get(), nullptr);
        view_->setResizeMode(QQuickView::SizeRootObjectToView);
        view_->setSource(QUrl::fromLocalFile(file));
        QVERIFY2(view_->status() == QQuickView::Ready,
                 qPrintable(view_->errors().isEmpty() ? QString() : view_->errors().first().toString()));
        view_->resize(1280, 800);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    }

    // Calls the open() function of the host's QML by name. Parameters of a QML function without
    // types are QVariants, so the texts are wrapped as such, or the call would find no match. It
    // runs on the same thread and is done when this returns, so tests can look at the result at
    // once.
    void openPage(const char* placement, const char* size = "large") {
        QMetaObject::invokeMethod(root(), "open", Q_ARG(QVariant, QString::fromLatin1(placement)),
                                  Q_ARG(QVariant, QString::fromLatin1(size)));
    }

    // The sheet is searched for as a plain QObject in the object tree, since findItem() sees
    // visual items and nothing else.
    QObject* panelSheet() { return root()->findChild<QObject*>(QStringLiteral("WorkspacePanelSheet")); }

    // The view goes first because its bindings read the window model, and the folder goes last
    // because the models work in it. Resetting an empty pointer does nothing, so this may run
    // after a test that made only some of them, and again in cleanupTestCase().
    void finish() {
        view_.reset();
        workspace_.reset();
        app_.reset();
        docs_.reset();
    }

    QQuickItem* root() { return view_->rootObject(); }
    // The search starts at the window's content item and not at the shell's root, because popups
    // such as the shortcuts sheet are shown in an overlay beside the root.
    QQuickItem* item(const QString& name) { return findItem(view_->contentItem(), name); }

    // Lets running transitions (200 ms here) finish: their end positions are where a user clicks.
    static void settleAnimations() {
        // The loop runs for the full 400 ms, twice the length of a transition, and does not stop
        // early. A QTRY check is no substitute: its condition can hold while the item is still on
        // its way.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // A null target fails the test here, so callers can pass the result of item() directly. The
    // centre must be uncovered and inside the window, since the event goes to the window and
    // whatever lies on top there receives it.
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton) {
        QVERIFY(target);
        QTest::mouseClick(view_.get(), button, {}, centreOf(target));
    }

    // Opens the recording named `name` from the new-tab menu, as a user would.
    void openFromNewTabMenu(const QString& name) {
        click(item(QStringLiteral("WorkspaceNewTabButton")));
        QQuickItem* entry = nullptr;
        // The assignment is part of the condition, so each retry searches again and the entry is
        // set as soon as the menu shows it.
        QTRY_VERIFY((entry = menuEntry(name)) != nullptr);
        click(entry);
        // The menu is searched anew instead of asking the old entry, which may be gone by now.
        // Waiting also matters to tests that open several recordings in a row: a menu still open
        // would take the next click meant for the button.
        QTRY_VERIFY(menuEntry(name) == nullptr || !menuEntry(name)->isVisible());
    }

    // The text of the shown item named `name` (hidden copies, such as the library's column
    // behind the Home tab, are skipped); empty when none is shown.
    QString shownText(const QString& name) {
        for (auto* candidate : view_->contentItem()->findChildren<QQuickItem*>(name)) {
            if (candidate->isVisible()) return candidate->property("text").toString();
        }
        return {};
    }

    // The same name also appears in the library and on tabs, so the text alone is not enough: the
    // item must be visible and a menu item. The class is tested by name, which needs no private Qt
    // header.
    QQuickItem* menuEntry(const QString& text) {
        const auto items = view_->contentItem()->findChildren<QQuickItem*>();
        for (auto* candidate : items) {
            if (candidate->isVisible() && candidate->property("text").toString() == text &&
                candidate->inherits("QQuickMenuItem")) {
                return candidate;
            }
        }
        return nullptr;
    }

    // Gives the recordings' names in the order of the tab row. Home, page and other kinds of tab
    // are passed over, so the positions in this list are not positions in visibleTabs().
    QStringList visibleTabNames() {
        QStringList names;
        for (const auto& tab : model().visibleTabs()) {
            if (tab.kind != ws::WorkspaceTab::Case::recording) continue;
            for (const auto& r : app_->model().recordings()) {
                if (r.id == tab.id) names << QString::fromStdString(r.displayName);
            }
        }
        return names;
    }

    // The window is drawn and the picture tested for null on every run; a file is written just
    // when NEVOSCAN_SCREENSHOT_DIR is set, and the folder is made if needed.
    void grab(const QString& file) {
        const QImage shot = view_->grabWindow();
        QVERIFY(!shot.isNull());
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        QVERIFY(shot.save(dir + QLatin1Char('/') + file));
    }

private slots:
    void initTestCase() { engine_ = std::make_unique<QQmlEngine>(); }

    void cleanupTestCase() {
        // The engine has to outlive the items made with it, so any view that is left goes before
        // the engine does.
        finish();
        engine_.reset();
    }

    void cleanup() { finish(); }

    void thirteenthRecordingShowsTheLimitNoteAndTheNoteCloses() {
        start(13);
        auto* note = item(QStringLiteral("WorkspaceTabLimitNote"));
        QVERIFY(note);
        QVERIFY(!note->isVisible());
        const auto recordings = app_->model().recordings();
        // The first twelve passes open a tab each; the thirteenth goes through the same menu and
        // click but meets the limit, so the count below stays at 12.
        for (int i = 0; i < 13; ++i) openFromNewTabMenu(QString::fromStdString(recordings[i].displayName));
        QCOMPARE(model().openRecordingIDs().size(), std::size_t(12));
        QTRY_VERIFY(note->isVisible());
        // The inspector's column, still being made as each recording took the place of the one
        // before, ends on the last one opened.
        QTRY_COMPARE(shownText(QStringLiteral("RecordingColumnTitle")),
                     QString::fromStdString(recordings[11].displayName));
        auto* message = item(QStringLiteral("WorkspaceTabLimitMessage"));
        QVERIFY(message);
        QCOMPARE(message->property("text").toString(),
                 QStringLiteral("You can have up to 12 recordings open. Close one to open another."));
        // The refused recording did not open, and the selected tab stayed the twelfth one.
        QVERIFY(model().tabLimitNotice().has_value());
        // The note slides and fades in; it is clicked where it comes to rest.
        QTRY_COMPARE(note->opacity(), 1.0);
        settleAnimations();
        click(item(QStringLiteral("WorkspaceTabLimitClose")));
        QTRY_VERIFY(!model().tabLimitNotice().has_value());
        QTRY_VERIFY(!note->isVisible());
    }

    // The inspector keeps one recording column across tab switches: switched back and forth, it
    // shows the recording in front each time, back at its top after the other was scrolled.
    void theInspectorsColumnFollowsTheTabInFront() {
        start(2, {1440, 900});
        const auto recordings = app_->model().recordings();
        const auto name = [&](int i) { return QString::fromStdString(recordings[i].displayName); };
        openFromNewTabMenu(name(0));
        const QString first = workspace_->selectedTabKey();
        openFromNewTabMenu(name(1));
        const QString second = workspace_->selectedTabKey();
        QVERIFY(first != second);
        QTRY_COMPARE(shownText(QStringLiteral("RecordingColumnTitle")), name(1));
        // Looks up the scrolling part of whichever recording column is visible, and gives null
        // while none is. It is called again after every switch instead of keeping a pointer,
        // because hidden columns have the same objectName.
        const auto shownColumnScroll = [&]() -> QObject* {
            for (auto* column :
                 view_->contentItem()->findChildren<QQuickItem*>(QStringLiteral("WorkspaceRecordingColumn")))
                if (column->isVisible())
                    for (auto* flickable : column->findChildren<QQuickItem*>())
                        if (flickable->inherits("QQuickFlickable")) return flickable;
            return nullptr;
        };
        QTRY_VERIFY(shownColumnScroll());
        // The second recording is in front when the loop begins. Each round scrolls the column
        // that is shown, switches to the key and expects that recording's title at offset 0, so
        // the first recording is reached twice, the second time after having been left.
        for (const auto& [key, index] : {std::pair{first, 0}, std::pair{second, 1}, std::pair{first, 0}}) {
            QObject* scroll = shownColumnScroll();
            QVERIFY(scroll);
            // The content has to be taller than its view before it is scrolled. The title can be
            // right while the rest of the column is still being laid out, and an offset of 120
            // would then mean nothing.
            QTRY_VERIFY(scroll->property("contentHeight").toDouble() > scroll->property("height").toDouble());
            scroll->setProperty("contentY", 120.0);
            workspace_->selectTab(key);
            QTRY_COMPARE(shownText(QStringLiteral("RecordingColumnTitle")), name(index));
            QCOMPARE(shownColumnScroll()->property("contentY").toDouble(), 0.0);
        }
    }

    void draggingATabPastItsNeighbourReordersTheRow() {
        start(3);
        const auto recordings = app_->model().recordings();
        QStringList opened;
        for (int i = 0; i < 3; ++i) {
            const auto name = QString::fromStdString(recordings[i].displayName);
            openFromNewTabMenu(name);
            opened << name;
        }
        QCOMPARE(visibleTabNames(), opened);
        auto* first = item(QStringLiteral("WorkspaceTab-") + opened[0]);
        auto* second = item(QStringLiteral("WorkspaceTab-") + opened[1]);
        auto* last = item(QStringLiteral("WorkspaceTab-") + opened[2]);
        QVERIFY(first && second && last);
        // Far enough for the dragged tab's trailing edge to pass the second tab's middle, not the
        // third's.
        const double firstEnd = first->mapToScene(QPointF(first->width(), 0)).x();
        // With three tabs of 100 points side by side, the first ends at 100 and the others have
        // their centres at 150 and 250. The target is 200, so the step is 10 and the trailing edge
        // stops at 200, past 150 and short of 250.
        const double target = (centreOf(second).x() + centreOf(last).x()) / 2.0;
        const QPoint from = centreOf(first);
        const int step = static_cast<int>((target - firstEnd) / 10);
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, from);
        // The pointer travels in ten small moves with a pause before each, as a hand would, so the
        // drag is recognised and followed and does not jump to its end.
        for (int i = 1; i <= 10; ++i) QTest::mouseMove(view_.get(), from + QPoint(step * i, 0), 10);
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, from + QPoint(step * 10, 0));
        QTRY_COMPARE(visibleTabNames(), (QStringList{opened[1], opened[0], opened[2]}));

        // A short press is a tap: it selects and moves nothing.
        auto* third = item(QStringLiteral("WorkspaceTab-") + opened[2]);
        QTest::mousePress(view_.get(), Qt::LeftButton, {}, centreOf(third));
        QTest::mouseMove(view_.get(), centreOf(third) + QPoint(3, 0), 10);
        QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, centreOf(third) + QPoint(3, 0));
        QCOMPARE(visibleTabNames(), (QStringList{opened[1], opened[0], opened[2]}));
        QTRY_COMPARE(model().selectedTab(), ws::WorkspaceTab::recording(recordings[2].id));
    }

    // The shortcuts sheet closes on Escape, and Ctrl+O still imports while it is open (the sheet
    // makes way for the importer). The window's menu bar owns Ctrl+/ (the application's test).
    void theShortcutsSheetClosesOnEscapeAndLetsCtrlOThrough() {
        start(1);
        auto* sheet = root()->findChild<QObject*>(QStringLiteral("WorkspaceShortcutsSheet"));
        QVERIFY(sheet);
        workspace_->setShowingShortcuts(true);
        // The wait is for opened and not merely visible: a popup reports opened once its entering
        // transition is over, and the key is sent after that.
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Closing the sheet by key has to be written back to the window model; otherwise the flag
        // would stay true and setting it to true again below would change nothing.
        QVERIFY(!workspace_->isShowingShortcuts());

        workspace_->setShowingShortcuts(true);
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The importer is known to be closed before the key is pressed, so the wait after it shows
        // that the shortcut opened it.
        QVERIFY(!workspace_->isImporterPresented());
        QTest::keyClick(view_.get(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(workspace_->isImporterPresented());
        QTRY_VERIFY(!workspace_->isShowingShortcuts());
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // The "+" menu opens once a click: Escape closes it without choosing; choosing a recording
    // opens its tab and the menu stays closed while the new tab comes up.
    void theNewTabMenuOpensOnceAndEscapeClosesIt() {
        start(3);
        const auto recordings = app_->model().recordings();
        const QString first = QString::fromStdString(recordings[0].displayName);
        QQuickItem* button = item(QStringLiteral("WorkspaceNewTabButton"));
        QVERIFY(button);
        click(button);
        QObject* menu = nullptr;
        QTRY_VERIFY((menu = root()->findChild<QObject*>(QStringLiteral("WorkspaceNewTabMenu"))) &&
                    menu->property("opened").toBool());
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        // At most the Home tab is there, so Escape did not choose the entry that was under the
        // highlight.
        QVERIFY(model().visibleTabs().size() <= 1);

        // The spy is made after the first opening and therefore counts just the second, which is
        // why one is expected. The signal is given by name because the menu is known here as a
        // plain QObject.
        QSignalSpy opens(menu, SIGNAL(aboutToShow()));
        click(button);
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(opens.count(), 1);
        QQuickItem* entry = nullptr;
        QTRY_VERIFY((entry = menuEntry(first)) != nullptr);
        click(entry);
        QTRY_COMPARE(visibleTabNames(), QStringList{first});
        QTRY_VERIFY(!menu->property("visible").toBool());
        // The new tab's first frames are drawn; the menu has not come back over them.
        for (int frame = 0; frame < 3; ++frame) view_->grabWindow();
        QCoreApplication::processEvents();
        QVERIFY(!menu->property("visible").toBool());
        QCOMPARE(opens.count(), 1);
    }

    // Escape never closes a page tab (its close answers no key): a time-domain page whose result is
    // not saved keeps it, and the Prepare Signal and Research Handoff tabs stay too.
    void escapeLeavesEveryPageTabOpen() {
        // A real file is needed, because the analysis below has to compute a result from its
        // samples.
        startWithFile();
        const nevo::Recording recording = app_->model().recordings().front();
        const QString id = QString::fromStdString(recording.id.text());
        workspace_->openPage(nevo::workspace::WorkspacePageRequest::module(
            nevo::ResearchAnalysisKind::timeDomain, nevo::analysispages::analysisTabDefault(recording)));
        // A QPointer turns null when its item is destroyed, so the later checks of the tab tell a
        // closed tab from one that is still there without touching freed memory.
        QPointer<QQuickItem> tab = item(QStringLiteral("WorkspacePageTab-TimeDomainMetrics"));
        QVERIFY(tab && tab->isVisible());
        QQuickItem* page = nullptr;
        QTRY_VERIFY((page = findItem(tab, QStringLiteral("AnalysisModuleWorkspacePage"))) != nullptr);
        QObject* analysis = page->property("model").value<QObject*>();
        QVERIFY(analysis);
        // The state wanted is a finished result that is not yet saved, the one in which closing
        // would lose work. The computation reads a minute of signal, hence the longer time limit.
        QTRY_VERIFY_WITH_TIMEOUT(
            analysis->property("hasResult").toBool() && analysis->property("canSave").toBool(), 30000);
        QQuickItem* close = findItem(tab, QStringLiteral("AnalysisModulePageClose"));
        QVERIFY(close && close->isVisible());
        // Keyboard shortcuts work in the active window. Without this wait Escape might reach
        // nothing, and the test would pass without having tried anything.
        view_->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view_.get()));
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(model().pageTabs().size(), std::size_t(1));
        QVERIFY(tab && tab->isVisible());
        // The very same page object must still be there; a page that was closed and built anew
        // would have lost its result.
        QCOMPARE(findItem(tab, QStringLiteral("AnalysisModuleWorkspacePage")), page);
        QVERIFY(analysis->property("hasResult").toBool() && analysis->property("canSave").toBool());

        // Each entry gives the start of the page key, the tab's objectName and that of its close
        // button. The recording's id completes the key, as in "handoff|" followed by the id.
        for (const auto& [key, name, closeName] :
             {std::tuple{QStringLiteral("preprocess|"), QStringLiteral("WorkspacePageTab-Preprocess"),
                         QStringLiteral("PreprocessSignalClose")},
              std::tuple{QStringLiteral("handoff|"), QStringLiteral("WorkspacePageTab-ResearchHandoff"),
                         QStringLiteral("ResearchHandoffPanelClose")}}) {
            QVERIFY(workspace_->openPageKey(key + id));
            QPointer<QQuickItem> other = item(name);
            QVERIFY2(other && other->isVisible(), qPrintable(name));
            QQuickItem* otherClose = nullptr;
            QTRY_VERIFY((otherClose = findItem(other, closeName)) != nullptr && otherClose->isVisible());
            // Counted after this page has been opened, since the pages from earlier rounds stay
            // open and the number grows by one each round.
            const std::size_t open = model().pageTabs().size();
            QTest::keyClick(view_.get(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            QVERIFY2(other && other->isVisible(), qPrintable(name));
            QCOMPARE(model().pageTabs().size(), open);
        }
    }

    // The import's file picker: none until the import asks for it, then on screen with the
    // import's filters; closing it ends the import's request, and the next request shows the same
    // picker again.
    void theImportsFilePickerIsMadeOnItsFirstRequest() {
        start(1);
        QVERIFY(!root()->findChild<QObject*>(QStringLiteral("WorkspaceImporter")));
        workspace_->setImporterPresented(true);
        QObject* picker = nullptr;
        QTRY_VERIFY((picker = root()->findChild<QObject*>(QStringLiteral("WorkspaceImporter"))) != nullptr);
        QTRY_VERIFY(picker->property("visible").toBool());
        // The filters show that this is the import's picker set up for its files, and not a bare
        // file dialog.
        QVERIFY(!picker->property("nameFilters").toStringList().isEmpty());
        // It opens where a Save As would, not in the working directory.
        QCOMPARE(picker->property("currentFolder").toUrl().toLocalFile(),
                 KitSavePlaces::proposedFolderPath());
        // Rejecting is what Cancel does in a dialog. It is called by name because the picker is
        // known here as a plain QObject.
        QVERIFY(QMetaObject::invokeMethod(picker, "reject"));
        QTRY_VERIFY(!workspace_->isImporterPresented());
        QVERIFY(!picker->property("visible").toBool());
        workspace_->setImporterPresented(true);
        QTRY_VERIFY(picker->property("visible").toBool());
        // A second request must not have made a second picker beside the first.
        QCOMPARE(root()->findChildren<QObject*>(QStringLiteral("WorkspaceImporter")).size(), 1);
    }

    // The shortcut card: the menu bar's keys in seven groups, one column below 640 points and
    // two from there (four groups, then three), the pointer rows under them, the keys in the
    // platform's own texts; each row tells a screen reader its keys, joined by ", ".
    void theShortcutCardSplitsItsGroupsAt640Points_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void theShortcutCardSplitsItsGroupsAt640Points() {
        QFETCH(bool, dark);
        start(1, {1280, 800}, dark);
        workspace_->setShowingShortcuts(true);
        auto* sheet = root()->findChild<QObject*>(QStringLiteral("WorkspaceShortcutsSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        auto* panel = item(QStringLiteral("KeyboardShortcutsPanel"));
        QVERIFY(panel);
        // Climbs from the group's section through its visual parents to the first one whose name
        // marks a column. A missing group gives an empty text, which matches neither column and so
        // fails the comparison.
        const auto columnOf = [&](const QString& group) -> QString {
            QQuickItem* section = item(QStringLiteral("KeyboardShortcutsGroup-") + group);
            for (QQuickItem* up = section; up; up = up->parentItem())
                if (up->objectName().startsWith(QLatin1String("KeyboardShortcutsColumn-")))
                    return up->objectName();
            return {};
        };
        // The two widths lie on either side of the limit: 640 gives two columns and 639 gives one.
        // Going from the wider to the narrower also shows that the second column is removed again
        // when the room is gone.
        for (const int width : {640, 639}) {
            sheet->setProperty("width", width);
            // The panel lays itself out by the width it has measured, which follows the sheet's
            // width with a delay, so the columns are not looked at until it has caught up.
            QTRY_COMPARE(panel->property("measuredWidth").toDouble(), double(width));
            const bool two = width >= 640;
            QTRY_COMPARE(item(QStringLiteral("KeyboardShortcutsColumn-1")) != nullptr, two);
            // These four stay in the first column at both widths; the three groups after them are
            // the ones that move.
            for (const char* group : {"Library and tabs", "User Guide", "Moving through a recording", "Zoom"})
                QCOMPARE(columnOf(QString::fromUtf8(group)), QStringLiteral("KeyboardShortcutsColumn-0"));
            for (const char* group : {"Rows and tools", "Panels", "Analysis of the selected rows, in a tab"})
                QCOMPARE(columnOf(QString::fromUtf8(group)),
                         two ? QStringLiteral("KeyboardShortcutsColumn-1")
                             : QStringLiteral("KeyboardShortcutsColumn-0"));
            QVERIFY(item(QStringLiteral("KeyboardShortcutsGroup-Pointer and trackpad")));
            QCoreApplication::processEvents();
            grab(QStringLiteral("shortcut-card-%1-%2.png").arg(width).arg(dark ? "dark" : "light"));
        }
        // Rows read their keys out in the platform's texts.
        const QVariantList groups = panel->property("groups").toList();
        QCOMPARE(groups.size(), 7);
        const QVariantMap tabs = groups[0].toMap()["rows"].toList()[3].toMap();
        QCOMPARE(tabs["action"].toString(), QStringLiteral("Next tab, previous tab"));
        QCOMPARE(
            tabs["keys"].toStringList(),
            (QStringList{QKeySequence(QStringLiteral("Ctrl+Tab")).toString(QKeySequence::NativeText),
                         QKeySequence(QStringLiteral("Ctrl+Shift+Tab")).toString(QKeySequence::NativeText)}));
        // The Mac's Control is this desktop's Super key: the sidebar's key says so, and no key
        // of the card is called Meta.
        const QVariantMap sidebar = groups[0].toMap()["rows"].toList()[7].toMap();
        QCOMPARE(sidebar["action"].toString(), QStringLiteral("Show or hide the sidebar"));
        QCOMPARE(sidebar["keys"].toStringList(), QStringList{QStringLiteral("Super+Ctrl+S")});
        for (const QVariant& group : groups)
            for (const QVariant& row : group.toMap()["rows"].toList())
                for (const QString& key : row.toMap()["keys"].toStringList())
                    QVERIFY2(!key.contains(QStringLiteral("Meta")), qPrintable(key));
        const QVariantMap home = groups[0].toMap()["rows"].toList()[2].toMap();
        QCOMPARE(home["keys"].toStringList().size(), 1);  // "Ctrl+1 to Ctrl+9", one cap
        QVERIFY(home["keys"].toStringList()[0].contains(QStringLiteral(" to ")));
        // The close button closes the card.
        auto* close = item(QStringLiteral("KeyboardShortcutsClose"));
        QVERIFY(close);
        QTest::mouseClick(view_.get(), Qt::LeftButton, {}, centreOf(close));
        QTRY_VERIFY(!workspace_->isShowingShortcuts());
    }

    // Taking the pointer away mid-drag drops the tab back: nothing moves and the drag ends. By
    // the mouse with the grab taken, and by a finger whose touch the system cancels.
    void aTabDragWhoseGrabIsTakenAwayMovesNothing_data() {
        QTest::addColumn<bool>("touch");
        QTest::newRow("mouse, grab taken") << false;
        QTest::newRow("finger, touch cancelled") << true;
    }
    void aTabDragWhoseGrabIsTakenAwayMovesNothing() {
        QFETCH(bool, touch);
        start(3);
        const auto recordings = app_->model().recordings();
        QStringList opened;
        for (int i = 0; i < 3; ++i) {
            opened << QString::fromStdString(recordings[i].displayName);
            openFromNewTabMenu(opened.back());
        }
        // Stands by without interfering until arm() is called, so the drag can begin in the
        // ordinary way.
        nevo::testing::GrabThief thief(root());
        auto* first = item(QStringLiteral("WorkspaceTab-") + opened[0]);
        auto* last = item(QStringLiteral("WorkspaceTab-") + opened[2]);
        QVERIFY(first && last);
        const QPoint from = centreOf(first);
        // Ten steps bring the pointer close to the middle of the last tab, fewer than ten points
        // short of it through rounding down. Released there, the tab would change places, so an
        // unchanged row shows that the interruption counted.
        const int step = (centreOf(last).x() - from.x()) / 10;
        auto* drag = root()->findChild<WorkspaceTabDrag*>();
        QVERIFY(drag);
        if (touch) {
            QPointingDevice* finger = QTest::createTouchDevice();
            QTest::touchEvent(view_.get(), finger).press(0, from);
            for (int i = 1; i <= 10; ++i) {
                QTest::touchEvent(view_.get(), finger).move(0, from + QPoint(step * i, 0));
                QTest::qWait(10);
            }
            // Proves that a drag was really under way; without it, a touch that had never started
            // one would also leave the row as it was.
            QVERIFY(!drag->draggedKey().isEmpty());
            QTouchEvent cancel(QEvent::TouchCancel, finger);
            // The cancel event is made by hand and sent to the window, in the way the system ends
            // a touch that it takes back.
            QCoreApplication::sendEvent(view_.get(), &cancel);
        } else {
            QTest::mousePress(view_.get(), Qt::LeftButton, {}, from);
            for (int i = 1; i <= 10; ++i) QTest::mouseMove(view_.get(), from + QPoint(step * i, 0), 10);
            QVERIFY(!drag->draggedKey().isEmpty());
            // From here the next move loses the grab, so one more step is sent, and stole()
            // confirms that the grab was taken before the button is released.
            thief.arm();
            QTest::mouseMove(view_.get(), from + QPoint(step * 11, 0), 10);
            QVERIFY(thief.stole());
            QTest::mouseRelease(view_.get(), Qt::LeftButton, {}, from + QPoint(step * 11, 0));
        }
        // The tab is given time to slide back, and a late reordering time to show, before the row
        // is compared.
        settleAnimations();
        QCOMPARE(visibleTabNames(), opened);
        QCOMPARE(drag->draggedKey(), QString());
    }

    void sidebarFollowsTheWindowAcrossElevenHundredPoints() {
        start(2, {1200, 800});
        auto* sidebar = item(QStringLiteral("WorkspaceSidebar"));
        QVERIFY(sidebar);
        QVERIFY(model().isSidebarVisible());
        view_->resize(1000, 800);
        // Shrinking from 1200 to 1000 crosses 1100 and hides the sidebar by itself. The model
        // changes first and the item may follow after an animation, so the two are awaited
        // separately.
        QTRY_VERIFY(!model().isSidebarVisible());
        QTRY_VERIFY(!sidebar->isVisible());
        // The user shows it again; growing to 1050 keeps it, crossing to 1150 keeps it shown.
        click(item(QStringLiteral("WorkspaceSidebarToggle")));
        QTRY_VERIFY(model().isSidebarVisible());
        view_->resize(1050, 800);
        // Nothing is expected to change here, so there is no condition to wait for; the short
        // pause lets the resize be handled before the sidebar is checked.
        QTest::qWait(50);
        QVERIFY(model().isSidebarVisible());
        view_->resize(1150, 800);
        QTest::qWait(50);
        QVERIFY(model().isSidebarVisible());
        // Hidden by the user at 1150, it stays hidden at 1300.
        click(item(QStringLiteral("WorkspaceSidebarToggle")));
        QTRY_VERIFY(!model().isSidebarVisible());
        view_->resize(1300, 800);
        QTest::qWait(50);
        QVERIFY(!model().isSidebarVisible());
    }

    void droppedEdfGoesToTheImport() {
        start(0);
        const QString file = docs_->filePath(QStringLiteral("dropped.edf"));
        nevo::testing::EdfTestFile edf;
        nevo::testing::EdfTestSignal channel;
        channel.label = "EEG Fz";
        edf.channels = {channel};
        edf.write(file.toStdString());

        QMimeData mime;
        // Of the two files named, just the EDF exists on disk. The count of one at the end shows
        // that the PDF beside it neither became a recording nor stopped the import.
        mime.setUrls(
            {QUrl::fromLocalFile(file), QUrl::fromLocalFile(docs_->filePath(QStringLiteral("notes.pdf")))});
        const QPoint at(640, 400);
        // A drop is preceded by a drag entering the window, and the events are sent in that order.
        // The first turns the drop highlight on and the second turns it off again, both before
        // sendEvent() returns.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view_.get(), &enter);
        QVERIFY(model().isFileDropTargeted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view_.get(), &drop);
        QVERIFY(!model().isFileDropTargeted());
        // Dropping does not store anything by itself: the file is read in the background into a
        // draft, and the recording joins the library when that draft is saved with its name.
        QTRY_VERIFY_WITH_TIMEOUT(app_->hasPendingDraft(), 20000);
        QVERIFY(app_->savePendingRecording(QStringLiteral("Dropped"), QString()));
        QTRY_COMPARE(app_->recordingCount(), 1);
        auto* library = item(QStringLiteral("WorkspaceSidebar-Library"));
        QVERIFY(library);
        QCOMPARE(library->property("detail").toString(), QStringLiteral("1"));
    }

    void pageTabsStayBuiltWhileOtherPagesOpenAndClose() {
        start(2);
        const auto id = QString::fromStdString(app_->model().recordings()[0].id.text());
        QVERIFY(workspace_->openPageKey(QStringLiteral("batch")));
        QPointer<QQuickItem> batch = item(QStringLiteral("WorkspacePageTab-BatchHandoff"));
        QVERIFY(batch && batch->isVisible());
        QVERIFY(workspace_->openPageKey(QStringLiteral("preprocess|") + id));
        // Held in a QPointer because this tab is closed below, and the pointer turning null is how
        // its destruction is seen.
        QPointer<QQuickItem> preprocess = item(QStringLiteral("WorkspacePageTab-Preprocess"));
        QVERIFY(preprocess && preprocess->isVisible());
        // The Prepare Signal page fills the tab and loads its first window.
        QTRY_VERIFY(item(QStringLiteral("PreprocessSignalPanel")));
        QTRY_VERIFY(item(QStringLiteral("PrepareSignalLoadPreviewButton")));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("PrepareSignalLoadPreviewButton"))->isEnabled(), 30000);
        // The first page is the same item, hidden, not one built anew.
        QCOMPARE(item(QStringLiteral("WorkspacePageTab-BatchHandoff")), batch.data());
        QVERIFY(!batch->isVisible());
        // A page tab's key is "page:" followed by the id of its request. Index 1 is the Prepare
        // Signal page, the second one opened.
        workspace_->closeTab(QStringLiteral("page:") +
                             QString::fromStdString(model().pageTabs()[1].id.text()));
        QTRY_VERIFY(!preprocess);
        QVERIFY(batch);
        // The remaining page comes back to the front as the item it was from the start, since the
        // pointer taken at its opening is still valid.
        QTRY_VERIFY(batch->isVisible());
    }

    // A handoff page tab shows the Research Handoff panel of its recording, no placeholder; the
    // panel's close button closes the tab.
    void handoffPageTabShowsItsPanel() {
        start(1);
        const auto id = QString::fromStdString(app_->model().recordings()[0].id.text());
        QVERIFY(workspace_->openPageKey(QStringLiteral("handoff|") + id));
        QPointer<QQuickItem> tab = item(QStringLiteral("WorkspacePageTab-ResearchHandoff"));
        QVERIFY(tab && tab->isVisible());
        QTRY_VERIFY(item(QStringLiteral("ResearchHandoffPanel")));
        // Searched for inside this tab, so a placeholder elsewhere in the window would not count.
        QVERIFY(!findItem(tab, QStringLiteral("WorkspacePlaceholderPage")));
        QVERIFY(item(QStringLiteral("ResearchScopeMode-Custom Segment")));
        auto* close = item(QStringLiteral("ResearchHandoffPanelClose"));
        QVERIFY(close && close->isVisible());
        QTest::mouseClick(view_.get(), Qt::LeftButton, {},
                          close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
        // The item is destroyed some time after the click, when the event loop gets to it, so this
        // is awaited and not checked at once.
        QTRY_VERIFY(!tab);
        QVERIFY(model().pageTabs().empty());
    }

    // The recording column's history and preprocessing rows open their section's page listing
    // only that recording's records; the sidebar's plain choice of the section lists them no more.
    void recordingColumnLinksOpenPagesScopedToTheRecording() {
        // The window is tall so that the column's lower rows lie inside it; a click at the centre
        // of a row out of view would not reach it.
        start(2, {1400, 1600});
        const auto recordings = app_->model().recordings();
        // From here to the end of this test the name means the application model and hides the
        // member function that gives the window's.
        auto& model = app_->model();
        // Both recordings get one saved analysis and one preprocessing run, so every list below
        // has a record that must show and one that must not.
        for (int i = 0; i < 2; ++i) {
            nevo::AnalysisRunRecord run;
            run.id = nevo::Uuid::random();
            run.recordingId = recordings[i].id;
            run.title = "Spectrum of " + recordings[i].displayName;
            run.savedAt = nevo::Timestamp::fromUnixSeconds(1'767'000'000 + i);
            QVERIFY(model.saveAnalysisRun(run));
            nevo::PreprocessingRun prepared;
            prepared.id = nevo::Uuid::random();
            prepared.recordingId = recordings[i].id;
            prepared.name = "Cleaned " + recordings[i].displayName;
            prepared.createdAt = nevo::Timestamp::fromUnixSeconds(1'767'000'000 + i);
            // Stored as a document holds it (saving checks the run against the recording's signal).
            QVERIFY(model.updateWorkspace(
                [&](nevo::ResearchWorkspaceState& d) { d.preprocessingRuns.push_back(prepared); }));
        }
        const auto title = [&](int i, const char* prefix) {
            return QString::fromLatin1(prefix) + QString::fromStdString(recordings[i].displayName);
        };
        // The links belong to the column of the selected recording, so one is chosen before they
        // are looked up.
        workspace_->setSelectedRecordingId(QString::fromStdString(recordings[0].id.text()));

        auto* history = item(QStringLiteral("RecordingAnalysisHistoryEntry"));
        QTRY_VERIFY(history && history->isVisible());
        click(history);
        QTRY_COMPARE(workspace_->homeSection(), QStringLiteral("Analysis"));
        auto* page = item(QStringLiteral("AnalysisHistoryPage"));
        QTRY_VERIFY(page && page->isVisible());
        QTRY_VERIFY(item(QStringLiteral("AnalysisRun-") + title(0, "Spectrum of ")));
        QVERIFY(!item(QStringLiteral("AnalysisRun-") + title(1, "Spectrum of ")));
        auto* clear = item(QStringLiteral("AnalysisHistoryClearRecordingButton"));
        QVERIFY(clear && clear->isVisible());
        grab(QStringLiteral("recording-analysis-history.png"));
        // Back on the section's first page, its history lists every run again.
        workspace_->showHomeSection(QStringLiteral("Analysis"));
        QTRY_VERIFY(!page->isVisible());
        auto* section = item(QStringLiteral("AnalysisSectionPage"));
        // The section opens on its first page, and its history is reached through the page's own
        // model. The other recording's run appearing there shows that the scope set by the
        // column's link is gone.
        QMetaObject::invokeMethod(section->property("model").value<QObject*>(), "showHistory");
        QTRY_VERIFY(item(QStringLiteral("AnalysisRun-") + title(1, "Spectrum of ")));
        QVERIFY(!clear->isVisible());

        // The column with its links is part of the Library, so the test goes back there before it
        // follows the second one.
        workspace_->showHomeSection(QStringLiteral("Library"));
        auto* runs = item(QStringLiteral("RecordingPreprocessingRunsEntry"));
        QTRY_VERIFY(runs && runs->isVisible());
        click(runs);
        QTRY_COMPARE(workspace_->homeSection(), QStringLiteral("Workspace"));
        auto* runsPage = item(QStringLiteral("PreprocessingRunsPage"));
        QTRY_VERIFY(runsPage && runsPage->isVisible());
        QTRY_VERIFY(item(QStringLiteral("PreprocessingRun-") + title(0, "Cleaned ")));
        QVERIFY(!item(QStringLiteral("PreprocessingRun-") + title(1, "Cleaned ")));
        grab(QStringLiteral("recording-preprocessing-runs.png"));
        // The page's actions reach the model: Duplicate lists the copy, still of this recording.
        click(item(QStringLiteral("PreprocessingRunDuplicateButton")));
        QTRY_VERIFY(
            item(QStringLiteral("PreprocessingRun-") + title(0, "Cleaned ") + QStringLiteral(" Copy")));
        click(item(QStringLiteral("PreprocessingRunsBack")));
        QTRY_VERIFY(!item(QStringLiteral("PreprocessingRunsPage")));
        // Going back from the runs also drops the scope; if it stayed, the section would go on
        // showing one recording's records.
        QVERIFY(workspace_->homeSectionScope().isEmpty());
    }

    // The Workspace section: the overview with its summary and boxes; a box row opens its
    // destination in place, an excluded window added there reaches the model, and choosing the
    // section again returns to the overview.
    void workspaceOverviewOpensDestinationsInPlace() {
        start(1);
        workspace_->showHomeSection(QStringLiteral("Workspace"));
        auto* overview = item(QStringLiteral("WorkspaceOverviewPage"));
        QTRY_VERIFY(overview && overview->isVisible());
        QVERIFY(!item(QStringLiteral("WorkspacePlaceholderPage")));
        QVERIFY(item(QStringLiteral("WorkspaceLocalSummary")));
        auto* row = item(QStringLiteral("Card-ExcludedWindowsEntry"));
        QTRY_VERIFY(row && row->isVisible());
        // The row is visible before the page has finished moving in, and a click aimed at a
        // passing position would miss it.
        settleAnimations();
        click(row);
        // The destination is kept by the page's model while the overview item itself stays, which
        // is what opening in place means here.
        QTRY_COMPARE(overview->property("model").value<QObject*>()->property("destination").toString(),
                     QStringLiteral("excludedWindows"));
        QQuickItem* page = nullptr;
        QTRY_VERIFY((page = item(QStringLiteral("WorkspaceListPage-excludedWindows"))) && page->isVisible());
        auto* add = item(QStringLiteral("AddExcludedWindowButton"));
        QTRY_VERIFY(add && add->isVisible());
        click(add);
        // The button adds a window at once with a default title, without asking for anything
        // first.
        QTRY_COMPARE(app_->model().excludedWindows().size(), std::size_t(1));
        QCOMPARE(app_->model().excludedWindows()[0].title, std::string("Manual excluded window"));
        workspace_->showHomeSection(QStringLiteral("Workspace"));
        QTRY_VERIFY(!item(QStringLiteral("WorkspaceListPage-excludedWindows")));
        QTRY_VERIFY(item(QStringLiteral("WorkspaceLocalSummary"))->isVisible());
    }

    void pageHostShowsSectionPagesInPlaceUntilTheUserGoesBack() {
        startHost(true);
        auto* content = item(QStringLiteral("HostContent"));
        auto* section = item(QStringLiteral("WorkspaceSectionPage"));
        QVERIFY(content && section);
        QVERIFY(content->isVisible() && !section->isVisible());

        openPage("section");
        QVERIFY(section->isVisible());
        QVERIFY(!content->isVisible());
        QVERIFY(!panelSheet()->property("visible").toBool());
        auto* back = item(QStringLiteral("WorkspaceColumnBack"));
        QVERIFY(back && back->isVisible());
        // The title sits in some item inside the back link, whose name is not fixed, so all of its
        // descendants are searched for the text.
        bool readsLibrary = false;
        for (auto* child : back->findChildren<QQuickItem*>())
            readsLibrary = readsLibrary || child->property("text").toString() == QStringLiteral("Library");
        QVERIFY(readsLibrary);
        QCOMPARE(root()->property("built").toInt(), 1);

        // A second request replaces the page with a new one, even from the same component.
        openPage("section");
        QCOMPARE(root()->property("built").toInt(), 2);
        // The page counts its own creation in serial. Finding 2 shows that the item in place is
        // the new one and that the first is no longer found ahead of it.
        QCOMPARE(item(QStringLiteral("OpenedPage"))->property("serial").toInt(), 2);
        QVERIFY(!item(QStringLiteral("OpenedPage"))->property("inPanel").toBool());

        // The back link returns to the content.
        click(back);
        QTRY_VERIFY(content->isVisible());
        QVERIFY(!section->isVisible());

        // The page's own close action closes it too, and so does a change of the return count.
        openPage("section");
        QVERIFY(section->isVisible());
        // The page declares closeAction as null and the host fills it in when it shows the page.
        // It is a JavaScript function, so it is read as a QJSValue and called directly.
        QJSValue close = item(QStringLiteral("OpenedPage"))->property("closeAction").value<QJSValue>();
        QVERIFY(close.isCallable());
        close.call();
        QVERIFY(content->isVisible());
        openPage("section");
        QVERIFY(section->isVisible());
        auto* host = item(QStringLiteral("Host"));
        // Any change of this number asks the host to go back to its content; the section page is
        // open at this point, so it must close.
        host->setProperty("returnCount", 1);
        QVERIFY(content->isVisible());
        QVERIFY(!section->isVisible());
    }

    void pageHostShowsPanelsAsSheetsThatEveryCloseReaches() {
        startHost(false);
        auto* content = item(QStringLiteral("HostContent"));
        auto* sheet = panelSheet();
        QVERIFY(content && sheet);
        // The expected sizes come from the kit's own metrics and are not repeated here as numbers.
        const auto frame = [](const char* size) {
            return KitMetrics::instance()->sheetFrame(QString::fromLatin1(size));
        };
        // If the two sizes were equal, the comparisons below could not tell which one the sheet
        // had used.
        QVERIFY(frame("large") != frame("page"));

        // A section request where section pages are not shown opens as a panel of the page size.
        openPage("section", "large");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(content->isVisible());
        QCOMPARE(QSizeF(sheet->property("width").toReal(), sheet->property("height").toReal()),
                 frame("page"));
        QVERIFY(item(QStringLiteral("OpenedPage"))->property("inPanel").toBool());

        // A panel request takes its own size and is a new page.
        openPage("panel", "large");
        // The sheet is still open from the request before, so it takes the new page and the new
        // size in place, without closing between.
        QCOMPARE(QSizeF(sheet->property("width").toReal(), sheet->property("height").toReal()),
                 frame("large"));
        QCOMPARE(root()->property("built").toInt(), 2);

        // Closing: the page's close action, the close-panels post, the Escape key.
        QJSValue close = item(QStringLiteral("OpenedPage"))->property("closeAction").value<QJSValue>();
        QVERIFY(close.isCallable());
        close.call();
        QTRY_VERIFY(!sheet->property("visible").toBool());
        openPage("panel");
        QTRY_VERIFY(sheet->property("opened").toBool());
        // The bus is shared by the whole process and carries no page or sheet, so a post reaches
        // whichever panel is open.
        KitPanelBus::instance()->post();
        QTRY_VERIFY(!sheet->property("visible").toBool());
        openPage("panel");
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        // Closed by the user, it opens again on the next request.
        openPage("panel");
        QTRY_VERIFY(sheet->property("opened").toBool());
    }

    void searchFieldShowsItsLookForTextAndFocus() {
        start(2);
        auto* field = item(QStringLiteral("WorkspaceSearchField"));
        auto* edge = item(QStringLiteral("WorkspaceSearchFieldEdge"));
        auto* prompt = item(QStringLiteral("WorkspaceSearchPrompt"));
        auto* clear = item(QStringLiteral("WorkspaceSearchClear"));
        QVERIFY(field && edge && prompt && clear);
        QTRY_VERIFY(field->isVisible());
        QVERIFY(prompt->isVisible());
        QVERIFY(!clear->isVisible());
        // The border is a grouped property of the rectangle, reached as an object of its own. It
        // is 1 point wide at rest and 1.5 in the accent colour with focus.
        QCOMPARE(edge->property("border").value<QObject*>()->property("width").toReal(), 1.0);

        click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        auto* border = edge->property("border").value<QObject*>();
        QCOMPARE(border->property("width").toReal(), 1.5);
        QCOMPARE(border->property("color").value<QColor>(),
                 KitPaletteObject::instance()->property("workspaceAccentFill").value<QColor>());
        // The keys go to the window one at a time and reach the field through its focus, so this
        // also shows that the click above really gave it.
        for (const char c : {'R', 'e', 'c'}) QTest::keyClick(view_.get(), c);
        QTRY_COMPARE(workspace_->searchText(), QStringLiteral("Rec"));
        QVERIFY(!prompt->isVisible());
        QVERIFY(clear->isVisible());

        // Clearing empties the text and leaves the focus where it was.
        click(clear);
        QTRY_COMPARE(workspace_->searchText(), QString());
        QVERIFY(prompt->isVisible());
        QVERIFY(!clear->isVisible());
        QVERIFY(field->hasActiveFocus());
    }

    // Two sizes in two appearances, with one width on either side of the 1100 points at which the
    // sidebar gives way. Qt pairs these rows with the test of the same name further down.
    void screenshotsOfTheWindowWithSeveralTabs_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::newRow("1280x800 light") << QSize(1280, 800) << false;
        QTest::newRow("1280x800 dark") << QSize(1280, 800) << true;
        QTest::newRow("900x700 light") << QSize(900, 700) << false;
        QTest::newRow("900x700 dark") << QSize(900, 700) << true;
    }

    // View Preprocessing Runs on a Prepare Signal tab pushes the saved runs of that recording over
    // the page; the runs page's back returns to the page.
    void prepareSignalShowsItsRecordingsRuns() {
        start(2, {1400, 900});
        const auto recordings = app_->model().recordings();
        for (int i = 0; i < 2; ++i) {
            nevo::PreprocessingRun run;
            run.id = nevo::Uuid::random();
            run.recordingId = recordings[i].id;
            run.name = "Cleaned " + recordings[i].displayName;
            run.createdAt = nevo::Timestamp::fromUnixSeconds(1'767'000'000 + i);
            QVERIFY(app_->model().updateWorkspace(
                [&](nevo::ResearchWorkspaceState& d) { d.preprocessingRuns.push_back(run); }));
        }
        QVERIFY(workspace_->openPageKey(QStringLiteral("preprocess|") +
                                        QString::fromStdString(recordings[0].id.text())));
        QQuickItem* button = nullptr;
        QTRY_VERIFY((button = item(QStringLiteral("ViewPreprocessingRunsButton"))) && button->isVisible());
        // The runs page does not exist until it is asked for, so its appearance below is the work
        // of the button.
        QVERIFY(!item(QStringLiteral("PreprocessingRunsPage")));
        settleAnimations();
        click(button);
        QQuickItem* runs = nullptr;
        QTRY_VERIFY((runs = item(QStringLiteral("PreprocessingRunsPage"))) && runs->isVisible());
        const QString own =
            QStringLiteral("PreprocessingRun-Cleaned ") + QString::fromStdString(recordings[0].displayName);
        const QString other =
            QStringLiteral("PreprocessingRun-Cleaned ") + QString::fromStdString(recordings[1].displayName);
        QTRY_VERIFY(item(own));
        QVERIFY(!item(other));
        // Going back removes the runs page, and the Prepare Signal page under it is shown again
        // with its button.
        click(item(QStringLiteral("PreprocessingRunsBack")));
        QTRY_VERIFY(!item(QStringLiteral("PreprocessingRunsPage")));
        QVERIFY(item(QStringLiteral("ViewPreprocessingRunsButton"))->isVisible());
    }

    // Switching and closing recording tabs with their buttons: the screen that goes marks its
    // recording opened after the tab bar has changed, and a tab's close button goes only after its
    // tap was delivered: nothing is printed.
    void switchingAndClosingTabsPrintsNothing() {
        // Set before the window is made, so messages from building it count as well. Either text
        // makes the test fail; other warnings do not.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop|Unexpected nullptr")));
        start(2);
        const auto recordings = app_->model().recordings();
        for (const auto& r : recordings) {
            openFromNewTabMenu(QString::fromStdString(r.displayName));
            // The pauses in this test let work that was put off until after the tap run to its
            // end, so a warning from it falls inside this test and not after it.
            QTest::qWait(200);
        }
        const QString first =
            QStringLiteral("WorkspaceTab-") + QString::fromStdString(recordings[0].displayName);
        const QString second =
            QStringLiteral("WorkspaceTab-") + QString::fromStdString(recordings[1].displayName);
        click(item(first));
        QTest::qWait(200);
        click(item(second));
        QTest::qWait(200);
        // The second tab is in front and goes first; its closing brings up another screen, so both
        // the closing of a shown tab and the change that follows are exercised.
        for (const QString& tab : {second, first}) {
            QQuickItem* close = findItem(item(tab), QStringLiteral("WorkspaceTabClose"));
            QVERIFY(close);
            click(close);
            QTRY_VERIFY(!item(tab));
            QTest::qWait(100);
        }
        QTRY_COMPARE(model().openRecordingIDs().size(), std::size_t(0));
        // The time of opening is written by the screen as it goes away, later than the tab bar's
        // own change, so it is awaited.
        QTRY_VERIFY(app_->model().recordings()[0].lastOpenedAt.has_value());
    }

    void screenshotsOfTheWindowWithSeveralTabs() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        start(8, size, dark);
        const auto recordings = app_->model().recordings();
        // The tabs are opened through the model and not by clicks, since the pictures are about
        // how the row looks and not how it came about.
        for (int i = 0; i < 4; ++i) model().openRecordingTab(recordings[i].id);
        model().pinTab(ws::WorkspaceTab::recording(recordings[3].id));
        model().openSelectionTab(recordings[0].id, {"0", "1", "2"}, {0, 1, 2});
        model().selectTab(ws::WorkspaceTab::home());
        // Opening and selecting start animations, and the picture is to show their end.
        QTest::qWait(300);
        // For the first row this gives "shell-1280x800-light", to which the view shown is added,
        // so no row overwrites the pictures of another.
        const QString stem = QStringLiteral("shell-%1x%2-%3")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(dark ? "dark" : "light");
        grab(stem + QStringLiteral("-home.png"));
        model().selectTab(ws::WorkspaceTab::recording(recordings[1].id));
        QTest::qWait(300);
        grab(stem + QStringLiteral("-recording.png"));
        // Opens the other four, so that all eight recordings and the selection have tabs and the
        // row is crowded. The first recording is then asked for again, though it already has a
        // tab, before the last picture is taken.
        for (int i = 4; i < 8; ++i) model().openRecordingTab(recordings[i].id);
        model().openRecordingTab(recordings[0].id);
        QTest::qWait(300);
        grab(stem + QStringLiteral("-many.png"));
    }
};

NEVOSCAN_QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
