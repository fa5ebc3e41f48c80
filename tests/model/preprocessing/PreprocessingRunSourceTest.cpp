/*
 * Checks the texts that tell a reader how a preprocessed data source came about: short chips, step
 * labels, warnings and provenance lines. Each comes from a function of its own, and the last test
 * hands all four results to the snapshot of a processed source. Work done by older methods is a
 * shared theme: such steps are left out of the labels, some warnings are hidden, and a fixed note
 * takes their place. Labels and warnings get that note from the caller, while the provenance lines
 * add it by themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/analysis/AnalysisDataSource.h"
#include "model/preprocessing/PreprocessingRunSource.h"

using namespace nevo;
using Lines = std::vector<std::string>;

namespace {

// Copied into strings so that the expected lines can be built with + and the note can be passed as
// an optional text.
const std::string kNote(kLegacyPreprocessingAuditNote);
const std::string kNoContract(kLegacyRunInputWarning);

// The summary doubles as the label that the tests expect for the step, so each step in a list
// needs its own text.
PreprocessingStepRecord step(PreprocessingStepKind kind, std::string summary,
                             std::map<std::string, std::string> parameters = {}) {
    PreprocessingStepRecord s;
    s.kind = kind;
    s.summary = std::move(summary);
    s.parameters = std::move(parameters);
    return s;
}

// The provenance fields the lines are built from, as a saved run's provenance record has them.
struct Provenance {
    std::string recordingAnonymizedId = "SUBJ-7";
    Uuid rawRecordingId = *Uuid::parse("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
    std::string preprocessingRunName = "Run A";
    std::vector<std::string> badChannels;
    std::vector<std::string> suggestedBadChannels;
    std::string filterSettings = "High-pass 0.5 Hz";
    std::string detrendSettings = "Linear";
    std::string referenceState = "Common average reference";
    std::optional<std::string> asrSummary;
    std::optional<std::string> icaSummary;
    std::string nonClinicalDisclaimer = "Research use only.";
    std::optional<std::vector<std::string>> badChannelSuggestions;
    std::optional<std::vector<std::string>> interpolatedChannels;
    std::optional<std::string> icaRemoval;
};

}  // namespace

// Chips come in a fixed order that starts with "Preprocessed", whatever is set. The old ICA flag
// and the ICA removal flag are separate and can both be on, which gives "Legacy ICA" and then
// "ICA".
TEST(PreprocessingRunSource, Chips) {
    FilterSettings filtered = FilterSettings::defaults;
    filtered.kind = PreviewFilterKind::highPass;
    // Left at its defaults, with neither a method nor a notch, so it must give the same chips as
    // having no drift settings at all.
    DriftDetrendSettings noneNoNotch;
    DriftDetrendSettings linear60;
    linear60.method = DetrendMethod::linear;
    linear60.notchHz = 60;
    DriftDetrendSettings notchOnly;
    // Shows that the chip keeps a fraction, as in "Notch 49.5 Hz", while 60 is written without
    // decimals. A notch alone does not bring the "Detrended" chip with it.
    notchOnly.notchHz = 49.5;

    struct Case {
        FilterSettings filter;
        std::optional<DriftDetrendSettings> drift;
        bool asr, ica, removal;
        Lines expected;
    };
    const Case cases[] = {
        {FilterSettings::defaults, std::nullopt, false, false, false, {"Preprocessed"}},
        {FilterSettings::defaults, noneNoNotch, false, false, false, {"Preprocessed"}},
        {FilterSettings::defaults,
         linear60,
         false,
         false,
         false,
         {"Preprocessed", "Detrended", "Notch 60 Hz"}},
        {FilterSettings::defaults, notchOnly, false, false, false, {"Preprocessed", "Notch 49.5 Hz"}},
        {filtered, std::nullopt, false, true, true, {"Preprocessed", "Filtered", "Legacy ICA", "ICA"}},
        {filtered,
         linear60,
         true,
         true,
         true,
         {"Preprocessed", "Filtered", "Detrended", "Notch 60 Hz", "Legacy ASR", "Legacy ICA", "ICA"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(preprocessingSourceChips(c.filter, c.drift, c.asr, c.ica, c.removal), c.expected) << i;
    }
}

TEST(PreprocessingRunSource, LegacyStepsAndStepLines) {
    using K = PreprocessingStepKind;
    struct Case {
        PreprocessingStepRecord step;
        bool legacy;
    };
    // Drift detection and ASR steps count as legacy even when they carry a version. Suggested bad
    // channels are current if they have a detector version, and ICA if it has an ICA version. The
    // key has to suit the kind: an ICA version on a bad channel step does not help. The remaining
    // kinds are not legacy.
    const Case cases[] = {
        {step(K::driftDetection, "d", {{"detectorVersion", "2"}}), true},
        {step(K::asr, "a", {{"icaVersion", "1"}}), true},
        {step(K::suggestedBadChannels, "s"), true},
        {step(K::suggestedBadChannels, "s", {{"icaVersion", "1"}}), true},
        {step(K::suggestedBadChannels, "s", {{"detectorVersion", ""}}), false},
        {step(K::ica, "i"), true},
        {step(K::ica, "i", {{"icaVersion", "1.2"}}), false},
        {step(K::manualBadChannels, "m"), false},
        {step(K::detrend, "t"), false},
        {step(K::highPassPreview, "h"), false},
        {step(K::rereference, "r"), false},
        {step(K::scalpLayout, "l"), false},
        {step(K::lineNoiseNotch, "n"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isLegacyPreprocessingStep(c.step), c.legacy) << c.step.summary;

    // Two of the five steps are legacy: the drift step and the suggestions without a detector
    // version. The two suggestion steps differ in that version alone, so just the newer one keeps
    // its label.
    const std::vector<PreprocessingStepRecord> steps = {
        step(K::manualBadChannels, "Marked T3 bad"), step(K::driftDetection, "Drift scored"),
        step(K::suggestedBadChannels, "Suggestions v2", {{"detectorVersion", "2"}}),
        step(K::suggestedBadChannels, "Old suggestions"), step(K::detrend, "Linear detrend")};
    // Legacy steps are dropped even when there is no note. A note changes nothing but the end of
    // the list, where it is appended.
    EXPECT_EQ(preprocessingStepLabels(steps, std::nullopt),
              (Lines{"Marked T3 bad", "Suggestions v2", "Linear detrend"}));
    EXPECT_EQ(preprocessingStepLabels(steps, kNote),
              (Lines{"Marked T3 bad", "Suggestions v2", "Linear detrend", kNote}));
    // Only history steps: no lines but the note.
    EXPECT_EQ(preprocessingStepLabels({step(K::driftDetection, "x"), step(K::asr, "y")}, kNote),
              Lines{kNote});
}

TEST(PreprocessingRunSource, Warnings) {
    // With a note, just "Short recording" and "Line noise" remain from this list, whatever the
    // case of the words. "Physical limit reached" goes as well; its first word contains the
    // letters ica. The doubled first entry shows that repeats are removed either way, so nine
    // warnings become eight when there is no note.
    const Lines warnings = {"Short recording",   "Short recording",     "Physical limit reached",
                            "ASR kept",          "Drift Detection ran", "Automatic bad-channel check",
                            "suggested bad: T3", "drift score high",    "Line noise"};
    struct Case {
        std::optional<std::string> note;
        // When this is false, a further sentence about the missing contract comes last, after the
        // note if there is one. It does not hide any stored warnings.
        bool contract;
        Lines expected;
    };
    const Case cases[] = {
        {std::nullopt,
         true,
         {"Short recording", "Physical limit reached", "ASR kept", "Drift Detection ran",
          "Automatic bad-channel check", "suggested bad: T3", "drift score high", "Line noise"}},
        {kNote, true, {"Short recording", "Line noise", kNote}},
        {kNote, false, {"Short recording", "Line noise", kNote, kNoContract}},
        {std::nullopt,
         false,
         {"Short recording", "Physical limit reached", "ASR kept", "Drift Detection ran",
          "Automatic bad-channel check", "suggested bad: T3", "drift score high", "Line noise", kNoContract}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(preprocessingSourceWarnings(warnings, cases[i].note, cases[i].contract), cases[i].expected)
            << i;
    // The appended sentences survive even when the stored warnings already hold them.
    EXPECT_EQ(preprocessingSourceWarnings({kNoContract, kNoContract}, std::nullopt, false),
              (Lines{kNoContract, kNoContract}));
}

TEST(PreprocessingRunSource, ProvenanceLines) {
    Provenance p;
    // These eight lines are there even for a plain run, and an empty list of bad channels still
    // gets its line. The identifier is written in capitals although it was parsed from small
    // letters.
    const Lines base = {"recording=SUBJ-7",
                        "rawRecordingId=AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE",
                        "preprocessingRun=Run A",
                        "badChannels=",
                        "filter=High-pass 0.5 Hz",
                        "detrend=Linear",
                        "reference=Common average reference",
                        "disclaimer=Research use only."};
    EXPECT_EQ(preprocessingProvenanceSummary(p), base);

    // Empty optional lists add nothing; an empty ICA removal text still adds its line.
    p.badChannelSuggestions = std::vector<std::string>{};
    p.interpolatedChannels = std::vector<std::string>{};
    p.icaRemoval = "";
    Lines expected = base;
    expected.push_back("icaRemoval=");
    EXPECT_EQ(preprocessingProvenanceSummary(p), expected);

    p.badChannels = {"T3", "O2"};
    p.badChannelSuggestions = std::vector<std::string>{"T3 flat", "O2 noisy"};
    p.interpolatedChannels = std::vector<std::string>{"T3", "O2"};
    p.icaRemoval = "Extended Infomax, 19 components of 19 channels; removed none.";
    p.icaSummary = "old";
    const Lines full = preprocessingProvenanceSummary(p);
    // Eight base lines, the channel check, the interpolated channels, the ICA removal and the
    // legacy line make twelve. It is asserted because the entries up to index 11 are read below.
    ASSERT_EQ(full.size(), 12u);
    EXPECT_EQ(full[3], "badChannels=T3; O2");
    // Findings are joined with a bar and channel names with a semicolon, so the two kinds of list
    // use different separators.
    EXPECT_EQ(full[8], "badChannelCheck=T3 flat | O2 noisy");
    EXPECT_EQ(full[9], "interpolated=T3; O2");
    EXPECT_EQ(full[10], "icaRemoval=Extended Infomax, 19 components of 19 channels; removed none.");
    // The old ICA summary brings in the fixed note as the last line; its own text, "old", is not
    // shown.
    EXPECT_EQ(full[11], "legacyPreprocessing=" + kNote);

    // Sets one old field at a time to show that each of the three is enough by itself. The result
    // is the eight base lines plus one legacy line, and the suggested channel F7 gets no line of
    // its own.
    for (int which = 0; which < 3; ++which) {
        Provenance q;
        if (which == 0) q.suggestedBadChannels = {"F7"};
        if (which == 1) q.asrSummary = "";
        if (which == 2) q.icaSummary = "";
        const Lines lines = preprocessingProvenanceSummary(q);
        ASSERT_EQ(lines.size(), 9u) << which;
        EXPECT_EQ(lines.back(), "legacyPreprocessing=" + kNote);
    }
}

TEST(PreprocessingRunSource, ProcessedSnapshotCarriesTheTexts) {
    const Uuid runId = *Uuid::parse("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    // The four lists are passed side by side and hold the same kind of data, so a swapped pair
    // would still compile. Their contents differ here, which makes such a mix-up show in the
    // checks below.
    const auto snapshot = AnalysisDataSourceSnapshot::processed(
        runId, "Run A", preprocessingSourceChips(FilterSettings::defaults, std::nullopt, false, false, true),
        preprocessingStepLabels({step(PreprocessingStepKind::detrend, "Linear detrend")}, std::nullopt),
        preprocessingSourceWarnings({"w", "w"}, std::nullopt, true),
        preprocessingProvenanceSummary(Provenance{}));
    EXPECT_EQ(snapshot.chips, (Lines{"Preprocessed", "ICA"}));
    EXPECT_EQ(snapshot.preprocessingSteps, Lines{"Linear detrend"});
    // The repeated warning was already merged before the snapshot received it.
    EXPECT_EQ(snapshot.preprocessingWarnings, Lines{"w"});
    EXPECT_EQ(snapshot.provenanceSummary.size(), 8u);
    // The snapshot takes its identity from the run, so two snapshots of the same run share it.
    EXPECT_EQ(snapshot.id(), runId.text());
}
