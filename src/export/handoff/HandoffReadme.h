#pragma once

// The human-readable texts of one Research Handoff: its warning list (README.md, warnings.txt
// and the manifest), the README's "## Preprocessing" section, README.md, warnings.txt and the one
// signal-unit summary the manifest records.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "export/engine/ResearchExportEngine.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/preprocessing/PreprocessingRun.h"
#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"
#include "model/research/ResearchHandoffRecords.h"

namespace nevo::ResearchExportEngine {

// In order, each text once at its first place: the additional warnings, the handoff disclaimer,
// the spectrum's warnings, the preprocessing warnings, the run's legacy note, then the notes on
// what the handoff leaves out. `analysisGiven`: the caller gave a spectrum or a provenance.
std::vector<std::string> handoffWarnings(const PowerSpectrumAnalysis* spectrum,
                                         const AnalysisProvenance& provenance, const PreprocessingRun* run,
                                         bool analysisGiven, const ResearchHandoffBundleOptions& options);

// "## Preprocessing" and its lines, or empty text when there is nothing to report. `run` only
// for a processed source.
std::string readmePreprocessingSection(const AnalysisDataSourceSnapshot& source, const PreprocessingRun* run,
                                       const std::vector<SignalTrace>& traces,
                                       const std::map<std::int64_t, ChannelStatus>& statuses);

std::string handoffReadmeText(const Recording& recording, const ExportWindowContext& window,
                              const AnalysisDataSourceSnapshot& source,
                              const std::vector<std::string>& warnings,
                              const std::vector<ResearchHandoffFile>& files,
                              const std::string& preprocessingSection);
std::string handoffWarningsText(const std::vector<std::string>& warnings);

// The files, UTF-8, written atomically. Throw files::FileError.
void writeHandoffReadme(const Recording& recording, const ExportWindowContext& window,
                        const AnalysisDataSourceSnapshot& source, const std::vector<std::string>& warnings,
                        const std::vector<ResearchHandoffFile>& files,
                        const std::string& preprocessingSection, const std::filesystem::path& target);
void writeHandoffWarningsFile(const std::vector<std::string>& warnings, const std::filesystem::path& target);

// The unit every trace shares; "mixed" for several, "unknown" for none.
std::string handoffSignalUnit(const std::vector<SignalTrace>& traces);

}  // namespace nevo::ResearchExportEngine
