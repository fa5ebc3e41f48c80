/*
 * Checks how a viewer window of cleaned signal is produced: raw data is read with some extra
 * context on both sides, replayed through the run's cleaning, then cut back to the requested span.
 * Reading and replaying are passed in as functions, so the fixture can serve made-up samples and
 * record what was asked for. Further tests cover gaps in the recording, keeping the components in,
 * and the errors that stop the load.
 */
#include "preprocessing/CleanedViewerWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/trace/ScientificSignalError.h"
#include "preprocessing/ICARemoval.h"

using namespace nevo;

namespace {

constexpr double kRate = 100;

// The step functions capture this object's address, so a fixture must stay where it was built; a
// copy's steps would still write to the original.
struct Fixture {
    std::vector<std::pair<double, double>> reads;  // (start, duration) of every raw read
    std::vector<std::vector<std::int64_t>> removedSeen;
    CleanedWindowSteps steps;

    Fixture() {
        // Two seconds of context on each side; the read spans expected in the tests follow from
        // this number.
        steps.contextSeconds = [](const PreprocessingRun&) { return 2.0; };
        steps.loadRawWindow = [this](const std::vector<std::int64_t>& channels, double start, double duration,
                                     const CancellationToken&) {
            reads.emplace_back(start, duration);
            std::vector<SignalTrace> out;
            for (const auto c : channels) {
                SignalTrace t;
                t.channelIndex = static_cast<int>(c);
                t.label = "E" + std::to_string(c);
                t.sampleRate = kRate;
                t.startTime = start;
                t.unit = "uV";
                const auto n = static_cast<std::size_t>(std::lround(duration * kRate));
                // A sample's value tells where it came from: 1000 times the channel plus its time
                // in seconds. Channel 2 at 5 s reads 2005, so a wrong channel or a shifted cut is
                // visible in the number.
                for (std::size_t i = 0; i < n; ++i)
                    t.samples.push_back(1000.0 * static_cast<double>(c) + start +
                                        static_cast<double>(i) / kRate);
                out.push_back(std::move(t));
            }
            return out;
        };
        steps.replay = [this](const PreprocessingRun& run, const std::vector<SignalTrace>& traces,
                              const Recording&) {
            if (!run.icaRemoval) return traces;
            // Notes which components the run removes at the moment of replay, after the loader has
            // made any change to it.
            removedSeen.push_back(run.icaRemoval->removed);
            return icaCleanedTraces(*run.icaRemoval, traces).value_or(traces);
        };
    }
};

// 20 records of one second make a recording of 20 s, unless segments are given.
EDFHeader header(std::optional<std::vector<RecordedSegment>> segments = std::nullopt) {
    EDFHeader h;
    h.numberOfDataRecords = 20;
    h.durationOfDataRecord = 1;
    h.discontinuousSegments = std::move(segments);
    return h;
}

CleanedWindowRequest request(double start, double duration, EDFHeader h = header()) {
    CleanedWindowRequest r;
    r.header = std::move(h);
    r.start = start;
    r.duration = duration;
    PreprocessingInputContract contract;
    // Three channels go in and two come out. Channel 1 is needed for the cleaning but must not
    // appear in the result.
    contract.inputChannelIndexes = {0, 1, 2};
    contract.outputChannelIndexes = {0, 2};
    r.run.inputContract = contract;
    return r;
}

TEST(CleanedViewerWindow, SliceCutsToTheSpanAndMovesTheStart) {
    SignalTrace t;
    t.sampleRate = 10;
    t.startTime = 1;
    t.firstSampleIndex = 10;
    t.samples = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    t.pieces = std::vector<SignalTracePiece>{{0, 1, 10}};
    // The samples lie at 1.0, 1.1 and so on up to 1.9. The span from 1.25 to 1.5 takes those at
    // 1.3 and 1.4; the end is not included. The start moves to 1.3 and the first index from 10 to
    // 13, while the requested times stay as asked.
    const auto s = slicedTrace(t, 1.25, 1.5);
    EXPECT_EQ(s.samples, (std::vector<double>{3, 4}));
    EXPECT_DOUBLE_EQ(s.startTime, 1.3);
    EXPECT_EQ(s.firstSampleIndex, 13);
    EXPECT_EQ(s.requestedStartTime, 1.25);
    EXPECT_EQ(s.requestedEndTime, 1.5);
    // The old pieces describe the uncut trace and would no longer match the samples.
    EXPECT_FALSE(s.pieces);
    EXPECT_TRUE(slicedTrace(t, 5, 6).samples.empty());
    EXPECT_EQ(slicedTrace(t, 0, 9).samples.size(), 10u);
    // Without a rate, times cannot be turned into sample positions, so the trace comes back
    // unchanged.
    SignalTrace flat = t;
    flat.sampleRate = 0;
    EXPECT_EQ(slicedTrace(flat, 1.25, 1.5), flat);
}

TEST(CleanedViewerWindow, ReadsWithContextInsideTheSegmentAndReturnsTheWindow) {
    Fixture f;
    const auto traces = loadCleanedWindow(request(5, 3), f.steps);
    // The window from 5 to 8 s grows to 3 to 10 s, which is a read of 7 s from 3.
    EXPECT_EQ(f.reads, (std::vector<std::pair<double, double>>{{3, 7}}));
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].channelIndex, 0);
    EXPECT_EQ(traces[1].channelIndex, 2);
    // The context is gone again: 3 s at 100 samples per second.
    EXPECT_EQ(traces[1].samples.size(), 300u);
    EXPECT_DOUBLE_EQ(traces[1].startTime, 5);
    EXPECT_DOUBLE_EQ(traces[1].samples.front(), 2000 + 5);
    EXPECT_EQ(traces[1].requestedStartTime, 5);
    EXPECT_EQ(traces[1].requestedEndTime, 8);

    f.reads.clear();
    (void)loadCleanedWindow(request(0, 3), f.steps);
    // Context cannot reach before 0, so the read covers 0 to 5 s.
    EXPECT_EQ(f.reads, (std::vector<std::pair<double, double>>{{0, 5}}));
    f.reads.clear();
    (void)loadCleanedWindow(request(19, 5), f.steps);  // clipped at the recording's end
    // The window ends at 20 s instead of 24, and with 2 s of context before it the read covers 17
    // to 20.
    EXPECT_EQ(f.reads, (std::vector<std::pair<double, double>>{{17, 3}}));
    EXPECT_TRUE(loadCleanedWindow(request(30, 5), f.steps).empty());

    auto noOutputs = request(5, 3);
    noOutputs.run.inputContract->outputChannelIndexes.clear();
    EXPECT_TRUE(loadCleanedWindow(noOutputs, f.steps).empty());
}

