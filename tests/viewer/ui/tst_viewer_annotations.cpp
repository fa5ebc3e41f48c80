/*
 * Drives the annotation models of one viewer screen, and the QML panels built on them, against an
 * app model over a temporary documents folder. init() writes a recording straight to the library
 * file and launch() builds the app and the screen over it. The tests then act through the actions,
 * list and editor models or by mouse, and read the result back with stored(), which first waits
 * for the library writes. Calling launch() again in a test stands for a restart: it keeps the
 * folder and the workspace but replaces the app and the screen, so references into the old screen
 * end there.
 */
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "base/Settings.h"
#include "kit/ui/QmlModuleFiles.h"
#include "kit/ui/QtConversions.h"
#include "signal/WindowCacheFakes.h"
#include "store/RecordingLibrary.h"
#include "viewer/ViewerAutoPaging.h"
#include "viewer/ViewerAppModelAdapter.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/AnnotationEditorModel.h"
#include "viewer/ui/AnnotationListModel.h"
#include "viewer/ui/ViewerAnnotationMarksModel.h"
#include "workspace/ui/WorkspaceWindowModel.h"
#include "support/QtTestMain.h"

namespace {

// The number fills the last twelve digits, zero-padded: 10 gives
// 5A000000-0000-4000-8000-000000000010, 36 characters and the terminator in the 40-byte buffer.
// Ids in one recording must differ, so the tests keep apart 1 (the recording), 10 to 13 (file
// annotations), 500 (a note), 900 (the channel) and 1000 upwards (the long list).
nevo::Uuid uuid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "5A000000-0000-4000-8000-%012d", n);
    return nevo::Uuid::parse(text).value();
}

nevo::EDFAnnotation fileAnnotation(int n, double onset, std::string text) {
    nevo::EDFAnnotation a;
    a.id = uuid(n);
    a.onsetSeconds = onset;
    a.text = std::move(text);
    return a;
}

// One 256 Hz channel over two hours. The id is the one the screen's tab key names, so a screen
// opened on uuid(1) finds this recording.
nevo::Recording recording(std::vector<nevo::EDFAnnotation> annotations) {
    nevo::Recording r;
    r.id = uuid(1);
    r.displayName = "Night";
    r.anonymizedRecordingId = "QVR-00000001";
    r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
    r.durationSeconds = 7200;
    r.channelCount = 1;
    nevo::EDFChannel c;
    c.id = uuid(900);
    c.index = 0;
    c.label = "Fp1";
    c.physicalDimension = "uV";
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.samplesPerDataRecord = 256;
    c.sampleRate = 256;
    r.channels = {c};
    r.selectedChannelIndexes = {0};
    r.importedAt = nevo::Timestamp::fromUnixSeconds(1'735'689'600);
    r.annotations = std::move(annotations);
    // Counted from the member, since the parameter has been moved from by now.
    r.annotationCount = static_cast<std::int64_t>(r.annotations.size());
    return r;
}

// Depth first through the visual children, a parent before its children, and the first match wins.
// A null root gives null, so lookups can be nested. Rows a list view has not made yet are not
// found, which some tests rely on.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (auto* child : root->childItems())
        if (auto* found = findItem(child, name)) return found;
    return nullptr;
}

// Time stands still at 100, so nothing measured on this clock moves on during a test.
class FixedClock final : public nevo::ViewerClock {
public:
    double now() const override { return 100; }
};

// The id as text, for tab keys and for the object names of rows and buttons; the models' own calls
// take the QUuid from nevo::qt::quuid instead.
QString qt(const nevo::Uuid& id) {
    return QString::fromStdString(id.text());
}

}  // namespace

