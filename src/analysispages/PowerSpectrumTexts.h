#pragma once

// The texts and tables of the Power Spectral Analysis page: the five views' titles and hints, the
// parameter rows of a result, the peak frequency, band power and band ratio tables with the band
// power card's title, caption and notes, one band power value, the three figures' axis
// summaries, the saved run's summary and figure settings, the restore of the overlap control,
// the export kinds and the scalp topography export's title and subtitle. Numbers are written with
// a decimal point whatever the process locale.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysispages/AnalysisCatalogue.h"
#include "analysispages/TimeDomainMetricsTexts.h"
#include "model/analysis/AnalysisResultTable.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/common/ModelTexts.h"

namespace nevo::analysispages::psd {

inline constexpr std::string_view kTitle = "Power Spectral Analysis";
inline constexpr std::string_view kSystemImage = "chart.xyaxis.line";
inline constexpr std::string_view kComputingTitle = "Recomputing PSD";
inline constexpr std::string_view kComputingPhase =
    "Reading EDF window / applying selected data source / computing Welch PSD";
inline constexpr std::string_view kResultsNote = "Recomputes when a control changes";
inline constexpr std::string_view kNoChannel =
    "Select at least one channel before running Power Spectral Analysis.";
inline constexpr std::string_view kRawSourceNote =
    "Raw analysis uses native, unfiltered recorded samples. The viewer filter and downsample controls are "
    "display previews only and are not applied to analysis, exports, or Research Handoff.";
inline constexpr std::string_view kSafetyNote =
    "Power spectral analysis is for research signal inspection only. Results depend on EDF metadata, "
    "selected montage, preprocessing, and window settings. Not for diagnosis or clinical decision support.";
inline constexpr std::string_view kViewPickerInfo =
    "Full Spectrum Overview has the PSD curve, peak frequency, band power table and exports; Band Power "
    "Breakdown gives each band's power by channel. Peak Frequency Rhythm finds each channel's dominant "
    "frequency, Band Ratio Analysis compares bands (theta/beta and others), and Scalp Topography draws band "
    "power on the head.";
inline constexpr std::string_view kBalancedNote =
    "Balanced averages delta to gamma over many Welch segments of about 2 s; infraslow resolution is "
    "limited.";
inline constexpr std::string_view kMaxResolutionNote =
    "Max resolution lengthens the Welch segments for finer infraslow resolution (0.016\xE2\x80\x93"
    "0.1 Hz), so "
    "fewer segments are averaged for the classic bands.";
inline constexpr std::string_view kInfraslowWarning =
    "Infraslow power is valid only with true DC-coupled recordings.";
inline constexpr std::string_view kBandEdgeMethodNote =
    "Bands include their lower edge and not their upper one (gamma includes both). Infraslow is "
    "0.016\xE2\x80\x93"
    "0.1 Hz, and 0.1\xE2\x80\x93"
    "0.5 Hz belongs to no band.";
inline constexpr std::string_view kTablesNote =
    "Save the completed analysis, generate the Research Handoff, or export individual PSD files.";
inline constexpr std::string_view kBandPowerBreakdownNote =
    "Band Power Breakdown displays PSD-derived infraslow, delta, theta, alpha, beta, and gamma power for "
    "research signal inspection.";
inline constexpr std::string_view kBandRatioNote =
    "Inspect research band-power ratios across selected channels and windows.";
inline constexpr std::string_view kPeakTablesNote =
    "Peak frequency is provided for research signal inspection only and depends on the selected channel, "
    "window, montage, and preprocessing settings.";
inline constexpr std::string_view kPeakCardInfo =
    "The frequency where each channel's spectrum is highest. The tinted band is alpha, 8 to 13 Hz.";
inline constexpr std::string_view kRelativeDenominatorNote =
    "Relative power = band absolute power \xC3\xB7 total power across all positive frequencies up to Nyquist "
    "(including line noise, muscle, and the 0.1\xE2\x80\x93"
    "0.5 Hz sub-delta gap). Band relative powers "
    "therefore do not sum to 1.";
inline constexpr std::string_view kBandEdgeTableNote =
    "Frequency bands are lower-inclusive and upper-exclusive (gamma's upper edge is inclusive). Infraslow is "
    "0.016\xE2\x80\x93"
    "0.1 Hz and sits before delta (0.5\xE2\x80\x93"
    "4 Hz), so 0.1\xE2\x80\x93"
    "0.5 Hz is "
    "intentionally not assigned to any band.";
inline constexpr std::string_view kPsdUnitSentence =
    "Quantitative voltage analysis normalizes compatible EDF units to uV and preserves original calibration. "
    "Unknown or non-voltage units are unavailable; legacy sample-unit results require review.";
inline constexpr std::string_view kNoPsdResult = "No PSD result";

// The wide page's title with a view picker, else the view's own.
std::string pageTitle(PowerSpectrumSubanalysis view, bool hasViewPicker);
// The accessibility hint of each view's choice.
std::string_view subanalysisHint(PowerSpectrumSubanalysis view);
inline constexpr PowerSpectrumSubanalysis kAllSubanalyses[] = {
    PowerSpectrumSubanalysis::fullSpectrum, PowerSpectrumSubanalysis::bandPowerBreakdown,
    PowerSpectrumSubanalysis::peakFrequency, PowerSpectrumSubanalysis::bandRatio,
    PowerSpectrumSubanalysis::scalpTopography};

// The option titles of the method controls ("Balanced", "Max resolution").
std::string_view segmentStrategyTitle(PowerSpectrumSegmentStrategy strategy);
std::string_view segmentStrategyNote(PowerSpectrumSegmentStrategy strategy);

// ---- results ----

// The 17 parameter rows (16 without a recorded segment strategy).
std::vector<TextRow> spectrumParameterRows(const PowerSpectrumAnalysisParameters& parameters);
// The name of the band holding a peak: lower edge included, upper excluded but for gamma's 80 Hz;
// empty outside every band or when not finite.
std::string peakBandName(double frequency);
// "%.2f Hz" and the band; "Unavailable" and empty without a peak.
AnalysisResultTable peakFrequencyTable(const PowerSpectrumAnalysis& analysis);
// "Unavailable" when not valid (relative: also its relative validity); relative x 100 "%.1f%%",
// absolute "%.4g".
std::string bandPowerValueText(const PowerSpectrumBandPower& power, PowerSpectrumDisplayMode mode);
AnalysisResultTable bandPowerTable(const PowerSpectrumAnalysis& analysis, PowerSpectrumDisplayMode mode);
std::string bandPowerCardTitle(PowerSpectrumDisplayMode mode);
std::string bandPowerCardCaption(PowerSpectrumDisplayMode mode);
struct CardNote {
    std::string text;
    std::string identifier;  // may be empty

