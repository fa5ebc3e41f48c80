/*
 * Turns analyses that hold nothing but row descriptions into the list of panel rows and checks
 * heights, gaps, names and order. The builders make summary and channel rows, and
 * recordingOverviewPanelRows combines them with the set of open group IDs and the show-all flag.
 * No power values are needed, because the layout depends on the rows alone. In the portrait sizes,
 * 41 and 26 are the summary and member heights, and 3, 2 and 6 are the gaps between summaries,
 * between members and after an open group.
 */
#include <gtest/gtest.h>

#include "analysis/overview/RecordingOverviewPanelRows.h"

namespace nevo {
namespace {

// The panel's portrait sizes.
const RecordingOverviewPanelRowSizes kPortrait{41, 26, 3, 2, 6};

// An empty label is replaced by one made from the ID, so the label has to be set before the ID is
// moved away.
RecordingOverviewRow summary(std::string id, RecordingOverviewRowKind kind = RecordingOverviewRowKind::group,
                             std::string label = "") {
    RecordingOverviewRow r;
    r.label = label.empty() ? id + " label" : label;
    r.id = std::move(id);
    r.kind = kind;
    return r;
}

// The ID is built before the label is moved. Without a group, the channel belongs to no summary
// except an average.
RecordingOverviewRow channel(std::string label, std::optional<std::string> group = std::nullopt) {
    RecordingOverviewRow r;
    r.id = "channel-" + label;
    r.label = std::move(label);
    r.groupID = std::move(group);
    return r;
}

RecordingOverviewAnalysis analysisOf(std::vector<RecordingOverviewRow> rows) {
    RecordingOverviewAnalysis a;
    a.rows = std::move(rows);
    return a;
}

// With no summaries the channel gets a row of its own, and as the last row it has no gap after it.
TEST(RecordingOverviewPanelRows, OneChannelWithoutSummaries) {
    const auto rows = recordingOverviewPanelRows(analysisOf({channel("Cz")}), {}, false, kPortrait);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].height, 110);
    EXPECT_EQ(rows[0].gapAfter, 0);
    EXPECT_TRUE(rows[0].showsFrequencyLabels);
    EXPECT_EQ(rows[0].identifier, "RecordingOverviewHeatmap-Cz");
    EXPECT_FALSE(rows[0].detail);
}

TEST(RecordingOverviewPanelRows, SummaryHeightsByCount) {
    // Up to three summaries share larger fixed heights; from four on, the height comes from the
    // given sizes.
    for (const auto& [count, height] :
         std::vector<std::pair<int, double>>{{1, 110}, {2, 110}, {3, 100}, {4, 41}, {6, 41}}) {
        std::vector<RecordingOverviewRow> rows;
        for (int i = 0; i < count; ++i) rows.push_back(summary("shaft-S" + std::to_string(i)));
        const auto list = recordingOverviewPanelRows(analysisOf(rows), {}, false, kPortrait);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(list[0].height, height) << count;
    }
}

TEST(RecordingOverviewPanelRows, HemispheresAndAverage) {
    const auto a =
        analysisOf({summary("left"), summary("right"), summary("average", RecordingOverviewRowKind::average),
                    channel("Fp1", "left"), channel("Fp2", "right"), channel("Fz")});
    const auto rows = recordingOverviewPanelRows(a, {}, false, kPortrait);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].name, "Left");
    EXPECT_EQ(rows[1].name, "Right");
    EXPECT_EQ(rows[2].name, "Average");
    // A group's count covers the channels that name it, while the average counts all three, the
    // ungrouped Fz included.
    EXPECT_EQ(rows[0].detail, "1 channel");
    EXPECT_EQ(rows[2].detail, "3 channels");
    EXPECT_EQ(rows[2].identifier, "RecordingOverviewHeatmap-Average");
    EXPECT_EQ(rows[0].identifier, "RecordingOverviewHeatmap-Group-left");
    // Among these summaries the first carries the frequency labels and the second leaves them out.
    EXPECT_TRUE(rows[0].showsFrequencyLabels);
    EXPECT_FALSE(rows[1].showsFrequencyLabels);
    EXPECT_EQ(rows[0].gapAfter, 3);
    EXPECT_EQ(rows[2].gapAfter, 0);
    // Show-all with an average: every channel is its member, nothing is added after it.
    const auto all = recordingOverviewPanelRows(a, {}, true, kPortrait);
    // Three summaries, one member under Left, one under Right, and three under Average.
    ASSERT_EQ(all.size(), 3U + 1 + 1 + 3);
    EXPECT_EQ(all.back().name, "Fz");
    EXPECT_EQ(all.back().gapAfter, 0);
}

