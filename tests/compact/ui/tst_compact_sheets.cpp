// The compact recording sheets in the application, offscreen at 390 x 844 over a test-signal
// recording (tests/support) imported into fresh Documents: the Research Handoff sheet's stages (setup,
// generating, result) with Share and Files held back until the saved package's checksums matched and the
// share popup over a verified copy; "Not verified" and Share and Files off for a package changed after
// saving; a cancelled generation leaving no package and no record; the Recording Files page asking about
// annotation text before the de-identified copy; the montage editor's mode sections; and the
// electrode placement sheet's candidates. MNE-Python (/usr/bin/python3) judges the de-identified copy
// (anonymous header fields, the cleared start date, no annotations after "Remove All Annotation
// Text") and the package (events.tsv parses; load_mne.py gives the summary's channels and length).
#include <QProcess>
#include <QUuid>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <algorithm>

#include "app/AppModel.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/AppSettings.h"
#include "app/ui/EEG_NevoscanApp.h"
#include "app/ui/RootViewModel.h"
#include "base/Files.h"
#include "compact/ui/sheets/PhoneHandoffSheetModel.h"
#include "compact/ui/sheets/PhoneRecordingSheetModels.h"
#include "compact/ui/sheets/PhoneSheetShares.h"
#include "compact/viewer/PhoneViewerSignal.h"
#include "exportpanels/ExportPanelAppModelAdapter.h"
#include "exportpanels/ExportService.h"
#include "import/AnonymizationService.h"
#include "kit/ui/QtConversions.h"
#include "store/RecordingLibrary.h"
#include "support/QtTestMain.h"
#include "support/TestSignalRecording.h"

namespace fs = std::filesystem;
namespace ep = nevo::exportpanels;

namespace {

// Walks the item tree depth first and returns the first visible item with the name, or null. A
// hidden item ends the walk below it, since Qt Quick counts an item as visible only while its
// parents are. A null result therefore means "not created" or "not showing", and the tests use
// `!item(...)` for both. Opacity and position are not looked at.
QQuickItem* shown(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shown(child, name)) return found;
    return nullptr;
}

// The application's export view with its checksum checks held until the test lets them run.
class HeldVerification final : public ep::ExportPanelAppModel {
public:
    explicit HeldVerification(std::shared_ptr<ep::ExportPanelAppModel> inner) : inner_(std::move(inner)) {}
    std::vector<nevo::PreprocessingRun> preprocessingRuns(const nevo::Uuid& r) const override {
        return inner_->preprocessingRuns(r);
    }
    std::optional<nevo::Recording> currentRecording(const nevo::Uuid& r) const override {
        return inner_->currentRecording(r);
    }
    fs::path recordingFile(const nevo::Recording& r) const override { return inner_->recordingFile(r); }
    std::function<nevo::EDFHeader()> headerRead(const nevo::Recording& r) override {
        return inner_->headerRead(r);
    }
    void saveExportRecordInBackground(const nevo::LocalExportRecord& record,
                                      const nevo::CancellationToken& cancel,
                                      std::function<void(bool)> done) override {
        inner_->saveExportRecordInBackground(record, cancel, std::move(done));
    }
    std::optional<nevo::LocalExportRecord> exportRecord(const nevo::Uuid& id) const override {
        return inner_->exportRecord(id);
    }
    std::optional<fs::path> savedExportURL(const nevo::LocalExportRecord& record) override {
        return inner_->savedExportURL(record);
    }
    std::optional<std::string> activeError() const override { return inner_->activeError(); }
    std::vector<nevo::PreprocessingRun> allPreprocessingRuns() const override {
        return inner_->allPreprocessingRuns();
    }
    std::vector<nevo::SavedResearchWindow> savedWindows(const nevo::Uuid& r) const override {
        return inner_->savedWindows(r);
    }
    // The one call that is not passed straight on: it is queued, so a test can look at the sheet
    // while its check is still pending. `done` does not run before release().
    void verifiedExportURL(const nevo::LocalExportRecord& record, const nevo::CancellationToken& cancel,
                           std::function<void(std::optional<fs::path>)> done) override {
        // The record and the token are captured by value because the caller's references may be
        // gone by release(). The lambda is mutable so that `done` can be moved out, which makes a
        // queued check good for a single run. It also captures `this`, so the view has to be alive
        // when the check runs.
        held_.push_back([this, record, cancel, done = std::move(done)]() mutable {
            inner_->verifiedExportURL(record, cancel, std::move(done));
        });
    }
    std::size_t heldCount() const { return held_.size(); }
    void release() {
        // The list is moved out before anything runs, so a check asked for from inside a callback
        // goes into the emptied `held_` and does not disturb this loop. Such a check then waits
        // for the next release().
        auto held = std::move(held_);
        held_.clear();
        for (auto& run : held) run();
    }

private:
    std::shared_ptr<ep::ExportPanelAppModel> inner_;
    std::vector<std::function<void()>> held_;
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, and they share one window, one
// application and one imported recording. A test therefore closes the sheets it opened and puts
// back the recording settings it changed, because the next one starts from the recording page as
// it was left.
class CompactSheetsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    std::shared_ptr<AppSettings> settings_;
    std::unique_ptr<EEG_NevoscanApp> app_;
    // Belongs to the application's QML engine, so it dangles once `app_` is reset.
    QQuickWindow* window_ = nullptr;
    // The imported recording's id as text, turned back into a nevo::Uuid or a QUuid where a call
    // needs one.
    QString recordingId_;