    bool operator==(const CardNote&) const = default;
};
std::vector<CardNote> bandPowerCardNotes(PowerSpectrumDisplayMode mode);
AnalysisResultTable bandRatioTable(const PowerSpectrumAnalysis& analysis);
// "µV² | sorted by alpha" or "share of the total power | sorted by alpha".
std::string topographyTableCaption(PowerSpectrumDisplayMode mode);

ChartAxisSummary psdCurveAxisSummary(const PowerSpectrumAnalysis& analysis);
ChartAxisSummary bandPowerAxisSummary(PowerSpectrumDisplayMode mode, bool usesWorkspacePanels);
ChartAxisSummary bandRatioAxisSummary();

// ---- saved runs, presets ----

// The result's channel labels, " - ", its overlap summary.
std::string runSummary(const PowerSpectrumAnalysis& analysis);
// The first overlap whose text begins the summary, else 50 %.
PowerSpectrumOverlapOption overlapFromSummary(std::string_view overlapSummary);
// "Scalp Topography 75%".
std::string presetName(PowerSpectrumSubanalysis view, PowerSpectrumOverlapOption overlap);
inline constexpr std::string_view kPresetSaveFailed =
    "Preset save failed; current controls remain available to retry.";

// ---- exports ----

enum class SpectrumExportKind { csv, json, png };
inline constexpr SpectrumExportKind kSpectrumExportKinds[] = {
    SpectrumExportKind::csv, SpectrumExportKind::json, SpectrumExportKind::png};
struct SpectrumExportTexts {
    std::string_view kind;         // "csv"
    std::string_view buttonTitle;  // "Generate PSD CSV", also the record's export type
    std::string_view systemImage;
    std::string_view identifier;
};
const SpectrumExportTexts& spectrumExportTexts(SpectrumExportKind kind);
inline constexpr std::string_view kGeneratingExport = "Generating local export...";

enum class TopographyExport { png, pdf, svg, csv };
inline constexpr TopographyExport kTopographyExports[] = {TopographyExport::png, TopographyExport::pdf,
                                                          TopographyExport::svg, TopographyExport::csv};
std::string_view toRaw(TopographyExport format);
std::optional<TopographyExport> topographyExportFromRaw(std::string_view raw);
// "Topography PNG".
std::string topographyExportTitle(TopographyExport format);
// "Scalp Topography | relative band power".
std::string topographyExportFigureTitle(PowerSpectrumDisplayMode mode);
// "<title> | 00:12 to 00:42 | 19 channels | spherical spline".
std::string topographyExportSubtitle(const std::string& recordingTitle, double rangeStart,
                                     double rangeDuration, std::size_t placedElectrodes);

}  // namespace nevo::analysispages::psd
