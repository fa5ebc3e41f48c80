#pragma once

// What a viewer screen, its parts and the recording panels use of the application model: the
// library's recordings and their edits, the stored settings, a recording's header and stored
// file, the preprocessing runs and excluded windows kept for a recording, the executor background
// work runs on, the error alert and the modal state the application lays over every screen. The
// application's own is ViewerAppModelAdapter; tests may give a fake. GUI thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Subscription.h"
#include "base/Uuid.h"

namespace nevo {

class Executor;
class Settings;
struct EDFHeader;
struct ExcludedAnalysisWindow;
struct FilterSettings;
struct PreprocessingRun;
struct Recording;

enum class ViewerAppChange {
    recordings,
    // The error alert, a pending import draft or a pending CSV import came or went.
    modalState,
    // The saved windows, runs and other workspace records of the library.
    workspaceRecords,
};

// What the application lays over every screen.
struct ViewerAppModalState {
    bool hasActiveError = false;
    bool hasPendingDraft = false;
    bool hasPendingCSVImport = false;

    bool operator==(const ViewerAppModalState&) const = default;
};

class ViewerAppModel {
public:
    virtual ~ViewerAppModel() = default;

    virtual const std::vector<Recording>& recordings() const = 0;
    // The recordings as the edits still being written will leave them (the list published while
    // none is): what a further edit builds on, and what a screen compares a published change
    // with to tell its own earlier edits from another's.
    virtual const std::vector<Recording>& recordingsAsked() const { return recordings(); }
    // False when the application refused the edit (the reason is the active error).
    virtual bool updateRecording(const Recording& recording) = 0;
    // An edit the screen made on its own copy of the recording, `madeFrom`, which may be ahead of
    // the recording published (the screen shows its edits while they are being written): what it
    // changed from that copy is carried onto the edits still being written. `written` hears, on
    // the GUI thread, whether the edit reached the file; it may be told before this returns, and
    // an edit refused at once (false) may go unheard. An application that writes and publishes
    // before it returns (a test's) needs no more than this form.
    virtual bool updateRecordingFrom(const Recording& madeFrom, const Recording& recording,
                                     std::function<void(bool)> written) {
        (void)madeFrom;
        const bool saved = updateRecording(recording);
        if (written) written(saved);
        return saved;
    }
    virtual void markRecordingOpened(const Recording& recording) = 0;
    virtual bool setViewerFilter(const FilterSettings& filter, const Uuid& recordingID) = 0;
    // Where the recording was last viewed (a window start, seconds), kept with the recording.
    virtual void setLastViewedSeconds(double seconds, const Uuid& recordingID) = 0;
    // Null when the application keeps none.
    virtual Settings* settings() const = 0;
    // The recording's header as the application reads and keeps it (throws as it does).
    virtual EDFHeader header(const Recording& recording) = 0;
    // The recording's stored file; throws with the sentence to show when it cannot be found.
    virtual std::filesystem::path recordingFile(const Recording& recording) const = 0;
    virtual std::filesystem::path documents() const = 0;
    virtual const std::vector<PreprocessingRun>& preprocessingRuns() const = 0;
    virtual std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recordingID) const = 0;
    virtual std::shared_ptr<Executor> executor() const = 0;
    // The sentence the application shows as its error alert; an empty one clears it.
    virtual void showError(const std::string& message) = 0;
    virtual ViewerAppModalState modalState() const = 0;

    virtual Subscription subscribe(std::function<void(ViewerAppChange)> listener) = 0;
};

}  // namespace nevo
