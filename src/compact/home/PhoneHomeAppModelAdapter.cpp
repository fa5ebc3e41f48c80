/*
 * Carries out the adapter calls that take more than forwarding: an id is resolved to a whole
 * recording, an exception becomes a sentence, and the model's detailed notifications become the
 * tab's few kinds of change. A subscriber's listener sits behind that mapping, so a notification
 * that maps to nothing never reaches it.
 */
#include "compact/home/PhoneHomeAppModelAdapter.h"

namespace nevo::compact {

using app::Published;

namespace {

// Workspace lists are recognised by the model's own predicate before the switch, so a list it
// covers needs no case here.
std::optional<PhoneHomeChange> homeChange(Published which) {
    if (app::isWorkspaceRecordList(which)) return PhoneHomeChange::workspaceRecords;
    switch (which) {
        case Published::recordings:
            return PhoneHomeChange::recordings;
        case Published::patients:
            return PhoneHomeChange::patients;
        case Published::isImporting:
        case Published::importPhase:
        case Published::importFraction:
        case Published::importFileName:
        case Published::importQueue:
        case Published::importBatchTotal:
        case Published::importBatchPosition:
        case Published::isPreparingSample:
            return PhoneHomeChange::importState;
        case Published::recordingToPresent:
            return PhoneHomeChange::recordingToPresent;
        case Published::workspaceRecoveryRequired:
        case Published::libraryRecoveryRequired:
        case Published::importRecoveryRequired:
            return PhoneHomeChange::recovery;
        // A published value without a case is dropped silently; one that the tab should follow has
        // to be added above.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::filesystem::path> PhoneHomeAppModelAdapter::recordingFile(
    const Recording& recording) const {
    return recording.fileURL(model_.services().documents);
}

// An id that is no longer in the list gives false without calling the model.
bool PhoneHomeAppModelAdapter::markRecordingReviewed(const Uuid& recording) {
    for (const auto& r : model_.recordings()) {
        if (r.id != recording) continue;
        // A copy: the call replaces the list the reference points into.
        const Recording copy = r;
        return model_.markRecordingReviewed(copy);
    }
    return false;
}

// Success is the empty result here, the reverse of the bool edits; the exception's text is what
// the caller shows.
std::optional<std::string> PhoneHomeAppModelAdapter::deleteRecording(const Uuid& recording) {
    try {
        model_.deleteRecording(recording);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

bool PhoneHomeAppModelAdapter::deleteAnalysisRun(const Uuid& run) {
    return model_.updateWorkspace(
        [this, run](ResearchWorkspaceState& document) { model_.removeAnalysisRun(run, document); });
}

// Notifications are not merged: a change of import phase followed by one of import fraction calls
// the listener twice, both times with importState.
Subscription PhoneHomeAppModelAdapter::subscribe(std::function<void(PhoneHomeChange)> listener) {
    return model_.subscribe([listener = std::move(listener)](Published which) {
        if (const auto change = homeChange(which)) listener(*change);
    });
}

}  // namespace nevo::compact
