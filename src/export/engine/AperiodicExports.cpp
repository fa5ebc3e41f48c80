#include "export/engine/AperiodicExports.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "base/json/JsonFields.h"
#include "export/engine/AnalysisExportUtilities.h"
#include "export/engine/ExportColours.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/FigureTextBoxes.h"
#include "export/engine/ResearchExportEngine.h"
#include "figures/FigureFiles.h"
#include "model/edf/EDFHeader.h"

namespace nevo::ResearchExportEngine {

namespace {

constexpr std::string_view kKind = "aperiodic-spectral-slope";

constexpr auto kJsonFields = json::fields(
    json::required("product", &AperiodicSpectralSlopeJSONExport::product),
    json::required("exportType", &AperiodicSpectralSlopeJSONExport::exportType),
    json::required("exportedAt", &AperiodicSpectralSlopeJSONExport::exportedAt),
    json::required("recordingDisplayName", &AperiodicSpectralSlopeJSONExport::recordingDisplayName),
    json::required("anonymizedRecordingId", &AperiodicSpectralSlopeJSONExport::anonymizedRecordingId),
    json::required("analysis", &AperiodicSpectralSlopeJSONExport::analysis),
    json::required("provenance", &AperiodicSpectralSlopeJSONExport::provenance),
    json::required("disclaimer", &AperiodicSpectralSlopeJSONExport::disclaimer));

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

void toJson(json::Json& out, const AperiodicSpectralSlopeJSONExport& value) {
    out = json::writeFields(value, kJsonFields);
}
void fromJson(const json::Json& in, AperiodicSpectralSlopeJSONExport& value) {
    json::readFields(in, value, kJsonFields);
}

std::string aperiodicPeakBand(double f) {
    if (f >= 0.016 && f < 0.1) return "Infraslow";
    if (f >= 0.5 && f < 4) return "Delta";
    if (f >= 4 && f < 8) return "Theta";
    if (f >= 8 && f < 13) return "Alpha";
    if (f >= 13 && f < 30) return "Beta";
    if (f >= 30 && f < 80) return "Gamma";
    return "";
}

std::vector<std::string> aperiodicCSVLines(const Recording& recording,
                                           const AperiodicSpectralSlopeAnalysis& analysis,
                                           Timestamp exportedAt) {
    const AperiodicAnalysisParameters& p = analysis.parameters;
    std::vector<std::string> lines = {
        "# EEG Nevoscan Aperiodic Spectral Slope CSV",
        "# exported_at," + exportedAt.text(),
        commentLine("recording", recordingAnalysisLabel(recording)),
        commentLine("anonymised_id", analysis.anonymizedRecordingId),
        commentLine("selected_channels", joined(p.selectedChannelLabels, "; ")),
        "# analysis_window_start_seconds," + fixedNumber(p.startTime, 6),
        "# analysis_window_duration_seconds," + fixedNumber(p.duration, 6),
        commentLine("sample_rate", p.sampleRateSummary),
        commentLine("montage_reference_state", p.montageReferenceState),
        commentLine("filter_downsample_state", p.filterDownsampleState),
        commentLine("fit_range", aperiodicFitSettingsText(p.fitRange)),
    };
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
    for (const std::string_view name : unitProvenanceColumnNames) header.emplace_back(name);
    lines.push_back(joined(header, ","));

    for (const AperiodicChannelResult& c : analysis.channelResults) {
        const std::vector<std::string> units = unitProvenanceColumns(c.signalMetadata);
        const auto row = [&](std::vector<std::string> cells) {
            cells.insert(cells.end(), units.begin(), units.end());
            lines.push_back(csvLine(cells));
        };
        row({"metrics", c.channelLabel, "", "", "", "", "", "", "", fixedNumber(c.slope, 9),
             fixedNumber(c.spectralExponent, 9), fixedNumber(c.offset, 9),
             c.knee ? fixedNumber(*c.knee, 9) : "", fixedNumber(c.rSquared, 9), fixedNumber(c.rmse, 9),
             joined(c.warnings, " | ")});
        for (const AperiodicFitPoint& point : c.fitPoints)
            row({"fit", c.channelLabel, fixedNumber(point.frequency, 6), generalNumber(point.logPSD, 12),
                 generalNumber(point.fittedLogPSD, 12), fixedNumber(point.residual, 9), "", "", "", "", "",
                 "", "", "", "", ""});
        for (const AperiodicResidualPeak& peak : c.residualPeaks)
            row({"residual_peak", c.channelLabel, "", "", "", "", fixedNumber(peak.frequency, 6),
                 fixedNumber(peak.amplitude, 9), aperiodicPeakBand(peak.frequency), "", "", "", "", "", "",
                 ""});
    }
    for (const std::string& warning : analysis.warnings) lines.push_back(commentLine("warning", warning));
    return lines;
}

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
    record.provenance = provenance;
    record.disclaimer = analysis.disclaimer;
    const std::string bytes = json::serialize(json::encode(record));
    const auto target = exportFileURL(recording, kKind, "json");
    writeTextFile(target, bytes);
    return ResearchExportArtifact::make("Aperiodic Spectral Slope JSON", target);
}

// ---- figure -----------------------------------------------------------------------------------

namespace {

using figures::Font;
using figures::FontWeight;
using figures::Point;
using figures::Rect;

void drawFrame(figures::Surface& surface, const Rect& rect) {
    surface.fillRect(rect, LightColours::secondarySystemBackground);
    figures::Path outline;
    outline.addRect(rect);
    surface.stroke(outline, LightColours::separator, {1});
}

void drawEmptyMessage(figures::Surface& surface, std::string_view message, const Rect& rect) {
    drawTextLine(surface, message, {rect.x + 24, rect.y + 24, rect.width - 48, rect.height - 48},
                 Font{14, FontWeight::regular}, LightColours::secondaryLabel);
}

double logFrequency(double f) {
    return std::log10(std::max(f, 1e-9));
}

struct Placement {
    Rect rect;
    double xMin, xRange, yLow, yRange;
    Point at(double u, double v) const {
        return {rect.minX() + (u - xMin) / xRange * rect.width,
                rect.maxY() - (v - yLow) / yRange * rect.height};
    }
};

void strokeSeries(figures::Surface& surface, const std::vector<Point>& points, const figures::Colour& colour,
                  double width) {
    if (points.size() < 2) return;
    figures::Path path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    surface.stroke(path, colour, {width});
}

// log10 PSD and the fitted line of every channel against log10 frequency, with a legend.
void drawFitPlot(figures::Surface& surface, const std::vector<AperiodicChannelResult>& results,
                 const Rect& rect) {
    drawFrame(surface, rect);
    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const auto& c : results)
        for (const auto& p : c.fitPoints) {
            const double u = logFrequency(p.frequency);
            const double lo = std::min(p.logPSD, p.fittedLogPSD);
            const double hi = std::max(p.logPSD, p.fittedLogPSD);
            if (!any) xMin = xMax = u, yMin = lo, yMax = hi;
            xMin = std::min(xMin, u), xMax = std::max(xMax, u);
            yMin = std::min(yMin, lo), yMax = std::max(yMax, hi);
            any = true;
        }
    if (!any) {
        drawEmptyMessage(surface, "No fit points available", rect);
        return;
    }
    if (!(xMin < xMax) || !(yMin < yMax)) return;
    drawTextLine(surface, "log10 PSD with fitted aperiodic background",
                 {rect.minX() + 8, rect.minY() + 8, 300, 18}, Font{12, FontWeight::regular},
                 LightColours::secondaryLabel);
    const Placement place{rect, xMin, std::max(xMax - xMin, 1e-12), yMin, std::max(yMax - yMin, 1e-12)};
    for (std::size_t c = 0; c < results.size(); ++c) {
        const auto& result = results[c];
        const figures::Colour colour = channelColor(c);
        std::vector<Point> measured, fitted;
        for (const auto& p : result.fitPoints) {
            measured.push_back(place.at(logFrequency(p.frequency), p.logPSD));
            fitted.push_back(place.at(logFrequency(p.frequency), p.fittedLogPSD));
        }
        strokeSeries(surface, measured, colour, 1.5);
        strokeSeries(surface, fitted, colour.withAlpha(0.55), 2.8);
        drawTextLine(surface,
                     result.channelLabel + " slope " + fixedNumber(result.slope, 2) + ", R2 " +
                         fixedNumber(result.rSquared, 2),
                     {rect.maxX() - 240, rect.minY() + 8 + static_cast<double>(c % 12) * 18, 230, 16},
                     Font{10, FontWeight::regular}, colour);
    }
}

// The residual of every channel and its first three residual peaks.
void drawResidualPlot(figures::Surface& surface, const std::vector<AperiodicChannelResult>& results,
                      const Rect& rect) {
    drawFrame(surface, rect);
    bool any = false;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (const auto& c : results)
        for (const auto& p : c.fitPoints) {
            const double u = logFrequency(p.frequency);
            if (!any) xMin = xMax = u, yMin = yMax = p.residual;
            xMin = std::min(xMin, u), xMax = std::max(xMax, u);
            yMin = std::min(yMin, p.residual), yMax = std::max(yMax, p.residual);
            any = true;
        }
    if (!any) {
        drawEmptyMessage(surface, "No residual points available", rect);
        return;
    }
    if (!(xMin < xMax)) return;
    const double pad = std::max(0.1 * (yMax - yMin), 0.05);
    const double top = yMax + pad;
    const double bottom = yMin - pad;
    const Placement place{rect, xMin, std::max(xMax - xMin, 1e-12), bottom, std::max(top - bottom, 1e-12)};
    for (std::size_t k = 0; k < results.size(); ++k) {
        const figures::Colour colour = channelColor(k);
        std::vector<Point> line;
        for (const auto& p : results[k].fitPoints)
            line.push_back(place.at(logFrequency(p.frequency), p.residual));
        strokeSeries(surface, line, colour, 1.6);
        const std::size_t peaks = std::min<std::size_t>(results[k].residualPeaks.size(), 3);
        for (std::size_t i = 0; i < peaks; ++i) {
            const auto& peak = results[k].residualPeaks[i];
            const Point at = place.at(logFrequency(peak.frequency), peak.amplitude);
            figures::Path dot;
            dot.addRoundedRect({at.x - 3, at.y - 3, 6, 6}, 3);
            surface.fill(dot, colour);
        }
    }
}

}  // namespace

