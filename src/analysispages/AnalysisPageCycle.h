#pragma once

// The compute cycle every analysis module page runs, without Qt: a recompute cancels the running
// compute, marks the shown result dirty and either refuses (no channel, an unusable window,
// inputs that cannot be prepared) or starts one background compute; only a compute that was not
// cancelled by the time its end reaches the main thread writes, and only a success replaces the
// last completed result and its recipe. Cancel, a change of data source and leaving the page
// stop the compute and keep the result. Saving and the exports act on the completed result only:
// a save stores a new run each time, an export is written in the background and then committed
// to the durable store, the page offering the stored copy, looked up again.
//
// Single-threaded by contract: every call runs on the main thread; the compute and the export
// writing run on the executor's background side and come back through its main side, and only
// while the page (the owner) lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysispages/AnalysisPageAppModel.h"
#include "base/BackgroundTask.h"
#include "base/Executor.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "export/engine/ResearchExportArtifact.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/CompletedAnalysisSnapshot.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::analysispages {

// The memory a streamed window's chunks may take.
inline constexpr std::int64_t kAnalysisStreamingBudgetBytes = 201'326'592;

namespace texts {
inline constexpr std::string_view recomputeFailedPrefix =
    "Recompute failed; previous completed result retained. ";
inline constexpr std::string_view cancelled =
    "Cancelled. Showing the previous completed result and its saved source; current controls remain an "
    "uncomputed draft.";
inline constexpr std::string_view dataSourceChanged =
    "Data source changed. Recompute to update figures and tables.";
inline constexpr std::string_view savedRun = "Saved immutable completed result.";
inline constexpr std::string_view saveFailed =
    "Save failed. The previous saved result is intact; retry after resolving storage.";
inline constexpr std::string_view savedExport = "Saved durable export.";
inline constexpr std::string_view exportNotSaved =
    "Export could not be saved. Previous saved assets remain intact; resolve storage and retry.";
}  // namespace texts

// The loaded or streamed window's analysis as a compute returns it.
template <class Result>
struct CompletedCompute {
    Result analysis;
    CompletedAnalysisRecipe recipe;
    std::vector<std::string> warnings;  // the range's message, then the loader's or the stream's
};

// A compute's progress as it reports it: (steps done, steps in all).
using ComputeProgress = std::pair<std::int64_t, std::int64_t>;

// What every module page needs from its host.
struct AnalysisPageContext {
    std::shared_ptr<AnalysisPageAppModel> model;  // required
    std::shared_ptr<Executor> executor;           // required
    std::function<Timestamp()> clock;             // absent: Timestamp::now
    bool usesWorkspacePanels = true;              // the wide layout
    std::function<void()> onChange;               // after the page state changed
};

template <class Result>
class AnalysisComputeCycle {
public:
    // ---- state; written only through the operations below ----
    std::optional<Result> analysis;  // the last completed result
    std::optional<CompletedAnalysisRecipe> completedRecipe;
    std::vector<std::string> completedWarnings;  // the inline warnings that came with `analysis`
    bool isAnalysisDirty = false;
    bool isComputing = false;
    std::uint64_t generation = 0;  // counts the results shown: a restore and each completed compute
    std::vector<std::string> inlineWarnings;
    std::optional<std::string> actionStatus;
    std::optional<ResearchExportArtifact> exportArtifact;

    bool isExporting() const { return exportTask_ != nullptr; }

    // A page opened on a saved result: shown, up to date, nothing computed.
    void restore(Result result, std::optional<CompletedAnalysisRecipe> recipe,
                 std::vector<std::string> warnings) {
        analysis = std::move(result);
        completedRecipe = std::move(recipe);
        completedWarnings = std::move(warnings);
        ++generation;
    }

    // The first steps of every recompute: the running compute stops, the result counts as dirty,
    // the inline warnings go.
    void begin() {
        stopCompute();
        isAnalysisDirty = true;
        inlineWarnings.clear();
    }
    // A recompute that stops before it starts, with its one warning.
    void refuse(std::string warning) {
        isComputing = false;
        inlineWarnings = {std::move(warning)};
    }
    // Preparation failed: the failure's description after the recompute-failed prefix.
    void failBeforeStart(const std::string& description) {
        isComputing = false;
        inlineWarnings = {std::string(texts::recomputeFailedPrefix) + description};
    }

