#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/quality/ChannelReviews.h"
#include "support/RecordingFixture.h"
#include "viewer/panels/ElectrodeMapControls.h"
#include "viewer/panels/ElectrodeMapPageSettings.h"

namespace nevo {
namespace {

using Choice = ElectrodeColourChoice;

TEST(ElectrodeMapControlsTest, CaptionsStripValuesAndMenu) {
    EXPECT_EQ(electrodeMapColourCaption(Choice::regions, false), "Colour by area");
    EXPECT_EQ(electrodeMapColourCaption(Choice::plain, true), "No colour");
    EXPECT_EQ(electrodeMapColourCaption(Choice::alpha, false), "Alpha Power of the window on screen");
    EXPECT_EQ(electrodeMapColourCaption(Choice::alpha, true), "Alpha Share of the window on screen");
    EXPECT_EQ(electrodeMapColourCaption(Choice::lineNoise, true), "Line Noise of the window on screen");
    EXPECT_EQ(electrodeMapColourCaption(Choice::badScore, false), "The whole recording's check");
    EXPECT_EQ(electrodeMapColourStripValue(Choice::alpha, false), "Alpha 8\u201313 Hz");
    EXPECT_EQ(electrodeMapColourStripValue(Choice::delta, true), "Delta Share 0.5\u20134 Hz");
    EXPECT_EQ(electrodeMapColourStripValue(Choice::amplitude, true), "Amplitude");

    const auto bare = electrodeMapColourMenu(false, false);
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].choices, (std::vector<Choice>{Choice::regions, Choice::plain}));
    const auto full = electrodeMapColourMenu(true, true);
    ASSERT_EQ(full.size(), 4u);
    EXPECT_TRUE(full[1].hasRelativeToggle);
    EXPECT_EQ(full[2].choices, (std::vector<Choice>{Choice::amplitude, Choice::lineNoise}));
    EXPECT_EQ(full[3].title, "Check");
    EXPECT_EQ(electrodeMapColourMenu(false, true).back().choices, std::vector<Choice>{Choice::badScore});

    EXPECT_EQ(firstUseColourValue(std::nullopt), std::optional<std::string>("alpha"));
    EXPECT_EQ(firstUseColourValue(std::string("plain")), std::nullopt);
}

TEST(ElectrodeMapControlsTest, ControlRowsAndSummaries) {
    auto rows = electrodeMapControlRows(false, false, Choice::regions, false);
    EXPECT_FALSE(rows.colourSeparator);  // the colour row is last
    rows = electrodeMapControlRows(false, false, Choice::alpha, false);
    EXPECT_TRUE(rows.scalp && rows.colourSeparator && !rows.scalpSeparator);
    rows = electrodeMapControlRows(true, true, Choice::alpha, true);
    EXPECT_TRUE(rows.scalpSeparator && rows.placement && rows.selection && rows.badChannels);

    Recording recording = testing::minimalRecording();
    recording.channels = {testing::channel(0, "Fp1"), testing::channel(1, "T3"), testing::channel(2, "O2")};
    ElectrodeMap map;
    EXPECT_EQ(electrodeMapPlacementValueText(map, recording), "From the names");
    map.isFromLayout = true;
    recording.electrodeLayout = RecordingElectrodeLayout{};
    EXPECT_EQ(electrodeMapPlacementValueText(map, recording), "");
    recording.electrodeLayout->capName = "cap.sfp";
    recording.electrodeLayout->fileName = "cap.sfp";
    EXPECT_EQ(electrodeMapPlacementValueText(map, recording), "cap.sfp");
    recording.electrodeLayout->capName = "BioSemi 64";
    EXPECT_EQ(electrodeMapPlacementValueText(map, recording), "BioSemi 64, cap.sfp");

    EXPECT_EQ(electrodeMapBadChannelSummary(recording, std::nullopt), std::nullopt);
    RecordingBadChannelReview review;
    review.markedBad = {0, 1};
    const auto summary = electrodeMapBadChannelSummary(recording, review);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->accessibilityValue, "Fp1, T3 marked bad");

    EXPECT_EQ(electrodeMapPairsNotDrawnTrailing(std::nullopt), std::nullopt);
    MontagePreset montage;
    montage.mode = MontageMode::averageReference;
    EXPECT_EQ(electrodeMapPairsNotDrawnTrailing(montage), std::nullopt);
    montage.mode = MontageMode::bipolar;
    EXPECT_EQ(electrodeMapPairsNotDrawnTrailing(montage), std::optional<std::string>("Bipolar montage"));
}

