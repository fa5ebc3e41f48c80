/*
 * Checks how voltage traces become short-time spectra. The per-channel function derives segment
 * length, FFT length and hop from the window, raises the hop when the time bins would pass the
 * cap, and gives back a result or a warning that tells why there is none. The run over a list of
 * traces limits how many are analysed, converts units and gathers results, warnings and summary
 * texts. Expected values are exact numbers and sentences, so changes in rounding show up as well
 * as changes in wording.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/Spectrogram.h"
#include "spectral/SpectrumCore.h"

using namespace nevo;

namespace {

constexpr auto kFifty = PowerSpectrumOverlapOption::fifty;

// The seed is the sample count, so traces of equal length hold the same noise and a run can be
// repeated exactly. The start time of 5 s is not zero, so a result that forgets to add it gives
// wrong times.
SignalTrace trace(std::string label, double fs, std::size_t n, int index = 0) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.sampleRate = fs;
    t.startTime = 5;
    t.unit = "uV";
    std::mt19937 rng(static_cast<unsigned>(n));
    std::normal_distribution<double> d(2, 10);
    t.samples.resize(n);
    for (double& v : t.samples) v = d(rng);
    return t;
}

// One window with the geometry it must give. The overlap is the requested one and stays as it was
// when the cap raises the hop: 512 goes with a hop of 2308 in the hour-long case. The flag tells
// that the cap raised the hop, even where windows still overlap, as with a hop of 383 for 1024
// samples.
struct GeometryCase {
    double seconds;
    PowerSpectrumOverlapOption overlap;
    std::int64_t length, fft, overlapSamples, hop, segments;
    bool capped;
    std::vector<std::string> warnings;
};

TEST(Spectrogram, SegmentGeometryAndTheTimeBinCap) {
    // At 256 Hz these lengths fit the sample count divided by 24, held between 128 and 1024: 60 s
    // has 15360 samples and gives 640, 13 s has 3328 and gives 138, while 10 s would give 106 and
    // is raised to 128. The FFT length is the next power of two, so 138 becomes 256 and 128 stays.
    const std::vector<GeometryCase> cases = {
        {60, kFifty, 640, 1024, 320, 320, 47, false, {}},
        {3600,
         kFifty,
         1024,
         1024,
         512,
         2308,
         399,
         true,
         {"The 400-bin cap increased the hop to 2308 samples (9.02 s); STFT windows are sparse with about "
          "5.0 s "
          "uncovered between them, so the requested overlap is not achieved."}},
        {600,
         PowerSpectrumOverlapOption::seventyFive,
         1024,
         1024,
         768,
         383,
         399,
         true,
         {"The 400-bin cap increased the hop to 383 samples (1.50 s), reducing the effective overlap below "
          "the "
          "requested value."}},
        {1600,
         PowerSpectrumOverlapOption::twentyFive,
         1024,
         1024,
         256,
         1024,
         400,
         true,
         {"The 400-bin cap increased the hop to 1024 samples (4.00 s), removing the requested overlap; "
          "successive "
          "STFT windows abut exactly."}},
        {1600, PowerSpectrumOverlapOption::zero, 1024, 1024, 0, 1024, 400, false, {}},
        {10, kFifty, 128, 128, 64, 64, 39, false, {}},
        {12, kFifty, 128, 128, 64, 64, 47, false, {}},
        {13, kFifty, 138, 256, 69, 69, 47, false, {}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        const auto n = static_cast<std::size_t>(c.seconds * 256);
        const auto out = computeSpectrogramChannel(trace("Cz", 256, n), c.overlap, 400, c.seconds, 80);
        ASSERT_TRUE(out.result);
        const SpectrogramChannelResult& r = *out.result;
        EXPECT_EQ(r.segmentLengthSamples, c.length);
        EXPECT_EQ(r.fftLength, c.fft);
        EXPECT_EQ(r.overlapSamples, c.overlapSamples);
        // The capped hop is the remaining length divided by 399 steps, rounded up. For 3600 s,
        // (921600 - 1024) / 399 is about 2307.2 and gives 2308; rounding up then leaves 399 bins,
        // not 400. For 1600 s the division gives exactly 1024, so all 400 bins are used.
        EXPECT_EQ(r.hopSamples, c.hop);
        EXPECT_EQ(static_cast<std::int64_t>(r.times.size()), c.segments);
        EXPECT_EQ(r.powerDB.size(), r.times.size());
        EXPECT_EQ(r.sparseSampling, c.capped);
        EXPECT_EQ(out.warnings, c.warnings);
        EXPECT_EQ(r.warnings, c.warnings);
        EXPECT_DOUBLE_EQ(r.frequencyResolution, 256.0 / static_cast<double>(c.fft));
        EXPECT_DOUBLE_EQ(r.actualMaxFrequency, r.frequencies.back());
        EXPECT_LE(r.actualMaxFrequency, 80);
        // A bin's time is the centre of its segment, counted from the start of the trace: 640
        // samples put the first at 5 + 1.25 = 6.25 s.
        EXPECT_DOUBLE_EQ(r.times.front(), 5 + static_cast<double>(c.length) / 2 / 256);
        EXPECT_DOUBLE_EQ(r.times[1] - r.times[0], static_cast<double>(c.hop) / 256);
    }
    // The step is 256 / 1024 = 0.25 Hz, so 0 to 80 Hz with both ends included makes 321 bins.
    const auto minute = computeSpectrogramChannel(trace("Cz", 256, 60 * 256), kFifty, 400, 60, 80);
    EXPECT_EQ(minute.result->frequencies.size(), 321u);
    EXPECT_EQ(minute.result->actualMaxFrequency, 80);
    EXPECT_EQ(minute.result->algorithmVersion, "stft-integrity-2");
    EXPECT_EQ(minute.result->sampleCount, 60 * 256);
    EXPECT_EQ(minute.result->actualSampleOriginTime, 5);
    // A zero duration takes the window length from the samples: 60 s again.
    EXPECT_EQ(computeSpectrogramChannel(trace("Cz", 256, 60 * 256), kFifty, 400, 0, 80)
                  .result->segmentLengthSamples,
              640);
}

TEST(Spectrogram, ChannelRefusalsAndLimits) {
    // Runs a trace that must be refused and hands back its warnings. The missing result is
    // asserted here, so callers compare just the text.
    const auto refused = [](const SignalTrace& t) {
        const auto out = computeSpectrogramChannel(t, kFifty, 400, 10, 80);
        EXPECT_FALSE(out.result);
        return out.warnings;
    };
    // Too low, and so high (a record of 1e-17 s) that its segment lengths overflow an integer.
    for (const double fs : {1.5, 1e19, 2.0 * kLargestSpectrumSampleRate})
        EXPECT_EQ(refused(trace("Cz", fs, 100)),
                  std::vector<std::string>{"Sample rate is insufficient for spectrogram calculation."})
            << fs;
    EXPECT_EQ(refused(trace("Cz", 256, 15)),
              std::vector<std::string>{"Selected window is too short for spectrogram calculation."});
    SignalTrace percent = trace("Cz", 256, 100);
    percent.unit = "%";
    EXPECT_EQ(refused(percent),
              std::vector<std::string>{
                  "Spectrogram unavailable: finite samples and known voltage units are required."});
    // One NaN among 100 samples is enough to refuse the channel; it is not skipped or filled in.
    SignalTrace withNaN = trace("Cz", 256, 100);
    withNaN.samples[3] = std::nan("");
    EXPECT_EQ(refused(withNaN).size(), 1u);
    CancellationSource source;
    source.cancel();
    const auto cancelled =
        computeSpectrogramChannel(trace("Cz", 256, 2560), kFifty, 400, 10, 80, source.token());
    EXPECT_EQ(cancelled.warnings, std::vector<std::string>{"Cancelled before completion."});

    // 16 samples are the least that give a result, one fewer is refused above. The whole trace is
    // then a single segment, so there is one time bin and no second one to take a hop from.
    const auto sixteen = computeSpectrogramChannel(trace("Cz", 256, 16), kFifty, 400, 0, 80);
    ASSERT_TRUE(sixteen.result);
    EXPECT_EQ(sixteen.result->segmentLengthSamples, 16);
    EXPECT_EQ(sixteen.result->fftLength, 16);
    EXPECT_EQ(sixteen.result->times.size(), 1u);

    // Half of 100 Hz lies below the requested 80 Hz. The axis is cut to 50 Hz and a warning is
    // added, but the result is still delivered.
    const auto at100 = computeSpectrogramChannel(trace("Cz", 100, 1000), kFifty, 400, 10, 80);
    EXPECT_EQ(at100.result->actualMaxFrequency, 50);
    EXPECT_EQ(at100.warnings, std::vector<std::string>{"Frequency axis limited to Nyquist (50.0 Hz)."});

    SignalTrace zeros = trace("Cz", 256, 2560);
    std::fill(zeros.samples.begin(), zeros.samples.end(), 0.0);
    const auto flat = computeSpectrogramChannel(zeros, kFifty, 400, 10, 80);
    ASSERT_TRUE(flat.result);
    // Zero power has no finite logarithm, so it is held at a floor of -180 dB. The maximum is kept
    // 1 dB above the minimum, which leaves the scale a width though all values are equal.
    EXPECT_EQ(flat.result->minDB, -180);
    EXPECT_EQ(flat.result->maxDB, -179);
    for (const auto& row : flat.result->powerDB)
        for (const double v : row) EXPECT_EQ(v, -180);
}

TEST(Spectrogram, SineShowsAtItsFrequency) {
    SignalTrace t = trace("Cz", 256, 30 * 256);
    // 12 Hz falls on a bin for each FFT length in the geometry table, whose steps are 2, 1 and
    // 0.25 Hz, so the peak can be compared exactly. The offset of 50 would put strong power at 0
    // Hz if the segment mean stayed in.
    for (std::size_t i = 0; i < t.samples.size(); ++i)
        t.samples[i] = 100 * std::sin(2 * M_PI * 12 * static_cast<double>(i) / 256) + 50;
    const auto out = computeSpectrogramChannel(t, kFifty, 400, 30, 80);
    ASSERT_TRUE(out.result);
    const auto& row = out.result->powerDB.at(3);
    const auto peak = std::max_element(row.begin(), row.end()) - row.begin();
    EXPECT_DOUBLE_EQ(out.result->frequencies[static_cast<std::size_t>(peak)], 12);
    EXPECT_LT(row[0], row[static_cast<std::size_t>(peak)] - 60);  // the offset is removed per segment
}

TEST(Spectrogram, RunCollectsChannelsWarningsAndParameters) {
    Recording recording;
    recording.anonymizedRecordingId = "R-7";
    std::vector<SignalTrace> traces;
    for (int i = 0; i < 9; ++i) traces.push_back(trace("E" + std::to_string(i), 256, 2560, i));
    // E1 still takes one of the eight places. The limit counts it although it is refused, so seven
    // results remain and E8 does not move up.
    traces[1].sampleRate = 1.5;
    SpectrogramRequest request;
    request.startTime = 5;
    request.duration = 10;
    const SpectrogramAnalysis a =
        computeSpectrogram(recording, traces, std::nullopt, FilterSettings{}, request);
    ASSERT_EQ(a.channelResults.size(), 7u);  // E1 has too low a rate, E8 is the ninth
    EXPECT_EQ(a.warnings,
              (std::vector<std::string>{
                  "E1: Sample rate is insufficient for spectrogram calculation.",
                  "Selected 9 channels; the spectrogram analyzed only the first 8 (E0, E2, E3, E4, E5, E6, "
                  "E7). Narrow the selection to inspect the others."}));
    const SpectrogramParameters& p = a.parameters;
    EXPECT_EQ(p.recordingLabel, "R-7");
    // The selected labels include the refused and the cut channels; analysed labels and metadata
    // cover the seven with a result. The sizes follow from 10 s at 256 Hz: 128 samples, a hop of
    // 64 or 0.250 s, and 256 / 128 = 2 Hz.
    EXPECT_EQ(p.selectedChannelLabels.size(), 9u);
    EXPECT_EQ(p.analyzedChannelLabels.size(), 7u);
    EXPECT_EQ(p.channelMetadata.size(), 7u);
    EXPECT_EQ(p.sampleRateSummary, "256 Hz");
    EXPECT_EQ(p.segmentLengthSummary, "128 samples");
    EXPECT_EQ(p.requestedOverlap, "50%");
    EXPECT_EQ(p.nominalOverlapSummary, "64 samples");
    EXPECT_EQ(p.actualHopSamplesSummary, "64 samples");
    EXPECT_EQ(p.actualHopSecondsSummary, "0.250 s");
    EXPECT_EQ(p.frequencyResolutionSummary, "2.000000000 Hz");
    EXPECT_EQ(p.actualMaxFrequencySummary, "80 Hz");
    EXPECT_EQ(p.timeBinSamplingNote,
              "Contiguous: the requested 50% overlap was applied without 400-bin-cap thinning.");
    EXPECT_EQ(p.montageReferenceState, "Original / no reference transform");
    EXPECT_EQ(p.windowTaper, "Hann");
    EXPECT_TRUE(p.psdUnitMetadata);
    EXPECT_EQ(a.disclaimer, kSpectralDisclaimer);

    // One unsupported unit stops the whole list.
    traces[1].sampleRate = 256;
    traces[4].unit = "bpm";
    const SpectrogramAnalysis refused =
        computeSpectrogram(recording, traces, std::nullopt, FilterSettings{}, request);
    EXPECT_TRUE(refused.channelResults.empty());
    ASSERT_EQ(refused.warnings.size(), 2u);
    EXPECT_EQ(refused.warnings[1], "No samples are available in the selected window.");
    EXPECT_FALSE(refused.parameters.psdUnitMetadata);
    EXPECT_TRUE(refused.parameters.selectedChannelLabels.empty());
    EXPECT_EQ(refused.parameters.sampleRateSummary, "Unavailable");
    EXPECT_EQ(refused.parameters.segmentLengthSummary, "Unavailable");
    EXPECT_EQ(refused.parameters.timeBinSamplingNote, "Unavailable");
}

// The run reads the samples where they lie: a trace in millivolts is scaled segment by segment,
// and channels shared out among the workers come back in order, each as it is alone.
TEST(Spectrogram, RunMatchesEachChannelAloneAndScalesOtherUnitsInPlace) {
    Recording recording;
    std::vector<SignalTrace> traces;
    // The lengths differ by 37 samples, and as the length is also the seed, so does the noise.
    // Results handed back in the wrong order would therefore not match.
    for (int i = 0; i < 3; ++i) traces.push_back(trace("E" + std::to_string(i), 256, 600 * 256 + 37 * i, i));
    for (double& v : traces[1].samples) v /= 1000;
    traces[1].unit = "mV";
    // The comparison starts from the divided samples, not from the first noise: dividing by 1000
    // and multiplying again need not restore the same double, and the power values below are
    // compared exactly.
    SignalTrace inMicrovolts = traces[1];
    for (double& v : inMicrovolts.samples) v *= 1000;  // what the conversion gives
    inMicrovolts.unit = "uV";
    SpectrogramRequest request;
    request.duration = 600;
    const SpectrogramAnalysis a =
        computeSpectrogram(recording, traces, std::nullopt, FilterSettings{}, request);
    ASSERT_EQ(a.channelResults.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SignalTrace& alone = i == 1 ? inMicrovolts : traces[static_cast<std::size_t>(i)];
        const auto out = computeSpectrogramChannel(alone, kFifty, 400, 600, 80);
        ASSERT_TRUE(out.result);
        EXPECT_EQ(a.channelResults[static_cast<std::size_t>(i)].powerDB, out.result->powerDB);
        EXPECT_EQ(a.channelResults[static_cast<std::size_t>(i)].minDB, out.result->minDB);
        EXPECT_EQ(a.channelResults[static_cast<std::size_t>(i)].maxDB, out.result->maxDB);
        EXPECT_EQ(a.channelResults[static_cast<std::size_t>(i)].times, out.result->times);
        const SpectrogramChannelMetadata& m = a.parameters.channelMetadata[static_cast<std::size_t>(i)];
        ASSERT_TRUE(m.actualEndTime);
        // The end follows from the samples present, not from the requested 600 s: E2 has 74
        // samples more than that, so it ends at about 605.289 s.
        EXPECT_DOUBLE_EQ(*m.actualEndTime, 5 + static_cast<double>(alone.samples.size()) / 256);
    }
    EXPECT_EQ(a.parameters.channelMetadata[1].originalPhysicalDimension, "mV");
    EXPECT_EQ(a.parameters.channelMetadata[1].unitScaleToMicrovolts, 1000);
    // The millivolt trace itself is left as it was given.
    EXPECT_EQ(traces[1].unit, "mV");
}

TEST(Spectrogram, SummaryTexts) {
    // Equal values are merged, also when they agree after rounding: 256.0004 shows as 256. Whole
    // numbers appear without decimals and others with three, and an empty list has its own word.
    EXPECT_EQ(spectrogramValueSummary({256, 256, 512}, "Hz"), "Mixed: 256, 512 Hz");
    EXPECT_EQ(spectrogramValueSummary({256, 256.0004}, "Hz"), "256 Hz");
    EXPECT_EQ(spectrogramValueSummary({0.25}, "Hz"), "0.250 Hz");
    EXPECT_EQ(spectrogramValueSummary({320.0 / 256}, "s"), "1.250 s");
    EXPECT_EQ(spectrogramValueSummary({}, "s"), "Unavailable");

    Recording recording;
    EDFChannel a2;
    a2.index = 5;
    a2.label = "A2";
    recording.channels = {a2};
    MontagePreset m;
    m.mode = MontageMode::referential;
    m.referenceChannelIndex = 5;
    EXPECT_EQ(spectrogramMontageReferenceText(recording, m), "Referential: A2");
    m.referenceChannelIndex = 6;
    EXPECT_EQ(spectrogramMontageReferenceText(recording, m), "Referential: unknown reference");
    m.mode = MontageMode::bipolar;
    m.bipolarPairs.resize(12);
    EXPECT_EQ(spectrogramMontageReferenceText(recording, m), "Bipolar montage: 12 pair(s)");

    // Fills in just the rate, segment length, hop and cap flag, which are enough to choose among
    // the notes below.
    const auto r = [](std::int64_t l, std::int64_t h, bool capped) {
        SpectrogramChannelResult x;
        x.sampleRate = 256;
        x.segmentLengthSamples = l;
        x.hopSamples = h;
        x.sparseSampling = capped;
        return x;
    };
    EXPECT_EQ(spectrogramSamplingNote({}, "50%"), "Unavailable");
    EXPECT_EQ(
        spectrogramSamplingNote({r(512, 512, false)}, "0%"),
        "No overlap: the requested 0% setting was applied without 400-bin-cap thinning; successive windows "
        "abut exactly.");
    EXPECT_EQ(spectrogramSamplingNote({r(512, 256, false), r(512, 512, false)}, "50%"),
              "Contiguous: the requested 50% overlap was applied without 400-bin-cap thinning.");
    // One note covers all channels, and the strongest effect of the cap decides it. Here a single
    // sparse channel is enough, with (2308 - 1024) / 256, about 5.0 s, uncovered. In the next case
    // the channel whose hop equals its length outweighs the one that still overlaps.
    EXPECT_EQ(
        spectrogramSamplingNote({r(1024, 2308, true), r(512, 256, false)}, "50%"),
        "Sparse: the 400-bin cap increased at least one channel's hop beyond its segment length, leaving up "
        "to "
        "about 5.0 s uncovered between STFT windows (requested 50% overlap not achieved). See per-channel "
        "sampling metadata.");
    EXPECT_EQ(
        spectrogramSamplingNote({r(1024, 383, true), r(1024, 1024, true)}, "25%"),
        "No-overlap after cap: the 400-bin cap removed the requested 25% overlap for at least one channel; "
        "those windows abut exactly. See per-channel sampling metadata.");
    EXPECT_EQ(spectrogramSamplingNote({r(1024, 383, true)}, "75%"),
              "Reduced overlap: the 400-bin cap increased the hop, so effective overlap is below the "
              "requested 75%. "
              "See per-channel sampling metadata.");
}

}  // namespace
