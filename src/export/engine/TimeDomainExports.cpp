/*
 * Turns one time-domain analysis into CSV, JSON and PNG files, or into a folder that holds all
 * three and their side files. Each exporter builds its content from the recording and the
 * analysis, asks for a file name, writes and returns an artifact with the path. The bundle runs
 * the three single exporters first and then moves their files into its folder under fixed names.
 * Parameters go through screenedParameters before their texts reach the CSV header or the bundle's
 * parameter file.
 */
#include "export/engine/TimeDomainExports.h"

#include "analysis/AnalysisDataSources.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/TimeDomainFigure.h"
#include "figures/FigureFiles.h"

namespace nevo::ResearchExportEngine {

namespace {

// Names the unit of each numeric metric relative to the row's amplitude unit, because channels can
// differ in unit. A new metric column needs an entry here as well.
constexpr std::string_view kMetricUnitsLine =
    "# metric_units,mean/min/max/rms/peak_to_peak=amplitude_unit; variance=squared_amplitude_unit; "
    "zero_crossings_per_second=1/s; line_noise_estimate=fraction";

}  // namespace

// Built once on the first call and shared afterwards, so the returned reference stays valid. The
// 14 metric columns come first and the unit provenance names follow; timeDomainCSVLines fills its
// cells in this same order.
const std::vector<std::string>& timeDomainCSVColumns() {
    static const std::vector<std::string> kColumns = [] {
        std::vector<std::string> columns{"channel",
                                         "sample_rate_hz",
                                         "sample_count",
                                         "mean",
                                         "min",
                                         "max",
                                         "rms",
                                         "peak_to_peak",
                                         "variance",
                                         "zero_crossings_per_second",
                                         "line_noise_estimate",
                                         "flatline_indicator",
                                         "clipping_indicator",
                                         "warning"};
        for (const auto& name : unitProvenanceColumnNames) columns.emplace_back(name);
        return columns;
    }();
    return kColumns;
}

// Takes the export time as an argument, so the same input and time give the same lines. The order
// is comment lines, the data source block, the units line, the column names, one row per channel
// and last the warnings.
std::vector<std::string> timeDomainCSVLines(const Recording& recording, const TimeDomainAnalysis& analysis,
                                            Timestamp exportedAt) {
    const TimeDomainAnalysisParameters p = screenedParameters(analysis.parameters);
    std::vector<std::string> lines{
        "# EEG Nevoscan Time-Domain Signal Metrics CSV",
        "# exported_at," + exportedAt.text(),
        "# recording," + csvCell(recordingAnalysisLabel(recording)),
        "# anonymised_id," + csvCell(analysis.anonymizedRecordingId),
        "# selected_channels," + csvCell(joinedTexts(p.selectedChannelLabels, "; ")),
        "# analysis_window_start_seconds," + numbers::fixed(p.startTime, 6),
        "# analysis_window_duration_seconds," + numbers::fixed(p.duration, 6),
        "# sample_rate," + csvCell(p.sampleRateSummary),
        "# montage_reference_state," + csvCell(p.montageReferenceState),
        "# filter_downsample_state," + csvCell(p.filterDownsampleState),
        "# disclaimer," + csvCell(analysis.disclaimer),
    };
    for (std::string& line : dataSourceCSVHeader(analysis.parameters.dataSource))
        lines.push_back(std::move(line));
    lines.emplace_back(kMetricUnitsLine);
    lines.push_back(joinedTexts(timeDomainCSVColumns(), ","));
    for (const TimeDomainChannelMetrics& m : analysis.channelResults) {
        // The cells are matched to timeDomainCSVColumns by position alone, so a column added,
        // dropped or moved there needs the same change here. A missing line noise estimate gives
        // an empty cell, which keeps it apart from a measured 0.
        std::vector<std::string> cells{
            m.channelLabel,
            numbers::fixed(m.sampleRate, 6),
            numbers::integer(m.sampleCount),
            generalNumber(m.meanAmplitude, 12),
            generalNumber(m.minimumAmplitude, 12),
            generalNumber(m.maximumAmplitude, 12),
            generalNumber(m.rmsAmplitude, 12),
            generalNumber(m.peakToPeakAmplitude, 12),
            generalNumber(m.variance, 12),
            generalNumber(m.zeroCrossingRate, 12),
            m.lineNoiseEstimate ? generalNumber(*m.lineNoiseEstimate, 12) : "",
            m.isFlatlineLikely ? "flagged" : "not_flagged",
            m.isClippingLikely ? "flagged" : "not_flagged",
            joinedTexts(m.warnings, "; "),
        };
        // Supplies the cells for the provenance names that timeDomainCSVColumns appends, and so
        // has to come after the 14 metric cells.
        for (std::string& cell : unitProvenanceColumns(m.signalMetadata)) cells.push_back(std::move(cell));
        std::string line;
        // The comma goes before each cell but the first, so a row has no trailing comma; csvCell
        // is applied to each cell on its own, so the separators stay outside it.
        for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + csvCell(cells[i]);
        lines.push_back(std::move(line));
    }
    // Warnings about the whole analysis follow the data rows as comment lines; those of a single
    // channel are in its own warning cell.
    for (const std::string& warning : analysis.warnings) lines.push_back("# warning," + csvCell(warning));
    return lines;
}

ResearchExportArtifact exportTimeDomainCSV(const Recording& recording, const TimeDomainAnalysis& analysis) {
    const std::vector<std::string> lines = timeDomainCSVLines(recording, analysis, Timestamp::now());
    const std::filesystem::path url = exportFileURL(recording, "time-domain-signal-metrics", "csv");
    writeTextFile(url, joinedTexts(lines, "\n"));
    return ResearchExportArtifact::make("Time-Domain Metrics CSV", url);
}

// The record is encoded in full before a file name is requested, so an encoding error leaves no
// file behind.
ResearchExportArtifact exportTimeDomainJSON(const Recording& recording, const TimeDomainAnalysis& analysis,
                                            const AnalysisProvenance& provenance) {
    const std::string bytes =
        encodeExportRecord(TimeDomainExport::of(recording, analysis, provenance, Timestamp::now()));
    const std::filesystem::path url = exportFileURL(recording, "time-domain-signal-metrics", "json");
    writeTextFile(url, bytes);
    return ResearchExportArtifact::make("Time-Domain Metrics JSON", url);
}

ResearchExportArtifact exportTimeDomainPNG(const Recording& recording, const TimeDomainAnalysis& analysis) {
    const std::filesystem::path url = exportFileURL(recording, "time-domain-signal-metrics-plot", "png");
    // The page size is passed both to the writer and to the drawing code, as surface size and as
    // canvas, so both have to come from the same two constants.
    figures::writeFigureFile(url, figures::FigureFormat::png, kTimeDomainFigureWidth, kTimeDomainFigureHeight,
                             kAnalysisFigureScale, {"Time-Domain Metrics PNG"}, [&](figures::Surface& s) {
                                 drawTimeDomainFigure(s, analysis,
                                                      {0, 0, kTimeDomainFigureWidth, kTimeDomainFigureHeight},
                                                      kTimeDomainFigureWidth);
                             });
    return ResearchExportArtifact::make("Time-Domain Metrics PNG", url);
}

// The CSV and the JSON each read the clock themselves, so their export times can differ slightly
// within one bundle. An error in a later step does not undo the earlier ones.
ResearchExportArtifact exportTimeDomainBundle(const Recording& recording, const TimeDomainAnalysis& analysis,
                                              const AnalysisProvenance& provenance) {
    const std::filesystem::path folder = exportFolderURL(recording, "time-domain-signal-metrics-bundle");
    const ResearchExportArtifact csv = exportTimeDomainCSV(recording, analysis);
    // This local shares its name with the json namespace. The json:: calls below still compile,
    // because a name before :: is looked up among namespaces and types, not variables.
    const ResearchExportArtifact json = exportTimeDomainJSON(recording, analysis, provenance);
    const ResearchExportArtifact png = exportTimeDomainPNG(recording, analysis);
    // The moves start after all three exports have succeeded. The paths in the three artifacts are
    // out of date from then on, so the function returns the folder instead.
    moveReplacingItem(csv.url, folder, "time-domain-metrics.csv");
    moveReplacingItem(json.url, folder, "time-domain-metrics.json");
    moveReplacingItem(png.url, folder, "time-domain-metrics-plot.png");
    writeTextFile(folder / "parameters.json",
                  json::serialize(json::encode(screenedParameters(analysis.parameters))));
    writeTextFile(folder / "provenance.json", json::serialize(json::encode(screenedProvenance(provenance))));
    writeTextFile(folder / "disclaimer.txt", analysis.disclaimer);
    return ResearchExportArtifact::make("Time-Domain Metrics All Results", folder);
}

}  // namespace nevo::ResearchExportEngine
