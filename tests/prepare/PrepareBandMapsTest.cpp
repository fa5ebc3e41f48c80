#include "prepare/PrepareBandMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>

#include "electrodes/ScalpLayoutRecognition.h"
#include "figures/FigureFiles.h"

namespace nevo::prepare {
namespace {

using B = PowerSpectrumFrequencyBand;

// Background jobs wait until the test runs them; main-thread jobs run at once.
class HeldExecutor final : public Executor {
public:
    // Because this runs inline, a single runOne() both computes a result and delivers it to the
    // card.
    void postToMain(std::function<void()> job) override { job(); }
    void runInBackground(std::function<void()> job) override { held.push_back(std::move(job)); }
    // Runs the oldest held job, so an overtaken computation finishes before the newer one. At
    // least one job must be held. The job is taken off the queue before it runs, so it can safely
    // queue another.
    void runOne() {
        auto job = std::move(held.front());
        held.pop_front();
        job();
    }
    std::deque<std::function<void()>> held;
};

// Only the band is set; the maps stay empty, which is enough for captions, identifiers and the
// choice of band.
ScalpBandPowerPairedTopomap pairOf(B band) {
    ScalpBandPowerPairedTopomap p;
    p.band = band;
    return p;
}

// The counter and the band list are shared pointers, so the function given to the card and the
// test work on the same values, and the test can change the bands between updates.
struct CountingCompute {
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    std::shared_ptr<std::vector<B>> bands = std::make_shared<std::vector<B>>();
    PrepareBandMapsCard::Compute function() const {
        return [calls = calls, bands = bands](const BandMapsSource&) {
            ++*calls;
            // The bands are read when the job runs, not when it is queued; a held job therefore
            // sees the list as it is at that later moment.
            std::vector<ScalpBandPowerPairedTopomap> out;
            for (const auto band : *bands) out.push_back(pairOf(band));
            return out;
        };
    }
};

// An empty source is enough where the computation ignores its argument: the key passed to update()
// alone decides whether to compute.
BandMapsSource noSource() {
    return {};
}

TEST(PrepareBandMapsCard, EqualSourcesNeverRecomputeAndAStaleResultIsDropped) {
    const auto executor = std::make_shared<HeldExecutor>();
    CountingCompute compute;
    int changes = 0;
    // The callback counts accepted results. Three computations run in this test but only two of
    // them count as changes, because one result is dropped.
    const auto card = PrepareBandMapsCard::make(
        executor, [&] { ++changes; }, compute.function());

    EXPECT_EQ(card->caption(), "Raw and basic preparation preview");
    EXPECT_FALSE(card->shownPair());
    EXPECT_EQ(card->mapsIdentifier(), "");
    EXPECT_TRUE(card->menuBands().empty());

    *compute.bands = {B::infraslow, B::delta, B::theta, B::alpha, B::beta, B::gamma};
    // Counts how often the card asks for the source. The second update has the same key while the
    // first job is still held, so the source is read once.
    int sourceReads = 0;
    const auto counted = [&] {
        ++sourceReads;
        return noSource();
    };
    card->update({1, std::nullopt}, counted);
    card->update({1, std::nullopt}, counted);
    EXPECT_TRUE(card->isComputing());
    EXPECT_EQ(sourceReads, 1);
    EXPECT_TRUE(card->pairs().empty());  // computed off the main thread
    executor->runOne();
    EXPECT_EQ(*compute.calls, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(card->isComputing());
    // Alpha is shown by default although it is fourth in the list.
    EXPECT_EQ(card->shownPair()->band, B::alpha);
    EXPECT_EQ(card->caption(), "Alpha | raw and basic preparation preview");
    EXPECT_EQ(card->mapsIdentifier(), "BandPowerTopomap-Alpha");
    // The same key after the result has arrived queues nothing either.
    card->update({1, std::nullopt}, counted);
    EXPECT_TRUE(executor->held.empty());

    // A marking while there is no preview is a new source; two quick changes keep only the last.
    card->update({1, std::set<std::int64_t>{3}}, counted);
    *compute.bands = {B::beta};
    // Both held jobs will now compute the single beta pair. The six old pairs still standing after
    // the first run show that its result was dropped, and the second run then replaces them with
    // one.
    card->update({2, std::nullopt}, counted);
    executor->runOne();  // the stale one: its result is dropped
    EXPECT_EQ(card->pairs().size(), 6u);
    executor->runOne();
    EXPECT_EQ(card->pairs().size(), 1u);
    EXPECT_EQ(*compute.calls, 3);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(card->shownPair()->band, B::beta);  // no alpha: the first pair
}

TEST(PrepareBandMapsCard, ChosenBandSurvivesRecomputations) {
    // Results are in place as soon as update() returns, so each check follows its update directly.
    const auto executor = std::make_shared<SynchronousExecutor>();
    CountingCompute compute;
    const auto card = PrepareBandMapsCard::make(executor, {}, compute.function());
    *compute.bands = {B::delta, B::alpha, B::beta};
    card->update({1, std::nullopt}, noSource);
    card->choose(B::beta);
    EXPECT_EQ(card->caption(), "Beta | raw and basic preparation preview");
    EXPECT_EQ(card->mapsIdentifier(), "BandPowerTopomap-Beta");
    EXPECT_EQ(card->menuBands(), (std::vector<B>{B::delta, B::alpha, B::beta}));

    *compute.bands = {B::delta, B::alpha};
    // Beta is missing from this result, so alpha is shown, yet the choice is remembered. The next
    // result has beta again and it comes back without a new choice.
    card->update({2, std::nullopt}, noSource);
    EXPECT_EQ(card->shownPair()->band, B::alpha);
    EXPECT_EQ(card->chosenBand(), B::beta);
    *compute.bands = {B::beta, B::gamma};
    card->update({3, std::nullopt}, noSource);
    EXPECT_EQ(card->shownPair()->band, B::beta);

    // The first set of labels becomes the excluded channels and the second the suggested ones,
    // both attached to the pair being shown.
    const auto maps = card->maps({"Fp1"}, {"O2"}, std::nullopt);
    ASSERT_TRUE(maps);
    EXPECT_EQ(maps->pair.band, B::beta);
    EXPECT_EQ(maps->excluded, std::set<std::string>{"Fp1"});
    EXPECT_EQ(maps->suggested, std::set<std::string>{"O2"});

    *compute.bands = {};
    // With no pairs there are no maps to draw, and the caption falls back to the one without a
    // band name.
    card->update({4, std::nullopt}, noSource);
    EXPECT_FALSE(card->maps({}, {}, std::nullopt));
    EXPECT_EQ(card->caption(), "Raw and basic preparation preview");
}

TEST(PrepareBandMapsCard, PairsNeedRawTracesAndALayout) {
    const std::vector<std::string> labels = {"Fp1", "Fp2", "C3", "C4", "O1", "O2"};
    BandMapsSource source;
    std::vector<SignalTrace> raw, processed;
    for (std::size_t c = 0; c < labels.size(); ++c) {
        SignalTrace t;
        t.channelIndex = static_cast<int>(c);
        t.label = labels[c];
        t.sampleRate = 128;
        t.unit = "uV";
        // 512 samples at 128 Hz make four seconds, and the 10 Hz sine lies in the alpha band. The
        // amplitude rises from 10 for Fp1 to 15 for O2.
        t.samples.resize(512);
        for (std::size_t i = 0; i < t.samples.size(); ++i)
            t.samples[i] = (10 + static_cast<double>(c)) *
                           std::sin(2 * std::numbers::pi * 10 * static_cast<double>(i) / 128.0);
        raw.push_back(t);
        t.samples.assign(t.samples.size(), 0.5 * t.samples[0]);
        processed.push_back(t);
    }
    source.rawTraces = std::move(raw);
    source.processedTraces = std::move(processed);
    EXPECT_TRUE(bandMapPairs(source).empty());  // no layout recognition
    // The layout is worked out from the labels. Adding it is the one change between the empty
    // result above and the six pairs below.
    source.layout = recognizeScalpLayout(labels, std::nullopt);
    const auto pairs = bandMapPairs(source);
    ASSERT_EQ(pairs.size(), 6u);
    // The pairs come in rising band order, from infraslow, delta and theta to alpha at position 3.
    EXPECT_EQ(pairs[3].band, B::alpha);
    EXPECT_EQ(pairs[3].rawMap.points.size(), labels.size());
    EXPECT_EQ(pairs[3].provenanceSummary.empty(), false);
    // With the layout still present, processed traces alone do not give any pairs.
    source.rawTraces = {};
    EXPECT_TRUE(bandMapPairs(source).empty());
}

TEST(PrepareBandMapsCard, HeadsFollowTheMarkedChannelsWithoutComputingThePairsAgain) {
    const std::vector<std::string> labels = {"Fp1", "Fp2", "C3", "C4", "O1", "O2"};
    ScalpBandPowerPairedTopomap pair = pairOf(B::alpha);
    // The values run from 1 for Fp1 to 6 for O2, one point for each label.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto value = 1.0 + static_cast<double>(i);
        pair.rawMap.points.push_back({labels[i], 0, 0, value, static_cast<std::int64_t>(i)});
    }
    pair.processedMap = pair.rawMap;
    auto calls = std::make_shared<int>(0);
    const auto executor = std::make_shared<HeldExecutor>();
    const auto card = PrepareBandMapsCard::make(executor, {}, [calls, pair](const BandMapsSource&) {
        ++*calls;
        return std::vector<ScalpBandPowerPairedTopomap>{pair};
    });
    // The third argument holds the drawing inputs: the excluded labels and an optional layout. The
    // key stays the same through the whole test, so any further work comes from the drawing inputs
    // alone.
    card->update({1, std::nullopt}, noSource, {{}, std::nullopt});
    // A marking while the first computation runs: the pairs are still computed once.
    card->update({1, std::nullopt}, noSource, {{"O2"}, std::nullopt});
    // Two jobs have to run before the pictures stand, but just one of them computes the pairs, and
    // the pictures already follow the later marking of O2.
    executor->runOne();
    executor->runOne();
    EXPECT_EQ(*calls, 1);
    auto pictures = card->shownPictures();
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->raw.excluded.size(), 1u);
    EXPECT_EQ(pictures->raw.excluded[0].label, "O2");