    QQuickItem* item(const QString& name) const {
        // Starts one level above the content item when it has a parent, so that items placed
        // beside the content, and not just inside it, are found as well.
        QQuickItem* root = window_->contentItem()->parentItem() ? window_->contentItem()->parentItem()
                                                                : window_->contentItem();
        return shown(root, name);
    }
    // Runs the event loop for a fixed time. It is for transitions that have no state to poll;
    // where there is a state, the tests wait with QTRY_ instead.
    void settle(int ms = 150) const { QTest::qWait(ms); }
    // Sends a real mouse click to the middle of the named item, in scene coordinates. False means
    // the item is not showing or is disabled, so QVERIFY(click(...)) checks both. True means only
    // that the click was sent, which is why callers go on to check its effect.
    bool click(const QString& name) const {
        QQuickItem* target = item(name);
        if (!target || !target->isEnabled()) return false;
        QTest::mouseClick(window_, Qt::LeftButton, {},
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        settle();
        return true;
    }
    nevo::app::AppModel& model() const { return app_->appModel()->model(); }
    // The page's model, or null while the page is not showing, which lets initTestCase() use it as
    // a wait condition. It comes back as a plain QObject, so its methods are invoked by name.
    QObject* recordingPage() const {
        QQuickItem* host = item(QStringLiteral("PhoneRecordingPageHost"));
        return host ? host->property("model").value<QObject*>() : nullptr;
    }
    // Opens the sheet through the page's model and returns the sheet's own model, the one its
    // controls are bound to. Null means that the page is not showing or that no sheet with such a
    // model turned up within the wait.
    PhoneHandoffSheetModel* openHandoff() {
        QObject* page = recordingPage();
        if (!page) return nullptr;
        QMetaObject::invokeMethod(page, "showSheet", Q_ARG(QString, QStringLiteral("handoff")));
        settle(400);
        // Searches the window's QObject tree instead of using item(), which sees visual items
        // alone. A candidate whose `model` is not a PhoneHandoffSheetModel is passed over.
        for (auto* sheet : window_->findChildren<QObject*>(QStringLiteral("PhoneResearchHandoffSheet")))
            if (auto* m = sheet->property("model").value<PhoneHandoffSheetModel*>()) return m;
        return nullptr;
    }
    // Asks the page to close its current sheet and waits for it to go. With no recording page
    // showing it only waits, so it can be called at the end of a test in either case.
    void closeSheets() {
        if (QObject* page = recordingPage()) QMetaObject::invokeMethod(page, "closeSheet");
        settle(400);
    }
    // Counts the saved export records whose type starts with "Research Handoff". Records from
    // earlier tests are included, so compare a count from before with one from after and do not
    // expect a fixed number.
    std::size_t handoffRecords() const {
        std::size_t n = 0;
        for (const auto& record : model().exportRecords())
            if (record.exportType.starts_with("Research Handoff")) ++n;
        return n;
    }
    // A model over the window's application whose checksum checks wait for `held`.
    std::unique_ptr<PhoneHandoffSheetModel> heldModel(std::shared_ptr<HeldVerification>& held) {
        // The sheet model made here has no sheet on screen, but it works on the running
        // application's model, so its export records and errors appear there. `held` is an output:
        // the caller needs it to release the checks. Callers declare it before the sheet, so the
        // sheet is destroyed first.
        auto inner = std::make_shared<ep::ExportPanelAppModelAdapter>(model());
        held = std::make_shared<HeldVerification>(inner);
        auto sheet = std::make_unique<PhoneHandoffSheetModel>();
        // Both optionals are dereferenced unchecked: `recordingId_` must hold a valid id, and that
        // recording must be in the library, as initTestCase() arranges.
        const auto recording = held->currentRecording(*nevo::qt::uuid(recordingId_));
        nevo::workspace::ResearchHandoffPageInputs inputs;
        inputs.recording = *recording;
        inputs.start = 0;
        inputs.end = 30;
        inputs.channelIndexes = recording->selectedSignalChannelIndexes();
        // The same held view goes to the sheet and to its share services, so a check asked for by
        // either one waits for release().
        sheet->open(held, model().services().executor, ep::standardHandoffEngine(), nullptr,
                    nevo::compact::phoneSheetShareServices(held, model().services().executor), inputs);
        return sheet;
    }

private slots:
    void initTestCase() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("compact-sheets");
        const fs::path documents = temp_->path() / "Documents";
        // The inner block stages, commits and saves the recording and removes the completion
        // journal before the application exists. The service and the library are gone by the time
        // the application opens the same folder, and it finds an ordinary stored recording there.
        fs::create_directories(documents);
        {
            const fs::path source = temp_->path() / "test_signals.edf";
            nevo::testing::writeTestSignalRecording(source);
            const nevo::AnonymizationService service{documents};
            const nevo::store::RecordingLibrary library{documents};
            nevo::PendingRecordingDraft draft = service.stageImport(source);
            draft.recording.displayName = "Evening Rest";
            service.commitDraft(draft, draft.recording);
            // The library is saved with this one recording, which is what lets later tests read it
            // as `recordings().front()`.
            library.save({draft.recording});
            service.removeCompletionJournal();
            recordingId_ = QString::fromStdString(draft.id.text());
        }
        settings_ =
            std::make_shared<AppSettings>(QString::fromStdString((temp_->path() / "settings.json").string()));
        EEG_NevoscanApp::Options options;
        options.documents = documents;
        options.settings = settings_;
        // The first entry stands for the program name, as in argv.
        options.arguments = {QStringLiteral("eeg-nevoscan"), QStringLiteral("--ui-testing")};
        app_ = std::make_unique<EEG_NevoscanApp>(options);
        QVERIFY(app_->load());
        // `value(0)` gives null when loading made no root object, and the cast gives null for a
        // root that is not a window. The next check reports both cases.
        window_ = qobject_cast<QQuickWindow*>(app_->engine().rootObjects().value(0));
        QVERIFY(window_);
        // The size is set before the window is shown. A later test relies on the width when it
        // expects the Channels panel to be exactly 390 wide.
        window_->resize(390, 844);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QTRY_VERIFY(item(QStringLiteral("MainTabView")));
        // Brings up the recording page over the loaded application. The tests reach their sheets
        // through recordingPage(), so setup is not finished until it returns a model.
        model().setRecordingToPresent(nevo::qt::uuid(recordingId_));
        QTRY_VERIFY_WITH_TIMEOUT(recordingPage() != nullptr, 10000);
    }
    void cleanupTestCase() {
        // The application goes first because it works on files in the temporary folder, which
        // `temp_` removes. `window_` must not be used after this.
        app_.reset();
        temp_.reset();
    }

