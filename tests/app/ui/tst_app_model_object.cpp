/*
 * Drives AppModelObject, AppSettings and GuiThreadExecutor without a window, on real folders under
 * a temporary directory. Most tests start a model through launch(), act on it, then wait in
 * processEventsUntil, since background results arrive as events; the file-mode test uses a
 * synchronous executor and checks results straight after each call. Persistence is tested by
 * destroying one model and starting another on the same documents folder and settings file.
 * UmaskScope, modeOf and widerThanPrivate serve the file-mode test, which writes through many
 * features first and then walks the folders.
 */
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QThread>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/BatchJobTestSupport.h"
#include "app/ui/AppModelObject.h"
#include "app/ui/AppSettings.h"
#include "export/handoff/BatchPreflight.h"
#include "viewer/ViewerPrint.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "base/Files.h"
#include "support/EdfTestFile.h"

namespace fs = std::filesystem;

namespace {

// Runs the event loop until `done` holds; the background work posts its results as events.
template <class Predicate>
void processEventsUntil(Predicate done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The process's file-mode mask for a scope (a default desktop session has 022).
class UmaskScope {
public:
    // umask sets the new mask and returns the old one in the same call, which is the only portable
    // way to learn it. The mask belongs to the whole process, so it also applies to files other
    // threads create while the scope lives.
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

private:
    mode_t previous_;
};

// The permission bits of the path, without the file type bits st_mode also carries. lstat looks at
// a symbolic link itself, not at its target. A path that can't be read gives 0, which matches
// neither 0700 nor 0600, so the caller lists it instead of passing over it.
unsigned modeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

// Every folder at and below `root` that is not 0700 and every file that is not 0600, `skipped`
// and what it holds left out.
QStringList widerThanPrivate(const fs::path& root, const fs::path& skipped = {}) {
    // Each entry is the mode as four octal digits and then the path, such as "0755 /tmp/x". The
    // test is for inequality, so a mode narrower than expected, such as 0400 on a file, is listed
    // too.
    QStringList found;
    const auto check = [&](const fs::path& p) {
        // symlink_status doesn't follow links, in step with lstat in modeOf: a link to a folder is
        // held to the file mode.
        const bool folder = fs::is_directory(fs::symlink_status(p));
        const unsigned wanted = folder ? 0700u : 0600u;
        if (modeOf(p) != wanted)
            found << QStringLiteral("%1 %2")
                         .arg(modeOf(p), 4, 8, QLatin1Char('0'))
                         .arg(QString::fromStdString(p.string()));
    };
    // The iterator below yields what is inside the root but not the root itself, so the root needs
    // its own check.
    check(root);
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == skipped) {
            // Has to come before the loop's increment, which is what would step down into the
            // folder; continue alone would leave out the folder's own entry but still visit its
            // contents. With the default empty path no entry matches and nothing is left out.
            it.disable_recursion_pending();
            continue;
        }
        check(it->path());
    }
    return found;
}

// Writes a recording with one channel whose samples stay within -1000 to 999: sample 0 is -1000,
// sample 1 is -963, sample 54 is 998, and sample 55 wraps to -965.
void writeSmallEdf(const fs::path& path) {
    nevo::testing::EdfTestFile file;
    nevo::testing::EdfTestSignal channel;
    channel.label = "EEG Fp1";
    channel.digital = [](std::int64_t i) { return (i * 37) % 2000 - 1000; };
    file.channels = {channel};
    file.write(path);
}

}  // namespace

// Qt Test runs init and cleanup around each test slot, so no test sees the recordings or settings
// of another. Within one test, documents_ and settingsFile_ stay the same, which lets a second
// launch() find what the first one stored.
class AppModelObjectTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    fs::path documents_;
    QString settingsFile_;

    // Stands for a process start: the model gets settings newly opened from the file, so nothing
    // is carried over in memory. Tests that launch twice end the first model's block before the
    // second call. Work given to GuiThreadExecutor reports back through the event loop, so a test
    // has to process events before its outcome shows.
    std::unique_ptr<AppModelObject> launch() {
        return std::make_unique<AppModelObject>(documents_, std::make_shared<AppSettings>(settingsFile_),
                                                std::make_shared<GuiThreadExecutor>());
    }

