// The compact Home tab's and recording page's view-models over fakes of the application: the
// library flattened into headers and rows, the activity timeline and the continue card, the
// presented recording, the preview loaded in the background from a real file (a newer key
// supersedes an older load, a failed load keeps what was shown), the saved run's five pages with
// its seal check, the history's share, Start Analysis's strip and launch, and the two import
// sheets over a fake intake.

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/QtTestMain.h"
#include "analysispages/ui/SavedResultViewerModel.h"
#include "compact/FakeHomeApp.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "compact/ui/home/PhoneCSVImportModel.h"
#include "compact/ui/home/PhoneHomeModel.h"
#include "compact/ui/common/PhoneMoveToSubjectModel.h"
#include "compact/ui/home/PhoneNameRecordingModel.h"
#include "compact/ui/recording/PhoneProvenanceModel.h"
#include "compact/ui/recording/PhoneRecordingPageModel.h"
#include "compact/ui/recording/PhoneSavedRunModel.h"
#include "compact/ui/sheets/PhoneRecordingSignalModel.h"
#include "base/Files.h"
#include "signal/WaveformWindowCache.h"
#include "support/EdfTestFile.h"
#include "support/TestExecutors.h"
#include "kit/ui/QtConversions.h"
#include "model/edf/EDFHeader.h"
#include "model/trace/FilterSettings.h"
#include "viewer/ViewerAppModel.h"
#include "workspacepages/WorkspacePagesFixture.h"

namespace fs = std::filesystem;
using nevo::compact::testing::FakeHomeApp;
using nevo::compact::testing::recordingNamed;
using nevo::compact::testing::subjectNamed;

namespace {

// The fixed "now" that activityAndContinueCard passes to the home model as its clock. The expected
// texts hang on it: a recording last opened 60 s earlier must read 13:59.
const nevo::Timestamp kNow = *nevo::Timestamp::fromCivil(2025, 3, 12, 14, 0, 0);

// Reads one cell as a QML delegate would, by role name: it searches roleNames() for the key and
// asks data() for it. A name the model doesn't have gives an invalid QVariant, which converts to
// an empty string, 0 or false, so the name must match the model's spelling exactly.
QVariant role(RecordListModel* list, int row, const char* name) {
    const auto roles = list->roleNames();
    for (auto it = roles.begin(); it != roles.end(); ++it)
        if (it.value() == name) return list->data(list->index(row, 0), it.key());
    return {};
}

// A fake intake over one pending draft or CSV session.
class FakeIntake final : public nevo::library::IntakeAppModel {
public:
    // Tests write the draft, the session and the counts below directly. Such a write is silent: a
    // model that is already built hears of it only when the test also calls notifier.notify, as
    // namingAndCSVSheets does after changing the draft.
    std::optional<nevo::PendingRecordingDraft> draft;
    std::optional<nevo::CSVImportSession> session;
    std::vector<nevo::store::LibraryPatient> subjects;
    std::size_t queue = 0;
    int total = 0, position = 0;
    bool converting = false;
    // This and the next two fields record what a model asked for. They stay empty until the call
    // comes, so has_value() tells whether it came, and a second call overwrites the first.
    std::optional<nevo::library::CSVConversionRequest> started;
    // In the order name, note, open flag, subject. The tests read it by position, with std::get<0>
    // for the name and std::get<3> for the subject.
    std::optional<std::tuple<std::string, std::string, bool, std::optional<nevo::Uuid>>> saved;
    std::optional<bool> cancelled;