TEST(CleanedViewerWindow, PiecesAcrossAGapAreReplayedApartAndJoined) {
    Fixture f;
    // The first segment covers 0 to 10 s and the second 15 to 25 s, with a gap of 5 s between
    // them.
    const auto h = header(std::vector<RecordedSegment>{{0, 10, 0, 10}, {10, 10, 15, 10}});
    const auto traces = loadCleanedWindow(request(8, 9, h), f.steps);
    // The request from 8 to 17 s falls into 8 to 10 and 15 to 17. Context stops at the gap, so the
    // reads are 6 to 10 and 15 to 19; filtering across the gap would join samples that were not
    // recorded one after the other.
    EXPECT_EQ(f.reads, (std::vector<std::pair<double, double>>{{6, 4}, {15, 4}}));
    ASSERT_EQ(traces.size(), 2u);
    // 200 samples from each side of the gap, with none filled in for the gap itself.
    EXPECT_EQ(traces[0].samples.size(), 400u);
    ASSERT_TRUE(traces[0].pieces.has_value());
    EXPECT_EQ(traces[0].pieces->size(), 2u);
    EXPECT_EQ(traces[0].requestedStartTime, 8);
    EXPECT_EQ(traces[0].requestedEndTime, 17);
}

TEST(CleanedViewerWindow, KeepingComponentsReplaysWithNothingRemoved) {
    Fixture f;
    auto r = request(5, 3);
    ICADecomposition d;
    d.channelIndexes = {0, 1, 2};
    d.channelLabels = {"E0", "E1", "E2"};
    // One component, the difference between E0 and E1, which the mixing spreads back over these
    // two channels and not over E2.
    d.unmixing = {{1, -1, 0}};
    d.mixing = {{0.5}, {-0.5}, {0}};
    d.varianceShare = {1};
    d.scores.resize(1);
    r.run.icaRemoval = PreprocessingICARemoval{1, d, {0}};
    const auto cleaned = loadCleanedWindow(r, f.steps);
    // Asks for the same run with its components left in: the replay still takes place, but with an
    // empty removal list.
    r.keepingComponents = true;
    const auto kept = loadCleanedWindow(r, f.steps);
    EXPECT_EQ(f.removedSeen, (std::vector<std::vector<std::int64_t>>{{0}, {}}));
    // Kept: the channels on their average reference, the component still in.
    EXPECT_DOUBLE_EQ(kept[0].samples[0], (0 + 5) - (0 + 1000 + 2000 + 15) / 3.0);
    EXPECT_NE(cleaned[0].samples[0], kept[0].samples[0]);
}

TEST(CleanedViewerWindow, LegacyRunsAndFailedChecksStop) {
    Fixture f;
    auto legacy = request(5, 3);
    // A run without an input contract does not say which channels it was made from, so it cannot
    // be replayed.
    legacy.run.inputContract.reset();
    try {
        (void)loadCleanedWindow(legacy, f.steps);
        // Reached only if the load returns normally, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.code(), ScientificSignalError::Code::legacyRecipe);
    }
    // The refusal has to come before any raw data is read.
    EXPECT_TRUE(f.reads.empty());

    // An error thrown by the check on the run must reach the caller as it is.
    f.steps.validatedForReplay = [](const PreprocessingRun&, const Recording&) -> PreprocessingRun {
        throw ScientificSignalError::missingInput("the recording changed");
    };
    EXPECT_THROW((void)loadCleanedWindow(request(5, 3), f.steps), ScientificSignalError);

    // A new fixture, because the first one's check now throws and would hide the cancellation.
    Fixture g;
    CancellationSource source;
    // Cancelled before the load starts, which must end in CancelledError and not in an empty
    // result.
    source.cancel();
    EXPECT_THROW((void)loadCleanedWindow(request(5, 3), g.steps, source.token()), CancelledError);
}

}  // namespace
