// The import pipeline of the application model over the real staged import, with a synchronous
// executor: the queue and its batch messages, the routing by extension, drafts and their save,
// auto-save entries, cancelling, the refusals while recovery is needed, Inbox copies, the launch's
// import recovery, the CSV reading and conversion, and the sample recording start.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <variant>

#include "AppModelTestSupport.h"
#include "base/Numbers.h"
#include "import/InboxFolder.h"
#include "import/SampleRecording.h"
#include "model/edf/IdentifyingText.h"
#include "store/VerifiedDocuments.h"
#include "support/EdfTestFile.h"

namespace nevo::app::testing {
namespace {

using nevo::testing::EdfTestFile;
using nevo::testing::EdfTestSignal;

EdfTestFile smallEdf() {
    EdfTestFile f;
    EdfTestSignal c;
    c.label = "EEG Fp1";
    c.digital = [](std::int64_t i) { return (i * 37) % 2000 - 1000; };
    f.channels = {c};
    return f;
}

// A library whose save replaces the document and then fails (as when only the folder flush
// fails): the write landed although the caller is told it did not.
class LandedThenFailingLibrary : public store::RecordingPersisting {
public:
    explicit LandedThenFailingLibrary(fs::path dir) : inner_(std::move(dir)) {}
    fs::path fileURL() const override { return inner_.fileURL(); }
    std::vector<Recording> load() const override { return inner_.load(); }
    void save(const std::vector<Recording>& r) const override {
        inner_.save(r);
        throw files::FileError("The folder could not be flushed.", 5);
    }
    void restoreFromPrevious() const override { inner_.restoreFromPrevious(); }

private:
    store::RecordingLibrary inner_;
};

// Runs background work at once but, while `holding`, keeps what it posts to the main thread until
// release(): a test can then act between the end of the background work and its result's arrival.
class HeldMainExecutor final : public Executor {
public:
    bool holding = false;
    void postToMain(std::function<void()> job) override {
        if (holding)
            held_.push_back(std::move(job));
        else
            job();
    }
    void runInBackground(std::function<void()> job) override { job(); }
    void release() {
        holding = false;
        while (!held_.empty()) {
            auto job = std::move(held_.front());
            held_.pop_front();
            job();
        }
    }

private:
    std::deque<std::function<void()>> held_;
};

// Runs everything at once but keeps a delayed main-thread job, with its delay, until fire().
class TimerHoldingExecutor final : public Executor {
public:
    void postToMain(std::function<void()> job) override { job(); }
    void runInBackground(std::function<void()> job) override { job(); }
    void postToMainAfter(std::chrono::milliseconds delay, std::function<void()> job) override {
        delays.push_back(delay);
        timers.push_back(std::move(job));
    }
    void fire() {
        auto jobs = std::move(timers);
        timers.clear();
        for (auto& job : jobs) job();
    }
    std::vector<std::chrono::milliseconds> delays;
    std::vector<std::function<void()>> timers;
};

class ImportPipeline : public AppModelFolder {
protected:
    fs::path picked = temp.path() / "picked";
    AppModel* model = nullptr;
    std::vector<std::string> phases;
    // Runs on every published change, after the phase is recorded.
    std::function<void(Published)> hook;

