#include "export/engine/PowerSpectrumExports.h"

#include "analysis/AnalysisDataSources.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/JsonExportRecords.h"
#include "export/engine/PowerSpectrumFigures.h"
#include "export/engine/HandoffSignalContract.h"
#include "figures/FigureFiles.h"
#include "model/edf/EDFHeader.h"

namespace nevo::ResearchExportEngine {

namespace {

constexpr std::string_view kRelativePowerNote =
    "Relative power = band absolute power \xC3\xB7 total power across all positive frequencies up to Nyquist "
    "(including line noise, muscle, and the 0.1\xE2\x80\x93"
    "0.5 Hz sub-delta gap). Band relative powers therefore do not sum to 1.";
constexpr std::string_view kBandCoverageNote =
    "Frequency bands are lower-inclusive and upper-exclusive (gamma's upper edge is inclusive). Infraslow is "
    "0.016\xE2\x80\x93"
    "0.1 Hz and sits before delta (0.5\xE2\x80\x93"
    "4 Hz), so 0.1\xE2\x80\x93"
    "0.5 Hz is intentionally not assigned to any band.";

std::string optionalFixed(const std::optional<double>& v, int decimals) {
    return v ? numbers::fixed(*v, decimals) : std::string();
}
std::string optionalGeneral(const std::optional<double>& v, int precision) {
    return v ? generalNumber(*v, precision) : std::string();
}
std::string optionalInteger(const std::optional<std::int64_t>& v) {
    return v ? numbers::integer(*v) : std::string();
}

std::string joinedCells(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) line += ',';
        line += csvCell(cells[i]);
    }
    return line;
}

}  // namespace

const std::vector<std::string>& powerSpectrumCSVColumns() {
    static const std::vector<std::string> kColumns{
        "section",
        "channel",
        "frequency_hz",
        "psd",
        "band",
        "absolute_power",
        "relative_power",
        "peak_frequency_hz",
        "sample_rate_hz",
        "fft_length",
        "frequency_resolution_hz",
        "channel_id",
        "original_unit",
        "normalized_amplitude_unit",
        "scale_to_microvolts",
        "psd_unit",
        "integrated_power_unit",
        "relative_power_unit",
        "actual_start_seconds",
        "actual_end_seconds",
        "first_sample_index",
        "sample_count",
        "algorithm_version",
        "welch_segment_samples",
        "overlap_samples",
        "taper",
        "detrend",
        "validity",
        "reason",
        "relative_validity",
        "relative_reason",
    };
    return kColumns;
}

std::vector<std::string> powerSpectrumCSVLines(const Recording& recording,
                                               const PowerSpectrumAnalysis& analysis, Timestamp exportedAt) {
    const PowerSpectrumAnalysisParameters p = screenedParameters(analysis.parameters);
    for (const PowerSpectrumChannelResult& channel : analysis.channelResults)
        if (channel.frequencies.size() != channel.powerSpectralDensity.size())
            throw HandoffContractError("PSD frequency/value length mismatch for " + channel.channelLabel +
                                       ".");

    std::vector<std::string> lines{
        "# EEG Nevoscan PSD CSV",
        "# exported_at," + exportedAt.text(),
        "# recording," + csvCell(recordingAnalysisLabel(recording)),
        "# anonymised_id," + csvCell(analysis.anonymizedRecordingId),
        "# selected_channels," + csvCell(joinedTexts(p.selectedChannelLabels, "; ")),
        "# analysis_window_start_seconds," + numbers::fixed(p.startTime, 6),
        "# analysis_window_duration_seconds," + numbers::fixed(p.duration, 6),
        "# sample_rate," + csvCell(p.sampleRateSummary),
        "# montage_reference_state," + csvCell(p.montageReferenceState),
        "# filter_downsample_state," + csvCell(p.filterDownsampleState),
        "# algorithm," + csvCell(std::string(toRaw(p.algorithm))),
    };
    for (std::string& line : dataSourceCSVHeader(analysis.parameters.dataSource))
        lines.push_back(std::move(line));
    const std::string strategy = p.segmentStrategy ? std::string(toRaw(*p.segmentStrategy)) : "N/A";
    lines.push_back("# welch_segment_strategy," + csvCell(strategy));
    lines.push_back("# welch_segment_length," + csvCell(p.welchSegmentLengthSummary));
    lines.push_back("# overlap," + csvCell(p.overlapSummary));
    lines.push_back("# window_taper," + csvCell(p.windowTaperSummary));
    lines.push_back("# fft_length," + csvCell(p.fftLengthSummary));
    lines.push_back("# frequency_resolution," + csvCell(p.frequencyResolutionSummary));
    lines.push_back("# relative_power_note," + csvCell(kRelativePowerNote));
    lines.push_back("# band_coverage_note," + csvCell(kBandCoverageNote));
    lines.push_back("# raw_signal_note," + csvCell(kRawSignalNote));
    lines.push_back("# disclaimer," + csvCell(analysis.disclaimer));
    for (std::string& line : psdUnitCSVHeader(p.psdUnitMetadata)) lines.push_back(std::move(line));
    lines.push_back(joinedTexts(powerSpectrumCSVColumns(), ","));

    const std::string detrend = p.algorithm == PowerSpectrumAlgorithm::welch
                                    ? "global mean then segment mean before taper"
                                    : "global mean before taper";
    for (const PowerSpectrumChannelResult& c : analysis.channelResults) {
        const std::string amplitudeUnit = c.normalizedAmplitudeUnit.value_or("unknown (legacy)");
        // Columns 8 to 27, the same on both row kinds.
        const std::vector<std::string> shared{
            optionalFixed(c.peakFrequency, 6),
            numbers::fixed(c.sampleRate, 6),
            numbers::integer(c.fftLength),
            numbers::fixed(c.frequencyResolution, 9),
            c.derivedChannelID.value_or("channel-" + numbers::integer(c.channelIndex)),
            c.originalUnit.value_or("unknown (legacy)"),
            amplitudeUnit,
            optionalGeneral(c.unitScaleToMicrovolts, 17),
            amplitudeUnit + "\xC2\xB2/Hz",
            amplitudeUnit + "\xC2\xB2",
            "fraction of all positive-frequency integrated power up to Nyquist",
            optionalGeneral(c.actualStartTime, 17),
            optionalGeneral(c.actualEndTime, 17),
            optionalInteger(c.firstSampleIndex),
            optionalInteger(c.sampleCount),
            c.algorithmVersion.value_or("legacy/unknown"),
            optionalInteger(c.welchSegmentLengthSamples),
            numbers::integer(c.overlapSamples),
            c.windowTaper,
            detrend,
        };
        const std::string psdValidity = c.algorithmVersion ? "valid" : "legacy/unknown";
        for (std::size_t k = 0; k < c.frequencies.size(); ++k) {
            std::vector<std::string> cells{"psd",
                                           c.channelLabel,
                                           numbers::fixed(c.frequencies[k], 6),
                                           generalNumber(c.powerSpectralDensity[k], 12),
                                           "",
                                           "",
                                           ""};
            cells.insert(cells.end(), shared.begin(), shared.end());
            cells.insert(cells.end(), {psdValidity, "", "", ""});
            lines.push_back(joinedCells(cells));
        }
        for (const PowerSpectrumBandPower& power : c.bandPowers) {
            const bool absoluteValid = power.validity && power.validity->isValid();
            const bool relativeValid =
                absoluteValid && power.relativeValidity && power.relativeValidity->isValid();
            std::vector<std::string> cells{"band_power",
                                           c.channelLabel,
                                           "",
                                           "",
                                           std::string(toRaw(power.band)),
                                           absoluteValid ? generalNumber(power.absolutePower, 12) : "",
                                           relativeValid ? numbers::fixed(power.relativePower, 9) : ""};
            cells.insert(cells.end(), shared.begin(), shared.end());
            cells.push_back(power.validity ? power.validity->status : "legacy/unknown");
            cells.push_back(power.validity ? power.validity->reason.value_or("") : "");
            cells.push_back(power.relativeValidity ? power.relativeValidity->status : "legacy/unknown");
            cells.push_back(power.relativeValidity ? power.relativeValidity->reason.value_or("") : "");
            lines.push_back(joinedCells(cells));
        }
    }
    for (const std::string& warning : analysis.warnings) lines.push_back("# warning," + csvCell(warning));
    return lines;
}

