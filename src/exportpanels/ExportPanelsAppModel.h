#pragma once

// What the export panels use of the application model: the recording's saved runs and windows,
// its parsed header and stored file, the "viewerPolarity" user default, and keeping an export
// durably (commit in the background, look the stored record up again, its stored and verified
// locations, discarding a commit that must not stay). The application's own is
// AppModelExportPanels; tests give a fake.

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

class ExportPanelsAppModel {
public:
    virtual ~ExportPanelsAppModel() = default;

    virtual std::vector<PreprocessingRun> preprocessingRuns(const Uuid& recording) const = 0;
    // Every saved run of the workspace, whatever its recording.
    virtual std::vector<PreprocessingRun> allPreprocessingRuns() const = 0;
    virtual std::vector<SavedResearchWindow> savedWindows(const Uuid& recording) const = 0;
    // The stored file's header and the file itself; each throws the error that tells why it cannot
    // be had.
    virtual EDFHeader header(const Recording& recording) = 0;
    virtual std::filesystem::path recordingFile(const Recording& recording) const = 0;
    // The text of the "viewerPolarity" user default; none when it is not set.
    virtual std::optional<std::string> viewerPolarityDefault() const = 0;

    // Commits the record's asset into the durable store and records it; `done(saved)` arrives on
    // the main thread (false: the model's active error says why).
    virtual void saveExportRecordInBackground(const LocalExportRecord& record,
                                              const CancellationToken& cancel,
                                              std::function<void(bool)> done) = 0;
    // The stored record with this id, as the model keeps it after the commit.
    virtual std::optional<LocalExportRecord> exportRecord(const Uuid& id) const = 0;
    // Where the stored record's asset lives; none when it cannot be resolved.
    virtual std::optional<std::filesystem::path> storedExportURL(const LocalExportRecord& record) = 0;
    // The asset's location once its files match their checksums; `done` arrives on the main thread.
    virtual void verifiedExportURL(const LocalExportRecord& record, const CancellationToken& cancel,
                                   std::function<void(std::optional<std::filesystem::path>)> done) = 0;
    virtual void discardUncommittedExport(const LocalExportRecord& durable) = 0;
    virtual std::optional<std::string> activeError() const = 0;
};

}  // namespace nevo::exportpanels