    const std::optional<nevo::PendingRecordingDraft>& pendingDraft() const override { return draft; }
    std::size_t importQueueLength() const override { return queue; }
    int importBatchTotal() const override { return total; }
    int importBatchPosition() const override { return position; }
    std::size_t recordingCount() const override { return 0; }
    const std::vector<nevo::store::LibraryPatient>& patients() const override { return subjects; }
    // Records the arguments and reports success, but leaves the draft in place and sends no
    // notification. A test that needs the next draft has to set it and announce it.
    bool savePendingRecording(std::string_view name, std::string_view note, bool open,
                              const std::optional<nevo::Uuid>& subject) override {
        saved = std::make_tuple(std::string(name), std::string(note), open, subject);
        return true;
    }
    void cancelImport(bool all) override { cancelled = all; }
    // Numbers start at 50 to stay apart from the low numbers the tests give their own subjects,
    // and grow with the list. The subject is added before the notification, so a listener that
    // reads patients() at once already finds it.
    std::optional<nevo::Uuid> createPatient() override {
        subjects.push_back(subjectNamed(50 + static_cast<int>(subjects.size()), "New Subject"));
        notifier.notify(nevo::library::IntakeChange::patients);
        return subjects.back().id;
    }
    const std::optional<nevo::CSVImportSession>& pendingCSVImport() const override { return session; }
    bool isConvertingCSV() const override { return converting; }
    double csvConversionProgress() const override { return 0.25; }
    std::optional<std::string> csvConversionError() const override { return std::nullopt; }
    // Only keeps the request. No conversion begins, and the session stays until cancelCSVImport,
    // so a test can still look at the sheet after convert().
    void startCSVConversion(const nevo::library::CSVConversionRequest& request) override {
        started = request;
    }
    void cancelCSVConversion() override {}
    // The session is cleared before the notification, so a listener that looks at
    // pendingCSVImport() in response sees that it is gone.
    void cancelCSVImport() override {
        session.reset();
        notifier.notify(nevo::library::IntakeChange::csvState);
    }
    void importRecordings(const std::vector<fs::path>&) override {}
    std::optional<fs::path> inboxFolder() const override { return std::nullopt; }
    void showError(const std::string&) override {}
    nevo::Subscription subscribe(std::function<void(nevo::library::IntakeChange)> listener) override {
        return notifier.subscribe(std::move(listener));
    }
    // Public so that a test can announce changes it made to the fields itself.
    nevo::Notifier<nevo::library::IntakeChange> notifier;
};

// The viewer side of an application whose library writes wait until the test publishes them:
// an edit changes the list asked for at once and the list shown only then.
class HeldWritesViewerApp final : public nevo::ViewerAppModel {
public:
    // The two lists are equal while nothing is waiting. Edits go to asked alone, and publish()
    // brings shown level with it.
    std::vector<nevo::Recording> shown, asked;

    // Stands for the moment the writes are done. The copy comes before the notification because a
    // listener reads recordings() while it is being notified.
    void publish() {
        shown = asked;
        notifier.notify(nevo::ViewerAppChange::recordings);
    }
    const std::vector<nevo::Recording>& recordings() const override { return shown; }
    const std::vector<nevo::Recording>& recordingsAsked() const override { return asked; }
    // Replaces the whole recording with the same id in the asked list. A caller that built its
    // copy from shown would therefore undo every edit still waiting, which is what the sheet test
    // watches for.
    bool updateRecording(const nevo::Recording& recording) override {
        for (nevo::Recording& r : asked)
            if (r.id == recording.id) r = recording;
        return true;
    }
    void markRecordingOpened(const nevo::Recording&) override {}
    // A filter equal to the defaults is stored as no filter at all, so going back to the defaults
    // leaves the recording as if it had never been given one.
    bool setViewerFilter(const nevo::FilterSettings& filter, const nevo::Uuid& id) override {
        for (nevo::Recording& r : asked)
            if (r.id == id)
                r.viewerFilter =
                    filter == nevo::FilterSettings::defaults ? std::nullopt : std::optional(filter);
        return true;
    }
    void setLastViewedSeconds(double, const nevo::Uuid&) override {}
    nevo::Settings* settings() const override { return nullptr; }
    // There is no file behind these recordings, so header() and recordingFile() throw. This fake
    // suits models that work from the recording's own fields.
    nevo::EDFHeader header(const nevo::Recording&) override { throw std::runtime_error("no header"); }
    fs::path recordingFile(const nevo::Recording&) const override { throw std::runtime_error("no file"); }
    fs::path documents() const override { return {}; }
    const std::vector<nevo::PreprocessingRun>& preprocessingRuns() const override { return runs; }
    std::vector<nevo::ExcludedAnalysisWindow> excludedWindows(const nevo::Uuid&) const override { return {}; }
    std::shared_ptr<nevo::Executor> executor() const override { return nullptr; }
    void showError(const std::string&) override {}
    nevo::ViewerAppModalState modalState() const override { return {}; }
    nevo::Subscription subscribe(std::function<void(nevo::ViewerAppChange)> listener) override {
        return notifier.subscribe(std::move(listener));
    }
    std::vector<nevo::PreprocessingRun> runs;
    nevo::Notifier<nevo::ViewerAppChange> notifier;
};

// Eight channels of 256 Hz over 120 s, each sample its own number.
nevo::testing::EdfTestFile previewFile() {
    nevo::testing::EdfTestFile f;
    // With 256 samples in each one-second record, every channel has 120 x 256 = 30,720 samples.
    f.records = 120;
    for (int c = 0; c < 8; ++c) {
        nevo::testing::EdfTestSignal s;
        s.label = "C" + std::to_string(c);
        s.samplesPerRecord = 256;
        // Values run from -1000 to 999, and each channel climbs at its own rate: at sample 1500,
        // channel 0 gives 500 and channel 1 gives 3000 % 2000 - 1000 = 0. The channel number is
        // captured by value because the function is called after the loop has moved on.
        s.digital = [c](std::int64_t i) { return (i * (c + 1)) % 2000 - 1000; };
        f.channels.push_back(s);
    }
    return f;
}

}  // namespace