    void SetUp() override {
        AppModelFolder::SetUp();
        fs::create_directories(picked);
    }
    fs::path edf(const std::string& name, const fs::path& folder = {}) {
        const fs::path path = (folder.empty() ? picked : folder) / name;
        fs::create_directories(path.parent_path());
        smallEdf().write(path);
        return path;
    }
    fs::path junk(const std::string& name) {
        const fs::path path = picked / name;
        put(path, "not a recording at all");
        return path;
    }
    std::unique_ptr<AppModel> start(AppModelServices s) {
        auto m = std::make_unique<AppModel>(std::move(s), [this](Published p) {
            changes.push_back(p);
            if (p == Published::importPhase && model) phases.push_back(model->importPhase());
            if (hook) hook(p);
        });
        model = m.get();
        return m;
    }
    std::unique_ptr<AppModel> start() { return start(standardServices()); }
    fs::path table(const std::string& name, int rowCount = 600) {
        std::string rows = "Fp1,Fp2\n";
        for (int i = 0; i < rowCount; ++i) rows += std::to_string(i % 7) + "," + std::to_string(i % 5) + "\n";
        put(picked / name, rows);
        return picked / name;
    }
    std::vector<std::string> stagedFiles() const { return namesIn(docs / "ImportStaging"); }
    std::vector<std::string> storedFiles() const { return namesIn(docs / "Recordings"); }
};

TEST_F(ImportPipeline, StandardServicesFinishAnInterruptedImportAndSweepStagingAtLaunch) {
    const AnonymizationService service{docs};
    const PendingRecordingDraft draft = service.stageImport(edf("night.edf"));
    Recording named = draft.recording;
    named.displayName = "Night";
    service.commitDraft(draft, named);  // the app stopped before the library save
    const PendingRecordingDraft leftover = service.stageImport(edf("other.edf"));

    AppModelServices s = AppModelServices::standard(docs, settings, std::make_shared<SynchronousExecutor>());
    s.clearCSVWorkingFolder = [] {};
    const auto m = start(std::move(s));

    ASSERT_EQ(m->recordings().size(), 1u);
    EXPECT_EQ(m->recordings()[0].id, draft.id);
    EXPECT_FALSE(m->importRecoveryRequired());
    EXPECT_FALSE(fs::exists(service.completionJournalURL()));
    EXPECT_FALSE(fs::exists(leftover.fileURL));
    EXPECT_EQ(storedFiles(), std::vector<std::string>{draft.id.text() + ".edf"});
}

TEST_F(ImportPipeline, OneBadFileReportsAtOnceAndClosesTheBatch) {
    const auto m = start();
    m->importRecordings({junk("broken.edf")});
    ASSERT_TRUE(m->activeError());
    EXPECT_EQ(m->activeError()->rfind(std::string(messages::importDidNotComplete), 0), 0u)
        << *m->activeError();
    EXPECT_EQ(m->importPhase(), "Failed \xE2\x80\x94 retry import");
    EXPECT_FALSE(m->isImporting());
    EXPECT_EQ(m->importBatchTotal(), 0);
    EXPECT_EQ(m->importBatchPosition(), 0);
    EXPECT_TRUE(stagedFiles().empty());
}

TEST_F(ImportPipeline, AFailureInALargerBatchIsListedOnceTheQueueIsDone) {
    const auto m = start();
    m->importRecordings({junk("first.edf"), edf("second.edf"), edf("third.edf")});
    EXPECT_FALSE(m->activeError());
    ASSERT_TRUE(m->pendingDraft());
    EXPECT_EQ(m->importBatchPosition(), 2);
    EXPECT_EQ(m->importQueue().size(), 1u);
    ASSERT_TRUE(m->savePendingRecording("Second", ""));
    EXPECT_FALSE(m->activeError());
    ASSERT_TRUE(m->pendingDraft());
    EXPECT_EQ(m->importBatchPosition(), 3);
    ASSERT_TRUE(m->savePendingRecording("Third", ""));

    ASSERT_TRUE(m->activeError());
    const std::string& text = *m->activeError();
    EXPECT_EQ(text.rfind("Some files were not imported:\nFile 1: ", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(m->importBatchTotal(), 0);
    EXPECT_EQ(m->importBatchPosition(), 0);
    ASSERT_EQ(m->recordings().size(), 2u);
    EXPECT_EQ(m->recordings()[0].displayName, "Second");
    EXPECT_EQ(m->recordings()[1].displayName, "Third");
    EXPECT_EQ(store::RecordingLibrary(docs).load(), m->recordings());
    EXPECT_EQ(storedFiles().size(), 2u);
    EXPECT_TRUE(stagedFiles().empty());
    EXPECT_FALSE(fs::exists(docs / "import-completion.json"));
    EXPECT_EQ(m->importPhase(), "Saved");
}

TEST_F(ImportPipeline, TheExtensionChoosesTheRoute) {
    struct Case {
        std::string name;
        std::string_view messageStart;
    };
    for (const Case& c :
         {Case{"table.TXT", messages::csvNotImported}, Case{"table.Csv", messages::csvNotImported},
          Case{"table.tsv", messages::csvNotImported}, Case{"night.rec", messages::importDidNotComplete}}) {
        SCOPED_TRACE(c.name);
        const auto m = start();
        phases.clear();
        m->importRecordings({junk(c.name)});
        ASSERT_TRUE(m->activeError());
        EXPECT_EQ(m->activeError()->rfind(std::string(c.messageStart), 0), 0u) << *m->activeError();
        const bool csv = c.messageStart == messages::csvNotImported;
        EXPECT_EQ(std::count(phases.begin(), phases.end(), "Reading the CSV"), csv ? 1 : 0);
        EXPECT_EQ(m->importPhase(), "Failed \xE2\x80\x94 retry import");
    }
    // A readable table becomes the pending session, and the queue waits behind it.
    const fs::path txt = table("table.txt");
    const auto m = start();
    m->importRecordings({txt, edf("after.edf")});
    ASSERT_TRUE(m->pendingCSVImport()) << m->activeError().value_or("");
    EXPECT_EQ(m->importPhase(), "Choose how to read the CSV");
    EXPECT_EQ(m->importQueue().size(), 1u);
    const fs::path copy = m->pendingCSVImport()->sourceURL;
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(fs::exists(txt));
    m->cancelCSVImport();
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(m->importPhase(), "Ready to name and save");  // the next file started
    EXPECT_TRUE(m->pendingDraft());
}

TEST_F(ImportPipeline, AConvertedTableIsImportedUnderTheTableNameWithItsNote) {
    AppModelServices s = standardServices();
    s.csvHandOverPauseSeconds = 0;
    const auto m = start(std::move(s));
    m->importRecordings({table("table.csv"), edf("after.edf")});
    ASSERT_TRUE(m->pendingCSVImport()) << m->activeError().value_or("");
    const fs::path copy = m->pendingCSVImport()->sourceURL;

    // A refused conversion leaves the session for other choices, and no output behind.
    m->startCSVConversion({{0, "Fp1"}}, CSVImport::Unit::microvolt, false, -5);
    ASSERT_TRUE(m->csvConversionError());
    EXPECT_EQ(m->csvConversionError()->rfind(std::string(messages::csvNotConverted), 0), 0u);
    EXPECT_FALSE(m->isConvertingCSV());
    ASSERT_TRUE(m->pendingCSVImport());
    EXPECT_EQ(namesIn(CSVImport::temporaryFolder()), std::vector<std::string>{copy.filename().string()});

    m->startCSVConversion({{0, "Fp1"}, {1, "Fp2"}}, CSVImport::Unit::microvolt, false, 100);
    EXPECT_FALSE(m->csvConversionError());
    EXPECT_FALSE(m->pendingCSVImport());
    ASSERT_TRUE(m->pendingDraft()) << m->activeError().value_or("");
    EXPECT_EQ(m->importFileName(), "table.csv");
    const Recording draft = m->pendingDraft()->recording;
    ASSERT_TRUE(draft.conversionNote);
    EXPECT_EQ(draft.conversionNote->rfind("CSV, converted on this device to EDF+", 0), 0u)
        << *draft.conversionNote;
    EXPECT_FALSE(draft.viewerHighPassHz);
    EXPECT_EQ(draft.channelCount, 2);
    // The working copy and the converted output are gone once staged.
    EXPECT_TRUE(namesIn(CSVImport::temporaryFolder()).empty());
    EXPECT_EQ(m->importQueue().size(), 1u);

    ASSERT_TRUE(m->savePendingRecording("Table", ""));
    EXPECT_EQ(m->recordings()[0].conversionNote, draft.conversionNote);
    ASSERT_TRUE(m->pendingDraft());  // the file behind the table
    EXPECT_EQ(m->importBatchPosition(), 2);
}

// The converted file waits out the hand-over pause on a main-thread timer, not on a sleeping
// thread; the queue starts it when the timer fires.
TEST_F(ImportPipeline, AConvertedTableIsImportedWhenTheHandOverTimerFires) {
    const auto executor = std::make_shared<TimerHoldingExecutor>();
    AppModelServices s = standardServices();
    s.executor = executor;
    const auto m = start(std::move(s));
    m->importRecordings({table("table.csv")});
    ASSERT_TRUE(m->pendingCSVImport()) << m->activeError().value_or("");
    m->startCSVConversion({{0, "Fp1"}, {1, "Fp2"}}, CSVImport::Unit::microvolt, false, 100);
    EXPECT_FALSE(m->pendingCSVImport());
    EXPECT_FALSE(m->pendingDraft());
    ASSERT_EQ(executor->delays, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(600)});
    executor->fire();
    ASSERT_TRUE(m->pendingDraft()) << m->activeError().value_or("");
    EXPECT_EQ(m->importFileName(), "table.csv");
}

TEST_F(ImportPipeline, AConvertedHeadbandExportGetsTheDisplayHighPass) {
    std::string rows = "TimeStamp,RAW_TP9,RAW_AF7,RAW_AF8,RAW_TP10\n";
    for (int i = 0; i < 10 * 256; ++i) {
        const std::string v = numbers::fixed(std::sin(i * 0.1) * 500, 1);
        rows += numbers::fixed(1000 + i / 256.0, 6) + "," + v + "," + v + "," + v + "," + v + "\n";
    }
    put(picked / "muse.csv", rows);
    AppModelServices s = standardServices();
    s.csvHandOverPauseSeconds = 0;
    const auto m = start(std::move(s));
    m->importRecordings({picked / "muse.csv"});
    ASSERT_TRUE(m->pendingCSVImport()) << m->activeError().value_or("");
    const auto& inspection = m->pendingCSVImport()->inspection;
    ASSERT_TRUE(std::holds_alternative<CSVImport::Muse>(inspection.kind));
    m->startCSVConversion(
        {{1, CSVImport::museChannelLabel("RAW_TP9")}, {4, CSVImport::museChannelLabel("RAW_TP10")}},
        CSVImport::Unit::microvolt, false, inspection.suggestedSampleRate.value_or(256));
    ASSERT_TRUE(m->pendingDraft()) << m->csvConversionError().value_or(m->activeError().value_or(""));
    const Recording draft = m->pendingDraft()->recording;
    EXPECT_EQ(draft.viewerHighPassHz, 0.5);
    ASSERT_TRUE(draft.conversionNote);
    EXPECT_EQ(draft.conversionNote->rfind("Muse headband CSV, converted on this device to EDF+", 0), 0u)
        << *draft.conversionNote;
}

// Cancelling a CSV file at each point of its reading and conversion: nothing of it stays in the
// model or on disk (working copy, converted output), the picked file is untouched, the phase
// ends "Cancelled" and the next queued file starts.
TEST_F(ImportPipeline, CancellingACSVFileAtAnyPointLeavesNothingOfItAndMovesOn) {
    enum class When { whileReading, readingDelivered, whileConverting, conversionDelivered };
    for (const When when :
         {When::whileReading, When::readingDelivered, When::whileConverting, When::conversionDelivered}) {
        SCOPED_TRACE(static_cast<int>(when));
        const fs::path tableFile =
            table("long.csv", 40000);  // progress comes every 8192 rows, cancelling is seen at the next
        const auto executor = std::make_shared<HeldMainExecutor>();
        AppModelServices s = standardServices();
        s.executor = executor;
        s.csvHandOverPauseSeconds = 0;
        const auto m = start(std::move(s));
        phases.clear();
        bool asked = false;
        hook = [&](Published p) {
            if (asked) return;
            if (when == When::whileReading && p == Published::importFraction &&
                m->importPhase() == "Reading the CSV" && m->importFraction().value_or(0) > 0) {
                asked = true;
                m->cancelImport();
            }
            if (when == When::whileConverting && p == Published::csvConversionProgress &&
                m->csvConversionProgress() > 0) {
                asked = true;
                m->cancelCSVImport();
            }
        };

        executor->holding = when == When::readingDelivered;
        m->importRecordings({tableFile, edf("after.edf")});
        if (when == When::readingDelivered) {
            EXPECT_EQ(namesIn(CSVImport::temporaryFolder()).size(), 1u);  // the working copy, read
            m->cancelImport();
            executor->release();
        }
        if (when == When::whileConverting || when == When::conversionDelivered) {
            ASSERT_TRUE(m->pendingCSVImport()) << m->activeError().value_or("");
            phases.clear();
            executor->holding = when == When::conversionDelivered;
            m->startCSVConversion({{0, "Fp1"}, {1, "Fp2"}}, CSVImport::Unit::microvolt, false, 100);
            if (when == When::conversionDelivered) {
                EXPECT_EQ(namesIn(CSVImport::temporaryFolder()).size(), 2u);  // working copy and output
                m->cancelCSVImport();
                executor->release();
            }
        }
        hook = nullptr;
        if (when == When::whileReading || when == When::whileConverting) {
            EXPECT_TRUE(asked);
        }

        // The CSV file is gone from the model ...
        EXPECT_FALSE(m->pendingCSVImport());
        EXPECT_FALSE(m->isConvertingCSV());
        EXPECT_FALSE(m->csvConversionError());
        EXPECT_FALSE(m->activeError()) << *m->activeError();
        const auto cancelled = std::find(phases.begin(), phases.end(), "Cancelled");
        EXPECT_NE(cancelled, phases.end()) << ::testing::PrintToString(phases);
        if (when == When::whileReading || when == When::readingDelivered) {
            const auto cancelling = std::find(phases.begin(), phases.end(), "Cancelling\xE2\x80\xA6");
            EXPECT_LT(cancelling, cancelled) << ::testing::PrintToString(phases);
        }
        // ... and from the disk; the picked file stays where it was.
        EXPECT_TRUE(namesIn(CSVImport::temporaryFolder()).empty());
        EXPECT_TRUE(fs::exists(tableFile));
        // The next file started, and it is the EDF file behind the table, not a converted table.
        ASSERT_TRUE(m->pendingDraft()) << m->activeError().value_or("");
        EXPECT_EQ(m->importFileName(), "after.edf");
        EXPECT_EQ(m->pendingDraft()->recording.channelCount, 1);
        EXPECT_FALSE(m->pendingDraft()->recording.conversionNote);
        EXPECT_EQ(stagedFiles().size(), 1u);
        m->cancelImport(true);
        EXPECT_TRUE(stagedFiles().empty());
        EXPECT_TRUE(m->recordings().empty());
    }
}

TEST_F(ImportPipeline, StoppingAConversionKeepsTheSessionForAnotherTry) {
    const fs::path tableFile = table("long.csv", 40000);
    AppModelServices s = standardServices();
    s.csvHandOverPauseSeconds = 0;
    const auto m = start(std::move(s));
    m->importRecordings({tableFile});
    ASSERT_TRUE(m->pendingCSVImport()) << m->activeError().value_or("");
    const Uuid session = m->pendingCSVImport()->id;
    bool asked = false;
    hook = [&](Published p) {
        if (!asked && p == Published::csvConversionProgress && m->csvConversionProgress() > 0) {
            asked = true;
            m->cancelCSVConversion();
        }
    };
    m->startCSVConversion({{0, "Fp1"}, {1, "Fp2"}}, CSVImport::Unit::microvolt, false, 100);
    hook = nullptr;
    EXPECT_TRUE(asked);
    // Stopped without a word; the session and its working copy wait for other choices.
    EXPECT_FALSE(m->isConvertingCSV());
    EXPECT_FALSE(m->csvConversionError());
    EXPECT_FALSE(m->activeError());
    ASSERT_TRUE(m->pendingCSVImport());
    EXPECT_EQ(m->pendingCSVImport()->id, session);
    EXPECT_EQ(namesIn(CSVImport::temporaryFolder()).size(), 1u);  // the working copy, no output
    EXPECT_FALSE(m->pendingDraft());
    // Converting again goes through to the draft.
    m->startCSVConversion({{0, "Fp1"}}, CSVImport::Unit::microvolt, false, 100);
    EXPECT_FALSE(m->pendingCSVImport());
    EXPECT_TRUE(m->pendingDraft()) << m->activeError().value_or("");
    m->cancelImport(true);
}

TEST_F(ImportPipeline, TheQueueWaitsOnAPendingDraftAndMovesOnWhenItIsSavedOrCancelled) {
    const auto m = start();
    m->importRecordings({edf("a.edf"), edf("b.edf"), edf("c.edf")});
    ASSERT_TRUE(m->pendingDraft());
    const Uuid first = m->pendingDraft()->id;
    EXPECT_EQ(m->importPhase(), "Ready to name and save");
    EXPECT_EQ(m->importQueue().size(), 2u);
    EXPECT_EQ(stagedFiles().size(), 1u);

    m->cancelImport();  // without dropping the queue: the next file starts
    ASSERT_TRUE(m->pendingDraft());
    EXPECT_NE(m->pendingDraft()->id, first);
    EXPECT_EQ(stagedFiles().size(), 1u);
    EXPECT_EQ(m->importQueue().size(), 1u);

    m->importRecordings({edf("d.edf")});  // joins the running batch
    EXPECT_EQ(m->importBatchTotal(), 4);
    EXPECT_EQ(m->importQueue().size(), 2u);

    m->cancelImport(true);
    EXPECT_FALSE(m->pendingDraft());
    EXPECT_TRUE(m->importQueue().empty());
    EXPECT_EQ(m->importBatchTotal(), 0);
    EXPECT_TRUE(stagedFiles().empty());
    EXPECT_TRUE(m->recordings().empty());
}

// The name typed for an import is kept as a rename keeps one: controls and bidirectional
// overrides become spaces, the length is bounded; a name of controls alone is refused and the
// draft stays for another try.
TEST_F(ImportPipeline, ANewRecordingsNameKeepsNoControlsAndIsBounded) {
    const auto m = start();
    m->importRecordings({edf("a.edf"), edf("b.edf")});
    ASSERT_TRUE(m->pendingDraft());
    EXPECT_FALSE(m->savePendingRecording(std::string("\0\x1B", 2), ""));
    EXPECT_EQ(m->activeError(), std::string(messages::recordingNameEmpty));
    ASSERT_TRUE(m->pendingDraft());
    ASSERT_TRUE(m->savePendingRecording(std::string("\xE2\x80\xAE"
                                                    "evil\0\x1B[2Jname",
                                                    16),
                                        ""));
    ASSERT_TRUE(m->savePendingRecording(std::string(1000, 'n'), ""));
    ASSERT_EQ(m->recordings().size(), 2u);
    EXPECT_EQ(m->recordings()[0].displayName, "evil [2Jname");
    EXPECT_EQ(m->recordings()[1].displayName, std::string(255, 'n'));
    EXPECT_EQ(store::RecordingLibrary(docs).load(), m->recordings());
}

// Cancelled mid-batch as the compact Home's import card cancels (the queue dropped): the files
// already saved stay in the library with their stored copies; the one waiting for its name and
// those not yet read are let go, the picked files untouched.
TEST_F(ImportPipeline, ACancelMidBatchKeepsTheFilesAlreadyIn) {
    const auto m = start();
    const std::vector<fs::path> files = {edf("a.edf"), edf("b.edf"), edf("c.edf"), edf("d.edf")};
    m->importRecordings(files);
    ASSERT_TRUE(m->savePendingRecording("First", ""));
    ASSERT_TRUE(m->savePendingRecording("Second", ""));
    ASSERT_TRUE(m->pendingDraft());
    EXPECT_EQ(m->importBatchPosition(), 3);

    m->cancelImport(true);
    EXPECT_FALSE(m->activeError()) << *m->activeError();
    EXPECT_FALSE(m->pendingDraft());
    EXPECT_FALSE(m->isImporting());
    EXPECT_TRUE(m->importQueue().empty());
    ASSERT_EQ(m->recordings().size(), 2u);
    EXPECT_EQ(m->recordings()[0].displayName, "First");
    EXPECT_EQ(m->recordings()[1].displayName, "Second");
    EXPECT_EQ(store::RecordingLibrary(docs).load(), m->recordings());
    EXPECT_EQ(storedFiles().size(), 2u);
    for (const Recording& r : m->recordings()) {
        const auto stored = r.fileURL(docs);
        ASSERT_TRUE(stored);
        EXPECT_EQ(fs::file_size(*stored), fs::file_size(files[0]));
    }
    EXPECT_TRUE(stagedFiles().empty());
    for (const fs::path& f : files) EXPECT_TRUE(fs::exists(f)) << f;
}

TEST_F(ImportPipeline, AnAutoSaveEntrySavesWithoutTheNamingStep) {
    const auto m = start();
    const fs::path file = edf("night.edf");
    m->setAutoSaveEntry(file, {"  Nighte\xCC\x81 \t one  ", "John Smith 05.03.1980", true});
    m->importRecordings({file});

    EXPECT_FALSE(m->pendingDraft());
    ASSERT_EQ(m->recordings().size(), 1u);
    const Recording& saved = m->recordings()[0];
    EXPECT_EQ(saved.displayName, "Night\xC3\xA9 one");  // tidied and composed
    EXPECT_EQ(saved.researchNote, "");                  // identifying note stored empty
    EXPECT_EQ(saved.lastOpenedAt, Timestamp::fromUnixSeconds(kNow));
    ASSERT_TRUE(m->selectedRecording());
    EXPECT_EQ(m->selectedRecording()->id, saved.id);
    EXPECT_EQ(m->recordingToPresent(), saved.id);
    EXPECT_EQ(m->importPhase(), "Saved");
    EXPECT_TRUE(m->autoSaveBySource().empty());
    EXPECT_FALSE(m->isImporting());
    // Never offered for naming: the draft was published and saved in one step.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), Published::pendingDraft), 2);
}

TEST_F(ImportPipeline, TheSaveTakesOnlyAKnownSubjectAndRefusesAnEmptyName) {
    const auto m = start();
    const auto subject = m->createPatient(std::string("Subject A"));
    ASSERT_TRUE(subject);
    struct Case {
        std::optional<Uuid> given;
        std::optional<Uuid> stored;
    };
    for (const Case& c : {Case{subject->id, subject->id}, Case{Uuid::random(), std::nullopt},
                          Case{std::nullopt, std::nullopt}}) {
        m->importRecordings({edf("night.edf")});
        ASSERT_TRUE(m->pendingDraft());
        EXPECT_FALSE(m->savePendingRecording(" \t ", "", false, c.given));
        EXPECT_EQ(m->activeError(), std::string(messages::recordingNameEmpty));
        ASSERT_TRUE(m->pendingDraft());
        ASSERT_TRUE(m->savePendingRecording("Night", "Eyes closed first", false, c.given));
        EXPECT_EQ(m->recordings().back().patientID, c.stored);
        EXPECT_EQ(m->recordings().back().researchNote, "Eyes closed first");
    }
}

TEST_F(ImportPipeline, CancelDuringCopyingEndsCancelledWithoutADraft) {
    const auto m = start();
    bool asked = false;
    hook = [&](Published p) {
        if (!asked && p == Published::importPhase &&
            m->importPhase() == "Copying recording into local staging") {
            asked = true;  // the first file only
            m->cancelImport();
        }
    };
    m->importRecordings({edf("night.edf"), edf("next.edf")});

    const auto cancelling = std::find(phases.begin(), phases.end(), "Cancelling\xE2\x80\xA6");
    ASSERT_NE(cancelling, phases.end());
    const auto cancelled = std::find(cancelling, phases.end(), "Cancelled");
    ASSERT_NE(cancelled, phases.end());
    // No progress report of the cancelled import shows after "Cancelling…".
    EXPECT_EQ(cancelled, cancelling + 1);
    // The next file started and is waiting for naming; the cancelled one left nothing behind.
    ASSERT_TRUE(m->pendingDraft());
    EXPECT_EQ(stagedFiles(), std::vector<std::string>{m->pendingDraft()->id.text() + ".edf"});
}

TEST_F(ImportPipeline, RecoveryRefusesNewImportsAndRemovesTheirInboxCopies) {
    const fs::path inbox = docs / "Inbox";
    {
        put(libraryFile(), "{ not json");
        const auto m = start();
        ASSERT_TRUE(m->libraryRecoveryRequired());
        const fs::path handed = edf("handed.edf", inbox);
        const fs::path outside = edf("outside.edf");
        m->setAutoSaveEntry(handed, {"Handed", "", false});
        m->importRecordings({handed, outside});
        EXPECT_EQ(m->activeError(), std::string(messages::importsPausedForLibrary));
        EXPECT_FALSE(fs::exists(handed));
        EXPECT_TRUE(fs::exists(outside));
        EXPECT_TRUE(m->importQueue().empty());
        EXPECT_TRUE(m->autoSaveBySource().empty());
        EXPECT_EQ(bytesOf(libraryFile()), "{ not json");
        fs::remove(libraryFile());
    }
    {
        importRecovery->failure = "The journal is newer.";
        const auto m = start();
        ASSERT_TRUE(m->importRecoveryRequired());
        m->importRecordings({edf("night.edf")});
        EXPECT_EQ(m->activeError(), std::string(messages::importsPausedForImportRecovery));
        EXPECT_FALSE(m->isImporting());
        EXPECT_TRUE(stagedFiles().empty());
    }
}

TEST_F(ImportPipeline, AnInboxCopyStaysUntilItsRecordingIsSaved) {
    const fs::path inbox = docs / "Inbox";
    AppModelServices s = faultyServices();
    const auto m = start(std::move(s));
    const fs::path handed = edf("handed.edf", inbox);
    m->importRecordings({handed});
    ASSERT_TRUE(m->pendingDraft());
    EXPECT_TRUE(fs::exists(handed));

    faults->failAt = faults->count + 1;  // the library write fails
    EXPECT_FALSE(m->savePendingRecording("Night", ""));
    ASSERT_TRUE(m->activeError());
    EXPECT_EQ(m->activeError()->rfind(std::string(messages::recordingNotSaved), 0), 0u);
    ASSERT_TRUE(m->pendingDraft());
    EXPECT_TRUE(fs::exists(handed));
    EXPECT_TRUE(storedFiles().empty());  // the committed copy was rolled back into staging
    EXPECT_EQ(stagedFiles().size(), 1u);
    EXPECT_FALSE(fs::exists(docs / "import-completion.json"));

    faults->failAt = 0;
    ASSERT_TRUE(m->savePendingRecording("Night", ""));
    EXPECT_FALSE(fs::exists(handed));
    EXPECT_EQ(storedFiles().size(), 1u);
}

// A commit that fails once its journal is written ("Recordings" is a file, so its folder cannot be
// made) leaves no journal behind: the draft stays pending, and cancelling it then ends the import
// for good, so the next launch neither pauses imports nor lists the recording.
TEST_F(ImportPipeline, AFailedCommitLeavesNoJournalAndCancelEndsTheImport) {
    put(docs / "Recordings", "a file where the folder belongs");
    {
        const auto m = start();
        m->importRecordings({edf("night.edf")});
        ASSERT_TRUE(m->pendingDraft());
        EXPECT_FALSE(m->savePendingRecording("Night", ""));
        EXPECT_EQ(m->activeError(), "The folder could not be created.");
        ASSERT_TRUE(m->pendingDraft());
        EXPECT_EQ(stagedFiles().size(), 1u);
        EXPECT_FALSE(fs::exists(docs / "import-completion.json"));

        m->cancelImport(true);
        EXPECT_FALSE(m->pendingDraft());
        EXPECT_TRUE(stagedFiles().empty());
        EXPECT_FALSE(fs::exists(docs / "import-completion.json"));
    }
    // A journal the failed commit could not remove (its removal failed too) goes with its copy
    // when the draft is cancelled.
    {
        const auto m = start();
        m->importRecordings({edf("night.edf")});
        ASSERT_TRUE(m->pendingDraft());
        const PendingRecordingDraft draft = *m->pendingDraft();
        Recording named = draft.recording;
        named.displayName = "Night";
        EXPECT_THROW(AnonymizationService{docs}.commitDraft(draft, named), files::FileError);
        ASSERT_TRUE(fs::exists(docs / "import-completion.json"));
        m->cancelImport(true);
        EXPECT_FALSE(m->pendingDraft());
        EXPECT_TRUE(stagedFiles().empty());
        EXPECT_FALSE(fs::exists(docs / "import-completion.json"));
    }
    fs::remove(docs / "Recordings");
    AppModelServices s = AppModelServices::standard(docs, settings, std::make_shared<SynchronousExecutor>());
    s.clearCSVWorkingFolder = [] {};
    const auto m = start(std::move(s));
    EXPECT_FALSE(m->importRecoveryRequired());
    EXPECT_TRUE(m->recordings().empty());
    m->importRecordings({edf("next.edf")});
    EXPECT_TRUE(m->pendingDraft());
}

// A journal whose copy is at neither place pauses imports at launch; either recovery action ends
// it (kept under Recovery/ as evidence) and leaves the library as it is.
TEST_F(ImportPipeline, ARecoveryActionEndsAJournalWhoseStagedCopyIsGone) {
    const Recording kept = storedRecording("Kept");
    writeLibrary({kept});
    const AnonymizationService service{docs};
    const PendingRecordingDraft draft = service.stageImport(edf("night.edf"));
    {
        const files::testing::ScopedSystemCalls injected(
            {.rename = [&](const fs::path& from, const fs::path&) {
                return from == draft.fileURL ? EIO : 0;
            }});
        EXPECT_THROW(service.commitDraft(draft, draft.recording), files::FileError);
    }
    fs::remove(draft.fileURL);
    const auto launchStandard = [&] {
        AppModelServices s =
            AppModelServices::standard(docs, settings, std::make_shared<SynchronousExecutor>());
        s.clearCSVWorkingFolder = [] {};
        return start(std::move(s));
    };
    for (const bool restore : {false, true}) {
        if (restore) {
            // The journal again, as the first action found it.
            AnonymizationService::CompletionJournal journal{1, draft.recording,
                                                            draft.fileURL.filename().string()};
            put(docs / "import-completion.json", store::encodeDocument(journal));
        }
        const auto m = launchStandard();
        ASSERT_TRUE(m->importRecoveryRequired()) << restore;
        if (restore)
            m->restorePreviousKnownGoodBackup();
        else
            m->retryLoadingSavedData();
        EXPECT_FALSE(m->importRecoveryRequired()) << restore;
        EXPECT_FALSE(m->activeError()) << m->activeError().value_or("");
        EXPECT_FALSE(fs::exists(docs / "import-completion.json"));
        EXPECT_EQ(m->recordings(), std::vector<Recording>{kept});
        EXPECT_EQ(store::RecordingLibrary(docs).load(), std::vector<Recording>{kept});
        EXPECT_EQ(namesIn(docs / "Recovery").size(), restore ? 2u : 1u);
    }
    EXPECT_FALSE(launchStandard()->importRecoveryRequired());
}

TEST_F(ImportPipeline, ASaveWhoseLibraryWriteLandedKeepsTheStoredCopyAndCountsAsSaved) {
    AppModelServices s = standardServices();
    s.library = std::make_shared<LandedThenFailingLibrary>(docs);
    const auto m = start(std::move(s));
    m->importRecordings({edf("night.edf")});
    ASSERT_TRUE(m->pendingDraft());
    const Uuid id = m->pendingDraft()->id;

    EXPECT_TRUE(m->savePendingRecording("Night", ""));
    EXPECT_FALSE(m->pendingDraft());
    EXPECT_FALSE(m->activeError());
    ASSERT_EQ(m->recordings().size(), 1u);
    EXPECT_EQ(m->recordings()[0].id, id);
    EXPECT_EQ(storedFiles(), std::vector<std::string>{id.text() + ".edf"});
    EXPECT_FALSE(fs::exists(docs / "import-completion.json"));
}

TEST_F(ImportPipeline, SavingADraftWhoseIdIsListedReplacesTheEntryInPlace) {
    Recording other = storedRecording("Other");
    writeLibrary({other});
    const auto m = start();
    m->importRecordings({edf("night.edf")});
    ASSERT_TRUE(m->pendingDraft());
    Recording earlier = m->pendingDraft()->recording;
    earlier.displayName = "Earlier";
    ASSERT_TRUE(m->upsertRecording(earlier));
    ASSERT_TRUE(m->upsertRecording(storedRecording("Last")));

    ASSERT_TRUE(m->savePendingRecording("Night", ""));
    ASSERT_EQ(m->recordings().size(), 3u);
    EXPECT_EQ(m->recordings()[0].id, other.id);
    EXPECT_EQ(m->recordings()[1].id, earlier.id);
    EXPECT_EQ(m->recordings()[1].displayName, "Night");
    EXPECT_EQ(m->recordings()[2].displayName, "Last");
}

TEST_F(ImportPipeline, TheSampleIsWrittenImportedAndOpenedOnceThenOnlyOpened) {
    AppModelServices s = standardServices();
    s.sampleRecordingRoot = temp.path() / "tmp";
    const auto m = start(std::move(s));

    m->importRecordings({edf("night.edf")});
    ASSERT_TRUE(m->pendingDraft());
    m->openSampleRecording();
    EXPECT_EQ(m->activeError(), std::string(messages::finishImportFirst));
    EXPECT_FALSE(fs::exists(temp.path() / "tmp" / "SampleRecording"));
    m->cancelImport();

    m->openSampleRecording();
    EXPECT_FALSE(m->isPreparingSample());
    ASSERT_EQ(m->recordings().size(), 1u);
    const Recording sample = m->recordings()[0];
    EXPECT_EQ(sample.displayName, "Sample | synthetic scalp EEG");
    EXPECT_EQ(sample.researchNote, safeDisplayText(sample_entry::note, ""));
    EXPECT_EQ(sample.originalFileNameHash, sha256Hex(kSampleRecordingFileName));
    EXPECT_EQ(m->recordingToPresent(), sample.id);
    EXPECT_EQ(m->selectedRecording()->id, sample.id);
    // The sample file is not one of the import's own temporary files: it stays.
    EXPECT_TRUE(fs::exists(temp.path() / "tmp" / "SampleRecording" / std::string(kSampleRecordingFileName)));

    // Renamed and opened again later: found by its file name's hash, nothing is imported.
    ASSERT_TRUE(m->renameRecording(sample.id, "My sample"));
    m->setRecordingToPresent(std::nullopt);
    clockSeconds += 60;
    m->openSampleRecording();
    ASSERT_EQ(m->recordings().size(), 1u);
    EXPECT_EQ(m->recordings()[0].lastOpenedAt, Timestamp::fromUnixSeconds(kNow + 60));
    EXPECT_EQ(m->recordingToPresent(), sample.id);
    EXPECT_EQ(storedFiles().size(), 1u);
}

}  // namespace
}  // namespace nevo::app::testing
