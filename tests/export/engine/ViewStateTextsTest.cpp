/*
 * Checks the wording that exports use to describe how a window was shown: montage, sample rates,
 * amplitude scale, filter, calibration and sample origins. The texts are compared literally
 * against small hand-built traces, so a changed word, separator or rounding fails here. The last
 * test covers the functions that combine such texts into ordered rows, one long note and the lines
 * of a figure. Several tests change one context step by step, so a check depends on the
 * assignments above it.
 */
#include <gtest/gtest.h>

#include "export/engine/ViewStateTexts.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

namespace engine = ResearchExportEngine;

// The sample values are a constant 1.0 because these texts draw on the trace's metadata. The fixed
// 1.5 s start and the sample count do show up, in sampleOriginText.
SignalTrace trace(int index, std::string label, std::string unit, double rate, std::size_t samples = 4) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = std::move(label);
    t.unit = std::move(unit);
    t.sampleRate = rate;
    t.startTime = 1.5;
    t.samples.assign(samples, 1.0);
    return t;
}

// Channel 3 is added so that a montage whose reference is 3 can be resolved to the label "Cz"; an
// index such as 7 finds no channel here.
Recording withMontage(std::optional<MontagePreset> montage) {
    Recording r = testing::minimalRecording();
    r.channels.push_back(testing::channel(3, "Cz"));
    r.montagePreset = std::move(montage);
    return r;
}

MontagePreset montage(std::string name, MontageMode mode,
                      std::optional<std::int64_t> reference = std::nullopt) {
    MontagePreset m;
    m.name = std::move(name);
    m.mode = mode;
    m.referenceChannelIndex = reference;
    return m;
}

TEST(ViewStateTexts, MontageTexts) {
    struct Case {
        std::optional<MontagePreset> montage;
        std::string state;
        std::string shortLabel;
    };
    // With no preset the text falls back to the recorded reference. Reference 3 becomes "Cz",
    // while 7 has no matching channel and is printed as an index. The two texts differ only for
    // the average reference, where the short label leaves out the mode in brackets.
    const std::vector<Case> cases{
        {std::nullopt, "Original/reference as recorded", "Original/reference as recorded"},
        {montage("Linked", MontageMode::referential, 3), "Linked (Referential, reference Cz)",
         "Linked (Referential, reference Cz)"},
        {montage("Linked", MontageMode::referential, 7), "Linked (Referential, reference index 7)",
         "Linked (Referential, reference index 7)"},
        {montage("average reference", MontageMode::averageReference), "average reference (Average Reference)",
         "average reference"},
        {montage("Banana", MontageMode::bipolar), "Banana (Bipolar)", "Banana (Bipolar)"},
    };
    for (const Case& c : cases) {
        const Recording r = withMontage(c.montage);
        EXPECT_EQ(engine::montageStateText(r), c.state);
        EXPECT_EQ(engine::montageShortLabel(r), c.shortLabel);
    }
}

TEST(ViewStateTexts, SampleRatesAndAmplitudeScale) {
    EXPECT_EQ(engine::sampleRateSummary({}), "Unavailable");
    // Rates that print alike are listed once: 256 and 256.0004 both give "256 Hz".
    EXPECT_EQ(engine::sampleRateSummary({trace(0, "A", "uV", 256), trace(1, "B", "uV", 256.0004)}), "256 Hz");
    // Rates are listed in ascending order, not trace order, and only a fractional rate gets its
    // two decimals.
    EXPECT_EQ(engine::sampleRateSummary({trace(0, "A", "uV", 500.5), trace(1, "B", "uV", 250)}),
              "250 Hz; 500.50 Hz");

    ExportWindowContext c;
    c.amplitudeScale = WaveformAmplitudeScale::microvolts50;
    // The unit is spelled with the UTF-8 micro sign, yet counts as a known voltage; the resulting
    // text writes plain "uV".
    c.traces = {trace(0, "A", "\xC2\xB5V", 256)};
    EXPECT_EQ(engine::amplitudeScaleText(c), "50 uV calibrated display scale; original samples unchanged");
    c.autoFit = true;
    EXPECT_EQ(engine::amplitudeScaleText(c), "Auto-fit each channel; no shared calibrated amplitude scale");
    // "bpm" is not a voltage, so this one trace switches the text to its two-part form, with
    // separate statements for uncalibrated and known-voltage channels.
    c.traces.push_back(trace(1, "B", "bpm", 256));
    EXPECT_EQ(engine::amplitudeScaleText(c),
              "Uncalibrated channels: shape-only auto-fit; no shared voltage scale. Known-voltage channels: "
              "auto-fit");
    // The "bpm" trace is still in the window, so only the known-voltage half changes back to the
    // 50 uV scale.
    c.autoFit = false;
    EXPECT_EQ(
        engine::amplitudeScaleText(c),
        "Uncalibrated channels: shape-only auto-fit; no shared voltage scale. Known-voltage channels: 50 uV "
        "calibrated display scale");
}