// Each slot builds its own fakes and models, so no slot depends on another having run and the
// order doesn't matter. QCOMPARE and QVERIFY return from the slot at the first failure, so the
// later steps of a slot can rely on the earlier ones.
class CompactModelsTest : public QObject {
    Q_OBJECT

private slots:
    // Taps on the recording page's sheets made before the taps before them are written build on
    // those: two steps of the high-pass and two channels switched off all reach the library, and
    // the sheet shows what is written.
    void theRecordingSheetsTapsBuildOnTheOnesStillBeingWritten() {
        auto app = std::make_shared<HeldWritesViewerApp>();
        nevo::Recording r = recordingNamed(1, "One");
        r.channels.clear();
        for (int c = 0; c < 4; ++c) {
            nevo::EDFChannel channel;
            channel.index = c;
            channel.label = "E" + std::to_string(c + 1);
            channel.sampleRate = 256;
            channel.physicalMin = -200;
            channel.physicalMax = 200;
            channel.digitalMin = -32768;
            channel.digitalMax = 32767;
            r.channels.push_back(channel);
        }
        r.channelCount = 4;
        r.selectedChannelIndexes = {0, 1, 2, 3};
        // Both lists start out the same, as after a finished write. The sheet is opened only then,
        // because it finds the recording by its id in the application.
        app->shown = app->asked = {r};
        PhoneRecordingSignalModel sheet;
        sheet.open(app, nevo::qt::quuid(r.id));
        QCOMPARE(sheet.filter().value("highText").toString(), QStringLiteral("Off"));
        // Neither step is written when the next one is made. Had the second started from the shown
        // filter, both would have gone from Off to the same first step, and the value after
        // publishing would be one step short of 0.3 Hz.
        sheet.stepHighPass(1);
        sheet.stepHighPass(1);
        // The selection goes {0, 1, 2, 3}, {1, 2, 3}, {1, 3}. Built on the shown list instead, the
        // second tap would have asked for {0, 1, 3} and switched channel 0 back on.
        sheet.setChannelOn(0, false);
        sheet.setChannelOn(2, false);
        // Still the old text, since the sheet shows what is written and nothing has been published
        // yet.
        QCOMPARE(sheet.filter().value("highText").toString(), QStringLiteral("Off"));
        app->publish();
        QCOMPARE(sheet.filter().value("highText").toString(), QStringLiteral("0.3 Hz"));
        QCOMPARE(app->shown[0].selectedChannelIndexes, (std::vector<std::int64_t>{1, 3}));
        QCOMPARE(sheet.channelCountText(), QStringLiteral("2 of 4"));
    }

    void libraryRowsAndSelection() {
        auto app = std::make_shared<FakeHomeApp>();
        auto subject = subjectNamed(1, "Cohort");
        app->patientList = {subject};
        auto a = recordingNamed(1, "Alpha", 200);
        // Only Alpha gets a subject. Beta has none, which is what brings the second group, the one
        // without a subject, into the list.
        a.patientID = subject.id;
        auto b = recordingNamed(2, "Beta", 100);
        app->recordingList = {a, b};
        PhoneHomeModel home(app);
        home.setPage(1);
        QCOMPARE(home.content(), QStringLiteral("library"));
        RecordListModel* rows = home.libraryRows();
        // Two groups of a header and one recording each: Cohort, Alpha, the no-subject header,
        // Beta. The row numbers below count on this order.
        QCOMPARE(rows->count(), 4);
        QCOMPARE(role(rows, 0, "kind").toString(), QStringLiteral("subject"));
        QCOMPARE(role(rows, 0, "key").toString(), "subject-" + QString::fromStdString(subject.id.text()));
        QCOMPARE(role(rows, 1, "title").toString(), QStringLiteral("Alpha"));
        QCOMPARE(role(rows, 2, "kind").toString(), QStringLiteral("noSubject"));
        QCOMPARE(role(rows, 2, "lead").toDouble(), 12.0);
        QCOMPARE(role(rows, 3, "separatorInset").toDouble(), 18.0);
        home.toggleSelecting();
        home.toggleSelection(nevo::qt::quuid(b.id));
        // The same row as before, now with selection on: the inset goes from 18 to 52. The model
        // has to refresh rows that are already shown when selecting begins, not only when the
        // library changes.
        QCOMPARE(role(rows, 3, "separatorInset").toDouble(), 52.0);
        QVERIFY(role(rows, 3, "isSelected").toBool());
        QCOMPARE(home.selectionNote(), QStringLiteral("1 chosen"));
        QVERIFY(home.showsSelectionBar());

        // Folding the no-subject group stores it and leaves its header alone.
        home.setGroupOpen("no-subject", false);
        // Beta's row is gone and its header stays at row 2, so the group can be opened again.
        QCOMPARE(rows->count(), 3);
        QVERIFY(!role(rows, 2, "isOpen").toBool());
        QCOMPARE(app->settingsStore->boolValue("phoneHomeNoSubjectFolded"), true);

        home.setSearchText("zz");
        // With no match the group headers go as well, so the list is really empty and the sentence
        // with the search text takes its place.
        QCOMPARE(rows->count(), 0);
        QCOMPARE(home.noMatchText(), QStringLiteral("No recordings match \"zz\"."));
        home.setSearchText("");

        // A deletion elsewhere leaves the selection with what is still there.
        app->recordingList.pop_back();
        app->notify(nevo::compact::PhoneHomeChange::recordings);
        QCOMPARE(home.selectionCount(), 0);

        // The recording to present follows the model; Back clears it.
        QSignalSpy presented(&home, &PhoneHomeModel::presentedRecordingChanged);
        home.openRecording(nevo::qt::quuid(a.id));
        QCOMPARE(home.presentedRecordingId(), QString::fromStdString(a.id.text()));
        home.recordingPageClosed();
        QVERIFY(home.presentedRecordingId().isEmpty());
        // One signal for opening and one for closing. The signal must also come when the id turns
        // empty, or a view bound to it would keep the page up.
        QCOMPARE(presented.count(), 2);
    }

