/*
 * Writes a power spectrum analysis as CSV, JSON and a plot PNG, and draws scalp maps when the
 * recording yields them. One private builder makes the whole CSV text in a single buffer; the file
 * export writes that buffer, while the line-list function cuts it up at the offsets the builder
 * recorded. The CSV mixes spectrum rows and band rows under one set of columns, so both kinds must
 * fill the same number of cells. Each export prepares its bytes completely before it writes, so a
 * failure while building or drawing leaves the target untouched.
 */
#include "export/engine/PowerSpectrumExports.h"

#include "analysis/AnalysisDataSources.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisExportUtilities.h"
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

// The literal is broken after \x93 because a hex escape takes in all hex digits that follow it;
// without the break the "0" of "0.5" would become part of the escape. The bytes are the UTF-8
// forms of the division sign and the en dash.
constexpr std::string_view kRelativePowerNote =
    "Relative power = band absolute power \xC3\xB7 total power across all positive frequencies up to Nyquist "
    "(including line noise, muscle, and the 0.1\xE2\x80\x93"
    "0.5 Hz sub-delta gap). Band relative powers therefore do not sum to 1.";
// The breaks after \x93 are needed here for the same reason, as a digit follows each dash.
constexpr std::string_view kBandCoverageNote =
    "Frequency bands are lower-inclusive and upper-exclusive (gamma's upper edge is inclusive). Infraslow is "
    "0.016\xE2\x80\x93"
    "0.1 Hz and sits before delta (0.5\xE2\x80\x93"
    "4 Hz), so 0.1\xE2\x80\x93"
    "0.5 Hz is intentionally not assigned to any band.";

// A missing value becomes an empty cell and not a zero, which would read as a measurement. The two
// helpers below do the same for their formats.
std::string optionalFixed(const std::optional<double>& v, int decimals) {
    return v ? numbers::fixed(*v, decimals) : std::string();
}
std::string optionalGeneral(const std::optional<double>& v, int precision) {
    return v ? generalNumber(*v, precision) : std::string();
}
std::string optionalInteger(const std::optional<std::int64_t>& v) {
    return v ? numbers::integer(*v) : std::string();
}

}  // namespace

// The order is a contract: powerSpectrumCSVText writes its 31 cells by position, without looking
// at these names. Columns 1 to 7 differ by row kind, 8 to 27 are shared per channel, and 28 to 31
// hold validity. The list is built on the first call and lives until the program ends, so the
// reference stays valid.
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

