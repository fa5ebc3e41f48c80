// Replaying a saved preprocessing run on raw traces: which channels are removed or rebuilt, the
// order of drift, ICA removal and reference, and the warnings, each listed once.

#include <gtest/gtest.h>

#include <cmath>

#include "preprocessing/ChannelRebuild.h"
#include "preprocessing/PreprocessingRunReplay.h"
#include "preprocessing/PreviewChain.h"
#include "support/RecordingFixture.h"

using namespace nevo;
namespace replay = nevo::PreprocessingRunReplay;

namespace {

// Builds 4 seconds of a sine of about 0.8 Hz (0.05 radians per sample at 100 Hz), offset by the
// channel index. The phase keeps the channels from being copies of each other, and the frequency
// lies below the 1 Hz high-pass used in the last test.
SignalTrace trace(int index, const std::string& label, double phase) {
    SignalTrace t;
    t.channelIndex = index;
    t.label = label;
    t.sampleRate = 100;
    t.unit = "uV";
    for (int i = 0; i < 400; ++i) t.samples.push_back(20 * std::sin(0.05 * i + phase) + index);
    return t;
}

// Channel index and position agree in this list. They stop agreeing after a channel is removed, so
// the tests compare indexes through indexesOf().
std::vector<SignalTrace> scalp() {
    return {trace(0, "Fz", 0), trace(1, "C3", 0.4), trace(2, "Cz", 0.8), trace(3, "C4", 1.2),
            trace(4, "Pz", 1.6)};
}

std::vector<int> indexesOf(const std::vector<SignalTrace>& traces) {
    std::vector<int> out;
    for (const auto& t : traces) out.push_back(t.channelIndex);
    return out;
}

BadChannelMark mark(int index, bool confirmed) {
    BadChannelMark m;
    m.channelIndex = index;
    m.confirmedByUser = confirmed;
    return m;
}

// Bad channels that are also in the rebuilt list stay in the output with new samples; with nullopt
// they are dropped.
PreprocessingInputContract contract(std::vector<std::int64_t> bad,
                                    std::optional<std::vector<std::int64_t>> rebuilt) {
    PreprocessingInputContract c;
    c.excludedChannelIndexes = std::move(bad);
    c.interpolatedChannelIndexes = std::move(rebuilt);
    return c;
}

PreprocessingReferenceSettings averageReference() {
    PreprocessingReferenceSettings s;
    s.method = PreprocessingReferenceMethod::commonAverage;
    return s;
}

TEST(PreprocessingRunReplay, WhichChannelsLeaveAndWhatIsNoted) {
    const Recording recording = nevo::testing::minimalRecording();
    const auto raw = scalp();

    // With no steps saved, the traces come back unchanged and the run's own warning is kept.
    PreprocessingRun plain;
    plain.warnings = {"Saved with care."};
    auto r = replay::apply(plain, raw, recording);
    EXPECT_EQ(r.traces, raw);
    EXPECT_EQ(r.warnings, plain.warnings);

    PreprocessingRun marks;  // no contract: only confirmed marks count
    marks.badChannels = {mark(1, false), mark(3, true)};
    EXPECT_EQ(indexesOf(replay::apply(marks, raw, recording).traces), (std::vector<int>{0, 1, 2, 4}));

    PreprocessingRun contracted;  // bad channels without rebuilding are removed
    // Once there is a contract its list decides: channel 0 stays in spite of its confirmed mark,
    // while 1 and 3 leave.
    contracted.badChannels = {mark(0, true)};
    contracted.inputContract = contract({1, 3}, std::nullopt);
    EXPECT_EQ(indexesOf(replay::apply(contracted, raw, recording).traces), (std::vector<int>{0, 2, 4}));

    PreprocessingRun history;
    // Saved ASR and ICA results without an icaRemoval change no samples and only add a note each.
    // The ASR note is already among the run's warnings, so it keeps its place and just the ICA
    // note is appended.
    history.asrResult = ASRRunResult{};
    history.icaResult = ICARunResult{};
    history.warnings = {std::string(replay::texts::asrHistory), "Other."};
    r = replay::apply(history, raw, recording);
    EXPECT_EQ(r.traces, raw);
    EXPECT_EQ(r.warnings, (std::vector<std::string>{std::string(replay::texts::asrHistory), "Other.",
                                                    std::string(replay::texts::icaHistory)}));
}

TEST(PreprocessingRunReplay, DriftThenReferenceWithARebuiltChannelKeptOutOfIt) {
    const Recording recording = nevo::testing::minimalRecording();
    const auto raw = scalp();
    PreprocessingRun run;
    // Channel 2 is both bad and rebuilt, so all five channels come back in their old order.
    run.inputContract = contract({2}, std::vector<std::int64_t>{2});
    DriftDetrendSettings drift;
    drift.method = DetrendMethod::linear;
    run.driftSettings = drift;
    run.referenceSettings = averageReference();
    // Put in beforehand so that the drift step's own copy of this text would show up as a
    // duplicate.
    run.warnings = {std::string(previewTexts::infraslow)};

    const auto r = replay::apply(run, raw, recording);
    ASSERT_EQ(indexesOf(r.traces), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.traces[0].label, "Fz-Avg");
    EXPECT_EQ(r.traces[2].label, "Cz");  // rebuilt: re-referenced, label unchanged
    // The warnings start with the run's own; the drift step's infraslow text is not repeated.
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_EQ(r.warnings.front(), std::string(previewTexts::infraslow));
    EXPECT_EQ(std::count(r.warnings.begin(), r.warnings.end(), std::string(previewTexts::infraslow)), 1);
    EXPECT_NE(std::find(r.warnings.begin(), r.warnings.end(), std::string(previewTexts::rereferenced)),
              r.warnings.end());
    // Exactly what the preview chain shows for the same settings: stage 1, then stage 2 with the
    // rebuilt channel kept out of the reference.
    const auto rebuilt = interpolateBadChannels(raw, {2}, {2}, nullptr).traces;
    const auto stage1 = applyDetrendAndFilters(rebuilt, drift);
    const auto stage2 = previewRereference(stage1.afterTraces, averageReference(), {2});
    // Exact equality, not a tolerance: the replay has to give the very samples, labels and units
    // of the preview chain.
    EXPECT_EQ(r.traces, stage2.afterTraces);
    // The average is that of the four good channels after detrending.
    std::vector<SignalTrace> good = {raw[0], raw[1], raw[3], raw[4]};
    // Filled by detrendAndFilter; its content is not checked here.
    std::vector<std::string> skipped;
    const auto detrended = detrendAndFilter(good, drift, skipped);
    // Looks at 11 samples, from 0 to 370. Each channel is detrended by itself, so leaving out
    // channel 2 beforehand does not alter the other four.
    for (std::size_t i = 0; i < 400; i += 37) {
        double mean = 0;
        for (const auto& t : detrended) mean += t.samples[i] / 4;
        EXPECT_NEAR(r.traces[0].samples[i], detrended[0].samples[i] - mean, 1e-9);
    }
}

TEST(PreprocessingRunReplay, ComponentsOfChannelsNotInTheWindowAreNotRemoved) {
    PreprocessingRun run;
    PreprocessingICARemoval removal;
    // Channel 9 is not among the traces, so the decomposition can't be applied. The replay then
    // skips the removal as a whole, adds a warning and still carries out the other steps.
    removal.decomposition.channelIndexes = {0, 1, 9};
    removal.decomposition.channelLabels = {"Fz", "C3", "O9"};
    removal.removed = {0};
    run.icaRemoval = removal;
    // Channel 4 is not part of the decomposition; its removal shows that the contract is still
    // followed.
    run.inputContract = contract({4}, std::nullopt);
    DriftDetrendSettings drift;
    drift.highPassCutoffHz = 1.0;
    run.driftSettings = drift;
    // An icaRemoval is present, even though it can't be applied, so the ASR history note must not
    // appear in the warnings below.
    run.asrResult = ASRRunResult{};  // history notes belong to the path without ICA removal

    const auto raw = scalp();
    const auto r = replay::apply(run, raw, nevo::testing::minimalRecording());
    EXPECT_EQ(indexesOf(r.traces), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NE(r.traces[0].samples, raw[0].samples);  // high-passed
    // Compares the full list, so it also pins the order: the drift step's text comes before the
    // one about ICA removal.
    EXPECT_EQ(r.warnings, (std::vector<std::string>{std::string(previewTexts::infraslow),
                                                    std::string(replay::texts::componentsNotRemoved)}));
}

}  // namespace