    void activityAndContinueCard() {
        auto app = std::make_shared<FakeHomeApp>();
        // Dated an hour before the clock, at 13:00. Together with the opening at 13:59 this gives
        // the recording two events on the same day.
        auto r = recordingNamed(1, "Night", kNow.unixSeconds() - 3600);
        r.durationSeconds = 3725;
        r.lastOpenedAt = kNow.addingSeconds(-60);
        r.lastViewedSeconds = 100;
        app->recordingList = {r};
        PhoneHomeModel home(app);
        // The clock and the zone are both fixed. Otherwise the "Today" header and the 13:59 would
        // depend on when and where the test runs.
        home.setClock([] { return kNow; }, {"UTC"});
        RecordListModel* rows = home.activityRows();
        // The day's header, then the viewing at 13:59, then the import at 13:00, newest first. The
        // header isn't counted when the first and last rows of the day are marked.
        QCOMPARE(rows->count(), 3);
        QCOMPARE(role(rows, 0, "title").toString(), QStringLiteral("Today"));
        QCOMPARE(role(rows, 1, "identifier").toString(),
                 "HomeActivity-viewed-" + QString::fromStdString(r.id.text()));
        QCOMPARE(role(rows, 1, "timeText").toString(), QStringLiteral("13:59"));
        QVERIFY(role(rows, 1, "isFirst").toBool());
        QVERIFY(role(rows, 2, "isLast").toBool());
        QVERIFY(home.hasContinue());
        // 100 s is 1 min 40 s, and 3725 s is 1 h + 2 min + 5 s. The hour appears only in the
        // length, as the position is below one hour.
        QCOMPARE(home.continuePosition(), QStringLiteral("01:40"));
        QCOMPARE(home.continueLength(), QStringLiteral("of 1:02:05"));
        home.continuePlay();
        // Playing on begins 5 s before the place last viewed: 100 - 5 = 95.
        QCOMPARE(home.viewerStart().toDouble(), 95.0);
        home.openActivity("viewed-" + QString::fromStdString(r.id.text()));
        QCOMPARE(home.viewerRecordingId(), QString::fromStdString(r.id.text()));
        // The prefix of the key picks the destination: "viewed-" leads to the viewer, "imported-"
        // makes the application present the recording. An unknown key gives an empty destination.
        home.openActivity("imported-" + QString::fromStdString(r.id.text()));
        QCOMPARE(app->toPresent, r.id);
        QVERIFY(home.activityDestination("nothing").isEmpty());

        // While recovery is required a request to import must not reach the view, so the spy stays
        // at 0. The same request goes through once the flag is down.
        app->recoveryRequired = true;
        QSignalSpy importer(&home, &PhoneHomeModel::importerRequested);
        home.requestImport();
        QCOMPARE(importer.count(), 0);
        app->recoveryRequired = false;
        home.requestImport();
        QCOMPARE(importer.count(), 1);
        QVERIFY(home.showsImporter());
    }

