// The recordings the new-tab and "Compare with…" menus offer.

#include <gtest/gtest.h>

#include "workspace/WorkspaceShellMenus.h"

namespace nevo::workspace {
namespace {

// Recording i is called "Run i" and imported i minutes after the first, so a higher number means a
// newer recording. The ids are random, so a test must take its ids from the same call whose
// recordings it passes on.
std::vector<Recording> library(int count) {
    std::vector<Recording> recordings;
    for (int i = 0; i < count; ++i) {
        Recording r;
        r.id = Uuid::random();
        r.displayName = "Run " + std::to_string(i);
        r.importedAt = Timestamp::fromUnixSeconds(1'700'000'000 + i * 60);
        recordings.push_back(r);
    }
    return recordings;
}

std::vector<std::string> names(const std::vector<Recording>& recordings) {
    std::vector<std::string> out;
    for (const auto& r : recordings) out.push_back(r.displayName);
    return out;
}

TEST(TabBarMenus, NewTabMenuListsTheFifteenNewestRecordingsNotOpen) {
    const auto all = library(22);
    const std::vector<Uuid> open{all[21].id, all[3].id};
    // With Run 21 left out, the fifteen newest run from 20 down to 6. Run 3 is older than that
    // cut, so its being open costs no place.
    const auto offered = newTabMenuRecordings(all, open);
    ASSERT_EQ(offered.size(), 15u);
    EXPECT_EQ(offered.front().displayName, "Run 20");  // the newest one that is not open
    EXPECT_EQ(offered.back().displayName, "Run 6");
    for (const auto& r : offered) {
        EXPECT_NE(r.id, all[21].id);
        EXPECT_NE(r.id, all[3].id);
    }

    std::vector<Uuid> everything;
    for (const auto& r : all) everything.push_back(r.id);
    EXPECT_TRUE(newTabMenuRecordings(all, everything).empty());
}

TEST(TabBarMenus, CompareMenuOffersEveryOtherRecordingOpenOrNot) {
    auto all = library(3);
    all[0].importedAt = all[1].importedAt;  // a tie falls back to the name
    const auto offered = compareMenuRecordings(all, all[2].id);
    EXPECT_EQ(names(offered), (std::vector<std::string>{"Run 0", "Run 1"}));
    // A random id matches none of the twenty recordings, so nothing is left out and the limit of
    // fifteen alone shortens the list.
    EXPECT_EQ(compareMenuRecordings(library(20), Uuid::random()).size(), 15u);
}

}  // namespace
}  // namespace nevo::workspace
