/*
 * Turns one finished aperiodic analysis into a CSV, a JSON document, a PNG page or a folder that
 * gathers its results. The three single-file exports build their whole content in memory, then ask
 * for a target path, write the file and return an artifact that points to it. The bundle runs the
 * CSV and PNG exports and moves their files into its folder, then writes the JSON parts and the
 * disclaimer beside them. The montage text, the JSON parameters and the provenance pass through
 * screening helpers on the way out. The functions share constants but keep no state between calls.
 */
#include "export/engine/AperiodicExports.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "base/json/JsonFields.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisExportUtilities.h"
#include "export/engine/AnalysisFigureRenderers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/ExportColours.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"
#include "figures/FigureFiles.h"
#include "model/edf/EDFHeader.h"

namespace nevo::ResearchExportEngine {

namespace {

// The name part shared by the CSV and JSON files, which then differ by extension; the PNG passes
// its own name ending in "-plot".
constexpr std::string_view kKind = "aperiodic-spectral-slope";

// One table drives both directions, so the keys written and the keys read back can't drift apart.
// A member added to the struct needs an entry here or it is neither written nor read, and a new
// required key makes documents written before it unreadable.
constexpr auto kJsonFields = json::fields(
    json::required("product", &AperiodicSpectralSlopeJSONExport::product),
    json::required("exportType", &AperiodicSpectralSlopeJSONExport::exportType),
    json::required("exportedAt", &AperiodicSpectralSlopeJSONExport::exportedAt),
    json::required("recordingDisplayName", &AperiodicSpectralSlopeJSONExport::recordingDisplayName),
    json::required("anonymizedRecordingId", &AperiodicSpectralSlopeJSONExport::anonymizedRecordingId),
    json::required("analysis", &AperiodicSpectralSlopeJSONExport::analysis),
    json::required("provenance", &AperiodicSpectralSlopeJSONExport::provenance),
    json::required("disclaimer", &AperiodicSpectralSlopeJSONExport::disclaimer));

}  // namespace

void toJson(json::Json& out, const AperiodicSpectralSlopeJSONExport& value) {
    out = json::writeFields(value, kJsonFields);
}
void fromJson(const json::Json& in, AperiodicSpectralSlopeJSONExport& value) {
    json::readFields(in, value, kJsonFields);
}

// The ranges are half-open, so a limit belongs to the band above it: 4 Hz is "Theta" and 8 Hz is
// "Alpha". They leave a gap from 0.1 up to 0.5 Hz, where 0.3 gives an empty text. NaN fails every
// comparison and falls through to the same empty result.
std::string aperiodicPeakBand(double f) {
    if (f >= 0.016 && f < 0.1) return "Infraslow";
    if (f >= 0.5 && f < 4) return "Delta";
    if (f >= 4 && f < 8) return "Theta";
    if (f >= 8 && f < 13) return "Alpha";
    if (f >= 13 && f < 30) return "Beta";
    if (f >= 30 && f < 80) return "Gamma";
    return "";
}

// Builds the file top down: comment lines that describe the run, the column header, the rows of
// each channel, then the analysis warnings as comment lines. The export time comes from the
// caller, so the function doesn't read the clock itself.
std::vector<std::string> aperiodicCSVLines(const Recording& recording,
                                           const AperiodicSpectralSlopeAnalysis& analysis,
                                           Timestamp exportedAt) {
    const AperiodicAnalysisParameters& p = analysis.parameters;
    std::vector<std::string> lines = {
        "# EEG Nevoscan Aperiodic Spectral Slope CSV",
        "# exported_at," + exportedAt.text(),
        commentLine("recording", recordingAnalysisLabel(recording)),
        commentLine("anonymised_id", analysis.anonymizedRecordingId),
        commentLine("selected_channels", joinedTexts(p.selectedChannelLabels, "; ")),
        "# analysis_window_start_seconds," + fixedNumber(p.startTime, 6),
        "# analysis_window_duration_seconds," + fixedNumber(p.duration, 6),
        commentLine("sample_rate", p.sampleRateSummary),
        commentLine("montage_reference_state", screenedUserText(p.montageReferenceState)),
        commentLine("filter_downsample_state", p.filterDownsampleState),
        commentLine("fit_range", aperiodicFitSettingsText(p.fitRange)),
    };
    // The data-source lines come as a list of their own, which is why the preamble is put together
    // in pieces: this list has to land between the fit range and the knee model.
    for (std::string& line : dataSourceCSVHeader(p.dataSource)) lines.push_back(std::move(line));
    const std::vector<std::string> rest = {
        std::string("# knee_model,") + (p.fitRange.usesKneeModel ? "requested" : "fixed/no-knee"),
        commentLine("algorithm", p.algorithm),
        commentLine("welch_segment_length", "Auto from selected window"),
        commentLine("overlap", p.overlapSummary),
        commentLine("window_taper", p.windowTaperSummary),
        commentLine("fft_length", p.fftLengthSummary),
        commentLine("frequency_resolution", p.frequencyResolutionSummary),
        commentLine("disclaimer", analysis.disclaimer),
        "# metric_units,log10_psd/fitted_log10_psd/offset=log10(psd_density_unit); "
        "residual_log10/peak_residual/r_squared=dimensionless; slope/exponent=dimensionless",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    for (std::string& line : psdUnitCSVHeader(p.psdUnitMetadata)) lines.push_back(std::move(line));
    std::vector<std::string> header = {"section",
                                       "channel",
                                       "frequency_hz",
                                       "log10_psd",
                                       "fitted_log10_psd",
                                       "residual_log10",
                                       "peak_frequency_hz",
                                       "peak_residual",
                                       "band",
                                       "slope",
                                       "exponent",
                                       "offset",
                                       "knee",
                                       "r_squared",
                                       "rmse",
                                       "warning"};
    // The unit columns follow the 16 columns above. The rows append their unit cells in the same
    // way, so the names and the values must keep one common order.
    for (const std::string_view name : unitProvenanceColumnNames) header.emplace_back(name);
    lines.push_back(joinedTexts(header, ","));

    // The rows are grouped by channel: one metrics row, then its fit points, then its residual
    // peaks. The "section" cell tells the three kinds apart, since they share one header and fill
    // different columns.
    for (const AperiodicChannelResult& c : analysis.channelResults) {
        const std::vector<std::string> units = unitProvenanceColumns(c.signalMetadata);
        // Takes the cells by value so that it can append the channel's unit cells to its own copy.
        // Each call must pass exactly 16 cells, blanks included; one too few or too many would
        // shift the unit cells under the wrong headings.
        const auto row = [&](std::vector<std::string> cells) {
            cells.insert(cells.end(), units.begin(), units.end());
            lines.push_back(csvLine(cells));
        };
        // Seven blanks skip the columns from frequency_hz to band, so the slope lands in the
        // tenth. The knee cell stays empty for a fit without a knee, which keeps it distinct from
        // a knee of 0.
        row({"metrics", c.channelLabel, "", "", "", "", "", "", "", fixedNumber(c.slope, 9),
             fixedNumber(c.spectralExponent, 9), fixedNumber(c.offset, 9),
             c.knee ? fixedNumber(*c.knee, 9) : "", fixedNumber(c.rSquared, 9), fixedNumber(c.rmse, 9),
             joinedTexts(c.warnings, " | ")});
        // Six filled cells and ten blanks make up the 16.
        for (const AperiodicFitPoint& point : c.fitPoints)
            row({"fit", c.channelLabel, fixedNumber(point.frequency, 6), generalNumber(point.logPSD, 12),
                 generalNumber(point.fittedLogPSD, 12), fixedNumber(point.residual, 9), "", "", "", "", "",
                 "", "", "", "", ""});
        // Four blanks skip the fit-point columns, so the frequency goes under peak_frequency_hz
        // and not frequency_hz. The band cell is empty for a peak in the gap or outside the bands.
        for (const AperiodicResidualPeak& peak : c.residualPeaks)
            row({"residual_peak", c.channelLabel, "", "", "", "", fixedNumber(peak.frequency, 6),
                 fixedNumber(peak.amplitude, 9), aperiodicPeakBand(peak.frequency), "", "", "", "", "", "",
                 ""});
    }
    for (const std::string& warning : analysis.warnings) lines.push_back(commentLine("warning", warning));
    return lines;
}

// The text is complete before the file is written, so an error while building the lines leaves no
// half-written CSV.
ResearchExportArtifact exportAperiodicSpectralSlopeCSV(const Recording& recording,
                                                       const AperiodicSpectralSlopeAnalysis& analysis) {
    const std::string text = joinedLines(aperiodicCSVLines(recording, analysis, Timestamp::now()), false);
    const auto target = exportFileURL(recording, kKind, "csv");
    writeTextFile(target, text);
    return ResearchExportArtifact::make("Aperiodic Spectral Slope CSV", target);
}

ResearchExportArtifact exportAperiodicSpectralSlopeJSON(const Recording& recording,
                                                        const AperiodicSpectralSlopeAnalysis& analysis,
                                                        const AnalysisProvenance& provenance) {
    AperiodicSpectralSlopeJSONExport record;
    record.product = std::string(productName);
    record.exportType = "Aperiodic / Spectral Slope Analysis JSON";
    record.exportedAt = Timestamp::now();
    record.recordingDisplayName = recordingAnalysisLabel(recording);
    record.anonymizedRecordingId = analysis.anonymizedRecordingId;
    record.analysis = analysis;
    // Must follow the copy of the whole analysis: assigned before it, the screened parameters
    // would be overwritten by the raw ones.
    record.analysis.parameters = screenedParameters(analysis.parameters);
    record.provenance = screenedProvenance(provenance);
    record.disclaimer = analysis.disclaimer;
    const std::string bytes = json::serialize(json::encode(record));
    const auto target = exportFileURL(recording, kKind, "json");
    writeTextFile(target, bytes);
    return ResearchExportArtifact::make("Aperiodic Spectral Slope JSON", target);
}

// ---- figure -----------------------------------------------------------------------------------

using figures::Font;
using figures::FontWeight;

// The vertical positions are fixed and only widths follow `W`; `canvas` serves just for the
// background. The header texts end at y 148, the fit plot runs from 210 to 640 and the residual
// plot from 710 to 900. A page much shorter than the export's 1020 would lose the lower texts.
void drawAperiodicSpectralSlopeFigure(figures::Surface& surface,
                                      const AperiodicSpectralSlopeAnalysis& analysis,
                                      const figures::Rect& canvas, double W) {
    // The background goes first, since whatever is drawn before it would be painted over.
    surface.fillRect(canvas, LightColours::systemBackground);
    const auto secondary = LightColours::secondaryLabel;
    const Font text12{12, FontWeight::regular};
    const AperiodicAnalysisParameters& p = analysis.parameters;
    drawTextLine(surface, "Aperiodic / Spectral Slope Analysis", {28, 24, W - 56, 30},
                 Font{22, FontWeight::bold}, LightColours::label);
    drawTextLine(surface, "Anonymised ID: " + analysis.anonymizedRecordingId, {28, 58, W - 56, 22},
                 Font{13, FontWeight::regular}, secondary);
    drawTextLine(surface, analysis.disclaimer, {28, 82, W - 56, 38}, text12, secondary);
    drawTextLine(surface,
                 "Fit range: " + aperiodicFitSettingsText(p.fitRange) + "; overlap " + p.overlapSummary +
                     "; " + p.windowTaperSummary,
                 {28, 126, W - 56, 22}, text12, secondary);
    // Both panels use the same left edge and width, so they line up: at `W` 1600 they run from x
    // 92 to 1542.
    drawAperiodicFitPlot(surface, analysis.channelResults, {92, 210, W - 150, 430});
    drawAperiodicResidualPlot(surface, analysis.channelResults, {92, 710, W - 150, 190});
    // Under each panel's numbers: the frequency axis's title, the residual panel's own.
    drawTextLine(surface, "log10 Frequency (Hz)", {W * 0.5 - 100, 660, 200, 20}, text12, secondary);
    drawTextLine(surface, "Residual log10 power", {92, 922, 240, 20}, text12, secondary);
}

ResearchExportArtifact exportAperiodicSpectralSlopePNG(const Recording& recording,
                                                       const AperiodicSpectralSlopeAnalysis& analysis) {
    // The page size appears three times here, in the image, the canvas and the width, and must
    // agree. At scale 2 the 1600 x 1020 points become 3200 x 2040 pixels.
    const auto png = figures::renderPng(1600, 1020, 2, [&](figures::Surface& surface) {
        drawAperiodicSpectralSlopeFigure(surface, analysis, {0, 0, 1600, 1020}, 1600);
    });
    // A missing result and an empty one count alike, and the throw comes before the write, so no
    // empty PNG is left behind.
    if (!png || png->empty()) throw ImportError(ImportError::Code::signalReadFailed);
    const auto target = exportFileURL(recording, "aperiodic-spectral-slope-plot", "png");
    writeTextFile(target, *png);
    return ResearchExportArtifact::make("Aperiodic Spectral Slope PNG", target);
}

// The CSV and the PNG are both finished before either is moved. If the figure fails, the CSV is
// already written and stays at its own path.
ResearchExportArtifact exportAperiodicSpectralSlopeBundle(const Recording& recording,
                                                          const AperiodicSpectralSlopeAnalysis& analysis,
                                                          const AnalysisProvenance& provenance) {
    const auto folder = exportFolderURL(recording, "aperiodic-spectral-slope-bundle");
    const ResearchExportArtifact csv = exportAperiodicSpectralSlopeCSV(recording, analysis);
    const ResearchExportArtifact png = exportAperiodicSpectralSlopePNG(recording, analysis);
    moveReplacingItem(csv.url, folder, "aperiodic-spectral-slope-results.csv");
    moveReplacingItem(png.url, folder, "aperiodic-spectral-slope-plot.png");
    // Holds the same screened parameters as the JSON export, without the rest of the analysis
    // around them.
    writeTextFile(folder / "parameters.json",
                  json::serialize(json::encode(screenedParameters(analysis.parameters))));
    // Only the per-channel results go in here; the warnings of the analysis as a whole reach the
    // folder through the CSV.
    writeTextFile(folder / "fit-results.json", json::serialize(json::encode(analysis.channelResults)));
    writeTextFile(folder / "provenance.json", json::serialize(json::encode(screenedProvenance(provenance))));
    writeTextFile(folder / "disclaimer.txt", analysis.disclaimer);
    return ResearchExportArtifact::make("Aperiodic Spectral Slope All Results", folder);
}

}  // namespace nevo::ResearchExportEngine
