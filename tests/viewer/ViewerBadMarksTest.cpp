/*
 * Checks how a review of bad channels becomes the marks shown beside the channel labels. A scan
 * supplies measured suggestions, the reviewer's choices lie in markedBad, kept and notes, and the
 * label map decides which channels can be shown at all. Each mark holds a kind and its text lines:
 * a headline, the reason, and what follows from it. The expected measurement text is taken from
 * the review itself, so the tests do not depend on its exact numbers.
 */
#include "viewer/ViewerBadMarks.h"

#include "model/quality/ChannelReviews.h"
#include "preprocessing/BadChannelScanTexts.h"
#include "preprocessing/BadChannelSuggestions.h"
#include "support/BadChannelScanFixture.h"

#include <gtest/gtest.h>

namespace nevo {
namespace {

using Kind = ViewerBadChannelMark::Kind;
using testsupport::clean;
using testsupport::scanWith;

// Indices 4, 6, 9 and 11 are absent on purpose; tests use 9 and 11 as channels that exist in a
// review or mark list but have no label.
const std::map<std::int64_t, std::string> labels = {{0, "Fp1"}, {1, "Fp2"}, {2, "C3"},
                                                    {3, "C4"},  {5, "O1"},  {7, "O2"}};

// Channel 1 is flat for 12 s and channel 3 for 30 s; the rest are clean.
RecordingBadChannelReview reviewWithFlatChannels() {
    auto flat = [](std::int64_t index, std::string label, double seconds) {
        auto values = clean(index, std::move(label));
        values.flatSeconds = seconds;
        return values;
    };
    RecordingBadChannelReview review;
    review.setScan(scanWith({clean(0, "Fp1"), flat(1, "Fp2", 12), clean(2, "C3"), flat(3, "C4", 30)}));
    return review;
}

// The measurement line the scan gives for a channel.
std::string flatLine(const RecordingBadChannelReview& review, std::int64_t channel) {
    // A missing suggestion is recorded as a failure and an empty line is returned, since
    // ADD_FAILURE does not end the test.
    for (const SuggestedBadChannel& s : suggestedBadChannels(review))
        if (s.channelIndex == channel && s.measurements && !s.measurements->empty())
            return summaryLine(s.measurements->front());
    ADD_FAILURE() << "no suggestion for channel " << channel;
    return {};
}

TEST(ViewerBadMarksTest, NoReviewOrNothingPendingGivesNoMarks) {
    EXPECT_TRUE(badChannelMarksByChannel(std::nullopt, labels).empty());
    RecordingBadChannelReview review = reviewWithFlatChannels();
    ASSERT_EQ(suggestedBadChannels(review).size(), 2u);
    // Keeping a channel settles its suggestion without removing the scan, so nothing is left to
    // mark although both flat measurements remain.
    review.kept = {1, 3};  // both suggestions ignored
    EXPECT_TRUE(badChannelMarksByChannel(review, labels).empty());
}

TEST(ViewerBadMarksTest, MarkedByHandReadsTheNoteOrTheBareReason) {
    RecordingBadChannelReview review;
    review.markedBad = {2, 5, 9};  // 9 has no label and is skipped
    review.notes = {{2, "loose electrode"}};
    const auto marks = badChannelMarksByChannel(review, labels);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks.at(2),
              (ViewerBadChannelMark{
                  Kind::bad, {"C3 bad", "Marked by hand, loose electrode", "Left out of averages and ICA"}}));
    EXPECT_EQ(marks.at(5).lines,
              (std::vector<std::string>{"O1 bad", "Marked by hand", "Left out of averages and ICA"}));

    // Interpolation changes what happens to a bad channel, so the closing line differs while the
    // channel stays marked.
    review.interpolates = true;
    EXPECT_EQ(badChannelMarksByChannel(review, labels).at(5).lines.back(),
              "Rebuilt from the good channels in the result");
}

TEST(ViewerBadMarksTest, MeasurementsReplaceTheNoteAndBadWinsOverSuggested) {
    RecordingBadChannelReview review = reviewWithFlatChannels();
    review.markedBad = {1};
    review.notes = {{1, "not shown"}};
    // Channel 1 is still listed as a suggestion after being marked by hand, which is how its bad
    // mark can show the measurement.
    const std::string line1 = flatLine(review, 1);
    const std::string line3 = flatLine(review, 3);
    // With start position 0, rfind can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(line1.rfind("Flat: ", 0), 0u) << line1;
    EXPECT_NE(line1.find(" (limit "), std::string::npos) << line1;
    EXPECT_EQ(line1.substr(line1.size() - 3), " s)") << line1;

    const auto marks = badChannelMarksByChannel(review, labels);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks.at(1),
              (ViewerBadChannelMark{Kind::bad, {"Fp2 bad", line1, "Left out of averages and ICA"}}));
    EXPECT_EQ(marks.at(3),
              (ViewerBadChannelMark{Kind::suggested,
                                    {"C4 suggested", line3, "Not decided: Review in Preprocess Signal"}}));

    // A suggestion without a label gets no mark.
    auto fewer = labels;
    fewer.erase(3);
    EXPECT_EQ(badChannelMarksByChannel(review, fewer).count(3), 0u);
}

TEST(ViewerBadMarksTest, ListsLabelsOfOneKindByChannelIndex) {
    // The entries are given out of order, but the map sorts them by index: 2, 5, 7 yields C3, O1,
    // O2. The names come from the label map, not from the marks' text, so 11 drops out for want of
    // a label.
    std::map<std::int64_t, ViewerBadChannelMark> marks = {{7, {Kind::bad, {"O2 bad"}}},
                                                          {2, {Kind::bad, {"C3 bad"}}},
                                                          {5, {Kind::bad, {"O1 bad"}}},
                                                          {3, {Kind::suggested, {"C4 suggested"}}},
                                                          {11, {Kind::bad, {"?"}}}};
    EXPECT_EQ(badChannelMarkList(marks, Kind::bad, labels), (std::vector<std::string>{"C3", "O1", "O2"}));
    EXPECT_EQ(badChannelMarkList(marks, Kind::suggested, labels), (std::vector<std::string>{"C4"}));
}

}  // namespace
}  // namespace nevo
