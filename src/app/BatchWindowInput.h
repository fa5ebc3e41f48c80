#pragma once

// The input of one window of a batch job: the job's frozen recording, the window's signal loaded
// from that recording's stored file, and the job's frozen preprocessing run when the window's
// source is one. Only what the job froze when it was created is read, never the library's current
// records, so a batch never silently switches to other data.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppServices.h"
#include "base/Cancellation.h"
#include "export/handoff/BatchFolder.h"
#include "model/edf/EDFHeader.h"
#include "model/research/BatchHandoffJob.h"
#include "signal/WaveformWindowCache.h"

namespace nevo::app {

// The user default that decides the polarity of a batch window's figures.
inline constexpr const char* kViewerPolarityDefault = "viewerPolarity";

// What the loader reads besides the job. Every member is used from the loading thread.
struct BatchWindowInputServices {
    std::shared_ptr<const RecordingFileURLResolving> fileURLs;
    std::function<EDFHeader(const std::filesystem::path&)> headerParser;
    // The text of the "viewerPolarity" user default, read once per window; absent: none set.
    std::function<std::optional<std::string>()> polarityDefault;
    WaveformSampleSource sampleSource = {};  // absent: the file through SignalDataReader
};

// Throws CancelledError (before anything is read and again after the window is loaded),
// ExportGenerationError missingWindowTraces (recording not frozen in the job), the resolver's and
// the header parser's errors, IntegrityStorageError unavailable (no usable channels),
// ExportGenerationError missingPreprocessingRun (a window whose source is a preprocessing run the
// job did not freeze; Raw is never substituted) and the window loader's errors. A window whose
// source is Raw is loaded from the recording even when it still names a run. Changes nothing.
ResearchExportEngine::BatchResearchHandoffInput loadBatchWindowInput(
    const BatchHandoffJob& job, const BatchHandoffWindowDefinition& window,
    const BatchWindowInputServices& services, const CancellationToken& cancel = {});

}  // namespace nevo::app
