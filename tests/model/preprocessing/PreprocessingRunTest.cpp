/*
 * Pins down how a preprocessing run and its stored ASR and ICA results are written to JSON, read
 * back and judged by legacyAuditNote. Builder functions make populated values; the tests encode
 * them, change one spot in the JSON or the struct, and then compare the decoded value, the exact
 * key set or the path held by the DecodeError. legacyRun is built from currentRun, so the two
 * differ just in the fields it touches. Several tests reach into the built values by position,
 * such as steps[2] or components[1], so the order inside the builders is part of what the tests
 * depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "base/json/Json.h"
#include "model/preprocessing/LegacyRunResults.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/preprocessing/PreprocessingRunSource.h"
#include "support/RecordContract.h"

using namespace nevo;
using json::Json;

using nevo::testing::keysOf;
using nevo::testing::roundTrip;

namespace {

// The parse result is dereferenced unchecked, so each literal passed here has to be a well-formed
// UUID.
Uuid id(const char* text) {
    return *Uuid::parse(text);
}

// The two times lie 3600 seconds apart, so a run that mixes up createdAt and updatedAt no longer
// compares equal.
const Timestamp t0 = Timestamp::fromUnixSeconds(1735635900);
const Timestamp t1 = Timestamp::fromUnixSeconds(1735639500);

// The two previews differ only in their third value, 1.5 against 1.0, which is enough for equality
// to notice if before and after are exchanged.
PreprocessingComparisonSummary smallSummary() {
    PreprocessingComparisonSummary s;
    s.beforeTracePreview = {{"Fz", 0, 1.5, "channel-0", "µV"}};
    s.afterTracePreview = {{"Fz", 0, 1.0, "channel-0", "µV"}};
    return s;
}

// Leaves calibrationQuality, rankEstimate and overlapAggregationMethod unset. RoundTripUnchanged
// fills them in on a copy and expects the copy to differ from this value.
ASRRunResult asrResult() {
    ASRRunResult r;
    r.settings = {10, 60, 0.5, 0.25, 20, std::nullopt, {"Fp1", "Fp2"}};
    r.calibrationSegment = {id("11111111-2222-3333-4444-555555555555"), 10, 60, "Calibration"};
    ASRWindowResult w;
    w.id = id("5D1C4B3A-2F1E-4D0C-9B8A-7F6E5D4C3B2A");
    w.startTime = 12.25;
    w.duration = 0.5;
    w.affectedChannelLabels = {"Fp1"};
    w.reconstructedComponentCount = 2;
    w.varianceRatioMax = 7.75;
    w.severityScore = 0.6;
    w.severityBucket = ASRSeverityBucket::medium;
    r.affectedWindows = {w};
    r.reconstructedComponentCounts = {0, 2, 1};
    r.beforeAfterSummary = smallSummary();
    r.warnings = {"Calibration was short."};
    return r;
}

ICARunResult icaResult() {
    ICARunResult r;
    // The seed is the largest unsigned 64-bit value. It fits neither a signed 64-bit integer nor a
    // double without change, so a detour through either type shows up in the round trip.
    r.settings = {0,   120,  {"Fz", "Cz"}, 2, "FastICA", std::numeric_limits<std::uint64_t>::max(),
                  200, 1e-4, "pca"};
    r.convergenceStatus = "converged";
    r.iterations = 37;
    // The two components are deliberately unlike: index 0 gets a variance of 0.5 and a peak of
    // 10.5, index 1 gets 0.4, no peak and the user exclusion. That lets one value cover both a
    // filled and an empty optional, and makes a swap of the two visible.
    for (std::int64_t i = 0; i < 2; ++i) {
        ICAComponentResult c;
        c.componentIndex = i;
        c.varianceExplained = 0.5 - 0.1 * static_cast<double>(i);
        c.spectrumPeakHz = i == 0 ? std::optional<double>(10.5) : std::nullopt;
        c.timeSeriesPreview = {0.1, -0.2};
        c.spectrumFrequencies = {1, 2};
        c.spectrumPower = {3, 4};
        c.scalpTopography = {{"Fz", 0, 0.7, 0.9, i}, {"Cz", 0, 0, 0.1, std::nullopt}};
        c.excludedByUser = i == 1;
        r.components.push_back(c);
    }
    // Has to agree with the loop above, which sets excludedByUser on index 1 only.
    r.excludedComponents = {1};
    r.beforeAfterSummary = smallSummary();
    r.rankEstimate = 2;
    r.finalConvergenceDelta = 3e-5;
    return r;
}

// Every step gets the same id, so steps can be told apart only by kind, summary and parameters.
// Without a second argument the parameter map is empty, which for some kinds is what makes
// legacyAuditNote return a note.
PreprocessingStepRecord step(PreprocessingStepKind kind, std::map<std::string, std::string> parameters = {}) {
    PreprocessingStepRecord s;
    s.id = id("AAAAAAAA-0000-0000-0000-000000000001");
    s.kind = kind;
    s.summary = std::string(toRaw(kind));
    s.parameters = std::move(parameters);
    return s;
}

// Passing nullopt gives a suggestion without a detector version, one of the conditions under which
// legacyAuditNote returns a note.
SuggestedBadChannel suggestion(std::optional<std::int64_t> detectorVersion) {
    SuggestedBadChannel s;
    s.id = id("BBBBBBBB-0000-0000-0000-000000000001");
    s.channelIndex = 3;
    s.channelLabel = "T7";
    s.reasons = {SuggestedBadChannelReason::flatline};
    s.detectorVersion = detectorVersion;
    return s;
}

// A run as the current version saves it: no legacy fields.
PreprocessingRun currentRun() {
    PreprocessingRun run;
    run.id = id("C0C0C0C0-1111-2222-3333-444444444444");
    run.recordingId = id("D0D0D0D0-1111-2222-3333-444444444444");
    run.recordingAnonymizedId = "SUBJ-001";
    run.name = "Cleaned alpha";
    run.createdAt = t0;
    run.updatedAt = t1;
    // LegacyAuditNoteTable edits steps[1] and steps[2] by index, so new steps belong at the end.
    // The detectorVersion and icaVersion parameters are what keep these two steps from raising the
    // audit note.
    run.steps = {step(PreprocessingStepKind::manualBadChannels),
                 step(PreprocessingStepKind::suggestedBadChannels, {{"detectorVersion", "2"}}),
                 step(PreprocessingStepKind::ica, {{"icaVersion", "1"}})};
    BadChannelMark mark;
    mark.id = id("EEEEEEEE-0000-0000-0000-000000000001");
    mark.channelIndex = 3;
    mark.channelLabel = "T7";
    mark.markedAt = t0;
    mark.confirmedByUser = true;
    run.badChannels = {mark};
    run.suggestedBadChannels = {suggestion(2)};
    run.driftSettings = DriftDetrendSettings{};
    run.referenceSettings = PreprocessingReferenceSettings{};
    ScalpLayoutRecognitionResult layout;
    layout.recognizedPositions = {{"Fz", 0, 0.5, "10-20", true}};
    layout.normalizationRuleSummary = scalpNormalizationRuleSummary();
    run.scalpLayout = layout;
    run.optionalCache = PreprocessingSampleCache{0, 10, {"Fz"}, "256 Hz", 1, 2560};
    run.warnings = {"T7 marked bad."};
    // Provenance repeats the run's id, recording id and name, so it must be filled after those are
    // assigned above.
    auto& p = run.provenance;
    p.recordingAnonymizedId = "SUBJ-001";
    p.rawRecordingId = run.recordingId;
    p.preprocessingRunId = run.id;
    p.preprocessingRunName = run.name;
    p.badChannels = {"T7"};
    p.filterSettings = "High-pass 0.5 Hz";
    p.detrendSettings = "None";
    p.referenceState = "Keep current reference";
    p.appVersion = "1.0 (1)";
    p.dspImplementationVersion = std::string(kPreprocessingDSPImplementationVersion);
    p.nonClinicalDisclaimer = "For research and education only.";
    p.badChannelSuggestions = std::vector<std::string>{"T7: flatline"};
    PreprocessingInputContract contract;
    contract.algorithmVersion = "fixed-reference-input/1";
    // Inputs 0 to 3 split into outputs 0 to 2 and the excluded 3, which is the index of the T7
    // channel marked bad above.
    contract.inputChannelIndexes = {0, 1, 2, 3};
    contract.outputChannelIndexes = {0, 1, 2};
    contract.excludedChannelIndexes = {3};
    contract.originalUnitsByIndex = {{"0", "uV"}, {"3", "mV"}};
    run.inputContract = contract;
    return run;
}

// Adds both results and three provenance texts, and drops the input contract. The results and the
// two summaries each raise the audit note on their own; the local-only statement and the absent
// contract do not, as LegacyAuditNoteTable shows.
PreprocessingRun legacyRun() {
    auto run = currentRun();
    run.asrResult = asrResult();
    run.icaResult = icaResult();
    run.provenance.asrSummary = "ASR threshold 20";
    run.provenance.icaSummary = "FastICA 2 components";
    run.provenance.localOnlyStatement = "Processed locally.";
    run.inputContract.reset();
    return run;
}

}  // namespace

TEST(LegacyRunResults, RoundTripUnchanged) {
    const auto asr = asrResult();
    EXPECT_EQ(roundTrip(asr), asr);
    auto asrWithQuality = asr;
    asrWithQuality.calibrationQuality = ASRCalibrationQuality{0.9, 60, 1, 0.8, 18, 19, "50 Hz", {}};
    asrWithQuality.rankEstimate = 18;
    asrWithQuality.overlapAggregationMethod = "mean";
    EXPECT_EQ(roundTrip(asrWithQuality), asrWithQuality);
    EXPECT_NE(asr, asrWithQuality);
    // asrWithQuality differs from asr in three fields, so its inequality could come from any of
    // them. This copy changes calibrationQuality alone and so proves that this field takes part in
    // the comparison.
    auto onlyQuality = asr;
    onlyQuality.calibrationQuality = asrWithQuality.calibrationQuality;
    EXPECT_NE(asr, onlyQuality);

    const auto ica = icaResult();
    const auto back = roundTrip(ica);
    EXPECT_EQ(back, ica);
    EXPECT_EQ(back.settings.randomSeed, std::numeric_limits<std::uint64_t>::max());
    // Looks at the text itself, because a seed written as a floating-point number would lose its
    // last digits or appear with an exponent.
    EXPECT_NE(json::serialize(json::encode(ica.settings), json::Style::compact)
                  .find("\"randomSeed\":18446744073709551615"),
              std::string::npos);
    const Json j = json::encode(ica);
    // The set is compared whole, so an added key fails as well as a lost one. The warnings key is
    // expected although icaResult never sets any.
    EXPECT_EQ(keysOf(j), (std::set<std::string>{"settings", "convergenceStatus", "iterations", "components",
                                                "excludedComponents", "beforeAfterSummary", "warnings",
                                                "rankEstimate", "finalConvergenceDelta"}));
    // Component 1 has no peak, and an empty optional is left out of the object instead of being
    // written as null.
    EXPECT_FALSE(j["components"][1].contains("spectrumPeakHz"));
}

TEST(LegacyRunResults, EqualityOfComponents) {
    const auto ica = icaResult();
    auto swapped = ica;
    // The same components in another order count as a different result.
    std::swap(swapped.components[0], swapped.components[1]);
    EXPECT_NE(swapped, ica);
    auto excluded = ica;
    // Only the flag inside the component changes while excludedComponents stays {1}, so equality
    // must look into the nested records.
    excluded.components[0].excludedByUser = true;
    EXPECT_NE(excluded, ica);
    EXPECT_EQ(ica.components[1].id(), 1);
}

TEST(LegacyRunResults, RefusedValues) {
    struct Case {
        const char* name;
        Json seed;
        bool reads;
    };
    // The seed must be a non-negative whole number. 3.0 is accepted because it has no fraction,
    // while 2.5 is refused rather than rounded and the text "7" is not converted.
    const Case seeds[] = {
        {"zero", Json(0), true},        {"whole float", Json(3.0), true}, {"negative", Json(-1), false},
        {"fraction", Json(2.5), false}, {"text", Json("7"), false},       {"null", Json(nullptr), false},
    };
    for (const auto& c : seeds) {
        SCOPED_TRACE(c.name);
        Json j = json::encode(icaResult());
        j["settings"]["randomSeed"] = c.seed;
        if (c.reads) {
            EXPECT_NO_THROW(json::decode<ICARunResult>(j));
        } else {
            // ADD_FAILURE is reached only when decode returns normally; without it, a reader that
            // accepted the bad value would pass unnoticed.
            try {
                json::decode<ICARunResult>(j);
                ADD_FAILURE();
            } catch (const json::DecodeError& e) {
                // The path is counted from the value being decoded, so it starts at settings and
                // does not mention ICARunResult.
                EXPECT_EQ(e.pathText(), "settings.randomSeed");
            }
        }
    }
    // An absent seed is refused just like the null in the table, so no default seed is filled in.
    Json missingSeed = json::encode(icaResult());
    missingSeed["settings"].erase("randomSeed");
    EXPECT_THROW(json::decode<ICARunResult>(missingSeed), json::DecodeError);

    Json badBucket = json::encode(asrResult());
    // Raw texts are case-sensitive: asrResult writes "medium", and the capital letter alone makes
    // it unreadable. The expected path shows list positions in brackets.
    badBucket["affectedWindows"][0]["severityBucket"] = "Medium";
    try {
        json::decode<ASRRunResult>(badBucket);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "affectedWindows[0].severityBucket");
    }
    Json noSummary = json::encode(asrResult());
    noSummary.erase("beforeAfterSummary");
    EXPECT_THROW(json::decode<ASRRunResult>(noSummary), json::DecodeError);
}

TEST(PreprocessingRun, RoundTripsCurrentAndLegacyRuns) {
    const auto current = currentRun();
    EXPECT_EQ(roundTrip(current), current);
    const Json j = json::encode(current);
    // asrResult, icaResult and icaRemoval are unset in a current run and therefore have no key,
    // while lists such as excludedWindows are written even though the builder leaves them alone.
    EXPECT_EQ(keysOf(j), (std::set<std::string>{
                             "id", "recordingId", "recordingAnonymizedId", "name", "createdAt", "updatedAt",
                             "sourceData", "steps", "badChannels", "suggestedBadChannels", "excludedWindows",
                             "driftSettings", "referenceSettings", "filterSettings", "scalpLayout",
                             "optionalCache", "warnings", "provenance", "inputContract"}));
    // The ASR and ICA summaries and the local-only statement, which only legacyRun fills in, must
    // not appear here.
    EXPECT_EQ(keysOf(j["provenance"]),
              (std::set<std::string>{"recordingAnonymizedId", "rawRecordingId", "preprocessingRunId",
                                     "preprocessingRunName", "badChannels", "suggestedBadChannels",
                                     "filterSettings", "detrendSettings", "referenceState", "excludedWindows",
                                     "appVersion", "dspImplementationVersion", "warnings",
                                     "nonClinicalDisclaimer", "badChannelSuggestions"}));
    EXPECT_EQ(current.legacyAuditNote(), std::nullopt);

    const auto legacy = legacyRun();
    const auto back = roundTrip(legacy);
    EXPECT_EQ(back, legacy);
    // Compared separately as well, so a result lost in reading would be caught even if the
    // equality of whole runs passed over it.
    EXPECT_EQ(back.asrResult, legacy.asrResult);
    EXPECT_EQ(back.icaResult, legacy.icaResult);
    EXPECT_EQ(back.legacyAuditNote(), std::string(kLegacyPreprocessingAuditNote));
}

TEST(PreprocessingRun, OlderDocumentsAndMissingKeys) {
    // Covers both ways a document can lack an optional part: the first group of keys is erased,
    // the second is present but null. Both must read as empty, and an unknown key must not stop
    // the reading.
    Json older = json::encode(currentRun());
    for (const char* key :
         {"driftSettings", "referenceSettings", "scalpLayout", "optionalCache", "inputContract"})
        older.erase(key);
    older["asrResult"] = nullptr;
    older["icaResult"] = nullptr;
    older["icaRemoval"] = nullptr;
    older["somethingNewer"] = 1;
    const auto run = json::decode<PreprocessingRun>(older);
    EXPECT_FALSE(run.driftSettings || run.referenceSettings || run.asrResult || run.icaResult ||
                 run.scalpLayout || run.optionalCache || run.inputContract || run.icaRemoval);
    // Writing the decoded run again drops the null keys and the unknown one, so data under an
    // unknown key does not survive a read and rewrite.
    const Json rewritten = json::encode(run);
    for (const char* key : {"asrResult", "icaResult", "icaRemoval", "inputContract", "somethingNewer"})
        EXPECT_FALSE(rewritten.contains(key)) << key;

    // These keys are required even where their content may be empty: a missing list is an error,
    // not an empty list. The path names the absent key itself.
    for (const char* key :
         {"warnings", "steps", "excludedWindows", "provenance", "filterSettings", "sourceData"}) {
        Json j = json::encode(currentRun());
        j.erase(key);
        try {
            json::decode<PreprocessingRun>(j);
            ADD_FAILURE() << key;
        } catch (const json::DecodeError& e) {
            EXPECT_EQ(e.pathText(), key);
        }
    }
    // Stored ASR results are decoded strictly as part of the run. One bad bucket fails the whole
    // document, and the path gains the prefix asrResult compared with decoding the result on its
    // own.
    Json badLegacy = json::encode(legacyRun());
    badLegacy["asrResult"]["affectedWindows"][0]["severityBucket"] = "extreme";
    try {
        json::decode<PreprocessingRun>(badLegacy);
        ADD_FAILURE();
    } catch (const json::DecodeError& e) {
        EXPECT_EQ(e.pathText(), "asrResult.affectedWindows[0].severityBucket");
    }
    Json noDisclaimer = json::encode(currentRun());
    noDisclaimer["provenance"].erase("nonClinicalDisclaimer");
    EXPECT_THROW(json::decode<PreprocessingRun>(noDisclaimer), json::DecodeError);
}

TEST(PreprocessingRun, LegacyAuditNoteTable) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and must
        // do all their work on the run they are given.
        void (*change)(PreprocessingRun&);
        bool legacy;
    };
    const Case cases[] = {
        {"current run", [](PreprocessingRun&) {}, false},
        {"empty run",
         [](PreprocessingRun& r) {
             // With no steps and no suggestions nothing is left to lack a version, so an empty
             // list does not raise the note.
             r.steps.clear();
             r.suggestedBadChannels.clear();
         },
         false},
        {"ica step without icaVersion",
         [](PreprocessingRun& r) {
             // The map is not empty but holds no icaVersion, which shows that the key itself is
             // looked for and not just any parameter.
             r.steps[2].parameters = {{"other", "1"}};
         },
         true},
        {"suggestion without detectorVersion",
         [](PreprocessingRun& r) { r.suggestedBadChannels.push_back(suggestion(std::nullopt)); }, true},
        {"suggestion step with empty map", [](PreprocessingRun& r) { r.steps[1].parameters.clear(); }, true},
        {"suggestion step with empty detectorVersion text",
         [](PreprocessingRun& r) {
             // Presence of the key decides, not its content: an empty text still counts as a
             // version, unlike the cleared map in the case before.
             r.steps[1].parameters = {{"detectorVersion", ""}};
         },
         false},
        {"drift detection step",
         [](PreprocessingRun& r) {
             // The icaVersion parameter does not help here; a step of this kind raises the note
             // whatever version it carries.
             r.steps.push_back(step(PreprocessingStepKind::driftDetection, {{"icaVersion", "1"}}));
         },
         true},
        {"asr step", [](PreprocessingRun& r) { r.steps.push_back(step(PreprocessingStepKind::asr)); }, true},
        {"other kinds never count",
         [](PreprocessingRun& r) {
             // These steps are added without any parameters, so a missing version matters only for
             // particular kinds.
             for (auto kind : {PreprocessingStepKind::detrend, PreprocessingStepKind::highPassPreview,
                               PreprocessingStepKind::rereference, PreprocessingStepKind::scalpLayout,
                               PreprocessingStepKind::lineNoiseNotch})
                 r.steps.push_back(step(kind));
         },
         false},
        {"asr result", [](PreprocessingRun& r) { r.asrResult = asrResult(); }, true},
        {"ica result", [](PreprocessingRun& r) { r.icaResult = icaResult(); }, true},
        {"asr summary", [](PreprocessingRun& r) { r.provenance.asrSummary = "x"; }, true},
        {"ica summary", [](PreprocessingRun& r) { r.provenance.icaSummary = "x"; }, true},
        {"local-only statement and no contract",
         [](PreprocessingRun& r) {
             // Three changes at once, none of which may raise the note, so the absence of a
             // contract must not be used as a sign of a legacy run.
             r.provenance.localOnlyStatement = "x";
             r.inputContract.reset();
             r.driftSettings.reset();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh current run, which has no note by itself, so a note can
        // come only from the change under test.
        auto run = currentRun();
        c.change(run);
        EXPECT_EQ(run.legacyAuditNote().has_value(), c.legacy);
    }
}

TEST(PreprocessingRun, EqualityCoversEveryField) {
    const auto base = currentRun();
    auto later = base;
    // One second after t1, the smallest step this constructor's whole seconds allow.
    later.updatedAt = Timestamp::fromUnixSeconds(1735639501);
    EXPECT_NE(later, base);
    auto warned = base;
    warned.warnings[0] = "T8 marked bad.";
    EXPECT_NE(warned, base);
    auto renamed = base;
    // Changes only the copy of the name in provenance while run.name stays as it was, so the
    // nested record has to be compared too.
    renamed.provenance.preprocessingRunName = "Other";
    EXPECT_NE(renamed, base);
    auto contract = base;
    // An empty list is not the same as no list: it differs from the unset optional in base, and
    // the round trip below must keep that difference.
    contract.inputContract->interpolatedChannelIndexes = std::vector<std::int64_t>{};
    EXPECT_NE(contract, base);
    EXPECT_EQ(roundTrip(contract), contract);
}
