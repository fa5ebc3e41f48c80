/*
 * Checks the contract that freezes a preprocessing run's inputs, and the check that decides
 * whether such a run may be replayed on a recording. The building tests call
 * fixedReferenceInputContract directly and compare the index lists and units it derives. The
 * replay tests build a run with savedRun over fourChannels, change the run or the recording, and
 * expect requireReplayableRun to return the run or throw one particular error. Since the checks
 * run in a fixed order, the expected error also tells which rule is tested first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "model/trace/ScientificSignalError.h"
#include "signal/InputContract.h"

namespace nevo {
namespace {

using Indexes = std::vector<std::int64_t>;

// Unit and rate default to the same values, so a test changes a single channel to get a mixed unit
// or a mixed rate.
EDFChannel channel(std::int64_t index, std::string label, std::string unit = "uV", double rate = 256) {
    EDFChannel c;
    c.index = index;
    c.label = std::move(label);
    c.physicalDimension = std::move(unit);
    c.sampleRate = rate;
    return c;
}

// Four EEG channels at 256 Hz and an annotation signal (index 4).
Recording fourChannels() {
    Recording r;
    r.id = Uuid::random();
    r.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "C3"), channel(3, "C4")};
    EDFChannel annotations = channel(4, "EDF Annotations", "");
    // The flag is set by hand; the helper does not derive it from the label.
    annotations.isAnnotationChannel = true;
    r.channels.push_back(annotations);
    return r;
}

// The indexes are stored for whichever method is given, which lets tests show that some methods
// ignore them.
PreprocessingReferenceSettings referenceBy(PreprocessingReferenceMethod method, Indexes channels = {}) {
    PreprocessingReferenceSettings s;
    s.method = method;
    s.referenceChannelIndexes = std::move(channels);
    return s;
}

// A run saved over `recording` with the contract the save builds.
PreprocessingRun savedRun(const Recording& recording, Indexes inputs, Indexes excluded = {},
                          std::optional<PreprocessingReferenceSettings> reference = std::nullopt,
                          Indexes interpolated = {}) {
    PreprocessingRun run;
    // The same reference settings go into the run and into its contract, so the two agree until a
    // test changes one of them. The recording must be the one the run is later checked against, or
    // one changed on purpose.
    run.recordingId = recording.id;
    run.referenceSettings = reference;
    run.inputContract = fixedReferenceInputContract(inputs, excluded, reference, recording, interpolated);
    return run;
}

// ---- building ------------------------------------------------------------------------------

TEST(FixedReferenceInputContract, SortsInputsAndSplitsKeptRebuiltAndExcluded) {
    // Inputs 3, 1, 1 become 1, 3, sorted and without the duplicate. Channel 1 is excluded and
    // interpolated, so it is rebuilt, and 3 is the one kept input.
    const auto contract = fixedReferenceInputContract(
        {3, 1, 1}, {1, 7}, referenceBy(PreprocessingReferenceMethod::commonAverage), fourChannels(), {1});
    EXPECT_EQ(contract.schemaVersion, 1);
    // Written out as a literal so that a change of the stored name shows up as a failure here.
    EXPECT_EQ(contract.algorithmVersion, "native-psd-fixed-reference-v1");
    EXPECT_EQ(contract.inputChannelIndexes, (Indexes{1, 3}));
    EXPECT_EQ(contract.referenceChannelIndexes, (Indexes{3}));  // the kept inputs only
    // The output is the kept inputs plus the rebuilt ones, sorted: 3 is kept and 1 comes back
    // through interpolation.
    EXPECT_EQ(contract.outputChannelIndexes, (Indexes{1, 3}));
    EXPECT_EQ(contract.excludedChannelIndexes, (Indexes{1, 7}));  // 7 is no input and still listed
    EXPECT_EQ(contract.interpolatedChannelIndexes, (Indexes{1}));
    // Units are keyed by the index as decimal text. Channel 7 gets no entry because the map
    // follows the inputs, not the excluded list.
    EXPECT_EQ(contract.originalUnitsByIndex, (std::map<std::string, std::string>{{"1", "uV"}, {"3", "uV"}}));
}

TEST(FixedReferenceInputContract, ReferenceFollowsTheMethod) {
    const Recording r = fourChannels();
    struct Case {
        std::optional<PreprocessingReferenceSettings> settings;
        Indexes expected;
    };
    // The settings name channel 2 for keepCurrent and commonAverage to show that those methods do
    // not read the stored list: the first forms no reference, the second takes the kept inputs.
    const Case cases[] = {
        {std::nullopt, {}},
        {referenceBy(PreprocessingReferenceMethod::keepCurrent, {2}), {}},
        {referenceBy(PreprocessingReferenceMethod::commonAverage, {2}), {0, 1, 3}},
        // The stored channels as stored, even unsorted or outside the inputs (the check refuses those).
        {referenceBy(PreprocessingReferenceMethod::selectedChannels, {3, 0}), {3, 0}},
        {referenceBy(PreprocessingReferenceMethod::linkedMastoids, {9}), {9}},
    };
    for (const auto& c : cases) {
        // Inputs 0 to 3 with 2 excluded leave 0, 1 and 3, which is the set the common average has
        // to give.
        const auto contract = fixedReferenceInputContract({0, 1, 2, 3}, {2}, c.settings, r, {});
        EXPECT_EQ(contract.referenceChannelIndexes, c.expected)
            << (c.settings ? toRaw(c.settings->method) : "no settings");
    }
}

TEST(FixedReferenceInputContract, RebuildsOnlyExcludedInputsAndOmitsAnEmptyRebuiltList) {
    Recording r = fourChannels();
    // A second unit shows that each input is recorded with its own unit and not with a shared one.
    r.channels[2].physicalDimension = "mV";
    // 0 is interpolated but not excluded, 5 is neither an input nor a channel: neither is rebuilt.
    const auto none = fixedReferenceInputContract({2, 0}, {2}, std::nullopt, r, {0, 5});
    // Channel 2 is excluded and not interpolated, so it is missing from the output, yet its unit
    // is still frozen below because it is an input.
    EXPECT_EQ(none.outputChannelIndexes, (Indexes{0}));
    EXPECT_FALSE(none.interpolatedChannelIndexes);  // absent, not an empty list
    EXPECT_EQ(none.originalUnitsByIndex, (std::map<std::string, std::string>{{"0", "uV"}, {"2", "mV"}}));

    // Channel 3 is excluded and rebuilt, 0 is excluded and dropped, and 2 is kept, so the output
    // is 2 and 3.
    const auto some = fixedReferenceInputContract({3, 2, 0}, {3, 0}, std::nullopt, r, {3});
    EXPECT_EQ(some.outputChannelIndexes, (Indexes{2, 3}));
    EXPECT_EQ(some.interpolatedChannelIndexes, (Indexes{3}));
    // An input the recording does not have gets no unit; the check refuses such a run.
    EXPECT_EQ(fixedReferenceInputContract({0, 8}, {}, std::nullopt, r, {}).originalUnitsByIndex.count("8"),
              0u);
}

// ---- the replay check ----------------------------------------------------------------------

TEST(RequireReplayableRun, AcceptsWhatTheSaveFrozeAndReturnsTheRunUnchanged) {
    // Channel 2 is excluded but rebuilt here, which shows that neither an exclusion nor an
    // interpolation stands in the way of a replay.
    const Recording r = fourChannels();
    const auto run =
        savedRun(r, {0, 1, 2, 3}, {2}, referenceBy(PreprocessingReferenceMethod::commonAverage), {2});
    EXPECT_EQ(requireReplayableRun(run, r), run);
    // The smallest accepted run: one input that is also its own reference.
    const auto single =
        savedRun(r, {3}, {}, referenceBy(PreprocessingReferenceMethod::selectedChannels, {3}));
    EXPECT_EQ(requireReplayableRun(single, r), single);
}

// Each case changes a replayable run or its recording and names the refusal.
TEST(RequireReplayableRun, RefusesInItsOrder) {
    using Code = ScientificSignalError::Code;
    const auto commonAverage = referenceBy(PreprocessingReferenceMethod::commonAverage);
    // The change gets both objects by reference, so a case can alter what was frozen, what is
    // there now, or both.
    struct Case {
        const char* name;
        std::function<void(PreprocessingRun&, Recording&)> change;
        ScientificSignalError expected;
    };
    // Errors are compared as whole values, including their detail text, so cases with the same
    // code but another cause are still told apart.
    const auto legacy = ScientificSignalError::legacyRecipe();
    const auto deleted = ScientificSignalError::missingInput("one or more frozen inputs were deleted");
    const auto reference = ScientificSignalError::missingInput("a required reference is absent or excluded");
    const Case cases[] = {
        {"no contract", [](auto& run, auto&) { run.inputContract.reset(); }, legacy},
        {"contract schema 2", [](auto& run, auto&) { run.inputContract->schemaVersion = 2; }, legacy},
        {"older ASR result (everything else matches)",
         [](auto& run, auto&) { run.asrResult = ASRRunResult{}; }, legacy},
        {"pre-1.2 ICA result", [](auto& run, auto&) { run.icaResult = ICARunResult{}; }, legacy},
        {"processed source",
         [](auto& run, auto&) { run.sourceData.kind = AnalysisDataSourceKind::processed; }, legacy},
        {"legacy before a deleted input",
         [](auto& run, auto& rec) {
             // Two rules are broken at once. The expected legacy error shows that the contract is
             // looked at before the channels.
             run.inputContract.reset();
             rec.channels.clear();
         },
         legacy},
        {"input removed from the recording",
         [](auto&, auto& rec) { rec.channels.erase(rec.channels.begin() + 1); }, deleted},
        {"input now an annotation signal",
         [](auto&, auto& rec) { rec.channels[3].isAnnotationChannel = true; }, deleted},
        {"input that names the annotation signal",
         [](auto& run, auto&) { run.inputContract->inputChannelIndexes.push_back(4); }, deleted},
        {"no inputs at all",
         [](auto& run, auto&) {
             // With both lists empty the reference set is empty too. The expected error shows that
             // missing inputs are reported before that.
             run.inputContract->inputChannelIndexes.clear();
             run.inputContract->referenceChannelIndexes.clear();
         },
         deleted},
        {"reference outside the inputs",
         [](auto& run, auto&) { run.inputContract->referenceChannelIndexes = {7}; }, reference},
        {"reference among the excluded",
         [](auto& run, auto&) {
             // Channel 2 is still an input and still in the recording, so it is its place among
             // the excluded that leads to the refusal.
             run.inputContract->referenceChannelIndexes = {2};
             run.inputContract->excludedChannelIndexes = {2};
         },
         reference},
        {"empty reference set while re-referencing",
         [](auto& run, auto&) { run.inputContract->referenceChannelIndexes.clear(); },
         ScientificSignalError::missingInput("reference set is empty")},
        {"256 Hz and 512 Hz inputs in a common average",
         [](auto&, auto& rec) { rec.channels[1].sampleRate = 512; },
         ScientificSignalError::invalidGrid("mixed sample rates in reference inputs")},
        {"a rate that equals nothing",
         [](auto&, auto& rec) { rec.channels[0].sampleRate = std::numeric_limits<double>::quiet_NaN(); },
         ScientificSignalError::invalidGrid("mixed sample rates in reference inputs")},
        {"uV frozen, now µV", [](auto&, auto& rec) { rec.channels[1].physicalDimension = "\xC2\xB5V"; },
         ScientificSignalError::missingInput("unit metadata changed for channel 1")},
        {"unit entry missing", [](auto& run, auto&) { run.inputContract->originalUnitsByIndex.erase("3"); },
         ScientificSignalError::missingInput("unit metadata changed for channel 3")},
        // Frozen as "uV", now "%": the unit is refused as such, before its entry is compared.
        {"unit without microvolt factor, before its entry is compared",
         [](auto&, auto& rec) { rec.channels[2].physicalDimension = "%"; },
         ScientificSignalError::unsupportedUnit("C3", "%")},
    };
    for (const auto& c : cases) {
        // Recording and run are made anew for each case, so no change carries over into the next
        // one. The run is saved before the change, which leaves the frozen data describing the
        // unchanged recording.
        Recording recording = fourChannels();
        PreprocessingRun run = savedRun(recording, {0, 1, 2, 3}, {}, commonAverage);
        c.change(run, recording);
        // Copied after the change and compared after the throw, so it is the check itself that
        // must leave the run alone.
        const PreprocessingRun before = run;
        try {
            (void)requireReplayableRun(run, recording);
            // Reached when nothing was thrown. It records the failure without ending the test, so
            // the remaining cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ScientificSignalError& e) {
            EXPECT_EQ(e, c.expected) << c.name << ": " << e.what();
        }
        EXPECT_EQ(run, before) << c.name;
    }
    // The factory takes just the detail; these lines pin the code and the full sentence around it,
    // which the comparisons above do not spell out.
    EXPECT_EQ(deleted.code(), Code::missingInput);
    EXPECT_STREQ(deleted.what(),
                 "Saved preprocessing input is unavailable: one or more frozen inputs were deleted. Select a "
                 "complete recipe or create a new run.");
}

TEST(RequireReplayableRun, ComparesRatesOnlyOverKeptInputsOfAReReferencingRun) {
    Recording r = fourChannels();
    // Channel 1 alone differs from the 256 Hz of the others, so each run below passes or fails by
    // whether this channel takes part in a reference.
    r.channels[1].sampleRate = 512;
    // Common average with the 512 Hz channel excluded: one rate among the kept inputs.
    EXPECT_NO_THROW((void)requireReplayableRun(
        savedRun(r, {0, 1, 2, 3}, {1}, referenceBy(PreprocessingReferenceMethod::commonAverage)), r));
    // Keep current: no reference is formed, so the rates are not compared.
    EXPECT_NO_THROW((void)requireReplayableRun(
        savedRun(r, {0, 1, 2, 3}, {}, referenceBy(PreprocessingReferenceMethod::keepCurrent)), r));
    // A run without reference settings behaves like keepCurrent here: no reference is formed and
    // the mixed rates are accepted.
    EXPECT_NO_THROW((void)requireReplayableRun(savedRun(r, {0, 1, 2, 3}), r));
    // A selected reference among inputs of one rate, beside an excluded 512 Hz input.
    EXPECT_NO_THROW((void)requireReplayableRun(
        savedRun(r, {0, 1, 2}, {1}, referenceBy(PreprocessingReferenceMethod::selectedChannels, {2})), r));
}

}  // namespace
}  // namespace nevo
