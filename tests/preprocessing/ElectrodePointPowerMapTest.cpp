/*
 * Checks the per-band electrode maps that electrodePointMaps and pairedElectrodePointMaps build
 * from signal traces, using synthetic 10 Hz sines whose power ratios are known in advance. trace
 * makes the signals, labelsOf lists their labels in the same order, and mapsOf sends both through
 * recognizeScalpLayout into electrodePointMaps with the note source=raw. The tests pick maps by
 * position, infraslow at 0, alpha at 3 and gamma at 5, so a new band order would change what they
 * look at. Warnings are compared as exact text, and in places by their order as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "preprocessing/ElectrodePointPowerMap.h"
#include "preprocessing/PreviewComparison.h"
#include "spectral/SpectrumCore.h"
#include "electrodes/ScalpLayoutRecognition.h"
#include "signal/ScalpLabels.h"

namespace nevo {
namespace {

// The two sentences are looked up in the warnings by equality, so a changed word or full stop in
// the mapping code has to be repeated here.
const std::string coverage =
    "Spatial coverage is limited because fewer than three electrode positions were recognized.";
const std::string infraslow = "Infraslow power is valid only with true DC-coupled recordings.";

// Two seconds at 256 Hz of a 10 Hz sine whose amplitude grows with the channel index.
SignalTrace trace(int index, std::string label, std::size_t samples = 512, std::string unit = "uV") {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = 256;
    t.unit = std::move(unit);
    // With the default 512 samples the sine runs through exactly 20 cycles, so its power falls on
    // one periodogram bin (spacing 0.5 Hz, bin 20) and ratios between channels are exact up to
    // rounding.
    for (std::size_t i = 0; i < samples; ++i)
        t.samples.push_back((index + 1) * std::sin(2 * std::numbers::pi * 10 * static_cast<double>(i) / 256));
    return t;
}

std::vector<std::string> labelsOf(const std::vector<SignalTrace>& traces) {
    // Labels keep the order of the traces, and repeated ones stay in, which the duplicate test
    // depends on.
    std::vector<std::string> labels;
    for (const auto& t : traces) labels.push_back(t.label);
    return labels;
}

std::vector<ScalpBandPowerTopomap> mapsOf(const std::vector<SignalTrace>& traces) {
    // No placed layout is given, so an electrode's position has to come from its label alone.
    return electrodePointMaps(traces, recognizeScalpLayout(labelsOf(traces), std::nullopt), "Raw",
                              {"source=raw"});
}

TEST(ElectrodePointPowerMapTest, PointsAtTheirOwnPositionsSortedByLabel) {
    // The traces are deliberately not in label order, and ECG names no scalp site: it must end up
    // among the skipped labels rather than as a point.
    const std::vector<SignalTrace> traces = {trace(0, "Pz"), trace(1, "Cz"), trace(2, "Fz"), trace(3, "ECG")};
    const auto maps = mapsOf(traces);
    ASSERT_EQ(maps.size(), 6u);
    EXPECT_EQ(maps[0].band, PowerSpectrumFrequencyBand::infraslow);
    EXPECT_EQ(maps[5].band, PowerSpectrumFrequencyBand::gamma);
    const auto& alpha = maps[3];
    EXPECT_EQ(alpha.unit, "uV²");
    EXPECT_EQ(alpha.interpolationMethod, "electrode-point power map; no spatial interpolation");
    EXPECT_EQ(alpha.dataSourceLabel, "Raw");
    // Sorting by label gives Cz, Fz, Pz. The first point therefore comes from the second trace and
    // must still carry its channel index 1. Cz has amplitude 2 and Fz amplitude 3, hence the power
    // ratio 9/4 below.
    ASSERT_EQ(alpha.points.size(), 3u);
    EXPECT_EQ(alpha.points[0].channelLabel, "Cz");
    EXPECT_EQ(alpha.points[0].channelIndex, 1);
    EXPECT_EQ(alpha.points[1].y, standardScalpPositions().at("FZ").y);  // Fz's standard position
    EXPECT_EQ(alpha.recognizedLabels, (std::vector<std::string>{"Cz", "Fz", "Pz"}));
    EXPECT_EQ(alpha.skippedLabels, (std::vector<std::string>{"ECG"}));
    // The 10 Hz power grows with the amplitude squared.
    EXPECT_NEAR(alpha.points[1].value / alpha.points[0].value, 9.0 / 4.0, 1e-6);
    // Three points are just enough to do without the coverage sentence.
    EXPECT_EQ(std::count(alpha.warnings.begin(), alpha.warnings.end(), coverage), 0);
    // The caller's notes come after the generated warnings.
    EXPECT_EQ(alpha.warnings.back(), "source=raw");
}

TEST(ElectrodePointPowerMapTest, DuplicatesShortTracesAndCoverage) {
    // 'EEG C3-REF' and 'C3' share the key C3: neither gives a point, both are skipped.
    auto maps = mapsOf({trace(0, "EEG C3-REF"), trace(1, "C3"), trace(2, "Cz"), trace(3, "Pz", 5)});
    // The clash over C3 and the missing spectrum of Pz have nothing to do with the band, so each
    // of the six maps has to report both.
    for (const auto& map : maps) {
        EXPECT_TRUE(std::none_of(map.points.begin(), map.points.end(), [](const auto& p) {
            return p.channelLabel.find("C3") != std::string::npos;
        }));
        // Pz is not listed here although it gives no point: its position was recognized, and a
        // missing spectrum is reported as a warning instead.
        EXPECT_EQ(map.skippedLabels, (std::vector<std::string>{"C3", "EEG C3-REF"}));
        EXPECT_NE(
            std::find(
                map.warnings.begin(), map.warnings.end(),
                "Ambiguous duplicate scalp positions skipped: C3. Channel identities remain distinct in "
                "tables; review electrode mapping before interpolation."),
            map.warnings.end());
        // Five samples have no spectrum.
        const std::string unavailable =
            "Pz " + std::string(toRaw(map.band)) + ": unavailable (no valid spectrum)";
        EXPECT_NE(std::find(map.warnings.begin(), map.warnings.end(), unavailable), map.warnings.end());
    }
    // Two traces: the coverage sentence, then for infraslow its own sentence, then the note.
    maps = mapsOf({trace(0, "Cz"), trace(1, "Pz")});
    // The infraslow map may carry further warnings ahead of these, so the size is checked with "at
    // least" and the comparison counts back from the end.
    const auto& w = maps[0].warnings;
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(w.end() - 3, w.end()),
              (std::vector<std::string>{coverage, infraslow, "source=raw"}));
    EXPECT_EQ(maps[1].warnings.back(), "source=raw");
    // In the next band the coverage sentence stands directly before the note, which shows that the
    // infraslow sentence belongs to its own band.
    EXPECT_EQ(*(maps[1].warnings.end() - 2), coverage);

    // One trace in a unit that is no voltage: no points anywhere.
    maps = mapsOf({trace(0, "Cz"), trace(1, "Pz"), trace(2, "Fz"), trace(3, "Oz", 512, "mmHg")});
    // A single mmHg trace empties the maps for the three uV channels as well. The coverage
    // sentence is expected although the four labels are standard sites, as no points are left.
    for (const auto& map : maps) {
        EXPECT_TRUE(map.points.empty());
        EXPECT_NE(std::find(map.warnings.begin(), map.warnings.end(), coverage), map.warnings.end());
    }
}

TEST(ElectrodePointPowerMapTest, AChannelWithANonFiniteSampleIsLeftOutAndNamed) {
    // One bad sample is enough to drop a channel. The NaN sits inside the trace and the infinity
    // on the very last sample, so a check that stops early would miss one of them.
    auto withNaN = trace(1, "Pz");
    withNaN.samples[100] = std::nan("");
    auto withInfinity = trace(4, "O1");
    withInfinity.samples.back() = INFINITY;
    const std::vector<SignalTrace> raw = {trace(0, "Cz"), withNaN,      trace(2, "Fz"),
                                          trace(3, "Oz"), withInfinity, trace(5, "ECG")};
    for (const auto& map : mapsOf(raw)) {
        // Labels are gathered in map order, so the comparison below covers the sorting too: Fz
        // comes before Oz, and the dropped Pz and O1 leave no gap.
        std::vector<std::string> points;
        for (const auto& point : map.points) points.push_back(point.channelLabel);
        // Two seconds hold no infraslow power; every other band has the three good channels.
        if (map.band != PowerSpectrumFrequencyBand::infraslow) {
            EXPECT_EQ(points, (std::vector<std::string>{"Cz", "Fz", "Oz"})) << toRaw(map.band);
            EXPECT_EQ(std::count(map.warnings.begin(), map.warnings.end(), coverage), 0);
        }
        // The loop variable is a std::string so that the + below joins text; with a plain auto it
        // would be a pointer to characters. A count of exactly 1 also rules out a warning repeated
        // within one map.
        for (const std::string label : {"Pz", "O1"})
            EXPECT_EQ(std::count(map.warnings.begin(), map.warnings.end(),
                                 label + ": left out of the maps (a sample is not a finite number)"),
                      1);
    }
    // Both sides of a pair keep their other channels.
    const auto pairs = pairedElectrodePointMaps(raw, raw, std::nullopt, "Basic preparation preview");
    ASSERT_EQ(pairs.size(), 6u);
    // Both maps are optional, so their presence is asserted before they are dereferenced.
    ASSERT_TRUE(pairs[3].processedMap && pairs[3].differenceMap);
    EXPECT_EQ(pairs[3].rawMap.points.size(), 3u);
    EXPECT_EQ(pairs[3].processedMap->points.size(), 3u);
    EXPECT_EQ(pairs[3].differenceMap->points.size(), 3u);
}

TEST(ElectrodePointPowerMapTest, PlacedLayoutMatchesCanonicalLabels) {
    RecordingElectrodeLayout layout;
    // The placed layout uses the short name C3 while the trace is called EEG C3-REF, so they can
    // meet only through the canonical label. Q9 has no place in the layout and must give no point.
    layout.positions = {{"C3", -1, 0, 1, std::nullopt}, {"Cz", 0, 0, 1, std::nullopt}};
    const std::vector<SignalTrace> traces = {trace(0, "EEG C3-REF"), trace(1, "Cz"), trace(2, "Q9")};
    const auto recognized = recognizeScalpLayout(labelsOf(traces), layout);
    const auto maps = electrodePointMaps(traces, recognized, "Raw", {});
    ASSERT_EQ(maps[3].points.size(), 2u);
    // Points are sorted by the trace's full label, not by its key: Cz comes before EEG C3-REF,
    // whereas the keys would put C3 before CZ.
    EXPECT_EQ(maps[3].points[0].channelLabel, "Cz");
    EXPECT_EQ(maps[3].points[1].channelLabel, "EEG C3-REF");
    // The recognized positions have an order of their own: entry 0 is the C3 electrode, which is
    // the second point of the map.
    EXPECT_EQ(maps[3].points[1].x, recognized.recognizedPositions[0].x);
}

TEST(ElectrodePointPowerMapTest, PairedMapsCompareTheSameElectrodes) {
    const std::vector<SignalTrace> raw = {trace(0, "C3"), trace(1, "Cz"), trace(2, "Pz")};
    // The processed side starts as a copy, so the channel indexes and the two untouched channels
    // agree with the raw side.
    auto processed = raw;
    processed[0].label = "C3-Avg";  // renamed by re-referencing
    for (auto& s : processed[0].samples) s *= 2;
    auto stray = trace(7, "O1");  // no raw partner: dropped
    processed.push_back(stray);
    const auto pairs = pairedElectrodePointMaps(raw, processed, std::nullopt, "Basic preparation preview");
    ASSERT_EQ(pairs.size(), 6u);
    const auto& alpha = pairs[3];
    // The paired function adds the source note to each side itself; this test passes none.
    EXPECT_EQ(alpha.rawMap.warnings.back(), "source=raw");
    ASSERT_TRUE(alpha.processedMap);
    EXPECT_EQ(alpha.processedMap->dataSourceLabel, "Basic preparation preview");
    EXPECT_EQ(alpha.processedMap->warnings.back(), "source=Basic preparation preview");
    ASSERT_EQ(alpha.processedMap->points.size(), 3u);
    // The processed point carries the raw label C3 rather than C3-Avg, so both sides show an
    // electrode under one name.
    EXPECT_EQ(alpha.processedMap->points[0].channelLabel, "C3");
    // Doubled samples carry four times the power.
    EXPECT_NEAR(alpha.processedMap->points[0].value / alpha.rawMap.points[0].value, 4.0, 1e-9);
    ASSERT_TRUE(alpha.differenceMap);
    EXPECT_EQ(alpha.differenceMap->points.size(), 3u);
}

TEST(ElectrodePointPowerMapTest, KeyTables) {
    const auto groups = tracesByElectrodeKey({trace(0, "EEG C3-REF"), trace(1, "c3"), trace(2, "Cz")}, false,
                                             standardScalpLabelSet());
    // Traces under one key keep their input order, and different spellings and cases fall
    // together: EEG C3-REF first, then c3.
    ASSERT_EQ(groups.at("C3").size(), 2u);
    EXPECT_EQ(groups.at("C3")[1].label, "c3");
    const auto positions = positionsByElectrodeKey({{"C3", {"C3", 1, 0, "10-20", true}},
                                                    {"C3", {"c3", 2, 0, "10-20", true}},
                                                    {"CZ", {"Cz", 0, 0, "10-20", true}}});
    // With two positions under one key the first is kept: x is 1, not 2.
    EXPECT_EQ(positions.at("C3").x, 1);
    EXPECT_EQ(positions.size(), 2u);
}

// Traces of several lengths and rates in one call: each point equals the band power of its own
// mean-removed periodogram, and a trace without a usable spectrum gives no point.
TEST(ElectrodePointPowerMapTest, EachPointIsItsOwnPeriodogramsBandPowerWhateverTheLengthAndRate) {
    // Three traces share the length 512 but differ in rate, which gives bin spacings of 0.5, 0.39
    // and 0.25 Hz. A spectrum or frequency axis reused by length alone would put power into the
    // wrong bands.
    std::vector<SignalTrace> traces = {trace(0, "Fp1", 512), trace(1, "Fp2", 700), trace(2, "C3", 512),
                                       trace(3, "C4", 1000), trace(4, "O1", 6),    trace(5, "O2", 512)};
    // Only the stated rate changes, not the samples, so the sine now counts as 10 * 200 / 256 =
    // 7.8 Hz. For O2 at 128 Hz it becomes 5 Hz.
    traces[2].sampleRate = 200;
    // A single spike spreads power over the whole spectrum, so this channel has something to
    // compare beyond the 10 Hz peak.
    traces[3].samples[17] += 40;
    traces[5].sampleRate = 128;
    const auto maps = mapsOf(traces);
    for (const auto& map : maps) {
        std::vector<std::string> pointed;
        for (const auto& point : map.points) pointed.push_back(point.channelLabel);
        for (const auto& t : traces) {
            // The reference is worked out for one trace at a time, with nothing shared between
            // traces.
            const auto spectrum = meanRemovedPeriodogramPoints(t.samples, t.sampleRate);
            const auto powers = bandPowersFromPeriodogram(
                spectrum, static_cast<std::int64_t>(t.samples.size()), t.sampleRate);
            const auto expected =
                std::find_if(powers.begin(), powers.end(),
                             [&](const PowerSpectrumBandPower& p) { return p.band == map.band; });
            const auto point =
                std::find_if(map.points.begin(), map.points.end(),
                             [&](const ScalpTopographyValue& v) { return v.channelLabel == t.label; });
            // A band may be absent, may lack a validity, or may be marked invalid; in each case
            // the map must have no point for this trace.
            const bool valid =
                expected != powers.end() && expected->validity && expected->validity->isValid();
            // This has to be an ASSERT: it guarantees that point is not the end iterator before it
            // is dereferenced below.
            ASSERT_EQ(point != map.points.end(), valid) << t.label << " " << toRaw(map.band);
            if (valid) {
                // Equality is exact, so the maps must do the same arithmetic in the same order as
                // the single-trace functions; a faster route that rounds differently fails here.
                EXPECT_EQ(point->value, expected->absolutePower) << t.label << " " << toRaw(map.band);
            }
        }
    }
}

}  // namespace
}  // namespace nevo
