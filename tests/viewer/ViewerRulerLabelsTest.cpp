/*
 * Checks which ruler ticks get a label, what it says and where it sits, given the window's start
 * and length, the plot width and the recording's end.
 */
#include "viewer/ViewerRulerLabels.h"

#include <gtest/gtest.h>

namespace nevo {
namespace {

std::vector<std::string> textsOf(const std::vector<ViewerRulerLabels::Label>& labels) {
    std::vector<std::string> out;
    for (const auto& l : labels) out.push_back(l.text);
    return out;
}

TEST(ViewerRulerLabelsTest, EveryNthTickAwayFromTheEdgesAndNotPastTheEnd) {
    // Ticks every 2 s over 0 ... 10 s.
    const auto wide = ViewerRulerLabels::labels(0, 10, 1000, 3600);
    EXPECT_EQ(textsOf(wide), (std::vector<std::string>{"00:02", "00:04", "00:06", "00:08"}));
    // 2 s into a 10 s window is a fifth of 1000 points.
    EXPECT_DOUBLE_EQ(wide.front().x, 200);
    // At 300 points the ticks are only 60 apart, so every second one is labelled.
    EXPECT_EQ(textsOf(ViewerRulerLabels::labels(0, 10, 300, 3600)),
              (std::vector<std::string>{"00:04", "00:08"}));
    // The recording ends at 5 s, which drops the labels for 6 and 8 s.
    EXPECT_EQ(textsOf(ViewerRulerLabels::labels(0, 10, 1000, 5)),
              (std::vector<std::string>{"00:02", "00:04"}));
    // Hours appear from 3600 s on, so one ruler can mix both formats.
    EXPECT_EQ(textsOf(ViewerRulerLabels::labels(3596, 10, 1000, 7200)),
              (std::vector<std::string>{"59:58", "01:00:00", "01:00:02", "01:00:04"}));
    EXPECT_TRUE(ViewerRulerLabels::labels(0, 0, 1000, 60).empty());
    EXPECT_TRUE(ViewerRulerLabels::labels(0, 10, 0, 60).empty());
}

}  // namespace
}  // namespace nevo
