/*
 * Lets panel tests run without the real application model or signal loading, and inspect
 * afterwards what a panel asked for. A panel reads its runs, windows and header from the fake app,
 * has the fake engine load traces and write a folder, and hands a record back to the app to be
 * saved. Fields set beforehand choose the answers and failures, while the stored requests, inputs
 * and cancellation tokens show what was passed. Saves answer at once unless they are deferred, and
 * then the test must call runSaves(). The two builders at the end supply a recording and runs tied
 * to it by id.
 */
#pragma once

// Fakes of what the export panels use: the application model (runs, windows, header, the durable
// save with the workspace-recovery refusal) and the handoff engine (a loader that gives one trace
// per channel at its recording rate, a writer that makes a small folder).

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AppModel.h"
#include "base/Files.h"
#include "exportpanels/ExportPanelAppModel.h"
#include "exportpanels/ResearchHandoffPanel.h"
#include "support/RecordingFixture.h"

namespace nevo::testing {

class FakeExportApp final : public exportpanels::ExportPanelAppModel {
public:
    std::vector<PreprocessingRun> runs;
    std::vector<SavedResearchWindow> windows;
    std::optional<std::string> polarity;
    std::optional<std::string> headerError;
    std::optional<EDFHeader> storedHeader;  // the header of `storedFile`, when one is written
    // Handed out as it is, with no check that it exists, so a test that reads the file must set a
    // real path.
    std::filesystem::path storedFile = "/nowhere/recording.edf";
    bool recoveryRequired = false;
    bool deferSaves = false;  // saves answer when runSaves() is called
    std::vector<LocalExportRecord> records;
    std::optional<std::string> error;
    std::vector<std::function<void()>> pendingSaves;
    // One token for each save that got past the recovery refusal, so a test can see whether the
    // panel cancelled it.
    std::vector<CancellationToken> saveTokens;

    std::vector<PreprocessingRun> preprocessingRuns(const Uuid& recording) const override {
        std::vector<PreprocessingRun> out;
        // Runs are filtered by recording, so one made for another recording shows up only in
        // allPreprocessingRuns(). Saved windows are returned without such a filter.
        for (const auto& run : runs)
            if (run.recordingId == recording) out.push_back(run);
        return out;
    }
    std::vector<PreprocessingRun> allPreprocessingRuns() const override { return runs; }
    std::vector<SavedResearchWindow> savedWindows(const Uuid&) const override { return windows; }
    std::optional<Recording> currentRecording(const Uuid&) const override { return std::nullopt; }
    std::function<EDFHeader()> headerRead(const Recording&) override {
        // The error and header are copied when the read is requested, so later changes to the
        // fields do not reach it and it can run apart from the fake. The error wins over a stored
        // header, and with neither set the result is an empty header.
        return [error = headerError, header = storedHeader] {
            if (error) throw std::runtime_error(*error);
            return header.value_or(EDFHeader{});
        };
    }
    std::filesystem::path recordingFile(const Recording&) const override { return storedFile; }
    std::optional<std::string> viewerPolarityDefault() const override { return polarity; }

    void saveExportRecordInBackground(const LocalExportRecord& record, const CancellationToken& cancel,
                                      std::function<void(bool)> done) override {
        // The refusal answers inside the call even when saves are deferred, and leaves neither a
        // token nor a record.
        if (recoveryRequired) {
            error = std::string(app::messages::recoverBeforeExport);
            done(false);
            return;
        }
        saveTokens.push_back(cancel);
        // The record, token and callback are captured by value because a deferred save runs after
        // this call has returned. The fake itself is captured by pointer and must outlive the
        // save.
        auto save = [this, record, cancel, done] {
            // Checked when the save runs, not when it is requested, so a test can defer a save,
            // cancel it and then see it fail.
            if (cancel.isCancelled()) {
                error = "Export was not saved: The operation was cancelled.";
                return done(false);
            }
            LocalExportRecord stored = record;
            stored.assetSchemaVersion = 2;
            // Added before the callback, so a panel that looks the record up from done(true) finds
            // it.
            records.push_back(stored);
            done(true);
        };
        if (deferSaves)
            pendingSaves.push_back(save);
        else
            save();
    }
    void runSaves() {
        // The list is moved out first because a callback may request another save, and adding to
        // the vector being walked would invalidate the loop. Such a save waits for the next
        // runSaves().
        auto saves = std::move(pendingSaves);
        pendingSaves.clear();
        for (auto& save : saves) save();
    }
    std::optional<LocalExportRecord> exportRecord(const Uuid& id) const override {
        for (const auto& record : records)
            if (record.id == id) return record;
        return std::nullopt;
    }
    // Where a saved record's files lie; a made-up durable path unless set.
    std::function<std::optional<std::filesystem::path>(const LocalExportRecord&)> savedURL;
    std::optional<std::filesystem::path> savedExportURL(const LocalExportRecord& record) override {
        // A test can return nothing from here to stand for a saved record whose files cannot be
        // located.
        if (savedURL) return savedURL(record);
        return std::filesystem::path("/durable/Exports") / record.id.text() / "research-handoff";
    }
    void verifiedExportURL(const LocalExportRecord& record, const CancellationToken&,
                           std::function<void(std::optional<std::filesystem::path>)> done) override {
        // Answers inside the call with the same path as savedExportURL(), without looking at the
        // files or the token.
        done(savedExportURL(record));
    }
    std::optional<std::string> activeError() const override { return error; }
};

class FakeHandoffEngine final : public exportpanels::HandoffEngine {
public:
    files::ScopedTempDirectory folder{"handoff-fake"};
    std::vector<LoadRequest> loads;
    std::vector<ExportWindowContext> windows;
    // The inputs of each write, at the same position as its window in the list above.
    std::vector<ResearchExportEngine::ResearchHandoffInputs> writes;
    std::function<void()> duringWrite;     // runs inside the writer (a cancel, say)
    std::optional<std::string> loadError;  // the loader's refusal
    bool noTraces = false;
    std::vector<std::string> loaderWarnings;
    int written = 0;

