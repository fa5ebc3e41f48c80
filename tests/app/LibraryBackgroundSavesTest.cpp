// The library written on the background side: a change is shown once it is written, writes land
// in the order asked with the newest list last, a failed write leaves the screen on the file,
// changes asked while a write runs keep each other, and what is still unwritten is written before
// the model goes; a writer killed at any of its steps never showed what the file lacks.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "AppModelTestSupport.h"
#include "model/viewer/ViewerRecords.h"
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

TEST_F(LibraryBackgroundSaves, AChangeIsWrittenOnTheBackgroundSideAndShownOnceWritten) {
    model->setSelectedRecording(current(1));
    ASSERT_TRUE(rename(1, "Second"));
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(model->selectedRecording()->displayName, "two");
    executor->runBackground();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"one", "Second", "three"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "two", "three"}));
    executor->runMain();
    EXPECT_EQ(shown(), onDisk());
    EXPECT_EQ(model->selectedRecording()->displayName, "Second");
    runEverything();
    EXPECT_EQ(writes(), 1);
    EXPECT_FALSE(model->activeError());
}

// Changes asked while a write runs wait for the next one, which writes the list as it stands
// then: each change builds on the ones asked before it, writes land one at a time, in order, each
// list is shown once written, and the file ends with the newest list.
TEST_F(LibraryBackgroundSaves, ChangesWhileAWriteRunsShareTheNextWriteAndTheNewestWins) {
    ASSERT_TRUE(rename(0, "A"));  // in flight
    ASSERT_TRUE(rename(0, "B"));
    ASSERT_TRUE(rename(1, "C"));
    ASSERT_TRUE(rename(0, "D"));
    EXPECT_TRUE(rename(0, "D"));  // the name asked for already: nothing more to write
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(executor->background.size(), 1u);
    executor->runBackground();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"A", "two", "three"}));
    executor->runMain();  // the first write concludes and the waiting one starts
    EXPECT_EQ(shown(), (std::vector<std::string>{"A", "two", "three"}));
    executor->runBackground();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"D", "C", "three"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"A", "two", "three"}));
    runEverything();
    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{"D", "C", "three"}));
}

