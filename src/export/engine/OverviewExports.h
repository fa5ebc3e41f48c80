#pragma once

// The exports of a Recording Overview: the long-form CSV streamed row by row (one line per row and
// time column, one dB cell per frequency), the overview figure as PNG or PDF, and the all-results
// folder with the CSV, both figures, the analysis, its parameters and provenance, a plain-text
// parameter summary, the disclaimer and the warnings.

#include <optional>
#include <string>
#include <vector>

#include "base/Cancellation.h"
#include "export/engine/ResearchExportArtifact.h"
#include "figures/FigureFiles.h"
#include "analysis/overview/RecordingOverviewFigure.h"
#include "model/analysis/AnalysisProvenance.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "model/recording/Recording.h"

namespace nevo::ResearchExportEngine {

// "# summary_row,<label>,<member labels joined by "; ">".
std::string recordingOverviewSummaryRowLine(const RecordingOverviewRow& row);
// The comment lines and the column header, in order.
std::vector<std::string> recordingOverviewCSVHeaderLines(const Recording& recording,
                                                         const RecordingOverviewAnalysis& analysis,
                                                         Timestamp exportedAt);
// The lines of one row (every column), each ending with a line feed.
std::string recordingOverviewCSVRowLines(const RecordingOverviewAnalysis& analysis, std::size_t row);
// The eighteen lines of "parameters.txt".
std::vector<std::string> recordingOverviewParameterLines(const Recording& recording,
                                                         const RecordingOverviewAnalysis& analysis);

// Streams the CSV (cancellation checked before every row). A grid whose value count is not rows x
// columns x frequencies is HandoffContractError "Recording Overview grid dimensions disagree with its
// rows, columns and frequencies.", found before anything is written. A failed or cancelled export
// removes its working file and returns nothing.
ResearchExportArtifact exportRecordingOverviewCSV(const Recording& recording,
                                                  const RecordingOverviewAnalysis& analysis,
                                                  const CancellationToken& cancel = {});
// The renderer of the figure files: titled "<analysis label> | Recording Overview", with the
// annotation marks of the analysed range only when `showAnnotations`.
figures::RecordingOverviewFigureRenderer recordingOverviewFigureRenderer(
    const Recording& recording, const RecordingOverviewAnalysis& analysis, bool perRowScale,
    bool showAnnotations);
// The overview figure titled "<analysis label> | Recording Overview", with the annotation marks
// of the analysed range when `showAnnotations`; "Recording Overview PNG" or "Recording Overview PDF".
ResearchExportArtifact exportRecordingOverviewFigure(const Recording& recording,
                                                     const RecordingOverviewAnalysis& analysis,
                                                     figures::FigureFormat format, bool perRowScale,
                                                     bool showAnnotations);
// The all-results folder (nine files). A failure leaves what was written before it.
ResearchExportArtifact exportRecordingOverviewBundle(const Recording& recording,
                                                     const RecordingOverviewAnalysis& analysis,
                                                     const AnalysisProvenance& provenance, bool perRowScale,
                                                     bool showAnnotations,
                                                     const CancellationToken& cancel = {});

}  // namespace nevo::ResearchExportEngine
