// The launch sequence, the appearance settings and the loading of the saved state.

#include <sys/time.h>

#include "AppModelTestSupport.h"
#include "export/engine/ResearchExportEngine.h"
#include "kit/PhoneTemporaryFolders.h"
#include "store/IntegrityStorageError.h"

namespace nevo::app::testing {
namespace {

// An empty optional counts as no match. Searching backwards from position 0 tests the start of the
// text only, so a prefix found further in does not count.
bool startsWith(const std::optional<std::string>& text, std::string_view prefix) {
    return text && text->rfind(prefix, 0) == 0;
}

// Call this after the content has been written, because a later write would set the time anew. It
// works on folders as well as files.
void setAge(const fs::path& file, int seconds) {
    const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
    fs::last_write_time(file, when);
}

std::vector<std::string> recoveryCopies(const fs::path& docs) {
    return namesIn(docs / "Recovery");
}

// Adds nothing to its base; it gives these tests their own suite name while they use the base
// fixture's helpers.
class Launch : public AppModelFolder {};

TEST_F(Launch, FirstLaunchOnAnEmptyFolderRaisesNothing) {
    const auto model = launch();
    EXPECT_FALSE(model->workspaceRecoveryRequired());
    EXPECT_FALSE(model->libraryRecoveryRequired());
    EXPECT_FALSE(model->importRecoveryRequired());
    EXPECT_FALSE(model->patientsUnreadable());
    EXPECT_FALSE(model->activeError());
    EXPECT_TRUE(model->recordings().empty());
    EXPECT_TRUE(model->patients().empty());
    // Import recovery runs once at launch even when the folder holds nothing to recover.
    EXPECT_EQ(importRecovery->recoverCalls, 1);
    // The fresh workspace is published but nothing is written on a first launch.
    EXPECT_EQ(model->analysisParameterPresets().size(), 1u);
    EXPECT_FALSE(fs::exists(workspaceFile()));
    EXPECT_FALSE(fs::exists(libraryFile()));
}

TEST_F(Launch, DamagedLibraryRaisesItsFlagAndKeepsTheSubjects) {
    put(libraryFile(), "{not json");
    // The subjects are saved through their own store, apart from recordings.json, which is why one
    // of them can still be loaded below while the recordings come up empty.
    store::LibraryPatientStore(docs).save(
        {store::LibraryPatient{Uuid::random(), "Ada", Timestamp::fromUnixSeconds(1), {}, {}}});
    const auto model = launch();
    EXPECT_TRUE(model->libraryRecoveryRequired());
    EXPECT_FALSE(model->workspaceRecoveryRequired());
    EXPECT_TRUE(startsWith(model->activeError(), messages::libraryLoadFailed)) << *model->activeError();
    EXPECT_TRUE(model->recordings().empty());
    EXPECT_EQ(model->patients().size(), 1u);
    EXPECT_EQ(bytesOf(libraryFile()), "{not json");  // preserved, never overwritten
}

TEST_F(Launch, UnreadableDeletionJournalBlocksBothSavesButTheLibraryStillLoads) {
    const Recording r = storedRecording("kept");
    writeLibrary({r});
    // Damaged on purpose: reading this document would leave a copy of it in the Recovery folder,
    // so the missing copy shows that launch stopped before reading it.
    put(workspaceFile(), "{damaged");
    // The text breaks off before the value, so the journal cannot be parsed. That alone raises
    // both recovery flags, although recordings.json is intact and its one recording still loads.
    put(journalFile(), "{\"phase\": ");
    const auto model = launch();
    EXPECT_TRUE(model->workspaceRecoveryRequired());
    EXPECT_TRUE(model->libraryRecoveryRequired());
    // Of the two damaged files, the journal is the one reported: the message is the deletion one,
    // not the workspace one.
    EXPECT_TRUE(startsWith(model->activeError(), messages::deletionRecoveryFailed)) << *model->activeError();
    ASSERT_EQ(model->recordings().size(), 1u);
    // The workspace document was not read at all: no decode-failure copy of it was made.
    for (const auto& name : recoveryCopies(docs))
        EXPECT_EQ(name.find("research_workspace"), std::string::npos) << name;
    // A journal that cannot be read is left on disk; launch does not clear it away.
    EXPECT_TRUE(fs::exists(journalFile()));
}

TEST_F(Launch, DamagedWorkspaceRaisesOnlyItsFlag) {
    put(workspaceFile(), "[1, 2");
    const auto model = launch();
    EXPECT_TRUE(model->workspaceRecoveryRequired());
    EXPECT_FALSE(model->libraryRecoveryRequired());
    EXPECT_TRUE(startsWith(model->activeError(), messages::workspaceLoadFailed));
}

TEST_F(Launch, AnImportJournalProblemIsReportedOnItsOwnAndTheLibraryStillLoads) {
    writeLibrary({storedRecording("a"), storedRecording("b")});
    importRecovery->failure = "Saved asset unavailable: unsupported import journal schema";
    const auto model = launch();
    EXPECT_TRUE(model->importRecoveryRequired());
    EXPECT_FALSE(model->libraryRecoveryRequired());
    // The whole message is compared here, not just its start, because the test itself supplies the
    // detail that the model appends to the fixed text.
    EXPECT_EQ(model->activeError(), std::string(messages::importRecoveryFailed) + *importRecovery->failure);
    EXPECT_EQ(model->recordings().size(), 2u);
    // Library edits stay possible: recordings.json itself is intact.
    EXPECT_TRUE(model->setRecordingStarred(model->recordings()[0].id, true));

    // A recovery action that finishes the import clears the flag.
    importRecovery->failure.reset();
    model->retryLoadingSavedData();
    EXPECT_FALSE(model->importRecoveryRequired());
    EXPECT_FALSE(model->activeError());
}

TEST_F(Launch, StaleInboxFilesGoAtOneHour) {
    const fs::path inbox = docs / "Inbox";
    put(inbox / "fresh.edf", "x");
    put(inbox / "old.edf", "x");
    fs::create_directories(inbox / "folder");
    // The ages lie on either side of the 3600 s limit: 59 * 60 = 3540 s stays and 3601 s goes. The
    // folder, at 7200 s, is well past the limit but stays, since the sweep takes files only.
    setAge(inbox / "fresh.edf", 59 * 60);
    setAge(inbox / "old.edf", 60 * 60 + 1);
    setAge(inbox / "folder", 2 * 3600);
    (void)launch();
    EXPECT_EQ(namesIn(inbox), (std::vector<std::string>{"folder", "fresh.edf"}));
}

TEST_F(Launch, UnreadableSubjectsSetTheirFlagWithoutAMessage) {
    // This is valid JSON of the wrong shape, a number where a list belongs, so it parses but
    // cannot be decoded as subjects. Unlike a damaged library, it raises no message, and the flag
    // is the only sign of it.
    put(patientsFile(), "{\"patients\": 3}");
    const auto model = launch();
    EXPECT_TRUE(model->patientsUnreadable());
    EXPECT_TRUE(model->patients().empty());
    EXPECT_FALSE(model->activeError());
    EXPECT_FALSE(model->libraryRecoveryRequired());
}

TEST_F(Launch, CSVWorkingFolderIsClearedAtEveryLaunch) {
    int clears = 0;
    auto s = standardServices();
    // The replacement counts its call and then throws. A failed clearing must neither stop the
    // launch nor show up as the active error.
    s.clearCSVWorkingFolder = [&] {
        ++clears;
        throw std::runtime_error("ignored");
    };
    const auto model = launch(std::move(s));
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(model->activeError());
}

// What the compact layout's shares and figures left is gone after a launch; the folders stay.
TEST_F(Launch, ThePhoneShareAndFigureFoldersAreEmptiedAtLaunch) {
    const fs::path share = kit::phoneShareFolder();
    const fs::path figures = kit::phoneFiguresFolder();
    // One file sits in a subfolder and the other directly in its folder, so the clearing has to
    // remove nested content as well as plain files.
    put(share / "QVR-1" / "report.pdf", "%PDF");
    put(figures / "spectrum.png", "png");
    auto s = standardServices();
    s.clearPhoneTemporaryFolders = {};  // the application's own
    (void)launch(std::move(s));
    EXPECT_TRUE(fs::is_directory(share));
    EXPECT_TRUE(fs::is_empty(share));
    EXPECT_TRUE(fs::is_directory(figures));
    EXPECT_TRUE(fs::is_empty(figures));
}

// What exports left in their temporary folder (a finished export already saved, a killed
// handoff's half package) is gone after a launch; the folder itself stays.
TEST_F(Launch, TheExportsTemporaryFolderIsEmptiedAtLaunch) {
    const fs::path exports = ResearchExportEngine::temporaryDirectory();
    put(exports / "QVR-1-annotations-x.csv", "a,b\n");
    // The half package lies two folders deep, so removing only the top-level files would leave it
    // behind.
    put(exports / "QVR-1-research-handoff-x" / "signals" / "selected-window-long.csv", "half");
    auto s = standardServices();
    s.clearExportsTemporaryFolder = {};  // the application's own
    (void)launch(std::move(s));
    EXPECT_TRUE(fs::is_directory(exports));
    EXPECT_TRUE(namesIn(exports).empty());
}

// ---- settings ------------------------------------------------------------------------------

TEST_F(Launch, SettingsAreReadWithTheirDefaults) {
    // An unset optional leaves its key out of the settings, which is a different case from a key
    // with an unknown text. Both end at the defaults: blue, system and solid. Names match by exact
    // case, so "Glass", "Dark" and "Red" count as unknown.
    struct Case {
        std::optional<std::string> accent, appearance, style;
        AppAccent wantAccent;
        // Differs from wantAccent only for gold, which is kept as the choice but takes effect as
        // blue.
        AppAccent wantEffective;
        AppAppearance wantAppearance;
        AppControlStyle wantStyle;
    };
    const std::vector<Case> cases = {
        {{}, {}, {}, AppAccent::blue, AppAccent::blue, AppAppearance::system, AppControlStyle::solid},
        {"gold", "dark", "glass", AppAccent::gold, AppAccent::blue, AppAppearance::dark,
         AppControlStyle::glass},
        {"teal", "sepia", "Glass", AppAccent::blue, AppAccent::blue, AppAppearance::system,
         AppControlStyle::solid},
        {"system", "light", "solid", AppAccent::system, AppAccent::system, AppAppearance::light,
         AppControlStyle::solid},
        {"Red", "Dark", "", AppAccent::blue, AppAccent::blue, AppAppearance::system, AppControlStyle::solid},
    };
    for (const auto& c : cases) {
        settings = std::make_shared<InMemorySettings>();
        if (c.accent) settings->setValue("appAccentColor", *c.accent);
        if (c.appearance) settings->setValue("appAppearance", *c.appearance);
        if (c.style) settings->setValue("appControlStyle", *c.style);
        // This takes no settings object, so it resets state held outside of it. Without the call,
        // a case could start with the accent that the previous case left behind.
        resetStoredAccent();
        const auto model = launch();
        EXPECT_EQ(model->accent(), c.wantAccent) << c.accent.value_or("-");
        EXPECT_EQ(model->effectiveAccent(), c.wantEffective);
        EXPECT_EQ(storedAccent(*settings), c.wantEffective);
        EXPECT_EQ(model->appearance(), c.wantAppearance) << c.appearance.value_or("-");
        EXPECT_EQ(model->controlStyle(), c.wantStyle) << c.style.value_or("-");
    }
}

// Counts the writes that reach the settings.
struct CountingSettings : Settings {
    int writes = 0;
    InMemorySettings inner;
    std::optional<Value> value(const std::string& key) const override { return inner.value(key); }
    // Counts before forwarding, so writing a value equal to the stored one counts too. That lets a
    // count of zero prove that no write was attempted.
    void setValue(const std::string& key, const Value& value) override {
        ++writes;
        inner.setValue(key, value);
    }
    // Removing a key changes the settings as well, so it counts as a write; reads do not.
    void remove(const std::string& key) override {
        ++writes;
        inner.remove(key);
    }
};

TEST_F(Launch, AssigningASettingPersistsItOnlyWhenItChanges) {
    auto counting = std::make_shared<CountingSettings>();
    auto s = standardServices();
    s.settings = counting;
    const auto model = launch(std::move(s));
    // These three values are the defaults that launch took from the empty settings, so assigning
    // them changes nothing. The counter was in place before the launch, so the zero below also
    // shows that launching wrote no settings.
    model->setAppearance(AppAppearance::system);
    model->setControlStyle(AppControlStyle::solid);
    model->setAccent(AppAccent::blue);
    EXPECT_EQ(counting->writes, 0);

    model->setAppearance(AppAppearance::dark);
    model->setControlStyle(AppControlStyle::glass);
    EXPECT_EQ(counting->stringValue("appAppearance"), "dark");
    EXPECT_EQ(counting->stringValue("appControlStyle"), "glass");

    model->setAccent(AppAccent::gold);  // stored as gold, shown as blue
    EXPECT_EQ(counting->stringValue("appAccentColor"), "gold");
    // Gold leaves this key absent, and storedAccent gives blue. Graphite, set next, is stored
    // under the same key as -1, and storedAccent then gives graphite.
    EXPECT_FALSE(counting->value("AppleAccentColor"));
    EXPECT_EQ(storedAccent(*counting), AppAccent::blue);
    model->setAccent(AppAccent::graphite);
    EXPECT_EQ(counting->integerValue("AppleAccentColor"), -1);
    EXPECT_EQ(storedAccent(*counting), AppAccent::graphite);
    // Shows that the accent was announced at least once, not how often.
    EXPECT_NE(std::find(changes.begin(), changes.end(), Published::accent), changes.end());
}

// ---- the workspace document at launch ------------------------------------------------------

TEST_F(Launch, AnOldSchemaDocumentIsSavedOnceAsSchemaTwo) {
    ResearchWorkspaceState w = freshWorkspace();
    // The older schema number is what makes launch save the document. The first launch writes
    // schema 2 and leaves the schema 1 text in the ".previous" file; the second finds nothing to
    // upgrade, so the bytes stay the same.
    w.schemaVersion = 1;
    writeWorkspace(w);
    (void)launch();
    EXPECT_NE(bytesOf(workspaceFile()).find("\"schemaVersion\": 2"), std::string::npos)
        << bytesOf(workspaceFile());
    EXPECT_NE(bytesOf(fs::path(workspaceFile().string() + ".previous")).find("\"schemaVersion\": 1"),
              std::string::npos);
    const std::string after = bytesOf(workspaceFile());
    (void)launch();
    EXPECT_EQ(bytesOf(workspaceFile()), after);
}

TEST_F(Launch, ACurrentDocumentIsNotWritten) {
    ResearchWorkspaceState w = freshWorkspace();
    BatchHandoffJob done;
    // A completed job needs no marking as interrupted, so it gives launch no reason to save.
    done.status = BatchJobStatus::completed;
    w.batchJobs = {done};
    writeWorkspace(w);
    // The write time is compared along with the bytes, because a rewrite with identical content
    // would pass the byte check alone.
    const auto before = fs::last_write_time(workspaceFile());
    const std::string bytes = bytesOf(workspaceFile());
    const auto model = launch();
    EXPECT_EQ(bytesOf(workspaceFile()), bytes);
    EXPECT_EQ(fs::last_write_time(workspaceFile()), before);
    EXPECT_EQ(model->batchJobs(), w.batchJobs);
}

TEST_F(Launch, JobsThatCannotBeRunningAnyMoreAreMarkedInterrupted) {
    ResearchWorkspaceState w = freshWorkspace();
    // The order matters to the checks below: the first three states are unfinished and become
    // interrupted, while the last two are final and must stay as they are.
    for (auto status : {BatchJobStatus::queued, BatchJobStatus::running, BatchJobStatus::cancelling,
                        BatchJobStatus::cancelled, BatchJobStatus::partial}) {
        BatchHandoffJob job;
        job.status = status;
        // Set five seconds before kNow, so a launch that stamped the job with the current time
        // would be noticed. Marking a job interrupted keeps its old updatedAt.
        job.updatedAt = Timestamp::fromUnixSeconds(kNow - 5);
        w.batchJobs.push_back(job);
    }
    writeWorkspace(w);
    const auto model = launch();
    const auto& jobs = model->batchJobs();
    ASSERT_EQ(jobs.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(jobs[i].status, BatchJobStatus::interrupted);
        EXPECT_EQ(jobs[i].failure, std::string(messages::batchJobInterrupted));
        EXPECT_EQ(jobs[i].updatedAt, w.batchJobs[i].updatedAt);
    }
    // Whole jobs are compared, so a cancelled or partial job may not gain a failure text either.
    EXPECT_EQ(jobs[3], w.batchJobs[3]);
    EXPECT_EQ(jobs[4], w.batchJobs[4]);
    // A separate store reads the file again, which shows that the marking was saved and not just
    // held by the model.
    EXPECT_EQ(store::ResearchWorkspaceStore(docs).load().batchJobs, jobs);
}

TEST_F(Launch, ALegacyExportWhoseFileIsGoneIsKeptAndMarkedUnavailable) {
    ResearchWorkspaceState w = freshWorkspace();
    LocalExportRecord legacy;
    legacy.id = Uuid::random();
    legacy.title = "Old figure";
    legacy.exportType = "Figure";
    // No file is created at this path, so there is nothing to move into the durable store. The
    // record must survive all the same, with a reason for being unavailable.
    legacy.localPath = (docs / "gone.png").string();
    legacy.createdAt = Timestamp::fromUnixSeconds(kNow - 1000);
    w.exportRecords = {legacy};
    writeWorkspace(w);
    const auto model = launch();
    ASSERT_EQ(model->exportRecords().size(), 1u);
    const auto& marked = model->exportRecords()[0];
    EXPECT_TRUE(startsWith(marked.availabilityReason, messages::legacyAssetMissing))
        << marked.availabilityReason.value_or("");
    // Still unset, so the record remains a legacy one; a successful move would have set it to 2.
    EXPECT_FALSE(marked.assetSchemaVersion);
    EXPECT_EQ(store::ResearchWorkspaceStore(docs).load().exportRecords, model->exportRecords());
}

TEST_F(Launch, ALegacyExportIsMovedIntoTheDurableStore) {
    ResearchWorkspaceState w = freshWorkspace();
    // Here the file does exist at the legacy path, so launch can take it over: the record gets
    // asset schema version 2, and the file appears in a folder named after the record's id.
    put(docs / "figure.png", "png bytes");
    LocalExportRecord legacy;
    legacy.id = Uuid::random();
    legacy.title = "Old figure";
    legacy.exportType = "Figure";
    legacy.localPath = (docs / "figure.png").string();
    legacy.createdAt = Timestamp::fromUnixSeconds(kNow - 1000);
    w.exportRecords = {legacy};
    writeWorkspace(w);
    const auto model = launch();
    ASSERT_EQ(model->exportRecords().size(), 1u);
    EXPECT_EQ(model->exportRecords()[0].assetSchemaVersion, 2);
    EXPECT_FALSE(model->exportRecords()[0].availabilityReason);
    EXPECT_TRUE(fs::exists(docs / "ResearchExports" / legacy.id.text() / "figure.png"));
}

TEST_F(Launch, UnreferencedExportFoldersAreSweptOnlyInTheDefaultFolder) {
    // The folder is named with a fresh random id that no export record refers to.
    const fs::path orphan = docs / "ResearchExports" / Uuid::random().text();
    put(orphan / "table.csv", "a,b");
    auto s = standardServices();
    // With the workspace document kept elsewhere, its records say nothing about the exports in
    // this folder, so a missing reference does not prove that a folder is unused. The launch with
    // the standard services then sweeps the same orphan, which is why the keeping case has to run
    // first.
    s.workspaceStore = std::make_shared<store::ResearchWorkspaceStore>(temp.path() / "elsewhere");
    (void)launch(std::move(s));
    EXPECT_TRUE(fs::exists(orphan));
    (void)launch();
    EXPECT_FALSE(fs::exists(orphan));
}

}  // namespace
}  // namespace nevo::app::testing
