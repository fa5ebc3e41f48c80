#pragma once

// The texts of the Aperiodic / Spectral Slope page: the fit range the compute uses for the
// controls' edges, one channel's fit rows (also the rows of the slope table), the eighteen
// parameter rows of a result, the two figure blocks' axis summaries, the saved run's summary and
// the fixed sentences and identifiers of the page. Every number is written with a decimal point
// whatever the process locale.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/analysis/AnalysisResultTable.h"
#include "model/analysis/AperiodicRecords.h"
#include "model/common/ModelTexts.h"

namespace nevo::analysispages {

namespace aperiodic {

inline constexpr std::string_view kTitle = "Aperiodic / Spectral Slope Analysis";
inline constexpr std::string_view kSystemImage = "line.diagonal";
inline constexpr std::string_view kComputingTitle = "Recomputing Spectral Slope";
inline constexpr std::string_view kComputingPhase =
    "Reading EDF window / applying selected data source / computing Welch PSD / fitting log-log slope";
inline constexpr std::string_view kNoChannel =
    "Select at least one channel before running Aperiodic / Spectral Slope Analysis.";
inline constexpr std::string_view kUnitExplanation =
    "Quantitative voltage analysis normalizes compatible EDF units to uV and preserves original calibration. "
    "Unknown or non-voltage units are unavailable; legacy sample-unit results require review.";
inline constexpr std::string_view kHandoffButton = "AperiodicCreateResearchHandoffButton";
inline constexpr std::string_view kTablesNote =
    "Slope table, settings, warnings, data and processing history, saved run, and local exports.";
inline constexpr std::string_view kInfraslowWarning =
    "Infraslow power is valid only with true DC-coupled recordings.";

// The four exports, in the order the page offers them.
enum class AperiodicExportKind { csv, json, png, allResults };
inline constexpr AperiodicExportKind kExportKinds[] = {AperiodicExportKind::csv, AperiodicExportKind::json,
                                                       AperiodicExportKind::png,
                                                       AperiodicExportKind::allResults};
struct ExportKindTexts {
    std::string_view key;          // "csv"
    std::string_view buttonTitle;  // "Export CSV"
    std::string_view systemImage;  // "tablecells"
    std::string_view exportType;   // "Aperiodic Spectral Slope CSV"
    bool carriesProvenance = false;
};
const ExportKindTexts& exportKindTexts(AperiodicExportKind kind);

}  // namespace aperiodic

// The fit range a compute uses: lower = max(min(lower, upper), 0.001), upper = max(lower, upper).
struct NormalisedFitRange {
    double lowerHz = 0;
    double upperHz = 0;

    bool operator==(const NormalisedFitRange&) const = default;
};
NormalisedFitRange normalisedFitRange(double lowerHz, double upperHz);

using TextRow = std::pair<std::string, std::string>;
// "%.4f" of a fit value, the one rule of the fit rows and the slope table.
std::string aperiodicFitValueText(double value);
// Slope, Exponent, Offset, R2, RMSE ("%.4f") and the number of residual peaks.
std::vector<TextRow> aperiodicFitRows(const AperiodicChannelResult& channel);
// One row per channel named by its label, one number column per fit row of the first channel;
// "Value" heads the turned form.
AnalysisResultTable aperiodicSlopeTable(const AperiodicSpectralSlopeAnalysis& analysis);
// The eighteen rows of a result's parameters.
std::vector<TextRow> aperiodicParameterRows(const AperiodicAnalysisParameters& parameters);
// "Fz, Cz - 1.0-45.0 Hz": each edge the shortest text that reads back, with a fractional part.
std::string aperiodicRunSummary(const AperiodicSpectralSlopeAnalysis& analysis);
// The shortest round-trip text of a number, ".0" added when it has no fractional part.
std::string shortestWithFraction(double value);
// The result's PSD unit label, "sample units²/Hz" without unit metadata.
std::string aperiodicPSDUnitLabel(const AperiodicSpectralSlopeAnalysis& analysis);
ChartAxisSummary logLogFitAxisSummary(const AperiodicSpectralSlopeAnalysis& analysis);
ChartAxisSummary residualAxisSummary(const AperiodicSpectralSlopeAnalysis& analysis);

}  // namespace nevo::analysispages
