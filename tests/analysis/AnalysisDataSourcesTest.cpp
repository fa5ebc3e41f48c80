/*
 * Tests the functions that decide which data source and which channels an analysis works on, and
 * what it reports about them. Recordings and runs are built in memory, so no signal file is read
 * here. The tests follow the order of the decisions: offered sources, a run's outputs, fitting and
 * defaulting the channel selection, the extra channels a montage needs, then the caution texts and
 * the metadata. Several expectations depend on order or duplicates, so the inputs are arranged to
 * make a wrong sort, filter or pass visible.
 */
#include <gtest/gtest.h>

#include "analysis/AnalysisDataSources.h"
#include "support/RecordingFixture.h"

namespace nevo {
namespace {

using testing::channel;
using testing::fixedId;

// Builds a run that belongs to the given recording. createdAt is in Unix seconds and decides the
// place in the list of choices. inputContract stays unset, so the run lists no outputs until a
// test adds a contract.
PreprocessingRun run(int id, const Recording& recording, std::int64_t createdAt, std::string name) {
    PreprocessingRun r;
    r.id = fixedId(id);
    r.recordingId = recording.id;
    r.name = std::move(name);
    r.createdAt = Timestamp::fromUnixSeconds(createdAt);
    return r;
}

// Fp1 (uV), Status (trigger), Pressure (mmHg), NoUnit (""), Nano (nV), Annot, Broken (bad calibration).
Recording mixedRecording() {
    // Channels 1 to 6 are stored at the position equal to their index, so tests can use one number
    // for both.
    Recording r = testing::minimalRecording();
    EDFChannel status = channel(1, "Status");
    status.isTriggerStatusChannel = true;
    EDFChannel pressure = channel(2, "Pressure");
    pressure.physicalDimension = "mmHg";
    EDFChannel noUnit = channel(3, "NoUnit");
    noUnit.physicalDimension = "";
    EDFChannel nano = channel(4, "Nano");
    // The spaces are deliberate: this channel must still count as a voltage, so units have to
    // match despite surrounding blanks.
    nano.physicalDimension = " nV ";
    EDFChannel annotations = channel(5, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    // With digitalMin equal to digitalMax no scale can be computed, so the channel is unreadable.
    // It is also flagged as a trigger to show that the flag does not exclude a channel that cannot
    // be read.
    EDFChannel broken = channel(6, "Broken");
    broken.isTriggerStatusChannel = true;
    broken.digitalMin = broken.digitalMax;
    r.channels = {r.channels[0], status, pressure, noUnit, nano, annotations, broken};
    return r;
}

// Raw is offered even without runs. With them, run 12 has the latest time, 300, and would come
// right after raw if runs of other recordings were not dropped. Runs 11 and 13 share the time 200
// and must keep their input order, which a sort that is not stable could break.
TEST(AnalysisDataSources, ChoicesAreRawThenTheRecordingsRunsNewestFirstStable) {
    const Recording recording = testing::minimalRecording();
    Recording other = recording;
    other.id = fixedId(9);
    EXPECT_EQ(analysisDataSourceChoices(recording, {}),
              std::vector<AnalysisDataSourceSnapshot>{AnalysisDataSourceSnapshot::raw()});

    const std::vector<PreprocessingRun> runs{run(10, recording, 100, "old"), run(11, recording, 200, "tie A"),
                                             run(12, other, 300, "foreign"),
                                             run(13, recording, 200, "tie B")};
    const auto choices = analysisDataSourceChoices(recording, runs);
    std::vector<std::string> labels;
    for (const auto& c : choices) labels.push_back(c.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Raw recording", "tie A", "tie B", "old"}));
    EXPECT_EQ(choices[1].id(), fixedId(11).text());
    EXPECT_EQ(choices[1].chips.front(), "Preprocessed");
}

// A run lists outputs 3 and 1, which come back as the ordered set 1, 3. The other ids give no
// value rather than an empty set: the raw id, text that is no UUID, an empty output list, a run
// without a contract, and a run of another recording.
TEST(AnalysisDataSources, OutputChannelsAreNoneUnlessAMatchingRunListsOutputs) {
    const Recording recording = testing::minimalRecording();
    Recording other = recording;
    other.id = fixedId(9);
    PreprocessingRun withOutputs = run(10, recording, 1, "a");
    withOutputs.inputContract = PreprocessingInputContract{};
    withOutputs.inputContract->outputChannelIndexes = {3, 1};
    PreprocessingRun emptyOutputs = run(11, recording, 1, "b");
    emptyOutputs.inputContract = PreprocessingInputContract{};
    const PreprocessingRun noContract = run(12, recording, 1, "c");
    PreprocessingRun foreign = withOutputs;
    foreign.id = fixedId(13);
    foreign.recordingId = other.id;
    const std::vector<PreprocessingRun> runs{withOutputs, emptyOutputs, noContract, foreign};

    EXPECT_EQ(preprocessingRunOutputChannels(fixedId(10).text(), recording.id, runs),
              (std::set<std::int64_t>{1, 3}));
    for (const std::string& id : {std::string("raw"), std::string("not-a-uuid"), fixedId(11).text(),
                                  fixedId(12).text(), fixedId(13).text()})
        EXPECT_FALSE(preprocessingRunOutputChannels(id, recording.id, runs)) << id;
}

// The selection {1, 2} meets four situations. Offered {3, 4} shares nothing with it, so the
// offered eligible channels replace it. Offered {2, 3} keeps the common channel 2. Offered {7} is
// not eligible, so nothing could replace the selection and it stays as it was. Without an offered
// set there is no restriction, and the selection stays even though the eligible list is just {3}.
TEST(AnalysisDataSources, SelectionIsFittedToTheEligibleOfferedChannels) {
    struct Case {
        std::set<std::int64_t> selection;
        std::optional<std::set<std::int64_t>> offered;
        std::vector<std::int64_t> eligible;
        std::set<std::int64_t> expected;
    };
    const std::vector<Case> cases{
        {{1, 2}, std::set<std::int64_t>{3, 4}, {3, 4, 5}, {3, 4}},
        {{1, 2}, std::set<std::int64_t>{2, 3}, {1, 2, 3}, {2}},
        {{1, 2}, std::set<std::int64_t>{7}, {1, 2}, {1, 2}},
        {{1, 2}, std::nullopt, {3}, {1, 2}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(restrictChannelSelection(cases[i].selection, cases[i].offered, cases[i].eligible),
                  cases[i].expected)
            << i;
}

TEST(AnalysisDataSources, OnlyReadableNonVoltageAndTriggerChannelsAreExcluded) {
    // Of the mixed channels, 1 is dropped as a trigger, 2 for mmHg and 3 for its empty unit. The
    // annotation channel 5, the unreadable 6 and the unknown 42 pass through, so this filter alone
    // does not prove that a channel can be read. Order and the repeated 0 are kept.
    const Recording recording = mixedRecording();
    EXPECT_EQ(analyzableChannelIndexes({0, 1, 2, 3, 4, 5, 6, 0, 42}, recording),
              (std::vector<std::int64_t>{0, 4, 5, 6, 0, 42}));
    Recording plain = testing::minimalRecording();
    EXPECT_EQ(analyzableChannelIndexes({0, 0, 9}, plain), (std::vector<std::int64_t>{0, 0, 9}));
}

TEST(AnalysisDataSources, DefaultSelectionFallsBackToUsableSignalChannels) {
    Recording recording = mixedRecording();
    // A stored selection is filtered in its own order: trigger 1 and annotation 5 go, and both 4s
    // stay.
    recording.selectedChannelIndexes = {4, 1, 4, 5};
    EXPECT_EQ(selectedAnalyzableChannelIndexes(recording), (std::vector<std::int64_t>{4, 4}));
    // An empty selection means the usable signal channels, 0 and 4. The unreadable channel 6 is
    // left out here, although the filter in the previous test lets it through.
    recording.selectedChannelIndexes = {};
    EXPECT_EQ(selectedAnalyzableChannelIndexes(recording), (std::vector<std::int64_t>{0, 4}));
    // With just a trigger and an annotation channel left there is nothing to fall back to, and the
    // result is empty rather than an error.
    recording.channels = {recording.channels[1], recording.channels[5]};
    EXPECT_TRUE(selectedAnalyzableChannelIndexes(recording).empty());
}

TEST(AnalysisDataSources, MontageReadChannelsAddReadableReferencesAndPairsInStoredOrder) {
    Recording recording = testing::minimalRecording();
    recording.channels = {channel(0, "A"), channel(1, "B"), channel(2, "C"), channel(3, "D")};
    recording.channels[3].isAnnotationChannel = true;
    MontagePreset montage;
    montage.mode = MontageMode::referential;
    montage.referenceChannelIndex = 2;
    recording.montagePreset = montage;
    // The repeated request collapses to one read, and reference 2 is added because the subtraction
    // needs its samples.
    EXPECT_EQ(montageReadChannelIndexes({1, 1}, recording), (std::vector<std::int64_t>{1, 2}));
    recording.montagePreset->referenceChannelIndex = 3;  // an annotation channel is never read
    EXPECT_EQ(montageReadChannelIndexes({1}, recording), (std::vector<std::int64_t>{1}));
    // Channel 3 holds annotations and 7 does not exist, so neither request leads to a read.
    EXPECT_TRUE(montageReadChannelIndexes({3, 7}, recording).empty());

    // Average Reference: one requested row reads every readable selected channel.
    recording.montagePreset->mode = MontageMode::averageReference;
    recording.montagePreset->referenceChannelIndex.reset();
    // Channel 1 is readable but not selected, so it must stay out of the average; channel 3 is
    // selected but holds annotations.
    recording.selectedChannelIndexes = {0, 2, 3};
    EXPECT_EQ(montageReadChannelIndexes({2}, recording), (std::vector<std::int64_t>{0, 2}));
    recording.selectedChannelIndexes = {0, 1, 2, 3};
    recording.montagePreset->mode = MontageMode::referential;

    auto pair = [](std::int64_t a, std::int64_t b) {
        BipolarPair p;
        p.firstChannelIndex = a;
        p.secondChannelIndex = b;
        return p;
    };
    // The order of the stored pairs changes the result, as in a single pass over them. From
    // channel 0, pair (0, 1) adds 1, after which pair (1, 2) matches and adds 2. With the pairs
    // reversed, (1, 2) is met while neither of its channels is wanted, so 2 is not read. Sorting
    // the pairs or repeating the pass would break one of the two expectations.
    recording.montagePreset->mode = MontageMode::bipolar;
    recording.montagePreset->bipolarPairs = {pair(0, 1), pair(1, 2)};
    EXPECT_EQ(montageReadChannelIndexes({0}, recording), (std::vector<std::int64_t>{0, 1, 2}));
    recording.montagePreset->bipolarPairs = {pair(1, 2), pair(0, 1)};
    EXPECT_EQ(montageReadChannelIndexes({0}, recording), (std::vector<std::int64_t>{0, 1}));
    recording.montagePreset->mode = MontageMode::averageReference;
    EXPECT_EQ(montageReadChannelIndexes({0}, recording), (std::vector<std::int64_t>{0, 1, 2}));
}

// The caution can come from a step's name or from a saved warning. The last two cases share the
// notch step, so the difference between them lies in the warning text: one mentions ICA, the other
// bad channels.
TEST(AnalysisDataSources, InfraslowCautionOnlyForProcessedSourcesThatMayChangeIt) {
    EXPECT_TRUE(infraslowSourceWarnings(AnalysisDataSourceSnapshot::raw()).empty());
    auto processed = [](std::vector<std::string> steps, std::vector<std::string> warnings) {
        return AnalysisDataSourceSnapshot::processed(fixedId(1), "run", {}, std::move(steps),
                                                     std::move(warnings), {});
    };
    EXPECT_EQ(infraslowSourceWarnings(processed({"High-pass preview"}, {})),
              std::vector<std::string>{std::string(kInfraslowSourceWarning)});
    EXPECT_EQ(infraslowSourceWarnings(processed({"Notch 50 Hz"}, {"Legacy ICA kept"})).size(), 1U);
    EXPECT_TRUE(infraslowSourceWarnings(processed({"Notch 50 Hz"}, {"Bad channels: Fp1"})).empty());
}

TEST(AnalysisDataSources, MetadataFromATraceAndFromASpectrum) {
    SignalTrace trace;
    trace.channelIndex = 7;
    trace.sampleRate = 200;
    trace.startTime = 4;
    trace.unit = "uV";
    trace.firstSampleIndex = 800;
    // With zero samples the end time equals the start time, 4. The id is built from the channel
    // index, and the original unit falls back to the trace's unit.
    AnalysisChannelMetadata m = analysisChannelMetadata(trace, 0, std::nullopt);
    EXPECT_EQ(m.channelID, "channel-7");
    EXPECT_EQ(m.actualEndTime, 4.0);
    EXPECT_EQ(m.originalUnit, "uV");
    trace.originalUnit = "mV";
    trace.derivedChannelID = "D1";
    // Once set, the derived id and the original unit take precedence over those fallbacks. The end
    // time is the start plus count over rate: 4 + 100 / 200 = 4.5.
    m = analysisChannelMetadata(trace, 100, "v1");
    EXPECT_EQ(m.channelID, "D1");
    EXPECT_EQ(m.originalUnit, "mV");
    EXPECT_EQ(m.actualEndTime, 4.5);
    EXPECT_EQ(m.sampleCount, 100);

    PowerSpectrumChannelResult spectrum;
    spectrum.channelIndex = 2;
    spectrum.algorithmVersion = "psd-integrity-2";
    spectrum.sampleCount = 512;
    // A spectrum carries its own algorithm version, which applies unless the caller passes one.
    EXPECT_EQ(analysisChannelMetadata(spectrum, std::nullopt).algorithmVersion, "psd-integrity-2");
    EXPECT_EQ(analysisChannelMetadata(spectrum, "other").algorithmVersion, "other");
    EXPECT_EQ(analysisChannelMetadata(spectrum, std::nullopt).sampleCount, 512);
}

}  // namespace
}  // namespace nevo