    // Removing the marking queues one more job, which renews the pictures from the existing pair:
    // the count stays at 1 and all six electrodes are back.
    card->update({1, std::nullopt}, noSource, {{}, std::nullopt});
    executor->runOne();
    EXPECT_EQ(*calls, 1);
    pictures = card->shownPictures();
    ASSERT_TRUE(pictures);
    EXPECT_TRUE(pictures->raw.excluded.empty());
    EXPECT_EQ(pictures->raw.electrodes.size(), labels.size());
    // With the key and the drawing inputs both unchanged, nothing is queued.
    card->update({1, std::nullopt}, noSource, {{}, std::nullopt});
    EXPECT_TRUE(executor->held.empty());
}

// The shown pair drawn: three heads of at most the maps' width side by side, sharing a narrow
// width; every head and the power bar under Raw and Preview leave ink where they stand.
TEST(BandMapsFigure, HeadsShareTheWidthAndEachIsDrawn) {
    const std::vector<std::string> labels = {"Fp1", "Fp2", "C3", "C4", "O1", "O2"};
    ScalpBandPowerPairedTopomap pair = pairOf(B::alpha);
    for (std::size_t i = 0; i < labels.size(); ++i)
        pair.rawMap.points.push_back(
            {labels[i], 0, 0, 1.0 + static_cast<double>(i), static_cast<std::int64_t>(i)});
    pair.processedMap = pair.rawMap;
    // The preview is half the raw power, so the change is minus half of it: for O2, 6 becomes 3
    // and the change is -3.
    for (auto& point : pair.processedMap->points) point.value *= 0.5;
    pair.differenceMap = pair.rawMap;
    for (auto& point : pair.differenceMap->points) point.value = -0.5 * point.value;
    const WorkspaceBandPowerMaps maps{pair, {"O2"}, {"Fp1"}, std::nullopt};
    const auto pictures = WorkspaceBandPowerMaps::makePictures(pair, maps.excluded, std::nullopt);
    ASSERT_TRUE(pictures);
    const BandMapsFigure figure{maps, *pictures};
    // A wide figure stops at the maximum head width, while at 240 the heads share what is left
    // after two gaps.
    EXPECT_DOUBLE_EQ(figure.headSide(1000), WorkspaceBandPowerMaps::maximumHeadWidth);
    EXPECT_DOUBLE_EQ(figure.headSide(240), (240 - 2 * BandMapsFigure::columnSpacing) / 3);
    // A position of 0 means that the spoken text starts with the raw map.
    EXPECT_EQ(figure.accessibilityValue().find("Raw map: "), 0u);
    EXPECT_NE(figure.accessibilityValue().find("; Change map: "), std::string::npos);

    const double width = 400;
    // The ink counts below use figure coordinates as pixel positions, which needs one pixel for
    // each unit.
    figures::Raster raster(static_cast<int>(width), 300, 1);
    const double height = figure.height(raster.surface(), width);
    // The figure has to be more than 20 units taller than a head, leaving room below it for the
    // titles and bars.
    EXPECT_GT(height, figure.headSide(width) + 20);
    figure.draw(raster.surface(), width, false);
    const auto image = raster.image();
    // Counts the pixels in a rectangle whose fourth byte, the opacity, is not zero. Fractions are
    // cut off and the right and bottom edges are left out; the rectangle must lie inside the
    // image, since nothing checks it.
    const auto inked = [&](double x0, double x1, double y0, double y1) {
        int count = 0;
        for (auto y = static_cast<std::int64_t>(y0); y < static_cast<std::int64_t>(y1); ++y)
            for (auto x = static_cast<std::int64_t>(x0); x < static_cast<std::int64_t>(x1); ++x)
                count += image.bytes[static_cast<std::size_t>((y * image.width + x) * 4 + 3)] > 0;
        return count;
    };
    const double side = figure.headSide(width);
    // The three heads and two gaps are centred: this is half of the width they leave free, and
    // zero when they fill it.
    const double left = (width - 3 * side - 2 * BandMapsFigure::columnSpacing) / 2;
    for (int column = 0; column < 3; ++column) {
        const double x = left + column * (side + BandMapsFigure::columnSpacing);
        // A disc covers about 79% of its square, so asking for a quarter tolerates gaps in the
        // drawing but fails on a blank head.
        EXPECT_GT(inked(x, x + side, 0, side), side * side / 4) << column;
    }
    // Below the titles: the power bar under the first two heads and the change bar under the last.
    const double barTop = height - 10;
    // Looks at a strip 20 units high that ends 10 above the bottom edge. It stops before the third
    // column, so the change bar cannot stand in for the power bar.
    EXPECT_GT(inked(left, left + 2 * side, barTop - 20, barTop), 0);
    EXPECT_GT(
        inked(left + 2 * (side + BandMapsFigure::columnSpacing), left + 3 * side + 24, barTop - 20, barTop),
        0);
}

}  // namespace
}  // namespace nevo::prepare