ResearchExportArtifact exportPowerSpectrumCSV(const Recording& recording,
                                              const PowerSpectrumAnalysis& analysis) {
    const std::vector<std::string> lines = powerSpectrumCSVLines(recording, analysis, Timestamp::now());
    const std::filesystem::path url = exportFileURL(recording, "research-power-spectrum", "csv");
    writeTextFile(url, joinedTexts(lines, "\n"));
    return ResearchExportArtifact::make("PSD CSV", url);
}

ResearchExportArtifact exportPowerSpectrumJSON(const Recording& recording,
                                               const PowerSpectrumAnalysis& analysis,
                                               const AnalysisProvenance& provenance) {
    const std::string bytes =
        encodeExportRecord(PowerSpectrumExport::of(recording, analysis, provenance, Timestamp::now()));
    const std::filesystem::path url = exportFileURL(recording, "research-power-spectrum", "json");
    writeTextFile(url, bytes);
    return ResearchExportArtifact::make("PSD JSON", url);
}

ResearchExportArtifact exportPowerSpectrumPlotPNG(const Recording& recording,
                                                  const PowerSpectrumAnalysis& analysis) {
    const std::filesystem::path url = exportFileURL(recording, "research-power-spectrum-plot", "png");
    // The page is opaque (it starts with a white fill), so it is drawn in bands of rows side by side:
    // the curves' rasterising, most of its cost, shared out by rows. The drawing only reads the
    // analysis.
    const std::optional<std::string> png = figures::renderOpaquePngInBands(
        kPowerSpectrumFigureWidth, kPowerSpectrumFigureHeight, kAnalysisFigureScale,
        [&](figures::Surface& s) {
            drawPowerSpectrumFigure(s, analysis,
                                    {0, 0, kPowerSpectrumFigureWidth, kPowerSpectrumFigureHeight},
                                    kPowerSpectrumFigureWidth);
        });
    if (!png) throw ImportError(ImportError::Code::signalReadFailed);
    files::writeAtomically(url, *png);
    return ResearchExportArtifact::make("PSD Plot PNG", url);
}

std::optional<ResearchExportArtifact> exportScalpTopographyPNG(const Recording& recording,
                                                               const PowerSpectrumAnalysis& analysis) {
    const std::vector<ScalpTopographyMap> maps = scalpTopographyMaps(recording, analysis);
    if (maps.empty()) return std::nullopt;
    const std::optional<std::string> png = figures::renderPng(
        kScalpTopographyFigureWidth, kScalpTopographyFigureHeight, 1, [&](figures::Surface& s) {
            drawScalpTopographyFigure(s, analysis, maps,
                                      {0, 0, kScalpTopographyFigureWidth, kScalpTopographyFigureHeight},
                                      kScalpTopographyFigureWidth, kScalpTopographyFigureHeight);
        });
    if (!png) return std::nullopt;
    const std::filesystem::path url = exportFileURL(recording, "scalp-topography", "png");
    files::writeAtomically(url, *png);
    return ResearchExportArtifact::make("Scalp Topography PNG", url);
}

}  // namespace nevo::ResearchExportEngine
