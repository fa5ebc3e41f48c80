#pragma once

// A fake application model and fake writers for the export panel tests. The writers write small
// files into a folder of the test's own and, like the engine's, remove their partial file when
// they fail or see the cancellation; the model keeps the saves waiting until the test completes
// them, commits by copying into a store folder and honours the cancellation of a save.

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/ExportPanelWriters.h"
#include "support/TestExecutors.h"

namespace nevo::testing {

namespace fs = std::filesystem;

inline fs::path freshFolder(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("exportpanels-" + name + "-" + Uuid::random().text());
    fs::create_directories(folder);
    return folder;
}

// The regular files below a folder, by name.
inline std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.push_back(e.path().filename().string());
    return out;
}

class FakeExportModel final : public exportpanels::ExportPanelAppModel {
public:
    explicit FakeExportModel(fs::path store) : store_(std::move(store)) {}

    std::vector<PreprocessingRun> runs;
    std::optional<Recording> current;
    std::optional<std::string> storedFileError;
    std::optional<EDFHeader> header;
    std::string headerError = "The file could not be read.";
    int headerReads = 0;
    bool recoveryRequired = false;
    std::optional<std::string> commitError;  // the commit of every save fails with it
    int commitFailsFrom = -1;                // the save with this number (from 0) fails
    bool losesRecords = false;               // saved, but not found again
    std::vector<LocalExportRecord> records;
    std::optional<std::string> error;

    struct PendingSave {
        LocalExportRecord record;
        CancellationToken cancel;
        std::function<void(bool)> done;
    };
    std::deque<PendingSave> pending;
    int saves = 0;

    std::vector<PreprocessingRun> preprocessingRuns(const Uuid&) const override { return runs; }
    std::optional<Recording> currentRecording(const Uuid&) const override { return current; }
    fs::path recordingFile(const Recording&) const override {
        if (storedFileError) throw std::runtime_error(*storedFileError);
        return store_ / "stored.edf";
    }
    std::function<EDFHeader()> headerRead(const Recording&) override {
        ++headerReads;
        return [h = header, e = headerError]() -> EDFHeader {
            if (!h) throw std::runtime_error(e);
            return *h;
        };
    }
    void saveExportRecordInBackground(const LocalExportRecord& record, const CancellationToken& cancel,
                                      std::function<void(bool)> done) override {
        if (recoveryRequired) {
            error = "Recover the workspace before saving exports.";
            done(false);
            return;
        }
        pending.push_back({record, cancel, std::move(done)});
    }
    // Completes every waiting save (and those they start); true when there was one.
    bool completeSaves() {
        bool any = false;
        while (completeOneSave()) any = true;
        return any;
    }
    // Completes the first waiting save; false when none waits.
    bool completeOneSave() {
        if (pending.empty()) return false;
        {
            PendingSave save = std::move(pending.front());
            pending.pop_front();
            const int number = saves++;
            if (save.cancel.isCancelled() || commitError || number == commitFailsFrom) {
                error = "Export was not saved: " + (save.cancel.isCancelled()
                                                        ? std::string(CancelledError().what())
                                                        : commitError.value_or("disk full"));
                save.done(false);
                return true;
            }
            LocalExportRecord stored = save.record;
            const fs::path asset =
                store_ / save.record.id.text() / fs::path(save.record.localPath).filename();
            fs::create_directories(asset.parent_path());
            fs::copy_file(save.record.localPath, asset);
            stored.localPath = asset.string();
            stored.assetSchemaVersion = 2;
            if (!losesRecords) records.push_back(stored);
            save.done(true);
        }
        return true;
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& r : records)
            if (r.id == id) return r;
        return std::nullopt;
    }
    std::optional<fs::path> savedExportURL(const LocalExportRecord& record) override {
        return record.localPath;
    }
    std::optional<std::string> verifyFailure;  // the check of a saved file fails with it
    void verifiedExportURL(const LocalExportRecord& record, const CancellationToken&,
                           std::function<void(std::optional<fs::path>)> done) override {
        if (verifyFailure) error = *verifyFailure;
        done(verifyFailure ? std::nullopt : savedExportURL(record));
    }
    std::optional<std::string> activeError() const override { return error; }

private:
    fs::path store_;
};

class FakeWriters final : public exportpanels::ExportPanelWriters {
public:
    explicit FakeWriters(fs::path folder) : folder_(std::move(folder)) {}

    std::function<void()> duringWrite;  // runs with the partial file on disk
    std::optional<std::string> failure;
    int calls = 0;
    std::optional<exportpanels::RecordingFileInput> lastRecordingInput;
    std::optional<exportpanels::SegmentExportInput> lastSegmentInput;
    std::optional<EDFSegmentPlan> plan;  // the segment result's plan; default: planned from the request
    std::optional<EDFHeader> header;     // the header the default plan is made with
    std::int64_t clipped = 0;

    ResearchExportArtifact quickExport(exportpanels::ViewerQuickExport, const Recording&,
                                       const ExportWindowContext&, const CancellationToken& cancel) override {
        return ResearchExportArtifact::make("Current Waveform PNG", write("window.png", cancel));
    }
    ResearchExportArtifact recordingFile(exportpanels::RecordingFileExport kind,
                                         const exportpanels::RecordingFileInput& input,
                                         const CancellationToken& cancel) override {
        lastRecordingInput = input;
        return ResearchExportArtifact::make(
            std::string(exportpanels::rawValue(kind)) + " file",
            write(std::string(exportpanels::rawValue(kind)) + ".out", cancel));
    }
    EDFSegmentExportResult segment(const exportpanels::SegmentExportInput& input,
                                   const CancellationToken& cancel) override {
        lastSegmentInput = input;
        EDFSegmentExportResult result;
        result.plan = plan ? *plan : EDFSegmentPlan::make(input.request, header.value());
        result.clippedSamples = clipped;
        const fs::path segment = write("segment.edf", cancel);
        result.artifacts.push_back(
            ResearchExportArtifact::make(input.run ? "BDF+ Segment, Preprocessed" : "EDF+ Segment", segment));
        if (input.writesEventsTSV) {
            const fs::path events = folder_ / ("events-" + Uuid::random().text() + ".tsv");
            std::ofstream(events) << "onset\n";
            result.artifacts.push_back(ResearchExportArtifact::make("Segment events.tsv", events));
        }
        return result;
    }

private:
    fs::path write(const std::string& name, const CancellationToken& cancel) {
        ++calls;
        const fs::path file = folder_ / (Uuid::random().text() + "-" + name);
        std::ofstream(file) << "partial";
        if (duringWrite) duringWrite();
        if (cancel.isCancelled() || failure) {
            fs::remove(file);
            if (failure) throw std::runtime_error(*failure);
            throw CancelledError();
        }
        std::ofstream(file, std::ios::app) << " done";
        return file;
    }
    fs::path folder_;
};

// Runs the queues and the waiting saves until nothing is left.
inline void drive(QueuedExecutor& executor, FakeExportModel& model) {
    while (!executor.background.empty() || !executor.main.empty() || !model.pending.empty()) {
        executor.runBackground();
        executor.runMain();
        model.completeSaves();
    }
}

}  // namespace nevo::testing
