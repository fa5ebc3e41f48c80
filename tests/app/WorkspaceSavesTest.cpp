// The common workspace save, analysis runs, presets, handoff records and the workspace records
// (preprocessing runs and presets, windows, projects).

#include "AppModelTestSupport.h"
#include "base/json/Json.h"
#include "model/trace/ScientificSignalError.h"
#include "signal/InputContract.h"
#include "support/FileFaults.h"

namespace nevo::app::testing {
namespace {

// Builds a run with a completed snapshot but no digest or schema version, so that whatever seal a
// test finds later was put there by the save. Run and snapshot carry the same recording id.
AnalysisRunRecord completedRun(const Uuid& recordingId, const std::string& title) {
    AnalysisRunRecord run;
    run.id = Uuid::random();
    run.recordingId = recordingId;
    run.title = title;
    run.savedAt = Timestamp::fromUnixSeconds(kNow - 60);
    RecordingOverviewAnalysis overview;
    overview.recordingId = recordingId;
    // As a double this is 0.30000000000000004. If the file kept fewer digits, the run read back
    // would no longer equal the one in memory.
    overview.frequencies = {0.1 + 0.2};  // a value without a short decimal form
    run.completedSnapshot = CompletedAnalysisSnapshot{overview};
    return run;
}

// Builds a project last updated at kNow - 500, well before any clock value set in these tests, so
// a fresh stamp on it can be told from the original one.
ResearchProject project(const std::string& name, std::vector<Uuid> runs = {},
                        std::vector<Uuid> exports = {}) {
    ResearchProject p;
    p.id = Uuid::random();
    p.name = name;
    p.analysisRunIds = std::move(runs);
    p.exportRecordIds = std::move(exports);
    p.createdAt = p.updatedAt = Timestamp::fromUnixSeconds(kNow - 500);
    return p;
}

// Gives each test its own model, launched on the fixture's folder. Tests read the file directly
// after a save returns, so with these services the write has to be finished by then.
class WorkspaceSaves : public AppModelFolder {
protected:
    std::unique_ptr<AppModel> model = nullptr;
    void SetUp() override {
        AppModelFolder::SetUp();
        model = launch();
        // Moved on after the launch, so that times stamped by a save differ from kNow.
        clockSeconds = kNow + 10;
    }
    // Opens a new store on the folder for each call, so the result comes from the file and not
    // from the model's memory.
    ResearchWorkspaceState onDisk() const { return store::ResearchWorkspaceStore(docs).load(); }
};

TEST_F(WorkspaceSaves, EverySaveWritesTheWholeDocumentBeforePublishing) {
    const Uuid rec = Uuid::random();
    ASSERT_TRUE(model->saveAnalysisRun(completedRun(rec, "Alpha")));
    const ResearchWorkspaceState disk = onDisk();
    EXPECT_EQ(disk.analysisRuns, model->analysisRuns());
    // Compares the entire document, not just the runs, so a default filled in while writing must
    // also reach the published copy.
    EXPECT_EQ(disk, model->workspaceDocument());
    // Empty preset lists are written as their defaults, so neither is empty after a save.
    EXPECT_EQ(disk.parameterPresets.size(), 1u);
    EXPECT_EQ(disk.parameterPresets[0].name, "Default Welch 50%");
    EXPECT_EQ(disk.preprocessingPresets.size(), 4u);
}

TEST_F(WorkspaceSaves, AFailedWriteLeavesMemoryAndDiskAsTheyWere) {
    // A first good save gives the file and the list something to lose when the second one fails.
    ASSERT_TRUE(model->saveAnalysisRun(completedRun(Uuid::random(), "First")));
    const std::string bytes = bytesOf(workspaceFile());
    const auto runs = model->analysisRuns();
    nevo::testing::SyncProbe probe;
    probe.failFiles = true;
    {
        // The failing calls are in force only within this block; the checks after it run with the
        // usual ones.
        files::testing::ScopedSystemCalls faults(probe.calls());
        EXPECT_FALSE(model->saveAnalysisRun(completedRun(Uuid::random(), "Second")));
    }
    EXPECT_EQ(model->analysisRuns(), runs);
    EXPECT_EQ(bytesOf(workspaceFile()), bytes);
    ASSERT_TRUE(model->activeError());
    // rfind with position 0 tests for a prefix. The next check wants the message to be longer than
    // that prefix, so it must also carry a reason.
    EXPECT_EQ(model->activeError()->rfind(messages::changesNotSaved, 0), 0u) << *model->activeError();
    EXPECT_GT(model->activeError()->size(), messages::changesNotSaved.size());
}

TEST_F(WorkspaceSaves, NothingIsSavedWhileTheWorkspaceNeedsRecovery) {
    // Text that can't be parsed as a workspace makes the next launch ask for recovery.
    put(workspaceFile(), "{broken");
    const auto blocked = launch();
    ASSERT_TRUE(blocked->workspaceRecoveryRequired());
    // One call for each route into the workspace: runs, parameter presets, projects, preprocessing
    // presets and the common update. Even a change that does nothing is refused, so the recovery
    // check can't depend on what the change would do.
    const std::vector<std::function<bool()>> saves = {
        [&] { return blocked->saveAnalysisRun(completedRun(Uuid::random(), "x")); },
        [&] { return blocked->restoreDefaultParameterPresets(); },
        [&] { return blocked->saveProject(project("P")); },
        [&] { return blocked->deletePreprocessingPreset(Uuid::random()); },
        [&] { return blocked->updateWorkspace([](ResearchWorkspaceState&) {}); },
    };
    for (const auto& save : saves) {
        // Cleared each time, so that every save has to set the message itself and can't pass on
        // the one before it.
        blocked->setActiveError(std::nullopt);
        EXPECT_FALSE(save());
        EXPECT_EQ(blocked->activeError(), std::string(messages::workspaceNeedsRecovery));
    }
    // The damaged file must keep its bytes, since a write here would replace the content that is
    // still to be recovered.
    EXPECT_EQ(bytesOf(workspaceFile()), "{broken");
}

TEST_F(WorkspaceSaves, RunsAreImmutableAcrossARelaunch) {
    const AnalysisRunRecord run = completedRun(Uuid::random(), "Alpha");
    ASSERT_TRUE(model->saveAnalysisRun(run));
    // Taken from the model, because the run passed in is a separate value and stays without a
    // seal.
    const AnalysisRunRecord sealed = model->analysisRuns()[0];
    ASSERT_TRUE(sealed.completedSnapshotSHA256);
    // A SHA-256 digest has 32 bytes, which makes 64 hexadecimal digits.
    EXPECT_EQ(sealed.completedSnapshotSHA256->size(), 64u);
    EXPECT_EQ(sealed.snapshotSchemaVersion, 2);

    const auto relaunched = launch();
    ASSERT_EQ(relaunched->analysisRuns().size(), 1u);
    const std::string bytes = bytesOf(workspaceFile());
    // The run passed here has no digest while the stored one has, so a missing seal must not count
    // as a change.
    EXPECT_TRUE(relaunched->saveAnalysisRun(run));  // the same run again: nothing written
    EXPECT_EQ(bytesOf(workspaceFile()), bytes);
    EXPECT_FALSE(relaunched->activeError());

    // The id stays the same and only the summary differs, which is enough to be refused. The
    // stored run is neither replaced nor joined by a second one.
    AnalysisRunRecord changed = run;
    changed.summary = "recomputed";
    EXPECT_FALSE(relaunched->saveAnalysisRun(changed));
    EXPECT_EQ(relaunched->activeError(), std::string(messages::runImmutable));
    EXPECT_EQ(relaunched->analysisRuns().size(), 1u);
    EXPECT_EQ(bytesOf(workspaceFile()), bytes);
}

// The digest and the schema version belong to the snapshot, so a run that has only a summary is
// accepted and gets neither.
TEST_F(WorkspaceSaves, ARunWithoutSnapshotIsSavedWithoutDigest) {
    AnalysisRunRecord summaryOnly;
    summaryOnly.id = Uuid::random();
    summaryOnly.title = "Old";
    ASSERT_TRUE(model->saveAnalysisRun(summaryOnly));
    EXPECT_FALSE(model->analysisRuns()[0].completedSnapshotSHA256);
    EXPECT_FALSE(model->analysisRuns()[0].snapshotSchemaVersion);
}

TEST_F(WorkspaceSaves, RenameTrimsAndRefusesAnEmptyTitle) {
    ASSERT_TRUE(model->saveAnalysisRun(completedRun(Uuid::random(), "Alpha")));
    const Uuid id = model->analysisRuns()[0].id;
    const std::string bytes = bytesOf(workspaceFile());
    // A title of nothing but spaces, tabs and line breaks is refused quietly: the result is false,
    // the file is untouched and no message is set.
    EXPECT_FALSE(model->renameAnalysisRun(id, " \n\t "));
    EXPECT_EQ(bytesOf(workspaceFile()), bytes);
    EXPECT_FALSE(model->activeError());
    EXPECT_TRUE(model->renameAnalysisRun(id, "  Beta \n"));
    EXPECT_EQ(model->analysisRuns()[0].title, "Beta");
}

// The copy keeps the digest although its id, title and time of saving differ, so none of these can
// be part of what the digest covers.
TEST_F(WorkspaceSaves, DuplicateGoesToTheFrontWithItsOwnIdAndTheSameSeal) {
    ASSERT_TRUE(model->saveAnalysisRun(completedRun(Uuid::random(), "Alpha")));
    const AnalysisRunRecord source = model->analysisRuns()[0];
    ASSERT_TRUE(model->duplicateAnalysisRun(source.id));
    ASSERT_EQ(model->analysisRuns().size(), 2u);
    const auto& copy = model->analysisRuns()[0];
    EXPECT_NE(copy.id, source.id);
    EXPECT_EQ(copy.title, "Alpha Copy");
    EXPECT_EQ(copy.savedAt, Timestamp::fromUnixSeconds(clockSeconds));
    EXPECT_EQ(copy.completedSnapshotSHA256, source.completedSnapshotSHA256);
    EXPECT_EQ(model->analysisRuns()[1], source);
}

TEST_F(WorkspaceSaves, RemovingRunsTouchesEveryProjectButHandoffsOnlyTheirs) {
    const Uuid rec = Uuid::random();
    ASSERT_TRUE(model->saveAnalysisRun(completedRun(rec, "A")));
    ASSERT_TRUE(model->saveAnalysisRun(completedRun(Uuid::random(), "B")));
    // Each saved run goes to the front of the list, so A, saved first, is now at index 1 and B at
    // index 0.
    const Uuid a = model->analysisRuns()[1].id;
    const Uuid b = model->analysisRuns()[0].id;
    LocalExportRecord e;
    e.id = Uuid::random();
    e.localPath = "ResearchExports/x/y.csv";
    e.assetSchemaVersion = 2;
    // The three projects cover the cases told apart below: one lists both runs, one lists only the
    // export, and one lists nothing.
    ASSERT_TRUE(model->updateWorkspace([&](ResearchWorkspaceState& d) {
        d.exportRecords = {e};
        d.projects = {project("lists A", {a, b}), project("lists export", {}, {e.id}), project("none")};
    }));
    clockSeconds = kNow + 99;
    // The removal works on the draft handed to the callback, and updateWorkspace then saves that
    // draft. The clock is moved before each step so that its stamps can be recognised.
    ASSERT_TRUE(model->updateWorkspace([&](ResearchWorkspaceState& d) { model->removeAnalysisRun(a, d); }));
    // Removing a run stamps all three projects, even the two that never listed it.
    for (const auto& p : model->researchProjects())
        EXPECT_EQ(p.updatedAt, Timestamp::fromUnixSeconds(kNow + 99));
    EXPECT_EQ(model->researchProjects()[0].analysisRunIds, std::vector<Uuid>{b});

    clockSeconds = kNow + 200;
    // Removing a handoff stamps only the project that listed it: project 1 moves to kNow + 200
    // while project 0 stays at kNow + 99.
    ASSERT_TRUE(model->removeHandoffRecord(e.id));
    EXPECT_TRUE(model->exportRecords().empty());
    EXPECT_EQ(model->researchProjects()[1].updatedAt, Timestamp::fromUnixSeconds(kNow + 200));
    EXPECT_TRUE(model->researchProjects()[1].exportRecordIds.empty());
    EXPECT_EQ(model->researchProjects()[0].updatedAt, Timestamp::fromUnixSeconds(kNow + 99));
    EXPECT_FALSE(model->removeHandoffRecord(e.id));  // unknown: false, no message
    EXPECT_FALSE(model->activeError());

    // C belongs to the same recording as the removed A. Clearing that recording's history takes C
    // away and leaves B, which belongs to another.
    ASSERT_TRUE(model->saveAnalysisRun(completedRun(rec, "C")));
    ASSERT_TRUE(
        model->updateWorkspace([&](ResearchWorkspaceState& d) { model->clearAnalysisHistory(rec, d); }));
    ASSERT_EQ(model->analysisRuns().size(), 1u);
    EXPECT_EQ(model->analysisRuns()[0].id, b);
}

TEST_F(WorkspaceSaves, RemovingAHandoffKeepsAFolderAnotherRecordStillUses) {
    const Uuid id = Uuid::random();
    // The folder is named after the first record's id, but the second record points to the same
    // file under its own id.
    const fs::path folder = docs / "ResearchExports" / id.text();
    put(folder / "bundle.zip", "zip");
    LocalExportRecord a;
    a.id = id;
    a.localPath = "ResearchExports/" + id.text() + "/bundle.zip";
    a.assetSchemaVersion = 2;
    LocalExportRecord b = a;
    b.id = Uuid::random();
    ASSERT_TRUE(model->updateWorkspace([&](ResearchWorkspaceState& d) { d.exportRecords = {a, b}; }));
    // Removing b leaves the folder because a still points into it; removing a, the last user,
    // deletes it from disk. Deleting on the first removal would take the file away from the
    // remaining record.
    ASSERT_TRUE(model->removeHandoffRecord(b.id));
    EXPECT_TRUE(fs::exists(folder));
    ASSERT_TRUE(model->removeHandoffRecord(a.id));
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(WorkspaceSaves, ParameterPresetsNeverRunOut) {
    for (int i = 0; i < 5; ++i) {
        AnalysisParameterPreset p = AnalysisParameterPreset::defaultWelch50(Timestamp::fromUnixSeconds(kNow));
        p.name = "Saved " + std::to_string(i);
        ASSERT_TRUE(model->saveParameterPreset(p));
    }
    // Five saved presets and the default that the first save filled in make six, with the latest
    // save at the front.
    EXPECT_EQ(model->analysisParameterPresets().size(), 6u);
    EXPECT_EQ(model->analysisParameterPresets()[0].name, "Saved 4");
    // Restoring replaces the list and does not add to it: six presets become one.
    ASSERT_TRUE(model->restoreDefaultParameterPresets());
    ASSERT_EQ(model->analysisParameterPresets().size(), 1u);
    const Uuid only = model->analysisParameterPresets()[0].id;
    ASSERT_TRUE(
        model->updateWorkspace([&](ResearchWorkspaceState& d) { model->removeParameterPreset(only, d); }));
    ASSERT_EQ(model->analysisParameterPresets().size(), 1u);
    // Removing the only preset brings in a newly made default, so its id differs from the removed
    // one and an id kept from before no longer finds a preset.
    EXPECT_NE(model->analysisParameterPresets()[0].id, only);
    EXPECT_EQ(model->analysisParameterPresets()[0].name, "Default Welch 50%");
}

TEST_F(WorkspaceSaves, AChannelGroupPresetNamedLikeAnotherIgnoringCaseReplacesIt) {
    RegionPreset first;
    first.id = Uuid::random();
    // The name holds a letter outside ASCII, and the later spelling swaps its case as well.
    // Folding only A to Z would see two different names and end with three presets.
    first.name = "Frontal Ödem";
    first.createdAt = Timestamp::fromUnixSeconds(kNow - 900);
    ASSERT_TRUE(model->saveRegionPreset(first));
    RegionPreset other = first;
    other.id = Uuid::random();
    other.name = "Posterior";
    ASSERT_TRUE(model->saveRegionPreset(other));
    RegionPreset again = first;
    again.id = Uuid::random();
    again.name = "FRONTAL öDEM";
    again.createdAt = Timestamp::fromUnixSeconds(kNow);
    ASSERT_TRUE(model->saveRegionPreset(again));
    ASSERT_EQ(model->regionPresets().size(), 2u);
    // The second preset went in front, so the first is at index 1 and stays there. It keeps its id
    // and creation time and takes only the new spelling, so references by id still hold.
    EXPECT_EQ(model->regionPresets()[1].id, first.id);  // replaced in place
    EXPECT_EQ(model->regionPresets()[1].createdAt, first.createdAt);
    EXPECT_EQ(model->regionPresets()[1].name, "FRONTAL öDEM");
}

TEST_F(WorkspaceSaves, PreprocessingRunsAreListedNewestFirstStably) {
    const Uuid rec = Uuid::random();
    std::vector<PreprocessingRun> runs(4);
    // Run 1 is the newest at 30. Runs 0 and 2 tie at 10 and must keep their stored order, and run
    // 3, at 20, belongs to another recording and is left out.
    const std::int64_t created[] = {10, 30, 10, 20};
    for (int i = 0; i < 4; ++i) {
        runs[i].id = Uuid::random();
        runs[i].recordingId = i == 3 ? Uuid::random() : rec;
        runs[i].name = "run " + std::to_string(i);
        runs[i].createdAt = Timestamp::fromUnixSeconds(created[i]);
    }
    ASSERT_TRUE(model->updateWorkspace([&](ResearchWorkspaceState& d) { d.preprocessingRuns = runs; }));
    const auto listed = model->preprocessingRuns(rec);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].name, "run 1");
    EXPECT_EQ(listed[1].name, "run 0");
    EXPECT_EQ(listed[2].name, "run 2");
}

// ---- workspace records ---------------------------------------------------------------------

TEST_F(WorkspaceSaves, PreprocessingRunRenameAndDuplicate) {
    PreprocessingRun run;
    run.id = Uuid::random();
    run.name = "Run A";
    run.createdAt = run.updatedAt = Timestamp::fromUnixSeconds(kNow - 50);
    // The provenance holds its own copy of the run's id and name, so renaming and duplicating have
    // to update both places.
    run.provenance.preprocessingRunId = run.id;
    run.provenance.preprocessingRunName = run.name;
    ASSERT_TRUE(model->updateWorkspace([&](ResearchWorkspaceState& d) { d.preprocessingRuns = {run}; }));

    clockSeconds = kNow + 1;
    // Unlike the rename of an analysis run, a blank name is not refused here: the old name stays,
    // but the call succeeds and the time of updating moves on.
    ASSERT_TRUE(model->renamePreprocessingRun(run.id, "   "));
    EXPECT_EQ(model->preprocessingRuns()[0].name, "Run A");
    EXPECT_EQ(model->preprocessingRuns()[0].updatedAt, Timestamp::fromUnixSeconds(kNow + 1));
    // A name that isn't blank is stored as typed, with its outer spaces, in the run and in its
    // provenance.
    ASSERT_TRUE(model->renamePreprocessingRun(run.id, "  Run A "));
    EXPECT_EQ(model->preprocessingRuns()[0].name, "  Run A ");
    EXPECT_EQ(model->preprocessingRuns()[0].provenance.preprocessingRunName, "  Run A ");
    // Puts the plain name back, so that the copy's title below is built from "Run A" without the
    // spaces.
    ASSERT_TRUE(model->renamePreprocessingRun(run.id, "Run A"));

    clockSeconds = kNow + 2;
    ASSERT_TRUE(model->duplicatePreprocessingRun(run.id));
    ASSERT_EQ(model->preprocessingRuns().size(), 2u);
    const auto& copy = model->preprocessingRuns()[0];
    EXPECT_EQ(copy.name, "Run A Copy");
    EXPECT_NE(copy.id, run.id);
    // The provenance must name the copy itself, while sourceData points back to the run it was
    // made from.
    EXPECT_EQ(copy.provenance.preprocessingRunId, copy.id);
    EXPECT_EQ(copy.provenance.preprocessingRunName, "Run A Copy");
    EXPECT_EQ(copy.sourceData.preprocessingRunId, run.id);
    EXPECT_EQ(copy.createdAt, Timestamp::fromUnixSeconds(kNow + 2));
    EXPECT_EQ(copy.updatedAt, copy.createdAt);

    ASSERT_TRUE(model->deletePreprocessingRun(run.id));
    ASSERT_EQ(model->preprocessingRuns().size(), 1u);
    EXPECT_TRUE(model->deletePreprocessingRun(Uuid::random()));  // unknown: written unchanged
}

TEST_F(WorkspaceSaves, SavingAPreprocessingRunFreezesItsInputAgainstTheRecording) {
    PreprocessingRun run;
    run.id = Uuid::random();
    run.recordingId = Uuid::random();
    // No recording has this id, so the save fails before anything is written, and the workspace
    // file isn't even created.
    EXPECT_FALSE(model->savePreprocessingRun(run));
    EXPECT_EQ(model->activeError(),
              std::string(ScientificSignalError::missingInput("recording unavailable").what()));
    EXPECT_FALSE(fs::exists(workspaceFile()));

    const Recording r = storedRecording("rec");
    writeLibrary({r});
    auto s = standardServices();
    // Replaces the freezing step with a small one: it throws for a recording without channels and
    // otherwise returns a copy of the run with an empty contract.
    s.freezeInputContract = [](const PreprocessingRun& in, const Recording& rec) {
        if (rec.channels.empty())
            throw ScientificSignalError::missingInput("one or more frozen inputs were deleted");
        PreprocessingRun frozen = in;
        frozen.inputContract = PreprocessingInputContract{};
        return frozen;
    };
    const auto withRecording = launch(std::move(s));
    run.recordingId = r.id;
    EXPECT_FALSE(withRecording->savePreprocessingRun(run));  // the recording has no channels
    EXPECT_NE(withRecording->activeError()->find("one or more frozen inputs were deleted"),
              std::string::npos);
    Recording withChannels = r;
    withChannels.channels = {EDFChannel{}};
    // The same run is accepted once the library's recording has a channel, so the freezing step
    // must be given the recording as it is now and not as it was at launch.
    ASSERT_TRUE(withRecording->updateRecording(withChannels));
    ASSERT_TRUE(withRecording->savePreprocessingRun(run));
    // The run passed in had no contract, so this one shows that the frozen copy is what gets
    // stored.
    EXPECT_TRUE(withRecording->preprocessingRuns()[0].inputContract);
}

// The application's own services freeze the run against the recording as the library holds it.
TEST_F(WorkspaceSaves, TheStandardServicesStoreARunOnlyWithAContractTheRecordingStillMeets) {
    Recording r = storedRecording("rec");
    // Three channels that agree in unit and sampling rate, with each index equal to its position.
    for (std::int64_t i = 0; i < 3; ++i) {
        EDFChannel c;
        c.index = i;
        c.label = "EEG " + std::to_string(i);
        c.physicalDimension = "uV";
        c.sampleRate = 256;
        r.channels.push_back(c);
    }
    writeLibrary({r});
    const auto m = launch();  // standardServices(): AppModelServices::standard
    ASSERT_EQ(m->recordings().size(), 1u);

    PreprocessingReferenceSettings average;
    average.method = PreprocessingReferenceMethod::commonAverage;
    PreprocessingRun run;
    run.id = Uuid::random();
    run.recordingId = r.id;
    run.name = "Run";
    run.referenceSettings = average;
    // The outputs are given out of order and come back sorted as 0, 1, 2. Channel 1 is recorded as
    // interpolated and is missing from the reference, which is left with 0 and 2.
    run.inputContract = fixedReferenceInputContract({2, 0, 1}, {1}, average, r, {1});

    // Without a contract (a run of an older version) nothing is stored.
    PreprocessingRun legacy = run;
    legacy.inputContract.reset();
    EXPECT_FALSE(m->savePreprocessingRun(legacy));
    EXPECT_EQ(m->activeError(), std::string(ScientificSignalError::legacyRecipe().what()));
    EXPECT_FALSE(fs::exists(workspaceFile()));

    ASSERT_TRUE(m->savePreprocessingRun(run)) << m->activeError().value_or("");
    ASSERT_EQ(m->preprocessingRuns().size(), 1u);
    // A run whose contract still holds is stored just as it was passed in, without any field
    // rewritten.
    EXPECT_EQ(m->preprocessingRuns()[0], run);
    // Read from the file, so the checks below also cover writing the contract and reading it back.
    const auto contract = onDisk().preprocessingRuns.at(0).inputContract;
    ASSERT_TRUE(contract);
    EXPECT_EQ(*contract, *run.inputContract);
    EXPECT_EQ(contract->referenceChannelIndexes, (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(contract->outputChannelIndexes, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(contract->interpolatedChannelIndexes, (std::vector<std::int64_t>{1}));

    // Once the recording reads another unit for an input, a new save of the run is refused and
    // the stored one stays as it was.
    Recording changed = m->recordings()[0];
    // This spells the unit with the micro sign in UTF-8 in place of the letter u. It means the
    // same unit, but the different text alone counts as changed metadata.
    changed.channels[2].physicalDimension = "\xC2\xB5V";
    ASSERT_TRUE(m->updateRecording(changed));
    PreprocessingRun renamed = run;
    // The new name would show in the file and in memory if the refused save had got through.
    renamed.name = "Run again";
    EXPECT_FALSE(m->savePreprocessingRun(renamed));
    EXPECT_EQ(m->activeError(),
              std::string(ScientificSignalError::missingInput("unit metadata changed for channel 2").what()));
    EXPECT_EQ(onDisk().preprocessingRuns, std::vector<PreprocessingRun>{run});
    EXPECT_EQ(m->preprocessingRuns(), std::vector<PreprocessingRun>{run});
}

TEST_F(WorkspaceSaves, DeletingTheLastPreprocessingPresetBringsBackTheBuiltInOnes) {
    // An update that changes nothing is still a save, and the save is what fills the empty preset
    // list with the four built-in ones.
    ASSERT_TRUE(model->updateWorkspace([](ResearchWorkspaceState&) {}));
    const auto builtIn = model->preprocessingPresets();
    ASSERT_EQ(builtIn.size(), 4u);
    // Keeps only the first preset, so that the deletion below removes the last one left.
    ASSERT_TRUE(model->updateWorkspace([](ResearchWorkspaceState& d) { d.preprocessingPresets.resize(1); }));
    ASSERT_TRUE(model->deletePreprocessingPreset(builtIn[0].id));
    EXPECT_EQ(model->preprocessingPresets().size(), 4u);
    // The presets that come back are new ones with new ids, so an id remembered from before
    // doesn't match.
    EXPECT_NE(model->preprocessingPresets()[0].id, builtIn[0].id);
}

TEST_F(WorkspaceSaves, WindowsAreCleanedAndListedInTheirOrder) {
    const Uuid rec = Uuid::random();
    SavedResearchWindow w;
    w.id = Uuid::random();
    w.recordingId = rec;
    // A label of only spaces is replaced by a default one, and the channel list 5, 2, 5, 1 is
    // sorted and freed of its repeat.
    w.label = "   ";
    w.start = 5;
    w.channelIndexes = {5, 2, 5, 1};
    w.createdAt = Timestamp::fromUnixSeconds(kNow - 10);
    ASSERT_TRUE(model->saveResearchWindow(w));
    EXPECT_EQ(model->savedWindows()[0].label, "Saved Window");
    EXPECT_EQ(model->savedWindows()[0].channelIndexes, (std::vector<std::int64_t>{1, 2, 5}));
    EXPECT_EQ(model->savedWindows()[0].updatedAt, Timestamp::fromUnixSeconds(clockSeconds));
    // Both windows start at 5, so their start can't order them; the one created earlier is
    // expected first, although it was saved later.
    SavedResearchWindow earlier = w;
    earlier.id = Uuid::random();
    earlier.label = "Earlier";
    earlier.createdAt = Timestamp::fromUnixSeconds(kNow - 20);
    ASSERT_TRUE(model->saveResearchWindow(earlier));
    const auto listed = model->savedWindows(rec);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, earlier.id);

    ExcludedAnalysisWindow x1, x2;
    x1.id = Uuid::random();
    x2.id = Uuid::random();
    x1.recordingId = x2.recordingId = rec;
    // The same recording and start time for both, so their order in the listing can't come from
    // the time and falls back on the stored order.
    x1.startTime = x2.startTime = 3;
    ASSERT_TRUE(model->saveExcludedWindow(x1));
    ASSERT_TRUE(model->saveExcludedWindow(x2));  // front of the list
    const auto excluded = model->excludedWindows(rec);
    ASSERT_EQ(excluded.size(), 2u);
    EXPECT_EQ(excluded[0].id, x2.id);

    ASSERT_TRUE(model->saveProject(project("P")));
    clockSeconds = kNow + 300;
    ASSERT_TRUE(
        model->updateWorkspace([&](ResearchWorkspaceState& d) { model->removeSavedWindow(w.id, d); }));
    // Removing a saved window leaves the projects' times alone, while removing an excluded one
    // stamps them. This also shows that saveProject kept the time the project came with.
    EXPECT_EQ(model->researchProjects()[0].updatedAt, Timestamp::fromUnixSeconds(kNow - 500));
    ASSERT_TRUE(
        model->updateWorkspace([&](ResearchWorkspaceState& d) { model->removeExcludedWindow(x1.id, d); }));
    EXPECT_EQ(model->researchProjects()[0].updatedAt, Timestamp::fromUnixSeconds(kNow + 300));
}

TEST_F(WorkspaceSaves, ProjectMembershipIsAddedOnce) {
    const ResearchProject p = project("P");
    ASSERT_TRUE(model->saveProject(p));
    const Uuid rec = Uuid::random();
    clockSeconds = kNow + 1;
    ASSERT_TRUE(model->updateWorkspace(
        [&](ResearchWorkspaceState& d) { model->addRecordingToProject(rec, p.id, d); }));
    clockSeconds = kNow + 2;
    // Adding the same recording again at kNow + 2 neither lists it twice nor stamps the project,
    // which stays at kNow + 1.
    ASSERT_TRUE(model->updateWorkspace(
        [&](ResearchWorkspaceState& d) { model->addRecordingToProject(rec, p.id, d); }));
    EXPECT_EQ(model->researchProjects()[0].recordingIds, std::vector<Uuid>{rec});
    EXPECT_EQ(model->researchProjects()[0].updatedAt, Timestamp::fromUnixSeconds(kNow + 1));
    // No export record has this id, so the project isn't given a reference that leads nowhere; the
    // update itself still succeeds.
    ASSERT_TRUE(model->updateWorkspace(
        [&](ResearchWorkspaceState& d) { model->addExportToProject(Uuid::random(), p.id, d); }));
    EXPECT_TRUE(model->researchProjects()[0].exportRecordIds.empty());
    ASSERT_TRUE(model->updateWorkspace([&](ResearchWorkspaceState& d) { model->removeProject(p.id, d); }));
    EXPECT_TRUE(model->researchProjects().empty());
}

}  // namespace
}  // namespace nevo::app::testing
