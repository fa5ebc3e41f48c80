#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/RecordingFixture.h"
#include "TopographyFixture.h"
#include "base/Base64.h"
#include "electrodes/PowerSpectrumTopography.h"
#include "figures/FigureFiles.h"

namespace nevo {
namespace {

using testing::bandOf;
using testing::channelResult;
using B = PowerSpectrumFrequencyBand;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(PowerSpectrumTopographyTest, BandValuesTakeOnlyValidEntriesOfRecordedChannels) {
    struct Case {
        const char* what;
        std::function<void(PowerSpectrumChannelResult&)> change;
        std::optional<double> absolute;  // alpha value of the channel, absolute mode
        std::optional<double> relative;  // and relative mode
    };
    const std::vector<Case> cases = {
        {"valid entry", [](auto&) {}, 3.0, 12.5},
        {"no validity", [](auto& r) { bandOf(r, B::alpha).validity.reset(); }, std::nullopt, std::nullopt},
        {"invalid", [](auto& r) { bandOf(r, B::alpha).validity = testing::unavailable(); }, std::nullopt,
         std::nullopt},
        {"no relative validity", [](auto& r) { bandOf(r, B::alpha).relativeValidity.reset(); }, 3.0,
         std::nullopt},
        {"invalid relative", [](auto& r) { bandOf(r, B::alpha).relativeValidity = testing::unavailable(); },
         3.0, std::nullopt},
        {"derived channel", [](auto& r) { r.derivedChannelID = "8C2E0B8A-0000-4000-8000-000000000001"; },
         std::nullopt, std::nullopt},
        {"no alpha entry",
         [](auto& r) { std::erase_if(r.bandPowers, [](auto& p) { return p.band == B::alpha; }); },
         std::nullopt, std::nullopt},
        {"not finite is kept", [](auto& r) { bandOf(r, B::alpha).absolutePower = nan; }, nan, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PowerSpectrumAnalysis analysis;
        analysis.channelResults.push_back(channelResult("Cz", 1, 0.125));
        c.change(analysis.channelResults[0]);
        for (const bool relative : {false, true}) {
            const auto values = PowerSpectrumTopography::bandValues(analysis, B::alpha, relative);
            const auto expected = relative ? c.relative : c.absolute;
            ASSERT_EQ(values.contains("Cz"), expected.has_value()) << "relative " << relative;
            if (!expected) continue;
            if (std::isnan(*expected))
                EXPECT_TRUE(std::isnan(values.at("Cz")));
            else
                EXPECT_DOUBLE_EQ(values.at("Cz"), *expected);
        }
    }

    // The first entry of a band counts; a later result with the same label replaces the earlier.
    PowerSpectrumAnalysis analysis;
    analysis.channelResults = {channelResult("Cz", 1), channelResult("Cz", 10)};
    analysis.channelResults[1].bandPowers.push_back({B::alpha, 99, 0.5, testing::valid(), testing::valid()});
    EXPECT_EQ(PowerSpectrumTopography::bandValues(analysis, B::alpha, false).at("Cz"), 30);
}

TEST(PowerSpectrumTopographyTest, BuildPlacesRangesAndLeavesBadChannelsOutOfTheColours) {
    auto analysis = testing::tenTwentyAnalysis();
    analysis.channelResults.push_back(channelResult("ECG", 1000));  // no place on the head
    // The largest value belongs to a bad channel: it must shape no range and no colour.
    bandOf(analysis.channelResults[9], B::alpha).absolutePower = 1e6;  // Cz

    const auto perMap = PowerSpectrumTopography::build(analysis, false, false, {"Cz", "Xx"}, std::nullopt);
    ASSERT_EQ(perMap.maps.size(), 5u);
    EXPECT_EQ(perMap.unit, "µV²");
    EXPECT_EQ(perMap.bad, (std::vector<std::string>{"Cz", "Xx"}));
    EXPECT_EQ(perMap.placed.size(), 19u);  // the bad Cz counts, ECG has no place
    EXPECT_TRUE(std::is_sorted(perMap.placed.begin(), perMap.placed.end()));
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(perMap.maps[i].band, PowerSpectrumTopography::bands[i]);
    const auto& alpha = perMap.maps[2];
    EXPECT_EQ(alpha.picture.electrodes.size(), 18u);
    ASSERT_EQ(alpha.picture.excluded.size(), 1u);
    EXPECT_EQ(alpha.picture.excluded[0].label, "Cz");
    EXPECT_EQ(alpha.picture.values.at("Cz"), 1e6);
    EXPECT_EQ(alpha.picture.values.at("ECG"), 3000);
    // Per map: alpha's own values without Cz, ECG included (placed or not); logarithmic.
    EXPECT_EQ(alpha.range, (ScalpMapRange{3, 3000, true}));
    EXPECT_EQ(perMap.maps[0].range, (ScalpMapRange{1, 1000, true}));
    ASSERT_TRUE(alpha.picture.image);
    EXPECT_EQ(alpha.picture.image->width, 120);

    // Shared: every map on the range of all bands' kept values.
    const auto shared = PowerSpectrumTopography::build(analysis, false, true, {"Cz"}, std::nullopt);
    for (const auto& map : shared.maps) EXPECT_EQ(map.range, (ScalpMapRange{1, 5000, true}));

    // Relative: percentages on a linear range.
    const auto relative = PowerSpectrumTopography::build(analysis, true, false, {}, std::nullopt);
    EXPECT_EQ(relative.unit, "%");
    EXPECT_TRUE(relative.isRelative);
    ASSERT_TRUE(relative.maps[0].range);
    EXPECT_FALSE(relative.maps[0].range->isLogarithmic);
    EXPECT_DOUBLE_EQ(relative.maps[0].range->upper, 20.0);  // ECG: 0.2 of the total
}

TEST(PowerSpectrumTopographyTest, MapsWithoutImages) {
    // Only montage-derived results: five empty maps.
    PowerSpectrumAnalysis derived;
    derived.channelResults.push_back(channelResult("Fp1-F3", 1));
    derived.channelResults[0].derivedChannelID = "0B6C8E2A-5D4F-4C3B-9A1E-2F7D6C5B4A40";
    auto t = PowerSpectrumTopography::build(derived, false, true, {}, std::nullopt);
    ASSERT_EQ(t.maps.size(), 5u);
    EXPECT_TRUE(t.placed.empty());
    for (const auto& map : t.maps) {
        EXPECT_FALSE(map.range);
        EXPECT_FALSE(map.picture.image);
        EXPECT_TRUE(map.picture.values.empty());
    }

    // Two good placed channels: a range but no image.
    PowerSpectrumAnalysis two;
    two.channelResults = {channelResult("Cz", 1), channelResult("Pz", 2)};
    t = PowerSpectrumTopography::build(two, false, false, {}, std::nullopt);
    EXPECT_EQ(t.placed.size(), 2u);
    EXPECT_TRUE(t.maps[0].range);
    EXPECT_FALSE(t.maps[0].picture.image);

    // One electrode whose value is not finite: the range comes from the finite ones, no image.
    auto analysis = testing::tenTwentyAnalysis();
    bandOf(analysis.channelResults[0], B::delta).absolutePower = nan;
    t = PowerSpectrumTopography::build(analysis, false, false, {}, std::nullopt);
    EXPECT_EQ(t.maps[0].range, (ScalpMapRange{2, 19, true}));
    EXPECT_FALSE(t.maps[0].picture.image);
    EXPECT_TRUE(t.maps[1].picture.image);
    // A single distinct value gives a linear range widened by 0.5.
    PowerSpectrumAnalysis flat;
    for (const auto& label : testing::tenTwentyLabels())
        flat.channelResults.push_back(channelResult(label, 4));
    t = PowerSpectrumTopography::build(flat, false, false, {}, std::nullopt);
    EXPECT_EQ(t.maps[0].range, (ScalpMapRange{3.5, 4.5, false}));
    EXPECT_TRUE(t.maps[0].picture.image);
}

TEST(PowerSpectrumTopographyTest, PlacedLayoutDecidesThePlaces) {
    // With a layout only the labels it holds have a place, whatever their names.
    RecordingElectrodeLayout layout;
    layout.positions = {
        {"A", 0, 1, 0, std::nullopt}, {"B", 1, 0, 0, std::nullopt}, {"C", 0, 0, 1, std::nullopt}};
    PowerSpectrumAnalysis analysis;
    analysis.channelResults = {channelResult("A", 1), channelResult("B", 2), channelResult("C", 3),
                               channelResult("Cz", 4)};
    const auto t = PowerSpectrumTopography::build(analysis, false, false, {}, layout);
    EXPECT_EQ(t.placed, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(t.maps[0].picture.image);
}

TEST(PowerSpectrumTopographyTest, ReviewedBadLabels) {
    auto recording = testing::minimalRecording();
    recording.channels = {testing::channel(0, "Fp1"), testing::channel(1, "Cz"), testing::channel(1, "Dup"),
                          testing::channel(2, "O2")};
    PowerSpectrumAnalysis analysis;
    EXPECT_TRUE(PowerSpectrumTopography::reviewedBadLabels(recording, analysis).empty());  // no review
    recording.badChannelReview = RecordingBadChannelReview{};
    recording.badChannelReview->markedBad = {2, 7, 1};
    // Marking order; an index no channel has is skipped; the first channel of an index counts.
    EXPECT_EQ(PowerSpectrumTopography::reviewedBadLabels(recording, analysis),
              (std::vector<std::string>{"O2", "Cz"}));
    analysis.parameters.dataSource.reset();  // no data source counts as raw
    EXPECT_EQ(PowerSpectrumTopography::reviewedBadLabels(recording, analysis).size(), 2u);
    analysis.parameters.dataSource =
        AnalysisDataSourceSnapshot::processed(testing::fixedId(9), "Run", {}, {}, {}, {});
    EXPECT_TRUE(PowerSpectrumTopography::reviewedBadLabels(recording, analysis).empty());
}

TEST(PowerSpectrumTopographyTest, TitlesAndNumberTexts) {
    const std::vector<std::pair<B, std::string>> titles = {{B::delta, "Delta 0.5 to 4 Hz"},
                                                           {B::theta, "Theta 4 to 8 Hz"},
                                                           {B::alpha, "Alpha 8 to 13 Hz"},
                                                           {B::beta, "Beta 13 to 30 Hz"},
                                                           {B::gamma, "Gamma 30 to 80 Hz"}};
    for (const auto& [band, title] : titles) EXPECT_EQ(PowerSpectrumTopography::bandTitle(band), title);
    EXPECT_EQ(trimmedNumberText(4), "4");
    EXPECT_EQ(trimmedNumberText(0.5), "0.5");
    EXPECT_EQ(trimmedNumberText(-0.0), "0");
    EXPECT_EQ(trimmedNumberText(0.25), "0.2");  // "%.1f" rounds the binary value half to even
}

TEST(PowerSpectrumTopographyTest, BandPowerTable) {
    PowerSpectrumAnalysis analysis;
    analysis.channelResults = {channelResult("Fz", 1, 0.125), channelResult("Cz", 1000, 0.3),
                               channelResult("Pz", 2, 0.05), channelResult("T7", 5)};
    // T7 has theta but no alpha: last, "Unavailable" in its alpha column.
    std::erase_if(analysis.channelResults[3].bandPowers, [](auto& p) { return p.band == B::alpha; });
    // A bad channel is still a row; a derived one is not.
    analysis.channelResults.push_back(channelResult("Fz-Cz", 1e9));
    analysis.channelResults.back().derivedChannelID = "0B6C8E2A-5D4F-4C3B-9A1E-2F7D6C5B4A41";

    const auto absolute = PowerSpectrumTopography::bandPowerTable(analysis, false);
    EXPECT_EQ(absolute.rowTitle, "Channel");
    ASSERT_EQ(absolute.columns.size(), 5u);
    EXPECT_EQ(absolute.columns[0], (AnalysisTableColumn{"Delta", std::nullopt, false}));
    EXPECT_EQ(absolute.columns[4].title, "Gamma");
    EXPECT_FALSE(absolute.turnedTitle);
    EXPECT_TRUE(absolute.cautionValues.empty());
    ASSERT_EQ(absolute.rows.size(), 4u);
    std::vector<std::string> order;
    for (const auto& row : absolute.rows) order.push_back(row.name);
    EXPECT_EQ(order, (std::vector<std::string>{"Cz", "Pz", "Fz", "T7"}));
    EXPECT_EQ(absolute.rows[0].values, (std::vector<std::string>{"1000", "2000", "3000", "4000", "5000"}));
    EXPECT_EQ(absolute.rows[3].values[2], "Unavailable");
    EXPECT_EQ(absolute.rows[3].values[1], "10");
    EXPECT_FALSE(absolute.rows[0].note);

    const auto relative = PowerSpectrumTopography::bandPowerTable(analysis, true);
    EXPECT_EQ(relative.rows[0].name, "Cz");
    EXPECT_EQ(relative.rows[1].values[0], "12.5%");  // Fz's 0.125

    // Equal values keep their order; a missing value sorts after minus infinity's equals.
    std::vector<std::string> labels{"a", "b", "c", "d"};
    sortLabelsByValueDescending(labels, {{"a", 1}, {"b", 2}, {"c", 1}});
    EXPECT_EQ(labels, (std::vector<std::string>{"b", "a", "c", "d"}));
    // A NaN sorts with the missing values (compared as it is, it would break the sort's ordering).
    labels = {"n1", "a", "missing", "n2", "b", "c"};
    sortLabelsByValueDescending(labels, {{"n1", nan}, {"a", 1}, {"n2", nan}, {"b", 3}, {"c", 2}});
    EXPECT_EQ(labels, (std::vector<std::string>{"b", "c", "a", "n1", "missing", "n2"}));
}

TEST(PowerSpectrumTopographyTest, CsvText) {
    PowerSpectrumAnalysis analysis;
    analysis.channelResults = {channelResult("O2", 0.000123456789, 0.5),
                               channelResult("Cz", 1234567, 0.123456), channelResult("=cmd|' /C calc'!A0", 1),
                               channelResult("C3, left", 2)};
    // Absolute valid, relative not: _uv2 filled, _percent empty.
    for (auto& p : analysis.channelResults[1].bandPowers) p.relativeValidity = testing::unavailable();
    // A channel without any valid absolute value is no line, a derived channel neither.
    analysis.channelResults.push_back(channelResult("Fz", 1));
    for (auto& p : analysis.channelResults.back().bandPowers) p.validity = testing::unavailable();
    analysis.channelResults.push_back(channelResult("Fp1-F3", 1));
    analysis.channelResults.back().derivedChannelID = "0B6C8E2A-5D4F-4C3B-9A1E-2F7D6C5B4A42";
    testing::expectMatchesTextGolden(PowerSpectrumTopography::csvText(analysis, "QVR-AB12", 12, 30),
                                     "topography.csv");
}

// A topography made by hand: the SVG writer reads only its fields.
PowerSpectrumTopography handMadeTopography() {
    PowerSpectrumTopography t;
    t.unit = "µV²";
    const auto placed = scalpPositions({"Fp1", "Cz", "O2", "T8"}, std::nullopt);
    for (std::size_t i = 0; i < PowerSpectrumTopography::bands.size(); ++i) {
        PowerSpectrumTopography::Map map;
        map.band = PowerSpectrumTopography::bands[i];
        map.picture.electrodes = {placed[0], placed[1], placed[2]};
        map.picture.excluded = {placed[3]};
        if (i != 3)
            map.range =
                ScalpMapRange{0.5 + static_cast<double>(i), 1234.5 * static_cast<double>(i + 1), true};
        t.maps.push_back(map);
    }
    t.placed = {"Cz", "Fp1", "O2", "T8"};
    t.bad = {"T8"};
    return t;
}

TEST(PowerSpectrumTopographyTest, SvgTextGolden) {
    // No images here (the PNG bytes are the encoder's); outlines, dots, titles, bars, escaping.
    testing::expectMatchesTextGolden(
        PowerSpectrumTopography::svgText(handMadeTopography(), "R&D <test> \"q\" &amp;",
                                         "Rec | 00:00 to 00:30"),
        "topography.svg");
}

TEST(PowerSpectrumTopographyTest, SvgEmbedsEachMapsPicture) {
    const auto t =
        PowerSpectrumTopography::build(testing::tenTwentyAnalysis(), false, false, {"Cz"}, std::nullopt);
    const std::string svg = PowerSpectrumTopography::svgText(t, "T", "S");
    EXPECT_TRUE(
        svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"860\" height=\"300\" "
                        "viewBox=\"0 0 860 300\""));
    EXPECT_TRUE(svg.ends_with("</g>\n</svg>\n"));
    for (const char* centre : {"90.0", "260.0", "430.0", "600.0", "770.0"})
        EXPECT_NE(
            svg.find("<circle cx=\"" + std::string(centre) + "\" cy=\"140.0\" r=\"60.199999999999996\" fill"),
            std::string::npos)
            << centre;
    // The first map's image decodes to the picture's own pixels.
    const std::string head =
        "<image x=\"29.800000000000004\" y=\"79.80000000000001\" width=\"120.39999999999999\" "
        "height=\"120.39999999999999\" clip-path=\"url(#head0)\" href=\"data:image/png;base64,";
    const auto at = svg.find(head);
    ASSERT_NE(at, std::string::npos);
    const auto start = at + head.size();
    const auto encoded = svg.substr(start, svg.find('"', start) - start);
    const auto bytes = base64::decode(encoded);
    ASSERT_TRUE(bytes);
    const auto decoded = figures::decodePng(std::string(bytes->begin(), bytes->end()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->bytes, t.maps[0].picture.image->bytes);
    // The bad Cz is drawn after the good dots of its map, larger and opaque red.
    const auto group = svg.substr(0, svg.find("</g>"));
    const auto bad = group.find("r=\"3.2\" fill=\"#e5534b\" fill-opacity=\"1.0\"><title>Cz</title>");
    ASSERT_NE(bad, std::string::npos);
    EXPECT_EQ(group.find("r=\"1.6\"", bad), std::string::npos);
    EXPECT_NE(
        group.find(
            "<stop offset=\"0.0\" stop-color=\"rgb(127,200,240)\"/><stop offset=\"0.5\" "
            "stop-color=\"rgb(243,211,107)\"/><stop offset=\"0.78\" stop-color=\"rgb(240,154,85)\"/><stop "
            "offset=\"1.0\" stop-color=\"rgb(229,83,75)\"/>"),
        std::string::npos);

    // A picture the encoder cannot turn into PNG is no image element; the rest stays.
    figures::testing::ScopedPngEncodingFailure failing;
    const std::string without = PowerSpectrumTopography::svgText(t, "T", "S");
    EXPECT_EQ(without.find("<image"), std::string::npos);
    EXPECT_NE(without.find("<title>Fp1</title>"), std::string::npos);
}

}  // namespace
}  // namespace nevo