// The members are declared so that viewer_, the last one, is destroyed first: it is built on the
// executor, the cache, the clock, the workspace and the app. launch() and cleanup() keep the same
// rule when they reset by hand, and a new member the screen uses belongs above viewer_.
class ViewerAnnotationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> docs_;
    std::unique_ptr<AppModelObject> app_;
    std::unique_ptr<WorkspaceWindowModel> workspace_;
    // Kept across relaunches and declared before cache_, which is built on it, so it also goes
    // after the cache.
    nevo::testing::CountingSource source_;
    std::unique_ptr<nevo::WaveformWindowCache> cache_;
    // This executor is the screen's. The app model gets a GuiThreadExecutor of its own in
    // launch(), which is why library writes need the event loop and landWrites().
    std::shared_ptr<nevo::SynchronousExecutor> executor_ = std::make_shared<nevo::SynchronousExecutor>();
    FixedClock clock_;
    // The viewer screen of the recording, at 20-30 s over a 604 x 400 trace area (a plot 500
    // points wide): the annotation models are its.
    std::unique_ptr<ViewerModel> viewer_;

    // Usable only between init() and cleanup(), while docs_ holds a folder.
    std::filesystem::path root() const { return docs_->path().toStdString(); }

    // The reference belongs to the current viewer_. After another launch() it must be fetched
    // again.
    AnnotationActionsModel& actions() const { return *viewer_->annotations()->actions(); }

    // The old screen goes before the old app, because its adapter is built on that app's model,
    // and the cache is replaced only once no screen uses it. The settings are new each time, so
    // only what was written to the folder carries over to the next launch.
    void launch() {
        viewer_.reset();
        app_.reset();
        auto services = nevo::app::AppModelServices::standard(
            root(), std::make_shared<nevo::InMemorySettings>(), std::make_shared<GuiThreadExecutor>());
        // The recording's file is not written: the window cache's fake source gives the samples.
        services.headerParser = [](const std::filesystem::path&) {
            // The same single channel, 256 Hz and 7200 s as in recording(), so the header and the
            // stored recording agree.
            return nevo::testing::fakeHeader(1, 256, 7200);
        };
        app_ = std::make_unique<AppModelObject>(services);
        // Made on the first launch of a test and kept for later ones; cleanup() drops it, so the
        // next test starts with a new one.
        if (!workspace_) workspace_ = std::make_unique<WorkspaceWindowModel>();
        cache_ = std::make_unique<nevo::WaveformWindowCache>(source_.source());
        viewer_ = std::make_unique<ViewerModel>(executor_, *cache_, clock_);
        viewer_->setApplication(std::make_shared<nevo::ViewerAppModelAdapter>(app_->model()));
        viewer_->setWorkspace(workspace_.get());
        // The part after the colon has to be the stored recording's id, or the screen has no
        // recording to show.
        viewer_->setTabKey(QStringLiteral("recording:") + qt(uuid(1)));
        viewer_->setTraceAreaSize(QSizeF(604, 400));
        viewer_->appear();
        // Puts the red line, the middle of the ten-second window, at 25 s. The expected onsets of
        // new notes and drafts depend on this start.
        viewer_->paging()->setWindowStart(20);
    }

    // Writes the library document directly, without going through the app model, so it has to come
    // before the launch() that should read it.
    void store(const nevo::Recording& r) {
        std::filesystem::create_directories(root() / "Recordings");
        nevo::store::RecordingLibrary(root()).save({r});
    }

    // Runs the event loop until the library writes asked so far have landed and been published.
    void landWrites() const {
        // Events must run between the checks, since the app model's executor works on this thread
        // and a plain wait would hold its work back. The loop has no time limit of its own.
        while (app_->model().libraryWritesPending())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The recording as the library file holds it, once the writes asked so far have landed.
    nevo::Recording stored() const {
        landWrites();
        // A copy of the app model's published list, not a read of the file; only a relaunch shows
        // what the file really kept. at(0) throws if the library is empty instead of reading past
        // the end.
        return app_->model().recordings().at(0);
    }

    // The texts in row order, after the search and the filter, so one comparison checks both which
    // annotations are listed and how they are sorted.
    std::vector<std::string> listedTexts(const AnnotationListModel& list) const {
        std::vector<std::string> texts;
        for (const auto& a : list.listed()) texts.push_back(a.text);
        return texts;
    }

private slots:

    // Qt Test runs this before each test slot and cleanup() after it, so a test starts from the
    // same four file annotations whatever the one before it stored.
    void init() {
        docs_ = std::make_unique<QTemporaryDir>();
        QVERIFY(docs_->isValid());
        // The onsets sit around the hour: 3540 s is 59:00, 3599.5 s is 59:59.5 and 3600 s is
        // 1:00:00. A search by minute must take the first two and leave the last.
        store(recording({fileAnnotation(10, 30, "Eyes open"), fileAnnotation(11, 3540, "Late"),
                         fileAnnotation(12, 3599.5, "Later"), fileAnnotation(13, 3600, "Hour")}));
        launch();
    }

    // Users go before what they use: the screen first, then the app, the workspace and the cache.
    // The folder is removed last, when nothing can write to it any more.
    void cleanup() {
        viewer_.reset();
        app_.reset();
        workspace_.reset();
        cache_.reset();
        docs_.reset();
    }

    // Save, edit, delete and restore through the list and the editor; every change is in the
    // library document and survives a relaunch.
    void roundTripsThroughTheLibrary() {
        AnnotationActionsModel& actions = this->actions();
        AnnotationListModel list;
        list.setActions(&actions);
        // The spy is made after setActions(), so the first fill does not count. From here on the
        // list has to change by single rows, which the check for zero resets before the relaunch
        // proves.
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        QCOMPARE(list.count(), 4);

        // A new note at the red line (25 s): cleaned, drawn on the traces, listed in onset order.
        actions.openNewEditor();
        // One editor object serves all openings, so this reference stays good for the later edits,
        // up to the relaunch.
        AnnotationEditorModel& editor = *actions.editor();
        QVERIFY(editor.isOpen());
        QCOMPARE(editor.title(), QStringLiteral("Add Annotation"));
        QCOMPARE(editor.onset(), 25.0);
        // Spaces at both ends and the doubled ones inside are there to be cleaned: the stored text
        // has to be "spike wave".
        editor.setText(QStringLiteral("  spike   wave "));
        editor.save();
        QVERIFY(!editor.isOpen());
        QCOMPARE(stored().localNotes.size(), std::size_t(1));
        // Copied, because stored() returns a temporary and a pointer into it would be left
        // hanging.
        const nevo::LocalNote note = stored().localNotes[0];
        QCOMPARE(note.text, std::string("spike wave"));
        QVERIFY(actions.isOverlayVisible(nevo::qt::quuid(note.id)));
        QCOMPARE(listedTexts(list),
                 (std::vector<std::string>{"spike wave", "Eyes open", "Late", "Later", "Hour"}));
        QCOMPARE(list.data(list.index(0), AnnotationListModel::OverlaySymbolRole).toString(),
                 QStringLiteral("eye.fill"));

        // Edit the file annotation through its row: one override, the row reads "Edited".
        list.edit(1);
        // Row 1 is "Eyes open" at 30 s, as the new note at 25 s has taken row 0.
        QCOMPARE(editor.title(), QStringLiteral("Edit Annotation"));
        QVERIFY(editor.showsDelete());
        // There is nothing to revert before the first edit; the button appears only once an
        // override exists.
        QVERIFY(!editor.showsRevert());
        editor.setText(QStringLiteral("Eyes closed"));
        editor.setKind(QStringLiteral("Artifact"));
        editor.save();
        QVERIFY(stored().annotationOverrides.has_value());
        QCOMPARE(stored().annotationOverrides->size(), std::size_t(1));
        // The onset to a tenth of a second, then the kind, then the origin, which the override has
        // turned into "Edited".
        QCOMPARE(list.data(list.index(1), AnnotationListModel::SummaryRole).toString(),
                 QStringLiteral("00:30.0 | Artifact | Edited"));

        // An edited file annotation goes at once and waits under "Deleted from File".
        list.requestDelete(1);
        landWrites();
        QVERIFY(!list.hasPendingDelete());
        // Four from the file, plus the added note, less the deleted one.
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.deletedRows().size(), std::size_t(1));
        // The section shows the file's own text, restored as it is in the file.
        QCOMPARE(list.deletedRows()[0].text, QStringLiteral("Eyes open"));

        // The added note asks first; cancelling keeps it, "Delete Permanently" removes it.
        list.requestDelete(0);
        QVERIFY(list.hasPendingDelete());
        QCOMPARE(list.pendingDeleteText(), QStringLiteral("spike wave"));
        list.cancelDelete();
        // stored() waits for pending writes first, so a delete that went through in spite of the
        // cancel would show here.
        QCOMPARE(stored().localNotes.size(), std::size_t(1));
        list.requestDelete(0);
        list.deletePermanently();
        QVERIFY(stored().localNotes.empty());
        QCOMPARE(list.count(), 3);

        // Another note to carry across the relaunch, and the restore of the file annotation.
        QVERIFY(actions.save([] {
            nevo::AnnotationEditorRequest r;
            r.id = uuid(500);
            // Lands between "Eyes open" at 30 s and "Late" at 3540 s, which fixes its place in the
            // list after the relaunch.
            r.onset = 100;
            r.text = "Kept";
            r.maxTime = 7200;
            return r;
        }()));
        list.restore(nevo::qt::quuid(uuid(10)));
        // Restoring the only changed annotation has to leave no set of overrides at all, not an
        // empty one.
        QVERIFY(!stored().annotationOverrides.has_value());
        QCOMPARE(list.deletedRows().size(), std::size_t(0));
        QCOMPARE(resets.count(), 0);

        // The old screen is destroyed here, and the actions and editor taken from it go with it.
        // The checks below use a new list on the new screen's actions.
        launch();
        AnnotationActionsModel& again = this->actions();
        AnnotationListModel relisted;
        relisted.setActions(&again);
        QCOMPARE(listedTexts(relisted),
                 (std::vector<std::string>{"Eyes open", "Kept", "Late", "Later", "Hour"}));
        // The restore has dropped the edit as well as the deletion, so the annotation counts as
        // unchanged again.
        QCOMPARE(relisted.data(relisted.index(0), AnnotationListModel::OriginRole).toString(),
                 QStringLiteral("From file"));
    }

    // Takes the editor through the origins: an edited file annotation can be reverted, a file
    // annotation is deleted without a question, and an added note is deleted only after
    // confirmation.
    void revertAndEditorDeleteFollowTheOrigin() {
        AnnotationActionsModel& actions = this->actions();
        AnnotationEditorModel& editor = *actions.editor();
        actions.openEditorFor(nevo::qt::quuid(uuid(10)));
        editor.setText(QStringLiteral("Changed"));
        editor.save();
        // The edit has to be published before the editor opens again, since the next opening must
        // see the override to show Revert.
        landWrites();
        actions.openEditorFor(nevo::qt::quuid(uuid(10)));
        QCOMPARE(editor.origin(), QStringLiteral("Edited"));
        QVERIFY(editor.showsRevert());
        editor.revert();
        QVERIFY(!editor.isOpen());
        QVERIFY(!stored().annotationOverrides.has_value());

        actions.openEditorFor(nevo::qt::quuid(uuid(10)));
        editor.requestDelete();  // a file annotation goes without a question
        QVERIFY(!editor.isOpen());
        QCOMPARE(stored().deletedFileAnnotations().size(), std::size_t(1));

        // An added one asks; cancelling leaves the editor open.
        QVERIFY(actions.save([] {
            nevo::AnnotationEditorRequest r;
            // Only the text and the time limit are given, so the note's id is read from the
            // library below instead of being known beforehand.
            r.text = "Mine";
            r.maxTime = 7200;
            return r;
        }()));
        actions.openEditorFor(nevo::qt::quuid(stored().localNotes[0].id));
        editor.requestDelete();
        QVERIFY(editor.confirmDelete());
        editor.cancelDelete();
        QVERIFY(editor.isOpen());
        QCOMPARE(stored().localNotes.size(), std::size_t(1));
        editor.requestDelete();
        editor.deletePermanently();
        QVERIFY(!editor.isOpen());
        QVERIFY(stored().localNotes.empty());

        // A text that would be stored as "Annotation" says so before Save.
        actions.openNewEditor();
        editor.setText(QStringLiteral("Patient John Smith"));
        // The warning follows the text as it is set, with no save in between, and clears again
        // once the text is harmless.
        QVERIFY(!editor.identifyingWarning().isEmpty());
        editor.setText(QStringLiteral("Blink"));
        QVERIFY(editor.identifyingWarning().isEmpty());
    }

    void searchFilterAndCounts() {
        AnnotationActionsModel& actions = this->actions();
        AnnotationListModel list;
        list.setActions(&actions);
        // Matches on the onset, not the text: 3540 s and 3599.5 s both fall in minute 59, while
        // "Hour" at 3600 s is already past it.
        list.setSearchText(QStringLiteral("59 min"));
        QCOMPARE(listedTexts(list), (std::vector<std::string>{"Late", "Later"}));
        QCOMPARE(list.countText(), QStringLiteral("2 annotations"));
        // Lower case on purpose: the annotation reads "Hour", so the search must ignore case. The
        // count text also has to use the singular for one.
        list.setSearchText(QStringLiteral("hour"));
        QCOMPARE(list.countText(), QStringLiteral("1 annotation"));
        // The search is cleared first, so that the empty list below comes from the filter alone:
        // all four annotations are from the file.
        list.setSearchText({});
        list.setFilter(QStringLiteral("Added"));
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.countText(), QStringLiteral("0 annotations"));
        QVERIFY(list.emptyText().startsWith(QStringLiteral("No annotations added here yet.")));

        // Jumps move the window to the onset.
        list.setFilter(QStringLiteral("All"));
        // rowOf() needs the annotation to be listed, hence the filter set back to "All" before it.
        list.jumpTo(list.rowOf(nevo::qt::quuid(uuid(11))));
        QCOMPARE(viewer_->paging()->windowStart(), 3540.0);
    }

    void quickDraftsAddAndHandOver() {
        AnnotationActionsModel& actions = this->actions();
        // The plot takes the right 500 of the 604 points and shows 10 s, so one second is 50
        // points and x = 354 lies (354 - 104) / 50 = 5 s into the window: 20 + 5 = 25 s.
        actions.pointDraft(354, 40);
        QVERIFY(actions.hasDraft());
        QCOMPARE(actions.draftTimeText(), QStringLiteral("00:25.00"));
        // A draft without text cannot be added yet.
        QVERIFY(!actions.canAddDraft());
        actions.setDraftText(QStringLiteral("Blink"));
        actions.addDraft();
        QVERIFY(!actions.hasDraft());
        QCOMPARE(stored().localNotes.size(), std::size_t(1));
        QCOMPARE(stored().localNotes[0].onsetSeconds, 25.0);
        QCOMPARE(actions.recentTexts(), QStringList{QStringLiteral("Blink")});

        // More hands the draft's span to the editor; a narrow plot opens the editor at once.
        actions.spanDraft(354, 415.7, 30);
        // The span is 415.7 - 354 = 61.7 points, and 61.7 / 50 = 1.234 s, shown as 1.23.
        QCOMPARE(actions.draftDurationText(), QStringLiteral("for 1.23 s"));
        actions.moreDraft();
        QVERIFY(!actions.hasDraft());
        QVERIFY(actions.editor()->isOpen());
        QVERIFY(actions.editor()->hasDuration());
        // The editor receives the duration rounded to hundredths, not the raw 1.234.
        QCOMPARE(actions.editor()->duration(), 1.23);
        actions.editor()->close();
        // 90 points are fewer than the 104 that lie beside the plot, so no room is left to place a
        // draft.
        viewer_->setTraceAreaSize(QSizeF(90, 400));
        actions.addAnnotationAtRedLine();
        QVERIFY(!actions.hasDraft());
        QVERIFY(actions.editor()->isOpen());
        QCOMPARE(actions.editor()->onset(), 25.0);
    }

    // On a real viewer screen the shown annotations are the screen's: a saved annotation is drawn
    // on the traces, and the list's eye follows the screen's set.
    void theScreensOverlaysFollowSavesAndToggles() {
        // A second screen with its own source, cache, clock and workspace, declared before the
        // screen so that they outlive it. It shares app_, so its saves can be read with stored().
        nevo::testing::CountingSource source;
        nevo::WaveformWindowCache cache(source.source());
        const auto executor = std::make_shared<nevo::SynchronousExecutor>();
        FixedClock clock;
        WorkspaceWindowModel workspace;
        ViewerModel screen(executor, cache, clock);
        screen.setApplication(std::make_shared<nevo::ViewerAppModelAdapter>(app_->model()));
        screen.setWorkspace(&workspace);
        screen.setTabKey(QStringLiteral("recording:") + qt(uuid(1)));
        screen.appear();
        QCOMPARE(screen.recordingId(), nevo::qt::quuid(uuid(1)));
        screen.setTraceAreaSize(QSizeF(804, 400));

        AnnotationActionsModel& actions = *screen.annotations()->actions();
        AnnotationListModel list;
        list.setActions(&actions);
        nevo::AnnotationEditorRequest r;
        r.onset = 3;
        r.text = "Spike";
        r.maxTime = 7200;
        QVERIFY(actions.save(r));
        const QString id = qt(stored().localNotes.at(0).id);
        // Exactly the saved note: the four file annotations are not drawn until someone turns them
        // on.
        QCOMPARE(screen.annotations()->visibleAnnotationIDs(),
                 std::set<nevo::Uuid>{stored().localNotes.at(0).id});
        QVERIFY(screen.annotations()->marks()->rowCount() > 0);
        QCOMPARE(
            list.data(list.index(list.rowOf(QUuid::fromString(id))), AnnotationListModel::OverlaySymbolRole)
                .toString(),
            QStringLiteral("eye.fill"));
        list.toggleOverlay(list.rowOf(QUuid::fromString(id)));
        QVERIFY(screen.annotations()->visibleAnnotationIDs().empty());
        QCOMPARE(
            list.data(list.index(list.rowOf(QUuid::fromString(id))), AnnotationListModel::OverlaySymbolRole)
                .toString(),
            QStringLiteral("eye.slash"));
    }

    // Ten thousand annotations fill the list at once, scroll to the end, and one more note is a
    // single inserted row.
    // The marks change in place: kept rows get one notice over the stretch that differs, and only
    // rows beyond the shorter list are inserted or removed, so the page keeps its label items.
    void theMarksModelUpdatesRowsInPlace() {
        // The label is made from the x, so a mark with another x differs in both, while equal x
        // values give equal marks.
        const auto marks = [](std::initializer_list<double> xs) {
            std::vector<ViewerAnnotationMarksModel::Mark> out;
            for (const double x : xs) {
                ViewerAnnotationMarksModel::Mark m;
                m.mark.lineX = x;
                m.mark.label = "At " + std::to_string(x);
                m.color = QColor(255, 149, 0);
                out.push_back(m);
            }
            return out;
        };
        ViewerAnnotationMarksModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        struct Step {
            std::vector<ViewerAnnotationMarksModel::Mark> marks;
            int inserted, removed, changedFirst, changedLast;  // -1: no notice
        };
        // The steps build on each other, as the model keeps its rows between them. For {7, 5, 6,
        // 8} to {7, 9}, two rows are kept, row 1 changes from 5 to 9, and rows 2 and 3 are
        // removed.
        const Step steps[] = {
            {marks({1, 2, 3}), 3, 0, -1, -1},   // rows 0 ... 2 added
            {marks({1, 5, 6}), 0, 0, 1, 2},     // rows 1 and 2 changed in place
            {marks({1, 5, 6}), 0, 0, -1, -1},   // nothing changed: no notice
            {marks({7, 5, 6, 8}), 1, 0, 0, 0},  // row 0 changed, row 3 added
            {marks({7, 9}), 0, 2, 1, 1},        // row 1 changed, rows 2 and 3 removed
            {marks({}), 0, 2, -1, -1},
        };
        for (const Step& step : steps) {
            inserted.clear();
            removed.clear();
            changed.clear();
            model.setMarks(step.marks);
            QCOMPARE(model.rowCount(), static_cast<int>(step.marks.size()));
            // The row signals carry the parent, the first and the last row, so rows 0 to 2 count
            // as 2 - 0 + 1 = 3. No signal counts as 0.
            const auto rows = [](const QSignalSpy& spy) {
                return spy.isEmpty() ? 0 : spy.at(0).at(2).toInt() - spy.at(0).at(1).toInt() + 1;
            };
            QCOMPARE(rows(inserted), step.inserted);
            QCOMPARE(rows(removed), step.removed);
            QCOMPARE(changed.isEmpty() ? -1 : changed.at(0).at(0).toModelIndex().row(), step.changedFirst);
            QCOMPARE(changed.isEmpty() ? -1 : changed.at(0).at(1).toModelIndex().row(), step.changedLast);
            for (int i = 0; i < model.rowCount(); ++i)
                QCOMPARE(model.data(model.index(i), ViewerAnnotationMarksModel::LineXRole).toDouble(),
                         step.marks[static_cast<std::size_t>(i)].mark.lineX);
        }
        // This spy is not cleared between the steps, so it covers all of them.
        QVERIFY(reset.isEmpty());
    }

    void tenThousandAnnotationsScroll() {
        std::vector<nevo::EDFAnnotation> many;
        // The last onset is 9999 * 0.7 = 6999.3 s, inside the recording and before the note added
        // at 7000 s, which therefore sorts to the end.
        for (int i = 0; i < 10000; ++i)
            many.push_back(fileAnnotation(1000 + i, i * 0.7, "Spike " + std::to_string(i)));
        // Replaces what init() stored, and the relaunch makes the app and the screen read it.
        store(recording(many));
        launch();

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(340, 600);
        // Has to come before setSource(), which creates the root item with these properties.
        view.setInitialProperties({{"viewer", QVariant::fromValue(viewer_.get())}});
        view.setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Viewer"),
                                              QStringLiteral("annotations/AnnotationListPanel.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* list = view.rootObject()->property("listModel").value<AnnotationListModel*>();
        QVERIFY(list);
        // A list of the screen works with the screen's one set of actions (its editor and drafts).
        QCOMPARE(list->actions(), viewer_->annotations()->actions());
        QCOMPARE(list->count(), 10000);
        QCOMPARE(list->countText(), QStringLiteral("10000 annotations"));

        auto* rows = findItem(view.rootObject(), QStringLiteral("AnnotationsRows"));
        QVERIFY(rows);
        QVERIFY(findItem(rows, QStringLiteral("AnnotationRow-Spike 0")));
        QVERIFY(!findItem(rows, QStringLiteral("AnnotationRow-Spike 9999")));  // rows are made as they show
        QMetaObject::invokeMethod(rows, "positionViewAtEnd");
        // Retried, since the rows at the end are made only as the view comes to show them.
        QTRY_VERIFY(findItem(rows, QStringLiteral("AnnotationRow-Spike 9999")));

        // The spies start after the list is filled, so they see only the one save below.
        QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
        QSignalSpy resets(list, &QAbstractItemModel::modelReset);
        auto* actions = list->actions();
        nevo::AnnotationEditorRequest r;
        r.onset = 7000;
        r.text = "Last";
        r.maxTime = 7200;
        QVERIFY(actions->save(r));
        landWrites();
        QCOMPARE(list->count(), 10001);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(resets.count(), 0);
    }

    // A file annotation deleted from the panel's list waits under "Deleted from File" with its
    // Restore button, which brings it back; the section's rows come and go without a reset.
    void theDeletedSectionListsAndRestores() {
        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(340, 600);
        view.setInitialProperties({{"viewer", QVariant::fromValue(viewer_.get())}});
        view.setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Viewer"),
                                              QStringLiteral("annotations/AnnotationListPanel.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* list = view.rootObject()->property("listModel").value<AnnotationListModel*>();
        QVERIFY(list);
        auto* deleted = list->deletedRowsModel();
        QSignalSpy resets(deleted, &QAbstractItemModel::modelReset);
        // The button's name carries the annotation's id, so finding it also proves that the right
        // annotation is listed.
        const QString restoreName = QStringLiteral("AnnotationRestore-") + qt(uuid(10));
        QVERIFY(!findItem(view.rootObject(), restoreName));

        list->requestDelete(list->rowOf(nevo::qt::quuid(uuid(10))));
        landWrites();
        QCOMPARE(deleted->count(), 1);
        QQuickItem* restore = nullptr;
        // The assignment inside the check keeps the item found by the last retry for the click
        // below.
        QTRY_VERIFY((restore = findItem(view.rootObject(), restoreName)) != nullptr);
        // Raises the button's signal directly, so the test does not depend on where the section
        // has scrolled to.
        QMetaObject::invokeMethod(restore, "clicked");
        landWrites();
        QCOMPARE(deleted->count(), 0);
        QVERIFY(!stored().annotationOverrides.has_value());
        QTRY_VERIFY(!findItem(view.rootObject(), restoreName));
        QCOMPARE(resets.count(), 0);
    }

    // The sheet layouts (outside a workspace tab): the list's rows with their facts and buttons,
    // its add button that always opens the editor, and the editor's form with Revert and Delete
    // for an edited file annotation.
    void theSheetLayoutsListAndEdit() {
        AnnotationActionsModel& actions = this->actions();
        nevo::AnnotationEditorRequest lasting;
        lasting.onset = 40;
        lasting.hasDuration = true;
        lasting.duration = 12.34;
        lasting.text = "Run";
        lasting.kind = nevo::AnnotationKind::artifact;
        lasting.maxTime = 7200;
        // Saved before the sheet is made, so its row is there when the view first shows.
        QVERIFY(actions.save(lasting));
        landWrites();

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(620, 560);
        view.setInitialProperties({{"viewer", QVariant::fromValue(viewer_.get())}});
        view.setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Viewer"),
                                              QStringLiteral("annotations/AnnotationListSheet.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QQuickItem* root = view.rootObject();
        auto* row = findItem(root, QStringLiteral("AnnotationRow-Run"));
        QVERIFY(row);
        QCOMPARE(findItem(row, QStringLiteral("AnnotationRowLength"))->isVisible(), true);
        // The stored 12.34 s is shown to one decimal.
        QCOMPARE(row->property("lengthText").toString(), QStringLiteral("12.3 s"));
        QCOMPARE(row->property("kindText").toString(), QStringLiteral("Artifact"));
        QCOMPARE(row->property("originText").toString(), QStringLiteral("Added here"));
        auto* plain = findItem(root, QStringLiteral("AnnotationRow-Eyes open"));
        QVERIFY(plain);
        // The length item exists in each of these rows and is only hidden when the annotation has
        // no duration, so visibility is checked, not presence.
        QVERIFY(!findItem(plain, QStringLiteral("AnnotationRowLength"))->isVisible());
        const QString runId = qt(stored().localNotes.at(0).id);
        auto* eye = findItem(row, QStringLiteral("AnnotationRowOverlay-") + runId);
        QVERIFY(eye);
        QCOMPARE(eye->property("symbol").toString(), QStringLiteral("eye.fill"));
        // A real click at the item's middle, mapped to the window, so it also fails if something
        // covers the button.
        QTest::mouseClick(&view, Qt::LeftButton, {},
                          eye->mapToScene(QPointF(eye->width() / 2, eye->height() / 2)).toPoint());
        QVERIFY(!actions.isOverlayVisible(QUuid::fromString(runId)));
        QCOMPARE(eye->property("symbol").toString(), QStringLiteral("eye.slash"));
        QVERIFY(findItem(root, QStringLiteral("AnnotationsSheetFooter")));

        // "Add Annotation" opens the editor even with a plot to draft on.
        viewer_->annotations()->setAnnotating(true);
        auto* add = findItem(root, QStringLiteral("AnnotationsAddButton"));
        QVERIFY(add);
        QTest::mouseClick(&view, Qt::LeftButton, {},
                          add->mapToScene(QPointF(add->width() / 2, add->height() / 2)).toPoint());
        QVERIFY(actions.editor()->isOpen());
        QVERIFY(!actions.hasDraft());
        actions.editor()->close();

        // The editor's sheet layout over an edited file annotation: Revert and "Delete Annotation".
        nevo::AnnotationEditorRequest edit;
        // Naming an existing annotation makes this save an edit of it; the earlier requests leave
        // this unset and add a note.
        edit.annotationID = uuid(10);
        edit.onset = 30;
        edit.text = "Eyes shut";
        edit.maxTime = 7200;
        QVERIFY(actions.save(edit));
        landWrites();
        actions.openEditorFor(nevo::qt::quuid(uuid(10)));
        QQuickView editorView;
        editorView.setResizeMode(QQuickView::SizeRootObjectToView);
        editorView.resize(560, 500);
        editorView.setInitialProperties({{"editor", QVariant::fromValue<QObject*>(actions.editor())}});
        editorView.setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Viewer"),
                                                    QStringLiteral("annotations/AnnotationEditorSheet.qml")));
        QCOMPARE(editorView.status(), QQuickView::Ready);
        editorView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editorView));
        QQuickItem* form = editorView.rootObject();
        QVERIFY(findItem(form, QStringLiteral("AnnotationRevert"))->isVisible());
        auto* remove = findItem(form, QStringLiteral("AnnotationDelete"));
        QVERIFY(remove && remove->isVisible());
        QCOMPARE(remove->property("text").toString(), QStringLiteral("Delete Annotation"));
        QVERIFY(!findItem(form, QStringLiteral("AnnotationDurationStepper"))->isVisible());
        auto* save = findItem(form, QStringLiteral("AnnotationSave"));
        QVERIFY(save && save->isEnabled());
        QTest::mouseClick(&editorView, Qt::LeftButton, {},
                          save->mapToScene(QPointF(save->width() / 2, save->height() / 2)).toPoint());
        QVERIFY(!actions.editor()->isOpen());

        // Pictures are saved only when this variable names a folder; an ordinary run skips the
        // block.
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            view.grabWindow().save(dir + "/annotation-list-sheet-light.png");
            // Opened again for the picture, because the click on Save closed it.
            actions.openEditorFor(nevo::qt::quuid(uuid(10)));
            QTest::qWait(50);
            editorView.grabWindow().save(dir + "/annotation-editor-sheet-light.png");
        }
    }

    // A sideways drag on a sheet row reveals its Delete button, which deletes like the menu's
    // Delete; a full swipe deletes at once: a file annotation goes, an added one asks first.
    void sheetRowsSwipeToDelete() {
        AnnotationActionsModel& actions = this->actions();
        nevo::AnnotationEditorRequest mine;
        mine.onset = 40;
        mine.text = "Mine";
        mine.maxTime = 7200;
        QVERIFY(actions.save(mine));

        QQuickView view;
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(620, 560);
        view.setInitialProperties({{"viewer", QVariant::fromValue(viewer_.get())}});
        view.setSource(nevo::qt::qmlModuleUrl(QStringLiteral("Nevoscan.Viewer"),
                                              QStringLiteral("annotations/AnnotationListSheet.qml")));
        QCOMPARE(view.status(), QQuickView::Ready);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QQuickItem* root = view.rootObject();
        auto* list = root->property("listModel").value<AnnotationListModel*>();
        QVERIFY(list);
        // Starts at 40% of the row's width, moves in ten equal steps (-60 gives -6 points each)
        // and lets go at the end point. A single jump would not look like a drag to the handlers.
        const auto drag = [&](const QString& rowName, int dx) {
            auto* row = findItem(root, rowName);
            QVERIFY(row);
            const QPoint from = row->mapToScene(QPointF(row->width() * 0.4, 12)).toPoint();
            QTest::mousePress(&view, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 10; ++step) QTest::mouseMove(&view, from + QPoint(dx * step / 10, 0));
            QTest::mouseRelease(&view, Qt::LeftButton, {}, from + QPoint(dx, 0));
        };

        // Half a button's width and more opens the row; nothing is deleted yet.
        const QString eyes = qt(uuid(10));
        drag(QStringLiteral("AnnotationRow-Eyes open"), -60);
        QTRY_COMPARE(root->property("swipedId").toString(), eyes);
        auto* swipe = findItem(root, QStringLiteral("AnnotationSwipe-") + eyes);
        QVERIFY(swipe);
        // Looked up inside this row's swipe item, since the button's name has no id in it to tell
        // the rows apart.
        auto* button = findItem(swipe, QStringLiteral("WorkspaceSwipeDelete"));
        QVERIFY(button);
        QTRY_VERIFY(button->opacity() > 0.9);
        // The row's content has moved aside (it springs there) and uncovered the button.
        auto* content = findItem(swipe, QStringLiteral("AnnotationSwipeContent-") + eyes);
        QVERIFY(content);
        // The content rests 84 points to the left, the width it uncovers. Half of that is 42, so
        // the drag of 60 opens the row while the one of 30 below springs back.
        QTRY_VERIFY(std::abs(content->mapToItem(swipe, QPointF(0, 0)).x() + 84) < 0.5);
        QCOMPARE(stored().deletedFileAnnotations().size(), std::size_t(0));
        // Four from the file and the added note.
        QCOMPARE(list->count(), 5);
        QTest::mouseClick(&view, Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QCOMPARE(stored().deletedFileAnnotations().size(), std::size_t(1));
        QCOMPARE(list->count(), 4);
        QCOMPARE(root->property("swipedId").toString(), QString());

        // A short drag springs back.
        drag(QStringLiteral("AnnotationRow-Late"), -30);
        QCOMPARE(root->property("swipedId").toString(), QString());
        QCOMPARE(list->count(), 4);

        // A full swipe: the added note waits for "Delete Permanently", the file annotation goes.
        drag(QStringLiteral("AnnotationRow-Mine"), -200);
        // Even a full swipe may not remove an added note without the question; the cancel below
        // keeps it for the last count.
        QVERIFY(list->hasPendingDelete());
        QCOMPARE(stored().localNotes.size(), std::size_t(1));
        list->cancelDelete();
        drag(QStringLiteral("AnnotationRow-Late"), -200);
        QCOMPARE(stored().deletedFileAnnotations().size(), std::size_t(2));
        // "Mine", "Later" and "Hour" are left.
        QCOMPARE(list->count(), 3);
        QCOMPARE(root->property("swipedId").toString(), QString());

        drag(QStringLiteral("AnnotationRow-Later"), -70);
        QTRY_COMPARE(root->property("swipedId").toString(), qt(uuid(12)));
        const QString dir = qEnvironmentVariable("NEVOSCAN_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            QTest::qWait(1500);  // every row's spring has settled
            view.grabWindow().save(dir + "/annotation-list-sheet-swiped-light.png");
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it, at
// the end.
NEVOSCAN_QTEST_MAIN(ViewerAnnotationsTest)
#include "tst_viewer_annotations.moc"
