/*
 * Implements the adapter methods that need more than a plain forward: locating a stored file,
 * setting or clearing the error, gathering the modal flags and translating change notices.
 * Published values of the application model pass through one mapping, and those without a viewer
 * meaning are dropped before the listener hears them.
 */
#include "viewer/ViewerAppModelAdapter.h"

#include <optional>
#include <stdexcept>

#include "app/AppServices.h"

namespace nevo {

namespace {

std::optional<ViewerAppChange> viewerChange(app::Published which) {
    using app::Published;
    // Workspace lists are tested first, so a value accepted here never reaches the switch.
    if (app::isWorkspaceRecordList(which)) return ViewerAppChange::workspaceRecords;
    switch (which) {
        case Published::recordings:
            return ViewerAppChange::recordings;
        case Published::activeError:
        case Published::pendingDraft:
        case Published::pendingCSVImport:
        // The conversion values have no flag of their own in ViewerAppModalState, so a listener
        // may hear modalState and find the flags unchanged.
        case Published::isConvertingCSV:
        case Published::csvConversionProgress:
        case Published::csvConversionError:
            return ViewerAppChange::modalState;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::filesystem::path ViewerAppModelAdapter::recordingFile(const Recording& recording) const {
    const auto& services = model_.services();
    // A resolver, when set, decides alone: the documents folder is not tried after it.
    if (services.recordingFileURLResolver) return services.recordingFileURLResolver->fileURL(recording);
    const auto url = recording.fileURL(services.documents);
    if (!url) throw std::runtime_error("The recording's stored file could not be found.");
    return *url;
}

void ViewerAppModelAdapter::showError(const std::string& message) {
    if (message.empty())
        model_.setActiveError(std::nullopt);
    else
        model_.setActiveError(message);
}

ViewerAppModalState ViewerAppModelAdapter::modalState() const {
    return {model_.activeError().has_value(), model_.pendingDraft().has_value(),
            model_.pendingCSVImport().has_value()};
}

Subscription ViewerAppModelAdapter::subscribe(std::function<void(ViewerAppChange)> listener) {
    return model_.subscribe([listener = std::move(listener)](app::Published which) {
        if (const auto change = viewerChange(which)) listener(*change);
    });
}

}  // namespace nevo
