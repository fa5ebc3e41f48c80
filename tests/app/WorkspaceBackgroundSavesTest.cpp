// The workspace save written on the background side: published only once written, in the order
// asked, finished by any save or read that cannot wait, and written before the model goes.

#include "AppModelTestSupport.h"
#include "support/TestExecutors.h"

namespace nevo::app::testing {
namespace {

ResearchProject project(const std::string& name) {
    ResearchProject p;
    p.id = Uuid::random();
    p.name = name;
    p.createdAt = p.updatedAt = Timestamp::fromUnixSeconds(kNow);
    return p;
}

std::vector<std::string> projectNames(const std::vector<ResearchProject>& projects) {
    std::vector<std::string> names;
    for (const auto& p : projects) names.push_back(p.name);
    return names;
}

class WorkspaceBackgroundSaves : public AppModelFolder {
protected:
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();
    std::unique_ptr<AppModel> model;
    std::vector<std::string> heard;
    int launchWrites = 0;

    void SetUp() override {
        AppModelFolder::SetUp();
        AppModelServices s = faultyServices();
        s.executor = executor;
        model = launch(std::move(s));
        launchWrites = faults->count;
    }
    int writes() const { return faults->count - launchWrites; }
    std::vector<std::string> onDisk() const {
        return projectNames(store::ResearchWorkspaceStore(docs).load().projects);
    }
    // Asks for a background save that puts a project of that name first.
    void addInBackground(const std::string& name) {
        const ResearchProject p = project(name);
        model->updateWorkspaceInBackground(
            [p](ResearchWorkspaceState& d) { d.projects.insert(d.projects.begin(), p); },
            [this, name](bool saved) { heard.push_back(name + (saved ? " saved" : " failed")); });
    }
    void runEverything() {
        while (!executor->background.empty() || !executor->main.empty()) {
            executor->runBackground();
            executor->runMain();
        }
    }
};

TEST_F(WorkspaceBackgroundSaves, TheChangeIsPublishedOnlyOnceWritten) {
    addInBackground("A");
    EXPECT_TRUE(model->researchProjects().empty());
    EXPECT_TRUE(heard.empty());
    executor->runBackground();
    EXPECT_EQ(onDisk(), std::vector<std::string>{"A"});
    EXPECT_TRUE(model->researchProjects().empty());
    executor->runMain();
    EXPECT_EQ(projectNames(model->researchProjects()), std::vector<std::string>{"A"});
    EXPECT_EQ(heard, std::vector<std::string>{"A saved"});
}

TEST_F(WorkspaceBackgroundSaves, LaterSavesWaitTheirTurnAndBuildOnTheOneBefore) {
    addInBackground("A");
    addInBackground("B");
    runEverything();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(projectNames(model->researchProjects()), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"A saved", "B saved"}));
    EXPECT_EQ(writes(), 2);
}

// A save is published at once and written on the background side: the main thread never waits
// for the file.
TEST_F(WorkspaceBackgroundSaves, ASaveIsPublishedAtOnceAndWrittenOnTheBackgroundSide) {
    ASSERT_TRUE(model->saveProject(project("C")));
    EXPECT_EQ(projectNames(model->researchProjects()), std::vector<std::string>{"C"});
    EXPECT_TRUE(onDisk().empty());
    EXPECT_EQ(writes(), 0);
    runEverything();
    EXPECT_EQ(onDisk(), std::vector<std::string>{"C"});
    EXPECT_EQ(writes(), 1);
}

// Saves made while a write runs are written together by the next one, built on the document as
// it stands then; a change made on the background side joins the document in its turn.
TEST_F(WorkspaceBackgroundSaves, SavesMadeWhileAWriteRunsShareTheNextWrite) {
    ASSERT_TRUE(model->saveProject(project("A")));  // its write is in flight
    ASSERT_TRUE(model->saveProject(project("B")));
    ASSERT_TRUE(model->saveProject(project("C")));
    EXPECT_EQ(projectNames(model->researchProjects()), (std::vector<std::string>{"C", "B", "A"}));
    runEverything();
    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"C", "B", "A"}));

    addInBackground("D");
    ASSERT_TRUE(model->saveProject(project("E")));
    EXPECT_EQ(projectNames(model->researchProjects()), (std::vector<std::string>{"E", "C", "B", "A"}));
    runEverything();
    EXPECT_EQ(heard, std::vector<std::string>{"D saved"});
    EXPECT_EQ(projectNames(model->researchProjects()), (std::vector<std::string>{"D", "E", "C", "B", "A"}));
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"D", "E", "C", "B", "A"}));
}

// A run is sealed on the background side (its seal encodes the whole result), then stored.
TEST_F(WorkspaceBackgroundSaves, ARunIsSealedOnTheBackgroundSide) {
    AnalysisRunRecord run;
    run.recordingId = Uuid::random();
    run.title = "Overview";
    run.savedAt = Timestamp::fromUnixSeconds(kNow - 60);
    RecordingOverviewAnalysis overview;
    overview.recordingId = run.recordingId;
    overview.frequencies = {0.5, 1.0};
    run.completedSnapshot = CompletedAnalysisSnapshot{overview};
    ASSERT_TRUE(model->saveAnalysisRun(run));
    EXPECT_TRUE(model->analysisRuns().empty());
    EXPECT_FALSE(executor->background.empty());
    runEverything();
    ASSERT_EQ(model->analysisRuns().size(), 1u);
    EXPECT_TRUE(model->analysisRuns()[0].completedSnapshotSHA256);
    EXPECT_EQ(store::ResearchWorkspaceStore(docs).load().analysisRuns, model->analysisRuns());
}

// A write that fails takes back what was published since the last good write, with the message.
TEST_F(WorkspaceBackgroundSaves, AFailedWriteTakesBackWhatItDidNotWrite) {
    ASSERT_TRUE(model->saveProject(project("A")));
    runEverything();
    faults->failAt = faults->count + 1;
    ASSERT_TRUE(model->saveProject(project("B")));
    EXPECT_EQ(projectNames(model->researchProjects()), (std::vector<std::string>{"B", "A"}));
    runEverything();
    EXPECT_EQ(projectNames(model->researchProjects()), std::vector<std::string>{"A"});
    EXPECT_EQ(onDisk(), std::vector<std::string>{"A"});
    ASSERT_TRUE(model->activeError());
    EXPECT_EQ(model->activeError()->rfind(messages::changesNotSaved, 0), 0u) << *model->activeError();
}

TEST_F(WorkspaceBackgroundSaves, AFailedWriteIsHeardAndTheNextSaveIsBuiltWithoutIt) {
    faults->failAt = launchWrites + 1;
    addInBackground("A");
    addInBackground("B");
    runEverything();
    EXPECT_EQ(heard, (std::vector<std::string>{"A failed", "B saved"}));
    EXPECT_EQ(onDisk(), std::vector<std::string>{"B"});
    EXPECT_EQ(projectNames(model->researchProjects()), std::vector<std::string>{"B"});
    ASSERT_TRUE(model->activeError());
    EXPECT_EQ(model->activeError()->rfind(messages::changesNotSaved, 0), 0u) << *model->activeError();
}

TEST_F(WorkspaceBackgroundSaves, SavesNotYetWrittenAreWrittenBeforeTheModelGoes) {
    addInBackground("A");
    addInBackground("B");
    model.reset();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(heard.empty());
    // The background job left in the queue finds its document written and the model gone.
    runEverything();
    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace nevo::app::testing
