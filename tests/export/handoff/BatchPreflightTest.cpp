/*
 * Exercises the check that runs before a batch is generated. It takes recordings, window
 * definitions and a time, and returns findings in order together with counts of ready, warning and
 * blocked windows. Each window that is not skipped is counted once under its worst finding,
 * however many it has. A comparison of sample rates between recordings comes on top and leaves the
 * counts alone. The helpers build inputs that pass by default, so each test changes just what it
 * is about.
 */
#include "export/handoff/BatchPreflight.h"

#include <cmath>
#include <gtest/gtest.h>

#include "support/RecordingFixture.h"

namespace nevo::ResearchExportEngine {
namespace {

using nevo::testing::channel;
using nevo::testing::fixedId;
using nevo::testing::minimalRecording;

// The time is handed to the check as an argument, so the result can be compared exactly without
// reading a clock.
const Timestamp kAt = Timestamp::fromUnixSeconds(1'735'689'600);

// The channel count is taken from the list, so the two cannot disagree in a test. The default of
// 60 seconds is the limit the window cases are measured against.
Recording recording(int n, std::vector<EDFChannel> channels, double duration = 60) {
    Recording r = minimalRecording();
    r.id = fixedId(n);
    r.anonymizedRecordingId = "QVR-" + std::to_string(n);
    r.durationSeconds = duration;
    r.channels = std::move(channels);
    r.channelCount = static_cast<std::int64_t>(r.channels.size());
    return r;
}

// The index also forms the label, and windows select channels by this index.
EDFChannel at(std::int64_t index, double rate) {
    EDFChannel c = channel(index, "C" + std::to_string(index));
    c.sampleRate = rate;
    return c;
}

// The defaults select channel 0 for seconds 0 to 10, which fits the 60-second recording; with an
// eligible channel 0 such a window is ready.
BatchHandoffWindowDefinition window(int recordingN, std::string id, std::vector<std::int64_t> indexes = {0},
                                    double start = 0, double duration = 10) {
    BatchHandoffWindowDefinition w;
    w.id = Uuid::random();
    w.recordingId = fixedId(recordingN);
    w.windowId = std::move(id);
    w.startSeconds = start;
    w.durationSeconds = duration;
    w.selectedChannelIndexes = std::move(indexes);
    return w;
}

// Keeps the order of the findings, so comparing the lists also checks the order in which the
// checks run.
std::vector<std::string> messages(const BatchHandoffPreflightResult& r) {
    std::vector<std::string> out;
    for (const auto& i : r.issues) out.push_back(i.message);
    return out;
}

// Values are given by position as ready, warning, blocked, for example {0, 0, 1} for one blocked
// window.
struct Counts {
    std::int64_t ready, warning, blocked;
    bool operator==(const Counts&) const = default;
};
Counts counts(const BatchHandoffPreflightResult& r) {
    return {r.readyCount, r.warningCount, r.blockedCount};
}

TEST(BatchPreflight, EligibleSignalChannels) {
    struct Case {
        const char* what;
        void (*change)(EDFChannel&);
        bool eligible;
    };
    // Each case makes one change to a channel that is otherwise accepted. Equal limits are refused
    // because scaling needs a range: the digital one is a divisor, and an empty physical one would
    // flatten the signal.
    const Case cases[] = {
        {"plain", [](EDFChannel&) {}, true},
        {"annotation", [](EDFChannel& c) { c.isAnnotationChannel = true; }, false},
        {"NaN limit", [](EDFChannel& c) { c.physicalMax = std::nan(""); }, false},
        {"equal limits", [](EDFChannel& c) { c.physicalMin = c.physicalMax; }, false},
        {"digital order", [](EDFChannel& c) { c.digitalMin = c.digitalMax; }, false},
        {"24-bit limits in 16-bit", [](EDFChannel& c) { c.digitalMax = 8388607; }, false},
        {"24-bit limits in 24-bit",
         [](EDFChannel& c) {
             // 8388607 is the largest signed 24-bit value. It lies beyond the 16-bit maximum of
             // 32767, so the same limit is valid only with three bytes per sample.
             c.digitalMax = 8388607;
             c.bytesPerSample = 3;
         },
         true},
        {"trigger", [](EDFChannel& c) { c.isTriggerStatusChannel = true; }, false},
        {"trigger flag false", [](EDFChannel& c) { c.isTriggerStatusChannel = false; }, true},
        {"millivolts", [](EDFChannel& c) { c.physicalDimension = "mV"; }, true},
        {"not a voltage", [](EDFChannel& c) { c.physicalDimension = "bpm"; }, false},
    };
    for (const auto& c : cases) {
        // A fresh channel for every case keeps one change from carrying over into the next.
        EDFChannel ch = channel(0, "Fp1");
        c.change(ch);
        EXPECT_EQ(isEligibleSignalChannel(ch), c.eligible) << c.what;
    }
}

// Every check runs after an earlier failure, in order; the window counts once.
TEST(BatchPreflight, FindingsOfOneWindowInCheckOrder) {
    // The single channel is an annotation channel, so the recording has nothing eligible and index
    // 0 cannot be resolved either. Together with start -1 and duration 0, one window fails four
    // checks.
    EDFChannel annotations = channel(0, "EDF Annotations");
    annotations.isAnnotationChannel = true;
    const auto r = batchHandoffPreflight({recording(1, {annotations})}, {window(1, "w1", {0}, -1, 0)}, kAt);
    EXPECT_EQ(messages(r),
              (std::vector<std::string>{
                  "Recording has no eligible signal channels.",
                  "Window start must be greater than or equal to 0 seconds.",
                  "Window duration must be greater than 0 seconds.",
                  "Saved asset unavailable: Missing or duplicate stable channel ID in batch window w1",
              }));
    EXPECT_EQ(counts(r), (Counts{0, 0, 1}));
    EXPECT_EQ(r.createdAt, kAt);
    for (const auto& issue : r.issues) {
        EXPECT_EQ(issue.severity, BatchHandoffIssueSeverity::blocked);
        EXPECT_EQ(issue.recordingId, fixedId(1));
        EXPECT_EQ(issue.windowId, "w1");
    }
    // Findings of the same window still have their own ids.
    EXPECT_NE(r.issues[0].id, r.issues[1].id);
}

TEST(BatchPreflight, OneFindingPerWindowCheck) {
    const std::string exceeds =
        "Window exceeds recording duration. Research windows are not silently clamped.";
    const std::string noRun =
        "This window requires an exact Saved Preprocessing Run, but none is available. Raw data will not be "
        "substituted.";
    const std::string rates =
        "Selected channels do not share one sample rate. Standard loader scripts require common sample "
        "geometry.";
    const std::string overlap =
        "This window overlaps an Excluded Window and will be generated because skip is off.";
    // The trigger runs at 2048 Hz, so if index 3 were not dropped from the selection, the case
    // using it would fail with the sample rate finding.
    EDFChannel trigger = at(3, 2048);
    trigger.isTriggerStatusChannel = true;
    // 256.0000000001 differs from 256 only past the ninth significant digit, so both rates count
    // as equal.
    const Recording rec = recording(1, {at(0, 256), at(1, 512), at(2, 256.0000000001), trigger}, 60);
    struct Case {
        const char* what;
        BatchHandoffWindowDefinition window;
        std::vector<std::string> findings;
        Counts counted;
    };
    // Asking for the latest run without a run id is blocked and does not fall back to raw data;
    // the copy below differs only in having the id.
    BatchHandoffWindowDefinition latest = window(1, "w");
    latest.sourceMode = BatchHandoffSourceMode::latestPreparedRun;
    BatchHandoffWindowDefinition latestResolved = latest;
    latestResolved.preprocessingRunId = fixedId(50);
    BatchHandoffWindowDefinition skippedBecause = window(1, "w");
    // A note that opens with these words, here in capitals, produces no finding and leaves the
    // window ready.
    skippedBecause.warnings = {"SKIPPED BECAUSE this window overlaps an Excluded Window."};
    BatchHandoffWindowDefinition warned = window(1, "w");
    warned.warnings = {overlap};
    // Ends at 55 + 10 = 65 seconds, past the 60 available, and carries a warning too. Both
    // findings are listed, but the window counts as blocked and not as a warning.
    BatchHandoffWindowDefinition warnedAndLong = window(1, "w", {0}, 55, 10);
    warnedAndLong.warnings = {overlap};
    // The end of the recording is inclusive: 50 + 10 = 60 passes, while 60.000001 is already too
    // long. Nothing is shortened to fit.
    const Case cases[] = {
        {"ends at the recording's end", window(1, "w", {0}, 50, 10), {}, {1, 0, 0}},
        {"ends later", window(1, "w", {0}, 50, 10.000001), {exceeds}, {0, 0, 1}},
        {"latest run without a run", latest, {noRun}, {0, 0, 1}},
        {"latest run resolved", latestResolved, {}, {1, 0, 0}},
        {"256 and 512 Hz", window(1, "w", {0, 1}), {rates}, {0, 0, 1}},
        {"equal at nine digits", window(1, "w", {0, 2}), {}, {1, 0, 0}},
        {"ineligible trigger index dropped", window(1, "w", {0, 3}), {}, {1, 0, 0}},
        {"skip note ignored", skippedBecause, {}, {1, 0, 0}},
        {"own warning", warned, {overlap}, {0, 1, 0}},
        {"blocked with a warning", warnedAndLong, {exceeds, overlap}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const auto r = batchHandoffPreflight({rec}, {c.window}, kAt);
        EXPECT_EQ(messages(r), c.findings) << c.what;
        EXPECT_EQ(counts(r), c.counted) << c.what;
    }
    // All of them in one check, each twice, with a refused selection between: windows of one
    // recording share its channel facts, and every window still gets its own findings.
    std::vector<BatchHandoffWindowDefinition> all;
    // The expected findings are joined from the single cases in the same order as the windows, so
    // state left over from one window would show up as a difference.
    std::vector<std::string> findings;
    Counts total{0, 0, 0};
    for (int twice = 0; twice < 2; ++twice)
        for (const auto& c : cases) {
            all.push_back(c.window);
            findings.insert(findings.end(), c.findings.begin(), c.findings.end());
            total = {total.ready + c.counted.ready, total.warning + c.counted.warning,
                     total.blocked + c.counted.blocked};
            if (twice == 0) {
                // Naming channel 0 twice is refused, not reduced to one channel. These windows are
                // added in the first round only: 20 case windows and 10 of these make 30, of which
                // 10 are ready, 2 have warnings and 18 are blocked.
                all.push_back(window(1, "dup", {0, 0}));
                findings.push_back(
                    "Saved asset unavailable: Missing or duplicate stable channel ID in batch window dup");
                ++total.blocked;
            }
        }
    const auto r = batchHandoffPreflight({rec}, all, kAt);
    EXPECT_EQ(messages(r), findings);
    EXPECT_EQ(counts(r), total);
}

TEST(BatchPreflight, SkippedAndMissingRecordings) {
    const Recording rec = recording(1, {at(0, 256)});
    // Recording 9 is not in the list and the times are invalid, yet a skipped window adds no
    // finding and no count.
    BatchHandoffWindowDefinition skipped = window(9, "gone-skipped", {0}, -5, 0);
    skipped.status = BatchHandoffItemStatus::skipped;
    // A missing recording ends the checks for its window: the negative start, the zero duration
    // and the unresolved run are not reported as well.
    BatchHandoffWindowDefinition missing = window(9, "gone", {0}, -5, 0);
    missing.sourceMode = BatchHandoffSourceMode::specificPreparedRun;
    const auto r = batchHandoffPreflight({rec}, {skipped, missing, window(1, "ok")}, kAt);
    EXPECT_EQ(messages(r), (std::vector<std::string>{"Recording is not available."}));
    EXPECT_EQ(r.issues[0].recordingId, fixedId(9));
    EXPECT_EQ(r.issues[0].windowId, "gone");
    EXPECT_EQ(counts(r), (Counts{1, 0, 1}));

    // Empty input is a valid request with an empty result.
    const auto none = batchHandoffPreflight({}, {}, kAt);
    EXPECT_EQ(counts(none), (Counts{0, 0, 0}));
    EXPECT_TRUE(none.issues.empty());
}

// Only each recording's first eligible channel is compared, over every recording given; the
// finding is batch-wide and changes no count.
TEST(BatchPreflight, RecordingsAtDifferentRatesAddOneBatchWideWarning) {
    // At 1000 Hz this channel would upset the comparison if annotation channels took part in it.
    EDFChannel annotations = at(0, 1000);
    annotations.isAnnotationChannel = true;
    const Recording a = recording(1, {annotations, at(1, 250), at(2, 256)});
    const Recording b = recording(2, {at(0, 256)});
    const Recording c = recording(3, {at(0, 250), at(1, 512)});
    const Recording empty = recording(4, {annotations});
    // The first eligible rates are 250 and 250, and the fourth recording has none to compare. The
    // 256 and 512 Hz channels further down the lists are ignored, so there is no finding.
    EXPECT_TRUE(batchHandoffPreflight({a, c, empty}, {window(1, "w", {1})}, kAt).issues.empty());
    // Recording 2 brings 256 Hz against 250. It has no window in this batch, yet it still triggers
    // the warning.
    const auto r = batchHandoffPreflight({a, b, c}, {window(1, "w", {1})}, kAt);
    ASSERT_EQ(r.issues.size(), 1u);
    EXPECT_EQ(r.issues[0].message,
              "Recordings use different sample rates. Each generated Research Handoff remains valid on its "
              "own, but "
              "comparing recordings directly requires downstream review.");
    EXPECT_EQ(r.issues[0].severity, BatchHandoffIssueSeverity::warning);
    EXPECT_FALSE(r.issues[0].recordingId);
    EXPECT_FALSE(r.issues[0].windowId);
    // The one window stays ready, because the finding names neither a recording nor a window.
    EXPECT_EQ(counts(r), (Counts{1, 0, 0}));
}

}  // namespace
}  // namespace nevo::ResearchExportEngine
