/*
 * Checks a Welch spectrum that is built up chunk by chunk, so the whole signal need not be in
 * memory. The plan fixes segment length, hop and segments per chunk from a memory budget, and its
 * chunk ranges tell which samples to load. Each accumulate call adds the segments of its traces to
 * running sums kept by channel id. The caller owns the channel map and the order list and passes
 * the same two again for later chunks, since they carry the state between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "spectral/SpectrumCore.h"
#include "analysis/StreamingWelch.h"
#include "model/trace/ScientificSignalError.h"

using namespace nevo;

namespace {

using Channels = std::map<std::string, StreamingWelchChannel>;

std::vector<double> noise(std::size_t n, unsigned seed) {
    // The fixed seed makes the noise repeatable. Its mean of 4 is not zero, so removing the mean
    // of each segment matters to the result.
    std::mt19937 rng(seed);
    std::normal_distribution<double> d(4, 10);
    std::vector<double> x(n);
    for (double& v : x) v = d(rng);
    return x;
}

SignalTrace trace(int index, std::string label, double fs, std::vector<double> samples) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = fs;
    t.unit = "uV";
    t.samples = std::move(samples);
    return t;
}

// The chunk's slice of a whole-window signal.
std::vector<double> slice(const std::vector<double>& x, const StreamingWelchPlan& plan, std::int64_t chunk) {
    // The range is half-open, so its two ends serve directly as iterators and an empty range gives
    // an empty vector.
    const auto [a, b] = plan.chunkRange(chunk);
    return {x.begin() + a, x.begin() + b};
}

TEST(StreamingWelchPlan, WorkedExampleOf19ChannelsAt256Hz) {
    // 30 minutes are 460800 samples, which hold (460800 - 512) / 256 + 1 = 1799 segments. Two
    // chunks of 775 take 1550 of them and the third holds the remaining 249.
    const std::int64_t t = 30 * 60 * 256;
    const auto plan =
        makeStreamingWelchPlan(256, t, 19, kStreamingWelchMemoryBudgetBytes,
                               PowerSpectrumOverlapOption::fifty, PowerSpectrumSegmentStrategy::balanced);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->segmentLength, 512);
    EXPECT_EQ(plan->overlapSamples, 256);
    EXPECT_EQ(plan->hopSamples, 256);
    EXPECT_EQ(plan->fftLength, 512);
    EXPECT_EQ(plan->segmentsPerChunk, 775);
    EXPECT_EQ(plan->totalSegments(), 1799);
    EXPECT_EQ(plan->chunkCount(), 3);
    EXPECT_EQ(plan->chunkRange(0), (std::pair<std::int64_t, std::int64_t>(0, 256 * 774 + 512)));
    EXPECT_EQ(plan->chunkRange(1).first, 775 * 256);
    // Neighbouring chunks share these 256 samples because the last segment of one chunk and the
    // first of the next overlap. Loading chunks end to end without them would leave the later
    // chunk short of its range.
    EXPECT_EQ(plan->chunkRange(0).second, plan->chunkRange(1).first + 256);  // overlap L - hop
    EXPECT_EQ(plan->chunkRange(2).second, t);                                // no tail
    // A chunk past the last one has an empty range, not an error. Its start is simply counted on
    // and lies beyond the end of the window.
    EXPECT_EQ(plan->chunkRange(3), (std::pair<std::int64_t, std::int64_t>(3 * 775 * 256, 3 * 775 * 256)));
}

TEST(StreamingWelchPlan, RefusesWindowsThatCannotBeStreamed) {
    const auto make = [](double fs, std::int64_t t, std::int64_t channels, std::int64_t budget) {
        return makeStreamingWelchPlan(fs, t, channels, budget, PowerSpectrumOverlapOption::fifty,
                                      PowerSpectrumSegmentStrategy::balanced);
    };
    EXPECT_FALSE(make(256, 12, 1, kStreamingWelchMemoryBudgetBytes));   // L = 8 < 16
    EXPECT_FALSE(make(0, 10000, 1, kStreamingWelchMemoryBudgetBytes));  // no rate
    EXPECT_FALSE(make(256, 0, 1, kStreamingWelchMemoryBudgetBytes));    // no samples
    // The budget is shared among the channels: the same amount leaves 900 samples for one channel
    // but 450 for each of two, which cannot hold a single segment of 512.
    EXPECT_FALSE(make(256, 10000, 2, 48 * 1000));                       // P = 450 < 512
    const auto tight = make(256, 10000, 1, 48 * 1000);                  // P = 900
    ASSERT_TRUE(tight);
    // A third segment would need 256 x 2 + 512 = 1024 samples, more than the 900 there is room
    // for.
    EXPECT_EQ(tight->segmentsPerChunk, 2);             // hop 256 x 1 + 512 <= 900
    EXPECT_EQ(make(256, 10000, 0, 48 * 1000), tight);  // at least one channel
}

TEST(StreamingWelch, ChunksGiveTheWholeWindowEstimate) {
    const double fs = 128;
    const std::vector<double> a = noise(7000, 1);
    const std::vector<double> b = noise(7000, 2);
    // A small budget forces several chunks.
    const auto plan = makeStreamingWelchPlan(fs, 7000, 2, 48 * 1200, PowerSpectrumOverlapOption::seventyFive,
                                             PowerSpectrumSegmentStrategy::balanced);
    ASSERT_TRUE(plan);
    ASSERT_GT(plan->chunkCount(), 3);
    Channels channels;
    std::vector<std::string> order;
    for (std::int64_t c = 0; c < plan->chunkCount(); ++c) {
        // Later chunks bring the traces in the other order.
        std::vector<SignalTrace> traces = {trace(0, "Fz", fs, slice(a, *plan, c)),
                                           trace(1, "Cz", fs, slice(b, *plan, c))};
        // Sums are matched by channel id, not by position in the list. The order list keeps the
        // sequence in which the ids first came, so swapping later traces changes neither.
        if (c % 2 == 1) std::swap(traces[0], traces[1]);
        accumulateWelchChunk(*plan, c, traces, channels, order);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"channel-0", "channel-1"}));
    const auto whole =
        welchSpectrum(a, PowerSpectrumOverlapOption::seventyFive, PowerSpectrumSegmentStrategy::balanced, fs);
    ASSERT_TRUE(whole);
    const StreamingWelchChannel& fz = channels.at("channel-0");
    EXPECT_EQ(fz.segments, plan->totalSegments());
    EXPECT_EQ(fz.frequencies, whole->frequencies);
    // The stored trace keeps its label and other details but drops its samples; otherwise memory
    // would grow with what has been read.
    EXPECT_TRUE(fz.trace.samples.empty());
    EXPECT_EQ(fz.trace.label, "Fz");
    // welchSpectrum gets the samples as they are; each segment loses its own mean either way.
    for (std::size_t k = 0; k < whole->psd.size(); ++k)
        EXPECT_NEAR(fz.sums[k] / static_cast<double>(fz.segments), whole->psd[k], 1e-9 * whole->psd[k]);

    // One chunk holding the whole window gives the same sums.
    StreamingWelchPlan one = *plan;
    // With all segments in chunk 0, its range covers the samples of the whole estimate, and one
    // call replaces the loop above.
    one.segmentsPerChunk = plan->totalSegments();
    Channels single;
    std::vector<std::string> singleOrder;
    accumulateWelchChunk(one, 0, {trace(0, "Fz", fs, slice(a, one, 0))}, single, singleOrder);
    // This comparison is exact, unlike the one with the whole-window function. Where the chunks
    // are cut may not change the sums, so a change in the order in which segments are added can
    // fail here through rounding alone.
    EXPECT_EQ(single.at("channel-0").sums, fz.sums);
    EXPECT_EQ(single.at("channel-0").segments, fz.segments);
}

TEST(StreamingWelch, ManyChannelsOfAChunkGiveWhatEachGivesAlone) {
    // Chunks of 24 segments or more are summed on the helper threads: eight channels by blocks of
    // segments, twenty by whole channels. Each channel ends as it ends when its traces are fed
    // alone, the one with a NaN in its second chunk included, and the caller's work beside a
    // chunk runs at most once.
    const double fs = 64;
    const std::int64_t t = 64 * 200;
    for (const std::size_t count : {std::size_t{8}, std::size_t{20}}) {
        const auto plan = makeStreamingWelchPlan(
            fs, t, static_cast<std::int64_t>(count), 48 * static_cast<std::int64_t>(count) * 1800,
            PowerSpectrumOverlapOption::fifty, PowerSpectrumSegmentStrategy::balanced);
        ASSERT_TRUE(plan);
        // Below 24 segments the helper threads would not be used, and the comparison would pass
        // without having tried them.
        ASSERT_GE(plan->segmentsPerChunk, 24);
        ASSERT_GE(plan->chunkCount(), 3);
        std::vector<std::vector<double>> x;
        for (unsigned c = 0; c < count; ++c) x.push_back(noise(static_cast<std::size_t>(t), 20 + c));
        // Builds the same samples each time it is called, so the joint run and the single run see
        // identical input, the NaN in channel 5 included. The noise has a different seed per
        // channel, so sums stored under the wrong id would not match.
        const auto chunkOf = [&](std::size_t c, std::int64_t k) {
            std::vector<double> samples = slice(x[c], *plan, k);
            if (c == 5 && k == 1) samples[17] = std::numeric_limits<double>::quiet_NaN();
            return trace(static_cast<int>(c), "E" + std::to_string(c), fs, std::move(samples));
        };
        Channels together;
        std::vector<std::string> order;
        for (std::int64_t k = 0; k < plan->chunkCount(); ++k) {
            std::vector<SignalTrace> traces;
            for (std::size_t c = 0; c < count; ++c) traces.push_back(chunkOf(c, k));
            int beside = 0;
            accumulateWelchChunk(*plan, k, traces, together, order, {}, false, [&] { ++beside; });
            // The work may also not be run at all, so a caller that depends on it has to notice
            // this and do it afterwards.
            EXPECT_LE(beside, 1);
        }
        ASSERT_EQ(order.size(), count);
        for (std::size_t c = 0; c < count; ++c) {
            Channels alone;
            std::vector<std::string> aloneOrder;
            for (std::int64_t k = 0; k < plan->chunkCount(); ++k)
                accumulateWelchChunk(*plan, k, {chunkOf(c, k)}, alone, aloneOrder);
            EXPECT_EQ(order[c], aloneOrder.at(0));
            EXPECT_EQ(together.at(order[c]), alone.at(aloneOrder[0])) << count << " channels, " << c;
        }
        EXPECT_TRUE(together.at("channel-5").hasNonFiniteSamples);
        // The neighbour of the channel with the NaN has all its segments: a bad sample stops its
        // own channel and leaves the others in the chunk alone.
        EXPECT_EQ(together.at("channel-4").segments, plan->totalSegments());

        // Cancelled before the chunk: nothing of it is stored.
        CancellationSource source;
        source.cancel();
        Channels cancelled;
        std::vector<std::string> cancelledOrder;
        std::vector<SignalTrace> traces;
        for (std::size_t c = 0; c < count; ++c) traces.push_back(chunkOf(c, 0));
        accumulateWelchChunk(*plan, 0, traces, cancelled, cancelledOrder, source.token());
        EXPECT_TRUE(cancelled.empty());
        EXPECT_TRUE(cancelledOrder.empty());
    }
}

TEST(StreamingWelch, NonFiniteChunkFreezesTheChannel) {
    const double fs = 64;
    const std::vector<double> x = noise(2000, 3);
    const auto plan = makeStreamingWelchPlan(fs, 2000, 1, 48 * 300, PowerSpectrumOverlapOption::fifty,
                                             PowerSpectrumSegmentStrategy::balanced);
    ASSERT_TRUE(plan);
    ASSERT_GE(plan->chunkCount(), 3);
    Channels channels;
    std::vector<std::string> order;
    accumulateWelchChunk(*plan, 0, {trace(0, "Fz", fs, slice(x, *plan, 0))}, channels, order);
    // This has to be a copy. The map entry is updated in place by the next calls, and a reference
    // would compare the entry with itself.
    const StreamingWelchChannel afterFirst = channels.at("channel-0");
    std::vector<double> second = slice(x, *plan, 1);
    second[5] = std::numeric_limits<double>::quiet_NaN();
    accumulateWelchChunk(*plan, 1, {trace(0, "Fz", fs, second)}, channels, order);
    // This chunk is finite again but must add nothing. A mean that left out the middle of the
    // window would look like one of the whole window.
    accumulateWelchChunk(*plan, 2, {trace(0, "Fz", fs, slice(x, *plan, 2))}, channels, order);
    const StreamingWelchChannel& fz = channels.at("channel-0");
    EXPECT_TRUE(fz.hasNonFiniteSamples);
    EXPECT_EQ(fz.sums, afterFirst.sums);
    EXPECT_EQ(fz.segments, afterFirst.segments);
}

TEST(StreamingWelch, TraceThatDoesNotFitThePlanThrows) {
    const auto plan = makeStreamingWelchPlan(256, 100000, 1, 48 * 1300, PowerSpectrumOverlapOption::fifty,
                                             PowerSpectrumSegmentStrategy::balanced);
    ASSERT_TRUE(plan);
    const std::int64_t expected = plan->chunkRange(2).second - plan->chunkRange(2).first;
    Channels channels;
    std::vector<std::string> order;
    const std::vector<double> good(static_cast<std::size_t>(expected), 1.0);
    const std::vector<double> bad(static_cast<std::size_t>(expected - 24), 1.0);
    try {
        // Traces are handled in list order, so Cz is added before Fz is found to be 24 samples
        // short. A throw therefore does not leave the map and the order list as they were. The
        // message counts chunks from one, so index 2 is reported as chunk 3.
        accumulateWelchChunk(*plan, 2, {trace(0, "Cz", 256, good), trace(1, "Fz", 256, bad)}, channels,
                             order);
        FAIL() << "no error";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.code(), ScientificSignalError::Code::invalidGrid);
        EXPECT_EQ(e.detail(), "chunk 3 of Fz has " + std::to_string(expected - 24) + " samples, expected " +
                                  std::to_string(expected));
    }
    EXPECT_EQ(order, std::vector<std::string>{"channel-0"});  // traces before it were added
    // A rate mismatch uses the same text even when the counts agree.
    try {
        // The count fits here but the rate is 250 instead of 256 Hz, so the trace is refused
        // although the two numbers in the message are equal.
        accumulateWelchChunk(*plan, 2, {trace(1, "Fz", 250, good)}, channels, order);
        FAIL() << "no error";
    } catch (const ScientificSignalError& e) {
        EXPECT_EQ(e.detail(), "chunk 3 of Fz has " + std::to_string(expected) + " samples, expected " +
                                  std::to_string(expected));
    }
}

TEST(StreamingWelch, IdsEmptyChunksAndCancellation) {
    // Set by hand to keep the numbers small: (100 - 64) / 32 + 1 gives 2 whole segments, and with
    // one per chunk they fill chunks 0 and 1.
    StreamingWelchPlan plan;
    plan.sampleRate = 64;
    plan.samplesPerChannel = 100;
    plan.segmentLength = 64;
    plan.overlapSamples = 32;
    plan.hopSamples = 32;
    plan.fftLength = 64;
    plan.segmentsPerChunk = 1;
    // K = 2; chunk 2 holds no segment and an empty range.
    Channels channels;
    std::vector<std::string> order;
    // Both traces have index 4. The derived id takes the place of the one made from the index, so
    // the two do not share an entry.
    SignalTrace derived = trace(4, "Fz-Cz", 64, {});
    derived.derivedChannelID = "bipolar-Fz-Cz";
    accumulateWelchChunk(plan, 2, {trace(4, "Fz", 64, {}), derived}, channels, order);
    EXPECT_EQ(order, (std::vector<std::string>{"channel-4", "bipolar-Fz-Cz"}));
    // A channel is entered even when its chunk holds no segment. Its count is then 0 and its sums
    // are empty, so check the count before dividing by it.
    EXPECT_EQ(channels.at("channel-4").segments, 0);
    EXPECT_TRUE(channels.at("channel-4").sums.empty());

    CancellationSource source;
    source.cancel();
    Channels cancelled;
    std::vector<std::string> cancelledOrder;
    // Here the chunk is a single segment, too small for the helper threads, and a cancelled token
    // still leaves both the map and the order list empty.
    accumulateWelchChunk(plan, 0, {trace(0, "Fz", 64, noise(64, 5))}, cancelled, cancelledOrder,
                         source.token());
    EXPECT_TRUE(cancelled.empty());
    EXPECT_TRUE(cancelledOrder.empty());
}

}  // namespace