    // Starts work(cancel) -> CompletedCompute<Result> in the background; `completed` runs after a
    // success has replaced the result, before the page hears of the change.
    template <class Work>
    void start(const AnalysisPageContext& context, std::weak_ptr<const void> owner, Work work,
               std::function<void()> completed = {}) {
        startReporting(
            context, std::move(owner),
            [work = std::move(work)](const std::function<void(ComputeProgress)>&,
                                     const CancellationToken& cancel) { return work(cancel); },
            {}, std::move(completed));
    }
    // The same for work(report, cancel) that reports its progress as (steps done, steps in all):
    // `progressed` receives the newest report on the main thread while this compute runs.
    template <class Work>
    void startReporting(const AnalysisPageContext& context, std::weak_ptr<const void> owner, Work work,
                        std::function<void(ComputeProgress)> progressed, std::function<void()> completed) {
        isComputing = true;
        auto task = std::make_shared<BackgroundTask>();
        computeTask_ = task;
        task->start<CompletedCompute<Result>, ComputeProgress>(
            context.executor, std::move(owner), std::move(work),
            [this, task, progressed = std::move(progressed)](const ComputeProgress& progress) {
                if (computeTask_ == task && progressed) progressed(progress);
            },
            [this, task, changed = context.onChange, executor = context.executor,
             completed = std::move(completed)](TaskOutcome<CompletedCompute<Result>> outcome) {
                // A cancelled compute writes nothing: whoever cancelled it has set the state.
                if (outcome.cancelled || computeTask_ != task) return;
                computeTask_.reset();
                if (outcome.result) {
                    // The replaced result may hold many thousands of small records: it is released on
                    // the background side, not in this frame.
                    if (analysis)
                        executor->runInBackground([released = std::make_shared<Result>(std::move(
                                                       *analysis))]() mutable { released.reset(); });
                    analysis = std::move(outcome.result->analysis);
                    completedRecipe = std::move(outcome.result->recipe);
                    completedWarnings = outcome.result->warnings;
                    inlineWarnings = std::move(outcome.result->warnings);
                    isAnalysisDirty = false;
                    ++generation;
                    if (completed) completed();
                } else if (!isCancellation(outcome.error)) {
                    inlineWarnings = {std::string(texts::recomputeFailedPrefix) + errorText(outcome.error)};
                }
                isComputing = false;
                if (changed) changed();
            });
    }

    void cancel() {
        stopCompute();
        isComputing = false;
        isAnalysisDirty = true;
        actionStatus = std::string(texts::cancelled);
    }
    // The wide layout's answer to a new data source: stop, mark dirty, ask for a recompute.
    void dataSourceChanged(std::string_view status = texts::dataSourceChanged) {
        stopCompute();
        isComputing = false;
        isAnalysisDirty = true;
        actionStatus = std::string(status);
    }
    // Leaving the page: a running compute stops, and the result it would have replaced stays dirty.
    void disappear() {
        if (!computeTask_) return;
        stopCompute();
        if (isComputing) {
            isComputing = false;
            isAnalysisDirty = true;
        }
    }

    // One export: generate(cancel) -> ResearchExportArtifact writes it in the background; back on
    // the main thread it is committed with its export type and provenance id, and
    // ended(stored copy or none, status) tells the page how it went: the status is `successStatus`
    // with the stored copy, else why there is none. The end waits for `owner` (the page, or the
    // application model when an export is to be kept even after its page closed); `ended` runs
    // only while `page` lives.
    struct ExportRequest {
        std::string exportType;
        std::optional<Uuid> provenanceId;
        std::string successStatus;
        Uuid recordingId;
    };
    using ExportEnded = std::function<void(std::optional<ResearchExportArtifact>, std::string)>;
    template <class Generate>
    void startExport(const AnalysisPageContext& context, std::weak_ptr<const void> owner,
                     std::weak_ptr<const void> page, Generate generate, ExportRequest request,
                     ExportEnded ended) {
        auto task = std::make_shared<BackgroundTask>();
        exportTask_ = task;
        task->start<ResearchExportArtifact>(
            context.executor, std::move(owner), std::move(generate),
            [this, task, page = std::move(page), model = context.model, clock = context.clock,
             request = std::move(request),
             ended = std::move(ended)](TaskOutcome<ResearchExportArtifact> outcome) {
                std::optional<ResearchExportArtifact> stored;
                std::string status;
                if (outcome.result) {
                    stored =
                        keepDurably(*model, *outcome.result, request, clock ? clock() : Timestamp::now());
                    status = stored ? request.successStatus : std::string(texts::exportNotSaved);
                } else {
                    status = errorText(outcome.error);
                }
                const auto alive = page.lock();
                if (!alive) return;
                if (exportTask_ == task) exportTask_.reset();
                ended(std::move(stored), std::move(status));
            });
    }

    // The durable copy of a written export: the record committed, looked up again and its location
    // verified; none when any step fails.
    static std::optional<ResearchExportArtifact> keepDurably(AnalysisPageAppModel& model,
                                                             const ResearchExportArtifact& written,
                                                             const ExportRequest& request, Timestamp at) {
        LocalExportRecord record;
        record.id = Uuid::random();
        record.recordingId = request.recordingId;
        record.title = written.title;
        record.exportType = request.exportType;
        record.localPath = written.url.string();
        record.createdAt = at;
        record.provenanceId = request.provenanceId;
        if (!model.saveExportRecord(record)) return std::nullopt;
        const auto stored = model.exportRecord(record.id);
        if (!stored) return std::nullopt;
        const auto location = model.savedExportURL(*stored);
        if (!location) return std::nullopt;
        return ResearchExportArtifact::make(written.title, *location);
    }

    static Timestamp now(const AnalysisPageContext& context) {
        return context.clock ? context.clock() : Timestamp::now();
    }

private:
    void stopCompute() {
        if (computeTask_) computeTask_->cancel();
        computeTask_.reset();
    }

    std::shared_ptr<BackgroundTask> computeTask_;
    std::shared_ptr<BackgroundTask> exportTask_;
};

}  // namespace nevo::analysispages
