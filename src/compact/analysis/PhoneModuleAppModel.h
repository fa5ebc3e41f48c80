#pragma once

// What the compact module pages use of the application model beyond their page cores: the saved
// runs they are measured against (renamed, duplicated and deleted from the More menu), the
// recordings (the library's current copy and its stored file), the preprocessing runs a source
// names, keeping a figure file as an export record and its verified location, the model's error
// text and news of changes. The application's own is PhoneModuleAppModelAdapter; tests give a fake.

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

namespace nevo::compact {

class PhoneModuleAppModel {
public:
    virtual ~PhoneModuleAppModel() = default;

    virtual const std::vector<Recording>& recordings() const = 0;
    virtual const std::vector<AnalysisRunRecord>& analysisRuns() const = 0;
    virtual const std::vector<PreprocessingRun>& preprocessingRuns() const = 0;
    virtual const std::vector<LocalExportRecord>& exportRecords() const = 0;
    // The stored copy of a recording; none when it cannot be located.
    virtual std::optional<std::filesystem::path> recordingFile(const Recording& recording) const = 0;

    // ---- edits; false when nothing was saved (the model's error then says why) ----
    // Trimmed; an empty title changes nothing.
    virtual bool renameAnalysisRun(const Uuid& run, std::string_view title) = 0;
    // A copy with a new id, " Copy" after its title and the current time, first in the list.
    virtual bool duplicateAnalysisRun(const Uuid& run) = 0;
    // Removes the run from the workspace and from every project.
    virtual bool deleteAnalysisRun(const Uuid& run) = 0;
    // Keeps a written file durably: the record's path is the asset.
    virtual bool saveExportRecord(const LocalExportRecord& record) = 0;
    // The stored copy's location after checking it; none when it is missing or changed.
    virtual std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) = 0;

    virtual std::string activeError() const = 0;
    virtual void showError(const std::string& message) = 0;

    // Called after any of the lists or the error text changed.
    virtual Subscription subscribe(std::function<void()> listener) = 0;
};

}  // namespace nevo::compact
