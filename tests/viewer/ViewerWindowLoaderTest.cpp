#include "viewer/ViewerWindowLoader.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <map>
#include <stdexcept>

#include "signal/WindowCacheFakes.h"
#include "signal/TraceEnvelope.h"

namespace nevo {
namespace {

using testing::CountingSource;
using testing::fakeHeader;

// Keeps background jobs and results posted to the GUI thread in queues the test runs by hand,
// so it can reorder what a real thread pool might reorder.
class QueuedExecutor final : public Executor {
public:
    void postToMain(std::function<void()> job) override { main.push_back(std::move(job)); }
    void runInBackground(std::function<void()> job) override { background.push_back(std::move(job)); }

    static void runFront(std::deque<std::function<void()>>& queue) {
        auto job = std::move(queue.front());
        queue.pop_front();
        job();
    }
    void runAll() {
        while (!background.empty() || !main.empty()) {
            while (!background.empty()) runFront(background);
            while (!main.empty()) runFront(main);
        }
    }

    std::deque<std::function<void()>> background;
    std::deque<std::function<void()>> main;
};

class ViewerWindowLoaderTest : public ::testing::Test {
protected:
    ViewerWindowSnapshot snapshot(double start, double duration = 10) const {
        ViewerWindowSnapshot s;
        s.recordingID = Uuid::parse("6F1C2A3B-0000-4000-8000-000000000001").value();
        s.fileURL = "/recordings/a.edf";
        s.header = header;
        s.channelIndexes = {0, 1, 2, 3};
        s.start = start;
        s.duration = duration;
        return s;
    }
    // How often the file was read at each start.
    std::map<double, int> readsByStart() const {
        std::map<double, int> reads;
        for (const testing::WindowRead& r : source.reads()) ++reads[r.start];
        return reads;
    }
    double shownStart(const ViewerWindowLoader& loader) const {
        return loader.traces().empty() ? -1 : *loader.traces().front().requestedStartTime;
    }