TEST(ElectrodeMapControlsTest, SuggestedPlacement) {
    Recording recording = testing::minimalRecording();
    recording.channels.clear();
    std::vector<std::string> labels;
    for (const char bank : {'A', 'B'})
        for (int i = 1; i <= 32; ++i) labels.push_back(bank + std::to_string(i));
    for (std::size_t i = 0; i < labels.size(); ++i)
        recording.channels.push_back(testing::channel(static_cast<std::int64_t>(i), labels[i]));
    const auto guess = ElectrodeNamingGuess::guess(labels);
    const auto choices = electrodeMapPlacementChoices(guess);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].label,
              "Place as " + std::string(BuiltInCaps::title(BuiltInElectrodeLayout::biosemi64)));
    EXPECT_EQ(choices[0].cap, BuiltInElectrodeLayout::biosemi64);
    EXPECT_EQ(choices[1].label, "Choose a Layout\u2026");
    const auto unknown = electrodeMapPlacementChoices(ElectrodeNamingGuess::guess({"Foo", "Bar"}));
    EXPECT_EQ(unknown[0].label, "Import Position File\u2026");
    EXPECT_EQ(unknown[0].start, ElectrodeMapPlacementStart::importFile);

    const Timestamp now = Timestamp::now();
    const auto placed =
        placeSuggestedLayout(recording, BuiltInElectrodeLayout::biosemi64, mainElectrodeBundle(), now);
    ASSERT_TRUE(std::holds_alternative<Recording>(placed));
    const auto& layout = std::get<Recording>(placed).electrodeLayout;
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->source, RecordingElectrodeLayout::Source::positionFile);
    EXPECT_EQ(layout->capName,
              std::optional<std::string>(std::string(BuiltInCaps::title(BuiltInElectrodeLayout::biosemi64))));
    EXPECT_EQ(layout->confirmedAt, now);
    // A cap that places none of the channels, or a recording gone: the layout list opens.
    Recording tenTwenty = recording;
    tenTwenty.channels = {testing::channel(0, "Fp1")};
    EXPECT_EQ(std::get<ElectrodeMapPlacementStart>(placeSuggestedLayout(
                  tenTwenty, BuiltInElectrodeLayout::hydroCel256, mainElectrodeBundle(), now)),
              ElectrodeMapPlacementStart::chooseLayout);
    EXPECT_EQ(std::get<ElectrodeMapPlacementStart>(placeSuggestedLayout(
                  std::nullopt, BuiltInElectrodeLayout::biosemi64, mainElectrodeBundle(), now)),
              ElectrodeMapPlacementStart::chooseLayout);
}

TEST(ElectrodeMapControlsTest, StoredSettingsAndSizes) {
    InMemorySettings store;
    const auto first = ElectrodeMapPageSettings::load(store);
    const ElectrodeMapPageSettings defaults;
    EXPECT_EQ(first, defaults);  // regions on, "regions", absolute, scalp filled, 10-20
    EXPECT_TRUE(first.colour.fillsScalp);
    EXPECT_EQ(first.names(), ElectrodeMapNames::tenTwenty);
    auto changed = first;
    setColourChoice(changed.colour, Choice::plain);
    changed.setNames(ElectrodeMapNames::all);
    changed.saveChanges(store, first);
    EXPECT_EQ(store.stringValue("workspaceElectrodeMapColour"), std::optional<std::string>("plain"));
    EXPECT_EQ(store.boolValue("workspaceElectrodeMapShowsRegions"), std::optional<bool>(false));
    EXPECT_EQ(store.value("workspaceElectrodeMapScalp"), std::nullopt);  // unchanged values are not written
    EXPECT_EQ(ElectrodeMapPageSettings::load(store), changed);
    ElectrodeMapPageSettings::applyFirstColourDefault(store);
    EXPECT_EQ(store.stringValue("workspaceElectrodeMapColour"), std::optional<std::string>("plain"));
    InMemorySettings empty;
    ElectrodeMapPageSettings::applyFirstColourDefault(empty);
    EXPECT_EQ(empty.stringValue("workspaceElectrodeMapColour"), std::optional<std::string>("alpha"));
    store.setValue("workspaceElectrodeMapNames", std::string("all"));
    EXPECT_EQ(ElectrodeMapPageSettings::load(store).names(), ElectrodeMapNames::tenTwenty);
    // The compact card's regions switch is its own setting, off until turned on.
    EXPECT_FALSE(loadCardShowsRegions(store));
    saveCardShowsRegions(store, true);
    EXPECT_TRUE(loadCardShowsRegions(store));
    EXPECT_EQ(store.boolValue("electrodeMapShowsRegions"), std::optional<bool>(true));
    EXPECT_EQ(store.boolValue("workspaceElectrodeMapShowsRegions"), std::optional<bool>(false));

    EXPECT_EQ(electrodeMapPageHeadColumnWidth(1000, 700), std::optional<double>(394));
    EXPECT_NEAR(*electrodeMapPageHeadColumnWidth(600, 700), 330, 1e-9);
    EXPECT_EQ(electrodeMapPageHeadColumnWidth(1000, 250), std::optional<double>(274));
    EXPECT_EQ(electrodeMapPageHeadColumnWidth(559, 700), std::nullopt);
    const auto& style = ElectrodeMapStyle::standard();
    EXPECT_EQ(electrodeMapPanelWidth(600, style), 280);
    EXPECT_EQ(electrodeMapPanelWidth(960, style), 320);
    EXPECT_EQ(electrodeMapPanelWidth(1500, style), 340);
}

}  // namespace
}  // namespace nevo
