/*
 * Keeps the table of export runs that panels start, watch and cancel by number. `begin` must come
 * first, since it creates the entry holding the run's state, cancellation source and notifier. The
 * work then goes to the injected runner or to a BackgroundTask, and its continuation reports
 * through `update` or `finish`, which change the state before telling the watchers. An id without
 * an entry is ignored or answered with an empty value, and a finished run keeps its entry, so its
 * outcome can still be read.
 */
#include "exportpanels/ExportService.h"

#include <utility>

namespace nevo::exportpanels {

bool closingPanelCancelsRun(ExportRunKind kind) {
    return kind == ExportRunKind::segment;
}

ExportRunner backgroundExportRunner(std::shared_ptr<Executor> executor, std::weak_ptr<const void> owner) {
    return [executor = std::move(executor), owner = std::move(owner)](const CancellationToken& cancel,
                                                                      ExportWork work, ExportWorkDone done) {
        BackgroundTask task(cancel);
        task.start<std::any>(
            executor, owner, [work = std::move(work)](const CancellationToken& token) { return work(token); },
            [done = std::move(done)](TaskOutcome<std::any> outcome) { done(std::move(outcome)); });
    };
}

// The constructor is private, which rules out make_shared. The service must still be owned by a
// shared_ptr, because `runInBackground` takes its weak reference from `weak_from_this`.
std::shared_ptr<ExportService> ExportService::make(std::shared_ptr<Executor> executor,
                                                   std::optional<ExportRunner> runner) {
    return std::shared_ptr<ExportService>(new ExportService(std::move(executor), std::move(runner)));
}

ExportService::ExportService(std::shared_ptr<Executor> executor, std::optional<ExportRunner> runner)
    : executor_(std::move(executor)), runner_(std::move(runner)) {}

ExportRunID ExportService::begin(ExportRunKind kind, std::optional<std::string> status) {
    // Counting up before use makes the first id 1, so 0, the default in ExportRunState, names no
    // run.
    const ExportRunID id = ++lastID_;
    Entry& entry = runs_[id];
    entry.state.id = id;
    entry.state.kind = kind;
    entry.state.status = std::move(status);
    return id;
}

CancellationToken ExportService::token(ExportRunID id) const {
    const auto found = runs_.find(id);
    if (found != runs_.end()) return found->second.cancel.token();
    // An unknown run yields a token that is already cancelled, so work that checks it stops
    // instead of running unowned.
    CancellationSource gone;
    gone.cancel();
    return gone.token();
}

void ExportService::runInBackground(ExportRunID id, ExportWork work, ExportWorkDone then) {
    const CancellationToken cancel = token(id);
    std::weak_ptr<ExportService> weak = weak_from_this();
    // An injected runner is not told who owns the run, so the outcome is dropped here once the
    // service is gone. The lock ends with the test; `then` has to take its own if it needs the
    // service.
    ExportWorkDone guarded = [weak, then = std::move(then)](TaskOutcome<std::any> outcome) {
        if (weak.lock()) then(std::move(outcome));
    };
    if (runner_) {
        (*runner_)(cancel, std::move(work), std::move(guarded));
        return;
    }
    backgroundExportRunner(executor_, weak)(cancel, std::move(work), std::move(guarded));
}

void ExportService::update(ExportRunID id, const std::function<void(ExportRunState&)>& change) {
    const auto found = runs_.find(id);
    if (found == runs_.end()) return;
    if (change) change(found->second.state);
    notify(id);
}

void ExportService::finish(ExportRunID id, const std::function<void(ExportRunState&)>& change) {
    const auto found = runs_.find(id);
    if (found == runs_.end()) return;
    if (change) change(found->second.state);
    // Set after `change`, so the caller's step cannot leave a finished run marked as running.
    found->second.state.running = false;
    notify(id);
}

// Leaves `running` true: the work has to notice the token, and its continuation then calls
// `finish`. A run that has already ended is left untouched.
void ExportService::cancel(ExportRunID id) {
    const auto found = runs_.find(id);
    if (found == runs_.end() || !found->second.state.running) return;
    found->second.cancel.cancel();
    found->second.state.cancelRequested = true;
    notify(id);
}

void ExportService::panelClosed(ExportRunID id) {
    const auto found = runs_.find(id);
    if (found == runs_.end()) return;
    if (closingPanelCancelsRun(found->second.state.kind)) cancel(id);
}

const ExportRunState* ExportService::run(ExportRunID id) const {
    const auto found = runs_.find(id);
    return found == runs_.end() ? nullptr : &found->second.state;
}

bool ExportService::isRunning(ExportRunID id) const {
    const ExportRunState* state = run(id);
    return state && state->running;
}

std::vector<ExportRunID> ExportService::runningRuns() const {
    std::vector<ExportRunID> out;
    for (const auto& [id, entry] : runs_)
        if (entry.state.running) out.push_back(id);
    return out;
}

Subscription ExportService::watch(ExportRunID id, std::function<void(const ExportRunState&)> listener) {
    const auto found = runs_.find(id);
    if (found == runs_.end()) return {};
    return found->second.changes->subscribe(std::move(listener));
}

void ExportService::notify(ExportRunID id) {
    const auto found = runs_.find(id);
    if (found == runs_.end()) return;
    // A copy: a watcher may begin another run (and so move the map's nodes) while it is told.
    const auto changes = found->second.changes;
    // Each watcher gets this snapshot, even if one of them updates the run during the round.
    const ExportRunState state = found->second.state;
    changes->notify(state);
}

}  // namespace nevo::exportpanels