// Recordings handed in whole (a screen's copy of the recording as shown, changed) while earlier
// changes of it wait to be written keep those: the model's own edits, other members, and the
// notes other copies added or removed; an edit undone before its write is undone on disk too.
TEST_F(LibraryBackgroundSaves, ChangesAskedBeforeAnEarlierOneIsWrittenKeepEachOther) {
    const auto note = [](const std::string& text) {
        LocalNote n;
        n.id = Uuid::random();
        n.text = text;
        n.createdAt = Timestamp::fromUnixSeconds(kNow);
        return n;
    };
    const auto handIn = [&](const std::function<void(Recording&)>& change) {
        Recording copy = current(0);  // as shown: none of the changes below written yet
        change(copy);
        return model->updateRecording(copy);
    };
    ASSERT_TRUE(handIn([&](Recording& r) { r.localNotes = {note("kept")}; }));
    runEverything();

    ASSERT_TRUE(rename(0, "A"));  // in flight
    ASSERT_TRUE(model->setRecordingStarred(current(0).id, true));
    model->setLastViewedSeconds(2, current(0).id);
    ASSERT_TRUE(handIn([](Recording& r) { r.researchNote = "Seen"; }));
    ASSERT_TRUE(handIn([&](Recording& r) { r.localNotes.push_back(note("first")); }));
    ASSERT_TRUE(handIn([&](Recording& r) { r.localNotes.push_back(note("second")); }));
    ASSERT_TRUE(handIn([](Recording& r) { r.localNotes.erase(r.localNotes.begin()); }));
    ASSERT_TRUE(model->setRecordingStarred(current(1).id, true));
    ASSERT_TRUE(model->setRecordingStarred(current(1).id, false));
    EXPECT_EQ(current(0).localNotes.size(), 1u);
    runEverything();

    const std::vector<Recording> written = store::RecordingLibrary(docs).load();
    EXPECT_EQ(written, model->recordings());
    EXPECT_EQ(written[0].displayName, "A");
    EXPECT_EQ(written[0].isStarred, true);
    EXPECT_EQ(written[0].lastViewedSeconds, 2);
    EXPECT_EQ(written[0].researchNote, "Seen");
    std::vector<std::string> notes;
    for (const auto& n : written[0].localNotes) notes.push_back(n.text);
    EXPECT_EQ(notes, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(written[1].isStarred.has_value());
    EXPECT_EQ(writes(), 3);
}

// A screen's copy ahead of the list shown (the viewer's drawings while their writes run): what it
// changed from its own copy is carried onto the newest list asked for, so a stroke taken back
// before its write lands is taken back on disk too, and the model's edit and another screen's
// stroke asked meanwhile are kept. Each caller hears its write's outcome; a failed write fails
// the change waiting after it too.
TEST_F(LibraryBackgroundSaves, ACopyAheadOfTheScreenCarriesWhatItChanged) {
    using Strokes = std::vector<TraceDrawingStroke>;
    const auto strokeAt = [](double t) {
        TraceDrawingStroke s;
        s.id = Uuid::random();
        s.color = "red";
        s.width = 2.6;
        s.anchorTraceID = "channel-0";
        s.points = {{t, 0.5}};
        s.createdAt = Timestamp::fromUnixSeconds(kNow);
        return s;
    };
    std::vector<std::string> heard;
    const auto change = [&](const Strokes& from, const Strokes& to, const std::string& name) {
        Recording madeFrom = current(0);
        Recording next = current(0);
        madeFrom.drawings = from.empty() ? std::nullopt : std::optional(from);
        next.drawings = to.empty() ? std::nullopt : std::optional(to);
        return model->updateRecording(next, madeFrom, [&heard, name](bool written) {
            heard.push_back(name + (written ? " written" : " failed"));
        });
    };
    const auto drawingsOnDisk = [&] {
        return store::RecordingLibrary(docs).load()[0].drawings.value_or(Strokes{});
    };
    const TraceDrawingStroke a = strokeAt(1), b = strokeAt(2), c = strokeAt(3);
    ASSERT_TRUE(change({}, {a}, "a"));  // in flight
    ASSERT_TRUE(rename(0, "Drawn"));
    ASSERT_TRUE(change({a}, {a, b}, "b"));
    ASSERT_TRUE(change({a, b}, {a}, "undo b"));
    ASSERT_TRUE(change({}, {c}, "c"));  // another screen, showing the recording as published
    EXPECT_FALSE(current(0).drawings);
    runEverything();
    EXPECT_EQ(drawingsOnDisk(), (Strokes{a, c}));
    EXPECT_EQ(current(0).drawings.value_or(Strokes{}), (Strokes{a, c}));
    EXPECT_EQ(current(0).displayName, "Drawn");
    EXPECT_EQ(heard, (std::vector<std::string>{"a written", "b written", "undo b written", "c written"}));

    heard.clear();
    faults->failAt = faults->count + 1;
    ASSERT_TRUE(change({a, c}, {a}, "x"));  // in flight, fails
    ASSERT_TRUE(change({a}, {}, "y"));      // waits, dropped with it
    runEverything();
    EXPECT_EQ(heard, (std::vector<std::string>{"x failed", "y failed"}));
    EXPECT_EQ(drawingsOnDisk(), (Strokes{a, c}));
    EXPECT_EQ(current(0).drawings.value_or(Strokes{}), (Strokes{a, c}));
}

// A write that fails leaves the screen and the selection on what the file holds, with the
// message, and drops what was asked after it (the change that waited for the next write too);
// the next change is built on the list as the file holds it.
TEST_F(LibraryBackgroundSaves, AFailedWriteLeavesTheScreenOnTheFile) {
    ASSERT_TRUE(rename(0, "Kept"));
    runEverything();
    model->setSelectedRecording(current(1));
    faults->failAt = faults->count + 1;
    ASSERT_TRUE(rename(1, "Lost"));
    ASSERT_TRUE(rename(2, "Lost too"));
    EXPECT_EQ(model->selectedRecording()->displayName, "two");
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

// Deleting a subject: its recordings leave it on disk, and on screen, before it leaves its list.
TEST_F(LibraryBackgroundSaves, ASubjectIsDeletedOnceItsRecordingsAreWrittenWithoutIt) {
    const auto subject = *model->createPatient("Ada");
    ASSERT_TRUE(model->moveRecording(current(0).id, subject.id));
    runEverything();
    ASSERT_EQ(current(0).patientID, subject.id);
    ASSERT_TRUE(model->deletePatient(subject.id));
    EXPECT_EQ(model->patients().size(), 1u);
    executor->runBackground();
    EXPECT_FALSE(store::RecordingLibrary(docs).load()[0].patientID);
    EXPECT_EQ(store::LibraryPatientStore(docs).load().size(), 1u);
    runEverything();
    EXPECT_FALSE(current(0).patientID);
    EXPECT_TRUE(model->patients().empty());
    EXPECT_TRUE(store::LibraryPatientStore(docs).load().empty());

    // A failed write keeps the subject and its recordings as they were.
    const auto kept = *model->createPatient("Bea");
    ASSERT_TRUE(model->moveRecording(current(1).id, kept.id));
    runEverything();
    faults->failAt = faults->count + 1;
    ASSERT_TRUE(model->deletePatient(kept.id));
    runEverything();
    EXPECT_EQ(current(1).patientID, kept.id);
    ASSERT_EQ(model->patients().size(), 1u);
    EXPECT_EQ(store::LibraryPatientStore(docs).load(), model->patients());
    EXPECT_TRUE(model->activeError());
}

// A failure of the write after a good one leaves the screen on what the good one wrote.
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

// Quitting with writes waiting or in flight: the file ends with the newest list asked for, whether
// the background job never ran, ran an older list, or comes after the model is gone.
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

// The library's writer in a process killed at each of its steps on the Documents folder in turn
// (just before each flush of a file or folder there and each rename there), while a run of edits
// goes on (renames, twice in a row too, stars and moves, some waiting for a write, some after a
// publication): after the kill the file holds at least the last state the screen was shown, and
// exactly one state the edits made in order.
TEST_F(LibraryBackgroundSaves, AKilledWriterNeverShowedWhatTheFileLacks) {
    model.reset();
    const auto subject =
        store::LibraryPatient{Uuid::random(), "Ada", Timestamp::fromUnixSeconds(kNow), {}, {}};
    store::LibraryPatientStore(docs).save({subject});
    const std::vector<Recording> first = store::RecordingLibrary(docs).load();
    // The edits, one by one: the first recording is renamed at every step (twice at every fifth),
    // the second starred or unstarred at every third, the third moved into or out of the subject
    // at every fourth. states[k] is the list after the first k edits.
    struct Edit {
        std::size_t recording;
        std::function<void(Recording&)> change;
        std::function<bool(AppModel&, const Recording&)> apply;
    };
    std::vector<Edit> edits;
    const auto rename = [&](const std::string& name) {
        edits.push_back({0, [name](Recording& r) { r.displayName = name; },
                         [name](AppModel& m, const Recording& r) { return m.renameRecording(r.id, name); }});
    };
    for (int step = 1; step <= 12; ++step) {
        if (step % 5 == 0) rename("Passing " + std::to_string(step));
        rename("Name " + std::to_string(step));
        if (step % 3 == 0) {
            const bool star = (step / 3) % 2 == 1;
            edits.push_back(
                {1, [star](Recording& r) { r.isStarred = star ? std::optional(true) : std::nullopt; },
                 [star](AppModel& m, const Recording& r) { return m.setRecordingStarred(r.id, star); }});
        }
        if (step % 4 == 0) {
            const std::optional<Uuid> into = (step / 4) % 2 == 1 ? std::optional(subject.id) : std::nullopt;
            edits.push_back(
                {2, [into](Recording& r) { r.patientID = into; },
                 [into](AppModel& m, const Recording& r) { return m.moveRecording(r.id, into); }});
        }
    }
    const auto line = [](const std::vector<Recording>& list) {
        std::string out;
        for (const auto& r : list)
            out += r.displayName + "|" + (r.isStarred ? "*" : "") + "|" + (r.patientID ? "s" : "") + ";";
        return out;
    };
    std::vector<std::string> states{line(first)};
    for (std::vector<Recording> list = first; const Edit& edit : edits) {
        edit.change(list[edit.recording]);
        states.push_back(line(list));
    }
    const auto stepOf = [&](const std::string& state) {
        const auto at = std::find(states.begin(), states.end(), state);
        return at == states.end() ? -1 : static_cast<int>(at - states.begin());
    };
    const std::string documents = fs::canonical(docs).string();
    const auto inDocuments = [documents](const std::string& path) {
        return path.starts_with(documents + "/") || path == documents;
    };

    int killedRuns = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE(killAt);
        store::RecordingLibrary(docs).save(first);
        int shown[2];
        ASSERT_EQ(::pipe(shown), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(shown[0]);
            std::atomic<int> steps = 0;
            const auto step = [&](bool inTheFolder) {
                if (inTheFolder && ++steps == killAt) ::raise(SIGKILL);
            };
            const files::testing::ScopedSystemCalls killing(
                {.fsync =
                     [&](int fd) {
                         char link[4096];
                         const std::string self = "/proc/self/fd/" + std::to_string(fd);
                         const ssize_t n = ::readlink(self.c_str(), link, sizeof link);
                         step(n > 0 && inDocuments(std::string(link, static_cast<std::size_t>(n))));
                         return ::fsync(fd);
                     },
                 .rename =
                     [&](const fs::path& from, const fs::path& to) {
                         step(inDocuments(from.string()) || inDocuments(to.string()));
                         return 0;
                     }});
            auto pool = std::make_shared<nevo::testing::PoolExecutor>(1);
            AppModelServices s = standardServices();
            s.executor = pool;
            {
                AppModel app(std::move(s));
                const Subscription watching = app.subscribe([&](Published p) {
                    if (p != Published::recordings) return;
                    const std::string state = line(app.recordings()) + "\n";
                    if (::write(shown[1], state.data(), state.size()) != static_cast<ssize_t>(state.size()))
                        ::_exit(4);
                });
                for (std::size_t k = 0; k < edits.size(); ++k) {
                    const Edit& edit = edits[k];
                    if (!edit.apply(app, first[edit.recording])) ::_exit(5);
                    // Now and then the main thread hears what has been written meanwhile.
                    if (k % 3 == 2) pool->runMainPending();
                }
                // The writes still waiting or in flight land, on this thread if need be.
                pool->runMainPending();
                app.finishLibraryWrites();
                if (line(app.recordings()) != states.back()) ::_exit(6);
            }
            ::_exit(0);
        }
        ::close(shown[1]);
        std::string heard;
        char buffer[4096];
        for (ssize_t n; (n = ::read(shown[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            ASSERT_GT(n, 0);
            heard.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(shown[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        std::vector<std::string> published;
        for (std::size_t at = 0, end; (end = heard.find('\n', at)) != std::string::npos; at = end + 1)
            published.push_back(heard.substr(at, end - at));
        const int onDiskStep = stepOf(line(store::RecordingLibrary(docs).load()));
        EXPECT_GE(onDiskStep, 0) << "the file holds a state no run of the edits made: "
                                 << line(store::RecordingLibrary(docs).load());
        int lastShown = 0;
        for (const std::string& state : published) {
            const int shownStep = stepOf(state);
            EXPECT_GE(shownStep, lastShown) << "shown out of order: " << state;
            lastShown = std::max(lastShown, shownStep);
        }
        EXPECT_GE(onDiskStep, lastShown)
            << "the screen showed step " << lastShown << ", the file holds step " << onDiskStep;
        if (!WIFSIGNALED(status)) {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(onDiskStep, static_cast<int>(edits.size()));
            break;
        }
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        ++killedRuns;
        ASSERT_LT(killAt, 1000) << "the writer never finished";
    }
    EXPECT_GT(killedRuns, 3);
    std::printf("[ library kill ] %d runs killed at a step of the writer\n", killedRuns);
}

}  // namespace
}  // namespace nevo::app::testing