    void previewLoadsTheFiveChannels() {
        nevo::files::ScopedTempDirectory folder("compact-preview");
        const fs::path file = folder.path() / "preview.edf";
        previewFile().write(file);
        auto app = std::make_shared<FakeHomeApp>();
        auto r = recordingNamed(1, "Preview");
        r.durationSeconds = 120;
        // The channels come from the same description the file was written from, so the recording
        // and the file agree on labels, rates and ranges.
        r.channels = previewFile().header().channels;
        // All eight channels are selected on purpose: the preview takes only the first five, C0 to
        // C4.
        r.selectedChannelIndexes = {0, 1, 2, 3, 4, 5, 6, 7};
        app->recordingList = {r};
        app->files[r.id] = file;
        auto executor = std::make_shared<nevo::testing::PoolExecutor>(2);
        // Declared before the page so that it is destroyed after it: the page is given its
        // address, not a copy.
        nevo::WaveformWindowCache cache;
        PhoneRecordingPageModel page(app, executor, r.id);
        page.setPreviewSource(&cache, {});
        // No delay between a scrub and its load, so the test needn't wait for a pause in the
        // scrubbing.
        page.setLoadDelay(0);
        QSignalSpy traces(&page, &PhoneRecordingPageModel::tracesChanged);
        // Loads finish on the pool, but their results are delivered only when the test calls
        // runMainPending(), so waiting means pumping. It gives up after 400 rounds of 5 ms, about
        // 2 s, without failing by itself; the comparison of the count after each call does that.
        const auto waitForTraces = [&](int count) {
            for (int i = 0; i < 400 && traces.count() < count; ++i) {
                executor->runMainPending();
                QTest::qWait(5);
            }
        };
        page.scrub(300 * 100.0 / 120, 300);  // place 100 s
        waitForTraces(1);
        QCOMPARE(traces.count(), 1);
        QCOMPARE(page.traceLabels(), (QStringList{"C0", "C1", "C2", "C3", "C4"}));
        // The window is 2560 samples / 256 Hz = 10 s long and the place sits 0.52 of the way into
        // it: 100 - 5.2 = 94.8. The red line's fraction below is the same sum backwards, (100 -
        // 94.8) / 10 = 0.52.
        QVERIFY(qAbs(page.tracesStart() - 94.8) < 1e-9);
        QCOMPARE(page.traces()->size(), std::size_t(5));
        QCOMPARE(page.traces()->front().samples.size(), std::size_t(2560));
        QVERIFY(qAbs(page.redLineFraction() - 0.52) < 1e-9);

        // Two places in quick succession: only the last one's window arrives.
        page.scrub(0, 300);
        page.scrub(300, 300);
        waitForTraces(2);
        // Gives an overtaken load time to arrive after all. Without this pause the count could be
        // 2 merely because the older result was still on its way.
        QTest::qWait(30);
        executor->runMainPending();
        QCOMPARE(traces.count(), 2);
        // The place is 120 s, the very end, where 120 - 5.2 = 114.8 would run past the file. The
        // start is held at 120 - 10 = 110. A start at 0 would mean that the older scrub had won.
        QCOMPARE(page.tracesStart(), 110.0);

        // The file gone: the load fails quietly and the traces stay.
        fs::remove(file);
        // This is 60 s, whose window would start at 54.8, so an unchanged 110 shows that the old
        // traces were kept.
        page.scrub(150, 300);
        // A failed load sends no traces signal to wait for, so the test waits a fixed time and
        // pumps twice, to let both the failure and anything it sets off come through.
        QTest::qWait(60);
        executor->runMainPending();
        QTest::qWait(30);
        executor->runMainPending();
        QCOMPARE(traces.count(), 2);
        QCOMPARE(page.tracesStart(), 110.0);

        // The recording deleted elsewhere: the page is unavailable.
        app->recordingList.clear();
        app->notify(nevo::compact::PhoneHomeChange::recordings);
        QVERIFY(!page.found());
    }