namespace {

// The PSD CSV's lines joined by line feeds, in one buffer; the end of each line (where its line
// feed goes) added to `lineEnds` when given. The 20 cells both row kinds share are written once
// per channel, already through csvCell.
std::string powerSpectrumCSVText(const Recording& recording, const PowerSpectrumAnalysis& analysis,
                                 Timestamp exportedAt, std::vector<std::size_t>* lineEnds) {
    const PowerSpectrumAnalysisParameters p = screenedParameters(analysis.parameters);
    // This pass counts the rows for the reserve below and checks the lengths before any text is
    // built. Two channels with 500 frequencies and 6 bands each give 2 * 506 = 1012 rows.
    std::size_t rows = 0;
    for (const PowerSpectrumChannelResult& channel : analysis.channelResults) {
        // The spectrum loop indexes the densities by the frequency count, so a shorter density
        // list would be read past its end without this check.
        if (channel.frequencies.size() != channel.powerSpectralDensity.size())
            throw HandoffContractError("PSD frequency/value length mismatch for " + channel.channelLabel +
                                       ".");
        rows += channel.frequencies.size() + channel.bandPowers.size();
    }

    std::string out;
    bool first = true;
    // Records the offset just after the line's last byte, which is where the next line's feed will
    // go. It must be called once per line, after its last cell.
    const auto endLine = [&] {
        if (lineEnds) lineEnds->push_back(out.size());
    };
    // The feed is written before each line except the first, so the text ends without one and no
    // empty last line appears when it is split.
    const auto beginLine = [&] {
        if (!first) out.push_back('\n');
        first = false;
    };
    // For lines that already exist as a whole. The data rows call beginLine and endLine themselves
    // and append cell by cell, which saves a temporary string per row.
    const auto line = [&](std::string_view text) {
        beginLine();
        out.append(text);
        endLine();
    };

    std::vector<std::string> header{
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
    for (std::string& text : dataSourceCSVHeader(analysis.parameters.dataSource))
        header.push_back(std::move(text));
    // The strategy is optional, and "N/A" keeps the line present when none is set.
    const std::string strategy = p.segmentStrategy ? std::string(toRaw(*p.segmentStrategy)) : "N/A";
    header.push_back("# welch_segment_strategy," + csvCell(strategy));
    header.push_back("# welch_segment_length," + csvCell(p.welchSegmentLengthSummary));
    header.push_back("# overlap," + csvCell(p.overlapSummary));
    header.push_back("# window_taper," + csvCell(p.windowTaperSummary));
    header.push_back("# fft_length," + csvCell(p.fftLengthSummary));
    // Resolutions are collected per channel because channels may differ; the summary from the
    // parameters is handed over beside them.
    std::vector<double> resolutions;
    for (const PowerSpectrumChannelResult& c : analysis.channelResults)
        resolutions.push_back(c.frequencyResolution);
    header.push_back("# frequency_resolution," +
                     csvCell(binSpacingSummary(resolutions, p.frequencyResolutionSummary)));
    header.push_back("# relative_power_note," + csvCell(kRelativePowerNote));
    header.push_back("# band_coverage_note," + csvCell(kBandCoverageNote));
    header.push_back("# raw_signal_note," + csvCell(kRawSignalNote));
    header.push_back("# disclaimer," + csvCell(analysis.disclaimer));
    for (std::string& text : psdUnitCSVHeader(p.psdUnitMetadata)) header.push_back(std::move(text));
    header.push_back(joinedTexts(powerSpectrumCSVColumns(), ","));
    // The 1 added per line accounts for its line feed.
    std::size_t headerBytes = 0;
    for (const std::string& text : header) headerBytes += text.size() + 1;
    // A row is about 300 bytes; the buffer grows on its own past a guess that is short.
    out.reserve(headerBytes + rows * 320);
    // This count is exact, one offset for each header line, row and warning, so the vector does
    // not have to grow.
    if (lineEnds) lineEnds->reserve(header.size() + rows + analysis.warnings.size());
    for (const std::string& text : header) line(text);

    // The text depends on the algorithm alone, so it is worked out once for all channels.
    const std::string detrend = p.algorithm == PowerSpectrumAlgorithm::welch
                                    ? "global mean then segment mean before taper"
                                    : "global mean before taper";
    // Declared outside the loop so the buffer can be reused from channel to channel; each pass has
    // to clear it, or the previous channel's cells would stay in front.
    std::string shared;
    std::string label;
    for (const PowerSpectrumChannelResult& c : analysis.channelResults) {
        // Records without a normalized unit get a stated placeholder. The density and integrated
        // power units below are built from the same text, so "uV" would give "uV" squared per Hz
        // and "uV" squared.
        const std::string amplitudeUnit = c.normalizedAmplitudeUnit.value_or("unknown (legacy)");
        // Columns 8 to 27, the same on both row kinds, with a comma before each.
        shared.clear();
        // The comma stands before the cell, so the finished text starts with one and can follow
        // column 7 directly, whether that is filled or empty. The calls below must keep to the
        // column order.
        const auto sharedCell = [&](std::string_view text) {
            shared.push_back(',');
            appendCsvCell(shared, text);
        };
        sharedCell(optionalFixed(c.peakFrequency, 6));
        sharedCell(numbers::fixed(c.sampleRate, 6));
        sharedCell(numbers::integer(c.fftLength));
        sharedCell(numbers::fixed(c.frequencyResolution, 9));
        // Without a stored id the channel index supplies one, so index 3 becomes "channel-3".
        sharedCell(c.derivedChannelID.value_or("channel-" + numbers::integer(c.channelIndex)));
        sharedCell(c.originalUnit.value_or("unknown (legacy)"));
        sharedCell(amplitudeUnit);
        // Seventeen significant digits are enough to read a double back unchanged; the start and
        // end times use the same precision.
        sharedCell(optionalGeneral(c.unitScaleToMicrovolts, 17));
        sharedCell(amplitudeUnit + "\xC2\xB2/Hz");
        sharedCell(amplitudeUnit + "\xC2\xB2");
        sharedCell("fraction of all positive-frequency integrated power up to Nyquist");
        sharedCell(optionalGeneral(c.actualStartTime, 17));
        sharedCell(optionalGeneral(c.actualEndTime, 17));
        sharedCell(optionalInteger(c.firstSampleIndex));
        sharedCell(optionalInteger(c.sampleCount));
        sharedCell(c.algorithmVersion.value_or("legacy/unknown"));
        sharedCell(optionalInteger(c.welchSegmentLengthSamples));
        sharedCell(numbers::integer(c.overlapSamples));
        sharedCell(c.windowTaper);
        sharedCell(detrend);
        // Quoted once here and appended to each row of the channel as it is; passing it through
        // csvCell again would quote it twice.
        label = csvCell(c.channelLabel);
        // Columns 28 to 31 of a spectrum row: its validity, then three empty cells.
        const std::string psdTail = "," + csvCell(c.algorithmVersion ? "valid" : "legacy/unknown") + ",,,";
        for (std::size_t k = 0; k < c.frequencies.size(); ++k) {
            beginLine();
            out.append("psd,");
            out.append(label);
            out.push_back(',');
            appendFixedNumberCell(out, c.frequencies[k], 6);
            out.push_back(',');
            appendGeneralNumberCell(out, c.powerSpectralDensity[k], 12);
            // The three commas close columns 4, 5 and 6 and leave column 7 empty; the comma that
            // opens the shared text then closes column 7.
            out.append(",,,");  // band, absolute and relative power
            out.append(shared);
            out.append(psdTail);
            endLine();
        }
        for (const PowerSpectrumBandPower& power : c.bandPowers) {
            // Missing validity counts as not valid, so the power cell stays empty while the status
            // cell says "legacy/unknown". A relative power also needs a valid absolute power, even
            // if its own status is valid.
            const bool absoluteValid = power.validity && power.validity->isValid();
            const bool relativeValid =
                absoluteValid && power.relativeValidity && power.relativeValidity->isValid();
            beginLine();
            out.append("band_power,");
            out.append(label);
            // Here the commas close the label and two empty cells, which puts the band name in
            // column 5.
            out.append(",,,");  // frequency and density
            appendCsvCell(out, toRaw(power.band));
            out.push_back(',');
            // The comma around each optional cell is written whether or not the value is, so an
            // invalid power leaves a blank and does not shift the columns after it.
            if (absoluteValid) appendGeneralNumberCell(out, power.absolutePower, 12);
            out.push_back(',');
            if (relativeValid) appendFixedNumberCell(out, power.relativePower, 9);
            out.append(shared);
            out.push_back(',');
            appendCsvCell(out, power.validity ? std::string_view(power.validity->status) : "legacy/unknown");
            out.push_back(',');
            if (power.validity && power.validity->reason) appendCsvCell(out, *power.validity->reason);
            out.push_back(',');
            // Printed from the relative validity alone, so this cell can say valid while column 7
            // is empty because the absolute power was not.
            appendCsvCell(out, power.relativeValidity ? std::string_view(power.relativeValidity->status)
                                                      : "legacy/unknown");
            out.push_back(',');
            if (power.relativeValidity && power.relativeValidity->reason)
                appendCsvCell(out, *power.relativeValidity->reason);
            endLine();
        }
    }
    for (const std::string& warning : analysis.warnings) line("# warning," + csvCell(warning));
    return out;
}

}  // namespace

// Cuts at the recorded offsets instead of searching for line feeds, so a feed inside a cell would
// not split its line.
std::vector<std::string> powerSpectrumCSVLines(const Recording& recording,
                                               const PowerSpectrumAnalysis& analysis, Timestamp exportedAt) {
    std::vector<std::size_t> ends;
    const std::string text = powerSpectrumCSVText(recording, analysis, exportedAt, &ends);
    std::vector<std::string> lines;
    lines.reserve(ends.size());
    std::size_t begin = 0;
    for (const std::size_t end : ends) {
        lines.emplace_back(text, begin, end - begin);
        // Skips the line feed: with ends 5 and 9 the lines are bytes 0 to 4 and bytes 6 to 8.
        begin = end + 1;
    }
    return lines;
}

// No offsets are needed for a file, so null is passed. A length mismatch throws while the text is
// built, before the target is chosen.
ResearchExportArtifact exportPowerSpectrumCSV(const Recording& recording,
                                              const PowerSpectrumAnalysis& analysis) {
    const std::string text = powerSpectrumCSVText(recording, analysis, Timestamp::now(), nullptr);
    const std::filesystem::path url = exportFileURL(recording, "research-power-spectrum", "csv");
    writeTextFile(url, text);
    return ResearchExportArtifact::make("PSD CSV", url);
}

ResearchExportArtifact exportPowerSpectrumJSON(const Recording& recording,
                                               const PowerSpectrumAnalysis& analysis,
                                               const AnalysisProvenance& provenance) {
    // Encoding comes before the target is chosen, so an error in it leaves no file behind.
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
    // the curves' rasterising, most of its cost, shared out by rows. The curves crowd the middle of
    // the panel, a few hundred rows, so the bands are short enough to share those out too: a few
    // dozen rows, several to each of the encoder's bands (whose band of the densest rows, drawn
    // whole, would take longer than all the others). The curves' points, paths and mitre tips are
    // laid out once for every band; the drawing only reads them and the analysis.
    constexpr std::int64_t kBandRows = 28;
    // The callback below captures this layout by reference, so it must stay alive and unchanged
    // until rendering returns. Each call gets the full page rectangle, not that of its band.
    const PSDPlotLayout plot = powerSpectrumFigurePlotLayout(analysis, kPowerSpectrumFigureWidth);
    const std::optional<std::string> png = figures::renderOpaquePngInBands(
        kPowerSpectrumFigureWidth, kPowerSpectrumFigureHeight, kAnalysisFigureScale,
        [&](figures::Surface& s) {
            drawPowerSpectrumFigure(s, analysis,
                                    {0, 0, kPowerSpectrumFigureWidth, kPowerSpectrumFigureHeight},
                                    kPowerSpectrumFigureWidth, plot);
        },
        kBandRows);
    // A plot that cannot be drawn is an error here, whereas the scalp map export returns an empty
    // result.
    if (!png) throw ImportError(ImportError::Code::signalReadFailed);
    files::writeAtomically(url, *png);
    return ResearchExportArtifact::make("PSD Plot PNG", url);
}

// An empty result has two causes: the recording gives no maps, or the drawing fails. The caller
// cannot tell them apart, and no file is written in either case.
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
