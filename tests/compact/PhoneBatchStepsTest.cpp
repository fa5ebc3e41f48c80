// The compact batch wizard's step texts: the recordings split by the chosen project, the tiles'
// lines, the saved-window counts, the run menus' labels, the channel chips' "k of n" and the
// first tap that stores a recording's set, and the choice titles the confirm step repeats.

#include <gtest/gtest.h>

#include "compact/workspace/PhoneBatchSteps.h"
#include "exportpanels/batch/FakeBatchModel.h"

namespace nevo::compact {
namespace {

namespace bh = exportpanels::batch;
using bh::testing::recordingWithLabels;

ResearchProject projectOf(std::string name, std::vector<Uuid> ids) {
    ResearchProject p;
    p.id = Uuid::random();
    p.name = std::move(name);
    p.recordingIds = std::move(ids);
    return p;
}

std::vector<std::string> names(const std::vector<Recording>& recordings) {
    std::vector<std::string> out;
    for (const auto& r : recordings) out.push_back(r.anonymizedRecordingId);
    return out;
}

TEST(PhoneBatchSteps, RecordingSectionsFollowTheChosenProject) {
    const std::vector<Recording> library = {recordingWithLabels("A", 10, {"Cz"}),
                                            recordingWithLabels("B", 10, {"Cz"}),
                                            recordingWithLabels("C", 10, {"Cz"})};
    // The project lists C before A and a recording that is gone: library order, the gone one dropped.
    const std::vector<ResearchProject> projects = {
        projectOf("Sleep", {library[2].id, Uuid::random(), library[0].id}),
        projectOf("Gone", {Uuid::random()})};
    bh::BatchHandoffState state;

    struct Case {
        std::optional<Uuid> project;
        std::optional<std::string> projectTitle;
        std::vector<std::string> inProject, other;
        std::string otherTitle;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {}, {"A", "B", "C"}, "Recordings"},
        {projects[0].id, "Sleep", {"A", "C"}, {"B"}, "Other"},
        // Its recordings all gone: no project section, the rest still under "Other".
        {projects[1].id, "Gone", {}, {"A", "B", "C"}, "Other"},
        // An id that names no project counts as none.
        {Uuid::random(), std::nullopt, {}, {"A", "B", "C"}, "Recordings"},
    };
    for (const auto& c : cases) {
        state.selectedProjectID = c.project;
        const auto s = phoneBatchRecordingSections(state, library, projects);
        EXPECT_EQ(s.projectTitle, c.projectTitle);
        EXPECT_EQ(names(s.project), c.inProject);
        EXPECT_EQ(names(s.other), c.other);
        EXPECT_EQ(s.otherTitle, c.otherTitle);
    }
    EXPECT_EQ(phoneBatchRecordingSections(state, {}, projects).other.size(), 0u);
}

TEST(PhoneBatchSteps, TileLinesCountsAndRunLabels) {
    bh::BatchHandoffState state;
    state.fixedStart = 90;
    state.fixedEnd = 120;
    state.segmentLength = 150;
    EXPECT_EQ(phoneBatchFixedLine(state), "01:30 to 02:00");
    EXPECT_EQ(phoneBatchSegmentsLine(state), "in 2 min 30 s segments");
    state.segmentLength = 30;
    EXPECT_EQ(phoneBatchSegmentsLine(state), "in 30 s segments");

    EXPECT_EQ(phoneBatchSavedWindowsValue(0), "None");
    EXPECT_EQ(phoneBatchSavedWindowsValue(1), "1 window");
    EXPECT_EQ(phoneBatchSavedWindowsValue(3), "3 windows");
    EXPECT_EQ(phoneBatchCount(0, "recording"), "0 recordings");
    EXPECT_EQ(phoneBatchCount(1, "recording"), "1 recording");

    const Recording r = recordingWithLabels("A", 10, {"Cz"});
    PreprocessingRun first, second;
    first.id = Uuid::random();
    first.name = "Filtered";
    second.id = Uuid::random();
    second.name = "ICA";
    EXPECT_EQ(phoneBatchRunLabel(state, r, {}), "No runs");
    EXPECT_EQ(phoneBatchRunLabel(state, r, {first, second}), "Choose");
    state.specificRunIDs[r.id] = second.id;
    EXPECT_EQ(phoneBatchRunLabel(state, r, {first, second}), "ICA");
    // The chosen run deleted: "Choose" again ("No runs" with none left); the entry stays.
    EXPECT_EQ(phoneBatchRunLabel(state, r, {first}), "Choose");
    EXPECT_EQ(phoneBatchRunLabel(state, r, {}), "No runs");
    EXPECT_EQ(state.specificRunIDs.count(r.id), 1u);
}

TEST(PhoneBatchSteps, ChannelChipsCountOnlyOfferedChannels) {
    Recording r = recordingWithLabels("A", 10, {"Fp1", "Fp2", "Cz", "Pulse"});
    r.channels[3].physicalDimension = "%";  // not a voltage: never offered
    r.selectedChannelIndexes = {0, 1, 2, 3};
    bh::BatchHandoffState state;

    // Without an entry: the viewer's channels; the pulse channel is chosen but not offered.
    auto chips = phoneBatchChannelChips(state, r);
    ASSERT_EQ(chips.channels.size(), 3u);
    EXPECT_EQ(chips.note, "3 of 3");
    EXPECT_EQ(chips.selected.count(3), 1u);

    // The first tap stores the set; a second tap on the same chip puts it back.
    togglePhoneBatchChannel(state, r, 1);
    ASSERT_EQ(state.perRecordingChannels.count(r.id), 1u);
    EXPECT_EQ(state.perRecordingChannels[r.id], (std::set<std::int64_t>{0, 2, 3}));
    EXPECT_EQ(phoneBatchChannelChips(state, r).note, "2 of 3");
    togglePhoneBatchChannel(state, r, 1);
    EXPECT_EQ(phoneBatchChannelChips(state, r).note, "3 of 3");

    // Unticking every chip leaves an empty set, not the viewer's channels again.
    for (std::int64_t i : {0, 1, 2}) togglePhoneBatchChannel(state, r, i);
    EXPECT_EQ(phoneBatchChannelChips(state, r).note, "0 of 3");
}

TEST(PhoneBatchSteps, ChoiceTitles) {
    const std::pair<BatchHandoffSourceMode, std::string_view> sources[] = {
        {BatchHandoffSourceMode::raw, "Original Recording Data"},
        {BatchHandoffSourceMode::latestPreparedRun, "Latest Preprocessing Run"},
        {BatchHandoffSourceMode::specificPreparedRun, "A Run for Each Recording"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(kPhoneBatchSourceOrder[i], sources[i].first);
        EXPECT_EQ(phoneBatchSourceTitle(sources[i].first), sources[i].second);
    }
    const std::pair<BatchHandoffChannelMode, std::string_view> channels[] = {
        {BatchHandoffChannelMode::visibleSelectedChannels, "Each Recording's Own"},
        {BatchHandoffChannelMode::commonChannels, "Shared by All"},
        {BatchHandoffChannelMode::perRecordingSelection, "Chosen for Each"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(kPhoneBatchChannelOrder[i], channels[i].first);
        EXPECT_EQ(phoneBatchChannelTitle(channels[i].first), channels[i].second);
    }
    using Mode = bh::BatchHandoffWorkspaceMode;
    EXPECT_EQ(kPhoneBatchOutputOrder[0], Mode::ultimatePackage);
    EXPECT_EQ(phoneBatchOutputTitle(Mode::ultimatePackage), "Generate Complete Handoffs");
    EXPECT_EQ(phoneBatchOutputTitle(Mode::package), "Export Batch Setup");
    EXPECT_EQ(phoneBatchGenerateTitle(Mode::ultimatePackage), "Generate");
    EXPECT_EQ(phoneBatchGenerateTitle(Mode::package), "Save Setup");
}

}  // namespace
}  // namespace nevo::compact
