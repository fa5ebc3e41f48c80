/*
 * Pins how traces read in several windows are joined into one trace per row. Each window is a list
 * of traces, and pieces with the same id are concatenated in window order. The joined trace
 * records where each piece begins, so sample times stay right across the gap between windows.
 */
#include <gtest/gtest.h>

#include "model/trace/SignalTrace.h"

namespace nevo {
namespace {

// At 10 samples per second the first index is ten times the start: 8 s gives 80 and 16 s gives
// 160.
SignalTrace piece(int channel, double start, std::vector<double> samples,
                  std::optional<std::string> derived = {}) {
    SignalTrace t;
    t.channelIndex = channel;
    t.label = "C" + std::to_string(channel);
    t.sampleRate = 10;
    t.startTime = start;
    t.samples = std::move(samples);
    t.unit = "uV";
    t.firstSampleIndex = static_cast<std::int64_t>(start * 10);
    t.requestedStartTime = start;
    t.edfTimeOriginSeconds = 2;
    t.derivedChannelID = std::move(derived);
    return t;
}

TEST(SignalTraceJoinTest, PiecesOfOneRowAreConcatenatedWithTheirOffsets) {
    const SignalTrace a1 = piece(1, 8, {1, 2});
    const SignalTrace a2 = piece(1, 16, {3, 4, 5});
    const std::vector<SignalTrace> joined = SignalTrace::joinedPieces({{a1}, {a2}}, 8, 18);
    ASSERT_EQ(joined.size(), 1u);
    // Fields other than the samples, the requested range and the pieces come from the first trace.
    SignalTrace expected = a1;
    expected.samples = {1, 2, 3, 4, 5};
    expected.requestedStartTime = 8;
    expected.requestedEndTime = 18;
    expected.pieces = std::vector<SignalTracePiece>{{0, 8, 80}, {2, 16, 160}};
    EXPECT_EQ(joined[0], expected);
    // Sample 3 lies in the second piece, which begins at offset 2 and 16 s, so its time is 16 + (3
    // - 2) / 10 = 16.1.
    EXPECT_DOUBLE_EQ(joined[0].timeOfSample(3), 16.1);
}

TEST(SignalTraceJoinTest, OneWindowKeepsItsTracesAndOnlyTheRequestChanges) {
    const std::vector<SignalTrace> window{piece(0, 1, {1}), piece(2, 1, {2, 3})};
    const std::vector<SignalTrace> joined = SignalTrace::joinedPieces({window}, 0, 5);
    ASSERT_EQ(joined.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SignalTrace expected = window[i];
        // The windows were built with a requested start of 1, so the 0 must come from the call. No
        // piece list is added for a single window.
        expected.requestedStartTime = 0;
        expected.requestedEndTime = 5;
        EXPECT_EQ(joined[i], expected);
    }
}

TEST(SignalTraceJoinTest, RowsByIdentityInFirstMetOrderAndEmptyPiecesSkipped) {
    // A bipolar row and a recorded channel of the same index are separate rows; a channel whose
    // every piece is empty does not appear; a row first met in the second window comes after.
    const std::vector<std::vector<SignalTrace>> windows{
        {piece(3, 0, {}), piece(1, 0, {1}, "PAIR"), piece(1, 0, {2})},
        {piece(4, 5, {9}), piece(1, 5, {3}), piece(3, 5, {}), piece(1, 5, {4}, "PAIR")},
    };
    const std::vector<SignalTrace> joined = SignalTrace::joinedPieces(windows, 0, 10);
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[0].id(), "PAIR");
    EXPECT_EQ(joined[0].samples, (std::vector<double>{1, 4}));
    EXPECT_EQ(joined[1].id(), "channel-1");
    EXPECT_EQ(joined[1].samples, (std::vector<double>{2, 3}));
    EXPECT_EQ(joined[2].id(), "channel-4");
    // Channel 4 has data in one window only, so it needs no piece list even though two windows
    // were joined.
    EXPECT_FALSE(joined[2].pieces.has_value());
    EXPECT_TRUE(SignalTrace::joinedPieces({}, 0, 1).empty());
}

}  // namespace
}  // namespace nevo
