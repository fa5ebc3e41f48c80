#pragma once

// The export runs of one window. Each window keeps one service; a panel starts its export here and
// watches it by the run's id, so a run goes on after the panel that started it closes (a quick
// export, Recording Files, a Research Handoff) and its outcome is still recorded; only closing
// Export Segment cancels its run. The work of a run goes off the main thread through the injected
// runner; everything else here is main-thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/BackgroundTask.h"
#include "base/Cancellation.h"
#include "base/Executor.h"
#include "base/Subscription.h"

namespace nevo::exportpanels {

using ExportRunID = std::uint64_t;

enum class ExportRunKind { quickExport, recordingFiles, segment, researchHandoff };

// True only for Export Segment: closing its panel cancels its run.
bool closingPanelCancelsRun(ExportRunKind kind);

// Work of a run, off the main thread; its value (or its exception) comes back to the main thread.
using ExportWork = std::function<std::any(const CancellationToken&)>;
using ExportWorkDone = std::function<void(TaskOutcome<std::any>)>;
// Runs `work` with `cancel` in the background and hands its outcome to `done` on the main thread.
using ExportRunner =
    std::function<void(const CancellationToken& cancel, ExportWork work, ExportWorkDone done)>;

// A runner over the executor's background side (a BackgroundTask per call); `done` reaches the
// main thread only while `owner` lives.
ExportRunner backgroundExportRunner(std::shared_ptr<Executor> executor, std::weak_ptr<const void> owner);

struct ExportRunState {
    ExportRunID id = 0;
    ExportRunKind kind = ExportRunKind::quickExport;
    bool running = true;
    bool cancelRequested = false;
    std::optional<std::string> status;
    std::any outcome;  // what the run's own steps publish (their kind's value)
};

class ExportService : public std::enable_shared_from_this<ExportService> {
public:
    // A service whose runs go through `runner` (absent: the executor's background side).
    static std::shared_ptr<ExportService> make(std::shared_ptr<Executor> executor,
                                               std::optional<ExportRunner> runner = std::nullopt);
    ExportService(const ExportService&) = delete;
    ExportService& operator=(const ExportService&) = delete;

    const std::shared_ptr<Executor>& executor() const { return executor_; }

    // A new run, running, with its first status line.
    ExportRunID begin(ExportRunKind kind, std::optional<std::string> status = std::nullopt);
    // The run's cancellation token (a cancelled one for an unknown run).
    CancellationToken token(ExportRunID id) const;
    // Runs `work` for the run; `then` gets the outcome on the main thread while the service lives.
    void runInBackground(ExportRunID id, ExportWork work, ExportWorkDone then);

    // Changes the run's state and tells its watchers; `finish` also ends it.
    void update(ExportRunID id, const std::function<void(ExportRunState&)>& change);
    void finish(ExportRunID id, const std::function<void(ExportRunState&)>& change);
    // Asks the run to stop; it ends through its own steps.
    void cancel(ExportRunID id);
    // The panel that started the run is gone: Export Segment's run is cancelled, every other goes on.
    void panelClosed(ExportRunID id);

    // The run, or none once it ended and was forgotten or was never begun.
    const ExportRunState* run(ExportRunID id) const;
    bool isRunning(ExportRunID id) const;
    std::vector<ExportRunID> runningRuns() const;
    // Calls `listener` after every change of the run; ends with the subscription.
    Subscription watch(ExportRunID id, std::function<void(const ExportRunState&)> listener);

private:
    ExportService(std::shared_ptr<Executor> executor, std::optional<ExportRunner> runner);

    struct Entry {
        ExportRunState state;
        CancellationSource cancel;
        std::shared_ptr<Notifier<const ExportRunState&>> changes =
            std::make_shared<Notifier<const ExportRunState&>>();
    };
    void notify(ExportRunID id);

    std::shared_ptr<Executor> executor_;
    std::optional<ExportRunner> runner_;
    ExportRunID lastID_ = 0;
    std::map<ExportRunID, Entry> runs_;
};

}  // namespace nevo::exportpanels
