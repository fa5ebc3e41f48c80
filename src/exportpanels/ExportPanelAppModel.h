#pragma once

// What the export panels use of the application model: a recording's saved preprocessing runs,
// its current copy, its stored file and header, and keeping an export durably (commit in the
// background, the stored record looked up again, its location), with the model's error text.
// The application's own is ExportPanelAppModelAdapter; tests and tools may give a fake.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Uuid.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/LocalExportRecord.h"
#include "model/research/ResearchScope.h"

namespace nevo::exportpanels {

class ExportPanelAppModel {
public:
    virtual ~ExportPanelAppModel() = default;

    // The recording's saved runs, newest first.
    virtual std::vector<PreprocessingRun> preprocessingRuns(const Uuid& recording) const = 0;
    // The model's current copy of a recording (annotations edited since a panel opened); none when
    // it keeps no such recording.
    virtual std::optional<Recording> currentRecording(const Uuid& recording) const = 0;
    // The stored file; throws the error that tells why it cannot be had.
    virtual std::filesystem::path recordingFile(const Recording& recording) const = 0;
    // The read of the stored file's header: called on the main thread (it may throw there when the
    // file cannot be located), the returned function runs on the background side and throws the
    // file's or the parser's error.
    virtual std::function<EDFHeader()> headerRead(const Recording& recording) = 0;

    // Commits a freshly written export (its `localPath` a file in the engines' temporary folder)
    // and records it; `done(saved)` on the main thread. False leaves the reason in activeError().
    virtual void saveExportRecordInBackground(const LocalExportRecord& record,
                                              const CancellationToken& cancel,
                                              std::function<void(bool)> done) = 0;
    // The stored record with this id, as the model keeps it after the commit.
    virtual std::optional<LocalExportRecord> exportRecord(const Uuid& id) const = 0;
    // Where a stored record's asset lies in the durable store; none when it cannot be resolved.
    virtual std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) = 0;
    virtual std::optional<std::string> activeError() const = 0;

    // ---- what the Research Handoff panel and Show in Folder use besides; a model without them
    // has no windows, no runs of other recordings and no default, and verifies nothing further ----
    // Every saved run of the workspace, whatever its recording.
    virtual std::vector<PreprocessingRun> allPreprocessingRuns() const { return {}; }
    virtual std::vector<SavedResearchWindow> savedWindows(const Uuid& /*recording*/) const { return {}; }
    // The text of the "viewerPolarity" user default; none when it is not set.
    virtual std::optional<std::string> viewerPolarityDefault() const { return std::nullopt; }
    // The asset's location once its files match their checksums; `done` on the main thread.
    virtual void verifiedExportURL(const LocalExportRecord& record, const CancellationToken& /*cancel*/,
                                   std::function<void(std::optional<std::filesystem::path>)> done) {
        done(savedExportURL(record));
    }
};

}  // namespace nevo::exportpanels
