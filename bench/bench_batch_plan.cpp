// bench_batch_plan INPUT.json ROUNDS: the Batch Handoff wizard's window plan and Check Before
// Export of 100 recordings of 2 h (19 channels at 256 Hz, 20 Excluded Windows each), 30 s segments
// at 50 % overlap on the channels common to all. Writes the recordings to INPUT.json for the
// Python side, and prints {"plan": [s...], "preflight": [s...], "snapshot": [s...] (the copy the page
// makes on the main thread before each evaluation), "windows", "skipped", "ready",
// "warning", "blocked", "issues"} with each round's seconds. The allocator is set as the
// application sets it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "base/AllocatorSettings.h"
#include "base/json/Json.h"
#include "export/handoff/BatchPreflight.h"
#include "exportpanels/batch/BatchHandoffWizard.h"

namespace {

using namespace nevo;
using namespace nevo::exportpanels::batch;

// Times the planning, checking and snapshot steps behind the batch wizard on a synthetic library
// held in memory. The main function builds each recording twice in the same loop, once as a
// Recording in BenchModel and once as JSON, so that both sides of the comparison get the same
// input. The JSON is written before the first round, outside the timed sections. Each round then
// selects the recordings, plans their windows through the model, hands those windows to the
// preflight and takes a snapshot, with a separate time for each of the three. The counts printed
// at the end come from the last round.
constexpr int kRecordings = 100;
constexpr double kDuration = 7200;
constexpr int kExcluded = 20;
const char* const kLabels[] = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8", "T3", "C3", "Cz",
                               "C4",  "T4",  "T5", "P3", "Pz", "P4", "T6", "O1", "O2"};

// Answers the wizard's model interface from plain vectors and a map that main fills before the
// first call. The job, draft and worker methods are inert: no job starts and a saved draft is not
// kept.
class BenchModel final : public BatchHandoffModel {
public:
    std::vector<Recording> library;
    std::map<Uuid, std::vector<ExcludedAnalysisWindow>> excluded;
    std::vector<ResearchProject> projects;
    std::vector<BatchHandoffJob> jobs;

    const std::vector<Recording>& recordings() const override { return library; }
    const std::vector<ResearchProject>& researchProjects() const override { return projects; }
    std::vector<PreprocessingRun> preprocessingRuns(const Uuid&) const override { return {}; }
    std::vector<SavedResearchWindow> savedWindows(const Uuid&) const override { return {}; }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& r) const override {
        // This method is const, so it cannot insert a missing key; at() throws for an unknown id.
        // Every recording put in the library therefore needs an entry here, which main's inner
        // loop creates.
        return excluded.at(r);
    }
    std::optional<BatchHandoffDraft> batchHandoffDraft() const override { return std::nullopt; }
    bool saveBatchHandoffDraft(const BatchHandoffDraft&) override { return true; }
    const std::vector<BatchHandoffJob>& batchJobs() const override { return jobs; }
    std::optional<std::string> batchRuntimeFailure(const Uuid&) const override { return std::nullopt; }
    bool isBatchWorkerRunning(const Uuid&) const override { return false; }
    bool isAnyBatchWorkerRunning() const override { return false; }
    bool isCompletedBatchOutputMissing(const BatchHandoffJob&) const override { return false; }
    BatchHandoffPreflightResult preflight(const std::vector<Recording>& r,
                                          const std::vector<BatchHandoffWindowDefinition>& w) override {
        // Forwards to the export engine, so the preflight time is that of the real check and not
        // of a stub.
        return ResearchExportEngine::batchHandoffPreflight(r, w);
    }
    std::optional<Uuid> startBatchHandoffJob(const BatchHandoffDraft&, const std::vector<Recording>&,
                                             const BatchHandoffPreflightResult&) override {
        return std::nullopt;
    }
    void cancelBatchJob(const Uuid&) override {}
    void retryBatchJob(const Uuid&) override {}
    void rebuildMissingBatchExport(const Uuid&) override {}
    Timestamp now() const override { return Timestamp::now(); }
    Uuid newUuid() override { return Uuid::random(); }
    std::vector<Uuid> newUuids(std::size_t count) override { return Uuid::randomMany(count); }
};

