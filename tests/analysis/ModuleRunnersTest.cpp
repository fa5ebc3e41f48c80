// The aperiodic and channel-group runners over spectra built by hand: what carries over from the
// spectra, the warnings and their order, and the group rules that must never form a partial mean.

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/AperiodicRunner.h"
#include "analysis/ChannelGroupRunner.h"
#include "analysis/PairedInference.h"
#include "support/RecordingFixture.h"

using namespace nevo;
using nevo::testing::fixedId;
using nevo::testing::minimalRecording;

namespace {

// The runners must drop this text both bare and behind a channel label, so the tests plant it in
// both forms.
constexpr std::string_view kDC = "Infraslow power is valid only with true DC-coupled recordings.";

// P = 10 f^-2 on a 0.5 Hz grid from 0 to 64 Hz at `rate`.
PowerSpectrumChannelResult powerLawChannel(std::int64_t index, const std::string& label, double rate = 128) {
    PowerSpectrumChannelResult r;
    r.channelIndex = index;
    r.channelLabel = label;
    // The rate is only recorded and does not reshape the grid, so a low rate gives a spectrum with
    // bins above its own Nyquist frequency.
    r.sampleRate = rate;
    for (int k = 0; k <= 128; ++k) {
        r.frequencies.push_back(0.5 * k);
        // At 0 Hz the power law would be infinite, so that bin is set to 0. The others follow
        // log10 P = 1 - 2 log10 f exactly, a straight line of slope -2.
        r.powerSpectralDensity.push_back(k == 0 ? 0 : 10 * std::pow(0.5 * k, -2));
    }
    r.algorithmVersion = "psd-integrity-2";
    return r;
}

// The parameter texts are fixed and do not follow the channels passed in; tests use them to see
// what a runner copies from the spectrum.
PowerSpectrumAnalysis spectrumOf(std::vector<PowerSpectrumChannelResult> channels) {
    PowerSpectrumAnalysis s;
    s.parameters.selectedChannelLabels = {"Fz", "Cz"};
    s.parameters.startTime = 10;
    s.parameters.duration = 60;
    s.parameters.sampleRateSummary = "128 Hz";
    s.parameters.montageReferenceState = "Original";
    s.parameters.filterDownsampleState = "Off";
    s.parameters.algorithm = PowerSpectrumAlgorithm::fft;
    s.parameters.overlapSummary = "50% (128 samples)";
    s.parameters.windowTaperSummary = "Hann";
    s.parameters.fftLengthSummary = "256 samples";
    s.parameters.frequencyResolutionSummary = "0.500 Hz";
    s.channelResults = std::move(channels);
    return s;
}

TEST(AperiodicRunner, FitsEveryChannelAndCarriesTheSpectrumOver) {
    PowerSpectrumAnalysis spectrum = spectrumOf({powerLawChannel(0, "Fz"), powerLawChannel(1, "Cz")});
    // Only the gamma text may survive; the other two are the DC text without and with a label.
    spectrum.warnings = {"Fz: gamma reaches Nyquist.", std::string(kDC), "Cz: " + std::string(kDC)};
    const Recording recording = minimalRecording();
    // The true asks for the knee model. The fit stays without a knee, but the request is kept in
    // fitRange and causes the knee warning.
    const auto a =
        AperiodicRunner::compute(recording, spectrum, {}, true, AnalysisDataSourceSnapshot::raw(), 1, 45);

    ASSERT_EQ(a.channelResults.size(), 2u);
    for (const auto& r : a.channelResults) {
        EXPECT_NEAR(r.slope, -2, 1e-12);
        // The exponent is the slope with its sign reversed.
        EXPECT_NEAR(r.spectralExponent, 2, 1e-12);
        EXPECT_NEAR(r.rSquared, 1, 1e-12);
        EXPECT_FALSE(r.knee);
    }
    // The DC-coupling texts are dropped, the knee text listed once, each channel's own warning
    // carries its label.
    EXPECT_EQ(a.warnings,
              (std::vector<std::string>{
                  "Fz: gamma reaches Nyquist.",
                  "Knee model is recorded in parameters; this MVP uses fixed no-knee log-log linear "
                  "fitting.",
                  "Fz: No clear residual peak component found in the selected fit range.",
                  "Cz: No clear residual peak component found in the selected fit range.",
              }));
    EXPECT_EQ(a.parameters.algorithm, "Welch PSD + no-knee log-log linear aperiodic fit");  // even for FFT
    EXPECT_EQ(a.parameters.fitRange, (AperiodicFitRange{1, 45, true}));
    EXPECT_EQ(a.parameters.frequencyResolutionSummary, "0.500 Hz");
    EXPECT_EQ(a.parameters.startTime, 10);
    EXPECT_EQ(a.recordingId, recording.id);
    // Compares just the first 40 characters, trailing space included, so the rest of the
    // disclaimer can be reworded without touching this test.
    EXPECT_EQ(a.disclaimer.substr(0, 40), "Power spectral analysis is for research ");
}

TEST(AperiodicRunner, ARangeAboveNyquistLeavesOnlyWarnings) {
    // At 40 Hz the Nyquist frequency is 20 Hz, below the fit range of 30 to 45 Hz. The grid does
    // hold bins in that range, so it is the recorded rate that has to rule them out.
    const PowerSpectrumAnalysis spectrum =
        spectrumOf({powerLawChannel(0, "Fz", 40), powerLawChannel(1, "Cz", 40)});
    const auto a = AperiodicRunner::compute(minimalRecording(), spectrum, {}, false,
                                            AnalysisDataSourceSnapshot::raw(), 30, 45);
    // A failed fit leaves no placeholder result, so channelResults can be shorter than the channel
    // list and must not be indexed in parallel with it.
    EXPECT_TRUE(a.channelResults.empty());
    EXPECT_EQ(a.warnings,
              (std::vector<std::string>{"Fz: Insufficient frequency bins for spectral slope fit.",
                                        "Cz: Insufficient frequency bins for spectral slope fit."}));
    EXPECT_FALSE(a.parameters.fitRange.usesKneeModel);
}

// The fields are status, reason and algorithm version; a valid result carries no reason.
AnalysisResultValidity valid() {
    return {"valid", std::nullopt, "psd-integrity-2"};
}
AnalysisResultValidity invalid() {
    return {"invalid", "Band above Nyquist.", "psd-integrity-2"};
}

// A channel whose band powers are `base` times 1, 2, ... for the six bands.
PowerSpectrumChannelResult bandChannel(std::int64_t index, double base,
                                       std::optional<std::string> derived = std::nullopt) {
    PowerSpectrumChannelResult r;
    r.channelIndex = index;
    r.channelLabel = "C" + std::to_string(index);
    r.derivedChannelID = std::move(derived);
    r.peakFrequency = 10;
    // The label here is deliberately not the channel's own (C0, C1, ...), so dropping the text
    // cannot depend on matching the two.
    r.warnings = {"Fp1: " + std::string(kDC)};
    // The multiplier follows the order of kAllPowerSpectrumFrequencyBands. Alpha is fourth, so
    // base 1 gives alpha 4 and base 3 gives 12; reordering the bands would change the expected
    // means below.
    double k = 1;
    for (PowerSpectrumFrequencyBand band : kAllPowerSpectrumFrequencyBands)
        r.bandPowers.push_back({band, base * k++, 0.1, valid(), valid()});
    return r;
}

// The default of 200 s lies above the 125 s that two infraslow cycles need, so a window is free of
// that warning unless a test shortens it. The 60 s in the spectrum's own parameters does not count
// for this.
RegionalWindowSpectrum window(int id, const std::string& label,
                              std::vector<PowerSpectrumChannelResult> channels, double duration = 200) {
    RegionalWindowSpectrum w;
    w.id = fixedId(id);
    w.label = label;
    w.duration = duration;
    w.analysis = spectrumOf(std::move(channels));
    w.validSampleCount = 1000;
    return w;
}

// The optional members stay empty, so membership goes by source index alone; a test that wants
// explicit output identities sets channelIDs afterwards.
RegionDefinition group(int id, const std::string& name, std::vector<std::int64_t> indexes) {
    return {fixedId(id), name, std::move(indexes), std::nullopt, std::nullopt};
}

// Returns a reference into the analysis, so the caller has to keep that object alive; passing a
// temporary would leave the reference dangling.
const RegionalBandPowerSummary& summaryOf(const RegionalBandPowerAnalysis& a, const std::string& windowLabel,
                                          const std::string& region, PowerSpectrumFrequencyBand band) {
    for (const auto& s : a.regionSummaries)
        if (s.windowLabel == windowLabel && s.regionName == region && s.band == band) return s;
    // Throwing ends the test with a message, as there is no summary to return a reference to.
    throw std::runtime_error("no summary");
}

// An empty band list selects all six bands. Designs left at nullopt mean that none were supplied,
// and the parameters then record none.
RegionalBandPowerAnalysis run(
    const std::vector<RegionalWindowSpectrum>& windows, const std::vector<RegionDefinition>& groups,
    std::vector<PowerSpectrumFrequencyBand> bands = {},
    const std::optional<std::vector<PairedObservationDesign>>& designs = std::nullopt,
    FilterSettings filter = {}) {
    return ChannelGroupRunner::compute(minimalRecording(), windows, groups, std::move(bands), filter,
                                       PowerSpectrumOverlapOption::fifty, std::nullopt,
                                       AnalysisDataSourceSnapshot::raw(), designs);
}

TEST(ChannelGroupRunner, AnInvalidBandStaysListedButOutOfTheSummary) {
    std::vector<PowerSpectrumChannelResult> rest = {bandChannel(0, 1), bandChannel(1, 3),
                                                    bandChannel(2, 100)};
    // Index 3 is alpha because bandChannel fills the bands in list order. Only this one band is
    // invalid; the channel's other five still count.
    rest[2].bandPowers[3].validity = invalid();  // alpha of C2
    const auto a = run({window(1, "Rest", rest),
                        window(2, "Task", {bandChannel(0, 2), bandChannel(1, 6), bandChannel(2, 200)})},
                       {group(10, "Frontal", {0, 1, 2})});

    EXPECT_EQ(a.parameters.selectedBands,
              std::vector<PowerSpectrumFrequencyBand>(kAllPowerSpectrumFrequencyBands.begin(),
                                                      kAllPowerSpectrumFrequencyBands.end()));
    // Two windows, three channels and six bands give 36 values, the invalid one included.
    EXPECT_EQ(a.channelValues.size(), 2u * 3u * 6u);
    const auto& alpha = summaryOf(a, "Rest", "Frontal", PowerSpectrumFrequencyBand::alpha);
    EXPECT_EQ(alpha.channelCount, 3);
    EXPECT_EQ(alpha.validChannelCount, 2);
    // C0 gives 4 and C1 gives 12, so the mean is 8. Letting in the invalid 400 of C2 would raise
    // it to about 139.
    EXPECT_DOUBLE_EQ(alpha.meanAbsolutePower, (4.0 + 12.0) / 2);
    EXPECT_EQ(alpha.validity->status, "valid");
    EXPECT_EQ(alpha.intervalMethod, std::string(kRegionalIntervalMethod));
    // The channel value of the invalid band is kept with its validity; DC texts are left out.
    const auto c2 = std::find_if(a.channelValues.begin(), a.channelValues.end(), [](const auto& v) {
        return v.channelIndex == 2 && v.band == PowerSpectrumFrequencyBand::alpha && v.windowLabel == "Rest";
    });
    ASSERT_NE(c2, a.channelValues.end());
    EXPECT_EQ(c2->validity->status, "invalid");
    // The channel's only warning was the DC text, so nothing is left; why the band is invalid is
    // told by its validity instead.
    EXPECT_TRUE(c2->warnings.empty());
    // Without a derived id, the channel id is built from the source index.
    EXPECT_EQ(c2->channelID, "channel-2");
    // Task against Rest, four metrics per group and band.
    EXPECT_EQ(a.windowComparisons.size(), 6u * 4u);
    EXPECT_FALSE(a.exploratoryStats.empty());
}

TEST(ChannelGroupRunner, GroupsThatCannotBeMatchedWholeGiveNoValues) {
    // The index list {0} would find channels, but once channelIDs is set the identities decide,
    // and C3-P3 is not among the outputs.
    RegionDefinition byIds = group(11, "Derived", {0});
    byIds.channelIDs = std::vector<std::string>{"FP1-F3", "F3-C3", "C3-P3"};
    // FP1-F3 and FP1-F7 both come from source index 0, so the index-only group cannot tell which
    // of them it means.
    const auto a =
        run({window(1, "Rest",
                    {bandChannel(0, 1, "FP1-F3"), bandChannel(0, 2, "FP1-F7"), bandChannel(3, 1, "F3-C3")})},
            {byIds, group(12, "Legacy", {0})}, {PowerSpectrumFrequencyBand::alpha});
    // Derived has two of its three members here, yet not even those are listed: a group counts
    // whole or not at all.
    EXPECT_TRUE(a.channelValues.empty());
    EXPECT_EQ(
        a.warnings,
        (std::vector<std::string>{
            "Derived: output identities are missing (C3-P3). Review the group; no partial group mean was "
            "substituted.",
            "Legacy: legacy source-index membership is ambiguous for multiple derived outputs. Select "
            "explicit output IDs before computing this group.",
        }));
    // Absolute and relative power carry separate validities with different reason texts, so both
    // are checked.
    for (const auto& s : a.regionSummaries) {
        EXPECT_EQ(s.channelCount, 0);
        EXPECT_EQ(s.validity->status, "unavailable");
        EXPECT_EQ(s.validity->reason, std::string(kRegionalNoValidChannelValuesReason));
        EXPECT_EQ(s.relativeValidity->reason, std::string(kRegionalRelativeUnavailableReason));
        EXPECT_EQ(s.warnings, std::vector<std::string>{std::string(kRegionalSummaryNoValuesWarning)});
    }
    EXPECT_TRUE(a.windowComparisons.empty());  // a single window
    EXPECT_TRUE(a.exploratoryStats.empty());
}

TEST(ChannelGroupRunner, WarningsOfMissingInputsAndInfraslowCautions) {
    FilterSettings downsampled;
    downsampled.downsample = DownsampleOption::hz128;
    // With neither groups nor windows the runner still returns a result, and the warnings come in
    // a fixed order: groups, windows, then the downsampling caution.
    const auto none = run({}, {}, {PowerSpectrumFrequencyBand::infraslow}, std::nullopt, downsampled);
    EXPECT_EQ(none.warnings,
              (std::vector<std::string>{
                  std::string(ChannelGroupRunner::kNoGroupsWarning),
                  std::string(ChannelGroupRunner::kNoWindowsWarning),
                  "Downsample state is recorded; review whether preprocessing preserves the intended "
                  "low-frequency content.",
              }));
    EXPECT_EQ(none.parameters.sampleRateSummary, "Unavailable");
    // With no spectrum to copy from, the text comes from the overlap option, hence no sample count
    // as in "50% (128 samples)".
    EXPECT_EQ(none.parameters.overlapSummary, "50%");
    EXPECT_EQ(none.parameters.windowTaperSummary, "Hann");
    EXPECT_FALSE(none.parameters.pairedObservationDesigns);

    // The same window warning in two windows is listed once per window label.
    auto rest = window(1, "Rest", {bandChannel(0, 1)}, 100);
    auto task = window(2, "Task", {bandChannel(0, 1)});
    // Both windows get the same list, with one text doubled and the DC text added, to test removal
    // within a window apart from repetition across windows.
    rest.analysis.warnings =
        task.analysis.warnings = {"Clipped samples.", "Clipped samples.", std::string(kDC)};
    task.analysis.parameters.sampleRateSummary = "256 Hz";
    const auto a = run({rest, task}, {group(10, "All", {0})}, {PowerSpectrumFrequencyBand::infraslow});
    EXPECT_EQ(a.warnings, (std::vector<std::string>{
                              "Rest: infraslow 0.016 Hz has a period of about 62.5 s; this window is shorter "
                              "than two cycles and results are not suitable for interpretation.",
                              "Rest: Clipped samples.", "Task: Clipped samples."}));
    // The window's own list is cleaned in the same way but has no label prefix; the label is added
    // for the analysis-wide list.
    EXPECT_EQ(a.parameters.windows[0].warnings, std::vector<std::string>{"Clipped samples."});
    // Differing rates are listed together in window order rather than taking the first.
    EXPECT_EQ(a.parameters.sampleRateSummary, "Mixed: 128 Hz, 256 Hz");
}

TEST(ChannelGroupRunner, PairedDesignsRunOnlyWhileTheirLinksHold) {
    const auto rest = window(1, "Rest", {bandChannel(0, 1)});
    const auto task = window(2, "Task", {bandChannel(0, 2)});
    const RegionDefinition g = group(10, "Frontal", {0});
    // The design's window and region ids are those of the objects above, so its links hold. Its
    // powers come from the CSV text and not from the spectra.
    const PairedObservationDesign linked = pairedDesignFromCSV(
        "pair_id,baseline,comparison\ns1,1,2\ns2,2,3.5\ns3,1,1.5\ns4,4,4.2\n", fixedId(20), rest.id, task.id,
        g.id, PowerSpectrumFrequencyBand::alpha, "Lab export", true, true, 7);
    PairedObservationDesign removedWindow = linked;
    // The copies need ids of their own; otherwise the check of inferenceDesignID could not tell
    // which design produced the row.
    removedWindow.id = fixedId(21);
    removedWindow.comparisonWindowID = fixedId(99);
    PairedObservationDesign unselectedBand = linked;
    unselectedBand.id = fixedId(22);
    // Beta is a real band, but this run selects only alpha.
    unselectedBand.band = PowerSpectrumFrequencyBand::beta;

    const auto a = run({rest, task}, {g}, {PowerSpectrumFrequencyBand::alpha},
                       std::vector<PairedObservationDesign>{linked, removedWindow, unselectedBand});
    // Two designs no longer fit the run, yet the warning is listed once.
    EXPECT_EQ(a.warnings, std::vector<std::string>{std::string(ChannelGroupRunner::kStaleDesignWarning)});
    const auto row = std::find_if(a.exploratoryStats.begin(), a.exploratoryStats.end(),
                                  [](const auto& r) { return r.inferenceDesignID.has_value(); });
    ASSERT_NE(row, a.exploratoryStats.end());
    // The resampling is seeded from the design, so a direct call gives the same doubles and the
    // comparisons can be exact.
    const PairedInferenceResult expected = pairedInference(linked);
    EXPECT_EQ(row->inferenceDesignID, fixedId(20));
    EXPECT_EQ(row->pairedAssumption, "External summaries paired by unique subject ID; Lab export");
    EXPECT_EQ(row->wilcoxonP, expected.wilcoxonP);
    EXPECT_EQ(row->permutationP, expected.permutationP);
    EXPECT_EQ(row->bootstrapCILow, expected.bootstrapCILow);
    // Four is the number of CSV subjects; the group has a single channel, so the size cannot come
    // from the spectra.
    EXPECT_EQ(row->sampleSize, 4);
    EXPECT_FALSE(row->wilcoxonApproxP);
    // The designs that did not run stay in the parameters as well.
    EXPECT_EQ(a.parameters.pairedObservationDesigns->size(), 3u);
}

TEST(ChannelGroupRunner, CancellationStopsBeforeTheNextWindow) {
    // Cancelled before the call, so the first check of the token already stops the work. The
    // runner returns an empty result and does not throw.
    CancellationSource source;
    source.cancel();
    const auto a = ChannelGroupRunner::compute(
        minimalRecording(), {window(1, "Rest", {bandChannel(0, 1)})}, {group(10, "All", {0})}, {}, {},
        PowerSpectrumOverlapOption::zero, std::nullopt, AnalysisDataSourceSnapshot::raw(), std::nullopt,
        source.token());
    EXPECT_TRUE(a.parameters.windows.empty());
    EXPECT_TRUE(a.channelValues.empty());
}

}  // namespace
