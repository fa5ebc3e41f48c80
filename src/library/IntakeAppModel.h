#pragma once

// What a window's file intake and the two import panels (naming a staged recording, converting
// a CSV table) use of the application model: the pending draft and CSV session, the batch, the
// subjects, the import itself and its alert. The application's own is IntakeAppModelAdapter; tests may
// give a fake.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Subscription.h"
#include "base/Uuid.h"
#include "import/AnonymizationService.h"
#include "import/CSVImport.h"
#include "library/CSVImportScreen.h"
#include "store/LibraryPatient.h"

namespace nevo::library {

enum class IntakeChange { pendingDraft, importState, recordings, patients, csvState };

class IntakeAppModel {
public:
    virtual ~IntakeAppModel() = default;

    // ---- the naming panel ----
    virtual const std::optional<PendingRecordingDraft>& pendingDraft() const = 0;
    virtual std::size_t importQueueLength() const = 0;
    virtual int importBatchTotal() const = 0;
    virtual int importBatchPosition() const = 0;
    virtual std::size_t recordingCount() const = 0;
    virtual const std::vector<store::LibraryPatient>& patients() const = 0;
    // False when nothing was saved (the draft stays, the reason is the active error).
    virtual bool savePendingRecording(std::string_view name, std::string_view note, bool openAfterSave,
                                      const std::optional<Uuid>& subject) = 0;
    // Cancels the running import and discards the pending draft; with dropQueued also the queue.
    virtual void cancelImport(bool dropQueued) = 0;
    // The new subject's id; none when it was not saved.
    virtual std::optional<Uuid> createPatient() = 0;

    // ---- the CSV panel ----
    virtual const std::optional<CSVImportSession>& pendingCSVImport() const = 0;
    virtual bool isConvertingCSV() const = 0;
    virtual double csvConversionProgress() const = 0;
    virtual std::optional<std::string> csvConversionError() const = 0;
    virtual void startCSVConversion(const CSVConversionRequest& request) = 0;
    virtual void cancelCSVConversion() = 0;
    virtual void cancelCSVImport() = 0;

    // ---- files coming in ----
    virtual void importRecordings(const std::vector<std::filesystem::path>& files) = 0;
    // Where dropped data without a file is copied; none without a Documents folder.
    virtual std::optional<std::filesystem::path> inboxFolder() const = 0;
    // Shows the sentence in the window's alert.
    virtual void showError(const std::string& message) = 0;

    virtual Subscription subscribe(std::function<void(IntakeChange)> listener) = 0;
};

}  // namespace nevo::library
