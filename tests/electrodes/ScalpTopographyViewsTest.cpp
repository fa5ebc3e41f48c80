/*
 * Checks how band power from a spectrum analysis becomes a row of scalp heads, one per band, with
 * captions, colour bars and exported figures. The live card is driven by repeated update calls,
 * and each call's result tells whether a rebuild took place. The saved variant is updated without
 * a recording. The heads and export tests skip the cards and build the topography directly.
 * Expected numbers rest on the fixture's 19 labels and five mapped bands, so a change there shifts
 * counts, indices and texts here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RecordingFixture.h"
#include "TopographyFixture.h"
#include "base/Files.h"
#include "electrodes/ScalpTopographyViews.h"
#include "figures/FigureFiles.h"
#include "figures/FigureTestSupport.h"

namespace nevo {
namespace {

using testing::channelResult;

// Appends the fixture's labels in list order and hands each its place as the index, counted from
// 0. Fp1 gets 0 and Cz gets 9, and the bad-channel step below relies on that numbering.
Recording tenTwentyRecording() {
    auto recording = testing::minimalRecording();
    std::int64_t index = 0;
    for (const auto& label : testing::tenTwentyLabels())
        recording.channels.push_back(testing::channel(index++, label));
    return recording;
}

TEST(PowerSpectrumTopographyCardTest, BuildsOnFirstShowAndOnEveryKeyChange) {
    // The steps below share one card and build on each other: each expected result depends on the
    // state left by the update before it, so they cannot be reordered freely.
    auto recording = tenTwentyRecording();
    auto analysis = testing::tenTwentyAnalysis();
    PowerSpectrumTopographyCard card;
    // Before the first update there is no topography to count, so the caption reports 0 channels.
    // Its arguments are a start and a length in seconds: 12 and 30 give 00:12 to 00:42.
    EXPECT_EQ(card.content(), PowerSpectrumTopographyCard::Content::drawing);
    EXPECT_EQ(card.caption(12, 30),
              "Band power on the head | 00:12 to 00:42 | 0 channels | spherical spline");

    EXPECT_TRUE(card.update(analysis, recording, PowerSpectrumDisplayMode::absolute, false));
    // Identical arguments give an equal key, so the second call reports no rebuild.
    EXPECT_FALSE(card.update(analysis, recording, PowerSpectrumDisplayMode::absolute, false));
    EXPECT_EQ(card.content(), PowerSpectrumTopographyCard::Content::heads);
    EXPECT_EQ(card.caption(12, 30),
              "Band power on the head | 00:12 to 00:42 | 19 channels | spherical spline");
    EXPECT_FALSE(card.topography()->isRelative);
    EXPECT_EQ(PowerSpectrumTopographyCard::headsNote(*card.topography()).find("Red dots"), std::string::npos);

    // Each control rebuilds.
    EXPECT_TRUE(card.update(analysis, recording, PowerSpectrumDisplayMode::relative, false));
    EXPECT_TRUE(card.topography()->isRelative);
    EXPECT_TRUE(card.update(analysis, recording, PowerSpectrumDisplayMode::relative, true));
    EXPECT_TRUE(card.topography()->sharedScale);

    // The recording's review marks Cz bad: red dot, the red-dots sentence, a rebuild.
    recording.badChannelReview = RecordingBadChannelReview{};
    // Index 9 is Cz in the recording built above. The analysis is untouched, so the rebuild comes
    // from the changed bad labels alone.
    recording.badChannelReview->markedBad = {9};
    EXPECT_TRUE(card.update(analysis, recording, PowerSpectrumDisplayMode::relative, true));
    EXPECT_EQ(card.topography()->bad, (std::vector<std::string>{"Cz"}));
    EXPECT_EQ(card.topography()->maps[0].picture.excluded.at(0).label, "Cz");
    EXPECT_TRUE(PowerSpectrumTopographyCard::headsNote(*card.topography())
                    .ends_with(" Red dots: channels marked bad, left out of the colours."));

    // The same review under a preprocessed run: no bad labels, so the key changes back.
    analysis.parameters.dataSource =
        AnalysisDataSourceSnapshot::processed(testing::fixedId(3), "Run", {}, {}, {}, {});
    // With the bad labels gone, the inputs match those of the earlier relative, shared-scale
    // build. It still counts as a rebuild, because the comparison is with the latest key and not
    // with older ones.
    EXPECT_TRUE(card.update(analysis, recording, PowerSpectrumDisplayMode::relative, true));
    EXPECT_TRUE(card.topography()->bad.empty());
    EXPECT_TRUE(card.topography()->maps[0].picture.excluded.empty());

    // Another result is another key.
    analysis.id = testing::fixedId(4);
    // Only the id differs from the previous call, which is enough to rebuild even though the band
    // powers are the same.
    EXPECT_TRUE(card.update(analysis, recording, PowerSpectrumDisplayMode::relative, true));

    // Two channels on the head: the empty-state text and "2 channels".
    PowerSpectrumAnalysis two;
    two.id = testing::fixedId(5);
    // ECG has no place on the head, so three results yield only two placed channels, one short of
    // the three a map needs.
    two.channelResults = {channelResult("Cz", 1), channelResult("Pz", 2), channelResult("ECG", 3)};
    // A result with too few placed channels still counts as a new key, so update returns true
    // although no heads can be shown.
    EXPECT_TRUE(card.update(two, recording, PowerSpectrumDisplayMode::absolute, false));
    EXPECT_EQ(card.content(), PowerSpectrumTopographyCard::Content::tooFewPlaced);
    EXPECT_EQ(card.caption(0, 65), "Band power on the head | 00:00 to 01:05 | 2 channels | spherical spline");
}

TEST(PowerSpectrumTopographyCardTest, KeyAndTexts) {
    using Key = PowerSpectrumTopographyCard::Key;
    const Key key{testing::fixedId(1), true, false, {"Cz", "Pz"}};
    EXPECT_EQ(key, (Key{testing::fixedId(1), true, false, {"Cz", "Pz"}}));
    EXPECT_NE(key, (Key{testing::fixedId(1), true, false, {"Pz", "Cz"}}));  // element by element
    EXPECT_NE(key, (Key{testing::fixedId(2), true, false, {"Cz", "Pz"}}));
    EXPECT_EQ(PowerSpectrumTopographyCard::colourScaleValue(true), "Shared");
    EXPECT_EQ(PowerSpectrumTopographyCard::colourScaleValue(false), "Per Map");
    EXPECT_EQ(PowerSpectrumTopographyCard::tooFewPlacedText(),
              "Fewer than three channels have a place on the head: name them as 10-20 or 10-10 positions, or "
              "place the electrodes.");
}

TEST(SavedScalpTopographyTest, IgnoresTheRecordingsLayoutAndReview) {
    SavedScalpTopography saved;
    EXPECT_FALSE(saved.showsHeads());
    auto analysis = testing::tenTwentyAnalysis();
    EXPECT_TRUE(saved.update(analysis, true, true));
    // Both flags differ from the first call, yet nothing is rebuilt. The relative topography
    // checked next shows that the first call's choice stays in force for this analysis.
    EXPECT_FALSE(saved.update(analysis, false, false));  // one build per analysis
    EXPECT_TRUE(saved.topography()->isRelative);
    EXPECT_TRUE(saved.topography()->bad.empty());
    EXPECT_TRUE(saved.showsHeads());

    PowerSpectrumAnalysis two;
    two.id = testing::fixedId(7);
    two.channelResults = {channelResult("Cz", 1), channelResult("Pz", 2)};
    // Another analysis does trigger a build, but two channels are too few, so the heads shown
    // before disappear.
    EXPECT_TRUE(saved.update(two, false, false));
    EXPECT_FALSE(saved.showsHeads());
}

TEST(PowerSpectrumTopographyHeadsTest, ColumnsAndColourBars) {
    const auto analysis = testing::tenTwentyAnalysis();
    auto perMap = PowerSpectrumTopography::build(analysis, false, false, {}, std::nullopt);
    perMap.maps[3].range.reset();  // a band without a range has no bar of its own
    const PowerSpectrumTopographyHeads heads{perMap};
    const auto columns = heads.columns();
    // Five columns, because the fixture gives each channel every band except infraslow. Index 2 is
    // therefore alpha.
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[2].identifier, "ScalpTopography-alpha");
    EXPECT_EQ(columns[2].head.title, "Alpha 8 to 13 Hz");
    EXPECT_TRUE(columns[2].head.smallDots);
    EXPECT_TRUE(columns[2].head.suggested.empty());
    ASSERT_TRUE(columns[2].bar);
    EXPECT_FALSE(columns[2].bar->showsScaleName);
    EXPECT_EQ(columns[2].bar->range, *perMap.maps[2].range);
    EXPECT_FALSE(columns[3].bar);
    EXPECT_FALSE(heads.sharedBar());

    const PowerSpectrumTopographyHeads shared{
        PowerSpectrumTopography::build(analysis, false, true, {}, std::nullopt)};
    // The two kinds of bar exclude each other: with a shared scale no column has its own bar, and
    // one bar that also names the scale serves the whole row.
    for (const auto& column : shared.columns()) EXPECT_FALSE(column.bar);
    ASSERT_TRUE(shared.sharedBar());
    EXPECT_TRUE(shared.sharedBar()->showsScaleName);
    EXPECT_EQ(shared.sharedBar()->unit, "µV²");

    // Columns are at most 150 points wide and share what is narrower.
    EXPECT_EQ(heads.columnWidth(2000), 150);
    // Five columns of 100 take 500 of the 548 points, leaving 48 for spacing. At 2000 points an
    // even share would be far above 150, so the cap decides.
    EXPECT_DOUBLE_EQ(heads.columnWidth(548), 100);
}

TEST(PowerSpectrumTopographyExportFigureTest, RendersPngAndPdf) {
    const PowerSpectrumTopographyExportFigure figure{
        PowerSpectrumTopography::build(testing::tenTwentyAnalysis(), false, false, {"Cz"}, std::nullopt),
        "Scalp Topography | absolute band power", "Rec | 00:00 to 00:30 | 19 channels | spherical spline"};
    const auto png = figure.png();
    ASSERT_TRUE(png);
    const auto image = figures::decodePng(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2700);  // 900 points at three pixels each
    // The page height depends on measured text, so a one-pixel raster supplies a surface to
    // measure with. Nothing is drawn on it.
    figures::Raster measure(1, 1, 1);
    EXPECT_EQ(image->height, figures::pixelSide(figure.height(measure.surface()), 3));
    // White page in the light colours: a corner pixel is opaque white.
    EXPECT_EQ(image->bytes[0], 255);
    EXPECT_EQ(image->bytes[3], 255);

    const auto pdf = figure.pdf();
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->starts_with("%PDF"));

    const files::ScopedTempDirectory folder("topography");
    figure.write(folder.path() / "heads.png", figures::FigureFormat::png);
    figure.write(folder.path() / "heads.pdf", figures::FigureFormat::pdf);
    EXPECT_GT(std::filesystem::file_size(folder.path() / "heads.png"), 1000u);
    EXPECT_GT(std::filesystem::file_size(folder.path() / "heads.pdf"), 1000u);
}

TEST(PowerSpectrumTopographyExportFigureTest, DrawsTitleHeadsAndCaption) {
    const PowerSpectrumTopographyExportFigure figure{
        PowerSpectrumTopography::build(testing::tenTwentyAnalysis(), false, true, {"Cz"}, std::nullopt),
        "Title", "Subtitle"};
    figures::testing::RecordingSurface surface;
    figure.draw(surface);
    std::vector<std::string> texts;
    for (const auto& t : surface.texts) texts.push_back(t.text);
    // Stops the test here if fewer than two texts were drawn, since the next checks index the
    // first two directly.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(surface.texts[0].text, "Title");
    EXPECT_EQ(surface.texts[0].font, (figures::Font{17, figures::FontWeight::bold, false}));
    EXPECT_EQ(surface.texts[1].text, "Subtitle");
    EXPECT_EQ(surface.texts[1].font.size, 12);
    // Each band title once; after the row, the shared bar and the caption with the red-dots
    // sentence, wrapped onto lines of the page's inner width.
    const auto gamma = std::find(texts.begin(), texts.end(), "Gamma 30 to 80 Hz");
    // Must hold before the loop below, which starts one past this position.
    ASSERT_NE(gamma, texts.end());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Theta 4 to 8 Hz"), 1);
    std::string after;
    // Rejoins the wrapped lines with single spaces, so a sentence split across lines can be
    // matched whole. The first piece gets no leading space.
    for (auto it = gamma + 1; it != texts.end(); ++it) after += (after.empty() ? "" : " ") + *it;
    EXPECT_NE(after.find("µV², log scale"), std::string::npos);
    EXPECT_TRUE(after.ends_with(
        "as the Preprocess maps are. Red dots: channels marked bad, left out of the colours."))
        << after;
}

}  // namespace
}  // namespace nevo
