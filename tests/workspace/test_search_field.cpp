/*
 * Checks the look of the search field for combinations of text, focus and height, and its two
 * clear texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "workspace/WorkspaceSearchField.h"

using namespace nevo::workspace;

namespace {

TEST(SearchField, LookFollowsTextFocusAndPlace) {
    struct Case {
        std::string text;
        bool focused;
        std::optional<double> height;
        SearchFieldLook expected;
    };
    // The first two flags are opposites, set by whether the text is empty. The height is 28 unless
    // one is given, and focus turns 1 and false into 1.5 and true.
    const std::vector<Case> cases = {
        {"", false, std::nullopt, {true, false, 28, 1, false}},
        {"e", false, std::nullopt, {false, true, 28, 1, false}},
        {"e", true, 24, {false, true, 24, 1.5, true}},
        {"", true, 24, {true, false, 24, 1.5, true}},
        {" ", false, 22, {false, true, 22, 1, false}},  // a blank is text: it can be cleared
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchFieldLook(c.text, c.focused, c.height), c.expected) << "'" << c.text << "'";
    EXPECT_EQ(kClearSearchHelp, "Clear Search");
    EXPECT_EQ(kClearSearchLabel, "Clear search");
}

}  // namespace
