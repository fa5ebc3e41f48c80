/*
 * Makes one export of the viewer's window in the background and turns its end into a single
 * outcome: share, delete, report or nothing. `start` asks the flight for permission and launches a
 * task, whose completion runs `ended`; there the flight picks the ending and the hooks carry it
 * out. Closing the panel marks the flight before cancelling the task.
 */
#include "compact/viewer/PhoneViewExport.h"

#include <system_error>

#include "exportpanels/QuickExports.h"

namespace nevo::compact {

void removeUnofferedExport(const std::filesystem::path& file) {
    // The error code overload keeps a failed removal from throwing, and a path that is already
    // gone counts as no error.
    std::error_code ec;
    std::filesystem::remove_all(file, ec);
}

std::shared_ptr<PhoneViewExport> PhoneViewExport::make(std::shared_ptr<Executor> executor, Maker maker,
                                                       Hooks hooks) {
    if (!maker)
        maker = [](exportpanels::ViewerQuickExport kind, const Recording& recording,
                   const ExportWindowContext& window, const CancellationToken& cancel) {
            return exportpanels::makeQuickExport(kind, recording, window, cancel);
        };
    return std::shared_ptr<PhoneViewExport>(
        new PhoneViewExport(std::move(executor), std::move(maker), std::move(hooks)));
}

PhoneViewExport::PhoneViewExport(std::shared_ptr<Executor> executor, Maker maker, Hooks hooks)
    : executor_(std::move(executor)), maker_(std::move(maker)), hooks_(std::move(hooks)) {}

PhoneViewExport::~PhoneViewExport() {
    if (task_) task_->cancel();
}

bool PhoneViewExport::start(exportpanels::ViewerQuickExport kind, const Recording& recording,
                            const ExportWindowContext& window) {
    // The flight is asked before `task_` is replaced, so a refused start leaves the current task
    // untouched.
    if (!flight_.start(kind, !window.traces.empty())) return false;
    task_ = std::make_unique<BackgroundTask>();
    // `weak_from_this` needs an owning shared pointer, which `make` guarantees. The maker,
    // recording and window are copied into the job, so it reads no members here.
    task_->start<ResearchExportArtifact>(
        executor_, std::weak_ptr<const void>(weak_from_this()),
        [maker = maker_, kind, recording, window](const CancellationToken& cancel) {
            return maker(kind, recording, window, cancel);
        },
        [this](TaskOutcome<ResearchExportArtifact> outcome) { ended(std::move(outcome)); });
    if (hooks_.changed) hooks_.changed();
    return true;
}

void PhoneViewExport::panelClosed() {
    flight_.panelClosed();
    if (task_) task_->cancel();
}

void PhoneViewExport::ended(TaskOutcome<ResearchExportArtifact> outcome) {
    // A result that comes with the cancelled flag counts as not made.
    const bool made = outcome.result.has_value() && !outcome.cancelled;
    switch (flight_.finish(made)) {
        case PhoneExportFlight::Ending::share:
            if (hooks_.share) hooks_.share(*outcome.result);
            break;
        case PhoneExportFlight::Ending::removeFile:
            removeUnofferedExport(outcome.result->url);
            break;
        case PhoneExportFlight::Ending::showFailure:
            if (hooks_.failed) hooks_.failed(phoneExportFailed);
            break;
        case PhoneExportFlight::Ending::nothing:
            break;
    }
    // A file that arrived after the stop is not offered either.
    if (outcome.result && outcome.cancelled) removeUnofferedExport(outcome.result->url);
    if (hooks_.changed) hooks_.changed();
}

}  // namespace nevo::compact
