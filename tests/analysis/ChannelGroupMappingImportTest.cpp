/*
 * Tests the import of a CSV table that assigns channel labels to groups, from raw text to a region
 * preset with its warnings. Text that is empty, over its limits or without the needed columns
 * yields an empty preset and one warning. Otherwise rows are handled one by one: labels are
 * resolved against a small recording, group names are cleaned, and rows whose label cannot be
 * resolved are reported up to a limit.
 */
#include <gtest/gtest.h>

#include "analysis/ChannelGroupMappingImport.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using testing::channel;

Recording recording() {
    Recording r = testing::minimalRecording();
    // O1 and o1 differ only in case. Labels are matched without regard to case, so either spelling
    // is ambiguous.
    r.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "O1"), channel(3, "o1"), channel(4, "Cz")};
    return r;
}

// Reduces a preset to names and channel indexes so that whole results can be compared at once.
std::vector<std::pair<std::string, std::vector<std::int64_t>>> groups(const RegionPreset& p) {
    std::vector<std::pair<std::string, std::vector<std::int64_t>>> out;
    for (const auto& r : p.regions) out.emplace_back(r.name, r.channelIndexes);
    return out;
}

TEST(ChannelGroupMappingImport, BuildsSortedGroupsAndWarnsForUnresolvedLabels) {
    // The text mixes a leading blank line, CRLF, padded and oddly cased column names, and quoted
    // commas. The repeated fp2 row must not add the channel twice. The Cz row without a group and
    // the one-field row are skipped without a warning.
    const auto [preset, warnings] = regionPresetFromCSVMapping(
        "\n Channel , Note, Channel_GROUP\r\nfp2,x,Frontal\nFP1,\"a, b\",Frontal\nfp2,,Frontal\nO1,,Back\n"
        "Cz,,\nPz,,Back\nshort\n\"Cz\",\"y,z\",Central\n",
        recording(), "Imported Channel Group Mapping");
    // Groups come out by name and channels by index, although fp2 was listed before FP1. Back is
    // absent because neither of its rows resolved.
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
    // Region is accepted as the older name of the group column, again whatever its case.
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
        // A refused import leaves this flag off, while a successful one turns it on.
        EXPECT_FALSE(preset.allowsChannelsInMultipleRegions);
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    }
}

TEST(ChannelGroupMappingImport, AMappingOverItsBoundsIsRefusedAndRowWarningsAreCapped) {
    const std::string header = "channel,channel_group\n";
    std::string rows;
    // Fills the table to exactly the row limit; the column row does not count towards it.
    for (std::size_t i = 0; i < kChannelGroupMappingRowLimit; ++i) rows += "Cz,Mid\n";
    struct Case {
        std::string text;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> refused = {
        {header + std::string(kChannelGroupMappingByteLimit, 'x'),
         {"CSV mapping is too large: at most 1 MiB of text can be imported."}},
        {header + rows + "Cz,Mid\n", {"CSV mapping has too many rows: at most 10,000 rows can be imported."}},
    };
    for (const auto& c : refused) {
        const auto [preset, warnings] = regionPresetFromCSVMapping(c.text, recording(), "p");
        EXPECT_TRUE(preset.regions.empty());
        EXPECT_EQ(warnings, c.warnings);
        // The refusal can be asked for on its own and must give the same sentence as the import.
        EXPECT_EQ(channelGroupMappingRefusal(c.text), c.warnings.front());
    }
    // At the row limit, and blank lines not counted.
    EXPECT_EQ(channelGroupMappingRefusal(header + rows + "\n \n"), std::nullopt);
    // Ten thousand repeats of one assignment collapse into a single group.
    EXPECT_EQ(groups(regionPresetFromCSVMapping(header + rows, recording(), "p").first).size(), 1u);

    const std::string tail =
        " is missing or ambiguous; select a stable channel index to resolve it. This row was "
        "not imported.";
    // Twenty rows are named and the rest are summed up in one closing line: 21 - 20 = 1 takes the
    // singular wording, and 2500 - 20 = 2480 the plural with a thousands separator.
    for (const auto& [unresolved, last] : std::vector<std::pair<int, std::string>>{
             {21, "And 1 more channel label is missing or ambiguous; that row was not imported."},
             {2500,
              "And 2,480 more channel labels are missing or ambiguous; those rows were not imported."}}) {
        std::string text = header;
        for (int i = 0; i < unresolved; ++i) text += "X" + std::to_string(i) + ",Mid\n";
        const auto warnings = regionPresetFromCSVMapping(text + "Cz,Mid\n", recording(), "p").second;
        // The extra entry is the closing line. The valid Cz row at the end adds no warning.
        ASSERT_EQ(warnings.size(), kChannelGroupMappingWarningLimit + 1);
        EXPECT_EQ(warnings.front(), "Channel label X0" + tail);
        EXPECT_EQ(warnings[kChannelGroupMappingWarningLimit - 1], "Channel label X19" + tail);
        EXPECT_EQ(warnings.back(), last);
    }
}

TEST(ChannelGroupMappingImport, GroupNamesAreCleanedOfControlsAndBounded) {
    std::string longName;
    for (int i = 0; i < 100; ++i) longName += "\u00E9";  // e-acute: two bytes, one character
    // The null character is appended as a char, because inside the literal it would end the string
    // early. The names also carry direction marks, a tab and, in the Fp2 row, nothing but
    // controls.
    const std::string text = std::string("channel,channel_group\n") + "Cz,\"Mid\u202Eline\u2066\"\n" +
                             "Fp1," + std::string("Left") + '\0' + "\tSide\u200F\n" + "Fp2,\u202E\u2069\n" +
                             "Cz,\"" + longName + "\"\n" + "Cz,\u0644\u200D\u0644\n";
    const auto [preset, warnings] = regionPresetFromCSVMapping(text, recording(), "p");
    std::vector<std::string> names;
    for (const auto& r : preset.regions) names.push_back(r.name);
    std::string bounded;
    for (int i = 0; i < 80; ++i) bounded += "\u00E9";
    // A name left blank by the cleaning is no group; joiners inside a word stay.
    EXPECT_EQ(names, (std::vector<std::string>{"Left  Side", "Mid line", bounded, "\u0644\u200D\u0644"}));
    EXPECT_TRUE(warnings.empty());
    // Called directly, the cleaning keeps the trailing spaces, so trimming is a separate step of
    // the import.
    EXPECT_EQ(cleanedChannelGroupName(std::string("a\u061Cb\u200Bc\x7F") + '\0'), "a b c  ");
    EXPECT_EQ(cleanedChannelGroupName(std::string(5'000'000, 'g')), std::string(80, 'g'));
}

}  // namespace
}  // namespace nevo
