#pragma once

// What the Prepare Signal page uses of the application model: the recording as it is stored now,
// its header and its file, its excluded windows, the saved preprocessing runs, and the three saves
// the page makes. The application's own is PrepareSignalAppModelAdapter; tests may give a fake.

#include <filesystem>
#include <vector>

#include "base/Uuid.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingPresets.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"

namespace nevo::prepare {

class PrepareSignalAppModel {
public:
    virtual ~PrepareSignalAppModel() = default;

    // The stored recording with this id; none once it is gone. Valid until the next save.
    virtual const Recording* recording(const Uuid& id) const = 0;
    // The stored file's header and the file itself; each throws the error that tells why it cannot
    // be had.
    virtual EDFHeader header(const Recording& recording) = 0;
    virtual std::filesystem::path recordingFile(const Recording& recording) const = 0;
    virtual std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recording) const = 0;
    // The saved preprocessing run with this id; none when there is none. Valid until the next save.
    virtual const PreprocessingRun* preprocessingRun(const Uuid& id) const = 0;
    // How many saved preprocessing runs are of this recording.
    virtual std::size_t preprocessingRunCount(const Uuid& recording) const {
        (void)recording;
        return 0;
    }
    // The workspace's preprocessing presets, in their order.
    virtual std::vector<PreprocessingPreset> preprocessingPresets() const { return {}; }

    // ---- saves; false when nothing was saved (the model's active error then says why) ----
    virtual bool updateRecording(const Recording& recording) = 0;
    virtual bool saveExcludedWindow(const ExcludedAnalysisWindow& window) = 0;
    virtual bool savePreprocessingRun(const PreprocessingRun& run) = 0;
    // Stores the preset by its id, replacing or adding, and saves the workspace.
    virtual bool savePreprocessingPreset(const PreprocessingPreset&) { return false; }
};

}  // namespace nevo::prepare
