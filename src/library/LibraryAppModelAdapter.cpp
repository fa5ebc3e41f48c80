/*
 * Does the work of the two adapters that goes beyond forwarding a call: counting a recording's
 * workspace records, picking the first project, and turning thrown errors and new patient records
 * into the plain results the screens expect. A change notice from the model enters through the
 * lambda passed to its subscribe, is mapped by libraryChange or intakeChange, and reaches the
 * screen's listener only if the mapping gives a value. Nothing is cached, so answers are read from
 * the model at the time of the call.
 */
#include "library/LibraryAppModelAdapter.h"

#include "import/InboxFolder.h"

namespace nevo::library {

using app::Published;

namespace {

// Walks the whole list on each call, so workRecords costs five passes for one recording. An empty
// list gives 0.
template <class Records>
std::int64_t countFor(const Records& records, const Uuid& recording) {
    std::int64_t count = 0;
    for (const auto& record : records) count += record.recordingId == recording ? 1 : 0;
    return count;
}

std::optional<LibraryChange> libraryChange(Published which) {
    // Tested before the switch, so a value that counts as a workspace record list is reported as
    // such whatever the cases below say.
    if (app::isWorkspaceRecordList(which)) return LibraryChange::workspaceRecords;
    switch (which) {
        case Published::recordings:
            return LibraryChange::recordings;
        case Published::patients:
            return LibraryChange::patients;
        case Published::isImporting:
        case Published::importPhase:
        case Published::importFraction:
        case Published::importFileName:
        case Published::importQueue:
        case Published::importBatchTotal:
        case Published::importBatchPosition:
        case Published::isPreparingSample:
            return LibraryChange::importState;
        case Published::workspaceRecoveryRequired:
        case Published::libraryRecoveryRequired:
        case Published::importRecoveryRequired:
            return LibraryChange::recovery;
        // Notices the library does not follow, pendingDraft for instance, end here and subscribe
        // drops them.
        default:
            return std::nullopt;
    }
}

// One notice can reach both screens: importQueue is importState here and in libraryChange.
// isPreparingSample and the recovery notices count for the library alone.
std::optional<IntakeChange> intakeChange(Published which) {
    switch (which) {
        case Published::pendingDraft:
            return IntakeChange::pendingDraft;
        case Published::isImporting:
        case Published::importPhase:
        case Published::importFraction:
        case Published::importFileName:
        case Published::importQueue:
        case Published::importBatchTotal:
        case Published::importBatchPosition:
            return IntakeChange::importState;
        case Published::recordings:
            return IntakeChange::recordings;
        case Published::patients:
            return IntakeChange::patients;
        case Published::pendingCSVImport:
        case Published::isConvertingCSV:
        case Published::csvConversionProgress:
        case Published::csvConversionError:
            return IntakeChange::csvState;
        default:
            return std::nullopt;
    }
}

}  // namespace

// ---- the library ----------------------------------------------------------------------------

RecordingWorkRecords LibraryAppModelAdapter::workRecords(const Uuid& recording) const {
    RecordingWorkRecords records;
    records.analysisRuns = countFor(model_.analysisRuns(), recording);
    records.preprocessingRuns = countFor(model_.preprocessingRuns(), recording);
    records.excludedWindows = countFor(model_.excludedWindows(), recording);
    records.savedWindows = countFor(model_.savedWindows(), recording);
    // The screens need a yes or no for exports, so the count is reduced to that.
    records.hasExports = countFor(model_.exportRecords(), recording) > 0;
    return records;
}

std::optional<std::string> LibraryAppModelAdapter::firstProjectName() const {
    const auto& projects = model_.researchProjects();
    if (projects.empty()) return std::nullopt;
    return projects.front().name;
}

bool LibraryAppModelAdapter::addRecordingToFirstProject(const Uuid& recording) {
    const auto& projects = model_.researchProjects();
    if (projects.empty()) return false;
    // Taken by value, so the edit below does not read the id through a reference into the project
    // list while the workspace is being updated.
    const Uuid project = projects.front().id;
    return model_.updateWorkspace([&](ResearchWorkspaceState& document) {
        model_.addRecordingToProject(recording, project, document);
    });
}

bool LibraryAppModelAdapter::markRecordingReviewed(const Recording& recording) {
    // A copy: the call replaces the list the reference may point into.
    const Recording copy = recording;
    return model_.markRecordingReviewed(copy);
}

std::optional<std::string> LibraryAppModelAdapter::deleteRecording(const Uuid& recording) {
    try {
        // The model reports failure by throwing. The exception's text becomes the sentence to
        // show, and a normal return becomes none. Exceptions not derived from std::exception pass
        // through to the caller.
        model_.deleteRecording(recording);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<Uuid> LibraryAppModelAdapter::createPatient() {
    const auto patient = model_.createPatient();
    return patient ? std::optional<Uuid>(patient->id) : std::nullopt;
}

Subscription LibraryAppModelAdapter::subscribe(std::function<void(LibraryChange)> listener) {
    // The listener is moved into the lambda, which therefore does not depend on the caller's
    // object. It runs within the model's own notification.
    return model_.subscribe([listener = std::move(listener)](Published which) {
        if (const auto change = libraryChange(which)) listener(*change);
    });
}

// ---- the intake -----------------------------------------------------------------------------

std::optional<Uuid> IntakeAppModelAdapter::createPatient() {
    const auto patient = model_.createPatient();
    return patient ? std::optional<Uuid>(patient->id) : std::nullopt;
}

std::optional<std::filesystem::path> IntakeAppModelAdapter::inboxFolder() const {
    // Worked out from the Documents folder at each call.
    return inboxDirectory(model_.services().documents);
}

Subscription IntakeAppModelAdapter::subscribe(std::function<void(IntakeChange)> listener) {
    return model_.subscribe([listener = std::move(listener)](Published which) {
        if (const auto change = intakeChange(which)) listener(*change);
    });
}

}  // namespace nevo::library