    std::shared_ptr<const EDFHeader> header = std::make_shared<const EDFHeader>(fakeHeader(4, 256, 60));
    CountingSource source;
    WaveformWindowCache cache{source.source()};
};

TEST_F(ViewerWindowLoaderTest, AStaleLoadNeverOverwritesANewerOne) {
    const auto executor = std::make_shared<QueuedExecutor>();
    ViewerWindowLoader loader(executor, cache);
    int changes = 0;
    loader.onChange = [&] { ++changes; };

    // The first load finishes its read before the second starts, as a cancelled read may; both
    // results then arrive, the older one last.
    loader.loadWindow(snapshot(0));
    QueuedExecutor::runFront(executor->background);
    loader.loadWindow(snapshot(20));
    QueuedExecutor::runFront(executor->background);
    ASSERT_EQ(executor->main.size(), 2u);
    QueuedExecutor::runFront(executor->main);  // the stale one: dropped, still loading
    EXPECT_TRUE(loader.isLoading());
    EXPECT_TRUE(loader.traces().empty());
    const int before = changes;
    QueuedExecutor::runFront(executor->main);
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(shownStart(loader), 20);
    EXPECT_EQ(changes, before + 1);

    // The newer result first, the stale one after it: the newer one stays. (The load of 30
    // waits for the queued read-ahead of 10 and 30 and then finds 30 in the cache.)
    loader.loadWindow(snapshot(30));
    QueuedExecutor::runFront(executor->background);
    QueuedExecutor::runFront(executor->background);
    loader.loadWindow(snapshot(40));
    QueuedExecutor::runFront(executor->background);
    ASSERT_EQ(executor->main.size(), 2u);
    std::swap(executor->main.front(), executor->main.back());
    QueuedExecutor::runFront(executor->main);
    EXPECT_EQ(shownStart(loader), 40);
    QueuedExecutor::runFront(executor->main);
    EXPECT_EQ(shownStart(loader), 40);
    EXPECT_FALSE(loader.isLoading());
}

TEST_F(ViewerWindowLoaderTest, ALoadCancelledBeforeItRanReadsNothing) {
    const auto executor = std::make_shared<QueuedExecutor>();
    ViewerWindowLoader loader(executor, cache);
    loader.loadWindow(snapshot(50));
    loader.loadWindow(snapshot(10));
    QueuedExecutor::runFront(executor->background);  // the cancelled load of 50
    QueuedExecutor::runFront(executor->main);
    EXPECT_TRUE(loader.isLoading());  // cleared only by the newest load
    EXPECT_EQ(source.count(), 0u);
    executor->runAll();
    EXPECT_EQ(shownStart(loader), 10);
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(readsByStart(), (std::map<double, int>{{0, 1}, {10, 1}, {20, 1}}));
}

TEST_F(ViewerWindowLoaderTest, PagingWithAHeldKeyReadsEachWindowOnce) {
    // At once: every read-ahead finishes before the next page step.
    {
        const auto executor = std::make_shared<SynchronousExecutor>();
        ViewerWindowLoader loader(executor, cache);
        for (double start = 0; start < 60; start += 10) loader.loadWindow(snapshot(start));
        for (double start = 40; start >= 0; start -= 10) loader.loadWindow(snapshot(start));
        EXPECT_EQ(shownStart(loader), 0);
    }
    const std::map<double, int> once{{0, 1}, {10, 1}, {20, 1}, {30, 1}, {40, 1}, {50, 1}};
    EXPECT_EQ(readsByStart(), once);

    // Faster than the reads: each step arrives while the read-ahead of the window it wants is
    // reading it. The load waits for that read instead of cancelling it and reading again.
    WaveformWindowCache fresh{source.source()};
    const std::size_t before = source.count();
    const auto executor = std::make_shared<QueuedExecutor>();
    ViewerWindowLoader loader(executor, fresh);
    bool inReadAhead = false;
    source.hook = [&](const testing::WindowRead& read, const CancellationToken&, std::vector<SignalTrace>&) {
        if (inReadAhead) loader.loadWindow(snapshot(read.start));  // the key repeats mid-read
    };
    loader.loadWindow(snapshot(0));
    QueuedExecutor::runFront(executor->background);
    QueuedExecutor::runFront(executor->main);
    for (double start = 10; start < 60; start += 10) {
        ASSERT_EQ(executor->background.size(), 1u);  // the read-ahead of `start`
        inReadAhead = true;
        QueuedExecutor::runFront(executor->background);
        inReadAhead = false;
        ASSERT_EQ(executor->background.size(), 1u);  // the load the key started
        QueuedExecutor::runFront(executor->background);
        QueuedExecutor::runFront(executor->main);
        EXPECT_EQ(shownStart(loader), start);
    }
    EXPECT_TRUE(executor->background.empty());
    EXPECT_EQ(source.count() - before, 6u);
    source.hook = nullptr;
}

TEST_F(ViewerWindowLoaderTest, TheNextLoadCancelsTheReadAheadAndCachedWindowsAreSkipped) {
    const auto executor = std::make_shared<QueuedExecutor>();
    ViewerWindowLoader loader(executor, cache);
    loader.loadWindow(snapshot(20));
    executor->runAll();
    EXPECT_EQ(readsByStart(), (std::map<double, int>{{10, 1}, {20, 1}, {30, 1}}));

    // A jump: the queued read-ahead of 50 is cancelled by the load after it.
    loader.loadWindow(snapshot(40));
    QueuedExecutor::runFront(executor->background);
    QueuedExecutor::runFront(executor->main);  // 40 read; read-ahead of 50 queued (30 is cached)
    ASSERT_EQ(executor->background.size(), 1u);
    loader.loadWindow(snapshot(0));
    executor->runAll();
    EXPECT_EQ(readsByStart(), (std::map<double, int>{{0, 1}, {10, 1}, {20, 1}, {30, 1}, {40, 1}}));

    // Back to a window whose neighbours are all cached: nothing is read, nothing queued.
    const std::size_t reads = source.count();
    loader.loadWindow(snapshot(20));
    QueuedExecutor::runFront(executor->background);
    QueuedExecutor::runFront(executor->main);
    EXPECT_TRUE(executor->background.empty());
    EXPECT_EQ(source.count(), reads);
}

TEST_F(ViewerWindowLoaderTest, AWindowAcrossAGapIsShownPieceByPieceAndItsTraceBreaksThere) {
    // Recorded over [0, 30) and [40, 60) s.
    EDFHeader gapped = fakeHeader(4, 256, 50);
    gapped.discontinuousSegments = std::vector<RecordedSegment>{{0, 30, 0, 30}, {30, 20, 40, 20}};
    header = std::make_shared<const EDFHeader>(gapped);
    const auto executor = std::make_shared<SynchronousExecutor>();
    ViewerWindowLoader loader(executor, cache);
    std::vector<std::string> errors;
    loader.onError = [&](const std::string& message) { errors.push_back(message); };
    loader.loadWindow(snapshot(25, 20));

    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(loader.traces().size(), 4u);
    const SignalTrace& row = loader.traces().front();
    EXPECT_EQ(row.pieces, (std::vector<SignalTracePiece>{{0, 25, 25 * 256}, {5 * 256, 40, 40 * 256}}));
    EXPECT_EQ(row.requestedStartTime, 25);
    EXPECT_EQ(row.requestedEndTime, 45);

    // 100 columns over 20 s: the first piece fills columns 0-24, the second starts at column 75.
    TraceEnvelopeBuilder builder;
    const TraceEnvelope& envelope = builder.build(row, 25, 20, 100);
    ASSERT_EQ(envelope.runCount(), 2u);
    EXPECT_EQ(envelope.columns[envelope.runEnd(0) - 1].column, 24);
    EXPECT_EQ(envelope.columns[envelope.runStarts[1]].column, 75);
    EXPECT_EQ(envelope.columns.back().column, 99);
}

TEST_F(ViewerWindowLoaderTest, ReadAheadStartsStayInsideTheRecording) {
    struct Case {
        const char* name;
        std::int64_t records;
        double start, duration;
        std::vector<double> starts;
    };
    for (const Case& c :
         {Case{"at the start", 60, 0, 10, {10}}, Case{"at the end", 60, 50, 10, {40}},
          Case{"start equals length", 60, 10, 10, {0, 20}}, Case{"next begins at the end", 60, 40, 20, {20}},
          Case{"no data records", 0, 0, 10, {}}}) {
        header = std::make_shared<const EDFHeader>(fakeHeader(1, 256, c.records));
        EXPECT_EQ(snapshot(c.start, c.duration).readAheadStarts(), c.starts) << c.name;
    }
}

TEST_F(ViewerWindowLoaderTest, FailuresSetTheLimitOrTheErrorAndEmptyTheRows) {
    const auto executor = std::make_shared<SynchronousExecutor>();
    ViewerWindowLoader loader(executor, cache);
    std::vector<std::string> errors;
    loader.onError = [&](const std::string& e) { errors.push_back(e); };

    loader.loadWindow(snapshot(0));
    ASSERT_FALSE(loader.traces().empty());

    // 64 channels at 2048 Hz for 60 s need more than the viewer's working memory.
    const auto big = std::make_shared<const EDFHeader>(fakeHeader(64, 2048, 600));
    ViewerWindowSnapshot tooLarge = snapshot(0, 60);
    tooLarge.header = big;
    tooLarge.channelIndexes.clear();
    for (std::int64_t i = 0; i < 64; ++i) tooLarge.channelIndexes.push_back(i);
    loader.loadWindow(tooLarge);
    ASSERT_TRUE(loader.windowLimit());
    EXPECT_EQ(loader.windowLimit()->channelCount, 64);
    EXPECT_TRUE(loader.traces().empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(loader.isLoading());

    // Inputs that could not be gathered leave the limit; a failing read clears it.
    loader.loadFailedBeforeStart("The file could not be opened.");
    EXPECT_TRUE(loader.windowLimit());
    EXPECT_EQ(errors, std::vector<std::string>{"The file could not be opened."});
    loader.loadWindow(snapshot(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(loader.windowLimit());
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(loader.traces().empty());

    loader.loadWindow(tooLarge);
    loader.loadWindow(snapshot(10));
    EXPECT_FALSE(loader.windowLimit());
    EXPECT_EQ(shownStart(loader), 10);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(ViewerWindowLoaderTest, ResultsArrivingAfterTheViewerClosedAreDropped) {
    const auto executor = std::make_shared<QueuedExecutor>();
    {
        ViewerWindowLoader loader(executor, cache);
        loader.loadWindow(snapshot(0));
        QueuedExecutor::runFront(executor->background);
        loader.onChange = [] { FAIL() << "a closed viewer was changed"; };
    }
    executor->runAll();
}

// EDF+D, 0-20 s and 30-70 s: a window across the gap is read piece by piece and joined, one
// wholly inside it keeps its rows without samples; nothing is an error.
TEST_F(ViewerWindowLoaderTest, WindowsAcrossAGapAreReadPieceByPiece) {
    EDFHeader gapped = fakeHeader(2, 100, 60);
    gapped.discontinuousSegments = std::vector<RecordedSegment>{{0, 20, 0, 20}, {20, 40, 30, 40}};
    header = std::make_shared<const EDFHeader>(gapped);
    const auto executor = std::make_shared<SynchronousExecutor>();
    ViewerWindowLoader loader(executor, cache);
    std::vector<std::string> errors;
    loader.onError = [&](const std::string& e) { errors.push_back(e); };
    struct Case {
        double start, duration;
        std::size_t samples;  // per row
        std::size_t pieces;
    };
    for (const Case& c : {Case{15, 20, 1000, 2}, Case{15, 10, 500, 1}, Case{22, 6, 0, 0}}) {
        ViewerWindowSnapshot s = snapshot(c.start, c.duration);
        s.channelIndexes = {0, 1};
        loader.loadWindow(s);
        ASSERT_EQ(loader.traces().size(), 2u) << c.start;
        for (const SignalTrace& t : loader.traces()) {
            EXPECT_EQ(t.samples.size(), c.samples) << c.start;
            EXPECT_EQ(t.pieces ? t.pieces->size() : (t.samples.empty() ? 0 : 1), c.pieces) << c.start;
            EXPECT_EQ(t.requestedStartTime, c.start);
        }
        EXPECT_EQ(loader.traces().front().label, "E0");
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A made window with a second one (a run and the same run with nothing taken out): both come
// from one background task and are applied together; a failing second window drops the first
// and empties both; a load without a second window leaves none from before.
TEST_F(ViewerWindowLoaderTest, ASecondMadeWindowComesWithTheFirstOrEmptiesBoth) {
    const auto executor = std::make_shared<SynchronousExecutor>();
    ViewerWindowLoader loader(executor, cache);
    std::vector<std::string> errors;
    loader.onError = [&](const std::string& e) { errors.push_back(e); };
    int calls = 0;
    const auto made = [&calls](double value) {
        return [&calls, value](const CancellationToken&) {
            ++calls;
            SignalTrace t;
            t.channelIndex = 0;
            t.samples = {value, value};
            return std::vector<SignalTrace>{t};
        };
    };
    const auto failing = [&calls](const CancellationToken&) -> std::vector<SignalTrace> {
        ++calls;
        throw std::runtime_error("The run could not be replayed.");
    };

    ViewerWindowSnapshot both = snapshot(0);
    both.madeWindow = made(1);
    both.madeOriginalWindow = made(2);
    loader.loadWindow(both);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(loader.traces().size(), 1u);
    EXPECT_EQ(loader.traces()[0].samples[0], 1);
    ASSERT_TRUE(loader.originalWindow());
    EXPECT_EQ((*loader.originalWindow())[0].samples[0], 2);

    ViewerWindowSnapshot secondFails = both;
    secondFails.madeOriginalWindow = failing;
    loader.loadWindow(secondFails);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(loader.traces().empty());
    EXPECT_FALSE(loader.originalWindow());
    EXPECT_EQ(errors, std::vector<std::string>{"The run could not be replayed."});
    EXPECT_FALSE(loader.isLoading());

    // A first window that fails makes no second one.
    loader.loadWindow(both);
    ViewerWindowSnapshot firstFails = both;
    firstFails.madeWindow = failing;
    calls = 0;
    loader.loadWindow(firstFails);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(loader.traces().empty());
    EXPECT_FALSE(loader.originalWindow());

    loader.loadWindow(both);
    ViewerWindowSnapshot single = both;
    single.madeOriginalWindow = nullptr;
    calls = 0;
    loader.loadWindow(single);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loader.traces().size(), 1u);
    EXPECT_FALSE(loader.originalWindow());
}

// Cancelled between its two windows, a load makes no second one and applies nothing.
TEST_F(ViewerWindowLoaderTest, ALoadCancelledAfterItsFirstWindowMakesNoSecond) {
    const auto executor = std::make_shared<QueuedExecutor>();
    ViewerWindowLoader loader(executor, cache);
    bool second = false;
    ViewerWindowSnapshot both = snapshot(0);
    both.madeWindow = [&](const CancellationToken&) {
        loader.loadWindow(snapshot(10));  // a newer load cancels this one while it runs
        return std::vector<SignalTrace>(1);
    };
    both.madeOriginalWindow = [&](const CancellationToken&) {
        second = true;
        return std::vector<SignalTrace>(1);
    };
    loader.loadWindow(both);
    QueuedExecutor::runFront(executor->background);
    EXPECT_FALSE(second);
    executor->runAll();
    EXPECT_EQ(shownStart(loader), 10);
    EXPECT_FALSE(loader.originalWindow());
}

}  // namespace
}  // namespace nevo
