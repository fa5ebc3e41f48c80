/*
 * Feeds the batch handoff wizard from plain fields, so a test decides what its queries answer. The
 * free functions build recordings from channel labels for the fake's library. Queries read the
 * public fields directly, so an edit shows in the next query, while listeners hear of it only when
 * the test notifies through changes. Preflight runs the real engine with the fake's clock as the
 * time, but starting a job or acting on one does no work beyond counting or logging the call.
 */
#pragma once

// A batch model in memory: recordings, windows and jobs set by the test, the draft kept as written
// (or the write refused), the engine's preflight, counted calls, identifiers from a counter, and
// change notices the test sends.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exportpanels/batch/BatchHandoffWizard.h"
#include "export/handoff/BatchPreflight.h"

namespace nevo::exportpanels::batch::testing {

// The defaults spread 6400 physical units over 65535 digital steps, about 0.098 per step, and 256
// samples per data record at 256 Hz make a record one second long.
inline EDFChannel voltageChannel(std::int64_t index, std::string label, std::string unit = "uV") {
    EDFChannel c;
    c.index = index;
    c.label = std::move(label);
    c.physicalDimension = std::move(unit);
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.samplesPerDataRecord = 256;
    c.sampleRate = 256;
    return c;
}

inline Recording recordingWith(std::string anonymizedId, double duration, std::vector<EDFChannel> channels) {
    Recording r;
    r.id = Uuid::random();
    // Built before the next line moves anonymizedId away; in the other order the name would come
    // from a moved-from string.
    r.displayName = anonymizedId + " name";
    r.anonymizedRecordingId = std::move(anonymizedId);
    r.durationSeconds = duration;
    // Selects every channel, and has to read the indexes before channels is moved into the
    // recording.
    for (const auto& c : channels) r.selectedChannelIndexes.push_back(c.index);
    r.channels = std::move(channels);
    return r;
}

// A label's position becomes its channel index, so Fz is 1 in {Cz, Fz} but 0 in {Fz, Cz}.
inline Recording recordingWithLabels(std::string anonymizedId, double duration,
                                     const std::vector<std::string>& labels) {
    std::vector<EDFChannel> channels;
    for (std::size_t i = 0; i < labels.size(); ++i)
        channels.push_back(voltageChannel(static_cast<std::int64_t>(i), labels[i]));
    return recordingWith(std::move(anonymizedId), duration, std::move(channels));
}

class FakeBatchModel final : public BatchHandoffModel {
public:
    std::vector<Recording> library;
    std::vector<ResearchProject> projects;
    std::map<Uuid, std::vector<PreprocessingRun>> runs;
    std::map<Uuid, std::vector<SavedResearchWindow>> saved;
    std::map<Uuid, std::vector<ExcludedAnalysisWindow>> excluded;
    std::optional<BatchHandoffDraft> draft;
    bool refuseWrites = false;
    int draftWrites = 0;
    std::vector<BatchHandoffJob> jobs;
    std::map<Uuid, std::string> runtimeFailures;
    std::optional<Uuid> runningWorker;
    std::set<Uuid> missingOutputs;
    std::optional<Uuid> nextJobId;  // what start returns; none refuses
    int starts = 0, preflights = 0;
    std::vector<std::string> calls;  // "cancel ID", "retry ID", "rebuild ID"
    // As the application model saves the job list before it reads the id again: an action first
    // rewrites the stored jobs in place, so an id that refers into the list reads another value.
    bool actionsRewriteJobs = false;
    Timestamp clock = Timestamp::fromUnixSeconds(1'800'000'000);
    std::uint64_t counter = 0;
    Notifier<bool> changes;  // the test publishes

    const std::vector<Recording>& recordings() const override { return library; }
    const std::vector<ResearchProject>& researchProjects() const override { return projects; }
    std::vector<PreprocessingRun> preprocessingRuns(const Uuid& r) const override { return lookup(runs, r); }
    std::vector<SavedResearchWindow> savedWindows(const Uuid& r) const override { return lookup(saved, r); }
    std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& r) const override {
        return lookup(excluded, r);
    }
    std::optional<BatchHandoffDraft> batchHandoffDraft() const override { return draft; }
    bool saveBatchHandoffDraft(const BatchHandoffDraft& d) override {
        // A refusal leaves before the counter and the draft are touched, so draftWrites counts
        // accepted saves and an earlier draft stays.
        if (refuseWrites) return false;
        ++draftWrites;
        draft = d;
        return true;
    }
    const std::vector<BatchHandoffJob>& batchJobs() const override { return jobs; }
    std::optional<std::string> batchRuntimeFailure(const Uuid& job) const override {
        const auto it = runtimeFailures.find(job);
        if (it == runtimeFailures.end()) return std::nullopt;
        return it->second;
    }
    bool isBatchWorkerRunning(const Uuid& job) const override { return runningWorker == job; }
    bool isAnyBatchWorkerRunning() const override { return runningWorker.has_value(); }
    bool isCompletedBatchOutputMissing(const BatchHandoffJob& job) const override {
        return missingOutputs.count(job.id) != 0;
    }
    BatchHandoffPreflightResult preflight(const std::vector<Recording>& r,
                                          const std::vector<BatchHandoffWindowDefinition>& w) override {
        ++preflights;
        return ResearchExportEngine::batchHandoffPreflight(r, w, clock);
    }
    std::optional<Uuid> startBatchHandoffJob(const BatchHandoffDraft&, const std::vector<Recording>&,
                                             const BatchHandoffPreflightResult&) override {
        // Counted even when nextJobId is empty. The jobs list is not touched, so a test that needs
        // the started job listed adds one with that id itself.
        ++starts;
        return nextJobId;
    }
    void cancelBatchJob(const Uuid& id) override { act("cancel ", id); }
    void retryBatchJob(const Uuid& id) override { act("retry ", id); }
    void rebuildMissingBatchExport(const Uuid& id) override { act("rebuild ", id); }
    void addExportToProject(const Uuid& record, const Uuid& project) override {
        calls.push_back("project " + record.text() + " " + project.text());
    }
    Subscription subscribe(std::function<void(bool)> listener) override {
        return changes.subscribe(std::move(listener));
    }
    Timestamp now() const override { return clock; }
    Uuid newUuid() override {
        std::array<std::uint8_t, 16> bytes{};
        std::uint64_t n = ++counter;
        // Writes the counter big-endian into bytes 8 to 15: the first id ends in 01, the 256th in
        // 01 00. The marker in byte 0 lies outside that range.
        for (int i = 0; i < 8; ++i) bytes[15 - i] = static_cast<std::uint8_t>(n >> (8 * i));
        bytes[0] = 0xAB;
        return Uuid(bytes);
    }

private:
    void act(const char* what, const Uuid& id) {
        const std::vector<BatchHandoffJob> before = jobs;
        // The vector keeps its size, so a reference into jobs stays valid but now reads the
        // overwritten id. The entry logged below therefore shows whether the caller passed such a
        // reference or its own copy; the list is put back afterwards.
        if (actionsRewriteJobs)
            for (auto& job : jobs) job.id = Uuid();
        calls.push_back(what + id.text());
        jobs = before;
    }
    template <class T>
    static std::vector<T> lookup(const std::map<Uuid, std::vector<T>>& m, const Uuid& id) {
        // An unknown id gives an empty list, so a test fills in only the recordings it cares
        // about.
        const auto it = m.find(id);
        return it == m.end() ? std::vector<T>{} : it->second;
    }
};

}  // namespace nevo::exportpanels::batch::testing
