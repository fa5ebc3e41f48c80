#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QThread>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ui/AppModelObject.h"
#include "app/ui/AppSettings.h"
#include "kit/ui/GuiThreadExecutor.h"
#include "base/Files.h"
#include "support/EdfTestFile.h"
#include "support/QtTestMain.h"

namespace fs = std::filesystem;

namespace {

// Runs the event loop until `done` holds; the background work posts its results as events.
template <class Predicate>
void processEventsUntil(Predicate done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void writeSmallEdf(const fs::path& path) {
    nevo::testing::EdfTestFile file;
    nevo::testing::EdfTestSignal channel;
    channel.label = "EEG Fp1";
    channel.digital = [](std::int64_t i) { return (i * 37) % 2000 - 1000; };
    file.channels = {channel};
    file.write(path);
}

}  // namespace

class AppModelObjectTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nevo::files::ScopedTempDirectory> temp_;
    fs::path documents_;
    QString settingsFile_;

    std::unique_ptr<AppModelObject> launch() {
        return std::make_unique<AppModelObject>(documents_, std::make_shared<AppSettings>(settingsFile_),
                                                std::make_shared<GuiThreadExecutor>());
    }

private slots:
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
        std::ofstream(documents_ / "recordings.json") << "{ not json";
        const auto model = launch();
        QVERIFY(model->libraryRecoveryRequired());
        QVERIFY(model->activeError().startsWith(
            QStringLiteral("Could not load the local recording library. Saving is disabled: ")));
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
            const auto model = launch();
            QSignalSpy importState(model.get(), &AppModelObject::importStateChanged);
            QSignalSpy draftChanged(model.get(), &AppModelObject::pendingDraftChanged);
            QSignalSpy recordingsChanged(model.get(), &AppModelObject::recordingsChanged);
            // Not a local file: left out without a trace.
            model->importRecordings({QUrl(QStringLiteral("https://example.org/a.edf"))});
            QVERIFY(!model->isImporting());
            model->importRecordings({QUrl::fromLocalFile(QString::fromStdString(picked.string()))});
            QVERIFY(model->isImporting() || model->hasPendingDraft());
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
            QVERIFY(model->recording(QStringLiteral("not an id")).isEmpty());

            const QString subject = model->createPatient(QStringLiteral("Subject A"));
            QVERIFY(!subject.isEmpty());
            QVERIFY(model->setRecordingStarred(id, true));
            QVERIFY(model->moveRecording(id, subject));
            QVERIFY(model->renameRecording(id, QStringLiteral("Night two")));
            QVERIFY(!model->renameRecording(QStringLiteral("nonsense"), QStringLiteral("x")));
            model->selectRecording(id);
            QCOMPARE(model->selectedRecordingId(), id);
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
        QCOMPARE(again->deleteRecording(id), QString());
        QVERIFY(recordingsChanged.count() > 0);
        QCOMPARE(again->recordingCount(), 0);
        QVERIFY(!fs::exists(documents_ / "Recordings" / (id.toStdString() + ".edf")));
    }

    void cancellingTheDraftDiscardsTheStagedCopy() {
        const fs::path picked = temp_->path() / "day.edf";
        writeSmallEdf(picked);
        const auto model = launch();
        model->importFiles({QString::fromStdString(picked.string())});
        processEventsUntil([&] { return model->hasPendingDraft() || model->hasActiveError(); });
        QVERIFY(model->hasPendingDraft());
        model->cancelImport();
        QVERIFY(!model->hasPendingDraft());
        QCOMPARE(model->recordingCount(), 0);
        const fs::path staging = documents_ / "ImportStaging";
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
            QCOMPARE(model->effectiveAccent(), QStringLiteral("blue"));
            model->setAppearance(QStringLiteral("dark"));
            QCOMPARE(appearanceChanged.count(), 1);
            model->setAppearance(QStringLiteral("Dark"));  // names no case
            QCOMPARE(model->appearance(), QStringLiteral("dark"));
            model->setControlStyle(QStringLiteral("glass"));
        }
        const auto again = launch();
        QCOMPARE(again->accent(), QStringLiteral("gold"));
        QCOMPARE(again->appearance(), QStringLiteral("dark"));
        QCOMPARE(again->controlStyle(), QStringLiteral("glass"));
    }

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

NEVOSCAN_QTEST_GUILESS_MAIN(AppModelObjectTest)
#include "tst_app_model_object.moc"