    // Setup, Generate, the result stage; Share and Files wait for the checksums; Share opens the
    // share popup over a copy in the compact share folder.
    void handoffStagesAndAVerifiedShare() {
        PhoneHandoffSheetModel* sheet = openHandoff();
        QVERIFY(sheet);
        QVERIFY(item(QStringLiteral("ResearchHandoffSetup")));
        // Extras: Analysis Results starts on, bound to the power-spectrum outputs.
        QVERIFY(sheet->includePSD());
        QVERIFY(item(QStringLiteral("IncludePSDOutputsToggle")));
        QCOMPARE(item(QStringLiteral("IncludePSDOutputsToggle"))->property("isOn").toBool(), true);
        // Kept from before generation because its second field is compared with the package later.
        // The fields are separated by " | ": the first is the range, the second begins with the
        // channel count, and the last is "Original".
        const QString summary = sheet->summaryLine();
        QCOMPARE(summary.section(QStringLiteral(" | "), 0, 0), QStringLiteral("00:00 to 00:30"));
        QVERIFY(sheet->summaryLine().endsWith(QStringLiteral(" | Original")));
        QVERIFY(item(QStringLiteral("GenerateResearchHandoffButton"))->isEnabled());
        QVERIFY(click(QStringLiteral("GenerateResearchHandoffButton")));
        // Either state is accepted because click() waits 150 ms after the press, and a quick
        // generation may already be finished by then.
        QVERIFY(sheet->isGenerating() || sheet->hasResult());
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasResult(), 60000);
        QTRY_VERIFY(item(QStringLiteral("ResearchHandoffResult")));
        // The result stage appears before the checksums have been compared, so this is a separate
        // wait. Share and Files are checked only after it has passed.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->verification(), QStringLiteral("verified"), 30000);
        QVERIFY(sheet->shareEnabled());
        QVERIFY(sheet->filesEnabled());
        QVERIFY(sheet->inside().contains(QStringLiteral("MNE loader")));
        QVERIFY(sheet->inside().contains(QStringLiteral("PSD results")));
        QVERIFY(sheet->factsLine().contains(QStringLiteral(" files | ")));
        {
            // MNE loads the package with the summary's channels and duration; events.tsv parses.
            const QString channels =
                summary.section(QStringLiteral(" | "), 1, 1).section(QLatin1Char(' '), 0, 0);
            // The script runs inside the package's `scripts` folder, so `../metadata/events.tsv`
            // and `..` lead to the package itself. `runpy.run_path` returns the globals of
            // load_mne.py, from which `load_bundle` is called directly, without running a
            // `__main__` block.
            const QString folder = sheet->artifactUrl().toLocalFile();
            QProcess python;
            python.setWorkingDirectory(folder + QStringLiteral("/scripts"));
            python.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral(
                              "import csv, runpy\n"
                              "rows = list(csv.DictReader(open('../metadata/events.tsv'), delimiter='\\t'))\n"
                              "assert all('onset' in r and 'duration' in r for r in rows)\n"
                              "raw = runpy.run_path('load_mne.py')['load_bundle']('..')\n"
                              "print(len(raw.ch_names), raw.n_times / raw.info['sfreq'])\n")});
            // False also when the interpreter cannot be started, which fails the test. A missing
            // Python module only skips it, and that is decided from the error text below.
            QVERIFY(python.waitForFinished(300000));
            // Read once into a variable, because reading empties the buffer and the text is needed
            // for the skip and again for the failure message.
            const QString err = QString::fromUtf8(python.readAllStandardError());
            if (python.exitCode() != 0 && err.contains(QStringLiteral("No module named")))
                QSKIP("MNE-Python is not installed for /usr/bin/python3");
            QVERIFY2(python.exitCode() == 0, qPrintable(err));
            // The script prints the channel count and the samples divided by the sampling rate.
            // For a summary that says 8 channels, the expected text is "8 30.0", since the range
            // is 30 s long.
            QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(),
                     channels + QStringLiteral(" 30.0"));
        }
        QTRY_VERIFY(item(QStringLiteral("ResearchHandoffShare")) &&
                    item(QStringLiteral("ResearchHandoffShare"))->isEnabled());

        // Connected before the click so that the signal cannot be missed. Its first argument lists
        // the files to share, and its second the folders that hold them.
        QSignalSpy ready(sheet, &PhoneHandoffSheetModel::shareReady);
        QVERIFY(click(QStringLiteral("ResearchHandoffShare")));
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 1, 30000);
        const QVariantList urls = ready.at(0).at(0).toList();
        QCOMPARE(urls.size(), 1);
        QVERIFY(fs::exists(nevo::qt::path(urls.at(0).toUrl().toLocalFile())));
        QVERIFY(!sheet->resultStatus().isValid());
        // The share popup shows the copy; closing it removes the copy's folder.
        QObject* activity = window_->findChild<QObject*>(QStringLiteral("PhoneShareActivity"));
        QTRY_VERIFY(activity && activity->property("shown").toBool());
        const QStringList folders = ready.at(0).at(1).toStringList();
        // Closes the popup through its property. The folders were read from the signal beforehand,
        // so their removal can be checked once the popup has gone.
        activity->setProperty("shown", false);
        settle(600);
        for (const QString& folder : folders) QVERIFY(!fs::exists(nevo::qt::path(folder)));
        closeSheets();
    }

    // The handoff's range strip: a press up to 20 points outside a handle moves that bound alone
    // (in tenths, at least 0.1 s from the other); further out the whole segment moves with its
    // length kept.
    void theHandoffStripsHandlesMoveOneBound() {
        PhoneHandoffSheetModel* sheet = openHandoff();
        QVERIFY(sheet);
        QCOMPARE(sheet->scopeKind(), QStringLiteral("Custom Segment"));
        QTRY_VERIFY(item(QStringLiteral("HandoffRangeStrip")));
        QQuickItem* track = item(QStringLiteral("HandoffRangeStrip"));
        // `window` is the item drawn for the selected segment. The strip that takes the drag calls
        // is the track's parent, so the track's width has to be handed to it.
        QQuickItem* window = shown(track, QStringLiteral("PhoneWindowStripWindow"));
        QVERIFY(window);
        QQuickItem* strip = track->parentItem();
        const double total = sheet->totalSeconds();
        QVERIFY(total > 60);
        const double k = track->width() / total;  // points a second
        // Plays one drag from a scene position. `fromX` becomes a position within the track, and
        // `seconds` becomes points through `k`: on a track 300 points wide over 120 s, k is 2.5
        // and -10 s is -25 points. The four moves give the distance from the press, not from the
        // previous move: -2.5, -5, -7.5 and then -10 s.
        const auto drag = [&](double fromX, double seconds) {
            const double x = fromX - track->mapToScene(QPointF(0, 0)).x();
            QVERIFY(QMetaObject::invokeMethod(strip, "dragBegan", Q_ARG(double, x),
                                              Q_ARG(double, track->width())));
            for (int step = 1; step <= 4; ++step)
                QVERIFY(QMetaObject::invokeMethod(strip, "dragMoved", Q_ARG(double, k* seconds* step / 4)));
            QVERIFY(QMetaObject::invokeMethod(strip, "dragEnded"));
            settle(50);
        };
        // `left` and `right` are functions because the segment moves after a drag. They give its
        // present edges in scene coordinates, which is what `drag` expects.
        const auto left = [&] { return window->mapToScene(QPointF(0, 0)).x(); };
        const auto right = [&] { return window->mapToScene(QPointF(window->width(), 0)).x(); };
        QCOMPARE(sheet->customStart(), 0.0);
        QCOMPARE(sheet->customEnd(), 30.0);
        // The end handle, 15 points outside: the end alone, in tenths.
        drag(right() + 15, -10);
        // The start must be exactly where it was, while the end may be up to 1 s from 20. The line
        // after that checks the tenths: rounding the value to one decimal must not change it.
        QCOMPARE(sheet->customStart(), 0.0);
        QVERIFY2(std::abs(sheet->customEnd() - 20) <= 1, qPrintable(QString::number(sheet->customEnd())));
        QCOMPARE(std::round(sheet->customEnd() * 10) / 10, sheet->customEnd());
        // The start handle: the start alone.
        const double end = sheet->customEnd();
        // The segment still starts at 0, so a press 15 points to its left lies outside the track,
        // at about -15, and must still take hold of the start handle.
        drag(left() - 15, 5);
        QCOMPARE(sheet->customEnd(), end);
        QVERIFY2(std::abs(sheet->customStart() - 5) <= 1, qPrintable(QString::number(sheet->customStart())));
        QCOMPARE(std::round(sheet->customStart() * 10) / 10, sheet->customStart());
        // The end dragged past the start stops 0.1 s after it.
        const double start = sheet->customStart();
        // The distance goes 20 s beyond the start. With a segment from 5 to 20 it is -35 s, which
        // would put the end at -15, so it stops at 5.1 instead.
        drag(right() + 15, -(end - start) - 20);
        QCOMPARE(sheet->customStart(), start);
        QVERIFY(std::abs(sheet->customEnd() - (start + 0.1)) < 1e-9);
        // 25 points outside the end handle: the whole segment moves, its length kept.
        sheet->setEnds(start, start + 10);
        settle(50);
        drag(right() + 25, 10);
        QVERIFY(sheet->customStart() > start + 8);
        QVERIFY(std::abs(sheet->customEnd() - sheet->customStart() - 10) < 1e-6);
        closeSheets();
    }

    // A package changed after saving ends at "Not verified": Share and Files stay off.
    void aChangedPackageIsNotVerified() {
        std::shared_ptr<HeldVerification> held;
        auto sheet = heldModel(held);
        QVERIFY(sheet->found());
        sheet->generate();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasResult(), 60000);
        // This state can be relied on because the check is still queued. With an ordinary export
        // view it could already be over by now.
        QCOMPARE(sheet->verification(), QStringLiteral("checking"));
        QVERIFY(!sheet->shareEnabled());
        QVERIFY(!sheet->filesEnabled());
        // Saving the package asked for exactly one check, so the release below settles this
        // package and nothing else.
        QCOMPARE(held->heldCount(), std::size_t(1));
        const fs::path folder = nevo::qt::path(sheet->artifactUrl().toLocalFile());
        // Guards the test itself: if no README.md were found, the package would still be intact
        // and the failure expected below would have no cause.
        bool changed = false;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename() == "README.md") {
                // The stream is a temporary, closed at the end of this statement, so the added
                // line is in the file before the checksums are read.
                std::ofstream(entry.path(), std::ios::app) << "changed\n";
                changed = true;
            }
        QVERIFY(changed);
        held->release();
        QTRY_COMPARE_WITH_TIMEOUT(sheet->verification(), QStringLiteral("failed"), 30000);
        QVERIFY(!sheet->shareEnabled());
        QVERIFY(!sheet->filesEnabled());
        // Files is also tried directly, past the disabled button: the model itself has to refuse.
        // saveToFiles() reports that by returning false, while share() returns nothing and is
        // judged by isPreparingShare().
        QVERIFY(!sheet->saveToFiles(QUrl::fromLocalFile(QString::fromStdString(temp_->path().string()))));
        sheet->share();  // refused: nothing to share
        QVERIFY(!sheet->isPreparingShare());
        // The application says why the package failed its check.
        QTRY_VERIFY(app_->appModel()->hasActiveError());
        // The error belongs to the shared application, so it is cleared, and given time to leave
        // the screen, before the next test uses the window.
        app_->appModel()->clearActiveError();
        settle(400);
    }

    // Analysis Results off: the package holds no power-spectrum outputs and Inside shows no
    // "PSD results" chip.
    void aHandoffWithoutAnalysisResultsHasNoPSDChip() {
        std::shared_ptr<HeldVerification> held;
        auto sheet = heldModel(held);
        QVERIFY(sheet->includePSD());
        // Set before generate(), so the choice applies to the package that is built. The check
        // before it shows that this really changes the default.
        sheet->setIncludePSD(false);
        QVERIFY(!sheet->includePSD());
        sheet->generate();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasResult(), 60000);
        // Waits for a chip that is expected before looking for the one that is not. An empty list
        // would also lack "PSD results" and would prove nothing.
        QTRY_VERIFY(sheet->inside().contains(QStringLiteral("MNE loader")));
        QVERIFY(!sheet->inside().contains(QStringLiteral("PSD results")));
        // The package must also pass its check without those outputs, so leaving them out does not
        // count as a missing file.
        held->release();
        QTRY_COMPARE_WITH_TIMEOUT(sheet->verification(), QStringLiteral("verified"), 30000);
    }

    // Cancelling right after Generate leaves no package and no record; the setup stage stays.
    void aCancelledGenerationLeavesNoPackage() {
        std::shared_ptr<HeldVerification> held;
        auto sheet = heldModel(held);
        const std::size_t before = handoffRecords();
        sheet->generate();
        // True as soon as generate() returns, with no event loop in between, so the cancel below
        // reaches a generation that is under way.
        QVERIFY(sheet->isGenerating());
        sheet->cancelGeneration();
        // Cancelling is a request: the sheet may stay in its generating state until the work has
        // stopped, so this waits and does not check at once.
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->isGenerating(), 30000);
        QVERIFY(!sheet->hasResult());
        QCOMPARE(handoffRecords(), before);
        // The setup stage has to say what happened. The status is a map, and its warning icon
        // tells this outcome from an empty status.
        QVERIFY(sheet->setupStatus().isValid());
        QCOMPARE(sheet->setupStatus().toMap().value(QStringLiteral("icon")).toString(),
                 QStringLiteral("exclamationmark.triangle"));
        // No check was asked for, which fits there being no saved package to verify.
        QCOMPARE(held->heldCount(), std::size_t(0));
    }

    // The de-identified copy asks first; Cancel exports nothing.
    void recordingFilesAskAboutAnnotationText() {
        QObject* page = recordingPage();
        QVERIFY(page);
        QMetaObject::invokeMethod(page, "openFiles");
        QTRY_VERIFY(item(QStringLiteral("PhoneRecordingFilesPage")));
        settle(800);  // the push's transition
        QVERIFY(item(QStringLiteral("RecordingFiles-selectedChannelsCSV")));
        QVERIFY(item(QStringLiteral("RecordingFiles-segmentExport")));
        // The page's own model, used below to answer the question and to follow the export without
        // going through the controls.
        auto* files = item(QStringLiteral("PhoneRecordingFilesPage"))
                          ->property("files")
                          .value<PhoneRecordingFilesModel*>();
        QVERIFY(files);
        QVERIFY(click(QStringLiteral("RecordingFiles-anonymisedEDFCopy")));
        QTRY_VERIFY(item(QStringLiteral("DeidentifiedEDFRemoveAllAnnotationText")));
        QVERIFY(item(QStringLiteral("DeidentifiedKeepAnnotations")));
        QVERIFY(files->asksAnnotationText());
        QVERIFY(!files->isRunning());
        // Dismisses the question without choosing an answer. Afterwards the buttons must be gone
        // and nothing may have started.
        files->setAsksAnnotationText(false);
        settle(400);
        QVERIFY(!item(QStringLiteral("DeidentifiedEDFRemoveAllAnnotationText")));
        QVERIFY(!files->isRunning());
        // "Remove All Annotation Text": the copy MNE reads has anonymous header fields, the cleared
        // start date and no annotations.
        QSignalSpy shared(files, &PhoneRecordingFilesModel::shareReady);
        // `true` stands for removing the text. The spy above is already connected, so the copy's
        // signal is caught however soon it comes.
        files->chooseAnnotationText(true);
        QTRY_VERIFY_WITH_TIMEOUT(!files->isRunning(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(shared.count() == 1, 30000);
        QVERIFY2(!files->phoneError().isValid(), qPrintable(files->phoneError().toString()));
        // `value(0)` gives an empty entry for an empty list, so a missing file fails the ".edf"
        // check below and does not crash the test.
        const QString copy = shared.at(0).at(0).toList().value(0).toUrl().toLocalFile();
        QVERIFY(copy.endsWith(QStringLiteral(".edf"), Qt::CaseInsensitive));
        QProcess python;
        // MNE opens the copy and counts its annotations, while the identity fields come from the
        // raw first 256 bytes, so they are judged as stored and not as MNE interprets them. The
        // slice 168 to 184 holds the date and the time, 8 characters each with nothing between
        // them.
        python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, mne\n"
                            "raw = mne.io.read_raw_edf(sys.argv[1], preload=False, verbose='error')\n"
                            "h = open(sys.argv[1], 'rb').read(256)\n"
                            "print(h[8:88].decode('ascii').strip())\n"
                            "print(h[88:168].decode('ascii').strip())\n"
                            "print(h[168:184].decode('ascii'))\n"
                            "print(len(raw.annotations))\n"),
             copy});
        QVERIFY(python.waitForFinished(120000));
        // One entry for each printed line, in the order of the script's print calls. `value(n)`
        // gives an empty string for a line that was not printed, so the comparisons fail and do
        // not read out of range.
        const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
        if (python.exitCode() != 0 && python.readAllStandardError().contains("No module named"))
            QSKIP("MNE-Python is not installed for /usr/bin/python3");
        QCOMPARE(python.exitCode(), 0);
        QCOMPARE(lines.value(0), QStringLiteral("X X X X"));
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("Startdate X")), qPrintable(lines.value(1)));
        // EDF+'s cleared start: 01.01.85 00.00.00 (what MNE reads as 1985-01-01).
        QCOMPARE(lines.value(2), QStringLiteral("01.01.8500.00.00"));
        QCOMPARE(lines.value(3), QStringLiteral("0"));
        // The share popup over the copy; Done hands its folders back to the page.
        QObject* activity = nullptr;
        // More than one object can carry this name, so the one that is shown is picked. The search
        // is repeated on each poll until the popup is up, and `activity` keeps it for the closing
        // check.
        QTRY_VERIFY([&] {
            for (QObject* a : window_->findChildren<QObject*>(QStringLiteral("PhoneShareActivity")))
                if (a->property("shown").toBool()) activity = a;
            return activity != nullptr;
        }());
        settle(300);  // the popup's opening
        QVERIFY(click(QStringLiteral("VerifiedShareClose")));
        // The popup has to be gone before the next click, which is aimed at a row of the page
        // beneath it.
        QTRY_VERIFY(!activity->property("visible").toBool());

        QVERIFY(click(QStringLiteral("RecordingFiles-segmentExport")));
        QTRY_VERIFY(item(QStringLiteral("PhoneExportSegment")));
        QVERIFY(item(QStringLiteral("SegmentExportButton")));
        files->setShowsSegment(false);
        settle(400);
        // Goes back to the recording page. The tests after this one start with recordingPage(),
        // which needs that page to be showing again.
        QMetaObject::invokeMethod(item(QStringLiteral("PhoneRecordingFilesPage")), "back");
        QTRY_VERIFY(!item(QStringLiteral("PhoneRecordingFilesPage")));
        QTRY_VERIFY(recordingPage() != nullptr);
        settle(600);
    }

    // The montage editor shows the reference in Referential and the pairs in Bipolar; Cancel keeps
    // the recording's montage.
    void montageEditorSections() {
        QObject* page = recordingPage();
        QVERIFY(page);
        QMetaObject::invokeMethod(page, "showSheet", Q_ARG(QString, QStringLiteral("montagePairs")));
        QTRY_VERIFY(item(QStringLiteral("PhoneMontageEditor")));
        PhoneMontageEditorModel* montage = nullptr;
        for (auto* sheet : window_->findChildren<QObject*>(QStringLiteral("PhoneMontageEditorSheet")))
            montage = sheet->property("montage").value<PhoneMontageEditorModel*>();
        QVERIFY(montage);
        // A copy, not a reference, so it still holds the old montage when it is compared after the
        // sheet has closed.
        const auto before = model().recordings().front().montagePreset;
        montage->setMode(QStringLiteral("Referential"));
        // The new mode's section is awaited first and the other's absence checked after it, so the
        // sheet has already changed over by then.
        QTRY_VERIFY(item(QStringLiteral("MontageReference")));
        QVERIFY(!item(QStringLiteral("MontageAddPair")));
        montage->setMode(QStringLiteral("Bipolar"));
        QTRY_VERIFY(item(QStringLiteral("MontageAddPair")));
        QVERIFY(!item(QStringLiteral("MontageReference")));
        closeSheets();
        QCOMPARE(model().recordings().front().montagePreset, before);
    }

    // Electrode placement, from the electrode map: the guess, the import row, and Place off until a
    // candidate places.
    void electrodePlacementSheet() {
        QObject* page = recordingPage();
        QVERIFY(page);
        QMetaObject::invokeMethod(page, "showSheet", Q_ARG(QString, QStringLiteral("electrodeMap")));
        // The electrode map first; its placement start leads on to the placement sheet.
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("ElectrodeMapPhone")), 10000);
        QObject* map = nullptr;
        for (auto* sheet : window_->findChildren<QObject*>(QStringLiteral("PhoneElectrodeMapSheet")))
            map = sheet->property("map").value<QObject*>();
        QVERIFY(map);
        // Set by name on a plain QObject, where a misspelt property would go unnoticed. Waiting
        // for the guess on the placement sheet is what shows that it took effect.
        map->setProperty("placement", QStringLiteral("chooseLayout"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("ElectrodePlacementGuess")), 10000);
        QTRY_VERIFY(!item(QStringLiteral("ElectrodeMapPhone")));
        QVERIFY(item(QStringLiteral("ElectrodePlacementImport")));
        PhoneElectrodePlacementModel* placement = nullptr;
        for (auto* sheet : window_->findChildren<QObject*>(QStringLiteral("PhoneElectrodePlacementSheet")))
            placement = sheet->property("placement").value<PhoneElectrodePlacementModel*>();
        QVERIFY(placement);
        QTRY_VERIFY(placement->started());
        // Compared with the model and not with a fixed value, so the test holds whether or not the
        // guess can be placed. In the same way, the summary must be empty exactly when no
        // candidate is chosen.
        QCOMPARE(item(QStringLiteral("ElectrodePlacementPlace"))->isEnabled(), placement->canPlace());
        QCOMPARE(placement->summary().isEmpty(), placement->panel()->chosen() == nullptr);
        closeSheets();
    }

    // The Tools entries' Channels, Montage and Filter sheets show the viewer's panels filling the
    // sheet over the stored recording: each control saves at once, Done closes, Montage's Edit
    // Pairs hands over to the montage editor, and the filter back at its defaults stores none.
    void theToolsSheetsShowTheViewerPanelsOverTheRecording() {
        QObject* page = recordingPage();
        QVERIFY(page);
        // Fetches the recording from the application on each call, so the QTRY_ waits see what a
        // control has just saved. The return type is spelled out because a lambda would otherwise
        // return a copy.
        const auto stored = [&]() -> const nevo::Recording& { return model().recordings().front(); };
        const auto holds = [](const auto& list, std::int64_t v) {
            return std::find(list.begin(), list.end(), v) != list.end();
        };
        const auto show = [&](const QString& raw) {
            QMetaObject::invokeMethod(page, "showSheet", Q_ARG(QString, raw));
            settle(400);
        };

        // Channels: every signal channel with its switch; a switch saves the selection.
        show(QStringLiteral("channels"));
        // Looks through the QObject tree and checks each match's `visible`, because a closed sheet
        // may still exist under the same name.
        const auto sheetShown = [&](const QString& name) {
            for (QObject* sheet : window_->findChildren<QObject*>(name))
                if (sheet->property("visible").toBool()) return true;
            return false;
        };
        QTRY_VERIFY(sheetShown(QStringLiteral("RecordingSheet-channels")));
        QTRY_VERIFY(item(QStringLiteral("ViewerChannelsPanel")));
        QQuickItem* panel = item(QStringLiteral("ViewerChannelsPanel"));
        QVERIFY(panel);
        QCOMPARE(panel->width(), 390.0);  // fills the sheet, no floating card
        QVERIFY(!item(QStringLiteral("PhonePlaceholderPage")));
        // Copied before any switch is touched, so the count and the first channel below describe
        // the selection as it was. With more than two channels selected, switching one off still
        // leaves others on.
        const auto selected = stored().selectedSignalChannelIndexes();
        QVERIFY(selected.size() > 2);
        // The text reads as selected of available, for example "8 of 10". The second number comes
        // from the same phoneSignalChannels() that the phone viewer code offers.
        const QString count = QString::number(selected.size()) + QStringLiteral(" of ") +
                              QString::number(nevo::compact::phoneSignalChannels(stored()).size());
        QCOMPARE(item(QStringLiteral("ViewerChannelsCount"))->property("text").toString(), count);
        const std::int64_t first = selected.front();
        // The entries of the selection are indexes into `channels`. The label found there
        // completes the object name of the channel's switch.
        const QString label =
            QString::fromStdString(stored().channels[static_cast<std::size_t>(first)].label);
        QVERIFY(click(QStringLiteral("ViewerChannel-") + label));
        QTRY_VERIFY(!holds(stored().selectedChannelIndexes, first));
        // The second click puts the channel back, so the recording leaves this part with the
        // channels it came with.
        QVERIFY(click(QStringLiteral("ViewerChannel-") + label));
        QTRY_VERIFY(holds(stored().selectedChannelIndexes, first));
        QVERIFY(click(QStringLiteral("ViewerPanelDone")));
        // The page forgets its sheet first and the sheet itself may still be closing, so both are
        // awaited before the next one opens.
        QTRY_COMPARE(page->property("sheet").toString(), QString());
        QTRY_VERIFY(!sheetShown(QStringLiteral("RecordingSheet-channels")));

        // Montage: a tap on an option saves it, a tap on the lit one goes back; Edit Pairs opens
        // the editor in the sheet's place.
        show(QStringLiteral("montage"));
        QTRY_VERIFY(item(QStringLiteral("ViewerMontagePanel")));
        QVERIFY(click(QStringLiteral("ViewerMontage-Average Reference")));
        QTRY_VERIFY(stored().montagePreset &&
                    stored().montagePreset->mode == nevo::MontageMode::averageReference);
        QVERIFY(click(QStringLiteral("ViewerMontage-Average Reference")));
        // Going back may leave no preset or one with another mode. Both are accepted; what matters
        // is that Average Reference is no longer stored.
        QTRY_VERIFY(!stored().montagePreset ||
                    stored().montagePreset->mode != nevo::MontageMode::averageReference);
        QVERIFY(click(QStringLiteral("ViewerMontageEditPairs")));
        // The page's `sheet` shows the change to the editor, and the items show that the editor
        // has replaced the panel and is not lying over it.
        QTRY_COMPARE(page->property("sheet").toString(), QStringLiteral("montagePairs"));
        QTRY_VERIFY(item(QStringLiteral("PhoneMontageEditor")));
        QTRY_VERIFY(!item(QStringLiteral("ViewerMontagePanel")));
        closeSheets();
        QVERIFY(!item(QStringLiteral("PhoneMontageEditor")));

        // Filter: the recording's display filter, written through the application.
        show(QStringLiteral("filter"));
        QTRY_VERIFY(item(QStringLiteral("ViewerFilterPanel")));
        // The steps below need a recording without a stored filter: the high-pass value then
        // starts at "Off", and one step up gives 0.1 Hz.
        QVERIFY(!stored().viewerFilter);
        QCOMPARE(item(QStringLiteral("ViewerHighPassValue"))->property("text").toString(),
                 QStringLiteral("Off"));
        QVERIFY(click(QStringLiteral("ViewerHighPassUp")));
        QTRY_VERIFY(stored().viewerFilter && stored().viewerFilter->isHighPassOn());
        QCOMPARE(stored().viewerFilter->highPassHz, 0.1);
        QTRY_COMPARE(item(QStringLiteral("ViewerHighPassValue"))->property("text").toString(),
                     QStringLiteral("0.1 Hz"));
        QVERIFY(click(QStringLiteral("ViewerFilterReset")));
        QTRY_VERIFY(!stored().viewerFilter);
        closeSheets();
        QVERIFY(!item(QStringLiteral("ViewerFilterPanel")));
    }

    // The full-window viewer opens over the Home tab and over the recording page with the
    // recording asked for, and its back button closes the cover it is in.
    void theHandoffAndSegmentSheetsOpenTheirGuideArticles() {
        // Pairs the name given to showSheet with the exact title its guide button must open, so
        // covering another sheet takes one more entry here.
        const struct {
            const char* sheet;
            const char* article;
        } cases[] = {{"handoff", "Package Research Handoff"}, {"segment", "Export a Segment (EDF+ / BDF+)"}};
        for (const auto& c : cases) {
            QObject* page = recordingPage();
            QVERIFY(page);
            QMetaObject::invokeMethod(page, "showSheet", Q_ARG(QString, QString::fromLatin1(c.sheet)));
            settle(600);
            QTRY_VERIFY(item(QStringLiteral("PageUserGuide")));
            QVERIFY(click(QStringLiteral("PageUserGuide")));
            QQuickItem* article = nullptr;
            // The assignment is part of the polled condition, so `article` holds the item found by
            // the poll that succeeded. The extra parentheses mark it as intended.
            QTRY_VERIFY((article = item(QStringLiteral("PhoneGuideArticle"))));
            QCOMPARE(article->property("entryTitle").toString(), QString::fromUtf8(c.article));
            // The article is closed before the sheet that opened it. The next round needs the
            // recording page with nothing left over it.
            QVERIFY(click(QStringLiteral("PhoneClose")));
            QTRY_VERIFY(!item(QStringLiteral("PhoneGuideArticle")));
            closeSheets();
        }
    }

    void theViewerOpensFromHomeAndFromTheRecordingPage() {
        QQuickItem* homeView = item(QStringLiteral("PhoneHomeView"));
        QVERIFY(homeView);
        QObject* home = homeView->property("home").value<QObject*>();
        QVERIFY(home);
        QVERIFY(!item(QStringLiteral("PhoneViewerHost")));
        // Q_ARG types have to match the invoked method, so the text id is converted to a QUuid.
        // The second argument is an empty QVariant, meaning that no value is given.
        QVERIFY(QMetaObject::invokeMethod(home, "openViewer", Q_ARG(QUuid, QUuid(recordingId_)),
                                          Q_ARG(QVariant, QVariant())));
        // The traces are awaited, not just the viewer's host, so the viewer has got as far as its
        // drawing area before its id and name are read.
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("PhoneViewerTraces")), 10000);
        QCOMPARE(item(QStringLiteral("PhoneViewerHost"))->property("recordingId").toString(), recordingId_);
        QObject* viewer = item(QStringLiteral("PhoneViewerHost"))->property("model").value<QObject*>();
        QVERIFY(viewer);
        QTRY_COMPARE(viewer->property("recordingName").toString(), QStringLiteral("Evening Rest"));
        QVERIFY(click(QStringLiteral("ViewerBackButton")));
        QTRY_VERIFY(!item(QStringLiteral("PhoneViewerHost")));
        // The viewer's item disappearing is not enough: Home must also have dropped its own flag.
        // The recording page is checked in the same way below.
        QVERIFY(!home->property("hasViewer").toBool());

        QObject* page = recordingPage();
        QVERIFY(page);
        // Takes no id, unlike Home's openViewer, so the host's `recordingId` shows whether the
        // page passed on its own recording.
        QVERIFY(QMetaObject::invokeMethod(page, "openViewer"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("PhoneViewerTraces")), 10000);
        QCOMPARE(item(QStringLiteral("PhoneViewerHost"))->property("recordingId").toString(), recordingId_);
        QVERIFY(click(QStringLiteral("ViewerBackButton")));
        QTRY_VERIFY(!item(QStringLiteral("PhoneViewerHost")));
        QVERIFY(!page->property("hasViewer").toBool());
    }
};

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// here, after the class.
NEVOSCAN_QTEST_MAIN(CompactSheetsTest)
#include "tst_compact_sheets.moc"