TEST(RecordingOverviewPanelRows, ShaftGroupsAndMemberNames) {
    const auto a =
        analysisOf({summary("shaft-LH"), summary("shaft-X", RecordingOverviewRowKind::group, "X, 0 contacts"),
                    channel("LH1-LH2", "shaft-LH"), channel("LH2-LH3", "shaft-LH"), channel("Other")});
    const auto closed = recordingOverviewPanelRows(a, {}, false, kPortrait);
    // The ungrouped channel is not listed while show-all is off, so just the two summaries appear.
    ASSERT_EQ(closed.size(), 2U);
    EXPECT_EQ(closed[0].name, "LH");
    // Both labels join two contacts, so the count is given in pairs.
    EXPECT_EQ(closed[0].detail, "2 pairs");
    EXPECT_TRUE(closed[0].isExpandable);
    EXPECT_EQ(closed[1].detail, "0 contacts");
    EXPECT_FALSE(closed[1].isExpandable);

    const auto open = recordingOverviewPanelRows(a, {"shaft-LH", "shaft-X"}, false, kPortrait);
    // LH, its two members and X; X has no members to add.
    ASSERT_EQ(open.size(), 4U);
    EXPECT_TRUE(open[0].isExpanded);
    // The shaft name is dropped from both halves of the label, while the spoken name keeps it in
    // full.
    EXPECT_EQ(open[1].name, "1-2");
    EXPECT_EQ(open[1].spokenName, "LH1-LH2");
    EXPECT_EQ(open[1].height, 26);
    EXPECT_EQ(open[1].gapAfter, 2);
    EXPECT_EQ(open[2].name, "2-3");
    // The last member of an open group is followed by the wider gap, which sets it apart from the
    // next summary.
    EXPECT_EQ(open[2].gapAfter, 6);
    EXPECT_FALSE(open[3].isExpanded);  // empty group stays closed

    // Show-all adds the ungrouped channel last, with its full label.
    const auto all = recordingOverviewPanelRows(a, {}, true, kPortrait);
    // LH with two members, then X, then the ungrouped channel.
    ASSERT_EQ(all.size(), 5U);
    EXPECT_EQ(all[4].name, "Other");
    EXPECT_EQ(all[4].gapAfter, 0);
    EXPECT_EQ(all[2].gapAfter, 6);

    // A single label that names one contact is enough to change the wording from pairs to
    // contacts.
    const auto mixed =
        analysisOf({summary("shaft-LH"), channel("LH1", "shaft-LH"), channel("LH2-LH3", "shaft-LH")});
    EXPECT_EQ(recordingOverviewPanelRows(mixed, {}, false, kPortrait)[0].detail, "2 contacts");
}

TEST(RecordingOverviewPanelRows, ShortenedMemberLabel) {
    // Outer spaces and an EEG prefix in either case are removed, then the group name in front of
    // each contact. A label that would end up empty stays as it is, and so does one from another
    // group.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  EEG A1-A2 ", "1-2"}, {"A", "A"}, {"B3", "B3"}, {"A1--A2", "1--2"}, {"eeg A3", "3"}};
    for (const auto& [label, name] : cases) EXPECT_EQ(shortenedMemberLabel(label, "A"), name) << label;
    // Without a group name the label comes back untouched, spaces and EEG prefix included.
    EXPECT_EQ(shortenedMemberLabel(" EEG A1 ", std::nullopt), " EEG A1 ");
    EXPECT_EQ(shortenedMemberLabel("A1", ""), "A1");
}

}  // namespace
}  // namespace nevo
