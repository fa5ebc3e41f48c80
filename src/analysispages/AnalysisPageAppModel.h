#pragma once

// What the analysis module pages use of the application model: the saved preprocessing runs, a
// recording's parsed header, stored file and excluded windows, saving a completed run, and
// keeping an export durably (commit, look the stored record up again, its verified location), the
// analysis parameter presets and the channel group presets.
// The application's own is AnalysisPageAppModelAdapter; tests and tools may give a fake.

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "base/Uuid.h"
#include "model/analysis/AnalysisPresetRecords.h"
#include "model/analysis/ChannelGroups.h"
#include "model/edf/EDFHeader.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/AnalysisRunRecord.h"
#include "model/research/LocalExportRecord.h"

namespace nevo::analysispages {

class AnalysisPageAppModel {
public:
    virtual ~AnalysisPageAppModel() = default;

    virtual const std::vector<PreprocessingRun>& preprocessingRuns() const = 0;
    // The stored file's header and the file itself; each throws the error that tells why it cannot
    // be had.
    virtual EDFHeader header(const Recording& recording) = 0;
    virtual std::filesystem::path recordingFile(const Recording& recording) const = 0;
    virtual std::vector<ExcludedAnalysisWindow> excludedWindows(const Uuid& recording) const = 0;
    // The model's current copy of a recording (annotations edited since a page opened); none when
    // it keeps no such recording.
    virtual std::optional<Recording> currentRecording(const Uuid& /*recording*/) const {
        return std::nullopt;
    }

    // ---- saves; false when nothing was saved (the model's active error then says why) ----
    virtual bool saveAnalysisRun(const AnalysisRunRecord& run) = 0;
    // The same, heard on the main thread once the run is stored or refused (the application seals
    // and writes it on the background side); by default, the answer of the call above at once.
    virtual void saveAnalysisRun(const AnalysisRunRecord& run, std::function<void(bool)> stored) {
        stored(saveAnalysisRun(run));
    }
    // The same, stored before this returns: the stored form of the run, or none when it was
    // refused. By default, the run itself when the call above saved it.
    virtual std::optional<AnalysisRunRecord> saveAnalysisRunNow(const AnalysisRunRecord& run) {
        if (!saveAnalysisRun(run)) return std::nullopt;
        return run;
    }
    virtual bool saveExportRecord(const LocalExportRecord& record) = 0;
    // The stored record with this id, as the model keeps it after the commit.
    virtual std::optional<LocalExportRecord> exportRecord(const Uuid& id) const = 0;
    // Its location after checking it against the durable store; none when it is missing or changed.
    virtual std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) = 0;

    // ---- parameter presets; a model without them has none and saves none ----
    virtual const std::vector<AnalysisParameterPreset>& analysisParameterPresets() const {
        static const std::vector<AnalysisParameterPreset> none;
        return none;
    }
    // A new preset goes first; one with the same id is replaced. False when nothing was saved.
    virtual bool saveParameterPreset(const AnalysisParameterPreset&) { return false; }

    // ---- channel group presets; a model without them has none and saves none ----
    virtual const std::vector<RegionPreset>& regionPresets() const {
        static const std::vector<RegionPreset> none;
        return none;
    }
    // Reuses the id and creation date of a stored preset whose name matches ignoring case.
    virtual bool saveRegionPreset(const RegionPreset&) { return false; }
};

}  // namespace nevo::analysispages
