/*
 * Pins how a single trace finds its identity, splits into continuous parts, dates its samples and
 * is stored as JSON. Most tests share one trace made of two pieces with a time gap between them. A
 * piece gives the offset of its first sample and the time there, and the splitting and timing
 * checks both rest on these offsets.
 */
#include "model/trace/SignalTrace.h"

#include <gtest/gtest.h>

#include "base/json/Json.h"

namespace nevo {
namespace {

SignalTrace joinedTrace() {
    SignalTrace t;
    t.channelIndex = 4;
    t.label = "Cz";
    t.sampleRate = 100;
    t.startTime = 2;
    t.unit = "uV";
    t.firstSampleIndex = 200;
    // Each sample's value equals its index, so the first value of a part tells where the split
    // fell.
    for (int i = 0; i < 150; ++i) t.samples.push_back(i);
    t.pieces = std::vector<SignalTracePiece>{{0, 2, 200}, {100, 10, 1000}};
    return t;
}

TEST(SignalTraceTest, IdentityKeyPrefersDerivedId) {
    SignalTrace t;
    t.channelIndex = 7;
    EXPECT_EQ(t.id(), "channel-7");
    t.derivedChannelID = "pair-A";
    EXPECT_EQ(t.id(), "pair-A");
}

TEST(SignalTraceTest, ContinuousPiecesSplitAtPieceOffsets) {
    const SignalTrace t = joinedTrace();
    const auto parts = t.continuousPieces();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].samples.size(), 100u);
    EXPECT_EQ(parts[1].samples.size(), 50u);
    EXPECT_EQ(parts[1].samples.front(), 100);
    EXPECT_EQ(parts[1].startTime, 10);
    EXPECT_EQ(parts[1].firstSampleIndex, 1000);
    // A part is continuous by itself and carries no piece list; its start and first index come
    // from the piece instead.
    EXPECT_FALSE(parts[1].pieces.has_value());
    EXPECT_EQ(parts[1].label, "Cz");

    SignalTrace plain = t;
    plain.pieces.reset();
    EXPECT_EQ(plain.continuousPieces(), std::vector<SignalTrace>{plain});
}

TEST(SignalTraceTest, PieceSpansStayInsideTheSamples) {
    SignalTrace t = joinedTrace();
    // A span ends at the next offset or at the sample count of 150, whichever is lower. Offset 90
    // after 120 leaves the second span empty, and 400 is pulled back to 150.
    t.pieces = std::vector<SignalTracePiece>{{0, 2, {}}, {120, 10, {}}, {90, 20, {}}, {400, 30, {}}};
    const auto spans = t.pieceSpans();
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].begin, 0u);
    EXPECT_EQ(spans[0].end, 120u);
    EXPECT_EQ(spans[1].end, 120u);  // the next offset lies before this one: empty, not negative
    EXPECT_EQ(spans[2].begin, 90u);
    EXPECT_EQ(spans[2].end, 150u);
    EXPECT_EQ(spans[3].begin, 150u);
    EXPECT_EQ(spans[3].end, 150u);
    // The two empty spans yield no trace, so four pieces give two parts.
    EXPECT_EQ(t.continuousPieces().size(), 2u);
}

TEST(SignalTraceTest, TimeOfSampleUsesItsPiece) {
    const SignalTrace t = joinedTrace();
    EXPECT_DOUBLE_EQ(t.timeOfSample(50), 2.5);
    // Sample 120 is the 20th after offset 100, so its time is 10 + 20 / 100 = 10.2. Without pieces
    // it is 2 + 120 / 100 = 3.2.
    EXPECT_DOUBLE_EQ(t.timeOfSample(120), 10.2);
    // An index before the start is extrapolated from the first piece: 2 - 10 / 100 = 1.9.
    EXPECT_DOUBLE_EQ(t.timeOfSample(-10), 1.9);
    SignalTrace plain = t;
    plain.pieces.reset();
    EXPECT_DOUBLE_EQ(plain.timeOfSample(120), 3.2);
}

TEST(SignalTraceTest, JsonRoundTripOmitsAbsentOptionals) {
    SignalTrace bare;
    bare.channelIndex = 1;
    bare.label = "Fp1";
    bare.sampleRate = 256;
    bare.samples = {0.5, -1.25};
    bare.unit = "uV";
    const json::Json j = json::encode(bare);
    EXPECT_EQ(j.size(), 6u);
    EXPECT_EQ(json::decode<SignalTrace>(j), bare);

    const SignalTrace full = joinedTrace();
    const json::Json fj = json::encode(full);
    EXPECT_EQ(fj["pieces"][1]["firstSampleIndex"], 1000);
    // Pieces follow the same rule as the trace: an unset first index is left out, not written as
    // null.
    EXPECT_FALSE(json::encode(SignalTracePiece{3, 1.5, {}}).contains("firstSampleIndex"));
    EXPECT_EQ(json::decode<SignalTrace>(json::parse(json::serialize(fj))), full);

    json::Json missing = j;
    missing.erase("unit");
    EXPECT_THROW(json::decode<SignalTrace>(missing), json::DecodeError);
}

}  // namespace
}  // namespace nevo
