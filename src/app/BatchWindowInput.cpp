/*
 * Builds the complete input for one batch window from the records frozen in the job. The recording
 * is looked up first, then its file, header and channels are resolved, then the preprocessing run
 * if the window needs one. These feed the signal loader, whose traces, warnings and effective
 * filters are combined with fixed display settings, annotation overlays and the polarity default.
 * The result holds its own copies of the recording, window and run, so the job is left untouched.
 */
#include "app/BatchWindowInput.h"

#include <algorithm>
#include <set>

#include "analysis/AnalysisDataSources.h"
#include "analysis/AnalysisSignalLoader.h"
#include "export/engine/ExportGenerationError.h"
#include "store/BatchJobRecords.h"

namespace nevo::app {

namespace fs = std::filesystem;

ResearchExportEngine::BatchResearchHandoffInput loadBatchWindowInput(
    const BatchHandoffJob& job, const BatchHandoffWindowDefinition& window,
    const BatchWindowInputServices& services, const CancellationToken& cancel) {
    cancel.throwIfCancelled();
    const auto recording = std::find_if(job.recordings.begin(), job.recordings.end(),
                                        [&](const Recording& r) { return r.id == window.recordingId; });
    if (recording == job.recordings.end()) throw ExportGenerationError::missingWindowTraces();

    // fileURLs and headerParser must both be set, since neither is checked; polarityDefault alone
    // may be empty.
    const fs::path file = services.fileURLs->fileURL(*recording);
    const EDFHeader header = services.headerParser(file);
    const std::vector<std::int64_t> channels = store::resolveBatchWindowChannelIndexes(window, *recording);

    // A Raw window reads the recording itself, even when it still names a run; a window whose
    // source is a run needs exactly that frozen run.
    std::optional<PreprocessingRun> run;
    if (window.sourceMode != BatchHandoffSourceMode::raw) {
        if (window.preprocessingRunId) {
            const auto found =
                std::find_if(job.preprocessingRuns.begin(), job.preprocessingRuns.end(),
                             [&](const PreprocessingRun& r) { return r.id == *window.preprocessingRunId; });
            // A missing id and an id the job does not contain both leave run empty, so they end in
            // the same error below.
            if (found != job.preprocessingRuns.end()) run = *found;
        }
        if (!run) throw ExportGenerationError::missingPreprocessingRun();
    }

    // The recording's montage applies to raw windows only; with a run it is withheld and the run's
    // own data source is used.
    const std::optional<MontagePreset> montage = run ? std::nullopt : recording->montagePreset;
    const AnalysisDataSourceSnapshot source =
        run ? processedDataSource(*run) : AnalysisDataSourceSnapshot::raw();
    // The loader gets a pointer to the local copy of the run, or null for a raw window, which
    // keeps the pointer valid for the whole call.
    const AnalysisSignalLoader::LoadedWindow loaded = AnalysisSignalLoader::loadWindow(
        *recording, file, header, channels, window.startSeconds, window.durationSeconds, montage,
        FilterSettings::defaults, source, run ? &*run : nullptr, cancel, services.sampleSource);
    cancel.throwIfCancelled();

    // Overlays are filtered by id, so both the file review annotations and the local notes are
    // entered as visible; an id in neither list is not drawn.
    std::set<Uuid> visible;
    for (const auto& a : recording->fileReviewAnnotations()) visible.insert(a.id);
    for (const auto& a : recording->localNoteAnnotations()) visible.insert(a.id);

    ResearchExportEngine::BatchResearchHandoffInput input;
    input.recording = *recording;
    input.window = window;
    // Loader warnings go after those the window already had, on the copy, so loading the same
    // window again does not pile them up in the job.
    input.window.warnings.insert(input.window.warnings.end(), loaded.warnings.begin(), loaded.warnings.end());
    input.context.startTime = window.startSeconds;
    input.context.duration = window.durationSeconds;
    input.context.gain = 1;
    input.context.amplitudeScale = WaveformAmplitudeScale::microvolts100;
    input.context.autoFit = false;
    // The filters reported are those the loader says it applied, which may differ from the
    // defaults passed in.
    input.context.filterSettings = loaded.effectiveFilterSettings;
    input.context.traces = loaded.traces;
    input.context.annotationOverlays =
        WaveformAnnotationOverlay::overlays(*recording, visible, window.startSeconds, window.durationSeconds);
    const std::optional<std::string> polarity =
        services.polarityDefault ? services.polarityDefault() : std::nullopt;
    // An absent default compares unequal to the text, so anything but exactly "positiveUp" gives
    // negativeUp.
    input.context.polarity =
        polarity == std::string("positiveUp") ? WaveformPolarity::positiveUp : WaveformPolarity::negativeUp;
    input.context.drawings = {};
    input.preprocessingRun = run;
    return input;
}

}  // namespace nevo::app