TEST(ViewStateTexts, DisplayFilterText) {
    FilterSettings off;
    EXPECT_EQ(engine::displayFilterText(off), "none");
    // Downsampling is appended even when no filter is on.
    FilterSettings down = off;
    down.downsample = DownsampleOption::hz128;
    EXPECT_EQ(engine::displayFilterText(down), "none, downsampled to 128 Hz");
    // Only the kind is set here, with no notchHz, so the 50 in the text comes from the kind
    // itself.
    FilterSettings legacyNotch;
    legacyNotch.kind = PreviewFilterKind::notch50;
    EXPECT_EQ(engine::displayFilterText(legacyNotch), "notch 50 hz");
    FilterSettings band;
    band.highPassEnabled = true;
    band.lowPassEnabled = true;
    band.highPassHz = 0.5;
    band.lowPassHz = 40;
    band.notchHz = 60;
    band.notchQ = 12;
    // The literal is split after the en dash because a hex escape takes in all hex digits that
    // follow it, and "40" would be read as part of it.
    EXPECT_EQ(engine::displayFilterText(band),
              "band-pass 0.5 Hz\xE2\x80\x93"
              "40 Hz + notch 60 hz (q 12)");
    // The cutoff of 40 and the Q of 12 stay set but are no longer printed: the enabled flag and
    // the presence of notchHz decide what appears.
    band.lowPassEnabled = false;
    band.notchHz.reset();
    EXPECT_EQ(engine::displayFilterText(band), "high-pass 0.5 Hz");
}

TEST(ViewStateTexts, CalibrationAndOriginTexts) {
    ExportWindowContext c;
    SignalTrace mv = trace(3, "O1", "mV", 256);
    EXPECT_EQ(engine::channelCalibrationText(mv, c),
              "channel-3: original unit 'mV'; sample unit 'mV'; uV per sample unit 1000; calibrated voltage");
    c.autoFit = true;
    EXPECT_EQ(engine::channelCalibrationText(mv, c),
              "channel-3: original unit 'mV'; sample unit 'mV'; uV per sample unit 1000; auto-fit, no shared "
              "calibrated scale");
    SignalTrace derived = trace(0, "Fp1-F3", "uV", 256);
    // A derived channel is named by this ID instead of "channel-0", and its original unit may
    // differ from the unit of its samples. The compared prefix is exactly 52 characters long,
    // which leaves the conversion and scale clauses out of this check.
    derived.derivedChannelID = "bipolar:Fp1-F3";
    derived.originalUnit = "mV";
    EXPECT_EQ(engine::channelCalibrationText(derived, c).substr(0, 52),
              "bipolar:Fp1-F3: original unit 'mV'; sample unit 'uV'");
    // A blank unit is quoted as it stands and has no conversion to uV. Auto-fit is still on from
    // above.
    EXPECT_EQ(engine::channelCalibrationText(trace(1, "X", " ", 256), c),
              "channel-1: original unit ' '; sample unit ' '; uV per sample unit unavailable; uncalibrated "
              "shape-only "
              "auto-fit");
    EXPECT_EQ(engine::sampleOriginText(trace(2, "C3", "uV", 200.5, 7)),
              "channel-2: first sample 1.5 s; sample rate 200.5 Hz; count 7");
}

TEST(ViewStateTexts, StateRowsNoteAndFigureNote) {
    Recording r = withMontage(std::nullopt);
    ExportWindowContext c;
    c.startTime = 10;
    c.duration = 90;
    c.traces = {trace(0, "Fp1", "uV", 256), trace(3, "Cz", "uV", 512)};
    c.annotationOverlays.resize(3);
    c.gain = 2;
    const auto rows = engine::displayedWindowStateRows(r, c);
    std::vector<std::string> keys;
    for (const auto& [k, v] : rows) keys.push_back(k);
    // The order of the keys is part of the contract, and the numbered row checks below rely on it.
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "selected_channel_labels", "sample_rate", "analysis_window", "montage_reference_state",
                  "filter_downsample_state", "amplitude_scale", "amplitude_display_contract",
                  "time_display_contract", "time_display_rule", "channel_calibration", "sample_origins",
                  "window_duration", "annotation_overlay_state", "rendering_state"}));
    EXPECT_EQ(rows[0].second, "Fp1; Cz");
    EXPECT_EQ(rows[1].second, "256 Hz; 512 Hz");
    EXPECT_EQ(rows[2].second, "10.000000-100.000000 seconds");
    // The 90 s window reads "1 min"; the remaining half minute is not shown.
    EXPECT_EQ(rows[11].second, "1 min");
    EXPECT_EQ(rows[12].second, "annotation overlays included: 3");
    EXPECT_EQ(engine::viewStateNote(r, c),
              "Montage/reference Original/reference as recorded; display-preview filter/downsample Raw, "
              "None; 100 uV "
              "calibrated display scale; original samples unchanged; window 1 min; annotation overlays "
              "included: 3");
    EXPECT_EQ(engine::waveformFigureNote(r, c),
              (std::vector<std::string>{"Montage: Original/reference as recorded", "Display filter: none",
                                        "100 \xC2\xB5V scale \xC3\x97 2.00 gain", "Negative up"}));
    // At gain 1 the factor is left out of the scale line, where gain 2 gave "× 2.00 gain".
    c.gain = 1;
    c.polarity = WaveformPolarity::positiveUp;
    EXPECT_EQ(engine::waveformFigureNote(r, c)[2], "100 \xC2\xB5V scale");
    EXPECT_EQ(engine::waveformFigureNote(r, c)[3], "Positive up");
    c.autoFit = true;
    EXPECT_EQ(engine::waveformFigureNote(r, c)[2], "Auto-fit (not to scale)");
}

}  // namespace
}  // namespace nevo