void drawAperiodicSpectralSlopeFigure(figures::Surface& surface,
                                      const AperiodicSpectralSlopeAnalysis& analysis,
                                      const figures::Rect& canvas, double W) {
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
    drawFitPlot(surface, analysis.channelResults, {92, 210, W - 150, 430});
    drawResidualPlot(surface, analysis.channelResults, {92, 710, W - 150, 190});
    drawTextLine(surface, "log10 Frequency (Hz)", {W * 0.5 - 100, 648, 200, 20}, text12, secondary);
    drawTextLine(surface, "Residual log10 power", {92, 904, 240, 20}, text12, secondary);
}

ResearchExportArtifact exportAperiodicSpectralSlopePNG(const Recording& recording,
                                                       const AperiodicSpectralSlopeAnalysis& analysis) {
    const auto png = figures::renderPng(1600, 1020, 2, [&](figures::Surface& surface) {
        drawAperiodicSpectralSlopeFigure(surface, analysis, {0, 0, 1600, 1020}, 1600);
    });
    if (!png || png->empty()) throw ImportError(ImportError::Code::signalReadFailed);
    const auto target = exportFileURL(recording, "aperiodic-spectral-slope-plot", "png");
    writeTextFile(target, *png);
    return ResearchExportArtifact::make("Aperiodic Spectral Slope PNG", target);
}

ResearchExportArtifact exportAperiodicSpectralSlopeBundle(const Recording& recording,
                                                          const AperiodicSpectralSlopeAnalysis& analysis,
                                                          const AnalysisProvenance& provenance) {
    const auto folder = exportFolderURL(recording, "aperiodic-spectral-slope-bundle");
    const ResearchExportArtifact csv = exportAperiodicSpectralSlopeCSV(recording, analysis);
    const ResearchExportArtifact png = exportAperiodicSpectralSlopePNG(recording, analysis);
    copyReplacingItem(csv.url, folder, "aperiodic-spectral-slope-results.csv");
    copyReplacingItem(png.url, folder, "aperiodic-spectral-slope-plot.png");
    writeTextFile(folder / "parameters.json", json::serialize(json::encode(analysis.parameters)));
    writeTextFile(folder / "fit-results.json", json::serialize(json::encode(analysis.channelResults)));
    writeTextFile(folder / "provenance.json", json::serialize(json::encode(provenance)));
    writeTextFile(folder / "disclaimer.txt", analysis.disclaimer);
    return ResearchExportArtifact::make("Aperiodic Spectral Slope All Results", folder);
}

}  // namespace nevo::ResearchExportEngine