// The steady clock never goes backwards, so a change of the system time during a round cannot
// distort the result.
double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bench_batch_plan INPUT.json ROUNDS\n";
        return 64;
    }
    // The allocator as the application has it: the first plan's time is mostly fresh memory.
    nevo::applyAllocatorSettings();
    // Text that is not a number gives 0 from atoi, and max raises that or a negative count to 1.
    // At least one round runs, so plan and check are filled before they are printed.
    const int rounds = std::max(1, std::atoi(argv[2]));
    BenchModel model;
    json::Json input = json::Json::array();
    for (int r = 0; r < kRecordings; ++r) {
        Recording rec;
        rec.id = Uuid::random();
        rec.anonymizedRecordingId = "BENCH-" + std::to_string(r);
        rec.displayName = rec.anonymizedRecordingId;
        rec.durationSeconds = kDuration;
        json::Json channels = json::Json::array();
        // The bound must match the number of entries in kLabels, which is indexed by c.
        for (int c = 0; c < 19; ++c) {
            EDFChannel ch;
            ch.index = c;
            ch.label = kLabels[c];
            ch.physicalDimension = "uV";
            ch.physicalMin = -3200;
            ch.physicalMax = 3200;
            ch.digitalMin = -32768;
            ch.digitalMax = 32767;
            // 256 samples per data record at 256 Hz make a data record of one second.
            ch.samplesPerDataRecord = 256;
            ch.sampleRate = 256;
            rec.channels.push_back(ch);
            rec.selectedChannelIndexes.push_back(c);
            json::Json one = json::Json::object();
            one["index"] = c;
            one["label"] = ch.label;
            one["sampleRate"] = 256.0;
            one["valid"] = true;
            channels.push_back(one);
        }
        json::Json excluded = json::Json::array();
        for (int k = 0; k < kExcluded; ++k) {
            ExcludedAnalysisWindow x;
            x.id = Uuid::random();
            x.recordingId = rec.id;
            // Windows start 350 s apart and last 4, 5 or 6 s, so those of one recording never
            // overlap. The shift of 0 to 28 s varies them between recordings: r = 6, k = 4 gives a
            // start of 100 + 1400 + 7 = 1507 and a duration of 5. The latest ends at 6783 s,
            // inside the 7200 s.
            x.startTime = 100 + 350.0 * k + 7.0 * (r % 5);
            x.duration = 4 + (k % 3);
            model.excluded[rec.id].push_back(x);
            // The pair is start and duration, not start and end.
            excluded.push_back(json::Json::array({x.startTime, x.duration}));
        }
        json::Json one = json::Json::object();
        one["id"] = rec.id.text();
        one["anonymizedRecordingId"] = rec.anonymizedRecordingId;
        one["durationSeconds"] = kDuration;
        one["channels"] = channels;
        one["excluded"] = excluded;
        input.push_back(one);
        // The move comes last because the JSON above still reads from rec.
        model.library.push_back(std::move(rec));
    }
    // The temporary stream closes at the end of this statement, so the file is flushed before
    // timing begins. The ids are random, so each run writes different ones.
    std::ofstream(argv[1]) << json::serialize(input, json::Style::compact);

    BatchHandoffState state;
    state.windowMode = BatchHandoffWindowMode::fullRecordingSegments;
    // At 50 % overlap, 30 s segments start 15 s apart.
    state.segmentLength = 30;
    state.overlapPercent = 50;
    state.channelMode = BatchHandoffChannelMode::commonChannels;
    std::vector<double> planTimes, preflightTimes, snapshotTimes;
    // Declared outside the loop so that a round can hand its windows to the next; the first round
    // starts from an empty list.
    BatchWindowPlan plan;
    BatchHandoffPreflightResult check;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        const auto recordings = selectedRecordings(state, model);
        // As the wizard's evaluation cache does: the last plan's definitions are reused.
        plan = planWindows(state, recordings, model, std::move(plan.windows));
        planTimes.push_back(seconds(t0));
        t0 = std::chrono::steady_clock::now();
        check = model.preflight(recordings, plan.windows);
        preflightTimes.push_back(seconds(t0));
        // What the page copies on the main thread before each evaluation on the background side.
        t0 = std::chrono::steady_clock::now();
        // Only the making of the copy is timed; it is destroyed at the end of the round, after the
        // time is taken.
        const auto snapshot = evaluationSnapshot(state, model);
        snapshotTimes.push_back(seconds(t0));
    }
    json::Json out = json::Json::object();
    out["plan"] = planTimes;
    out["preflight"] = preflightTimes;
    out["snapshot"] = snapshotTimes;
    out["windows"] = static_cast<std::int64_t>(plan.windows.size());
    out["skipped"] = plan.skippedCount;
    out["ready"] = check.readyCount;
    out["warning"] = check.warningCount;
    out["blocked"] = check.blockedCount;
    out["issues"] = static_cast<std::int64_t>(check.issues.size());
    std::cout << json::serialize(out, json::Style::compact) << "\n";
    return 0;
}
