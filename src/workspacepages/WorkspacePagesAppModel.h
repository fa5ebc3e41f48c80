#pragma once

// What the Analysis and Workspace sections' pages use of the application model: the recordings,
// saved analysis runs, preprocessing runs and export records; renaming, duplicating and deleting
// runs and clearing a recording's history; renaming, duplicating and deleting preprocessing runs; keeping an
// export durably and its verified location; the model's error text; and news of changes. The application's
// own is WorkspacePagesAppModelAdapter; tests and tools may give a fake.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Subscription.h"
#include "base/Uuid.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::workspacepages {

class WorkspacePagesAppModel {
public:
    virtual ~WorkspacePagesAppModel() = default;

    virtual const std::vector<Recording>& recordings() const = 0;
    virtual const std::vector<AnalysisRunRecord>& analysisRuns() const = 0;
    virtual const std::vector<PreprocessingRun>& preprocessingRuns() const = 0;
    virtual const std::vector<LocalExportRecord>& exportRecords() const = 0;
    virtual std::string activeError() const = 0;

    // ---- workspace writes; false when nothing was saved (the active error then says why) ----
    virtual bool deleteAnalysisRun(const Uuid& id) = 0;
    virtual bool clearAnalysisRuns(const Uuid& recordingID) = 0;
    // The title trimmed; a blank one changes nothing (false).
    virtual bool renameAnalysisRun(const Uuid& id, std::string_view title) = 0;
    // A copy first in the list, saved now, its title followed by " Copy".
    virtual bool duplicateAnalysisRun(const Uuid& id) = 0;
    virtual bool renamePreprocessingRun(const Uuid& id, std::string_view name) = 0;
    virtual bool duplicatePreprocessingRun(const Uuid& id) = 0;
    virtual bool deletePreprocessingRun(const Uuid& id) = 0;

    // ---- exports ----
    // Copies the record's asset into the durable store and puts the stored record first.
    virtual bool saveExportRecord(const LocalExportRecord& record) = 0;
    virtual std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) = 0;

    // Called after any of the lists or the error text changed.
    virtual Subscription subscribe(std::function<void()> listener) = 0;
};

}  // namespace nevo::workspacepages