private slots:
    // The documents folder is created, but the settings file is only named, so a first launch()
    // finds no stored settings.
    void init() {
        temp_ = std::make_unique<nevo::files::ScopedTempDirectory>("app-model-object");
        documents_ = temp_->path() / "Documents";
        fs::create_directories(documents_);
        settingsFile_ = QString::fromStdString((temp_->path() / "settings.json").string());
    }

    void cleanup() {
        // Posted results of finished background work must not outlive the folder they name.
        QCoreApplication::processEvents();
        temp_.reset();
    }

    void firstLaunchHasNoFlagsAndTheDefaultLook() {
        const auto model = launch();
        QCOMPARE(model->recordingCount(), 0);
        QVERIFY(model->recordings().isEmpty());
        QVERIFY(!model->hasActiveError());
        QVERIFY(!model->workspaceRecoveryRequired());
        QVERIFY(!model->libraryRecoveryRequired());
        QVERIFY(!model->isImporting());
        QVERIFY(model->importFraction().isNull());
        QCOMPARE(model->accent(), QStringLiteral("blue"));
        QCOMPARE(model->appearance(), QStringLiteral("system"));
        QCOMPARE(model->controlStyle(), QStringLiteral("solid"));
        QCOMPARE(model->documentsFolder(), QString::fromStdString(documents_.string()));
    }

    void damagedLibraryRaisesTheFlagAndTheAlertClears() {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before launch() reads the folder.
        std::ofstream(documents_ / "recordings.json") << "{ not json";
        const auto model = launch();
        QVERIFY(model->libraryRecoveryRequired());
        QVERIFY(model->activeError().startsWith(
            QStringLiteral("Could not load the local recording library. Saving is disabled: ")));
        // Connected after the launch, so the error raised while loading isn't counted and the
        // single signal expected below comes from clearing.
        QSignalSpy errorChanged(model.get(), &AppModelObject::activeErrorChanged);
        model->clearActiveError();
        QCOMPARE(errorChanged.count(), 1);
        QVERIFY(!model->hasActiveError());
        QVERIFY(model->activeError().isEmpty());
        // The unreadable document is kept: imports stay refused and nothing was written over it.
        QVERIFY(fs::exists(documents_ / "recordings.json"));
    }

    void importNameAndEditRoundTripThroughTheDocumentsFolder() {
        const fs::path picked = temp_->path() / "night.edf";
        writeSmallEdf(picked);
        QString id;
        {
            // The block ends the first model's life before the second launch reads the folder; id
            // is declared outside because the second session deletes the same recording.
            const auto model = launch();
            QSignalSpy importState(model.get(), &AppModelObject::importStateChanged);
            QSignalSpy draftChanged(model.get(), &AppModelObject::pendingDraftChanged);
            QSignalSpy recordingsChanged(model.get(), &AppModelObject::recordingsChanged);
            // Not a local file: left out without a trace.
            model->importRecordings({QUrl(QStringLiteral("https://example.org/a.edf"))});
            QVERIFY(!model->isImporting());
            model->importRecordings({QUrl::fromLocalFile(QString::fromStdString(picked.string()))});
            // Either state is accepted because the import may already have reached its draft by
            // the time the call returns.
            QVERIFY(model->isImporting() || model->hasPendingDraft());
            // The wait has no time limit, so it also ends on an error; without that, a failed
            // import would hang here instead of printing its message on the next line.
            processEventsUntil([&] { return model->hasPendingDraft() || model->hasActiveError(); });
            QVERIFY2(!model->hasActiveError(), qPrintable(model->activeError()));
            QVERIFY(importState.count() > 0);
            QVERIFY(draftChanged.count() > 0);
            QVERIFY(!model->pendingDraftId().isEmpty());

            QVERIFY(model->savePendingRecording(QStringLiteral("Night 2"), QStringLiteral("first night")));
            QVERIFY(!model->hasPendingDraft());
            QVERIFY(recordingsChanged.count() > 0);
            QCOMPARE(model->recordingCount(), 1);
            const QVariantMap saved = model->recordings().first().toMap();
            id = saved.value(QStringLiteral("id")).toString();
            QCOMPARE(saved.value(QStringLiteral("displayName")).toString(), QStringLiteral("Night 2"));
            QCOMPARE(saved.value(QStringLiteral("researchNote")).toString(), QStringLiteral("first night"));
            QCOMPARE(saved.value(QStringLiteral("channelCount")).toLongLong(), 1);
            QCOMPARE(model->recording(id).value(QStringLiteral("id")).toString(), id);
            // Text that is no id gives an empty map here and false from renameRecording below, not
            // an error.
            QVERIFY(model->recording(QStringLiteral("not an id")).isEmpty());

            const QString subject = model->createPatient(QStringLiteral("Subject A"));
            QVERIFY(!subject.isEmpty());
            QVERIFY(model->setRecordingStarred(id, true));
            QVERIFY(model->moveRecording(id, subject));
            QVERIFY(model->renameRecording(id, QStringLiteral("Night two")));
            QVERIFY(!model->renameRecording(QStringLiteral("nonsense"), QStringLiteral("x")));
            model->selectRecording(id);
            QCOMPARE(model->selectedRecordingId(), id);
            // Lets a running import finish before the model is destroyed at the end of the block.
            processEventsUntil([&] { return !model->isImporting(); });
        }
        // A second process start reads what the first one wrote.
        const auto again = launch();
        QCOMPARE(again->recordingCount(), 1);
        const QVariantMap reread = again->recordings().first().toMap();
        QCOMPARE(reread.value(QStringLiteral("displayName")).toString(), QStringLiteral("Night two"));
        QCOMPARE(reread.value(QStringLiteral("isStarred")).toBool(), true);
        QCOMPARE(again->patients().size(), 1);
        QCOMPARE(reread.value(QStringLiteral("patientId")).toString(),
                 again->patients().first().toMap().value(QStringLiteral("id")).toString());

        QSignalSpy recordingsChanged(again.get(), &AppModelObject::recordingsChanged);
        // The return value is the error text, so an empty string means the recording was deleted.
        QCOMPARE(again->deleteRecording(id), QString());
        QVERIFY(recordingsChanged.count() > 0);
        QCOMPARE(again->recordingCount(), 0);
        QVERIFY(!fs::exists(documents_ / "Recordings" / (id.toStdString() + ".edf")));
    }

    void cancellingTheDraftDiscardsTheStagedCopy() {
        const fs::path picked = temp_->path() / "day.edf";
        writeSmallEdf(picked);
        const auto model = launch();
        // Takes plain paths, where importRecordings takes URLs; both lead to a pending draft.
        model->importFiles({QString::fromStdString(picked.string())});
        processEventsUntil([&] { return model->hasPendingDraft() || model->hasActiveError(); });
        QVERIFY(model->hasPendingDraft());
        model->cancelImport();
        QVERIFY(!model->hasPendingDraft());
        QCOMPARE(model->recordingCount(), 0);
        const fs::path staging = documents_ / "ImportStaging";
        // The staging folder may stay behind as long as it's empty. The existence check comes
        // first because is_empty throws on a missing path.
        QVERIFY(!fs::exists(staging) || fs::is_empty(staging));
    }

    void appearanceSettingsArePublishedAndStored() {
        {
            const auto model = launch();
            QSignalSpy accentChanged(model.get(), &AppModelObject::accentChanged);
            QSignalSpy appearanceChanged(model.get(), &AppModelObject::appearanceChanged);
            model->setAccent(QStringLiteral("gold"));
            QCOMPARE(accentChanged.count(), 1);
            QCOMPARE(model->accent(), QStringLiteral("gold"));
            // The accent chosen and the accent in effect are separate values: gold is stored and
            // reported by accent(), while blue is still the one applied.
            QCOMPARE(model->effectiveAccent(), QStringLiteral("blue"));
            model->setAppearance(QStringLiteral("dark"));
            QCOMPARE(appearanceChanged.count(), 1);
            model->setAppearance(QStringLiteral("Dark"));  // names no case
            QCOMPARE(model->appearance(), QStringLiteral("dark"));
            model->setControlStyle(QStringLiteral("glass"));
        }
        // Nothing above calls sync, so this also shows that the choices reach the file by the time
        // the first model and its settings are gone.
        const auto again = launch();
        QCOMPARE(again->accent(), QStringLiteral("gold"));
        QCOMPARE(again->appearance(), QStringLiteral("dark"));
        QCOMPARE(again->controlStyle(), QStringLiteral("glass"));
    }

    // The request is a running count and not a flag, so a second request made before the first is
    // answered still changes the value and signals again.
    void importPickerRequestCountsEveryRequest() {
        const auto model = launch();
        QSignalSpy requested(model.get(), &AppModelObject::importPickerRequestChanged);
        model->requestImportPicker();
        model->requestImportPicker();
        QCOMPARE(model->importPickerRequest(), 2);
        QCOMPARE(requested.count(), 2);
    }

    // The values keep their types from one session to the next (INI would read them back as text).
    void settingsKeepTheirTypesAcrossSessions() {
        {
            AppSettings settings(settingsFile_);
            settings.setValue("flag", true);
            settings.setValue("count", 4LL);
            // A whole number held as a double is the delicate case: if it came back as the integer
            // 2, the holds_alternative check below would fail. "digits" and "word" test the same
            // for text that looks like a number or a boolean.
            settings.setValue("whole", 2.0);
            settings.setValue("level", 0.25);
            settings.setValue("digits", std::string("4"));
            settings.setValue("word", std::string("true"));
            settings.setValue("gone", true);
            settings.remove("gone");
            settings.sync();
        }
        const AppSettings settings(settingsFile_);
        QCOMPARE(settings.boolValue("flag"), std::optional<bool>(true));
        QCOMPARE(settings.integerValue("count"), std::optional<long long>(4));
        QVERIFY(std::holds_alternative<double>(*settings.value("whole")));
        QCOMPARE(settings.doubleValue("whole"), std::optional<double>(2.0));
        QCOMPARE(settings.doubleValue("level"), std::optional<double>(0.25));
        QCOMPARE(settings.stringValue("digits"), std::optional<std::string>("4"));
        QCOMPARE(settings.stringValue("word"), std::optional<std::string>("true"));
        QVERIFY(!settings.value("gone"));
        QVERIFY(!settings.value("never"));
    }

    // Everything the application writes, through its real folders and settings file, with the
    // umask of a default session: the Documents folder and all below it (recordings, staging,
    // the library and workspace documents, batch job folders, saved exports), the settings file
    // and its folder, and the private temp root (CSV working copies, exports, prints).
    void everyFileAndFolderTheAppWritesIsPrivate() {
        // Under this mask a file created with the usual 0666 ends up 0644 and a folder created
        // with 0777 ends up 0755, so paths pass the check below only if the code asks for private
        // modes itself. It has to be in force before anything is written.
        const UmaskScope umask(022);
        const fs::path data = temp_->path() / "data", config = temp_->path() / "config";
        // Both variables and the two names below must be set before the standard folder and the
        // default AppSettings are asked for, since Qt builds the standard locations from them;
        // otherwise the test would work in the real home folder.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.string()));
        QCoreApplication::setOrganizationName(QStringLiteral("EEG Nevoscan"));
        QCoreApplication::setApplicationName(QStringLiteral("EEG Nevoscan"));
        const fs::path documents = AppModelObject::standardDocumentsFolder();
        const auto settings = std::make_shared<AppSettings>();
        const fs::path csv = temp_->path() / "table.csv";
        {
            std::ofstream out(csv);
            out << "Fp1,Fp2\n";
            for (int i = 0; i < 2000; ++i) out << (i % 50) << "," << (i % 30) << "\n";
        }
        {
            // With the synchronous executor each job has finished when its call returns, which is
            // why the drafts and the batch job are checked at once with no event loop.
            AppModelObject object(documents, settings, std::make_shared<nevo::SynchronousExecutor>());
            nevo::app::AppModel& model = object.model();
            object.setAccent(QStringLiteral("gold"));
            // Writes the accent out now, so that the settings file exists when its mode is read.
            // The settings are shared with the object and outlive it, as their file name is needed
            // after the block.
            settings->sync();

            // An EDF file and a converted table, imported and saved; a subject.
            const nevo::Recording stored = nevo::app::testing::storedEdfRecording(temp_->path(), 1);
            model.importRecordings({temp_->path() / stored.sandboxRelativePath});
            QVERIFY(model.pendingDraft());
            QVERIFY(model.savePendingRecording("Night", ""));
            model.importRecordings({csv});
            // A table takes one step more than an EDF file: it waits as a pending CSV import until
            // the conversion is started with its columns and unit, and only then becomes a draft
            // to save.
            QVERIFY(model.pendingCSVImport());
            model.startCSVConversion({{0, "Fp1"}, {1, "Fp2"}}, nevo::CSVImport::Unit::microvolt, false, 100);
            QVERIFY(model.pendingDraft());
            QVERIFY(model.savePendingRecording("Table", ""));
            QVERIFY(!object.createPatient(QStringLiteral("Subject A")).isEmpty());

            // A batch with children, stored as a saved export; a print of the view.
            const nevo::Recording night = model.recordings().at(0);
            const std::vector<nevo::BatchHandoffWindowDefinition> windows = {
                nevo::app::testing::batchWindow(night, "w1", 0)};
            nevo::BatchHandoffDraft draft = nevo::app::testing::batchDraft(windows, "ultimatePackage");
            const auto job = model.startBatchHandoffJob(
                draft, {night}, nevo::ResearchExportEngine::batchHandoffPreflight({night}, windows));
            QVERIFY(job);
            QVERIFY(!model.isAnyBatchWorkerRunning());
            QVERIFY(!model.exportRecords().empty());
            nevo::ExportWindowContext view;
            view.duration = 2;
            nevo::writeCurrentViewPrint(night, view, nevo::files::privateTempRoot() / "Print");
        }
        // These checks show that the batch, import and settings code really left something on
        // disk, so that an empty list below means private modes and not missing output.
        QVERIFY(fs::exists(documents / "BatchJobs"));
        QVERIFY(fs::exists(documents / "ImportStaging"));
        QVERIFY(fs::exists(fs::path(settings->fileName().toStdString())));
        QStringList wide = widerThanPrivate(documents);
        wide << widerThanPrivate(documents.parent_path());  // the organisation's folder, made for it
        wide << widerThanPrivate(fs::path(settings->fileName().toStdString()).parent_path());
        // The temp root but for this test's own folder, which holds the picked files and the homes.
        wide << widerThanPrivate(nevo::files::privateTempRoot(), temp_->path());
        QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QLatin1Char('\n'))));
    }

    // Checks both directions: the job runs off the application's thread, and what it posts back
    // runs on it. The flag is atomic because the worker writes it and this thread reads it; done
    // and mainThread are touched on this thread alone. The lambdas hold references to locals, so
    // the test must wait for done before it returns.
    void executorRunsMainJobsOnTheGuiThread() {
        GuiThreadExecutor executor;
        std::atomic<bool> ranInBackground{false};
        QThread* mainThread = nullptr;
        bool done = false;
        executor.runInBackground([&] {
            ranInBackground = QThread::currentThread() != QCoreApplication::instance()->thread();
            executor.postToMain([&] {
                mainThread = QThread::currentThread();
                done = true;
            });
        });
        processEventsUntil([&] { return done; });
        QVERIFY(ranInBackground);
        QCOMPARE(mainThread, QCoreApplication::instance()->thread());
    }
};

// Provides a main with a QCoreApplication, so the tests have an event loop but need no display.
// The moc file is included below because the Q_OBJECT class is defined in a source file and not in
// a header.
QTEST_GUILESS_MAIN(AppModelObjectTest)
#include "tst_app_model_object.moc"