    AnalysisSignalLoader::LoadedWindow load(const Recording& recording, const LoadRequest& request,
                                            const CancellationToken& cancel) override {
        // A load that is already cancelled throws before it is recorded, while one refused through
        // loadError is still listed in loads.
        cancel.throwIfCancelled();
        loads.push_back(request);
        if (loadError) throw std::runtime_error(*loadError);
        AnalysisSignalLoader::LoadedWindow out;
        out.warnings = loaderWarnings;
        out.effectiveFilterSettings = AnalysisSignalLoader::passThroughFilter();
        // The warnings and filter settings are already filled in, so the panel meets a load that
        // succeeded but holds no traces.
        if (noTraces) return out;
        // The outer loop follows the request, so traces come in the order asked for and not in the
        // recording's order. An index the recording lacks adds no trace and raises no error.
        for (std::int64_t index : request.channelIndexes)
            for (const auto& channel : recording.channels)
                if (channel.index == index) {
                    // Filled in place: GCC 12 takes a local copied in for a read of uninitialised
                    // bytes (-Wmaybe-uninitialized).
                    SignalTrace& trace = out.traces.emplace_back();
                    trace.channelIndex = static_cast<int>(index);
                    trace.label = channel.label;
                    trace.sampleRate = channel.sampleRate;
                    trace.startTime = request.start;
                    // Four samples whatever duration was requested: at 256 Hz they cover 4 / 256
                    // s, about 16 ms. Tests should not expect the trace to fill the window.
                    trace.samples.assign(4, 1.0);
                    trace.unit = "uV";
                }
        return out;
    }
    ResearchExportArtifact write(const Recording&, const ExportWindowContext& window,
                                 const ResearchExportEngine::ResearchHandoffInputs& inputs,
                                 const CancellationToken& cancel) override {
        // Recorded before the files are written, so duringWrite can already inspect both entries.
        windows.push_back(window);
        writes.push_back(inputs);
        // The counter gives each write its own folder, so a second export does not overwrite the
        // first.
        const auto dir = folder.path() / ("research-handoff-" + std::to_string(++written));
        std::filesystem::create_directories(dir / "metadata");
        for (const char* name : {"README.md", "metadata/manifest.json", "metadata/checksums.json"})
            std::ofstream(dir / name) << "x";
        // Runs when the files are on disk. The token is not consulted afterwards, so a cancel made
        // here still returns an artifact, and the caller has to deal with it.
        if (duringWrite) duringWrite();
        (void)cancel;
        return ResearchExportArtifact::make("Research Handoff", dir);
    }
};

// Three EEG channels at 256 Hz over 120 s, a BDF Status channel, and an annotation signal.
inline Recording handoffRecording() {
    Recording r = minimalRecording();
    r.format = RecordingFormat::bdf;
    r.channels = {channel(0, "Fp1"), channel(1, "Fp2"), channel(2, "Cz")};
    for (auto& c : r.channels) {
        c.bytesPerSample = 3;
        c.digitalMin = -8388608;
        c.digitalMax = 8388607;
    }
    EDFChannel status = channel(3, "Status");
    status.physicalDimension = "";
    status.bytesPerSample = 3;
    status.digitalMin = -8388608;
    status.digitalMax = 8388607;
    // The flag is set explicitly beside the label, so code that goes by either one recognises the
    // channel.
    status.isTriggerStatusChannel = true;
    EDFChannel annotations = channel(4, "BDF Annotations");
    annotations.isAnnotationChannel = true;
    r.channels.push_back(status);
    r.channels.push_back(annotations);
    // Kept by hand: three EEG channels, the status channel and the annotation signal make 5.
    r.channelCount = 5;
    // The status channel is part of the selection and the annotation signal, index 4, is not.
    r.selectedChannelIndexes = {0, 1, 2, 3};
    return r;
}

inline PreprocessingRun savedRun(const Recording& recording, std::string name,
                                 std::optional<std::vector<std::int64_t>> outputs) {
    PreprocessingRun run;
    run.id = Uuid::random();
    run.recordingId = recording.id;
    run.name = std::move(name);
    // No outputs means a run without an input contract. An empty list is different: it gives a
    // contract that names no output channels.
    if (outputs) {
        PreprocessingInputContract contract;
        contract.outputChannelIndexes = *outputs;
        run.inputContract = contract;
    }
    return run;
}

}  // namespace nevo::testing
