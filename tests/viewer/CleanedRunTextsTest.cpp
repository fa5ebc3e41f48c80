#include "viewer/CleanedRunTexts.h"

#include <gtest/gtest.h>

#include "model/quality/ChannelReviews.h"

namespace nevo {
namespace {

PreprocessingRun withRemoval(std::vector<std::int64_t> removed, std::vector<ICAComponentLabel> labels) {
    PreprocessingRun run;
    run.name = "Cleaned";
    PreprocessingICARemoval removal;
    for (const auto l : labels) {
        ICAComponentScores scores;
        scores.label = l;
        removal.decomposition.scores.push_back(scores);
    }
    removal.removed = std::move(removed);
    run.icaRemoval = removal;
    return run;
}

BadChannelMark mark(std::int64_t index, std::string label, bool confirmed = true) {
    BadChannelMark m;
    m.channelIndex = index;
    m.channelLabel = std::move(label);
    m.confirmedByUser = confirmed;
    return m;
}

TEST(CleanedRunTexts, RemovedComponentsAscendingWithTheirLabels) {
    using L = ICAComponentLabel;
    const std::vector<L> labels{L::brain, L::eye,   L::brain, L::heart,
                                L::brain, L::brain, L::brain, L::lineNoise};
    struct Case {
        std::vector<std::int64_t> removed;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{7, 1, 3}, "IC01 eye, IC03 heart and IC07 line noise"},
        {{3}, "IC03 heart"},
        {{100, 12}, "IC12 and IC100"},  // beyond the scores: no label word
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(removedComponentsText(withRemoval(c.removed, labels)), c.expected);
    EXPECT_EQ(removedComponentsText(PreprocessingRun{}), "No ICA");
}

TEST(CleanedRunTexts, ConfirmedBadChannelsLeftOutOrRebuilt) {
    PreprocessingRun run;
    EXPECT_EQ(badChannelsText(run), "None marked");
    run.badChannels = {mark(3, "T4"), mark(5, "O2", false)};
    EXPECT_EQ(badChannelsText(run), "T4 left out");
    run.badChannels = {mark(3, "T4"), mark(1, "Fp2"), mark(7, "F8")};
    run.inputContract = PreprocessingInputContract{};
    run.inputContract->interpolatedChannelIndexes = std::vector<std::int64_t>{1, 7};
    EXPECT_EQ(badChannelsText(run), "T4 left out, Fp2 and F8 rebuilt");
    run.badChannels = {mark(1, "Fp2")};
    EXPECT_EQ(badChannelsText(run), "Fp2 rebuilt");
    EXPECT_EQ(cleanedRunFacts(run).data, "Saved Preprocessing Run | ");
}

TEST(CleanedRunTexts, ChipTexts) {
    EXPECT_EQ(cleanedChipText(std::nullopt, false), "Preprocessed");
    EXPECT_EQ(cleanedChipText(3, false), "ICA cleaned | 3 removed");
    EXPECT_EQ(cleanedChipText(3, true), "ICA | 3");
    EXPECT_EQ(cleanedChipText(0, false), "ICA cleaned | 0 removed");  // an empty removal is still ICA
    EXPECT_EQ(cleanedChipSpokenText(std::nullopt), "Preprocessed signal");
    EXPECT_EQ(cleanedChipSpokenText(3), "ICA cleaned, 3 components removed");
}

}  // namespace
}  // namespace nevo
