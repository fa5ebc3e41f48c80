#pragma once

// The texts of the Spectrogram page: the parameter rows of a result (nineteen, then one sampling
// row per analysed channel), the axis summary under each heat map, the saved run's summary and
// figure settings, and the page's fixed sentences, titles and identifiers. Every number is
// written with a decimal point whatever the process locale.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/analysis/SpectrogramRecords.h"
#include "model/common/ModelTexts.h"

namespace nevo::analysispages {

namespace spectrogram {

inline constexpr std::string_view kTitle = "Spectrogram";
inline constexpr std::string_view kSystemImage = "rectangle.split.3x3";
inline constexpr std::string_view kComputingTitle = "Recomputing Spectrogram";
inline constexpr std::string_view kComputingPhase =
    "Reading EDF window / applying selected data source / computing STFT";
inline constexpr std::string_view kResultsNote = "Recomputes when a control changes";
inline constexpr std::string_view kNoChannel = "Select at least one channel before running the Spectrogram.";
inline constexpr std::string_view kDataSourceChanged =
    "Data source changed. Recompute to update the spectrogram.";
inline constexpr std::string_view kSavedRun = "Saved immutable completed spectrogram.";
inline constexpr std::string_view kSaveFailed =
    "Save failed. The previous saved result is intact; resolve storage and retry.";
inline constexpr std::string_view kMethodTitle = "Method";
inline constexpr std::string_view kOverlapLabel = "Segment overlap";
inline constexpr std::string_view kMethodNote =
    "The spectrogram is a Short-Time Fourier Transform (Hann window, per-segment demeaned) time \xC3\x97 "
    "frequency power heatmap for local research inspection only. Colour is 10 log10 power (dB); it depends "
    "on the selected channel, window, montage, and preprocessing.";
inline constexpr std::string_view kChannelsNote =
    "The spectrogram renders up to 8 selected channels as separate heatmaps.";
inline constexpr std::string_view kTablesNote =
    "Spectrogram settings and local CSV, PNG, or complete-results export for the selected window.";
inline constexpr std::string_view kTablesHandoffNote =
    "Spectrogram CSV, PNG, and the complete-results folder are separate local exports. They are not "
    "automatically included in a Research Handoff; share them separately for MNE / EEGLAB / Python review.";
inline constexpr std::string_view kEmptyResultTitle = "No spectrogram result";
inline constexpr std::string_view kParametersTitle = "Analysis Parameters";
inline constexpr std::string_view kHeatmapLegend = "colour = 10 log10 power (dB); brighter = higher power";
inline constexpr std::string_view kColorScaleSetting = "saved per-channel minDB/maxDB";

// Identifiers.
inline constexpr std::string_view kWindowPicker = "SpectrogramWindowPicker";
inline constexpr std::string_view kWindowRange = "SpectrogramWindowRange";
inline constexpr std::string_view kOverlapPicker = "SpectrogramOverlapPicker";
inline constexpr std::string_view kChannelPrefix = "Spectrogram";
inline constexpr std::string_view kAnalyzedChannels = "SpectrogramAnalyzedChannels";
inline constexpr std::string_view kTablesSection = "SpectrogramTablesExportSection";
inline constexpr std::string_view kNoChannelsWarning = "SpectrogramNoChannelsWarning";
inline constexpr std::string_view kSafetyNotice = "SpectrogramSafetyNotice";
inline constexpr std::string_view kShareButton = "ShareSpectrogramExportButton";
inline constexpr std::string_view kHandoffButton = "SpectrogramCreateResearchHandoffButton";
inline constexpr std::string_view kSaveButton = "SpectrogramSaveAnalysisRunButton";
inline constexpr std::string_view kHeatmapPrefix = "SpectrogramHeatmap-";

// The three exports, in the order the page offers them.
enum class SpectrogramExportKind { csv, png, allResults };
inline constexpr SpectrogramExportKind kExportKinds[] = {
    SpectrogramExportKind::csv, SpectrogramExportKind::png, SpectrogramExportKind::allResults};
struct ExportKindTexts {
    std::string_view key;          // "csv", "png", "allResults"
    std::string_view buttonTitle;  // "Export CSV"
    std::string_view systemImage;  // "tablecells"
    std::string_view identifier;   // "SpectrogramExportCSVButton"
    std::string_view exportType;   // "Spectrogram CSV"
    std::string_view status;       // "Generated CSV export."
};
const ExportKindTexts& exportKindTexts(SpectrogramExportKind kind);

}  // namespace spectrogram

using SpectrogramTextRow = std::pair<std::string, std::string>;

// "Fp1 [0] sampling" and the channel's windowing note.
SpectrogramTextRow spectrogramSamplingRow(const SpectrogramChannelMetadata& metadata);
// The nineteen rows of the parameters panel, then one sampling row per channel metadata entry.
std::vector<SpectrogramTextRow> spectrogramParameterRows(const SpectrogramParameters& parameters);
// The axis summary under one channel's heat map: time in the unit its bins' extent asks for,
// frequency in Hz, the colour legend and the channel's power range.
ChartAxisSummary spectrogramHeatmapAxisSummary(const SpectrogramChannelResult& result);
// The saved run's summary: the analysed labels, " | ", the time-bin sampling note.
std::string spectrogramRunSummary(const SpectrogramAnalysis& analysis);
// "colorScale" and "frequencyCeilingHz" (the requested ceiling as its shortest text, ".0" after a
// whole number: "80.0").
std::map<std::string, std::string> spectrogramFigureSettings(const SpectrogramAnalysis& analysis);
std::string shortestDecimalWithPoint(double value);
// The notice identifiers: the no-channel warning, else the safety notice.
std::string_view spectrogramNoticeIdentifier(std::string_view notice);

}  // namespace nevo::analysispages
