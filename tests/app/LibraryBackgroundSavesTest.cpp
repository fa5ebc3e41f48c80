// The library written on the background side: a change is the truth in memory at once, writes
// land in the order asked with the newest list last, a failed write takes back what it did not
// write, and what is still unwritten is written before the model goes.

#include "AppModelTestSupport.h"
#include "support/TestExecutors.h"

namespace nevo::app::testing {
namespace {

std::vector<std::string> names(const std::vector<Recording>& recordings) {
    std::vector<std::string> out;
    for (const auto& r : recordings) out.push_back(r.displayName);
    return out;
}

class LibraryBackgroundSaves : public AppModelFolder {
protected:
    std::shared_ptr<nevo::testing::QueuedExecutor> executor =
        std::make_shared<nevo::testing::QueuedExecutor>();
    std::unique_ptr<AppModel> model;
    int launchWrites = 0;

    void SetUp() override {
        AppModelFolder::SetUp();
        writeLibrary({storedRecording("one"), storedRecording("two"), storedRecording("three")});
        AppModelServices s = faultyServices();
        s.executor = executor;
        model = launch(std::move(s));
        runEverything();
        launchWrites = faults->count;
    }
    // Jobs a case leaves queued hold the write's state, which holds the executor: let them go.
    void TearDown() override {
        model.reset();
        executor->background.clear();
        executor->main.clear();
        AppModelFolder::TearDown();
    }
    int writes() const { return faults->count - launchWrites; }
    std::vector<std::string> onDisk() const { return names(store::RecordingLibrary(docs).load()); }
    std::vector<std::string> shown() const { return names(model->recordings()); }
    const Recording& current(std::size_t i) const { return model->recordings()[i]; }
    bool rename(std::size_t i, const std::string& name) {
        return model->renameRecording(current(i).id, name);
    }
    void runEverything() {
        while (!executor->background.empty() || !executor->main.empty()) {
            executor->runBackground();
            executor->runMain();
        }
    }
};

TEST_F(LibraryBackgroundSaves, AChangeIsShownAtOnceAndWrittenOnTheBackgroundSide) {
    model->setSelectedRecording(current(1));
    ASSERT_TRUE(rename(1, "Second"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "Second", "three"}));
    EXPECT_EQ(model->selectedRecording()->displayName, "Second");
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"one", "two", "three"}));
    executor->runBackground();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"one", "Second", "three"}));
    runEverything();
    EXPECT_EQ(writes(), 1);
    EXPECT_FALSE(model->activeError());
}

// Changes made while a write runs wait for the next one, which writes the list as it stands
// then: writes land one at a time, in order, and the file ends with the newest list.
TEST_F(LibraryBackgroundSaves, ChangesWhileAWriteRunsShareTheNextWriteAndTheNewestWins) {
    ASSERT_TRUE(rename(0, "A"));  // in flight
    ASSERT_TRUE(rename(0, "B"));
    ASSERT_TRUE(rename(1, "C"));
    ASSERT_TRUE(rename(0, "D"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"D", "C", "three"}));
    EXPECT_EQ(executor->background.size(), 1u);
    executor->runBackground();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "two", "three"}));
    executor->runMain();  // the first write concludes and the waiting one starts
    executor->runBackground();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"D", "C", "three"}));
    runEverything();
    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"D", "C", "three"}));
}

// A write that fails takes back every change published since the last good write (the one that
// waited for the next write too), with the message; the selection follows the list back, and the
// next change is built on the list as the file holds it.
TEST_F(LibraryBackgroundSaves, AFailedWriteTakesBackWhatItDidNotWrite) {
    ASSERT_TRUE(rename(0, "Kept"));
    runEverything();
    model->setSelectedRecording(current(1));
    faults->failAt = faults->count + 1;
    ASSERT_TRUE(rename(1, "Lost"));
    ASSERT_TRUE(rename(2, "Lost too"));
    EXPECT_EQ(model->selectedRecording()->displayName, "Lost");
    runEverything();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Kept", "two", "three"}));
    EXPECT_EQ(onDisk(), shown());
    EXPECT_EQ(model->selectedRecording()->displayName, "two");
    ASSERT_TRUE(model->activeError());
    EXPECT_EQ(model->activeError()->rfind(messages::recordingNotSaved, 0), 0u) << *model->activeError();
    EXPECT_EQ(writes(), 2);

    ASSERT_TRUE(rename(2, "Third"));
    runEverything();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"Kept", "two", "Third"}));
    EXPECT_EQ(shown(), onDisk());
}

// A failure of the write after a good one takes back only what the good one did not write.
TEST_F(LibraryBackgroundSaves, AFailureAfterAGoodWriteKeepsWhatThatWriteWrote) {
    ASSERT_TRUE(rename(0, "A"));  // in flight, will succeed
    ASSERT_TRUE(rename(1, "B"));  // waits, will fail
    faults->failAt = faults->count + 2;
    runEverything();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "two", "three"}));
    EXPECT_EQ(shown(), onDisk());
    EXPECT_TRUE(model->activeError());
}

// With the synchronous executor the write has run when the change returns: a failure is
// answered at once, nothing changed.
TEST_F(LibraryBackgroundSaves, ASynchronousExecutorAnswersAFailureAtOnce) {
    AppModelServices s = faultyServices();
    model = launch(std::move(s));
    faults->failAt = faults->count + 1;
    EXPECT_FALSE(rename(0, "Lost"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(onDisk(), shown());
    EXPECT_TRUE(model->activeError());
}

// Quitting with writes waiting or in flight: the file ends with the list in memory, whether the
// background job never ran, ran an older list, or comes after the model is gone.
TEST_F(LibraryBackgroundSaves, UnwrittenChangesAreWrittenBeforeTheModelGoes) {
    ASSERT_TRUE(rename(0, "A"));
    ASSERT_TRUE(rename(1, "B"));
    model.reset();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "B", "three"}));
    // The background job left in the queue finds its list written and the model gone.
    runEverything();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "B", "three"}));
    EXPECT_EQ(writes(), 2);
}

TEST_F(LibraryBackgroundSaves, AQuitAfterTheInFlightWriteRanWritesTheNewerList) {
    ASSERT_TRUE(rename(0, "A"));
    ASSERT_TRUE(rename(1, "B"));
    executor->runBackground();  // the first write ran; its conclusion never reaches the main thread
    model.reset();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "B", "three"}));
    EXPECT_EQ(writes(), 2);

    // A quit after a write that failed and was never heard tries once more.
    AppModelServices s = faultyServices();
    s.executor = executor;
    model = launch(std::move(s));
    runEverything();
    const int before = faults->count;
    faults->failAt = before + 1;
    ASSERT_TRUE(rename(2, "C"));
    executor->runBackground();
    model.reset();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(faults->count - before, 2);
}

// What acts on the library file itself first lets the writes before it land: a deletion keeps
// the rename made just before it.
TEST_F(LibraryBackgroundSaves, ADeletionWritesAfterTheChangesBeforeIt) {
    ASSERT_TRUE(rename(0, "A"));
    ASSERT_TRUE(rename(1, "B"));
    model->deleteRecording(current(2).id);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(shown(), onDisk());
    runEverything();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(shown(), onDisk());
}

}  // namespace
}  // namespace nevo::app::testing
