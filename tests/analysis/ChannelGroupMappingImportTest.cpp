#include <gtest/gtest.h>

#include "analysis/ChannelGroupMappingImport.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using testing::channel;

Recording recording() {
    Recording r = testing::minimalRecording();
    r.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "O1"), channel(3, "o1"), channel(4, "Cz")};
    return r;
}

std::vector<std::pair<std::string, std::vector<std::int64_t>>> groups(const RegionPreset& p) {
    std::vector<std::pair<std::string, std::vector<std::int64_t>>> out;
    for (const auto& r : p.regions) out.emplace_back(r.name, r.channelIndexes);
    return out;
}

TEST(ChannelGroupMappingImport, BuildsSortedGroupsAndWarnsForUnresolvedLabels) {
    const auto [preset, warnings] = regionPresetFromCSVMapping(
        "\n Channel , Note, Channel_GROUP\r\nfp2,x,Frontal\nFP1,\"a, b\",Frontal\nfp2,,Frontal\nO1,,Back\n"
        "Cz,,\nPz,,Back\nshort\n\"Cz\",\"y,z\",Central\n",
        recording(), "Imported Channel Group Mapping");
    EXPECT_EQ(groups(preset), (std::vector<std::pair<std::string, std::vector<std::int64_t>>>{
                                  {"Central", {4}}, {"Frontal", {0, 1}}}));
    EXPECT_TRUE(preset.allowsChannelsInMultipleRegions);
    EXPECT_EQ(preset.name, "Imported Channel Group Mapping");
    EXPECT_EQ(preset.recordingId, recording().id);
    const std::string tail =
        " is missing or ambiguous; select a stable channel index to resolve it. This row was "
        "not imported.";
    EXPECT_EQ(warnings, (std::vector<std::string>{"Channel label O1" + tail, "Channel label Pz" + tail}));
}

TEST(ChannelGroupMappingImport, HeaderProblemsGiveAnEmptyPreset) {
    const auto legacy = regionPresetFromCSVMapping("channel,Region\nCz,Mid\n", recording(), "p");
    EXPECT_EQ(groups(legacy.first).size(), 1U);
    EXPECT_TRUE(legacy.second.empty());
    struct Case {
        std::string text;
        std::string warning;
    };
    for (const Case& c :
         std::vector<Case>{{" \n\r\n", "CSV mapping is empty."},
                           {"label,channel_group\nCz,Mid",
                            "CSV mapping must include channel and channel_group columns. Legacy "
                            "structure and region columns are also accepted."}}) {
        const auto [preset, warnings] = regionPresetFromCSVMapping(c.text, recording(), "p");
        EXPECT_TRUE(preset.regions.empty());
        EXPECT_FALSE(preset.allowsChannelsInMultipleRegions);
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    }
}

}  // namespace
}  // namespace nevo