    void savedRunPagesAndHistory() {
        auto app = std::make_shared<FakeHomeApp>();
        const auto recording = nevo::testing::sectionRecording(1, "Night", 120, 1'700'000'000);
        app->recordingList = {recording};
        const auto sealed = nevo::testing::sealedSpectrumRun(recording, {0, 1});
        // Changes one number of the stored result and leaves the seal as it was, so the checksum
        // no longer fits. The run gets its own id because the models find their run by id.
        auto tampered = sealed;
        std::get<nevo::PowerSpectrumAnalysis>(tampered.completedSnapshot->mutableResult())
            .channelResults[0]
            .powerSpectralDensity[0] = 9;
        tampered.id = nevo::testing::fixedId(77);
        auto legacy = sealed;
        legacy.id = nevo::testing::fixedId(78);
        // Without a snapshot there is no numerical result to check, only the run's own record.
        legacy.completedSnapshot.reset();
        app->runs = {sealed, tampered, legacy};
        auto executor = std::make_shared<nevo::testing::PoolExecutor>(2);
        // Pumps until the check has given its verdict, for at most 400 rounds of 5 ms. The page is
        // read again each round, as it changes only when the main-thread work is run.
        const auto settle = [&](PhoneSavedRunModel& model) {
            for (int i = 0; i < 400 && model.page() == "verifying"; ++i) {
                executor->runMainPending();
                QTest::qWait(5);
            }
        };
        PhoneSavedRunModel good(app, executor, sealed.id);
        // This holds right after construction even if the pool is already done, because the
        // verdict waits for runMainPending().
        QCOMPARE(good.page(), QStringLiteral("verifying"));
        settle(good);
        QCOMPARE(good.page(), QStringLiteral("savedResult"));
        SavedResultViewerModel* result = good.makeSavedResult(&good);
        QVERIFY(result && result->hasSnapshot());
        QVERIFY(!result->usesWorkspacePanels());

        PhoneSavedRunModel bad(app, executor, tampered.id);
        settle(bad);
        QCOMPARE(bad.page(), QStringLiteral("notVerified"));
        QVERIFY(bad.failureText().startsWith("Saved result checksum mismatch."));
        // A run that failed its check gives no result viewer at all, so the altered numbers can't
        // be shown.
        QVERIFY(!bad.makeSavedResult(&bad));

        PhoneSavedRunModel old(app, executor, legacy.id);
        // No settle() here: with nothing to verify, the summary is there from the start.
        QCOMPARE(old.page(), QStringLiteral("summary"));
        QCOMPARE(old.warningLine(), QStringLiteral("Legacy summary only; the original numerical result was "
                                                   "not saved. Recompute creates a new run."));
        QVERIFY(old.canRecompute());
        old.recompute();
        QVERIFY(old.recomputeRoute().has_value());
        QCOMPARE(old.recomputeRoute()->context.scopeKind, nevo::ResearchScopeKind::customSegment);
        QCOMPARE(old.facts()->count(), 5);

        // The recording gone: the summary, whatever the result; Recompute off.
        app->recordingList.clear();
        app->notify(nevo::compact::PhoneHomeChange::recordings);
        // This run had passed its check and was showing its result. Losing the recording outweighs
        // that, so the page falls back to the summary.
        QCOMPARE(good.page(), QStringLiteral("summary"));
        QVERIFY(!good.canRecompute());
        QCOMPARE(good.warningLine(),
                 QStringLiteral("The recording of this run is no longer in this library."));

        // Delete Run: the run goes and the page asks to leave.
        QSignalSpy dismissed(&good, &PhoneSavedRunModel::dismissRequested);
        // Only puts the question, whose title is read next. The run is still there until
        // confirmDelete().
        good.requestDelete();
        QVERIFY(good.deleteTitle().startsWith(QStringLiteral("Delete \u201C")));
        good.confirmDelete();
        QCOMPARE(dismissed.count(), 1);
        QCOMPARE(good.page(), QStringLiteral("unavailable"));

        // The history and its share.
        PhoneProvenanceModel* history = bad.makeHistory(&bad);
        QVERIFY(history);
        nevo::files::ScopedTempDirectory shares("compact-shares");
        history->setShareRoot(shares.path());
        QSignalSpy shared(history, &PhoneProvenanceModel::shared);
        QVERIFY(history->share(true));
        QCOMPARE(shared.count(), 1);
        QVERIFY(QFile::exists(history->sharedFile().toLocalFile()));
        QVERIFY(history->sharedTitle().endsWith(".json"));
        // A share root that is a file: nothing is written, the sentence reaches the alert.
        std::ofstream(shares.path() / "blocker") << "x";
        // No folder or file can be made beneath a plain file, so the share fails on any platform,
        // without relying on permissions.
        history->setShareRoot(shares.path() / "blocker");
        QVERIFY(!history->share(false));
        QCOMPARE(app->errors.size(), std::size_t(1));
    }

    void startAnalysisStripAndLaunch() {
        auto app = std::make_shared<FakeHomeApp>();
        auto r = nevo::testing::sectionRecording(1, "Night", 300, 1'700'000'000);
        app->recordingList = {r};
        // Belongs to the test and is passed by address, so it must outlive the panel. The last
        // check reads back from it what the launch stored.
        nevo::exportpanels::AnalysisScopeLauncherMemory memory;
        PhoneStartAnalysisModel panel(app, r, nullptr, &memory);
        panel.appeared();
        QCOMPARE(panel.kind(), QStringLiteral("Current Viewer Window"));
        QCOMPARE(panel.moduleTitle(), QStringLiteral("Power Spectral Analysis"));
        panel.chooseKind("Custom Segment");
        panel.commitStart("1:00");  // not past the end: 0.1 s before it
        // The segment ended at 10 s at this point, so a start of 60 s is held at 10 - 0.1 = 9.9.
        QCOMPARE(panel.startText(), QStringLiteral("00:09.9"));
        // The end has to move first. With it at 120 s, the same start of 1:00 that was held back
        // above is now accepted as it is.
        panel.commitEnd("2:00");
        panel.commitStart("1:00");
        QCOMPARE(panel.startText(), QStringLiteral("01:00.0"));
        // A 300-pt strip over 300 s: the segment is x 60 ... 120; 15 pt outside an edge holds the
        // edge, 25 pt the whole segment.
        panel.stripBegin(45, 300);
        // On this strip 1 pt is 1 s. The touch at 45 is 15 pt left of the start at 60, so the
        // start alone moves, to 50, and the end stays at 120.
        panel.stripMove(-10);
        panel.stripEnd();
        QCOMPARE(panel.state().choices.range.customStart, 50.0);
        QCOMPARE(panel.state().choices.range.customEnd, 120.0);
        // The segment is now 50 to 120, and 25 is 25 pt outside it. That holds the whole segment,
        // so both edges move by 10, to 60 and 130, and its length of 70 s is kept.
        panel.stripBegin(25, 300);
        panel.stripMove(10);
        panel.stripEnd();
        QCOMPARE(panel.state().choices.range.customStart, 60.0);
        QCOMPARE(panel.state().choices.range.customEnd, 130.0);
        QCOMPARE(panel.summary(), QStringLiteral("01:00 to 02:10 | 1 min 10 s | 4 channels | Original"));
        // Analysis needs at least one channel, whatever the range.
        panel.noChannels();
        QVERIFY(!panel.canAnalyze());
        panel.allChannels();
        QVERIFY(panel.canAnalyze());
        std::optional<nevo::AnalysisLaunchContext> launched;
        panel.onLaunch([&](nevo::analysispages::ResearchAnalysisModule, nevo::AnalysisLaunchContext c) {
            launched = c;
        });
        QVERIFY(panel.analyze());
        QVERIFY(launched.has_value());
        // The launch carries the chosen segment, whose start is 60 s after the last drag, and not
        // the viewer window the panel opened with.
        QCOMPARE(launched->visibleStart, 60.0);
        QVERIFY(memory.choices(r.id).has_value());
    }

    // A 10,000-character name and a right-to-left one go through naming, renaming and searching
    // whole: nothing is cut from what is stored, and a search for a piece of either finds it.
    void longAndRightToLeftNamesInNamingRenameAndSearch() {
        // 16 characters x 625 = 10,000. The loop uses it trimmed, and the Arabic name likewise, so
        // a trailing space can't make a comparison fail.
        const QString longName = QStringLiteral("Night recording ").repeated(625);
        QString arabic;
        for (int i = 0; i < 4; ++i) arabic += QStringLiteral("تسجيل النوم الليلي للمريض الأول ");
        arabic = arabic.trimmed();
        for (const QString& name : {longName.trimmed(), arabic}) {
            auto app = std::make_shared<FakeHomeApp>();
            auto intake = std::make_shared<FakeIntake>();
            app->fileName = std::string("night.edf");
            nevo::PendingRecordingDraft draft;
            draft.id = nevo::testing::fixedId(9);
            draft.recording = recordingNamed(9, "");
            intake->draft = draft;
            intake->total = 1;
            intake->position = 1;
            PhoneNameRecordingModel naming(intake, app);
            naming.appeared();
            naming.setName(name);
            QCOMPARE(naming.name(), name);
            naming.save(false);
            QVERIFY(intake->saved.has_value());
            QCOMPARE(QString::fromStdString(std::get<0>(*intake->saved)), name);

            // Renamed on the recording page, then found by a piece of the name.
            auto r = recordingNamed(1, "Before");
            app->recordingList = {r, recordingNamed(2, "Other")};
            auto executor = std::make_shared<nevo::testing::PoolExecutor>(1);
            PhoneRecordingPageModel page(app, executor, r.id);
            page.requestRename();
            QVERIFY(page.hasPrompt());
            page.savePrompt(name);
            QCOMPARE(QString::fromStdString(app->recordingList[0].displayName), name);
            PhoneHomeModel home(app);
            home.setPage(1);
            // Twelve characters from the middle. For the long name this begins at 4999 and gives
            // "ecording Nig", a piece that runs across two repeats, so a search that looked only
            // at the beginning of a name would miss it.
            home.setSearchText(name.mid(name.size() / 2, 12));
            RecordListModel* rows = home.libraryRows();
            int found = 0;
            for (int i = 0; i < rows->count(); ++i)
                if (role(rows, i, "kind").toString() == QStringLiteral("recording")) {
                    ++found;
                    QCOMPARE(role(rows, i, "title").toString(), name);
                }
            // Keeps the loop above from passing on an empty list, and shows that "Other" was
            // filtered out.
            QCOMPARE(found, 1);
        }
    }

    void namingAndCSVSheets() {
        auto app = std::make_shared<FakeHomeApp>();
        auto intake = std::make_shared<FakeIntake>();
        app->fileName = std::string("night_01  rest.edf");
        nevo::PendingRecordingDraft draft;
        draft.id = nevo::testing::fixedId(9);
        draft.recording = recordingNamed(9, "");
        intake->draft = draft;
        intake->total = 5;
        intake->position = 3;
        intake->queue = 2;
        PhoneNameRecordingModel naming(intake, app);
        naming.appeared();
        // The suggestion drops the extension, turns the underscore into a space and joins the two
        // spaces into one.
        QCOMPARE(naming.name(), QStringLiteral("night 01 rest"));
        QCOMPARE(naming.subtitle(), QStringLiteral("File 3 of 5"));
        QVERIFY(naming.hasQueue());
        // A name of this kind brings up a warning but doesn't block saving, as the save below
        // shows.
        naming.setName("Patient 7");
        QVERIFY(naming.showsNameWarning());
        naming.newSubject();
        QCOMPARE(naming.subjectName(), QStringLiteral("New Subject"));
        naming.save(false);
        QVERIFY(intake->saved.has_value());
        QCOMPARE(std::get<0>(*intake->saved), std::string("Patient 7"));
        QVERIFY(std::get<3>(*intake->saved).has_value());
        // A new draft is a new sheet.
        draft.id = nevo::testing::fixedId(10);
        intake->draft = draft;
        intake->notifier.notify(nevo::library::IntakeChange::pendingDraft);
        // The name typed and the subject chosen for the last file must not carry over to the next
        // one. Here the new id alone tells the sheet that it has a different draft.
        QVERIFY(naming.name().isEmpty());
        QVERIFY(naming.subjectName().isEmpty());

        nevo::CSVImport::Inspection in;
        in.headers = {"Time (s)", "Fz"};
        nevo::CSVImport::ColumnSummary t, fz;
        t.index = 0;
        t.name = "Time (s)";
        t.numeric = 10;
        t.maximum = 1;
        fz.index = 1;
        fz.name = "Fz";
        fz.numeric = 10;
        fz.minimum = -1;
        fz.maximum = 1;
        // Keeps Fz from looking like a time column, whose values would rise from row to row.
        fz.increasesEveryRow = false;
        in.columns = {t, fz};
        in.timeColumn = 0;
        in.timeColumns = {0};
        in.timeRates = {{0, 500}};
        intake->session = nevo::CSVImportSession{nevo::testing::fixedId(11), "/x.csv", in};
        PhoneCSVImportModel csv(intake, app);
        csv.appeared();
        QCOMPARE(csv.title(), QStringLiteral("Import CSV"));
        QCOMPARE(csv.rateSummary(), QStringLiteral("500 Hz, from the time column"));
        // The time column isn't counted as a signal, so of the two columns one remains and it is
        // chosen.
        QCOMPARE(csv.eegColumnsNote(), QStringLiteral("1 of 1"));
        QVERIFY(csv.canConvert());
        csv.askForSampleRate();
        QVERIFY(csv.hasRatePrompt());
        // A comma is not accepted in a rate. The entry clears the rate instead of falling back to
        // the 500 Hz of the time column, so converting is off until a valid number comes.
        csv.applyEnteredRate("1,000");
        QCOMPARE(csv.rateSummary(), QStringLiteral("Enter"));
        QVERIFY(!csv.canConvert());
        csv.applyEnteredRate("250");
        csv.convert();
        QVERIFY(intake->started.has_value());
        // The rate entered by hand wins over the one read from the time column.
        QCOMPARE(intake->started->sampleRate, 250.0);
        csv.cancel();
        QVERIFY(!csv.hasSession());
    }

    void moveSheetModel() {
        auto app = std::make_shared<FakeHomeApp>();
        auto a = subjectNamed(1, "A");
        app->patientList = {a};
        auto r = recordingNamed(1, "One");
        app->recordingList = {r};
        PhoneMoveToSubjectModel sheet(app, nevo::compact::PhoneMoveRequest{nevo::Uuid::random(), {r.id}});
        QCOMPARE(sheet.summary(), QStringLiteral("One"));
        // Subject A and, last, the row for no subject. The recording has no subject yet, so that
        // last row is the one selected.
        QCOMPARE(sheet.rows()->count(), 2);
        QVERIFY(role(sheet.rows(), 1, "isSelected").toBool());
        // Nothing to move while the choice is where the recording already is. Choosing A makes it
        // a real move.
        QVERIFY(!sheet.canMove());
        sheet.choose(QString::fromStdString(a.id.text()));
        QVERIFY(sheet.canMove());
        sheet.move();
        QCOMPARE(app->recordingList[0].patientID, a.id);
    }
};

NEVOSCAN_QTEST_MAIN(CompactModelsTest)
#include "tst_compact_models.moc"
