/*
 * Tests the arithmetic that prepares streaming, using hand-built headers and traces and reading no
 * recording. The budget gives a largest chunk length, the streamable window gives the samples to
 * cover, and the planner cuts that length into chunks so that each analysis window, called a unit,
 * lies whole inside one of them. The last test covers the comparison that keeps the channels the
 * same from chunk to chunk. Planner and window function answer impossible requests with an empty
 * optional, whereas the channel check throws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/AnalysisStreaming.h"
#include "model/trace/ScientificSignalError.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace as = AnalysisStreaming;
using testing::channel;

// A refused plan is recorded as a failure and becomes an empty list, so the caller's comparison
// fails as well instead of reading an empty optional.
std::vector<as::Chunk> plan(std::int64_t n, std::vector<std::int64_t> starts, std::int64_t length,
                            std::int64_t c) {
    auto p = as::planChunks(n, starts, length, c);
    EXPECT_TRUE(p.has_value());
    return p.value_or(std::vector<as::Chunk>{});
}

// A chunk is a half-open sample range followed by a half-open range of indexes into the starts.
// {0, 2} therefore means units 0 and 1, and equal bounds mean no unit.
TEST(AnalysisStreaming, ChunkPlansServeEveryWindowFromOneChunk) {
    using C = as::Chunk;
    EXPECT_EQ(plan(1000, {}, 0, 300),
              (std::vector<C>{
                  {{0, 300}, {0, 0}}, {{300, 600}, {0, 0}}, {{600, 900}, {0, 0}}, {{900, 1000}, {0, 0}}}));
    // The limit of 600 would cut unit 2, which spans 500 to 750, so the first chunk stops at 500,
    // where unit 1 ends.
    EXPECT_EQ(plan(1000, {0, 250, 500, 750}, 250, 600),
              (std::vector<C>{{{0, 500}, {0, 2}}, {{500, 1000}, {2, 4}}}));
    // Chunks overlap when units do. Units 0 and 1 end at 450, but unit 2 starts at 400, so the
    // second chunk goes back to 400 and reads 50 samples again.
    EXPECT_EQ(plan(1000, {0, 200, 400, 600, 750}, 250, 500),
              (std::vector<C>{{{0, 450}, {0, 2}}, {{400, 850}, {2, 4}}, {{750, 1000}, {4, 5}}}));
    // Samples before the first unit still get chunks of their own. The last chunk runs on to 2000
    // although its unit ends at 1700, because the data must be covered to the end.
    EXPECT_EQ(
        plan(2000, {1500}, 200, 500),
        (std::vector<C>{
            {{0, 500}, {0, 0}}, {{500, 1000}, {0, 0}}, {{1000, 1500}, {0, 0}}, {{1500, 2000}, {0, 1}}}));
    // Duplicate starts count as separate units, and both fit in the first chunk. It ends at 6 with
    // them, and the remainder becomes a chunk without units.
    EXPECT_EQ(plan(10, {2, 2}, 4, 8), (std::vector<C>{{{0, 6}, {0, 2}}, {{6, 10}, {2, 2}}}));
}

// The longest unit, 256, equals the smallest chunk limit, so every shape here can be planned. The
// mix includes data shorter than a unit (97 samples, no starts) and hops of 300 that leave samples
// between units.
TEST(AnalysisStreaming, PlanPropertiesHoldOverManyShapes) {
    for (std::int64_t n : {97, 1000, 4097})
        for (std::int64_t length : {16, 50, 256})
            for (std::int64_t hop : {7, 50, 300})
                for (std::int64_t c : {256, 300, 1000}) {
                    std::vector<std::int64_t> starts;
                    for (std::int64_t s = 0; s + length <= n; s += hop) starts.push_back(s);
                    const auto p = as::planChunks(n, starts, length, c);
                    ASSERT_TRUE(p) << n << " " << length << " " << hop << " " << c;
                    std::int64_t covered = 0;
                    std::int64_t nextUnit = 0;
                    for (const auto& chunk : *p) {
                        EXPECT_LE(chunk.range.size(), c);
                        // A chunk may begin before the covered end, which is an overlap, but not
                        // after it, which would skip samples. The next check demands that each
                        // chunk adds new samples.
                        EXPECT_LE(chunk.range.lower, covered);
                        EXPECT_GT(chunk.range.upper, covered);
                        covered = chunk.range.upper;
                        // Units are handed out in order, with none repeated or left out between
                        // chunks.
                        EXPECT_EQ(chunk.units.lower, nextUnit);
                        for (std::int64_t u = chunk.units.lower; u < chunk.units.upper; ++u) {
                            EXPECT_GE(starts[static_cast<std::size_t>(u)], chunk.range.lower);
                            EXPECT_LE(starts[static_cast<std::size_t>(u)] + length, chunk.range.upper);
                        }
                        nextUnit = chunk.units.upper;
                    }
                    EXPECT_EQ(covered, n);
                    EXPECT_EQ(nextUnit, static_cast<std::int64_t>(starts.size()));
                }
}

// In order: starts that go down, a negative start, a unit ending at 1050 of 1000, a unit longer
// than the chunk limit, a unit of length 0, no samples, and a chunk limit of 0.
TEST(AnalysisStreaming, PlansThatCannotBeServedAreNone) {
    EXPECT_FALSE(as::planChunks(1000, {500, 400}, 100, 300));
    EXPECT_FALSE(as::planChunks(1000, {-1}, 100, 300));
    EXPECT_FALSE(as::planChunks(1000, {950}, 100, 300));
    EXPECT_FALSE(as::planChunks(1000, {0}, 400, 300));
    EXPECT_FALSE(as::planChunks(1000, {0}, 0, 300));
    EXPECT_FALSE(as::planChunks(0, {}, 0, 300));
    EXPECT_FALSE(as::planChunks(1000, {}, 0, 0));
}

TEST(AnalysisStreaming, ChunkBudget) {
    MontagePreset bipolar;
    bipolar.mode = MontageMode::bipolar;
    bipolar.bipolarPairs.resize(24);
    // One sample total is divided by the channel count: 3774873 / 20 is 188743, rounded down. With
    // the montage the 24 pairs outnumber the 20 channels, so the divisor is 24 and the result
    // 157286. No channels count as one.
    EXPECT_EQ(as::maximumChunkSamples(20, std::nullopt, as::kModuleBudgetBytes), 188'743);
    EXPECT_EQ(as::maximumChunkSamples(20, bipolar, as::kModuleBudgetBytes), 157'286);
    EXPECT_EQ(as::maximumChunkSamples(0, std::nullopt, as::kModuleBudgetBytes), 3'774'873);
    EXPECT_EQ(as::maximumChunkSamples(1, std::nullopt, 47), 0);
    // A budget too small for one sample gives a limit of 0, which the planner refuses, so callers
    // get no plan instead of an endless one.
    EXPECT_FALSE(as::planChunks(100, {}, 0, as::maximumChunkSamples(1, std::nullopt, 47)));
}

// Records last one second, so the record count is also the length in seconds.
EDFHeader header(std::vector<EDFChannel> channels, std::int64_t records) {
    EDFHeader h;
    h.numberOfDataRecords = records;
    h.durationOfDataRecord = 1;
    h.channels = std::move(channels);
    return h;
}

TEST(AnalysisStreaming, StreamableWindowIsTheAnalysableClippedPart) {
    EDFChannel status = channel(1, "Status");
    status.isTriggerStatusChannel = true;
    EDFChannel pressure = channel(2, "P");
    pressure.physicalDimension = "mmHg";
    EDFChannel fast = channel(3, "Fast");
    fast.sampleRate = 512;
    fast.samplesPerDataRecord = 512;
    const EDFHeader h = header({channel(0, "Fp1"), status, pressure, fast}, 10);

    // The trigger channel and the one in mmHg are passed over, and Fp1 alone sets the rate. Only 0
    // to 5 s of the request exists: 5 * 256 = 1280 samples.
    EXPECT_EQ(as::streamableWindow(h, {0, 1, 2}, -5, 10), (as::SampleWindow{256, 0, 1280}));
    EXPECT_EQ(as::streamableWindow(h, {0}, 8, 10), (as::SampleWindow{256, 2048, 512}));
    // Refusals in order: two different rates, no analysable channel, a start at the very end of
    // the recording, a zero duration, and a start that is not a number.
    EXPECT_FALSE(as::streamableWindow(h, {0, 3}, 0, 1));
    EXPECT_FALSE(as::streamableWindow(h, {1, 2}, 0, 1));
    EXPECT_FALSE(as::streamableWindow(h, {0}, 10, 1));
    EXPECT_FALSE(as::streamableWindow(h, {0}, 0, 0));
    EXPECT_FALSE(as::streamableWindow(h, {0}, std::nan(""), 1));

    // EDF+D: the numbering follows the time axis, so the total comes from the last segment.
    EDFHeader gapped = header({channel(0, "Fp1")}, 4);
    gapped.discontinuousSegments = std::vector<RecordedSegment>{{0, 2, 0, 2}, {2, 2, 10, 2}};
    // The last segment ends at 12 s, so 3 s remain from 9 s. The start falls in the gap between 2
    // and 10 s and is still accepted here.
    EXPECT_EQ(as::streamableWindow(gapped, {0}, 9, 100), (as::SampleWindow{256, 9 * 256, 3 * 256}));
}

TEST(AnalysisStreaming, ChunkChannelsMustKeepTheirIdentityAndOrder) {
    SignalTrace a;
    a.channelIndex = 0;
    SignalTrace b;
    b.channelIndex = 1;
    SignalTrace derived = b;
    derived.derivedChannelID = "X";
    SignalTrace aOtherSamples = a;
    aOtherSamples.samples = {1, 2, 3};
    // Sample values differ from chunk to chunk by nature, so they take no part in the comparison.
    EXPECT_NO_THROW(as::checkChunkChannels({aOtherSamples, b}, {a, b}));
    // A missing trace, an extra one, swapped order, and a trace with the same channel index but a
    // derived ID.
    for (const auto& changed : std::vector<std::vector<SignalTrace>>{{a}, {a, b, b}, {b, a}, {a, derived}}) {
        try {
            as::checkChunkChannels(changed, {a, b});
            ADD_FAILURE();
        } catch (const ScientificSignalError& e) {
            EXPECT_EQ(e.code(), ScientificSignalError::Code::invalidGrid);
            EXPECT_EQ(e.detail(), "the analyzed channels changed between chunks");
        }
    }
    SignalTrace full = derived;
    full.samples = {1, 2};
    full.label = "L";
    full.firstSampleIndex = 5;
    SignalTrace expected = full;
    expected.samples.clear();
    // Dropping the samples must leave the label, first index and derived ID in place, since those
    // describe the trace without its data.
    EXPECT_EQ(tracesWithoutSamples({full}), std::vector<SignalTrace>{expected});
}

}  // namespace
}  // namespace nevo
