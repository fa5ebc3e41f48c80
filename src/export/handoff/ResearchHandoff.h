#pragma once

// The Research Handoff package: one analysis window of one recording as a self-contained folder
// (sample contract, long-form signal CSV, channel and event sidecars, data and processing
// history, parameters, figures, optional power spectrum results and preprocessing report,
// optional de-identified copy, static loaders, README, disclaimer, warnings, manifest and SHA-256
// checksum index). Any failure or cancellation after the folder exists removes the folder.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "base/Timestamp.h"
#include "base/Uuid.h"
#include "base/json/JsonFwd.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/ResearchExportArtifact.h"
#include "export/handoff/AnalysisProvenanceBuilders.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchHandoffRecords.h"

namespace nevo::ResearchExportEngine {

// The single-file exports the handoff copies in (each returns the file it wrote in the temporary
// folder). A writer left empty leaves its file out of the handoff.
struct HandoffFileWriters {
    std::function<std::filesystem::path(const Recording&, const ExportWindowContext&)> waveformPNG;
    std::function<std::filesystem::path(const Recording&, const PowerSpectrumAnalysis&)> psdCSV;
    std::function<std::filesystem::path(const Recording&, const PowerSpectrumAnalysis&,
                                        const AnalysisProvenance&)>
        psdJSON;
    std::function<std::filesystem::path(const Recording&, const PowerSpectrumAnalysis&)> psdPlotPNG;
    std::function<std::optional<std::filesystem::path>(const Recording&, const PowerSpectrumAnalysis&)>
        scalpTopographyPNG;
};
// The research export engine's own writers: the waveform PNG, the PSD CSV, JSON and plot, and the
// scalp topography.
HandoffFileWriters defaultHandoffFileWriters();

struct ResearchHandoffInputs {
    std::optional<PowerSpectrumAnalysis> powerSpectrum;
    std::optional<AnalysisProvenance> provenance;
    std::optional<PreprocessingRun> preprocessingRun;
    ResearchHandoffBundleOptions options;
    std::optional<std::filesystem::path> deidentifiedSource;
};

// The effective options: everything but the spectrum, the de-identified copy and the extra
// warnings is always included.
ResearchHandoffBundleOptions effectiveHandoffOptions(const ResearchHandoffBundleOptions& requested);
// "<filter short label>, <downsampling label>".
std::string filterDownsampleStateText(const FilterSettings& filter);
// "annotation overlays off" or "annotation overlays included: <n>".
std::string annotationOverlayStateText(const ExportWindowContext& window);

// The folder "research-handoff" of the recording in the temporary export folder, as an artifact
// titled "Research Handoff". Throws ResearchHandoffBundleError, HandoffContractError,
// CancelledError, files::FileError and the writers' errors unchanged.
ResearchExportArtifact generateResearchHandoff(
    const Recording& recording, const ExportWindowContext& window, const ResearchHandoffInputs& inputs,
    const CancellationToken& cancel = {}, const HandoffFileWriters& writers = defaultHandoffFileWriters(),
    const provenance::ProvenanceOptions& provenanceOptions = {});

}  // namespace nevo::ResearchExportEngine
